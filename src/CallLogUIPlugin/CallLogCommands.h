#ifndef CALLLOGCOMMANDS_H
#define CALLLOGCOMMANDS_H

#include "CallLogConstants.h"
#include "CallLogExport.h"

#include <host/ToolBarLogic.h>

#include <QtCore/QPointer>

#include <initializer_list>
#include <utility>

class CallLogTableWidget;
class QAction;

// The rule each of the six commands runs by, and the state it reads: the device's network,
// SIM and video capability, whether messages can be sent, and the call support setting. The
// toolbar buttons, the context menu's entries and the handlers reached by the shortcuts all
// ask it, so none of them offers or runs a command that the others refuse.
//
// An event sets the commands it can change in one pass (apply); the others keep their state.
class CALLLOG_EXPORT CallLogCommands
{
public:
    // How apply sets a button: as the rule allows now, or off whatever the rule says (a
    // disable request is always granted).
    enum class Setting { ByRule, Off };

    // shownList: the window's list on show; toolItems: the toolbar's items as the host built
    // them. Both are the window's and outlive this.
    CallLogCommands(const QPointer<CallLogTableWidget> &shownList, QList<ToolItem> &toolItems);

    // The state the rule reads. Setting it changes no button: the event that changed it
    // applies the commands it can change.
    bool networkAvailable() const { return m_networkStatus; }
    void setNetworkAvailable(bool available) { m_networkStatus = available; }
    bool simReady() const { return m_simStatus; }
    void setSimReady(bool ready) { m_simStatus = ready; }
    bool videoCapable() const { return m_modemStatus; }
    void setVideoCapable(bool capable) { m_modemStatus = capable; }
    bool canSendMessages() const { return m_canSendSms; }
    void setCanSendMessages(bool canSend) { m_canSendSms = canSend; }
    // Bit 0: voice calls, bit 1: video calls (the host's call settings).
    int callSupport() const { return m_callSupportConfig; }
    void setCallSupport(int config) { m_callSupportConfig = config; }

    // Whether the peer plug-in a command hands its work to is there (true for delete, clear
    // and unknown ids).
    static bool peerAvailable(int id);
    // Whether a command is offered at all: its peer plug-in is there and, for the two calls,
    // the call support setting allows it. The context menu holds only offered entries.
    bool offered(int id) const;
    // Whether a command may run now, from the selection of the list on show and the state
    // above. Every handler asks it again.
    bool allowed(int id) const;

    // Sets the toolbar buttons of these commands, in this order, in one pass. Returns the
    // host's answer for the last one (callers ignore it).
    bool apply(std::initializer_list<int> ids, Setting setting = Setting::ByRule);
    // apply over all six commands, in the toolbar's order.
    bool applyAll(Setting setting = Setting::ByRule);
    // The context menu's entries as it opens: an enabled entry stays enabled only when its
    // command's rule allows it now; a disabled one stays disabled.
    void applyToMenu(std::initializer_list<std::pair<QAction *, int>> entries) const;

private:
    friend class CallLogDlgProbe;

    // Selected rows of the list on show (selected cells / column count) for the commands to
    // act on, or none when no selected row holds a record.
    int actionableRows() const;
    bool allowedWith(int id, int rows) const;

    const QPointer<CallLogTableWidget> &m_shownList;
    QList<ToolItem> &m_toolItems;
    bool m_networkStatus = false;
    bool m_modemStatus = false;
    bool m_simStatus = true;
    bool m_canSendSms = false;
    int m_callSupportConfig = 0;
};

#endif // CALLLOGCOMMANDS_H
