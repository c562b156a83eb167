// The rule each of the six commands runs by. The toolbar buttons, the context menu's entries
// and the handlers reached by the shortcuts all ask it, so none of them offers or runs a
// command that the others refuse.

#include "CallLogDlg.h"

#include "CallLogTableWidget.h"
#include "CallLogTrace.h"
#include "CallTextEdit.h"

#include <host/CommonUtils.h>

#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QTreeWidget>

int CallLogDlg::commandSelectionRows() const
{
    if (!m_callLogTable || !m_callLogTable->selectionModel())
        return 0;
    // The selection model keeps its ranges apart, so their cells add up to the selected cells
    // without listing each one (a whole list may be selected).
    qsizetype cells = 0;
    const QItemSelection selection = m_callLogTable->selectionModel()->selection();
    for (const QItemSelectionRange &range : selection)
        cells += qsizetype(range.width()) * range.height();
    return int(cells / CallLogUi::ColumnCount);
}

// True when a selected row holds a record; a row without one (a refill cut short) offers
// nothing to act on. Stops at the first such row.
static bool selectionHoldsRecord(const QTableWidget *table)
{
    const QItemSelection selection = table->selectionModel()->selection();
    for (const QItemSelectionRange &range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (CallLogTableItem::recordOf(table->item(row, 0)))
                return true;
        }
    }
    return false;
}

bool CallLogDlg::commandOffered(int id)
{
    switch (id) {
    case CallLogUi::CmdCall:
        return (m_callSupportConfig & 1) != 0 && checkPluginAvailability(id);
    case CallLogUi::CmdVideoCall:
        return (m_callSupportConfig & 2) != 0 && checkPluginAvailability(id);
    case CallLogUi::CmdSendSms:
    case CallLogUi::CmdSaveNumber:
        return checkPluginAvailability(id);
    case CallLogUi::CmdDelete:
    case CallLogUi::CmdClear:
        // A history that cannot be changed offers no change, rather than refusing each one.
        return !CommonUtils::IsHistoryReadOnly();
    default:
        return false;
    }
}

bool CallLogDlg::commandAllowed(int id)
{
    if (!m_callLogTable || !commandOffered(id))
        return false;
    int rows = commandSelectionRows();
    if (rows > 0 && !selectionHoldsRecord(m_callLogTable))
        rows = 0;
    // A call or a message goes out through the SIM and the network.
    const bool reachable = m_networkStatus && m_simStatus;
    switch (id) {
    case CallLogUi::CmdCall:
        return rows == 1 && reachable;
    case CallLogUi::CmdVideoCall:
        return rows == 1 && reachable && m_modemStatus;
    case CallLogUi::CmdSendSms:
        return rows >= 1 && reachable && m_canSendSms;
    case CallLogUi::CmdSaveNumber:
        return rows == 1;
    case CallLogUi::CmdDelete:
        return rows >= 1;
    case CallLogUi::CmdClear:
        return m_callLogTable->rowCount() > 0;
    default:
        return false;
    }
}

void CallLogDlg::applyCommandStates(std::initializer_list<int> ids)
{
    const QString pluginName = QLatin1String(CallLogUi::PluginName);
    for (int id : ids)
        ToolBarLogic::EnableDisableItem(pluginName, m_toolItems, id, commandAllowed(id));
}

void CallLogDlg::applyAllCommandStates()
{
    applyCommandStates({CallLogUi::CmdCall, CallLogUi::CmdVideoCall, CallLogUi::CmdSendSms,
                        CallLogUi::CmdSaveNumber, CallLogUi::CmdDelete, CallLogUi::CmdClear});
}

void CallLogDlg::disableCommands(std::initializer_list<int> ids)
{
    const QString pluginName = QLatin1String(CallLogUi::PluginName);
    for (int id : ids)
        ToolBarLogic::EnableDisableItem(pluginName, m_toolItems, id, false);
}

bool CallLogDlg::userChangedSelection(Gesture gesture, int selectedRows)
{
    using namespace CallLogUi;
    const auto disableRowCommands = [this] {
        disableCommands({CmdDelete, CmdCall, CmdVideoCall, CmdSendSms, CmdSaveNumber});
    };
    if (gesture == Gesture::PressOffRows) {
        disableRowCommands();
        return true;
    }
    if (selectedRows >= 2) {
        if (m_networkStatus)
            enableToolBarItem(CmdSendSms);
        enableToolBarItem(CmdDelete);
        disableCommands({CmdCall, CmdVideoCall, CmdSaveNumber});
    }
    if (gesture == Gesture::ReleaseOnRow)
        return true;
    if (selectedRows == 0)
        disableRowCommands();
    QTreeWidgetItem *current = m_callRecordMenuTree ? shownListItem() : nullptr;
    if (!CALLLOG_REQUIRE(lcCallLogWindow, current))
        return false;
    loadPreviewOnTreeNodeClick(current->data(0, Qt::DisplayRole).toString());
    return true;
}

void CallLogDlg::emptyPreview()
{
    if (m_callRecordDetailsEdit)
        m_callRecordDetailsEdit->setPlainText(QString());
}
