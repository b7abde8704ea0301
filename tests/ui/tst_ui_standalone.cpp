// The stand-alone product as an instructor or technician uses it, against the
// simulator's stand-alone module: the control panel, the pedal and HMI
// calibration, the module information with its event log and error fields,
// and the accelerator curve sets.
#include "abstractdevice.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "uitestcase.h"
#include "mediatorserver.h"
#include "vantor.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {
const QString save = QStringLiteral("1010sub1=1702257011"); // "save" in 0x1010/1
}

class TestUiStandalone : public UiTestCase
{
    Q_OBJECT

private:
    bool connectedAs(const QString& user)
    {
        return h.login(user, "demo") && h.waitShown("pageNotConnected") && h.connectBus()
               && h.waitFor([&] { return h.moduleReady(5); }, 20000) && h.waitShown("controlPanel")
               && h.waitFor([&] { return h.find("controlPanel")->property("startChecked").toBool(); });
    }

    // The writes the module took over the bus since last asked.
    QString writes()
    {
        const QString answer = h.simulatorQuery("writes 5");
        return answer.startsWith("ok") ? answer.mid(2).trimmed() : QStringLiteral("(%1)").arg(answer);
    }

    // Waits until the module has taken exactly these writes (nothing more comes meanwhile).
    bool tookWrites(const QString& expected, int ms = 5000)
    {
        QString seen;
        h.waitFor([&] {
            seen += (seen.isEmpty() ? "" : " ") + writes();
            seen = seen.trimmed();
            return seen.size() >= expected.size();
        }, ms);
        if (seen != expected)
            qWarning().noquote() << "writes:" << seen << "\nexpected:" << expected;
        return seen == expected;
    }

    qint64 moduleValue(const QString& entry)
    {
        const QString answer = h.simulatorQuery("get 5 " + entry);
        if (!answer.startsWith("ok "))
            return -1;
        const QByteArray bytes = QByteArray::fromHex(answer.mid(3).toLatin1());
        qint64 v = 0;
        for (int i = bytes.size() - 1; i >= 0; --i)
            v = (v << 8) | quint8(bytes[i]);
        return v;
    }

    // The simulator with its stand-alone module running.
    bool startStandalone()
    {
        return h.startSimulator("standalone")
               && h.waitFor([&] { return h.simulatorQuery("get 5 1000sub0").startsWith("ok"); });
    }

    // The upward sync is asynchronous (TLS, the server's store); a loaded machine needs a while.
    static constexpr int serverRoundTripMs = 30000;

    QJsonArray serverRows(const QString& sql, const QVariantList& values = {})
    {
        return h.server()->store().select(sql, values);
    }

    // A page pushed or popped has finished sliding in.
    bool stackSettled()
    {
        return h.waitFor([&] { return !h.find("pageStack")->property("busy").toBool(); });
    }

    bool command(const QString& line)
    {
        const QString answer = h.simulatorQuery(line);
        if (answer != QLatin1String("ok"))
            qWarning().noquote() << line << "->" << answer;
        return answer == QLatin1String("ok");
    }

private slots:
    // The module keeps its inputs' polarity at 0xBC and logs at least warnings;
    // what is written is saved once, a module already set up is left alone.
    void controlPanelStartValues_data()
    {
        QTest::addColumn<QString>("polarity");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("expected");
        QTest::newRow("polarity 0x3C, level 2") << "0x3C" << "2" << "6002sub1=188 " + save;
        QTest::newRow("polarity 0xBC, level 0") << "0xBC" << "0" << "2008sub4=3 " + save;
        QTest::newRow("polarity 0xBC, level 2: left alone") << "0xBC" << "2" << QString();
    }

    void controlPanelStartValues()
    {
        QFETCH(QString, polarity);
        QFETCH(QString, level);
        QFETCH(QString, expected);
        QVERIFY(startStandalone());
        QVERIFY(command("set 5 6002sub1 " + polarity));
        QVERIFY(command("set 5 2008sub4 " + level));
        QVERIFY(connectedAs("technician"));
        QVERIFY(tookWrites(expected));
        QTest::qWait(500); // nothing follows
        QCOMPARE(writes(), QString());
    }

    // The panel as the module starts (polarity 0, log level 1), then its
    // inputs and outputs, options and the calibration's availability.
    void controlPanel()
    {
        QVERIFY(startStandalone());
        QVERIFY(command("set 5 6000sub1 0"));
        QVERIFY(connectedAs("technician"));
        QVERIFY(tookWrites("6002sub1=188 2008sub4=3 " + save));
        QVERIFY(h.waitFor([&] { return h.text("moduleStateText") == QStringLiteral("Operational"); }));

        // Inputs and outputs follow the module's bits.
        QVERIFY(command("set 5 6000sub1 0x45")); // bits 0, 2, 6
        QVERIFY(h.waitFor([&] { return h.find("input6")->property("on").toBool(); }));
        for (int i = 0; i < 7; ++i)
            QCOMPARE(h.find(QStringLiteral("input%1").arg(i))->property("on").toBool(), i == 0 || i == 2 || i == 6);
        QVERIFY(command("set 5 6003sub1 0x0A")); // bits 1, 3
        QVERIFY(h.waitFor([&] { return h.find("output1")->property("on").toBool(); })); // was 9: bits 0, 3
        for (int i = 0; i < 4; ++i)
            QCOMPARE(h.find(QStringLiteral("output%1").arg(i))->property("on").toBool(), i == 1 || i == 3);
        QVERIFY(h.waitFor([&] { return h.text("signalOutputText") != QStringLiteral("0.0 %"); }));
        QTest::qWait(4000); // a stretch of history in the chart
        h.screenshots("control-panel");

        // The options write and save.
        QVERIFY(h.click("overlap200"));
        QVERIFY(tookWrites("2006sub0=200 " + save));
        QVERIFY(h.click("overlap0"));
        QVERIFY(tookWrites("2006sub0=0 " + save));
        QVERIFY(h.click("hillStartSwitch")); // the scenario allows it: now off
        QVERIFY(tookWrites("200Asub0=0 " + save));
        QCOMPARE(moduleValue("200Asub0"), 0);

        // No calibration while the pedal drives.
        QVERIFY(h.item("calibrationButton")->isEnabled());
        QVERIFY(command("set 5 2004sub1 3"));
        QVERIFY(h.waitFor([&] { return !h.item("calibrationButton")->isEnabled(); }));
        QCOMPARE(h.text("moduleStateText"), QStringLiteral("OEM Pedal"));
        QVERIFY(command("set 5 2004sub1 8"));
        QVERIFY(h.waitFor([&] { return h.item("calibrationButton")->isEnabled(); }));
        QVERIFY(command("set 5 2004sub1 4"));
        QVERIFY(h.waitFor([&] { return !h.item("calibrationButton")->isEnabled(); }));
        h.screenshots("control-panel-hmi-drive");
    }

    // The options show and change what the module reported in this visit of
    // the panel: back on it while the module's answers are held back, they
    // stay disabled with the reason, and nothing reaches the module.
    void controlPanelOptionsWaitForModule()
    {
        QVERIFY(startStandalone());
        QVERIFY(connectedAs("technician"));
        QVERIFY(h.waitFor([&] { return h.item("hillStartSwitch")->isEnabled(); }));
        QVERIFY(h.find("hillStartSwitch")->property("checked").toBool()); // the scenario allows it
        QVERIFY(h.click("actionParameters"));
        QVERIFY(h.waitShown("backButton"));
        QVERIFY(stackSettled());
        QVERIFY(command("fault mute-sdo 5"));
        writes();
        QVERIFY(h.click("backButton"));
        QVERIFY(h.waitShown("controlPanel"));
        QVERIFY(stackSettled());
        QCOMPARE(h.text("panelOptionsReason"), QStringLiteral("Waiting for the values of the module..."));
        QVERIFY(h.isShown("panelOptionsReason"));
        QVERIFY(!h.item("hillStartSwitch")->isEnabled());
        QVERIFY(!h.find("hillStartSwitch")->property("checked").toBool());
        QVERIFY(!h.item("overlap200")->isEnabled());
        QVERIFY(!h.click("hillStartSwitch"));
        h.screenshots("control-panel-reading");

        QVERIFY(command("fault clear"));
        QVERIFY(h.waitFor([&] { return h.item("hillStartSwitch")->isEnabled(); }, 30000));
        QVERIFY(!h.isShown("panelOptionsReason"));
        QVERIFY(h.find("hillStartSwitch")->property("checked").toBool());
        // The handler works in order: a store asked for now arrives after anything asked before.
        h.vantor()->canOpen()->setProperty(quint8(5), 0x1010, 1, 0x65766173u);
        QVERIFY(tookWrites(save, 30000));
    }

    // Calibration cases: each moves the module's channels as a driver would,
    // then OK; the module must have taken exactly the expected writes.
    void calibration_data()
    {
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<QString>("pedalText");
        QTest::addColumn<QString>("hmiText");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("toast");
        const QString ch2Off = "2101sub6=0 2101sub3=0 2101sub9=0 2007sub3=245";
        const QString apply = " 2004sub2=2";
        QTest::newRow("linear two-channel pedal")
            << QStringList{"6401sub7 sweep 500 4500 2000", "6401sub8 sweep 4500 500 2000"} << "Pedal detected"
            << "To calibrate, accelerate until endstroke, in all directions, and then return to rest position"
            << "2101sub4=4500 2101sub1=500 2101sub7=500 2007sub1=0 2101sub5=4500 2101sub2=500 2101sub8=4500 2007sub2=0 "
                   + ch2Off + apply
            << "Successfully calibrated pedal";
        QTest::newRow("kick-down on the third channel")
            << QStringList{"6401sub7 sweep 500 4500 2000", "6401sub8 sweep 4500 500 2000",
                           "6401sub9 kickdown 6401sub7 300 4000"}
            << "Pedal detected (Kickdown)" << QString()
            << "2101sub4=4500 2101sub1=500 2101sub7=500 2007sub1=0 2101sub5=4500 2101sub2=500 2101sub8=4500 2007sub2=0 "
               "2101sub6=4000 2101sub3=300 2101sub9=25343 2007sub3=6" + apply
            << "Successfully calibrated pedal";
        QTest::newRow("idle switch on the second channel")
            << QStringList{"6401sub7 sweep 500 4500 2000", "6401sub8 idle 6401sub7 300 4000"} << "" << QString()
            << "2101sub4=4500 2101sub1=500 2101sub7=500 2007sub1=0 2101sub5=4000 2101sub2=300 2101sub8=2303 2007sub2=5 "
                   + ch2Off + apply
            << "Successfully calibrated pedal";
        QTest::newRow("span 250 is too short")
            << QStringList{"6401sub7 sweep 1000 1250 1000", "6401sub8 sweep 1000 1250 1000"}
            << "To calibrate, press the gas pedal until endstroke and then return to rest position" << QString()
            << QString() << "Calibration Failed";
        QTest::newRow("span 251 counts")
            << QStringList{"6401sub7 sweep 1000 1251 1000", "6401sub8 sweep 1000 1251 1000"} << "Pedal detected"
            << QString()
            << "2101sub4=1251 2101sub1=1000 2101sub7=1000 2007sub1=0 2101sub5=1251 2101sub2=1000 2101sub8=1000 "
               "2007sub2=0 " + ch2Off + apply
            << "Successfully calibrated pedal";
        QTest::newRow("one HMI input: all four written")
            << QStringList{"6401sub3 sweep 1000 3000 1500"} << QString() << "Number of HMIs calibrated: 1"
            << "2100sub1=1040 2100sub3=2960 2100sub5=1000 2100sub2=0 2100sub4=0 2103sub1=0 2103sub3=0 2103sub5=0 "
               "2103sub2=0 2103sub4=0 2103sub6=0" + apply
            << "Successfully calibrated analog HMI input 1";
        QTest::newRow("three HMI inputs: refused")
            << QStringList{"6401sub3 sweep 1000 3000 1500", "6401sub4 sweep 1000 3000 1500", "6401sub5 sweep 0 1000 1500"}
            << QString() << "Please only calibrate a maximum of two HMIs!" << QString()
            << "Invalid calibration: Can not calibrate more than 2 HMIs!";
    }

    void calibration()
    {
        QFETCH(QStringList, moves);
        QFETCH(QString, pedalText);
        QFETCH(QString, hmiText);
        QFETCH(QString, expected);
        QFETCH(QString, toast);
        QVERIFY(startStandalone());
        // The pedal at rest; the inputs a case moves start where it starts them.
        for (const QString& rest : {"6401sub7 hold 500", "6401sub8 hold 4500", "6401sub9 hold 310"})
            QVERIFY(command("channel 5 " + rest));
        for (const QString& move : moves) {
            const QStringList w = move.split(' ');
            if (w[1] == QLatin1String("sweep"))
                QVERIFY(command(QStringLiteral("channel 5 %1 hold %2").arg(w[0], w[2])));
        }
        QVERIFY(connectedAs("technician"));
        QVERIFY(tookWrites("6002sub1=188 2008sub4=3 " + save));
        QVERIFY(h.click("calibrationButton"));
        QVERIFY(h.waitShown("calibrationDialog"));
        QVERIFY(h.waitFor([&] { return moduleValue("2004sub1") == Commons::STATE_DEACTIVATED; }));
        for (const QString& move : moves)
            QVERIFY(command("channel 5 " + move));
        QTest::qWait(2300); // the longest move
        if (!pedalText.isNull())
            QVERIFY(h.waitFor([&] { return h.text("pedalStatusText") == pedalText; }, 3000));
        if (!hmiText.isNull())
            QVERIFY(h.waitFor([&] { return h.text("hmiStatusText") == hmiText; }, 3000));
        if (QTest::currentDataTag() == QLatin1String("kick-down on the third channel"))
            h.screenshots("calibration-kickdown");
        if (QTest::currentDataTag() == QLatin1String("one HMI input: all four written"))
            h.screenshots("calibration-hmi");
        QCOMPARE(writes(), QStringLiteral("2004sub2=3"));

        QVERIFY(h.click("calibrationOk"));
        QVERIFY(h.waitFor([&] { return h.text("toastText") == toast; }));
        QVERIFY(tookWrites(expected));
        if (expected.isEmpty()) { // nothing written: Cancel takes the module back
            QVERIFY(h.isShown("calibrationDialog") || toast == QLatin1String("Calibration Failed"));
            if (h.isShown("calibrationDialog")) {
                QVERIFY(h.click("calibrationCancel"));
                QVERIFY(tookWrites("2004sub2=1"));
            }
            return;
        }
        QVERIFY(h.waitHidden("calibrationDialog"));
        // Read back: what the module uses now (and keeps over a restart).
        QVERIFY(h.waitFor([&] { return moduleValue("2004sub1") == Commons::STATE_OPERATIONAL; }));
        for (const QString& write : expected.split(' ')) {
            const QStringList kv = write.split('=');
            if (kv[0] != QLatin1String("2004sub2"))
                QCOMPARE(moduleValue(kv[0]) & 0xFFFF, kv[1].toLongLong() & 0xFFFF);
        }
    }

    // Cancel takes the module out of calibration without keeping anything.
    void calibrationCancel()
    {
        QVERIFY(startStandalone());
        QVERIFY(connectedAs("technician"));
        QVERIFY(tookWrites("6002sub1=188 2008sub4=3 " + save));
        QVERIFY(h.click("calibrationButton"));
        QVERIFY(h.waitShown("calibrationDialog"));
        QVERIFY(h.click("calibrationCancel"));
        QVERIFY(h.waitHidden("calibrationDialog"));
        QVERIFY(tookWrites("2004sub2=3 2004sub2=1"));
        QVERIFY(h.waitFor([&] { return moduleValue("2004sub1") == Commons::STATE_OPERATIONAL; }));
    }

    // Module information as an expert sees it: error fields, reading the event
    // log, exporting it as the controller does, deleting it, the log level.
    // Alone on the bus, a module that will never be an accelerator gets the
    // tile of what it is instead of an endless loading tile: a board without a
    // device type offers to set it, a foreign kind says so.
    void modulesWithoutPanel_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("tile");
        QTest::newRow("unset board") << "unset.json" << "setDeviceType20";
        QTest::newRow("foreign module") << "unknown.json" << "tileUnknown22";
    }

    void modulesWithoutPanel()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, tile);
        QVERIFY(h.startSimulator(QStringLiteral(VANTOR_SCENARIO_DIR "/") + scenario));
        // Setting a device type is a technician's.
        QVERIFY(h.login("technician", "demo") && h.waitShown("pageNotConnected") && h.connectBus());
        QVERIFY(h.waitShown(tile, 30000));
        QVERIFY(!h.isShown("tileLoading"));
        if (tile == "setDeviceType20")
            QVERIFY(h.waitFor([&] { return h.item(tile)->isEnabled(); }));
        else
            QCOMPARE(h.text("unknownDeviceType22Text"), QStringLiteral("0x12345678"));
        h.screenshots("standalone-" + QString(QTest::currentDataTag()).replace(' ', '-'));
    }

    void moduleInformation()
    {
        QVERIFY(startStandalone());
        QVERIFY(connectedAs("expert"));
        QVERIFY(tookWrites("6002sub1=188 2008sub4=3 " + save));
        QVERIFY(h.click("moduleInformationButton"));
        QVERIFY(h.waitShown("eventLogDialog"));

        // Error fields: the scenario's two codes, "-" for the rest.
        QVERIFY(h.waitFor([&] { return h.text("errorCode0") == QStringLiteral("002"); }));
        QCOMPARE(h.text("errorCode1"), QStringLiteral("021"));
        QVERIFY(!h.text("errorText0").isEmpty());
        for (int i = 2; i < 5; ++i)
            QCOMPARE(h.text(QStringLiteral("errorCode%1").arg(i)), QStringLiteral("-"));

        // The parameters the module keeps, for experts: its options as the scenario set them.
        QVERIFY(h.isShown("standaloneParameters"));
        QVERIFY(h.waitFor([&] { return h.text("parameterOverlap") == "0.5 s" && h.text("parameterHillStart") == "Yes"; }));
        QVERIFY(h.waitFor([&] { return h.text("pedalmax2").endsWith(" V") && h.text("hmizero3") != "-"; }));

        // Reading the log: newest first.
        QObject* list = h.find("eventLogList");
        QCOMPARE(list->property("count").toInt(), 0);
        QVERIFY(h.click("readLogButton"));
        // Six events in the scenario, three of this start; the two runtime
        // markers become the entries' times.
        QVERIFY(h.waitFor([&] { return list->property("count").toInt() == 5; }, 20000));
        QVERIFY(h.waitHidden("logUploadDialog"));
        auto* model = qvariant_cast<QAbstractItemModel*>(list->property("model"));
        QVERIFY(model);
        const int timeRole = model->roleNames().key("timestamp");
        for (int row = 1; row < model->rowCount(); ++row)
            QVERIFY(model->index(row - 1, 0).data(timeRole).toLongLong() >= model->index(row, 0).data(timeRole).toLongLong());
        QCOMPARE(h.text("moduleLogLevel"), QStringLiteral("Module: Warning"));
        h.screenshots("module-information");

        // Export: the same file as the controller's own export.
        QTemporaryDir viaScreen, viaController;
        QObject* folderDialog = h.find("exportFolderDialog");
        QVERIFY(folderDialog);
        folderDialog->setProperty("currentFolder", QUrl::fromLocalFile(viaScreen.path()));
        QVERIFY(QMetaObject::invokeMethod(folderDialog, "accept"));
        QVERIFY(h.waitFor([&] { return !QDir(viaScreen.path()).entryList(QDir::Files).isEmpty(); }));
        h.vantor()->exportModuleLog(h.vantor()->canOpen()->device(5), QUrl::fromLocalFile(viaController.path()));
        const QStringList a = QDir(viaScreen.path()).entryList(QDir::Files);
        const QStringList b = QDir(viaController.path()).entryList(QDir::Files);
        QCOMPARE(a.size(), 1);
        QCOMPARE(b.size(), 1);
        QFile fa(viaScreen.filePath(a[0])), fb(viaController.filePath(b[0]));
        QVERIFY(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
        const QByteArray textA = fa.readAll(), textB = fb.readAll();
        QVERIFY(textA.split('\n').size() > 9);
        // Both are stamped with the time of export; the entries are the same.
        QCOMPARE(textA.split('\n').mid(4), textB.split('\n').mid(4));

        // Log level: once the module's is known, written and saved.
        QVERIFY(h.waitFor([&] { return h.item("logLevelBox")->isEnabled() && h.item("setLogLevelButton")->isEnabled(); }));
        QVERIFY(h.click("logLevelBox"));
        QVERIFY(h.clickText("Error"));
        QVERIFY(h.click("setLogLevelButton"));
        QVERIFY(tookWrites("2008sub4=4 " + save));

        // Deleting: the local rows and the module's memory.
        QVERIFY(h.click("deleteLogButton"));
        QVERIFY(tookWrites("2008sub5=0"));
        QVERIFY(h.waitFor([&] { return list->property("count").toInt() == 0; }));
        QVERIFY(h.waitFor([&] { return h.text("toastText").startsWith("Deleted log entries for module "); }, 12000));
        QCOMPARE(moduleValue("2008sub5"), 0);

        // Clearing the error fields.
        QVERIFY(h.click("clearErrorsButton"));
        QVERIFY(h.waitFor([&] { return h.text("errorCode0") == QStringLiteral("-"); }));
        QCOMPARE(moduleValue("1003sub0"), 0);
    }

    // Curve sets of the logged-in instructor: the list, search, previews,
    // create, duplicate and delete (in the local file and at the server), the
    // editor with its clamping, repeat buttons, presets and dragging, and
    // saving into the set and the module.
    void curveSets()
    {
        QVERIFY(startStandalone());
        QVERIFY(connectedAs("instructor"));
        QVERIFY(tookWrites("6002sub1=188 2008sub4=3 " + save));
        const int user = h.vantor()->iduser();
        QVERIFY(user >= 0);
        // A set whose curve lost a point.
        QSqlQuery insert;
        QVERIFY(insert.exec(QStringLiteral("INSERT INTO configurationset (idconfigurationset, iduser, idcar, name, idstate) "
                                           "VALUES ('{broken}', %1, 1, 'Broken', 1)").arg(user)));
        QVERIFY(insert.exec("INSERT INTO parametersetting (idparametersetting, value, idparameter, idmodulecategory, "
                            "idconfigurationset, idstate) VALUES ('{broken-curve}', '0,10,20,30,40,50,60,70,80,100', 4, 13, "
                            "'{broken}', 1)"));

        QVERIFY(h.click("actionParameters"));
        QVERIFY(h.waitShown("parametersPage"));
        QVERIFY(stackSettled());
        QVERIFY(h.find("userSelector")->property("currentText").toString().contains("(instructor)"));
        QVERIFY(h.waitShown("set_Broken"));

        // Create.
        QVERIFY(h.click("createSetButton"));
        QVERIFY(h.waitShown("newSetDialog"));
        QCOMPARE(h.find("newSetName")->property("placeholderText").toString(), QStringLiteral("Enter new set name"));
        QVERIFY(!h.item("newSetOk")->isEnabled());
        QVERIFY(h.type("newSetName", "Alpha"));
        QVERIFY(h.click("newSetOk"));
        QVERIFY(h.waitHidden("newSetDialog"));
        QVERIFY(h.waitShown("set_Alpha"));
        const QList<QVariantMap> alpha = h.localRows("SELECT * FROM configurationset WHERE name = 'Alpha'");
        QCOMPARE(alpha.size(), 1);
        QCOMPARE(alpha[0]["iduser"].toInt(), user);
        QCOMPARE(alpha[0]["idcar"].toInt(), 1);
        const QString alphaId = alpha[0]["idconfigurationset"].toString();
        const QList<QVariantMap> alphaCurve = h.localRows("SELECT * FROM parametersetting WHERE idconfigurationset = ?", {alphaId});
        QCOMPARE(alphaCurve.size(), 1);
        QCOMPARE(alphaCurve[0]["value"].toString(), QStringLiteral("0,10,20,30,40,50,60,70,80,90,100"));
        QCOMPARE(alphaCurve[0]["idparameter"].toInt(), 4);
        QCOMPARE(alphaCurve[0]["idmodulecategory"].toInt(), 13);
        QVERIFY(h.waitFor([&] { return !serverRows("SELECT * FROM parametersetting WHERE idconfigurationset = ?", {alphaId}).isEmpty(); }, serverRoundTripMs));

        // Duplicate: new ids, the same curve.
        QVERIFY(h.click("duplicate_Alpha"));
        QVERIFY(h.waitShown("newSetDialog"));
        QCOMPARE(h.find("newSetName")->property("placeholderText").toString(), QStringLiteral("Enter set name for duplicate"));
        QVERIFY(h.type("newSetName", "Beta"));
        h.screenshots("curve-set-new");
        QVERIFY(h.click("newSetOk"));
        QVERIFY(h.waitShown("set_Beta"));
        const QList<QVariantMap> beta = h.localRows("SELECT * FROM configurationset WHERE name = 'Beta'");
        QCOMPARE(beta.size(), 1);
        const QString betaId = beta[0]["idconfigurationset"].toString();
        QVERIFY(betaId != alphaId);
        const QList<QVariantMap> betaCurve = h.localRows("SELECT * FROM parametersetting WHERE idconfigurationset = ?", {betaId});
        QCOMPARE(betaCurve.size(), 1);
        QVERIFY(betaCurve[0]["idparametersetting"] != alphaCurve[0]["idparametersetting"]);
        QCOMPARE(betaCurve[0]["value"], alphaCurve[0]["value"]);
        QVERIFY(h.waitFor([&] { return !serverRows("SELECT * FROM configurationset WHERE idconfigurationset = ?", {betaId}).isEmpty(); }, serverRoundTripMs));
        h.screenshots("curve-sets");

        // Search.
        QObject* list = h.find("setList");
        QCOMPARE(list->property("count").toInt(), 3);
        QVERIFY(h.type("searchSet", "bet"));
        QVERIFY(h.waitFor([&] { return list->property("count").toInt() == 1; }));
        QVERIFY(h.isShown("set_Beta"));
        QVERIFY(h.type("searchSet", ""));
        QVERIFY(h.waitFor([&] { return list->property("count").toInt() == 3; }));

        // Delete.
        QVERIFY(h.click("delete_Beta"));
        QVERIFY(h.waitFor([&] { return list->property("count").toInt() == 2; }));
        // Marked deleted (or already gone after the synchronisation): no active row left.
        QVERIFY(h.localRows("SELECT * FROM configurationset WHERE idconfigurationset = ? AND idstate = 1", {betaId}).isEmpty());
        QVERIFY(h.localRows("SELECT * FROM parametersetting WHERE idconfigurationset = ? AND idstate = 1", {betaId}).isEmpty());
        QCOMPARE(h.localRows("SELECT * FROM configurationset WHERE idconfigurationset = ? AND idstate = 1", {alphaId}).size(), 1);
        QVERIFY(h.waitFor([&] {
            const QJsonArray rows = serverRows("SELECT idstate FROM configurationset WHERE idconfigurationset = ?", {betaId});
            return rows.isEmpty() || rows[0].toObject().value("idstate").toInt() != 1;
        }, serverRoundTripMs));

        // A curve of ten values opens linear, with the error line.
        QVERIFY(h.click("open_Broken"));
        QVERIFY(h.waitShown("curveEditor"));
        QVERIFY(stackSettled());
        QVERIFY(h.isShown("curveErrorText"));
        QCOMPARE(h.text("value5"), QStringLiteral("50 %"));
        QCOMPARE(h.text("editorSetName"), QStringLiteral("Broken"));
        // Its linear curve is nobody's choice: Save waits until the user makes the curve theirs.
        QVERIFY(!h.item("saveCurveButton")->isEnabled());
        QCOMPARE(h.text("saveCurveReason"), QStringLiteral("Change the curve or choose a preset before saving."));
        h.screenshots("curve-editor-broken-set");
        QVERIFY(h.scrollTo("presetLinear"));
        QVERIFY(h.click("presetLinear"));
        QVERIFY(h.item("saveCurveButton")->isEnabled());
        QVERIFY(!h.isShown("saveCurveReason"));
        QVERIFY(h.click("backButton"));
        QVERIFY(h.waitShown("parametersPage"));
        QVERIFY(stackSettled());

        // The editor of a good set: the module's curve and live input beside it.
        QVERIFY(h.click("open_Alpha"));
        QVERIFY(h.waitShown("curveEditor"));
        QVERIFY(stackSettled());
        QVERIFY(!h.isShown("curveErrorText"));
        QObject* editor = h.find("curveEditor");
        QVERIFY(h.waitFor([&] { return editor->property("current").toList().size() == 11; }));
        QVERIFY(h.waitFor([&] { return editor->property("current").toList().at(10).toDouble() == 100; }));
        QVERIFY(h.waitFor([&] { return editor->property("liveInput").toDouble() > 0; }));

        // "+" and "-", held, stop at the neighbours.
        QVERIFY(h.click("plus3"));
        QCOMPARE(h.text("value3"), QStringLiteral("31 %"));
        QVERIFY(h.holdUntil("plus3", [&] { return h.text("value3") == "40 %"; }, 3));
        QCOMPARE(h.text("value3"), QStringLiteral("40 %"));
        QVERIFY(h.holdUntil("minus5", [&] { return h.text("value5") == "40 %"; }, 3));
        QCOMPARE(h.text("value5"), QStringLiteral("40 %"));
        // Dragging point 7 far up stops at point 8.
        QQuickItem* chart = h.item("curveChart");
        const QRectF plot = chart->property("plotArea").toRectF(); // axes 0..100 % both
        const QPoint from = chart->mapToScene(QPointF(plot.x() + 0.7 * plot.width(), plot.y() + 0.3 * plot.height())).toPoint();
        QTest::mousePress(h.window(), Qt::LeftButton, Qt::NoModifier, from);
        for (int dy = 10; dy <= 200; dy += 10)
            QTest::mouseMove(h.window(), from - QPoint(0, dy), 10);
        QTest::mouseRelease(h.window(), Qt::LeftButton, Qt::NoModifier, from - QPoint(0, 200));
        QCOMPARE(h.text("value7"), QStringLiteral("80 %"));
        h.screenshots("curve-editor");

        // A preset, then Save: the set's row, the module (read back), "save", the server.
        QVERIFY(h.click("presetSteep"));
        QCOMPARE(h.text("value1"), QStringLiteral("16 %"));
        QVERIFY(h.click("saveCurveButton"));
        QVERIFY(h.waitFor([&] { return h.text("toastText") == QStringLiteral("Curve saved to module"); }));
        QVERIFY(tookWrites("2102sub1=0 2102sub2=160 2102sub3=310 2102sub4=450 2102sub5=570 2102sub6=680 2102sub7=780 "
                           "2102sub8=870 2102sub9=940 2102subA=980 2102subB=1000 " + save));
        QCOMPARE(moduleValue("2102sub4"), 450);
        const QString steep = QStringLiteral("0,16,31,45,57,68,78,87,94,98,100");
        QCOMPARE(h.localRows("SELECT value FROM parametersetting WHERE idconfigurationset = ?", {alphaId})[0]["value"].toString(), steep);
        QVERIFY(h.waitFor([&] { return editor->property("current").toList().at(1).toDouble() == 16; }));
        QVERIFY(h.waitFor([&] {
            const QJsonArray rows = serverRows("SELECT value FROM parametersetting WHERE idconfigurationset = ?", {alphaId});
            return !rows.isEmpty() && rows[0].toObject().value("value").toString() == steep;
        }, serverRoundTripMs));

        // A module that refuses the values: the save says so, never "saved".
        QVERIFY(command("fault refuse-writes 5"));
        QVERIFY(h.click("plus3"));
        QVERIFY(h.click("saveCurveButton"));
        QVERIFY(h.waitFor([&] { return h.text("toastText").startsWith(QStringLiteral("Not saved")); }, 15000));
        QCOMPARE(h.text("toastText"), QStringLiteral("Not saved: module 5 did not take a value "
                                                     "(Data cannot be transferred or stored to the application)"));
        h.screenshots("curve-not-saved");
        QVERIFY(command("fault clear"));
        QCOMPARE(moduleValue("2102sub4"), 450);

        // A set the database does not take: the page says so and leaves the
        // module alone (the next save writes the module, and nothing before it).
        writes();
        QSqlQuery refuse;
        QVERIFY(refuse.exec("CREATE TRIGGER refuse_curve BEFORE UPDATE ON parametersetting "
                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        QVERIFY(h.click("saveCurveButton"));
        QVERIFY(h.waitFor([&] { return h.text("toastText").startsWith(QStringLiteral("The curve was not saved: disk full")); }));
        QVERIFY(refuse.exec("DROP TRIGGER refuse_curve"));
        QVERIFY(h.click("saveCurveButton"));
        QVERIFY(tookWrites("2102sub1=0 2102sub2=160 2102sub3=310 2102sub4=460 2102sub5=570 2102sub6=680 2102sub7=780 "
                           "2102sub8=870 2102sub9=940 2102subA=980 2102subB=1000 " + save));
    }
};

QTEST_MAIN(TestUiStandalone)
#include "tst_ui_standalone.moc"
