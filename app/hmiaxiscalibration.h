#pragma once

#include "hmiaxiscalibrationrules.h"

#include <QObject>
#include <QPointer>
#include <QHash>
#include <QTimer>
#include <QVariantList>
#include <QVector>

class AbstractDevice;
class AbstractProperty;
class CanOpenWrapper;

// Calibrates one axis (steering or gas/brake) of the HMI modules serving a
// system function. Once begun it leads every module into its configuration
// state; start() has them take their neutral position, and then either the
// user moves a passive HMI to both ends and save() tells the modules they are
// calibrated, or force-feedback modules find their ends themselves and report
// it in their control word. A module that refuses a command is led back into
// its configuration state and the calibration is to be started again. The
// calibration dialog shows the state and the modules' channels and calls
// begin(), start(), save() and stop().
class HmiAxisCalibration : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* network READ network WRITE setNetwork NOTIFY networkChanged)
    // A SystemFunctions value: FUNCTION_HMI_STEERING or FUNCTION_HMI_GASBRAKE.
    Q_PROPERTY(int moduleFunction READ moduleFunction WRITE setModuleFunction NOTIFY axisChanged)
    // The modules (devices of the network manager) that serve the function: a
    // list of the network manager's or a script's array of them.
    Q_PROPERTY(QVariant nodes READ nodes WRITE setNodes NOTIFY axisChanged)
    Q_PROPERTY(bool gasBrake READ gasBrake NOTIFY axisChanged)
    Q_PROPERTY(bool forceFeedback READ forceFeedback NOTIFY axisChanged)
    Q_PROPERTY(bool activeCalibration READ activeCalibration NOTIFY axisChanged)
    // {deviceType, min, max} of each lock angle the force-feedback modules need.
    Q_PROPERTY(QVariantList lockAngleRanges READ lockAngleRanges NOTIFY lockAngleRangesChanged)

    Q_PROPERTY(bool running READ running NOTIFY stateChanged)
    Q_PROPERTY(bool calibrating READ calibrating NOTIFY stateChanged)
    Q_PROPERTY(bool done READ done NOTIFY stateChanged)
    // Save is waiting for the modules to take the done command.
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged)
    Q_PROPERTY(bool saveEnabled READ saveEnabled NOTIFY stateChanged)
    // The node ids of the modules in their configuration state.
    Q_PROPERTY(QVariantList readyNodes READ readyNodes NOTIFY readyChanged)
    Q_PROPERTY(bool allReady READ allReady NOTIFY readyChanged)

public:
    explicit HmiAxisCalibration(QObject* parent = nullptr);
    ~HmiAxisCalibration() override;

    QObject* network() const;
    void setNetwork(QObject* network);
    int moduleFunction() const { return m_moduleFunction; }
    void setModuleFunction(int moduleFunction);
    QVariant nodes() const { return m_nodeList; }
    void setNodes(const QVariant& nodes);

    bool gasBrake() const;
    bool forceFeedback() const;
    bool activeCalibration() const;
    QVariantList lockAngleRanges() const;

    bool running() const { return m_running; }
    bool calibrating() const { return m_calibrating; }
    bool done() const { return m_done; }
    bool saving() const { return m_saving; }
    bool saveEnabled() const;
    QVariantList readyNodes() const;
    bool allReady() const;

    // The dialog opened: flags cleared, the modules are led into their configuration state.
    Q_INVOKABLE void begin();
    // The dialog closed: nothing more is sent or polled.
    Q_INVOKABLE void stop();
    // "Start": the modules take their neutral position; false when not all are ready.
    Q_INVOKABLE bool start();
    // "Save": tells the modules that calibrated by the user's moves that they
    // are done; saved() follows once all took it, refused() when one did not.
    // False when saving is not possible now.
    Q_INVOKABLE bool save();
    // A lock angle changed: a finished calibration is to be run again.
    Q_INVOKABLE void lockAngleChanged();
    // Largest angle, in degrees, a module of the type shows either side of neutral.
    Q_INVOKABLE int angleLimit(uint deviceType) const;

    // One tick of the configuration timer, and one check of the force-feedback
    // modules' control words (also how a test drives them).
    void configure();
    void checkSelfCalibration();

signals:
    void networkChanged();
    void axisChanged();
    void lockAngleRangesChanged();
    void stateChanged();
    void readyChanged();
    // The force-feedback modules have found the ends of their axis.
    void selfCalibrated();
    // The calibration is done; `nodeIDs` are the modules whose parameters are to be stored.
    void saved(const QVariantList& nodeIDs);
    // A module did not take a command of Start or Save (`reason` as the module
    // or the write gate gave it); the calibration is back at its beginning.
    void refused(int nodeID, const QString& reason);

private:
    void deviceTypeChanged();
    // The outcome of a write of the network manager.
    void written(quint8 nodeID, int index, int subIndex, bool ok, const QString& error);
    void refuse(int nodeID, const QString& reason);
    void finishSave();

    struct Node {
        QPointer<AbstractDevice> device;
        int nodeID = 0;
        HmiAxisCalibrationRules::Progress progress;
        QPointer<AbstractProperty> state; // polled until the module is ready
    };

    bool isForceFeedback(const Node& node) const;
    AbstractProperty* entry(const Node& node, const QString& name) const;
    void watchStates();
    void unwatch(Node& node);
    void unwatchAll();
    void setFlags(bool calibrating, bool done);
    void updateLockAngleRanges();

    QPointer<CanOpenWrapper> m_canOpen;
    int m_moduleFunction;
    QVariant m_nodeList;
    QVector<Node> m_nodes;
    QVariantList m_lockAngleRanges;
    bool m_running = false;
    bool m_calibrating = false;
    bool m_done = false;
    bool m_saving = false;
    // Per node, the writes of its control word (Start, Save) without an outcome yet.
    QHash<int, int> m_pending;
    QTimer m_configurationTimer;
    QTimer m_selfCalibrationTimer;
};
