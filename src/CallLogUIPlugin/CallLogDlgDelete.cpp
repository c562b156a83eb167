// Delete (the selected records) and clear (the list on show, or all three kinds from the
// all-calls list). Both ask first, remove on the device through the data service, refresh the
// affected lists and leave the commands disabled until the user selects again.

#include "CallLogDlg.h"

#include "CallLogLogic.h"
#include "CallLogTableWidget.h"
#include "CallLogTrace.h"

#include <host/CommonUtils.h>

#include <QtCore/QScopeGuard>
#include <QtCore/QThreadPool>
#include <QtWidgets/QTreeWidget>

#include <algorithm>

bool CallLogDlg::confirmRemoval(const QString &textKey)
{
    const int answer = CommonUtils::ShowMessage(
        QMessageBox::Question, m_callLogWidget,
        getLanguageString(QStringLiteral("IDS_PROMPT_CAPTION")), getLanguageString(textKey),
        QStringLiteral("IDS_OK"), QStringLiteral("IDS_CANCEL"), QString(), true,
        Qt::WindowCloseButtonHint, nullptr, QString(), true);
    return answer == QMessageBox::Ok;
}

void CallLogDlg::showRemovalFailure(const QString &textKey)
{
    CommonUtils::ShowMessage(QMessageBox::Warning, m_callLogWidget,
                             getLanguageString(QStringLiteral("IDS_PROMPT_CAPTION")),
                             getLanguageString(textKey), QStringLiteral("IDS_OK"), QString(),
                             QString(), true, Qt::WindowCloseButtonHint, nullptr, QString(), true);
}

void CallLogDlg::onButtonClickedDelete()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogTable, m_callLogLogic))
        return;
    m_isDeleting = true;
    const auto done = qScopeGuard([this] { m_isDeleting = false; });

    if (!commandAllowed(CallLogUi::CmdDelete)) {
        qCDebug(lcCallLogWindow, "Selected count = 0 : %s: %s: %s %d",
                CallLogTrace::timeOfDay().constData(), __FILE__, __func__, __LINE__);
        return;
    }
    // The calls the user chose, by id, as the command is given: whatever arrives, moves or is
    // put on show while the box is open, these are the calls the answer is about.
    const QList<int> chosen = m_callLogTable->choice().selectedIds;
    const CallLogTableWidget *const chosenTable = m_callLogTable;
    if (!confirmRemoval(QStringLiteral("IDS_KORVAN_UI_DELETE_ITEM")))
        return;

    // Those of the chosen calls that still exist: one may have gone meanwhile.
    QList<CallLogRecord *> records;
    QList<int> ids;
    QList<int> kinds;
    QList<int> unreadMissed;
    for (int id : chosen) {
        CallLogRecord *record = m_callLogLogic->allRecords().value(id, nullptr);
        if (!record)
            continue;
        records.append(record);
        ids.append(id);
        if (!kinds.contains(record->logType))
            kinds.append(record->logType);
        if (record->logType == CALL_LOGUI_MISSED && record->isUnread)
            unreadMissed.append(id);
    }
    if (records.isEmpty())
        return;

    const bool deleted = m_callLogLogic->DeleteMultiRecord(records);
    // Deleted records are freed: every list that showed them is brought in line before
    // anything reads a row again.
    refreshListsAfterDelete(kinds, ids);
    // The status bar counts the unread missed calls: it learns how many of them went, also
    // when the device removed only some.
    int unreadGone = 0;
    for (int id : std::as_const(unreadMissed)) {
        if (!m_callLogLogic->allRecords().contains(id))
            ++unreadGone;
    }
    if (unreadGone > 0)
        notifyMissedCallsRead(unreadGone);

    if (m_callLogTable->rowCount() == 0)
        disableToolBarItem(CallLogUi::CmdClear);
    if (!deleted) {
        // What the device kept stays chosen; the commands follow that selection.
        showSelectionAfterRefresh();
        showRemovalFailure(QStringLiteral("IDS_CALLLOG_DELETE_FAILED"));
        return;
    }

    QTreeWidgetItem *shown = shownListItem();
    if (!CALLLOG_REQUIRE(lcCallLogWindow, shown))
        return;
    loadPreviewOnTreeNodeClick(shown->text(0));
    if (m_callLogTable != chosenTable) {
        // Another list was put on show while the box was open: its commands follow its own
        // selection.
        m_commands.applyAll();
        return;
    }
    m_commands.apply({CallLogUi::CmdDelete, CallLogUi::CmdSendSms, CallLogUi::CmdSaveNumber,
                      CallLogUi::CmdCall, CallLogUi::CmdVideoCall},
                     CallLogCommands::Setting::Off);
}

void CallLogDlg::refreshListsAfterDelete(const QList<int> &kinds, const QList<int> &ids)
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogLogic))
        return;
    QList<int> gone;
    for (int id : ids) {
        if (!m_callLogLogic->allRecords().contains(id))
            gone.append(id);
    }
    // Refilling a list of a million calls for a thousand that went costs seconds; taking
    // their rows out costs what moving the rows below them once does.
    const auto bringInLine = [&](int kind, const QHash<int, CallLogRecord *> &store) {
        CallLogTableWidget *table = m_callLogTables.value(kind, nullptr);
        if (table && !table->takeOutRows(store, gone))
            refreshList(table, store, kind);
    };
    bool any = false;
    for (int kind : kinds) {
        if (const QHash<int, CallLogRecord *> *store = m_callLogLogic->kindStore(kind)) {
            any = true;
            bringInLine(kind, *store);
        }
    }
    if (any)
        bringInLine(CALL_LOGUI_ALL, m_callLogLogic->allRecords());
}

QString CallLogDlg::listNames(const QList<int> &kinds)
{
    QStringList names;
    for (int kind : kinds) {
        if (const QTreeWidgetItem *item = treeItemOfKind(kind))
            names.append(item->text(0));
    }
    return names.join(getLanguageString(QStringLiteral("IDS_ACC_ROW_SEPARATOR")));
}

void CallLogDlg::onButtonClickedClear()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogLogic, m_callLogTable))
        return;
    if (!commandAllowed(CallLogUi::CmdClear))
        return;

    // The kind shown as the command is given is the one the answer is about, whatever list
    // is on show when the box returns.
    const CallLogTableWidget *const chosenTable = m_callLogTable;
    const int kind = m_currentLogType;
    if (!confirmRemoval(QStringLiteral("IDS_KORVAN_UI_CLEAR_ITEM")))
        return;

    QList<int> kinds;
    if (kind == CALL_LOGUI_ALL)
        kinds = {CALL_LOGUI_RECEIVED, CALL_LOGUI_DIALED, CALL_LOGUI_MISSED};
    else if (m_callLogLogic->kindStore(kind))
        kinds = {kind};
    if (kinds.isEmpty())
        return;

    QList<int> cleared;
    QList<int> kept;
    for (int each : std::as_const(kinds)) {
        if (m_callLogLogic->ClearRecords(static_cast<_EN_CALL_LOGUI_TYPE>(each)))
            cleared.append(each);
        else
            kept.append(each);
    }
    // The unread missed calls that went, counted after the box: a call that arrived while it
    // was open went with its list too.
    int unreadGone = 0;
    if (cleared.contains(CALL_LOGUI_MISSED)) {
        for (const CallLogRecord *record : std::as_const(m_callLogLogic->missedRecords())) {
            if (record && record->isUnread)
                ++unreadGone;
        }
    }
    // The all-calls list's choice is taken before the cleared records are freed.
    CallLogTableWidget *all = m_callLogTables.value(CALL_LOGUI_ALL, nullptr);
    const CallLogTableWidget::Choice allChoice = all ? all->choice() : CallLogTableWidget::Choice();
    for (int each : std::as_const(cleared))
        releaseTableAfterClear(each);
    if (!cleared.isEmpty()) {
        upDateAfterClear(cleared);
        m_commands.apply({CallLogUi::CmdClear, CallLogUi::CmdSendSms},
                         CallLogCommands::Setting::Off);
    }
    // An all-calls list left with nothing lets go of its rows as the cleared lists did.
    if (all && !cleared.isEmpty() && m_callLogLogic->allRecords().isEmpty()) {
        std::vector<QTableWidgetItem *> cells = all->dropRows();
        m_clearedCells.insert(m_clearedCells.end(), cells.begin(), cells.end());
    }
    refreshLists(kinds, &allChoice);
    freeCleared();
    if (m_callLogTable != chosenTable) {
        // Another list was put on show while the box was open: its commands follow its own
        // rows and selection.
        m_commands.applyAll();
    }
    if (!kept.isEmpty()) {
        showSelectionAfterRefresh();
        if (cleared.isEmpty()) {
            showRemovalFailure(QStringLiteral("IDS_CALLLOG_CLEAR_FAILED"));
        } else {
            // Some lists went, some stayed: the user learns which.
            CommonUtils::ShowMessage(QMessageBox::Warning, m_callLogWidget,
                                     getLanguageString(QStringLiteral("IDS_PROMPT_CAPTION")),
                                     getLanguageString(QStringLiteral("IDS_CALLLOG_CLEAR_PARTLY"))
                                         .arg(listNames(cleared), listNames(kept)),
                                     QStringLiteral("IDS_OK"), QString(), QString(), true,
                                     Qt::WindowCloseButtonHint, nullptr, QString(), true);
        }
    }

    if (!notifyMissedCallsRead(unreadGone))
        return;
    QTreeWidgetItem *shown = shownListItem();
    if (!CALLLOG_REQUIRE(lcCallLogWindow, shown))
        return;
    loadPreviewOnTreeNodeClick(shown->text(0));
}

void CallLogDlg::releaseTableAfterClear(int kind)
{
    CALLLOG_TRACE(lcCallLogWindow);
    CallLogTableWidget *table = m_callLogTables.value(kind, nullptr);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, table))
        return;
    // The list lets go of its rows at once; their cells, and the records the data service
    // lets go of (upDateAfterClear), are freed once the all-calls list no longer shows them.
    std::vector<QTableWidgetItem *> cells = table->dropRows();
    m_clearedCells.insert(m_clearedCells.end(), cells.begin(), cells.end());
}

void CallLogDlg::freeCleared()
{
    if (m_clearedCells.empty() && m_clearedRecords.empty())
        return;
    // A million calls leave four million cells in each list kind and the records: freeing
    // them takes the GUI thread more than a second. They belong to no list and no service
    // any more; their texts and icons are shared with live ones by atomic counts.
    releaseOffThread([cells = std::exchange(m_clearedCells, {}),
                      records = std::exchange(m_clearedRecords, {})]() mutable {
        for (QTableWidgetItem *cell : cells)
            delete cell;
        // In address order, once each: the records come in the stores' scattered order, and
        // a million of them are freed in a third of the time when walked through memory once.
        std::sort(records.begin(), records.end());
        records.erase(std::unique(records.begin(), records.end()), records.end());
        for (CallLogRecord *record : records)
            delete record;
    });
}

void CallLogDlg::releaseOffThread(std::function<void()> work)
{
    if (!m_releasePool) {
        m_releasePool = new QThreadPool(this);
        m_releasePool->setMaxThreadCount(1);
    }
    {
        const std::lock_guard<std::mutex> lock(m_releaseMutex);
        m_releaseWork.push_back(std::move(work));
    }
    // One task per piece of work, on one thread: each takes the oldest piece.
    m_releasePool->start([this] {
        std::function<void()> next;
        {
            const std::lock_guard<std::mutex> lock(m_releaseMutex);
            next = std::move(m_releaseWork.front());
            m_releaseWork.pop_front();
        }
        next();
    });
}

void CallLogDlg::upDateAfterClear(const QList<int> &kinds)
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogLogic))
        return;
    std::vector<CallLogRecord *> records = m_callLogLogic->forgetKinds(kinds);
    m_clearedRecords.insert(m_clearedRecords.end(), records.begin(), records.end());
    m_commands.apply({CallLogUi::CmdDelete, CallLogUi::CmdSendSms, CallLogUi::CmdSaveNumber,
                      CallLogUi::CmdClear, CallLogUi::CmdCall, CallLogUi::CmdVideoCall},
                     CallLogCommands::Setting::Off);
}
