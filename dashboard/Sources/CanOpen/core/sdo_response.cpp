/*
 * Decodes the payload of an SDOResponse. get_data assembles the four data bytes, which for an
 * abort hold the abort code, and get_error turns that code into readable text, but only for
 * aborts.
 */
#include "sdo_response.h"

#include <map>

namespace kaco {

uint32_t SDOResponse::get_data() const
{
    // data[3..6] little-endian, after the index and sub-index bytes. Example: bytes 00 00 02 06
    // give 0x06020000.
    return uint32_t(data[3]) | (uint32_t(data[4]) << 8) | (uint32_t(data[5]) << 16) | (uint32_t(data[6]) << 24);
}

std::string SDOResponse::get_error() const
{
    // A response that is not an abort (command other than 0x80) never reaches the table.
    if (!failed())
        return "no error";
    // This is its own static table, separate from sdo_error's. It lacks 0x060A0023, 0x08000024 and
    // the stack's 0x10000000-range codes, so those read "unknown error code" here.
    static const std::map<uint32_t, std::string> texts{
        {0x05030000, "Toggle bit not alternated"},
        {0x05040000, "SDO protocol timed out"},
        {0x05040001, "Client/server command specifier not valid or unknown"},
        {0x05040002, "Invalid block size (block mode only)"},
        {0x05040003, "Invalid sequence number (block mode only)"},
        {0x05040004, "CRC error (block mode only)"},
        {0x05040005, "Out of memory"},
        {0x06010000, "Unsupported access to an object"},
        {0x06010001, "Attempt to read a write only object"},
        {0x06010002, "Attempt to write a read only object"},
        {0x06020000, "Object does not exist in the object dictionary"},
        {0x06040041, "Object cannot be mapped to the PDO"},
        {0x06040042, "The number and length of the objects to be mapped whould exeed PDO length"},
        {0x06040043, "General parameter incompatibility reason"},
        {0x06040047, "General internal incompatibility in the device"},
        {0x06060000, "Access failed due to a hardware error"},
        {0x06070010, "Data type does not match, length of service parameter does not match"},
        {0x06070012, "Data type does not match, length of service parameter too high"},
        {0x06070013, "Data type does not match, length of service parameter too low"},
        {0x06090011, "Sub-index does not exist."},
        {0x06090030, "Value range of parameter exceeded (only for write access)"},
        {0x06090031, "Value of parameter written too high"},
        {0x06090032, "Value of parameter written too low"},
        {0x06090036, "Maximum value is less than minimum value"},
        {0x08000000, "General error"},
        {0x08000020, "Data cannot be transferred or stored to the application"},
        {0x08000021, "Data cannot be transferred or stored to the application because of local control"},
        {0x08000022, "Data cannot be transferred or stored to the application because ofthe present device"},
        {0x08000023, "Object dictionary dynamic generation fails or no object dictionary is present."},
    };
    // For an abort, get_data is the abort code.
    const auto it = texts.find(get_data());
    return it == texts.end() ? "unknown error code" : it->second;
}

} // namespace kaco
