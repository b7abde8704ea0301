/*
 * Holds the model of one module. Each setter stores a value and emits its signal only when the
 * value really changes. The list of attached modules is kept only on CPU modules. The module's
 * identity fields, or a named list of modules, convert to and from JSON. When a call on the
 * attached list reaches a non-CPU module, it logs a warning and changes nothing. attachDevice can
 * skip sorting, so a caller can append many modules and then call sortAttachedDevices once to get
 * a single attachedDevicesChanged. fromJson and systemFromJson create models with node ID 0 and no
 * parent, so the caller must delete them.
 */
#include "abstractdevice.h"

#include "devicetypes.h"

#include <QDebug>
#include <QJsonArray>

#include <algorithm>

// The node ID is fixed for the whole life of the object. Every other field starts from its
// in-class default: type undefined, not ready, serials and versions "none", leg -1.
AbstractDevice::AbstractDevice(int nodeID) : m_nodeID(nodeID) {}

AbstractDevice::~AbstractDevice()
{
    // The watched properties are children and go with the module.
    qDebug().noquote() << "AbstractDevice " + QString::number(m_nodeID) + " being deleted :)";
}

QString AbstractDevice::fwVersionText() const
{
    // The raw 32-bit firmware number is cast to int and handed to the Commons singleton, which
    // makes the text that the fwVersion property shows.
    return Commons::instance()->getFwVersionString(int(m_fwVersion));
}

bool AbstractDevice::isCpu() const
{
    // The bootloader CPU type also counts as a CPU, so the attached list stays usable while a CPU
    // runs its bootloader.
    return m_deviceType == Commons::DEVTYPE_CPU || m_deviceType == Commons::DEVTYPE_BOOTLOADER_HX3_CPU;
}

// This is the shared body of the plain setters. An equal value returns at once and emits nothing;
// otherwise the value is stored and the named signal fires with no arguments. Because of the early
// return, the macro only works as the whole body of a function. For double values the test is
// exact equality.
#define VANTOR_SETTER(member, value, signal) \
    if (member == value)                     \
        return;                              \
    member = value;                          \
    emit signal();

// Written out instead of using the macro so that the change is logged together with the current
// readiness.
void AbstractDevice::setDeviceType(Commons::DeviceType type)
{
    if (m_deviceType == type)
        return;
    m_deviceType = type;
    qDebug().noquote() << "deviceType changed of node: " + QString::number(m_nodeID) + " to "
                              + DeviceTypes::name(uint(type)) + " isReady: " + (m_isReady ? "true" : "false");
    emit deviceTypeChanged();
}

void AbstractDevice::setIsReady(bool ready)
{
    if (m_isReady == ready)
        return;
    m_isReady = ready;
    qDebug().noquote() << "isReady changed of node: " + QString::number(m_nodeID) + " to "
                              + (ready ? "true" : "false") + " deviceType: " + DeviceTypes::name(uint(m_deviceType));
    // The signal passes this object, so one slot connected to many modules can tell which one
    // became ready.
    emit isReadyChanged(this);
}

void AbstractDevice::setIsReadOnly(bool readOnly)
{
    if (m_isReadOnly == readOnly)
        return;
    m_isReadOnly = readOnly;
    qDebug().noquote() << "Vantor access is read only: " << readOnly;
    emit isReadOnlyChanged();
}

void AbstractDevice::setIsInterfaceVariantCompatible(bool compatible)
{
    VANTOR_SETTER(m_interfaceVariantCompatible, compatible, interfaceVariantCompatibleChanged)
}
void AbstractDevice::setInterfaceVersionCompatibility(int compatibility)
{
    VANTOR_SETTER(m_interfaceVersionCompatibility, compatibility, interfaceVersionCompatibilityChanged)
}
void AbstractDevice::setFwVersion(quint32 version) { VANTOR_SETTER(m_fwVersion, version, fwVersionChanged) }
void AbstractDevice::setModuleSerialNumber(const QString& serial)
{
    VANTOR_SETTER(m_moduleSerialNumber, serial, moduleSerialNumberChanged)
}
void AbstractDevice::setModuleVersion(const QString& version)
{
    VANTOR_SETTER(m_moduleVersion, version, moduleVersionChanged)
}
void AbstractDevice::setPcbSerialNumber(const QString& serial)
{
    VANTOR_SETTER(m_pcbSerialNumber, serial, pcbSerialNumberChanged)
}
void AbstractDevice::setPcbVersion(const QString& version) { VANTOR_SETTER(m_pcbVersion, version, pcbVersionChanged) }
void AbstractDevice::setLeg(int leg) { VANTOR_SETTER(m_leg, leg, legChanged) }
void AbstractDevice::setConfigCRC(quint16 crc) { VANTOR_SETTER(m_configCRC, crc, configCrcChanged) }
void AbstractDevice::setCommissioningTimestamp(const QString& time)
{
    // The commissioning timestamp, maintenance timestamp and maintenance period all share
    // timesChanged, so a listener must reread all three.
    VANTOR_SETTER(m_commissioningTimestamp, time, timesChanged)
}
void AbstractDevice::setCpuID(const QString& id) { VANTOR_SETTER(m_cpuID, id, cpuIdChanged) }
void AbstractDevice::setMaintenanceTimestamp(const QString& time)
{
    VANTOR_SETTER(m_maintenanceTimestamp, time, timesChanged)
}
void AbstractDevice::setMaintenancePeriod(const QString& period)
{
    VANTOR_SETTER(m_maintenancePeriod, period, timesChanged)
}
void AbstractDevice::setEnumerationProgress(double progress)
{
    // Progress is compared exactly. Each new fraction reported during enumeration emits again.
    VANTOR_SETTER(m_enumerationProgress, progress, enumerationProgressChanged)
}

#undef VANTOR_SETTER

// Replaces the whole list and always emits, even for an equal list. It skips the duplicate check
// and the node-ID sort that attachDevice applies.
void AbstractDevice::setAttachedDevices(const QList<AbstractDevice*>& devices)
{
    if (!isCpu()) {
        qWarning().noquote() << "FATAL: trying to attach devices to non-CPU module!";
        return;
    }
    m_attachedDevices = devices;
    emit attachedDevicesChanged();
}

// Duplicates are found by pointer and rejected. With sortAndNotify false the module is only
// appended and no signal fires; the caller must then call sortAttachedDevices to restore node-ID
// order and notify listeners.
void AbstractDevice::attachDevice(AbstractDevice* device, bool sortAndNotify)
{
    if (!isCpu()) {
        qWarning().noquote() << "FATAL: trying to attach device to non-CPU module!";
        return;
    }
    if (m_attachedDevices.contains(device)) {
        qWarning().noquote() << "WARNING: already has attached device!";
        return;
    }
    m_attachedDevices.append(device);
    if (sortAndNotify)
        sortAttachedDevices();
}

void AbstractDevice::removeAttachedDevice(AbstractDevice* device)
{
    if (!isCpu()) {
        qWarning().noquote() << "FATAL: trying to remove attached device from non-CPU module!";
        return;
    }
    // removeOne drops the first match only. When nothing matches, the call logs and emits nothing.
    if (!m_attachedDevices.removeOne(device)) {
        qWarning().noquote() << "WARNING: does not contain attached device!";
        return;
    }
    emit attachedDevicesChanged();
}

bool AbstractDevice::hasAttachedDevice(AbstractDevice* device) const
{
    // A non-CPU module answers false here, just like a CPU without this device.
    if (!isCpu()) {
        qWarning().noquote() << "FATAL: trying access attached devices from non-CPU module!";
        return false;
    }
    return m_attachedDevices.contains(device);
}

void AbstractDevice::sortAttachedDevices()
{
    // Sorts by ascending node ID: nodes 5, 2, 9 become 2, 5, 9. std::sort is not stable, so the
    // order of modules with equal node IDs is unspecified.
    std::sort(m_attachedDevices.begin(), m_attachedDevices.end(), lessByNodeID);
    emit attachedDevicesChanged();
}

void AbstractDevice::resetAttachedDevices()
{
    // Unlike removeAttachedDevice, this destroys the modules. deleteLater keeps each object alive
    // until control returns to the event loop, while the list itself empties at once.
    for (AbstractDevice* device : qAsConst(m_attachedDevices))
        device->deleteLater();
    m_attachedDevices.clear();
    emit attachedDevicesChanged();
}

void AbstractDevice::dump() const
{
    qDebug().noquote() << "PCB Serial: " + m_pcbSerialNumber + "\tModule Serial: " + m_moduleSerialNumber
                              + "\t DeviceType: " + DeviceTypes::name(uint(m_deviceType)) + "\tLeg:"
                              + QString::number(m_leg);
}

// DeviceType and Leg are written as decimal strings, not JSON numbers, and fromJson reads them
// back through toString, so both sides must change together. Readiness, firmware, CRC and
// timestamps are not written.
QJsonObject AbstractDevice::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("DeviceType"), QString::number(uint(m_deviceType)));
    object.insert(QStringLiteral("PcbSerial"), m_pcbSerialNumber);
    object.insert(QStringLiteral("PcbVersion"), m_pcbVersion);
    object.insert(QStringLiteral("ModuleSerial"), m_moduleSerialNumber);
    object.insert(QStringLiteral("ModuleVersion"), m_moduleVersion);
    object.insert(QStringLiteral("Leg"), QString::number(m_leg));
    object.insert(QStringLiteral("CpuID"), m_cpuID);
    return object;
}

AbstractDevice* AbstractDevice::fromJson(const QJsonObject& object)
{
    // Node ID 0 and no parent. Any key missing from the object leaves that field at its default.
    auto* device = new AbstractDevice(0);
    if (object.contains(QStringLiteral("DeviceType")))
        device->setDeviceType(Commons::DeviceType(object.value(QStringLiteral("DeviceType")).toString().toUInt()));
    if (object.contains(QStringLiteral("PcbSerial")))
        device->setPcbSerialNumber(object.value(QStringLiteral("PcbSerial")).toString());
    if (object.contains(QStringLiteral("PcbVersion")))
        device->setPcbVersion(object.value(QStringLiteral("PcbVersion")).toString());
    if (object.contains(QStringLiteral("ModuleSerial")))
        device->setModuleSerialNumber(object.value(QStringLiteral("ModuleSerial")).toString());
    if (object.contains(QStringLiteral("ModuleVersion")))
        device->setModuleVersion(object.value(QStringLiteral("ModuleVersion")).toString());
    if (object.contains(QStringLiteral("Leg")))
        device->setLeg(object.value(QStringLiteral("Leg")).toString().toInt());
    if (object.contains(QStringLiteral("CpuID")))
        device->setCpuID(object.value(QStringLiteral("CpuID")).toString());
    return device;
}

QJsonObject AbstractDevice::systemToJson(const QString& systemName, const QList<AbstractDevice*>& devices)
{
    QJsonArray array;
    // Modules are written in list order, and systemFromJson rebuilds them in the same order.
    for (const AbstractDevice* device : devices)
        array.append(device->toJson());
    QJsonObject object;
    object.insert(QStringLiteral("SystemName"), systemName);
    object.insert(QStringLiteral("Devices"), array);
    return object;
}

// systemName may be null. A missing SystemName gives an empty name, a missing Devices array gives
// an empty list, and a non-object array entry becomes a default model.
QList<AbstractDevice*> AbstractDevice::systemFromJson(const QJsonObject& object, QString* systemName)
{
    if (systemName)
        *systemName = object.value(QStringLiteral("SystemName")).toString();
    QList<AbstractDevice*> devices;
    const QJsonArray array = object.value(QStringLiteral("Devices")).toArray();
    for (const QJsonValue& value : array)
        devices.append(fromJson(value.toObject()));
    return devices;
}
