// The bridge transport: listing without an adapter, and the network link to a
// bridge endpoint that speaks the tunnel format (a TCP server of this test).
#include "bluetoothinterface.h"
#include "canframes.h"
#include "seriallink.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceInfo>

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// The tests drive the transport against a local QTcpServer standing in for the bridge endpoint.
// The server lives across all test functions, so each test accepts its own pending connection from
// it.
class TestBluetoothInterface : public QObject
{
    Q_OBJECT

private:
    // Listens on a free localhost port picked in initTestCase; bridgeAddress() reads that port
    // back.
    QTcpServer bridge;
    // Server side of the connection accepted in networkLinkCarriesFrames; as a socket from
    // nextPendingConnection it is a child of the server.
    QTcpSocket* bridgeSide = nullptr;

    QString bridgeAddress() const { return QStringLiteral("127.0.0.1:%1").arg(bridge.serverPort()); }

private slots:
    // Port 0 lets the system choose any free port.
    void initTestCase() { QVERIFY(bridge.listen(QHostAddress::LocalHost, 0)); }

    // With no adapter, init() warns and does not scan. updateAvailableInstances still reports
    // exactly the one configured bridge, under the name networkBridgeName gives it, and that name
    // passes bridgeNameFilter.
    void listsConfiguredBridgesOnly()
    {
        BluetoothInterface transport({bridgeAddress()});
        // This machine has no Bluetooth adapter: discovery is unavailable.
        QTest::ignoreMessage(QtWarningMsg, "no BT adapters found. aborting..");
        transport.init();
        QVERIFY(!transport.isScanning());
        QSignalSpy found(&transport, &CommInterface::availableInterface);
        transport.updateAvailableInstances();
        QCOMPARE(found.count(), 1);
        // Argument 1 of availableInterface carries the listed name.
        QCOMPARE(found.at(0).at(1).toString(), BluetoothInterface::networkBridgeName(bridgeAddress()));
        QVERIFY(found.at(0).at(1).toString().contains(BluetoothInterface::bridgeNameFilter));
        // Connecting by a name works only for names already listed, and this one never was.
        QVERIFY(!transport.connectDevice("ZE Reroze 12")); // never discovered
    }

    void discoveredBridgesByName()
    {
        // Registration lets Q_ARG carry a QBluetoothDeviceInfo through invokeMethod.
        qRegisterMetaType<QBluetoothDeviceInfo>();
        BluetoothInterface transport;
        QSignalSpy found(&transport, &CommInterface::availableInterface);
        const auto discover = [&transport](const QString& name, const QString& address,
                                           QBluetoothDeviceInfo::CoreConfigurations configurations) {
            QBluetoothDeviceInfo info(QBluetoothAddress(address), name, 0);
            info.setCoreConfigurations(configurations);
            // Calls the slot by name, synchronously, the way discovery would deliver a device, so
            // no adapter is needed.
            QMetaObject::invokeMethod(&transport, "deviceDiscovered", Qt::DirectConnection,
                                      Q_ARG(QBluetoothDeviceInfo, info));
        };
        // found ends with a single entry, so neither "Module AC" nor the lower-case "ze reroze 13"
        // gets listed.
        discover("ZE Reroze 12", "00:11:22:33:44:55", QBluetoothDeviceInfo::BaseRateCoreConfiguration);
        discover("Module AC", "00:11:22:33:44:56", QBluetoothDeviceInfo::BaseRateCoreConfiguration);
        discover("ze reroze 13", "00:11:22:33:44:57", QBluetoothDeviceInfo::BaseRateCoreConfiguration);
        // the same name again merges its link kinds and is not listed twice
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^ updated device with name: ZE Reroze 12 .* conf: 3$"));
        discover("ZE Reroze 12", "00:11:22:33:44:55", QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
        QCOMPARE(found.count(), 1);
        QCOMPARE(found.at(0).at(1).toString(), QStringLiteral("ZE Reroze 12"));
    }

    void networkLinkCarriesFrames()
    {
        // The second address has no port, so connecting to it must fail while the valid address
        // still connects.
        BluetoothInterface transport({bridgeAddress(), "no-port-here"});
        QTest::ignoreMessage(QtWarningMsg, "no BT adapters found. aborting..");
        transport.init();
        QTest::ignoreMessage(QtWarningMsg, "BT not connected! Dropping frame to send...");
        // Before any link exists, a frame to send is dropped with a warning.
        transport.sendMessage(canFrame(0x601, "x"));

        QSignalSpy connected(&transport, &CommInterface::interfaceConnected);
        QSignalSpy received(&transport, &CommInterface::receivedMessage);
        QVERIFY(!transport.connectDevice(BluetoothInterface::networkBridgeName("no-port-here")));
        QVERIFY(transport.connectDevice(BluetoothInterface::networkBridgeName(bridgeAddress())));
        // The connection is accepted on the server side after connectDevice has returned, and
        // interfaceConnected arrives later, hence the QTRY.
        QVERIFY(bridge.waitForNewConnection(5000));
        bridgeSide = bridge.nextPendingConnection();
        QTRY_COMPARE(connected.count(), 1);
        QCOMPARE(transport.linkMode(), BluetoothInterface::LinkNetwork);
        // An open network link also sets the process-wide serial link state that
        // kaco::serial_link_open reports.
        QVERIFY(kaco::serial_link_open());

        // bridge -> program, split over two writes
        const QByteArray frame = TunnelCodec::encode(canFrame(0x581, QByteArray::fromHex("4b00100105 00")));
        // The first five bytes are not a whole frame, so after 20 ms nothing may be received. The
        // decoder has to keep the partial input until the rest arrives.
        bridgeSide->write(frame.left(5));
        bridgeSide->flush();
        QTest::qWait(20);
        QCOMPARE(received.count(), 0);
        bridgeSide->write(frame.mid(5));
        QTRY_COMPARE(received.count(), 1);
        // Argument 0 of receivedMessage is the decoded kaco::Message.
        QCOMPARE(received.at(0).at(0).value<kaco::Message>().cob_id, quint16(0x581));

        // program -> bridge: delayable frames batched, a plain frame flushes all
        QByteArray atBridge;
        transport.sendMessage(canFrame(0x605, QByteArray(8, 'a'), FrameKind::delayable));
        transport.sendMessage(canFrame(0x605, QByteArray(8, 'b'), FrameKind::delayable));
        transport.sendMessage(canFrame(0x605, QByteArray(2, 'c')));
        // readAll results accumulate across the QTRY retries. 16 + 16 + 10 is the two encoded
        // 8-byte frames and the encoded 2-byte frame, and the plain frame is the last 10 bytes, so
        // the batched frames went out before it.
        QTRY_COMPARE((atBridge += bridgeSide->readAll()).size(), 16 + 16 + 10);
        QCOMPARE(atBridge.right(10), TunnelCodec::encode(canFrame(0x605, QByteArray(2, 'c'))));

        // the bridge going away is reported as a disconnection
        QSignalSpy disconnected(&transport, &CommInterface::interfaceDisconnected);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("socket error"));
        // Closing from the bridge side raises a socket error on the transport. That must end in
        // interfaceDisconnected, link mode LinkNone and a closed serial link.
        bridgeSide->disconnectFromHost();
        QTRY_COMPARE(disconnected.count(), 1);
        QCOMPARE(transport.linkMode(), BluetoothInterface::LinkNone);
        QVERIFY(!kaco::serial_link_open());
    }

    // disconnectDevice with nothing open emits nothing; after a real connection it emits
    // interfaceDisconnected once.
    void requestedDisconnect()
    {
        BluetoothInterface transport({bridgeAddress()});
        QTest::ignoreMessage(QtWarningMsg, "no BT adapters found. aborting..");
        transport.init();
        QSignalSpy connected(&transport, &CommInterface::interfaceConnected);
        QSignalSpy disconnected(&transport, &CommInterface::interfaceDisconnected);
        transport.disconnectDevice(); // nothing open: nothing happens
        QCOMPARE(disconnected.count(), 0);
        QVERIFY(transport.connectDevice(BluetoothInterface::networkBridgeName(bridgeAddress())));
        QVERIFY(bridge.waitForNewConnection(5000));
        // The unique_ptr deletes the accepted socket when the test ends rather than leaving it to
        // the server.
        std::unique_ptr<QTcpSocket> side(bridge.nextPendingConnection());
        QTRY_COMPARE(connected.count(), 1);
        transport.disconnectDevice();
        QTRY_COMPARE(disconnected.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestBluetoothInterface)
#include "tst_bluetoothinterface.moc"
