/*
 * Keeps the serial-link flag in one atomic that any thread can read.
 */
#include "seriallink.h"

#include <atomic>

namespace {
std::atomic<bool> serialLinkOpen{false};
}

bool kaco::serial_link_open()
{
    return serialLinkOpen.load();
}

void kaco::set_serial_link_open(bool open)
{
    serialLinkOpen.store(open);
}
