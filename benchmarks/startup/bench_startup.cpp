// Program start to first frame of the main window, against a bare QML window
// started the same way. Each run is a fresh process; the program runs once with
// a fresh settings folder and once with the folder of an earlier run (settings
// and database there already). The program also runs until its window is
// complete (controller made, pages and dialogs loaded), for what follows the
// first frame. Without QT_QPA_PLATFORM set, all of it runs on the offscreen
// platform, drawn in software.
#include "benchutil.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {
double runToFirstFrame(const QString& program, const QString& homePath,
                       const char* quitAt = "VANTOR_QUIT_AFTER_FIRST_FRAME")
{
    const QDir home(homePath);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_CACHE_HOME", home.filePath("cache"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert(quitAt, "1");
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
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    constexpr int rounds = 41;
    const char* const whenReady = "VANTOR_QUIT_WHEN_READY";
    std::vector<double> fresh, existing, complete, bare;
    QTemporaryDir kept;
    // Warms the file cache and makes the kept settings and database, which
    // come after the first frame.
    runToFirstFrame(VANTOR_EXECUTABLE, kept.path(), whenReady);
    runFresh(BARE_WINDOW_EXECUTABLE);
    for (int i = 0; i < rounds; ++i) {
        fresh.push_back(runFresh(VANTOR_EXECUTABLE));
        existing.push_back(runToFirstFrame(VANTOR_EXECUTABLE, kept.path()));
        complete.push_back(runToFirstFrame(VANTOR_EXECUTABLE, kept.path(), whenReady));
        bare.push_back(runFresh(BARE_WINDOW_EXECUTABLE));
    }
    const double baseline = bench::median(bare);
    bench::report("program start to first frame, fresh profile (median)", bench::median(fresh), "ms");
    bench::report("program start to first frame, existing database (median)", bench::median(existing), "ms");
    bench::report("start to complete window and exit, existing (median)", bench::median(complete), "ms");
    bench::report("bare QML window start to first frame (median)", baseline, "ms");
    bench::report("fresh profile / bare window", bench::median(fresh) / baseline, "x");
    bench::report("existing database / bare window", bench::median(existing) / baseline, "x");
    return 0;
}
