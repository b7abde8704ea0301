/*
 * Sends every Qt log message through one handler, which formats it with the current message
 * pattern, echoes it to standard error and appends it as UTF-8 to a file in the cache location. A
 * mutex serializes the handler across threads.
 */
#include "logsink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

#include <cstdio>
#include <memory>

namespace {

// This is computed during static initialization, so the cache path is resolved before any
// organization or application name is set.
const QString logFilePathAtLoad =
    QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Vantor.log");

QMutex sinkMutex;
std::unique_ptr<QFile> logFile;
bool logFileOpen = false;

void writeMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QMutexLocker lock(&sinkMutex);
    // The file is opened on the first message only. If opening fails, messages still reach
    // standard error and opening is not tried again.
    if (!logFile) {
        logFile = std::make_unique<QFile>(logFilePathAtLoad);
        logFileOpen = logFile->open(QIODevice::Append | QIODevice::Text);
    }

    const QString line = qFormatLogMessage(type, context, message);
    const QByteArray local = line.toLocal8Bit();
    std::fwrite(local.constData(), 1, size_t(local.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);

    if (logFileOpen) {
        logFile->write(line.toUtf8());
        logFile->write("\n");
        logFile->flush();
    }
}

} // namespace

QString LogSink::logFilePath()
{
    return logFilePathAtLoad;
}

void LogSink::install()
{
    QDir().mkpath(QFileInfo(logFilePathAtLoad).absolutePath());
    QFile::remove(logFilePathAtLoad);
    qInstallMessageHandler(writeMessage);
}
