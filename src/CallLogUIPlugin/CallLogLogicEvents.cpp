// Registration with the device service, its event callbacks and the network state query.
//
// The device service calls back on its own event thread, with a record that is valid only
// during the call. The callbacks copy what they need and hand the work to the service's
// (GUI) thread, where the stores are changed and the signal emitted, in arrival order. The
// stores are therefore touched only on the GUI thread.

#include "CallLogLogic.h"

#include "CallLogTrace.h"

namespace {

using RegisterFunction = int (*)(UTPS_EVENT_CALLBACK);

struct Registration
{
    const char *registerName;
    RegisterFunction registerFunction;
    const char *unregisterName;
    RegisterFunction unregisterFunction;
    UTPS_EVENT_CALLBACK callback;
};

// In the order of registration; unregistration goes in the same order.
const Registration kRegistrations[] = {
    {"UTPS_DevSrv_RegisterDevInitEventCallback", UTPS_DevSrv_RegisterDevInitEventCallback,
     "UTPS_DevSrv_UnRegisterDevInitEventCallback", UTPS_DevSrv_UnRegisterDevInitEventCallback,
     CallLogLogic::DeviceMgrInitMethod},
    {"UTPS_DevSrv_RegisterDevMgrCallback", UTPS_DevSrv_RegisterDevMgrCallback,
     "UTPS_DevSrv_UnRegisterDevMgrCallback", UTPS_DevSrv_UnRegisterDevMgrCallback,
     CallLogLogic::DeviceMgrInitMethod},
    {"UTPS_NetSrv_RegisterNetSrvEvent", UTPS_NetSrv_RegisterNetSrvEvent,
     "UTPS_NetSrv_UnRegisterNetSrvEvent", UTPS_NetSrv_UnRegisterNetSrvEvent,
     CallLogLogic::DeviceMgrInitMethod},
    {"UTPS_CallLogSrv_RegisterCallLogEventHandler", UTPS_CallLogSrv_RegisterCallLogEventHandler,
     "UTPS_CallLogSrv_UnRegisterCallLogEventHandler", UTPS_CallLogSrv_UnRegisterCallLogEventHandler,
     CallLogLogic::CallLogRegisterCallBack},
    {"UTPS_PBSrv_RegisterPBCallback", UTPS_PBSrv_RegisterPBCallback,
     "UTPS_PBSrv_UnRegisterPBCallback", UTPS_PBSrv_UnRegisterPBCallback,
     CallLogLogic::AddrBookRegisterCallBack},
};

// A failure is only logged: the service keeps working with the callbacks that were accepted.
void callRegistration(const char *caller, const char *name, RegisterFunction function,
                      UTPS_EVENT_CALLBACK callback)
{
    qCDebug(lcCallLogSdk, "%s: %s: %s: Calling %s ()", CallLogTrace::timeOfDay().constData(),
            __FILE__, caller, name);
    const long status = function(callback);
    if (status != 0) {
        qCWarning(lcCallLogSdk, "%s: %s: %s: %s () returned %li",
                  CallLogTrace::timeOfDay().constData(), __FILE__, caller, name, status);
    } else {
        qCDebug(lcCallLogSdk, "%s: %s: %s: %s () returned %li",
                CallLogTrace::timeOfDay().constData(), __FILE__, caller, name, status);
    }
}

} // namespace

void CallLogLogic::RegisterCallBack()
{
    CALLLOG_TRACE(lcCallLogLogic);
    for (const Registration &registration : kRegistrations)
        callRegistration(__func__, registration.registerName, registration.registerFunction,
                         registration.callback);
}

void CallLogLogic::unSDKRegisterEvent()
{
    CALLLOG_TRACE(lcCallLogLogic);
    for (const Registration &registration : kRegistrations)
        callRegistration(__func__, registration.unregisterName, registration.unregisterFunction,
                         registration.callback);
}

int CallLogLogic::CallLogRegisterCallBack(int event, void *data)
{
    CALLLOG_TRACE(lcCallLogLogic);
    if (!data)
        return 1;
    if (event != UTPS_EVENT_CALLLOG_NEW_RECORD && event != UTPS_EVENT_CALLLOG_RECORD_CHANGED)
        return 1;
    // The record is valid only during this call.
    PendingWork item;
    item.event = event;
    item.log = *static_cast<const _UTPS_ST_CALL_LOG *>(data);
    post(std::move(item));
    return 1;
}

void CallLogLogic::applyCallLogEvent(int event, const _UTPS_ST_CALL_LOG &log)
{
    _UTPS_ST_CALL_LOG record = log;
    const auto noteSignal = [this](bool added, int kind) {
        for (const BatchSignal &waiting : std::as_const(m_batchSignals)) {
            if (waiting.added == added && waiting.kind == kind)
                return;
        }
        m_batchSignals.append({added, kind});
    };
    const auto notOnlyNew = [this](int kind) {
        if (kind >= 0 && kind <= CALL_LOGUI_ALL)
            m_batchOnlyNew[kind] = false;
        m_batchOnlyNew[CALL_LOGUI_ALL] = false;
    };
    const auto notOnlyChanged = [this](int kind) {
        if (kind >= 0 && kind <= CALL_LOGUI_ALL)
            m_batchOnlyChanged[kind] = false;
        m_batchOnlyChanged[CALL_LOGUI_ALL] = false;
    };
    // The store change comes now; the signals follow once the waiting events are applied, so
    // a receiver finds every record stored. A signal goes out even when the record was ignored.
    if (event == UTPS_EVENT_CALLLOG_NEW_RECORD) {
        // A new record under an id stored in another list moves that record: the list it
        // left is refreshed too, so none of its rows keeps showing it.
        int leftKind = -1;
        const CallLogRecord *known = m_allRecords.value(record.id);
        if (known) {
            for (int kind : {CALL_LOGUI_RECEIVED, CALL_LOGUI_MISSED, CALL_LOGUI_DIALED}) {
                if (kind != record.callKind && kindStore(kind)->value(record.id) == known)
                    leftKind = kind;
            }
        }
        const bool stored = AddRecord(&record);
        noteSignal(true, record.callKind);
        notOnlyChanged(record.callKind);
        if (stored && !known && isRecordKind(record.callKind)) {
            m_batchNew[record.callKind].append(record.id);
            m_batchNew[CALL_LOGUI_ALL].append(record.id);
        } else if (stored) {
            notOnlyNew(record.callKind); // stored again in place: its rows show new values
        }
        if (stored && leftKind >= 0) {
            notOnlyNew(leftKind);
            notOnlyChanged(leftKind);
            noteSignal(false, leftKind);
        }
    } else {
        // A record stored under the kind the device reports is changed in place: its rows
        // can show it anew where they are.
        const QHash<int, CallLogRecord *> *store = kindStore(record.callKind);
        const bool inPlace = store && store->value(record.id) && record.id != -1;
        UpDateRecord(&record);
        notOnlyNew(record.callKind);
        if (inPlace) {
            m_batchChanged[record.callKind].append(record.id);
            m_batchChanged[CALL_LOGUI_ALL].append(record.id);
        } else {
            notOnlyChanged(record.callKind);
        }
        noteSignal(false, record.callKind);
    }
}

int CallLogLogic::DeviceMgrInitMethod(int event, void *data)
{
    Q_UNUSED(data);
    CALLLOG_TRACE(lcCallLogLogic);
    qCDebug(lcCallLogLogic, "%s: %s called, enNotifyValue = %d", __FILE__, __func__, event);

    const auto emitSimStatus = [](bool ready) {
        runOnServiceThread([ready](CallLogLogic *service) { Q_EMIT service->getSimStatus(ready); });
    };

    switch (event) {
    case UTPS_EVENT_DEV_SIM_NOT_AVAILABLE:
    case UTPS_EVENT_DEV_SIM_REMOVED:
        emitSimStatus(false);
        return 1;
    case UTPS_EVENT_DEV_DEVICE_INIT_FINISH:
    case UTPS_EVENT_DEV_DEVICE_INIT_FINISH_2: {
        qCDebug(lcCallLogLogic, "%s: %s called, UTPS_EVENT_DEV_DEVICE_INIT_FINISH = %d", __FILE__,
                __func__, event);
        // Asked now, on the event's thread, so the answer belongs to this event.
        int state = 0;
        const int status = CALLLOG_SDK_CALL(UTPS_DevSrv_GetDevStatus, &state);
        if (status != 0) {
            qCWarning(lcCallLogLogic, "UTPS_DevSrv_GetDevStatus retVal=%ld", long(status));
            return 1;
        }
        emitSimStatus(state == UTPS_DEV_STATUS_READY);
        return 1;
    }
    case UTPS_EVENT_DEV_REJECT:
        qCDebug(lcCallLogLogic, "%s: %s: %s: Obtained the UTPS_EVENT_DEV_REJECT",
                CallLogTrace::timeOfDay().constData(), __FILE__, __func__);
        emitSimStatus(false);
        return 1;
    default:
        return 0;
    }
}

int CallLogLogic::AddrBookRegisterCallBack(int event, void *data)
{
    Q_UNUSED(data);
    CALLLOG_TRACE(lcCallLogLogic);
    if (event == UTPS_EVENT_PB_READY || event == UTPS_EVENT_PB_READY_2)
        runOnServiceThread([](CallLogLogic *service) { Q_EMIT service->PBReady(); });
    return 1;
}

bool CallLogLogic::GetNetworkModeStatus()
{
    CALLLOG_TRACE(lcCallLogLogic);
    int state = 0;
    const int status = CALLLOG_SDK_CALL(UTPS_NetSrv_GetSrvStatus, &state);
    if (status != 0) {
        qCWarning(lcCallLogLogic, "%s: %s: %s: UTPS_NetSrv_GetSrvStatus returned %li",
                  CallLogTrace::timeOfDay().constData(), __FILE__, __func__, long(status));
        return false;
    }
    return state == UTPS_NET_SERVICE_AVAILABLE;
}
