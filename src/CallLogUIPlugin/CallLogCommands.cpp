// The rule each of the six commands runs by, and the one pass that sets their toolbar buttons.

#include "CallLogCommands.h"

#include "CallLogTableItem.h"
#include "CallLogTableWidget.h"

#include <host/CommonUtils.h>
#include <host/PluginIds.h>

#include <QAction>
#include <QtCore/QItemSelectionModel>

using namespace CallLogUi;

CallLogCommands::CallLogCommands(const QPointer<CallLogTableWidget> &shownList,
                                 QList<ToolItem> &toolItems)
    : m_shownList(shownList),
      m_toolItems(toolItems)
{}

int CallLogCommands::actionableRows() const
{
    const CallLogTableWidget *table = m_shownList;
    if (!table || !table->selectionModel())
        return 0;
    // One copy of the selection for both questions: the model merges its ranges anew for each
    // copy, a thousand of them for a scattered selection. Its ranges are kept apart, so their
    // cells add up to the selected cells without listing each one (a whole list may be
    // selected).
    const QItemSelection selection = table->selectionModel()->selection();
    qsizetype cells = 0;
    for (const QItemSelectionRange &range : selection)
        cells += qsizetype(range.width()) * range.height();
    // A row without a record (a refill cut short) offers nothing to act on; one selected row
    // that holds a record is enough for the count to stand.
    for (const QItemSelectionRange &range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (CallLogTableItem::recordOf(table->item(row, 0)))
                return int(cells / ColumnCount);
        }
    }
    return 0;
}

bool CallLogCommands::peerAvailable(int id)
{
    switch (id) {
    case CmdCall:
        return CommonUtils::IsPluginAvailable(QString::fromLatin1(HostIds::VoiceCallClsid));
    case CmdVideoCall:
        return CommonUtils::IsPluginAvailable(QString::fromLatin1(HostIds::VideoCallClsid));
    case CmdSendSms:
        return CommonUtils::IsPluginAvailable(QString::fromLatin1(HostIds::SmsClsid));
    case CmdSaveNumber:
        return CommonUtils::IsPluginAvailable(QString::fromLatin1(HostIds::AddrBookClsid));
    default:
        return true;
    }
}

bool CallLogCommands::offered(int id) const
{
    switch (id) {
    case CmdCall:
        return (m_callSupportConfig & 1) != 0 && peerAvailable(id);
    case CmdVideoCall:
        return (m_callSupportConfig & 2) != 0 && peerAvailable(id);
    case CmdSendSms:
    case CmdSaveNumber:
        return peerAvailable(id);
    case CmdDelete:
    case CmdClear:
        // A history that cannot be changed offers no change, rather than refusing each one.
        return !CommonUtils::IsHistoryReadOnly();
    default:
        return false;
    }
}

bool CallLogCommands::allowed(int id) const
{
    return allowedWith(id, actionableRows());
}

bool CallLogCommands::allowedWith(int id, int rows) const
{
    const CallLogTableWidget *table = m_shownList;
    if (!table || !offered(id))
        return false;
    // A call or a message goes out through the SIM and the network.
    const bool reachable = m_networkStatus && m_simStatus;
    switch (id) {
    case CmdCall:
        return rows == 1 && reachable;
    case CmdVideoCall:
        return rows == 1 && reachable && m_modemStatus;
    case CmdSendSms:
        return rows >= 1 && reachable && m_canSendSms;
    case CmdSaveNumber:
        return rows == 1;
    case CmdDelete:
        return rows >= 1;
    case CmdClear:
        return table->rowCount() > 0;
    default:
        return false;
    }
}

bool CallLogCommands::apply(std::initializer_list<int> ids, Setting setting)
{
    const QString pluginName = QLatin1String(PluginName);
    const int rows = setting == Setting::ByRule ? actionableRows() : 0;
    bool answer = false;
    for (int id : ids) {
        const bool enable = setting == Setting::ByRule && allowedWith(id, rows);
        answer = ToolBarLogic::EnableDisableItem(pluginName, m_toolItems, id, enable);
    }
    return answer;
}

bool CallLogCommands::applyAll(Setting setting)
{
    return apply({CmdCall, CmdVideoCall, CmdSendSms, CmdSaveNumber, CmdDelete, CmdClear}, setting);
}

void CallLogCommands::applyToMenu(std::initializer_list<std::pair<QAction *, int>> entries) const
{
    const int rows = actionableRows();
    for (const auto &[action, id] : entries) {
        if (action && action->isEnabled())
            action->setEnabled(allowedWith(id, rows));
    }
}
