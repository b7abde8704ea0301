/*
 * Declares the module model that QML screens bind to. Each Q_PROPERTY reads a private field; most
 * of them write through a setter that checks for change and emits the listed signal. The last
 * reception time and the time-out are plain fields without signals, outside the QML interface.
 * Watched properties sit in a map keyed by AbstractProperty::key. The list of attached modules
 * holds meaning only on CPU modules. Static helpers turn a list of modules into JSON and back.
 */
#pragma once

#include "commons.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class AbstractProperty;

// What the screens see of one module: identity, readiness, compatibility, the
// modules attached to a CPU, and the properties a screen watches. Lives on the
// GUI thread; the network manager creates, fills and deletes it.
class AbstractDevice : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int nodeID READ nodeID CONSTANT)
    Q_PROPERTY(Commons::DeviceType deviceType READ deviceType WRITE setDeviceType NOTIFY deviceTypeChanged)
    Q_PROPERTY(bool isReady READ isReady WRITE setIsReady NOTIFY isReadyChanged)
    Q_PROPERTY(bool isInterfaceVariantCompatible READ isInterfaceVariantCompatible WRITE setIsInterfaceVariantCompatible
                   NOTIFY interfaceVariantCompatibleChanged)
    Q_PROPERTY(int interfaceVersionCompatibility READ interfaceVersionCompatibility WRITE
                   setInterfaceVersionCompatibility NOTIFY interfaceVersionCompatibilityChanged)
    Q_PROPERTY(QString fwVersion READ fwVersionText NOTIFY fwVersionChanged)
    Q_PROPERTY(QString moduleSerialNumber READ moduleSerialNumber WRITE setModuleSerialNumber NOTIFY
                   moduleSerialNumberChanged)
    Q_PROPERTY(QString moduleVersion READ moduleVersion WRITE setModuleVersion NOTIFY moduleVersionChanged)
    Q_PROPERTY(QString pcbSerialNumber READ pcbSerialNumber WRITE setPcbSerialNumber NOTIFY pcbSerialNumberChanged)
    Q_PROPERTY(QString pcbVersion READ pcbVersion WRITE setPcbVersion NOTIFY pcbVersionChanged)
    Q_PROPERTY(int leg READ leg WRITE setLeg NOTIFY legChanged)
    Q_PROPERTY(quint16 configCRC READ configCRC WRITE setConfigCRC NOTIFY configCrcChanged)
    Q_PROPERTY(QString commissioningTimestamp READ commissioningTimestamp WRITE setCommissioningTimestamp NOTIFY
                   timesChanged)
    Q_PROPERTY(QString cpuID READ cpuID WRITE setCpuID NOTIFY cpuIdChanged)
    Q_PROPERTY(QString maintenanceTimestamp READ maintenanceTimestamp WRITE setMaintenanceTimestamp NOTIFY timesChanged)
    Q_PROPERTY(QString maintenancePeriod READ maintenancePeriod WRITE setMaintenancePeriod NOTIFY timesChanged)
    Q_PROPERTY(QList<AbstractDevice*> attachedDevices READ attachedDevices WRITE setAttachedDevices NOTIFY
                   attachedDevicesChanged)
    Q_PROPERTY(bool isBehindGateway READ isBehindGateway WRITE setIsBehindGateway)
    Q_PROPERTY(bool isReadOnly READ isReadOnly WRITE setIsReadOnly NOTIFY isReadOnlyChanged)
    Q_PROPERTY(double enumerationProgress READ enumerationProgress WRITE setEnumerationProgress NOTIFY
                   enumerationProgressChanged)

public:
    // The node ID given here is the only one the object ever has, which is why the nodeID property
    // is CONSTANT.
    explicit AbstractDevice(int nodeID);
    ~AbstractDevice() override;

    // Last reception time (ms since the epoch) and time-out (ms, 0 = never),
    // used by the network manager's time-out sweep.
    qint64 lastRxTime() const { return m_lastRxTime; }
    // These two setters emit nothing, so only code that polls them sees a change.
    void setLastRxTime(qint64 ms) { m_lastRxTime = ms; }
    int timeout() const { return m_timeout; }
    void setTimeout(int ms) { m_timeout = ms; }

    // Watched properties by AbstractProperty::key.
    AbstractProperty* property(const QString& key) const { return m_properties.value(key); }
    // An existing entry under the same key is overwritten without being deleted. The old property
    // lives on as a child of its module until the module goes.
    void insertProperty(const QString& key, AbstractProperty* property) { m_properties.insert(key, property); }
    // Values come back in key order, not in the order they were inserted.
    QList<AbstractProperty*> properties() const { return m_properties.values(); }

    int nodeID() const { return m_nodeID; }
    Commons::DeviceType deviceType() const { return m_deviceType; }
    bool isReady() const { return m_isReady; }
    bool isInterfaceVariantCompatible() const { return m_interfaceVariantCompatible; }
    int interfaceVersionCompatibility() const { return m_interfaceVersionCompatibility; }
    // The raw number; QML reads the formatted text through fwVersionText instead.
    quint32 fwVersion() const { return m_fwVersion; }
    QString fwVersionText() const;
    QString moduleSerialNumber() const { return m_moduleSerialNumber; }
    QString moduleVersion() const { return m_moduleVersion; }
    QString pcbSerialNumber() const { return m_pcbSerialNumber; }
    QString pcbVersion() const { return m_pcbVersion; }
    int leg() const { return m_leg; }
    quint16 configCRC() const { return m_configCRC; }
    QString commissioningTimestamp() const { return m_commissioningTimestamp; }
    QString cpuID() const { return m_cpuID; }
    QString maintenanceTimestamp() const { return m_maintenanceTimestamp; }
    QString maintenancePeriod() const { return m_maintenancePeriod; }
    // Returns the list by value, so a caller that changes the result does not change the model.
    QList<AbstractDevice*> attachedDevices() const { return m_attachedDevices; }
    bool isBehindGateway() const { return m_isBehindGateway; }
    bool isReadOnly() const { return m_isReadOnly; }
    double enumerationProgress() const { return m_enumerationProgress; }

    void setDeviceType(Commons::DeviceType type);
    void setIsReady(bool ready);
    void setIsInterfaceVariantCompatible(bool compatible);
    void setInterfaceVersionCompatibility(int compatibility);
    void setFwVersion(quint32 version);
    void setModuleSerialNumber(const QString& serial);
    void setModuleVersion(const QString& version);
    void setPcbSerialNumber(const QString& serial);
    void setPcbVersion(const QString& version);
    void setLeg(int leg);
    void setConfigCRC(quint16 crc);
    void setCommissioningTimestamp(const QString& time);
    void setCpuID(const QString& id);
    void setMaintenanceTimestamp(const QString& time);
    void setMaintenancePeriod(const QString& period);
    void setAttachedDevices(const QList<AbstractDevice*>& devices);
    // A plain assignment with no signal, in line with the isBehindGateway property having no
    // NOTIFY.
    void setIsBehindGateway(bool behind) { m_isBehindGateway = behind; }
    void setIsReadOnly(bool readOnly);
    void setEnumerationProgress(double progress);

    // The attached list exists only on CPUs (normal and diagnostic).
    Q_INVOKABLE void attachDevice(AbstractDevice* device, bool sortAndNotify = true);
    Q_INVOKABLE void removeAttachedDevice(AbstractDevice* device);
    Q_INVOKABLE bool hasAttachedDevice(AbstractDevice* device) const;
    void sortAttachedDevices();
    // Deletes the attached modules as well as clearing the list.
    void resetAttachedDevices();

    Q_INVOKABLE void dump() const;

    QJsonObject toJson() const;
    // A model with node ID 0 carrying the identity fields of the object.
    static AbstractDevice* fromJson(const QJsonObject& object);
    static QJsonObject systemToJson(const QString& systemName, const QList<AbstractDevice*>& devices);
    static QList<AbstractDevice*> systemFromJson(const QJsonObject& object, QString* systemName = nullptr);

    // A strict ordering by node ID, used by sortAttachedDevices. Both pointers must be non-null.
    static bool lessByNodeID(const AbstractDevice* a, const AbstractDevice* b) { return a->nodeID() < b->nodeID(); }

signals:
    void enumerationProgressChanged();
    void deviceTypeChanged();
    void cpuIdChanged();
    void interfaceVariantCompatibleChanged();
    void interfaceVersionCompatibilityChanged();
    void timesChanged();
    void attachedDevicesChanged();
    void moduleSerialNumberChanged();
    void moduleVersionChanged();
    void pcbSerialNumberChanged();
    void pcbVersionChanged();
    void legChanged();
    void fwUpdateStateChanged();
    void configCrcChanged();
    void fwVersionChanged();
    // Unlike the other signals, this one carries its sender.
    void isReadyChanged(AbstractDevice* device);
    void isReadOnlyChanged();

private:
    bool isCpu() const;

    qint64 m_lastRxTime = 0;
    int m_timeout = 0;
    // Non-owning lookup: the properties are children of this object and are deleted with it.
    QMap<QString, AbstractProperty*> m_properties;
    double m_enumerationProgress = 0;
    bool m_isBehindGateway = false;
    bool m_isReadOnly = false;
    QString m_cpuID;
    // const, so the ID cannot change after construction.
    const int m_nodeID;
    Commons::DeviceType m_deviceType = Commons::DEVTYPE_UNDEFINED;
    bool m_isReady = false;
    quint32 m_fwVersion = 0;
    // "none" stands for an identity field that has not been set yet. The same text is written to
    // JSON if it was never set.
    QString m_moduleSerialNumber = QStringLiteral("none");
    QString m_moduleVersion = QStringLiteral("none");
    QString m_pcbSerialNumber = QStringLiteral("none");
    QString m_pcbVersion = QStringLiteral("none");
    // -1 until setLeg or fromJson supplies a leg.
    int m_leg = -1;
    quint16 m_configCRC = 0;
    // Holds other module objects without a parent link; only resetAttachedDevices deletes them.
    QList<AbstractDevice*> m_attachedDevices;
    QString m_commissioningTimestamp;
    QString m_maintenanceTimestamp;
    QString m_maintenancePeriod;
    // Both compatibility fields start at their compatible values, so a module counts as compatible
    // until told otherwise.
    bool m_interfaceVariantCompatible = true;
    int m_interfaceVersionCompatibility = Commons::INTERFACE_COMPATIBLE;
};

Q_DECLARE_METATYPE(AbstractDevice*)
