/*
 * Maps each JSON value's path to the line it starts on, in one pass over the raw bytes. A stack of
 * Container entries tracks the enclosing arrays and objects, and childPath builds a child's path
 * from the top entry. line then resolves a path, falling back to its parents.
 */
#include "jsonlocator.h"

#include <QVector>

namespace vehiclesim {

namespace {

// One open array or object; nextIndex counts array elements, and the path is the container's own
// path.
struct Container {
    bool isArray;
    QString path;
    int nextIndex = 0;
    QString pendingKey; // object: the key whose value comes next
};

// In array "modules" at index 2 this gives "modules[2]"; in the root object with pending key
// "name" it gives "name", with no leading dot.
QString childPath(const Container& c)
{
    if (c.isArray)
        return c.path + QLatin1Char('[') + QString::number(c.nextIndex) + QLatin1Char(']');
    return c.path.isEmpty() ? c.pendingKey : c.path + QLatin1Char('.') + c.pendingKey;
}

} // namespace

JsonLocator::JsonLocator(const QByteArray& text)
{
    QVector<Container> stack;
    int line = 1;
    bool expectKey = false;
    // Records the line of the value about to start under the top container; at top level it
    // returns an empty path, which becomes the root container's path.
    const auto valueStarts = [&]() -> QString {
        if (stack.isEmpty())
            return QString();
        const QString path = childPath(stack.last());
        m_lines.insert(path, line);
        return path;
    };
    for (int i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '\n') {
            ++line;
            continue;
        }
        if (c == '"') {
            QByteArray s;
            for (++i; i < text.size() && text.at(i) != '"'; ++i) {
                // A backslash skips the next character, so an escaped quote does not end the
                // string.
                if (text.at(i) == '\\')
                    ++i;
                else
                    s += text.at(i);
            }
            // A string counts as a key only where an object expects one; elsewhere it is a value.
            if (expectKey && !stack.isEmpty() && !stack.last().isArray) {
                stack.last().pendingKey = QString::fromUtf8(s);
                expectKey = false;
            } else {
                valueStarts();
            }
            continue;
        }
        switch (c) {
        case '{':
        case '[': {
            const QString path = valueStarts();
            stack.append(Container{c == '[', path, 0, QString()});
            expectKey = c == '{';
            break;
        }
        case '}':
        case ']':
            if (!stack.isEmpty())
                stack.removeLast();
            break;
        // A comma advances the array index or makes the next string a key again.
        case ',':
            if (!stack.isEmpty()) {
                if (stack.last().isArray)
                    ++stack.last().nextIndex;
                else
                    expectKey = true;
            }
            break;
        default:
            // Numbers, true, false, null: note the line where they start.
            if ((c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n') && !stack.isEmpty()) {
                valueStarts();
                // Skips the rest of the literal so that its later characters, such as the digits
                // of 123, are not taken as new values.
                while (i + 1 < text.size() && QByteArray(",]}\n \t\r").indexOf(text.at(i + 1)) < 0)
                    ++i;
            }
            break;
        }
    }
}

int JsonLocator::line(const QString& path) const
{
    QString p = path;
    while (!p.isEmpty()) {
        const auto it = m_lines.constFind(p);
        if (it != m_lines.constEnd())
            return it.value();
        const int cut = qMax(p.lastIndexOf(QLatin1Char('.')), p.lastIndexOf(QLatin1Char('[')));
        p = cut > 0 ? p.left(cut) : QString();
    }
    return 1;
}

int JsonLocator::lineOfOffset(const QByteArray& text, int offset)
{
    return 1 + text.left(qBound(0, offset, text.size())).count('\n');
}

} // namespace vehiclesim
