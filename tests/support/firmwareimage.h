#pragma once

// A firmware image the simulated bootloaders accept: the version (little-endian)
// first, the CRC-16 of everything before it last.

#include "commons.h"

#include <QByteArray>
#include <QtEndian>

inline QByteArray firmwareImage(quint32 version, int size)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(version, bytes.data());
    bytes.reserve(size);
    for (int i = 4; i < size - 2; ++i)
        bytes.append(char(i * 7));
    const quint16 crc = Commons::crc16(bytes);
    bytes.append(char(crc & 0xFF));
    bytes.append(char(crc >> 8));
    return bytes;
}
