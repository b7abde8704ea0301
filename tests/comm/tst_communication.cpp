// The transport owner on its threads: listing, connecting, disconnecting, losing
// the link, and the scanning state across transports.
#include "bluetoothinterface.h"
#include "commons.h"
#include "communication.h"
#include "peakcaninterface.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

namespace {
// A transport whose scanning state the test sets.
class ScanningTransport : public CommInterface
{
    Q_OBJECT

public:
    // The value isScanning reports to the owner; setting it through setScanning also emits
    // scanningChanged so the owner re-reads it.
    bool scanning = false;

public slots:
    bool isScanning() override { return scanning; }
    void sendMessage(kaco::Message) override {}
    void updateAvailableInstances() override {}
    bool connectDevice(QString) override { return false; }
    void init() override {}
    void disconnectDevice() override {}
    // Always emits scanningChanged, even when on equals the current value, so the owner sees
    // repeated edges and must collapse them itself.
    void setScanning(bool on)
    {
        scanning = on;
        emit scanningChanged();
    }
};

// A Communication whose transports are the two ScanningTransport objects, so the combined scanning
// state can be driven from the test without any hardware or network.
class TwoScanners : public Communication
{
public:
    ScanningTransport* first = new ScanningTransport;
    ScanningTransport* second = new ScanningTransport;

protected:
    QList<CommInterface*> createTransports() override { return {first, second}; }
};

// Reads the first argument of the index-th recorded interfacesChanged emission as a string list;
// index must be below spy.count().
QStringList names(const QSignalSpy& spy, int index) { return spy.at(index).at(0).toStringList(); }
} // namespace

class TestCommunication : public QObject
{
    Q_OBJECT

private:
    // Local TCP server acting as a network bridge; connecting to bridgeName makes the transport
    // open a socket to it.
    QTcpServer bridge;
    QThread commThread;
    // Created in initTestCase and handed commThread by setThread, so the test reaches it through
    // invoke as queued calls and removes it with deleteLater.
    Communication* comm = nullptr;
    QString bridgeName;

    // Queues a call to the named slot on comm's thread; a null argument selects the call without
    // parameters, while an empty but non-null string is still passed on.
    void invoke(const char* method, const QString& argument = QString())
    {
        if (argument.isNull())
            QMetaObject::invokeMethod(comm, method, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(comm, method, Qt::QueuedConnection, Q_ARG(QString, argument));
    }

    // Waits up to five seconds for the transport to open its socket and returns the server side,
    // or nullptr on timeout; the tests hold it in a unique_ptr so it closes at the end of each
    // function.
    QTcpSocket* acceptBridgeConnection()
    {
        if (!QTest::qWaitFor([this] { return bridge.hasPendingConnections(); }, 5000))
            return nullptr;
        return bridge.nextPendingConnection();
    }

private slots:
    void initTestCase()
    {
        // Port 0 lets the system choose a free port, read back below for the bridge name and the
        // bridge setting.
        QVERIFY(bridge.listen(QHostAddress::LocalHost, 0));
        bridgeName = BluetoothInterface::networkBridgeName(QStringLiteral("127.0.0.1:%1").arg(bridge.serverPort()));
        Commons* commons = Commons::instance();
        commons->setSettingsApplicationName("Vantor");
        commons->setSetting("interfaces/canPlugins", QStringList{"virtualcan"});
        // The probe only lends a free port for the virtual CAN server setting; it stops listening
        // when initTestCase returns.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        commons->setSetting("interfaces/virtualCanServer", QStringLiteral("tcp://127.0.0.1:%1").arg(probe.serverPort()));
        // Lists this server as host:port; refreshListsEveryInstance expects bridgeName among the
        // refreshed names.
        commons->setSetting("interfaces/networkBridges", QStringList{bridge.serverAddress().toString() + ":"
                                                                     + QString::number(bridge.serverPort())});

        comm = new Communication;
        comm->setThread(&commThread, "CommThread");
        commThread.start();
        // The interface thread shows up as a child of comm only once the started thread has set it
        // up, so it is polled with QTRY.
        QCOMPARE(commThread.objectName(), QStringLiteral("CommThread"));
        QTRY_VERIFY(comm->findChild<QThread*>("interfaceThread"));
    }

    void cleanupTestCase()
    {
        // Posted before quit, while comm's thread still has a running event loop to receive the
        // call.
        QMetaObject::invokeMethod(comm, "deleteLater");
        commThread.quit();
        commThread.wait();
    }

    void settingsDefaults()
    {
        Commons* commons = Commons::instance();
        const QVariant plugins = commons->getSetting("interfaces/canPlugins");
        // Clears both the in-memory value and the stored ini value so canPlugins falls back to its
        // default list; the saved value is put back so later tests still see only virtualcan.
        commons->setSetting("interfaces/canPlugins", QVariant());
        QSettings(QSettings::IniFormat, QSettings::UserScope, "Pandor", "Vantor").remove("interfaces/canPlugins");
        QCOMPARE(Communication::canPlugins(), (QStringList{"peakcan", "socketcan", "virtualcan"}));
        commons->setSetting("interfaces/canPlugins", plugins);
        QCOMPARE(Communication::canPlugins(), QStringList{"virtualcan"});
    }

    void refreshListsEveryInstance()
    {
        QSignalSpy lists(comm, &Communication::interfacesChanged);
        invoke("refreshInterfaces");
        // One refresh gives four emissions: the empty list, then a list that grows by one name for
        // each of the three instances.
        QTRY_COMPARE(lists.count(), 4); // empty, then one list per instance
        QCOMPARE(names(lists, 0), QStringList());
        QCOMPARE(names(lists, 3).size(), 3);
        QVERIFY(names(lists, 3).contains("virtualcan:can0"));
        QVERIFY(names(lists, 3).contains(bridgeName));
        // every list holds all names so far
        for (int i = 1; i < 4; ++i)
            QCOMPARE(names(lists, i).size(), i);
    }

    void connectAndDisconnectOnRequest()
    {
        QSignalSpy lists(comm, &Communication::interfacesChanged);
        invoke("refreshInterfaces");
        QTRY_COMPARE(lists.count(), 4);
        QSignalSpy changed(comm, &Communication::interfaceConnectedChanged);
        QSignalSpy lost(comm, &Communication::interfaceLost);
        QSignalSpy failed(comm, &Communication::interfaceConnectFailed);
        // An unknown name must be reported through interfaceConnectFailed carrying that name, not
        // as a lost link.
        invoke("connectInterface", "no such interface");
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("no such interface"));
        invoke("connectInterface", bridgeName);
        std::unique_ptr<QTcpSocket> side(acceptBridgeConnection());
        QVERIFY(side);
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(1).toBool(), true);

        invoke("disconnectInterface");
        QTRY_COMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(1).toBool(), false);
        // Gives a late interfaceLost time to arrive; a requested disconnect must not count as a
        // loss.
        QTest::qWait(50);
        QCOMPARE(lost.count(), 0);
        QCOMPARE(failed.count(), 1);
    }

    void linkLostByItself()
    {
        QSignalSpy changed(comm, &Communication::interfaceConnectedChanged);
        QSignalSpy lost(comm, &Communication::interfaceLost);
        // Records the arrival order across both signals, which separate spies cannot show.
        QList<QString> order;
        QObject receiver; // ends the connections with this test function
        connect(comm, &Communication::interfaceConnectedChanged, &receiver,
                [&order](CommInterface*, bool on) { order << (on ? "connected" : "disconnected"); });
        connect(comm, &Communication::interfaceLost, &receiver, [&order] { order << "lost"; });
        invoke("connectInterface", bridgeName);
        std::unique_ptr<QTcpSocket> side(acceptBridgeConnection());
        QVERIFY(side);
        QTRY_COMPARE(changed.count(), 1);
        // Closing from the server side drops the link without any request from the program.
        side->disconnectFromHost();
        QTRY_COMPARE(lost.count(), 1);
        // The spies count on the transport's thread; the order arrives here queued.
        QTRY_COMPARE(order, (QList<QString>{"connected", "disconnected", "lost"}));
    }

    void switchingInterfacesClosesTheOpenOne()
    {
        QSignalSpy lists(comm, &Communication::interfacesChanged);
        invoke("refreshInterfaces");
        QTRY_COMPARE(lists.count(), 4);
        QSignalSpy changed(comm, &Communication::interfaceConnectedChanged);
        QSignalSpy lost(comm, &Communication::interfaceLost);
        invoke("connectInterface", bridgeName);
        std::unique_ptr<QTcpSocket> side(acceptBridgeConnection());
        QVERIFY(side);
        QTRY_COMPARE(changed.count(), 1);
        // Choosing the virtual CAN interface while the bridge is open: the test expects the bridge
        // closed and then the new interface opened, three notifications in all.
        invoke("connectInterface", "virtualcan:can0");
        QTRY_COMPARE(changed.count(), 3);
        QCOMPARE(changed.at(1).at(1).toBool(), false); // the bridge closed first
        QCOMPARE(changed.at(2).at(1).toBool(), true);
        // The virtual CAN instance is served by a PeakCanInterface transport, as the cast checks.
        QVERIFY(qobject_cast<PeakCanInterface*>(changed.at(2).at(0).value<CommInterface*>()));
        QCOMPARE(lost.count(), 0);
        invoke("disconnectInterface");
        QTRY_COMPARE(changed.count(), 4);
    }

    void scanningChangesOncePerEdge()
    {
        TwoScanners scanners;
        // scanners lives on the test thread, so init is called directly rather than queued.
        scanners.init();
        QSignalSpy scanning(&scanners, &Communication::scanningChanged);
        scanners.first->setScanning(true);
        scanners.second->setScanning(true);
        QTRY_COMPARE(scanning.count(), 1);
        QVERIFY(scanners.isScanning());
        scanners.first->setScanning(false);
        // The second transport still scans, so the combined state stays on and no change may be
        // emitted during this pause.
        QTest::qWait(20);
        QCOMPARE(scanning.count(), 1);
        scanners.second->setScanning(false);
        QTRY_COMPARE(scanning.count(), 2);
        QVERIFY(!scanners.isScanning());
    }
};

QTEST_GUILESS_MAIN(TestCommunication)
#include "tst_communication.moc"
