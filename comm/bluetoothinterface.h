#pragma once

#include "comminterface.h"
#include "tunnelcodec.h"
#include "tunnelsendqueue.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceInfo>
#include <QBluetoothServiceInfo>
#include <QBluetoothSocket>
#include <QBluetoothUuid>
#include <QLowEnergyService>
#include <QMap>
#include <QSet>

class QBluetoothDeviceDiscoveryAgent;
class QLowEnergyController;
class QTcpSocket;

// Reaches the bus through a bridge module that tunnels CAN frames (TunnelCodec):
// over Bluetooth, as a serial link (RFCOMM) or Low Energy (GATT), or over TCP for
// bridges on the network ("host:port" entries given at construction).
class BluetoothInterface : public CommInterface
{
    Q_OBJECT

public:
    enum LinkMode { LinkNone = 0, LinkSerial = 1, LinkLowEnergy = 2, LinkNetwork = 3 };

    // For bridges that offer both link kinds: 2 chooses the serial link, 1 Low Energy.
    static constexpr int preferredMode = 2;
    static const QString bridgeNameFilter;

    explicit BluetoothInterface(const QStringList& networkBridges = {}, QObject* parent = nullptr);
    ~BluetoothInterface() override;

    static QString networkBridgeName(const QString& hostAndPort);
    LinkMode linkMode() const { return m_mode; }

signals:
    void discoveryError();

public slots:
    bool isScanning() override;
    void sendMessage(kaco::Message message) override;
    void updateAvailableInstances() override;
    bool connectDevice(QString devName) override;
    void init() override;
    void disconnectDevice() override;

    void discoveryFinished();
    void parseData(QByteArray data);
    void socketChanged(QBluetoothSocket::SocketState state);
    void connected();
    void disconnected();
    void serviceChanged(QLowEnergyService::ServiceState s);
    void deviceConnected();
    void serviceDiscovered(QBluetoothUuid gatt);
    void serviceScanDone();
    void characteristicUpdated(QLowEnergyCharacteristic c, QByteArray value);
    void confirmedDescriptorWrite(QLowEnergyDescriptor d, QByteArray value);

private slots:
    // Discovery agent reports; only bridges named "ZE Reroze ..." are listed.
    void deviceDiscovered(const QBluetoothDeviceInfo& info);

private:
    bool connectSerial(const QBluetoothDeviceInfo& info);
    bool connectLowEnergy(const QBluetoothDeviceInfo& info);
    bool connectNetwork(const QString& hostAndPort);
    void setMode(LinkMode mode);
    qint64 writeChunk(const QByteArray& chunk);
    QLowEnergyService* tunnelService() const;

    QBluetoothSocket* m_socket = nullptr;
    QBluetoothServiceInfo m_remoteService;
    QBluetoothAddress m_localAddress;
    QBluetoothDeviceDiscoveryAgent* m_agent = nullptr;
    QMap<QString, QBluetoothDeviceInfo> m_bridges;
    QMap<QString, QString> m_networkBridges; // listed name -> "host:port"
    TunnelCodec m_codec;
    TunnelSendQueue* m_sendQueue = nullptr;
    QLowEnergyController* m_controller = nullptr;
    QMap<QBluetoothUuid, QLowEnergyService*> m_services;
    const QSet<QBluetoothUuid> m_wantedCharacteristics;
    const QSet<QBluetoothUuid> m_wantedServices;
    QTcpSocket* m_networkSocket = nullptr;
    LinkMode m_mode = LinkNone;
};
