/*
 * Writes results, notes and errors as lines, flushing after each one so that a reader on a pipe
 * sees every line at once.
 */
#include "ctloutput.h"

#include <QJsonDocument>

#include <cstdio>

void CtlOutput::result(const QJsonObject& record, const QString& text) const
{
    // Compact JSON holds no newline, so each record stays on one line.
    const QByteArray line = m_json ? QJsonDocument(record).toJson(QJsonDocument::Compact) : text.toUtf8();
    std::fprintf(stdout, "%s\n", line.constData());
    std::fflush(stdout);
}

void CtlOutput::note(const QString& text) const
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
}

int CtlOutput::fail(int exitCode, const QString& cause) const
{
    std::fprintf(stderr, "vantorctl: error: %s\n", qPrintable(cause));
    std::fflush(stderr);
    return exitCode;
}
