// Benchmarks of the data store on a real SQLite file: applying 10,000 rows
// received as JSON, reading a page and counting rows over 100,000 event-log
// rows, and collecting 10,000 changed rows for the server. Prints medians and
// the ratio against plain prepared statements in the same run.
#include "benchutil.h"
#include "commons.h"
#include "databaseinstance.h"
#include "standardtablemodel.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Each figure below is the median of this many timed runs, taken by medianMs.
constexpr int runs = 5;

// Median in milliseconds of `body`, each run after an untimed `prepare`.
double medianMs(const std::function<void()>& prepare, const std::function<void()>& body)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        // A null prepare, as the read benchmarks pass, is skipped, so those time the same
        // unchanged table on every run; only body sits inside the timer.
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        body();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return bench::median(ms);
}

// Makes count rows with ids firstId to firstId + count - 1, all with the same lastmodified; event
// ids cycle through 40 values from 0x2001 and the serials through 12. Called twice with the same
// firstId and a larger lastmodified, as main does with 2000 and 3000, it gives the same keys as
// newer rows.
QJsonArray logRows(int count, int firstId, qint64 lastmodified)
{
    QJsonArray rows;
    for (int i = 0; i < count; ++i) {
        rows.append(QJsonObject{{"idlogentry", firstId + i},       {"timestamp", 1700000000 + i},
                                {"ticks", i},                       {"eventid", 0x2001 + i % 40},
                                {"argument", i % 5},                {"pcbserial", QString("P%1").arg(i % 12)},
                                {"moduleserial", QString("M%1").arg(i % 12)}, {"lastmodified", lastmodified},
                                {"numberofstarts", i / 100},        {"leg", i % 2},
                                {"idstate", 1}});
    }
    return rows;
}

void rawInsert(const QJsonArray& rows)
{
    QSqlDatabase db = QSqlDatabase::database();
    db.transaction();
    QSqlQuery insert(db);
    // The columns are listed alphabetically because the binds below follow the row's key order,
    // which for a QJsonObject is sorted by key, so the eleven values line up with the
    // placeholders.
    insert.prepare("insert into logentry (argument, eventid, idlogentry, idstate, lastmodified, leg, moduleserial, "
                   "numberofstarts, pcbserial, ticks, timestamp) values (?,?,?,?,?,?,?,?,?,?,?)");
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        for (auto it = row.constBegin(); it != row.constEnd(); ++it)
            insert.addBindValue(it.value().toVariant());
        insert.exec();
    }
    db.commit();
}

void clearLog() { QSqlQuery("delete from logentry").exec(); }

} // namespace

int main(int argc, char** argv)
{
    // HOME and the XDG data and config folders point into a temporary directory before the
    // application starts, so whatever the program writes under them goes away with it.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    QCoreApplication app(argc, argv);
    // Only problems reach the terminal; the per-row debug lines are still formatted, as in the program.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        const bool problem = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
        // Warnings and worse pass through, except the failed view_configurationset statement,
        // which is left out of the output.
        if (problem && !message.startsWith("schema statement failed: view `view_configurationset`"))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    Commons::instance()->setSettingsApplicationName("VantorBench");

    DatabaseInstance db;
    db.connectDatabase(false, QString(), QString(), QString(), QString());
    StandardTableModel* log = db.getModel(DatabaseInstance::DbDeviceLog);

    const QJsonArray rows = logRows(10000, 1, 2000);
    const double rawMs = medianMs(clearLog, [&] { rawInsert(rows); });
    const double insertMs = medianMs(clearLog, [&] { log->JSONtoDb(rows); });
    // rows and newer share ids 1 to 10,000 and differ only in lastmodified, so the second JSONtoDb
    // run, whose untimed prepare stores rows first, meets every id already in the table, while the
    // first starts from an empty one.
    const QJsonArray newer = logRows(10000, 1, 3000);
    const double updateMs = medianMs([&] { clearLog(); rawInsert(rows); }, [&] { log->JSONtoDb(newer); });
    // The rate is rows per millisecond times 1000, e.g. 10,000 rows in 50 ms gives 200,000 rows/s.
    std::printf("JSONtoDb 10,000 new rows:        median %8.1f ms  (%6.0f rows/s)\n", insertMs, 10000 / insertMs * 1000);
    std::printf("JSONtoDb 10,000 newer rows:      median %8.1f ms  (%6.0f rows/s)\n", updateMs, 10000 / updateMs * 1000);
    std::printf("  baseline: prepared inserts in one transaction: median %.1f ms; JSONtoDb/baseline %.1fx\n",
                rawMs, insertMs / rawMs);

    // collectSyncUp over 10,000 changed rows (the table holds exactly those).
    clearLog();
    rawInsert(rows);
    int collected = 0;
    // Every stored row has lastmodified 2000, above the 1500 passed here, so all 10,000 count as
    // changed; collected is the size of the first result's rows array, 0 when nothing came back.
    const double collectMs = medianMs(nullptr, [&] {
        QJsonArray out;
        db.collectSyncUp(0, out, 1500, -1);
        collected = out.isEmpty() ? 0 : out.at(0)["rows"].toArray().size();
    });
    QSqlQuery plain;
    const double plainSelectMs = medianMs(nullptr, [&] {
        // Same threshold as collectSyncUp; the empty loop fetches every row, so the plain figure
        // includes reading them, not only the exec.
        plain.exec("select * from logentry where lastmodified >= 1500");
        while (plain.next()) {
        }
    });
    std::printf("collectSyncUp, %d changed rows:  median %8.1f ms  (plain select of the rows: %.1f ms, %.1fx)\n",
                collected, collectMs, plainSelectMs, collectMs / plainSelectMs);

    // 100,000 rows: one page and the row count.
    clearLog();
    // Ten chunks with ids 1 to 10,000, 10,001 to 20,000 and so on give 100,000 distinct rows.
    for (int chunk = 0; chunk < 10; ++chunk)
        rawInsert(logRows(10000, 1 + chunk * 10000, 2000));
    log->refreshChain();
    const double pageMs = medianMs(nullptr, [&] { log->updateReadModel(); });
    // Offset 99,500 of 100,000 rows is the last 500-row page.
    log->readModel()->setOffset(99500);
    const double deepPageMs = medianMs(nullptr, [&] { log->readModel()->select(); });
    const double countMs = medianMs(nullptr, [&] { log->updateNumberOfRows(); });
    std::printf("100,000 rows: first 500-row page median %.1f ms, last page (offset 99,500) %.1f ms, "
                "count %.1f ms (%d rows)\n",
                pageMs, deepPageMs, countMs, log->numberOfRows());
    return 0;
}
