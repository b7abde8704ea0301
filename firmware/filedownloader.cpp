#include "filedownloader.h"

#include <QSaveFile>
#include <QMetaEnum>
#include <QMutexLocker>
#include <QtDebug>

namespace {
QString errorName(QNetworkReply::NetworkError code)
{
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code));
}

QString localName(const QUrl& target)
{
    return target.isLocalFile() ? target.toLocalFile() : target.toString();
}
} // namespace

FileDownloader::FileDownloader(QObject* parent)
    : QObject(parent)
{
}

void FileDownloader::download(const QUrl& source, const QUrl& target, const QVariant& batchID)
{
    start(source, target, batchID);
}

void FileDownloader::downloadBatch(const QList<QPair<QUrl, QUrl>>& files, const QVariant& batchID)
{
    const QMutexLocker lock(&m_batchMutex);
    for (const auto& file : files)
        start(file.first, file.second, batchID);
}

double FileDownloader::overallProgress() const
{
    if (m_progress.isEmpty())
        return 0;
    double sum = 0;
    for (double value : m_progress)
        sum += value;
    return sum / m_progress.size();
}

void FileDownloader::start(const QUrl& source, const QUrl& target, const QVariant& batchID)
{
    qInfo().noquote() << "downloading " + source.toString() + " to " + target.toString() + "...";
    m_progress.insert(source, 0);
    QNetworkReply* reply = m_network.get(QNetworkRequest(source));

    connect(reply, &QNetworkReply::downloadProgress, this, [this, source, batchID](qint64 received, qint64 total) {
        // Without a length from the server the progress stays unknown (0) until
        // the file is complete.
        setProgress(source, total > 0 ? double(quint64(received)) / double(quint64(total)) : 0.0, batchID);
    });
    connect(reply, &QNetworkReply::errorOccurred, this, [this, reply](QNetworkReply::NetworkError code) {
        emit error(code);
        qWarning().noquote() << "Error happened downloading a file: " + reply->url().toString() << errorName(code);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, source, target, batchID] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            return;
        reply->disconnect(this);
        if (!fileReceived(reply, target, batchID))
            return;
        // Complete now, whatever the server said about the length.
        setProgress(source, 1.0, batchID);
        if (overallProgress() == 1.0) {
            emit finished(batchID);
            m_progress.clear();
            qInfo() << "finished downloading batch " << batchID;
        }
    });
}

void FileDownloader::setProgress(const QUrl& source, double value, const QVariant& batchID)
{
    m_progress.insert(source, value);
    const double overall = overallProgress();
    emit progress(batchID, overall);
    qDebug() << "progress: " << overall;
}

bool FileDownloader::fileReceived(QNetworkReply* reply, const QUrl& target, const QVariant& batchID)
{
    const QByteArray body = reply->readAll();
    // Written aside and renamed when complete: the cache trusts an image by its
    // name, so a file under that name must never be a part of one (a full disk,
    // the program stopped while writing).
    QSaveFile file(localName(target));
    const bool written = file.open(QIODevice::WriteOnly) && file.write(body) == body.size() && file.commit();
    if (!written) {
        // Reported, so that the batch's owner does not wait for a file that never comes.
        qCritical().noquote() << "ERROR: cannot write downloaded file " + file.fileName() + ": " + file.errorString();
        file.cancelWriting();
        emit error(QNetworkReply::UnknownContentError);
        return false;
    }
    qInfo().noquote() << "Downloaded file to: " + file.fileName() + " Bytes written: " + QString::number(body.size());
    emit downloadFinished(localName(target), batchID);
    return true;
}
