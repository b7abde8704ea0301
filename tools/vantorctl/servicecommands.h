#pragma once

#include "ctlarguments.h"
#include "ctloutput.h"

#include <array>
#include <memory>

class AbstractDevice;
class BusConnection;
class CanOpenWrapper;
class LogEntry;

#include <QList>

// The commands that go through the network manager exactly as the program
// does: the modules are enumerated, and identities and error fields are read,
// by CanOpenWrapper and its per-node handlers.
class ServiceCommands
{
public:
    ServiceCommands(const CtlArguments& args, const CtlOutput& out);
    ~ServiceCommands();

    static bool handles(const QString& command);
    int run();

private:
    int scan();
    int errors();
    int log();
    int sdlog();
    int flash();

    // NODE as the first operand, with the node enumerated; an exit code
    // other than ExitOk after reporting the cause.
    int enumeratedNode(quint8& node);
    // Runs the event loop until done() or until nothing has moved for
    // --timeout (a change of moves resets the clock), or at most ceilingMs
    // when given; false on the time-out.
    template <typename Done>
    bool waitWhileMoving(Done done, const int& moves, int ceilingMs = 0);
    // How long an enumeration may go on while the nodes keep answering.
    int enumerationCeilingMs() const;
    // Whether the node still answers an SDO read of its device type.
    bool answers(quint8 node);
    void printEntries(const QList<LogEntry*>& entries, bool runningTime);

    // Opens the interface under the network manager; an exit code other than
    // ExitOk after reporting the cause.
    int open();
    // The enumerated model of the node, or null after --timeout.
    AbstractDevice* readyDevice(quint8 node);

    const CtlArguments& m_args;
    const CtlOutput& m_out;
    std::unique_ptr<CanOpenWrapper> m_wrapper;
    std::unique_ptr<BusConnection> m_bus;
    std::array<int, 128> m_answers{}; // SDO answers per node
    int m_anyAnswer = 0;
};
