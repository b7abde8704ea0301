// What several modules hold of one entry: a value is theirs only when every one
// answered with the same number. The wizard shows no value unless all answered;
// the overview shows the first one read, fixed, until they agree.
#include "valueagreement.h"

#include <QtTest>

class TestValueAgreement : public QObject {
    Q_OBJECT

private slots:
    void agreement_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<QVariant>("first");
        QTest::newRow("all alike, text and number") << QVariantList{40, "40"} << true << true << QVariant(40.0);
        QTest::newRow("one differs") << QVariantList{30000, 24000} << true << false << QVariant(30000.0);
        QTest::newRow("one not answered") << QVariantList{40, QVariant()} << false << false << QVariant(40.0);
        QTest::newRow("the first not answered") << QVariantList{QVariant(), 7} << false << false << QVariant(7.0);
        QTest::newRow("no modules") << QVariantList{} << false << false << QVariant();
        QTest::newRow("a copy never read") << QVariantList{"?", "?"} << false << false << QVariant();
        QTest::newRow("empty text") << QVariantList{"", 3} << false << false << QVariant(3.0);
        QTest::newRow("a single zero") << QVariantList{0} << true << true << QVariant(0.0);
        QTest::newRow("negative, alike") << QVariantList{-5, "-5"} << true << true << QVariant(-5.0);
    }

    void agreement()
    {
        QFETCH(QVariantList, values);
        QFETCH(bool, complete);
        QFETCH(bool, agreed);
        QFETCH(QVariant, first);
        const ValueAgreement a = ValueAgreement::of(values);
        QCOMPARE(a.complete, complete);
        QCOMPARE(a.agreed, agreed);
        QCOMPARE(a.first, first);

        // The screens' form: 0 stands for "none answered".
        const QVariantMap shown = ValueAgreementRule().of(values);
        QCOMPARE(shown.value("agreed").toBool(), agreed);
        QCOMPARE(shown.value("complete").toBool(), complete);
        QCOMPARE(shown.value("value").toDouble(), first.isValid() ? first.toDouble() : 0.0);
    }
};

QTEST_GUILESS_MAIN(TestValueAgreement)
#include "tst_valueagreement.moc"
