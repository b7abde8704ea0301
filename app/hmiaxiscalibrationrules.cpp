/*
 * Pure functions that decide what an axis calibration sends and shows, from a module's reported
 * state and its device type. They keep no state of their own: the caller keeps each module's
 * Progress and passes it back in on the next tick. tick() returns the next Progress and at most
 * one state command. The control-word, save and range functions depend only on the flags and type
 * codes they are given.
 */
#include "hmiaxiscalibrationrules.h"

#include "commons.h"

#include <algorithm>

namespace HmiAxisCalibrationRules {

Tick tick(const Progress& progress, int state)
{
    Tick t{progress, 0};
    // Once a module is ready it stays ready, and no further command is sent, whatever state it
    // reports later.
    if (progress.ready)
        return t;
    int command = 0;
    switch (state) {
    // Reaching the configuration state marks the module ready without sending anything.
    case Commons::FSM_State_Config:
        t.progress.ready = true;
        return t;
    // A module waiting to become active is told to run its self test. A module waiting to run is
    // sent straight to the configuration state.
    case Commons::FSM_State_WaitActive:
        command = Commons::FSM_State_SelftestActive;
        break;
    case Commons::FSM_State_WaitRun:
        command = Commons::FSM_State_Config;
        break;
    default:
        // On its way (self test, start-up) or not known yet: wait.
        return t;
    }
    // Sent again only when the module has not moved on for a while.
    if (progress.commandedFor == state && --t.progress.ticksLeft > 0)
        return t;
    // Worked case: the first tick in WaitRun sets commandedFor to that state and ticksLeft to 10,
    // and sends Config. The next nine ticks in the same state count the copy down from 9 to 1 and
    // send nothing. The tick after that reaches 0 and sends Config again, so a stuck module is
    // commanded every ten ticks. A change of state commands at once.
    t.progress.commandedFor = state;
    t.progress.ticksLeft = resendTicks;
    t.command = command;
    return t;
}

bool isForceFeedback(uint deviceType)
{
    return (deviceType & Commons::FLAG_FF) != 0;
}

bool activeCalibration(bool forceFeedback, bool gasBrake)
{
    return forceFeedback && !gasBrake;
}

int axisFlag(bool gasBrake)
{
    return gasBrake ? Commons::FLAG_AxisGasBrake : Commons::FLAG_AxisSteer;
}

// Example: steering on a force-feedback module gives ApplyNeutral | FLAG_AxisSteer |
// UpdateFeedbackParams, while gas/brake on a passive module gives ApplyNeutral |
// FLAG_AxisGasBrake.
int startWord(bool gasBrake, bool forceFeedback)
{
    return Commons::ApplyNeutral | axisFlag(gasBrake) | (forceFeedback ? Commons::UpdateFeedbackParams : 0);
}

bool writesDone(bool gasBrake, bool forceFeedback)
{
    return gasBrake || !forceFeedback;
}

int doneWord(bool gasBrake)
{
    return Commons::CalibrationDone | axisFlag(gasBrake);
}

// An empty list is never self-calibrated. A stale reading, or a word with any other bits set,
// keeps the result false.
bool selfCalibrated(const QVector<Reading>& forceFeedbackModules)
{
    return !forceFeedbackModules.isEmpty()
           && std::all_of(forceFeedbackModules.cbegin(), forceFeedbackModules.cend(), [](const Reading& r) {
                  return r.fresh && r.word == Commons::CalibrationDone;
              });
}

// Force-feedback steering can be saved only once done. Passive modules and force-feedback
// gas/brake can be saved while calibrating.
bool saveEnabled(bool forceFeedback, bool gasBrake, bool calibrating, bool done)
{
    return (!forceFeedback && calibrating) || (forceFeedback && gasBrake && calibrating) || (forceFeedback && done);
}

Range lockAngleRange(uint deviceType)
{
    switch (deviceType) {
    case Commons::DEVTYPE_HMI_4WJ_FF:
    case Commons::DEVTYPE_HMI_4WJ_FFP:
        return {35, 80};
    case Commons::DEVTYPE_HMI_MICROWHEEL_FF:
        return {90, 720};
    default:
        return {30, 1000};
    }
}

// Example: the types {FF a, passive b, FF a, FF c} give {a, c}.
QVector<uint> lockAngleTypes(const QVector<uint>& deviceTypes)
{
    QVector<uint> types;
    for (uint type : deviceTypes) {
        if (isForceFeedback(type) && !types.contains(type))
            types << type;
    }
    return types;
}

// Any type not listed here gets 1000 degrees.
int angleLimit(uint deviceType)
{
    switch (deviceType) {
    case Commons::DEVTYPE_HMI_TILTER:
    case Commons::DEVTYPE_HMI_BRAKE_LEVER:
        return 50;
    case Commons::DEVTYPE_HMI_2WJS:
    case Commons::DEVTYPE_HMI_2WJGB:
    case Commons::DEVTYPE_HMI_4WJ:
    case Commons::DEVTYPE_HMI_4WJ_FFP:
    case Commons::DEVTYPE_HMI_4WJ_FF:
        return 120;
    case Commons::DEVTYPE_HMI_MICROWHEEL:
    case Commons::DEVTYPE_HMI_MICROWHEEL_FF:
        return 800;
    default:
        return 1000;
    }
}

} // namespace HmiAxisCalibrationRules
