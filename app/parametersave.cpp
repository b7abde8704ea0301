/*
 * store() marks the given modules as awaited and sends each one a store command through the
 * network manager. written() clears a module once its store command has an outcome and keeps the
 * first failure. finish() reports either that failure or the success text, then clears all state.
 * A single-shot timer bounds the wait, and either a timeout or the last outcome ends the save.
 */
#include "parametersave.h"

#include "canopenwrapper.h"

#include <algorithm>

ParameterSave::ParameterSave(QObject* parent) : QObject(parent)
{
    m_limit.setSingleShot(true);
    // The answer limit defaults to 30 seconds and is restarted by each store() that has modules to
    // await.
    m_limit.setInterval(30000);
    connect(&m_limit, &QTimer::timeout, this, &ParameterSave::timedOut);
}

QObject* ParameterSave::network() const
{
    return m_canOpen;
}

void ParameterSave::setNetwork(QObject* network)
{
    auto* wrapper = qobject_cast<CanOpenWrapper*>(network);
    if (m_canOpen == wrapper)
        return;
    // Dropping the old connection first keeps outcomes from a previous network out of this object.
    disconnect(m_written);
    m_canOpen = wrapper;
    if (m_canOpen)
        m_written = connect(m_canOpen, &CanOpenWrapper::propertyWritten, this, &ParameterSave::written);
    emit networkChanged();
}

void ParameterSave::setAnswerLimitMs(int ms)
{
    if (ms == m_limit.interval())
        return;
    m_limit.setInterval(ms);
    emit answerLimitMsChanged();
}

void ParameterSave::store(const QVariant& nodes, const QString& successText)
{
    QList<int> list;
    // A string is taken as a single node id, not as a list, so "5" stores node 5.
    if (nodes.canConvert<QVariantList>() && nodes.userType() != QMetaType::QString) {
        for (const QVariant& node : nodes.toList())
            list.append(node.toInt());
    } else if (nodes.isValid()) {
        list.append(nodes.toInt());
    }
    m_successText = successText;
    // All are awaited before the first is written: a write the gate refuses
    // reports at once.
    for (int node : qAsConst(list))
        m_waiting.insert(node);
    if (m_canOpen) {
        for (int node : qAsConst(list))
            m_canOpen->storeParameters(quint8(node));
    }
    // With no network, the nodes stay awaited until the timer reports the lowest id as not
    // answering. When nothing is awaited at all, the success text is reported at once.
    if (m_waiting.isEmpty())
        finish();
    else if (!list.isEmpty())
        m_limit.start();
}

void ParameterSave::written(quint8 nodeID, int index, int subIndex, bool ok, const QString& error)
{
    const bool saving = m_waiting.contains(nodeID);
    if (!ok && !saving)
        emit report(tr("Module %1 did not take a value (%2)").arg(nodeID).arg(error));
    else if (!ok && m_failure.isEmpty())
        m_failure = tr("Not saved: module %1 did not take a value (%2)").arg(nodeID).arg(error);
    // Only the outcome of the store command itself clears a node. Earlier value writes only feed
    // the failure message.
    if (index != CanOpenWrapper::storeParametersIndex || subIndex != CanOpenWrapper::storeParametersSubIndex || !saving)
        return;
    m_waiting.remove(nodeID);
    if (m_waiting.isEmpty())
        finish();
}

void ParameterSave::timedOut()
{
    // The lowest awaited id is named, so the message does not depend on set order.
    if (m_failure.isEmpty() && !m_waiting.isEmpty())
        m_failure = tr("Not saved: module %1 did not answer.").arg(*std::min_element(m_waiting.cbegin(), m_waiting.cend()));
    finish();
}

void ParameterSave::finish()
{
    m_limit.stop();
    const QString message = m_failure.isEmpty() ? m_successText : m_failure;
    m_waiting.clear();
    m_failure.clear();
    m_successText.clear();
    if (!message.isEmpty())
        emit report(message);
}
