#include "Diagnostics.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace devservice {

namespace {

const char* const kSdkFunctions[] = {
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
void copyCut(char* dest, std::size_t size, const std::string& text)
{
    const std::size_t n = std::min(size - 1, text.size());
    std::memcpy(dest, text.data(), n);
    dest[n] = '\0';
}

} // namespace

bool Diagnostics::isSdkFunction(const std::string& name)
{
    return std::any_of(std::begin(kSdkFunctions), std::end(kSdkFunctions),
                       [&](const char* f) { return name == f; });
}

int Diagnostics::setFault(const std::string& function, int status, int count)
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

bool Diagnostics::takeFault(const char* function, int* status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_faults.find(function);
    if (it == m_faults.end()) {
        return false;
    }
    *status = it->second.status;
    if (it->second.remaining > 0 && --it->second.remaining == 0) {
        m_faults.erase(it);
    }
    return true;
}

void Diagnostics::record(const char* function, const std::string& arguments, int status)
{
    DSC_JOURNAL_ENTRY entry;
    copyCut(entry.function, sizeof entry.function, function);
    copyCut(entry.arguments, sizeof entry.arguments, arguments);
    entry.status = status;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_journal.push_back(entry);
    if (m_journal.size() > kJournalLimit) {
        m_journal.pop_front();
    }
}

int Diagnostics::journalCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_journal.size());
}

int Diagnostics::journalEntry(int index, DSC_JOURNAL_ENTRY* entry) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!entry || index < 0 || std::size_t(index) >= m_journal.size()) {
        return DSC_ERR_INVALID_ARG;
    }
    *entry = m_journal[std::size_t(index)];
    return DSC_OK;
}

void Diagnostics::clearJournal()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_journal.clear();
}

} // namespace devservice
