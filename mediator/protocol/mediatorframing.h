#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QVector>

// Framing of mediator messages: one JSON document in Qt's binary JSON form
// followed by the delimiter "|||". The delimiter is not escaped, so a document
// whose bytes contain it would be cut in two; the reader therefore takes the
// document's length from its binary header and expects the delimiter after it,
// and searches for the delimiter only in bytes that are no binary JSON.
class MediatorFraming
{
public:
    static const QByteArray delimiter;
    // A peer that sends more than this without completing a message is talking
    // nonsense; the buffered bytes are dropped.
    static constexpr int maxMessageSize = 64 * 1024 * 1024;

    static QByteArray encode(const QJsonObject& object);

    // Appends received bytes and returns the complete messages (without their
    // delimiters), in order.
    QVector<QByteArray> feed(const QByteArray& bytes);

    int bufferedBytes() const { return m_buffer.size(); }

private:
    QByteArray m_buffer;
};
