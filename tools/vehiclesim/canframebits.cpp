/*
 * Builds a CAN frame bit by bit, from start of frame through the CRC, into a vector of bools. It
 * then adds the stuff bits a transmitter would insert and the fixed unstuffed tail, giving the
 * frame's length in bit times.
 */
#include "canframebits.h"

#include <vector>

namespace vehiclesim {

namespace {

void push(std::vector<bool>& bits, uint32_t value, int width)
{
    // Most significant bit first, as on the wire.
    for (int i = width - 1; i >= 0; --i)
        bits.push_back((value >> i) & 1u);
}

uint16_t crc15(const std::vector<bool>& bits)
{
    uint16_t crc = 0;
    for (const bool bit : bits) {
        // The CAN CRC-15: start from zero, shift left, and XOR the generator 0x4599 whenever the
        // incoming bit differs from the old bit 14.
        const bool feedback = bit != bool((crc >> 14) & 1u);
        crc = uint16_t((crc << 1) & 0x7FFF);
        if (feedback)
            crc ^= 0x4599;
    }
    return crc;
}

int stuffBits(const std::vector<bool>& bits)
{
    int stuffed = 0;
    int run = 0;
    bool last = false;
    for (size_t i = 0; i < bits.size(); ++i) {
        if (i > 0 && bits[i] == last) {
            ++run;
        } else {
            run = 1;
            last = bits[i];
        }
        // Six zeros in a row give one stuff bit after the fifth zero. The run then restarts at the
        // complemented stuff bit, so the sixth zero begins a new run of one.
        if (run == 5) {
            // The stuff bit is the complement and starts the next run.
            ++stuffed;
            last = !last;
            run = 1;
        }
    }
    return stuffed;
}

} // namespace

int CanFrameBits::count(const kaco::Message& frame)
{
    // A length above 8 counts as 8, both in the DLC field and in the number of data bytes.
    const unsigned length = frame.len > 8 ? 8 : frame.len;
    std::vector<bool> bits;
    bits.push_back(false); // start of frame
    if (frame.cob_id <= 0x7FF) {
        push(bits, frame.cob_id, 11);
        bits.push_back(frame.rtr);
        bits.push_back(false); // IDE: base format
        bits.push_back(false); // r0
    } else {
        push(bits, uint32_t(frame.cob_id) >> 18, 11);
        bits.push_back(true); // SRR
        bits.push_back(true); // IDE: extended format
        push(bits, frame.cob_id & 0x3FFFF, 18);
        bits.push_back(frame.rtr);
        bits.push_back(false); // r1
        bits.push_back(false); // r0
    }
    push(bits, length, 4);
    // A remote frame carries its DLC but no data bytes.
    if (!frame.rtr) {
        for (unsigned i = 0; i < length; ++i)
            push(bits, frame.data[i], 8);
    }
    push(bits, crc15(bits), 15);
    constexpr int unstuffedTail = 1 + 2 + 7 + 3; // CRC delimiter, ACK slot and delimiter, EOF, intermission
    // A base frame with 8 data bytes has 1 + 11 + 3 + 4 + 64 + 15 = 98 bits before stuffing, plus
    // the 13-bit tail, so 111 bit times plus its stuff bits.
    return int(bits.size()) + stuffBits(bits) + unstuffedTail;
}

} // namespace vehiclesim
