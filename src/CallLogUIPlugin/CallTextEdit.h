#ifndef CALLTEXTEDIT_H
#define CALLTEXTEDIT_H

#include "CallLogExport.h"

#include <QtWidgets/QTextEdit>

class QAction;

// The read-only preview pane. It owns the six actions of its context menu; only copy and
// select all ever do anything. The actions and the two slots are in CallTextEditMenu.cpp.
class CALLLOG_EXPORT CallTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit CallTextEdit(QWidget *parent = nullptr);
    ~CallTextEdit() override;

    // Creates the six actions as children of the pane (once, from the window's Init).
    void RightClickActionsForPreview();
    // Enables the actions for the current text and selection and runs the menu at pos
    // (widget coordinates).
    void ShowContextMenu(const QPoint &pos);
    // Sets the menu entries' texts in the host's language.
    void setMenuLanguage();

    // The context menu's entries, in the menu's order.
    enum class MenuEntry { Undo, Cut, Copy, Paste, Delete, SelectAll };
    // The action of an entry; null before RightClickActionsForPreview.
    QAction *menuAction(MenuEntry entry) const;

private slots:
    void copyTextEdit();
    void selectAllTextEdit();

private:
    QAction *m_undoAction = nullptr;
    QAction *m_cutAction = nullptr;
    QAction *m_copyAction = nullptr;
    QAction *m_pasteAction = nullptr;
    QAction *m_deleteAction = nullptr;
    QAction *m_selectAllAction = nullptr;
};

#endif // CALLTEXTEDIT_H
