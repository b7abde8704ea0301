#pragma once

#include <QObject>
#include <QString>

// One event uploaded from a module's log, on its way to the database.
class LogEntry : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString time READ timeText CONSTANT)
    Q_PROPERTY(quint32 ticks READ ticks CONSTANT)
    Q_PROPERTY(quint8 leg READ leg CONSTANT)
    Q_PROPERTY(quint32 numberofstarts READ numberofstarts CONSTANT)
    Q_PROPERTY(quint16 eventID READ eventID CONSTANT)
    Q_PROPERTY(quint16 argument READ argument CONSTANT)

public:
    // time: seconds since the epoch, or milliseconds of running time for the
    // standalone accelerator module.
    LogEntry(quint64 time, quint8 leg, quint32 numberofstarts, quint16 eventID, quint16 argument,
             const QString& pcbserial, const QString& moduleserial, QObject* parent = nullptr);

    quint64 time() const { return m_time; }
    QString timeText() const { return QString::number(m_time); }
    quint32 ticks() const { return m_ticks; }
    quint8 leg() const { return m_leg; }
    quint32 numberofstarts() const { return m_numberofstarts; }
    quint16 eventID() const { return m_eventID; }
    quint16 argument() const { return m_argument; }
    QString pcbserial() const { return m_pcbserial; }
    QString moduleserial() const { return m_moduleserial; }

private:
    const quint64 m_time;
    const quint32 m_ticks = 0;
    const quint8 m_leg;
    const quint32 m_numberofstarts;
    const quint16 m_eventID;
    const quint16 m_argument;
    const QString m_pcbserial;
    const QString m_moduleserial;
};
