// Master: one device per node even under concurrent heartbeats, removal, and
// the PDO mappings of devices.

#include "kaco_test_support.h"

#include "core/dictionary_error.h"
#include "master/master.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <thread>

using kaco::AccessType;
using kaco::Type;
using kaco::Value;
using kacotest::frame;

class TestMaster : public QObject {
    Q_OBJECT

private slots:
    void concurrentHeartbeatsGiveOneDevice();
    void removedNodeIsAddedAgain();
    void deviceAddedCrossesThreadsQueued();
    void transportThreadServesWaitingCaller();
    void receiveMapping();
    void receiveMappingChecks_data();
    void receiveMappingChecks();
    void transmitMappingChecks_data();
    void transmitMappingChecks();
    void transmitOnChange();
    void periodicTransmitStopsWithDevice();
};

void TestMaster::concurrentHeartbeatsGiveOneDevice()
{
    // Two heartbeats of a new node back to back, from two dispatching threads:
    // their callbacks race on worker threads; one device must result.
    for (int round = 0; round < 20; ++round) {
        // Atomic because deviceAdded is delivered directly on whichever worker thread adds the
        // device.
        std::atomic<int> added{0};
        size_t devices = 0;
        {
            kaco::Master master;
            QObject::connect(&master, &kaco::Master::deviceAdded, &master, [&](kaco::Device*) { ++added; },
                             Qt::DirectConnection);
            // 0x705 is the heartbeat COB-ID of node 5 (0x700 + 5); 0x00 is a boot-up and 0x7F is
            // pre-operational.
            std::thread a([&] { master.receivedMessage(frame(0x705, {0x00})); });
            std::thread b([&] { master.receivedMessage(frame(0x705, {0x7F})); });
            a.join();
            b.join();
            master.core.nmt.clear_device_alive_callbacks(); // all runs are over
            // Read inside the block because master is destroyed at its end.
            devices = master.num_devices();
            QCOMPARE(master.get_device(0).get_node_id(), uint8_t(5));
        }
        QCOMPARE(devices, size_t(1));
        QCOMPARE(added.load(), 1);
    }
}

void TestMaster::removedNodeIsAddedAgain()
{
    kaco::Master master;
    std::atomic<int> added{0};
    QObject::connect(&master, &kaco::Master::deviceAdded, &master, [&](kaco::Device*) { ++added; },
                     Qt::DirectConnection);
    // Nodes 5 (operational, 0x05) and 6 (pre-operational, 0x7F) report alive; devices are added
    // asynchronously, hence QTRY_COMPARE.
    master.receivedMessage(frame(0x705, {0x05}));
    master.receivedMessage(frame(0x706, {0x7F}));
    QTRY_COMPARE(master.num_devices(), size_t(2));
    // added ends at 3, so this heartbeat of a known node creates no second device.
    master.receivedMessage(frame(0x705, {0x05}));
    master.remove_device(5);
    // Removal takes effect at once: the count drops without waiting, and index 0 now holds node 6.
    QCOMPARE(master.num_devices(), size_t(1));
    QCOMPARE(master.get_device(0).get_node_id(), uint8_t(6));
    master.receivedMessage(frame(0x704, {0x04})); // stopped: not alive, no device
    // The removed node is added again on its next heartbeat, as the third deviceAdded.
    master.receivedMessage(frame(0x705, {0x05}));
    QTRY_COMPARE(master.num_devices(), size_t(2));
    QTRY_COMPARE(added.load(), 3);
    // Only indexes 0 and 1 are valid.
    QVERIFY_EXCEPTION_THROWN(master.get_device(2), kaco::canopen_error);
}

void TestMaster::deviceAddedCrossesThreadsQueued()
{
    kaco::Master master;
    QObject receiver;
    QList<int> nodes;
    // The receiver lives in the test thread, so the queued call runs in its event loop, which
    // QTRY_COMPARE spins while it waits.
    QObject::connect(&master, &kaco::Master::deviceAdded, &receiver,
                     [&](kaco::Device* device) { nodes << device->get_node_id(); }, Qt::QueuedConnection);
    master.receivedMessage(frame(0x709, {0x00}));
    QTRY_COMPARE(nodes, QList<int>({9}));
}

void TestMaster::transportThreadServesWaitingCaller()
{
    // Frames handed over on the transport's thread: SDO exchanges complete
    // while the master's thread is held, and a block download's repeat request
    // is seen before the block's confirmation that follows it. A heartbeat
    // waits for the master's thread.
    kaco::Master master;
    QThread masterThread;
    master.moveToThread(&masterThread);
    masterThread.start();
    QSemaphore held;
    // Blocks the master's thread on the semaphore until the test releases it.
    QMetaObject::invokeMethod(&master, [&] { held.acquire(); }, Qt::QueuedConnection);
    // Runs on every exit, including a failed check, so the thread is unblocked and joined before
    // master and the semaphore are destroyed.
    const auto stop = qScopeGuard([&] {
        held.release();
        masterThread.quit();
        masterThread.wait();
    });

    simnode::SimNode node(5);
    node.add_object(0x1F50, 1, simnode::Access::read_write, {}, true);
    node.power_on();
    simnode::SimLink link;
    using simnode::SimLink;
    // Every hop is a direct connection, so each frame travels on the thread that sends it, without
    // the master's thread.
    QObject::connect(&master.core, &kaco::Core::sendMessage, &link, &SimLink::from_master, Qt::DirectConnection);
    QObject::connect(&link, &SimLink::to_node, &node, &simnode::SimNode::receive, Qt::DirectConnection);
    QObject::connect(&node, &simnode::SimNode::transmit, &link, &SimLink::from_node, Qt::DirectConnection);
    QObject::connect(&link, &SimLink::to_master, &master, &kaco::Master::receivedFromTransport,
                     Qt::DirectConnection);
    bool dropped = false;
    // Drops only the first frame to the node on 0x605 whose first byte is 0x03; later frames pass,
    // so the transfer has to recover from the loss.
    link.set_drop_filter([&](const kaco::Message& m, SimLink::Direction d) {
        return d == SimLink::Direction::to_node && m.cob_id == 0x605 && m.data[0] == 0x03 && !std::exchange(dropped, true);
    });

    std::vector<uint8_t> data(70);
    // Neighbouring bytes differ (1, 8, 15, ...), so a lost or misplaced part would show in the
    // comparison.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 7 + 1);
    // Runs on the test thread while the master's thread is held, and finishes because answers come
    // back through receivedFromTransport directly.
    master.core.sdo.download(5, 0x1F50, 1, uint32_t(data.size()), data, true);
    QVERIFY(dropped);
    QCOMPARE(node.value(0x1F50, 1), data);
    // Reading back over SDO returns the same 70 bytes.
    QCOMPARE(master.core.sdo.upload(5, 0x1F50, 1), data);

    master.receivedFromTransport(frame(0x705, {0x05}));
    // The heartbeat has to wait for the held thread, so no device exists yet.
    QTest::qWait(20);
    QCOMPARE(master.num_devices(), size_t(0));
    held.release();
    // Once released, the master's thread handles the heartbeat and adds node 5.
    QTRY_COMPARE(master.num_devices(), size_t(1));
}

void TestMaster::receiveMapping()
{
    kaco::Master master;
    kaco::Device device(master.core, 5);
    device.add_entry(0x2000, 0, "Speed", Type::uint16, AccessType::read_only);
    // Maps the entry to bytes 2 and 3 of PDOs on 0x185.
    device.add_receive_pdo_mapping(0x185, "speed", 2);
    QStringList changes;
    device.add_value_changed_callback("speed", [&](const Value& v) { changes << QString::fromStdString(v.to_string()); });

    // Bytes 2 and 3, 0x34 0x12, are 0x1234 with the low byte first; the first two bytes are not
    // mapped.
    master.receivedMessage(frame(0x185, {0xAA, 0xBB, 0x34, 0x12}));
    // A PDO on an unmapped COB-ID leaves the entry untouched.
    master.receivedMessage(frame(0x285, {0x00, 0x00, 0x01, 0x00})); // other COB-ID
    QCOMPARE(uint16_t(device.get_entry("speed", kaco::ReadAccessMethod::cache)), uint16_t(0x1234));

    kacotest::StreamCapture out;
    // Three bytes are too short: offset 2 plus the two-byte size needs four.
    master.receivedMessage(frame(0x185, {0x01, 0x02, 0x03}));
    QCOMPARE(QString::fromStdString(out.text()),
             QString("WARNING: [Device::pdo_received_callback] PDO has wrong size. Ignoring it...\n"
                     "data.size() = 3\noffset = 2\ntype_size = 2\n"));
    // Only the one valid PDO changed the value: 4660 is 0x1234.
    QCOMPARE(changes, QStringList({"4660"}));
}

void TestMaster::receiveMappingChecks_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("message");
    // 6 + 4 = 10 exceeds the eight bytes of a PDO.
    QTest::newRow("uint32 at offset 6") << "Position" << 6
                                        << "Dictionary error: Invalid mapping size. offset (6) + type_size (4) > 8.";
    QTest::newRow("unknown entry") << "nothing" << 0 << "Dictionary error: Dictionary entry \"nothing\" not available.";
}

void TestMaster::receiveMappingChecks()
{
    QFETCH(QString, entry);
    QFETCH(int, offset);
    QFETCH(QString, message);
    kaco::Master master;
    kaco::Device device(master.core, 5);
    device.add_entry(0x2000, 0, "Position", Type::uint32, AccessType::read_only);
    try {
        device.add_receive_pdo_mapping(0x185, entry.toStdString(), uint8_t(offset));
        QFAIL("no error");
    } catch (const kaco::dictionary_error& e) {
        QCOMPARE(QString(e.what()), message);
    }
    // Sent after the failed mapping call; the check below shows that the unknown name did not
    // become an entry.
    master.receivedMessage(frame(0x185, {1, 2, 3, 4, 5, 6, 7, 8}));
    QVERIFY(!device.has_entry("nothing"));
}

void TestMaster::transmitMappingChecks_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("offsets");
    QTest::addColumn<QString>("message");
    // word takes bytes 0 and 1, so byte at offset 1 collides with it at byte index 1.
    QTest::newRow("overlap") << QStringList{"word", "byte"} << QList<int>{0, 1}
                             << "Dictionary error: Mappings overlap for this PDO. Byte index: 1";
    // 2 + 8 = 10 exceeds eight bytes.
    QTest::newRow("past the end") << QStringList{"long"} << QList<int>{2}
                                  << "Dictionary error: Invalid mapping size. mapping.offset (2) + type_size (8) > 8.";
    // Both start at 0, and the message reports the total, 8 + 1 = 9, over eight bytes.
    QTest::newRow("total too large") << QStringList{"long", "byte"} << QList<int>{0, 0}
                                     << "Dictionary error: Invalid mapping size. total size (9) > 8.";
    // The known entry at offset 0 passes, and the missing name fails.
    QTest::newRow("unknown entry") << QStringList{"word", "nothing"} << QList<int>{0, 2}
                                   << "Dictionary error: Dictionary entry \"nothing\" not available.";
}

void TestMaster::transmitMappingChecks()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, offsets);
    QFETCH(QString, message);
    kaco::Master master;
    kaco::Device device(master.core, 5);
    device.add_entry(0x2000, 1, "word", Type::uint16, AccessType::read_write);
    device.add_entry(0x2000, 2, "byte", Type::uint8, AccessType::read_write);
    device.add_entry(0x2000, 3, "long", Type::uint64, AccessType::read_write);
    std::vector<kaco::Mapping> mappings;
    for (int i = 0; i < names.size(); ++i)
        mappings.push_back({names.at(i).toStdString(), uint8_t(offsets.at(i))});
    try {
        device.add_transmit_pdo_mapping(0x205, mappings);
        QFAIL("no error");
    } catch (const kaco::dictionary_error& e) {
        QCOMPARE(QString(e.what()), message);
    }
}

void TestMaster::transmitOnChange()
{
    kaco::Master master;
    QStringList sent;
    // Records every frame the core sends, in the order they are sent.
    QObject::connect(&master.core, &kaco::Core::sendMessage, &master,
                     [&](const kaco::Message& m) { sent << kacotest::frame_text(m, '>'); }, Qt::DirectConnection);
    kaco::Device device(master.core, 5);
    device.add_entry(0x2000, 1, "Word", Type::uint16, AccessType::read_write);
    device.add_entry(0x2000, 2, "Byte", Type::uint8, AccessType::read_write);
    // word fills bytes 0 and 1 and byte fills byte 3; byte 2 is sent as 00.
    device.add_transmit_pdo_mapping(0x205, {{"word", 0}, {"byte", 3}}, kaco::TransmissionType::on_change);

    // While an entry has no value the PDO cannot be built.
    QVERIFY_EXCEPTION_THROWN(device.set_entry("word", Value(uint16_t(0x0102)), kaco::WriteAccessMethod::cache),
                             kaco::canopen_error);
    // With both values present this change sends the first PDO: word's 0x0102, kept by the call
    // that threw, as 02 01, then a zero byte, then 7F.
    device.set_entry("byte", Value(uint8_t(0x7F)), kaco::WriteAccessMethod::cache);
    device.set_entry("byte", Value(uint8_t(0x7F)), kaco::WriteAccessMethod::cache); // unchanged: nothing sent
    // 0xBEEF goes out low byte first as EF BE.
    device.set_entry("word", Value(uint16_t(0xBEEF)), kaco::WriteAccessMethod::cache);
    QCOMPARE(sent, QStringList({"> 205: 02 01 00 7F", "> 205: EF BE 00 7F"}));
}

void TestMaster::periodicTransmitStopsWithDevice()
{
    kaco::Master master;
    std::atomic<int> sent{0};
    QObject::connect(&master.core, &kaco::Core::sendMessage, &master, [&](const kaco::Message& m) {
        if (m.cob_id == 0x305)
            ++sent;
    }, Qt::DirectConnection);
    // A boot-up heartbeat from node 5 makes the master create the device.
    master.receivedMessage(frame(0x705, {0x00}));
    QTRY_COMPARE(master.num_devices(), size_t(1));
    kaco::Device& device = master.get_device(0);
    device.add_entry(0x2000, 1, "Word", Type::uint16, AccessType::read_write);
    device.add_receive_pdo_mapping(0x185, "word", 0);
    device.set_entry("word", Value(uint16_t(1)), kaco::WriteAccessMethod::cache);
    // Sends the PDO every 5 ms, on a thread of its own.
    device.add_transmit_pdo_mapping(0x305, {{"word", 0}}, kaco::TransmissionType::periodic,
                                    std::chrono::milliseconds(5));
    // Waits until at least three periodic frames have gone out on 0x305.
    QTRY_VERIFY(sent >= 3);

    master.remove_device(5); // joins the sending thread
    const int after = sent;
    // 50 ms covers about ten more periods if sending had gone on.
    QTest::qWait(50);
    QCOMPARE(sent.load(), after);
    // The removed device's receive mapping is gone with it.
    master.receivedMessage(frame(0x185, {1, 0}));
}

QTEST_GUILESS_MAIN(TestMaster)
#include "tst_kaco_master.moc"
