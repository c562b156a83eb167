// The list tables: one per list kind, filled from the data service's stores.

#include "CallLogDlg.h"

#include "CallLogTableWidget.h"
#include "CallLogTrace.h"
#include "GridDelegateLayout.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidget>

#include <functional>

namespace {

const char* const kHeaderKeys[CallLogUi::ColumnCount] = {
    "IDS_CDLISTCTRL_NAME", "IDS_CDLISTCTRL_TIME", "IDS_CDLISTCTRL_TELETIME",
    "IDS_CDLISTCTRL_CALLTYPE"};
const int kColumnWidths[CallLogUi::ColumnCount] = {175, 175, 90, 90};
constexpr int kTimeColumn = 1;

// "yyyyMMddhhmmss" read directly: the same result as QDateTime::fromString with that
// pattern (local time, invalid for anything else), without parsing the pattern per row.
QDateTime parseRecordTime(const QString& text)
{
    if (text.size() != 14)
        return QDateTime();
    int fields[6] = {};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    int pos = 0;
    for (int f = 0; f < 6; ++f) {
        for (int i = 0; i < widths[f]; ++i, ++pos) {
            const QChar c = text.at(pos);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return QDateTime();
            fields[f] = fields[f] * 10 + (c.unicode() - '0');
        }
    }
    const QDate date(fields[0], fields[1], fields[2]);
    const QTime time(fields[3], fields[4], fields[5]);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time);
}

// Walks a store in its own order and fills one row per record; false when a null record
// stopped the walk.
template<typename FillRow>
bool fillRows(const QHash<int, CallLogRecord*>& records, FillRow fillRow)
{
    int row = 0;
    for (auto it = records.cbegin(); it != records.cend(); ++it, ++row) {
        if (!it.value()) {
            CALLLOG_ARG_NULL(lcCallLogWindow);
            return false;
        }
        fillRow(it.value(), row);
    }
    return true;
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
    const QString key = mirror ? QStringLiteral("rtl:") + path : path;
    auto it = m_recordIcons.constFind(key);
    if (it == m_recordIcons.constEnd())
        it = m_recordIcons.insert(key, iconFromFile(path, mirror));
    return it.value();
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
    table->setRowCount(int(records->size()));
    if (!fillRows(*records, [&](CallLogRecord* record, int row) {
            populateTableRow(record, row, table);
        })) {
        return;
    }
    if (table->rowCount() > 0) {
        table->setSortingEnabled(true);
        table->sortByColumn(kTimeColumn, Qt::DescendingOrder);
    }

    m_callLogTables[kind] = table;
    table->m_callLogDlg = this;

    connect(table, &QWidget::customContextMenuRequested, this, &CallLogDlg::showTableContextMenu);
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &CallLogDlg::OnHeaderClicked);
    connect(table, &QTableWidget::itemSelectionChanged, this,
            &CallLogDlg::onTableSelectionChanged);
}

void CallLogDlg::populateReceivedCallTable()
{
    if (!m_callLogLogic) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    QHash<int, CallLogRecord*> records = m_callLogLogic->m_receivedRecords;
    populateTable(&records, CALL_LOGUI_RECEIVED);
}

void CallLogDlg::populateMissedCallTable()
{
    if (!m_callLogLogic) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    QHash<int, CallLogRecord*> records = m_callLogLogic->m_missedRecords;
    populateTable(&records, CALL_LOGUI_MISSED);
}

void CallLogDlg::populateDialedCallTable()
{
    if (!m_callLogLogic) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    QHash<int, CallLogRecord*> records = m_callLogLogic->m_dialedRecords;
    populateTable(&records, CALL_LOGUI_DIALED);
}

void CallLogDlg::populateAllCallTable()
{
    if (!m_callLogLogic) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    QHash<int, CallLogRecord*> records = m_callLogLogic->m_allRecords;
    populateTable(&records, CALL_LOGUI_ALL);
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

    QString shown = record->name;
    if (shown.isEmpty())
        shown = record->number;
    if (shown.isEmpty())
        shown = getLanguageString(QStringLiteral("IDS_CALLUI_NONUMBER"));

    for (int column = 0; column < CallLogUi::ColumnCount; ++column) {
        auto* item = new QTableWidgetItem();
        switch (column) {
        case 0:
            item->setData(Qt::DisplayRole, shown);
            item->setData(Qt::DecorationRole, recordIcon(record->iconPath));
            item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(record)));
            break;
        case 1:
            item->setData(Qt::DisplayRole, parseRecordTime(record->dateTime));
            item->setData(Qt::UserRole, 0);
            break;
        case 2:
            item->setData(Qt::DisplayRole, record->duration);
            item->setData(Qt::UserRole, 0);
            break;
        default:
            item->setData(Qt::DisplayRole, record->callTypeText);
            item->setData(Qt::UserRole, 0);
            break;
        }
        item->setTextAlignment(Qt::AlignLeft);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        table->setItem(row, column, item);
    }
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

    table->clearFocus();
    table->clearContents();
    table->setRowCount(0);
    table->setSortingEnabled(false);
    disconnect(table, &QTableWidget::itemSelectionChanged, nullptr, nullptr);
    disconnect(table, &QWidget::customContextMenuRequested, nullptr, nullptr);

    table->setRowCount(int(records->size()));
    const bool complete = fillRows(*records, [&](CallLogRecord* record, int row) {
        populateTableRow(record, row, table);
    });
    if (complete && table->rowCount() > 0) {
        table->setSortingEnabled(true);
        table->sortByColumn(kTimeColumn, Qt::DescendingOrder);
    }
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
    QHash<int, CallLogRecord*> records;
    switch (kind) {
    case CALL_LOGUI_DIALED:
        records = m_callLogLogic->m_dialedRecords;
        break;
    case CALL_LOGUI_MISSED:
        records = m_callLogLogic->m_missedRecords;
        break;
    case CALL_LOGUI_RECEIVED:
        records = m_callLogLogic->m_receivedRecords;
        break;
    default:
        return;
    }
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
        const QHash<int, CallLogRecord*>* store = nullptr;
        switch (kind) {
        case CALL_LOGUI_RECEIVED:
            store = &m_callLogLogic->m_receivedRecords;
            break;
        case CALL_LOGUI_MISSED:
            store = &m_callLogLogic->m_missedRecords;
            break;
        default:
            store = &m_callLogLogic->m_dialedRecords;
            break;
        }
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
}
