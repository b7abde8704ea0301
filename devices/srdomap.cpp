/*
 * Keeps the SRDO table from COB-ID to mapping and stores it in a binary file. load clears the
 * table and hands the whole file to parse, which yields a complete table or none; save writes
 * serialize's bytes. The table owns its mappings and each mapping owns its maps, so dropping one
 * frees it.
 */
#include "srdomap.h"

#include "pdomap.h"
#include "srdomapping.h"

#include <QDataStream>
#include <QDebug>
#include <QFile>

SRDOMap::SRDOMap(QObject* parent) : QObject(parent) {}

SRDOMap::~SRDOMap()
{
    clear();
}

void SRDOMap::insert(quint16 cobId, SRDOMapping* mapping)
{
    // Reinserting the same pointer must not free it.
    SRDOMapping* old = m_mappings.value(cobId);
    if (old && old != mapping)
        delete old;
    m_mappings.insert(cobId, mapping);
}

void SRDOMap::clear()
{
    qDeleteAll(m_mappings);
    m_mappings.clear();
}

bool SRDOMap::load(const QString& fileName)
{
    // Any failure below therefore leaves an empty table.
    clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "FATAL: failed to open " + fileName;
        return false;
    }
    if (!parse(file.readAll(), m_mappings)) {
        qWarning().noquote() << "ERROR: damaged SRDO map file " + fileName + ", running without SRDO decoding";
        return false;
    }
    return true;
}

bool SRDOMap::save(const QString& fileName) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(serialize(m_mappings)) >= 0;
}

QByteArray SRDOMap::serialize(const QMap<quint16, SRDOMapping*>& mappings)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    // Per mapping: a 16-bit COB-ID, then node and map-count bytes; per map: a 16-bit index,
    // sub-index, length and position bytes, and a bool byte. One mapping of two maps takes 1 + 4 +
    // 2 × 6 = 17 bytes.
    stream << qint8(mappings.size());
    for (auto it = mappings.cbegin(); it != mappings.cend(); ++it) {
        stream << qint16(it.key()) << qint8(it.value()->nodeID()) << qint8(it.value()->maps().size());
        for (const PDOMap* map : it.value()->maps())
            stream << qint16(map->index()) << qint8(map->subIndex()) << qint8(map->length())
                   << qint8(map->position()) << map->isSigned();
    }
    return data;
}

bool SRDOMap::parse(const QByteArray& data, QMap<quint16, SRDOMapping*>& out)
{
    QDataStream stream(data);
    qint8 count = 0;
    stream >> count;
    QMap<quint16, SRDOMapping*> parsed;
    // The counts are signed bytes in the file; a negative one is damage.
    bool ok = stream.status() == QDataStream::Ok && count >= 0;
    for (int m = 0; ok && m < count; ++m) {
        qint16 cobId = 0;
        qint8 nodeID = 0;
        qint8 mapCount = 0;
        stream >> cobId >> nodeID >> mapCount;
        QList<PDOMap*> maps;
        ok = stream.status() == QDataStream::Ok && mapCount >= 0;
        for (int k = 0; ok && k < mapCount; ++k) {
            qint16 index = 0;
            qint8 subIndex = 0, length = 0, position = 0;
            bool isSigned = false;
            stream >> index >> subIndex >> length >> position >> isSigned;
            ok = stream.status() == QDataStream::Ok;
            if (ok)
                maps.append(new PDOMap(quint16(index), quint8(subIndex), quint8(length), quint8(position), isSigned));
        }
        // Built even after a failed map read, so the maps made so far are freed with parsed.
        auto* mapping = new SRDOMapping(quint8(nodeID), maps);
        // A COB-ID repeated in the file keeps its last mapping.
        delete parsed.value(quint16(cobId));
        parsed.insert(quint16(cobId), mapping);
    }
    if (!ok) {
        qDeleteAll(parsed);
        return false;
    }
    // Reached only when everything was read, so out gets all or nothing.
    out = parsed;
    return true;
}
