#pragma once

#include <QJsonObject>
#include <QString>

// Where results and errors go: results to stdout as text lines or, with
// --json, as one JSON object per line (so that monitor can stream); errors to
// stderr as "vantorctl: error: <cause>".
class CtlOutput
{
public:
    explicit CtlOutput(bool json) : m_json(json) {}

    void result(const QJsonObject& record, const QString& text) const;
    // Progress and notes that are not results: stderr in both modes.
    void note(const QString& text) const;
    // Reports the cause and returns the exit code, for `return out.fail(1, ..)`.
    int fail(int exitCode, const QString& cause) const;

private:
    bool m_json;
};

// Exit codes of every command.
enum CtlExit { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };
