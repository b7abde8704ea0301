// Program start to first frame of the main window, against a bare QML window
// started the same way. Each run is a fresh process with a fresh settings folder.
#include "benchutil.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

namespace {
double runToFirstFrame(const QString& program)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("XDG_CACHE_HOME", home.path() + "/cache");
    env.insert("XDG_DATA_HOME", home.path() + "/data");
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
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr int rounds = 15;
    std::vector<double> program, bare;
    runToFirstFrame(VANTOR_EXECUTABLE); // warm the file cache for both
    runToFirstFrame(BARE_WINDOW_EXECUTABLE);
    for (int i = 0; i < rounds; ++i) {
        program.push_back(runToFirstFrame(VANTOR_EXECUTABLE));
        bare.push_back(runToFirstFrame(BARE_WINDOW_EXECUTABLE));
    }
    const double ours = bench::median(program);
    const double baseline = bench::median(bare);
    bench::report("program start to first frame (median)", ours, "ms");
    bench::report("bare QML window start to first frame (median)", baseline, "ms");
    bench::report("program / bare window", ours / baseline, "x");
    return 0;
}
