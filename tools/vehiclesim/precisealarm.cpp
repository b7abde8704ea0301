/*
 * Implements the one-shot alarm on two back ends that share m_at, the target instant in
 * steady_clock nanoseconds, where -1 means unset. On Linux a timerfd armed at an absolute
 * monotonic time wakes the event loop wakeEarlyNs before the instant. Elsewhere, or when the
 * descriptor cannot be created, a precise single-shot QTimer wakes it to the millisecond. Either
 * way the handler then busy-waits until now() reaches m_at, and ring() clears m_at and emits rang.
 */
#include "precisealarm.h"

#include <QSocketNotifier>
#include <QThread>

#include <chrono>

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace vehiclesim {

PreciseAlarm::PreciseAlarm(QObject* parent) : QObject(parent)
{
#ifdef Q_OS_LINUX
    // steady_clock is CLOCK_MONOTONIC here, so now() and the descriptor agree.
    m_descriptor = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_descriptor >= 0) {
        m_notifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] {
            quint64 expirations = 0;
            // Reading the expiration count empties the descriptor, so the notifier does not fire
            // again for the same expiry.
            [[maybe_unused]] const ssize_t n = ::read(m_descriptor, &expirations, sizeof expirations);
            while (m_at >= 0 && now() < m_at) {
            }
            ring();
        });
        return;
    }
#endif
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // The timer counts whole milliseconds and may come early by part of one.
        while (m_at >= 0 && now() < m_at)
            QThread::yieldCurrentThread();
        ring();
    });
}

PreciseAlarm::~PreciseAlarm()
{
#ifdef Q_OS_LINUX
    if (m_descriptor >= 0) {
        delete m_notifier;
        ::close(m_descriptor);
    }
#endif
}

qint64 PreciseAlarm::now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void PreciseAlarm::ringAt(qint64 nanoseconds)
{
    // Clamping to at least 1 keeps isSet() true even for an instant at or before zero.
    m_at = qMax<qint64>(nanoseconds, 1);
#ifdef Q_OS_LINUX
    if (m_descriptor >= 0) {
        // An instant that has already passed still arms the descriptor, since a nonzero absolute
        // time in the past expires at once; a zero time would disarm it instead.
        const qint64 wake = qMax<qint64>(m_at - wakeEarlyNs, 1);
        itimerspec spec{};
        spec.it_value.tv_sec = time_t(wake / 1000000000);
        spec.it_value.tv_nsec = long(wake % 1000000000);
        timerfd_settime(m_descriptor, TFD_TIMER_ABSTIME, &spec, nullptr);
        return;
    }
#endif
    // The wait is counted in whole milliseconds, rounded down and never negative: 2.7 ms ahead
    // starts a 2 ms timer, and the handler waits out the last 0.7 ms.
    m_timer.start(int(qMax<qint64>(0, (m_at - now()) / 1000000)));
}

void PreciseAlarm::cancel()
{
    m_at = -1;
#ifdef Q_OS_LINUX
    if (m_descriptor >= 0) {
        // An all-zero setting disarms the descriptor.
        const itimerspec off{};
        timerfd_settime(m_descriptor, TFD_TIMER_ABSTIME, &off, nullptr);
        return;
    }
#endif
    m_timer.stop();
}

void PreciseAlarm::ring()
{
    if (m_at < 0)
        return; // cancelled after the descriptor became readable
    m_at = -1;
    emit rang();
}

} // namespace vehiclesim
