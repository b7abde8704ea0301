// How a CPU's status entries read: stage rows of three 2-bit codes (steer, gas,
// brake at bits 6, 4, 2), battery and car interface at bits 7-6 and 5-4 of the
// supply stage, nothing for firmware up to interface version 8.0; the system
// status in the upper four bits; the version as upper.lower 16 bits.
#include "cpustatus.h"

#include <QtTest>

class TestCpuStatus : public QObject {
    Q_OBJECT

private slots:
    void stages()
    {
        const CpuStatus status;
        const QVariantList rows{0x54, (3 << 6) | (2 << 4), 0, 0, 0}; // all OK; steer fault, gas warning, brake off
        const double supply = (2 << 6) | (1 << 4);
        const QVariantMap s = status.stages(0x00090001, rows, supply);
        const QVariantList r = s.value("rows").toList();
        QCOMPARE(r.size(), 5);
        const QVariantMap ext = r.at(0).toMap(), hmi = r.at(1).toMap();
        QCOMPARE(ext.value("name").toString(), QStringLiteral("EXT"));
        QCOMPARE((QList<int>{ext.value("steer").toInt(), ext.value("gas").toInt(), ext.value("brake").toInt()}),
                 (QList<int>{1, 1, 1}));
        QCOMPARE(hmi.value("name").toString(), QStringLiteral("HMI"));
        QCOMPARE((QList<int>{hmi.value("steer").toInt(), hmi.value("gas").toInt(), hmi.value("brake").toInt()}),
                 (QList<int>{3, 2, 0}));
        QCOMPARE(r.at(4).toMap().value("name").toString(), QStringLiteral("ACT"));
        QCOMPARE(s.value("battery").toInt(), 2);
        QCOMPARE(s.value("carInterface").toInt(), 1);

        // Firmware without stages, and rows not read yet.
        const QVariantMap old = status.stages(0x00080000, rows, supply);
        QVERIFY(old.value("rows").toList().isEmpty());
        QCOMPARE(old.value("battery").toInt(), -1);
        QVERIFY(!status.hasStageStatus(0x00080000) && status.hasStageStatus(0x00080001));
        QCOMPARE(status.stages(0x00090001, {}, 0).value("rows").toList().size(), 5);
    }

    void systemStatusAndVersion()
    {
        const CpuStatus status;
        QCOMPARE(status.systemStatus(0x35), 3);
        QCOMPARE(status.systemStatus(0x0F), 0);
        QCOMPARE(status.versionText(double(0x00030012u)), QStringLiteral("3.18"));
        QCOMPARE(status.versionText(double(0xFFFF0001u)), QStringLiteral("65535.1"));
    }
};

QTEST_GUILESS_MAIN(TestCpuStatus)
#include "tst_cpustatus.moc"
