#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One named entry of a module's object dictionary as the program uses it: its
// address, how the module's number becomes a value with a unit, and whether
// the program may write it.
struct CatalogueEntry {
    enum class Access { readOnly, readWrite, writeOnly };

    QString name;
    quint16 index = 0;
    quint8 subIndex = 0;
    QString type;       // the dictionary's data type, as vantorctl names it ("uint16", ...)
    double factor = 1;  // value = raw × factor
    QString unit;       // "" for plain numbers and codes
    int decimals = 0;
    Access access = Access::readOnly;
    QString meaning;

    // Divided by the inverse where that is a whole number (0.1 -> 10), so a
    // value such as 12.3 comes out as the number a user types, not 12.300000000000001.
    double scaled(double raw) const;
    // The module's number for a value given in the entry's unit.
    double raw(double value) const;
    // "12.4 V": the value with the entry's decimals and unit.
    QString text(double raw) const;
};

// The dictionary entries the screens and controllers use, by name. Read once
// from the program's resources; pages ask for an entry by name and get ready
// values, so no page holds an address or a scaling factor.
class DictionaryCatalogue : public QObject
{
    Q_OBJECT

public:
    explicit DictionaryCatalogue(QObject* parent = nullptr) : QObject(parent) {}

    // The program's own catalogue (":/dictionary/catalogue.json").
    static DictionaryCatalogue& instance();

    // Reads a catalogue document. Entries with a fault (no name, a name used
    // twice, an address out of range, an unknown access or a factor of 0) are
    // left out and described in `errors`; false when the document is no catalogue.
    bool load(const QByteArray& json, QStringList& errors);

    const CatalogueEntry* entry(const QString& name) const;
    QStringList names() const { return m_order; }

    // For the screens: the entry's address ({index, sub}, empty for an unknown
    // name, which is logged), its value scaled from the module's number, that
    // value as text with its unit, and the number for a value in the unit.
    Q_INVOKABLE QVariantMap address(const QString& name) const;
    Q_INVOKABLE double scaled(const QString& name, double raw) const;
    Q_INVOKABLE QString text(const QString& name, double raw) const;
    Q_INVOKABLE double raw(const QString& name, double value) const;
    // Whether a value reported for index/sub is the named entry's (false for an
    // unknown name): how a page tells its entry among the values a signal reports.
    Q_INVOKABLE bool isAt(const QString& name, int index, int sub) const;

private:
    const CatalogueEntry* known(const QString& name) const;

    QHash<QString, CatalogueEntry> m_entries;
    QStringList m_order;
};
