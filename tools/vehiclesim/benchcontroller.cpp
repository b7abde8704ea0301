#include "benchcontroller.h"

namespace vehiclesim {

namespace {

std::vector<uint8_t> le32(uint32_t value)
{
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

} // namespace

bool BenchControllerNode::setUp(QString& error)
{
    using simnode::Access;
    add_object(commandObject, 0, Access::constant, {4});
    add_object(commandObject, 1, Access::read_write, {0});
    add_object(commandObject, 2, Access::read_write, le32(0));
    add_object(commandObject, 3, Access::read_only, {idle});
    add_object(commandObject, 4, Access::read_only, le32(0));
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
    if (index != commandObject || subindex != 1) {
        ApplicationNode::written(index, subindex);
        return;
    }
    m_command = uint8_t(u32(commandObject, 1));
    if (m_command < 1 || m_command > commands) {
        setU32(commandObject, 3, refused);
        return;
    }
    setU32(commandObject, 3, busy);
    m_measurement.start();
}

void BenchControllerNode::finishMeasurement()
{
    setU32(commandObject, 4, u32(answerObject, m_command));
    setU32(commandObject, 3, done);
}

} // namespace vehiclesim
