/*
 * Leads the HMI axis modules on the bus through a calibration. begin() resets every node and
 * starts a tick timer; configure() polls each node's state entry and sends state commands until
 * all nodes are ready. start() then writes a start word to each control entry, and save() writes a
 * done word. m_pending counts the writes still unanswered per node, and written() counts them
 * down, while any refusal goes to refuse(). For active calibration of force-feedback modules, a
 * second timer polls the control word until the rules report it self-calibrated. stop() ends
 * timers, polling and pending writes.
 */
#include "hmiaxiscalibration.h"

#include "abstractdevice.h"
#include "abstractproperty.h"
#include "canopenwrapper.h"
#include "commons.h"
#include "dictionarycatalogue.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

using namespace HmiAxisCalibrationRules;

namespace {

const QString kStateEntry = QStringLiteral("module.state");
const QString kControlEntry = QStringLiteral("hmi.control");
// A force-feedback module's control word is read this often while it calibrates itself.
constexpr int kSelfCalibrationPollMs = 20;

} // namespace

HmiAxisCalibration::HmiAxisCalibration(QObject* parent)
    : QObject(parent), m_moduleFunction(Commons::FUNCTION_HMI_STEERING)
{
    m_configurationTimer.setInterval(tickMs);
    connect(&m_configurationTimer, &QTimer::timeout, this, &HmiAxisCalibration::configure);
    m_selfCalibrationTimer.setInterval(kSelfCalibrationPollMs);
    connect(&m_selfCalibrationTimer, &QTimer::timeout, this, &HmiAxisCalibration::checkSelfCalibration);
}

HmiAxisCalibration::~HmiAxisCalibration()
{
    unwatchAll();
}

QObject* HmiAxisCalibration::network() const
{
    return m_canOpen;
}

void HmiAxisCalibration::setNetwork(QObject* network)
{
    auto* wrapper = qobject_cast<CanOpenWrapper*>(network);
    if (m_canOpen == wrapper)
        return;
    // Switching networks first ends the current run, because its polling and pending writes belong
    // to the old network.
    stop();
    if (m_canOpen)
        disconnect(m_canOpen, nullptr, this, nullptr);
    m_canOpen = wrapper;
    if (m_canOpen)
        connect(m_canOpen, &CanOpenWrapper::propertyWritten, this, &HmiAxisCalibration::written);
    emit networkChanged();
}

void HmiAxisCalibration::setModuleFunction(int moduleFunction)
{
    if (m_moduleFunction == moduleFunction)
        return;
    m_moduleFunction = moduleFunction;
    emit axisChanged();
    emit stateChanged();
}

void HmiAxisCalibration::setNodes(const QVariant& nodes)
{
    m_nodeList = nodes;
    QList<AbstractDevice*> devices;
    // Accepts either a typed device list or a list of QObjects. Entries that are not devices are
    // skipped.
    if (nodes.userType() == qMetaTypeId<QList<AbstractDevice*>>()) {
        devices = nodes.value<QList<AbstractDevice*>>();
    } else {
        for (const QVariant& v : nodes.toList()) {
            if (auto* device = qobject_cast<AbstractDevice*>(v.value<QObject*>()))
                devices << device;
        }
    }
    // Polling and signal connections are dropped while the old list is still held, since unwatch()
    // works on m_nodes.
    unwatchAll();
    for (const Node& old : qAsConst(m_nodes)) {
        if (old.device)
            disconnect(old.device, nullptr, this, nullptr);
    }
    // A module that stays keeps how far it got; a new one starts from the beginning.
    QVector<Node> next;
    for (AbstractDevice* device : qAsConst(devices)) {
        Node node;
        node.device = device;
        node.nodeID = device->nodeID();
        // Progress is carried over by device pointer, not by node id.
        for (const Node& old : qAsConst(m_nodes)) {
            if (old.device == device)
                node.progress = old.progress;
        }
        next << node;
        connect(device, &AbstractDevice::deviceTypeChanged, this, &HmiAxisCalibration::deviceTypeChanged);
    }
    m_nodes = next;
    // While a run is going, new nodes are polled, and ticking resumes unless every node is already
    // ready.
    if (m_running) {
        watchStates();
        if (!allReady())
            m_configurationTimer.start();
    }
    emit axisChanged();
    emit stateChanged();
    emit readyChanged();
    updateLockAngleRanges();
    // A module gone while its command was on the way will not answer: the run cannot succeed.
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        const int nodeID = it.key();
        if (std::none_of(m_nodes.cbegin(), m_nodes.cend(), [nodeID](const Node& n) { return n.nodeID == nodeID; })) {
            refuse(nodeID, QStringLiteral("the module left the bus"));
            // refuse() clears m_pending, which is the map being iterated, so only the first
            // missing node is reported and the loop must stop.
            break;
        }
    }
}

void HmiAxisCalibration::deviceTypeChanged()
{
    emit axisChanged();
    emit stateChanged();
    updateLockAngleRanges();
}

bool HmiAxisCalibration::gasBrake() const
{
    return m_moduleFunction == Commons::FUNCTION_HMI_GASBRAKE;
}

bool HmiAxisCalibration::isForceFeedback(const Node& node) const
{
    // A node without a device is never force feedback.
    return node.device && HmiAxisCalibrationRules::isForceFeedback(uint(node.device->deviceType()));
}

bool HmiAxisCalibration::forceFeedback() const
{
    return std::any_of(m_nodes.cbegin(), m_nodes.cend(), [this](const Node& n) { return isForceFeedback(n); });
}

bool HmiAxisCalibration::activeCalibration() const
{
    return HmiAxisCalibrationRules::activeCalibration(forceFeedback(), gasBrake());
}

QVariantList HmiAxisCalibration::lockAngleRanges() const
{
    return m_lockAngleRanges;
}

void HmiAxisCalibration::updateLockAngleRanges()
{
    QVector<uint> types;
    for (const Node& n : qAsConst(m_nodes)) {
        if (n.device)
            types << uint(n.device->deviceType());
    }
    QVariantList ranges;
    for (uint type : lockAngleTypes(types)) {
        const Range r = lockAngleRange(type);
        ranges << QVariantMap{{QStringLiteral("deviceType"), type}, {QStringLiteral("min"), r.min},
                              {QStringLiteral("max"), r.max}};
    }
    // Told only when the ranges differ: the page makes its fields anew then.
    if (ranges == m_lockAngleRanges)
        return;
    m_lockAngleRanges = ranges;
    emit lockAngleRangesChanged();
}

bool HmiAxisCalibration::saveEnabled() const
{
    return !m_saving && HmiAxisCalibrationRules::saveEnabled(forceFeedback(), gasBrake(), m_calibrating, m_done);
}

QVariantList HmiAxisCalibration::readyNodes() const
{
    QVariantList ready;
    for (const Node& n : m_nodes) {
        if (n.progress.ready)
            ready << n.nodeID;
    }
    return ready;
}

bool HmiAxisCalibration::allReady() const
{
    // An empty list is never ready, so start() fails when there are no modules.
    return !m_nodes.isEmpty()
           && std::all_of(m_nodes.cbegin(), m_nodes.cend(), [](const Node& n) { return n.progress.ready; });
}

void HmiAxisCalibration::begin()
{
    m_selfCalibrationTimer.stop();
    // Clearing this makes written() ignore late answers to an earlier run's commands.
    m_pending.clear();
    m_saving = false;
    for (Node& n : m_nodes)
        n.progress = Progress();
    m_running = true;
    setFlags(false, false);
    emit readyChanged();
    watchStates();
    m_configurationTimer.start();
}

void HmiAxisCalibration::stop()
{
    m_configurationTimer.stop();
    m_selfCalibrationTimer.stop();
    unwatchAll();
    m_pending.clear();
    if (m_running || m_saving) {
        m_running = false;
        m_saving = false;
        emit stateChanged();
    }
}

bool HmiAxisCalibration::start()
{
    if (!m_running || m_calibrating || m_done || !allReady() || !m_canOpen)
        return false;
    const CatalogueEntry* control = DictionaryCatalogue::instance().entry(kControlEntry);
    if (!control) {
        qWarning().noquote() << "HMI calibration: no catalogue entry" << kControlEntry;
        return false;
    }
    setFlags(true, false);
    const bool active = activeCalibration();
    m_pending.clear();
    // One control write is expected per node; written() counts it down.
    for (const Node& n : qAsConst(m_nodes))
        ++m_pending[n.nodeID];
    for (const Node& n : qAsConst(m_nodes)) {
        const bool ff = isForceFeedback(n);
        // A control word read before this start (a finished earlier run) tells nothing of this one.
        if (active && ff) {
            if (AbstractProperty* word = entry(n, kControlEntry))
                word->invalidate();
        }
        m_canOpen->setProperty(quint8(n.nodeID), control->index, control->subIndex,
                               QVariant(startWord(gasBrake(), ff)));
        // A refusal may come back synchronously through written() and refuse(), which clears
        // m_calibrating. The remaining nodes then get no command.
        if (!m_calibrating)
            return false; // refused at once (the write gate)
    }
    if (active)
        m_selfCalibrationTimer.start();
    return true;
}

bool HmiAxisCalibration::save()
{
    if (!m_running || !saveEnabled() || !m_canOpen)
        return false;
    const CatalogueEntry* control = DictionaryCatalogue::instance().entry(kControlEntry);
    if (!control) {
        qWarning().noquote() << "HMI calibration: no catalogue entry" << kControlEntry;
        return false;
    }
    m_selfCalibrationTimer.stop();
    // Outcomes of Start still to come count as well: a refusal there spoils the calibration.
    for (const Node& n : qAsConst(m_nodes)) {
        if (writesDone(gasBrake(), isForceFeedback(n)))
            ++m_pending[n.nodeID];
    }
    m_saving = true;
    emit stateChanged();
    for (const Node& n : qAsConst(m_nodes)) {
        if (!writesDone(gasBrake(), isForceFeedback(n)))
            continue;
        m_canOpen->setProperty(quint8(n.nodeID), control->index, control->subIndex, QVariant(doneWord(gasBrake())));
        if (!m_saving)
            return false; // refused at once (the write gate)
    }
    // A force-feedback steering axis sends nothing: it is saved at once.
    if (m_pending.isEmpty())
        finishSave();
    return true;
}

void HmiAxisCalibration::written(quint8 nodeID, int index, int subIndex, bool ok, const QString& error)
{
    const CatalogueEntry* control = DictionaryCatalogue::instance().entry(kControlEntry);
    if (!control || index != control->index || subIndex != control->subIndex || !m_pending.contains(nodeID))
        return;
    // A node's entry disappears when its count reaches zero. Writes to other entries, or from
    // nodes not counted, are ignored.
    if (--m_pending[nodeID] <= 0)
        m_pending.remove(nodeID);
    if (!ok)
        refuse(nodeID, error);
    else if (m_saving && m_pending.isEmpty())
        finishSave();
}

// Resets only the refusing node's progress; the others keep theirs. Its state polling and the tick
// timer restart so it is configured again.
void HmiAxisCalibration::refuse(int nodeID, const QString& reason)
{
    qWarning().noquote() << QStringLiteral("HMI calibration: node %1 did not take the command: %2").arg(nodeID).arg(reason);
    m_pending.clear();
    m_saving = false;
    m_selfCalibrationTimer.stop();
    setFlags(false, false);
    emit stateChanged();
    // It may have left its configuration state: it is led back there.
    for (Node& n : m_nodes) {
        if (n.nodeID == nodeID)
            n.progress = Progress();
    }
    emit readyChanged();
    if (m_running) {
        watchStates();
        m_configurationTimer.start();
    }
    emit refused(nodeID, reason);
}

void HmiAxisCalibration::finishSave()
{
    m_saving = false;
    setFlags(false, true);
    emit stateChanged();
    QVariantList nodes;
    for (const Node& n : qAsConst(m_nodes))
        nodes << n.nodeID;
    emit saved(nodes);
}

void HmiAxisCalibration::lockAngleChanged()
{
    // Changing the lock angle after a calibration has finished takes away its done state, so
    // saving is no longer offered.
    if (m_running && m_done) {
        m_selfCalibrationTimer.stop();
        setFlags(false, false);
    }
}

int HmiAxisCalibration::angleLimit(uint deviceType) const
{
    return HmiAxisCalibrationRules::angleLimit(deviceType);
}

void HmiAxisCalibration::configure()
{
    if (!m_running || !m_canOpen)
        return;
    bool changed = false;
    for (Node& n : m_nodes) {
        if (n.progress.ready || !n.device)
            continue;
        // Until the module answered in this visit its state is not known.
        const int state = n.state && n.state->isValid() ? int(std::lround(n.state->value())) : -1;
        const Tick t = tick(n.progress, state);
        n.progress = t.progress;
        if (t.command != 0)
            m_canOpen->writeStateCommand(quint8(n.nodeID), t.command);
        if (n.progress.ready) {
            // A ready node's state is no longer polled.
            unwatch(n);
            changed = true;
        }
    }
    if (changed)
        emit readyChanged();
    if (allReady())
        m_configurationTimer.stop();
}

void HmiAxisCalibration::checkSelfCalibration()
{
    // The timer stops itself once the run stops calibrating, or the axis no longer calibrates
    // actively.
    if (!m_calibrating || !activeCalibration() || !m_canOpen) {
        m_selfCalibrationTimer.stop();
        return;
    }
    const CatalogueEntry* control = DictionaryCatalogue::instance().entry(kControlEntry);
    if (!control)
        return;
    QVector<Reading> readings;
    for (const Node& n : qAsConst(m_nodes)) {
        if (!isForceFeedback(n))
            continue;
        // Requests a fresh read, then uses whatever value the entry currently holds. The
        // invalidate in start() keeps a word from an earlier run from counting.
        m_canOpen->updateProperty(quint8(n.nodeID), control->index, control->subIndex);
        const AbstractProperty* word = entry(n, kControlEntry);
        // A missing entry adds a default Reading, so the readings still line up one per
        // force-feedback node.
        readings << (word ? Reading{word->isValid(), int(std::lround(word->value()))} : Reading{});
    }
    if (!HmiAxisCalibrationRules::selfCalibrated(readings))
        return;
    m_selfCalibrationTimer.stop();
    setFlags(false, true);
    emit selfCalibrated();
}

AbstractProperty* HmiAxisCalibration::entry(const Node& node, const QString& name) const
{
    const CatalogueEntry* e = DictionaryCatalogue::instance().entry(name);
    // Null when the catalogue lacks the name, there is no network, or the node has no device.
    if (!e || !m_canOpen || !node.device)
        return nullptr;
    return qobject_cast<AbstractProperty*>(m_canOpen->getObject(quint8(node.nodeID), e->index, e->subIndex));
}

void HmiAxisCalibration::watchStates()
{
    const CatalogueEntry* e = DictionaryCatalogue::instance().entry(kStateEntry);
    if (!e || !m_canOpen)
        return;
    for (Node& n : m_nodes) {
        // Skips nodes that are ready, already watched or without a device, so calling this again
        // adds no second poll.
        if (n.progress.ready || n.state || !n.device)
            continue;
        n.state = entry(n, kStateEntry);
        if (!n.state)
            continue;
        // What the module said before this visit may no longer hold.
        n.state->invalidate();
        // Polled at the tick interval, so each configure() tick can see a recent state.
        m_canOpen->setPollingProperty(quint8(n.nodeID), e->index, e->subIndex, true, tickMs);
    }
}

void HmiAxisCalibration::unwatch(Node& node)
{
    const CatalogueEntry* e = DictionaryCatalogue::instance().entry(kStateEntry);
    if (node.state && m_canOpen && e)
        m_canOpen->setPollingProperty(quint8(node.nodeID), e->index, e->subIndex, false);
    node.state = nullptr;
}

void HmiAxisCalibration::unwatchAll()
{
    for (Node& n : m_nodes)
        unwatch(n);
}

void HmiAxisCalibration::setFlags(bool calibrating, bool done)
{
    // Emits only on an actual change. Several callers emit stateChanged themselves as well.
    if (m_calibrating == calibrating && m_done == done)
        return;
    m_calibrating = calibrating;
    m_done = done;
    emit stateChanged();
}
