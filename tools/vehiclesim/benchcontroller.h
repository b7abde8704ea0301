#pragma once

#include "benchprotocol.h"
#include "modulenodes.h"

#include <QTimer>

namespace vehiclesim {

// The production test bench's controller module: it takes a command for the
// board in its socket (the device under test), carries it out and reports
// what it measured, over the command object of benchprotocol.h (a command it
// does not know is refused). Besides:
//
//   0x2F10/n  what the board in the socket answers to command n: the board's
//             own behaviour, set by the scenario (a faulty board answers one
//             command out of its limits)
class BenchControllerNode : public ApplicationNode
{
    Q_OBJECT

public:
    // Not a module of the vehicle: a device type of the bench alone.
    static constexpr uint32_t deviceType = 0x30FE0100;
    static constexpr uint16_t answerObject = 0x2F10;
    static constexpr uint8_t commands = 10; // CMD_POWER_DUT .. CMD_GET_INPUTS
    static constexpr int measureMs = 150;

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
