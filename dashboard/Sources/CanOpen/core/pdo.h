#pragma once

#include "message.h"

#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace kaco {

class Core;

// Process data: sending PDOs and handing received ones to their callbacks.
class PDO : public QObject {
    Q_OBJECT
public:
    using PDOReceivedCallback = std::function<void(std::vector<uint8_t> data)>;

    explicit PDO(Core& core);

    // At most 8 bytes; more is a caller error (canopen_error).
    void send(uint16_t cob_id, const std::vector<uint8_t>& data);

    // `owner` lets the registering object remove its callbacks before it goes away.
    void add_pdo_received_callback(uint16_t cob_id, PDOReceivedCallback callback, const void* owner = nullptr);
    void remove_pdo_received_callbacks(const void* owner);

    // A transmit PDO of a node (function codes 3, 5, 7, 9).
    void process_incoming_message(const Message& message);

signals:
    void pdoReceived(quint16 cobId, quint8 node_id, QByteArray dataVec);

private:
    struct Registration {
        uint16_t cob_id;
        const void* owner;
        PDOReceivedCallback callback;
    };

    Core& m_core;
    // Recursive: a callback may send a frame that, on a synchronous link, comes
    // straight back into process_incoming_message on the same thread.
    std::recursive_mutex m_callbacks_mutex;
    std::vector<Registration> m_callbacks;
};

} // namespace kaco
