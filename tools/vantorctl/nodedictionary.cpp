#include "nodedictionary.h"

#include "canopendevice.h"
#include "core/device.h"
#include "devicetypes.h"

#include <algorithm>
#include <exception>

namespace NodeDictionary {

bool deviceType(kaco::Device& device, quint32& type, QString& error)
{
    try {
        type = uint32_t(device.get_entry_via_sdo(0x1000, 0, kaco::Type::uint32));
        return true;
    } catch (const std::exception& e) {
        error = QStringLiteral("node %1: cannot read the device type (0x1000/0): %2")
                    .arg(device.get_node_id()).arg(QString::fromUtf8(e.what()));
        return false;
    }
}

std::vector<kaco::EdsEntry> sortedEntries(const QByteArray& edsText)
{
    std::vector<kaco::EdsEntry> entries = kaco::EdsReader::parse(edsText);
    const auto address = [](const kaco::EdsEntry& e) { return (uint32_t(e.index) << 8) | e.subindex; };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const kaco::EdsEntry& a, const kaco::EdsEntry& b) { return address(a) < address(b); });
    entries.erase(std::unique(entries.begin(), entries.end(),
                              [&](const kaco::EdsEntry& a, const kaco::EdsEntry& b) { return address(a) == address(b); }),
                  entries.end());
    return entries;
}

bool load(kaco::Device& device, QString& path, QString& error)
{
    quint32 type = 0;
    if (!deviceType(device, type, error))
        return false;
    path = CanOpenDevice::dictionaryFor(type);
    if (path.isEmpty()) {
        error = QStringLiteral("node %1: no dictionary for device type %2")
                    .arg(device.get_node_id()).arg(DeviceTypes::name(type));
        return false;
    }
    try {
        if (device.read_eds(path.toStdString()))
            return true;
        error = QStringLiteral("cannot read the dictionary %1").arg(path);
    } catch (const std::exception& e) {
        error = QStringLiteral("cannot read the dictionary %1: %2").arg(path, QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace NodeDictionary
