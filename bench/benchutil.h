#pragma once

// Small helpers for the benchmark programs: repeat a measurement, report the median.

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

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
