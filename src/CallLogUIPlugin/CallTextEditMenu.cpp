// The preview pane's context menu, in the host's language. Only Copy and Select All do
// anything: the pane is read-only, so the editing entries are shown for familiarity and stay
// disabled.

#include "CallTextEdit.h"

#include "CallLogConstants.h"
#include "CallLogTrace.h"

#include <QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocumentFragment>
#include <QtWidgets/QMenu>

// Builds the preview's six actions once, then at each request brings their texts and enabled
// states up to date and runs them in a temporary menu. RightClickActionsForPreview has to come
// before ShowContextMenu, which gives up without the actions; setMenuLanguage skips null actions
// and menuAction hands them out as null. The actions belong to the pane and outlive each menu, so
// their connections are made only here.
void CallTextEdit::RightClickActionsForPreview()
{
    CALLLOG_TRACE(lcCallLogWindow);
    m_pasteAction = new QAction(QStringLiteral("Paste"), this);
    m_deleteAction = new QAction(QStringLiteral("Delete"), this);
    m_selectAllAction = new QAction(QStringLiteral("Select All"), this);
    m_undoAction = new QAction(QStringLiteral("Undo"), this);
    m_cutAction = new QAction(QStringLiteral("Cut"), this);
    m_copyAction = new QAction(QStringLiteral("Copy"), this);

    m_undoAction->setObjectName(QStringLiteral("CallLineEdit_Undo"));
    m_cutAction->setObjectName(QStringLiteral("CallLineEdit_Cut"));
    m_pasteAction->setObjectName(QStringLiteral("CallLineEdit_Paste"));
    m_deleteAction->setObjectName(QStringLiteral("CallLineEdit_Delete"));
    m_copyAction->setObjectName(QStringLiteral("CallLineEdit_Copy"));
    m_selectAllAction->setObjectName(QStringLiteral("CallLineEdit_SelectAll"));

    // Needs the actions to exist, since it skips null ones; the English texts given above last
    // only until this call.
    setMenuLanguage();
    connect(m_copyAction, &QAction::triggered, this, &CallTextEdit::copyTextEdit);
    connect(m_selectAllAction, &QAction::triggered, this, &CallTextEdit::selectAllTextEdit);
}

void CallTextEdit::ShowContextMenu(const QPoint &pos)
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_undoAction, m_cutAction, m_copyAction, m_pasteAction,
                         m_deleteAction, m_selectAllAction))
        return;
    if (!CALLLOG_REQUIRE(lcCallLogWindow, QGuiApplication::clipboard()))
        return;

    // The language may have changed since the menu was last open.
    setMenuLanguage();
    const QTextCursor cursor = textCursor();
    const QString all = toPlainText();
    m_copyAction->setEnabled(!cursor.selectedText().isEmpty());
    m_undoAction->setEnabled(false);
    m_cutAction->setEnabled(false);
    m_deleteAction->setEnabled(false);
    m_pasteAction->setEnabled(false);
    // Both sides are plain text with newlines between paragraphs; selectedText() has U+2029 there
    // and would not match a text of several paragraphs. With "ab\ncd" wholly selected the two are
    // equal and the entry is off; with only "ab" selected it is on.
    m_selectAllAction->setEnabled(!all.isEmpty() && all != cursor.selection().toPlainText());

    // A menu does not own actions added this way, so destroying it on return leaves them to the
    // pane for the next opening.
    QMenu menu(this);
    menu.addAction(m_undoAction);
    menu.addSeparator();
    menu.addAction(m_cutAction);
    menu.addAction(m_copyAction);
    menu.addAction(m_pasteAction);
    menu.addAction(m_deleteAction);
    menu.addSeparator();
    menu.addAction(m_selectAllAction);
    // Blocks until the menu closes, so a chosen entry's slot has run before this method returns.
    menu.exec(mapToGlobal(pos));
}

void CallTextEdit::setMenuLanguage()
{
    const std::pair<QAction *, const char *> entries[] = {
        {m_undoAction, "IDS_PREVIEW_UNDO"},     {m_cutAction, "IDS_PREVIEW_CUT"},
        {m_copyAction, "IDS_PREVIEW_COPY"},     {m_pasteAction, "IDS_PREVIEW_PASTE"},
        {m_deleteAction, "IDS_PREVIEW_DELETE"}, {m_selectAllAction, "IDS_PREVIEW_SELECTALL"},
    };
    for (const auto &[action, key] : entries) {
        if (action)
            action->setText(CallLogUi::Tr::text(key));
    }
}

QAction *CallTextEdit::menuAction(MenuEntry entry) const
{
    switch (entry) {
    case MenuEntry::Undo:
        return m_undoAction;
    case MenuEntry::Cut:
        return m_cutAction;
    case MenuEntry::Copy:
        return m_copyAction;
    case MenuEntry::Paste:
        return m_pasteAction;
    case MenuEntry::Delete:
        return m_deleteAction;
    case MenuEntry::SelectAll:
        return m_selectAllAction;
    }
    // Reached only by a value outside the enumeration, such as a cast integer.
    return nullptr;
}

void CallTextEdit::copyTextEdit()
{
    CALLLOG_TRACE(lcCallLogWindow);
    copy();
}

void CallTextEdit::selectAllTextEdit()
{
    CALLLOG_TRACE(lcCallLogWindow);
    selectAll();
}
