// The toolbar and the rules that enable and disable its six commands.

#include "CallLogDlg.h"

#include "CallLogTableWidget.h"
#include "CallLogTrace.h"
#include "CallTextEdit.h"

#include <host/CommonUtils.h>
#include <host/ToolBarLogic.h>

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QTreeWidget>

using namespace CallLogUi;

QString CallLogDlg::getLanguageString(const QString &key)
{
    return Tr::text(key);
}

// Reads the button descriptions into m_toolItems, lets the host build the buttons inside
// m_toolBarWidget and routes their clicks to OnTBBtnClicked. An early return leaves the click
// connection, the shortcuts and the object name unset.
void CallLogDlg::createToolBar()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_toolBarWidget))
        return;
    const QString pluginName = QLatin1String(PluginName);
    const QString path = CallLogUi::resourcePath(CommonUtils::GetPluginLibraryPath(), ConfigFile);
    bool read = false; // the host's concern; a missing file just gives no buttons
    ToolBarLogic::GetXmlData(path, m_toolItems, read, pluginName);
    QButtonGroup *group = nullptr;
    const bool ok = ToolBarLogic::CreateToolBar(pluginName, m_toolBarWidget, m_toolItems, &group,
                                                nullptr, nullptr, nullptr, nullptr);
    // Stored before the result is checked, so that deleteToolBarObjects can still hand the group
    // back to the host when creation reported a failure.
    m_toolBarButtonGroup = group;
    if (!ok || !m_toolBarButtonGroup) {
        CALLLOG_LINE(lcCallLogWindow, "NULL pointer returning from : %s: %s: %s %d");
        return;
    }
    // idClicked passes the button's id in the group. The ids must therefore equal the Cmd values
    // that OnTBBtnClicked switches on.
    connect(m_toolBarButtonGroup, &QButtonGroup::idClicked, this, &CallLogDlg::OnTBBtnClicked);
    appendShortcuts();
    m_toolBarWidget->setObjectName(ToolBarLogic::GetObjectName(pluginName));
}

void CallLogDlg::deleteToolBarObjects()
{
    // The group is a child of the toolbar widget; both are gone (and their guards null) when
    // the host deleted its frame first.
    QButtonGroup *group = m_toolBarButtonGroup;
    // The group goes first: deleting the toolbar widget would delete it as a child, and the host
    // would then be handed a dead pointer. When the host's frame is already gone, both guards are
    // null and the delete below does nothing.
    ToolBarLogic::DestroyToolButtonGroup(m_toolItems, &group);
    m_toolBarButtonGroup = nullptr;
    delete m_toolBarWidget.data();
    m_toolBarWidget = nullptr;
}

// Runs the handler of the clicked command. An id outside the six commands is ignored.
void CallLogDlg::OnTBBtnClicked(int id)
{
    switch (id) {
    case CmdCall:
        onButtonClickedCall();
        break;
    case CmdVideoCall:
        onButtonClickedVideoCall();
        break;
    case CmdSendSms:
        onButtonClickedSendSms();
        break;
    case CmdSaveNumber:
        onButtonClickedSaveNumber();
        break;
    case CmdDelete:
        onButtonClickedDelete();
        break;
    case CmdClear:
        onButtonClickedClear();
        break;
    default:
        break;
    }
}

// The two primitives: an enable request enables only what the command's rule allows now; a
// disable request is always granted.
bool CallLogDlg::enableToolBarItem(int id)
{
    // The rule may refuse, so a call to this does not mean that the command is enabled afterwards.
    return m_commands.apply({id});
}

bool CallLogDlg::disableToolBarItem(int id)
{
    return m_commands.apply({id}, CallLogCommands::Setting::Off);
}

bool CallLogDlg::enableItem(int id)
{
    return enableToolBarItem(id);
}

// Looks each tooltip up again by its key, so it has to run after the language has switched. Items
// without a button are skipped.
void CallLogDlg::setLanguageToToolBarTooltip()
{
    for (const ToolItem &item : std::as_const(m_toolItems)) {
        if (item.button)
            item.button->setToolTip(getLanguageString(item.tooltipKey));
    }
}

// The enabling operations below each set, in one pass from the commands' rule, the commands
// their event can change; commands the event cannot change keep their state.

void CallLogDlg::enableButtonAfterLanguageChange(int selectedRows)
{
    Q_UNUSED(selectedRows) // the rule counts the selection itself
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogTable, m_callLogLogic))
        return;
    m_commands.applyAll();
}

void CallLogDlg::enableToolbarItemAtTableClick()
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogLogic))
        return;
    m_commands.applyAll();
}

// Handles zero rows and two or more rows; with exactly one row it changes neither the commands nor
// the preview. Zero rows leaves clear out of the pass, because clear does not depend on a
// selection, while two or more rows puts all commands through their rule. Both cases empty the
// preview.
void CallLogDlg::enableToolItemAtTableClick(int selectedRows)
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callRecordDetailsEdit))
        return;
    if (selectedRows == 0) {
        m_commands.apply({CmdCall, CmdVideoCall, CmdDelete, CmdSaveNumber, CmdSendSms});
        m_callRecordDetailsEdit->setPlainText(QString());
    } else if (selectedRows >= 2) {
        m_callRecordDetailsEdit->setPlainText(QString());
        m_commands.applyAll();
    }
}

void CallLogDlg::enableItems()
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogTable, m_callLogLogic))
        return;
    // Clear can only be switched off here. With rows in the table it keeps the state it had.
    if (m_callLogTable->rowCount() == 0)
        disableToolBarItem(CmdClear);
    m_commands.apply({CmdCall, CmdVideoCall, CmdSendSms});
}

void CallLogDlg::OnNetworkStatusChanged(bool available)
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogTable))
        return;
    // Done before the test for an unchanged state, so that a repeated report of the same status
    // still switches clear off for an empty table.
    if (m_callLogTable->rowCount() == 0)
        disableToolBarItem(CmdClear);
    if (available == m_commands.networkAvailable())
        return;
    // The new state has to be stored before any command is applied, because the pass below must
    // judge by it and not by the old one.
    m_commands.setNetworkAvailable(available);
    // Both ways put the same three commands through their rule. The way through enableItems also
    // needs m_callLogLogic and checks clear once more.
    if (available)
        enableItems();
    else
        m_commands.apply({CmdCall, CmdVideoCall, CmdSendSms});
}

// Modem availability is kept as the ability to make video calls, so a change touches the video
// command alone. The check of clear runs on each report, changed or not.
void CallLogDlg::OnModemStatusChanged(bool available)
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogTable))
        return;
    if (m_callLogTable->rowCount() == 0)
        disableToolBarItem(CmdClear);
    if (available != m_commands.videoCapable()) {
        m_commands.setVideoCapable(available);
        changeVideoCallStatus();
    }
}

void CallLogDlg::changeVideoCallStatus()
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogTable))
        return;
    m_commands.apply({CmdVideoCall});
}

void CallLogDlg::OnSimStatusChanged(bool ready)
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogTable, m_callRecordMenuTree))
        return;
    // Unlike the network and modem handlers, this one returns on an unchanged state before it
    // looks at clear.
    if (ready == m_commands.simReady())
        return;
    m_commands.setSimReady(ready);
    if (m_callLogTable->rowCount() == 0)
        disableToolBarItem(CmdClear);
    // Marks the name refresh as caused by the SIM, for as long as OnPhoneBookReady runs. A slice
    // of the refresh that runs after that call has returned finds the flag false again.
    m_simRefresh = true;
    OnPhoneBookReady();
    m_simRefresh = false;
    // Calls and messages follow the SIM, whatever the name refresh left (a refresh that goes
    // on in slices applies them again when it ends).
    m_commands.apply({CmdCall, CmdVideoCall, CmdSendSms});
}

void CallLogDlg::SetCanSendSMS(bool canSend)
{
    m_commands.setCanSendMessages(canSend);
    // A missing table is only logged. The new setting is stored and the message command is applied
    // all the same.
    if (canSend && !m_callLogTable)
        CALLLOG_ARG_NULL(lcCallLogWindow);
    m_commands.apply({CmdSendSms});
}

// Adjusts the commands to a mouse gesture and then, for some gestures, reloads the preview. The
// result is false only when the preview was due and the tree had no item to take it from. Example:
// releasing on a row with three rows selected puts delete, and messages if there is a network,
// through their rule, switches call, video call and save off, and returns true without touching
// the preview. With one row selected no command changes here.
bool CallLogDlg::userChangedSelection(Gesture gesture, int selectedRows)
{
    constexpr auto Off = CallLogCommands::Setting::Off;
    // A press beside the rows switches off all commands that need a row. Clear is left out, as it
    // works on the whole list.
    if (gesture == Gesture::PressOffRows) {
        m_commands.apply({CmdDelete, CmdCall, CmdVideoCall, CmdSendSms, CmdSaveNumber}, Off);
        return true;
    }
    if (selectedRows >= 2) {
        if (m_commands.networkAvailable())
            enableToolBarItem(CmdSendSms);
        enableToolBarItem(CmdDelete);
        m_commands.apply({CmdCall, CmdVideoCall, CmdSaveNumber}, Off);
    }
    if (gesture == Gesture::ReleaseOnRow)
        return true;
    if (selectedRows == 0)
        m_commands.apply({CmdDelete, CmdCall, CmdVideoCall, CmdSendSms, CmdSaveNumber}, Off);
    QTreeWidgetItem *current = m_callRecordMenuTree ? shownListItem() : nullptr;
    if (!CALLLOG_REQUIRE(lcCallLogWindow, current))
        return false;
    // The preview is chosen by the tree item's text, the same key that the tree handlers pass.
    loadPreviewOnTreeNodeClick(current->data(0, Qt::DisplayRole).toString());
    return true;
}

void CallLogDlg::emptyPreview()
{
    if (m_callRecordDetailsEdit)
        m_callRecordDetailsEdit->setPlainText(QString());
}
