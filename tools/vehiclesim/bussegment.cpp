#include "bussegment.h"

#include "canframebits.h"

#include <algorithm>

namespace vehiclesim {

namespace {

qint64 durationNs(const kaco::Message& frame)
{
    return qint64(CanFrameBits::count(frame)) * 1000000000LL / CanFrameBits::bitRate;
}

} // namespace

BusSegment::BusSegment(const QString& name, QObject* parent) : QObject(parent), m_name(name)
{
    connect(&m_alarm, &PreciseAlarm::rang, this, &BusSegment::releaseDue);
}

void BusSegment::attach(BusEndpoint* endpoint)
{
    if (!m_endpoints.contains(endpoint))
        m_endpoints.append(endpoint);
}

void BusSegment::detach(BusEndpoint* endpoint)
{
    m_endpoints.removeAll(endpoint);
    // Its frames are on the wire already.
    for (auto& f : m_handOut) {
        if (f.second == endpoint)
            f.second = nullptr;
    }
    for (Pending& p : m_waiting) {
        if (p.source == endpoint)
            p.source = nullptr;
    }
    if (m_current.source == endpoint)
        m_current.source = nullptr;
}

void BusSegment::setPaced(bool paced)
{
    m_paced = paced;
    if (paced)
        return;
    m_alarm.cancel();
    // Whatever was waiting leaves now, in the order it would have.
    while (m_sending) {
        const Pending p = m_current;
        m_sending = false;
        m_busFreeAtNs = PreciseAlarm::now();
        startNext();
        distribute(p.frame, p.source);
    }
    m_alarm.cancel();
}

quint64 BusSegment::arbitrationKey(const kaco::Message& frame)
{
    // Base format: 11 identifier bits, RTR, IDE (dominant). Extended: the upper
    // 11 bits, SRR and IDE (both recessive), 18 more bits, RTR.
    const quint64 rtr = frame.rtr ? 1 : 0;
    if (frame.cob_id <= 0x7FF)
        return (quint64(frame.cob_id) << 21) | (rtr << 20);
    const quint64 id = frame.cob_id;
    return ((id >> 18) << 21) | (1u << 20) | (1u << 19) | ((id & 0x3FFFF) << 1) | rtr;
}

void BusSegment::send(const kaco::Message& frame, BusEndpoint* source)
{
    m_busyMicroseconds += quint64(CanFrameBits::count(frame)) * 1000000u / CanFrameBits::bitRate;
    if (!m_paced) {
        distribute(frame, source);
        return;
    }
    m_waiting.push_back(Pending{frame, source, PreciseAlarm::now(), m_order++});
    if (!m_sending)
        startNext();
}

void BusSegment::startNext()
{
    if (m_waiting.empty())
        return;
    // The bus becomes free at m_busFreeAtNs; a frame offered later starts when it
    // is offered. Only frames offered by then take part in the arbitration.
    qint64 start = m_busFreeAtNs;
    const auto earliest = std::min_element(m_waiting.begin(), m_waiting.end(),
                                           [](const Pending& a, const Pending& b) { return a.offeredNs < b.offeredNs; });
    start = qMax(start, earliest->offeredNs);
    auto winner = m_waiting.end();
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        if (it->offeredNs > start)
            continue;
        if (winner == m_waiting.end() || arbitrationKey(it->frame) < arbitrationKey(winner->frame)
            || (arbitrationKey(it->frame) == arbitrationKey(winner->frame) && it->order < winner->order))
            winner = it;
    }
    m_current = *winner;
    m_waiting.erase(winner);
    m_currentEndNs = start + durationNs(m_current.frame);
    m_sending = true;
    m_alarm.ringAt(m_currentEndNs);
}

void BusSegment::releaseDue()
{
    const qint64 now = PreciseAlarm::now();
    while (m_sending && m_currentEndNs <= now) {
        const Pending p = m_current;
        m_sending = false;
        m_busFreeAtNs = m_currentEndNs;
        // The next frame takes the bus before this one's receivers can answer it.
        startNext();
        distribute(p.frame, p.source);
    }
    if (m_sending && !m_alarm.isSet())
        m_alarm.ringAt(m_currentEndNs);
}

void BusSegment::distribute(const kaco::Message& frame, BusEndpoint* source)
{
    m_handOut.emplace_back(frame, source);
    if (m_handingOut)
        return;
    m_handingOut = true;
    while (!m_handOut.empty()) {
        const auto [next, from] = m_handOut.front();
        m_handOut.pop_front();
        ++m_carried;
        emit carried(next);
        // An endpoint may leave the bus while a frame is handed round (a module
        // that resets); it then gets no further frames.
        const QList<BusEndpoint*> endpoints = m_endpoints;
        for (BusEndpoint* endpoint : endpoints) {
            if (endpoint != from && m_endpoints.contains(endpoint))
                endpoint->deliver(next);
        }
    }
    m_handingOut = false;
}

} // namespace vehiclesim
