#pragma once

#include "canopen_error.h"

#include <cstdint>
#include <string>

namespace kaco {

// An SDO transfer failed: an abort code of the node or one of the stack's own codes.
class sdo_error : public canopen_error {
public:
    enum type : uint32_t {
        toggle_bit_not_alternated = 0x05030000,
        sdo_protocol_timed_out = 0x05040000,
        command_specifier_not_valid = 0x05040001,
        invalid_block_size = 0x05040002,
        invalid_sequence_number = 0x05040003,
        crc_error = 0x05040004,
        out_of_memory = 0x05040005,
        unsupported_access = 0x06010000,
        read_of_write_only = 0x06010001,
        write_of_read_only = 0x06010002,
        object_does_not_exist = 0x06020000,
        object_cannot_be_mapped = 0x06040041,
        pdo_length_exceeded = 0x06040042,
        general_parameter_incompatibility = 0x06040043,
        general_internal_incompatibility = 0x06040047,
        hardware_error = 0x06060000,
        length_does_not_match = 0x06070010,
        length_too_high = 0x06070012,
        length_too_low = 0x06070013,
        subindex_does_not_exist = 0x06090011,
        invalid_value = 0x06090030,
        value_too_high = 0x06090031,
        value_too_low = 0x06090032,
        max_less_than_min = 0x06090036,
        resource_not_available = 0x060A0023,
        general_error = 0x08000000,
        cannot_transfer = 0x08000020,
        cannot_transfer_local_control = 0x08000021,
        cannot_transfer_device_state = 0x08000022,
        no_object_dictionary = 0x08000023,
        no_data_available = 0x08000024,
        response_timeout = 0x10000000,
        segmented_download_not_supported = 0x10000001,
        invalid_response_command = 0x10000002,
        response_toggle_bit_mismatch = 0x10000003,
        unknown = 0x20000000,
    };

    explicit sdo_error(uint32_t code, const std::string& extra = std::string());

    // The code after replacing unknown codes by `unknown`.
    uint32_t get_code() const { return m_code; }

    // Text of a code; empty for codes the stack does not know.
    static std::string code_text(uint32_t code);

private:
    uint32_t m_code;
};

} // namespace kaco
