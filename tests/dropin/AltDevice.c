/* Another device library behind the same C API: a fixed, in-memory history of three calls and
 * no events. Built as libdevservice.so in a folder of its own, it must stand in for the
 * reference library without the plug-in being rebuilt. */

#include <devservice/utps_sdk.h>

#include <stdlib.h>
#include <string.h>

/* Serves one made-up call for each kind 0 to 2, with the id 900 plus the kind. Records are built
   afresh for each query, and the only state kept is which calls have been deleted, so a deletion
   shows in later queries until the process ends. Functions return 0 for success and 1 for failure.
   List queries hand out a malloc'ed array that the caller gives back through the release function. */
static const char *const kNumbers[3] = {"+1-ALT-0", "+1-ALT-1", "+1-ALT-2"};
static int g_deleted[3];

static void fill(_UTPS_ST_CALL_LOG *log, int kind)
{
    /* Zeroing also ends the number, since the loop below copies its characters without the final
       null. */
    memset(log, 0, sizeof *log);
    log->id = 900 + kind;
    log->callKind = kind;
    log->unread = kind == UTPS_CALLLOG_MISSED;
    for (size_t i = 0; kNumbers[kind][i]; ++i)
        log->number[i] = (char16_t)kNumbers[kind][i];
    /* Kind 2, for example, starts at 1700007200 and ends 60 seconds later, at 1700007260. */
    log->startTime = 1700000000u + 3600u * (unsigned)kind;
    log->endTime = (int32_t)(log->startTime + 60u);
    log->mediaKind = UTPS_MEDIA_VOICE;
}

/* With ALT_DEVICE_MIXED_KINDS set, the answer for received calls also holds a dialled call
 * (id 950) and a call of no list kind (id 951), as a device with a faulty index might. */
static int g_mixedDeleted;

/* Unset, empty and "0" mean off, and any other value means on. It is read at each call. */
static int mixedKinds(void)
{
    const char *value = getenv("ALT_DEVICE_MIXED_KINDS");
    return value && *value && strcmp(value, "0") != 0;
}

int UTPS_CallLogSrv_GetCallLogByType(int kind, _UTPS_ST_CALL_LOG **logs, int *count)
{
    if (!logs || !count || kind < 0 || kind > 2)
        return 1;
    *logs = NULL;
    *count = 0;
    /* The two extra records come and go together: deleting 950 also takes 951 out of later
       answers. */
    const int extra = kind == UTPS_CALLLOG_RECEIVED && mixedKinds() && !g_mixedDeleted ? 2 : 0;
    const int own = g_deleted[kind] ? 0 : 1;
    /* No calls is a success with a null array and a count of 0, not an error. */
    if (own + extra == 0)
        return 0;
    *logs = malloc(sizeof **logs * (size_t)(own + extra));
    if (!*logs)
        return 1;
    if (own)
        fill(*logs, kind);
    if (extra) {
        _UTPS_ST_CALL_LOG *dialled = *logs + own;
        fill(dialled, UTPS_CALLLOG_DIALED);
        /* fill() sets the id and the kind from its argument, so both are overwritten only after it
           has run. */
        dialled->id = 950;
        fill(dialled + 1, UTPS_CALLLOG_MISSED);
        dialled[1].id = 951;
        dialled[1].callKind = 7;
    }
    *count = own + extra;
    return 0;
}

int UTPS_CallLogSrv_ReleaseCallLog(_UTPS_ST_CALL_LOG *logs)
{
    free(logs);
    return 0;
}

int UTPS_CallLogSrv_GetCallLogByID(int id, _UTPS_ST_CALL_LOG *log)
{
    /* The extra records 950 and 951 appear in the list but cannot be fetched by id. */
    if (!log || id < 900 || id > 902 || g_deleted[id - 900])
        return 1;
    fill(log, id - 900);
    return 0;
}

int UTPS_CallLogSrv_UpdateCallLogReadStatus(int id)
{
    return id >= 900 && id <= 902 ? 0 : 1;
}

int UTPS_CallLogSrv_DelCallLog(int id)
{
    if (id == 950 && mixedKinds() && !g_mixedDeleted) {
        g_mixedDeleted = 1;
        return 0;
    }
    if (id < 900 || id > 902)
        return 1;
    g_deleted[id - 900] = 1;
    return 0;
}

int UTPS_CallLogSrv_DeleteMutiRecord(int *ids, int count)
{
    /* Stops at the first id that fails, and the calls deleted before it stay deleted. */
    for (int i = 0; i < count; ++i)
        if (UTPS_CallLogSrv_DelCallLog(ids[i]) != 0)
            return 1;
    return 0;
}

int UTPS_CallLogSrv_ClearCallLogByType(int kind)
{
    if (kind < 0 || kind > 2)
        return 1;
    g_deleted[kind] = 1;
    return 0;
}

int UTPS_DevSrv_GetDevStatus(int *status)
{
    if (status)
        *status = 3;
    return 0;
}
int UTPS_NetSrv_GetSrvStatus(int *status)
{
    if (status)
        *status = 2;
    return 0;
}

/* Callbacks are accepted but not kept, here and in the functions below, so no event ever reaches
   the caller. */
int UTPS_DevSrv_RegisterDevInitEventCallback(UTPS_EVENT_CALLBACK callback)
{
    (void)callback;
    return 0;
}
int UTPS_DevSrv_UnRegisterDevInitEventCallback(UTPS_EVENT_CALLBACK callback)
{
    (void)callback;
    return 0;
}
int UTPS_DevSrv_RegisterDevMgrCallback(UTPS_EVENT_CALLBACK callback)
{
    (void)callback;
    return 0;
}
int UTPS_DevSrv_UnRegisterDevMgrCallback(UTPS_EVENT_CALLBACK callback)
{
    (void)callback;
    return 0;
}
int UTPS_NetSrv_RegisterNetSrvEvent(UTPS_EVENT_CALLBACK callback)
{
    (void)callback;
    return 0;
}
int UTPS_NetSrv_UnRegisterNetSrvEvent(UTPS_EVENT_CALLBACK callback)
{
    (void)callback;
    return 0;
}
int UTPS_CallLogSrv_RegisterCallLogEventHandler(UTPS_EVENT_CALLBACK callback)
{
    (void)callback;
    return 0;
}
int UTPS_CallLogSrv_UnRegisterCallLogEventHandler(UTPS_EVENT_CALLBACK callback)
{
    (void)callback;
    return 0;
}
int UTPS_PBSrv_RegisterPBCallback(UTPS_EVENT_CALLBACK callback)
{
    (void)callback;
    return 0;
}
int UTPS_PBSrv_UnRegisterPBCallback(UTPS_EVENT_CALLBACK callback)
{
    (void)callback;
    return 0;
}
