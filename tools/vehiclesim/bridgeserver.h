#pragma once

#include "externalport.h"
#include "tunnelcodec.h"

#include <QTcpServer>

class QTcpSocket;

namespace vehiclesim {

// Stand-in for the Bluetooth bridge module: a TCP endpoint that carries the
// bus's frames in the tunnel format, both ways, to every connected client.
class BridgeServer : public QObject
{
    Q_OBJECT

public:
    BridgeServer(BusSegment& bus, Faults& faults, QObject* parent = nullptr);
    bool listen(quint16 port, QString& error);
    quint16 port() const { return m_server.serverPort(); }

private:
    void accept();

    BusSegment& m_bus;
    Faults& m_faults;
    QTcpServer m_server;
};

// One client of the bridge.
class BridgeConnection : public ExternalPort
{
    Q_OBJECT

public:
    BridgeConnection(QTcpSocket* socket, BusSegment& bus, Faults& faults, QObject* parent = nullptr);

protected:
    void toOutside(const kaco::Message& frame) override;

private:
    void readBytes();

    QTcpSocket* m_socket;
    TunnelCodec m_codec;
};

} // namespace vehiclesim
