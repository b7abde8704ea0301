#pragma once

#include "pedalcalibrationrules.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>

class AbstractProperty;
class CanOpenWrapper;

// Teaches an accelerator module the raw ranges of its gas pedal (up to three
// channels) and, on a stand-alone module, of up to two analogue and two
// digital HMI inputs. While it runs it watches the raw values; finish()
// writes what it found and has the module apply it. The calibration dialog
// only shows the channels and calls begin(), finish() and cancel().
class PedalCalibration : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* network READ network WRITE setNetwork NOTIFY moduleChanged)
    Q_PROPERTY(int nodeID READ nodeID WRITE setNodeID NOTIFY moduleChanged)
    Q_PROPERTY(bool standalone READ standalone WRITE setStandalone NOTIFY moduleChanged)
    Q_PROPERTY(bool tracking READ tracking NOTIFY trackingChanged)
    Q_PROPERTY(QVariantList pedal READ pedal NOTIFY channelsChanged)
    Q_PROPERTY(QVariantList hmi READ hmi NOTIFY channelsChanged)
    Q_PROPERTY(int validHmi READ validHmi NOTIFY channelsChanged)
    // "calibrate", "pedal", "kickdown", "idleKickdown" or "".
    Q_PROPERTY(QString pedalStatus READ pedalStatus NOTIFY channelsChanged)

public:
    explicit PedalCalibration(QObject* parent = nullptr);
    ~PedalCalibration() override;

    QObject* network() const;
    // The network manager whose module is calibrated.
    void setNetwork(QObject* network);
    int nodeID() const { return m_nodeID; }
    void setNodeID(int nodeID);
    bool standalone() const { return m_standalone; }
    void setStandalone(bool standalone);
    bool tracking() const { return m_tracking; }

    QVariantList pedal() const;
    QVariantList hmi() const;
    int validHmi() const;
    QString pedalStatus() const;

    // A stand-alone module is deactivated while it is calibrated.
    Q_INVOKABLE void prepare();
    // Starts watching from scratch.
    Q_INVOKABLE void begin();
    // Writes what was found: {refused, items (codes of the inputs calibrated)}.
    // Nothing is written when the calibration is refused.
    Q_INVOKABLE QVariantMap finish();
    // Ends without writing; a stand-alone module is reset.
    Q_INVOKABLE void cancel();
    // Stops watching, nothing sent.
    Q_INVOKABLE void stop();

    // A new raw value of a watched channel (also how a test drives it).
    void track(AbstractProperty* property);

signals:
    void moduleChanged();
    void trackingChanged();
    void channelsChanged();

private:
    struct Watched {
        QString entry;
        bool pedal;
        int channel;
        QPointer<AbstractProperty> property;
        bool polled;
    };

    void watch();
    void unwatch();
    void setTracking(bool tracking);
    // `raw`: the module's number.
    void write(const QString& entry, double raw);

    QPointer<CanOpenWrapper> m_canOpen;
    int m_nodeID = 0;
    bool m_standalone = true;
    bool m_tracking = false;
    std::array<PedalCalibrationRules::Channel, 3> m_pedal{};
    QVector<PedalCalibrationRules::Channel> m_hmi;
    bool m_proportional1 = true;
    bool m_proportional2 = true;
    QVector<Watched> m_watched;
};
