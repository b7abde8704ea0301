// The simulator on the virtual CAN bus it hosts: how many frames per second it
// relays (SDO requests in, answers out, a window of requests in flight),
// against a bare echo on Qt's own bus server as baseline; the same with the
// 1 Mbit/s pacing on, as a share of the physical limit; and the pacing error
// of the bus model (time the paced frames took against the time their bits
// need at 1 Mbit/s), for long runs and for single request/answer pairs.
#include "benchutil.h"

#include "bussegment.h"
#include "busserver.h"
#include "canbuslink.h"
#include "canframebits.h"
#include "freeport.h"
#include "scenario.h"
#include "vehicle.h"

#include <QCanBus>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

#include <random>

using namespace vehiclesim;

namespace {

constexpr int requests = 6000;
constexpr int window = 16;
constexpr int rounds = 5;

// The program's side: sends expedited reads of 0x1000 to node 5, keeping a
// window of them in flight; lives on its own thread.
class Client : public QObject
{
    Q_OBJECT
public:
    explicit Client(const QString& device) : m_device(device) {}

public slots:
    void open()
    {
        m_bus.reset(QCanBus::instance()->createDevice("virtualcan", m_device));
        connect(m_bus.get(), &QCanBusDevice::framesReceived, this, &Client::received);
        m_bus->connectDevice();
    }
    void close() { m_bus.reset(); }
    // Returns answers per second; 0 when the bus does not carry them.
    double run()
    {
        // The bus server forwards to a new client only a moment after it joined.
        QEventLoop wait;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &wait, [&] {
            if (m_answers > 0)
                wait.quit();
            else
                send();
        });
        m_answers = 0;
        poll.start(20);
        QTimer::singleShot(5000, &wait, &QEventLoop::quit);
        wait.exec();
        QThread::msleep(50);
        QCoreApplication::processEvents();
        m_answers = 0;
        m_sent = 0;
        m_loop = new QEventLoop;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < window; ++i)
            send();
        QTimer::singleShot(60000, m_loop, &QEventLoop::quit);
        m_loop->exec();
        delete m_loop;
        m_loop = nullptr;
        return m_answers >= requests ? m_answers / (double(timer.nsecsElapsed()) / 1e9) : 0;
    }

private:
    void send()
    {
        ++m_sent;
        m_bus->writeFrame(QCanBusFrame(0x605, QByteArray::fromHex("4000100000000000")));
    }
    void received()
    {
        while (m_bus->framesAvailable()) {
            if (m_bus->readFrame().frameId() != 0x585)
                continue;
            ++m_answers;
            if (m_loop && m_answers >= requests)
                m_loop->quit();
            else if (m_loop && m_sent < requests + window)
                send();
        }
    }

    QString m_device;
    std::unique_ptr<QCanBusDevice> m_bus;
    int m_answers = 0;
    int m_sent = 0;
    QEventLoop* m_loop = nullptr;
};

// Baseline: answers every request itself, without any module behind it.
class Echo : public QObject
{
public:
    explicit Echo(const QString& device)
    {
        m_bus.reset(QCanBus::instance()->createDevice("virtualcan", device));
        connect(m_bus.get(), &QCanBusDevice::framesReceived, this, [this] {
            while (m_bus->framesAvailable()) {
                if (m_bus->readFrame().frameId() == 0x605)
                    m_bus->writeFrame(QCanBusFrame(0x585, QByteArray::fromHex("4300100000020430")));
            }
        });
        m_bus->connectDevice();
    }

private:
    std::unique_ptr<QCanBusDevice> m_bus;
};

double answersPerSecond(const QString& device)
{
    QThread thread;
    Client client(device);
    client.moveToThread(&thread);
    thread.start();
    QMetaObject::invokeMethod(&client, "open", Qt::BlockingQueuedConnection);
    double rate = 0;
    // The client's loop runs on its thread; this thread keeps serving the bus.
    QEventLoop here;
    QMetaObject::invokeMethod(&client, [&] {
        rate = client.run();
        QMetaObject::invokeMethod(&here, "quit", Qt::QueuedConnection);
    }, Qt::QueuedConnection);
    here.exec();
    QMetaObject::invokeMethod(&client, "close", Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    return rate;
}

Scenario standalone()
{
    Scenario s;
    QString error;
    ScenarioParser::load("standalone", s, error);
    s.modules[0].generators.clear(); // only the requests on the bus
    return s;
}

// Frames through a paced bus, all offered at once: measured time / model time - 1.
double pacingError(int frames, std::mt19937& random)
{
    BusSegment bus("paced");
    bus.setPaced(true);
    struct Sink : BusEndpoint {
        void deliver(const kaco::Message&) override { ++count; }
        int count = 0;
    } sink;
    struct Source : BusEndpoint {
        void deliver(const kaco::Message&) override {}
    } source;
    bus.attach(&sink);
    bus.attach(&source);
    qint64 modelUs = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < frames; ++i) {
        kaco::Message m;
        m.cob_id = uint16_t(0x180 + random() % 0x600);
        m.len = 8;
        for (auto& b : m.data)
            b = uint8_t(random());
        modelUs += CanFrameBits::count(m);
        bus.send(m, &source);
    }
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (sink.count == frames)
            loop.quit();
    });
    poll.start(0);
    loop.exec();
    return double(timer.nsecsElapsed()) / 1000.0 / double(modelUs) - 1.0;
}

// One request to node 5 and its answer on an idle paced bus, many times: the
// median of (time to the answer) - (both frames' bit times), in microseconds.
double pairError(Vehicle& vehicle)
{
    struct Asker : BusEndpoint {
        void deliver(const kaco::Message& m) override
        {
            if (m.cob_id == 0x585)
                answeredAt = PreciseAlarm::now();
        }
        qint64 answeredAt = -1;
    } asker;
    BusSegment& bus = *vehicle.bus();
    bus.attach(&asker);
    kaco::Message request;
    request.cob_id = 0x605;
    request.len = 8;
    request.data = {0x40, 0x00, 0x10, 0, 0, 0, 0, 0};
    std::vector<double> errors;
    for (int i = 0; i < 300; ++i) {
        asker.answeredAt = -1;
        const qint64 sent = PreciseAlarm::now();
        bus.send(request, &asker);
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (asker.answeredAt >= 0)
                loop.quit();
        });
        poll.start(0);
        loop.exec();
        kaco::Message answer;
        answer.cob_id = 0x585;
        answer.len = 8;
        answer.data = {0x43, 0x00, 0x10, 0x00, 0x00, 0x02, 0x04, 0x30};
        const double modelUs = CanFrameBits::count(request) + CanFrameBits::count(answer);
        errors.push_back(double(asker.answeredAt - sent) / 1000.0 - modelUs);
        QThread::usleep(500);
    }
    bus.detach(&asker);
    return bench::median(errors);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qSetMessagePattern(QString());
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\nqt.canbus*=false"));
    const double physicalLimit = 1e6 / 111.0; // frames of 8 bytes without stuff bits

    // One bus server per process: every round uses the same port.
    const QString device = QStringLiteral("tcp://127.0.0.1:%1/can0").arg(freePort());
    // The simulator hosts its own bus on another port; Qt's server stays on the first.
    const quint16 simPort = freePort();
    const QString simDevice = QStringLiteral("tcp://127.0.0.1:%1/can0").arg(simPort);
    std::vector<double> echo, sim, paced;
    for (int r = 0; r < rounds; ++r) {
        {
            Echo baseline(device);
            QThread::msleep(100);
            QCoreApplication::processEvents();
            echo.push_back(2 * answersPerSecond(device));
        }
        for (const bool pace : {false, true}) {
            Vehicle vehicle(standalone());
            BusServer server(*vehicle.bus(), vehicle.faults(), "can0");
            QString error;
            bool inUse = false;
            if (!server.listen(simPort, error, inUse) || !vehicle.start(error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            vehicle.bus()->setPaced(pace);
            QEventLoop boot;
            QTimer::singleShot(Module::bootWindowMs + 200, &boot, &QEventLoop::quit);
            boot.exec();
            (pace ? paced : sim).push_back(2 * answersPerSecond(simDevice));
        }
    }
    const double echoRate = bench::median(echo);
    const double simRate = bench::median(sim);
    const double pacedRate = bench::median(paced);
    bench::report("virtual bus, bare echo (frames/s, baseline)", echoRate, "frames/s");
    bench::report("simulator's own bus, relayed (frames/s)", simRate, "frames/s");
    std::printf("%-55s %14.2f\n", "  simulator / bare echo", simRate / echoRate);
    bench::report("simulator's own bus paced at 1 Mbit/s (frames/s)", pacedRate, "frames/s");
    std::printf("%-55s %14.2f\n", "  paced / physical limit of 8-byte frames (9009/s)", pacedRate / physicalLimit);

    std::mt19937 random(5);
    for (const int frames : {100, 2000}) {
        std::vector<double> errors;
        for (int r = 0; r < 9; ++r)
            errors.push_back(100.0 * pacingError(frames, random));
        bench::report(qPrintable(QStringLiteral("pacing error, %1 frames offered at once (%)").arg(frames)),
                      bench::median(errors), "%");
    }
    {
        Vehicle vehicle(standalone());
        QString error;
        vehicle.start(error);
        vehicle.bus()->setPaced(true);
        QEventLoop boot;
        QTimer::singleShot(Module::bootWindowMs + 200, &boot, &QEventLoop::quit);
        boot.exec();
        bench::report("pacing error, single request/answer pair (median, us)", pairError(vehicle), "us");
    }
    return 0;
}

#include "bench_vehiclesim.moc"
