#pragma once

#include <QObject>
#include <QString>

namespace kaco {
class Device;
}

// Where one dictionary entry sits in a PDO or SRDO frame. The frame is read as
// a 64-bit value with data byte 0 most significant; `position` counts the bit
// of the entry's least significant byte from the value's least significant end.
class PDOMap : public QObject
{
    Q_OBJECT

public:
    PDOMap(quint16 index, quint8 subIndex, quint8 length, quint8 position, bool isSigned);

    // A map for an entry that starts at bit `offset` of the frame (CANopen order);
    // the signedness comes from the entry's type in the dictionary, when known.
    static PDOMap* fromMappingEntry(quint32 mappingValue, int offset, const kaco::Device* device);

    quint16 index() const { return m_index; }
    quint8 subIndex() const { return m_subIndex; }
    quint8 length() const { return m_length; }
    quint8 position() const { return m_position; }
    bool isSigned() const { return m_signed; }

    // The entry's text form taken from a frame value.
    QString decode(quint64 frameValue) const;

    // A frame of up to 8 bytes as the 64-bit value (missing bytes count as 0).
    static quint64 frameValue(const QByteArray& data);

    void dump() const;

private:
    const quint16 m_index;
    const quint8 m_subIndex;
    const quint8 m_length;
    const quint8 m_position;
    const bool m_signed;
};
