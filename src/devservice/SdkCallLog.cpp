// The call log functions of the device SDK.
#include "Service.h"

#include "devservice/devservice_control.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

using namespace devservice;

namespace {

// A plain range test: it needs the kinds to be consecutive values, with received the lowest and
// dialed the highest.
bool validKind(int kind)
{
    return kind >= UTPS_CALLLOG_RECEIVED && kind <= UTPS_CALLLOG_DIALED;
}

// Arrays handed out and not yet released. Releasing anything else (twice, or a foreign
// pointer) is refused instead of corrupting the heap.
std::mutex g_arraysMutex;
// Read and changed only with g_arraysMutex held.
std::set<void *> g_arrays;

// Text for the call's log arguments. It is built before the arguments are checked, so a null array
// or a negative count must give an empty text here. The length is tested before each id is added,
// so a long list stops soon after 256 characters, with the last id whole.
std::string idList(const int *ids, int count)
{
    std::string text;
    for (int i = 0; ids && i < count && text.size() < 256; ++i) {
        text += (i ? "," : "") + std::to_string(ids[i]);
    }
    return text;
}

} // namespace

extern "C" {

int UTPS_CallLogSrv_GetCallLogByType(int kind, _UTPS_ST_CALL_LOG **logs, int *count)
{
    // Preset so that a caller may release and loop over the answer even after a failure.
    if (logs) {
        *logs = nullptr;
    }
    if (count) {
        *count = 0;
    }
    return sdkCall("UTPS_CallLogSrv_GetCallLogByType", format("kind=%d", kind), [&] {
        if (!validKind(kind) || !logs || !count) {
            return int(DSC_ERR_INVALID_ARG);
        }
        std::vector<_UTPS_ST_CALL_LOG> records;
        const int status =
            withStore([&](DeviceStore &store) { return store.listByKind(kind, records); });
        // No records is a success: the caller gets DSC_OK with the preset null and 0, and no array
        // that needs releasing.
        if (status != DSC_OK || records.empty()) {
            return status;
        }
        const std::size_t bytes = records.size() * sizeof(_UTPS_ST_CALL_LOG);
        // Comes from malloc because the release function hands it to free; the two must change
        // together.
        auto *array = static_cast<_UTPS_ST_CALL_LOG *>(std::malloc(bytes));
        if (!array) {
            return int(DSC_ERR_DATABASE);
        }
        std::memcpy(array, records.data(), bytes);
        {
            // Registered before the caller sees the pointer, so a release can find it from the
            // start.
            std::lock_guard<std::mutex> lock(g_arraysMutex);
            g_arrays.insert(array);
        }
        *logs = array;
        *count = int(records.size());
        return int(DSC_OK);
    });
}

int UTPS_CallLogSrv_ReleaseCallLog(_UTPS_ST_CALL_LOG *logs)
{
    return sdkCall("UTPS_CallLogSrv_ReleaseCallLog", logs ? "logs=array" : "logs=null", [&] {
        if (!logs) {
            return int(DSC_OK);
        }
        // Of two threads releasing the same array, one erases it and the other is refused. The
        // erase has to come before the free: once freed, the address may be given to a new array,
        // whose registration must not be lost.
        std::lock_guard<std::mutex> lock(g_arraysMutex);
        if (g_arrays.erase(logs) == 0) {
            return int(DSC_ERR_INVALID_ARG);
        }
        std::free(logs);
        return int(DSC_OK);
    });
}

int UTPS_CallLogSrv_GetCallLogByID(int id, _UTPS_ST_CALL_LOG *log)
{
    return sdkCall("UTPS_CallLogSrv_GetCallLogByID", format("id=%d", id), [&] {
        if (!log) {
            return int(DSC_ERR_INVALID_ARG);
        }
        // Filled on the side, so the caller's record keeps its old contents when the look-up
        // fails.
        _UTPS_ST_CALL_LOG found;
        const int status =
            withSnapshot([&](DeviceStore &store) { return store.recordById(id, found); });
        if (status == DSC_OK) {
            *log = found;
        }
        return status;
    });
}

int UTPS_CallLogSrv_UpdateCallLogReadStatus(int id)
{
    return sdkCall("UTPS_CallLogSrv_UpdateCallLogReadStatus", format("id=%d", id), [&] {
        return withStore([&](DeviceStore &store) { return store.markRead(id); });
    });
}

int UTPS_CallLogSrv_DelCallLog(int id)
{
    return sdkCall("UTPS_CallLogSrv_DelCallLog", format("id=%d", id), [&] {
        return withStore([&](DeviceStore &store) { return store.deleteOne(id); });
    });
}

int UTPS_CallLogSrv_DeleteMutiRecord(int *ids, int count)
{
    const std::string arguments = "ids=" + idList(ids, count) + format(" count=%d", count);
    return sdkCall("UTPS_CallLogSrv_DeleteMutiRecord", arguments, [&] {
        // A null array is accepted with a count of 0, which still goes to the store as an empty
        // deletion.
        if (count < 0 || (count > 0 && !ids)) {
            return int(DSC_ERR_INVALID_ARG);
        }
        return withStore([&](DeviceStore &store) { return store.deleteMany(ids, count); });
    });
}

int UTPS_CallLogSrv_ClearCallLogByType(int kind)
{
    return sdkCall("UTPS_CallLogSrv_ClearCallLogByType", format("kind=%d", kind), [&] {
        // An unknown kind is refused before the store is asked for.
        if (!validKind(kind)) {
            return int(DSC_ERR_INVALID_ARG);
        }
        return withStore([&](DeviceStore &store) { return store.clearKind(kind); });
    });
}

} // extern "C"
