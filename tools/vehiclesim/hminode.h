#pragma once

#include "modulenodes.h"

namespace vehiclesim {

// An HMI module in a system: it waits for its CPU to activate it (state 22),
// passes its self test on command (23, then 24) and takes the HMI control word
// 0x2004/3 only in its configuration state (26). A force-feedback device told
// to take its neutral position on the steering axis calibrates itself and
// reports CalibrationDone in the control word; a passive device takes the
// ends its raw channels reach between the neutral and the done command.
class HmiNode : public ApplicationNode
{
    Q_OBJECT

public:
    using ApplicationNode::ApplicationNode;

    static constexpr int selfCalibrationMs = 1500;

protected:
    uint32_t on_write(simnode::ObjectDictionary& dictionary, uint16_t index, uint8_t subindex,
                      const std::vector<uint8_t>& value) override;
    void written(uint16_t index, uint8_t subindex) override;
    uint8_t initialState() const override;

private:
    bool isForceFeedback() const;
    void controlWord(uint32_t word);

    QTimer* m_selfCalibration = nullptr;
};

} // namespace vehiclesim
