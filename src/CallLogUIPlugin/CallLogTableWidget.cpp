#include "CallLogTableWidget.h"

#include "CallLogConstants.h"
#include "CallLogListOwner.h"
#include "CallLogTrace.h"

#include "CallLogLogic.h"
#include <QtVersionCompat.h>

#include <QtCore/QItemSelection>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtCore/QSignalBlocker>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <utility>

using namespace CallLogUi;

namespace {

constexpr int kTimeColumn = 1;
constexpr int kNameColumn = 0;
constexpr int kCallTypeColumn = 3;
// More changed records than this at once are cheaper as one refill than as single rows.
constexpr int kMaxSingleRows = 64;
// More new records than this at once are cheaper put in with one move of every row than
// each by itself, which moves every row below it.
constexpr int kMaxRowInserts = 64;

// An entry of a fill: the record and its start time as a wall-clock number.
struct FillEntry
{
    qint64 wallClock;
    CallLogRecord *record;
};

// The store's records with their starts, in the store's own order. False when a null record
// stopped the walk; the entries before it stay.
bool collectEntries(const QHash<int, CallLogRecord *> &records, QList<FillEntry> *entries)
{
    entries->reserve(records.size());
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        if (!it.value())
            return false;
        entries->append({CallLogTime::startOf(it.value()), it.value()});
    }
    return true;
}

// Newest first; calls of the same second as the device lists them, the later id first. The
// order depends on nothing but the calls, so a refill that changes nothing moves nothing,
// whatever the list was sorted by before, and the table's one sort on enabling moves nothing
// either.
void sortNewestFirst(QList<FillEntry> *entries)
{
    std::sort(entries->begin(), entries->end(), [](const FillEntry &a, const FillEntry &b) {
        if (a.wallClock != b.wallClock)
            return a.wallClock > b.wallClock;
        return a.record->id > b.record->id;
    });
}

// How many rows ahead a walk through the cells asks for their memory.
constexpr int kLookAhead = 16;

// Asks for a cell's memory (the cell and what follows it, where its private part is usually
// made) before it is read: a list sorted otherwise than by time has its cells all over
// memory, and a walk through them would wait for each in turn.
inline void prefetchCell(const QTableWidgetItem *cell)
{
#if defined(__GNUC__) || defined(__clang__)
    if (cell) {
        const char *bytes = reinterpret_cast<const char *>(cell);
        __builtin_prefetch(bytes);
        __builtin_prefetch(bytes + 64);
        __builtin_prefetch(bytes + 128);
    }
#else
    Q_UNUSED(cell);
#endif
}

// The cell as one the list made itself, or null (none, or a standard item put in).
const CallLogTableItem *listCell(const QTableWidgetItem *cell)
{
    if (!cell || cell->type() != CallLogTableItem::ItemType)
        return nullptr;
    return static_cast<const CallLogTableItem *>(cell);
}

// One pass of a stable counting sort by a 16-bit digit, from one vector into the other.
template<typename Entry, typename DigitOf>
void countingPass(const std::vector<Entry> &from, std::vector<Entry> *to,
                  std::vector<size_t> *counts, DigitOf digitOf)
{
    counts->assign(size_t(1) << 16, 0);
    for (const Entry &entry : from)
        ++(*counts)[digitOf(entry)];
    size_t place = 0;
    for (size_t &count : *counts)
        place += std::exchange(count, place);
    for (const Entry &entry : from)
        (*to)[(*counts)[digitOf(entry)]++] = entry;
}

// From this many rows a walk through cells all over memory is slower than sorting them by
// address first.
constexpr int kMemoryOrderFrom = 4096;

struct CellAt
{
    const QTableWidgetItem *cell;
    int row;
};

// Into the order the cells lie in memory, by cache line: a stable counting sort by 16-bit
// digits of the distance from the lowest cell, the least significant first.
void sortByAddress(std::vector<CellAt> *cells)
{
    if (cells->empty())
        return;
    const auto address = [](const CellAt &at) { return reinterpret_cast<quintptr>(at.cell); };
    quintptr lowest = address(cells->front());
    quintptr highest = lowest;
    for (const CellAt &at : std::as_const(*cells)) {
        lowest = std::min(lowest, address(at));
        highest = std::max(highest, address(at));
    }
    constexpr int kLineBits = 6;
    const quint64 span = quint64(highest - lowest) >> kLineBits;
    std::vector<CellAt> spare(cells->size());
    std::vector<CellAt> *from = cells;
    std::vector<CellAt> *to = &spare;
    std::vector<size_t> counts;
    for (int shift = 0; shift < 64 && (span >> shift) != 0; shift += 16) {
        countingPass(*from, to, &counts, [lowest, shift, address](const CellAt &at) {
            return size_t((quint64(address(at) - lowest) >> (kLineBits + shift)) & 0xffff);
        });
        std::swap(from, to);
    }
    if (from != cells)
        cells->swap(*from);
}

// One record's share of a sum over a set of records: two walks that saw the same records,
// each once, come to the same sum, and (but for a chance of one in 2^64) only they do.
quint64 recordMix(const CallLogRecord *record)
{
    quint64 x = quint64(reinterpret_cast<quintptr>(record));
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

} // namespace

void CallLogTableWidget::sortRowsNewestFirst(std::vector<RowKey> *keys)
{
    // Below this many rows comparisons are as quick as counting.
    constexpr size_t kCountingFrom = 4096;
    if (keys->size() < kCountingFrom) {
        std::sort(keys->begin(), keys->end(), newerRow);
        return;
    }
    // A stable counting sort by 16-bit digits, the least significant first: the distance
    // below the latest id, then below the latest start. A list of a million rows is sorted in
    // five passes through it rather than twenty comparisons per row.
    qint64 latestStart = keys->front().wallClock;
    qint64 earliestStart = latestStart;
    int latestId = keys->front().id;
    int earliestId = latestId;
    for (const RowKey &key : std::as_const(*keys)) {
        latestStart = std::max(latestStart, key.wallClock);
        earliestStart = std::min(earliestStart, key.wallClock);
        latestId = std::max(latestId, key.id);
        earliestId = std::min(earliestId, key.id);
    }
    std::vector<RowKey> spare(keys->size());
    std::vector<RowKey> *from = keys;
    std::vector<RowKey> *to = &spare;
    std::vector<size_t> counts;
    const auto pass = [&](auto digitOf) {
        countingPass(*from, to, &counts, digitOf);
        std::swap(from, to);
    };
    const quint64 idSpan = quint64(qint64(latestId) - earliestId);
    for (int shift = 0; shift < 64 && (idSpan >> shift) != 0; shift += 16) {
        pass([latestId, shift](const RowKey &key) {
            return size_t((quint64(qint64(latestId) - key.id) >> shift) & 0xffff);
        });
    }
    const quint64 startSpan = quint64(latestStart - earliestStart);
    for (int shift = 0; shift < 64 && (startSpan >> shift) != 0; shift += 16) {
        pass([latestStart, shift](const RowKey &key) {
            return size_t((quint64(latestStart - key.wallClock) >> shift) & 0xffff);
        });
    }
    if (from != keys)
        keys->swap(*from);
}

bool CallLogTableWidget::newerRow(const RowKey &a, const RowKey &b)
{
    if (a.wallClock != b.wallClock)
        return a.wallClock > b.wallClock;
    return a.id > b.id;
}

CallLogTableWidget::CallLogTableWidget()
    : QTableWidget(nullptr)
{
    // Rows that move, come or go other than through this list's own filling make it learn
    // its rows again at the next look-up; so does a row given another record.
    QAbstractItemModel *rows = model();
    const auto moved = [this] {
        if (!m_ownChange) {
            m_rowsKnown = false;
            ++m_rowsSerial;
        }
    };
    // Rows that came, went or got another record from elsewhere may no longer be one per
    // record of the store: such a list is refilled rather than added to.
    const auto changed = [this] {
        if (!m_ownChange) {
            m_rowsKnown = false;
            m_rowsMatchStore = false;
            ++m_rowsSerial;
        }
    };
    connect(rows, &QAbstractItemModel::rowsInserted, this, changed);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(rows, &QAbstractItemModel::rowsMoved, this, moved);
    connect(rows, &QAbstractItemModel::layoutChanged, this, moved);
    connect(rows, &QAbstractItemModel::modelReset, this, changed);
    connect(rows, &QAbstractItemModel::dataChanged, this,
            [changed](const QModelIndex &, const QModelIndex &, const QVector<int> &roles) {
                if (roles.isEmpty() || roles.contains(Qt::UserRole))
                    changed();
            });
}

CallLogTableWidget::~CallLogTableWidget()
{
    // The model goes with the base classes, after this object's own members, and tells of
    // its reset as it goes.
    disconnect(model(), nullptr, this, nullptr);
}

void CallLogTableWidget::mousePressEvent(QMouseEvent *event)
{
    CALLLOG_START_OF(lcCallLogWindow);
    // Without its window the table cannot keep the commands in step: swallow the press.
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_owner))
        return;
    const QPoint pos = QtCompat::mousePosition(event);
    const QModelIndex index = indexAt(pos);
    QTableWidgetItem *item = itemAt(pos);
    if (!index.isValid()) {
        setCurrentCell(-1, -1);
        m_owner->userChangedSelection(CallLogListOwner::Gesture::PressOffRows,
                                      int(selectedItems().size()) / ColumnCount);
    }
    const int contentWidth = item ? sizeHintForIndex(indexFromItem(item)).width() : -1;
    const int column = item && item->tableWidget() ? item->column() : -1;
    m_skipDragSelect = !(contentWidth < pos.x() && column == 0);
    m_dragRows.clear();
    QTableWidget::mousePressEvent(event);
    CALLLOG_END_OF(lcCallLogWindow);
}

void CallLogTableWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (!m_skipDragSelect) {
        // A drag from the blank part of the name column collects every row it touches; the
        // rows stay selected when the pointer moves back.
        QTableWidgetItem *item = itemAt(QtCompat::mousePosition(event));
        if (item && item->tableWidget() && !m_dragRows.contains(item->row()))
            m_dragRows.append(item->row());
    }
    QTableWidget::mouseMoveEvent(event);
    if (!m_skipDragSelect && selectionModel()) {
        for (int row : std::as_const(m_dragRows))
            selectionModel()->select(model()->index(row, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void CallLogTableWidget::mouseReleaseEvent(QMouseEvent *event)
{
    CALLLOG_START_OF(lcCallLogWindow);
    QTableWidget::mouseReleaseEvent(event);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_owner))
        return;
    const bool hit = indexAt(QtCompat::mousePosition(event)).isValid();
    const int rows = int(selectedItems().size()) / ColumnCount;
    if (rows >= 2)
        m_owner->emptyPreview();
    if (!m_owner->userChangedSelection(hit ? CallLogListOwner::Gesture::ReleaseOnRow
                                           : CallLogListOwner::Gesture::ReleaseOffRows,
                                       rows))
        return;
    CALLLOG_END_OF(lcCallLogWindow);
}

// --- Identity ---

int CallLogTableWidget::idOfRow(int row) const
{
    const QTableWidgetItem *cell = item(row, 0);
    if (!cell)
        return -1;
    if (cell->type() == CallLogTableItem::ItemType) {
        const int id = static_cast<const CallLogTableItem *>(cell)->recordId();
        if (id >= 0)
            return id;
    }
    const CallLogRecord *record = CallLogTableItem::recordOf(cell);
    return record ? record->id : -1;
}

void CallLogTableWidget::learnRows() const
{
    m_rowOfId.clear();
    m_rowOfId.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row) {
        const int id = idOfRow(row);
        if (id >= 0)
            m_rowOfId.insert(id, row);
    }
    m_rowsKnown = true;
}

void CallLogTableWidget::forgetRows()
{
    m_rowOfId.clear();
    m_rowsKnown = false;
}

int CallLogTableWidget::rowOfId(int id) const
{
    if (!m_rowsKnown)
        learnRows();
    const int row = m_rowOfId.rowOf(id);
    if (row < 0)
        return -1;
    // A row rewritten behind the list's back: learn once more rather than answer wrong.
    if (idOfRow(row) != id) {
        learnRows();
        return m_rowOfId.rowOf(id);
    }
    return row;
}

bool CallLogTableWidget::currentIsVisible() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() && viewport()->rect().intersects(visualRect(current));
}

CallLogTableWidget::Choice CallLogTableWidget::choice() const
{
    Choice chosen;
    if (QItemSelectionModel *selection = selectionModel()) {
        // In the order the table reports its selected cells: by selection range, top down.
        QSet<int> seen;
        for (const QItemSelectionRange &range : selection->selection()) {
            for (int row = range.top(); row <= range.bottom(); ++row) {
                const int id = idOfRow(row);
                if (id >= 0 && !seen.contains(id)) {
                    seen.insert(id);
                    chosen.selectedIds.append(id);
                }
            }
        }
    }
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        chosen.currentId = idOfRow(current.row());
        chosen.currentColumn = current.column();
        chosen.currentVisible = currentIsVisible();
    }
    return chosen;
}

QItemSelection CallLogTableWidget::rangesOf(QList<int> rows) const
{
    std::sort(rows.begin(), rows.end());
    // Neighbouring rows become one range: a whole list selected is a single range.
    QItemSelection wanted;
    const int lastColumn = columnCount() - 1;
    int index = 0;
    while (index < rows.size()) {
        const int top = rows.at(index);
        int bottom = top;
        while (index + 1 < rows.size() && rows.at(index + 1) <= bottom + 1)
            bottom = rows.at(++index);
        ++index;
        if (top >= 0 && bottom < rowCount())
            wanted.append(
                QItemSelectionRange(model()->index(top, 0), model()->index(bottom, lastColumn)));
    }
    return wanted;
}

void CallLogTableWidget::selectRows(const QList<int> &rows)
{
    QItemSelectionModel *selection = selectionModel();
    if (!selection || rows.isEmpty())
        return;
    const QSignalBlocker quiet(this);
    selection->select(rangesOf(rows), QItemSelectionModel::Select);
}

int CallLogTableWidget::restoreChoice(const Choice &chosen)
{
    QItemSelectionModel *selection = selectionModel();
    if (!selection)
        return 0;
    QList<int> rows;
    rows.reserve(chosen.selectedIds.size());
    for (int id : chosen.selectedIds) {
        const int row = rowOfId(id);
        if (row >= 0)
            rows.append(row);
    }
    {
        const QSignalBlocker quiet(this);
        selection->clearSelection();
    }
    selectRows(rows);
    const int currentRow = chosen.currentId >= 0 ? rowOfId(chosen.currentId) : -1;
    if (currentRow >= 0) {
        const QSignalBlocker quiet(this);
        const QModelIndex current = model()->index(currentRow, chosen.currentColumn);
        selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        if (chosen.currentVisible && !currentIsVisible())
            scrollTo(current, QAbstractItemView::EnsureVisible);
    }
    return int(rows.size());
}

int CallLogTableWidget::soleSelectedId(int *count) const
{
    int sole = -1;
    int found = 0;
    if (QItemSelectionModel *selection = selectionModel()) {
        // Stops at the second call: a whole list selected costs no more than two rows.
        for (const QItemSelectionRange &range : selection->selection()) {
            for (int row = range.top(); row <= range.bottom() && found < 2; ++row) {
                const int id = idOfRow(row);
                if (id < 0 || id == sole)
                    continue;
                sole = id;
                ++found;
            }
            if (found >= 2)
                break;
        }
    }
    if (count)
        *count = found;
    return found == 1 ? sole : -1;
}

int CallLogTableWidget::selectedRowCount() const
{
    QItemSelectionModel *selection = selectionModel();
    if (!selection)
        return 0;
    qsizetype cells = 0;
    for (const QItemSelectionRange &range : selection->selection())
        cells += qsizetype(range.width()) * range.height();
    return int(cells / ColumnCount);
}

// --- Filling ---

void CallLogTableWidget::placeRow(int row, CallLogRecord *record, qint64 wallClock)
{
    fillRow(this, row, record, m_owner->shownName(record), m_owner->recordIcon(record->iconPath),
            wallClock);
}

void CallLogTableWidget::fillRow(QTableWidget *table, int row, CallLogRecord *record,
                                 const QString &name, const QIcon &icon, qint64 wallClock)
{
    // The texts are the record's own strings, shared rather than copied.
    table->setItem(
        row, 0,
        CallLogTableItem::nameCell(name, icon, record, record->id, record->hasNoNameOrNumber()));
    table->setItem(row, 1, CallLogTableItem::timeCell(wallClock, record->id));
    table->setItem(row, 2, CallLogTableItem::textCell(record->duration));
    table->setItem(row, 3, CallLogTableItem::typeCell(record));
}

bool CallLogTableWidget::refill(const QHash<int, CallLogRecord *> &records)
{
    return refill(records, choice());
}

bool CallLogTableWidget::refill(const QHash<int, CallLogRecord *> &records, const Choice &chosen)
{
    // The rows' texts and icons come through the owning window.
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_owner))
        return false;
    const int scroll = verticalScrollBar()->value();
    const auto ownChange = markOwnChange();

    QList<FillEntry> entries;
    const bool complete = collectEntries(records, &entries);
    if (!complete)
        CALLLOG_ARG_NULL(lcCallLogWindow);

    {
        const QSignalBlocker quiet(this);
        clearContents();
        setRowCount(0);
        setSortingEnabled(false);
    }
    forgetRows();

    QHeaderView *header = horizontalHeader();
    if (complete && !entries.isEmpty()) {
        sortNewestFirst(&entries);
        header->setSortIndicator(kTimeColumn, Qt::DescendingOrder);
    }

    // The style's minimum section size would round 14 up; new rows take the default size.
    if (verticalHeader()->minimumSectionSize() > RowHeight)
        verticalHeader()->setMinimumSectionSize(RowHeight);
    verticalHeader()->setDefaultSectionSize(RowHeight);

    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    // Sorting goes on while the list is still empty, so there is nothing to sort; the rows
    // then go in already in order while the header, silent, names no sort column, so the
    // table neither searches the column per row nor sorts the whole list once more. At the
    // end the header names the time column, newest first, again.
    const bool sortedFill = complete && !entries.isEmpty();
    QSignalBlocker silentHeader(header);
    silentHeader.unblock();
    if (sortedFill) {
        setSortingEnabled(true);
        silentHeader.reblock();
        header->setSortIndicator(-1, Qt::DescendingOrder);
    }
    // A walk stopped by a null record leaves the rows after it empty, as row-by-row filling does.
    setRowCount(int(complete ? entries.size() : records.size()));
    {
        // The cells go into rows the view has not shown yet; it repaints when updates come
        // back on, so no change notice per cell is sent.
        const QSignalBlocker quietCells(model());
        m_rowOfId.reserve(entries.size());
        for (int row = 0; row < entries.size(); ++row) {
            CallLogRecord *record = entries.at(row).record;
            placeRow(row, record, entries.at(row).wallClock);
            m_rowOfId.insert(record->id, row);
        }
        m_rowsKnown = true;
        m_rowsMatchStore = complete;
    }
    if (sortedFill) {
        header->setSortIndicator(kTimeColumn, Qt::DescendingOrder);
        silentHeader.unblock();
    }
    setUpdatesEnabled(updates);

    restoreChoice(chosen);
    verticalScrollBar()->setValue(scroll);
    if (chosen.currentVisible && !currentIsVisible() && currentIndex().isValid())
        scrollTo(currentIndex(), QAbstractItemView::EnsureVisible);
    return complete;
}

bool CallLogTableWidget::putInNew(const QHash<int, CallLogRecord *> &records, const QList<int> &ids)
{
    const int rows = rowCount();
    if (!m_owner || !m_rowsMatchStore || ids.isEmpty() || rows == 0 || !isSortingEnabled()
        || records.size() != rows + ids.size())
        return false;
    QList<CallLogRecord *> added;
    added.reserve(ids.size());
    for (int id : ids) {
        CallLogRecord *record = records.value(id);
        if (!record || record->id != id)
            return false;
        added.append(record);
    }
    // The ids are new to every store, so no row shows them yet: with one row per other
    // record, the list then equals the store without a look at its rows.
    std::sort(added.begin(), added.end(),
              [](const CallLogRecord *a, const CallLogRecord *b) { return a->id < b->id; });

    const bool currentVisible = currentIsVisible();
    const auto ownChange = markOwnChange();
    // A row put in next to a selected one splits its selection range, and the selection model
    // tells of that as a change although the same rows stay selected: the list's selection
    // signal stays quiet meanwhile, the caller runs its selection handling once for the batch.
    const QSignalBlocker quietSelection(this);
    // New calls put the list back newest first, whatever it was sorted by. A few calls into a
    // list that is newest first already go in row by row, each at its place; otherwise every
    // row moves once, to its place among the old and the new.
    const QHeaderView *header = horizontalHeader();
    const bool newestFirst = header->sortIndicatorSection() == kTimeColumn
                             && header->sortIndicatorOrder() == Qt::DescendingOrder;
    if (newestFirst && added.size() <= kMaxRowInserts)
        insertEach(added);
    else if (!arrangeNewestFirst(added, newestFirst))
        return false;
    // Rows after the new ones moved down: the list learns them again when next asked.
    m_rowsKnown = false;
    if (currentVisible && !currentIsVisible())
        scrollTo(currentIndex(), QAbstractItemView::EnsureVisible);
    return true;
}

const CallLogTableItem *CallLogTableWidget::timeCellOf(int row) const
{
    return listCell(item(row, kTimeColumn));
}

void CallLogTableWidget::insertEach(const QList<CallLogRecord *> &added)
{
    // The selection goes aside while the rows go in and comes back once, moved with its
    // calls: kept by the selection model, each of its ranges would be moved at every row.
    QItemSelectionModel *selection = selectionModel();
    QList<QItemSelectionRange> chosen = selection ? selection->selection() : QItemSelection();
    QList<std::array<int, 4>> ranges; // top, bottom, left, right
    ranges.reserve(chosen.size());
    for (const QItemSelectionRange &range : std::as_const(chosen))
        ranges.append({range.top(), range.bottom(), range.left(), range.right()});
    chosen.clear();
    const QModelIndex wasCurrent = currentIndex();
    int currentRow = wasCurrent.row();
    if (selection && (!ranges.isEmpty() || wasCurrent.isValid()))
        selection->clear();

    QHeaderView *header = horizontalHeader();
    for (CallLogRecord *record : added) {
        const RowKey key{CallLogTime::startOf(record), record->id, -1};
        int low = 0;
        int high = rowCount();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            RowKey there{CallLogTime::NoTime, -1, middle};
            // A row without a time sorts as the oldest, as in the table's own sort.
            if (const CallLogTableItem *cell = timeCellOf(middle))
                cell->timeKey(&there.wallClock, &there.id);
            if (newerRow(there, key))
                low = middle + 1;
            else
                high = middle;
        }
        // Without the sort column named for a moment the table neither searches the column
        // for the row nor moves it; the header is silent meanwhile, so nothing sorts.
        const QSignalBlocker silent(header);
        header->setSortIndicator(-1, Qt::DescendingOrder);
        insertRow(low);
        placeRow(low, record, key.wallClock);
        header->setSortIndicator(kTimeColumn, Qt::DescendingOrder);

        // The chosen rows at and below the new one move down by one; a range around it parts.
        if (currentRow >= low)
            ++currentRow;
        const int count = int(ranges.size());
        for (int index = 0; index < count; ++index) {
            std::array<int, 4> &range = ranges[index];
            if (range[0] >= low) {
                ++range[0];
                ++range[1];
            } else if (range[1] >= low) {
                const std::array<int, 4> below{low + 1, range[1] + 1, range[2], range[3]};
                range[1] = low - 1;
                ranges.append(below); // after the last use of range, which it may move
            }
        }
    }
    if (!selection)
        return;
    QItemSelection moved;
    for (const std::array<int, 4> &range : std::as_const(ranges))
        moved.append(QItemSelectionRange(model()->index(range[0], range[2]),
                                         model()->index(range[1], range[3])));
    if (!moved.isEmpty())
        selection->select(moved, QItemSelectionModel::Select);
    if (currentRow >= 0)
        selection->setCurrentIndex(model()->index(currentRow, wasCurrent.column()),
                                   QItemSelectionModel::NoUpdate);
}

bool CallLogTableWidget::readRowKeys(std::vector<RowKey> *keys) const
{
    const int rows = rowCount();
    keys->resize(size_t(rows));
    const auto readKey = [keys](const QTableWidgetItem *item, int row) {
        RowKey &key = (*keys)[size_t(row)];
        key = {0, -1, row};
        const CallLogTableItem *cell = listCell(item);
        return cell && cell->timeKey(&key.wallClock, &key.id) && key.id >= 0;
    };
    if (rows < kMemoryOrderFrom) {
        for (int row = 0; row < rows; ++row) {
            if (row + kLookAhead < rows)
                prefetchCell(item(row + kLookAhead, kTimeColumn));
            if (!readKey(item(row, kTimeColumn), row))
                return false;
        }
        return true;
    }
    // A list sorted by another column has its time cells all over memory, and a walk down
    // its rows waits for nearly every cell in turn (a quarter of a second or more for a
    // million rows). Sorted by address, the same cells are read straight through memory.
    std::vector<CellAt> cells;
    cells.reserve(size_t(rows));
    for (int row = 0; row < rows; ++row) {
        const QTableWidgetItem *cell = item(row, kTimeColumn);
        if (!cell)
            return false;
        cells.push_back({cell, row});
    }
    sortByAddress(&cells);
    for (const CellAt &at : std::as_const(cells)) {
        if (!readKey(at.cell, at.row))
            return false;
    }
    return true;
}

bool CallLogTableWidget::arrangeNewestFirst(const QList<CallLogRecord *> &added, bool newestFirst)
{
    QItemSelectionModel *selection = selectionModel();
    const int rows = rowCount();
    const int columns = columnCount();
    const int total = rows + int(added.size());
    std::vector<RowKey> keys;
    keys.reserve(size_t(total));
    if (!readRowKeys(&keys))
        return false;
    // What the user chose, by row: the rows move with their calls below.
    QList<int> selected;
    if (selection) {
        for (const QItemSelectionRange &range : selection->selection()) {
            for (int row = range.top(); row <= range.bottom(); ++row)
                selected.append(row);
        }
    }
    const QModelIndex current = currentIndex();

    QHeaderView *header = horizontalHeader();
    const QSignalBlocker silentHeader(header);
    // Without a sort column named the table neither places the new cells nor sorts.
    header->setSortIndicator(-1, Qt::DescendingOrder);
    setRowCount(total);
    {
        // Cells moved and placed without a change notice each; the view repaints once.
        const QSignalBlocker quietCells(model());
        for (int index = 0; index < added.size(); ++index) {
            CallLogRecord *record = added.at(index);
            const qint64 wallClock = CallLogTime::startOf(record);
            placeRow(rows + index, record, wallClock);
            keys.push_back({wallClock, record->id, rows + index});
        }
        // A list newest first already needs only the new rows merged in.
        if (newestFirst && std::is_sorted(keys.begin(), keys.begin() + rows, newerRow)) {
            std::sort(keys.begin() + rows, keys.end(), newerRow);
            std::inplace_merge(keys.begin(), keys.begin() + rows, keys.end(), newerRow);
        } else {
            sortRowsNewestFirst(&keys);
        }
        // Taken in their new order, which is mostly the order the cells were made in, so the
        // walk goes through memory mostly straight ahead.
        std::vector<QTableWidgetItem *> cells(size_t(total) * size_t(columns));
        for (int row = 0; row < total; ++row) {
            if (row + kLookAhead < total) {
                const int ahead = keys[size_t(row + kLookAhead)].row;
                for (int column = 0; column < columns; ++column)
                    prefetchCell(item(ahead, column));
            }
            const int from = keys[size_t(row)].row;
            for (int column = 0; column < columns; ++column)
                cells[size_t(row) * columns + column] = takeItem(from, column);
        }
        for (int row = 0; row < total; ++row) {
            for (int column = 0; column < columns; ++column) {
                if (QTableWidgetItem *cell = cells[size_t(row) * columns + column])
                    setItem(row, column, cell);
            }
        }
    }
    header->setSortIndicator(kTimeColumn, Qt::DescendingOrder);
    reselectMoved(keys, std::move(selected), current);
    viewport()->update();
    return true;
}

void CallLogTableWidget::reselectMoved(const std::vector<RowKey> &keys, QList<int> selected,
                                       const QModelIndex &current)
{
    QItemSelectionModel *selection = selectionModel();
    if (!selection)
        return;
    std::vector<int> rowOfOld(keys.size(), -1);
    for (size_t row = 0; row < keys.size(); ++row)
        rowOfOld[size_t(keys[row].row)] = int(row);
    for (int &row : selected)
        row = rowOfOld[size_t(row)];
    // One change from the old rows to the same calls at their new rows.
    selection->select(rangesOf(selected), QItemSelectionModel::ClearAndSelect);
    if (current.isValid())
        selection->setCurrentIndex(
            model()->index(rowOfOld[size_t(current.row())], current.column()),
            QItemSelectionModel::NoUpdate);
}

bool CallLogTableWidget::showsStoreNewestFirst(const QHash<int, CallLogRecord *> &records) const
{
    const QHeaderView *header = horizontalHeader();
    return m_owner && m_rowsMatchStore && rowCount() == records.size() && isSortingEnabled()
           && header->sortIndicatorSection() == kTimeColumn
           && header->sortIndicatorOrder() == Qt::DescendingOrder;
}

bool CallLogTableWidget::showChanged(const QHash<int, CallLogRecord *> &records,
                                     const QList<int> &ids)
{
    if (ids.isEmpty() || ids.size() > kMaxSingleRows || !showsStoreNewestFirst(records))
        return false;
    QList<QPair<int, CallLogRecord *>> rows;
    rows.reserve(ids.size());
    for (int id : ids) {
        CallLogRecord *record = records.value(id);
        const int row = record ? rowOfId(id) : -1;
        const QTableWidgetItem *time = row >= 0 ? item(row, kTimeColumn) : nullptr;
        if (!time || CallLogTableItem::recordOf(item(row, kNameColumn)) != record)
            return false;
        // Its place in the list goes by its start time: a new one refills.
        const std::unique_ptr<QTableWidgetItem> probe(
            CallLogTableItem::timeCell(CallLogTime::startOf(record)));
        if (*time < *probe || *probe < *time)
            return false;
        rows.append({row, record});
    }
    const auto ownChange = markOwnChange();
    const QSignalBlocker quietSelection(this);
    // The time cell stays: the sorted column is not touched, so nothing moves.
    for (const auto &[row, record] : std::as_const(rows)) {
        setItem(row, kNameColumn,
                CallLogTableItem::nameCell(m_owner->shownName(record),
                                           m_owner->recordIcon(record->iconPath), record,
                                           record->id, record->hasNoNameOrNumber()));
        setItem(row, 2, CallLogTableItem::textCell(record->duration));
        setItem(row, 3, CallLogTableItem::typeCell(record));
    }
    return true;
}

void CallLogTableWidget::resortNewestFirst()
{
    const bool currentWasVisible = currentIsVisible();
    {
        // Every row moved once, in an order counted from the time cells: the table's own sort
        // compares cells and costs several times as much on a long list. The same calls stay
        // selected, so the selection signal stays quiet.
        const auto ownChange = markOwnChange();
        const QSignalBlocker quietSelection(this);
        if (arrangeNewestFirst({}, false))
            m_rowsKnown = false;
        else
            sortByColumn(kTimeColumn, Qt::DescendingOrder);
    }
    if (currentWasVisible && !currentIsVisible() && currentIndex().isValid())
        scrollTo(currentIndex(), QAbstractItemView::EnsureVisible);
}

bool CallLogTableWidget::putBackNewestFirst(int section, Qt::SortOrder order)
{
    const QHeaderView *header = horizontalHeader();
    // Sorted anew since (by the user, or a refill): that order is the newer one.
    if (!isSortingEnabled() || header->sortIndicatorSection() != section
        || header->sortIndicatorOrder() != order)
        return false;
    if (section != kTimeColumn || order != Qt::DescendingOrder)
        resortNewestFirst();
    return true;
}

bool CallLogTableWidget::showCurrentNames(const QHash<int, CallLogRecord *> &records,
                                          bool *resortLater)
{
    NamesProgress whole;
    bool resort = false;
    if (showCurrentNames(records, &whole, std::numeric_limits<int>::max(), &resort)
        == NamesShown::Refill)
        return false;
    if (resortLater)
        *resortLater = resort;
    else if (resort)
        resortNewestFirst();
    return true;
}

CallLogTableWidget::NamesShown
CallLogTableWidget::showCurrentNames(const QHash<int, CallLogRecord *> &records,
                                     NamesProgress *progress, int rows, bool *resortLater)
{
    // The rows renamed so far may have moved, or others come in among them: all again.
    if (progress->nextRow > 0 && progress->rowsSerial != m_rowsSerial) {
        progress->nextRow = 0;
        rows = std::numeric_limits<int>::max();
    }
    if (!m_owner || !m_rowsMatchStore || rowCount() != records.size() || !isSortingEnabled())
        return NamesShown::Refill;
    // A list the user sorted otherwise goes back newest first, as a refill would put it.
    const bool resort = !showsStoreNewestFirst(records);
    *resortLater = resort;
    const int first = qMin(progress->nextRow, rowCount());
    const int end = rowCount() - first > rows ? first + rows : rowCount();
    if (first == 0)
        progress->shownRecords = 0;
    QList<QPair<int, CallLogRecord *>> renamed;
    for (int row = first; row < end; ++row) {
        const QTableWidgetItem *cell = item(row, kNameColumn);
        CallLogRecord *record = cell ? CallLogTableItem::recordOf(cell) : nullptr;
        if (!record)
            return NamesShown::Refill;
        progress->shownRecords += recordMix(record);
        if (cell->text() != m_owner->shownName(record)) {
            // A cell made anew would move at once in a list sorted by name.
            if (resort && cell->type() != CallLogTableItem::ItemType)
                return NamesShown::Refill;
            renamed.append({row, record});
        }
    }
    // Whether the rows show the store's records, each once, is asked when all were seen: a
    // look-up of each row's record in a store of a million waits on memory for nearly every
    // one, where a walk through the store does not.
    if (end == rowCount()) {
        quint64 stored = 0;
        for (const CallLogRecord *record : records)
            stored += recordMix(record);
        if (stored != progress->shownRecords)
            return NamesShown::Refill;
    }
    if (!renamed.isEmpty()) {
        const auto ownChange = markOwnChange();
        const QSignalBlocker quietSelection(this);
        // Renaming moves no row even when the list is sorted by name: the caller's sort (or
        // none, by the unchanged time column) sets the order; the view repaints once.
        const QSignalBlocker quietCells(model());
        for (const auto &[row, record] : std::as_const(renamed)) {
            QTableWidgetItem *cell = item(row, kNameColumn);
            // Our own cells take the new text as they are; any other is made anew.
            if (cell->type() == CallLogTableItem::ItemType
                && static_cast<CallLogTableItem *>(cell)->setTextQuietly(
                    m_owner->shownName(record), record->hasNoNameOrNumber()))
                continue;
            setItem(row, kNameColumn,
                    CallLogTableItem::nameCell(m_owner->shownName(record),
                                               m_owner->recordIcon(record->iconPath), record,
                                               record->id, record->hasNoNameOrNumber()));
        }
        viewport()->update();
    }
    progress->nextRow = end;
    progress->rowsSerial = m_rowsSerial;
    return end < rowCount() ? NamesShown::Part : NamesShown::Done;
}

void CallLogTableWidget::refreshTexts(bool namesChanged, bool typesChanged)
{
    // The cells read what the language changes as they are shown (see CallLogTableItem):
    // the list repaints, and sorts again only when sorted by a column whose texts changed.
    const QHeaderView *header = horizontalHeader();
    const int section = header->sortIndicatorSection();
    if (isSortingEnabled()
        && ((section == kNameColumn && namesChanged)
            || (section == kCallTypeColumn && typesChanged))) {
        const auto ownChange = markOwnChange();
        sortItems(section, header->sortIndicatorOrder());
    }
    viewport()->update();
}

void CallLogTableWidget::refreshIcon(int row)
{
    QTableWidgetItem *name = item(row, kNameColumn);
    const CallLogRecord *record = CallLogTableItem::recordOf(name);
    if (!record || !m_owner)
        return;
    const QIcon icon = m_owner->recordIcon(record->iconPath);
    if (name->type() == CallLogTableItem::ItemType
        && static_cast<CallLogTableItem *>(name)->setIconQuietly(icon)) {
        viewport()->update(visualRect(model()->index(row, kNameColumn)));
        return;
    }
    name->setIcon(icon);
}

std::vector<QTableWidgetItem *> CallLogTableWidget::dropRows()
{
    const auto ownChange = markOwnChange();
    const QSignalBlocker quiet(this);
    // Taking a cell out is a fraction of freeing it (a million calls hold four million):
    // the rows go at once and the cells are freed where they keep no one waiting. The rows'
    // removal below tells the view; each cell taken out need not.
    std::vector<QTableWidgetItem *> cells;
    {
        const QSignalBlocker quietCells(model());
        const int rows = rowCount();
        const int columns = columnCount();
        cells.reserve(std::size_t(rows) * std::size_t(columns));
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                if (QTableWidgetItem *cell = takeItem(row, column))
                    cells.push_back(cell);
            }
        }
    }
    setRowCount(0);
    setSortingEnabled(false);
    forgetRows();
    m_rowsKnown = true;
    m_rowsMatchStore = false;
    return cells;
}

bool CallLogTableWidget::takeOutRows(const QHash<int, CallLogRecord *> &records,
                                     const QList<int> &ids)
{
    const QHeaderView *header = horizontalHeader();
    if (!m_owner || !m_rowsMatchStore || records.isEmpty() || !isSortingEnabled()
        || header->sortIndicatorSection() != kTimeColumn
        || header->sortIndicatorOrder() != Qt::DescendingOrder)
        return false;
    // The rows are found by the ids their cells carry: the records may be gone already.
    const auto idOfCell = [this](int row) {
        const QTableWidgetItem *cell = item(row, kNameColumn);
        return cell && cell->type() == CallLogTableItem::ItemType
                   ? static_cast<const CallLogTableItem *>(cell)->recordId()
                   : -1;
    };
    if (!m_rowsKnown) {
        m_rowOfId.clear();
        m_rowOfId.reserve(rowCount());
        for (int row = 0; row < rowCount(); ++row) {
            const int id = idOfCell(row);
            if (id < 0) {
                m_rowOfId.clear();
                return false;
            }
            m_rowOfId.insert(id, row);
        }
        m_rowsKnown = true;
    }
    QList<int> rows;
    rows.reserve(ids.size());
    for (int id : ids) {
        const int row = m_rowOfId.rowOf(id);
        if (row < 0)
            continue; // a call this list does not show
        if (records.contains(id) || idOfCell(row) != id)
            return false;
        rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rowCount() - rows.size() != records.size())
        return false;
    if (rows.isEmpty())
        return true;

    const auto ownChange = markOwnChange();
    const QModelIndex current = currentIndex();
    const bool currentGoes =
        current.isValid() && std::binary_search(rows.cbegin(), rows.cend(), current.row());
    // The selection of the rows that stay stays with them; the list's selection signal is
    // quiet, as after a refill, and the caller runs its selection handling once.
    const QSignalBlocker quietSelection(this);
    // Each row taken out alone would move every row below it once: runs go at once, from the
    // bottom up, so the rows above keep their numbers.
    for (qsizetype end = rows.size(); end > 0;) {
        qsizetype start = end - 1;
        while (start > 0 && rows.at(start - 1) == rows.at(start) - 1)
            --start;
        model()->removeRows(rows.at(start), int(end - start));
        end = start;
    }
    // A refill would leave no current row in place of one that went.
    if (currentGoes && selectionModel())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    // The rows below each one taken out moved up by one.
    for (int id : ids)
        m_rowOfId.remove(id);
    m_rowOfId.moveRows([&rows](int row) {
        return row > rows.first()
                   ? row - int(std::lower_bound(rows.cbegin(), rows.cend(), row) - rows.cbegin())
                   : row;
    });
    return true;
}

bool CallLogTableWidget::showCurrentIcons(const QHash<int, CallLogRecord *> &records)
{
    if (!showsStoreNewestFirst(records))
        return false;
    // Its rows are the store's records in the list's own cells, and a name cell takes its
    // icon from its record as it is painted: a repaint shows them all. (Looking up the row
    // and cell of each call marked cost Ctrl+A 0.15 s at a million calls.)
    viewport()->update();
    return true;
}
