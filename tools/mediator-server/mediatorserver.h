#pragma once

#include "mediatorframing.h"
#include "mediatorservice.h"
#include "mediatorstore.h"
#include "mediatortlsserver.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>

class QSslSocket;

// The reference mediator server: a TLS listener, the store, and per
// connection the framing and the login session. Hostile bytes from a client
// are logged and cost that client its message (or, past the size limit, its
// connection); the server goes on.
class MediatorServer : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 defaultPort = 22221;
    static constexpr int defaultMaxMessageBytes = 16 * 1024 * 1024;

    explicit MediatorServer(QObject* parent = nullptr);
    ~MediatorServer() override;

    // Opens (or creates and seeds) the store; false when it cannot.
    bool openStore(const QString& path);
    // Reads the PEM certificate and key; false (logged) when they cannot be used.
    bool loadIdentity(const QString& certificateFile, const QString& keyFile);
    bool listen(const QHostAddress& address, quint16 port);
    quint16 serverPort() const { return m_listener.serverPort(); }
    void close();

    // A client that buffers more than this without completing a message is dropped.
    void setMaxMessageBytes(int bytes) { m_maxMessageBytes = bytes; }
    int connectionCount() const { return m_connections.size(); }
    MediatorStore& store() { return m_store; }

signals:
    void clientConnected();
    void clientDisconnected();
    void requestAnswered(int command);

private:
    struct Connection {
        MediatorFraming framing;
        MediatorService::Session session;
    };

    void acceptConnections();
    void receive(QSslSocket* socket);
    void drop(QSslSocket* socket);

    MediatorStore m_store;
    MediatorService m_service{m_store};
    MediatorTlsServer m_listener;
    QHash<QSslSocket*, Connection> m_connections;
    int m_maxMessageBytes = defaultMaxMessageBytes;
};
