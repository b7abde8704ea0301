#pragma once

#include "faults.h"
#include "modulestate.h"

#include "sim_node.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTimer>

#include <functional>

namespace vehiclesim {

// What a module reports about itself in a CPU's module-information table.
struct ModuleInfo {
    uint32_t deviceType;
    uint32_t moduleSerial;
    uint32_t pcbSerial;
    uint32_t firmwareVersion;
    uint8_t nodeId;
    uint16_t configCrc;
};

// Dictionary file for a device type, as the program chooses it.
QString dictionaryForDeviceType(uint32_t deviceType);
uint32_t bootloaderTypeFor(uint32_t applicationType);
// HMI modules of every kind (micro wheels, joysticks, tilters, sliders, brake levers).
bool isHmiType(uint32_t deviceType);

// A module running its application: identity, state machine, protected writes
// behind the challenge, error field, "save" of the written parameters, live
// values from generators.
class ApplicationNode : public simnode::SimNode
{
    Q_OBJECT

public:
    ApplicationNode(ModuleState& state, Faults& faults, QObject* parent = nullptr);

    // Loads the dictionary and the module's values; false with error set when
    // the dictionary cannot be read.
    virtual bool setUp(QString& error);
    // Adds a runtime event to the module's own log.
    virtual void addEvent(uint16_t id, uint16_t argument);

    static constexpr uint32_t challengeKey = 0x5A3C9E17;
    static constexpr uint32_t saveSignature = 0x65766173; // "save"
    // Boards without a device type take their kind here (see the unset dictionary).
    static constexpr uint16_t deviceTypeSetting = 0x2003;

protected:
    uint32_t on_read(simnode::ObjectDictionary& dictionary, uint16_t index, uint8_t subindex) override;
    uint32_t on_write(simnode::ObjectDictionary& dictionary, uint16_t index, uint8_t subindex,
                      const std::vector<uint8_t>& value) override;
    void written(uint16_t index, uint8_t subindex) override;

    void setU32(uint16_t index, uint8_t subindex, uint32_t value);
    uint32_t u32(uint16_t index, uint8_t subindex) const;
    virtual bool isProtected(uint16_t index) const;
    virtual uint8_t initialState() const { return 19; } // running
    // A state command written to 0x2004/2.
    virtual void stateCommand(uint8_t command);
    // After the inputs moved: values the module derives from them.
    virtual void inputsMoved() {}
    double number(uint16_t index, uint8_t subindex) const;

    ModuleState& m_state;
    Faults& m_faults;
    QElapsedTimer m_uptime;

private:
    void tick();

    uint32_t m_challenge = 0;
    bool m_unlocked = false;
    QSet<Address> m_written; // parameters written over the bus since start
    QTimer m_generatorTimer;
};

// A CPU in its application: gateway 0x3002 to the modules on its leg, module
// information 0x3200 (ready after a delay), SD-card log 0x3001, and the SRDOs
// that carry its safety state and the program's access level.
class CpuNode : public ApplicationNode
{
    Q_OBJECT

public:
    using LegDirectory = std::function<QVector<ModuleInfo>()>;
    CpuNode(ModuleState& state, Faults& faults, LegDirectory legModules, QObject* parent = nullptr);

    bool setUp(QString& error) override;
    void addEvent(uint16_t id, uint16_t argument) override;
    void setAccessLevel(uint8_t level);

    static constexpr int srdoPeriodMs = 100;
    static constexpr int gatewayTimeoutMs = 80;
    // The real-time clock (seconds since the epoch) that stamps the SD-card log.
    static constexpr uint16_t systemTimeIndex = 0x3040;

public slots:
    // A frame of the CPU's leg bus (answers of the modules behind it).
    void fromLeg(const kaco::Message& frame);

signals:
    void toLeg(const kaco::Message& frame);

protected:
    uint32_t on_read(simnode::ObjectDictionary& dictionary, uint16_t index, uint8_t subindex) override;
    uint32_t on_write(simnode::ObjectDictionary& dictionary, uint16_t index, uint8_t subindex,
                      const std::vector<uint8_t>& value) override;
    void written(uint16_t index, uint8_t subindex) override;
    bool isProtected(uint16_t index) const override;

private:
    void startGatewayRequest();
    void finishGatewayRequest(bool ok, uint32_t value);
    void publishModuleInformation();
    void sendSrdo();
    uint32_t clockSeconds() const;

    LegDirectory m_legModules;
    QTimer m_srdoTimer;
    QTimer m_gatewayTimeout;
    uint8_t m_gatewayNode = 0;
    bool m_gatewayBusy = false;
    // SD-card log: the requested entry and when it was asked for.
    uint32_t m_requestedEntry = 0;
    QElapsedTimer m_requestClock;
};

// The stand-alone accelerator module: event memory 0x2008 read entry by entry,
// start-up and runtime events at every start, transmit PDOs as its mapping
// objects say. Calibration: "deactivate" keeps the calibration objects as they
// are, "reset" brings them back, "apply calibration" stores them (they then
// survive a restart without "save"). Driven pedal and HMI inputs are turned
// into the module's signals through the applied ranges and the curve, and a
// pressed pedal moves the module into its OEM-pedal state.
class StandaloneNode : public ApplicationNode
{
    Q_OBJECT

public:
    using ApplicationNode::ApplicationNode;
    bool setUp(QString& error) override;
    void addEvent(uint16_t id, uint16_t argument) override;

protected:
    uint32_t on_read(simnode::ObjectDictionary& dictionary, uint16_t index, uint8_t subindex) override;
    uint32_t on_write(simnode::ObjectDictionary& dictionary, uint16_t index, uint8_t subindex,
                      const std::vector<uint8_t>& value) override;
    bool isProtected(uint16_t) const override { return false; }
    uint8_t initialState() const override;
    void stateCommand(uint8_t command) override;
    void inputsMoved() override;

private:
    // Travel (0..1) of a raw value within a calibrated range; -1 when the range is not calibrated.
    static double travel(double raw, double min, double max, double zero);
    double curve(double percent) const;

    int m_cursor = 0;
    QMap<Address, std::vector<uint8_t>> m_calibrationBefore; // taken by "deactivate"
};

// A module in its bootloader: program control 0x1F51 (3 erases the application
// area, reporting progress by emergency), program data 0x1F50 by segmented or
// block download, application identification 0x1F56 non-zero after a good image.
//
// A simulated image is any byte string whose last two bytes are the CRC-16/ARC
// (little-endian) of the rest; its first four bytes (little-endian) are the
// firmware version it carries.
class BootloaderNode : public simnode::SimNode
{
    Q_OBJECT

public:
    BootloaderNode(ModuleState& state, Faults& faults, QObject* parent = nullptr);
    virtual bool setUp(QString& error);

    enum class Flash { programmed, erasing, erased, failed };
    Flash flashState() const { return m_flash; }

    static constexpr int erasePages = 8;

protected:
    uint32_t on_read(simnode::ObjectDictionary& dictionary, uint16_t index, uint8_t subindex) override;
    uint32_t on_write(simnode::ObjectDictionary& dictionary, uint16_t index, uint8_t subindex,
                      const std::vector<uint8_t>& value) override;
    void written(uint16_t index, uint8_t subindex) override;

    ModuleState& m_state;
    Faults& m_faults;

private:
    void erasePage();
    void report(uint8_t code);
    void checkImage(simnode::ObjectDictionary& dictionary, const std::vector<uint8_t>& image);

    Flash m_flash = Flash::programmed;
    int m_pagesErased = 0;
    QTimer m_eraseTimer;
};

// A CPU in its bootloader ("diagnostic mode"): also switches the supply outputs
// 0x3000 that feed its leg.
class DiagnosticCpuNode : public BootloaderNode
{
    Q_OBJECT

public:
    using BootloaderNode::BootloaderNode;
    bool output(uint8_t number) const;

signals:
    void outputsChanged();

protected:
    void written(uint16_t index, uint8_t subindex) override;
};

} // namespace vehiclesim
