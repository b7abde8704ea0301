#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace kaco {

// The INI form of electronic data sheets: "[section]" headers and key=value
// lines, ";" starting a comment. Section and key names are matched without
// regard to case. A value with commas outside double quotes is also read as a
// list of its trimmed parts.
class IniDocument {
public:
    static IniDocument parse(const QByteArray& text);

    bool has_section(const QString& section) const;
    bool has_key(const QString& section, const QString& key) const;
    // Keys of a section, lower-cased.
    QStringList keys(const QString& section) const;
    // The whole value as one string (empty when absent).
    QString value(const QString& section, const QString& key) const;
    // The value's comma-separated parts.
    QStringList list(const QString& section, const QString& key) const;

private:
    struct Value {
        QString text;
        QStringList parts;
    };
    QHash<QString, QHash<QString, Value>> m_sections;
};

} // namespace kaco
