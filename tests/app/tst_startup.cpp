// Start-up steps: QML registrations, settings defaults and seeding, language switch with the
// compiled-in translations.
#include "commons.h"
#include "startup.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>
#include <QtTest>

class TestStartup : public QObject
{
    Q_OBJECT

private:
    // The singleton is shared by all slots, so settings written by one slot are still there for
    // the next.
    Commons* c = Commons::instance();

private slots:
    void initTestCase()
    {
        // The application name selects the settings file; firstStartReadsDefaultsBeforeSeeding
        // switches it for a while and sets it back to this name.
        c->setSettingsApplicationName(QStringLiteral("Vantor"));
        // Must run before any QML component is built, or the imports in enumsReachQml cannot be
        // resolved.
        Startup::registerQmlTypes();
    }

    void enumsReachQml_data()
    {
        QTest::addColumn<QString>("import");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("value");
        // Each row gives an import name, an expression in that module and the integer the
        // registered enum must yield for it.
        QTest::newRow("fsm") << "FSM_StateEnum" << "FSM_State.STATE_OPERATIONAL" << 8;
        QTest::newRow("device") << "DeviceTypeEnum" << "DeviceType.DEVTYPE_CPU" << int(0x30010100);
        QTest::newRow("roles") << "UserRoleEnum" << "UserRoles.ROLE_EXPERT" << 4;
        QTest::newRow("cars") << "CarEnum" << "Car.MB_SPRINTER_2023" << 6;
        QTest::newRow("levels") << "LogLevelEnum" << "LogLevel.LEVEL_CAN_EMCY" << 0x8000;
        QTest::newRow("events") << "LogEventsEnum" << "LogEvents.CPU_MISSING_NODE" << 0x100;
        QTest::newRow("fw") << "FirmwareUpdateStateEnum" << "FwUpdateState.STATE_IDLE" << 9;
        QTest::newRow("status") << "SystemStatusEnum" << "SystemStatus.SystemOutage" << 5;
    }
    void enumsReachQml()
    {
        QFETCH(QString, import);
        QFETCH(QString, expression);
        QFETCH(int, value);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The QML document is built in memory with an empty URL; each enum module is imported at
        // version 1.0.
        component.setData(QStringLiteral("import QtQml 2.15\nimport %1 1.0\nQtObject { property int v: %2 }")
                              .arg(import, expression)
                              .toUtf8(),
                          QUrl());
        QScopedPointer<QObject> object(component.create());
        // create() gives null when the document fails, and the component's error text then becomes
        // the failure message.
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("v").toInt(), value);
    }

    void seedingKeepsExistingValues()
    {
        c->setSetting("language", "de");
        c->setSetting("username", "");
        c->setSetting("RemoteBranch", "feature");
        // Seeding keeps the stored language and the empty username but resets the branch to
        // "master", and fills in the keys that are still missing.
        Startup::seedSettings(*c);
        QCOMPARE(c->getSetting("language").toString(), QStringLiteral("de"));
        QCOMPARE(c->getSetting("username").toString(), QString());
        QCOMPARE(c->getSetting("RemoteBranch").toString(), QStringLiteral("master"));
        QCOMPARE(c->getSetting("interfaces/autoConnect").toBool(), false);
        QCOMPARE(c->getSetting("VantorVersion").toString(), QStringLiteral("v0"));
        QVERIFY(!c->getSetting("MediatorAddress").toString().isEmpty());
        // the empty password is stored encrypted
        QCOMPARE(c->getSetting("hash").toByteArray().at(0), char(3));
        // Asked with decryption, the stored empty password comes back empty, while the raw bytes
        // above are not empty.
        QCOMPARE(c->getSetting("hash", true).toByteArray(), QByteArray());
    }

    // A first start draws its first frame from the defaults, before anything
    // is written; seeding then stores them.
    void firstStartReadsDefaultsBeforeSeeding()
    {
        // A separate application name gives this slot its own file, so deleting it leaves the file
        // of the other slots alone.
        c->setSettingsApplicationName(QStringLiteral("VantorFirstStart"));
        const QString file = QSettings(QSettings::IniFormat, QSettings::UserScope, c->settingsOrganisationName(),
                                       c->settingsApplicationName())
                                 .fileName();
        QFile::remove(file);
        // Defaults answer reads without writing anything, which is why the file must still be
        // absent afterwards.
        Startup::useSettingDefaults(*c);
        QCOMPARE(c->getSetting("language").toString(), QStringLiteral("en"));
        QCOMPARE(c->getSetting("theme").toInt(), 0);
        QVERIFY(!c->getSetting("MediatorPort").isValid()); // no default: still absent
        QVERIFY(!QFile::exists(file));
        c->setSetting("language", "it");
        QCOMPARE(c->getSetting("language").toString(), QStringLiteral("it"));
        // Seeding writes the defaults but keeps the value set just before, so the file holds "it"
        // and not the default "en".
        Startup::seedSettings(*c);
        // The file is read by its path, apart from Commons, to prove the values were really
        // written.
        const QSettings stored(file, QSettings::IniFormat);
        QCOMPARE(stored.value("language").toString(), QStringLiteral("it"));
        QCOMPARE(stored.value("theme").toInt(), 0);
        QFile::remove(file);
        c->setSettingsApplicationName(QStringLiteral("Vantor"));
    }

    void languageSwitch()
    {
        QVERIFY(QFile::exists("://translations/vantor_de.qm"));
        QVERIFY(QFile::exists("://translations/qtbase_de.qm"));
        QQmlEngine engine;
        // The engine is attached only for this slot and detached at its end.
        c->setEngine(&engine);
        QSignalSpy changed(c, &Commons::languageChanged);
        // Each of the four languages must change both texts away from their English wording.
        for (const char* language : {"de", "fr", "es", "it"}) {
            c->setLanguage(QString::fromLatin1(language));
            QVERIFY2(c->stateToString(8) != QStringLiteral("Operational"), language);
            QVERIFY2(c->fwUpdateStateToString(5) != QStringLiteral("Flashing"), language);
        }
        c->setLanguage(QStringLiteral("en"));
        QCOMPARE(c->stateToString(8), QStringLiteral("Operational"));
        // Five emissions: one for each of the four languages and one for the return to English.
        QCOMPARE(changed.count(), 5);
        QCOMPARE(c->getSetting("language").toString(), QStringLiteral("en"));
        c->setEngine(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
