// The product family's system pages as a technician works them against the
// simulator's system: the overview with its CPU panes, function switches and
// system log, the module tiles and information dialogs, the system
// definition, and the diagnostic page.
#include "abstractdevice.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "firmwareupdater.h"
#include "mediatorserver.h"
#include "uitestcase.h"
#include "vantor.h"

#include <QDir>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestUiSystemPages : public UiTestCase
{
    Q_OBJECT

public:
    TestUiSystemPages() : UiTestCase(QStringLiteral("systempages-failed-")) {}

private:
    QString page() const { return h.find("systemView")->property("page").toString(); }

    bool overviewAs(const QString& user)
    {
        return h.startSimulator("system") && h.login(user, "demo") && h.waitShown("pageNotConnected")
               && h.connectBus() && h.waitShown("cpuPane1", 30000) && h.waitShown("cpuPane2", 30000);
    }

    // What a module took over the bus since last asked ("IIIIsubS=value ...").
    QString writes(int node) { return h.simulatorQuery(QStringLiteral("writes %1").arg(node)); }

    static QColor colorOf(QObject* item) { return item->property("color").value<QColor>(); }

    // Where a control starts on the window.
    qreal leftOf(const QString& objectName) const
    {
        QQuickItem* item = h.item(objectName);
        return item ? item->mapToScene(QPointF(0, 0)).x() : -1;
    }

    // A module behind a CPU's gateway, loaded as the modules list's "Load" does.
    bool loaded(int node)
    {
        AbstractDevice* device = nullptr;
        for (AbstractDevice* cpu : h.vantor()->canOpen()->systemCPUs())
            for (AbstractDevice* attached : cpu->attachedDevices())
                if (attached->nodeID() == node)
                    device = attached;
        if (!device)
            return false;
        if (!device->isReady() && device->enumerationProgress() == 0)
            h.vantor()->canOpen()->enumerateGatewayDevice(device);
        return h.waitFor([&] { return device->isReady(); }, 60000);
    }

private slots:
    void initTestCase()
    {
        // The stack's debug lines would slow the program down under test; failures keep the rest.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
        QVERIFY(Commons::instance()->isHelmix());
        startTestCase();
    }

    // One pane per CPU with its leg, product, status field, state, log
    // entries and live values; the pane's tint follows the system status.
    void overviewPanes()
    {
        QVERIFY(overviewAs("expert"));
        QCOMPARE(page(), QStringLiteral("SystemView/SysViewCPUs.qml"));
        Commons* commons = Commons::instance();
        QVERIFY(h.waitFor([&] { return h.text("legName0") == commons->getLegName(0); }));
        QVERIFY(h.waitFor([&] { return h.text("legName1") == commons->getLegName(1); }));
        QVERIFY(h.waitFor([&] { return h.text("cpuProduct1") == commons->productIdToString(0x10001); }));
        QVERIFY(h.text("cpuProduct1") != QStringLiteral("Unknown product"));
        // The status field holds CPU 1's current event, an undervoltage warning (0x4012).
        QVERIFY(h.waitFor([&] { return h.text("cpuStatusField1").startsWith("012 "); }));
        QCOMPARE(h.text("cpuStatusField2"), QStringLiteral("No event"));
        // CPU 1 keeps its own two events and one of the micro wheel on its leg.
        QVERIFY(h.waitFor([&] { return h.text("cpuLogEntries1") == "3" && h.text("cpuLogEntries2") == "1"; }));
        QVERIFY(!h.text("cpuState1").isEmpty());
        // A new event goes into the log and becomes the status field.
        QVERIFY(h.simulatorCommand("event 2 0x4013 0"));
        QVERIFY(h.waitFor([&] { return h.text("cpuStatusField2").startsWith("013 ") && h.text("cpuLogEntries2") == "2"; }));
        QVERIFY(h.waitFor([&] {
            return QRegularExpression("^12\\.[4-8] V$").match(h.text("cpuSupplyVoltage1")).hasMatch();
        }));

        // Normal operation tints green; a failure set on CPU 1 tints its pane red.
        QObject* pane = h.find("cpuPane1");
        QVERIFY(h.waitFor([&] { return h.text("cpuSystemStatus1") == commons->systemStatusToString(1); }));
        QVERIFY(h.waitFor([&] { return colorOf(pane).green() > colorOf(pane).red(); }));
        h.screenshots("system-overview");
        // The panes are made anew whenever the list of CPUs changes (CPU 2
        // falls silent and comes back): CPU 1's, whose status is known by then,
        // is tinted from the start.
        QVERIFY(h.simulatorQuery("silence 2").startsWith("ok"));
        QVERIFY(h.waitFor([&] { return !h.isShown("cpuPane2"); }, 30000));
        pane = h.find("cpuPane1");
        QCOMPARE(h.text("cpuSystemStatus1"), commons->systemStatusToString(1));
        QVERIFY(h.waitFor([&] { return colorOf(pane).green() > colorOf(pane).red(); }));
        QVERIFY(h.simulatorQuery("revive 2").startsWith("ok"));
        QVERIFY(h.waitShown("cpuPane2", 60000));
        pane = h.find("cpuPane1");
        QVERIFY(h.waitFor([&] { return colorOf(pane).green() > colorOf(pane).red(); }));
        QVERIFY(h.simulatorCommand("set 1 3130subD 0x30"));
        QVERIFY(h.waitFor([&] { return h.text("cpuSystemStatus1") == commons->systemStatusToString(3); }));
        QVERIFY(h.waitFor([&] { return colorOf(pane).red() > colorOf(pane).green(); }));
        QVERIFY(colorOf(h.find("cpuPane2")).green() > colorOf(h.find("cpuPane2")).red());
        // Starting up keeps the tint the pane had.
        QVERIFY(h.simulatorCommand("set 1 3130subD 0x00"));
        QVERIFY(h.waitFor([&] { return h.text("cpuSystemStatus1") == commons->systemStatusToString(0); }));
        QVERIFY(colorOf(pane).red() > colorOf(pane).green());
        h.screenshots("system-overview-failure");

        // The detail values: measurements with units, the stage status as words.
        QVERIFY(h.click("detailsTab1"));
        QVERIFY(h.waitShown("stageStatus1"));
        QVERIFY(h.scrollTo("detailsTab1"));
        QVERIFY(h.waitFor([&] { return h.text("stageSystemStatus1") == commons->systemStatusToString(0); }));
        QVERIFY(h.waitFor([&] { return h.text("stageBattery1") == "OK" && h.text("stageCarInterface1") == "OK"; }));
        QVERIFY(h.text("systemCurrent1") == QStringLiteral("0.85 A"));
        QVERIFY(h.text("oemCurrent1").endsWith(" A"));
        h.screenshots("system-overview-details");

        // Read-only mode: the upper pane is disabled, the details come first.
        h.vantor()->canOpen()->setIsReadOnlyMode(true);
        QVERIFY(h.waitFor([&] { return !h.item("systemPane")->isEnabled(); }));
        QCOMPARE(h.find("cpuTabs2")->property("currentIndex").toInt(), 1);
        h.vantor()->canOpen()->setIsReadOnlyMode(false);
        QVERIFY(h.waitFor([&] { return h.item("systemPane")->isEnabled(); }));
    }

    // Switches by access mode; a gas limit the CPUs disagree on is in error
    // until saved, and saving writes it to both through the protected write.
    void functionSwitches()
    {
        QVERIFY(overviewAs("expert"));
        QVERIFY(h.waitFor([&] { return h.isShown("function1") && h.item("function1Switch")->isEnabled(); }));
        QVERIFY(h.waitShown("function4"));                  // read-only
        QVERIFY(!h.item("function4Switch")->isEnabled());
        QVERIFY(!h.isShown("function7"));                   // hidden
        QVERIFY(h.simulatorCommand("set 1 3031sub7 3") && h.simulatorCommand("set 2 3031sub7 3"));
        QVERIFY(h.waitFor([&] { return h.isShown("function7") && h.item("function7Switch")->isEnabled(); }, 15000));

        QVERIFY(!h.isShown("gasLimitError"));
        QCOMPARE(h.find("gasLimitBox")->property("currentText").toString(), QStringLiteral("100 %"));
        QVERIFY(h.simulatorCommand("set 2 3030sub5 24000"));
        QVERIFY(h.waitShown("gasLimitError", 15000));
        h.screenshots("system-functions-differ");
        writes(1);
        writes(2);
        QVERIFY(h.click("gasLimitBox"));
        QVERIFY(h.clickText("60 %"));
        QVERIFY(!h.isShown("gasLimitError"));
        QVERIFY(h.click("function2Switch"));                // brake off
        QVERIFY(h.click("saveFunctionsButton"));
        for (int node : {1, 2}) {
            QString took;
            QVERIFY(h.waitFor([&] {
                took += writes(node);
                return took.contains("1010sub1=1702257011");
            }));
            // Accepted by the module only behind its protected write.
            QVERIFY2(took.contains("3030sub5=18000"), qPrintable(took));
            QVERIFY2(took.contains("3030sub2=0"), qPrintable(took));
            QVERIFY2(took.contains("3030sub1=1"), qPrintable(took));
        }
        QCOMPARE(h.simulatorQuery("get 2 3030sub5"), QStringLiteral("ok 5046"));
        // Once both CPUs report it, the field shows it without error.
        CanOpenWrapper* canOpen = h.vantor()->canOpen();
        QVERIFY(h.waitFor([&] {
            return canOpen->getLastValue(1, 0x3030, 5) == 18000 && canOpen->getLastValue(2, 0x3030, 5) == 18000;
        }));
        QVERIFY(!h.isShown("gasLimitError"));
        QCOMPARE(h.find("gasLimitBox")->property("currentText").toString(), QStringLiteral("60 %"));
        QVERIFY(!h.find("function2Switch")->property("checked").toBool());
    }

    // Save writes back only what the CPUs reported in this visit. Back on the
    // overview while the CPUs' answers are held back, Save stays disabled with
    // its reason and nothing reaches the modules, however it is asked; once the
    // answers arrive it writes the values the CPUs hold beside the user's choice.
    void functionsWaitForValues()
    {
        QVERIFY(overviewAs("expert"));
        QVERIFY(h.waitFor([&] { return h.item("saveFunctionsButton")->isEnabled(); }, 30000));
        // Away from the overview nothing of it is polled; meanwhile the CPUs' answers stop.
        QVERIFY(h.click("actionParameters"));
        QVERIFY(h.waitShown("backButton"));
        QVERIFY(h.waitHidden("sysViewCPUs"));
        for (int node : {1, 2})
            QCOMPARE(h.simulatorQuery(QStringLiteral("fault mute-sdo %1").arg(node)), QStringLiteral("ok"));
        writes(1);
        writes(2);
        QVERIFY(h.click("backButton"));
        QVERIFY(h.waitShown("saveFunctionsButton"));
        QCOMPARE(h.text("saveFunctionsReason"), QStringLiteral("Waiting for the values of the modules..."));
        QVERIFY(!h.item("saveFunctionsButton")->isEnabled());
        QVERIFY(!h.item("function1Switch")->isEnabled());
        QVERIFY(!h.item("gasLimitBox")->isEnabled());
        QVERIFY(h.isShown("function1Reading"));
        QVERIFY(!h.click("saveFunctionsButton"));
        h.screenshots("system-functions-reading");

        // Nor does the network manager write back what it has not read.
        CanOpenWrapper* canOpen = h.vantor()->canOpen();
        QVERIFY(!canOpen->writeBack({1, 2}, 0x3030, {1, 2, 3, 4, 5, 6, 7}, {{"2", 0}}, true));

        QCOMPARE(h.simulatorQuery("fault clear"), QStringLiteral("ok"));
        QVERIFY(h.waitFor([&] { return h.item("saveFunctionsButton")->isEnabled(); }, 60000));
        QVERIFY(!h.isShown("saveFunctionsReason"));
        QVERIFY(!h.isShown("function1Reading"));
        // A module's handler works in order: once a store command asked for now
        // has arrived, so has everything asked before, and none of it was a function.
        for (int node : {1, 2}) {
            canOpen->setProperty(quint8(node), 0x1010, 1, 0x65766173u);
            QString took;
            QVERIFY(h.waitFor([&] { return (took += writes(node)).contains("1010sub1="); }, 30000));
            QVERIFY2(!took.contains("3030sub"), qPrintable(took));
        }
        QVERIFY(h.click("function2Switch")); // brake off
        QVERIFY(h.click("saveFunctionsButton"));
        for (int node : {1, 2}) {
            QString took;
            QVERIFY(h.waitFor([&] { return (took += writes(node)).contains("1010sub1=1702257011"); }, 30000));
            QVERIFY2(took.contains("3030sub2=0"), qPrintable(took));
            // The rest as the CPU holds it: the emergency stop stays on, the gas limit stays 100 %.
            QVERIFY2(took.contains("3030sub6=1") && took.contains("3030sub1=1") && took.contains("3030sub5=30000"),
                     qPrintable(took));
        }
    }

    // The function enables and the gas limit are an expert's: other roles see
    // them read-only, and the network manager refuses their writes whoever asks.
    void functionsByRole_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("mayChange");
        QTest::newRow("client") << "client" << false;
        QTest::newRow("instructor") << "instructor" << false;
        QTest::newRow("technician") << "technician" << false;
        QTest::newRow("expert") << "expert" << true;
    }
    void functionsByRole()
    {
        QFETCH(QString, user);
        QFETCH(bool, mayChange);
        QVERIFY(overviewAs(user));
        QVERIFY(h.waitFor([&] { return h.isShown("function1") && !h.isShown("function1Reading"); }, 30000));
        QVERIFY(h.waitFor([&] { return h.find("gasLimitBox")->property("displayText").toString() == "100 %"; }, 30000));
        QCOMPARE(h.item("function1Switch")->isEnabled(), mayChange);
        QCOMPARE(h.item("function6Switch")->isEnabled(), mayChange);
        QCOMPARE(h.item("gasLimitBox")->isEnabled(), mayChange);
        QCOMPARE(h.isShown("saveFunctionsButton"), mayChange);
        if (!mayChange)
            QCOMPARE(h.text("saveFunctionsReason"), QStringLiteral("Only experts may change the system functions."));
        h.screenshots("system-functions-" + user);

        // Emergency stop off, asked of the network manager directly.
        writes(1);
        CanOpenWrapper* canOpen = h.vantor()->canOpen();
        canOpen->setProtectedProperty(1, 0x3030, 6, 0u);
        canOpen->setProperty(quint8(1), 0x1010, 1, 0x65766173u);
        QString took;
        QVERIFY(h.waitFor([&] { return (took += writes(1)).contains("1010sub1="); }, 30000));
        QVERIFY2(took.contains("3030sub6=0") == mayChange, qPrintable(took));
    }

    // A technician: the function switches stay fixed even where the CPUs open them.
    // Read uploads the SD-card logs; the progress closes at 100 % and the log
    // opens once. Export writes the controller's file; Delete empties every CPU's log.
    void technician()
    {
        QVERIFY(overviewAs("technician"));
        QVERIFY(h.simulatorCommand("set 1 3031sub7 3") && h.simulatorCommand("set 2 3031sub7 3"));
        QVERIFY(h.waitFor([&] { return h.isShown("function1") && !h.isShown("function1Reading"); }, 30000));
        QVERIFY(!h.item("function1Switch")->isEnabled());
        CanOpenWrapper* canOpen = h.vantor()->canOpen();
        QVERIFY(h.waitFor([&] { return canOpen->getLastValue(1, 0x3031, 7) == 3 && canOpen->getLastValue(2, 0x3031, 7) == 3; },
                          15000));
        QVERIFY(h.waitShown("function7"));
        QVERIFY(!h.item("function7Switch")->isEnabled());
        QVERIFY(!h.isShown("regenerateSrdoButton"));

        QVERIFY(h.waitFor([&] { return h.text("cpuLogEntries1") == "3"; }));
        QObject* logDialog = h.find("systemLogDialog");
        QVERIFY(logDialog);
        QSignalSpy opened(logDialog, SIGNAL(opened()));
        QVERIFY(h.click("readSystemLogButton"));
        QVERIFY(h.waitFor([&] { return opened.count() > 0; }, 30000));
        QVERIFY(h.waitFor([&] { return h.isGone("logUploadDialog"); }));
        QObject* list = h.find("systemLogList");
        QVERIFY(h.waitFor([&] { return list->property("count").toInt() >= 3; }));
        QTest::qWait(1000); // late progress reports must not open it again
        QCOMPARE(opened.count(), 1);
        h.screenshots("system-event-log");
        QVERIFY(QMetaObject::invokeMethod(logDialog, "close"));
        QVERIFY(h.waitFor([&] { return h.isGone("systemLogDialog"); }));

        QTemporaryDir viaScreen, viaController;
        QObject* folderDialog = h.find("systemLogFolderDialog");
        QVERIFY(folderDialog);
        folderDialog->setProperty("currentFolder", QUrl::fromLocalFile(viaScreen.path()));
        QVERIFY(QMetaObject::invokeMethod(folderDialog, "accept"));
        QVERIFY(h.waitFor([&] { return !QDir(viaScreen.path()).entryList(QDir::Files).isEmpty(); }));
        h.vantor()->exportSystemLog(QUrl::fromLocalFile(viaController.path()));
        const QStringList a = QDir(viaScreen.path()).entryList(QDir::Files);
        const QStringList b = QDir(viaController.path()).entryList(QDir::Files);
        QCOMPARE(a.size(), 1);
        QCOMPARE(b.size(), 1);
        QVERIFY(a[0].startsWith("SystemLog_"));
        QFile fa(viaScreen.filePath(a[0])), fb(viaController.filePath(b[0]));
        QVERIFY(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
        QCOMPARE(fa.readAll().split('\n').mid(4), fb.readAll().split('\n').mid(4));

        // The controller's export reports through a queued toast: let it show before the next one.
        QVERIFY(h.waitFor([&] { return h.text("toastText").contains(viaController.path()); }));
        writes(1);
        QVERIFY(h.click("deleteSystemLogButton"));
        QVERIFY(h.waitFor([&] { return h.text("toastText") == "Deleted all log entries on module"; }));
        QVERIFY(h.waitFor([&] { return h.text("cpuLogEntries1") == "0" && h.text("cpuLogEntries2") == "0"; }));
        QVERIFY(writes(2).contains("3001sub1=0"));
    }

    // "Manage System": missing and surplus modules from the matching; a name
    // is needed; Create defines the system at the server, and the matching finds it.
    void systemDefinition()
    {
        QVERIFY(overviewAs("expert"));
        QVERIFY(h.waitFor([&] { return h.vantor()->isMediatorLoggedIn(); }));
        QVERIFY(h.click("manageSystemButton"));
        QVERIFY(h.waitShown("systemDefinitionDialog"));
        QVERIFY(h.waitFor([&] { return !h.vantor()->missingDB().isEmpty(); }, 20000));
        QVERIFY(h.isShown("surplusModules"));
        h.screenshots("system-definition");
        QVERIFY(h.type("systemNameField", ""));
        QVERIFY(h.click("createSystemButton"));
        QVERIFY(h.waitFor([&] { return h.text("toastText") == "Please enter a system name"; }));
        h.type("systemNameField", "Demo car-7"); // the field takes letters and digits only
        QCOMPARE(h.text("systemNameField"), QStringLiteral("Democar7"));
        const int surplus = h.vantor()->missingDB().size();
        QVERIFY(h.click("createSystemButton"));
        // The matching finds the new definition; what it records are the modules known by identity.
        QVERIFY(h.waitFor([&] { return h.vantor()->system().value("name").toString() == "Democar7"; }, 30000));
        QVERIFY(h.waitFor([&] { return h.vantor()->missingDB().size() < surplus; }));
        QVERIFY(!h.server()->store().selectOne("SELECT * FROM system WHERE systemname = ?", {"Democar7"}).isEmpty());
        QVERIFY(h.waitFor([&] { return h.text("systemMatching").startsWith("System: Democar7"); }));
        h.screenshots("system-definition-created");
    }

    // Every module of the scenario with its live values and information dialog.
    void tilesAndInformation()
    {
        QVERIFY(overviewAs("expert"));
        // An expert loads the modules behind the gateways from the CPUs' lists.
        QVERIFY(h.waitShown("moduleRow33", 30000));
        QVERIFY(h.scrollTo("moduleRow33"));
        QVERIFY(h.click("loadModule33"));
        QVERIFY(h.waitFor([&] {
            return h.isShown("loadProgress33")
                   && QRegularExpression("^\\(\\d+%\\)$").match(h.text("loadProgress33")).hasMatch();
        }, 15000));
        for (int node : {33, 34, 35, 36, 50, 51}) // every kind of module of the scenario
            QVERIFY2(loaded(node), qPrintable(QString::number(node)));

        QVERIFY(h.scrollTo("systemTiles"));
        QVERIFY(h.waitFor([&] { return h.text("steeringAngle33Text").endsWith(" °"); }));
        QVERIFY(h.waitFor([&] { return h.text("motorPosition50Text").endsWith(" mm"); }));
        QVERIFY(h.waitFor([&] { return h.text("batteryVoltage36Text") == "25.6 V"; }));
        QCOMPARE(h.text("batteryTemperature36Text"), QStringLiteral("23.1 °C"));
        QVERIFY(h.waitFor([&] { return h.text("carGear51Text") == "Drive"; }));
        QVERIFY(h.waitFor([&] { return QRegularExpression("^3[4-6]\\.\\d °C$").match(h.text("motorTemperature34Text")).hasMatch(); }));
        QVERIFY(h.isShown("motorParameters50"));
        QVERIFY(h.text("pedalChannels350").endsWith(" V"));
        h.screenshots("system-tiles");

        // The car stops sending.
        QVERIFY(h.simulatorCommand("set 51 3000sub3 0"));
        QVERIFY(h.waitShown("noCarData51"));
        QCOMPARE(h.text("noCarData51"), QStringLiteral("No data from car!"));

        // The battery goes into shipping mode (expert).
        QVERIFY(h.scrollTo("shippingModeButton36"));
        writes(36);
        QVERIFY(h.click("shippingModeButton36"));
        QVERIFY(h.waitFor([&] { return writes(36).contains("3010sub0=1"); }));
        QVERIFY(h.waitFor([&] { return h.text("batteryShipping36Text") == "On"; }));
        h.screenshots("system-tiles-no-car-data");

        // Information dialogs: the CPU sets its clock; the others show their kind's values.
        QVERIFY(h.scrollTo("cpuPane1"));
        QVERIFY(h.click("moduleInfo1"));
        QVERIFY(h.waitShown("moduleDialog"));
        QVERIFY(h.waitFor([&] { return h.text("cpuSystemTime").startsWith("2001-09-"); }));
        // Identity, versions and the clock read as one table: the values of a column start at one line.
        const qreal firstValues = leftOf("infoModuleSerial");
        QVERIFY(firstValues > 0);
        for (const char* value : {"infoFirmware", "infoModuleVersion", "infoLeg", "cpuSystemTime", "moduleLogLevelBox", "moduleConfigCrc"})
            QCOMPARE(leftOf(value), firstValues);
        const qreal secondValues = leftOf("infoPcbSerial");
        QVERIFY(secondValues > firstValues);
        for (const char* value : {"infoNode", "infoPcbVersion", "moduleInfoState"})
            QCOMPARE(leftOf(value), secondValues);
        h.screenshots("module-information-cpu");
        writes(1);
        QVERIFY(h.click("setCurrentTimeButton"));
        const QString year = QString::number(QDate::currentDate().year());
        QVERIFY(h.waitFor([&] { return h.text("cpuSystemTime").startsWith(year); }));
        QVERIFY(writes(1).contains("3040sub0="));
        QVERIFY(h.isShown("moduleParameters"));
        // The module's log level, once known, written and saved (expert).
        QVERIFY(h.waitFor([&] { return h.item("moduleLogLevelBox")->isEnabled() && h.item("moduleLogLevelSet")->isEnabled(); }));
        QVERIFY(h.click("moduleLogLevelBox"));
        QVERIFY(h.clickText("Error"));
        QVERIFY(h.click("moduleLogLevelSet"));
        QString took;
        QVERIFY(h.waitFor([&] {
            took += writes(1);
            return took.contains("2008sub4=4") && took.contains("1010sub1=1702257011");
        }));
        QVERIFY(QMetaObject::invokeMethod(h.find("moduleDialog"), "close"));
        QVERIFY(h.waitFor([&] { return !h.find("moduleDialog"); }));

        for (int node : {36, 35, 34, 33, 51}) {
            QVERIFY(h.scrollTo(QStringLiteral("tileInfo%1").arg(node)));
            QVERIFY(h.click(QStringLiteral("tileInfo%1").arg(node)));
            QVERIFY(h.waitShown("moduleDialog"));
            QVERIFY(h.waitFor([&] { return !h.text("moduleInfoState").isEmpty(); }));
            h.screenshots(QStringLiteral("module-information-%1").arg(node));
            QVERIFY(QMetaObject::invokeMethod(h.find("moduleDialog"), "close"));
            QVERIFY(h.waitFor([&] { return !h.find("moduleDialog"); }));
        }
    }

    // A board fresh from production, alone on the bus: the wizard's page of
    // undefined modules gives it a tile; "Set Device Type..." writes its kind
    // behind the challenge, saves it and resets the module, which comes back
    // as that kind and moves to its own page. Setting it is a technician's:
    // an instructor sees why not, and the network manager refuses the write.
    void unsetBoard_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("maySet");
        QTest::newRow("instructor") << "instructor" << false;
        QTest::newRow("technician") << "technician" << true;
    }
    void unsetBoard()
    {
        QFETCH(QString, user);
        QFETCH(bool, maySet);
        QVERIFY(h.startSimulator(QStringLiteral(VANTOR_SCENARIO_DIR "/unset.json")));
        QVERIFY(h.login(user, "demo") && h.waitShown("pageNotConnected") && h.connectBus());
        // Alone on the bus it gets its tile at once; no CPU comes, so the wizard opens on its page.
        QVERIFY(h.waitShown("setDeviceType20", 30000));
        QVERIFY(h.waitShown("wizardPageUndefined", 30000));
        QVERIFY(h.waitShown("setDeviceType20"));
        CanOpenWrapper* canOpen = h.vantor()->canOpen();
        QVERIFY(h.waitFor([&] { return h.moduleReady(20); }, 30000));
        if (!maySet) {
            QVERIFY(!h.item("setDeviceType20")->isEnabled());
            QCOMPARE(h.text("setDeviceTypeReason20"),
                     QStringLiteral("Only a technician or an expert may set the device type."));
            h.screenshots("wizard-undefined-module-instructor");
            writes(20);
            canOpen->setProtectedProperty(20, 0x2003, 0, uint(Commons::DEVTYPE_HMI_SLIDER));
            canOpen->setProperty(quint8(20), 0x1010, 1, 0x65766173u);
            QString took;
            QVERIFY(h.waitFor([&] { return (took += writes(20)).contains("1010sub1="); }, 30000));
            QVERIFY2(!took.contains("2003sub"), qPrintable(took));
            return;
        }
        QVERIFY(!h.isShown("setDeviceTypeReason20"));
        h.screenshots("wizard-undefined-module");
        QVERIFY(h.click("setDeviceType20"));
        QVERIFY(h.waitShown("deviceTypeSetter"));
        QVERIFY(h.click("deviceTypeBox"));
        QVERIFY(h.clickText(Commons::instance()->deviceTypeToString(Commons::DEVTYPE_HMI_SLIDER, false)));
        h.screenshots("device-type-setter");
        writes(20);
        QVERIFY(h.click("deviceTypeSetButton"));
        QVERIFY(h.waitFor([&] {
            return h.text("toastText").startsWith(QStringLiteral("Device type set to ")
                                                  + Commons::instance()->deviceTypeToString(Commons::DEVTYPE_HMI_SLIDER, false));
        }));
        QVERIFY(h.waitFor([&] { return h.isGone("deviceTypeSetter"); }));
        QVERIFY(h.waitFor([&] {
            const QList<AbstractDevice*> hmis = canOpen->systemHMIsGasBrake();
            return hmis.size() == 1 && hmis[0]->nodeID() == 20 && hmis[0]->isReady();
        }, 30000));
        QVERIFY(canOpen->systemUndefined().isEmpty());
        QCOMPARE(h.simulatorQuery("get 20 1000sub0"), QStringLiteral("ok 06030230")); // the slider, little-endian
        QVERIFY(h.waitShown("wizardPageGasBrakeHmi", 30000));
        QVERIFY(!h.isShown("wizardPageUndefined"));
    }

    // Diagnostic mode from the overview and back: the per-CPU version and
    // modules, the expert's reboots, "No connected modules..." for an empty leg.
    void diagnosticMode()
    {
        QVERIFY(overviewAs("expert"));
        QVERIFY(h.click("enterDiagnosticButton"));
        QVERIFY(h.waitShown("diagModeDialog"));
        QVERIFY(h.waitFor([&] { return h.text("diagModeText") == "Please turn off ingition now"; }));
        QVERIFY(h.simulatorCommand("ignition off"));
        QVERIFY(h.waitFor([&] { return h.text("diagModeText") == "Please turn on ignition again"; }, 20000));
        QVERIFY(h.simulatorCommand("ignition on"));
        QTRY_COMPARE_WITH_TIMEOUT(page(), QStringLiteral("SystemView/SysViewDiagnostic.qml"), 30000);
        QVERIFY(h.waitShown("diagnosticCpu1", 10000));
        QVERIFY(h.waitFor([&] { return h.text("cpuVersion1").startsWith("Version: "); }, 20000));
        QVERIFY(h.text("cpuVersion1") != QStringLiteral("Version: 0.0"));
        QVERIFY(h.waitShown("moduleRow33", 30000));
        QVERIFY(h.waitShown("moduleRow51", 30000));
        QVERIFY(h.waitFor([&] { return h.vantor()->firmwareUpdater()->diagModeState() == FirmwareUpdater::STATE_IDLE; }, 30000));
        QVERIFY(h.isShown("rebootFirmwareButton") && h.isShown("rebootRecoveryButton"));
        h.screenshots("system-diagnostic-page");

        QVERIFY(h.click("exitDiagnosticButton"));
        QVERIFY(h.waitFor([&] { return h.text("diagModeText") == "Please turn off ingition now"; }, 20000));
        QVERIFY(h.simulatorCommand("ignition off"));
        QVERIFY(h.waitFor([&] { return h.text("diagModeText") == "Please turn on ignition again"; }, 20000));
        QVERIFY(h.simulatorCommand("ignition on"));
        QTRY_COMPARE_WITH_TIMEOUT(page(), QStringLiteral("SystemView/SysViewCPUs.qml"), 30000);
        QVERIFY(h.waitFor([&] { return h.vantor()->firmwareUpdater()->diagModeState() == FirmwareUpdater::STATE_IDLE; }, 30000));
        QVERIFY(h.waitShown("cpuPane1", 30000));
    }

    // A technician in diagnostic mode: no reboots; a CPU whose leg brings no
    // modules; a module whose interface does not fit says both what is wrong
    // and what to update, in that order.
    void diagnosticPage()
    {
        QTemporaryDir dir;
        const QString scenario = dir.filePath("mismatch.json");
        QFile file(scenario);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray module = R"({"nodeId": %1, "deviceType": "%2", "leg": %3, "moduleSerial": "%4",
            "moduleVersion": "3.0", "pcbSerial": "%5", "pcbVersion": 2, "firmwareVersion": "0x24090904",
            "heartbeatMs": 500 %6})";
        const auto entry = [&](int node, const char* type, int leg, const char* serial, const char* pcb,
                               const QString& extra) {
            return QString::fromUtf8(module).arg(node).arg(type).arg(leg).arg(serial, pcb, extra);
        };
        file.write(("{\"name\": \"mismatch\", \"modules\": ["
                    + entry(1, "DEVTYPE_CPU", 0, "2.24.01.0001", "2.24.01.0101", ", \"startIn\": \"bootloader\"") + ","
                    + entry(2, "DEVTYPE_CPU", 1, "2.24.01.0002", "2.24.01.0102", ", \"startIn\": \"bootloader\"") + ","
                    + entry(33, "DEVTYPE_HMI_MICROWHEEL_FF", 0, "3.24.02.0011", "3.24.02.0111",
                            ", \"interfaceVariant\": 1, \"interfaceVersion\": \"0x00080001\"")
                    + "]}").toUtf8());
        file.close();
        QVERIFY(h.startSimulator(scenario));
        QVERIFY(h.login("technician", "demo") && h.waitShown("pageNotConnected") && h.connectBus());
        QTRY_COMPARE_WITH_TIMEOUT(page(), QStringLiteral("SystemView/SysViewDiagnostic.qml"), 30000);
        QVERIFY(h.waitShown("diagnosticCpu2", 20000));
        QVERIFY(h.waitShown("moduleRow33", 30000));
        QVERIFY(h.waitShown("noModules2", 20000));
        QCOMPARE(h.text("noModules2"), QStringLiteral("No connected modules..."));
        QVERIFY(!h.isShown("rebootFirmwareButton"));
        QVERIFY(h.isShown("startWizardButton"));

        QVERIFY(h.waitShown("compatibility33"));
        QCOMPARE(h.find("compatibility33")->property("hintText").toString(),
                 QStringLiteral("Interface variant not compatible! Please update module firmware."));
        QQuickItem* hint = h.item("compatibility33");
        QTest::mouseMove(h.window(), hint->mapToScene(QPointF(hint->width() / 2, hint->height() / 2)).toPoint());
        QVERIFY(h.waitFor([&] { return hint->property("hovered").toBool(); }));
        h.screenshots("system-diagnostic-technician");
    }
};

QTEST_MAIN(TestUiSystemPages)
#include "tst_ui_systempages.moc"
