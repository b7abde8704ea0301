// Round trips per second over the virtual CAN bus: a frame leaves through the
// transport on its own thread, a peer on another thread echoes it, and it comes
// back to the sender's thread. Baseline: the same echo answered to a bare
// SerialBus device on the sender's thread.
#include "benchutil.h"
#include "peakcaninterface.h"

#include <QCanBus>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

namespace {
// Frames per measurement, with one in flight at a time.
constexpr int roundTrips = 2000;

// Answers every frame with the same frame, on its own thread.
class EchoPeer : public QObject
{
public:
    // Must be constructed on the peer thread, as main does, so the device and its echo slot live
    // there.
    explicit EchoPeer(const QString& device)
    {
        m_device.reset(QCanBus::instance()->createDevice("virtualcan", device));
        connect(m_device.get(), &QCanBusDevice::framesReceived, this, [this] {
            // Drains every frame of the batch and writes each back unchanged.
            while (m_device->framesAvailable())
                m_device->writeFrame(m_device->readFrame());
        });
        m_device->connectDevice();
    }

private:
    std::unique_ptr<QCanBusDevice> m_device;
};

// A frame with identifier 0x601 and length 8, sent through the transport.
kaco::Message ping()
{
    kaco::Message m;
    m.cob_id = 0x601;
    m.len = 8;
    return m;
}

// Sends one frame, waits for the echo, repeats; returns round trips per second.
double measure(const std::function<void()>& send, QObject* receiver, const char* receivedSignal)
{
    int remaining = roundTrips;
    QEventLoop loop;
    QMetaObject::Connection echo;
    // Each echo counts one round trip and only then sends the next, so exactly one frame is in
    // flight.
    const auto onEcho = [&] {
        if (--remaining == 0)
            loop.quit();
        else
            send();
    };
    // The tag "transport" selects the transport's receivedMessage signal; any other tag reads
    // frames from the bare QCanBusDevice.
    if (qstrcmp(receivedSignal, "transport") == 0)
        echo = QObject::connect(static_cast<CommInterface*>(receiver), &CommInterface::receivedMessage, &loop, onEcho);
    else
        echo = QObject::connect(static_cast<QCanBusDevice*>(receiver), &QCanBusDevice::framesReceived, &loop, [&] {
            auto* device = static_cast<QCanBusDevice*>(receiver);
            while (device->framesAvailable()) {
                // Frames that arrive together are each counted, one round trip apiece.
                device->readFrame();
                onEcho();
            }
        });
    QElapsedTimer timer;
    timer.start();
    send();
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    // Disconnecting keeps this round's handler from counting echoes in the next measurement.
    QObject::disconnect(echo);
    return roundTrips / (double(timer.nsecsElapsed()) / 1e9);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qSetMessagePattern(QString());
    // Listening on port 0 yields a free local port, which is closed again so the virtual bus can
    // take it.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const QString prefix = QStringLiteral("tcp://127.0.0.1:%1/").arg(probe.serverPort());
    probe.close();

    QThread peerThread, interfaceThread;
    peerThread.start();
    EchoPeer* peer = nullptr;
    QObject peerHome;
    peerHome.moveToThread(&peerThread);
    // Blocks until the peer exists, built on its own thread.
    QMetaObject::invokeMethod(&peerHome, [&] { peer = new EchoPeer(prefix + "can0"); }, Qt::BlockingQueuedConnection);

    auto* transport = new PeakCanInterface("virtualcan", prefix);
    // The transport moves to its own thread before that thread starts.
    transport->setThread(&interfaceThread);
    interfaceThread.start();
    bool opened = false;
    QObject::connect(transport, &CommInterface::interfaceConnected, &app, [&] { opened = true; });
    // Blocks until the instance list is known, so the queued connectDevice can find
    // virtualcan:can0.
    QMetaObject::invokeMethod(transport, "updateAvailableInstances", Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(transport, "connectDevice", Qt::QueuedConnection, Q_ARG(QString, "virtualcan:can0"));
    // The interfaceConnected signal, delivered to the main thread, sets opened.
    while (!opened)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QThread::msleep(200); // the bus server routes to a client once it has joined

    // The bare device lives on the main thread and is echoed by the same peer.
    std::unique_ptr<QCanBusDevice> bare(QCanBus::instance()->createDevice("virtualcan", prefix + "can0"));
    bare->connectDevice();
    while (bare->state() != QCanBusDevice::ConnectedState)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QThread::msleep(200);

    std::vector<double> viaTransport, viaBare;
    for (int round = 0; round < 5; ++round) {
        // sendMessage is queued to the transport's thread, which is the path under test.
        viaTransport.push_back(measure(
            [&] { QMetaObject::invokeMethod(transport, "sendMessage", Qt::QueuedConnection, Q_ARG(kaco::Message, ping())); },
            transport, "transport"));
        viaBare.push_back(measure([&] { bare->writeFrame(QCanBusFrame(0x601, QByteArray(8, '\0'))); }, bare.get(),
                                  "device"));
    }
    const double ours = bench::median(viaTransport);
    const double baseline = bench::median(viaBare);
    bench::report("round trips/s through the transport threads (median)", ours, "/s");
    bench::report("round trips/s with a bare device on one thread (median)", baseline, "/s");
    bench::report("transport / bare", ours / baseline, "x");

    // Teardown: the transport is deleted on its own thread and the peer on its own, before each
    // thread quits.
    QMetaObject::invokeMethod(transport, "deleteLater");
    QMetaObject::invokeMethod(&peerHome, [&] { delete peer; }, Qt::BlockingQueuedConnection);
    interfaceThread.quit();
    interfaceThread.wait();
    peerThread.quit();
    peerThread.wait();
    return 0;
}
