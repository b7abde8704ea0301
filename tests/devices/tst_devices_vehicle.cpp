// The network manager against the vehicle simulator and its shipped scenarios:
// the program's transport and network manager on their own threads, the
// simulated vehicle on a thread of its own, joined by a virtual CAN bus.
#include "firmwareimage.h"
#include "hangguard.h"
#include "sdotimeout.h"
#include "simvehicle.h"

#include "abstractproperty.h"
#include "canopendevice.h"
#include "canopenwrapper.h"
#include "pdomap.h"
#include "srdomap.h"
#include "srdomapping.h"

#include "canbuslink.h"
#include "scenario.h"
#include "vehicle.h"

#include "core/config.h"
#include "master/master.h"

#include <QDeadlineTimer>
#include <QJsonObject>
#include <QMutex>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

using namespace vehiclesim;
using simvehicle::SimVehicle;
using simvehicle::isRequest;

namespace {

vehiclesim::Scenario shipped(const QString& name)
{
    Scenario scenario;
    QString error;
    if (!ScenarioParser::load(name, scenario, error))
        qFatal("%s", qPrintable(error));
    return scenario;
}


} // namespace

class tst_DevicesVehicle : public QObject
{
    Q_OBJECT

private:
    QString prefix;
    std::unique_ptr<simvehicle::BusHost> host;
    std::unique_ptr<SimVehicle> sim;
    std::unique_ptr<simvehicle::ProgramSide> program;

    CanOpenWrapper* wrapper() const { return program->wrapper; }

    void start(const Scenario& scenario)
    {
        program = std::make_unique<simvehicle::ProgramSide>(prefix);
        QVERIFY(program->ok);
        sim = std::make_unique<SimVehicle>(scenario, prefix);
        QVERIFY(sim->ok);
    }

    // The node's model once its handler is ready, else null.
    AbstractDevice* readyDevice(quint8 node)
    {
        AbstractDevice* dev = wrapper()->device(node);
        return dev && dev->isReady() ? dev : nullptr;
    }

    AbstractDevice* waitReady(quint8 node, int ms = 10000)
    {
        [[maybe_unused]] const bool ready = QTest::qWaitFor([&] { return readyDevice(node) != nullptr; }, ms);
        return readyDevice(node);
    }

    // Waits until the handlers of all these nodes are ready at once, for as long
    // as the start goes on: gives up only when no further node got ready within
    // stallMs. A slow machine or a sanitizer build just takes longer; a start
    // that hangs still fails after stallMs. Returns the nodes not ready then.
    QStringList waitAllReady(const QList<int>& nodes, int stallMs = 20000)
    {
        QStringList notReady;
        int fewestNotReady = nodes.size() + 1;
        QDeadlineTimer stall(stallMs);
        while (true) {
            notReady.clear();
            for (int node : nodes) {
                if (!readyDevice(quint8(node)))
                    notReady << QString::number(node);
            }
            if (notReady.isEmpty() || stall.hasExpired())
                return notReady;
            if (notReady.size() < fewestNotReady) {
                fewestNotReady = notReady.size();
                stall.setRemainingTime(stallMs);
            }
            QTest::qWait(50);
        }
    }

    static QString serial(const Scenario& scenario, int node)
    {
        for (const ModuleSpec& m : scenario.modules) {
            if (m.nodeId == node)
                return Commons::instance()->serial32ToString(m.moduleSerial);
        }
        return QString();
    }

private slots:
    void initTestCase()
    {
        kaco::Config::sdo_response_timeout_ms = 200;
        prefix = QStringLiteral("tcp://127.0.0.1:%1/").arg(freePort());
        host = std::make_unique<simvehicle::BusHost>(prefix);
        Commons::instance()->setSettingsApplicationName(QStringLiteral("tst_devices_vehicle"));
    }

    void cleanupTestCase() { host.reset(); }

    void cleanup()
    {
        program.reset();
        sim.reset();
    }

    // Closing the network manager right after asking it to delete every device:
    // the deletion still under way (or not yet started) must neither run on a
    // deleted manager nor leave it with handlers that are gone.
    void closedWhileDeletingAllDevices()
    {
        const Scenario scenario = shipped(QStringLiteral("system"));
        for (int round = 0; round < 2; ++round) {
            start(scenario);
            QVERIFY(waitReady(1));
            QVERIFY(waitReady(2));
            QTRY_VERIFY_WITH_TIMEOUT(wrapper()->devices().size() >= 4, 10000);
            wrapper()->deleteAllDevices();
            program.reset();
            sim.reset();
        }
    }

    // Closing the network manager while node handlers retire and new ones start:
    // every node of the system is reset as on leaving diagnostic mode (the
    // handlers are retired with reads still queued, the nodes report again and
    // new handlers enumerate them), and the program closes at once or a little
    // later, with the bus still answering or after it went quiet (as when the
    // link closes first). Whatever the handlers are doing, the close ends.
    void closedWhileHandlersRetire_data()
    {
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("busQuiet");
        for (int delay : {0, 30, 300, 1000})
            QTest::addRow("closed %d ms after the resets", delay) << delay << false;
        for (int delay : {0, 300})
            QTest::addRow("closed %d ms after the bus went quiet", delay) << delay << true;
    }
    void closedWhileHandlersRetire()
    {
        QFETCH(int, delayMs);
        QFETCH(bool, busQuiet);
        start(shipped(QStringLiteral("diagnostic")));
        const QList<int> nodes{1, 2, 33, 34, 35, 36, 49, 50, 51};
        const QStringList notReady = waitAllReady(nodes);
        QVERIFY2(notReady.isEmpty(), qPrintable(QStringLiteral("nodes not ready: ") + notReady.join(", ")));

        for (int node : nodes) {
            for (quint8 sub = 1; sub <= 4; ++sub)
                wrapper()->updateProperty(quint8(node), 0x2001, sub);
            wrapper()->resetNode(quint8(node));
        }
        QVERIFY(wrapper()->devices().isEmpty());
        if (busQuiet) {
            // New handlers are at work on the nodes that came back when the bus goes quiet.
            QTRY_VERIFY_WITH_TIMEOUT(wrapper()->device(1) && wrapper()->device(2), 10000);
            QVERIFY(sim->control([](Vehicle& v, QString&) {
                v.setIgnition(false);
                return true;
            }));
        }
        QTest::qWait(delayMs);

        const HangGuard guard("closing the network manager while handlers retire", std::chrono::seconds(30));
        program.reset();
    }

    void standaloneAccelerator()
    {
        const Scenario scenario = shipped(QStringLiteral("standalone"));
        start(scenario);
        QSignalSpy decoded(wrapper(), &CanOpenWrapper::sdoChanged);

        AbstractDevice* dev = waitReady(5);
        QVERIFY(dev);
        QCOMPARE(dev->deviceType(), Commons::DEVTYPE_AC_STANDALONE);
        QCOMPARE(wrapper()->systemStandalone(), QList<AbstractDevice*>{dev});
        // A stand-alone module's serial is the plain number.
        QCOMPARE(dev->moduleSerialNumber(), QString::number(scenario.modules.first().moduleSerial));
        QCOMPARE(dev->fwVersion(), 0x24090904u);
        QCOMPARE(dev->timeout(), 2500);
        // Its own dictionary, and the mapping of each of its transmit PDOs read from the module.
        QVERIFY(wrapper()->getProperty(5, 0x6401, 9).isValid());
        for (quint16 pdo = 0x1A00; pdo <= 0x1A03; ++pdo)
            QVERIFY(sim->count([pdo](const kaco::Message& m) { return isRequest(m, 5, pdo, 0, false); }) > 0);

        // Started by the identity read, the module sends its PDOs; they decode by its maps.
        QTRY_COMPARE(sim->mode(5), Module::Mode::application);
        QTRY_VERIFY_WITH_TIMEOUT(decoded.contains({quint8(5), 0x6401, 9, QStringLiteral("310")}), 5000);
        QTRY_VERIFY(std::any_of(decoded.cbegin(), decoded.cend(), [](const QList<QVariant>& s) {
            return s.at(1).toInt() == 0x6401 && s.at(2).toInt() == 7 && s.at(3).toInt() >= 480;
        }));
    }

    void twoLegSystem()
    {
        Scenario scenario = shipped(QStringLiteral("system"));
        // A four-way joystick on leg 1 in place of the two-way one: it serves both HMI functions.
        for (ModuleSpec& m : scenario.modules) {
            if (m.nodeId == 49)
                m.deviceType = Commons::DEVTYPE_HMI_4WJ;
        }
        start(scenario);

        QTRY_VERIFY_WITH_TIMEOUT(wrapper()->systemCPUs().size() == 2 && wrapper()->devices().size() == 10
                                     && !wrapper()->isAttaching(),
                                 15000);
        AbstractDevice* cpu1 = wrapper()->device(1);
        AbstractDevice* cpu2 = wrapper()->device(2);
        QVERIFY(cpu1->isReady() && cpu2->isReady());
        QCOMPARE(cpu1->moduleSerialNumber(), serial(scenario, 1));
        QList<int> attached1, attached2;
        for (AbstractDevice* d : cpu1->attachedDevices())
            attached1 << d->nodeID();
        for (AbstractDevice* d : cpu2->attachedDevices())
            attached2 << d->nodeID();
        QCOMPARE(attached1, (QList<int>{33, 34, 35, 36}));
        QCOMPARE(attached2, (QList<int>{49, 50, 51, 52}));

        // Module information: identity from the CPU's table, not from the module.
        AbstractDevice* joystick = wrapper()->device(49);
        QVERIFY(joystick->isBehindGateway());
        QCOMPARE(joystick->leg(), 1);
        QCOMPARE(joystick->deviceType(), Commons::DEVTYPE_HMI_4WJ);
        QCOMPARE(joystick->moduleSerialNumber(), serial(scenario, 49));
        QCOMPARE(joystick->fwVersion(), 0x24090904u);
        QVERIFY(wrapper()->systemHMIsSteering().contains(joystick));
        QVERIFY(wrapper()->systemHMIsGasBrake().contains(joystick));
        QVERIFY(wrapper()->systemHMIsSteering().contains(wrapper()->device(33)));
        QCOMPARE(wrapper()->systemACTsSteering(), QList<AbstractDevice*>{wrapper()->device(34)});
        QCOMPARE(wrapper()->systemACTsBrake(), QList<AbstractDevice*>{wrapper()->device(50)});
        QCOMPARE(wrapper()->systemBATs(), QList<AbstractDevice*>{wrapper()->device(36)});
        QVERIFY(!joystick->isReady());

        // Opening the joystick enumerates it through its CPU, and only through that one.
        const auto gatewayRequest = [](quint8 cpu) {
            return [cpu](const kaco::Message& m) { return isRequest(m, cpu, 0x3002, 1, true); };
        };
        wrapper()->enumerateGatewayDevice(joystick);
        QTRY_VERIFY_WITH_TIMEOUT(joystick->isReady(), 20000);
        QVERIFY(sim->count(gatewayRequest(2)) > 0);
        QCOMPARE(sim->count(gatewayRequest(1)), 0);

        // Polling through the gateway keeps the 1 s floor and the request form.
        wrapper()->setPollingProperty(49, 0x3105, 1, true, 100);
        auto* property = qobject_cast<AbstractProperty*>(wrapper()->getObject(49, 0x3105, 1));
        QVERIFY(property);
        QCOMPARE(property->pollInterval(), 1000);
        QSignalSpy polled(property, &AbstractProperty::valueChanged);
        QVERIFY(polled.wait(3000));
        QCOMPARE(sim->value(2, 0x3002, 1), 0x31310501u);
        const double value = property->value();
        QVERIFY2(value >= -1200 && value <= 1200, qPrintable(QString::number(value)));
    }

    void diagnosticAttach()
    {
        const Scenario scenario = shipped(QStringLiteral("diagnostic"));
        start(scenario);

        // Both CPUs come up in their bootloader; the program switches their legs on.
        QTRY_VERIFY_WITH_TIMEOUT(wrapper()->systemCPUsDiagnostic().size() == 2, 10000);
        QCOMPARE(wrapper()->device(1)->deviceType(), Commons::DEVTYPE_BOOTLOADER_HX3_CPU);
        QTRY_COMPARE_WITH_TIMEOUT(sim->mode(33), Module::Mode::application, 10000);
        for (quint8 output = 2; output <= 4; ++output) {
            QCOMPARE(sim->value(1, 0x3000, output), 1u);
            QCOMPARE(sim->value(2, 0x3000, output), 1u);
        }

        // The modules of the legs appear on the bus and are attached to the CPU of their leg.
        const QList<int> leg0{33, 34, 35, 36}, leg1{49, 50, 51};
        const auto attachedTo = [this](int cpu) {
            QList<int> nodes;
            for (AbstractDevice* d : wrapper()->device(quint8(cpu))->attachedDevices())
                nodes << d->nodeID();
            return nodes;
        };
        QTRY_VERIFY_WITH_TIMEOUT(attachedTo(1) == leg0 && attachedTo(2) == leg1 && !wrapper()->isAttaching(), 20000);
        for (int node : leg0 + leg1) {
            AbstractDevice* dev = wrapper()->device(quint8(node));
            QVERIFY(dev->isReady());
            QVERIFY(!dev->isBehindGateway());
            QCOMPARE(dev->moduleSerialNumber(), serial(scenario, node));
        }
        QVERIFY(wrapper()->systemCPUs().isEmpty());
    }

    void readOnlyFromAccessLevel_data()
    {
        QTest::addColumn<bool>("readOnlyFromStart");
        QTest::newRow("enumerated read-write, then level 1") << false;
        QTest::newRow("level 1 from the start") << true;
    }
    void readOnlyFromAccessLevel()
    {
        QFETCH(bool, readOnlyFromStart);
        // One CPU alone on its leg.
        Scenario scenario = shipped(QStringLiteral("system"));
        scenario.modules.erase(std::remove_if(scenario.modules.begin(), scenario.modules.end(),
                                              [](const ModuleSpec& m) { return m.nodeId != 1; }),
                               scenario.modules.end());
        if (readOnlyFromStart)
            scenario.modules.first().accessLevel = 1;
        start(scenario);

        const auto reads = [](quint16 index, quint8 sub) {
            return [=](const kaco::Message& m) { return isRequest(m, 1, index, sub, false); };
        };
        // The module-information read of a CPU that is read-only from the start
        // waits out its attempts on local values before the handler is free.
        QTRY_VERIFY_WITH_TIMEOUT(wrapper()->device(1) && wrapper()->device(1)->isReady() && !wrapper()->isAttaching(),
                                 20000);
        AbstractDevice* cpu = wrapper()->device(1);
        if (!readOnlyFromStart)
            QVERIFY(sim->control([](Vehicle& v, QString& e) { return v.setAccessLevel(1, 1, e); }));
        QTRY_VERIFY(wrapper()->isReadOnlyMode() && cpu->isReadOnly());
        QTRY_COMPARE(cpu->enumerationProgress(), 1.0);

        // The CPU sends its access level as the program's SRDO table expects it:
        // COB-ID and the normal-data entries of its SRDO mapping (odd sub-indices).
        const SRDOMapping* mapping = wrapper()->srdoMap()->mapping(0x101);
        QVERIFY(mapping);
        QCOMPARE(mapping->nodeID(), quint8(1));
        QCOMPARE(sim->value(1, 0x1301, 5), 0x101u);
        QCOMPARE(int(sim->value(1, 0x1381, 0)), 2 * mapping->maps().size());
        int offset = 0;
        for (int i = 0; i < mapping->maps().size(); ++i) {
            const quint32 entry = sim->value(1, 0x1381, quint8(2 * i + 1));
            const PDOMap* map = mapping->maps().at(i);
            QCOMPARE(quint16(entry >> 16), map->index());
            QCOMPARE(quint8(entry >> 8), map->subIndex());
            QCOMPARE(quint8(entry), map->length());
            QCOMPARE(int(map->position()), 64 - offset - map->length());
            offset += map->length();
        }
        QCOMPARE(mapping->maps().at(1)->index(), quint16(0x3120));
        QCOMPARE(mapping->maps().at(1)->subIndex(), quint8(3));

        // Reads stay local, writes reach only the text copies, polls do not read.
        const auto downloads = [](const kaco::Message& m) { return m.cob_id == 0x601 && (m.data[0] >> 5) == 1; };
        const int identityReads = sim->count(reads(0x1008, 0));
        const int readOnlyPolls = sim->count(reads(0x2007, 0));
        const int readOnlyWrites = sim->count(downloads);
        wrapper()->setProperty(1, 0x2004, 2, 7);
        QTRY_COMPARE(wrapper()->getProperty(1, 0x2004, 2).toString(), QStringLiteral("7"));
        wrapper()->setPollingProperty(1, 0x2007, 0, true, 20);
        QVERIFY(sim->waitFrames(0x101, 5)); // half a second of the CPU's SRDOs
        QCOMPARE(sim->count(downloads), readOnlyWrites);
        QCOMPARE(sim->count(reads(0x2007, 0)), readOnlyPolls);
        QCOMPARE(sim->count(reads(0x1008, 0)), identityReads);
        if (!readOnlyFromStart)
            QCOMPARE(identityReads, 1);

        // Level 3: read-write, polling reads again, and a full enumeration unless
        // the CPU was enumerated read-write before (a handler starts read-write,
        // so which comes first, its enumeration or the CPU's first SRDO, is a
        // race): either way exactly one enumeration reaches the bus. The polls
        // queue behind the enumeration on the handler's thread.
        for (int round = 0; round < 2; ++round) {
            if (round == 1) {
                QVERIFY(sim->control([](Vehicle& v, QString& e) { return v.setAccessLevel(1, 1, e); }));
                QTRY_VERIFY(wrapper()->isReadOnlyMode() && cpu->isReadOnly());
            }
            const int pollReads = sim->count(reads(0x2007, 0));
            QVERIFY(sim->control([](Vehicle& v, QString& e) { return v.setAccessLevel(1, 3, e); }));
            QTRY_VERIFY(!wrapper()->isReadOnlyMode());
            QVERIFY(!cpu->isReadOnly());
            QTRY_VERIFY_WITH_TIMEOUT(sim->count(reads(0x2007, 0)) > pollReads + 2, 10000);
            QCOMPARE(sim->count(reads(0x1008, 0)), 1);
        }
    }
    // SRDOs decoded while the SRDO table is read anew: what is queued for the
    // CPU's handler must not point into the table that is replaced meanwhile
    // (AddressSanitizer reports a use after free otherwise). The handler is held
    // up by reads that the CPU answers too late, so the SRDOs wait behind them.
    void srdosQueuedWhileTheTableIsReadAnew()
    {
        Scenario scenario = shipped(QStringLiteral("system"));
        scenario.modules.erase(std::remove_if(scenario.modules.begin(), scenario.modules.end(),
                                              [](const ModuleSpec& m) { return m.nodeId != 1; }),
                               scenario.modules.end());
        start(scenario);
        QTRY_VERIFY_WITH_TIMEOUT(waitReady(1) && !wrapper()->isAttaching(), 20000);
        QTRY_COMPARE(wrapper()->device(1)->enumerationProgress(), 1.0);
        QVERIFY(wrapper()->srdoMap()->mapping(0x101));

        QVERIFY(sim->control([](Vehicle& v, QString&) {
            v.faults().latencyMs = 400;
            return true;
        }));
        for (int i = 0; i < 10; ++i) // each waits out the answer window
            wrapper()->updateProperty(1, 0x1008, 0);
        // Counted on the master's thread, where the frames arrive: a signal
        // spy would fill its list there while this thread reads it.
        const auto srdos = std::make_shared<std::atomic<int>>(0);
        const auto counting = connect(&wrapper()->master()->core, &kaco::Core::srdoReceived,
                                      &wrapper()->master()->core, [srdos] { ++*srdos; }, Qt::DirectConnection);
        QTRY_VERIFY_WITH_TIMEOUT(*srdos >= 3, 5000);
        disconnect(counting);
        QCoreApplication::processEvents(); // the manager has queued them for the handler
        wrapper()->regenerateSrdoMappingsFile();
        QVERIFY(!wrapper()->srdoMap()->mapping(0x101));
        QVERIFY(sim->control([](Vehicle& v, QString&) {
            v.faults().latencyMs = 0;
            return true;
        }));
        // Once the handler is through its queue (a read queued now is answered),
        // the table is read once more on a calm bus.
        QTRY_VERIFY_WITH_TIMEOUT(wrapper()->refreshPropertyBlocking(1, 0x1008, 0, 500), 15000);
        wrapper()->regenerateSrdoMappingsFile();
        QTRY_VERIFY_WITH_TIMEOUT(wrapper()->srdoMap()->mapping(0x101), 15000);

        // The new table decodes: the access level the CPU sends reaches its model.
        QVERIFY(sim->control([](Vehicle& v, QString& e) { return v.setAccessLevel(1, 1, e); }));
        QTRY_VERIFY(wrapper()->isReadOnlyMode() && wrapper()->device(1)->isReadOnly());
    }

    void moduleIdentity()
    {
        // The micro wheel alone, on the bus itself.
        Scenario scenario = shipped(QStringLiteral("system"));
        scenario.modules.erase(std::remove_if(scenario.modules.begin(), scenario.modules.end(),
                                              [](const ModuleSpec& m) { return m.nodeId != 33; }),
                               scenario.modules.end());
        scenario.modules.first().leg = -1;
        scenario.modules.first().events.clear();
        start(scenario);
        AbstractDevice* dev = waitReady(33);
        QVERIFY(dev);

        const quint64 commissioned = 1725000000123ull;
        wrapper()->writeModuleIdentity(QJsonObject{{"NodeID", 33},
                                                   {"ModuleSerial", "3.24.11.0042"},
                                                   {"ModuleVersion", "4.1"},
                                                   {"PcbSerial", "3.24.10.0142"},
                                                   {"PcbVersion", "5"},
                                                   {"Leg", "1"},
                                                   {"CommissioningTime", QString::number(commissioned)}});
        QCOMPARE(dev->moduleSerialNumber(), QStringLiteral("3.24.11.0042"));
        QCOMPARE(dev->leg(), 1);
        QCOMPARE(dev->commissioningTimestamp(), QString::number(commissioned));

        // The module takes each protected write only with the right challenge
        // answer, and keeps them all with the closing "save".
        QTRY_COMPARE_WITH_TIMEOUT(sim->stored(33, 0x2010, 2), uint32_t(commissioned), 5000);
        const QList<QPair<QPair<quint16, quint8>, uint32_t>> expected{
            {{0x2001, 1}, 3},  {{0x2001, 2}, 24}, {{0x2001, 3}, 11}, {{0x2001, 4}, 42}, {{0x2002, 2}, 4},
            {{0x2002, 3}, 1},  {{0x2005, 1}, 3},  {{0x2005, 2}, 24}, {{0x2005, 3}, 10}, {{0x2005, 4}, 142},
            {{0x2006, 3}, 5},  {{0x200E, 0}, 1},  {{0x2010, 1}, uint32_t(commissioned >> 32)}};
        for (const auto& e : expected) {
            QCOMPARE(sim->value(33, e.first.first, e.first.second), e.second);
            QCOMPARE(sim->stored(33, e.first.first, e.first.second), e.second);
        }
        QCOMPARE(sim->count([](const kaco::Message& m) { return m.cob_id == 0x5A1 && m.data[0] == 0x80; }), 0);
    }

    // Writing back what a page shows: a value not chosen goes out only once the
    // module has answered for it since the page asked again, and a write the
    // gate refuses goes nowhere, not even its challenge answer.
    void writeBackOnlyWhatWasRead()
    {
        start(shipped(QStringLiteral("system")));
        QVERIFY(waitReady(1, 15000));
        auto* emergencyStop = qobject_cast<AbstractProperty*>(wrapper()->getObject(1, 0x3030, 6));
        auto* gasLimit = qobject_cast<AbstractProperty*>(wrapper()->getObject(1, 0x3030, 5));
        QVERIFY(emergencyStop && gasLimit);
        emergencyStop->refresh();
        gasLimit->refresh();
        // No answer can have arrived: this thread has not returned to its event loop.
        QVERIFY(!emergencyStop->isValid());
        QVERIFY(!wrapper()->writeBack({1}, 0x3030, {5, 6}, {{"5", 18000}}, true));
        // What the user chose needs no read.
        QVERIFY(wrapper()->writeBack({1}, 0x3030, {5}, {{"5", 18000}}, true));
        QTRY_COMPARE_WITH_TIMEOUT(sim->value(1, 0x3030, 5), 18000u, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(emergencyStop->isValid(), 5000);
        QCOMPARE(emergencyStop->value(), 1.0);
        QVERIFY(wrapper()->writeBack({1}, 0x3030, {5, 6}, {{"5", 21000}}, true));
        QTRY_COMPARE_WITH_TIMEOUT(sim->value(1, 0x3030, 5), 21000u, 5000);
        QCOMPARE(sim->value(1, 0x3030, 6), 1u);

        wrapper()->setWriteGate([](quint8, quint16 index, quint8 sub) {
            return index == 0x3030 && sub == 6 ? QStringLiteral("not yours") : QString();
        });
        QSignalSpy written(wrapper(), &CanOpenWrapper::propertyWritten);
        QVERIFY(!wrapper()->writeBack({1}, 0x3030, {5, 6}, {{"5", 24000}, {"6", 0}}, true));
        QCOMPARE(written.size(), 1);
        QCOMPARE(written.first().at(3).toBool(), false);
        QCOMPARE(written.first().at(4).toString(), QStringLiteral("not yours"));
        const auto challengeAnswer = [](const kaco::Message& m) { return isRequest(m, 1, 0x200D, 0, true); };
        const int challengesBefore = sim->count(challengeAnswer);
        wrapper()->setProtectedProperty(1, 0x3030, 6, 0u);
        wrapper()->setProperty(quint8(1), 0x3030, 6, 0u);
        // A write let through afterwards lands after anything asked before it.
        wrapper()->setProtectedProperty(1, 0x3030, 5, 24000u);
        QTRY_COMPARE_WITH_TIMEOUT(sim->value(1, 0x3030, 5), 24000u, 5000);
        QCOMPARE(sim->value(1, 0x3030, 6), 1u);
        QCOMPARE(sim->count(challengeAnswer), challengesBefore + 1);
    }

    void rebootSecondaryModulesToBootloader()
    {
        start(shipped(QStringLiteral("diagnostic")));
        const QList<int> legModules{33, 34, 35, 36, 49, 50, 51};
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(legModules.cbegin(), legModules.cend(), [this](int node) {
            return wrapper()->device(quint8(node)) && wrapper()->device(quint8(node))->isReady();
        }), 20000);

        QSignalSpy backDoor(wrapper(), &CanOpenWrapper::backDoorRunningChanged);
        wrapper()->rebootSecondaryModules(true);
        QVERIFY(wrapper()->isBackDoorRunning());
        // The modules are told to shut down (a battery of 2024 firmware by its
        // own command), then their supply goes off ...
        QTRY_COMPARE_WITH_TIMEOUT(sim->mode(33), Module::Mode::off, 5000);
        QVERIFY(sim->writes(36, 0x2004, 2, 15) > 0);
        QVERIFY(sim->writes(33, 0x2004, 2, Commons::FSM_State_ShutDown) > 0);
        QVERIFY(sim->writes(50, 0x2004, 2, Commons::FSM_State_ShutDown) > 0);
        QCOMPARE(sim->value(1, 0x3000, 2), 0u);
        // ... and on again while the backdoor frames flow: they stay in their bootloader.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(legModules.cbegin(), legModules.cend(), [this](int node) {
            return sim->mode(node) == Module::Mode::bootloader;
        }), 10000);
        QVERIFY(sim->count([](const kaco::Message& m) {
            return m.cob_id == 0x67E && m.len == 8 && m.data[0] == 0x2F && m.data[4] == 0xC5;
        }) > 0);
        QTRY_VERIFY_WITH_TIMEOUT(wrapper()->device(33) && wrapper()->device(33)->isReady()
                                     && wrapper()->device(33)->deviceType() == Commons::DEVTYPE_BOOTLOADER_HX3,
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!wrapper()->isBackDoorRunning(), 10000);
        QCOMPARE(backDoor.count(), 2);
    }
    void nodeReportedWhileRetiringIsIgnored()
    {
        start(shipped(QStringLiteral("standalone")));
        QSignalSpy reported(wrapper()->master(), &kaco::Master::deviceAdded);
        AbstractDevice* dev = waitReady(5);
        QVERIFY(dev);
        QCOMPARE(reported.count(), 1);
        auto* device = reported.at(0).at(0).value<kaco::Device*>();

        // A read of the silent node keeps its handler busy for seconds, so its
        // tear-down waits behind it.
        QVERIFY(sim->control([](Vehicle& v, QString& e) { return v.setSilent(5, true, e); }));
        const unsigned timeout = kaco::Config::sdo_response_timeout_ms;
        kaco::Config::sdo_response_timeout_ms = 5000;
        const auto readRequest = [](const kaco::Message& m) { return isRequest(m, 5, 0x6401, 9, false); };
        const int readsBefore = sim->count(readRequest);
        wrapper()->updateProperty(5, 0x6401, 9);
        QTRY_VERIFY(sim->count(readRequest) > readsBefore);
        kaco::Config::sdo_response_timeout_ms = timeout;
        wrapper()->deleteDevice(dev);
        QVERIFY(!wrapper()->device(5));
        // Reported again while its handler is still being torn down: ignored.
        wrapper()->addDevice(device, 0);
        QVERIFY(!wrapper()->device(5));
        QVERIFY(wrapper()->systemStandalone().isEmpty());

        // Once the handler is gone, the master reports the node anew and it is taken up.
        QVERIFY(sim->control([](Vehicle& v, QString& e) { return v.setSilent(5, false, e); }));
        QVERIFY(waitReady(5, 20000));
        QCOMPARE(reported.count(), 2);
        QCOMPARE(wrapper()->systemStandalone(), QList<AbstractDevice*>{wrapper()->device(5)});
    }
    void flashingTheBootloader_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("flashError");
        QTest::addColumn<bool>("success");
        QTest::addColumn<bool>("erased");
        QTest::newRow("good image") << "good" << false << true << true;
        QTest::newRow("image fails its check") << "wrong crc" << false << false << true;
        QTest::newRow("flash error while erasing") << "good" << true << false << true;
        QTest::newRow("truncated image") << "truncated" << false << false << true;
        // No image at all: the application area is left as it is.
        QTest::newRow("empty file") << "empty" << false << false << false;
        QTest::newRow("enormous file") << "enormous" << false << false << false;
        QTest::newRow("missing file") << "missing" << false << false << false;
    }
    void flashingTheBootloader()
    {
        QFETCH(QString, image);
        QFETCH(bool, flashError);
        QFETCH(bool, success);
        QFETCH(bool, erased);
        const LongerSdoTimeout patience(1000);
        Commons::instance()->setSetting(QStringLiteral("interfaces/slowFlashing"), false);
        start(shipped(QStringLiteral("bootloader")));
        QVERIFY(sim->control([flashError](Vehicle& v, QString&) {
            if (flashError)
                v.faults().flashErrorNodes.insert(5);
            return true;
        }));
        AbstractDevice* dev = waitReady(5);
        QVERIFY(dev);
        QCOMPARE(dev->deviceType(), Commons::DEVTYPE_BOOTLOADER);
        QCOMPARE(dev->timeout(), 5000);

        // A 100 kB image: the firmware version first, its CRC last.
        const quint32 version = 0x24120101;
        QByteArray bytes = firmwareImage(version, 100 * 1024);
        if (image == QLatin1String("wrong crc"))
            bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 1);
        else if (image == QLatin1String("truncated"))
            bytes.chop(1000);
        else if (image == QLatin1String("empty"))
            bytes.clear();
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("image.bin")));
        if (image != QLatin1String("missing")) {
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            // A sparse file: as large as claimed on disk, without the bytes.
            if (image == QLatin1String("enormous"))
                QVERIFY(file.resize(CanOpenDevice::maxFirmwareImageBytes + 1));
            file.close();
        }

        QSignalSpy done(wrapper(), &CanOpenWrapper::firmwareUpdateDone);
        wrapper()->upgradeFirmware(5, QUrl::fromLocalFile(file.fileName()));
        QVERIFY(done.wait(30000));
        QCOMPARE(done.count(), 1);
        QCOMPARE(done.at(0).at(0).value<quint8>(), quint8(5));
        QCOMPARE(done.at(0).at(1).toBool(), success);
        QCOMPARE(sim->firmware(5), success ? version : 0x24090904u);
        // The bootloader erases only for an image that is read whole.
        QCOMPARE(sim->writes(5, 0x1F51, 1, 3) > 0, erased);
        // The image goes by block download, and only once the area is erased.
        const int blockInitiates = sim->count([](const kaco::Message& m) {
            return m.cob_id == 0x605 && (m.data[0] & 0xE0) == 0xC0 && m.data[1] == 0x50 && m.data[2] == 0x1F;
        });
        QCOMPARE(blockInitiates, erased && !flashError ? 1 : 0);
    }
};

QTEST_MAIN(tst_DevicesVehicle)
#include "tst_devices_vehicle.moc"
