#pragma once

#include "core/device.h"
#include "core/value.h"

#include <cstdint>
#include <map>
#include <string>

namespace kaco {

// Operations and constants of device profiles, by profile number (402: drives
// and motion control).
struct Profiles {
    static const std::map<std::string, Device::Operation>& operations(uint16_t profile);
    static const std::map<std::string, Value>& constants(uint16_t profile);
};

} // namespace kaco
