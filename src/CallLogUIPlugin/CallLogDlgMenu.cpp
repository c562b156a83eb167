// The call list's context menu (built anew on every request from the configured menu keys),
// the command shortcuts with their keys from the translation service, the shortcut hints in the
// toolbar tooltips, and Ctrl+A.

#include "CallLogDlg.h"

#include "CallLogConstants.h"
#include "CallLogLogic.h"
#include "CallLogTableWidget.h"
#include "CallLogText.h"
#include "CallLogTrace.h"
#include "CallTextEdit.h"

#include <host/CommonUtils.h>

#include <QAction>
#include <QShortcut>
#include <QtCore/QScopeGuard>
#include <QtCore/QTime>
#include <QtGui/QIcon>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QMenu>

#include <utility>
#include <vector>

namespace {

const QString kSeparatorKey = QStringLiteral("IDS_SEPARATOR");

} // namespace

void CallLogDlg::showTableContextMenu(const QPoint &pos)
{
    CALLLOG_TRACE(lcCallLogWindow);
    // The menu on screen is not rebuilt under itself (its actions would go while it runs).
    if (m_tableContextMenu && m_tableContextMenu->isVisible())
        return;
    createTableRightClickAction();
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_tableContextMenu, m_callLogTable))
        return;
    if (m_callLogTable->rowCount() == 0) {
        if (m_ActionClear)
            m_ActionClear->setEnabled(false);
        CALLLOG_LINE(lcCallLogWindow, "Row Count == 0 : %s: %s: %s %d");
        return;
    }
    // Each entry as its command's rule says, like the toolbar button and the shortcut.
    m_commands.applyToMenu({
        {m_ActionCall, CallLogUi::CmdCall},
        {m_ActionVideoCall, CallLogUi::CmdVideoCall},
        {m_ActionSendSms, CallLogUi::CmdSendSms},
        {m_ActionSaveNumber, CallLogUi::CmdSaveNumber},
        {m_ActionDelete, CallLogUi::CmdDelete},
        {m_ActionClear, CallLogUi::CmdClear},
    });

    m_tableContextMenu->exec(m_callLogTable->viewport()->mapToGlobal(pos));
}

void CallLogDlg::createTableRightClickAction()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogLogic))
        return;
    // Each request builds a new menu; the previous one and its actions are not used again.
    delete m_tableContextMenu;
    m_tableContextMenu = nullptr;
    for (QAction **action : {&m_ActionCall, &m_ActionVideoCall, &m_ActionSendSms,
                             &m_ActionSaveNumber, &m_ActionDelete, &m_ActionClear}) {
        delete *action;
        *action = nullptr;
    }

    // The menu belongs to the table on show; should that table go first, the guarded pointer
    // forgets the menu, so no command closes a deleted one.
    m_tableContextMenu = new QMenu(m_callLogTable);

    QString text;
    QKeySequence sequence;
    // No menu section read: a menu without entries.
    const QVector<QString> keys =
        m_callLogLogic->menuKeys() ? *m_callLogLogic->menuKeys() : QVector<QString>();
    for (const QString &key : keys) {
        if (key == kSeparatorKey) {
            createActionForMenu(text, key, nullptr);
        } else {
            CallLogUi::Tr::text(key, text, sequence);
            createActionForMenu(text, key, &sequence);
        }
    }
}

void CallLogDlg::createActionForMenu(const QString &text, const QString &key,
                                     QKeySequence *sequence)
{
    if (text.isEmpty()) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_tableContextMenu))
        return;
    if (key == kSeparatorKey) {
        m_tableContextMenu->addSeparator();
        return;
    }

    struct Entry
    {
        const char *key;
        QAction *CallLogDlg::*member;
        const char *objectName;
        void (CallLogDlg::*slot)();
        int command;
    };
    static const Entry entries[] = {
        {"IDS_CDMENU_CALL", &CallLogDlg::m_ActionCall, "m_ActionCall",
         &CallLogDlg::onButtonClickedCall, CallLogUi::CmdCall},
        {"IDS_CDMENU_Video_CALL", &CallLogDlg::m_ActionVideoCall, "m_ActionVideoCall",
         &CallLogDlg::onButtonClickedVideoCall, CallLogUi::CmdVideoCall},
        {"IDS_SEND_MSG", &CallLogDlg::m_ActionSendSms, "m_ActionSendSms",
         &CallLogDlg::onButtonClickedSendSms, CallLogUi::CmdSendSms},
        {"IDS_CDMENU_SAVENUMBER", &CallLogDlg::m_ActionSaveNumber, "m_ActionSaveNumber",
         &CallLogDlg::onButtonClickedSaveNumber, CallLogUi::CmdSaveNumber},
        {"IDS_CDMENU_DELETE", &CallLogDlg::m_ActionDelete, "m_ActionDelete",
         &CallLogDlg::onButtonClickedDelete, CallLogUi::CmdDelete},
        {"IDS_CDMENU_CLEAR", &CallLogDlg::m_ActionClear, "m_ActionClear",
         &CallLogDlg::onButtonClickedClear, CallLogUi::CmdClear},
    };
    const Entry *entry = nullptr;
    for (const Entry &candidate : entries) {
        if (key == QLatin1String(candidate.key))
            entry = &candidate;
    }
    if (!entry)
        return;

    QAction *action = new QAction(text, this);
    this->*(entry->member) = action;
    const bool isVideoCall = entry->member == &CallLogDlg::m_ActionVideoCall;
    // The video call entry never shows a shortcut, though its shortcut key works.
    if (!isVideoCall && sequence)
        action->setShortcut(*sequence);
    action->setObjectName(QLatin1String(entry->objectName));
    m_tableContextMenu->addAction(action);
    // Entries whose peer or call kind is not available are built but left out of the menu.
    if (!m_commands.offered(entry->command)) {
        action->setEnabled(false);
        m_tableContextMenu->removeAction(action);
    }
    connect(action, &QAction::triggered, this, entry->slot);
}

void CallLogDlg::supportShortCutKeys()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_shortcutCall, m_shortcutVideoCall, m_shortcutSendSms,
                         m_shortcutSaveNumber, m_shortcutDelete, m_shortcutClear, m_shortcutCtrlA))
        return;
    const QList<QPair<QShortcut *, QString>> shortcuts = {
        {m_shortcutCall, QStringLiteral("IDS_CDMENU_CALL")},
        {m_shortcutVideoCall, QStringLiteral("IDS_CDMENU_Video_CALL")},
        {m_shortcutSendSms, QStringLiteral("IDS_SEND_MSG")},
        {m_shortcutSaveNumber, QStringLiteral("IDS_CDMENU_SAVENUMBER")},
        {m_shortcutClear, QStringLiteral("IDS_CDMENU_CLEAR")},
        {m_shortcutDelete, QStringLiteral("IDS_CDMENU_DELETE")},
    };
    QString text;
    QKeySequence sequence;
    for (const auto &[shortcut, key] : shortcuts) {
        CallLogUi::Tr::text(key, text, sequence);
        shortcut->setKey(sequence);
    }
    m_shortcutCtrlA->setKey(QKeySequence(Qt::CTRL | Qt::Key_A));

    // The context menu from the keyboard, wherever the focus is inside the window.
    if (!m_shortcutContextMenu && m_callLogWidget) {
        m_shortcutContextMenu =
            new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), m_callLogWidget);
        m_shortcutMenuKey = new QShortcut(QKeySequence(Qt::Key_Menu), m_callLogWidget);
        for (QShortcut *shortcut : {m_shortcutContextMenu.data(), m_shortcutMenuKey.data()}) {
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
            connect(shortcut, &QShortcut::activated, this,
                    &CallLogDlg::openContextMenuFromKeyboard);
        }
    }
}

void CallLogDlg::appendShortcuts()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_toolBarButtonGroup))
        return;
    const QList<QPair<int, QString>> tooltips = {
        {CallLogUi::CmdDelete, QStringLiteral("IDS_CDBTN_DELETERECORD")},
        {CallLogUi::CmdClear, QStringLiteral("IDS_CDBTN_CLEARRECORD")},
        {CallLogUi::CmdSaveNumber, QStringLiteral("IDS_CDBTN_SAVENUMBER")},
        {CallLogUi::CmdSendSms, QStringLiteral("IDS_TB_SENDMSG")},
        {CallLogUi::CmdCall, QStringLiteral("IDS_CDBTN_MAKECALL")},
        {CallLogUi::CmdVideoCall, QStringLiteral("IDS_CDBTN_VIDEO_MAKECALL")},
    };
    for (const auto &[id, key] : tooltips) {
        QAbstractButton *button = m_toolBarButtonGroup->button(id);
        const bool always = id == CallLogUi::CmdDelete || id == CallLogUi::CmdClear;
        if (!always && (!checkPluginAvailability(id) || !button))
            continue;
        QString text;
        QKeySequence sequence;
        QString tooltip;
        if (CallLogUi::Tr::text(key, text, sequence))
            tooltip = text + QStringLiteral("  (")
                      + CallLogText::isolated(sequence.toString(QKeySequence::NativeText),
                                              CallLogText::Run::LeftToRight)
                      + QLatin1Char(')');
        else
            tooltip = text;
        if (button)
            button->setToolTip(tooltip);
    }
}

void CallLogDlg::onCtrlAPressed()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogTable))
        return;
    // In the preview Ctrl+A selects the preview's text, as in any text pane.
    if (m_callRecordDetailsEdit && m_callRecordDetailsEdit->hasFocus()) {
        m_callRecordDetailsEdit->selectAll();
        return;
    }
    CallLogTableWidget *const table = m_callLogTable;
    // Selecting everything must not run the preview for every row; the one connection is
    // restored on every way out.
    disconnect(table, &QTableWidget::itemSelectionChanged, nullptr, nullptr);
    const auto reconnect = qScopeGuard([this, table] {
        connect(table, &QTableWidget::itemSelectionChanged, this,
                &CallLogDlg::onTableSelectionChanged);
    });
    table->selectAll();

    const int rows = table->rowCount();
    m_commands.apply({CallLogUi::CmdDelete, CallLogUi::CmdSendSms, CallLogUi::CmdSaveNumber,
                      CallLogUi::CmdCall, CallLogUi::CmdVideoCall});
    if (rows > 1) {
        if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callRecordDetailsEdit))
            return;
        m_callRecordDetailsEdit->setPlainText(QString());
    }

    int marked = 0;
    // One path and icon for every call marked: looked up per call, they cost a tenth of a mark.
    ReadIcon read;
    read.path =
        CallLogUi::resourcePath(CommonUtils::GetPluginLibraryPath(), CallLogUi::ReadIconFile);
    read.icon = plainRecordIcon(read.path);
    // The unread missed calls are found first and told to the device in a run of their own,
    // in the same order: its look-ups then keep their pages in the cache instead of sharing it
    // with the walk of every row (at a million calls the loop takes a fifth less).
    std::vector<std::pair<CallLogRecord *, QTableWidgetItem *>> unread;
    bool recordless = false;
    for (int row = 0; row < table->rowCount() && !recordless; ++row) {
        QTableWidgetItem *item = table->item(row, 0);
        if (!item)
            continue;
        CallLogRecord *record = CallLogTableItem::recordOf(item);
        recordless = !record;
        if (record && record->logType == CALL_LOGUI_MISSED && record->isUnread)
            unread.emplace_back(record, item);
    }
    for (const auto &[record, item] : unread)
        marked += markRecordRead(record, item, &read) ? 1 : 0;
    if (recordless || marked > 0)
        table->viewport()->update();
    // The rows above the one without its call were marked; the command ends there.
    if (recordless)
        return;

    if (!notifyMissedCallsRead(marked))
        return;
    if (marked > 0 && m_callLogLogic) {
        // The twin list shows the same calls: only their icons changed, so a list that a
        // refill would leave as it is takes the icons alone (a refill of a million rows costs
        // seconds).
        CallLogTableWidget *all = m_callLogTables.value(CALL_LOGUI_ALL, nullptr);
        CallLogTableWidget *missed = m_callLogTables.value(CALL_LOGUI_MISSED, nullptr);
        if (m_currentLogType == CALL_LOGUI_MISSED) {
            if (!all || !all->showCurrentIcons(m_callLogLogic->allRecords()))
                syncAllCallTable();
        } else if (m_currentLogType == CALL_LOGUI_ALL) {
            if (!missed || !missed->showCurrentIcons(m_callLogLogic->missedRecords())) {
                QHash<int, CallLogRecord *> records = m_callLogLogic->missedRecords();
                syncCallLogTableWithBuffer(&records, CALL_LOGUI_MISSED);
            }
        }
    }
}
