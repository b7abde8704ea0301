// vantor-sim: a simulated vehicle on a CAN bus, for tests and demonstrations.
#include "bridgeserver.h"
#include "busserver.h"
#include "canbustrace.h"
#include "canbuslink.h"
#include "controlchannel.h"
#include "controlprotocol.h"
#include "scenario.h"
#include "vehicle.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>

#include <csignal>
#include <cstdio>

using namespace vehiclesim;

namespace {

// Process exit codes, one per kind of failure: bad options, bad scenario, no bus, no record file.
enum ExitCode { ok = 0, usage = 1, badScenario = 2, noBus = 3, noRecord = 4 };

int fail(int code, const QString& message)
{
    // Prints the error to stderr and passes code through, so callers can return fail(...) in one
    // statement.
    std::fprintf(stderr, "vantor-sim: error: %s\n", qPrintable(message));
    return code;
}

void say(const QString& line)
{
    std::fprintf(stdout, "%s\n", qPrintable(line));
    // Flushes so that each line reaches a reader of a pipe at once, instead of waiting in the
    // buffer.
    std::fflush(stdout);
}

// Leaves value unchanged when the option is absent. Since it returns error.isEmpty(), error must
// be empty on entry; for example, --loss 1.5 sets the message and returns false.
bool rate(const QCommandLineParser& p, const QString& option, double& value, QString& error)
{
    if (!p.isSet(option))
        return true;
    bool ok = false;
    value = p.value(option).toDouble(&ok);
    if (!ok || value < 0 || value > 1)
        error = QStringLiteral("--%1 takes a share from 0 to 1, not \"%2\"").arg(option, p.value(option));
    return error.isEmpty();
}

// Same contract as rate, for integers in [min, max]; for example, --port 0 fails against min 1.
bool integer(const QCommandLineParser& p, const QString& option, int min, int max, int& value, QString& error)
{
    if (!p.isSet(option))
        return true;
    bool ok = false;
    value = p.value(option).toInt(&ok);
    if (!ok || value < min || value > max)
        error = QStringLiteral("--%1 takes a number from %2 to %3, not \"%4\"").arg(option).arg(min).arg(max).arg(p.value(option));
    return error.isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantor-sim"));
    // A signal only makes the event loop quit, so exec returns and the objects below are destroyed
    // in order.
    std::signal(SIGINT, [](int) { QCoreApplication::quit(); });
    std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "A simulated vehicle: CANopen modules on a CAN bus, by default the Qt virtual CAN bus.\n"
        "Shipped scenarios: ") + ScenarioParser::shippedScenarios().join(QStringLiteral(", ")));
    p.addHelpOption();
    p.addOptions({
        {{"s", "scenario"}, "Scenario: a shipped name or a JSON file (default: standalone).", "scenario", "standalone"},
        {"plugin", "Qt SerialBus plugin of the bus, or \"none\" (default: virtualcan).", "plugin", "virtualcan"},
        {"device", "Device (channel) of the plugin (default: can0).", "device", "can0"},
        {"port", "Port of the virtual bus server (default: 35468).", "port", "35468"},
        {"bridge-port", "Open the Bluetooth bridge stand-in on this TCP port of 127.0.0.1.", "port"},
        {"control", "Also take control lines on this local socket.", "name"},
        {"no-stdin", "Do not read control lines from standard input."},
        {"pace", "Time frames like a 1 Mbit/s bus."},
        {"loss", "Share of frames lost (0 to 1).", "rate"},
        {"latency", "Delay of every outgoing frame in ms.", "ms"},
        {"abort-transfer", "Abort the n-th SDO transfer.", "n"},
        {"corrupt-bridge", "Share of bridge frames with a flipped bit (0 to 1).", "rate"},
        {"flash-error", "Node whose bootloader reports a flash error while erasing.", "node"},
        {"bad-image", "Node whose bootloader rejects the next image.", "node"},
        {"seed", "Seed of the random faults and values.", "n", "1"},
        {"record", "Record every frame on the bus in FILE, as a candump log.", "file"},
        {{"v", "verbose"}, "Log every frame on the bus."},
        {{"q", "quiet"}, "Log only errors."},
    });
    // Handles --help itself and exits there.
    p.process(app);
    if (!p.positionalArguments().isEmpty())
        return fail(usage, QStringLiteral("unexpected argument %1 (see --help)").arg(p.positionalArguments().first()));

    QString error;
    int port = 35468, bridgePort = 0, latency = 0, abortN = 0, flashError = 0, badImage = 0, seed = 1;
    double loss = 0, corrupt = 0;
    // The || chain stops at the first bad option, so error holds exactly one message.
    if (!integer(p, "port", 1, 65535, port, error) || !integer(p, "bridge-port", 0, 65535, bridgePort, error)
        || !integer(p, "latency", 0, 10000, latency, error) || !integer(p, "abort-transfer", 0, 1000000, abortN, error)
        || !integer(p, "flash-error", 1, 127, flashError, error) || !integer(p, "bad-image", 1, 127, badImage, error)
        || !integer(p, "seed", 0, 0x7FFFFFFF, seed, error) || !rate(p, "loss", loss, error)
        || !rate(p, "corrupt-bridge", corrupt, error))
        return fail(usage, error);

    // Quiet silences debug, info and warning in every category; the default hides only the frame
    // log; verbose keeps everything.
    if (p.isSet("quiet"))
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    else if (!p.isSet("verbose"))
        QLoggingCategory::setFilterRules(QStringLiteral("vantor.sim.frames=false"));

    Scenario scenario;
    if (!ScenarioParser::load(p.value("scenario"), scenario, error))
        return fail(badScenario, error);

    Vehicle vehicle(scenario, uint32_t(seed));
    Faults& faults = vehicle.faults();
    faults.lossRate = loss;
    faults.latencyMs = latency;
    faults.corruptRate = corrupt;
    faults.abortTransfer(abortN);
    // Zero means the option was not given, since both options require at least 1.
    if (flashError)
        faults.flashErrorNodes.insert(flashError);
    if (badImage)
        faults.badImageNodes.insert(badImage);
    vehicle.bus()->setPaced(p.isSet("pace"));

    // The lambda holds frames by reference, which is sound because frames lives until main returns
    // after exec. A frame with COB-ID 0x185 and data 01 02 logs as "185 01 02".
    const QLoggingCategory frames("vantor.sim.frames");
    QObject::connect(vehicle.bus(), &BusSegment::carried, &app, [&frames](const kaco::Message& m) {
        QString text = QStringLiteral("%1").arg(m.cob_id, 3, 16, QLatin1Char('0')).toUpper();
        for (int i = 0; i < m.len && i < 8; ++i)
            text += QStringLiteral(" %1").arg(m.data[size_t(i)], 2, 16, QLatin1Char('0')).toUpper();
        qCDebug(frames).noquote() << text;
    });

    // The virtual bus is hosted here unless another process (the program, whose
    // Qt plugin hosts it when it found nobody) has the port already; then the
    // simulator joins that bus as a client.
    CanBusLink link(*vehicle.bus(), faults);
    BusServer server(*vehicle.bus(), faults, p.value("device").toUtf8());

    // What crosses the outer bus, in the trace format the CAN tools share: the
    // modules' frames as they leave, the program's as they arrive, and the
    // frames with 29-bit identifiers that pass the modules by.
    QFile record(p.value("record"));
    // The record file is unbuffered, so each trace line reaches the file as soon as it is written.
    if (p.isSet("record")) {
        if (!record.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            return fail(noRecord, QStringLiteral("cannot write %1: %2").arg(record.fileName(), record.errorString()));
        const QByteArray interface = CanTrace::interfaceName(p.value("device"));
        // On the first failed write the file is closed, and the isOpen check then skips all later
        // frames.
        const auto write = [&record](const CanTraceFrame& frame) {
            if (record.isOpen() && record.write(CanTrace::line(frame)) < 0) {
                qCritical().noquote() << "ERROR: recording stopped: cannot write" << record.fileName() << record.errorString();
                record.close();
            }
        };
        QObject::connect(vehicle.bus(), &BusSegment::carried, &app, [write, interface](const kaco::Message& m) {
            write(CanTraceFrame::fromMessage(m, CanTrace::now(), interface));
        });
        // Frames that pass the modules by, from either the link or the hosted server, are written
        // only when fromCanBusFrame accepts them.
        const auto passing = [write, interface](const QCanBusFrame& f) {
            CanTraceFrame frame;
            if (CanTrace::fromCanBusFrame(f, CanTrace::now(), interface, frame))
                write(frame);
        };
        QObject::connect(&link, &CanBusLink::passedBy, &app, passing);
        QObject::connect(&server, &BusServer::passedBy, &app, passing);
    }
    const QString plugin = p.value("plugin");
    QString busName = QStringLiteral("none");
    bool hosted = false;
    // Tries to host the virtual bus; if the port is in use, hosted stays false and the code below
    // joins that bus as a client. Any other listen failure ends the program.
    if (plugin == QLatin1String("virtualcan")) {
        bool inUse = false;
        hosted = server.listen(quint16(port), error, inUse);
        if (!hosted && !inUse)
            return fail(noBus, error);
        if (hosted)
            busName = QStringLiteral("virtualcan tcp://127.0.0.1:%1/%2 (hosted here)").arg(port).arg(p.value("device"));
    }
    if (plugin != QLatin1String("none") && !hosted) {
        const QString device = plugin == QLatin1String("virtualcan")
                                   ? QStringLiteral("tcp://127.0.0.1:%1/%2").arg(port).arg(p.value("device"))
                                   : p.value("device");
        if (!link.open(plugin, device, 5000, error))
            return fail(noBus, error);
        busName = plugin + QLatin1Char(' ') + device;
    }

    BridgeServer bridge(*vehicle.bus(), faults);
    // The bridge listens only when --bridge-port is given; the 0 default is never used to listen.
    if (p.isSet("bridge-port") && !bridge.listen(quint16(bridgePort), error))
        return fail(noBus, error);

    ControlProtocol protocol(vehicle);
    // Queued, so the quit command's answer is produced before the event loop stops.
    QObject::connect(&protocol, &ControlProtocol::quitRequested, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    ControlChannel control(protocol);
    QObject::connect(&control, &ControlChannel::controlPipeClosed, &app, [] {
        say(QStringLiteral("vantor-sim: control input closed, quitting"));
        QCoreApplication::quit();
    }, Qt::QueuedConnection);
    // Standard input is read unless --no-stdin; when that pipe closes, the connection above quits
    // the program.
    if (!p.isSet("no-stdin"))
        control.readStandardInput();
    if (p.isSet("control") && !control.listen(p.value("control"), error))
        return fail(usage, error);

    // Starts the vehicle only after the bus, the bridge and the control inputs are set up; a
    // failure exits with badScenario.
    if (!vehicle.start(error))
        return fail(badScenario, error);

    // Reports the scenario, its module count, the bus and any bridge port, then one line per
    // module, then "ready" as the last line.
    say(QStringLiteral("vantor-sim: scenario %1: %2 modules on %3%4")
            .arg(scenario.name)
            .arg(scenario.modules.size())
            .arg(busName)
            .arg(p.isSet("bridge-port") ? QStringLiteral(", bridge on 127.0.0.1:%1").arg(bridge.port()) : QString()));
    for (const ModuleSpec& m : scenario.modules)
        say(QStringLiteral("vantor-sim:   node %1 %2").arg(m.nodeId, 3).arg(m.name));
    say(QStringLiteral("vantor-sim: ready"));
    // Runs until a signal, the quit command or a closed control pipe stops the loop; its result is
    // the exit code.
    return app.exec();
}
