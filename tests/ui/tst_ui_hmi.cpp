// The HMI views as the tiles show them: every device's 3-D scene follows the
// angle the simulator gives its module; with 3-D views switched off, or on a
// window that draws without OpenGL (run as tst_ui_hmi_software), the 2-D
// gauge shows the same angle.
#include "abstractdevice.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "uitestcase.h"
#include "vantor.h"

#include <QQuickItem>
#include <QVector3D>
#include <QtTest>

class TestUiHmi : public UiTestCase
{
    Q_OBJECT

private:
    // The view of one module on a page of its own, as a tile would load it.
    bool showView(int node)
    {
        if (!h.waitFor([&] { return h.moduleReady(node); }, 30000))
            return false;
        QVariantMap properties{{"module", QVariant::fromValue<QObject*>(h.vantor()->canOpen()->device(quint8(node)))}};
        return QMetaObject::invokeMethod(h.window(), "pushPage", Q_ARG(QVariant, "qrc:/qmlVantor/HMI/HmiView.qml"),
                                         Q_ARG(QVariant, "HMI"), Q_ARG(QVariant, properties))
               && h.waitShown("hmiView");
    }

    double movingPart(const QString& property)
    {
        QObject* view = h.find("hmiView");
        QObject* part = view ? view->property("movingPart").value<QObject*>() : nullptr;
        if (!part)
            return qQNaN();
        if (property == "translation.z")
            return double(part->property("translation").value<QVector3D>().z());
        return part->property(qPrintable(property)).toDouble();
    }

    bool hmiOnBus()
    {
        return h.startSimulator(VANTOR_SCENARIO_DIR "/hmi.json") && h.login("expert", "demo")
               && h.waitFor([&] { return h.vantor()->loggedIn(); }, 15000) && h.waitHidden("accountDialog") && h.connectBus();
    }

private slots:
    void init()
    {
        Commons::instance()->setSetting("enable3d", true);
        startCase();
        QVERIFY(!QTest::currentTestFailed() && hmiOnBus());
    }

    // The scene of each device loads and its moving part follows the angle
    // (tenths of a degree in the module) as the device moves it.
    void sceneFollowsAngle_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("raw");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("property");
        QTest::addColumn<double>("expected");
        // micro wheel: the rim turns by the angle, clockwise for positive
        QTest::newRow("micro wheel") << 33 << "3005sub1" << 900 << "microwheel" << "rotationZ" << -90.0;
        // joystick: 60 of 120 degrees tilts the stick half its 30 degrees
        QTest::newRow("joystick") << 34 << "3105sub1" << 600 << "joystick" << "rotationX" << -15.0;
        // slider: 50 of 1000 degrees moves the knob 0.3 of its 6 cm forward
        QTest::newRow("slider") << 35 << "3105sub1" << 500 << "slider" << "translation.z" << -0.3;
        QTest::newRow("tilter") << 36 << "3105sub1" << 300 << "tilter" << "rotationX" << -30.0;
        // brake lever: half its 50 degrees swings the lever half its 25 degrees
        QTest::newRow("brake lever") << 37 << "3105sub1" << -250 << "brakelever" << "rotationY" << 12.5;
    }
    void sceneFollowsAngle()
    {
        QFETCH(int, node);
        QFETCH(QString, entry);
        QFETCH(int, raw);
        QFETCH(QString, name);
        QFETCH(QString, property);
        QFETCH(double, expected);

        QVERIFY(showView(node));
        QVERIFY(h.waitShown("hmiScene"));
        QVERIFY(h.waitFor([&] { return !qIsNaN(movingPart(property)); }));
        QVERIFY(!h.isShown("hmiGauge"));
        QCOMPARE(movingPart(property), 0.0);
        h.screenshots("hmi-" + name + "-rest");

        QCOMPARE(h.simulatorQuery(QString("set %1 %2 %3").arg(node).arg(entry).arg(raw)), QStringLiteral("ok"));
        QVERIFY2(h.waitFor([&] { return qAbs(movingPart(property) - expected) < 1e-3; }, 15000),
                 qPrintable(QString::number(movingPart(property))));
        QCOMPARE(h.text("hmiAngle"), QString("%1°").arg(raw / 10.0, 0, 'f', 1));
        h.screenshots("hmi-" + name + "-moved");
    }

    // With 3-D views switched off the gauge shows the angle, and no scene is made.
    void gaugeWhen3dOff()
    {
        Commons::instance()->setSetting("enable3d", false);
        QVERIFY(showView(33));
        QVERIFY(h.waitShown("hmiGauge"));
        QVERIFY(qIsNaN(movingPart("rotationZ")));
        QCOMPARE(h.simulatorQuery("set 33 3005sub1 -1234"), QStringLiteral("ok"));
        QVERIFY(h.waitFor([&] { return h.text("hmiAngle") == QString("%1°").arg(-123.4, 0, 'f', 1); }, 15000));
        h.screenshots("hmi-gauge");
    }

    // A window that draws without OpenGL gets the gauge, even with 3-D views on.
    void gaugeWithoutOpenGL()
    {
        if (qgetenv("QT_QUICK_BACKEND") != "software")
            QSKIP("runs as tst_ui_hmi_software, on the software scene graph");
        QVERIFY(showView(34));
        QVERIFY(h.waitShown("hmiGauge"));
        QVERIFY(qIsNaN(movingPart("rotationZ")));
        QCOMPARE(h.simulatorQuery("set 34 3105sub1 450"), QStringLiteral("ok"));
        QVERIFY(h.waitFor([&] { return h.text("hmiAngle") == QString("%1°").arg(45.0, 0, 'f', 1); }, 15000));
    }
};

QTEST_MAIN(TestUiHmi)
#include "tst_ui_hmi.moc"
