#pragma once

#include <QMap>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QUrl>
#include <QVariant>

// Fetches files over HTTP into local files, in batches that share an identifier
// and a combined progress.
class FileDownloader : public QObject
{
    Q_OBJECT

public:
    explicit FileDownloader(QObject* parent = nullptr);

    void download(const QUrl& source, const QUrl& target, const QVariant& batchID);
    void downloadBatch(const QList<QPair<QUrl, QUrl>>& files, const QVariant& batchID);
    // Mean progress (0 to 1) of the downloads of the running batch.
    double overallProgress() const;

signals:
    void error(QNetworkReply::NetworkError code);
    void finished(QVariant batchID);
    void downloadFinished(QString filename, QVariant batchID);
    void progress(QVariant batchID, double progress);

private:
    void start(const QUrl& source, const QUrl& target, const QVariant& batchID);
    void setProgress(const QUrl& source, double value, const QVariant& batchID);
    bool fileReceived(QNetworkReply* reply, const QUrl& target, const QVariant& batchID);

    QNetworkAccessManager m_network;
    QMutex m_batchMutex;
    QMap<QUrl, double> m_progress;
};
