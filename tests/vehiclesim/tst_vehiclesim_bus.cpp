// The simulator's bus: the 1 Mbit/s model (arbitration, frame length, release
// times) and the virtual bus it hosts for Qt's virtual-bus clients.
#include "busserver.h"
#include "canbuslink.h"
#include "canframebits.h"
#include "freeport.h"
#include "peakcaninterface.h"
#include "simtest.h"
#include "virtualbusline.h"

#include <QCanBus>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QtTest>

#include <algorithm>

using namespace vehiclesim;
using simtest::frame;

namespace {

// Records each frame with the moment it arrived.
struct Stamping : BusEndpoint {
    void deliver(const kaco::Message& m) override
    {
        frames.append(m);
        at.append(PreciseAlarm::now());
    }
    QList<kaco::Message> frames;
    QList<qint64> at;
};

// Runs the event loop until the sink holds count frames (QTest's waits sleep
// between rounds, which would add to every frame's time).
bool waitForFrames(const Stamping& sink, int count)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (sink.frames.size() >= count)
            loop.quit();
    });
    poll.start(0);
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    if (sink.frames.size() < count)
        loop.exec();
    return sink.frames.size() >= count;
}

struct Silent : BusEndpoint {
    void deliver(const kaco::Message&) override {}
};

qint64 frameNs(const kaco::Message& m)
{
    return qint64(CanFrameBits::count(m)) * 1000;
}

// A virtual-bus client as the program has it: Qt's plugin.
struct QtClient {
    QtClient(quint16 port, const QString& channel = QStringLiteral("can0"))
        : device(QCanBus::instance()->createDevice(
              QStringLiteral("virtualcan"), QStringLiteral("tcp://127.0.0.1:%1/%2").arg(port).arg(channel)))
    {
        device->connectDevice();
        connected = QTest::qWaitFor([&] { return device->state() == QCanBusDevice::ConnectedState; }, 5000);
    }
    ~QtClient() { device->disconnectDevice(); }
    // The next frame with this identifier, or an invalid frame after a time-out.
    QCanBusFrame waitFor(quint32 id, int timeoutMs = 3000)
    {
        QCanBusFrame found(QCanBusFrame::InvalidFrame);
        QTest::qWaitFor([&] {
            while (device->framesAvailable()) {
                const QCanBusFrame f = device->readFrame();
                if (f.frameId() == id) {
                    found = f;
                    return true;
                }
            }
            return false;
        }, timeoutMs);
        return found;
    }
    std::unique_ptr<QCanBusDevice> device;
    bool connected = false;
};

// A raw socket on the bus server, for what Qt's client never sends.
struct RawClient {
    explicit RawClient(quint16 port)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        socket.waitForConnected(3000);
    }
    QByteArray waitForLine(int timeoutMs = 3000)
    {
        QTest::qWaitFor([&] { return socket.canReadLine(); }, timeoutMs);
        return socket.canReadLine() ? socket.readLine() : QByteArray();
    }
    QTcpSocket socket;
};

} // namespace

class TestVehicleBus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("qt.canbus*=false"));
    }

    // While one frame is on the wire the others wait; when it ends the lowest
    // identifier wins, whoever offered first. Each frame takes its own length.
    // A round counts only when all four were offered while the first was still
    // on the wire (a busy machine may pause the test longer than that frame);
    // every such round must show the order, and at least one must happen.
    void pacedBusArbitratesByIdentifier()
    {
        int conclusive = 0;
        for (int round = 0; round < 50 && conclusive < 3; ++round) {
            BusSegment bus("paced");
            bus.setPaced(true);
            Stamping sink;
            Silent a, b;
            bus.attach(&sink);
            bus.attach(&a);
            bus.attach(&b);
            const kaco::Message first = frame(0x705, QByteArray(1, 0x05));
            const qint64 offered = PreciseAlarm::now();
            bus.send(first, &a);
            bus.send(frame(0x585, QByteArray(8, 0x55)), &a);
            bus.send(frame(0x181, QByteArray(2, 0x01)), &b);
            bus.send(frame(0x605, QByteArray(8, 0x00)), &b);
            const bool allWaiting = PreciseAlarm::now() - offered < frameNs(first);
            QTRY_COMPARE(sink.frames.size(), 4);

            // Never before the bus could have carried them.
            qint64 end = offered;
            for (int i = 0; i < sink.frames.size(); ++i) {
                end += frameNs(sink.frames[i]);
                QVERIFY2(sink.at[i] >= end, qPrintable(QString::number(i)));
            }
            if (!allWaiting)
                continue;
            ++conclusive;
            QStringList order;
            for (const kaco::Message& m : qAsConst(sink.frames))
                order << QString::number(m.cob_id, 16);
            QCOMPARE(order, QStringList({"705", "181", "585", "605"}));
        }
        QVERIFY(conclusive > 0);
        // A shorter frame is shorter on the wire.
        QVERIFY(frameNs(frame(0x181, QByteArray(2, 1))) + 40000 < frameNs(frame(0x181, QByteArray(8, 1))));
    }

    // Single frames on an idle bus arrive when their last bit has passed, within
    // a fraction of a millisecond (not on the next millisecond tick).
    void pacedFramesLeaveOnTime()
    {
        BusSegment bus("paced");
        bus.setPaced(true);
        Stamping sink;
        Silent source;
        bus.attach(&sink);
        bus.attach(&source);
        std::vector<qint64> lateness;
        for (int i = 0; i < 21; ++i) {
            const kaco::Message m = frame(0x600 + i, QByteArray(i % 9, char(i)));
            const qint64 offered = PreciseAlarm::now();
            bus.send(m, &source);
            QVERIFY(waitForFrames(sink, i + 1));
            const qint64 late = sink.at.last() - offered - frameNs(m);
            QVERIFY(late >= 0);
            lateness.push_back(late);
            QTest::qWait(2);
        }
        std::sort(lateness.begin(), lateness.end());
        QVERIFY2(lateness[lateness.size() / 2] < 400000, qPrintable(QString::number(lateness[lateness.size() / 2])));
    }

    // Switching pacing off lets everything waiting go at once, in bus order;
    // a source that left is not skipped when its frames are handed out.
    void unpacingReleasesWaitingFrames()
    {
        BusSegment bus("paced");
        bus.setPaced(true);
        Stamping sink;
        auto* source = new Silent;
        bus.attach(&sink);
        bus.attach(source);
        for (int i = 0; i < 50; ++i)
            bus.send(frame(uint16_t(0x700 - i), QByteArray(8, char(i))), source);
        bus.detach(source);
        delete source;
        bus.setPaced(false);
        QCOMPARE(sink.frames.size(), 50);
        QCOMPARE(sink.frames[0].cob_id, uint16_t(0x700));
        QCOMPARE(sink.frames[1].cob_id, uint16_t(0x700 - 49));
        QTest::qWait(20);
        QCOMPARE(sink.frames.size(), 50);
    }

    // A receiver that answers while a frame is handed round does not overtake
    // it: every endpoint sees the request before the answer, as the bus carried them.
    void answersFollowWhatTheyAnswer()
    {
        BusSegment bus("unpaced");
        struct Answerer : BusEndpoint {
            void deliver(const kaco::Message& m) override
            {
                if (m.cob_id == 0x605)
                    bus->send(frame(0x585, QByteArray(8, 0x43)), this);
            }
            BusSegment* bus = nullptr;
        } answerer;
        answerer.bus = &bus;
        Stamping listener;
        Silent program;
        QList<kaco::Message> carried;
        connect(&bus, &BusSegment::carried, this, [&](const kaco::Message& m) { carried.append(m); });
        bus.attach(&answerer);
        bus.attach(&listener);
        bus.attach(&program);
        bus.send(frame(0x605, QByteArray(8, 0x40)), &program);
        QCOMPARE(listener.frames.size(), 2);
        QCOMPARE(listener.frames[0].cob_id, uint16_t(0x605));
        QCOMPARE(listener.frames[1].cob_id, uint16_t(0x585));
        QCOMPARE(carried.size(), 2);
        QCOMPARE(carried[0].cob_id, uint16_t(0x605));
    }

    void linesOfTheVirtualBus_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QString>("message");
        const int frameLine = int(VirtualBusLine::Kind::frame);
        const int invalid = int(VirtualBusLine::Kind::invalid);
        QTest::newRow("data frame") << QByteArray("can0:1541##4000100000000000\n") << frameLine << true << "605 40 00 10 00 00 00 00 00";
        QTest::newRow("remote request") << QByteArray("can0:1797#R#") << frameLine << true << "705 rtr";
        QTest::newRow("empty payload") << QByteArray("can0:128##") << frameLine << true << "080";
        QTest::newRow("extended, fits 16 bits") << QByteArray("can0:4660#X#aabb") << frameLine << true << "1234 AA BB";
        QTest::newRow("extended above 16 bits") << QByteArray("can0:74565#X#aabb") << frameLine << false << "";
        QTest::newRow("short extended id") << QByteArray("can0:291#X#01") << frameLine << false << "";
        QTest::newRow("flexible data rate") << QByteArray("can0:291#F#01") << frameLine << false << "";
        QTest::newRow("nine bytes") << QByteArray("can0:291##010203040506070809") << frameLine << false << "";
        QTest::newRow("odd hex") << QByteArray("can0:291##012") << invalid << false << "";
        QTest::newRow("hex identifier") << QByteArray("can0:7ff##01") << invalid << false << "";
        QTest::newRow("no channel") << QByteArray("291##01") << invalid << false << "";
        QTest::newRow("two parts") << QByteArray("can0:291#01") << invalid << false << "";
        QTest::newRow("garbage") << QByteArray("\x01\x02 hello") << invalid << false << "";
        QTest::newRow("connect") << QByteArray("connect:can0,can1\n") << int(VirtualBusLine::Kind::connect) << false << "";
    }

    void linesOfTheVirtualBus()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, kind);
        QFETCH(bool, fits);
        QFETCH(QString, message);
        const VirtualBusLine parsed = VirtualBusLine::parse(line);
        QCOMPARE(int(parsed.kind), kind);
        if (parsed.kind == VirtualBusLine::Kind::connect)
            QCOMPARE(parsed.channels, QByteArray("can0,can1"));
        kaco::Message m;
        QCOMPARE(VirtualBusLine::toMessage(parsed.frame, m), fits);
        if (!fits)
            return;
        QCOMPARE(m.rtr ? simtest::text(m) + " rtr" : simtest::text(m), message);
        // What the server sends back is the frame without its channel.
        QCOMPARE(VirtualBusLine::fromMessage(m), parsed.frame + '\n');
    }

    // Qt's client joins the simulator's bus unchanged: SDO reads reach the
    // module, frames of one client reach the others through the bus, and other
    // channels are relayed among their own clients only.
    void qtClientsOnTheHostedBus()
    {
        Scenario scenario;
        QString error;
        QVERIFY(ScenarioParser::load("standalone", scenario, error));
        scenario.modules[0].generators.clear();
        Vehicle vehicle(scenario);
        BusServer server(*vehicle.bus(), vehicle.faults(), "can0");
        bool inUse = true;
        const quint16 port = freePort();
        QVERIFY2(server.listen(port, error, inUse), qPrintable(error));
        QVERIFY(!inUse);
        QVERIFY(vehicle.start(error));
        vehicle.bus()->setPaced(true);
        simtest::Probe probe(*vehicle.bus());

        QtClient program(port), other(port), elsewhere(port, QStringLiteral("can1")), elsewhere2(port, QStringLiteral("can1"));
        QVERIFY(program.connected && other.connected && elsewhere.connected && elsewhere2.connected);
        QTRY_COMPARE(server.clientCount(), 4);
        PeakCanInterface::sendWithoutDelay(program.device.get());
        QCOMPARE(program.device->findChild<QTcpSocket*>()->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);

        kaco::Message heartbeat;
        QVERIFY(probe.waitFor(0x705, heartbeat, 0, 10000)); // the module has booted
        program.device->writeFrame(QCanBusFrame(0x605, QByteArray::fromHex("4000100000000000")));
        const QCanBusFrame answer = program.waitFor(0x585);
        QCOMPARE(answer.payload().toHex(), QByteArray("4300100000020430"));
        QVERIFY(other.waitFor(0x605).isValid()); // the request, relayed by the bus
        QVERIFY(other.waitFor(0x585).isValid());

        QCanBusFrame remote(0x123, QByteArray());
        remote.setFrameType(QCanBusFrame::RemoteRequestFrame);
        other.device->writeFrame(remote);
        const QCanBusFrame relayed = program.waitFor(0x123);
        QCOMPARE(relayed.frameType(), QCanBusFrame::RemoteRequestFrame);
        kaco::Message onBus;
        QVERIFY(probe.waitFor(0x123, onBus));
        QVERIFY(onBus.rtr);

        // An identifier kaco::Message cannot hold passes between the clients
        // unchanged, and is reported as it passes (for the recording).
        qRegisterMetaType<QCanBusFrame>();
        QSignalSpy passed(&server, &BusServer::passedBy);
        other.device->writeFrame(QCanBusFrame(0x12345, QByteArray::fromHex("aabb")));
        QCOMPARE(program.waitFor(0x12345).payload(), QByteArray::fromHex("aabb"));
        QCOMPARE(passed.size(), 1);
        const auto passing = passed.at(0).at(0).value<QCanBusFrame>();
        QVERIFY(passing.frameId() == 0x12345 && passing.hasExtendedFrameFormat() && passing.payload() == QByteArray::fromHex("aabb"));

        elsewhere.device->writeFrame(QCanBusFrame(0x321, QByteArray::fromHex("01")));
        QVERIFY(elsewhere2.waitFor(0x321).isValid());
        QTest::qWait(50);
        QVERIFY(!program.waitFor(0x321, 0).isValid());
        QVERIFY(!probe.waitFor(0x321, onBus, 0, 0));
        QCOMPARE(passed.size(), 1); // another channel is not this bus
    }

    // Joined to a bus another process hosts: a frame whose identifier a
    // kaco::Message cannot hold as it is passes the modules by (cut to 16 or
    // 11 bits it would be another frame) and is reported; the others go on.
    void extendedFramesPassTheLinkBy()
    {
        const quint16 port = freePort();
        QtClient program(port); // the first on the port hosts the bus
        QVERIFY(program.connected);
        BusSegment bus("bus");
        Faults faults;
        simtest::Probe probe(bus);
        CanBusLink link(bus, faults);
        QString error;
        QVERIFY2(link.open("virtualcan", QStringLiteral("tcp://127.0.0.1:%1/can0").arg(port), 5000, error), qPrintable(error));
        qRegisterMetaType<QCanBusFrame>();
        QSignalSpy passed(&link, &CanBusLink::passedBy);
        kaco::Message m;
        QVERIFY(QTest::qWaitFor([&] { // until the hosting client routes to the link
            program.device->writeFrame(QCanBusFrame(0x7FF, QByteArray()));
            return probe.waitFor(0x7FF, m, 0, 20);
        }, 5000));
        QCanBusFrame shortExtended(0x123, QByteArray::fromHex("03"));
        shortExtended.setExtendedFrameFormat(true);
        program.device->writeFrame(QCanBusFrame(0x18FEF100, QByteArray::fromHex("01fe")));
        program.device->writeFrame(shortExtended);
        program.device->writeFrame(QCanBusFrame(0x1234, QByteArray::fromHex("aa")));
        QVERIFY(probe.waitFor(0x1234, m));
        QTRY_COMPARE(passed.size(), 2);
        QCOMPARE(passed.at(0).at(0).value<QCanBusFrame>().frameId(), quint32(0x18FEF100));
        QCOMPARE(passed.at(1).at(0).value<QCanBusFrame>().frameId(), quint32(0x123));
        QVERIFY(!probe.waitFor(0xF100, m, 0, 0) && !probe.waitFor(0x123, m, 0, 0));
    }

    // Lines that are no frames are dropped and the connection goes on; a client
    // that sends without line ends is cut off. Another process holding the port
    // is told apart from other failures.
    void badClientsAndATakenPort()
    {
        BusSegment bus("bus");
        Faults faults;
        BusServer server(bus, faults, "can0");
        QString error;
        bool inUse = false;
        const quint16 port = freePort();
        QVERIFY(server.listen(port, error, inUse));
        simtest::Probe probe(bus);

        RawClient raw(port), listener(port);
        listener.socket.write("connect:can0\n");
        QTest::qWait(100); // the listener has joined
        raw.socket.write("connect:can0\ncan0:605#4000\nnonsense\ncan0:1541##4000100000000000\n");
        kaco::Message m;
        QVERIFY(probe.waitFor(0x605, m));
        QCOMPARE(simtest::text(m), QStringLiteral("605 40 00 10 00 00 00 00 00"));
        QCOMPARE(listener.waitForLine(), QByteArray("1541##4000100000000000\n"));
        probe.send(frame(0x585, QByteArray::fromHex("4300100000020430")));
        QCOMPARE(raw.waitForLine(), QByteArray("1413##4300100000020430\n"));

        QTRY_COMPARE(server.clientCount(), 2);
        raw.socket.write(QByteArray(10000, 'x'));
        QTRY_COMPARE(server.clientCount(), 1);

        BusServer second(bus, faults, "can0");
        QVERIFY(!second.listen(port, error, inUse));
        QVERIFY(inUse);
        QVERIFY(error.contains(QString::number(port)));
    }
};

QTEST_GUILESS_MAIN(TestVehicleBus)
#include "tst_vehiclesim_bus.moc"
