// Where the time of one expedited SDO read goes, hop by hop, on the program's
// road: the caller (a node handler) hands the request to the core, the
// transport thread writes it to the virtual bus, the simulator carries it and
// the answer (paced like a 1 Mbit/s bus or not), the transport thread reads the
// answer and hands it straight to the waiting caller, which wakes up. Everything
// runs in this process, the simulator on a thread of its own, so one clock
// stamps every hop. Prints the median of each hop in microseconds and, for the
// paced bus, the whole read against the two frames' time on the bus.
#include "benchutil.h"

#include "busserver.h"
#include "canframebits.h"
#include "freeport.h"
#include "master/master.h"
#include "peakcaninterface.h"
#include "precisealarm.h"
#include "scenario.h"
#include "vehicle.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QThread>

#include <vector>

using namespace vehiclesim;

namespace {

constexpr int reads = 3000;

struct Stamps {
    std::vector<qint64> asked, written, requestCarried, answerCarried, read, woke;
    void reserve()
    {
        for (auto* v : {&asked, &written, &requestCarried, &answerCarried, &read, &woke})
            v->reserve(reads + 16);
    }
};

double medianUs(const std::vector<qint64>& from, const std::vector<qint64>& to)
{
    std::vector<double> d;
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        d.push_back(double(to[i] - from[i]) / 1000.0);
    return bench::median(d);
}

void measure(bool paced)
{
    const quint16 port = freePort();
    Stamps s;
    s.reserve();

    // The simulator on its own thread, hosting the bus.
    QThread simThread;
    QObject simHome;
    simHome.moveToThread(&simThread);
    simThread.start();
    Vehicle* vehicle = nullptr;
    BusServer* server = nullptr;
    QMetaObject::invokeMethod(&simHome, [&] {
        Scenario scenario;
        QString error;
        ScenarioParser::load("standalone", scenario, error);
        scenario.modules[0].generators.clear();
        vehicle = new Vehicle(scenario);
        server = new BusServer(*vehicle->bus(), vehicle->faults(), "can0");
        bool inUse = false;
        server->listen(port, error, inUse);
        vehicle->start(error);
        vehicle->bus()->setPaced(paced);
        QObject::connect(vehicle->bus(), &BusSegment::carried, vehicle, [&s](const kaco::Message& m) {
            if (m.cob_id == 0x605)
                s.requestCarried.push_back(PreciseAlarm::now());
            else if (m.cob_id == 0x585)
                s.answerCarried.push_back(PreciseAlarm::now());
        });
    }, Qt::BlockingQueuedConnection);

    // The program's stack: transport thread, master thread, caller here.
    QThread interfaceThread, masterThread;
    kaco::register_message_type();
    auto* transport = new PeakCanInterface("virtualcan", QStringLiteral("tcp://127.0.0.1:%1/").arg(port));
    transport->moveToThread(&interfaceThread);
    kaco::Master master;
    master.moveToThread(&masterThread);
    interfaceThread.start();
    masterThread.start();
    QObject interfaceHook;
    interfaceHook.moveToThread(&interfaceThread);
    // The stamps are connected before the stack's own connections, so each is
    // taken as the thread picks the frame up.
    QObject::connect(&master.core, &kaco::Core::sendMessage, &interfaceHook,
                     [&s](const kaco::Message&) { s.written.push_back(PreciseAlarm::now()); }, Qt::QueuedConnection);
    QObject::connect(transport, &CommInterface::receivedMessage, transport, [&s](const kaco::Message& m) {
        if (m.cob_id == 0x585)
            s.read.push_back(PreciseAlarm::now());
    }, Qt::DirectConnection);
    QObject::connect(transport, &CommInterface::receivedMessage, &master, &kaco::Master::receivedFromTransport,
                     Qt::DirectConnection);
    QObject::connect(&master.core, &kaco::Core::sendMessage, transport, &CommInterface::sendMessage,
                     Qt::QueuedConnection);
    QMetaObject::invokeMethod(transport, [&] {
        transport->updateAvailableInstances();
        transport->connectDevice("virtualcan:can0");
    }, Qt::BlockingQueuedConnection);
    QThread::msleep(Module::bootWindowMs + 300);

    master.core.sdo.upload(5, 0x1000, 0); // warm-up
    s = Stamps();
    s.reserve();
    for (int i = 0; i < reads; ++i) {
        s.asked.push_back(PreciseAlarm::now());
        master.core.sdo.upload(5, 0x1000, 0);
        s.woke.push_back(PreciseAlarm::now());
    }
    QThread::msleep(50);

    const char* bus = paced ? "paced" : "unpaced";
    const auto hop = [&](const char* what, const std::vector<qint64>& from, const std::vector<qint64>& to) {
        bench::report(qPrintable(QStringLiteral("%1: %2 [us]").arg(bus, what)), medianUs(from, to), "us");
    };
    hop("caller -> transport thread", s.asked, s.written);
    hop("transport -> simulator carried the request", s.written, s.requestCarried);
    hop("simulator: request carried -> answer carried", s.requestCarried, s.answerCarried);
    hop("simulator answer -> transport thread read it", s.answerCarried, s.read);
    hop("transport thread read it -> caller woke", s.read, s.woke);
    const double whole = medianUs(s.asked, s.woke);
    hop("whole read", s.asked, s.woke);
    if (paced) {
        kaco::Message request, answer;
        request.cob_id = 0x605;
        request.len = 8;
        request.data = {0x40, 0x00, 0x10, 0, 0, 0, 0, 0};
        answer.cob_id = 0x585;
        answer.len = 8;
        answer.data = {0x43, 0x00, 0x10, 0x00, 0x00, 0x02, 0x04, 0x30};
        const double busUs = CanFrameBits::count(request) + CanFrameBits::count(answer);
        bench::report("paced: the two frames' time on a 1 Mbit/s bus [us]", busUs, "us");
        std::printf("%-55s %14.2f\n", "paced: whole read / bus time of its two frames", whole / busUs);
    } else {
        bench::report("unpaced: reads per second", 1e6 / whole, "/s");
    }

    QMetaObject::invokeMethod(transport, [&] { transport->disconnectDevice(); delete transport; },
                              Qt::BlockingQueuedConnection);
    interfaceThread.quit();
    interfaceThread.wait();
    masterThread.quit();
    masterThread.wait();
    QMetaObject::invokeMethod(&simHome, [&] { delete server; delete vehicle; }, Qt::BlockingQueuedConnection);
    simThread.quit();
    simThread.wait();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qSetMessagePattern(QString());
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\nqt.canbus*=false"));
    measure(false);
    measure(true);
    return 0;
}
