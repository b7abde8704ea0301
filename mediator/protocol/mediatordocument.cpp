#include "mediatordocument.h"

#include <QJsonDocument>
#include <QtEndian>

namespace {

// Qt's own check of binary JSON follows offsets it has not bounded and can read far
// outside the message, so every container, value and key is bounded here first.
// Layout: "qbjs", version 1, then the top-level container. A container is
// {size, is_object:1 | length:31, tableOffset} followed by its data; its table
// holds one 32-bit word per element (objects: offsets of entries; arrays: values).
// A value word is type:3, latinOrInt:1, latinKey:1, value:27; strings, containers
// and non-integral doubles live at `value` bytes from their container's start.
class BinaryJsonBounds
{
public:
    explicit BinaryJsonBounds(const QByteArray& data)
        : m_data(reinterpret_cast<const uchar*>(data.constData()))
        , m_size(quint32(data.size()))
    {
    }

    bool valid() const
    {
        if (m_size < 8 + 12 || qFromLittleEndian<quint32>(m_data) != 0x736a6271u /* "qbjs" */
            || qFromLittleEndian<quint32>(m_data + 4) != 1)
            return false;
        return container(8, m_size - 8, 0);
    }

private:
    static constexpr int maxDepth = 64;

    quint32 word(quint32 at) const { return qFromLittleEndian<quint32>(m_data + at); }

    // A container starting at `start` that must fit into `room` bytes.
    bool container(quint32 start, quint32 room, int depth) const
    {
        if (depth > maxDepth || room < 12 || start > m_size - 12)
            return false;
        const quint32 size = word(start);
        const quint32 header = word(start + 4);
        const quint32 tableOffset = word(start + 8);
        const bool isObject = header & 1u;
        const quint32 length = header >> 1;
        if (size < 12 || size > room)
            return false;
        if (length == 0)
            return true; // an empty container has no table (its offset is 0)
        if (tableOffset < 12 || tableOffset > size || length > (size - tableOffset) / 4)
            return false;
        for (quint32 i = 0; i < length; ++i) {
            const quint32 slot = start + tableOffset + 4 * i;
            if (isObject) {
                const quint32 entry = word(slot);
                if (entry < 12 || entry > tableOffset || tableOffset - entry < 4
                    || !value(start, size, word(start + entry), depth) || !key(start + entry + 4, start + tableOffset,
                                                                             word(start + entry)))
                    return false;
            } else if (!value(start, size, word(slot), depth)) {
                return false;
            }
        }
        return true;
    }

    bool value(quint32 base, quint32 baseSize, quint32 bits, int depth) const
    {
        const quint32 type = bits & 7u;
        const bool latinOrInt = bits & 8u;
        const quint32 offset = bits >> 5;
        switch (type) {
        case 0: // null
        case 1: // bool
            return true;
        case 2: // double
            return latinOrInt || (offset >= 12 && offset <= baseSize - 8);
        case 3: { // string
            if (offset < 12 || offset > baseSize - 2)
                return false;
            const quint32 at = base + offset;
            if (latinOrInt)
                return quint32(qFromLittleEndian<quint16>(m_data + at)) <= baseSize - offset - 2;
            return offset <= baseSize - 4 && quint64(word(at)) * 2 <= quint64(baseSize - offset - 4);
        }
        case 4: // array
        case 5: // object
            if (offset < 12 || offset > baseSize - 12)
                return false;
            return container(base + offset, baseSize - offset, depth + 1);
        default:
            return false;
        }
    }

    // The key after an entry's value word, which must end before `limit`.
    bool key(quint32 at, quint32 limit, quint32 valueBits) const
    {
        const bool latinKey = valueBits & 16u;
        if (at > limit || limit - at < (latinKey ? 2u : 4u))
            return false;
        if (latinKey)
            return quint32(qFromLittleEndian<quint16>(m_data + at)) <= limit - at - 2;
        return quint64(word(at)) * 2 <= quint64(limit - at - 4);
    }

    const uchar* m_data;
    const quint32 m_size;
};

} // namespace

QJsonObject MediatorDocument::decode(const QByteArray& message, bool* valid)
{
    QJsonDocument document;
    if (BinaryJsonBounds(message).valid()) {
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        document = QJsonDocument::fromBinaryData(message, QJsonDocument::Validate);
        QT_WARNING_POP
    }
    const bool isObject = document.isObject();
    if (valid)
        *valid = isObject;
    return isObject ? document.object() : QJsonObject();
}
