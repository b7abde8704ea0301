#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

// A TCP server whose connections speak TLS from the first byte: every
// incoming socket is a QSslSocket that starts the server handshake with the
// given certificate and key. nextPendingConnection() hands them out.
class MediatorTlsServer : public QTcpServer
{
    Q_OBJECT

public:
    using QTcpServer::QTcpServer;

    void setIdentity(const QSslCertificate& certificate, const QSslKey& key);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
};
