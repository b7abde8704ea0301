// vantorctl: the service operations of the program from a shell, over the same
// CAN transport, CANopen stack and device management.
#include "ctlarguments.h"
#include "ctlcommands.h"
#include "ctloutput.h"
#include "helptext.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdio>
#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantorctl"));
    // The libraries log for the program's log file; here only the results count.
    if (qEnvironmentVariableIsEmpty("VANTORCTL_DEBUG"))
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false\n*.critical=false"));

    // The stack writes some transfer notes to std::cout; stdout is for results.
    std::cout.rdbuf(std::cerr.rdbuf());

    CtlArguments args;
    QString error;
    QStringList words = app.arguments();
    words.removeFirst();
    if (!args.parse(words, error) && !args.help) {
        std::fprintf(stderr, "vantorctl: error: %s\nTry vantorctl --help\n", qPrintable(error));
        return ExitUsage;
    }
    if (args.help) {
        std::fputs(helpText(), stdout);
        return ExitOk;
    }
    const CtlOutput out(args.json);
    return CtlCommands(args, out).run();
}
