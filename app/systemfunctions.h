#pragma once

#include "systemfunctionsrules.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

class AbstractDevice;
class AbstractProperty;
class CanOpenWrapper;

// The system functions of the overview: the function switches and the gas
// limit of the ready CPUs, with their access modes. While `active` it polls
// them from every ready CPU; a CPU that comes into view (a new visit) is read
// afresh, so Save writes back only what the CPUs reported in this visit or the
// user chose. The page shows the state of each function and calls choose() and
// save(); the network manager checks the user's role where the writes run.
class SystemFunctions : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* network READ network WRITE setNetwork NOTIFY networkChanged)
    // The page is shown: the functions are polled.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // The user may change the functions (the role the page shows them for).
    Q_PROPERTY(bool expert READ expert WRITE setExpert NOTIFY expertChanged)
    // The numbers of the switches, in the order they are shown.
    Q_PROPERTY(QVariantList switchNumbers READ switchNumbers CONSTANT)
    // One state per switch, in the order of switchNumbers, and the gas limit's:
    // {number, known, reading: {complete, agreed, value}, mode: {...}, shown,
    // editable, pending (absent when none)}. `known`: every CPU reported the
    // value and its access mode in this visit. The gas limit's value and
    // pending are in percent.
    Q_PROPERTY(QVariantList switches READ switches NOTIFY changed)
    Q_PROPERTY(QVariantMap gasLimit READ gasLimit NOTIFY changed)
    Q_PROPERTY(QVariantList gasLimitSteps READ gasLimitSteps CONSTANT)
    // Every function and its access mode read from every ready CPU in this visit.
    Q_PROPERTY(bool read READ read NOTIFY changed)
    Q_PROPERTY(bool hasPending READ hasPending NOTIFY changed)
    // Why Save may not run, empty when it may.
    Q_PROPERTY(QString saveBlockedReason READ saveBlockedReason NOTIFY changed)

public:
    explicit SystemFunctions(QObject* parent = nullptr);
    ~SystemFunctions() override;

    QObject* network() const;
    void setNetwork(QObject* network);
    bool active() const { return m_active; }
    void setActive(bool active);
    bool expert() const { return m_expert; }
    void setExpert(bool expert);

    QVariantList switchNumbers() const;
    QVariantList switches() const { return m_switches; }
    QVariantMap gasLimit() const { return m_gasLimit; }
    QVariantList gasLimitSteps() const;
    bool read() const { return m_read; }
    bool hasPending() const { return !m_pending.isEmpty(); }
    QString saveBlockedReason() const;

    // The user set a switch on (non-zero) or off.
    Q_INVOKABLE void choose(int number, int value);
    Q_INVOKABLE void chooseGasLimit(int percent);
    // Writes every function to every ready CPU (protected): what the user chose,
    // else what the CPUs reported. Refused (nothing written, the reason shown
    // as a toast) when a value was not read or the role may not write;
    // saved() follows when the writes are on their way.
    Q_INVOKABLE bool save();

signals:
    void networkChanged();
    void activeChanged();
    void expertChanged();
    void changed();
    // The functions went to these CPUs; their parameters are to be stored.
    void saved(const QVariantList& nodeIDs);

private:
    struct Cpu {
        QPointer<AbstractDevice> device;
        int nodeID = 0;
    };

    void cpusChanged();
    // Polls the functions of the ready CPUs while active, nothing otherwise.
    void follow();
    void watch();
    void unwatch();
    // Emits changed() when what the page shows changed, or always when forced.
    void update(bool force = false);
    ValueAgreement agreement(quint16 index, int function) const;
    bool known(quint16 index, int function) const;
    QVariantMap state(int function) const;

    QPointer<CanOpenWrapper> m_network;
    bool m_active = false;
    bool m_expert = false;
    quint16 m_switchIndex = 0;
    quint16 m_accessIndex = 0;
    QList<Cpu> m_cpus;                 // ready CPUs
    QList<QPointer<AbstractDevice>> m_followed; // every CPU, for its readiness
    QList<int> m_subscribed;           // nodes whose functions are polled
    QList<QPointer<AbstractProperty>> m_watched;
    QMap<int, qlonglong> m_pending;    // function -> the user's choice, the CPUs' number
    QMap<int, qlonglong> m_saved;      // function -> written, until the CPUs report it
    QVariantList m_switches;
    QVariantMap m_gasLimit;
    bool m_read = false;
};
