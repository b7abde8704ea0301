// Storing uploaded event-log entries through the controller: entries per second
// against plain prepared inserts of the same rows into the same table in one
// transaction (the baseline), and the longest stall of the event loop meanwhile
// (the screens stay responsive only if the loop keeps running). Runs in a
// temporary profile.
#include "benchutil.h"
#include "commons.h"
#include "logentry.h"
#include "vantor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

int main(int argc, char** argv)
{
    // Must exist before the QApplication, which then runs offscreen inside the temporary folder.
    const bench::TemporaryProfile profile;
    QApplication app(argc, argv);
    qSetMessagePattern(QString());
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    Commons::instance()->setSettingsApplicationName("VantorBench");
    Vantor vantor;

    constexpr int entries = 10000;
    std::vector<double> rates;
    std::vector<double> stalls;
    // Three rounds, each handing the controller a fresh batch of 10,000 new entries.
    for (int round = 0; round < 3; ++round) {
        QList<LogEntry*> upload;
        for (int i = 0; i < entries; ++i) {
            // Timestamps continue across rounds (round × 10,000 + i), so no round repeats an entry
            // from an earlier one.
            upload << new LogEntry(quint64(1700000000 + round * entries + i), 0, 1, quint16(0x2003), quint16(i % 200),
                                   QStringLiteral("9.01.01.%1").arg(round), QStringLiteral("1.24.09.0001"));
        }
        qint64 longestGap = 0;
        QElapsedTimer sinceTick;
        QTimer tick;
        // The 1 ms timer fires only while the event loop runs, so the longest gap between two
        // ticks is the longest stall.
        QObject::connect(&tick, &QTimer::timeout, [&] { longestGap = qMax(longestGap, sinceTick.restart()); });
        tick.start(1);
        sinceTick.start();
        QElapsedTimer timer;
        timer.start();
        // The timed span is this one call; entries per second are 10,000 divided by it.
        vantor.newEventLogs(upload);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        tick.stop();
        rates.push_back(entries / seconds);
        stalls.push_back(double(longestGap));
    }
    std::vector<double> baseline;
    for (int round = 0; round < 3; ++round) {
        // The baseline writes into the logentry table of the default database connection.
        QSqlDatabase database = QSqlDatabase::database();
        QElapsedTimer timer;
        timer.start();
        // All 10,000 inserts share one transaction, committed once, inside the timed span.
        database.transaction();
        QSqlQuery insert(database);
        insert.prepare("INSERT INTO logentry (timestamp, ticks, leg, numberofstarts, eventid, argument, pcbserial, "
                       "moduleserial) VALUES (?, 0, 0, 1, ?, ?, ?, '1.24.09.0001')");
        for (int i = 0; i < entries; ++i) {
            insert.addBindValue(QString::number(1700000000 + round * entries + i));
            insert.addBindValue(0x2003);
            insert.addBindValue(i % 200);
            insert.addBindValue(QStringLiteral("8.01.01.%1").arg(round));
            insert.exec();
        }
        database.commit();
        baseline.push_back(entries / (double(timer.nsecsElapsed()) / 1e9));
    }
    bench::report("event-log entries stored per second (median of 3 x 10,000)", bench::median(rates), "/s");
    bench::report("baseline: plain prepared inserts per second (median)", bench::median(baseline), "/s");
    // A value above 1 means the controller spends more time per entry than a plain insert.
    bench::report("time per entry, controller / baseline", bench::median(baseline) / bench::median(rates), "x");
    // In milliseconds, since QElapsedTimer::restart returns milliseconds.
    bench::report("longest event-loop stall while storing (median)", bench::median(stalls), "ms");
    return 0;
}
