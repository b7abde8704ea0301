// The CAN adapter transport on the Qt virtual CAN bus (the same plugin path a
// PEAK adapter takes), on a bus server of this test's own.
#include "canbustrace.h"
#include "canframes.h"
#include "freeport.h"
#include "peakcaninterface.h"

#include <QCanBus>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

class TestPeakCanInterface : public QObject
{
    Q_OBJECT

private:
    QString busPrefix;
    // A plain SerialBus device on the same bus: the far end of every exchange.
    std::unique_ptr<QCanBusDevice> peer;

    std::unique_ptr<PeakCanInterface> openTransport()
    {
        auto transport = std::make_unique<PeakCanInterface>("virtualcan", busPrefix);
        QSignalSpy connected(transport.get(), &CommInterface::interfaceConnected);
        transport->updateAvailableInstances();
        if (!transport->connectDevice("virtualcan:can0"))
            return nullptr;
        if (connected.isEmpty() && !connected.wait(5000))
            return nullptr;
        // The bus server routes frames to a client only once it has joined the
        // channel, a moment after the socket connects: probe until one gets through.
        QSignalSpy received(transport.get(), &CommInterface::receivedMessage);
        const bool through = QTest::qWaitFor([&] {
            peer->writeFrame(QCanBusFrame(0x7FF, QByteArray()));
            return received.wait(20);
        }, 5000);
        QTest::qWait(20);
        while (peer->framesAvailable())
            peer->readFrame();
        return through ? std::move(transport) : nullptr;
    }

    QCanBusFrame nextPeerFrame()
    {
        if (!peer->framesAvailable() && !QTest::qWaitFor([this] { return peer->framesAvailable() > 0; }, 5000))
            return QCanBusFrame(QCanBusFrame::InvalidFrame);
        return peer->readFrame();
    }

private slots:
    void initTestCase()
    {
        busPrefix = QStringLiteral("tcp://127.0.0.1:%1/").arg(freePort());
        QString error;
        peer.reset(QCanBus::instance()->createDevice("virtualcan", busPrefix + "can0", &error));
        QVERIFY2(peer, qPrintable(error));
        QVERIFY(peer->connectDevice());
        QTRY_COMPARE(peer->state(), QCanBusDevice::ConnectedState);
    }

    void enumeration()
    {
        PeakCanInterface transport("virtualcan", busPrefix);
        QSignalSpy found(&transport, &CommInterface::availableInterface);
        QVERIFY(!transport.connectDevice("virtualcan:can0")); // no enumeration yet
        QTest::ignoreMessage(QtInfoMsg, "Available PeakCan Interfaces: ");
        QTest::ignoreMessage(QtInfoMsg, "virtualcan:can0");
        QTest::ignoreMessage(QtInfoMsg, "virtualcan:can1");
        transport.updateAvailableInstances();
        QCOMPARE(found.count(), 2);
        QCOMPARE(found.at(0).at(1).toString(), QStringLiteral("virtualcan:can0"));
        QVERIFY(!transport.connectDevice("can0"));             // the plugin's bare name is not listed
        QVERIFY(!transport.connectDevice("virtualcan:can9"));  // unknown
        QCOMPARE(PeakCanInterface().listedName("usb0"), QStringLiteral("usb0"));
    }

    void framesBothWays()
    {
        auto transport = openTransport();
        QVERIFY(transport);
        QSignalSpy received(transport.get(), &CommInterface::receivedMessage);

        // peer -> transport: a short data frame is zero-padded
        peer->writeFrame(QCanBusFrame(0x705, QByteArray::fromHex("7f")));
        QTRY_COMPARE(received.count(), 1);
        auto m = received.at(0).at(0).value<kaco::Message>();
        QCOMPARE(m.cob_id, quint16(0x705));
        QCOMPARE(m.len, quint8(1));
        QCOMPARE(m.data[0], quint8(0x7f));
        QCOMPARE(m.data[1], quint8(0));
        QVERIFY(!m.rtr);

        // a remote request arrives with rtr and length 0
        QCanBusFrame remote(0x701, QByteArray());
        remote.setFrameType(QCanBusFrame::RemoteRequestFrame);
        peer->writeFrame(remote);
        QTRY_COMPARE(received.count(), 2);
        m = received.at(1).at(0).value<kaco::Message>();
        QVERIFY(m.rtr);
        QCOMPARE(m.len, quint8(0));

        // transport -> peer: a data frame of len bytes
        transport->sendMessage(canFrame(0x605, QByteArray::fromHex("4000100000000000")));
        QCanBusFrame frame = nextPeerFrame();
        QCOMPARE(frame.frameId(), quint32(0x605));
        QCOMPARE(frame.frameType(), QCanBusFrame::DataFrame);
        QCOMPARE(frame.payload(), QByteArray::fromHex("4000100000000000"));
        QVERIFY(!frame.hasExtendedFrameFormat());

        // a remote request leaves as one, with its length (the payload's size)
        transport->sendMessage(canFrame(0x77F, QByteArray::fromHex("0102"), FrameKind::remote));
        frame = nextPeerFrame();
        QCOMPARE(frame.frameId(), quint32(0x77F));
        QCOMPARE(frame.frameType(), QCanBusFrame::RemoteRequestFrame);
        QCOMPARE(frame.payload().size(), 2);
        transport->sendMessage(canFrame(0x705, {}, FrameKind::remote));
        frame = nextPeerFrame();
        QCOMPARE(frame.frameType(), QCanBusFrame::RemoteRequestFrame);
        QCOMPARE(frame.payload().size(), 0);
        peer->writeFrame(frame); // and comes back as it left
        QTRY_COMPARE(received.count(), 3);
        m = received.at(2).at(0).value<kaco::Message>();
        QVERIFY(m.rtr && m.cob_id == 0x705 && m.len == 0);

        // identifiers of 0x800 and above leave as extended frames
        transport->sendMessage(canFrame(0x800, QByteArray::fromHex("aa")));
        frame = nextPeerFrame();
        QCOMPARE(frame.frameId(), quint32(0x800));
        QVERIFY(frame.hasExtendedFrameFormat());

        // 29-bit identifiers, which no message holds, travel as frames both ways
        QSignalSpy frames(transport.get(), &PeakCanInterface::receivedFrame);
        QCanBusFrame extended(0x18FEF100, QByteArray::fromHex("0102"));
        transport->sendFrame(extended);
        frame = nextPeerFrame();
        QCOMPARE(frame.frameId(), quint32(0x18FEF100));
        QVERIFY(frame.hasExtendedFrameFormat());
        QCOMPARE(frame.payload(), QByteArray::fromHex("0102"));
        QCanBusFrame shortExtended(0x123, QByteArray::fromHex("03"));
        shortExtended.setExtendedFrameFormat(true);
        peer->writeFrame(shortExtended);
        peer->writeFrame(extended);
        QTRY_COMPARE(frames.count(), 2);
        const auto first = frames.at(0).at(0).value<QCanBusFrame>(), second = frames.at(1).at(0).value<QCanBusFrame>();
        QVERIFY(first.frameId() == 0x123 && first.hasExtendedFrameFormat() && !PeakCanInterface::fitsMessage(first));
        QVERIFY(second.frameId() == 0x18FEF100 && !PeakCanInterface::fitsMessage(second));

        QSignalSpy disconnected(transport.get(), &CommInterface::interfaceDisconnected);
        transport->disconnectDevice();
        QCOMPARE(disconnected.count(), 1);
        transport->sendMessage(canFrame(0x605, QByteArray(1, 'x'))); // closed: dropped quietly
        QVERIFY(!QTest::qWaitFor([this] { return peer->framesAvailable() > 0; }, 200));
    }

    // Selecting the open device again keeps its link: frames keep arriving on it
    // and the selection is answered as connected.
    void connectingTheOpenDeviceAgainKeepsIt()
    {
        auto transport = openTransport();
        QVERIFY(transport);
        QSignalSpy connected(transport.get(), &CommInterface::interfaceConnected);
        QSignalSpy disconnected(transport.get(), &CommInterface::interfaceDisconnected);
        QSignalSpy received(transport.get(), &CommInterface::receivedMessage);
        QVERIFY(transport->connectDevice("virtualcan:can0"));
        QCOMPARE(connected.count(), 1);
        peer->writeFrame(QCanBusFrame(0x185, QByteArray::fromHex("01")));
        QVERIFY(received.wait(2000)); // no new device that has still to join the bus
        QCOMPARE(disconnected.count(), 0);

        // Another device is a new link.
        QVERIFY(transport->connectDevice("virtualcan:can1"));
        QTRY_COMPARE(connected.count(), 2);
        transport->disconnectDevice();
    }

    // A device that does not connect in the background (its bus server's port
    // is taken by a socket that accepts nobody) is given up after the time
    // limit and reported; choosing it again starts a new attempt.
    void connectFailingInTheBackground()
    {
        QTcpSocket blocker;
        QVERIFY(blocker.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
        PeakCanInterface transport("virtualcan", QStringLiteral("tcp://127.0.0.1:%1/").arg(blocker.localPort()));
        transport.setConnectTimeout(300);
        transport.updateAvailableInstances();
        QSignalSpy failed(&transport, &CommInterface::connectFailed);
        QSignalSpy connected(&transport, &CommInterface::interfaceConnected);
        for (int attempt = 1; attempt <= 2; ++attempt) {
            QVERIFY(transport.connectDevice("virtualcan:can0"));
            QTRY_COMPARE(failed.count(), attempt);
            QCOMPARE(failed.last().at(0).value<CommInterface*>(), &transport);
        }
        QCOMPARE(connected.count(), 0);
    }

    // The virtual bus carries no error frames, so the conversion is checked on its own.
    void errorFrameBecomesCobIdZero()
    {
        QCanBusFrame error(QCanBusFrame::ErrorFrame);
        error.setError(QCanBusFrame::BusOffError);
        error.setPayload(QByteArray::fromHex("0001"));
        const kaco::Message m = PeakCanInterface::messageFromFrame(error);
        QCOMPARE(m.cob_id, quint16(0));
        QVERIFY(!m.rtr);
        QCOMPARE(m.len, quint8(2));
    }

    // The trace line of a frame as the adapter gives it, and the frame a
    // replay makes of that line again. Error frames must not reach a trace: as
    // COB-ID 0 they would replay as NMT commands.
    void traceLinesOfBusFrames_data()
    {
        QTest::addColumn<QCanBusFrame>("frame");
        QTest::addColumn<QByteArray>("line"); // empty: not traced
        const auto make = [](quint32 id, const QByteArray& payload, bool extended, bool remote) {
            QCanBusFrame f(id, payload);
            f.setExtendedFrameFormat(extended);
            if (remote)
                f.setFrameType(QCanBusFrame::RemoteRequestFrame);
            return f;
        };
        QTest::newRow("data") << make(0x605, QByteArray::fromHex("4000100000000000"), false, false)
                              << QByteArray("605#4000100000000000");
        QTest::newRow("remote") << make(0x705, {}, false, true) << QByteArray("705#R");
        QTest::newRow("remote with length") << make(0x185, QByteArray(8, '\0'), false, true) << QByteArray("185#R8");
        QTest::newRow("29-bit") << make(0x18FEF100, QByteArray::fromHex("01fe"), true, false) << QByteArray("18FEF100#01FE");
        QTest::newRow("extended, small identifier") << make(0x123, QByteArray::fromHex("03"), true, false)
                                                    << QByteArray("00000123#03");
        QTest::newRow("extended remote") << make(0x1ABCDEF0, QByteArray(3, '\0'), true, true) << QByteArray("1ABCDEF0#R3");
        QCanBusFrame error(QCanBusFrame::ErrorFrame);
        error.setError(QCanBusFrame::BusOffError);
        error.setPayload(QByteArray::fromHex("0001"));
        QTest::newRow("error frame") << error << QByteArray();
        QCanBusFrame fd(0x123, QByteArray(12, 'x'));
        fd.setFlexibleDataRateFormat(true);
        QTest::newRow("can fd") << fd << QByteArray();
    }

    void traceLinesOfBusFrames()
    {
        QFETCH(QCanBusFrame, frame);
        QFETCH(QByteArray, line);
        CanTraceFrame traced;
        QCOMPARE(CanTrace::fromCanBusFrame(frame, 1500000, "can0", traced), !line.isEmpty());
        if (line.isEmpty())
            return;
        QCOMPARE(CanTrace::line(traced), "(0000000001.500000) can0 " + line + '\n');
        const QCanBusFrame back = CanTrace::toCanBusFrame(traced);
        QCOMPARE(back.frameId(), frame.frameId());
        QCOMPARE(back.frameType(), frame.frameType());
        QCOMPARE(back.hasExtendedFrameFormat(), frame.hasExtendedFrameFormat());
        QCOMPARE(back.payload().size(), frame.payload().size());
        if (frame.frameType() == QCanBusFrame::DataFrame)
            QCOMPARE(back.payload(), frame.payload());
    }

    // A bus that goes away under an open link (its server ends) is reported as a
    // disconnection of the transport's own, so the program can tell the user.
    void lostBusIsReported()
    {
        QTcpServer bus; // stands in for a bus server in another process
        QVERIFY(bus.listen(QHostAddress::LocalHost, 0));
        PeakCanInterface transport("virtualcan", QStringLiteral("tcp://127.0.0.1:%1/").arg(bus.serverPort()));
        QSignalSpy connected(&transport, &CommInterface::interfaceConnected);
        QSignalSpy disconnected(&transport, &CommInterface::interfaceDisconnected);
        transport.updateAvailableInstances();
        QVERIFY(transport.connectDevice("virtualcan:can0"));
        QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(bus.hasPendingConnections(), 5000);
        QTcpSocket* link = bus.nextPendingConnection();
        QCOMPARE(disconnected.count(), 0);
        link->abort();
        QTRY_COMPARE_WITH_TIMEOUT(disconnected.count(), 1, 5000);
        QTest::qWait(100);
        QCOMPARE(disconnected.count(), 1);
        transport.sendMessage(canFrame(0x605, QByteArray(1, 'x'))); // gone: dropped quietly
    }

    void disconnectWithoutDevice()
    {
        PeakCanInterface transport("virtualcan", busPrefix);
        QSignalSpy disconnected(&transport, &CommInterface::interfaceDisconnected);
        transport.disconnectDevice();
        QCOMPARE(disconnected.count(), 1);
    }

    void frameFlags()
    {
        PeakCanInterface transport;
        QCanBusFrame frame(0x100, QByteArray("x"));
        QCOMPARE(transport.frameFlags(frame), QStringLiteral(" --- "));
        frame.setBitrateSwitch(true);
        frame.setLocalEcho(true);
        QCOMPARE(transport.frameFlags(frame), QStringLiteral(" B-L "));
    }
};

QTEST_GUILESS_MAIN(TestPeakCanInterface)
#include "tst_peakcaninterface.moc"
