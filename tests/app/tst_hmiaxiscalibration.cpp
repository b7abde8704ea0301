// The HMI axis calibration: its rules (leading a module into its configuration
// state, the control words of Start and Save, when a force-feedback module has
// calibrated itself, the ranges by device type), and the controller against
// the simulated HMI modules on a virtual bus.
#include "hmiaxiscalibration.h"
#include "hmiaxiscalibrationrules.h"

#include "simvehicle.h"

#include "abstractdevice.h"
#include "canopenwrapper.h"
#include "commons.h"

#include "scenario.h"

#include "core/config.h"
#include "freeport.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace HmiAxisCalibrationRules;

Q_DECLARE_METATYPE(HmiAxisCalibrationRules::Reading)

class TestHmiAxisCalibration : public QObject {
    Q_OBJECT

    QString m_prefix;
    // Created once in initTestCase and kept until cleanupTestCase; the program side and the
    // simulated vehicle both connect to the bus under m_prefix.
    std::unique_ptr<simvehicle::BusHost> m_host;
    std::unique_ptr<simvehicle::ProgramSide> m_program;
    // Shared by all the controller tests below. Only forceFeedbackSteering always builds the
    // vehicle; the others build it only while m_sim is still empty, for example when they are run
    // on their own.
    std::unique_ptr<simvehicle::SimVehicle> m_sim;

    // Returns the device at the node only once it reports ready, and nullptr before that. This
    // makes it both the wait condition in startVehicle and the source of the pointers handed to
    // setNodes.
    AbstractDevice* readyDevice(quint8 node) const
    {
        AbstractDevice* dev = m_program->wrapper->device(node);
        return dev && dev->isReady() ? dev : nullptr;
    }

    // The "hmi" scenario: 33 a force-feedback micro wheel, 34 a gas/brake joystick.
    bool startVehicle()
    {
        vehiclesim::Scenario scenario;
        QString error;
        // A scenario that does not parse fails the start, and the parser's error is printed.
        if (!vehiclesim::ScenarioParser::load(QStringLiteral(VANTOR_SCENARIOS_DIR "/hmi.json"), scenario, error)) {
            qWarning().noquote() << error;
            return false;
        }
        m_program = std::make_unique<simvehicle::ProgramSide>(m_prefix);
        m_sim = std::make_unique<simvehicle::SimVehicle>(scenario, m_prefix);
        // Passes only when both sides were built and nodes 33 and 34 are ready within 20 s.
        return m_program->ok && m_sim->ok
               && QTest::qWaitFor([&] { return readyDevice(33) && readyDevice(34); }, 20000);
    }

    // Counts the state commands the simulation received on sub 2 of 0x2004 for the node.
    // forceFeedbackSteering compares the count before and after begin() to show that no command
    // was sent.
    int stateCommands(quint8 node) const
    {
        return m_sim->writes(node, 0x2004, 2, Commons::FSM_State_SelftestActive)
               + m_sim->writes(node, 0x2004, 2, Commons::FSM_State_Config);
    }

private slots:
    void initTestCase()
    {
        // Shortens the wait for an SDO answer to 200 ms, so that silent or refusing modules
        // resolve quickly in the tests.
        kaco::Config::sdo_response_timeout_ms = 200;
        // A free port on the loopback address, so the bus URL does not clash with another bus
        // already listening.
        m_prefix = QStringLiteral("tcp://127.0.0.1:%1/").arg(freePort());
        m_host = std::make_unique<simvehicle::BusHost>(m_prefix);
        // Gives the settings of this test a name of their own.
        Commons::instance()->setSettingsApplicationName(QStringLiteral("tst_hmiaxiscalibration"));
    }

    void cleanupTestCase()
    {
        // Torn down in the reverse order of creation: the simulation and the program side go
        // first, then the bus host they are connected to.
        m_sim.reset();
        m_program.reset();
        m_host.reset();
    }

    // Per tick: the module's state (-1 not known yet) and the command sent ("-" for none).
    void configurationState_data()
    {
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<QString>("commands");
        QTest::addColumn<bool>("ready");
        QTest::newRow("already configured: ready, no command") << QList<int>{26} << "-" << true;
        QTest::newRow("self test, then configuration")
            << QList<int>{-1, 22, 23, 23, 24, 25, 26} << "- 23 - - 26 - -" << true;
        QTest::newRow("still waiting after ten ticks: asked again")
            << QList<int>{22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22} << "23 - - - - - - - - - 23 -" << false;
        // A change of state is answered in the very next tick; the ten-tick wait applies only
        // while the state stays the same.
        QTest::newRow("a new state is answered at once") << QList<int>{22, 24} << "23 26" << false;
        // States outside the lead-in get no command and never make the module ready.
        QTest::newRow("another state: waits, nothing sent") << QList<int>{19, 27, -1} << "- - -" << false;
    }

    void configurationState()
    {
        QFETCH(QList<int>, states);
        QFETCH(QString, commands);
        QFETCH(bool, ready);
        // A default Progress is the start of the lead-in and is not ready.
        Progress progress;
        QStringList sent;
        for (int state : states) {
            // tick is pure: it returns the next progress and the command, and the loop carries the
            // progress forward itself.
            const Tick t = tick(progress, state);
            progress = t.progress;
            // A command of 0 means nothing was sent and is shown as "-".
            sent << (t.command ? QString::number(t.command) : QStringLiteral("-"));
        }
        QCOMPARE(sent.join(' '), commands);
        QCOMPARE(progress.ready, ready);
        // Once ready, nothing more is sent whatever the state.
        if (ready)
            QCOMPARE(tick(progress, 22).command, 0);
    }

    void controlWords_data()
    {
        QTest::addColumn<bool>("gasBrake");
        QTest::addColumn<bool>("forceFeedback");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("done"); // -1: none written
        QTest::addColumn<bool>("active");
        QTest::newRow("passive steering") << false << false << 65 << 80 << false;
        // The force-feedback flag adds 4 to the start word (65 to 69, 129 to 133). The done word
        // depends only on the axis (80 or 144). Only force-feedback steering is active and writes
        // no done word.
        QTest::newRow("force-feedback steering: calibrates itself") << false << true << 69 << -1 << true;
        QTest::newRow("passive gas/brake") << true << false << 129 << 144 << false;
        QTest::newRow("gas/brake of a force-feedback device: passive") << true << true << 133 << 144 << false;
    }

    void controlWords()
    {
        QFETCH(bool, gasBrake);
        QFETCH(bool, forceFeedback);
        QFETCH(int, start);
        QFETCH(int, done);
        QFETCH(bool, active);
        QCOMPARE(startWord(gasBrake, forceFeedback), start);
        // The done word is asked for only when writesDone says one is written; otherwise the row
        // expects -1.
        QCOMPARE(writesDone(gasBrake, forceFeedback) ? doneWord(gasBrake) : -1, done);
        QCOMPARE(activeCalibration(forceFeedback, gasBrake), active);
    }

    void selfCalibration_data()
    {
        QTest::addColumn<QVector<Reading>>("readings");
        QTest::addColumn<bool>("done");
        // A reading whose first member is false counts as not done even with the done word 16, as
        // the earlier-run row shows.
        const Reading done{true, 16};
        QTest::newRow("every module done") << QVector<Reading>{done, done} << true;
        QTest::newRow("one still calibrating") << QVector<Reading>{done, Reading{true, 69}} << false;
        QTest::newRow("done from an earlier run") << QVector<Reading>{done, Reading{false, 16}} << false;
        // The word must equal the done word exactly: 80 is not accepted, and neither is 69, the
        // start word of force-feedback steering.
        QTest::newRow("done with an axis flag is not done") << QVector<Reading>{Reading{true, 80}} << false;
        // An empty list is not done, so self-calibration needs at least one force-feedback module.
        QTest::newRow("no force-feedback module") << QVector<Reading>{} << false;
    }

    void selfCalibration()
    {
        QFETCH(QVector<Reading>, readings);
        QFETCH(bool, done);
        QCOMPARE(selfCalibrated(readings), done);
    }

    // Save: passive axes while calibrating, force-feedback steering once done;
    // never before a calibration was started.
    void save_data()
    {
        QTest::addColumn<bool>("forceFeedback");
        QTest::addColumn<bool>("gasBrake");
        QTest::addColumn<bool>("calibrating");
        QTest::addColumn<bool>("done");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("passive, idle") << false << false << false << false << false;
        QTest::newRow("passive, calibrating") << false << false << true << false << true;
        QTest::newRow("force feedback steering, calibrating") << true << false << true << false << false;
        QTest::newRow("force feedback steering, done") << true << false << false << true << true;
        // On a force-feedback device the gas/brake axis follows the passive rule: Save is enabled
        // while calibrating.
        QTest::newRow("force feedback gas/brake, calibrating") << true << true << true << false << true;
        QTest::newRow("force feedback gas/brake, idle") << true << true << false << false << false;
    }

    void save()
    {
        QFETCH(bool, forceFeedback);
        QFETCH(bool, gasBrake);
        QFETCH(bool, calibrating);
        QFETCH(bool, done);
        QFETCH(bool, enabled);
        QCOMPARE(saveEnabled(forceFeedback, gasBrake, calibrating, done), enabled);
    }

    // One lock angle per force-feedback device type, each with its own type's range.
    void lockAngles_data()
    {
        QTest::addColumn<QVector<uint>>("types");
        QTest::addColumn<QString>("fields");
        // Each expected field is the device type in lowercase hex, followed by the minimum and
        // maximum lock angle.
        QTest::newRow("four-way force feedback") << QVector<uint>{0x3002070F} << "3002070f:35-80";
        QTest::newRow("four-way, partial feedback only: no field") << QVector<uint>{0x30020707} << "";
        QTest::newRow("micro wheel") << QVector<uint>{0x30020109} << "30020109:90-720";
        QTest::newRow("micro wheel beside four-way") << QVector<uint>{0x30020109, 0x3002070F}
                                                     << "30020109:90-720 3002070f:35-80";
        // Duplicate types give one field, while distinct types keep their input order, as the row
        // above shows.
        QTest::newRow("two of one type") << QVector<uint>{0x3002070F, 0x3002070F} << "3002070f:35-80";
        QTest::newRow("passive devices") << QVector<uint>{0x30020401, 0x30020101} << "";
    }

    void lockAngles()
    {
        QFETCH(QVector<uint>, types);
        QFETCH(QString, fields);
        QStringList found;
        // Because every returned type is formatted and the results are joined with spaces, both
        // the order and the removal of duplicates are compared.
        for (uint type : lockAngleTypes(types)) {
            const Range r = lockAngleRange(type);
            found << QStringLiteral("%1:%2-%3").arg(type, 0, 16).arg(r.min).arg(r.max);
        }
        QCOMPARE(found.join(' '), fields);
    }

    void angleLimits_data()
    {
        QTest::addColumn<uint>("type");
        QTest::addColumn<int>("limit");
        // Each row checks the angle limit that angleLimit returns for one device type.
        QTest::newRow("tilter") << uint(Commons::DEVTYPE_HMI_TILTER) << 50;
        QTest::newRow("brake lever") << uint(Commons::DEVTYPE_HMI_BRAKE_LEVER) << 50;
        QTest::newRow("four-way joystick") << uint(Commons::DEVTYPE_HMI_4WJ_FF) << 120;
        QTest::newRow("two-way joystick") << uint(Commons::DEVTYPE_HMI_2WJGB) << 120;
        QTest::newRow("micro wheel") << uint(Commons::DEVTYPE_HMI_MICROWHEEL_FF) << 800;
        QTest::newRow("slider") << uint(Commons::DEVTYPE_HMI_SLIDER) << 1000;
    }

    void angleLimits()
    {
        QFETCH(uint, type);
        QFETCH(int, limit);
        QCOMPARE(angleLimit(type), limit);
    }

    // The controller against the simulated modules: the force-feedback micro
    // wheel is led into its configuration state, calibrates its steering axis
    // itself, and a second run after a new lock angle waits for the module again.
    void forceFeedbackSteering()
    {
        QVERIFY(startVehicle());
        HmiAxisCalibration calibration;
        calibration.setNetwork(m_program->wrapper);
        calibration.setModuleFunction(Commons::FUNCTION_HMI_STEERING);
        // setNodes accepts a QVariantList of QObject pointers here and a wrapped
        // QList<AbstractDevice*> in passiveGasBrake.
        calibration.setNodes(QVariantList{QVariant::fromValue<QObject*>(readyDevice(33))});
        QVERIFY(calibration.activeCalibration());
        // The single force-feedback type gives one map with its range, the same 90-720 that
        // lockAngleRange gives for the micro wheel.
        QCOMPARE(calibration.lockAngleRanges(),
                 QVariantList{QVariantMap({{"deviceType", uint(Commons::DEVTYPE_HMI_MICROWHEEL_FF)}, {"min", 90}, {"max", 720}})});

        // start() refuses until begin() has led the module into its configuration state.
        QVERIFY(!calibration.start()); // not before the module is ready
        calibration.begin();
        QTRY_VERIFY_WITH_TIMEOUT(calibration.allReady(), 10000);
        // The simulation keeps the module's state on sub 1 of 0x2004.
        QCOMPARE(m_sim->value(33, 0x2004, 1), uint32_t(Commons::FSM_State_Config));
        QCOMPARE(calibration.readyNodes(), QVariantList{33});

        QSignalSpy selfCalibrated(&calibration, &HmiAxisCalibration::selfCalibrated);
        uint32_t wordWhenDone = 0;
        // The control word on sub 3 is read at the moment the signal is emitted, so the check sees
        // the state that triggered it rather than a later one.
        connect(&calibration, &HmiAxisCalibration::selfCalibrated, this,
                [&] { wordWhenDone = m_sim->value(33, 0x2004, 3); });
        for (int run = 1; run <= 2; ++run) {
            QVERIFY(calibration.start());
            // The second run: the "done" the module reported in the first tells nothing of this one.
            calibration.checkSelfCalibration();
            // A force-feedback steering axis keeps Save disabled while it calibrates itself.
            QVERIFY(calibration.calibrating() && !calibration.saveEnabled());
            QVERIFY(selfCalibrated.wait(10000));
            QCOMPARE(wordWhenDone, uint32_t(Commons::CalibrationDone));
            QVERIFY(calibration.done() && !calibration.calibrating() && calibration.saveEnabled());
            // Each start writes the start word 69 exactly once, so the running count equals the
            // run number.
            QCOMPARE(m_sim->writes(33, 0x2004, 3, 69), run);
            // A new lock angle clears both done and calibrating, so the next run has to be started
            // anew.
            calibration.lockAngleChanged();
            QVERIFY(!calibration.done() && !calibration.calibrating());
        }

        // Save writes no done command to a module that calibrated itself.
        QVERIFY(calibration.start());
        QVERIFY(selfCalibrated.wait(10000));
        QSignalSpy saved(&calibration, &HmiAxisCalibration::saved);
        QVERIFY(calibration.save());
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.first().first().toList(), QVariantList{33});
        calibration.stop();
        // Not once in the whole test was the done word 80 written to the wheel.
        QCOMPARE(m_sim->writes(33, 0x2004, 3, 80), 0);

        // A module already in its configuration state is ready at once, without a command.
        const int commands = stateCommands(33);
        calibration.begin();
        // begin() clears the done flag left by the earlier run.
        QVERIFY(!calibration.done());
        QTRY_VERIFY_WITH_TIMEOUT(calibration.allReady(), 5000);
        QCOMPARE(stateCommands(33), commands);
        calibration.stop();
    }

    // The gas/brake axis is passive on every device: Start writes the neutral
    // command (with the feedback flag for the force-feedback wheel), Save the
    // done command to both, and names both for storing.
    void passiveGasBrake()
    {
        if (!m_sim)
            QVERIFY(startVehicle());
        HmiAxisCalibration calibration;
        calibration.setNetwork(m_program->wrapper);
        calibration.setModuleFunction(Commons::FUNCTION_HMI_GASBRAKE);
        // The node order given here is the order that saved reports.
        calibration.setNodes(QVariant::fromValue(QList<AbstractDevice*>{readyDevice(34), readyDevice(33)}));
        // forceFeedback() is true because node 33 is a force-feedback device, yet the gas/brake
        // axis is not calibrated actively.
        QVERIFY(calibration.forceFeedback() && !calibration.activeCalibration());
        QVERIFY(!calibration.save()); // not running
        calibration.begin();
        QTRY_VERIFY_WITH_TIMEOUT(calibration.allReady(), 10000);
        // For passive axes Save is enabled by start() itself, not by reaching the configuration
        // state.
        QVERIFY(!calibration.saveEnabled());
        QVERIFY(calibration.start());
        QVERIFY(calibration.saveEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(m_sim->writes(34, 0x2004, 3, 129), 1, 5000);
        // The wheel receives the start word with the feedback flag (133), the joystick the plain
        // one (129).
        QTRY_COMPARE_WITH_TIMEOUT(m_sim->writes(33, 0x2004, 3, 133), 1, 5000);
        QSignalSpy saved(&calibration, &HmiAxisCalibration::saved);
        QVERIFY(calibration.save());
        // While the done commands are on the way, the controller is saving and Save is disabled,
        // so a second save cannot overlap.
        QVERIFY(calibration.saving() && !calibration.saveEnabled());
        QVERIFY(saved.wait(5000));
        QCOMPARE(saved.first().first().toList(), (QVariantList{34, 33}));
        QVERIFY(calibration.done() && !calibration.saving());
        // Each node receives the done word 144 exactly once.
        QCOMPARE(m_sim->writes(34, 0x2004, 3, 144), 1);
        QCOMPARE(m_sim->writes(33, 0x2004, 3, 144), 1);
        calibration.stop();
    }

    // A module that left its configuration state refuses the command of Start
    // or Save: no success is reported, the module is led back, and a new run succeeds.
    void aRefusedCommandIsNoSuccess_data()
    {
        QTest::addColumn<bool>("atSave");
        QTest::newRow("start refused") << false;
        QTest::newRow("done command refused") << true;
    }

    void aRefusedCommandIsNoSuccess()
    {
        QFETCH(bool, atSave);
        if (!m_sim)
            QVERIFY(startVehicle());
        HmiAxisCalibration calibration;
        calibration.setNetwork(m_program->wrapper);
        calibration.setModuleFunction(Commons::FUNCTION_HMI_GASBRAKE);
        calibration.setNodes(QVariantList{QVariant::fromValue<QObject*>(readyDevice(34))});
        calibration.begin();
        QTRY_VERIFY_WITH_TIMEOUT(calibration.allReady(), 10000);
        // Sends the reset command through the wrapper and waits until the simulated module reports
        // WaitActive on sub 1, taking it out of its configuration state.
        const auto leaveConfiguration = [&] {
            m_program->wrapper->writeStateCommand(34, Commons::FSM_CMD_RESET);
            return QTest::qWaitFor([&] { return m_sim->value(34, 0x2004, 1) == Commons::FSM_State_WaitActive; }, 5000);
        };
        // In the Start case the module leaves before start(), so the start word itself is refused.
        if (!atSave)
            QVERIFY(leaveConfiguration());
        QSignalSpy refused(&calibration, &HmiAxisCalibration::refused);
        QSignalSpy saved(&calibration, &HmiAxisCalibration::saved);
        // A baseline is taken because earlier tests on the shared vehicle have already written 129
        // to node 34.
        const int neutralWrites = m_sim->writes(34, 0x2004, 3, 129);
        QVERIFY(calibration.start());
        if (atSave) {
            // The start word must have arrived before the module leaves, so that the refusal falls
            // on the done command.
            QTRY_COMPARE_WITH_TIMEOUT(m_sim->writes(34, 0x2004, 3, 129), neutralWrites + 1, 5000);
            QVERIFY(leaveConfiguration());
            QVERIFY(calibration.save());
        }
        QVERIFY(refused.wait(5000));
        // The refused signal carries the node id.
        QCOMPARE(refused.first().first().toInt(), 34);
        QVERIFY(!calibration.calibrating() && !calibration.done() && !calibration.saving());
        // Right after a refusal the module no longer counts as ready. The controller then leads it
        // back by itself, without another begin().
        QVERIFY(!calibration.allReady());
        QTRY_VERIFY_WITH_TIMEOUT(calibration.allReady(), 10000);
        QCOMPARE(m_sim->value(34, 0x2004, 1), uint32_t(Commons::FSM_State_Config));
        QCOMPARE(saved.count(), 0);

        QVERIFY(calibration.start());
        QVERIFY(calibration.save());
        QVERIFY(saved.wait(5000));
        // The second run raised no new refusal.
        QCOMPARE(refused.count(), 1);
        calibration.stop();
    }

    // A module gone from the list while its done command is on the way will
    // not answer: Save fails at once instead of waiting for good.
    void aModuleGoneWhileSaving()
    {
        if (!m_sim)
            QVERIFY(startVehicle());
        HmiAxisCalibration calibration;
        calibration.setNetwork(m_program->wrapper);
        calibration.setModuleFunction(Commons::FUNCTION_HMI_GASBRAKE);
        calibration.setNodes(QVariantList{QVariant::fromValue<QObject*>(readyDevice(34))});
        calibration.begin();
        QTRY_VERIFY_WITH_TIMEOUT(calibration.allReady(), 10000);
        // Records the module's answers to every write made through the wrapper.
        QSignalSpy written(m_program->wrapper, &CanOpenWrapper::propertyWritten);
        QVERIFY(calibration.start());
        QVERIFY(calibration.save());
        QSignalSpy refused(&calibration, &HmiAxisCalibration::refused);
        QSignalSpy saved(&calibration, &HmiAxisCalibration::saved);
        calibration.setNodes(QVariantList());
        // The refusal is emitted during setNodes itself, so it is counted without any wait.
        QCOMPARE(refused.count(), 1);
        QVERIFY(!calibration.saving() && !calibration.done());
        // The module's answers, when they come after all, change nothing.
        QTRY_COMPARE_WITH_TIMEOUT(written.count(), 2, 5000);
        QCOMPARE(saved.count(), 0);
        calibration.stop();
    }
};

// Runs without a GUI application but with the event loop that QSignalSpy::wait and the QTRY macros
// need.
QTEST_GUILESS_MAIN(TestHmiAxisCalibration)
#include "tst_hmiaxiscalibration.moc"
