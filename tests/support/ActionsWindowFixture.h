#ifndef TESTSUPPORT_ACTIONSWINDOWFIXTURE_H
#define TESTSUPPORT_ACTIONSWINDOWFIXTURE_H

// The call log window as the plug-in object sets it up (Init, AddListener, the device
// registration, ShowWindow into a frame), over a HostFixture and a TempDeviceDb, with the
// helpers the command tests need: clicks on list rows and tree items, context menus closed
// from a timer, row lookups by number. Header only: it is used by tests that link the plug-in
// library, which the testsupport library itself does not.
//
// Use: construct, adjust the host (settings, peers) or the device, then open().

#include "CallLogDlgProbe.h"
#include "DeviceFixture.h"
#include "HostFixture.h"

#include "CallLogDlg.h"
#include "CallLogLogic.h"
#include "CallLogTableWidget.h"
#include "CallTextEdit.h"

#include <devservice/devservice_control.h>
#include <host/Change.h>

#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTreeWidget>

#include <functional>
#include <memory>

class ActionsWindowFixture
{
public:
    ActionsWindowFixture(int received, int missed, int dialled)
        : m_db(received, missed, dialled)
    {}
    ~ActionsWindowFixture()
    {
        if (m_dlg) {
            CallLogLogic::Instance()->unSDKRegisterEvent();
            CallLogDlg::Destroy();
        }
    }
    ActionsWindowFixture(const ActionsWindowFixture &) = delete;
    ActionsWindowFixture &operator=(const ActionsWindowFixture &) = delete;

    // Builds and shows the window with network and modem available; false when something
    // needed for it is missing.
    bool open()
    {
        if (!m_db.isOpen())
            return false;
        m_dlg = CallLogDlg::GetInstance();
        m_dlg->Init();
        m_dlg->AddListener();
        CallLogLogic::Instance()->RegisterCallBack();
        m_frame.resize(900, 600);
        m_dlg->ShowWindow(&m_frame, QRect(0, 0, 900, 600));
        m_frame.show();
        if (!QTest::qWaitForWindowExposed(&m_frame))
            return false;
        // The command shortcuts only fire in the active window.
        m_frame.activateWindow();
        if (!QTest::qWaitForWindowActive(&m_frame))
            return false;
        m_dlg->OnNetworkStatusChanged(true);
        m_dlg->OnModemStatusChanged(true);
        m_dlg->SetCanSendSMS(true);
        DSC_JournalClear();
        return true;
    }

    HostFixture &host() { return m_host; }
    TempDeviceDb &db() { return m_db; }
    CallLogDlg *dlg() const { return m_dlg; }
    QWidget *frame() { return &m_frame; }
    CallLogTableWidget *table() const { return probe(m_dlg).callLogTable(); }
    CallLogTableWidget *tableOf(int kind) const { return probe(m_dlg).callLogTables().value(kind); }
    CallTextEdit *preview() const { return probe(m_dlg).callRecordDetailsEdit(); }

    static QString tr(const char *key)
    {
        return Change::tr(QLatin1String(key), QStringLiteral("CallLogUIPlugin"));
    }
    // The translation's shortcut, empty when it has none.
    static QKeySequence shortcutOf(const char *key)
    {
        QString text;
        QKeySequence sequence;
        Change::tr(QLatin1String(key), QStringLiteral("CallLogUIPlugin"), text, sequence);
        return sequence;
    }

    QTreeWidgetItem *treeItem(int kind) const { return m_dlg->treeItemOfKind(kind); }
    // Clicks the tree item of a list kind, as the user picks a list.
    void showList(int kind)
    {
        QTreeWidget *tree = probe(m_dlg).callRecordMenuTree();
        const QRect rect = tree->visualItemRect(treeItem(kind));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    }

    static CallLogRecord *recordAt(QTableWidget *table, int row)
    {
        return CallLogTableItem::recordOf(table->item(row, 0));
    }
    // The row of the shown list whose record has this id, or -1.
    int rowOfId(int id, QTableWidget *table = nullptr) const
    {
        QTableWidget *t = table ? table : this->table();
        for (int row = 0; row < t->rowCount(); ++row) {
            const CallLogRecord *record = recordAt(t, row);
            if (record && record->id == id)
                return row;
        }
        return -1;
    }
    // Clicks a row of the shown list in its time column (column 0 has a drag quirk).
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTableWidget *t = table();
        const QRect rect = t->visualRect(t->model()->index(row, 1));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, modifiers, rect.center());
    }
    // Selects the rows of these record ids with ctrl-clicks, in this order.
    void selectIds(const QList<int> &ids)
    {
        table()->clearSelection();
        bool first = true;
        for (int id : ids) {
            clickRow(rowOfId(id), first ? Qt::NoModifier : Qt::ControlModifier);
            first = false;
        }
    }

    // Record ids of the selected rows of the list on show, in the order the table reports
    // its selected cells.
    QList<int> selectedIds() const
    {
        QList<int> ids;
        for (const QTableWidgetItem *item : table()->selectedItems()) {
            const CallLogRecord *record = CallLogTableItem::recordOf(item);
            if (record && !ids.contains(record->id))
                ids.append(record->id);
        }
        return ids;
    }

    bool buttonEnabled(int id) const
    {
        QAbstractButton *button = probe(m_dlg).toolBarButtonGroup()
                                      ? probe(m_dlg).toolBarButtonGroup()->button(id)
                                      : nullptr;
        return button && button->isEnabled();
    }

    // Sends a context menu request to widget's viewport at pos and closes whatever popup
    // opens; true when one opened. Callers assert after this returns.
    static bool requestContextMenu(QWidget *viewport, const QPoint &pos,
                                   std::function<void(QMenu *)> inMenu = {})
    {
        bool opened = false;
        QTimer::singleShot(0, viewport, [&opened, inMenu] {
            QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            opened = true;
            if (inMenu)
                inMenu(menu);
            if (QApplication::activePopupWidget() == menu)
                menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
        QApplication::sendEvent(viewport, &event);
        QCoreApplication::processEvents();
        return opened;
    }
    // A context menu on a row of the shown list.
    bool requestTableMenu(int row, std::function<void(QMenu *)> inMenu = {})
    {
        QTableWidget *t = table();
        const QPoint pos =
            row >= 0 ? t->visualRect(t->model()->index(row, 1)).center() : QPoint(5, 5);
        return requestContextMenu(t->viewport(), pos, std::move(inMenu));
    }

    // Device journal entries of one function, as "arguments" texts.
    static QStringList journal(const char *function)
    {
        QStringList entries;
        int count = 0;
        DSC_JournalCount(&count);
        for (int i = 0; i < count; ++i) {
            DSC_JOURNAL_ENTRY entry{};
            if (DSC_JournalEntry(i, &entry) == DSC_OK && qstrcmp(entry.function, function) == 0)
                entries.append(QString::fromUtf8(entry.arguments));
        }
        return entries;
    }
    static int deviceCount(int kind)
    {
        int count = -1;
        DSC_CountCalls(kind, &count);
        return count;
    }
    static int deviceUnread(int id)
    {
        int unread = -1;
        DSC_GetUnread(id, &unread);
        return unread;
    }

    // Empty when every list and store holds exactly the calls the device holds (each list
    // kind, and the all-calls list and store their sum); otherwise what differs first.
    QString disagreement() const
    {
        CallLogLogic *logic = probe(m_dlg).callLogLogic();
        QHash<int, CallLogRecord *> *const stores[] = {&probe(logic).receivedRecords(),
                                                       &probe(logic).missedRecords(),
                                                       &probe(logic).dialedRecords()};
        int total = 0;
        for (int kind = 0; kind < 3; ++kind) {
            const int count = deviceCount(kind);
            total += count;
            if (stores[kind]->size() != count || tableOf(kind)->rowCount() != count)
                return QStringLiteral("kind %1: device %2, store %3, list %4")
                    .arg(kind)
                    .arg(count)
                    .arg(stores[kind]->size())
                    .arg(tableOf(kind)->rowCount());
            for (auto it = stores[kind]->cbegin(); it != stores[kind]->cend(); ++it) {
                _UTPS_ST_CALL_LOG log{};
                if (UTPS_CallLogSrv_GetCallLogByID(it.key(), &log) != 0 || log.callKind != kind)
                    return QStringLiteral("id %1 stored, not on the device").arg(it.key());
            }
        }
        if (probe(logic).allRecords().size() != total
            || tableOf(CALL_LOGUI_ALL)->rowCount() != total)
            return QStringLiteral("all calls: device %1, store %2, list %3")
                .arg(total)
                .arg(probe(logic).allRecords().size())
                .arg(tableOf(CALL_LOGUI_ALL)->rowCount());
        for (int kind = 0; kind <= CALL_LOGUI_ALL; ++kind) {
            QTableWidget *list = tableOf(kind);
            for (int row = 0; row < list->rowCount(); ++row) {
                const CallLogRecord *record = recordAt(list, row);
                if (!record || probe(logic).allRecords().value(record->id) != record)
                    return QStringLiteral("list %1 row %2 shows no stored call").arg(kind).arg(row);
            }
        }
        return QString();
    }

private:
    HostFixture m_host;
    TempDeviceDb m_db;
    QWidget m_frame;
    CallLogDlg *m_dlg = nullptr;
};

#endif // TESTSUPPORT_ACTIONSWINDOWFIXTURE_H
