// The firmware update service's records and decisions, driven by module models
// the way the network manager reports them.
#include "abstractdevice.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "firmwareupdater.h"

#include <QJsonObject>
#include <QStandardPaths>
#include <QtTest>

namespace {
// Builds a module the way the network manager would report it: node ID, device type, firmware
// version and ready flag, with ready defaulting to true. The test owns each device through the
// unique_ptr, so the device outlives every updater call that is given its raw pointer.
std::unique_ptr<AbstractDevice> module(int node, Commons::DeviceType type, quint32 version, bool ready = true)
{
    auto device = std::make_unique<AbstractDevice>(node);
    device->setDeviceType(type);
    device->setFwVersion(version);
    device->setIsReady(ready);
    return device;
}

void offerLocalRelease(FirmwareUpdater& updater, const QString& version)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(documents);
    QFile file(documents + "/HelmixFirmware_" + version + ".crc");
    file.open(QIODevice::WriteOnly);
    file.write("image");
    file.close();
    updater.checkForLocalUpdateFiles();
}

// Finds a module's record by comparing the "node" field, which is held as a string. If no record
// matches, it returns an empty object, so any later field lookup yields an empty string and the
// comparison fails instead of crashing.
QJsonObject record(const FirmwareUpdater& updater, int node)
{
    for (const QJsonValue& value : updater.updateNodes()) {
        if (value.toObject().value("node").toString() == QString::number(node))
            return value.toObject();
    }
    return {};
}
} // namespace

class TestFirmwareUpdater : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test, so each updater created afterwards reads its settings under
    // this application name.
    void initTestCase() { Commons::instance()->setSettingsApplicationName("Vantor"); }

    void recordsFollowTheModules()
    {
        CanOpenWrapper canOpen;
        FirmwareUpdater updater(&canOpen);
        auto accelerator = module(5, Commons::DEVTYPE_AC_STANDALONE, 0x24090904);
        auto battery = module(9, Commons::DEVTYPE_BATTERY, 0x24090904);
        // The spy is created before the ready handlers run, so it counts the signals those calls
        // emit.
        QSignalSpy nodes(&updater, &FirmwareUpdater::firmwareNodesChanged);
        updater.handleDeviceReadyChanged(accelerator.get());
        updater.handleDeviceReadyChanged(battery.get());
        QCOMPARE(updater.updateNodes().size(), 1); // batteries are left alone
        const QJsonObject entry = record(updater, 5);
        // Each hex digit pair of the version becomes one field: 0x24090904 is shown as
        // "24.09.09-04".
        QCOMPARE(entry.value("installed").toString(), QStringLiteral("24.09.09-04"));
        // Every record field is a string; the state and type are the decimal values of the enums.
        QCOMPARE(entry.value("state").toString(), QString::number(Commons::STATE_IDLE));
        QCOMPARE(entry.value("type").toString(), QString::number(uint(Commons::DEVTYPE_AC_STANDALONE)));
        QCOMPARE(entry.value("progress").toString(), QStringLiteral("0"));
        QCOMPARE(entry.value("enabled").toString(), QStringLiteral("true"));
        QVERIFY(nodes.count() >= 1);

        // Progress is stored as given and reported back as text, so 0.25 reads as "0.25".
        updater.setDownloadProgress(5, 0.25);
        updater.setUpdateEnabled(5, false);
        QCOMPARE(record(updater, 5).value("progress").toString(), QStringLiteral("0.25"));
        QCOMPARE(record(updater, 5).value("enabled").toString(), QStringLiteral("false"));

        // gone while no update runs: the record goes
        accelerator->setIsReady(false);
        updater.handleDeviceReadyChanged(accelerator.get());
        QCOMPARE(updater.updateNodes().size(), 0);
    }

    void newerReleaseMeansUpdate()
    {
        CanOpenWrapper canOpen;
        FirmwareUpdater updater(&canOpen);
        auto accelerator = module(5, Commons::DEVTYPE_AC_STANDALONE, 0x24090904);
        updater.handleDeviceReadyChanged(accelerator.get());
        QVERIFY(!updater.hasUpdate()); // no releases known yet
        QSignalSpy changed(&updater, &FirmwareUpdater::hasUpdateChanged);
        // The release version is taken from the file name, and the module's installed version is
        // older than it.
        offerLocalRelease(updater, "24100101");
        QVERIFY(updater.hasUpdate());
        QVERIFY(changed.count() >= 1);
        QCOMPARE(updater.latestVersion(), QStringLiteral("> 24.10.01-01"));
        // A known newer release moves the module's record from idle to update-available.
        QCOMPARE(record(updater, 5).value("state").toString(), QString::number(Commons::STATE_UPDATE_AVAILABLE));
    }

    void bootloaderWithoutRecordAsksForRecovery()
    {
        CanOpenWrapper canOpen;
        FirmwareUpdater updater(&canOpen);
        QSignalSpy recovery(&updater, &FirmwareUpdater::showFirmwareRecovery);
        auto stuck = module(12, Commons::DEVTYPE_BOOTLOADER_HX3, 0);
        // The expected info line is registered before the call; if the updater never logs it,
        // QtTest fails the test.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("bootloader with nodeID .*12.* is ready!"));
        updater.handleDeviceReadyChanged(stuck.get());
        QCOMPARE(recovery.count(), 1);
        // The recovery request still leaves an idle record for node 12.
        QCOMPARE(record(updater, 12).value("state").toString(), QString::number(Commons::STATE_IDLE));

        // a diagnostic CPU is expected, not a module to recover
        auto diagnostic = module(1, Commons::DEVTYPE_BOOTLOADER_HX3_CPU, 0);
        updater.handleDeviceReadyChanged(diagnostic.get());
        QCOMPARE(recovery.count(), 1);
    }

    void refusals()
    {
        CanOpenWrapper canOpen;
        FirmwareUpdater updater(&canOpen);
        // With no modules present, both diagnostic mode calls refuse and return false.
        QTest::ignoreMessage(QtInfoMsg, "No need to enter diagnostic mode");
        QVERIFY(!updater.enterDiagnosticMode());
        QTest::ignoreMessage(QtInfoMsg, "No need to exit diagnostic mode");
        QVERIFY(!updater.exitDiagnosticMode());

        QSignalSpy toasts(Commons::instance(), &Commons::onShowToast);
        QTest::ignoreMessage(QtCriticalMsg, "ERROR: requested firmware 99.99.99-99 does not exist!");
        // Asking for an unknown version logs a critical error, shows exactly one toast and leaves
        // the update state idle.
        QVERIFY(!updater.startFirmwareUpdate("99.99.99-99"));
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.at(0).at(0).toString(), QStringLiteral("Error: firmware not found: 99.99.99-99"));
        QCOMPARE(updater.fwUpdateState(), int(Commons::STATE_IDLE));
        QVERIFY(updater.manualPowerCycle());
    }
};

QTEST_GUILESS_MAIN(TestFirmwareUpdater)
#include "tst_firmwareupdater.moc"
