// Which entries a role may write from the screens.
#include "commons.h"
#include "writerules.h"

#include <QtTest>

class tst_WriteRules : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a device type, an object index and subindex, a role, and whether that role
    // may write there. Index 0x3030 subindex 6 on the CPU type passes for the expert but not the
    // technician. The same index on an actuator type passes even for a user.
    void refusal_data()
    {
        QTest::addColumn<uint>("deviceType");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("sub");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("allowed");
        const uint cpu = Commons::DEVTYPE_CPU;
        QTest::newRow("emergency stop, expert") << cpu << 0x3030 << 6 << int(Commons::ROLE_EXPERT) << true;
        QTest::newRow("emergency stop, technician") << cpu << 0x3030 << 6 << int(Commons::ROLE_TECHNICIAN) << false;
        QTest::newRow("steer, user") << cpu << 0x3030 << 1 << int(Commons::ROLE_USER) << false;
        QTest::newRow("gas limit, instructor") << cpu << 0x3030 << 5 << int(Commons::ROLE_INSTRUCTOR) << false;
        QTest::newRow("force override, technician") << cpu << 0x3030 << 7 << int(Commons::ROLE_TECHNICIAN) << false;
        QTest::newRow("access modes are the CPU's own") << cpu << 0x3031 << 6 << int(Commons::ROLE_EXPERT) << true;
        // The same object of an actuator holds a pedal channel's range (calibration).
        QTest::newRow("pedal range of an actuator, user")
            << uint(Commons::DEVTYPE_AC_HELMIX) << 0x3030 << 1 << int(Commons::ROLE_USER) << true;
        QTest::newRow("device type, technician") << 0u << 0x2003 << 0 << int(Commons::ROLE_TECHNICIAN) << true;
        QTest::newRow("device type, instructor") << 0u << 0x2003 << 0 << int(Commons::ROLE_INSTRUCTOR) << false;
        QTest::newRow("HMI control word, user") << uint(Commons::DEVTYPE_HMI_MICROWHEEL) << 0x2004 << 3
                                                << int(Commons::ROLE_USER) << true;
    }
    // A write counts as allowed when refusal returns an empty string, and any non-empty reason is
    // a refusal. Every refused row must also be an index that guards() reports from the index
    // alone, with no device type given.
    void refusal()
    {
        QFETCH(uint, deviceType);
        QFETCH(int, index);
        QFETCH(int, sub);
        QFETCH(int, role);
        QFETCH(bool, allowed);
        // The casts narrow the int columns to the 16-bit index and 8-bit subindex that refusal
        // takes; every value in the table fits both.
        const QString reason = WriteRules::refusal(role, deviceType, quint16(index), quint8(sub));
        QCOMPARE(reason.isEmpty(), allowed);
        // What the rules guard is known without asking about a module.
        if (!allowed)
            QVERIFY(WriteRules::guards(quint16(index)));
    }
};

QTEST_GUILESS_MAIN(tst_WriteRules)
#include "tst_writerules.moc"
