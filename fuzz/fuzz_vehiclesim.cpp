// The simulator's own inputs from outside: scenario files, control lines, and
// the bytes a client sends to the bridge stand-in (tunnel frames that go onto
// the simulated bus, where the modules answer them).
//
// Input: byte 0 picks the kind (0 scenario file, 1 control lines, 2 bridge
// bytes); the rest is the file, the lines, or the bytes. Lines and bytes go to
// one two-leg system, started once and kept: what a line changed (a silent
// node, a fault) stays for the next input, as it would in a session.

#include "fuzz_persistent_rig.h"
#include "fuzz_quiet.h"

#include "controlprotocol.h"
#include "externalport.h"
#include "scenario.h"
#include "tunnelcodec.h"
#include "vehicle.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <memory>

namespace {

using namespace vehiclesim;

// The bridge stand-in's side of the bus without its socket: frames in, answers dropped.
class BridgeInput : public ExternalPort
{
public:
    using ExternalPort::ExternalPort;
    void put(const kaco::Message& frame) { fromOutside(frame); }

protected:
    void toOutside(const kaco::Message&) override {}
};

struct Rig {
    std::unique_ptr<Vehicle> vehicle;
    std::unique_ptr<ControlProtocol> control;
    std::unique_ptr<BridgeInput> bridge;

    Rig()
    {
        Scenario scenario;
        QString error;
        if (!ScenarioParser::load(QStringLiteral("system"), scenario, error))
            qFatal("%s", qPrintable(error));
        vehicle = std::make_unique<Vehicle>(scenario);
        if (!vehicle->start(error))
            qFatal("%s", qPrintable(error));
        // The modules answer once booted.
        QElapsedTimer boot;
        boot.start();
        while (boot.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        control = std::make_unique<ControlProtocol>(*vehicle);
        bridge = std::make_unique<BridgeInput>(*vehicle->bus(), vehicle->faults());
    }
};

Rig& rig()
{
    static Rig r;
    return r;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    silence_diagnostics();
    rig();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray body(reinterpret_cast<const char*>(data + 1), int(size - 1));
    switch (data[0] % 3) {
    case 0: {
        Scenario scenario;
        QString error;
        ScenarioParser::parse(body, QStringLiteral("fuzz.json"), scenario, error);
        break;
    }
    case 1:
        for (const QByteArray& line : body.split('\n'))
            rig().control->execute(QString::fromUtf8(line));
        QCoreApplication::processEvents();
        break;
    default: {
        TunnelCodec codec;
        for (const kaco::Message& frame : codec.parse(body))
            rig().bridge->put(frame);
        QCoreApplication::processEvents();
        break;
    }
    }
    drop_silenced_output();
    return 0;
}
