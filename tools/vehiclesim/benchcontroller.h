#pragma once

#include "modulenodes.h"

#include <QTimer>

namespace vehiclesim {

// The production test bench's controller module: it takes a command for the
// board in its socket (the device under test), carries it out and reports
// what it measured.
//
//   0x2F00/1  command (DutCommandID; writing it starts the measurement)
//   0x2F00/2  argument of the command
//   0x2F00/3  status: 0 idle, 1 busy, 2 done, 3 refused (unknown command)
//   0x2F00/4  measured value (signed)
//   0x2F10/n  what the board in the socket answers to command n: the board's
//             own behaviour, set by the scenario (a faulty board answers one
//             command out of its limits)
class BenchControllerNode : public ApplicationNode
{
    Q_OBJECT

public:
    // Not a module of the vehicle: a device type of the bench alone.
    static constexpr uint32_t deviceType = 0x30FE0100;
    static constexpr uint16_t commandObject = 0x2F00;
    static constexpr uint16_t answerObject = 0x2F10;
    static constexpr uint8_t commands = 10; // CMD_POWER_DUT .. CMD_GET_INPUTS
    static constexpr int measureMs = 150;

    enum Status : uint8_t { idle = 0, busy = 1, done = 2, refused = 3 };

    using ApplicationNode::ApplicationNode;
    bool setUp(QString& error) override;

protected:
    bool isProtected(uint16_t) const override { return false; }
    void written(uint16_t index, uint8_t subindex) override;

private:
    void finishMeasurement();

    QTimer m_measurement;
    uint8_t m_command = 0;
};

} // namespace vehiclesim
