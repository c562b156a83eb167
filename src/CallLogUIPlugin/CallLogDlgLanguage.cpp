// Language switching: every text of the window is set again from its language key, and the
// selection and sort order of the list on show survive the refill that comes with it.

#include "CallLogDlg.h"

#include "CallLogLogic.h"
#include "CallLogTableWidget.h"
#include "CallLogTrace.h"
#include "CallTextEdit.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidget>

namespace {

const char *const kHeaderKeys[] = {"IDS_CDLISTCTRL_NAME", "IDS_CDLISTCTRL_TIME",
                                   "IDS_CDLISTCTRL_TELETIME", "IDS_CDLISTCTRL_CALLTYPE"};

} // namespace

void CallLogDlg::SetLanguage()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogTable))
        return;
    // The rows of the selected calls. The lists keep their rows, order and selection through
    // the switch (only texts change), so these rows still hold the same calls afterwards,
    // and the user's sort order stays without sorting the list again.
    m_selectedRows.clear();
    const QList<int> selected = collectSelectedRows();
    m_selectedRows.reserve(selected.size());
    for (int row : selected) {
        if (CallLogTableItem::recordOf(m_callLogTable->item(row, 0)))
            m_selectedRows.append(row);
    }

    setTreeLanguage();
    setTableLanguage();
    setCallType();
    setPreviewLanguage();
    setLanguageToToolBarTooltip();
    appendShortcuts();
    supportShortCutKeys();
    setAccessibleTexts();
}

void CallLogDlg::setTableLanguage()
{
    CALLLOG_TRACE(lcCallLogWindow);
    auto translateHeaders = [this](QTableWidget *table) {
        QTableWidgetItem *items[CallLogUi::ColumnCount];
        for (int column = 0; column < CallLogUi::ColumnCount; ++column) {
            items[column] = table->horizontalHeaderItem(column);
            if (!items[column]) {
                return; // a table without its header items keeps its old texts
            }
        }
        for (int column = 0; column < CallLogUi::ColumnCount; ++column) {
            items[column]->setText(getLanguageString(QString::fromLatin1(kHeaderKeys[column])));
        }
        fitColumnsToHeaders(table);
    };

    for (int kind = CALL_LOGUI_RECEIVED; kind <= CALL_LOGUI_ALL; ++kind) {
        if (QTableWidget *table = m_callLogTables.value(kind)) {
            translateHeaders(table);
        }
    }
    if (QTableWidget *placeholder = placeholderTable()) {
        translateHeaders(placeholder);
    }
}

QTreeWidgetItem *CallLogDlg::treeItemOfKind(int kind) const
{
    switch (kind) {
    case CALL_LOGUI_RECEIVED:
        return m_receivedItem;
    case CALL_LOGUI_MISSED:
        return m_missedItem;
    case CALL_LOGUI_DIALED:
        return m_dialedItem;
    case CALL_LOGUI_ALL:
        return m_rootItem;
    default:
        return nullptr;
    }
}

QTreeWidgetItem *CallLogDlg::shownListItem() const
{
    if (QTreeWidgetItem *item = treeItemOfKind(m_currentLogType))
        return item;
    return m_callRecordMenuTree ? m_callRecordMenuTree->currentItem() : nullptr;
}

void CallLogDlg::setAccessibleTexts()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (m_callRecordMenuTree) {
        m_callRecordMenuTree->setAccessibleName(
            getLanguageString(QStringLiteral("IDS_ACC_CALLKIND_TREE")));
        m_callRecordMenuTree->setAccessibleDescription(
            getLanguageString(QStringLiteral("IDS_ACC_CALLKIND_TREE_DESC")));
    }
    if (m_callRecordDetailsEdit) {
        m_callRecordDetailsEdit->setAccessibleName(
            getLanguageString(QStringLiteral("IDS_ACC_PREVIEW")));
        m_callRecordDetailsEdit->setAccessibleDescription(
            getLanguageString(QStringLiteral("IDS_ACC_PREVIEW_DESC")));
    }

    // Each list is announced by the name of its kind, as the tree shows it.
    const QString listDescription = getLanguageString(QStringLiteral("IDS_ACC_CALLLIST_DESC"));
    for (auto it = m_callLogTables.cbegin(); it != m_callLogTables.cend(); ++it) {
        QTreeWidgetItem *kindItem = treeItemOfKind(it.key());
        if (it.value() && kindItem) {
            it.value()->setAccessibleName(kindItem->text(0));
            it.value()->setAccessibleDescription(listDescription);
        }
    }
    QTableWidget *placeholder = placeholderTable();
    QTreeWidgetItem *currentKind = treeItemOfKind(m_currentLogType);
    if (placeholder && currentKind) {
        placeholder->setAccessibleName(currentKind->text(0));
        placeholder->setAccessibleDescription(listDescription);
    }

    if (m_toolBarWidget) {
        m_toolBarWidget->setAccessibleName(getLanguageString(QStringLiteral("IDS_ACC_TOOLBAR")));
    }
    // The button's name is its command without the shortcut; the tooltip, with the shortcut
    // hint, is its description.
    for (const ToolItem &item : qAsConst(m_toolItems)) {
        if (item.button) {
            item.button->setAccessibleName(getLanguageString(item.tooltipKey));
            item.button->setAccessibleDescription(item.button->toolTip());
        }
    }
}
