#include "CallLogTableWidget.h"

#include "CallLogConstants.h"
#include "CallLogListOwner.h"
#include "CallLogTrace.h"

#include "CallLogLogic.h"
#include <QtVersionCompat.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QItemSelection>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <numeric>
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

// A list put back newest first in steps: each step takes about this long, reads the keys of
// this many rows at a time, and keeps the selection with its calls while at most this many
// rows are selected (more finish the resort at once, moving the selection in one change).
constexpr qint64 kResortSliceMs = 12;
constexpr int kKeysPerLook = 65536;
constexpr int kMaxFollowedRows = 64;
// Moves between two looks at the clock, and rows whose cells are asked for together.
constexpr int kMovesPerLook = 64;
constexpr int kMoveBlock = 64;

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

inline void prefetchSlot(const void *slot)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(slot);
#else
    Q_UNUSED(slot);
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

// Sorts row keys newest first, one pass through them per step: below kCountingFrom keys by
// comparisons, in one step; from there a stable counting sort by 16-bit digits, the least
// significant first (the distance below the latest id, then below the latest start), so a
// million rows take five passes rather than twenty comparisons each.
class CallLogTableWidget::KeySort
{
public:
    explicit KeySort(std::vector<RowKey> *keys)
        : m_keys(keys)
    {
        if (keys->size() < kCountingFrom)
            return;
        qint64 earliestStart = keys->front().wallClock;
        int earliestId = keys->front().id;
        m_latestStart = earliestStart;
        m_latestId = earliestId;
        for (const RowKey &key : std::as_const(*keys)) {
            m_latestStart = std::max(m_latestStart, key.wallClock);
            earliestStart = std::min(earliestStart, key.wallClock);
            m_latestId = std::max(m_latestId, key.id);
            earliestId = std::min(earliestId, key.id);
        }
        const quint64 idSpan = quint64(qint64(m_latestId) - earliestId);
        for (int shift = 0; shift < 64 && (idSpan >> shift) != 0; shift += 16)
            m_passes.push_back({false, shift});
        const quint64 startSpan = quint64(m_latestStart - earliestStart);
        for (int shift = 0; shift < 64 && (startSpan >> shift) != 0; shift += 16)
            m_passes.push_back({true, shift});
    }

    // True once the keys are in order.
    bool step()
    {
        if (m_keys->size() < kCountingFrom) {
            std::sort(m_keys->begin(), m_keys->end(), newerRow);
            return true;
        }
        if (m_next < m_passes.size()) {
            if (m_spare.empty())
                m_spare.resize(m_keys->size());
            std::vector<RowKey> *from = m_inSpare ? &m_spare : m_keys;
            std::vector<RowKey> *to = m_inSpare ? m_keys : &m_spare;
            const Pass pass = m_passes[m_next++];
            if (pass.byStart) {
                countingPass(*from, to, &m_counts, [this, pass](const RowKey &key) {
                    return size_t((quint64(m_latestStart - key.wallClock) >> pass.shift) & 0xffff);
                });
            } else {
                countingPass(*from, to, &m_counts, [this, pass](const RowKey &key) {
                    return size_t((quint64(qint64(m_latestId) - key.id) >> pass.shift) & 0xffff);
                });
            }
            m_inSpare = !m_inSpare;
        }
        if (m_next < m_passes.size())
            return false;
        if (m_inSpare)
            m_keys->swap(m_spare);
        m_spare = {};
        m_inSpare = false;
        return true;
    }

private:
    // Below this many rows comparisons are as quick as counting.
    static constexpr size_t kCountingFrom = 4096;
    struct Pass
    {
        bool byStart;
        int shift;
    };
    std::vector<RowKey> *m_keys;
    std::vector<RowKey> m_spare;
    std::vector<size_t> m_counts;
    std::vector<Pass> m_passes;
    size_t m_next = 0;
    bool m_inSpare = false; // the last pass left the keys in m_spare
    qint64 m_latestStart = 0;
    int m_latestId = 0;
};

void CallLogTableWidget::sortRowsNewestFirst(std::vector<RowKey> *keys)
{
    KeySort sort(keys);
    while (!sort.step()) {
    }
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
    // A sort by the user (or any other move from elsewhere) ends a resort in steps: that
    // order is the newer one.
    const auto moved = [this] {
        if (!m_ownChange) {
            m_rowsKnown = false;
            ++m_rowsSerial;
            cancelResort();
        }
    };
    // Rows that came, went or got another record from elsewhere may no longer be one per
    // record of the store: such a list is refilled rather than added to.
    const auto changed = [this] {
        if (!m_ownChange) {
            m_rowsKnown = false;
            m_rowsMatchStore = false;
            ++m_rowsSerial;
            cancelResort();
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
    cancelResort();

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
    // A list still being put back newest first in steps starts again with the new rows.
    const QHeaderView *header = horizontalHeader();
    const bool newestFirst = !m_resort && header->sortIndicatorSection() == kTimeColumn
                             && header->sortIndicatorOrder() == Qt::DescendingOrder;
    if (newestFirst && added.size() <= kMaxRowInserts)
        insertEach(added);
    else if (!arrangeNewestFirst(added, newestFirst))
        return false;
    // Rows after the new ones moved down: the list learns them again when next asked (a
    // resort in steps keeps them known as it moves them).
    if (!m_resort)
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

bool CallLogTableWidget::readRowKeys(std::vector<RowKey> *keys, int first, int end) const
{
    const auto readKey = [keys](const QTableWidgetItem *item, int row) {
        RowKey &key = (*keys)[size_t(row)];
        key = {0, -1, row};
        const CallLogTableItem *cell = listCell(item);
        return cell && cell->timeKey(&key.wallClock, &key.id) && key.id >= 0;
    };
    if (end - first < kMemoryOrderFrom) {
        for (int row = first; row < end; ++row) {
            if (row + kLookAhead < end)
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
    cells.reserve(size_t(end - first));
    for (int row = first; row < end; ++row) {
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

void CallLogTableWidget::placeBelow(const QList<CallLogRecord *> &added, std::vector<RowKey> *keys)
{
    const int rows = rowCount();
    setRowCount(rows + int(added.size()));
    keys->resize(size_t(rows) + size_t(added.size()));
    // The view repaints once, after the caller's moves.
    const QSignalBlocker quietCells(model());
    for (int index = 0; index < added.size(); ++index) {
        CallLogRecord *record = added.at(index);
        const int row = rows + index;
        const qint64 wallClock = CallLogTime::startOf(record);
        placeRow(row, record, wallClock);
        (*keys)[size_t(row)] = {wallClock, record->id, row};
        if (m_rowsKnown)
            m_rowOfId.insert(record->id, row);
    }
}

bool CallLogTableWidget::arrangeNewestFirst(const QList<CallLogRecord *> &added, bool newestFirst)
{
    // Whatever was under way is superseded: this starts from the rows as they are.
    cancelResort();
    // A long list in steps, when its cells are all the list's own (each has its key) and the
    // rows chosen are few enough to follow their calls at every step.
    const qsizetype total = rowCount() + added.size();
    if (m_rowsMatchStore && (m_resortSlice > 0 || total >= kSteppedResortRows)
        && selectedRowCount() <= kMaxFollowedRows) {
        startResort(added, newestFirst);
        return true;
    }
    return arrangeAtOnce(added, newestFirst);
}

bool CallLogTableWidget::arrangeAtOnce(const QList<CallLogRecord *> &added, bool newestFirst)
{
    QItemSelectionModel *selection = selectionModel();
    const int rows = rowCount();
    const int columns = columnCount();
    const int total = rows + int(added.size());
    std::vector<RowKey> keys(static_cast<size_t>(rows));
    keys.reserve(size_t(total));
    if (!readRowKeys(&keys, 0, rows))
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
    placeBelow(added, &keys);
    {
        // Cells moved without a change notice each; the view repaints once.
        const QSignalBlocker quietCells(model());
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

// --- Putting a long list back newest first in steps ---

struct CallLogTableWidget::Resort
{
    enum class Phase { Keys, Order, Move };
    Phase phase = Phase::Keys;
    bool mergeNew = false; // the old rows were newest first: only the new ones merge in
    bool currentWasVisible = false;
    bool scrolled = false; // the current row's call was put in its place, in view if it was
    int oldRows = 0;
    int nextKey = 0; // the next old row whose key is read
    // By row, then by the row each call goes to, .row where it was when the resort began.
    std::vector<RowKey> keys;
    std::unique_ptr<KeySort> sort;
    // Rows are named by where they were when the resort began: the row whose cells each row
    // shows now, where each one's cells are now, and its record id.
    std::vector<int> whose;
    std::vector<int> where;
    std::vector<int> idOf;
    std::vector<int> first; // rows put in their places before the others
    size_t nextFirst = 0;
    int nextRow = 0; // every row above it shows its call
};

void CallLogTableWidget::startResort(const QList<CallLogRecord *> &added, bool newestFirst)
{
    const auto ownChange = markOwnChange();
    auto job = std::make_unique<Resort>();
    const int rows = rowCount();
    job->oldRows = rows;
    job->mergeNew = newestFirst;
    job->currentWasVisible = currentIsVisible();
    job->keys.resize(size_t(rows));
    // The new rows go in below the others until their turn to move; the header names the
    // time column from now on (silent, so nothing sorts).
    QHeaderView *header = horizontalHeader();
    const QSignalBlocker silentHeader(header);
    header->setSortIndicator(-1, Qt::DescendingOrder);
    placeBelow(added, &job->keys);
    header->setSortIndicator(kTimeColumn, Qt::DescendingOrder);
    viewport()->update();
    m_resort = std::move(job);
    if (!m_resortTimer) {
        m_resortTimer = new QTimer(this);
        m_resortTimer->setObjectName(QStringLiteral("CallLogUIPlugin_resortTimer"));
        m_resortTimer->setSingleShot(true);
        m_resortTimer->setInterval(0);
        connect(m_resortTimer, &QTimer::timeout, this, &CallLogTableWidget::continueResort);
    }
    m_resortTimer->start();
}

std::vector<int> CallLogTableWidget::rowsToPlaceFirst(const Resort &job) const
{
    const int total = int(job.keys.size());
    const int shown = std::max(1, viewport()->height() / std::max(1, rowHeight(0)) + 1);
    std::vector<int> rows;
    const auto add = [&rows, total](int from, int to) {
        for (int row = std::max(0, from); row < std::min(total, to); ++row)
            rows.push_back(row);
    };
    add(0, shown);
    const int top = rowAt(0);
    if (top >= 0)
        add(top, top + shown);
    // The current row is kept in view where it was in view: its new place, on either edge.
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        for (int row = 0; row < total; ++row) {
            if (job.keys[size_t(row)].row == current.row()) {
                add(row - shown, row + shown);
                break;
            }
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

bool CallLogTableWidget::stepResort(bool bounded)
{
    const auto ownChange = markOwnChange();
    const QSignalBlocker quietSelection(this);
    // The rest at once: every row moved once from where it is now, the selection with it in
    // one change (or, should a row not be the list's own after all, the table's own sort).
    const auto restAtOnce = [this] {
        const std::unique_ptr<Resort> ending = std::move(m_resort);
        m_resortTimer->stop();
        const bool keepInView = ending->scrolled ? currentIsVisible() : ending->currentWasVisible;
        if (!arrangeAtOnce({}, false))
            sortByColumn(kTimeColumn, Qt::DescendingOrder);
        m_rowsKnown = false;
        if (keepInView && !currentIsVisible() && currentIndex().isValid())
            scrollTo(currentIndex(), QAbstractItemView::EnsureVisible);
        return true;
    };
    // So when finishing now, with more rows chosen than are followed at every step (the user
    // chose more meanwhile), or should a change of the rows other than the resort's own have
    // slipped through (each ends or restarts it).
    if (!bounded || selectedRowCount() > kMaxFollowedRows
        || rowCount() != int(m_resort->keys.size()))
        return restAtOnce();
    Resort &job = *m_resort;
    using Phase = Resort::Phase;
    const bool counted = m_resortSlice > 0;
    QElapsedTimer clock;
    clock.start();
    int units = 0; // rows read or moved in this step
    const auto used = [&](int more) {
        units += more;
        return counted ? units >= m_resortSlice : clock.elapsed() >= kResortSliceMs;
    };

    if (job.phase == Phase::Keys) {
        while (job.nextKey < job.oldRows) {
            const int end =
                std::min(job.oldRows, job.nextKey + (counted ? m_resortSlice : kKeysPerLook));
            if (!readRowKeys(&job.keys, job.nextKey, end))
                return restAtOnce();
            const int read = end - job.nextKey;
            job.nextKey = end;
            if (used(read) && job.nextKey < job.oldRows)
                return false;
        }
        job.idOf.resize(job.keys.size());
        for (size_t row = 0; row < job.keys.size(); ++row)
            job.idOf[row] = job.keys[row].id;
        const auto oldEnd = job.keys.begin() + job.oldRows;
        if (job.mergeNew && std::is_sorted(job.keys.begin(), oldEnd, newerRow)) {
            std::sort(oldEnd, job.keys.end(), newerRow);
            std::inplace_merge(job.keys.begin(), oldEnd, job.keys.end(), newerRow);
        } else {
            job.sort = std::make_unique<KeySort>(&job.keys);
        }
        job.phase = Phase::Order;
        if (!counted && clock.elapsed() >= kResortSliceMs)
            return false;
    }
    if (job.phase == Phase::Order) {
        while (job.sort && !job.sort->step()) {
            if (!counted && clock.elapsed() >= kResortSliceMs)
                return false;
        }
        job.sort.reset();
        const int total = int(job.keys.size());
        job.whose.resize(size_t(total));
        std::iota(job.whose.begin(), job.whose.end(), 0);
        job.where = job.whose;
        job.first = rowsToPlaceFirst(job);
        job.phase = Phase::Move;
        if (!counted && clock.elapsed() >= kResortSliceMs)
            return false;
    }

    // The calls chosen, by where they were when the resort began, to select them where they
    // are after this step.
    QItemSelectionModel *selection = selectionModel();
    QList<int> chosenRows;
    QList<int> chosen;
    if (selection && selection->hasSelection()) {
        for (const QItemSelectionRange &range : selection->selection()) {
            for (int row = range.top(); row <= range.bottom(); ++row) {
                chosenRows.append(row);
                chosen.append(job.whose[size_t(row)]);
            }
        }
    }
    const QModelIndex current = currentIndex();
    const int currentCall = current.isValid() ? job.whose[size_t(current.row())] : -1;
    bool shownChanged = false;

    {
        // Without a sort column named for a moment the table does not place the cells it is
        // given; the header is silent meanwhile, and the view repaints once.
        QHeaderView *header = horizontalHeader();
        const QSignalBlocker silentHeader(header);
        header->setSortIndicator(-1, Qt::DescendingOrder);
        const QSignalBlocker quietCells(model());
        const bool track = m_rowsKnown;
        const int columns = columnCount();
        // Rows on show that change are painted anew after the step.
        const int topShown = rowAt(0);
        const int lastShown = rowAt(viewport()->height() - 1);
        const int bottomShown = lastShown >= 0 ? lastShown : rowCount() - 1;
        std::vector<QTableWidgetItem *> held(static_cast<size_t>(columns));
        std::vector<QTableWidgetItem *> moving(static_cast<size_t>(columns));
        const auto takeRow = [this, columns](int row, std::vector<QTableWidgetItem *> *cells) {
            for (int column = 0; column < columns; ++column)
                (*cells)[size_t(column)] = takeItem(row, column);
        };
        const auto putRow = [&](int row, const std::vector<QTableWidgetItem *> &cells, int call) {
            for (int column = 0; column < columns; ++column) {
                if (QTableWidgetItem *cell = cells[size_t(column)])
                    setItem(row, column, cell);
            }
            shownChanged = shownChanged || (row >= topShown && row <= bottomShown);
            job.whose[size_t(row)] = call;
            job.where[size_t(call)] = row;
            if (track)
                m_rowOfId.insert(job.idOf[size_t(call)], row);
        };
        const auto lookNow = [&] { return counted || units % kMovesPerLook == 0; };
        // A row and the row holding the call that belongs in it change places; false when it
        // holds that call already.
        const auto bringCall = [&](int row) {
            const int call = job.keys[size_t(row)].row;
            const int at = job.where[size_t(call)];
            if (at == row)
                return false;
            const int other = job.whose[size_t(row)];
            takeRow(row, &held);
            takeRow(at, &moving);
            putRow(row, moving, call);
            putRow(at, held, other);
            return true;
        };
        bool stop = false;
        // The rows on show first.
        while (!stop && job.nextFirst < job.first.size()) {
            if (bringCall(job.first[job.nextFirst++]))
                stop = used(1) && lookNow();
        }
        // Then every row in turn, top down, a block of rows at a time: the cells of a block's
        // rows and of the rows holding their calls are all over memory, and are asked for
        // together before the block moves.
        const int total = int(job.keys.size());
        std::array<int, kMoveBlock> from{};
        while (!stop && job.nextRow < total) {
            const int first = job.nextRow;
            const int end = std::min(total, first + kMoveBlock);
            for (int row = first; row < end; ++row)
                from[size_t(row - first)] = job.where[size_t(job.keys[size_t(row)].row)];
            for (int row = first; row < end; ++row) {
                const int leaving = job.whose[size_t(row)];
                for (int column = 0; column < columns; ++column) {
                    prefetchCell(item(row, column));
                    prefetchCell(item(from[size_t(row - first)], column));
                }
                prefetchSlot(&job.where[size_t(leaving)]);
                if (track) {
                    m_rowOfId.prefetch(job.keys[size_t(row)].id);
                    m_rowOfId.prefetch(job.idOf[size_t(leaving)]);
                }
            }
            for (int row = first; row < end && !stop; ++row) {
                job.nextRow = row + 1;
                if (bringCall(row))
                    stop = used(1) && lookNow();
            }
        }
        header->setSortIndicator(kTimeColumn, Qt::DescendingOrder);
    }

    if (selection) {
        QList<int> rows;
        rows.reserve(chosen.size());
        for (int call : std::as_const(chosen))
            rows.append(job.where[size_t(call)]);
        // One change from the old rows to the same calls at their new rows.
        if (rows != chosenRows)
            selection->select(rangesOf(rows), QItemSelectionModel::ClearAndSelect);
        if (currentCall >= 0 && job.where[size_t(currentCall)] != current.row())
            selection->setCurrentIndex(
                model()->index(job.where[size_t(currentCall)], current.column()),
                QItemSelectionModel::NoUpdate);
    }
    // Once the rows on show have their calls, most steps move only rows out of view.
    if (shownChanged)
        viewport()->update();
    const bool done = job.nextFirst == job.first.size() && job.nextRow == int(job.keys.size());
    if (!job.scrolled && job.nextFirst == job.first.size()) {
        job.scrolled = true;
        if (job.currentWasVisible && !currentIsVisible() && currentIndex().isValid())
            scrollTo(currentIndex(), QAbstractItemView::EnsureVisible);
    }
    return done;
}

void CallLogTableWidget::continueResort()
{
    if (!m_resort)
        return;
    if (stepResort(true))
        m_resort.reset();
    else
        m_resortTimer->start();
}

void CallLogTableWidget::finishResort()
{
    if (!m_resort)
        return;
    m_resortTimer->stop();
    stepResort(false);
    m_resort.reset();
}

void CallLogTableWidget::cancelResort()
{
    if (m_resortTimer)
        m_resortTimer->stop();
    m_resort.reset();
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
        if (!arrangeNewestFirst({}, false))
            sortByColumn(kTimeColumn, Qt::DescendingOrder);
        else if (!m_resort)
            m_rowsKnown = false;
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
    finishResort();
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
    cancelResort();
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
    // A resort in steps starts again on the rows that stay.
    const bool resorting = m_resort != nullptr;
    cancelResort();
    const auto resortAgain = qScopeGuard([this, resorting] {
        if (resorting && !m_resort)
            resortNewestFirst();
    });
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
