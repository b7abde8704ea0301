/*
 * Connects to a bridge that tunnels CAN frames and turns its byte stream into messages, over one
 * of three links: an RFCOMM socket, a Low Energy controller, or a TCP socket. init must run first,
 * because it creates the send queue and, when an adapter exists, the discovery agent.
 * updateAvailableInstances announces network bridges and starts a scan, which deviceDiscovered
 * fills into m_bridges; connectDevice then picks the link by name and core configurations. Bytes
 * from every link go through parseData into m_codec, and outgoing messages go through the send
 * queue into writeChunk. m_mode is set only by the connect and disconnect handlers; it decides
 * whether sending is allowed and which link writes.
 */
#include "bluetoothinterface.h"

#include "commons.h"
#include "seriallink.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>
#include <QLowEnergyController>
#include <QTcpSocket>
#include <QtDebug>

namespace {
// The Low Energy link looks for this service and characteristic; the serial port class identifies
// the RFCOMM service record that connectSerial builds.
const QBluetoothUuid tunnelServiceUuid(quint16(0x181C));
const QBluetoothUuid tunnelCharacteristicUuid(quint16(0x2A9A));
const QBluetoothUuid serialPortClassUuid(quint16(0x1101));
} // namespace

// Matched case-sensitively anywhere in a discovered device name, and also used as the prefix of
// every network bridge name.
const QString BluetoothInterface::bridgeNameFilter = QStringLiteral("ZE Reroze");

BluetoothInterface::BluetoothInterface(const QStringList& networkBridges, QObject* parent)
    : CommInterface(parent)
    , m_wantedCharacteristics{tunnelCharacteristicUuid}
    , m_wantedServices{tunnelServiceUuid}
{
    for (const QString& bridge : networkBridges)
        m_networkBridges.insert(networkBridgeName(bridge), bridge);
}

BluetoothInterface::~BluetoothInterface() = default;

QString BluetoothInterface::networkBridgeName(const QString& hostAndPort)
{
    return bridgeNameFilter + QStringLiteral(" bridge ") + hostAndPort;
}

void BluetoothInterface::init()
{
    // Created here so its timer lives on this object's thread. Network bridges
    // need it even where there is no Bluetooth adapter.
    m_sendQueue = new TunnelSendQueue([this](const QByteArray& chunk) { return writeChunk(chunk); }, this);

    // Powered on only when valid; without an adapter the address stays null.
    QBluetoothLocalDevice localDevice;
    if (localDevice.isValid()) {
        m_localAddress = localDevice.address();
        localDevice.powerOn();
    }
    if (m_localAddress.isNull()) {
        qWarning() << "no BT adapters found. aborting..";
        // m_agent stays null, so isScanning is false and updateAvailableInstances lists only the
        // network bridges.
        return;
    }

    m_agent = new QBluetoothDeviceDiscoveryAgent(m_localAddress, this);
    connect(m_agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, &BluetoothInterface::deviceDiscovered);
    connect(m_agent, &QBluetoothDeviceDiscoveryAgent::finished, this, &BluetoothInterface::discoveryFinished);
    // A scan stopped by connectDevice reports through the same slot as a finished one.
    connect(m_agent, &QBluetoothDeviceDiscoveryAgent::canceled, this, &BluetoothInterface::discoveryFinished);
    connect(m_agent, QOverload<QBluetoothDeviceDiscoveryAgent::Error>::of(&QBluetoothDeviceDiscoveryAgent::error),
            this, &BluetoothInterface::discoveryError);
}

bool BluetoothInterface::isScanning()
{
    return m_agent && m_agent->isActive();
}

// ---------------------------------------------------------------------------
// Listing

void BluetoothInterface::updateAvailableInstances()
{
    // Network bridges are announced on every call, before the scan starts and even when there is
    // no adapter.
    for (auto bridge = m_networkBridges.cbegin(); bridge != m_networkBridges.cend(); ++bridge)
        emit availableInterface(this, bridge.key());

    if (!m_agent)
        return;
    qInfo() << "starting discovery";
    // Cleared so every device of this scan is announced again; until it reappears, connectDevice
    // finds no valid info for its name.
    m_bridges.clear();
    m_agent->start(QBluetoothDeviceDiscoveryAgent::supportedDiscoveryMethods());
    emit scanningChanged();
}

void BluetoothInterface::deviceDiscovered(const QBluetoothDeviceInfo& info)
{
    const QString name = info.name();
    if (!name.contains(bridgeNameFilter, Qt::CaseSensitive))
        return;

    const auto known = m_bridges.find(name);
    // The agent may report one device more than once with different configurations. OR-ing them
    // means a device seen first as classic and later as Low Energy ends up with both flags,
    // without being announced twice.
    if (known != m_bridges.end()) {
        QBluetoothDeviceInfo merged = info;
        merged.setCoreConfigurations(known->coreConfigurations() | info.coreConfigurations());
        *known = merged;
        qInfo().noquote().nospace() << " updated device with name: " << name << " and address: "
                                    << info.address().toString() << " and RSSI " << info.rssi()
                                    << " conf: " << int(merged.coreConfigurations());
        return;
    }
    m_bridges.insert(name, info);
    qInfo().noquote().nospace() << " found new device with name: " << name << " and address: "
                                << info.address().toString() << " and RSSI " << info.rssi()
                                << " conf: " << int(info.coreConfigurations());
    emit availableInterface(this, name);
}

void BluetoothInterface::discoveryFinished()
{
    qInfo() << "discoveryFinished.";
    emit scanningChanged();
}

// ---------------------------------------------------------------------------
// Connecting

bool BluetoothInterface::connectDevice(QString devName)
{
    // Network names are checked first, so they take precedence over a Bluetooth device with the
    // same name.
    const auto network = m_networkBridges.constFind(devName);
    if (network != m_networkBridges.cend())
        return connectNetwork(network.value());

    // An unknown name yields a default-constructed, invalid info.
    const QBluetoothDeviceInfo info = m_bridges.value(devName);
    if (!info.isValid())
        return false;

    // The scan is stopped before the connection attempt starts.
    if (isScanning()) {
        m_agent->stop();
        emit scanningChanged();
    }

    const QBluetoothDeviceInfo::CoreConfigurations configurations = info.coreConfigurations();
    const bool classic = configurations & QBluetoothDeviceInfo::BaseRateCoreConfiguration;
    const bool lowEnergy = configurations & QBluetoothDeviceInfo::LowEnergyCoreConfiguration;
    // With both flags and preferredMode 2 the serial link wins; with both flags and preferredMode
    // 1, Low Energy wins. With only one flag, that link is used; with neither flag, the result is
    // false.
    if (classic && (!lowEnergy || preferredMode == 2))
        return connectSerial(info);
    if (lowEnergy && (!classic || preferredMode == 1))
        return connectLowEnergy(info);
    return false;
}

bool BluetoothInterface::connectSerial(const QBluetoothDeviceInfo& info)
{
    // The record names only the device, the serial port class and RFCOMM; connectToService gets
    // this record with no service discovery run here first.
    m_remoteService = QBluetoothServiceInfo();
    m_remoteService.setDevice(info);
    m_remoteService.setServiceUuid(serialPortClassUuid);
    QBluetoothServiceInfo::Sequence classes;
    classes << QVariant::fromValue(serialPortClassUuid);
    m_remoteService.setAttribute(QBluetoothServiceInfo::ServiceClassIds, classes);
    QBluetoothServiceInfo::Sequence protocol;
    protocol << QVariant::fromValue(QBluetoothUuid(QBluetoothUuid::Rfcomm));
    QBluetoothServiceInfo::Sequence protocols;
    protocols.append(QVariant::fromValue(protocol));
    m_remoteService.setAttribute(QBluetoothServiceInfo::ProtocolDescriptorList, protocols);

    // The old socket is released through the event loop, and m_socket points to the new one at
    // once, so writeChunk writes only to the new socket.
    if (m_socket)
        m_socket->deleteLater();
    m_socket = new QBluetoothSocket(QBluetoothServiceInfo::RfcommProtocol, this);
    // The handlers capture this pointer, so each reads from the socket that signalled, not from
    // whatever m_socket holds later.
    QBluetoothSocket* socket = m_socket;
    connect(socket, &QBluetoothSocket::readyRead, this, [this, socket] { parseData(socket->readAll()); });
    connect(socket, &QBluetoothSocket::connected, this, [this] {
        setMode(LinkSerial);
        kaco::set_serial_link_open(true);
        connected();
    });
    connect(socket, &QBluetoothSocket::disconnected, this, [this] {
        setMode(LinkNone);
        disconnected();
    });
    connect(socket, &QBluetoothSocket::stateChanged, this, &BluetoothInterface::socketChanged);
    // On error the socket is asked to disconnect; if it had connected, the disconnected handler
    // resets the mode.
    connect(socket, QOverload<QBluetoothSocket::SocketError>::of(&QBluetoothSocket::error), this,
            [socket](QBluetoothSocket::SocketError error) {
                qWarning() << "socket error: " << error;
                socket->disconnectFromService();
            });

    qInfo().noquote() << "Connecting BT: " + info.address().toString();
    socket->connectToService(m_remoteService, QIODevice::ReadWrite);
    return true;
}

bool BluetoothInterface::connectLowEnergy(const QBluetoothDeviceInfo& info)
{
    qInfo().noquote() << "Connecting BLE: " + info.address().toString();
    if (m_controller)
        m_controller->deleteLater();
    m_controller = QLowEnergyController::createCentral(info, this);
    QLowEnergyController* controller = m_controller;
    connect(controller, &QLowEnergyController::serviceDiscovered, this, &BluetoothInterface::serviceDiscovered);
    connect(controller, &QLowEnergyController::discoveryFinished, this, &BluetoothInterface::serviceScanDone);
    connect(controller, &QLowEnergyController::connected, this, &BluetoothInterface::deviceConnected);
    // Runs beside deviceConnected, which starts service discovery. The mode becomes LinkLowEnergy
    // before the tunnel service exists, so queued chunks get -1 from writeChunk until it does.
    connect(controller, &QLowEnergyController::connected, this, [this] {
        setMode(LinkLowEnergy);
        connected();
        emit Commons::instance()->onShowToast(QStringLiteral("Connected BLE"), Commons::LONG);
    });
    connect(controller, &QLowEnergyController::disconnected, this, [this, controller] {
        setMode(LinkNone);
        disconnected();
        // Drops every connection from this controller to this object, so a controller that has
        // been left sends nothing more here.
        controller->disconnect(this);
    });
    // Services of the previous controller are deleted; serviceDiscovered adds keys for the new
    // one.
    qDeleteAll(m_services);
    m_services.clear();
    controller->connectToDevice();
    return true;
}

bool BluetoothInterface::connectNetwork(const QString& hostAndPort)
{
    const int colon = hostAndPort.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const quint16 port = colon > 0 ? hostAndPort.mid(colon + 1).toUShort(&portOk) : 0;
    if (!portOk || port == 0) {
        qWarning().noquote() << "WARNING: network bridge address needs host:port, got" << hostAndPort;
        return false;
    }

    if (m_networkSocket)
        m_networkSocket->deleteLater();
    m_networkSocket = new QTcpSocket(this);
    QTcpSocket* socket = m_networkSocket;
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { parseData(socket->readAll()); });
    connect(socket, &QTcpSocket::connected, this, [this, socket] {
        // Turns off Nagle batching, so small chunks leave at once.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        setMode(LinkNetwork);
        // A network bridge is a serial-style link: block downloads pace for it too.
        kaco::set_serial_link_open(true);
        connected();
    });
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        setMode(LinkNone);
        disconnected();
    });
    connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
        qWarning() << "socket error: " << error << socket->errorString();
        // A bridge that never answered leaves no link to close: the attempt failed.
        const bool opening = socket == m_networkSocket && m_mode != LinkNetwork;
        socket->abort();
        if (opening)
            emit connectFailed(this);
    });

    qInfo().noquote() << "Connecting bridge: " + hostAndPort;
    socket->connectToHost(hostAndPort.left(colon), port, QIODevice::ReadWrite);
    return true;
}

void BluetoothInterface::setMode(LinkMode mode)
{
    // The only place m_mode changes.
    m_mode = mode;
}

void BluetoothInterface::socketChanged(QBluetoothSocket::SocketState state)
{
    qInfo() << "========== BT INTERFACE: ";
    qInfo() << "Socket state changed for address:" << m_remoteService.device().address().toString();
    qInfo() << "New socket state: " << state;
}

void BluetoothInterface::connected()
{
    emit interfaceConnected(this);
    qInfo() << "BT connected!";
}

void BluetoothInterface::disconnected()
{
    qInfo() << "BT disconnected :(";
    // Cleared for every link kind, including Low Energy, which never sets it.
    kaco::set_serial_link_open(false);
    emit interfaceDisconnected(this);
    // Null before init. Frames still queued are dropped, and the codec is reset so leftover bytes
    // don't join the next link's stream.
    if (m_sendQueue)
        m_sendQueue->clear();
    m_codec.clear();
}

void BluetoothInterface::disconnectDevice()
{
    // In LinkNone nothing is done, so an attempt that has not yet connected is left running.
    switch (m_mode) {
    case LinkSerial:
        m_socket->disconnectFromService();
        break;
    case LinkLowEnergy:
        m_controller->disconnectFromDevice();
        break;
    case LinkNetwork:
        m_networkSocket->disconnectFromHost();
        break;
    case LinkNone:
        break;
    }
}

// ---------------------------------------------------------------------------
// Low Energy set-up

void BluetoothInterface::deviceConnected()
{
    // Discovery results arrive through serviceDiscovered and then serviceScanDone.
    if (auto* controller = qobject_cast<QLowEnergyController*>(sender()))
        controller->discoverServices();
}

void BluetoothInterface::serviceDiscovered(QBluetoothUuid gatt)
{
    qInfo().noquote() << "discovered service UUID " + gatt.toString() + " from "
                             + (m_controller ? m_controller->remoteAddress().toString() : QString());
    // Only wanted services are kept, with a null placeholder that serviceScanDone replaces.
    if (m_wantedServices.contains(gatt))
        m_services.insert(gatt, nullptr);
}

void BluetoothInterface::serviceScanDone()
{
    if (!m_controller)
        return;
    qInfo().noquote() << "finished service scan for device  " + m_controller->remoteAddress().toString();
    for (auto it = m_services.begin(); it != m_services.end(); ++it) {
        // Deletes any earlier object for this key; a fresh entry holds null.
        delete it.value();
        QLowEnergyService* service = m_controller->createServiceObject(it.key(), this);
        it.value() = service;
        // A failed creation leaves the entry null, so tunnelService returns null and Low Energy
        // writes return -1.
        if (!service)
            continue;
        connect(service, &QLowEnergyService::stateChanged, this, &BluetoothInterface::serviceChanged);
        connect(service, &QLowEnergyService::characteristicChanged, this, &BluetoothInterface::characteristicUpdated);
        connect(service, &QLowEnergyService::descriptorWritten, this, &BluetoothInterface::confirmedDescriptorWrite);
        qInfo().noquote() << "discovering characteristics of service " + it.key().toString();
        service->discoverDetails();
    }
}

void BluetoothInterface::serviceChanged(QLowEnergyService::ServiceState s)
{
    qInfo() << "serviceChanged state: " << s;
    auto* service = qobject_cast<QLowEnergyService*>(sender());
    // Characteristics are read only once details are discovered.
    if (!service || s != QLowEnergyService::ServiceDiscovered)
        return;
    const QList<QLowEnergyCharacteristic> characteristics = service->characteristics();
    qInfo().noquote() << "service: " + service->serviceName() + " found " << characteristics.size() << "characteristics";
    for (const QLowEnergyCharacteristic& characteristic : characteristics) {
        qInfo().noquote() << ":" << "uuid: " + characteristic.uuid().toString();
        if (!m_wantedCharacteristics.contains(characteristic.uuid()))
            continue;
        const QLowEnergyDescriptor notification =
            characteristic.descriptor(QBluetoothUuid::ClientCharacteristicConfiguration);
        // Writing the client configuration descriptor subscribes to updates, which then arrive
        // through characteristicChanged in characteristicUpdated.
        if (notification.isValid())
            service->writeDescriptor(notification, QByteArray::fromHex("0100"));
    }
}

void BluetoothInterface::confirmedDescriptorWrite(QLowEnergyDescriptor d, QByteArray value)
{
    Q_UNUSED(d)
    auto* service = qobject_cast<QLowEnergyService*>(sender());
    qInfo().noquote() << "written " + QString::fromLatin1(value.toHex()) + " to service"
                      << (service ? service->serviceUuid().toString() : QString());
}

void BluetoothInterface::characteristicUpdated(QLowEnergyCharacteristic c, QByteArray value)
{
    // Only tunnel bytes reach the codec; empty updates and other characteristics are ignored.
    if (!value.isEmpty() && c.uuid() == tunnelCharacteristicUuid)
        parseData(value);
}

// ---------------------------------------------------------------------------
// Frames

void BluetoothInterface::parseData(QByteArray data)
{
    const QVector<kaco::Message> messages = m_codec.parse(data);
    // Messages are emitted in the order the codec returns them.
    for (const kaco::Message& message : messages)
        emit receivedMessage(message);
}

void BluetoothInterface::sendMessage(kaco::Message message)
{
    if (m_mode == LinkNone) {
        qWarning() << "BT not connected! Dropping frame to send...";
        return;
    }
    // The queue hands chunks to writeChunk on its timer.
    m_sendQueue->enqueue(message);
}

QLowEnergyService* BluetoothInterface::tunnelService() const
{
    // Null when the service was not discovered or its object could not be created.
    return m_services.value(tunnelServiceUuid, nullptr);
}

qint64 BluetoothInterface::writeChunk(const QByteArray& chunk)
{
    switch (m_mode) {
    case LinkSerial:
        // Returns the socket's byte count, or -1 when the socket is missing.
        return m_socket ? m_socket->write(chunk) : -1;
    case LinkNetwork:
        return m_networkSocket ? m_networkSocket->write(chunk) : -1;
    case LinkLowEnergy: {
        QLowEnergyService* service = tunnelService();
        if (!service)
            return -1;
        const QLowEnergyCharacteristic characteristic = service->characteristic(tunnelCharacteristicUuid);
        if (!characteristic.isValid())
            return -1;
        // A write without response reports nothing back, so the full chunk size is returned.
        service->writeCharacteristic(characteristic, chunk, QLowEnergyService::WriteWithoutResponse);
        return chunk.size();
    }
    case LinkNone:
        break;
    }
    return -1;
}
