// The controller with its real companions: transports on their threads, a real
// SQLite file, and a mediator peer speaking TLS on loopback.
#include "abstractdevice.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "communication.h"
#include "databaseinstance.h"
#include "filesizelimit.h"
#include "freeport.h"
#include "hangguard.h"
#include "logcapture.h"
#include "logentry.h"
#include "logsink.h"
#include "mediatorclient.h"
#include "mediatorserver.h"
#include "mediatorstore.h"
#include "mediatortestpeer.h"
#include "passwordhash.h"
#include "standardtablemodel.h"
#include "testpki.h"
#include "vantor.h"

#include <QHostInfo>
#include <QJsonArray>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {
// Returns the first argument of each recorded call in order of emission; with an onShowToast spy,
// that is each toast's text.
QStringList toastsOf(const QSignalSpy& spy)
{
    QStringList texts;
    for (const QList<QVariant>& call : spy)
        texts << call.at(0).toString();
    return texts;
}

// The user record the peer sends as its login answer; storeLocalUser adds a password hash to a
// copy of it. The tests expect its idrole to read back as the technician role.
const QJsonObject technician{{"iduser", 7},         {"idrole", 3},   {"firstname", "Tina"}, {"surname", "Tech"},
                             {"username", "tina"},  {"idstate", 1},  {"lastmodified", 1}};
} // namespace

class TestVantor : public QObject
{
    Q_OBJECT

private:
    // Holds the PKI files and each reference server's store file for the whole run.
    QTemporaryDir m_dir;
    std::unique_ptr<TestPki> m_pki;
    // Certificate and key issued for "localhost", the same host name stored as MediatorAddress;
    // both the peer and the reference server use them.
    TestPki::Server m_identity;
    // The first address "localhost" resolves to; peer and server listen there so the client, which
    // connects by that name, reaches them.
    QHostAddress m_loopback;
    std::unique_ptr<MediatorTestPeer> m_peer;
    std::unique_ptr<MediatorServer> m_server;
    // Raised by each useServer call, so every server opens a new file: server-1.db, then
    // server-2.db, and so on.
    int m_storeNumber = 0;

    // Stores the peer's port in MediatorPort in place of the unused port init() set, so a
    // controller then connects to the peer.
    void usePeer()
    {
        m_peer = std::make_unique<MediatorTestPeer>(m_identity.certificate, m_identity.key);
        QVERIFY(m_peer->listen(m_loopback));
        Commons::instance()->setSetting("MediatorPort", m_peer->port());
    }

    // The reference server with a fresh store of its demo data.
    void useServer()
    {
        // Port 0 lets the system choose the port; the chosen one is stored in MediatorPort.
        m_server = std::make_unique<MediatorServer>();
        QVERIFY(m_server->openStore(m_dir.filePath(QString("server-%1.db").arg(++m_storeNumber))));
        QVERIFY(m_server->loadIdentity(m_identity.certificate, m_identity.key));
        QVERIFY(m_server->listen(m_loopback, 0));
        Commons::instance()->setSetting("MediatorPort", m_server->serverPort());
    }

    // Logs a demo user in at the reference server (unknown locally, so the
    // server is asked) and waits for the sync down that follows.
    static bool demoLogin(Vantor& vantor, const QString& user)
    {
        // The connection must be up first: offline, an unknown user would fail locally without the
        // server ever being asked.
        if (!QTest::qWaitFor([&] { return vantor.isMediatorConnected(); }, 10000))
            return false;
        // The spy exists before checkLogin, so an answer that arrives quickly is still recorded.
        QSignalSpy synced(vantor.mediatorClient(), &MediatorClient::commandFinished);
        vantor.checkLogin(user, MediatorStore::demoPassword);
        return QTest::qWaitFor(
            [&] {
                // A finished command whose fourth argument's object holds "SyncAll" marks the sync
                // down; only after it are both login states checked.
                for (const QList<QVariant>& answer : synced) {
                    if (answer.at(3).toJsonObject().contains("SyncAll"))
                        return vantor.loggedIn() && vantor.isMediatorLoggedIn();
                }
                return false;
            },
            15000);
    }

    // Rows other tests of this process left in the shared local database.
    static void clearSyncedRows()
    {
        // Runs on the default connection, the local database shared by all slots; the result of
        // each DELETE is not checked.
        QSqlQuery query;
        for (const char* table : {"configurationset", "parametersetting", "logentry", "lastsync", "syncupmark"})
            query.exec(QString("DELETE FROM %1").arg(table));
    }

    // Binds the values positionally in order and returns the first column of the first row as
    // text. A failed query and a missing row both give an empty string.
    static QString localValue(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery query;
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        return query.exec() && query.next() ? query.value(0).toString() : QString();
    }

    // Logs the technician in through the peer and answers the sync down that follows.
    bool serverLogin(Vantor& vantor)
    {
        QSignalSpy connected(vantor.mediatorClient(), &MediatorClient::newConnectionState);
        // Any newConnectionState emission ends this wait; it is not checked to be a connected
        // state.
        if (!vantor.isMediatorConnected() && !connected.wait(10000))
            return false;
        vantor.checkLoginRemote("tina", "secret");
        const QJsonObject login = m_peer->awaitRequest(MediatorCommon::COMMAND_LOGIN);
        // Answers with code 1 and the technician record; the client then sends the sync-up and
        // sync-down requests taken below.
        m_peer->answerRequest(login, 1, technician);
        // What was done offline goes up before the server's rows come down.
        const QJsonObject up = m_peer->takeRequest(MediatorCommon::COMMAND_SYNC_ALL_UP);
        const QJsonObject sync = m_peer->takeRequest(MediatorCommon::COMMAND_SYNC_ALL_DOWN);
        // An empty object means the request was not received, and the login cannot be completed.
        if (up.isEmpty() || sync.isEmpty())
            return false;
        m_peer->answerRequest(up, 1, {{"stored", 0}, {"refused", 0}});
        // SyncTime 1000 with an empty SyncAll lets the sync down finish without bringing any rows.
        m_peer->answerRequest(sync, 1, {{"SyncTime", 1000}, {"SyncAll", QJsonArray()}});
        return QTest::qWaitFor([&] { return vantor.loggedIn() && vantor.isMediatorLoggedIn(); }, 10000);
    }

    // The only interface offered: a network bridge on this loopback port. Returns its listed name.
    static QString offerOnlyBridge(quint16 port)
    {
        const QString address = QStringLiteral("127.0.0.1:%1").arg(port);
        // With no CAN plugins listed, the bridge is the only interface refreshInterfaces can find.
        Commons::instance()->setSetting("interfaces/canPlugins", QStringList());
        Commons::instance()->setSetting("interfaces/networkBridges", QStringList{address});
        return QStringLiteral("ZE Reroze bridge ") + address;
    }

    void storeLocalUser(Vantor& vantor, const QString& password)
    {
        QJsonObject row = technician;
        // Only the generated hash is stored in the local user table; a later local login checks
        // the typed password against it.
        row.insert("password", PasswordHash::generate(password));
        vantor.database()->setupLocalUser(row);
    }

private slots:
    void initTestCase()
    {
        // QSignalSpy can record onShowToast only if its ToastDuration argument type is registered.
        qRegisterMetaType<Commons::ToastDuration>();
        m_pki = std::make_unique<TestPki>(m_dir.filePath("pki"), "Test");
        QVERIFY(m_pki->isValid());
        m_identity = m_pki->issue("localhost");
        const QList<QHostAddress> addresses = QHostInfo::fromName("localhost").addresses();
        QVERIFY(!addresses.isEmpty());
        m_loopback = addresses.first();
        Commons* commons = Commons::instance();
        commons->setSettingsApplicationName("Vantor");
        commons->setSetting("MediatorAddress", "localhost");
        // The test CA's certificate, which issued m_identity, becomes the certificate authority
        // the client is configured with.
        commons->setSetting("MediatorCaFile", m_pki->caCertificate());
    }

    void init()
    {
        Commons* commons = Commons::instance();
        // Runs before every slot: offline, no stored credentials and no automatic interface
        // connection, whatever the previous slot left behind.
        commons->setSetting("MediatorPort", freePort()); // nobody listens: offline
        commons->setSetting("username", "");
        commons->setSetting("hash", QByteArray(), true);
        commons->setSetting("interfaces/autoConnect", false);
    }

    void cleanup()
    {
        // Stopping the peer or server after each slot leaves nothing listening on its port for the
        // next one.
        m_peer.reset();
        m_server.reset();
    }

    // The screens read whether interfaces are being scanned at any time, also
    // while "CommThread" waits for the GUI thread (as it does delivering a link
    // report): the answer must not need that thread.
    void scanningAnsweredWhileCommThreadWaits()
    {
        // Declared before the controller, whose end joins "CommThread": the
        // waiting task reads them until then.
        std::atomic<bool> released{false};
        std::atomic<bool> waiting{false};
        // Declared after the atomics, so it is destroyed first and "CommThread" is joined while
        // they still exist.
        Vantor vantor;
        // Lets the task go on every way out, a failed check included.
        const auto release = qScopeGuard([&] { released = true; });
        // Queued to the communication object's thread: the lambda sets waiting and then blocks
        // that thread until released.
        QMetaObject::invokeMethod(
            vantor.communication(),
            [&] {
                waiting = true;
                while (!released)
                    QThread::msleep(5);
            },
            Qt::QueuedConnection);
        // The question is asked only once the thread is known to be blocked.
        QTRY_VERIFY(waiting.load());
        {
            const HangGuard guard("asking whether interfaces are scanned", std::chrono::seconds(10));
            // Must return false at once even though the communication thread cannot answer.
            QCOMPARE(vantor.getIsScanning(), false);
        }
    }

    void commandsRefusedWithoutConnectionOrLogin()
    {
        Vantor vantor;
        QSignalSpy registered(&vantor, &Vantor::requestRegisterResult);
        vantor.requestRegisterUser({{"username", "new"}});
        // Without a connection the refusal is reported synchronously: one result, false, and
        // nothing queued.
        QCOMPARE(registered.count(), 1);
        QCOMPARE(registered.at(0).at(0).toBool(), false);
        QVERIFY(vantor.mediatorCommands().isEmpty());

        usePeer();
        // The controller was built while MediatorPort still held init's unused port; after
        // connectivity is switched off and on, the test waits for the connection to the peer.
        vantor.testSetMediatorConnectivity(false);
        QSignalSpy connected(vantor.mediatorClient(), &MediatorClient::newConnectionState);
        vantor.testSetMediatorConnectivity(true);
        QTRY_VERIFY_WITH_TIMEOUT(vantor.isMediatorConnected(), 10000);
        // Connected but not logged in, a delete is refused with this warning and queues nothing.
        QTest::ignoreMessage(QtWarningMsg, "Please log in for this action!");
        vantor.requestDeleteUser(5);
        QVERIFY(vantor.mediatorCommands().isEmpty());

        QTest::ignoreMessage(QtWarningMsg, "FIXME: got result for unknown mediator command!");
        // A result for an id that was never sent only logs this warning.
        vantor.mediatorResult("{not-sent}", MediatorCommon::MEDIATOR_SUCCESS, "ok", {});
    }

    void serverLoginAndDefineModuleTexts()
    {
        usePeer();
        Vantor vantor;
        QVERIFY(serverLogin(vantor));
        QCOMPARE(vantor.iduser(), 7);
        QCOMPARE(vantor.fullname(), QStringLiteral("Tina Tech"));
        QCOMPARE(vantor.userRole(), int(Commons::ROLE_TECHNICIAN));

        QSignalSpy toasts(Commons::instance(), &Commons::onShowToast);
        vantor.requestUpdatePcbDefinition({{"pcbserial", "1.02.03.0004"}});
        const QJsonObject define = m_peer->awaitRequest(MediatorCommon::COMMAND_DEFINE_MODULE);
        // The define request carries the id of the user who logged in through the peer.
        QCOMPARE(define.value("userId").toInt(), 7);
        m_peer->answerRequest(define, 1,
                                               {{"resulCode", 0x3F}});
        QTRY_VERIFY(toastsOf(toasts).filter("Define module success").size() == 1);
        // The toast for this answer is expected to hold the success line followed by six fixed
        // texts.
        QCOMPARE(toastsOf(toasts).filter("Define module success").first(),
                 QStringLiteral("Define module success: true\nUnknown DeviceType\nModule Already Existing\n"
                                "PCB Already Existing\nInvalid parmeter provided\nParameters recovered\nModule ignored"));
        // The answered command is no longer pending.
        QVERIFY(vantor.mediatorCommands().isEmpty());
    }

    // Logged in locally, refused by the server: the server has the last word,
    // the local record is marked deleted and an offline login fails from then on.
    void serverLoginFailureLogsOut()
    {
        usePeer();
        Vantor vantor;
        storeLocalUser(vantor, "secret");
        QTRY_VERIFY_WITH_TIMEOUT(vantor.isMediatorConnected(), 10000);
        QSignalSpy failed(&vantor, &Vantor::loginFailed);
        vantor.checkLogin("tina", "secret");
        // The local login succeeds first, while the server's answer is still outstanding.
        QTRY_VERIFY_WITH_TIMEOUT(vantor.loggedIn(), 10000);
        const QJsonObject login = m_peer->awaitRequest(MediatorCommon::COMMAND_LOGIN);
        // Code 2 is a non-success answer; the controller must log the user out and emit
        // loginFailed.
        m_peer->answerRequest(login, 2);
        QTRY_COMPARE(failed.count(), 1);
        QVERIFY(!vantor.loggedIn());
        QVERIFY(!vantor.loggingIn());
        QSqlQuery state;
        QVERIFY(state.exec("SELECT idstate FROM user WHERE iduser = 7"));
        QVERIFY(state.next());
        // The local record is no longer in state 1, which blocks the next offline login.
        QVERIFY(state.value(0).toInt() != 1);

        vantor.testSetMediatorConnectivity(false);
        QTRY_VERIFY(!vantor.isMediatorConnected());
        vantor.checkLogin("tina", "secret");
        // The count rises synchronously: the user is no longer known locally, so no hash check is
        // started and no server can be asked.
        QCOMPARE(failed.count(), 2); // unknown locally now, and no server to ask
        QVERIFY(!vantor.loggedIn());
    }

    void malformedUserRecordRefused_data()
    {
        QTest::addColumn<QJsonObject>("record");
        // Rows: no fields at all, an id given as text, a negative id, and a record with no
        // username and a role given as an array.
        QTest::newRow("empty") << QJsonObject();
        QTest::newRow("text id") << QJsonObject{{"iduser", "seven"}, {"username", "tina"}};
        QTest::newRow("negative id") << QJsonObject{{"iduser", -3}, {"username", "tina"}};
        QTest::newRow("no name") << QJsonObject{{"iduser", 7}, {"idrole", QJsonArray{1, 2}}};
    }
    void malformedUserRecordRefused()
    {
        QFETCH(QJsonObject, record);
        usePeer();
        Vantor vantor;
        QTRY_VERIFY_WITH_TIMEOUT(vantor.isMediatorConnected(), 10000);
        QSignalSpy failed(&vantor, &Vantor::loginFailed);
        // Each malformed answer must produce one critical line starting with this text.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^ERROR: login answer without a valid user record: "));
        vantor.checkLoginRemote("tina", "secret");
        const QJsonObject login = m_peer->awaitRequest(MediatorCommon::COMMAND_LOGIN);
        m_peer->answerRequest(login, 1, record);
        QTRY_COMPARE(failed.count(), 1);
        QVERIFY(!vantor.loggedIn());
        // The id stays -1, so no part of the malformed record was taken over.
        QCOMPARE(vantor.iduser(), -1);
    }

    void localLogin()
    {
        Vantor vantor;
        storeLocalUser(vantor, "secret");
        QSignalSpy failed(&vantor, &Vantor::loginFailed);

        vantor.checkLogin("tina", "wrong");
        // loggingIn is already true when checkLogin returns, since the hash check runs later on a
        // pool thread.
        QVERIFY(vantor.loggingIn());
        QTRY_VERIFY_WITH_TIMEOUT(!vantor.loggingIn(), 10000);
        QCOMPARE(failed.count(), 1); // offline: the local answer counts
        QVERIFY(!vantor.loggedIn());

        vantor.checkLogin("tina", "secret");
        QTRY_VERIFY_WITH_TIMEOUT(vantor.loggedIn(), 10000);
        QCOMPARE(vantor.iduser(), 7);
        QCOMPARE(Commons::instance()->getSetting("username").toString(), QStringLiteral("tina"));
        // The typed password is kept in the encrypted "hash" setting; read with decryption it
        // comes back as typed.
        QCOMPARE(Commons::instance()->getSetting("hash", true).toByteArray(), QByteArray("secret"));

        // An unknown user while offline fails synchronously, without a hash check.
        vantor.checkLogin("nobody", "x"); // unknown and offline
        QCOMPARE(failed.count(), 2);
        QVERIFY(!vantor.loggedIn());

        failed.clear();
        // An empty password starts nothing, so loggingIn stays false and no failure is counted.
        vantor.checkLogin("tina", ""); // no attempt, no failure
        QCOMPARE(failed.count(), 0);
        QVERIFY(!vantor.loggingIn());
    }

    // The hash check of a local login runs on a pool thread; a controller
    // destroyed meanwhile hears nothing from it (AddressSanitizer would report
    // a call into the freed controller).
    void destroyedDuringLocalLogin()
    {
        auto vantor = std::make_unique<Vantor>();
        storeLocalUser(*vantor, "secret");
        vantor->checkLogin("tina", "secret");
        QVERIFY(vantor->loggingIn());
        // Destroyed while the hash check may still be running on the pool.
        vantor.reset();
        // Waits for the check to finish; the posted events are delivered afterwards, so any call
        // it queued for the controller would run inside this slot.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Connected to the server, a login goes there whether the user is known
    // locally or not; a known user's hash is checked on a pool thread first.
    void loginAsksServerWhenConnected_data()
    {
        QTest::addColumn<bool>("knownLocally");
        QTest::newRow("known user") << true;
        QTest::newRow("unknown user") << false;
    }
    void loginAsksServerWhenConnected()
    {
        QFETCH(bool, knownLocally);
        usePeer();
        Vantor vantor;
        // Only the "known user" row gets a local hash, so only that row can log in before the
        // server answers.
        if (knownLocally)
            storeLocalUser(vantor, "secret");
        QTRY_VERIFY_WITH_TIMEOUT(vantor.isMediatorConnected(), 10000);

        vantor.checkLogin("tina", "secret");
        QVERIFY(vantor.loggingIn());
        QVERIFY(!vantor.loggedIn()); // the caller is never held up by the hash check
        if (knownLocally)
            QTRY_VERIFY_WITH_TIMEOUT(vantor.loggedIn(), 10000); // before the server has answered
        const QJsonObject login = m_peer->awaitRequest(MediatorCommon::COMMAND_LOGIN);
        QCOMPARE(login.value("user").toString(), QStringLiteral("tina"));
        // The request carries the password as typed.
        QCOMPARE(login.value("password").toString(), QStringLiteral("secret"));
        m_peer->answerRequest(login, 1, technician);
        QTRY_VERIFY_WITH_TIMEOUT(vantor.isMediatorLoggedIn() && vantor.loggedIn(), 10000);
        QCOMPARE(vantor.iduser(), 7);
        QVERIFY(!vantor.loggingIn());
        // The server's record is kept for logging in offline next time.
        QSqlQuery stored;
        QVERIFY(stored.exec("SELECT username FROM user WHERE iduser = 7"));
        QVERIFY(stored.next());
        QCOMPARE(stored.value(0).toString(), QStringLiteral("tina"));
    }

    // Passwords, their hashes and the stored login stay out of the log file,
    // every log line and the action log table: a server login, a sync down of
    // user rows, a password change and a malformed login answer.
    void secretsStayOutOfTheLogs()
    {
        // A typed password and three hash strings; they only need to be distinct and easy to
        // search for.
        const QString typed = "Typed-Secret-1";
        const QString tinaHash = "$2a$05$CCCCCCCCCCCCCCCCCCCCC.E5YPO9kmyuRGyh0XouQYb4YMJKvyOeW";
        const QString otherHash = "$2b$05$YfkMd15t/SmzzfJSBekcYe0I1SN0klQFxaFbIIxF2yqTtQeEiQKoK";
        const QString changedHash = "$2y$05$/ZV1F8qdZNH0ZnByUhBgxObDohx/6vVV5GR4j0PfB.H/FqdIuht2C";
        // The program's own sink writes the log file; the test's handler comes back after.
        const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
        // Installs the program's own message handler, which writes the log file that is searched
        // below.
        LogSink::install();
        const auto restore = qScopeGuard([testHandler] { qInstallMessageHandler(testHandler); });
        // Records the log lines; count() gives the number of recorded lines containing a text.
        LogCapture log;
        usePeer();
        Vantor vantor;
        QTRY_VERIFY_WITH_TIMEOUT(vantor.isMediatorConnected(), 10000);

        vantor.checkLoginRemote("tina", typed);
        const QJsonObject malformed = m_peer->awaitRequest(MediatorCommon::COMMAND_LOGIN);
        // The malformed answer holds a hash and the typed password in its fields; neither may
        // appear in the error line logged for it.
        m_peer->answerRequest(malformed, 1, {{"iduser", "seven"}, {"password", tinaHash}, {"hash", typed}});
        QTRY_VERIFY_WITH_TIMEOUT(log.count("ERROR: login answer without a valid user record: ") == 1, 10000);

        QJsonObject tina = technician;
        tina.insert("password", tinaHash);
        vantor.checkLogin("tina", typed);
        const QJsonObject login = m_peer->awaitRequest(MediatorCommon::COMMAND_LOGIN);
        m_peer->answerRequest(login, 1, tina);
        // After the login answer, the sync down brings both users' rows, each with a hash.
        const QJsonObject sync = m_peer->awaitRequest(MediatorCommon::COMMAND_SYNC_ALL_DOWN);
        const QJsonObject other{{"iduser", 8},  {"idrole", 1},           {"firstname", "Otto"}, {"surname", "Other"},
                                {"username", "otto"}, {"password", otherHash}, {"idstate", 1},       {"lastmodified", 2}};
        m_peer->answerRequest(sync, 1,
                              {{"SyncTime", 1000},
                               {"SyncAll", QJsonArray{QJsonObject{{"tablename", "user"}, {"rows", QJsonArray{tina, other}}}}}});
        QTRY_VERIFY_WITH_TIMEOUT(vantor.isMediatorLoggedIn() && vantor.loggedIn(), 10000);
        // Waits until the other user's row is stored locally before its password is changed.
        QTRY_COMPARE_WITH_TIMEOUT(vantor.database()->getModel(DatabaseInstance::DbUser)->getJsonValues("iduser", "8").size(),
                                  1, 10000);

        // The screens store a new hash in the user table and tell the server.
        QVERIFY(vantor.database()->getModel(DatabaseInstance::DbUser)->updateRow(
            {QVariant(QVariantList{"iduser", 8}), QVariant(QVariantList{"password", changedHash})}));
        vantor.requestChangePassword({{"password", changedHash}});
        const QJsonObject change = m_peer->awaitRequest(MediatorCommon::COMMAND_CHANGE_PASSWORD);
        // The new hash travels to the server in the request, but must not be logged.
        QCOMPARE(change.value("data").toObject().value("password").toString(), changedHash);
        m_peer->answerRequest(change, 1);
        // One success line shows the change was answered before the logs are searched.
        QTRY_VERIFY_WITH_TIMEOUT(log.count("COMMAND_CHANGE_PASSWORD: success: true") == 1, 10000);

        QFile file(LogSink::logFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(file.readAll());
        QVERIFY(written.contains("ERROR: login answer without a valid user record: "));
        QSqlQuery actions;
        // group_concat joins every description of the action log table into one text, so each
        // secret is searched once.
        QVERIFY(actions.exec("SELECT group_concat(description, '|') FROM log"));
        QVERIFY(actions.next());
        const QString actionLog = actions.value(0).toString();
        QVERIFY(actionLog.contains("Changed password"));
        // Each secret is checked in three places: the captured lines, the log file and the action
        // log table.
        for (const QString& secret : {typed, tinaHash, otherHash, changedHash}) {
            QVERIFY2(log.count(secret) == 0, qPrintable(secret));
            QVERIFY2(!written.contains(secret), qPrintable(secret));
            QVERIFY2(!actionLog.contains(secret), qPrintable(secret));
        }
    }

    // Started offline with stored credentials: the local login holds until the
    // server can be reached, then the server is asked as well.
    void serverBecomingReachableLogsInAgain()
    {
        {
            // The first controller stores the user and is destroyed before any credentials are
            // stored, so only the second controller logs in at start.
            Vantor first;
            storeLocalUser(first, "secret");
        }
        Commons::instance()->setSetting("username", "tina");
        Commons::instance()->setSetting("hash", QByteArray("secret"), true);
        Vantor vantor;
        vantor.mediatorClient()->setSupervision(300, 1000); // retry soon after a refused attempt
        QTRY_VERIFY_WITH_TIMEOUT(vantor.loggedIn(), 10000);
        // The login came from the stored credentials alone; no server was reachable.
        QVERIFY(!vantor.isMediatorConnected());

        // The peer appears only now; the client's retries must find it and send the stored login.
        usePeer();
        const QJsonObject login = m_peer->awaitRequest(MediatorCommon::COMMAND_LOGIN);
        QCOMPARE(login.value("user").toString(), QStringLiteral("tina"));
        m_peer->answerRequest(login, 1, technician);
        QTRY_VERIFY_WITH_TIMEOUT(vantor.isMediatorLoggedIn(), 10000);
        QVERIFY(vantor.loggedIn());
    }

    void storedCredentialsLogInAtStart()
    {
        {
            Vantor first;
            storeLocalUser(first, "secret");
        }
        Commons::instance()->setSetting("username", "tina");
        Commons::instance()->setSetting("hash", QByteArray("secret"), true);
        Vantor vantor;
        QTRY_VERIFY_WITH_TIMEOUT(vantor.loggedIn(), 10000);
        // The full name comes from the local record stored by the first controller.
        QCOMPARE(vantor.fullname(), QStringLiteral("Tina Tech"));
    }

    void autoConnect_data()
    {
        QTest::addColumn<QString>("lastSelected");
        QTest::addColumn<bool>("connects");
        // "can0" appears in the refreshed list and is connected to; "can7" is not listed, so
        // nothing connects.
        QTest::newRow("present") << "virtualcan:can0" << true;
        QTest::newRow("absent") << "virtualcan:can7" << false;
    }
    void autoConnect()
    {
        QFETCH(QString, lastSelected);
        QFETCH(bool, connects);
        Commons* commons = Commons::instance();
        commons->setSetting("interfaces/canPlugins", QStringList{"virtualcan"});
        // The virtual CAN server address uses a free port.
        commons->setSetting("interfaces/virtualCanServer", QStringLiteral("tcp://127.0.0.1:%1").arg(freePort()));
        commons->setSetting("interfaces/autoConnect", true);
        commons->setSetting("interfaces/lastSelected", lastSelected);
        Vantor vantor;
        QSignalSpy lists(&vantor, &Vantor::interfacesChanged);
        vantor.refreshInterfaces();
        // Once "can1" is listed, the refresh has finished and autoconnect has had its chance.
        QTRY_VERIFY(vantor.interfaces().contains("virtualcan:can1"));
        if (connects) {
            QTRY_VERIFY_WITH_TIMEOUT(vantor.isConnected(), 10000);
            QVERIFY(!vantor.isConnecting());
            // A bus without modules and without a recorded system: nothing is
            // missing, yet nothing matches.
            vantor.checkAttachedSystem();
            QVERIFY(vantor.missingCAN().isEmpty() && vantor.missingDB().isEmpty());
            QVERIFY(!vantor.isSystemMatching());
            vantor.disconnectInterface();
            QTRY_VERIFY(!vantor.isConnected());
        } else {
            // Gives an unwanted connect 200 ms to begin before checking that none did.
            QTest::qWait(200);
            QVERIFY(!vantor.isConnected());
            QVERIFY(!vantor.isConnecting());
        }
    }

    void interfaceLost()
    {
        // The test's TCP server stands in for the network bridge; accepting or closing its side
        // drives the controller's link.
        QTcpServer bridge;
        QVERIFY(bridge.listen(QHostAddress::LocalHost, 0));
        const QString name = offerOnlyBridge(bridge.serverPort());
        Vantor vantor;
        QSignalSpy lost(&vantor, &Vantor::interfaceLost);
        vantor.refreshInterfaces();
        QTRY_VERIFY(vantor.interfaces().contains(name));
        vantor.selectInterface(name);
        QVERIFY(bridge.waitForNewConnection(5000));
        // Owns the accepted socket; closing it from this side is what the controller must notice
        // as a lost interface.
        std::unique_ptr<QTcpSocket> side(bridge.nextPendingConnection());
        QTRY_VERIFY(vantor.isConnected());
        side->disconnectFromHost();
        QTRY_COMPARE(lost.count(), 1);
        QTRY_VERIFY(!vantor.isConnected());
        // Emptied so the bridge is not offered to later slots.
        Commons::instance()->setSetting("interfaces/networkBridges", QStringList());
    }

    // A connect that fails ends the connecting state, whether the name is not
    // listed (any more) or the interface cannot be reached; choosing the same
    // interface again then tries anew.
    void failedConnectEndsConnecting()
    {
        QTcpServer bridge;
        QVERIFY(bridge.listen(QHostAddress::LocalHost, 0));
        const quint16 port = bridge.serverPort();
        const QString name = offerOnlyBridge(port);
        Vantor vantor;
        vantor.refreshInterfaces();
        QTRY_VERIFY(vantor.interfaces().contains(name));

        // A name that is not listed still sets connecting, which must then end.
        vantor.selectInterface("no such interface");
        QVERIFY(vantor.isConnecting());
        QTRY_VERIFY(!vantor.isConnecting());
        // With the server closed, each connect is refused.
        bridge.close(); // refused from now on
        // Tried twice with the same name to show that a failed attempt does not block the next
        // one.
        for (int attempt = 0; attempt < 2; ++attempt) {
            vantor.selectInterface(name);
            QVERIFY(vantor.isConnecting());
            QTRY_VERIFY_WITH_TIMEOUT(!vantor.isConnecting(), 10000);
            QVERIFY(!vantor.isConnected());
        }
        // Listening again on the same port lets the listed name work once more.
        QVERIFY(bridge.listen(QHostAddress::LocalHost, port));
        vantor.selectInterface(name);
        QVERIFY(bridge.waitForNewConnection(5000));
        QTRY_VERIFY(vantor.isConnected());
        QVERIFY(!vantor.isConnecting());
        vantor.disconnectInterface();
        QTRY_VERIFY(!vantor.isConnected());
        Commons::instance()->setSetting("interfaces/networkBridges", QStringList());
    }

    void configurationSets()
    {
        Vantor vantor;
        vantor.saveConfigParameter("set-a", Commons::PARAM_ACCELERATOR_LINEARITY, Commons::DEVTYPE_AC_STANDALONE,
                                   "0,1,2,3,4,5,6,7,8,9");
        // The row key is the set name, the device type as an unsigned number and 4, for example
        // "set-a-<type>-4".
        const QString key = QStringLiteral("set-a-%1-4").arg(uint(Commons::DEVTYPE_AC_STANDALONE));
        QSqlQuery query;
        QVERIFY(query.exec(QStringLiteral("SELECT value, idparameter FROM parametersetting WHERE idparametersetting = '%1'")
                               .arg(key)));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("0,1,2,3,4,5,6,7,8,9"));
        // Saved again at once (within the same second): the newer value is kept.
        vantor.saveConfigParameter("set-a", Commons::PARAM_ACCELERATOR_LINEARITY, Commons::DEVTYPE_AC_STANDALONE,
                                   "9,8,7,6,5,4,3,2,1,0");
        QVERIFY(query.exec(QStringLiteral("SELECT value FROM parametersetting WHERE idparametersetting = '%1'").arg(key)));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("9,8,7,6,5,4,3,2,1,0"));

        // Applying this stored curve to device 5 is expected to log this warning, which begins
        // with a space.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^ ERROR: invalid settings values for egas adaption: "));
        vantor.applyConfigSet(5, Commons::PARAM_ACCELERATOR_LINEARITY, key);
        QTest::ignoreMessage(QtCriticalMsg, "FATAL: parameterSetID missing for parameter 4 empty!");
        // An unknown set id gives this critical message and nothing is applied.
        vantor.applyConfigSet(5, Commons::PARAM_ACCELERATOR_LINEARITY, "missing");
        // An unknown parameter id gives this fixed text, not an empty string.
        QCOMPARE(vantor.getParameterName(123456), QStringLiteral("name not found"));
    }

    void eventLogsStoredOnceAndExported()
    {
        Vantor vantor;
        // Builds new heap entries at each call, so the second upload never reuses the first
        // upload's pointers.
        const auto upload = [] {
            return QList<LogEntry*>{new LogEntry(65538500, 0, 3, 0x4010, 0x01F4, "2.01.01.0001", "1.24.09.0001"),
                                    new LogEntry(3661000, 0, 3, 0x1001, 0, "2.01.01.0001", "1.24.09.0001")};
        };
        QSignalSpy changed(&vantor, &Vantor::deviceLogsChanged);
        vantor.newEventLogs(upload());
        vantor.newEventLogs(upload());
        // Both uploads emit the change signal, yet the repeated entries are stored only once,
        // leaving two rows.
        QCOMPARE(changed.count(), 2);
        QSqlQuery count;
        QVERIFY(count.exec("SELECT COUNT(*), MAX(numberofstarts), MAX(argument) FROM logentry"));
        QVERIFY(count.next());
        QCOMPARE(count.value(0).toInt(), 2);
        QCOMPARE(count.value(1).toInt(), 3);
        QCOMPARE(count.value(2).toInt(), 0x01F4);

        // Its PCB serial matches the entries' serial, so the export picks up exactly those
        // entries.
        AbstractDevice accelerator(5);
        accelerator.setDeviceType(Commons::DEVTYPE_AC_STANDALONE);
        accelerator.setPcbSerialNumber("2.01.01.0001");
        QTemporaryDir folder;
        QSignalSpy toasts(Commons::instance(), &Commons::onShowToast);
        vantor.exportModuleLog(&accelerator, QUrl::fromLocalFile(folder.path()));
        const QStringList files = QDir(folder.path()).entryList({"ModuleLog_2.01.01.0001_*.txt"});
        QCOMPARE(files.size(), 1);
        // The file name carries a time stamp between the serial prefix and ".txt"; it is cut out
        // because the header repeats it.
        const QString stamp = files.first().mid(QStringLiteral("ModuleLog_2.01.01.0001_").size()).chopped(4);
        QFile file(folder.filePath(files.first()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Runtimes are shown as hours, minutes and seconds: 65538500 gives 65538 s, that is 18 h
        // (64800 s) + 12 min (720 s) + 18 s; 3661000 gives 1h 1m 1s.
        const QString expected = "Module Serial Number:\t1.24.09.0001\n"
                                 "PCB Serial Number:\t\t2.01.01.0001\n"
                                 "Export Date-Time:\t\t" + stamp + "\n\n"
                                 "runtime\t        level    code   description\n"
                                 "   18h 12m 18s\tERROR\t 010\tHigh board temperature: 50°C\n"
                                 "      1h 1m 1s\tSYSTEM\t 001\tSystem booted\n";
        QCOMPARE(QString::fromUtf8(file.readAll()), expected);
        // The success toast names the full path of the written file.
        QVERIFY(toastsOf(toasts).contains("Exported Module Log to " + folder.filePath(files.first())));
    }

    // A folder the export cannot write into: a toast names the file, the stored
    // entries stay, nothing is left behind.
    void exportToUnwritableFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing folder") << "missing";
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("full disk") << "full";
    }
    void exportToUnwritableFolder()
    {
        QFETCH(QString, kind);
        Vantor vantor;
        vantor.newEventLogs({new LogEntry(3661000, 0, 3, 0x1001, 0, "2.01.01.0009", "1.24.09.0009")});
        QTemporaryDir parent;
        // "full" uses a writable folder; "missing" and "read-only" start from a path that does not
        // exist.
        QString folder = kind == "full" ? parent.path() : parent.filePath("missing/folder");
        // A disk with room for a few bytes: no file of this process may grow past them.
        std::unique_ptr<FileSizeLimit> full;
        if (kind == "full")
            full = std::make_unique<FileSizeLimit>(16);
        if (kind == "read-only") {
            folder = parent.path();
            // The owner may read and enter the folder but not create files in it.
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            QFile probe(parent.filePath("probe"));
            if (probe.open(QIODevice::WriteOnly)) { // the super-user writes anywhere the permissions allow
                probe.remove();
                folder = QStringLiteral("/proc"); // takes no new files from anybody
            }
        }
        AbstractDevice accelerator(5);
        accelerator.setDeviceType(Commons::DEVTYPE_AC_STANDALONE);
        accelerator.setPcbSerialNumber("2.01.01.0009");
        // The system's name goes into the system log's file name.
        vantor.setSystem(QJsonObject{{"idsystem", 1}, {"name", "Rig"}, {"iduser", 7}});
        QSignalSpy toasts(Commons::instance(), &Commons::onShowToast);
        vantor.exportModuleLog(&accelerator, QUrl::fromLocalFile(folder));
        vantor.exportSystemLog(QUrl::fromLocalFile(folder));
        // The limit is lifted before the checks, so the test's own writes are not held to it.
        full.reset();
        const QStringList failures = toastsOf(toasts);
        // Exactly one failure toast for each export; both use the same "Module logs" wording.
        QCOMPARE(failures.size(), 2);
        QVERIFY2(failures.at(0).startsWith("Failed to export Module logs to " + folder + "/ModuleLog_2.01.01.0009_"),
                 qPrintable(failures.at(0)));
        QVERIFY2(failures.at(1).startsWith("Failed to export Module logs to " + folder + "/SystemLog_Rig_"),
                 qPrintable(failures.at(1)));
        // Not even a part of a file (nor the temporary one it is written to).
        const QStringList left = QDir(folder).entryList({"*Log_*"}, QDir::Files | QDir::Hidden);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
        QSqlQuery kept;
        QVERIFY(kept.exec("SELECT COUNT(*) FROM logentry WHERE pcbserial = '2.01.01.0009'"));
        QVERIFY(kept.next());
        QCOMPARE(kept.value(0).toInt(), 1);
        // Write permission is given back so QTemporaryDir can remove the folder.
        QFile::setPermissions(parent.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void systemLogExport()
    {
        Vantor vantor;
        // A recorded system with a CPU on leg A whose PCB logged two events.
        QSqlQuery sql;
        // Raw inserts in column order make a system with one module and one PCB, whose serial
        // matches the uploaded entries.
        for (const char* statement :
             {"INSERT OR IGNORE INTO modulecategory VALUES (1, 'CPU', 805372160, 1, 1)",
              "INSERT INTO module VALUES (1, 1, '1.0', '1.24.09.0001', 1, 0, 0, 1)",
              "INSERT INTO pcb VALUES (1, '2.0', '3.01.01.0001', 'abc', 1, 1)",
              "INSERT INTO modulepcb VALUES (1, 1, 1, 1, 1, 0, 0, 0)",
              "INSERT INTO system VALUES (1, 'Car \"A\"/2', 1, 1, 0, 0)",
              "INSERT INTO systemmodule VALUES (1, 1, 1, 0, 0, 1, 1)"})
            QVERIFY2(sql.exec(QString::fromLatin1(statement)), qPrintable(sql.lastError().text()));
        // These timestamps are seconds since the epoch; the expected text formats them in local
        // time.
        vantor.newEventLogs({new LogEntry(1700000000, 0, 1, 0x4010, 0x01F4, "3.01.01.0001", "1.24.09.0001"),
                             new LogEntry(1700000100, 0, 1, 0x2003, 8, "3.01.01.0001", "1.24.09.0001")});
        vantor.setSystem(QJsonObject{{"idsystem", 1}, {"name", "Car \"A\"/2"}, {"iduser", 7}});

        QTemporaryDir folder;
        vantor.exportSystemLog(QUrl::fromLocalFile(folder.path()));
        // The name's quotes and slash cannot go into a file name.
        const QStringList files = QDir(folder.path()).entryList({"SystemLog_Car _A__2_*.txt"});
        QCOMPARE(files.size(), 1);
        // The stamp follows the file name's prefix and ends before ".txt".
        const QString stamp = files.first().mid(QStringLiteral("SystemLog_Car _A__2_").size()).chopped(4);
        QFile file(folder.filePath(files.first()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto at = [](qint64 seconds) {
            return QDateTime::fromSecsSinceEpoch(seconds).toString("dd.MM.yyyy-hh.mm.ss");
        };
        const QString expected = "Module Serial Number:\t1.24.09.0001\n"
                                 "PCB Serial Number:\t\t3.01.01.0001\n"
                                 "Export Date-Time:\t\t" + stamp + "\n\n"
                                 "               time type leg module          level   code description\n"
                                 + at(1700000100) + "\tCPU\tA\t3.01.01.0001\tINFO\t003\tSystem state changed: Operational\n"
                                 + at(1700000000) + "\tCPU\tA\t3.01.01.0001\tERROR\t010\tHigh board temperature: 50°C\n";
        const QString written = QString::fromUtf8(file.readAll());
        // Comparing line by line lets a failure show the line that differs.
        QCOMPARE(written.split('\n'), expected.split('\n'));
    }

    // Work done while the server was away (an event log uploaded, a curve
    // edited) reaches it at the next login, although it is dated before that
    // login's sync down; once confirmed it is not sent again.
    void offlineWorkGoesUpAtNextLogin()
    {
        useServer();
        Vantor vantor;
        // Clears what earlier slots left in the shared local database, so only this slot's rows
        // are synced.
        clearSyncedRows();
        // Short supervision times let the client retry quickly once the server is back.
        vantor.mediatorClient()->setSupervision(200, 1000);
        QVERIFY(demoLogin(vantor, "client"));
        const QString key = QString("demo-set-1-%1-4").arg(qint64(Commons::DEVTYPE_AC_STANDALONE));
        // The demo curve arrives through the sync down that follows the login.
        QTRY_COMPARE_WITH_TIMEOUT(localValue("SELECT value FROM parametersetting WHERE idparametersetting = ?", {key}),
                                  QString("0,10,20,30,40,50,60,70,80,90,100"), 10000);

        // The port is kept so the server can listen on the same address again.
        const quint16 port = m_server->serverPort();
        m_server->close();
        QTRY_VERIFY_WITH_TIMEOUT(!vantor.isMediatorConnected(), 10000);
        QVERIFY(vantor.loggedIn());
        const QString curve = "0,5,10,20,30,40,50,60,70,80,90";
        vantor.newEventLogs({new LogEntry(1700000123, 0, 3, 0x1001, 7, "1001.0001.0001.0001", "2001.0001.0001.0001")});
        vantor.saveConfigParameter("demo-set-1", Commons::PARAM_ACCELERATOR_LINEARITY, Commons::DEVTYPE_AC_STANDALONE, curve);
        // The newest lastmodified of the offline log entry and the edited curve, the work that has
        // to go up.
        const qint64 stamped = localValue("SELECT MAX(lastmodified) FROM (SELECT lastmodified FROM logentry UNION ALL "
                                          "SELECT lastmodified FROM parametersetting WHERE idparametersetting = ?)",
                                          {key})
                                   .toLongLong();
        QVERIFY(stamped > 0);
        // The next sync down will be dated after the offline work.
        QTRY_VERIFY_WITH_TIMEOUT(QDateTime::currentSecsSinceEpoch() > stamped, 5000);

        QVERIFY(m_server->listen(m_loopback, port));
        QTRY_VERIFY_WITH_TIMEOUT(vantor.isMediatorLoggedIn(), 15000);
        MediatorStore& store = m_server->store();
        // The offline log entry reached the server's store after the reconnect.
        QTRY_COMPARE_WITH_TIMEOUT(store.select("SELECT * FROM logentry WHERE pcbserial = ? AND timestamp = 1700000123",
                                               {"1001.0001.0001.0001"})
                                      .size(),
                                  1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(
            store.selectOne("SELECT value FROM parametersetting WHERE idparametersetting = ?", {key}).value("value").toString(),
            curve, 10000);
        // The sync-up mark moves past the offline work once the server confirms it, so that work
        // is not sent again.
        QTRY_VERIFY_WITH_TIMEOUT(vantor.database()->syncUpMark(4) > stamped, 10000);
        // The sync down follows the confirmed sync up.
        QTRY_VERIFY_WITH_TIMEOUT(vantor.database()->getLastSync(4) > stamped, 10000);
    }

    // A password change leaves the local record alone until the server has
    // taken the new password; then the record carries the new hash, so an
    // offline login works with it.
    void passwordChangedLocallyOnlyWhenTheServerTookIt()
    {
        useServer();
        Vantor vantor;
        QVERIFY(demoLogin(vantor, "instructor"));
        // Reads user 3's local hash only while that user's record is in state 1.
        const auto localHash = [] { return localValue("SELECT password FROM `user` WHERE iduser = 3 AND idstate = 1"); };
        QVERIFY(PasswordHash::check(MediatorStore::demoPassword, localHash()));

        QSignalSpy failed(&vantor, &Vantor::loginFailed);
        vantor.requestChangePassword({{"currentPassword", "wrong"}, {"newPassword", "n3w!"}});
        // A wrong current password fails the change, and the local hash stays as it was.
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
        QVERIFY(PasswordHash::check(MediatorStore::demoPassword, localHash()));

        QSignalSpy toasts(Commons::instance(), &Commons::onShowToast);
        vantor.requestChangePassword({{"currentPassword", MediatorStore::demoPassword}, {"newPassword", "n3w!"}});
        QTRY_VERIFY_WITH_TIMEOUT(toastsOf(toasts).contains("Changed password. Please login again."), 10000);
        // Once the server has taken it, the local record holds a hash of the new password.
        QVERIFY(PasswordHash::check("n3w!", localHash()));

        m_server->close();
        QTRY_VERIFY_WITH_TIMEOUT(!vantor.isMediatorConnected(), 10000);
        vantor.checkLogin("instructor", "n3w!");
        // Offline, the new password logs in against the updated local record.
        QTRY_VERIFY_WITH_TIMEOUT(vantor.loggedIn(), 10000);
        QCOMPARE(vantor.iduser(), 3);
    }

    // Changes the server refuses are counted in its answer and shown.
    void refusedChangesAreShown()
    {
        useServer();
        Vantor vantor;
        clearSyncedRows();
        QVERIFY(demoLogin(vantor, "client"));
        // A set of the expert's, as a hostile or confused program could hold it.
        const qint64 later = QDateTime::currentSecsSinceEpoch() + 5;
        QSqlQuery insert;
        QVERIFY(insert.exec(QString("INSERT INTO configurationset VALUES ('expert-set', 1, NULL, 'Not mine', %1, 1)").arg(later)));
        QVERIFY(insert.exec(QString("INSERT INTO parametersetting VALUES ('expert-set-1-4', '1,2,3', 4, 4, 'expert-set', %1, 1)")
                                .arg(later)));
        QSignalSpy toasts(Commons::instance(), &Commons::onShowToast);
        vantor.requestSyncAllUp(4);
        // The server's answer counts both refused rows, and the toast shows that count.
        QTRY_VERIFY_WITH_TIMEOUT(toastsOf(toasts).contains("The server refused 2 change(s)."), 10000);
        // The refused set never reached the server's store.
        QVERIFY(m_server->store().select("SELECT * FROM configurationset WHERE idconfigurationset = 'expert-set'").isEmpty());
    }
};

QTEST_MAIN(TestVantor)
#include "tst_vantor.moc"
