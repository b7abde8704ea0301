#pragma once

// The simulator's own bus for the benchmarks that drive the program against
// simulated modules: paced like a 1 Mbit/s CAN bus and hosted for the program's
// virtual-bus client as vantor-sim hosts it, together with the bus time the
// frames of an SDO download need (the bound a transfer is measured against).

#include "bussegment.h"
#include "busserver.h"
#include "canframebits.h"
#include "faults.h"
#include "message.h"

#include <QByteArray>
#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

namespace bench {

// Waits with the event loop running all along: the simulated bus shares this
// thread, and QTest::qWaitFor sleeps 10 ms between its passes, in which the
// paced bus would stand still.
inline bool waitServing(const std::function<bool()>& done, int timeoutMs)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(5);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}

inline void serveFor(int ms)
{
    waitServing([] { return false; }, ms);
}

// What the program's virtual-bus client joins for a bus hosted on `port`.
inline QString busPrefix(quint16 port)
{
    return QStringLiteral("tcp://127.0.0.1:%1/").arg(port);
}

// Paces `bus` like a 1 Mbit/s bus and hosts it on 127.0.0.1:`port` as channel
// can0; null with `error` set when the port cannot be had.
inline std::unique_ptr<vehiclesim::BusServer> hostPacedBus(vehiclesim::BusSegment& bus, vehiclesim::Faults& faults,
                                                           quint16 port, QString& error)
{
    bus.setPaced(true);
    auto server = std::make_unique<vehiclesim::BusServer>(bus, faults, "can0");
    bool inUse = false;
    if (!server->listen(port, error, inUse))
        return nullptr;
    return server;
}

// Frames and their bit times (stuff bits included) on the bus.
struct BusFrames {
    quint64 frames = 0;
    quint64 bits = 0;

    void add(const kaco::Message& message)
    {
        ++frames;
        bits += quint64(vehiclesim::CanFrameBits::count(message));
    }
    BusFrames& operator+=(const BusFrames& other)
    {
        frames += other.frames;
        bits += other.bits;
        return *this;
    }
    double seconds() const { return double(bits) / vehiclesim::CanFrameBits::bitRate; }
};

inline kaco::Message sdoFrame(uint16_t cobId, const std::array<uint8_t, 8>& data)
{
    kaco::Message message;
    message.cob_id = cobId;
    message.len = 8;
    message.data = data;
    return message;
}

// The frames of one block download of `data` to an entry of `node`, built as
// the network manager and a node offering `blockSize` build them: the
// initiation and its answer, one segment per 7 bytes, one confirmation per
// block, the end and its answer.
inline BusFrames blockDownloadFrames(uint8_t node, uint16_t index, uint8_t subindex, const QByteArray& data,
                                     int blockSize)
{
    const auto request = uint16_t(0x600 + node);
    const auto answer = uint16_t(0x580 + node);
    const auto indexLow = uint8_t(index & 0xFF);
    const auto indexHigh = uint8_t(index >> 8);
    const auto size = uint32_t(data.size());
    const auto block = uint8_t(blockSize);
    BusFrames total;
    total.add(sdoFrame(request, {0xC2, indexLow, indexHigh, subindex, uint8_t(size), uint8_t(size >> 8),
                                 uint8_t(size >> 16), uint8_t(size >> 24)}));
    total.add(sdoFrame(answer, {0xA0, indexLow, indexHigh, subindex, block, 0, 0, 0}));
    // The sender reuses one frame: a short last segment keeps the bytes of the one before.
    std::array<uint8_t, 8> segment{};
    int sequence = 1;
    for (int offset = 0; offset < data.size(); offset += 7) {
        const int left = data.size() - offset;
        const bool last = left <= 7;
        segment[0] = uint8_t(last ? (sequence | 0x80) : sequence);
        for (int i = 0; i < qMin(left, 7); ++i)
            segment[size_t(1 + i)] = uint8_t(data[offset + i]);
        total.add(sdoFrame(request, segment));
        if (last || sequence == blockSize) {
            total.add(sdoFrame(answer, {0xA2, uint8_t(sequence), block, 0, 0, 0, 0, 0}));
            sequence = 0;
        }
        if (last) {
            std::array<uint8_t, 8> end = segment;
            end[0] = uint8_t((7 - left) * 4);
            total.add(sdoFrame(request, end));
            total.add(sdoFrame(answer, {0xA1, 0, 0, 0, 0, 0, 0, 0}));
        }
        ++sequence;
    }
    return total;
}

// The frames of one segmented download of `data` to an entry of `node`: the
// initiation with the size and its answer, then a request and an answer per 7
// bytes, the toggle bit alternating (unused bytes of the last segment counted
// as zeros).
inline BusFrames segmentedDownloadFrames(uint8_t node, uint16_t index, uint8_t subindex, const QByteArray& data)
{
    const auto request = uint16_t(0x600 + node);
    const auto answer = uint16_t(0x580 + node);
    const auto indexLow = uint8_t(index & 0xFF);
    const auto indexHigh = uint8_t(index >> 8);
    const auto size = uint32_t(data.size());
    BusFrames total;
    total.add(sdoFrame(request, {0x21, indexLow, indexHigh, subindex, uint8_t(size), uint8_t(size >> 8),
                                 uint8_t(size >> 16), uint8_t(size >> 24)}));
    total.add(sdoFrame(answer, {0x60, indexLow, indexHigh, subindex, 0, 0, 0, 0}));
    uint8_t toggle = 0;
    for (int offset = 0; offset < data.size(); offset += 7) {
        const int left = data.size() - offset;
        const bool last = left <= 7;
        const int unused = last ? 7 - left : 0;
        std::array<uint8_t, 8> segment{};
        segment[0] = uint8_t(toggle | (unused << 1) | (last ? 1 : 0));
        for (int i = 0; i < qMin(left, 7); ++i)
            segment[size_t(1 + i)] = uint8_t(data[offset + i]);
        total.add(sdoFrame(request, segment));
        total.add(sdoFrame(answer, {uint8_t(0x20 | toggle), 0, 0, 0, 0, 0, 0, 0}));
        toggle ^= 0x10;
    }
    return total;
}

} // namespace bench
