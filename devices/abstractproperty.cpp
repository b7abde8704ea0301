/*
 * A watched dictionary entry. It keeps a value with a running minimum and maximum, a validity
 * flag, and one poll timer shared by its subscribers. Nothing here touches the bus: every poll
 * request leaves through pollNow, and whoever answers it reports back through setRead.
 */
#include "abstractproperty.h"

#include "abstractdevice.h"

#include <QDebug>
#include <QPointer>

#include <limits>

AbstractProperty::AbstractProperty(AbstractDevice* module, int nodeID, int index, int subIndex)
    : QObject(module), m_nodeID(nodeID), m_index(index), m_subIndex(subIndex)
{
    resetMinMax();
    QPointer<AbstractDevice> owner(module);
    // The QPointer check stops polls once the module is gone, and also while the module is not
    // ready.
    connect(&m_timer, &QTimer::timeout, this, [this, owner] {
        if (owner && owner->isReady())
            emit pollNow(this);
    });
}

QString AbstractProperty::key(int index, int subIndex)
{
    // The index and sub-index are written in upper-case hex: index 0x3120 with sub 3 gives
    // "3120sub3", and sub 10 gives "A".
    return QString::number(index, 16).toUpper() + QStringLiteral("sub") + QString::number(subIndex, 16).toUpper();
}

QString AbstractProperty::describe() const
{
    // Log text only. It uses a lower-case hex index and a decimal sub-index, so it does not match
    // key.
    return QString::number(m_index, 16) + QStringLiteral("sub") + QString::number(m_subIndex) + " of node "
           + QString::number(m_nodeID) + " now has " + QString::number(m_subscribers) + " subscribers";
}

void AbstractProperty::setValue(double value)
{
    if (value == m_value)
        return;
    m_value = value;
    if (value > m_maxValue)
        m_maxValue = value;
    if (value < m_minValue)
        m_minValue = value;
    emit valueChanged();
}

void AbstractProperty::setRead(double value)
{
    setValue(value);
    if (!m_valid) {
        m_valid = true;
        emit validChanged();
    }
}

void AbstractProperty::invalidate()
{
    if (m_valid) {
        m_valid = false;
        emit validChanged();
    }
}

void AbstractProperty::refresh()
{
    invalidate();
    emit pollNow(this);
}

// The first subscriber starts the timer and asks for a poll at once; later subscribers can only
// shorten the interval.
void AbstractProperty::subscribe(int interval)
{
    ++m_subscribers;
    if (!m_timer.isActive()) {
        m_timer.start(interval);
        emit pollNow(this);
    } else if (interval < m_timer.interval()) {
        m_timer.setInterval(interval);
    }
    qDebug().noquote() << "subscribed: poll property " + describe();
}

void AbstractProperty::unsubscribe()
{
    if (m_subscribers > 0)
        --m_subscribers;
    if (m_subscribers == 0)
        m_timer.stop();
    qDebug().noquote() << "unsubscribed: poll property " + describe();
}

void AbstractProperty::resetMinMax()
{
    // Starting at the extremes lets the first value set both the minimum and the maximum.
    m_minValue = std::numeric_limits<double>::max();
    m_maxValue = std::numeric_limits<double>::lowest();
    emit valueChanged();
}

void AbstractProperty::update()
{
    emit pollNow(this);
}
