/*
 * Starts python3's http.server in the given folder on a loopback port chosen by briefly listening
 * on port 0, then polls until a TCP connection to that port succeeds. The destructor kills the
 * process and waits for it to end.
 */
#pragma once

// A real HTTP server on loopback for tests: Python's http.server serving a folder.

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

class LocalHttpServer
{
public:
    // Serves `folder`; false when the server did not come up.
    bool start(const QString& folder)
    {
        // Listening on port 0 lets the system pick a free port; closing the probe frees it so the
        // Python server can bind it.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        m_port = probe.serverPort();
        probe.close();
        m_process.setWorkingDirectory(folder);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("python3"),
                        {"-m", "http.server", QString::number(m_port), "--bind", "127.0.0.1"});
        if (!m_process.waitForStarted())
            return false;
        // A started process is not yet a listening server, so this retries a 100 ms connect for up
        // to 10 seconds.
        return QTest::qWaitFor(
            [this] {
                QTcpSocket check;
                check.connectToHost(QStringLiteral("127.0.0.1"), m_port);
                return check.waitForConnected(100);
            },
            10000);
    }

    ~LocalHttpServer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    quint16 port() const { return m_port; }
    QString hostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QUrl url(const QString& path) const { return QUrl(QStringLiteral("http://%1/%2").arg(hostAndPort(), path)); }

private:
    QProcess m_process;
    quint16 m_port = 0;
};
