#ifndef CALLLOGTABLEWIDGET_H
#define CALLLOGTABLEWIDGET_H

#include "CallLogExport.h"

#include <QtGui/QIcon>
#include <QtWidgets/QTableWidget>

class CallLogDlg;
struct CallLogRecord;

// One cell of a list. It holds what the list shows in plain members rather than a list of
// variants (a list has four cells per call, in two lists), and the time column keeps its
// wall-clock start as a number, so sorting compares numbers instead of texts. data() gives
// the values the standard item would hold; any setData() first turns the cell into a
// standard item and then behaves as QTableWidgetItem does.
class CALLLOG_EXPORT CallLogTableItem : public QTableWidgetItem
{
public:
    static constexpr int ItemType = QTableWidgetItem::UserType + 1;
    static constexpr qint64 NoTime = -1;

    // Column 0: the shown name, the record's icon and the record as user data.
    static CallLogTableItem* nameCell(const QString& text, const QIcon& icon,
                                      CallLogRecord* record, int recordId);
    // Column 1: a local start time as yyyyMMddhhmmss (see wallClockKey), or NoTime for a
    // time that cannot be read (shown as an empty cell).
    static CallLogTableItem* timeCell(qint64 wallClock);
    // Columns 2 and 3: a text and the user data 0.
    static CallLogTableItem* textCell(const QString& text);

    // The wall-clock number of a "yyyyMMddhhmmss" start time: the same date and time as the
    // local QDateTime parsed from it with that pattern, NoTime when that is invalid.
    static qint64 wallClockKey(const QString& text);

    QVariant data(int role) const override;
    void setData(int role, const QVariant& value) override;
    bool operator<(const QTableWidgetItem& other) const override;
    QTableWidgetItem* clone() const override;

    // The row's record of a column 0 cell (null for other cells).
    CallLogRecord* record() const;
    // The record id a name cell was made for; -1 once it became a standard item.
    int recordId() const { return m_cell == Cell::Name ? m_id : -1; }
    // The sort number of a time cell, false when the cell has none.
    bool timeKey(qint64* key) const;

private:
    enum class Cell : quint8 { Standard, Name, Time, Text };

    CallLogTableItem(Cell cell);
    void makeStandard();

    QString m_text;
    QIcon m_icon;
    qint64 m_value = 0; // the record's address (name) or the wall-clock number (time)
    int m_id = -1;
    Cell m_cell = Cell::Standard;
};

// One list of calls. Mouse presses, moves and releases select rows in the window's own way
// and keep the toolbar and the preview in step through the owning window.
class CALLLOG_EXPORT CallLogTableWidget : public QTableWidget
{
    Q_OBJECT

public:
    CallLogTableWidget();
    ~CallLogTableWidget() override;

    CallLogDlg* m_callLogDlg = nullptr; // the owning window, not owned; set by its builder
    // False only when the last press hit column 0 to the right of the cell's content: a
    // drag from there adds every row it passes over.
    bool m_skipDragSelect = false;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Rows collected by the drag that began at the last press. Qt's own drag handling
    // replaces the whole selection on every move, so they are selected again after it.
    QList<int> m_dragRows;
};

#endif // CALLLOGTABLEWIDGET_H
