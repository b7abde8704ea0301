// The main window of the stand-alone build as a user meets it: logging in,
// connecting the simulator's bus, the settings, the connecting dialog's
// failure states, the firmware update and recovery dialogs.
#include "abstractdevice.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "uitestcase.h"
#include "vantor.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

// Each slot drives the QML window through h by object names and waits on visible state with
// timeouts instead of fixed delays. Most slots start the simulator and log in themselves, so they
// do not rely on state left by an earlier slot.
class TestUiWindow : public UiTestCase
{
    Q_OBJECT

private:
    // Logged in as the expert, the simulator's module on the bus.
    bool connectedAsExpert()
    {
        // The chain stops at the first failing step, so the caller's QVERIFY fails. The last step
        // waits up to 20 s for module 5, the same number used by the update dialog's row names.
        return h.login("expert", "demo") && h.waitShown("pageNotConnected") && h.connectBus()
               && h.waitFor([&] { return h.moduleReady(5); }, 20000);
    }

private slots:
    // From the first page to a connected module and back: log in, connect the
    // simulator's bus, wait for its module, disconnect.
    void loginConnectAndDisconnect()
    {
        QVERIFY(h.startSimulator("standalone"));
        QVERIFY(h.waitShown("pageNotLoggedIn"));
        QCOMPARE(h.text("pageTitle"), QStringLiteral("Not logged in"));
        // Connecting is refused until someone is logged in, even with the simulator running.
        QVERIFY(!h.item("actionConnect")->isEnabled());
        h.screenshots("not-logged-in");

        QVERIFY(h.click("pageLogin"));
        QVERIFY(h.waitShown("accountDialog"));
        QVERIFY(h.type("userName", "expert"));
        QVERIFY(h.type("password", "demo"));
        h.screenshots("account-login");
        QVERIFY(h.click("loginButton"));
        QVERIFY(h.waitShown("pageNotConnected"));
        QVERIFY(h.waitHidden("accountDialog"));
        QCOMPARE(h.text("pageTitle"), QStringLiteral("Not connected"));
        QVERIFY(h.isShown("actionFirmwareUpdate"));
        QVERIFY(h.isShown("actionParameters"));
        h.screenshots("not-connected");

        QVERIFY(h.click("actionConnect"));
        QVERIFY(h.waitShown("connectDialog"));
        QVERIFY(h.waitShown("interface_virtualcan:can0"));
        // Either state is accepted: the OK button is disabled, or the interface is already
        // checked.
        QVERIFY(!h.item("connectOk")->isEnabled() || h.find("interface_virtualcan:can0")->property("checked").toBool());
        QVERIFY(h.click("interface_virtualcan:can0"));
        h.screenshots("connect");
        // The connecting dialog opens, and closes by itself when the module appears.
        QSignalSpy connecting(h.find("connectingDialog"), SIGNAL(aboutToShow()));
        QVERIFY(h.click("connectOk"));
        // The signal may already be counted; only otherwise does the test wait up to 5 s for it.
        QVERIFY(connecting.count() == 1 || connecting.wait(5000));
        QVERIFY(h.waitHidden("connectingDialog", 15000));
        QVERIFY(!h.vantor()->canOpen()->devices().isEmpty());
        // The interface used is remembered as the last selection.
        QCOMPARE(Commons::instance()->getSetting("interfaces/lastSelected").toString(), h.busInterface());
        QCOMPARE(h.text("actionConnect"), QStringLiteral("Disconnect"));
        QVERIFY(h.waitFor([&] { return h.moduleReady(5); }, 20000));
        h.screenshots("dashboard");

        QVERIFY(h.click("actionUserSetup"));
        QVERIFY(h.waitShown("loggedInAs"));
        QVERIFY(h.text("loggedInAs").contains("(expert)"));
        h.screenshots("account-logged-in");
        QVERIFY(h.click("accountClose"));
        QVERIFY(h.waitHidden("accountDialog"));

        // The same action now disconnects, and its text returns to "Connect" once the connection
        // is gone.
        QVERIFY(h.click("actionConnect"));
        QVERIFY(h.waitShown("pageNotConnected"));
        QVERIFY(h.waitFor([&] { return !h.vantor()->isConnected(); }));
        QCOMPARE(h.text("actionConnect"), QStringLiteral("Connect"));
    }

    // A wrong password clears the password field and says so in it; logging out
    // from the account dialog disconnects first.
    void wrongPasswordAndLogout()
    {
        QVERIFY(h.login("expert", "wrong"));
        // A failed login shows its message as the password field's placeholder, with the field
        // emptied.
        QVERIFY(h.waitFor([&] { return h.find("password")->property("placeholderText") == "Login failed"; }));
        QCOMPARE(h.text("password"), QString());
        QVERIFY(!h.item("loginButton")->isEnabled());
        QVERIFY(!h.vantor()->loggedIn());
        h.screenshots("account-login-failed");
        QVERIFY(h.click("accountClose"));

        QVERIFY(h.startSimulator("standalone"));
        QVERIFY(connectedAsExpert());
        QVERIFY(h.click("actionUserSetup"));
        QVERIFY(h.waitShown("loginButton"));
        QCOMPARE(h.text("loginButton"), QStringLiteral("Logout"));
        QVERIFY(h.click("loginButton"));
        // Logging out while connected must also end the connection, so both flags are checked
        // together.
        QVERIFY(h.waitFor([&] { return !h.vantor()->loggedIn() && !h.vantor()->isConnected(); }));
        QVERIFY(h.click("accountClose"));
        QVERIFY(h.waitShown("pageNotLoggedIn"));
    }

    // Covers the accepted and refused e-mail forms and the required first name and company; the
    // last name is always filled.
    void signUpSubmitEnabling_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("plain") << "Ann" << "Garage" << "ann@example.com" << true;
        QTest::newRow("dots, plus, apostrophe") << "Ann" << "Garage" << "ann.o'neil+work@mail.example.co.uk" << true;
        QTest::newRow("hyphenated domain") << "Ann" << "Garage" << "a_b@my-garage.de" << true;
        QTest::newRow("no at sign") << "Ann" << "Garage" << "ann.example.com" << false;
        QTest::newRow("no top-level domain") << "Ann" << "Garage" << "ann@example" << false;
        QTest::newRow("two at signs") << "Ann" << "Garage" << "ann@@example.com" << false;
        QTest::newRow("leading dot") << "Ann" << "Garage" << ".ann@example.com" << false;
        QTest::newRow("space inside") << "Ann" << "Garage" << "an n@example.com" << false;
        QTest::newRow("empty first name") << "" << "Garage" << "ann@example.com" << false;
        QTest::newRow("empty company") << "Ann" << "" << "ann@example.com" << false;
    }

    void signUpSubmitEnabling()
    {
        QFETCH(QString, first);
        QFETCH(QString, company);
        QFETCH(QString, email);
        QFETCH(bool, enabled);
        QVERIFY(h.waitShown("pageSignUp"));
        QVERIFY(h.click("pageSignUp"));
        QVERIFY(h.waitShown("signUpDialog"));
        // An empty value is not typed at all, so the field stays as the dialog opened it.
        QVERIFY(first.isEmpty() || h.type("signUpFirstName", first));
        QVERIFY(h.type("signUpLastName", "Smith"));
        QVERIFY(company.isEmpty() || h.type("signUpCompany", company));
        QVERIFY(h.type("signUpEmail", email));
        QCOMPARE(h.item("signUpSubmit")->isEnabled(), enabled);
        // Only the "plain" row submits, so the server gets one registration request per run.
        if (QTest::currentDataTag() == QLatin1String("plain")) {
            h.screenshots("sign-up");
            // The reference server takes the request; the fields are cleared for the next one.
            QSignalSpy result(h.vantor(), &Vantor::requestRegisterResult);
            // Submitting needs the mediator connection, which may take up to 15 s after start.
            QVERIFY(h.waitFor([&] { return h.vantor()->isMediatorConnected(); }, 15000));
            QVERIFY(h.click("signUpSubmit"));
            QVERIFY(result.wait(10000));
            QVERIFY(h.waitShown("toastText"));
            QCOMPARE(h.text("toastText").isEmpty(), false);
            // After the result the e-mail field is cleared for the next request.
            QCOMPARE(h.text("signUpEmail"), QString());
        }
    }

    // The theme outlives the window; a language applies at once.
    void settingsThemeAndLanguage()
    {
        QVERIFY(h.click("actionSettings"));
        QVERIFY(h.waitShown("settingsDialog"));
        QVERIFY(h.text("softwareVersion").startsWith(Commons::instance()->getSoftwareVersion() + "\n"));
        QVERIFY(!h.isShown("releaseChannelBox"));
        QVERIFY(!h.isShown("slowFlashingSwitch")); // nobody logged in
        QVERIFY(h.click("darkModeSwitch"));
        h.screenshots("settings");
        QVERIFY(h.click("settingsOk"));
        QVERIFY(h.waitHidden("settingsDialog"));
        // One click on the dark mode switch sets theme 1 in both the window and the stored
        // setting.
        QCOMPARE(h.window()->property("theme").toInt(), 1);
        QCOMPARE(Commons::instance()->getSetting("theme").toInt(), 1);

        // Reopening the window checks that the theme is read back from the setting.
        h.closeWindow();
        QVERIFY(h.openWindow());
        QCOMPARE(h.window()->property("theme").toInt(), 1);

        QVERIFY(h.click("actionSettings"));
        QVERIFY(h.waitShown("languageBox"));
        QVERIFY(h.click("languageBox"));
        QVERIFY(h.clickText("Deutsch"));
        // The new language translates the open window at once, without a restart.
        QVERIFY(h.waitFor([&] { return h.text("actionSettings") == QStringLiteral("Einstellungen"); }));
        QCOMPARE(h.text("pageTitle"), QStringLiteral("Nicht angemeldet"));
        QCOMPARE(Commons::instance()->getSetting("language").toString(), QStringLiteral("de"));
        // Toggling dark mode again stores theme 0, as the test found it.
        QVERIFY(h.click("darkModeSwitch"));
        QVERIFY(h.click("settingsOk"));
        QVERIFY(h.waitHidden("settingsDialog"));
        QCOMPARE(Commons::instance()->getSetting("theme").toInt(), 0);
        // English is restored for the following tests.
        Commons::instance()->setLanguage("en");
        QCOMPARE(h.text("actionSettings"), QStringLiteral("Settings"));
    }

    // Connecting to a bus where nothing answers times out after 10 s; a module
    // that comes later still closes the dialog.
    void connectingTimesOutThenModuleArrives()
    {
        // On the empty bus nothing answers, so connecting cannot finish.
        QVERIFY(h.startEmptyBus());
        QVERIFY(h.login("expert", "demo"));
        QVERIFY(h.waitShown("pageNotConnected"));
        QVERIFY(h.connectBus());
        QVERIFY(h.waitShown("connectingDialog", 5000));
        QElapsedTimer shown;
        shown.start();
        QCOMPARE(h.text("connectingText"), QStringLiteral("Please wait..."));
        h.screenshots("connecting");
        QVERIFY(h.waitFor([&] { return h.text("connectingText") == QStringLiteral("Connection timeout!"); }, 20000));
        // The timer starts only after the dialog is seen, so the lower bound is 9.5 s, allowing
        // half a second below the 10 s timeout.
        QVERIFY2(shown.elapsed() >= 9500, qPrintable(QString::number(shown.elapsed())));
        QVERIFY(h.isShown("connectingClose"));
        h.screenshots("connecting-timeout");
        // A module that appears after the timeout still closes the dialog by itself.
        QVERIFY(h.startSimulator("standalone"));
        QVERIFY(h.waitHidden("connectingDialog", 20000));
        QVERIFY(!h.vantor()->canOpen()->devices().isEmpty());
    }

    // When the bus goes away under the program, the connecting dialog says so.
    void lostSimulatorOpensFailedDialog()
    {
        QVERIFY(h.startSimulator("standalone"));
        QVERIFY(connectedAsExpert());
        QVERIFY(!h.isShown("connectingDialog"));
        // The bus disappears while the program is connected, with no user action.
        h.killSimulator();
        QVERIFY(h.waitShown("connectingDialog", 15000));
        QCOMPARE(h.text("connectingText"), QStringLiteral("Connection timeout!"));
        QVERIFY(h.click("connectingClose"));
        QVERIFY(h.waitHidden("connectingDialog"));
    }

    // The update dialog lists the simulator's module with its state and version.
    void firmwareUpdateDialogListsModule()
    {
        QVERIFY(h.startSimulator("standalone"));
        QVERIFY(connectedAsExpert());
        QVERIFY(h.waitFor([&] { return h.item("actionFirmwareUpdate")->isEnabled(); }));
        QVERIFY(h.click("actionFirmwareUpdate"));
        QVERIFY(h.waitShown("firmwareUpdateDialog"));
        QVERIFY(h.waitShown("updateRow_5"));
        // The installed version shown in row 5 must match the version that device 5 reports.
        const QString version = h.vantor()->canOpen()->device(5)->fwVersionText();
        QVERIFY(!version.isEmpty());
        QCOMPARE(h.text("updateRowInstalled_5"), version);
        const QString state = h.text("updateRowState_5");
        // The state column must hold non-empty text that does not start with a digit.
        QVERIFY2(!state.isEmpty() && !state.at(0).isDigit(), qPrintable(state));
        QVERIFY(h.isShown("updateEnabled_5"));
        QCOMPARE(h.find("firmwareUpdateDialog")->property("title").toString(), QStringLiteral("Update"));
        h.screenshots("firmware-update");
        QVERIFY(h.click("updateClose"));
        QVERIFY(h.waitHidden("firmwareUpdateDialog"));
    }

    // Press and hold on the logo: the backdoor starts and stops from the
    // dialog, and closing the dialog always stops it.
    void recoveryDialogRunsBackdoor()
    {
        QVERIFY(h.startSimulator("standalone"));
        QVERIFY(connectedAsExpert());
        CanOpenWrapper* canOpen = h.vantor()->canOpen();
        // Holding the logo for 1700 ms opens the recovery dialog.
        QVERIFY(h.pressAndHold("logoArea", 1700));
        QVERIFY(h.waitShown("recoveryDialog"));
        QCOMPARE(h.text("backdoorButton"), QStringLiteral("Start Backdoor"));
        QVERIFY(h.click("backdoorButton"));
        QVERIFY(h.waitFor([&] { return canOpen->isBackDoorRunning(); }));
        QCOMPARE(h.text("backdoorButton"), QStringLiteral("Stop Backdoor"));
        h.screenshots("recovery");
        // The button toggles: stop, then start again, so the backdoor is running when the dialog
        // is closed.
        QVERIFY(h.click("backdoorButton"));
        QVERIFY(h.waitFor([&] { return !canOpen->isBackDoorRunning(); }));
        QVERIFY(h.click("backdoorButton"));
        QVERIFY(h.waitFor([&] { return canOpen->isBackDoorRunning(); }));
        QVERIFY(h.click("recoveryClose"));
        // Closing the dialog with the backdoor running must stop it.
        QVERIFY(h.waitFor([&] { return !canOpen->isBackDoorRunning(); }));
    }

    // The dashboard in every language the program speaks.
    void dashboardInEveryLanguage()
    {
        QVERIFY(h.startSimulator("standalone"));
        QVERIFY(connectedAsExpert());
        for (const char* language : {"en", "de", "fr", "es", "it"}) {
            Commons::instance()->setLanguage(language);
            // 200 ms lets the window retranslate before the screenshot.
            QTest::qWait(200);
            h.screenshot(QStringLiteral("dashboard-%1").arg(language));
            // Every language other than English must change the settings action's text.
            if (qstrcmp(language, "en") != 0)
                QVERIFY2(h.text("actionSettings") != QStringLiteral("Settings"), language);
        }
        // English is restored so later tests find the English texts.
        Commons::instance()->setLanguage("en");
    }
};

QTEST_MAIN(TestUiWindow)
#include "tst_ui_window.moc"
