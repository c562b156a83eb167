// The preview pane below the call list: the details of the selected call or the summary of the
// list on show, the read marking of unread missed calls, and the pane's own context menu.

#include "CallLogDlg.h"

#include "CallLogLogic.h"
#include "CallLogTableWidget.h"
#include "CallLogText.h"
#include "CallLogTime.h"
#include "CallLogTrace.h"
#include "CallTextEdit.h"

#include <host/CommonUtils.h>

#include <QtWidgets/QTreeWidget>

// Builds the pane's text as five "label : value" lines and returns it without touching the pane,
// so a click, a refresh and a language switch can all use it. The record is read without a null
// check; callers must have one.
QString CallLogDlg::recordPreviewText(const CallLogRecord *record, bool withTime)
{
    const QString noNumber = getLanguageString(QStringLiteral("IDS_CALLUI_NONUMBER"));
    // The name falls back to the number, then to the no-number text. With no name and number 123,
    // both lines show 123; with neither, both show the no-number text.
    QString shownName = record->name;
    QString shownNumber = record->number;
    if (shownName.isEmpty()) {
        shownName = record->number;
        if (shownName.isEmpty()) {
            shownName = noNumber;
            shownNumber = noNumber;
        }
    }
    // A name without a record of its own is the number: it runs left to right too.
    const bool nameIsNumber = record->name.isEmpty() && !record->number.isEmpty();
    shownName = CallLogText::isolated(shownName, nameIsNumber ? CallLogText::Run::LeftToRight
                                                              : CallLogText::Run::Own);
    // Digits are forced left to right so that they keep their order in a right-to-left language;
    // the no-number text is translated words and keeps its own direction.
    if (!record->number.isEmpty())
        shownNumber = CallLogText::isolated(shownNumber, CallLogText::Run::LeftToRight);
    else
        shownNumber = CallLogText::isolated(shownNumber, CallLogText::Run::Own);

    // The name label's translation is "<name label>/<number label>".
    const QStringList nameLabels =
        getLanguageString(QStringLiteral("IDS_CDLISTCTRL_NAME"))
            .split(QLatin1Char('/'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    // Without withTime the time stays empty, but its line is still written, label and all.
    QString time;
    if (withTime) {
        time = CallLogText::isolated(CallLogText::listTime(CallLogTime::startDateTimeOf(record),
                                                           CallLogText::languageLocale()),
                                     CallLogText::Run::Own);
    }
    const QString duration = CallLogText::isolated(
        CallLogText::durationShown(record->duration, CallLogText::languageLocale()),
        CallLogText::Run::LeftToRight);

    const QString separator = QStringLiteral(" : ");
    // value() returns an empty string past the end, so a translation without a slash leaves the
    // second label blank instead of reading outside the list.
    const QStringList lines = {
        nameLabels.value(0) + separator + shownName,
        nameLabels.value(1) + separator + shownNumber,
        getLanguageString(QStringLiteral("IDS_CDLISTCTRL_TIME")) + separator + time,
        getLanguageString(QStringLiteral("IDS_CDLISTCTRL_TELETIME")) + separator + duration,
        getLanguageString(QStringLiteral("IDS_CDLISTCTRL_CALLTYPE")) + separator
            + record->callTypeText,
    };
    return lines.join(QLatin1Char('\n'));
}

// Shows the selection's details and marks its unread missed calls as read. It is reached through
// onTableSelectionChanged, so it also runs when the selection changes by keyboard.
void CallLogDlg::onClickCallTableRow(int row)
{
    Q_UNUSED(row) // the selection, not the clicked row, decides what is shown
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogTable, m_callRecordDetailsEdit, m_callLogLogic))
        return;

    // This lists cells, not rows; cells that carry no record are skipped in the loop.
    const QList<QTableWidgetItem *> selected = m_callLogTable->selectedItems();
    const bool hasCurrentRow = m_callLogTable->currentRow() >= 0;
    int marked = 0;
    const CallLogRecord *shown = nullptr;
    for (QTableWidgetItem *item : selected) {
        if (!CALLLOG_REQUIRE(lcCallLogWindow, item))
            return;
        CallLogRecord *record = CallLogTableItem::recordOf(item);
        if (!record)
            continue;
        shown = record;
        if (markRecordRead(record, item))
            ++marked;
    }
    // The pane ends up with the last selected call's details: built once, not per row.
    if (shown) {
        m_callRecordDetailsEdit->setPlainText(recordPreviewText(shown, hasCurrentRow));
        enableToolbarItemAtTableClick();
    }

    // The calls marked are reported once, as a total. If that fails, the other list, the toolbar
    // and the repaint below are all skipped.
    if (marked > 0) {
        if (!notifyMissedCallsRead(marked))
            return;
        // The missed and the all-calls lists show the same records: refill the one not on show.
        if (m_currentLogType == CALL_LOGUI_MISSED) {
            syncAllCallTable();
        } else if (m_currentLogType == CALL_LOGUI_ALL) {
            // The copy holds pointers, so the refilled list shows the same record objects that
            // were just marked.
            QHash<int, CallLogRecord *> missed = m_callLogLogic->missedRecords();
            syncCallLogTableWithBuffer(&missed, CALL_LOGUI_MISSED);
        }
    }

    // Each selected row contributes four cells, one per column: 8 cells mean 2 rows.
    enableToolItemAtTableClick(selected.size() / 4);
    m_callLogTable->repaint();
    repaint();
}

// With no current row the pane is left as it is. onCtrlAPressed disconnects this slot while it
// selects every row.
void CallLogDlg::onTableSelectionChanged()
{
    if (m_callLogTable && m_callLogTable->currentRow() >= 0)
        onClickCallTableRow(m_callLogTable->currentRow());
}

void CallLogDlg::onCallLogItemSelectionChanged()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!m_callRecordMenuTree)
        CALLLOG_ARG_NULL(lcCallLogWindow);
}

// Shows the list's name and its row count, for when no call is selected. The count comes from the
// table itself, so the table must be refilled before this is called.
void CallLogDlg::loadPreviewOnTreeNodeClick(const QString &listName)
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callRecordDetailsEdit))
        return;
    // The count in the language's digits, kept apart from the label's direction.
    const QString count = m_callLogTable ? CallLogText::isolated(
                              CallLogText::languageLocale().toString(m_callLogTable->rowCount()),
                              CallLogText::Run::Own)
                                         : QString();
    m_callRecordDetailsEdit->setPlainText(listName + QLatin1Char('\n')
                                          + getLanguageString(QStringLiteral("IDS_LOG_COUNT"))
                                          + QLatin1Char(':') + count);
}

// Depends on the order in SetLanguage: m_selectedRows is collected first, and the tree names and
// call type texts read here must already be in the new language.
void CallLogDlg::setPreviewLanguage()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogTable, m_callRecordDetailsEdit,
                         m_callRecordMenuTree))
        return;
    // Every cell is checked before anything is selected, so a missing one leaves the selection and
    // the pane untouched.
    for (int row : std::as_const(m_selectedRows)) {
        for (int column = 0; column < CallLogUi::ColumnCount; ++column) {
            if (!m_callLogTable->item(row, column)) {
                CALLLOG_ARG_NULL(lcCallLogWindow);
                return;
            }
        }
    }
    // One selection change for all rows, without the preview for each of them.
    m_callLogTable->selectRows(m_selectedRows);
    // Focus moves to the list only if calls were selected; otherwise a language switch leaves it
    // where it was.
    if (!m_selectedRows.isEmpty())
        m_callLogTable->setFocus(Qt::OtherFocusReason);

    const int rows = m_callLogTable->selectedRowCount();
    QTreeWidgetItem *current = shownListItem();
    if (!CALLLOG_REQUIRE(lcCallLogWindow, current))
        return;
    if (rows == 0) {
        loadPreviewOnTreeNodeClick(current->text(0));
    } else if (rows > 1) {
        // Several calls have no common details, so the pane is emptied, as after Ctrl+A.
        m_callRecordDetailsEdit->setPlainText(QString());
    } else {
        const QList<int> selectedRows = collectSelectedRows();
        CallLogRecord *record =
            CallLogTableItem::recordOf(m_callLogTable->item(selectedRows.value(0, -1), 0));
        if (!CALLLOG_REQUIRE(lcCallLogWindow, record))
            return;
        m_callRecordDetailsEdit->setPlainText(recordPreviewText(record, true));
        enableButtonAfterLanguageChange(1);
    }
}

void CallLogDlg::createRightClicMenuForTextEdit()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callRecordDetailsEdit))
        return;
    // With this policy Qt emits customContextMenuRequested instead of opening the editor's
    // built-in menu.
    m_callRecordDetailsEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    m_callRecordDetailsEdit->RightClickActionsForPreview();
}

void CallLogDlg::showTextEditContextMenu(const QPoint &pos)
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callRecordDetailsEdit))
        return;
    // The position is passed on as received, whereas showTableContextMenu maps its own to the
    // screen first.
    m_callRecordDetailsEdit->ShowContextMenu(pos);
}
