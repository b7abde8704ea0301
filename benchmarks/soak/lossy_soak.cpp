// A service session, repeated, on a bus that loses frames and delays them: the
// two-leg system and a stand-alone accelerator (two simulator processes on one
// virtual bus, each losing a share of its frames and delaying the rest), and the
// program's transport and network manager in this process. Every round connects,
// waits for every module to be enumerated, uploads the SD-card logs and counts
// their rows against the simulator's, flashes the first CPU through its
// bootloader, writes an accelerator curve and disconnects. Each step has a
// ceiling: a step that passes it counts as a hang. Prints the counts.
//   bench_lossy_soak [--rounds N] [--loss RATE] [--latency MS] [--seed N]
#include "benchutil.h"
#include "busconnection.h"
#include "firmwareimage.h"
#include "freeport.h"

#include "abstractdevice.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "devicetypes.h"
#include "logentry.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

constexpr int stepCeilingMs = 90000;
constexpr quint8 flashedNode = 1;
constexpr quint8 standaloneNode = 5;
const QList<quint8> cpus{1, 2};
constexpr int flashAttempts = 2;
constexpr int imageBytes = 16 * 1024;
constexpr qint64 bootloaderVersion = 0x00010004;
constexpr int resetAttempts = 3;

// A simulator process taking control lines on its standard input.
class Simulator
{
public:
    Simulator(const QStringList& args)
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QStringLiteral(VANTOR_SIM), args);
        QByteArray output;
        while (!output.contains("vantor-sim: ready\n") && m_process.waitForReadyRead(20000))
            output += m_process.readAllStandardOutput();
        ok = output.contains("vantor-sim: ready\n");
    }
    ~Simulator()
    {
        m_process.write("quit\n");
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // The answer line of a control command ("ok ..." or "error: ...").
    QString command(const QString& line)
    {
        m_process.readAllStandardOutput();
        m_process.write((line + QLatin1Char('\n')).toUtf8());
        QByteArray answer;
        while (!answer.contains('\n') && m_process.waitForReadyRead(10000))
            answer += m_process.readAllStandardOutput();
        return QString::fromUtf8(answer).section(QLatin1Char('\n'), 0, 0).trimmed();
    }

    // Modules the simulator runs, as its "list" command counts them.
    int moduleCount()
    {
        const QString answer = command(QStringLiteral("list"));
        return answer.startsWith(QLatin1String("ok ")) ? answer.section(QLatin1Char(' '), 1, 1).toInt() : -1;
    }

    // An entry's value as the module holds it (the control protocol shows it as little-endian hex).
    qint64 value(quint8 node, const QString& entry)
    {
        const QString answer = command(QStringLiteral("get %1 %2").arg(node).arg(entry));
        if (!answer.startsWith(QLatin1String("ok ")))
            return -1;
        const QByteArray bytes = QByteArray::fromHex(answer.mid(3).toLatin1());
        qint64 v = 0;
        for (int i = bytes.size() - 1; i >= 0; --i)
            v = (v << 8) | quint8(bytes.at(i));
        return v;
    }

    bool ok = false;

private:
    QProcess m_process;
};

struct Counts {
    int rounds = 0;
    int connected = 0;
    int enumerated = 0;
    int logsComplete = 0;   // every CPU's rows equal its entries, none doubled
    int logsFailedClearly = 0;
    int logsWrong = 0;      // a list handed on as complete that is not
    int rowsUploaded = 0;
    int rowsExpected = 0;
    int rowsDoubled = 0;
    int flashAttempts = 0;
    int flashAttemptsFailed = 0; // each reported as failed
    int flashedNewVersion = 0;
    int flashFailedReported = 0;
    int flashWrong = 0;
    int flashRecovered = 0; // flashed on a sound bus after the failed attempts     // reported as done while the module runs something else
    int resetsRepeated = 0; // reset commands sent again because the bus lost one
    int curvesWritten = 0;
    int curvesFailedReported = 0; // a point's write reported as failed
    int curvesMissing = 0;        // every write reported done, yet the module holds another curve
    int hangs = 0;
    std::vector<double> roundSeconds;
};

bool waitFor(const std::function<bool()>& done, int ms = stepCeilingMs)
{
    return QTest::qWaitFor(done, ms);
}

QString entryKey(const LogEntry* e)
{
    return QStringLiteral("%1/%2/%3/%4/%5/%6")
        .arg(e->moduleserial(), e->pcbserial())
        .arg(e->time())
        .arg(e->eventID())
        .arg(e->argument())
        .arg(e->numberofstarts());
}

class Round
{
public:
    Round(Simulator& system, Simulator& standalone, const QString& busServer, const QString& folder, const QString& loss,
          Counts& counts, int n)
        : m_system(system), m_standalone(standalone), m_busServer(busServer), m_folder(folder), m_loss(loss),
          m_counts(counts), m_n(n), m_expectedDevices(system.moduleCount() + standalone.moduleCount())
    {
    }

    void run()
    {
        ++m_counts.rounds;
        m_wrapper = std::make_unique<CanOpenWrapper>();
        m_wrapper->init();
        m_bus = std::make_unique<BusConnection>(m_wrapper->master());
        QString error;
        if (!m_bus->open(QStringLiteral("virtualcan:can0"), m_busServer, 5000, error)) {
            say(QStringLiteral("connect failed: ") + error);
            return;
        }
        ++m_counts.connected;
        if (!enumerate())
            return;
        uploadLogs();
        flash();
        writeCurve();
    }

    ~Round()
    {
        // Disconnect: the link first, then the network manager.
        m_bus.reset();
        m_wrapper.reset();
    }

private:
    void say(const QString& text) { std::printf("round %2d: %s\n", m_n, qPrintable(text)); std::fflush(stdout); }

    bool step(const char* what, const std::function<bool()>& done)
    {
        if (waitFor(done))
            return true;
        ++m_counts.hangs;
        say(QStringLiteral("%1 passed its ceiling of %2 s").arg(what).arg(stepCeilingMs / 1000));
        return false;
    }

    bool enumerate()
    {
        // Both CPUs and every module the simulators run, the stand-alone one among them.
        const bool done = step("enumeration", [this] {
            const QList<AbstractDevice*> found = m_wrapper->systemCPUs();
            AbstractDevice* standalone = m_wrapper->device(standaloneNode);
            return found.size() == 2 && std::all_of(found.cbegin(), found.cend(), [](AbstractDevice* d) { return d->isReady(); })
                   && m_wrapper->devices().size() == m_expectedDevices && !m_wrapper->isAttaching() && standalone && standalone->isReady();
        });
        if (done)
            ++m_counts.enumerated;
        else
            say(QStringLiteral("%1 of %2 modules enumerated").arg(m_wrapper->devices().size()).arg(m_expectedDevices));
        return done;
    }

    void uploadLogs()
    {
        // New entries each round, so that every upload is a different list.
        for (quint8 cpu : cpus) {
            for (int i = 0; i < 3; ++i)
                m_system.command(QStringLiteral("event %1 0x3021 %2").arg(cpu).arg(m_n * 10 + i));
        }
        int expected = 0;
        for (quint8 cpu : cpus)
            expected += int(m_system.value(cpu, QStringLiteral("3001sub1")));
        QList<LogEntry*> entries;
        QStringList failed;
        double progress = 0;
        const auto a = QObject::connect(m_wrapper.get(), &CanOpenWrapper::newEventLogs, m_wrapper.get(),
                                        [&](const QList<LogEntry*>& list) { entries += list; });
        const auto b = QObject::connect(m_wrapper.get(), &CanOpenWrapper::eventLogUploadFailed, m_wrapper.get(),
                                        [&](const QString& serial) { failed << serial; });
        const auto c = QObject::connect(m_wrapper.get(), &CanOpenWrapper::eventLogUploadProgress, m_wrapper.get(),
                                        [&](const QString&, double p) { progress = p; });
        m_wrapper->uploadLogSD();
        const bool finished = step("SD-card log upload", [&] { return progress >= 1.0; });
        QObject::disconnect(a);
        QObject::disconnect(b);
        QObject::disconnect(c);
        QSet<QString> distinct;
        for (const LogEntry* e : qAsConst(entries))
            distinct.insert(entryKey(e));
        const int doubled = entries.size() - distinct.size();
        m_counts.rowsUploaded += entries.size();
        m_counts.rowsExpected += expected;
        m_counts.rowsDoubled += doubled;
        if (finished && failed.isEmpty() && entries.size() == expected && doubled == 0)
            ++m_counts.logsComplete;
        else if (!failed.isEmpty())
            ++m_counts.logsFailedClearly;
        else
            ++m_counts.logsWrong;
        if (!failed.isEmpty() || entries.size() != expected || doubled)
            say(QStringLiteral("SD-card logs: %1 rows of %2 entries, %3 doubled, failed: %4")
                    .arg(entries.size()).arg(expected).arg(doubled).arg(failed.join(QLatin1Char(' '))));
        qDeleteAll(entries);
    }

    void flash()
    {
        // The CPU restarts and is caught in its bootloader by the backdoor frames, as for an update.
        const quint32 version = 0x24100100u + quint32(m_n);
        const QString path = QDir(m_folder).filePath(QStringLiteral("cpu-%1.bin").arg(m_n));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(firmwareImage(version, imageBytes)) < 0)
            return;
        file.close();
        m_wrapper->setBackDoorRunning(true);
        m_system.command(QStringLiteral("restart %1").arg(flashedNode));
        // The bootloader shows its own version in the identity object.
        const bool caught = waitFor([this] { return m_system.value(flashedNode, QStringLiteral("1018sub3")) == bootloaderVersion; },
                                    20000);
        m_wrapper->setBackDoorRunning(false);
        if (!caught) {
            ++m_counts.flashFailedReported;
            say(QStringLiteral("the CPU did not stay in its bootloader"));
            return;
        }
        // The application's model goes; the bootloader is enumerated anew as the master reports it.
        if (AbstractDevice* application = m_wrapper->device(flashedNode))
            m_wrapper->deleteDevice(application);
        const bool inBootloader = step("enumerating the bootloader", [this] {
            AbstractDevice* d = m_wrapper->device(flashedNode);
            return d && d->isReady() && DeviceTypes::isBootloader(uint(d->deviceType()));
        });
        if (!inBootloader)
            return;
        // A failed flashing leaves the bootloader waiting: the technician tries again.
        bool success = false;
        for (int attempt = 1; attempt <= flashAttempts && !success; ++attempt) {
            bool done = false;
            const auto c = QObject::connect(m_wrapper.get(), &CanOpenWrapper::firmwareUpdateDone, m_wrapper.get(),
                                            [&](quint8 node, bool ok) {
                                                if (node == flashedNode) {
                                                    done = true;
                                                    success = ok;
                                                }
                                            });
            m_wrapper->upgradeFirmware(flashedNode, QUrl::fromLocalFile(path));
            const bool finished = step("flashing", [&] { return done; });
            QObject::disconnect(c);
            if (!finished)
                return;
            ++m_counts.flashAttempts;
            if (!success) {
                ++m_counts.flashAttemptsFailed;
                say(QStringLiteral("flashing attempt %1 reported as failed").arg(attempt));
            }
        }
        if (!success) {
            // The module waits in its bootloader; on a sound bus it gets its application back
            // for the next round.
            m_system.command(QStringLiteral("fault loss 0"));
            for (int attempt = 1; attempt <= 4 && !m_recovered; ++attempt) {
                // An erase still under way refuses the next erase command.
                QTest::qWait(3000);
                bool done = false;
                const auto c = QObject::connect(m_wrapper.get(), &CanOpenWrapper::firmwareUpdateDone, m_wrapper.get(),
                                                [&](quint8 node, bool ok) {
                                                    done = node == flashedNode;
                                                    m_recovered = ok;
                                                });
                m_wrapper->upgradeFirmware(flashedNode, QUrl::fromLocalFile(path));
                const bool finished = step("flashing on a sound bus", [&] { return done; });
                QObject::disconnect(c);
                if (!finished)
                    break;
            }
            m_system.command(QStringLiteral("fault loss %1").arg(m_loss));
            m_counts.flashRecovered += m_recovered;
        }
        // Out of the bootloader into the new application. The reset command
        // is not confirmed and the bus may lose it: while the module still
        // runs its bootloader, it is sent again, as a technician would.
        qint64 runs = -1;
        for (int reset = 0; reset < resetAttempts; ++reset) {
            if (reset > 0)
                ++m_counts.resetsRepeated;
            m_wrapper->resetNode(flashedNode);
            if (waitFor([&] { return (runs = m_system.value(flashedNode, QStringLiteral("1018sub3"))) != bootloaderVersion; },
                        10000))
                break;
        }
        waitFor([&] { return (runs = m_system.value(flashedNode, QStringLiteral("1018sub3"))) == version; }, 10000);
        if (!success) {
            ++m_counts.flashFailedReported;
            say(QStringLiteral("flashing failed %1 times on the lossy bus; on a sound bus it %2; the module runs %3")
                    .arg(flashAttempts)
                    .arg(m_recovered ? QStringLiteral("succeeded") : QStringLiteral("failed too"))
                    .arg(runs, 0, 16));
        }
        if ((success || m_recovered) && runs != version) {
            ++m_counts.flashWrong;
            say(QStringLiteral("flashing reported as done; the module runs %1, not %2").arg(runs, 0, 16).arg(version, 0, 16));
        } else if (success) {
            ++m_counts.flashedNewVersion;
        }
    }

    void writeCurve()
    {
        // A different curve each round, points in tenths of a percent.
        QVector<int> curve;
        for (int p = 0; p <= 10; ++p)
            curve << qMin(1000, p * 100 + (p > 0 && p < 10 ? (m_n % 5) * 10 : 0));
        int outcomes = 0;
        QStringList failures;
        const QMetaObject::Connection watch = QObject::connect(
            m_wrapper.get(), &CanOpenWrapper::propertyWritten,
            [&](quint8 node, int index, int, bool ok, const QString& error) {
                if (node != standaloneNode || index != 0x2102)
                    return;
                ++outcomes;
                if (!ok)
                    failures << error;
            });
        for (int p = 0; p <= 10; ++p)
            m_wrapper->setProperty(standaloneNode, QStringLiteral("egas_adaptation_curve/y%1").arg(p * 10), curve.at(p));
        const bool answered = waitFor([&] { return outcomes == 11; }, 30000);
        QObject::disconnect(watch);
        const auto held = [&] {
            for (int p = 0; p <= 10; ++p) {
                if (m_standalone.value(standaloneNode, QStringLiteral("2102sub%1").arg(p + 1, 0, 16)) != curve.at(p))
                    return false;
            }
            return true;
        };
        if (!answered) {
            ++m_counts.hangs;
            say(QStringLiteral("%1 of 11 curve writes had an outcome within 30 s").arg(outcomes));
        } else if (!failures.isEmpty()) {
            ++m_counts.curvesFailedReported;
            say(QStringLiteral("curve write reported as failed: %1").arg(failures.first()));
        } else if (waitFor(held, 5000)) {
            ++m_counts.curvesWritten;
        } else {
            ++m_counts.curvesMissing;
            say(QStringLiteral("every curve write reported done, yet the module holds another curve"));
        }
    }

    Simulator& m_system;
    Simulator& m_standalone;
    const QString m_busServer;
    const QString m_folder;
    const QString m_loss;
    Counts& m_counts;
    bool m_recovered = false;
    const int m_n;
    const int m_expectedDevices;
    std::unique_ptr<CanOpenWrapper> m_wrapper;
    std::unique_ptr<BusConnection> m_bus;
};

void printCounts(const Counts& counts, const QString& loss, const QString& latency)
{
    std::printf("\nloss %s, latency %s ms, %d rounds\n", qPrintable(loss), qPrintable(latency),
                counts.rounds);
    std::printf("connected %d, every module enumerated %d\n", counts.connected, counts.enumerated);
    std::printf("SD-card logs: complete %d, failed with an error %d, wrong list handed on %d\n", counts.logsComplete,
                counts.logsFailedClearly, counts.logsWrong);
    std::printf("  rows uploaded %d of %d simulator entries, doubled %d\n", counts.rowsUploaded, counts.rowsExpected,
                counts.rowsDoubled);
    std::printf("flashing (%d KiB image, up to %d attempts): new version running %d, failure reported %d, wrong result %d\n",
                imageBytes / 1024, flashAttempts, counts.flashedNewVersion, counts.flashFailedReported, counts.flashWrong);
    std::printf("  attempts %d, of which reported as failed %d; flashed on a sound bus afterwards %d\n",
                counts.flashAttempts, counts.flashAttemptsFailed, counts.flashRecovered);
    std::printf("  reset commands sent again after the bus lost one %d\n", counts.resetsRepeated);
    std::printf("curves: written %d, failure reported %d, reported done but missing %d\n", counts.curvesWritten,
                counts.curvesFailedReported, counts.curvesMissing);
    std::printf("steps past their ceiling (hangs) %d\n", counts.hangs);
    bench::report("median round", bench::median(counts.roundSeconds), "s");
}

} // namespace

int main(int argc, char** argv)
{
    bench::TemporaryProfile profile;
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addOptions({{"rounds", "Rounds (default 20).", "n", "20"},
                  {"loss", "Share of frames each simulator loses (default 0.05).", "rate", "0.05"},
                  {"latency", "Delay of each simulator frame in ms (default 2).", "ms", "2"},
                  {"seed", "Seed of the simulators' faults (default 1).", "n", "1"}});
    p.process(app);
    const int rounds = p.value("rounds").toInt();
    // The libraries' own lines only when asked for.
    if (qEnvironmentVariableIsEmpty("SOAK_DEBUG"))
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});

    const quint16 port = freePort();
    const QStringList faults{"--port", QString::number(port), "--loss", p.value("loss"), "--latency", p.value("latency"),
                             "--quiet"};
    Simulator system(QStringList{"--scenario", "system", "--seed", p.value("seed")} + faults);
    Simulator standalone(QStringList{"--scenario", "standalone", "--seed", QString::number(p.value("seed").toInt() + 1)}
                         + faults);
    if (!system.ok || !standalone.ok) {
        std::fprintf(stderr, "the simulators did not start\n");
        return 1;
    }
    QTemporaryDir images;
    const QString busServer = QStringLiteral("tcp://127.0.0.1:%1").arg(port);
    Counts counts;
    for (int n = 1; n <= rounds; ++n) {
        QElapsedTimer timer;
        timer.start();
        {
            Round round(system, standalone, busServer, images.path(), p.value("loss"), counts, n);
            round.run();
        }
        counts.roundSeconds.push_back(timer.elapsed() / 1000.0);
        std::printf("round %2d: %.1f s\n", n, counts.roundSeconds.back());
        // The counts so far: an interrupted soak still tells what it saw.
        if (n < rounds)
            printCounts(counts, p.value("loss"), p.value("latency"));
    }

    printCounts(counts, p.value("loss"), p.value("latency"));
    return 0;
}
