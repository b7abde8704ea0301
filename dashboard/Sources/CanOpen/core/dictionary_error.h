#pragma once

#include "canopen_error.h"

#include <string>

namespace kaco {

// A dictionary look-up, mapping, operation or constant of a device failed.
class dictionary_error : public canopen_error {
public:
    enum class type {
        unknown_entry = 0,
        write_only = 1, // attempt to write a read-only entry
        read_only = 2,  // attempt to read a write-only entry
        wrong_type = 3,
        mapping_size = 4,
        mapping_overlap = 5,
        unknown_operation = 6,
        unknown_constant = 7,
    };

    dictionary_error(type kind, const std::string& name, const std::string& extra = std::string());

    type get_type() const { return m_type; }

private:
    type m_type;
};

} // namespace kaco
