/*
 * Serves mediator requests over TLS: each accepted socket gets a Connection whose framing splits
 * incoming bytes into messages, and every decoded request is queued on that connection. Requests
 * go one at a time per connection to a MediatorWorker on its own thread, which knows clients only
 * by id; its answers return as queued calls to deliver(), which writes them out and hands over the
 * next request. Two maps link socket to Connection and id to socket, so an answer for a client
 * that has since left finds no socket and is dropped. Without an open store there is no worker,
 * and every request is answered with a refusal.
 */
#include "mediatorserver.h"

#include "mediatordocument.h"
#include "mediatorworker.h"

#include <QFile>
#include <QSslSocket>
#include <QTimer>
#include <QtDebug>

namespace {
// "address:port" of the client, used only in log lines.
QString peerName(const QSslSocket* socket)
{
    return socket->peerAddress().toString() + QLatin1Char(':') + QString::number(socket->peerPort());
}
} // namespace

MediatorServer::MediatorServer(QObject* parent) : QObject(parent)
{
    connect(&m_listener, &QTcpServer::newConnection, this, &MediatorServer::acceptConnections);
    m_workerThread.setObjectName(QStringLiteral("MediatorWorker"));
}

// close() queues a forget per client before stopWorker() queues the worker's close, and both
// arrive on the same thread in that order, so the clients are forgotten before the store closes.
MediatorServer::~MediatorServer()
{
    close();
    stopWorker();
}

// The thread is stopped and waited for before the worker is deleted, so no queued call runs on a
// deleted object; clearing m_worker makes later calls see that there is no store.
void MediatorServer::stopWorker()
{
    if (!m_worker)
        return;
    // The store's connection belongs to the worker's thread and closes there.
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->close(); }, Qt::BlockingQueuedConnection);
    m_workerThread.quit();
    m_workerThread.wait();
    delete m_worker;
    m_worker = nullptr;
}

// Each call replaces any earlier worker. The thread must be running before the blocking call, or
// that call would wait for ever; m_storePath is kept even when opening fails.
bool MediatorServer::openStore(const QString& path)
{
    stopWorker();
    m_worker = new MediatorWorker;
    m_worker->moveToThread(&m_workerThread);
    connect(m_worker, &MediatorWorker::answered, this, &MediatorServer::deliver, Qt::QueuedConnection);
    m_workerThread.start();
    bool opened = false;
    QMetaObject::invokeMethod(
        m_worker, [&opened, worker = m_worker, path] { opened = worker->open(path); }, Qt::BlockingQueuedConnection);
    m_storePath = path;
    return opened;
}

// A second store object for use on the calling thread, opened on demand with the same path; while
// it is not open, each call tries again.
MediatorStore& MediatorServer::store()
{
    if (!m_inspection.database().isOpen() && !m_storePath.isEmpty())
        m_inspection.open(m_storePath);
    return m_inspection;
}

// Only the first certificate in the file becomes the identity, and the key must be an RSA key in
// PEM form; either file failing returns false without touching the listener.
bool MediatorServer::loadIdentity(const QString& certificateFile, const QString& keyFile)
{
    QFile certificate(certificateFile);
    QFile key(keyFile);
    if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) {
        qCritical().noquote() << "ERROR: cannot read " + certificateFile + " or " + keyFile;
        return false;
    }
    const QList<QSslCertificate> chain = QSslCertificate::fromDevice(&certificate, QSsl::Pem);
    const QSslKey privateKey(&key, QSsl::Rsa, QSsl::Pem);
    if (chain.isEmpty() || privateKey.isNull()) {
        qCritical().noquote() << "ERROR: no usable certificate in " + certificateFile + " or RSA key in " + keyFile;
        return false;
    }
    m_listener.setIdentity(chain.first(), privateKey);
    return true;
}

bool MediatorServer::listen(const QHostAddress& address, quint16 port)
{
    if (!m_listener.listen(address, port)) {
        qCritical().noquote() << "ERROR: cannot listen on " + address.toString() + ":" + QString::number(port) + ": "
                                     + m_listener.errorString();
        return false;
    }
    qInfo().noquote() << "mediator server listening on " + address.toString() + ":"
                             + QString::number(m_listener.serverPort());
    return true;
}

// Disconnecting this socket's signals first keeps abort() from calling drop(), so each client is
// forgotten and deleted once, here; the connection's id is still read before the maps are cleared
// after the loop.
void MediatorServer::close()
{
    m_listener.close();
    const QList<QSslSocket*> sockets = m_connections.keys();
    for (QSslSocket* socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
        if (m_worker) {
            const quint64 id = m_connections.value(socket).id;
            QMetaObject::invokeMethod(m_worker, [worker = m_worker, id] { worker->forget(id); });
        }
    }
    m_connections.clear();
    m_sockets.clear();
}

// Takes every pending socket; ids come from a counter that only grows, so an id is never handed
// out twice.
void MediatorServer::acceptConnections()
{
    while (QTcpSocket* pending = m_listener.nextPendingConnection()) {
        auto* socket = qobject_cast<QSslSocket*>(pending);
        if (!socket) {
            pending->deleteLater();
            continue;
        }
        Connection connection;
        connection.id = m_nextConnectionId++;
        // The timer is a child of the socket and goes when the socket is deleted.
        connection.partial = new QTimer(socket);
        connection.partial->setSingleShot(true);
        connect(connection.partial, &QTimer::timeout, this, [this, socket] {
            qWarning().noquote() << "WARNING: " + peerName(socket) + " left a message incomplete for "
                                        + QString::number(m_partialTimeoutMs) + " ms, closing the connection";
            // abort() emits disconnected, so drop() removes the connection.
            socket->abort();
        });
        m_sockets.insert(connection.id, socket);
        m_connections.insert(socket, connection);
        qInfo().noquote() << "client connected: " + peerName(socket);
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { receive(socket); });
        connect(socket, &QSslSocket::disconnected, this, [this, socket] { drop(socket); });
        connect(socket, qOverload<const QList<QSslError>&>(&QSslSocket::sslErrors), this,
                [socket](const QList<QSslError>& errors) {
                    for (const QSslError& error : errors)
                        qWarning().noquote() << "TLS error with " + peerName(socket) + ": " + error.errorString();
                });
        emit clientConnected();
    }
}

// Returns at once for a socket it does not know, so a second disconnected signal does no harm;
// deleteLater because this runs inside the socket's own signal.
void MediatorServer::drop(QSslSocket* socket)
{
    const auto connection = m_connections.find(socket);
    if (connection == m_connections.end())
        return;
    const quint64 id = connection->id;
    m_connections.erase(connection);
    m_sockets.remove(id);
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, [worker = m_worker, id] { worker->forget(id); });
    qInfo() << "client disconnected";
    socket->deleteLater();
    emit clientDisconnected();
}

void MediatorServer::receive(QSslSocket* socket)
{
    auto connection = m_connections.find(socket);
    if (connection == m_connections.end())
        return;
    // feed() returns the complete messages and keeps any unfinished tail, and the size limit is
    // checked on that tail.
    const QVector<QByteArray> messages = connection->framing.feed(socket->readAll());
    if (connection->framing.bufferedBytes() > m_maxMessageBytes) {
        qWarning().noquote() << "WARNING: " + peerName(socket) + " sent more than "
                                    + QString::number(m_maxMessageBytes)
                                    + " bytes without completing a message, closing the connection";
        socket->abort();
        return; // abort() emits disconnected, which drops the connection
    }
    // A message that stays incomplete (a header promising more than arrives)
    // must not hold the connection for ever; each completed message gives the
    // next one its full time.
    if (!messages.isEmpty() || connection->framing.bufferedBytes() == 0)
        connection->partial->stop();
    if (connection->framing.bufferedBytes() > 0 && !connection->partial->isActive())
        connection->partial->start(m_partialTimeoutMs);
    for (const QByteArray& message : messages) {
        bool valid = false;
        const QJsonObject request = MediatorDocument::decode(message, &valid);
        // Anything that does not decode, or lacks a string "UID", is logged and skipped, and the
        // connection stays open.
        if (!valid || !request.value(QStringLiteral("UID")).isString()) {
            qWarning().noquote() << "WARNING: ignoring a message of " + QString::number(message.size()) + " bytes from "
                                        + peerName(socket) + " that is no request document";
            continue;
        }
        connection->waiting.append(request);
    }
    // Checked after appending: a single read may push the queue past the limit, and the connection
    // is then closed with all of it unanswered.
    if (connection->waiting.size() > maxWaitingRequests) {
        qWarning().noquote() << "WARNING: " + peerName(socket) + " has more than " + QString::number(maxWaitingRequests)
                                    + " requests waiting, closing the connection";
        socket->abort();
        return;
    }
    dispatch(*connection);
}

// At most one request per connection is at the worker; atWorker is cleared in deliver(), which
// then sends the next. Without a worker, deliver() is called directly and calls back here, so the
// whole queue is refused in one pass.
void MediatorServer::dispatch(Connection& connection)
{
    if (connection.atWorker || connection.waiting.isEmpty())
        return;
    const QJsonObject request = connection.waiting.takeFirst();
    if (!m_worker) {
        deliver(connection.id, MediatorService::refusal(request, QStringLiteral("The server has no store")));
        return;
    }
    connection.atWorker = true;
    QMetaObject::invokeMethod(m_worker,
                              [worker = m_worker, id = connection.id, request] { worker->handle(id, request); });
}

// Runs on the server's thread through the queued connection from the worker; the id may belong to
// a connection dropped in the meantime.
void MediatorServer::deliver(quint64 connection, const QJsonObject& answer)
{
    QSslSocket* socket = m_sockets.value(connection);
    if (!socket)
        return; // the client left before its answer was ready
    socket->write(MediatorFraming::encode(answer));
    emit requestAnswered(answer.value(QStringLiteral("CommandCode")).toInt());
    // The socket is looked up again because a slot connected to requestAnswered may have closed
    // the connection.
    const auto next = m_connections.find(socket); // a slot may have closed it
    if (next == m_connections.end())
        return;
    next->atWorker = false;
    dispatch(*next);
}
