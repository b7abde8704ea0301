#pragma once

#include "message.h"

#include "precisealarm.h"

#include <QList>
#include <QObject>

#include <deque>
#include <utility>
#include <vector>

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
// on, the bus carries one frame at a time as a 1 Mbit/s bus would: a frame
// offered to an idle bus starts at once, the others wait; when the bus becomes
// free the waiting frame with the lowest identifier wins the arbitration. A
// frame reaches the others when its last bit (stuff bits included) has passed.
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
        qint64 offeredNs;
        quint64 order;
    };

    // Lower wins: the arbitration field as the bus sees it, dominant bits first.
    static quint64 arbitrationKey(const kaco::Message& frame);
    void distribute(const kaco::Message& frame, BusEndpoint* source);
    void startNext();
    void releaseDue();

    const QString m_name;
    QList<BusEndpoint*> m_endpoints;
    bool m_paced = false;
    // Frames being handed round: one a receiver sends while it gets another
    // reaches everyone after that one, as on a bus.
    std::deque<std::pair<kaco::Message, BusEndpoint*>> m_handOut;
    bool m_handingOut = false;
    std::vector<Pending> m_waiting;
    bool m_sending = false;
    Pending m_current{};
    qint64 m_currentEndNs = 0;
    qint64 m_busFreeAtNs = 0;
    quint64 m_order = 0;
    PreciseAlarm m_alarm;
    quint64 m_carried = 0;
    quint64 m_busyMicroseconds = 0;
};

} // namespace vehiclesim
