/*
 * Reads and writes the one-line text form of a CAN frame, and converts that frame to and from the
 * CANopen message record. CanTrace::parse splits a line at blanks, checks the flags and interface
 * fields itself and hands the time and frame fields to the helpers above it. CanTrace::line writes
 * frames in the form parse accepts, with upper-case hex and without flags. CanTraceReader pulls
 * one bounded line at a time from a device, strips its line end, skips blank lines and counts
 * lines so that each error names one.
 */
#include "cantrace.h"

#include <QIODevice>

#include <chrono>

namespace {

// Returns the value of one hex digit of either case, or -1, which every caller treats as a bad
// character.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Hex digits as a number; false on anything else.
bool hexNumber(const QByteArray& text, quint32& value)
{
    value = 0;
    for (char c : text) {
        const int d = hexDigit(c);
        if (d < 0)
            return false;
        // Each digit shifts in four bits; the only caller passes three or eight digits, so 32 bits
        // never overflow.
        value = value << 4 | quint32(d);
    }
    // An empty field gives false even though the loop accepted it.
    return !text.isEmpty();
}

bool decimalNumber(const QByteArray& text, qint64& value)
{
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        // Digits only, with no sign; parseTime passes at most 12 digits, well inside qint64.
        value = value * 10 + (c - '0');
    }
    return !text.isEmpty();
}

// A byte as a printable token for messages.
QString shown(const QByteArray& text)
{
    QString s;
    // Only the first 24 bytes are shown, and non-printable ones become the replacement character,
    // so a binary line cannot garble a message.
    for (char c : text.left(24))
        s += c >= 0x20 && c < 0x7F ? QChar::fromLatin1(c) : QChar(0xFFFD);
    return text.size() > 24 ? s + QStringLiteral("...") : s;
}

// The flags some writers put after the frame (the direction: R received, T
// sent). They say nothing about the frame itself and are not kept.
bool isFlags(const QByteArray& field)
{
    if (field.isEmpty() || field.size() > 8)
        return false;
    for (char c : field) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

bool parseTime(const QByteArray& field, qint64& micros, QString& error)
{
    // "(seconds.micros)": candump writes ten digits of seconds and six of micros.
    const int dot = field.indexOf('.');
    // Example: "(1436509052.249713)" has 19 bytes with its dot at 11, so secondDigits is 10 and
    // microDigits is 19 - 11 - 2 = 6. With no dot, indexOf gives -1, so secondDigits is -2 and the
    // check fails.
    const int secondDigits = dot - 1, microDigits = field.size() - dot - 2;
    qint64 seconds = 0, fraction = 0;
    // Exactly six fraction digits are required, so the fraction stays below 1000000; mid stops
    // before the closing parenthesis.
    if (field.size() < 4 || !field.startsWith('(') || !field.endsWith(')') || secondDigits < 1 || secondDigits > 12
        || microDigits != 6 || !decimalNumber(field.mid(1, secondDigits), seconds)
        || !decimalNumber(field.mid(dot + 1, microDigits), fraction)) {
        error = QStringLiteral("time stamp \"%1\" is not (seconds.microseconds)").arg(shown(field));
        return false;
    }
    // 1436509052 seconds and 249713 microseconds give 1436509052249713.
    micros = seconds * 1000000 + fraction;
    return true;
}

bool parseFrame(const QByteArray& field, CanTraceFrame& frame, QString& error)
{
    const int hash = field.indexOf('#');
    if (hash < 0) {
        error = QStringLiteral("frame \"%1\" has no '#' between identifier and data").arg(shown(field));
        return false;
    }
    const QByteArray id = field.left(hash);
    const QByteArray rest = field.mid(hash + 1);
    // The digit count alone sets the format, so "00000123" is an extended identifier.
    if ((id.size() != 3 && id.size() != 8) || !hexNumber(id, frame.id)) {
        error = QStringLiteral("identifier \"%1\" is not three or eight hex digits").arg(shown(id));
        return false;
    }
    frame.extended = id.size() == 8;
    // Three hex digits reach FFF, above the 11-bit limit, so the range is checked separately.
    if (frame.id > (frame.extended ? 0x1FFFFFFFu : 0x7FFu)) {
        error = QStringLiteral("identifier %1 is out of range (%2)")
                    .arg(QString::fromLatin1(id), frame.extended ? QStringLiteral("at most 1FFFFFFF") : QStringLiteral("at most 7FF"));
        return false;
    }
    if (rest.startsWith('#')) {
        error = QStringLiteral("CAN FD frames (\"##\") are not supported");
        return false;
    }
    if (rest.startsWith('R') || rest.startsWith('r')) {
        frame.remote = true;
        // Only "R" or "R" with one hex digit is accepted. A non-digit gives -1 and A to F give 10
        // to 15, and both fail the range check.
        const int length = rest.size() == 2 ? hexDigit(rest.at(1)) : 0;
        if (rest.size() > 2 || length < 0 || length > 8) {
            error = QStringLiteral("remote frame \"%1\" takes at most a length from 0 to 8 after 'R'").arg(shown(rest));
            return false;
        }
        frame.length = quint8(length);
        return true;
    }
    // An even count of at most 16 characters gives 0 to 8 bytes; "123#" is a valid frame with no
    // data.
    if (rest.size() % 2 != 0 || rest.size() > 16) {
        error = QStringLiteral("data \"%1\" is not up to eight bytes of two hex digits").arg(shown(rest));
        return false;
    }
    frame.length = quint8(rest.size() / 2);
    for (int i = 0; i < frame.length; ++i) {
        const int high = hexDigit(rest.at(2 * i)), low = hexDigit(rest.at(2 * i + 1));
        if (high < 0 || low < 0) {
            error = QStringLiteral("data \"%1\" has a character that is no hex digit").arg(shown(rest));
            return false;
        }
        frame.data[size_t(i)] = quint8(high << 4 | low);
    }
    return true;
}

} // namespace

CanTraceFrame CanTraceFrame::fromMessage(const kaco::Message& message, qint64 micros, const QByteArray& interface)
{
    CanTraceFrame frame;
    frame.micros = micros;
    frame.interface = interface;
    // A COB-ID above 0x7FF is sent as an extended identifier.
    frame.id = message.cob_id;
    frame.extended = message.cob_id > 0x7FF;
    frame.remote = message.rtr;
    // The clamp keeps the record from claiming more bytes than its array holds.
    frame.length = qMin<quint8>(message.len, 8);
    if (!frame.remote)
        frame.data = message.data;
    return frame;
}

bool CanTraceFrame::toMessage(kaco::Message& message) const
{
    // Example: 0x123 marked extended fails, as does 0x12345; 0x800 marked extended passes.
    if (extended != (id > 0x7FF) || id > 0xFFFF)
        return false;
    message = kaco::Message();
    message.cob_id = quint16(id);
    message.rtr = remote;
    message.len = length;
    if (!remote)
        message.data = data;
    return true;
}

bool CanTraceFrame::operator==(const CanTraceFrame& o) const
{
    // Data bytes count only up to the length and not at all for remote frames, so bytes left past
    // the payload do not make two frames differ.
    return micros == o.micros && interface == o.interface && id == o.id && extended == o.extended && remote == o.remote
           && length == o.length && (remote || std::equal(data.begin(), data.begin() + length, o.data.begin()));
}

namespace CanTrace {

QByteArray line(const CanTraceFrame& frame)
{
    static const char digits[] = "0123456789ABCDEF";
    // Seconds are padded to ten digits and micros to six, the layout parseTime reads. The
    // identifier is upper-case hex padded to three or eight digits by its format.
    QByteArray out = QByteArray("(") + QByteArray::number(frame.micros / 1000000).rightJustified(10, '0') + '.'
                     + QByteArray::number(frame.micros % 1000000).rightJustified(6, '0') + ") " + frame.interface + ' '
                     + QByteArray::number(frame.id, 16).toUpper().rightJustified(frame.extended ? 8 : 3, '0') + '#';
    if (frame.remote) {
        out += 'R';
        // Length 0 writes a bare "R", which parse reads back as length 0.
        if (frame.length > 0)
            out += digits[frame.length & 0xF];
    } else {
        // The i < 8 bound keeps a length above 8 from reading past the array.
        for (int i = 0; i < frame.length && i < 8; ++i)
            out.append(digits[frame.data[size_t(i)] >> 4]).append(digits[frame.data[size_t(i)] & 0xF]);
    }
    return out + '\n';
}

bool parse(const QByteArray& line, CanTraceFrame& frame, QString& error)
{
    frame = CanTraceFrame();
    // Two blanks in a row make an empty field, which fails either here or in the check of the
    // field that moves into its place.
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() < 3 || fields.size() > 4 || fields.at(1).isEmpty()) {
        error = fields.size() < 3 ? QStringLiteral("truncated: a line is \"(seconds.micros) interface id#data\"")
                                  : QStringLiteral("not \"(seconds.micros) interface id#data [flags]\" (one blank between the fields)");
        return false;
    }
    if (fields.size() == 4 && !isFlags(fields.at(3))) {
        error = QStringLiteral("flags \"%1\" after the frame are not one to eight letters (such as R or T)").arg(shown(fields.at(3)));
        return false;
    }
    // Bytes at or below the blank and from DEL up are refused, so the interface that line writes
    // back stays one field.
    for (char c : fields.at(1)) {
        if (c <= 0x20 || c >= 0x7F) {
            error = QStringLiteral("interface name \"%1\" has a character that is not printable").arg(shown(fields.at(1)));
            return false;
        }
    }
    frame.interface = fields.at(1);
    // The time is parsed before the frame, so the error reported is the time's when both fields
    // are bad.
    return parseTime(fields.at(0), frame.micros, error) && parseFrame(fields.at(2), frame, error);
}

QByteArray interfaceName(const QString& name)
{
    QByteArray out;
    // Keeps only what follows the last colon, so a listed "socketcan:can0" becomes "can0". Blanks
    // and non-printable bytes become '_' so the name stays one field.
    for (char c : name.mid(name.lastIndexOf(QLatin1Char(':')) + 1).toLatin1())
        out += c > 0x20 && c < 0x7F ? c : '_';
    // An empty result, as from a name ending in a colon, falls back to "can".
    return out.isEmpty() ? QByteArray("can") : out;
}

qint64 now()
{
    using namespace std::chrono;
    // Wall-clock time, so the values can step backwards if the system clock is set.
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace CanTrace

CanTraceReader::Result CanTraceReader::next(CanTraceFrame& frame)
{
    for (;;) {
        if (m_device.atEnd())
            return End;
        ++m_line;
        // The limit leaves room for a line of maxLineLength characters plus "\r\n"; a longer line
        // comes back without its '\n'.
        QByteArray line = m_device.readLine(maxLineLength + 2);
        // An empty read before the end means the device failed, since even a blank line brings its
        // '\n'.
        if (line.isEmpty() && !m_device.atEnd()) {
            m_error = QStringLiteral("line %1: cannot be read: %2").arg(m_line).arg(m_device.errorString());
            return Error;
        }
        const bool complete = line.endsWith('\n');
        // A last line without '\n' is still read if it is short enough; only an unterminated read
        // over the limit is an error.
        if (!complete && line.size() > maxLineLength) {
            m_error = QStringLiteral("line %1: longer than %2 characters").arg(m_line).arg(maxLineLength);
            return Error;
        }
        if (complete)
            line.chop(1);
        // Stripping '\r' as well lets CRLF files read the same.
        if (line.endsWith('\r'))
            line.chop(1);
        // m_line was already counted, so line numbers in later errors stay right.
        if (line.isEmpty())
            continue;
        QString why;
        if (!CanTrace::parse(line, frame, why)) {
            m_error = QStringLiteral("line %1: %2").arg(m_line).arg(why);
            return Error;
        }
        return Frame;
    }
}
