#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>

class QSocketNotifier;

namespace vehiclesim {

class ControlProtocol;

// Carries control lines to the protocol and its answers back: from standard
// input to standard output, and over a local socket for tools and tests.
class ControlChannel : public QObject
{
    Q_OBJECT

public:
    explicit ControlChannel(ControlProtocol& protocol, QObject* parent = nullptr);

    void readStandardInput();
    bool listen(const QString& name, QString& error);

private:
    void stdinReady();
    void accept();

    ControlProtocol& m_protocol;
    QSocketNotifier* m_stdin = nullptr;
    QByteArray m_stdinBuffer;
    QLocalServer m_server;
};

} // namespace vehiclesim
