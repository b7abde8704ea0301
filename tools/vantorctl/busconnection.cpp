/*
 * Puts a PeakCanInterface transport on its own thread next to a kaco::Master, which is either
 * supplied or created here and run on a second thread, and gives the command-line tool blocking
 * helpers on top of them. open must come first: it creates the transport and, unless the caller
 * only listens, wires frames both ways between transport and master. reachNode and commandNode
 * then block the calling thread while the master's SDO client or the transport's received frames
 * answer. The destructor removes the transport on its own thread before stopping both threads.
 */
#include "busconnection.h"

#include "comminterface.h"
#include "peakcaninterface.h"

#include "core/nmt.h"
#include "core/sdo_error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

// m_ownMaster is declared before m_master, so it is already built when m_master takes its pointer
// here.
BusConnection::BusConnection(kaco::Master* master)
    : m_ownMaster(master ? nullptr : std::make_unique<kaco::Master>())
    , m_master(master ? master : m_ownMaster.get())
{
    // Signals between the caller's, the master's and the interface thread are queued, and queued
    // arguments need registered metatypes.
    kaco::register_message_type();
    qRegisterMetaType<kaco::Device*>("kaco::Device*");
    // Only a master created here is moved to the master thread; a supplied master stays in the
    // thread it already lives in.
    if (m_ownMaster) {
        m_ownMaster->moveToThread(&m_masterThread);
        m_masterThread.start();
    }
}

BusConnection::~BusConnection()
{
    if (m_transport) {
        // The transport belongs to the interface thread, so it is disconnected and deleted there,
        // and the caller waits for that before the thread is stopped.
        QMetaObject::invokeMethod(m_transport, [this] {
            m_transport->disconnectDevice();
            delete m_transport;
        }, Qt::BlockingQueuedConnection);
        m_interfaceThread.quit();
        m_interfaceThread.wait();
    }
    m_masterThread.quit();
    m_masterThread.wait();
}

QString BusConnection::pluginOf(const QString& name)
{
    // For example "virtualcan:can0" gives "virtualcan"; a name with no colon gives "peakcan".
    const int colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 ? QStringLiteral("peakcan") : name.left(colon);
}

bool BusConnection::open(const QString& name, const QString& busServer, int timeoutMs, QString& error, bool withMaster)
{
    const QString plugin = pluginOf(name);
    const QString prefix = plugin == QLatin1String("virtualcan") && !busServer.isEmpty()
                               ? (busServer.endsWith(QLatin1Char('/')) ? busServer : busServer + QLatin1Char('/'))
                               : QString();
    m_transport = new PeakCanInterface(plugin, prefix);
    m_transport->moveToThread(&m_interfaceThread);
    m_interfaceThread.start();
    if (withMaster) {
        // Direct: the master hands SDO answers to the waiting caller at once and
        // queues the rest to its own thread.
        QObject::connect(m_transport, &CommInterface::receivedMessage, m_master, &kaco::Master::receivedFromTransport,
                         Qt::DirectConnection);
        QObject::connect(&m_master->core, &kaco::Core::sendMessage, m_transport, &CommInterface::sendMessage,
                         Qt::QueuedConnection);
    }

    // The handler is connected before connectDevice runs, so a connected signal emitted during
    // that call is not lost.
    bool connected = false;
    QEventLoop wait;
    QObject::connect(m_transport, &CommInterface::interfaceConnected, &wait, [&] {
        connected = true;
        wait.quit();
    });
    bool started = false;
    QMetaObject::invokeMethod(m_transport, [&] {
        m_transport->updateAvailableInstances();
        started = m_transport->connectDevice(name);
    }, Qt::BlockingQueuedConnection);
    if (!started) {
        error = QStringLiteral("interface \"%1\" does not exist or cannot be opened (see `vantorctl list`)").arg(name);
        return false;
    }
    // connected changes only when this thread's event loop delivers the queued signal, so it is
    // normally still false here, and exec delivers a signal already queued or waits up to
    // timeoutMs for it.
    if (!connected) {
        QTimer::singleShot(timeoutMs, &wait, &QEventLoop::quit);
        wait.exec();
    }
    if (!connected) {
        error = QStringLiteral("interface \"%1\" did not come up within %2 ms").arg(name).arg(timeoutMs);
        return false;
    }
    return true;
}

kaco::Device* BusConnection::node(quint8 id)
{
    // Linear search over the master's devices; the first device with this id wins.
    for (size_t i = 0; i < m_master->num_devices(); ++i)
        if (m_master->get_device(i).get_node_id() == id)
            return &m_master->get_device(i);
    return nullptr;
}

kaco::Device* BusConnection::reachNode(quint8 id, int timeoutMs)
{
    // The deadline starts before the first attempt, so the time spent in blocking SDO reads counts
    // against timeoutMs.
    const QDeadlineTimer deadline(timeoutMs);
    const auto answers = [this, id] {
        try {
            m_master->core.sdo.upload(id, 0x1000, 0);
            return true;
        } catch (const kaco::sdo_error& e) {
            return e.get_code() != kaco::sdo_error::response_timeout; // an abort is an answer too
        } catch (const std::exception&) {
            return false;
        }
    };
    for (;;) {
        if (kaco::Device* found = node(id))
            return found;
        // Each attempt blocks until the node answers or the SDO transfer times out, so that
        // timeout mostly sets how often a silent node is asked.
        if (answers()) {
            // Known as if its heartbeat had come.
            m_master->device_alive_callback(id);
            return node(id);
        }
        if (deadline.hasExpired())
            return nullptr;
        // Lets this thread's queued events run for up to 10 ms between attempts.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

bool BusConnection::commandNode(quint8 id, quint8 command, quint8 expectedState, int timeoutMs)
{
    bool confirmed = false;
    QEventLoop wait;
    QObject::connect(m_transport, &CommInterface::receivedMessage, &wait, [&](const kaco::Message& m) {
        // A heartbeat is on COB-ID 0x700 + node id, and the state byte is compared without its top
        // bit: node 5 answering "start" sends 0x705 with 0x05.
        if (m.cob_id == 0x700 + id && m.len >= 1 && (m.data[0] & 0x7F) == expectedState) {
            confirmed = true;
            wait.quit();
        }
    });
    // The command is queued to the master, so it is sent from the master's thread; the listener
    // above is already connected and cannot miss a fast answer.
    QMetaObject::invokeMethod(m_master, [this, id, command] {
        m_master->core.nmt.send_nmt_message(id, kaco::NMT::Command(command));
    }, Qt::QueuedConnection);
    // Without the expected heartbeat the loop ends after timeoutMs and the result is false.
    QTimer::singleShot(timeoutMs, &wait, &QEventLoop::quit);
    wait.exec();
    return confirmed;
}
