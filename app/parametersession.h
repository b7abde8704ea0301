#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantList>

class AbstractDevice;
class CanOpenWrapper;
struct CatalogueEntry;

// The wizard's parameters as the modules hold them. A field of a page names its
// dictionary entry (`entry`, a catalogue name) and the modules it stands for;
// the session reads it from all of them and hands the field, through its
// setLoaded(value, error), the value in the entry's unit once every module has
// answered: theirs when they agree, else an error. write() sends the field's
// value to its modules as the module's number. The pages keep navigation, the
// set and the dialogs; the session holds no page state of its own beyond the
// reads it waits for.
class ParameterSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* network READ network WRITE setNetwork NOTIFY networkChanged)

public:
    explicit ParameterSession(QObject* parent = nullptr);

    QObject* network() const;
    void setNetwork(QObject* network);

    // Reads the field's entry from the ready ones of `devices` (AbstractDevice
    // objects). A field without an entry (kept with the set only) is left alone;
    // one whose modules are none of them ready is told at once: no value, error.
    Q_INVOKABLE void load(QObject* field, const QVariantList& devices);
    // The field goes: answers still on their way no longer reach it.
    Q_INVOKABLE void forget(QObject* field);
    // Sends the field's value to each of `devices`; the node ids written to.
    // Nothing is sent for a field without an entry or without a numeric value.
    Q_INVOKABLE QVariantList write(QObject* field, const QVariantList& devices);

signals:
    void networkChanged();

private:
    struct Field {
        QPointer<QObject> item;
        QList<QPointer<AbstractDevice>> devices;
        quint16 index = 0;
        quint8 sub = 0;
    };

    static quint32 key(int node, quint16 index, quint8 sub) { return (quint32(node) << 24) | (quint32(index) << 8) | sub; }
    static const CatalogueEntry* entryOf(QObject* field);
    void answered(quint8 nodeID, int index, int subIndex);
    void evaluate(const Field& field);

    QPointer<CanOpenWrapper> m_network;
    QHash<QObject*, Field> m_fields;
    QSet<quint32> m_pending;
};
