#pragma once

#include "message.h"
#include "sdo_protocol.h"
#include "sdo_response.h"

#include <QObject>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kaco {

class Core;

// SDO client on the default channel (request 0x600 + node, response 0x580 + node).
// Every exchange blocks the calling thread until its answer arrives or the
// response timeout passes; failures are thrown as sdo_error. An answer is taken
// only by the exchange it fits (sdo::ExpectedAnswer): a late answer of an
// earlier attempt or entry is logged as unassigned and the exchange waits on.
class SDO : public QObject {
    Q_OBJECT
public:
    explicit SDO(Core& core);

    // How the client waits between attempts and before repeating blocks: a real
    // sleep, unless a test or fuzz target that answers at once puts in its own.
    using Pause = std::function<void(std::chrono::milliseconds)>;
    void set_pause(Pause pause) { m_pause = std::move(pause); }

    // One confirmed exchange of a complete request frame; the answer it waits
    // for is read from the request's command byte.
    SDOResponse send_sdo_and_wait(uint8_t node_id, const Message& message);
    // Request: command, index (2 bytes), subindex, four data bytes little-endian.
    SDOResponse send_sdo_and_wait(uint8_t command, uint8_t node_id, uint16_t index, uint8_t subindex, uint32_t data);
    // Download segment: toggle_and_last | command, then seven data bytes.
    SDOResponse send_sdo_segmented_and_wait(uint8_t command, uint8_t node_id, uint8_t toggle_and_last,
                                            const std::array<uint8_t, 7>& data);

    std::vector<uint8_t> upload(uint8_t node_id, uint16_t index, uint8_t subindex);
    // Expedited up to 4 bytes, block transfer from 64 bytes when allowed, else segmented.
    void download(uint8_t node_id, uint16_t index, uint8_t subindex, uint32_t size, const std::vector<uint8_t>& data,
                  bool allow_block = false);
    void block_download(uint8_t node_id, uint16_t index, uint8_t subindex, uint32_t size,
                        const std::vector<uint8_t>& data);

    // A response frame (function code 11) from the dispatcher.
    void process_incoming_message(const Message& message);
    // The node asks to repeat the running block download from sequence number n.
    void repeat_from(uint8_t node_id, int sequence_number);

signals:
    void downloadProgress(quint8 id, double progress);
    void messageReceived(quint8 id);

private:
    using ResponseSlot = std::function<void(const SDOResponse&)>;

    // The exchange of send_sdo_and_wait, waiting for `expected`.
    SDOResponse confirmed_exchange(uint8_t node_id, const Message& message, const sdo::ExpectedAnswer& expected);
    SDOResponse confirmed_exchange(uint8_t node_id, uint8_t command, uint16_t index, uint8_t subindex, uint32_t data,
                         const sdo::ExpectedAnswer& expected);
    SDOResponse exchange(uint8_t node_id, const Message& message, const sdo::ExpectedAnswer& expected);
    void download_segmented(uint8_t node_id, uint16_t index, uint8_t subindex, uint32_t size,
                            const std::vector<uint8_t>& data);
    static void log_unassigned(const SDOResponse& response);

    Core& m_core;
    Pause m_pause = [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); };
    std::array<ResponseSlot, 256> m_response_slots;
    std::array<std::mutex, 256> m_slot_mutexes;
    std::array<std::mutex, 256> m_transfer_mutexes;
    // Sequence number a node asked to repeat from, -1 when none.
    std::atomic<int> m_repeat_from{-1};
};

} // namespace kaco
