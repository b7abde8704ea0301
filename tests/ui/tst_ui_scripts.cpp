// The rules the screens share (qrc:/Scripts.js), run in a JavaScript engine.
#include <QFile>
#include <QJSEngine>
#include <QtTest>

// Loads the screens' shared script once into one engine in initTestCase, then each test slot calls
// one of its functions through call() and compares the returned JavaScript value with expected
// results.
class TestUiScripts : public QObject
{
    Q_OBJECT

private:
    // Owns every QJSValue the tests create; m_scripts is filled in initTestCase, so every other
    // slot depends on that slot having succeeded first.
    QJSEngine m_engine;
    QJSValue m_scripts;

    // Looks the function up by name on the object built in initTestCase and calls it with the
    // given arguments; a thrown script error comes back as an error value, which is also printed
    // so a failing comparison shows the JavaScript message.
    QJSValue call(const char* function, const QJSValueList& arguments)
    {
        const QJSValue result = m_scripts.property(function).call(arguments);
        if (result.isError())
            qWarning().noquote() << result.toString();
        return result;
    }

private slots:
    void initTestCase()
    {
        QFile file(":/Scripts.js");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString source = QString::fromUtf8(file.readAll());
        source.remove(".pragma library");
        // The library's functions as properties of one object.
        const QJSValue module = m_engine.evaluate("(function () {" + source
                                                  + "; return { systemViewPage: systemViewPage, "
                                                    "standalonePage: standalonePage, hex32: hex32, "
                                                    "isEmailAddress: isEmailAddress, "
                                                    "releaseChannels: releaseChannels, "
                                                    "updateDialogHeight: updateDialogHeight, "
                                                    "percent: percent, parseCurve: parseCurve, "
                                                    "clampPoint: clampPoint, panelStartWrites: panelStartWrites, "
                                                    "errorRows: errorRows, settingKey: settingKey, "
                                                    "settingKeyInSet: settingKeyInSet, "
                                                    "userEditRights: userEditRights }; })()");
        // If any listed name is not defined in the script, building the returned object throws a
        // ReferenceError, evaluate yields an error, and a failing check in initTestCase stops the
        // remaining tests.
        QVERIFY2(!module.isError(), qPrintable(module.toString()));
        m_scripts = module;
    }

    // The first five columns are the arguments in call order; the last two are the expected page
    // and leaveDiagnosticMode flag of the returned object.
    void systemViewPage_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("devices");
        QTest::addColumn<bool>("diagnosticCpu");
        QTest::addColumn<bool>("cpu");
        QTest::addColumn<bool>("technician");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("leave");
        // Logged out wins over everything else: all other flags are true and the page is still
        // main_default.qml.
        QTest::newRow("logged out, modules on the bus") << false << true << true << true << true << "main_default.qml" << false;
        QTest::newRow("no modules") << true << false << false << false << true << "main_welcome.qml" << false;
        QTest::newRow("diagnostic, technician") << true << true << true << true << true
                                                << "SystemView/SysViewDiagnostic.qml" << false;
        // A diagnostic CPU without technician rights gives no page at all and asks to leave
        // diagnostic mode.
        QTest::newRow("diagnostic, below technician") << true << true << true << false << false << "" << true;
        QTest::newRow("normal CPU") << true << true << false << true << false << "SystemView/SysViewCPUs.qml" << false;
        QTest::newRow("modules without CPU") << true << true << false << false << true
                                             << "SystemView/SysViewLoadingAndTileView.qml" << false;
    }

    void systemViewPage()
    {
        QFETCH(bool, loggedIn);
        QFETCH(bool, devices);
        QFETCH(bool, diagnosticCpu);
        QFETCH(bool, cpu);
        QFETCH(bool, technician);
        QFETCH(QString, page);
        QFETCH(bool, leave);
        const QJSValue choice = call("systemViewPage", {loggedIn, devices, diagnosticCpu, cpu, technician});
        QCOMPARE(choice.property("page").toString(), page);
        QCOMPARE(choice.property("leaveDiagnosticMode").toBool(), leave);
    }

    // Logged out gives main_default.qml; logged in with both numbers zero gives the welcome page,
    // 2 and 0 gives "loading", and 1 and 1 gives "panel".
    void standalonePage()
    {
        QCOMPARE(call("standalonePage", {false, 1, 1}).toString(), QStringLiteral("main_default.qml"));
        QCOMPARE(call("standalonePage", {true, 0, 0}).toString(), QStringLiteral("main_welcome.qml"));
        QCOMPARE(call("standalonePage", {true, 2, 0}).toString(), QStringLiteral("loading"));
        QCOMPARE(call("standalonePage", {true, 1, 1}).toString(), QStringLiteral("panel"));
    }

    // The result is always "0x" plus eight upper-case hex digits; 0xFE000001 is passed as unsigned
    // so the high bit stays set rather than turning into a negative int.
    void hex32()
    {
        QCOMPARE(call("hex32", {0xBEEFu}).toString(), QStringLiteral("0x0000BEEF"));
        QCOMPARE(call("hex32", {0xFE000001u}).toString(), QStringLiteral("0xFE000001"));
    }

    void emailAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        // Letters, dots, dashes, plus signs and apostrophes may stand inside the name part, but
        // not at its start or twice in a row, and the domain needs at least one dot and no
        // trailing one.
        QTest::newRow("plain") << "ann@example.com" << true;
        QTest::newRow("separators in the name") << "a.b-c+d'e@example.com" << true;
        QTest::newRow("sub-domains") << "ann@mail.my-garage.co.uk" << true;
        QTest::newRow("separator at the start") << "-ann@example.com" << false;
        QTest::newRow("two separators") << "a..b@example.com" << false;
        QTest::newRow("no dot after the at sign") << "ann@localhost" << false;
        QTest::newRow("trailing dot") << "ann@example.com." << false;
        // The whole string must be the address; an address embedded in surrounding text is
        // rejected.
        QTest::newRow("text around") << "mail ann@example.com now" << false;
        QTest::newRow("empty") << "" << false;
    }

    void emailAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(call("isEmailAddress", {address}).toBool(), valid);
    }

    // Without assigned branches only "stable"; otherwise the assigned ones
    // (active assignments only), one per name, by lower-case label.
    void releaseChannels()
    {
        // Four branches whose labels differ in case, so the sort order checked below only holds
        // for a case-insensitive comparison.
        const QJSValue branches = m_engine.evaluate(
            "[{idbranch: 1, name: 'b', label: 'beta'}, {idbranch: 2, name: 'a', label: 'Alpha'},"
            " {idbranch: 3, name: 'c', label: 'Zulu'}, {idbranch: 4, name: 'd', label: 'Delta'}]");
        // With no assignments the result is a single entry named master and labelled stable,
        // whatever the branch list holds.
        const QJSValue unassigned = call("releaseChannels", {branches, m_engine.newArray(0)});
        QCOMPARE(unassigned.property("length").toInt(), 1);
        QCOMPARE(unassigned.property(0).property("name").toString(), QStringLiteral("master"));
        QCOMPARE(unassigned.property(0).property("label").toString(), QStringLiteral("stable"));

        // Branch 1 appears twice, once with string ids; branch 4's only assignment has idstate 2,
        // so it is not active.
        const QJSValue assignments = m_engine.evaluate(
            "[{idbranch: 3, idstate: 1}, {idbranch: '1', idstate: '1'}, {idbranch: 2, idstate: 1},"
            " {idbranch: 1, idstate: 1}, {idbranch: 4, idstate: 2}]");
        const QJSValue channels = call("releaseChannels", {branches, assignments});
        // Three entries: Delta is dropped as inactive and branch 1 yields one entry; sorted by
        // lower case, "alpha" < "beta" < "zulu", whereas a case-sensitive sort would put "Zulu"
        // before "beta".
        QCOMPARE(channels.property("length").toInt(), 3);
        QCOMPARE(channels.property(0).property("label").toString(), QStringLiteral("Alpha"));
        QCOMPARE(channels.property(1).property("label").toString(), QStringLiteral("beta"));
        QCOMPARE(channels.property(1).property("name").toString(), QStringLiteral("b"));
        QCOMPARE(channels.property(2).property("label").toString(), QStringLiteral("Zulu"));
    }

    void updateDialogHeightAndPercent()
    {
        // Traced values: (800, 50) gives 400, (800, 300) gives 550, and (600, 900) is held to the
        // first argument, 600.
        QCOMPARE(call("updateDialogHeight", {800, 50}).toInt(), 400);
        QCOMPARE(call("updateDialogHeight", {800, 300}).toInt(), 550);
        QCOMPARE(call("updateDialogHeight", {600, 900}).toInt(), 600);
        // Percent rounds 45.6 to 46 and clamps 120 down to 100 and a negative value up to 0.
        QCOMPARE(call("percent", {0.456, true}).toInt(), 46);
        QCOMPARE(call("percent", {1.2, true}).toInt(), 100);
        QCOMPARE(call("percent", {-3, false}).toInt(), 0);
    }

    // Each row moves one point of an eleven-point curve and expects the value clampPoint returns.
    void curvePoints_data()
    {
        QTest::addColumn<int>("point");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("result");
        // on the linear curve 0, 10, ..., 100
        QTest::newRow("between neighbours, rounded") << 3 << 35.6 << 36;
        QTest::newRow("above the right neighbour") << 3 << 55.0 << 40;
        QTest::newRow("below the left neighbour") << 3 << 2.0 << 20;
        // The end points 0 and 10 keep their values whatever is asked; point 9, between 80 and
        // 100, is held to 100.
        QTest::newRow("first point fixed") << 0 << 30.0 << 0;
        QTest::newRow("last point fixed") << 10 << 50.0 << 100;
        QTest::newRow("point 9 up to 100") << 9 << 140.0 << 100;
        QTest::newRow("point 1 down to 0") << 1 << -5.0 << 0;
    }

    void curvePoints()
    {
        QFETCH(int, point);
        QFETCH(double, value);
        QFETCH(int, result);
        // The parsed array from parseCurve is passed straight back into clampPoint as the curve.
        const QJSValue linear = call("parseCurve", {"0,10,20,30,40,50,60,70,80,90,100"});
        QCOMPARE(call("clampPoint", {linear, point, value}).toInt(), result);
    }

    void parseCurve()
    {
        // Spaces around the numbers are accepted and the curve need not be linear; exactly eleven
        // values come back.
        QCOMPARE(call("parseCurve", {" 0, 4,9,15,23,32,42,53,66,82,100"}).toVariant().toList().size(), 11);
        // Ten or twelve values, a non-number, an empty field and an empty string all make
        // parseCurve return null.
        for (const char* bad : {"0,10,20,30,40,50,60,70,80,100", "0,10,20,30,40,50,60,70,80,90,100,100",
                                "0,10,20,x,40,50,60,70,80,90,100", "0,10,20,,40,50,60,70,80,90,100", ""})
            QVERIFY2(call("parseCurve", {bad}).isNull(), bad);
    }

    void panelStartWrites()
    {
        // With 0 and 1 all three write flags are set; with 0xBC and 2 none of them is.
        const QJSValue low = call("panelStartWrites", {0, 1});
        QVERIFY(low.property("polarity").toBool() && low.property("logLevel").toBool() && low.property("save").toBool());
        const QJSValue set = call("panelStartWrites", {0xBC, 2});
        QVERIFY(!set.property("polarity").toBool() && !set.property("logLevel").toBool() && !set.property("save").toBool());
        // errorRows turns the numeric strings into numbers and pads the list with zeros to five
        // entries.
        QCOMPARE(call("errorRows", {m_engine.toScriptValue(QStringList{"16386", "12321"})}).toVariant().toList(),
                 QVariantList({16386, 12321, 0, 0, 0}));
    }
    // A set row matches a parameter only with the device type of the page's first module.
    void settingKeys()
    {
        // The key is the set id, the parameter number and the last number joined by dashes, here
        // "{set-1}-805437705-111".
        const QString key = call("settingKey", {"{set-1}", 805437705, 111}).toString();
        QCOMPARE(key, QStringLiteral("{set-1}-805437705-111"));
        // settingKeyInSet removes the set id and the dash after it, leaving "805437705-111".
        QCOMPARE(call("settingKeyInSet", {key, "{set-1}"}).toString(), QStringLiteral("805437705-111"));
        // A set id that itself holds dashes is taken off whole.
        QCOMPARE(call("settingKeyInSet", {"a-b-c-805437705-111", "a-b-c"}).toString(), QStringLiteral("805437705-111"));
    }

    // Columns are the editor's id and role, the target's id and role, and whether the target is
    // assigned to the editor; the expected rights are listed in the fixed order edit, role,
    // username, assign.
    void userEditRights_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("editorRole");
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("userRole");
        QTest::addColumn<bool>("assigned");
        QTest::addColumn<QString>("rights");
        QTest::newRow("instructor, own client") << 3 << 2 << 4 << 1 << true << "edit role";
        QTest::newRow("instructor, another's client") << 3 << 2 << 5 << 1 << false << "";
        // Editing one's own account gives only "edit", both for the instructor row and the client
        // row.
        QTest::newRow("instructor, itself") << 3 << 2 << 3 << 2 << false << "edit";
        QTest::newRow("instructor, technician") << 3 << 2 << 2 << 3 << false << "";
        QTest::newRow("client, itself") << 4 << 1 << 4 << 1 << false << "edit";
        // The technician row gets all four rights on a client without being assigned, but none on
        // the expert row, while the expert gets all four on the technician.
        QTest::newRow("technician, any client") << 2 << 3 << 5 << 1 << false << "edit role username assign";
        QTest::newRow("technician, expert") << 2 << 3 << 1 << 4 << false << "";
        QTest::newRow("expert, technician") << 1 << 4 << 2 << 3 << false << "edit role username assign";
    }

    void userEditRights()
    {
        QFETCH(int, editor);
        QFETCH(int, editorRole);
        QFETCH(int, user);
        QFETCH(int, userRole);
        QFETCH(bool, assigned);
        QFETCH(QString, rights);
        // The target is built from two ints, so the object literal needs no quoting.
        const QJSValue target = m_engine.evaluate(QStringLiteral("({iduser: %1, idrole: %2})").arg(user).arg(userRole));
        const QJSValue result = call("userEditRights", {editor, editorRole, target, assigned});
        QStringList granted;
        // Rights are collected in a fixed order so the joined string compares exactly; a property
        // the result lacks reads as undefined, which converts to false.
        for (const char* right : {"edit", "role", "username", "assign"})
            if (result.property(right).toBool())
                granted << right;
        QCOMPARE(granted.join(' '), rights);
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestUiScripts)
#include "tst_ui_scripts.moc"
