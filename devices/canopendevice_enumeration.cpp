// Device-type detection, dictionary choice, and the PDO and SRDO maps a node
// publishes.
#include "canopendevice.h"

#include "canopenwrapper.h"
#include "devicetypes.h"
#include "pdomap.h"
#include "srdomapping.h"

#include "core/device.h"

#include <QDebug>
#include <QFile>
#include <QTimer>

namespace {

// Loaded first by startEnumeration, so that entry 0x1000 can be read before the node's device type
// is known.
const QString minimalDictionary = QStringLiteral(":/eds/minimal.eds");
// Served for an unset device type and for custom modules.
const QString staticDictionary = QStringLiteral(":/eds/hx3_0_Static.eds");

// True only when read_eds reports success; a false return and a thrown error are both logged and
// give false. Only startEnumeration acts on the result, and it stops there; elsewhere a failed
// load leaves whatever dictionary the device held before.
bool loadDictionary(kaco::Device* device, const QString& path)
{
    try {
        if (device->read_eds(path.toStdString()))
            return true;
        qWarning().noquote() << " get entry error happened: cannot read " + path;
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral(" get entry error happened: ") + e.what();
    }
    return false;
}

// Text for the log lines, telling whether the chosen resource path is present.
QString exists(const QString& path)
{
    return QFile::exists(path) ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// Explicit types are matched first, then the HMI range, then custom modules; any other type gives
// an empty path, which announceDeviceType takes to mean an unknown device. The top byte of the
// type is not checked here: setDeviceTypeAndDictionary does that before it loads anything.
QString CanOpenDevice::dictionaryFor(quint32 type)
{
    switch (type) {
    case Commons::DEVTYPE_NOT_SET: return staticDictionary;
    case Commons::DEVTYPE_CPU: return QStringLiteral(":/eds/hx3_0_CPU_CAN2.eds");
    case Commons::DEVTYPE_MC_BAM:
    case Commons::DEVTYPE_MC_SAM: return QStringLiteral(":/eds/hx3_0_MC.eds");
    case Commons::DEVTYPE_AC_HELMIX: return QStringLiteral(":/eds/hx3_0_AC.eds");
    case Commons::DEVTYPE_AC_STANDALONE:
    case Commons::DEVTYPE_AC_LEGACY: return QStringLiteral(":/eds/ds401_3p_AC_c1.eds");
    case Commons::DEVTYPE_CARINTERFACE: return QStringLiteral(":/eds/hx3_0_CI.eds");
    case Commons::DEVTYPE_BATTERY: return QStringLiteral(":/eds/helmix_3.0_Battery.eds");
    case Commons::DEVTYPE_BOOTLOADER:
    case Commons::DEVTYPE_BOOTLOADER_HX3: return QStringLiteral(":/eds/bootloader.eds");
    case Commons::DEVTYPE_BOOTLOADER_HX3_CPU: return QStringLiteral(":/eds/bootloader_CPU.eds");
    default: break;
    }
    if (DeviceTypes::isHmi(type))
        return QStringLiteral(":/eds/hx3_0_HMI.eds");
    if (DeviceTypes::isCustomModule(type))
        return staticDictionary;
    return QString();
}

// Reads every entry of the minimal dictionary, then takes the device type from the text copy of
// 0x1000. A missing copy retries after 1 s; the retry passes the same retired check, so a retired
// handler stops retrying. A copy that is not a number ends the enumeration without a retry.
void CanOpenDevice::startEnumeration()
{
    if (!m_device || m_retired)
        return;
    if (!loadDictionary(m_device, minimalDictionary))
        return;
    updateAllProperties();
    bool held = false;
    // held is false when updateAllProperties left no text copy of 0x1000, for example when the
    // node did not answer.
    const QVariant value = getProperty(0x1000, 0, &held);
    if (!held) {
        qWarning().noquote() << "FATAL: could not read device type of nodeID: " + QString::number(m_nodeID)
                                    + ". retrying...";
        // The timer has this handler as its context, so a pending retry is dropped if the handler
        // is deleted first.
        QTimer::singleShot(1000, this, &CanOpenDevice::startEnumeration);
        return;
    }
    bool ok = false;
    // toUInt parses base 10 here, so the text copy must be a decimal number; any other text leaves
    // ok false.
    const quint32 type = value.toString().toUInt(&ok);
    if (!ok)
        return;
    setDeviceTypeAndDictionary(type);
    announceDeviceType();
}

// The later queued requests find m_enumerated set and return without touching the bus.
void CanOpenDevice::enumerateUnlessDone()
{
    if (!m_enumerated)
        startEnumeration();
}

// Reapplies the dictionary choice for the stored type. For a standalone or legacy AC node with no
// gateway, this also reads its transmit PDO maps again.
void CanOpenDevice::loadMatchingDictionary()
{
    setDeviceTypeAndDictionary(m_deviceType);
}

// The type is stored before it is classified, so an unknown type stays in m_deviceType even though
// no dictionary is loaded for it. The order of the branches matters. Explicit types and the HMI
// range come first. Any type whose top byte is not 0x30 is then rejected before the custom check.
// Any other 0x30 type is handled as an unset type.
void CanOpenDevice::setDeviceTypeAndDictionary(quint32 type)
{
    qDebug().noquote() << "setting device type of nodeID " + QString::number(m_nodeID) + " to "
                              + DeviceTypes::name(type);
    m_deviceType = type;
    const QString path = dictionaryFor(type);
    if (type == Commons::DEVTYPE_NOT_SET) {
        qDebug().noquote() << " module with unset device type connected. load :/eds/hx3_0_Static.eds ";
    } else if (type == Commons::DEVTYPE_CPU) {
        qDebug().noquote() << " found CPU Module eds: hx3_0_CPU_CAN2.eds: " + exists(path);
    } else if (DeviceTypes::isHmi(type)) {
        qDebug().noquote() << " found HMI Module eds: hx3_0_HMI.eds: " + exists(path);
    } else if (type == Commons::DEVTYPE_MC_BAM || type == Commons::DEVTYPE_MC_SAM) {
        qDebug().noquote() << " found Motor Control Module eds: eds/hx3_0_MC.eds: " + exists(path);
    } else if (type == Commons::DEVTYPE_AC_HELMIX) {
        qDebug().noquote() << " found helmix 3.0 ZE Reroze eds: hx3_0_AC eds: " + exists(path);
    } else if (type == Commons::DEVTYPE_AC_STANDALONE || type == Commons::DEVTYPE_AC_LEGACY) {
        qDebug().noquote() << " found standalone ZE Reroze eds: eds_AC_c1 eds: " + exists(path);
    } else if (type == Commons::DEVTYPE_CARINTERFACE) {
        qDebug().noquote() << " found Car Interface Module eds: eds/hx3_0_CI.eds: " + exists(path);
    } else if (type == Commons::DEVTYPE_BATTERY) {
        qDebug().noquote() << " found Battery Module eds: helmix_3.0_Battery.eds: " + exists(path);
    } else if (type == Commons::DEVTYPE_BOOTLOADER || type == Commons::DEVTYPE_BOOTLOADER_HX3) {
        qDebug().noquote() << " found bootloader eds: " + exists(path);
    } else if (type == Commons::DEVTYPE_BOOTLOADER_HX3_CPU) {
        qDebug().noquote() << " found bootloader CPU: " + exists(path);
    } else if ((type >> 24) != 0x30) {
        qDebug().noquote() << "unknown device type: " + DeviceTypes::name(type);
        return;
    } else if (DeviceTypes::isCustomModule(type)) {
        qDebug().noquote() << "hx3.0 custom module detected. load :/eds/hx3_0_Static.eds ";
    } else {
        qDebug().noquote() << "...assuming is helmix. set to DEVTYPE_NOT_SET";
        // The recursion ends at once, because an unset type matches the first branch and loads the
        // static dictionary.
        setDeviceTypeAndDictionary(Commons::DEVTYPE_NOT_SET);
        return;
    }
    // The load result is ignored; on failure, the earlier dictionary stays in use.
    loadDictionary(m_device, path);
    // Only standalone or legacy AC nodes addressed directly, not through a gateway, have their
    // transmit PDO maps decoded here.
    if ((type == Commons::DEVTYPE_AC_STANDALONE || type == Commons::DEVTYPE_AC_LEGACY) && m_gatewayNodeID == 0)
        readTransmitPdoMaps();
}

// The type is first announced as not ready, and all properties are read again under the new
// dictionary. The ready state is then announced as true for custom modules, or as isReadWrite for
// types with a dictionary. An unknown type gets no second signal and stays not ready.
void CanOpenDevice::announceDeviceType()
{
    const quint32 type = m_deviceType;
    // The 32-bit type is cast to int and used as the enum value unchanged.
    const auto typeEnum = Commons::DeviceType(int(type));
    emit canOpenDeviceChanged(m_nodeID, typeEnum, false);
    updateAllProperties();
    qDebug().noquote() << "found device type: " + DeviceTypes::name(type);
    if (DeviceTypes::isCustomModule(type)) {
        emit canOpenDeviceChanged(m_nodeID, typeEnum, true);
        return;
    }
    if (dictionaryFor(type).isEmpty()) {
        qDebug().noquote() << "unknown device type: " + DeviceTypes::hex(type);
        return;
    }
    // AC nodes get their error fields read before they are reported ready.
    if (type == Commons::DEVTYPE_AC_LEGACY || type == Commons::DEVTYPE_AC_STANDALONE)
        readErrorFields();
    emit canOpenDeviceChanged(m_nodeID, typeEnum, isReadWrite());
}

// The old maps are cleared first, so a retired handler ends up with none. Communication parameters
// 0x1800 to 0x1805 are scanned, each with its mapping at +0x200. Only entries present in the
// loaded dictionary are used.
void CanOpenDevice::readTransmitPdoMaps()
{
    clearPdoMaps();
    if (m_retired)
        return;
    for (quint16 communication = 0x1800; communication <= 0x1805; ++communication) {
        if (!m_device->has_entry(communication, 1))
            continue;
        try {
            // The 32-bit COB-ID is truncated to its low 16 bits; these become the key used to look
            // up incoming frames.
            const quint16 cobId = quint16(uint32_t(m_device->get_entry(communication, 1)));
            const quint16 mapping = communication + 0x200;
            const int count = int(uint8_t(m_device->get_entry(mapping, 0)));
            QList<PDOMap*> maps;
            int offset = 0;
            // Mapped objects take consecutive bit offsets within one 64-bit frame. For example,
            // lengths 16, 32 and 24 give offsets 0, 16 and 48. The third would end at bit 72, so
            // it is dropped and the loop stops.
            for (int j = 1; j <= count && offset < 64; ++j) {
                const uint32_t entry = m_device->get_entry(mapping, uint8_t(j));
                PDOMap* map = PDOMap::fromMappingEntry(entry, offset, m_device);
                offset += map->length();
                if (offset > 64) { // a mapping longer than a frame cannot be decoded
                    delete map;
                    break;
                }
                maps.append(map);
            }
            // Appended rather than assigned, so communication parameters that share a COB-ID share
            // one list of maps.
            m_pdoMaps[cobId].append(maps);
        } catch (const std::exception& e) {
            qDebug().noquote() << " get entry error happened: " << e.what();
        }
    }
}

// Scans 0x1301 to 0x1312 and keeps only entries whose sub 0 is 6 and sub 1 is 1. The COB-ID comes
// from sub 5, and the mapping sits at +0x80. Only the odd mapping subs are read. The loop stops
// once the offset reaches 64 bits, but there is no overflow check after adding a length.
void CanOpenDevice::readSrdoMappings()
{
    if (!m_device || m_retired)
        return;
    QMap<quint16, SRDOMapping*> found;
    for (quint16 communication = 0x1301; communication <= 0x1312; ++communication) {
        try {
            if (!m_device->has_entry(communication, 0))
                continue;
            if (uint8_t(m_device->get_entry(communication, 0)) != 6
                || uint8_t(m_device->get_entry(communication, 1)) != 1)
                continue;
            const quint16 cobId = quint16(uint32_t(m_device->get_entry(communication, 5)));
            const quint16 mapping = communication + 0x80;
            const int count = int(uint8_t(m_device->get_entry(mapping, 0)));
            qDebug().noquote() << "getSRDOMap: " + QString::number(communication, 16) + " has mappings: "
                                      + QString::number(count);
            QList<PDOMap*> maps;
            int offset = 0;
            for (int j = 1; j <= count && offset < 64; j += 2) {
                const uint32_t entry = m_device->get_entry(mapping, uint8_t(j));
                qDebug().noquote() << "Mapping parameter for cobId " + QString::number(cobId) + ","
                                          + QString::number(j) + " : " + QString::number(entry);
                PDOMap* map = PDOMap::fromMappingEntry(entry, offset, m_device);
                qDebug().noquote() << "add " + QString::number(map->index(), 16) + "sub"
                                          + QString::number(map->subIndex());
                offset += map->length();
                maps.append(map);
            }
            // value() gives nullptr for a new COB-ID, so this deletes only a mapping found earlier
            // under the same COB-ID, which the new one replaces.
            delete found.value(cobId);
            found.insert(cobId, new SRDOMapping(m_nodeID, maps));
        } catch (const std::exception& e) {
            qDebug().noquote() << " get entry error happened: " << e.what();
        }
    }
    // No signal is emitted when nothing was found.
    if (found.isEmpty())
        return;
    // The network manager takes them over on its thread.
    for (SRDOMapping* mapping : qAsConst(found)) {
        // Moved from this thread, where they were created, before the signal is emitted, so the
        // receiver owns them on its own thread; the handler keeps no pointer to them.
        mapping->moveToThread(m_wrapper->thread());
        for (PDOMap* map : mapping->maps())
            map->moveToThread(m_wrapper->thread());
    }
    emit newSrdoMappings(found);
}
