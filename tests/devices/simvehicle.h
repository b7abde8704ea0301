#pragma once

// Test fixture: a simulated vehicle on a virtual CAN bus of its own (one bus
// server port per test process), on a thread of its own, and the program's side
// (transport + network manager) joined to the same bus. The vehicle is either
// the vehicle simulator with a scenario (SimVehicle), or single modules made
// here with hooks a test steers (SimBus and the Module classes).

#include "sim_node.h"

#include "freeport.h"
#include "message.h"

#include "vehicle.h"

#include <QCanBusDevice>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <QVector>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class CanOpenWrapper;
class PeakCanInterface;

namespace vehiclesim {
class CanBusLink;
}

namespace simvehicle {

std::vector<uint8_t> le(uint64_t value, size_t size);

// A module: its dictionary from the program's own EDS file, filled with an identity.
class Module : public simnode::SimNode {
    Q_OBJECT
public:
    Module(uint8_t node, uint32_t deviceType, const QString& eds);

    void set_u32(uint16_t index, uint8_t sub, uint32_t value);
    uint32_t u32(uint16_t index, uint8_t sub) const;
    // Identity objects as the program reads them.
    void set_identity(int leg, uint32_t fwVersion, uint32_t interfaceVersion = 0x00090003);
    // Emits a frame as this node (EMCY, SRDO, PDO).
    void send(const kaco::Message& frame) { emit transmit(frame); }

    // Protected objects take a write only after the challenge answer.
    void protect(uint16_t index) { m_protected.push_back(index); }
    int refusedWrites() const { return m_refused; }
    std::vector<std::pair<uint16_t, uint8_t>> writes() const;
    // Bus reads of an entry so far.
    int reads(uint16_t index, uint8_t sub) const;

    // A node on a CPU's leg: not on the bus, reached through the CPU's gateway.
    bool onBus = true;

protected:
    uint32_t on_read(simnode::ObjectDictionary& d, uint16_t index, uint8_t sub) override;
    uint32_t on_write(simnode::ObjectDictionary& d, uint16_t index, uint8_t sub, const std::vector<uint8_t>& v) override;
    void written(uint16_t index, uint8_t sub) override;

    mutable std::mutex m_writesMutex;
    std::map<std::pair<uint16_t, uint8_t>, int> m_reads;
    std::vector<std::pair<uint16_t, uint8_t>> m_writes;
    std::vector<uint16_t> m_protected;
    std::atomic<int> m_refused{0};
    bool m_unlocked = false;
};

struct SdEntry {
    uint32_t pcbSerial, event, time, starts;
};

// A CPU: module information of its leg modules, the gateway object 0x3002 to
// them, the SD-card event log 0x3001 and the access-level SRDO.
class Cpu : public Module {
    Q_OBJECT
public:
    Cpu(uint8_t node, int leg);
    void add_leg_module(Module* module);
    void set_sd_log(const std::vector<SdEntry>& entries, int loadReads = 2);
    // Reads of the module-information status before its ready bit shows.
    std::atomic<int> infoReadyAfter{2};
    std::atomic<int> gatewayRequests{0};
    // Gateway requests end with the error bit, as for a module that does not answer the CPU.
    std::atomic<bool> gatewayRefuses{false};
    // The access-level SRDO (COB-ID 0x101 for node 1, 0x103 for node 2).
    void send_access_level(uint8_t level);
    // The SD log never finishes loading an entry.
    std::atomic<bool> sdStuck{false};
    // Reads of an SD entry's event field (0x3001 sub 4) aborted while above 0.
    std::atomic<int> sdEventReadAborts{0};

protected:
    uint32_t on_read(simnode::ObjectDictionary& d, uint16_t index, uint8_t sub) override;
    uint32_t on_write(simnode::ObjectDictionary& d, uint16_t index, uint8_t sub, const std::vector<uint8_t>& v) override;

private:
    std::vector<Module*> m_leg;
    std::vector<SdEntry> m_sd;
    int m_loadReads = 2;
    int m_pendingReads = 0;
    int m_infoReads = 0;
    uint16_t m_gatewayStatus = 0;
};

// A standalone accelerator: event memory 0x2008 read entry by entry.
class Standalone : public Module {
    Q_OBJECT
public:
    explicit Standalone(uint8_t node);
    // (event << 16 | argument, ticks)
    void set_events(const std::vector<std::pair<uint32_t, uint32_t>>& events);

protected:
    uint32_t on_read(simnode::ObjectDictionary& d, uint16_t index, uint8_t sub) override;

private:
    std::vector<std::pair<uint32_t, uint32_t>> m_events;
    size_t m_cursor = 0;
};

// A module in its bootloader: program control 3 erases (status EMCYs), program
// data takes the image, 0x1F56 tells whether it was good.
class Bootloader : public Module {
    Q_OBJECT
public:
    Bootloader(uint8_t node, uint32_t type = 0x424F4F55);
    std::atomic<bool> failErase{false};
    std::atomic<bool> badImage{false};
    std::vector<uint8_t> image() const { return value(0x1F50, 1); }

protected:
    uint32_t on_write(simnode::ObjectDictionary& d, uint16_t index, uint8_t sub, const std::vector<uint8_t>& v) override;
    void written(uint16_t index, uint8_t sub) override;
};

// The modules' side of the bus: routes frames between the bus and the nodes on
// its own thread; optionally paced like a 1 Mbit/s bus, lossy or late.
class SimBus : public QObject {
    Q_OBJECT
public:
    explicit SimBus(const QString& busPrefix);
    ~SimBus() override;

    // Nodes are created and powered on the bus thread.
    template <typename T, typename... Args>
    T* add(Args... args)
    {
        T* node = nullptr;
        QMetaObject::invokeMethod(m_worker, [&] { node = new T(args...); attach(node); }, Qt::BlockingQueuedConnection);
        return node;
    }
    void power_on(simnode::SimNode* node);
    void run(const std::function<void()>& f);

    std::atomic<bool> paced{false};
    // Every n-th frame towards the nodes is lost (0 = none).
    std::atomic<int> dropEvery{0};
    std::atomic<int> latencyMs{0};
    std::atomic<long> framesToNodes{0};
    std::atomic<long> framesFromNodes{0};
    // Sees every frame towards the nodes; called on the bus thread, and set
    // there (the frames keep coming while a test sets it).
    void set_tap(std::function<void(const kaco::Message&)> tap);
    bool connected() const { return m_connected; }
    // Frames per second a 1 Mbit/s bus carries for frames of this length.
    static double frameMicros(int len);

private:
    void attach(simnode::SimNode* node);
    void fromBus();
    void toBus(const kaco::Message& frame);
    void pace(int len);

    QThread m_thread;
    QObject* m_worker = nullptr;
    QCanBusDevice* m_device = nullptr;
    std::vector<simnode::SimNode*> m_nodes;
    std::function<void(const kaco::Message&)> m_tap;
    std::atomic<bool> m_connected{false};
    std::chrono::steady_clock::time_point m_busFree{};
    long m_counter = 0;
};

// Hosts the process-wide virtual bus server on a thread that lives as long as
// the test process needs the bus (the server stays in the thread that opened the
// first device on its port).
class BusHost {
public:
    explicit BusHost(const QString& busPrefix);
    ~BusHost();

private:
    QThread m_thread;
    QObject* m_worker = nullptr;
};

// The program's side: a virtualcan transport on "interfaceThread" joined to the
// network manager's master.
class ProgramSide {
public:
    explicit ProgramSide(const QString& busPrefix);
    ~ProgramSide();
    CanOpenWrapper* wrapper = nullptr;
    bool ok = false;

private:
    QThread m_interfaceThread;
    PeakCanInterface* m_transport = nullptr;
};

// An SDO request of the program to a node: expedited or initiating upload or download.
bool isRequest(const kaco::Message& m, quint8 node, quint16 index, quint8 sub, bool download);

// The vehicle simulator with a scenario, on a thread of its own, joined to the
// virtual bus, with a log of every frame its bus carries.
class SimVehicle
{
public:
    SimVehicle(const vehiclesim::Scenario& scenario, const QString& busPrefix);
    ~SimVehicle();

    // Runs f on the vehicle's thread and waits for it.
    void run(const std::function<void()>& f);

    vehiclesim::Module::Mode mode(int node);
    uint32_t value(int node, quint16 index, quint8 sub);
    // What the module keeps of an entry after "save".
    uint32_t stored(int node, quint16 index, quint8 sub);
    uint32_t firmware(int node);
    bool control(const std::function<bool(vehiclesim::Vehicle&, QString&)>& f);

    int count(const std::function<bool(const kaco::Message&)>& matches);
    // Expedited downloads of the program to a node's entry with this value.
    int writes(quint8 node, quint16 index, quint8 sub, quint32 value);
    // Waits for n more frames with this identifier: the bus's own clock.
    bool waitFrames(quint16 cobId, int n, int timeoutMs = 5000);

    bool ok = false;

private:
    QThread m_thread;
    QObject* m_worker = nullptr;
    vehiclesim::Vehicle* m_vehicle = nullptr;
    vehiclesim::CanBusLink* m_link = nullptr;
    QMutex m_framesMutex;
    QVector<kaco::Message> m_frames;
};

} // namespace simvehicle
