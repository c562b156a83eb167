// Work for the moments the database is quiet, on a thread of its own: a run of changes (read
// marks, clears) is committed once the run has paused, and the journal's changes are moved
// into the database file once nothing has changed for a second, so that fewer changes live
// only in the journal (synced at checkpoints alone) when the power goes.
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

    // commitRun runs about 50 ms after the last noted change of a run, checkpoint
    // about a second after the last noted change, each once per quiet spell.
    void start(std::function<void()> commitRun, std::function<void()> checkpoint);
    // Returns once a call in progress has returned. Never call it holding a lock that the
    // calls take.
    void stop();
    void noteChange(bool runOwed);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::function<void()> m_commitRun;
    std::function<void()> m_checkpoint;
    std::chrono::steady_clock::time_point m_lastChange;
    bool m_pending = false;    // a checkpoint is due
    bool m_runPending = false; // a commit of a run is due
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace devservice
