/*
 * Parses the INI text of a data sheet into a two-level hash of lower-cased section names and key
 * names. Each key maps to its whole value and its comma-split parts. parse decodes the bytes and
 * goes line by line, keeping a pointer to the section that the last valid header opened. The
 * accessor methods lower-case their arguments and return empty results for anything absent. A key
 * given twice keeps its last value. A section header given twice adds to the same section.
 */
#include "ini_document.h"

#include <QTextCodec>

namespace kaco {

namespace {

// Data sheets are usually ASCII; older ones carry Latin-1 names.
QString decode(const QByteArray& text)
{
    QTextCodec::ConverterState state;
    const QString utf8 = QTextCodec::codecForName("UTF-8")->toUnicode(text.constData(), text.size(), &state);
    // A single invalid UTF-8 sequence makes the whole text be read as Latin-1 instead.
    return state.invalidChars == 0 ? utf8 : QString::fromLatin1(text);
}

QString unquote(const QString& text)
{
    // Quotes are removed only when they enclose the whole text: "\"abc\"" gives abc, while "\"a\"
    // b" is kept as it is.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}

// Splits a raw value at unquoted commas and drops an unquoted ";" comment.
void split_value(const QString& raw, QString& text, QStringList& parts)
{
    QString current;
    QString whole;
    bool quoted = false;
    // A ';' inside quotes is kept, and quote characters stay in the parts until unquote. For
    // example, "a,b", c ; note gives the parts [a,b] and [c], and the text "a,b", c (not unquoted,
    // since it does not end with a quote).
    for (const QChar c : raw) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char(';'))
            break;
        if (!quoted && c == QLatin1Char(',')) {
            parts << unquote(current.trimmed());
            current.clear();
        } else {
            current += c;
        }
        whole += c;
    }
    parts << unquote(current.trimmed());
    text = unquote(whole.trimmed());
}

} // namespace

IniDocument IniDocument::parse(const QByteArray& bytes)
{
    IniDocument document;
    const QString text = decode(bytes);
    QHash<QString, Value>* section = nullptr;
    // trimmed() also removes the '\r' of CRLF line ends.
    for (const QStringRef& raw_line : text.splitRef(QLatin1Char('\n'))) {
        const QString line = raw_line.trimmed().toString();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const int end = line.indexOf(QLatin1Char(']'));
            if (end < 0) {
                section = nullptr; // a broken header: its keys belong nowhere
                continue;
            }
            // The name runs up to the first ']', and anything after it is ignored. operator[]
            // creates the section even if no keys follow.
            section = &document.m_sections[line.mid(1, end - 1).trimmed().toLower()];
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        // Key lines before any header or after a broken one, lines without '=', and lines starting
        // with '=' are all dropped.
        if (!section || equals <= 0)
            continue;
        Value value;
        split_value(line.mid(equals + 1), value.text, value.parts);
        // insert replaces an earlier value of the same key.
        section->insert(line.left(equals).trimmed().toLower(), value);
    }
    return document;
}

bool IniDocument::has_section(const QString& section) const
{
    return m_sections.contains(section.toLower());
}

bool IniDocument::has_key(const QString& section, const QString& key) const
{
    const auto it = m_sections.constFind(section.toLower());
    return it != m_sections.constEnd() && it->contains(key.toLower());
}

QStringList IniDocument::keys(const QString& section) const
{
    // A missing section yields an empty list through the default-constructed inner hash.
    return m_sections.value(section.toLower()).keys();
}

QString IniDocument::value(const QString& section, const QString& key) const
{
    return m_sections.value(section.toLower()).value(key.toLower()).text;
}

QStringList IniDocument::list(const QString& section, const QString& key) const
{
    return m_sections.value(section.toLower()).value(key.toLower()).parts;
}

} // namespace kaco
