// The product family's parametrisation against the simulated system: the
// wizard's pages follow the modules, fields whose modules disagree are in
// error, configuration sets are compared with the system and applied or
// reset, HMI axes are calibrated, and users are created, edited and deleted.
#include "abstractdevice.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "mediatorserver.h"
#include "uitestcase.h"
#include "vantor.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QFile>
#include <QLoggingCategory>
#include <QtTest>

class TestUiParametrisation : public UiTestCase
{
    Q_OBJECT

public:
    TestUiParametrisation() : UiTestCase(QStringLiteral("parametrisation-failed-")) {}

private:
    // The upward sync is asynchronous (TLS, the server's store); a loaded machine needs a while.
    static constexpr int serverRoundTripMs = 30000;
    static constexpr int moduleMs = 20000;

    CanOpenWrapper* canOpen() const { return h.vantor()->canOpen(); }

    // A module's entry as the simulator holds it (little-endian hex bytes).
    qint64 moduleValue(int node, const QString& entry)
    {
        const QString answer = h.simulatorQuery(QStringLiteral("get %1 %2").arg(node).arg(entry));
        if (!answer.startsWith("ok "))
            return -1;
        const QByteArray bytes = QByteArray::fromHex(answer.mid(3).toLatin1());
        qint64 v = 0;
        for (int i = bytes.size() - 1; i >= 0; --i)
            v = (v << 8) | quint8(bytes[i]);
        return v;
    }

    // What the program wrote to a module since last asked.
    QStringList writes(int node)
    {
        const QString answer = h.simulatorQuery(QStringLiteral("writes %1").arg(node));
        return answer.startsWith("ok") ? answer.mid(2).simplified().split(' ', Qt::SkipEmptyParts) : QStringList();
    }

    // Waits until the writes to `node` taken so far hold every one of `expected`.
    bool tookWrites(int node, const QStringList& expected, QStringList* seen = nullptr)
    {
        QStringList all;
        const bool ok = h.waitFor([&] {
            all << writes(node);
            for (const QString& w : expected)
                if (!all.contains(w))
                    return false;
            return true;
        }, moduleMs);
        if (!ok)
            qWarning().noquote() << "writes to" << node << ":" << all.join(' ') << "expected" << expected.join(' ');
        if (seen)
            *seen = all;
        return ok;
    }

    QJsonArray serverRows(const QString& sql, const QVariantList& values = {})
    {
        return h.server()->store().select(sql, values);
    }

    // No stored credentials: the program would log in with them as soon as the server answers.
    void forgetLogin()
    {
        Commons::instance()->setSetting("username", "");
        Commons::instance()->setSetting("hash", QByteArray(), true);
    }

    bool stackSettled()
    {
        return h.waitFor([&] { return !h.find("pageStack")->property("busy").toBool(); });
    }

    // Every module of the system listed under its functions (those behind a
    // gateway become ready once the wizard's page enumerates them).
    bool systemReady()
    {
        const auto describe = [](const QList<AbstractDevice*>& list) {
            QStringList nodes;
            for (AbstractDevice* d : list)
                nodes << QStringLiteral("%1%2").arg(d->nodeID()).arg(d->isReady() ? "" : " (not ready)");
            return nodes.join(", ");
        };
        const bool ready = h.waitFor([&] {
            const auto ready = [](const QList<AbstractDevice*>& list, int count) { return list.size() == count; };
            return ready(canOpen()->systemHMIsSteering(), 2) && ready(canOpen()->systemHMIsGasBrake(), 2)
                   && ready(canOpen()->systemACTsBrake(), 1) && ready(canOpen()->systemBATs(), 1);
        }, 60000);
        if (!ready)
            qWarning().noquote() << "steering HMIs:" << describe(canOpen()->systemHMIsSteering())
                                 << "gas/brake HMIs:" << describe(canOpen()->systemHMIsGasBrake())
                                 << "brake actuators:" << describe(canOpen()->systemACTsBrake())
                                 << "batteries:" << describe(canOpen()->systemBATs());
        return ready;
    }

    QString fieldState(const QString& field) { return h.text(QStringLiteral("paramState_") + field); }
    QString fieldText(const QString& field) { return h.text(QStringLiteral("param_") + field); }
    QString fieldState(int paramID) { return fieldState(QString::number(paramID)); }
    QString fieldText(int paramID) { return fieldText(QString::number(paramID)); }
    // The lock-angle field of one force-feedback device type.
    static QString lockAngle(uint deviceType) { return QStringLiteral("111_%1").arg(deviceType); }
    QObject* page(const QString& name) { return h.find(name); }

    // Logged in as the instructor, connected, on the wizard's Welcome page.
    bool openWizard()
    {
        if (!(h.startSimulator("system") && h.login("instructor", "demo") && h.waitShown("pageNotConnected")
              && h.connectBus() && systemReady()))
            return false;
        return h.click("actionParameters") && h.waitShown("usersPage") && stackSettled() && h.click("startWizard")
               && h.waitShown("wizardPageWelcome") && stackSettled();
    }

    // A new set of the instructor, chosen on the Welcome page.
    QString createSet(const QString& name)
    {
        if (!(h.click("createSystemSet") && h.waitShown("newSetDialog") && h.type("newSetName", name)
              && h.click("newSetOk") && h.waitHidden("newSetDialog")))
            return QString();
        const QList<QVariantMap> rows = h.localRows("SELECT idconfigurationset FROM configurationset WHERE name = ?", {name});
        return rows.size() == 1 ? rows[0]["idconfigurationset"].toString() : QString();
    }

    // A page shown has listed the modules behind the gateways ("Loading..." gone).
    bool pageLoaded() { return h.waitHidden("wizardLoadingDialog", 60000); }
    bool showPage(int index) { return h.click(QStringLiteral("wizardMenu_%1").arg(index)) && pageLoaded(); }
    // "Next", and the page it leads to. The click waits until no dialog fades
    // in or out (the loading dialog of the page before), so it reaches the
    // button; a page whose modules are still being listed is not shown yet, and
    // "Next" waits for it as a user would.
    bool next()
    {
        QObject* wizard = h.find("parameterWizard");
        const int before = wizard->property("currentIndex").toInt();
        return h.waitFor([&] { return h.item("wizardNext")->isEnabled(); }, moduleMs) && h.click("wizardNext")
               && h.waitFor([&] { return wizard->property("currentIndex").toInt() != before; }) && pageLoaded();
    }

private slots:
    void initTestCase()
    {
        // The stack's debug lines slow the program down under test and push a
        // failure's own warnings past the test log's limit.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
        QVERIFY(Commons::instance()->isHelmix());
        startTestCase();
    }

    // "Next" waits for a set; every page of the system in turn; a module that
    // falls silent takes its page along.
    void pagesAndNavigation()
    {
        QVERIFY(openWizard());
        QVERIFY(!h.isShown("wizardMenu"));
        QVERIFY(!h.item("wizardNext")->isEnabled());
        h.screenshots("wizard-welcome");
        QVERIFY(!createSet("Pages").isEmpty());
        QVERIFY(h.waitFor([&] { return h.item("wizardNext")->isEnabled(); }));
        QVERIFY(h.isShown("wizardMenu"));

        const QStringList pages = {"wizardPageSteeringHmi", "wizardPageGasBrakeHmi", "wizardPageSteeringActuator",
                                   "wizardPageBrakeActuator", "wizardPageAccelerationActuator",
                                   "wizardPageCarInterface", "wizardPageBattery", "wizardPageFinish"};
        for (const QString& name : pages) {
            QVERIFY(next());
            QVERIFY2(h.waitShown(name), qPrintable(name));
            h.screenshots(QStringLiteral("wizard-page-%1").arg(name.mid(QStringLiteral("wizardPage").size()).toLower()));
        }
        QVERIFY(!h.item("wizardNext")->isEnabled());
        QCOMPARE(h.text("finishText"), QStringLiteral("Please press \"Close\" to finish parametrization."));

        // The CPU of leg 0 falls silent: its battery, steering actuator and
        // accelerator go with it, and so do their pages; the HMIs of leg 1 stay.
        QVERIFY(h.isShown("wizardMenu_8"));
        QVERIFY(h.simulatorQuery("silence 1").startsWith("ok"));
        QVERIFY(h.waitFor([&] { return !h.isShown("wizardMenu_8"); }, 30000));
        QVERIFY(!h.isShown("wizardMenu_4"));
        QVERIFY(h.isShown("wizardMenu_1"));
        QVERIFY(h.isShown("wizardPageFinish"));
        QVERIFY(h.simulatorQuery("revive 1").startsWith("ok"));
        QVERIFY(h.waitShown("wizardMenu_8", 60000));
        QVERIFY(h.isShown("wizardMenu_4"));

        QVERIFY(h.click("wizardClose"));
        QVERIFY(h.waitShown("usersPage"));
    }
    // The two steering HMIs hold different progressivities: the field is in
    // error, and saving writes the shown value to both and stores it in the
    // set. A parameter kept only in the set never reaches a module.
    void parametersAndSets()
    {
        QVERIFY(openWizard());
        const QString setA = createSet("Driver A");
        QVERIFY(!setA.isEmpty());
        QVERIFY(next());
        QVERIFY(h.waitShown("wizardPageSteeringHmi"));
        QVERIFY(h.waitFor([&] { return fieldState(100) == "Modules differ"; }, moduleMs));
        QVERIFY(h.waitFor([&] { return fieldText(101) == "20"; }, moduleMs));
        QCOMPARE(fieldState(101), QString());
        QVERIFY(h.waitFor([&] { return page("wizardPageSteeringHmi")->property("parametersHaveError").toBool(); }));
        h.screenshots("wizard-steering-error");

        writes(33);
        writes(52);
        QVERIFY(h.type("param_100", "45"));
        QVERIFY(h.click("wizardSavePage"));
        const QStringList expected = {"3006sub1=45", "1010sub1=1702257011"};
        QVERIFY(tookWrites(33, expected));
        QVERIFY(tookWrites(52, expected));
        QCOMPARE(moduleValue(33, "3006sub1"), 45);
        QCOMPARE(moduleValue(52, "3006sub1"), 45);
        // Read back from both: the field agrees with the modules now.
        QVERIFY(h.waitFor([&] { return fieldState(100).isEmpty() && fieldText(100) == "45"; }, moduleMs));
        // Each lock angle is judged among the modules of its own device type only.
        const QString wheelLock = lockAngle(Commons::DEVTYPE_HMI_MICROWHEEL_FF);
        const QString joystickLock = lockAngle(Commons::DEVTYPE_HMI_4WJ_FF);
        QVERIFY(h.waitFor([&] { return fieldText(wheelLock) == "450" && fieldText(joystickLock) == "60"; }, moduleMs));
        QCOMPARE(fieldState(wheelLock), QString());
        QCOMPARE(fieldState(joystickLock), QString());
        const int steeringFirstType = page("wizardPageSteeringHmi")->property("firstDeviceType").toInt();
        const QList<QVariantMap> stored = h.localRows("SELECT value FROM parametersetting WHERE idparametersetting = ?",
                                                    {QStringLiteral("%1-%2-100").arg(setA).arg(uint(steeringFirstType))});
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0]["value"].toString(), QStringLiteral("45"));

        // The car's brake pressure range: in the set, not on the brake actuator.
        QVERIFY(showPage(5));
        QVERIFY(h.waitShown("wizardPageBrakeActuator"));
        QVERIFY(h.waitFor([&] { return fieldText(400) == "600"; }, moduleMs));
        // A value kept with the set only is no module value to wait for.
        QVERIFY(h.waitFor([&] { return !h.item("wizardSaveReason")->isVisible(); }));
        writes(50);
        QVERIFY(h.type("param_405", "120"));
        QVERIFY(h.click("wizardSavePage"));
        const QString key = QStringLiteral("%1-%2-405").arg(setA).arg(uint(Commons::DEVTYPE_MC_BAM));
        QVERIFY(h.waitFor([&] {
            const QList<QVariantMap> rows = h.localRows("SELECT value FROM parametersetting WHERE idparametersetting = ?", {key});
            return rows.size() == 1 && rows[0]["value"].toString() == "120";
        }));
        QVERIFY(h.waitFor([&] {
            return !serverRows("SELECT * FROM parametersetting WHERE idparametersetting = ?", {key}).isEmpty();
        }, serverRoundTripMs));
        // Nothing was written to the brake actuator (not even its "save").
        QCOMPARE(writes(50), QStringList());

        // A stored set: its rows for the connected device types are compared
        // with the system; "View" looks, "Apply" writes them, "Reset" takes the
        // system's values into the set; "Close" with changes asks first.
        QVERIFY(showPage(0));
        const QString setID = createSet("Driver B");
        QVERIFY(!setID.isEmpty());
        const uint steeringType = page("wizardPageSteeringHmi")->property("firstDeviceType").toUInt();
        const uint gasBrakeType = page("wizardPageGasBrakeHmi")->property("firstDeviceType").toUInt();
        QVERIFY(steeringType != 0 && gasBrakeType != 0);
        // Rows the set got elsewhere: one for a device type this system lacks.
        h.vantor()->saveConfigParameter(setID, Commons::HMI_Steer_Low_Pass_Filter_Coefficient, Commons::DEVTYPE_HMI_2WJS, "33");
        h.vantor()->saveConfigParameter(setID, Commons::HMI_Gas_Dead_Zone, int(gasBrakeType), "4.5");
        h.vantor()->saveConfigParameter(setID, Commons::Brake_Actuator_Force_Limit, Commons::DEVTYPE_MC_BAM, "700");
        // Let the fields load before the set is compared with them.
        QVERIFY(showPage(2));
        QVERIFY(h.waitFor([&] { return fieldText(203) == "3.0"; }, moduleMs));
        QVERIFY(showPage(5));
        QVERIFY(h.waitFor([&] { return fieldText(400) == "600"; }, moduleMs));
        QVERIFY(showPage(1));
        QVERIFY(h.waitFor([&] { return fieldText(101) == "20"; }, moduleMs));
        QVERIFY(showPage(0));

        // Choose another set and back: the set is loaded anew.
        QVERIFY(!createSet("Other").isEmpty());
        QVERIFY(h.click("systemSet_Driver B"));
        QVERIFY(h.waitShown("applyDialog"));
        QCOMPARE(h.find("applyDialog")->property("title").toString(), QStringLiteral("Apply Parameters from Driver B"));
        QVERIFY(h.isShown("applyCategory_HMISpecific"));
        QVERIFY(h.isShown("applyCategory_CarSpecific"));
        QCOMPARE(fieldText(101), QStringLiteral("20")); // the other device type's row is not applied
        h.screenshots("wizard-apply-dialog");

        // View: the wizard stays, showing the set's values as changes.
        QVERIFY(h.click("applyView"));
        QVERIFY(h.waitHidden("applyDialog"));
        QVERIFY(h.isShown("parameterWizard"));
        QCOMPARE(fieldText(203), QStringLiteral("4.5"));

        // Apply: the set's values go to the modules.
        QVERIFY(h.click("systemSet_Other"));
        QVERIFY(h.click("systemSet_Driver B"));
        QVERIFY(h.waitShown("applyDialog"));
        QVERIFY(h.click("applyApply"));
        QVERIFY(h.waitHidden("applyDialog"));
        QVERIFY(h.waitFor([&] { return moduleValue(49, "3106sub3") == 45 && moduleValue(52, "3106sub3") == 45; }, moduleMs));
        QVERIFY(h.waitFor([&] { return moduleValue(50, "3010sub1") == 700; }, moduleMs));
        QCOMPARE(moduleValue(33, "3006sub2"), 20);

        // Reset: a row the set got since says otherwise; the set takes the system's value.
        h.vantor()->saveConfigParameter(setID, Commons::Brake_Actuator_Velocity_Limit, Commons::DEVTYPE_MC_BAM, "200");
        QVERIFY(h.click("systemSet_Other"));
        QVERIFY(h.click("systemSet_Driver B"));
        QVERIFY(h.waitShown("applyDialog"));
        QVERIFY(!h.isShown("applyCategory_HMISpecific"));
        QVERIFY(h.click("applyReset"));
        QVERIFY(h.waitHidden("applyDialog"));
        const QString resetKey = QStringLiteral("%1-%2-401").arg(setID).arg(uint(Commons::DEVTYPE_MC_BAM));
        const bool reset = h.waitFor([&] {
            const QList<QVariantMap> rows = h.localRows("SELECT value FROM parametersetting WHERE idparametersetting = ?", {resetKey});
            return rows.size() == 1 && rows[0]["value"].toString() == "120";
        });
        if (!reset)
            qWarning() << "ROWS" << h.localRows("SELECT idparametersetting, value FROM parametersetting WHERE idconfigurationset = ?", {setID});
        QVERIFY(reset);
        QVERIFY(h.waitFor([&] {
            const QJsonArray rows = serverRows("SELECT value FROM parametersetting WHERE idparametersetting = ?", {resetKey});
            return rows.size() == 1 && rows[0].toObject().value("value").toString() == "120";
        }, serverRoundTripMs));
        QCOMPARE(moduleValue(50, "3010sub2"), 120);
        QCOMPARE(fieldText(401), QStringLiteral("120"));

        // Close with a change: the apply dialog first, then the wizard is gone.
        QVERIFY(showPage(5));
        QVERIFY(h.type("param_401", "150"));
        QVERIFY(h.click("wizardClose"));
        QVERIFY(h.waitShown("applyDialog"));
        QVERIFY(h.click("applyView"));
        QVERIFY(h.waitShown("usersPage"));
        QVERIFY(h.waitFor([&] { return !h.find("parameterWizard"); }));
    }

    // Passive: the user moves the axis to both ends; Save writes the done
    // command with the gas/brake flag, also to the force-feedback joystick
    // whose gas/brake axis is passive.
    // A module that does not answer the wizard's reads (the micro wheel behind
    // CPU 1, read through it) leaves its page with nothing to save: its fields
    // say they were not read, Save stays disabled and no module of the page
    // takes a write, whatever the user clicks.
    void parametersWaitForValues()
    {
        QVERIFY(h.startSimulator("system") && h.login("instructor", "demo") && h.waitShown("pageNotConnected")
                && h.connectBus() && systemReady());
        QVERIFY(h.simulatorQuery("fault mute-sdo 33").startsWith("ok"));
        writes(33);
        writes(52);
        QVERIFY(h.click("actionParameters") && h.waitShown("usersPage") && stackSettled() && h.click("startWizard")
                && h.waitShown("wizardPageWelcome") && stackSettled());
        QVERIFY(!createSet("Held back").isEmpty());
        QVERIFY(showPage(1));
        QVERIFY(h.waitShown("wizardPageSteeringHmi"));
        QVERIFY(h.waitFor([&] { return fieldState(100) == "Not read" && fieldState(101) == "Not read"; }, moduleMs));
        QCOMPARE(fieldText(100), QString());
        QCOMPARE(fieldText(101), QString());
        QVERIFY(!h.item("wizardSavePage")->isEnabled());
        QVERIFY(!h.click("wizardSavePage"));
        h.screenshots("wizard-waiting-for-values");
        QCOMPARE(writes(33), QStringList());
        QCOMPARE(writes(52), QStringList());
    }

    void hmiCalibration()
    {
        QVERIFY(openWizard());
        QVERIFY(!createSet("Driver D").isEmpty());
        QVERIFY(showPage(2));
        QVERIFY(h.waitShown("wizardPageGasBrakeHmi"));
        writes(49);
        writes(52);
        QVERIFY(h.click("calibrateGasBrake"));
        QVERIFY(h.waitShown("hmiCalibrationDialogGasBrake"));
        QCOMPARE(h.text("hmiCalibrationGuidanceGasBrake"), QStringLiteral("Move HMI to neutral position and press Start"));
        QVERIFY(!h.item("hmiCalibrationSaveGasBrake")->isEnabled());
        QVERIFY(h.waitFor([&] { return h.item("hmiCalibrationStartGasBrake")->isEnabled(); }, moduleMs));
        QVERIFY(h.simulatorQuery("channel 49 3101sub1 hold 15000").startsWith("ok"));
        QVERIFY(h.waitFor([&] { return h.text("rawValue_49_3101") == "15000"; }, moduleMs));
        h.screenshots("hmi-calibration-passive-start");

        QVERIFY(h.click("hmiCalibrationStartGasBrake"));
        QCOMPARE(h.text("hmiCalibrationGuidanceGasBrake"), QStringLiteral("Now move your HMI to both extremas and press Save"));
        QVERIFY(tookWrites(49, {"2004sub3=129"}));
        QVERIFY(tookWrites(52, {"2004sub3=133"}));
        QVERIFY(!h.item("hmiCalibrationCancelGasBrake")->isEnabled());
        for (const char* angle : {"-1000", "1000", "0"}) {
            QVERIFY(h.simulatorQuery(QStringLiteral("channel 49 3105sub1 hold ") + angle).startsWith("ok"));
            QVERIFY(h.waitFor([&] { return h.text("angleValueGasBrake_49") == QString::number(QByteArray(angle).toInt() / 10) + QStringLiteral("°"); },
                              moduleMs));
        }
        h.screenshots("hmi-calibration-passive-running");
        QVERIFY(h.click("hmiCalibrationSaveGasBrake"));
        QVERIFY(h.waitHidden("hmiCalibrationDialogGasBrake"));
        QCOMPARE(h.text("toastText"), QStringLiteral("Calibration done."));
        const QStringList done = {"2004sub3=144", "1010sub1=1702257011"};
        QVERIFY(tookWrites(49, done));
        QVERIFY(tookWrites(52, done));

        // Force feedback: one lock angle per device type, each within its own
        // type's range and written, in tenths of a degree to 0x3007/4, to the
        // modules of its type only; the modules calibrate themselves.
        QVERIFY(showPage(1));
        QVERIFY(h.waitShown("wizardPageSteeringHmi"));
        const QString wheelLock = lockAngle(Commons::DEVTYPE_HMI_MICROWHEEL_FF);
        const QString joystickLock = lockAngle(Commons::DEVTYPE_HMI_4WJ_FF);
        QVERIFY(h.waitShown("param_" + wheelLock) && h.waitShown("param_" + joystickLock));
        QObject* wheelField = h.find("param_" + wheelLock)->parent();
        QObject* joystickField = h.find("param_" + joystickLock)->parent();
        QCOMPARE(wheelField->property("from").toInt(), 90);
        QCOMPARE(wheelField->property("to").toInt(), 720);
        QCOMPARE(joystickField->property("from").toInt(), 35);
        QCOMPARE(joystickField->property("to").toInt(), 80);
        QVERIFY(h.waitFor([&] { return fieldText(wheelLock) == "450" && fieldText(joystickLock) == "60"; }, moduleMs));
        QVERIFY(h.type("param_" + joystickLock, "70"));
        QVERIFY(h.type("param_" + wheelLock, "540"));
        writes(33);
        writes(52);

        QVERIFY(h.click("calibrateSteering"));
        QVERIFY(h.waitShown("hmiCalibrationDialogSteering"));
        QCOMPARE(h.text("hmiCalibrationGuidanceSteering"),
                 QStringLiteral("Adjust Center to Lock Angle, then move HMI to neutral position and press Start"));
        QObject* wheelBox = h.find("lockAngleBox_" + QString::number(uint(Commons::DEVTYPE_HMI_MICROWHEEL_FF)));
        QObject* joystickBox = h.find("lockAngleBox_" + QString::number(uint(Commons::DEVTYPE_HMI_4WJ_FF)));
        QVERIFY(wheelBox && joystickBox);
        QCOMPARE(wheelBox->property("value").toInt(), 540);
        QCOMPARE(wheelBox->property("from").toInt(), 90);
        QCOMPARE(joystickBox->property("value").toInt(), 70);
        QCOMPARE(joystickBox->property("to").toInt(), 80);
        // Both modules are led into their configuration state first.
        QVERIFY(h.waitFor([&] { return h.item("hmiCalibrationStartSteering")->isEnabled(); }, moduleMs));
        QCOMPARE(moduleValue(33, "2004sub1"), 26);
        QCOMPARE(moduleValue(52, "2004sub1"), 26);
        QVERIFY(h.isShown("rawValue_33_3001"));
        h.screenshots("hmi-calibration-force-feedback-start");

        QVERIFY(h.click("hmiCalibrationStartSteering"));
        QCOMPARE(h.text("hmiCalibrationGuidanceSteering"), QStringLiteral("Please wait..."));
        QVERIFY(!h.item("hmiCalibrationCancelSteering")->isEnabled());
        QVERIFY(!h.item("hmiCalibrationSaveSteering")->isEnabled());
        QTest::keyClick(h.window(), Qt::Key_Escape);
        QVERIFY(h.isShown("hmiCalibrationDialogSteering"));
        h.screenshots("hmi-calibration-force-feedback-running");
        // The lock angles were saved first; the neutral command carries the feedback flag.
        QStringList wheelWrites;
        QStringList joystickWrites;
        QVERIFY(tookWrites(33, {"3007sub4=5400", "2004sub3=69"}, &wheelWrites));
        QVERIFY(tookWrites(52, {"3007sub4=700", "2004sub3=69"}, &joystickWrites));
        QVERIFY(!wheelWrites.contains("3007sub4=700"));
        QVERIFY(!joystickWrites.contains("3007sub4=5400"));
        // The guidance, not the toast, tells this axis is done: the toast may still show the
        // passive axis's "Calibration done.", or already the lock angles' "Saved parameters to modules".
        QVERIFY(h.waitFor([&] { return h.text("hmiCalibrationGuidanceSteering") == "Calibration done. Please press Save"; },
                          moduleMs));
        QVERIFY(h.isShown("angleValueSteering_33"));
        h.screenshots("hmi-calibration-force-feedback-done");
        QVERIFY(h.click("hmiCalibrationSaveSteering"));
        QVERIFY(h.waitHidden("hmiCalibrationDialogSteering"));
        // A force-feedback steering axis needs no done command; its parameters are saved.
        QStringList seen;
        QVERIFY(tookWrites(33, {"1010sub1=1702257011"}, &seen));
        QVERIFY(!seen.contains("2004sub3=80"));

        // With the joystick gone (leg 1 silent) its lock angle goes too; the micro wheel's stays.
        QVERIFY(h.simulatorQuery("silence 2").startsWith("ok"));
        QVERIFY(h.waitFor([&] { return !h.isShown("param_" + joystickLock); }, 30000));
        QVERIFY(h.waitFor([&] { return h.isShown("param_" + wheelLock) && fieldText(wheelLock) == "540"; }, moduleMs));
        QCOMPARE(h.find("param_" + wheelLock)->parent()->property("from").toInt(), 90);
    }

    // An instructor creates a user who can then log in here without the
    // server; a deleted user cannot.
    void users()
    {
        QVERIFY(h.startSimulator("system"));
        QVERIFY(h.login("instructor", "demo"));
        QVERIFY(h.waitShown("pageNotConnected"));
        QVERIFY(h.click("actionParameters"));
        QVERIFY(h.waitShown("usersPage"));
        QVERIFY(stackSettled());
        QVERIFY(h.click("createUser"));
        QVERIFY(h.waitShown("userSetupDialog"));
        QVERIFY(h.type("newUserFirstName", "Dana"));
        QVERIFY(h.type("newUserLastName", "Driver"));
        QVERIFY(h.type("newUserName", "dana"));
        QVERIFY(h.type("newUserPassword", "secret"));
        QVERIFY(!h.item("userSetupOk")->isEnabled());
        QVERIFY(h.type("newUserPasswordConfirm", "secret"));
        h.screenshots("user-setup");
        QVERIFY(h.click("userSetupOk"));
        QVERIFY(h.waitShown("user_dana", serverRoundTripMs));
        QCOMPARE(h.localRows("SELECT idrole FROM user WHERE username = 'dana' AND idstate = 1").value(0)["idrole"].toInt(),
                 int(Commons::ROLE_USER));
        h.screenshots("users");

        // Offline, the new user logs in with the local database.
        QVERIFY(h.click("backButton"));
        QVERIFY(stackSettled());
        h.vantor()->logout();
        QVERIFY(h.waitShown("pageNotLoggedIn"));
        h.stopServer();
        QVERIFY(h.waitFor([&] { return !h.vantor()->isMediatorConnected(); }));
        QVERIFY(h.login("dana", "secret"));
        QVERIFY(h.waitFor([&] { return h.vantor()->loggedIn(); }));
        QCOMPARE(h.vantor()->userRole(), int(Commons::ROLE_USER));
        h.vantor()->logout();
        QVERIFY(h.waitShown("pageNotLoggedIn"));
        forgetLogin();
        QVERIFY(h.startServer());

        // Deleted, the user can no longer log in, not even offline.
        QVERIFY(h.login("instructor", "demo"));
        QVERIFY(h.waitShown("pageNotConnected"));
        QVERIFY(h.click("actionParameters"));
        QVERIFY(h.waitShown("usersPage"));
        QVERIFY(stackSettled());
        QVERIFY(h.click("userSelector"));
        QVERIFY(h.clickText("Dana Driver"));
        QVERIFY(h.click("deleteUser"));
        QVERIFY(h.waitShown("deleteUserDialog"));
        h.screenshots("user-delete");
        QVERIFY(h.click("deleteUserYes"));
        QVERIFY(h.waitFor([&] { return h.localRows("SELECT * FROM user WHERE username = 'dana' AND idstate = 1").isEmpty(); },
                          serverRoundTripMs));
        QVERIFY(h.waitHidden("user_dana"));
        QVERIFY(h.click("backButton"));
        QVERIFY(stackSettled());
        h.vantor()->logout();
        QVERIFY(h.waitShown("pageNotLoggedIn"));
        h.stopServer();
        QVERIFY(h.waitFor([&] { return !h.vantor()->isMediatorConnected(); }));
        QVERIFY(h.login("dana", "secret"));
        QVERIFY(h.waitFor([&] { return h.find("password")->property("placeholderText").toString() == "Login failed"; }));
        QVERIFY(!h.vantor()->loggedIn());
        QVERIFY(h.startServer());
    }
    // An instructor edits its client's names and role: the change is in the
    // local database and, after the sync, at the server. Its own role and the
    // login names are out of its reach.
    void editUsers()
    {
        QVERIFY(h.login("instructor", "demo"));
        QVERIFY(h.waitShown("pageNotConnected"));
        QVERIFY(h.click("actionParameters"));
        QVERIFY(h.waitShown("usersPage"));
        QVERIFY(stackSettled());
        QVERIFY(h.waitShown("user_client", serverRoundTripMs));

        // Itself: the names only.
        QVERIFY(h.item("editUser")->isEnabled());
        QVERIFY(h.click("editUser"));
        QVERIFY(h.waitShown("userSetupDialog"));
        QCOMPARE(h.text("newUserName"), QStringLiteral("instructor"));
        QVERIFY(!h.item("newUserName")->isEnabled());
        QVERIFY(!h.item("newUserRole")->isEnabled());
        QVERIFY(!h.isShown("newUserPassword"));
        QVERIFY(h.click("userSetupCancel"));
        QVERIFY(h.waitHidden("userSetupDialog"));

        // Its client: names and role, not the login name nor the instructor.
        QVERIFY(h.click("userSelector"));
        QVERIFY(h.clickText("Carl Client"));
        QVERIFY(h.click("editUser"));
        QVERIFY(h.waitShown("userSetupDialog"));
        QCOMPARE(h.text("newUserFirstName"), QStringLiteral("Carl"));
        QVERIFY(!h.item("newUserName")->isEnabled());
        QVERIFY(h.item("newUserRole")->isEnabled());
        QVERIFY(h.isShown("userInstructor"));
        QVERIFY(!h.item("userInstructor")->isEnabled());
        QCOMPARE(h.find("newUserRole")->property("count").toInt(), 2); // client and instructor, not above its own
        QVERIFY(h.type("newUserFirstName", "Carla"));
        QVERIFY(h.type("newUserLastName", "Klient"));
        QVERIFY(h.click("newUserRole"));
        QVERIFY(h.clickText("Instructor"));
        h.screenshots("user-edit");
        QVERIFY(h.click("userSetupOk"));
        QVERIFY(h.waitHidden("userSetupDialog"));

        const QList<QVariantMap> local = h.localRows("SELECT firstname, surname, idrole FROM user WHERE username = 'client'");
        QCOMPARE(local.size(), 1);
        QCOMPARE(local[0]["firstname"].toString(), QStringLiteral("Carla"));
        QCOMPARE(local[0]["surname"].toString(), QStringLiteral("Klient"));
        QCOMPARE(local[0]["idrole"].toInt(), int(Commons::ROLE_INSTRUCTOR));
        QVERIFY(h.waitFor([&] {
            const QJsonObject row = serverRows("SELECT firstname, surname, idrole FROM user WHERE username = 'client'")
                                        .at(0).toObject();
            return row.value("firstname").toString() == "Carla" && row.value("surname").toString() == "Klient"
                   && row.value("idrole").toInt() == Commons::ROLE_INSTRUCTOR;
        }, serverRoundTripMs));
        QCOMPARE(h.text("user_client"), QStringLiteral("Carla Klient"));
    }

    // Without a CPU the wizard opens by itself in its stand-alone mode: no sets,
    // no Welcome or Finish, no menu for a single page; saving goes to the module only.
    void standaloneMode()
    {
        QTemporaryDir dir;
        const QString scenario = dir.filePath("hmi-only.json");
        QFile file(scenario);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"name": "hmi-only", "description": "A gas/brake joystick on its own.", "modules": [
            {"name": "joystick", "nodeId": 49, "deviceType": "DEVTYPE_HMI_2WJGB", "moduleSerial": "3.24.02.0021",
             "moduleVersion": "3.0", "pcbSerial": "3.24.02.0121", "pcbVersion": 2, "firmwareVersion": "0x24090904",
             "interfaceVersion": "0x00090001", "heartbeatMs": 500,
             "values": {"3106sub1": 50, "3106sub2": 50, "3106sub3": 30, "3106sub4": 30, "3106sub5": 20}}]})");
        file.close();
        QVERIFY(h.startSimulator(scenario));
        QVERIFY(h.login("instructor", "demo"));
        QVERIFY(h.waitShown("pageNotConnected"));
        QVERIFY(h.connectBus());
        QVERIFY(h.waitShown("wizardPageGasBrakeHmi", 30000));
        QVERIFY(pageLoaded());
        QVERIFY(!h.isShown("wizardMenu"));
        QVERIFY(!h.isShown("wizardNext"));
        QVERIFY(!h.isShown("wizardPageWelcome"));
        QVERIFY(h.waitFor([&] { return fieldText(200) == "50"; }, moduleMs));
        QVERIFY(h.type("param_200", "60"));
        h.screenshots("wizard-standalone");
        writes(49);
        QVERIFY(h.click("wizardSaveStandalone"));
        QVERIFY(tookWrites(49, {"3106sub1=60", "1010sub1=1702257011"}));
        QVERIFY(h.localRows("SELECT * FROM parametersetting WHERE idparameter = 200").isEmpty());
    }
};

QTEST_MAIN(TestUiParametrisation)
#include "tst_ui_parametrisation.moc"
