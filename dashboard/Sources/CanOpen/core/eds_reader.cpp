/*
 * Turns the bytes of an electronic data sheet into a list of entry descriptions. parse hands the
 * text to IniDocument, walks the MandatoryObjects, ManufacturerObjects and OptionalObjects lists
 * in that order, and turns their values into indices with parse_index. It then calls read_object
 * once for each new index. read_object reads one entry from the object's own section, or, when the
 * section has a SubNumber key, one entry for each "<index>sub<n>" section found. Names pass
 * through Utils::escape, type codes through Utils::type_code_to_type, and access texts through
 * access_type_from_text.
 */
#include "eds_reader.h"

#include "ini_document.h"
#include "utils.h"

#include <QDebug>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <stdexcept>

namespace kaco {

namespace {

// IniDocument lower-cases section and key names, so these names match whatever case the file uses.
const QString kParameterName = QStringLiteral("ParameterName");
const QString kDataType = QStringLiteral("DataType");
const QString kAccessType = QStringLiteral("AccessType");
const QString kSubNumber = QStringLiteral("SubNumber");

// Object-list values name an index in base 16; values that are no number
// (trailing characters and signs included) or do not fit an index are skipped
// with a warning.
bool parse_index(const QString& text, uint16_t& index)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    // A "0x" or "0X" prefix is optional: "0x1A00" and "1A00" both give 6656.
    const bool hasPrefix = trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const QString digits = hasPrefix ? trimmed.mid(2) : trimmed;
    // Only hex digits may follow the prefix, so "+12", "1 2" and "12G" leave ok false and end up
    // in the warning below.
    const bool onlyDigits = !digits.isEmpty()
        && std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return isxdigit(c.toLatin1()) != 0; });
    const uint value = onlyDigits ? digits.toUInt(&ok, 16) : 0;
    // A value such as "10000" (65536) is a number but too large for a 16-bit index, so it is
    // skipped the same way.
    if (!ok || value > 0xFFFF) {
        qWarning().noquote() << "WARNING: [EdsReader] object list entry" << text << "is no object index, skipped";
        return false;
    }
    index = static_cast<uint16_t>(value);
    return true;
}

QString section_name(uint16_t index)
{
    // Upper-case hex without prefix or padding, e.g. 0x1A00 gives "1A00" and 0x100 gives "100".
    // Case does not matter for the look-up.
    return QString::number(index, 16).toUpper();
}

// Record names given as a list (commas in the text) are joined without separator.
QString joined_name(const IniDocument& ini, const QString& section)
{
    // An object without a ParameterName still gets an entry under this fixed placeholder name.
    if (!ini.has_key(section, kParameterName))
        return QStringLiteral("paramterNameNotParseable");
    // A value without commas is a single part, so the name stays whole; "Rx,PDO" becomes "RxPDO".
    return ini.list(section, kParameterName).join(QString());
}

uint8_t sub_number(const QString& text)
{
    const std::string s = text.trimmed().toStdString();
    // Only a leading "0x" or "0X" selects base 16, so "0x10" gives 16 and "10" gives 10.
    const bool hex = s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    // The count is 8 bits wide; larger numbers keep their low byte.
    return static_cast<uint8_t>(hex ? Utils::hexstr_to_uint(s) : Utils::decstr_to_uint(s));
}

Type data_type(const IniDocument& ini, const QString& section)
{
    // DataType is always read in base 16 and cut to 16 bits, e.g. "0x0007" gives type code 7.
    return Utils::type_code_to_type(static_cast<uint16_t>(Utils::hexstr_to_uint(ini.value(section, kDataType).toStdString())));
}

bool has_entry_keys(const IniDocument& ini, const QString& section)
{
    // An entry needs all three keys; a section lacking any of them yields no entry.
    return ini.has_key(section, kParameterName) && ini.has_key(section, kDataType) && ini.has_key(section, kAccessType);
}

void read_object(const IniDocument& ini, uint16_t index, std::vector<EdsEntry>& entries)
{
    const QString section = section_name(index);
    if (!ini.has_section(section)) {
        qWarning().noquote() << "WARNING: [EdsReader] object" << section << "is listed but has no section";
        return;
    }
    // An object with a SubNumber key never yields an entry from its own section, only from its
    // sub-sections.
    if (ini.has_key(section, kSubNumber)) {
        const QString object_name = joined_name(ini, section);
        const uint8_t count = sub_number(ini.value(section, kSubNumber));
        // Sub-indices run from 0 to count - 1; a count of 0 yields nothing. Sub-sections are named
        // in upper-case hex, so sub-index 10 of 0x1A00 is looked up as "1A00subA".
        for (unsigned sub = 0; sub < count; ++sub) {
            const QString sub_section = section + QStringLiteral("sub") + QString::number(sub, 16).toUpper();
            // Missing or incomplete sub-sections are skipped without a warning, unlike a missing
            // object section.
            if (!has_entry_keys(ini, sub_section))
                continue;
            // Sub-entry names combine both levels, e.g. "TPDO mapping/Number of entries".
            const QString name = object_name + QLatin1Char('/') + joined_name(ini, sub_section);
            entries.push_back({index, static_cast<uint8_t>(sub), Utils::escape(name.toStdString()),
                               data_type(ini, sub_section),
                               EdsReader::access_type_from_text(ini.value(sub_section, kAccessType).toStdString())});
        }
        return;
    }
    if (!has_entry_keys(ini, section)) {
        qWarning().noquote() << "WARNING: [EdsReader] object" << section
                             << "lacks ParameterName, DataType or AccessType; skipped";
        return;
    }
    // A plain object is stored as sub-index 0.
    entries.push_back({index, 0, Utils::escape(ini.value(section, kParameterName).toStdString()),
                       data_type(ini, section),
                       EdsReader::access_type_from_text(ini.value(section, kAccessType).toStdString())});
}

} // namespace

AccessType EdsReader::access_type_from_text(const std::string& text)
{
    // The match is exact and case-sensitive, so "RW" falls through to read-only. IniDocument has
    // already trimmed the value.
    if (text == "rw" || text == "rww" || text == "rwr")
        return AccessType::read_write;
    if (text == "wo")
        return AccessType::write_only;
    if (text == "const")
        return AccessType::constant;
    return AccessType::read_only;
}

std::vector<EdsEntry> EdsReader::parse(const QByteArray& text)
{
    const IniDocument ini = IniDocument::parse(text);
    std::vector<EdsEntry> entries;
    // Given mandatory objects {1018, 1000}, manufacturer objects {2000} and optional objects
    // {1400}, the entries come out in the order 1000, 1018, 2000, 1400.
    std::set<uint16_t> listed;
    std::set<uint16_t> read;
    for (const QString& list : {QStringLiteral("MandatoryObjects"), QStringLiteral("ManufacturerObjects"),
                               QStringLiteral("OptionalObjects")}) {
        if (!ini.has_section(list))
            continue;
        for (const QString& key : ini.keys(list)) {
            uint16_t index = 0;
            // Keys are lower-case here, so this skips the "SupportedObjects" key. Its value is the
            // count of the list, not an index.
            if (!key.contains(QStringLiteral("supportedobjects")) && parse_index(ini.value(list, key), index))
                listed.insert(index);
        }
        // After each list every object seen so far is read in ascending order; an
        // object read before would insert nothing new, so it is not read again.
        for (const uint16_t index : listed) {
            // insert() reports true only the first time, so an index listed in two lists is read
            // once, at the position of its first list.
            if (read.insert(index).second)
                read_object(ini, index, entries);
        }
    }
    return entries;
}

} // namespace kaco
