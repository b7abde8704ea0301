#pragma once

#include "externalport.h"

#include <QCanBusFrame>
#include <QList>
#include <QTcpServer>

class QTcpSocket;

namespace vehiclesim {

class BusServerClient;

// The virtual CAN bus hosted by the simulator itself, speaking the line
// protocol of Qt's virtual bus (see VirtualBusLine), so the program's and
// vantorctl's virtual-bus clients join it unchanged. The simulator's channel
// is its bus: a client's frames on it go onto the bus (paced when the bus is)
// and reach the modules and the other clients when the bus carries them.
// Frames on other channels, or frames the bus cannot carry, are relayed
// between the clients of their channel as they come. Every socket sends
// without delay (no waiting for more data, acknowledgements at once).
class BusServer : public QObject
{
    Q_OBJECT

public:
    BusServer(BusSegment& bus, Faults& faults, const QByteArray& channel, QObject* parent = nullptr);
    ~BusServer() override;

    // Listens on 127.0.0.1; false with error set, and inUse true when another
    // process hosts the port already.
    bool listen(quint16 port, QString& error, bool& inUse);
    quint16 port() const { return m_server.serverPort(); }
    int clientCount() const { return m_clients.size(); }
    quint64 framesIn() const { return m_in; }
    quint64 framesOut() const { return m_out; }

signals:
    // A frame on the bus's channel that the bus cannot carry (a 29-bit
    // identifier), relayed between the clients only.
    void passedBy(const QCanBusFrame& frame);

private:
    friend class BusServerClient;
    void accept();
    void relay(const QByteArray& channel, const QByteArray& frame, const BusServerClient* from);

    BusSegment& m_bus;
    Faults& m_faults;
    const QByteArray m_channel;
    QTcpServer m_server;
    QList<BusServerClient*> m_clients;
    quint64 m_in = 0;
    quint64 m_out = 0;
};

// One client of the bus server.
class BusServerClient : public ExternalPort
{
    Q_OBJECT

public:
    BusServerClient(QTcpSocket* socket, BusServer& server);
    ~BusServerClient() override;

    bool listensTo(const QByteArray& channel) const { return m_channels.contains(channel); }
    void write(const QByteArray& line);

protected:
    void toOutside(const kaco::Message& frame) override;

private:
    void readLines();
    void acknowledgeAtOnce();

    QTcpSocket* m_socket;
    BusServer& m_server;
    QList<QByteArray> m_channels;
};

} // namespace vehiclesim
