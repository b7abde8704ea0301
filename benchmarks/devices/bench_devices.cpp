// Device management on the simulator's own bus, hosted as vantor-sim hosts it
// and paced like a 1 Mbit/s CAN bus: event-log upload, flashing, start-up of the
// two-leg system, and polling. The test fixture's modules sit on that bus on
// this thread. Prints medians and the share of what the bus itself allows: the
// bus time of the exchanges' frames against the time they took.
#include "simvehicle.h"

#include "benchutil.h"
#include "pacedbus.h"

#include "abstractdevice.h"
#include "canopenwrapper.h"
#include "logentry.h"

#include "core/config.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace simvehicle;

namespace {

// Picked once in main by freePort; every Rig hosts its bus on this port, and the program side
// joins through the matching prefix.
quint16 busPort = 0;

// Puts a fixture module on the simulator's bus. A module on a CPU's leg stays
// off the bus: its CPU's gateway reaches it.
class NodePort : public vehiclesim::BusEndpoint
{
public:
    // Attaches itself to the segment and relays each frame the node transmits; the node is the
    // connection's context, so relaying stops when the node is destroyed.
    NodePort(simnode::SimNode& node, vehiclesim::BusSegment& bus) : m_node(node), m_bus(bus)
    {
        m_bus.attach(this);
        QObject::connect(&m_node, &simnode::SimNode::transmit, &m_node, [this](const kaco::Message& frame) {
            if (onBus())
                m_bus.send(frame, this);
        });
    }
    ~NodePort() override { m_bus.detach(this); }

    void deliver(const kaco::Message& frame) override
    {
        if (onBus())
            m_node.receive(frame);
    }

private:
    // Any node that qobject_cast does not find to be a Module counts as on the bus; a Module
    // counts only while its onBus flag is set, for sending and for receiving alike.
    bool onBus() const
    {
        const auto* module = qobject_cast<const Module*>(&m_node);
        return !module || module->onBus;
    }

    simnode::SimNode& m_node;
    vehiclesim::BusSegment& m_bus;
};

// The paced bus with the fixture's modules, and the program joined to it.
class Rig
{
public:
    // Hosts the paced bus on busPort, then joins the program through that port's prefix; either
    // failure ends the process with qFatal.
    Rig() : m_bus(QStringLiteral("can0"))
    {
        QString error;
        m_server = bench::hostPacedBus(m_bus, m_faults, busPort, error);
        if (!m_server)
            qFatal("cannot host the bus: %s", qPrintable(error));
        m_program = std::make_unique<ProgramSide>(bench::busPrefix(busPort));
        if (!m_program->ok)
            qFatal("the program did not join the bus");
    }
    // The program goes first, so it leaves while the bus still exists; ports go before nodes, so
    // each port detaches while the node it references is still alive; the server goes last.
    ~Rig()
    {
        m_program.reset();
        m_ports.clear();
        m_nodes.clear();
        m_server.reset();
    }

    // Builds a T from copies of args, puts it on the bus through a NodePort and keeps both; the
    // returned pointer lives as long as the Rig.
    template <typename T, typename... Args>
    T* add(Args... args)
    {
        auto node = std::make_unique<T>(args...);
        T* added = node.get();
        m_ports.push_back(std::make_unique<NodePort>(*added, m_bus));
        m_nodes.push_back(std::move(node));
        return added;
    }
    vehiclesim::BusSegment& bus() { return m_bus; }
    CanOpenWrapper* w() const { return m_program->wrapper; }
    // Serves events until the program lists the node and reports it ready; returns false after ms
    // milliseconds, 20 s by default.
    bool ready(quint8 node, int ms = 20000)
    {
        return bench::waitServing([&] { return w()->device(node) && w()->device(node)->isReady(); }, ms);
    }

private:
    vehiclesim::Faults m_faults;
    vehiclesim::BusSegment m_bus;
    std::unique_ptr<vehiclesim::BusServer> m_server;
    std::vector<std::unique_ptr<simnode::SimNode>> m_nodes;
    std::vector<std::unique_ptr<NodePort>> m_ports;
    std::unique_ptr<ProgramSide> m_program;
};

// The SDO frames between the program and one node as the bus carries them,
// and how long the bus waited for the program: from an answer's last bit to
// the first bit of the program's next request.
class SdoTraffic
{
public:
    SdoTraffic(vehiclesim::BusSegment& bus, uint8_t node)
    {
        m_clock.start();
        // Answers come on 0x580 + node and requests on 0x600 + node; all other frames are ignored.
        QObject::connect(&bus, &vehiclesim::BusSegment::carried, &m_context, [this, node](const kaco::Message& f) {
            const qint64 now = m_clock.nsecsElapsed();
            if (f.cob_id == 0x580 + node) {
                m_frames.add(f);
                m_answeredNs = now;
            } else if (f.cob_id == 0x600 + node) {
                m_frames.add(f);
                ++m_requests;
                // A frame's first bit is estimated as its carried time minus one microsecond per
                // bit, the bit time at 1 Mbit/s: a 100-bit request carried at 5,000,000 ns started
                // at 4,900,000 ns.
                const qint64 startNs = now - qint64(vehiclesim::CanFrameBits::count(f)) * 1000;
                // The gap counts only when an answer came since the last request and the request
                // starts after it; resetting to -1 keeps a second request in a row from adding to
                // the wait.
                if (m_answeredNs >= 0 && startNs > m_answeredNs)
                    m_waitNs += startNs - m_answeredNs;
                m_answeredNs = -1;
            }
        });
    }
    const bench::BusFrames& frames() const { return m_frames; }
    // Average wait in microseconds, 0 before any request.
    double waitPerRequestMicros() const { return m_requests ? m_waitNs / 1e3 / m_requests : 0; }

private:
    QObject m_context; // ends the connection with this tally
    QElapsedTimer m_clock;
    bench::BusFrames m_frames;
    qint64 m_answeredNs = -1;
    qint64 m_waitNs = 0;
    quint64 m_requests = 0;
};

// Rate of something done, with the bus time of its frames and how many there were.
struct Measured {
    double rate = 0;
    double busShare = 0; // bus time of its frames / the time it took
    double framesEach = 0;
    double programWaitMicros = 0; // per request, see SdoTraffic
};

// One CPU on node 1 holding entries SD-log entries; once it is ready and attaching has ended,
// uploadLogSD is timed until newEventLogs fires. A timeout returns an all-zero Measured, which
// still enters the medians.
Measured eventLogUpload(int entries)
{
    Rig rig;
    auto* cpu = rig.add<Cpu>(uint8_t(1), 0);
    std::vector<SdEntry> log;
    for (int k = 0; k < entries; ++k)
        log.push_back({0x00100000u, 0x20050000u | uint32_t(k), 1700000000u + k, 1});
    cpu->set_sd_log(log, 0);
    cpu->power_on();
    if (!rig.ready(1) || !bench::waitServing([&] { return !rig.w()->isAttaching(); }, 20000))
        return {};
    // Created after start-up, so only the upload's frames are tallied.
    const SdoTraffic traffic(rig.bus(), 1);
    QSignalSpy done(rig.w(), &CanOpenWrapper::newEventLogs);
    QElapsedTimer timer;
    timer.start();
    rig.w()->uploadLogSD();
    if (!bench::waitServing([&] { return !done.isEmpty(); }, 120000))
        return {};
    const double seconds = timer.nsecsElapsed() / 1e9;
    // The signal's first argument carries the uploaded LogEntry objects, which this benchmark
    // deletes.
    qDeleteAll(done.at(0).at(0).value<QList<LogEntry*>>());
    const bench::BusFrames& frames = traffic.frames();
    // E.g. 100 entries in 0.5 s give 200 entries/s; the bus share is the frames' bus seconds over
    // those same 0.5 s.
    return {entries / seconds, frames.seconds() / seconds, double(frames.frames) / entries,
            traffic.waitPerRequestMicros()};
}

struct Flash {
    double total = 0;    // the update's call to its result
    double erase = 0;    // program control "erase" on the bus to the bootloader's last erase status
    double transfer = 0; // the image's download, first frame to last on the bus
    bool ok = false;
};

constexpr uint8_t bootNode = 7;

// Sets interfaces/slowFlashing to segmented before the rig exists, writes the image to a temporary
// file, flashes it to one bootloader on node 7, and times the erase and the download from the
// frames on the bus. Any missing moment or failure gives ok false.
Flash flashing(const QByteArray& image, bool segmented)
{
    Commons::instance()->setSetting(QStringLiteral("interfaces/slowFlashing"), segmented);
    Rig rig;
    auto* boot = rig.add<Bootloader>(bootNode);
    boot->power_on();
    if (!rig.ready(bootNode))
        return {};
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("image.bin")));
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size())
        return {};
    file.close();

    QElapsedTimer clock;
    qint64 eraseStart = -1, eraseEnd = -1, transferStart = -1, transferEnd = -1;
    bool lastSegmentSent = false;
    QObject watching;
    // Erase starts with an SDO download initiate (command bits 001) to 0x1F51 sub-index 1 with
    // data byte 3, the index little-endian in bytes 1 and 2. The transfer starts with the first
    // initiate to 0x1F50 sub-index 1, segmented or block. After that, a segmented download ends at
    // the answer following the segment with the last-segment bit, and a block download ends at the
    // 0xA1 answer. Frames outside that window are ignored.
    QObject::connect(&rig.bus(), &vehiclesim::BusSegment::carried, &watching, [&](const kaco::Message& f) {
        const qint64 now = clock.nsecsElapsed();
        const auto& d = f.data;
        if (f.cob_id == 0x600 + bootNode && (d[0] & 0xE0) == 0x20 && d[1] == 0x51 && d[2] == 0x1F && d[3] == 1
            && d[4] == 3)
            eraseStart = now;
        else if (f.cob_id == 0x80 + bootNode && d[0] == 0x00 && d[1] == 0xFF && (d[3] == 0x1F || d[3] == 0x19))
            eraseEnd = now; // the erase status "done" or "failed"
        else if (f.cob_id == 0x600 + bootNode && d[1] == 0x50 && d[2] == 0x1F && d[3] == 1
                 && ((d[0] & 0xE0) == 0x20 || (d[0] & 0xE1) == 0xC0) && transferStart < 0)
            transferStart = now; // segmented or block download initiation
        else if (transferStart < 0 || transferEnd >= 0)
            return;
        else if (segmented && f.cob_id == 0x600 + bootNode && (d[0] & 0xE1) == 0x01)
            lastSegmentSent = true;
        else if (f.cob_id == 0x580 + bootNode && (segmented ? lastSegmentSent : d[0] == 0xA1))
            transferEnd = now;
    });
    QSignalSpy done(rig.w(), &CanOpenWrapper::firmwareUpdateDone);
    clock.start();
    rig.w()->upgradeFirmware(bootNode, QUrl::fromLocalFile(file.fileName()));
    // The second argument of firmwareUpdateDone is the success flag; a false flag or a five-minute
    // timeout fails the run.
    if (!bench::waitServing([&] { return !done.isEmpty(); }, 300000) || !done.at(0).at(1).toBool())
        return {};
    Flash flash;
    flash.total = clock.nsecsElapsed() / 1e9;
    if (eraseStart < 0 || eraseEnd < eraseStart || transferStart < 0 || transferEnd < transferStart)
        return {};
    flash.erase = (eraseEnd - eraseStart) / 1e9;
    flash.transfer = (transferEnd - transferStart) / 1e9;
    flash.ok = true;
    return flash;
}

// Heartbeat to all modules ready: the CPUs with their module information, then
// every gateway module enumerated through its CPU.
std::pair<double, double> twoLegStartUp()
{
    Rig rig;
    // Two CPUs on nodes 1 and 2 and five modules 0x21 to 0x25: even indices join cpu1's leg and
    // odd ones cpu2's, so the wait below looks for seven devices.
    auto* cpu1 = rig.add<Cpu>(uint8_t(1), 0);
    auto* cpu2 = rig.add<Cpu>(uint8_t(2), 1);
    const uint32_t types[] = {Commons::DEVTYPE_HMI_4WJ, Commons::DEVTYPE_MC_SAM, Commons::DEVTYPE_MC_BAM,
                              Commons::DEVTYPE_CARINTERFACE, Commons::DEVTYPE_BATTERY};
    const char* eds[] = {":/eds/hx3_0_HMI.eds", ":/eds/hx3_0_MC.eds", ":/eds/hx3_0_MC.eds", ":/eds/hx3_0_CI.eds",
                         ":/eds/helmix_3.0_Battery.eds"};
    for (int i = 0; i < 5; ++i) {
        auto* module = rig.add<Module>(uint8_t(0x21 + i), types[i], QString::fromLatin1(eds[i]));
        module->set_identity(i % 2, 0x24090904);
        (i % 2 ? cpu2 : cpu1)->add_leg_module(module);
    }
    QElapsedTimer timer;
    timer.start();
    cpu1->power_on();
    cpu2->power_on();
    // Listed means seven devices, attaching over and both CPUs ready. A timeout here returns {0,
    // 0}; a timeout in the second wait returns the listed time with 0.
    if (!bench::waitServing([&] { return rig.w()->devices().size() == 7 && !rig.w()->isAttaching()
                                         && rig.w()->device(1)->isReady() && rig.w()->device(2)->isReady(); },
                            60000))
        return {0, 0};
    const double listed = timer.nsecsElapsed() / 1e9;
    for (AbstractDevice* dev : rig.w()->devices())
        rig.w()->enumerateGatewayDevice(dev);
    if (!bench::waitServing([&] {
            for (AbstractDevice* dev : rig.w()->devices())
                if (!dev->isReady())
                    return false;
            return true;
        }, 120000))
        return {listed, 0};
    return {listed, timer.nsecsElapsed() / 1e9};
}

Measured polling(int properties)
{
    Rig rig;
    // A standalone on node 5, polled on up to 50 object entries: 14 + 9 + 11 + 2 × 6 + 4 = 50.
    auto* ac = rig.add<Standalone>(uint8_t(5));
    ac->power_on();
    if (!rig.ready(5))
        return {};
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
    // Truncates the list to properties; with 50, every entry is kept.
    entries.resize(size_t(properties));
    QSignalSpy answered(rig.w(), &CanOpenWrapper::sdoChanged);
    for (const auto& e : entries)
        rig.w()->setPollingProperty(5, e.first, e.second, true, 10);
    // Half a second of serving lets polling get going; the tally and the spy start only
    // afterwards, so the 3 s window measures the steady state.
    bench::serveFor(500);
    const SdoTraffic traffic(rig.bus(), 5);
    answered.clear();
    QElapsedTimer timer;
    timer.start();
    bench::serveFor(3000);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const int polls = answered.count();
    const bench::BusFrames& frames = traffic.frames();
    // E.g. 6,000 answers in 3 s give 2,000 polls/s; frames per poll is 0 when nothing was
    // answered.
    return {polls / seconds, frames.seconds() / seconds, polls ? double(frames.frames) / polls : 0,
            traffic.waitPerRequestMicros()};
}

// Each field's median is taken on its own across the runs, so the four lines may come from
// different runs; the bus share is turned into percent.
void reportShare(const char* name, const std::vector<Measured>& runs, const char* unit, const char* each)
{
    std::vector<double> rates, shares, frames, waits;
    for (const Measured& m : runs) {
        rates.push_back(m.rate);
        shares.push_back(100 * m.busShare);
        frames.push_back(m.framesEach);
        waits.push_back(m.programWaitMicros);
    }
    bench::report(name, bench::median(rates), unit);
    bench::report("  share of the bus: its frames' bus time / time taken", bench::median(shares), "%");
    bench::report(each, bench::median(frames), "frames");
    bench::report("  bus waiting for the program's next request", bench::median(waits), "us/request");
}

void reportFlashing(const char* name, int bytes, bool segmented, int rounds)
{
    // The image is bytes long and filled with 0x5A. Its bus-bound frames are counted for a
    // segmented download, or for a block download with block size 127, to 0x1F50 sub-index 1.
    const QByteArray image(bytes, '\x5A');
    const bench::BusFrames bound = segmented
        ? bench::segmentedDownloadFrames(bootNode, 0x1F50, 1, image)
        : bench::blockDownloadFrames(bootNode, 0x1F50, 1, image, 127);
    std::vector<double> total, erase, transfer;
    for (int i = 0; i < rounds; ++i) {
        const Flash flash = flashing(image, segmented);
        // Failed rounds are left out, and the printed line shows how many finished; with none,
        // nothing more is printed.
        if (!flash.ok)
            continue;
        total.push_back(flash.total);
        erase.push_back(flash.erase * 1000);
        // The rate is bytes over transfer seconds, e.g. 102,400 bytes in 1.6 s give 64,000
        // bytes/s.
        transfer.push_back(bytes / flash.transfer);
    }
    std::printf("%s: %zu of %d runs finished\n", name, transfer.size(), rounds);
    if (transfer.empty())
        return;
    const double busBound = bytes / bound.seconds();
    bench::report("  whole update, call to result", bench::median(total), "s");
    bench::report("  erase, on the bus", bench::median(erase), "ms");
    bench::report("  transfer rate", bench::median(transfer), "bytes/s");
    bench::report("  bus-bound rate for its frames", busBound, "bytes/s");
    bench::report("  transfer rate / bus-bound rate", 100 * bench::median(transfer) / busBound, "%");
}

} // namespace

int main(int argc, char** argv)
{
    bench::TemporaryProfile profile;
    QCoreApplication app(argc, argv);
    // Debug and info logging are switched off and every remaining message is discarded, so only
    // the report reaches the output.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    Commons::instance()->setSettingsApplicationName(QStringLiteral("bench_devices"));
    busPort = freePort();
    // Rounds come from the first argument and are at least 1, so text that is not a number gives
    // 1; without an argument, 3.
    const int rounds = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;

    std::vector<Measured> runs;
    for (int i = 0; i < rounds; ++i)
        runs.push_back(eventLogUpload(100));
    reportShare("SD event-log upload, 100 entries", runs, "entries/s", "  frames per entry");

    reportFlashing("flashing 100 kB, block", 100 * 1024, false, rounds);
    reportFlashing("flashing 100 kB, segmented", 100 * 1024, true, rounds);
    reportFlashing("flashing 256 KiB, block", 256 * 1024, false, rounds);
    reportFlashing("flashing 256 KiB, segmented", 256 * 1024, true, rounds);

    std::vector<double> listed, ready;
    for (int i = 0; i < rounds; ++i) {
        const auto times = twoLegStartUp();
        listed.push_back(times.first * 1000);
        ready.push_back(times.second * 1000);
    }
    bench::report("two-leg system: heartbeat to CPUs ready, modules listed", bench::median(listed), "ms");
    bench::report("two-leg system: heartbeat to all modules ready", bench::median(ready), "ms");

    runs.clear();
    for (int i = 0; i < rounds; ++i)
        runs.push_back(polling(50));
    reportShare("polls answered per second, 50 properties at 10 ms", runs, "polls/s", "  frames per poll");
    return 0;
}
