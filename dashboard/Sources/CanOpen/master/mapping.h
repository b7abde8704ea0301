#pragma once

#include <cstdint>
#include <string>

namespace kaco {

// An entry filled from bytes of a received PDO.
struct ReceivePDOMapping {
    uint16_t cob_id;
    std::string entry_name; // escaped
    uint8_t offset;         // byte position in the PDO
};

// One part of a transmit PDO.
struct Mapping {
    std::string entry_name;
    uint8_t offset;
};

enum class TransmissionType {
    periodic = 0,  // sent every repeat time by a thread of its own
    on_change = 1, // sent whenever a mapped entry's value changes
};

} // namespace kaco
