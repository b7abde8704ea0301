/*
 * Serves one CANopen node through the kaco stack. It keeps text copies of the node's dictionary
 * entries. It reads and writes them either directly or, for a node reached through a CPU, through
 * that CPU's gateway entry 0x3002. It also sends NMT commands and decodes process data.
 * Enumeration fills the name-by-address map and the text copies. After that, reads and writes
 * refresh single copies and announce them through propertyChanged and sdoChanged. One mutex guards
 * the map and the copies, because getProperty, addressOf and the local helpers may run while
 * enumeration is filling them.
 */
#include "canopendevice.h"

#include "canopenwrapper.h"
#include "devicetypes.h"
#include "pdomap.h"
#include "sdoproperty.h"

#include "core/canopen_error.h"
#include "core/device.h"
#include "core/utils.h"
#include "master/master.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QThread>

namespace {

// Packs the index and sub-index into one key: 0x3120 with sub 3 gives 0x312003. addressOf splits
// the key back with >>8 and &0xFF.
quint32 addressKey(quint16 index, quint8 subIndex)
{
    return (quint32(index) << 8) | subIndex;
}

bool isGatewayType(kaco::Type type)
{
    // Only integer types of up to 32 bits and real32 fit the gateway's single 32-bit data word.
    // Reads of other types come from the cache, and write refuses them.
    switch (type) {
    case kaco::Type::uint8:
    case kaco::Type::uint16:
    case kaco::Type::uint32:
    case kaco::Type::int8:
    case kaco::Type::int16:
    case kaco::Type::int32:
    case kaco::Type::real32:
        return true;
    default:
        return false;
    }
}

QString text(const kaco::Value& value)
{
    return QString::fromStdString(value.to_string());
}

// A value of the entry's type from what a caller hands in: numbers through the
// variant's text form, signed integers of up to 32 bits through the unsigned
// form so negative numbers arrive in two's complement.
kaco::Value toValue(kaco::Type type, const QVariant& variant, bool& ok)
{
    ok = true;
    const QString textForm = variant.toString();
    // toUInt is tried first so that values above the int32 range, given as unsigned, keep their
    // bit pattern. For example "4294967295" becomes int32 -1, while "-5" fails toUInt and arrives
    // through toLongLong.
    const auto wide = [&variant, &textForm]() -> qint64 {
        bool isUnsigned = false;
        const uint u = variant.toUInt(&isUnsigned);
        return isUnsigned ? qint64(u) : textForm.toLongLong();
    };
    switch (type) {
    // These casts truncate: "300" for uint8 gives 44. Text that does not parse as an unsigned
    // number gives 0.
    case kaco::Type::uint8: return kaco::Value(uint8_t(textForm.toULongLong()));
    case kaco::Type::uint16: return kaco::Value(uint16_t(textForm.toULongLong()));
    case kaco::Type::uint32: return kaco::Value(uint32_t(textForm.toULongLong()));
    case kaco::Type::uint64: return kaco::Value(uint64_t(textForm.toULongLong()));
    case kaco::Type::int8: return kaco::Value(int8_t(wide()));
    case kaco::Type::int16: return kaco::Value(int16_t(wide()));
    case kaco::Type::int32: return kaco::Value(int32_t(wide()));
    case kaco::Type::int64: return kaco::Value(int64_t(textForm.toLongLong()));
    case kaco::Type::real32: return kaco::Value(textForm.toFloat());
    case kaco::Type::real64: return kaco::Value(textForm.toDouble());
    case kaco::Type::string: return kaco::Value(textForm.toStdString());
    case kaco::Type::boolean:
        // A bool variant's text is "true"/"false", which a decimal reading would
        // turn into false; take booleans and their texts for what they say.
        if (variant.type() == QVariant::Bool || textForm.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return kaco::Value(variant.toBool() || textForm.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
        // Any other text is read as a number: "1" is true, while "0" or text that is not a number
        // is false.
        return kaco::Value(textForm.toLongLong() != 0);
    // Octet strings and invalid types leave the switch and reach the failure path below.
    case kaco::Type::octet_string:
        qWarning().noquote() << " OCTET STING NOT IMPLEMENTED";
        break;
    case kaco::Type::invalid:
        qWarning().noquote() << "INVALID DATA TYPE";
        break;
    }
    // writeNamed turns this false into an exception naming the value.
    ok = false;
    return kaco::Value();
}

} // namespace

CanOpenDevice::CanOpenDevice(CanOpenWrapper* wrapper, quint8 nodeID) : m_wrapper(wrapper), m_nodeID(nodeID)
{
    // Emergencies for any node reach this object; the signal passes on the stack's arguments as
    // they are.
    connect(&wrapper->master()->core, &kaco::Core::emergencyReceived, this, &CanOpenDevice::emergencyReceived);
}

CanOpenDevice::~CanOpenDevice()
{
    qDebug().noquote() << " CanOpenDevice " + QString::number(m_nodeID) + " gets destroyed";
    // Frees the PDO maps and tells the wrapper the node is gone before stopping the thread.
    clearPdoMaps();
    m_wrapper->deviceDeleted(m_nodeID);
    qDebug().noquote() << " CanOpenDevice got destroyed: " + QString::number(m_nodeID);
    if (m_thread)
        m_thread->quit();
}

void CanOpenDevice::setDevice(kaco::Device* dev, quint8 gatewayNodeID)
{
    m_device = dev;
    // Gateway ID 0 means the node sits directly on the bus: it gets full access level 3 and
    // enumeration starts at once. For a node behind a CPU, only the gateway ID is stored here.
    if (gatewayNodeID == 0) {
        m_accessLevel = 3;
        startEnumeration();
    } else {
        m_gatewayNodeID = gatewayNodeID;
    }
}

// ---------------------------------------------------------------------------
// Text copies

QVariant CanOpenDevice::getProperty(quint16 index, quint8 subIndex, bool* success) const
{
    // success is true only when the address is known and a text copy exists. An unknown address is
    // logged. A known address without a copy, such as an entry whose enumeration read threw,
    // returns an empty variant without a log.
    QMutexLocker locker(&m_propertiesMutex);
    const auto name = m_names.constFind(addressKey(index, subIndex));
    SDOproperty* property = name == m_names.constEnd() ? nullptr : m_properties.value(*name);
    if (success)
        *success = property != nullptr;
    if (name == m_names.constEnd()) {
        qDebug().noquote() << " get entry error happened: unknown entry " + QString::number(index) + "sub"
                                  + QString::number(subIndex) + " of node " + QString::number(m_nodeID);
        return QVariant();
    }
    return property ? QVariant(property->value()) : QVariant();
}

bool CanOpenDevice::addressOf(const QString& name, quint16& index, quint8& subIndex) const
{
    QMutexLocker locker(&m_propertiesMutex);
    // A linear search; if two addresses share a name, the one with the lower key wins.
    for (auto it = m_names.constBegin(); it != m_names.constEnd(); ++it) {
        if (it.value() == name) {
            index = quint16(it.key() >> 8);
            subIndex = quint8(it.key() & 0xFF);
            return true;
        }
    }
    return false;
}

void CanOpenDevice::setPropertyText(const QString& name, const QString& value)
{
    QMutexLocker locker(&m_propertiesMutex);
    // operator[] inserts a null entry, which is then filled in; the new copy is parented to this
    // object.
    SDOproperty*& property = m_properties[name];
    if (!property)
        property = new SDOproperty(name, this);
    property->setValue(value);
}

QString CanOpenDevice::localText(quint16 index, quint8 subIndex) const
{
    bool ok = false;
    const QVariant value = getProperty(index, subIndex, &ok);
    return ok ? value.toString() : QString();
}

bool CanOpenDevice::localUnsigned(quint16 index, quint8 subIndex, quint32& value) const
{
    bool ok = false;
    // "-1" fails toUInt, toLongLong then gives -1, and the cast to quint32 yields 0xFFFFFFFF.
    const QString textValue = localText(index, subIndex);
    // Signed entries read back negative; take their bit pattern.
    value = textValue.toUInt(&ok);
    if (!ok) {
        const qint64 wide = textValue.toLongLong(&ok);
        value = quint32(wide);
    }
    return ok;
}

bool CanOpenDevice::fetchUnsigned(quint16 index, quint8 subIndex, quint32& value)
{
    // A failed read leaves the previous text copy: that is no answer of the node.
    return updateProperty(index, subIndex) && localUnsigned(index, subIndex, value);
}

// ---------------------------------------------------------------------------
// Reads and writes

kaco::Value CanOpenDevice::read(quint16 index, quint8 subIndex, kaco::ReadAccessMethod method)
{
    // There are three paths. Without read-write access the value comes from the cache. A direct
    // node reads with the requested method. A node behind a gateway goes through the CPU, but only
    // for types that fit the gateway.
    if (!isReadWrite())
        return m_device->get_entry(index, subIndex, kaco::ReadAccessMethod::cache);
    if (m_gatewayNodeID == 0)
        return m_device->get_entry(index, subIndex, method);
    const kaco::Type type = m_device->get_entry_type(index, subIndex);
    if (!isGatewayType(type))
        return m_device->get_entry(index, subIndex, kaco::ReadAccessMethod::cache);
    return gatewayRead(index, subIndex, type);
}

void CanOpenDevice::write(quint16 index, quint8 subIndex, const kaco::Value& value, kaco::WriteAccessMethod method)
{
    // Cache writes, and any write to a direct node, go straight to the stack. Behind a gateway, a
    // type that does not fit throws before the gateway is locked.
    if (m_gatewayNodeID == 0 || method == kaco::WriteAccessMethod::cache) {
        m_device->set_entry(index, subIndex, value, method);
        return;
    }
    if (!isGatewayType(m_device->get_entry_type(index, subIndex)))
        throw kaco::canopen_error("the CPU cannot pass an entry of this type on");
    gatewayWrite(index, subIndex, value);
}

quint32 CanOpenDevice::waitForGateway(int attempts, bool sleepFirst)
{
    // Polls the gateway status in 0x3002 sub 3 until bit 0x8000 (done) is set. It returns 0 when
    // the attempts run out or the node has been retired. Since a status is returned only when
    // 0x8000 is set, callers see the error bit 0x4000 only together with it. Reads sleep before
    // each poll, 20 tries of 5 ms; writes poll first and then sleep, 200 tries.
    for (int i = 0; i < attempts && !m_retired; ++i) {
        if (sleepFirst)
            QThread::msleep(5);
        m_wrapper->refreshPropertyBlocking(m_gatewayNodeID, 0x3002, 3);
        bool ok = false;
        const quint32 status = m_wrapper->getProperty(m_gatewayNodeID, 0x3002, 3).toString().toUInt(&ok);
        if (ok && (status & 0x8000))
            return status;
        if (!sleepFirst)
            QThread::msleep(5);
    }
    return 0;
}

kaco::Value CanOpenDevice::gatewayRead(quint16 index, quint8 subIndex, kaco::Type type)
{
    const quint8 gateway = m_gatewayNodeID;
    const uint8_t size = kaco::Utils::get_type_size(type);
    // The lock is held from the first request to release, so two nodes never share one gateway's
    // registers. Every path reaches releaseGateway.
    m_wrapper->lockGateway(gateway);
    QElapsedTimer stopwatch;
    stopwatch.start();
    // The request word carries the node in the top byte, then the index, then the sub-index: node
    // 5 with 0x2000 sub 1 gives 0x05200001.
    const quint32 request = (quint32(m_nodeID) << 24) | (quint32(index) << 8) | subIndex;
    m_wrapper->setProperty(gateway, 0x3002, 1, request, Qt::QueuedConnection);
    // Writing the size to sub 3 last starts the transfer, after sub 1 holds the address. Both
    // writes are queued to the wrapper's thread in this order.
    m_wrapper->setProperty(gateway, 0x3002, 3, uint(size), Qt::QueuedConnection);
    const quint32 status = waitForGateway(20, true);
    if (status & 0x4000) {
        qWarning().noquote() << "FATAL: gateway property update failed on node " + QString::number(gateway);
    } else if (status & 0x8000) {
        m_wrapper->refreshPropertyBlocking(gateway, 0x3002, 2);
        const quint32 raw = m_wrapper->getProperty(gateway, 0x3002, 2).toString().toUInt();
        // The data word is little-endian: raw 0x01020304 of size 2 gives the bytes 04 03.
        std::vector<uint8_t> bytes(size);
        for (uint8_t i = 0; i < size; ++i)
            bytes[i] = uint8_t(raw >> (8 * i));
        const kaco::Value value(type, bytes);
        qDebug().noquote() << "[" + QString::number(m_nodeID) + "] READ gateway property " + QString::number(index, 16)
                                  + "sub" + QString::number(subIndex) + ": " + text(value) + " in "
                                  + QString::number(stopwatch.elapsed()) + "ms";
        m_device->set_entry(index, subIndex, value, kaco::WriteAccessMethod::cache);
    }
    m_wrapper->releaseGateway(gateway);
    // On failure or time-out the cache is left unchanged, so the caller gets the previous cached
    // value, not an exception.
    return m_device->get_entry(index, subIndex, kaco::ReadAccessMethod::cache);
}

void CanOpenDevice::gatewayWrite(quint16 index, quint8 subIndex, const kaco::Value& value)
{
    const quint8 gateway = m_gatewayNodeID;
    const std::vector<uint8_t> bytes = value.get_bytes();
    quint32 raw = 0;
    // At most four bytes are packed, lowest byte first: a uint16 0x1234 gives raw 0x1234.
    for (size_t i = 0; i < bytes.size() && i < 4; ++i)
        raw |= quint32(bytes[i]) << (8 * i);
    m_wrapper->lockGateway(gateway);
    QElapsedTimer stopwatch;
    stopwatch.start();
    const quint32 request = (quint32(m_nodeID) << 24) | (quint32(index) << 8) | subIndex;
    m_wrapper->setProperty(gateway, 0x3002, 1, request, Qt::QueuedConnection);
    m_wrapper->setProperty(gateway, 0x3002, 2, raw, Qt::QueuedConnection);
    // Setting bit 8 in the size marks the transfer as a write: a uint16 sends 2|8 = 10.
    m_wrapper->setProperty(gateway, 0x3002, 3, uint(bytes.size() | 8), Qt::QueuedConnection);
    const quint32 status = waitForGateway(200, false);
    // The gateway is released before any throw, so an error never leaves it locked.
    m_wrapper->releaseGateway(gateway);
    if (status & 0x4000)
        throw kaco::canopen_error("CPU " + std::to_string(gateway) + " could not pass the value on to the module");
    if (!(status & 0x8000))
        throw kaco::canopen_error("CPU " + std::to_string(gateway) + " did not finish passing the value on");
    qDebug().noquote() << "[" + QString::number(m_nodeID) + "] WRITE gateway property " + QString::number(index, 16)
                              + "sub" + QString::number(subIndex) + ": " + text(value) + " in "
                              + QString::number(stopwatch.elapsed()) + "ms";
    m_device->set_entry(index, subIndex, value, kaco::WriteAccessMethod::cache);
}

void CanOpenDevice::updateAllProperties()
{
    if (!m_device)
        return;
    // Every name gets its address registered, even when its value is not read.
    const QStringList names = m_device->get_entry_names();
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        try {
            const auto address = m_device->get_address(name.toStdString());
            {
                QMutexLocker locker(&m_propertiesMutex);
                m_names.insert(addressKey(address.first, address.second), name);
            }
            QString value = QStringLiteral("?");
            // Entries 0x1001 and 0x1003, the communication range 0x1200–0x1FFF and write-only
            // entries are not read; like every entry on a read-only node, their copy is "?".
            const bool skip = address.first == 0x1001 || address.first == 0x1003;
            const bool inCommunicationRange = address.first >= 0x1200 && address.first <= 0x1FFF;
            if (!inCommunicationRange && isReadWrite() && !skip
                && m_device->get_entry_access_type(name.toStdString()) != kaco::AccessType::write_only)
                value = text(read(address.first, address.second, kaco::ReadAccessMethod::use_default));
            setPropertyText(name, value);
        } catch (const std::exception& e) {
            qDebug().noquote() << " get entry error happened for property: " + name + " : " + e.what();
        }
        // Progress runs from 0 up to (n-1)/n inside the loop, and 1.0 is sent at the end.
        emit newEnumerationProgress(m_nodeID, double(i) / names.size());
    }
    // Enumeration counts as done only with read-write access, so an enumeration done while
    // read-only runs again once access reaches 3.
    m_enumerated = isReadWrite();
    emit newEnumerationProgress(m_nodeID, 1.0);
}

bool CanOpenDevice::updateProperty(QString property)
{
    if (!isReadWrite()) {
        qDebug().noquote() << "FIXME: trying to access ReadOnly module!!!";
        return false;
    }
    bool known = false;
    {
        QMutexLocker locker(&m_propertiesMutex);
        // Only names that already have a text copy can be refreshed, so enumeration must run
        // first.
        known = m_properties.contains(property);
    }
    if (!known) {
        qDebug().noquote() << " updateProperty() error: property " + property + " of node " + QString::number(m_nodeID)
                                  + " not found";
        return false;
    }
    try {
        const auto address = m_device->get_address(property.toStdString());
        // On success the copy is updated and announced by name and by address. Any exception from
        // the stack or the gateway becomes false.
        const QString value = text(read(address.first, address.second, kaco::ReadAccessMethod::use_default));
        setPropertyText(property, value);
        emit propertyChanged(m_nodeID, property, value);
        emit sdoChanged(m_nodeID, address.first, address.second, value);
        return true;
    } catch (const std::exception& e) {
        qDebug().noquote() << " updateProperty error happened for property name: " + property + " : " + e.what();
        return false;
    }
}

bool CanOpenDevice::updateProperty(quint16 index, quint8 subIndex)
{
    if (!m_device)
        return false;
    QString name;
    try {
        // The name lookup can throw for an address the dictionary lacks; that failure returns
        // false.
        name = m_device->get_entry_name(index, subIndex);
    } catch (const std::exception& e) {
        qDebug().noquote() << " updateProperty error happened for property index: " + QString::number(index) + " : "
                                  + e.what();
        return false;
    }
    return updateProperty(name);
}

void CanOpenDevice::writeNamed(const QString& name, const QVariant& value, kaco::WriteAccessMethod method)
{
    const auto address = m_device->get_address(name.toStdString());
    bool ok = false;
    const kaco::Value converted = toValue(m_device->get_entry_type(address.first, address.second), value, ok);
    if (!ok)
        throw kaco::canopen_error("the value " + value.toString().toStdString() + " does not fit the entry");
    // A bus write happens only for cache writes or with read-write access.
    if (method == kaco::WriteAccessMethod::cache || isReadWrite())
        write(address.first, address.second, converted, method);
    bool known = false;
    {
        QMutexLocker locker(&m_propertiesMutex);
        known = m_properties.contains(name);
    }
    // A text copy is updated and announced only when one already exists. The text is that of the
    // converted value, so "300" written to a uint8 shows as 44.
    if (known) {
        const QString valueText = text(converted);
        setPropertyText(name, valueText);
        emit propertyChanged(m_nodeID, name, valueText);
        emit sdoChanged(m_nodeID, address.first, address.second, valueText);
    }
}

namespace {

// What a user should read of a failed write: the stack's retry wrapper ends its
// message with the node's own answer, which names the cause.
QString reasonOf(const std::exception& e)
{
    QString reason = QString::fromUtf8(e.what());
    const QString lastError = QStringLiteral("Last error: ");
    // Keeps only what follows the last "Last error: ", then drops an "SDO Error: " prefix and a
    // final full stop. For example, "... Last error: SDO Error: Object does not exist." becomes
    // "Object does not exist".
    const int at = reason.lastIndexOf(lastError);
    if (at >= 0)
        reason = reason.mid(at + lastError.size());
    const QString prefix = QStringLiteral("SDO Error: ");
    if (reason.startsWith(prefix))
        reason = reason.mid(prefix.size());
    if (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return reason;
}

} // namespace

void CanOpenDevice::writeReported(const QString& name, quint16 index, quint8 subIndex, const QVariant& value,
                                  kaco::WriteAccessMethod method)
{
    // Exactly one propertyWritten is sent for each call, carrying success or the cause of the
    // failure.
    try {
        writeNamed(name, value, method);
        emit propertyWritten(m_nodeID, index, subIndex, true, QString());
    } catch (const std::exception& e) {
        qWarning().noquote() << "[" + QString::number(m_nodeID) + "] writing " + name + " failed: " + e.what();
        emit propertyWritten(m_nodeID, index, subIndex, false, reasonOf(e));
    }
}

void CanOpenDevice::setProperty(QString property, QVariant value, kaco::WriteAccessMethod accessMethod)
{
    if (!m_device)
        return;
    try {
        const auto address = m_device->get_address(property.toStdString());
        writeReported(property, address.first, address.second, value, accessMethod);
    } catch (const std::exception& e) {
        qWarning().noquote() << "[" + QString::number(m_nodeID) + "] no entry " + property + ": " + e.what();
        // The address is unknown here, so the failure is reported with index 0 and sub-index 0.
        emit propertyWritten(m_nodeID, 0, 0, false, reasonOf(e));
    }
}

void CanOpenDevice::setProperty(quint16 index, quint8 subIndex, QVariant value, kaco::WriteAccessMethod accessMethod)
{
    if (!m_device)
        return;
    QString name;
    try {
        name = m_device->get_entry_name(index, subIndex);
    } catch (const std::exception& e) {
        qWarning().noquote() << "[" + QString::number(m_nodeID) + "] no entry " + QString::number(index, 16) + "sub"
                                    + QString::number(subIndex) + ": " + e.what();
        emit propertyWritten(m_nodeID, index, subIndex, false, reasonOf(e));
        return;
    }
    writeReported(name, index, subIndex, value, accessMethod);
}

// ---------------------------------------------------------------------------
// NMT and heartbeat

namespace {

void sendNmt(CanOpenWrapper* wrapper, quint8 node, kaco::NMT::Command command, const char* errorText)
{
    try {
        // NMT errors are only logged; the start, stop and reset calls never throw.
        wrapper->master()->core.nmt.send_nmt_message(node, command);
    } catch (const std::exception& e) {
        qDebug().noquote() << errorText << e.what();
    }
}

} // namespace

void CanOpenDevice::startNode()
{
    sendNmt(m_wrapper, m_nodeID, kaco::NMT::Command::start_node, " start node error happened: ");
}

void CanOpenDevice::stopNode()
{
    sendNmt(m_wrapper, m_nodeID, kaco::NMT::Command::stop_node, " stop node error happened: ");
}

void CanOpenDevice::preopNode()
{
    sendNmt(m_wrapper, m_nodeID, kaco::NMT::Command::enter_preoperational, " preop node error happened: ");
}

void CanOpenDevice::resetNode()
{
    sendNmt(m_wrapper, m_nodeID, kaco::NMT::Command::reset_node, " reset node error happened: ");
    // Announces the node with the flag false right after the reset command, whether or not the
    // command went out.
    emit canOpenDeviceChanged(m_nodeID, Commons::DeviceType(int(m_deviceType.load())), false);
}

void CanOpenDevice::resetComm()
{
    sendNmt(m_wrapper, m_nodeID, kaco::NMT::Command::reset_communication, " reset comm error happened: ");
}

void CanOpenDevice::setHeartBeat(quint16 intervalMs)
{
    // Called from the network manager's thread: the transfer itself runs on
    // this handler's thread so two threads never share the node's dictionary.
    QMetaObject::invokeMethod(
        this,
        [this, intervalMs] {
            // A node retired after the call was queued is skipped.
            if (m_retired)
                return;
            try {
                if (!m_device)
                    throw kaco::canopen_error("no device");
                // 0x1017 sub 0 is the CANopen producer heartbeat time, a 16-bit value in
                // milliseconds.
                write(0x1017, 0, kaco::Value(uint16_t(intervalMs)), kaco::WriteAccessMethod::use_default);
                qDebug().noquote() << "[" + QString::number(m_nodeID) + "]: set heartbeat to "
                                          + QString::number(intervalMs) + "ms";
            } catch (const std::exception& e) {
                emit errorHappened(QStringLiteral("Error happened for set heart beat: ") + e.what());
            }
        },
        Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------
// Process data

void CanOpenDevice::processPDO(quint16 cobId, QByteArray data)
{
    // Frames with an unmapped COB-ID are ignored, and only the first eight bytes are decoded.
    // Every map under the same COB-ID sees the same frame value.
    const auto maps = m_pdoMaps.constFind(cobId);
    if (maps == m_pdoMaps.constEnd())
        return;
    const quint64 value = PDOMap::frameValue(data.left(8));
    for (PDOMap* map : *maps)
        parsePDO(value, map);
}

void CanOpenDevice::parsePDO(quint64 data, PDOMap* map)
{
    if (map)
        applyMappedValue(map->index(), map->subIndex(), map->decode(data));
}

void CanOpenDevice::applyMappedValue(quint16 index, quint8 subIndex, QString value)
{
    // Only nodes 1 and 2 report an access level through entry 0x3120 sub 3. Values outside 1..3,
    // and values equal to the current level, are ignored.
    if (index == 0x3120 && subIndex == 3 && (m_nodeID == 1 || m_nodeID == 2)) {
        bool ok = false;
        const uint level = value.toUInt(&ok);
        if (ok && level >= 1 && level <= 3 && level != m_accessLevel) {
            m_accessLevel = quint8(level);
            // A node whose type is still 0 is treated as a CPU once it reports an access level.
            if (m_deviceType == 0)
                setDeviceTypeAndDictionary(Commons::DEVTYPE_CPU);
            // Levels 1 and 2 are read-only; only level 3 allows transfers to the node.
            emit isReadOnlyChanged(m_nodeID, level != 3);
            qDebug().noquote() << "got new Vantor access: " + value;
            if (!m_enumerated && level == 3)
                startEnumeration();
            emit canOpenDeviceChanged(m_nodeID, Commons::DeviceType(int(m_deviceType.load())), true);
        }
    } else if (index == 0x3003 && subIndex == 1) {
        // Stores the pending gateway request word, with the layout that gatewayRead builds, so
        // that the following 0x3003 sub 3 value can be routed.
        m_gatewayRequest = value.toUInt();
    } else if (index == 0x3003 && subIndex == 3) {
        // Acts only on requests whose top byte is this node. The value is then cached at the
        // addressed entry without a bus write, which still emits propertyWritten through
        // setProperty.
        if ((m_gatewayRequest >> 24) == m_nodeID) {
            const quint16 target = quint16(m_gatewayRequest >> 8);
            const quint8 targetSub = quint8(m_gatewayRequest);
            setProperty(target, targetSub, value, kaco::WriteAccessMethod::cache);
        }
    }
    // Every mapped value is announced, including the access level and the gateway entries.
    emit sdoChanged(m_nodeID, index, subIndex, value);
}

void CanOpenDevice::clearPdoMaps()
{
    // The maps are owned here and deleted; they must not be used after this call.
    for (const QList<PDOMap*>& maps : qAsConst(m_pdoMaps))
        qDeleteAll(maps);
    m_pdoMaps.clear();
}
