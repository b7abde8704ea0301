#include "bussegment.h"

#include "canframebits.h"

namespace vehiclesim {

BusSegment::BusSegment(const QString& name, QObject* parent) : QObject(parent), m_name(name)
{
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &BusSegment::releaseDue);
}

void BusSegment::attach(BusEndpoint* endpoint)
{
    if (!m_endpoints.contains(endpoint))
        m_endpoints.append(endpoint);
}

void BusSegment::detach(BusEndpoint* endpoint)
{
    m_endpoints.removeAll(endpoint);
    for (Pending& p : m_queue) {
        if (p.source == endpoint)
            p.source = nullptr; // its frames are on the wire already
    }
}

void BusSegment::setPaced(bool paced)
{
    m_paced = paced;
    if (!paced)
        releaseDue();
}

void BusSegment::send(const kaco::Message& frame, BusEndpoint* source)
{
    const int bits = CanFrameBits::count(frame);
    m_busyMicroseconds += quint64(bits) * 1000000u / CanFrameBits::bitRate;
    if (!m_paced) {
        distribute(frame, source);
        return;
    }
    const qint64 now = m_clock.nsecsElapsed();
    m_busFreeAtNs = qMax(m_busFreeAtNs, now) + qint64(bits) * 1000000000LL / CanFrameBits::bitRate;
    m_queue.push_back(Pending{frame, source, m_busFreeAtNs});
    if (!m_timer.isActive())
        m_timer.start(int((m_queue.front().dueNs - now + 999999) / 1000000));
}

void BusSegment::releaseDue()
{
    const qint64 now = m_clock.nsecsElapsed();
    while (!m_queue.empty() && (!m_paced || m_queue.front().dueNs <= now)) {
        const Pending p = m_queue.front();
        m_queue.pop_front();
        distribute(p.frame, p.source);
    }
    if (!m_queue.empty())
        m_timer.start(int(qMax<qint64>(0, (m_queue.front().dueNs - m_clock.nsecsElapsed() + 999999) / 1000000)));
}

void BusSegment::distribute(const kaco::Message& frame, BusEndpoint* source)
{
    ++m_carried;
    emit carried(frame);
    // An endpoint may leave the bus while a frame is handed round (a module that
    // resets); it then gets no further frames.
    const QList<BusEndpoint*> endpoints = m_endpoints;
    for (BusEndpoint* endpoint : endpoints) {
        if (endpoint != source && m_endpoints.contains(endpoint))
            endpoint->deliver(frame);
    }
}

} // namespace vehiclesim
