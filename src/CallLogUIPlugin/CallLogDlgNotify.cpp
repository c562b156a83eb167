// The window's side of the host notifications that take more than one call on the window.

#include "CallLogDlg.h"

#include "CallLogTrace.h"

bool CallLogDlg::applyPhoneBookChangeNow(bool windowShown)
{
    CALLLOG_TRACE(lcCallLogWindow);
    // Only the change that answers the user's own save-number command, while the user can see
    // the list, is worth an immediate refresh; the caller defers every other one.
    if (!m_saveNumberPending || !windowShown) {
        return false;
    }
    updateNameFromPhoneBook();
    m_saveNumberPending = false;
    m_saveNumberRecordId = -1;
    return true;
}
