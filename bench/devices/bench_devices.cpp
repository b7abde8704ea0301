// Device management over a virtual bus paced like a 1 Mbit/s CAN bus: event-log
// upload, flashing, start-up of the two-leg system, and polling. Prints medians
// and, where the protocol's frame count is known, the fraction of what the bus
// itself allows.
#include "simvehicle.h"

#include "benchutil.h"

#include "abstractdevice.h"
#include "canopenwrapper.h"
#include "logentry.h"

#include "core/config.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace simvehicle;

namespace {

// Address of the virtual bus. It is set once in main from a free local port before any Rig is
// built, because every Rig hands it to both sides.
QString prefix;

// One simulated bus and one program side per measurement, so each run starts with nothing
// attached.
struct Rig {
    Rig()
    {
        bus = std::make_unique<SimBus>(prefix);
        bus->paced = true;
        program = std::make_unique<ProgramSide>(prefix);
    }
    ~Rig()
    {
        // The program side goes first, so its wrapper is gone before the bus it talks to.
        program.reset();
        bus.reset();
    }
    CanOpenWrapper* w() const { return program->wrapper; }
    bool ready(quint8 node, int ms = 20000)
    {
        // True once the wrapper lists the node and the node reports ready; polls through the event
        // loop for up to ms milliseconds.
        return QTest::qWaitFor([&] { return w()->device(node) && w()->device(node)->isReady(); }, ms);
    }
    std::unique_ptr<SimBus> bus;
    std::unique_ptr<ProgramSide> program;
};

// Eight-data-byte frames per second that the paced bus allows; every bus limit in main is derived
// from it.
const double frames8PerSecond = 1e6 / SimBus::frameMicros(8);

// Returns uploaded entries per second, or 0 when start-up or the upload times out; a 0 then lowers
// the median in main.
double eventLogUpload(int entries)
{
    Rig rig;
    auto* cpu = rig.bus->add<Cpu>(uint8_t(1), 0);
    std::vector<SdEntry> log;
    for (int k = 0; k < entries; ++k)
        log.push_back({0x00100000u, 0x20050000u | uint32_t(k), 1700000000u + k, 1});
    rig.bus->run([&] { cpu->set_sd_log(log, 0); });
    rig.bus->power_on(cpu);
    // Waiting for attaching to finish keeps start-up traffic out of the timed upload.
    if (!rig.ready(1) || !QTest::qWaitFor([&] { return !rig.w()->isAttaching(); }, 20000))
        return 0;
    QSignalSpy done(rig.w(), &CanOpenWrapper::newEventLogs);
    QElapsedTimer timer;
    timer.start();
    rig.w()->uploadLogSD();
    if (!done.wait(120000))
        return 0;
    const double seconds = timer.nsecsElapsed() / 1e9;
    // The LogEntry pointers carried by the first newEventLogs signal are deleted here, so nothing
    // leaks between rounds.
    qDeleteAll(done.at(0).at(0).value<QList<LogEntry*>>());
    return entries / seconds;
}

double flashing(int bytes, bool slow)
{
    // Picks segmented (true) or block transfer for this run; main computes a separate bus limit
    // for each.
    Commons::instance()->setSetting(QStringLiteral("interfaces/slowFlashing"), slow);
    Rig rig;
    auto* boot = rig.bus->add<Bootloader>(uint8_t(7));
    rig.bus->power_on(boot);
    if (!rig.ready(7))
        return 0;
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("image.bin")));
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(bytes, '\x5A'));
    file.close();
    QElapsedTimer timer;
    QObject::connect(rig.w(), &CanOpenWrapper::newDownloadProgress, rig.w(), [&timer] {
        // The clock starts at the first progress report, so preparation before data flows stays
        // out of the rate; later reports change nothing.
        if (!timer.isValid())
            timer.start();
    });
    QSignalSpy done(rig.w(), &CanOpenWrapper::firmwareUpdateDone);
    rig.w()->upgradeFirmware(7, QUrl::fromLocalFile(file.fileName()));
    // The second argument of firmwareUpdateDone is the success flag. A failed or timed-out flash,
    // or one that never reported progress, counts 0.
    if (!done.wait(120000) || !done.at(0).at(1).toBool() || !timer.isValid())
        return 0;
    return bytes / (timer.nsecsElapsed() / 1e9);
}

// Heartbeat to all modules ready: the CPUs with their module information, then
// every gateway module enumerated through its CPU.
std::pair<double, double> twoLegStartUp()
{
    Rig rig;
    auto* cpu1 = rig.bus->add<Cpu>(uint8_t(1), 0);
    auto* cpu2 = rig.bus->add<Cpu>(uint8_t(2), 1);
    std::vector<Module*> leg;
    const uint32_t types[] = {Commons::DEVTYPE_HMI_4WJ, Commons::DEVTYPE_MC_SAM, Commons::DEVTYPE_MC_BAM,
                              Commons::DEVTYPE_CARINTERFACE, Commons::DEVTYPE_BATTERY};
    const char* eds[] = {":/eds/hx3_0_HMI.eds", ":/eds/hx3_0_MC.eds", ":/eds/hx3_0_MC.eds", ":/eds/hx3_0_CI.eds",
                         ":/eds/helmix_3.0_Battery.eds"};
    for (int i = 0; i < 5; ++i)
        leg.push_back(rig.bus->add<Module>(uint8_t(0x21 + i), types[i], QString::fromLatin1(eds[i])));
    rig.bus->run([&] {
        for (int i = 0; i < 5; ++i) {
            // Even i goes to leg 0 under cpu1 and odd i to leg 1 under cpu2, so the legs hold
            // three modules and two.
            leg[size_t(i)]->set_identity(i % 2, 0x24090904);
            (i % 2 ? cpu2 : cpu1)->add_leg_module(leg[size_t(i)]);
        }
    });
    QElapsedTimer timer;
    timer.start();
    rig.bus->power_on(cpu1);
    rig.bus->power_on(cpu2);
    // Seven devices: the two CPUs and the five leg modules.
    if (!QTest::qWaitFor([&] { return rig.w()->devices().size() == 7 && !rig.w()->isAttaching()
                                      && rig.w()->device(1)->isReady() && rig.w()->device(2)->isReady(); },
                         60000))
        return {0, 0};
    const double listed = timer.nsecsElapsed() / 1e9;
    // Every listed device is enumerated through the wrapper; the next wait needs all of them
    // ready.
    for (AbstractDevice* dev : rig.w()->devices())
        rig.w()->enumerateGatewayDevice(dev);
    // A {listed, 0} pair means the list appeared but some module never became ready.
    if (!QTest::qWaitFor([&] {
            for (AbstractDevice* dev : rig.w()->devices())
                if (!dev->isReady())
                    return false;
            return true;
        }, 120000))
        return {listed, 0};
    return {listed, timer.nsecsElapsed() / 1e9};
}

double polling(int properties)
{
    Rig rig;
    auto* ac = rig.bus->add<Standalone>(uint8_t(5));
    rig.bus->power_on(ac);
    if (!rig.ready(5))
        return 0;
    // Analogue inputs, calibration and curve entries of the accelerator module.
    std::vector<std::pair<int, int>> entries;
    for (int s = 1; s <= 14; ++s)
        entries.emplace_back(0x6401, s);
    for (int s = 1; s <= 9; ++s)
        entries.emplace_back(0x2101, s);
    for (int s = 1; s <= 11; ++s)
        entries.emplace_back(0x2102, s);
    for (int s = 1; s <= 6; ++s)
        entries.emplace_back(0x2100, s), entries.emplace_back(0x2103, s);
    for (int s = 1; s <= 4; ++s)
        entries.emplace_back(0x2008, s);
    // The lists above hold 14 + 9 + 11 + 12 + 4 = 50 entries, so polling(50) polls them all and a
    // smaller count keeps only the first ones.
    entries.resize(size_t(properties));
    QSignalSpy answered(rig.w(), &CanOpenWrapper::sdoChanged);
    // Each entry is polled on node 5 with a 10 ms period.
    for (const auto& e : entries)
        rig.w()->setPollingProperty(5, e.first, e.second, true, 10);
    // Half a second lets polling settle, and the answers so far are then discarded, so only
    // steady-state answers are counted.
    QTest::qWait(500);
    answered.clear();
    QElapsedTimer timer;
    timer.start();
    QTest::qWait(3000);
    // Every sdoChanged emission in the three-second window counts as one answered poll.
    return answered.count() / (timer.nsecsElapsed() / 1e9);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Debug and info output is turned off and every remaining message is dropped, so only the
    // report lines reach stdout.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    Commons::instance()->setSettingsApplicationName(QStringLiteral("bench_devices"));
    prefix = QStringLiteral("tcp://127.0.0.1:%1/").arg(freePort());
    // BusHost stays alive until the end of main, outlasting every Rig that connects to prefix.
    BusHost host(prefix);
    const int rounds = 3;

    std::vector<double> rates;
    for (int i = 0; i < rounds; ++i)
        rates.push_back(eventLogUpload(100));
    const double logRate = bench::median(rates);
    // Per entry: one write and five reads, each a request and an answer.
    const double logLimit = frames8PerSecond / 12;
    bench::report("SD event-log upload (entries/s)", logRate, "entries/s");
    bench::report("  fraction of the bus limit for 12 frames per entry", 100 * logRate / logLimit, "%");

    for (bool slow : {false, true}) {
        rates.clear();
        for (int i = 0; i < rounds; ++i)
            rates.push_back(flashing(100 * 1024, slow));
        const double rate = bench::median(rates);
        // Block: 7 data bytes per segment frame, one confirmation per 127 segments;
        // segmented: a request and an answer per 7 bytes.
        const double limit = slow ? 7 * frames8PerSecond / 2 : 7 * frames8PerSecond * 127 / 128;
        bench::report(slow ? "flashing 100 kB, segmented (bytes/s)" : "flashing 100 kB, block (bytes/s)", rate,
                      "bytes/s");
        bench::report("  fraction of the bus limit for its frames", 100 * rate / limit, "%");
    }

    std::vector<double> listed, ready;
    for (int i = 0; i < rounds; ++i) {
        const auto times = twoLegStartUp();
        listed.push_back(times.first * 1000);
        ready.push_back(times.second * 1000);
    }
    bench::report("two-leg system: heartbeat to CPUs ready, modules listed", bench::median(listed), "ms");
    bench::report("two-leg system: heartbeat to all modules ready", bench::median(ready), "ms");

    rates.clear();
    for (int i = 0; i < rounds; ++i)
        rates.push_back(polling(50));
    const double pollRate = bench::median(rates);
    bench::report("polls answered per second, 50 properties at 10 ms", pollRate, "polls/s");
    // Each poll is a request and an answer, so the limit is half the frame rate.
    bench::report("  fraction of the bus limit for 2 frames per poll", 100 * pollRate / (frames8PerSecond / 2), "%");
    return 0;
}
