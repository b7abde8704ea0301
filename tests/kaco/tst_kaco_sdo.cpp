// SDO client against the simulated node: every exchange checked byte by byte
// against the sequences CiA 301 prescribes, plus timeouts, aborts, the modules'
// repeat request and the pacing for serial Bluetooth links.

#include "kaco_test_support.h"

#include "core/config.h"
#include "seriallink.h"
#include "core/core.h"
#include "core/sdo_error.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <memory>

using kacotest::frame;
using kacotest::NodeBus;
using simnode::Access;
using simnode::SimLink;

namespace {

// Node id used throughout; the client's requests go out on 0x600 + 5 = 0x605 and the node's
// answers come back on 0x580 + 5 = 0x585, which are the prefixes `request` and `response` build.
constexpr uint8_t kNode = 5;

// Fills the buffer with 1, 2, 3, … so that a byte moved to the wrong offset shows up in a
// comparison; the uint8_t cast wraps, so index 255 gives 0 and longer buffers repeat every 256
// bytes.
std::vector<uint8_t> pattern(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i + 1);
    return bytes;
}

// Formats bytes the way the captured frame texts look, as upper-case two-digit hex joined by
// single spaces, e.g. {0x3F, 0x00} gives "3F 00".
QString hex(const std::vector<uint8_t>& bytes)
{
    QStringList parts;
    for (uint8_t b : bytes)
        parts << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(' '));
}

// "command data..." of one request or response on node 5's SDO channel.
QString request(const QString& bytes) { return QStringLiteral("> 605: ") + bytes; }
QString response(const QString& bytes) { return QStringLiteral("< 585: ") + bytes; }

// A segment frame: first byte, then seven payload bytes of `data` from `offset`
// (bytes past the end given explicitly by `tail`).
QString segment_bytes(uint8_t first, const std::vector<uint8_t>& data, size_t offset, std::vector<uint8_t> tail = {})
{
    // `tail.at` throws std::out_of_range if the caller gives fewer tail bytes than the segment
    // runs past the data. For 64 bytes at offset 63, one data byte is taken and then tail indices
    // 0 to 5 fill the remaining six places.
    std::vector<uint8_t> bytes{first};
    for (size_t i = 0; i < 7; ++i) {
        if (offset + i < data.size())
            bytes.push_back(data[offset + i]);
        else
            bytes.push_back(tail.at(offset + i - data.size()));
    }
    return hex(bytes);
}

} // namespace

// Test fixture: QtTest runs `init` before and `cleanup` after every private slot, so each test
// gets a fresh core and simulated node. Tests that reset `bus` early replace the node with a peer
// scripted on `sendMessage`.
class TestSdo : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void expeditedDownload_data();
    void expeditedDownload();
    void segmentedDownloadOfFiveBytes();
    void segmentedDownloadOf63BytesEvenWithBlockAllowed();
    void blockDownload_data();
    void blockDownload();
    void expeditedUpload_data();
    void expeditedUpload();
    void segmentedUploadTogglesAndSizes();
    void segmentedUploadSizeRules_data();
    void segmentedUploadSizeRules();
    void uploadErrors_data();
    void uploadErrors();
    void timeoutAfter200ms();
    void lateAnswerIsLoggedAsUnassigned();
    void duplicateAnswerIsOnlyLogged();
    void foreignAnswerIsLeftUnassigned_data();
    void foreignAnswerIsLeftUnassigned();
    void staleBlockConfirmationDoesNotEndTheTransfer();
    void repeatRequestResendsFromSequenceNumber();
    void repeatRequestOutsideBlockIsIgnored();
    void lostConfirmationOfLastSegmentIsRetried();
    void blockDownloadGivesUpAfterFiveFailedConfirmations();
    void blockInitiationFailureAbandonsTransfer_data();
    void blockInitiationFailureAbandonsTransfer();
    void segmentedDownloadStopsOnAbort_data();
    void segmentedDownloadStopsOnAbort();
    void segmentedDownloadRetriesInitiationFiveTimes();
    void progressSignals();
    void bluetoothPacingOnlyWithSerialLink();

private:
    // Created first and destroyed last, because the bus is constructed from a reference to it.
    std::unique_ptr<kaco::Core> core;
    // Holds the simulated node and the link to it; it records every frame in both directions for
    // `frames()` and `count()`.
    std::unique_ptr<NodeBus> bus;
};

// Objects 0x2000/1 to 0x2000/4 are one to four bytes long and serve the expedited cases. 0x2001/0
// and 0x1F50/1 start empty and take the segmented and block transfers.
void TestSdo::init()
{
    core = std::make_unique<kaco::Core>();
    bus = std::make_unique<NodeBus>(*core, kNode);
    auto& node = bus->node;
    node.add_object(0x2000, 1, Access::read_write, {0});
    node.add_object(0x2000, 2, Access::read_write, {0, 0});
    node.add_object(0x2000, 3, Access::read_write, {0, 0, 0});
    node.add_object(0x2000, 4, Access::read_write, {0, 0, 0, 0});
    node.add_object(0x2001, 0, Access::read_write, {}, true);
    node.add_object(0x1F50, 1, Access::read_write, {}, true);
    node.power_on();
    // The tests compare `frames()` from their own first request onward, so anything recorded while
    // the node was powered on is discarded here.
    bus->clear();
}

// The serial-link flag is global; without resetting it, the pacing test would leave pauses
// switched on for every test that runs after it.
void TestSdo::cleanup()
{
    kaco::set_serial_link_open(false);
    // The bus is released before the core it was built on.
    bus.reset();
    core.reset();
}

void TestSdo::expeditedDownload_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("requestBytes");
    // The command is 0x23 | (4 − size) << 2: one byte gives 0x23 | 0x0C = 0x2F and four bytes give
    // 0x23. The index follows little-endian as "00 20", then the sub-index, then the data padded
    // with zeros.
    QTest::newRow("1 byte") << 1 << "2F 00 20 01 01 00 00 00";
    QTest::newRow("2 bytes") << 2 << "2B 00 20 02 01 02 00 00";
    QTest::newRow("3 bytes") << 3 << "27 00 20 03 01 02 03 00";
    QTest::newRow("4 bytes") << 4 << "23 00 20 04 01 02 03 04";
}

void TestSdo::expeditedDownload()
{
    QFETCH(int, size);
    QFETCH(QString, requestBytes);
    const auto data = pattern(size);
    // Each sub-index of 0x2000 has exactly `size` bytes, so the sub-index and the size are the
    // same number here.
    core->sdo.download(kNode, 0x2000, uint8_t(size), uint32_t(size), data, true);

    // The sub-index is formatted as decimal, which gives the same two digits as hex only because
    // `size` is below 10.
    const QString answer = QStringLiteral("60 00 20 %1 00 00 00 00").arg(size, 2, 10, QLatin1Char('0'));
    // Exactly one request and one answer: an expedited download takes no segments and no retries.
    QCOMPARE(bus->frames(), QStringList({request(requestBytes), response(answer)}));
    QCOMPARE(bus->node.value(0x2000, uint8_t(size)), data);
}

void TestSdo::segmentedDownloadOfFiveBytes()
{
    // Five bytes are too many for an expedited transfer, so the initiation 0x21 announces the size
    // and a single segment carries the data.
    const auto data = pattern(5);
    core->sdo.download(kNode, 0x2001, 0, 5, data, true);
    QCOMPARE(bus->frames(), QStringList({
                                request("21 01 20 00 05 00 00 00"),
                                response("60 01 20 00 00 00 00 00"),
                                request("05 01 02 03 04 05 00 00"), // toggle 0, 2 bytes unused, last
                                response("20 00 00 00 00 00 00 00"),
                            }));
    QCOMPARE(bus->node.value(0x2001, 0), data);
}

void TestSdo::segmentedDownloadOf63BytesEvenWithBlockAllowed()
{
    const auto data = pattern(63);
    // Even with the last argument true, 63 bytes to 0x2001 are sent segmented: the expected frames
    // start with initiation 0x21, not a block request.
    core->sdo.download(kNode, 0x2001, 0, 63, data, true);

    QStringList expected{request("21 01 20 00 3F 00 00 00"), response("60 01 20 00 00 00 00 00")};
    // 63 bytes are nine full segments of 7. The toggle bit alternates 0x00, 0x10, … starting with
    // 0, so the ninth segment (k = 8) has toggle 0 and only the end bit, 0x01, because none of its
    // bytes is unused.
    for (int k = 0; k < 9; ++k) {
        const uint8_t toggle = (k % 2) ? 0x10 : 0x00;
        const uint8_t first = toggle | (k == 8 ? 0x01 : 0x00); // the ninth carries 7 bytes and ends
        expected << request(segment_bytes(first, data, 7 * k));
        // Each confirmation echoes the toggle of its segment in 0x20 | toggle.
        expected << response(hex({uint8_t(0x20 | toggle), 0, 0, 0, 0, 0, 0, 0}));
    }
    QCOMPARE(bus->frames(), expected);
    QCOMPARE(bus->node.value(0x2001, 0), data);
}

void TestSdo::blockDownload_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("lastFirstByte");
    // The end frame's first byte is the unused count of the tenth segment shifted left by two: 64
    // bytes leave 6 unused, so 6 << 2 = 0x18; 70 bytes leave none, so 0x00.
    QTest::addColumn<QString>("endFirstByte");
    // 64 bytes: nine full segments and one with a single byte (6 unused).
    QTest::newRow("64 bytes") << 64 << "8A" << "18";
    // 70 bytes: ten full segments, the tenth ends the transfer.
    QTest::newRow("70 bytes") << 70 << "8A" << "00";
}

void TestSdo::blockDownload()
{
    QFETCH(int, size);
    QFETCH(QString, lastFirstByte);
    QFETCH(QString, endFirstByte);
    const auto data = pattern(size);
    core->sdo.download(kNode, 0x1F50, 1, uint32_t(size), data, true);

    // The size goes into four little-endian bytes; only the low byte is filled, which holds
    // because both sizes are below 256.
    const QString sizeText = hex({uint8_t(size), 0, 0, 0});
    // Block initiation 0xC2 announces the size. The node's answer A0 carries 0x7F, i.e. 127
    // segments per block, so all ten segments fit into one block.
    QStringList expected{request("C2 50 1F 01 " + sizeText), response("A0 50 1F 01 7F 00 00 00")};
    // In a block, the first byte of each segment is its sequence number, 1 to 9 here, and segment
    // s starts at offset 7·(s − 1).
    for (int s = 1; s <= 9; ++s)
        expected << request(segment_bytes(uint8_t(s), data, 7 * (s - 1)));
    // Bytes past the end keep the values of the previous segment.
    const std::vector<uint8_t> previous(data.begin() + 56, data.begin() + 63);
    std::vector<uint8_t> tail(previous.begin() + (size - 63), previous.end());
    const QString last = segment_bytes(uint8_t(0x8A), data, 63, tail);
    // Both rows expect 0x8A, sequence number 10 with the bit marking the last segment, since the
    // tenth segment is the last in either case.
    QCOMPARE(last.left(2), lastFirstByte);
    expected << request(last);
    // Block confirmation: the node acknowledges sequence 0x0A and keeps offering 127 segments per
    // block.
    expected << response("A2 0A 7F 00 00 00 00 00");
    expected << request(endFirstByte + last.mid(2)); // the count of unused bytes << 2, bytes kept
    // A1 is the node's answer to the end of the block transfer; the value in the object is checked
    // next.
    expected << response("A1 00 00 00 00 00 00 00");
    QCOMPARE(bus->frames(), expected);
    QCOMPARE(bus->node.value(0x1F50, 1), data);
}

void TestSdo::expeditedUpload_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("expected");
    // 0x4F, 0x4B and 0x43 say one, two and four valid bytes; 0x42 gives no size, and all four data
    // bytes of the answer are then returned.
    QTest::newRow("0x4F one byte") << 0x4F << QByteArray("\x11", 1);
    QTest::newRow("0x4B two bytes") << 0x4B << QByteArray("\x11\x22", 2);
    QTest::newRow("0x43 four bytes") << 0x43 << QByteArray("\x11\x22\x33\x44", 4);
    QTest::newRow("0x42 size not indicated: four bytes") << 0x42 << QByteArray("\x11\x22\x33\x44", 4);
}

void TestSdo::expeditedUpload()
{
    QFETCH(int, command);
    QFETCH(QByteArray, expected);
    // A scripted peer, since the simulated node always indicates the size.
    bus.reset();
    QStringList sent;
    // The peer answers from inside `sendMessage` over a direct connection, so the answer is handed
    // in before the send returns; this relies on the core accepting an answer that arrives during
    // its own send.
    QObject::connect(core.get(), &kaco::Core::sendMessage, core.get(), [&](const kaco::Message& m) {
        sent << kacotest::frame_text(m, '>');
        // Every request gets the same answer, echoing entry 1018/01, with only the command byte
        // varying per row.
        core->received_message(frame(0x585, {uint8_t(command), 0x18, 0x10, 0x01, 0x11, 0x22, 0x33, 0x44}));
    }, Qt::DirectConnection);

    const auto bytes = core->sdo.upload(kNode, 0x1018, 1);
    // Only the initiation is sent: an expedited answer must not be followed by any segment
    // request.
    QCOMPARE(sent, QStringList({request("40 18 10 01 00 00 00 00")}));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())), expected);
}

void TestSdo::segmentedUploadTogglesAndSizes()
{
    // Ten bytes need an initiation answer with size 0x0A and two segments: seven bytes with toggle
    // 0, then three bytes with toggle 1.
    const auto data = pattern(10);
    bus->node.set_value(0x2001, 0, data);
    QCOMPARE(core->sdo.upload(kNode, 0x2001, 0), data);
    QCOMPARE(bus->frames(), QStringList({
                                request("40 01 20 00 00 00 00 00"),
                                response("41 01 20 00 0A 00 00 00"),
                                request("60 00 00 00 00 00 00 00"),
                                response("00 01 02 03 04 05 06 07"),
                                request("70 00 00 00 00 00 00 00"),
                                response("19 08 09 0A 00 00 00 00"), // toggle 1, 4 unused, last
                            }));
}

void TestSdo::segmentedUploadSizeRules_data()
{
    QTest::addColumn<quint32>("announced");
    QTest::addColumn<QList<QByteArray>>("segments");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("warning");
    // `first` is a segment with toggle 0 that is not the last. `lastOne` (0x11) has toggle 1 and
    // the end bit, so its seven bytes, including its four zeros, are all taken.
    const QByteArray first("\x00\x01\x02\x03\x04\x05\x06\x07", 8);
    const QByteArray lastOne("\x11\x08\x09\x0A\x00\x00\x00\x00", 8);
    // Announced 0x00010005, yet only five bytes are kept from the one seven-byte segment and
    // nothing is printed, so only the low 16 bits of the size count.
    QTest::newRow("upper 16 bits of the size ignored")
        << quint32(0x00010005) << QList<QByteArray>{QByteArray("\x01\x01\x02\x03\x04\x05\x06\x07", 8)}
        << QByteArray("\x01\x02\x03\x04\x05", 5) << QString();
    // `segments` is empty, so this row also relies on no segment being requested after a size of
    // 0: the exchange stops at the warning.
    QTest::newRow("size 0") << quint32(0) << QList<QByteArray>{} << QByteArray()
                            << "WARNING: [SDO::upload] [Restrictive] Uploaded already all 0 bytes but there are still more segments. Ignore...";
    // The count of unused bytes in a segment is not looked at: the size decides.
    QTest::newRow("fewer bytes than announced")
        << quint32(20) << QList<QByteArray>{first, lastOne}
        << QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x00\x00\x00\x00", 14)
        << "WARNING: [SDO::upload] [Restrictive] Uploaded just 14 of 20 bytes but there are no more segments. Ignore...";
    // After three of the seven bytes of a segment that is not the last, the upload stops, warns
    // and returns just those three bytes.
    QTest::newRow("more segments than announced")
        << quint32(3) << QList<QByteArray>{first} << QByteArray("\x01\x02\x03", 3)
        << "WARNING: [SDO::upload] [Restrictive] Uploaded already all 3 bytes but there are still more segments. Ignore...";
}

void TestSdo::segmentedUploadSizeRules()
{
    QFETCH(quint32, announced);
    QFETCH(QList<QByteArray>, segments);
    QFETCH(QByteArray, expected);
    QFETCH(QString, warning);
    bus.reset();
    // Exchange 0 answers the initiation with the announced size, little-endian in bytes 4 to 7;
    // exchange n answers with `segments[n − 1]`.
    int exchange = 0;
    QObject::connect(core.get(), &kaco::Core::sendMessage, core.get(), [&](const kaco::Message&) {
        kaco::Message answer;
        answer.cob_id = 0x585;
        answer.len = 8;
        if (exchange == 0) {
            answer.data = {0x41, 0x01, 0x20, 0x00, uint8_t(announced), uint8_t(announced >> 8),
                           uint8_t(announced >> 16), uint8_t(announced >> 24)};
        } else {
            const QByteArray& s = segments.at(exchange - 1);
            // Each row's segments are eight bytes, so they fill the whole frame.
            std::copy(s.begin(), s.end(), answer.data.begin());
        }
        ++exchange;
        core->received_message(answer);
    }, Qt::DirectConnection);

    // Captures what the client prints while the upload runs; an empty `warning` means nothing may
    // be printed.
    kacotest::StreamCapture out;
    const auto bytes = core->sdo.upload(kNode, 0x2001, 0);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())), expected);
    QCOMPARE(QString::fromStdString(out.text()).trimmed(), warning);
}

void TestSdo::uploadErrors_data()
{
    QTest::addColumn<QByteArray>("firstAnswer");
    QTest::addColumn<QByteArray>("secondAnswer");
    QTest::addColumn<quint32>("code");
    QTest::addColumn<QString>("message");
    // The abort code is read little-endian from bytes 4 to 7, here 0x06020000, and is matched to
    // its message.
    QTest::newRow("abort on initiation")
        << QByteArray("\x80\x00\x30\x00\x00\x00\x02\x06", 8) << QByteArray() << quint32(0x06020000)
        << "SDO Error: Object does not exist in the object dictionary.";
    // An abort code with no known message is reported as 0x20000000 with the generic message, not
    // with the received 0x12345678.
    QTest::newRow("abort with an unknown code")
        << QByteArray("\x80\x00\x30\x00\x78\x56\x34\x12", 8) << QByteArray() << quint32(0x20000000)
        << "SDO Error: Unknown SDO error.";
    // A reserved command byte in the answer is reported as 0x10000002, and the message names the
    // command in decimal (0x40 = 64).
    QTest::newRow("reserved command")
        << QByteArray("\x40\x00\x30\x00\x00\x00\x00\x00", 8) << QByteArray() << quint32(0x10000002)
        << "SDO Error: Invalid response command. Command 64 is reserved for further use.";
    // The initiation announces ten bytes, and the abort arrives in place of the first segment.
    QTest::newRow("abort on a segment")
        << QByteArray("\x41\x00\x30\x00\x0A\x00\x00\x00", 8) << QByteArray("\x80\x00\x30\x00\x00\x00\x03\x05", 8)
        << quint32(0x05030000) << "SDO Error: Toggle bit not alternated.";
    // A segment with the other toggle bit answers another request: the
    // exchange waits for its own answer and runs into its time-out.
    QTest::newRow("segment with the other toggle bit")
        << QByteArray("\x41\x00\x30\x00\x0A\x00\x00\x00", 8) << QByteArray("\x10\x01\x02\x03\x04\x05\x06\x07", 8)
        << quint32(0x10000000) << "SDO Error: Timeout while waiting for response. Timeout was 200ms.";
}

void TestSdo::uploadErrors()
{
    QFETCH(QByteArray, firstAnswer);
    QFETCH(QByteArray, secondAnswer);
    QFETCH(quint32, code);
    QFETCH(QString, message);
    bus.reset();
    int exchange = 0;
    QObject::connect(core.get(), &kaco::Core::sendMessage, core.get(), [&](const kaco::Message&) {
        // The first request gets `firstAnswer` and every later one gets `secondAnswer`; rows that
        // fail on the first answer leave the second empty.
        const QByteArray& bytes = exchange++ == 0 ? firstAnswer : secondAnswer;
        kaco::Message answer;
        answer.cob_id = 0x585;
        answer.len = 8;
        std::copy(bytes.begin(), bytes.end(), answer.data.begin());
        core->received_message(answer);
    }, Qt::DirectConnection);

    // The upload must throw; both the numeric code and the text of the error are checked.
    try {
        core->sdo.upload(kNode, 0x3000, 0);
        QFAIL("no error");
    } catch (const kaco::sdo_error& e) {
        QCOMPARE(e.get_code(), code);
        QCOMPARE(QString(e.what()), message);
    }
}

void TestSdo::timeoutAfter200ms()
{
    // The muted node receives requests but answers none of them.
    bus->node.set_mute(true);
    QElapsedTimer clock;
    clock.start();
    try {
        core->sdo.upload(kNode, 0x2000, 1);
        QFAIL("no error");
    } catch (const kaco::sdo_error& e) {
        QCOMPARE(e.get_code(), quint32(0x10000000));
        QCOMPARE(QString(e.what()), QString("SDO Error: Timeout while waiting for response. Timeout was 200ms."));
    }
    // The elapsed time proves the client actually waited out its 200 ms before giving up.
    QVERIFY(clock.elapsed() >= 200);
    // A single request: an upload initiation that gets no answer is not retried, unlike the
    // segmented download initiation further down.
    QCOMPARE(bus->frames(), QStringList({request("40 00 20 01 00 00 00 00")}));
}

void TestSdo::lateAnswerIsLoggedAsUnassigned()
{
    kacotest::LogCapture log;
    // Answers reach the client after 250 ms, past its 200 ms time-out, so the upload throws first.
    bus->link.set_latency(SimLink::Direction::to_master, std::chrono::milliseconds(250));
    QVERIFY_EXCEPTION_THROWN(core->sdo.upload(kNode, 0x2000, 1), kaco::sdo_error);
    // QTRY_VERIFY keeps the event loop running until the late answer arrives and is logged as
    // belonging to no exchange.
    QTRY_VERIFY(log.contains("Received unassigned SDO (transmit/server):"));
    // The node answered once, so the client did not repeat its request after the time-out.
    QCOMPARE(bus->count("< 585"), 1);
}

void TestSdo::duplicateAnswerIsOnlyLogged()
{
    kacotest::LogCapture log;
    bus.reset();
    QObject::connect(core.get(), &kaco::Core::sendMessage, core.get(), [&](const kaco::Message&) {
        // Both copies are handed in during the one send: the first completes the upload, and the
        // second finds no exchange waiting and is only logged.
        const auto answer = frame(0x585, {0x4F, 0x00, 0x20, 0x01, 0x07, 0, 0, 0});
        core->received_message(answer);
        core->received_message(answer);
    }, Qt::DirectConnection);
    QCOMPARE(core->sdo.upload(kNode, 0x2000, 1), std::vector<uint8_t>{0x07});
    QVERIFY(log.contains("Received unassigned SDO (transmit/server):"));
}

// A peer that answers every request with its own answer, and hands in a
// stale frame (the late answer of an earlier request) just before one of them.
void TestSdo::foreignAnswerIsLeftUnassigned_data()
{
    using Frames = QList<QByteArray>;
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Frames>("answers");
    QTest::addColumn<int>("staleAt");
    QTest::addColumn<QByteArray>("stale");
    QTest::addColumn<QByteArray>("uploaded");
    // The real answer to an upload of 2000/1: one byte, 0x07.
    const QByteArray expedited("\x4F\x00\x20\x01\x07\x00\x00\x00", 8);
    const QByteArray value("\x07", 1);
    QTest::newRow("upload: the answer of another entry")
        << "upload 2000/1" << Frames{expedited} << 0 << QByteArray("\x43\x00\x10\x00\x00\x02\x04\x30", 8) << value;
    QTest::newRow("upload: a download answer of the same entry")
        << "upload 2000/1" << Frames{expedited} << 0 << QByteArray("\x60\x00\x20\x01\x00\x00\x00\x00", 8) << value;
    QTest::newRow("upload: an abort of another entry")
        << "upload 2000/1" << Frames{expedited} << 0 << QByteArray("\x80\x00\x10\x00\x00\x00\x02\x06", 8) << value;
    QTest::newRow("upload: the same entry at another sub-index")
        << "upload 2000/1" << Frames{expedited} << 0 << QByteArray("\x4F\x00\x20\x02\x09\x00\x00\x00", 8) << value;
    // The initiation answer announces three bytes, and the one segment (0x09, toggle 0 and last)
    // carries AA BB CC.
    const Frames segmentedUpload{QByteArray("\x41\x01\x20\x00\x03\x00\x00\x00", 8),
                                 QByteArray("\x09\xAA\xBB\xCC\x00\x00\x00\x00", 8)};
    QTest::newRow("segmented upload: a segment with the other toggle bit")
        << "upload 2001/0" << segmentedUpload << 1 << QByteArray("\x19\x11\x22\x33\x00\x00\x00\x00", 8)
        << QByteArray("\xAA\xBB\xCC", 3);
    QTest::newRow("segmented upload: an initiation answer in place of a segment")
        << "upload 2001/0" << segmentedUpload << 1 << QByteArray("\x41\x01\x20\x00\x03\x00\x00\x00", 8)
        << QByteArray("\xAA\xBB\xCC", 3);
    // Download rows leave `uploaded` empty; only the exchange count and the log are checked for
    // them.
    QTest::newRow("expedited download: an upload answer of the same entry")
        << "download 2000/1" << Frames{QByteArray("\x60\x00\x20\x01\x00\x00\x00\x00", 8)} << 0
        << QByteArray("\x4F\x00\x20\x01\x05\x00\x00\x00", 8) << QByteArray();
    QTest::newRow("expedited download: an abort of another entry")
        << "download 2000/1" << Frames{QByteArray("\x60\x00\x20\x01\x00\x00\x00\x00", 8)} << 0
        << QByteArray("\x80\x00\x10\x00\x00\x00\x02\x06", 8) << QByteArray();
    // Five bytes to 0x2001/0 take one segment; the stale 0x30 differs from the awaited 0x20 only
    // in its toggle bit.
    QTest::newRow("segmented download: a segment answer with the other toggle bit")
        << "download 2001/0"
        << Frames{QByteArray("\x60\x01\x20\x00\x00\x00\x00\x00", 8), QByteArray("\x20\x00\x00\x00\x00\x00\x00\x00", 8)}
        << 1 << QByteArray("\x30\x00\x00\x00\x00\x00\x00\x00", 8) << QByteArray();
}

void TestSdo::foreignAnswerIsLeftUnassigned()
{
    QFETCH(QString, operation);
    QFETCH(QList<QByteArray>, answers);
    QFETCH(int, staleAt);
    QFETCH(QByteArray, stale);
    QFETCH(QByteArray, uploaded);
    kacotest::LogCapture log;
    bus.reset();
    int exchange = 0;
    // Builds an eight-byte answer on 0x585 from the row's raw bytes.
    auto toFrame = [](const QByteArray& bytes) {
        kaco::Message m = frame(0x585, {});
        m.len = 8;
        std::copy(bytes.begin(), bytes.end(), m.data.begin());
        return m;
    };
    QObject::connect(core.get(), &kaco::Core::sendMessage, core.get(), [&](const kaco::Message&) {
        // The stale frame goes in first, so it is what the waiting exchange sees before its own
        // answer.
        if (exchange == staleAt)
            core->received_message(toFrame(stale));
        // Past the scripted answers the peer stays silent, so a request repeated by the client
        // would run into a time-out.
        if (exchange < answers.size())
            core->received_message(toFrame(answers.at(exchange)));
        ++exchange;
    }, Qt::DirectConnection);

    // "upload 2000/1" gives the four hex digits after the space, 0x2000, and the decimal sub-index
    // after the slash, 1.
    const uint16_t index = uint16_t(operation.mid(operation.indexOf(' ') + 1, 4).toUInt(nullptr, 16));
    const uint8_t subindex = uint8_t(operation.section('/', 1).toUInt());
    if (operation.startsWith("upload")) {
        const auto bytes = core->sdo.upload(kNode, index, subindex);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())), uploaded);
    } else {
        // 0x2000/1 takes one byte (expedited), 0x2001/0 takes five (one segment), matching the
        // scripted answers.
        const auto data = pattern(index == 0x2000 ? 1 : 5);
        core->sdo.download(kNode, index, subindex, uint32_t(data.size()), data, false);
    }
    // The stale frame was neither taken as an answer nor caused a second attempt of any step.
    QCOMPARE(exchange, answers.size()); // each exchange took its own answer, none was repeated
    QVERIFY(log.contains("Received unassigned SDO (transmit/server):"));
}

// The confirmation of the last block, answered twice because the client sent
// the segment again, arrives while the end of the transfer is awaited: the
// node's verdict on the end (here an abort) is what counts.
void TestSdo::staleBlockConfirmationDoesNotEndTheTransfer()
{
    bus.reset();
    QObject::connect(core.get(), &kaco::Core::sendMessage, core.get(), [&](const kaco::Message& m) {
        // Initiation 0xC2 is confirmed with 127 segments per block; segments 1 to 9 get no reply,
        // and the last one, 0x8A, gets a block confirmation of sequence 10.
        if (m.data[0] == 0xC2) {
            core->received_message(frame(0x585, {0xA0, 0x50, 0x1F, 0x01, 0x7F, 0, 0, 0}));
        } else if (m.data[0] == 0x8A) {
            core->received_message(frame(0x585, {0xA2, 0x0A, 0x7F, 0, 0, 0, 0, 0}));
        } else if (m.data[0] == 0x00) { // the end of the transfer
            core->received_message(frame(0x585, {0xA2, 0x0A, 0x7F, 0, 0, 0, 0, 0}));
            // The abort code, little-endian 0x06070010, is what the thrown error must carry
            // instead of the stale confirmation ending the transfer.
            core->received_message(frame(0x585, {0x80, 0x50, 0x1F, 0x01, 0x10, 0x00, 0x07, 0x06}));
        }
    }, Qt::DirectConnection);
    try {
        core->sdo.download(kNode, 0x1F50, 1, 70, pattern(70), true);
        QFAIL("the node's abort was not reported");
    } catch (const kaco::sdo_error& e) {
        QCOMPARE(e.get_code(), quint32(0x06070010));
    }
}

void TestSdo::repeatRequestResendsFromSequenceNumber()
{
    kacotest::LogCapture log;
    // The third segment is lost once; the node asks for it with its emergency.
    std::atomic<bool> dropped{false};
    // Drops only the first frame to the node whose first byte is 0x03, the third segment;
    // `exchange(true)` lets every later copy through, including the resend.
    bus->link.set_drop_filter([&](const kaco::Message& m, SimLink::Direction d) {
        return d == SimLink::Direction::to_node && m.cob_id == 0x605 && m.data[0] == 0x03 && !dropped.exchange(true);
    });
    const auto data = pattern(70);
    core->sdo.download(kNode, 0x1F50, 1, 70, data, true);

    QCOMPARE(bus->node.value(0x1F50, 1), data);
    QVERIFY(log.contains("[5] please repeat from index 3!"));
    QVERIFY(log.contains("about to repeat from: 3"));
    const QStringList frames = bus->frames();
    // The node's emergency on 0x085; its seventh byte, 03, is the sequence number the log says to
    // repeat from.
    const int emergency = frames.indexOf("< 085: 20 FF 01 01 00 00 03 00");
    QVERIFY(emergency > 0);
    // The frame sent just before the emergency is segment 4, so the node reports the gap as soon
    // as the segment after the lost one arrives.
    QCOMPARE(frames.at(emergency - 1).left(9), QString("> 605: 04"));
    // The resend starts again at segment 3, with the data at offset 14.
    QCOMPARE(frames.at(emergency + 1), request(segment_bytes(0x03, data, 14)));
    QCOMPARE(frames.last(), response("A1 00 00 00 00 00 00 00"));
}

void TestSdo::repeatRequestOutsideBlockIsIgnored()
{
    // A repeat request naming a sequence number without data must not send
    // anything out of range; the transfer goes on.
    kacotest::LogCapture log;
    // Handed in before any transfer and naming sequence 127, beyond the ten segments of this
    // download; the comment below says the start of the transfer clears it.
    core->received_message(frame(0x085, {0x20, 0xFF, 0x01, 0x01, 0x00, 0x00, 0x7F, 0x00}));
    const auto data = pattern(70);
    core->sdo.download(kNode, 0x1F50, 1, 70, data, true);
    QCOMPARE(bus->node.value(0x1F50, 1), data); // the request was cleared at the start
    // Arrives after the transfer has ended, so no resend from sequence 2 may be started or logged.
    core->received_message(frame(0x085, {0x20, 0xFF, 0x01, 0x01, 0x40, 0x00, 0x02, 0x00}));
    QVERIFY(!log.contains("please repeat from index 2"));
}

void TestSdo::lostConfirmationOfLastSegmentIsRetried()
{
    std::atomic<bool> dropped{false};
    bus->link.set_drop_filter([&](const kaco::Message& m, SimLink::Direction d) {
        // Drops only the first block confirmation on its way to the client, so the client waits in
        // vain once.
        return d == SimLink::Direction::to_master && m.data[0] == 0xA2 && !dropped.exchange(true);
    });
    const auto data = pattern(70);
    core->sdo.download(kNode, 0x1F50, 1, 70, data, true);
    QCOMPARE(bus->node.value(0x1F50, 1), data);
    // The last segment went out twice: once normally and once more after the lost confirmation,
    // which the node then confirmed.
    QCOMPARE(bus->count("> 605: 8A"), 2);
    QCOMPARE(bus->frames().last(), response("A1 00 00 00 00 00 00 00"));
}

void TestSdo::blockDownloadGivesUpAfterFiveFailedConfirmations()
{
    bus->link.set_drop_filter([](const kaco::Message& m, SimLink::Direction d) {
        // Every block confirmation is dropped, so the client never sees one.
        return d == SimLink::Direction::to_master && m.data[0] == 0xA2;
    });
    try {
        core->sdo.download(kNode, 0x1F50, 1, 70, pattern(70), true);
        QFAIL("no error");
    } catch (const kaco::sdo_error& e) {
        // This time-out message carries no "Timeout was 200ms." suffix, unlike the single-exchange
        // time-outs.
        QCOMPARE(QString(e.what()), QString("SDO Error: Timeout while waiting for response."));
    }
    // Five sends of the last segment, then the client gives up.
    QCOMPARE(bus->count("> 605: 8A"), 5);
    // The node is told that the transfer is over, and answers other requests again.
    QCOMPARE(bus->frames().last(), request("80 50 1F 01 00 00 04 05"));
    bus->link.set_drop_filter(nullptr);
    // 0x1000 is not among the objects `init` adds, yet the upload returns data, showing the node
    // is out of the block transfer.
    QVERIFY(!core->sdo.upload(kNode, 0x1000, 0).empty());
}

void TestSdo::blockInitiationFailureAbandonsTransfer_data()
{
    QTest::addColumn<bool>("mute");
    QTest::addColumn<QString>("message");
    // With a muted node the block initiation times out; otherwise 0x1F51, which `init` never adds,
    // is aborted by the node.
    QTest::newRow("no answer") << true << "SDO Error: Timeout while waiting for response. Timeout was 200ms.";
    QTest::newRow("abort") << false << "SDO Error: Object does not exist in the object dictionary.";
}

void TestSdo::blockInitiationFailureAbandonsTransfer()
{
    QFETCH(bool, mute);
    QFETCH(QString, message);
    bus->node.set_mute(mute);
    try {
        core->sdo.download(kNode, 0x1F51, 1, 70, pattern(70), true);
        QFAIL("no error");
    } catch (const kaco::sdo_error& e) {
        QCOMPARE(QString(e.what()), message);
    }
    // Only the initiation was sent: no segment, no retry and no abort frame from the client.
    QCOMPARE(bus->count("> 605"), 1); // no segment follows
}

void TestSdo::segmentedDownloadStopsOnAbort_data()
{
    QTest::addColumn<int>("abortAt"); // exchange answered with the abort
    QTest::newRow("initiation") << 0;
    QTest::newRow("second segment") << 2;
}

void TestSdo::segmentedDownloadStopsOnAbort()
{
    QFETCH(int, abortAt);
    bus.reset();
    int exchange = 0;
    QObject::connect(core.get(), &kaco::Core::sendMessage, core.get(), [&](const kaco::Message&) {
        const bool abort = exchange == abortAt;
        // Computed before the increment: exchange k ≥ 1 answers segment k, whose toggle is (k − 1)
        // % 2, so segments 1, 2, 3 are answered with 0x20, 0x30, 0x20.
        const uint8_t toggle = exchange > 0 && (exchange - 1) % 2 ? 0x10 : 0x00;
        ++exchange;
        core->received_message(abort ? frame(0x585, {0x80, 0x01, 0x20, 0x00, 0x20, 0x00, 0x00, 0x08})
                               : exchange == 1 ? frame(0x585, {0x60, 0x01, 0x20, 0x00, 0, 0, 0, 0})
                                               : frame(0x585, {uint8_t(0x20 | toggle), 0, 0, 0, 0, 0, 0, 0}));
    }, Qt::DirectConnection);
    try {
        // Thirty bytes need five segments, so aborting at the second leaves three unsent.
        core->sdo.download(kNode, 0x2001, 0, 30, pattern(30), false);
        QFAIL("no error");
    } catch (const kaco::sdo_error& e) {
        // Code read little-endian from the abort's bytes 20 00 00 08.
        QCOMPARE(e.get_code(), quint32(0x08000020));
    }
    // No frame at all follows the abort, including no abort sent back by the client.
    QCOMPARE(exchange, abortAt + 1); // nothing is sent after the abort
}

void TestSdo::segmentedDownloadRetriesInitiationFiveTimes()
{
    kacotest::LogCapture log;
    bus->node.set_mute(true);
    try {
        core->sdo.download(kNode, 0x2001, 0, 10, pattern(10), false);
        QFAIL("no error");
    } catch (const kaco::sdo_error& e) {
        // After the initiation attempts all fail, the error raised is the generic unknown one, not
        // a time-out.
        QCOMPARE(QString(e.what()), QString("SDO Error: Unknown SDO error."));
    }
    // Five initiation requests with the same announced size of ten bytes, with no segment between
    // them.
    QCOMPARE(bus->count("> 605: 21 01 20 00 0A"), 5);
    for (int attempt = 1; attempt <= 5; ++attempt)
        QVERIFY(log.contains(QStringLiteral("[5] download initialize error. retry %1 of 5").arg(attempt)));
}

void TestSdo::progressSignals()
{
    QSignalSpy progress(&core->sdo, &kaco::SDO::downloadProgress);
    // 1400 bytes take 200 segments; the sent count hits a multiple of 100 only at multiples of 700
    // (the least common multiple of 7 and 100), giving 0.5 at 700 and 1.0 at 1400, then one more
    // 1.0 at the end.
    core->sdo.download(kNode, 0x2001, 0, 1400, pattern(1400), false);
    // Segmented: whenever the bytes sent are a multiple of 100 (with 7-byte
    // segments every 700 bytes), and 1.0 at the end.
    QCOMPARE(progress.size(), 3);
    // The first argument of each signal is the node id, the second the fraction done.
    QCOMPARE(progress.at(0).at(0).toInt(), int(kNode));
    QCOMPARE(progress.at(0).at(1).toDouble(), 0.5);
    QCOMPARE(progress.at(1).at(1).toDouble(), 1.0);
    QCOMPARE(progress.at(2).at(1).toDouble(), 1.0);

    progress.clear();
    // 896 bytes are 128 segments: a first block of 127 and a second of one.
    core->sdo.download(kNode, 0x1F50, 1, 7 * 127 + 7, pattern(7 * 127 + 7), true);
    // Block: one signal per confirmed block with the offset of its segment; no 1.0.
    QCOMPARE(progress.size(), 2);
    // The first block's last segment starts at 7·126 = 882 bytes, and 882 / 896 is reported; the
    // second block's single segment starts at 889.
    QCOMPARE(progress.at(0).at(1).toDouble(), 7.0 * 126 / (7 * 128));
    QCOMPARE(progress.at(1).at(1).toDouble(), 7.0 * 127 / (7 * 128));
}

void TestSdo::bluetoothPacingOnlyWithSerialLink()
{
    // 256 segments; the segments with sequence numbers 8, 16, ... follow a 5 ms
    // pause only while the serial-link flag is set.
    std::vector<qint64> stamps(260, 0);
    std::vector<int> sequence(260, 0);
    std::atomic<int> count{0};
    QElapsedTimer clock;
    clock.start();
    QObject::connect(core.get(), &kaco::Core::sendMessage, core.get(), [&](const kaco::Message& m) {
        const int i = count++;
        if (i < 260) {
            stamps[i] = clock.nsecsElapsed();
            // In a block, the low seven bits of the first byte are the segment's sequence number.
            sequence[i] = m.data[0] & 0x7F;
        }
    }, Qt::DirectConnection);
    const auto data = pattern(7 * 256);

    auto paused_segments = [&] {
        int paused = 0;
        // Index 0 is the initiation and index 1 the first segment, whose gap follows the
        // initiation; the last send is the end request, whose first byte 0x00 would also count as
        // a multiple of 8.
        for (int i = 2; i < count - 1 && i < 260; ++i) { // without the end request
            // A pause counts when a segment with a sequence number divisible by 8 follows the
            // previous frame by at least 5 ms (5 000 000 ns).
            if (sequence[i] % 8 == 0 && stamps[i] - stamps[i - 1] >= 5000000)
                ++paused;
        }
        return paused;
    };
    kaco::set_serial_link_open(true);
    core->sdo.download(kNode, 0x1F50, 1, uint32_t(data.size()), data, true);
    int expected = 0;
    for (int i = 2; i < count - 1 && i < 260; ++i)
        expected += (sequence[i] % 8 == 0) ? 1 : 0;
    // Blocks of 127 segments each contain 8, 16, …, 120, i.e. 15 of them; the third block holds
    // only sequences 1 and 2.
    QCOMPARE(expected, 30); // 15 in each of the two full blocks
    QCOMPARE(paused_segments(), expected);

    kaco::set_serial_link_open(false);
    // Resetting `count` makes the second download overwrite the recorded stamps from index 0.
    count = 0;
    core->sdo.download(kNode, 0x1F50, 1, uint32_t(data.size()), data, true);
    // Fewer than half the pauses are tolerated instead of none, since scheduling alone can delay a
    // send by 5 ms.
    QVERIFY2(paused_segments() < expected / 2, "pauses without a serial link");
}

QTEST_GUILESS_MAIN(TestSdo)
#include "tst_kaco_sdo.moc"
