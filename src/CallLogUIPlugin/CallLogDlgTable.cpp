// The list tables: one per list kind, filled from the data service's stores. The rows, their
// order and what the user chose in them are the list widget's; this file decides when which
// list is brought in line with its store.

#include "CallLogDlg.h"

#include "CallLogTableWidget.h"
#include "CallLogTrace.h"
#include "CallTextEdit.h"
#include "GridDelegateLayout.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QItemSelectionModel>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidget>

namespace {

const char *const kHeaderKeys[CallLogUi::ColumnCount] = {
    "IDS_CDLISTCTRL_NAME", "IDS_CDLISTCTRL_TIME", "IDS_CDLISTCTRL_TELETIME",
    "IDS_CDLISTCTRL_CALLTYPE"};
const int kColumnWidths[CallLogUi::ColumnCount] = {175, 175, 90, 90};

// A phone book refresh gives the event loop a turn once a slice has run this long.
constexpr qint64 kNameSliceMs = 40;
// Names read between two looks at the clock.
constexpr qsizetype kNamesPerLook = 256;
// Rows of a list given their new names between two looks at the clock.
constexpr int kRowsPerLook = 4096;
// The lists in the order the refresh brings them in line.
constexpr int kNameListOrder[] = {CALL_LOGUI_MISSED, CALL_LOGUI_RECEIVED, CALL_LOGUI_DIALED,
                                  CALL_LOGUI_ALL};

// The record ids of every row of the received, missed and dialled lists, in that order;
// false when a row without its first cell stopped the walk (the ids before it are there).
bool shownIds(const QHash<int, QPointer<CallLogTableWidget>> &tables, QList<int> *ids)
{
    for (int kind : {CALL_LOGUI_RECEIVED, CALL_LOGUI_MISSED, CALL_LOGUI_DIALED}) {
        const CallLogTableWidget *table = tables.value(kind, nullptr);
        if (!table)
            continue;
        const int rows = table->rowCount();
        ids->reserve(ids->size() + rows);
        for (int row = 0; row < rows; ++row) {
            const QTableWidgetItem *item = table->item(row, 0);
            if (!item)
                return false;
            if (const CallLogRecord *record = CallLogTableItem::recordOf(item))
                ids->append(record->id);
        }
    }
    return true;
}

void installHeaders(QTableWidget *table, QTableWidgetItem *const headers[])
{
    for (int column = 0; column < CallLogUi::ColumnCount; ++column) {
        table->setHorizontalHeaderItem(column, headers[column]);
        headers[column]->setText(CallLogUi::Tr::text(kHeaderKeys[column]));
    }
}

} // namespace

void CallLogDlg::fitColumnsToHeaders(QTableWidget *table)
{
    // The widths above are the least; a language whose header needs more gets it, so no
    // header is cut.
    // The text, the header's margins on both sides and room for the sort arrow, which any
    // column may show.
    QHeaderView *header = table->horizontalHeader();
    const QFontMetrics metrics = header->fontMetrics();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int arrow = header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
    for (int column = 0; column < CallLogUi::ColumnCount; ++column) {
        const QTableWidgetItem *item = table->horizontalHeaderItem(column);
        const int needed = item ? metrics.horizontalAdvance(item->text()) + 3 * margin + arrow : 0;
        table->setColumnWidth(column, qMax(kColumnWidths[column], needed));
    }
}

QIcon CallLogDlg::recordIcon(const QString &path)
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

QIcon CallLogDlg::plainRecordIcon(const QString &path)
{
    auto it = m_recordIcons.constFind(path);
    if (it == m_recordIcons.constEnd())
        it = m_recordIcons.insert(path, iconFromFile(path, false));
    return it.value();
}

QString CallLogDlg::shownName(const CallLogRecord *record)
{
    if (!record->name.isEmpty())
        return record->name;
    if (!record->number.isEmpty())
        return record->number;
    return getLanguageString(QStringLiteral("IDS_CALLUI_NONUMBER"));
}

CallLogTableWidget *CallLogDlg::createEmptyTable()
{
    CALLLOG_TRACE(lcCallLogWindow);
    auto *table = new CallLogTableWidget();
    QTableWidgetItem *headers[CallLogUi::ColumnCount];
    for (QTableWidgetItem *&header : headers)
        header = new QTableWidgetItem();

    table->setOwner(this);
    table->setColumnCount(CallLogUi::ColumnCount);
    for (int column = 0; column < CallLogUi::ColumnCount; ++column)
        table->setColumnWidth(column, kColumnWidths[column]);
    table->setObjectName(QLatin1String(CallLogUi::EmptyTableName));
    table->setWordWrap(false);
    installHeaders(table, headers);
    table->horizontalHeader()->setStretchLastSection(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setShowGrid(false);
    table->verticalHeader()->setVisible(false);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    return table;
}

void CallLogDlg::populateTable(QHash<int, CallLogRecord *> *records, _EN_CALL_LOGUI_TYPE kind)
{
    CALLLOG_TRACE(lcCallLogWindow);
    auto *table = new CallLogTableWidget();
    QTableWidgetItem *headers[CallLogUi::ColumnCount];
    for (QTableWidgetItem *&header : headers)
        header = new QTableWidgetItem();
    auto *delegate = new GridDelegateLayout();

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
    installHeaders(table, headers);
    table->horizontalHeader()->setStretchLastSection(false);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setShowGrid(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    // Rows are chosen, never columns. A header sharing the list's selection asks it, at its
    // first paint after any change, whether each column is chosen whole, which walks every
    // row (a million calls all chosen: 30 ms a column) only to mark every section alike; the
    // header keeps a selection of its own, always empty.
    table->horizontalHeader()->setSelectionModel(
        new QItemSelectionModel(table->model(), table->horizontalHeader()));
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int column = 0; column < CallLogUi::ColumnCount; ++column)
        table->setColumnWidth(column, kColumnWidths[column]);
    // Rows are 14 px high; as the default size no row needs its own resize.
    table->verticalHeader()->setMinimumSectionSize(CallLogUi::RowHeight);
    table->verticalHeader()->setDefaultSectionSize(CallLogUi::RowHeight);
    // The call icons fit the row, rather than being cut at its top and bottom.
    table->setIconSize(QSize(CallLogUi::RowHeight - 2, CallLogUi::RowHeight - 2));

    if (!CALLLOG_REQUIRE(lcCallLogWindow, records))
        return;

    table->setSortingEnabled(false);
    table->setOwner(this); // the rows' texts and icons come through the window
    if (!table->refill(*records))
        return;
    // Measured with the sort indicator the filled list shows.
    fitColumnsToHeaders(table);

    m_callLogTables[kind] = table;

    connect(table, &QWidget::customContextMenuRequested, this, &CallLogDlg::showTableContextMenu);
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &CallLogDlg::OnHeaderClicked);
    connect(table, &QTableWidget::itemSelectionChanged, this, &CallLogDlg::onTableSelectionChanged);
}

void CallLogDlg::populateStoredTable(_EN_CALL_LOGUI_TYPE kind)
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogLogic))
        return;
    QHash<int, CallLogRecord *> records =
        kind == CALL_LOGUI_ALL ? m_callLogLogic->allRecords() : *m_callLogLogic->kindStore(kind);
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

void CallLogDlg::populateTableRow(CallLogRecord *record, int row, QTableWidget *table)
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, table, record))
        return;
    // The style's minimum section size would round 14 up.
    if (table->verticalHeader()->minimumSectionSize() > CallLogUi::RowHeight)
        table->verticalHeader()->setMinimumSectionSize(CallLogUi::RowHeight);
    if (table->rowHeight(row) != CallLogUi::RowHeight)
        table->setRowHeight(row, CallLogUi::RowHeight);
    const qint64 start = CallLogTime::startOf(record);
    CallLogTableWidget::fillRow(table, row, record, shownName(record), recordIcon(record->iconPath),
                                start);
}

void CallLogDlg::syncCallLogTableWithBuffer(const QHash<int, CallLogRecord *> *records,
                                            _EN_CALL_LOGUI_TYPE kind)
{
    CallLogTableWidget *table = m_callLogTables.value(kind, nullptr);
    if (!table)
        return;
    if (!CALLLOG_REQUIRE(lcCallLogWindow, records))
        return;
    // The list's own signals stay quiet while it refills, so its connections stay as they are.
    table->refill(*records);
}

void CallLogDlg::syncAllCallTable()
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogLogic))
        return;
    syncCallLogTableWithBuffer(&m_callLogLogic->allRecords(), CALL_LOGUI_ALL);
}

void CallLogDlg::refreshList(CallLogTableWidget *table, const QHash<int, CallLogRecord *> &records,
                             int kind, const CallLogTableWidget::Choice *chosen)
{
    if (!table)
        return;
    // Calls that only arrived go in as rows of their own; anything else refills the list.
    if (!chosen) {
        if (const QList<int> *arrived = m_callLogLogic->batchNewIds(kind)) {
            const quint64 batch = m_callLogLogic->batchSerial();
            if (kind == CALL_LOGUI_ALL && m_allListBatch == batch
                && table->rowCount() == records.size())
                return;
            if (table->putInNew(records, *arrived)) {
                if (kind == CALL_LOGUI_ALL)
                    m_allListBatch = batch;
                return;
            }
        }
        // Calls that only changed in place keep their rows, the selection with them.
        if (const QList<int> *changed = m_callLogLogic->batchChangedIds(kind)) {
            if (table->showChanged(records, *changed))
                return;
        }
        table->refill(records);
        return;
    }
    table->refill(records, *chosen);
}

void CallLogDlg::refreshLists(const QList<int> &kinds, const CallLogTableWidget::Choice *allChoice)
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogLogic))
        return;
    bool any = false;
    for (int kind : kinds) {
        const QHash<int, CallLogRecord *> *store = m_callLogLogic->kindStore(kind);
        if (!store)
            continue;
        any = true;
        refreshList(m_callLogTables.value(kind, nullptr), *store, kind);
    }
    if (any || allChoice)
        refreshList(m_callLogTables.value(CALL_LOGUI_ALL, nullptr), m_callLogLogic->allRecords(),
                    CALL_LOGUI_ALL, allChoice);
}

void CallLogDlg::updateTable(int kind)
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogLogic, m_callLogTable))
        return;
    refreshLists({kind});
}

void CallLogDlg::OnHeaderClicked(int section)
{
    Q_UNUSED(section);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogTable))
        return;
    // Sorting itself is the table's own; this only brings the window forward.
    m_callLogTable->window()->activateWindow();
    m_callLogTable->repaint();
}

void CallLogDlg::selectTableItem(const QList<int> &rows)
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogTable))
        return;
    for (int row : rows) {
        for (int column = 0; column < CallLogUi::ColumnCount; ++column) {
            if (!m_callLogTable->item(row, column)) {
                CALLLOG_ARG_NULL(lcCallLogWindow);
                return;
            }
        }
    }
    // One selection change for all rows; the caller runs the selection handling once.
    m_callLogTable->selectRows(rows);
    if (!rows.isEmpty())
        m_callLogTable->setFocus(Qt::OtherFocusReason);
}

void CallLogDlg::showSelectionAfterRefresh()
{
    QTreeWidgetItem *shownItem = m_callRecordMenuTree ? shownListItem() : nullptr;
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogTable, shownItem))
        return;
    // Whether none, one or more calls are chosen, without a walk through a large selection.
    int rows = 0;
    const int sole = m_callLogTable->soleSelectedId(&rows);
    if (rows == 1 && m_callRecordDetailsEdit && m_callLogLogic) {
        // The chosen call stays on show, in its state after the event.
        if (const CallLogRecord *record = m_callLogLogic->allRecords().value(sole)) {
            m_callRecordDetailsEdit->setPlainText(recordPreviewText(record, true));
        }
    } else if (rows > 1 && m_callRecordDetailsEdit) {
        m_callRecordDetailsEdit->setPlainText(QString());
    } else {
        loadPreviewOnTreeNodeClick(shownItem->text(0));
    }
    // Nothing selected any more disables the commands that need a selection, by the rules
    // the toolbar uses for a cleared selection.
    enableButtonAfterLanguageChange(m_callLogTable->selectedRowCount());
}

void CallLogDlg::OnAddNewRecord(int kind)
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogLogic, m_callLogTable))
        return;
    if (kind == CALL_LOGUI_MISSED || kind == CALL_LOGUI_DIALED || kind == CALL_LOGUI_RECEIVED)
        refreshLists({kind});
    if (m_callLogTable->rowCount() > 0)
        enableToolBarItem(CallLogUi::CmdClear);
    showSelectionAfterRefresh();
}

void CallLogDlg::OnUpdateRecord(int kind)
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogLogic, m_callLogTable))
        return;
    if (kind == CALL_LOGUI_MISSED || kind == CALL_LOGUI_DIALED || kind == CALL_LOGUI_RECEIVED)
        refreshLists({kind});
    enableToolBarItem(CallLogUi::CmdClear);
    showSelectionAfterRefresh();
}

bool CallLogDlg::resolveShownNames()
{
    QList<int> ids;
    const bool complete = shownIds(m_callLogTables, &ids);
    if (!complete)
        CALLLOG_ARG_NULL(lcCallLogWindow);
    m_callLogLogic->updateDisplayNames(ids);
    return complete;
}

void CallLogDlg::updateNameFromPhoneBook()
{
    qCDebug(lcCallLogWindow, "Start of %s: %s: %d: ", __FILE__, "updateNameFromPhoneBook",
            __LINE__);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogLogic))
        return;
    // This asks about every shown call at once: a phone book refresh still going on has
    // nothing left to add.
    endNameRefresh();
    if (!resolveShownNames())
        return;
    if (m_callLogTable) {
        refreshLists({CALL_LOGUI_RECEIVED, CALL_LOGUI_DIALED, CALL_LOGUI_MISSED});
        showSelectionAfterRefresh();
    }
    qCDebug(lcCallLogWindow, "End of %s: %s: %d: ", __FILE__, "updateNameFromPhoneBook", __LINE__);
}

// One phone book refresh on its way: the device is asked about every shown call, then the
// stores take the answers, then each list shows them, then the selection is shown again.
struct CallLogDlg::NameRefresh
{
    enum class Step { Reading, Renaming, Releasing, Lists, Resorting, Done };
    QList<int> ids;
    qsizetype next = 0; // the next id to ask about
    CallLogLogic::NameAnswers answers;
    // Records stored from the device since the refresh began carry its current names; older
    // answers must not overwrite them.
    QSet<int> stored;
    qsizetype nextAnswer = 0; // the next answer to rename its record with
    Step step = Step::Reading;
    int list = 0; // the next of kNameListOrder
    // How far that list's rows have their names; the list they are of and its sort when its
    // first rows took their names (the user may sort it anew before its last rows do).
    CallLogTableWidget::NamesProgress listProgress;
    QPointer<CallLogTableWidget> listTable;
    int listSection = -1;
    Qt::SortOrder listOrder = Qt::DescendingOrder;
    // Lists the user sorted otherwise, renamed in place, to be put back newest first as a
    // refill would have put them, unless sorted anew meanwhile: kind, sort column and order.
    struct Resort
    {
        int kind;
        int section;
        Qt::SortOrder order;
    };
    QList<Resort> resorts;
    bool simChanged = false;
    bool sliced = false; // the event loop ran since it began

    // Asks the device about the next ids, chunk by chunk, until the slice is used up; true
    // once every id was asked about.
    template<typename SliceUsed>
    bool read(CallLogLogic *logic, qsizetype chunk, const SliceUsed &sliceUsed)
    {
        while (next < ids.size()) {
            const qsizetype to = qMin<qsizetype>(ids.size(), next + chunk);
            logic->readDisplayNames(ids, next, to, &answers);
            next = to;
            if (sliceUsed())
                break;
        }
        return next >= ids.size();
    }
    // Renames the records asked about from the answers, chunk by chunk, until the slice is
    // used up, then the others by their numbers; true once every record was renamed.
    template<typename SliceUsed>
    bool rename(CallLogLogic *logic, qsizetype chunk, const SliceUsed &sliceUsed)
    {
        const qsizetype count = answers.list.size();
        while (nextAnswer < count) {
            const qsizetype to = qMin<qsizetype>(count, nextAnswer + chunk);
            logic->applyOwnNames(answers, nextAnswer, to, &stored);
            nextAnswer = to;
            if (sliceUsed())
                break;
        }
        if (nextAnswer < count)
            return false;
        logic->applyNamesByNumber(answers, &stored);
        logic->setStoredIdsTracker(nullptr);
        return true;
    }
};

void CallLogDlg::OnPhoneBookReady()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogTable, m_callRecordMenuTree))
        return;
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogLogic))
        return;
    QList<int> ids;
    if (!shownIds(m_callLogTables, &ids)) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        endNameRefresh();
        m_callLogLogic->updateDisplayNames(ids);
        return;
    }
    // A newer request starts the refresh again: its answers are the ones that count.
    const bool simChanged = m_simRefresh || (m_nameRefresh && m_nameRefresh->simChanged);
    startNameRefresh(std::move(ids), simChanged);
}

void CallLogDlg::startNameRefresh(QList<int> ids, bool simChanged)
{
    endNameRefresh();
    m_nameRefresh = new NameRefresh;
    m_nameRefresh->ids = std::move(ids);
    m_nameRefresh->simChanged = simChanged;
    m_callLogLogic->setStoredIdsTracker(&m_nameRefresh->stored);
    if (!m_nameRefreshTimer) {
        m_nameRefreshTimer = new QTimer(this);
        m_nameRefreshTimer->setObjectName(QStringLiteral("CallLogUIPlugin_nameRefreshTimer"));
        m_nameRefreshTimer->setSingleShot(true);
        m_nameRefreshTimer->setInterval(0);
        connect(m_nameRefreshTimer, &QTimer::timeout, this, &CallLogDlg::continueNameRefresh);
    }
    // A short list is done before this returns, as if it were never sliced.
    continueNameRefresh();
}

// The next rows of one list of the refresh take the renamed records' names, at most rows of
// them; false while that list has rows left. The last list ends the step.
bool CallLogDlg::showRefreshedNames(NameRefresh *job, int rows)
{
    // Renamed rows take their names in place where the list can; else it refills.
    const int kind = kNameListOrder[job->list];
    const QHash<int, CallLogRecord *> *store =
        kind == CALL_LOGUI_ALL ? &m_callLogLogic->allRecords() : m_callLogLogic->kindStore(kind);
    CallLogTableWidget *table = m_callLogTables.value(kind, nullptr);
    if (table != job->listTable) {
        job->listProgress = {};
        job->listTable = table;
        if (table) {
            job->listSection = table->horizontalHeader()->sortIndicatorSection();
            job->listOrder = table->horizontalHeader()->sortIndicatorOrder();
        }
    }
    if (table && store) {
        bool resort = false;
        switch (table->showCurrentNames(*store, &job->listProgress, rows, &resort)) {
        case CallLogTableWidget::NamesShown::Part:
            return false;
        case CallLogTableWidget::NamesShown::Refill:
            refreshList(table, *store, kind);
            break;
        case CallLogTableWidget::NamesShown::Done:
            if (resort)
                job->resorts.append({kind, job->listSection, job->listOrder});
            break;
        }
    }
    job->listProgress = {};
    job->listTable = nullptr;
    if (++job->list == int(std::size(kNameListOrder)))
        job->step = NameRefresh::Step::Resorting;
    return true;
}

void CallLogDlg::continueNameRefresh()
{
    NameRefresh *job = m_nameRefresh;
    if (!job)
        return;
    // The window is going, or its lists are: nothing left to show the names in.
    if (!m_callLogLogic || !m_callLogTable || !m_callRecordMenuTree) {
        endNameRefresh();
        return;
    }
    using Step = NameRefresh::Step;
    const bool counted = m_nameSliceReads > 0;
    QElapsedTimer clock;
    clock.start();
    const auto sliceUsed = [&] { return counted || clock.elapsed() >= kNameSliceMs; };
    for (;;) {
        switch (job->step) {
        case Step::Reading:
            if (job->read(m_callLogLogic, counted ? m_nameSliceReads : kNamesPerLook, sliceUsed))
                job->step = Step::Renaming;
            break;
        case Step::Renaming:
            if (job->rename(m_callLogLogic, counted ? m_nameSliceReads : 4 * kNamesPerLook,
                            sliceUsed))
                job->step = Step::Releasing;
            break;
        case Step::Releasing: {
            // Freeing a million answers takes the GUI thread half a second: a thread of the
            // window's own frees them (the names they share with records are counted
            // atomically). The window waits for it when it goes.
            releaseOffThread([spent = std::exchange(job->answers, {})]() mutable { spent = {}; });
            job->step = Step::Lists;
            break;
        }
        case Step::Lists:
            while (!showRefreshedNames(job, counted ? m_nameSliceReads : kRowsPerLook)
                   && !sliceUsed()) {
            }
            break;
        case Step::Resorting:
            if (!job->resorts.isEmpty()) {
                const NameRefresh::Resort resort = job->resorts.takeFirst();
                if (CallLogTableWidget *table = m_callLogTables.value(resort.kind, nullptr))
                    table->putBackNewestFirst(resort.section, resort.order);
            }
            if (job->resorts.isEmpty())
                job->step = Step::Done;
            break;
        case Step::Done: {
            const bool commandsAgain = job->simChanged && job->sliced;
            endNameRefresh();
            showSelectionAfterRefresh();
            if (commandsAgain)
                m_commands.apply(
                    {CallLogUi::CmdCall, CallLogUi::CmdVideoCall, CallLogUi::CmdSendSms});
            return;
        }
        }
        if (job->step != Step::Done && sliceUsed()) {
            job->sliced = true;
            m_nameRefreshTimer->start();
            return;
        }
    }
}

void CallLogDlg::endNameRefresh()
{
    if (m_nameRefreshTimer)
        m_nameRefreshTimer->stop();
    if (m_nameRefresh && m_callLogLogic)
        m_callLogLogic->setStoredIdsTracker(nullptr);
    delete std::exchange(m_nameRefresh, nullptr);
}

void CallLogDlg::upDateTableAfterSaveNumber()
{
    if (!m_callLogTable)
        return;
    refreshLists({CALL_LOGUI_DIALED, CALL_LOGUI_RECEIVED, CALL_LOGUI_MISSED});
    // The saved record's row, wherever the refill put it.
    int row = m_saveNumberRecordId >= 0 ? m_callLogTable->rowOfId(m_saveNumberRecordId) : -1;
    if (row < 0)
        row = m_saveNumberRow;
    m_callLogTable->setCurrentCell(row, 0);
}

void CallLogDlg::setCallType()
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogLogic))
        return;
    const QString video = getLanguageString(QStringLiteral("IDS_CDLISTCTRL_VIDEO"));
    const QString voice = getLanguageString(QStringLiteral("IDS_CDLISTCTRL_VOICE"));
    const QString noNumber = getLanguageString(QStringLiteral("IDS_CALLUI_NONUMBER"));
    const bool noNumberChanged = noNumber != std::exchange(m_noNumberText, noNumber);
    bool typesChanged = false;
    bool namesChanged = false;
    // Every record the lists show, and the few the service holds besides.
    const QString none;
    m_callLogLogic->forEachRecord([&](CallLogRecord *record) {
        // As the record's conversion names its media kind: a kind that is neither voice nor
        // video has no text.
        const QString &text = record->callType == UTPS_MEDIA_VOICE   ? voice
                              : record->callType == UTPS_MEDIA_VIDEO ? video
                                                                     : none;
        if (record->callTypeText != text) {
            record->callTypeText = text;
            typesChanged = true;
        }
        if (noNumberChanged && !namesChanged && record->hasNoNameOrNumber())
            namesChanged = true;
    });
    // The lists' cells show the records' texts as they are painted: each list repaints, and
    // one sorted by a column whose texts changed sorts again; rows and selection stay.
    for (CallLogTableWidget *table : std::as_const(m_callLogTables)) {
        if (table)
            table->refreshTexts(namesChanged, typesChanged);
    }
}

void CallLogDlg::releaseTable()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogLogic))
        return;
    // Nothing may reach a table that is going: no list is on show from here on.
    m_callLogTable = nullptr;
    for (CallLogTableWidget *table : std::as_const(m_callLogTables)) {
        if (table)
            disconnect(table, nullptr, this, nullptr);
    }
    // The all-calls table shows the same record objects, so only the three kinds free them.
    for (int kind : {CALL_LOGUI_RECEIVED, CALL_LOGUI_MISSED, CALL_LOGUI_DIALED}) {
        CallLogTableWidget *table = m_callLogTables.value(kind, nullptr);
        const QHash<int, CallLogRecord *> *store = m_callLogLogic->kindStore(kind);
        const int size = int(store->size());
        if (!table)
            continue;
        for (int row = 0; row < size; ++row)
            delete CallLogTableItem::recordOf(table->item(row, 0));
        delete table->itemDelegate();
        delete table;
    }
    if (CallLogTableWidget *all = m_callLogTables.value(CALL_LOGUI_ALL, nullptr)) {
        delete all->itemDelegate();
        delete all;
    }
    m_callLogTable = nullptr;
    m_callLogTables.clear();
}
