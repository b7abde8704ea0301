// The rules the screens share (qrc:/Scripts.js), run in a JavaScript engine.
#include <QFile>
#include <QJSEngine>
#include <QtTest>

class TestUiScripts : public QObject
{
    Q_OBJECT

private:
    QJSEngine m_engine;
    QJSValue m_scripts;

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
                                                    "standalonePage: standalonePage, isEmailAddress: isEmailAddress, "
                                                    "releaseChannels: releaseChannels, eventCode: eventCode, "
                                                    "eventColor: eventColor, updateDialogHeight: updateDialogHeight, "
                                                    "percent: percent }; })()");
        QVERIFY2(!module.isError(), qPrintable(module.toString()));
        m_scripts = module;
    }

    void systemViewPage_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("devices");
        QTest::addColumn<bool>("diagnosticCpu");
        QTest::addColumn<bool>("cpu");
        QTest::addColumn<bool>("technician");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("leave");
        QTest::newRow("logged out, modules on the bus") << false << true << true << true << true << "main_default.qml" << false;
        QTest::newRow("no modules") << true << false << false << false << true << "main_welcome.qml" << false;
        QTest::newRow("diagnostic, technician") << true << true << true << true << true
                                                << "SystemView/SysViewDiagnostic.qml" << false;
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

    void standalonePage()
    {
        QCOMPARE(call("standalonePage", {false, 1, 1}).toString(), QStringLiteral("main_default.qml"));
        QCOMPARE(call("standalonePage", {true, 0, 0}).toString(), QStringLiteral("main_welcome.qml"));
        QCOMPARE(call("standalonePage", {true, 2, 0}).toString(), QStringLiteral("loading"));
        QCOMPARE(call("standalonePage", {true, 1, 1}).toString(), QStringLiteral("panel"));
    }

    void emailAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "ann@example.com" << true;
        QTest::newRow("separators in the name") << "a.b-c+d'e@example.com" << true;
        QTest::newRow("sub-domains") << "ann@mail.my-garage.co.uk" << true;
        QTest::newRow("separator at the start") << "-ann@example.com" << false;
        QTest::newRow("two separators") << "a..b@example.com" << false;
        QTest::newRow("no dot after the at sign") << "ann@localhost" << false;
        QTest::newRow("trailing dot") << "ann@example.com." << false;
        QTest::newRow("text around") << "mail ann@example.com now" << false;
        QTest::newRow("empty") << "" << false;
    }

    void emailAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(call("isEmailAddress", {address}).toBool(), valid);
    }

    // Without branch rows only "stable"; otherwise one per name, by lower-case label.
    void releaseChannels()
    {
        const QJSValue none = call("releaseChannels", {m_engine.newArray(0)});
        QCOMPARE(none.property("length").toInt(), 1);
        QCOMPARE(none.property(0).property("name").toString(), QStringLiteral("master"));
        QCOMPARE(none.property(0).property("label").toString(), QStringLiteral("stable"));

        const QJSValue rows = m_engine.evaluate(
            "[{name: 'b', label: 'beta'}, {name: 'a', label: 'Alpha'}, {name: 'b', label: 'beta'}, {name: 'c', label: 'Zulu'}]");
        const QJSValue channels = call("releaseChannels", {rows});
        QCOMPARE(channels.property("length").toInt(), 3);
        QCOMPARE(channels.property(0).property("label").toString(), QStringLiteral("Alpha"));
        QCOMPARE(channels.property(1).property("label").toString(), QStringLiteral("beta"));
        QCOMPARE(channels.property(2).property("label").toString(), QStringLiteral("Zulu"));
    }

    void eventCodesAndColours_data()
    {
        QTest::addColumn<int>("eventId");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("colour");
        QTest::newRow("system") << 0x1001 << "001" << "normal";
        QTest::newRow("info") << 0x2ABC << "ABC" << "normal";
        QTest::newRow("warning") << 0x3021 << "021" << "yellowgreen";
        QTest::newRow("error") << 0x4FFF << "FFF" << "yellow";
        QTest::newRow("emergency") << 0x8100 << "100" << "crimson";
    }

    void eventCodesAndColours()
    {
        QFETCH(int, eventId);
        QFETCH(QString, code);
        QFETCH(QString, colour);
        QCOMPARE(call("eventCode", {eventId}).toString(), code);
        QCOMPARE(call("eventColor", {eventId, "normal"}).toString(), colour);
    }

    void updateDialogHeightAndPercent()
    {
        QCOMPARE(call("updateDialogHeight", {800, 50}).toInt(), 400);
        QCOMPARE(call("updateDialogHeight", {800, 300}).toInt(), 550);
        QCOMPARE(call("updateDialogHeight", {600, 900}).toInt(), 600);
        QCOMPARE(call("percent", {0.456, true}).toInt(), 46);
        QCOMPARE(call("percent", {1.2, true}).toInt(), 100);
        QCOMPARE(call("percent", {-3, false}).toInt(), 0);
    }
};

QTEST_MAIN(TestUiScripts)
#include "tst_ui_scripts.moc"
