// Faults injected by name and the journal of SDK calls, for tests that check what a caller
// asked of the device and how it copes with refusals.
#pragma once

#include "devservice/devservice_control.h"

#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace devservice {

class Diagnostics
{
public:
    // The journal keeps this many of the latest entries, so a long-running host stays bounded.
    static constexpr std::size_t kJournalLimit = 10000;

    static bool isSdkFunction(const std::string& name);

    int setFault(const std::string& function, int status, int count);
    void clearFaults();
    // True (with the status to answer) when a fault for this function is due now.
    bool takeFault(const char* function, int* status);

    void record(const char* function, const std::string& arguments, int status);
    int journalCount() const;
    int journalEntry(int index, DSC_JOURNAL_ENTRY* entry) const;
    void clearJournal();

private:
    struct Fault {
        int status;
        int remaining; // -1: permanent
    };
    mutable std::mutex m_mutex;
    std::map<std::string, Fault> m_faults;
    std::deque<DSC_JOURNAL_ENTRY> m_journal;
};

} // namespace devservice
