// Code-to-text functions of the shared vocabulary, checked against tables of cases.
#include "commons.h"

#include <QRegularExpression>
#include <QtTest>

// Each *_data slot's rows are fed one at a time to the slot of the same name, and the row name
// appears in any failure message.
class TestTexts : public QObject
{
    Q_OBJECT

private:
    Commons* c = Commons::instance();

private slots:
    void fwVersion_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // Each byte prints as two hex digits in the pattern aa.bb.cc-dd: 0x24090904 gives
        // "24.09.09-04", letters stay lower case, and a set top bit is still read as 0x99.
        QTest::newRow("release") << 0x24090904 << "24.09.09-04";
        // A code below eight hex digits and zero both map to the same fixed text, "21.00.00-01".
        QTest::newRow("seven digits") << 0x01020304 << "21.00.00-01";
        QTest::newRow("zero") << 0 << "21.00.00-01";
        QTest::newRow("letters lower case") << 0x1a2b3c4d << "1a.2b.3c-4d";
        QTest::newRow("top bit set") << int(0x99010203u) << "99.01.02-03";
    }
    void fwVersion()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(c->getFwVersionString(code), text);
    }

    void serials_data()
    {
        QTest::addColumn<uint>("serial");
        QTest::addColumn<QString>("text");
        // The fields are 4, 7, 7 and 14 bits wide from the top, so all ones gives
        // 15.127.127.16383. 2, 24, 9 and 42 print zero-padded as "2.24.09.0042".
        QTest::newRow("zero") << 0u << "0.00.00.0000";
        QTest::newRow("all ones") << 0xFFFFFFFFu << "15.127.127.16383";
        QTest::newRow("fields") << ((2u << 28) | (24u << 21) | (9u << 14) | 42u) << "2.24.09.0042";
    }
    void serials()
    {
        QFETCH(uint, serial);
        QFETCH(QString, text);
        QCOMPARE(c->serial32ToString(serial), text);
    }

    void eventLevels_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("level");
        QTest::newRow("system") << 0x1001 << "SYSTEM";
        // Each boundary id still belongs to the lower level, and the next level starts just above
        // it. Negative ids fall to SYSTEM.
        QTest::newRow("info boundary") << 0x2000 << "SYSTEM";
        QTest::newRow("info") << 0x2001 << "INFO";
        QTest::newRow("warning") << 0x3001 << "WARNING";
        QTest::newRow("error boundary") << 0x4000 << "WARNING";
        QTest::newRow("error") << 0x4001 << "ERROR";
        QTest::newRow("emcy boundary") << 0x8000 << "ERROR";
        QTest::newRow("emcy") << 0x8110 << "EMCY";
        QTest::newRow("negative") << -5 << "SYSTEM";
    }
    void eventLevels()
    {
        QFETCH(int, id);
        QFETCH(QString, level);
        QCOMPARE(c->getEventLevelString(id), level);
    }

    void deviceNames_data()
    {
        QTest::addColumn<uint>("type");
        QTest::addColumn<bool>("branded");
        QTest::addColumn<QString>("text");
        // The brand and one space prefix a known name only when branded is true.
        const QString brand = c->branding() + QLatin1Char(' ');
        QTest::newRow("micro wheel") << 0x30020101u << true << brand + "Micro Wheel";
        QTest::newRow("micro wheel plain") << 0x30020101u << false << "Micro Wheel";
        // Unknown types ignore the branded flag and print the raw value in lower-case hex without
        // padding, so zero reads "0x0".
        QTest::newRow("unknown") << 0x12345678u << true << "Unknown [0x12345678]";
        QTest::newRow("undefined") << 0u << true << "Unknown [0x0]";
        // The expected names contain literal double quotes.
        QTest::newRow("quoted") << 0x30020401u << false << "2 Way Joystick \"steer only\"";
        QTest::newRow("quoted gas") << 0x30020406u << false << "2 Way Joystick \"gas/ brake\"";
        QTest::newRow("cpu diag") << 0x424F4F56u << false << "CPU Diagnostic Mode";
        QTest::newRow("bootloader") << 0x424F4F54u << true << brand + "Bootloader";
        QTest::newRow("generic") << 0x30000000u << false << "Generic";
    }
    void deviceNames()
    {
        QFETCH(uint, type);
        QFETCH(bool, branded);
        QFETCH(QString, text);
        QCOMPARE(c->deviceTypeToString(type, branded), text);
    }

    void defaultBranding()
    {
#ifdef VANTOR_HELMIX_BRANDING
        QVERIFY(c->isHelmix());
        QCOMPARE(c->branding(), QStringLiteral("Helmix"));
#else
        QVERIFY(!c->isHelmix());
        QCOMPARE(c->branding(), QStringLiteral("Brivan"));
        QCOMPARE(c->appName(), QStringLiteral("Portavel"));
#endif
    }

    void shortNames_data()
    {
        QTest::addColumn<uint>("type");
        QTest::addColumn<bool>("detailed");
        QTest::addColumn<QString>("text");
        QTest::newRow("bam") << uint(Commons::DEVTYPE_MC_BAM) << false << "MC";
        // The detailed form separates BAM and SAM, which both shorten to "MC" otherwise.
        QTest::newRow("bam detailed") << uint(Commons::DEVTYPE_MC_BAM) << true << "BAM";
        QTest::newRow("sam detailed") << uint(Commons::DEVTYPE_MC_SAM) << true << "SAM";
        QTest::newRow("rmmv") << uint(Commons::DEVTYPE_AC_RMMV_BRAKE_PNEUMATIC) << false << "AC";
        QTest::newRow("battery") << uint(Commons::DEVTYPE_BATTERY) << false << "BM";
        QTest::newRow("diag") << uint(Commons::DEVTYPE_BOOTLOADER_HX3_CPU) << false << "CPU_DIAG";
        // The HX3 bootloader has no short name, while the HX3 CPU bootloader maps to "CPU_DIAG".
        // Unknown values give "NONE" even in detailed form.
        QTest::newRow("bootloader") << uint(Commons::DEVTYPE_BOOTLOADER_HX3) << false << "NONE";
        QTest::newRow("unknown") << 0xDEADBEEFu << true << "NONE";
    }
    void shortNames()
    {
        QFETCH(uint, type);
        QFETCH(bool, detailed);
        QFETCH(QString, text);
        QCOMPARE(c->deviceTypeToShortString(Commons::DeviceType(type), detailed), text);
    }

    void typeClasses_data()
    {
        QTest::addColumn<uint>("type");
        QTest::addColumn<bool>("hx3");
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("custom");
        // The columns are isHx3Type, isKnownDeviceType and isHx3CustomModule. Every custom row is
        // also HX3 and known, and bootloaders count as HX3 without being known types.
        QTest::newRow("cpu") << uint(Commons::DEVTYPE_CPU) << true << true << false;
        QTest::newRow("4wj ff") << uint(Commons::DEVTYPE_HMI_4WJ_FF) << true << true << false;
        QTest::newRow("hx3 bootloader") << uint(Commons::DEVTYPE_BOOTLOADER_HX3) << true << false << false;
        QTest::newRow("diag bootloader") << uint(Commons::DEVTYPE_BOOTLOADER_HX3_CPU) << true << false << false;
        QTest::newRow("old bootloader") << uint(Commons::DEVTYPE_BOOTLOADER) << false << false << false;
        QTest::newRow("legacy ac") << uint(Commons::DEVTYPE_AC_LEGACY) << false << true << false;
        QTest::newRow("rmmv brake") << uint(Commons::DEVTYPE_AC_RMMV_BRAKE_ELECTRIC) << true << true << true;
        // The 0x80 bit marks a custom module only inside the HX3 family: the same bit in
        // 0x31000080 makes the type neither custom, HX3 nor known.
        QTest::newRow("custom") << 0x30771280u << true << true << true;
        QTest::newRow("not set") << uint(Commons::DEVTYPE_NOT_SET) << false << false << false;
        QTest::newRow("foreign custom bit") << 0x31000080u << false << false << false;
    }
    void typeClasses()
    {
        QFETCH(uint, type);
        QFETCH(bool, hx3);
        QFETCH(bool, known);
        QFETCH(bool, custom);
        QCOMPARE(c->isHx3Type(Commons::DeviceType(type)), hx3);
        QCOMPARE(Commons::isKnownDeviceType(type), known);
        QCOMPARE(c->isHx3CustomModule(type), custom);
    }

    void states_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        // States 0 and 29 share one text, 254 prints its number in parentheses, and unlisted
        // values such as 9 and -1 read "Unknown State: " followed by the number.
        QTest::newRow("0") << 0 << "Initalizing";
        QTest::newRow("29") << 29 << "Initalizing";
        QTest::newRow("8") << 8 << "Operational";
        QTest::newRow("9 unknown") << 9 << "Unknown State: 9";
        QTest::newRow("10") << 10 << "Maintainance";
        QTest::newRow("22") << 22 << "Wait Active";
        QTest::newRow("168") << 168 << "Safety Stop";
        QTest::newRow("254") << 254 << "Undefined (254)";
        QTest::newRow("255") << 255 << "Operation deactivated";
        QTest::newRow("negative") << -1 << "Unknown State: -1";
    }
    void states()
    {
        QFETCH(int, state);
        QFETCH(QString, text);
        QCOMPARE(c->stateToString(state), text);
    }

    void smallTables()
    {
        QCOMPARE(c->channelTypeToString(Commons::TYPE_ANALOG), QStringLiteral("Analog"));
        QCOMPARE(c->channelTypeToString(Commons::TYPE_DISABLED), QStringLiteral("-"));
        // Each small table has its own fallback: "Unknown", "Unknown State", "Unknown Module", "
        // (Unknown Function)" or "Unknown". The function texts start with a space so they can be
        // appended directly to a name.
        QCOMPARE(c->channelTypeToString(Commons::ChannelType(99)), QStringLiteral("Unknown"));
        QCOMPARE(c->fwUpdateStateToString(7), QStringLiteral("Finished"));
        QCOMPARE(c->fwUpdateStateToString(10), QStringLiteral("Unknown State"));
        QCOMPARE(c->moduleTypeToString(Commons::MODULE_STAT), QStringLiteral("Unknown Module"));
        QCOMPARE(c->moduleFlagsToString(Commons::ModuleFlags(0x86)), QStringLiteral(" (Brake/Acceleration)"));
        QCOMPARE(c->moduleFlagsToString(Commons::ModuleFlags(5)), QStringLiteral(" (Unknown Function)"));
        QCOMPARE(c->moduleFlagsToString(Commons::FLAG_FF), QString());
        QCOMPARE(c->functionIdToString(Commons::FunctionId(3)), QStringLiteral(" (Unknown Function)"));
        QCOMPARE(c->systemStatusToString(6), QStringLiteral("Startup Error"));
        QCOMPARE(c->systemStatusToString(200), QStringLiteral("Unknown"));
        // Leg index 1 is "B" and index 2 has no letter, so it shows "-".
        QCOMPARE(c->getLegName(1), QStringLiteral("B"));
        QCOMPARE(c->getLegName(2), QStringLiteral("-"));
        // The lookup ignores case, and a letter without a leg gives an empty string.
        QCOMPARE(c->getLegIndex(QStringLiteral("b")), QStringLiteral("1"));
        QCOMPARE(c->getLegIndex(QStringLiteral("C")), QString());
        QCOMPARE(c->moduleFunctionDescription(Commons::FUNCTION_HMI_INSTRUCTOR), QStringLiteral("Brake Lever"));
        QCOMPARE(c->moduleFunctionDescription(Commons::FUNCTION_CPU), QStringLiteral("None"));
        QCOMPARE(c->mediatorCommandToString(100), QStringLiteral("COMMAND_LOGIN"));
        QCOMPARE(c->mediatorCommandToString(110), QStringLiteral("COMMAND_SYNC_ALL_UP"));
        // Commands 100 to 110 are named, and anything else reads "Unknown command" followed by the
        // number.
        QCOMPARE(c->mediatorCommandToString(99), QStringLiteral("Unknown command 99"));
        QCOMPARE(c->productIdToString(0x12345), QStringLiteral("Unknown product"));
        QVERIFY(c->productIdToString(0x10001) != QStringLiteral("Unknown product"));
        // The software version matches the "release" firmware row.
        QCOMPARE(c->getSoftwareVersion(), QStringLiteral("24.09.09-04"));
    }

    void guid()
    {
        // The GUID is expected as lower-case hex in braces with the 8-4-4-4-12 grouping, and two
        // calls must differ.
        static const QRegularExpression braced(
            QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
        const QString a = c->generateGUID();
        QVERIFY2(braced.match(a).hasMatch(), qPrintable(a));
        QVERIFY(a != c->generateGUID());
    }

    void durations_data()
    {
        QTest::addColumn<quint64>("seconds");
        QTest::addColumn<QString>("text");
        // Units that are zero are left out, except that a zero duration prints "0s": 7200 gives
        // just "2h".
        QTest::newRow("zero") << quint64(0) << "0s";
        QTest::newRow("mixed") << quint64(3661) << "1h 1m 1s";
        QTest::newRow("hours") << quint64(7200) << "2h";
        QTest::newRow("days") << quint64(90061) << "1d 1h 1m 1s";
        // 65535 is 18 × 3600 + 12 × 60 + 15, the largest 16-bit event argument.
        QTest::newRow("max argument") << quint64(65535) << "18h 12m 15s";
    }
    void durations()
    {
        QFETCH(quint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(Commons::formatDuration(seconds), text);
        const QVariantMap parts = Commons::splitDuration(seconds);
        // Rebuilding the seconds from the days, hours, mins and secs fields must give back the
        // input exactly.
        QCOMPARE(parts.value("days").toULongLong() * 86400 + parts.value("hours").toULongLong() * 3600
                     + parts.value("mins").toULongLong() * 60 + parts.value("secs").toULongLong(),
                 seconds);
    }

    void crc16()
    {
        // The nine-digit check string must give 0xBB3D.
        QCOMPARE(Commons::crc16(QByteArrayLiteral("123456789")), quint16(0xBB3D));
        // The second argument is an offset and the third a length: null data gives 0 even with
        // length 5, and length 0 gives 0.
        QCOMPARE(Commons::crc16(nullptr, 0, 5), quint16(0));
        QCOMPARE(Commons::crc16("abc", 1, 0), quint16(0));
        // offset selects the bytes that count
        QCOMPARE(Commons::crc16("xx123456789", 2, 9), quint16(0xBB3D));
    }
};

QTEST_GUILESS_MAIN(TestTexts)
#include "tst_texts.moc"
