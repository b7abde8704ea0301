#pragma once

#include <QObject>
#include <QTimer>

class AbstractDevice;

// One dictionary entry that screens watch: its last polled value with the
// minimum and maximum seen, and a poll timer shared by all subscribers. A child
// of its module, which deletes it.
// `valid` tells whether the value came from the module: it is false until the
// first answer, again after refresh() until the next one, and while the module
// is not ready. A page that writes back what it shows writes only valid values.
class AbstractProperty : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(double minValue READ minValue NOTIFY valueChanged)
    Q_PROPERTY(double maxValue READ maxValue NOTIFY valueChanged)
    Q_PROPERTY(bool valid READ isValid NOTIFY validChanged)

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

    bool isValid() const { return m_valid; }

    void setValue(double value);
    // A value the module reported: the answer to a read, or what it took in a write.
    void setRead(double value);
    // Forgets that the value came from the module (it may have changed since).
    void invalidate();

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
    void validChanged();
    void pollNow(AbstractProperty* property);

public slots:
    void resetMinMax();
    void update();
    // Starts a visit of a page that writes the value back: the value counts as
    // read only once the module has answered the read asked for here.
    void refresh();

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
    bool m_valid = false;
};
