#pragma once

#include <stdexcept>
#include <string>

namespace kaco {

// Base of every error the CANopen stack throws.
class canopen_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace kaco
