// Release index and images from a real HTTP server, and update files the user
// drops into the documents folder.
#include "commons.h"
#include "firmwarereleases.h"
#include "localhttpserver.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
void writeFile(const QString& path, const QByteArray& content)
{
    // Creates missing parent folders first, so a channel folder need not exist beforehand.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
}
} // namespace

class TestFirmwareReleases : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir served;
    LocalHttpServer http;

    // The path below served where a channel's index and images must lie for the loopback server to
    // serve them.
    QString channelFolder(const QString& channel) const
    {
        return served.filePath("software/HelmixFirmware/" + channel);
    }

    // Refreshes the channel and waits until its index and images are handled.
    void refresh(FirmwareReleases& releases, const QString& channel, int expected)
    {
        QVERIFY(releases.refreshReleases(channel));
        QTRY_COMPARE(releases.releases().size(), expected);
    }

private slots:
    void initTestCase()
    {
        // MediatorAddress points the release code at the loopback server. RemoteBranch "master" is
        // the channel used when refreshReleases gets an empty string; indexWithTwoFiles relies on
        // this.
        Commons::instance()->setSettingsApplicationName("Vantor");
        QVERIFY(http.start(served.path()));
        Commons::instance()->setSetting("MediatorAddress", http.hostAndPort());
        Commons::instance()->setSetting("RemoteBranch", "master");
        // A blank line, a padded name and a path leaving the folder. The blank is expected to be
        // skipped and the padding trimmed, and the last entry must be ignored with a warning,
        // leaving two releases.
        writeFile(channelFolder("master") + "/index.txt",
                  "HelmixFirmware_24090904.crc\n\n   HelmixFirmware_24100101.crc  \n../../escape.crc\n");
        writeFile(channelFolder("master") + "/HelmixFirmware_24090904.crc", "old");
        writeFile(channelFolder("master") + "/HelmixFirmware_24100101.crc", "new");
        // Only whitespace lines, so no releases at all.
        writeFile(channelFolder("empty") + "/index.txt", "\n  \n");
        writeFile(channelFolder("beta") + "/index.txt", "HelmixFirmware_25010101.crc\n");
        writeFile(channelFolder("beta") + "/HelmixFirmware_25010101.crc", "beta");
    }

    // A hex stamp such as 24090904 reads as "24.09.09-04". Folder and ".local" are dropped first;
    // a name that is not hex, or is only four digits, is returned unchanged.
    void versionTexts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("release") << "HelmixFirmware_24090904.crc" << "24.09.09-04";
        QTest::newRow("local copy") << "/cache/HelmixFirmware_24100101.crc.local" << "24.10.01-01";
        QTest::newRow("not hex") << "HelmixFirmware_nightly.crc" << "nightly";
        QTest::newRow("short hex") << "HelmixFirmware_2409.crc" << "2409";
    }
    void versionTexts()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QCOMPARE(FirmwareReleases::versionText(file), text);
    }

    void offlineDoesNothing()
    {
        FirmwareReleases releases;
        // Never set online, so the refresh refuses and nothing changes.
        QVERIFY(!releases.refreshReleases(QString()));
        QCOMPARE(releases.latestVersion(), QStringLiteral("none"));
    }

    void indexWithTwoFiles()
    {
        FirmwareReleases releases;
        releases.setOnline(true);
        QTest::ignoreMessage(QtWarningMsg, "WARNING: ignoring release index entry ../../escape.crc");
        refresh(releases, QString(), 2);
        QCOMPARE(releases.latestVersions(), (QStringList{"24.09.09-04", "24.10.01-01"}));
        QCOMPARE(releases.latestVersion(), QStringLiteral("24.10.01-01"));
        QFile image(releases.imagePath("24.10.01-01"));
        QVERIFY(image.open(QIODevice::ReadOnly));
        QCOMPARE(image.readAll(), QByteArray("new"));
        // The entry that climbs out of the folder must not have been written two levels above the
        // cache.
        QVERIFY(!QFile::exists(FirmwareReleases::cacheFolder() + "/../../escape.crc"));

        // a second refresh finds the images in the cache
        QTest::ignoreMessage(QtWarningMsg, "WARNING: ignoring release index entry ../../escape.crc");
        QTest::ignoreMessage(QtInfoMsg, "Firmware HelmixFirmware_24090904.crc exists locally");
        QTest::ignoreMessage(QtInfoMsg, "Firmware HelmixFirmware_24100101.crc exists locally");
        QSignalSpy changed(&releases, &FirmwareReleases::releasesChanged);
        QVERIFY(releases.refreshReleases("master"));
        // Waits for at least two releasesChanged; the list must still hold two releases, so the
        // second refresh adds no duplicates.
        QTRY_VERIFY(changed.count() >= 2);
        QCOMPARE(releases.releases().size(), 2);
    }

    void emptyIndex()
    {
        FirmwareReleases releases;
        releases.setOnline(true);
        QSignalSpy changed(&releases, &FirmwareReleases::releasesChanged);
        QTest::ignoreMessage(QtInfoMsg, "No releases from index file!");
        QVERIFY(releases.refreshReleases("empty"));
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(releases.latestVersion(), QStringLiteral("none"));
    }

    // Switching from master to beta must remove master's downloaded images, but keep a .local copy
    // that is in the same cache.
    void channelSwitchDeletesOldImages()
    {
        FirmwareReleases releases;
        releases.setOnline(true);
        QTest::ignoreMessage(QtWarningMsg, "WARNING: ignoring release index entry ../../escape.crc");
        refresh(releases, "master", 2);
        const QString cache = FirmwareReleases::cacheFolder();
        writeFile(cache + "/HelmixFirmware_20010101.crc.local", "kept");
        refresh(releases, "beta", 1);
        QCOMPARE(releases.latestVersion(), QStringLiteral("25.01.01-01"));
        QVERIFY(!QFile::exists(cache + "/HelmixFirmware_24090904.crc"));
        QVERIFY(QFile::exists(cache + "/HelmixFirmware_20010101.crc.local"));
    }

    void localFilesOfferedOnce()
    {
        FirmwareReleases releases;
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        writeFile(documents + "/HelmixFirmware_24090904.crc", "mine");
        writeFile(documents + "/notes.txt", "not firmware");
        // Files in the documents folder whose names match a firmware image are offered with a "> "
        // prefix; notes.txt is ignored.
        releases.checkForLocalUpdateFiles();
        QCOMPARE(releases.latestVersions(), QStringList{"> 24.09.09-04"});
        writeFile(documents + "/HelmixFirmware_24090904.crc", "mine, newer");
        // A second check of the same name keeps a single entry but replaces the copy with the new
        // content, as the reads below expect.
        releases.checkForLocalUpdateFiles();
        QCOMPARE(releases.latestVersions(), QStringList{"> 24.09.09-04"});
        QFile copy(releases.imagePath("> 24.09.09-04"));
        QVERIFY(copy.fileName().endsWith(".crc.local"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("mine, newer"));
    }

    void missingIndexReportsError()
    {
        FirmwareReleases releases;
        releases.setOnline(true);
        QSignalSpy errors(&releases, &FirmwareReleases::downloadError);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error happened downloading a file: "));
        // A missing index yields one downloadError, its two log lines are expected, and no version
        // is known.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("ERROR: failed to download firmware update. error was:"));
        QVERIFY(releases.refreshReleases("nonexistent"));
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(releases.latestVersion(), QStringLiteral("none"));
    }
};

QTEST_GUILESS_MAIN(TestFirmwareReleases)
#include "tst_firmwarereleases.moc"
