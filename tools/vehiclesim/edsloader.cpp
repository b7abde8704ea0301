/*
 * Builds a simulated node's object dictionary from an electronic data sheet. The stack's reader
 * supplies the entries, and a separate INI parse of the same text supplies each entry's
 * DefaultValue. For each entry, parseNumber and littleEndian turn that default into the stored
 * bytes, and access maps the reader's access type onto the simulator's.
 */
#include "edsloader.h"

#include "core/eds_reader.h"
#include "core/ini_document.h"
#include "core/utils.h"

#include <QFile>

namespace vehiclesim {

namespace {

// Maps the reader's access type onto the node's; read_only, and any value the switch does not
// name, fall through to read_only.
simnode::Access access(kaco::AccessType type)
{
    switch (type) {
    case kaco::AccessType::read_write:
        return simnode::Access::read_write;
    case kaco::AccessType::write_only:
        return simnode::Access::write_only;
    case kaco::AccessType::constant:
        return simnode::Access::constant;
    case kaco::AccessType::read_only:
        break;
    }
    return simnode::Access::read_only;
}

// Writes the low size bytes of value, least significant first, so value 0x185 with size 2 gives 85
// 01, and -1 with size 2 gives FF FF.
std::vector<uint8_t> littleEndian(qint64 value, unsigned size)
{
    std::vector<uint8_t> bytes(size);
    for (unsigned i = 0; i < size; ++i)
        bytes[i] = uint8_t(quint64(value) >> (8 * i));
    return bytes;
}

} // namespace

bool EdsLoader::parseNumber(const QString& text, uint8_t nodeId, qint64& value)
{
    QString t = text.trimmed();
    qint64 base = 0;
    // "$NODEID" makes the node id the base; with node 5, "$NODEID+0x180" gives 5 + 0x180 = 0x185,
    // and a bare "$NODEID" gives 5.
    if (t.startsWith(QLatin1String("$NODEID"), Qt::CaseInsensitive)) {
        base = nodeId;
        t = t.mid(7).trimmed();
        if (t.startsWith(QLatin1Char('+')))
            t = t.mid(1).trimmed();
        if (t.isEmpty()) {
            value = base;
            return true;
        }
    }
    bool ok = false;
    // A leading minus applies to hex too, so "$NODEID-0x10" subtracts 0x10 from the node id.
    const bool negative = t.startsWith(QLatin1Char('-'));
    const QString digits = negative ? t.mid(1) : t;
    const qint64 n = digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? digits.mid(2).toLongLong(&ok, 16)
                                                                                  : digits.toLongLong(&ok, 10);
    if (!ok)
        return false;
    value = base + (negative ? -n : n);
    return true;
}

int EdsLoader::populate(simnode::SimNode& node, const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read dictionary %1: %2").arg(path, file.errorString());
        return 0;
    }
    // An unreadable file and an empty dictionary both return 0, but only this overload fills
    // error.
    const int count = populate(node, file.readAll());
    if (count == 0)
        error = QStringLiteral("dictionary %1 describes no object").arg(path);
    return count;
}

int EdsLoader::populate(simnode::SimNode& node, const QByteArray& text)
{
    const kaco::IniDocument ini = kaco::IniDocument::parse(text);
    int count = 0;
    for (const kaco::EdsEntry& e : kaco::EdsReader::parse(text)) {
        // Section names are upper-case hex; an index with a SubNumber key keeps its values per
        // sub-index, so 0x1018 sub 1 reads section "1018sub1".
        QString section = QString::number(e.index, 16).toUpper();
        if (ini.has_key(section, QStringLiteral("SubNumber")))
            section += QStringLiteral("sub") + QString::number(e.subindex, 16).toUpper();
        const QString defaultText = ini.value(section, QStringLiteral("DefaultValue"));
        std::vector<uint8_t> value;
        bool variable = false;
        if (e.type == kaco::Type::string || e.type == kaco::Type::octet_string) {
            // An octet string always starts empty; only a string takes its default text, as UTF-8.
            const QByteArray bytes = e.type == kaco::Type::string ? defaultText.toUtf8() : QByteArray();
            value.assign(bytes.begin(), bytes.end());
            variable = true;
        } else if (e.type == kaco::Type::invalid) {
            continue; // the program cannot use it either
        } else {
            qint64 number = 0;
            // Unparsable or missing defaults store 0, at the full size of the type.
            if (!parseNumber(defaultText, node.node_id(), number))
                number = 0;
            value = littleEndian(number, kaco::Utils::get_type_size(e.type));
        }
        node.add_object(e.index, e.subindex, access(e.access_type), value, variable);
        ++count;
    }
    return count;
}

} // namespace vehiclesim
