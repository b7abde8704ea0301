// End to end through a bridge: the program's bridge transport on its own thread,
// the CANopen stack on another, and the vehicle simulator's bridge endpoint with
// a standalone accelerator module behind it.
#include "bluetoothinterface.h"
#include "bridgeserver.h"
#include "master/master.h"
#include "scenario.h"
#include "seriallink.h"
#include "vehicle.h"

#include <QThread>
#include <QtConcurrent>
#include <QtTest>

using namespace vehiclesim;

class TestBridgeEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    // Builds the simulator from the "standalone" scenario and serves its bus through a
    // BridgeServer on a free port. It then connects a transport and a CANopen master, each on its
    // own thread, and reads one object over SDO through the bridge.
    void readThroughTheBridge()
    {
        Scenario scenario;
        QString error;
        QVERIFY2(ScenarioParser::load("standalone", scenario, error), qPrintable(error));
        Vehicle vehicle(scenario);
        BridgeServer bridge(*vehicle.bus(), vehicle.faults());
        QVERIFY2(bridge.listen(0, error), qPrintable(error));
        QVERIFY2(vehicle.start(error), qPrintable(error));

        QThread interfaceThread;
        QThread masterThread;
        // Created with new and no parent because setThread hands it to interfaceThread. It is
        // removed by deleteLater on that thread before the thread stops.
        auto* transport = new BluetoothInterface({QStringLiteral("127.0.0.1:%1").arg(bridge.port())});
        transport->setThread(&interfaceThread);
        kaco::Master master;
        master.moveToThread(&masterThread);
        // Queued connections carry frames between the two threads in both directions: received
        // frames to the master, and the core's outgoing frames to the transport.
        connect(transport, &CommInterface::receivedMessage, &master, &kaco::Master::receivedMessage,
                Qt::QueuedConnection);
        connect(&master.core, &kaco::Core::sendMessage, transport, &CommInterface::sendMessage, Qt::QueuedConnection);
        interfaceThread.start();
        masterThread.start();

        QSignalSpy connected(transport, &CommInterface::interfaceConnected);
        // connectDevice is invoked on the interface thread, where the transport lives, instead of
        // being called from this thread.
        QMetaObject::invokeMethod(transport, "connectDevice", Qt::QueuedConnection,
                                  Q_ARG(QString, BluetoothInterface::networkBridgeName(
                                                     QStringLiteral("127.0.0.1:%1").arg(bridge.port()))));
        QVERIFY(connected.wait(5000));
        QVERIFY(kaco::serial_link_open());

        // The module's device type, read over SDO while this thread keeps the
        // simulator running.
        QFuture<std::vector<uint8_t>> upload = QtConcurrent::run([&master] {
            // The blocking upload runs on a pool thread so that this thread's event loop, spun by
            // QTRY, keeps the simulator serving. Each failure throws; after attempt 20, the 21st
            // try, an empty vector is returned, and the comparison below then fails.
            for (int attempt = 0;; ++attempt) {
                try {
                    return master.core.sdo.upload(5, 0x1000, 0);
                } catch (const std::exception&) {
                    if (attempt == 20) // the module may still be booting
                        return std::vector<uint8_t>();
                }
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(upload.isFinished(), 15000);
        const std::vector<uint8_t> type = upload.result();
        // The bytes the upload of object 0x1000 subindex 0 must return.
        QCOMPARE(type, (std::vector<uint8_t>{0x00, 0x02, 0x04, 0x30}));

        // Teardown order: disconnect, wait for the link to close, delete the transport on its own
        // thread, then stop both threads.
        QMetaObject::invokeMethod(transport, "disconnectDevice", Qt::QueuedConnection);
        QTRY_VERIFY(!kaco::serial_link_open());
        QMetaObject::invokeMethod(transport, "deleteLater");
        interfaceThread.quit();
        interfaceThread.wait();
        masterThread.quit();
        masterThread.wait();
    }
};

QTEST_GUILESS_MAIN(TestBridgeEndToEnd)
#include "tst_bridge_endtoend.moc"
