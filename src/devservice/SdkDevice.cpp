// Device and network state, and the event registrations, of the device SDK.
#include "Service.h"

#include "devservice/devservice_control.h"

using namespace devservice;

namespace {

// Shared by both state queries. The state comes in as a reference to the atomic and is loaded
// inside the store callback, so the answer is the value at that moment and not the one when the
// call began. If the callback does not run, *out keeps what the caller had in it, and the status
// from withStore is the only answer.
int stateQuery(const char *function, int *out, const std::atomic<int> &state)
{
    return sdkCall(function, "", [&] {
        if (!out) {
            return int(DSC_ERR_INVALID_ARG);
        }
        // The state belongs to the device, which is there only while its database is open.
        return withStore([&](DeviceStore &) {
            *out = state.load();
            return int(DSC_OK);
        });
    });
}

// The cast is there because %p takes a void pointer; converting a function pointer to one is not
// guaranteed by C++ itself but is by POSIX.
std::string callbackArgument(UTPS_EVENT_CALLBACK callback)
{
    return format("callback=%p", reinterpret_cast<void *>(callback));
}

// The result of events.add becomes the call's status. The callback is passed on as it came, null
// included.
int registerIn(const char *function, Family family, UTPS_EVENT_CALLBACK callback)
{
    return sdkCall(function, callbackArgument(callback),
                   [&] { return service().events.add(family, callback); });
}

// Takes the family as well as the callback, so each UnRegister function below has to name the same
// family as its Register counterpart.
int unregisterFrom(const char *function, Family family, UTPS_EVENT_CALLBACK callback)
{
    return sdkCall(function, callbackArgument(callback),
                   [&] { return service().events.remove(family, callback); });
}

} // namespace

extern "C" {

// Needs the device's database open, although the value itself lives in the service and not in the
// store.
int UTPS_DevSrv_GetDevStatus(int *status)
{
    return stateQuery("UTPS_DevSrv_GetDevStatus", status, service().devStatus);
}

int UTPS_NetSrv_GetSrvStatus(int *status)
{
    return stateQuery("UTPS_NetSrv_GetSrvStatus", status, service().netStatus);
}

int UTPS_DevSrv_RegisterDevInitEventCallback(UTPS_EVENT_CALLBACK callback)
{
    return registerIn("UTPS_DevSrv_RegisterDevInitEventCallback", Family::DevInit, callback);
}

int UTPS_DevSrv_UnRegisterDevInitEventCallback(UTPS_EVENT_CALLBACK callback)
{
    return unregisterFrom("UTPS_DevSrv_UnRegisterDevInitEventCallback", Family::DevInit, callback);
}

int UTPS_DevSrv_RegisterDevMgrCallback(UTPS_EVENT_CALLBACK callback)
{
    return registerIn("UTPS_DevSrv_RegisterDevMgrCallback", Family::DevMgr, callback);
}

int UTPS_DevSrv_UnRegisterDevMgrCallback(UTPS_EVENT_CALLBACK callback)
{
    return unregisterFrom("UTPS_DevSrv_UnRegisterDevMgrCallback", Family::DevMgr, callback);
}

int UTPS_NetSrv_RegisterNetSrvEvent(UTPS_EVENT_CALLBACK callback)
{
    return registerIn("UTPS_NetSrv_RegisterNetSrvEvent", Family::Net, callback);
}

int UTPS_NetSrv_UnRegisterNetSrvEvent(UTPS_EVENT_CALLBACK callback)
{
    return unregisterFrom("UTPS_NetSrv_UnRegisterNetSrvEvent", Family::Net, callback);
}

// The function name is passed as text and the family separately; nothing ties the two together, so
// a new pair copied from this one needs both changed in both functions.
int UTPS_CallLogSrv_RegisterCallLogEventHandler(UTPS_EVENT_CALLBACK callback)
{
    return registerIn("UTPS_CallLogSrv_RegisterCallLogEventHandler", Family::CallLog, callback);
}

int UTPS_CallLogSrv_UnRegisterCallLogEventHandler(UTPS_EVENT_CALLBACK callback)
{
    return unregisterFrom("UTPS_CallLogSrv_UnRegisterCallLogEventHandler", Family::CallLog,
                          callback);
}

int UTPS_PBSrv_RegisterPBCallback(UTPS_EVENT_CALLBACK callback)
{
    return registerIn("UTPS_PBSrv_RegisterPBCallback", Family::PhoneBook, callback);
}

int UTPS_PBSrv_UnRegisterPBCallback(UTPS_EVENT_CALLBACK callback)
{
    return unregisterFrom("UTPS_PBSrv_UnRegisterPBCallback", Family::PhoneBook, callback);
}

} // extern "C"
