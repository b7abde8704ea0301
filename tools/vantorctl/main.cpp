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

namespace {

// Settings of the process that cut the cost of every frame; the caller's own
// choices stand.
void tuneForFrameRate()
{
    // Qt's own event dispatcher: GLib's wakes a thread once more each time a
    // socket starts or stops waiting to write, twice for every frame sent.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    // The virtual bus stamps every frame in local time; with TZ unset the C
    // library looks at /etc/localtime again at each conversion (four times a frame).
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace

int main(int argc, char** argv)
{
    tuneForFrameRate();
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
