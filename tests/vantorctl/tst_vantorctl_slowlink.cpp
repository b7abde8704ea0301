// vantorctl over a slow or lossy link, where the answer to one request may
// arrive after the client has given up on it and asked again or moved on:
// such a late answer is never taken for another request's. Every entry dict
// prints is the node's own value or is reported failed, and a write lands on
// the entry written and nowhere else.
#include "simulatorprocess.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

struct DictRun {
    QMap<QString, QString> values; // "index/subindex" -> value as printed
    int failed = 0;
};

DictRun parseDict(const QByteArray& output)
{
    DictRun run;
    for (const QByteArray& line : output.trimmed().split('\n')) {
        const QJsonObject e = QJsonDocument::fromJson(line).object();
        const QString key = QStringLiteral("%1/%2").arg(e.value("index").toInt(), 4, 16, QLatin1Char('0'))
                                .arg(e.value("subindex").toInt());
        if (e.contains("value"))
            run.values.insert(key, e.value("value").toString());
        else if (e.contains("error"))
            ++run.failed;
    }
    return run;
}

QStringList dictArguments(const SimulatorProcess& sim)
{
    return {"dict", "5", "--json", "--bus-server", sim.busServer()};
}

} // namespace

class TestSlowLink : public QObject {
    Q_OBJECT

private slots:
    // The latencies straddle the client's 200 ms wait for an answer: 250 ms
    // answers arrive during the second attempt, 450 ms ones during the third.
    void dictPrintsOnlyTheNodesOwnValues()
    {
        // Entries that read the same in two runs on a sound link are the
        // reference. Process data mapped into the transmit PDOs is left out:
        // it changes on its own. So is the event memory's read-out (0x2008/2
        // and /3): every read moves it on, so a read the client repeats after
        // a lost answer gets the next event, as it would from the module.
        QMap<QString, QString> reference;
        {
            SimulatorProcess sim(VANTOR_SIM, "standalone");
            QVERIFY(sim.waitUntilReady());
            const DictRun first = parseDict(run(dictArguments(sim)));
            const DictRun second = parseDict(run(dictArguments(sim)));
            QCOMPARE(first.failed, 0);
            for (auto it = first.values.cbegin(); it != first.values.cend(); ++it) {
                if (second.values.value(it.key()) == it.value())
                    reference.insert(it.key(), it.value());
            }
            for (auto it = first.values.cbegin(); it != first.values.cend(); ++it) {
                if (!it.key().startsWith("1a0") || it.key().endsWith("/0"))
                    continue;
                // "1627390216 (0x60010108)": index, sub-index and length of the mapped entry
                const uint mapped = it.value().section("(0x", 1).chopped(1).toUInt(nullptr, 16);
                reference.remove(QStringLiteral("%1/%2").arg(mapped >> 16, 4, 16, QLatin1Char('0')).arg((mapped >> 8) & 0xFF));
            }
            reference.remove(QStringLiteral("2008/2"));
            reference.remove(QStringLiteral("2008/3"));
            QVERIFY(reference.size() > 100);
        }

        struct Case {
            int latency;
            QString loss;
            std::unique_ptr<SimulatorProcess> sim;
            std::unique_ptr<QProcess> dict;
        };
        std::vector<Case> cases;
        for (int latency : {0, 150, 250, 450}) {
            for (const QString& loss : {QStringLiteral("0"), QStringLiteral("0.05")})
                cases.push_back(Case{latency, loss, nullptr, nullptr});
        }
        // The runs wait on the links rather than on the processor: all at once.
        for (Case& c : cases) {
            c.sim = std::make_unique<SimulatorProcess>(
                VANTOR_SIM, "standalone", QStringList{"--latency", QString::number(c.latency), "--loss", c.loss});
            QVERIFY(c.sim->waitUntilReady());
            c.dict = std::make_unique<QProcess>();
            c.dict->start(VANTORCTL, dictArguments(*c.sim));
        }
        for (Case& c : cases) {
            const QString name = QStringLiteral("latency %1 ms, loss %2").arg(c.latency).arg(c.loss);
            QVERIFY2(c.dict->waitForFinished(400000), qPrintable(name));
            const DictRun result = parseDict(c.dict->readAllStandardOutput());
            int compared = 0;
            for (auto it = result.values.cbegin(); it != result.values.cend(); ++it) {
                if (!reference.contains(it.key()))
                    continue;
                ++compared;
                QVERIFY2(it.value() == reference.value(it.key()),
                         qPrintable(QStringLiteral("%1: %2 read as %3, the node holds %4")
                                        .arg(name, it.key(), it.value(), reference.value(it.key()))));
            }
            qInfo().noquote() << name << ":" << result.values.size() << "entries read," << result.failed << "failed,"
                              << compared << "compared";
            // Failures are allowed, but a link that merely delays must not make
            // the reading useless.
            QVERIFY2(compared > reference.size() / 2, qPrintable(name));
            // Without loss and within the client's wait every entry is read. Beyond
            // it a segmented upload, whose segments are not tried again, depends on
            // how its attempts fall against the late answers: it may fail.
            if (c.loss == QLatin1String("0") && c.latency < 200)
                QVERIFY2(result.failed == 0, qPrintable(name));
        }
    }

    // Each write is answered late and tried again; the node's journal holds the
    // entry written with its value, and nothing else.
    void writesLandOnTheEntryWritten()
    {
        SimulatorProcess sim(VANTOR_SIM, "standalone", {"--latency", "250", "--loss", "0.05"});
        QVERIFY(sim.waitUntilReady());
        const QList<QStringList> writes{{"0x1017", "0", "700"}, {"0x1800", "3", "12"}, {"0x1801", "5", "250"},
                                        {"0x1017", "0", "900"}};
        int succeeded = 0;
        for (const QStringList& w : writes) {
            run(QStringList{"write", "5"} + w + QStringList{"--bus-server", sim.busServer()});
            const QString journal = sim.control("writes 5");
            // A write that failed on the lossy link may or may not have landed.
            QVERIFY2(journal.startsWith("ok ") || (m_lastExit != 0 && journal == "ok"), qPrintable(journal));
            succeeded += m_lastExit == 0;
            const QString expected = QStringLiteral("%1sub%2=%3").arg(w[0].mid(2).toLower(), w[1], w[2]);
            for (const QString& entry : journal.mid(3).split(' ', Qt::SkipEmptyParts))
                QVERIFY2(entry == expected, qPrintable(w.join(' ') + ": " + journal));
        }
        QVERIFY(succeeded > 0);
    }

private:
    QByteArray run(const QStringList& args)
    {
        QProcess p;
        p.start(VANTORCTL, args);
        if (!p.waitForFinished(400000))
            p.kill();
        m_lastExit = p.exitCode();
        return p.readAllStandardOutput();
    }

    int m_lastExit = 0;
};

QTEST_GUILESS_MAIN(TestSlowLink)
#include "tst_vantorctl_slowlink.moc"
