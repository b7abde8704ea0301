/*
 * Reads a JSON catalogue of named dictionary entries into a hash by name, plus a list that keeps
 * file order, and converts between a module's raw number and the value shown with its unit.
 * instance builds the shared catalogue once, on first use, from the resources and logs every load
 * error through qCritical; it returns the catalogue even when entries or the whole file fail.
 * address and isAt log unknown names, while the conversions pass the number through unchanged.
 */
#include "dictionarycatalogue.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

// "0x3000" or 12288.
bool readNumber(const QJsonValue& value, uint maximum, uint& number)
{
    // Strings with a 0x or 0X prefix are read as hexadecimal and other strings as decimal; JSON
    // numbers must be whole and not negative. "0x3000" and 12288 both give 12288, 12.5 and -1
    // fail, and "0x10000" parses but fails the final check against a maximum of 0xFFFF. Any other
    // JSON type, a missing value included, fails.
    bool ok = false;
    if (value.isString()) {
        const QString text = value.toString();
        number = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toUInt(&ok, 16)
                                                                               : text.toUInt(&ok, 10);
    } else if (value.isDouble()) {
        const double d = value.toDouble();
        ok = d >= 0 && d == std::floor(d) && d <= maximum;
        number = ok ? uint(d) : 0;
    }
    return ok && number <= maximum;
}

bool readAccess(const QString& text, CatalogueEntry::Access& access)
{
    // Lower case only: "RO" is refused.
    if (text == QLatin1String("ro"))
        access = CatalogueEntry::Access::readOnly;
    else if (text == QLatin1String("rw"))
        access = CatalogueEntry::Access::readWrite;
    else if (text == QLatin1String("wo"))
        access = CatalogueEntry::Access::writeOnly;
    else
        return false;
    return true;
}

} // namespace

double CatalogueEntry::scaled(double raw) const
{
    // For factor 0.1 the inverse is 10 and 1/0.1 lies within 1e-9 × 10 of it, so raw 123 gives 123
    // / 10 = 12.3. Factor 0.3 has inverse 3, too far from 3.33, so it multiplies; factors of 1 or
    // more and negative factors always multiply.
    const double inverse = std::round(1 / factor);
    return factor < 1 && inverse > 1 && std::abs(1 / factor - inverse) < 1e-9 * inverse ? raw / inverse : raw * factor;
}

double CatalogueEntry::raw(double value) const
{
    // Rounded to a whole number: 12.34 with factor 0.1 gives 123.4, returned as 123.
    return std::round(value / factor);
}

QString CatalogueEntry::text(double raw) const
{
    // Raw 124 with factor 0.1, 1 decimal and unit "V" gives "12.4 V"; an empty unit adds no space.
    const QString number = QString::number(scaled(raw), 'f', decimals);
    return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

DictionaryCatalogue& DictionaryCatalogue::instance()
{
    // The lambda runs once, on the first call; the object is never deleted.
    static DictionaryCatalogue* catalogue = [] {
        auto* c = new DictionaryCatalogue;
        QFile file(QStringLiteral(":/dictionary/catalogue.json"));
        QStringList errors;
        // When the file cannot be opened, load is not run; when load fails, its own error is
        // followed by the "cannot read" line.
        if (!file.open(QIODevice::ReadOnly) || !c->load(file.readAll(), errors))
            errors << QStringLiteral("cannot read %1").arg(file.fileName());
        for (const QString& error : errors)
            qCritical().noquote() << "dictionary catalogue:" << error;
        return c;
    }();
    return *catalogue;
}

bool DictionaryCatalogue::load(const QByteArray& json, QStringList& errors)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (!document.isObject() || !document.object().value(QStringLiteral("entries")).isArray()) {
        errors << (parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                 : QStringLiteral("no \"entries\" array"));
        return false;
    }
    // Entries add to what earlier loads stored, so a name from a previous load counts as used.
    const QJsonArray entries = document.object().value(QStringLiteral("entries")).toArray();
    for (int i = 0; i < entries.size(); ++i) {
        // An array element that is not an object reads as an empty one and is reported with "no
        // name".
        const QJsonObject o = entries.at(i).toObject();
        CatalogueEntry e;
        e.name = o.value(QStringLiteral("name")).toString();
        uint index = 0, sub = 0;
        // Captures e by reference, so the message shows the name read so far and the entry's
        // 1-based position in the array.
        const auto fail = [&](const QString& why) {
            errors << QStringLiteral("entry %1 (%2): %3").arg(i + 1).arg(e.name, why);
        };
        if (e.name.isEmpty()) {
            fail(QStringLiteral("no name"));
            continue;
        }
        if (m_entries.contains(e.name)) {
            fail(QStringLiteral("the name is used before"));
            continue;
        }
        if (!readNumber(o.value(QStringLiteral("index")), 0xFFFF, index)
            || !readNumber(o.value(QStringLiteral("sub")), 0xFF, sub)) {
            fail(QStringLiteral("index or sub-index out of range"));
            continue;
        }
        // A missing access means "ro".
        if (!readAccess(o.value(QStringLiteral("access")).toString(QStringLiteral("ro")), e.access)) {
            fail(QStringLiteral("access is not ro, rw or wo"));
            continue;
        }
        // A missing or non-numeric factor becomes 1.
        e.factor = o.value(QStringLiteral("factor")).toDouble(1);
        if (e.factor == 0 || !std::isfinite(e.factor)) {
            fail(QStringLiteral("factor 0"));
            continue;
        }
        e.index = quint16(index);
        e.subIndex = quint8(sub);
        e.type = o.value(QStringLiteral("type")).toString();
        e.unit = o.value(QStringLiteral("unit")).toString();
        // Clamped to 0..6: 9 becomes 6 and -1 becomes 0.
        e.decimals = qBound(0, o.value(QStringLiteral("decimals")).toInt(0), 6);
        e.meaning = o.value(QStringLiteral("meaning")).toString();
        m_entries.insert(e.name, e);
        m_order << e.name;
    }
    // True even when every entry was rejected; only a document without an "entries" array returns
    // false.
    return true;
}

const CatalogueEntry* DictionaryCatalogue::entry(const QString& name) const
{
    const auto it = m_entries.constFind(name);
    // The pointer points into the hash, so it stays valid only until a later load inserts into it.
    return it == m_entries.cend() ? nullptr : &it.value();
}

const CatalogueEntry* DictionaryCatalogue::known(const QString& name) const
{
    const CatalogueEntry* e = entry(name);
    // An empty name returns null without a log line.
    if (!e && !name.isEmpty())
        qWarning().noquote() << "dictionary catalogue: no entry" << name;
    return e;
}

QVariantMap DictionaryCatalogue::address(const QString& name) const
{
    const CatalogueEntry* e = known(name);
    if (!e)
        return {};
    return {{QStringLiteral("index"), e->index}, {QStringLiteral("sub"), e->subIndex}};
}

bool DictionaryCatalogue::isAt(const QString& name, int index, int sub) const
{
    const CatalogueEntry* e = known(name);
    return e && e->index == index && e->subIndex == sub;
}

double DictionaryCatalogue::scaled(const QString& name, double raw) const
{
    const CatalogueEntry* e = entry(name);
    return e ? e->scaled(raw) : raw;
}

QString DictionaryCatalogue::text(const QString& name, double raw) const
{
    const CatalogueEntry* e = entry(name);
    return e ? e->text(raw) : QString::number(raw);
}

double DictionaryCatalogue::raw(const QString& name, double value) const
{
    const CatalogueEntry* e = entry(name);
    return e ? e->raw(value) : value;
}
