#pragma once

#include "message.h"
#include "nmt.h"
#include "pdo.h"
#include "sdo.h"

#include <QObject>

namespace kaco {

// Hub of the stack: classifies every received frame by its function code and
// hands it to NMT, SDO or PDO; every frame the stack sends leaves through
// sendMessage.
class Core : public QObject {
    Q_OBJECT
public:
    Core();

    NMT nmt;
    SDO sdo;
    PDO pdo;

signals:
    void sendMessage(kaco::Message message);
    void emergencyReceived(kaco::Message message);
    void srdoReceived(kaco::Message message);

public slots:
    void send(kaco::Message message);
    // The whole handling of a frame on one thread: on_arrival, then, where
    // something is left, after_arrival.
    void received_message(kaco::Message m);

public:
    // The part of a frame's handling that a blocked caller waits for, safe on
    // the thread that received the frame: an SDO response fulfils the waiting
    // exchange, a node's request to repeat part of a block download is noted
    // (it must be seen before the block's confirmation that follows it).
    // Returns whether the frame is done with; if not, after_arrival does the
    // rest on the master's thread.
    bool on_arrival(const Message& m);
    void after_arrival(const Message& m);

private:
    void dispatch(const Message& m);
};

} // namespace kaco
