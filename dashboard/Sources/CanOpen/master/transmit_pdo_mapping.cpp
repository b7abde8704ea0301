/*
 * The constructor escapes each mapped entry name and checks that every entry fits inside the
 * 8-byte PDO, that the sizes together fit and that no two entries overlap. It also records the
 * frame length as the highest end byte. start either registers value-changed callbacks that call
 * send, or starts a thread in run that sends and then waits repeat_time on a condition variable
 * until the destructor clears m_running. send reads each entry's cached value, copies its bytes to
 * its offset and hands the buffer to the core's PDO sender.
 */
#include "transmit_pdo_mapping.h"

#include "core/core.h"
#include "core/device.h"
#include "core/dictionary_error.h"
#include "core/utils.h"

#include <QDebug>

#include <array>
#include <iostream>

namespace kaco {

TransmitPDOMapping::TransmitPDOMapping(Core& core, Device& device, uint16_t cob_id,
                                       TransmissionType transmission_type, std::chrono::milliseconds repeat_time,
                                       std::vector<Mapping> mappings)
    : m_core(core)
    , m_device(device)
    , m_cob_id(cob_id)
    , m_transmission_type(transmission_type)
    , m_repeat_time(repeat_time)
    , m_mappings(std::move(mappings))
{
    // Example: a uint16 at offset 0 and a uint32 at offset 4 give a total of 6 and an m_length of
    // 8; bytes 2 and 3 are sent as zero.
    unsigned total = 0;
    for (auto& mapping : m_mappings) {
        mapping.entry_name = Utils::escape(mapping.entry_name);
        const unsigned size = Utils::get_type_size(device.get_entry_type(mapping.entry_name));
        // Checked before the overlap scan, so used[byte] below is never indexed past 7.
        if (mapping.offset + size > 8) {
            throw dictionary_error(dictionary_error::type::mapping_size, mapping.entry_name,
                                   "mapping.offset (" + std::to_string(mapping.offset) + ") + type_size ("
                                       + std::to_string(size) + ") > 8.");
        }
        total += size;
        m_length = static_cast<uint8_t>(std::max<unsigned>(m_length, mapping.offset + size));
    }
    // Mappings that each fit but whose sizes add up to more than 8 must overlap; they are reported
    // here as a size error.
    if (total > 8) {
        throw dictionary_error(dictionary_error::type::mapping_size, "",
                               "total size (" + std::to_string(total) + ") > 8.");
    }
    std::array<bool, 8> used{};
    for (const auto& mapping : m_mappings) {
        const unsigned size = Utils::get_type_size(device.get_entry_type(mapping.entry_name));
        for (unsigned byte = mapping.offset; byte < mapping.offset + size; ++byte) {
            if (used[byte]) {
                throw dictionary_error(dictionary_error::type::mapping_overlap, mapping.entry_name,
                                       "Byte index: " + std::to_string(byte));
            }
            used[byte] = true;
        }
    }
}

TransmitPDOMapping::~TransmitPDOMapping()
{
    {
        std::lock_guard<std::mutex> lock(m_run_mutex);
        // Cleared under the lock, so run cannot miss the notification between checking its
        // predicate and starting to wait.
        m_running = false;
    }
    m_stop_requested.notify_all();
    // Only periodic mappings started a thread; on-change mappings have nothing to join.
    if (m_thread.joinable())
        m_thread.join();
}

void TransmitPDOMapping::start()
{
    if (m_transmission_type == TransmissionType::on_change) {
        for (const auto& mapping : m_mappings) {
            m_device.add_value_changed_callback(mapping.entry_name, [this](const Value&) { send(); });
        }
        return;
    }
    // With a repeat time of 0, run skips the wait and sends back to back.
    if (m_repeat_time.count() == 0) {
        std::cout << "WARNING: " << "[Device::add_transmit_pdo_mapping] Repeat time is 0. This could overload the bus."
                  << std::endl;
    }
    m_running = true;
    m_thread = std::thread(&TransmitPDOMapping::run, this);
}

void TransmitPDOMapping::run()
{
    bool failing = false;
    std::unique_lock<std::mutex> lock(m_run_mutex);
    while (m_running) {
        // Unlocked around send, so the destructor can take the mutex and clear m_running while a
        // send is in progress.
        lock.unlock();
        try {
            send();
            failing = false;
        } catch (const std::exception& e) {
            // Reported once per failing stretch, so an empty entry does not flood the log.
            if (!failing)
                qWarning().noquote() << "ERROR: [TransmitPDOMapping] cannot send PDO" << m_cob_id << ":" << e.what();
            failing = true;
        }
        lock.lock();
        if (m_repeat_time.count() > 0)
            m_stop_requested.wait_for(lock, m_repeat_time, [this] { return !m_running; });
    }
}

void TransmitPDOMapping::send() const
{
    // Zero-filled, so bytes not covered by any mapping go out as 0.
    std::vector<uint8_t> buffer(m_length, 0);
    for (const auto& mapping : m_mappings) {
        const std::vector<uint8_t> bytes = m_device.get_entry(mapping.entry_name, ReadAccessMethod::cache).get_bytes();
        // This cannot underflow, because the constructor makes m_length at least offset plus size
        // for every mapping; any bytes past the frame's end, such as those of a longer string, are
        // dropped.
        const size_t room = buffer.size() - mapping.offset;
        std::copy(bytes.begin(), bytes.begin() + std::min(room, bytes.size()), buffer.begin() + mapping.offset);
    }
    m_core.pdo.send(m_cob_id, buffer);
}

} // namespace kaco
