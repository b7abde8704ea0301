#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace vehiclesim {

// Finds the line of every value in a JSON text by its path ("modules[2].nodeId"),
// so that errors found after parsing can name the line. The text is assumed to be
// valid JSON (QJsonDocument has accepted it).
class JsonLocator
{
public:
    explicit JsonLocator(const QByteArray& text);

    // 1-based line of the value at path; for a path that is not in the text, the
    // line of its nearest present parent; 1 for the document itself.
    int line(const QString& path) const;

    // 1-based line of a byte offset (as QJsonParseError reports it).
    static int lineOfOffset(const QByteArray& text, int offset);

private:
    QHash<QString, int> m_lines;
};

} // namespace vehiclesim
