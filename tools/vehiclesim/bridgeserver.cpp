/*
 * Listens on a loopback TCP port and gives each accepted client a BridgeConnection. The connection
 * decodes the bytes it reads into frames for the bus, and writes every frame the bus hands it back
 * out in the tunnel encoding. Each connection is a child of the server and deletes itself when its
 * client disconnects.
 */
#include "bridgeserver.h"

#include <QTcpSocket>

namespace vehiclesim {

BridgeServer::BridgeServer(BusSegment& bus, Faults& faults, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
    , m_faults(faults)
{
    connect(&m_server, &QTcpServer::newConnection, this, &BridgeServer::accept);
}

bool BridgeServer::listen(quint16 port, QString& error)
{
    if (!m_server.listen(QHostAddress::LocalHost, port)) {
        error = QStringLiteral("cannot open the bridge port %1: %2").arg(port).arg(m_server.errorString());
        return false;
    }
    return true;
}

void BridgeServer::accept()
{
    // Loops because one newConnection signal can leave several connections pending. No list is
    // kept, since Qt parenting ties each connection to the server.
    while (QTcpSocket* socket = m_server.nextPendingConnection())
        new BridgeConnection(socket, m_bus, m_faults, this);
}

BridgeConnection::BridgeConnection(QTcpSocket* socket, BusSegment& bus, Faults& faults, QObject* parent)
    : ExternalPort(bus, faults, parent)
    , m_socket(socket)
{
    // The connection owns its socket, so the deleteLater on disconnect frees both.
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &BridgeConnection::readBytes);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
}

void BridgeConnection::readBytes()
{
    const QVector<kaco::Message> frames = m_codec.parse(m_socket->readAll());
    for (const kaco::Message& frame : frames)
        fromOutside(frame);
}

void BridgeConnection::toOutside(const kaco::Message& frame)
{
    QByteArray bytes = TunnelCodec::encode(frame);
    // Corruption flips one bit. r mod size picks the byte and (r >> 8) mod 8 picks the bit: r =
    // 0x0207 on 10 bytes flips bit 2 of byte 9.
    if (m_faults.corrupt()) {
        const uint32_t r = m_faults.randomNumber();
        const int at = int(r % uint32_t(bytes.size()));
        bytes[at] = char(bytes.at(at) ^ char(1 << ((r >> 8) % 8)));
    }
    m_socket->write(bytes);
}

} // namespace vehiclesim
