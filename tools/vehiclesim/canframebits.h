#pragma once

#include "message.h"

namespace vehiclesim {

// Length of a CAN frame on the wire, in bit times: start of frame up to the CRC
// with the stuff bits the transmitter inserts after five equal bits, then CRC
// delimiter, acknowledge, end of frame and the intermission before the next
// frame. At 1 Mbit/s one bit time is one microsecond.
class CanFrameBits
{
public:
    static int count(const kaco::Message& frame);
    static constexpr int bitRate = 1000000;
};

} // namespace vehiclesim
