#pragma once

#include "message.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QTimer>

#include <functional>

// Outgoing side of a tunnel link: encodes frames and writes them in chunks of at
// most 128 bytes. Frames marked delayable wait up to 5 ms for followers so that a
// block download leaves in few writes; anything else flushes the queue at once.
class TunnelSendQueue : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxWriteSize = 128;
    static constexpr int delayMs = 5;

    // The writer returns how many bytes the link took, or a value <= 0 when it
    // can take nothing.
    using Writer = std::function<qint64(const QByteArray& chunk)>;

    explicit TunnelSendQueue(Writer writer, QObject* parent = nullptr);

    void enqueue(const kaco::Message& message);
    void clear();
    int queuedBytes();

public slots:
    void delayedSend();

private:
    void flush(); // with m_mutex held

    const Writer m_writer;
    QMutex m_mutex;
    QByteArray m_buffer;
    QTimer m_timer;
};
