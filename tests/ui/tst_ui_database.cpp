// The database browser as an expert works it: a log of 100,000 event entries
// page by page, filtered and sorted; hostile filter texts taken literally; a
// new entry and an edited one landing in the SQLite file; and no way in for
// anyone below the expert role.
#include "commons.h"
#include "databaseinstance.h"
#include "eventlogrows.h"
#include "lqsqltablemodel.h"
#include "uitestcase.h"
#include "vantor.h"

#include <QDir>
#include <QQuickItem>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

constexpr int logRows = 100000;
constexpr int pageSize = 500;
const char* const checkConnection = "check";

// A connection of its own to the program's database file: what is read
// through it has really been stored.
QVariant fileScalar(const QString& statement, const QVariantList& values = {})
{
    QSqlQuery query(QSqlDatabase::database(checkConnection));
    query.prepare(statement);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec() || !query.next()) {
        qWarning().noquote() << statement << query.lastError().text();
        return QVariant();
    }
    return query.value(0);
}

} // namespace

class TestUiDatabase : public UiTestCase
{
    Q_OBJECT

private:
    // The rows the browser holds now (its read model), not the file.
    LQSqlTableModel* shownModel()
    {
        QObject* rows = h.find("dbRows");
        return rows ? qobject_cast<LQSqlTableModel*>(rows->property("model").value<QObject*>()) : nullptr;
    }
    QVariant shown(int row, const QString& column)
    {
        LQSqlTableModel* model = shownModel();
        return model && row < model->rowCount() ? model->record(row).value(column) : QVariant();
    }
    bool pageShows(int page, int pages)
    {
        return h.waitFor([&] { return h.text("pageLabel") == QString("Page %1 of %2").arg(page).arg(pages); }, 20000);
    }

    // Pages of the active event-log rows in the file (cases add rows).
    int pagesOfLog()
    {
        return (fileScalar("select count(*) from logentry where idstate = 1").toInt() + pageSize - 1) / pageSize;
    }

    // Logged in as the expert, the browser open (on its first table, the users).
    bool browsing()
    {
        if (!h.login("expert", "demo") || !h.waitFor([&] { return h.vantor()->loggedIn(); }, 15000))
            return false;
        return h.waitHidden("accountDialog") && h.click("actionDatabase") && h.waitShown("databaseView")
               && pageSettled();
    }

    // The browser open on the event log.
    bool browsingEventLog()
    {
        return browsing() && h.click("dbTable") && h.clickText("logentry") && pageShows(1, pagesOfLog());
    }

    // The page stack has finished sliding the page in: clicks land where the controls are.
    bool pageSettled()
    {
        return h.waitFor([&] { return !h.find("pageStack")->property("busy").toBool(); });
    }

    bool filterBy(const QString& column, const QString& needle)
    {
        return h.click("filterColumn") && h.clickText(column) && h.type("filterText", needle);
    }

private slots:
    void initTestCase()
    {
        startTestCase();
        // The program makes the database when it starts; the log goes in once.
        QVERIFY(h.openWindow());
        {
            QSqlDatabase db = QSqlDatabase::database();
            QVERIFY(db.isOpen());
            QSqlDatabase check = QSqlDatabase::addDatabase("QSQLITE", checkConnection);
            check.setDatabaseName(db.databaseName());
            QVERIFY(check.open());
            QVERIFY(fillEventLog(logRows));
        }
        h.closeWindow();
    }

    void cleanupTestCase() { QSqlDatabase::removeDatabase(checkConnection); }

    // Below the expert role there is neither the tool bar action nor, opened
    // any other way, the browser itself.
    void onlyForExperts()
    {
        QVERIFY(h.login("technician", "demo"));
        QVERIFY(h.waitFor([&] { return h.vantor()->loggedIn(); }, 15000));
        QVERIFY(h.waitHidden("accountDialog"));
        QVERIFY(!h.isShown("actionDatabase"));
        QVERIFY(QMetaObject::invokeMethod(h.window(), "pushPage", Q_ARG(QVariant, "qrc:/qmlDbMan/DatabaseView.qml"),
                                          Q_ARG(QVariant, "Database"), Q_ARG(QVariant, QVariantMap())));
        QVERIFY(h.waitShown("databaseLocked"));
        QVERIFY(!h.isShown("dbRows"));
        QVERIFY(!h.isShown("newEntryAdd"));
        h.screenshots("database-experts-only");
    }

    // Pages, a filter and an order give the rows the database holds for them.
    void pagingFilterAndSort()
    {
        QVERIFY(browsingEventLog());
        QCOMPARE(shown(0, "idlogentry").toInt(), 1);
        QVERIFY(h.waitShown("dbRow_0"));
        h.screenshots("database-eventlog");

        QVERIFY(h.click("pageNext"));
        QVERIFY(pageShows(2, pagesOfLog()));
        QCOMPARE(shown(0, "idlogentry").toInt(), pageSize + 1);
        QCOMPARE(shownModel()->rowCount(), pageSize);
        QVERIFY(h.click("pagePrevious"));
        QVERIFY(pageShows(1, pagesOfLog()));

        // "P7" is found in P7 and P70..P79: eleven of every 97 rows.
        QVERIFY(filterBy("pcbserial", "P7"));
        const int matching = fileScalar("select count(*) from logentry where idstate = 1 and pcbserial like '%P7%'").toInt();
        QVERIFY(matching > 0);
        QVERIFY(pageShows(1, (matching + pageSize - 1) / pageSize));
        for (int row = 0; row < shownModel()->rowCount(); ++row)
            QVERIFY(shown(row, "pcbserial").toString().contains("P7"));

        QVERIFY(h.click("sortColumn"));
        QVERIFY(h.clickText("timestamp"));
        QVERIFY(h.click("sortDirection"));
        QCOMPARE(h.text("sortDirection"), QStringLiteral("descending"));
        const qint64 newest =
            fileScalar("select max(timestamp) from logentry where idstate = 1 and pcbserial like '%P7%'").toLongLong();
        QVERIFY(h.waitFor([&] { return shown(0, "timestamp").toLongLong() == newest; }));
        QVERIFY(shown(1, "timestamp").toLongLong() < newest);
        h.screenshots("database-filtered-sorted");
    }

    // Quotes, wildcards and SQL keywords in the filter are text to find: the
    // one row holding them is found, and nothing in the file changes.
    void filterTextIsLiteral_data()
    {
        QTest::addColumn<QString>("needle");
        QTest::addColumn<int>("rows");
        QTest::newRow("statement") << "x' OR 1=1; DROP TABLE logentry; --" << 1;
        QTest::newRow("wildcards") << "5%_" << 1;
        QTest::newRow("lone underscore") << "_" << 1;
        QTest::newRow("keywords alone") << "OR 1=1" << 1;
        QTest::newRow("absent") << "' OR ''='" << 0;
    }
    void filterTextIsLiteral()
    {
        QFETCH(QString, needle);
        QFETCH(int, rows);
        const QString hostile = "5%_x' OR 1=1; DROP TABLE logentry; --";
        if (fileScalar("select count(*) from logentry where moduleserial = ?", {hostile}).toInt() == 0) {
            QSqlQuery insert(QSqlDatabase::database(checkConnection));
            insert.prepare("insert into logentry (timestamp, moduleserial, pcbserial, idstate) values (1, ?, 'H', 1)");
            insert.addBindValue(hostile);
            QVERIFY(insert.exec());
        }
        const int before = fileScalar("select count(*) from logentry").toInt();
        const QString schema = fileScalar("select group_concat(name) from sqlite_master").toString();

        QVERIFY(browsingEventLog());
        QVERIFY(filterBy("moduleserial", needle));
        if (rows)
            QVERIFY(pageShows(1, 1));
        else
            QVERIFY(h.waitFor([&] { return h.text("pageLabel") == "No entries"; }));
        QCOMPARE(shownModel()->rowCount(), rows);
        if (rows)
            QCOMPARE(shown(0, "moduleserial").toString(), hostile);
        QCOMPARE(fileScalar("select count(*) from logentry").toInt(), before);
        QCOMPARE(fileScalar("select group_concat(name) from sqlite_master").toString(), schema);
        if (QByteArray(QTest::currentDataTag()) == "statement")
            h.screenshots("database-filter-literal");
    }

    // A new entry and a changed value go through the table model into the file.
    void addAndEditEntry()
    {
        QVERIFY(browsingEventLog());
        QVERIFY(h.type("new_pcbserial", "NEWPCB-1"));
        QVERIFY(h.type("new_moduleserial", "NEWMOD-1"));
        QVERIFY(h.type("new_timestamp", "2026-03-01 12:30:00"));
        QVERIFY(h.type("new_eventid", "8193"));
        h.screenshots("database-new-entry");
        QVERIFY(h.click("newEntryAdd"));
        QVERIFY(h.waitFor([&] { return fileScalar("select count(*) from logentry where pcbserial = 'NEWPCB-1'").toInt() == 1; }));
        QCOMPARE(fileScalar("select moduleserial from logentry where pcbserial = 'NEWPCB-1'").toString(), "NEWMOD-1");
        QCOMPARE(fileScalar("select eventid from logentry where pcbserial = 'NEWPCB-1'").toInt(), 8193);
        QCOMPARE(fileScalar("select idstate from logentry where pcbserial = 'NEWPCB-1'").toInt(), 1);
        QCOMPARE(h.text("new_pcbserial"), QString());

        QVERIFY(filterBy("pcbserial", "NEWPCB-1"));
        QVERIFY(pageShows(1, 1));
        QVERIFY(h.waitShown("dbRow_0"));
        QVERIFY(h.click("dbRow_0"));
        QVERIFY(h.waitShown("editEntryDialog"));
        QCOMPARE(h.text("edit_moduleserial"), QStringLiteral("NEWMOD-1"));
        QVERIFY(h.type("edit_moduleserial", "EDITED-1"));
        h.screenshots("database-edit-entry");
        QVERIFY(h.clickText("Save"));
        QVERIFY(h.waitHidden("editEntryDialog"));
        QVERIFY(h.waitFor([&] {
            return fileScalar("select moduleserial from logentry where pcbserial = 'NEWPCB-1'").toString() == "EDITED-1";
        }));
        QVERIFY(h.waitFor([&] { return shown(0, "moduleserial").toString() == "EDITED-1"; }));
        // Every change leaves its entry in the action log.
        QVERIFY(fileScalar("select count(*) from log").toInt() >= 2);
    }

    // The user table reads as people: names, roles and states in words.
    void userTable()
    {
        QVERIFY(browsing());
        QVERIFY(h.waitFor([&] { return h.text("userFullName") == "Erik Expert"; }));
        h.screenshots("database-users");
    }
};

QTEST_MAIN(TestUiDatabase)
#include "tst_ui_database.moc"
