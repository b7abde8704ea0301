#pragma once

#include <QMetaType>

#include <array>
#include <cstdint>

namespace kaco {

// One CAN frame as it travels between a transport and the CANopen stack.
struct Message {
    uint16_t cob_id = 0;
    bool rtr = false;
    uint8_t len = 0;
    std::array<uint8_t, 8> data{};
    // The sender does not wait for an answer, so a transport may batch this frame
    // with the following ones.
    bool delayable = false;

    // Upper bits of the identifier; 0..15 for 11-bit identifiers.
    uint16_t get_function_code() const { return static_cast<uint16_t>(cob_id >> 7); }
    uint8_t get_node_id() const { return static_cast<uint8_t>(cob_id & 0x7F); }

    // Logs the frame field by field.
    void print() const;
};

// Makes the record usable in queued connections under the name "kaco::Message".
void register_message_type();

} // namespace kaco

Q_DECLARE_METATYPE(kaco::Message)
