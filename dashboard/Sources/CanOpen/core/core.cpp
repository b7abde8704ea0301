#include "core.h"

#include <QDebug>

namespace kaco {

namespace {

QString hex_bytes(const Message& m)
{
    QStringList bytes;
    for (unsigned i = 0; i < m.len && i < m.data.size(); ++i)
        bytes << QStringLiteral("%1").arg(m.data[i], 2, 16, QLatin1Char('0'));
    return bytes.join(QLatin1Char(' '));
}

// Emergency 0xFF20, error register 1, first manufacturer byte 1: the node lost
// a block-download segment and names the sequence number to repeat from in
// byte 6. Byte 4 = 0x40 marks a different report of the same code.
bool is_repeat_request(const Message& m)
{
    return m.len >= 7 && m.data[0] == 0x20 && m.data[1] == 0xFF && m.data[2] == 0x01 && m.data[3] == 0x01
           && m.data[4] != 0x40;
}

} // namespace

Core::Core() : nmt(*this), sdo(*this), pdo(*this)
{
    register_message_type();
}

void Core::send(Message message)
{
    emit sendMessage(message);
}

void Core::received_message(Message m)
{
    if (!on_arrival(m))
        after_arrival(m);
}

bool Core::on_arrival(const Message& m)
{
    try {
        switch (m.get_function_code()) {
        case 11:
            sdo.process_incoming_message(m);
            return true;
        case 1:
            if (is_repeat_request(m))
                sdo.repeat_from(m.get_node_id(), m.data[6]);
            return false;
        default:
            return false;
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << "ERROR: [Core::received_message]" << e.what();
        return true;
    }
}

void Core::after_arrival(const Message& m)
{
    // A frame that upsets a receiver must not take the dispatcher down with it.
    try {
        dispatch(m);
    } catch (const std::exception& e) {
        qWarning().noquote() << "ERROR: [Core::received_message]" << e.what();
    }
}

void Core::dispatch(const Message& m)
{
    if (m.cob_id >= 0x101 && m.cob_id <= 0x180)
        emit srdoReceived(m);

    const int node = m.get_node_id();
    switch (m.get_function_code()) {
    case 0:
        qDebug().noquote() << "NMT Module Control";
        qDebug().noquote() << "[ " + QString::number(node) + " ] NMT Module Control: " + hex_bytes(m);
        return;
    case 1:
        qDebug().noquote() << "[ " + QString::number(node) + " ] Sync or Emergency: " + hex_bytes(m);
        emit emergencyReceived(m); // a repeat request was taken on arrival
        return;
    case 2:
        return;
    case 3:
    case 5:
    case 7:
    case 9:
        pdo.process_incoming_message(m);
        return;
    case 11: // taken on arrival
        return;
    case 12:
        qDebug().noquote() << "SDO (receive/client)";
        return;
    case 14:
        nmt.process_incoming_message(m);
        return;
    case 4:
    case 6:
    case 8:
    case 10:
        qDebug().noquote() << "PDO receive";
        return;
    default:
        qDebug().noquote() << "Unknown message:";
        return;
    }
}

} // namespace kaco
