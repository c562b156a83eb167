#ifndef CALLLOGTABLEITEM_H
#define CALLLOGTABLEITEM_H

#include "CallLogExport.h"
#include "CallLogTime.h"

#include <QtCore/QDateTime>
#include <QtGui/QIcon>
#include <QtWidgets/QTableWidgetItem>

struct CallLogRecord;

// One cell of a list. It holds what the list shows in plain members rather than a list of
// variants (a list has four cells per call, in two lists), and the time column keeps its
// wall-clock start as a number, so sorting compares numbers instead of texts. data() gives
// the values the standard item would hold; any setData() first turns the cell into a
// standard item and then behaves as QTableWidgetItem does.
//
// What follows the language or the layout direction is read as the cell is shown, so a
// language switch rewrites no cell: the call type cell shows its record's call type text,
// and a name cell in a list with an owner takes its icon, and the name of a call without a
// name or number, from the owner.
class CALLLOG_EXPORT CallLogTableItem : public QTableWidgetItem
{
public:
    static constexpr int ItemType = QTableWidgetItem::UserType + 1;
    static constexpr qint64 NoTime = CallLogTime::NoTime;

    // Column 0: the shown name, the record's icon and the record as user data. A cell that
    // followsLanguage shows the owner's name for the record (the text of a call without a
    // name or number, which the language sets) and keeps text only for outside a list.
    static CallLogTableItem *nameCell(const QString &text, const QIcon &icon, CallLogRecord *record,
                                      int recordId, bool followsLanguage = false);
    // Column 1: a local start time as yyyyMMddhhmmss (see CallLogTime), or NoTime for a
    // time that cannot be read (shown as an empty cell). Two cells of the same time that both
    // know their record id order by it, so calls of the same second always sort the same way.
    static CallLogTableItem *timeCell(qint64 wallClock, int recordId = -1);
    // Column 2: a text and the user data 0.
    static CallLogTableItem *textCell(const QString &text);
    // Column 3: the record's call type text, read as shown, and the user data 0. The record
    // outlives the cell, as it outlives its name cell.
    static CallLogTableItem *typeCell(const CallLogRecord *record);

    QVariant data(int role) const override;
    void setData(int role, const QVariant &value) override;
    bool operator<(const QTableWidgetItem &other) const override;
    QTableWidgetItem *clone() const override;

    // The row's record of a column 0 cell (null for other cells).
    CallLogRecord *record() const;
    // The record any table cell refers to (column 0's Qt::UserRole), or null.
    static CallLogRecord *recordOf(const QTableWidgetItem *item);
    // Sets the shown text of a name or text cell without the model's change notice: the list
    // repaints the cells it rewrites itself, and a notice would make the table look the cell
    // up by a walk through its items once rows were put in. False for any other cell (a call
    // type cell follows its record).
    bool setTextQuietly(const QString &text, bool followsLanguage = false);
    // The same for a name cell's icon.
    bool setIconQuietly(const QIcon &icon);
    // The record id a name cell was made for; -1 once it became a standard item.
    int recordId() const { return m_cell == Cell::Name ? m_id : -1; }
    // The sort number of a time cell, and the record id it breaks ties by (-1 when it has
    // none); false when the cell has no sort number.
    bool timeKey(qint64 *key, int *id = nullptr) const;

private:
    enum class Cell : quint8 { Standard, Name, Time, Text, Type };

    QString accessibleText() const;
    QString shownName() const;
    QVariant shownIcon() const;

    CallLogTableItem(Cell cell);
    void makeStandard();

    QString m_text;
    QIcon m_icon;
    qint64 m_value = 0; // the record's address (name, type) or the wall-clock number (time)
    int m_id = -1;
    Cell m_cell = Cell::Standard;
    bool m_followsLanguage = false;
};

#endif // CALLLOGTABLEITEM_H
