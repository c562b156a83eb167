/*
 * Arms failures by SDK function name and keeps a bounded journal of calls, with an optional notify
 * told of its changes. setFault() arms a fault and takeFault() uses it up call by call. record()
 * and clearJournal() change the journal and queue the news in m_untold under m_mutex, then tell()
 * passes it to the notify with that mutex released. m_tellMutex admits one telling thread at a
 * time and is taken before m_mutex.
 */
#include "Diagnostics.h"

#include "Service.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace devservice {

namespace {

const char *const kSdkFunctions[] = {
    "UTPS_CallLogSrv_GetCallLogByType",
    "UTPS_CallLogSrv_ReleaseCallLog",
    "UTPS_CallLogSrv_GetCallLogByID",
    "UTPS_CallLogSrv_UpdateCallLogReadStatus",
    "UTPS_CallLogSrv_DelCallLog",
    "UTPS_CallLogSrv_DeleteMutiRecord",
    "UTPS_CallLogSrv_ClearCallLogByType",
    "UTPS_DevSrv_GetDevStatus",
    "UTPS_NetSrv_GetSrvStatus",
    "UTPS_DevSrv_RegisterDevInitEventCallback",
    "UTPS_DevSrv_UnRegisterDevInitEventCallback",
    "UTPS_DevSrv_RegisterDevMgrCallback",
    "UTPS_DevSrv_UnRegisterDevMgrCallback",
    "UTPS_NetSrv_RegisterNetSrvEvent",
    "UTPS_NetSrv_UnRegisterNetSrvEvent",
    "UTPS_CallLogSrv_RegisterCallLogEventHandler",
    "UTPS_CallLogSrv_UnRegisterCallLogEventHandler",
    "UTPS_PBSrv_RegisterPBCallback",
    "UTPS_PBSrv_UnRegisterPBCallback",
};

// Copies with truncation; the destination is always terminated.
void copyCut(char *dest, std::size_t size, const std::string &text)
{
    // size must be at least 1, as size - 1 would wrap round at 0. With size 4, "abcdef" gives n =
    // 3 and is stored as "abc" and the terminator.
    const std::size_t n = std::min(size - 1, text.size());
    std::memcpy(dest, text.data(), n);
    dest[n] = '\0';
}

} // namespace

bool Diagnostics::isSdkFunction(const std::string &name)
{
    return std::any_of(std::begin(kSdkFunctions), std::end(kSdkFunctions),
                       [&](const char *f) { return name == f; });
}

int Diagnostics::sdkFunctionCount()
{
    return int(std::size(kSdkFunctions));
}

// Null outside 0 to sdkFunctionCount() - 1, so a caller can walk the table by index until it gets
// null.
const char *Diagnostics::sdkFunctionName(int index)
{
    return index >= 0 && index < sdkFunctionCount() ? kSdkFunctions[index] : nullptr;
}

// A positive count fails that many calls, -1 fails them until the fault is cleared, and 0 disarms
// the function whatever the status. Arming with DSC_OK is refused. Arming a function again
// replaces its status and count.
int Diagnostics::setFault(const std::string &function, int status, int count)
{
    // An unknown name is most likely a typo in a test that would then pass for nothing.
    if (!isSdkFunction(function) || count < -1 || (count != 0 && status == DSC_OK)) {
        return DSC_ERR_INVALID_ARG;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (count == 0) {
        m_faults.erase(function);
    } else {
        m_faults[function] = Fault{status, count};
    }
    return DSC_OK;
}

void Diagnostics::clearFaults()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.clear();
}

bool Diagnostics::takeFault(const char *function, int *status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_faults.empty()) {
        return false;
    }
    const auto it = m_faults.find(function);
    if (it == m_faults.end()) {
        return false;
    }
    *status = it->second.status;
    // Armed with count 2, the first call leaves 1, the second reaches 0 and erases the fault, and
    // the third finds nothing. A permanent -1 fails the > 0 test and is never counted down.
    if (it->second.remaining > 0 && --it->second.remaining == 0) {
        m_faults.erase(it);
    }
    return true;
}

void Diagnostics::fault(const std::string &function, int *status, int *count) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_faults.find(function);
    *status = it == m_faults.end() ? 0 : it->second.status;
    *count = it == m_faults.end() ? 0 : it->second.remaining;
}

void Diagnostics::record(const char *function, const std::string &arguments, int status)
{
    DSC_JOURNAL_ENTRY entry;
    copyCut(entry.function, sizeof entry.function, function);
    copyCut(entry.arguments, sizeof entry.arguments, arguments);
    entry.status = status;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // m_journalStart stays 0 while the ring fills. Once full, the oldest slot is overwritten
        // and the start moves on, so after 10003 records it is 3.
        if (m_journal.size() < kJournalLimit) {
            m_journal.push_back(entry);
        } else {
            m_journal[m_journalStart] = entry;
            m_journalStart = (m_journalStart + 1) % kJournalLimit;
        }
        // Nothing is queued without a notify, otherwise m_untold would grow with no one to drain
        // it.
        if (!m_notify) {
            return;
        }
        m_untold.push_back(Untold{false, entry});
    }
    tell();
}

int Diagnostics::journalCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_journal.size());
}

int Diagnostics::journalEntry(int index, DSC_JOURNAL_ENTRY *entry) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Index 0 is the oldest entry. The range check also turns away an empty journal before the
    // modulo by its size. In a full ring starting at 3, index 0 reads slot 3 and index 9999 reads
    // slot 2.
    if (!entry || index < 0 || std::size_t(index) >= m_journal.size()) {
        return DSC_ERR_INVALID_ARG;
    }
    *entry = m_journal[(m_journalStart + std::size_t(index)) % m_journal.size()];
    return DSC_OK;
}

void Diagnostics::clearJournal()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_journal.clear();
        m_journalStart = 0;
        if (!m_notify) {
            return;
        }
        // What was not told yet is gone with the journal.
        m_untold.clear();
        // The marker carries an empty entry; tell() turns it into a null entry pointer for the
        // notify.
        m_untold.push_back(Untold{true, {}});
    }
    tell();
}

void Diagnostics::tell()
{
    // From inside the notify: the loop below, further up this thread's stack, tells it next.
    if (m_tellingThread.load() == std::this_thread::get_id()) {
        return;
    }
    std::lock_guard<std::mutex> telling(m_tellMutex);
    m_tellingThread.store(std::this_thread::get_id());
    for (;;) {
        Untold next;
        JournalNotify notify = nullptr;
        void *context = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // An entry queued after this check is not lost: its thread waits for m_tellMutex in
            // its own tell() and delivers it then.
            if (m_untold.empty() || !m_notify) {
                m_untold.clear();
                break;
            }
            next = m_untold.front();
            m_untold.pop_front();
            notify = m_notify;
            context = m_notifyContext;
        }
        // Called without m_mutex, so the notify may itself record or read the journal. The entry
        // is a local copy, and the pointer to it ends with this round of the loop.
        notify(next.cleared ? nullptr : &next.entry, context);
    }
    m_tellingThread.store(std::thread::id());
}

int Diagnostics::setJournalNotify(JournalNotify notify, void *context)
{
    // Inside the notify this thread already holds m_tellMutex, so locking it again below would
    // deadlock.
    if (m_tellingThread.load() == std::this_thread::get_id()) {
        return DSC_ERR_BUSY;
    }
    // Waits for a notify call in progress on another thread, so a removed notify is never
    // called again once this returns.
    std::lock_guard<std::mutex> telling(m_tellMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    // A new notify also receives whatever is still untold. Removal needs the context that was set
    // with the notify; with another context the current one stays, and the answer is still DSC_OK.
    if (notify) {
        m_notify = notify;
        m_notifyContext = context;
    } else if (m_notifyContext == context) {
        m_notify = nullptr;
        m_notifyContext = nullptr;
        m_untold.clear();
    }
    return DSC_OK;
}

} // namespace devservice

// Declared with the other journal functions of the control interface.
extern "C" int DSC_SetJournalNotify(void (*notify)(const DSC_JOURNAL_ENTRY *entry, void *context),
                                    void *context)
{
    return devservice::service().diagnostics.setJournalNotify(notify, context);
}
