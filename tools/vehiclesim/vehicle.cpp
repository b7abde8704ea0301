/*
 * Builds the simulated vehicle from a scenario: one Module per ModuleSpec, kept by node id, each
 * creating its node through makeNode, which picks the node class from the device type and from
 * whether the module boots its bootloader. Scenario events are handed out once at construction:
 * stand-alone modules keep their own, while the others land in the SD log of their leg's CPU.
 * updateLegs is the single place that powers a leg module and picks its segment, from the CPU's
 * mode, its diagnostic outputs or a manual leg switch. It runs after setIgnition, after a leg CPU
 * changes mode, after a diagnostic CPU's outputs change, and after setLegPower.
 */
#include "vehicle.h"

#include "benchcontroller.h"
#include "hminode.h"

#include "commons.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QMetaEnum>

namespace vehiclesim {

// The CPU's end of its leg bus: answers of the leg's modules go to the CPU
// running at the moment. A module whose SDO answers are muted does not answer
// its CPU either.
class Vehicle::GatewayPort : public BusEndpoint
{
public:
    explicit GatewayPort(const Faults& faults) : m_faults(faults) {}
    void deliver(const kaco::Message& frame) override
    {
        // Frames of function code 0x0B from a node listed in muteSdoNodes are dropped; all other
        // frames pass on.
        if (frame.get_function_code() == 0x0B && m_faults.muteSdoNodes.contains(frame.get_node_id()))
            return;
        // cpu is a QPointer, so it reads null once its CpuNode is destroyed, and frames then go
        // nowhere until makeNode attaches a new CPU node.
        if (cpu)
            cpu->fromLeg(frame);
    }
    QPointer<CpuNode> cpu;

private:
    // Refers to the Vehicle's own Faults, so a port must not outlive its Vehicle; the destructor
    // deletes every port.
    const Faults& m_faults;
};

Vehicle::Vehicle(const Scenario& scenario, uint32_t seed, QObject* parent)
    : QObject(parent)
    , m_scenario(scenario)
    , m_faults(seed)
    , m_bus(new BusSegment(QStringLiteral("bus"), this))
{
    for (const ModuleSpec& spec : scenario.modules) {
        // Node creation is handed back to makeNode, which also needs the Vehicle's buses and
        // gateways.
        auto* module = new Module(spec, [this](Module& m, bool bootloader, QString& error) {
            return makeNode(m, bootloader, error);
        }, this);
        // Only a CPU with a leg re-runs updateLegs, since its mode decides the power and segment
        // of that leg's modules.
        connect(module, &Module::modeChanged, this, [this](Module* m) {
            if (m->state().spec.deviceType == Commons::DEVTYPE_CPU && m->state().spec.leg >= 0)
                updateLegs();
        });
        // A later spec with the same node id replaces the earlier module in the map.
        m_modules.insert(spec.nodeId, module);
    }
    // Event logs: a CPU's SD card holds the events of its leg; a stand-alone
    // module keeps its own.
    for (Module* m : qAsConst(m_modules)) {
        const ModuleSpec& spec = m->state().spec;
        if (spec.deviceType == Commons::DEVTYPE_AC_STANDALONE || spec.deviceType == Commons::DEVTYPE_AC_LEGACY) {
            // Stand-alone and legacy modules keep their events as given, with ticks since start.
            m->state().eventMemory = spec.events;
            continue;
        }
        // A CPU logs its own events; any other module logs into its leg's CPU, and a module with
        // leg -1 finds none.
        Module* cpu = spec.deviceType == Commons::DEVTYPE_CPU ? m : cpuOfLeg(spec.leg);
        // With no CPU and no events the loop below runs zero times, so a null cpu is never
        // touched.
        if (!cpu && !spec.events.isEmpty()) {
            qWarning().noquote() << QStringLiteral("WARNING: node %1 has events but no CPU keeps them").arg(spec.nodeId);
            continue;
        }
        for (const EventSpec& e : spec.events)
            cpu->state().sdLog.append({spec.pcbSerial, (uint32_t(e.id) << 16) | e.argument, e.time, e.starts});
    }
    // Every leg holding a leg module gets a switch, on by default, including legs with a CPU;
    // setLegPower rejects any leg missing here.
    for (Module* m : qAsConst(m_modules)) {
        if (isLegModule(m))
            m_legSwitches.insert(m->state().spec.leg, true);
    }
}

Vehicle::~Vehicle()
{
    // Gateway ports are plain objects, not children of the Vehicle, so they are deleted by hand.
    for (Module* m : qAsConst(m_modules))
        m->powerOff();
    qDeleteAll(m_gateways);
}

bool Vehicle::start(QString& error)
{
    // All dictionaries are checked before anything is powered, so one missing file leaves the
    // whole vehicle off.
    for (Module* m : qAsConst(m_modules)) {
        const ModuleSpec& spec = m->state().spec;
        const QString dictionary = spec.dictionary.isEmpty() ? dictionaryForDeviceType(spec.deviceType) : spec.dictionary;
        if (!QFile::exists(dictionary)) {
            error = QStringLiteral("module \"%1\" (node %2): dictionary %3 not found").arg(spec.name).arg(spec.nodeId).arg(dictionary);
            return false;
        }
    }
    setIgnition(true);
    return true;
}

bool Vehicle::isLegModule(const Module* module) const
{
    const ModuleSpec& spec = module->state().spec;
    // A CPU with a leg sits on the outer bus itself; only the other modules of a leg sit behind
    // it.
    return spec.leg >= 0 && spec.deviceType != Commons::DEVTYPE_CPU;
}

Module* Vehicle::cpuOfLeg(int leg) const
{
    // Returns the first CPU found for the leg.
    if (leg < 0)
        return nullptr;
    for (Module* m : m_modules) {
        if (m->state().spec.deviceType == Commons::DEVTYPE_CPU && m->state().spec.leg == leg)
            return m;
    }
    return nullptr;
}

QVector<ModuleInfo> Vehicle::legModules(int leg) const
{
    QVector<ModuleInfo> list;
    for (Module* m : m_modules) {
        const ModuleState& s = m->state();
        // configCrc is read at each call, so the CPU always gets the current values.
        if (isLegModule(m) && s.spec.leg == leg)
            list.append({s.spec.deviceType, s.spec.moduleSerial, s.spec.pcbSerial, s.firmwareVersion, s.spec.nodeId,
                         s.configCrc()});
    }
    return list;
}

BusSegment* Vehicle::legBus(int leg)
{
    // Creates the bus and its gateway the first time a leg is asked for, then reuses both; the
    // gateway is attached to the leg bus as an endpoint.
    if (!m_legBuses.contains(leg)) {
        m_legBuses.insert(leg, new BusSegment(QStringLiteral("leg %1").arg(leg), this));
        m_gateways.insert(leg, new GatewayPort(m_faults));
        m_legBuses[leg]->attach(m_gateways[leg]);
    }
    return m_legBuses[leg];
}

std::unique_ptr<simnode::SimNode> Vehicle::makeNode(Module& module, bool bootloader, QString& error)
{
    ModuleState& state = module.state();
    const uint32_t type = state.spec.deviceType;
    if (bootloader) {
        std::unique_ptr<BootloaderNode> node;
        if (type == Commons::DEVTYPE_CPU) {
            auto* cpu = new DiagnosticCpuNode(state, m_faults);
            // Queued, so updateLegs runs from the event loop after the output change has returned
            // rather than inside it.
            connect(cpu, &DiagnosticCpuNode::outputsChanged, this, &Vehicle::updateLegs, Qt::QueuedConnection);
            node.reset(cpu);
        } else {
            node.reset(new BootloaderNode(state, m_faults));
        }
        // On failure the node is destroyed here and error holds the reason from setUp.
        if (!node->setUp(error))
            return nullptr;
        return node;
    }
    std::unique_ptr<ApplicationNode> node;
    if (type == Commons::DEVTYPE_CPU) {
        const int leg = state.spec.leg;
        // The leg is captured by value, so the CPU asks for its leg's module list afresh on each
        // call.
        auto* cpu = new CpuNode(state, m_faults, [this, leg] { return legModules(leg); });
        if (leg >= 0) {
            BusSegment* bus = legBus(leg);
            GatewayPort* port = m_gateways[leg];
            // The port always serves the newest CPU node; the CPU's frames go onto the leg bus
            // with the port as their source.
            port->cpu = cpu;
            connect(cpu, &CpuNode::toLeg, this, [bus, port](const kaco::Message& f) { bus->send(f, port); });
        }
        node.reset(cpu);
    } else if (type == Commons::DEVTYPE_AC_STANDALONE || type == Commons::DEVTYPE_AC_LEGACY) {
        node.reset(new StandaloneNode(state, m_faults));
    } else if (type == BenchControllerNode::deviceType) {
        node.reset(new BenchControllerNode(state, m_faults));
    } else if (isHmiType(type)) {
        node.reset(new HmiNode(state, m_faults));
    } else {
        node.reset(new ApplicationNode(state, m_faults));
    }
    if (!node->setUp(error))
        return nullptr;
    return node;
}

void Vehicle::setIgnition(bool on)
{
    m_ignition = on;
    // Leg modules are skipped here; updateLegs below handles them using the new m_ignition.
    for (Module* m : qAsConst(m_modules)) {
        if (isLegModule(m))
            continue;
        m->setSegment(m_bus);
        if (on)
            m->powerOn();
        else
            m->powerOff();
    }
    updateLegs();
}

void Vehicle::updateLegs()
{
    if (m_updatingLegs)
        return; // a CPU's change while legs are being switched is taken up by this run
    m_updatingLegs = true;
    for (Module* m : qAsConst(m_modules)) {
        if (!isLegModule(m))
            continue;
        const int leg = m->state().spec.leg;
        Module* cpu = cpuOfLeg(leg);
        // For example, with the ignition on: a CPU in application puts the module on the leg bus;
        // a CPU in bootloader with output 3 on keeps it on the outer bus, powered; a CPU that is
        // off or booting leaves it unpowered; with no CPU the leg switch decides.
        bool powered = m_ignition;
        BusSegment* segment = m_bus;
        if (cpu) {
            switch (cpu->mode()) {
            case Module::Mode::application:
                segment = legBus(leg);
                break;
            case Module::Mode::bootloader: {
                auto* diag = qobject_cast<DiagnosticCpuNode*>(cpu->node());
                powered = powered && diag && (diag->output(2) || diag->output(3) || diag->output(4));
                break;
            }
            case Module::Mode::off:
            case Module::Mode::booting:
                powered = false;
                break;
            }
        } else {
            powered = powered && m_legSwitches.value(leg, true);
        }
        // A module being switched off goes down while still on its old segment, and one being
        // powered comes up already on its new one.
        if (!powered)
            m->powerOff();
        m->setSegment(segment);
        if (powered)
            m->powerOn();
    }
    m_updatingLegs = false;
}

bool Vehicle::setLegPower(int leg, bool on, QString& error)
{
    if (!m_legSwitches.contains(leg)) {
        error = QStringLiteral("no module on leg %1").arg(leg);
        return false;
    }
    // With a CPU, leg power is the diagnostic CPU's outputs 2 to 4 in object 0x3000, all three
    // written together; a CPU in any other mode refuses.
    if (Module* cpu = cpuOfLeg(leg)) {
        auto* diag = qobject_cast<DiagnosticCpuNode*>(cpu->node());
        if (!diag) {
            error = QStringLiteral("leg %1 is supplied by its CPU (node %2), which is not in diagnostic mode")
                        .arg(leg).arg(cpu->nodeId());
            return false;
        }
        for (uint8_t output = 2; output <= 4; ++output)
            diag->set_value(0x3000, output, {uint8_t(on ? 1 : 0)});
    } else {
        m_legSwitches[leg] = on;
    }
    updateLegs();
    return true;
}

bool Vehicle::setSilent(int nodeId, bool silent, QString& error)
{
    Module* m = module(nodeId);
    if (!m) {
        error = QStringLiteral("no module with node %1").arg(nodeId);
        return false;
    }
    m->setSilent(silent);
    return true;
}

bool Vehicle::restartModule(int nodeId, QString& error)
{
    Module* m = module(nodeId);
    if (!m) {
        error = QStringLiteral("no module with node %1").arg(nodeId);
        return false;
    }
    // Any mode but off may restart, booting included.
    if (m->mode() == Module::Mode::off) {
        error = QStringLiteral("node %1 has no supply").arg(nodeId);
        return false;
    }
    m->restart();
    return true;
}

bool Vehicle::setAccessLevel(int nodeId, int level, QString& error)
{
    Module* m = module(nodeId);
    // The node check comes first, so a missing node and a node of another type give the same
    // message.
    if (!m || m->state().spec.deviceType != Commons::DEVTYPE_CPU) {
        error = QStringLiteral("node %1 is no CPU").arg(nodeId);
        return false;
    }
    if (level < 1 || level > 3) {
        error = QStringLiteral("access level %1 is not 1, 2 or 3").arg(level);
        return false;
    }
    // Kept in the module state even when the running node is no CpuNode.
    m->state().accessLevel = uint8_t(level);
    if (auto* cpu = qobject_cast<CpuNode*>(m->node()))
        cpu->setAccessLevel(uint8_t(level));
    return true;
}

bool Vehicle::addEvent(int nodeId, uint16_t id, uint16_t argument, QString& error)
{
    Module* m = module(nodeId);
    if (!m) {
        error = QStringLiteral("no module with node %1").arg(nodeId);
        return false;
    }
    // A stand-alone module that is not running a StandaloneNode at the moment falls through to the
    // CPU path.
    if (auto* own = qobject_cast<StandaloneNode*>(m->node())) {
        own->addEvent(id, argument);
        return true;
    }
    Module* cpu = m->state().spec.deviceType == Commons::DEVTYPE_CPU ? m : cpuOfLeg(m->state().spec.leg);
    auto* keeper = cpu ? qobject_cast<CpuNode*>(cpu->node()) : nullptr;
    if (!keeper) {
        error = QStringLiteral("node %1 keeps no event log at the moment").arg(nodeId);
        return false;
    }
    if (cpu == m) {
        keeper->addEvent(id, argument);
    } else {
        // A leg module's event goes straight into the CPU's SD log, stamped with the wall clock
        // and the module's starts, then the log size is written to 0x3001 sub 1, low byte first:
        // 300 entries give {0x2C, 0x01, 0, 0}.
        cpu->state().sdLog.append({m->state().spec.pcbSerial, (uint32_t(id) << 16) | argument,
                                   uint32_t(QDateTime::currentSecsSinceEpoch()), m->state().starts});
        keeper->set_value(0x3001, 1, {uint8_t(cpu->state().sdLog.size()), uint8_t(cpu->state().sdLog.size() >> 8), 0, 0});
    }
    return true;
}

QStringList Vehicle::describe() const
{
    const QMetaEnum types = QMetaEnum::fromType<Commons::DeviceType>();
    QStringList lines;
    for (Module* m : m_modules) {
        const ModuleSpec& spec = m->state().spec;
        // valueToKey gives null for a type outside the enum, which then shows as eight hex digits.
        const char* typeName = types.valueToKey(int(spec.deviceType));
        QString where = m->segment() ? m->segment()->name() : QStringLiteral("no bus");
        lines << QStringLiteral("node %1 %2 %3 (%4)%5: %6 on %7%8")
                     .arg(spec.nodeId, 3)
                     .arg(typeName ? QString::fromLatin1(typeName) : QStringLiteral("0x%1").arg(spec.deviceType, 8, 16, QLatin1Char('0')))
                     .arg(spec.name)
                     .arg(QStringLiteral("firmware %1").arg(m->state().firmwareVersion, 8, 16, QLatin1Char('0')))
                     .arg(spec.leg >= 0 ? QStringLiteral(", leg %1").arg(spec.leg) : QString())
                     .arg(m->modeText(), where)
                     .arg(m->isSilent() ? QStringLiteral(", silent") : QString());
    }
    return lines;
}

} // namespace vehiclesim
