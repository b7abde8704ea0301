#pragma once

#include "types.h"

#include <cstdint>
#include <string>

namespace kaco {

// Parsers and the tables between CANopen data-type codes, the stack's types,
// access-type strings and their texts.
namespace Utils {

// Lower-case, blanks and "-" become "_": the form in which a device stores and
// looks up every entry, operation and constant name.
std::string escape(std::string name);

// Base-16 (optional "0x") and base-10 parsers; invalid or too large texts log an
// error line and give 0.
uint64_t hexstr_to_uint(const std::string& text);
uint64_t decstr_to_uint(const std::string& text);

AccessType str_to_access_type(const std::string& text);
std::string access_type_to_string(AccessType access_type);

// Byte size of a fixed-size type; 0 (with an error line) for the others.
uint8_t get_type_size(Type type);
std::string type_to_string(Type type);

// CiA 301 data-type codes (object indices 0x0001 to 0x0023).
std::string data_type_to_string(uint16_t code);
Type type_code_to_type(uint16_t code);

} // namespace Utils
} // namespace kaco
