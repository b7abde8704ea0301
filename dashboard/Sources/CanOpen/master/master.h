#pragma once

#include "core/core.h"
#include "core/device.h"

#include <QObject>

#include <bitset>
#include <memory>
#include <mutex>
#include <vector>

namespace kaco {

// Entry object of the stack: owns the core, receives every frame of the active
// transport and keeps one Device per node heard alive.
class Master : public QObject {
    Q_OBJECT
public:
    Master();
    ~Master() override;

    Core core;

    void discover_nodes();
    // NMT to all nodes at once (node id 0).
    void broadcast_reset_node();
    void broadcast_enter_preoperational();

    size_t num_devices() const;
    Device& get_device(size_t index) const;
    // Forgets the node; its next alive heartbeat creates a new device.
    void remove_device(uint8_t node_id);

    // Runs on a worker thread for every alive heartbeat.
    void device_alive_callback(uint8_t node_id);

signals:
    // Emitted from a worker thread: connect queued.
    void deviceAdded(Device* device);

public slots:
    // Every received frame, handled whole on the calling thread (connected
    // queued: on the master's thread).
    void receivedMessage(kaco::Message m);
    // Every received frame, for a direct connection on the transport's thread:
    // what a blocked caller waits for (Core::on_arrival) is handled at once,
    // which spares each SDO exchange a change to the master's thread; the rest
    // crosses to the master's thread queued.
    void receivedFromTransport(kaco::Message m);

private:
    mutable std::mutex m_devices_mutex;
    std::vector<std::unique_ptr<Device>> m_devices;
    std::bitset<256> m_known_nodes;
};

} // namespace kaco

Q_DECLARE_METATYPE(kaco::Device*)
