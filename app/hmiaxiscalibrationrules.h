#pragma once

#include <QVector>

// The rules of calibrating one axis (steering or gas/brake) of a system's HMI
// modules: how a module is led into its configuration state, which control
// words Start and Save send, when a force-feedback calibration has finished,
// and the ranges the dialog shows per device type.
namespace HmiAxisCalibrationRules {

// --- Leading a module into its configuration state ---------------------------

// The configuration state is polled every tick; a state command is sent again
// when the module has not moved on after this many ticks.
constexpr int tickMs = 100;
constexpr int resendTicks = 10;

// Where one module stands on its way to the configuration state.
struct Progress {
    bool ready = false;
    int commandedFor = -1; // the state the last command was sent in, -1 for none
    int ticksLeft = 0;     // ticks until that command is sent again
    bool operator==(const Progress& o) const
    {
        return ready == o.ready && commandedFor == o.commandedFor && ticksLeft == o.ticksLeft;
    }
};

// One tick for one module: its progress after the tick and the state command
// to send now (0 for none). `state` is the module's state, or -1 while it is not known.
struct Tick {
    Progress progress;
    int command = 0;
};
Tick tick(const Progress& progress, int state);

// --- Control words -------------------------------------------------------------

bool isForceFeedback(uint deviceType);
// A force-feedback module finds the ends of its steering axis by itself.
bool activeCalibration(bool forceFeedback, bool gasBrake);
int axisFlag(bool gasBrake);
// What Start writes to a module's HMI control word.
int startWord(bool gasBrake, bool forceFeedback);
// Save tells a module its axis is calibrated unless the module calibrated it
// by itself (the gas/brake axis of a force-feedback module is passive).
bool writesDone(bool gasBrake, bool forceFeedback);
int doneWord(bool gasBrake);

// A force-feedback module's control word as read back while it calibrates;
// `fresh` when it was read after Start wrote (an older value tells nothing of this run).
struct Reading {
    bool fresh = false;
    int word = 0;
};
// An active calibration is over when every force-feedback module reads exactly "calibration done".
bool selfCalibrated(const QVector<Reading>& forceFeedbackModules);

bool saveEnabled(bool forceFeedback, bool gasBrake, bool calibrating, bool done);

// --- Ranges by device type ---------------------------------------------------------

struct Range {
    int min = 0;
    int max = 0;
};
// "Center to Lock Angle" in degrees.
Range lockAngleRange(uint deviceType);
// One lock angle per force-feedback device type present, in order of first appearance.
QVector<uint> lockAngleTypes(const QVector<uint>& deviceTypes);
// Largest angle in degrees the axis shows either side of neutral.
int angleLimit(uint deviceType);

} // namespace HmiAxisCalibrationRules
