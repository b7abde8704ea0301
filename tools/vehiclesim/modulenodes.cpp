/*
 * Builds the simulated dictionaries behind a Module. ApplicationNode loads the dictionary for the
 * device type, writes identity and scenario values over it, and moves inputs with a 50 ms tick.
 * CpuNode and StandaloneNode extend setUp, on_read, on_write, written and stateCommand, and call
 * the ApplicationNode version first. BootloaderNode models erasing and programming the application
 * area, and DiagnosticCpuNode builds on it. Every node writes what must survive a restart (stored
 * parameters, logs, event memory, firmware version, application validity) into the shared
 * ModuleState. Faults supplies injected aborts, refusals and random numbers.
 */
#include "modulenodes.h"

#include "commons.h"
#include "edsloader.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QtMath>

namespace vehiclesim {

Q_LOGGING_CATEGORY(lcModules, "vantor.sim.modules")

namespace {

// Codes returned from the on_read and on_write hooks to refuse an access; a hook returning 0
// refuses nothing.
constexpr uint32_t kGeneralError = 0x08000000;
constexpr uint32_t kNotStored = 0x08000020;
constexpr uint32_t kLocalControl = 0x08000021;
constexpr uint32_t kDeviceState = 0x08000022;
constexpr uint32_t kInvalidValue = 0x06090030;

std::vector<uint8_t> le(uint64_t value, size_t size)
{
    // Little-endian encoding truncated to size bytes, e.g. le(0x1234, 1) gives {0x34}.
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(value >> (8 * i));
    return bytes;
}

uint64_t fromLe(const std::vector<uint8_t>& bytes, size_t size = 8)
{
    // Reads at most size bytes, and missing high bytes count as zero: {0x34, 0x12} gives 0x1234,
    // and an empty vector gives 0.
    uint64_t v = 0;
    for (size_t i = 0; i < bytes.size() && i < size; ++i)
        v |= uint64_t(bytes[i]) << (8 * i);
    return v;
}

// Writes a number into an existing entry with that entry's own width.
void setNumber(simnode::SimNode& node, uint16_t index, uint8_t sub, uint64_t value)
{
    // The width comes from the existing entry. A missing entry (size 0) or one wider than 8 bytes
    // is skipped, so setNumber never creates objects.
    const size_t size = node.value(index, sub).size();
    if (size > 0 && size <= 8)
        node.set_value(index, sub, le(value, size));
}

void setNumber(simnode::ObjectDictionary& dictionary, uint16_t index, uint8_t sub, uint64_t value)
{
    // The same rule applied to the dictionary passed into the hooks.
    const size_t size = dictionary.value(index, sub).size();
    if (size > 0 && size <= 8)
        dictionary.set_value(index, sub, le(value, size));
}

bool isStandaloneType(uint32_t type)
{
    // These two kinds share the stand-alone dictionary and the plain bootloader type, and setUp
    // skips the serial and version block for them.
    return type == Commons::DEVTYPE_AC_STANDALONE || type == Commons::DEVTYPE_AC_LEGACY;
}

// The objects a calibration writes on a stand-alone module: channel types,
// analogue HMI ranges, pedal ranges, digital HMI ranges.
QVector<Address> calibrationObjects()
{
    // 3 + 2×6 + 9 = 24 addresses, later snapshotted and restored by StandaloneNode::stateCommand.
    QVector<Address> objects;
    for (uint8_t sub = 1; sub <= 3; ++sub)
        objects << Address(0x2007, sub);
    for (uint8_t sub = 1; sub <= 6; ++sub)
        objects << Address(0x2100, sub) << Address(0x2103, sub);
    for (uint8_t sub = 1; sub <= 9; ++sub)
        objects << Address(0x2101, sub);
    return objects;
}

} // namespace

bool isHmiType(uint32_t type)
{
    // Any type whose upper 16 bits are 0x3002 counts, whatever its lower half.
    return (type & 0xFFFF0000u) == 0x30020000u;
}

qint64 simClockMs()
{
    // Started on the first call and shared by every node, so sweeps on all modules use one time
    // base.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

double ChannelDrive::valueAt(qint64 nowMs, double leaderTravel) const
{
    switch (kind) {
    case Kind::hold:
        return from;
    case Kind::sweep: {
        // A period of zero gives phase 1 and so the rest value.
        const double phase = periodMs > 0 ? double(nowMs - startMs) / double(periodMs) : 1.0;
        // Before startMs and after one full period the channel is back at from, so a sweep runs
        // once.
        if (phase <= 0 || phase >= 1)
            return from;
        // Pressed in 40 % of the time, held at the end stop for 20 %, released in 40 %.
        return from + (to - from) * qMin(1.0, phase < 0.5 ? phase / 0.4 : (1 - phase) / 0.4);
    }
    case Kind::idleSwitch: // closes as soon as the pedal leaves its rest position
        // leaderTravel is the 0..1 travel of the leading channel, computed in tick.
        return leaderTravel > 0.05 ? active : rest;
    case Kind::kickDown: // closes only at the end of the pedal's travel
        return leaderTravel > 0.9 ? active : rest;
    }
    // Reached only for a kind outside the enum.
    return from;
}

double ChannelDrive::travel(double value) const
{
    if (kind == Kind::hold || qFuzzyCompare(to, from))
        return 0;
    // Example: from 200, to 800, value 500 gives 0.5; values outside the range clamp to 0 or 1.
    return qBound(0.0, (value - from) / (to - from), 1.0);
}

uint16_t ModuleState::configCrc() const
{
    // Twelve bytes: module serial, PCB serial and node id, 4 bytes each in host byte order. A
    // change to any of them changes the CRC written into 0x200B sub 5.
    QByteArray bytes;
    for (uint32_t v : {spec.moduleSerial, spec.pcbSerial, uint32_t(spec.nodeId)})
        bytes.append(reinterpret_cast<const char*>(&v), 4);
    return Commons::crc16(bytes);
}

QString dictionaryForDeviceType(uint32_t type)
{
    switch (type) {
    case Commons::DEVTYPE_CPU:
        return QStringLiteral(":/eds/hx3_0_CPU_CAN2.eds");
    case Commons::DEVTYPE_MC_BAM:
    case Commons::DEVTYPE_MC_SAM:
        return QStringLiteral(":/eds/hx3_0_MC.eds");
    case Commons::DEVTYPE_AC_HELMIX:
        return QStringLiteral(":/eds/hx3_0_AC.eds");
    case Commons::DEVTYPE_AC_STANDALONE:
    case Commons::DEVTYPE_AC_LEGACY:
        return QStringLiteral(":/eds/ds401_3p_AC_c1.eds");
    case Commons::DEVTYPE_CARINTERFACE:
        return QStringLiteral(":/eds/hx3_0_CI.eds");
    case Commons::DEVTYPE_BATTERY:
        return QStringLiteral(":/eds/helmix_3.0_Battery.eds");
    case Commons::DEVTYPE_BOOTLOADER:
    case Commons::DEVTYPE_BOOTLOADER_HX3:
        return QStringLiteral(":/eds/bootloader.eds");
    case Commons::DEVTYPE_BOOTLOADER_HX3_CPU:
        return QStringLiteral(":/eds/bootloader_CPU.eds");
    default:
        break;
    }
    // Checked before the broader 0x30 family test, because HMI types also carry 0x30 in their top
    // byte.
    if (isHmiType(type))
        return QStringLiteral(":/eds/hx3_0_HMI.eds");
    if ((type >> 24) == 0x30)
        return QStringLiteral(":/eds/hx3_0_Static.eds");
    // An unknown type gets the minimal dictionary, and ApplicationNode::setUp then adds the
    // heartbeat entry it lacks.
    return QStringLiteral(":/eds/minimal.eds");
}

uint32_t bootloaderTypeFor(uint32_t applicationType)
{
    // The CPU has its own bootloader type, stand-alone kinds get the plain one, and every other
    // type gets the HX3 one.
    if (applicationType == Commons::DEVTYPE_CPU)
        return Commons::DEVTYPE_BOOTLOADER_HX3_CPU;
    if (isStandaloneType(applicationType))
        return Commons::DEVTYPE_BOOTLOADER;
    return Commons::DEVTYPE_BOOTLOADER_HX3;
}

// --- ApplicationNode ------------------------------------------------------------

ApplicationNode::ApplicationNode(ModuleState& state, Faults& faults, QObject* parent)
    : SimNode(state.spec.nodeId, state.spec.deviceType, parent)
    , m_state(state)
    , m_faults(faults)
    , m_generatorTimer(this)
{
    // setUp also calls tick once directly, before the timer starts.
    connect(&m_generatorTimer, &QTimer::timeout, this, &ApplicationNode::tick);
}

bool ApplicationNode::setUp(QString& error)
{
    const ModuleSpec& spec = m_state.spec;
    // A dictionary named by the scenario overrides the default for the device type.
    const QString path = spec.dictionary.isEmpty() ? dictionaryForDeviceType(spec.deviceType) : spec.dictionary;
    // A zero result from populate fails setUp and leaves the loader's text in error.
    if (EdsLoader::populate(*this, path, error) == 0)
        return false;
    setNumber(*this, 0x1000, 0, spec.deviceType);
    // Every module produces its heartbeat, also one of a kind whose dictionary
    // (the minimal one of a foreign kind) does not list the object.
    if (value(0x1017, 0).empty())
        add_object(0x1017, 0, simnode::Access::read_write, le(0, 2));
    // Runs after the entry has been ensured above; otherwise setNumber would skip it.
    setNumber(*this, 0x1017, 0, spec.heartbeatMs);
    setNumber(*this, 0x1018, 1, 0x0000056A);
    setNumber(*this, 0x1018, 2, spec.deviceType);
    setNumber(*this, 0x1018, 3, m_state.firmwareVersion);
    setNumber(*this, 0x1018, 4, spec.pcbSerial);
    // Sub 0 holds the count and subs 1.. hold the fields; subs the dictionary does not have are
    // skipped.
    setNumber(*this, 0x1003, 0, uint64_t(m_state.errorFields.size()));
    for (int i = 0; i < m_state.errorFields.size(); ++i)
        setNumber(*this, 0x1003, uint8_t(i + 1), uint32_t(m_state.errorFields[i]));
    // initialState is virtual and setUp runs after construction, so StandaloneNode's override
    // applies here.
    setNumber(*this, 0x2004, 1, initialState());
    if (!isStandaloneType(spec.deviceType)) {
        const uint32_t serials[2] = {spec.moduleSerial, spec.pcbSerial};
        const uint16_t objects[2] = {0x2001, 0x2005};
        for (int k = 0; k < 2; ++k) {
            const uint32_t s = serials[k];
            // The serial is split into 4, 7, 7 and 14 bits: 0x12345678 gives 1, 17, 81 and 5752.
            const uint32_t parts[4] = {s >> 28, (s >> 21) & 0x7F, (s >> 14) & 0x7F, s & 0x3FFF};
            for (uint8_t sub = 1; sub <= 4; ++sub)
                setNumber(*this, objects[k], sub, parts[sub - 1]);
        }
        setNumber(*this, 0x2002, 2, spec.moduleVersion[0]);
        setNumber(*this, 0x2002, 3, spec.moduleVersion[1]);
        setNumber(*this, 0x2006, 3, spec.pcbVersion);
        setNumber(*this, 0x2007, 0, m_state.firmwareVersion);
        setNumber(*this, 0x200A, 1, spec.pcbSerial);
        setNumber(*this, 0x200A, 2, spec.nodeId);
        setNumber(*this, 0x200B, 5, m_state.configCrc());
        // A negative leg is stored as 0.
        setNumber(*this, 0x200E, 0, uint8_t(spec.leg < 0 ? 0 : spec.leg));
        setNumber(*this, 0x2013, 1, spec.productId);
        setNumber(*this, 0x2013, 2, spec.interfaceVariant);
        setNumber(*this, 0x2013, 3, spec.interfaceVersion);
    }
    for (auto it = spec.values.constBegin(); it != spec.values.constEnd(); ++it) {
        // Only warns; setNumber then skips the missing entry.
        if (value(it.key().first, it.key().second).empty())
            qWarning().noquote() << QStringLiteral("WARNING: [%1] scenario value for %2sub%3: no such entry")
                                        .arg(spec.nodeId).arg(it.key().first, 4, 16).arg(it.key().second);
        setNumber(*this, it.key().first, it.key().second, uint64_t(it.value()));
    }
    // Applied last, so saved parameters win over defaults and scenario values. set_value writes
    // the bytes at the width they were saved with.
    for (auto it = m_state.storedParameters.constBegin(); it != m_state.storedParameters.constEnd(); ++it)
        set_value(it.key().first, it.key().second, it.value());
    // OR-ing in 1 keeps the challenge odd and never zero.
    m_challenge = m_faults.randomNumber() | 1u;
    setNumber(*this, 0x2009, 0, m_challenge);
    m_uptime.start();
    tick();
    m_generatorTimer.start(50);
    return true;
}

// The base node keeps no events; CpuNode and StandaloneNode record them.
void ApplicationNode::addEvent(uint16_t, uint16_t) {}

void ApplicationNode::setU32(uint16_t index, uint8_t subindex, uint32_t v)
{
    setNumber(*this, index, subindex, v);
}

uint32_t ApplicationNode::u32(uint16_t index, uint8_t subindex) const
{
    // Only the low four bytes are read.
    return uint32_t(fromLe(value(index, subindex), 4));
}

bool ApplicationNode::isProtected(uint16_t index) const
{
    // A write to any of these needs a fresh unlock through 0x200D; CpuNode adds 0x3030.
    switch (index) {
    case 0x2001:
    case 0x2002:
    case deviceTypeSetting:
    case 0x2005:
    case 0x2006:
    case 0x2010:
    case 0x2011:
    case 0x2012:
        return true;
    default:
        return false;
    }
}

uint32_t ApplicationNode::on_read(simnode::ObjectDictionary&, uint16_t, uint8_t)
{
    // An injected transfer abort turns this read into a general error.
    return m_faults.takeTransferAbort() ? kGeneralError : 0;
}

uint32_t ApplicationNode::on_write(simnode::ObjectDictionary& dictionary, uint16_t index, uint8_t subindex,
                                   const std::vector<uint8_t>& value)
{
    if (m_faults.takeTransferAbort())
        return kGeneralError;
    // Listed nodes refuse every write, including the unlock answer.
    if (m_faults.refuseWriteNodes.contains(node_id()))
        return kNotStored;
    const uint64_t number = fromLe(value);
    if (index == 0x200D) {
        // Example: with challenge 5 and key 3 only 6 unlocks. A wrong answer also clears an
        // earlier unlock.
        m_unlocked = uint32_t(number) == (m_challenge ^ challengeKey);
        return m_unlocked ? 0 : kInvalidValue;
    }
    if (isProtected(index)) {
        if (!m_unlocked)
            return kLocalControl;
        // Cleared after one protected write passes the check, so each protected write needs a new
        // answer.
        m_unlocked = false; // one answer opens one write
    }
    // What the next request must see takes effect here, before the answer.
    if (index == 0x1010 && subindex == 1) {
        if (number != saveSignature)
            return kNotStored;
        // Copies the current dictionary value of every parameter written since this node started.
        // m_written is not cleared, so later saves store them again.
        for (const Address& a : qAsConst(m_written))
            m_state.storedParameters[a] = dictionary.value(a.first, a.second);
        // A kind written to a board without one is its device type from the next start on.
        const std::vector<uint8_t> kind = m_state.storedParameters.take(Address(deviceTypeSetting, 0));
        if (fromLe(kind) != 0) {
            m_state.spec.deviceType = uint32_t(fromLe(kind));
            qCInfo(lcModules).noquote() << QStringLiteral("[%1] device type 0x%2 from the next start")
                                               .arg(node_id()).arg(m_state.spec.deviceType, 8, 16, QLatin1Char('0'));
        }
        qCInfo(lcModules).noquote() << QStringLiteral("[%1] parameters saved").arg(node_id());
    }
    if (index == 0x1003 && subindex == 0) {
        // The error history can only be emptied: 0 zeroes the listed subs and clears the saved
        // list.
        if (number != 0)
            return kInvalidValue;
        for (uint8_t sub = 1; sub <= m_state.errorFields.size(); ++sub)
            setNumber(dictionary, 0x1003, sub, 0);
        m_state.errorFields.clear();
    }
    // Objects from 0x2000 up, except the state object 0x2004, count as parameters for the next
    // save. The 0x200D answer returned earlier and is never recorded.
    if (index >= 0x2000 && index != 0x2004)
        m_written.insert(Address(index, subindex));
    // Index as four hex digits, sub in hex, value in decimal; toUpper followed by replace keeps
    // "sub" lower case, e.g. "200Asub1=500".
    m_state.writeJournal << QStringLiteral("%1sub%2=%3")
                                .arg(index, 4, 16, QLatin1Char('0'))
                                .arg(subindex, 0, 16)
                                .arg(fromLe(value))
                                .toUpper()
                                .replace(QLatin1String("SUB"), QLatin1String("sub"));
    return 0;
}

void ApplicationNode::written(uint16_t index, uint8_t subindex)
{
    // Reads the command back from the dictionary, so this runs once the written value is in place.
    if (index == 0x2004 && subindex == 2)
        stateCommand(uint8_t(u32(0x2004, 2)));
}

void ApplicationNode::stateCommand(uint8_t command)
{
    if (command == Commons::FSM_State_SelftestActive) {
        setU32(0x2004, 1, command);
        // The context object ties the delayed switch to this node, so it is dropped if the node is
        // destroyed first.
        QTimer::singleShot(300, this, [this] { setU32(0x2004, 1, Commons::FSM_State_WaitRun); });
    } else if (command >= 10) {
        // This branch takes any other command of 10 or more; smaller values other than reset
        // change nothing.
        setU32(0x2004, 1, command); // state requests are taken as they are
    } else if (command == Commons::FSM_CMD_RESET) {
        setU32(0x2004, 1, initialState());
    }
}

double ApplicationNode::number(uint16_t index, uint8_t subindex) const
{
    const std::vector<uint8_t> bytes = value(index, subindex);
    const uint64_t raw = fromLe(bytes);
    // Signed entries of two bytes (the analogue inputs and ranges) read as such.
    if (bytes.size() == 2)
        return double(int16_t(uint16_t(raw)));
    return double(raw);
}

void ApplicationNode::tick()
{
    // Generators run on node uptime, so they restart at phase 0 on each start, while drives use
    // the shared simClockMs.
    const double t = double(m_uptime.elapsed());
    for (const GeneratorSpec& g : m_state.spec.generators) {
        // A drive on the same object takes precedence over its generator.
        if (m_state.drives.contains(g.object))
            continue;
        // Example: period 1000 ms at t = 2250 gives phase 0.25, so a ramp from 0 to 100 gives 25
        // and a sweep gives 50.
        const double phase = std::fmod(t, double(g.periodMs)) / double(g.periodMs);
        double v = g.min;
        switch (g.kind) {
        case GeneratorSpec::Kind::constant:
            break;
        case GeneratorSpec::Kind::ramp:
            v = g.min + (g.max - g.min) * phase;
            break;
        case GeneratorSpec::Kind::sweep: // up and down again, like a pedal pressed and released
            v = g.min + (g.max - g.min) * (phase < 0.5 ? 2 * phase : 2 - 2 * phase);
            break;
        case GeneratorSpec::Kind::noise:
            // A random point among 10001 steps between min and max.
            v = g.min + (g.max - g.min) * (double(m_faults.randomNumber() % 10001) / 10000.0);
            break;
        }
        // Going through qint64 lets negative values become two's-complement bytes cut to the
        // entry's width.
        setNumber(*this, g.object.first, g.object.second, uint64_t(qint64(qRound64(v))));
    }
    // Without drives inputsMoved is not called.
    if (m_state.drives.isEmpty())
        return;
    // Held and swept channels first: the switch channels follow their travel.
    const qint64 now = simClockMs();
    // A switch whose leader has no hold or sweep drive gets travel 0 from the map default and
    // stays at rest.
    QMap<Address, double> travels;
    for (auto it = m_state.drives.constBegin(); it != m_state.drives.constEnd(); ++it) {
        const ChannelDrive& d = it.value();
        if (d.kind != ChannelDrive::Kind::hold && d.kind != ChannelDrive::Kind::sweep)
            continue;
        const double v = d.valueAt(now);
        travels.insert(it.key(), d.travel(v));
        setNumber(*this, it.key().first, it.key().second, uint64_t(qint64(qRound64(v))));
    }
    for (auto it = m_state.drives.constBegin(); it != m_state.drives.constEnd(); ++it) {
        const ChannelDrive& d = it.value();
        if (d.kind == ChannelDrive::Kind::idleSwitch || d.kind == ChannelDrive::Kind::kickDown)
            setNumber(*this, it.key().first, it.key().second,
                      uint64_t(qint64(qRound64(d.valueAt(now, travels.value(d.leader))))));
    }
    // Runs after all channels are written, so the subclass derives outputs from the final inputs.
    inputsMoved();
}

// --- CpuNode ------------------------------------------------------------------------

CpuNode::CpuNode(ModuleState& state, Faults& faults, LegDirectory legModules, QObject* parent)
    : ApplicationNode(state, faults, parent)
    , m_legModules(std::move(legModules))
    , m_srdoTimer(this)
    , m_gatewayTimeout(this)
{
    connect(&m_srdoTimer, &QTimer::timeout, this, &CpuNode::sendSrdo);
    m_gatewayTimeout.setSingleShot(true);
    // Without an answer within the timeout, the pending gateway request fails.
    connect(&m_gatewayTimeout, &QTimer::timeout, this, [this] { finishGatewayRequest(false, 0); });
    // Running from construction keeps elapsed() valid before any log entry has been requested.
    m_requestClock.start();
}

bool CpuNode::setUp(QString& error)
{
    if (!ApplicationNode::setUp(error))
        return false;
    const uint8_t node = node_id();
    // SRDO 1: the safety state and the access level, normal and inverted.
    setU32(0x1301, 1, 1);
    setU32(0x1301, 2, srdoPeriodMs);
    // Example: node 1 uses COB-IDs 0x101 and 0x102, node 2 uses 0x103 and 0x104.
    setU32(0x1301, 5, 0x101u + 2u * (node - 1u));
    setU32(0x1301, 6, 0x102u + 2u * (node - 1u));
    setU32(0x1381, 0, 4);
    // In CANopen mapping format these name 0x3120 sub 1 with 32 bits and sub 3 with 8 bits, each
    // twice. This matches the five bytes sendSrdo puts in each frame.
    setU32(0x1381, 1, 0x31200120);
    setU32(0x1381, 2, 0x31200120);
    setU32(0x1381, 3, 0x31200308);
    setU32(0x1381, 4, 0x31200308);
    // The safety state defaults to 1 only when nothing has set it.
    if (u32(0x3120, 1) == 0)
        setU32(0x3120, 1, 1);
    setU32(0x3120, 3, m_state.accessLevel);
    setU32(0x3001, 1, uint32_t(m_state.sdLog.size()));
    // A scenario may give the clock a time of its own (a CPU whose clock was never set).
    if (!m_state.clockSet) {
        // The flag lives in ModuleState, so only the first start takes the scenario time, and the
        // offset carries over to later starts. A given time of 0 leaves the offset as it was.
        m_state.clockSet = true;
        if (const uint32_t given = u32(systemTimeIndex, 0))
            m_state.clockOffsetSeconds = qint64(given) - QDateTime::currentSecsSinceEpoch();
    }
    // The count without the 0x80 flag until publishModuleInformation runs after moduleInfoDelayMs.
    setU32(0x3200, 0, uint32_t(qMin(15, m_legModules().size())));
    QTimer::singleShot(m_state.spec.moduleInfoDelayMs, this, &CpuNode::publishModuleInformation);
    m_srdoTimer.start(srdoPeriodMs);
    return true;
}

void CpuNode::publishModuleInformation()
{
    // The directory callback is asked at publish time, and up to 15 modules fill 0x3201..0x320F.
    const QVector<ModuleInfo> modules = m_legModules();
    const int n = qMin(15, modules.size());
    for (int i = 0; i < n; ++i) {
        const ModuleInfo& m = modules[i];
        const uint16_t index = uint16_t(0x3201 + i);
        setU32(index, 1, m.deviceType);
        setU32(index, 2, m.moduleSerial);
        setU32(index, 3, m.pcbSerial);
        setU32(index, 4, m.firmwareVersion);
        setU32(index, 5, m.nodeId);
        setU32(index, 6, m.configCrc);
    }
    // Bit 0x80 over the count marks the list as published.
    setU32(0x3200, 0, 0x80u | uint32_t(n));
}

void CpuNode::setAccessLevel(uint8_t level)
{
    // Kept in the state so the next setUp writes it again; the SRDO goes out at once instead of
    // waiting for the timer.
    m_state.accessLevel = level;
    setU32(0x3120, 3, level);
    sendSrdo();
}

void CpuNode::sendSrdo()
{
    kaco::Message normal;
    // The COB-IDs are read from the dictionary on every send, so writes to 0x1301 take effect
    // immediately.
    normal.cob_id = uint16_t(u32(0x1301, 5));
    normal.len = 5;
    const uint32_t safety = u32(0x3120, 1);
    for (int i = 0; i < 4; ++i)
        normal.data[size_t(i)] = uint8_t(safety >> (8 * i));
    normal.data[4] = uint8_t(u32(0x3120, 3));
    kaco::Message inverted = normal;
    inverted.cob_id = uint16_t(u32(0x1301, 6));
    for (size_t i = 0; i < 5; ++i)
        inverted.data[i] = uint8_t(~normal.data[i]);
    emit transmit(normal);
    emit transmit(inverted);
}

void CpuNode::addEvent(uint16_t id, uint16_t argument)
{
    m_state.sdLog.append({m_state.spec.pcbSerial, (uint32_t(id) << 16) | argument, clockSeconds(), m_state.starts});
    setU32(0x3001, 1, uint32_t(m_state.sdLog.size()));
    // The status field carries the latest event until the next one.
    setU32(0x1002, 0, (uint32_t(id) << 16) | argument);
}

uint32_t CpuNode::clockSeconds() const
{
    // The offset may be negative; the sum is cut to 32 bits.
    return uint32_t(QDateTime::currentSecsSinceEpoch() + m_state.clockOffsetSeconds);
}

bool CpuNode::isProtected(uint16_t index) const
{
    return index == 0x3030 || ApplicationNode::isProtected(index);
}

uint32_t CpuNode::on_read(simnode::ObjectDictionary& dictionary, uint16_t index, uint8_t subindex)
{
    if (const uint32_t code = ApplicationNode::on_read(dictionary, index, subindex))
        return code;
    if (index == systemTimeIndex)
        setNumber(dictionary, systemTimeIndex, 0, clockSeconds());
    // Entry data appears only after logEntryDelayMs has passed since the request; before that,
    // subs 2..6 keep their old contents.
    if (index == 0x3001 && subindex == 2 && int(m_requestedEntry) < m_state.sdLog.size()
        && m_requestClock.elapsed() >= m_state.spec.logEntryDelayMs) {
        const SdLogEntry& e = m_state.sdLog[int(m_requestedEntry)];
        // The requested number is written back with bit 31 set, e.g. a request for 3 reads
        // 0x80000003 once the entry is ready.
        setNumber(dictionary, 0x3001, 2, m_requestedEntry | 0x80000000u);
        setNumber(dictionary, 0x3001, 3, e.pcbSerial);
        setNumber(dictionary, 0x3001, 4, e.event);
        setNumber(dictionary, 0x3001, 5, e.time);
        setNumber(dictionary, 0x3001, 6, e.starts);
    }
    return 0;
}

uint32_t CpuNode::on_write(simnode::ObjectDictionary& dictionary, uint16_t index, uint8_t subindex,
                           const std::vector<uint8_t>& value)
{
    if (const uint32_t code = ApplicationNode::on_write(dictionary, index, subindex, value))
        return code;
    const uint32_t number = uint32_t(fromLe(value, 4));
    if (index == 0x3001 && subindex == 1) {
        if (number != 0)
            return kInvalidValue; // the log can only be emptied
        m_state.sdLog.clear();
    }
    if (index == 0x3001 && subindex == 2) {
        // The number must be below the log size, so every request is refused while the log is
        // empty.
        if (int(number) >= m_state.sdLog.size())
            return kInvalidValue;
        m_requestedEntry = number;
        m_requestClock.restart();
    }
    // Only one gateway request at a time; a new one is refused until the current one finishes.
    if (index == 0x3002 && subindex == 3 && m_gatewayBusy)
        return kDeviceState;
    if (index == systemTimeIndex)
        m_state.clockOffsetSeconds = qint64(number) - QDateTime::currentSecsSinceEpoch();
    return 0;
}

void CpuNode::written(uint16_t index, uint8_t subindex)
{
    ApplicationNode::written(index, subindex);
    // Started only after the value is in the dictionary, since startGatewayRequest reads it from
    // there.
    if (index == 0x3002 && subindex == 3)
        startGatewayRequest();
}

void CpuNode::startGatewayRequest()
{
    // Target node in the top byte, object index in bits 8..23, subindex in the low byte, matching
    // the bytes copied into the SDO below.
    const uint32_t address = u32(0x3002, 1);
    const uint32_t request = u32(0x3002, 3) & 0x0FFFu;
    // The low three bits give the size and bit 3 marks a write; e.g. 0x0C is a 4-byte write.
    const uint32_t size = request & 0x7u;
    m_gatewayNode = uint8_t(address >> 24);
    setU32(0x3003, 1, address);
    setU32(0x3003, 2, size);
    // Only sizes 1, 2 and 4 and nodes 1..127 are sent; anything else fails at once.
    if ((size != 1 && size != 2 && size != 4) || m_gatewayNode == 0 || m_gatewayNode > 127) {
        finishGatewayRequest(false, 0);
        return;
    }
    kaco::Message sdo;
    sdo.cob_id = uint16_t(0x600 + m_gatewayNode);
    sdo.len = 8;
    sdo.data[1] = uint8_t(address >> 8);
    sdo.data[2] = uint8_t(address >> 16);
    sdo.data[3] = uint8_t(address);
    if (request & 0x8u) {
        // Expedited download with the unused byte count in bits 2..3: size 4 gives 0x23, size 2
        // gives 0x2B, size 1 gives 0x2F. 0x40 below requests an upload.
        sdo.data[0] = uint8_t(0x23 | ((4 - size) << 2));
        const uint32_t v = u32(0x3002, 2);
        for (size_t i = 0; i < size; ++i)
            sdo.data[4 + i] = uint8_t(v >> (8 * i));
    } else {
        sdo.data[0] = 0x40;
    }
    m_gatewayBusy = true;
    m_gatewayTimeout.start(gatewayTimeoutMs);
    emit toLeg(sdo);
}

void CpuNode::fromLeg(const kaco::Message& frame)
{
    // Only the addressed node's SDO response counts, and only while a request is open.
    if (!m_gatewayBusy || frame.cob_id != 0x580 + m_gatewayNode || frame.len < 8)
        return;
    const uint8_t command = frame.data[0];
    const bool write = u32(0x3002, 3) & 0x8u;
    // 0x80 is an abort, and a write succeeds only on the 0x60 download confirmation.
    if (command == 0x80 || (write && command != 0x60)) {
        finishGatewayRequest(false, 0);
    } else if (write) {
        finishGatewayRequest(true, 0);
    } else if (command & 0x02) {
        // With the size bit set, the bytes are 4 minus bits 2..3, e.g. 0x4B gives 2 bytes; without
        // it, 4 bytes are taken.
        const size_t n = (command & 0x01) ? 4 - ((command >> 2) & 0x03) : 4;
        uint32_t v = 0;
        for (size_t i = 0; i < n; ++i)
            v |= uint32_t(frame.data[4 + i]) << (8 * i);
        finishGatewayRequest(true, v);
    } else {
        finishGatewayRequest(false, 0); // entries of more than four bytes do not pass the gateway
    }
}

void CpuNode::finishGatewayRequest(bool ok, uint32_t v)
{
    m_gatewayTimeout.stop();
    m_gatewayBusy = false;
    const uint32_t request = u32(0x3002, 3) & 0x0FFFu;
    // A successful read puts the value into both 0x3002 sub 2 and 0x3003 sub 3.
    if (ok && !(request & 0x8u)) {
        setU32(0x3002, 2, v);
        setU32(0x3003, 3, v);
    }
    // Keeps the request bits and adds 0x8000 on success or 0xC000 on failure.
    setU32(0x3002, 3, request | (ok ? 0x8000u : 0xC000u));
}

// --- StandaloneNode ----------------------------------------------------------------

bool StandaloneNode::setUp(QString& error)
{
    // Transmit PDOs as the module ships: analogue values, pedal channels with the
    // digital inputs and outputs, the module state; the other three switched off.
    ModuleSpec& spec = m_state.spec;
    // Defaults fill only what the scenario leaves out, and they go into spec.values, which stays
    // in the state across starts.
    QMap<Address, qint64> defaults{
        {{0x1A00, 0}, 4}, {{0x1A00, 1}, 0x64010A10}, {{0x1A00, 2}, 0x64010B10}, {{0x1A00, 3}, 0x64010D10},
        {{0x1A00, 4}, 0x64010E10}, {{0x1A01, 0}, 5}, {{0x1A01, 1}, 0x64010710}, {{0x1A01, 2}, 0x64010810},
        {{0x1A01, 3}, 0x64010910}, {{0x1A01, 4}, 0x60000108}, {{0x1A01, 5}, 0x60030108},
        {{0x1A02, 0}, 1}, {{0x1A02, 1}, 0x20040108}, {{0x2008, 4}, 1}, {{0x6002, 1}, 0},
    };
    for (uint16_t n = 3; n < 6; ++n)
        defaults.insert({uint16_t(0x1800 + n), 1}, 0x80000000LL | (0x180 + 0x100 * (n % 4) + spec.nodeId));
    for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it) {
        if (!spec.values.contains(it.key()))
            spec.values.insert(it.key(), it.value());
    }
    // Runs after the defaults so they pass through the base's scenario value loop.
    if (!ApplicationNode::setUp(error))
        return false;
    // Overwrites some of what the base wrote, because the stand-alone dictionary uses these
    // objects differently.
    setU32(0x100A, 0, m_state.firmwareVersion);
    setU32(0x2001, 1, spec.moduleSerial);
    setU32(0x2001, 2, (uint32_t(spec.moduleVersion[0]) << 16) | spec.moduleVersion[1]);
    setU32(0x2002, 1, spec.pcbSerial);
    setU32(0x2002, 2, spec.pcbVersion);
    // Every start writes the total runtime and a start-up event.
    const uint32_t runtime = m_state.runtimeSeconds;
    // The runtime is split across two events, high and low 16 bits: 70000 s gives 1 and 0x1170.
    m_state.eventMemory.append({0x1020, uint16_t(runtime >> 16), 0, 0, 0});
    m_state.eventMemory.append({0x1021, uint16_t(runtime & 0xFFFF), 0, 0, 0});
    m_state.eventMemory.append({0x1001, 0, 0, 0, 0});
    setU32(0x2008, 1, uint32_t(m_state.eventMemory.size()));
    setU32(0x2008, 5, uint32_t(m_state.eventMemory.size()));
    return true;
}

void StandaloneNode::addEvent(uint16_t id, uint16_t argument)
{
    // Ticks are milliseconds of node uptime.
    m_state.eventMemory.append({id, argument, uint32_t(m_uptime.elapsed()), 0, 0});
    setU32(0x2008, 1, uint32_t(m_state.eventMemory.size()));
    setU32(0x2008, 5, uint32_t(m_state.eventMemory.size()));
}

uint32_t StandaloneNode::on_read(simnode::ObjectDictionary& dictionary, uint16_t index, uint8_t subindex)
{
    if (const uint32_t code = ApplicationNode::on_read(dictionary, index, subindex))
        return code;
    if (index != 0x2008)
        return 0;
    if (subindex == 5) {
        // Reading the count rewinds the cursor.
        m_cursor = 0; // reading the count starts a read-out
        setNumber(dictionary, 0x2008, 5, uint32_t(m_state.eventMemory.size()));
    } else if (subindex == 2) {
        EventSpec e;
        if (m_cursor < m_state.eventMemory.size())
            e = m_state.eventMemory[m_cursor++];
        setNumber(dictionary, 0x2008, 2, (uint32_t(e.id) << 16) | e.argument);
        setNumber(dictionary, 0x2008, 3, e.ticks);
    }
    return 0;
}

uint32_t StandaloneNode::on_write(simnode::ObjectDictionary& dictionary, uint16_t index, uint8_t subindex,
                                  const std::vector<uint8_t>& value)
{
    if (const uint32_t code = ApplicationNode::on_write(dictionary, index, subindex, value))
        return code;
    if (index == 0x2008 && subindex == 5) {
        // The memory can only be emptied; 0 clears it, the count and the cursor.
        if (fromLe(value) != 0)
            return kInvalidValue; // the memory can only be emptied
        m_state.eventMemory.clear();
        m_cursor = 0;
        setNumber(dictionary, 0x2008, 1, 0);
    }
    return 0;
}

uint8_t StandaloneNode::initialState() const
{
    return Commons::STATE_OPERATIONAL;
}

void StandaloneNode::stateCommand(uint8_t command)
{
    const QVector<Address> objects = calibrationObjects();
    switch (command) {
    case Commons::FSM_CMD_DEACTIVATE:
        // The snapshot is taken only on the first deactivate, so repeated deactivates keep the
        // oldest values.
        if (m_calibrationBefore.isEmpty()) {
            for (const Address& a : objects)
                m_calibrationBefore.insert(a, value(a.first, a.second));
        }
        setU32(0x2004, 1, Commons::STATE_DEACTIVATED);
        break;
    case Commons::FSM_CMD_RESET: // what was written since "deactivate" is dropped
        // Without an earlier deactivate the snapshot is empty and only the state is reset.
        for (auto it = m_calibrationBefore.constBegin(); it != m_calibrationBefore.constEnd(); ++it)
            set_value(it.key().first, it.key().second, it.value());
        m_calibrationBefore.clear();
        setU32(0x2004, 1, initialState());
        break;
    case Commons::FSM_CMD_APPLY_CALIBRATION: // the module stores its calibration itself
        // Stored directly into the persistent parameters, without a 0x1010 save.
        for (const Address& a : objects)
            m_state.storedParameters[a] = value(a.first, a.second);
        m_calibrationBefore.clear();
        qCInfo(lcModules).noquote() << QStringLiteral("[%1] calibration applied").arg(node_id());
        setU32(0x2004, 1, initialState());
        break;
    default:
        ApplicationNode::stateCommand(command);
    }
}

double StandaloneNode::travel(double raw, double min, double max, double zero)
{
    // -1 marks an unusable range; inputsMoved clamps it with qMax or the t < 0 test.
    if (max <= min)
        return -1;
    // The span depends on the side of zero: with min 100, zero 300, max 900, raw 600 gives 300/600
    // = 0.5 and raw 200 gives 100/200 = 0.5.
    const double span = raw >= zero ? max - zero : zero - min;
    return span > 0 ? qBound(0.0, qAbs(raw - zero) / span, 1.0) : 0.0;
}

double StandaloneNode::curve(double percent) const
{
    // Ten 10 % segments between the 11 curve points 0x2102 sub 1..11. Example: 35 % gives segment
    // 3, halfway between sub 4 and sub 5. 100 % stays in segment 9 and lands on sub 11.
    const int segment = qBound(0, int(percent / 10), 9);
    const double y0 = number(0x2102, uint8_t(segment + 1));
    const double y1 = number(0x2102, uint8_t(segment + 2));
    return y0 + (y1 - y0) * (percent - 10 * segment) / 10.0;
}

void StandaloneNode::inputsMoved()
{
    const QMap<Address, ChannelDrive>& drives = m_state.drives;
    // Analogue HMI inputs 0x6401/3 and /4 through their ranges to "Input HMI1/2".
    for (uint8_t k = 0; k < 2; ++k) {
        // Only driven inputs are mapped; the others keep their values.
        if (!drives.contains(Address(0x6401, uint8_t(3 + k))))
            continue;
        const double t = travel(number(0x6401, uint8_t(3 + k)), number(0x2100, uint8_t(1 + k)),
                                number(0x2100, uint8_t(3 + k)), number(0x2100, uint8_t(5 + k)));
        // Travel in per mille, with -1 raised to 0.
        setNumber(*this, 0x6401, uint8_t(0x0A + k), uint64_t(qRound64(qMax(0.0, t) * 1000)));
    }
    if (!drives.contains(Address(0x6401, 7)))
        return;
    // Pedal channel 0 through its range and the curve to the output signal.
    const double t = travel(number(0x6401, 7), number(0x2101, 1), number(0x2101, 4), number(0x2101, 7));
    setNumber(*this, 0x6401, 0x0E, uint64_t(qRound64(t < 0 ? 0 : curve(100 * t))));
    const uint32_t state = u32(0x2004, 1) & 0xFF;
    // Moves only between operational and the pedal state, at the same 5 % travel both ways; other
    // states are left alone.
    if (state == Commons::STATE_OPERATIONAL && t > 0.05)
        setU32(0x2004, 1, Commons::STATE_HW_PEDAL);
    else if (state == Commons::STATE_HW_PEDAL && t <= 0.05)
        setU32(0x2004, 1, Commons::STATE_OPERATIONAL);
}

// --- BootloaderNode ------------------------------------------------------------------

BootloaderNode::BootloaderNode(ModuleState& state, Faults& faults, QObject* parent)
    : SimNode(state.spec.nodeId, bootloaderTypeFor(state.spec.deviceType), parent)
    , m_state(state)
    , m_faults(faults)
    , m_eraseTimer(this)
{
    connect(&m_eraseTimer, &QTimer::timeout, this, &BootloaderNode::erasePage);
}

bool BootloaderNode::setUp(QString& error)
{
    // The bootloader type chooses the dictionary and 0x1000, while 0x1018 sub 2 keeps the
    // application's type.
    const uint32_t type = bootloaderTypeFor(m_state.spec.deviceType);
    if (EdsLoader::populate(*this, dictionaryForDeviceType(type), error) == 0)
        return false;
    setNumber(*this, 0x1000, 0, type);
    setNumber(*this, 0x1017, 0, m_state.spec.heartbeatMs);
    setNumber(*this, 0x1018, 1, 0x0000056A);
    setNumber(*this, 0x1018, 2, m_state.spec.deviceType);
    setNumber(*this, 0x1018, 3, 0x00010004); // bootloader version 1.4
    setNumber(*this, 0x1018, 4, m_state.spec.pcbSerial);
    // 0 when no valid application is present.
    setNumber(*this, 0x1F56, 1, m_state.applicationValid ? m_state.firmwareVersion : 0);
    return true;
}

uint32_t BootloaderNode::on_read(simnode::ObjectDictionary&, uint16_t, uint8_t)
{
    return m_faults.takeTransferAbort() ? kGeneralError : 0;
}

uint32_t BootloaderNode::on_write(simnode::ObjectDictionary& dictionary, uint16_t index, uint8_t subindex,
                                  const std::vector<uint8_t>& value)
{
    if (m_faults.takeTransferAbort())
        return kGeneralError;
    // While erasing, every 0x1F51 write is refused.
    if (index == 0x1F51 && m_flash == Flash::erasing)
        return kDeviceState;
    if (index == 0x1F50 && subindex == 1) {
        // Programmed, failed and untouched areas all refuse data until an erase completes.
        if (m_flash != Flash::erased)
            return kDeviceState; // data only into an erased application area
        checkImage(dictionary, value);
    }
    return 0;
}

void BootloaderNode::written(uint16_t index, uint8_t subindex)
{
    // Only the exact one-byte value 3 starts an erase.
    if (index == 0x1F51 && subindex == 1 && value(0x1F51, 1) == std::vector<uint8_t>{3}) {
        m_flash = Flash::erasing;
        m_pagesErased = 0;
        // The application is invalid from the start of the erase, so a failed or interrupted erase
        // leaves it invalid.
        m_state.applicationValid = false;
        setNumber(*this, 0x1F56, 1, 0);
        // The interval is eraseMs / (erasePages + 1), at least 1 ms, so all pages finish a little
        // under eraseMs.
        m_eraseTimer.start(qMax(1, m_state.spec.eraseMs / (erasePages + 1)));
    }
}

void BootloaderNode::report(uint8_t code)
{
    send_emergency(0xFF00, 0x01, {code, 0, 0, 0, 0}); // data 00 FF 01 code
}

void BootloaderNode::erasePage()
{
    const int node = node_id();
    // The injected flash error is removed from the set as it fires, so it strikes once, at the
    // halfway page.
    if (m_pagesErased == erasePages / 2 && m_faults.flashErrorNodes.remove(node)) {
        m_eraseTimer.stop();
        m_flash = Flash::failed;
        report(0x19);
        return;
    }
    ++m_pagesErased;
    // One report per page, then two more once the last page is done.
    report(0x18);
    if (m_pagesErased == erasePages) {
        m_eraseTimer.stop();
        m_flash = Flash::erased;
        report(0x00);
        report(0x1F);
    }
}

void BootloaderNode::checkImage(simnode::ObjectDictionary& dictionary, const std::vector<uint8_t>& image)
{
    // At least six bytes: the first four hold the version and the last two hold a little-endian
    // CRC over all the bytes before them. An injected bad image is removed from its set as it is
    // used.
    bool good = image.size() >= 6 && !m_faults.badImageNodes.remove(node_id());
    if (good) {
        const QByteArray body(reinterpret_cast<const char*>(image.data()), int(image.size() - 2));
        good = Commons::crc16(body) == uint16_t(image[image.size() - 2] | (image[image.size() - 1] << 8));
    }
    if (!good) {
        qCInfo(lcModules).noquote() << QStringLiteral("[%1] image fails its check").arg(node_id());
        // m_flash stays erased, so another image can be written.
        setNumber(dictionary, 0x1F56, 1, 0);
        return;
    }
    const uint32_t version = uint32_t(fromLe(image, 4));
    m_state.firmwareVersion = version;
    m_state.applicationValid = true;
    m_flash = Flash::programmed;
    // Version 0 is reported as 1, so a programmed image never reads as missing.
    setNumber(dictionary, 0x1F56, 1, version != 0 ? version : 1);
    qCInfo(lcModules).noquote() << QStringLiteral("[%1] image of firmware %2 programmed")
                                       .arg(node_id())
                                       .arg(version, 8, 16, QLatin1Char('0'));
}

bool DiagnosticCpuNode::output(uint8_t number) const
{
    const std::vector<uint8_t> v = value(0x3000, number);
    // A missing sub reads as off.
    return !v.empty() && v[0] != 0;
}

void DiagnosticCpuNode::written(uint16_t index, uint8_t subindex)
{
    BootloaderNode::written(index, subindex);
    // Any write to 0x3000 emits, whether or not an output changed.
    if (index == 0x3000)
        emit outputsChanged();
}

} // namespace vehiclesim
