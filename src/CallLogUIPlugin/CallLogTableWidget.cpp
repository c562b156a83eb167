#include "CallLogTableWidget.h"

#include "CallLogDlg.h"
#include "CallLogTrace.h"
#include "CallTextEdit.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QTreeWidget>

using namespace CallLogUi;

namespace {

void logStart(const char* function, int line)
{
    qCDebug(lcCallLogWindow, "Start of %s: %s: %d: ", __FILE__, function, line);
}

void logEnd(const char* function, int line)
{
    qCDebug(lcCallLogWindow, "End of %s: %s: %d: ", __FILE__, function, line);
}

} // namespace

CallLogTableWidget::CallLogTableWidget()
    : QTableWidget(nullptr)
{
}

CallLogTableWidget::~CallLogTableWidget() = default;

void CallLogTableWidget::mousePressEvent(QMouseEvent* event)
{
    logStart(__func__, __LINE__);
    if (!m_callLogDlg) {
        // Without its window the table cannot keep the commands in step: swallow the press.
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    QTableWidgetItem* item = itemAt(pos);
    if (!index.isValid()) {
        setCurrentCell(-1, -1);
        m_callLogDlg->disableToolBarItem(CmdDelete);
        m_callLogDlg->disableToolBarItem(CmdCall);
        m_callLogDlg->disableToolBarItem(CmdVideoCall);
        m_callLogDlg->disableToolBarItem(CmdSendSms);
        m_callLogDlg->disableToolBarItem(CmdSaveNumber);
    }
    const int contentWidth = item ? sizeHintForIndex(indexFromItem(item)).width() : -1;
    const int column = item && item->tableWidget() ? item->column() : -1;
    m_skipDragSelect = !(contentWidth < pos.x() && column == 0);
    m_dragRows.clear();
    QTableWidget::mousePressEvent(event);
    logEnd(__func__, __LINE__);
}

void CallLogTableWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (!m_skipDragSelect) {
        // A drag from the blank part of the name column collects every row it touches; the
        // rows stay selected when the pointer moves back.
        QTableWidgetItem* item = itemAt(event->position().toPoint());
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

void CallLogTableWidget::mouseReleaseEvent(QMouseEvent* event)
{
    logStart(__func__, __LINE__);
    QTableWidget::mouseReleaseEvent(event);
    if (!m_callLogDlg) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    const bool hit = indexAt(event->position().toPoint()).isValid();
    const int rows = int(selectedItems().size()) / ColumnCount;
    if (rows >= 2) {
        if (m_callLogDlg->m_networkStatus)
            m_callLogDlg->enableToolBarItem(CmdSendSms);
        m_callLogDlg->enableToolBarItem(CmdDelete);
        m_callLogDlg->disableToolBarItem(CmdCall);
        m_callLogDlg->disableToolBarItem(CmdVideoCall);
        m_callLogDlg->disableToolBarItem(CmdSaveNumber);
        if (m_callLogDlg->m_callRecordDetailsEdit)
            m_callLogDlg->m_callRecordDetailsEdit->setPlainText(QString());
    }
    if (!hit) {
        if (rows == 0) {
            m_callLogDlg->disableToolBarItem(CmdDelete);
            m_callLogDlg->disableToolBarItem(CmdCall);
            m_callLogDlg->disableToolBarItem(CmdVideoCall);
            m_callLogDlg->disableToolBarItem(CmdSendSms);
            m_callLogDlg->disableToolBarItem(CmdSaveNumber);
        }
        QTreeWidgetItem* current = m_callLogDlg->m_callRecordMenuTree
                                       ? m_callLogDlg->m_callRecordMenuTree->currentItem()
                                       : nullptr;
        if (!current) {
            CALLLOG_ARG_NULL(lcCallLogWindow);
            return;
        }
        m_callLogDlg->loadPreviewOnTreeNodeClick(current->data(0, Qt::DisplayRole).toString());
    }
    logEnd(__func__, __LINE__);
}
