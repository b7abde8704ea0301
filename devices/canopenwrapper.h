#pragma once

#include "abstractdevice.h"
#include "commons.h"
#include "core/types.h"
#include "message.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWaitCondition>

#include <functional>
#include <map>
#include <memory>

class AbstractProperty;
class CanOpenDevice;
class LogEntry;
class PDOMap;
class SRDOMap;
class SRDOMapping;

namespace kaco {
class Device;
class Master;
}

// The program's view of the CANopen network: owns the master (on its own
// thread), turns every reported node into a handler (on its own thread) and a
// model (on the GUI thread), chooses dictionaries, keeps the function lists,
// retires silent nodes, decodes process data and forwards per-node operations.
// Lives on the GUI thread.
class CanOpenWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<AbstractDevice*> devices READ devices NOTIFY abstractDeviceChanged)
    Q_PROPERTY(bool backDoorRunning READ isBackDoorRunning WRITE setBackDoorRunning NOTIFY backDoorRunningChanged)
    Q_PROPERTY(QList<AbstractDevice*> systemUndefined READ systemUndefined NOTIFY systemUndefinedChanged)
    Q_PROPERTY(QList<AbstractDevice*> systemCPUs READ systemCPUs NOTIFY systemCPUsChanged)
    Q_PROPERTY(QList<AbstractDevice*> systemCPUsDiagnostic READ systemCPUsDiagnostic NOTIFY systemCPUsDiagnosticChanged)
    Q_PROPERTY(QList<AbstractDevice*> systemHMIsSteering READ systemHMIsSteering NOTIFY systemHMIsSteeringChanged)
    Q_PROPERTY(QList<AbstractDevice*> systemHMIsGasBrake READ systemHMIsGasBrake NOTIFY systemHMIsGasBrakeChanged)
    Q_PROPERTY(QList<AbstractDevice*> systemHMIsInstructor READ systemHMIsInstructor NOTIFY systemHMIsInstructorChanged)
    Q_PROPERTY(QList<AbstractDevice*> systemACTsSteering READ systemACTsSteering NOTIFY systemACTsSteeringChanged)
    Q_PROPERTY(QList<AbstractDevice*> systemACTsBrake READ systemACTsBrake NOTIFY systemACTsBrakeChanged)
    Q_PROPERTY(QList<AbstractDevice*> systemACTsAcceleration READ systemACTsAcceleration NOTIFY
                   systemACTsAccelerationChanged)
    Q_PROPERTY(QList<AbstractDevice*> systemBATs READ systemBATs NOTIFY systemBATsChanged)
    Q_PROPERTY(QList<AbstractDevice*> systemCarInterface READ systemCarInterface NOTIFY systemCarInterfaceChanged)
    Q_PROPERTY(QList<AbstractDevice*> systemStandalone READ systemStandalone NOTIFY systemStandaloneChanged)
    Q_PROPERTY(bool isAttaching READ isAttaching WRITE setIsAttaching NOTIFY isAttachingChanged)
    Q_PROPERTY(bool isReadOnlyMode READ isReadOnlyMode WRITE setIsReadOnlyMode NOTIFY isReadOnlyModeChanged)

public:
    // The SRDO map resource read at start.
    static constexpr const char* srdoMapResource = ":/qmlVantor/srdomap.bin";
    // Storing a module's parameters in its non-volatile memory: the signature
    // "save" (its ASCII bytes, little-endian) written to this entry.
    static constexpr quint16 storeParametersIndex = 0x1010;
    static constexpr quint8 storeParametersSubIndex = 1;
    static constexpr quint32 storeParametersSignature = 0x65766173;

    explicit CanOpenWrapper(QObject* parent = nullptr);
    ~CanOpenWrapper() override;

    kaco::Master* master() const { return m_master; }
    const SRDOMap* srdoMap() const { return m_srdoMap; }

    QList<AbstractDevice*> devices() const { return m_devices.values(); }
    AbstractDevice* device(quint8 nodeID) const { return m_devices.value(nodeID); }
    QList<AbstractDevice*> systemUndefined() const { return m_lists.value(Commons::FUNCTION_NONE); }
    QList<AbstractDevice*> systemCPUs() const { return m_lists.value(Commons::FUNCTION_CPU); }
    QList<AbstractDevice*> systemCPUsDiagnostic() const { return m_lists.value(Commons::FUNCTION_CPU_DIAGNOSTIC); }
    QList<AbstractDevice*> systemHMIsSteering() const { return m_lists.value(Commons::FUNCTION_HMI_STEERING); }
    QList<AbstractDevice*> systemHMIsGasBrake() const { return m_lists.value(Commons::FUNCTION_HMI_GASBRAKE); }
    QList<AbstractDevice*> systemHMIsInstructor() const { return m_lists.value(Commons::FUNCTION_HMI_INSTRUCTOR); }
    QList<AbstractDevice*> systemACTsSteering() const { return m_lists.value(Commons::FUNCTION_ACT_STEERING); }
    QList<AbstractDevice*> systemACTsBrake() const { return m_lists.value(Commons::FUNCTION_ACT_BRAKE); }
    QList<AbstractDevice*> systemACTsAcceleration() const { return m_lists.value(Commons::FUNCTION_ACT_ACCELERATION); }
    QList<AbstractDevice*> systemBATs() const { return m_lists.value(Commons::FUNCTION_BAT); }
    QList<AbstractDevice*> systemCarInterface() const { return m_lists.value(Commons::FUNCTION_CARINTERFACE); }
    QList<AbstractDevice*> systemStandalone() const { return m_lists.value(Commons::FUNCTION_STANDALONE); }

    bool isAttaching() const { return m_isAttaching; }
    void setIsAttaching(bool attaching);
    bool isReadOnlyMode() const { return m_isReadOnlyMode; }
    void setIsReadOnlyMode(bool readOnly);

    // Gateway locks, one per CPU, created on first use; used by the handlers.
    void lockGateway(quint8 cpuNodeID);
    void releaseGateway(quint8 cpuNodeID);
    // Refreshes an entry on a node's handler and waits until it is done (at most
    // waitMs). The map mutex is not held while waiting, so the GUI thread never
    // waits behind a bus transfer. Returns false when the node has no handler,
    // is the caller itself, or did not answer in time.
    bool refreshPropertyBlocking(quint8 nodeID, quint16 index, quint8 subIndex, int waitMs = 2000);

    // Has the module store its parameters in its non-volatile memory (queued
    // like every write to it, so it stores what was written before).
    void storeParameters(quint8 nodeID);
    // Module identity from the controller, keys as in the module JSON plus "NodeID".
    void writeModuleIdentity(const QJsonObject& identity);
    // Writes `enabled` to the supply outputs of a diagnostic CPU named by the mask.
    void setCpuPower(quint8 nodeID, bool enabled, quint16 mask);

    int pollCount() const { return m_pollCount; }

    // Why a write may not run, empty when it may. The controller puts in the
    // rules of the logged-in user's role; every write of the screens passes it
    // (plain and protected, by address or by name). It may be asked from the
    // handlers' threads, so it answers at once for objects it does not guard.
    using WriteGate = std::function<QString(quint8 nodeID, quint16 index, quint8 subIndex)>;
    void setWriteGate(WriteGate gate) { m_writeGate = std::move(gate); }
    Q_INVOKABLE QString writeRefusal(int nodeID, int index, int subIndex) const;

signals:
    void isAttachingChanged();
    void abstractDeviceChanged(AbstractDevice* device);
    void checkFirmwareActive();
    void propertyChanged(quint8 nodeID, QString name, QString value);
    void sdoChanged(quint8 nodeID, int index, int subindex, QString value);
    void backDoorRunningChanged();
    void errorHappened(QString description);
    void errorFieldsChanged(quint8 nodeID, QStringList errorFields);
    void firmwareUpdateDone(quint8 nodeID, bool success);
    void eventLogUploadProgress(QString serial, double progress);
    void newEventLogs(QList<LogEntry*> entries);
    // Forwarded from the node handlers: the outcome of each write.
    void propertyWritten(quint8 nodeID, int index, int subIndex, bool ok, QString error);
    void eventLogUploadFailed(QString serial);
    void newDownloadProgress(quint8 nodeID, double progressCount);
    void systemStandaloneChanged();
    void systemUndefinedChanged();
    void systemCPUsChanged(AbstractDevice* cpu);
    void systemCPUsDiagnosticChanged();
    void systemHMIsSteeringChanged();
    void systemHMIsGasBrakeChanged();
    void systemHMIsInstructorChanged();
    void systemACTsSteeringChanged();
    void systemACTsBrakeChanged();
    void systemBATsChanged();
    void systemACTsAccelerationChanged();
    void systemCarInterfaceChanged();
    void isReadOnlyModeChanged();

public slots:
    void init();
    void addDevice(kaco::Device* device, quint8 gatewayNodeID = 0);
    void deviceAdded(kaco::Device* device);
    void deleteDevice(AbstractDevice* dev);
    void deviceDeleted(quint8 nodeID);
    void deleteAllDevices();
    void updateLastRxTime(quint8 nodeID);
    void deviceAlive(quint8 nodeID);
    void checkDeviceTimeout();

    void updateProperty(quint8 nodeID, quint16 index, quint8 subIndex, Qt::ConnectionType type = Qt::QueuedConnection);
    void setProperty(quint8 nodeID, quint16 index, quint8 subIndex, QVariant value,
                     Qt::ConnectionType type = Qt::QueuedConnection,
                     kaco::WriteAccessMethod accessMethod = kaco::WriteAccessMethod::use_default);
    void setProperty(quint8 nodeID, QString property, QVariant value, Qt::ConnectionType type = Qt::QueuedConnection,
                     kaco::WriteAccessMethod accessMethod = kaco::WriteAccessMethod::use_default);
    QVariant getProperty(quint8 nodeID, quint16 index, quint8 subIndex);
    void startNode(quint8 nodeID);
    void stopNode(quint8 nodeID);
    void preopNode(quint8 nodeID);
    void resetComm(quint8 nodeID);
    void resetNode(quint8 nodeID);
    void setHeartBeat(quint8 nodeID, quint16 interval);
    void writeStateCommand(quint8 nodeID, int command);
    void readErrorFields(quint8 nodeID);
    void clearErrorFields(quint8 nodeID);
    void uploadLogSD();
    // Empties the event log of every ready CPU of the system.
    void clearLogSD();
    bool uploadLogAC(qint8 nodeID);
    void upgradeFirmware(quint8 nodeID, QUrl fileUrl);

    void setPollingProperty(quint8 nodeID, int index, int subindex, bool enabled, int interval = 1000);
    void pollProperty(AbstractProperty* property);
    QObject* getObject(quint8 nodeID, int index, int subindex);
    double getMinValue(quint8 nodeID, quint16 index, quint8 subIndex);
    double getMaxValue(quint8 nodeID, quint16 index, quint8 subIndex);
    double getLastValue(quint8 nodeID, quint16 index, quint8 subIndex);
    void setProtectedProperty(int nodeID, int index, int subindex, QVariant value);
    // Writes one object back to several modules, for each sub-index the value
    // the user chose (`chosen`, keyed by the sub-index as text) or else the one
    // the modules reported. Writes nothing at all when a value not chosen has not
    // been read from every one of the modules since its page asked for it, or
    // when the gate refuses one of the writes. True when the writes are on their way.
    bool writeBack(const QVariantList& nodes, int index, const QVariantList& subIndices, const QVariantMap& chosen,
                   bool protectedWrite);
    void setCpusSupplyEnabled(bool enabled, quint16 supplyMask);
    void rebootSecondaryModules(bool rebootToBootloader = false);
    void prepareModuleShutdown();
    void sendBackDoorCommand();
    void setBackDoorRunning(bool run);
    bool isBackDoorRunning() const;
    void enumerateGatewayDevice(AbstractDevice* d);
    void addSRDOMappings(QMap<quint16, SRDOMapping*> mappings);
    void regenerateSrdoMappingsFile();
    void newPDO(quint16 cobId, quint8 nodeID, QByteArray data);
    void addMockDevices();

    void handleCanOpenDeviceChanged(int nodeID, Commons::DeviceType deviceType, bool isReady);
    void onSdoChanged(quint8 nodeID, int index, int subindex, QString value);
    void handleEventLogUploadProgress(QString serial, double progress);
    void handleEnumerationProgress(quint8 nodeID, double progress);
    void handleNewModuleInformation(quint8 cpuNodeID, quint8 nodeID, uint deviceType, uint pcbSerial,
                                    uint moduleSerial, uint fwVersion, quint16 configCRC);
    void handleModuleInfoFinished(quint8 cpuNodeID);
    void handleIsReadOnlyChanged(quint8 nodeID, bool isReadOnly);
    void handleAbstractDeviceChanged(AbstractDevice* dev);

private slots:
    void pdoReceived(quint16 cobId, quint8 nodeID, QByteArray data);
    void srdoReceived(kaco::Message message);
    void logStatistics();

private:
    // Looks the handler up under the map mutex and invokes the named slot on it.
    template <typename... Args>
    void invokeOnHandler(quint8 nodeID, const char* slot, Qt::ConnectionType type, Args... args);

    void setTimeout(AbstractDevice* dev, int ms);
    void readIdentity(AbstractDevice* dev);
    void readCpuModuleInformation(AbstractDevice* cpu);
    void attachToDiagnosticCpus(AbstractDevice* trigger);
    QList<AbstractDevice*>& list(Commons::SystemFunctions function) { return m_lists[function]; }
    void emitListChanged(Commons::SystemFunctions function, AbstractDevice* dev);
    // Logs and reports a write the gate refuses; true when refused.
    bool writeRefused(quint8 nodeID, quint16 index, quint8 subIndex);
    AbstractProperty* createProperty(AbstractDevice* dev, quint8 nodeID, int index, int subindex);
    AbstractProperty* findProperty(quint8 nodeID, quint16 index, quint8 subIndex) const;
    QList<quint8> diagnosticCpuNodes() const;

    QMap<quint8, QMutex*> m_gatewayLocks;
    QMutex m_gatewayLocksMutex;
    bool m_isAttaching = false;
    bool m_isReadOnlyMode = false;
    QMap<Commons::SystemFunctions, QList<AbstractDevice*>> m_lists;
    QMap<int, AbstractDevice*> m_devices;
    QThread m_masterThread;
    kaco::Master* m_master = nullptr;
    QList<QFuture<void>> m_deleteAllTasks; // deleteAllDevices runs on pool threads
    QTimer m_backDoorTimer;
    QTimer m_statisticsTimer;
    int m_pollCount = 0;
    QMap<quint8, CanOpenDevice*> m_handlers;
    QSet<quint8> m_retiring;
    // Signalled (under the map mutex) whenever a handler reported its end.
    QWaitCondition m_handlerGone;
    // The handlers' threads, joined on close: a handler's thread still runs the
    // end of its tear-down after it reported through deviceDeleted.
    QList<QPointer<QThread>> m_handlerThreads;
    // Set when the close begins: no node is taken up any more.
    bool m_closing = false;
    QMutex m_deletionMutex;
    QMutex m_mapMutex;
    QTimer m_timeoutTimer;
    SRDOMap* m_srdoMap = nullptr;
    WriteGate m_writeGate;
    QMap<QString, double> m_eventLogProgress;
    // Dictionaries of modules behind a gateway: the master does not know them.
    std::map<quint8, std::unique_ptr<kaco::Device>> m_gatewayDevices;
};
