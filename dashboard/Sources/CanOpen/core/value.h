#pragma once

#include "types.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace kaco {

// A typed object-dictionary value that converts itself to and from the
// little-endian byte form used on the bus.
class Value {
public:
    Type type = Type::invalid;

    Value() = default;
    Value(uint8_t value);
    Value(uint16_t value);
    Value(uint32_t value);
    Value(uint64_t value);
    Value(int8_t value);
    Value(int16_t value);
    Value(int32_t value);
    Value(int64_t value);
    Value(float value);
    Value(double value);
    Value(bool value);
    Value(const std::string& value);
    Value(const char* value);
    Value(const std::vector<uint8_t>& value); // octet string

    // From the byte form; fixed-size types need exactly their size.
    Value(Type type, const std::vector<uint8_t>& bytes);

    std::vector<uint8_t> get_bytes() const;

    // Each accepts only a value of exactly its own type.
    operator uint8_t() const;
    operator uint16_t() const;
    operator uint32_t() const;
    operator uint64_t() const;
    operator int8_t() const;
    operator int16_t() const;
    operator int32_t() const;
    operator int64_t() const;
    operator bool() const;
    operator float() const;
    operator double() const;
    operator std::string() const;
    operator std::vector<uint8_t>() const;

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const;

    std::string to_string() const;

private:
    template <typename T>
    T number_as(Type expected, const char* target) const;

    std::string m_text;
    std::vector<uint8_t> m_octets;
    uint64_t m_cell = 0; // integer, real bit pattern or boolean
};

std::ostream& operator<<(std::ostream& stream, const Value& value);

} // namespace kaco
