#pragma once

#include "message.h"
#include "sdo_response.h"

#include <cstdint>

namespace kaco {
namespace sdo {

// Command specifiers: bits 7..5 of the first byte of a request (client) or an
// answer (server), as CiA 301 numbers them.
constexpr uint8_t specifier_mask = 0xE0;
constexpr uint8_t ccs_download_segment = 0x00;
constexpr uint8_t ccs_initiate_download = 0x20;
constexpr uint8_t ccs_initiate_upload = 0x40;
constexpr uint8_t ccs_upload_segment = 0x60;
constexpr uint8_t ccs_block_download = 0xC0;
constexpr uint8_t scs_upload_segment = 0x00;
constexpr uint8_t scs_download_segment = 0x20;
constexpr uint8_t scs_initiate_upload = 0x40;
constexpr uint8_t scs_initiate_download = 0x60;
constexpr uint8_t scs_block_download = 0xA0;
constexpr uint8_t cs_abort = 0x80;

// Flags of the first byte.
constexpr uint8_t toggle_bit = 0x10;
constexpr uint8_t expedited_bit = 0x02;
constexpr uint8_t size_indicated_bit = 0x01;
constexpr uint8_t last_segment_bit = 0x01;     // segment transfers: no more segments
constexpr uint8_t block_last_segment = 0x80;   // block segments: bits 6..0 are the sequence number

// Block transfers carry a sub-command in bits 1..0.
constexpr uint8_t block_subcommand_mask = 0x03;
constexpr uint8_t block_initiate = 0x00;
constexpr uint8_t block_end = 0x01;
constexpr uint8_t block_acknowledge = 0x02;
// Client block initiation: size indicated (bit 1), no CRC (bit 2 clear).
constexpr uint8_t block_size_indicated_bit = 0x02;
constexpr uint8_t block_crc_bit = 0x04;

// What the answer to one request looks like. A node answers in order, so over
// a slow link the answer to an earlier attempt or entry may still be on its way
// when the next request leaves; only an answer that fits is taken for it.
class ExpectedAnswer {
public:
    // Initiations echo the index and sub-index of their request.
    static ExpectedAnswer initiate_upload(uint16_t index, uint8_t subindex);
    static ExpectedAnswer initiate_download(uint16_t index, uint8_t subindex);
    static ExpectedAnswer initiate_block_download(uint16_t index, uint8_t subindex);
    // Segments carry the toggle bit of their request; the multiplexer is the
    // transfer's, which its aborts carry.
    static ExpectedAnswer upload_segment(uint8_t toggle, uint16_t index, uint8_t subindex);
    static ExpectedAnswer download_segment(uint8_t toggle, uint16_t index, uint8_t subindex);
    static ExpectedAnswer block_acknowledge(uint16_t index, uint8_t subindex);
    static ExpectedAnswer block_end(uint16_t index, uint8_t subindex);
    // The answer a request frame handed in whole asks for, read from its first
    // byte. Its segments say nothing of the transfer, so any abort fits them.
    static ExpectedAnswer for_request(const Message& request);

    bool fits(const SDOResponse& response) const;

private:
    enum class Multiplexer { echoed, in_aborts, unknown };

    ExpectedAnswer(uint8_t mask, uint8_t command, Multiplexer multiplexer, uint16_t index, uint8_t subindex)
        : m_mask(mask), m_command(command), m_multiplexer(multiplexer), m_index(index), m_subindex(subindex)
    {
    }

    bool same_multiplexer(const SDOResponse& response) const;

    uint8_t m_mask;
    uint8_t m_command;
    Multiplexer m_multiplexer;
    uint16_t m_index;
    uint8_t m_subindex;
};

} // namespace sdo
} // namespace kaco
