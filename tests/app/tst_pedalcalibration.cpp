// The rules of the pedal and HMI calibration: what movements show of a
// channel, when pedal channels count as proportional, the pedal status, and
// what OK writes on a stand-alone module and on a system's accelerator.
#include "dictionarycatalogue.h"
#include "pedalcalibrationrules.h"

#include <QtTest>

using namespace PedalCalibrationRules;

namespace {

// Builds a channel with its fields set directly, without the history that tracked() builds up.
Channel channel(bool valid, double min, double max, double value)
{
    Channel c;
    c.valid = valid;
    c.min = min;
    c.max = max;
    c.value = value;
    return c;
}

// "entry=value" of each write, in order.
QString writesOf(const Plan& p)
{
    QStringList list;
    for (const Write& w : p.writes)
        list << QStringLiteral("%1=%2").arg(w.entry).arg(w.value);
    return list.join(' ');
}

} // namespace

class TestPedalCalibration : public QObject {
    Q_OBJECT

private slots:
    void travel_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("zero");
        QTest::addColumn<double>("percent");
        // range 1000..3000
        QTest::newRow("ascending, halfway") << 2000.0 << 1000.0 << 50.0;
        QTest::newRow("descending, a quarter") << 2500.0 << 3000.0 << 25.0;
        QTest::newRow("below the range, clamped") << 500.0 << 1000.0 << 0.0;
        QTest::newRow("above the range, clamped") << 3500.0 << 1000.0 << 100.0;
        // A rest position at neither end of the range gives 0 here.
        QTest::newRow("rest inside the range") << 2500.0 << 1500.0 << 0.0;
    }

    void travel()
    {
        QFETCH(double, value);
        QFETCH(double, zero);
        QFETCH(double, percent);
        QCOMPARE(PedalCalibrationRules::travel(value, 1000, 3000, zero), percent);
        // A range with no span gives 0 instead of dividing by zero.
        QCOMPARE(PedalCalibrationRules::travel(value, 3000, 3000, zero), 0.0); // no span
    }

    // Rest position first, valid past a span of 250, then the direction and the travel.
    void aChannelPressedFromRest()
    {
        // tracked(value, min, max) returns an updated copy; the first value becomes the rest
        // position.
        Channel c = Channel().tracked(4000, 4000, 4000);
        QCOMPARE(c.zero, 4000.0);
        // The span must exceed 250 before the channel counts as valid.
        c = c.tracked(3750, 3750, 4000); // a span of 250: not yet
        QVERIFY(!c.valid && !c.percentValid);
        c = c.tracked(3000, 3000, 4000);
        // The value moved below the rest position, so the channel is descending. From rest 4000 to
        // min 3000, the value 3000 is full travel: 100 %.
        QVERIFY(c.valid && c.descending && !c.ascending);
        QCOMPARE(c.percent, 100.0);
        c = c.tracked(3800, 3000, 4100); // the rest position follows the maximum
        QCOMPARE(c.zero, 4100.0);
        // Trace: the rest position moves up to 4100, and (4100 - 3800) / (4100 - 3000) = 300 /
        // 1100, about 27.3 %.
        QCOMPARE(c.percent, 100.0 * 300 / 1100);
        c = c.tracked(5000, 3000, 4100); // beyond the range seen: the range grows
        // The value itself widens the range beyond the max that was passed in.
        QCOMPARE(c.max, 5000.0);
    }

    void proportionalAndStatus_data()
    {
        QTest::addColumn<QList<double>>("second"); // values of channel 1 as channel 0 goes 1000 -> 3000 -> 2000
        QTest::addColumn<QList<double>>("third");
        QTest::addColumn<bool>("proportional1");
        QTest::addColumn<bool>("proportional2");
        QTest::addColumn<int>("status");
        const QList<double> follows{1000, 3000, 2000};
        // At the last step channel 0 is back at 2000 (50 % travel), while this one stays at 3000
        // (100 %).
        const QList<double> switchesLate{1000, 3000, 3000}; // stays at the end: 50 % apart
        const QList<double> still{1000, 1000, 1000};
        QTest::newRow("both follow: pedal") << follows << still << true << true << int(PedalStatus::pedal);
        QTest::newRow("third switches: kickdown") << follows << switchesLate << true << false
                                                  << int(PedalStatus::kickdown);
        QTest::newRow("second and third switch: idle and kickdown")
            << switchesLate << switchesLate << false << false << int(PedalStatus::idleKickdown);
        QTest::newRow("second switches only: no pedal kind") << switchesLate << still << false << true
                                                             << int(PedalStatus::none);
        // A channel that never moves is never apart from channel 0, so it stays proportional; the
        // status still asks for calibration.
        QTest::newRow("second not moved: calibrate") << still << still << true << true << int(PedalStatus::calibrate);
    }

    void proportionalAndStatus()
    {
        QFETCH(QList<double>, second);
        QFETCH(QList<double>, third);
        QFETCH(bool, proportional1);
        QFETCH(bool, proportional2);
        QFETCH(int, status);
        const QList<double> first{1000, 3000, 2000};
        std::array<Channel, 3> pedal;
        bool p1 = true, p2 = true;
        // The running extremes of each channel, passed to tracked() at each step, as a live
        // reading would supply them.
        double min[3] = {1000, 1000, 1000}, max[3] = {1000, 1000, 1000};
        for (int k = 0; k < 3; ++k)
            pedal[k] = Channel().tracked(1000, 1000, 1000);
        for (int step = 0; step < 3; ++step) {
            const double values[3] = {first[step], second[step], third[step]};
            for (int k = 0; k < 3; ++k) {
                min[k] = qMin(min[k], values[k]);
                max[k] = qMax(max[k], values[k]);
                pedal[k] = pedal[k].tracked(values[k], min[k], max[k]);
            }
            // once apart, apart for good
            p1 = p1 && proportional(pedal[1], pedal[0]);
            p2 = p2 && proportional(pedal[2], pedal[0]);
        }
        QCOMPARE(p1, proportional1);
        QCOMPARE(p2, proportional2);
        // The status follows from the channels and from both flags together.
        QCOMPARE(int(pedalStatus(pedal, p1, p2)), status);
    }

    // HMI inputs are narrowed by 2 % of their span at each end and take their
    // current value as zero; more than two are refused without any write.
    void hmiInputs()
    {
        const std::array<Channel, 3> noPedal{};
        QVector<Channel> hmi{channel(false, 0, 0, 0), channel(true, 1000, 1333, 1010), channel(false, 0, 0, 0),
                             channel(true, 0, 1000, 3)};
        // Trace for the second input: the span 333 gives 2 % = 6.66, so min 1000 + 6.66 rounds to
        // 1007 and max 1333 - 6.66 rounds to 1326. For the fourth input, 0..1000 becomes 20..980.
        // Invalid inputs are written as zeros, and the first input gets no zero entry.
        Plan p = plan(true, noPedal, hmi, true, true);
        QCOMPARE(writesOf(p),
                 QStringLiteral("standalone.hmiAnalog1.min=0 standalone.hmiAnalog1.max=0 "
                                "standalone.hmiAnalog2.min=1007 standalone.hmiAnalog2.max=1326 standalone.hmiAnalog2.zero=1010 "
                                "standalone.hmiDigital1.min=0 standalone.hmiDigital1.max=0 standalone.hmiDigital1.zero=0 "
                                "standalone.hmiDigital2.min=20 standalone.hmiDigital2.max=980 standalone.hmiDigital2.zero=3"));
        // items lists the indexes of the valid inputs.
        QCOMPARE(p.items, QVector<int>({1, 3}));
        QVERIFY(p.apply() && !p.refused);

        hmi = {channel(true, 0, 3000, 0), hmi.at(1), hmi.at(2), hmi.at(3)};
        p = plan(true, noPedal, hmi, true, true);
        // Three valid inputs exceed the limit of two, so the plan is refused and nothing is
        // written.
        QVERIFY(p.refused);
        QVERIFY(p.writes.isEmpty());
    }

    void pedalChannels_data()
    {
        QTest::addColumn<bool>("standalone");
        QTest::addColumn<bool>("thirdValid");
        QTest::addColumn<bool>("proportional2");
        QTest::addColumn<QString>("third");
        QTest::newRow("stand-alone, third follows") << true << true << true
            << "standalone.pedal3.max=3000 standalone.pedal3.min=1000 standalone.pedal3.zero=1001 standalone.channel3.type=0";
        QTest::newRow("stand-alone, third switches down") << true << true << false
            << "standalone.pedal3.max=3000 standalone.pedal3.min=1000 standalone.pedal3.zero=25343 standalone.channel3.type=6";
        // On a system the entries carry the accelerator prefix, and a channel that did not move is
        // written with zeros and type 245.
        QTest::newRow("system, third not moved: disabled") << false << false << true
            << "accelerator.pedal3.max=0 accelerator.pedal3.min=0 accelerator.pedal3.zero=0 accelerator.channel3.type=245";
    }

    void pedalChannels()
    {
        QFETCH(bool, standalone);
        QFETCH(bool, thirdValid);
        QFETCH(bool, proportional2);
        QFETCH(QString, third);
        const std::array<Channel, 3> pedal{channel(true, 1000, 3000, 1001), channel(true, 1100, 2900, 1100),
                                           channel(thirdValid, 1000, 3000, 1001)};
        // The HMI list is empty and the first channel counts as proportional; only the third
        // channel's flag varies.
        const Plan p = plan(standalone, pedal, {}, true, proportional2);
        const QString prefix = standalone ? "standalone" : "accelerator";
        QCOMPARE(writesOf(p), QStringLiteral("%1.pedal1.max=3000 %1.pedal1.min=1000 %1.pedal1.zero=1001 %1.channel1.type=0 "
                                             "%1.pedal2.max=2900 %1.pedal2.min=1100 %1.pedal2.zero=1100 %1.channel2.type=0 ")
                                  .arg(prefix) + third);
        // Only the pedal item is planned, since no HMI input was given.
        QCOMPARE(p.items, QVector<int>({pedalItem}));

        // Only channels 0 and 1 moved together make a pedal.
        const std::array<Channel, 3> half{channel(true, 1000, 3000, 1001), channel(false, 0, 0, 0), Channel()};
        QVERIFY(!plan(standalone, half, {}, true, true).apply());
        QVERIFY(plan(standalone, half, {}, true, true).writes.isEmpty());
    }

    // Every entry a calibration reads or writes is in the program's catalogue.
    void everyEntryIsCatalogued()
    {
        std::array<Channel, 3> pedal{channel(true, 0, 1000, 1), channel(true, 0, 1000, 1), channel(true, 0, 1000, 1)};
        const QVector<Channel> hmi{channel(true, 0, 1000, 1), channel(true, 0, 1000, 1), channel(false, 0, 0, 0),
                                   channel(false, 0, 0, 0)};
        QStringList entries;
        for (bool standalone : {true, false}) {
            // Collects the written entries of both layouts, with the HMI inputs only in the
            // stand-alone one, along with each pedal channel's raw entry.
            for (const Write& w : plan(standalone, pedal, standalone ? hmi : QVector<Channel>(), false, false).writes)
                entries << w.entry;
            for (int k = 0; k < 3; ++k)
                entries << pedalRawEntry(standalone, k);
        }
        for (int h = 0; h < 4; ++h)
            entries << hmiRawEntry(h);
        entries << "module.controlWord";
        for (const QString& entry : entries)
            QVERIFY2(DictionaryCatalogue::instance().entry(entry), qPrintable(entry));
    }
};

QTEST_GUILESS_MAIN(TestPedalCalibration)
#include "tst_pedalcalibration.moc"
