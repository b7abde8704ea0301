/*
 * Builds sdo_error exceptions from abort codes. A table local to one function maps each known code
 * to a text. known_code folds any code missing from the table into sdo_error::unknown, and
 * message_for prefixes the code's text with "SDO Error: " and appends the caller's extra detail.
 * The constructor normalizes the code before building the message and before storing it, so
 * get_code and the message always agree: code 0x12345678 stores unknown and reads "SDO Error:
 * Unknown SDO error.". code_text is the public lookup and gives an empty string for codes outside
 * the table.
 */
#include "sdo_error.h"

#include <map>

namespace kaco {

namespace {

const std::map<uint32_t, std::string>& texts()
{
    // Built once, on the first call, as a static local. It holds the node's abort codes together
    // with the stack's own codes from 0x10000000 up, and each constant of the sdo_error::type enum
    // has an entry here.
    static const std::map<uint32_t, std::string> table{
        {0x05030000, "Toggle bit not alternated."},
        {0x05040000, "SDO protocol timed out."},
        {0x05040001, "Client/server command specifier not valid or unknown."},
        {0x05040002, "Invalid block size (block mode only)."},
        {0x05040003, "Invalid sequence number (block mode only)."},
        {0x05040004, "CRC error (block mode only)."},
        {0x05040005, "Out of memory."},
        {0x06010000, "Unsupported access to an object."},
        {0x06010001, "Attempt to read a write only object."},
        {0x06010002, "Attempt to write a read only object."},
        {0x06020000, "Object does not exist in the object dictionary."},
        {0x06040041, "Object cannot be mapped to the PDO."},
        {0x06040042, "The number and length of the objects to be mapped whould exeed PDO length."},
        {0x06040043, "General parameter incompatibility reason."},
        {0x06040047, "General internal incompatibility in the device."},
        {0x06060000, "Access failed due to a hardware error."},
        {0x06070010, "Data type does not match, length of service parameter does not match."},
        {0x06070012, "Data type does not match, length of service parameter too high."},
        {0x06070013, "Data type does not match, length of service parameter too low."},
        {0x06090011, "Sub-index does not exist."},
        {0x06090030, "Invalid value for parameter."},
        {0x06090031, "Value of parameter written too high."},
        {0x06090032, "Value of parameter written too low."},
        {0x06090036, "Maximum value is less than minimum value"},
        {0x060A0023, "Resource not available: SDO connection"},
        {0x08000000, "General error"},
        {0x08000020, "Data cannot be transferred or stored to the application."},
        {0x08000021, "Data cannot be transferred or stored to the application because of local control."},
        {0x08000022, "Data cannot be transferred or stored to the application because of the present device state."},
        {0x08000023, "Object dictionary dynamic generation fails or no object dictionary is present (e.g. object dictionary is generated from file and generation fails because of a file error)."},
        {0x08000024, "No data available."},
        {0x10000000, "Timeout while waiting for response."},
        {0x10000001, "Segmented download not yet supported."},
        {0x10000002, "Invalid response command."},
        {0x10000003, "Toggle bit in response is not equal to toggle bit in request."},
        {0x20000000, "Unknown SDO error."},
    };
    return table;
}

uint32_t known_code(uint32_t code)
{
    // A map counts a key as 0 or 1. Any absent code becomes unknown, whose own entry exists, so
    // code_text never yields an empty text for the result.
    return texts().count(code) ? code : uint32_t(sdo_error::unknown);
}

std::string message_for(uint32_t code, const std::string& extra)
{
    // Example: code 0x06020000 with extra "while reading" gives "SDO Error: Object does not exist
    // in the object dictionary. while reading".
    std::string message = "SDO Error: " + sdo_error::code_text(code);
    // An empty extra adds nothing, so the message gets no trailing blank.
    if (!extra.empty())
        message += " " + extra;
    return message;
}

} // namespace

// known_code runs once for the message and once for m_code. The table is constant, so both runs
// give the same value.
sdo_error::sdo_error(uint32_t code, const std::string& extra)
    : canopen_error(message_for(known_code(code), extra))
    , m_code(known_code(code))
{
}

std::string sdo_error::code_text(uint32_t code)
{
    // Looks the code up as given, with no normalizing, so a code missing from the table returns an
    // empty string.
    const auto it = texts().find(code);
    return it == texts().end() ? std::string() : it->second;
}

} // namespace kaco
