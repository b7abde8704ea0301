// The remote path: DatabaseInstance on a MySQL connection (QMYSQL driver)
// against a real MariaDB server that this test starts on loopback in its own
// temporary folder, and the table models working through it.
#include "standardtablemodel.h"
#include "testdatabase.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include <unistd.h>

using namespace TestDatabase;

namespace {

// Starts a private MariaDB server on a free loopback port, with its data, socket, pid and error
// log inside a temporary folder. It then creates a database, an account and the tables over a root
// connection on the server's Unix socket, and drives DatabaseInstance and its table models against
// it over TCP. initTestCase must succeed before any test slot runs, and a missing tool, a failed
// install or a server that never answers is a skip rather than a failure. cleanupTestCase drops
// the named admin connection and stops the server, killing it if it has not stopped after thirty
// seconds.
const QString adminConnection = QStringLiteral("admin");
// The database that initTestCase creates and grants to userName, and that the test slots connect
// to.
const QString databaseName = QStringLiteral("vantortest");
const QString userName = QStringLiteral("vantor");
// The password contains a single quote, and the CREATE USER statement in initTestCase spells it
// with that quote doubled, so the two must change together.
const QString password = QStringLiteral("s3cret'pw");

// The tables the remote test uses, in the server's dialect (the schema file
// is the local SQLite one; a server is expected to hold the same tables).
const char* const remoteSchema[] = {
    "CREATE TABLE `user` (`iduser` int NOT NULL AUTO_INCREMENT PRIMARY KEY, `firstname` varchar(45), `surname` "
    "varchar(45), `idrole` int, `idstate` int DEFAULT 1, `username` varchar(100) UNIQUE, `password` varchar(100), "
    "`lastmodified` int)",
    "CREATE TABLE `log` (`idlog` int NOT NULL AUTO_INCREMENT PRIMARY KEY, `tablename` varchar(100), `entryid` int, "
    "`description` mediumtext, `date` int, `idaction` int)",
    "CREATE TABLE `lastsync` (`iduser` int, `time` int NOT NULL)",
    "CREATE TABLE `pcb` (`idpcb` int NOT NULL PRIMARY KEY, `version` text, `serialnumber` text, `cpuid` text, "
    "`idstate` int DEFAULT 1, `lastmodified` int)",
    "CREATE TABLE `logentry` (`idlogentry` int NOT NULL AUTO_INCREMENT PRIMARY KEY, `timestamp` int, `ticks` int, "
    "`eventid` int, `argument` int, `pcbserial` varchar(100), `moduleserial` varchar(100), `lastmodified` int, "
    "`numberofstarts` int, `leg` int, `idstate` int DEFAULT 1)",
};

// Builds a row in the shape insertRow takes: each item is a two-item list of column name and
// value. Only pcbserial varies, so two calls with the same serial describe the same entry for the
// existence check.
QVariantList logEntryRow(const QString& pcbserial)
{
    QVariantList row;
    const QList<QPair<QString, QVariant>> pairs = {{"timestamp", 1700000000}, {"ticks", 9},       {"leg", 2},
                                                   {"numberofstarts", 3},     {"eventid", 8195},  {"argument", 1},
                                                   {"pcbserial", pcbserial},  {"moduleserial", "M"}};
    for (const auto& pair : pairs)
        row << QVariant(QVariantList{pair.first, pair.second});
    return row;
}

} // namespace

// All slots share one server, so state written by one slot is still on the server for the next.
class TestRemoteDatabase : public QObject
{
    Q_OBJECT

private:
    // The folder goes under VANTOR_TEST_TMP when that is set and under the system temp path
    // otherwise. The trailing XXXXXX becomes a unique suffix, and the folder is removed with this
    // object, taking the server's files with it.
    QTemporaryDir folder{qEnvironmentVariable("VANTOR_TEST_TMP", QDir::tempPath()) + "/mariadb-XXXXXX"};
    QProcess server;
    // Stays 0 until initTestCase picks a port; a check that it is above 0 guards the server start.
    int port = 0;

    QString path(const QString& name) const { return folder.filePath(name); }

    // Gives the last 2000 bytes of the server's error log for skip messages, or an empty text when
    // the log cannot be opened.
    QString serverLog() const
    {
        QFile log(path("error.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000)) : QString();
    }

    // database() is called with open set to false, so an open connection is reused and a closed
    // one is tried once. This makes each poll of the start-up wait a single attempt.
    bool adminConnects()
    {
        QSqlDatabase admin = QSqlDatabase::database(adminConnection, false);
        return admin.isOpen() || admin.open();
    }

    // On failure QVERIFY2 records the statement with the driver's text, but it returns only from
    // this helper, so initTestCase goes on with its next statement.
    void admin(const QString& statement)
    {
        QSqlQuery query(QSqlDatabase::database(adminConnection));
        QVERIFY2(query.exec(statement), qPrintable(statement + ": " + query.lastError().text()));
    }

    // Listening on port 0 lets the system choose an unused port. The probe closes when it goes out
    // of scope, which frees the port for mariadbd; 0 means listening failed.
    static int freeLoopbackPort()
    {
        QTcpServer probe;
        return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
    }

private slots:
    void initTestCase()
    {
        initSettings();
        if (!QSqlDatabase::isDriverAvailable("QMYSQL"))
            QSKIP("the QMYSQL driver is not installed (libqt5sql5-mysql)");
        // findExecutable searches only these directories, not PATH.
        const QStringList sbin = {"/usr/sbin", "/usr/bin", "/usr/local/sbin", "/usr/local/bin"};
        const QString installDb = QStandardPaths::findExecutable("mariadb-install-db", sbin);
        const QString serverBinary = QStandardPaths::findExecutable("mariadbd", sbin);
        if (installDb.isEmpty() || serverBinary.isEmpty())
            QSKIP("MariaDB server not installed (mariadb-server): remote database path not tested");
        QVERIFY(folder.isValid());

        QStringList asUser;
        // When the test runs as root, both MariaDB programs get --user=root so that they run under
        // that account.
        if (geteuid() == 0)
            asUser << "--user=root";
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        // --no-defaults keeps any option files on the machine from adding settings, so only these
        // arguments shape the data folder.
        install.start(installDb, QStringList{"--no-defaults", "--datadir=" + path("data"),
                                             "--auth-root-authentication-method=normal", "--skip-test-db"}
                                     + asUser);
        // Waits up to two minutes. A timeout or a nonzero exit code skips, quoting the last 1000
        // bytes of the merged output.
        if (!install.waitForFinished(120000) || install.exitCode() != 0)
            QSKIP(qPrintable("mariadb-install-db failed, remote database path not tested: "
                             + QString::fromLocal8Bit(install.readAll().right(1000))));

        port = freeLoopbackPort();
        QVERIFY(port > 0);
        server.start(serverBinary, QStringList{"--no-defaults", "--datadir=" + path("data"),
                                               "--socket=" + path("mysqld.sock"), "--port=" + QString::number(port),
                                               "--bind-address=127.0.0.1", "--pid-file=" + path("mysqld.pid"),
                                               "--log-error=" + path("error.log"), "--skip-log-bin",
                                               "--innodb-buffer-pool-size=16M"}
                                       + asUser);
        // Being started only means the process launched; the wait for accepted connections comes
        // below.
        if (!server.waitForStarted(10000))
            QSKIP("mariadbd did not start, remote database path not tested");

        // The admin connection uses its own name so it stays apart from the default connection
        // that DatabaseInstance opens. It logs in as root over the socket in the folder, with no
        // password set.
        QSqlDatabase adminDb = QSqlDatabase::addDatabase("QMYSQL", adminConnection);
        adminDb.setUserName("root");
        adminDb.setConnectOptions("UNIX_SOCKET=" + path("mysqld.sock"));
        // Start-up takes a few seconds; a server that stops on the way is a skip, not a failure.
        QTRY_VERIFY_WITH_TIMEOUT(adminConnects() || server.state() == QProcess::NotRunning, 60000);
        // The wait also ends when the server has stopped, and this second check tells that case
        // apart and turns it into a skip with the server log.
        if (!adminConnects())
            QSKIP(qPrintable("mariadbd did not accept connections, remote database path not tested: " + serverLog()));

        admin("CREATE DATABASE " + databaseName);
        // The account exists for both loopback host names, so the server matches it however it
        // names the client.
        for (const QString host : {"127.0.0.1", "localhost"}) {
            admin(QString("CREATE USER '%1'@'%2' IDENTIFIED BY 's3cret''pw'").arg(userName, host));
            admin(QString("GRANT ALL ON %1.* TO '%2'@'%3'").arg(databaseName, userName, host));
        }
        // Makes the schema statements below create their tables inside the test database.
        admin("USE " + databaseName);
        for (const char* statement : remoteSchema)
            admin(QString::fromLatin1(statement));
    }

    // The connection is closed and removed before the server stops, and no QSqlDatabase copy is
    // kept past the close call. terminate asks the process to end, and kill forces it after thirty
    // seconds.
    void cleanupTestCase()
    {
        QSqlDatabase::database(adminConnection, false).close();
        QSqlDatabase::removeDatabase(adminConnection);
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            if (!server.waitForFinished(30000))
                server.kill();
            server.waitForFinished(5000);
        }
    }

    void wrongPasswordIsRefused()
    {
        DatabaseInstance db;
        // The expected message must match as written, including the double space after "to".
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Could not connect to  database! .*Access denied"));
        QVERIFY(!db.connectDatabase(true, "127.0.0.1", databaseName, userName, "wrong", port));
        // A refused login leaves the instance unusable.
        QVERIFY(!db.isDatabaseUsable());
    }

    // One long slot, because each step builds on the rows left by the steps before it.
    void modelsOnTheServer()
    {
        DatabaseInstance db;
        QVERIFY(db.connectDatabase(true, "127.0.0.1", databaseName, userName, password, port));
        QVERIFY(db.isDatabaseUsable());
        QCOMPARE(QSqlDatabase::database().driverName(), QStringLiteral("QMYSQL"));
        // connectDatabase refuses a second connection once the instance is usable.
        QVERIFY(!db.connectDatabase(true, "127.0.0.1", databaseName, userName, password, port)); // already usable

        // Inserts with the existence check, and the action log.
        StandardTableModel* log = db.getModel(DatabaseInstance::DbDeviceLog);
        // The second insert of the same row is refused by the existence check, so logentry holds
        // one row and the action log one insert entry (idaction 1).
        QVERIFY(log->insertRow(logEntryRow("P1"), true, true));
        QTest::ignoreMessage(QtDebugMsg, " entry existed");
        QVERIFY(!log->insertRow(logEntryRow("P1"), true, true));
        QCOMPARE(count("logentry"), 1);
        QCOMPARE(count("log", "idaction = 1 and tablename = 'logentry'"), 1);

        // Values that would break out of a string literal on this server (which
        // also treats backslashes specially) stay values.
        const QStringList hostile = {"x' OR '1'='1", "\\' OR 1=1 -- ", "\\\\' OR 1=1 #", "'; DROP TABLE logentry; --",
                                     "P1\\", "pcbserial"};
        // Before a value is stored, filtering and searching by it must run without an SQL error
        // and find no row. Each value is then inserted so the loop below can look for it.
        for (const QString& value : hostile) {
            log->filterByColumn("pcbserial", value);
            log->refreshChain();
            QVERIFY2(!log->readModel()->lastError().isValid(), qPrintable(log->readModel()->lastError().text()));
            QCOMPARE(log->numberOfRows(), 0);
            log->filterByColumn("pcbserial", "");
            log->searchByColumn("moduleserial", value);
            log->refreshChain();
            QCOMPARE(log->numberOfRows(), 0);
            log->searchByColumn("moduleserial", "");
            QVERIFY(log->insertRow(logEntryRow(value), true, false, false));
        }
        // The P1 row plus one row per hostile value: 1 + 6 = 7.
        QCOMPARE(count("logentry"), 1 + hostile.size());
        // Each value finds exactly its own row. For example, the value ending in a backslash after
        // P1 does not match the plain P1 row.
        for (const QString& value : hostile) {
            log->filterByColumn("pcbserial", value);
            log->refreshChain();
            QCOMPARE(log->numberOfRows(), 1);
        }
        log->filterByColumn("pcbserial", "");

        // Marking a deletion, paging.
        log->deleteEntries("1");
        QCOMPARE(scalar("select idstate from logentry where idlogentry = 1").toInt(), 100);
        log->setPageSize(4);
        log->refreshChain();
        QCOMPARE(log->lastPage(), 2);
        log->nextPage();
        QCOMPARE(log->rowCount(), 2);

        // Synchronisation bookkeeping and rows both ways.
        db.setLastSync(7, 1000);
        db.setLastSync(7, 1200);
        QCOMPARE(db.getLastSync(7), qint64(1200));
        QCOMPARE(db.getMaxLastSync(), qint64(1200));
        // Three rows share one idpcb. The row with lastmodified 5 is older than the stored 10 and
        // is not applied; the row with 11 is newer and wins.
        db.applySyncAll(QJsonArray{QJsonObject{
            {"tablename", "pcb"},
            {"rows", QJsonArray{QJsonObject{{"idpcb", 1}, {"serialnumber", "A"}, {"lastmodified", 10}},
                                QJsonObject{{"idpcb", 1}, {"serialnumber", "older"}, {"lastmodified", 5}},
                                QJsonObject{{"idpcb", 1}, {"serialnumber", "newer"}, {"lastmodified", 11}}}}}});
        QCOMPARE(scalar("select serialnumber from pcb where idpcb = 1").toString(), QStringLiteral("newer"));

        QJsonArray out;
        // Only one table's rows come back, and they are the logentry rows. All seven are included,
        // and the second of them is the first hostile value, which was inserted second.
        db.collectSyncUp(0, out, 1, 7);
        QCOMPARE(out.size(), 1);
        QCOMPARE(out.at(0)["rows"].toArray().size(), 1 + hostile.size()); // the marked row travels too
        QCOMPARE(out.at(0)["rows"].toArray().at(1)["pcbserial"].toString(), hostile.first());
    }
};

QTEST_GUILESS_MAIN(TestRemoteDatabase)
#include "tst_remotedatabase.moc"
