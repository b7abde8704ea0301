/*
 * SDO client for up to one transfer per node at a time. exchange installs a one-shot handler in
 * the node's response slot, sends the request, and waits up to Config::sdo_response_timeout_ms for
 * an answer that matches the ExpectedAnswer. process_incoming_message builds an SDOResponse from
 * each server frame and passes it to the slot, which logs anything it does not expect. A per-node
 * transfer mutex serialises exchanges, and a per-node slot mutex guards the slot between the
 * receiving and the waiting thread. upload handles the expedited and segmented forms. download
 * chooses expedited, segmented or block transfer by size. repeat_from lets a receiver ask a
 * running block download to go back to a sequence number.
 */
#include "sdo.h"

#include "config.h"
#include "seriallink.h"
#include "core.h"
#include "sdo_error.h"

#include <QDebug>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <future>
#include <iostream>
#include <memory>
#include <thread>

namespace kaco {

namespace {

// Tries per initiation or segment in a segmented download before it gives up.
constexpr int kSegmentAttempts = 5;
constexpr auto kRetryPause = std::chrono::milliseconds(10);
constexpr auto kRepeatPause = std::chrono::milliseconds(100);
constexpr auto kSerialLinkPause = std::chrono::milliseconds(5);
// Consecutive failed block confirmations tolerated; the next one aborts the transfer.
constexpr int kMaxBlockFailures = 4;

Message request_frame(uint8_t node_id)
{
    Message message;
    // Client requests go to 0x600 plus the node id, e.g. 0x605 for node 5, always with 8 data
    // bytes.
    message.cob_id = static_cast<uint16_t>(0x600 + node_id);
    message.len = 8;
    return message;
}

Message request_frame(uint8_t command, uint8_t node_id, uint16_t index, uint8_t subindex, uint32_t data)
{
    Message message = request_frame(node_id);
    // Index and data are little-endian: index 0x1018, sub-index 2 gives the bytes 18 10 02 after
    // the command.
    message.data = {command,
                    static_cast<uint8_t>(index & 0xFF),
                    static_cast<uint8_t>(index >> 8),
                    subindex,
                    static_cast<uint8_t>(data & 0xFF),
                    static_cast<uint8_t>((data >> 8) & 0xFF),
                    static_cast<uint8_t>((data >> 16) & 0xFF),
                    static_cast<uint8_t>((data >> 24) & 0xFF)};
    return message;
}

// A download segment: toggle and end bits with the command, then seven data bytes.
Message segment_frame(uint8_t command, uint8_t node_id, uint8_t toggle_and_last, const std::array<uint8_t, 7>& data)
{
    Message message = request_frame(node_id);
    // The toggle and end bits are ORed into the command byte; the seven data bytes follow it.
    message.data[0] = static_cast<uint8_t>(toggle_and_last | command);
    std::copy(data.begin(), data.end(), message.data.begin() + 1);
    return message;
}

// The client's abort of a transfer with its reason.
Message abort_frame(uint8_t node_id, uint16_t index, uint8_t subindex, uint32_t code)
{
    // The abort code goes into the four data bytes, little-endian, like any request value.
    return request_frame(sdo::cs_abort, node_id, index, subindex, code);
}

// Caller errors of download() would read out of bounds; they fail loudly instead.
void require(bool condition, const char* text)
{
    if (!condition)
        throw canopen_error(text);
}

} // namespace

SDO::SDO(Core& core) : m_core(core)
{
    // Until an exchange starts, every answer is only logged.
    for (auto& slot : m_response_slots)
        slot = &SDO::log_unassigned;
}

void SDO::log_unassigned(const SDOResponse& response)
{
    qDebug().noquote() << "Received unassigned SDO (transmit/server):";
    std::cout << "node_id: " << unsigned(response.node_id) << " command: " << unsigned(response.command)
              << " index: " << response.get_index() << " subindex: " << unsigned(response.get_subindex())
              << " data: " << response.get_data() << std::endl;
}

SDOResponse SDO::send_sdo_and_wait(uint8_t node_id, const Message& message)
{
    // The expected answer is derived from the request frame itself.
    return confirmed_exchange(node_id, message, sdo::ExpectedAnswer::for_request(message));
}

SDOResponse SDO::confirmed_exchange(uint8_t node_id, const Message& message, const sdo::ExpectedAnswer& expected)
{
    // Every exchange blocks its thread for up to the response timeout.
    if (QThread::currentThread()->objectName() == QLatin1String("GuiThread"))
        qWarning().noquote() << " Nope, that's wrong!";
    return exchange(node_id, message, expected);
}

SDOResponse SDO::send_sdo_and_wait(uint8_t command, uint8_t node_id, uint16_t index, uint8_t subindex, uint32_t data)
{
    return send_sdo_and_wait(node_id, request_frame(command, node_id, index, subindex, data));
}

SDOResponse SDO::confirmed_exchange(uint8_t node_id, uint8_t command, uint16_t index, uint8_t subindex, uint32_t data,
                          const sdo::ExpectedAnswer& expected)
{
    return confirmed_exchange(node_id, request_frame(command, node_id, index, subindex, data), expected);
}

SDOResponse SDO::send_sdo_segmented_and_wait(uint8_t command, uint8_t node_id, uint8_t toggle_and_last,
                                             const std::array<uint8_t, 7>& data)
{
    const Message message = segment_frame(command, node_id, toggle_and_last, data);
    // Goes to exchange directly, so this path skips the thread check.
    return exchange(node_id, message, sdo::ExpectedAnswer::for_request(message));
}

SDOResponse SDO::exchange(uint8_t node_id, const Message& message, const sdo::ExpectedAnswer& expected)
{
    // A second exchange with the same node waits here until the first has finished; exchanges with
    // different nodes run in parallel.
    std::lock_guard<std::mutex> transfer(m_transfer_mutexes[node_id]);

    // The promise is shared with the slot handler, which can be called from the receiving thread
    // while this method waits.
    auto promise = std::make_shared<std::promise<SDOResponse>>();
    std::future<SDOResponse> future = promise->get_future();
    {
        std::lock_guard<std::mutex> lock(m_slot_mutexes[node_id]);
        // Only the first answer that fits fulfils the exchange; a duplicate, or
        // the late answer of an earlier request, is just logged.
        m_response_slots[node_id] = [promise, expected, fulfilled = false](const SDOResponse& response) mutable {
            if (fulfilled || !expected.fits(response)) {
                log_unassigned(response);
                return;
            }
            // The flag keeps a second matching answer from calling set_value again, which would
            // throw std::future_error.
            fulfilled = true;
            promise->set_value(response);
        };
    }

    // The slot is installed before sending, so an answer arriving at once, even on the sending
    // thread, finds it.
    m_core.send(message);

    const unsigned timeout_ms = Config::sdo_response_timeout_ms.load();
    // Returns early as soon as a fitting answer fulfils the promise.
    future.wait_for(std::chrono::milliseconds(timeout_ms));
    {
        std::lock_guard<std::mutex> lock(m_slot_mutexes[node_id]);
        // From here on, late answers are only logged.
        m_response_slots[node_id] = &SDO::log_unassigned;
    }
    // Checked after the slot is reset, so an answer that slipped in between counts.
    if (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        throw sdo_error(sdo_error::response_timeout, "Timeout was " + std::to_string(timeout_ms) + "ms.");
    // get() is called once, after the status check has shown the future is ready.
    return future.get();
}

void SDO::process_incoming_message(const Message& message)
{
    const uint8_t node_id = message.get_node_id();
    emit messageReceived(node_id);

    SDOResponse response;
    response.node_id = node_id;
    // Byte 0 of the frame is the command; bytes 1 to 7 become response.data, so response.data[3]
    // is frame byte 4.
    response.command = message.data[0];
    std::copy(message.data.begin() + 1, message.data.end(), response.data.begin());

    // The slot runs under the slot mutex, so it cannot be replaced while it is handling an answer.
    std::lock_guard<std::mutex> lock(m_slot_mutexes[node_id]);
    m_response_slots[node_id](response);
}

void SDO::repeat_from(uint8_t node_id, int sequence_number)
{
    int none = -1;
    // Only the first request is recorded until block_download takes it with exchange(-1); later
    // requests are dropped in the meantime.
    if (m_repeat_from.compare_exchange_strong(none, sequence_number)) {
        qDebug().nospace().noquote() << "[" << int(node_id) << "] please repeat from index " << sequence_number << "!";
    }
}

std::vector<uint8_t> SDO::upload(uint8_t node_id, uint16_t index, uint8_t subindex)
{
    // The initiation carries no data, so 0 is sent in the data bytes.
    SDOResponse response = confirmed_exchange(node_id, sdo::ccs_initiate_upload, index, subindex, 0,
                                              sdo::ExpectedAnswer::initiate_upload(index, subindex));
    if (response.failed())
        throw sdo_error(response.get_data());

    if (response.command & sdo::expedited_bit) {
        const uint8_t length = response.get_length();
        // Expedited data starts at frame byte 4; a length of 2 returns response.data[3] and
        // response.data[4].
        return std::vector<uint8_t>(response.data.begin() + 3, response.data.begin() + 3 + length);
    }
    // A command without the expedited or the size bit gives no way to read the length.
    if (!(response.command & sdo::size_indicated_bit)) {
        throw sdo_error(sdo_error::invalid_response_command,
                        "Command " + std::to_string(response.command) + " is reserved for further use.");
    }

    // Segmented: the size field's upper 16 bits are not used.
    const uint16_t size = static_cast<uint16_t>(response.get_data());
    std::vector<uint8_t> result;
    // Returns at once, without asking for any segment.
    if (size == 0) {
        std::cout << "WARNING: " << "[SDO::upload] [Restrictive] Uploaded already all " << 0
                  << " bytes but there are still more segments. Ignore..." << std::endl;
        return result;
    }
    result.reserve(size);

    uint8_t toggle = 0;
    while (true) {
        // An answer with the other toggle bit is not this segment's: it is left
        // unassigned and the exchange runs into its time-out.
        response = confirmed_exchange(node_id, static_cast<uint8_t>(sdo::ccs_upload_segment | toggle), 0, 0, 0,
                                      sdo::ExpectedAnswer::upload_segment(toggle, index, subindex));
        if (response.failed())
            throw sdo_error(response.get_data());
        // Each segment carries up to 7 bytes. Bytes beyond the declared size are dropped, so
        // padding of the last segment never reaches the result.
        for (size_t i = 0; i < response.data.size() && result.size() < size; ++i)
            result.push_back(response.data[i]);
        toggle ^= sdo::toggle_bit;

        // The end bit always ends the transfer, even when fewer bytes than declared have arrived.
        if (response.command & sdo::last_segment_bit) {
            if (result.size() < size) {
                std::cout << "WARNING: " << "[SDO::upload] [Restrictive] Uploaded just " << result.size() << " of "
                          << size << " bytes but there are no more segments. Ignore..." << std::endl;
            }
            return result;
        }
        // Once the declared size is reached, no further segment is requested, even if the node has
        // not yet set the end bit.
        if (result.size() >= size) {
            std::cout << "WARNING: " << "[SDO::upload] [Restrictive] Uploaded already all " << size
                      << " bytes but there are still more segments. Ignore..." << std::endl;
            return result;
        }
    }
}

void SDO::download(uint8_t node_id, uint16_t index, uint8_t subindex, uint32_t size,
                   const std::vector<uint8_t>& data, bool allow_block)
{
    // A size of 0 is rejected before anything is sent.
    require(size > 0, "size > 0");
    require(data.size() >= size, "data.size() >= size");

    if (size <= 4) {
        // The unused-byte count goes into bits 2 and 3: size 3 gives (4 - 3) << 2 = 4. The bytes
        // are packed little-endian into the data word.
        const uint8_t command = static_cast<uint8_t>(sdo::ccs_initiate_download | sdo::expedited_bit
                                                     | sdo::size_indicated_bit | ((4 - size) << 2));
        uint32_t word = 0;
        for (uint32_t i = 0; i < size; ++i)
            word |= uint32_t(data[i]) << (8 * i);
        const SDOResponse response = confirmed_exchange(node_id, command, index, subindex, word,
                                                        sdo::ExpectedAnswer::initiate_download(index, subindex));
        if (response.failed())
            throw sdo_error(response.get_data());
        return;
    }
    // Sizes from 5 to 63, and any larger size when allow_block is false, use segmented transfer.
    if (size >= 64 && allow_block) {
        block_download(node_id, index, subindex, size, data);
        return;
    }
    download_segmented(node_id, index, subindex, size, data);
}

void SDO::download_segmented(uint8_t node_id, uint16_t index, uint8_t subindex, uint32_t size,
                             const std::vector<uint8_t>& data)
{
    // An int, so the stream prints the node id as a number.
    const int node = node_id;
    // Code reported when the attempts run out: the data bytes of the last response.
    uint32_t last_code = sdo_error::unknown;

    SDOResponse initiation;
    // Up to kSegmentAttempts tries, 10 ms apart. Nothing has succeeded before the last one fails,
    // so the code thrown then is always sdo_error::unknown.
    for (int attempt = 1;; ++attempt) {
        try {
            initiation = confirmed_exchange(node_id, sdo::ccs_initiate_download | sdo::size_indicated_bit, index,
                                            subindex, size, sdo::ExpectedAnswer::initiate_download(index, subindex));
            last_code = initiation.get_data();
            break;
        } catch (const canopen_error&) {
            m_pause(kRetryPause);
            qWarning().nospace().noquote() << "[" << node << "] download initialize error. retry " << attempt
                                           << " of " << kSegmentAttempts;
            if (attempt >= kSegmentAttempts) {
                std::cout << "[" << node << "] response failed: " << std::endl;
                throw sdo_error(last_code);
            }
        }
    }

    // An abort ends the transfer: the node will not take the segments.
    if (initiation.failed())
        throw sdo_error(initiation.get_data());

    uint32_t sent = 0;
    uint8_t toggle = 0;
    // For 20 bytes the segments hold 7, 7 and 6 bytes. The last one sets the unused count (7 - 6)
    // << 1 = 2 together with the end bit.
    while (sent < size) {
        const uint32_t left = size - sent;
        const uint32_t count = std::min<uint32_t>(7, left);
        uint8_t toggle_and_last = toggle;
        // With exactly 7 bytes left the unused count is 0, but the end bit is still set.
        if (left <= 7)
            toggle_and_last |= static_cast<uint8_t>(((7 - count) << 1) | sdo::last_segment_bit);
        // Zero-initialised, so the unused bytes of the last segment are sent as zeros.
        std::array<uint8_t, 7> segment{};
        std::copy(data.begin() + sent, data.begin() + sent + count, segment.begin());

        SDOResponse response;
        for (int attempt = 1;; ++attempt) {
            try {
                // A retry resends the same segment with the same toggle. When the tries run out,
                // last_code holds the data bytes of the previous segment's answer.
                response = exchange(node_id, segment_frame(sdo::ccs_download_segment, node_id, toggle_and_last, segment),
                                    sdo::ExpectedAnswer::download_segment(toggle, index, subindex));
                last_code = response.get_data();
                break;
            } catch (const canopen_error&) {
                m_pause(kRetryPause);
                qWarning().nospace().noquote() << "[" << node << "] download error. retry " << attempt << " of "
                                               << kSegmentAttempts;
                if (attempt >= kSegmentAttempts) {
                    std::cout << "[" << node << "] response failed: " << std::endl;
                    throw sdo_error(last_code);
                }
            }
        }
        if (response.failed())
            throw sdo_error(response.get_data());

        sent += count;
        toggle ^= sdo::toggle_bit;
        // sent is a multiple of 7 until the end, so progress is reported at every 700 bytes.
        if (sent % 100 == 0)
            emit downloadProgress(node_id, double(sent) / size);
    }
    // The final 1.0 is always reported, whatever was reported along the way.
    emit downloadProgress(node_id, 1.0);
    std::cout << " sent total :  " << sent << "/" << size << std::endl;
}

void SDO::block_download(uint8_t node_id, uint16_t index, uint8_t subindex, uint32_t size,
                         const std::vector<uint8_t>& data)
{
    require(data.size() >= size, "data.size() >= size");
    const int node = node_id;
    // Clears any repeat request left over from an earlier transfer.
    m_repeat_from = -1;

    SDOResponse initiation;
    try {
        initiation = confirmed_exchange(node_id, sdo::ccs_block_download | sdo::block_size_indicated_bit, index,
                                        subindex, size, sdo::ExpectedAnswer::initiate_block_download(index, subindex));
    } catch (const canopen_error&) {
        qWarning().nospace().noquote() << "[" << node << "] download initialize error";
        throw; // the node did not start the transfer, so no segment would be taken
    }
    if (initiation.failed())
        throw sdo_error(initiation.get_data());
    // The block size the node grants is read from frame byte 4.
    const int block_size = initiation.data[3];
    if (block_size < 1 || block_size > 127)
        throw sdo_error(sdo_error::invalid_block_size);

    // A single frame is reused for every segment; each pass overwrites its command byte and data.
    Message segment = request_frame(node_id);
    bool previous_delayable = false;
    int64_t block = 0;
    int sequence = 1;
    int failures = 0;

    while (true) {
        // Sequence numbers start at 1 in each block: with a block size of 127, block 1 and
        // sequence 3 give offset 7 * (127 + 2) = 903.
        const int64_t offset = 7 * (block * block_size + sequence - 1);
        const int64_t left = int64_t(size) - offset;
        // For 100 bytes with a block size of 127, sequence 14 is at offset 91 with 9 bytes left,
        // and sequence 15 at offset 98 with 2 bytes left, which makes it the last segment.
        const bool last = left <= 7;
        bool confirmed = last;
        if (last) {
            segment.data[0] = static_cast<uint8_t>(sequence | sdo::block_last_segment);
            std::copy(data.begin() + offset, data.begin() + offset + left, segment.data.begin() + 1);
        } else {
            segment.data[0] = static_cast<uint8_t>(sequence);
            std::copy(data.begin() + offset, data.begin() + offset + 7, segment.data.begin() + 1);
            // Waiting is needed at the end of a block or on the last segment; every other segment
            // is sent without waiting.
            confirmed = sequence == block_size;
        }

        // When a serial link is open, sending pauses 5 ms before every eighth sequence number.
        if (serial_link_open() && sequence % 8 == 0)
            m_pause(kSerialLinkPause);

        // Taking the request also clears it, so each repeat request is applied at most once.
        const int repeat = m_repeat_from.exchange(-1);
        if (repeat >= 0) {
            // Only sequence numbers of this block that carry data can be sent again.
            const int64_t repeat_offset = 7 * (block * block_size + repeat - 1);
            // With 100 bytes and a block size of 127, a repeat from sequence 16 would start at
            // offset 105, past the data, so it is ignored.
            if (repeat >= 1 && repeat <= block_size && repeat_offset < int64_t(size)) {
                m_pause(kRepeatPause);
                sequence = repeat;
                qDebug().nospace().noquote() << "about to repeat from: " << repeat;
                continue;
            }
            qWarning().nospace().noquote() << "[" << node << "] ignoring repeat request for sequence number "
                                           << repeat;
        }

        if (!confirmed) {
            segment.delayable = true;
            // The sequence number is incremented before sending, but the segment already holds the
            // old number in its command byte.
            ++sequence;
            m_core.send(segment);
            previous_delayable = true;
            continue;
        }

        Message confirmed_segment = segment;
        confirmed_segment.delayable = previous_delayable;
        SDOResponse response;
        try {
            response = confirmed_exchange(node_id, confirmed_segment,
                                          sdo::ExpectedAnswer::block_acknowledge(index, subindex));
            previous_delayable = confirmed_segment.delayable;
        } catch (const canopen_error&) {
            previous_delayable = confirmed_segment.delayable;
            qWarning().nospace().noquote() << "[" << node << "] download block error";
            // The counter is reset after each confirmed block, so only consecutive failures count.
            if (++failures > kMaxBlockFailures) {
                // A node left in the block transfer would take every later request for a segment.
                m_core.send(abort_frame(node_id, index, subindex, sdo_error::sdo_protocol_timed_out));
                throw sdo_error(sdo_error::response_timeout);
            }
            continue; // the same segment is sent and awaited again, the last one too
        }
        failures = 0;
        if (response.failed())
            throw sdo_error(response.get_data());
        // A repeat request that arrived while the confirmation was awaited takes precedence over
        // moving on.
        if (m_repeat_from >= 0)
            continue; // applied at the start of the next pass

        // The ratio uses the offset of the confirmed segment, so it stays below 1.0.
        emit downloadProgress(node_id, double(offset) / size);
        if (last) {
            // The modules take the count of unused bytes without the command bits.
            Message end = segment;
            end.delayable = false;
            // With 2 bytes in the last segment this sends (7 - 2) * 4 = 20. The rest of the frame
            // still holds that segment's bytes.
            end.data[0] = static_cast<uint8_t>((7 - left) * 4);
            const SDOResponse end_response =
                confirmed_exchange(node_id, end, sdo::ExpectedAnswer::block_end(index, subindex));
            qDebug().nospace().noquote() << "block " << block << " finished";
            if (end_response.failed())
                throw sdo_error(end_response.get_data());
            return;
        }
        qDebug().nospace().noquote() << "block " << block << " finished";
        // The next block starts again with sequence number 1 at the following offset.
        ++block;
        sequence = 1;
    }
}

} // namespace kaco
