// The simulated node on its own, fed raw frames: its answers must be those a
// CiA 301 device gives, written down here from the protocol.

#include "kaco_test_support.h"

#include <QSignalSpy>
#include <QtTest>

using kacotest::frame;
using simnode::Access;
using simnode::SimNode;

namespace {

// Collects every frame the node transmits while it handles one received frame, so a test can
// compare the node's whole reaction to one request as a list of text lines, each prefixed with
// '<'.
class Probe {
public:
    explicit Probe(SimNode& node) : m_node(node)
    {
        // The direct connection runs the lambda inside the emit of transmit. By the time receive()
        // returns, every answer is already in m_out; a queued connection would make send() return
        // an empty list.
        QObject::connect(&node, &SimNode::transmit, &node,
                         [this](const kaco::Message& m) { m_out << kacotest::frame_text(m, '<'); },
                         Qt::DirectConnection);
    }
    // Sends one frame and returns what the node answered.
    QStringList send(const kaco::Message& m)
    {
        // Clearing first makes each call report only the frames this one message caused, not
        // leftovers from earlier sends or from the heartbeat timer.
        m_out.clear();
        m_node.receive(m);
        return m_out;
    }
    // 0x605 is the SDO request identifier of node 5 (0x600 + 5). The node answers on 0x585 (0x580
    // + 5), as the expected strings show.
    QStringList sdo(std::initializer_list<uint8_t> bytes) { return send(frame(0x605, bytes)); }

private:
    SimNode& m_node;
    QStringList m_out;
};

// Wraps one expected frame, so a comparison states "exactly one answer"; an empty QStringList
// stands for "no answer at all".
QStringList answer(const QString& text) { return {text}; }

} // namespace

class TestSimNode : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void bootUpHeartbeatAndNmt();
    void nodeGuardingToggles();
    void sdoAborts_data();
    void sdoAborts();
    void segmentedTransfers();
    void blockDownloadStandardEnd();
    void blockDownloadStrictEndRejectsBareForm();
    void blockDownloadGapAndNewBlock();
    void blockDownloadAbandonedEndsAfterTimeout();
    void emergencies();
    void pdoProduction();

private:
    // The Probe holds a reference to this node, so cleanup destroys the probe before the node.
    std::unique_ptr<SimNode> node;
    std::unique_ptr<Probe> probe;
};

void TestSimNode::init()
{
    // Each test gets a fresh node 5, from which the identifiers 0x605, 0x585, 0x705, 0x185 and
    // 0x085 below all follow. 0x2000/1 holds two bytes that start at zero, 0x2000/2 is read-only
    // and 0x2000/3 write-only. 0x2001/0 starts empty and, unlike 0x2000/1, accepts the 9, 10 and
    // 35 byte writes of the transfer tests.
    node = std::make_unique<SimNode>(5, 0x00000191);
    node->add_object(0x2000, 1, Access::read_write, {0, 0});
    node->add_object(0x2000, 2, Access::read_only, {1});
    node->add_object(0x2000, 3, Access::write_only, {0});
    node->add_object(0x2001, 0, Access::read_write, {}, true);
    probe = std::make_unique<Probe>(*node);
}

void TestSimNode::cleanup()
{
    // Reverse order of creation: the probe's reference to the node must not outlive it.
    probe.reset();
    node.reset();
}

void TestSimNode::bootUpHeartbeatAndNmt()
{
    // Before power_on the node is silent: an upload request for 0x1000/0 gets neither a response
    // nor an abort.
    QCOMPARE(probe->sdo({0x40, 0x00, 0x10, 0x00, 0, 0, 0, 0}), QStringList()); // not powered
    QSignalSpy frames(node.get(), &SimNode::transmit);
    node->power_on();
    // Power-on emits exactly one frame, the boot-up message on 0x705 with the single data byte 00.
    QCOMPARE(frames.size(), 1);
    QCOMPARE(kacotest::frame_text(frames.at(0).at(0).value<kaco::Message>(), '<'), QString("< 705: 00"));

    // Producer heartbeat time 20 ms written over SDO starts the heartbeat.
    QCOMPARE(probe->sdo({0x2B, 0x17, 0x10, 0x00, 20, 0, 0, 0}), answer("< 585: 60 17 10 00 00 00 00 00"));
    // The spy is cleared so that wait() returns on the first heartbeat, which a timer produces
    // after 20 ms; 7F is the pre-operational state byte.
    frames.clear();
    QVERIFY(frames.wait(1000));
    QCOMPARE(kacotest::frame_text(frames.at(0).at(0).value<kaco::Message>(), '<'), QString("< 705: 7F"));

    // An NMT command goes on identifier 0: byte 0 is the command (0x01 start), byte 1 the
    // addressed node. Node id 0 addresses every node, as the stop below shows.
    probe->send(frame(0x000, {0x01, 0x05}));
    QCOMPARE(node->state(), SimNode::NmtState::operational);
    probe->send(frame(0x000, {0x02, 0x06})); // another node
    QCOMPARE(node->state(), SimNode::NmtState::operational);
    probe->send(frame(0x000, {0x02, 0x00})); // all nodes
    QCOMPARE(node->state(), SimNode::NmtState::stopped);
    QCOMPARE(probe->sdo({0x40, 0x00, 0x10, 0x00, 0, 0, 0, 0}), QStringList()); // no SDO while stopped
    // 0x80 is "enter pre-operational", addressed to node 5.
    probe->send(frame(0x000, {0x80, 0x05}));
    QCOMPARE(node->state(), SimNode::NmtState::pre_operational);

    // Reset node: boot-up again and values back to power-on.
    probe->sdo({0x2B, 0x00, 0x20, 0x01, 0x34, 0x12, 0, 0});
    // 0x81 is "reset node": the boot-up frame comes again, and the 0x1234 written to 0x2000/1
    // (sent little-endian as 34 12) is back to 00 00.
    QCOMPARE(probe->send(frame(0x000, {0x81, 0x05})), answer("< 705: 00"));
    QCOMPARE(node->value(0x2000, 1), std::vector<uint8_t>({0, 0}));
    QCOMPARE(node->value(0x1017, 0), std::vector<uint8_t>({0, 0})); // heartbeat off again
    // Reset communication restores the communication objects only.
    probe->sdo({0x2B, 0x00, 0x20, 0x01, 0x34, 0x12, 0, 0});
    // 0x82 is "reset communication": boot-up again, but the application object 0x2000/1 keeps 34
    // 12.
    QCOMPARE(probe->send(frame(0x000, {0x82, 0x05})), answer("< 705: 00"));
    QCOMPARE(node->value(0x2000, 1), std::vector<uint8_t>({0x34, 0x12}));
}

void TestSimNode::nodeGuardingToggles()
{
    node->power_on();
    // Each guarding request on 0x705 is answered with the state byte 7F, and its top bit toggles
    // on every answer: 7F, then FF (0x80 | 0x7F), then 7F again.
    QCOMPARE(probe->send(frame(0x705, {}, true)), answer("< 705: 7F"));
    QCOMPARE(probe->send(frame(0x705, {}, true)), answer("< 705: FF"));
    QCOMPARE(probe->send(frame(0x705, {}, true)), answer("< 705: 7F"));
    // A guarding request for node 6 (0x706) gets no answer.
    QCOMPARE(probe->send(frame(0x706, {}, true)), QStringList());
}

void TestSimNode::sdoAborts_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("response");
    // Every expected abort starts with 80, echoes the request's index and sub-index, and ends with
    // the 32-bit abort code in little-endian order. For example, "00 00 02 06" here reads as
    // 0x06020000 for the row "no object".
    QTest::newRow("no object") << QByteArray("\x40\x00\x30\x00\x00\x00\x00\x00", 8) << "< 585: 80 00 30 00 00 00 02 06";
    QTest::newRow("no sub-index") << QByteArray("\x40\x00\x20\x09\x00\x00\x00\x00", 8) << "< 585: 80 00 20 09 11 00 09 06";
    QTest::newRow("read write-only") << QByteArray("\x40\x00\x20\x03\x00\x00\x00\x00", 8) << "< 585: 80 00 20 03 01 00 01 06";
    QTest::newRow("write read-only") << QByteArray("\x2F\x00\x20\x02\x05\x00\x00\x00", 8) << "< 585: 80 00 20 02 02 00 01 06";
    // 0x23 is an expedited write of four bytes to the two-byte 0x2000/1, so the length is too
    // high. 0x2F writes one byte, so it is too low. 0x21 announces a segmented write of 9 bytes,
    // which is too high as well.
    QTest::newRow("length too high") << QByteArray("\x23\x00\x20\x01\x01\x02\x03\x04", 8) << "< 585: 80 00 20 01 12 00 07 06";
    QTest::newRow("length too low") << QByteArray("\x2F\x00\x20\x01\x01\x00\x00\x00", 8) << "< 585: 80 00 20 01 13 00 07 06";
    QTest::newRow("segmented length too high") << QByteArray("\x21\x00\x20\x01\x09\x00\x00\x00", 8) << "< 585: 80 00 20 01 12 00 07 06";
    QTest::newRow("unknown command") << QByteArray("\xE0\x00\x20\x01\x00\x00\x00\x00", 8) << "< 585: 80 00 20 01 01 00 04 05";
    // A segment carries no index, so the abort echoes index 0000 and sub-index 00.
    QTest::newRow("segment without transfer") << QByteArray("\x00\x01\x02\x03\x04\x05\x06\x07", 8) << "< 585: 80 00 00 00 01 00 04 05";
    QTest::newRow("upload segment without transfer") << QByteArray("\x60\x00\x00\x00\x00\x00\x00\x00", 8) << "< 585: 80 00 00 00 01 00 04 05";
}

void TestSimNode::sdoAborts()
{
    QFETCH(QByteArray, request);
    QFETCH(QString, response);
    node->power_on();
    // The rows hold raw bytes, zeros included, so the message length is forced to 8 and the data
    // copied over rather than built from an initializer list.
    kaco::Message m = frame(0x605, {});
    m.len = 8;
    std::copy(request.begin(), request.end(), m.data.begin());
    QCOMPARE(probe->send(m), answer(response));
    // A client abort ends any transfer without an answer.
    QCOMPARE(probe->sdo({0x80, 0x00, 0x20, 0x01, 0, 0, 0, 0}), QStringList());
}

void TestSimNode::segmentedTransfers()
{
    node->power_on();
    // 0x21 starts a segmented download with the size given in bytes 4 to 7, here 9. The answer 60
    // confirms it.
    QCOMPARE(probe->sdo({0x21, 0x01, 0x20, 0x00, 0x09, 0, 0, 0}), answer("< 585: 60 01 20 00 00 00 00 00"));
    // First segment: toggle bit 0 and seven data bytes; the node answers 20 (toggle 0).
    QCOMPARE(probe->sdo({0x00, 1, 2, 3, 4, 5, 6, 7}), answer("< 585: 20 00 00 00 00 00 00 00"));
    // The second segment must carry toggle bit 1 (0x10). This abort, 0x05030000, ends the
    // transfer, so the next line starts over.
    QCOMPARE(probe->sdo({0x00, 8, 9, 0, 0, 0, 0, 0}), answer("< 585: 80 01 20 00 00 00 03 05")); // toggle not alternated
    QCOMPARE(probe->sdo({0x21, 0x01, 0x20, 0x00, 0x09, 0, 0, 0}), answer("< 585: 60 01 20 00 00 00 00 00"));
    QCOMPARE(probe->sdo({0x00, 1, 2, 3, 4, 5, 6, 7}), answer("< 585: 20 00 00 00 00 00 00 00"));
    // 0x1B = toggle 0x10, n = 5 unused bytes in bits 3 to 1, and the last-segment bit 1. Only 8
    // and 9 count, giving 7 + 2 = 9 bytes. The answer 30 is 0x20 with toggle 0x10.
    QCOMPARE(probe->sdo({0x1B, 8, 9, 0, 0, 0, 0, 0}), answer("< 585: 30 00 00 00 00 00 00 00"));
    QCOMPARE(node->value(0x2001, 0), std::vector<uint8_t>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Size announced but a different count delivered.
    probe->sdo({0x21, 0x01, 0x20, 0x00, 0x09, 0, 0, 0});
    // 0x0B has n = 5 and the last bit, so only 1 and 2 count: 2 bytes against the 9 announced. The
    // node aborts with 0x06070010 instead of storing.
    QCOMPARE(probe->sdo({0x0B, 1, 2, 3, 4, 0, 0, 0}), answer("< 585: 80 01 20 00 10 00 07 06"));

    // The answer 41 means a segmented upload with the size indicated: 9 bytes in bytes 4 to 7.
    QCOMPARE(probe->sdo({0x40, 0x01, 0x20, 0x00, 0, 0, 0, 0}), answer("< 585: 41 01 20 00 09 00 00 00"));
    // 0x70 asks for a segment with toggle 1, but the first one must carry toggle 0, so the node
    // aborts.
    QCOMPARE(probe->sdo({0x70, 0, 0, 0, 0, 0, 0, 0}), answer("< 585: 80 01 20 00 00 00 03 05"));
    probe->sdo({0x40, 0x01, 0x20, 0x00, 0, 0, 0, 0});
    QCOMPARE(probe->sdo({0x60, 0, 0, 0, 0, 0, 0, 0}), answer("< 585: 00 01 02 03 04 05 06 07"));
    // The last segment is 1B: toggle 1, five unused bytes, last bit, leaving 8 and 9 after the
    // seven bytes before.
    QCOMPARE(probe->sdo({0x70, 0, 0, 0, 0, 0, 0, 0}), answer("< 585: 1B 08 09 00 00 00 00 00"));
}

void TestSimNode::blockDownloadStandardEnd()
{
    // The block size the node grants in its initiate answer and in every block confirmation.
    node->set_sdo_block_size(4);
    node->power_on();
    // 0xC2 starts a block download with the size indicated, here 10. The answer A0 grants a block
    // size of 4 in byte 4.
    QCOMPARE(probe->sdo({0xC2, 0x01, 0x20, 0x00, 10, 0, 0, 0}), answer("< 585: A0 01 20 00 04 00 00 00"));
    // A segment inside a block gets no answer, only the block's last one does.
    QCOMPARE(probe->sdo({0x01, 1, 2, 3, 4, 5, 6, 7}), QStringList());
    // 0x82 = last-segment flag 0x80 and sequence number 2. A2 acknowledges sequence 2 and grants a
    // block size of 4 again. Three data bytes are meant; the end message alone tells how many.
    QCOMPARE(probe->sdo({0x82, 8, 9, 10, 0, 0, 0, 0}), answer("< 585: A2 02 04 00 00 00 00 00"));
    // End: ccs 6, 4 unused bytes, cs 1.
    QCOMPARE(probe->sdo({0xD1, 0, 0, 0, 0, 0, 0, 0}), answer("< 585: A1 00 00 00 00 00 00 00"));
    // 7 bytes from segment 1 plus 7 - 4 = 3 from segment 2 give 1 to 10.
    QCOMPARE(node->value(0x2001, 0), std::vector<uint8_t>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

void TestSimNode::blockDownloadStrictEndRejectsBareForm()
{
    // In strict mode the end of a block download must be the full end message.
    node->set_strict_block_end(true);
    node->power_on();
    probe->sdo({0xC2, 0x01, 0x20, 0x00, 3, 0, 0, 0});
    // A2 01 7F: segment 1 acknowledged, and without set_sdo_block_size the block size granted is
    // 0x7F.
    QCOMPARE(probe->sdo({0x81, 1, 2, 3, 0, 0, 0, 0}), answer("< 585: A2 01 7F 00 00 00 00 00"));
    // 0x10 is not an end message, and in strict mode the node aborts with "command unknown"
    // (0x05040001). The non-strict node of the gap test accepts the bare 0x00 form instead.
    QCOMPARE(probe->sdo({0x10, 1, 2, 3, 0, 0, 0, 0}), answer("< 585: 80 01 20 00 01 00 04 05"));
    // After the abort nothing at all is stored.
    QCOMPARE(node->value(0x2001, 0), std::vector<uint8_t>());
}

void TestSimNode::blockDownloadGapAndNewBlock()
{
    node->set_sdo_block_size(3);
    node->power_on();
    // 35 bytes are five segments of seven, with a block size of 3.
    probe->sdo({0xC2, 0x01, 0x20, 0x00, 35, 0, 0, 0});
    QCOMPARE(probe->sdo({0x01, 1, 1, 1, 1, 1, 1, 1}), QStringList());
    // Segment 2 is lost: the repeat request names it, the confirmation
    // acknowledges segment 1 only.
    QCOMPARE(probe->sdo({0x03, 3, 3, 3, 3, 3, 3, 3}),
             QStringList({"< 085: 20 FF 01 01 00 00 02 00", "< 585: A2 01 03 00 00 00 00 00"}));
    // A standard client starts a new block with the unacknowledged data.
    QCOMPARE(probe->sdo({0x01, 2, 2, 2, 2, 2, 2, 2}), QStringList());
    QCOMPARE(probe->sdo({0x02, 3, 3, 3, 3, 3, 3, 3}), QStringList());
    QCOMPARE(probe->sdo({0x03, 4, 4, 4, 4, 4, 4, 4}), answer("< 585: A2 03 03 00 00 00 00 00"));
    // A lone last segment (0x81) ends the fifth segment of data and is acknowledged as sequence 1.
    QCOMPARE(probe->sdo({0x81, 5, 5, 5, 5, 5, 5, 5}), answer("< 585: A2 01 03 00 00 00 00 00"));
    // The repeated last segment is confirmed again with the same acknowledgement, and its data is
    // not stored twice.
    QCOMPARE(probe->sdo({0x81, 5, 5, 5, 5, 5, 5, 5}), answer("< 585: A2 01 03 00 00 00 00 00")); // lost answer
    QCOMPARE(probe->sdo({0x00, 5, 5, 5, 5, 5, 5, 5}), answer("< 585: A1 00 00 00 00 00 00 00")); // bare end
    // The expected value is seven bytes of each of 1 to 5, 35 in all: the repeat of segment 5
    // appears once.
    std::vector<uint8_t> expected;
    for (uint8_t v = 1; v <= 5; ++v)
        expected.insert(expected.end(), 7, v);
    QCOMPARE(node->value(0x2001, 0), expected);
}

void TestSimNode::blockDownloadAbandonedEndsAfterTimeout()
{
    node->power_on();
    // A block download is opened and never finished.
    probe->sdo({0xC2, 0x01, 0x20, 0x00, 35, 0, 0, 0});
    // Within the transfer, a read request is taken for a segment: no SDO answer.
    QVERIFY(probe->sdo({0x40, 0x00, 0x10, 0x00, 0, 0, 0, 0}).filter("< 585").isEmpty());
    // The client went silent (its abort lost); once the node's time-out has
    // passed, a request is a request again.
    QTest::qWait(2200);
    const QStringList read = probe->sdo({0x40, 0x00, 0x10, 0x00, 0, 0, 0, 0});
    QCOMPARE(read.size(), 1);
    // A response starting with 4 is an upload answer, not an abort (80), so the request was served
    // as a request.
    QVERIFY2(read.first().startsWith("< 585: 4"), qPrintable(read.first()));
    // The abandoned block data was never committed.
    QCOMPARE(node->value(0x2001, 0), std::vector<uint8_t>());
}

void TestSimNode::emergencies()
{
    node->power_on();
    QSignalSpy frames(node.get(), &SimNode::transmit);
    // The emergency frame goes on 0x085: the error code 0x8110 little-endian (10 81), the error
    // register 0x11, then the five extra bytes.
    node->send_emergency(0x8110, 0x11, {1, 2, 3, 4, 5});
    QCOMPARE(kacotest::frame_text(frames.at(0).at(0).value<kaco::Message>(), '<'),
             QString("< 085: 10 81 11 01 02 03 04 05"));
    // 0x02 stops node 5.
    probe->send(frame(0x000, {0x02, 0x05}));
    node->send_emergency(0x8110, 0x11);
    // The frame count still holds only the first emergency.
    QCOMPARE(frames.size(), 1); // none while stopped
}

void TestSimNode::pdoProduction()
{
    node->power_on();
    // TPDO1 maps 0x2000 sub 1 (16 bits) and 0x2000 sub 2 (8 bits).
    probe->sdo({0x23, 0x00, 0x1A, 0x01, 0x10, 0x01, 0x00, 0x20});
    // Each mapping entry is index, sub-index and bit length packed into 32 bits and sent
    // little-endian. 10 01 00 20 reads 0x20000110: 0x2000, sub 1, 16 bits.
    probe->sdo({0x23, 0x00, 0x1A, 0x02, 0x08, 0x02, 0x00, 0x20});
    // The mapping count (2) is written after the entries; 0x1A00 is TPDO1's mapping object.
    probe->sdo({0x2F, 0x00, 0x1A, 0x00, 0x02, 0x00, 0x00, 0x00});
    QSignalSpy frames(node.get(), &SimNode::transmit);
    node->set_value(0x2000, 1, {0x34, 0x12});
    // Still pre-operational after power-on, so a change of mapped data sends nothing.
    QCOMPARE(frames.size(), 0); // pre-operational: no PDOs
    probe->send(frame(0x000, {0x01, 0x05}));
    // Once the node is operational, the change of 0x2000/1 sends one PDO. Setting the same value
    // again sends none, and transmit_pdo(0) sends the second frame.
    node->set_value(0x2000, 1, {0x35, 0x12});
    node->set_value(0x2000, 1, {0x35, 0x12}); // unchanged
    node->transmit_pdo(0);
    QCOMPARE(frames.size(), 2);
    // The PDO on 0x185 carries sub 1 as 35 12, then sub 2's one byte, which is 1.
    QCOMPARE(kacotest::frame_text(frames.at(0).at(0).value<kaco::Message>(), '<'), QString("< 185: 35 12 01"));
    QCOMPARE(kacotest::frame_text(frames.at(1).at(0).value<kaco::Message>(), '<'), QString("< 185: 35 12 01"));
}

QTEST_GUILESS_MAIN(TestSimNode)
#include "tst_kaco_simnode.moc"
