#pragma once

#include <QObject>

namespace kaco {
class Master;
}

// The bench controller module over SDO: sends one command for the board under
// test and waits for the measured answer. Lives on a thread of its own, as
// every exchange blocks until the module answers.
class BenchLink : public QObject
{
    Q_OBJECT

public:
    static constexpr int measureTimeoutMs = 3000;

    explicit BenchLink(kaco::Master* master, QObject* parent = nullptr);

public slots:
    // Writes argument and command, waits until the controller reports done,
    // then reads the measured value.
    void measure(int command, quint32 argument);

signals:
    void measured(bool ok, qint32 value, const QString& error);

private:
    kaco::Master* m_master;
};
