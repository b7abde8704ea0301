/*
 * Builds one transport per configured SerialBus plugin plus a Bluetooth transport, moves them to
 * one shared interface thread and collects the names they report into a map from name to
 * transport. Calls into transports go through queued or blocking invocations because the
 * transports live on that other thread, and their answers come back as signals. m_activeInterface,
 * m_connecting and m_disconnectRequested follow the single link. connectInterface records each
 * request, and the connect, fail and disconnect slots settle it. init() must run first, as it
 * creates the thread and the transports.
 */
#include "communication.h"

#include "bluetoothinterface.h"
#include "commons.h"
#include "peakcaninterface.h"

#include <QThread>
#include <QtDebug>

namespace {
// Used only when "interfaces/canPlugins" is not set at all; an empty list stored there stays
// empty.
const QStringList defaultCanPlugins{QStringLiteral("peakcan"), QStringLiteral("socketcan"),
                                    QStringLiteral("virtualcan")};

QStringList stringListSetting(const QString& key, const QStringList& fallback)
{
    const QVariant value = Commons::instance()->getSetting(key);
    if (!value.isValid())
        return fallback;
    QStringList list = value.toStringList();
    // Empty entries are dropped, so a setting holding one empty string gives an empty list.
    list.removeAll(QString());
    return list;
}
} // namespace

Communication::Communication(QObject* parent)
    : QObject(parent)
{
}

Communication::~Communication()
{
    qInfo() << " Communication destructor";
    disconnectInterface();
    // Queued after the disconnect: the transports close, then go with their thread.
    for (CommInterface* iface : qAsConst(m_interfaces))
        QMetaObject::invokeMethod(iface, "deleteLater", Qt::QueuedConnection);
    if (m_interfaceThread) {
        m_interfaceThread->quit();
        // The destructor blocks until the interface thread has stopped.
        m_interfaceThread->wait();
    }
    qInfo() << " Communication destructor done";
}

QStringList Communication::canPlugins()
{
    return stringListSetting(QStringLiteral("interfaces/canPlugins"), defaultCanPlugins);
}

QStringList Communication::networkBridges()
{
    return stringListSetting(QStringLiteral("interfaces/networkBridges"), {});
}

void Communication::setThread(QThread* thread, const QString& name)
{
    thread->setObjectName(name);
    // init runs on the new thread when it starts, because this object has moved there by then.
    connect(thread, &QThread::started, this, &Communication::init);
    moveToThread(thread);
}

void Communication::init()
{
    qInfo() << "init comm";
    // The thread is a child of this object and is created on this object's thread.
    m_interfaceThread = new QThread(this);
    m_interfaceThread->setObjectName(QStringLiteral("interfaceThread"));

    m_interfaces = createTransports();
    for (CommInterface* iface : qAsConst(m_interfaces)) {
        // Only the Bluetooth transport reports discovery errors; for the others the cast gives
        // null.
        if (auto* bluetooth = qobject_cast<BluetoothInterface*>(iface))
            connect(bluetooth, &BluetoothInterface::discoveryError, this, &Communication::btDiscoveryError);
        connect(iface, &CommInterface::scanningChanged, this, &Communication::checkScanning);
        connect(iface, &CommInterface::availableInterface, this, &Communication::gotInterfaces);
        // The connections are made before the move, so transport signals reach this object queued
        // across the two threads.
        iface->setThread(m_interfaceThread);
    }
    m_interfaceThread->start(QThread::InheritPriority);
}

QList<CommInterface*> Communication::createTransports()
{
    QList<CommInterface*> transports;
    // The virtual bus chooses its server through the device name: a
    // "tcp://host:port" setting points all its channels there.
    const QString virtualServer =
        Commons::instance()->getSetting(QStringLiteral("interfaces/virtualCanServer")).toString();
    // Transports follow the order of the setting, and the Bluetooth one always comes last.
    for (const QString& plugin : canPlugins()) {
        const QString prefix = plugin == QLatin1String("virtualcan") && !virtualServer.isEmpty()
            ? virtualServer + QLatin1Char('/')
            : QString();
        transports.append(new PeakCanInterface(plugin, prefix));
    }
    transports.append(new BluetoothInterface(networkBridges()));
    return transports;
}

void Communication::refreshInterfaces()
{
    m_availableInterfaces.clear();
    // The list is announced empty first; each transport then reports its instances again, one
    // gotInterfaces call per name.
    emit interfacesChanged(QStringList());
    for (CommInterface* iface : qAsConst(m_interfaces))
        QMetaObject::invokeMethod(iface, "updateAvailableInstances", Qt::AutoConnection);
}

void Communication::gotInterfaces(CommInterface* iface, QString interfaceName)
{
    // A name reported twice keeps the last transport, and keys() comes out sorted.
    m_availableInterfaces.insert(interfaceName, iface);
    emit interfacesChanged(m_availableInterfaces.keys());
}

void Communication::checkScanning()
{
    bool scanning = false;
    for (CommInterface* iface : qAsConst(m_interfaces)) {
        // Stops at the first transport that is scanning; each ask may block until that transport's
        // thread answers.
        if (askIsScanning(iface)) {
            scanning = true;
            break;
        }
    }
    // Only a change is signalled; m_scanning is atomic so that isScanning can read it from other
    // threads.
    if (scanning == m_scanning)
        return;
    m_scanning = scanning;
    emit scanningChanged();
    qInfo().noquote() << " Comm: scanning changed: " + QString::fromLatin1(scanning ? "true" : "false");
}

bool Communication::askIsScanning(CommInterface* iface) const
{
    // The transport's state belongs to its own thread: ask there.
    bool scanning = false;
    const Qt::ConnectionType type =
        iface->thread() == QThread::currentThread() ? Qt::DirectConnection : Qt::BlockingQueuedConnection;
    QMetaObject::invokeMethod(iface, "isScanning", type, Q_RETURN_ARG(bool, scanning));
    return scanning;
}

void Communication::connectInterface(QString name)
{
    CommInterface* iface = m_availableInterfaces.value(name, nullptr);
    // An unknown name fails at once, and the open link is left alone.
    if (!iface) {
        qWarning().noquote() << "cannot connect to unknown interface " + name;
        emit interfaceConnectFailed(name);
        return;
    }
    // One link at a time: close the open one before another takes the bus.
    if (m_activeInterface && m_activeInterface != iface)
        disconnectInterface();
    // UniqueConnection keeps repeated attempts from connecting a slot twice, which would deliver
    // each signal twice.
    connect(iface, &CommInterface::interfaceConnected, this, &Communication::interfaceDidConnect, Qt::UniqueConnection);
    connect(iface, &CommInterface::interfaceDisconnected, this, &Communication::interfaceDidDisconnect,
            Qt::UniqueConnection);
    connect(iface, &CommInterface::connectFailed, this, &Communication::interfaceDidFailToConnect,
            Qt::UniqueConnection);
    // The name is kept so that a failure reported later, by signal, can be turned back into the
    // name asked for.
    m_connecting.insert(iface, name);
    // The transport answers on its own thread: false at once, or later by signal.
    QMetaObject::invokeMethod(
        iface,
        [this, iface, name] {
            // This runs on the transport's thread; an immediate false is queued back so that
            // interfaceDidFailToConnect runs on this object's thread.
            if (!iface->connectDevice(name))
                QMetaObject::invokeMethod(this, [this, iface] { interfaceDidFailToConnect(iface); },
                                          Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void Communication::interfaceDidFailToConnect(CommInterface* iface)
{
    // take() removes the entry; a transport with no entry yields an empty name.
    emit interfaceConnectFailed(m_connecting.take(iface));
}

void Communication::interfaceDidConnect(CommInterface* iface)
{
    m_connecting.remove(iface);
    m_activeInterface = iface;
    emit interfaceConnectedChanged(iface, true);
}

void Communication::disconnectInterface()
{
    if (!m_activeInterface)
        return;
    // Queued, so the transport closes on its own thread; the flag tells interfaceDidDisconnect
    // that the drop was asked for.
    QMetaObject::invokeMethod(m_activeInterface, "disconnectDevice", Qt::QueuedConnection);
    m_disconnectRequested = true;
}

void Communication::interfaceDidDisconnect(CommInterface* iface)
{
    // Only the active link changes the connected state; any report still goes through the flag
    // check below.
    if (iface == m_activeInterface) {
        emit interfaceConnectedChanged(iface, false);
        m_activeInterface = nullptr;
    }
    // A requested disconnect clears the flag; any other counts as the interface being lost.
    if (m_disconnectRequested) {
        m_disconnectRequested = false;
        return;
    }
    qWarning() << "interface disconnected itself!";
    emit interfaceLost();
}
