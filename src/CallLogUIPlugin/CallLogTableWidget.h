#ifndef CALLLOGTABLEWIDGET_H
#define CALLLOGTABLEWIDGET_H

#include "CallLogExport.h"

#include <QtWidgets/QTableWidget>

class CallLogDlg;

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
