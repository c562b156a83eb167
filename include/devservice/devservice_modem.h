/*
 * A real modem as the device: the device service follows the first modem ModemManager
 * drives (on the system bus, or on the bus named) and stores each of its voice calls in the
 * open device database once the call has ended, raising the same 4500 event a call stored
 * with DSC_AddCall raises. The modem's state becomes the device and service state
 * (UTPS_DevSrv_GetDevStatus, UTPS_NetSrv_GetSrvStatus) and the device events 6000, 6002,
 * 6016 and 6601. The phone book stays the database's: ModemManager keeps no contacts.
 *
 * Threads: every function here must be called on the thread that runs GLib's default main
 * context (in a Qt application on Linux, the GUI thread: Qt's event loop is GLib's there),
 * and every notification below runs on that thread too. DSC_ModemState may be called from
 * any thread.
 *
 * Not part of the device SDK. Texts are UTF-8.
 */
#ifndef DEVSERVICE_MODEM_H
#define DEVSERVICE_MODEM_H

#include "devservice_control.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Statuses of the requests to the modem, beside the DSC_ERR_* ones. */
enum {
    DSC_ERR_NO_MODEM = 11,       /* ModemManager is not running, or drives no modem */
    DSC_ERR_NOT_REGISTERED = 12, /* the modem is not registered with a network */
    DSC_ERR_MODEM = 13,          /* ModemManager or the modem refused; the text says why */
    DSC_ERR_UNSUPPORTED = 14     /* built without ModemManager, or the modem cannot do it */
};

/* SIM states of DSC_MODEM_STATE. */
enum {
    DSC_SIM_UNKNOWN = 0, /* no modem, or the modem has not told yet */
    DSC_SIM_READY = 1,
    DSC_SIM_MISSING = 2,
    DSC_SIM_LOCKED = 3, /* waits for a PIN or PUK */
    DSC_SIM_FAILED = 4  /* the SIM or the modem failed */
};

typedef struct DSC_MODEM_STATE
{
    int started;            /* 1 between DSC_ModemStart and DSC_ModemStop */
    int bus;                /* 1 when the bus could be reached; busError says why not */
    int daemon;             /* 1 while ModemManager is on the bus */
    int present;            /* 1 while it drives a modem */
    int enabled;            /* the modem is enabled (it may then register) */
    int registered;         /* registered with a network: calls and messages can go out */
    int sim;                /* DSC_SIM_* */
    int voice;              /* the modem has voice calls */
    int messaging;          /* the modem can send messages now */
    int signal;             /* signal quality in percent, -1 when not known */
    int calls;              /* calls in progress: followed, not yet ended */
    int stored;             /* calls stored since DSC_ModemStart */
    char modem[128];        /* manufacturer and model, as the modem gives them */
    char operatorName[128]; /* the network's name, empty when not registered */
    char busError[256];
} DSC_MODEM_STATE;

/* 1 when this library was built with ModemManager support, else 0 (not a status). */
UTPS_API int DSC_ModemSupported(void);

/* Starts following ModemManager on the bus at busAddress (a D-Bus address; null or empty for
 * the system bus). A bus that cannot be reached is not a failure: the state then says so and
 * there is no modem. changed (may be null) is called whenever the state changed or a call was
 * stored. DSC_ERR_ALREADY_OPEN when started; DSC_ERR_UNSUPPORTED without ModemManager
 * support. Works without an open database, but calls are stored only while one is open. */
UTPS_API int DSC_ModemStart(const char *busAddress, void (*changed)(void *context), void *context);
/* Stops following; calls still in progress are stored when they end, at the next start.
 * Requests in progress no longer report. */
UTPS_API int DSC_ModemStop(void);
UTPS_API int DSC_ModemState(DSC_MODEM_STATE *state);
/* Runs what is due on GLib's default main context, for a host whose event loop is not GLib's
 * (it calls this from a timer); 1 when something ran, else 0 (not a status). */
UTPS_API int DSC_ModemDispatch(void);

/* Result of a request: status 0 when ModemManager took it, else a status above with a text
 * (the modem's own message for DSC_ERR_MODEM, valid during the call). */
typedef void (*DSC_MODEM_DONE)(int status, const char *error, void *context);

/* Places a voice call to number. A refusal that is known at once is the returned status
 * (done is not called); otherwise 0 is returned and done tells the outcome later. The call
 * reaches the history as a dialled call once it has ended. */
UTPS_API int DSC_ModemPlaceCall(const char *number, DSC_MODEM_DONE done, void *context);
/* Sends text to number through the modem's messaging, as DSC_ModemPlaceCall does. */
UTPS_API int DSC_ModemSendMessage(const char *number, const char *text, DSC_MODEM_DONE done,
                                  void *context);

#ifdef __cplusplus
}
#endif

#endif /* DEVSERVICE_MODEM_H */
