#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kaco {

// One SDO response as handed from the dispatching thread to the waiting one.
struct SDOResponse {
    uint8_t node_id = 0;
    uint8_t command = 0;
    // index low, index high, subindex, four data bytes
    std::array<uint8_t, 7> data{};

    bool failed() const { return command == 0x80; }
    // Byte count of an expedited upload.
    uint8_t get_length() const { return static_cast<uint8_t>(4 - ((command >> 2) & 3)); }
    // The four data bytes, little-endian; the abort code of an abort.
    uint32_t get_data() const;
    uint16_t get_index() const { return static_cast<uint16_t>(data[0] | (data[1] << 8)); }
    uint8_t get_subindex() const { return data[2]; }
    std::string get_error() const;
};

} // namespace kaco
