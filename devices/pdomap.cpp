/*
 * Describes one object mapped into an 8-byte PDO frame and reads its value from a received frame.
 * fromMappingEntry splits a 32-bit mapping value into index, sub-index and bit length and takes
 * signedness from the device's dictionary. frameValue packs the frame with byte 0 most
 * significant. decode takes the entry's bytes from that number at its position.
 */
#include "pdomap.h"

#include "core/device.h"

#include <QDebug>

PDOMap::PDOMap(quint16 index, quint8 subIndex, quint8 length, quint8 position, bool isSigned)
    : m_index(index), m_subIndex(subIndex), m_length(length), m_position(position), m_signed(isSigned)
{
}

PDOMap* PDOMap::fromMappingEntry(quint32 mappingValue, int offset, const kaco::Device* device)
{
    const quint16 index = quint16(mappingValue >> 16);
    const quint8 subIndex = quint8(mappingValue >> 8);
    const quint8 length = quint8(mappingValue);
    bool isSigned = false;
    if (device && device->has_entry(index, subIndex)) {
        const kaco::Type type = device->get_entry_type(index, subIndex);
        isSigned = type == kaco::Type::int8 || type == kaco::Type::int16 || type == kaco::Type::int32
                   || type == kaco::Type::int64;
    }
    // Position counts bits from the low end of frameValue: mapping 0x20000108 at offset 16 gives
    // index 0x2000, sub 1, length 8 and position 64 - 16 - 8 = 40.
    return new PDOMap(index, subIndex, length, quint8(64 - offset - length), isSigned);
}

quint64 PDOMap::frameValue(const QByteArray& data)
{
    quint64 value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | (i < data.size() ? quint8(data.at(i)) : 0u);
    return value;
}

QString PDOMap::decode(quint64 frameValue) const
{
    // A length under 8 bits gives no bytes and reads as 0 when unsigned.
    const int bytes = m_length / 8;
    if (bytes == 0)
        return m_signed ? QString() : QStringLiteral("0");
    // The entry is little-endian in the frame: its byte nearest to `position`
    // is its least significant one.
    quint64 result = 0;
    const int first = m_position / 8;
    for (int i = 0; i < bytes && first + i < 8; ++i)
        result = (result << 8) | ((frameValue >> (8 * (first + i))) & 0xFF);
    if (!m_signed)
        return QString::number(result);
    switch (bytes) {
    // A signed single byte 0xFF prints as -1.
    case 1: return QString::number(qint8(result));
    case 2: return QString::number(qint16(result));
    case 4: return QString::number(qint32(result));
    default: return QString();
    }
}

void PDOMap::dump() const
{
    qDebug().noquote() << "PDOMap: " + QString::number(m_index, 16) + "," + QString::number(m_subIndex, 16) + ","
                              + QString::number(m_length) + "," + QString::number(m_position);
}
