#pragma once

#include "bussegment.h"
#include "faults.h"

#include <QObject>

namespace vehiclesim {

// Where the simulated bus meets the outside (the CAN bus of the program, a
// bridge connection). Frame loss applies both ways, the response latency to
// frames going out.
class ExternalPort : public QObject, public BusEndpoint
{
    Q_OBJECT

public:
    ExternalPort(BusSegment& bus, Faults& faults, QObject* parent = nullptr);
    ~ExternalPort() override;

    void deliver(const kaco::Message& frame) override;

protected:
    void fromOutside(const kaco::Message& frame);
    virtual void toOutside(const kaco::Message& frame) = 0;

    BusSegment& m_bus;
    Faults& m_faults;
};

} // namespace vehiclesim
