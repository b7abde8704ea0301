/*
 * Loads and writes one dictionary entry for a screen field across several modules. load() asks
 * each ready module for the field's value and records each request as pending. answered() matches
 * each network change to a pending request, and once none of a field's modules is still awaited,
 * evaluate() compares their values. It then hands the field one scaled value and whether the
 * values disagree. write() converts the field's value to raw units and sends it to each listed
 * module. Fields are keyed by their object and stay registered until forget().
 */
#include "parametersession.h"

#include "abstractdevice.h"
#include "canopenwrapper.h"
#include "dictionarycatalogue.h"
#include "valueagreement.h"

#include <QDebug>

namespace {

// Entries that are not devices are skipped, so a mixed list yields only its devices.
QList<QPointer<AbstractDevice>> devicesOf(const QVariantList& list)
{
    QList<QPointer<AbstractDevice>> devices;
    for (const QVariant& v : list)
        if (auto* d = qobject_cast<AbstractDevice*>(v.value<QObject*>()))
            devices.append(d);
    return devices;
}

} // namespace

ParameterSession::ParameterSession(QObject* parent) : QObject(parent) {}

QObject* ParameterSession::network() const
{
    return m_network;
}

void ParameterSession::setNetwork(QObject* network)
{
    auto* wrapper = qobject_cast<CanOpenWrapper*>(network);
    if (wrapper == m_network)
        return;
    if (m_network)
        disconnect(m_network, nullptr, this, nullptr);
    m_network = wrapper;
    if (m_network)
        connect(m_network, &CanOpenWrapper::sdoChanged, this, &ParameterSession::answered);
    emit networkChanged();
}

const CatalogueEntry* ParameterSession::entryOf(QObject* field)
{
    // A field names its dictionary entry in its "entry" property. A null field or an empty name
    // gives no entry.
    const QString name = field ? field->property("entry").toString() : QString();
    return name.isEmpty() ? nullptr : DictionaryCatalogue::instance().entry(name);
}

void ParameterSession::load(QObject* field, const QVariantList& devices)
{
    const CatalogueEntry* entry = entryOf(field);
    if (!entry || !m_network)
        return;
    Field f{field, devicesOf(devices), entry->index, entry->subIndex};
    if (f.devices.isEmpty())
        return;
    m_fields.insert(field, f);
    bool asked = false;
    for (const QPointer<AbstractDevice>& d : qAsConst(f.devices)) {
        if (!d->isReady())
            continue;
        // The pending key is stored before the request goes out, so an answer that arrives during
        // updateProperty still finds it.
        m_pending.insert(key(d->nodeID(), f.index, f.sub));
        m_network->updateProperty(quint8(d->nodeID()), f.index, f.sub);
        asked = true;
    }
    // When no module is ready, nothing is asked. The field is told at once with an empty value and
    // true, the same flag evaluate() passes when values disagree.
    if (!asked)
        QMetaObject::invokeMethod(field, "setLoaded", Q_ARG(QVariant, QVariant()), Q_ARG(QVariant, true));
}

void ParameterSession::forget(QObject* field)
{
    m_fields.remove(field);
}

void ParameterSession::answered(quint8 nodeID, int index, int subIndex)
{
    // Changes that match no pending request for that node and entry are ignored.
    if (!m_pending.remove(key(nodeID, quint16(index), quint8(subIndex))))
        return;
    // A field is judged once the last of its modules has answered.
    const QList<Field> fields = m_fields.values();
    for (const Field& f : fields) {
        if (f.index != index || f.sub != subIndex || !f.item)
            continue;
        bool concerned = false, waiting = false;
        for (const QPointer<AbstractDevice>& d : f.devices) {
            if (!d)
                continue;
            // Example: for a field on nodes 3 and 4, the answer from 3 leaves 4 pending, so
            // nothing happens. The answer from 4 finds none pending and evaluates the field once,
            // with both values.
            concerned |= d->nodeID() == nodeID;
            waiting |= m_pending.contains(key(d->nodeID(), f.index, f.sub));
        }
        if (concerned && !waiting)
            evaluate(f);
    }
}

void ParameterSession::evaluate(const Field& field)
{
    QVariantList values;
    for (const QPointer<AbstractDevice>& d : field.devices)
        values << (d && d->isReady() ? m_network->getProperty(quint8(d->nodeID()), field.index, field.sub) : QVariant());
    const ValueAgreement a = ValueAgreement::of(values);
    const CatalogueEntry* entry = entryOf(field.item);
    // A value is shown only when the result is complete, and it is scaled from the first value in
    // the list.
    const QVariant value = a.complete && entry ? QVariant(entry->scaled(a.first.toDouble())) : QVariant();
    QMetaObject::invokeMethod(field.item, "setLoaded", Q_ARG(QVariant, value), Q_ARG(QVariant, !a.agreed));
}

QVariantList ParameterSession::write(QObject* field, const QVariantList& devices)
{
    const CatalogueEntry* entry = entryOf(field);
    bool numeric = false;
    const double value = field ? field->property("value").toDouble(&numeric) : 0;
    QVariantList written;
    // A missing entry, a non-numeric field value or no network writes nothing and returns an empty
    // list.
    if (!entry || !numeric || !m_network)
        return written;
    // The value is converted to raw units once, the same raw number goes to every device in the
    // list, and each device's id is returned.
    const qlonglong raw = qlonglong(entry->raw(value));
    for (const QPointer<AbstractDevice>& d : devicesOf(devices)) {
        m_network->setProperty(quint8(d->nodeID()), entry->index, entry->subIndex, QVariant(raw));
        written << d->nodeID();
    }
    return written;
}
