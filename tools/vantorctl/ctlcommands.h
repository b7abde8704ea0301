#pragma once

#include "ctlarguments.h"
#include "ctloutput.h"

#include "core/types.h"

#include <memory>

class BusConnection;
class SdoTransfer;

namespace kaco {
class Device;
}

// Runs one vantorctl command and returns its exit code (see CtlExit).
class CtlCommands
{
public:
    CtlCommands(const CtlArguments& args, const CtlOutput& out);
    ~CtlCommands();

    int run();

private:
    int list();
    int eds();
    int read();
    int write();
    int nmt();
    int dict();
    int monitor();
    int replay();

    // The operand count a command needs; fills error otherwise.
    bool operandCount(int count, const QString& synopsis, QString& error) const;
    // Checks NODE and opens the interface; returns an exit code other than
    // ExitOk after reporting the cause.
    int openNode(const QString& nodeText, quint8& node);
    // openNode, then waits for the node's heartbeat; returns an exit
    // code other than ExitOk after reporting the cause.
    int reachNode(const QString& nodeText, kaco::Device*& device);
    // Single transfers with the node, tried --attempts times.
    SdoTransfer sdo(kaco::Device& device) const;
    // The entry's type: --type, else the node's dictionary.
    int entryType(kaco::Device& device, quint16 index, quint8 sub, kaco::Type& type);

    const CtlArguments& m_args;
    const CtlOutput& m_out;
    std::unique_ptr<BusConnection> m_bus;
};
