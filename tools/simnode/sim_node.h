#pragma once

#include "object_dictionary.h"
#include "sdo_server.h"

#include "message.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace simnode {

// One simulated CANopen node (CiA 301 slave): boot-up and heartbeat, NMT state
// machine, node guarding, SDO server, emergencies and transmit PDOs. It talks
// only through frames: `receive` takes every frame of the bus, `transmit`
// carries every frame it sends. Thread-safe; its timers run in its own thread.
//
// Standard objects: 0x1000 device type, 0x1001 error register, 0x1017 producer
// heartbeat time, 0x1018 identity, 0x1800-0x1803 / 0x1A00-0x1A03 transmit PDOs.
class SimNode : public QObject {
    Q_OBJECT
public:
    enum class NmtState : uint8_t { initialising = 0x00, stopped = 0x04, operational = 0x05, pre_operational = 0x7F };

    explicit SimNode(uint8_t node_id, uint32_t device_type = 0, QObject* parent = nullptr);

    uint8_t node_id() const { return m_node_id; }
    NmtState state() const;

    // Application side of the dictionary. Objects are added before power_on.
    void add_object(uint16_t index, uint8_t subindex, Access access, const std::vector<uint8_t>& value,
                    bool variable_size = false);
    std::vector<uint8_t> value(uint16_t index, uint8_t subindex) const;
    // A changed value of an entry mapped into an event-driven PDO sends that PDO.
    void set_value(uint16_t index, uint8_t subindex, const std::vector<uint8_t>& value);

    // Sends the boot-up message and enters pre-operational.
    void power_on();
    void send_emergency(uint16_t error_code, uint8_t error_register, const std::array<uint8_t, 5>& specific = {});
    // Sends transmit PDO number 0..3 with its mapped values (only when operational).
    void transmit_pdo(int pdo_number);

    void set_sdo_block_size(uint8_t block_size);
    void set_strict_block_end(bool strict);
    // While mute the node answers nothing (a node that fell off the bus).
    void set_mute(bool mute);

public slots:
    void receive(const kaco::Message& frame);

signals:
    void transmit(const kaco::Message& frame);

protected:
    // Module behaviour on top of the plain dictionary. on_read and on_write run
    // inside an SDO transfer with the node's lock held: they may change the
    // dictionary they are given but must not call this node's public methods.
    // A non-zero result aborts the transfer with that code.
    virtual uint32_t on_read(ObjectDictionary& dictionary, uint16_t index, uint8_t subindex);
    virtual uint32_t on_write(ObjectDictionary& dictionary, uint16_t index, uint8_t subindex,
                              const std::vector<uint8_t>& value);
    // After a bus write took effect; runs later in the node's thread, unlocked.
    virtual void written(uint16_t index, uint8_t subindex);

private:
    std::vector<kaco::Message> handle_nmt(const kaco::Message& frame);
    std::vector<kaco::Message> boot();
    kaco::Message heartbeat_frame() const;
    bool build_pdo(int pdo_number, kaco::Message& frame) const;
    std::vector<kaco::Message> pdos_mapping(uint16_t index, uint8_t subindex) const;
    void send_all(const std::vector<kaco::Message>& frames);
    void schedule_heartbeat();
    void send_heartbeat();

    const uint8_t m_node_id;
    mutable std::mutex m_mutex;
    ObjectDictionary m_dictionary;
    SdoServer m_sdo;
    NmtState m_state = NmtState::initialising;
    bool m_powered = false;
    bool m_mute = false;
    uint8_t m_guard_toggle = 0;
    QTimer m_heartbeat_timer;
};

} // namespace simnode
