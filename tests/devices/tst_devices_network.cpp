// The network manager against simulated modules over a virtual CAN bus: life
// cycle, typing, identity, gateway modules, read-only mode, polling, logs,
// flashing, protected writes, supply switching and faults.
#include "sdotimeout.h"
#include "simvehicle.h"

#include "abstractproperty.h"
#include "canopenwrapper.h"
#include "logentry.h"

#include "core/config.h"
#include "master/master.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace simvehicle;

// Each test builds a fresh simulated bus and program side through start(). cleanup() tears them
// down, while the process-wide bus host lives from initTestCase to cleanupTestCase.
class tst_DevicesNetwork : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SimBus> bus;
    std::unique_ptr<ProgramSide> program;

    // The network manager of the current program side. It is only valid after start().
    CanOpenWrapper* wrapper() const { return program->wrapper; }

    // The virtual bus server is process-wide: one port for the whole test process.
    QString prefix;
    // Created once in initTestCase and reset only in cleanupTestCase, so it outlives every
    // per-test bus and program side on the same port.
    std::unique_ptr<BusHost> host;

    void start()
    {
        // The modules' side joins the bus before the program side. Each QVERIFY here returns from
        // start only.
        bus = std::make_unique<SimBus>(prefix);
        QVERIFY(bus->connected());
        program = std::make_unique<ProgramSide>(prefix);
        QVERIFY(program->ok);
    }

    // Polls up to ms for the device to exist and be ready, fetching it anew on each pass. The
    // check after the wait returns null when readiness did not come in time.
    AbstractDevice* waitReady(quint8 node, int ms = 10000)
    {
        AbstractDevice* dev = nullptr;
        [[maybe_unused]] const bool ready = QTest::qWaitFor([&] {
            dev = wrapper()->device(node);
            return dev && dev->isReady();
        }, ms);
        return dev && dev->isReady() ? dev : nullptr;
    }

    // Returns the wrapper's text copy of an entry, not a read over the bus.
    static QString local(CanOpenWrapper* w, quint8 node, quint16 index, quint8 sub)
    {
        return w->getProperty(node, index, sub).toString();
    }

private slots:
    void initTestCase()
    {
        // Shorter SDO timeouts only where the stack offers the setting.
        kaco::Config::sdo_response_timeout_ms = 100;
        // The per-process bus prefix: one free TCP port on localhost, shared by every test in this
        // process.
        prefix = QStringLiteral("tcp://127.0.0.1:%1/").arg(freePort());
        host = std::make_unique<BusHost>(prefix);
        // A settings name of its own keeps the settings written here, such as slowFlashing, under
        // this test's name.
        Commons::instance()->setSettingsApplicationName(QStringLiteral("tst_devices_network"));
    }

    void cleanupTestCase() { host.reset(); }

    void cleanup()
    {
        // The program side goes before the bus its frames travel over.
        program.reset();
        bus.reset();
    }

    void standaloneAccelerator()
    {
        start();
        auto* ac = bus->add<Standalone>(uint8_t(5));
        // Event words are event << 16 | argument, plus ticks. The two 0x102x words carry the
        // runtime before the 0x1001 start-up entry, whose time they set: (1 << 16 | 2) = 65538,
        // times 1000 = 65538000.
        ac->set_events({{0x10200001, 0}, {0x10210002, 0}, {0x10010000, 0}, {0x20050007, 500}});
        QSignalSpy sdo(wrapper(), &CanOpenWrapper::sdoChanged);
        bus->power_on(ac);

        AbstractDevice* dev = waitReady(5);
        QVERIFY(dev);
        QCOMPARE(dev->deviceType(), Commons::DEVTYPE_AC_STANDALONE);
        QCOMPARE(wrapper()->systemStandalone(), QList<AbstractDevice*>{dev});
        QCOMPARE(dev->moduleSerialNumber(), QStringLiteral("1001"));
        QCOMPARE(dev->pcbSerialNumber(), QStringLiteral("3003"));
        QCOMPARE(dev->fwVersion(), 0x24010203u);
        QCOMPARE(dev->leg(), -1);
        // The standalone accelerator's time-out is 2500 ms, which timeoutAndRetirement relies on.
        QCOMPARE(dev->timeout(), 2500);

        // The identity read started the node; its TPDO decodes by its own map.
        QTRY_COMPARE(ac->state(), simnode::SimNode::NmtState::operational);
        bus->run([ac] {
            // 0xFFFE in the entry's two bytes, decoded as signed by the node's own TPDO map, is
            // reported as "-2".
            ac->set_value(0x6401, 1, le(0xFFFE, 2));
            ac->set_value(0x6000, 1, {5});
            ac->transmit_pdo(0);
        });
        QTRY_VERIFY(sdo.contains({quint8(5), 0x6401, 1, QStringLiteral("-2")}));
        QVERIFY(sdo.contains({quint8(5), 0x6000, 1, QStringLiteral("5")}));

        // Event memory: the runtime pair before the start-up sets its base.
        QSignalSpy logs(wrapper(), &CanOpenWrapper::newEventLogs);
        QSignalSpy progress(wrapper(), &CanOpenWrapper::eventLogUploadProgress);
        QVERIFY(wrapper()->uploadLogAC(5));
        QVERIFY(logs.wait(5000));
        QTRY_COMPARE(progress.last().at(1).toDouble(), 1.0);
        const auto entries = logs.at(0).at(0).value<QList<LogEntry*>>();
        // Only two of the four words become log entries. The runtime pair sets the base, so the
        // 0x2005 entry at 500 ticks gets 65538000 + 500.
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0)->eventID(), quint16(0x1001));
        QCOMPARE(entries.at(0)->time(), quint64(65538000));
        QCOMPARE(entries.at(1)->eventID(), quint16(0x2005));
        QCOMPARE(entries.at(1)->argument(), quint16(7));
        QCOMPARE(entries.at(1)->time(), quint64(65538500));
        QCOMPARE(progress.last().at(1).toDouble(), 1.0);
        // A single standalone upload reports progress under the module's serial, "1001".
        QCOMPARE(progress.last().at(0).toString(), QStringLiteral("1001"));
        qDeleteAll(entries);
    }

    // Node 0x15's PDOs reach node 0x15, not node 5 that shares its low bits.
    void pdoRoutedByWholeNodeId()
    {
        start();
        // 0x05 and 0x15 agree in their low four bits, so routing on fewer bits than the whole node
        // ID would send 0x15's PDO to node 5.
        auto* low = bus->add<Standalone>(uint8_t(0x05));
        auto* high = bus->add<Standalone>(uint8_t(0x15));
        QSignalSpy sdo(wrapper(), &CanOpenWrapper::sdoChanged);
        bus->power_on(low);
        bus->power_on(high);
        QVERIFY(waitReady(0x05));
        QVERIFY(waitReady(0x15));
        QTRY_COMPARE(high->state(), simnode::SimNode::NmtState::operational);
        QTRY_COMPARE(low->state(), simnode::SimNode::NmtState::operational);
        sdo.clear();
        bus->run([high] {
            high->set_value(0x6401, 1, le(0x0123, 2));
            high->transmit_pdo(0);
        });
        // 0x0123 is 291.
        QTRY_VERIFY(sdo.contains({quint8(0x15), 0x6401, 1, QStringLiteral("291")}));
        QVERIFY(!sdo.contains({quint8(0x05), 0x6401, 1, QStringLiteral("291")}));
    }

    void deviceTypes_data()
    {
        QTest::addColumn<uint>("type");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<uint>("modelType");
        QTest::addColumn<bool>("staticDictionary");
        // A custom 0x30 type is kept and gets ready. An unknown 0x30 type is reset to not-set but
        // still gets ready and counts as undefined. A type outside the family keeps its value,
        // never gets ready and loads no static dictionary.
        QTest::newRow("custom module") << 0x30041082u << true << 0x30041082u << true;
        QTest::newRow("unknown 0x30 type reset to not-set") << 0x30041002u << true << uint(Commons::DEVTYPE_NOT_SET)
                                                            << true;
        QTest::newRow("foreign type keeps minimal") << 0x12345678u << false << 0x12345678u << false;
    }
    void deviceTypes()
    {
        QFETCH(uint, type);
        QFETCH(bool, ready);
        QFETCH(uint, modelType);
        QFETCH(bool, staticDictionary);
        start();
        auto* module = bus->add<Module>(uint8_t(9), uint32_t(type), QStringLiteral(":/eds/hx3_0_Static.eds"));
        module->set_identity(0, 0x24090904);
        bus->power_on(module);
        // Waits until the device's type equals the row's expected type, which may differ from the
        // type the node reports.
        QTRY_VERIFY_WITH_TIMEOUT(wrapper()->device(9) && uint(wrapper()->device(9)->deviceType()) == modelType, 10000);
        AbstractDevice* dev = wrapper()->device(9);
        // A device that never gets ready sends no event to wait for, so a fixed 300 ms stands in
        // for "not within a while".
        if (ready)
            QTRY_VERIFY(dev->isReady());
        else
            QTest::qWait(300);
        QCOMPARE(dev->isReady(), ready);
        // Objects of the static dictionary have text copies only when it was loaded.
        QCOMPARE(wrapper()->getProperty(9, 0x2007, 0).isValid(), staticDictionary);
        QCOMPARE(wrapper()->systemUndefined().contains(dev), modelType == Commons::DEVTYPE_NOT_SET);
    }

    void silentNodeRetriesDeviceType()
    {
        start();
        auto* module = bus->add<Module>(uint8_t(9), uint32_t(Commons::DEVTYPE_HMI_SLIDER),
                                        QStringLiteral(":/eds/hx3_0_HMI.eds"));
        module->set_identity(0, 0x24090904);
        // Heartbeats flow but every request towards the node is lost for a while:
        // the device-type read is tried again round after round.
        std::atomic<int> typeReads{0};
        // Counts SDO upload initiates (command 0x40) on 0x609, the request COB-ID 0x600 + 9, for
        // index 0x1000, whose bytes are sent low first as 00 10.
        bus->set_tap([&typeReads](const kaco::Message& m) {
            if (m.cob_id == 0x609 && m.data[0] == 0x40 && m.data[1] == 0x00 && m.data[2] == 0x10)
                ++typeReads;
        });
        const unsigned repeats = kaco::Config::repeats_on_sdo_timeout;
        // With no SDO repeats, each time-out ends one attempt, so three counted reads mean three
        // rounds of the device-type read rather than stack retries.
        kaco::Config::repeats_on_sdo_timeout = 0;
        // dropEvery = 1 loses every frame towards the nodes, while the node's heartbeats still
        // reach the program.
        bus->dropEvery = 1;
        bus->power_on(module);
        QTRY_VERIFY_WITH_TIMEOUT(typeReads >= 3, 10000);
        QVERIFY(!wrapper()->device(9)->isReady());
        // The saved repeat count is put back before dropping stops, so the later reads use normal
        // settings.
        kaco::Config::repeats_on_sdo_timeout = repeats;
        bus->set_tap(nullptr);
        bus->dropEvery = 0;
        QVERIFY(waitReady(9, 10000));
        QCOMPARE(wrapper()->device(9)->deviceType(), Commons::DEVTYPE_HMI_SLIDER);
        QCOMPARE(wrapper()->systemHMIsGasBrake().size(), 1);
    }

    void timeoutAndRetirement()
    {
        start();
        auto* ac = bus->add<Standalone>(uint8_t(5));
        bus->power_on(ac);
        AbstractDevice* dev = waitReady(5);
        QVERIFY(dev);
        QPointer<AbstractDevice> guard(dev);
        QElapsedTimer silentFor;
        // A muted node stops sending, so the program hears no heartbeat from it.
        ac->set_mute(true);
        silentFor.start();
        QTRY_VERIFY_WITH_TIMEOUT(!wrapper()->device(5), 5000);
        // Removal must not come before the 2500 ms time-out; 300 ms of slack covers timer jitter.
        QVERIFY(silentFor.elapsed() >= 2500 - 300); // not before its time-out
        QVERIFY(wrapper()->systemStandalone().isEmpty());
        // The device object itself must be deleted, not only taken out of the lists.
        QTRY_VERIFY(guard.isNull());
        // Once its handler is gone, the node is taken up again.
        ac->set_mute(false);
        QVERIFY(waitReady(5));

        // Deleting everything from a pool thread leaves nothing behind.
        wrapper()->deleteAllDevices();
        // The device list is emptied and the text copies go too, so entry 0x1000 of node 5 no
        // longer exists.
        QTRY_VERIFY(wrapper()->devices().isEmpty());
        QTRY_VERIFY(!wrapper()->getProperty(5, 0x1000, 0).isValid());
    }

    void twoLegSystem()
    {
        start();
        // CPU 1 is on leg 0 with joystick 0x21 and steering 0x22 behind it; CPU 2 is on leg 1 with
        // battery 0x31.
        auto* cpu1 = bus->add<Cpu>(uint8_t(1), 0);
        auto* cpu2 = bus->add<Cpu>(uint8_t(2), 1);
        auto* joystick = bus->add<Module>(uint8_t(0x21), uint32_t(Commons::DEVTYPE_HMI_4WJ),
                                          QStringLiteral(":/eds/hx3_0_HMI.eds"));
        auto* steer = bus->add<Module>(uint8_t(0x22), uint32_t(Commons::DEVTYPE_MC_SAM),
                                       QStringLiteral(":/eds/hx3_0_MC.eds"));
        auto* battery = bus->add<Module>(uint8_t(0x31), uint32_t(Commons::DEVTYPE_BATTERY),
                                         QStringLiteral(":/eds/helmix_3.0_Battery.eds"));
        bus->run([=] {
            joystick->set_identity(0, 0x24090904);
            // uint16_t(-1234) stores the two's-complement pattern 0xFB2E, which the program later
            // reads back as signed "-1234".
            joystick->set_value(0x3105, 1, le(uint16_t(-1234), 2));
            steer->set_identity(0, 0x24090904);
            battery->set_identity(1, 0x24100000);
            cpu1->add_leg_module(joystick);
            cpu1->add_leg_module(steer);
            cpu2->add_leg_module(battery);
        });
        bus->power_on(cpu1);
        bus->power_on(cpu2);

        // All five modules are known: two CPUs on the bus and three taken from the CPUs' module
        // information.
        QTRY_VERIFY_WITH_TIMEOUT(wrapper()->systemCPUs().size() == 2 && !wrapper()->isAttaching()
                                     && wrapper()->devices().size() == 5,
                                 15000);
        AbstractDevice* c1 = wrapper()->device(1);
        QCOMPARE(c1->attachedDevices().size(), 2);
        QCOMPARE(c1->attachedDevices().at(0)->nodeID(), 0x21);
        QCOMPARE(wrapper()->device(2)->attachedDevices().size(), 1);
        AbstractDevice* js = wrapper()->device(0x21);
        QVERIFY(js->isBehindGateway());
        QCOMPARE(js->leg(), 0);
        QCOMPARE(js->pcbSerialNumber(), Commons::instance()->serial32ToString(0x00100001));
        QVERIFY(wrapper()->systemHMIsSteering().contains(js));
        QVERIFY(wrapper()->systemHMIsGasBrake().contains(js));
        QCOMPARE(wrapper()->systemACTsSteering(), QList<AbstractDevice*>{wrapper()->device(0x22)});
        // Leg modules are listed but not read until enumerated through their CPU.
        QVERIFY(!js->isReady());

        // Opening the module enumerates it through its CPU, once: screens ask
        // again each time they show it, also while the first reading runs.
        QSignalSpy readiness(js, &AbstractDevice::isReadyChanged);
        // Two requests in a row, the second while the first reading runs, must give one reading. A
        // third request after readiness must send no gateway request at all.
        wrapper()->enumerateGatewayDevice(js);
        wrapper()->enumerateGatewayDevice(js);
        QTRY_VERIFY_WITH_TIMEOUT(js->isReady(), 15000);
        const int requestsOfOneReading = cpu1->gatewayRequests;
        wrapper()->enumerateGatewayDevice(js);
        QTest::qWait(300);
        QCOMPARE(cpu1->gatewayRequests.load(), requestsOfOneReading);
        QVERIFY(js->isReady());
        QCOMPARE(readiness.count(), 1);
        QVERIFY(cpu1->gatewayRequests > 0);
        QCOMPARE(cpu2->gatewayRequests.load(), 0);
        QCOMPARE(local(wrapper(), 0x21, 0x3105, 1), QStringLiteral("-1234"));

        // Polling through the gateway keeps the 1 s floor and the request form.
        wrapper()->setPollingProperty(0x21, 0x3105, 1, true, 100);
        auto* property = qobject_cast<AbstractProperty*>(wrapper()->getObject(0x21, 0x3105, 1));
        QVERIFY(property);
        QCOMPARE(property->pollInterval(), 1000);
        bus->run([joystick] { joystick->set_value(0x3105, 1, le(uint16_t(77), 2)); });
        QTRY_COMPARE_WITH_TIMEOUT(property->value(), 77.0, 5000);
        // The CPU's last gateway request word packs node 0x21, index 0x3105 and sub 1 as
        // 0x21310501.
        QCOMPARE(cpu1->u32(0x3002, 1), 0x21310501u);

        // A gateway write reaches the module behind the CPU once it is enumerated.
        wrapper()->enumerateGatewayDevice(wrapper()->device(0x22));
        QTRY_VERIFY_WITH_TIMEOUT(wrapper()->device(0x22)->isReady(), 15000);
        // The gateway's own request writes to the CPU report too: take those of the module.
        QList<QVariantList> written;
        // Only node 0x22's reports are kept; the gateway's own request writes to CPU 1 also report
        // through propertyWritten.
        connect(wrapper(), &CanOpenWrapper::propertyWritten, this,
                [&written](quint8 node, int index, int sub, bool ok, const QString& error) {
                    if (node == 0x22)
                        written.append({index, sub, ok, error});
                });
        wrapper()->setProperty(0x22, 0x2004, 2, 26);
        QTRY_COMPARE(steer->u32(0x2004, 2), 26u);
        QTRY_COMPARE(written.size(), 1);
        QCOMPARE(written.takeFirst(), (QVariantList{0x2004, 2, true, QString()}));

        // A request the CPU could not carry out is a failed write, not a silent one.
        cpu1->gatewayRefuses = true;
        wrapper()->setProperty(0x22, 0x2004, 2, 27);
        QTRY_COMPARE(written.size(), 1);
        const QVariantList failed = written.takeFirst();
        QCOMPARE(failed.mid(0, 3), (QVariantList{0x2004, 2, false}));
        QCOMPARE(failed.at(3).toString(), QStringLiteral("CPU 1 could not pass the value on to the module"));    }

    void readOnlyMode()
    {
        start();
        auto* cpu = bus->add<Cpu>(uint8_t(1), 0);
        bus->power_on(cpu);
        AbstractDevice* dev = waitReady(1);
        QVERIFY(dev);
        QTRY_VERIFY(!wrapper()->isAttaching());
        // Enumeration read 0x2007 exactly once, which is the baseline for "polls do not read".
        const int readsBefore = cpu->reads(0x2007, 0);
        QCOMPARE(readsBefore, 1);

        // Level 1 arrives as the access-level SRDO on 0x101 and switches the program to read-only.
        cpu->send_access_level(1);
        QTRY_VERIFY(wrapper()->isReadOnlyMode());
        QVERIFY(dev->isReadOnly());
        // Writes reach only the text copies; polls do not read.
        wrapper()->setProperty(1, 0x2004, 2, 7);
        QTRY_COMPARE(local(wrapper(), 1, 0x2004, 2), QStringLiteral("7"));
        wrapper()->setPollingProperty(1, 0x2007, 0, true, 20);
        QTest::qWait(200);
        QCOMPARE(cpu->u32(0x2004, 2), 0u);
        QCOMPARE(cpu->reads(0x2007, 0), readsBefore);

        // Level 3 restores read-write. 0x1008 read only once shows no second full enumeration took
        // place.
        cpu->send_access_level(3);
        QTRY_VERIFY(!wrapper()->isReadOnlyMode());
        QVERIFY(!dev->isReadOnly());
        // Enumerated in read-write state already: no second full refresh, but polling reads again.
        QTRY_VERIFY(cpu->reads(0x2007, 0) > readsBefore);
        QCOMPARE(cpu->reads(0x1008, 0), 1);
    }

    void sdCardEventLog()
    {
        start();
        auto* cpu1 = bus->add<Cpu>(uint8_t(1), 0);
        auto* cpu2 = bus->add<Cpu>(uint8_t(2), 1);
        std::vector<SdEntry> entries;
        for (uint32_t k = 0; k < 6; ++k)
            entries.push_back({0x00100000u + k, (0x2005u << 16) | k, 1700000000u + k, 0x10000u + k});
        bus->run([&] {
            cpu1->set_sd_log(entries, 2);
            cpu2->set_sd_log({entries.begin(), entries.begin() + 2}, 0);
        });
        bus->power_on(cpu1);
        bus->power_on(cpu2);
        QTRY_VERIFY_WITH_TIMEOUT(wrapper()->systemCPUs().size() == 2 && wrapper()->device(1)->isReady()
                                     && wrapper()->device(2)->isReady() && !wrapper()->isAttaching(),
                                 10000);
        QSignalSpy logs(wrapper(), &CanOpenWrapper::newEventLogs);
        QSignalSpy progress(wrapper(), &CanOpenWrapper::eventLogUploadProgress);
        wrapper()->uploadLogSD();
        // One newEventLogs per CPU. CPU 1's list is found by its six entries, since the order of
        // the two signals is not fixed.
        QTRY_COMPARE_WITH_TIMEOUT(logs.count(), 2, 10000);
        QList<LogEntry*> fromCpu1;
        for (const QList<QVariant>& signal : logs) {
            const auto list = signal.at(0).value<QList<LogEntry*>>();
            if (list.size() == 6)
                fromCpu1 = list;
        }
        QCOMPARE(fromCpu1.size(), 6);
        // Highest index first, fields as the CPU stores them.
        QCOMPARE(fromCpu1.at(0)->argument(), quint16(5));
        QCOMPARE(fromCpu1.at(0)->time(), quint64(1700000005));
        QCOMPARE(fromCpu1.at(0)->numberofstarts(), quint32(5));
        QCOMPARE(fromCpu1.at(0)->eventID(), quint16(0x2005));
        QCOMPARE(fromCpu1.at(0)->pcbserial(), Commons::instance()->serial32ToString(0x00100005));
        QCOMPARE(fromCpu1.at(5)->argument(), quint16(0));
        // Two CPUs: progress is their mean under the name "system".
        for (const QList<QVariant>& signal : progress)
            QCOMPARE(signal.at(0).toString(), QStringLiteral("system"));
        QCOMPARE(progress.last().at(1).toDouble(), 1.0);
        for (const QList<QVariant>& signal : logs)
            qDeleteAll(signal.at(0).value<QList<LogEntry*>>());

        // An entry that never loads ends the upload with the toast and hands nothing on.
        logs.clear();
        // CPU 1's entries never finish loading, so the upload gives up with a toast naming node 1,
        // while CPU 2 still delivers its two entries.
        cpu1->sdStuck = true;
        QSignalSpy toast(Commons::instance(), &Commons::onShowToast);
        wrapper()->uploadLogSD();
        QTRY_VERIFY_WITH_TIMEOUT(toast.count() == 1, 20000);
        QCOMPARE(toast.at(0).at(0).toString(), QStringLiteral("[1]: Log upload timeout!"));
        QTRY_COMPARE(logs.count(), 1); // only the other CPU's
        qDeleteAll(logs.at(0).at(0).value<QList<LogEntry*>>());

        // A field that cannot be read leaves the previous entry's value in the text
        // copy: the upload ends, reported, rather than repeat that value.
        logs.clear();
        cpu1->sdStuck = false;
        // Every read of the event field aborts. The upload must report failure with CPU 1's module
        // serial and not repeat the previous entry's event.
        cpu1->sdEventReadAborts = 1000;
        QSignalSpy failed(wrapper(), &CanOpenWrapper::eventLogUploadFailed);
        wrapper()->uploadLogSD();
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 20000);
        QCOMPARE(failed.at(0).at(0).toString(), wrapper()->device(1)->moduleSerialNumber());
        QTRY_COMPARE(logs.count(), 1);
        const auto fromCpu2 = logs.at(0).at(0).value<QList<LogEntry*>>();
        QCOMPARE(fromCpu2.size(), 2);
        qDeleteAll(fromCpu2);
    }

    void flashing_data()
    {
        // slow selects segmented download through the slowFlashing setting. failErase makes the
        // erase report a flash error, and badImage makes 0x1F56 report a bad image.
        QTest::addColumn<bool>("slow");
        QTest::addColumn<bool>("failErase");
        QTest::addColumn<bool>("badImage");
        QTest::addColumn<bool>("success");
        QTest::newRow("block") << false << false << false << true;
        QTest::newRow("segmented") << true << false << false << true;
        QTest::newRow("flash error") << false << true << false << false;
        QTest::newRow("image fails its check") << false << false << true << false;
    }
    void flashing()
    {
        QFETCH(bool, slow);
        QFETCH(bool, failErase);
        QFETCH(bool, badImage);
        QFETCH(bool, success);
        // Held for the whole test, since erase and block transfer take longer than the 100 ms
        // timeout set in initTestCase.
        const LongerSdoTimeout patience(1000);
        Commons::instance()->setSetting(QStringLiteral("interfaces/slowFlashing"), slow);
        start();
        auto* boot = bus->add<Bootloader>(uint8_t(7));
        auto* other = bus->add<Bootloader>(uint8_t(8));
        boot->failErase = failErase;
        boot->badImage = badImage;
        bus->power_on(boot);
        bus->power_on(other);
        QVERIFY(waitReady(7));
        // A bootloader node gets a 5000 ms time-out.
        QCOMPARE(wrapper()->device(7)->timeout(), 5000);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("image.bin"));
        // 100 KiB in a pattern that changes with both the low and the high byte of i, so a lost,
        // repeated or shifted segment changes the compared bytes.
        QByteArray image(100 * 1024, '\0');
        for (int i = 0; i < image.size(); ++i)
            image[i] = char((i * 7) ^ (i >> 8));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(image);
        file.close();

        std::atomic<int> blockInitiates{0}, segmentedInitiates{0};
        // Counts download initiates to 0x607 for 0x1F50. Under CiA 301 the top three command bits
        // are 110 (0xC0) for block download initiate and 001 (0x20) for download initiate.
        bus->set_tap([&](const kaco::Message& m) {
            if (m.cob_id == 0x607 && m.data[1] == 0x50 && m.data[2] == 0x1F) {
                if ((m.data[0] & 0xE0) == 0xC0)
                    ++blockInitiates;
                else if ((m.data[0] & 0xE0) == 0x20)
                    ++segmentedInitiates;
            }
        });
        QSignalSpy done(wrapper(), &CanOpenWrapper::firmwareUpdateDone);
        // Another node's erase report does not start this node's write.
        other->send_emergency(0xFF00, 0x01, {0x1F});
        wrapper()->upgradeFirmware(7, QUrl::fromLocalFile(path));
        QVERIFY(done.wait(30000));
        bus->set_tap(nullptr);
        QCOMPARE(done.at(0).at(0).value<quint8>(), quint8(7));
        QCOMPARE(done.at(0).at(1).toBool(), success);
        // A failed erase ends flashing before any image byte is written.
        if (failErase) {
            QVERIFY(boot->image().empty());
            return;
        }
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(boot->image().data()), int(boot->image().size())), image);
        // Exactly one initiate of the selected kind and none of the other.
        QCOMPARE(blockInitiates.load(), slow ? 0 : 1);
        QCOMPARE(segmentedInitiates.load(), slow ? 1 : 0);
        // Node 8 must receive nothing.
        QVERIFY(other->image().empty());
    }

    void protectedWriteAndSupply()
    {
        start();
        auto* slider = bus->add<Module>(uint8_t(3), uint32_t(Commons::DEVTYPE_HMI_SLIDER),
                                        QStringLiteral(":/eds/hx3_0_HMI.eds"));
        auto* diag = bus->add<Bootloader>(uint8_t(2), uint32_t(Commons::DEVTYPE_BOOTLOADER_HX3_CPU));
        bus->run([=] {
            slider->set_identity(0, 0x24090904);
            slider->protect(0x2006);
            // Sub 0 of 0x3000 says 7 outputs follow, each writable.
            diag->add_object(0x3000, 0, simnode::Access::read_only, {7});
            for (uint8_t s = 1; s <= 7; ++s)
                diag->add_object(0x3000, s, simnode::Access::read_write, {0});
        });
        bus->power_on(slider);
        bus->power_on(diag);
        QVERIFY(waitReady(3));
        QVERIFY(waitReady(2));

        // A protected write goes through after the challenge answer. A plain write to the same
        // protected object is refused and leaves 9.
        wrapper()->setProtectedProperty(3, 0x2006, 3, 9);
        QTRY_COMPARE(slider->u32(0x2006, 3), 9u);
        QCOMPARE(slider->refusedWrites(), 0);
        wrapper()->setProperty(3, 0x2006, 3, 11);
        QTRY_COMPARE(slider->refusedWrites(), 1);
        QCOMPARE(slider->u32(0x2006, 3), 9u);

        // A diagnostic CPU switches its legs on once ready: outputs 2, 3, 4 in order.
        QTRY_COMPARE_WITH_TIMEOUT(diag->writes().size(), size_t(3), 5000);
        const auto writes = diag->writes();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(writes.at(size_t(i)), (std::pair<uint16_t, uint8_t>(0x3000, uint8_t(2 + i))));
        QCOMPARE(diag->value(0x3000, 3), std::vector<uint8_t>{1});
    }

    void faultsSlowButLoseNothing()
    {
        start();
        // Every frame towards the nodes is delayed 3 ms and every 9th is lost, so some SDO answers
        // time out and are repeated.
        bus->latencyMs = 3;
        bus->dropEvery = 9;
        auto* ac = bus->add<Standalone>(uint8_t(5));
        bus->power_on(ac);
        // The GUI thread keeps ticking while handlers wait out lost answers.
        qint64 longestGap = 0;
        QElapsedTimer sinceTick;
        sinceTick.start();
        QTimer tick;
        // Records the longest gap between 5 ms ticks of the GUI thread while the node is being
        // read.
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestGap = qMax(longestGap, sinceTick.restart());
        });
        tick.start(5);
        AbstractDevice* dev = waitReady(5, 30000);
        QVERIFY(dev);
        QCOMPARE(dev->moduleSerialNumber(), QStringLiteral("1001"));
        // A handler blocking the GUI thread would stall it for whole SDO time-outs in a row.
        QVERIFY2(longestGap < 1000, qPrintable(QString::number(longestGap)));

        // Hostile frames: a short EMCY, a short PDO, a PDO of a node without maps.
        bus->dropEvery = 0;
        QSignalSpy sdo(wrapper(), &CanOpenWrapper::sdoChanged);
        kaco::Message shortEmcy;
        // EMCY of node 5 (0x80 + 5) with only 2 data bytes.
        shortEmcy.cob_id = 0x85;
        shortEmcy.len = 2;
        ac->send(shortEmcy);
        kaco::Message shortPdo;
        // TPDO1 of node 5 (0x180 + 5) with a single byte. The short frame is zero-padded, so
        // 0x6401 sub 1 reads 7.
        shortPdo.cob_id = 0x185;
        shortPdo.len = 1;
        shortPdo.data[0] = 0x07;
        ac->send(shortPdo);
        QTRY_VERIFY(sdo.contains({quint8(5), 0x6401, 1, QStringLiteral("7")}));
        // The malformed frames must not knock the module out of its ready state.
        QVERIFY(dev->isReady());
    }
};

QTEST_MAIN(tst_DevicesNetwork)
#include "tst_devices_network.moc"
