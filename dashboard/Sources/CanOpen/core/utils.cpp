/*
 * Text helpers for object dictionary data: name escaping, unsigned number parsing, access type
 * conversion both ways, type names and sizes, and mapping numeric data type codes to the stack's
 * Type. None of these helpers throws. On bad input each logs a line starting "ERROR:" to std::cerr
 * (type_to_string and data_type_to_string only return a text) and gives a fallback: 0, read_write,
 * Type::invalid or a message string. A 0 from the number parsers can therefore be either a parsed
 * zero or a failure.
 */
#include "utils.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <stdexcept>

namespace kaco {
namespace Utils {

// Works on its own copy of the name. Example: "Device Name-1" becomes "device_name_1".
std::string escape(std::string name)
{
    // The lambda takes unsigned char, so std::tolower never receives a negative value from a
    // high-bit character.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
        if (c == ' ' || c == '-')
            return '_';
        return static_cast<char>(std::tolower(c));
    });
    return name;
}

namespace {

// stoull takes a leading minus (wrapping the number round) and stops at the
// first character that is no digit; both are refused here like any other text
// that is no number. Blanks around the number are allowed.
uint64_t parse_uint(const std::string& text, int base, const char* who)
{
    static const char* const blanks = " \t\r\n";
    try {
        // stoull skips leading blanks itself, so the sign is looked for after them. Empty or
        // all-blank text skips this test, and stoull then throws invalid_argument, which gives 0.
        const size_t first = text.find_first_not_of(blanks);
        if (first != std::string::npos && (text[first] == '-' || text[first] == '+'))
            throw std::invalid_argument("signed number");
        size_t used = 0;
        // Example: " 12 " in base 10 gives 12, with used == 3. In base 16, stoull also accepts a
        // "0x" prefix, so "0x1A" gives 26.
        const uint64_t value = std::stoull(text, &used, base);
        // Example: "12a" in base 10 stops at used == 2; 'a' is not a blank, so the text is
        // refused.
        if (text.find_first_not_of(blanks, used) != std::string::npos)
            throw std::invalid_argument("trailing characters");
        return value;
    } catch (const std::invalid_argument& e) {
        std::cerr << "ERROR: " << "[Utils::" << who << "] Invalid argument: \"" << text << "\" (" << e.what() << ")"
                  << std::endl;
    } catch (const std::out_of_range& e) {
        std::cerr << "ERROR: " << "[Utils::" << who << "] Out of range: \"" << text << "\" (" << e.what() << ")"
                  << std::endl;
    }
    // Reached only after one of the catches has logged.
    return 0;
}

// One data type code: its printed name, the stack's Type, and whether the stack handles it.
// Unsupported entries carry Type::invalid.
struct DataType {
    const char* name;
    Type type;
    bool supported;
};

const std::map<uint16_t, DataType>& data_types()
{
    // Keys are numeric data type codes. Codes absent from the table, such as 14, are treated as
    // unknown by both lookups below.
    static const std::map<uint16_t, DataType> table{
        {1, {"BOOLEAN", Type::boolean, true}},
        {2, {"INTEGER8", Type::int8, true}},
        {3, {"INTEGER16", Type::int16, true}},
        {4, {"INTEGER32", Type::int32, true}},
        {5, {"UNSIGNED8", Type::uint8, true}},
        {6, {"UNSIGNED16", Type::uint16, true}},
        {7, {"UNSIGNED32", Type::uint32, true}},
        {8, {"REAL32", Type::real32, true}},
        {9, {"VISIBLE_STRING", Type::string, true}},
        {10, {"OCTET_STRING", Type::octet_string, true}},
        {11, {"UNICODE_STRING", Type::invalid, false}},
        {12, {"TIME_OF_DAY", Type::invalid, false}},
        {13, {"TIME_DIFFERENCE", Type::invalid, false}},
        {15, {"LARGEDATA", Type::invalid, false}},
        {16, {"INTEGER24", Type::invalid, false}},
        {17, {"REAL64", Type::real64, true}},
        {18, {"INTEGER40", Type::invalid, false}},
        {19, {"INTEGER48", Type::invalid, false}},
        {20, {"INTEGER56", Type::invalid, false}},
        {21, {"INTEGER64", Type::int64, true}},
        {24, {"UNSIGNED40", Type::invalid, false}},
        {25, {"UNSIGNED48", Type::invalid, false}},
        {26, {"UNSIGNED56", Type::invalid, false}},
        {27, {"UNSIGNED64", Type::uint64, true}},
        {32, {"PDO_COMMUNICATION_PARAMETER", Type::invalid, false}},
        {33, {"PDO_MAPPING", Type::invalid, false}},
        {34, {"SDO_PARAMETER", Type::invalid, false}},
        {35, {"IDENTITY", Type::invalid, false}},
    };
    return table;
}

} // namespace

uint64_t hexstr_to_uint(const std::string& text)
{
    // Example: "1A" gives 26; "-1" gives 0 and logs "signed number".
    return parse_uint(text, 16, "hexstr_to_uint");
}

uint64_t decstr_to_uint(const std::string& text)
{
    return parse_uint(text, 10, "decstr_to_uint");
}

AccessType str_to_access_type(const std::string& text)
{
    // Only exact lowercase texts match. "rwr" and "rww" both fold to read_write, and anything
    // else, "RO" included, logs and falls back to read_write.
    if (text == "ro")
        return AccessType::read_only;
    if (text == "wo")
        return AccessType::write_only;
    if (text == "rw" || text == "rwr" || text == "rww")
        return AccessType::read_write;
    if (text == "const")
        return AccessType::constant;
    std::cerr << "ERROR: " << "[Utils::str_to_access_type] Invalid access type string \"" << text
              << "\". Returning AccessType::read_write." << std::endl;
    return AccessType::read_write;
}

std::string access_type_to_string(AccessType access_type)
{
    // read_write always prints as "rw", so "rwr" and "rww" do not come back unchanged.
    switch (access_type) {
    case AccessType::read_only:
        return "ro";
    case AccessType::write_only:
        return "wo";
    case AccessType::read_write:
        return "rw";
    case AccessType::constant:
        return "const";
    }
    // Reached only for a value outside the four enumerators, for example an integer cast to
    // AccessType.
    std::cerr << "ERROR: " << "[Utils::access_type_to_string] Unknown access type!" << std::endl;
    return "unknown access type";
}

uint8_t get_type_size(Type type)
{
    // Sizes are in bytes. Strings and invalid have no fixed size, so they log and return 0.
    switch (type) {
    case Type::uint8:
    case Type::int8:
    case Type::boolean:
        return 1;
    case Type::uint16:
    case Type::int16:
        return 2;
    case Type::uint32:
    case Type::int32:
    case Type::real32:
        return 4;
    case Type::uint64:
    case Type::int64:
    case Type::real64:
        return 8;
    case Type::string:
    case Type::octet_string:
    case Type::invalid:
        break;
    }
    std::cerr << "ERROR: " << "[Utils::get_type_size] Unknown type or type with variable size." << std::endl;
    return 0;
}

std::string type_to_string(Type type)
{
    // invalid, and any value outside the enumerators, gives "unknown type" with no log line,
    // unlike get_type_size.
    switch (type) {
    case Type::uint8:
        return "uint8";
    case Type::uint16:
        return "uint16";
    case Type::uint32:
        return "uint32";
    case Type::uint64:
        return "uint64";
    case Type::int8:
        return "int8";
    case Type::int16:
        return "int16";
    case Type::int32:
        return "int32";
    case Type::int64:
        return "int64";
    case Type::real32:
        return "real32";
    case Type::real64:
        return "real64";
    case Type::string:
        return "string";
    case Type::boolean:
        return "boolean";
    case Type::octet_string:
        return "octet_string";
    case Type::invalid:
        break;
    }
    return "unknown type";
}

std::string data_type_to_string(uint16_t code)
{
    // An unknown code returns a message text that holds the code, for example 14 gives
    // "[Utils::data_type_to_string] Unknown type with id 14". Known but unsupported codes still
    // return their name.
    const auto it = data_types().find(code);
    if (it == data_types().end())
        return "[Utils::data_type_to_string] Unknown type with id " + std::to_string(code);
    return it->second.name;
}

Type type_code_to_type(uint16_t code)
{
    // Example: 7 gives Type::uint32. 16 logs "Data type INTEGER24 not yet supported." and gives
    // Type::invalid. An unknown code embeds the text of data_type_to_string in the log line.
    const auto it = data_types().find(code);
    if (it != data_types().end() && it->second.supported)
        return it->second.type;
    std::cerr << "ERROR: " << "[Utils::type_code_to_type] Data type " << data_type_to_string(code)
              << " not yet supported." << std::endl;
    return Type::invalid;
}

} // namespace Utils
} // namespace kaco
