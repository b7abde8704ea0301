/*
 * Helpers for the simulator's tests that build, print and parse bus frames and act as one
 * participant on a BusSegment. Probe attaches itself when constructed and detaches when destroyed,
 * recording every delivered frame in frames. Its SDO helpers send a request on 0x600 plus the node
 * and look for the answer on 0x580 plus the node, among frames recorded after the send. scenario()
 * loads a named scenario or stops the test run, and waitForMode() polls until a module reaches a
 * mode.
 */
#pragma once

// Shared fixture of the simulator's tests: a test's own end of the simulated bus.

#include "bussegment.h"
#include "scenario.h"
#include "vehicle.h"

#include <QTest>

namespace simtest {

inline kaco::Message frame(uint16_t cob_id, const QByteArray& bytes)
{
    kaco::Message m;
    m.cob_id = cob_id;
    m.len = uint8_t(bytes.size());
    // At most eight data bytes are copied; text() likewise stops at eight.
    for (int i = 0; i < bytes.size() && i < 8; ++i)
        m.data[size_t(i)] = uint8_t(bytes.at(i));
    return m;
}

// "585 43 00 10 00 00 02 04 30"
inline QString text(const kaco::Message& m)
{
    // The identifier is padded to three upper-case hex digits, so 0x80 prints as "080".
    QString t = QStringLiteral("%1").arg(m.cob_id, 3, 16, QLatin1Char('0')).toUpper();
    for (unsigned i = 0; i < m.len && i < 8; ++i)
        t += QStringLiteral(" %1").arg(m.data[i], 2, 16, QLatin1Char('0')).toUpper();
    return t;
}

inline kaco::Message parse(const QString& line)
{
    // The first field is the identifier in hex and each further field is a data byte. An empty
    // line gives identifier 0 with no bytes, which is why read() checks for an empty answer.
    const QStringList parts = line.simplified().split(' ');
    QByteArray bytes;
    for (int i = 1; i < parts.size(); ++i)
        bytes.append(char(parts[i].toUInt(nullptr, 16)));
    return frame(uint16_t(parts[0].toUInt(nullptr, 16)), bytes);
}

// Sees every frame on the bus and sends as the program would.
class Probe : public vehiclesim::BusEndpoint
{
public:
    explicit Probe(vehiclesim::BusSegment& bus) : m_bus(bus) { bus.attach(this); }
    ~Probe() override { m_bus.detach(this); }

    void deliver(const kaco::Message& f) override { frames.append(f); }
    void send(const kaco::Message& f) { m_bus.send(f, this); }
    void send(const QString& line) { send(parse(line)); }

    // Waits for the next frame with this identifier (received after `from`).
    bool waitFor(uint16_t cob_id, kaco::Message& out, int from = 0, int timeoutMs = 3000)
    {
        const auto find = [&] {
            for (int i = from; i < frames.size(); ++i) {
                if (frames[i].cob_id == cob_id) {
                    out = frames[i];
                    return true;
                }
            }
            return false;
        };
        // Frames already recorded are searched first, so a frame that came before the call is not
        // missed. qWaitFor then runs the event loop so that deliver() can append.
        return find() || QTest::qWaitFor(find, timeoutMs);
    }

    // One SDO request to node and its answer ("" on time-out).
    QString exchange(uint8_t node, const QString& request)
    {
        // The index is taken before sending, so an older answer from the same node is never taken
        // for this one.
        const int from = frames.size();
        send(QStringLiteral("%1 ").arg(0x600 + node, 3, 16) + request);
        kaco::Message answer;
        return waitFor(uint16_t(0x580 + node), answer, from) ? text(answer) : QString();
    }

    // Expedited read of up to four bytes; -1 on abort or time-out.
    qint64 read(uint8_t node, uint16_t index, uint8_t sub)
    {
        // Index 0x1000, sub-index 0 gives "40 00 10 00 00 00 00 00", with the index low byte
        // first.
        const QString a = exchange(node, QStringLiteral("40 %1 %2 %3 00 00 00 00")
                                             .arg(index & 0xFF, 2, 16, QLatin1Char('0'))
                                             .arg(index >> 8, 2, 16, QLatin1Char('0'))
                                             .arg(sub, 2, 16, QLatin1Char('0')));
        const kaco::Message m = parse(a);
        // 0x80 marks an abort. Without bit 0x02 the answer is not expedited and holds no value.
        // For "43 00 10 00 00 02 04 30" it reads bytes 4 to 7 low first, giving 0x30040200.
        if (a.isEmpty() || m.data[0] == 0x80 || !(m.data[0] & 0x02))
            return -1;
        return qint64(uint32_t(m.data[4] | (m.data[5] << 8) | (m.data[6] << 16) | (uint32_t(m.data[7]) << 24)));
    }

    // Expedited write; returns 0 or the abort code (1 on time-out).
    uint32_t write(uint8_t node, uint16_t index, uint8_t sub, uint32_t value, int size)
    {
        // Bits 2 and 3 count the unused bytes: size 4 gives 0x23, size 2 gives 0x2B and size 1
        // gives 0x2F.
        QString request = QStringLiteral("%1 %2 %3 %4")
                              .arg(0x23 | ((4 - size) << 2), 2, 16, QLatin1Char('0'))
                              .arg(index & 0xFF, 2, 16, QLatin1Char('0'))
                              .arg(index >> 8, 2, 16, QLatin1Char('0'))
                              .arg(sub, 2, 16, QLatin1Char('0'));
        for (int i = 0; i < 4; ++i)
            request += QStringLiteral(" %1").arg(i < size ? (value >> (8 * i)) & 0xFF : 0, 2, 16, QLatin1Char('0'));
        const QString a = exchange(node, request);
        if (a.isEmpty())
            return 1;
        const kaco::Message m = parse(a);
        // An abort carries its code in bytes 4 to 7; any other answer counts as success.
        return m.data[0] == 0x80 ? uint32_t(m.data[4] | (m.data[5] << 8) | (m.data[6] << 16) | (uint32_t(m.data[7]) << 24)) : 0;
    }

    QList<kaco::Message> frames;

private:
    vehiclesim::BusSegment& m_bus;
};

inline vehiclesim::Scenario scenario(const QString& name)
{
    vehiclesim::Scenario s;
    QString error;
    if (!vehiclesim::ScenarioParser::load(name, s, error))
        qFatal("%s", qPrintable(error));
    return s;
}

// Waits until the module runs in the given mode.
inline bool waitForMode(vehiclesim::Vehicle& vehicle, int node, vehiclesim::Module::Mode mode, int timeoutMs = 3000)
{
    // Checking module() first means a module that is not there yet reads as not in the mode.
    return QTest::qWaitFor([&] { return vehicle.module(node) && vehicle.module(node)->mode() == mode; }, timeoutMs);
}

} // namespace simtest
