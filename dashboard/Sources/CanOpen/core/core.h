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
    void received_message(kaco::Message m);

private:
    void dispatch(const Message& m);
};

} // namespace kaco
