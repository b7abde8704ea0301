/*
 * Runs one SDO transfer at a time as a state machine. handle routes each request by state and by
 * the command's top three bits, the initiate methods reset and record index and subindex, and the
 * segment methods append to or read from m_buffer. Every download, whether expedited, segmented or
 * block, ends in commit, which runs the dictionary check, the write hook, the write and then the
 * written callback, stopping at the first non-zero code. An abort resets the state, so later
 * frames of the broken transfer are refused as invalid commands.
 */
#include "sdo_server.h"

#include <algorithm>

namespace simnode {

namespace {

constexpr uint32_t kToggleNotAlternated = 0x05030000;
constexpr uint32_t kCommandNotValid = 0x05040001;
constexpr uint32_t kLengthDoesNotMatch = 0x06070010;

uint16_t index_of(const kaco::Message& m)
{
    // Index is little-endian in bytes 1 and 2: bytes 17 10 give 0x1017.
    return static_cast<uint16_t>(m.data[1] | (m.data[2] << 8));
}

uint32_t data_of(const kaco::Message& m)
{
    // The data field is little-endian in bytes 4 to 7.
    return uint32_t(m.data[4]) | (uint32_t(m.data[5]) << 8) | (uint32_t(m.data[6]) << 16)
           | (uint32_t(m.data[7]) << 24);
}

} // namespace

SdoServer::SdoServer(ObjectDictionary& dictionary, uint8_t node_id) : m_dictionary(dictionary), m_node_id(node_id) {}

void SdoServer::reset()
{
    m_state = State::idle;
    m_buffer.clear();
}

kaco::Message SdoServer::response(uint8_t command, uint32_t data) const
{
    kaco::Message m;
    // Answers go out on 0x580 + node id and echo the transfer's index and subindex, so m_index and
    // m_subindex must be set before any response or abort is built.
    m.cob_id = static_cast<uint16_t>(0x580 + m_node_id);
    m.len = 8;
    m.data = {command,
              static_cast<uint8_t>(m_index & 0xFF),
              static_cast<uint8_t>(m_index >> 8),
              m_subindex,
              static_cast<uint8_t>(data),
              static_cast<uint8_t>(data >> 8),
              static_cast<uint8_t>(data >> 16),
              static_cast<uint8_t>(data >> 24)};
    return m;
}

kaco::Message SdoServer::abort(uint32_t code)
{
    // reset clears only the state and the buffer, not m_index or m_subindex, so the abort frame
    // still names the entry of the broken transfer.
    reset();
    return response(0x80, code);
}

kaco::Message SdoServer::repeat_request(uint8_t sequence_number) const
{
    kaco::Message m;
    m.cob_id = static_cast<uint16_t>(0x80 + m_node_id);
    m.len = 8;
    m.data = {0x20, 0xFF, 0x01, 0x01, 0x00, 0x00, sequence_number, 0x00};
    return m;
}

uint32_t SdoServer::commit(const std::vector<uint8_t>& data)
{
    // The dictionary check comes first, so the write hook only sees writes the dictionary would
    // take.
    uint32_t code = m_dictionary.check_write(m_index, m_subindex, data.size());
    if (code == 0 && m_write_hook)
        code = m_write_hook(m_index, m_subindex, data);
    // write repeats the check; a code from it still stops the written callback.
    if (code == 0)
        code = m_dictionary.write(m_index, m_subindex, data);
    if (code == 0 && m_written)
        m_written(m_index, m_subindex);
    return code;
}

std::vector<kaco::Message> SdoServer::handle(const kaco::Message& request)
{
    if (request.len < 8)
        return {}; // SDO frames always carry 8 bytes; a short one is no request
    const uint8_t command = request.data[0];

    // A block transfer the client went silent on (its abort lost, say) ends
    // after the node's own SDO time-out, as on a real device.
    const auto now = std::chrono::steady_clock::now();
    const bool inBlock = m_state == State::block_download || m_state == State::block_download_end;
    if (inBlock && now - m_last_block_frame > kBlockTimeout)
        reset();
    // Stamped on every frame, so the time-out counts from the last frame of any kind, including
    // the initiate that opened the block.
    m_last_block_frame = now;

    // During a block download every frame is a segment, except an abort.
    if (m_state == State::block_download && command != 0x80)
        return block_segment(request);
    if (m_state == State::block_download_end && command != 0x80)
        return end_block_download(request);

    // The top three bits pick the client command: 0 download segment, 1 initiate download, 2
    // initiate upload, 3 upload segment, 4 abort, 6 block download.
    switch (command >> 5) {
    case 0:
        return download_segment(request);
    case 1:
        return initiate_download(request);
    case 2:
        return initiate_upload(request);
    case 3:
        return upload_segment(request);
    case 4: // abort from the client: no answer
        reset();
        return {};
    case 6:
        // Only the initiate form, with bit 0 clear, is taken here; the end request is routed by
        // state above.
        if ((command & 0x01) == 0)
            return initiate_block_download(request);
        break;
    default:
        break;
    }
    // Unknown commands are aborted naming the entry given in the request itself.
    m_index = index_of(request);
    m_subindex = request.data[3];
    return {abort(kCommandNotValid)};
}

std::vector<kaco::Message> SdoServer::initiate_download(const kaco::Message& request)
{
    reset();
    m_index = index_of(request);
    m_subindex = request.data[3];
    const uint8_t command = request.data[0];
    const bool expedited = command & 0x02;
    const bool size_indicated = command & 0x01;

    if (expedited) {
        // With the size bit set, bits 2 and 3 count unused bytes. Example: 0x2B gives (0x2B >> 2)
        // & 3 = 2 unused, so 2 data bytes.
        size_t size = size_indicated ? size_t(4 - ((command >> 2) & 0x03)) : 4;
        // Without a size the entry's own length decides (up to 4 bytes).
        if (!size_indicated && m_dictionary.fixed_size(m_index, m_subindex) > 0)
            size = std::min<size_t>(4, m_dictionary.fixed_size(m_index, m_subindex));
        // Expedited data sits in bytes 4 onward, so size never exceeds 4.
        const std::vector<uint8_t> value(request.data.begin() + 4, request.data.begin() + 4 + size);
        const uint32_t code = commit(value);
        if (code != 0)
            return {abort(code)};
        return {response(0x60)};
    }

    m_size_indicated = size_indicated;
    // Without an indicated size check_write gets 0 and skips the length test; the length is then
    // only checked when the data is committed.
    m_size = size_indicated ? data_of(request) : 0;
    const uint32_t code = m_dictionary.check_write(m_index, m_subindex, m_size);
    if (code != 0)
        return {abort(code)};
    m_state = State::segmented_download;
    // The first segment must carry toggle 0.
    m_toggle = 0;
    return {response(0x60)};
}

std::vector<kaco::Message> SdoServer::download_segment(const kaco::Message& request)
{
    if (m_state != State::segmented_download)
        return {abort(kCommandNotValid)};
    const uint8_t command = request.data[0];
    const uint8_t toggle = command & 0x10;
    if (toggle != m_toggle)
        return {abort(kToggleNotAlternated)};
    // Bits 1 to 3 count unused bytes of the 7. Example: 0x0B gives (0x0B >> 1) & 7 = 5, so 2 data
    // bytes, and bit 0 marks it the last.
    const size_t count = 7 - ((command >> 1) & 0x07);
    m_buffer.insert(m_buffer.end(), request.data.begin() + 1, request.data.begin() + 1 + count);
    // The next segment must carry the other toggle value.
    m_toggle ^= 0x10;

    if (!(command & 0x01)) {
        kaco::Message answer = response(static_cast<uint8_t>(0x20 | toggle));
        // A segment answer carries no index, so the echoed index and subindex are cleared.
        answer.data.fill(0);
        answer.data[0] = static_cast<uint8_t>(0x20 | toggle);
        return {answer};
    }
    return finish_download(static_cast<uint8_t>(0x20 | toggle));
}

std::vector<kaco::Message> SdoServer::initiate_upload(const kaco::Message& request)
{
    reset();
    m_index = index_of(request);
    m_subindex = request.data[3];
    std::vector<uint8_t> value;
    uint32_t code = m_dictionary.read(m_index, m_subindex, value);
    if (code == 0 && m_read_hook) {
        code = m_read_hook(m_index, m_subindex);
        // The hook may have changed the entry, so it is read again before answering.
        if (code == 0)
            m_dictionary.read(m_index, m_subindex, value);
    }
    if (code != 0)
        return {abort(code)};
    // Up to 4 bytes go expedited with the unused count in bits 2 and 3: 2 bytes give 0x43 | (2 <<
    // 2) = 0x4B. An empty value takes the segmented path and is sent as one empty last segment.
    if (!value.empty() && value.size() <= 4) {
        kaco::Message answer = response(static_cast<uint8_t>(0x43 | ((4 - value.size()) << 2)));
        std::fill(answer.data.begin() + 4, answer.data.end(), 0);
        std::copy(value.begin(), value.end(), answer.data.begin() + 4);
        return {answer};
    }
    m_buffer = value;
    m_upload_position = 0;
    m_toggle = 0;
    m_state = State::segmented_upload;
    // The segmented initiate answer carries the full length in the data field.
    return {response(0x41, static_cast<uint32_t>(value.size()))};
}

std::vector<kaco::Message> SdoServer::upload_segment(const kaco::Message& request)
{
    if (m_state != State::segmented_upload)
        return {abort(kCommandNotValid)};
    const uint8_t toggle = request.data[0] & 0x10;
    if (toggle != m_toggle)
        return {abort(kToggleNotAlternated)};
    // Example: a 10-byte value goes out as 7 bytes, then 3 bytes with the last bit set.
    const size_t left = m_buffer.size() - m_upload_position;
    const size_t count = std::min<size_t>(7, left);
    const bool last = left <= 7;

    kaco::Message answer;
    answer.cob_id = static_cast<uint16_t>(0x580 + m_node_id);
    answer.len = 8;
    // The command byte holds the echoed toggle, the unused count 7 - count in bits 1 to 3, and the
    // last bit.
    answer.data[0] = static_cast<uint8_t>(toggle | ((7 - count) << 1) | (last ? 0x01 : 0x00));
    std::copy(m_buffer.begin() + m_upload_position, m_buffer.begin() + m_upload_position + count,
              answer.data.begin() + 1);
    m_upload_position += count;
    m_toggle ^= 0x10;
    // Once the last segment is sent the server is idle, so a further upload segment request is
    // aborted.
    if (last)
        reset();
    return {answer};
}

std::vector<kaco::Message> SdoServer::initiate_block_download(const kaco::Message& request)
{
    reset();
    m_index = index_of(request);
    m_subindex = request.data[3];
    // Bit 1 of the block initiate command says whether the size field is valid.
    m_size_indicated = request.data[0] & 0x02;
    m_size = m_size_indicated ? data_of(request) : 0;
    const uint32_t code = m_dictionary.check_write(m_index, m_subindex, m_size);
    if (code != 0)
        return {abort(code)};
    m_state = State::block_download;
    m_segments = 0;
    m_block_base = 0;
    m_repeat_requested = false;
    m_partially_confirmed = false;
    m_last_segment_taken = false;
    // 0 stands for no confirmation sent yet in this transfer.
    m_confirmed_first_byte = 0;
    // No CRC support: sc = 0.
    return {response(0xA0, m_block_size)};
}

std::vector<kaco::Message> SdoServer::block_segment(const kaco::Message& request)
{
    // The low 7 bits are the sequence number within the block; bit 7 marks the segment that ends
    // the data.
    const uint8_t sequence = request.data[0] & 0x7F;
    const bool last = request.data[0] & 0x80;
    std::vector<kaco::Message> out;

    // The segment before a lost confirmation comes again: answer it again.
    if (m_confirmed_first_byte != 0 && request.data[0] == m_confirmed_first_byte && m_segments == m_block_base)
        return {m_confirmation};
    // After a partial confirmation the client may resume at the first unacknowledged number or
    // restart at 1; sequence 1 means the latter, so the base moves to the segments taken so far.
    if (m_partially_confirmed && sequence == 1)
        m_block_base = m_segments; // the client starts a new block after the confirmation

    // Example: base 0 and two segments taken make 3 the next number expected.
    const size_t expected = m_segments - m_block_base + 1;
    if (sequence == expected) {
        m_buffer.insert(m_buffer.end(), request.data.begin() + 1, request.data.end());
        ++m_segments;
        m_repeat_requested = false;
        m_partially_confirmed = false;
        m_last_segment_taken = last;
    } else if (sequence > expected && !m_repeat_requested && sequence <= m_block_size) {
        out.push_back(repeat_request(static_cast<uint8_t>(expected)));
        m_repeat_requested = true;
    }

    // Example with block size 4: segments 1, 2 and 4 arrive, so 4 triggers a repeat request for 3
    // and a confirmation acknowledging 2, leaving the block partially confirmed.
    if (sequence == m_block_size || last) {
        const uint8_t acknowledged = static_cast<uint8_t>(m_segments - m_block_base);
        m_confirmation = response(0xA2);
        m_confirmation.data = {0xA2, acknowledged, m_block_size, 0, 0, 0, 0, 0};
        out.push_back(m_confirmation);
        // The first byte of the frame that drew this confirmation is kept, so a repeat of that
        // frame gets the same confirmation again.
        m_confirmed_first_byte = request.data[0];
        if (m_last_segment_taken) {
            m_state = State::block_download_end;
        } else if (acknowledged == m_block_size) {
            // A fully acknowledged block moves the base, so the next block counts from 1 again.
            m_block_base = m_segments;
        } else {
            m_partially_confirmed = true;
        }
    }
    return out;
}

std::vector<kaco::Message> SdoServer::end_block_download(const kaco::Message& request)
{
    const uint8_t command = request.data[0];
    if (command == m_confirmed_first_byte)
        return {m_confirmation}; // the last segment again: the confirmation was lost
    // The standard end request has command bits 110 and bit 0 set; the bare form has only the
    // unused count in bits 2 to 4.
    const bool standard = (command & 0xE3) == 0xC1;
    const bool bare = (command & 0xE3) == 0x00;
    if (!standard && !(bare && !m_strict_block_end))
        return {abort(kCommandNotValid)};
    // Example: a last segment carrying 3 data bytes has 4 unused, so the 7-byte buffer tail loses
    // 4.
    const size_t unused = (command >> 2) & 0x07;
    // min keeps the trim from going below an empty buffer.
    m_buffer.resize(m_buffer.size() - std::min(unused, m_buffer.size()));
    return finish_download(0xA1);
}

std::vector<kaco::Message> SdoServer::finish_download(uint8_t confirmation)
{
    // An indicated size must match the collected bytes exactly; without one any length goes on to
    // the dictionary's own check.
    if (m_size_indicated && m_buffer.size() != m_size)
        return {abort(kLengthDoesNotMatch)};
    const uint32_t code = commit(m_buffer);
    if (code != 0)
        return {abort(code)};
    reset();
    // The confirmation carries nothing but its command byte.
    kaco::Message answer;
    answer.cob_id = static_cast<uint16_t>(0x580 + m_node_id);
    answer.len = 8;
    answer.data[0] = confirmation;
    return {answer};
}

} // namespace simnode
