// Resident memory of the program with its main window, once it has connected
// to the simulated two-leg system and every module is ready, against a bare QML
// window. Each round is a fresh program in a fresh profile on a bus of its own.
#include "benchutil.h"
#include "freeport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

namespace {
constexpr int systemModules = 10; // the two CPUs and the eight modules of their legs

double residentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression rss(QStringLiteral("^VmRSS:\\s+(\\d+) kB"), QRegularExpression::MultilineOption);
    const auto match = rss.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024.0 : -1;
}

QProcessEnvironment profileEnvironment(const QTemporaryDir& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        env.insert(variable, home.path());
    return env;
}

// The program connected to the system; its resident memory once all modules are ready.
double programMiB()
{
    QTemporaryDir home;
    const quint16 port = freePort();
    const QString bus = QStringLiteral("tcp://127.0.0.1:%1").arg(port);
    QProcess simulator;
    simulator.setProcessEnvironment(profileEnvironment(home));
    simulator.start(VANTOR_SIM_EXECUTABLE, {"--scenario", "system", "--port", QString::number(port), "--quiet"});
    if (!simulator.waitForStarted())
        return -1;
    QThread::msleep(500);

    QDir(home.path()).mkpath("Pandor");
    QFile ini(home.filePath("Pandor/Vantor.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return -1;
    ini.write(QStringLiteral("[interfaces]\nautoConnect=true\nlastSelected=virtualcan:can0\ncanPlugins=virtualcan\n"
                             "virtualCanServer=%1\n").arg(bus).toUtf8());
    ini.close();

    QProcess program;
    program.setProcessEnvironment(profileEnvironment(home));
    program.setStandardErrorFile(QProcess::nullDevice());
    program.setStandardOutputFile(QProcess::nullDevice());
    program.start(VANTOR_EXECUTABLE, QStringList());
    if (!program.waitForStarted())
        return -1;
    const QString log = home.filePath("Vantor.log");
    // The CPUs report ready, then the modules of their legs by their module information.
    const QRegularExpression ready(
        QStringLiteral("(?:isReady changed of node: (\\d+) to true|got module info.* nodeID: (\\d+))"));
    double mib = -1;
    for (int i = 0; i < 600 && program.state() == QProcess::Running; ++i) {
        QThread::msleep(100);
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QSet<QString> nodes;
        auto matches = ready.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext())
        {
            const auto match = matches.next();
            nodes.insert(match.captured(1) + match.captured(2));
        }
        if (nodes.size() >= systemModules) {
            QThread::msleep(2000); // the screens settle on the modules
            mib = residentMiB(program.processId());
            break;
        }
    }
    if (mib < 0)
        std::fprintf(stderr, "the program did not see all %d modules (log %s)\n", systemModules, qPrintable(log));
    program.terminate();
    program.waitForFinished(10000);
    simulator.kill();
    simulator.waitForFinished();
    return mib;
}

double bareWindowMiB()
{
    QTemporaryDir home;
    QProcess window;
    window.setProcessEnvironment(profileEnvironment(home));
    window.start(BARE_WINDOW_EXECUTABLE, {"--stay"});
    if (!window.waitForStarted())
        return -1;
    QThread::msleep(2000);
    const double mib = residentMiB(window.processId());
    window.kill();
    window.waitForFinished();
    return mib;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    std::vector<double> program, bare;
    for (int i = 0; i < rounds; ++i) {
        program.push_back(programMiB());
        bare.push_back(bareWindowMiB());
    }
    const double ours = bench::median(program);
    const double baseline = bench::median(bare);
    bench::report("program connected to the two-leg system, resident memory (median)", ours, "MiB");
    bench::report("bare QML window, resident memory (median)", baseline, "MiB");
    bench::report("program - bare window", ours - baseline, "MiB");
    return 0;
}
