/*
 * Simulates a bench controller node. Its command object holds command, argument, status and
 * measured entries, and its answer object holds one prepared 32-bit value per command. Writing the
 * command entry sets the status to busy and starts a single-shot timer. When the timer fires, that
 * command's answer is copied to measured and the status becomes done. A command outside
 * 1..commands is refused at once, and no timer starts.
 */
#include "benchcontroller.h"

namespace vehiclesim {

using namespace benchprotocol;

bool BenchControllerNode::setUp(QString& error)
{
    using simnode::Access;
    add_object(commandObject, 0, Access::constant, {4});
    add_object(commandObject, subCommand, Access::read_write, {0});
    add_object(commandObject, subArgument, Access::read_write, le32(0));
    add_object(commandObject, subStatus, Access::read_only, {idle});
    add_object(commandObject, subMeasured, Access::read_only, le32(0));
    add_object(answerObject, 0, Access::constant, {commands});
    for (uint8_t command = 1; command <= commands; ++command)
        add_object(answerObject, command, Access::read_write, le32(0));
    m_measurement.setSingleShot(true);
    m_measurement.setInterval(measureMs);
    connect(&m_measurement, &QTimer::timeout, this, &BenchControllerNode::finishMeasurement);
    return ApplicationNode::setUp(error);
}

void BenchControllerNode::written(uint16_t index, uint8_t subindex)
{
    if (index != commandObject || subindex != subCommand) {
        ApplicationNode::written(index, subindex);
        return;
    }
    // Any other write goes to the base node. m_command is kept for finishMeasurement, so a later
    // write replaces the command whose answer is copied.
    m_command = uint8_t(u32(commandObject, subCommand));
    if (m_command < 1 || m_command > commands) {
        setU32(commandObject, subStatus, refused);
        return;
    }
    setU32(commandObject, subStatus, busy);
    // Starting the timer while it is already running restarts the measureMs interval.
    m_measurement.start();
}

void BenchControllerNode::finishMeasurement()
{
    setU32(commandObject, subMeasured, u32(answerObject, m_command));
    setU32(commandObject, subStatus, done);
}

} // namespace vehiclesim
