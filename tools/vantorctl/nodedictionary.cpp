/*
 * Finds and loads the object dictionary of a node. load reads the device type at 0x1000/0 by SDO,
 * asks CanOpenDevice for the EDS path of that type and has the device read the file, turning each
 * failure into one error text. sortedEntries gives an EDS file's entries in address order.
 */
#include "nodedictionary.h"

#include "canopendevice.h"
#include "core/device.h"
#include "devicetypes.h"
#include "sdotransfer.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace NodeDictionary {

bool deviceType(kaco::Device& device, const SdoTransfer& sdo, quint32& type, QString& error)
{
    try {
        // An exception from the upload is caught and turned into the error text through
        // sdo.causeOf; type is then left unchanged.
        type = uint32_t(sdo.upload(0x1000, 0, kaco::Type::uint32));
        return true;
    } catch (const std::exception& e) {
        error = QStringLiteral("node %1: cannot read the device type (0x1000/0): %2")
                    .arg(device.get_node_id()).arg(sdo.causeOf(e));
        return false;
    }
}

QString nameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

std::vector<kaco::EdsEntry> sortedEntries(const QByteArray& edsText)
{
    std::vector<kaco::EdsEntry> entries = kaco::EdsReader::parse(edsText);
    // Index and sub-index form one key, so 0x1018/2 becomes 0x101802. The stable sort keeps file
    // order among equal keys, and unique then keeps the first of them, so a duplicate that comes
    // later in the file is dropped.
    const auto address = [](const kaco::EdsEntry& e) { return (uint32_t(e.index) << 8) | e.subindex; };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const kaco::EdsEntry& a, const kaco::EdsEntry& b) { return address(a) < address(b); });
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [&](const kaco::EdsEntry& a, const kaco::EdsEntry& b) { return address(a) == address(b); }),
                  entries.end());
    return entries;
}

bool load(kaco::Device& device, const SdoTransfer& sdo, QString& path, QString& error)
{
    quint32 type = 0;
    if (!deviceType(device, sdo, type, error))
        return false;
    // path is set here even when reading the file fails later, so the caller has the path in
    // either case.
    path = CanOpenDevice::dictionaryFor(type);
    if (path.isEmpty()) {
        error = QStringLiteral("node %1: no dictionary for device type %2")
                    .arg(device.get_node_id()).arg(DeviceTypes::name(type));
        return false;
    }
    try {
        if (device.read_eds(path.toStdString()))
            return true;
        error = QStringLiteral("cannot read the dictionary %1").arg(nameOf(path));
    } catch (const std::exception& e) {
        error = QStringLiteral("cannot read the dictionary %1: %2").arg(nameOf(path), QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace NodeDictionary
