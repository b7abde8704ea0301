/*
 * Runs one calibration of a module's pedal and, on a stand-alone module, its HMI inputs over the
 * CANopen network. begin() clears the channels, and watch() binds each raw entry's property and
 * starts polling those the module does not send by itself. Every valueChanged then goes through
 * track() into the channel state and the proportional flags. finish() hands that state to
 * PedalCalibrationRules::plan(), writes the plan and sends the apply command, while cancel() and
 * stop() end the watching. Any change of network, node or mode first unwatches, so polling is
 * stopped on the module it was started on.
 */
#include "pedalcalibration.h"

#include "abstractproperty.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "dictionarycatalogue.h"

#include <QDebug>

using namespace PedalCalibrationRules;

namespace {

// Polling period in milliseconds for the raw entries that are polled.
constexpr int kPollMs = 100;
// HMI inputs 0 and 1 are analogue, 2 and 3 digital; m_hmi is always built with this many channels.
constexpr int kHmiInputs = 4;

} // namespace

PedalCalibration::PedalCalibration(QObject* parent) : QObject(parent), m_hmi(kHmiInputs) {}

PedalCalibration::~PedalCalibration()
{
    unwatch();
}

QObject* PedalCalibration::network() const
{
    return m_canOpen;
}

void PedalCalibration::setNetwork(QObject* network)
{
    auto* wrapper = qobject_cast<CanOpenWrapper*>(network);
    if (m_canOpen == wrapper)
        return;
    // Stops polling through the old wrapper before it is replaced, since unwatch() goes through
    // m_canOpen.
    unwatch();
    m_canOpen = wrapper;
    emit moduleChanged();
}

void PedalCalibration::setNodeID(int nodeID)
{
    if (m_nodeID == nodeID)
        return;
    // Unwatched while m_nodeID still names the old node, because unwatch() switches polling off by
    // node id.
    unwatch();
    m_nodeID = nodeID;
    emit moduleChanged();
}

void PedalCalibration::setStandalone(bool standalone)
{
    if (m_standalone == standalone)
        return;
    // The watched entries and their polling depend on the mode, so the old set is dropped first.
    unwatch();
    m_standalone = standalone;
    emit moduleChanged();
}

QVariantList PedalCalibration::pedal() const
{
    QVariantList list;
    for (const Channel& c : m_pedal)
        list << c.toMap();
    return list;
}

QVariantList PedalCalibration::hmi() const
{
    QVariantList list;
    for (const Channel& c : m_hmi)
        list << c.toMap();
    return list;
}

int PedalCalibration::validHmi() const
{
    return int(std::count_if(m_hmi.cbegin(), m_hmi.cend(), [](const Channel& c) { return c.valid; }));
}

QString PedalCalibration::pedalStatus() const
{
    // PedalStatus::none gives the empty string.
    switch (PedalCalibrationRules::pedalStatus(m_pedal, m_proportional1, m_proportional2)) {
    case PedalStatus::calibrate: return QStringLiteral("calibrate");
    case PedalStatus::pedal: return QStringLiteral("pedal");
    case PedalStatus::kickdown: return QStringLiteral("kickdown");
    case PedalStatus::idleKickdown: return QStringLiteral("idleKickdown");
    case PedalStatus::none: break;
    }
    return QString();
}

void PedalCalibration::prepare()
{
    // Does nothing in system mode, without a network, or without a positive node id.
    if (m_standalone && m_canOpen && m_nodeID > 0)
        m_canOpen->writeStateCommand(quint8(m_nodeID), Commons::FSM_CMD_DEACTIVATE);
}

void PedalCalibration::begin()
{
    // Every channel starts over at zero, so the first value each one gets becomes its rest
    // position.
    m_pedal = {};
    m_hmi = QVector<Channel>(kHmiInputs);
    m_proportional1 = true;
    m_proportional2 = true;
    // watch() returns early while entries are still watched, so a second begin() keeps the
    // existing bindings and only resets the counters.
    watch();
    // The seen minimum and maximum of each property start over, because track() takes the span
    // from them.
    for (const Watched& w : qAsConst(m_watched)) {
        if (w.property)
            w.property->resetMinMax();
    }
    setTracking(true);
    emit channelsChanged();
}

QVariantMap PedalCalibration::finish()
{
    // HMI channels only count on a stand-alone module; in system mode plan() gets an empty list
    // and writes no HMI entry.
    const Plan p = plan(m_standalone, m_pedal, m_standalone ? m_hmi : QVector<Channel>(), m_proportional1,
                        m_proportional2);
    QVariantList items;
    for (int item : p.items)
        items << item;
    if (p.refused)
        return {{QStringLiteral("refused"), true}, {QStringLiteral("items"), items}};
    for (const Write& w : p.writes)
        write(w.entry, w.value);
    // apply() is false only when nothing was calibrated, and then the plan holds no writes either.
    if (p.apply()) {
        // A stand-alone module takes the apply as a state command; in system mode it goes to the
        // module's control word entry.
        if (m_standalone)
            m_canOpen->writeStateCommand(quint8(m_nodeID), Commons::FSM_CMD_APPLY_CALIBRATION);
        else
            write(QStringLiteral("module.controlWord"), Commons::FSM_CMD_APPLY_CALIBRATION);
    }
    stop();
    return {{QStringLiteral("refused"), false}, {QStringLiteral("items"), items}};
}

void PedalCalibration::cancel()
{
    if (m_standalone && m_canOpen && m_nodeID > 0)
        m_canOpen->writeStateCommand(quint8(m_nodeID), Commons::FSM_CMD_RESET);
    stop();
}

void PedalCalibration::stop()
{
    setTracking(false);
    unwatch();
}

void PedalCalibration::track(AbstractProperty* property)
{
    // Values that arrive before begin() or after stop() are ignored.
    if (!m_tracking)
        return;
    for (const Watched& w : qAsConst(m_watched)) {
        if (w.property != property)
            continue;
        // The watched entry says which array and which index the property feeds.
        Channel& c = w.pedal ? m_pedal[size_t(w.channel)] : m_hmi[w.channel];
        // The channel takes the min and max the property has seen since resetMinMax(), widened by
        // the new value.
        c = c.tracked(property->value(), property->minValue(), property->maxValue());
        // A pair of pedal channels once apart stays apart.
        if (w.pedal) {
            m_proportional1 = m_proportional1 && proportional(m_pedal[1], m_pedal[0]);
            m_proportional2 = m_proportional2 && proportional(m_pedal[2], m_pedal[0]);
        }
        emit channelsChanged();
        return;
    }
}

void PedalCalibration::watch()
{
    // Nothing is done while entries are already watched, or without a network or a positive node.
    if (!m_watched.isEmpty() || !m_canOpen || m_nodeID <= 0)
        return;
    // A stand-alone module sends its pedal values by itself; the rest is polled.
    for (int k = 0; k < 3; ++k)
        m_watched << Watched{pedalRawEntry(m_standalone, k), true, k, nullptr, !m_standalone};
    if (m_standalone) {
        for (int h = 0; h < kHmiInputs; ++h)
            m_watched << Watched{hmiRawEntry(h), false, h, nullptr, true};
    }
    const DictionaryCatalogue& catalogue = DictionaryCatalogue::instance();
    for (Watched& w : m_watched) {
        const CatalogueEntry* e = catalogue.entry(w.entry);
        // An entry missing from the catalogue stays in m_watched without a property, so track()
        // never matches it and unwatch() skips it.
        if (!e) {
            qWarning().noquote() << "calibration: no catalogue entry" << w.entry;
            continue;
        }
        w.property = qobject_cast<AbstractProperty*>(m_canOpen->getObject(quint8(m_nodeID), e->index, e->subIndex));
        if (!w.property)
            continue;
        // The lambda keeps its own copy of the pointer, so track() can match it against m_watched.
        connect(w.property, &AbstractProperty::valueChanged, this, [this, p = w.property] { track(p); });
        if (w.polled)
            m_canOpen->setPollingProperty(quint8(m_nodeID), e->index, e->subIndex, true, kPollMs);
    }
}

void PedalCalibration::unwatch()
{
    const DictionaryCatalogue& catalogue = DictionaryCatalogue::instance();
    for (const Watched& w : qAsConst(m_watched)) {
        if (!w.property)
            continue;
        // Removes every connection from this property to this object, the valueChanged lambda
        // included.
        disconnect(w.property, nullptr, this, nullptr);
        const CatalogueEntry* e = catalogue.entry(w.entry);
        // Only entries that watch() started polling are stopped, on the current network and node.
        if (w.polled && m_canOpen && e)
            m_canOpen->setPollingProperty(quint8(m_nodeID), e->index, e->subIndex, false);
    }
    m_watched.clear();
}

void PedalCalibration::setTracking(bool tracking)
{
    if (m_tracking == tracking)
        return;
    m_tracking = tracking;
    emit trackingChanged();
}

void PedalCalibration::write(const QString& entry, double raw)
{
    const CatalogueEntry* e = DictionaryCatalogue::instance().entry(entry);
    // Without the entry or a network the value is dropped with a warning; otherwise qRound64 turns
    // it into an integer, 1234.6 into 1235, before it is sent.
    if (!e || !m_canOpen) {
        qWarning().noquote() << "calibration: cannot write" << entry;
        return;
    }
    // The plan's values are the module's own numbers, as read from its raw channels.
    m_canOpen->setProperty(quint8(m_nodeID), e->index, e->subIndex, QVariant(qlonglong(qRound64(raw))));
}
