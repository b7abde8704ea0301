#pragma once

#include "scenario.h"

#include <QMap>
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
    uint8_t accessLevel = 3;
    uint32_t runtimeSeconds = 0;
    uint16_t starts = 0;

    uint16_t configCrc() const;
};

} // namespace vehiclesim
