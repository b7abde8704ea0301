#pragma once

#include "mapping.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace kaco {

class Core;
class Device;

// A PDO built from entries of a device and sent periodically or on change.
class TransmitPDOMapping {
public:
    // Checks the mappings against the device's dictionary (dictionary_error).
    TransmitPDOMapping(Core& core, Device& device, uint16_t cob_id, TransmissionType transmission_type,
                       std::chrono::milliseconds repeat_time, std::vector<Mapping> mappings);
    ~TransmitPDOMapping();
    TransmitPDOMapping(const TransmitPDOMapping&) = delete;
    TransmitPDOMapping& operator=(const TransmitPDOMapping&) = delete;

    // Periodic: starts the sending thread. On change: observes the mapped entries.
    void start();
    // Builds the PDO from the entries' current values and sends it; an entry
    // without a valid value makes it throw.
    void send() const;

    uint16_t cob_id() const { return m_cob_id; }
    const std::vector<Mapping>& mappings() const { return m_mappings; }

private:
    void run();

    Core& m_core;
    Device& m_device;
    const uint16_t m_cob_id;
    const TransmissionType m_transmission_type;
    const std::chrono::milliseconds m_repeat_time;
    std::vector<Mapping> m_mappings;
    uint8_t m_length = 0;

    std::mutex m_run_mutex;
    std::condition_variable m_stop_requested;
    bool m_running = false;
    std::thread m_thread;
};

} // namespace kaco
