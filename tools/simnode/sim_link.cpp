/*
 * Carries frames between master and nodes, applying a drop filter and a latency for each
 * direction. Frames with latency go into that direction's queue with a due time. A queued call or
 * a single-shot timer on a worker object in the link's own thread then runs deliver_due, which
 * emits the due frames and rearms the timer for the next one. The mutex guards the settings and
 * queues, which sender threads and the link thread both touch.
 */
#include "sim_link.h"

namespace simnode {

SimLink::SimLink(QObject* parent) : QObject(parent)
{
    kaco::register_message_type();
    m_worker = new QObject;
    m_timer = new QTimer(m_worker);
    m_timer->setSingleShot(true);
    // The timer is a child of the worker, so it moves into the link thread with it and deliver_due
    // runs there.
    connect(m_timer, &QTimer::timeout, m_worker, [this] { deliver_due(); });
    m_worker->moveToThread(&m_thread);
    // The worker is deleted in its own thread once the thread's event loop has ended.
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("simlink"));
    m_thread.start();
}

SimLink::~SimLink()
{
    m_thread.quit();
    // Waiting makes sure deliver_due is no longer running before the members it uses are
    // destroyed.
    m_thread.wait();
}

void SimLink::set_latency(Direction direction, std::chrono::milliseconds latency)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_latency[int(direction)] = latency;
}

void SimLink::set_drop_filter(DropFilter filter)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_drop = std::move(filter);
}

void SimLink::from_master(const kaco::Message& frame)
{
    forward(frame, Direction::to_node);
}

void SimLink::from_node(const kaco::Message& frame)
{
    forward(frame, Direction::to_master);
}

void SimLink::forward(const kaco::Message& frame, Direction direction)
{
    std::chrono::milliseconds latency;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The filter runs with the mutex held, so it must not call set_drop_filter or set_latency.
        if (m_drop && m_drop(frame, direction))
            return;
        latency = m_latency[int(direction)];
        if (latency.count() > 0 || !m_pending[int(direction)].empty()) {
            m_pending[int(direction)].push_back({std::chrono::steady_clock::now() + latency, direction, frame});
        }
    }
    if (latency.count() == 0) {
        deliver(frame, direction);
        return;
    }
    // Wakes the link thread so deliver_due checks the queues and arms the timer.
    QMetaObject::invokeMethod(m_worker, [this] { deliver_due(); }, Qt::QueuedConnection);
}

void SimLink::deliver(const kaco::Message& frame, Direction direction)
{
    if (direction == Direction::to_node)
        emit to_node(frame);
    else
        emit to_master(frame);
}

void SimLink::deliver_due()
{
    while (true) {
        Pending next;
        bool found = false;
        std::chrono::steady_clock::time_point earliest = std::chrono::steady_clock::time_point::max();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto now = std::chrono::steady_clock::now();
            // Only queue fronts are looked at, so frames of one direction leave in the order they
            // came even if its latency was lowered meanwhile; at most one frame is taken per pass.
            for (auto& queue : m_pending) {
                if (queue.empty())
                    continue;
                if (queue.front().due <= now && !found) {
                    next = queue.front();
                    queue.pop_front();
                    found = true;
                } else {
                    earliest = std::min(earliest, queue.front().due);
                }
            }
        }
        if (!found) {
            if (earliest != std::chrono::steady_clock::time_point::max()) {
                // duration_cast rounds toward zero, so 1 ms is added: 2.7 ms left becomes 2, then
                // 3, and the timer never fires before the frame is due.
                const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
                    earliest - std::chrono::steady_clock::now());
                m_timer->start(int(std::max<long long>(0, wait.count() + 1)));
            }
            return;
        }
        // Emitting outside the lock lets directly connected receivers send through the link again
        // without locking the mutex twice.
        deliver(next.frame, next.direction);
    }
}

} // namespace simnode
