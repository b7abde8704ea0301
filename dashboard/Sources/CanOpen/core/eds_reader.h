#pragma once

#include "types.h"

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

namespace kaco {

// One dictionary entry described by an electronic data sheet.
struct EdsEntry {
    uint16_t index;
    uint8_t subindex;
    std::string name; // escaped
    Type type;
    AccessType access_type;
};

// Reads the object lists of an electronic data sheet (CiA 306) into entry
// descriptions, in the order a device inserts them. Values and limits in the
// file are not read.
class EdsReader {
public:
    static std::vector<EdsEntry> parse(const QByteArray& text);

    // Access types as data sheets write them: anything unknown is read-only.
    static AccessType access_type_from_text(const std::string& text);
};

} // namespace kaco
