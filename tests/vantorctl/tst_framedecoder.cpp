// The bus monitor's reading of frames: one row per kind, with the fields a
// technician looks for.
#include "framedecoder.h"

#include <QtTest>

#include <initializer_list>

namespace {

// Builds a data frame whose len is the number of bytes given; the bytes are copied to the front of
// data, which must have room for all of them.
kaco::Message frame(uint16_t cobId, std::initializer_list<uint8_t> bytes)
{
    kaco::Message m;
    m.cob_id = cobId;
    m.len = uint8_t(bytes.size());
    std::copy(bytes.begin(), bytes.end(), m.data.begin());
    return m;
}

// Builds a remote request: rtr set, len carrying the requested length and no payload copied.
kaco::Message remote(uint16_t cobId, uint8_t length)
{
    kaco::Message m;
    m.cob_id = cobId;
    m.rtr = true;
    m.len = length;
    return m;
}

} // namespace

class TestFrameDecoder : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a frame with the exact line decode must produce. The node comes from the low
    // bits of the COB-ID and the kind from the rest, as 0x4A3 reads as TPDO4 of node 35.
    void decode_data()
    {
        QTest::addColumn<kaco::Message>("message");
        QTest::addColumn<QString>("text");

        QTest::newRow("nmt to one node") << frame(0x000, {0x81, 0x05}) << "0x000 NMT reset node 5";
        QTest::newRow("nmt to all") << frame(0x000, {0x01, 0x00}) << "0x000 NMT start all";
        QTest::newRow("sync") << frame(0x080, {}) << "0x080 SYNC";
        QTest::newRow("emcy") << frame(0x085, {0x10, 0x32, 0x04, 0xaa, 0, 0, 0, 0x01})
                              << "0x085 EMCY node 5 error 0x3210 register 0x04 data aa 00 00 00 01";
        QTest::newRow("tpdo4") << frame(0x4A3, {0x01, 0x02}) << "0x4a3 TPDO4 node 35 [01 02]";
        QTest::newRow("rpdo2") << frame(0x305, {0xff}) << "0x305 RPDO2 node 5 [ff]";
        // The expected text shows index bytes taken low byte first: 0x17 then 0x10 become index
        // 0x1017, and the next byte is the subindex.
        QTest::newRow("expedited download of two bytes")
            << frame(0x605, {0x2B, 0x17, 0x10, 0x00, 0xF4, 0x01, 0, 0}) << "0x605 SDO request node 5 download 0x1017/0 = 0x01f4";
        QTest::newRow("upload request") << frame(0x605, {0x40, 0x00, 0x10, 0x00, 0, 0, 0, 0})
                                        << "0x605 SDO request node 5 upload 0x1000/0";
        QTest::newRow("expedited upload answer") << frame(0x585, {0x43, 0x00, 0x10, 0x00, 0x00, 0x02, 0x04, 0x30})
                                                 << "0x585 SDO answer node 5 uploaded 0x1000/0 = 0x30040200";
        QTest::newRow("segmented upload answer") << frame(0x585, {0x41, 0x08, 0x10, 0x00, 0x20, 0, 0, 0})
                                                 << "0x585 SDO answer node 5 uploaded 0x1008/0, 32 bytes follow";
        QTest::newRow("abort with its text") << frame(0x585, {0x80, 0x55, 0x55, 0x00, 0x00, 0x00, 0x02, 0x06})
                                             << "0x585 SDO answer node 5 abort 0x5555/0 0x06020000: Object does not exist in the object dictionary.";
        // An SDO frame too short for its header falls back to the generic form with its raw bytes.
        QTest::newRow("short sdo frame is raw") << frame(0x585, {0x80}) << "0x585 frame [80]";
        QTest::newRow("heartbeat") << frame(0x705, {0x7F}) << "0x705 heartbeat node 5 pre-operational";
        QTest::newRow("boot-up") << frame(0x77F, {0x00}) << "0x77f heartbeat node 127 boot-up";
        // A remote frame carries no data, only the length it asks for.
        QTest::newRow("node guarding") << remote(0x705, 0) << "0x705 remote request node 5 length 0";
        // A remote request is reported by node and requested length, even on a PDO's COB-ID.
        QTest::newRow("remote tpdo") << remote(0x1A3, 2) << "0x1a3 remote request node 35 length 2";
    }

    void decode()
    {
        QFETCH(kaco::Message, message);
        QFETCH(QString, text);
        // Only the text is compared here; the structured record is checked in its own case.
        QCOMPARE(FrameDecoder::decode(message).text, text);
    }

    void recordCarriesTheDecodedFields()
    {
        // The same abort frame as in the table, whose record must carry kind, node, index, abort
        // code and all eight payload bytes as separate JSON fields.
        const QJsonObject r = FrameDecoder::decode(frame(0x585, {0x80, 0x55, 0x55, 0x00, 0x00, 0x00, 0x02, 0x06})).record;
        QCOMPARE(r.value("kind").toString(), QStringLiteral("SDO answer"));
        QCOMPARE(r.value("node").toInt(), 5);
        QCOMPARE(r.value("index").toInt(), 0x5555);
        QCOMPARE(r.value("abortCode").toString(), QStringLiteral("0x06020000"));
        QCOMPARE(r.value("data").toString(), QStringLiteral("80 55 55 00 00 00 02 06"));
    }
};

// Runs without a GUI application, since decoding needs no window.
QTEST_GUILESS_MAIN(TestFrameDecoder)
#include "tst_framedecoder.moc"
