// The database as a whole: creation from the schema, migration, damaged
// files, the model factory, users stored locally, synchronisation bookkeeping
// and the rows sent to and received from the server.
#include "standardtablemodel.h"
#include "testdatabase.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>

using namespace TestDatabase;

// Most tests build their database inside the slot, since several need the file absent, damaged,
// locked, read-only or stale before the instance connects.
class TestDatabaseInstance : public QObject
{
    Q_OBJECT

private slots:
    // initSettings aborts unless run with a private temporary area, so the file deletions below
    // never touch a real data folder.
    void initTestCase() { initSettings(); }

    void firstStartCreatesSchema()
    {
        QFile::remove(localPath());
        // With no file and version 0, connecting must build the full schema and record version 3.
        Commons::instance()->setSetting(QStringLiteral("databaseVersion"), 0);
        {
            DatabaseInstance db;
            QVERIFY(db.connectDatabase(false, QString(), QString(), QString(), QString()));
            QVERIFY(QFile::exists(localPath()));
            QVERIFY(db.isDatabaseUsable());
            QCOMPARE(Commons::instance()->getSetting(QStringLiteral("databaseVersion")).toInt(), 3);

            // The instance works on the default connection, which is why the bare QSqlDatabase and
            // the exec helper see its tables.
            const QStringList tables = QSqlDatabase::database().tables(QSql::Tables);
            for (const char* table : {"action", "car", "configurationset", "module", "modulecategory", "modulepcb",
                                      "lastsync", "pcb", "system", "systemmodule", "log", "branch", "branchuser",
                                      "systemuser", "parameter", "parametersetting", "role", "state", "user",
                                      "userassign", "logentry"})
                QVERIFY2(tables.contains(QLatin1String(table)), table);
            QStringList views = QSqlDatabase::database().tables(QSql::Views);
            views.sort();
            QCOMPARE(views, QStringList({"view_branchuser", "view_configurationset", "view_logUser", "view_module",
                                         "view_modulepcb", "view_parametersetting", "view_report_logentries",
                                         "view_report_system", "view_systemmodule", "view_systemuser",
                                         "view_user", "view_userassign"}));

            // The seeded lookup rows are checked in id order: four roles, two states and three
            // actions.
            QCOMPARE(count("role"), 4);
            QCOMPARE(scalar("select group_concat(rolename, ',') from (select rolename from role order by idrole)")
                         .toString(),
                     QStringLiteral("Client,Instructor,Technician,Expert"));
            // Seeded roles carry lastmodified 100 and the active state.
            QCOMPARE(count("role", "lastmodified = 100 and idstate = 1"), 4);
            QCOMPARE(scalar("select group_concat(statename, ',') from (select statename from state order by idstate)")
                         .toString(),
                     QStringLiteral("active,deleted"));
            QCOMPARE(scalar("select group_concat(actionname, ',') from (select actionname from action order by "
                            "idaction)")
                         .toString(),
                     QStringLiteral("create,update,delete"));

            // The first, left-joined view_configurationset stays: a set of a
            // user without an instructor is still listed.
            exec("insert into configurationset (idconfigurationset, iduser, name) values ('set-1', 7, 'alone')");
            QCOMPARE(count("view_configurationset"), 1);
            QCOMPARE(QSqlDatabase::database().record("view_configurationset").fieldName(0), QStringLiteral("name"));
        }
        // Second start: the file is there, nothing is created.
        DatabaseInstance again;
        // With the file present and version 3 stored, checkMigration reports nothing and connect
        // returns false because it created nothing; the row inserted above is still there.
        QVERIFY(!again.checkMigration());
        QVERIFY(!again.connectDatabase(false, QString(), QString(), QString(), QString()));
        QCOMPARE(count("configurationset"), 1);
    }

    void migration_data()
    {
        QTest::addColumn<QVariant>("version");
        QTest::addColumn<bool>("offlineFile");
        // localRemoved is whether checkMigration deletes pandor_local.db; reported is its return
        // value.
        QTest::addColumn<bool>("localRemoved");
        QTest::addColumn<bool>("reported");
        QTest::newRow("current version") << QVariant(3) << false << false << false;
        QTest::newRow("older version") << QVariant(2) << false << true << true;
        QTest::newRow("no version") << QVariant() << false << true << true;
        // A version that is not a number counts as outdated, just like a missing one.
        QTest::newRow("version not a number") << QVariant("three") << false << true << true;
        // A leftover offline file with a current version: only the offline file goes, and that
        // alone makes checkMigration report.
        QTest::newRow("offline file, current version") << QVariant(3) << true << false << true;
        QTest::newRow("offline file, older version") << QVariant(1) << true << true << true;
    }
    void migration()
    {
        QFETCH(QVariant, version);
        QFETCH(bool, offlineFile);
        QFETCH(bool, localRemoved);
        QFETCH(bool, reported);

        // The returned instance is a temporary, destroyed at the end of this statement, so the
        // file is closed before checkMigration runs.
        fresh(); // a real database file of the current schema
        QVERIFY(QFile::exists(localPath()));
        const QString offline = QDir(DatabaseInstance::dataDirectory()).filePath("pandor_offline.db");
        if (offlineFile) {
            QFile file(offline);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        // An absent version is made by removing the key from the user-scope INI settings under the
        // names Commons reports.
        if (version.isValid())
            Commons::instance()->setSetting("databaseVersion", version);
        else
            QSettings(QSettings::IniFormat, QSettings::UserScope, Commons::instance()->settingsOrganisationName(),
                      Commons::instance()->settingsApplicationName())
                .remove("databaseVersion");

        DatabaseInstance db;
        QCOMPARE(db.checkMigration(), reported);
        QCOMPARE(QFile::exists(localPath()), !localRemoved);
        // The offline file is gone after checkMigration in every row.
        QVERIFY(!QFile::exists(offline));

        // A removed database is created anew by the following connect.
        QCOMPARE(db.connectDatabase(false, QString(), QString(), QString(), QString()), localRemoved);
        // Whether the file was kept or recreated, the instance ends up usable and the stored
        // version is 3.
        QVERIFY(db.isDatabaseUsable());
        QCOMPARE(Commons::instance()->getSetting("databaseVersion").toInt(), 3);
    }

    void damagedFileIsReportedAndKept_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("garbage") << QByteArray(8192, '\x5a');
        QByteArray header("SQLite format 3");
        header.append('\0');
        // The file starts with the SQLite header string, but what follows is not valid pages.
        QTest::newRow("sqlite header, torn pages") << header + QByteArray(4000, '\xff');
        // A zero-length file is reported as well, not turned into a new database.
        QTest::newRow("empty file") << QByteArray();
    }
    void damagedFileIsReportedAndKept()
    {
        QFETCH(QByteArray, content);
        QFile::remove(localPath());
        // fresh() is not called here, so the data folder may not exist yet.
        QDir().mkpath(DatabaseInstance::dataDirectory());
        {
            QFile file(localPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // With the current version stored, checkMigration does not delete the file, and connect
        // has to meet it.
        Commons::instance()->setSetting("databaseVersion", 3);
        QSignalSpy toasts(Commons::instance(), &Commons::onShowToast);

        DatabaseInstance db;
        QVERIFY(!db.checkMigration());
        // The expected critical message is registered before connecting; QtTest fails the test if
        // it never arrives.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^ERROR: local database .*pandor_local.db is not "
                                                               "usable and was left untouched: "));
        QVERIFY(!db.connectDatabase(false, QString(), QString(), QString(), QString()));
        QVERIFY(!db.isDatabaseUsable());
        // Exactly one toast, naming the file, tells the user.
        QCOMPARE(toasts.count(), 1);
        QVERIFY(toasts.first().first().toString().contains("pandor_local.db"));

        QFile file(localPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes must match what was written, proving nothing was repaired or replaced.
        QCOMPARE(file.readAll(), content);
    }

    // A good file that another program holds, or that takes no writes: the
    // message says so (not "damaged"), and the file is left as it was.
    void lockedOrReadOnlyFileIsReportedAndKept_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("locked by another process") << true;
        QTest::newRow("read-only file") << false;
    }
    void lockedOrReadOnlyFileIsReportedAndKept()
    {
        QFETCH(bool, locked);
        // Builds a good current file and closes it at once, so only the lock or the permissions
        // below stand in the way.
        fresh().reset();
        Commons::instance()->setSetting("databaseVersion", 3);
        QFile file(localPath());
        // A snapshot of the good file, compared at the end.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        QProcess holder;
        if (locked) {
            // Another process holds the file in an exclusive transaction until its input closes.
            holder.start(QStringLiteral("python3"),
                         {"-c", "import sqlite3, sys\n"
                                "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                "c.execute('BEGIN EXCLUSIVE')\n"
                                "print('locked', flush=True)\n"
                                "sys.stdin.read()\n",
                          localPath()});
            // Waiting for the printed word makes sure the exclusive lock is held before
            // connecting; the wait is capped at 20 seconds.
            QVERIFY(holder.waitForReadyRead(20000));
            QCOMPARE(holder.readAllStandardOutput().trimmed(), QByteArray("locked"));
        } else {
            // Both write bits are removed.
            QVERIFY(QFile::setPermissions(localPath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
            QFile probe(localPath());
            // If the file still opens for writing, permissions are not enforced for this process,
            // so the case cannot be shown; write permission is restored first so later tests can
            // delete the file.
            if (probe.open(QIODevice::ReadWrite)) {
                QFile::setPermissions(localPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                QSKIP("the super-user writes to read-only files");
            }
        }
        QSignalSpy toasts(Commons::instance(), &Commons::onShowToast);
        {
            DatabaseInstance db;
            // The message names the cause: a lock held by another program, or a file that takes no
            // writes.
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(locked ? "^ERROR: local database .* is locked by another program: "
                                                                          : "^ERROR: local database .* cannot be written: "));
            QVERIFY(!db.connectDatabase(false, QString(), QString(), QString(), QString()));
            QCOMPARE(toasts.count(), 1);
            const QString toast = toasts.first().first().toString();
            QVERIFY2(toast.contains(locked ? "in use by another program" : "read-only") && toast.contains("pandor_local.db"),
                     qPrintable(toast));
        }
        if (locked) {
            // Closing stdin ends the script's read, so it exits and its lock is released before
            // the file is read back.
            holder.closeWriteChannel();
            QVERIFY(holder.waitForFinished(20000));
        }
        // Write permission is restored in both cases so the following tests can remove the file.
        QFile::setPermissions(localPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    void modelFactory()
    {
        auto db = fresh();
        StandardTableModel* users = db->getModel(DatabaseInstance::DbUser);
        QVERIFY(users);
        // Models are created once per table and cached, so screens share the same object, filters
        // included.
        QCOMPARE(db->getModel(DatabaseInstance::DbUser), users);
        QCOMPARE(users->objectName(), QStringLiteral("userModel"));
        // Reads go through the view and writes to the plain table.
        QCOMPARE(users->readModel()->tableName(), QStringLiteral("view_user"));
        QCOMPARE(users->writeModel()->tableName(), QStringLiteral("user"));
        // The device log has no view and reads logentry directly.
        QCOMPARE(db->getModel(DatabaseInstance::DbDeviceLog)->readModel()->tableName(), QStringLiteral("logentry"));
        // DbNone and ids outside the enumeration return no model.
        QVERIFY(!db->getModel(DatabaseInstance::DbNone));
        QVERIFY(!db->getModel(DatabaseInstance::DbTables(22)));
        QVERIFY(!db->getModel(DatabaseInstance::DbTables(-1)));

        // No view_report_system_user exists: its model stays empty and says why.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error reading from view_report_system_user:"));
        // A model is still returned for a missing view; it just holds no rows.
        StandardTableModel* missing = db->getModel(DatabaseInstance::DbSystemUserReport);
        QVERIFY(missing);
        QCOMPARE(missing->rowCount(), 0);

        // The standard filter shows active rows only.
        QCOMPARE(users->filterText(), QStringLiteral("idstate = '1'"));

        // The action log shown for users reloads whenever the user list does.
        StandardTableModel* userLog = db->getModel(DatabaseInstance::DbUserLog);
        userLog->setPageSize(-1);
        userLog->refreshChain();
        const int before = userLog->rowCount();
        // The insert goes through the user model; the chained user log must show one more row
        // without being refreshed separately.
        users->insertRow({QVariantList{"username", "ann"}, QVariantList{"idrole", 1}});
        QCOMPARE(userLog->rowCount(), before + 1);
    }

    void localUser()
    {
        auto db = fresh();
        const QJsonObject ann{{"iduser", 5},       {"idrole", 2},          {"firstname", "Ann"},
                              {"surname", "Smith"}, {"idstate", 1},         {"username", "ann"},
                              {"password", "$2a$12$abcdefghijklmnopqrstuuQ0123456789012345678901234567890"}};
        // Taken before storing, as a lower bound for the lastmodified the row receives.
        const qint64 start = QDateTime::currentSecsSinceEpoch();
        db->setupLocalUser(ann);
        QSqlQuery row = exec("select iduser, firstname, surname, idrole, idstate, username, password, lastmodified "
                             "from user");
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toInt(), 5);
        QCOMPARE(row.value(2).toString(), QStringLiteral("Smith"));
        QCOMPARE(row.value(3).toInt(), 2);
        QCOMPARE(row.value(5).toString(), QStringLiteral("ann"));
        // The password hash is stored exactly as given.
        QCOMPARE(row.value(6).toString(), ann.value("password").toString());
        QVERIFY(row.value(7).toLongLong() >= start);
        QVERIFY(!row.next());

        // Stored again: still one row, with the new values.
        QJsonObject renamed = ann;
        renamed["surname"] = "Jones";
        db->setupLocalUser(renamed);
        // Storing the same iduser replaces the row rather than adding a second one.
        QCOMPARE(count("user"), 1);
        QCOMPARE(scalar("select surname from user where iduser = 5").toString(), QStringLiteral("Jones"));

        // An insert that fails (the name belongs to another user) keeps the old
        // row, so the user can still log in without the server.
        db->setupLocalUser(QJsonObject{{"iduser", 6}, {"username", "bob"}, {"idrole", 1}, {"idstate", 1}});
        // User 5 is given the username already held by user 6.
        QJsonObject clash = renamed;
        clash["username"] = "bob";
        // The unique constraint on username rejects the row, and the failure is logged as a
        // warning.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^SQL error: .*UNIQUE"));
        db->setupLocalUser(clash);
        // User 5 keeps its previous username.
        QCOMPARE(scalar("select username from user where iduser = 5").toString(), QStringLiteral("ann"));
    }

    void lastSyncBookkeeping()
    {
        auto db = fresh();
        // A key that was never set reads 0, and so does the maximum over an empty table.
        QCOMPARE(db->getLastSync(4), qint64(0));
        QCOMPARE(db->getMaxLastSync(), qint64(0));
        db->setLastSync(4, 1000);
        db->setLastSync(9, 500);
        QCOMPARE(db->getLastSync(4), qint64(1000));
        db->setLastSync(4, 900); // no lastmodified column: always overwritten
        QCOMPARE(db->getLastSync(4), qint64(900));
        QCOMPARE(count("lastsync"), 2);
        // The maximum is taken across keys: 900 for key 4 against 500 for key 9.
        QCOMPARE(db->getMaxLastSync(), qint64(900));

        // A local change is never older than the last synchronisation, even
        // when the PC clock runs behind the server's.
        const qint64 future = QDateTime::currentSecsSinceEpoch() + 100000;
        db->setLastSync(9, future);
        StandardTableModel* log = db->getModel(DatabaseInstance::DbDeviceLog);
        // With key 9 synced at now + 100000, changes are stamped now + 100001; after lowering it
        // to 10 the stamp falls back to the clock.
        QCOMPARE(log->changeTimestamp(), future + 1);
        QVERIFY(log->insertRow({QVariantList{"eventid", 1}}, false, false, false));
        // The inserted row is stamped with that timestamp.
        QCOMPARE(scalar("select lastmodified from logentry").toLongLong(), future + 1);
        db->setLastSync(9, 10);
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        QVERIFY(log->changeTimestamp() >= now && log->changeTimestamp() <= now + 1);
    }

    // The sync-up mark: a change made while a sync up is under way is dated
    // after the time it collects through, so confirming that time loses
    // nothing; the mark only rises and survives a new connection.
    void syncUpMark()
    {
        auto db = fresh();
        // A key without a confirmed mark reads 0.
        QCOMPARE(db->syncUpMark(4), qint64(0));
        StandardTableModel* log = db->getModel(DatabaseInstance::DbDeviceLog);
        QVERIFY(log->insertRow({QVariantList{"pcbserial", "before"}}, false, false, false));
        // through covers every change made so far, including the row just inserted.
        const qint64 through = db->beginSyncUp();
        QVERIFY(through >= scalar("select max(lastmodified) from logentry").toLongLong());
        QVERIFY(log->insertRow({QVariantList{"pcbserial", "after"}}, false, false, false));
        // A change after beginSyncUp is dated later than through, so it is sent next time.
        QVERIFY(scalar("select lastmodified from logentry order by idlogentry desc limit 1").toLongLong() > through);

        db->setSyncUpMark(4, through + 1);
        // A lower value is ignored: the mark only rises.
        db->setSyncUpMark(4, through - 50); // an older confirmation arriving late
        QCOMPARE(db->syncUpMark(4), through + 1);
        // Marks are kept per key; 5 was never set.
        QCOMPARE(db->syncUpMark(5), qint64(0));
        QJsonArray out;
        // Collecting group 0 from the mark returns one logentry table holding only the row added
        // after beginSyncUp.
        db->collectSyncUp(0, out, db->syncUpMark(4), 4);
        QCOMPARE(out.size(), 1);
        QCOMPARE(out.first().toObject().value("rows").toArray().size(), 1); // only the change after the collection

        // A new instance on the same file reads the mark back, and its change timestamps stay past
        // it.
        db.reset();
        db = std::make_unique<DatabaseInstance>();
        db->connectDatabase(false, QString(), QString(), QString(), QString());
        QCOMPARE(db->syncUpMark(4), through + 1);
        QVERIFY(db->getModel(DatabaseInstance::DbDeviceLog)->changeTimestamp() >= through + 1);
    }

    void syncUpStatements()
    {
        auto db = fresh();
        const QString configColumns =
            "DISTINCT(`configurationset`.`idconfigurationset`), `configurationset`.`iduser`, "
            "`configurationset`.`idcar`, `configurationset`.`name`, `configurationset`.`lastmodified`, "
            "`configurationset`.`idstate`";
        const QString joins = " left join `user` on `configurationset`.`iduser` = `user`.`iduser`  left join "
                              "`parametersetting` on `parametersetting`.`idconfigurationset` = "
                              "`configurationset`.`idconfigurationset`  left join `parameter` on "
                              "`parametersetting`.`idparameter` = `parameter`.`idparameter`";

        // Group 1 yields two statements, configuration sets then parameter settings, both built
        // over the same joins.
        QList<DatabaseInstance::SyncUpStatement> group1 = db->syncUpStatements(1, 0, 42);
        QCOMPARE(group1.size(), 2);
        QCOMPARE(group1.at(0).tableName, QStringLiteral("configurationset"));
        // With since 0, only active rows are selected; on later syncs the idstate filter is
        // dropped so rows marked deleted go up too.
        QCOMPARE(group1.at(0).text, "select " + configColumns + " from  `configurationset` " + joins
                                        + "  where (`configurationset`.`lastmodified` >= ? and "
                                          "`configurationset`.idstate = 1 ) ");
        // since is passed as a bound value, not written into the text.
        QCOMPARE(group1.at(0).values, QVariantList{qint64(0)});
        QCOMPARE(group1.at(1).tableName, QStringLiteral("parametersetting"));
        QVERIFY(group1.at(1).text.startsWith("select DISTINCT(`parametersetting`.`idparametersetting`), "
                                             "`parametersetting`.`value`, "));
        QVERIFY(group1.at(1).text.endsWith(" from  `configurationset` " + joins
                                           + "  where (`parametersetting`.`lastmodified` >= ? and "
                                             "`parametersetting`.idstate = 1 ) "));

        group1 = db->syncUpStatements(1, 1234, 42);
        QCOMPARE(group1.at(0).text, "select " + configColumns + " from  `configurationset` " + joins
                                        + "  where (`configurationset`.`lastmodified` >= ? ) ");
        QCOMPARE(group1.at(0).values, QVariantList{qint64(1234)});

        // Group 0 is logentry alone, without joins; at since 7 it carries no idstate filter.
        const QList<DatabaseInstance::SyncUpStatement> group0 = db->syncUpStatements(0, 7, 42);
        QCOMPARE(group0.size(), 1);
        QVERIFY(group0.at(0).text.startsWith("select DISTINCT(`logentry`.`idlogentry`), `logentry`.`timestamp`, "));
        QVERIFY(group0.at(0).text.endsWith("`logentry`.`idstate` from  `logentry`   where (`logentry`.`lastmodified` "
                                           ">= ? ) "));
        // Group 3 produces no statements.
        QVERIFY(db->syncUpStatements(3, 0, 42).isEmpty());
    }

    void collectSyncUp()
    {
        auto db = fresh();
        // Row 3 is marked deleted (idstate 100) and is the newest, at lastmodified 160.
        exec("insert into logentry (idlogentry, timestamp, ticks, eventid, argument, pcbserial, moduleserial, "
             "lastmodified, numberofstarts, leg, idstate) values (1, 100, 5, 8193, 7, 'P1', 'M1', 50, 3, 1, 1), "
             "(2, 200, 6, 8194, 0, 'P1', 'M1', 150, 3, 1, 1), (3, 300, 7, 8195, 0, 'P2', NULL, 160, 4, 2, 100)");
        exec("insert into configurationset (idconfigurationset, iduser, idcar, name, lastmodified, idstate) values "
             "('cs-a', 3, NULL, 'Set A', 120, 1), ('cs-b', 3, NULL, 'Set B', 10, 1)");
        exec("insert into parametersetting (idparametersetting, value, idparameter, idmodulecategory, "
             "idconfigurationset, lastmodified, idstate) values ('cs-a-1-4', '0.5', 4, 1, 'cs-a', 130, 1), "
             "('cs-b-1-4', '7', 4, 1, 'cs-b', 5, 1)");

        // First synchronisation: every active row.
        QJsonArray out;
        // Both groups append to the same array: logentry first, then configurationset and
        // parametersetting.
        db->collectSyncUp(0, out, 0, 3);
        db->collectSyncUp(1, out, 0, 3);
        QCOMPARE(out.size(), 3);
        QCOMPARE(out.at(0)["tablename"].toString(), QStringLiteral("logentry"));
        const QJsonArray logRows = out.at(0)["rows"].toArray();
        // Deleted row 3 is left out of the first synchronisation.
        QCOMPARE(logRows.size(), 2);
        QCOMPARE(logRows.at(0).toObject(),
                 QJsonObject({{"idlogentry", 1}, {"timestamp", 100}, {"ticks", 5}, {"eventid", 8193}, {"argument", 7},
                              {"pcbserial", "P1"}, {"moduleserial", "M1"}, {"lastmodified", 50},
                              {"numberofstarts", 3}, {"leg", 1}, {"idstate", 1}}));
        QCOMPARE(out.at(1)["tablename"].toString(), QStringLiteral("configurationset"));
        QCOMPARE(out.at(1)["rows"].toArray().size(), 2);
        // SQL NULL is sent as JSON null.
        QCOMPARE(out.at(1)["rows"].toArray().at(0)["idcar"], QJsonValue(QJsonValue::Null));
        QCOMPARE(out.at(2)["tablename"].toString(), QStringLiteral("parametersetting"));
        QCOMPARE(out.at(2)["rows"].toArray().size(), 2);
        QCOMPARE(out.at(2)["rows"].toArray().at(0)["value"].toString(), QStringLiteral("0.5"));

        // Later: rows changed since, including those marked deleted; a table
        // without changes contributes nothing.
        exec("update parametersetting set lastmodified = 1");
        out = QJsonArray();
        // Since 140: logentry rows 2 (150) and 3 (160, deleted) qualify, while sets (120, 10) and
        // settings (1) do not, so only one table is added.
        db->collectSyncUp(0, out, 140, 3);
        db->collectSyncUp(1, out, 140, 3);
        QCOMPARE(out.size(), 1);
        const QJsonArray changed = out.at(0)["rows"].toArray();
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.at(1)["idstate"].toInt(), 100);
        QCOMPARE(changed.at(1)["moduleserial"], QJsonValue(QJsonValue::Null));
    }

    // Users changed here go up with their assignments: the requesting user and
    // the users assigned to it, never another instructor's, never one marked deleted.
    void collectSyncUpUsers()
    {
        auto db = fresh();
        // User 5 is assigned to instructor 9, user 6 is marked deleted, and user 7 was last
        // changed at 50, below the since value used below.
        exec("insert into user (iduser, firstname, surname, idrole, idstate, username, password, lastmodified) values "
             "(3, 'Ines', 'Instructor', 2, 1, 'instructor', 'h3', 200), (4, 'Carla', 'Client', 1, 1, 'client', 'h4', 210), "
             "(5, 'Olga', 'Other', 1, 1, 'other', 'h5', 220), (6, 'Gone', 'Client', 1, 100, 'gone', 'h6', 230), "
             "(7, 'Old', 'Client', 1, 1, 'old', 'h7', 50)");
        exec("insert into userassign (iduserassign, iduserassignedto, iduser, lastmodified, idstate) values "
             "(1, 3, 4, 210, 1), (2, 9, 5, 220, 1), (3, 3, 6, 230, 1), (4, 3, 7, 50, 1)");
        QJsonArray out;
        // Group 2 since 100 for requester 3.
        db->collectSyncUp(2, out, 100, 3);
        QCOMPARE(out.size(), 2);
        QCOMPARE(out.at(0)["tablename"].toString(), QStringLiteral("user"));
        QSet<int> users;
        for (const QJsonValue& row : out.at(0)["rows"].toArray())
            users << row["iduser"].toInt();
        // 3 is the requester and 4 its active client; 5 belongs to instructor 9, 6 is deleted and
        // 7 is too old.
        QCOMPARE(users, QSet<int>({3, 4}));
        QCOMPARE(out.at(1)["tablename"].toString(), QStringLiteral("userassign"));
        const QJsonArray assignments = out.at(1)["rows"].toArray();
        // Of instructor 3's assignments, the one to deleted user 6 and the one older than 100 are
        // left out, leaving (1, 3, 4).
        QCOMPARE(assignments.size(), 1);
        QCOMPARE(assignments.at(0).toObject(), QJsonObject({{"iduserassign", 1}, {"iduserassignedto", 3}, {"iduser", 4},
                                                            {"lastmodified", 210}, {"idstate", 1}}));
    }

    void applySyncAll()
    {
        auto db = fresh();
        exec("insert into pcb (idpcb, serialnumber, lastmodified) values (1, 'old', 100), (2, 'keep', 500)");
        // Server rows win only when newer: pcb 1 (200 over 100) is replaced, pcb 2 (400 under 500)
        // keeps its local value, and pcb 3 is inserted.
        const QJsonArray answer = QJsonDocument::fromJson(R"([
            {"tablename": "pcb", "rows": [
                {"idpcb": 1, "serialnumber": "newer", "lastmodified": 200},
                {"idpcb": 2, "serialnumber": "older", "lastmodified": 400},
                {"idpcb": 3, "serialnumber": "fresh", "lastmodified": 300, "cpuid": "C3"}]},
            {"tablename": "nonsense", "rows": [{"id": 1}]},
            {"tablename": "system", "rows": [{"idsystem": 9, "systemname": "Van", "lastmodified": 1}]},
            {"tablename": "role", "rows": []}
        ])").array();
        // An unknown table name is logged and skipped without stopping the other tables.
        QTest::ignoreMessage(QtWarningMsg, "Error: no table named nonsense!");
        // One timing line per applied table, with its row count.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^sync 3 items of pcb took \\d+ms$"));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^sync 1 items of system took \\d+ms$"));
        db->applySyncAll(answer);
        QCOMPARE(scalar("select group_concat(serialnumber, ',') from (select serialnumber from pcb order by idpcb)")
                     .toString(),
                 QStringLiteral("newer,keep,fresh"));
        QCOMPARE(scalar("select cpuid from pcb where idpcb = 3").toString(), QStringLiteral("C3"));
        QCOMPARE(scalar("select systemname from system where idsystem = 9").toString(), QStringLiteral("Van"));
        // An empty row list for role leaves the four seeded roles in place.
        QCOMPARE(count("role"), 4);
    }
};

// No GUI application object is needed.
QTEST_GUILESS_MAIN(TestDatabaseInstance)
#include "tst_databaseinstance.moc"
