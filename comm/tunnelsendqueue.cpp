/*
 * Collects encoded tunnel frames under a mutex and hands them to the writer in chunks. The
 * single-shot timer sends delayable frames a short time after the last one was queued.
 */
#include "tunnelsendqueue.h"

#include "tunnelcodec.h"

#include <QtDebug>

TunnelSendQueue::TunnelSendQueue(Writer writer, QObject* parent)
    : QObject(parent)
    , m_writer(std::move(writer))
    , m_timer(this)
{
    // The timer belongs to this object and calls delayedSend after delayMs of quiet.
    m_timer.setSingleShot(true);
    m_timer.setInterval(delayMs);
    connect(&m_timer, &QTimer::timeout, this, &TunnelSendQueue::delayedSend);
}

void TunnelSendQueue::enqueue(const kaco::Message& message)
{
    const QMutexLocker lock(&m_mutex);
    m_buffer.append(TunnelCodec::encode(message));
    // Each delayable frame restarts the 5 ms wait. A full 16-byte frame pushes the buffer to 128
    // on the eighth frame, and that frame flushes at once.
    if (message.delayable && m_buffer.size() < maxWriteSize) {
        m_timer.start();
        return;
    }
    m_timer.stop();
    flush();
}

void TunnelSendQueue::delayedSend()
{
    const QMutexLocker lock(&m_mutex);
    if (!m_buffer.isEmpty())
        flush();
}

void TunnelSendQueue::clear()
{
    const QMutexLocker lock(&m_mutex);
    m_timer.stop();
    m_buffer.clear();
}

int TunnelSendQueue::queuedBytes()
{
    const QMutexLocker lock(&m_mutex);
    return m_buffer.size();
}

void TunnelSendQueue::flush()
{
    while (!m_buffer.isEmpty()) {
        const qint64 written = m_writer(m_buffer.left(maxWriteSize));
        if (written <= 0) {
            // Frames held back now would reach the bus late and out of order with
            // whatever is sent after the link recovers: drop them.
            qWarning() << "WARNING: bridge link cannot take data, dropping" << m_buffer.size() << "queued bytes";
            m_buffer.clear();
            return;
        }
        // A partial write removes only what was taken, and the loop offers the rest again.
        m_buffer.remove(0, int(qMin<qint64>(written, m_buffer.size())));
    }
}
