#ifndef CALLLOGTABLEWIDGET_H
#define CALLLOGTABLEWIDGET_H

#include "CallLogExport.h"
#include "CallLogRowIndex.h"
#include "CallLogTableItem.h"

#include <QtCore/QHash>
#include <QtCore/QItemSelection>
#include <QtCore/QList>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QTableWidget>

#include <memory>
#include <utility>
#include <vector>

class CallLogListOwner;
class QTimer;
struct CallLogRecord;

// One list of calls. Every row knows the id of the record it shows, and the list keeps what
// the user chose (the selected records and the current one) by those ids through every
// refill and insert. Mouse presses, moves and releases select rows in the window's own way
// and keep the toolbar and the preview in step through the owning window.
class CALLLOG_EXPORT CallLogTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    CallLogTableWidget();
    ~CallLogTableWidget() override;

    // What the user has chosen in a list, by record id.
    struct Choice
    {
        QList<int> selectedIds; // in the order the table reports its selection
        int currentId = -1;
        int currentColumn = 0;
        bool currentVisible = false;
    };

    // --- Identity ---
    // The row that shows the record id, -1 when none does; no walk through the rows once the
    // list knows its rows (it learns them again in one pass after rows moved).
    int rowOfId(int id) const;
    // The record id of a row, -1 for a row without a record.
    int idOfRow(int row) const;
    Choice choice() const;
    // Selects the rows of the chosen records that are still shown and makes the chosen
    // current record current again (visible again when it was), as one selection change and
    // without the list's selection signal: the caller runs its selection handling once.
    // Returns the number of selected rows.
    int restoreChoice(const Choice &choice);
    // Adds rows to the selection in one operation, without the list's selection signal.
    void selectRows(const QList<int> &rows);
    // The id of the one call selected, -1 when none or more are; *count is 0, 1 or 2 (for
    // two or more) calls selected.
    int soleSelectedId(int *count = nullptr) const;
    // Selected cells divided by the column count.
    int selectedRowCount() const;

    // --- Filling ---
    // Fills the list from a store, newest first (calls of the same second as the device lists
    // them: the later id first), and keeps what the user chose. False when a null
    // record stopped the walk: the rows before it stay, in the store's order, unsorted.
    bool refill(const QHash<int, CallLogRecord *> &records);
    // The same with a choice taken earlier (before the records its rows showed were freed).
    bool refill(const QHash<int, CallLogRecord *> &records, const Choice &chosen);
    // Puts in the rows of records that are new in the store, each at its place newest first
    // (calls of the same second: the later id first), putting a list the user sorted
    // otherwise back newest first; the selection and the current row stay with their calls.
    // False, changing nothing, when that is not what the list needs (the rows do not match
    // the store plus these records, sorting off, a row without its time): the caller refills.
    bool putInNew(const QHash<int, CallLogRecord *> &records, const QList<int> &ids);
    // Shows the texts and icons of a new language or layout direction (the cells read them as
    // they are shown); sorts again when sorted by names (namesChanged) or call types
    // (typesChanged) and those texts changed.
    void refreshTexts(bool namesChanged, bool typesChanged);
    // The icon of a row's record again, from its icon path.
    void refreshIcon(int row);
    // Shows the records ids (changed in place, each still in the store) anew in their rows,
    // leaving the selection, the current row and every other row as they are. False, changing
    // nothing, when that is not what a refill would give (the list not shown newest first or
    // not one row per record of the store, a changed start time, too many at once): the
    // caller refills.
    bool showChanged(const QHash<int, CallLogRecord *> &records, const QList<int> &ids);
    // Gives every row whose record now has another name that name, the selection and the
    // current row staying with their calls; a list sorted otherwise is put back newest first,
    // as a refill would. False, changing nothing, when the list does not show one row per
    // record of the store with sorting on: the caller refills. With resortLater, a list
    // sorted otherwise keeps its order and *resortLater is set: the caller puts it back
    // newest first later (putBackNewestFirst).
    bool showCurrentNames(const QHash<int, CallLogRecord *> &records, bool *resortLater = nullptr);
    // Where renaming a list in parts stands.
    struct NamesProgress
    {
        int nextRow = 0;
        quint64 rowsSerial = 0;   // the list's rows as the last part left them
        quint64 shownRecords = 0; // a sum over the records of the rows gone through
    };
    enum class NamesShown { Done, Part, Refill };
    // The same in parts of at most rows rows, from progress->nextRow on; a list sorted
    // otherwise is always left to the caller (*resortLater). Part: rows are left for a later
    // call. A list whose rows changed in any way since the last part (put in, taken out,
    // moved, refilled) is gone through whole again in that call, from its first row.
    // Refill, the rows renamed so far kept: the list no longer shows one row per record of
    // the store.
    NamesShown showCurrentNames(const QHash<int, CallLogRecord *> &records, NamesProgress *progress,
                                int rows, bool *resortLater);
    // Sorts the list newest first unless its sort is no longer by section in order (sorted
    // anew since); false then.
    bool putBackNewestFirst(int section, Qt::SortOrder order);
    // A long list goes back newest first (a new call, or names changed while sorted by name)
    // in steps the event loop runs between, the rows on show first: meanwhile every row shows
    // one whole call, the selection and the current row stay with their calls, and the header
    // names the time column. Calls put in or taken out meanwhile start it again from the rows
    // as they are; renaming the rows finishes it first; a refill or a sort by the user ends
    // it, that order being the newer one.
    bool resortPending() const { return m_resort != nullptr; }
    // At most rows rows read or moved per step whatever the list's length; 0 (the default):
    // steps of a few milliseconds, from kSteppedResortRows rows on.
    void setResortSlice(int rows) { m_resortSlice = rows; }
    static constexpr int kSteppedResortRows = 32768;
    // Drops every row (their records are about to be freed) and hands back the cells, which
    // belong to no list any more: the caller frees them, on any thread.
    std::vector<QTableWidgetItem *> dropRows();
    // Takes out the rows of the records ids, which have left the store, in one removal per
    // run of neighbouring rows; the other rows keep their places and the selection. False,
    // changing nothing, when that is not what a refill would give (the list not shown newest
    // first with one row per record of the store and the leaving ones, or left empty): the
    // caller refills. Reads no record of a leaving row, so they may be freed already.
    bool takeOutRows(const QHash<int, CallLogRecord *> &records, const QList<int> &ids);
    // Shows the current icons of the store's records (their read state changed); nothing else
    // changes. False, changing nothing, when the list is not shown newest first with one row
    // per record of the store: the caller refills.
    bool showCurrentIcons(const QHash<int, CallLogRecord *> &records);

    // The four cells of a record's row, the one way a row is built: the shown name and icon
    // as the owner gives them, the start as a wall-clock number (CallLogTableItem::timeCell).
    static void fillRow(QTableWidget *table, int row, CallLogRecord *record, const QString &name,
                        const QIcon &icon, qint64 wallClock);

    // The owning window, not owned; set by its builder.
    void setOwner(CallLogListOwner *owner) { m_owner = owner; }
    CallLogListOwner *owner() const { return m_owner; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // A row by its time cell (newest first, ties the later id first) and where it is now.
    struct RowKey
    {
        qint64 wallClock;
        int id;
        int row;
    };
    static bool newerRow(const RowKey &a, const RowKey &b);
    class KeySort;
    static void sortRowsNewestFirst(std::vector<RowKey> *keys);
    const CallLogTableItem *timeCellOf(int row) const;
    // The keys of the rows from first to end, keys[row] (sized for them), or false where a row
    // has no time cell with a key.
    bool readRowKeys(std::vector<RowKey> *keys, int first, int end) const;
    void insertEach(const QList<CallLogRecord *> &added);
    bool arrangeNewestFirst(const QList<CallLogRecord *> &added, bool newestFirst);
    bool arrangeAtOnce(const QList<CallLogRecord *> &added, bool newestFirst);
    // Rows for the records added below the others (the sort column named nowhere meanwhile),
    // their keys in keys[row] after the keys of the rows above.
    void placeBelow(const QList<CallLogRecord *> &added, std::vector<RowKey> *keys);
    struct Resort;
    void startResort(const QList<CallLogRecord *> &added, bool newestFirst);
    // One step of the resort, or (not bounded) all that is left of it at once; true once it
    // is done.
    bool stepResort(bool bounded);
    // The rows on show, and those the current row will show, before all others.
    std::vector<int> rowsToPlaceFirst(const Resort &job) const;
    void continueResort();
    void finishResort();
    void cancelResort();
    // After rows moved (keys[new row].row is the old one): the selection and the current cell
    // go with their calls, in one change.
    void reselectMoved(const std::vector<RowKey> &keys, QList<int> selected,
                       const QModelIndex &current);
    QItemSelection rangesOf(QList<int> rows) const;
    void placeRow(int row, CallLogRecord *record, qint64 wallClock);
    void learnRows() const;
    void forgetRows();
    bool currentIsVisible() const;
    void resortNewestFirst();
    // Newest first, one row per record of the store it was filled from: a record's other
    // texts leave its row where it is (ties in time go by id).
    bool showsStoreNewestFirst(const QHash<int, CallLogRecord *> &records) const;

    CallLogListOwner *m_owner = nullptr;
    // False only when the last press hit column 0 to the right of the cell's content: a
    // drag from there adds every row it passes over.
    bool m_skipDragSelect = false;
    // Rows collected by the drag that began at the last press. Qt's own drag handling
    // replaces the whole selection on every move, so they are selected again after it.
    QList<int> m_dragRows;
    // Row of each shown record id; learned again when rows were put in, removed or moved.
    mutable CallLogRowIndex m_rowOfId;
    mutable bool m_rowsKnown = false;
    // True from a complete refill on while only this list changed its rows: one row per
    // record of the store it was filled from.
    bool m_rowsMatchStore = false;
    bool m_ownChange = false;
    std::unique_ptr<Resort> m_resort;
    QTimer *m_resortTimer = nullptr;
    int m_resortSlice = 0;
    // Counts the changes of the list's rows: each own change and each from elsewhere.
    quint64 m_rowsSerial = 0;
    // Marks what the list does until the guard goes as its own change (nested marks keep the
    // outer one).
    auto markOwnChange()
    {
        ++m_rowsSerial;
        return qScopeGuard(
            [this, outer = std::exchange(m_ownChange, true)] { m_ownChange = outer; });
    }
};

#endif // CALLLOGTABLEWIDGET_H
