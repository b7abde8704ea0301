#pragma once

#include "message.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <future>
#include <list>
#include <mutex>
#include <vector>

namespace kaco {

class Core;

// Network management: commands to nodes, heartbeats and node discovery.
class NMT : public QObject {
    Q_OBJECT
public:
    enum class Command : uint8_t {
        start_node = 0x01,
        stop_node = 0x02,
        enter_preoperational = 0x80,
        reset_node = 0x81,
        reset_communication = 0x82,
    };

    using DeviceAliveCallback = std::function<void(uint8_t node_id)>;

    explicit NMT(Core& core);
    ~NMT() override;

    // Node id 0 addresses all nodes.
    void send_nmt_message(uint8_t node_id, Command command);
    void broadcast_nmt_message(Command command);
    // Resets nodes 1 to 9 one after the other.
    void reset_all_nodes();
    // Asks nodes 1 to 9 for their state with remote requests on the heartbeat channel.
    void discover_nodes();

    void register_device_alive_callback(DeviceAliveCallback callback);
    // Drops all callbacks and waits for the runs still in progress; the owner of a
    // callback calls this before it goes away.
    void clear_device_alive_callbacks();

    // A frame of the heartbeat channel (function code 14).
    void process_incoming_message(const Message& message);

    static QString state_text(uint8_t state);
    static bool state_is_alive(uint8_t state);

signals:
    void newNmtState(quint8 nodeID, quint8 state, QString State);
    void deviceAlive(quint8 nodeID);

private:
    Core& m_core;
    std::mutex m_callbacks_mutex;
    std::vector<DeviceAliveCallback> m_device_alive_callbacks;
    std::mutex m_futures_mutex;
    std::list<std::future<void>> m_callback_futures;
};

} // namespace kaco
