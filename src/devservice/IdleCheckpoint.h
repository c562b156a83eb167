// Moves the journal's changes into the database file once the database has been quiet for a
// moment, so that fewer changes live only in the journal (synced at checkpoints alone) when
// the power goes. Runs the checkpoint on a thread of its own.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace devservice {

class IdleCheckpoint
{
public:
    ~IdleCheckpoint();

    // checkpoint runs about a second after the last noted change, once per quiet spell.
    void start(std::function<void()> checkpoint);
    // Returns once a checkpoint in progress has returned. Never call it holding a lock that
    // checkpoint takes.
    void stop();
    void noteChange();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::function<void()> m_checkpoint;
    std::chrono::steady_clock::time_point m_lastChange;
    bool m_pending = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace devservice
