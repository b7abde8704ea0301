#pragma once

#include "master/master.h"

#include <QString>
#include <QThread>

#include <memory>

class PeakCanInterface;

namespace kaco {
class Device;
}

// The stack as the program runs it, without the GUI: the CAN link on one
// thread, the master on another (its own or the network manager's); callers block on SDO transfers.
class BusConnection
{
public:
    // Joins the given master (the network manager's) to the link, or a master
    // of its own when none is given.
    explicit BusConnection(kaco::Master* master = nullptr);
    ~BusConnection();
    BusConnection(const BusConnection&) = delete;
    BusConnection& operator=(const BusConnection&) = delete;

    // name is "<plugin>:<device>" as `vantorctl list` shows it (peakcan devices
    // keep their plain names); busServer chooses the virtual bus server.
    // A listener (withMaster false) only watches: the master neither sees the
    // frames nor sends any, so other hosts' SDO answers are not its business.
    bool open(const QString& name, const QString& busServer, int timeoutMs, QString& error, bool withMaster = true);

    // The node once it has shown itself: by its heartbeat, or by answering a
    // read of its device type, which is asked at once rather than waiting up to
    // a heartbeat period. Null when neither happens within timeoutMs.
    kaco::Device* reachNode(quint8 node, int timeoutMs);
    kaco::Device* node(quint8 node);

    // Sends an NMT command and waits for the node's heartbeat to show the
    // state it leads to (0x00 boot-up for the resets). The answer is also what
    // proves the command left this process before the link is closed.
    bool commandNode(quint8 node, quint8 command, quint8 expectedState, int timeoutMs);
    kaco::Master& master() { return *m_master; }
    PeakCanInterface* transport() const { return m_transport; }

    // The plugin a listed interface name belongs to.
    static QString pluginOf(const QString& name);

private:
    QThread m_interfaceThread;
    QThread m_masterThread;
    PeakCanInterface* m_transport = nullptr;
    std::unique_ptr<kaco::Master> m_ownMaster;
    kaco::Master* m_master;
};
