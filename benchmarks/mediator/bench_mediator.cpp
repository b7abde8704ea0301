// Mediator link end to end: the client against the reference server (on its
// own thread) over TLS on loopback.
//  - ping round trips, one at a time and 100 in flight, against the same
//    framed bytes echoed by a bare TLS peer (baseline: transport alone);
//  - a sync down of 10,000 rows until commandFinished (rows applied to the
//    local database), against applying the same rows without the link.

#include "benchutil.h"
#include "commons.h"
#include "databaseinstance.h"
#include "mediatorclient.h"
#include "mediatorserver.h"
#include "testpki.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QThread>

namespace {

void waitFor(const std::function<bool()>& done)
{
    // Blocks up to 50 ms per pass waiting for events, so signal-driven state can change between
    // checks. It keeps looping for as long as done() stays false.
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// Round trips of the client: `inFlight` pings at a time until `total` are answered.
double pingSeconds(MediatorClient& client, int total, int inFlight)
{
    int answered = 0;
    int sent = 0;
    // Each answer sends a new ping until total have been sent, which keeps inFlight outstanding.
    // With total 2000 and inFlight 100, the first 100 are sent below and the last 100 answers send
    // nothing more.
    auto connection = QObject::connect(&client, &MediatorClient::commandFinished, [&] {
        ++answered;
        if (sent < total) {
            ++sent;
            client.requestLatestFirmware(1);
        }
    });
    const double seconds = bench::medianSeconds(1, [&] {
        // sent is shared with the handler, so this loop stops at inFlight and the handler
        // continues counting from there.
        for (; sent < inFlight; ++sent)
            client.requestLatestFirmware(1);
        waitFor([&] { return answered >= total; });
    });
    // Without this, the lambda would keep firing on later commands and write to this call's
    // finished locals.
    QObject::disconnect(connection);
    return seconds;
}

// The same framed ping bytes bounced by a bare TLS echo peer.
double echoSeconds(const QHostAddress& address, const TestPki::Server& identity, const QString& ca, int total,
                   int inFlight)
{
    MediatorTlsServer echo;
    QFile certificate(identity.certificate), key(identity.key);
    certificate.open(QIODevice::ReadOnly);
    key.open(QIODevice::ReadOnly);
    // The echo peer presents the same identity as the real server, so both sides pay for the same
    // kind of TLS handshake and encryption.
    echo.setIdentity(QSslCertificate(&certificate), QSslKey(&key, QSsl::Rsa));
    echo.listen(address, 0);
    QObject::connect(&echo, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = echo.nextPendingConnection();
        // Writes back every byte it reads, unchanged.
        QObject::connect(socket, &QTcpSocket::readyRead, [socket] { socket->write(socket->readAll()); });
    });
    QSslSocket client;
    QSslConfiguration configuration = client.sslConfiguration();
    configuration.setCaCertificates(QSslCertificate::fromPath(ca));
    client.setSslConfiguration(configuration);
    bool encrypted = false;
    QObject::connect(&client, &QSslSocket::encrypted, [&] { encrypted = true; });
    // Connects by the name "localhost", which matches the certificate issued for that host name
    // and signed by the CA set above.
    client.connectToHostEncrypted(QStringLiteral("localhost"), echo.serverPort());
    // The handshake finishes before timing starts, so it is not counted.
    waitFor([&] { return encrypted; });

    // Encoded once and reused, so every write sends identical bytes.
    const QByteArray message = MediatorFraming::encode(
        {{"UID", QUuid::createUuid().toString()}, {"command", 104}, {"userId", 1}});
    MediatorFraming framing;
    int answered = 0;
    int sent = 0;
    QObject::connect(&client, &QSslSocket::readyRead, [&] {
        // Counts the complete messages feed() returns from the bytes read, then sends one
        // replacement ping per answer while fewer than total have gone out.
        const int got = framing.feed(client.readAll()).size();
        answered += got;
        for (int i = 0; i < got && sent < total; ++i, ++sent)
            client.write(message);
    });
    return bench::medianSeconds(1, [&] {
        for (; sent < inFlight; ++sent)
            client.write(message);
        waitFor([&] { return answered >= total; });
    });
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    // Points HOME and the XDG paths into the temporary directory before the application object
    // exists, so settings and data land there.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bench_mediator"));
    // Only critical and fatal messages reach stderr.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            fprintf(stderr, "%s\n", qPrintable(message));
    });
    Commons* commons = Commons::instance();
    commons->setSettingsApplicationName(QStringLiteral("VantorBench"));

    TestPki pki(home.filePath(QStringLiteral("pki")), QStringLiteral("Bench"));
    const TestPki::Server identity = pki.issue(QStringLiteral("localhost"));
    // The first address "localhost" resolves to is used by both the reference server and the echo
    // peers.
    const QHostAddress address = QHostInfo::fromName(QStringLiteral("localhost")).addresses().value(0);
    if (!pki.isValid() || identity.key.isEmpty() || address.isNull()) {
        fprintf(stderr, "cannot make certificates\n");
        return 1;
    }

    QThread serverThread;
    serverThread.start();
    QObject serverContext;
    serverContext.moveToThread(&serverThread);
    MediatorServer* server = nullptr;
    constexpr int syncRows = 10000;
    QMetaObject::invokeMethod(
        &serverContext,
        [&] {
            server = new MediatorServer;
            server->openStore(home.filePath(QStringLiteral("server.db")));
            server->loadIdentity(identity.certificate, identity.key);
            server->listen(address, 0);
            MediatorStore& store = server->store();
            // One transaction covers all 20,000 inserts.
            store.database().transaction();
            // Built into the demo system: a sync down carries only the PCBs of systems the user may see.
            for (int i = 0; i < syncRows; ++i) {
                store.exec(QStringLiteral("INSERT INTO pcb VALUES (?, '1.0', ?, '', 1, 1000)"),
                           {100 + i, QStringLiteral("B%1").arg(i, 6, 10, QLatin1Char('0'))});
                store.exec(QStringLiteral("INSERT INTO modulepcb VALUES (?, 2, ?, 1, 1000, 1000, 0, 1)"), {100 + i, 100 + i});
            }
            store.database().commit();
        },
        Qt::BlockingQueuedConnection);

    // These settings are written before client.start().
    commons->setSetting(QStringLiteral("MediatorAddress"), QStringLiteral("localhost"));
    commons->setSetting(QStringLiteral("MediatorPort"), server->serverPort());
    commons->setSetting(QStringLiteral("MediatorCaFile"), pki.caCertificate());
    DatabaseInstance db;
    db.connectDatabase(false, QString(), QString(), QString(), QString());
    MediatorClient client;
    client.setDatabase(&db);
    QSignalSpy connected(&client, &MediatorClient::newConnectionState);
    client.start();
    waitFor([&] { return client.isConnected(); });
    client.requestLogin(QStringLiteral("expert"), MediatorStore::demoPassword);
    waitFor([&] { return client.isLoggedIn(); });

    constexpr int pings = 2000;
    std::vector<double> sequential, pipelined, echoSequential, echoPipelined;
    // Five rounds interleave client and echo measurements, and each converts one run into requests
    // per second. Each echoSeconds() call builds a fresh echo peer.
    for (int round = 0; round < 5; ++round) {
        sequential.push_back(pings / pingSeconds(client, pings, 1));
        pipelined.push_back(pings / pingSeconds(client, pings, 100));
        echoSequential.push_back(pings / echoSeconds(address, identity, pki.caCertificate(), pings, 1));
        echoPipelined.push_back(pings / echoSeconds(address, identity, pki.caCertificate(), pings, 100));
    }
    bench::report("ping, one at a time (requests/s)", bench::median(sequential), "req/s");
    bench::report("  baseline: bare TLS echo, one at a time", bench::median(echoSequential), "req/s");
    bench::report("  client+server in % of bare echo", 100 * bench::median(sequential) / bench::median(echoSequential), "%");
    bench::report("ping, 100 in flight (requests/s)", bench::median(pipelined), "req/s");
    bench::report("  baseline: bare TLS echo, 100 in flight", bench::median(echoPipelined), "req/s");
    bench::report("  client+server in % of bare echo", 100 * bench::median(pipelined) / bench::median(echoPipelined), "%");

    // Sync down of all rows; the local table is emptied before each round so
    // every row is inserted.
    QJsonArray rows;
    // Uses the default database connection and empties only the pcb table.
    auto clearLocal = [] { QSqlQuery(QStringLiteral("DELETE FROM pcb")).exec(); };
    const double syncSeconds = bench::medianSeconds(5, [&] {
        clearLocal();
        QString uid;
        bool done = false;
        auto connection = QObject::connect(&client, &MediatorClient::commandFinished,
                                           [&](const QString& answered, auto, auto, const QJsonObject& content) {
                                               // commandFinished fires for every command, so
                                               // answers whose uid is not this sync's are ignored.
                                               // uid is assigned before waitFor() pumps events, so
                                               // the handler sees it set.
                                               if (answered != uid)
                                                   return;
                                               done = true;
                                               // Keeps the synced rows to replay in the apply-only
                                               // baseline.
                                               rows = content.value(QStringLiteral("SyncAll")).toArray();
                                           });
        uid = client.requestSyncAllDown(1, 0);
        waitFor([&] { return done; });
        QObject::disconnect(connection);
    });
    int pcbRows = 0;
    {
        QSqlQuery count(QStringLiteral("SELECT COUNT(*) FROM pcb"));
        // Counts rows left by the last sync round; it is 0 if the query returns no row.
        pcbRows = count.next() ? count.value(0).toInt() : 0;
    }
    const double applySeconds = bench::medianSeconds(5, [&] {
        clearLocal();
        // Applies the captured rows with no link involved.
        db.applySyncAll(rows);
    });
    bench::report("sync down end to end, rows in local pcb table", pcbRows, "rows");
    bench::report("sync down of 10,000 PCBs and their links end to end", syncSeconds * 1000, "ms");
    bench::report("  baseline: applySyncAll of the same rows", applySeconds * 1000, "ms");
    bench::report("  end to end in % of apply alone", 100 * syncSeconds / applySeconds, "%");

    client.disconnectSocket();
    // The server is deleted on its own thread before that thread is stopped.
    QMetaObject::invokeMethod(&serverContext, [&] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
