#pragma once

#include "mediatorframing.h"
#include "mediatorstore.h"
#include "mediatortlsserver.h"

#include <QHash>
#include <QHostAddress>
#include <QJsonObject>
#include <QObject>
#include <QThread>
#include <QVector>

#include <memory>

class MediatorWorker;
class QSslSocket;
class QTimer;

// The reference mediator server: a TLS listener and per connection the
// framing, on the thread that created it; the store and the work on requests
// (password hashing, database statements) on a worker thread of their own, so
// one slow request never keeps another connection waiting on the network.
// Hostile bytes from a client are logged and cost that client its message
// (or, past the size limit or when a message stays incomplete too long, its
// connection); the server goes on.
class MediatorServer : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 defaultPort = 22221;
    static constexpr int defaultMaxMessageBytes = 16 * 1024 * 1024;
    static constexpr int defaultPartialMessageTimeoutMs = 30000;
    // Requests of one connection waiting for the worker; a client that sends
    // more without reading its answers is dropped.
    static constexpr int maxWaitingRequests = 1000;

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
    // A client whose message stays incomplete this long without another
    // message completing is dropped.
    void setPartialMessageTimeout(int ms) { m_partialTimeoutMs = ms; }
    int connectionCount() const { return m_connections.size(); }
    // A connection of this thread to the store, for looking at (and seeding)
    // it from tests and tools; the server's own work uses the worker's.
    MediatorStore& store();

signals:
    void clientConnected();
    void clientDisconnected();
    void requestAnswered(int command);

private:
    struct Connection {
        quint64 id = 0;
        MediatorFraming framing;
        QTimer* partial = nullptr; // runs while a message is incomplete
        // One request of a connection at the worker at a time: each
        // connection's answers keep their order, and a client that sends many
        // slow requests at once delays the others by one of them only.
        QVector<QJsonObject> waiting;
        bool atWorker = false;
    };

    void acceptConnections();
    void receive(QSslSocket* socket);
    void drop(QSslSocket* socket);
    void deliver(quint64 connection, const QJsonObject& answer);
    void dispatch(Connection& connection);
    void stopWorker();

    QString m_storePath;
    MediatorStore m_inspection;
    QThread m_workerThread;
    MediatorWorker* m_worker = nullptr;
    MediatorTlsServer m_listener;
    QHash<QSslSocket*, Connection> m_connections;
    QHash<quint64, QSslSocket*> m_sockets;
    quint64 m_nextConnectionId = 1;
    int m_maxMessageBytes = defaultMaxMessageBytes;
    int m_partialTimeoutMs = defaultPartialMessageTimeoutMs;
};
