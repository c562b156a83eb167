// The device service built without ModemManager: there is no real modem to follow.
#include "devservice/devservice_modem.h"

#include <cstring>

extern "C" {

int DSC_ModemSupported(void)
{
    return 0;
}

int DSC_ModemStart(const char *, void (*)(void *), void *)
{
    return DSC_ERR_UNSUPPORTED;
}

int DSC_ModemStop(void)
{
    return DSC_OK;
}

int DSC_ModemState(DSC_MODEM_STATE *state)
{
    if (!state)
        return DSC_ERR_INVALID_ARG;
    std::memset(state, 0, sizeof *state);
    state->signal = -1;
    return DSC_OK;
}

int DSC_ModemDispatch(void)
{
    return 0;
}

int DSC_ModemPlaceCall(const char *, DSC_MODEM_DONE, void *)
{
    return DSC_ERR_UNSUPPORTED;
}

int DSC_ModemSendMessage(const char *, const char *, DSC_MODEM_DONE, void *)
{
    return DSC_ERR_UNSUPPORTED;
}

} // extern "C"
