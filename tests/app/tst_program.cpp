// The real program, started as a subprocess on the offscreen platform.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include <csignal>

// Starts the built program as a separate process and checks its log file and stored settings. The
// slots share the user's real cache folder and settings file, so each run sees what earlier runs
// left there.
class TestProgram : public QObject
{
    Q_OBJECT

private:
    // The program fixes its log path before it has a name: the bare cache folder.
    static QString cacheDir() { return qEnvironmentVariable("XDG_CACHE_HOME", QDir::homePath() + "/.cache"); }
    // Both helpers read XDG_CACHE_HOME at every call, and the child inherits this process's
    // environment, so test and program agree on the same file.
    static QString logPath() { return cacheDir() + QStringLiteral("/Vantor.log"); }

    // Starts the program, waits until its main window is up, ends it with SIGTERM.
    void runOnce(const QByteArray& runTag)
    {
        // If a QVERIFY below returns early, the QProcess destructor kills the child, so no run
        // outlives its slot.
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Every message the program prints is prefixed with the run tag, for example "first-run
        // main window loaded", so the lines of one run can be told apart from the next run's.
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QString::fromLatin1(runTag) + QStringLiteral(" %{message}"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VANTOR_EXECUTABLE), QStringList());
        QVERIFY(program.waitForStarted());
        QByteArray output;
        // readAllStandardError returns only bytes not yet read, so the output is collected across
        // polls; otherwise a marker split over two reads would never match. Polling stops after 30
        // s.
        QTRY_VERIFY_WITH_TIMEOUT((output += program.readAllStandardError()).contains("main window loaded"), 30000);
        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

private slots:
    void restartKeepsOnlyTheLastRunAndSettings()
    {
        runOnce("first-run");
        QFile log(logPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("first-run main window loaded"));
        log.close();

        // A user's choices survive, the release branch does not.
        {
            // The block ends the QSettings before the second run starts, so the new values are
            // written to the file the program reads.
            QSettings settings(QSettings::IniFormat, QSettings::UserScope, "Pandor", "Vantor");
            QCOMPARE(settings.value("RemoteBranch").toString(), QStringLiteral("master"));
            // The program must replace the branch with "master" on its next start, while the
            // user's values, including the empty username, must stay.
            settings.setValue("RemoteBranch", "develop");
            settings.setValue("language", "de");
            settings.setValue("username", "");
            settings.setValue("theme", 2);
        }

        runOnce("second-run");
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray secondLog = log.readAll();
        // The log is rewritten at each start, not appended to, so no line from the first run may
        // remain.
        QVERIFY(!secondLog.contains("first-run"));
        QVERIFY(secondLog.contains("second-run starting"));
        QVERIFY(secondLog.contains("second-run termination signal received"));

        QSettings settings(QSettings::IniFormat, QSettings::UserScope, "Pandor", "Vantor");
        QCOMPARE(settings.value("RemoteBranch").toString(), QStringLiteral("master"));
        QCOMPARE(settings.value("language").toString(), QStringLiteral("de"));
        QVERIFY(settings.contains("username"));
        QCOMPARE(settings.value("username").toString(), QString());
        QCOMPARE(settings.value("theme").toInt(), 2);
        QCOMPARE(settings.value("interfaces/autoConnect").toBool(), false);
    }

    void unwritableCacheStillStarts()
    {
        // The log folder cannot be created: messages still reach standard error.
        QFile::remove(logPath());
        // A plain file at the cache path keeps the program from creating its log folder there.
        QDir(cacheDir()).removeRecursively();
        QFile blocker(cacheDir());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        runOnce("no-log-file");
        // This succeeds only if the blocker is still a file, that is, if the program did not
        // replace it with a folder.
        QVERIFY(QFile::remove(cacheDir()));
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
