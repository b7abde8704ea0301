/*
 * Sends process data objects through Core and hands received ones to callbacks registered for
 * their COB-ID. process_incoming_message first emits pdoReceived with the frame's bytes. It then
 * calls each matching callback in registration order, logging a std::exception that a callback
 * throws. The owner pointer given at registration lets remove_pdo_received_callbacks drop all of
 * one owner's callbacks together.
 */
#include "pdo.h"

#include "canopen_error.h"
#include "core.h"

#include <QDebug>

#include <algorithm>

namespace kaco {

PDO::PDO(Core& core) : m_core(core) {}

void PDO::send(uint16_t cob_id, const std::vector<uint8_t>& data)
{
    if (data.size() > 8)
        throw canopen_error("data.size()<=8 && \"[PDO::send] A PDO message can have at most 8 data bytes.\"");
    Message message;
    message.cob_id = cob_id;
    message.rtr = false;
    message.len = static_cast<uint8_t>(data.size());
    // Bytes beyond len stay as the default-constructed message holds them.
    std::copy(data.begin(), data.end(), message.data.begin());
    m_core.send(message);
}

void PDO::add_pdo_received_callback(uint16_t cob_id, PDOReceivedCallback callback, const void* owner)
{
    // An empty function is rejected here, so dispatch never calls one.
    if (!callback)
        throw std::bad_function_call();
    std::lock_guard<std::recursive_mutex> lock(m_callbacks_mutex);
    m_callbacks.push_back({cob_id, owner, std::move(callback)});
}

void PDO::remove_pdo_received_callbacks(const void* owner)
{
    std::lock_guard<std::recursive_mutex> lock(m_callbacks_mutex);
    // Passing nullptr removes every callback registered without an owner.
    m_callbacks.erase(std::remove_if(m_callbacks.begin(), m_callbacks.end(),
                                     [owner](const Registration& r) { return r.owner == owner; }),
                      m_callbacks.end());
}

void PDO::process_incoming_message(const Message& message)
{
    // The length is clamped to the data array, so a frame claiming more than 8 bytes cannot be
    // read past its end.
    const size_t len = std::min<size_t>(message.len, message.data.size());
    const std::vector<uint8_t> bytes(message.data.begin(), message.data.begin() + len);
    emit pdoReceived(message.cob_id, message.get_node_id(),
                     QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())));

    // The lock stays held while the callbacks run, so a removal from another thread waits until
    // the dispatch is over.
    std::lock_guard<std::recursive_mutex> lock(m_callbacks_mutex);
    // A copy, so callbacks may register further ones while they run.
    std::vector<PDOReceivedCallback> matching;
    for (const auto& registration : m_callbacks) {
        if (registration.cob_id == message.cob_id)
            matching.push_back(registration.callback);
    }
    for (const auto& callback : matching) {
        // One failing receiver must not starve the others or the dispatcher.
        try {
            callback(bytes);
        } catch (const std::exception& e) {
            qWarning().noquote() << "ERROR: [PDO::process_incoming_message]" << e.what();
        }
    }
}

} // namespace kaco
