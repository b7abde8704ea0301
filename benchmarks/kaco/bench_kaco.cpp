// Throughput of the CANopen stack: frames through the dispatcher, and SDO
// transfers against the in-process simulated node without added latency.
// Prints the median of several runs; the ignored frame class is the baseline
// (dispatch alone), the bus limit a 1 Mbit/s bus with 8-byte frames.

#include "core/core.h"
#include "core/device.h"
#include "master/master.h"
#include "sim_link.h"
#include "sim_node.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <sstream>
#include <vector>

namespace {

// Nine runs is odd, so median() can take the middle element after sorting; here that is index 4 of
// 9.
constexpr int kRuns = 9;
// report() divides frame rates by this figure, and transfer_benchmarks() multiplies it by 7 to get
// a byte rate.
constexpr double kBusFramesPerSecond = 8900.0;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // With the odd kRuns, size()/2 lands on the middle value, so a single slow run cannot move the
    // result.
    return values[values.size() / 2];
}

// Median rate of `count` operations per run.
double rate(int count, const std::function<void()>& run)
{
    std::vector<double> rates;
    for (int r = 0; r < kRuns; ++r) {
        QElapsedTimer clock;
        clock.start();
        run();
        // Converts each run to operations per second; for example, 20000 frames in 0.01 s gives
        // 2,000,000 frames/s.
        rates.push_back(count / (clock.nsecsElapsed() / 1e9));
    }
    return median(rates);
}

kaco::Message frame(uint16_t cob_id, std::vector<uint8_t> bytes)
{
    kaco::Message m;
    m.cob_id = cob_id;
    m.len = static_cast<uint8_t>(bytes.size());
    // The callers here pass at most eight bytes, and len records how many were copied.
    std::copy(bytes.begin(), bytes.end(), m.data.begin());
    return m;
}

void report(const char* what, double value, const char* unit, double baseline = 0)
{
    std::printf("%-52s %14.0f %s", what, value, unit);
    if (baseline > 0)
        std::printf("   (%.3f of baseline)", value / baseline);
    // Only units starting with 'f' ("frames/s") get the bus-limit ratio; "uploads/s" and "bytes/s"
    // do not.
    if (unit[0] == 'f')
        std::printf("   (%.0fx bus limit)", value / kBusFramesPerSecond);
    std::printf("\n");
}

void dispatch_benchmarks()
{
    constexpr int kFrames = 20000;
    kaco::Master master;
    // A heartbeat from node 5 makes the master learn a device. The loop pumps the event loop until
    // num_devices() reports it, so get_device(0) has something to return.
    master.receivedMessage(frame(0x705, {0x05}));
    while (master.num_devices() == 0)
        QCoreApplication::processEvents();
    kaco::Device& device = master.get_device(0);
    device.add_entry(0x2000, 1, "speed", kaco::Type::uint16, kaco::AccessType::read_only);
    // Maps COB-ID 0x185 to "speed" at offset 0, which gives the PDO frames below an entry to land
    // in.
    device.add_receive_pdo_mapping(0x185, "speed", 0);

    // The report labels this frame's class as ignored, so this run times dispatch alone and
    // becomes the baseline for the other ratios.
    const kaco::Message ignored = frame(0x105, {1, 2, 3, 4, 5, 6, 7, 8});
    const double baseline = rate(kFrames, [&] {
        for (int i = 0; i < kFrames; ++i)
            master.receivedMessage(ignored);
    });
    report("dispatch only (function code 2, baseline)", baseline, "frames/s");

    // Only a tenth as many heartbeats are sent because each one starts a thread. The count given
    // to rate() matches the loop so the figure stays per frame.
    const double heartbeats = rate(kFrames / 10, [&] {
        for (int i = 0; i < kFrames / 10; ++i)
            master.receivedMessage(frame(0x705, {0x05}));
    });
    report("heartbeats of a known node (one thread each)", heartbeats, "frames/s", baseline);

    const double pdos = rate(kFrames, [&] {
        for (int i = 0; i < kFrames; ++i)
            master.receivedMessage(frame(0x185, {uint8_t(i), uint8_t(i >> 8)}));
    });
    report("PDOs into a mapped entry", pdos, "frames/s", baseline);

    // Responses nobody waits for: the default slot logs them; logging is
    // silenced here so the figure shows the hand-over path itself.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    std::ostringstream sink;
    std::streambuf* out = std::cout.rdbuf(sink.rdbuf());
    const kaco::Message response = frame(0x585, {0x4B, 0x00, 0x20, 0x01, 0x34, 0x12, 0, 0});
    const double sdo = rate(kFrames, [&] {
        for (int i = 0; i < kFrames; ++i)
            master.receivedMessage(response);
        // Emptying the sink after each run keeps it from growing over nine runs; this clearing is
        // included in the timed span.
        sink.str(std::string());
    });
    std::cout.rdbuf(out);
    qInstallMessageHandler(previous);
    report("SDO responses (unassigned, logging silenced)", sdo, "frames/s", baseline);
}

void transfer_benchmarks()
{
    kaco::Core core;
    simnode::SimNode node(5);
    simnode::SimLink link;
    // All four connections are direct. A frame the core sends reaches the node, and the node's
    // answer reaches the core, inside the same call chain on this thread, with no event loop
    // involved.
    QObject::connect(&core, &kaco::Core::sendMessage, &link, &simnode::SimLink::from_master, Qt::DirectConnection);
    QObject::connect(&link, &simnode::SimLink::to_node, &node, &simnode::SimNode::receive, Qt::DirectConnection);
    QObject::connect(&node, &simnode::SimNode::transmit, &link, &simnode::SimLink::from_node, Qt::DirectConnection);
    QObject::connect(&link, &simnode::SimLink::to_master, &core, &kaco::Core::received_message, Qt::DirectConnection);
    node.add_object(0x2000, 1, simnode::Access::read_write, {0x34, 0x12});
    node.add_object(0x1F50, 1, simnode::Access::read_write, {}, true);
    // Called after both objects are added.
    node.power_on();

    constexpr int kUploads = 5000;
    const double uploads = rate(kUploads, [&] {
        for (int i = 0; i < kUploads; ++i)
            core.sdo.upload(5, 0x2000, 1);
    });
    report("expedited uploads", uploads, "uploads/s");

    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    constexpr int kImage = 256 * 1024;
    const std::vector<uint8_t> image(kImage, 0xA5);
    // The count is the image size in bytes, so rate() yields bytes/s; each run is one whole
    // download.
    const double block = rate(kImage, [&] { core.sdo.download(5, 0x1F50, 1, kImage, image, true); });
    report("block download of 256 KiB", block, "bytes/s");
    std::ostringstream sink;
    std::streambuf* out = std::cout.rdbuf(sink.rdbuf());
    // The segmented comparison moves only a sixteenth of the image (16 KiB), and that size is both
    // the count and the download length. Standard output is redirected just around this run.
    const double segmented = rate(kImage / 16, [&] {
        core.sdo.download(5, 0x1F50, 1, kImage / 16, image, false);
    });
    std::cout.rdbuf(out);
    qInstallMessageHandler(previous);
    report("segmented download of 16 KiB (comparison)", segmented, "bytes/s");
    // The byte ceiling is the frame ceiling times seven payload bytes per frame.
    std::printf("%-52s %14.0f bytes/s\n", "bus limit for 7 payload bytes per frame", kBusFramesPerSecond * 7);
}

} // namespace

int main(int argc, char** argv)
{
    // Must exist before dispatch_benchmarks() calls processEvents().
    QCoreApplication app(argc, argv);
    std::printf("medians of %d runs\n", kRuns);
    dispatch_benchmarks();
    transfer_benchmarks();
    return 0;
}
