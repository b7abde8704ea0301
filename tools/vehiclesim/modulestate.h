#pragma once

#include "scenario.h"

#include <QMap>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <vector>

namespace vehiclesim {

// One record of a CPU's SD-card event log.
struct SdLogEntry {
    uint32_t pcbSerial = 0;
    uint32_t event = 0; // event identifier << 16 | argument
    uint32_t time = 0;  // seconds since the epoch
    uint16_t starts = 0;
};

// An input of a module driven from outside (the control protocol): a pedal or
// HMI channel held at a value, moved once through its travel, or a switch
// channel that jumps as its leader channel moves.
struct ChannelDrive {
    enum class Kind { hold, sweep, idleSwitch, kickDown };
    Kind kind = Kind::hold;
    double from = 0;  // hold: the value; sweep: rest position
    double to = 0;    // sweep: end of travel
    int periodMs = 0; // sweep: rest -> end of travel -> rest
    qint64 startMs = 0;
    Address leader;   // switches: the channel whose travel they follow
    double rest = 0;  // switches: value at rest and when switched
    double active = 0;

    // Value at a time (ms on the steady clock); switches need their leader's travel (0..1).
    double valueAt(qint64 nowMs, double leaderTravel = 0) const;
    // Travel of a hold or sweep between its rest position and its end (0..1).
    double travel(double value) const;
};

// Milliseconds on the simulator's steady clock (drives are timed on it).
qint64 simClockMs();

// What a module keeps while it is switched off or changes between its
// application and its bootloader: stored parameters, firmware, logs.
struct ModuleState {
    ModuleSpec spec;
    uint32_t firmwareVersion = 0;
    bool applicationValid = true;
    QMap<Address, std::vector<uint8_t>> storedParameters; // written and then saved with "save"
    QVector<int32_t> errorFields;
    QVector<EventSpec> eventMemory; // stand-alone module
    QVector<SdLogEntry> sdLog;      // CPU
    qint64 clockOffsetSeconds = 0;  // CPU: its real-time clock against the host's,
    bool clockSet = false;          // taken from the scenario at the first start
    uint8_t accessLevel = 3;
    uint32_t runtimeSeconds = 0;
    uint16_t starts = 0;
    QMap<Address, ChannelDrive> drives; // inputs driven from outside (they are not the module's own)
    QStringList writeJournal;           // "IIIIsubSS=value" of each write over the bus, oldest first

    uint16_t configCrc() const;
};

} // namespace vehiclesim
