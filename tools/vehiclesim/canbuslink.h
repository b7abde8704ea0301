#pragma once

#include "externalport.h"

#include <QCanBusDevice>

#include <memory>

namespace vehiclesim {

// Joins a CAN bus through a Qt SerialBus plugin: by default the virtual bus
// ("virtualcan", which hosts the bus itself when no other process does), or any
// other plugin by name (e.g. "socketcan" with "vcan0").
class CanBusLink : public ExternalPort
{
    Q_OBJECT

public:
    CanBusLink(BusSegment& bus, Faults& faults, QObject* parent = nullptr);
    ~CanBusLink() override;

    // Waits up to timeoutMs for the device to connect; false with error set.
    bool open(const QString& plugin, const QString& device, int timeoutMs, QString& error);
    quint64 framesIn() const { return m_in; }
    quint64 framesOut() const { return m_out; }

signals:
    // A frame of the outer bus that the simulated bus cannot carry (a 29-bit
    // identifier): it passes the modules by.
    void passedBy(const QCanBusFrame& frame);

protected:
    void toOutside(const kaco::Message& frame) override;

private:
    void readFrames();

    std::unique_ptr<QCanBusDevice> m_device;
    quint64 m_in = 0;
    quint64 m_out = 0;
};

} // namespace vehiclesim
