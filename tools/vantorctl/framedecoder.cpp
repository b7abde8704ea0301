/*
 * Turns one CAN frame into a JSON record and a one-line text for the bus monitor. decode places
 * the frame under one CANopen service by its identifier and starts the record and the text through
 * a shared helper. Each branch then adds that service's fields, and SDO frames go on to sdo, which
 * appends the transfer step. The small helpers read little-endian fields and name hex values,
 * heartbeat states and NMT commands.
 */
#include "framedecoder.h"

#include "core/sdo_error.h"

#include <QByteArray>

namespace {

// Reads a little-endian field of up to four bytes starting at offset at; bytes past the frame's
// length count as zero. With data 40 18 10 02, le(m, 1, 2) gives 0x1018.
quint32 le(const kaco::Message& m, int at, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes && at + i < m.len; ++i)
        v |= quint32(m.data[size_t(at + i)]) << (8 * i);
    return v;
}

// Lowercase hex with a 0x prefix, zero-padded to at least width digits; longer values are not cut,
// so hex(0x5, 3) is 0x005 and hex(0x1234, 3) is 0x1234.
QString hex(quint32 v, int width)
{
    return QStringLiteral("0x%1").arg(v, width, 16, QLatin1Char('0'));
}

QString stateName(quint8 state)
{
    // The top bit is dropped before matching, so 0x85 reads as operational; an unknown state is
    // shown with that bit kept.
    switch (state & 0x7F) {
    case 0x00: return QStringLiteral("boot-up");
    case 0x04: return QStringLiteral("stopped");
    case 0x05: return QStringLiteral("operational");
    case 0x7F: return QStringLiteral("pre-operational");
    default: return QStringLiteral("state %1").arg(hex(state, 2));
    }
}

QString nmtName(quint8 command)
{
    switch (command) {
    case 0x01: return QStringLiteral("start");
    case 0x02: return QStringLiteral("stop");
    case 0x80: return QStringLiteral("preop");
    case 0x81: return QStringLiteral("reset");
    case 0x82: return QStringLiteral("resetcomm");
    default: return hex(command, 2);
    }
}

} // namespace

// Decodes an 8-byte SDO frame: byte 0 is the command, bytes 1-2 the index and byte 3 the
// sub-index. Only initiate and abort frames carry an address, so only they go through entry, which
// also puts sdo, index and subindex in the record.
void FrameDecoder::sdo(const kaco::Message& m, bool request, Decoded& d)
{
    const quint8 cmd = m.data[0];
    const quint16 index = quint16(le(m, 1, 2));
    const quint8 sub = m.data[3];
    const QString where = QStringLiteral("%1/%2").arg(hex(index, 4)).arg(sub);
    const auto entry = [&](const QString& what) {
        d.record.insert("sdo", what);
        d.record.insert("index", index);
        d.record.insert("subindex", sub);
        return what + QLatin1Char(' ') + where;
    };
    QString text;
    // An abort has the same form in both directions, so it is tested first; its command 0x80 would
    // otherwise fall to the default cases.
    if (cmd == 0x80) {
        const quint32 code = le(m, 4, 4);
        d.record.insert("abortCode", hex(code, 8));
        text = entry(QStringLiteral("abort")) + QStringLiteral(" %1: %2").arg(hex(code, 8))
                   .arg(QString::fromStdString(kaco::sdo_error::code_text(code)));
    } else if (request) {
        switch (cmd >> 5) {
        case 1: { // initiate download
            text = entry(QStringLiteral("download"));
            // Expedited with the size given: bits 2-3 count the unused data bytes. Command 0x2B
            // gives n = 4 - 2 = 2, so the value is printed with four digits.
            if ((cmd & 0x03) == 0x03) { // expedited with size
                const int n = 4 - ((cmd >> 2) & 0x03);
                text += QStringLiteral(" = %1").arg(hex(le(m, 4, n), n * 2));
                d.record.insert("value", hex(le(m, 4, n), n * 2));
            }
            break;
        }
        case 2: text = entry(QStringLiteral("upload")); break;
        case 0: text = QStringLiteral("download segment"); break;
        case 3: text = QStringLiteral("upload segment"); break;
        case 6: text = QStringLiteral("block download"); break;
        case 5: text = QStringLiteral("block upload"); break;
        default: text = QStringLiteral("request %1").arg(hex(cmd, 2)); break;
        }
    } else {
        switch (cmd >> 5) {
        case 2: { // initiate upload response
            text = entry(QStringLiteral("uploaded"));
            if ((cmd & 0x03) == 0x03) {
                const int n = 4 - ((cmd >> 2) & 0x03);
                text += QStringLiteral(" = %1").arg(hex(le(m, 4, n), n * 2));
                d.record.insert("value", hex(le(m, 4, n), n * 2));
            } else if (cmd & 0x01) {
                text += QStringLiteral(", %1 bytes follow").arg(le(m, 4, 4));
            }
            break;
        }
        case 3: text = entry(QStringLiteral("downloaded")); break;
        case 1: text = QStringLiteral("download segment confirmed"); break;
        case 0: text = QStringLiteral("upload segment"); break;
        case 5: text = QStringLiteral("block download answer"); break;
        case 6: text = QStringLiteral("block upload answer"); break;
        default: text = QStringLiteral("answer %1").arg(hex(cmd, 2)); break;
        }
    }
    d.text += QLatin1Char(' ') + text;
}

FrameDecoder::Decoded FrameDecoder::decode(const kaco::Message& m)
{
    Decoded d;
    // The top four bits of the 11-bit identifier pick the service, so 0x185 and 0x18A both give
    // 0x180.
    const quint16 function = m.cob_id & 0x780;
    const quint8 node = m.get_node_id();
    const QByteArray bytes(reinterpret_cast<const char*>(m.data.data()), m.len);
    d.record.insert("cobId", hex(m.cob_id, 3));
    d.record.insert("data", QString::fromLatin1(bytes.toHex(' ')));
    // Assigns the text instead of appending to it, so each branch calls this before it adds its
    // own fields.
    const auto kind = [&](const QString& name, bool withNode = true) {
        d.record.insert("kind", name);
        if (withNode)
            d.record.insert("node", node);
        d.text = QStringLiteral("%1 %2").arg(hex(m.cob_id, 3), name)
                 + (withNode ? QStringLiteral(" node %1").arg(node) : QString());
    };

    // Branch order matters: remote frames come first, then the fixed identifiers 0x000, 0x080 and
    // 0x100 before the ranges, because SYNC at 0x080 has the same function bits as EMCY.
    if (m.rtr) {
        // Asks for a frame (node guarding, a TPDO): no data, only a length.
        kind(QStringLiteral("remote request"), node != 0);
        d.record.insert("data", QString());
        d.record.insert("length", m.len);
        d.text += QStringLiteral(" length %1").arg(m.len);
    } else if (m.cob_id == 0x000 && m.len >= 2) {
        kind(QStringLiteral("NMT"), false);
        d.record.insert("command", nmtName(m.data[0]));
        d.record.insert("target", m.data[1]);
        d.text += QStringLiteral(" %1 %2").arg(nmtName(m.data[0]),
                                               m.data[1] ? QStringLiteral("node %1").arg(m.data[1]) : QStringLiteral("all"));
    } else if (m.cob_id == 0x080) {
        kind(QStringLiteral("SYNC"), false);
    } else if (function == 0x080) {
        kind(QStringLiteral("EMCY"));
        const quint16 code = quint16(le(m, 0, 2));
        d.record.insert("errorCode", hex(code, 4));
        d.record.insert("errorRegister", hex(m.data[2], 2));
        d.text += QStringLiteral(" error %1 register %2 data %3")
                      .arg(hex(code, 4), hex(m.data[2], 2), QString::fromLatin1(bytes.mid(3).toHex(' ')));
    } else if (m.cob_id == 0x100) {
        kind(QStringLiteral("TIME"), false);
    } else if (function >= 0x180 && function <= 0x500) {
        // Transmit PDOs sit at odd multiples of 0x80 and receive PDOs at even ones: 0x280 gives
        // TPDO (0x280 - 0x180) / 0x100 + 1 = 2, and 0x300 gives RPDO2.
        const bool transmit = (function & 0x80) != 0; // 0x180, 0x280, ...: sent by the node
        const int number = (function - (transmit ? 0x180 : 0x200)) / 0x100 + 1;
        kind(QStringLiteral("%1%2").arg(transmit ? "TPDO" : "RPDO").arg(number));
        d.text += QStringLiteral(" [%1]").arg(QString::fromLatin1(bytes.toHex(' ')));
    } else if ((function == 0x580 || function == 0x600) && m.len == 8) {
        kind(function == 0x600 ? QStringLiteral("SDO request") : QStringLiteral("SDO answer"));
        sdo(m, function == 0x600, d);
    } else if (function == 0x700 && m.len >= 1 && !m.rtr) {
        kind(QStringLiteral("heartbeat"));
        d.record.insert("state", stateName(m.data[0]));
        d.text += QLatin1Char(' ') + stateName(m.data[0]);
    } else {
        kind(QStringLiteral("frame"), false);
        d.text += QStringLiteral(" [%1]").arg(QString::fromLatin1(bytes.toHex(' ')));
    }
    return d;
}
