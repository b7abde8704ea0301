#include "mediatorserver.h"

#include "mediatordocument.h"

#include <QFile>
#include <QSslSocket>
#include <QtDebug>

namespace {
QString peerName(const QSslSocket* socket)
{
    return socket->peerAddress().toString() + QLatin1Char(':') + QString::number(socket->peerPort());
}
} // namespace

MediatorServer::MediatorServer(QObject* parent) : QObject(parent)
{
    connect(&m_listener, &QTcpServer::newConnection, this, &MediatorServer::acceptConnections);
}

MediatorServer::~MediatorServer()
{
    close();
}

bool MediatorServer::openStore(const QString& path)
{
    return m_store.open(path);
}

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

void MediatorServer::close()
{
    m_listener.close();
    const QList<QSslSocket*> sockets = m_connections.keys();
    for (QSslSocket* socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    m_connections.clear();
}

void MediatorServer::acceptConnections()
{
    while (QTcpSocket* pending = m_listener.nextPendingConnection()) {
        auto* socket = qobject_cast<QSslSocket*>(pending);
        if (!socket) {
            pending->deleteLater();
            continue;
        }
        m_connections.insert(socket, Connection());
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

void MediatorServer::drop(QSslSocket* socket)
{
    if (m_connections.remove(socket) == 0)
        return;
    qInfo() << "client disconnected";
    socket->deleteLater();
    emit clientDisconnected();
}

void MediatorServer::receive(QSslSocket* socket)
{
    auto connection = m_connections.find(socket);
    if (connection == m_connections.end())
        return;
    const QVector<QByteArray> messages = connection->framing.feed(socket->readAll());
    if (connection->framing.bufferedBytes() > m_maxMessageBytes) {
        qWarning().noquote() << "WARNING: " + peerName(socket) + " sent more than "
                                    + QString::number(m_maxMessageBytes)
                                    + " bytes without completing a message, closing the connection";
        socket->abort();
        return; // abort() emits disconnected, which drops the connection
    }
    for (const QByteArray& message : messages) {
        bool valid = false;
        const QJsonObject request = MediatorDocument::decode(message, &valid);
        if (!valid || !request.value(QStringLiteral("UID")).isString()) {
            qWarning().noquote() << "WARNING: ignoring a message of " + QString::number(message.size()) + " bytes from "
                                        + peerName(socket) + " that is no request document";
            continue;
        }
        const QJsonObject answer = m_service.answer(request, connection->session);
        socket->write(MediatorFraming::encode(answer));
        emit requestAnswered(answer.value(QStringLiteral("CommandCode")).toInt());
        connection = m_connections.find(socket); // a slot may have closed it
        if (connection == m_connections.end())
            return;
    }
}
