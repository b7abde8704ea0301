#pragma once

// Small helpers for the benchmark programs: repeat a measurement, report the
// median, run in a profile of their own.

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

// Settings, database and caches in a temporary folder, and no display needed:
// a benchmark never touches the user's own files. Create it before the
// application object.
class TemporaryProfile
{
public:
    TemporaryProfile()
    {
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            qputenv(variable, m_folder.path().toUtf8());
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private:
    QTemporaryDir m_folder;
};

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Runs `body` `rounds` times and returns the median duration of one run in seconds.
inline double medianSeconds(int rounds, const std::function<void()>& body)
{
    std::vector<double> seconds;
    seconds.reserve(size_t(rounds));
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        body();
        seconds.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    return median(seconds);
}

inline void report(const char* name, double value, const char* unit)
{
    std::printf("%-55s %14.1f %s\n", name, value, unit);
    std::fflush(stdout);
}

} // namespace bench
