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
#include <memory>
#include <utility>

using namespace CallLogUi;

namespace {

constexpr int kTimeColumn = 1;
constexpr int kNameColumn = 0;
constexpr int kCallTypeColumn = 3;
// More new records than this at once are cheaper as one refill than as single rows.
constexpr int kMaxSingleRows = 64;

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

} // namespace

CallLogTableWidget::CallLogTableWidget()
    : QTableWidget(nullptr)
{
    // Rows that move, come or go other than through this list's own filling make it learn
    // its rows again at the next look-up; so does a row given another record.
    QAbstractItemModel *rows = model();
    const auto moved = [this] {
        if (!m_ownChange)
            m_rowsKnown = false;
    };
    // Rows that came, went or got another record from elsewhere may no longer be one per
    // record of the store: such a list is refilled rather than added to.
    const auto changed = [this] {
        if (!m_ownChange) {
            m_rowsKnown = false;
            m_rowsMatchStore = false;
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
    const auto it = m_rowOfId.constFind(id);
    if (it == m_rowOfId.constEnd())
        return -1;
    // A row rewritten behind the list's back: learn once more rather than answer wrong.
    if (idOfRow(it.value()) != id) {
        learnRows();
        return m_rowOfId.value(id, -1);
    }
    return it.value();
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

void CallLogTableWidget::selectRows(const QList<int> &rows)
{
    QItemSelectionModel *selection = selectionModel();
    if (!selection || rows.isEmpty())
        return;
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    // Neighbouring rows become one range: a whole list selected is a single range.
    QItemSelection wanted;
    const int lastColumn = columnCount() - 1;
    int index = 0;
    while (index < sorted.size()) {
        const int top = sorted.at(index);
        int bottom = top;
        while (index + 1 < sorted.size() && sorted.at(index + 1) <= bottom + 1)
            bottom = sorted.at(++index);
        ++index;
        if (top >= 0 && bottom < rowCount())
            wanted.append(
                QItemSelectionRange(model()->index(top, 0), model()->index(bottom, lastColumn)));
    }
    const QSignalBlocker quiet(this);
    selection->select(wanted, QItemSelectionModel::Select);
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
    table->setItem(row, 0, CallLogTableItem::nameCell(name, icon, record, record->id));
    table->setItem(row, 1, CallLogTableItem::timeCell(wallClock, record->id));
    table->setItem(row, 2, CallLogTableItem::textCell(record->duration));
    table->setItem(row, 3, CallLogTableItem::textCell(record->callTypeText));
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
    const bool ownChange = std::exchange(m_ownChange, true);
    const auto endChange = qScopeGuard([this, ownChange] { m_ownChange = ownChange; });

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
    QHeaderView *header = horizontalHeader();
    const int rows = rowCount();
    if (!m_owner || !m_rowsMatchStore || ids.isEmpty() || ids.size() > kMaxSingleRows || rows == 0
        || !isSortingEnabled() || records.size() != rows + ids.size())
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

    const bool currentVisible = currentIsVisible();
    const bool ownChange = std::exchange(m_ownChange, true);
    const auto endChange = qScopeGuard([this, ownChange] { m_ownChange = ownChange; });
    // New calls put the list back newest first, whatever it was sorted by. The rows move as
    // they are, so the selection and the current row stay with their calls; the header is
    // silent meanwhile, so the table does not sort a second time.
    if (header->sortIndicatorSection() != kTimeColumn
        || header->sortIndicatorOrder() != Qt::DescendingOrder) {
        const QSignalBlocker silent(header);
        sortItems(kTimeColumn, Qt::DescendingOrder);
    }
    const int section = kTimeColumn;
    const Qt::SortOrder order = Qt::DescendingOrder;
    std::sort(added.begin(), added.end(),
              [](const CallLogRecord *a, const CallLogRecord *b) { return a->id < b->id; });
    // A row put in next to a selected one splits its selection range, and the selection model
    // tells of that as a change although the same rows stay selected: the list's selection
    // signal stays quiet meanwhile, the caller runs its selection handling once for the batch.
    const QSignalBlocker quietSelection(this);
    for (CallLogRecord *record : std::as_const(added)) {
        const qint64 wallClock = CallLogTime::startOf(record);
        // The new row's time cell, compared as the table's own sort does.
        const std::unique_ptr<QTableWidgetItem> probe(
            CallLogTableItem::timeCell(wallClock, record->id));
        // True when the row belongs before the new one: newer, or of the same second and the
        // later id.
        const auto before = [&](int row) {
            const QTableWidgetItem *cell = item(row, section);
            if (!cell)
                return false;
            if (*probe < *cell)
                return true;
            if (*cell < *probe)
                return false;
            return idOfRow(row) > record->id;
        };
        int low = 0;
        int high = rowCount();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (before(middle))
                low = middle + 1;
            else
                high = middle;
        }
        // Without the sort column named for a moment the table neither searches the column
        // for the row nor moves it; the header is silent meanwhile, so nothing sorts.
        const QSignalBlocker silent(header);
        header->setSortIndicator(-1, order);
        insertRow(low);
        placeRow(low, record, wallClock);
        header->setSortIndicator(section, order);
    }
    // Rows after the new ones moved down: the list learns them again when next asked.
    m_rowsKnown = false;
    if (currentVisible && !currentIsVisible())
        scrollTo(currentIndex(), QAbstractItemView::EnsureVisible);
    return true;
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
    const bool ownChange = std::exchange(m_ownChange, true);
    const auto endChange = qScopeGuard([this, ownChange] { m_ownChange = ownChange; });
    const QSignalBlocker quietSelection(this);
    // The time cell stays: the sorted column is not touched, so nothing moves.
    for (const auto &[row, record] : std::as_const(rows)) {
        setItem(row, kNameColumn,
                CallLogTableItem::nameCell(m_owner->shownName(record),
                                           m_owner->recordIcon(record->iconPath), record,
                                           record->id));
        setItem(row, 2, CallLogTableItem::textCell(record->duration));
        setItem(row, 3, CallLogTableItem::textCell(record->callTypeText));
    }
    return true;
}

void CallLogTableWidget::resortNewestFirst()
{
    const bool currentWasVisible = currentIsVisible();
    sortByColumn(kTimeColumn, Qt::DescendingOrder);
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
    if (!m_owner || !m_rowsMatchStore || rowCount() != records.size() || !isSortingEnabled())
        return false;
    // A list the user sorted otherwise goes back newest first, as a refill would put it.
    const bool resort = !showsStoreNewestFirst(records);
    if (resortLater)
        *resortLater = resort;
    const auto resortNow = [this, resortLater] {
        if (!resortLater)
            resortNewestFirst();
    };
    QList<QPair<int, CallLogRecord *>> renamed;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        const QTableWidgetItem *cell = item(row, kNameColumn);
        CallLogRecord *record = cell ? CallLogTableItem::recordOf(cell) : nullptr;
        if (!record || records.value(record->id) != record)
            return false;
        if (cell->text() != m_owner->shownName(record)) {
            // A cell made anew would move at once in a list sorted by name.
            if (resort && cell->type() != CallLogTableItem::ItemType)
                return false;
            renamed.append({row, record});
        }
    }
    if (renamed.isEmpty()) {
        if (resort)
            resortNow();
        return true;
    }
    {
        const bool ownChange = std::exchange(m_ownChange, true);
        const auto endChange = qScopeGuard([this, ownChange] { m_ownChange = ownChange; });
        const QSignalBlocker quietSelection(this);
        // Renaming moves no row even when the list is sorted by name: the sort below (or none,
        // by the unchanged time column) sets the order; the view repaints once.
        const QSignalBlocker quietCells(model());
        for (const auto &[row, record] : std::as_const(renamed)) {
            QTableWidgetItem *cell = item(row, kNameColumn);
            // Our own cells take the new text as they are; any other is made anew.
            if (cell->type() == CallLogTableItem::ItemType
                && static_cast<CallLogTableItem *>(cell)->setTextQuietly(
                    m_owner->shownName(record)))
                continue;
            setItem(row, kNameColumn,
                    CallLogTableItem::nameCell(m_owner->shownName(record),
                                               m_owner->recordIcon(record->iconPath), record,
                                               record->id));
        }
    }
    if (resort)
        resortNow();
    viewport()->update();
    return true;
}

void CallLogTableWidget::refreshTexts()
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_owner))
        return;
    const bool ownChange = std::exchange(m_ownChange, true);
    const auto endChange = qScopeGuard([this, ownChange] { m_ownChange = ownChange; });
    bool namesChanged = false;
    bool typesChanged = false;
    for (int row = 0; row < rowCount(); ++row) {
        QTableWidgetItem *name = item(row, kNameColumn);
        const CallLogRecord *record = CallLogTableItem::recordOf(name);
        if (!record)
            continue;
        // The texts and the icon (mirrored or not) follow the language and its direction.
        const QString shown = m_owner->shownName(record);
        const QIcon icon = m_owner->recordIcon(record->iconPath);
        if (name->text() != shown)
            namesChanged = true;
        if (name->type() == CallLogTableItem::ItemType) {
            static_cast<CallLogTableItem *>(name)->setTextQuietly(shown);
            static_cast<CallLogTableItem *>(name)->setIconQuietly(icon);
        } else {
            name->setText(shown);
            name->setIcon(icon);
        }
        QTableWidgetItem *type = item(row, kCallTypeColumn);
        if (!type)
            continue;
        if (type->text() != record->callTypeText)
            typesChanged = true;
        if (type->type() != CallLogTableItem::ItemType
            || !static_cast<CallLogTableItem *>(type)->setTextQuietly(record->callTypeText))
            type->setText(record->callTypeText);
    }
    // Sorted by a column whose texts changed, the list sorts again; otherwise its order holds.
    const QHeaderView *header = horizontalHeader();
    const int section = header->sortIndicatorSection();
    if (isSortingEnabled()
        && ((section == kNameColumn && namesChanged)
            || (section == kCallTypeColumn && typesChanged)))
        sortItems(section, header->sortIndicatorOrder());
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

void CallLogTableWidget::dropRows()
{
    const bool ownChange = std::exchange(m_ownChange, true);
    const auto endChange = qScopeGuard([this, ownChange] { m_ownChange = ownChange; });
    const QSignalBlocker quiet(this);
    clearContents();
    setRowCount(0);
    setSortingEnabled(false);
    forgetRows();
    m_rowsKnown = true;
    m_rowsMatchStore = false;
}
