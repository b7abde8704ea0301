#pragma once

// Gives SDO exchanges a longer answer window for the lifetime of the guard: tests
// that move a whole image must not fail because a busy machine kept one answer
// past the protocol's window.

#include "core/config.h"

class LongerSdoTimeout
{
public:
    explicit LongerSdoTimeout(unsigned ms)
        : m_previous(kaco::Config::sdo_response_timeout_ms)
    {
        kaco::Config::sdo_response_timeout_ms = ms;
    }
    ~LongerSdoTimeout() { kaco::Config::sdo_response_timeout_ms = m_previous; }
    LongerSdoTimeout(const LongerSdoTimeout&) = delete;
    LongerSdoTimeout& operator=(const LongerSdoTimeout&) = delete;

private:
    const unsigned m_previous;
};
