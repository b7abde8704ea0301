// Services of the network manager for known nodes: polling for the screens,
// protected writes, module identity, supply switching of diagnostic CPUs, the
// backdoor frame and mock modules.
#include "canopenwrapper.h"

#include "abstractproperty.h"
#include "devicetypes.h"

#include "master/master.h"

#include <QDebug>

#include <cmath>

namespace {

// Index in hexadecimal without a prefix, sub-index in decimal, for log text: index 0x2001 with
// sub-index 3 gives "2001sub3".
QString address(int index, int subindex)
{
    return QString::number(index, 16) + QStringLiteral("sub") + QString::number(subindex);
}

} // namespace

// ---------------------------------------------------------------------------
// Polling

AbstractProperty* CanOpenWrapper::createProperty(AbstractDevice* dev, quint8 nodeID, int index, int subindex)
{
    auto* property = new AbstractProperty(dev, nodeID, index, subindex);
    // The pollNow signal is routed to pollProperty, so a subscription on the property triggers
    // reads through this wrapper; the property is then stored in the device under
    // AbstractProperty::key, where later lookups find it.
    connect(property, &AbstractProperty::pollNow, this, &CanOpenWrapper::pollProperty);
    dev->insertProperty(AbstractProperty::key(index, subindex), property);
    // Only a ready device is asked for its current value, and the reply must parse as a number; a
    // non-numeric reply leaves the new property unread.
    if (dev->isReady()) {
        bool ok = false;
        const double value = getProperty(nodeID, quint16(index), quint8(subindex)).toString().toDouble(&ok);
        if (ok)
            property->setRead(value);
    }
    return property;
}

// The property returned is a child of its module: a script that receives it
// never owns it, and it lives exactly as long as the module.
QObject* CanOpenWrapper::getObject(quint8 nodeID, int index, int subindex)
{
    // Modules held directly by the wrapper are tried first; only then the devices attached to each
    // system CPU, stopping at the first match in CPU order.
    AbstractDevice* dev = m_devices.value(nodeID);
    if (!dev) {
        for (AbstractDevice* cpu : systemCPUs()) {
            for (AbstractDevice* attached : cpu->attachedDevices()) {
                if (attached->nodeID() == nodeID) {
                    dev = attached;
                    break;
                }
            }
            if (dev)
                break;
        }
    }
    if (!dev) {
        qWarning().noquote() << "ERROR: getObject() returning null for inexistent device with nodeID "
                                    + QString::number(nodeID) + ": " + address(index, subindex);
        return nullptr;
    }
    // An address asked for the first time gets its property now, so a script may ask for any index
    // and sub-index of an existing module.
    AbstractProperty* property = dev->property(AbstractProperty::key(index, subindex));
    if (!property)
        property = createProperty(dev, nodeID, index, subindex);
    return property;
}

void CanOpenWrapper::setPollingProperty(quint8 nodeID, int index, int subindex, bool enabled, int interval)
{
    // An unknown node is ignored without a message; unlike getObject, devices that are only
    // attached to a CPU are not searched here.
    AbstractDevice* dev = m_devices.value(nodeID);
    if (!dev)
        return;
    // Behind a gateway the interval is raised to at least 1000: a request for 200 becomes 1000,
    // one for 1500 stays 1500.
    if (dev->isBehindGateway())
        interval = qMax(interval, 1000);
    AbstractProperty* property = dev->property(AbstractProperty::key(index, subindex));
    if (!property) {
        qDebug().noquote() << "poll property " + address(index, subindex) + " of node " + QString::number(nodeID)
                                  + "not existing yet, creating it now...";
        property = createProperty(dev, nodeID, index, subindex);
    }
    if (enabled)
        property->subscribe(interval);
    else
        property->unsubscribe();
}

void CanOpenWrapper::pollProperty(AbstractProperty* property)
{
    // Only modules held in m_devices that are not read-only are polled; the read is queued, not
    // awaited.
    AbstractDevice* dev = m_devices.value(property->nodeID());
    if (!dev || dev->isReadOnly())
        return;
    updateProperty(quint8(property->nodeID()), quint16(property->index()), quint8(property->subIndex()),
                   Qt::QueuedConnection);
    // Counts every poll request made; logStatistics reports the count and resets it.
    ++m_pollCount;
}

AbstractProperty* CanOpenWrapper::findProperty(quint8 nodeID, quint16 index, quint8 subIndex) const
{
    AbstractDevice* dev = m_devices.value(nodeID);
    return dev ? dev->property(AbstractProperty::key(index, subIndex)) : nullptr;
}

void CanOpenWrapper::onSdoChanged(quint8 nodeID, int index, int subindex, QString value)
{
    // The signal goes out for every value, numeric or not; a matching property is updated
    // afterwards and only when the text parses as a number, so "12.5" sets 12.5 while "abc" keeps
    // the last value.
    emit sdoChanged(nodeID, index, subindex, value);
    if (AbstractProperty* property = findProperty(nodeID, quint16(index), quint8(subindex))) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok)
            property->setRead(number);
    }
}

double CanOpenWrapper::getMinValue(quint8 nodeID, quint16 index, quint8 subIndex)
{
    const AbstractProperty* property = findProperty(nodeID, index, subIndex);
    // 0 for an unknown node or an address without a property, the same as a real limit of 0.
    return property ? property->minValue() : 0;
}

double CanOpenWrapper::getMaxValue(quint8 nodeID, quint16 index, quint8 subIndex)
{
    const AbstractProperty* property = findProperty(nodeID, index, subIndex);
    return property ? property->maxValue() : 0;
}

double CanOpenWrapper::getLastValue(quint8 nodeID, quint16 index, quint8 subIndex)
{
    const AbstractProperty* property = findProperty(nodeID, index, subIndex);
    // A missing property is logged and reads as 0.
    if (!property) {
        qDebug().noquote() << "getLastValue() called with nodeID " + QString::number(nodeID) + " and "
                                  + QString::number(index) + "sub" + QString::number(subIndex) + " is invalid";
        return 0;
    }
    return property->value();
}

void CanOpenWrapper::logStatistics()
{
    // The count covers the polls since the previous call, so the rate in the message is per second
    // only when this is called once a second.
    qDebug().noquote() << QString::number(m_pollCount) + " polls per second with " + QString::number(m_devices.size())
                              + " devices";
    m_pollCount = 0;
}

// ---------------------------------------------------------------------------
// Protected writes and module identity

void CanOpenWrapper::setProtectedProperty(int nodeID, int index, int subindex, QVariant value)
{
    qDebug().noquote() << "about to set protected property of node " + QString::number(nodeID) + " to: "
                              + QString::number(index) + "sub" + QString::number(subindex) + ": " + value.toString();
    // Refused before the challenge is answered: the module is not unlocked for nothing.
    if (writeRefused(quint8(nodeID), quint16(index), quint8(subindex)))
        return;
    // The module's value at 0x2009 sub 0 is read as an unsigned number (text that does not parse
    // gives 0), XORed with a fixed key and written to 0x200D sub 0; both writes are queued, the
    // answer ahead of the wanted value.
    const quint32 challenge = getProperty(quint8(nodeID), 0x2009, 0).toString().toUInt();
    setProperty(quint8(nodeID), 0x200D, 0, uint(challenge ^ 0x5A3C9E17u), Qt::QueuedConnection);
    setProperty(quint8(nodeID), quint16(index), quint8(subindex), value, Qt::QueuedConnection);
}

bool CanOpenWrapper::writeBack(const QVariantList& nodes, int index, const QVariantList& subIndices,
                               const QVariantMap& chosen, bool protectedWrite)
{
    // One value is built per sub-index first; then every node and value pair is checked with
    // writeRefused, and writing starts only when none is refused, so a single refusal leaves every
    // node untouched.
    QList<QPair<quint8, QVariant>> values; // per sub-index
    for (const QVariant& s : subIndices) {
        const quint8 sub = quint8(s.toUInt());
        const QString key = QString::number(sub);
        // A value chosen by the caller, keyed by the sub-index as decimal text ("3"), wins over
        // what the modules hold.
        if (chosen.contains(key)) {
            values.append({sub, chosen.value(key)});
            continue;
        }
        QVariant value;
        // Every node must have a read value at this address, but only the first node's value,
        // rounded to a whole number, is written to all of them: 12.6 gives 13, and -2.5 gives -3
        // because llround rounds halves away from zero.
        for (const QVariant& n : nodes) {
            const AbstractProperty* property = findProperty(quint8(n.toUInt()), quint16(index), sub);
            if (!property || !property->isValid()) {
                qWarning().noquote() << "WARNING: [" + n.toString() + "] " + address(index, sub)
                                            + " not written back: its value has not been read";
                // One unread node aborts before anything is written.
                return false;
            }
            if (!value.isValid())
                value = qlonglong(std::llround(property->value())); // whole, also when negative
        }
        values.append({sub, value});
    }
    for (const QVariant& n : nodes) {
        for (const auto& value : values) {
            if (writeRefused(quint8(n.toUInt()), quint16(index), value.first))
                return false;
        }
    }
    for (const QVariant& n : nodes) {
        for (const auto& value : values) {
            if (protectedWrite)
                setProtectedProperty(n.toInt(), index, value.first, value.second);
            else
                setProperty(quint8(n.toUInt()), quint16(index), value.first, value.second, Qt::QueuedConnection);
        }
    }
    // With no nodes nothing is written and the result is false, even when every value was chosen.
    return !nodes.isEmpty();
}

void CanOpenWrapper::writeModuleIdentity(const QJsonObject& identity)
{
    // A missing or non-numeric NodeID reads as node 0. The writes go out even when no device is
    // known for the node; only the local copy of the identity is then skipped.
    const quint8 node = quint8(identity.value(QStringLiteral("NodeID")).toVariant().toUInt());
    AbstractDevice* dev = m_devices.value(node);
    const auto text = [&identity](const char* key) { return identity.value(QLatin1String(key)).toVariant().toString(); };
    const auto has = [&identity](const char* key) { return identity.contains(QLatin1String(key)); };
    // Writes the dot-separated parts to consecutive sub-indices from firstSub, at most count of
    // them: "1.2.3.4.5" with count 4 writes 1 to 4 and drops 5, while "1.2" writes only two; a
    // part that is no number is written as 0.
    const auto writeParts = [this, node](quint16 index, quint8 firstSub, const QStringList& parts, int count) {
        for (int i = 0; i < count && i < parts.size(); ++i)
            setProtectedProperty(node, index, firstSub + i, parts.at(i).toUInt());
    };
    // The upper 32 bits go to sub-index 1 and the lower 32 to sub-index 2, so 4294967298
    // (0x100000002) writes 1 and then 2.
    const auto writeTime = [this, node](quint16 index, quint64 value) {
        setProtectedProperty(node, index, 1, uint(value >> 32));
        setProtectedProperty(node, index, 2, uint(value & 0xFFFFFFFFu));
    };
    if (has("ModuleSerial")) {
        writeParts(0x2001, 1, text("ModuleSerial").split('.'), 4);
        if (dev)
            dev->setModuleSerialNumber(text("ModuleSerial"));
    }
    if (has("ModuleVersion")) {
        // The version starts at sub-index 2, so "3.7" writes 3 to sub 2 and 7 to sub 3.
        writeParts(0x2002, 2, text("ModuleVersion").split('.'), 2);
        if (dev)
            dev->setModuleVersion(text("ModuleVersion"));
    }
    if (has("PcbSerial")) {
        writeParts(0x2005, 1, text("PcbSerial").split('.'), 4);
        if (dev)
            dev->setPcbSerialNumber(text("PcbSerial"));
    }
    if (has("PcbVersion")) {
        // The PCB version is written as one text value, not split into parts.
        setProtectedProperty(node, 0x2006, 3, text("PcbVersion"));
        if (dev)
            dev->setPcbVersion(text("PcbVersion"));
    }
    if (has("Leg")) {
        // Leg alone uses a plain write, not the protected one.
        setProperty(node, 0x200E, 0, text("Leg").toUInt(), Qt::QueuedConnection);
        if (dev)
            dev->setLeg(text("Leg").toInt());
    }
    if (has("CommissioningTime")) {
        writeTime(0x2010, text("CommissioningTime").toULongLong());
        if (dev)
            dev->setCommissioningTimestamp(text("CommissioningTime"));
    }
    if (has("MaintenanceTime")) {
        writeTime(0x2011, text("MaintenanceTime").toULongLong());
        if (dev)
            dev->setMaintenanceTimestamp(text("MaintenanceTime"));
    }
    if (has("MaintenancePeriod")) {
        writeTime(0x2012, text("MaintenancePeriod").toULongLong());
        if (dev)
            dev->setMaintenancePeriod(text("MaintenancePeriod"));
    }
    // Runs even when the object held none of the keys.
    storeParameters(node);
}

void CanOpenWrapper::storeParameters(quint8 nodeID)
{
    setProperty(nodeID, storeParametersIndex, storeParametersSubIndex, uint(storeParametersSignature),
                Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------
// Supply of diagnostic CPUs

QList<quint8> CanOpenWrapper::diagnosticCpuNodes() const
{
    QList<quint8> nodes;
    for (AbstractDevice* cpu : systemCPUsDiagnostic())
        nodes.append(quint8(cpu->nodeID()));
    return nodes;
}

void CanOpenWrapper::setCpuPower(quint8 nodeID, bool enabled, quint16 mask)
{
    // Only bits 0 to 7 of the mask are examined; each set bit n becomes a write of enabled to
    // sub-index n of 0x3000, so mask 0x1C writes sub-indices 2, 3 and 4.
    for (int bit = 0; bit < 8; ++bit) {
        if (!(mask & (1u << bit)))
            continue;
        qDebug().noquote() << "*** set CPU [" + QString::number(nodeID) + "] power " + QString::number(bit) + " to "
                                  + (enabled ? "true" : "false");
        setProperty(nodeID, 0x3000, quint8(bit), enabled, Qt::QueuedConnection);
    }
}

void CanOpenWrapper::setCpusSupplyEnabled(bool enabled, quint16 supplyMask)
{
    // The node list is taken now and used by the delayed writes. Switching off first sends the
    // shutdown commands, and only when a diagnostic CPU exists; in both directions the supply bits
    // change 2000 ms later.
    const QList<quint8> nodes = diagnosticCpuNodes();
    if (!enabled && !nodes.isEmpty())
        prepareModuleShutdown();
    QTimer::singleShot(2000, this, [this, nodes, enabled, supplyMask] {
        for (quint8 node : nodes)
            setCpuPower(node, enabled, supplyMask);
    });
}

void CanOpenWrapper::prepareModuleShutdown()
{
    const QList<quint8> cpus = diagnosticCpuNodes();
    for (AbstractDevice* dev : qAsConst(m_devices)) {
        // Diagnostic CPUs and types that isKnownModule rejects get no command.
        if (cpus.contains(quint8(dev->nodeID())) || !DeviceTypes::isKnownModule(uint(dev->deviceType())))
            continue;
        // Batteries whose firmware version is above 0x24000000 get state 15; every other module,
        // older batteries included, gets FSM_State_ShutDown.
        const bool newBattery = dev->deviceType() == Commons::DEVTYPE_BATTERY && dev->fwVersion() > 0x24000000u;
        writeStateCommand(quint8(dev->nodeID()), newBattery ? 15 : Commons::FSM_State_ShutDown);
    }
}

void CanOpenWrapper::rebootSecondaryModules(bool rebootToBootloader)
{
    // In ms from the call: shutdown commands at 0, supplies 2, 3 and 4 (mask 0x1C) off at 2000,
    // power-on requested at 5000 and written at 7000. With rebootToBootloader the backdoor timer
    // is active from 0 to 10000, across the power-up.
    setCpusSupplyEnabled(false, 0x1C);
    if (rebootToBootloader) {
        setBackDoorRunning(true);
        QTimer::singleShot(10000, this, [this] { setBackDoorRunning(false); });
    }
    QTimer::singleShot(5000, this, [this] {
        qDebug().noquote() << "*** turn on CPU supply";
        setCpusSupplyEnabled(true, 0x1C);
    });
}

// ---------------------------------------------------------------------------
// Backdoor

void CanOpenWrapper::setBackDoorRunning(bool run)
{
    qDebug().noquote() << " setBackDoorSending: " << run;
    // Asking for the state it already has does nothing, so backDoorRunningChanged is emitted only
    // on a real change.
    if (run == m_backDoorTimer.isActive())
        return;
    if (run)
        m_backDoorTimer.start();
    else
        m_backDoorTimer.stop();
    emit backDoorRunningChanged();
}

bool CanOpenWrapper::isBackDoorRunning() const
{
    return m_backDoorTimer.isActive();
}

void CanOpenWrapper::sendBackDoorCommand()
{
    kaco::Message message;
    // A fixed 8-byte frame on COB-ID 0x67E is sent unchanged through the master's core; each call
    // sends exactly one frame.
    message.cob_id = 0x67E;
    message.rtr = false;
    message.len = 8;
    message.data = {0x2F, 0x51, 0x1F, 0x01, 0xC5, 0x00, 0x00, 0x00};
    m_master->core.send(message);
    qDebug().noquote() << " send backdoor";
}

// ---------------------------------------------------------------------------
// Mock modules for screen development

void CanOpenWrapper::addMockDevices()
{
    struct Mock {
        int node;
        Commons::DeviceType type;
        int leg;
    };
    const Mock mocks[] = {{1, Commons::DEVTYPE_HMI_SLIDER, -1},
                          {2, Commons::DEVTYPE_BOOTLOADER_HX3_CPU, 0},
                          {3, Commons::DEVTYPE_BOOTLOADER_HX3_CPU, 1},
                          {4, Commons::DEVTYPE_HMI_TILTER, -1}};
    for (const Mock& mock : mocks) {
        // A node already present, real or mock, is left as it is, so a second call adds nothing.
        if (m_devices.contains(mock.node))
            continue;
        auto* dev = new AbstractDevice(mock.node);
        dev->setDeviceType(mock.type);
        dev->setLeg(mock.leg);
        m_devices.insert(mock.node, dev);
        // The handler is connected before setIsReady(true), so the ready change reaches
        // handleAbstractDeviceChanged for each new mock.
        connect(dev, &AbstractDevice::isReadyChanged, this, &CanOpenWrapper::handleAbstractDeviceChanged);
        dev->setIsReady(true);
    }
}
