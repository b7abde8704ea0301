#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>

class QSocketNotifier;

namespace vehiclesim {

class ControlProtocol;

// Carries control lines to the protocol and its answers back: from standard
// input to standard output, and over a local socket for tools and tests.
// Standard input on a pipe belongs to the process that started the simulator:
// when that end closes (the starter ended, even by a crash) the simulator has
// no master left and says so with `controlPipeClosed`. A terminal or a file
// at its end only stops being read.
class ControlChannel : public QObject
{
    Q_OBJECT

public:
    explicit ControlChannel(ControlProtocol& protocol, QObject* parent = nullptr);

    void readStandardInput();
    bool listen(const QString& name, QString& error);

signals:
    void controlPipeClosed();

private:
    void stdinReady();
    void accept();

    ControlProtocol& m_protocol;
    QSocketNotifier* m_stdin = nullptr;
    bool m_stdinIsPipe = false;
    QByteArray m_stdinBuffer;
    QLocalServer m_server;
};

} // namespace vehiclesim
