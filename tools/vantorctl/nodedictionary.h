#pragma once

#include "core/eds_reader.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace kaco {
class Device;
}
class SdoTransfer;

// Gives a node the dictionary the program would choose for it: the node's
// device type (0x1000) selects the data sheet.
namespace NodeDictionary {

// The entries of a data sheet by index and sub-index, each address once.
std::vector<kaco::EdsEntry> sortedEntries(const QByteArray& edsText);

// Loads the chosen dictionary into the device and gives its resource path.
// False with error naming the cause (no answer, abort, no data sheet for the type).
bool load(kaco::Device& device, const SdoTransfer& sdo, QString& path, QString& error);
// The device type of 0x1000, or false with error set.
bool deviceType(kaco::Device& device, const SdoTransfer& sdo, quint32& type, QString& error);
// How messages name a dictionary: its file name, which the user can look up,
// not where the program keeps it.
QString nameOf(const QString& path);

} // namespace NodeDictionary
