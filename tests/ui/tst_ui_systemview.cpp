// The product family's build: the system view chooses its page from the login,
// the modules on the bus and the mode of their CPUs; the settings offer the
// release channels of the logged-in user.
#include "abstractdevice.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "firmwareupdater.h"
#include "uitestcase.h"
#include "vantor.h"

#include <QQuickItem>
#include <QtTest>

class TestUiSystemView : public UiTestCase
{
    Q_OBJECT

public:
    TestUiSystemView() : UiTestCase(QStringLiteral("system-failed-")) {}

private:
    QString page() const { return h.find("systemView")->property("page").toString(); }

    bool loggedInAndConnected(const QString& user, const QString& scenario)
    {
        return h.startSimulator(scenario) && h.login(user, "demo") && h.waitShown("pageNotConnected")
               && h.connectBus();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Commons::instance()->isHelmix());
        startTestCase();
    }

    // Rules 1, 2 and 4: not logged in, logged in without modules, a system
    // whose CPUs run normally.
    void normalSystem()
    {
        QVERIFY(h.waitShown("pageNotLoggedIn"));
        QCOMPARE(page(), QStringLiteral("main_default.qml"));
        QVERIFY(!h.isShown("languageBox"));
        QVERIFY(loggedInAndConnected("expert", "system"));
        QCOMPARE(h.text("actionParameters"), QStringLiteral("Users"));
        QVERIFY(h.waitFor([&] { return !h.vantor()->canOpen()->systemCPUs().isEmpty(); }, 30000));
        QTRY_COMPARE_WITH_TIMEOUT(page(), QStringLiteral("SystemView/SysViewCPUs.qml"), 5000);
        h.screenshots("system-overview");
        h.vantor()->disconnectInterface();
        QVERIFY(h.waitShown("pageNotConnected"));
        QCOMPARE(page(), QStringLiteral("main_welcome.qml"));
    }

    // Rule 3: a technician works in diagnostic mode.
    void diagnosticSystemForTechnician()
    {
        QVERIFY(loggedInAndConnected("technician", "diagnostic"));
        QVERIFY(h.waitFor([&] { return !h.vantor()->canOpen()->systemCPUsDiagnostic().isEmpty(); }, 30000));
        QTRY_COMPARE_WITH_TIMEOUT(page(), QStringLiteral("SystemView/SysViewDiagnostic.qml"), 5000);
        QCOMPARE(h.vantor()->firmwareUpdater()->diagModeState(), int(FirmwareUpdater::STATE_IDLE));
        h.screenshots("system-diagnostic");
    }

    // A user below technician sees no page, and the program leaves the diagnostic mode.
    void diagnosticSystemForUser()
    {
        QVERIFY(loggedInAndConnected("client", "diagnostic"));
        QVERIFY(h.waitFor([&] { return !h.vantor()->canOpen()->systemCPUsDiagnostic().isEmpty(); }, 30000));
        QTRY_COMPARE_WITH_TIMEOUT(page(), QString(), 5000);
        QVERIFY(!h.item("systemViewPage")->property("item").value<QObject*>());
        QTRY_COMPARE_WITH_TIMEOUT(h.vantor()->firmwareUpdater()->diagModeState(), int(FirmwareUpdater::STATE_EXIT),
                                  5000);
        QVERIFY(h.waitShown("diagModeDialog"));
        QCOMPARE(h.find("diagModeDialog")->property("title").toString(), QStringLiteral("Exiting diagnostic mode"));
        QVERIFY(!h.isShown("actionFirmwareUpdate"));
        h.screenshots("system-diagnostic-exit");
    }

    // Without branches only "stable"; a technician with two picks one, and
    // offline the choice is refused and undone.
    void releaseChannels()
    {
        QVERIFY(h.login("expert", "demo"));
        QVERIFY(h.waitShown("pageNotConnected"));
        QVERIFY(h.click("actionSettings"));
        QVERIFY(h.waitShown("releaseChannelBox"));
        QVERIFY(h.isShown("enable3dSwitch"));
        QObject* box = h.find("releaseChannelBox");
        QCOMPARE(box->property("count").toInt(), 1);
        QCOMPARE(box->property("currentText").toString(), QStringLiteral("stable"));
        h.screenshots("system-settings");
        QVERIFY(h.click("settingsCancel"));
        QVERIFY(h.waitHidden("settingsDialog"));

        h.vantor()->logout();
        QVERIFY(h.waitShown("pageNotLoggedIn"));
        QVERIFY(h.login("technician", "demo"));
        QVERIFY(h.waitShown("pageNotConnected"));
        QVERIFY(h.click("actionSettings"));
        QVERIFY(h.waitShown("releaseChannelBox"));
        QCOMPARE(box->property("count").toInt(), 2);
        QCOMPARE(box->property("currentText").toString(), QStringLiteral("Beta"));

        h.stopServer();
        QVERIFY(h.waitFor([&] { return !h.vantor()->isMediatorConnected(); }));
        QVERIFY(h.click("releaseChannelBox"));
        QVERIFY(h.clickText("Demo branch"));
        QVERIFY(h.waitFor(
            [&] { return h.text("toastText") == "Can not switch release channel without internet connection."; }));
        QCOMPARE(box->property("currentText").toString(), QStringLiteral("Beta"));
        QVERIFY(h.click("settingsCancel"));
        QVERIFY(h.startServer());
    }
};

QTEST_MAIN(TestUiSystemView)
#include "tst_ui_systemview.moc"
