#pragma once

#include <QMap>
#include <QObject>
#include <QString>

class SRDOMapping;

// SRDO COB-ID to the mapping that decodes it; owns the mappings. Stored in the
// file format of "srdomap.bin" (QDataStream, big-endian).
class SRDOMap : public QObject
{
    Q_OBJECT

public:
    explicit SRDOMap(QObject* parent = nullptr);
    ~SRDOMap() override;

    SRDOMapping* mapping(quint16 cobId) const { return m_mappings.value(cobId); }
    const QMap<quint16, SRDOMapping*>& mappings() const { return m_mappings; }
    int count() const { return m_mappings.size(); }

    // Takes ownership; a COB-ID already present is replaced.
    void insert(quint16 cobId, SRDOMapping* mapping);
    void clear();

    // Replaces the table by the file's. A file that cannot be opened logs
    // "FATAL: failed to open"; a truncated or inconsistent one is refused as a
    // whole and leaves the table empty. Returns whether the table was loaded.
    bool load(const QString& fileName);
    bool save(const QString& fileName) const;

    static QByteArray serialize(const QMap<quint16, SRDOMapping*>& mappings);
    // Parses the file format; false (and nothing in `out`) for bad data.
    static bool parse(const QByteArray& data, QMap<quint16, SRDOMapping*>& out);

private:
    QMap<quint16, SRDOMapping*> m_mappings;
};
