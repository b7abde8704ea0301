/*
 * Simulates a node around an ObjectDictionary and an SdoServer, answering NMT, SDO and node
 * guarding frames, sending heartbeats, emergencies and transmit PDOs. One mutex guards the
 * dictionary, the SDO server and the NMT state, which the receiving thread, the test and the
 * node's own thread all touch. Frames are built while the lock is held and emitted through
 * transmit after it is released. Heartbeat timing and the written notification are handed to the
 * node's thread with queued calls. power_on must come first: until then receive ignores every
 * frame and emergencies are not sent.
 */
#include "sim_node.h"

namespace simnode {

namespace {

std::vector<uint8_t> le(uint32_t value, size_t size)
{
    // Little-endian bytes of the given length: le(0x1234, 2) gives 34 12.
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
}

constexpr uint16_t kHeartbeatTime = 0x1017;
constexpr int kTransmitPdos = 4;

} // namespace

SimNode::SimNode(uint8_t node_id, uint32_t device_type, QObject* parent)
    : QObject(parent)
    , m_node_id(node_id)
    , m_sdo(m_dictionary, node_id)
    , m_heartbeat_timer(this)
{
    kaco::register_message_type();
    m_dictionary.add(0x1000, 0, Access::read_only, le(device_type, 4));
    m_dictionary.add(0x1001, 0, Access::read_only, {0});
    m_dictionary.add(kHeartbeatTime, 0, Access::read_write, le(0, 2));
    m_dictionary.add(0x1018, 0, Access::read_only, {4});
    for (uint8_t sub = 1; sub <= 4; ++sub)
        m_dictionary.add(0x1018, sub, Access::read_only, le(0, 4));
    for (int n = 0; n < kTransmitPdos; ++n) {
        const uint16_t comm = static_cast<uint16_t>(0x1800 + n);
        const uint16_t map = static_cast<uint16_t>(0x1A00 + n);
        m_dictionary.add(comm, 0, Access::read_only, {5});
        // Default COB-ID per transmit PDO: node 5 and n = 1 give 0x180 + 0x100 + 5 = 0x285.
        m_dictionary.add(comm, 1, Access::read_write, le(uint32_t(0x180 + 0x100 * n + node_id), 4));
        // Transmission type 0xFF is at least 254, so by default the PDOs follow value changes in
        // pdos_mapping.
        m_dictionary.add(comm, 2, Access::read_write, {0xFF});
        m_dictionary.add(comm, 5, Access::read_write, le(0, 2));
        m_dictionary.add(map, 0, Access::read_write, {0});
        for (uint8_t sub = 1; sub <= 8; ++sub)
            m_dictionary.add(map, sub, Access::read_write, le(0, 4));
    }
    m_sdo.set_written_callback([this](uint16_t index, uint8_t subindex) {
        // The callback fires inside receive with m_mutex held; queueing runs the heartbeat
        // rescheduling, which locks the mutex, and written() after the lock is released, in the
        // node's thread where its timer lives.
        QMetaObject::invokeMethod(this, [this, index, subindex] {
            if (index == kHeartbeatTime)
                schedule_heartbeat();
            written(index, subindex);
        }, Qt::QueuedConnection);
    });
    // The hooks also run with m_mutex held, which is why they get the dictionary directly instead
    // of going through the locked value and set_value.
    m_sdo.set_access_hooks(
        [this](uint16_t index, uint8_t subindex) { return on_read(m_dictionary, index, subindex); },
        [this](uint16_t index, uint8_t subindex, const std::vector<uint8_t>& value) {
            return on_write(m_dictionary, index, subindex, value);
        });
    connect(&m_heartbeat_timer, &QTimer::timeout, this, &SimNode::send_heartbeat);
}

// The defaults return 0, so no read or write is refused beyond the dictionary's own checks.
uint32_t SimNode::on_read(ObjectDictionary&, uint16_t, uint8_t)
{
    return 0;
}

uint32_t SimNode::on_write(ObjectDictionary&, uint16_t, uint8_t, const std::vector<uint8_t>&)
{
    return 0;
}

void SimNode::written(uint16_t, uint8_t) {}

SimNode::NmtState SimNode::state() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

void SimNode::add_object(uint16_t index, uint8_t subindex, Access access, const std::vector<uint8_t>& value,
                         bool variable_size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dictionary.add(index, subindex, access, value, variable_size);
}

std::vector<uint8_t> SimNode::value(uint16_t index, uint8_t subindex) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dictionary.value(index, subindex);
}

void SimNode::set_value(uint16_t index, uint8_t subindex, const std::vector<uint8_t>& value)
{
    std::vector<kaco::Message> out;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Only a real change sends event-driven PDOs; writing the same bytes again sends nothing.
        const bool changed = m_dictionary.value(index, subindex) != value;
        m_dictionary.set_value(index, subindex, value);
        if (changed)
            out = pdos_mapping(index, subindex);
    }
    send_all(out);
}

void SimNode::power_on()
{
    std::vector<kaco::Message> out;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Values added or set before power-on become what the NMT resets restore.
        m_dictionary.save_defaults();
        m_powered = true;
        out = boot();
    }
    send_all(out);
    // AutoConnection runs the scheduling at once when called from the node's thread and queues it
    // otherwise, so the timer is always started in its own thread.
    QMetaObject::invokeMethod(this, [this] { schedule_heartbeat(); }, Qt::AutoConnection);
}

std::vector<kaco::Message> SimNode::boot()
{
    // Any running SDO transfer and the guarding toggle start over with each boot.
    m_sdo.reset();
    m_guard_toggle = 0;
    m_state = NmtState::pre_operational;
    kaco::Message bootup;
    bootup.cob_id = static_cast<uint16_t>(0x700 + m_node_id);
    bootup.len = 1;
    bootup.data[0] = 0x00;
    return {bootup};
}

kaco::Message SimNode::heartbeat_frame() const
{
    kaco::Message frame;
    frame.cob_id = static_cast<uint16_t>(0x700 + m_node_id);
    frame.len = 1;
    frame.data[0] = static_cast<uint8_t>(m_state);
    return frame;
}

void SimNode::schedule_heartbeat()
{
    uint32_t period = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The heartbeat time is read in milliseconds: 1000 makes the repeating timer fire each
        // second, and 0 or an unpowered node stops it.
        period = m_powered ? m_dictionary.value_u32(kHeartbeatTime, 0) : 0;
    }
    if (period == 0)
        m_heartbeat_timer.stop();
    else
        m_heartbeat_timer.start(int(period));
}

void SimNode::send_heartbeat()
{
    kaco::Message frame;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_mute)
            return;
        frame = heartbeat_frame();
    }
    emit transmit(frame);
}

void SimNode::send_emergency(uint16_t error_code, uint8_t error_register, const std::array<uint8_t, 5>& specific)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A muted or unpowered node sends no emergencies either.
        if (m_mute || !m_powered || m_state == NmtState::stopped)
            return; // no emergencies while stopped
    }
    kaco::Message frame;
    frame.cob_id = static_cast<uint16_t>(0x80 + m_node_id);
    frame.len = 8;
    // The error code goes little-endian in bytes 0 and 1: 0xFF20 becomes 20 FF.
    frame.data = {static_cast<uint8_t>(error_code & 0xFF), static_cast<uint8_t>(error_code >> 8), error_register,
                  specific[0], specific[1], specific[2], specific[3], specific[4]};
    emit transmit(frame);
}

bool SimNode::build_pdo(int pdo_number, kaco::Message& frame) const
{
    if (pdo_number < 0 || pdo_number >= kTransmitPdos || m_state != NmtState::operational)
        return false;
    const uint32_t cob_id = m_dictionary.value_u32(static_cast<uint16_t>(0x1800 + pdo_number), 1);
    // Bit 31 of the COB-ID entry marks the PDO as not valid.
    if (cob_id & 0x80000000u)
        return false; // PDO not valid
    const uint16_t map = static_cast<uint16_t>(0x1A00 + pdo_number);
    const unsigned count = m_dictionary.value_u32(map, 0);
    std::vector<uint8_t> payload;
    for (unsigned sub = 1; sub <= count && sub <= 8; ++sub) {
        const uint32_t entry = m_dictionary.value_u32(map, static_cast<uint8_t>(sub));
        // Each mapping entry packs index << 16, subindex << 8 and a length in bits: 0x60000108
        // maps subindex 1 of 0x6000 as 8 bits, one byte.
        const size_t bytes = (entry & 0xFF) / 8;
        std::vector<uint8_t> value = m_dictionary.value(static_cast<uint16_t>(entry >> 16),
                                                        static_cast<uint8_t>((entry >> 8) & 0xFF));
        // Values are cut or zero-padded to the mapped length, and missing entries give zero bytes.
        value.resize(bytes, 0);
        payload.insert(payload.end(), value.begin(), value.end());
    }
    if (payload.size() > 8)
        return false; // a mapping longer than a frame is not produced
    frame = kaco::Message();
    // Only the low 11 bits form the frame identifier.
    frame.cob_id = static_cast<uint16_t>(cob_id & 0x7FF);
    frame.len = static_cast<uint8_t>(payload.size());
    std::copy(payload.begin(), payload.end(), frame.data.begin());
    return true;
}

std::vector<kaco::Message> SimNode::pdos_mapping(uint16_t index, uint8_t subindex) const
{
    std::vector<kaco::Message> out;
    for (int n = 0; n < kTransmitPdos; ++n) {
        const uint8_t type = static_cast<uint8_t>(m_dictionary.value_u32(static_cast<uint16_t>(0x1800 + n), 2));
        if (type < 254)
            continue; // only event-driven PDOs follow value changes
        const uint16_t map = static_cast<uint16_t>(0x1A00 + n);
        const unsigned count = m_dictionary.value_u32(map, 0);
        for (unsigned sub = 1; sub <= count && sub <= 8; ++sub) {
            const uint32_t entry = m_dictionary.value_u32(map, static_cast<uint8_t>(sub));
            if ((entry >> 16) == index && ((entry >> 8) & 0xFF) == subindex) {
                kaco::Message frame;
                if (build_pdo(n, frame))
                    out.push_back(frame);
                // One frame per PDO, even when the value is mapped into it more than once.
                break;
            }
        }
    }
    return out;
}

void SimNode::transmit_pdo(int pdo_number)
{
    kaco::Message frame;
    bool ok = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ok = !m_mute && build_pdo(pdo_number, frame);
    }
    if (ok)
        emit transmit(frame);
}

void SimNode::set_sdo_block_size(uint8_t block_size)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sdo.set_block_size(block_size);
}

void SimNode::set_strict_block_end(bool strict)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sdo.set_strict_block_end(strict);
}

void SimNode::set_mute(bool mute)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mute = mute;
}

std::vector<kaco::Message> SimNode::handle_nmt(const kaco::Message& frame)
{
    // Byte 1 addresses the node; 0 addresses every node.
    if (frame.len < 2 || (frame.data[1] != 0 && frame.data[1] != m_node_id))
        return {};
    switch (frame.data[0]) {
    case 0x01:
        m_state = NmtState::operational;
        return {};
    case 0x02:
        m_state = NmtState::stopped;
        m_sdo.reset();
        return {};
    case 0x80:
        m_state = NmtState::pre_operational;
        return {};
    case 0x81: // application and communication values back to power-on
        // Every index is restored before the boot-up frame is sent.
        m_dictionary.restore_defaults(0x0000, 0xFFFF);
        return boot();
    case 0x82:
        // Only the 0x1000 to 0x1FFF range is restored; the other values keep their current bytes.
        m_dictionary.restore_defaults(0x1000, 0x1FFF);
        return boot();
    default:
        return {};
    }
}

void SimNode::receive(const kaco::Message& frame)
{
    std::vector<kaco::Message> out;
    bool heartbeat_changed = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_mute || !m_powered)
            return;
        if (frame.cob_id == 0) {
            // A reset may restore a different heartbeat time, so it is compared before and after
            // and the timer rescheduled when it changed.
            const uint32_t before = m_dictionary.value_u32(kHeartbeatTime, 0);
            out = handle_nmt(frame);
            heartbeat_changed = before != m_dictionary.value_u32(kHeartbeatTime, 0);
        } else if (frame.cob_id == 0x600 + m_node_id && !frame.rtr) {
            if (m_state != NmtState::stopped) // SDO is not available while stopped
                out = m_sdo.handle(frame);
        } else if (frame.cob_id == 0x700 + m_node_id && frame.rtr) {
            // Node guarding: state with the toggle bit, alternating from 0.
            kaco::Message answer = heartbeat_frame();
            // Bit 7 carries the toggle; the first answer after a boot has it clear.
            answer.data[0] = static_cast<uint8_t>(answer.data[0] | m_guard_toggle);
            m_guard_toggle ^= 0x80;
            out.push_back(answer);
        }
    }
    if (heartbeat_changed)
        QMetaObject::invokeMethod(this, [this] { schedule_heartbeat(); }, Qt::QueuedConnection);
    // Frames are emitted after the lock is released, so a receiver may call back into the node
    // directly.
    send_all(out);
}

void SimNode::send_all(const std::vector<kaco::Message>& frames)
{
    for (const auto& frame : frames)
        emit transmit(frame);
}

} // namespace simnode
