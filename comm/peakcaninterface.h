#pragma once

#include "comminterface.h"

#include <QCanBusDevice>
#include <QCanBusDeviceInfo>
#include <QList>
#include <QPointer>
#include <QTimer>

class QTcpSocket;

// A CAN adapter reached through a Qt SerialBus plugin: "peakcan" for PEAK USB
// adapters, and on Linux also "socketcan" and the "virtualcan" test bus. Instances
// of "peakcan" keep the plugin's own names; the others are listed as
// "<plugin>:<name>" so names of different plugins never collide.
class PeakCanInterface : public CommInterface
{
    Q_OBJECT

public:
    // devicePrefix is put before the plugin's device name when the device is
    // created (the virtual bus takes "tcp://host:port/" there to choose its server).
    explicit PeakCanInterface(const QString& pluginName = QStringLiteral("peakcan"),
                              const QString& devicePrefix = QString(), QObject* parent = nullptr);
    ~PeakCanInterface() override;

    QString pluginName() const { return m_pluginName; }
    // How long a device that connects in the background may take (default 5 s).
    void setConnectTimeout(int ms) { m_connectTimer.setInterval(ms); }
    static kaco::Message messageFromFrame(const QCanBusFrame& frame);
    // The frame a message leaves as: a remote request keeps its flag and its
    // length; identifiers above 0x7FF are extended.
    static QCanBusFrame frameFromMessage(const kaco::Message& message);
    // Whether a received frame is what messageFromFrame turns it into: a data or
    // remote frame of at most eight bytes whose identifier a COB-ID holds and
    // whose format the identifier implies (extended exactly above 0x7FF).
    static bool fitsMessage(const QCanBusFrame& frame);
    // A plugin that reaches its bus over TCP (the virtual bus) would hold small
    // writes back to join them; a frame has to leave at once. Call once the
    // device is connected.
    static void sendWithoutDelay(QCanBusDevice* device);
    QString listedName(const QString& deviceName) const;

public slots:
    bool isScanning() override { return false; }
    void sendMessage(kaco::Message message) override;
    // A frame as it is, for what a message cannot carry (29-bit identifiers).
    void sendFrame(const QCanBusFrame& frame);
    void updateAvailableInstances() override;
    bool connectDevice(QString devName) override;
    void init() override {}
    void disconnectDevice() override;

    void processReceivedFrames();
    void processErrors(QCanBusDevice::CanBusError error);
    void processFramesWritten(qint64 count) { Q_UNUSED(count) }
    QString frameFlags(const QCanBusFrame& frame);
    void stateChanged(QCanBusDevice::CanBusDeviceState state);

signals:
    // Every frame as the adapter gave it, just before receivedMessage (which
    // carries what fits a message).
    void receivedFrame(const QCanBusFrame& frame);

private:
    void releaseDevice();
    void reportConnected(QString devName);
    void failPendingConnect(const QString& reason);

    const QString m_pluginName;
    const QString m_devicePrefix;
    QString m_errorString;
    QList<QCanBusDeviceInfo> m_devices;
    QCanBusDevice* m_device = nullptr;
    QString m_pendingName; // listed name of a device still connecting
    QString m_openName;    // listed name of the connected device
    QTimer m_connectTimer; // limits the time a device may take to connect
    QPointer<QTcpSocket> m_busSocket; // the device's own socket, where it reaches its bus over TCP
};

// Frames cross threads in receivedFrame and queued sendFrame calls.
Q_DECLARE_METATYPE(QCanBusFrame)
