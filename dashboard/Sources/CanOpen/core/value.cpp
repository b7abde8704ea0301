/*
 * Every fixed-size value is kept in one 64-bit cell: unsigned integers zero-extended, signed
 * integers sign-extended, reals as their raw bit pattern copied with memcpy, and booleans as 0 or
 * 1. Strings and octet strings have members of their own. The byte-vector constructor assembles a
 * little-endian number from exactly the type's size, and get_bytes writes the cell's low bytes
 * back in the same order, so the two round-trip. Each conversion operator checks the stored type
 * first and throws canopen_error on any other type. Equality and stream output dispatch on the
 * value's type and reuse those operators.
 */
#include "value.h"

#include "canopen_error.h"
#include "utils.h"

#include <cmath>
#include <cstring>
#include <sstream>

namespace kaco {

namespace {

// Copies the object representation with memcpy rather than converting the number, so a float keeps
// its exact bits; the cell's unused bytes stay zero.
template <typename T>
uint64_t bits_of(T value)
{
    static_assert(sizeof(T) <= sizeof(uint64_t), "value too wide");
    uint64_t cell = 0;
    std::memcpy(&cell, &value, sizeof(T));
    return cell;
}

// Inverse of bits_of: reads the first sizeof(T) bytes of the cell's storage back as a T.
template <typename T>
T from_bits(uint64_t cell)
{
    T value;
    std::memcpy(&value, &cell, sizeof(T));
    return value;
}

// Sign-extends the low `size` bytes of a little-endian assembled number.
uint64_t sign_extend(uint64_t raw, size_t size)
{
    // A full 8-byte number already carries its sign in the top bit.
    if (size >= 8)
        return raw;
    // Flip-and-subtract extension, e.g. size 2, raw 0xFFFE: sign 0x8000, raw ^ sign = 0x7FFE,
    // minus 0x8000 wraps to all ones ending in FE, which is -2; raw 0x0005 gives 0x8005 - 0x8000 =
    // 5.
    const uint64_t sign = uint64_t(1) << (size * 8 - 1);
    return (raw ^ sign) - sign;
}

} // namespace

Value::Value(uint8_t value) : type(Type::uint8), m_cell(value) {}
Value::Value(uint16_t value) : type(Type::uint16), m_cell(value) {}
Value::Value(uint32_t value) : type(Type::uint32), m_cell(value) {}
Value::Value(uint64_t value) : type(Type::uint64), m_cell(value) {}
// Widening to int64 first stores the sign-extended form, the same one sign_extend produces from
// bytes; for example, int8 -1 becomes a cell of all ones.
Value::Value(int8_t value) : type(Type::int8), m_cell(static_cast<uint64_t>(int64_t(value))) {}
Value::Value(int16_t value) : type(Type::int16), m_cell(static_cast<uint64_t>(int64_t(value))) {}
Value::Value(int32_t value) : type(Type::int32), m_cell(static_cast<uint64_t>(int64_t(value))) {}
Value::Value(int64_t value) : type(Type::int64), m_cell(static_cast<uint64_t>(value)) {}
Value::Value(float value) : type(Type::real32), m_cell(bits_of(value)) {}
Value::Value(double value) : type(Type::real64), m_cell(bits_of(value)) {}
// Stored as exactly 0 or 1, matching what the byte constructor makes of any nonzero byte.
Value::Value(bool value) : type(Type::boolean), m_cell(value ? 1 : 0) {}
Value::Value(const std::string& value) : type(Type::string), m_text(value) {}
// A null pointer gives an empty string instead of reading through it.
Value::Value(const char* value) : type(Type::string), m_text(value ? value : "") {}
Value::Value(const std::vector<uint8_t>& value) : type(Type::octet_string), m_octets(value) {}

Value::Value(Type value_type, const std::vector<uint8_t>& bytes) : type(value_type)
{
    if (type == Type::invalid)
        throw canopen_error("[Value constructor] Can't construct invalid value with this constructor.");
    // String and octet-string bytes are taken verbatim at any length; only the fixed-size types
    // get the size check below.
    if (type == Type::string) {
        m_text.assign(bytes.begin(), bytes.end());
        return;
    }
    if (type == Type::octet_string) {
        m_octets = bytes;
        return;
    }
    const size_t size = Utils::get_type_size(type);
    // For example, 3 bytes for a uint32 throws, naming both sizes and the type.
    if (bytes.size() != size) {
        throw canopen_error("[Value constructor] Wrong byte vector size: data.size()=" + std::to_string(bytes.size())
                            + " type_size=" + std::to_string(size) + " type=" + Utils::type_to_string(type));
    }
    // Least significant byte first: {0x34, 0x12} gives 0x1234.
    uint64_t raw = 0;
    for (size_t i = 0; i < size; ++i)
        raw |= uint64_t(bytes[i]) << (8 * i);
    switch (type) {
    case Type::int8:
    case Type::int16:
    case Type::int32:
    case Type::int64:
        m_cell = sign_extend(raw, size);
        break;
    case Type::boolean:
        // Any nonzero assembled value counts as true.
        m_cell = raw != 0 ? 1 : 0;
        break;
    default:
        m_cell = raw; // unsigned integers and the bit patterns of reals
        break;
    }
}

// Byte i is bits 8*i to 8*i+7 of the cell, so uint16 0x1234 gives {0x34, 0x12} and int8 -1 gives
// {0xFF}, exactly what the byte constructor reads back.
std::vector<uint8_t> Value::get_bytes() const
{
    switch (type) {
    case Type::invalid:
        throw canopen_error("[Value::get_bytes] Can't get bytes of invalid type.");
    case Type::string:
        return std::vector<uint8_t>(m_text.begin(), m_text.end());
    case Type::octet_string:
        return m_octets;
    default:
        break;
    }
    const size_t size = Utils::get_type_size(type);
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(m_cell >> (8 * i));
    return bytes;
}

// Exact type match only, then truncation of the cell to T; for signed types, truncating the
// sign-extended cell restores the original number.
template <typename T>
T Value::number_as(Type expected, const char* target) const
{
    if (type != expected) {
        throw canopen_error("[Value cast operator] Illegal conversion from " + Utils::type_to_string(type) + " to "
                            + target + ".");
    }
    return static_cast<T>(m_cell);
}

Value::operator uint8_t() const { return number_as<uint8_t>(Type::uint8, "uint8"); }
Value::operator uint16_t() const { return number_as<uint16_t>(Type::uint16, "uint16"); }
Value::operator uint32_t() const { return number_as<uint32_t>(Type::uint32, "uint32"); }
Value::operator uint64_t() const { return number_as<uint64_t>(Type::uint64, "uint64"); }
Value::operator int8_t() const { return number_as<int8_t>(Type::int8, "int8"); }
Value::operator int16_t() const { return number_as<int16_t>(Type::int16, "int16"); }
Value::operator int32_t() const { return number_as<int32_t>(Type::int32, "int32"); }
Value::operator int64_t() const { return number_as<int64_t>(Type::int64, "int64"); }
// Booleans are checked like an integer and read as nonzero.
Value::operator bool() const { return number_as<uint64_t>(Type::boolean, "boolean") != 0; }
// The type check runs first, then the stored bits are reinterpreted as a float.
Value::operator float() const { return from_bits<float>(number_as<uint64_t>(Type::real32, "real32")); }
Value::operator double() const { return from_bits<double>(number_as<uint64_t>(Type::real64, "real64")); }

Value::operator std::string() const
{
    if (type != Type::string)
        throw canopen_error("[Value cast operator] Illegal conversion from " + Utils::type_to_string(type)
                            + " to string.");
    return m_text;
}

Value::operator std::vector<uint8_t>() const
{
    if (type != Type::octet_string)
        throw canopen_error("[Value cast operator] Illegal conversion from " + Utils::type_to_string(type)
                            + " to octet_string.");
    return m_octets;
}

// Dispatches on this value's type and converts the other value to that type; if the other value's
// type differs, its conversion throws, so mixed types raise canopen_error rather than comparing
// unequal.
bool Value::operator==(const Value& other) const
{
    switch (type) {
    case Type::uint8:
        return uint8_t(*this) == uint8_t(other);
    case Type::uint16:
        return uint16_t(*this) == uint16_t(other);
    case Type::uint32:
        return uint32_t(*this) == uint32_t(other);
    case Type::uint64:
        return uint64_t(*this) == uint64_t(other);
    case Type::int8:
        return int8_t(*this) == int8_t(other);
    case Type::int16:
        return int16_t(*this) == int16_t(other);
    case Type::int32:
        return int32_t(*this) == int32_t(other);
    case Type::int64:
        return int64_t(*this) == int64_t(other);
    case Type::real32:
        return float(*this) == float(other); // NaN compares unequal
    case Type::real64:
        return double(*this) == double(other);
    case Type::boolean:
        // Compared by their flags, so a boolean entry reports every change.
        return bool(*this) == bool(other);
    case Type::string:
        return std::string(*this) == std::string(other);
    case Type::octet_string:
        return std::vector<uint8_t>(*this) == std::vector<uint8_t>(other);
    case Type::invalid:
        break;
    }
    // Reached for two invalid values as well, so even default-constructed values cannot be
    // compared.
    throw canopen_error("[Value::operator==] Comparing invalid type.");
}

bool Value::operator!=(const Value& other) const
{
    return !(*this == other);
}

// Produces the same text as operator<< below.
std::string Value::to_string() const
{
    std::ostringstream stream;
    stream << *this;
    return stream.str();
}

std::ostream& operator<<(std::ostream& stream, const Value& value)
{
    switch (value.type) {
    case Type::uint8:
        // The 8-bit types are widened so they print as numbers instead of characters.
        return stream << unsigned(uint8_t(value));
    case Type::uint16:
        return stream << uint16_t(value);
    case Type::uint32:
        return stream << uint32_t(value);
    case Type::uint64:
        return stream << uint64_t(value);
    case Type::int8:
        return stream << int(int8_t(value));
    case Type::int16:
        return stream << int16_t(value);
    case Type::int32:
        return stream << int32_t(value);
    case Type::int64:
        return stream << int64_t(value);
    case Type::real32:
        return stream << float(value);
    case Type::real64:
        return stream << double(value);
    case Type::boolean:
        return stream << (bool(value) ? "TRUE" : "FALSE");
    case Type::string:
        return stream << std::string(value);
    // Printed as decimal bytes, comma-separated in brackets, e.g. [1,2,255].
    case Type::octet_string: {
        const std::vector<uint8_t> bytes = value;
        stream << "[";
        for (size_t i = 0; i < bytes.size(); ++i)
            stream << (i ? "," : "") << unsigned(bytes[i]);
        return stream << "]";
    }
    case Type::invalid:
        break;
    }
    // An invalid value prints a placeholder instead of throwing.
    return stream << "[Unknown value type]";
}

} // namespace kaco
