// A whole firmware update through the update service: four modules take a
// 256 KiB image each, the simulated vehicle (hosting its bus) paced like a 1 Mbit/s CAN bus.
// Prints the median time of the update against the time the bus itself needs
// for the frames of the four block transfers, and where the time goes: power
// and boot phases, flashing, within flashing the transfers on the bus, and within
// those the time the bus waited for the program to follow up an answer; then
// step by step, each step against the time the simulator models for it.
#include "benchutil.h"
#include "pacedbus.h"
#include "firmwareimage.h"
#include "simvehicle.h"

#include "abstractdevice.h"
#include "bussegment.h"
#include "busserver.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "firmwareupdater.h"
#include "module.h"
#include "modulenodes.h"
#include "scenario.h"
#include "vehicle.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QMap>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

using namespace simvehicle;

namespace {

constexpr int imageBytes = 256 * 1024;
constexpr quint32 newVersion = 0x24100101;
constexpr int eraseMs = 300; // the bootloaders' erase, shortened as in the tests
constexpr int sdoBlockSize = 127; // what the simulated bootloaders offer
constexpr uint16_t imageIndex = 0x1F50;
constexpr uint8_t imageSubindex = 1;
const QList<int> flashedNodes{33, 34, 35, 49};
const QString releaseKey = QStringLiteral("> 24.10.01-01"); // a release from the documents folder

// Two CPUs waiting in their bootloaders (diagnostic mode) and four modules on
// their legs, hanging on the outer bus while their CPUs are in the bootloader.
vehiclesim::Scenario fourModuleScenario()
{
    vehiclesim::Scenario scenario;
    QString error;
    if (!vehiclesim::ScenarioParser::load(QStringLiteral("diagnostic"), scenario, error))
        qFatal("%s", qPrintable(error));
    QVector<vehiclesim::ModuleSpec> kept;
    for (vehiclesim::ModuleSpec& module : scenario.modules) {
        module.eraseMs = eraseMs;
        if (module.deviceType == Commons::DEVTYPE_CPU || flashedNodes.contains(module.nodeId))
            kept.append(module);
    }
    scenario.modules = kept;
    return scenario;
}

// One step of the update, timed from the service's states, the modules'
// modes in the simulator and the frames on the bus it hosts, against the time
// the simulator itself takes for it (boot window, erase; 0 where the step is
// the program's alone). The steps follow each other, so they add up to the
// whole update.
struct Step {
    const char* name;
    double modelled; // s
};

enum StepIndex {
    supplyOff,      // start: shutdown of the modules, supply of the legs off
    seenGone,       // supply off until the program has seen every module gone
    supplyOn,       // ... until the supply is back (the backdoor running)
    bootloaderBoot, // the modules' boot window, into their bootloaders
    bootloaderSeen, // bootloaders up until the program starts flashing
    toErase,        // per module: the program's step to the erase command
    erase,          // per module: erase command until "erase completed"
    toTransfer,     // per module: "erase completed" until the download starts
    transfer,       // per module: the block download on the bus
    afterTransfer,  // per module: the image check, until the next step
    bootSupplyOff,  // flashing done until the legs' supply is off
    bootSupplyOn,   // ... until it is back
    applicationBoot,// the modules' boot window, into the new firmware
    applicationSeen,// new firmware up until the program has seen it
    stepCount
};

// The bootloaders' erase runs in pages, one per timer period.
double modelledEraseSeconds()
{
    const int pages = vehiclesim::BootloaderNode::erasePages;
    return pages * qMax(1, eraseMs / (pages + 1)) / 1e3;
}

std::vector<Step> steps()
{
    const double boot = vehiclesim::Module::bootWindowMs / 1e3;
    const double erase = flashedNodes.size() * modelledEraseSeconds();
    return {{"modules shut down, legs' supply off", 0},
            {"modules seen gone", 0},
            {"legs' supply on again", 0},
            {"boot window into the bootloaders", boot},
            {"bootloaders seen, flashing starts", 0},
            {"per module: step to the erase command", 0},
            {"per module: erase", erase},
            {"per module: erase completed to download", 0},
            {"per module: block download (vs its frames)", 0},
            {"per module: image check and next step", 0},
            {"flashed, legs' supply off", 0},
            {"legs' supply on again", 0},
            {"boot window into the new firmware", boot},
            {"new firmware seen, update done", 0}};
}

struct Phases {
    double total = 0;      // start of the update to its end
    double powerDown = 0;  // modules off and into their bootloaders
    double flashing = 0;   // one module after the other
    double transfers = 0;  // of which the block transfers, first to last frame on the bus
    double turnaround = 0; // of which the bus waited for the program after an answer
    double bootUp = 0;     // new firmware booted and seen
    double busTime = 0;    // bus time of every frame carried during the update
    std::vector<double> step = std::vector<double>(stepCount, 0.0);
    bool ok = false;
};

// When something first (or last) happened to any of the flashed modules.
struct Moments {
    qint64 first = -1;
    qint64 last = -1;
    void add(qint64 at)
    {
        if (first < 0)
            first = at;
        last = at;
    }
};

class Run
{
public:
    explicit Run(quint16 port) : m_port(port), m_busPrefix(bench::busPrefix(port)) {}

    Phases measure()
    {
        Phases phases;
        QString error;
        m_vehicle = std::make_unique<vehiclesim::Vehicle>(fourModuleScenario());
        // The simulator hosts the bus, as vantor-sim does.
        m_server = bench::hostPacedBus(*m_vehicle->bus(), m_vehicle->faults(), m_port, error);
        if (!m_server)
            return fail(error);
        m_program = std::make_unique<ProgramSide>(m_busPrefix);
        if (!m_program->ok)
            return fail(QStringLiteral("no program side"));
        m_updater = std::make_unique<FirmwareUpdater>(m_program->wrapper);
        m_updater->checkForLocalUpdateFiles();
        if (!m_vehicle->start(error))
            return fail(error);
        if (!ready(1) || !ready(2))
            return fail(QStringLiteral("CPUs not in their bootloaders"));
        for (int leg : {0, 1}) {
            if (!m_vehicle->setLegPower(leg, true, error))
                return fail(error);
        }
        for (int node : flashedNodes) {
            if (!ready(node))
                return fail(QStringLiteral("module %1 not ready").arg(node));
        }
        m_updater->setUpdateEnabled(1, false);
        m_updater->setUpdateEnabled(2, false);

        QMap<int, qint64> stateEntered; // ns since the start
        QMap<int, qint64> transferStart;
        QMap<int, qint64> answered; // the node's last answer the program has to act on
        qint64 transferNs = 0;
        qint64 turnaroundNs = 0;
        quint64 busBits = 0;
        // The modules' modes: [0] the first power cycle (into the bootloaders), [1] the second.
        Moments off[2], booting[2], up[2];
        // Per flashed module, in the order they were flashed.
        struct Flash {
            qint64 eraseCommand = -1, eraseDone = -1, transferStart = -1, transferEnd = -1;
        };
        QMap<int, Flash> flashes;
        QList<int> flashOrder;
        QElapsedTimer clock;
        QObject watching; // ends the connections with this measurement
        QObject::connect(m_updater.get(), &FirmwareUpdater::firmwareUpdateStateChanged, &watching,
                         [&](int state) {
                             if (!stateEntered.contains(state))
                                 stateEntered.insert(state, clock.nsecsElapsed());
                         });
        for (int node : flashedNodes) {
            QObject::connect(m_vehicle->module(node), &vehiclesim::Module::modeChanged, &watching,
                             [&](vehiclesim::Module* module) {
                                 if (!clock.isValid())
                                     return;
                                 const qint64 now = clock.nsecsElapsed();
                                 const int cycle = stateEntered.contains(Commons::STATE_BOOT_FIRMWARE) ? 1 : 0;
                                 switch (module->mode()) {
                                 case vehiclesim::Module::Mode::off:
                                     off[cycle].add(now);
                                     break;
                                 case vehiclesim::Module::Mode::booting:
                                     booting[cycle].add(now);
                                     break;
                                 case vehiclesim::Module::Mode::bootloader:
                                 case vehiclesim::Module::Mode::application:
                                     up[cycle].add(now);
                                     break;
                                 }
                             });
        }
        QObject::connect(m_vehicle->bus(), &vehiclesim::BusSegment::carried, &watching,
                         [&](const kaco::Message& frame) {
                             if (!clock.isValid())
                                 return;
                             const int node = frame.get_node_id();
                             const qint64 now = clock.nsecsElapsed();
                             busBits += quint64(vehiclesim::CanFrameBits::count(frame));
                             if (!flashedNodes.contains(node))
                                 return;
                             const bool request = frame.cob_id == 0x600 + node;
                             const bool answer = frame.cob_id == 0x580 + node;
                             const bool emergency = frame.cob_id == 0x80 + node;
                             if (request && frame.data[0] == 0x2F && frame.data[1] == 0x51 && frame.data[2] == 0x1F
                                 && frame.data[4] == 3) {
                                 flashes[node].eraseCommand = now;
                                 flashOrder.removeAll(node);
                                 flashOrder.append(node);
                             } else if (emergency && frame.len >= 4 && frame.data[0] == 0x00 && frame.data[1] == 0xFF
                                        && frame.data[2] == 0x01 && frame.data[3] == 0x1F) {
                                 flashes[node].eraseDone = now;
                             }
                             if (request && frame.data[0] == 0xC2) {
                                 transferStart.insert(node, now);
                                 flashes[node].transferStart = now;
                             } else if (!transferStart.contains(node)) {
                                 return;
                             } else if (request && answered.contains(node)) {
                                 turnaroundNs += now - answered.take(node);
                             } else if (answer && (frame.data[0] == 0xA0 || frame.data[0] == 0xA2)) {
                                 answered.insert(node, now);
                             } else if (answer && frame.data[0] == 0xA1) {
                                 transferNs += now - transferStart.take(node);
                                 flashes[node].transferEnd = now;
                             }
                         });
        QSignalSpy done(m_program->wrapper, &CanOpenWrapper::firmwareUpdateDone);
        clock.start();
        if (!m_updater->startFirmwareUpdate(releaseKey))
            return fail(QStringLiteral("update refused"));
        const bool finished = bench::waitServing(
            [&] { return m_updater->fwUpdateState() == Commons::STATE_UPDATE_DONE; }, 600000);
        phases.total = clock.nsecsElapsed() / 1e9;
        if (!finished)
            return fail(QStringLiteral("the update did not finish"));
        for (const QList<QVariant>& result : qAsConst(done)) {
            if (!result.at(1).toBool())
                return fail(QStringLiteral("flashing node %1 failed").arg(result.at(0).toInt()));
        }
        if (done.count() != flashedNodes.size())
            return fail(QStringLiteral("%1 modules flashed").arg(done.count()));
        const auto at = [&](Commons::FwUpdateState state) { return stateEntered.value(state) / 1e9; };
        phases.powerDown = at(Commons::STATE_FLASH_FIRMWARE);
        phases.flashing = at(Commons::STATE_BOOT_FIRMWARE) - at(Commons::STATE_FLASH_FIRMWARE);
        phases.bootUp = at(Commons::STATE_UPDATE_DONE) - at(Commons::STATE_BOOT_FIRMWARE);
        phases.transfers = transferNs / 1e9;
        phases.turnaround = turnaroundNs / 1e9;
        phases.busTime = double(busBits) / vehiclesim::CanFrameBits::bitRate;

        for (int cycle : {0, 1}) {
            if (off[cycle].last < 0 || booting[cycle].first < 0 || up[cycle].last < 0)
                return fail(QStringLiteral("power cycle %1 of the modules not seen").arg(cycle + 1));
        }
        if (flashOrder.size() != flashedNodes.size())
            return fail(QStringLiteral("%1 erase commands seen").arg(flashOrder.size()));
        const auto s = [](qint64 from, qint64 to) { return (to - from) / 1e9; };
        std::vector<double>& step = phases.step;
        step[supplyOff] = s(0, off[0].last);
        step[seenGone] = s(off[0].last, stateEntered.value(Commons::STATE_BOOT_BOOTLOADER));
        step[supplyOn] = s(stateEntered.value(Commons::STATE_BOOT_BOOTLOADER), booting[0].first);
        step[bootloaderBoot] = s(booting[0].first, up[0].last);
        step[bootloaderSeen] = s(up[0].last, stateEntered.value(Commons::STATE_FLASH_FIRMWARE));
        qint64 previous = stateEntered.value(Commons::STATE_FLASH_FIRMWARE);
        for (int node : qAsConst(flashOrder)) {
            const Flash& f = flashes[node];
            if (f.eraseDone < 0 || f.transferStart < 0 || f.transferEnd < 0)
                return fail(QStringLiteral("flashing of node %1 not seen whole").arg(node));
            step[toErase] += s(previous, f.eraseCommand);
            step[erase] += s(f.eraseCommand, f.eraseDone);
            step[toTransfer] += s(f.eraseDone, f.transferStart);
            step[transfer] += s(f.transferStart, f.transferEnd);
            previous = f.transferEnd;
        }
        // What is left of flashing: the image checks after each download and the step after them.
        step[afterTransfer] = phases.flashing - step[toErase] - step[erase] - step[toTransfer] - step[transfer];
        step[bootSupplyOff] = s(stateEntered.value(Commons::STATE_BOOT_FIRMWARE), off[1].last);
        step[bootSupplyOn] = s(off[1].last, booting[1].first);
        step[applicationBoot] = s(booting[1].first, up[1].last);
        step[applicationSeen] = s(up[1].last, stateEntered.value(Commons::STATE_UPDATE_DONE));
        phases.ok = true;
        return phases;
    }

    ~Run()
    {
        m_updater.reset();
        m_program.reset();
        m_server.reset();
        m_vehicle.reset();
    }

private:
    bool ready(int node)
    {
        return bench::waitServing([&] {
            const AbstractDevice* dev = m_program->wrapper->device(quint8(node));
            return dev && dev->isReady();
        }, 30000);
    }

    Phases fail(const QString& why)
    {
        std::fprintf(stderr, "run failed: %s\n", qPrintable(why));
        return Phases{};
    }

    const quint16 m_port;
    const QString m_busPrefix;
    std::unique_ptr<vehiclesim::Vehicle> m_vehicle;
    std::unique_ptr<vehiclesim::BusServer> m_server;
    std::unique_ptr<ProgramSide> m_program;
    std::unique_ptr<FirmwareUpdater> m_updater;
};

} // namespace

int main(int argc, char** argv)
{
    // Settings, cache and documents folder of a throw-away home.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
        qunsetenv(variable);
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    Commons::instance()->setSettingsApplicationName(QStringLiteral("bench_firmwareupdate"));
    const int rounds = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;

    const QByteArray image = firmwareImage(newVersion, imageBytes);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(documents);
    QFile file(documents + "/HelmixFirmware_24100101.crc");
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size())
        qFatal("cannot write the image");
    file.close();

    bench::BusFrames bound;
    for (int node : flashedNodes)
        bound += bench::blockDownloadFrames(uint8_t(node), imageIndex, imageSubindex, image, sdoBlockSize);
    const double minimum = bound.seconds();

    const quint16 port = freePort();
    std::vector<double> total, powerDown, flashing, transfers, turnaround, bootUp, busTime;
    std::vector<std::vector<double>> stepTimes(stepCount);
    for (int i = 0; i < rounds; ++i) {
        Run run(port);
        const Phases phases = run.measure();
        if (!phases.ok)
            continue;
        std::printf("run %d: %.1f s\n", i + 1, phases.total);
        total.push_back(phases.total);
        powerDown.push_back(phases.powerDown);
        flashing.push_back(phases.flashing);
        transfers.push_back(phases.transfers);
        turnaround.push_back(phases.turnaround);
        bootUp.push_back(phases.bootUp);
        busTime.push_back(phases.busTime);
        for (int k = 0; k < stepCount; ++k)
            stepTimes[size_t(k)].push_back(phases.step[size_t(k)]);
    }
    if (total.empty()) {
        std::fprintf(stderr, "no run finished\n");
        return 1;
    }
    std::printf("%zu of %d runs finished; %d modules, %d KiB each, erase %d ms\n", total.size(), rounds,
                int(flashedNodes.size()), imageBytes / 1024, eraseMs);
    bench::report("update of four modules, median", bench::median(total), "s");
    bench::report("  modules off and into their bootloaders", bench::median(powerDown), "s");
    bench::report("  flashing, one module after the other", bench::median(flashing), "s");
    bench::report("    of which block transfers on the bus", bench::median(transfers), "s");
    bench::report("      of which waiting for the program after an answer", bench::median(turnaround), "s");
    bench::report("  new firmware booted and seen", bench::median(bootUp), "s");
    bench::report("frames of the four block transfers", double(bound.frames), "frames");
    bench::report("bus-bound minimum for them at 1 Mbit/s", minimum, "s");
    bench::report("bus time of every frame of the update", bench::median(busTime), "s");
    bench::report("update / minimum", bench::median(total) / minimum, "x");
    bench::report("block transfers / minimum", bench::median(transfers) / minimum, "x");
    bench::report("block transfers: share of the bus-bound rate", 100 * minimum / bench::median(transfers), "%");

    // Step by step (medians; the steps follow each other and add up to the
    // update), against what the simulator models for each: its boot window and
    // its erase; the transfers against their frames' bus time.
    const std::vector<Step> table = steps();
    std::printf("\n%-45s %9s %9s %9s\n", "step (median of each)", "taken s", "model s", "excess s");
    double modelled = 0;
    for (int k = 0; k < stepCount; ++k) {
        const double taken = bench::median(stepTimes[size_t(k)]);
        const double model = k == transfer ? minimum : table[size_t(k)].modelled;
        if (k != transfer)
            modelled += model;
        std::printf("%-45s %9.2f %9.2f %9.2f\n", table[size_t(k)].name, taken, model, taken - model);
    }
    std::printf("%-45s %9.2f %9.2f %9.2f\n", "whole update", bench::median(total), minimum + modelled,
                bench::median(total) - minimum - modelled);
    std::fflush(stdout);
    bench::report("modelled times (boot windows, erases)", modelled, "s");
    bench::report("update / (frames' bus time + modelled times)", bench::median(total) / (minimum + modelled), "x");
    return 0;
}
