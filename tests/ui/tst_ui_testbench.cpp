// The production test bench as the end-of-line technician works it, against
// the simulator's bench: a good board gets its identity (read back from the
// module) and passes every case; a faulty board fails exactly its case with
// the measured value and the limits shown; an aborted run leaves the open
// cases aborted; the exported summary holds every case.
#include "abstractdevice.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "uitestcase.h"
#include "vantor.h"

#include <QFile>
#include <QQmlContext>
#include <QQuickItem>
#include <QtTest>

namespace {

enum State { pending = 0, active = 1, failed = 2, aborted = 3, passed = 4, skipped = 5 };

} // namespace

class TestUiTestbench : public UiTestCase
{
    Q_OBJECT

private:
    QObject* bench() { return qmlContext(h.window())->contextProperty("testBench").value<QObject*>(); }
    QVariantList cases() { return bench()->property("cases").toList(); }
    QList<int> states()
    {
        QList<int> list;
        for (const QVariant& c : cases())
            list << c.toMap().value("state").toInt();
        return list;
    }
    bool finished() { return bench()->property("finished").toBool(); }

    // The bench scenario on the bus, the technician logged in, the
    // accelerator board's page open.
    bool atTheBench(const QString& scenario)
    {
        return h.startSimulator(VANTOR_SCENARIO_DIR "/" + scenario + ".json") && h.login("technician", "demo")
               && h.waitFor([&] { return h.vantor()->loggedIn(); }, 15000) && h.waitHidden("accountDialog")
               && h.connectBus() && h.waitFor([&] { return h.moduleReady(16); }, 30000)
               && h.click("actionTestbench") && h.waitShown("testbenchPage")
               && h.waitFor([&] { return !h.find("pageStack")->property("busy").toBool(); })
               && h.click("benchBoard_AC") && h.waitFor([&] { return h.item("benchStart")
                                                                      && h.item("benchStart")->isEnabled(); });
    }

    bool startRun(bool lowCost = false)
    {
        if (!h.click("benchStart") || !h.waitShown("boardParameterDialog"))
            return false;
        if (!h.type("benchModuleSerial", "1.26.03.0042") || !h.type("benchModuleVersion", "3.1")
            || !h.type("benchPcbSerial", "1.26.02.0107") || !h.type("benchPcbVersion", "4"))
            return false;
        if (lowCost && !h.click("benchLowCost"))
            return false;
        return h.click("benchIdentityStart") && h.waitHidden("boardParameterDialog");
    }

    QString sim(const QString& line) { return h.simulatorQuery(line); }

private slots:
    // A good board: identity written and read back from the module, every
    // case passed, the summary exported with every case.
    void goodBoardPasses()
    {
        QVERIFY(atTheBench("testbench"));
        QCOMPARE(h.text("benchSocket"), QStringLiteral("Board in the socket: node 16"));
        QCOMPARE(states(), QVector<int>(8, pending).toList());
        h.screenshots("bench-pending");

        QVERIFY(h.click("benchStart"));
        QVERIFY(h.waitShown("boardParameterDialog"));
        QVERIFY(!h.item("benchIdentityStart")->isEnabled());
        QVERIFY(h.click("benchIdentityCancel"));
        QVERIFY(h.waitHidden("boardParameterDialog"));
        QVERIFY(startRun());
        QVERIFY(h.waitFor([&] { return states().contains(active); }, 15000));
        h.screenshots("bench-running");
        QVERIFY(h.waitFor([&] { return finished(); }, 30000));
        QCOMPARE(states(), QVector<int>(8, passed).toList());
        QCOMPARE(h.text("benchIdentity"), QStringLiteral("Identity written and read back"));
        QCOMPARE(h.text("benchSummary"), QStringLiteral("Passed: all 8 cases within their limits"));
        h.screenshots("bench-passed");

        // The module holds the identity, as the simulator reads it.
        QCOMPARE(sim("get 16 2001sub2"), QStringLiteral("ok 1a00")); // 26, two bytes little-endian
        QCOMPARE(sim("get 16 2001sub4"), QStringLiteral("ok 2a00")); // 42
        QCOMPARE(sim("get 16 2005sub4"), QStringLiteral("ok 6b00")); // 107
        // The bench keeps the last values for the next board.
        QCOMPARE(Commons::instance()->getSetting("testbench/moduleSerial").toString(), QStringLiteral("1.26.03.0042"));
        QCOMPARE(Commons::instance()->getSetting("testbench/selection").toString(), QStringLiteral("AC"));

        QVERIFY(h.click("benchExport"));
        const QString path = bench()->property("lastExport").toString();
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QString summary = QString::fromUtf8(file.readAll());
        QVERIFY(summary.contains("ModuleSerial;1.26.03.0042"));
        QVERIFY(summary.contains("result;passed"));
        for (const QVariant& c : cases())
            QVERIFY2(summary.contains(c.toMap().value("name").toString() + ";"), qPrintable(summary));
        QCOMPARE(summary.count(";passed\n"), 9); // the result line and every case
    }

    // The faulty board fails its pedal value output, and only that, with the
    // measured value and the limits on screen.
    void faultyBoardFailsItsCase()
    {
        QVERIFY(atTheBench("testbench-faulty"));
        QVERIFY(startRun());
        QVERIFY(h.waitFor([&] { return finished(); }, 30000));
        const QList<int> result = states();
        QCOMPARE(result.count(failed), 1);
        QCOMPARE(result.count(passed), 7);
        const int index = result.indexOf(failed);
        const QVariantMap failedCase = cases().at(index).toMap();
        QCOMPARE(failedCase.value("name").toString(), QStringLiteral("Pedal value output"));
        QCOMPARE(failedCase.value("value").toInt(), 2710);
        QQuickItem* row = h.item(QString("testCase_%1").arg(index));
        QVERIFY(row);
        const auto label = [row](const char* name) {
            QObject* found = row->findChild<QObject*>(name);
            return found ? found->property("text").toString() : QString();
        };
        QCOMPARE(label("caseMeasured"), QStringLiteral("measured 2710 mV"));
        QCOMPARE(label("caseLimits"), QStringLiteral("2450 to 2550 mV"));
        QCOMPARE(label("caseState"), QStringLiteral("Failed"));
        QCOMPARE(h.text("benchSummary"), QStringLiteral("Failed: 1 of 8 cases"));
        h.screenshots("bench-failed");

        QVERIFY(h.click("benchExport"));
        QFile file(bench()->property("lastExport").toString());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString summary = QString::fromUtf8(file.readAll());
        QVERIFY(summary.contains("result;failed"));
        QVERIFY2(summary.contains("Pedal value output;8;2450;2550;mV;2710;failed"), qPrintable(summary));
    }

    // Aborted after the first case: what passed stays passed, the low-cost
    // board's skipped cases stay skipped, everything else ends aborted.
    void abortedRunLeavesTheRestAborted()
    {
        QVERIFY(atTheBench("testbench"));
        QVERIFY(startRun(true));
        QVERIFY(h.waitFor([&] { return states().contains(passed); }, 15000));
        QVERIFY(h.click("benchAbort"));
        QVERIFY(h.waitFor([&] { return finished(); }));
        const QList<int> result = states();
        QVERIFY(!result.contains(pending) && !result.contains(active));
        QCOMPARE(result.count(skipped), 2);
        const int firstAborted = result.indexOf(aborted);
        QVERIFY(firstAborted > 0);
        for (int i = firstAborted; i < result.size(); ++i)
            QVERIFY(result.at(i) == aborted || result.at(i) == skipped);
        QVERIFY(h.text("benchSummary").startsWith("Aborted: "));
        h.screenshots("bench-aborted");
        // A measurement that was under way when the run was aborted changes nothing.
        QTest::qWait(500);
        QCOMPARE(states(), result);
    }
};

QTEST_MAIN(TestUiTestbench)
#include "tst_ui_testbench.moc"
