#pragma once

// The vehicle simulator on a thread of its own, joined to a virtual CAN bus, for
// tests that run the program's classes against it in one process.

#include "canbuslink.h"
#include "vehicle.h"

#include <QMutex>
#include <QObject>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <functional>

namespace vehicletest {

using namespace vehiclesim;

// An SDO request of the program to a node: expedited or initiating upload or download.
inline bool isRequest(const kaco::Message& m, quint8 node, quint16 index, quint8 sub, bool download)
{
    if (m.cob_id != 0x600 + node || m.len < 4 || m.data[1] != (index & 0xFF) || m.data[2] != (index >> 8)
        || m.data[3] != sub)
        return false;
    const quint8 command = m.data[0] >> 5;
    return download ? command == 1 : command == 2;
}

// The simulated vehicle on a thread of its own, joined to the virtual bus, with
// a log of every frame its bus carries.
class SimVehicle
{
public:
    SimVehicle(const Scenario& scenario, const QString& busPrefix)
    {
        m_thread.setObjectName(QStringLiteral("vehicle"));
        m_worker = new QObject;
        m_worker->moveToThread(&m_thread);
        m_thread.start();
        run([&] {
            m_vehicle = new Vehicle(scenario);
            QObject::connect(m_vehicle->bus(), &BusSegment::carried, m_worker, [this](const kaco::Message& m) {
                QMutexLocker locker(&m_framesMutex);
                m_frames.append(m);
            });
            m_link = new CanBusLink(*m_vehicle->bus(), m_vehicle->faults());
            QString error;
            ok = m_link->open(QStringLiteral("virtualcan"), busPrefix + QStringLiteral("can0"), 5000, error)
                 && m_vehicle->start(error);
            if (!ok)
                qWarning().noquote() << error;
        });
    }

    ~SimVehicle()
    {
        run([this] {
            delete m_link;
            delete m_vehicle;
            delete m_worker;
        });
        m_thread.quit();
        m_thread.wait();
    }

    // Runs f on the vehicle's thread and waits for it.
    void run(const std::function<void()>& f) { QMetaObject::invokeMethod(m_worker, f, Qt::BlockingQueuedConnection); }

    Module::Mode mode(int node)
    {
        Module::Mode mode = Module::Mode::off;
        run([&] { mode = m_vehicle->module(node)->mode(); });
        return mode;
    }

    uint32_t value(int node, quint16 index, quint8 sub)
    {
        uint32_t v = 0;
        run([&] {
            const simnode::SimNode* n = m_vehicle->module(node)->node();
            const std::vector<uint8_t> bytes = n ? n->value(index, sub) : std::vector<uint8_t>();
            for (size_t i = 0; i < bytes.size() && i < 4; ++i)
                v |= uint32_t(bytes[i]) << (8 * i);
        });
        return v;
    }

    // What the module keeps of an entry after "save".
    uint32_t stored(int node, quint16 index, quint8 sub)
    {
        uint32_t v = 0;
        run([&] {
            const std::vector<uint8_t> bytes = m_vehicle->module(node)->state().storedParameters.value(Address(index, sub));
            for (size_t i = 0; i < bytes.size() && i < 4; ++i)
                v |= uint32_t(bytes[i]) << (8 * i);
        });
        return v;
    }

    uint32_t firmware(int node)
    {
        uint32_t version = 0;
        run([&] { version = m_vehicle->module(node)->state().firmwareVersion; });
        return version;
    }

    bool control(const std::function<bool(Vehicle&, QString&)>& f)
    {
        bool done = false;
        QString error;
        run([&] { done = f(*m_vehicle, error); });
        if (!done)
            qWarning().noquote() << error;
        return done;
    }

    int count(const std::function<bool(const kaco::Message&)>& matches)
    {
        QMutexLocker locker(&m_framesMutex);
        return int(std::count_if(m_frames.cbegin(), m_frames.cend(), matches));
    }

    // Expedited downloads of the program to a node's entry with this value.
    int writes(quint8 node, quint16 index, quint8 sub, quint32 value)
    {
        return count([=](const kaco::Message& m) {
            return isRequest(m, node, index, sub, true) && (m.data[0] & 0x02)
                   && quint32(m.data[4] | (m.data[5] << 8) | (m.data[6] << 16) | (quint32(m.data[7]) << 24)) == value;
        });
    }

    // Waits for n more frames with this identifier: the bus's own clock.
    bool waitFrames(quint16 cobId, int n, int timeoutMs = 5000)
    {
        const auto matches = [cobId](const kaco::Message& m) { return m.cob_id == cobId; };
        const int target = count(matches) + n;
        return QTest::qWaitFor([&] { return count(matches) >= target; }, timeoutMs);
    }

    bool ok = false;

private:
    QThread m_thread;
    QObject* m_worker = nullptr;
    Vehicle* m_vehicle = nullptr;
    CanBusLink* m_link = nullptr;
    QMutex m_framesMutex;
    QVector<kaco::Message> m_frames;
};

} // namespace vehicletest
