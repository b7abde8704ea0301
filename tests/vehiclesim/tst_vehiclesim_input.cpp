// Hostile input: broken scenario files are refused with file, line and field;
// random frames, tunnel garbage and control lines never bring the simulator down.
#include "simtest.h"

#include "bridgeserver.h"
#include "canframebits.h"
#include "controlprotocol.h"
#include "tunnelcodec.h"

#include <QTcpSocket>
#include <QtTest>

#include <random>

using namespace vehiclesim;

class TestVehicleInput : public QObject
{
    Q_OBJECT

private slots:
    void badScenario_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        const QByteArray head = "{\n  \"modules\": [\n    {\n      \"nodeId\": 5,\n";
        QTest::newRow("not JSON") << QByteArray("{\n  \"modules\": [\n    {,\n") << "bad.json:3: not valid JSON";
        QTest::newRow("no object") << QByteArray("[1, 2]\n") << "bad.json:1: the scenario must be a JSON object";
        QTest::newRow("no modules") << QByteArray("{\n  \"name\": \"x\"\n}\n") << "bad.json:1: field modules: must be a list";
        QTest::newRow("empty modules") << QByteArray("{\n  \"modules\": []\n}\n") << "bad.json:2: field modules: lists no module";
        QTest::newRow("unknown field") << head + "      \"deviceType\": 1,\n      \"colour\": 3\n    }\n  ]\n}\n"
                                       << "bad.json:6: field modules[0].colour: unknown field";
        QTest::newRow("node out of range") << QByteArray("{\"modules\": [\n{\"nodeId\": 5, \"deviceType\": 1},\n{\"nodeId\": 128,\n \"deviceType\": 1}]}\n")
                                           << "bad.json:3: field modules[1].nodeId: 128 is out of range 1 to 127";
        QTest::newRow("node twice") << QByteArray("{\"modules\": [\n{\"nodeId\": 5, \"deviceType\": 1},\n{\"nodeId\": 5, \"deviceType\": 1}]}\n")
                                    << "bad.json:3: field modules[1].nodeId: node 5 is used twice";
        QTest::newRow("missing device type") << head + "      \"name\": \"a\"\n    }\n  ]\n}\n"
                                             << "bad.json:3: field modules[0].deviceType: missing";
        QTest::newRow("unknown device type") << head + "      \"deviceType\": \"DEVTYPE_TOASTER\"\n    }\n  ]\n}\n"
                                             << "bad.json:5: field modules[0].deviceType: unknown device type DEVTYPE_TOASTER";
        QTest::newRow("bad serial") << head + "      \"deviceType\": 1,\n      \"pcbSerial\": \"1.200.3.4\"\n    }\n  ]\n}\n"
                                    << "bad.json:6: field modules[0].pcbSerial:";
        QTest::newRow("bad number text") << head + "      \"deviceType\": \"0xZZ\"\n    }\n  ]\n}\n"
                                         << "bad.json:5: field modules[0].deviceType: \"0xZZ\" is not a number";
        QTest::newRow("bad generator") << head + "      \"deviceType\": 1,\n      \"generators\": [\n        {\"object\": \"6401\", \"min\": 1}\n      ]\n    }\n  ]\n}\n"
                                       << "bad.json:7: field modules[0].generators[0].object: must look like";
        QTest::newRow("bad generator kind") << head + "      \"deviceType\": 1,\n      \"generators\": [{\"object\": \"6401sub1\",\n \"kind\": \"wobble\", \"min\": 1}]\n    }\n  ]\n}\n"
                                            << "bad.json:7: field modules[0].generators[0].kind:";
        QTest::newRow("fraction") << head + "      \"deviceType\": 1,\n      \"heartbeatMs\": 2.5\n    }\n  ]\n}\n"
                                  << "bad.json:6: field modules[0].heartbeatMs: must be a whole number";
        QTest::newRow("too many error fields") << head + "      \"deviceType\": 1,\n      \"errorFields\": [1,2,3,4,5,6,7,8,9]\n    }\n  ]\n}\n"
                                               << "bad.json:6: field modules[0].errorFields: holds at most 8 entries";
        QTest::newRow("event without id") << head + "      \"deviceType\": 1,\n      \"events\": [\n        {\"argument\": 1}\n      ]\n    }\n  ]\n}\n"
                                          << "bad.json:7: field modules[0].events[0].id: missing";
    }

    void badScenario()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        Scenario s;
        QString message;
        // The parse must fail and leave its reason in message. The "bad.json" passed here is the
        // file name the message's prefix shows.
        QVERIFY(!ScenarioParser::parse(text, "bad.json", s, message));
        // Messages are matched by prefix, so rows that stop after the field name accept any
        // wording of the reason.
        QVERIFY2(message.startsWith(error), qPrintable(message));
    }

    void shippedScenariosLoad()
    {
        // Each shipped scenario must both parse and bring up a vehicle, and a failed start reports
        // its reason through the same error string.
        for (const QString& name : ScenarioParser::shippedScenarios()) {
            Scenario s;
            QString error;
            QVERIFY2(ScenarioParser::load(name, s, error), qPrintable(error));
            Vehicle vehicle(s);
            QVERIFY2(vehicle.start(error), qPrintable(error));
        }
        Scenario s;
        QString error;
        // A path that cannot be read fails with the path itself as the message's prefix.
        QVERIFY(!ScenarioParser::load("/no/such/file.json", s, error));
        QVERIFY(error.startsWith("/no/such/file.json: cannot read"));
    }

    void randomFramesDoNotBringItDown()
    {
        Vehicle vehicle(simtest::scenario("system"));
        simtest::Probe probe(*vehicle.bus());
        QString error;
        QVERIFY(vehicle.start(error));
        QVERIFY(simtest::waitForMode(vehicle, 2, Module::Mode::application));
        // The fixed seed makes a failing run replay the same 20,000 frames.
        std::mt19937 random(7);
        for (int round = 0; round < 20; ++round) {
            for (int i = 0; i < 1000; ++i) {
                kaco::Message f;
                // Mostly SDO requests to the CPUs, the rest anywhere (NMT, backdoor, PDOs).
                const uint32_t r = random();
                // In three draws out of four the low two bits are nonzero, and the frame goes to
                // 0x601 or 0x602, the SDO requests to nodes 1 and 2. Otherwise any 11-bit
                // identifier from 0 to 0x7FF is used.
                f.cob_id = (r & 3) ? uint16_t(0x601 + (r >> 2) % 2) : uint16_t((r >> 2) % 0x800);
                // Length runs from 0 to 8, and about one frame in 50 is a remote request. All data
                // bytes are filled, even those past len.
                f.len = uint8_t(random() % 9);
                f.rtr = random() % 50 == 0;
                for (auto& b : f.data)
                    b = uint8_t(random());
                probe.send(f);
            }
            QTest::qWait(5); // let timers and queued writes run in between
        }
        // Whatever state the storm left: start everything and ask again.
        QTest::qWait(Module::bootWindowMs + 100);
        probe.send("000 01 00");
        probe.exchange(2, "80 00 00 00 00 00 00 00"); // end any half-done transfer
        // QTRY retries, so a node still settling from the storm has time to answer with its device
        // type.
        QTRY_COMPARE(probe.read(2, 0x1000, 0), qint64(0x30010100));
    }

    void bridgeSurvivesGarbage()
    {
        Vehicle vehicle(simtest::scenario("standalone"));
        // The bridge listens on port 0, so the system picks a free port, which is read back
        // through bridge.port().
        BridgeServer bridge(*vehicle.bus(), vehicle.faults());
        QString error;
        QVERIFY(bridge.listen(0, error));
        QVERIFY(vehicle.start(error));
        QVERIFY(simtest::waitForMode(vehicle, 5, Module::Mode::application));
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, bridge.port());
        QVERIFY(client.waitForConnected(3000));
        std::mt19937 random(3);
        QByteArray garbage;
        // About one byte in three is 0x7C and the rest are random, so that byte appears both in
        // runs and among noise.
        for (int i = 0; i < 20000; ++i)
            garbage.append(char(random() % 3 == 0 ? 0x7C : random()));
        client.write(garbage);
        // 600 bytes of 0x7C in a row follow the random part.
        client.write(QByteArray(600, '\x7C'));
        // A valid request after the garbage still gets its answer.
        TunnelCodec codec;
        // The decoder is declared outside the lambda, so the same instance sees every chunk read
        // across the retries.
        QVector<kaco::Message> answers;
        QVERIFY(QTest::qWaitFor([&] {
            // The request is sent again on every try, since earlier copies may be swallowed by
            // what is left of the garbage. Answers on 0x585 are collected until one arrives or 5 s
            // pass.
            client.write(TunnelCodec::encode(simtest::parse("605 40 00 10 00 00 00 00 00")));
            client.waitForBytesWritten(100);
            QTest::qWait(30);
            for (const kaco::Message& m : codec.parse(client.readAll()))
                if (m.cob_id == 0x585)
                    answers << m;
            return !answers.isEmpty();
        }, 5000));
        // Only the last answer is checked, because several copies of the request may each have
        // been answered.
        QCOMPARE(simtest::text(answers.last()), QStringLiteral("585 43 00 10 00 00 02 04 30"));
    }

    void controlLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("answer");
        // Each row runs against a freshly started stand-alone vehicle. Replies are matched as a
        // prefix, so error rows pin only the start of the text.
        QTest::newRow("empty") << "   " << "error: empty command";
        QTest::newRow("unknown") << "fly away" << "error: unknown command";
        QTest::newRow("no node") << "silence 99" << "error: no module with node 99";
        // 300 does not fit the node syntax, so the line is no command at all. By contrast, 99
        // parses and only then finds no module.
        QTest::newRow("node out of range") << "silence 300" << "error: unknown command";
        QTest::newRow("access of a non-CPU") << "access 5 1" << "error: node 5 is no CPU";
        QTest::newRow("leg without modules") << "leg 3 on" << "error: no module on leg 3";
        QTest::newRow("fault rate") << "fault loss 2" << "error: unknown fault";
        QTest::newRow("fault value missing") << "fault latency" << "error: fault latency takes one value";
        QTest::newRow("get of a missing entry") << "get 5 5000sub0" << "error: node 5 has no entry 5000sub0";
        // Raw control bytes and 0xFF must be refused as an ordinary unknown command.
        QTest::newRow("binary") << QString::fromLatin1("\x01\x02\xff") << "error: unknown command";
        QTest::newRow("get") << "get 5 1000sub0" << "ok 00020430";
        QTest::newRow("event") << "event 5 0x3021 4" << "ok";
        QTest::newRow("latency") << "fault latency 0" << "ok";
        QTest::newRow("channel hold") << "channel 5 6401sub7 hold 600" << "ok";
        QTest::newRow("channel sweep") << "channel 5 6401sub7 sweep 500 4500 1000" << "ok";
        // The same sweep is accepted over 1000 ms but refused over 1 ms.
        QTest::newRow("channel sweep too fast") << "channel 5 6401sub7 sweep 500 4500 1" << "error: channel N";
        QTest::newRow("switch without a driven leader") << "channel 5 6401sub9 kickdown 6401sub7 300 4000"
                                                        << "error: the leader 6401sub7 must be";
        QTest::newRow("channel of a missing entry") << "channel 5 6401sub20 hold 1" << "error: node 5 has no entry";
        QTest::newRow("channel of a missing node") << "channel 9 6401sub7 hold 1" << "error: node 9 is not running";
        QTest::newRow("no writes yet") << "writes 5" << "ok";
    }

    void controlLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, answer);
        Vehicle vehicle(simtest::scenario("standalone"));
        QString error;
        QVERIFY(vehicle.start(error));
        QVERIFY(simtest::waitForMode(vehicle, 5, Module::Mode::application));
        // Lines go straight to execute without a socket, and the reply comes back as the return
        // value.
        ControlProtocol protocol(vehicle);
        const QString reply = protocol.execute(line);
        QVERIFY2(reply.startsWith(answer), qPrintable(reply));
    }

    // Bits on the wire: 8-byte frames lie between 111 (no stuff bit) and 135 bits,
    // and long runs of equal bits cost stuff bits.
    void frameBits()
    {
        // Random identifiers and all eight data bytes, drawn from a fixed seed.
        std::mt19937 random(11);
        for (int i = 0; i < 2000; ++i) {
            kaco::Message f;
            f.cob_id = uint16_t(random() % 0x800);
            f.len = 8;
            for (auto& b : f.data)
                b = uint8_t(random());
            const int bits = CanFrameBits::count(f);
            // 111 bits is a standard 8-byte data frame with no stuff bit. Stuffing adds at most
            // one bit per four after the first, at most 24 here, which gives 135.
            QVERIFY2(bits >= 111 && bits <= 135, qPrintable(QString::number(bits)));
        }
        const kaco::Message zeros = simtest::parse("000 00 00 00 00 00 00 00 00");
        const kaco::Message alternating = simtest::parse("555 55 55 55 55 55 55 55 55");
        // 64 zero data bits alone force one stuff bit per five equal bits, so at least 12 come on
        // top of 111.
        QVERIFY(CanFrameBits::count(zeros) >= 111 + 64 / 5);
        // 0x55 alternates its bits, so its data needs no stuff bits and the frame comes out
        // shorter than the all-zero one.
        QVERIFY(CanFrameBits::count(alternating) < CanFrameBits::count(zeros));
        // A frame with no data is 111 - 64 = 47 bits unstuffed, plus at most 8 stuff bits, hence
        // 47 to 55.
        const int empty = CanFrameBits::count(simtest::parse("705"));
        QVERIFY(empty >= 47 && empty <= 55);
    }
};

QTEST_GUILESS_MAIN(TestVehicleInput)
#include "tst_vehiclesim_input.moc"
