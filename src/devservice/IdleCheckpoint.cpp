#include "IdleCheckpoint.h"

#include <utility>

namespace devservice {

namespace {
constexpr std::chrono::milliseconds kQuiet(1000);
// Marking pauses between the runs a user makes, and the run's commit waits for nobody in it.
constexpr std::chrono::milliseconds kMarksQuiet(50);
} // namespace

IdleCheckpoint::~IdleCheckpoint()
{
    stop();
}

void IdleCheckpoint::start(std::function<void()> commitMarks, std::function<void()> checkpoint)
{
    stop();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_commitMarks = std::move(commitMarks);
    m_checkpoint = std::move(checkpoint);
    m_pending = false;
    m_marksPending = false;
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

void IdleCheckpoint::noteChange(bool marksOwed)
{
    bool wasPending = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        wasPending = std::exchange(m_pending, true);
        if (marksOwed) {
            // The thread may be waiting for the checkpoint's later time.
            wasPending = std::exchange(m_marksPending, true) && wasPending;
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
        const bool marks = m_marksPending;
        const auto due = m_lastChange + (marks ? kMarksQuiet : kQuiet);
        if (std::chrono::steady_clock::now() < due) {
            m_wake.wait_until(lock, due);
            continue; // a later change moves the time on
        }
        if (marks) {
            m_marksPending = false; // the checkpoint stays due, a second after the change
        } else {
            m_pending = false;
        }
        lock.unlock();
        (marks ? m_commitMarks : m_checkpoint)();
        lock.lock();
    }
}

} // namespace devservice
