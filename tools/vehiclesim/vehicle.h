#pragma once

#include "bussegment.h"
#include "faults.h"
#include "module.h"
#include "modulenodes.h"
#include "scenario.h"

#include <QMap>
#include <QObject>
#include <QPointer>

namespace vehiclesim {

// The simulated vehicle: its modules, the CAN bus the program sees, and behind
// each CPU the bus of its leg. Modules of a leg are reached only through their
// CPU's gateway while the CPU runs its application; while the CPU sits in its
// bootloader they hang on the outer bus, powered by its supply outputs 2 to 4.
class Vehicle : public QObject
{
    Q_OBJECT

public:
    explicit Vehicle(const Scenario& scenario, uint32_t seed = 1, QObject* parent = nullptr);
    ~Vehicle() override;

    // Checks that every module's dictionaries can be read, then switches the
    // ignition on.
    bool start(QString& error);

    BusSegment* bus() { return m_bus; }
    Faults& faults() { return m_faults; }
    const Scenario& scenario() const { return m_scenario; }
    QList<Module*> modules() const { return m_modules.values(); }
    Module* module(int nodeId) const { return m_modules.value(nodeId); }

    // Run-time control; each returns false with a reason in error.
    void setIgnition(bool on);
    bool ignition() const { return m_ignition; }
    bool setLegPower(int leg, bool on, QString& error);
    bool setSilent(int nodeId, bool silent, QString& error);
    bool restartModule(int nodeId, QString& error);
    bool setAccessLevel(int nodeId, int level, QString& error);
    bool addEvent(int nodeId, uint16_t id, uint16_t argument, QString& error);

    QStringList describe() const;

private:
    class GatewayPort;

    std::unique_ptr<simnode::SimNode> makeNode(Module& module, bool bootloader, QString& error);
    Module* cpuOfLeg(int leg) const;
    bool isLegModule(const Module* module) const;
    QVector<ModuleInfo> legModules(int leg) const;
    BusSegment* legBus(int leg);
    void updateLegs();

    Scenario m_scenario;
    Faults m_faults;
    BusSegment* m_bus;
    QMap<int, BusSegment*> m_legBuses;
    QMap<int, GatewayPort*> m_gateways;
    QMap<int, bool> m_legSwitches; // legs without a CPU
    QMap<int, Module*> m_modules;  // by node id
    bool m_ignition = false;
    bool m_updatingLegs = false;
};

} // namespace vehiclesim
