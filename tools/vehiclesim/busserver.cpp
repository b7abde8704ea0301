/*
 * Hosts the virtual CAN bus on a loopback TCP port. BusServer accepts clients and lists them in
 * m_clients. Each BusServerClient reads protocol lines, and a connect line sets its channel list.
 * A frame line on the server's channel that converts to a message goes onto the bus through
 * fromOutside; any other frame line is relayed as text to the other clients of its channel. Frames
 * the bus hands a client go out as lines only if that client joined the server's channel. A client
 * removes itself from the list when it is destroyed.
 */
#include "busserver.h"

#include "virtualbusline.h"

#include <QDebug>
#include <QTcpSocket>

#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace vehiclesim {

namespace {

// A client that sends this much without a line end is not speaking the protocol.
constexpr int longestLine = 4096;

} // namespace

BusServer::BusServer(BusSegment& bus, Faults& faults, const QByteArray& channel, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
    , m_faults(faults)
    , m_channel(channel)
{
    connect(&m_server, &QTcpServer::newConnection, this, &BusServer::accept);
}

BusServer::~BusServer()
{
    m_server.close();
    // Copied first, because each client's destructor removes it from m_clients while qDeleteAll
    // walks the list.
    const QList<BusServerClient*> clients = m_clients;
    qDeleteAll(clients);
}

bool BusServer::listen(quint16 port, QString& error, bool& inUse)
{
    inUse = false;
    if (m_server.listen(QHostAddress::LocalHost, port))
        return true;
    // Lets the caller tell a port already held by another process apart from other listen
    // failures.
    inUse = m_server.serverError() == QAbstractSocket::AddressInUseError;
    error = QStringLiteral("cannot host the virtual CAN bus on port %1: %2").arg(port).arg(m_server.errorString());
    return false;
}

void BusServer::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection())
        m_clients.append(new BusServerClient(socket, *this));
}

void BusServer::relay(const QByteArray& channel, const QByteArray& frame, const BusServerClient* from)
{
    const QByteArray line = frame + '\n';
    for (BusServerClient* client : qAsConst(m_clients)) {
        // The sender never gets its own line echoed back.
        if (client != from && client->listensTo(channel))
            client->write(line);
    }
}

BusServerClient::BusServerClient(QTcpSocket* socket, BusServer& server)
    : ExternalPort(server.m_bus, server.m_faults, &server)
    , m_socket(socket)
    , m_server(server)
{
    socket->setParent(this);
    // Turns off Nagle's algorithm, so each line is sent at once instead of being held for more
    // data.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, this, &BusServerClient::readLines);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
}

BusServerClient::~BusServerClient()
{
    m_server.m_clients.removeAll(this);
}

void BusServerClient::write(const QByteArray& line)
{
    m_socket->write(line);
}

void BusServerClient::toOutside(const kaco::Message& frame)
{
    // The bus hands its frames to every endpoint; a client hears only the
    // channel it joined.
    if (!listensTo(m_server.m_channel))
        return;
    ++m_server.m_out;
    m_socket->write(VirtualBusLine::fromMessage(frame));
}

void BusServerClient::readLines()
{
    while (m_socket->canReadLine()) {
        const VirtualBusLine line = VirtualBusLine::parse(m_socket->readLine());
        switch (line.kind) {
        case VirtualBusLine::Kind::connect:
            // A later connect line replaces the channel list rather than adding to it.
            m_channels = line.channels.split(',');
            break;
        case VirtualBusLine::Kind::frame: {
            kaco::Message message;
            QCanBusFrame canFrame;
            // Only a frame on the server's channel that converts to a message reaches the bus. Any
            // other frame is relayed as text, and on the server's channel it is also reported
            // through passedBy.
            if (line.channel == m_server.m_channel && VirtualBusLine::toMessage(line.frame, message)) {
                ++m_server.m_in;
                fromOutside(message);
            } else {
                m_server.relay(line.channel, line.frame, this);
                if (line.channel == m_server.m_channel && VirtualBusLine::toCanBusFrame(line.frame, canFrame))
                    emit m_server.passedBy(canFrame);
            }
            break;
        }
        case VirtualBusLine::Kind::invalid:
            qWarning().noquote() << "WARNING: virtual bus: dropped a line that is no frame";
            break;
        }
    }
    // Checked after all complete lines are taken, so only an unterminated remainder over
    // longestLine (4096 bytes) drops the client.
    if (m_socket->bytesAvailable() > longestLine) {
        qWarning().noquote() << "WARNING: virtual bus: a client sent" << m_socket->bytesAvailable()
                             << "bytes without a line end; closing its connection";
        m_socket->abort();
        return;
    }
    acknowledgeAtOnce();
}

void BusServerClient::acknowledgeAtOnce()
{
#ifdef Q_OS_LINUX
    // A client that does not send at once waits for our acknowledgement of what
    // it sent before; the kernel would delay that by up to 40 ms.
    int on = 1;
    // Set again after every read, because Linux leaves quick-ack mode on its own.
    setsockopt(int(m_socket->socketDescriptor()), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
#endif
}

} // namespace vehiclesim
