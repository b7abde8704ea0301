// Whole firmware updates end to end: the update service and the network manager
// on a virtual CAN bus (transport on its own thread) against the vehicle
// simulator in this process, releases served by a real HTTP server on loopback.
#include "abstractdevice.h"
#include "canbuslink.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "firmwareimage.h"
#include "firmwareupdater.h"
#include "localhttpserver.h"
#include "scenario.h"
#include "simvehicle.h"
#include "vehicle.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// Stamps whose hex digits read as the release text; newVersion, for example, is shown as
// "24.10.01-01".
constexpr quint32 installedVersion = 0x24090904; // what the scenarios' modules run
constexpr quint32 newVersion = 0x24100101;

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Inside a void helper, a failed QVERIFY ends only this helper.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Scans the JSON records from updateNodes() for the one whose "node" string matches and returns
// the field as a string. It returns an empty string when the node has no record, so any state
// comparison then fails.
QString nodeField(const FirmwareUpdater& updater, int node, const QString& field)
{
    for (const QJsonValue& value : updater.updateNodes()) {
        if (value.toObject().value("node").toString() == QString::number(node))
            return value.toObject().value(field).toString();
    }
    return QString();
}

QString nodeState(const FirmwareUpdater& updater, int node)
{
    return nodeField(updater, node, "state");
}
} // namespace

class TestFirmwareUpdateEndToEnd : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir served;
    LocalHttpServer http;
    QString busPrefix;
    // Lives for the whole test case; the four members below are rebuilt by each test and dropped
    // in cleanup().
    std::unique_ptr<simvehicle::BusHost> host;

    std::unique_ptr<vehiclesim::Vehicle> vehicle;
    std::unique_ptr<vehiclesim::CanBusLink> link;
    std::unique_ptr<simvehicle::ProgramSide> program;
    std::unique_ptr<FirmwareUpdater> updater;

    static vehiclesim::Scenario shipped(const QString& scenarioName)
    {
        vehiclesim::Scenario scenario;
        QString error;
        // Every test needs its scenario, so a load failure stops the whole process with the
        // parser's message.
        if (!vehiclesim::ScenarioParser::load(scenarioName, scenario, error))
            qFatal("%s", qPrintable(error));
        return scenario;
    }

    void startVehicle(const QString& scenarioName) { startVehicle(shipped(scenarioName)); }

    // Stand-alone modules 5 and 6; the second may lack a usable application.
    static vehiclesim::Scenario twoStandaloneModules(bool secondApplicationValid)
    {
        // Node 6 is a copy of the shipped module with both serials raised by one, so the two
        // modules differ.
        vehiclesim::Scenario scenario = shipped("standalone");
        vehiclesim::ModuleSpec second = scenario.modules.first();
        second.nodeId = 6;
        second.moduleSerial += 1;
        second.pcbSerial += 1;
        // When this is false, node 6 is expected to come up as a DEVTYPE_BOOTLOADER device.
        second.applicationValid = secondApplicationValid;
        scenario.modules.append(second);
        return scenario;
    }

    // A stuck node's bootloader takes ten minutes to erase: its flash never reports back.
    void startVehicle(vehiclesim::Scenario scenario, int stuckNode = 0)
    {
        QString error;
        for (vehiclesim::ModuleSpec& module : scenario.modules)
            module.eraseMs = module.nodeId == stuckNode ? 600000 : 300; // the bootloader's erase, shortened
        // Built in order: the vehicle; then the link carrying its bus onto the virtual CAN bus
        // named busPrefix + "can0"; then the program side on the same prefix; then the updater on
        // the program's wrapper. The vehicle is started last.
        vehicle = std::make_unique<vehiclesim::Vehicle>(scenario);
        link = std::make_unique<vehiclesim::CanBusLink>(*vehicle->bus(), vehicle->faults());
        QVERIFY2(link->open("virtualcan", busPrefix + "can0", 5000, error), qPrintable(error));
        program = std::make_unique<simvehicle::ProgramSide>(busPrefix);
        QVERIFY(program->ok);
        updater = std::make_unique<FirmwareUpdater>(program->wrapper);
        QVERIFY2(vehicle->start(error), qPrintable(error));
    }

    // Serves the channel's index and (where given) its image.
    void publish(const QString& channel, const QString& fileName, const QByteArray& content)
    {
        const QString folder = served.filePath("software/HelmixFirmware/" + channel);
        // The index names a single image. The image is written only when content is given, so
        // missingImage can list a file the server lacks.
        writeFile(folder + "/index.txt", fileName.toLatin1() + "\n");
        if (!content.isEmpty())
            writeFile(folder + "/" + fileName, content);
        // The next refresh with the default channel reads this channel;
        // standaloneModuleWithIgnition expects "standalone" in releaseChannelUpdated.
        Commons::instance()->setSetting("RemoteBranch", channel);
    }

    Commons::DeviceType simulatedType(int node) const
    {
        // The device type the simulated module is given, used where leg modules are of different
        // kinds.
        return Commons::DeviceType(vehicle->module(node)->state().spec.deviceType);
    }

    // Polls for up to 15 s until the node exists, is ready and has the given type; it returns
    // nullptr if that never happens. Checking the type tells a module's bootloader apart from its
    // application on the same node.
    AbstractDevice* readyModule(int node, Commons::DeviceType type)
    {
        AbstractDevice* dev = nullptr;
        [[maybe_unused]] const bool found = QTest::qWaitFor(
            [&] {
                dev = program->wrapper->device(quint8(node));
                return dev && dev->isReady() && dev->deviceType() == type;
            },
            15000);
        return found ? dev : nullptr;
    }

private slots:
    void initTestCase()
    {
        Commons::instance()->setSettingsApplicationName("Vantor");
        QVERIFY(http.start(served.path()));
        Commons::instance()->setSetting("MediatorAddress", http.hostAndPort());
        // freePort() picks the port for the TCP bus that the BusHost serves and the link and
        // program side join.
        busPrefix = QStringLiteral("tcp://127.0.0.1:%1/").arg(freePort());
        host = std::make_unique<simvehicle::BusHost>(busPrefix);
    }

    void cleanup()
    {
        // Dropped in the reverse order of creation: the updater works on the program's wrapper,
        // and the link holds the vehicle's bus.
        updater.reset();
        program.reset();
        link.reset();
        vehicle.reset();
    }

    void cleanupTestCase() { host.reset(); }

    // A module without any CPU: the user switches the ignition, the backdoor
    // keeps the module in its bootloader, it is flashed and reset into the new
    // firmware.
    void standaloneModuleWithIgnition()
    {
        QElapsedTimer clock;
        clock.start();
        publish("standalone", "HelmixFirmware_24100101.crc", firmwareImage(newVersion, 4096));
        startVehicle("standalone");
        QSignalSpy devices(updater.get(), &FirmwareUpdater::devicesChanged);
        QVERIFY(readyModule(5, Commons::DEVTYPE_AC_STANDALONE));
        QTRY_VERIFY(devices.count() >= 1); // the module's record came

        QSignalSpy channels(updater.get(), &FirmwareUpdater::releaseChannelUpdated);
        QSignalSpy dialogs(updater.get(), &FirmwareUpdater::showUpdateDialog);
        // Going online refreshes the channel set by publish() and downloads its image.
        updater->setIsOnline(true); // refreshes the default channel
        QTRY_COMPARE_WITH_TIMEOUT(updater->latestVersion(), QStringLiteral("24.10.01-01"), 10000);
        QTRY_VERIFY(updater->hasUpdate());
        // Exactly one channel update and one update dialog, and node 5 is marked as having an
        // update.
        QCOMPARE(channels.count(), 1);
        QCOMPARE(channels.at(0).at(0).toString(), QStringLiteral("standalone"));
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(nodeState(*updater, 5), QString::number(Commons::STATE_UPDATE_AVAILABLE));

        QSignalSpy states(updater.get(), &FirmwareUpdater::firmwareUpdateStateChanged);
        QSignalSpy done(program->wrapper, &CanOpenWrapper::firmwareUpdateDone);
        QVERIFY(updater->startFirmwareUpdate("24.10.01-01"));
        QCOMPARE(updater->fwUpdateState(), int(Commons::STATE_POWER_OFF));
        // True here because no CPU can switch the supply.
        QVERIFY(updater->manualPowerCycle()); // no CPU can switch the supply: the user must

        // It waits for the user however long it takes.
        QTest::qWait(1000);
        // After a second of waiting it is still POWER_OFF, and the module still runs its
        // application.
        QCOMPARE(updater->fwUpdateState(), int(Commons::STATE_POWER_OFF));
        QCOMPARE(vehicle->module(5)->mode(), vehiclesim::Module::Mode::application);

        // Ignition off moves the update to BOOT_BOOTLOADER with the backdoor running; after
        // ignition on, the module must come up in its bootloader within 5 s.
        vehicle->setIgnition(false);
        QTRY_COMPARE_WITH_TIMEOUT(updater->fwUpdateState(), int(Commons::STATE_BOOT_BOOTLOADER), 10000);
        QVERIFY(program->wrapper->isBackDoorRunning());
        vehicle->setIgnition(true);
        QVERIFY(QTest::qWaitFor([&] { return vehicle->module(5)->mode() == vehiclesim::Module::Mode::bootloader; },
                                5000));

        QTRY_COMPARE_WITH_TIMEOUT(updater->fwUpdateState(), int(Commons::STATE_UPDATE_DONE), 30000);
        // At the end the backdoor has stopped, and one firmwareUpdateDone reports node 5 as
        // successful.
        QVERIFY(!program->wrapper->isBackDoorRunning());
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.at(0).at(0).value<quint8>(), quint8(5));
        QVERIFY(done.at(0).at(1).toBool());
        QCOMPARE(vehicle->module(5)->mode(), vehiclesim::Module::Mode::application);
        QCOMPARE(vehicle->module(5)->state().firmwareVersion, newVersion);

        // The states in their order, and the module's own report of its firmware.
        QList<int> seen;
        // qAsConst keeps the spy's list from detaching while it is iterated.
        for (const QList<QVariant>& change : qAsConst(states))
            seen.append(change.at(0).toInt());
        // The five states, each exactly once and in this order.
        QCOMPARE(seen, (QList<int>{Commons::STATE_POWER_OFF, Commons::STATE_BOOT_BOOTLOADER,
                                   Commons::STATE_FLASH_FIRMWARE, Commons::STATE_BOOT_FIRMWARE,
                                   Commons::STATE_UPDATE_DONE}));
        AbstractDevice* module = readyModule(5, Commons::DEVTYPE_AC_STANDALONE);
        QVERIFY(module);
        QTRY_COMPARE(module->fwVersion(), newVersion);
        // The node's record follows the device later, hence the retry.
        QTRY_COMPARE(nodeState(*updater, 5), QString::number(Commons::STATE_UPDATE_DONE));
        QVERIFY(!updater->hasUpdate());
        qInfo() << "standalone update took" << clock.elapsed() << "ms";
    }

    // A two-leg system: diagnostic mode entered with the ignition prompts, the
    // legs switched off and on through the CPUs' supply, every enabled module
    // flashed in turn (a CPU among them), the CPUs' time-outs restored,
    // diagnostic mode left again.
    void systemInDiagnosticMode()
    {
        QElapsedTimer clock;
        clock.start();
        publish("system", "HelmixFirmware_24100101.crc", firmwareImage(newVersion, 4096));
        startVehicle("system");
        QVERIFY(readyModule(1, Commons::DEVTYPE_CPU));
        QVERIFY(readyModule(2, Commons::DEVTYPE_CPU));
        updater->setIsOnline(true);
        QTRY_COMPARE_WITH_TIMEOUT(updater->latestVersion(), QStringLiteral("24.10.01-01"), 10000);

        // Ignition off and on when asked; the backdoor keeps the CPUs in their bootloaders.
        QSignalSpy prompts(updater.get(), &FirmwareUpdater::requestIgnitionToggle);
        QSignalSpy diagStates(updater.get(), &FirmwareUpdater::diagModeStateChanged);
        // The first prompt asks for ignition off (false); the second, which comes once it is off,
        // asks for ignition on (true).
        QVERIFY(updater->enterDiagnosticMode());
        QCOMPARE(prompts.count(), 1);
        QCOMPARE(prompts.at(0).at(0).toBool(), false);
        vehicle->setIgnition(false);
        QTRY_VERIFY_WITH_TIMEOUT(prompts.count() >= 2, 10000);
        QCOMPARE(prompts.at(1).at(0).toBool(), true);
        vehicle->setIgnition(true);
        // Back to IDLE after passing through ENTER and then WAIT.
        QTRY_COMPARE_WITH_TIMEOUT(updater->diagModeState(), int(FirmwareUpdater::STATE_IDLE), 20000);
        QCOMPARE(diagStates.at(0).at(0).toInt(), int(FirmwareUpdater::STATE_ENTER));
        QCOMPARE(diagStates.at(1).at(0).toInt(), int(FirmwareUpdater::STATE_WAIT));
        // Both CPUs are in diagnostic mode, and CPU 1 is held in its bootloader.
        QCOMPARE(program->wrapper->systemCPUsDiagnostic().size(), 2);
        QCOMPARE(vehicle->module(1)->mode(), vehiclesim::Module::Mode::bootloader);
        qInfo() << "diagnostic mode entered after" << clock.elapsed() << "ms";

        // The leg modules, powered by the CPUs, on the outer bus.
        const QList<int> legModules{33, 34, 35, 49, 50, 51, 52};
        for (int node : legModules)
            QVERIFY2(readyModule(node, simulatedType(node)), qPrintable(QString::number(node)));
        QTRY_VERIFY(updater->hasUpdate());

        // CPU 2 and the car interface stay as they are.
        updater->setUpdateEnabled(2, false);
        updater->setUpdateEnabled(51, false);
        const QList<int> flashed{1, 33, 34, 35, 49, 50, 52};
        QSignalSpy done(program->wrapper, &CanOpenWrapper::firmwareUpdateDone);
        QVERIFY(updater->startFirmwareUpdate("24.10.01-01"));
        // False here, since the CPUs switch the supply themselves.
        QVERIFY(!updater->manualPowerCycle());
        // On timeout, the vehicle's state and the node records are logged before the test fails.
        if (!QTest::qWaitFor([&] { return updater->fwUpdateState() == Commons::STATE_UPDATE_DONE; }, 60000)) {
            qWarning().noquote() << vehicle->describe().join("\n");
            qWarning() << updater->updateNodes();
            QFAIL("the update did not finish");
        }
        QList<int> results;
        for (const QList<QVariant>& result : qAsConst(done)) {
            results.append(result.at(0).toInt());
            QVERIFY(result.at(1).toBool());
        }
        QCOMPARE(results, flashed); // one by one, in node order
        for (int node : legModules) {
            // Nodes that were not flashed must still report the installed version, both in the
            // simulator and in the program.
            const quint32 expected = flashed.contains(node) ? newVersion : installedVersion;
            QCOMPARE(vehicle->module(node)->state().firmwareVersion, expected);
            AbstractDevice* module = readyModule(node, simulatedType(node));
            QVERIFY(module);
            QCOMPARE(module->fwVersion(), expected);
        }
        QCOMPARE(vehicle->module(1)->state().firmwareVersion, newVersion);
        QCOMPARE(vehicle->module(2)->state().firmwareVersion, installedVersion);
        // Both CPUs have a timeout of 5000 again, CPU 2 included, which was not flashed.
        QCOMPARE(program->wrapper->device(1)->timeout(), 5000);
        QCOMPARE(program->wrapper->device(2)->timeout(), 5000);
        QTRY_COMPARE(nodeState(*updater, 33), QString::number(Commons::STATE_UPDATE_DONE));
        // Node 51 still has an update, so hasUpdate() stays true.
        QCOMPARE(nodeState(*updater, 51), QString::number(Commons::STATE_UPDATE_AVAILABLE));
        QVERIFY(updater->hasUpdate());
        qInfo() << "modules updated after" << clock.elapsed() << "ms";

        // Leaving: the CPUs boot their new application.
        prompts.clear();
        QVERIFY(updater->exitDiagnosticMode());
        // Leaving starts at EXIT and again asks for ignition off, then on.
        QCOMPARE(updater->diagModeState(), int(FirmwareUpdater::STATE_EXIT));
        QTRY_VERIFY_WITH_TIMEOUT(!prompts.isEmpty(), 10000);
        QCOMPARE(prompts.at(0).at(0).toBool(), false);
        vehicle->setIgnition(false);
        QTRY_VERIFY_WITH_TIMEOUT(prompts.count() >= 2, 10000);
        QCOMPARE(prompts.at(1).at(0).toBool(), true);
        vehicle->setIgnition(true);
        AbstractDevice* cpu = readyModule(1, Commons::DEVTYPE_CPU);
        QVERIFY(cpu);
        QCOMPARE(cpu->fwVersion(), newVersion);
        QTRY_COMPARE_WITH_TIMEOUT(updater->diagModeState(), int(FirmwareUpdater::STATE_IDLE), 20000);
        // The leg modules, behind their CPU again, report through it.
        QTRY_VERIFY_WITH_TIMEOUT(cpu->attachedDevices().size() == 4 && !program->wrapper->isAttaching(), 20000);
        for (AbstractDevice* module : cpu->attachedDevices()) {
            // Batteries are left out of the version check.
            if (module->deviceType() != Commons::DEVTYPE_BATTERY)
                QCOMPARE(module->fwVersion(), newVersion);
        }
        qInfo() << "system update took" << clock.elapsed() << "ms";
    }

    // Two stand-alone modules, the first one's bootloader failing while it
    // erases: its record ends in error and it gets no new image; the second is
    // still flashed and boots the new firmware, and the update finishes.
    void oneModuleFailsItsFlash()
    {
        QElapsedTimer clock;
        clock.start();
        publish("twomodules", "HelmixFirmware_24100101.crc", firmwareImage(newVersion, 4096));
        startVehicle(twoStandaloneModules(true));
        QVERIFY(readyModule(5, Commons::DEVTYPE_AC_STANDALONE));
        QVERIFY(readyModule(6, Commons::DEVTYPE_AC_STANDALONE));
        updater->setIsOnline(true);
        QTRY_COMPARE_WITH_TIMEOUT(updater->latestVersion(), QStringLiteral("24.10.01-01"), 10000);
        QTRY_VERIFY(updater->hasUpdate());

        // Node 5's bootloader now reports a flash error.
        vehicle->faults().flashErrorNodes.insert(5);
        QSignalSpy done(program->wrapper, &CanOpenWrapper::firmwareUpdateDone);
        QVERIFY(updater->startFirmwareUpdate("24.10.01-01"));
        vehicle->setIgnition(false);
        QTRY_COMPARE_WITH_TIMEOUT(updater->fwUpdateState(), int(Commons::STATE_BOOT_BOOTLOADER), 10000);
        vehicle->setIgnition(true);
        if (!QTest::qWaitFor([&] { return updater->fwUpdateState() == Commons::STATE_UPDATE_DONE; }, 30000)) {
            qWarning().noquote() << vehicle->describe().join("\n");
            qWarning() << updater->updateNodes();
            QFAIL("the update did not finish");
        }
        // Node 5's failed result comes first, then node 6's success.
        QCOMPARE(done.count(), 2);
        QCOMPARE(done.at(0).at(0).value<quint8>(), quint8(5));
        QVERIFY(!done.at(0).at(1).toBool());
        QCOMPARE(done.at(1).at(0).value<quint8>(), quint8(6));
        QVERIFY(done.at(1).at(1).toBool());
        QVERIFY(!program->wrapper->isBackDoorRunning());

        // The failure stays on show; the flashed module says what it runs.
        QCOMPARE(nodeState(*updater, 5), QString::number(Commons::STATE_ERROR));
        // The failed node still shows the version it had before.
        QCOMPARE(nodeField(*updater, 5, "installed"), QStringLiteral("24.09.09-04"));
        QCOMPARE(nodeState(*updater, 6), QString::number(Commons::STATE_UPDATE_DONE));
        // Node 5 still runs the old version, so an update remains.
        QVERIFY(updater->hasUpdate());

        // The failed module got no image: its half-erased application does not
        // start, so it waits in its bootloader.
        QCOMPARE(vehicle->module(5)->state().firmwareVersion, installedVersion);
        // Node 5 now appears as a bootloader device.
        QVERIFY(readyModule(5, Commons::DEVTYPE_BOOTLOADER));
        QCOMPARE(vehicle->module(6)->state().firmwareVersion, newVersion);
        AbstractDevice* flashed = readyModule(6, Commons::DEVTYPE_AC_STANDALONE);
        QVERIFY(flashed);
        QCOMPARE(flashed->fwVersion(), newVersion);
        QCOMPARE(nodeState(*updater, 5), QString::number(Commons::STATE_ERROR));
        qInfo() << "update with a failed flash took" << clock.elapsed() << "ms";
    }

    // A module found waiting in its bootloader is flashed along with one that
    // runs its application: the power cycle waits only for the running one.
    void moduleWaitingInItsBootloaderFlashedWithTheOthers()
    {
        publish("twomodules", "HelmixFirmware_24100101.crc", firmwareImage(newVersion, 4096));
        startVehicle(twoStandaloneModules(false));
        QVERIFY(readyModule(5, Commons::DEVTYPE_AC_STANDALONE));
        QVERIFY(readyModule(6, Commons::DEVTYPE_BOOTLOADER));
        updater->setIsOnline(true);
        QTRY_COMPARE_WITH_TIMEOUT(updater->latestVersion(), QStringLiteral("24.10.01-01"), 10000);

        QSignalSpy done(program->wrapper, &CanOpenWrapper::firmwareUpdateDone);
        QVERIFY(updater->startFirmwareUpdate("24.10.01-01"));
        // POWER_OFF even though node 6 already waits in its bootloader: the power cycle is still
        // needed for node 5.
        QCOMPARE(updater->fwUpdateState(), int(Commons::STATE_POWER_OFF));
        vehicle->setIgnition(false);
        QTRY_COMPARE_WITH_TIMEOUT(updater->fwUpdateState(), int(Commons::STATE_BOOT_BOOTLOADER), 10000);
        vehicle->setIgnition(true);
        if (!QTest::qWaitFor([&] { return updater->fwUpdateState() == Commons::STATE_UPDATE_DONE; }, 30000)) {
            qWarning() << updater->updateNodes();
            QFAIL("the update did not finish");
        }
        QCOMPARE(done.count(), 2);
        for (const QList<QVariant>& result : qAsConst(done))
            QVERIFY(result.at(1).toBool());
        for (int node : {5, 6}) {
            QCOMPARE(vehicle->module(node)->state().firmwareVersion, newVersion);
            AbstractDevice* module = readyModule(node, Commons::DEVTYPE_AC_STANDALONE);
            QVERIFY2(module, qPrintable(QString::number(node)));
            QCOMPARE(module->fwVersion(), newVersion);
        }
    }

    // An image the server does not have: a download error, and the modules are
    // left alone.
    void missingImage()
    {
        // The index names the image, but no file is served.
        publish("broken", "HelmixFirmware_24110101.crc", QByteArray());
        startVehicle("standalone");
        QVERIFY(readyModule(5, Commons::DEVTYPE_AC_STANDALONE));
        // The start count is kept so the comparison below proves the module was not restarted.
        const auto starts = vehicle->module(5)->state().starts;

        QSignalSpy errors(updater.get(), &FirmwareUpdater::downloadError);
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("ERROR: failed to download firmware update"));
        updater->setIsOnline(true);
        QVERIFY(errors.wait(10000));
        QCOMPARE(updater->fwUpdateState(), int(Commons::STATE_ERROR));
        QCOMPARE(updater->latestVersion(), QStringLiteral("none"));
        // A failed download must leave no partial image in the cache.
        QVERIFY(!QFile::exists(FirmwareReleases::cacheFolder() + "/HelmixFirmware_24110101.crc")); // nothing half-written

        QTest::ignoreMessage(QtCriticalMsg, "ERROR: requested firmware 24.11.01-01 does not exist!");
        // Refused for a version that has no image, with a critical message, and nothing on the bus
        // changes.
        QVERIFY(!updater->startFirmwareUpdate("24.11.01-01"));
        QTest::qWait(1000);
        QVERIFY(!program->wrapper->isBackDoorRunning());
        QCOMPARE(vehicle->module(5)->mode(), vehiclesim::Module::Mode::application);
        QCOMPARE(vehicle->module(5)->state().starts, starts);
        QCOMPARE(vehicle->module(5)->state().firmwareVersion, installedVersion);
        QCOMPARE(program->wrapper->device(5)->fwVersion(), installedVersion);

        // The server gets the image: the next refresh recovers without a restart.
        publish("broken", "HelmixFirmware_24110101.crc", firmwareImage(0x24110101, 4096));
        // The same channel, now with the image: the error state clears, and node 5 is offered
        // 24.11.01-01.
        QVERIFY(updater->refreshReleases(QString()));
        QTRY_COMPARE_WITH_TIMEOUT(updater->latestVersion(), QStringLiteral("24.11.01-01"), 10000);
        QTRY_VERIFY(updater->hasUpdate());
        QVERIFY(updater->fwUpdateState() != Commons::STATE_ERROR);
        QCOMPARE(nodeState(*updater, 5), QString::number(Commons::STATE_UPDATE_AVAILABLE));
    }

    // The first of two modules never reports its flash back: after its time
    // limit it alone fails, the second is flashed, and the update ends with the
    // backdoor stopped. A release channel switched meanwhile does not delete
    // the image being flashed.
    void stuckFlashFailsAloneAndImageSurvivesChannelSwitch()
    {
        publish("twomodules", "HelmixFirmware_24100101.crc", firmwareImage(newVersion, 4096));
        // A second channel with a different release, for the switch during the flash.
        const QString otherFolder = served.filePath("software/HelmixFirmware/other");
        writeFile(otherFolder + "/index.txt", "HelmixFirmware_25010101.crc\n");
        writeFile(otherFolder + "/HelmixFirmware_25010101.crc", firmwareImage(0x25010101, 4096));
        startVehicle(twoStandaloneModules(true), 5);
        QVERIFY(readyModule(5, Commons::DEVTYPE_AC_STANDALONE));
        QVERIFY(readyModule(6, Commons::DEVTYPE_AC_STANDALONE));
        updater->setIsOnline(true);
        QTRY_COMPARE_WITH_TIMEOUT(updater->latestVersion(), QStringLiteral("24.10.01-01"), 10000);
        // The cached image, which must outlive the channel switch below.
        const QString image = updater->releases().imagePath("24.10.01-01");
        QVERIFY(QFile::exists(image));

        // The test expects a 4096-byte image to get a limit of 3000 + 2 × 40 = 3080 ms.
        updater->setSupervision(3000, 100000, 20000);
        QCOMPARE(updater->flashTimeLimitMs(4096), 3000 + 2 * 40);
        QSignalSpy done(program->wrapper, &CanOpenWrapper::firmwareUpdateDone);
        QVERIFY(updater->startFirmwareUpdate("24.10.01-01"));
        vehicle->setIgnition(false);
        QTRY_COMPARE_WITH_TIMEOUT(updater->fwUpdateState(), int(Commons::STATE_BOOT_BOOTLOADER), 10000);
        vehicle->setIgnition(true);
        // The switch is made only once node 5 is flashing, so it happens in the middle of the
        // update.
        QTRY_COMPARE_WITH_TIMEOUT(nodeState(*updater, 5), QString::number(Commons::STATE_FLASH_FIRMWARE), 15000);

        QSignalSpy channels(updater.get(), &FirmwareUpdater::releaseChannelUpdated);
        QVERIFY(updater->refreshReleases("other"));
        QVERIFY(channels.wait(10000));
        // Unlike an ordinary switch, which deletes the old channel's images, the image being
        // flashed stays.
        QVERIFY(QFile::exists(image));

        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression("^ERROR: firmware update of node 5 failed: no report of its flash"));
        if (!QTest::qWaitFor([&] { return updater->fwUpdateState() == Commons::STATE_UPDATE_DONE; }, 40000)) {
            qWarning() << updater->updateNodes();
            QFAIL("the update did not finish");
        }
        QCOMPARE(nodeState(*updater, 5), QString::number(Commons::STATE_ERROR));
        // Only node 6 reports through firmwareUpdateDone; node 5, failed by its time limit, sends
        // none, unlike the flash error above, which was reported as false.
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.at(0).at(0).value<quint8>(), quint8(6));
        QVERIFY(done.at(0).at(1).toBool());
        QVERIFY(!program->wrapper->isBackDoorRunning());
        QCOMPARE(vehicle->module(6)->state().firmwareVersion, newVersion);
        QCOMPARE(vehicle->module(5)->state().firmwareVersion, installedVersion);
    }
};

QTEST_GUILESS_MAIN(TestFirmwareUpdateEndToEnd)
#include "tst_firmwareupdate_e2e.moc"
