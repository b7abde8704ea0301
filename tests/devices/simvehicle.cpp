/*
 * Sets up simulated CANopen test fixtures. Modules build their object dictionaries from EDS
 * resources and add hooks for reads, writes, an unlock handshake, a gateway to leg modules, an SD
 * log and bootloader erase reports. SimBus relays frames between a virtual CAN device and its
 * attached nodes, and can add pacing, latency and dropped frames. BusHost keeps a second virtual
 * device open. ProgramSide wires a PeakCanInterface to a master through a gate. SimVehicle wraps a
 * vehicle simulator. SimBus, BusHost and SimVehicle each do their work on a worker object on their
 * own thread, through blocking queued calls, so the test thread waits for each step.
 */
#include "simvehicle.h"

#include "canbuslink.h"
#include "canopenwrapper.h"
#include "peakcaninterface.h"

#include "core/eds_reader.h"
#include "core/utils.h"
#include "master/master.h"

#include <QCanBus>
#include <QFile>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

// Registers the resource named eds so that ":/eds/..." paths open; Q_INIT_RESOURCE may not be used
// inside a namespace, hence this free function.
static void initEds()
{
    Q_INIT_RESOURCE(eds);
}

namespace simvehicle {

using simnode::Access;
using simnode::ObjectDictionary;

// Encodes value into exactly size bytes, lowest byte first, and drops the higher bits: le(0x1234,
// 1) gives {0x34}, and size 0 gives an empty vector.
std::vector<uint8_t> le(uint64_t value, size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(value >> (8 * i));
    return bytes;
}

// ---------------------------------------------------------------------------
// Modules

Module::Module(uint8_t node, uint32_t deviceType, const QString& eds) : SimNode(node, deviceType)
{
    initEds();
    QFile file(eds);
    file.open(QIODevice::ReadOnly);
    // Every EDS entry except 0x1000 becomes an object filled with zeros to its type size; strings
    // and octet strings start empty and are flagged as variable-length.
    for (const kaco::EdsEntry& e : kaco::EdsReader::parse(file.readAll())) {
        if (e.index == 0x1000)
            continue;
        const bool variable = e.type == kaco::Type::string || e.type == kaco::Type::octet_string;
        const uint8_t size = variable ? 0 : kaco::Utils::get_type_size(e.type);
        Access access = Access::read_write;
        // Constant entries are treated as read_only; any access type other than read_only,
        // constant or write_only becomes read_write.
        if (e.access_type == kaco::AccessType::read_only || e.access_type == kaco::AccessType::constant)
            access = Access::read_only;
        else if (e.access_type == kaco::AccessType::write_only)
            access = Access::write_only;
        add_object(e.index, e.subindex, access, le(0, variable ? 0 : size), variable);
    }
    // Set after the loop so these values replace the zeros the EDS entries were created with.
    set_u32(0x1017, 0, 100); // heartbeat every 100 ms
    set_u32(0x2009, 0, 0x13572468);
}

void Module::set_u32(uint16_t index, uint8_t sub, uint32_t v)
{
    // The width comes from the current entry, clamped to 1..4 bytes: a 2-byte entry given 100
    // stores {0x64, 0x00}, an empty entry gets one byte, and an 8-byte entry is rewritten as 4
    // bytes.
    const size_t size = std::max<size_t>(value(index, sub).size(), 1);
    set_value(index, sub, le(v, std::min<size_t>(size, 4)));
}

uint32_t Module::u32(uint16_t index, uint8_t sub) const
{
    // Reads at most the first four bytes, little-endian; shorter entries are zero-extended.
    uint32_t v = 0;
    const std::vector<uint8_t> bytes = value(index, sub);
    for (size_t i = 0; i < bytes.size() && i < 4; ++i)
        v |= uint32_t(bytes[i]) << (8 * i);
    return v;
}

void Module::set_identity(int leg, uint32_t fwVersion, uint32_t interfaceVersion)
{
    set_u32(0x200E, 0, uint32_t(leg));
    set_u32(0x2007, 0, fwVersion);
    set_u32(0x2013, 2, 0xEE300000);
    set_u32(0x2013, 3, interfaceVersion);
    // Values are derived from the node id so that modules differ: node 5 gets 51..54 in 0x2001 and
    // 501..504 in 0x2005.
    for (uint8_t s = 1; s <= 4; ++s) {
        set_u32(0x2001, s, node_id() * 10u + s);
        set_u32(0x2005, s, node_id() * 100u + s);
    }
    set_u32(0x2002, 2, 3);
    set_u32(0x2002, 3, 1);
    set_u32(0x2006, 3, 7);
    set_u32(0x2010, 1, 1);
    set_u32(0x2010, 2, 2);
    set_u32(0x200A, 1, 0xCAFE);
    set_u32(0x200A, 2, 0x1);
    set_u32(0x200B, 5, 0xBEEF);
}

std::vector<std::pair<uint16_t, uint8_t>> Module::writes() const
{
    // Returns a copy taken under the lock, so the test thread gets a snapshot while the bus thread
    // keeps appending.
    std::lock_guard<std::mutex> lock(m_writesMutex);
    return m_writes;
}

int Module::reads(uint16_t index, uint8_t sub) const
{
    std::lock_guard<std::mutex> lock(m_writesMutex);
    const auto it = m_reads.find({index, sub});
    return it == m_reads.end() ? 0 : it->second;
}

uint32_t Module::on_read(ObjectDictionary&, uint16_t index, uint8_t sub)
{
    // Counts every read of each index and sub; returning 0 lets the read go ahead, as no abort
    // code is given.
    std::lock_guard<std::mutex> lock(m_writesMutex);
    ++m_reads[{index, sub}];
    return 0;
}

uint32_t Module::on_write(ObjectDictionary& d, uint16_t index, uint8_t /*sub*/, const std::vector<uint8_t>& v)
{
    // Unlock handshake: the first four bytes written to 0x200D must equal the 0x2009 challenge XOR
    // 0x5A3C9E17. With the default challenge 0x13572468 the answer is 0x496BBA7F; any other answer
    // locks again.
    if (index == 0x200D) {
        uint32_t answer = 0;
        for (size_t i = 0; i < v.size() && i < 4; ++i)
            answer |= uint32_t(v[i]) << (8 * i);
        m_unlocked = answer == (d.value_u32(0x2009, 0) ^ 0x5A3C9E17u);
        return 0;
    }
    // An unlock allows one write to a protected index, because the flag is cleared whether or not
    // this write passes. A write without it is counted in m_refused and aborted with 0x08000022.
    if (std::find(m_protected.begin(), m_protected.end(), index) != m_protected.end()) {
        const bool unlocked = m_unlocked;
        m_unlocked = false;
        if (!unlocked) {
            ++m_refused;
            return 0x08000022; // not in the present device state
        }
    }
    return 0;
}

void Module::written(uint16_t index, uint8_t sub)
{
    std::lock_guard<std::mutex> lock(m_writesMutex);
    // Records completed writes in order, duplicates included.
    m_writes.emplace_back(index, sub);
}

Cpu::Cpu(uint8_t node, int leg) : Module(node, 0x30010100, QStringLiteral(":/eds/hx3_0_CPU_CAN2.eds"))
{
    set_identity(leg, 0x24090904);
}

void Cpu::add_leg_module(Module* module)
{
    // Leg modules are taken off the bus, so SimBus neither sends their frames nor gives them any;
    // they are reached only through the CPU's gateway.
    module->onBus = false;
    m_leg.push_back(module);
    // The first module added fills 0x3201, the second 0x3202, and so on; sub 1 holds the device
    // type, sub 4 the firmware and sub 5 the node id.
    const int i = int(m_leg.size());
    const uint16_t object = uint16_t(0x3200 + i);
    set_u32(object, 1, module->u32(0x1000, 0));
    set_u32(object, 2, 0x12345678u + i);
    set_u32(object, 3, 0x00100000u + i);
    set_u32(object, 4, module->u32(0x2007, 0));
    set_u32(object, 5, module->node_id());
    set_u32(object, 6, 0xA000u + i);
}

void Cpu::set_sd_log(const std::vector<SdEntry>& entries, int loadReads)
{
    // loadReads is how many reads of 0x3001/2 report "not ready" after each write of that object;
    // the entry count goes into 0x3001/1.
    m_sd = entries;
    m_loadReads = loadReads;
    set_u32(0x3001, 1, uint32_t(entries.size()));
}

void Cpu::send_access_level(uint8_t level)
{
    kaco::Message frame;
    // COB-ID 0x101 for node 1 and 0x103 for any other node; the level travels in byte 4.
    frame.cob_id = uint16_t(node_id() == 1 ? 0x101 : 0x103);
    frame.len = 8;
    frame.data = {0x2A, 0, 0, 0, level, 0, 0, 0};
    send(frame);
}

uint32_t Cpu::on_read(ObjectDictionary& d, uint16_t index, uint8_t sub)
{
    // The read is counted before the abort check, so reads that are aborted still show up in
    // reads().
    Module::on_read(d, index, sub);
    if (index == 0x3001 && sub == 4 && sdEventReadAborts > 0) {
        --sdEventReadAborts;
        return 0x08000000; // general error
    }
    if (index == 0x3002 && sub == 3) {
        // Reports the status that on_write computed, not the command byte the client wrote.
        d.set_value(0x3002, 3, le(m_gatewayStatus, 2));
    } else if (index == 0x3200 && sub == 0) {
        const uint32_t n = uint32_t(m_leg.size());
        // m_infoReads rises on every read. With infoReadyAfter 2 and three leg modules, the first
        // two reads give 3 and later reads give 0x83.
        d.set_value(0x3200, 0, le(++m_infoReads > infoReadyAfter ? (0x80 | n) : n, 4));
    } else if (index == 0x3001 && sub == 2) {
        // Bit 31 of the stored value is masked off, so a later read sees the plain index k again.
        // Example with loadReads 2: after the write, reads one and two return k and read three
        // returns k|0x80000000 with subs 3..6 filled from entry k. sdStuck, or k past the end,
        // keeps the read at "not ready".
        const uint32_t k = d.value_u32(0x3001, 2) & 0x7FFFFFFF;
        if (m_pendingReads > 0 || sdStuck || k >= m_sd.size()) {
            --m_pendingReads;
            d.set_value(0x3001, 2, le(k, 4));
        } else {
            const SdEntry& e = m_sd[k];
            d.set_value(0x3001, 2, le(k | 0x80000000u, 4));
            d.set_value(0x3001, 3, le(e.pcbSerial, 4));
            d.set_value(0x3001, 4, le(e.event, 4));
            d.set_value(0x3001, 5, le(e.time, 4));
            d.set_value(0x3001, 6, le(e.starts, 4));
        }
    }
    return 0;
}

uint32_t Cpu::on_write(ObjectDictionary& d, uint16_t index, uint8_t sub, const std::vector<uint8_t>& v)
{
    // Each write of an SD index starts the not-ready countdown again.
    if (index == 0x3001 && sub == 2)
        m_pendingReads = m_loadReads;
    if (index == 0x3002 && sub == 3 && !v.empty()) {
        // The request runs at once; the status word is what the server stores.
        ++gatewayRequests;
        // The request word packs node (bits 24-31), index (bits 8-23) and sub (bits 0-7);
        // 0x05200700 addresses node 5, 0x2007 sub 0. In the command byte, the low three bits give
        // the size and bit 3 means a write.
        const uint32_t request = d.value_u32(0x3002, 1);
        const uint8_t node = uint8_t(request >> 24);
        const uint16_t target = uint16_t(request >> 8);
        const uint8_t targetSub = uint8_t(request);
        const uint32_t size = v[0] & 7;
        const bool write = v[0] & 8;
        uint16_t status = 0xC000 | uint16_t(v[0]);
        // The status is 0xC000|command unless a leg module matches the node and the exact entry
        // size; then it is 0x8000|command. gatewayRefuses makes every request fail.
        for (Module* module : m_leg) {
            if (gatewayRefuses || module->node_id() != node || module->value(target, targetSub).size() != size)
                continue;
            if (write)
                module->set_value(target, targetSub, le(d.value_u32(0x3002, 2), size));
            else
                d.set_value(0x3002, 2, le(module->u32(target, targetSub), 4));
            status = 0x8000 | uint16_t(v[0]);
        }
        // Read back instead of the request the client wrote.
        m_gatewayStatus = status;
    }
    // Delegating last keeps the unlock and protected-index rules in force for writes to the CPU.
    return Module::on_write(d, index, sub, v);
}

Standalone::Standalone(uint8_t node) : Module(node, 0x30040200, QStringLiteral(":/eds/ds401_3p_AC_c1.eds"))
{
    set_u32(0x100A, 0, 0x24010203);
    set_u32(0x2001, 1, 1001);
    set_u32(0x2001, 2, 2);
    set_u32(0x2002, 1, 3003);
    set_u32(0x2002, 2, 4);
    // TPDO 1: analogue input 1 (signed 16 bits), digital inputs (8 bits).
    set_u32(0x1800, 1, 0x180u + node);
    set_value(0x1A00, 0, {2});
    set_u32(0x1A00, 1, 0x64010110);
    set_u32(0x1A00, 2, 0x60000108);
}

void Standalone::set_events(const std::vector<std::pair<uint32_t, uint32_t>>& events)
{
    m_events = events;
    // The event count goes into 0x2008/5, which is the sub the client reads first.
    set_u32(0x2008, 5, uint32_t(events.size()));
}

uint32_t Standalone::on_read(ObjectDictionary& d, uint16_t index, uint8_t sub)
{
    Module::on_read(d, index, sub);
    // Event log protocol: a read of sub 5 rewinds the cursor, sub 2 gives the current event's
    // first value, and sub 3 gives its second value and advances. Sub 2 must therefore be read
    // before sub 3 for each event; past the end, both subs keep their last values.
    if (index != 0x2008)
        return 0;
    if (sub == 5)
        m_cursor = 0;
    if (sub == 2 && m_cursor < m_events.size())
        d.set_value(0x2008, 2, le(m_events[m_cursor].first, 4));
    if (sub == 3 && m_cursor < m_events.size())
        d.set_value(0x2008, 3, le(m_events[m_cursor++].second, 4));
    return 0;
}

Bootloader::Bootloader(uint8_t node, uint32_t type) : Module(node, type, QStringLiteral(":/eds/bootloader.eds"))
{
    // Program data is a write-only, variable-length object added on top of the EDS.
    add_object(0x1F50, 1, Access::write_only, {}, true);
}

uint32_t Bootloader::on_write(ObjectDictionary& d, uint16_t index, uint8_t sub, const std::vector<uint8_t>& v)
{
    if (index == 0x1F50 && sub == 1) {
        // The checksum is sum*31+byte over the image, with bit 0 forced so it is never zero: {1,2}
        // gives 1*31+2 = 33. With badImage set, 0 is stored instead.
        uint32_t sum = 0;
        for (uint8_t byte : v)
            sum = sum * 31 + byte;
        d.set_value(0x1F56, 1, le(badImage ? 0 : (sum | 1), 4));
    }
    return Module::on_write(d, index, sub, v);
}

void Bootloader::written(uint16_t index, uint8_t sub)
{
    Module::written(index, sub);
    // Runs after the value has landed. Only a one-byte value 3 in 0x1F51/1 starts an erase: two
    // reports go out now and the final one 30 ms later, 0x1F for success or 0x19 when failErase is
    // set.
    if (index != 0x1F51 || sub != 1 || value(0x1F51, 1) != std::vector<uint8_t>{3})
        return;
    // Erasing: status emergencies 00 FF 01 xx (code 0xFF00, register 1).
    send_emergency(0xFF00, 0x01, {0x00});
    send_emergency(0xFF00, 0x01, {0x18});
    QTimer::singleShot(30, this, [this] { send_emergency(0xFF00, 0x01, {uint8_t(failErase ? 0x19 : 0x1F)}); });
}

// ---------------------------------------------------------------------------
// The bus

double SimBus::frameMicros(int len)
{
    // Standard frame: 47 bits of frame overhead plus the data, and the worst
    // bit stuffing of the stuffed part (34 + 8 len bits, one extra bit in 4).
    const int bits = 47 + 8 * len + (34 + 8 * len - 1) / 4;
    // For 8 data bytes: 47 + 64 + 97/4 = 135 bits, so 135 µs; an empty frame takes 55 µs.
    return bits; // one bit per microsecond at 1 Mbit/s
}

SimBus::SimBus(const QString& busPrefix)
{
    m_thread.setObjectName(QStringLiteral("SimBus"));
    m_worker = new QObject;
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
    QMetaObject::invokeMethod(
        m_worker,
        [this, busPrefix] {
            QString error;
            // The device is created on the worker thread with the worker as parent, so its signals
            // and fromBus run there. The blocking call sets m_device before the constructor goes
            // on.
            m_device = QCanBus::instance()->createDevice(QStringLiteral("virtualcan"), busPrefix + "can0", &error);
            if (!m_device)
                return;
            m_device->setParent(m_worker);
            QObject::connect(m_device, &QCanBusDevice::framesReceived, m_worker, [this] { fromBus(); });
            m_connected = m_device->connectDevice();
        },
        Qt::BlockingQueuedConnection);
    // Waits up to 5 s for the connected state; the result is not used.
    [[maybe_unused]] const bool connected = QTest::qWaitFor([this] { return m_device && m_device->state() == QCanBusDevice::ConnectedState; }, 5000);
    // The nodes' answers leave at once, as on the program's side.
    run([this] { PeakCanInterface::sendWithoutDelay(m_device); });
}

SimBus::~SimBus()
{
    QMetaObject::invokeMethod(
        m_worker,
        [this] {
            // Nodes are deleted on the bus thread, where their transmissions and deliveries run.
            // The worker itself is deleted when the thread finishes, through the connection made
            // in the constructor.
            for (simnode::SimNode* node : m_nodes)
                delete node;
            m_nodes.clear();
            if (m_device)
                m_device->disconnectDevice();
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void SimBus::set_tap(std::function<void(const kaco::Message&)> tap)
{
    // Capturing tap by reference is possible only because run blocks until the assignment has
    // happened.
    run([this, &tap] { m_tap = std::move(tap); });
}

void SimBus::run(const std::function<void()>& f)
{
    // Blocks until f has finished on the bus thread; a call made from that thread itself would
    // deadlock.
    QMetaObject::invokeMethod(m_worker, f, Qt::BlockingQueuedConnection);
}

void SimBus::attach(simnode::SimNode* node)
{
    m_nodes.push_back(node);
    auto* module = qobject_cast<Module*>(node);
    // A node's frames go to the bus in the worker's context, and only if the node is not a Module
    // or is a Module that is onBus.
    QObject::connect(node, &simnode::SimNode::transmit, m_worker, [this, module](const kaco::Message& frame) {
        if (!module || module->onBus)
            toBus(frame);
    });
}

void SimBus::power_on(simnode::SimNode* node)
{
    run([node] { node->power_on(); });
}

void SimBus::pace(int len)
{
    if (!paced)
        return;
    const auto now = std::chrono::steady_clock::now();
    // m_busFree is when the bus next falls idle, and both directions share it. An idle bus starts
    // from now; two 8-byte frames sent together finish 135 µs and 270 µs later.
    if (m_busFree < now)
        m_busFree = now;
    m_busFree += std::chrono::microseconds(int(frameMicros(len)));
    std::this_thread::sleep_until(m_busFree);
}

void SimBus::fromBus()
{
    while (m_device->framesAvailable()) {
        const QCanBusFrame frame = m_device->readFrame();
        // Error frames and any other frame types are skipped.
        if (frame.frameType() != QCanBusFrame::DataFrame && frame.frameType() != QCanBusFrame::RemoteRequestFrame)
            continue;
        const kaco::Message message = PeakCanInterface::messageFromFrame(frame);
        // Frames are counted and tapped before the drop decision, so the tap also sees dropped
        // frames; dropEvery 3 drops the 3rd, 6th, 9th and so on.
        ++m_counter;
        if (m_tap)
            m_tap(message);
        if (dropEvery > 0 && m_counter % dropEvery == 0)
            continue;
        ++framesToNodes;
        pace(message.len);
        const auto deliver = [this, message] {
            for (simnode::SimNode* node : m_nodes) {
                auto* module = qobject_cast<Module*>(node);
                if (!module || module->onBus)
                    node->receive(message);
            }
        };
        // With latency, the message is copied into a timer callback on the worker, and the node
        // list is read at delivery time.
        if (latencyMs > 0)
            QTimer::singleShot(latencyMs.load(), m_worker, deliver);
        else
            deliver();
    }
}

void SimBus::toBus(const kaco::Message& frame)
{
    if (!m_device)
        return;
    ++framesFromNodes;
    pace(frame.len);
    // Only the first len bytes of data are sent.
    QCanBusFrame out(frame.cob_id, QByteArray(reinterpret_cast<const char*>(frame.data.data()), frame.len));
    if (frame.rtr)
        out.setFrameType(QCanBusFrame::RemoteRequestFrame);
    m_device->writeFrame(out);
}

BusHost::BusHost(const QString& busPrefix)
{
    // The bus server reports clients coming and going from this thread, as a
    // case ends and the runner moves on to the next; QtTest's logger is not
    // safe for that moment (it crashed naming the case). The reports are noise here.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.canbus.plugins.virtualcan.info=false\n"
                                                    "qt.canbus.plugins.virtualcan.debug=false"));
    m_thread.setObjectName(QStringLiteral("BusHost"));
    m_worker = new QObject;
    m_worker->moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(
        m_worker,
        [this, busPrefix] {
            // The can1 device is opened and kept until destruction; nothing else uses it here.
            QCanBusDevice* device = QCanBus::instance()->createDevice(QStringLiteral("virtualcan"), busPrefix + "can1");
            if (device) {
                device->setParent(m_worker);
                device->connectDevice();
            }
        },
        Qt::BlockingQueuedConnection);
}

BusHost::~BusHost()
{
    // Deleting the worker on its own thread also deletes the device, which is its child.
    QMetaObject::invokeMethod(m_worker, [this] { delete m_worker; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

// ---------------------------------------------------------------------------
// The program's side

ProgramSide::ProgramSide(const QString& busPrefix)
{
    wrapper = new CanOpenWrapper;
    m_interfaceThread.setObjectName(QStringLiteral("interfaceThread"));
    m_transport = new PeakCanInterface(QStringLiteral("virtualcan"), busPrefix);
    // Reported on the interface thread: a flag, not a signal spy, which would
    // fill its list there while this thread reads it.
    std::atomic<bool> connected{false};
    // The lambda holds a reference to a local, so the connection is removed below, before the
    // constructor returns.
    const auto report = QObject::connect(m_transport, &CommInterface::interfaceConnected, m_transport,
                                         [&connected] { connected = true; }, Qt::DirectConnection);
    m_transport->setThread(&m_interfaceThread);
    m_interfaceThread.start();
    // Functors rather than slots by name: a ThreadSanitizer build sees these hand-overs.
    bool accepted = false;
    QMetaObject::invokeMethod(
        m_transport,
        [this, &accepted] {
            m_transport->updateAvailableInstances();
            accepted = m_transport->connectDevice(QStringLiteral("virtualcan:can0"));
        },
        Qt::BlockingQueuedConnection);
    // ok stays false, and the master is left unwired, if connectDevice refuses or
    // interfaceConnected does not arrive within 5 s.
    const bool up = accepted && QTest::qWaitFor([&connected] { return connected.load(); }, 5000);
    QObject::disconnect(report);
    if (!up)
        return;
    kaco::Master* master = wrapper->master();
    // As the program wires it: SDO answers reach the waiting caller on the
    // transport's thread. The program closes the link before the network
    // manager; here the bus may still answer while the manager closes (its
    // handlers retire over it), so the frames pass a gate that shuts when the
    // master's thread ends, before the master goes: a frame taken on the
    // transport's thread then would reach a master in its destruction.
    struct Gate {
        std::mutex mutex;
        kaco::Master* master = nullptr;
    };
    // Shared by both lambdas, so the gate outlives this constructor and the master pointer is
    // cleared under the same lock that delivery takes.
    const auto gate = std::make_shared<Gate>();
    gate->master = master;
    QObject::connect(
        m_transport, &CommInterface::receivedMessage, m_transport,
        [gate](const kaco::Message& frame) {
            const std::lock_guard<std::mutex> lock(gate->mutex);
            if (gate->master)
                gate->master->receivedFromTransport(frame);
        },
        Qt::DirectConnection);
    QObject::connect(
        master->thread(), &QThread::finished, m_transport,
        [gate] {
            const std::lock_guard<std::mutex> lock(gate->mutex);
            gate->master = nullptr;
        },
        Qt::DirectConnection);
    // The master's outgoing frames are queued to the transport's thread.
    QObject::connect(&master->core, &kaco::Core::sendMessage, m_transport, &CommInterface::sendMessage,
                     Qt::QueuedConnection);
    ok = true;
}

ProgramSide::~ProgramSide()
{
    // The wrapper goes first, which closes the gate. The device is then disconnected and the
    // transport deleted on the interface thread, and only then does that thread stop.
    delete wrapper;
    QMetaObject::invokeMethod(m_transport, [this] { m_transport->disconnectDevice(); }, Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(m_transport, [this] { delete m_transport; }, Qt::BlockingQueuedConnection);
    m_interfaceThread.quit();
    m_interfaceThread.wait();
}

// ---------------------------------------------------------------------------
// The vehicle simulator

bool isRequest(const kaco::Message& m, quint8 node, quint16 index, quint8 sub, bool download)
{
    // Matches a client SDO request to the node (COB-ID 0x600+node) with index bytes 1-2
    // little-endian and sub in byte 3. Command specifier 1 is a download and 2 an upload; frames
    // shorter than 4 bytes never match.
    if (m.cob_id != 0x600 + node || m.len < 4 || m.data[1] != (index & 0xFF) || m.data[2] != (index >> 8)
        || m.data[3] != sub)
        return false;
    const quint8 command = m.data[0] >> 5;
    return download ? command == 1 : command == 2;
}

namespace {

// The first four bytes of an entry, little-endian.
uint32_t firstWord(const std::vector<uint8_t>& bytes)
{
    // Missing bytes count as zero, so an empty entry reads as 0.
    uint32_t v = 0;
    for (size_t i = 0; i < bytes.size() && i < 4; ++i)
        v |= uint32_t(bytes[i]) << (8 * i);
    return v;
}

} // namespace

SimVehicle::SimVehicle(const vehiclesim::Scenario& scenario, const QString& busPrefix)
{
    m_thread.setObjectName(QStringLiteral("vehicle"));
    m_worker = new QObject;
    m_worker->moveToThread(&m_thread);
    m_thread.start();
    // The vehicle and link are built on the vehicle thread. Carried frames are appended under
    // m_framesMutex because count() reads them from the test thread.
    run([&] {
        m_vehicle = new vehiclesim::Vehicle(scenario);
        QObject::connect(m_vehicle->bus(), &vehiclesim::BusSegment::carried, m_worker, [this](const kaco::Message& m) {
            QMutexLocker locker(&m_framesMutex);
            m_frames.append(m);
        });
        m_link = new vehiclesim::CanBusLink(*m_vehicle->bus(), m_vehicle->faults());
        QString error;
        // ok is false if the link fails to open within 5000 ms or the vehicle fails to start; the
        // reason is logged.
        ok = m_link->open(QStringLiteral("virtualcan"), busPrefix + QStringLiteral("can0"), 5000, error)
             && m_vehicle->start(error);
        if (!ok)
            qWarning().noquote() << error;
    });
}

SimVehicle::~SimVehicle()
{
    // The link goes before the vehicle whose bus and faults it was given; the worker is deleted
    // last, on its own thread.
    run([this] {
        delete m_link;
        delete m_vehicle;
        delete m_worker;
    });
    m_thread.quit();
    m_thread.wait();
}

void SimVehicle::run(const std::function<void()>& f)
{
    QMetaObject::invokeMethod(m_worker, f, Qt::BlockingQueuedConnection);
}

vehiclesim::Module::Mode SimVehicle::mode(int node)
{
    vehiclesim::Module::Mode mode = vehiclesim::Module::Mode::off;
    // Each accessor runs on the vehicle thread and copies its result out; the default stays only
    // if the lambda does not set it.
    run([&] { mode = m_vehicle->module(node)->mode(); });
    return mode;
}

uint32_t SimVehicle::value(int node, quint16 index, quint8 sub)
{
    uint32_t v = 0;
    run([&] {
        const simnode::SimNode* n = m_vehicle->module(node)->node();
        // A module without a node reads as 0.
        v = n ? firstWord(n->value(index, sub)) : 0;
    });
    return v;
}

uint32_t SimVehicle::stored(int node, quint16 index, quint8 sub)
{
    uint32_t v = 0;
    // An address with no stored parameter yields an empty entry, which reads as 0.
    run([&] { v = firstWord(m_vehicle->module(node)->state().storedParameters.value(vehiclesim::Address(index, sub))); });
    return v;
}

uint32_t SimVehicle::firmware(int node)
{
    uint32_t version = 0;
    run([&] { version = m_vehicle->module(node)->state().firmwareVersion; });
    return version;
}

bool SimVehicle::control(const std::function<bool(vehiclesim::Vehicle&, QString&)>& f)
{
    bool done = false;
    QString error;
    // f runs on the vehicle thread; when it returns false, its error text is logged.
    run([&] { done = f(*m_vehicle, error); });
    if (!done)
        qWarning().noquote() << error;
    return done;
}

int SimVehicle::count(const std::function<bool(const kaco::Message&)>& matches)
{
    QMutexLocker locker(&m_framesMutex);
    // Counts over every frame recorded since construction; the list is never cleared.
    return int(std::count_if(m_frames.cbegin(), m_frames.cend(), matches));
}

int SimVehicle::writes(quint8 node, quint16 index, quint8 sub, quint32 value)
{
    // Only expedited downloads (bit 1 of the command byte) to this object whose four data bytes
    // equal value are counted.
    return count([=](const kaco::Message& m) {
        return isRequest(m, node, index, sub, true) && (m.data[0] & 0x02)
               && quint32(m.data[4] | (m.data[5] << 8) | (m.data[6] << 16) | (quint32(m.data[7]) << 24)) == value;
    });
}

bool SimVehicle::waitFrames(quint16 cobId, int n, int timeoutMs)
{
    const auto matches = [cobId](const kaco::Message& m) { return m.cob_id == cobId; };
    // Frames already seen set the baseline: with 3 matching frames before the call and n = 2, this
    // waits until 5 are counted.
    const int target = count(matches) + n;
    return QTest::qWaitFor([&] { return count(matches) >= target; }, timeoutMs);
}

} // namespace simvehicle

