// Device-type codes as the screens classify them: what stands in for a module
// without a tile of its own, and the icon of its kind.
#include "devicetypes.h"

#include <QtTest>

// Registering StandIn as a metatype is what lets QTest::addColumn and QFETCH carry the enum as a
// column of test data.
Q_DECLARE_METATYPE(DeviceTypes::StandIn)

class TestDeviceTypes : public QObject {
    Q_OBJECT

private slots:
    void standIns_data()
    {
        QTest::addColumn<uint>("deviceType");
        QTest::addColumn<DeviceTypes::StandIn>("standIn");
        using S = DeviceTypes::StandIn;
        // A type of 0 expects loading while 0x30000000 expects minimal, so standIn must tell a
        // value not yet read apart from one that is read but unset.
        QTest::newRow("not read yet") << 0u << S::loading;
        QTest::newRow("unset") << 0x30000000u << S::minimal;
        QTest::newRow("module of the system") << 0x30020306u << S::loading;
        QTest::newRow("custom module") << 0x30041082u << S::loading;
        QTest::newRow("bootloader") << 0x424F4F55u << S::loading;
        QTest::newRow("legacy accelerator") << 0x03010001u << S::loading;
        // Two foreign values, one with the top bit set, must both land in unknown, so a high first
        // byte is not taken for any other case.
        QTest::newRow("foreign") << 0x12345678u << S::unknown;
        QTest::newRow("foreign, top bit set") << 0xFE000001u << S::unknown;
    }

    void standIns()
    {
        QFETCH(uint, deviceType);
        QFETCH(DeviceTypes::StandIn, standIn);
        QCOMPARE(DeviceTypes::standIn(deviceType), standIn);
    }

    void icons_data()
    {
        QTest::addColumn<uint>("deviceType");
        QTest::addColumn<QString>("icon");
        QTest::newRow("CPU") << 0x30010100u << "chip";
        QTest::newRow("HMI") << 0x30020101u << "steering";
        QTest::newRow("battery") << 0x30080100u << "battery";
        // The bootloader value gets its own memory icon, while the legacy accelerator and an
        // out-of-list module type share the helpCircle fallback.
        QTest::newRow("bootloader of a CPU") << 0x424F4F56u << "memory";
        QTest::newRow("legacy accelerator") << 0x03010001u << "helpCircle";
        QTest::newRow("module type beyond the list") << 0x30FF0100u << "helpCircle";
    }

    void icons()
    {
        QFETCH(uint, deviceType);
        QFETCH(QString, icon);
        QCOMPARE(DeviceTypes::iconName(deviceType), icon);
    }

    void moduleTypes()
    {
        // moduleType yields a module kind only for the rows the device-type rows treat as the
        // system's own; the legacy and bootloader values both give MODULE_UNSET.
        QCOMPARE(DeviceTypes::moduleType(0x30010100u), Commons::MODULE_CPU);
        QCOMPARE(DeviceTypes::moduleType(0x30040200u), Commons::MODULE_AC);
        QCOMPARE(DeviceTypes::moduleType(0x30080100u), Commons::MODULE_BAT);
        QCOMPARE(DeviceTypes::moduleType(0x03010001u), Commons::MODULE_UNSET); // a foreign family
        QCOMPARE(DeviceTypes::moduleType(0x424F4F56u), Commons::MODULE_UNSET);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestDeviceTypes)
#include "tst_devicetypes.moc"
