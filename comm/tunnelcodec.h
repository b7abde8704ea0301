#pragma once

#include "message.h"

#include <QByteArray>
#include <QVector>

// The byte format that carries CAN frames through a Bluetooth or network bridge:
//   0x7C, L, COB-ID (32-bit little-endian), L-4 data bytes, CRC-16/ARC (little-endian)
// with the CRC over marker, length and payload.
class TunnelCodec
{
public:
    static constexpr char startMarker = 0x7C;
    // Beyond this many buffered bytes without a frame, all but a possible frame
    // start at the end are dropped.
    static constexpr int receiveBufferLimit = 4096;
    static constexpr int maxPayloadLength = 4 + 8;
    static constexpr int maxFrameSize = 2 + maxPayloadLength + 2;

    static QByteArray encode(const kaco::Message& message);

    // Appends received bytes and returns the complete frames found. Bytes after the
    // last complete frame stay buffered until more data arrives.
    QVector<kaco::Message> parse(const QByteArray& data);

    void clear() { m_buffer.clear(); }
    int bufferedBytes() const { return m_buffer.size(); }

private:
    QByteArray m_buffer;
};
