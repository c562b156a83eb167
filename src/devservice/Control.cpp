// The control interface: what the host application and the tests do as the modem and its
// user would. Not part of the device SDK.
#include "NumberKeys.h"
#include "Service.h"
#include "Text.h"

#include "devservice/devservice_control.h"

#include <cstring>

using namespace devservice;

namespace {

// Checks what the host passes in and carries it out on the one Service object: calls and contacts
// go through withStore to the open DeviceStore, events to its queue, faults and the journal to its
// diagnostics. openDatabase brings up the event thread and, for writing, the checkpoints before it
// publishes the store; DSC_Close stops events, then checkpoints, then drops the store. The
// lifecycle mutex keeps opening and closing apart, while db guards the store pointer and the
// region. Where both are held, lifecycle is taken first.
bool validKind(int kind)
{
    return kind >= UTPS_CALLLOG_RECEIVED && kind <= UTPS_CALLLOG_DIALED;
}

// The number must not be null, as a string is built from it; callers check that or pass a string's
// own text. Any non-zero unread becomes 1.
CallRow makeRow(int kind, int unread, const char *number, uint32_t start, int32_t end, int media)
{
    CallRow row;
    row.kind = kind;
    row.unread = unread ? 1 : 0;
    row.number = number;
    row.startTime = start;
    row.endTime = end;
    row.mediaKind = media;
    return row;
}

// Stores a call and, when event is non-zero, raises it with the stored record (the name as
// the phone book holds it now). Storing and queueing under one lock keeps the events of
// concurrent writers in the order of their ids.
int storeCall(int event, int kind, int unread, const char *number, uint32_t start, int32_t end,
              int media, int *outId)
{
    if (!validKind(kind) || !number) {
        return DSC_ERR_INVALID_ARG;
    }
    const CallRow row = makeRow(kind, unread, number, start, end, media);
    return withStore([&](DeviceStore &store) {
        int id = -1;
        int status = store.insert(row, &id);
        if (status != DSC_OK) {
            return status;
        }
        // Filled before the record is read back and its event posted: if either of those fails,
        // the call is stored all the same and the caller still learns its id.
        if (outId) {
            *outId = id;
        }
        if (event == 0) {
            return status;
        }
        _UTPS_ST_CALL_LOG record;
        status = store.recordById(id, record);
        return status == DSC_OK ? service().events.post(event, &record) : status;
    });
}

// Copies text into a buffer of size bytes, never ending inside a UTF-8 sequence.
void copyUtf8(const std::string &text, char *out, int size)
{
    // Callers guarantee size > 0, as 0 would wrap size - 1 around. "Jürgen" takes 7 bytes; with
    // size 3, n starts at 2, text[2] is the second byte of "ü", so n drops to 1 and the result is
    // "J". A text that fits whole skips the loop.
    std::size_t n = text.size() < std::size_t(size) ? text.size() : std::size_t(size) - 1;
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) {
        --n;
    }
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

int openDatabase(const char *path, DeviceStore::Mode mode)
{
    Service &s = service();
    if (s.events.onEventThread()) {
        return DSC_ERR_BUSY; // a close may be waiting for this very thread
    }
    std::lock_guard<std::mutex> life(s.lifecycle);
    // DSC_IsOpen locks db itself, so it has to be asked before this function takes that mutex,
    // which is not recursive.
    if (DSC_IsOpen()) {
        return DSC_ERR_ALREADY_OPEN;
    }
    std::string region;
    {
        std::lock_guard<std::mutex> lock(s.db);
        // The locale decides only while nothing has been chosen: a region from an earlier
        // DSC_SetRegion is kept, also across a close.
        if (!s.regionChosen) {
            s.region = localeRegion();
            s.regionChosen = true;
        }
        region = s.region;
    }
    s.openError.clear();
    // Opened as a local object: on failure it is destroyed, the service stays closed, and the
    // reason remains in openError for DSC_OpenError.
    auto store = std::make_unique<DeviceStore>();
    const int status = store->open(path ? path : "", mode, region, &s.openError);
    if (status != DSC_OK) {
        return status;
    }
    // The thread runs before the database is published, so the first call stored by anyone
    // already has a thread to raise its event on.
    s.events.start();
    if (mode == DeviceStore::Mode::ReadWrite) {
        // runOwed is true for a change that waits in an uncommitted run and false once a change is
        // committed.
        store->setChangeNotify([&s](bool runOwed) { s.checkpoints.noteChange(runOwed); });
        s.checkpoints.start(
            [&s] {
                // These callbacks take db themselves and check the store, which is not published
                // until the end of this function.
                std::lock_guard<std::mutex> lock(s.db);
                if (s.store) {
                    s.store->commitRun();
                }
            },
            [&s] {
                std::lock_guard<std::mutex> lock(s.db);
                if (s.store) {
                    s.store->checkpoint();
                }
            });
    }
    std::lock_guard<std::mutex> lock(s.db);
    // Published last, when all that serves it is running; until then DSC_IsOpen answers 0. Both
    // statuses start afresh at each open, whatever was set before.
    s.store = std::move(store);
    s.devStatus = UTPS_DEV_STATUS_READY;
    s.netStatus = UTPS_NET_SERVICE_AVAILABLE;
    return DSC_OK;
}

} // namespace

extern "C" {

int DSC_Open(const char *path)
{
    return openDatabase(path, DeviceStore::Mode::ReadWrite);
}

int DSC_OpenReadOnly(const char *path)
{
    return openDatabase(path, DeviceStore::Mode::ReadOnly);
}

int DSC_OpenError(char *text, int size)
{
    if (!text || size <= 0) {
        return DSC_ERR_INVALID_ARG;
    }
    Service &s = service();
    // openError is written under lifecycle, not db, so reading takes the same mutex and waits for
    // an open in progress. After a successful open the text is empty.
    std::lock_guard<std::mutex> life(s.lifecycle);
    copyUtf8(s.openError, text, size);
    return DSC_OK;
}

int DSC_SetRegion(const char *region)
{
    const std::string chosen = region ? region : "";
    if (!knownRegion(chosen)) {
        return DSC_ERR_INVALID_ARG;
    }
    Service &s = service();
    std::lock_guard<std::mutex> lock(s.db);
    s.region = chosen.empty() ? localeRegion() : chosen;
    s.regionChosen = true;
    // With no store open, the choice waits for the next open. An open one recomputes its phone
    // book keys at once if its region differs, or answers DSC_ERR_READ_ONLY when opened for
    // reading only.
    return s.store ? s.store->setRegion(s.region) : int(DSC_OK);
}

int DSC_Close(void)
{
    Service &s = service();
    if (s.events.onEventThread()) {
        return DSC_ERR_BUSY; // closing joins the thread this call is running on
    }
    std::lock_guard<std::mutex> life(s.lifecycle);
    {
        std::lock_guard<std::mutex> lock(s.db);
        // The answer holds after db is released, because lifecycle stays locked and both opening
        // and closing need it.
        if (!s.store) {
            return DSC_ERR_NOT_OPEN;
        }
    }
    // Pending events go out while the database is still there for their callbacks to read.
    s.events.stop(false);
    // Called without db held, since the checkpoint callbacks lock it.
    s.checkpoints.stop();
    std::lock_guard<std::mutex> lock(s.db);
    // Destroying the store closes it, which also tries to commit a run still owed; if that fails,
    // the run stays in its log for the next open.
    s.store.reset();
    return DSC_OK;
}

int DSC_IsOpen(void)
{
    Service &s = service();
    std::lock_guard<std::mutex> lock(s.db);
    return s.store ? 1 : 0;
}

int DSC_AddCall(int kind, int unread, const char *number, uint32_t startTime, int32_t endTime,
                int mediaKind, int *outId)
{
    return storeCall(UTPS_EVENT_CALLLOG_NEW_RECORD, kind, unread, number, startTime, endTime,
                     mediaKind, outId);
}

int DSC_InsertCall(int kind, int unread, const char *number, uint32_t startTime, int32_t endTime,
                   int mediaKind, int *outId)
{
    return storeCall(0, kind, unread, number, startTime, endTime, mediaKind, outId);
}

int DSC_InsertCalls(const _UTPS_ST_CALL_LOG *records, int count)
{
    if (count < 0 || (count > 0 && !records)) {
        return DSC_ERR_INVALID_ARG;
    }
    // Every record is converted before the store is touched, so one bad kind refuses the whole
    // batch; insertMany then stores all rows in one transaction or none. The records' ids and
    // names are ignored, and no event is raised.
    std::vector<CallRow> rows;
    rows.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const _UTPS_ST_CALL_LOG &r = records[i];
        if (!validKind(r.callKind)) {
            return DSC_ERR_INVALID_ARG;
        }
        const std::string number = fieldToUtf8(r.number, UTPS_CALLLOG_NUMBER_UNITS);
        rows.push_back(
            makeRow(r.callKind, r.unread, number.c_str(), r.startTime, r.endTime, r.mediaKind));
    }
    return withStore([&](DeviceStore &store) { return store.insertMany(rows); });
}

int DSC_UpdateCall(int id, int kind, int unread, const char *number, uint32_t startTime,
                   int32_t endTime, int mediaKind)
{
    if (!validKind(kind) || !number) {
        return DSC_ERR_INVALID_ARG;
    }
    const CallRow row = makeRow(kind, unread, number, startTime, endTime, mediaKind);
    return withStore([&](DeviceStore &store) {
        int status = store.update(id, row);
        _UTPS_ST_CALL_LOG record;
        if (status == DSC_OK) {
            // Read back so that the event carries the name the phone book gives the new number. An
            // unknown id has already failed in update and raises nothing.
            status = store.recordById(id, record);
        }
        return status == DSC_OK ? service().events.post(UTPS_EVENT_CALLLOG_RECORD_CHANGED, &record)
                                : status;
    });
}

int DSC_RaiseCallLogEvent(int event, const _UTPS_ST_CALL_LOG *record)
{
    Family family;
    if (!familyOf(event, &family) || family != Family::CallLog) {
        return DSC_ERR_INVALID_ARG;
    }
    return service().events.post(event, record);
}

int DSC_CountCalls(int kind, int *count)
{
    // -1 counts all kinds. The store would take any negative kind that way, so the others are
    // refused here.
    if (!count || (kind != -1 && !validKind(kind))) {
        return DSC_ERR_INVALID_ARG;
    }
    return withStore([&](DeviceStore &store) { return store.countCalls(kind, count); });
}

int DSC_CountUnread(int kind, int *count)
{
    if (!count || (kind != -1 && !validKind(kind))) {
        return DSC_ERR_INVALID_ARG;
    }
    return withStore([&](DeviceStore &store) { return store.countUnread(kind, count); });
}

int DSC_GetUnread(int id, int *unread)
{
    if (!unread) {
        return DSC_ERR_INVALID_ARG;
    }
    return withStore([&](DeviceStore &store) { return store.unreadFlag(id, unread); });
}

int DSC_SetContact(const char *number, const char *name, int raiseEvent)
{
    // An empty name is accepted and removes the number's entry; an empty number is refused.
    if (!number || !*number || !name) {
        return DSC_ERR_INVALID_ARG;
    }
    return withStore([&](DeviceStore &store) {
        const int status = store.setContact(number, name);
        if (status != DSC_OK || !raiseEvent) {
            return status;
        }
        return service().events.post(UTPS_EVENT_PB_READY, nullptr);
    });
}

int DSC_GetContact(const char *number, char *name, int size)
{
    if (!number || !name || size <= 0) {
        return DSC_ERR_INVALID_ARG;
    }
    std::string found;
    // Finds only a number written exactly as it was stored, unlike the names of calls, which are
    // matched by key. On failure the caller's buffer stays untouched.
    const int status = withStore([&](DeviceStore &store) { return store.contact(number, found); });
    if (status != DSC_OK) {
        return status;
    }
    copyUtf8(found, name, size);
    return DSC_OK;
}

int DSC_SetDevStatus(int status)
{
    // Taken as given, without a range check or an event; the next successful open sets it back to
    // ready.
    service().devStatus = status;
    return DSC_OK;
}

int DSC_SetNetStatus(int status)
{
    service().netStatus = status;
    return DSC_OK;
}

int DSC_RaiseEvent(int event)
{
    Family family;
    if (!familyOf(event, &family)) {
        return DSC_ERR_INVALID_ARG;
    }
    // Posted without a record, whatever the event's family; DSC_RaiseCallLogEvent is the way to
    // send one along.
    return service().events.post(event, nullptr);
}

int DSC_FailNext(const char *function, int status, int count)
{
    if (!function) {
        return DSC_ERR_INVALID_ARG;
    }
    return service().diagnostics.setFault(function, status, count);
}

int DSC_ClearFaults(void)
{
    service().diagnostics.clearFaults();
    return DSC_OK;
}

int DSC_SdkFunctionCount(void)
{
    return Diagnostics::sdkFunctionCount();
}

const char *DSC_SdkFunctionName(int index)
{
    return Diagnostics::sdkFunctionName(index);
}

int DSC_GetFault(const char *function, int *status, int *count)
{
    // A name that is not an SDK function is refused, so it cannot be mistaken for a function with
    // no fault set.
    if (!function || !status || !count || !Diagnostics::isSdkFunction(function)) {
        return DSC_ERR_INVALID_ARG;
    }
    service().diagnostics.fault(function, status, count);
    return DSC_OK;
}

int DSC_WaitIdle(int timeoutMs)
{
    return service().events.waitIdle(timeoutMs);
}

unsigned long DSC_EventThreadId(void)
{
    return service().events.threadId();
}

int DSC_JournalCount(int *count)
{
    if (!count) {
        return DSC_ERR_INVALID_ARG;
    }
    *count = service().diagnostics.journalCount();
    return DSC_OK;
}

int DSC_JournalEntry(int index, DSC_JOURNAL_ENTRY *entry)
{
    return service().diagnostics.journalEntry(index, entry);
}

int DSC_JournalClear(void)
{
    service().diagnostics.clearJournal();
    return DSC_OK;
}

} // extern "C"
