// The tunnel format: parsing, resynchronisation, encoding and the batching of writes.
#include "canframes.h"
#include "commons.h"
#include "logcapture.h"
#include "tunnelcodec.h"
#include "tunnelsendqueue.h"

#include <QtTest>

namespace {
// Appends the CRC-16/ARC of the bytes, low byte first.
QByteArray withCrc(QByteArray frame)
{
    const quint16 crc = Commons::crc16(frame);
    // Masking keeps the low byte and the shift gives the high byte, so a checksum of 0x1234
    // appends 0x34 then 0x12.
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    return frame;
}

// Runs the work and returns the log lines it wrote.
QStringList capturedLog(const std::function<void()>& work)
{
    // The capture is created before the work and read before it is destroyed, so the returned
    // lines are those logged while work ran.
    LogCapture capture;
    work();
    return capture.lines();
}

// Eight bytes plus two CRC bytes: marker 7C, length 06 (four header bytes plus two payload bytes),
// identifier 0x581 low byte first, two zero bytes, then payload AA BB; fromHex skips the spaces.
const QByteArray sdoFrame = withCrc(QByteArray::fromHex("7c06810500 00aabb"));
} // namespace

class TestTunnel : public QObject
{
    Q_OBJECT

private slots:
    void sdoResponseExample()
    {
        // 7C 06 81 05 00 00 AA BB + CRC: one frame 0x581 with two bytes
        QCOMPARE(sdoFrame.size(), 10);
        TunnelCodec codec;
        const QVector<kaco::Message> messages = codec.parse(sdoFrame);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].cob_id, quint16(0x581));
        QCOMPARE(messages[0].len, quint8(2));
        QCOMPARE(messages[0].data[0], quint8(0xAA));
        QCOMPARE(messages[0].data[1], quint8(0xBB));
        QCOMPARE(messages[0].data[2], quint8(0));
        QVERIFY(!messages[0].rtr);
        // All ten bytes were consumed, so nothing remains buffered for the next parse.
        QCOMPARE(codec.bufferedBytes(), 0);
    }

    void splitOverNotifications()
    {
        TunnelCodec codec;
        // Chunks of 3, 4 and 3 bytes; the codec keeps partial input between calls and yields the
        // frame only once the last CRC byte arrives.
        QVERIFY(codec.parse(sdoFrame.left(3)).isEmpty());
        QVERIFY(codec.parse(sdoFrame.mid(3, 4)).isEmpty());
        QCOMPARE(codec.parse(sdoFrame.mid(7)).size(), 1);
        QCOMPARE(codec.bufferedBytes(), 0);
    }

    void garbageByteBeforeFrame()
    {
        TunnelCodec codec;
        QVector<kaco::Message> messages;
        // A leading byte that is not the marker is skipped, and the skip is logged once.
        const QStringList log = capturedLog([&] { messages = codec.parse(QByteArray(1, '\x55') + sdoFrame); });
        QCOMPARE(log, QStringList{"sync to next frame"});
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].cob_id, quint16(0x581));
    }

    void wrongCrcScansOn()
    {
        QByteArray broken = sdoFrame;
        // Flipping every bit of the last CRC byte breaks the checksum while the length byte stays
        // valid.
        broken[broken.size() - 1] = char(broken.at(broken.size() - 1) ^ 0xFF);
        TunnelCodec codec;
        QVector<kaco::Message> messages;
        const QStringList log = capturedLog([&] { messages = codec.parse(broken + sdoFrame); });
        // the scan moves through the broken frame one byte at a time
        QCOMPARE(log.first(), QStringLiteral("crc mismatch"));
        // Ten log lines for the ten bytes of the broken frame, beginning with the mismatch, before
        // the scan reaches the good frame's marker.
        QCOMPARE(log.size(), broken.size());
        QCOMPARE(messages.size(), 1); // the good frame behind the broken one
        QCOMPARE(codec.bufferedBytes(), 0);
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("cobId");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("empty") << 0x000 << QByteArray();
        QTest::newRow("nmt") << 0x000 << QByteArray::fromHex("0100");
        QTest::newRow("heartbeat") << 0x705 << QByteArray::fromHex("05");
        QTest::newRow("full") << 0x605 << QByteArray::fromHex("2300100102030405");
        // Payload and identifier bytes equal to the marker must not be taken as the start of a
        // frame.
        QTest::newRow("marker bytes") << 0x7C7C << QByteArray::fromHex("7c7c7c");
        // Identifiers above 0x7FF still fit the two identifier bytes and come back unchanged.
        QTest::newRow("extended range") << 0xFFFF << QByteArray::fromHex("ff");
    }
    void roundTrip()
    {
        QFETCH(int, cobId);
        QFETCH(QByteArray, data);
        const QByteArray encoded = TunnelCodec::encode(canFrame(quint16(cobId), data));
        // Eight framing bytes plus the payload: a heartbeat with one data byte gives nine bytes,
        // length byte 5, and bytes 4 and 5 zero.
        QCOMPARE(encoded.size(), 8 + data.size());
        QCOMPARE(quint8(encoded.at(1)), quint8(4 + data.size()));
        QCOMPARE(encoded.mid(4, 2), QByteArray(2, '\0'));
        TunnelCodec codec;
        // Parsing two copies back to back checks that the end of the first frame is found exactly
        // and the second is read whole.
        const QVector<kaco::Message> messages = codec.parse(encoded + encoded);
        QCOMPARE(messages.size(), 2);
        QCOMPARE(int(messages[1].cob_id), cobId);
        // len limits the comparison to the payload bytes of the message.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(messages[1].data.data()), messages[1].len), data);
    }

    void malformedLengths()
    {
        // L below 4 has no identifier: discarded without reading past the payload,
        // the next frame still arrives.
        TunnelCodec codec;
        // Length 2 is below the four bytes of identifier and zeros, so this frame carries no
        // identifier.
        const QByteArray tiny = withCrc(QByteArray::fromHex("7c0201 02"));
        QTest::ignoreMessage(QtWarningMsg, "WARNING: tunnel frame without identifier discarded");
        QVector<kaco::Message> messages = codec.parse(tiny + sdoFrame);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].cob_id, quint16(0x581));

        // A marker with a length no bridge sends does not hold back the frames behind it.
        TunnelCodec other;
        QTest::ignoreMessage(QtDebugMsg, "sync to next frame");
        // Length 0xFF after a marker; the codec must resync past it rather than wait for that many
        // bytes.
        messages = other.parse(QByteArray::fromHex("7cff") + sdoFrame);
        QCOMPARE(messages.size(), 1);
    }

    void bufferStaysBounded()
    {
        TunnelCodec codec;
        const QByteArray noise(1000, '\x7c'); // markers followed by length 0x7c: never frames
        const QStringList log = capturedLog([&] {
            // Repeated floods of noise must not let the buffered bytes grow beyond
            // receiveBufferLimit.
            for (int i = 0; i < 20; ++i)
                codec.parse(noise);
        });
        // At least one warning, since the codec may warn more than once while discarding.
        QVERIFY(log.filter("WARNING: no valid tunnel frame").size() >= 1);
        QVERIFY(codec.bufferedBytes() <= TunnelCodec::receiveBufferLimit);
        // a frame after the flood is still found
        QCOMPARE(codec.parse(sdoFrame).size(), 1);
    }

    void delayableFramesShareOneWrite()
    {
        QList<QByteArray> writes;
        // The writer records each chunk and reports it fully taken; the queue relies on the
        // returned count to know what is left.
        TunnelSendQueue queue([&writes](const QByteArray& chunk) {
            writes.append(chunk);
            return qint64(chunk.size());
        });
        // Delayable frames wait for the queue's timer instead of being written at once.
        for (int i = 0; i < 3; ++i)
            queue.enqueue(canFrame(0x605, QByteArray(8, char(i)), FrameKind::delayable));
        QVERIFY(writes.isEmpty());
        QTRY_COMPARE(writes.size(), 1);
        // Each frame is eight framing bytes plus eight data bytes, so three delayable frames make
        // one 48-byte write.
        QCOMPARE(writes[0].size(), 3 * 16);
    }

    void plainFrameFlushesQueue()
    {
        QList<QByteArray> writes;
        TunnelSendQueue queue([&writes](const QByteArray& chunk) {
            writes.append(chunk);
            return qint64(chunk.size());
        });
        queue.enqueue(canFrame(0x605, QByteArray(8, 'a'), FrameKind::delayable));
        queue.enqueue(canFrame(0x605, QByteArray(8, 'b'), FrameKind::delayable));
        // A frame that is not delayable sends the queued frames out with it in one write of 16 +
        // 16 + 12 bytes.
        queue.enqueue(canFrame(0x605, QByteArray(4, 'c')));
        QCOMPARE(writes.size(), 1);
        QCOMPARE(writes[0].size(), 16 + 16 + 12);
        QVERIFY(writes[0].endsWith(TunnelCodec::encode(canFrame(0x605, QByteArray(4, 'c')))));
        // Waiting twice the delay shows no second write, so the flush stopped the batch timer.
        QTest::qWait(2 * TunnelSendQueue::delayMs);
        QCOMPARE(writes.size(), 1); // the timer of the delayable frames was stopped
    }

    void fullQueueWritesInChunks()
    {
        QList<QByteArray> writes;
        TunnelSendQueue queue([&writes](const QByteArray& chunk) {
            writes.append(chunk);
            return qint64(chunk.size());
        });
        // 16-byte frames: the eighth reaches 128 bytes and flushes without waiting
        for (int i = 0; i < 8; ++i)
            queue.enqueue(canFrame(0x605, QByteArray(8, char(i)), FrameKind::delayable));
        QCOMPARE(writes.size(), 1);
        QCOMPARE(writes[0].size(), 128);
        QCOMPARE(queue.queuedBytes(), 0);
    }

    void partialAndFailedWrites()
    {
        QByteArray received;
        int calls = 0;
        TunnelSendQueue partial([&](const QByteArray& chunk) {
            ++calls;
            received += chunk.left(5); // the link takes five bytes at a time
            return qint64(5);
        });
        partial.enqueue(canFrame(0x601, QByteArray(8, 'x')));
        QCOMPARE(received, TunnelCodec::encode(canFrame(0x601, QByteArray(8, 'x'))));
        // Sixteen bytes at five per call take four calls (5, 5, 5, 1); each call receives the
        // bytes left after the counts already accepted.
        QCOMPARE(calls, 4);

        // A writer returning -1 makes the queue warn and drop everything it holds, leaving nothing
        // queued.
        TunnelSendQueue failing([](const QByteArray&) { return qint64(-1); });
        QTest::ignoreMessage(QtWarningMsg, "WARNING: bridge link cannot take data, dropping 16 queued bytes");
        failing.enqueue(canFrame(0x601, QByteArray(8, 'x')));
        QCOMPARE(failing.queuedBytes(), 0);
    }
};

QTEST_GUILESS_MAIN(TestTunnel)
#include "tst_tunnel.moc"
