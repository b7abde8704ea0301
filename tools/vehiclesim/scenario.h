#pragma once

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

#include <cstdint>

namespace vehiclesim {

using Address = QPair<uint16_t, uint8_t>; // index, sub-index

// One stored event of a module's log.
struct EventSpec {
    uint16_t id = 0;       // level in the upper four bits, 12-bit code
    uint16_t argument = 0;
    uint32_t ticks = 0;    // event memory of a stand-alone module: ms since its start
    uint32_t time = 0;     // SD-card log of a CPU: seconds since the epoch
    uint16_t starts = 1;   // SD-card log: the module's number of starts
};

// A live value that changes by itself.
struct GeneratorSpec {
    enum class Kind { constant, ramp, sweep, noise };
    Address object;
    Kind kind = Kind::constant;
    double min = 0;
    double max = 0;
    int periodMs = 1000;
};

// One module of the vehicle as the scenario describes it.
struct ModuleSpec {
    QString name;
    uint8_t nodeId = 0;
    uint32_t deviceType = 0;
    QString dictionary;           // EDS path or resource; empty: chosen by device type
    uint32_t moduleSerial = 0;    // packed a.bb.cc.dddd
    uint16_t moduleVersion[2] = {1, 0};
    uint32_t pcbSerial = 0;
    uint16_t pcbVersion = 1;
    uint32_t firmwareVersion = 0x24090904;
    int leg = -1;                 // -1: on the bus itself, not behind a CPU
    uint32_t productId = 0;
    uint32_t interfaceVariant = 0xEE300000;
    uint32_t interfaceVersion = 0x00090000;
    uint16_t heartbeatMs = 500;
    bool startInBootloader = false;
    bool applicationValid = true; // false: the module finds no application and stays in its bootloader
    int eraseMs = 1500;
    int moduleInfoDelayMs = 1500;
    int logEntryDelayMs = 5;
    uint8_t accessLevel = 3;
    QVector<int32_t> errorFields;
    QVector<EventSpec> events;
    QVector<GeneratorSpec> generators;
    QMap<Address, qint64> values; // initial values beyond the dictionary defaults
};

struct Scenario {
    QString name;
    QString description;
    QVector<ModuleSpec> modules;
};

// Reads scenarios from JSON. Every fault names the file, the line and the field.
class ScenarioParser
{
public:
    // A name of a shipped scenario ("standalone", "system", "diagnostic",
    // "bootloader") or a file path.
    static bool load(const QString& nameOrPath, Scenario& scenario, QString& error);
    static bool parse(const QByteArray& text, const QString& fileName, Scenario& scenario, QString& error);
    static QStringList shippedScenarios();

    static uint32_t packSerial(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    static bool parseSerial(const QString& text, uint32_t& serial);
    static bool parseAddress(const QString& text, Address& address);
};

} // namespace vehiclesim
