/*
 * Control interface of the reference device service. It is not part of the device SDK: the
 * host application and the tests use it to open the device database and to act as the modem
 * and its user would (calls coming in, state changes, faults). Texts are UTF-8.
 *
 * Every function returns 0 on success and a non-zero status otherwise.
 *
 * Without an open database there is no device: every UTPS_* query and change answers
 * DSC_ERR_NOT_OPEN (nothing is opened behind the caller's back), and so do the DSC_*
 * functions that read or write calls, contacts or events. Registering and unregistering
 * callbacks, releasing arrays, state setters, faults and the journal work at any time;
 * registrations outlive a close and a reopen.
 *
 * Storage and durability: SQLite with its write-ahead journal at synchronous=NORMAL. Every
 * change is committed before its function returns and is then in the journal file, so it
 * survives the process crashing or being killed at any point after the call returned (read
 * marks and clears reach the same end another way, below). A change that answers failure (a
 * full disk, an I/O error) is rolled back whole and leaves nothing open behind it: the changes
 * after it commit as if it had never been tried. The journal is synced to the disk at
 * checkpoints (about a second after the last change, every 1,000 pages or so but within a clear
 * or a run, which leave their pages to the checkpoint a second later, and on close) rather than
 * at each commit: a power loss or an operating system crash can undo the changes committed
 * since the last checkpoint, never part of one, and the database stays consistent. Where the
 * file system cannot hold a write-ahead journal the rollback journal with full syncs is used
 * instead, and every commit is durable across a power loss too.
 *
 * Read marks and clears (UTPS_CallLogSrv_UpdateCallLogReadStatus,
 * UTPS_CallLogSrv_ClearCallLogByType) with the write-ahead journal: a run of them shares one
 * transaction, and each is written to PATH-run (a file mapped into memory, its space taken from
 * the disk ahead, so a full disk fails the change that needs more) before its call returns. The
 * next other change, a pause of about 50 ms in the run, and DSC_Close commit the run and empty
 * the file; the next DSC_Open applies what a killed process left in it. So a mark or a clear
 * survives the process being killed as a committed change does, and a power loss as a change
 * not yet checkpointed does. This process reads it at once, other connections once its run is
 * committed (after a crash, once the next DSC_Open applied it). PATH-run names the file it
 * belongs to as PATH-lock does (below); beside another file it is kept as PATH-run.foreign and
 * not applied.
 *
 * While a database is open its changes may be in the companion file PATH-wal: a copy taken
 * then needs that file too. DSC_Close moves them into the database and switches it back to the
 * rollback journal, so a closed database is one file that can be copied alone.
 *
 * The journal belongs to its database. SQLite replays whatever PATH-wal it finds beside a
 * file, so the journal is checked before SQLite sees it. A database file carries a random
 * identity (the header's application id, given at its first open for writing, while it has no
 * journal), and before each journal is started its writer records in PATH-lock the identity,
 * device and inode of the file the journal belongs to. A journal beside a file that is not the
 * one recorded (the database was renamed or replaced by a restored copy) is never read into
 * it: DSC_Open keeps it as PATH-wal.foreign (then .foreign-2 ...) and opens the file alone,
 * DSC_OpenReadOnly refuses it. A journal holding committed changes that cannot be read back (a
 * damaged header, a damaged frame before a later commit) is refused as damaged with
 * DSC_ERR_CORRUPT, as a damaged page is, and nothing is taken from it; after SQLite opened a
 * journal, the frames it took are compared with the committed frames in the file.
 *
 * One writer per file: DSC_Open holds a lock on PATH-lock (which stays with the path when the
 * database is renamed) and one on the database file (which follows it) until DSC_Close; a
 * second process opening the same file or path is refused with DSC_ERR_IN_USE (DSC_OpenError
 * names the file and the process holding it). DSC_OpenReadOnly takes no lock and creates or
 * changes no file: it reads the journal's index PATH-shm without writing to it.
 *
 * Files: a database file and PATH-lock that DSC_Open creates are 0600 whatever the umask (the
 * journal files take the database file's mode); none of them is opened through a link. A
 * refused open says why in DSC_OpenError, a full disk or a missing permission included.
 *
 * Threads: every function may be called from any thread. Callbacks run on the library's one
 * event thread, in the order their events were raised; the record given to a 4500/4501
 * callback is that callback's own copy, valid only during the call.
 */
#ifndef DEVSERVICE_CONTROL_H
#define DEVSERVICE_CONTROL_H

#include "utps_sdk.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Status values of the control interface (the SDK functions use them too). */
enum {
    DSC_OK = 0,
    DSC_ERR_NOT_OPEN = 1,    /* no database is open */
    DSC_ERR_INVALID_ARG = 2, /* null pointer, unknown kind, negative count ... */
    DSC_ERR_NOT_FOUND = 3,   /* no such record */
    DSC_ERR_DATABASE = 4,    /* SQLite reported an error */
    DSC_ERR_ALREADY_OPEN = 5,
    DSC_ERR_TIMEOUT = 6,
    DSC_ERR_BUSY = 7,      /* not allowed from a callback on the event thread */
    DSC_ERR_IN_USE = 8,    /* another process has the database open */
    DSC_ERR_CORRUPT = 9,   /* the file is damaged or not a device database */
    DSC_ERR_READ_ONLY = 10 /* a change to a database opened for reading only */
};

/* Which registered callbacks an event reaches. 6014 and 6016 go to the device-init
 * callbacks (UTPS_DevSrv_RegisterDevInitEventCallback), every other device event to the
 * device-manager callbacks (UTPS_DevSrv_RegisterDevMgrCallback), so a caller registered with
 * both receives each device event once. The data pointer is null except for call log
 * events raised with a record. */
enum {
    DSC_EVENTS_CALLLOG_FIRST = 4500,
    DSC_EVENTS_CALLLOG_LAST = 4599,
    DSC_EVENTS_DEVICE_FIRST = 6000,
    DSC_EVENTS_DEVICE_LAST = 6999,
    DSC_EVENTS_NETWORK_FIRST = 7000,
    DSC_EVENTS_NETWORK_LAST = 7999,
    DSC_EVENTS_PHONEBOOK_FIRST = 20300,
    DSC_EVENTS_PHONEBOOK_LAST = 20399
};

/* Opens (creating with its schema when new, upgrading an older one) the database file at
 * path for this process alone. A null or empty path opens a private temporary database that
 * disappears on close. Opening checks the file's integrity first. Starts the event thread and
 * resets the device state to 3 (ready) and the service state to 2 (available).
 * DSC_ERR_ALREADY_OPEN when a database is open; DSC_ERR_IN_USE when another process has the
 * file open; DSC_ERR_CORRUPT for a damaged file or one that is not a database at all;
 * DSC_ERR_DATABASE for other failures (a newer schema, a path that is not a regular file).
 * After a failure DSC_OpenError tells why. */
UTPS_API int DSC_Open(const char *path);
/* Opens an existing database of the current schema for reading, as DSC_Open does otherwise.
 * Nothing is written to the file, no lock is taken (a writer may have it open), and every
 * change answers DSC_ERR_READ_ONLY. */
UTPS_API int DSC_OpenReadOnly(const char *path);
/* Copies the reason the last DSC_Open or DSC_OpenReadOnly failed (UTF-8, naming the file and
 * what to do about it) into text, at most size bytes with the terminator; an empty text when
 * the last open succeeded. */
UTPS_API int DSC_OpenError(char *text, int size);
/* The region ("DE", "US") in which numbers without a country code are read when a call's
 * number is matched against the phone book: "+49 30 1234567", "+49301234567" and, in "DE",
 * "030 1234567" name the same entry. Numbers the matching cannot read as phone numbers are
 * compared as text. A null or empty region takes the one of the locale (LC_ALL, LC_TELEPHONE,
 * LANG); with none there, or with "ZZ", only numbers with a country code are matched by
 * their digits.
 * Applies to the open database at once and to the ones opened later. DSC_ERR_INVALID_ARG for
 * a region the matching does not know. */
UTPS_API int DSC_SetRegion(const char *region);
/* Stops the event thread (pending events are delivered first, with the database still
 * readable from their callbacks) and closes the database. DSC_ERR_BUSY from a callback
 * (as for DSC_Open). */
UTPS_API int DSC_Close(void);
/* 1 while a database is open, else 0 (not a status). */
UTPS_API int DSC_IsOpen(void);

/* Fills an empty database with a demo history and phone book (nothing when calls exist).
 * The history ends at now (seconds since 1970, UTC); no events are raised. A database is
 * seeded at most once: after its calls were deleted or cleared it stays empty. */
UTPS_API int DSC_SeedDemo(uint32_t now);

/* Stores a call as the modem would and raises 4500 with its record (the name the phone book
 * holds for the number). Ids are never reused, also after a deletion. kind is 0..2; any
 * media kind is stored as given. outId may be null. */
UTPS_API int DSC_AddCall(int kind, int unread, const char *number, uint32_t startTime,
                         int32_t endTime, int mediaKind, int *outId);
/* Stores a call without raising an event (seeding, benchmarks). outId may be null. */
UTPS_API int DSC_InsertCall(int kind, int unread, const char *number, uint32_t startTime,
                            int32_t endTime, int mediaKind, int *outId);
/* Inserts count calls in one transaction, no events (large histories). Of each record the
 * kind, unread flag, number, times and media are taken; ids are assigned anew and names
 * come from the phone book. All or none are stored. */
UTPS_API int DSC_InsertCalls(const _UTPS_ST_CALL_LOG *records, int count);
/* Rewrites a stored call (kind, unread flag, number, times, media) and raises 4501. */
UTPS_API int DSC_UpdateCall(int id, int kind, int unread, const char *number, uint32_t startTime,
                            int32_t endTime, int mediaKind);
/* Raises 4500 or 4501 with an arbitrary record, stored or not (bad-input tests); a null
 * record is delivered as null data. */
UTPS_API int DSC_RaiseCallLogEvent(int event, const _UTPS_ST_CALL_LOG *record);
/* Number of stored calls of a kind (0..2), or of all kinds with -1. */
UTPS_API int DSC_CountCalls(int kind, int *count);
/* Number of stored unread calls of a kind (0..2), or of all kinds with -1: what a status bar
 * shows, without reading every record of the list. */
UTPS_API int DSC_CountUnread(int kind, int *count);
/* Unread flag of a stored call. */
UTPS_API int DSC_GetUnread(int id, int *unread);

/* Adds or changes the phone book entry of number (exact text); an empty name removes it.
 * The entry names every call whose number is the same phone number (see DSC_SetRegion).
 * Raises 20302 when raiseEvent is non-zero. */
UTPS_API int DSC_SetContact(const char *number, const char *name, int raiseEvent);
/* Copies the contact name of number into name (UTF-8, zero-terminated, at most size bytes);
 * DSC_ERR_NOT_FOUND when the number is not in the phone book. */
UTPS_API int DSC_GetContact(const char *number, char *name, int size);

/* Device state answered by UTPS_DevSrv_GetDevStatus and service state answered by
 * UTPS_NetSrv_GetSrvStatus. */
UTPS_API int DSC_SetDevStatus(int status);
UTPS_API int DSC_SetNetStatus(int status);
/* Raises any event to every callback registered for events of that family (see the ranges
 * above) with null data; DSC_ERR_INVALID_ARG for a value outside every family. */
UTPS_API int DSC_RaiseEvent(int event);

/* The next count calls of the named SDK function (for example
 * "UTPS_CallLogSrv_DeleteMutiRecord") fail with status, which must be non-zero; a count
 * of 0 removes the fault, a count of -1 makes it permanent. */
UTPS_API int DSC_FailNext(const char *function, int status, int count);
UTPS_API int DSC_ClearFaults(void);
/* The SDK functions a fault can be put on: DSC_SdkFunctionName(i) for i from 0 below
 * DSC_SdkFunctionCount(), null outside that range. */
UTPS_API int DSC_SdkFunctionCount(void);
UTPS_API const char *DSC_SdkFunctionName(int index);
/* The fault now on function: *status and *count, the calls still to fail (-1 permanent; 0 and
 * status 0 when none is left). DSC_ERR_INVALID_ARG for a name that is no SDK function. */
UTPS_API int DSC_GetFault(const char *function, int *status, int *count);

/* Blocks until every event raised so far has been delivered, or timeoutMs passes
 * (DSC_ERR_TIMEOUT; a negative timeout waits without limit). DSC_ERR_BUSY from a callback. */
UTPS_API int DSC_WaitIdle(int timeoutMs);
/* Thread id (as from pthread_self) of the event thread, 0 when not running. */
UTPS_API unsigned long DSC_EventThreadId(void);

/* Journal of SDK calls made since the last clear: function, arguments and status, oldest
 * first. The latest 10,000 calls are kept. A call answered by an injected fault is journaled
 * with that status. */
typedef struct DSC_JOURNAL_ENTRY
{
    char function[64];   /* e.g. "UTPS_CallLogSrv_DelCallLog" */
    char arguments[256]; /* e.g. "id=7" or "ids=3,5,9 count=3", cut at the field size */
    int status;
} DSC_JOURNAL_ENTRY;
UTPS_API int DSC_JournalCount(int *count);
UTPS_API int DSC_JournalEntry(int index, DSC_JOURNAL_ENTRY *entry);
UTPS_API int DSC_JournalClear(void);
/* Tells notify of every SDK call journaled from now on, so a viewer needs no polling: one call
 * per entry (valid during the call; entries later dropped at the limit above are told too),
 * in journal order, one at a time, and a call with a null entry when the journal is cleared.
 * The calls run on the thread whose SDK call was journaled, so notify must return quickly
 * (hand the entry over, never wait for another thread); an SDK call made from notify is told
 * after notify returns. One notify is registered at a time: a new one replaces the old. A null
 * notify removes the one registered with the same context (nothing when another context
 * registered since) and returns once a call in progress has returned; DSC_ERR_BUSY from
 * inside notify. */
UTPS_API int DSC_SetJournalNotify(void (*notify)(const DSC_JOURNAL_ENTRY *entry, void *context),
                                  void *context);

#ifdef __cplusplus
}
#endif

#endif /* DEVSERVICE_CONTROL_H */
