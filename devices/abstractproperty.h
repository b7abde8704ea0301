#pragma once

#include <QObject>
#include <QTimer>

class AbstractDevice;

// One dictionary entry that screens watch: its last polled value with the
// minimum and maximum seen, and a poll timer shared by all subscribers. A child
// of its module, which deletes it.
class AbstractProperty : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(double minValue READ minValue NOTIFY valueChanged)
    Q_PROPERTY(double maxValue READ maxValue NOTIFY valueChanged)

public:
    AbstractProperty(AbstractDevice* module, int nodeID, int index, int subIndex);

    // Key of a property in its module's map, e.g. "3120sub3".
    static QString key(int index, int subIndex);

    int nodeID() const { return m_nodeID; }
    int index() const { return m_index; }
    int subIndex() const { return m_subIndex; }
    double value() const { return m_value; }
    double minValue() const { return m_minValue; }
    double maxValue() const { return m_maxValue; }

    void setValue(double value);

    // The timer's interval only shortens while subscribers come and go; it is
    // reset by the restart after the count has dropped to 0.
    void subscribe(int interval);
    void unsubscribe();
    bool isSubscribed() const { return m_subscribers > 0; }
    int subscriberCount() const { return m_subscribers; }
    int pollInterval() const { return m_timer.interval(); }
    bool isPolling() const { return m_timer.isActive(); }

signals:
    void valueChanged();
    void pollNow(AbstractProperty* property);

public slots:
    void resetMinMax();
    void update();

private:
    QString describe() const;

    QTimer m_timer;
    int m_subscribers = 0;
    const int m_nodeID;
    const int m_index;
    const int m_subIndex;
    double m_value = 0;
    double m_minValue = 0;
    double m_maxValue = 0;
};
