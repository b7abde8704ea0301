#include "peakcaninterface.h"

#include <QCanBus>
#include <QMetaEnum>
#include <QTcpSocket>
#include <QtDebug>

PeakCanInterface::PeakCanInterface(const QString& pluginName, const QString& devicePrefix, QObject* parent)
    : CommInterface(parent)
    , m_pluginName(pluginName)
    , m_devicePrefix(devicePrefix)
    , m_connectTimer(this)
{
    qRegisterMetaType<QCanBusFrame>("QCanBusFrame");
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(5000);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        failPendingConnect(QStringLiteral("no connection within %1 ms").arg(m_connectTimer.interval()));
    });
}

PeakCanInterface::~PeakCanInterface() = default;

QString PeakCanInterface::listedName(const QString& deviceName) const
{
    if (m_pluginName == QLatin1String("peakcan"))
        return deviceName;
    return m_pluginName + QLatin1Char(':') + deviceName;
}

void PeakCanInterface::updateAvailableInstances()
{
    m_devices.clear();
    QCanBus* bus = QCanBus::instance();
    if (!bus)
        return;
    m_devices = bus->availableDevices(m_pluginName, &m_errorString);
    qInfo() << "Available PeakCan Interfaces: ";
    for (const QCanBusDeviceInfo& info : qAsConst(m_devices))
        qInfo().noquote() << listedName(info.name());
    for (const QCanBusDeviceInfo& info : qAsConst(m_devices))
        emit availableInterface(this, listedName(info.name()));
}

bool PeakCanInterface::connectDevice(QString devName)
{
    const auto found = std::find_if(m_devices.cbegin(), m_devices.cend(),
                                    [&](const QCanBusDeviceInfo& info) { return listedName(info.name()) == devName; });
    if (found == m_devices.cend())
        return false;
    const QString deviceName = found->name();

    // The device asked for is open or opening already (a refreshed interface list
    // with auto-connect selects it again): keep it, as a new device would drop
    // the frames under way and the bus would not reach it for a moment.
    if (m_device && (devName == m_openName || devName == m_pendingName)) {
        if (devName == m_openName)
            emit interfaceConnected(this);
        return true;
    }
    releaseDevice(); // left over from an attempt that failed to connect, or another device
    m_device = QCanBus::instance()->createDevice(m_pluginName, m_devicePrefix + deviceName, &m_errorString);
    if (!m_device)
        return false;

    connect(m_device, &QCanBusDevice::errorOccurred, this, &PeakCanInterface::processErrors);
    connect(m_device, &QCanBusDevice::framesReceived, this, &PeakCanInterface::processReceivedFrames);
    connect(m_device, &QCanBusDevice::framesWritten, this, &PeakCanInterface::processFramesWritten);
    connect(m_device, &QCanBusDevice::stateChanged, this, &PeakCanInterface::stateChanged);

    // SocketCAN interfaces get their bit rate from the system (ip link); the
    // program sets it where it owns the adapter.
    if (m_pluginName != QLatin1String("socketcan"))
        m_device->setConfigurationParameter(QCanBusDevice::BitRateKey, 1000000);

    if (!m_device->connectDevice()) {
        m_errorString = m_device->errorString();
        qWarning().noquote().nospace() << "Error creating device: " << devName << ", error: " << m_errorString;
        return false;
    }

    // Some plugins (the virtual bus) finish connecting in the background: the link
    // counts as open once the device says so.
    if (m_device->state() == QCanBusDevice::ConnectedState) {
        reportConnected(devName);
    } else {
        m_pendingName = devName;
        m_connectTimer.start();
    }
    return true;
}

void PeakCanInterface::reportConnected(QString devName)
{
    m_pendingName.clear();
    m_connectTimer.stop();
    m_openName = devName;
    sendWithoutDelay(m_device);
    m_busSocket = m_device->findChild<QTcpSocket*>();
    emit interfaceConnected(this);
    qInfo().noquote().nospace() << "connected to device: " << devName;
}

// A device that did not connect in the background is dropped, so that choosing
// its name again starts a new attempt instead of waiting on the dead one.
void PeakCanInterface::failPendingConnect(const QString& reason)
{
    if (m_pendingName.isEmpty())
        return;
    qWarning().noquote().nospace() << "Error connecting device: " << m_pendingName << ", error: " << reason;
    releaseDevice();
    emit connectFailed(this);
}

void PeakCanInterface::disconnectDevice()
{
    releaseDevice();
    emit interfaceDisconnected(this);
}

void PeakCanInterface::releaseDevice()
{
    if (!m_device)
        return;
    m_device->disconnect(this);
    m_device->disconnectDevice();
    m_device->deleteLater();
    m_device = nullptr;
    m_connectTimer.stop();
    m_pendingName.clear();
    m_openName.clear();
}

void PeakCanInterface::processReceivedFrames()
{
    if (!m_device)
        return;
    while (m_device->framesAvailable()) {
        const QCanBusFrame frame = m_device->readFrame();
        if (frame.frameType() == QCanBusFrame::ErrorFrame)
            qWarning().noquote() << "CAN Error: " + m_device->interpretErrorFrame(frame);
        emit receivedFrame(frame);
        emit receivedMessage(messageFromFrame(frame));
    }
}

kaco::Message PeakCanInterface::messageFromFrame(const QCanBusFrame& frame)
{
    // Error frames travel on as COB-ID 0 so the stack sees that the bus had trouble.
    kaco::Message message;
    message.cob_id = frame.frameType() == QCanBusFrame::ErrorFrame ? 0 : quint16(frame.frameId());
    message.rtr = frame.frameType() == QCanBusFrame::RemoteRequestFrame;
    const QByteArray payload = frame.payload();
    message.len = quint8(payload.size());
    for (int i = 0; i < 8; ++i)
        message.data[size_t(i)] = i < payload.size() ? quint8(payload.at(i)) : 0;
    return message;
}

QCanBusFrame PeakCanInterface::frameFromMessage(const kaco::Message& message)
{
    const int length = qMin<int>(message.len, 8);
    if (message.rtr) {
        // The payload of a remote frame only gives its length.
        QCanBusFrame frame(message.cob_id, QByteArray(length, '\0'));
        frame.setFrameType(QCanBusFrame::RemoteRequestFrame);
        return frame;
    }
    return QCanBusFrame(message.cob_id, QByteArray(reinterpret_cast<const char*>(message.data.data()), length));
}

bool PeakCanInterface::fitsMessage(const QCanBusFrame& frame)
{
    return (frame.frameType() == QCanBusFrame::DataFrame || frame.frameType() == QCanBusFrame::RemoteRequestFrame)
           && !frame.hasFlexibleDataRateFormat() && frame.payload().size() <= 8 && frame.frameId() <= 0xFFFF
           && frame.hasExtendedFrameFormat() == (frame.frameId() > 0x7FF);
}

void PeakCanInterface::sendWithoutDelay(QCanBusDevice* device)
{
    if (!device)
        return;
    const QList<QTcpSocket*> sockets = device->findChildren<QTcpSocket*>();
    for (QTcpSocket* socket : sockets)
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

void PeakCanInterface::sendMessage(kaco::Message message)
{
    if (!m_device)
        return;
    m_device->writeFrame(frameFromMessage(message));
    // A frame that is not one of a batch leaves now, not when the event loop
    // next finds the socket writable.
    if (m_busSocket && !message.delayable)
        m_busSocket->flush();
}

void PeakCanInterface::sendFrame(const QCanBusFrame& frame)
{
    if (!m_device)
        return;
    m_device->writeFrame(frame);
    if (m_busSocket)
        m_busSocket->flush();
}

void PeakCanInterface::processErrors(QCanBusDevice::CanBusError error)
{
    switch (error) {
    case QCanBusDevice::ReadError:
    case QCanBusDevice::WriteError:
    case QCanBusDevice::ConnectionError:
    case QCanBusDevice::ConfigurationError:
    case QCanBusDevice::UnknownError:
        if (m_device)
            qWarning().noquote() << "Can error: " + m_device->errorString();
        break;
    default:
        break;
    }
}

QString PeakCanInterface::frameFlags(const QCanBusFrame& frame)
{
    QString flags = QStringLiteral(" --- ");
    if (frame.hasBitrateSwitch())
        flags[1] = QLatin1Char('B');
    if (frame.hasErrorStateIndicator())
        flags[2] = QLatin1Char('E');
    if (frame.hasLocalEcho())
        flags[3] = QLatin1Char('L');
    return flags;
}

void PeakCanInterface::stateChanged(QCanBusDevice::CanBusDeviceState state)
{
    qInfo().noquote() << " CAN state: "
                             + QString::fromLatin1(QMetaEnum::fromType<QCanBusDevice::CanBusDeviceState>().valueToKey(state));
    if (state == QCanBusDevice::ConnectedState && !m_pendingName.isEmpty()) {
        reportConnected(m_pendingName);
    } else if (state == QCanBusDevice::UnconnectedState && !m_pendingName.isEmpty()) {
        failPendingConnect(m_device ? m_device->errorString() : QString());
    } else if (state == QCanBusDevice::UnconnectedState && !m_openName.isEmpty()) {
        // The adapter (or the bus server) went away under an open link.
        qWarning().noquote() << "WARNING: CAN device " + m_openName + " lost";
        releaseDevice();
        emit interfaceDisconnected(this);
    }
}
