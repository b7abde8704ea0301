#pragma once

#include <QObject>
#include <QTimer>

class QSocketNotifier;

namespace vehiclesim {

// A one-shot alarm at an instant of the monotonic clock, kept to a few
// microseconds: where the system allows, a timer descriptor watched by the
// event loop wakes it shortly before the instant (waking up takes some tens
// of microseconds on a busy machine) and the alarm waits out the rest itself;
// elsewhere a millisecond timer, and the rest of the last millisecond waited.
class PreciseAlarm : public QObject
{
    Q_OBJECT

public:
    explicit PreciseAlarm(QObject* parent = nullptr);
    ~PreciseAlarm() override;

    // Nanoseconds of the monotonic clock the alarm is set against.
    static qint64 now();

    // Rings once at the given instant (at once when it has passed); replaces
    // an earlier setting.
    void ringAt(qint64 nanoseconds);
    void cancel();
    bool isSet() const { return m_at >= 0; }

signals:
    void rang();

private:
    // How much earlier than asked the descriptor wakes the alarm.
    static constexpr qint64 wakeEarlyNs = 50000;

    void ring();

    qint64 m_at = -1;
    int m_descriptor = -1;
    QSocketNotifier* m_notifier = nullptr;
    QTimer m_timer;
};

} // namespace vehiclesim
