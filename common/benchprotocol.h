#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// How a program talks to the production test bench's controller module over
// SDO: it writes the argument and then the command, polls the status until
// the controller is done, and reads the measured value.
//
//   0x2F00/1  command (a DutCommandID; writing it starts the measurement)
//   0x2F00/2  argument of the command (32 bits)
//   0x2F00/3  status (BenchStatus)
//   0x2F00/4  measured value (signed 32 bits)
namespace benchprotocol {

constexpr uint8_t controllerNode = 125;
constexpr uint16_t commandObject = 0x2F00;

enum CommandSub : uint8_t { subCommand = 1, subArgument = 2, subStatus = 3, subMeasured = 4 };

enum Status : uint8_t { idle = 0, busy = 1, done = 2, refused = 3 };

// A 32-bit value as the SDO carries it: least significant byte first.
inline std::vector<uint8_t> le32(uint32_t value)
{
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

inline uint32_t fromLe32(const std::vector<uint8_t>& bytes)
{
    uint32_t value = 0;
    for (std::size_t i = 0; i < bytes.size() && i < 4; ++i)
        value |= uint32_t(bytes[i]) << (8 * i);
    return value;
}

} // namespace benchprotocol
