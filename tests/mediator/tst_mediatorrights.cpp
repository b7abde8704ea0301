// The reference server tried as a hostile client would: raw request documents
// over real TLS on loopback against a fresh server and store, with the rows
// at the server checked afterwards.

#include "commons.h"
#include "logcapture.h"
#include "mediatorcommon.h"
#include "mediatordocument.h"
#include "mediatorframing.h"
#include "mediatorserver.h"
#include "mediatorstore.h"
#include "testpki.h"

#include <QElapsedTimer>
#include <QHostInfo>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <memory>

namespace {

// Speaks the wire protocol directly: any request, any bytes.
class RawClient
{
public:
    // Replaces the socket's CA list with the certificates read from caFile, so only the test PKI
    // is trusted. It connects by the name "localhost", which is the name the server certificate is
    // issued for. Returns true once the TLS handshake has finished, and false if it has not
    // finished within 10 seconds.
    bool connectTo(quint16 port, const QString& caFile)
    {
        QSslConfiguration configuration = m_socket.sslConfiguration();
        configuration.setCaCertificates(QSslCertificate::fromPath(caFile));
        m_socket.setSslConfiguration(configuration);
        m_socket.connectToHostEncrypted(QStringLiteral("localhost"), port);
        // The server's network side shares this thread: wait without blocking it.
        return QTest::qWaitFor([this] { return m_socket.isEncrypted(); }, 10000);
    }

    // Sends the request under a fresh UID; returns that UID.
    QString send(QJsonObject request)
    {
        // A fresh UID for each request is what lets answerOf pick this request's answer out of
        // everything the connection receives. The request is taken by value, so the caller's
        // object never gets the UID.
        const QString uid = QUuid::createUuid().toString();
        request.insert(QStringLiteral("UID"), uid);
        m_socket.write(MediatorFraming::encode(request));
        return uid;
    }

    // Writes the bytes exactly as given, with no framing, so a test can send a frame that is cut
    // short.
    void write(const QByteArray& bytes) { m_socket.write(bytes); }

    // The answer to the request of this UID ("timeout" when none came).
    QJsonObject answerOf(const QString& uid, int timeoutMs = 10000)
    {
        // Each poll drains the socket through m_framing, which holds a partly received frame until
        // its remaining bytes arrive. It decodes every complete message into m_answers and then
        // scans all answers kept so far for the UID. Answers to other UIDs stay in m_answers for
        // later calls and for answered(). If several answers carry the UID, the last one found is
        // returned. Callers tell the substitute object apart by its "timeout" key.
        QJsonObject found;
        QTest::qWaitFor(
            [&] {
                for (const QByteArray& message : m_framing.feed(m_socket.readAll()))
                    m_answers << MediatorDocument::decode(message);
                for (const QJsonObject& answer : qAsConst(m_answers)) {
                    if (answer.value(QStringLiteral("UID")).toString() == uid)
                        found = answer;
                }
                return !found.isEmpty();
            },
            timeoutMs);
        return found.isEmpty() ? QJsonObject{{"timeout", true}} : found;
    }

    // Sends and then waits up to the default 10 seconds. The event loop keeps running meanwhile,
    // so a server in the same thread can still answer.
    QJsonObject call(const QJsonObject& request) { return answerOf(send(request)); }

    // Turns false once the server has dropped the link; incompleteMessageTimesOut waits for this.
    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

    // UIDs of the answers received so far, in order.
    QStringList answered()
    {
        // Drains the socket the same way answerOf does but does not wait. The list follows the
        // order in which the answers arrived, and an answer without a UID shows as an empty
        // string.
        for (const QByteArray& message : m_framing.feed(m_socket.readAll()))
            m_answers << MediatorDocument::decode(message);
        QStringList uids;
        for (const QJsonObject& answer : qAsConst(m_answers))
            uids << answer.value(QStringLiteral("UID")).toString();
        return uids;
    }

private:
    QSslSocket m_socket;
    MediatorFraming m_framing;
    QList<QJsonObject> m_answers;
};

// An answer without AnswerCode, such as the "timeout" object from answerOf, reads as 0, which
// matches neither success nor failure in the checks.
int code(const QJsonObject& answer)
{
    return answer.value(QStringLiteral("AnswerCode")).toInt();
}

// Builds a sync-all-up request that carries one row of one table, dated with the store's current
// time.
QJsonObject syncUp(const QString& table, const QJsonObject& row)
{
    return {{"command", MediatorCommon::COMMAND_SYNC_ALL_UP},
            {"SyncAll", QJsonArray{QJsonObject{{"tablename", table}, {"rows", QJsonArray{row}}}}},
            {"SyncTime", MediatorStore::now()}};
}

// The demo data: 1 expert, 2 technician, 3 instructor, 4 client of the
// instructor, who owns "Demo system" (PCBs below) and set "demo-set-1".
const QString clientCpuPcb = QStringLiteral("1001.0001.0001.0001");
// demoCurve is what the demo setting holds before any test writes it, since a refused overwrite
// must leave it there. allHundred is what the overwrite cases write. Both have eleven values.
const QString demoCurve = QStringLiteral("0,10,20,30,40,50,60,70,80,90,100");
const QString allHundred = QStringLiteral("100,100,100,100,100,100,100,100,100,100,100");

// The key of the demo setting: the set's id, the standalone device type as a number, and 4, the
// client's user id in the demo data.
QString demoSettingKey()
{
    return QStringLiteral("demo-set-1-%1-4").arg(qint64(Commons::DEVTYPE_AC_STANDALONE));
}

// Only pcbserial varies between calls. The upload-log probe counts rows by that column, so the
// other fixed values only make the row complete.
QJsonObject logRow(const QString& pcb)
{
    return {{"idlogentry", 1},     {"timestamp", 1700000000}, {"ticks", 5},           {"eventid", 4097},
            {"argument", 2},       {"pcbserial", pcb},        {"moduleserial", "M"},  {"lastmodified", 1},
            {"numberofstarts", 3}, {"leg", 0},                {"idstate", 1}};
}

} // namespace

// Every test function starts its own MediatorServer on a new store file, and cleanup() drops it,
// so each test sees demo data that no other test has changed. The PKI, the server identity and the
// loopback address are made once in initTestCase and shared by all tests.
class tst_MediatorRights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void rights_data();
    void rights();
    void rowTimesAreTheServers();
    void passwordHashesOfOtherForms();
    void pingAnsweredBesideLoginAgainstCraftedHash();
    void manySlowRequestsOfOneClientDelayOthersByOne();
    void syncDownShowsOnlyVisibleSystems_data();
    void syncDownShowsOnlyVisibleSystems();
    void incompleteMessageTimesOut();

private:
    // Each call opens store-N.db with N one higher than before, so the store is a new file that
    // starts from its demo data. Listening on port 0 lets the system pick a free port, which
    // clients read back through serverPort().
    void startServer();
    // A client logged in as the user (stranger: registered first, as anyone may).
    std::unique_ptr<RawClient> clientAs(const QString& user, const QString& password = MediatorStore::demoPassword);
    // Reads straight from the server's store, bypassing the protocol. The tests use it to build
    // requests from existing rows and to probe what a request changed.
    QJsonObject row(const QString& sql, const QVariantList& values = {});

    // The template sits under the directory named by VANTOR_TEST_TMP. When that variable is unset,
    // the path is relative and the directory is made under the working directory. The directory is
    // removed along with the test object.
    QTemporaryDir m_dir{QDir(qEnvironmentVariable("VANTOR_TEST_TMP")).filePath("rights-XXXXXX")};
    std::unique_ptr<TestPki> m_pki;
    // Certificate and key the server presents, issued for "localhost".
    TestPki::Server m_identity;
    // The server listens only on this address, while clients connect by the name "localhost".
    QHostAddress m_loopback;
    std::unique_ptr<MediatorServer> m_server;
    // Counts startServer calls so that each one gets its own store file.
    int m_storeNumber = 0;
};

void tst_MediatorRights::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_pki = std::make_unique<TestPki>(m_dir.filePath("pki"), "Rights");
    QVERIFY(m_pki->isValid());
    // The certificate is issued for "localhost" because RawClient connects by that name, and the
    // TLS handshake checks the name against the certificate.
    m_identity = m_pki->issue("localhost");
    QVERIFY(!m_identity.key.isEmpty());
    // The first address the name resolves to becomes the listening address; an empty list leaves
    // nothing to listen on, so the run stops here.
    const QList<QHostAddress> addresses = QHostInfo::fromName("localhost").addresses();
    QVERIFY(!addresses.isEmpty());
    m_loopback = addresses.first();
}

// Destroying the server after each test function, and after each data row, closes its listener and
// store before the next startServer opens new ones.
void tst_MediatorRights::cleanup()
{
    m_server.reset();
}

void tst_MediatorRights::startServer()
{
    m_server = std::make_unique<MediatorServer>();
    QVERIFY(m_server->openStore(m_dir.filePath(QString("store-%1.db").arg(++m_storeNumber))));
    QVERIFY(m_server->loadIdentity(m_identity.certificate, m_identity.key));
    QVERIFY(m_server->listen(m_loopback, 0));
}

// Returns nullptr if the TLS connection, the stranger's registration or the login fails, so
// callers only need QVERIFY on the pointer. The stranger registers with the same password it then
// logs in with. Every other user is a demo user and logs in with the demo password unless another
// is given.
std::unique_ptr<RawClient> tst_MediatorRights::clientAs(const QString& user, const QString& password)
{
    auto client = std::make_unique<RawClient>();
    if (!client->connectTo(m_server->serverPort(), m_pki->caCertificate()))
        return nullptr;
    if (user == QLatin1String("stranger")
        && code(client->call({{"command", MediatorCommon::COMMAND_REGISTER_USER},
                              {"data", QJsonObject{{"username", user}, {"password", password}}}}))
               != MediatorCommon::MEDIATOR_SUCCESS)
        return nullptr;
    const QJsonObject login =
        client->call({{"command", MediatorCommon::COMMAND_LOGIN}, {"user", user}, {"password", password}});
    return code(login) == MediatorCommon::MEDIATOR_SUCCESS ? std::move(client) : nullptr;
}

QJsonObject tst_MediatorRights::row(const QString& sql, const QVariantList& values)
{
    return m_server->store().selectOne(sql, values);
}

// ---------------------------------------------------------------------------

void tst_MediatorRights::rights_data()
{
    // In each row, actor logs in and applies action to target, and allowed is the expected
    // outcome.
    QTest::addColumn<QString>("actor");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("after"); // what the probe of the action reads at the server afterwards

    // Passwords: one's own with the current one; others' only of a lower role one looks after.
    QTest::newRow("technician sets an expert's password") << "technician" << "password" << "expert" << false << "old";
    // A password change counts as "new" only if the stored hash differs from the one read before
    // the request. rights() then logs the target in with "n3w!" for "new" and with the demo
    // password for "old".
    QTest::newRow("technician sets an instructor's password") << "technician" << "password" << "instructor" << true << "new";
    QTest::newRow("expert sets its own password") << "expert" << "password" << "expert" << true << "new";
    QTest::newRow("instructor sets its client's password") << "instructor" << "password" << "client" << true << "new";
    QTest::newRow("instructor sets a stranger's password") << "instructor" << "password" << "stranger" << false << "old";
    QTest::newRow("client sets its own, wrong current password") << "client" << "password, wrong current" << "client" << false << "old";
    QTest::newRow("client sets its own with the old key only") << "client" << "password, old key" << "client" << false << "old";
    QTest::newRow("stranger sets the client's password") << "stranger" << "password" << "client" << false << "old";

    // Deleting users: never oneself, only lower roles one looks after.
    QTest::newRow("technician deletes an expert") << "technician" << "delete" << "expert" << false << "1";
    // The delete probe reads the target's idstate. 1 means the user is untouched, and 2 means the
    // delete marked it while the row itself stays in the table.
    QTest::newRow("technician deletes an instructor") << "technician" << "delete" << "instructor" << true << "2";
    QTest::newRow("instructor deletes its client") << "instructor" << "delete" << "client" << true << "2";
    QTest::newRow("client deletes its instructor") << "client" << "delete" << "instructor" << false << "1";
    QTest::newRow("expert deletes itself") << "expert" << "delete" << "expert" << false << "1";

    // The client's set and its curve.
    QTest::newRow("stranger overwrites the client's curve") << "stranger" << "overwrite curve" << "client" << false << demoCurve;
    // The overwrite probe reads the setting's value back: demoCurve means the write was refused,
    // and allHundred means it was stored.
    QTest::newRow("client overwrites its own curve") << "client" << "overwrite curve" << "client" << true << allHundred;
    QTest::newRow("instructor overwrites its client's curve") << "instructor" << "overwrite curve" << "client" << true << allHundred;
    QTest::newRow("technician overwrites the client's curve") << "technician" << "overwrite curve" << "client" << true << allHundred;
    // The add probe counts the settings of demo-set-1: 1 before, and 2 once the copy under a new
    // key is stored.
    QTest::newRow("stranger adds a setting to the client's set") << "stranger" << "add setting" << "client" << false << "1";
    QTest::newRow("client adds a setting to its set") << "client" << "add setting" << "client" << true << "2";
    // The set probe reads the set's owner. Every row expects 4, the client's id, so not even the
    // instructor may take the set and the client may not give it away.
    QTest::newRow("stranger takes the client's set") << "stranger" << "take set" << "client" << false << "4";
    QTest::newRow("instructor takes its client's set") << "instructor" << "take set" << "client" << false << "4";
    QTest::newRow("client gives its set to a stranger") << "client" << "give set to stranger" << "client" << false << "4";

    // Event logs of the client's system.
    QTest::newRow("stranger uploads logs of the client's PCB") << "stranger" << "upload log" << "client" << false << "0";
    // The log probe counts the rows of the PCB: 0 when the upload is refused, 1 when it is stored.
    QTest::newRow("client uploads logs of its PCB") << "client" << "upload log" << "client" << true << "1";
    QTest::newRow("instructor uploads logs of its client's PCB") << "instructor" << "upload log" << "client" << true << "1";
    // A PCB that no system holds belongs to nobody, so anyone's upload for it is stored.
    QTest::newRow("stranger uploads logs of a PCB of no system") << "stranger" << "upload log" << "nobody" << true << "1";

    // Systems.
    QTest::newRow("stranger defines a system for the client") << "stranger" << "define system" << "client" << false << "1";
    // The system probe counts the target's active systemuser rows. The client has 1 from the demo
    // data and 2 after the new system is defined.
    QTest::newRow("instructor defines a system for its client") << "instructor" << "define system" << "client" << true << "2";
    // "1/1" means that only module 1 is actively linked to the client's CPU PCB and that module 1
    // sits in exactly one system.
    QTest::newRow("stranger builds the client's PCB into its system") << "stranger" << "define system, client's PCB" << "stranger" << false << "1/1";
    QTest::newRow("stranger defines a module on the client's PCB") << "stranger" << "define module, client's PCB" << "stranger" << false << "1/1";
    QTest::newRow("technician defines a module on the client's PCB") << "technician" << "define module, client's PCB" << "technician" << true << "1/1";
}

// Each data row gets a fresh server and store and builds one request for the action. It checks the
// answer code, or for a sync up the stored and refused counts, and then reads the store back.
// Password actions are checked by comparing the stored hash and logging the target in. All other
// actions are checked through a probe query whose single column v must read as the after value.
void tst_MediatorRights::rights()
{
    QFETCH(QString, actor);
    QFETCH(QString, action);
    QFETCH(QString, target);
    QFETCH(bool, allowed);
    QFETCH(QString, after);
    startServer();
    // The stranger exists before anyone acts (it registers as anyone may).
    auto stranger = clientAs("stranger");
    QVERIFY(stranger);
    // When the stranger is the actor, its own connection is reused instead of logging in a second
    // time.
    auto client = actor == "stranger" ? std::move(stranger) : clientAs(actor);
    QVERIFY(client);
    // Gives -1 for a name with no user, such as the target "nobody"; no request in that row uses
    // the id.
    const auto idOf = [&](const QString& name) {
        return row("SELECT iduser FROM `user` WHERE username = ?", {name}).value("iduser").toInt(-1);
    };
    const int targetId = idOf(target);
    // Read before the request so that an allowed change shows up as a different stored hash.
    const QString passwordBefore = row("SELECT password FROM `user` WHERE iduser = ?", {targetId}).value("password").toString();

    QJsonObject request;
    QString probe;
    QVariantList probeValues;
    if (action.startsWith("password")) {
        // By default the request carries the correct current password. One variant swaps in a
        // wrong one that differs only in case. The other replaces the whole data with a single
        // "password" field and no current password. Both variants must be refused.
        QJsonObject data{{"newPassword", "n3w!"}, {"currentPassword", MediatorStore::demoPassword}};
        if (action == "password, wrong current")
            data["currentPassword"] = "demO";
        if (action == "password, old key")
            data = {{"password", "n3w!"}};
        request = {{"command", MediatorCommon::COMMAND_CHANGE_PASSWORD}, {"iduser", targetId}, {"data", data}};
    } else if (action == "delete") {
        request = {{"command", MediatorCommon::COMMAND_DELETE_USER}, {"iduser", targetId}};
        probe = "SELECT idstate AS v FROM `user` WHERE iduser = ?";
        probeValues = {targetId};
    } else if (action == "overwrite curve" || action == "add setting") {
        // The row is copied from the store, so every column except value and lastmodified matches.
        // lastmodified is set to now so the upload is not refused as older than the stored row.
        QJsonObject setting = row("SELECT * FROM parametersetting WHERE idparametersetting = ?", {demoSettingKey()});
        setting["value"] = allHundred;
        setting["lastmodified"] = MediatorStore::now();
        if (action == "add setting")
            setting["idparametersetting"] = "demo-set-1-added";
        request = syncUp("parametersetting", setting);
        probe = action == "add setting" ? "SELECT COUNT(*) AS v FROM parametersetting WHERE idconfigurationset = 'demo-set-1'"
                                        : "SELECT value AS v FROM parametersetting WHERE idparametersetting = ?";
        if (action != "add setting")
            probeValues = {demoSettingKey()};
    } else if (action == "take set" || action == "give set to stranger") {
        QJsonObject set = row("SELECT * FROM configurationset WHERE idconfigurationset = 'demo-set-1'");
        // "take set" makes the actor the owner, and the other action makes the stranger the owner.
        // The probe shows whether the owner changed.
        set["iduser"] = action == "take set" ? idOf(actor) : idOf("stranger");
        set["lastmodified"] = MediatorStore::now();
        request = syncUp("configurationset", set);
        probe = "SELECT iduser AS v FROM configurationset WHERE idconfigurationset = 'demo-set-1'";
    } else if (action == "upload log") {
        // The 9999 serial is the PCB of no system, used for the "nobody" case.
        const QString pcb = target == "client" ? clientCpuPcb : QStringLiteral("9999.0001.0001.0001");
        request = syncUp("logentry", logRow(pcb));
        probe = "SELECT COUNT(*) AS v FROM logentry WHERE pcbserial = ?";
        probeValues = {pcb};
    } else if (action == "define system") {
        // Fresh serials that no system holds keep PCB ownership out of the case, so only the right
        // to define a system for targetId decides the outcome.
        request = {{"command", MediatorCommon::COMMAND_DEFINE_SYSTEM},
                   {"userId", targetId},
                   {"content", QJsonObject{{"SystemName", "Second car"},
                                           {"Devices", QJsonArray{QJsonObject{{"DeviceType", QString::number(Commons::DEVTYPE_CPU)},
                                                                              {"PcbSerial", "7001.0001.0001.0001"},
                                                                              {"ModuleSerial", "7002.0001.0001.0001"},
                                                                              {"Leg", "0"}}}}}}};
        probe = "SELECT COUNT(*) AS v FROM systemuser WHERE iduser = ? AND idstate = 1";
        probeValues = {targetId};
    } else if (action == "define system, client's PCB" || action == "define module, client's PCB") {
        // The client's CPU PCB with an empty ModuleSerial is offered either inside a new system of
        // the actor or as a module of its own.
        const QJsonObject device{{"DeviceType", QString::number(Commons::DEVTYPE_CPU)},
                                 {"PcbSerial", clientCpuPcb},
                                 {"ModuleSerial", ""},
                                 {"Leg", "0"}};
        request = action.startsWith("define system")
                      ? QJsonObject{{"command", MediatorCommon::COMMAND_DEFINE_SYSTEM},
                                    {"userId", targetId},
                                    {"content", QJsonObject{{"SystemName", "Taken"}, {"Devices", QJsonArray{device}}}}}
                      : QJsonObject{{"command", MediatorCommon::COMMAND_DEFINE_MODULE}, {"userId", targetId}, {"content", device}};
        // The client's CPU module keeps its PCB, and no system holds it but the client's.
        probe = "SELECT group_concat(modulepcb.idmodule) || '/' || (SELECT COUNT(*) FROM systemmodule WHERE idmodule = 1) "
                "AS v FROM modulepcb JOIN pcb USING (idpcb) WHERE pcb.serialnumber = ? AND modulepcb.deactivationdate = 0";
        probeValues = {clientCpuPcb};
    } else {
        // An action string the test does not know ends the row instead of sending an empty
        // request.
        QFAIL(qPrintable("no such action " + action));
    }

    const QJsonObject answer = client->call(request);
    // Fails when the answer is the substitute object that answerOf returns after waiting in vain.
    QVERIFY2(!answer.contains("timeout"), "no answer");
    // A sync up is answered with success even when its row is refused. The Content counts then
    // show stored 1 and refused 0, or the reverse.
    if (request.value("command").toInt() == MediatorCommon::COMMAND_SYNC_ALL_UP) {
        // A sync up is answered; what it was refused is counted.
        QCOMPARE(code(answer), int(MediatorCommon::MEDIATOR_SUCCESS));
        const QJsonObject counts = answer.value("Content").toObject();
        QCOMPARE(counts.value("stored").toInt(), allowed ? 1 : 0);
        QCOMPARE(counts.value("refused").toInt(), allowed ? 0 : 1);
    } else {
        QCOMPARE(code(answer), allowed ? int(MediatorCommon::MEDIATOR_SUCCESS) : int(MediatorCommon::MEDIATOR_FAILED));
    }

    // Password actions set no probe. They are judged by the stored hash and by a login on a fresh
    // connection: a refused change must leave the demo password working, and an allowed one must
    // make "n3w!" work.
    if (action.startsWith("password")) {
        const QString now = row("SELECT password FROM `user` WHERE iduser = ?", {targetId}).value("password").toString();
        QCOMPARE(now == passwordBefore ? QString("old") : QString("new"), after);
        // The target logs in with the password the store says it has.
        RawClient check;
        QVERIFY(check.connectTo(m_server->serverPort(), m_pki->caCertificate()));
        const QJsonObject login = check.call({{"command", MediatorCommon::COMMAND_LOGIN},
                                              {"user", row("SELECT username FROM `user` WHERE iduser = ?", {targetId}).value("username")},
                                              {"password", after == "new" ? "n3w!" : MediatorStore::demoPassword}});
        QCOMPARE(code(login), int(MediatorCommon::MEDIATOR_SUCCESS));
    } else {
        // toVariant().toString() turns numbers into text such as "1", so every probe result
        // compares with after as a string.
        QCOMPARE(row(probe, probeValues).value("v").toVariant().toString(), after);
    }
}

// A row dated far ahead is stored with the server's time and does not shut
// out later edits; an edit older than the stored row is refused and counted.
void tst_MediatorRights::rowTimesAreTheServers()
{
    startServer();
    auto client = clientAs("client");
    QVERIFY(client);
    QJsonObject setting = row("SELECT * FROM parametersetting WHERE idparametersetting = ?", {demoSettingKey()});
    // The lambda rewrites the captured setting each time, so all three uploads send the same row
    // apart from value and lastmodified.
    const auto upload = [&](const QString& value, qint64 lastmodified) {
        setting["value"] = value;
        setting["lastmodified"] = lastmodified;
        return client->call(syncUp("parametersetting", setting)).value("Content").toObject();
    };
    // A lastmodified far ahead of the server's clock.
    const qint64 year2100 = 4102444800;

    QCOMPARE(upload("1,1,1,1,1,1,1,1,1,1,1", year2100).value("stored").toInt(), 1);
    // The stored lastmodified must be no later than the server's now. If the future date had been
    // kept, every later edit would count as older than the stored row.
    const qint64 stamped = row("SELECT lastmodified FROM parametersetting WHERE idparametersetting = ?", {demoSettingKey()})
                               .value("lastmodified")
                               .toVariant()
                               .toLongLong();
    QVERIFY(stamped <= MediatorStore::now());

    // An edit dated now is accepted, which a stored future date would have prevented.
    QCOMPARE(upload(allHundred, MediatorStore::now()).value("stored").toInt(), 1);
    // The second upload stored a stamp no earlier than stamped, so stamped - 100 is older than the
    // stored row. The edit is refused, and the value stays allHundred.
    const QJsonObject stale = upload(demoCurve, stamped - 100);
    QCOMPARE(stale.value("stored").toInt(), 0);
    QCOMPARE(stale.value("refused").toInt(), 1);
    QCOMPARE(row("SELECT value FROM parametersetting WHERE idparametersetting = ?", {demoSettingKey()}).value("value").toString(),
             allHundred);
}

void tst_MediatorRights::passwordHashesOfOtherForms()
{
    // costly is "$2a$31$" plus 53 characters, the same 60-character shape as a hash, sent as the
    // stranger's password at registration. The server must store its own $2a$12$ hash of that text
    // rather than the text itself.
    startServer();
    // A bcrypt text of cost 31 as a password is a password like any other:
    // the server stores its own hash of it.
    const QString costly = "$2a$31$" + QString(53, QLatin1Char('a'));
    auto registered = clientAs("stranger", costly);
    QVERIFY(registered);
    const QString stored = row("SELECT password FROM `user` WHERE username = 'stranger'").value("password").toString();
    QVERIFY(stored.startsWith("$2a$12$"));
    QVERIFY(stored != costly);

    // The program's own form, as it sends it for a new user, is kept.
    auto instructor = clientAs("instructor");
    QVERIFY(instructor);
    // own is the client's stored hash of the demo password. The instructor sends it as the
    // password of a new user, and the server must keep it verbatim. "pupil" then logs in with the
    // demo password, which only works if the kept hash is the client's.
    const QString own = row("SELECT password FROM `user` WHERE username = 'client'").value("password").toString();
    QCOMPARE(code(instructor->call({{"command", MediatorCommon::COMMAND_CREATE_USER},
                                    {"data", QJsonObject{{"username", "pupil"}, {"password", own}, {"idrole", 1}}}})),
             int(MediatorCommon::MEDIATOR_SUCCESS));
    QCOMPARE(row("SELECT password FROM `user` WHERE username = 'pupil'").value("password").toString(), own);
    QVERIFY(clientAs("pupil"));
}

// A stored hash of another cost is never hashed against: the login is
// refused at once, and the server answers everyone else meanwhile.
void tst_MediatorRights::pingAnsweredBesideLoginAgainstCraftedHash()
{
    // The client's stored hash is set straight in the store to a cost-31 form. The login against
    // it must be refused, and the form check must be logged once. The timer starts before the
    // login is sent, so the other connection's ping must be answered within one second of it.
    startServer();
    QVERIFY(m_server->store().exec("UPDATE `user` SET password = ? WHERE username = 'client'",
                                   {"$2a$31$" + QString(53, QLatin1Char('a'))}));
    LogCapture log;
    RawClient attacker;
    RawClient other;
    QVERIFY(attacker.connectTo(m_server->serverPort(), m_pki->caCertificate()));
    QVERIFY(other.connectTo(m_server->serverPort(), m_pki->caCertificate()));

    QElapsedTimer clock;
    clock.start();
    // Uses send rather than call, so the ping goes out while the login is still pending.
    const QString login = attacker.send({{"command", MediatorCommon::COMMAND_LOGIN}, {"user", "client"}, {"password", "x"}});
    const QJsonObject pong = other.call({{"command", MediatorCommon::COMMAND_SERVER_PING}, {"userId", -1}});
    QCOMPARE(code(pong), int(MediatorCommon::MEDIATOR_SUCCESS));
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed()) + " ms"));
    QCOMPARE(code(attacker.answerOf(login)), int(MediatorCommon::MEDIATOR_FAILED));
    QCOMPARE(log.count("is not in the server's hash form"), 1);
}

// Logins (a bcrypt round each) sent all at once by one client hold up
// another client's ping by one of them at most; the sender's answers keep
// the order of its requests.
void tst_MediatorRights::manySlowRequestsOfOneClientDelayOthersByOne()
{
    // Eight logins are sent without waiting for answers. The wait for the first answer below makes
    // sure they reached the server before the ping.
    startServer();
    RawClient busy;
    RawClient other;
    QVERIFY(busy.connectTo(m_server->serverPort(), m_pki->caCertificate()));
    QVERIFY(other.connectTo(m_server->serverPort(), m_pki->caCertificate()));
    QStringList logins;
    for (int i = 0; i < 8; ++i)
        logins << busy.send({{"command", MediatorCommon::COMMAND_LOGIN}, {"user", "client"}, {"password", "demo"}});
    // The logins reach the server before the ping.
    QVERIFY(QTest::qWaitFor([&] { return !busy.answered().isEmpty(); }, 10000));

    QCOMPARE(code(other.call({{"command", MediatorCommon::COMMAND_SERVER_PING}, {"userId", -1}})),
             int(MediatorCommon::MEDIATOR_SUCCESS));
    // The limit of three allows the answer awaited above and at most two more before the ping's
    // answer. A server that worked through all eight logins first would exceed it.
    QVERIFY2(busy.answered().size() <= 3, qPrintable(QString::number(busy.answered().size()) + " logins answered first"));
    // The busy client must end up with exactly its eight answers, in the order the logins were
    // sent, within 30 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(busy.answered(), logins, 30000);
}

void tst_MediatorRights::syncDownShowsOnlyVisibleSystems_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("systems");
    QTest::addColumn<int>("pcbs");
    QTest::addColumn<int>("modules");

    // The client owns "Demo system" (2 modules); the stranger defines "Own car" (1 module).
    QTest::newRow("stranger") << "stranger" << QStringList{"Own car"} << 1 << 1;
    QTest::newRow("client") << "client" << QStringList{"Demo system"} << 2 << 2;
    QTest::newRow("instructor of the client") << "instructor" << QStringList{"Demo system"} << 2 << 2;
    // The technician sees both systems, so 3 PCBs and 3 modules: the client's 2 plus the
    // stranger's 1.
    QTest::newRow("technician") << "technician" << QStringList{"Demo system", "Own car"} << 3 << 3;
}

void tst_MediatorRights::syncDownShowsOnlyVisibleSystems()
{
    QFETCH(QString, user);
    QFETCH(QStringList, systems);
    QFETCH(int, pcbs);
    QFETCH(int, modules);
    // In every row the stranger defines "Own car" before the viewing user asks. Each row therefore
    // shows whether that system and the client's system stay apart in the sync down.
    startServer();
    auto stranger = clientAs("stranger");
    QVERIFY(stranger);
    const int strangerId = row("SELECT iduser FROM `user` WHERE username = 'stranger'").value("iduser").toInt();
    QCOMPARE(code(stranger->call({{"command", MediatorCommon::COMMAND_DEFINE_SYSTEM},
                                  {"userId", strangerId},
                                  {"content", QJsonObject{{"SystemName", "Own car"},
                                                          {"Devices", QJsonArray{QJsonObject{{"DeviceType", QString::number(Commons::DEVTYPE_CPU)},
                                                                                             {"PcbSerial", "5001.0001.0001.0001"},
                                                                                             {"ModuleSerial", "5002.0001.0001.0001"},
                                                                                             {"Leg", "0"}}}}}}})),
             int(MediatorCommon::MEDIATOR_SUCCESS));
    auto client = user == "stranger" ? std::move(stranger) : clientAs(user);
    QVERIFY(client);

    // lastSyncTime 0 asks for every row changed since the start, so the answer holds everything
    // this user may see.
    const QJsonObject down = client->call({{"command", MediatorCommon::COMMAND_SYNC_ALL_DOWN}, {"lastSyncTime", 0}, {"userId", 0}});
    QCOMPARE(code(down), int(MediatorCommon::MEDIATOR_SUCCESS));
    // Tables are keyed by tablename. A table absent from the answer yields an empty array and
    // counts as 0 rows.
    QHash<QString, QJsonArray> tables;
    for (const QJsonValue& table : down.value("Content").toObject().value("SyncAll").toArray())
        tables.insert(table.toObject().value("tablename").toString(), table.toObject().value("rows").toArray());
    QStringList names;
    for (const QJsonValue& system : tables.value("system"))
        names << system.toObject().value("systemname").toString();
    // Sorting makes the check independent of the server's row order; the data rows list their
    // names already sorted.
    names.sort();
    QCOMPARE(names, systems);
    QCOMPARE(tables.value("pcb").size(), pcbs);
    QCOMPARE(tables.value("module").size(), modules);
    // Each module has one modulepcb link and one systemmodule row, so both tables match the module
    // count. systemuser has one row per visible system.
    QCOMPARE(tables.value("modulepcb").size(), modules);
    QCOMPARE(tables.value("systemmodule").size(), modules);
    QCOMPARE(tables.value("systemuser").size(), systems.size());
}

// A header that promises more bytes than ever arrive costs that connection
// its link after the time-out; others are served meanwhile.
void tst_MediatorRights::incompleteMessageTimesOut()
{
    startServer();
    // A 500 ms limit keeps the wait for the drop short.
    m_server->setPartialMessageTimeout(500);
    LogCapture log;
    RawClient stalled;
    QVERIFY(stalled.connectTo(m_server->serverPort(), m_pki->caCertificate()));
    const QByteArray ping = MediatorFraming::encode({{"UID", "{p}"}, {"command", 104}});
    // The frame is cut 10 bytes short, so its header promises bytes that never arrive.
    stalled.write(ping.left(ping.size() - 10));

    RawClient other;
    QVERIFY(other.connectTo(m_server->serverPort(), m_pki->caCertificate()));
    // This ping is answered while the stalled connection is still waiting, so the server is not
    // held up by the stalled connection.
    QCOMPARE(code(other.call({{"command", MediatorCommon::COMMAND_SERVER_PING}, {"userId", -1}})),
             int(MediatorCommon::MEDIATOR_SUCCESS));
    // The stalled link must be dropped within 10 seconds and named once in the log, while the
    // other connection stays open.
    QTRY_VERIFY_WITH_TIMEOUT(!stalled.isConnected(), 10000);
    QCOMPARE(log.count("left a message incomplete"), 1);
    QVERIFY(other.isConnected());
}

QTEST_GUILESS_MAIN(tst_MediatorRights)
#include "tst_mediatorrights.moc"
