// The mediator client against the reference server and against a bare TLS
// peer, over real TLS on loopback, with certificates made at run time.

#include "../database/testdatabase.h"
#include "logcapture.h"
#include "mediatorclient.h"
#include "mediatordocument.h"
#include "mediatorserver.h"
#include "mediatorservice.h"
#include "mediatorstore.h"
#include "mediatortestpeer.h"
#include "mediatortrust.h"
#include "testpki.h"

#include <QHostInfo>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Declared here and registered in initTestCase, so a signal argument of this type can be stored by
// QSignalSpy and by queued connections.
Q_DECLARE_METATYPE(MediatorCommon::MediatorCommandState)

class tst_MediatorClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void login_data();
    void login();
    void logoutIsImmediate();
    void syncDownIsAppliedBeforeFinished();
    void syncUpCarriesCollectedRows();
    void syncUpGoesInPartsTheServerTakes();
    void userEditsUpward_data();
    void userEditsUpward();
    void serverCommands();
    void connectionLossWhileLoggedIn();
    void silentServerIsDroppedAndLookedUpAgain();
    void tls_data();
    void tls();
    void answersAcrossReads();
    void wrongOrRepeatedUidIsDropped();
    void answerTakenOnlyAsItsRequest_data();
    void answerTakenOnlyAsItsRequest();
    void hostileServer_data();
    void hostileServer();
    void hostileClient_data();
    void hostileClient();

private:
    void startServer(const TestPki::Server& identity);
    std::unique_ptr<MediatorClient> connectedClient();
    QString loginAs(MediatorClient& client, const QString& user);
    QJsonObject finishOf(MediatorClient& client, const QString& uid);

    // The directory lies under the path in VANTOR_TEST_TMP (the working directory when it is
    // unset). QTemporaryDir replaces XXXXXX with random characters and removes the directory when
    // the test object is destroyed.
    QTemporaryDir m_dir{QDir(qEnvironmentVariable("VANTOR_TEST_TMP")).filePath("mediator-XXXXXX")};
    std::unique_ptr<TestPki> m_pki;
    // A second CA that the client is never configured to trust, for the failing TLS rows.
    std::unique_ptr<TestPki> m_foreignPki;
    TestPki::Server m_identity;
    TestPki::Server m_foreignIdentity;
    // Issued by the trusted CA but for another host name, so only the name check can fail.
    TestPki::Server m_otherHostIdentity;
    QHostAddress m_loopback;
    std::unique_ptr<DatabaseInstance> m_db;
    std::unique_ptr<MediatorServer> m_server;
    // Incremented for every store opened, so each server and each service case gets its own
    // database file.
    int m_storeNumber = 0;
};

void tst_MediatorClient::initTestCase()
{
    TestDatabase::initSettings();
    qRegisterMetaType<MediatorCommon::MediatorCommandState>();
    QVERIFY(m_dir.isValid());
    m_pki = std::make_unique<TestPki>(m_dir.filePath("pki"), "Own");
    m_foreignPki = std::make_unique<TestPki>(m_dir.filePath("foreign"), "Foreign");
    QVERIFY(m_pki->isValid() && m_foreignPki->isValid());
    m_identity = m_pki->issue("localhost");
    m_otherHostIdentity = m_pki->issue("other.example");
    m_foreignIdentity = m_foreignPki->issue("localhost");
    QVERIFY(!m_identity.key.isEmpty() && !m_otherHostIdentity.key.isEmpty() && !m_foreignIdentity.key.isEmpty());

    // Listen where the client's look-up of "localhost" will lead it.
    const QList<QHostAddress> addresses = QHostInfo::fromName("localhost").addresses();
    QVERIFY(!addresses.isEmpty());
    // The server listens on the first address the resolver gives for "localhost", which may be
    // IPv4 or IPv6. The client resolves the same name, so both meet on it.
    m_loopback = addresses.first();
    // One client database serves every case, so rows written by one case stay for the later ones.
    m_db = TestDatabase::fresh();
}

void tst_MediatorClient::init()
{
    // The settings are reset before each case, because tls changes MediatorIgnoreTlsErrors and
    // every case points MediatorPort at its own server or peer.
    Commons* commons = Commons::instance();
    commons->setSetting("MediatorAddress", "localhost");
    commons->setSetting("MediatorCaFile", m_pki->caCertificate());
    commons->setSetting("MediatorIgnoreTlsErrors", false);
}

void tst_MediatorClient::cleanup()
{
    // The server is destroyed after each case; clients and peers are local to the cases and go out
    // of scope earlier.
    m_server.reset();
}

void tst_MediatorClient::startServer(const TestPki::Server& identity)
{
    m_server = std::make_unique<MediatorServer>();
    // Each call opens a new store file, so no case sees another's server-side rows.
    QVERIFY(m_server->openStore(m_dir.filePath(QString("store-%1.db").arg(++m_storeNumber))));
    QVERIFY(m_server->loadIdentity(identity.certificate, identity.key));
    // Port 0 lets the system pick a free port. The one picked is written to MediatorPort so that
    // clients created afterwards connect there.
    QVERIFY(m_server->listen(m_loopback, 0));
    Commons::instance()->setSetting("MediatorPort", m_server->serverPort());
}

std::unique_ptr<MediatorClient> tst_MediatorClient::connectedClient()
{
    auto client = std::make_unique<MediatorClient>();
    client->setDatabase(m_db.get());
    // The spy exists before start(), so the first connection state change cannot be missed.
    QSignalSpy connected(client.get(), &MediatorClient::newConnectionState);
    client->start();
    // Returns null when no state change comes within 10 s or the change was not a connect; callers
    // QVERIFY the pointer.
    if (!connected.wait(10000) || !client->isConnected())
        return nullptr;
    return client;
}

QJsonObject tst_MediatorClient::finishOf(MediatorClient& client, const QString& uid)
{
    // The request is sent while the caller's argument is evaluated, before this spy exists. Its
    // answer can only arrive once the event loop runs inside wait(), so it is still caught.
    QSignalSpy finished(&client, &MediatorClient::commandFinished);
    // Waits until the last finished command has this uid, skipping finishes of other commands. A
    // 10 s silence returns an object without "code", so toInt() reads 0 and the caller's
    // comparison fails.
    while (finished.isEmpty() || finished.last().at(0).toString() != uid) {
        if (!finished.wait(10000))
            return {{"timeout", true}};
    }
    const QList<QVariant> args = finished.last();
    // commandFinished carries the uid, the answer code, the text and the content object, in that
    // order.
    return {{"code", args.at(1).toInt()}, {"text", args.at(2).toString()}, {"content", args.at(3).toJsonObject()}};
}

QString tst_MediatorClient::loginAs(MediatorClient& client, const QString& user)
{
    const QJsonObject result = finishOf(client, client.requestLogin(user, MediatorStore::demoPassword));
    // An empty string means success, so a QCOMPARE against QString() prints the server's text when
    // the login fails.
    return result.value("code").toInt() == 1 ? QString() : result.value("text").toString() + " (login failed)";
}

// ---------------------------------------------------------------------------

void tst_MediatorClient::login_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("code");

    // Code 1 means accepted and 2 refused, and the password is compared case by case ("demO"
    // fails).
    QTest::newRow("right password") << "instructor" << "demo" << 1;
    QTest::newRow("wrong password") << "instructor" << "demO" << 2;
    QTest::newRow("unknown user") << "nobody" << "demo" << 2;
    QTest::newRow("empty password") << "client" << "" << 2;
}

void tst_MediatorClient::login()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, code);
    startServer(m_identity);
    auto client = connectedClient();
    QVERIFY(client);
    // The spy starts after connecting, so only the change caused by the login is counted.
    QSignalSpy loggedIn(client.get(), &MediatorClient::loggedInChanged);

    const QJsonObject result = finishOf(*client, client->requestLogin(user, password));
    QCOMPARE(result.value("code").toInt(), code);
    QCOMPARE(client->isLoggedIn(), code == 1);
    QCOMPARE(loggedIn.count(), code == 1 ? 1 : 0);
    // The request is settled whether it was accepted or refused.
    QCOMPARE(client->pendingRequestCount(), 0);
    if (code == 1) {
        const QJsonObject record = result.value("content").toObject();
        QCOMPARE(record.value("username").toString(), user);
        QCOMPARE(record.value("idrole").toInt(), int(Commons::ROLE_INSTRUCTOR));
        // The server returns the stored password as a bcrypt hash of cost 12, never the plain
        // text.
        QVERIFY(record.value("password").toString().startsWith("$2a$12$"));
        QVERIFY(record.contains("iduser") && record.contains("firstname") && record.contains("surname"));
    }
}

void tst_MediatorClient::logoutIsImmediate()
{
    startServer(m_identity);
    auto client = connectedClient();
    QVERIFY(client);
    QCOMPARE(loginAs(*client, "client"), QString());
    QSignalSpy loggedIn(client.get(), &MediatorClient::loggedInChanged);
    QSignalSpy finished(client.get(), &MediatorClient::commandFinished);

    // Logging out drops the login locally at once: loggedInChanged(false) is emitted before any
    // answer and before commandFinished.
    const QString uid = client->requestLogout();
    QVERIFY(!client->isLoggedIn()); // before any answer
    QCOMPARE(loggedIn.count(), 1);
    QCOMPARE(loggedIn.first().at(0).toBool(), false);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(finishOf(*client, uid).value("code").toInt(), 1);
    // The server forgot the session: a command that needs a login is refused.
    QCOMPARE(finishOf(*client, client->requestSyncAllDown(4, 0)).value("code").toInt(), 2);
}

void tst_MediatorClient::syncDownIsAppliedBeforeFinished()
{
    // The tables are emptied so the counts below can only come from the sync download.
    TestDatabase::exec("DELETE FROM pcb");
    TestDatabase::exec("DELETE FROM configurationset");
    startServer(m_identity);
    auto client = connectedClient();
    QVERIFY(client);
    QCOMPARE(loginAs(*client, "client"), QString());

    int pcbsAtFinish = -1;
    int setsAtFinish = -1;
    // This handler runs when commandFinished is emitted. Counting rows at that moment shows that
    // the downloaded rows are written before the finish is signalled.
    connect(client.get(), &MediatorClient::commandFinished, this, [&] {
        pcbsAtFinish = TestDatabase::count("pcb");
        setsAtFinish = TestDatabase::count("configurationset", "idconfigurationset = ?", {"demo-set-1"});
    });
    const QJsonObject result = finishOf(*client, client->requestSyncAllDown(4, 0));
    QCOMPARE(result.value("code").toInt(), 1);
    // The two PCB rows and the set demo-set-1 come from the server's demo store.
    QCOMPARE(pcbsAtFinish, 2);
    QCOMPARE(setsAtFinish, 1);
    QVERIFY(result.value("content").toObject().value("SyncTime").toDouble() > 0);

    // A sync since a time after every change brings nothing.
    const qint64 later = QDateTime::currentSecsSinceEpoch() + 3600;
    const QJsonObject empty = finishOf(*client, client->requestSyncAllDown(4, qulonglong(later)));
    QCOMPARE(empty.value("content").toObject().value("SyncAll").toArray().size(), 0);
}

void tst_MediatorClient::syncUpCarriesCollectedRows()
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    TestDatabase::exec("DELETE FROM logentry");
    // Every row's lastmodified is now, so all of them count as changed since the mark now - 1.
    TestDatabase::exec("INSERT INTO logentry (timestamp, ticks, eventid, argument, pcbserial, moduleserial, "
                       "lastmodified, numberofstarts, leg, idstate) VALUES (?, 7, 4097, 3, 'P-1', 'M-1', ?, 2, 0, 1), "
                       "(?, 8, 4098, 0, 'P-1', 'M-1', ?, 2, 0, 1)",
                       {now - 10, now, now - 5, now});
    TestDatabase::exec("INSERT OR REPLACE INTO configurationset VALUES ('up-set', 4, NULL, 'Uploaded', ?, 1)", {now});
    TestDatabase::exec("INSERT OR REPLACE INTO parametersetting VALUES ('up-set-1-4', '1,2,3', 4, 4, 'up-set', ?, 1)",
                       {now});
    TestDatabase::exec("INSERT OR REPLACE INTO `user` VALUES (4, 'Carl', 'Client', 1, 1, 'client', '', ?)", {now});
    startServer(m_identity);
    auto client = connectedClient();
    QVERIFY(client);
    QCOMPARE(loginAs(*client, "client"), QString());

    const QStringList parts = client->requestSyncAllUp(4, qulonglong(now - 1));
    // A handful of rows fits in one part, so the upload is a single request.
    QCOMPARE(parts.size(), 1);
    const QJsonObject result = finishOf(*client, parts.constFirst());
    QCOMPARE(result.value("code").toInt(), 1);
    QCOMPARE(result.value("content").toObject().value("stored").toInt(), 4);
    MediatorStore& store = m_server->store();
    QCOMPARE(store.select("SELECT * FROM logentry WHERE pcbserial = 'P-1'").size(), 2);
    QCOMPARE(store.selectOne("SELECT name FROM configurationset WHERE idconfigurationset = 'up-set'")
                 .value("name")
                 .toString(),
             QString("Uploaded"));
    QCOMPARE(store.selectOne("SELECT value FROM parametersetting WHERE idparametersetting = 'up-set-1-4'")
                 .value("value")
                 .toString(),
             QString("1,2,3"));

    // Sending the same rows again stores nothing twice.
    const QJsonObject again = finishOf(*client, client->requestSyncAllUp(4, qulonglong(now - 1)).constFirst());
    // Sending the same rows again stores nothing new, and the server still has two of those log
    // entries.
    QCOMPARE(again.value("content").toObject().value("stored").toInt(), 0);
    QCOMPARE(store.select("SELECT * FROM logentry WHERE pcbserial = 'P-1'").size(), 2);
}

// An event log larger than the server takes in one message goes up in parts,
// each within the part size, in order; together they carry every row once.
void tst_MediatorClient::syncUpGoesInPartsTheServerTakes()
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    TestDatabase::exec("DELETE FROM logentry");
    // Forty log rows, each with its own timestamp and tick count, so that none duplicates another.
    for (int i = 0; i < 40; ++i)
        TestDatabase::exec("INSERT INTO logentry (timestamp, ticks, eventid, argument, pcbserial, moduleserial, "
                           "lastmodified, numberofstarts, leg, idstate) VALUES (?, ?, 4097, 3, 'P-9', 'M-9', ?, 2, 0, 1)",
                           {now - 100 + i, i, now});
    startServer(m_identity);
    auto client = connectedClient();
    QVERIFY(client);
    QCOMPARE(loginAs(*client, "client"), QString());

    // With a 2000-byte part and about 200 bytes per row, 40 rows need at least four parts.
    client->setSyncUpPartBytes(2000); // a row is about 200 bytes as JSON
    QSignalSpy finished(client.get(), &MediatorClient::commandFinished);
    const QStringList parts = client->requestSyncAllUp(4, qulonglong(now - 1));
    QVERIFY2(parts.size() >= 4, qPrintable(QString::number(parts.size())));
    // Waits up to 20 s until every part has finished.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), parts.size(), 20000);
    int stored = 0;
    for (int i = 0; i < parts.size(); ++i) {
        // The finishes come in the order of the parts, each with code 1.
        QCOMPARE(finished.at(i).at(0).toString(), parts.at(i)); // answered in order
        QCOMPARE(finished.at(i).at(1).toInt(), 1);
        stored += finished.at(i).at(3).toJsonObject().value("stored").toInt();
    }
    QVERIFY(stored >= 40); // and rows an earlier case left newer than the mark
    // The server holds each of the 40 rows exactly once, however they were split.
    QCOMPARE(m_server->store().select("SELECT * FROM logentry WHERE pcbserial = 'P-9'").size(), 40);
}

void tst_MediatorClient::userEditsUpward_data()
{
    // Demo users: 1 expert, 2 technician, 3 instructor, 4 client of the instructor; 5 a client of nobody.
    QTest::addColumn<int>("sender");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("stored");

    // Each row sends one change of one row in "user" or "userassign", as the given sender.
    // "stored" says whether the server must take it (stored 1, refused 0) or leave both tables as
    // they were.
    QTest::newRow("instructor renames and promotes its client") << 3 << "user" << R"({"iduser": 4, "firstname": "Carla", "idrole": 2})" << true;
    QTest::newRow("instructor gives its client a role above its own") << 3 << "user" << R"({"iduser": 4, "idrole": 3})" << false;
    QTest::newRow("instructor raises its own role") << 3 << "user" << R"({"iduser": 3, "idrole": 3})" << false;
    QTest::newRow("instructor edits a technician") << 3 << "user" << R"({"iduser": 2, "firstname": "T"})" << false;
    QTest::newRow("instructor edits a client of nobody") << 3 << "user" << R"({"iduser": 5, "firstname": "O"})" << false;
    QTest::newRow("instructor changes its client's login") << 3 << "user" << R"({"iduser": 4, "username": "carla"})" << false;
    QTest::newRow("client raises its own role") << 4 << "user" << R"({"iduser": 4, "idrole": 2})" << false;
    QTest::newRow("client corrects its own name") << 4 << "user" << R"({"iduser": 4, "surname": "Klient"})" << true;
    QTest::newRow("technician changes a login") << 2 << "user" << R"({"iduser": 4, "username": "carla"})" << true;
    QTest::newRow("technician takes a login in use") << 2 << "user" << R"({"iduser": 4, "username": "expert"})" << false;
    QTest::newRow("technician edits an expert") << 2 << "user" << R"({"iduser": 1, "firstname": "E"})" << false;
    QTest::newRow("technician assigns a client") << 2 << "userassign" << R"({"iduser": 5, "iduserassignedto": 3})" << true;
    QTest::newRow("technician assigns to a client") << 2 << "userassign" << R"({"iduser": 5, "iduserassignedto": 4})" << false;
    QTest::newRow("instructor gives its client away") << 3 << "userassign" << R"({"iduser": 4, "iduserassignedto": 2})" << false;
    QTest::newRow("instructor takes another's client") << 3 << "userassign" << R"({"iduser": 5, "iduserassignedto": 3})" << false;
    // Only this row names an existing assignment (iduserassign 1); the others get the made-up id
    // 99 from the case itself.
    QTest::newRow("expert moves a client") << 1 << "userassign" << R"({"iduserassign": 1, "iduser": 4, "iduserassignedto": 2})" << true;
}

// Users and assignments sent up change the server only as far as the sender's role allows.
void tst_MediatorClient::userEditsUpward()
{
    QFETCH(int, sender);
    QFETCH(QString, table);
    QFETCH(QString, change);
    QFETCH(bool, stored);

    MediatorStore store;
    QVERIFY(store.open(m_dir.filePath(QString("edits-%1.db").arg(++m_storeNumber))));
    QVERIFY(store.exec("INSERT INTO `user` VALUES (5, 'Olga', 'Other', 1, 1, 'other', '', 1)"));
    MediatorService service(store);
    // The session is built from the sender's stored id and role, as a login would leave it.
    const QJsonObject who = store.selectOne("SELECT iduser, idrole FROM `user` WHERE iduser = ?", {sender});
    MediatorService::Session session;
    session.iduser = who.value("iduser").toInt();
    session.idrole = who.value("idrole").toInt();

    const QJsonObject changes = QJsonDocument::fromJson(change.toUtf8()).object();
    const int target = changes.value("iduser").toInt();
    // The row to compare: the user by id, or the user's active (idstate 1) assignment.
    const QString current = table == "user" ? "SELECT * FROM `user` WHERE iduser = ?"
                                            : "SELECT * FROM userassign WHERE iduser = ? AND idstate = 1";
    // For "user" the change is laid over the stored row, so unchanged columns keep their values;
    // for "userassign" a new active row with id 99 is built.
    QJsonObject row = table == "user" ? store.selectOne(current, {target}) : QJsonObject{{"iduserassign", 99}, {"idstate", 1}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row.insert(it.key(), it.value());
    // The row is made newer than what the store holds.
    row.insert("lastmodified", MediatorStore::now() + 10);
    // A snapshot of both tables in one list. UNION ALL needs equal column counts, so userassign is
    // padded with three NULL columns to the width of user.
    const QJsonArray before = store.select("SELECT * FROM `user` UNION ALL SELECT *, NULL, NULL, NULL FROM userassign");

    // The request has the form the client sends: a UID, the sync-up command and a SyncAll list of
    // table names with rows.
    const QJsonObject answer = service.answer(
        {{"UID", "u"}, {"command", MediatorCommon::COMMAND_SYNC_ALL_UP},
         {"SyncAll", QJsonArray{QJsonObject{{"tablename", table}, {"rows", QJsonArray{row}}}}}},
        session);
    const QJsonObject content = answer.value("Content").toObject();
    QCOMPARE(content.value("stored").toInt(), stored ? 1 : 0);
    QCOMPARE(content.value("refused").toInt(), stored ? 0 : 1);
    if (!stored) {
        // A refused change must leave both tables exactly as in the snapshot.
        QCOMPARE(store.select("SELECT * FROM `user` UNION ALL SELECT *, NULL, NULL, NULL FROM userassign"), before);
        return;
    }
    const QJsonObject now = store.selectOne(current, {target});
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // Only the expert row names iduserassign, and its value is not compared.
        if (it.key() != "iduserassign")
            QCOMPARE(now.value(it.key()), it.value());
    }
    // Exactly one matching row remains, so a moved assignment leaves one active assignment for the
    // user.
    QCOMPARE(store.select(current, {target}).size(), 1);
}

void tst_MediatorClient::serverCommands()
{
    startServer(m_identity);
    auto client = connectedClient();
    QVERIFY(client);
    auto run = [&](const QString& uid) { return finishOf(*client, uid); };

    // Without a login only login, ping and registration are answered.
    QCOMPARE(run(client->requestCreateUser({{"username", "x"}, {"password", "y"}})).value("code").toInt(), 2);
    // requestLatestFirmware goes out as the ping command, as a later case shows, and ping is
    // answered without a login.
    QCOMPARE(run(client->requestLatestFirmware(-1)).value("code").toInt(), 1);
    const QJsonObject registered =
        run(client->requestRegisterUser({{"username", "newcomer"}, {"password", "secret"}, {"firstname", "N"}}));
    QCOMPARE(registered.value("code").toInt(), 1);
    // A second registration under a taken user name is refused.
    QCOMPARE(run(client->requestRegisterUser({{"username", "newcomer"}, {"password", "other"}})).value("code").toInt(),
             2);
    QCOMPARE(run(client->requestLogin("newcomer", "secret")).value("code").toInt(), 1);
    // Logging out here lets the instructor log in next on the same connection.
    QCOMPARE(run(client->requestLogout()).value("code").toInt(), 1);

    QCOMPARE(loginAs(*client, "instructor"), QString());
    const QJsonObject created =
        run(client->requestCreateUser({{"username", "pupil"}, {"password", "first"}, {"idrole", 1}}));
    QCOMPARE(created.value("code").toInt(), 1);
    const int pupil = created.value("content").toObject().value("iduser").toInt();
    // The new password is stored as a bcrypt hash, not as "first".
    QVERIFY(m_server->store()
                .selectOne("SELECT password FROM user WHERE iduser = ?", {pupil})
                .value("password")
                .toString()
                .startsWith("$2a$"));
    QCOMPARE(run(client->requestCreateUser({{"username", "boss"}, {"password", "x"}, {"idrole", 4}}))
                 .value("code")
                 .toInt(),
             2); // no role above one's own
    // The instructor may change the password of the user it just created, but not that of user 1.
    QCOMPARE(run(client->requestChangePassword(pupil, {{"newPassword", "second"}})).value("code").toInt(), 1);
    QCOMPARE(run(client->requestChangePassword(1, {{"newPassword", "stolen"}})).value("code").toInt(), 2);

    const QJsonObject system = run(client->requestDefineSystem(
        pupil, {{"SystemName", "Pupil's car"},
                {"Devices", QJsonArray{QJsonObject{{"DeviceType", QString::number(Commons::DEVTYPE_CPU)},
                                                   {"PcbSerial", "7001.0001.0001.0001"},
                                                   {"ModuleSerial", "7002.0001.0001.0001"},
                                                   {"Leg", "0"}}}}}));
    QCOMPARE(system.value("code").toInt(), 1);
    // The new system shows up in the server's view_report_system.
    QCOMPARE(m_server->store()
                 .select("SELECT * FROM view_report_system WHERE systemname = ?", {"Pupil's car"})
                 .size(),
             1);

    // Define module: a new PCB, the same PCB again, and refused definitions.
    const QJsonObject module{{"NodeID", 5},
                             {"DeviceType", QString::number(Commons::DEVTYPE_AC_HELMIX)},
                             {"PcbSerial", "8001.0001.0001.0001"},
                             {"PcbVersion", "1.2"},
                             {"ModuleSerial", ""},
                             {"Leg", "1"}};
    // A first definition gives resulCode 0 (the key is spelled so in the answer), and the server
    // fills in the module serial left empty in the request.
    const QJsonObject fresh = run(client->requestUpdatePcbDefinition(3, module));
    QCOMPARE(fresh.value("code").toInt(), 1);
    const QJsonObject identity = fresh.value("content").toObject();
    QCOMPARE(identity.value("resulCode").toInt(), 0);
    QCOMPARE(identity.value("NodeID").toInt(), 5);
    QVERIFY(!identity.value("ModuleSerial").toString().isEmpty());
    // The same definition again reports the combined flags for an existing PCB, an existing module
    // and recovered parameters, and the same module serial.
    const QJsonObject again = run(client->requestUpdatePcbDefinition(3, module)).value("content").toObject();
    QCOMPARE(again.value("resulCode").toInt(), MediatorService::PcbExisting | MediatorService::ModuleExisting
                                                   | MediatorService::ParametersRecovered);
    QCOMPARE(again.value("ModuleSerial"), identity.value("ModuleSerial"));
    QJsonObject unknownType = module;
    unknownType["DeviceType"] = "12345";
    // An unknown device type gives its own flag together with "module ignored".
    QCOMPARE(run(client->requestUpdatePcbDefinition(3, unknownType)).value("content").toObject().value("resulCode").toInt(),
             MediatorService::UnknownDeviceType | MediatorService::ModuleIgnored);
    QJsonObject invalid = module;
    invalid.remove("PcbSerial");
    // A definition without a PCB serial is an invalid parameter, also with "module ignored".
    QCOMPARE(run(client->requestUpdatePcbDefinition(3, invalid)).value("content").toObject().value("resulCode").toInt(),
             MediatorService::InvalidParameter | MediatorService::ModuleIgnored);

    QCOMPARE(run(client->requestDeleteUser(1)).value("code").toInt(), 2); // not one's own client
    const QJsonObject deleted = run(client->requestDeleteUser(pupil));
    QCOMPARE(deleted.value("code").toInt(), 1);
    QCOMPARE(deleted.value("content").toObject().value("iduser").toInt(), pupil);
    QCOMPARE(run(client->requestLogin("pupil", "second")).value("code").toInt(), 2); // deleted users cannot log in
}

void tst_MediatorClient::connectionLossWhileLoggedIn()
{
    startServer(m_identity);
    auto client = connectedClient();
    QVERIFY(client);
    QCOMPARE(loginAs(*client, "client"), QString());
    // Both signals are recorded in one list, so their order is checked as well.
    QStringList events;
    connect(client.get(), &MediatorClient::newConnectionState, this,
            [&](bool connected) { events << QString("connected=%1").arg(connected); });
    connect(client.get(), &MediatorClient::loggedInChanged, this,
            [&](bool loggedIn) { events << QString("loggedIn=%1").arg(loggedIn); });

    m_server->close();
    // Closing the server must give exactly a disconnect and then a logout, within 10 s.
    QTRY_COMPARE_WITH_TIMEOUT(events, QStringList({"connected=0", "loggedIn=0"}), 10000);
    QVERIFY(!client->isLoggedIn());
}

void tst_MediatorClient::silentServerIsDroppedAndLookedUpAgain()
{
    // A TLS peer that accepts connections but writes only what a case tells it to.
    MediatorTestPeer peer(m_identity.certificate, m_identity.key);
    QVERIFY(peer.listen(m_loopback));
    Commons::instance()->setSetting("MediatorPort", peer.port());
    LogCapture log;
    MediatorClient client;
    // Short supervision times keep the case brief.
    client.setSupervision(100, 400);
    QSignalSpy polls(&client, &MediatorClient::pollConnection);
    QSignalSpy states(&client, &MediatorClient::newConnectionState);
    client.start();
    QVERIFY(states.wait(10000));
    QCOMPARE(states.last().at(0).toBool(), true);
    // While connected, the supervision ticks emit pollConnection to ask for a ping.
    QTRY_VERIFY(!polls.isEmpty()); // connected ticks ask for a ping

    // The peer never answers: the client drops it, looks the host up again
    // and connects anew.
    QTRY_VERIFY_WITH_TIMEOUT(states.count() >= 3, 10000);
    QCOMPARE(states.at(1).at(0).toBool(), false);
    QCOMPARE(states.at(2).at(0).toBool(), true);
    QVERIFY(peer.accepted() >= 2);
    QVERIFY(log.count(" looking up mediator address") >= 2);
}

void tst_MediatorClient::tls_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("ignoreErrors");
    QTest::addColumn<bool>("connects");

    // Only the trusted CA with the right host name connects, unless errors are ignored; the legacy
    // row then connects even to the foreign CA.
    QTest::newRow("certificate of the trusted CA") << "own" << false << true;
    QTest::newRow("certificate of a foreign CA") << "foreign" << false << false;
    QTest::newRow("trusted CA, other host name") << "otherhost" << false << false;
    QTest::newRow("foreign CA, legacy mode") << "foreign" << true << true;
}

void tst_MediatorClient::tls()
{
    QFETCH(QString, server);
    QFETCH(bool, ignoreErrors);
    QFETCH(bool, connects);
    Commons::instance()->setSetting("MediatorIgnoreTlsErrors", ignoreErrors);
    startServer(server == "own" ? m_identity : server == "foreign" ? m_foreignIdentity : m_otherHostIdentity);
    LogCapture log;
    MediatorClient client;
    // The compiled-in CA is trusted besides the configured one.
    const QList<QSslCertificate> bundled = MediatorTrust::bundledCertificates();
    // Exactly one certificate is compiled in, and the client trusts it together with the
    // configured CA file.
    QCOMPARE(bundled.size(), 1);
    QVERIFY(client.trustedCertificates().contains(bundled.first()));
    QVERIFY(client.trustedCertificates().contains(QSslCertificate::fromPath(m_pki->caCertificate()).first()));
    QSignalSpy connected(&client, &MediatorClient::newConnectionState);
    // A failed handshake shows on the server as a client disconnect, while the client emits no
    // state change at all.
    QSignalSpy failed(m_server.get(), &MediatorServer::clientDisconnected);
    client.start();
    if (connects) {
        QVERIFY(connected.wait(10000));
        QVERIFY(client.isConnected());
        QCOMPARE(finishOf(client, client.requestLatestFirmware(-1)).value("code").toInt(), 1);
    } else {
        QVERIFY(failed.wait(10000));
        QVERIFY(!client.isConnected());
        QCOMPARE(connected.count(), 0);
        QVERIFY(log.count("SSL Error: ") >= 1);
    }
    // The warning is logged exactly when MediatorIgnoreTlsErrors is set.
    QCOMPARE(log.count("WARNING: MediatorIgnoreTlsErrors is set") > 0, ignoreErrors);
}

// The bare peer: answers written byte by byte as the test wants.
void tst_MediatorClient::answersAcrossReads()
{
    MediatorTestPeer peer(m_identity.certificate, m_identity.key);
    QVERIFY(peer.listen(m_loopback));
    Commons::instance()->setSetting("MediatorPort", peer.port());
    auto client = connectedClient();
    QVERIFY(client);
    QSignalSpy finished(client.get(), &MediatorClient::commandFinished);
    QStringList uids;
    // Three pings, each carrying its argument as userId; the third (i = 2) is checked below.
    for (int i = 0; i < 3; ++i)
        uids << client->requestLatestFirmware(i);
    QTRY_COMPARE(peer.requests().size(), 3);
    QCOMPARE(peer.requests().at(0).value("command").toInt(), int(MediatorCommon::COMMAND_SERVER_PING));
    QCOMPARE(peer.requests().at(2).value("userId").toInt(), 2);

    // An answer counts only when it names its request's command, so 104 here answers the pings.
    const QByteArray third = MediatorTestPeer::answer(uids[2], 104);
    // Two answers and the head of the third in one write.
    peer.write(MediatorTestPeer::answer(uids[0], 104) + MediatorTestPeer::answer(uids[1], 104)
               + third.left(third.size() / 2));
    QTRY_COMPARE(finished.count(), 2);
    QCOMPARE(finished.at(0).at(0).toString(), uids[0]);
    QCOMPARE(finished.at(1).at(0).toString(), uids[1]);
    // The third request stays pending until the rest of its bytes arrive.
    QCOMPARE(client->pendingRequestCount(), 1);
    peer.write(third.mid(third.size() / 2));
    QTRY_COMPARE(finished.count(), 3);
    QCOMPARE(finished.at(2).at(0).toString(), uids[2]);
}

void tst_MediatorClient::wrongOrRepeatedUidIsDropped()
{
    MediatorTestPeer peer(m_identity.certificate, m_identity.key);
    QVERIFY(peer.listen(m_loopback));
    Commons::instance()->setSetting("MediatorPort", peer.port());
    auto client = connectedClient();
    QVERIFY(client);
    LogCapture log;
    QSignalSpy finished(client.get(), &MediatorClient::commandFinished);
    const QString uid = client->requestLatestFirmware(1);
    const QString marker = client->requestLatestFirmware(2);
    // An answer for an unknown UID, the real answer, a repeat of it with code 2, then an answer
    // for the marker. The unknown UID and the repeat (its request already finished) are both
    // logged as wrong UIDs.
    peer.write(MediatorTestPeer::answer(QUuid::createUuid().toString(), 104) + MediatorTestPeer::answer(uid, 104)
               + MediatorTestPeer::answer(uid, 104, 2) + MediatorTestPeer::answer(marker, 104));
    QTRY_COMPARE(finished.count(), 2);
    QCOMPARE(finished.at(0).at(0).toString(), uid);
    QCOMPARE(finished.at(0).at(1).toInt(), 1); // the repeat with code 2 did not count
    QCOMPARE(finished.at(1).at(0).toString(), marker);
    QCOMPARE(log.count("Got an answer with wrong UID."), 2);
}

void tst_MediatorClient::answerTakenOnlyAsItsRequest_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("forged");

    QTest::newRow("ping answered as a login") << int(MediatorCommon::COMMAND_SERVER_PING) << int(MediatorCommon::COMMAND_LOGIN);
    QTest::newRow("sync up answered as a sync down") << int(MediatorCommon::COMMAND_SYNC_ALL_UP) << int(MediatorCommon::COMMAND_SYNC_ALL_DOWN);
    QTest::newRow("failed login answered as a sync down") << int(MediatorCommon::COMMAND_LOGIN) << int(MediatorCommon::COMMAND_SYNC_ALL_DOWN);
}

// An answer that names another command than its request is logged and
// ignored: it neither logs in nor brings rows; the request's own answer
// still counts.
void tst_MediatorClient::answerTakenOnlyAsItsRequest()
{
    QFETCH(int, request);
    QFETCH(int, forged);
    TestDatabase::exec("DELETE FROM pcb WHERE serialnumber = 'FORGED'");
    MediatorTestPeer peer(m_identity.certificate, m_identity.key);
    QVERIFY(peer.listen(m_loopback));
    Commons::instance()->setSetting("MediatorPort", peer.port());
    auto client = connectedClient();
    QVERIFY(client);
    LogCapture log;
    QSignalSpy finished(client.get(), &MediatorClient::commandFinished);
    // Sends the request under test; for sync up only its first part is used.
    const QString uid = request == MediatorCommon::COMMAND_SERVER_PING ? client->requestLatestFirmware(1)
                        : request == MediatorCommon::COMMAND_LOGIN     ? client->requestLogin("client", "x")
                                                                       : client->requestSyncAllUp(4, 0).constFirst();
    // The forged content looks like both a login record and a sync-down answer with one PCB row,
    // so either misreading would show.
    const QJsonObject content{
        {"iduser", 4}, {"username", "client"}, {"idrole", 4}, {"SyncTime", 1},
        {"SyncAll", QJsonArray{QJsonObject{{"tablename", "pcb"},
                                           {"rows", QJsonArray{QJsonObject{{"idpcb", 900}, {"serialnumber", "FORGED"},
                                                                           {"idstate", 1}, {"lastmodified", 1}}}}}}}};
    // The forged answer names another command and comes first; the request's own answer with code
    // 2 follows. Only the second one counts: no login, no row stored.
    peer.write(MediatorTestPeer::answer(uid, forged, 1, content) + MediatorTestPeer::answer(uid, request, 2));
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toString(), uid);
    QCOMPARE(finished.first().at(1).toInt(), 2);
    QVERIFY(!client->isLoggedIn());
    QCOMPARE(TestDatabase::count("pcb", "serialnumber = ?", {"FORGED"}), 0);
    QCOMPARE(log.count("names command " + QString::number(forged) + ", ignored"), 1);
}

void tst_MediatorClient::hostileServer_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("logged");

    // A valid answer. Dropping its last three bytes removes the "|||" end mark, and bytes 8 to 11
    // set to FF FF FF 7F make the header claim about 2 GiB.
    const QByteArray valid = MediatorTestPeer::answer("{x}", 104);
    QByteArray hugeHeader = valid.left(valid.size() - 3);
    hugeHeader[8] = '\xff';
    hugeHeader[9] = '\xff';
    hugeHeader[10] = '\xff';
    hugeHeader[11] = '\x7f';
    QByteArray corrupt = valid;
    // Two bytes inside the document are overwritten, keeping its size and end mark.
    corrupt[16] = '\xee';
    corrupt[20] = '\xee';
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QByteArray array = QJsonDocument(QJsonArray{1, 2}).toBinaryData() + "|||";
    QT_WARNING_POP

    QTest::newRow("garbage") << QByteArray("\x00\x01garbage\xff|||", 13) << "is no valid document";
    QTest::newRow("truncated document") << valid.left(valid.size() / 2) + "|||" << "is no valid document";
    QTest::newRow("header claims 2 GiB") << hugeHeader + "|||" << "is no valid document";
    // No particular log text is expected for this row.
    QTest::newRow("corrupt binary JSON") << corrupt << "";
    QTest::newRow("array instead of object") << array << "is no valid document";
    // A numeric UID and a string command code: valid framing, fields of the wrong types.
    QTest::newRow("content of wrong types")
        << MediatorFraming::encode({{"UID", 5}, {"CommandCode", "x"}, {"Content", QJsonArray{}}})
        << "Got an answer with wrong UID.";
}

void tst_MediatorClient::hostileServer()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, logged);
    MediatorTestPeer peer(m_identity.certificate, m_identity.key);
    QVERIFY(peer.listen(m_loopback));
    Commons::instance()->setSetting("MediatorPort", peer.port());
    auto client = connectedClient();
    QVERIFY(client);
    LogCapture log;
    QSignalSpy finished(client.get(), &MediatorClient::commandFinished);
    // The real request, which the genuine answer after the hostile bytes must still complete.
    const QString uid = client->requestSyncAllDown(4, 0);

    // The hostile bytes, then a sync-down answer whose rows are hostile too;
    // the client logs what it cannot use and goes on.
    const QJsonObject content{
        {"SyncAll", QJsonArray{QJsonObject{{"tablename", "no_such_table"}, {"rows", QJsonArray{QJsonObject{{"a", 1}}}}},
                               QJsonObject{{"tablename", "pcb"}, {"rows", "not an array"}}, QJsonValue(7)}}};
    peer.write(bytes + MediatorTestPeer::answer(uid, 109, 1, content));
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toString(), uid);
    if (!logged.isEmpty())
        QVERIFY2(log.count(logged) >= 1, qPrintable(logged));
    QVERIFY(log.count("Error: no table named no_such_table!") == 1);
    // After all of it the client is still connected.
    QVERIFY(client->isConnected());
}

void tst_MediatorClient::hostileClient_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("refusals"); // failed answers expected; -1: the connection is dropped
    QTest::addColumn<QString>("logged");

    const QByteArray ping = MediatorFraming::encode({{"UID", "{p}"}, {"command", 104}});
    QByteArray claimsHuge = ping.left(ping.size() - 3);
    // Setting byte 11 to 7F makes the length in the header claim about 2 GiB.
    claimsHuge[11] = '\x7f';
    const QString ignored = "that is no request document";
    QTest::newRow("garbage") << QByteArray("\xde\xad\xbe\xef|||") << 0 << ignored;
    QTest::newRow("truncated document") << ping.left(ping.size() / 2) + "|||" << 0 << ignored;
    QTest::newRow("header claims 2 GiB") << claimsHuge + "|||" << 0 << ignored;
    QTest::newRow("no UID") << MediatorFraming::encode({{"command", 104}}) << 0 << ignored;
    QTest::newRow("unknown command") << MediatorFraming::encode({{"UID", "{u}"}, {"command", 999}}) << 1 << "";
    QTest::newRow("fields of wrong types")
        << MediatorFraming::encode({{"UID", "{t}"}, {"command", 100}, {"user", QJsonArray{}}, {"password", 3}}) << 1
        << "login refused";
    // 300 KiB without an end mark exceeds the 256 KiB limit set below, so the server closes the
    // connection.
    QTest::newRow("oversized") << QByteArray(300 * 1024, 'x') << -1
                               << "without completing a message, closing the connection";
}

void tst_MediatorClient::hostileClient()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, refusals);
    QFETCH(QString, logged);
    startServer(m_identity);
    m_server->setMaxMessageBytes(256 * 1024);
    LogCapture log;
    QSslSocket raw;
    // The raw socket trusts the test CA, so the handshake succeeds and only the bytes written are
    // hostile.
    QSslConfiguration configuration = raw.sslConfiguration();
    configuration.setCaCertificates(QSslCertificate::fromPath(m_pki->caCertificate()));
    raw.setSslConfiguration(configuration);
    QSignalSpy encrypted(&raw, &QSslSocket::encrypted);
    raw.connectToHostEncrypted("localhost", m_server->serverPort());
    QVERIFY(encrypted.wait(10000)); // the server shares this thread: no blocking waits
    raw.write(bytes);

    if (refusals < 0) {
        QTRY_COMPARE_WITH_TIMEOUT(raw.state(), QAbstractSocket::UnconnectedState, 10000);
    } else {
        // The same connection still gets its answers.
        raw.write(MediatorFraming::encode({{"UID", "{after}"}, {"command", 104}}));
        // Splits the incoming stream into messages at each end mark; one call to feed may yield
        // none or several.
        MediatorFraming framing;
        QList<QJsonObject> answers;
        // Polled by QTRY until the last decoded answer belongs to the "{after}" ping.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QByteArray& message : framing.feed(raw.readAll()))
                    answers << MediatorDocument::decode(message);
                return !answers.isEmpty() && answers.last().value("UID").toString() == "{after}";
            }(),
            10000);
        // Garbage, truncated and oversized-header rows get no answer. The unknown command and the
        // wrong-typed login get one refusal (code 2) each, followed by the ping's code 1.
        QCOMPARE(answers.size(), refusals + 1);
        for (int i = 0; i < refusals; ++i)
            QCOMPARE(answers.at(i).value("AnswerCode").toInt(), 2);
        QCOMPARE(answers.last().value("AnswerCode").toInt(), 1);
    }
    if (!logged.isEmpty())
        QCOMPARE(log.count(logged), 1);
    // The server serves everyone else all along.
    auto client = connectedClient();
    QVERIFY(client);
    QCOMPARE(finishOf(*client, client->requestLatestFirmware(-1)).value("code").toInt(), 1);
}

QTEST_GUILESS_MAIN(tst_MediatorClient)
#include "tst_mediatorclient.moc"
