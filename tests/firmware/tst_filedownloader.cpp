// Downloads from real HTTP servers on loopback: Python's http.server for plain
// files, and a small server of the test's own for a missing length and a
// connection that drops.
#include "filedownloader.h"
#include "localhttpserver.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Answers every request with the given raw response, then closes.
class RawHttpServer : public QTcpServer
{
public:
    // Sent verbatim, status line and headers included, so a test can send headers that a normal
    // server would add or leave out.
    QByteArray response;

    // Listening on port 0 lets the system choose a free port; url() reads it back with
    // serverPort().
    RawHttpServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // Answers only once a chunk contains the blank line that ends the request headers.
                if (!socket->readAll().contains("\r\n\r\n"))
                    return;
                socket->write(response);
                // Closing after the write ends the length-less HTTP/1.0 body, and it cuts off the
                // body that promised more bytes.
                socket->disconnectFromHost();
            });
            // Each socket deletes itself once the peer is gone.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        });
        listen(QHostAddress::LocalHost, 0);
    }
    QUrl url(const QString& path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(path)); }
};
} // namespace

class TestFileDownloader : public QObject
{
    Q_OBJECT

private:
    // Source files that http serves; cache receives the downloads.
    QTemporaryDir served;
    QTemporaryDir cache;
    LocalHttpServer http;

    QUrl source(const QString& name) const { return http.url(name); }
    QUrl target(const QString& name) const { return QUrl::fromLocalFile(cache.filePath(name)); }

private slots:
    // Two files: 100000 bytes of 'a', and the three bytes "bee".
    void initTestCase()
    {
        QFile a(served.filePath("a.crc"));
        QVERIFY(a.open(QIODevice::WriteOnly));
        a.write(QByteArray(100000, 'a'));
        a.close();
        QFile b(served.filePath("b.crc"));
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write("bee");
        b.close();

        QVERIFY(http.start(served.path()));
    }

    void batchOfTwo()
    {
        FileDownloader downloader;
        QSignalSpy files(&downloader, &FileDownloader::downloadFinished);
        QSignalSpy finished(&downloader, &FileDownloader::finished);
        QSignalSpy progress(&downloader, &FileDownloader::progress);
        // The "stable" tag passed with the batch is expected back both in finished and as the
        // second argument of each downloadFinished.
        downloader.downloadBatch({{source("a.crc"), target("a.crc")}, {source("b.crc"), target("b.crc")}}, "stable");
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(files.count(), 2);
        QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("stable"));
        QCOMPARE(files.at(1).at(1).toString(), QStringLiteral("stable"));
        QCOMPARE(QFileInfo(cache.filePath("a.crc")).size(), 100000);
        QFile b(cache.filePath("b.crc"));
        QVERIFY(b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), QByteArray("bee"));
        // Progress must end at exactly 1.0, while overallProgress() is expected back at 0.0 once
        // the batch has ended.
        QCOMPARE(progress.last().at(1).toDouble(), 1.0);
        QCOMPARE(downloader.overallProgress(), 0.0); // the batch is over
    }

    void missingFile()
    {
        FileDownloader downloader;
        QSignalSpy errors(&downloader, &FileDownloader::error);
        QSignalSpy finished(&downloader, &FileDownloader::finished);
        // Registered before the download, because the warning may come as soon as the event loop
        // runs.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error happened downloading a file: "));
        downloader.download(source("missing.crc"), target("missing.crc"), 1);
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).value<QNetworkReply::NetworkError>(), QNetworkReply::ContentNotFoundError);
        // Gives a late finished signal time to arrive, so its absence means something.
        QTest::qWait(50);
        QCOMPARE(finished.count(), 0);
        // A failed download must leave no file at the target.
        QVERIFY(!QFile::exists(cache.filePath("missing.crc")));
    }

    void serverWithoutLength()
    {
        RawHttpServer server;
        // No Content-Length, and the body "no length here" is 14 bytes; the progress must still
        // reach 1.0, and the file must hold all 14 bytes.
        server.response = "HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n\r\nno length here";
        FileDownloader downloader;
        QSignalSpy finished(&downloader, &FileDownloader::finished);
        QSignalSpy progress(&downloader, &FileDownloader::progress);
        downloader.download(server.url("x.crc"), target("nolength.crc"), 2);
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(progress.last().at(1).toDouble(), 1.0);
        QCOMPARE(QFileInfo(cache.filePath("nolength.crc")).size(), qint64(14));
    }

    void droppedConnection()
    {
        RawHttpServer server;
        // Promises 5000 bytes, sends 13, and closes: expected to be an error, with no
        // downloadFinished.
        server.response = "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\nonly a little";
        FileDownloader downloader;
        QSignalSpy errors(&downloader, &FileDownloader::error);
        QSignalSpy files(&downloader, &FileDownloader::downloadFinished);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error happened downloading a file: "));
        downloader.download(server.url("x.crc"), target("dropped.crc"), 3);
        QTRY_COMPARE(errors.count(), 1);
        QTest::qWait(50);
        QCOMPARE(files.count(), 0);
    }

    void unwritableTarget()
    {
        FileDownloader downloader;
        QSignalSpy errors(&downloader, &FileDownloader::error);
        QSignalSpy finished(&downloader, &FileDownloader::finished);
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^ERROR: cannot write downloaded file "));
        // The download succeeds but its folder does not exist, so writing fails; an error and a
        // critical message are expected, with no finished.
        downloader.download(source("b.crc"), QUrl::fromLocalFile(cache.filePath("no/such/dir/b.crc")), 4);
        QTRY_COMPARE(errors.count(), 1);
        QCOMPARE(finished.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestFileDownloader)
#include "tst_filedownloader.moc"
