#pragma once

#include <QString>
#include <QVariantMap>
#include <QVector>

#include <array>

// The rules of teaching an accelerator module the ranges of its pedal and HMI
// inputs: what the user's movements show of a channel, whether two pedal
// channels move together, and what OK writes.
namespace PedalCalibrationRules {

// Travel of a value in percent from the rest position (the minimum or the
// maximum) towards the other end; 0 without a span or with the rest between.
double travel(double value, double min, double max, double zero);

// A channel counts once the span it was moved through exceeds this many raw units.
constexpr double minimumSpan = 250;
// Two pedal channels whose travels differ by more than this are not proportional.
constexpr double proportionalTolerance = 40;

// What the user's movements show of one raw input channel.
struct Channel {
    double zero = 0; // rest position: the first value seen, then the end it returns to
    double min = 0;
    double max = 0;
    double value = 0;
    double percent = 0; // travel from the rest position towards the other end
    bool valid = false;
    bool ascending = false;
    bool descending = false;
    bool percentValid = false;

    // The state after a new value; `seenMin`/`seenMax` are the least and
    // greatest values since the calibration started.
    Channel tracked(double newValue, double seenMin, double seenMax) const;
    QVariantMap toMap() const;
};

// False once both travels are known and differ by more than the tolerance.
bool proportional(const Channel& a, const Channel& b);

enum class PedalStatus { calibrate, pedal, kickdown, idleKickdown, none };
PedalStatus pedalStatus(const std::array<Channel, 3>& pedal, bool proportional1, bool proportional2);

// One write of a calibration: a catalogue entry and the module's number for it.
struct Write {
    QString entry;
    double value;
    bool operator==(const Write& other) const { return entry == other.entry && value == other.value; }
};

// What OK does. `items` are the inputs calibrated: 0..3 the HMI inputs
// (analogue 1, 2, digital 1, 2), 4 the pedal.
struct Plan {
    bool refused = false; // more than two HMI inputs were moved
    QVector<Write> writes;
    QVector<int> items;
    bool apply() const { return !items.isEmpty(); }
};

constexpr int pedalItem = 4;

// Channel types the module takes.
constexpr int typeUndefined = 0;
constexpr int typeSwitchedUp = 5;
constexpr int typeSwitchedDown = 6;
constexpr int typeDisabled = 245;

// `hmi` is empty for an accelerator module of a system (it has no HMI inputs).
Plan plan(bool standalone, const std::array<Channel, 3>& pedal, const QVector<Channel>& hmi, bool proportional1,
          bool proportional2);

// The catalogue entries of the raw values the calibration watches.
QString pedalRawEntry(bool standalone, int channel);
QString hmiRawEntry(int input);

} // namespace PedalCalibrationRules
