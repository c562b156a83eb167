#include "IdleCheckpoint.h"

#include <utility>

namespace devservice {

namespace {
constexpr std::chrono::milliseconds kQuiet(1000);
// A run of marks pauses between the user's commands, and its commit waits for nobody in it.
constexpr std::chrono::milliseconds kRunQuiet(50);
} // namespace

IdleCheckpoint::~IdleCheckpoint()
{
    stop();
}

void IdleCheckpoint::start(std::function<void()> commitRun, std::function<void()> checkpoint)
{
    stop();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_commitRun = std::move(commitRun);
    m_checkpoint = std::move(checkpoint);
    m_pending = false;
    m_runPending = false;
    m_stopping = false;
    m_thread = std::thread([this] { run(); });
}

void IdleCheckpoint::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_thread.joinable()) {
            return;
        }
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void IdleCheckpoint::noteChange(bool runOwed)
{
    bool wasPending = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        wasPending = std::exchange(m_pending, true);
        if (runOwed) {
            // The thread may be waiting for the checkpoint's later time.
            wasPending = std::exchange(m_runPending, true) && wasPending;
        }
        m_lastChange = std::chrono::steady_clock::now();
    }
    // With a change pending the thread waits for its due time and looks at the last change
    // then: waking it for every change of a run costs a thread switch per change (a fifth of
    // a read mark).
    if (!wasPending) {
        m_wake.notify_all();
    }
}

void IdleCheckpoint::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        if (!m_pending) {
            m_wake.wait(lock);
            continue;
        }
        const bool run = m_runPending;
        const auto due = m_lastChange + (run ? kRunQuiet : kQuiet);
        if (std::chrono::steady_clock::now() < due) {
            m_wake.wait_until(lock, due);
            continue; // a later change moves the time on
        }
        if (run) {
            m_runPending = false; // the checkpoint stays due, a second after the change
        } else {
            m_pending = false;
        }
        lock.unlock();
        (run ? m_commitRun : m_checkpoint)();
        lock.lock();
    }
}

} // namespace devservice
