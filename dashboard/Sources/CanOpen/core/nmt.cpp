/*
 * Network management on top of Core: it sends NMT commands and heartbeat remote requests, and it
 * handles incoming heartbeat frames. For a state counted as alive, each registered callback runs
 * on its own std::async thread. The futures of these runs are kept in a list so that
 * clear_device_alive_callbacks and the destructor can wait for them. Every data frame also emits
 * deviceAlive and newNmtState. When both mutexes are held, m_callbacks_mutex is always taken
 * before m_futures_mutex.
 */
#include "nmt.h"

#include "core.h"

#include <chrono>
#include <iostream>
#include <thread>

namespace kaco {

NMT::NMT(Core& core) : m_core(core) {}

NMT::~NMT()
{
    // Waits for running callbacks, so none outlives this object.
    clear_device_alive_callbacks();
}

void NMT::send_nmt_message(uint8_t node_id, Command command)
{
    Message message;
    // COB-ID 0 carries NMT commands: byte 0 is the command and byte 1 the target node id.
    message.cob_id = 0;
    message.len = 2;
    message.data[0] = static_cast<uint8_t>(command);
    message.data[1] = node_id;
    m_core.send(message);
}

void NMT::broadcast_nmt_message(Command command)
{
    send_nmt_message(0, command);
}

void NMT::reset_all_nodes()
{
    // Only ids 1 to 9 are covered, with 2 ms between frames.
    for (uint8_t node_id = 1; node_id <= 9; ++node_id) {
        send_nmt_message(node_id, Command::reset_node);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void NMT::discover_nodes()
{
    std::cout << " Discovering nodes " << std::endl;
    for (uint8_t node_id = 1; node_id <= 9; ++node_id) {
        Message message;
        // The heartbeat channel of node 3 is 0x703.
        message.cob_id = static_cast<uint16_t>(0x700 + node_id);
        message.rtr = true;
        message.len = 0;
        m_core.send(message);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::cout << " Discovering nodes done" << std::endl;
}

void NMT::register_device_alive_callback(DeviceAliveCallback callback)
{
    std::lock_guard<std::mutex> lock(m_callbacks_mutex);
    m_device_alive_callbacks.push_back(std::move(callback));
}

void NMT::clear_device_alive_callbacks()
{
    // The futures are swapped out under the locks and waited on after both are released, so
    // incoming heartbeats are not held up; they find no callbacks left.
    std::list<std::future<void>> running;
    {
        std::lock_guard<std::mutex> callbacks_lock(m_callbacks_mutex);
        m_device_alive_callbacks.clear();
        std::lock_guard<std::mutex> futures_lock(m_futures_mutex);
        running.swap(m_callback_futures);
    }
    for (auto& future : running)
        future.wait();
}

void NMT::process_incoming_message(const Message& message)
{
    // A remote request is a node-guarding request (possibly our own); a frame
    // without data carries no state.
    if (message.rtr || message.len < 1)
        return;
    // The top bit is the node-guarding toggle, so 0x85 and 0x05 both give state 5, "Operational".
    const uint8_t state = message.data[0] & 0x7F;
    const uint8_t node_id = message.get_node_id();

    if (state_is_alive(state)) {
        {
            std::lock_guard<std::mutex> lock(m_futures_mutex);
            // Finished runs are pruned on each alive heartbeat, so the list holds mostly runs
            // still in progress.
            m_callback_futures.remove_if([](const std::future<void>& future) {
                return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            });
        }
        std::lock_guard<std::mutex> lock(m_callbacks_mutex);
        for (const auto& callback : m_device_alive_callbacks) {
            // The future is stored because a std::async future blocks in its destructor; dropping
            // it here would run the callbacks one after another on this thread.
            auto future = std::async(std::launch::async, callback, node_id);
            std::lock_guard<std::mutex> futures_lock(m_futures_mutex);
            m_callback_futures.push_front(std::move(future));
        }
    }

    // Emitted for every data frame, including states 1, 4 and unknown ones that start no
    // callbacks.
    emit deviceAlive(node_id);
    emit newNmtState(node_id, state, state_text(state));
}

QString NMT::state_text(uint8_t state)
{
    switch (state) {
    case 0:
        return QStringLiteral("Initialising");
    case 1:
        return QStringLiteral("Disconnected");
    case 2:
        return QStringLiteral("Connecting");
    case 3:
        return QStringLiteral("Preparing");
    case 4:
        return QStringLiteral("Stopped");
    case 5:
        return QStringLiteral("Operational");
    case 127:
        return QStringLiteral("Pre-operational");
    default:
        return QStringLiteral("unknown: ") + QString::number(state);
    }
}

bool NMT::state_is_alive(uint8_t state)
{
    // States 1 (Disconnected) and 4 (Stopped), and any unknown value, are not counted as alive.
    return state == 0 || state == 2 || state == 3 || state == 5 || state == 127;
}

} // namespace kaco
