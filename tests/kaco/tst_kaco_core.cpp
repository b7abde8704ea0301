// Dispatch of received frames by function code, NMT commands and heartbeats.

#include "kaco_test_support.h"

#include "core/canopen_error.h"
#include "core/core.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>

using kacotest::frame;

// Drives a bare kaco::Core with single frames or commands and checks which signals, callbacks, log
// lines or sent frames result. Most tests use QSignalSpy on the core's sub-objects: nmt, pdo and
// sdo.
class TestCore : public QObject {
    Q_OBJECT

private slots:
    void dispatch_data();
    void dispatch();
    void heartbeatStates_data();
    void heartbeatStates();
    void pdoCallbacksPerCobId();
    void failingPdoCallbackDoesNotStopDispatch();
    void nmtCommands();
    void discoveryAndResetOfNodes();
};



// Each row gives one frame, the number of signals each spy should see, and a log substring. An
// empty substring means no log line may appear at all. The function code is cob_id >> 7 and the
// node is cob_id & 0x7F. For example, 0x685 gives code 13 and node 5.
void TestCore::dispatch_data()
{
    QTest::addColumn<kaco::Message>("message");
    QTest::addColumn<int>("srdo");
    QTest::addColumn<int>("emergency");
    QTest::addColumn<int>("pdo");
    QTest::addColumn<int>("sdo");
    QTest::addColumn<int>("heartbeat");
    QTest::addColumn<QString>("log");
    QTest::newRow("NMT") << frame(0x000, {0x01, 0x05}) << 0 << 0 << 0 << 0 << 0
                         << "[ 0 ] NMT Module Control: 01 05";
    // SYNC (0x080) and emergency frames share one path. Both raise emergencyReceived and are
    // logged with node 0 or the sender's node.
    QTest::newRow("SYNC") << frame(0x080, {}) << 0 << 1 << 0 << 0 << 0 << "[ 0 ] Sync or Emergency: ";
    QTest::newRow("emergency") << frame(0x085, {0x00, 0x10, 0x01}) << 0 << 1 << 0 << 0 << 0
                               << "[ 5 ] Sync or Emergency: 00 10 01";
    QTest::newRow("0x101 SRDO only") << frame(0x101, {1}) << 1 << 0 << 0 << 0 << 0 << QString();
    // 0x180 matches both the SRDO range and TPDO1 of node 0, so one frame raises two signals.
    QTest::newRow("0x180 SRDO and PDO of node 0") << frame(0x180, {1}) << 1 << 0 << 1 << 0 << 0 << QString();
    QTest::newRow("TPDO1") << frame(0x185, {1, 2}) << 0 << 0 << 1 << 0 << 0 << QString();
    QTest::newRow("TPDO4") << frame(0x485, {}) << 0 << 0 << 1 << 0 << 0 << QString();
    // A PDO sent to a node (0x205) raises no signal; it is only logged.
    QTest::newRow("RPDO") << frame(0x205, {1}) << 0 << 0 << 0 << 0 << 0 << "PDO receive";
    QTest::newRow("SDO response") << frame(0x585, {0x60, 0, 0, 0, 0, 0, 0, 0}) << 0 << 0 << 0 << 1 << 0 << "Received unassigned SDO (transmit/server):";
    QTest::newRow("SDO request") << frame(0x605, {0x40}) << 0 << 0 << 0 << 0 << 0 << "SDO (receive/client)";
    QTest::newRow("heartbeat") << frame(0x705, {0x05}) << 0 << 0 << 0 << 0 << 1 << QString();
    QTest::newRow("code 13") << frame(0x685, {}) << 0 << 0 << 0 << 0 << 0 << "Unknown message:";
    // An identifier above 11 bits yields function code 256, which falls into the unknown branch.
    QTest::newRow("extended identifier") << frame(0x8005, {}) << 0 << 0 << 0 << 0 << 0 << "Unknown message:";
}

void TestCore::dispatch()
{
    QFETCH(kaco::Message, message);
    QFETCH(int, srdo);
    QFETCH(int, emergency);
    QFETCH(int, pdo);
    QFETCH(int, sdo);
    QFETCH(int, heartbeat);
    QFETCH(QString, log);
    // A fresh core for each row keeps the spies' counts independent of earlier rows.
    kaco::Core core;
    QSignalSpy srdoSpy(&core, &kaco::Core::srdoReceived);
    QSignalSpy emergencySpy(&core, &kaco::Core::emergencyReceived);
    QSignalSpy pdoSpy(&core.pdo, &kaco::PDO::pdoReceived);
    QSignalSpy sdoSpy(&core.sdo, &kaco::SDO::messageReceived);
    QSignalSpy heartbeatSpy(&core.nmt, &kaco::NMT::deviceAlive);
    // Capture starts only after the spies exist, so only lines written during dispatch are
    // collected. The destructor puts the previous message handler back at the end of the row.
    kacotest::LogCapture capture;
    core.received_message(message);
    QCOMPARE(srdoSpy.size(), srdo);
    QCOMPARE(emergencySpy.size(), emergency);
    QCOMPARE(pdoSpy.size(), pdo);
    QCOMPARE(sdoSpy.size(), sdo);
    QCOMPARE(heartbeatSpy.size(), heartbeat);
    if (log.isEmpty())
        QVERIFY2(capture.lines().isEmpty(), qPrintable(capture.lines().join('|')));
    else
        QVERIFY2(capture.contains(log), qPrintable(capture.lines().join('|')));
}

// The state is the data byte masked with 0x7F, so 0x85 reads as 5 (operational). The alive
// callback runs only for boot-up, pre-operational and operational. Stopped, disconnected and
// unknown states still emit both signals. A remote request frame emits nothing.
void TestCore::heartbeatStates_data()
{
    QTest::addColumn<kaco::Message>("message");
    QTest::addColumn<int>("callbacks");
    QTest::addColumn<int>("signals_");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("boot-up") << frame(0x705, {0x00}) << 1 << 1 << 0 << "Initialising";
    QTest::newRow("stopped") << frame(0x705, {0x04}) << 0 << 1 << 4 << "Stopped";
    QTest::newRow("pre-operational") << frame(0x705, {0x7F}) << 1 << 1 << 127 << "Pre-operational";
    QTest::newRow("toggle bit masked") << frame(0x705, {0x85}) << 1 << 1 << 5 << "Operational";
    QTest::newRow("disconnected") << frame(0x705, {0x01}) << 0 << 1 << 1 << "Disconnected";
    QTest::newRow("unknown state") << frame(0x705, {0x06}) << 0 << 1 << 6 << "unknown: 6";
    QTest::newRow("remote request") << frame(0x705, {}, true) << 0 << 0 << 0 << QString();
}

void TestCore::heartbeatStates()
{
    QFETCH(kaco::Message, message);
    QFETCH(int, callbacks);
    QFETCH(int, signals_);
    QFETCH(int, state);
    QFETCH(QString, text);
    // Declared outside the block so the final check runs after the core is destroyed, which shows
    // that destruction fires no late callback.
    int runs = 0;
    {
        kaco::Core core;
        // The counters are atomics, since clear_device_alive_callbacks has to wait for runs in
        // progress, which may happen off the test thread.
        std::atomic<int> calls{0};
        std::atomic<int> node{0};
        core.nmt.register_device_alive_callback([&](uint8_t id) {
            node = id;
            ++calls;
        });
        QSignalSpy states(&core.nmt, &kaco::NMT::newNmtState);
        QSignalSpy alive(&core.nmt, &kaco::NMT::deviceAlive);
        core.received_message(message);
        QCOMPARE(states.size(), signals_);
        QCOMPARE(alive.size(), signals_);
        if (signals_) {
            // Node 5 comes from the heartbeat identifier 0x705.
            QCOMPARE(states.at(0).at(0).toInt(), 5);
            QCOMPARE(states.at(0).at(1).toInt(), state);
            QCOMPARE(states.at(0).at(2).toString(), text);
        }
        core.nmt.clear_device_alive_callbacks(); // waits for runs in progress
        // Read only after clearing, so every run has finished.
        runs = calls;
        if (runs)
            QCOMPARE(node.load(), 5);
    }
    QCOMPARE(runs, callbacks);
}

// Callbacks are keyed by COB-ID, so the 0x285 callback must never fire for 0x185 frames.
void TestCore::pdoCallbacksPerCobId()
{
    kaco::Core core;
    std::vector<std::vector<uint8_t>> seen;
    core.pdo.add_pdo_received_callback(0x185, [&](std::vector<uint8_t> data) { seen.push_back(data); });
    core.pdo.add_pdo_received_callback(0x285, [&](std::vector<uint8_t>) { QFAIL("wrong COB-ID"); });
    QSignalSpy spy(&core.pdo, &kaco::PDO::pdoReceived);
    core.received_message(frame(0x185, {}));
    core.received_message(frame(0x185, {1, 2, 3}));
    QCOMPARE(seen, (std::vector<std::vector<uint8_t>>{{}, {1, 2, 3}}));
    // In pdoReceived, argument 1 is the node ID and argument 2 is the payload. An empty frame
    // gives an empty byte array.
    QCOMPARE(spy.at(0).at(2).toByteArray(), QByteArray());
    QCOMPARE(spy.at(1).at(1).toInt(), 5);
    QCOMPARE(spy.at(1).at(2).toByteArray(), QByteArray("\x01\x02\x03", 3));

    // A null callback is rejected when it is registered, not when a frame arrives.
    QVERIFY_EXCEPTION_THROWN(core.pdo.add_pdo_received_callback(0x185, nullptr), std::bad_function_call);
    // After this call, the 0x185 callback no longer runs, so the frame with byte 9 is not
    // recorded.
    core.pdo.remove_pdo_received_callbacks(nullptr);
    core.received_message(frame(0x185, {9}));
    QCOMPARE(seen.size(), size_t(2));
}

void TestCore::failingPdoCallbackDoesNotStopDispatch()
{
    kaco::Core core;
    int later = 0;
    // The first callback throws; dispatch logs the error text and still calls the second one.
    core.pdo.add_pdo_received_callback(0x185, [](std::vector<uint8_t>) { throw kaco::canopen_error("boom"); });
    core.pdo.add_pdo_received_callback(0x185, [&](std::vector<uint8_t>) { ++later; });
    kacotest::LogCapture log;
    core.received_message(frame(0x185, {1}));
    QCOMPARE(later, 1);
    QVERIFY(log.contains("boom"));
}

// Each NMT command is a two-byte frame on 0x000: the command byte followed by the node ID.
// Broadcast uses node 0. The codes are 01 start, 02 stop, 80 pre-operational, 81 reset node and 82
// reset communication.
void TestCore::nmtCommands()
{
    kaco::Core core;
    QStringList sent;
    QObject::connect(&core, &kaco::Core::sendMessage, &core,
                     [&](const kaco::Message& m) { sent << kacotest::frame_text(m, '>'); }, Qt::DirectConnection);
    core.nmt.send_nmt_message(5, kaco::NMT::Command::start_node);
    core.nmt.send_nmt_message(5, kaco::NMT::Command::stop_node);
    core.nmt.send_nmt_message(5, kaco::NMT::Command::enter_preoperational);
    core.nmt.send_nmt_message(5, kaco::NMT::Command::reset_node);
    core.nmt.broadcast_nmt_message(kaco::NMT::Command::reset_communication);
    core.pdo.send(0x205, {1, 2});
    QCOMPARE(sent, QStringList({"> 000: 01 05", "> 000: 02 05", "> 000: 80 05", "> 000: 81 05", "> 000: 82 00",
                                "> 205: 01 02"}));
    // A PDO payload longer than 8 bytes throws instead of being sent.
    QVERIFY_EXCEPTION_THROWN(core.pdo.send(0x205, std::vector<uint8_t>(9)), kaco::canopen_error);
}

// Discovery sends a remote request to heartbeat IDs 0x701 to 0x709, and a full reset sends 81 to
// the same nodes 1 to 9. Progress text goes to std::cout, which StreamCapture collects for the
// exact comparison.
void TestCore::discoveryAndResetOfNodes()
{
    kaco::Core core;
    QStringList sent;
    QObject::connect(&core, &kaco::Core::sendMessage, &core,
                     [&](const kaco::Message& m) { sent << kacotest::frame_text(m, '>'); }, Qt::DirectConnection);
    kacotest::StreamCapture out;
    core.nmt.discover_nodes();
    core.nmt.reset_all_nodes();
    QStringList expected;
    for (int n = 1; n <= 9; ++n)
        expected << QStringLiteral("> 70%1: RTR").arg(n);
    for (int n = 1; n <= 9; ++n)
        expected << QStringLiteral("> 000: 81 0%1").arg(n);
    QCOMPARE(sent, expected);
    QCOMPARE(QString::fromStdString(out.text()), QString(" Discovering nodes \n Discovering nodes done\n"));
}

QTEST_GUILESS_MAIN(TestCore)
#include "tst_kaco_core.moc"
