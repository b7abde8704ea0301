#pragma once

#include "object_dictionary.h"

#include "message.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace simnode {

// The server side of the default SDO channel of a node (CiA 301): expedited and
// segmented upload and download, block download without CRC, aborts with the
// standard codes. Frames in, frames out; the caller owns threading.
//
// Block download follows the modules' conventions on top of the standard:
// a segment lost within a block is reported at once with the repeat-request
// emergency (code 0xFF20, register 1, bytes 01 00 .. n ..), after which the
// client may continue the same block from n or start a new block after the
// confirmation; and the end request is also taken in its bare form (count of
// unused bytes << 2 without the command bits) unless strict mode is on.
class SdoServer {
public:
    SdoServer(ObjectDictionary& dictionary, uint8_t node_id);

    // Handles one request frame (COB-ID 0x600 + node) and returns the frames to send.
    std::vector<kaco::Message> handle(const kaco::Message& request);
    // Drops a running transfer (NMT reset).
    void reset();

    void set_block_size(uint8_t block_size) { m_block_size = block_size; }
    void set_strict_block_end(bool strict) { m_strict_block_end = strict; }
    // Called after an entry has been written over the bus.
    void set_written_callback(std::function<void(uint16_t, uint8_t)> callback) { m_written = std::move(callback); }
    // Asked before an entry is read or written over the bus (after the
    // dictionary's own checks passed); a non-zero result aborts the transfer
    // with that code. A read hook may change the value about to be read.
    using ReadHook = std::function<uint32_t(uint16_t, uint8_t)>;
    using WriteHook = std::function<uint32_t(uint16_t, uint8_t, const std::vector<uint8_t>&)>;
    void set_access_hooks(ReadHook read, WriteHook write)
    {
        m_read_hook = std::move(read);
        m_write_hook = std::move(write);
    }

private:
    enum class State { idle, segmented_download, segmented_upload, block_download, block_download_end };

    std::vector<kaco::Message> initiate_download(const kaco::Message& request);
    std::vector<kaco::Message> download_segment(const kaco::Message& request);
    std::vector<kaco::Message> initiate_upload(const kaco::Message& request);
    std::vector<kaco::Message> upload_segment(const kaco::Message& request);
    std::vector<kaco::Message> initiate_block_download(const kaco::Message& request);
    std::vector<kaco::Message> block_segment(const kaco::Message& request);
    std::vector<kaco::Message> end_block_download(const kaco::Message& request);
    // The last part arrived: length checked, data committed, transfer closed, confirmed.
    std::vector<kaco::Message> finish_download(uint8_t confirmation);

    kaco::Message response(uint8_t command, uint32_t data = 0) const;
    kaco::Message abort(uint32_t code);
    kaco::Message repeat_request(uint8_t sequence_number) const;
    uint32_t commit(const std::vector<uint8_t>& data);

    ObjectDictionary& m_dictionary;
    const uint8_t m_node_id;
    uint8_t m_block_size = 127;
    bool m_strict_block_end = false;
    std::function<void(uint16_t, uint8_t)> m_written;
    ReadHook m_read_hook;
    WriteHook m_write_hook;

    // How long the node waits for the next frame of a block transfer.
    static constexpr std::chrono::milliseconds kBlockTimeout{2000};
    std::chrono::steady_clock::time_point m_last_block_frame{};
    State m_state = State::idle;
    uint16_t m_index = 0;
    uint8_t m_subindex = 0;
    bool m_size_indicated = false;
    uint32_t m_size = 0;
    uint8_t m_toggle = 0;
    std::vector<uint8_t> m_buffer;
    size_t m_upload_position = 0;

    // Block download: data segments taken so far, the segment index that
    // sequence number 1 of the current block stands for, and the last answer.
    size_t m_segments = 0;
    size_t m_block_base = 0;
    bool m_repeat_requested = false;
    bool m_partially_confirmed = false;
    bool m_last_segment_taken = false;
    uint8_t m_confirmed_first_byte = 0;
    kaco::Message m_confirmation;
};

} // namespace simnode
