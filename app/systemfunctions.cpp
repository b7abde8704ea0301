/*
 * Keeps the page's view of the CPUs' system functions in step with the network. cpusChanged()
 * rebuilds the list of ready CPUs, then unwatch() and watch() re-hook the value and validity
 * signals of each function's switch and access-mode properties, and follow() starts or stops their
 * polling to match `active`. Each of those signals ends in update(), which asks state() for every
 * function, compares the result with the cached lists and emits changed() only on a difference.
 * choose() keeps the user's value in m_pending in the CPUs' own numbers. save() merges pending
 * values, earlier saved values and current readings through savePlan() and hands the result to the
 * network manager's writeBack().
 */
#include "systemfunctions.h"

#include "abstractdevice.h"
#include "abstractproperty.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "dictionarycatalogue.h"

#include <QCoreApplication>
#include <QDebug>

using namespace SystemFunctionsRules;

namespace {

// The switches change more often than their access modes.
constexpr int kSwitchPollMs = 2000;
// Both intervals are passed to setPollingProperty() in follow(), once per sub-index of each
// subscribed node.
constexpr int kAccessPollMs = 5000;

// Looks the entry up in the catalogue by name and returns its object index. A missing entry is
// logged and yields 0, and that 0 is then used in every later request on the index.
quint16 indexOf(const char* entry)
{
    const CatalogueEntry* e = DictionaryCatalogue::instance().entry(QLatin1String(entry));
    if (!e)
        qWarning().noquote() << "system functions: no catalogue entry" << entry;
    return e ? e->index : 0;
}

// Builds the {complete, agreed, value} map that state() stores under reading and mode. The value
// comes in separately so that the gas limit can be shown in percent rather than as the CPUs'
// number.
QVariantMap toMap(const ValueAgreement& a, double value)
{
    return {{QStringLiteral("complete"), a.complete}, {QStringLiteral("agreed"), a.agreed},
            {QStringLiteral("value"), value}};
}

} // namespace

// Resolves both object indexes once, from sub-index 1 of each entry. update() runs at once so the
// page has a state for every function from the start, all unknown while there is no CPU. A
// language change re-emits changed() so that translated texts such as saveBlockedReason are
// fetched again.
SystemFunctions::SystemFunctions(QObject* parent) : QObject(parent)
{
    // Function n is sub-index n of the switches' object and of the access modes' object.
    m_switchIndex = indexOf("cpu.functionSwitch1");
    m_accessIndex = indexOf("cpu.functionAccess1");
    connect(Commons::instance(), &Commons::languageChanged, this, &SystemFunctions::changed);
    update();
}

// Clearing m_active before follow() empties the wanted node list, so polling is switched off on
// every subscribed node; unwatch() then drops the property connections.
SystemFunctions::~SystemFunctions()
{
    m_active = false;
    follow();
    unwatch();
}

QObject* SystemFunctions::network() const
{
    return m_network;
}

// qobject_cast turns any object that is not a CanOpenWrapper into null. A follow() with active
// briefly cleared stops polling on the old network and empties m_subscribed. The later
// cpusChanged() then subscribes afresh on the new network, using the restored active flag.
void SystemFunctions::setNetwork(QObject* network)
{
    auto* wrapper = qobject_cast<CanOpenWrapper*>(network);
    if (wrapper == m_network)
        return;
    // What was polled on the old network stops there.
    const bool active = m_active;
    m_active = false;
    follow();
    m_active = active;
    // This removes every connection from the old network to this object, not only the CPU-list
    // one.
    if (m_network)
        disconnect(m_network, nullptr, this, nullptr);
    m_network = wrapper;
    if (m_network)
        connect(m_network, &CanOpenWrapper::systemCPUsChanged, this, &SystemFunctions::cpusChanged);
    cpusChanged();
    emit networkChanged();
}

// follow() runs only on a real change. Turning active on refreshes and subscribes each ready CPU;
// turning it off unsubscribes them.
void SystemFunctions::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    follow();
    emit activeChanged();
}

// The update is forced because saveBlockedReason depends on m_expert but is not part of update()'s
// comparison.
void SystemFunctions::setExpert(bool expert)
{
    if (m_expert == expert)
        return;
    m_expert = expert;
    emit expertChanged();
    update(true);
}

// Ascending, without the gas limit: with functions 1 to 7 and the gas limit at 5, this gives 1, 2,
// 3, 4, 6, 7.
QVariantList SystemFunctions::switchNumbers() const
{
    QVariantList numbers;
    for (int f = firstFunction; f <= lastFunction; ++f) {
        if (f != gasLimitFunction)
            numbers << f;
    }
    return numbers;
}

QVariantList SystemFunctions::gasLimitSteps() const
{
    QVariantList steps;
    for (int p : SystemFunctionsRules::gasLimitSteps())
        steps << p;
    return steps;
}

// The texts are the overview page's.
QString SystemFunctions::saveBlockedReason() const
{
    // The expert check comes first, so a non-expert sees that reason even while values are still
    // being read. An empty text means nothing blocks Save.
    if (!m_expert)
        return QCoreApplication::translate("SysViewCPUs", "Only experts may change the system functions.");
    if (!m_read)
        return QCoreApplication::translate("SysViewCPUs", "Waiting for the values of the modules...");
    return QString();
}

// Out-of-range numbers are logged and ignored. The choice is converted before it is stored: a
// switch value of 5 becomes 1, and a gas limit of 70 % becomes 70 × 300 = 21000. Choosing the same
// function again replaces the earlier entry.
void SystemFunctions::choose(int number, int value)
{
    if (number < firstFunction || number > lastFunction) {
        qWarning() << "system functions: no function" << number;
        return;
    }
    m_pending.insert(number, moduleValue(number, value));
    update(true);
}

void SystemFunctions::chooseGasLimit(int percent)
{
    choose(gasLimitFunction, percent);
}

// Collects the node IDs of the ready CPUs and the CPUs' agreement on each function's switch value.
// From these, savePlan() picks one value per function: the pending choice, a saved value not yet
// confirmed, or the current reading.
bool SystemFunctions::save()
{
    QVariantList nodes, functions;
    for (const Cpu& cpu : qAsConst(m_cpus))
        nodes << cpu.nodeID;
    QMap<int, ValueAgreement> current;
    for (int f = firstFunction; f <= lastFunction; ++f) {
        functions << f;
        current.insert(f, agreement(m_switchIndex, f));
    }
    const SavePlan plan = savePlan(m_pending, m_saved, current);
    // The network manager refuses values it has not read and writes the user's role may not make.
    if (!m_network || !m_network->writeBack(nodes, m_switchIndex, functions, plan.chosen, true)) {
        emit Commons::instance()->onShowToast(
            QCoreApplication::translate("SysViewCPUs", "System functions not saved: ") + saveBlockedReason(),
            Commons::LONG);
        return false;
    }
    // m_saved keeps the written values, so the page still shows a value as pending until the CPUs
    // agree on it. The forced update drops the pending marks that came from m_pending.
    m_saved = plan.saved;
    m_pending.clear();
    update(true);
    emit saved(nodes);
    return true;
}

// Rebuilds everything from scratch. Each previously followed device is disconnected; then every
// CPU of the network is followed for readiness, but only ready ones enter m_cpus. This method is
// also the slot for isReadyChanged, so a CPU turning ready or not ready re-runs the whole rebuild.
void SystemFunctions::cpusChanged()
{
    for (const QPointer<AbstractDevice>& d : qAsConst(m_followed)) {
        if (d)
            disconnect(d, nullptr, this, nullptr);
    }
    m_followed.clear();
    m_cpus.clear();
    if (m_network) {
        for (AbstractDevice* d : m_network->systemCPUs()) {
            m_followed << d;
            connect(d, &AbstractDevice::isReadyChanged, this, &SystemFunctions::cpusChanged);
            if (d->isReady())
                m_cpus << Cpu{d, d->nodeID()};
        }
    }
    // unwatch() must come before watch(); otherwise each rebuild would add another connection per
    // property, and update() would run several times per signal.
    unwatch();
    watch();
    follow();
    update();
}

// Compares the wanted nodes (every ready CPU while active and networked, else none) with
// m_subscribed. Nodes no longer wanted lose polling on both sub-indexes of every function. New
// nodes are refreshed and then subscribed. Nodes already subscribed are left alone, so a rebuild
// does not read them again. Without a network nothing is sent, and m_subscribed ends up empty.
void SystemFunctions::follow()
{
    QList<int> want;
    if (m_active && m_network) {
        for (const Cpu& cpu : qAsConst(m_cpus))
            want << cpu.nodeID;
    }
    if (m_network) {
        for (int node : qAsConst(m_subscribed)) {
            if (want.contains(node))
                continue;
            for (int f = firstFunction; f <= lastFunction; ++f) {
                m_network->setPollingProperty(quint8(node), m_switchIndex, f, false);
                m_network->setPollingProperty(quint8(node), m_accessIndex, f, false);
            }
        }
        for (int node : qAsConst(want)) {
            if (m_subscribed.contains(node))
                continue;
            for (int f = firstFunction; f <= lastFunction; ++f) {
                // A new visit: what was read before may have changed meanwhile.
                for (quint16 index : {m_switchIndex, m_accessIndex}) {
                    if (auto* p = qobject_cast<AbstractProperty*>(m_network->getObject(quint8(node), index, f)))
                        p->refresh();
                }
                m_network->setPollingProperty(quint8(node), m_switchIndex, f, true, kSwitchPollMs);
                m_network->setPollingProperty(quint8(node), m_accessIndex, f, true, kAccessPollMs);
            }
        }
    }
    m_subscribed = want;
}

// Connects both signals of each existing switch and access-mode property of every ready CPU to
// update(). Properties the network has not created are skipped, and they are only picked up by the
// next cpusChanged(), the only caller of this method.
void SystemFunctions::watch()
{
    if (!m_network)
        return;
    for (const Cpu& cpu : qAsConst(m_cpus)) {
        for (int f = firstFunction; f <= lastFunction; ++f) {
            for (quint16 index : {m_switchIndex, m_accessIndex}) {
                auto* p = qobject_cast<AbstractProperty*>(m_network->getObject(quint8(cpu.nodeID), index, f));
                if (!p)
                    continue;
                connect(p, &AbstractProperty::valueChanged, this, [this] { update(); });
                connect(p, &AbstractProperty::validChanged, this, [this] { update(); });
                m_watched << p;
            }
        }
    }
}

// The QPointer check skips properties that are already destroyed; the list is emptied in every
// case.
void SystemFunctions::unwatch()
{
    for (const QPointer<AbstractProperty>& p : qAsConst(m_watched)) {
        if (p)
            disconnect(p, nullptr, this, nullptr);
    }
    m_watched.clear();
}

// Gathers one value per ready CPU, in m_cpus order. A CPU whose device is gone, or whose property
// is missing or not yet valid, contributes an invalid QVariant. ValueAgreement::of() then judges
// completeness and agreement.
ValueAgreement SystemFunctions::agreement(quint16 index, int function) const
{
    QVariantList values;
    for (const Cpu& cpu : m_cpus) {
        // Made by watch(); a CPU on its way out has none left.
        const AbstractProperty* p = cpu.device ? cpu.device->property(AbstractProperty::key(index, function)) : nullptr;
        values << (p && p->isValid() ? QVariant(p->value()) : QVariant());
    }
    return ValueAgreement::of(values);
}

// Needs at least one CPU, so with none every function stays unknown, whatever ValueAgreement::of()
// reports for an empty list.
bool SystemFunctions::known(quint16 index, int function) const
{
    return !m_cpus.isEmpty() && agreement(index, function).complete;
}

// A missing reading counts as 0, and the gas limit's reading is converted to percent (raw 21000
// gives 70). editable needs value and mode known, an agreed read-write mode and an expert user.
// pending is added only when shownChoice() finds an outstanding value.
QVariantMap SystemFunctions::state(int function) const
{
    const ValueAgreement value = agreement(m_switchIndex, function);
    const ValueAgreement mode = agreement(m_accessIndex, function);
    const bool isKnown = known(m_switchIndex, function) && known(m_accessIndex, function);
    const double first = value.first.isValid() ? value.first.toDouble() : 0;
    QVariantMap s{{QStringLiteral("number"), function},
                  {QStringLiteral("known"), isKnown},
                  {QStringLiteral("reading"), toMap(value, function == gasLimitFunction ? gasLimitPercent(first) : first)},
                  {QStringLiteral("mode"), toMap(mode, mode.first.isValid() ? mode.first.toDouble() : 0)},
                  {QStringLiteral("shown"), shown(mode)},
                  {QStringLiteral("editable"), isKnown && editable(mode, true, m_expert)}};
    // Inside outstanding(), a pending choice is consulted before the saved value, so a fresh
    // choice hides an earlier save that is not yet confirmed.
    const auto pending = m_pending.constFind(function);
    const auto saved = m_saved.constFind(function);
    const std::optional<double> choice =
        shownChoice(function, pending == m_pending.cend() ? std::nullopt : std::optional<qlonglong>(*pending),
                    saved == m_saved.cend() ? std::nullopt : std::optional<qlonglong>(*saved), value);
    if (choice)
        s.insert(QStringLiteral("pending"), *choice);
    return s;
}

// read holds only when there is a CPU and every function, the gas limit included, is known.
// hasPending and saveBlockedReason are not compared, so callers that change them pass force.
void SystemFunctions::update(bool force)
{
    QVariantList switches;
    QVariantMap gasLimit;
    bool read = !m_cpus.isEmpty();
    for (int f = firstFunction; f <= lastFunction; ++f) {
        const QVariantMap s = state(f);
        read = read && s.value(QStringLiteral("known")).toBool();
        if (f == gasLimitFunction)
            gasLimit = s;
        else
            switches << s;
    }
    const bool same = switches == m_switches && gasLimit == m_gasLimit && read == m_read;
    m_switches = switches;
    m_gasLimit = gasLimit;
    m_read = read;
    if (!same || force)
        emit changed();
}
