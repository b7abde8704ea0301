// The rules of the CPUs' system functions: which function is shown and open to
// the user by its access mode, the gas limit's scale, what the page shows as
// not yet in the CPUs, and what Save writes.
#include "systemfunctionsrules.h"

#include <QtTest>

using namespace SystemFunctionsRules;

namespace {

// "f=v ..." as a map; a value "a/b" is two CPUs that differ, "?" one not read.
QMap<int, qlonglong> numbers(const QString& text)
{
    QMap<int, qlonglong> map;
    for (const QString& pair : text.split(' ', Qt::SkipEmptyParts))
        map.insert(pair.section('=', 0, 0).toInt(), pair.section('=', 1).toLongLong());
    return map;
}

ValueAgreement reading(const QString& values)
{
    QVariantList list;
    for (const QString& v : values.split('/'))
        list << (v == "?" ? QVariant() : QVariant(v.toLongLong()));
    return ValueAgreement::of(list);
}

QMap<int, ValueAgreement> readings(const QString& text)
{
    QMap<int, ValueAgreement> map;
    for (const QString& pair : text.split(' ', Qt::SkipEmptyParts))
        map.insert(pair.section('=', 0, 0).toInt(), reading(pair.section('=', 1)));
    return map;
}

template <typename Map>
QString textOf(const Map& map)
{
    QStringList list;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        list << QStringLiteral("%1=%2").arg(it.key()).arg(QVariant(it.value()).toString());
    return list.join(' ');
}

std::optional<qlonglong> optional(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<qlonglong>(text.toLongLong());
}

} // namespace

class TestSystemFunctions : public QObject {
    Q_OBJECT

private slots:
    // Hidden 0 is not shown, read-only 1 shown but fixed, read-write 3 open;
    // modes the CPUs disagree on are shown fixed; some functions need an expert.
    void accessModes_data()
    {
        QTest::addColumn<QString>("mode"); // the CPUs' modes
        QTest::addColumn<bool>("needsExpert");
        QTest::addColumn<bool>("isExpert");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("editable");
        QTest::newRow("hidden") << "0/0" << false << true << false << false;
        QTest::newRow("read-only") << "1/1" << false << true << true << false;
        QTest::newRow("hidden on one CPU only") << "0/3" << false << true << true << false;
        QTest::newRow("read-write") << "3/3" << false << false << true << true;
        QTest::newRow("read-write, not read from all") << "3/?" << false << true << true << false;
        QTest::newRow("read-write, needs an expert") << "3/3" << true << false << true << false;
        QTest::newRow("read-write, an expert") << "3/3" << true << true << true << true;
    }
    void accessModes()
    {
        QFETCH(QString, mode);
        QFETCH(bool, needsExpert);
        QFETCH(bool, isExpert);
        QFETCH(bool, shown);
        QFETCH(bool, editable);
        QCOMPARE(SystemFunctionsRules::shown(reading(mode)), shown);
        QCOMPARE(SystemFunctionsRules::editable(reading(mode), needsExpert, isExpert), editable);
    }

    void gasLimit()
    {
        QCOMPARE(gasLimitPercent(30000), 100);
        QCOMPARE(gasLimitPercent(6000), 20);
        QCOMPARE(gasLimitPercent(5046), 17); // a value set on the module, between the steps
        QCOMPARE(gasLimitRaw(80), 24000LL);
        QCOMPARE(gasLimitSteps(), (QVector<int>{20, 30, 40, 50, 60, 70, 80, 90, 100}));
        QCOMPARE(moduleValue(gasLimitFunction, 60), 18000LL);
        QCOMPARE(moduleValue(2, 0), 0LL);
        QCOMPARE(moduleValue(2, 7), 1LL);
    }

    // The user's choice shows until saved; what was saved shows until every CPU
    // reports it, in the user's terms.
    void shownChoice_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("pending");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("shown"); // "" for none
        QTest::newRow("nothing chosen") << 2 << "" << "" << "1/1" << "";
        QTest::newRow("chosen") << 2 << "0" << "" << "1/1" << "0";
        QTest::newRow("chosen over saved") << 2 << "1" << "0" << "1/1" << "1";
        QTest::newRow("saved, not reported yet") << 2 << "" << "0" << "1/1" << "0";
        QTest::newRow("saved, reported by one CPU") << 2 << "" << "0" << "0/1" << "0";
        QTest::newRow("saved and reported") << 2 << "" << "0" << "0/0" << "";
        QTest::newRow("gas limit chosen") << gasLimitFunction << "18000" << "" << "30000/30000" << "60";
        QTest::newRow("gas limit saved, not reported yet") << gasLimitFunction << "" << "18000" << "30000/30000" << "60";
        QTest::newRow("gas limit saved and reported") << gasLimitFunction << "" << "18000" << "18000/18000" << "";
    }
    void shownChoice()
    {
        QFETCH(int, function);
        QFETCH(QString, pending);
        QFETCH(QString, saved);
        QFETCH(QString, current);
        QFETCH(QString, shown);
        const std::optional<double> choice =
            SystemFunctionsRules::shownChoice(function, optional(pending), optional(saved), reading(current));
        QCOMPARE(choice ? QString::number(*choice) : QString(), shown);
    }

    // Save writes what the user chose or saved before and the CPUs do not report
    // yet, and keeps what each function holds once the writes arrive: the
    // chosen value, else what the CPUs report.
    void savePlan_data()
    {
        QTest::addColumn<QString>("pending");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("kept");
        const QString cpus = "1=1 2=1 3=1 4=0 5=30000 6=1 7=0";
        QTest::newRow("nothing chosen") << "" << "" << cpus << "" << cpus;
        QTest::newRow("brake off, gas limit 60 %") << "2=0 5=18000" << "" << cpus << "2=0 5=18000"
                                                   << "1=1 2=0 3=1 4=0 5=18000 6=1 7=0";
        QTest::newRow("gas limits differ, one chosen")
            << "5=18000" << "" << "1=1 2=1 3=1 4=0 5=30000/24000 6=1 7=0" << "5=18000"
            << "1=1 2=1 3=1 4=0 5=18000 6=1 7=0";
        // Saved again before the CPUs report the first save: the same number, not scaled once more.
        QTest::newRow("saved gas limit not reported yet") << "" << "2=0 5=18000" << cpus << "2=0 5=18000"
                                                          << "1=1 2=0 3=1 4=0 5=18000 6=1 7=0";
        QTest::newRow("saved and reported") << "" << "2=0 5=18000" << "1=1 2=0 3=1 4=0 5=18000 6=1 7=0" << ""
                                            << "1=1 2=0 3=1 4=0 5=18000 6=1 7=0";
        QTest::newRow("chosen over saved") << "2=1" << "2=0" << cpus << "2=1" << cpus;
    }
    void savePlan()
    {
        QFETCH(QString, pending);
        QFETCH(QString, saved);
        QFETCH(QString, current);
        QFETCH(QString, chosen);
        QFETCH(QString, kept);
        const SavePlan plan = SystemFunctionsRules::savePlan(numbers(pending), numbers(saved), readings(current));
        QMap<int, qlonglong> written;
        for (auto it = plan.chosen.cbegin(); it != plan.chosen.cend(); ++it)
            written.insert(it.key().toInt(), it.value().toLongLong());
        QCOMPARE(textOf(written), chosen);
        QCOMPARE(textOf(plan.saved), kept);
    }
};

QTEST_GUILESS_MAIN(TestSystemFunctions)
#include "tst_systemfunctions.moc"
