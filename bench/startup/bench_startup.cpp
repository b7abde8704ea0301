// Program start to first frame of the main window, against a bare QML window
// started the same way. Each run is a fresh process; the program runs once with
// a fresh settings folder (its database made on the way) and once with the
// folder of an earlier run (its database there already).
#include "benchutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {
double runToFirstFrame(const QString& program, const QString& homePath)
{
    const QDir home(homePath);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("VANTOR_QUIT_AFTER_FIRST_FRAME", "1");
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, QStringList());
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s did not reach its first frame\n", qPrintable(program));
        return -1;
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

double runFresh(const QString& program)
{
    QTemporaryDir home;
    return runToFirstFrame(program, home.path());
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr int rounds = 15;
    std::vector<double> fresh, existing, bare;
    QTemporaryDir kept;
    runToFirstFrame(VANTOR_EXECUTABLE, kept.path()); // warms the file cache and makes the kept database
    runFresh(BARE_WINDOW_EXECUTABLE);
    for (int i = 0; i < rounds; ++i) {
        fresh.push_back(runFresh(VANTOR_EXECUTABLE));
        existing.push_back(runToFirstFrame(VANTOR_EXECUTABLE, kept.path()));
        bare.push_back(runFresh(BARE_WINDOW_EXECUTABLE));
    }
    const double baseline = bench::median(bare);
    bench::report("program start to first frame, fresh profile (median)", bench::median(fresh), "ms");
    bench::report("program start to first frame, existing database (median)", bench::median(existing), "ms");
    bench::report("bare QML window start to first frame (median)", baseline, "ms");
    bench::report("fresh profile / bare window", bench::median(fresh) / baseline, "x");
    bench::report("existing database / bare window", bench::median(existing) / baseline, "x");
    return 0;
}
