/*
 * Turns the words after the program name into CtlArguments fields, checking numbers and option
 * values on the way. The words are walked once, left to right: each recognised option sets a flag
 * or consumes the word after it, a repeated option keeps its last value, and the first word that
 * is not an option becomes the command while later ones are operands. Numeric values go through
 * number, which takes decimal or 0x hexadecimal up to a given maximum.
 */
#include "ctlarguments.h"

// When the result is false, value may already hold a parsed number, as with "300" and a max of
// 255.
bool CtlArguments::number(const QString& text, quint64 max, quint64& value)
{
    bool ok = false;
    const QString t = text.trimmed();
    // "0x1A" and "0X1a" both give 26; "0x" alone leaves nothing to parse and fails.
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = t.mid(2).toULongLong(&ok, 16);
    else if (!t.isEmpty() && t.at(0).isDigit()) // toULongLong would take "+5" and " 5"
        value = t.toULongLong(&ok, 10);
    // Text that starts neither with 0x nor with a digit takes no branch, so ok stays false.
    return ok && value <= max;
}

bool CtlArguments::number(const QString& text, quint64 max, const QString& what, quint64& value, QString& error)
{
    if (number(text, max, value))
        return true;
    // For example: "INDEX must be a number from 0 to 65535 (decimal or 0x hex), not "abc"".
    error = QStringLiteral("%1 must be a number from 0 to %2 (decimal or 0x hex), not \"%3\"").arg(what).arg(max).arg(text);
    return false;
}

bool CtlArguments::parse(const QStringList& words, QString& error)
{
    // Moves i onto the option's value, so the loop skips that word; fails when the option is the
    // last word.
    const auto valueOf = [&](int& i, QString& into) {
        if (i + 1 >= words.size()) {
            error = QStringLiteral("option %1 needs a value").arg(words.at(i));
            return false;
        }
        into = words.at(++i);
        return true;
    };
    // A count from 1 to max as the option's value.
    const auto countOf = [&](int& i, quint64 max, int& into) {
        QString text;
        quint64 n = 0;
        // valueOf has already advanced i, so words.at(i - 1) is the option name used in error
        // messages.
        if (!valueOf(i, text) || !number(text, max, words.at(i - 1), n, error))
            return false;
        // A count of 0 is rejected, so --attempts and --repeat are always at least 1.
        if (n == 0) {
            error = QStringLiteral("%1 must be at least 1").arg(words.at(i - 1));
            return false;
        }
        into = int(n);
        return true;
    };
    // Only words starting with "--" are options, apart from -h; a word such as "-5" becomes the
    // command or an operand.
    for (int i = 0; i < words.size(); ++i) {
        const QString& w = words.at(i);
        QString value;
        if (w == QLatin1String("--help") || w == QLatin1String("-h")) {
            help = true;
        } else if (w == QLatin1String("--json")) {
            json = true;
        } else if (w == QLatin1String("--clear")) {
            clear = true;
        } else if (w == QLatin1String("--segmented")) {
            segmented = true;
        } else if (w == QLatin1String("--quiet")) {
            quiet = true;
        } else if (w == QLatin1String("--fast")) {
            fast = true;
        } else if (w == QLatin1String("--log")) {
            if (!valueOf(i, logFile))
                return false;
        } else if (w == QLatin1String("--attempts")) {
            if (!countOf(i, 100, attempts))
                return false;
        } else if (w == QLatin1String("--iface")) {
            if (!valueOf(i, iface))
                return false;
        } else if (w == QLatin1String("--bus-server")) {
            if (!valueOf(i, busServer))
                return false;
            // Only the scheme is checked; host and port are not.
            if (!busServer.startsWith(QLatin1String("tcp://"))) {
                error = QStringLiteral("--bus-server takes tcp://host:port, not \"%1\"").arg(busServer);
                return false;
            }
        } else if (w == QLatin1String("--type")) {
            if (!valueOf(i, type))
                return false;
        } else if (w == QLatin1String("--timeout")) {
            quint64 ms = 0;
            // The upper limits, one hour for --timeout and one day for --duration in milliseconds,
            // keep the value inside an int.
            if (!valueOf(i, value) || !number(value, 3600000, QStringLiteral("--timeout (ms)"), ms, error))
                return false;
            timeoutMs = int(ms);
        } else if (w == QLatin1String("--repeat")) {
            if (!countOf(i, 10000000, repeat))
                return false;
        } else if (w == QLatin1String("--duration")) {
            quint64 ms = 0;
            if (!valueOf(i, value) || !number(value, 86400000, QStringLiteral("--duration (ms)"), ms, error))
                return false;
            durationMs = int(ms);
        } else if (w.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("unknown option %1").arg(w);
            return false;
        } else if (command.isEmpty()) {
            command = w;
        } else {
            operands << w;
        }
    }
    // --help alone is a complete command line; anything else needs a command word.
    if (command.isEmpty() && !help) {
        error = QStringLiteral("no command given");
        return false;
    }
    return true;
}
