#pragma once

#include "filedownloader.h"

#include <QMap>
#include <QObject>
#include <QStringList>

// The firmware releases on offer: the server's release index for a channel with
// its images downloaded into the cache folder, plus image files the user put in
// the documents folder (offered under "> " + version).
class FirmwareReleases : public QObject
{
    Q_OBJECT

public:
    static const QString filePrefix;   // "HelmixFirmware_"
    static const QString fileSuffix;   // ".crc"
    static const QString localSuffix;  // ".local"

    explicit FirmwareReleases(QObject* parent = nullptr);

    // Version text to the path of its image, ordered by version text.
    const QMap<QString, QString>& releases() const { return m_releases; }
    QStringList latestVersions() const { return m_releases.keys(); }
    QString latestVersion() const;
    QString imagePath(const QString& versionText) const { return m_releases.value(versionText); }

    // "24.09.09-04" for HelmixFirmware_24090904.crc; a middle part that is not a
    // hexadecimal version is shown as it stands.
    static QString versionText(const QString& fileName);

    QUrl indexUrl(const QString& channel) const;
    QUrl imageUrl(const QString& channel, const QString& fileName) const;
    static QString cacheFolder();

    bool isOnline() const { return m_online; }
    void setOnline(bool online) { m_online = online; }

    // Downloads the index of the channel (empty: the "RemoteBranch" setting);
    // false when offline.
    bool refreshReleases(const QString& channel);
    void indexFileDownloaded(const QString& fileName, const QString& channel);
    void parseIndexFile(const QString& channel);
    void releaseDownloaded(const QString& filePath);
    void checkForLocalUpdateFiles();

    // The image being flashed: a channel switch meanwhile does not delete it.
    void setImageInUse(const QString& path) { m_imageInUse = path; }

signals:
    void releasesChanged();
    // The index of the channel has been downloaded.
    void channelLoaded(const QString& channel);
    void downloadError(QNetworkReply::NetworkError code);

private:
    static QString channelOrDefault(const QString& channel);
    static bool isPlainFileName(const QString& name);

    FileDownloader m_indexDownloader;
    FileDownloader m_imageDownloader;
    QMap<QString, QString> m_releases;
    QString m_imageInUse;
    bool m_online = false;
};
