#pragma once

#include <QObject>
#include <QString>

namespace vehiclesim {

class Vehicle;

// The simulator's run-time commands, one per line; every command gets one
// answer line starting with "ok" or "error:". "help" lists them.
class ControlProtocol : public QObject
{
    Q_OBJECT

public:
    explicit ControlProtocol(Vehicle& vehicle, QObject* parent = nullptr);

    QString execute(const QString& line);
    static QString help();

signals:
    void quitRequested();

private:
    QString channel(int node, const QStringList& words);

    Vehicle& m_vehicle;
};

} // namespace vehiclesim
