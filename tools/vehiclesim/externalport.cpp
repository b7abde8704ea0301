/*
 * Joins the simulated bus to an outside link, attaching to the bus for the port's whole lifetime.
 * Frames from the bus pass through the shared Faults (loss, muted SDO nodes, latency) before the
 * subclass's toOutside gets them. Frames from outside go through fromOutside, where only loss
 * applies.
 */
#include "externalport.h"

#include <QPointer>
#include <QTimer>

namespace vehiclesim {

ExternalPort::ExternalPort(BusSegment& bus, Faults& faults, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
    , m_faults(faults)
{
    m_bus.attach(this);
}

ExternalPort::~ExternalPort()
{
    m_bus.detach(this);
}

void ExternalPort::deliver(const kaco::Message& frame)
{
    if (m_faults.lose())
        return;
    if (frame.get_function_code() == 0x0B && m_faults.muteSdoNodes.contains(frame.get_node_id()))
        return;
    if (m_faults.latencyMs > 0)
        QTimer::singleShot(m_faults.latencyMs, Qt::PreciseTimer, this, [this, frame] { toOutside(frame); });
    else
        toOutside(frame);
}

void ExternalPort::fromOutside(const kaco::Message& frame)
{
    if (!m_faults.lose())
        m_bus.send(frame, this);
}

} // namespace vehiclesim
