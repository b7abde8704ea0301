// The candump log format: what the writer puts out reads back unchanged, and
// hostile traces end in an error naming the line, without reading them whole.
#include "cantrace.h"

#include <QBuffer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// An endless line: "(1.000000) can0 123#" and then 'A's up to the given size,
// produced on demand so that no test holds gigabytes.
class EndlessLine : public QIODevice
{
public:
    // The device opens itself read-only so the reader can use it at once; m_size counts every byte
    // the line will ever deliver.
    explicit EndlessLine(qint64 size) : m_size(size) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    // Generated bytes still to come plus whatever QIODevice has already buffered.
    qint64 bytesAvailable() const override { return m_size - m_pos + QIODevice::bytesAvailable(); }
    // The end is reached only when every generated byte is out and the buffer is drained.
    bool atEnd() const override { return m_pos >= m_size && QIODevice::bytesAvailable() == 0; }
    // Bytes produced so far, which shows how far the reader pulled the device.
    qint64 delivered() const { return m_pos; }

protected:
    // Positions below the head's length get its characters and later ones get 'A', so no newline
    // ever appears. n is clamped to what remains, so the call returns 0 once m_size bytes are out.
    qint64 readData(char* data, qint64 max) override
    {
        static const QByteArray head("(1.000000) can0 123#");
        const qint64 n = qMin(max, m_size - m_pos);
        for (qint64 i = 0; i < n; ++i)
            data[i] = m_pos + i < head.size() ? head.at(int(m_pos + i)) : 'A';
        m_pos += n;
        return n;
    }
    // The device is read-only; any write reports failure.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const qint64 m_size;
    qint64 m_pos = 0;
};

// Only the first data.size() bytes are copied, so length may exceed the bytes given, as remote
// frames with a length do.
CanTraceFrame frame(quint32 id, bool extended, bool remote, const QByteArray& data, quint8 length)
{
    CanTraceFrame f;
    // 1436509052.249713 seconds, the time stamp every line in linesOfTheFormat_data expects.
    f.micros = 1436509052249713;
    f.interface = "can0";
    f.id = id;
    f.extended = extended;
    f.remote = remote;
    f.length = length;
    for (int i = 0; i < data.size(); ++i)
        f.data[size_t(i)] = quint8(data.at(i));
    return f;
}

// Frames of every kind a vehicle trace holds, at epoch times.
QVector<CanTraceFrame> mixedTraffic()
{
    // Covers standard and extended identifiers, data and remote frames, remote frames with and
    // without a length, and an empty data frame.
    QVector<CanTraceFrame> frames{
        frame(0x605, false, false, QByteArray::fromHex("4000100000000000"), 8),
        frame(0x080, false, false, {}, 0),
        frame(0x705, false, true, {}, 0),
        frame(0x185, false, true, {}, 8),
        frame(0x18FEF100, true, false, QByteArray::fromHex("01fe"), 2),
        frame(0x123, true, false, QByteArray::fromHex("03"), 1), // extended, though it would fit 11 bits
        frame(0x1ABCDEF0, true, true, {}, 3),
        frame(0x7FF, false, false, QByteArray::fromHex("00ff10a0b0c0d0e0"), 8),
    };
    // Spaces the frames 1037 µs apart, so the third is at +2074 µs and no two times are equal.
    for (int i = 0; i < frames.size(); ++i)
        frames[i].micros += i * 1037;
    return frames;
}

QString seconds(qint64 micros)
{
    // Six zero-padded digits of microseconds: 1436509052249713 gives "1436509052.249713" and 5
    // gives "0.000005".
    return QStringLiteral("%1.%2").arg(micros / 1000000).arg(micros % 1000000, 6, 10, QLatin1Char('0'));
}

// Another tool, run to its end; false with what went wrong. The tools are part
// of the test set-up (scripts/install-deps installs them).
bool runTool(const QString& program, const QStringList& arguments, QByteArray& out, QString& why)
{
    // Allows 10 s to start and 30 s to finish; a process that hangs is killed and reported. A
    // crash or non-zero exit puts the code and stderr into why.
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForStarted(10000)) {
        why = QStringLiteral("%1 cannot be started (%2); scripts/install-deps installs it").arg(program, p.errorString());
        return false;
    }
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(3000);
        why = program + QStringLiteral(" did not finish");
        return false;
    }
    // out is filled only after the process has finished, and before the exit check, so a failing
    // tool's stdout is kept as well.
    out = p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        why = QStringLiteral("%1 failed (exit %2): %3").arg(program).arg(p.exitCode()).arg(QString::fromLocal8Bit(p.readAllStandardError()));
        return false;
    }
    return true;
}

// Debian's interpreter, the one python3-can belongs to (another python3 may
// come first on the PATH).
const QString python = QStringLiteral("/usr/bin/python3");

// Each frame's line is written in order; false comes back only when the file cannot be opened.
bool writeTrace(const QString& path, const QVector<CanTraceFrame>& frames)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const CanTraceFrame& f : frames)
        file.write(CanTrace::line(f));
    return true;
}

} // namespace

// Lets CanTraceFrame serve as a QTest data column read through QFETCH.
Q_DECLARE_METATYPE(CanTraceFrame)

class TestCanTrace : public QObject
{
    Q_OBJECT

private slots:
    // Expected lines use upper-case hex, three digits for standard identifiers and eight for
    // extended ones, and "R" for remote frames with the length appended when it is not zero. Each
    // line ends in a newline.
    void linesOfTheFormat_data()
    {
        QTest::addColumn<CanTraceFrame>("frame");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("data") << frame(0x605, false, false, QByteArray::fromHex("40181001"), 4)
                              << QByteArray("(1436509052.249713) can0 605#40181001\n");
        QTest::newRow("empty") << frame(0x80, false, false, {}, 0) << QByteArray("(1436509052.249713) can0 080#\n");
        QTest::newRow("eight bytes") << frame(0x7FF, false, false, QByteArray::fromHex("00ff10a0b0c0d0e0"), 8)
                                     << QByteArray("(1436509052.249713) can0 7FF#00FF10A0B0C0D0E0\n");
        QTest::newRow("remote") << frame(0x705, false, true, {}, 0) << QByteArray("(1436509052.249713) can0 705#R\n");
        QTest::newRow("remote with length") << frame(0x185, false, true, {}, 8) << QByteArray("(1436509052.249713) can0 185#R8\n");
        QTest::newRow("extended") << frame(0x1ABCDEF0, true, false, QByteArray::fromHex("01"), 1)
                                  << QByteArray("(1436509052.249713) can0 1ABCDEF0#01\n");
    }

    // Checks the writer's line, then parses it back without its newline into an equal frame. It
    // parses again in lower case, comparing only the identifier there.
    void linesOfTheFormat()
    {
        QFETCH(CanTraceFrame, frame);
        QFETCH(QByteArray, line);
        QCOMPARE(CanTrace::line(frame), line);
        CanTraceFrame back;
        QString error;
        QVERIFY2(CanTrace::parse(line.chopped(1), back, error), qPrintable(error));
        QVERIFY(back == frame);
        // Other tools write lower-case hex; both read the same.
        QVERIFY(CanTrace::parse(line.chopped(1).toLower(), back, error));
        QCOMPARE(back.id, frame.id);
    }

    // Writers that add the direction after the frame (python-can ends every
    // line in R or T): the frame reads as without it.
    void flagsAfterTheFrame_data()
    {
        // A direction letter after a space, R, T or lower-case t, is skipped by the parser. The
        // last remote row reuses the remote frame with length 3.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<CanTraceFrame>("frame");
        CanTraceFrame sdo = frame(0x605, false, false, QByteArray::fromHex("4000100000000000"), 8);
        sdo.micros = 1000000000;
        QTest::newRow("received") << QByteArray("(1000.000000) can0 605#4000100000000000 R") << sdo;
        QTest::newRow("sent") << QByteArray("(1000.000000) can0 605#4000100000000000 T") << sdo;
        CanTraceFrame remote = frame(0x705, false, true, {}, 0);
        remote.micros = 1000000000;
        QTest::newRow("remote, received") << QByteArray("(1000.000000) can0 705#R R") << remote;
        remote.length = 3;
        QTest::newRow("remote with length, sent") << QByteArray("(1000.000000) can0 705#R3 t") << remote;
        CanTraceFrame extended = frame(0x18FEF100, true, false, QByteArray::fromHex("01"), 1);
        extended.micros = 1000000000;
        QTest::newRow("extended") << QByteArray("(1000.000000) can0 18FEF100#01 R") << extended;
    }

    void flagsAfterTheFrame()
    {
        QFETCH(QByteArray, line);
        QFETCH(CanTraceFrame, frame);
        CanTraceFrame read;
        QString error;
        QVERIFY2(CanTrace::parse(line, read, error), qPrintable(error));
        QVERIFY(read == frame);
    }

    // fromMessage takes the message, a time in microseconds and an interface name. 5 µs is written
    // as "0000000000.000005", with seconds padded to ten digits.
    void aMessageKeepsItsFields()
    {
        kaco::Message m;
        m.cob_id = 0x581;
        m.len = 3;
        m.data = {0x4f, 0x00, 0x10, 0, 0, 0, 0, 0};
        const CanTraceFrame f = CanTraceFrame::fromMessage(m, 5, "vcan0");
        QCOMPARE(CanTrace::line(f), QByteArray("(0000000000.000005) vcan0 581#4F0010\n"));
        kaco::Message back;
        QVERIFY(f.toMessage(back));
        QVERIFY(back.cob_id == m.cob_id && back.len == m.len && back.data == m.data && !back.rtr);
        // toMessage refuses an extended frame whose identifier fits eleven bits, and one too wide
        // for the COB-ID.
        QVERIFY(!frame(0x100, true, false, {}, 0).toMessage(back)); // a message is extended only above 0x7FF
        QVERIFY(!frame(0x18FEF100, true, false, {}, 0).toMessage(back)); // 29 bits do not fit a COB-ID
        // A COB-ID above 0x7FF goes on the bus as an extended identifier, and is
        // traced as one, not cut to eleven bits.
        m.cob_id = 0x1234;
        m.rtr = true;
        m.len = 2;
        const CanTraceFrame wide = CanTraceFrame::fromMessage(m, 5, "vcan0");
        QCOMPARE(CanTrace::line(wide), QByteArray("(0000000000.000005) vcan0 00001234#R2\n"));
        QVERIFY(wide.toMessage(back));
        QVERIFY(back.cob_id == 0x1234 && back.rtr && back.len == 2);
        // interfaceName drops everything up to the colon and turns spaces into underscores.
        QCOMPARE(CanTrace::interfaceName("virtualcan:can0"), QByteArray("can0"));
        QCOMPARE(CanTrace::interfaceName("PCAN USB 1"), QByteArray("PCAN_USB_1"));
    }

    void hostileLines_data()
    {
        QTest::addColumn<QByteArray>("trace");
        QTest::addColumn<QString>("error");
        const QByteArray good = "(1.000000) can0 123#11\n(1.000100) can0 124#\n";
        // Without a trailing newline, an incomplete last line is still rejected.
        QTest::newRow("truncated") << good + "(1.000200) can0" << "line 3: truncated";
        QTest::newRow("cut in the data") << good + "(1.000200) can0 123#1" << "line 3: data \"1\" is not up to eight bytes";
        QTest::newRow("bad hex") << good + "(1.000200) can0 123#1G\n" << "line 3: data \"1G\" has a character that is no hex digit";
        QTest::newRow("bad hex id") << good + "(1.000200) can0 1x3#11\n" << "line 3: identifier \"1x3\" is not three or eight hex";
        QTest::newRow("id out of range") << good + "(1.000200) can0 800#11\n" << "line 3: identifier 800 is out of range";
        QTest::newRow("extended out of range") << good + "(1.000200) can0 20000000#\n" << "line 3: identifier 20000000 is out of range";
        QTest::newRow("id of five digits") << good + "(1.000200) can0 12345#11\n" << "is not three or eight hex digits";
        QTest::newRow("nine bytes") << good + "(1.000200) can0 123#112233445566778899\n" << "is not up to eight bytes";
        QTest::newRow("can fd") << good + "(1.000200) can0 123##011\n" << "CAN FD frames";
        QTest::newRow("remote length 9") << good + "(1.000200) can0 123#R9\n" << "takes at most a length from 0 to 8";
        QTest::newRow("no time") << good + "can0 123#11\n" << "line 3: truncated";
        QTest::newRow("bad time") << good + "(1.0002) can0 123#11\n" << "line 3: time stamp \"(1.0002)\" is not";
        // Twenty digits of seconds are rejected with a time stamp error.
        QTest::newRow("huge time") << good + "(99999999999999999999.000000) can0 123#11\n" << "time stamp";
        QTest::newRow("extra field") << good + "(1.000200) can0 123#11 T X\n" << "line 3: not \"(seconds.micros)";
        QTest::newRow("flags not letters") << good + "(1.000200) can0 123#11 1\n" << "line 3: flags \"1\" after the frame";
        QTest::newRow("flags too long") << good + "(1.000200) can0 123#11 TTTTTTTTT\n" << "line 3: flags";
        QTest::newRow("blank after the frame") << good + "(1.000200) can0 123#11 \n" << "line 3: flags \"\"";
        // The explicit length 24 keeps the embedded NUL byte, which the C-string constructor would
        // stop at.
        QTest::newRow("binary") << good + QByteArray("(1.000200) c\0n0 123#11\n", 24) << "line 3: interface name";
        // A bad first line fails before any frame, so frames stays 0 against lineNumber 1.
        QTest::newRow("first line") << QByteArray("hello\n") + good << "line 1:";
    }

    // Reads frames until the result is not Frame, and that result must be Error. The count of good
    // frames must be one less than the line the reader stopped at, so no frame after the bad line
    // was returned.
    void hostileLines()
    {
        QFETCH(QByteArray, trace);
        QFETCH(QString, error);
        QBuffer buffer(&trace);
        buffer.open(QIODevice::ReadOnly);
        CanTraceReader reader(buffer);
        CanTraceFrame f;
        CanTraceReader::Result r;
        int frames = 0;
        while ((r = reader.next(f)) == CanTraceReader::Frame)
            ++frames;
        QCOMPARE(r, CanTraceReader::Error);
        QVERIFY2(reader.error().contains(error), qPrintable(reader.error()));
        QCOMPARE(frames, int(reader.lineNumber()) - 1);
    }

    // python-can's reader takes every frame of a trace we write as it was:
    // identifier and its format, remote flag and length, data, time, interface.
    void pythonCanReadsOurTraces()
    {
        // Writes mixedTraffic, lets python-can print each frame's time, channel, identifier,
        // extended and remote flags, dlc and data, and compares those with the same fields built
        // here. rstrip and trimmed drop the trailing space that empty data leaves.
        QTemporaryDir dir;
        const QVector<CanTraceFrame> frames = mixedTraffic();
        QVERIFY(writeTrace(dir.filePath("ours.log"), frames));
        QByteArray out;
        QString why;
        QVERIFY2(runTool(python, {"-c", "import sys, can\n"
                                        "for m in can.CanutilsLogReader(sys.argv[1]):\n"
                                        "    print(('%.6f %s %X %d %d %d %s' % (m.timestamp, m.channel, m.arbitration_id,\n"
                                        "        m.is_extended_id, m.is_remote_frame, m.dlc, m.data.hex().upper())).rstrip())\n",
                                  dir.filePath("ours.log")}, out, why),
                 qPrintable(why));
        QStringList expected;
        for (const CanTraceFrame& f : frames)
            expected << QStringLiteral("%1 can0 %2 %3 %4 %5 %6")
                            .arg(seconds(f.micros), QString::number(f.id, 16).toUpper())
                            .arg(int(f.extended)).arg(int(f.remote)).arg(f.length)
                            .arg(f.remote ? QString() : QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(f.data.data()), f.length).toHex().toUpper()))
                            .trimmed();
        // One output line per frame, compared in order.
        QCOMPARE(QString::fromLatin1(out).trimmed().split('\n'), expected);
    }

    // What python-can's writer puts out (the direction after every frame, a
    // remote frame without its length) replays here frame for frame.
    void weReadWhatPythonCanWrites()
    {
        QTemporaryDir dir;
        QVector<CanTraceFrame> frames = mixedTraffic();
        // Each argument is "time,id,extended,remote,length,hex". is_rx alternates with the index,
        // so the log holds both R and T after frames.
        QStringList arguments{"-c", "import sys, can\n"
                                    "w = can.CanutilsLogWriter(sys.argv[1])\n"
                                    "for k, a in enumerate(sys.argv[2:]):\n"
                                    "    t, i, x, r, n, d = a.split(',')\n"
                                    "    w.on_message_received(can.Message(timestamp=float(t), arbitration_id=int(i, 16),\n"
                                    "        is_extended_id=x == '1', is_remote_frame=r == '1', dlc=int(n),\n"
                                    "        data=None if r == '1' else bytes.fromhex(d), channel='can0', is_rx=k % 2 == 0))\n"
                                    "w.stop()\n",
                              dir.filePath("python.log")};
        for (CanTraceFrame& f : frames) {
            arguments << QStringLiteral("%1,%2,%3,%4,%5,%6")
                             .arg(seconds(f.micros), QString::number(f.id, 16)).arg(int(f.extended)).arg(int(f.remote))
                             .arg(f.length).arg(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(f.data.data()), f.length).toHex()));
            // The length is cleared only after the argument was built, so python still gets the
            // real length while the comparison expects 0.
            if (f.remote)
                f.length = 0; // python-can writes "R" alone
        }
        QByteArray out;
        QString why;
        QVERIFY2(runTool(python, arguments, out, why), qPrintable(why));
        QFile file(dir.filePath("python.log"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY2(written.contains(" R\n") && written.contains(" T\n"), written.constData()); // both directions are in it
        // Rewinds after readAll so the reader starts at the beginning of the file.
        file.seek(0);
        CanTraceReader reader(file);
        CanTraceFrame f;
        CanTraceReader::Result r;
        int i = 0;
        while ((r = reader.next(f)) == CanTraceReader::Frame) {
            // Each frame read must equal the expected one at the same position; on failure the
            // message shows the frame as a trace line.
            QVERIFY2(i < frames.size() && f == frames.at(i), qPrintable(QString::fromLatin1(CanTrace::line(f))));
            ++i;
        }
        // End rather than Error shows that the trailing direction letters parse cleanly through
        // the last line.
        QVERIFY2(r == CanTraceReader::End, qPrintable(reader.error()));
        QCOMPARE(i, frames.size());
    }

    // can-utils' log2asc converts a trace we write, every frame with its
    // time, identifier format, kind, length and bytes.
    void log2ascConvertsOurTraces()
    {
        QTemporaryDir dir;
        const QVector<CanTraceFrame> frames = mixedTraffic();
        QVERIFY(writeTrace(dir.filePath("ours.log"), frames));
        QByteArray out;
        QString why;
        // Only output lines matching frameLine are kept: time, identifier with 'x' when extended,
        // r or d, then length and bytes.
        QVERIFY2(runTool(QStringLiteral("log2asc"), {"-I", dir.filePath("ours.log"), "can0"}, out, why), qPrintable(why));
        static const QRegularExpression frameLine(
            "^\\s*(\\d+\\.\\d{6}) 1\\s+([0-9A-F]+x?)\\s+Rx\\s+([rd]) (\\d)((?: [0-9A-F]{2})*)\\s*$");
        QStringList converted;
        for (const QByteArray& line : out.split('\n')) {
            const QRegularExpressionMatch m = frameLine.match(QString::fromLatin1(line));
            if (m.hasMatch())
                converted << QStringList{m.captured(1), m.captured(2), m.captured(3), m.captured(4) + m.captured(5)}.join(' ');
        }
        QStringList expected;
        for (const CanTraceFrame& f : frames) {
            QString bytes = QString::number(f.length);
            // Remote frames get their length only, with no bytes.
            for (int i = 0; !f.remote && i < f.length; ++i)
                bytes += QStringLiteral(" %1").arg(f.data[size_t(i)], 2, 16, QLatin1Char('0')).toUpper();
            // log2asc times count from the first frame, so its micros are subtracted; the third
            // frame expects "0.002074".
            expected << QStringList{seconds(f.micros - frames.first().micros),
                                    QString::number(f.id, 16).toUpper() + (f.extended ? "x" : ""),
                                    f.remote ? "r" : "d", bytes}.join(' ');
        }
        QCOMPARE(converted, expected);
    }

    // A line of 2 GiB (2 << 30 bytes) with no newline must fail with the maximum line length
    // message. Fewer than 64 KiB may be pulled for that, so the reader never buffers the whole
    // line.
    void twoGigabytesOfOneLine()
    {
        EndlessLine line(qint64(2) << 30);
        CanTraceReader reader(line);
        CanTraceFrame f;
        QCOMPARE(reader.next(f), CanTraceReader::Error);
        QCOMPARE(reader.error(), QStringLiteral("line 1: longer than %1 characters").arg(CanTraceReader::maxLineLength));
        QVERIFY(line.delivered() < 64 * 1024); // what a read-ahead takes, not the line
    }

    // CR LF endings and a blank line are accepted, and a last line with no newline still gives a
    // frame. After the third frame next returns End, and f keeps that frame's time of 3000000 µs.
    void blankLinesAndLineEndsOfOtherSystems()
    {
        QByteArray trace("(1.000000) can0 123#11\r\n\n(2.500000) can1 456#R\n(3.000000) can0 789#");
        QBuffer buffer(&trace);
        buffer.open(QIODevice::ReadOnly);
        CanTraceReader reader(buffer);
        CanTraceFrame f;
        QList<quint32> ids;
        while (reader.next(f) == CanTraceReader::Frame)
            ids << f.id;
        QCOMPARE(ids, (QList<quint32>{0x123, 0x456, 0x789}));
        QCOMPARE(f.micros, 3000000);
        QCOMPARE(reader.next(f), CanTraceReader::End);
    }
};

QTEST_GUILESS_MAIN(TestCanTrace)
#include "tst_cantrace.moc"
