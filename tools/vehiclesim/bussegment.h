#pragma once

#include "message.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include <deque>

namespace vehiclesim {

// Anything a bus carries frames to: a module, the link to the CAN bus outside,
// a bridge connection, a CPU's gateway.
class BusEndpoint
{
public:
    virtual ~BusEndpoint() = default;
    virtual void deliver(const kaco::Message& frame) = 0;
};

// One CAN bus: every frame sent reaches every other endpoint on it. With pacing
// on, frames leave one after another, each after the time a 1 Mbit/s bus needs
// for it (stuff bits included), so throughput is bounded as on a real bus.
class BusSegment : public QObject
{
    Q_OBJECT

public:
    explicit BusSegment(const QString& name, QObject* parent = nullptr);

    QString name() const { return m_name; }
    void attach(BusEndpoint* endpoint);
    void detach(BusEndpoint* endpoint);
    bool isAttached(BusEndpoint* endpoint) const { return m_endpoints.contains(endpoint); }

    void setPaced(bool paced);
    bool isPaced() const { return m_paced; }

    void send(const kaco::Message& frame, BusEndpoint* source);

    quint64 framesCarried() const { return m_carried; }
    // Bus time the carried frames needed at 1 Mbit/s, in microseconds.
    quint64 busyMicroseconds() const { return m_busyMicroseconds; }

signals:
    void carried(const kaco::Message& frame);

private:
    struct Pending {
        kaco::Message frame;
        BusEndpoint* source;
        qint64 dueNs;
    };

    void distribute(const kaco::Message& frame, BusEndpoint* source);
    void releaseDue();

    const QString m_name;
    QList<BusEndpoint*> m_endpoints;
    bool m_paced = false;
    std::deque<Pending> m_queue;
    QElapsedTimer m_clock;
    qint64 m_busFreeAtNs = 0;
    QTimer m_timer;
    quint64 m_carried = 0;
    quint64 m_busyMicroseconds = 0;
};

} // namespace vehiclesim
