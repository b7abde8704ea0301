/*
 * Logs a message field by field and registers it for queued connections under its qualified name.
 */
#include "message.h"

#include <QDebug>

namespace kaco {

void Message::print() const
{
    qDebug().nospace().noquote() << "COBID: " << QString::number(cob_id, 16);
    qDebug().nospace().noquote() << "RTR: " << (rtr ? 1 : 0);
    qDebug().nospace().noquote() << "LEN: " << len;
    qDebug().nospace().noquote() << "Function:" << get_function_code();
    qDebug().nospace().noquote() << "nodeID:" << get_node_id();
    // Both bounds apply, so a len above 8 prints at most eight bytes.
    for (unsigned i = 0; i < len && i < data.size(); ++i)
        qDebug().nospace().noquote() << QString::number(data[i], 16);
}

void register_message_type()
{
    qRegisterMetaType<kaco::Message>("kaco::Message");
}

} // namespace kaco
