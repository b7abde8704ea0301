// vantorctl as a technician runs it: the real program as a subprocess against
// the simulator on a bus port of this test's own.
#include "commons.h"
#include "freeport.h"

#include <QDir>
#include <QRegularExpression>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

namespace {

// Outcome of one vantorctl run, filled in by ctl(): the exit code, all of stdout and stderr
// decoded as UTF-8, and whether the process ended by itself.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
    // Stays false when the run did not end within ctl()'s 20 s and was killed; the errors test
    // checks this before it trusts the exit code.
    bool finished = false;
};

// One line of a candump log, read by a parser of the test's own.
struct TraceLine {
    // Seconds and microseconds of the timestamp joined into one count, so that frames of two
    // traces can be compared by time.
    qint64 micros = 0;
    QString frame; // interface, identifier, flags and data: "can0 605#40181001"
    // Identifier as a number, parsed from the hex text; it is 11-bit or 29-bit depending on
    // whether it had 3 or 8 digits.
    quint32 id = 0;
    // True for an "R" or "R<n>" payload; the length digit then lives only in frame, because data
    // stays empty.
    bool remote = false;
    // Payload bytes for data frames: zero to eight bytes decoded from the hex pairs.
    QByteArray data;
};

// All lines of a trace; false (with the offending line) when one is not in the format.
bool readTrace(const QString& path, QVector<TraceLine>& lines, QString& bad)
{
    // The timestamp must have exactly 10 second digits and 6 microsecond digits. The identifier is
    // 3 or 8 uppercase hex digits. The payload is "R", optionally with a length 0–8, or up to
    // eight uppercase hex byte pairs. The pattern is anchored at both ends, so a trailing
    // direction such as " T" or lowercase hex makes the line fail.
    static const QRegularExpression format(
        "^\\((\\d{10})\\.(\\d{6})\\) (\\S+) ([0-9A-F]{3}|[0-9A-F]{8})#(R[0-8]?|(?:[0-9A-F]{2}){0,8})$");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // On an unreadable file, bad carries the path and Qt's reason instead of a trace line, so
        // the caller's message still says what went wrong.
        bad = path + ": " + file.errorString();
        return false;
    }
    // Splitting on '\n' leaves an empty piece after the final newline, and blank lines also give
    // empty pieces; both are skipped rather than rejected.
    for (const QByteArray& raw : file.readAll().split('\n')) {
        if (raw.isEmpty())
            continue;
        const QRegularExpressionMatch m = format.match(QString::fromLatin1(raw));
        // The regex admits any three hex digits, but a standard identifier is 11-bit. A 3-digit
        // identifier above 0x7FF, such as "FFF", is therefore rejected here as well.
        if (!m.hasMatch() || (m.captured(4).size() == 3 && m.captured(4).toUInt(nullptr, 16) > 0x7FF)) {
            bad = QString::fromLatin1(raw);
            return false;
        }
        TraceLine t;
        // Example: "(0000001000.010000) can0 605#40181001" gives 1000 * 1000000 + 10000 =
        // 1000010000 µs.
        t.micros = m.captured(1).toLongLong() * 1000000 + m.captured(2).toLongLong();
        // The frame text omits the timestamp, so two traces can be matched frame for frame while
        // their times differ.
        t.frame = m.captured(3) + ' ' + m.captured(4) + '#' + m.captured(5);
        t.id = m.captured(4).toUInt(nullptr, 16);
        t.remote = m.captured(5).startsWith('R');
        // fromHex("40181001") yields the four bytes 40 18 10 01.
        t.data = t.remote ? QByteArray() : QByteArray::fromHex(m.captured(5).toLatin1());
        // On failure, lines keeps the entries parsed so far; callers stop on the false result.
        lines << t;
    }
    return true;
}

} // namespace

// Drives the built vantorctl (VANTORCTL) as a subprocess against vantor-sim (VANTOR_SIM). One
// long-lived standalone simulator serves most slots. Tests that need other scenarios or faults
// start a private simulator on a fresh port. QtTest runs the slots in declaration order, and node
// state changed by one slot (written entries, cleared errors, NMT state) carries over to the next.
class TestVantorCtl : public QObject
{
    Q_OBJECT

    QProcess m_sim;
    quint16 m_port = 0;

    // vantorctl with the arguments, on the simulator's bus unless told otherwise.
    Run ctl(QStringList args, bool onSimulator = true)
    {
        // Callers that pass their own --bus-server, or that run commands needing no bus, set
        // onSimulator false so that no second bus option is appended.
        if (onSimulator)
            args << "--bus-server" << QStringLiteral("tcp://127.0.0.1:%1").arg(m_port);
        QProcess p;
        p.start(VANTORCTL, args);
        Run r;
        // A command that hangs fails the test through finished instead of blocking the suite.
        r.finished = p.waitForFinished(20000); // "no hang": every command ends by itself
        if (!r.finished)
            p.kill();
        // After a kill the exit code does not describe a normal end; callers check finished first
        // where that matters.
        r.exitCode = p.exitCode();
        r.out = QString::fromUtf8(p.readAllStandardOutput());
        r.err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // Sends one command line to the shared simulator's stdin and returns its one-line reply,
    // trimmed. Output is gathered until it ends with a newline or 3 s pass. On a timeout, whatever
    // arrived (possibly nothing) is returned, and the caller's comparison fails.
    QString simControl(const QString& line)
    {
        m_sim.write((line + "\n").toUtf8());
        QByteArray answer;
        [[maybe_unused]] const bool complete = QTest::qWaitFor([&] {
            answer += m_sim.readAllStandardOutput();
            return answer.endsWith('\n');
        }, 3000);
        return QString::fromUtf8(answer).trimmed();
    }

    QString writeFile(const QString& name, const QByteArray& content)
    {
        // Files go to VANTOR_TEST_TMP when that is set, otherwise to the system temp directory.
        // Writing with empty content truncates a file left by an earlier run, so its frames cannot
        // leak into a new trace.
        const QString path = QDir(qEnvironmentVariable("VANTOR_TEST_TMP", QDir::tempPath())).filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }

private slots:
    void initTestCase()
    {
        // freePort() comes from freeport.h; every simulator and bus in this test gets its own
        // port.
        m_port = freePort();
        // "standalone" is the scenario the shared-bus tests expect: a single node 5. --quiet
        // leaves the simulator's stdout to the ready line and the simControl replies.
        m_sim.start(VANTOR_SIM, {"--scenario", "standalone", "--port", QString::number(m_port), "--quiet"});
        QByteArray output;
        QVERIFY(QTest::qWaitFor([&] {
            output += m_sim.readAllStandardOutput();
            // Waiting also stops early if the simulator exits. The state check after the wait then
            // fails the whole test case instead of letting every slot time out.
            return output.contains("vantor-sim: ready\n") || m_sim.state() == QProcess::NotRunning;
        }, 10000) && m_sim.state() == QProcess::Running);
    }

    void cleanupTestCase()
    {
        // A polite "quit" on stdin first; the process is killed only if it is still running after
        // 3 s.
        m_sim.write("quit\n");
        if (!m_sim.waitForFinished(3000))
            m_sim.kill();
    }

    void help()
    {
        // --help needs no bus, so no --bus-server is added.
        const Run r = ctl({"--help"}, false);
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.contains("EXIT STATUS"));
        // Each synopsis fragment is checked on its own, and a failure names the missing one.
        for (const char* command : {"list", "eds FILE", "read NODE", "write NODE", "nmt CMD", "dict NODE"})
            QVERIFY2(r.out.contains(QLatin1String(command)), command);
    }

    void list()
    {
        // Interfaces are listed without a bus; the virtual can0 must appear as a whole line of its
        // own.
        const Run r = ctl({"list"}, false);
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.split('\n').contains("virtualcan:can0"));
    }

    void edsIsSortedByIndexAndSubIndex()
    {
        // The file lists 0x2000 before 0x1000, in both the object lists and the sections. The
        // output is expected sorted, 0x1000/0 first. DataType 0x0007 and 0x0006 are expected to
        // print as uint32 and uint16.
        const QString path = writeFile("unsorted.eds", "[MandatoryObjects]\nSupportedObjects=1\n1=0x1000\n"
                                                       "[ManufacturerObjects]\nSupportedObjects=1\n1=0x2000\n"
                                                       "[2000]\nParameterName=Speed\nObjectType=0x7\nDataType=0x0006\nAccessType=rw\n"
                                                       "[1000]\nParameterName=Device type\nObjectType=0x7\nDataType=0x0007\nAccessType=ro\n");
        Run r = ctl({"eds", path}, false);
        QCOMPARE(r.exitCode, 0);
        const QStringList lines = r.out.trimmed().split('\n');
        // One line per object, without a trailing blank line because of trimmed(); any extra
        // output changes the count.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(0).startsWith("0x1000/0") && lines.at(0).contains("uint32") && lines.at(0).contains("ro"),
                 qPrintable(r.out));
        QVERIFY2(lines.at(1).startsWith("0x2000/0") && lines.at(1).contains("uint16") && lines.at(1).contains("rw"),
                 qPrintable(r.out));

        r = ctl({"eds", path, "--json"}, false);
        // --json prints one object per line, so the first line alone parses as the first entry.
        const QJsonObject first = QJsonDocument::fromJson(r.out.split('\n').first().toUtf8()).object();
        QCOMPARE(first.value("index").toInt(), 0x1000);
        QCOMPARE(first.value("access").toString(), QStringLiteral("ro"));
    }

    void readAndWriteTypedFromTheDictionary()
    {
        // Without --type the value type comes from the node's dictionary.
        Run r = ctl({"read", "5", "0x1000", "0"});
        QCOMPARE(r.exitCode, 0);
        // 805569024 and 0x30040200 are the same value, shown in decimal and in hex.
        QCOMPARE(r.out.trimmed(), QStringLiteral("805569024 (0x30040200)")); // the standalone accelerator

        // 0x1017 is uint16 in the dictionary: a two-byte download the node keeps
        // (the simulator shows the bytes in bus order).
        r = ctl({"write", "5", "0x1017", "0", "0x1f4"});
        // 0x1f4 is 500. As a uint16 it goes on the bus low byte first, f4 01, which is what the
        // simulator shows.
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(simControl("get 5 1017sub0"), QStringLiteral("ok f401"));
        // "0x05" and "4119" are node 5 and index 0x1017 written differently, so hex and decimal
        // operands must both be accepted.
        r = ctl({"read", "0x05", "4119", "0", "--json"});
        const QJsonObject value = QJsonDocument::fromJson(r.out.toUtf8()).object();
        QCOMPARE(value.value("type").toString(), QStringLiteral("uint16"));
        QCOMPARE(value.value("value").toString(), QStringLiteral("500 (0x1f4)"));

        // --type reads what the dictionary does not describe, as far as the node has it.
        r = ctl({"read", "5", "0x1018", "1", "--type", "uint32"});
        // Only the exit code is checked: the node answers an entry the dictionary lacks once the
        // type is given.
        QCOMPARE(r.exitCode, 0);
    }

    void scanListsNodesAsTheProgramReadsThem()
    {
        // The standalone bus has only node 5, so exactly one JSON line is expected; the 1000 ms
        // timeout bounds the scan.
        const Run r = ctl({"scan", "--json", "--timeout", "1000"});
        QCOMPARE(r.exitCode, 0);
        const QStringList lines = r.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        const QJsonObject node = QJsonDocument::fromJson(lines.first().toUtf8()).object();
        QCOMPARE(node.value("node").toInt(), 5);
        QCOMPARE(node.value("deviceType").toString(), QStringLiteral("0x30040200"));
        QVERIFY(node.value("typeName").toString().contains("Standalone"));
        QCOMPARE(node.value("firmware").toString(), QStringLiteral("24.09.09-04"));
        // Serial numbers are only required to be present, not to have particular values.
        QVERIFY(!node.value("moduleSerial").toString().isEmpty());
        QVERIFY(!node.value("pcbSerial").toString().isEmpty());
        QVERIFY(node.value("ready").toBool());
    }

    void errorFieldsAreReadAndCleared()
    {
        Run r = ctl({"errors", "5"});
        QCOMPARE(r.exitCode, 0);
        // The module starts with two error fields; this code must be among them. The check relies
        // on no earlier slot having cleared them.
        QVERIFY2(r.out.contains("0x00004002"), qPrintable(r.out)); // the standalone module starts with two
        r = ctl({"errors", "5", "--clear", "--json"});
        QCOMPARE(r.exitCode, 0);
        // The --clear answer reports the list after clearing, so it is empty.
        QCOMPARE(QJsonDocument::fromJson(r.out.toUtf8()).object().value("errorFields").toArray().size(), 0);
        // A fresh run confirms that the clearing stayed on the node and was not only reported.
        // Later slots see no errors on node 5.
        QCOMPARE(ctl({"errors", "5"}).out.trimmed(), QStringLiteral("no errors"));
    }

    void errors_data()
    {
        // Each row gives the arguments, the expected exit code, and a fragment the stderr message
        // must contain. The rows use exit 2 for malformed command lines and exit 1 for failures
        // found on the bus or in files.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");

        QTest::newRow("malformed node") << QStringList{"read", "x5", "0x1000", "0"} << 2 << "NODE must be a number";
        // Node numbers run from 0 to 127, so 128 is the first value refused.
        QTest::newRow("node out of range") << QStringList{"read", "128", "0x1000", "0"} << 2 << "NODE must be a number from 0 to 127";
        QTest::newRow("malformed index") << QStringList{"read", "5", "0x10g0", "0"} << 2 << "INDEX must be";
        // A sub-index is at most 255, so 256 is refused.
        QTest::newRow("sub-index too big") << QStringList{"read", "5", "0x1000", "256"} << 2 << "SUB must be";
        QTest::newRow("missing operand") << QStringList{"read", "5", "0x1000"} << 2 << "usage: vantorctl read";
        QTest::newRow("unknown command") << QStringList{"fly", "5"} << 2 << "unknown command \"fly\"";
        QTest::newRow("unknown option") << QStringList{"read", "--turbo"} << 2 << "unknown option --turbo";
        QTest::newRow("unknown type") << QStringList{"read", "5", "0x1000", "0", "--type", "float"} << 2 << "unknown type \"float\"";
        QTest::newRow("value out of range") << QStringList{"write", "5", "0x1017", "0", "70000"} << 2
                                            << "a uint16 value must be a number from 0 to 65535";
        QTest::newRow("unknown nmt") << QStringList{"nmt", "jump", "5"} << 2 << "unknown NMT command \"jump\"";
        // No node 9 exists on the standalone bus. The 600 ms timeout keeps the wait short and must
        // appear in the message.
        QTest::newRow("unknown node") << QStringList{"read", "9", "0x1000", "0", "--timeout", "600"} << 1
                                      << "unknown node 9: no heartbeat within 600 ms";
        QTest::newRow("silent node ignores nmt") << QStringList{"nmt", "start", "9", "--timeout", "600"} << 1
                                                 << "node 9 did not confirm \"start\"";
        // With --type the request reaches the node, and its abort code and text are reported.
        QTest::newRow("abort with its code") << QStringList{"read", "5", "0x5555", "0", "--type", "uint8"} << 1
                                             << "abort 0x06020000: Object does not exist";
        QTest::newRow("read-only entry") << QStringList{"write", "5", "0x1000", "0", "1"} << 1 << "abort 0x06010002";
        // Without --type the dictionary is consulted first; the message names the entry and the
        // dictionary file.
        QTest::newRow("not in dictionary") << QStringList{"read", "5", "0x5555", "0"} << 1
                                           << "0x5555/0 is not in its dictionary ds401_3p_AC_c1.eds";
        QTest::newRow("errors of unknown node") << QStringList{"errors", "9", "--timeout", "600"} << 1
                                                << "unknown node 9";
        QTest::newRow("missing file") << QStringList{"eds", "/nonexistent/x.eds"} << 1 << "cannot read /nonexistent/x.eds";
        QTest::newRow("no such interface") << QStringList{"read", "5", "0x1000", "0", "--iface", "virtualcan:can7"} << 1
                                           << "interface \"virtualcan:can7\" does not exist";
        QTest::newRow("bad bus server") << QStringList{"list", "--bus-server", "127.0.0.1:1"} << 2
                                        << "--bus-server takes tcp://host:port";
    }

    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // Rows that set --bus-server themselves must not get the simulator's appended as well.
        const Run r = ctl(args, !args.contains("--bus-server"));
        QVERIFY(r.finished);
        QCOMPARE(r.exitCode, exitCode);
        // Every failure goes to stderr under one fixed prefix.
        QVERIFY2(r.err.startsWith("vantorctl: error: ") && r.err.contains(message), qPrintable(r.err));
        QVERIFY2(!r.err.contains(" :/"), qPrintable(r.err)); // no path inside the program
        // A failing command prints nothing on stdout, so scripts reading stdout never see partial
        // results.
        QVERIFY(r.out.isEmpty());
    }

    void nmtIsConfirmedByTheHeartbeat()
    {
        // Reset restores the communication defaults: the heartbeat time written before is gone.
        QCOMPARE(ctl({"write", "5", "0x1017", "0", "777"}).exitCode, 0);
        Run r = ctl({"nmt", "reset", "5"});
        QCOMPARE(r.exitCode, 0);
        // After the reset the heartbeat time must no longer read 0903. Only inequality is checked,
        // not a particular default value.
        QVERIFY(simControl("get 5 1017sub0") != QStringLiteral("ok 0903"));
        // Each NMT command must be confirmed; a failure names the command and vantorctl's error.
        for (const char* command : {"stop", "preop", "start", "resetcomm"}) {
            r = ctl({"nmt", command, "5"});
            QVERIFY2(r.exitCode == 0, qPrintable(QString(command) + ": " + r.err));
        }
    }

    void monitorDecodesTheTrafficOfOthers()
    {
        // Only in the operational state does node 5 send process data, so TPDO1 frames can show up
        // in the monitor.
        QCOMPARE(ctl({"nmt", "start", "5"}).exitCode, 0); // operational: process data flows
        QProcess monitor;
        // The monitor is a second client on the shared bus and decodes what other programs send
        // there.
        monitor.start(VANTORCTL, {"monitor", "--duration", "2500", "--bus-server",
                                  QStringLiteral("tcp://127.0.0.1:%1").arg(m_port)});
        QByteArray seen;
        // The heartbeat shows the monitor is connected before the traffic it must see is
        // generated.
        QVERIFY(QTest::qWaitFor([&] {
            seen += monitor.readAllStandardOutput();
            return seen.contains("heartbeat node 5");
        }, 5000));
        // Both reads run while the monitor is still listening: one normal upload and one that the
        // node aborts.
        QCOMPARE(ctl({"read", "5", "0x1018", "1", "--type", "uint32"}).exitCode, 0);
        QCOMPARE(ctl({"read", "5", "0x5555", "0", "--type", "uint8"}).exitCode, 1);
        // With --duration the monitor ends on its own with exit 0. Its remaining output is
        // collected after it finishes.
        QVERIFY(monitor.waitForFinished(10000));
        QCOMPARE(monitor.exitCode(), 0);
        seen += monitor.readAllStandardOutput();
        // 0x605 and 0x585 are node 5's SDO request and answer identifiers (0x600 + 5 and 0x580 +
        // 5). The decoded line names the node, the transfer and the entry.
        QVERIFY2(seen.contains("0x605 SDO request node 5 upload 0x1018/1\n"), seen.constData());
        QVERIFY(seen.contains("0x585 SDO answer node 5 abort 0x5555/0 0x06020000"));
        // 0x185 is 0x180 + 5, node 5's first transmit PDO.
        QVERIFY(seen.contains("0x185 TPDO1 node 5 ["));
    }

    void logPrintsTheEventMemoryWithCatalogueTexts()
    {
        Run r = ctl({"log", "5"});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains("System booted"), qPrintable(r.out));
        r = ctl({"log", "5", "--json"});
        const QJsonObject first = QJsonDocument::fromJson(r.out.split('\n').first().toUtf8()).object();
        QVERIFY(first.contains("eventID") && !first.value("text").toString().isEmpty());
    }

    void dictReadsEveryEntryOfTheChosenDictionary()
    {
        // dict reads every entry of the dictionary chosen for node 5 and prints one JSON line per
        // entry.
        const Run r = ctl({"dict", "5", "--json"});
        QCOMPARE(r.exitCode, 0);
        const QStringList lines = r.out.trimmed().split('\n');
        QVERIFY(lines.size() > 20);
        int previous = -1, withValues = 0;
        for (const QString& line : lines) {
            const QJsonObject e = QJsonDocument::fromJson(line.toUtf8()).object();
            // Index and sub-index are packed into one number. For example, 0x1000/0 becomes
            // 0x100000 and 0x1018/1 becomes 0x101801. A sub-index fits in eight bits, so the order
            // of this number is the order of (index, sub-index).
            const int address = (e.value("index").toInt() << 8) | e.value("subindex").toInt();
            // Strictly increasing means the output is sorted and has no duplicate entries.
            QVERIFY(address > previous);
            previous = address;
            withValues += e.contains("value");
            // 0x100000 is entry 0x1000/0; its value must match the one the read test saw.
            if (address == 0x100000)
                QCOMPARE(e.value("value").toString(), QStringLiteral("805569024 (0x30040200)"));
        }
        // Entries may lack a value, but more than half must have one.
        QVERIFY(withValues > lines.size() / 2);
    }

    // A bus that loses 5 % of the frames both ways: single transfers are tried
    // again, enumerations last as long as the node keeps answering.
    void aLossyBusStillGivesEveryEntry()
    {
        QProcess lossy;
        // The guard stops the private simulator on every way out of the slot, including a failed
        // QVERIFY returning early.
        const auto stop = qScopeGuard([&] { stopSimulator(lossy); });
        const quint16 port = startSimulator(lossy, "standalone", {"--loss", "0.05"});
        // startSimulator returns 0 when the simulator never became ready.
        QVERIFY(port);
        const QString bus = QStringLiteral("tcp://127.0.0.1:%1").arg(port);
        Run r = ctl({"dict", "5", "--json", "--bus-server", bus}, false);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        int values = 0;
        for (const QString& line : r.out.trimmed().split('\n')) {
            const QJsonObject e = QJsonDocument::fromJson(line.toUtf8()).object();
            // Despite the losses, no entry may end with an error: lost single transfers are
            // retried until they succeed.
            QVERIFY2(!e.contains("error"), qPrintable(line));
            values += e.contains("value");
        }
        // The count in vantorctl's closing stderr line must equal the value lines actually
        // printed.
        QVERIFY2(values > 100 && r.err.contains(QStringLiteral("node 5: all %1 entries of ds401_3p_AC_c1.eds read").arg(values)),
                 qPrintable(r.err));

        // The enumeration and the upload finish with the default time-outs:
        // all entries, or, when one read is lost in every attempt, the failure
        // named and no entries at all (never a part of the memory).
        r = ctl({"log", "5", "--json", "--bus-server", bus}, false);
        QVERIFY2(r.finished, qPrintable(r.err));
        // Loss is random, so either outcome is accepted. A success must print more than three
        // lines. A failure must print nothing at all and name the failure, so a partial event
        // memory is never shown.
        if (r.exitCode == 0) {
            QVERIFY2(r.out.count('\n') > 3, qPrintable(r.out));
        } else {
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(r.err.contains("node 5: the event memory did not answer a read; no entries are shown"), qPrintable(r.err));
            QCOMPARE(r.out, QString());
        }
    }

    // The node's abort is its answer: the transfer is not tried again (it
    // would succeed), and the node's own code is reported.
    void anAbortIsFinal()
    {
        QProcess aborting;
        const auto stop = qScopeGuard([&] { stopSimulator(aborting); });
        // A private simulator configured to abort a transfer; the shared bus keeps its normal
        // behaviour.
        const quint16 port = startSimulator(aborting, "standalone", {"--abort-transfer", "1"});
        QVERIFY(port);
        const Run r = ctl({"read", "5", "0x1018", "1", "--type", "uint32", "--bus-server",
                           QStringLiteral("tcp://127.0.0.1:%1").arg(port)}, false);
        QCOMPARE(r.exitCode, 1);
        // The message carries the code the node sent. Success on a retry would also fail here,
        // because the exit code would be 0.
        QVERIFY2(r.err.contains("node 5: reading 0x1018/1 failed: abort 0x08000000"), qPrintable(r.err));
    }

    // dict of a node that falls silent halfway: exit 1 naming the node, the
    // dictionary and where it stopped, every entry accounted for in --json,
    // and no full round of attempts for each remaining entry.
    void aNodeSilencedDuringDict()
    {
        QProcess sim;
        const auto stop = qScopeGuard([&] { stopSimulator(sim); });
        // Every answer is delayed 5 ms, so dict is still reading when the silence command arrives.
        const quint16 port = startSimulator(sim, "standalone", {"--latency", "5"});
        QVERIFY(port);
        const QString bus = QStringLiteral("tcp://127.0.0.1:%1").arg(port);
        QProcess monitor;
        monitor.start(VANTORCTL, {"monitor", "--duration", "20000", "--bus-server", bus});
        // The monitor runs for up to 20 s; the guard kills it as soon as the slot ends.
        const auto stopMonitor = qScopeGuard([&] { monitor.kill(); monitor.waitForFinished(3000); });
        // The output read here is discarded. It only proves the monitor is attached before dict
        // starts.
        QVERIFY(QTest::qWaitFor([&] { return monitor.readAllStandardOutput().contains("heartbeat node 5"); }, 5000));

        QProcess dict;
        QElapsedTimer clock;
        clock.start();
        dict.start(VANTORCTL, {"dict", "5", "--json", "--bus-server", bus});
        QByteArray seen;
        QVERIFY(QTest::qWaitFor([&] {
            seen += monitor.readAllStandardOutput();
            // Entries come in index order, so seeing an upload of 0x1018 means earlier entries
            // have already been read. That is why read > 0 can hold later.
            return seen.contains("SDO request node 5 upload 0x1018/");
        }, 10000));
        // "silence 5" goes straight to this simulator's stdin; no reply is awaited.
        sim.write("silence 5\n");
        QVERIFY(sim.waitForBytesWritten(3000));
        QVERIFY(dict.waitForFinished(20000));
        // A node that stopped answering must be given up on quickly. A full timeout round for each
        // remaining entry would push the run past 15 s.
        QVERIFY2(clock.elapsed() < 15000, "every remaining entry waited for");
        const QString err = QString::fromUtf8(dict.readAllStandardError());
        QCOMPARE(dict.exitCode(), 1);
        // The message names the node, the counts, the dictionary file, and the address where
        // answering stopped.
        QVERIFY2(err.contains(QRegularExpression("vantorctl: error: node 5: (\\d+) of (\\d+) entries failed "
                                                 "\\(dictionary ds401_3p_AC_c1.eds\\); the node stopped answering at 0x")),
                 qPrintable(err));
        int read = 0, failed = 0;
        // In --json, every entry gets a line, with either a value or an error.
        for (const QByteArray& line : dict.readAllStandardOutput().trimmed().split('\n')) {
            const QJsonObject e = QJsonDocument::fromJson(line).object();
            read += e.contains("value");
            failed += e.contains("error");
        }
        QVERIFY(read > 0 && failed > 0);
        // The counts in the error must agree with the JSON lines: failed entries out of read +
        // failed.
        QVERIFY2(err.contains(QStringLiteral(": %1 of %2 entries failed").arg(failed).arg(read + failed)), qPrintable(err));
    }

    // What the program puts on the bus while flashing, recorded by monitor
    // --log, is what the simulator recorded of it: the same frames in the
    // same order (the monitor's trace is one stretch of the simulator's, which
    // runs longer), at the same times within the delay of the local bus.
    void aTraceOfTheFlashingIsWhatTheSimulatorRecorded()
    {
        // Both trace files are created empty first, so no frames from an earlier run remain.
        const QString simTrace = writeFile("flash-sim.log", {});
        const QString monitorTrace = writeFile("flash-monitor.log", {});
        QProcess bootloader;
        const auto stop = qScopeGuard([&] { stopSimulator(bootloader); });
        // The bootloader scenario writes its own record of every frame on the bus to simTrace.
        const quint16 port = startSimulator(bootloader, "bootloader", {"--record", simTrace});
        QVERIFY(port);
        const QString bus = QStringLiteral("tcp://127.0.0.1:%1").arg(port);
        QProcess monitor;
        monitor.start(VANTORCTL, {"monitor", "--log", monitorTrace, "--quiet", "--bus-server", bus});
        // "monitor: listening" on stderr means the monitor is on the bus before flashing starts,
        // so its trace covers the transfer.
        QVERIFY(QTest::qWaitFor([&] { return monitor.readAllStandardError().contains("monitor: listening"); }, 5000));

        // 1500 zero bytes with two bytes set, followed by a CRC16 from Commons appended low byte
        // first, so the bootloader accepts the image.
        QByteArray image(1500, '\0');
        image[0] = char(0x02);
        image[3] = char(0x24);
        const quint16 crc = Commons::crc16(image);
        image.append(char(crc & 0xFF)).append(char(crc >> 8));
        const Run r = ctl({"flash", "5", writeFile("traced.bin", image), "--bus-server", bus}, false);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // terminate() sends SIGTERM. The monitor must treat it like Ctrl-C: finish its log and
        // exit 0.
        monitor.terminate(); // as a technician's Ctrl-C: the trace is complete
        QVERIFY(monitor.waitForFinished(5000));
        QCOMPARE(monitor.exitCode(), 0);
        // The simulator must stop before its record is read, so that the file is complete.
        stopSimulator(bootloader);

        QVector<TraceLine> recorded, monitored;
        QString bad;
        QVERIFY2(readTrace(simTrace, recorded, bad), qPrintable(bad));
        QVERIFY2(readTrace(monitorTrace, monitored, bad), qPrintable(bad));
        int segments = 0;
        for (const TraceLine& t : monitored) {
            // Flashing uses only data frames of at most eight bytes.
            QVERIFY(!t.remote && t.data.size() <= 8);
            // 0x605 is the request identifier for node 5; each frame with it carries part of the
            // transfer.
            segments += t.id == 0x605;
        }
        // A segment carries at most seven data bytes, so 1500 bytes need more than 1500 / 7 = 214
        // frames of 0x605.
        QVERIFY2(segments > 1500 / 7, "the image went through the monitored stretch");
        int at = -1;
        // This searches for the first offset k where all monitored frames appear consecutively in
        // the record. The bound keeps the window inside it; for example, 10 monitored frames in 25
        // recorded ones allow k from 0 to 15.
        for (int k = 0; at < 0 && k + monitored.size() <= recorded.size(); ++k) {
            bool same = true;
            for (int i = 0; same && i < monitored.size(); ++i)
                same = recorded.at(k + i).frame == monitored.at(i).frame;
            if (same)
                at = k;
        }
        QVERIFY2(at >= 0, "the monitored frames are not one stretch of the recorded ones");
        for (int i = 0; i < monitored.size(); ++i) {
            // Monitor timestamps never go backwards.
            QVERIFY(i == 0 || monitored.at(i).micros >= monitored.at(i - 1).micros);
            // Each frame's two timestamps must be less than 0.5 s apart.
            QVERIFY(qAbs(monitored.at(i).micros - recorded.at(at + i).micros) < 500000);
        }
    }

    // A session of the two-leg system, recorded and replayed onto a bus of its
    // own: the program there sees the nodes the live run showed by heartbeat.
    // A hostile trace sent first is refused with its line, and sends nothing.
    void aReplayShowsTheRecordedNodes()
    {
        const QString trace = writeFile("system.log", {});
        // Nodes seen by heartbeat in the live run, compared later with what the replay shows.
        QSet<int> live;
        {
            QProcess system;
            const auto stop = qScopeGuard([&] { stopSimulator(system); });
            const quint16 port = startSimulator(system, "system");
            QVERIFY(port);
            // One monitor run, bounded by --duration, writes both the decoded JSON on stdout and
            // the raw trace to the file.
            const Run r = ctl({"monitor", "--json", "--log", trace, "--duration", "2500", "--bus-server",
                               QStringLiteral("tcp://127.0.0.1:%1").arg(port)}, false);
            QCOMPARE(r.exitCode, 0);
            live = heartbeatNodes(r.out.toUtf8());
        }
        QVERIFY2(live.size() >= 2, "the live run shows its CPUs");

        // No simulator runs on this port, so the replay bus holds only the programs this slot
        // starts.
        const QString bus = QStringLiteral("tcp://127.0.0.1:%1").arg(freePort());
        QProcess monitor; // the first on the new bus: it hosts it
        monitor.start(VANTORCTL, {"monitor", "--json", "--duration", "15000", "--bus-server", bus});
        const auto stopMonitor = qScopeGuard([&] { monitor.kill(); monitor.waitForFinished(3000); });
        // The monitor must be listening before anything is replayed, or early frames would be
        // missed.
        QVERIFY(QTest::qWaitFor([&] { return monitor.readAllStandardError().contains("monitor: listening"); }, 5000));

        const QString hostile = writeFile("hostile.log", "(1.000000) can0 123#11\n(1.000100) can0 123#1\n");
        Run r = ctl({"replay", hostile, "--bus-server", bus}, false);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("hostile.log line 2: data \"1\" is not up to eight bytes") && r.err.contains("nothing sent"),
                 qPrintable(r.err));

        QVector<TraceLine> recorded;
        QString bad;
        QVERIFY2(readTrace(trace, recorded, bad), qPrintable(bad));
        // The recorded span in milliseconds, from the first frame to the last.
        const qint64 span = (recorded.last().micros - recorded.first().micros) / 1000;
        QElapsedTimer clock;
        clock.start();
        r = ctl({"replay", trace, "--bus-server", bus}, false);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Replay at recorded speed must last at least that span, less 100 ms of slack.
        QVERIFY2(clock.elapsed() >= span - 100, "the recorded timing is kept");
        QCOMPARE(r.out.trimmed(), QStringLiteral("%1 of %1 frames sent").arg(recorded.size()));
        // --fast sends the same frames without waiting. It adds a second copy to the monitor's
        // view.
        r = ctl({"replay", trace, "--fast", "--bus-server", bus}, false);
        QCOMPARE(r.exitCode, 0);

        QByteArray seen;
        QVERIFY(QTest::qWaitFor([&] {
            seen += monitor.readAllStandardOutput();
            // Two replays of recorded.size() frames each should give at least twice that many
            // output lines.
            return seen.count("\n") >= 2 * recorded.size();
        }, 5000));
        // The replayed heartbeats must show exactly the set of nodes the live run showed.
        QCOMPARE(heartbeatNodes(seen), live);
        // 0x123 occurs only in the hostile trace; seeing it would mean a rejected file was partly
        // sent.
        QVERIFY2(!seen.contains("\"cobId\":\"0x123\""), "a frame of the hostile trace was sent");
    }

    // A trace as python-can writes it (the direction after each frame, 29-bit
    // identifiers, remote frames) and a remote frame with its length, replayed
    // onto the simulator's bus: the simulator's recording and monitor --log
    // hold every frame as it was, and python-can reads the monitor's trace back
    // to the same frames.
    void aReplayKeepsRemoteAndExtendedFrames()
    {
        const QString input = writeFile("python-can.log", {});
        // The list mixes 29-bit identifiers (eight digits), an 11-bit one, and remote frames with
        // both identifier sizes.
        const QStringList frames{"18FEF100#01FE", "00000123#03", "705#R", "00001234#R", "1ABCDEF0#R", "3A0#1122"};
        QProcess python;
        // python-can writes the trace: timestamps 1 ms apart from 1000 s, remote frames without
        // data, and alternating receive/transmit directions. This produces the direction suffix
        // readTrace would reject.
        python.start("/usr/bin/python3", QStringList{"-c", "import sys, can\n"
                                                           "w = can.CanutilsLogWriter(sys.argv[1])\n"
                                                           "for k, f in enumerate(sys.argv[2:]):\n"
                                                           "    i, d = f.split('#')\n"
                                                           "    w.on_message_received(can.Message(timestamp=1000 + k / 1000, arbitration_id=int(i, 16),\n"
                                                           "        is_extended_id=len(i) == 8, is_remote_frame=d == 'R', data=None if d == 'R' else bytes.fromhex(d),\n"
                                                           "        channel='can0', is_rx=k % 2 == 0))\n"
                                                           "w.stop()\n",
                                                     input} + frames);
        // A missing python3-can shows up here, together with python's own stderr.
        QVERIFY2(python.waitForFinished(20000) && python.exitCode() == 0,
                 qPrintable("python-can (python3-can, scripts/install-deps) did not write the trace: " + python.errorString()
                            + python.readAllStandardError()));
        {
            QFile f(input);
            QVERIFY(f.open(QIODevice::Append));
            // A remote frame with length 3 and a direction is added by hand, since python-can
            // writes no length after R.
            f.write("(1000.010000) can0 77F#R3 T\n"); // python-can writes no length after R
        }
        QStringList expected;
        // The frame strings readTrace builds: the interface, then the frame as given.
        for (const QString& f : frames + QStringList{"77F#R3"})
            expected << "can0 " + f;

        const QString simTrace = writeFile("replay-sim.log", {});
        const QString monitorTrace = writeFile("replay-monitor.log", {});
        QProcess sim;
        const auto stop = qScopeGuard([&] { stopSimulator(sim); });
        const quint16 port = startSimulator(sim, "standalone", {"--record", simTrace});
        QVERIFY(port);
        const QString bus = QStringLiteral("tcp://127.0.0.1:%1").arg(port);
        QProcess monitor;
        monitor.start(VANTORCTL, {"monitor", "--log", monitorTrace, "--bus-server", bus});
        QByteArray shown;
        QVERIFY(QTest::qWaitFor([&] { return monitor.readAllStandardError().contains("monitor: listening"); }, 5000));
        const Run r = ctl({"replay", input, "--bus-server", bus}, false);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Six frames from python-can plus the one added by hand.
        QCOMPARE(r.out.trimmed(), QStringLiteral("7 of 7 frames sent"));
        QVERIFY(QTest::qWaitFor([&] {
            shown += monitor.readAllStandardOutput();
            // 0x77f is 0x700 + 0x7F, so the monitor names node 127. Its remote length 3 must
            // survive the replay.
            return shown.contains("0x77f remote request node 127 length 3");
        }, 5000));
        monitor.terminate();
        QVERIFY(monitor.waitForFinished(5000));
        stopSimulator(sim);
        // Extended identifiers are shown by the monitor in lowercase hex with their data bytes.
        QVERIFY2(shown.contains("0x18fef100 frame [01 fe]"), shown.constData());

        // The replayed frames among the nodes' own traffic, in their order.
        const auto replayed = [&](const QString& path) {
            QVector<TraceLine> lines;
            QString bad;
            if (!readTrace(path, lines, bad))
                return QStringList{"not a trace: " + bad};
            QStringList found;
            for (const TraceLine& t : lines) {
                if (expected.contains(t.frame))
                    found << t.frame;
            }
            return found;
        };
        QCOMPARE(replayed(monitorTrace), expected);
        // The simulator saw the replay the same way the monitor logged it.
        QCOMPARE(replayed(simTrace), expected);

        // The monitor's log is read back with python-can's reader, so the file must be in a format
        // python-can understands.
        python.start("/usr/bin/python3", {"-c", "import sys, can\n"
                                               "for m in can.CanutilsLogReader(sys.argv[1]):\n"
                                               "    i = ('%08X' if m.is_extended_id else '%03X') % m.arbitration_id\n"
                                               "    print(m.channel, i + '#' + ('R' + (str(m.dlc) if m.dlc else '') if m.is_remote_frame else m.data.hex().upper()))\n",
                                         monitorTrace});
        QVERIFY2(python.waitForFinished(20000) && python.exitCode() == 0, python.readAllStandardError().constData());
        QStringList read;
        // Lines of the nodes' own traffic are dropped; only the replayed frames and their order
        // are compared.
        for (const QString& line : QString::fromLatin1(python.readAllStandardOutput()).split('\n')) {
            if (expected.contains(line))
                read << line;
        }
        QCOMPARE(read, expected);
    }

    // A system and a bootloader on buses of their own (stopped however the test ends).
    void sdlogReadsTheCpus()
    {
        QProcess system;
        const auto stop = qScopeGuard([&] { stopSimulator(system); });
        const quint16 port = startSimulator(system, "system");
        QVERIFY(port);
        // sdlog runs on the system scenario; the 1500 ms timeout bounds its collection.
        const Run r = ctl({"sdlog", "--timeout", "1500", "--bus-server", QStringLiteral("tcp://127.0.0.1:%1").arg(port)}, false);
        QCOMPARE(r.exitCode, 0);
        // At least one line must start with an ISO date in the 2000s and contain the "System
        // booted" event.
        QVERIFY2(r.out.contains(QRegularExpression("^2\\d{3}-\\d\\d-\\d\\dT.*System booted", QRegularExpression::MultilineOption)),
                 qPrintable(r.out));
    }

    void flashAnImageTheModuleThenRuns_data()
    {
        // One row per transfer mode; each row starts its own bootloader simulator.
        QTest::addColumn<bool>("segmented");
        QTest::newRow("block") << false;
        QTest::newRow("segmented") << true;
    }

    void flashAnImageTheModuleThenRuns()
    {
        QFETCH(bool, segmented);
        QProcess bootloader;
        const auto stop = qScopeGuard([&] { stopSimulator(bootloader); });
        const quint16 port = startSimulator(bootloader, "bootloader");
        QVERIFY(port);
        const QString bus = QStringLiteral("tcp://127.0.0.1:%1").arg(port);

        // An image of firmware 0x24100202: version first, CRC last.
        QByteArray image(3000, '\0');
        // char(i * 7) keeps the low byte of each product, giving a repeating non-zero pattern.
        for (int i = 0; i < image.size(); ++i)
            image[i] = char(i * 7);
        // Bytes 02 02 10 24 read little-endian give 0x24100202, the version that must read back
        // after the reset.
        image[0] = char(0x02);
        image[1] = char(0x02);
        image[2] = char(0x10);
        image[3] = char(0x24);
        const quint16 crc = Commons::crc16(image);
        // The CRC covers all 3000 bytes and is appended low byte first, so the file holds 3002
        // bytes.
        image.append(char(crc & 0xFF)).append(char(crc >> 8));
        const QString path = writeFile("image.bin", image);

        // --timeout 10000 allows for the bootloader's slower answers during flashing.
        QStringList args{"flash", "5", path, "--timeout", "10000", "--bus-server", bus};
        if (segmented)
            args << "--segmented";
        Run r = ctl(args, false);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Progress goes to stderr and must reach 100%.
        QVERIFY(r.err.contains("flash: 100%"));
        QCOMPARE(r.out, QStringLiteral("ok\n")); // nothing of the transfer itself on stdout
        // The module starts the new application after a reset.
        QCOMPARE(ctl({"nmt", "reset", "5", "--bus-server", bus}, false).exitCode, 0);
        r = ctl({"read", "5", "0x100A", "0", "--type", "uint32", "--bus-server", bus}, false);
        // 605028866 is 0x24100202, the version from the first four bytes of the image.
        QCOMPARE(r.out.trimmed(), QStringLiteral("605028866 (0x24100202)"));
    }

    void aNodeThatStopsAnsweringMidTransfer()
    {
        QProcess bootloader;
        const auto stop = qScopeGuard([&] { stopSimulator(bootloader); });
        // Every frame of the module a millisecond late: the transfer lasts seconds.
        const quint16 port = startSimulator(bootloader, "bootloader", {"--latency", "1"});
        QVERIFY(port);
        // 16 KiB of one repeated byte; a size large enough to be interrupted is all this slot
        // needs.
        QByteArray image(16 * 1024, '\x5a');
        const QString path = writeFile("long.bin", image);
        QProcess flash;
        flash.start(VANTORCTL, {"flash", "5", path, "--segmented", "--timeout", "5000", "--bus-server",
                                QStringLiteral("tcp://127.0.0.1:%1").arg(port)});
        QByteArray err;
        QVERIFY(QTest::qWaitFor([&] {
            err += flash.readAllStandardError();
            // Waiting ends at the first progress figure starting with 1 to 9, or when flash has
            // exited. In the second case the Running check below fails.
            return QString::fromLatin1(err).contains(QRegularExpression("flash: [1-9]")) || flash.state() == QProcess::NotRunning;
        }, 20000));
        // Flash must still be running so that the silence lands mid-transfer.
        QCOMPARE(flash.state(), QProcess::Running);
        bootloader.write("silence 5\n");
        QVERIFY(bootloader.waitForBytesWritten(3000));
        // The || skips the wait when the process has already ended.
        QVERIFY(flash.state() == QProcess::NotRunning || flash.waitForFinished(20000));
        err += flash.readAllStandardError();
        QCOMPARE(flash.exitCode(), 1);
        // The message names the node and the image file by its base name only.
        QVERIFY2(err.contains("vantorctl: error: node 5 stopped answering during the flashing of long.bin"), err.constData());
    }

    void flashFailures()
    {
        // The image cannot be read, so the command fails with exit 1 before the bus is involved.
        Run r = ctl({"flash", "5", "/nonexistent/image.bin"});
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains("cannot read /nonexistent/image.bin"));

        QProcess bootloader;
        const auto stop = qScopeGuard([&] { stopSimulator(bootloader); });
        const quint16 port = startSimulator(bootloader, "bootloader");
        QVERIFY(port);
        // 2000 bytes of 0x11, without a version or a CRC, which the bootloader does not accept.
        const QString path = writeFile("nocrc.bin", QByteArray(2000, '\x11')); // no version, no CRC
        r = ctl({"flash", "5", path, "--timeout", "10000", "--bus-server", QStringLiteral("tcp://127.0.0.1:%1").arg(port)}, false);
        QCOMPARE(r.exitCode, 1);
        // A refused image is an error of exit 1 that names the node and the file.
        QVERIFY2(r.err.contains("vantorctl: error: node 5: the bootloader did not accept nocrc.bin"), qPrintable(r.err));
    }

private:
    // The nodes of the heartbeats in monitor --json output.
    static QSet<int> heartbeatNodes(const QByteArray& json)
    {
        QSet<int> nodes;
        // Lines that are not JSON, such as the empty piece after the last newline, parse to an
        // empty object and are skipped.
        for (const QByteArray& line : json.split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            if (o.value("kind").toString() == QLatin1String("heartbeat"))
                nodes << o.value("node").toInt();
        }
        return nodes;
    }

    // Starts vantor-sim with the scenario and extra options on a fresh port. It returns the port
    // once the simulator prints "vantor-sim: ready". It returns 0 if the simulator exits or 10 s
    // pass, which callers check with QVERIFY(port).
    quint16 startSimulator(QProcess& sim, const QString& scenario, const QStringList& options = {})
    {
        const quint16 port = freePort();
        sim.start(VANTOR_SIM, QStringList{"--scenario", scenario, "--port", QString::number(port), "--quiet"} + options);
        QByteArray output;
        const bool ready = QTest::qWaitFor([&] {
            output += sim.readAllStandardOutput();
            return output.contains("vantor-sim: ready\n") || sim.state() == QProcess::NotRunning;
        }, 10000) && sim.state() == QProcess::Running;
        return ready ? port : 0;
    }

    // Same shutdown as cleanupTestCase, for the private simulators. Slots call it from their scope
    // guards, and some also call it early to close a recording before reading it.
    static void stopSimulator(QProcess& sim)
    {
        sim.write("quit\n");
        if (!sim.waitForFinished(3000))
            sim.kill();
    }
};

// Runs the test with a QCoreApplication and no GUI, which is enough for QProcess and qWaitFor.
QTEST_GUILESS_MAIN(TestVantorCtl)
#include "tst_vantorctl.moc"
