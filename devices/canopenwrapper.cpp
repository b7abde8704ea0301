/*
 * Links the GUI thread to the CANopen master. Each node gets a CanOpenDevice handler on its own
 * thread in m_handlers and an AbstractDevice model on the GUI thread in m_devices, both keyed by
 * node ID. Screen requests reach a handler through invocations made under m_mapMutex, and the
 * handler's signals come back to update models, function lists and event-log progress. A node
 * enters through deviceAdded, or through its CPU's module information when it sits behind a
 * gateway, and leaves through deleteDevice, whose retired handler reports back in deviceDeleted.
 * Wherever both locks are held, m_deletionMutex is taken before m_mapMutex.
 */
#include "canopenwrapper.h"

#include "abstractproperty.h"
#include "canopendevice.h"
#include "devicetypes.h"
#include "dictionarycatalogue.h"
#include "logentry.h"
#include "pdomap.h"
#include "srdomap.h"
#include "srdomapping.h"

#include "core/device.h"
#include "master/master.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent>

#include <algorithm>
#include <future>

namespace {

// These are wall-clock milliseconds; checkDeviceTimeout compares them cut to 32 bits.
qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

// The resources of a static library register only when referenced: the SRDO
// map and the dictionaries.
static void initResources()
{
    Q_INIT_RESOURCE(devices);
    Q_INIT_RESOURCE(eds);
}

// The order matters. The master exists and sits on its own thread before init connects to its
// signals, and the metatypes are registered before any queued call can carry them.
CanOpenWrapper::CanOpenWrapper(QObject* parent) : QObject(parent)
{
    initResources();
    m_master = new kaco::Master();
    m_srdoMap = new SRDOMap(this);
    // Queued calls by name, such as Q_ARG(kaco::Device*, ...) in addDevice, need their types
    // registered under the exact names they use. Both spellings of the SRDO map type are
    // registered so that either one resolves.
    qRegisterMetaType<kaco::Device*>("Device*");
    qRegisterMetaType<kaco::Device*>("kaco::Device*");
    qRegisterMetaType<PDOMap*>("PDOMap*");
    qRegisterMetaType<QMap<quint16, SRDOMapping*>>("QMap<quint16, SRDOMapping*>");
    qRegisterMetaType<QMap<quint16, SRDOMapping*>>("QMap<quint16,SRDOMapping*>");
    qRegisterMetaType<QList<LogEntry*>>("QList<LogEntry*>");
    qRegisterMetaType<Commons::DeviceType>("Commons::DeviceType");
    qRegisterMetaType<kaco::WriteAccessMethod>("kaco::WriteAccessMethod");
    qRegisterMetaType<Qt::ConnectionType>("Qt::ConnectionType");
    qRegisterMetaType<AbstractDevice*>("AbstractDevice*");
    kaco::register_message_type();

    m_masterThread.setObjectName(QStringLiteral("MasterThread"));
    m_master->moveToThread(&m_masterThread);
    m_masterThread.start(QThread::InheritPriority);
    connect(&m_statisticsTimer, &QTimer::timeout, this, &CanOpenWrapper::logStatistics);
    m_statisticsTimer.start(1000);
    init();
}

CanOpenWrapper::~CanOpenWrapper()
{
    // From here on, addDevice and handleNewModuleInformation create nothing new.
    m_closing = true;
    // A deletion of all devices may still run on a pool thread; it calls back
    // into this thread, so keep serving those calls until it is done.
    // One still queued in the pool counts too: it would start on a deleted object.
    const auto running = [this] {
        return std::any_of(m_deleteAllTasks.cbegin(), m_deleteAllTasks.cend(),
                           [](const QFuture<void>& task) { return !task.isFinished(); });
    };
    // processEvents returns after at most 10 ms, so the tasks are re-checked at that rate. Without
    // serving events here, a task blocked in a BlockingQueuedConnection call into this thread
    // would never finish.
    while (running())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    m_timeoutTimer.stop();
    m_backDoorTimer.stop();
    m_statisticsTimer.stop();
    // Bus signals no longer reach the wrapper while the handlers go.
    disconnect(m_master, nullptr, this, nullptr);
    disconnect(&m_master->core, nullptr, this, nullptr);

    // Every handler is retired at once and goes on its own thread; its
    // destructor reports back through deviceDeleted, which needs the maps and
    // the master still in place. Retired, a handler gives up the work queued
    // before its deletion instead of carrying it out: deleting the handlers one
    // after the other behind their queues took minutes once the bus had gone
    // quiet (a node just taken up is enumerated with hundreds of reads, each
    // waiting out its time-out). A handler retiring already (a device deleted
    // just before) is only waited for.
    {
        QMutexLocker deletion(&m_deletionMutex);
        QMutexLocker map(&m_mapMutex);
        for (auto it = m_handlers.cbegin(); it != m_handlers.cend(); ++it) {
            CanOpenDevice* handler = it.value();
            handler->retire();
            // retire() is called on every handler. A handler already retiring was scheduled for
            // deletion by deleteDevice, so it is not deleted a second time.
            if (m_retiring.contains(it.key()))
                continue;
            m_retiring.insert(it.key());
            disconnect(handler, nullptr, this, nullptr);
            handler->deleteLater();
        }
    }
    // The handlers need nothing of this thread to end: wait without serving
    // events, so no timer or queued report takes up a node meanwhile.
    {
        QMutexLocker map(&m_mapMutex);
        // wait() releases m_mapMutex while sleeping, so deviceDeleted can take it, remove its
        // handler and wake this loop. The loop ends only once every handler has reported.
        while (!m_handlers.isEmpty())
            m_handlerGone.wait(&m_mapMutex);
    }
    // The last handler's report goes on after it has left the map: it drops its
    // node from the master and the gateway dictionaries under the deletion
    // mutex. Both are destroyed below, so wait until it lets go of that mutex
    // rather than count on the join of its thread.
    {
        QMutexLocker deletion(&m_deletionMutex);
    }
    // A QPointer turns null when its thread was already deleted after finishing, and such threads
    // are skipped.
    for (const QPointer<QThread>& thread : qAsConst(m_handlerThreads)) {
        if (thread)
            thread->wait();
    }
    qDeleteAll(m_devices);
    m_devices.clear();
    // The master thread is stopped and joined before the master it runs is deleted.
    m_masterThread.quit();
    m_masterThread.wait();
    delete m_master;
    qDeleteAll(m_gatewayLocks);
}

void CanOpenWrapper::init()
{
    kaco::Core& core = m_master->core;
    connect(&core, &kaco::Core::srdoReceived, this, &CanOpenWrapper::srdoReceived);
    connect(&m_backDoorTimer, &QTimer::timeout, this, &CanOpenWrapper::sendBackDoorCommand);
    connect(&core.sdo, &kaco::SDO::downloadProgress, this, &CanOpenWrapper::newDownloadProgress);
    connect(&core.sdo, &kaco::SDO::messageReceived, this, &CanOpenWrapper::updateLastRxTime);
    connect(&core.pdo, &kaco::PDO::pdoReceived, this, &CanOpenWrapper::pdoReceived);
    connect(&core.nmt, &kaco::NMT::deviceAlive, this, &CanOpenWrapper::deviceAlive);
    // The connection is queued so addDevice runs on the wrapper's thread, whichever thread the
    // master emits from. UniqueConnection keeps a repeated connect from adding a second
    // connection.
    connect(m_master, &kaco::Master::deviceAdded, this, &CanOpenWrapper::deviceAdded,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(&m_timeoutTimer, &QTimer::timeout, this, &CanOpenWrapper::checkDeviceTimeout);
    // The back-door timer only gets its interval here; it is not started here.
    m_backDoorTimer.setInterval(25);
    // Every 200 ms, checkDeviceTimeout compares each model's last reception with its time-out.
    m_timeoutTimer.start(200);
    // The resource is available because initResources ran at the top of the constructor.
    m_srdoMap->load(QString::fromLatin1(srdoMapResource));
}

// ---------------------------------------------------------------------------
// Flags and locks

void CanOpenWrapper::setIsAttaching(bool attaching)
{
    qDebug().noquote() << "is attaching now is " << attaching;
    // The state is logged on every call, but isAttachingChanged is emitted only on a real change.
    if (m_isAttaching == attaching)
        return;
    m_isAttaching = attaching;
    emit isAttachingChanged();
}

void CanOpenWrapper::setIsReadOnlyMode(bool readOnly)
{
    if (m_isReadOnlyMode == readOnly)
        return;
    m_isReadOnlyMode = readOnly;
    emit isReadOnlyModeChanged();
}

// The mutex for a CPU is created on first use under m_gatewayLocksMutex and locked only after that
// guard is released, so waiting for one gateway does not hold up callers of other CPUs. Entries
// stay until the destructor, so the pointer remains valid. QMutex is not recursive: a second lock
// from the same thread blocks.
void CanOpenWrapper::lockGateway(quint8 cpuNodeID)
{
    QMutex* lock = nullptr;
    {
        QMutexLocker locker(&m_gatewayLocksMutex);
        QMutex*& slot = m_gatewayLocks[cpuNodeID];
        if (!slot)
            slot = new QMutex;
        lock = slot;
    }
    lock->lock();
}

void CanOpenWrapper::releaseGateway(quint8 cpuNodeID)
{
    QMutexLocker locker(&m_gatewayLocksMutex);
    // Only a CPU that was locked at least once has a mutex; any other ID is logged and ignored.
    QMutex* lock = m_gatewayLocks.value(cpuNodeID);
    if (!lock) {
        qWarning().noquote() << "FATAL: trying to release inexistent mutex for CPU node " + QString::number(cpuNodeID);
        return;
    }
    lock->unlock();
}

// Runs updateProperty on the handler's thread and waits up to waitMs for it; true means the value
// was refreshed in time. The lambda shares the promise, so a call that runs after the wait has
// timed out still sets a live promise.
bool CanOpenWrapper::refreshPropertyBlocking(quint8 nodeID, quint16 index, quint8 subIndex, int waitMs)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    {
        QMutexLocker locker(&m_mapMutex);
        CanOpenDevice* handler = m_handlers.value(nodeID);
        // A retiring handler no longer reads: nothing to wait for.
        if (!handler || m_retiring.contains(nodeID) || handler->thread() == QThread::currentThread())
            return false;
        QMetaObject::invokeMethod(
            handler,
            [handler, index, subIndex, done] {
                handler->updateProperty(index, subIndex);
                done->set_value();
            },
            Qt::QueuedConnection);
    }
    // A handler that goes away first drops the call, which breaks the promise.
    try {
        // On a ready future, get() returns at once or rethrows a broken promise as
        // std::future_error, which is caught below. If get() returns, the comma operator yields
        // true.
        return finished.wait_for(std::chrono::milliseconds(waitMs)) == std::future_status::ready
               && (finished.get(), true);
    } catch (const std::future_error&) {
        return false;
    }
}

// Does nothing for a node without a handler. m_mapMutex is held across the invocation, so with
// Qt::BlockingQueuedConnection the caller keeps it until the slot returns.
template <typename... Args>
void CanOpenWrapper::invokeOnHandler(quint8 nodeID, const char* slot, Qt::ConnectionType type, Args... args)
{
    QMutexLocker locker(&m_mapMutex);
    if (CanOpenDevice* handler = m_handlers.value(nodeID))
        QMetaObject::invokeMethod(handler, slot, type, args...);
}

// ---------------------------------------------------------------------------
// Life cycle

void CanOpenWrapper::deviceAdded(kaco::Device* device)
{
    // The add is delayed 50 ms on this thread. A gateway ID of 0 marks a node seen directly on the
    // bus.
    QTimer::singleShot(50, this, [this, device] { addDevice(device, 0); });
}

void CanOpenWrapper::addDevice(kaco::Device* device, quint8 gatewayNodeID)
{
    if (m_closing)
        return;
    const quint8 nodeID = device->get_node_id();
    {
        QMutexLocker locker(&m_mapMutex);
        // A node still retiring is turned away, not queued. It is taken up only if it is reported
        // again after deviceDeleted has cleared the mark.
        if (m_handlers.contains(nodeID) || m_retiring.contains(nodeID))
            return;
        qDebug().noquote() << " Inserted new Canopen Device: " + QString::number(nodeID);
        auto* handler = new CanOpenDevice(this, nodeID);
        connect(handler, &CanOpenDevice::canOpenDeviceChanged, this, &CanOpenWrapper::handleCanOpenDeviceChanged);
        connect(handler, &CanOpenDevice::sdoChanged, this, &CanOpenWrapper::onSdoChanged);
        connect(handler, &CanOpenDevice::propertyChanged, this, &CanOpenWrapper::propertyChanged);
        connect(handler, &CanOpenDevice::errorHappened, this, &CanOpenWrapper::errorHappened);
        connect(handler, &CanOpenDevice::propertyWritten, this, &CanOpenWrapper::propertyWritten);
        connect(handler, &CanOpenDevice::errorFieldsChanged, this, &CanOpenWrapper::errorFieldsChanged);
        connect(handler, &CanOpenDevice::firmwareUpdateDone, this, &CanOpenWrapper::firmwareUpdateDone);
        connect(handler, &CanOpenDevice::newEventLogs, this, &CanOpenWrapper::newEventLogs);
        connect(handler, &CanOpenDevice::eventLogUploadFailed, this, &CanOpenWrapper::eventLogUploadFailed);
        connect(handler, &CanOpenDevice::eventLogUploadProgress, this, &CanOpenWrapper::handleEventLogUploadProgress);
        connect(handler, &CanOpenDevice::newSrdoMappings, this, &CanOpenWrapper::addSRDOMappings);
        connect(handler, &CanOpenDevice::newEnumerationProgress, this, &CanOpenWrapper::handleEnumerationProgress);
        connect(handler, &CanOpenDevice::gotNewModuleInfo, this, &CanOpenWrapper::handleNewModuleInformation);
        connect(handler, &CanOpenDevice::moduleInfoFinished, this, &CanOpenWrapper::handleModuleInfoFinished);
        connect(handler, &CanOpenDevice::isReadOnlyChanged, this, &CanOpenWrapper::handleIsReadOnlyChanged);
        // Nodes reached through a CPU gateway get access level 3 before their thread starts.
        if (gatewayNodeID != 0)
            handler->setAccessLevel(3);
        m_handlers.insert(nodeID, handler);
        auto* thread = new QThread;
        thread->setObjectName(QStringLiteral("CanOpenDevice%1").arg(nodeID));
        // Each handler thread deletes itself once finished, and the next add drops the null
        // QPointers so the list does not grow.
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        m_handlerThreads.removeAll(nullptr);
        m_handlerThreads.append(thread);
        // The handler moves to its thread before the thread starts. setDevice, invoked with
        // AutoConnection, is therefore queued and runs on the handler's own thread.
        handler->setThread(thread);
        handler->moveToThread(thread);
        thread->start(QThread::HighPriority);
        QMetaObject::invokeMethod(handler, "setDevice", Qt::AutoConnection, Q_ARG(kaco::Device*, device),
                                  Q_ARG(quint8, gatewayNodeID));
    }

    // For a gateway node, the model made in handleNewModuleInformation is taken from the CPU's
    // attached list, so the map and the CPU share one object. Any other node gets a fresh model.
    AbstractDevice* model = nullptr;
    if (gatewayNodeID != 0) {
        if (AbstractDevice* cpu = m_devices.value(gatewayNodeID)) {
            for (AbstractDevice* attached : cpu->attachedDevices()) {
                if (attached->nodeID() == nodeID) {
                    qDebug().noquote() << "assigning new abstract device " + QString::number(nodeID)
                                              + " is attached to " + QString::number(gatewayNodeID);
                    model = attached;
                    break;
                }
            }
        }
    }
    if (!model) {
        model = new AbstractDevice(nodeID);
        qDebug().noquote() << "created new AbstractDevice with nodeID " + QString::number(nodeID);
    }
    connect(model, &AbstractDevice::isReadyChanged, this, &CanOpenWrapper::handleAbstractDeviceChanged);
    m_devices.insert(nodeID, model);
    handleAbstractDeviceChanged(model);
    // The lists are updated first, then the node gets 5000 ms before its silence counts as a
    // time-out.
    setTimeout(model, 5000);
}

void CanOpenWrapper::setTimeout(AbstractDevice* dev, int ms)
{
    qDebug().noquote() << "setting timeout of node " + QString::number(dev->nodeID()) + " to " + QString::number(ms);
    dev->setTimeout(ms);
    dev->setLastRxTime(nowMs());
}

void CanOpenWrapper::updateLastRxTime(quint8 nodeID)
{
    if (AbstractDevice* dev = m_devices.value(nodeID))
        dev->setLastRxTime(nowMs());
}

void CanOpenWrapper::deviceAlive(quint8 nodeID)
{
    updateLastRxTime(nodeID);
}

void CanOpenWrapper::checkDeviceTimeout()
{
    // Both sides are cut to 32 bits and subtracted unsigned, so a wrap is harmless. Example: last
    // 0xFFFFFF00 and now 0x00000100 give 0x200, which is 512 ms.
    const quint32 now = quint32(nowMs());
    QList<AbstractDevice*> timedOut;
    for (AbstractDevice* dev : qAsConst(m_devices)) {
        // Models behind a gateway, and those with time-out 0, are never timed out here.
        if (dev->isBehindGateway() || dev->timeout() == 0)
            continue;
        if (now - quint32(dev->lastRxTime()) > quint32(dev->timeout())) {
            qDebug().noquote() << "Device with node id " + QString::number(dev->nodeID()) + " timed out with timeout time "
                                      + QString::number(dev->timeout()) + ". About to delete device...";
            timedOut.append(dev);
        }
    }
    // Deletion waits until after the loop because deleteDevice removes entries from m_devices.
    for (AbstractDevice* dev : qAsConst(timedOut))
        deleteDevice(dev);
}

void CanOpenWrapper::deleteDevice(AbstractDevice* dev)
{
    // The device map and the models belong to the GUI thread; a caller on
    // another thread (deleteAllDevices) hands the deletion over and waits.
    if (QThread::currentThread() != thread()) {
        // The calling thread blocks until the GUI thread has finished the whole deletion.
        QMetaObject::invokeMethod(this, [this, dev] { deleteDevice(dev); }, Qt::BlockingQueuedConnection);
        return;
    }
    // A null model quits the application.
    if (!dev) {
        qCritical().noquote() << "this is not good! i will go now...!";
        QCoreApplication::quit();
        return;
    }
    const int nodeID = dev->nodeID();
    // A model already retired (a stale pointer from a copy) is not deleted twice.
    if (m_devices.value(nodeID) != dev)
        return;
    qDebug().noquote() << "CanOpenWrapper::deleteDevice() with nodeID " + QString::number(nodeID);
    // Gateway modules attached to this CPU are deleted first, by recursion, as long as the map
    // still holds exactly those objects.
    for (AbstractDevice* attached : dev->attachedDevices()) {
        if (attached->isBehindGateway() && m_devices.value(attached->nodeID()) == attached) {
            qDebug().noquote() << "about to delete gateway device " + QString::number(attached->nodeID());
            deleteDevice(attached);
        }
    }
    if (dev->isBehindGateway()) {
        for (AbstractDevice* cpu : systemCPUs()) {
            if (cpu != dev && cpu->attachedDevices().contains(dev))
                cpu->removeAttachedDevice(dev);
        }
    }
    // All connections are dropped first, so setIsReady below no longer reaches
    // handleAbstractDeviceChanged. The explicit call after the map removal then sees the model as
    // absent and drops it from every list.
    disconnect(dev, nullptr, nullptr, nullptr);
    dev->setIsReady(false);
    m_devices.remove(nodeID);
    handleAbstractDeviceChanged(dev);
    for (AbstractDevice* cpu : systemCPUsDiagnostic()) {
        if (cpu->attachedDevices().contains(dev))
            cpu->removeAttachedDevice(dev);
    }
    qDebug().noquote() << "AbstractDevice gone: " + QString::number(nodeID);
    dev->deleteLater();

    QMutexLocker deletion(&m_deletionMutex);
    QMutexLocker map(&m_mapMutex);
    // The node is marked as retiring before its handler retires, so addDevice turns it away until
    // deviceDeleted clears the mark.
    m_retiring.insert(quint8(nodeID));
    if (CanOpenDevice* handler = m_handlers.value(quint8(nodeID))) {
        handler->retire();
        disconnect(handler, nullptr, nullptr, nullptr);
        // deleteLater hands the handler to its own thread's event loop, and its destructor then
        // calls deviceDeleted.
        handler->deleteLater();
    } else {
        // Nothing to wait for: the node may be reported again at once.
        m_retiring.remove(quint8(nodeID));
    }
}

void CanOpenWrapper::deviceDeleted(quint8 nodeID)
{
    qDebug().noquote() << "CanOpenWrapper::deviceDeleted() with nodeID " + QString::number(nodeID);
    QMutexLocker deletion(&m_deletionMutex);
    {
        // Same order as deleteDevice: deletion mutex first, then the map mutex.
        QMutexLocker map(&m_mapMutex);
        // Clearing the retiring mark here lets addDevice accept the node again.
        m_retiring.remove(nodeID);
        m_handlers.remove(nodeID);
        m_handlerGone.wakeAll();
    }
    // erase returns the number of entries removed. 1 means the kaco::Device was owned by
    // m_gatewayDevices and is destroyed with its unique_ptr; 0 means it belongs to the master and
    // is removed there.
    if (m_gatewayDevices.erase(nodeID) == 0)
        m_master->remove_device(nodeID);
}

void CanOpenWrapper::deleteAllDevices()
{
    // Finished tasks are pruned first, so the destructor only waits on live ones.
    m_deleteAllTasks.erase(std::remove_if(m_deleteAllTasks.begin(), m_deleteAllTasks.end(),
                                          [](const QFuture<void>& task) { return task.isFinished(); }),
                           m_deleteAllTasks.end());
    m_deleteAllTasks << QtConcurrent::run([this] {
        QList<AbstractDevice*> models;
        // The snapshot is taken on the GUI thread, which owns m_devices, while this pool thread
        // waits for it.
        QMetaObject::invokeMethod(this, [this] { return devices(); }, Qt::BlockingQueuedConnection, &models);
        for (AbstractDevice* dev : qAsConst(models)) {
            // Earlier deletions may have taken gateway modules with their CPU.
            bool onTheBus = false;
            QMetaObject::invokeMethod(
                this, [this, dev] { return m_devices.values().contains(dev) && !dev->isBehindGateway(); },
                Qt::BlockingQueuedConnection, &onTheBus);
            // Called from this pool thread, deleteDevice hands each deletion to the GUI thread and
            // blocks until it is done.
            if (onTheBus)
                deleteDevice(dev);
        }
    });
}

// ---------------------------------------------------------------------------
// Per-node operations

void CanOpenWrapper::updateProperty(quint8 nodeID, quint16 index, quint8 subIndex, Qt::ConnectionType type)
{
    invokeOnHandler(nodeID, "updateProperty", type, Q_ARG(quint16, index), Q_ARG(quint8, subIndex));
}

QString CanOpenWrapper::writeRefusal(int nodeID, int index, int subIndex) const
{
    // An empty reason lets the write go ahead; with no gate set, every write passes.
    return m_writeGate ? m_writeGate(quint8(nodeID), quint16(index), quint8(subIndex)) : QString();
}

bool CanOpenWrapper::writeRefused(quint8 nodeID, quint16 index, quint8 subIndex)
{
    const QString reason = writeRefusal(nodeID, index, subIndex);
    if (reason.isEmpty())
        return false;
    qWarning().noquote() << "WARNING: [" + QString::number(nodeID) + "] write of " + QString::number(index, 16) + "sub"
                                + QString::number(subIndex) + " refused: " + reason;
    // A refused write is reported as a failed propertyWritten carrying the reason, in the same
    // form as a handler's write result.
    emit propertyWritten(nodeID, index, subIndex, false, reason);
    return true;
}

void CanOpenWrapper::setProperty(quint8 nodeID, quint16 index, quint8 subIndex, QVariant value,
                                 Qt::ConnectionType type, kaco::WriteAccessMethod accessMethod)
{
    if (writeRefused(nodeID, index, subIndex))
        return;
    invokeOnHandler(nodeID, "setProperty", type, Q_ARG(quint16, index), Q_ARG(quint8, subIndex),
                    Q_ARG(QVariant, value), Q_ARG(kaco::WriteAccessMethod, accessMethod));
}

void CanOpenWrapper::setProperty(quint8 nodeID, QString property, QVariant value, Qt::ConnectionType type,
                                 kaco::WriteAccessMethod accessMethod)
{
    quint16 index = 0;
    quint8 subIndex = 0;
    bool known = false;
    // The gate checks index and subindex, so the name is first turned into an address through the
    // handler. Without a gate, the lookup is skipped.
    if (m_writeGate) {
        QMutexLocker locker(&m_mapMutex);
        if (CanOpenDevice* handler = m_handlers.value(nodeID))
            known = handler->addressOf(property, index, subIndex);
    }
    if (known && writeRefused(nodeID, index, subIndex))
        return;
    invokeOnHandler(nodeID, "setProperty", type, Q_ARG(QString, property), Q_ARG(QVariant, value),
                    Q_ARG(kaco::WriteAccessMethod, accessMethod));
}

QVariant CanOpenWrapper::getProperty(quint8 nodeID, quint16 index, quint8 subIndex)
{
    QMutexLocker locker(&m_mapMutex);
    CanOpenDevice* handler = m_handlers.value(nodeID);
    // Runs directly on the caller's thread under m_mapMutex; an unknown node gives an invalid
    // QVariant.
    return handler ? handler->getProperty(index, subIndex) : QVariant();
}

void CanOpenWrapper::startNode(quint8 nodeID)
{
    invokeOnHandler(nodeID, "startNode", Qt::QueuedConnection);
}

void CanOpenWrapper::stopNode(quint8 nodeID)
{
    invokeOnHandler(nodeID, "stopNode", Qt::QueuedConnection);
}

void CanOpenWrapper::preopNode(quint8 nodeID)
{
    invokeOnHandler(nodeID, "preopNode", Qt::QueuedConnection);
}

void CanOpenWrapper::resetComm(quint8 nodeID)
{
    invokeOnHandler(nodeID, "resetComm", Qt::QueuedConnection);
}

void CanOpenWrapper::resetNode(quint8 nodeID)
{
    invokeOnHandler(nodeID, "resetNode", Qt::QueuedConnection);
    // The model and its handler are dropped at once instead of waiting for the time-out. A node
    // that comes back is reported anew.
    if (AbstractDevice* dev = m_devices.value(nodeID))
        deleteDevice(dev);
}

void CanOpenWrapper::setHeartBeat(quint8 nodeID, quint16 interval)
{
    QMutexLocker locker(&m_mapMutex);
    // Called directly on the caller's thread, not queued, while m_mapMutex is held.
    if (CanOpenDevice* handler = m_handlers.value(nodeID))
        handler->setHeartBeat(interval);
}

void CanOpenWrapper::writeStateCommand(quint8 nodeID, int command)
{
    // Goes through setProperty, so the write gate sees state commands too.
    setProperty(nodeID, 0x2004, 2, command, Qt::QueuedConnection);
}

void CanOpenWrapper::readErrorFields(quint8 nodeID)
{
    invokeOnHandler(nodeID, "readErrorFields", Qt::AutoConnection);
}

void CanOpenWrapper::clearErrorFields(quint8 nodeID)
{
    invokeOnHandler(nodeID, "clearErrorFields", Qt::AutoConnection);
}

bool CanOpenWrapper::uploadLogAC(qint8 nodeID)
{
    invokeOnHandler(quint8(nodeID), "uploadLogAcStandalone", Qt::QueuedConnection);
    // Always true, since the request is only queued.
    return true;
}

void CanOpenWrapper::uploadLogSD()
{
    m_eventLogProgress.clear();
    for (AbstractDevice* cpu : systemCPUs()) {
        if (!cpu->isReady())
            continue;
        // Each ready CPU gets a slot in m_eventLogProgress, keyed by its module serial and
        // starting at 0.0.
        m_eventLogProgress.insert(cpu->moduleSerialNumber(), 0.0);
        invokeOnHandler(quint8(cpu->nodeID()), "uploadLogSD", Qt::QueuedConnection,
                        Q_ARG(QString, cpu->moduleSerialNumber()));
    }
}

void CanOpenWrapper::clearLogSD()
{
    const CatalogueEntry* count = DictionaryCatalogue::instance().entry(QStringLiteral("cpu.logEntries"));
    for (AbstractDevice* cpu : systemCPUs())
        if (count && cpu->isReady())
            setProperty(quint8(cpu->nodeID()), count->index, count->subIndex, 0);
}

void CanOpenWrapper::handleEventLogUploadProgress(QString serial, double progress)
{
    // When no system-wide upload is running, as with standalone uploads, the progress is passed on
    // under the module's own serial.
    if (m_eventLogProgress.isEmpty()) {
        emit eventLogUploadProgress(serial, progress);
        return;
    }
    m_eventLogProgress.insert(serial, progress);
    double sum = 0;
    for (double value : qAsConst(m_eventLogProgress))
        sum += value;
    // The system figure is the mean over all CPUs, so two CPUs at 1.0 and 0.5 give 0.75.
    emit eventLogUploadProgress(QStringLiteral("system"), sum / m_eventLogProgress.size());
}

void CanOpenWrapper::handleEnumerationProgress(quint8 nodeID, double progress)
{
    if (AbstractDevice* dev = m_devices.value(nodeID))
        dev->setEnumerationProgress(progress);
}

void CanOpenWrapper::upgradeFirmware(quint8 nodeID, QUrl fileUrl)
{
    // A local file URL becomes a path; any other URL is passed on as its text.
    const QString path = fileUrl.isLocalFile() ? fileUrl.toLocalFile() : fileUrl.toString();
    QMutexLocker locker(&m_mapMutex);
    // Whoever waits for the end of the flashing hears of a failure at once, after this call returns.
    const auto fail = [this, nodeID] {
        QMetaObject::invokeMethod(this, [this, nodeID] { emit firmwareUpdateDone(nodeID, false); }, Qt::QueuedConnection);
    };
    if (!QFileInfo(path).isReadable()) {
        qWarning().noquote() << "ERROR: file not existing: " + path;
        fail();
        return;
    }
    CanOpenDevice* handler = m_handlers.value(nodeID);
    if (!handler) {
        qWarning().noquote() << "FATAL: device with " + QString::number(nodeID) + "not existing!!!";
        fail();
        return;
    }
    qDebug().noquote() << " Going to updgrade node with id to firmware: " + QString::number(nodeID) + " : " + path;
    QMetaObject::invokeMethod(handler, "upgradeFirmware", Qt::QueuedConnection, Q_ARG(QString, path));
}

void CanOpenWrapper::enumerateGatewayDevice(AbstractDevice* d)
{
    // Only a model that exists and is not ready yet is enumerated.
    if (!d || d->isReady())
        return;
    invokeOnHandler(quint8(d->nodeID()), "enumerateUnlessDone", Qt::QueuedConnection);
}

void CanOpenWrapper::newPDO(quint16, quint8, QByteArray) {}

// ---------------------------------------------------------------------------
// Typing, identity and the function lists

void CanOpenWrapper::handleCanOpenDeviceChanged(int nodeID, Commons::DeviceType deviceType, bool isReady)
{
    AbstractDevice* dev = m_devices.value(nodeID);
    // Reports for a node without a model are ignored.
    if (!dev)
        return;
    dev->setDeviceType(deviceType);
    const uint type = uint(deviceType);
    if (isReady) {
        dev->setLastRxTime(nowMs());
        // Modules get a 2500 ms time-out and one identity read, made only while their firmware
        // version is still 0 and they are not read-only. All other types get 5000 ms.
        if (type == Commons::DEVTYPE_NOT_SET || DeviceTypes::isKnownModule(type)) {
            if (!dev->isReadOnly() && dev->fwVersion() == 0)
                readIdentity(dev);
            setTimeout(dev, 2500);
        } else {
            setTimeout(dev, 5000);
            if (type == Commons::DEVTYPE_BOOTLOADER_HX3_CPU) {
                const quint8 node = quint8(nodeID);
                // A bootloader CPU gets setCpuPower 500 ms after it becomes ready.
                QTimer::singleShot(500, this, [this, node] { setCpuPower(node, true, 0x1C); });
            }
        }
    } else {
        // What the screens hold of a module that restarts is no longer its value.
        for (AbstractProperty* property : dev->properties())
            property->invalidate();
        // A CPU going unready has its lists refreshed at once.
        if (type == Commons::DEVTYPE_CPU)
            handleAbstractDeviceChanged(dev);
    }
    qDebug().noquote() << "device is ready: " + QString::number(nodeID) + ":" + (isReady ? "true" : "false");
    // Set last, after the type and time-out, and the change reaches handleAbstractDeviceChanged
    // through isReadyChanged.
    dev->setIsReady(isReady);
}

namespace {

QString padded(const QString& text, int digits)
{
    // Pads on the left with zeros and never truncates: "7" to 4 digits becomes "0007", while
    // "12345" stays as it is.
    return text.rightJustified(digits, QLatin1Char('0'));
}

quint64 combine(const QVariant& upper, const QVariant& lower)
{
    // Both halves go from text to uint, so a value that does not parse counts as 0. Example: upper
    // "1" and lower "2" give 4294967298.
    return (quint64(upper.toString().toUInt()) << 32) | lower.toString().toUInt();
}

} // namespace

// Every value comes from the handler's local copies through getProperty, not from a new bus read.
void CanOpenWrapper::readIdentity(AbstractDevice* dev)
{
    const quint8 node = quint8(dev->nodeID());
    const uint type = uint(dev->deviceType());
    const auto get = [this, node](quint16 index, quint8 sub) { return getProperty(node, index, sub); };
    const auto text = [&get](quint16 index, quint8 sub) { return get(index, sub).toString(); };

    // These types have flat identity fields and no leg (-1), and they are started right after.
    if (type == Commons::DEVTYPE_AC_LEGACY || type == Commons::DEVTYPE_AC_STANDALONE) {
        dev->setFwVersion(quint32(text(0x100A, 0).toInt()));
        dev->setModuleSerialNumber(text(0x2001, 1));
        dev->setModuleVersion(text(0x2001, 2));
        dev->setPcbSerialNumber(text(0x2002, 1));
        dev->setPcbVersion(text(0x2002, 2));
        dev->setLeg(-1);
        startNode(node);
        return;
    }

    dev->setLeg(int(text(0x200E, 0).toUInt()));
    dev->setFwVersion(quint32(text(0x2007, 0).toLongLong()));
    if (type != Commons::DEVTYPE_BATTERY) {
        const quint32 variant = text(0x2013, 2).toUInt();
        // Only variant 0xEE300000 counts as compatible; any other is flagged and announced in hex.
        dev->setIsInterfaceVariantCompatible(variant == 0xEE300000u);
        if (variant != 0xEE300000u)
            emit Commons::instance()->onShowToast(tr("Interface variant not supported: ") + QString::number(variant, 16),
                                                  Commons::LONG);
        const quint32 version = text(0x2013, 3).toUInt();
        // Only the upper 16 bits decide. 0x00090003 has major 9 and is compatible; 0x000A0000
        // (major 10) and 0x00080000 (major 8) get the two different outdated markers.
        const quint32 major = version >> 16;
        if (major == 0x0009) {
            dev->setInterfaceVersionCompatibility(Commons::INTERFACE_COMPATIBLE);
        } else {
            dev->setInterfaceVersionCompatibility(major > 0x0009 ? Commons::INTERFACE_VANTOR_OUTDATED
                                                                 : Commons::INTERFACE_FW_OUTDATED);
            emit Commons::instance()->onShowToast(tr("Interface version not supported: ") + QString::number(version, 16),
                                                  Commons::LONG);
        }
    }
    // Example: parts 1, 3, 12 and 57 give "1.03.12.0057".
    dev->setModuleSerialNumber(padded(text(0x2001, 1), 1) + "." + padded(text(0x2001, 2), 2) + "."
                               + padded(text(0x2001, 3), 2) + "." + padded(text(0x2001, 4), 4));
    dev->setModuleVersion(text(0x2002, 2) + "." + text(0x2002, 3));
    dev->setPcbSerialNumber(text(0x2005, 1) + "." + text(0x2005, 2) + "." + text(0x2005, 3) + "." + text(0x2005, 4));
    dev->setPcbVersion(text(0x2006, 3));
    dev->setCommissioningTimestamp(QString::number(combine(get(0x2010, 1), get(0x2010, 2))));
    dev->setMaintenanceTimestamp(QString::number(combine(get(0x2011, 1), get(0x2011, 2))));
    dev->setMaintenancePeriod(QString::number(combine(get(0x2012, 1), get(0x2012, 2))));
    // Here sub 2 is the upper half, and the 64-bit ID is shown in hex.
    dev->setCpuID(QString::number(combine(get(0x200A, 2), get(0x200A, 1)), 16));
    dev->setConfigCRC(quint16(text(0x200B, 5).toUInt()));
    if (type == Commons::DEVTYPE_CPU) {
        // A CPU is marked ready here, before its module read-out is queued.
        dev->setIsReady(true);
        readCpuModuleInformation(dev);
    }
}

void CanOpenWrapper::readCpuModuleInformation(AbstractDevice* cpu)
{
    // The attaching flag set here is cleared by handleModuleInfoFinished when the handler's
    // read-out ends.
    QMutexLocker locker(&m_mapMutex);
    qDebug().noquote() << "*** about to read module info of cpu " + QString::number(cpu->nodeID());
    setIsAttaching(true);
    if (CanOpenDevice* handler = m_handlers.value(quint8(cpu->nodeID())))
        QMetaObject::invokeMethod(handler, "readCpuModuleInformation", Qt::QueuedConnection);
}

void CanOpenWrapper::emitListChanged(Commons::SystemFunctions function, AbstractDevice* dev)
{
    switch (function) {
    case Commons::FUNCTION_NONE: emit systemUndefinedChanged(); break;
    case Commons::FUNCTION_HMI_STEERING: emit systemHMIsSteeringChanged(); break;
    case Commons::FUNCTION_HMI_GASBRAKE: emit systemHMIsGasBrakeChanged(); break;
    case Commons::FUNCTION_HMI_INSTRUCTOR: emit systemHMIsInstructorChanged(); break;
    case Commons::FUNCTION_ACT_STEERING: emit systemACTsSteeringChanged(); break;
    case Commons::FUNCTION_ACT_BRAKE: emit systemACTsBrakeChanged(); break;
    case Commons::FUNCTION_ACT_ACCELERATION: emit systemACTsAccelerationChanged(); break;
    case Commons::FUNCTION_CPU: emit systemCPUsChanged(dev); break;
    case Commons::FUNCTION_CPU_DIAGNOSTIC: emit systemCPUsDiagnosticChanged(); break;
    case Commons::FUNCTION_BAT: emit systemBATsChanged(); break;
    case Commons::FUNCTION_CARINTERFACE: emit systemCarInterfaceChanged(); break;
    case Commons::FUNCTION_STANDALONE: emit systemStandaloneChanged(); break;
    // FUNCTION_ALL has no list signal of its own.
    case Commons::FUNCTION_ALL: break;
    }
}

void CanOpenWrapper::handleAbstractDeviceChanged(AbstractDevice* dev)
{
    qDebug().noquote() << "handle device node: " + QString::number(dev->nodeID()) + " is ready "
                              + (dev->isReady() ? "true" : "false");
    // A model counts as present only while the map holds this very object. A retired or stale
    // model is only ever removed from lists, never added.
    const bool present = m_devices.value(dev->nodeID()) == dev;
    for (Commons::SystemFunctions function : DeviceTypes::functionsFor(uint(dev->deviceType()))) {
        QList<AbstractDevice*>& members = list(function);
        if (!members.contains(dev)) {
            if (!present)
                continue; // a retired model is not listed again
            members.append(dev);
            // Lists stay sorted by node ID after each insertion.
            std::sort(members.begin(), members.end(), AbstractDevice::lessByNodeID);
            emitListChanged(function, dev);
        } else if (!present) {
            members.removeOne(dev);
            emitListChanged(function, dev);
        }
    }
    // A model retired or re-typed is dropped from every list it no longer belongs to.
    const QList<Commons::SystemFunctions> wanted = present ? DeviceTypes::functionsFor(uint(dev->deviceType()))
                                                           : QList<Commons::SystemFunctions>();
    // A model that was retyped is dropped from lists of its old functions; a retired one is
    // dropped from all lists.
    for (auto it = m_lists.begin(); it != m_lists.end(); ++it) {
        if (!wanted.contains(it.key()) && it.value().removeOne(dev))
            emitListChanged(it.key(), dev);
    }
    // Every non-CPU change re-runs the attachment to the diagnostic CPUs.
    if (dev->deviceType() != Commons::DEVTYPE_CPU)
        attachToDiagnosticCpus(dev);
    emit abstractDeviceChanged(dev);
}

void CanOpenWrapper::attachToDiagnosticCpus(AbstractDevice* trigger)
{
    bool attaching = false;
    // The loop works over a copy of the map.
    const QMap<int, AbstractDevice*> models = m_devices;
    for (AbstractDevice* cpu : systemCPUsDiagnostic()) {
        if (!cpu->isReady())
            continue;
        for (AbstractDevice* dev : models) {
            if (!DeviceTypes::isKnownModule(uint(dev->deviceType())))
                continue;
            if (!dev->isReady()) {
                // Any known module that is not ready yet keeps the attaching flag set after this
                // pass.
                attaching = true;
                continue;
            }
            // A module belongs to the CPU whose node ID is its leg plus one, so leg 2 goes with
            // CPU node 3.
            if (dev->leg() == cpu->nodeID() - 1 && !cpu->hasAttachedDevice(dev)) {
                cpu->attachDevice(dev, true);
                const quint8 node = quint8(dev->nodeID());
                // One second after attaching, the module is sent the config state command through
                // the gated write.
                QTimer::singleShot(1000, this, [this, node] {
                    qDebug().noquote() << "setting node " + QString::number(node) + " to config mode";
                    writeStateCommand(node, Commons::FSM_State_Config);
                });
            }
        }
    }
    setIsAttaching(attaching);
    // A module that went unready is detached from every diagnostic CPU.
    if (!trigger->isReady()) {
        for (AbstractDevice* cpu : systemCPUsDiagnostic()) {
            if (cpu->hasAttachedDevice(trigger))
                cpu->removeAttachedDevice(trigger);
        }
    }
}

void CanOpenWrapper::handleNewModuleInformation(quint8 cpuNodeID, quint8 nodeID, uint deviceType, uint pcbSerial,
                                                uint moduleSerial, uint fwVersion, quint16 configCRC)
{
    AbstractDevice* cpu = m_devices.value(cpuNodeID);
    if (!cpu || m_closing)
        return;
    // A node already known (on the bus or from an earlier read-out) keeps its model.
    if (nodeID == 0 || nodeID > 127 || m_devices.contains(nodeID)) {
        qDebug().noquote() << "module info of cpu " + QString::number(cpuNodeID) + " names known node "
                                  + QString::number(nodeID) + ", ignored";
        return;
    }
    auto* dev = new AbstractDevice(nodeID);
    dev->setPcbSerialNumber(Commons::instance()->serial32ToString(pcbSerial));
    dev->setModuleSerialNumber(Commons::instance()->serial32ToString(moduleSerial));
    dev->setIsBehindGateway(true);
    dev->setFwVersion(fwVersion);
    dev->setDeviceType(Commons::DeviceType(int(deviceType)));
    // The module takes the CPU's leg and enters its attached list before addDevice, which finds it
    // there and reuses it.
    dev->setLeg(cpu->leg());
    dev->setConfigCRC(configCRC);
    cpu->attachDevice(dev, false);
    kaco::Device* device = nullptr;
    {
        // m_gatewayDevices is guarded by the deletion mutex because deviceDeleted erases from it.
        // The kaco::Device for a node is created once and then reused.
        QMutexLocker deletion(&m_deletionMutex);
        auto& slot = m_gatewayDevices[nodeID];
        if (!slot)
            slot = std::make_unique<kaco::Device>(m_master->core, nodeID);
        device = slot.get();
    }
    addDevice(device, cpuNodeID);
}

void CanOpenWrapper::handleModuleInfoFinished(quint8 cpuNodeID)
{
    if (AbstractDevice* cpu = m_devices.value(cpuNodeID)) {
        // The list is sorted once per read-out, after every module has been attached.
        cpu->sortAttachedDevices();
        emit systemCPUsChanged(cpu);
    }
    setIsAttaching(false);
}

void CanOpenWrapper::handleIsReadOnlyChanged(quint8 nodeID, bool isReadOnly)
{
    const QList<AbstractDevice*> cpus = systemCPUs();
    for (AbstractDevice* cpu : cpus) {
        if (cpu->nodeID() == nodeID)
            cpu->setIsReadOnly(isReadOnly);
    }
    // Read-only mode takes the reported flag from whichever node sent it, and stays off while no
    // CPU is listed.
    setIsReadOnlyMode(cpus.isEmpty() ? false : isReadOnly);
}

// ---------------------------------------------------------------------------
// Process data

void CanOpenWrapper::pdoReceived(quint16 cobId, quint8 nodeID, QByteArray data)
{
    updateLastRxTime(nodeID);
    // Only the low 7 bits name the handler, so 0x85 goes to node 5.
    invokeOnHandler(quint8(nodeID & 0x7F), "processPDO", Qt::QueuedConnection, Q_ARG(quint16, cobId),
                    Q_ARG(QByteArray, data));
}

void CanOpenWrapper::srdoReceived(kaco::Message message)
{
    SRDOMapping* mapping = m_srdoMap->mapping(message.cob_id);
    if (!mapping)
        return;
    // At most 8 data bytes are used, the payload limit of a classic CAN frame.
    const int length = qMin<int>(message.len, 8);
    const quint64 value = PDOMap::frameValue(QByteArray(reinterpret_cast<const char*>(message.data.data()), length));
    updateLastRxTime(mapping->nodeID());
    // Decoded here, where the table lives: reading the table anew replaces the
    // mappings while the handler may still have values of theirs queued.
    for (const PDOMap* map : mapping->maps())
        invokeOnHandler(mapping->nodeID(), "applyMappedValue", Qt::QueuedConnection, Q_ARG(quint16, map->index()),
                        Q_ARG(quint8, map->subIndex()), Q_ARG(QString, map->decode(value)));
}

void CanOpenWrapper::addSRDOMappings(QMap<quint16, SRDOMapping*> mappings)
{
    // New mappings are merged into the current map, and the whole map is saved next to the
    // executable on every call.
    for (auto it = mappings.cbegin(); it != mappings.cend(); ++it)
        m_srdoMap->insert(it.key(), it.value());
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/srdomap.bin");
    m_srdoMap->save(path);
    emit Commons::instance()->onShowToast(
        tr("Saved current SRDO Map to ") + path + tr(".\nMove file to resources to add to deployment."), Commons::LONG);
}

void CanOpenWrapper::regenerateSrdoMappingsFile()
{
    // The map is emptied first. Each CPU's mappings come back through newSrdoMappings into
    // addSRDOMappings, which saves the file once per CPU.
    m_srdoMap->clear();
    for (AbstractDevice* cpu : systemCPUs())
        invokeOnHandler(quint8(cpu->nodeID()), "readSrdoMappings", Qt::QueuedConnection);
}
