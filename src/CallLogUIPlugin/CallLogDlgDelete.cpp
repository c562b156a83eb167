// Delete (the selected records) and clear (the list on show, or all three kinds from the
// all-calls list). Both ask first, remove on the device through the data service, refresh the
// affected lists and leave the commands disabled until the user selects again.

#include "CallLogDlg.h"

#include "CallLogLogic.h"
#include "CallLogTableWidget.h"
#include "CallLogTrace.h"

#include <host/CommonUtils.h>

#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtCore/QTime>
#include <QtWidgets/QTreeWidget>

bool CallLogDlg::confirmRemoval(const QString& textKey)
{
    const int answer = CommonUtils::ShowMessage(
        QMessageBox::Question, m_callLogWidget,
        getLanguageString(QStringLiteral("IDS_PROMPT_CAPTION")), getLanguageString(textKey),
        QStringLiteral("IDS_OK"), QStringLiteral("IDS_CANCEL"), QString(), true,
        Qt::WindowCloseButtonHint, nullptr, QString(), true);
    return answer == QMessageBox::Ok;
}

void CallLogDlg::onButtonClickedDelete()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!m_callLogTable || !m_callLogLogic) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    // Records arriving while the confirmation is open keep the selection (OnAddNewRecord).
    m_isDeleting = true;
    const auto done = qScopeGuard([this] { m_isDeleting = false; });

    if (!commandAllowed(CallLogUi::CmdDelete)) {
        qCDebug(lcCallLogWindow, "Selected count = 0 : %s: %s: %s %d",
                qPrintable(QTime::currentTime().toString(QStringLiteral("hh:mm:ss:zzz"))),
                __FILE__, __func__, __LINE__);
        return;
    }
    CallLogTableWidget* const shownTable = m_callLogTable;
    const int shownKind = m_currentLogType;
    if (!confirmRemoval(QStringLiteral("IDS_KORVAN_UI_DELETE_ITEM")))
        return;
    // The box runs an event loop; if another list was put on show meanwhile, its selection is
    // not what the user confirmed.
    if (m_callLogTable != shownTable || m_currentLogType != shownKind)
        return;

    QList<CallLogRecord*> records;
    QList<int> kinds;
    const QList<QTableWidgetItem*> selected = m_callLogTable->selectedItems();
    for (const QTableWidgetItem* item : selected) {
        CallLogRecord* record = recordOfItem(item);
        if (!record)
            continue;
        records.append(record);
        if (!kinds.contains(record->logType))
            kinds.append(record->logType);
    }

    m_callLogLogic->DeleteMultiRecord(records);
    // On success the records are gone; every list that showed them is refilled before anything
    // reads a row again.
    for (int kind : std::as_const(kinds))
        updateTable(kind);

    if (m_callLogTable->rowCount() == 0)
        disableToolBarItem(CallLogUi::CmdClear);

    QTreeWidgetItem* current = m_callRecordMenuTree ? m_callRecordMenuTree->currentItem() : nullptr;
    if (!current) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    loadPreviewOnTreeNodeClick(current->text(0));
    disableToolBarItem(CallLogUi::CmdDelete);
    disableToolBarItem(CallLogUi::CmdSendSms);
    disableToolBarItem(CallLogUi::CmdSaveNumber);
    disableToolBarItem(CallLogUi::CmdCall);
    disableToolBarItem(CallLogUi::CmdVideoCall);
}

void CallLogDlg::onButtonClickedClear()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!m_callLogLogic || !m_callLogTable) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    if (!commandAllowed(CallLogUi::CmdClear))
        return;

    const int unreadMissed = getUnreadMissedCallCount();
    CallLogTableWidget* const shownTable = m_callLogTable;
    const int kind = m_currentLogType;
    if (!confirmRemoval(QStringLiteral("IDS_KORVAN_UI_CLEAR_ITEM")))
        return;
    if (m_callLogTable != shownTable || m_currentLogType != kind)
        return;

    bool missedCleared = false;
    const auto complete = [this](int cleared) {
        releaseTableAfterClear(cleared);
        upDateAfterClear(cleared);
        disableToolBarItem(CallLogUi::CmdClear);
        disableToolBarItem(CallLogUi::CmdSendSms);
    };
    switch (kind) {
    case CALL_LOGUI_RECEIVED:
    case CALL_LOGUI_MISSED:
    case CALL_LOGUI_DIALED:
        if (m_callLogLogic->ClearRecords(static_cast<_EN_CALL_LOGUI_TYPE>(kind))) {
            complete(kind);
            missedCleared = kind == CALL_LOGUI_MISSED;
        }
        updateTable(kind);
        break;
    case CALL_LOGUI_ALL: {
        const bool receivedCleared = m_callLogLogic->ClearRecords(CALL_LOGUI_RECEIVED);
        const bool dialedCleared = m_callLogLogic->ClearRecords(CALL_LOGUI_DIALED);
        missedCleared = m_callLogLogic->ClearRecords(CALL_LOGUI_MISSED);
        if (receivedCleared)
            complete(CALL_LOGUI_RECEIVED);
        if (dialedCleared)
            complete(CALL_LOGUI_DIALED);
        if (missedCleared)
            complete(CALL_LOGUI_MISSED);
        updateTable(CALL_LOGUI_RECEIVED);
        updateTable(CALL_LOGUI_DIALED);
        updateTable(CALL_LOGUI_MISSED);
        break;
    }
    default:
        break;
    }

    // The status bar learns how many unread missed calls went away: none when the device
    // kept the missed calls.
    if (!notifyMissedCallsRead(missedCleared ? unreadMissed : 0))
        return;
    QTreeWidgetItem* current = m_callRecordMenuTree ? m_callRecordMenuTree->currentItem() : nullptr;
    if (!current) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    loadPreviewOnTreeNodeClick(current->text(0));
}

void CallLogDlg::releaseTableAfterClear(int kind)
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!m_callLogLogic) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    const QHash<int, CallLogRecord*>* store = m_callLogLogic->kindStore(kind);
    if (!store) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }

    // The store owns the records, so they are freed from it, each exactly once, even a record
    // that no row shows yet. Rows of this kind's list and of the all-calls list lose their
    // reference first, so no row reaches a freed record until the lists are refilled.
    QSet<CallLogRecord*> cleared;
    for (CallLogRecord* record : *store) {
        if (record)
            cleared.insert(record);
    }
    for (int shown : {kind, int(CALL_LOGUI_ALL)}) {
        QTableWidget* table = m_callLogTables.value(shown);
        if (!table)
            continue;
        for (int row = 0; row < table->rowCount(); ++row) {
            QTableWidgetItem* item = table->item(row, 0);
            if (item && cleared.contains(recordOfItem(item)))
                item->setData(Qt::UserRole, QVariant::fromValue<quintptr>(0));
        }
    }
    qDeleteAll(cleared);
}

void CallLogDlg::upDateAfterClear(int kind)
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!m_callLogLogic) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    CallLogLogic* logic = m_callLogLogic;
    switch (kind) {
    case CALL_LOGUI_MISSED:
        logic->m_missedRecords.clear();
        break;
    case CALL_LOGUI_DIALED:
        logic->m_dialedRecords.clear();
        break;
    case CALL_LOGUI_RECEIVED:
        logic->m_receivedRecords.clear();
        break;
    default:
        break;
    }
    logic->m_allRecords.clear();
    for (const QHash<int, CallLogRecord*>* store :
         {&logic->m_dialedRecords, &logic->m_receivedRecords, &logic->m_missedRecords}) {
        for (auto it = store->cbegin(); it != store->cend(); ++it) {
            if (!it.value()) {
                CALLLOG_ARG_NULL(lcCallLogWindow);
                return;
            }
            logic->m_allRecords.insert(it.value()->id, it.value());
        }
    }
    disableToolBarItem(CallLogUi::CmdDelete);
    disableToolBarItem(CallLogUi::CmdSendSms);
    disableToolBarItem(CallLogUi::CmdSaveNumber);
    disableToolBarItem(CallLogUi::CmdClear);
    disableToolBarItem(CallLogUi::CmdCall);
    disableToolBarItem(CallLogUi::CmdVideoCall);
}
