#include "hminode.h"

#include "commons.h"

#include <QLoggingCategory>

namespace vehiclesim {

Q_DECLARE_LOGGING_CATEGORY(lcModules)

namespace {
constexpr uint32_t kLocalControl = 0x08000021;
} // namespace

uint8_t HmiNode::initialState() const
{
    return Commons::FSM_State_WaitActive;
}

bool HmiNode::isForceFeedback() const
{
    return (m_state.spec.deviceType & Commons::FLAG_FF) != 0;
}

uint32_t HmiNode::on_write(simnode::ObjectDictionary& dictionary, uint16_t index, uint8_t subindex,
                           const std::vector<uint8_t>& value)
{
    // Outside its configuration state an HMI refuses calibration commands.
    // (The dictionary is the one handed in: the node's own accessors would wait
    // for the lock this write holds.)
    if (index == 0x2004 && subindex == 3) {
        const std::vector<uint8_t> state = dictionary.value(0x2004, 1);
        if (state.empty() || state[0] != Commons::FSM_State_Config)
            return kLocalControl;
    }
    return ApplicationNode::on_write(dictionary, index, subindex, value);
}

void HmiNode::written(uint16_t index, uint8_t subindex)
{
    ApplicationNode::written(index, subindex);
    if (index == 0x2004 && subindex == 3)
        controlWord(u32(0x2004, 3));
}

void HmiNode::controlWord(uint32_t word)
{
    const bool steer = word & Commons::FLAG_AxisSteer;
    if (word & Commons::AbortCalibration) {
        delete m_selfCalibration;
        m_selfCalibration = nullptr;
        return;
    }
    if ((word & Commons::CalibrationDone) != 0) {
        qCInfo(lcModules).noquote() << QStringLiteral("[%1] %2 axis calibrated")
                                           .arg(node_id())
                                           .arg(steer ? QStringLiteral("steering") : QStringLiteral("gas/brake"));
        return;
    }
    if (!(word & Commons::ApplyNeutral) || !steer || !isForceFeedback())
        return;
    // The motor finds both stops by itself, then reports the calibration done.
    delete m_selfCalibration;
    m_selfCalibration = new QTimer(this);
    m_selfCalibration->setSingleShot(true);
    connect(m_selfCalibration, &QTimer::timeout, this, [this] {
        setU32(0x2004, 3, Commons::CalibrationDone);
        qCInfo(lcModules).noquote() << QStringLiteral("[%1] force feedback calibrated").arg(node_id());
    });
    m_selfCalibration->start(selfCalibrationMs);
}

} // namespace vehiclesim
