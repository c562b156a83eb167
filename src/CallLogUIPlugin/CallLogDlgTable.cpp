// The list tables: one per list kind, filled from the data service's stores.

#include "CallLogDlg.h"

#include "CallLogTableWidget.h"
#include "CallLogTrace.h"
#include "GridDelegateLayout.h"

#include <QtCore/QDateTime>
#include <QtCore/QScopeGuard>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidget>

#include <algorithm>
#include <utility>
#include <climits>
#include <functional>

namespace {

const char* const kHeaderKeys[CallLogUi::ColumnCount] = {
    "IDS_CDLISTCTRL_NAME", "IDS_CDLISTCTRL_TIME", "IDS_CDLISTCTRL_TELETIME",
    "IDS_CDLISTCTRL_CALLTYPE"};
const int kColumnWidths[CallLogUi::ColumnCount] = {175, 175, 90, 90};
constexpr int kTimeColumn = 1;

// An entry of a fill: the record and its start time as a wall-clock number.
struct FillEntry
{
    qint64 wallClock;
    CallLogRecord* record;
};

// A well-spread 64-bit value of a row's (id, record) pair; sums of these tell two sets of
// rows apart.
quint64 rowPrint(int id, const CallLogRecord* record)
{
    quint64 x = quint64(quintptr(record)) ^ (quint64(quint32(id)) * 0x9e3779b97f4a7c15ULL);
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// The standard comparison of two text cells (as the table sorts a text column).
bool textLess(const QString& left, const QString& right)
{
    return left.localeAwareCompare(right) < 0;
}

void installHeaders(QTableWidget* table, QTableWidgetItem* const headers[],
                    const std::function<QString(const QString&)>& translate)
{
    for (int column = 0; column < CallLogUi::ColumnCount; ++column) {
        table->setHorizontalHeaderItem(column, headers[column]);
        headers[column]->setText(translate(QString::fromLatin1(kHeaderKeys[column])));
    }
}

} // namespace

QIcon CallLogDlg::recordIcon(const QString& path)
{
    const bool mirror = isRightToLeft();
    if (!mirror)
        return plainRecordIcon(path);
    const QString key = QStringLiteral("rtl:") + path;
    auto it = m_recordIcons.constFind(key);
    if (it == m_recordIcons.constEnd())
        it = m_recordIcons.insert(key, iconFromFile(path, true));
    return it.value();
}

QIcon CallLogDlg::plainRecordIcon(const QString& path)
{
    auto it = m_recordIcons.constFind(path);
    if (it == m_recordIcons.constEnd())
        it = m_recordIcons.insert(path, iconFromFile(path, false));
    return it.value();
}

QString CallLogDlg::shownName(const CallLogRecord* record)
{
    if (!record->name.isEmpty())
        return record->name;
    if (!record->number.isEmpty())
        return record->number;
    return getLanguageString(QStringLiteral("IDS_CALLUI_NONUMBER"));
}

void CallLogDlg::placeRow(QTableWidget* table, int row, CallLogRecord* record, qint64 wallClock)
{
    // The texts are the record's own strings, shared rather than copied.
    table->setItem(row, 0,
                   CallLogTableItem::nameCell(shownName(record), recordIcon(record->iconPath),
                                              record, record->id));
    table->setItem(row, 1, CallLogTableItem::timeCell(wallClock));
    table->setItem(row, 2, CallLogTableItem::textCell(record->duration));
    table->setItem(row, 3, CallLogTableItem::textCell(record->callTypeText));
}

bool CallLogDlg::fillTable(QTableWidget* table, const QHash<int, CallLogRecord*>& records)
{
    const bool outerFill = std::exchange(m_fillingTable, true);
    const auto endFill = qScopeGuard([this, outerFill] { m_fillingTable = outerFill; });
    m_rowLedgers.remove(table);
    QList<FillEntry> entries;
    entries.reserve(records.size());
    bool complete = true;
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        if (!it.value()) {
            CALLLOG_ARG_NULL(lcCallLogWindow);
            complete = false;
            break;
        }
        entries.append({CallLogTableItem::wallClockKey(it.value()->dateTime), it.value()});
    }

    QHeaderView* header = table->horizontalHeader();
    if (complete && !entries.isEmpty()) {
        // Turning sorting on sorts by the column the header names, then the time sort runs;
        // both are stable. Sorting the entries by time here, with equal times in the order
        // that first sort leaves them, gives the same rows, and the table's one sort on
        // enabling then moves nothing.
        const int section = header->sortIndicatorSection();
        const Qt::SortOrder order = header->sortIndicatorOrder();
        const auto ofSection = [this, section](const CallLogRecord* record) {
            return section == 0   ? shownName(record)
                   : section == 2 ? record->duration
                                  : record->callTypeText;
        };
        const bool textSection = section == 0 || section == 2 || section == 3;
        std::stable_sort(entries.begin(), entries.end(),
                         [&](const FillEntry& a, const FillEntry& b) {
                             if (a.wallClock != b.wallClock)
                                 return a.wallClock > b.wallClock;
                             if (!textSection)
                                 return false;
                             return order == Qt::AscendingOrder
                                        ? textLess(ofSection(a.record), ofSection(b.record))
                                        : textLess(ofSection(b.record), ofSection(a.record));
                         });
        header->setSortIndicator(kTimeColumn, Qt::DescendingOrder);
    }

    // The style's minimum section size would round 14 up; new rows take the default size.
    if (table->verticalHeader()->minimumSectionSize() > CallLogUi::RowHeight)
        table->verticalHeader()->setMinimumSectionSize(CallLogUi::RowHeight);
    table->verticalHeader()->setDefaultSectionSize(CallLogUi::RowHeight);

    const bool updates = table->updatesEnabled();
    table->setUpdatesEnabled(false);
    // Sorting goes on while the list is still empty, so there is nothing to sort; the rows
    // then go in already in order while the header, silent, names no sort column, so the
    // table neither searches the column per row nor sorts the whole list once more. At the
    // end the header names the time column, newest first, again.
    const bool sortedFill = complete && !entries.isEmpty() && table->rowCount() == 0;
    QSignalBlocker silentHeader(header);
    silentHeader.unblock();
    if (sortedFill) {
        table->setSortingEnabled(true);
        silentHeader.reblock();
        header->setSortIndicator(-1, Qt::DescendingOrder);
    }
    table->setRowCount(int(records.size()));
    // The cells go into rows the view has not shown yet; it repaints when updates come back
    // on, so no change notice per cell is sent (nothing else listens to them).
    QSignalBlocker quietCells(table->model());
    if (complete) {
        RowLedger ledger;
        ledger.rows = int(entries.size());
        for (int row = 0; row < entries.size(); ++row) {
            CallLogRecord* record = entries.at(row).record;
            placeRow(table, row, record, entries.at(row).wallClock);
            ledger.idSum += record->id;
            ledger.fingerprint += rowPrint(record->id, record);
        }
        m_rowLedgers.insert(table, ledger);
    } else {
        // A null record ends the walk: the rows before it stay in the store's order.
        for (int row = 0; row < entries.size(); ++row)
            populateTableRow(entries.at(row).record, row, table);
    }
    quietCells.unblock();
    if (sortedFill) {
        header->setSortIndicator(kTimeColumn, Qt::DescendingOrder);
        silentHeader.unblock();
    } else if (complete && table->rowCount() > 0) {
        table->setSortingEnabled(true);
    }
    table->setUpdatesEnabled(updates);
    return complete;
}

void CallLogDlg::watchTableRows(CallLogTableWidget* table)
{
    const QTableWidget* key = table;
    const auto forget = [this, key] {
        if (!m_fillingTable)
            m_rowLedgers.remove(key);
    };
    QAbstractItemModel* model = table->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, forget);
    connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(model, &QAbstractItemModel::rowsMoved, this, forget);
    connect(model, &QAbstractItemModel::columnsInserted, this, forget);
    connect(model, &QAbstractItemModel::columnsRemoved, this, forget);
    connect(model, &QAbstractItemModel::modelReset, this, forget);
    // A new icon or text leaves the rows' records as they are; a new cell or user data may not.
    connect(model, &QAbstractItemModel::dataChanged, this,
            [forget](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                if (roles.isEmpty() || roles.contains(Qt::UserRole))
                    forget();
            });
    connect(table, &QObject::destroyed, this, [this, key] { m_rowLedgers.remove(key); });
}

bool CallLogDlg::insertNewRecordRow(CallLogTableWidget* table,
                                    const QHash<int, CallLogRecord*>& records)
{
    const int rows = table->rowCount();
    const QHeaderView* header = table->horizontalHeader();
    if (rows == 0 || records.size() != rows + 1 || !table->isSortingEnabled()
        || header->sortIndicatorSection() != kTimeColumn
        || header->sortIndicatorOrder() != Qt::DescendingOrder)
        return false;

    // The rows must be what this window last put there, and the store must hold exactly
    // those records plus one: the id sums name that one, the (id, record) sums confirm the
    // rest, without a walk through the rows.
    const auto ledger = m_rowLedgers.constFind(table);
    if (ledger == m_rowLedgers.constEnd() || ledger->rows != rows)
        return false;
    qint64 storedIds = 0;
    quint64 storedPrint = 0;
    // Keys and addresses only: reading every record would cost a memory fetch per call.
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        if (!it.value())
            return false;
        storedIds += it.key();
        storedPrint += rowPrint(it.key(), it.value());
    }
    const qint64 newId = storedIds - ledger->idSum;
    if (newId < INT_MIN || newId > INT_MAX)
        return false;
    CallLogRecord* added = records.value(int(newId));
    if (!added || added->id != int(newId)
        || storedPrint - ledger->fingerprint != rowPrint(int(newId), added))
        return false;

    // Its place among the rows, newest first. A time equal to a neighbour's leaves the order
    // of the equal rows to the refill.
    const qint64 wallClock = CallLogTableItem::wallClockKey(added->dateTime);
    const auto keyAt = [table](int row, qint64* key) {
        const QTableWidgetItem* cell = table->item(row, kTimeColumn);
        return cell && cell->type() == CallLogTableItem::ItemType
               && static_cast<const CallLogTableItem*>(cell)->timeKey(key);
    };
    int low = 0;
    int high = rows;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        qint64 key = 0;
        if (!keyAt(middle, &key))
            return false;
        if (key > wallClock)
            low = middle + 1;
        else
            high = middle;
    }
    qint64 neighbour = 0;
    if (low < rows && (!keyAt(low, &neighbour) || neighbour == wallClock))
        return false;
    if (low > 0 && (!keyAt(low - 1, &neighbour) || neighbour == wallClock))
        return false;

    // What a refill does besides the rows: no focus, no selection, no current cell, the two
    // connections made anew. The scroll position stays, as it does through a refill.
    table->clearFocus();
    disconnect(table, &QTableWidget::itemSelectionChanged, nullptr, nullptr);
    disconnect(table, &QWidget::customContextMenuRequested, nullptr, nullptr);
    if (QItemSelectionModel* selection = table->selectionModel())
        selection->reset();
    const bool outerFill = std::exchange(m_fillingTable, true);
    const auto endFill = qScopeGuard([this, outerFill] { m_fillingTable = outerFill; });
    table->insertRow(low);
    {
        // The row is placed where the table's own sorted insertion would put it (no equal
        // time next to it); without the sort column named for a moment, the table skips its
        // search through the whole column. Nothing sorts meanwhile: the header is silent.
        QHeaderView* const sortHeader = table->horizontalHeader();
        const QSignalBlocker silent(sortHeader);
        sortHeader->setSortIndicator(-1, Qt::DescendingOrder);
        placeRow(table, low, added, wallClock);
        sortHeader->setSortIndicator(kTimeColumn, Qt::DescendingOrder);
    }
    RowLedger& updated = m_rowLedgers[table];
    updated.rows += 1;
    updated.idSum += newId;
    updated.fingerprint += rowPrint(int(newId), added);
    connect(table, &QTableWidget::itemSelectionChanged, this,
            &CallLogDlg::onTableSelectionChanged);
    connect(table, &QWidget::customContextMenuRequested, this, &CallLogDlg::showTableContextMenu);
    return true;
}

CallLogTableWidget* CallLogDlg::createEmptyTable()
{
    CALLLOG_TRACE(lcCallLogWindow);
    auto* table = new CallLogTableWidget();
    QTableWidgetItem* headers[CallLogUi::ColumnCount];
    for (QTableWidgetItem*& header : headers)
        header = new QTableWidgetItem();

    table->m_callLogDlg = this;
    table->setColumnCount(CallLogUi::ColumnCount);
    for (int column = 0; column < CallLogUi::ColumnCount; ++column)
        table->setColumnWidth(column, kColumnWidths[column]);
    table->setObjectName(QLatin1String(CallLogUi::EmptyTableName));
    table->setWordWrap(false);
    installHeaders(table, headers, [this](const QString& key) { return getLanguageString(key); });
    table->horizontalHeader()->setStretchLastSection(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setShowGrid(false);
    table->verticalHeader()->setVisible(false);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    return table;
}

void CallLogDlg::populateTable(QHash<int, CallLogRecord*>* records, _EN_CALL_LOGUI_TYPE kind)
{
    CALLLOG_TRACE(lcCallLogWindow);
    auto* table = new CallLogTableWidget();
    QTableWidgetItem* headers[CallLogUi::ColumnCount];
    for (QTableWidgetItem*& header : headers)
        header = new QTableWidgetItem();
    auto* delegate = new GridDelegateLayout();

    table->setParent(this);
    // Freed by releaseTable with its table, or with the window when the table went with the
    // host's frame first.
    delegate->setParent(this);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setObjectName(QLatin1String(CallLogUi::TableName));
    table->setColumnCount(CallLogUi::ColumnCount);
    table->setWordWrap(false);
    table->setHorizontalHeaderItem(0, headers[0]);
    table->setItemDelegate(delegate);
    installHeaders(table, headers, [this](const QString& key) { return getLanguageString(key); });
    table->horizontalHeader()->setStretchLastSection(false);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setShowGrid(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int column = 0; column < CallLogUi::ColumnCount; ++column)
        table->setColumnWidth(column, kColumnWidths[column]);
    // Rows are 14 px high; as the default size no row needs its own resize.
    table->verticalHeader()->setMinimumSectionSize(CallLogUi::RowHeight);
    table->verticalHeader()->setDefaultSectionSize(CallLogUi::RowHeight);

    if (!records) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }

    table->setSortingEnabled(false);
    if (!fillTable(table, *records))
        return;

    m_callLogTables[kind] = table;
    table->m_callLogDlg = this;
    watchTableRows(table);

    connect(table, &QWidget::customContextMenuRequested, this, &CallLogDlg::showTableContextMenu);
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &CallLogDlg::OnHeaderClicked);
    connect(table, &QTableWidget::itemSelectionChanged, this,
            &CallLogDlg::onTableSelectionChanged);
}

void CallLogDlg::populateStoredTable(_EN_CALL_LOGUI_TYPE kind)
{
    if (!m_callLogLogic) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    QHash<int, CallLogRecord*> records = kind == CALL_LOGUI_ALL
                                             ? m_callLogLogic->m_allRecords
                                             : *m_callLogLogic->kindStore(kind);
    populateTable(&records, kind);
}

void CallLogDlg::populateReceivedCallTable()
{
    populateStoredTable(CALL_LOGUI_RECEIVED);
}

void CallLogDlg::populateMissedCallTable()
{
    populateStoredTable(CALL_LOGUI_MISSED);
}

void CallLogDlg::populateDialedCallTable()
{
    populateStoredTable(CALL_LOGUI_DIALED);
}

void CallLogDlg::populateAllCallTable()
{
    populateStoredTable(CALL_LOGUI_ALL);
}

void CallLogDlg::populateTableRow(CallLogRecord* record, int row, QTableWidget* table)
{
    if (!table || !record) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    // The style's minimum section size would round 14 up.
    if (table->verticalHeader()->minimumSectionSize() > CallLogUi::RowHeight)
        table->verticalHeader()->setMinimumSectionSize(CallLogUi::RowHeight);
    if (table->rowHeight(row) != CallLogUi::RowHeight)
        table->setRowHeight(row, CallLogUi::RowHeight);
    placeRow(table, row, record, CallLogTableItem::wallClockKey(record->dateTime));
}

void CallLogDlg::syncCallLogTableWithBuffer(QHash<int, CallLogRecord*>* records,
                                            _EN_CALL_LOGUI_TYPE kind)
{
    CallLogTableWidget* table = m_callLogTables.value(kind, nullptr);
    if (!table)
        return;
    if (!records) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }

    // One new record (the usual case: a call came in) goes in as one row.
    if (insertNewRecordRow(table, *records))
        return;

    table->clearFocus();
    table->clearContents();
    table->setRowCount(0);
    table->setSortingEnabled(false);
    disconnect(table, &QTableWidget::itemSelectionChanged, nullptr, nullptr);
    disconnect(table, &QWidget::customContextMenuRequested, nullptr, nullptr);

    fillTable(table, *records);
    // Reconnected on every way out: a refill stopped by a bad record must not leave the list
    // deaf to selections and context menus.
    connect(table, &QTableWidget::itemSelectionChanged, this,
            &CallLogDlg::onTableSelectionChanged);
    connect(table, &QWidget::customContextMenuRequested, this, &CallLogDlg::showTableContextMenu);
}

void CallLogDlg::syncAllCallTable()
{
    if (!m_callLogLogic) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    QHash<int, CallLogRecord*> records = m_callLogLogic->m_allRecords;
    syncCallLogTableWithBuffer(&records, CALL_LOGUI_ALL);
}

void CallLogDlg::updateTable(int kind)
{
    if (!m_callLogLogic || !m_callLogTable) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    const QHash<int, CallLogRecord*>* store = m_callLogLogic->kindStore(kind);
    if (!store)
        return;
    QHash<int, CallLogRecord*> records = *store;
    syncCallLogTableWithBuffer(&records, static_cast<_EN_CALL_LOGUI_TYPE>(kind));
    syncAllCallTable();
}

void CallLogDlg::OnHeaderClicked(int section)
{
    Q_UNUSED(section);
    if (!m_callLogTable) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    // Sorting itself is the table's own; this only brings the window forward.
    m_callLogTable->window()->activateWindow();
    m_callLogTable->repaint();
}

void CallLogDlg::selectTableItem(const QList<int>& rows)
{
    if (!m_callLogTable) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    for (int row : rows) {
        QTableWidgetItem* items[CallLogUi::ColumnCount];
        for (int column = 0; column < CallLogUi::ColumnCount; ++column) {
            items[column] = m_callLogTable->item(row, column);
            if (!items[column]) {
                CALLLOG_ARG_NULL(lcCallLogWindow);
                return;
            }
        }
        for (QTableWidgetItem* item : items)
            item->setSelected(true);
        m_callLogTable->setFocus(Qt::OtherFocusReason);
    }
}

void CallLogDlg::restoreSelection(const QList<int>& rows, bool shift, int selectedRows)
{
    QList<int> targets;
    targets.reserve(rows.size());
    for (int row : rows)
        targets.append(shift ? row + 1 : row);
    selectTableItem(targets);
    enableButtonAfterLanguageChange(selectedRows);
}

void CallLogDlg::OnAddNewRecord(int kind)
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!m_callLogLogic || !m_callLogTable) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    const QList<int> rows = collectSelectedRows();
    const int selectedRows = selectedRowCount();
    const int rowsBefore = m_callLogTable->rowCount();

    if (kind == CALL_LOGUI_MISSED || kind == CALL_LOGUI_DIALED || kind == CALL_LOGUI_RECEIVED)
        updateTable(kind);
    if (m_callLogTable->rowCount() > 0)
        enableToolBarItem(CallLogUi::CmdClear);

    if (!m_callRecordMenuTree || !m_callRecordMenuTree->currentItem()) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    loadPreviewOnTreeNodeClick(m_callRecordMenuTree->currentItem()->text(0));

    // A delete that is asking for confirmation keeps what the user picked; otherwise the
    // refill drops the selection.
    if (m_isDeleting)
        restoreSelection(rows, m_callLogTable->rowCount() != rowsBefore, selectedRows);
}

void CallLogDlg::OnUpdateRecord(int kind)
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!m_callLogLogic || !m_callLogTable) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    const QList<int> rows = collectSelectedRows();
    const int selectedRows = selectedRowCount();
    const int rowsBefore = m_callLogTable->rowCount();

    if (kind == CALL_LOGUI_MISSED || kind == CALL_LOGUI_DIALED || kind == CALL_LOGUI_RECEIVED)
        updateTable(kind);
    enableToolBarItem(CallLogUi::CmdClear);

    if (!m_callRecordMenuTree || !m_callRecordMenuTree->currentItem()) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    loadPreviewOnTreeNodeClick(m_callRecordMenuTree->currentItem()->text(0));
    restoreSelection(rows, m_callLogTable->rowCount() != rowsBefore, selectedRows);
}

bool CallLogDlg::resolveShownNames()
{
    for (int kind : {CALL_LOGUI_RECEIVED, CALL_LOGUI_MISSED, CALL_LOGUI_DIALED}) {
        const CallLogTableWidget* table = m_callLogTables.value(kind, nullptr);
        if (!table)
            continue;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QTableWidgetItem* item = table->item(row, 0);
            if (!item) {
                CALLLOG_ARG_NULL(lcCallLogWindow);
                return false;
            }
            if (const CallLogRecord* record = recordOfItem(item))
                m_callLogLogic->updateDisplayName(record->id);
        }
    }
    return true;
}

void CallLogDlg::updateNameFromPhoneBook()
{
    qCDebug(lcCallLogWindow, "Start of %s: %s: %d: ", __FILE__, "updateNameFromPhoneBook",
            __LINE__);
    if (!m_callLogLogic) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    if (!resolveShownNames())
        return;
    updateTable(CALL_LOGUI_RECEIVED);
    updateTable(CALL_LOGUI_DIALED);
    updateTable(CALL_LOGUI_MISSED);
    qCDebug(lcCallLogWindow, "End of %s: %s: %d: ", __FILE__, "updateNameFromPhoneBook",
            __LINE__);
}

void CallLogDlg::OnPhoneBookReady()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!m_callLogTable || !m_callRecordMenuTree) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    const QList<int> rows = collectSelectedRows();
    const int selectedRows = selectedRowCount();
    if (!m_callLogLogic) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    if (!resolveShownNames())
        return;
    updateTable(CALL_LOGUI_MISSED);
    updateTable(CALL_LOGUI_RECEIVED);
    updateTable(CALL_LOGUI_DIALED);
    selectTableItem(rows);
    enableButtonAfterLanguageChange(selectedRows);
}

void CallLogDlg::upDateTableAfterSaveNumber()
{
    updateTable(CALL_LOGUI_DIALED);
    updateTable(CALL_LOGUI_RECEIVED);
    updateTable(CALL_LOGUI_MISSED);
    if (m_callLogTable)
        m_callLogTable->setCurrentCell(m_saveNumberRow, 0);
}

void CallLogDlg::setCallType()
{
    const QString video = getLanguageString(QStringLiteral("IDS_CDLISTCTRL_VIDEO"));
    const QString voice = getLanguageString(QStringLiteral("IDS_CDLISTCTRL_VOICE"));
    for (int kind : {CALL_LOGUI_RECEIVED, CALL_LOGUI_MISSED, CALL_LOGUI_DIALED}) {
        const CallLogTableWidget* table = m_callLogTables.value(kind, nullptr);
        if (!table)
            continue;
        for (int row = 0; row < table->rowCount(); ++row) {
            if (CallLogRecord* record = recordOfItem(table->item(row, 0)))
                record->callTypeText = record->callType != 0 ? video : voice;
        }
    }
    updateTable(CALL_LOGUI_MISSED);
    updateTable(CALL_LOGUI_RECEIVED);
    updateTable(CALL_LOGUI_DIALED);
}

void CallLogDlg::releaseTable()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!m_callLogLogic) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    // Nothing may reach a table that is going: no list is on show from here on.
    m_callLogTable = nullptr;
    for (CallLogTableWidget* table : std::as_const(m_callLogTables)) {
        if (table)
            disconnect(table, nullptr, this, nullptr);
    }
    // The all-calls table shows the same record objects, so only the three kinds free them.
    for (int kind : {CALL_LOGUI_RECEIVED, CALL_LOGUI_MISSED, CALL_LOGUI_DIALED}) {
        CallLogTableWidget* table = m_callLogTables.value(kind, nullptr);
        const QHash<int, CallLogRecord*>* store = m_callLogLogic->kindStore(kind);
        const int size = int(store->size());
        if (!table)
            continue;
        for (int row = 0; row < size; ++row)
            delete recordOfItem(table->item(row, 0));
        delete table->itemDelegate();
        delete table;
    }
    if (CallLogTableWidget* all = m_callLogTables.value(CALL_LOGUI_ALL, nullptr)) {
        delete all->itemDelegate();
        delete all;
    }
    m_callLogTable = nullptr;
    m_callLogTables.clear();
    m_rowLedgers.clear();
}
