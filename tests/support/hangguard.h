#pragma once

// Watches a step that must end (a destructor joining threads, say): should it
// still run after a generous bound, the guard ends the process with a message
// naming the step, so a deadlock fails its case at once and clearly instead of
// holding the whole run until the test's time-out. The bound is no performance
// limit; such a step normally ends in a fraction of a second.

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class HangGuard
{
public:
    explicit HangGuard(std::string step, std::chrono::seconds bound = std::chrono::seconds(60))
        : m_step(std::move(step))
    {
        m_watcher = std::thread([this, bound] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_done.wait_for(lock, bound, [this] { return m_finished; }))
                qFatal("hung: %s did not end within %lld s", m_step.c_str(), static_cast<long long>(bound.count()));
        });
    }

    ~HangGuard()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_watcher.join();
    }

    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    const std::string m_step;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_watcher;
};
