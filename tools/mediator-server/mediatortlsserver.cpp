/*
 * Takes each incoming connection as a QSslSocket that presents the certificate and key from
 * setIdentity, so setIdentity must come before connections arrive.
 */
#include "mediatortlsserver.h"

#include <QSslSocket>
#include <QtDebug>

void MediatorTlsServer::setIdentity(const QSslCertificate& certificate, const QSslKey& key)
{
    m_certificate = certificate;
    m_key = key;
}

void MediatorTlsServer::incomingConnection(qintptr socketDescriptor)
{
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        qWarning() << "WARNING: cannot take incoming connection:" << socket->errorString();
        delete socket;
        return;
    }
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    socket->setPeerVerifyMode(QSslSocket::VerifyNone); // clients log in with passwords
    // Queued before the handshake starts, so the caller gets the socket at once and sees its
    // encryption and errors itself.
    addPendingConnection(socket);
    socket->startServerEncryption();
}
