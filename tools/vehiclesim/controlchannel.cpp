/*
 * Reads control lines from standard input through a socket notifier and from clients of a local
 * socket server. Each non-empty, trimmed line goes to ControlProtocol::execute, and the answer
 * plus a newline goes back where the line came from. Both paths buffer input until a newline, and
 * both discard a remainder longer than maxLineLength that has no newline.
 */
#include "controlchannel.h"

#include "controlprotocol.h"

#include <QLocalSocket>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace vehiclesim {

namespace {
constexpr int maxLineLength = 4096; // a longer "line" is no command; it is dropped
}

ControlChannel::ControlChannel(ControlProtocol& protocol, QObject* parent) : QObject(parent), m_protocol(protocol)
{
    connect(&m_server, &QLocalServer::newConnection, this, &ControlChannel::accept);
}

void ControlChannel::readStandardInput()
{
    struct stat input {};
    // Checked once here; only when input is a pipe does end of input emit controlPipeClosed.
    m_stdinIsPipe = ::fstat(STDIN_FILENO, &input) == 0 && S_ISFIFO(input.st_mode);
    m_stdin = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_stdin, &QSocketNotifier::activated, this, &ControlChannel::stdinReady);
}

void ControlChannel::stdinReady()
{
    char chunk[1024];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    // An interrupted read, or one with nothing to read yet, waits for the next notification.
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (n <= 0) {
        // Disabled on end of input or on a read error, so the notifier stops firing on a
        // descriptor with nothing more to give.
        m_stdin->setEnabled(false);
        if (m_stdinIsPipe)
            emit controlPipeClosed();
        return;
    }
    m_stdinBuffer.append(chunk, int(n));
    int end;
    while ((end = m_stdinBuffer.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_stdinBuffer.left(end)).trimmed();
        m_stdinBuffer.remove(0, end + 1);
        if (line.isEmpty())
            continue;
        // Flushed after each answer so the process reading our stdout sees it at once.
        std::fputs((m_protocol.execute(line) + QLatin1Char('\n')).toUtf8().constData(), stdout);
        std::fflush(stdout);
    }
    // Runs after all complete lines are taken, so only an overlong unterminated remainder is
    // thrown away.
    if (m_stdinBuffer.size() > maxLineLength)
        m_stdinBuffer.clear();
}

bool ControlChannel::listen(const QString& name, QString& error)
{
    // Clears a socket of that name left behind, which would otherwise make listen fail.
    QLocalServer::removeServer(name);
    if (!m_server.listen(name)) {
        error = QStringLiteral("cannot open the control socket %1: %2").arg(name, m_server.errorString());
        return false;
    }
    return true;
}

void ControlChannel::accept()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        // Each socket deletes itself on disconnect; nothing else holds it.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                const QString line = QString::fromUtf8(socket->readLine()).trimmed();
                if (!line.isEmpty())
                    socket->write((m_protocol.execute(line) + QLatin1Char('\n')).toUtf8());
            }
            // readAll here only discards the overlong unterminated remainder.
            if (socket->bytesAvailable() > maxLineLength)
                socket->readAll();
        });
    }
}

} // namespace vehiclesim
