#pragma once

#include <QString>

// The process-wide log sink: every qDebug/qInfo/qWarning/qCritical line of every
// thread goes to standard error and to "Vantor.log" in the per-user cache folder.
namespace LogSink {

// Fixed when the program image is loaded, before any application name is set.
QString logFilePath();

// Creates the folder, deletes the previous run's file and installs the handler,
// so each run starts with an empty log.
void install();

} // namespace LogSink
