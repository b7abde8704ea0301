/*
 * Decides whether an incoming SDO answer belongs to the request in flight. Each factory fixes a
 * mask over the answer's first byte, the bits that must show under that mask, and how the index
 * and sub-index are checked. With echoed, a normal answer must carry them. With in_aborts, only an
 * abort is checked against them. With unknown, they are not checked at all. for_request derives
 * the same from a raw request frame, and fits applies the result to one SDOResponse.
 */
#include "sdo_protocol.h"

namespace kaco {
namespace sdo {

namespace {

// Segment answers match on specifier and toggle bit, so a late answer to the previous segment,
// which carries the other toggle, does not fit. Example: download_segment with toggle 0x10 needs
// command & 0xF0 == 0x30.
constexpr uint8_t segment_mask = specifier_mask | toggle_bit;
// Block answers match on specifier and sub-command bits 1..0; all other bits of the byte are
// ignored.
constexpr uint8_t block_mask = specifier_mask | block_subcommand_mask;

} // namespace

ExpectedAnswer ExpectedAnswer::initiate_upload(uint16_t index, uint8_t subindex)
{
    return {specifier_mask, scs_initiate_upload, Multiplexer::echoed, index, subindex};
}

ExpectedAnswer ExpectedAnswer::initiate_download(uint16_t index, uint8_t subindex)
{
    return {specifier_mask, scs_initiate_download, Multiplexer::echoed, index, subindex};
}

ExpectedAnswer ExpectedAnswer::initiate_block_download(uint16_t index, uint8_t subindex)
{
    return {block_mask, scs_block_download | block_initiate, Multiplexer::echoed, index, subindex};
}

ExpectedAnswer ExpectedAnswer::upload_segment(uint8_t toggle, uint16_t index, uint8_t subindex)
{
    // toggle & toggle_bit keeps only bit 4, so the caller may pass a whole command byte as the
    // toggle.
    return {segment_mask, static_cast<uint8_t>(scs_upload_segment | (toggle & toggle_bit)), Multiplexer::in_aborts,
            index, subindex};
}

ExpectedAnswer ExpectedAnswer::download_segment(uint8_t toggle, uint16_t index, uint8_t subindex)
{
    return {segment_mask, static_cast<uint8_t>(scs_download_segment | (toggle & toggle_bit)), Multiplexer::in_aborts,
            index, subindex};
}

ExpectedAnswer ExpectedAnswer::block_acknowledge(uint16_t index, uint8_t subindex)
{
    return {block_mask, scs_block_download | sdo::block_acknowledge, Multiplexer::in_aborts, index, subindex};
}

ExpectedAnswer ExpectedAnswer::block_end(uint16_t index, uint8_t subindex)
{
    return {block_mask, scs_block_download | sdo::block_end, Multiplexer::in_aborts, index, subindex};
}

ExpectedAnswer ExpectedAnswer::for_request(const Message& request)
{
    const uint8_t command = request.data[0];
    // Bytes 1 and 2 of the request are the index, little-endian. For segment requests these bytes
    // are data, and the segment cases below ignore them.
    const uint16_t index = static_cast<uint16_t>(request.data[1] | (request.data[2] << 8));
    const uint8_t subindex = request.data[3];
    switch (command & specifier_mask) {
    case ccs_initiate_download:
        return initiate_download(index, subindex);
    case ccs_initiate_upload:
        return initiate_upload(index, subindex);
    case ccs_download_segment:
        // The toggle is copied from the request itself, and there is no multiplexer to check, so
        // any abort fits this segment.
        return {segment_mask, static_cast<uint8_t>(scs_download_segment | (command & toggle_bit)),
                Multiplexer::unknown, 0, 0};
    case ccs_upload_segment:
        return {segment_mask, static_cast<uint8_t>(scs_upload_segment | (command & toggle_bit)),
                Multiplexer::unknown, 0, 0};
    case ccs_block_download:
        if ((command & block_subcommand_mask) == block_initiate)
            return initiate_block_download(index, subindex);
        // Every block-download request other than initiation is taken to be answered by block end.
        return {block_mask, scs_block_download | sdo::block_end, Multiplexer::unknown, 0, 0};
    default:
        // Services this client does not speak: any answer is theirs.
        return {0, 0, Multiplexer::unknown, 0, 0};
    }
}

bool ExpectedAnswer::same_multiplexer(const SDOResponse& response) const
{
    return response.get_index() == m_index && response.get_subindex() == m_subindex;
}

// Example: initiate_upload(0x1018, 1) against answer 0x43 with data 18 10 01. 0x43 & 0xE0 is 0x40,
// which matches, and the echoed index and sub-index agree, so it fits.
bool ExpectedAnswer::fits(const SDOResponse& response) const
{
    // Aborts are checked first because their command byte 0x80 would fail the specifier test for
    // most kinds of answer.
    if (response.failed())
        return m_multiplexer == Multiplexer::unknown || same_multiplexer(response);
    // For the default case, mask and command are both 0, so this test passes for every answer.
    if ((response.command & m_mask) != m_command)
        return false;
    // Under in_aborts and unknown, a normal answer needs no multiplexer match.
    return m_multiplexer != Multiplexer::echoed || same_multiplexer(response);
}

} // namespace sdo
} // namespace kaco
