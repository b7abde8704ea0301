/*
 * Converts CAN messages to the tunnel byte format and back. encode needs no state. parse keeps
 * bytes it has not yet consumed in m_buffer between calls, so a frame split across two reads of
 * one stream is joined on the next call.
 */
#include "tunnelcodec.h"

#include "commons.h"

#include <QtDebug>

namespace {
quint16 readLittleEndian16(const char* bytes)
{
    // Each byte is cast to quint8 before shifting so that a char of 0x80 or above is not
    // sign-extended into the high byte.
    return quint16(quint8(bytes[0]) | (quint8(bytes[1]) << 8));
}
} // namespace

QByteArray TunnelCodec::encode(const kaco::Message& message)
{
    // A message longer than eight bytes is cut to eight, so the length byte L stays at most 12.
    // For example, three data bytes give L = 7 and an 11-byte frame.
    const quint8 length = quint8(qMin<int>(message.len, 8));
    QByteArray frame;
    frame.reserve(maxFrameSize);
    frame.append(startMarker);
    frame.append(char(length + 4));
    frame.append(char(message.cob_id & 0xFF));
    frame.append(char(message.cob_id >> 8));
    // These two zero bytes fill the upper half of the 32-bit COB-ID field; only the low 16 bits
    // are carried.
    frame.append('\0');
    frame.append('\0');
    for (int i = 0; i < length; ++i)
        frame.append(char(message.data[size_t(i)]));
    // The CRC covers every byte appended so far: the marker, L and the payload.
    const quint16 crc = Commons::crc16(frame);
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    return frame;
}

QVector<kaco::Message> TunnelCodec::parse(const QByteArray& data)
{
    m_buffer.append(data);
    QVector<kaco::Message> messages;
    const char* bytes = m_buffer.constData();
    const int size = m_buffer.size();
    // consumed moves only past delivered or discarded frames. Noise and a partial frame after the
    // last frame stay buffered and are scanned again on the next call.
    int consumed = 0;
    int pos = 0;
    // At least marker, L and one more byte must remain before a frame is tried.
    while (pos < size - 2) {
        if (bytes[pos] != startMarker) {
            qDebug() << "sync to next frame";
            ++pos;
            continue;
        }
        const int length = quint8(bytes[pos + 1]);
        if (length > maxPayloadLength) {
            // No bridge sends more than 8 data bytes: this marker is noise, and
            // waiting for its "frame" would hold back the frames behind it.
            qDebug() << "sync to next frame";
            ++pos;
            continue;
        }
        // The whole frame is L + 4 bytes: marker, L, the payload and two CRC bytes.
        if (length + 4 > size - pos)
            break; // wait for the rest of the frame
        // The CRC covers L + 2 bytes starting at the marker, and the CRC bytes follow at pos + 2 +
        // L. On a mismatch only this marker is skipped, so a real frame that starts inside the
        // rejected bytes is still found.
        const quint16 crc = Commons::crc16(bytes, pos, length + 2);
        if (crc != readLittleEndian16(bytes + pos + 2 + length)) {
            qDebug() << "crc mismatch";
            ++pos;
            continue;
        }
        if (length < 4) {
            // A checked frame without a complete identifier: nothing to deliver.
            qWarning() << "WARNING: tunnel frame without identifier discarded";
        } else {
            kaco::Message message;
            message.cob_id = quint16(readLittleEndian16(bytes + pos + 2));
            message.len = quint8(qMin(length - 4, 8));
            for (int i = 0; i < message.len; ++i)
                message.data[size_t(i)] = quint8(bytes[pos + 6 + i]);
            messages.append(message);
        }
        pos += length + 4;
        consumed = pos;
    }
    m_buffer.remove(0, consumed);

    // Because of the rule above, only a noise-filled buffer can grow past the limit. Keeping
    // maxFrameSize - 1 = 15 bytes keeps at most an incomplete frame start.
    if (m_buffer.size() > receiveBufferLimit) {
        const int dropped = m_buffer.size() - (maxFrameSize - 1);
        qWarning() << "WARNING: no valid tunnel frame in" << m_buffer.size() << "bytes, dropping" << dropped;
        m_buffer.remove(0, dropped);
    }
    return messages;
}
