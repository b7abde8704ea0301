#pragma once

#include "freeport.h"

#include <QProcess>
#include <QTest>

// The vehicle simulator as a process of its own on a bus port of the test's,
// with a scenario and fault options; stopped when it goes out of scope.
class SimulatorProcess {
public:
    SimulatorProcess(const QString& program, const QString& scenario, const QStringList& options = {})
        : m_port(freePort())
    {
        m_process.start(program, QStringList{"--scenario", scenario, "--port", QString::number(m_port), "--quiet"}
                                     + options);
    }

    ~SimulatorProcess()
    {
        m_process.write("quit\n");
        if (!m_process.waitForFinished(3000))
            m_process.kill();
    }

    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    // True once the simulator has said it is ready.
    bool waitUntilReady()
    {
        QByteArray output;
        return QTest::qWaitFor([&] {
                   output += m_process.readAllStandardOutput();
                   return output.contains("vantor-sim: ready\n") || m_process.state() == QProcess::NotRunning;
               }, 10000)
            && m_process.state() == QProcess::Running;
    }

    // One line of the control channel and the simulator's one-line answer.
    QString control(const QString& line)
    {
        m_process.readAllStandardOutput();
        m_process.write((line + "\n").toUtf8());
        QByteArray answer;
        [[maybe_unused]] const bool answered = QTest::qWaitFor([&] {
            answer += m_process.readAllStandardOutput();
            return answer.endsWith('\n');
        }, 3000);
        return QString::fromUtf8(answer).trimmed();
    }

    QString busServer() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(m_port); }

private:
    QProcess m_process;
    quint16 m_port;
};
