/*
 * Shared conversions between program values, SQL text and JSON. kindOf sorts a column's QMetaType
 * into integer, floating point, text or other, and convertForColumn and toJson choose their rule
 * by that kind. literal writes text as a driver-quoted SQL literal, splitting it around NUL
 * characters. containsCondition, numberOrLiteral and condition build filter text on top of
 * literal; condition tokenizes a caller's condition, keeps only known tokens and writes them anew.
 * fromJson goes the other way, turning incoming JSON members into values to bind.
 */
#include "sqlvalues.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>
#include <QStringList>

#include <cmath>

namespace SqlValues {

Kind kindOf(int metaType)
{
    switch (metaType) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return Kind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return Kind::Float;
    case QMetaType::QString:
        return Kind::Text;
    // Dates, byte arrays, booleans and every type not listed above land here, and callers treat
    // them as having no conversion rule.
    default:
        return Kind::Other;
    }
}

QVariant convertForColumn(int metaType, const QVariant& value)
{
    switch (kindOf(metaType)) {
    case Kind::Integer:
        return value.toLongLong();
    case Kind::Float:
        // Rounded through six-significant-digit text: 3.14159265 becomes 3.14159, and 1234567
        // becomes 1234570.
        return QString::number(value.toDouble(), 'g', 6).toDouble();
    case Kind::Text:
        // Surrounding whitespace is removed, so "  abc " is stored as "abc".
        return value.toString().trimmed();
    case Kind::Other:
        break;
    }
    // Invalid for Kind::Other, which insertRow takes as a value not to write.
    return QVariant();
}

namespace {
QString quoted(const QSqlDriver* driver, const QString& text)
{
    QSqlField field(QString(), QVariant::String);
    // The driver formats a null field as NULL; the empty string keeps the result an empty text
    // literal.
    field.setValue(text.isNull() ? QStringLiteral("") : text);
    return driver->formatValue(field);
}
// The terms joined by || as a balanced tree: a chain of one || per term
// would exceed SQLite's expression depth (1000) for a value with a few
// hundred NULs, and the statement would fail.
QString concatenation(const QStringList& terms, int begin, int end)
{
    // terms is never empty here: every value that reaches this point holds a NUL and so adds a
    // char(0) term.
    if (end - begin == 1)
        return terms.at(begin);
    // Three terms a, char(0), b split at 1 into (a || (char(0) || b)); nesting depth grows with
    // the logarithm of the term count, not with the count.
    const int middle = begin + (end - begin) / 2;
    return QLatin1Char('(') + concatenation(terms, begin, middle) + QStringLiteral(" || ")
           + concatenation(terms, middle, end) + QLatin1Char(')');
}
} // namespace

QString literal(const QSqlDriver* driver, const QString& value)
{
    if (!value.contains(QChar(0)))
        return quoted(driver, value);
    // For other servers the NULs are dropped and the rest is quoted as one literal.
    if (driver->dbmsType() != QSqlDriver::SQLite)
        return quoted(driver, QString(value).remove(QChar(0)));
    // SQLite's own char(0) joins the pieces, so the value is compared whole.
    QStringList terms;
    // "a\0b" splits into a and b and gives the terms 'a', char(0), 'b'. Empty pieces, from a NUL
    // at either end or two NULs in a row, add only the char(0) term and no literal.
    const QStringList parts = value.split(QChar(0));
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            terms << QStringLiteral("char(0)");
        if (!parts.at(i).isEmpty())
            terms << quoted(driver, parts.at(i));
    }
    return concatenation(terms, 0, terms.size());
}

QString containsCondition(const QSqlDriver* driver, const QString& column, const QString& needle)
{
    // SQLite's LIKE reads both sides only up to a NUL; instr and lower take
    // the whole text, and lower folds ASCII letters as LIKE does.
    if (driver->dbmsType() == QSqlDriver::SQLite) {
        return QStringLiteral("instr(lower(") + column + QStringLiteral("), lower(") + literal(driver, needle)
               + QStringLiteral(")) > 0");
    }
    // %, _ and ! are the characters LIKE treats specially once ! is the escape; needles without
    // any of them need no ESCAPE clause.
    static const QRegularExpression wildcard(QStringLiteral("([%_!])"));
    if (!needle.contains(wildcard))
        return column + QStringLiteral(" LIKE ") + literal(driver, QLatin1Char('%') + needle + QLatin1Char('%'));
    QString escaped = needle;
    // Each match gets a ! in front: "50%" becomes "50!%", matched by LIKE '%50!%%' ESCAPE '!'.
    escaped.replace(wildcard, QStringLiteral("!\\1"));
    return column + QStringLiteral(" LIKE ") + literal(driver, QLatin1Char('%') + escaped + QLatin1Char('%'))
           + QStringLiteral(" ESCAPE '!'");
}

QString condition(const QSqlDriver* driver, const QString& text,
                  const std::function<QString(const QString&)>& column, QString* error)
{
    // Words are matched against these without regard to case and written in upper case; every
    // other word must name a column.
    static const QStringList keywords{QStringLiteral("AND"),  QStringLiteral("OR"),   QStringLiteral("NOT"),
                                      QStringLiteral("IN"),   QStringLiteral("LIKE"), QStringLiteral("IS"),
                                      QStringLiteral("NULL"), QStringLiteral("BETWEEN")};
    // Two-character operators come first, so "<=" is not read as "<" followed by "=".
    static const QStringList operators{QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                       QStringLiteral("!="), QStringLiteral("=="), QStringLiteral("="),
                                       QStringLiteral("<"),  QStringLiteral(">")};
    // Every refusal returns the empty string, which callers take as refused; *error is set only
    // when a pointer is given.
    auto refuse = [error](const QString& why) {
        if (error)
            *error = why;
        return QString();
    };

    QStringList tokens;
    int depth = 0;
    int i = 0;
    const int n = text.size();
    while (i < n) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char(',')) {
            // depth counts open parentheses. A ")" with none open is refused at once, and any left
            // open is refused after the loop.
            depth += c == QLatin1Char('(') ? 1 : c == QLatin1Char(')') ? -1 : 0;
            if (depth < 0)
                return refuse(QStringLiteral("unbalanced parentheses"));
            tokens << QString(c);
            ++i;
            continue;
        }
        // Single and double quotes both delimit text, so "x" becomes a string value here, never a
        // quoted identifier. A doubled quote inside stands for one: 'O''Brien' gives O'Brien,
        // which literal then quotes again.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString value;
            int j = i + 1;
            bool closed = false;
            while (j < n) {
                if (text.at(j) == c) {
                    if (j + 1 < n && text.at(j + 1) == c) {
                        value += c;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                value += text.at(j++);
            }
            if (!closed)
                return refuse(QStringLiteral("unterminated text"));
            tokens << literal(driver, value);
            i = j + 1;
            continue;
        }
        // A minus counts as a sign only directly before a digit. Digits and dots are taken
        // together and must parse as a double, so 1.2.3 is refused; so is 3abc, a number running
        // into a letter or underscore.
        if (c.isDigit() || (c == QLatin1Char('-') && i + 1 < n && text.at(i + 1).isDigit())) {
            int j = i + 1;
            while (j < n && (text.at(j).isDigit() || text.at(j) == QLatin1Char('.')))
                ++j;
            bool isNumber = false;
            const QString number = text.mid(i, j - i);
            number.toDouble(&isNumber);
            if (!isNumber || (j < n && (text.at(j).isLetter() || text.at(j) == QLatin1Char('_'))))
                return refuse(QStringLiteral("malformed number at ") + text.mid(i, 12));
            tokens << number;
            i = j;
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            int j = i + 1;
            while (j < n && (text.at(j).isLetterOrNumber() || text.at(j) == QLatin1Char('_')))
                ++j;
            const QString word = text.mid(i, j - i);
            // Keywords are written in upper case whatever the input case. Other words go through
            // column, and an empty answer refuses the whole condition.
            if (keywords.contains(word.toUpper())) {
                tokens << word.toUpper();
            } else {
                const QString name = column(word);
                if (name.isEmpty())
                    return refuse(QStringLiteral("no column ") + word);
                tokens << name;
            }
            i = j;
            continue;
        }
        bool matched = false;
        for (const QString& op : operators) {
            if (text.midRef(i, op.size()) == op) {
                tokens << op;
                i += op.size();
                matched = true;
                break;
            }
        }
        // Any other character, such as ;, *, or a - not followed by a digit, refuses the
        // condition.
        if (!matched)
            return refuse(QStringLiteral("unexpected ") + text.mid(i, 12));
    }
    if (depth != 0)
        return refuse(QStringLiteral("unbalanced parentheses"));

    QString rebuilt;
    for (int t = 0; t < tokens.size(); ++t) {
        const QString& token = tokens.at(t);
        // No space goes at the start, before ) or ,, or after (, so tokens (, a, ",", b, ) rebuild
        // as "(a, b)". All other tokens are joined by one space, so "age>30" becomes "age > 30".
        const bool tight = t == 0 || token == QLatin1String(")") || token == QLatin1String(",")
                           || tokens.at(t - 1) == QLatin1String("(");
        if (!tight)
            rebuilt += QLatin1Char(' ');
        rebuilt += token;
    }
    return rebuilt;
}

QString numberOrLiteral(const QSqlDriver* driver, const QString& value)
{
    const QString trimmed = value.trimmed();
    bool isInteger = false;
    // Integers are tried first, so "42" stays 42 instead of passing through a double; " 42 " is
    // trimmed to 42.
    const qlonglong integer = trimmed.toLongLong(&isInteger);
    if (isInteger)
        return QString::number(integer);
    bool isNumber = false;
    const double number = trimmed.toDouble(&isNumber);
    // Only finite doubles, written with 17 significant digits so the value is kept exactly.
    // Infinities, NaN and any other text become a literal of the untrimmed value.
    if (isNumber && std::isfinite(number))
        return QString::number(number, 'g', 17);
    return literal(driver, value);
}

bool isComparisonOperator(const QString& relation)
{
    static const QStringList operators = {
        QStringLiteral("="),  QStringLiteral("=="), QStringLiteral("!="),   QStringLiteral("<>"),
        QStringLiteral("<"),  QStringLiteral("<="), QStringLiteral(">"),    QStringLiteral(">="),
        QStringLiteral("LIKE"), QStringLiteral("NOT LIKE"),
    };
    // simplified collapses inner whitespace, so "not   like" matches NOT LIKE; case is ignored.
    return operators.contains(relation.simplified(), Qt::CaseInsensitive);
}

QVariant fromJson(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Below 2^53 every whole double is exact, so 5.0 becomes the integer 5; 5.5 and larger
        // whole numbers stay doubles.
        if (std::floor(number) == number && std::fabs(number) < 9007199254740992.0)
            return qint64(number);
        return number;
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        // Booleans become 1 or 0. Null, arrays, objects and undefined give an invalid QVariant.
        return value.toBool() ? 1 : 0;
    default:
        return QVariant();
    }
}

QJsonValue toJson(int metaType, const QVariant& value)
{
    const Kind kind = kindOf(metaType);
    // Checked before the null test, so a NULL in a column of another kind is left out rather than
    // written as JSON null.
    if (kind == Kind::Other)
        return QJsonValue(QJsonValue::Undefined);
    if (value.isNull())
        return QJsonValue(QJsonValue::Null);
    switch (kind) {
    case Kind::Integer: {
        bool ok = false;
        const qint64 number = value.toLongLong(&ok);
        // Text that SQLite keeps in an integer column stays text rather than turning into 0.
        return ok ? QJsonValue(number) : QJsonValue(value.toString());
    }
    case Kind::Float:
        return value.toDouble();
    default:
        return value.toString();
    }
}

} // namespace SqlValues
