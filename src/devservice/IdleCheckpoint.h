// Work for the moments the database is quiet, on a thread of its own: a run of read marks is
// committed once the marking has paused, and the journal's changes are moved into the
// database file once nothing has changed for a second, so that fewer changes live only in the
// journal (synced at checkpoints alone) when the power goes.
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

    // commitMarks runs about 50 ms after the last noted change that owed marks, checkpoint
    // about a second after the last noted change, each once per quiet spell.
    void start(std::function<void()> commitMarks, std::function<void()> checkpoint);
    // Returns once a call in progress has returned. Never call it holding a lock that the
    // calls take.
    void stop();
    void noteChange(bool marksOwed);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::function<void()> m_commitMarks;
    std::function<void()> m_checkpoint;
    std::chrono::steady_clock::time_point m_lastChange;
    bool m_pending = false;      // a checkpoint is due
    bool m_marksPending = false; // a commit of marks is due
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace devservice
