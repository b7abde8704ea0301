/*
 * Stores each constructor argument in its const member; m_ticks is not set here and keeps its
 * in-class value of 0.
 */
#include "logentry.h"

LogEntry::LogEntry(quint64 time, quint8 leg, quint32 numberofstarts, quint16 eventID, quint16 argument,
                   const QString& pcbserial, const QString& moduleserial, QObject* parent)
    : QObject(parent)
    , m_time(time)
    , m_leg(leg)
    , m_numberofstarts(numberofstarts)
    , m_eventID(eventID)
    , m_argument(argument)
    , m_pcbserial(pcbserial)
    , m_moduleserial(moduleserial)
{
}
