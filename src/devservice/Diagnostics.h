// Faults injected by name and the journal of SDK calls, for tests that check what a caller
// asked of the device and how it copes with refusals.
#pragma once

#include "devservice/devservice_control.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devservice {

class Diagnostics
{
public:
    // The journal keeps this many of the latest entries, so a long-running host stays bounded.
    static constexpr std::size_t kJournalLimit = 10000;

    static bool isSdkFunction(const std::string &name);
    static int sdkFunctionCount();
    static const char *sdkFunctionName(int index);

    int setFault(const std::string &function, int status, int count);
    void clearFaults();
    // True (with the status to answer) when a fault for this function is due now.
    bool takeFault(const char *function, int *status);
    // The fault still armed on function: its status and the calls left (-1: permanent), or
    // status and count 0 when there is none.
    void fault(const std::string &function, int *status, int *count) const;

    using JournalNotify = void (*)(const DSC_JOURNAL_ENTRY *entry, void *context);

    void record(const char *function, const std::string &arguments, int status);
    int journalCount() const;
    int journalEntry(int index, DSC_JOURNAL_ENTRY *entry) const;
    void clearJournal();
    int setJournalNotify(JournalNotify notify, void *context);

private:
    struct Fault
    {
        int status;
        int remaining; // -1: permanent
    };
    // An entry on its way to the notify; cleared stands for a clear of the journal.
    struct Untold
    {
        bool cleared;
        DSC_JOURNAL_ENTRY entry;
    };
    // Tells the notify what is untold, unless this thread is telling it already.
    void tell();

    mutable std::mutex m_mutex;
    // Looked up by the caller's function name as it stands, without a string made per call.
    std::map<std::string, Fault, std::less<>> m_faults;
    // The latest entries in a ring: once full, the oldest, at m_journalStart, gives its
    // place to the next (a queue of entries this size frees and allocates one per SDK call).
    std::vector<DSC_JOURNAL_ENTRY> m_journal;
    std::size_t m_journalStart = 0;
    JournalNotify m_notify = nullptr;
    void *m_notifyContext = nullptr;
    std::deque<Untold> m_untold;
    // Held by the one thread telling the notify, so entries go out one at a time and in
    // journal order whichever thread journaled them; taken before m_mutex, never after.
    std::mutex m_tellMutex;
    std::atomic<std::thread::id> m_tellingThread{};
};

} // namespace devservice
