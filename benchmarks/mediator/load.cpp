// Many clients against the reference mediator server, for minutes: each client
// registers a user of its own, logs in over TLS and then repeats a sync up (a
// batch of event-log rows and one configuration set, all unique to it) and a
// sync down since its last one, until the time is up. At the end every client
// syncs down from the start once more, and the server's store is counted
// against what was sent: no row may be lost or stored twice. The server runs as
// its own process; its resident memory is sampled from /proc all along.
//   bench_mediator_load [--clients N] [--seconds S] [--rows N]
#include "benchutil.h"
#include "freeport.h"
#include "mediatorexchange.h"
#include "testpki.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Tallies shared by every client through a reference and read by main at the end; all clients run
// on the one event loop in main, so plain ints are enough.
struct Counts {
    int logRowsSent = 0;
    int setsSent = 0;
    int cycles = 0;
    int failedAnswers = 0;
    int disconnects = 0;
    int storedMismatches = 0; // sync up answers whose "stored" differs from the rows sent
};

// One client: a TLS socket speaking the framed protocol through the same
// exchange the program's client uses, driven as a small state machine.
class LoadClient : public QObject
{
public:
    // Starts the connection at once; from then on each answer drives the next request: encrypted,
    // then registerUser, registered, loggedIn, then syncUp, syncedUp, syncDown, syncedDown and
    // back to syncUp, until stop() turns the next syncUp into the final sync down.
    LoadClient(int number, quint16 port, const QString& caFile, int rowsPerSync, Counts& counts)
        : m_number(number), m_port(port), m_rowsPerSync(rowsPerSync), m_counts(counts)
    {
        QSslConfiguration configuration = m_socket.sslConfiguration();
        // Only the test CA is trusted, and the server's certificate is issued for "localhost", the
        // same name connectToHostEncrypted uses below, so the handshake can succeed.
        configuration.setCaCertificates(QSslCertificate::fromPath(caFile));
        m_socket.setSslConfiguration(configuration);
        connect(&m_socket, &QSslSocket::encrypted, this, [this] { registerUser(); });
        connect(&m_socket, &QSslSocket::readyRead, this, [this] { receive(); });
        // A drop counts only when close() did not ask for it; either way the client is marked
        // broken, so main stops waiting for it.
        connect(&m_socket, &QSslSocket::disconnected, this, [this] {
            if (!m_closing)
                ++m_counts.disconnects;
            m_broken = true;
        });
        connect(&m_socket, QOverload<QAbstractSocket::SocketError>::of(&QSslSocket::error), this,
                [this](QAbstractSocket::SocketError) {
                    // Errors that follow our own close() are expected and not printed.
                    if (m_closing)
                        return;
                    std::fprintf(stderr, "%s: %s\n", qPrintable(userName()), qPrintable(m_socket.errorString()));
                    m_broken = true;
                });
        m_socket.connectToHostEncrypted(QStringLiteral("localhost"), m_port);
    }

    // Takes effect at the next syncUp, so a sync up already sent still gets its sync down first.
    void stop() { m_stopping = true; }
    bool isFinished() const { return m_finished; }
    bool isBroken() const { return m_broken; }
    void close()
    {
        m_closing = true;
        m_socket.disconnectFromHost();
    }

    QString userName() const { return QStringLiteral("load-%1").arg(m_number); }
    // Configuration sets confirmed stored by the server, and those seen again on sync down.
    const QSet<QString>& setsStored() const { return m_setsStored; }
    const QSet<QString>& setsSeen() const { return m_setsSeen; }

private:
    using Handler = void (LoadClient::*)(const MediatorAnswer&);

    // One request in flight per client: m_handler is overwritten here, and the next answer goes to
    // it, so a second send before that answer would take over the first one's answer.
    void send(MediatorCommon::MediatorCommands command, const QJsonObject& fields, Handler handler)
    {
        const MediatorExchange::Request request = m_exchange.makeRequest(command, fields, QString());
        m_handler = handler;
        m_socket.write(request.message);
    }

    // The exchange turns the bytes read into whole documents; takeAnswer gives nothing for a
    // document that is not an answer, and that document is skipped. A failed answer is counted and
    // printed, yet its handler still runs, so the client keeps cycling.
    void receive()
    {
        const QVector<QJsonObject> documents = m_exchange.receive(m_socket.readAll());
        for (const QJsonObject& document : documents) {
            const std::optional<MediatorAnswer> answer = m_exchange.takeAnswer(document);
            if (!answer)
                continue;
            if (answer->answerCode != MediatorCommon::MEDIATOR_SUCCESS) {
                ++m_counts.failedAnswers;
                std::fprintf(stderr, "%s: command %d failed: %s\n", qPrintable(userName()), answer->commandCode,
                             qPrintable(answer->answerString));
            }
            (this->*m_handler)(*answer);
        }
    }

    // The user name serves as the password too; both are "load-N", unique per client number.
    void registerUser()
    {
        send(MediatorCommon::COMMAND_REGISTER_USER,
             {{"data", QJsonObject{{"username", userName()}, {"password", userName()}, {"firstname", "Load"},
                                   {"surname", QString::number(m_number)}}}},
             &LoadClient::registered);
    }

    void registered(const MediatorAnswer& answer)
    {
        // Stays -1 when the answer has no "iduser"; it is written into every configuration set row
        // below.
        m_iduser = answer.content.value(QStringLiteral("iduser")).toInt(-1);
        send(MediatorCommon::COMMAND_LOGIN, {{"user", userName()}, {"password", userName()}},
             &LoadClient::loggedIn);
    }

    void loggedIn(const MediatorAnswer&) { syncUp(); }

    // Sends one batch of log rows and one configuration set, or, once stopped, only the final sync
    // down.
    void syncUp()
    {
        if (m_stopping) {
            // One last sync down from the start: everything this client ever stored.
            m_lastSyncTime = 0;
            m_final = true;
            syncDown();
            return;
        }
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QJsonArray logRows;
        for (int i = 0; i < m_rowsPerSync; ++i) {
            // With 20 rows per sync and cycle 3, idlogentry and ticks run 60 to 79. Together with
            // pcbserial, the client's own name, each (pcbserial, ticks) pair occurs once in the
            // whole run, which the DISTINCT count in main relies on.
            logRows.append(QJsonObject{{"idlogentry", m_cycle * m_rowsPerSync + i},
                                       {"timestamp", now},
                                       {"ticks", m_cycle * m_rowsPerSync + i},
                                       {"eventid", 1 + i % 40},
                                       {"argument", m_number},
                                       {"pcbserial", userName()},
                                       {"moduleserial", QStringLiteral("load-module")},
                                       {"lastmodified", now},
                                       {"numberofstarts", m_cycle},
                                       {"leg", 0},
                                       {"idstate", 1}});
        }
        // For example "load-7-set-3": unique per client and cycle, and matched by the LIKE
        // 'load-%' count in main.
        m_pendingSet = QStringLiteral("%1-set-%2").arg(userName()).arg(m_cycle);
        const QJsonArray setRows{QJsonObject{{"idconfigurationset", m_pendingSet},
                                             {"iduser", m_iduser},
                                             {"name", QStringLiteral("curve %1").arg(m_cycle)},
                                             {"lastmodified", now},
                                             {"idstate", 1}}};
        send(MediatorCommon::COMMAND_SYNC_ALL_UP,
             {{"SyncAll", QJsonArray{QJsonObject{{"tablename", "logentry"}, {"rows", logRows}},
                                     QJsonObject{{"tablename", "configurationset"}, {"rows", setRows}}}}},
             &LoadClient::syncedUp);
        // Counted when sent, not when answered, so a sync up never answered shows up in main as
        // lost rows and a missing set.
        m_counts.logRowsSent += m_rowsPerSync;
        ++m_counts.setsSent;
    }

    void syncedUp(const MediatorAnswer& answer)
    {
        // Expects every log row plus the one set: 20 rows give 21.
        if (answer.content.value(QStringLiteral("stored")).toInt() != m_rowsPerSync + 1) {
            ++m_counts.storedMismatches;
            std::fprintf(stderr, "%s: sync up stored %s\n", qPrintable(userName()), qPrintable(answer.answerString));
        }
        // Recorded as stored even after a wrong count; the final sync down still has to show it.
        m_setsStored.insert(m_pendingSet);
        ++m_cycle;
        syncDown();
    }

    void syncDown()
    {
        // lastSyncTime is 0 on the first cycle and on the final one, asking for everything this
        // user has.
        send(MediatorCommon::COMMAND_SYNC_ALL_DOWN, {{"lastSyncTime", m_lastSyncTime}}, &LoadClient::syncedDown);
    }

    void syncedDown(const MediatorAnswer& answer)
    {
        // The server's SyncTime is the base of the next sync down, so each one asks only for what
        // changed since the previous answer.
        m_lastSyncTime = answer.content.value(QStringLiteral("SyncTime")).toVariant().toLongLong();
        const QJsonArray tables = answer.content.value(QStringLiteral("SyncAll")).toArray();
        for (const QJsonValue& table : tables) {
            // Only configuration sets are tracked here; log rows are counted in the store itself.
            if (table[QStringLiteral("tablename")].toString() != QLatin1String("configurationset"))
                continue;
            const QJsonArray rows = table[QStringLiteral("rows")].toArray();
            for (const QJsonValue& row : rows)
                m_setsSeen.insert(row[QStringLiteral("idconfigurationset")].toString());
        }
        // Every completed sync down counts as a cycle, the final one included.
        ++m_counts.cycles;
        if (m_final)
            m_finished = true;
        else
            syncUp();
    }

    const int m_number;
    const quint16 m_port;
    const int m_rowsPerSync;
    Counts& m_counts;
    QSslSocket m_socket;
    MediatorExchange m_exchange;
    // Set by each send before its answer can arrive.
    Handler m_handler = nullptr;
    int m_iduser = -1;
    int m_cycle = 0;
    qint64 m_lastSyncTime = 0;
    // The set of the sync up in flight, moved to m_setsStored when its answer comes.
    QString m_pendingSet;
    QSet<QString> m_setsStored;
    QSet<QString> m_setsSeen;
    // m_stopping comes from main's timer, m_final marks that the final sync down has been sent,
    // and m_finished that its answer arrived.
    bool m_stopping = false;
    bool m_final = false;
    bool m_finished = false;
    // Set by close() so that the drop and errors it causes are not counted.
    bool m_closing = false;
    bool m_broken = false;
};

// Resident memory of a process in KiB, from /proc.
long residentKiB(qint64 pid)
{
    // A line reads like "VmRSS:   12345 kB": the text after the label is trimmed and its first
    // word, 12345, is returned. -1 when the file cannot be opened, for example once the process is
    // gone, or has no such line.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// -1 when the statement fails or returns no row, which makes the sound check in main fail.
int countOf(const QSqlDatabase& db, const QString& statement)
{
    QSqlQuery query(db);
    return query.exec(statement) && query.next() ? query.value(0).toInt() : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    bench::TemporaryProfile profile;
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addOptions({{"clients", "Clients (default 50).", "n", "50"},
                  {"seconds", "Length of the run (default 300).", "s", "300"},
                  {"rows", "Event-log rows per sync up (default 20).", "n", "20"}});
    p.process(app);
    const int clientCount = p.value("clients").toInt();
    const int seconds = p.value("seconds").toInt();
    const int rowsPerSync = p.value("rows").toInt();
    // Only critical and fatal messages reach stderr; the libraries' warnings and debug lines are
    // dropped.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });

    QTemporaryDir folder;
    TestPki pki(folder.filePath(QStringLiteral("pki")), QStringLiteral("Load"));
    const TestPki::Server identity = pki.issue(QStringLiteral("localhost"));
    if (!pki.isValid() || identity.key.isEmpty()) {
        std::fprintf(stderr, "cannot make certificates\n");
        return 1;
    }
    const QString store = folder.filePath(QStringLiteral("server.db"));
    const quint16 port = freePort();
    QProcess server;
    const QString serverLog = folder.filePath(QStringLiteral("server.log"));
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.setStandardOutputFile(serverLog);
    server.start(QStringLiteral(VANTOR_MEDIATOR),
                 {"--port", QString::number(port), "--database", store, "--cert", identity.certificate, "--key",
                  identity.key});
    server.waitForStarted();
    QElapsedTimer waited;
    waited.start();
    // Polls with a plain TCP connect for up to 20 s, since only whether the port listens matters;
    // TLS is left to the clients.
    for (bool up = false; !up && waited.elapsed() < 20000;) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        up = probe.waitForConnected(500);
        if (!up)
            QThread::msleep(100);
    }
    // Only a server that has exited stops the run here.
    if (server.state() != QProcess::Running) {
        QFile log(serverLog);
        log.open(QIODevice::ReadOnly);
        std::fprintf(stderr, "the server did not start: %s\n%s\n", qPrintable(server.errorString()),
                     log.readAll().constData());
        return 1;
    }

    Counts counts;
    // Held through unique_ptr: each client is a QObject whose address is captured by its signal
    // lambdas, so it must never move.
    std::vector<std::unique_ptr<LoadClient>> clients;
    for (int n = 0; n < clientCount; ++n)
        clients.push_back(std::make_unique<LoadClient>(n, port, pki.caCertificate(), rowsPerSync, counts));

    QElapsedTimer clock;
    clock.start();
    std::vector<std::pair<double, long>> memory;
    // Every sixth sample is printed, the first, seventh, thirteenth and so on, so with the 5 s
    // timer a line appears about every 30 s.
    auto sample = [&] {
        memory.emplace_back(clock.elapsed() / 1000.0, residentKiB(server.processId()));
        if (memory.size() % 6 == 1) {
            std::printf("%5.0f s: server RSS %6ld KiB, cycles %d, rows sent %d\n", memory.back().first,
                        memory.back().second, counts.cycles, counts.logRowsSent);
            std::fflush(stdout);
        }
    };
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, sample);
    sampler.start(5000);
    sample();

    // After the run time each client finishes its current cycle and then does its final full sync
    // down.
    QTimer::singleShot(seconds * 1000, [&] {
        for (auto& client : clients)
            client->stop();
    });
    // A broken client counts as done, so a dropped connection cannot keep main waiting forever.
    auto allFinished = [&] {
        for (const auto& client : clients) {
            if (!client->isFinished() && !client->isBroken())
                return false;
        }
        return true;
    };
    // Also ends when the server dies; each pass waits at most 100 ms for events.
    while (!allFinished() && server.state() == QProcess::Running)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    sampler.stop();
    sample();
    const bool serverAlive = server.state() == QProcess::Running;

    int lost = 0, unconfirmed = 0, finished = 0;
    for (const auto& client : clients) {
        finished += client->isFinished();
        // Sets confirmed stored but absent from the final sync down.
        lost += int((client->setsStored() - client->setsSeen()).size());
        // Sets the final sync down showed that no sync up answer confirmed.
        unconfirmed += int((client->setsSeen() - client->setsStored()).size());
        client->close();
    }

    // The store counted directly: each client's rows carry its name.
    int logRows = -1, distinctLogRows = -1, setRows = -1;
    {
        // A separate named connection, opened read-only with a 10 s busy timeout, because the
        // server process still holds the store until it is killed below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
        db.setDatabaseName(store);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
        if (db.open()) {
            logRows = countOf(db, QStringLiteral("SELECT COUNT(*) FROM logentry WHERE pcbserial LIKE 'load-%'"));
            // Each sent row has its own (pcbserial, ticks) pair, so this is the number of rows
            // that arrived, and the total minus this is the number stored twice.
            distinctLogRows = countOf(
                db, QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT pcbserial, ticks FROM logentry "
                                   "WHERE pcbserial LIKE 'load-%')"));
            setRows = countOf(db, QStringLiteral("SELECT COUNT(*) FROM configurationset WHERE "
                                                 "idconfigurationset LIKE 'load-%'"));
        }
        // db goes out of scope before removeDatabase, so no handle to the connection is still
        // alive when it is removed.
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));

    server.kill();
    server.waitForFinished(10000);

    std::printf("\n%d clients, %d s, %d event-log rows per sync up\n", clientCount, seconds, rowsPerSync);
    std::printf("clients finished %d, connections dropped %d, failed answers %d, sync ups with a wrong count %d\n",
                finished, counts.disconnects, counts.failedAnswers, counts.storedMismatches);
    // The rate divides by the whole run, the final sync downs included.
    std::printf("cycles (sync up + sync down) %d, %.1f per second\n", counts.cycles,
                counts.cycles / (clock.elapsed() / 1000.0));
    // Lost is sent minus distinct and doubled is stored minus distinct; if a count failed with -1,
    // these numbers are off and the run is not sound.
    std::printf("event-log rows: sent %d, in the store %d, distinct %d (lost %d, doubled %d)\n", counts.logRowsSent,
                logRows, distinctLogRows, counts.logRowsSent - distinctLogRows, logRows - distinctLogRows);
    std::printf("configuration sets: sent %d, in the store %d; not seen again on sync down %d, seen but never "
                "confirmed %d\n",
                counts.setsSent, setRows, lost, unconfirmed);
    int complaints = 0;
    QFile log(serverLog);
    if (log.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : log.readAll().split('\n')) {
            // Every such line is counted, but only the first five are printed.
            if (line.contains("WARNING") || line.contains("ERROR")) {
                if (++complaints <= 5)
                    std::printf("server: %s\n", line.constData());
            }
        }
    }
    std::printf("server alive at the end %s, warnings and errors in its log %d\n", serverAlive ? "yes" : "NO",
                complaints);
    if (!memory.empty()) {
        long peak = 0;
        for (const auto& sample : memory)
            peak = std::max(peak, sample.second);
        std::printf("server RSS: start %ld KiB, end %ld KiB, peak %ld KiB (%zu samples)\n", memory.front().second,
                    memory.back().second, peak, memory.size());
    }
    // Sound only when the server survived, every client finished without a failed answer or a
    // wrong count, each log row is in the store exactly once, the set count matches and no
    // confirmed set went missing.
    const bool sound = serverAlive && finished == clientCount && counts.failedAnswers == 0
                       && counts.storedMismatches == 0 && distinctLogRows == counts.logRowsSent
                       && logRows == distinctLogRows && setRows == counts.setsSent && lost == 0;
    std::printf("%s\n", sound ? "no row lost or doubled" : "FAULTS FOUND");
    return sound ? 0 : 1;
}
