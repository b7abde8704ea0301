/*
 * Accepts TLS connections on a MediatorTlsServer, splits the incoming bytes into messages with
 * MediatorFraming and appends each message, read as a binary JSON document, to a request list. The
 * test waits on that list with awaitRequest or takeRequest, and writes bytes or framed answers
 * back through the last accepted socket. The listener must be listening before the client
 * connects.
 */
#pragma once

#include "mediatorframing.h"
#include "mediatortlsserver.h"

#include <QFile>
#include <QPointer>
#include <QSslKey>
#include <QSslSocket>
#include <QtTest>

// A bare TLS peer for byte-level tests: accepts the client's connection and
// lets the test read its requests and write any bytes back.
class MediatorTestPeer : public QObject
{
    Q_OBJECT

public:
    MediatorTestPeer(const QString& certificateFile, const QString& keyFile)
    {
        QFile certificate(certificateFile);
        QFile key(keyFile);
        certificate.open(QIODevice::ReadOnly);
        key.open(QIODevice::ReadOnly);
        // Both files are read as PEM and the key as RSA; together they become the identity the
        // listener presents in the handshake.
        m_listener.setIdentity(QSslCertificate(&certificate, QSsl::Pem), QSslKey(&key, QSsl::Rsa, QSsl::Pem));
        connect(&m_listener, &QTcpServer::newConnection, this, [this] {
            // Drains every pending connection. m_socket points at the last one, while each socket
            // keeps its own readyRead handler; all of them feed the one m_framing.
            while (QTcpSocket* socket = m_listener.nextPendingConnection()) {
                m_socket = qobject_cast<QSslSocket*>(socket);
                ++m_accepted;
                connect(m_socket, &QSslSocket::readyRead, this, [this, socket] {
                    // Each complete message that feed yields is decoded from Qt's binary JSON
                    // format and appended in arrival order.
                    for (const QByteArray& message : m_framing.feed(socket->readAll())) {
                        QT_WARNING_PUSH
                        QT_WARNING_DISABLE_DEPRECATED
                        m_requests << QJsonDocument::fromBinaryData(message).object();
                        QT_WARNING_POP
                    }
                });
            }
        });
    }

    bool listen(const QHostAddress& address) { return m_listener.listen(address, 0); }
    quint16 port() const { return m_listener.serverPort(); }
    int accepted() const { return m_accepted; }
    QSslSocket* socket() const { return m_socket; }
    QList<QJsonObject>& requests() { return m_requests; }

    // The last request of this command received within the time-out (empty if
    // none came); forgets every request received so far.
    QJsonObject awaitRequest(int command, int timeoutMs = 10000)
    {
        // Each poll scans the whole list, so with several matches found ends as the last one. The
        // list is cleared even on time-out, dropping requests of other commands too.
        QJsonObject found;
        [[maybe_unused]] const bool arrived = QTest::qWaitFor(
            [&] {
                for (const QJsonObject& request : qAsConst(m_requests)) {
                    if (request.value(QStringLiteral("command")).toInt() == command)
                        found = request;
                }
                return !found.isEmpty();
            },
            timeoutMs);
        m_requests.clear();
        return found;
    }

    // The first request of this command received within the time-out (empty
    // if none came); only that request is forgotten.
    QJsonObject takeRequest(int command, int timeoutMs = 10000)
    {
        QJsonObject found;
        [[maybe_unused]] const bool arrived = QTest::qWaitFor(
            [&] {
                // Only the first match is removed; two requests of command 5 are taken by two
                // calls in turn, and other commands stay for later calls.
                for (int i = 0; i < m_requests.size(); ++i) {
                    if (m_requests.at(i).value(QStringLiteral("command")).toInt() == command) {
                        found = m_requests.takeAt(i);
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
        return found;
    }

    // Answers a request as the server does.
    void answerRequest(const QJsonObject& request, int code = 1, const QJsonObject& content = {})
    {
        // Copies the request's UID and command into the answer's UID and CommandCode fields.
        write(answer(request.value(QStringLiteral("UID")).toString(), request.value(QStringLiteral("command")).toInt(),
                     code, content));
    }

    void write(const QByteArray& bytes)
    {
        // QPointer clears itself when the socket is destroyed, so this fails the running test and
        // returns both before any connection and after the socket is gone.
        QVERIFY(m_socket);
        m_socket->write(bytes);
        m_socket->flush();
    }

    static QByteArray answer(const QString& uid, int command, int code = 1, const QJsonObject& content = {})
    {
        // AnswerString is ok whatever the answer code.
        return MediatorFraming::encode({{"UID", uid},
                                        {"CommandCode", command},
                                        {"AnswerCode", code},
                                        {"AnswerString", QStringLiteral("ok")},
                                        {"Content", content}});
    }

private:
    MediatorTlsServer m_listener;
    QPointer<QSslSocket> m_socket;
    MediatorFraming m_framing;
    QList<QJsonObject> m_requests;
    // Counts every accepted connection, including those whose socket later replaced by a newer one
    // in m_socket.
    int m_accepted = 0;
};
