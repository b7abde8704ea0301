#include "mediatorframing.h"

#include <QJsonDocument>
#include <QtDebug>
#include <QtEndian>

const QByteArray MediatorFraming::delimiter = QByteArrayLiteral("|||");

namespace {
// Binary JSON starts with the tag "qbjs", a 32-bit version and the top-level
// value, whose first 32-bit word is its size in bytes.
constexpr int binaryHeaderSize = 8;
const QByteArray binaryTag = QByteArrayLiteral("qbjs");

// Length of the binary JSON document at the start of the buffer, 0 when the
// buffer does not start with one or the header is not complete yet.
qint64 binaryDocumentLength(const QByteArray& buffer)
{
    if (buffer.size() < binaryHeaderSize + 4 || !buffer.startsWith(binaryTag))
        return 0;
    const quint32 valueSize = qFromLittleEndian<quint32>(buffer.constData() + binaryHeaderSize);
    return binaryHeaderSize + qint64(valueSize);
}
} // namespace

QByteArray MediatorFraming::encode(const QJsonObject& object)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return QJsonDocument(object).toBinaryData() + delimiter;
    QT_WARNING_POP
}

QVector<QByteArray> MediatorFraming::feed(const QByteArray& bytes)
{
    m_buffer.append(bytes);
    QVector<QByteArray> messages;
    for (;;) {
        int end = -1;
        const qint64 documentLength = binaryDocumentLength(m_buffer);
        if (documentLength > 0 && documentLength <= maxMessageSize) {
            if (m_buffer.size() < documentLength + delimiter.size())
                break; // the rest of the document is still on its way
            if (m_buffer.mid(int(documentLength), delimiter.size()) == delimiter)
                end = int(documentLength);
        }
        if (end < 0) {
            if (m_buffer.size() < binaryHeaderSize + 4 && binaryTag.startsWith(m_buffer.left(4)))
                break; // could still become a document header
            end = m_buffer.indexOf(delimiter);
            if (end < 0)
                break;
        }
        messages.append(m_buffer.left(end));
        m_buffer.remove(0, end + delimiter.size());
    }
    if (m_buffer.size() > maxMessageSize) {
        qWarning() << "WARNING: mediator message exceeds" << maxMessageSize << "bytes, dropping" << m_buffer.size()
                   << "buffered bytes";
        m_buffer.clear();
    }
    return messages;
}
