/*
 * Converts between text and kaco::Value for the types listed in one name table. typeNamed and
 * typeName look names up in that table in both directions. parse checks integer ranges through
 * CtlArguments::number, with bounds from unsignedMax and signedBound, and builds a Value of the
 * exact width. format prints a value back: unsigned integers in decimal and hex, octet strings as
 * spaced hex.
 */
#include "valuetext.h"

#include "ctlarguments.h"

#include <QByteArray>

#include <limits>

namespace ValueText {

namespace {

struct Named {
    const char* name;
    kaco::Type type;
};

// Lookup by name is linear and case-sensitive. The stack's boolean is "bool" and its octet_string
// is "octets"; a type missing here prints as "invalid".
const Named types[] = {
    {"uint8", kaco::Type::uint8},   {"uint16", kaco::Type::uint16}, {"uint32", kaco::Type::uint32},
    {"uint64", kaco::Type::uint64}, {"int8", kaco::Type::int8},     {"int16", kaco::Type::int16},
    {"int32", kaco::Type::int32},   {"int64", kaco::Type::int64},   {"real32", kaco::Type::real32},
    {"real64", kaco::Type::real64}, {"string", kaco::Type::string}, {"bool", kaco::Type::boolean},
    {"octets", kaco::Type::octet_string},
};

quint64 unsignedMax(kaco::Type type)
{
    switch (type) {
    case kaco::Type::uint8: return 0xFF;
    case kaco::Type::uint16: return 0xFFFF;
    case kaco::Type::uint32: return 0xFFFFFFFF;
    // uint64 and every type that is not unsigned get the full 64-bit maximum.
    default: return std::numeric_limits<quint64>::max();
    }
}

qint64 signedBound(kaco::Type type)
{
    switch (type) {
    case kaco::Type::int8: return 0x7F;
    case kaco::Type::int16: return 0x7FFF;
    case kaco::Type::int32: return 0x7FFFFFFF;
    default: return std::numeric_limits<qint64>::max();
    }
}

} // namespace

kaco::Type typeNamed(const QString& name)
{
    for (const Named& t : types)
        if (name == QLatin1String(t.name))
            return t.type;
    return kaco::Type::invalid;
}

QString typeName(kaco::Type type)
{
    for (const Named& t : types)
        if (t.type == type)
            return QString::fromLatin1(t.name);
    return QStringLiteral("invalid");
}

QString accessName(kaco::AccessType access)
{
    switch (access) {
    case kaco::AccessType::read_only: return QStringLiteral("ro");
    case kaco::AccessType::write_only: return QStringLiteral("wo");
    case kaco::AccessType::read_write: return QStringLiteral("rw");
    case kaco::AccessType::constant: return QStringLiteral("const");
    }
    return QString();
}

bool parse(const QString& text, kaco::Type type, kaco::Value& value, QString& error)
{
    const QString what = QStringLiteral("a %1 value").arg(typeName(type));
    quint64 n = 0;
    switch (type) {
    case kaco::Type::uint8:
    case kaco::Type::uint16:
    case kaco::Type::uint32:
    case kaco::Type::uint64:
        if (!CtlArguments::number(text, unsignedMax(type), what, n, error))
            return false;
        value = type == kaco::Type::uint8    ? kaco::Value(uint8_t(n))
                : type == kaco::Type::uint16 ? kaco::Value(uint16_t(n))
                : type == kaco::Type::uint32 ? kaco::Value(uint32_t(n))
                                             : kaco::Value(uint64_t(n));
        return true;
    case kaco::Type::int8:
    case kaco::Type::int16:
    case kaco::Type::int32:
    case kaco::Type::int64: {
        const bool negative = text.startsWith(QLatin1Char('-'));
        // The negative side allows one more. Example: "-128" as int8 gives bound 0x80 and n 128. s
        // is qint64(0 - 128) = -128, which fits int8_t.
        const quint64 bound = quint64(signedBound(type)) + (negative ? 1 : 0);
        if (!CtlArguments::number(negative ? text.mid(1) : text, bound, what, n, error)) {
            // number()'s own message names only the magnitude, so it is replaced by the signed
            // range, such as "from -32768 to 32767" for int16.
            error = QStringLiteral("%1 must be an integer from %2 to %3, not \"%4\"")
                        .arg(what).arg(-signedBound(type) - 1).arg(signedBound(type)).arg(text);
            return false;
        }
        // 0 - n is taken in unsigned 64-bit and then cast. For int64, "-9223372036854775808" gives
        // n = 2^63, which becomes the minimum.
        const qint64 s = negative ? qint64(0 - n) : qint64(n);
        value = type == kaco::Type::int8    ? kaco::Value(int8_t(s))
                : type == kaco::Type::int16 ? kaco::Value(int16_t(s))
                : type == kaco::Type::int32 ? kaco::Value(int32_t(s))
                                            : kaco::Value(int64_t(s));
        return true;
    }
    case kaco::Type::real32:
    case kaco::Type::real64: {
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok) {
            error = QStringLiteral("%1 must be a number, not \"%2\"").arg(what, text);
            return false;
        }
        // real32 narrows the parsed double with a float cast.
        value = type == kaco::Type::real32 ? kaco::Value(float(d)) : kaco::Value(d);
        return true;
    }
    case kaco::Type::boolean:
        if (text != QLatin1String("0") && text != QLatin1String("1") && text != QLatin1String("true")
            && text != QLatin1String("false")) {
            error = QStringLiteral("%1 must be 0, 1, true or false, not \"%2\"").arg(what, text);
            return false;
        }
        value = kaco::Value(text == QLatin1String("1") || text == QLatin1String("true"));
        return true;
    case kaco::Type::string:
        value = kaco::Value(text.toStdString());
        return true;
    case kaco::Type::octet_string: {
        const QByteArray hex = text.toLatin1().replace(' ', QByteArray());
        const QByteArray bytes = QByteArray::fromHex(hex);
        // fromHex skips characters it cannot read instead of failing. Encoding the bytes back and
        // comparing them with the lower-cased input therefore rejects stray characters, and the
        // size check rejects an odd digit count. Example: "01 a0 ff" becomes "01a0ff", which is 3
        // bytes.
        if (hex.size() % 2 || bytes.toHex() != hex.toLower()) {
            error = QStringLiteral("%1 must be hex bytes such as \"01 a0 ff\", not \"%2\"").arg(what, text);
            return false;
        }
        value = kaco::Value(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        return true;
    }
    case kaco::Type::invalid: break;
    }
    // invalid, and any type not handled above, ends here.
    error = QStringLiteral("entries of type %1 cannot be written").arg(typeName(type));
    return false;
}

QString format(const kaco::Value& value)
{
    switch (value.type) {
    case kaco::Type::uint8:
    case kaco::Type::uint16:
    case kaco::Type::uint32:
    case kaco::Type::uint64: {
        const quint64 n = value.type == kaco::Type::uint8    ? uint8_t(value)
                          : value.type == kaco::Type::uint16 ? uint16_t(value)
                          : value.type == kaco::Type::uint32 ? uint32_t(value)
                                                             : uint64_t(value);
        // Hex is lower case and not padded. Example: uint8 255 gives "255 (0xff)".
        return QStringLiteral("%1 (0x%2)").arg(n).arg(n, 0, 16);
    }
    case kaco::Type::octet_string: {
        const std::vector<uint8_t> b = value;
        // toHex(' ') puts a space between bytes, the form that parse accepts back.
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(b.data()), int(b.size())).toHex(' '));
    }
    // Signed, real, boolean and string values use the stack's own to_string.
    default: return QString::fromStdString(value.to_string());
    }
}

} // namespace ValueText
