/*
 * Device service SDK: the C interface through which the call log reaches the modem's call
 * history, phone book and device state. Another implementation of the same interface can
 * replace the reference library without recompiling its callers.
 *
 * Every function returns a status: 0 for success, anything else is a failure.
 */
#ifndef UTPS_SDK_H
#define UTPS_SDK_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#include <cstddef>
#define UTPS_CHAR16 char16_t
#else
#include <uchar.h>
#define UTPS_CHAR16 char16_t
#endif

#if defined(_WIN32)
#ifdef UTPS_BUILDING_LIBRARY
#define UTPS_API __declspec(dllexport)
#else
#define UTPS_API __declspec(dllimport)
#endif
#else
#define UTPS_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* List kinds, also the call kind inside a record. */
enum { UTPS_CALLLOG_RECEIVED = 0, UTPS_CALLLOG_MISSED = 1, UTPS_CALLLOG_DIALED = 2 };

/* Media kinds. */
enum { UTPS_MEDIA_VOICE = 0, UTPS_MEDIA_VIDEO = 1 };

/* Event values delivered to the registered callbacks. */
enum {
    UTPS_EVENT_CALLLOG_NEW_RECORD = 4500,
    UTPS_EVENT_CALLLOG_RECORD_CHANGED = 4501,
    UTPS_EVENT_DEV_SIM_NOT_AVAILABLE = 6000,
    UTPS_EVENT_DEV_SIM_REMOVED = 6002,
    UTPS_EVENT_DEV_DEVICE_INIT_FINISH = 6014,
    UTPS_EVENT_DEV_DEVICE_INIT_FINISH_2 = 6016,
    UTPS_EVENT_DEV_REJECT = 6601,
    UTPS_EVENT_PB_READY = 20302,
    UTPS_EVENT_PB_READY_2 = 20303
};

/* Device state answered by UTPS_DevSrv_GetDevStatus: 3 means the device (SIM) is ready. */
enum { UTPS_DEV_STATUS_READY = 3 };
/* Service state answered by UTPS_NetSrv_GetSrvStatus: 2 means network service. */
enum { UTPS_NET_SERVICE_AVAILABLE = 2 };

#define UTPS_CALLLOG_NAME_UNITS 64
#define UTPS_CALLLOG_NUMBER_UNITS 65

#pragma pack(push, 1)
/* One call as the device hands it over: 280 bytes, little-endian, arrays are contiguous.
 * Text fields are zero-terminated UTF-16; a field without a terminator ends at its size. */
typedef struct _UTPS_ST_CALL_LOG
{
    int32_t id;       /* unique within the device's call log; -1 means no record */
    int32_t callKind; /* 0 received, 1 missed, 2 dialled */
    uint8_t unread;   /* non-zero while the call has not been marked read */
    uint8_t reserved; /* alignment, not read */
    UTPS_CHAR16 name[UTPS_CALLLOG_NAME_UNITS]; /* contact name, empty if not in the phone book */
    UTPS_CHAR16 number[UTPS_CALLLOG_NUMBER_UNITS]; /* phone number */
    uint32_t startTime;                            /* seconds since 1970-01-01 00:00 UTC */
    int32_t endTime;                               /* same unit */
    int32_t mediaKind;                             /* 0 voice, 1 video */
} _UTPS_ST_CALL_LOG;
#pragma pack(pop)

#ifdef __cplusplus
static_assert(sizeof(_UTPS_ST_CALL_LOG) == 280, "device record must be 280 bytes");
static_assert(offsetof(_UTPS_ST_CALL_LOG, id) == 0, "id offset");
static_assert(offsetof(_UTPS_ST_CALL_LOG, callKind) == 4, "callKind offset");
static_assert(offsetof(_UTPS_ST_CALL_LOG, unread) == 8, "unread offset");
static_assert(offsetof(_UTPS_ST_CALL_LOG, reserved) == 9, "reserved offset");
static_assert(offsetof(_UTPS_ST_CALL_LOG, name) == 10, "name offset");
static_assert(offsetof(_UTPS_ST_CALL_LOG, number) == 138, "number offset");
static_assert(offsetof(_UTPS_ST_CALL_LOG, startTime) == 268, "startTime offset");
static_assert(offsetof(_UTPS_ST_CALL_LOG, endTime) == 272, "endTime offset");
static_assert(offsetof(_UTPS_ST_CALL_LOG, mediaKind) == 276, "mediaKind offset");
static_assert(sizeof(UTPS_CHAR16) == 2, "UTF-16 code unit");
#else
_Static_assert(sizeof(_UTPS_ST_CALL_LOG) == 280, "device record must be 280 bytes");
_Static_assert(offsetof(_UTPS_ST_CALL_LOG, name) == 10, "name offset");
_Static_assert(offsetof(_UTPS_ST_CALL_LOG, number) == 138, "number offset");
_Static_assert(offsetof(_UTPS_ST_CALL_LOG, startTime) == 268, "startTime offset");
_Static_assert(offsetof(_UTPS_ST_CALL_LOG, mediaKind) == 276, "mediaKind offset");
#endif

/* Event callback: event value and event data (for 4500/4501 a record valid during the call). */
typedef int (*UTPS_EVENT_CALLBACK)(int event, void *data);

/* Call log. */
/* *logs and *count are set to null and 0 first. On success *logs holds *count records of the
 * kind, newest first (null when there are none); release it with UTPS_CallLogSrv_ReleaseCallLog,
 * which also accepts null. */
UTPS_API int UTPS_CallLogSrv_GetCallLogByType(int kind, _UTPS_ST_CALL_LOG **logs, int *count);
UTPS_API int UTPS_CallLogSrv_ReleaseCallLog(_UTPS_ST_CALL_LOG *logs);
/* Fills *log with the call; its name is the one the phone book holds for the number now. */
UTPS_API int UTPS_CallLogSrv_GetCallLogByID(int id, _UTPS_ST_CALL_LOG *log);
UTPS_API int UTPS_CallLogSrv_UpdateCallLogReadStatus(int id);
UTPS_API int UTPS_CallLogSrv_DelCallLog(int id);
/* Deletes all the ids or, when any of them is unknown, none. */
UTPS_API int UTPS_CallLogSrv_DeleteMutiRecord(int *ids, int count);
UTPS_API int UTPS_CallLogSrv_ClearCallLogByType(int kind);

/* Device and network state. */
UTPS_API int UTPS_DevSrv_GetDevStatus(int *status);
UTPS_API int UTPS_NetSrv_GetSrvStatus(int *status);

/* Event registration, each taking the callback as its only argument. Callbacks run on the
 * library's event thread; an unregistration returns only after a call of that callback in
 * progress has returned, and none starts afterwards. */
UTPS_API int UTPS_DevSrv_RegisterDevInitEventCallback(UTPS_EVENT_CALLBACK callback);
UTPS_API int UTPS_DevSrv_UnRegisterDevInitEventCallback(UTPS_EVENT_CALLBACK callback);
UTPS_API int UTPS_DevSrv_RegisterDevMgrCallback(UTPS_EVENT_CALLBACK callback);
UTPS_API int UTPS_DevSrv_UnRegisterDevMgrCallback(UTPS_EVENT_CALLBACK callback);
UTPS_API int UTPS_NetSrv_RegisterNetSrvEvent(UTPS_EVENT_CALLBACK callback);
UTPS_API int UTPS_NetSrv_UnRegisterNetSrvEvent(UTPS_EVENT_CALLBACK callback);
UTPS_API int UTPS_CallLogSrv_RegisterCallLogEventHandler(UTPS_EVENT_CALLBACK callback);
UTPS_API int UTPS_CallLogSrv_UnRegisterCallLogEventHandler(UTPS_EVENT_CALLBACK callback);
UTPS_API int UTPS_PBSrv_RegisterPBCallback(UTPS_EVENT_CALLBACK callback);
UTPS_API int UTPS_PBSrv_UnRegisterPBCallback(UTPS_EVENT_CALLBACK callback);

#ifdef __cplusplus
}
#endif

#endif /* UTPS_SDK_H */
