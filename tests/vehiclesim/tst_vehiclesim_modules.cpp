// What the program relies on in the modules' behaviour: a CPU's gateway, module
// information, SD-card log and SRDOs; protected writes; "save" across a reset;
// state commands; the stand-alone module's event memory; the backdoor, erasing,
// flashing and booting new firmware; supply switching in diagnostic mode.
#include "simtest.h"

#include "commons.h"
#include "controlprotocol.h"

#include <QtTest>

using namespace vehiclesim;
using simtest::Probe;

namespace {
// Starts a vehicle at construction. vehicle is declared before probe, so it is built first and
// probe can attach to its bus. The probe is in place before start, so it records boot frames too.
struct Running {
    explicit Running(const Scenario& s) : vehicle(s), probe(*vehicle.bus())
    {
        QString error;
        // Only success is kept and the error text is dropped, so tests check started or just wait
        // for a mode.
        started = vehicle.start(error);
    }
    Vehicle vehicle;
    Probe probe;
    bool started = false;
};
} // namespace

class TestVehicleModules : public QObject
{
    Q_OBJECT

private slots:
    void cpuGatewayReachesItsLeg()
    {
        Running r(simtest::scenario("system"));
        QVERIFY(r.started);
        QVERIFY(simtest::waitForMode(r.vehicle, 1, Module::Mode::application));
        // 0x21 reaches application mode, yet a direct read of it returns -1, which is how read
        // reports no answer: the leg module is reachable only through its CPU.
        QVERIFY(simtest::waitForMode(r.vehicle, 0x21, Module::Mode::application));
        // The leg's modules are not on the bus themselves.
        QCOMPARE(r.probe.read(0x21, 0x1000, 0), -1);

        // Drives the CPU's gateway object 0x3002. The address goes into sub 1, a value into sub 2
        // only when request has bit 8 set, then the request into sub 3. It polls sub 3 until bit
        // 0x8000 is set, for up to 2 s, and returns the last status read even if that bit never
        // came.
        const auto gateway = [&](uint32_t address, uint32_t request, uint32_t value = 0) -> qint64 {
            r.probe.write(1, 0x3002, 1, address, 4);
            if (request & 8)
                r.probe.write(1, 0x3002, 2, value, 4);
            r.probe.write(1, 0x3002, 3, request, 2);
            qint64 status = 0;
            [[maybe_unused]] const bool answered = QTest::qWaitFor([&] { return ((status = r.probe.read(1, 0x3002, 3)) & 0x8000) != 0; }, 2000);
            return status;
        };
        // Status 0x8004 is the done bit plus the request echoed, and the value read then sits in
        // sub 2.
        QCOMPARE(gateway(0x21200700, 4), 0x8004);      // firmware version of node 0x21
        QCOMPARE(r.probe.read(1, 0x3002, 2), 0x24090904);
        // Request 1 | 8 = 9, so done gives 0x8009. The read with request 1 then returns the 1 just
        // written.
        QCOMPARE(gateway(0x21200E00, 1 | 8, 1), 0x8009); // write its leg
        QCOMPARE(gateway(0x21200E00, 1), 0x8001);
        QCOMPARE(r.probe.read(1, 0x3002, 2), 1);
        // Failures add bit 0x4000: 0x8000 | 0x4000 | 4 = 0xC004. This holds for a missing object,
        // for no node answering, and for a node on the CPU's other leg.
        QCOMPARE(gateway(0x21500000, 4), 0xC004);       // missing object: failed
        QCOMPARE(gateway(0x29100000, 4), 0xC004);       // nobody answers on the leg
        QCOMPARE(gateway(0x31100000, 4), 0xC004);       // node 0x31 sits on the other leg
    }

    void cpuModuleInformationComesAfterADelay()
    {
        Scenario s = simtest::scenario("system");
        // Delays the CPU's module list, so the first read sees it unready.
        s.modules[0].moduleInfoDelayMs = 400;
        Running r(s);
        QVERIFY(simtest::waitForMode(r.vehicle, 1, Module::Mode::application));
        // The count of 4 shows at once. Bit 0x80 is set only once the information is ready: 0x80 |
        // 4 = 0x84.
        QCOMPARE(r.probe.read(1, 0x3200, 0), 0x04); // four modules on leg 0, not ready yet
        QTRY_COMPARE(r.probe.read(1, 0x3200, 0), 0x84);
        QCOMPARE(r.probe.read(1, 0x3201, 1), qint64(Commons::DEVTYPE_HMI_MICROWHEEL_FF));
        QCOMPARE(r.probe.read(1, 0x3201, 2), qint64(ScenarioParser::packSerial(3, 24, 2, 11)));
        QCOMPARE(r.probe.read(1, 0x3201, 3), qint64(ScenarioParser::packSerial(3, 24, 2, 111)));
        QCOMPARE(r.probe.read(1, 0x3201, 5), 0x21);
        QCOMPARE(r.probe.read(1, 0x3204, 5), 0x24);
    }

    void cpuSdCardLogLoadsEachEntry()
    {
        Scenario s = simtest::scenario("system");
        // Each log entry takes 300 ms to load after it is selected.
        s.modules[0].logEntryDelayMs = 300;
        Running r(s);
        QVERIFY(simtest::waitForMode(r.vehicle, 1, Module::Mode::application));
        QCOMPARE(r.probe.read(1, 0x3001, 1), 3); // two of the CPU, one of the micro wheel
        // Entries are numbered from 0, so index 3 of three entries is refused with an abort code
        // and index 2 is accepted.
        QCOMPARE(r.probe.write(1, 0x3001, 2, 3, 4), 0x06090030u);
        QCOMPARE(r.probe.write(1, 0x3001, 2, 2, 4), 0u);
        // Until loading ends, sub 2 reads back the bare index. Once the entry is loaded, bit 31 is
        // set on it: 0x80000000 | 2.
        QCOMPARE(r.probe.read(1, 0x3001, 2), 2); // not loaded yet
        QTRY_COMPARE(r.probe.read(1, 0x3001, 2), 0x80000002LL);
        QCOMPARE(r.probe.read(1, 0x3001, 3), qint64(ScenarioParser::packSerial(3, 24, 2, 111)));
        QCOMPARE(r.probe.read(1, 0x3001, 4), 0x20100002LL);
        QCOMPARE(r.probe.read(1, 0x3001, 5), 1725000100LL);
        QCOMPARE(r.probe.read(1, 0x3001, 6), 12);

        QString error;
        // The event raised on leg module 0x22 adds a fourth entry to CPU 1's log.
        QVERIFY(r.vehicle.addEvent(0x22, 0x3105, 9, error)); // a leg module's event goes to its CPU's card
        QCOMPARE(r.probe.read(1, 0x3001, 1), 4);
        // Sub 1 accepts only 0, which then empties the log as the module's state shows. The count
        // 1 is refused.
        QCOMPARE(r.probe.write(1, 0x3001, 1, 1, 4), 0x06090030u);
        QCOMPARE(r.probe.write(1, 0x3001, 1, 0, 4), 0u);
        QTRY_COMPARE(r.vehicle.module(1)->state().sdLog.size(), 0);
    }

    void cpuSrdoCarriesTheAccessLevel()
    {
        Running r(simtest::scenario("system"));
        QVERIFY(simtest::waitForMode(r.vehicle, 2, Module::Mode::application));
        kaco::Message f;
        // The second frame of the pair is the bitwise complement of the first: 01 00 00 00 03
        // against FE FF FF FF FC.
        QVERIFY(r.probe.waitFor(0x103, f));
        QCOMPARE(simtest::text(f), QStringLiteral("103 01 00 00 00 03"));
        QVERIFY(r.probe.waitFor(0x104, f));
        QCOMPARE(simtest::text(f), QStringLiteral("104 FE FF FF FF FC"));
        QString error;
        // Leg module 0x21 is refused an access level, while CPU 2 accepts one.
        QVERIFY(!r.vehicle.setAccessLevel(0x21, 1, error));
        // Frames sent before this point are skipped, so the old 0x103 frame cannot satisfy the
        // wait.
        const int from = r.probe.frames.size();
        QVERIFY(r.vehicle.setAccessLevel(2, 1, error));
        QVERIFY(r.probe.waitFor(0x103, f, from));
        QCOMPARE(simtest::text(f), QStringLiteral("103 01 00 00 00 01"));
        // The map the program reads from the CPU describes exactly this frame.
        QCOMPARE(r.probe.read(2, 0x1301, 5), 0x103);
        // Each CANopen mapping entry holds index, sub-index and bit length. Here that is 0x3120
        // sub 1 with 32 bits and 0x3120 sub 3 with 8 bits, five bytes in all, as the frame
        // carries.
        QCOMPARE(r.probe.read(2, 0x1381, 1), 0x31200120);
        QCOMPARE(r.probe.read(2, 0x1381, 3), 0x31200308);
    }

    void protectedWritesNeedTheChallengeAnswer()
    {
        Running r(simtest::scenario("system"));
        QVERIFY(simtest::waitForMode(r.vehicle, 1, Module::Mode::application));
        // A fresh challenge is read first; the accepted answer below is this challenge XORed with
        // a fixed constant.
        const uint32_t challenge = uint32_t(r.probe.read(1, 0x2009, 0));
        // Before an answer, the protected object refuses the write with an abort code.
        QCOMPARE(r.probe.write(1, 0x3030, 5, 15000, 2), 0x08000021u);
        // A wrong answer, the challenge XORed with 0x1234, is refused and leaves the object
        // locked.
        QCOMPARE(r.probe.write(1, 0x200D, 0, challenge ^ 0x1234, 4), 0x06090030u);
        QCOMPARE(r.probe.write(1, 0x200D, 0, challenge ^ 0x5A3C9E17u, 4), 0u);
        QCOMPARE(r.probe.write(1, 0x3030, 5, 15000, 2), 0u);
        QCOMPARE(r.probe.read(1, 0x3030, 5), 15000);
        QCOMPARE(r.probe.write(1, 0x3030, 5, 9000, 2), 0x08000021u); // one answer, one write
        QCOMPARE(uint32_t(r.probe.read(1, 0x2009, 0)), challenge); // the challenge stays until restart
        QCOMPARE(r.probe.write(1, 0x200E, 0, 1, 1), 0u);              // the leg is no protected object
    }

    void saveKeepsParametersAcrossAReset()
    {
        Running r(simtest::scenario("standalone"));
        QVERIFY(simtest::waitForMode(r.vehicle, 5, Module::Mode::application));
        // Written before the store request, so this value is kept.
        QCOMPARE(r.probe.write(5, 0x2006, 0, 200, 2), 0u);
        // CANopen store-parameters object 0x1010 sub 1, written with the value it expects.
        QCOMPARE(r.probe.write(5, 0x1010, 1, 0x65766173, 4), 0u);
        // Written after the store, so the reset brings back its earlier value of 1.
        QCOMPARE(r.probe.write(5, 0x200A, 0, 0, 1), 0u); // not saved
        const int from = r.probe.frames.size();
        // NMT reset of node 5. The boot-up message 705 00 marks its return before the reads.
        r.probe.send("000 81 05");
        kaco::Message bootup;
        QVERIFY(r.probe.waitFor(0x705, bootup, from));
        QCOMPARE(simtest::text(bootup), QStringLiteral("705 00"));
        QCOMPARE(r.probe.read(5, 0x2006, 0), 200);
        QCOMPARE(r.probe.read(5, 0x200A, 0), 1);
    }

    void stateCommands()
    {
        Running r(simtest::scenario("system"));
        QVERIFY(simtest::waitForMode(r.vehicle, 1, Module::Mode::application));
        // Each command goes to sub 2, and the resulting state appears in sub 1 after a while, so
        // QTRY waits. A self-test command ends in WaitRun, and reset ends in RunHX.
        QCOMPARE(r.probe.write(1, 0x2004, 2, Commons::FSM_State_SelftestActive, 1), 0u);
        QTRY_COMPARE(r.probe.read(1, 0x2004, 1), qint64(Commons::FSM_State_WaitRun));
        QCOMPARE(r.probe.write(1, 0x2004, 2, Commons::FSM_State_Config, 1), 0u);
        QTRY_COMPARE(r.probe.read(1, 0x2004, 1), qint64(Commons::FSM_State_Config));
        QCOMPARE(r.probe.write(1, 0x2004, 2, Commons::FSM_CMD_RESET, 1), 0u);
        QTRY_COMPARE(r.probe.read(1, 0x2004, 1), qint64(Commons::FSM_State_RunHX));
    }

    void standaloneEventMemory()
    {
        Running r(simtest::scenario("standalone"));
        QVERIFY(simtest::waitForMode(r.vehicle, 5, Module::Mode::application));
        // Sub 5 gives the count, and each read of sub 2 steps on to the next entry.
        QCOMPARE(r.probe.read(5, 0x2008, 5), 9); // six stored, three written at this start
        QVector<qint64> events;
        for (int i = 0; i < 9; ++i) {
            events << r.probe.read(5, 0x2008, 2);
            // Sub 3 reads 1500 right after the fourth entry was read from sub 2.
            if (i == 3)
                QCOMPARE(r.probe.read(5, 0x2008, 3), 1500);
        }
        QCOMPARE(events.first(), 0x10200000LL);
        // The fifth entry's low 16 bits hold 12.
        QCOMPARE(events[4], 0x30210000LL + 12);
        QCOMPARE(events.last(), 0x10010000LL);
        // Past the ninth entry, sub 2 reads 0.
        QCOMPARE(r.probe.read(5, 0x2008, 2), 0); // past the end
        QString error;
        QVERIFY(r.vehicle.addEvent(5, 0x4002, 7, error));
        QCOMPARE(r.probe.read(5, 0x2008, 5), 10);
        // Writing 0 to the count empties the memory.
        QCOMPARE(r.probe.write(5, 0x2008, 5, 0, 4), 0u);
        QCOMPARE(r.probe.read(5, 0x2008, 5), 0);
    }

    void standaloneSendsItsMappedPdosOnceStarted()
    {
        Running r(simtest::scenario("standalone"));
        QVERIFY(simtest::waitForMode(r.vehicle, 5, Module::Mode::application));
        kaco::Message pdo;
        // No PDO comes within 200 ms while the node is pre-operational; the NMT start to node 5
        // then lets them flow.
        QVERIFY(!r.probe.waitFor(0x185, pdo, 0, 200)); // pre-operational: silent
        r.probe.send("000 01 05");
        QVERIFY(r.probe.waitFor(0x185, pdo));
        QCOMPARE(pdo.len, uint8_t(8));
        QVERIFY(r.probe.waitFor(0x285, pdo));
        QCOMPARE(pdo.len, uint8_t(8));
        // Bytes 4 and 5 read little-endian give 0x0136 = 310.
        QCOMPARE(pdo.data[4], uint8_t(0x36)); // channel 2: 310, little-endian
        QCOMPARE(pdo.data[5], uint8_t(0x01));
        QCOMPARE(r.probe.read(5, 0x1A01, 3), 0x64010910);
        // Bit 31 of this PDO's COB-ID is set, which under CANopen marks the PDO not valid.
        QCOMPARE(r.probe.read(5, 0x1803, 1) & 0x80000000LL, 0x80000000LL);
    }

    // Calibration as the stand-alone module's firmware takes it: "deactivate",
    // then "reset" drops what was written and "apply" keeps it without "save",
    // across a restart; the applied range then turns the pedal into the output
    // signal through the curve, and a pressed pedal is the OEM-pedal state.
    void standaloneCalibrationStates()
    {
        Running r(simtest::scenario("standalone"));
        QVERIFY(simtest::waitForMode(r.vehicle, 5, Module::Mode::application));
        ControlProtocol control(r.vehicle);
        QCOMPARE(r.probe.read(5, 0x2004, 1), qint64(Commons::STATE_OPERATIONAL));
        // Writes a command byte to 0x2004 sub 2 and returns the SDO abort code, which is 0 on
        // success.
        const auto command = [&](int c) { return r.probe.write(5, 0x2004, 2, uint32_t(c), 1); };

        QCOMPARE(command(Commons::FSM_CMD_DEACTIVATE), 0u);
        QTRY_COMPARE(r.probe.read(5, 0x2004, 1), qint64(Commons::STATE_DEACTIVATED));
        QCOMPARE(r.probe.write(5, 0x2101, 4, 4000, 2), 0u);
        QCOMPARE(command(Commons::FSM_CMD_RESET), 0u);
        QTRY_COMPARE(r.probe.read(5, 0x2004, 1), qint64(Commons::STATE_OPERATIONAL));
        // Reset discarded the 4000 written while deactivated.
        QCOMPARE(r.probe.read(5, 0x2101, 4), 0);

        QCOMPARE(command(Commons::FSM_CMD_DEACTIVATE), 0u);
        QTRY_COMPARE(r.probe.read(5, 0x2004, 1), qint64(Commons::STATE_DEACTIVATED));
        QCOMPARE(r.probe.write(5, 0x2101, 1, 500, 2), 0u);
        QCOMPARE(r.probe.write(5, 0x2101, 4, 4500, 2), 0u);
        QCOMPARE(r.probe.write(5, 0x2101, 7, 500, 2), 0u);
        QCOMPARE(command(Commons::FSM_CMD_APPLY_CALIBRATION), 0u);
        QTRY_COMPARE(r.probe.read(5, 0x2004, 1), qint64(Commons::STATE_OPERATIONAL));
        // The writes log lists every SDO write in order, so the commands appear with their values:
        // deactivate as 3, reset as 1, apply as 2.
        QCOMPARE(control.execute("writes 5"), QStringLiteral("ok 2004sub2=3 2101sub4=4000 2004sub2=1 2004sub2=3 "
                                                             "2101sub1=500 2101sub4=4500 2101sub7=500 2004sub2=2"));
        QVERIFY(control.execute("restart 5").startsWith("ok"));
        QVERIFY(simtest::waitForMode(r.vehicle, 5, Module::Mode::application));
        // The applied value survives the restart without a save.
        QCOMPARE(r.probe.read(5, 0x2101, 4), 4500);

        // Half the travel on the scenario's linear curve: half the output.
        QCOMPARE(control.execute("channel 5 6401sub7 hold 2500"), QStringLiteral("ok"));
        // With the range 500 to 4500, a pedal at 2500 is half the travel. The output at sub 0x0E
        // reads 500, and the pedal counts as pressed.
        QTRY_COMPARE(r.probe.read(5, 0x6401, 0x0E), 500);
        QCOMPARE(r.probe.read(5, 0x2004, 1), qint64(Commons::STATE_HW_PEDAL));
        QCOMPARE(control.execute("channel 5 6401sub7 hold 500"), QStringLiteral("ok"));
        // Back at 500 the pedal is at rest, so the state returns to operational and the output
        // drops to 0.
        QTRY_COMPARE(r.probe.read(5, 0x2004, 1), qint64(Commons::STATE_OPERATIONAL));
        QCOMPARE(r.probe.read(5, 0x6401, 0x0E), 0);
    }

    // A swept pedal with an idle switch and a kick-down: the switches jump at
    // the start and at the end of the travel.
    void standaloneSwitchChannelsFollowThePedal()
    {
        Running r(simtest::scenario("standalone"));
        QVERIFY(simtest::waitForMode(r.vehicle, 5, Module::Mode::application));
        ControlProtocol control(r.vehicle);
        // The pedal sweeps from 500 to 4500 over 2000 ms. Idle and kick-down follow it, each
        // switching between 300 and 4000.
        QCOMPARE(control.execute("channel 5 6401sub7 sweep 500 4500 2000"), QStringLiteral("ok"));
        QCOMPARE(control.execute("channel 5 6401sub8 idle 6401sub7 300 4000"), QStringLiteral("ok"));
        QCOMPARE(control.execute("channel 5 6401sub9 kickdown 6401sub7 300 4000"), QStringLiteral("ok"));
        QSet<QString> seen; // pedal quarter, idle switch, kick-down
        QElapsedTimer t;
        t.start();
        // Samples every 20 ms for 2300 ms, a little longer than the sweep.
        while (t.elapsed() < 2300) {
            const qint64 pedal = r.probe.read(5, 0x6401, 7);
            const qint64 idle = r.probe.read(5, 0x6401, 8);
            const qint64 kick = r.probe.read(5, 0x6401, 9);
            // Well inside each part of the travel, so the three reads see one position.
            const char* where = pedal < 550 ? "rest" : pedal > 1500 && pedal < 3500 ? "mid" : pedal > 4300 ? "end" : nullptr;
            if (where)
                seen << QStringLiteral("%1 %2 %3").arg(where).arg(idle).arg(kick);
            QTest::qWait(20);
        }
        // At rest, idle reads 300. Mid-travel, idle reads 4000 while kick-down stays at 300. At
        // the end, both read 4000.
        QVERIFY2(seen.contains("rest 300 300") && seen.contains("mid 4000 300") && seen.contains("end 4000 4000"),
                 qPrintable(QStringList(seen.values()).join(", ")));
        // These mixes would show a switch firing in the wrong part of the travel, so they must
        // never appear.
        QVERIFY(!seen.contains("mid 4000 4000") && !seen.contains("rest 4000 300"));
        QTRY_COMPARE(r.probe.read(5, 0x6401, 7), 500); // the sweep ends at rest
        // Setting an input takes it over from the scenario's generator.
        QCOMPARE(control.execute("set 5 6000sub1 5"), QStringLiteral("ok"));
        // The pause gives the generator time to overwrite the value if it still drove the input.
        QTest::qWait(200);
        QCOMPARE(r.probe.read(5, 0x6000, 1), 5);
    }

    void backdoorKeepsTheModuleInItsBootloader()
    {
        Running r(simtest::scenario("standalone"));
        QVERIFY(simtest::waitForMode(r.vehicle, 5, Module::Mode::application));
        // NMT reset to all nodes. Node 5 is checked right after the send and is already in booting
        // mode.
        r.probe.send("000 81 00");
        QCOMPARE(r.vehicle.module(5)->mode(), Module::Mode::booting);
        // The backdoor frame is sent while the module is still booting.
        r.probe.send("67E 2F 51 1F 01 C5 00 00 00");
        QVERIFY(simtest::waitForMode(r.vehicle, 5, Module::Mode::bootloader));
        QCOMPARE(r.probe.read(5, 0x1000, 0), qint64(Commons::DEVTYPE_BOOTLOADER));
        // The application's version reads the same as the one read for node 0x21 through the
        // gateway.
        QCOMPARE(r.probe.read(5, 0x1F56, 1), 0x24090904); // the application is still there
        r.probe.send("000 81 05"); // no backdoor this time
        QVERIFY(simtest::waitForMode(r.vehicle, 5, Module::Mode::application));
    }

    void flashingBootsTheNewFirmware_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<qint64>("identification");
        // Reports on 0x85: a good image and one that fails its check both give eight page reports
        // and then two more. A flash error stops after four pages with a different report.
        const QString page = "085 00 FF 01 18 00 00 00 00";
        QStringList full;
        for (int i = 0; i < 8; ++i)
            full << page;
        full << "085 00 FF 01 00 00 00 00 00" << "085 00 FF 01 1F 00 00 00 00";
        // identification is what 0x1F56 sub 1 should read after the image: the new version, or 0
        // when the check fails. -2 marks the flash-error row, which stops before sending an image.
        QTest::newRow("good image") << "" << full << 0x24100101LL;
        QTest::newRow("image fails its check") << "bad-image" << full << 0LL;
        QTest::newRow("flash error") << "flash-error"
                                     << QStringList{page, page, page, page, "085 00 FF 01 19 00 00 00 00"} << -2LL;
    }

    void flashingBootsTheNewFirmware()
    {
        QFETCH(QString, fault);
        QFETCH(QStringList, reports);
        QFETCH(qint64, identification);
        Scenario s = simtest::scenario("bootloader");
        // The erase time is shortened to 180 ms.
        s.modules[0].eraseMs = 180;
        Running r(s);
        if (fault == "bad-image")
            r.vehicle.faults().badImageNodes.insert(5);
        if (fault == "flash-error")
            r.vehicle.faults().flashErrorNodes.insert(5);
        QVERIFY(simtest::waitForMode(r.vehicle, 5, Module::Mode::bootloader));
        const int from = r.probe.frames.size();
        // Writing 3 to 0x1F51 sub 1 starts the erase whose progress arrives as the 0x85 reports.
        QCOMPARE(r.probe.write(5, 0x1F51, 1, 3, 1), 0u);
        QStringList seen;
        // The frame list is scanned anew from the saved start on every poll. The wait ends when
        // enough reports are in or after 3 s, and the compare then decides.
        [[maybe_unused]] const bool settled = QTest::qWaitFor([&] {
            seen.clear();
            for (int i = from; i < r.probe.frames.size(); ++i)
                if (r.probe.frames[i].cob_id == 0x85)
                    seen << simtest::text(r.probe.frames[i]);
            return seen.size() >= reports.size();
        }, 3000);
        QCOMPARE(seen, reports);
        if (identification == -2) {
            // After a flash error, the download start on 0x1F50 sub 1 is still answered, and the
            // test ends there.
            QCOMPARE(r.probe.exchange(5, "21 50 1F 01 0A 00 00 00"), QStringLiteral("585 60 50 1F 01 00 00 00 00"));
            return;
        }
        // Image: version 0x24100101, four bytes, CRC-16/ARC of the eight before.
        QByteArray image = QByteArray::fromHex("01011024AABBCCDD");
        const quint16 crc = Commons::crc16(image);
        image.append(char(crc & 0xFF)).append(char(crc >> 8));
        r.probe.exchange(5, "21 50 1F 01 0A 00 00 00");
        // The first segment, with the toggle bit clear, carries seven bytes.
        r.probe.exchange(5, "00 " + image.left(7).toHex(' '));
        // For the last segment, 0x19 sets the toggle bit (0x10), four unused bytes (4 << 1 = 0x08)
        // and the last-segment bit (0x01), so it carries the remaining three.
        r.probe.exchange(5, "19 " + image.mid(7).toHex(' ') + " 00 00 00 00");
        QCOMPARE(r.probe.read(5, 0x1F56, 1), identification);
        r.probe.send("000 81 05");
        if (identification == 0) {
            QVERIFY(simtest::waitForMode(r.vehicle, 5, Module::Mode::bootloader));
            // After a failed check, the reset leaves node 5 in its bootloader, and it does not
            // reach its application within 600 ms.
            QVERIFY(!QTest::qWaitFor([&] { return r.vehicle.module(5)->mode() == Module::Mode::application; }, 600));
            return;
        }
        QVERIFY(simtest::waitForMode(r.vehicle, 5, Module::Mode::application));
        QCOMPARE(r.probe.read(5, 0x1000, 0), qint64(Commons::DEVTYPE_AC_STANDALONE));
        QCOMPARE(r.probe.read(5, 0x100A, 0), 0x24100101LL);
    }

    void diagnosticCpuSuppliesItsLeg()
    {
        Running r(simtest::scenario("diagnostic"));
        QVERIFY(simtest::waitForMode(r.vehicle, 1, Module::Mode::bootloader));
        // In diagnostic mode, CPU 1 stays in its bootloader and its leg is unpowered.
        QCOMPARE(r.probe.read(1, 0x1000, 0), qint64(Commons::DEVTYPE_BOOTLOADER_HX3_CPU));
        QCOMPARE(r.vehicle.module(0x21)->mode(), Module::Mode::off);
        int from = r.probe.frames.size();
        // Switching outputs 2 to 4 on powers the leg.
        for (uint8_t output : {2, 3, 4})
            QCOMPARE(r.probe.write(1, 0x3000, output, 1, 1), 0u);
        kaco::Message f;
        // Now the leg module sends its own boot-up on the bus, unlike the gateway-only access seen
        // in application mode.
        QVERIFY(r.probe.waitFor(0x721, f, from)); // boots and answers on the bus directly
        QCOMPARE(simtest::text(f), QStringLiteral("721 00"));
        // 0x200E, the object the gateway wrote as the module's leg, reads 0.
        QCOMPARE(r.probe.read(0x21, 0x200E, 0), 0);
        QCOMPARE(r.vehicle.module(0x31)->mode(), Module::Mode::off); // the other CPU's leg stays off
        for (uint8_t output : {2, 3, 4})
            r.probe.write(1, 0x3000, output, 0, 1);
        // With the outputs off again, the module powers down and stops answering.
        QTRY_COMPARE(r.vehicle.module(0x21)->mode(), Module::Mode::off);
        QCOMPARE(r.probe.read(0x21, 0x1000, 0), -1);
        // Ignition off and on leaves diagnostic mode: the CPUs start their application.
        r.vehicle.setIgnition(false);
        r.vehicle.setIgnition(true);
        QVERIFY(simtest::waitForMode(r.vehicle, 1, Module::Mode::application));
        QVERIFY(simtest::waitForMode(r.vehicle, 0x21, Module::Mode::application));
        // After the restart, the module sits on the segment named "leg 0".
        QCOMPARE(r.vehicle.module(0x21)->segment()->name(), QStringLiteral("leg 0"));
    }

    void silencedNodeAnswersNothing()
    {
        Running r(simtest::scenario("standalone"));
        QVERIFY(simtest::waitForMode(r.vehicle, 5, Module::Mode::application));
        QString error;
        // The node stays running but sends nothing: no SDO reply, and no heartbeat within 700 ms.
        QVERIFY(r.vehicle.setSilent(5, true, error));
        const int from = r.probe.frames.size();
        QCOMPARE(r.probe.read(5, 0x1000, 0), -1);
        kaco::Message f;
        QVERIFY(!r.probe.waitFor(0x705, f, from, 700)); // no heartbeat either
        QVERIFY(r.vehicle.setSilent(5, false, error));
        QCOMPARE(r.probe.read(5, 0x1000, 0), qint64(Commons::DEVTYPE_AC_STANDALONE));
    }
};

QTEST_GUILESS_MAIN(TestVehicleModules)
#include "tst_vehiclesim_modules.moc"
