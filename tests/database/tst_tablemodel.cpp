// Table models: paging, filters and searches, order, relation lists, and the
// write rules (marking deletions, existence check, action log, rows as JSON),
// including hostile values in every place a value reaches SQL.
#include "comboboxentry.h"
#include "logcapture.h"
#include "standardtablemodel.h"
#include "testdatabase.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSqlDatabase>

using namespace TestDatabase;

namespace {

// Exercises StandardTableModel on a new DatabaseInstance for every test function and data row:
// init replaces it from fresh(), and cleanup drops it, so no row or model setting carries over.
// The helpers write rows straight into the tables with bound values; addLogEntries does this in
// one transaction, with timestamps counting up from 1000 and eventid cycling from 0 to 6, so the
// n-th row has timestamp 999 + n. Most checks first compare the SQL text a model builds
// (filterText, orderString) and then refresh and confirm that the read model ran that text without
// an error. The hostile-input slots also compare allCounts before and after, to prove that no
// table gained or lost a row.
void addLogEntries(int count, int idstate = 1, const QString& pcbserial = "P1")
{
    QSqlDatabase::database().transaction();
    QSqlQuery insert;
    insert.prepare("insert into logentry (timestamp, ticks, eventid, argument, pcbserial, moduleserial, lastmodified, "
                   "numberofstarts, leg, idstate) values (?, 0, ?, 0, ?, 'M1', 1, 1, 0, ?)");
    for (int i = 0; i < count; ++i) {
        insert.addBindValue(1000 + i);
        // Cycles 0 to 6. Three rows therefore carry eventid 0, 1 and 2, which
        // relationOperatorMustBeAComparison relies on.
        insert.addBindValue(i % 7);
        insert.addBindValue(pcbserial);
        insert.addBindValue(idstate);
        QVERIFY(insert.exec());
    }
    QSqlDatabase::database().commit();
}

// A stored text with a NUL inside it.
const QString nulSerial = QString("nul") + QChar(0) + "x";

// Builds the column and value pair list that insertRow and updateRow take.
QVariantList pairs(std::initializer_list<QPair<QString, QVariant>> list)
{
    QVariantList result;
    for (const auto& pair : list)
        result << QVariant(QVariantList{pair.first, pair.second});
    return result;
}

// A different eventid is enough to make an otherwise equal row a new entry for the existence
// check.
QVariantList logEntryRow(const QString& pcbserial, const QString& moduleserial = "M1", int eventid = 8193)
{
    return pairs({{"timestamp", 1700000000}, {"ticks", 12}, {"leg", 1}, {"numberofstarts", 4}, {"eventid", eventid},
                  {"argument", 3}, {"pcbserial", pcbserial}, {"moduleserial", moduleserial}});
}

} // namespace

class TestTableModel : public QObject
{
    Q_OBJECT

private:
    // Owns the instance the models come from, and cleanup destroys it after every slot.
    std::unique_ptr<DatabaseInstance> db;

private slots:
    void initTestCase() { initSettings(); }
    void init() { db = fresh(); }
    void cleanup() { db.reset(); }

    // Uses 1200 rows and a 500-row page: that gives 3 pages, offset 1000 on page 3, and 1200 -
    // 1000 = 200 rows there.
    void paging()
    {
        addLogEntries(1200);
        StandardTableModel* model = db->getModel(DatabaseInstance::DbDeviceLog);
        QSignalSpy pageSpy(model, &StandardTableModel::currentPageChanged);
        model->refreshChain();
        QCOMPARE(model->numberOfRows(), 1200);
        QCOMPARE(model->lastPage(), 3);
        QCOMPARE(model->currentPage(), 1);
        QCOMPARE(model->rowCount(), 500);
        // At least once, because a refresh may emit the signal more than once.
        QVERIFY(pageSpy.count() >= 1);

        model->nextPage();
        model->nextPage();
        QCOMPARE(model->currentPage(), 3);
        QCOMPARE(model->readModel()->offset(), 1000);
        QCOMPARE(model->rowCount(), 200);
        // Column 1 is timestamp, and row 1001 was written with 1000 + 1000 = 2000.
        QCOMPARE(model->readModel()->get(0, 1).toInt(), 2000); // timestamp of row 1001
        model->nextPage(); // on the last page: the same page again
        QCOMPARE(model->currentPage(), 3);
        QCOMPARE(model->rowCount(), 200);
        // Four steps back from page 3 stop at page 1.
        for (int i = 0; i < 4; ++i)
            model->previousPage();
        QCOMPARE(model->currentPage(), 1);
        QCOMPARE(model->readModel()->offset(), 0);
        QCOMPARE(model->rowCount(), 500);

        // No matching row: no pages, page 0, read from offset 0.
        model->filterByColumn("pcbserial", "nothing");
        model->refreshChain();
        QCOMPARE(model->lastPage(), 0);
        QCOMPARE(model->currentPage(), 0);
        QCOMPARE(model->readModel()->offset(), 0);
        QCOMPARE(model->rowCount(), 0);

        // Rows again: back on page 1, not stuck on page 0.
        model->filterByColumn("pcbserial", "");
        model->refreshChain();
        QCOMPARE(model->currentPage(), 1);
        QCOMPARE(model->rowCount(), 500);

        // Rows added (or deleted) under the same filter change the page count too.
        QSignalSpy lastPageSpy(model, &StandardTableModel::lastPageChanged);
        // With 1600 rows the page count is 4, and lastPageChanged fires exactly once for the
        // change from 3.
        addLogEntries(400);
        model->refreshChain();
        QCOMPARE(model->numberOfRows(), 1600);
        QCOMPARE(model->lastPage(), 4);
        QCOMPARE(lastPageSpy.count(), 1);

        // Page size -1 reads everything without LIMIT and OFFSET.
        model->setPageSize(-1);
        model->refreshChain();
        QCOMPARE(model->lastPage(), 1);
        QCOMPARE(model->rowCount(), 1600);
        QVERIFY(!model->readModel()->query().lastQuery().contains("LIMIT"));
        // The maps key row positions and ids as strings. Rows come in id order here, so id 1200
        // sits at index 1199 and index 0 holds id 1.
        QCOMPARE(model->readModel()->idToIndexMap().value("1200").toInt(), 1199);
        QCOMPARE(model->readModel()->indexToIdMap().value("0").toInt(), 1);
    }

    void filterText_data()
    {
        // Each test row describes its searches, filters and relations as text that filterText
        // splits at = or |.
        QTest::addColumn<QStringList>("searches");  // column=needle
        QTest::addColumn<QStringList>("filters");   // column=value
        QTest::addColumn<QStringList>("relations"); // column|relation|value
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");

        const int AND = StandardTableModel::AND;
        const int OR = StandardTableModel::OR;
        // clearFilters also drops the idstate filter, so rows that want it add it back; the
        // "nothing" row shows the empty result.
        QTest::newRow("standard filter") << QStringList() << QStringList{"idstate=1"} << QStringList() << QString()
                                         << AND << "idstate = '1'";
        QTest::newRow("nothing") << QStringList() << QStringList() << QStringList() << QString() << AND << "";
        QTest::newRow("one search, AND")
            << QStringList{"username=ann"} << QStringList{"idstate=1"} << QStringList() << QString() << AND
            << "instr(lower(username), lower('ann')) > 0  AND idstate = '1'";
        // Searches come out ordered by column name, not by call order: surname was added first but
        // firstname is written first.
        QTest::newRow("two searches, AND")
            << QStringList{"surname=b", "firstname=a"} << QStringList() << QStringList() << QString() << AND
            << "instr(lower(firstname), lower('a')) > 0  AND instr(lower(surname), lower('b')) > 0 ";
        // In OR mode the searches are joined with OR. When filters follow, the searches are
        // wrapped in parentheses and the filters are ANDed; a single search gets no parentheses.
        QTest::newRow("two searches, OR, alone")
            << QStringList{"firstname=a", "surname=b"} << QStringList() << QStringList() << QString() << OR
            << "instr(lower(firstname), lower('a')) > 0   OR instr(lower(surname), lower('b')) > 0 ";
        QTest::newRow("two searches, OR, then filters")
            << QStringList{"firstname=a", "surname=b"} << QStringList{"idstate=1"} << QStringList() << QString()
            << OR << "(instr(lower(firstname), lower('a')) > 0   OR instr(lower(surname), lower('b')) > 0 ) AND idstate = '1'";
        QTest::newRow("one search, OR, then filter")
            << QStringList{"firstname=a"} << QStringList{"idstate=1"} << QStringList() << QString() << OR
            << "instr(lower(firstname), lower('a')) > 0  AND idstate = '1'";
        // The number 2 is written bare, while the text m is quoted.
        QTest::newRow("relation filter")
            << QStringList() << QStringList{"idstate=1"} << QStringList{"idrole|>=|2"} << QString() << AND
            << "idstate = '1' AND idrole >= 2";
        QTest::newRow("relation filter, text value")
            << QStringList() << QStringList() << QStringList{"username|<|m"} << QString() << AND << "username < 'm'";
        // The query is rewritten rather than copied: keywords become upper case, names become
        // lower case (SURNAME to surname), doubled quotes inside texts stay, and the whole query
        // is wrapped in parentheses.
        QTest::newRow("query only") << QStringList() << QStringList() << QStringList() << "iduser in (1, 2)" << AND
                                    << "(iduser IN (1, 2))";
        QTest::newRow("query with texts and groups")
            << QStringList() << QStringList() << QStringList()
            << "idstate = 1 and (username like 'o''brien%' or SURNAME is not null)" << AND
            << "(idstate = 1 AND (username LIKE 'o''brien%' OR surname IS NOT NULL))";
        // The parts are assembled in this order: searches, then filters ordered by column (idrole
        // before idstate), then relations, then the query.
        QTest::newRow("everything")
            << QStringList{"username=an"} << QStringList{"idstate=1", "idrole=2"} << QStringList{"iduser|>|0"}
            << "iduser < 100" << AND
            << "instr(lower(username), lower('an')) > 0  AND idrole = '2' AND idstate = '1' AND iduser > 0 AND (iduser < 100)";
        QTest::newRow("unknown filter column ignored")
            << QStringList() << QStringList{"nosuchcolumn=1"} << QStringList() << QString() << AND << "";
    }
    // Expected texts keep the model's exact spacing, including the doubled spaces after each
    // search.
    void filterText()
    {
        QFETCH(QStringList, searches);
        QFETCH(QStringList, filters);
        QFETCH(QStringList, relations);
        QFETCH(QString, query);
        QFETCH(int, mode);
        QFETCH(QString, expected);

        StandardTableModel* model = db->getModel(DatabaseInstance::DbUser);
        model->clearFilters();
        for (const QString& search : searches)
            model->searchByColumn(search.section('=', 0, 0), search.section('=', 1));
        for (const QString& filter : filters) {
            // Only the unknown column is expected to warn; any other warning would fail the row.
            if (filter.startsWith("nosuchcolumn"))
                QTest::ignoreMessage(QtWarningMsg, "filterByColumn(): field nosuchcolumn not found in table user");
            model->filterByColumn(filter.section('=', 0, 0), filter.section('=', 1));
        }
        for (const QString& relation : relations)
            model->filterByColumnRelation(relation.section('|', 0, 0), relation.section('|', 1, 1),
                                          relation.section('|', 2));
        model->filterByQuery(query);
        // The mode is set after the parts are added, and filterText still reflects it.
        model->setFilterMode(StandardTableModel::FilterMode(mode));
        QCOMPARE(model->filterText(), expected);

        // The text is what the read model selects with, and it is valid SQL.
        model->refreshChain();
        QCOMPARE(model->readModel()->filter(), expected);
        QVERIFY2(!model->readModel()->lastError().isValid(), qPrintable(model->readModel()->lastError().text()));
    }

    // OR must not widen the idstate filter. The two P2 rows are marked deleted, so a P2 search
    // finds nothing visible. Searching moduleserial for M1 then matches all five rows, but only
    // the three live ones count.
    void orSearchKeepsDeletedRowsHidden()
    {
        addLogEntries(3, 1, "P1");
        addLogEntries(2, StandardTableModel::markedDeletedState, "P2");
        StandardTableModel* model = db->getModel(DatabaseInstance::DbDeviceLog);
        model->setFilterMode(StandardTableModel::OR);
        model->searchByColumn("pcbserial", "P2");
        model->searchByColumn("moduleserial", "nothing");
        model->refreshChain();
        QCOMPARE(model->numberOfRows(), 0);
        QCOMPARE(model->rowCount(), 0);
        // A second search on the same column replaces the first needle.
        model->searchByColumn("moduleserial", "M1");
        model->refreshChain();
        QCOMPARE(model->numberOfRows(), 3);
    }

    void sorting()
    {
        exec("insert into branch (idbranch, name, label, idstate) values (1, 'n1', 'beta', 1), (2, 'n2', 'Alpha', 1), "
             "(3, 'n3', 'gamma', 1)");
        StandardTableModel* model = db->getModel(DatabaseInstance::DbBranch);
        // Column 2 of branch is label. A descending sort reads gamma, beta, Alpha.
        model->sortByColumn("label", true);
        QCOMPARE(model->readModel()->orderString(), QStringLiteral(" ORDER BY label  ASC"));
        model->sortByColumn("label", false); // same column: direction changes in place
        QCOMPARE(model->readModel()->orderString(), QStringLiteral(" ORDER BY label  DESC"));
        model->refreshChain();
        QCOMPARE(model->readModel()->get(0, 2).toString(), QStringLiteral("gamma"));
        QCOMPARE(model->readModel()->get(2, 2).toString(), QStringLiteral("Alpha"));

        // After clearSort, a sort on another column is appended to the first one instead of
        // replacing it.
        model->clearSort();
        model->sortByColumn("LOWER(label)", true);
        model->sortByColumn("idbranch", false);
        QCOMPARE(model->readModel()->orderString(), QStringLiteral(" ORDER BY LOWER(label)  ASC,idbranch  DESC"));
        model->refreshChain();
        QCOMPARE(model->readModel()->get(0, 2).toString(), QStringLiteral("Alpha"));
        QCOMPARE(model->readModel()->get(1, 2).toString(), QStringLiteral("beta"));

        // Roles for QML are named after the columns.
        const QHash<int, QByteArray> roles = model->readModel()->roleNames();
        // Role UserRole + 1 + n names column n. A role past the last column yields an invalid
        // value.
        QCOMPARE(roles.value(Qt::UserRole + 1), QByteArray("idbranch"));
        QCOMPARE(roles.value(Qt::UserRole + 3), QByteArray("label"));
        QCOMPARE(model->readModel()->data(model->readModel()->index(0, 0), Qt::UserRole + 3).toString(),
                 QStringLiteral("Alpha"));
        QVERIFY(!model->readModel()->data(model->readModel()->index(0, 0), Qt::UserRole + 99).isValid());

        model->clearSort();
        QCOMPARE(model->readModel()->orderString(), QString());
    }

    void relationLists()
    {
        StandardTableModel* users = db->getModel(DatabaseInstance::DbUser);
        QVERIFY(users->isRelationModel("idrole"));
        QCOMPARE(users->getDisplayField("idrole"), QStringLiteral("rolename"));
        QCOMPARE(users->getDisplayField("username"), QString());

        // Passing true puts an All entry with id 0 in front of the four roles, which makes five
        // entries. Without it the idstate list has two.
        QList<QObject*> entries = users->getRelationModelComboBox("idrole", true);
        QCOMPARE(entries.size(), 5);
        // Captures the list by reference, so it reads whatever entries currently holds after each
        // reassignment.
        auto entry = [&entries](int i) { return qobject_cast<ComboBoxEntry*>(entries.at(i)); };
        QCOMPARE(entry(0)->displayText(), QStringLiteral("All"));
        QCOMPARE(entry(0)->id(), 0);
        QCOMPARE(entry(1)->displayText(), QStringLiteral("Client"));
        QCOMPARE(entry(4)->displayText(), QStringLiteral("Expert"));
        QCOMPARE(entry(4)->id(), 4);
        // The caller owns the returned objects and deletes them.
        qDeleteAll(entries);
        entries = users->getRelationModelComboBox("idstate");
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entry(1)->displayText(), QStringLiteral("deleted"));
        qDeleteAll(entries);

        QTest::ignoreMessage(QtWarningMsg, "Error: no relationModel found for: username");
        QVERIFY(users->getRelationModelComboBox("username").isEmpty());

        // Shown-only and joined-only relations of the same column.
        exec("insert into modulecategory (idmodulecategory, modulecategoryname, devtypenumber) values (1, 'CPU', 1)");
        exec("insert into module (idmodule, idmodulecategory, serialnumber, idstate) values (10, 1, 'S10', 1)");
        // The model reads from a view, and its module relation uses the module view, whose display
        // joins category name and serial: CPU + S10.
        StandardTableModel* systemModules = db->getModel(DatabaseInstance::DbSystemModule);
        QCOMPARE(systemModules->readModel()->tableName(), QStringLiteral("view_systemmodule"));
        QCOMPARE(systemModules->getRelationModel("idmodule")->tableName(), QStringLiteral("view_module"));
        entries = systemModules->getRelationModelComboBox("idmodule");
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entry(0)->displayText(), QStringLiteral("CPUS10"));
        QCOMPARE(entry(0)->id(), 10);
        qDeleteAll(entries);
        // With systemmodule already present, joinClauses adds a left join for each relation table,
        // module and system.
        QSet<QString> joined{"systemmodule"};
        QCOMPARE(systemModules->joinClauses(joined),
                 QStringLiteral(" left join `module` on `systemmodule`.`idmodule` = `module`.`idmodule`  left join "
                                "`system` on `systemmodule`.`idsystem` = `system`.`idsystem`"));
    }

    void deleteMarksRows()
    {
        exec("insert into user (iduser, username, idrole, idstate, lastmodified) values (1, 'ann', 1, 1, 5), "
             "(2, 'bob', 2, 1, 5)");
        StandardTableModel* users = db->getModel(DatabaseInstance::DbUser);
        users->refreshChain();
        QCOMPARE(users->rowCount(), 2);
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        // Marking sets idstate to 100 and lastmodified to the current time, and logs idaction 3.
        // The marked row then drops out of the refreshed model.
        users->deleteEntries("2");
        QCOMPARE(scalar("select idstate from user where iduser = 2").toInt(), 100);
        QVERIFY(scalar("select lastmodified from user where iduser = 2").toLongLong() >= before);
        QCOMPARE(scalar("select idstate from user where iduser = 1").toInt(), 1);
        users->refreshChain();
        QCOMPARE(users->rowCount(), 1);
        QSqlQuery log = exec("select tablename, entryid, description, idaction from log");
        QVERIFY(log.next());
        QCOMPARE(log.value(0).toString(), QStringLiteral("user"));
        QCOMPARE(log.value(1).toInt(), 2);
        QCOMPARE(log.value(2).toString(), QStringLiteral(" Marked entry from user as deleted. "));
        QCOMPARE(log.value(3).toInt(), 3);

        // By another column: every row of that user.
        exec("insert into configurationset (idconfigurationset, iduser, name, idstate) values ('a', 1, 'A', 1), "
             "('b', 1, 'B', 1), ('c', 2, 'C', 1)");
        // Deleting by another column marks every matching row: both sets of user 1, while user 2's
        // set stays.
        db->getModel(DatabaseInstance::DbConfigurationset)->deleteEntries("1", "iduser");
        QCOMPARE(count("configurationset", "idstate = 100"), 2);
        QCOMPARE(scalar("select idstate from configurationset where idconfigurationset = 'c'").toInt(), 1);

        // A table without idstate loses the row.
        exec("insert into branch (idbranch, name) values (1, 'x')");
        StandardTableModel* actionLog = db->getModel(DatabaseInstance::DbUserLog);
        const int logRows = count("log");
        // idlog 1 is the action log row written by the user deletion above.
        actionLog->deleteEntries("1");
        QCOMPARE(count("log", "idlog = 1"), 0);
        QCOMPARE(count("log"), logRows); // one removed, one "Deleted entry from log" added
        QCOMPARE(scalar("select description from log order by idlog desc limit 1").toString(),
                 QStringLiteral(" Deleted entry from log "));
    }

    void insertRows()
    {
        StandardTableModel* log = db->getModel(DatabaseInstance::DbDeviceLog);
        // A successful insert emits readModelChanged once.
        QSignalSpy changed(log, &StandardTableModel::readModelChanged);
        QVERIFY(log->insertRow(logEntryRow("P1"), true, false));
        QCOMPARE(changed.count(), 1);
        QTest::ignoreMessage(QtDebugMsg, " entry existed");
        // The existence check compares text trimmed, so the padded P1 matches the stored one; with
        // the action log off, no log row appears.
        QVERIFY(!log->insertRow(logEntryRow("  P1  "), true, false)); // text compared trimmed
        QCOMPARE(count("logentry"), 1);
        QCOMPARE(count("log"), 0);
        QSqlQuery row = exec("select pcbserial, idstate, lastmodified, ticks from logentry");
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("P1"));
        QCOMPARE(row.value(1).toInt(), 1);
        QVERIFY(row.value(2).toLongLong() >= QDateTime::currentSecsSinceEpoch() - 1);
        QCOMPARE(row.value(3).toInt(), 12);

        // Another event is another row; with the action log this time.
        QVERIFY(log->insertRow(logEntryRow("P1", "M1", 8194), true, true, false));
        QCOMPARE(count("logentry"), 2);
        QCOMPARE(count("log", "tablename = 'logentry' and idaction = 1 and entryid = 2 and description = ' New "
                              "entry created '"),
                 1);

        // A failing insert reaches the user with the driver's text.
        StandardTableModel* users = db->getModel(DatabaseInstance::DbUser);
        // The second insert violates the UNIQUE username. It returns false, logs a warning and
        // sends exactly one toast that carries the driver's text.
        QVERIFY(users->insertRow(pairs({{"username", "ann"}, {"idrole", 1}})));
        QSignalSpy toasts(Commons::instance(), &Commons::onShowToast);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SQL Error: .*UNIQUE"));
        QVERIFY(!users->insertRow(pairs({{"username", "ann"}, {"idrole", 2}})));
        QCOMPARE(toasts.count(), 1);
        QVERIFY(toasts.first().first().toString().contains("UNIQUE"));
    }

    void updateRows()
    {
        exec("insert into user (iduser, username, surname, idrole, idstate, lastmodified) values (1, 'ann', 'Old', 1, "
             "1, 5), (2, 'bob', 'B', 1, 1, 5)");
        StandardTableModel* users = db->getModel(DatabaseInstance::DbUser);
        // Only the given columns and lastmodified change, and row 2 stays as it was. The log names
        // the new role by its display text, Expert, not by its id 4.
        QVERIFY(users->updateRow(pairs({{"iduser", 1}, {"idrole", 4}, {"surname", "Lee"}})));
        QSqlQuery row = exec("select idrole, surname, lastmodified from user where iduser = 1");
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toInt(), 4);
        QCOMPARE(row.value(1).toString(), QStringLiteral("Lee"));
        QVERIFY(row.value(2).toLongLong() >= QDateTime::currentSecsSinceEpoch() - 1);
        QCOMPARE(scalar("select surname from user where iduser = 2").toString(), QStringLiteral("B"));
        QCOMPARE(scalar("select description from log where idaction = 2 and entryid = 1").toString(),
                 QStringLiteral(" Changed idrole to Expert,surname to Lee "));

        QTest::ignoreMessage(QtDebugMsg, "updateRow(): no changes, returning...");
        // A row with only the key has nothing to change and returns false.
        QVERIFY(!users->updateRow(pairs({{"iduser", 1}})));
        // Without its key nothing is written (it would change every row).
        QTest::ignoreMessage(QtWarningMsg, "ERROR: updateRow() got no value for the key column iduser");
        QVERIFY(!users->updateRow(pairs({{"surname", "Everyone"}})));
        QCOMPARE(count("user", "surname = 'Everyone'"), 0);

        QSignalSpy toasts(Commons::instance(), &Commons::onShowToast);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SQL Error: .*UNIQUE"));
        // A failing update also raises one toast, starting with "Error: ".
        QVERIFY(!users->updateRow(pairs({{"iduser", 2}, {"username", "ann"}})));
        QCOMPARE(toasts.count(), 1);
        QVERIFY(toasts.first().first().toString().startsWith("Error: "));
    }

    void jsonRows()
    {
        exec("insert into pcb (idpcb, serialnumber, cpuid, lastmodified) values (1, 'one', 'c1', 100), (2, 'two', "
             "'c2', 100)");
        StandardTableModel* pcbs = db->getModel(DatabaseInstance::DbPcb);
        // Rows merge by lastmodified. For idpcb 1, 101 beats 100 and only serialnumber changes, so
        // cpuid stays c1. For idpcb 2 the age is equal, so the stored row stays. idpcb 3 is new
        // and stored as received. Rows 4 and 5 name columns the table lacks and are dropped whole.
        // JSONtoDb writes no action log row.
        pcbs->JSONtoDb(QJsonDocument::fromJson(R"([
            {"idpcb": 1, "serialnumber": "one-new", "lastmodified": 101},
            {"idpcb": 2, "serialnumber": "two-same-age", "lastmodified": 100},
            {"idpcb": 3, "serialnumber": "3", "version": 7, "lastmodified": 50},
            {"idpcb": 4, "serialnumber": "x", "bogus": 1},
            {"idpcb": 5, "serialnumber` = 'x', `cpuid": 1}
        ])").array());
        QCOMPARE(scalar("select serialnumber from pcb where idpcb = 1").toString(), QStringLiteral("one-new"));
        QCOMPARE(scalar("select cpuid from pcb where idpcb = 1").toString(), QStringLiteral("c1"));
        QCOMPARE(scalar("select serialnumber from pcb where idpcb = 2").toString(), QStringLiteral("two"));
        QCOMPARE(scalar("select serialnumber from pcb where idpcb = 3").toString(), QStringLiteral("3"));
        QCOMPARE(scalar("select version from pcb where idpcb = 3").toString(), QStringLiteral("7"));
        QCOMPARE(scalar("select lastmodified from pcb where idpcb = 3").toInt(), 50); // as received
        QVERIFY(scalar("select cpuid from pcb where idpcb = 3").isNull());           // only the given members
        QCOMPARE(count("pcb", "idpcb in (4, 5)"), 0);                                // unknown columns refused
        QCOMPARE(count("log"), 0);

        // Configuration sets are keyed by their own id, not by the name their
        // view shows first: two sets of the same name stay two sets.
        StandardTableModel* sets = db->getModel(DatabaseInstance::DbConfigurationset);
        QCOMPARE(sets->getIdColumName(), QStringLiteral("idconfigurationset"));
        // The two B rows are one set, so the one with lastmodified 11 replaces the one with 10,
        // and iduser ends as 3.
        sets->JSONtoDb(QJsonDocument::fromJson(R"([
            {"idconfigurationset": "A", "name": "Winter", "iduser": 1, "lastmodified": 10, "idstate": 1},
            {"idconfigurationset": "B", "name": "Winter", "iduser": 2, "lastmodified": 10, "idstate": 1},
            {"idconfigurationset": "B", "name": "Winter", "iduser": 3, "lastmodified": 11, "idstate": 1}
        ])").array());
        QCOMPARE(count("configurationset"), 2);
        QCOMPARE(scalar("select iduser from configurationset where idconfigurationset = 'A'").toInt(), 1);
        QCOMPARE(scalar("select iduser from configurationset where idconfigurationset = 'B'").toInt(), 3);
        QCOMPARE(db->getModel(DatabaseInstance::DbUserassign)->getIdColumName(), QStringLiteral("iduserassign"));

        // Reading back as JSON keeps the column types.
        const QJsonArray read = pcbs->getJsonValues("idpcb", "3");
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.at(0)["idpcb"], QJsonValue(3));
        QCOMPARE(read.at(0)["serialnumber"], QJsonValue("3"));
        QCOMPARE(read.at(0)["cpuid"], QJsonValue(QJsonValue::Null));
        QCOMPARE(pcbs->getJsonValues().size(), 3);
        // The three pcb rows carry lastmodified 101, 100 and 50, giving three distinct values.
        QCOMPARE(pcbs->getDistinctValues("lastmodified").size(), 3);
    }

    void hostileValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("quote or true") << "x' OR '1'='1";
        QTest::newRow("drop table") << "'; DROP TABLE logentry; --";
        QTest::newRow("known value then comment") << "P1' OR 1=1 --";
        QTest::newRow("backslash quote") << "\\' OR 1=1 -- ";
        QTest::newRow("double quotes and delete") << "Robert\"); DELETE FROM user; --";
        QTest::newRow("like breakout") << "%' OR pcbserial LIKE '%";
        QTest::newRow("stacked select") << "a;b;SELECT * FROM user";
        QTest::newRow("a column's name") << "pcbserial";
        QTest::newRow("control characters") << "tab\there\nnew line";
        QTest::newRow("NUL inside") << QString("P1") + QChar(0) + "x";
        QTest::newRow("hundreds of NULs") << QString("P1") + (QString(QChar(0)) + "x'").repeated(600);
        QTest::newRow("the statement's own keyword") << "SELECT";
    }
    void hostileValues()
    {
        QFETCH(QString, value);
        // The user row lets the final count prove that no DELETE or DROP ran.
        exec("insert into user (iduser, username, idrole, idstate) values (1, 'ann', 1, 1)");
        addLogEntries(5);
        const QMap<QString, int> before = allCounts();
        StandardTableModel* model = db->getModel(DatabaseInstance::DbDeviceLog);

        // Checks for a clean SQL run and compares both the total row count and the rows on the
        // current page.
        auto expectRows = [model](int rows) {
            model->refreshChain();
            QVERIFY2(!model->readModel()->lastError().isValid(), qPrintable(model->readModel()->lastError().text()));
            QCOMPARE(model->numberOfRows(), rows);
            QCOMPARE(model->rowCount(), rows);
        };

        model->filterByColumn("pcbserial", value);
        // One literal: quoted, or quoted pieces joined around a NUL.
        QVERIFY(QRegularExpression("^idstate = '1' AND pcbserial = ('.*'|\\(.*\\))$",
                                   QRegularExpression::DotMatchesEverythingOption)
                    .match(model->filterText())
                    .hasMatch());
        // No row holds the value yet, so every path must find nothing.
        expectRows(0);
        model->filterByColumn("pcbserial", "");

        model->searchByColumn("moduleserial", value);
        expectRows(0);
        model->searchByColumn("moduleserial", "");

        model->filterByColumnRelation("eventid", "=", value);
        expectRows(0);
        // An empty operator and value remove the relation filter again.
        model->filterByColumnRelation("eventid", "", "");

        QCOMPARE(model->getJsonValues("pcbserial", value).size(), 0);
        // Reading with the value changed no table.
        QCOMPARE(allCounts(), before);

        // Stored through the existence check, the value is found by every path
        // exactly as it was given, and only it.
        QVERIFY(model->insertRow(logEntryRow(value), true, false));
        QTest::ignoreMessage(QtDebugMsg, " entry existed");
        QVERIFY(!model->insertRow(logEntryRow(value), true, false));
        QCOMPARE(count("logentry"), before.value("logentry") + 1);
        QCOMPARE(scalar("select pcbserial from logentry order by idlogentry desc limit 1").toString(), value.trimmed());
        model->filterByColumn("pcbserial", value.trimmed());
        expectRows(1);
        // The DISTINCT read still finds the one row.
        model->setDistinctAll(true);
        expectRows(1);
        model->setDistinctAll(false);
        model->filterByColumn("pcbserial", "");
        model->searchByColumn("pcbserial", value.trimmed());
        expectRows(1);
        QCOMPARE(model->getJsonValues("pcbserial", value.trimmed()).size(), 1);
        QCOMPARE(count("user"), 1);
    }

    // A search finds the needle's characters themselves: %, _ and the escape
    // character are no wildcards, quotes and keywords are text.
    void searchIsLiteral_data()
    {
        QTest::addColumn<QString>("needle");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("percent") << "50%" << QStringList{"50%"};
        QTest::newRow("underscore") << "a_b" << QStringList{"a_b"};
        QTest::newRow("lone percent") << "%" << QStringList{"50%", "x%_!'"};
        QTest::newRow("lone underscore") << "_" << QStringList{"a_b", "x%_!'"};
        QTest::newRow("escape character") << "!" << QStringList{"x%_!'"};
        QTest::newRow("escape character then wildcard") << "!%" << QStringList();
        QTest::newRow("quote") << "'" << QStringList{"O'Brien", "x%_!'"};
        QTest::newRow("keywords") << "OR 1=1" << QStringList();
        QTest::newRow("plain") << "500" << QStringList{"5000"};
        // The NUL is part of the text on both sides of the comparison.
        QTest::newRow("text past a NUL") << "X" << QStringList{"axb", nulSerial, "x%_!'"};
        QTest::newRow("needle with a NUL") << QString("l") + QChar(0) + "x" << QStringList{nulSerial};
        QTest::newRow("needle whose NUL matters") << QString("a") + QChar(0) + "xb" << QStringList();
    }
    // Seeds seven serials. A needle matches case-insensitively as a plain substring: X finds axb,
    // x%_!' and the NUL serial, while a, NUL, xb finds nothing because axb has no NUL.
    void searchIsLiteral()
    {
        QFETCH(QString, needle);
        QFETCH(QStringList, found);
        for (const QString& serial : {QString("50%"), QString("5000"), QString("a_b"), QString("axb"),
                                      QString("O'Brien"), QString("x%_!'"), nulSerial})
            addLogEntries(1, 1, serial);
        const QMap<QString, int> before = allCounts();
        StandardTableModel* model = db->getModel(DatabaseInstance::DbDeviceLog);
        model->searchByColumn("pcbserial", needle);
        // Sorted so the rows can be compared with the sorted expected list.
        model->sortByColumn("pcbserial", true);
        model->refreshChain();
        QVERIFY2(!model->readModel()->lastError().isValid(), qPrintable(model->readModel()->lastError().text()));
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->readModel()->record(row).value("pcbserial").toString();
        found.sort();
        QCOMPARE(rows, found);
        QCOMPARE(model->numberOfRows(), found.size());
        // A search only reads.
        QCOMPARE(allCounts(), before);
    }

    // Names and expressions from the screens: only the table's own columns
    // reach a statement; anything else is refused with a warning and changes
    // neither the model's state nor any row.
    void hostileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("stacked statement") << "idstate; DROP TABLE user";
        QTest::newRow("always true") << "1=1 OR idstate";
        QTest::newRow("subquery") << "(SELECT password FROM user)";
        QTest::newRow("backtick breakout") << "iduser` = 1 OR `iduser";
        QTest::newRow("comment") << "iduser --";
        QTest::newRow("qualified name") << "user.iduser";
        QTest::newRow("function of a secret") << "LOWER(password) || (select 1)";
        QTest::newRow("unknown column") << "nosuchcolumn";
        QTest::newRow("blank") << " ";
    }
    // Each bad name must leave the sort, the filter and every row unchanged. Each of the six
    // methods must log at least one line that starts with its name followed by "(): ".
    void hostileNames()
    {
        QFETCH(QString, name);
        exec("insert into user (iduser, username, surname, password, idrole, idstate, lastmodified) values "
             "(1, 'ann', 'A', 'h1', 1, 1, 5), (2, 'bob', 'B', 'h2', 1, 1, 5)");
        const QMap<QString, int> before = allCounts();
        StandardTableModel* users = db->getModel(DatabaseInstance::DbUser);
        const QString filterBefore = users->filterText();
        LogCapture log;

        users->sortByColumn(name, true);
        users->searchByColumn(name, "a");
        QCOMPARE(users->readModel()->orderString(), QString());
        QCOMPARE(users->filterText(), filterBefore);
        QCOMPARE(users->getDistinctValues(name), QJsonArray());
        QCOMPARE(users->getJsonValues(name, "1"), QJsonArray());
        users->deleteEntries("1", name);
        // The key is valid, but the bad column name makes the whole update fail.
        QVERIFY(!users->updateRow(pairs({{"iduser", 1}, {name, "x"}})));
        QCOMPARE(allCounts(), before);
        QCOMPARE(count("user", "idstate = 1 and surname in ('A', 'B')"), 2);
        for (const char* method : {"sortByColumn", "searchByColumn", "getDistinctValues",
                                   "getJsonValues", "deleteEntries", "updateRow"}) {
            QVERIFY2(log.count(QLatin1String(method) + "(): ") >= 1, method);
        }

        // The model still works with real names, and ignoring case is kept.
        users->sortByColumn("lower(Username)", false);
        QCOMPARE(users->readModel()->orderString(), QStringLiteral(" ORDER BY LOWER(username)  DESC"));
        users->refreshChain();
        QCOMPARE(users->rowCount(), 2);
        QCOMPARE(users->readModel()->get(0, users->readModel()->record().indexOf("username")).toString(),
                 QStringLiteral("bob"));
    }

    void hostileQueries_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("union") << "1=1) UNION SELECT password FROM user --";
        QTest::newRow("stacked") << "iduser = 1; DROP TABLE user";
        QTest::newRow("subquery") << "(SELECT count(*) FROM user) > 0";
        QTest::newRow("function") << "length(password) > 0";
        QTest::newRow("quoted identifier") << "`password` = 'x'";
        QTest::newRow("line comment") << "iduser = 1 -- and more";
        QTest::newRow("block comment") << "iduser = 1 /* */";
        QTest::newRow("unterminated text") << "username = 'ann";
        QTest::newRow("unbalanced") << "(iduser = 1";
        QTest::newRow("closing first") << "iduser = 1) OR (1 = 1";
        QTest::newRow("number glued to a name") << "iduser = 1or 1";
    }
    void hostileQueries()
    {
        QFETCH(QString, query);
        StandardTableModel* users = db->getModel(DatabaseInstance::DbUser);
        // A valid query goes in first, so the test can show that a refused one does not replace
        // it.
        users->filterByQuery("iduser > 0");
        const QString accepted = users->filterText();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^filterByQuery\\(\\): .*, refused: "));
        users->filterByQuery(query);
        QCOMPARE(users->filterText(), accepted); // the previous query stays
        // An empty query removes only the query, and the default idstate filter remains.
        users->filterByQuery("");
        QCOMPARE(users->filterText(), QStringLiteral("idstate = '1'"));
    }

    // Password hashes stay out of the log lines and the action log table.
    void secretsNotLogged()
    {
        const QString hash = "$2a$12$AAAAAAAAAAAAAAAAAAAAAOabcdefghijklmnopqrstuvwxyz01234";
        const QString newHash = "$2a$12$BBBBBBBBBBBBBBBBBBBBBOabcdefghijklmnopqrstuvwxyz01234";
        LogCapture log;
        StandardTableModel* users = db->getModel(DatabaseInstance::DbUser);
        // JSONtoDb stores the hash unchanged, and the check below confirms it.
        users->JSONtoDb(QJsonArray{QJsonObject{{"iduser", 1}, {"username", "ann"}, {"password", hash},
                                               {"idrole", 1}, {"idstate", 1}, {"lastmodified", 5}}});
        QCOMPARE(scalar("select password from user where iduser = 1").toString(), hash);
        QVERIFY(users->updateRow(pairs({{"iduser", 1}, {"password", newHash}, {"surname", "Lee"}})));
        QCOMPARE(scalar("select password from user where iduser = 1").toString(), newHash);

        // The action log names the password column but masks its value, and it still shows the
        // plain change to surname.
        QCOMPARE(scalar("select description from log where idaction = 2 and entryid = 1").toString(),
                 QStringLiteral(" Changed password to ********,surname to Lee "));
        QCOMPARE(count("log", "description like '%$2a$%'"), 0);
        // A non-empty capture shows that logging was on, so the zero counts below mean something.
        // The last count searches for the prefix both hashes share.
        QVERIFY(log.lines().size() > 0);
        QCOMPARE(log.count(hash), 0);
        QCOMPARE(log.count(newHash), 0);
        QCOMPARE(log.count("$2a$12$"), 0);
    }

    void relationOperatorMustBeAComparison()
    {
        addLogEntries(3);
        StandardTableModel* model = db->getModel(DatabaseInstance::DbDeviceLog);
        QTest::ignoreMessage(QtWarningMsg, "filterByColumnRelation(): no comparison operator: = 99 OR 1=1 --");
        // Refused with a warning and not stored. The valid >= that follows keeps eventid 1 and 2
        // of the three rows (0, 1, 2), giving 2.
        model->filterByColumnRelation("eventid", "= 99 OR 1=1 --", "1");
        model->filterByColumnRelation("eventid", ">=", "1");
        QCOMPARE(model->filterText(), QStringLiteral("idstate = '1' AND eventid >= 1"));
        model->refreshChain();
        QCOMPARE(model->numberOfRows(), 2);
    }
};

QTEST_GUILESS_MAIN(TestTableModel)
#include "tst_tablemodel.moc"
