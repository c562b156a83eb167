// Keyboard use of the window: Tab moves between the tree, the list on show and the preview
// (arrows move inside each), and Shift+F10 or the Menu key opens the focused pane's context
// menu.

#include "CallLogDlg.h"

#include "CallLogTableWidget.h"
#include "CallLogTrace.h"
#include "CallTextEdit.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidget>

void CallLogDlg::setFocusOrder()
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callRecordMenuTree, m_callLogTable,
                         m_callRecordDetailsEdit))
        return;
    // Tab would otherwise walk the cells and never leave the list.
    m_callLogTable->setTabKeyNavigation(false);
    m_callLogTable->setFocusPolicy(Qt::StrongFocus);
    // Read-only, but its text can be selected and copied from the keyboard too.
    m_callRecordDetailsEdit->setTextInteractionFlags(Qt::TextSelectableByMouse
                                                     | Qt::TextSelectableByKeyboard);
    m_callRecordDetailsEdit->setTabChangesFocus(true);
    QWidget::setTabOrder(m_callRecordMenuTree, m_callLogTable);
    QWidget::setTabOrder(m_callLogTable, m_callRecordDetailsEdit);
}

void CallLogDlg::openContextMenuFromKeyboard()
{
    CALLLOG_TRACE(lcCallLogWindow);
    // On X the Menu key also arrives as a context menu event, which has opened the menu
    // already: a second one would replace it.
    if (QApplication::activePopupWidget())
        return;
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return;
    if (m_callRecordDetailsEdit
        && (focus == m_callRecordDetailsEdit || m_callRecordDetailsEdit->isAncestorOf(focus))) {
        // At the text cursor, as a mouse user would open it over the text.
        showTextEditContextMenu(m_callRecordDetailsEdit->cursorRect().center());
        return;
    }
    CallLogTableWidget *table = m_callLogTable;
    if (!table || (focus != table && !table->isAncestorOf(focus)))
        return;
    // At the current row; with none, at the first selected row, else at the list's top.
    QModelIndex index = table->currentIndex();
    if (!index.isValid() && !table->selectedItems().isEmpty()) {
        const QTableWidgetItem *first = table->selectedItems().first();
        index = table->model()->index(first->row(), first->column());
    }
    const QPoint pos = index.isValid() ? table->visualRect(index).center() : QPoint(0, 0);
    showTableContextMenu(pos);
}
