// Saving modules' parameters: the store command goes to every module named,
// and the outcome of the save as a whole is told once, from the writes' outcomes.
#include "canopenwrapper.h"
#include "parametersave.h"

#include <QSignalSpy>
#include <QtTest>

class TestParameterSave : public QObject
{
    Q_OBJECT

private slots:
    void outcome_data()
    {
        QTest::addColumn<QVariant>("nodes");
        QTest::addColumn<QString>("success");
        // The outcomes the modules report: "node index sub ok" or "node index sub <error>".
        QTest::addColumn<QStringList>("outcomes");
        QTest::addColumn<QStringList>("reports");
        const QVariant both = QVariantList{5, 6};
        const QString refused = QStringLiteral("Data cannot be transferred or stored to the application");
        // Answers to entries other than 1010 sub 1 from a saved node do not spoil the save when
        // they succeed.
        QTest::newRow("both stored") << both << "Saved" << QStringList{"5 2102 4 ok", "5 1010 1 ok", "6 1010 1 ok"}
                                     << QStringList{"Saved"};
        // A single node may be given as a plain value instead of a list.
        QTest::newRow("one node, not in a list") << QVariant(5) << "Saved" << QStringList{"5 1010 1 ok"}
                                                 << QStringList{"Saved"};
        QTest::newRow("a value refused before the store")
            << both << "Saved" << QStringList{"6 2102 4 " + refused, "5 1010 1 ok", "6 1010 1 ok"}
            << QStringList{"Not saved: module 6 did not take a value (" + refused + ")"};
        QTest::newRow("the store refused, the first failure told")
            << both << "Saved" << QStringList{"5 1010 1 first", "6 1010 1 second"}
            << QStringList{"Not saved: module 5 did not take a value (first)"};
        QTest::newRow("a module silent") << both << "Saved" << QStringList{"5 1010 1 ok"}
                                         << QStringList{"Not saved: module 6 did not answer."};
        QTest::newRow("a refusal outside the save told at once")
            << both << "Saved" << QStringList{"7 2102 4 no", "5 1010 1 ok", "6 1010 1 ok"}
            << QStringList{"Module 7 did not take a value (no)", "Saved"};
        QTest::newRow("the store of another module does not count")
            << QVariant(5) << "Saved" << QStringList{"6 1010 1 ok"} << QStringList{"Not saved: module 5 did not answer."};
    }

    void outcome()
    {
        QFETCH(QVariant, nodes);
        QFETCH(QString, success);
        QFETCH(QStringList, outcomes);
        QFETCH(QStringList, reports);
        CanOpenWrapper network;
        QStringList writes;
        // Records each write as "node hex-index sub". The empty string it returns lets the write
        // through; refusedByTheGate shows that a non-empty string refuses it.
        network.setWriteGate([&writes](quint8 node, quint16 index, quint8 sub) {
            writes << QStringLiteral("%1 %2 %3").arg(node).arg(index, 0, 16).arg(sub);
            return QString();
        });
        ParameterSave save;
        save.setNetwork(&network);
        // Keeps the silent-module rows short: the missing answer is reported after 300 ms, well
        // within the QTRY wait.
        save.setAnswerLimitMs(300);
        QSignalSpy told(&save, &ParameterSave::report);

        save.store(nodes, success);
        QStringList expectedWrites;
        // A value whose toList() is empty is treated as a one-node list, matching the single-node
        // row.
        for (const QVariant& node : nodes.toList().isEmpty() ? QVariantList{nodes} : nodes.toList())
            expectedWrites << node.toString() + " 1010 1";
        // The store writes are made synchronously inside store(), so they can be compared straight
        // away.
        QCOMPARE(writes, expectedWrites);
        for (const QString& outcome : outcomes) {
            const QStringList part = outcome.split(' ');
            const QString error = part.mid(3).join(' ');
            // Simulates the modules' answers; the index is parsed as hex and every word after the
            // third is the error text.
            emit network.propertyWritten(quint8(part[0].toInt()), part[1].toInt(nullptr, 16), part[2].toInt(),
                                         error == "ok", error == "ok" ? QString() : error);
        }
        QTRY_COMPARE(told.count(), reports.size());
        QStringList messages;
        for (const QList<QVariant>& r : told)
            messages << r.first().toString();
        QCOMPARE(messages, reports);
        // Once the outcome is reported, nothing is pending.
        QVERIFY(!save.waiting());
    }

    // A store the write gate refuses fails the save at once, and a save of
    // nothing tells nothing.
    void refusedByTheGate()
    {
        CanOpenWrapper network;
        network.setWriteGate([](quint8, quint16, quint8) { return QStringLiteral("not for this role"); });
        ParameterSave save;
        save.setNetwork(&network);
        QSignalSpy told(&save, &ParameterSave::report);
        // The refused write is logged as a warning; ignoreMessage makes this exact text expected.
        QTest::ignoreMessage(QtWarningMsg, "WARNING: [5] write of 1010sub1 refused: not for this role");
        save.store(5, "Saved");
        // A refusal by the gate is reported synchronously, within store().
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.first().first().toString(), QStringLiteral("Not saved: module 5 did not take a value (not for this role)"));
        QVERIFY(!save.waiting());
        save.store(QVariantList{}, "Saved");
        QCOMPARE(told.count(), 2);
        // A save with no nodes reports the success text at once.
        QCOMPARE(told.last().first().toString(), QStringLiteral("Saved"));
    }
};

QTEST_MAIN(TestParameterSave)
#include "tst_parametersave.moc"
