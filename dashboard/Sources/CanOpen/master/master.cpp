/*
 * Master links the core's NMT alive notifications to a list of Device objects, one per node id,
 * guarded by m_devices_mutex and tracked in the m_known_nodes bitset. Received frames go to the
 * core either whole on the calling thread or split between the transport's thread and a queued
 * call on the master's thread.
 */
#include "master.h"

#include "core/canopen_error.h"

#include <algorithm>

namespace kaco {

Master::Master()
{
    // Registration lets a Device pointer travel through queued connections such as deviceAdded.
    qRegisterMetaType<kaco::Device*>("Device*");
    core.nmt.register_device_alive_callback([this](uint8_t node_id) { device_alive_callback(node_id); });
}

Master::~Master()
{
    // Callback runs use this object; they end before anything of it goes.
    core.nmt.clear_device_alive_callbacks();
    std::lock_guard<std::mutex> lock(m_devices_mutex);
    m_devices.clear();
}

void Master::receivedMessage(Message m)
{
    core.received_message(m);
}

void Master::receivedFromTransport(Message m)
{
    // Frames that on_arrival does not finish are handed to after_arrival later on the master's
    // thread; the lambda captures the message by value for that call.
    if (!core.on_arrival(m))
        QMetaObject::invokeMethod(this, [this, m] { core.after_arrival(m); }, Qt::QueuedConnection);
}

void Master::discover_nodes()
{
    core.nmt.discover_nodes();
}

void Master::broadcast_reset_node()
{
    core.nmt.send_nmt_message(0, NMT::Command::reset_node);
}

void Master::broadcast_enter_preoperational()
{
    core.nmt.send_nmt_message(0, NMT::Command::enter_preoperational);
}

size_t Master::num_devices() const
{
    std::lock_guard<std::mutex> lock(m_devices_mutex);
    return m_devices.size();
}

Device& Master::get_device(size_t index) const
{
    std::lock_guard<std::mutex> lock(m_devices_mutex);
    // The returned reference outlives the lock and stays valid only until remove_device or
    // destruction erases that device.
    if (!(m_devices.size() > index))
        throw canopen_error("m_devices.size() > index");
    return *m_devices[index];
}

void Master::remove_device(uint8_t node_id)
{
    std::lock_guard<std::mutex> lock(m_devices_mutex);
    // Clearing the bit is what lets device_alive_callback create a fresh device on the next
    // heartbeat.
    m_known_nodes.reset(node_id);
    m_devices.erase(std::remove_if(m_devices.begin(), m_devices.end(),
                                   [node_id](const std::unique_ptr<Device>& d) { return d->get_node_id() == node_id; }),
                    m_devices.end());
}

void Master::device_alive_callback(uint8_t node_id)
{
    Device* device = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_devices_mutex);
        // Repeated heartbeats of a known node return here, so each node id gets one device.
        if (m_known_nodes.test(node_id))
            return;
        m_known_nodes.set(node_id);
        m_devices.push_back(std::make_unique<Device>(core, node_id));
        device = m_devices.back().get();
    }
    // Emitted after the lock is released, so a directly connected slot may call num_devices or
    // get_device without deadlocking on the non-recursive mutex.
    emit deviceAdded(device);
}

} // namespace kaco
