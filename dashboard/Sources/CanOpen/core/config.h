#pragma once

#include <atomic>

namespace kaco {

// Process-wide settings of the stack. The program keeps the defaults; tests and
// fuzzers may shorten the timeout.
struct Config {
    // How long one SDO exchange waits for the node's answer.
    static std::atomic<unsigned> sdo_response_timeout_ms;
    // Extra attempts of single reads and writes by Device (2 means three attempts).
    static std::atomic<unsigned> repeats_on_sdo_timeout;
};

} // namespace kaco
