#pragma once

#include "commons.h"
#include "core/types.h"
#include "core/value.h"
#include "message.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <atomic>

class CanOpenWrapper;
class LogEntry;
class PDOMap;
class SDOproperty;
class SRDOMapping;
class QThread;
class QTimer;

namespace kaco {
class Device;
}

// The handler of one CANopen node, on a thread of its own: a text copy of every
// dictionary entry, reads and writes (through the CPU's gateway object for
// modules behind a CPU), NMT, process-data decoding, the node's access level,
// and the longer jobs (module information, error fields, event logs, flashing,
// PDO and SRDO maps). Every slot runs on the handler's thread; only getProperty
// and addressOf may be called from other threads.
class CanOpenDevice : public QObject
{
    Q_OBJECT

public:
    CanOpenDevice(CanOpenWrapper* wrapper, quint8 nodeID);
    ~CanOpenDevice() override;

    quint8 nodeID() const { return m_nodeID; }
    quint32 deviceType() const { return m_deviceType; }
    quint8 accessLevel() const { return m_accessLevel; }
    void setAccessLevel(quint8 level) { m_accessLevel = level; }
    // A retired handler never reads or writes over the bus again.
    bool isReadWrite() const { return m_accessLevel == 3 && !m_retired; }
    quint8 gatewayNodeID() const { return m_gatewayNodeID; }
    void setThread(QThread* thread) { m_thread = thread; }

    // Called from the network manager's thread once the handler is to go: from
    // then on it starts no transfer and its longer jobs give up, so its thread
    // reaches the deletion after at most the transfer under way, however much
    // work is still queued and whether or not the node still answers.
    void retire() { m_retired = true; }
    bool isRetired() const { return m_retired; }

    // Writes the producer heartbeat time (0x1017); called directly by the network manager.
    void setHeartBeat(quint16 intervalMs);

    // The text copy of an entry; thread-safe, never touches the bus.
    Q_INVOKABLE QVariant getProperty(quint16 index, quint8 subIndex, bool* success = nullptr) const;
    // The address of a named entry the handler keeps a copy of; false when it keeps none.
    bool addressOf(const QString& name, quint16& index, quint8& subIndex) const;

    // Larger than any module's application area: such a file is no image.
    static constexpr qint64 maxFirmwareImageBytes = 16 * 1024 * 1024;
    // Longest silence of a bootloader between its erase reports.
    static constexpr int flashSilenceMs = 30000;

    // The dictionary table: which EDS file serves a device type ("" = keep the minimal one).
    static QString dictionaryFor(quint32 deviceType);

signals:
    void propertyChanged(quint8 nodeID, QString name, QString value);
    void sdoChanged(quint8 nodeID, int index, int subindex, QString value);
    void errorHappened(QString description);
    void canOpenDeviceChanged(int nodeID, Commons::DeviceType deviceType, bool isReady);
    void firmwareUpdateDone(quint8 nodeID, bool success);
    void eventLogUploadProgress(QString serial, double percentUploaded);
    void newEventLogs(QList<LogEntry*> entries);
    // An event-log upload ended without a complete list: nothing was handed on.
    void eventLogUploadFailed(QString serial);
    void errorFieldsChanged(quint8 nodeID, QStringList errorFields);
    void newSrdoMappings(QMap<quint16, SRDOMapping*> srdoMappings);
    void newEnumerationProgress(quint8 nodeID, double progress);
    void gotNewModuleInfo(quint8 cpuNodeID, quint8 nodeID, uint deviceType, uint pcbSerial, uint moduleSerial,
                          uint fwVersion, quint16 configCRC);
    void moduleInfoFinished(quint8 cpuNodeID);
    void isReadOnlyChanged(quint8 nodeID, bool isReadOnly);
    // The outcome of every write a caller asked for: a screen tells the user
    // "saved" only once the module has taken its values.
    void propertyWritten(quint8 nodeID, int index, int subIndex, bool ok, QString error);

public slots:
    void setDevice(kaco::Device* dev, quint8 gatewayNodeID = 0);
    void startEnumeration();
    // A module behind a gateway is enumerated when a screen first needs it; the
    // screens ask again whenever they show it, and those later requests, queued
    // behind the first, must not read it anew (its values would be invalid meanwhile).
    void enumerateUnlessDone();
    void loadMatchingDictionary();
    void updateAllProperties();
    // Reads an entry over the bus into its text copy; false when the node gave no value.
    bool updateProperty(QString property);
    bool updateProperty(quint16 index, quint8 subIndex);
    void setProperty(QString property, QVariant value, kaco::WriteAccessMethod accessMethod = kaco::WriteAccessMethod::use_default);
    void setProperty(quint16 index, quint8 subIndex, QVariant value,
                     kaco::WriteAccessMethod accessMethod = kaco::WriteAccessMethod::use_default);
    void startNode();
    void stopNode();
    void preopNode();
    void resetNode();
    void resetComm();
    void processPDO(quint16 cobId, QByteArray data);
    void parsePDO(quint64 data, PDOMap* map);
    // A value taken from a process-data frame: access level, gateway requests, models.
    void applyMappedValue(quint16 index, quint8 subIndex, QString value);
    void emergencyReceived(kaco::Message message);
    void upgradeFirmware(QString file);
    void readErrorFields();
    void clearErrorFields();
    void readCpuModuleInformation();
    void uploadLogSD(QString moduleSerial);
    void uploadLogAcStandalone();
    void readSrdoMappings();

private:
    // Bus access with the access-level and gateway rules; throws the stack's errors.
    kaco::Value read(quint16 index, quint8 subIndex, kaco::ReadAccessMethod method);
    void write(quint16 index, quint8 subIndex, const kaco::Value& value, kaco::WriteAccessMethod method);
    kaco::Value gatewayRead(quint16 index, quint8 subIndex, kaco::Type type);
    void gatewayWrite(quint16 index, quint8 subIndex, const kaco::Value& value);
    // Polls the CPU's gateway status until bit 15 (finished); returns the status or 0.
    quint32 waitForGateway(int attempts, bool sleepFirst);

    void setPropertyText(const QString& name, const QString& text);
    void writeNamed(const QString& name, const QVariant& value, kaco::WriteAccessMethod method);
    // Writes and emits propertyWritten with the outcome; the stack's errors end here.
    void writeReported(const QString& name, quint16 index, quint8 subIndex, const QVariant& value,
                       kaco::WriteAccessMethod method);
    // Reads over the bus into the text copy, then returns it as a number; false
    // when the read failed (the text copy may then be an old value).
    bool fetchUnsigned(quint16 index, quint8 subIndex, quint32& value);
    bool localUnsigned(quint16 index, quint8 subIndex, quint32& value) const;
    // Asks the CPU for SD-card entry k and waits until it shows it loaded.
    bool loadSdEntry(quint32 k);
    QString localText(quint16 index, quint8 subIndex) const;

    void setDeviceTypeAndDictionary(quint32 type);
    void announceDeviceType();
    void readTransmitPdoMaps();
    void clearPdoMaps();
    void flashFirmware();
    static QByteArray readFirmwareImage(const QString& path, QString& problem);
    // (Re)starts the wait for the bootloader's next report while an image waits to be written.
    void watchFlashing();

    quint32 m_gatewayRequest = 0;
    bool m_enumerated = false;
    std::atomic<quint8> m_accessLevel{1};
    std::atomic<bool> m_retired{false};
    QThread* m_thread = nullptr;
    // Text copies by entry name, and entry names by address (index << 8 | sub);
    // the mutex lets other threads read them.
    mutable QMutex m_propertiesMutex;
    QMap<QString, SDOproperty*> m_properties;
    QHash<quint32, QString> m_names;
    CanOpenWrapper* const m_wrapper;
    kaco::Device* m_device = nullptr;
    const quint8 m_nodeID;
    std::atomic<quint32> m_deviceType{0};
    QMap<quint16, QList<PDOMap*>> m_pdoMaps;
    quint8 m_gatewayNodeID = 0;
    QStringList m_errorFields;
    QByteArray m_firmwareImage; // read when the flashing starts, written once the area is erased
    QDateTime m_flashStart;
    QTimer* m_flashWatchdog = nullptr;
};
