// The rules of the system pages (SystemView/SystemRules.js), run in a JavaScript engine.
#include <QFile>
#include <QJSEngine>
#include <QtTest>

// Loads SystemRules.js once into a private JavaScript engine. Each test slot then calls one of its
// functions with plain values and checks the result, so the rules are tested without any QML
// scene.
class TestUiSystemRules : public QObject
{
    Q_OBJECT

private:
    QJSEngine m_engine;
    // Holds the object that the wrapper in initTestCase returns. call() looks functions up on it
    // by name, so every test depends on initTestCase having succeeded.
    QJSValue m_rules;

    // Calls the named rule with the given arguments. A JavaScript exception comes back as an error
    // value: its message is logged and the value is still returned, so the caller's own check
    // fails with the cause already in the output.
    QJSValue call(const char* function, const QJSValueList& arguments)
    {
        const QJSValue result = m_rules.property(function).call(arguments);
        if (result.isError())
            qWarning().noquote() << result.toString();
        return result;
    }
    // Converts a variant list into a JavaScript array owned by this engine.
    QJSValue array(const QVariantList& values) { return m_engine.toScriptValue(values); }

private slots:
    void initTestCase()
    {
        QFile file(":/SystemRules.js");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString source = QString::fromUtf8(file.readAll());
        source.remove(".pragma library");
        // Wrapping the source in a function keeps its declarations local. The returned object
        // exposes only the four tested functions, and a function missing from the source makes the
        // evaluation fail with the error shown by QVERIFY2.
        const QJSValue module = m_engine.evaluate(
            "(function () {" + source
            + "; return { paneTint: paneTint, "
              "firmwareCurrent: firmwareCurrent, compatibilityHints: compatibilityHints, canLoad: canLoad }; })()");
        QVERIFY2(!module.isError(), qPrintable(module.toString()));
        m_rules = module;
    }

    // Normal raises green, a warning red and green, failures red; the others keep the tint.
    void paneTint_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("tint"); // r,g,b in hundredths, or "keep"
        QTest::newRow("init keeps") << 0 << false << "keep";
        QTest::newRow("normal light") << 1 << false << "95,100,95";
        QTest::newRow("normal dark") << 1 << true << "50,100,50";
        QTest::newRow("warning") << 2 << false << "100,100,95";
        QTest::newRow("failure") << 3 << true << "100,50,50";
        QTest::newRow("emergency") << 4 << false << "100,95,95";
        QTest::newRow("outage") << 5 << false << "100,95,95";
        QTest::newRow("startup error") << 6 << false << "100,95,95";
        QTest::newRow("unknown keeps") << 9 << false << "keep";
    }
    void paneTint()
    {
        QFETCH(int, status);
        QFETCH(bool, dark);
        QFETCH(QString, tint);
        // The base is white, so each returned component times 100, rounded, gives the compared
        // string; for example 0.95 gives 95.
        QJSValue base = m_engine.newObject();
        base.setProperty("r", 1);
        base.setProperty("g", 1);
        base.setProperty("b", 1);
        const QJSValue t = call("paneTint", {base, status, dark});
        if (tint == "keep") {
            // For "keep", paneTint returns null rather than the base colour.
            QVERIFY(t.isNull());
            return;
        }
        const QString got = QStringLiteral("%1,%2,%3")
                                .arg(qRound(t.property("r").toNumber() * 100))
                                .arg(qRound(t.property("g").toNumber() * 100))
                                .arg(qRound(t.property("b").toNumber() * 100));
        QCOMPARE(got, tint);
    }

    // The latest release is current; a battery always is, whatever its version.
    void firmwareCurrent()
    {
        QVERIFY(call("firmwareCurrent", {false, "24.9.9.4", "24.9.9.4"}).toBool());
        QVERIFY(!call("firmwareCurrent", {false, "24.5.1.1", "24.9.9.4"}).toBool());
        QVERIFY(call("firmwareCurrent", {true, "24.5.1.1", "24.9.9.4"}).toBool()); // a battery
        // With an empty latest version, the test expects the installed firmware to count as
        // current.
        QVERIFY(call("firmwareCurrent", {false, "24.5.1.1", ""}).toBool());
    }

    // An incompatible variant comes first, then what to update.
    void compatibilityHints_data()
    {
        QTest::addColumn<bool>("variant");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("hints");
        QTest::newRow("compatible") << true << 2 << "";
        QTest::newRow("firmware outdated") << true << 0 << "firmware";
        QTest::newRow("program outdated") << true << 1 << "program";
        QTest::newRow("variant and firmware") << false << 0 << "variant,firmware";
        QTest::newRow("variant only") << false << 2 << "variant";
    }
    void compatibilityHints()
    {
        QFETCH(bool, variant);
        QFETCH(int, version);
        QFETCH(QString, hints);
        // The returned array becomes a comma-joined string, so an empty array compares equal to
        // "".
        QCOMPARE(call("compatibilityHints", {variant, version}).toVariant().toStringList().join(','), hints);
    }

    // canLoad is expected true only for true, false, 0 here; a third argument of 0.4 or a true
    // second argument already blocks it.
    void loadAndIcons()
    {
        QVERIFY(call("canLoad", {true, false, 0}).toBool());
        QVERIFY(!call("canLoad", {false, false, 0}).toBool());
        QVERIFY(!call("canLoad", {true, false, 0.4}).toBool());
        QVERIFY(!call("canLoad", {true, true, 0}).toBool());
    }
};

QTEST_MAIN(TestUiSystemRules)
#include "tst_ui_systemrules.moc"
