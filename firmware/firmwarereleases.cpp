/*
 * Builds the table of offered firmware images, from version text to local path. refreshReleases
 * downloads a channel's index into the cache folder, with the channel as the batch identifier.
 * When the index arrives, indexFileDownloaded drops another channel's cached images and the table,
 * and parseIndexFile adds the cached images the index names and batch-downloads the rest, which
 * enter through releaseDownloaded. checkForLocalUpdateFiles adds copies from the documents folder
 * under "> " keys, and releasesChanged follows the changes.
 */
#include "firmwarereleases.h"

#include "commons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QStandardPaths>
#include <QTextStream>
#include <QtDebug>

const QString FirmwareReleases::filePrefix = QStringLiteral("HelmixFirmware_");
const QString FirmwareReleases::fileSuffix = QStringLiteral(".crc");
const QString FirmwareReleases::localSuffix = QStringLiteral(".local");

namespace {
// Marks the keys of copied local images, so checkForLocalUpdateFiles can drop exactly those before
// adding them again.
const QString localKeyPrefix = QStringLiteral("> ");

QString imagePattern()
{
    // Matches downloaded image names but not the ".local" copies, whose names end in the local
    // suffix after the image suffix.
    return FirmwareReleases::filePrefix + QLatin1Char('*') + FirmwareReleases::fileSuffix;
}
} // namespace

FirmwareReleases::FirmwareReleases(QObject* parent)
    : QObject(parent)
{
    // The index download's batch identifier is the channel, which comes back here as the channel
    // argument.
    connect(&m_indexDownloader, &FileDownloader::downloadFinished, this,
            [this](const QString& fileName, const QVariant& channel) { indexFileDownloaded(fileName, channel.toString()); });
    connect(&m_imageDownloader, &FileDownloader::downloadFinished, this,
            [this](const QString& filePath) { releaseDownloaded(filePath); });
    for (FileDownloader* downloader : {&m_indexDownloader, &m_imageDownloader}) {
        connect(downloader, &FileDownloader::error, this, [this](QNetworkReply::NetworkError code) {
            qCritical().noquote() << "ERROR: failed to download firmware update. error was: "
                                  << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
            emit downloadError(code);
        });
    }
}

QString FirmwareReleases::latestVersion() const
{
    // QMap keys are sorted by string comparison, so this is the largest version text; a "> " key
    // compares above any key that starts with a digit.
    return m_releases.isEmpty() ? QStringLiteral("none") : m_releases.lastKey();
}

QString FirmwareReleases::versionText(const QString& fileName)
{
    // The local suffix is stripped before the image suffix, so a copy yields the same middle as
    // its image.
    QString middle = QFileInfo(fileName).fileName();
    if (middle.endsWith(localSuffix))
        middle.chop(localSuffix.size());
    if (middle.endsWith(fileSuffix))
        middle.chop(fileSuffix.size());
    if (middle.startsWith(filePrefix))
        middle.remove(0, filePrefix.size());
    bool hex = false;
    const uint version = middle.toUInt(&hex, 16);
    // Only exactly eight hexadecimal digits are read as a version number: "0000ABCD" goes to the
    // version formatter, while "beta" or a seven-digit middle comes back unchanged.
    if (!hex || middle.size() != 8)
        return middle;
    return Commons::instance()->getFwVersionString(int(version));
}

QString FirmwareReleases::cacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

QString FirmwareReleases::channelOrDefault(const QString& channel)
{
    return channel.isEmpty() ? Commons::instance()->getSetting(QStringLiteral("RemoteBranch")).toString() : channel;
}

QUrl FirmwareReleases::indexUrl(const QString& channel) const
{
    return QUrl(QStringLiteral("http://") + Commons::instance()->getSetting(QStringLiteral("MediatorAddress")).toString()
                + QStringLiteral("/software/HelmixFirmware/") + channel + QStringLiteral("/index.txt"));
}

QUrl FirmwareReleases::imageUrl(const QString& channel, const QString& fileName) const
{
    return QUrl(QStringLiteral("http://") + Commons::instance()->getSetting(QStringLiteral("MediatorAddress")).toString()
                + QStringLiteral("/software/HelmixFirmware/") + channel + QLatin1Char('/') + fileName);
}

bool FirmwareReleases::refreshReleases(const QString& channel)
{
    if (!m_online)
        return false;
    const QString effective = channelOrDefault(channel);
    QDir().mkpath(cacheFolder());
    m_indexDownloader.download(indexUrl(effective), QUrl::fromLocalFile(cacheFolder() + QStringLiteral("/index.txt")),
                               effective);
    return true;
}

void FirmwareReleases::indexFileDownloaded(const QString& fileName, const QString& channel)
{
    Q_UNUSED(fileName)
    if (channel != Commons::instance()->getSetting(QStringLiteral("RemoteBranch")).toString()) {
        // Another channel: the images of the old one go (".local" copies stay).
        QDir cache(cacheFolder());
        // With an empty channel, refreshReleases uses the setting itself, so only an explicitly
        // different channel empties the cache.
        for (const QString& image : cache.entryList({imagePattern()}, QDir::Files)) {
            // An empty image-in-use path matches nothing, so every matching image goes when none
            // is set.
            if (!m_imageInUse.isEmpty() && QFileInfo(cache.filePath(image)) == QFileInfo(m_imageInUse)) {
                qInfo().noquote() << "keeping " + image + ": it is being flashed";
                continue;
            }
            cache.remove(image);
        }
    }
    // The local "> " entries go too; parseIndexFile adds back only the index's images until
    // checkForLocalUpdateFiles runs again.
    m_releases.clear();
    emit channelLoaded(channel);
    emit releasesChanged();
    parseIndexFile(channel);
}

bool FirmwareReleases::isPlainFileName(const QString& name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != QLatin1String(".")
        && name != QLatin1String("..");
}

void FirmwareReleases::parseIndexFile(const QString& channel)
{
    const QString effective = channelOrDefault(channel);
    QStringList files;
    QFile index(cacheFolder() + QStringLiteral("/index.txt"));
    if (index.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream lines(&index);
        while (!lines.atEnd()) {
            // simplified trims the line and collapses inner whitespace, so blank lines and
            // trailing carriage returns are dropped.
            const QString name = lines.readLine().simplified();
            if (name.isEmpty())
                continue;
            // The index names files in the release folder, nothing else.
            if (!isPlainFileName(name)) {
                qWarning().noquote() << "WARNING: ignoring release index entry " + name;
                continue;
            }
            files.append(name);
        }
    }
    // A missing or empty index leaves the table as it was cleared, and nothing is downloaded.
    if (files.isEmpty()) {
        qInfo() << "No releases from index file!";
        return;
    }

    QList<QPair<QUrl, QUrl>> downloads;
    for (const QString& name : qAsConst(files)) {
        const QString path = cacheFolder() + QLatin1Char('/') + name;
        // An image already in the cache is offered at once, trusted by its name alone.
        if (QFile::exists(path)) {
            qInfo().noquote() << "Firmware " + name + " exists locally";
            m_releases.insert(versionText(name), path);
        } else {
            downloads.append({imageUrl(effective, name), QUrl::fromLocalFile(path)});
        }
    }
    // Emitted before the batch finishes; each downloaded image adds its entry later through
    // releaseDownloaded.
    emit releasesChanged();
    if (!downloads.isEmpty())
        m_imageDownloader.downloadBatch(downloads, effective);
}

void FirmwareReleases::releaseDownloaded(const QString& filePath)
{
    m_releases.insert(versionText(filePath), filePath);
    emit releasesChanged();
}

void FirmwareReleases::checkForLocalUpdateFiles()
{
    for (auto it = m_releases.begin(); it != m_releases.end();) {
        // Earlier copies are dropped first, so an image removed from the documents folder is no
        // longer offered.
        if (it.key().startsWith(localKeyPrefix))
            it = m_releases.erase(it);
        else
            ++it;
    }
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QDir().mkpath(cacheFolder());
    for (const QString& name : documents.entryList({imagePattern()}, QDir::Files)) {
        const QString copy = cacheFolder() + QLatin1Char('/') + name + localSuffix;
        // QFile::copy does not overwrite, so an older copy is removed first.
        QFile::remove(copy);
        const bool copied = QFile::copy(documents.filePath(name), copy);
        qInfo().noquote() << "did copy found update file " + name + ": " << copied;
        if (copied)
            m_releases.insert(localKeyPrefix + versionText(name), copy);
    }
    emit releasesChanged();
}
