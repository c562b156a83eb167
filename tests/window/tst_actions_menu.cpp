// The call list's context menu, the command shortcut keys, the shortcut hints in the toolbar
// tooltips and Ctrl+A.

#include "ActionsWindowFixture.h"

#include <host/PluginIds.h>

#include <algorithm>

#include <QtTest/QtTest>

namespace {

// Flattens the menu into the object names of its actions in menu order, with "|" for a separator,
// so that a single list comparison checks the entries, their order and their grouping. Two
// separators in a row give two "|" words.
QStringList entries(const QMenu *menu)
{
    QStringList names;
    for (const QAction *action : menu->actions())
        names << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    return names;
}

QImage iconImage(const QTableWidgetItem *item)
{
    // Icons are compared as 16 by 16 pixel images, because QIcon has no equality operator. The
    // item is dereferenced at once, so a caller must pass a cell that exists.
    return item->data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage();
}

// Gives the expected picture, read from the plugin's own image file. The size has to be the one
// iconImage() uses, or two equal icons would compare as different images.
QImage readIconImage()
{
    return QIcon(CommonUtils::GetPluginLibraryPath()
                 + QStringLiteral("/plugins/CallLogUIPlugin/list_status.png"))
        .pixmap(16, 16)
        .toImage();
}

// What the commands handed over, one word per effect.
QStringList effects(ActionsWindowFixture &window)
{
    // The order of the words is that of the checks here, not the order in which the commands ran;
    // only the boxes come in the order they were recorded. Because the callers compare the whole
    // list with a single word, a command that does something extra fails as surely as one that
    // does nothing.
    QStringList seen;
    if (!window.host().voiceCall()->dialledNumbers().isEmpty())
        seen << "voice call";
    if (!window.host().videoCall()->dialledNumbers().isEmpty())
        seen << "video call";
    if (window.host().messaging()->callCount("OpenEditor") > 0)
        seen << "message";
    if (window.host().addressBook()->callCount("SaveNumber") > 0)
        seen << "save";
    for (const MessageRequest &box : window.host().messages()) {
        // A box is told by its translated text, so the language must still be the one the box was
        // shown in. Every box adds a word: a second delete box, or an unexpected one, lengthens
        // the list and fails the comparison.
        if (box.text == ActionsWindowFixture::tr("IDS_KORVAN_UI_DELETE_ITEM"))
            seen << "delete box";
        else if (box.text == ActionsWindowFixture::tr("IDS_KORVAN_UI_CLEAR_ITEM"))
            seen << "clear box";
        else
            seen << "other box";
    }
    return seen;
}

} // namespace

class tst_ActionsMenu : public QObject
{
    Q_OBJECT

private slots:
    void menuEntries_data();
    void menuEntries();
    void menuEnabling_data();
    void menuEnabling();
    void noMenuOnAnEmptyList();
    void menuEntryRunsItsCommand_data();
    void menuEntryRunsItsCommand();
    void shortcutKeys_data();
    void shortcutKeys();
    void toolbarTooltips_data();
    void toolbarTooltips();
    void ctrlA_data();
    void ctrlA();
    void ctrlATwinList_data();
    void ctrlATwinList();
    void ctrlAMarksInTheListsOrder_data();
    void ctrlAMarksInTheListsOrder();
    void ctrlAEndsAtARowWithoutItsCall();
};

void tst_ActionsMenu::menuEntries_data()
{
    // QFETCH finds a column by its name and exact type, so both must match the test below. The two
    // call settings are strings because they are handed on as setting values.
    QTest::addColumn<QString>("voice");
    QTest::addColumn<QString>("video");
    QTest::addColumn<bool>("ownKeys");
    QTest::addColumn<QStringList>("expected");

    const QString call = "m_ActionCall", video = "m_ActionVideoCall", sms = "m_ActionSendSms",
                  save = "m_ActionSaveNumber", del = "m_ActionDelete", clear = "m_ActionClear";
    // With ownKeys false the test leaves the window's menu keys alone. Switching video calls off
    // removes just that entry; both separators stay.
    QTest::newRow("Config.xml, both call kinds")
        << "1"
        << "1" << false << QStringList{call, video, "|", sms, save, "|", del, clear};
    QTest::newRow("Config.xml, voice only")
        << "1"
        << "0" << false << QStringList{call, "|", sms, save, "|", del, clear};
    // Own keys: a leading separator, two in a row and an unknown key.
    QTest::newRow("both") << "1"
                          << "1" << true
                          << QStringList{call, video, "|", "|", sms, save, del, clear};
    QTest::newRow("voice only") << "1"
                                << "0" << true
                                << QStringList{call, "|", "|", sms, save, del, clear};
    // The ten own keys give eight entries when both call kinds are on: the leading separator and
    // the unknown key disappear. Each call kind switched off takes away one more, so seven are
    // left here.
    QTest::newRow("video only") << "0"
                                << "1" << true
                                << QStringList{video, "|", "|", sms, save, del, clear};
    // No call entry is left in front, yet the two middle separators still appear at the top of the
    // menu. The separator that is dropped is thus the first one of the key list, not whichever
    // would come first in the finished menu.
    QTest::newRow("neither") << "0"
                             << "0" << true << QStringList{"|", "|", sms, save, del, clear};
}

void tst_ActionsMenu::menuEntries()
{
    QFETCH(QString, voice);
    QFETCH(QString, video);
    QFETCH(bool, ownKeys);
    QFETCH(QStringList, expected);

    ActionsWindowFixture window(2, 0, 0);
    // Both settings are in place before open(), so the window never sees other values.
    window.host().setSetting("callui", "callvoice", voice);
    window.host().setSetting("callui", "callvideo", video);
    QVERIFY(window.open());
    CallLogLogic *logic = probe(window.dlg()).callLogLogic();
    // The key list is reached through a pointer that is written through below; a null one fails
    // the test here instead of crashing it. The list can be replaced only after open(), and has to
    // be before the menu is requested.
    QVERIFY(probe(logic).menuKeys());
    if (ownKeys) {
        *probe(logic).menuKeys() = {
            "IDS_SEPARATOR",     "IDS_CDMENU_CALL", "IDS_CDMENU_Video_CALL", "IDS_SEPARATOR",
            "IDS_SEPARATOR",     "IDS_SEND_MSG",    "IDS_CDMENU_SAVENUMBER", "IDS_NOT_A_MENU_ENTRY",
            "IDS_CDMENU_DELETE", "IDS_CDMENU_CLEAR"};
    }
    window.clickRow(0);

    // The names are copied out inside the callback, while the menu is at hand. If no menu came up,
    // the request returns false and the test ends before comparing an empty list.
    QStringList shown;
    QVERIFY(window.requestTableMenu(0, [&shown](QMenu *menu) { shown = entries(menu); }));

    QCOMPARE(shown, expected);
    CallLogDlg *dlg = window.dlg();
    QCOMPARE(probe(dlg).actionCall()->text(), ActionsWindowFixture::tr("IDS_CDMENU_CALL"));
    // The expected shortcut is taken from the translation of the same key, so a translation may
    // change its shortcut without breaking the test.
    QCOMPARE(probe(dlg).actionCall()->shortcut(),
             ActionsWindowFixture::shortcutOf("IDS_CDMENU_CALL"));
    QCOMPARE(probe(dlg).actionDelete()->shortcut(),
             ActionsWindowFixture::shortcutOf("IDS_CDMENU_DELETE"));
    // The video call entry never shows its shortcut.
    QVERIFY(probe(dlg).actionVideoCall()->shortcut().isEmpty());
}

void tst_ActionsMenu::menuEnabling_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("modem");
    QTest::addColumn<QList<bool>>("enabled"); // call, video, message, save, delete, clear

    using B = QList<bool>;
    QTest::newRow("one row") << 1 << true << true << B{true, true, true, true, true, true};
    // A video call goes out through the network as well.
    QTest::newRow("one row, no network")
        << 1 << false << true << B{false, false, false, true, true, true};
    // The modem state counts for the video call alone, whereas a missing network also takes away
    // the voice call and the message.
    QTest::newRow("one row, no modem")
        << 1 << true << false << B{true, false, true, true, true, true};
    // Two rows still allow a message and a delete; calling and saving a number need exactly one
    // row.
    QTest::newRow("two rows") << 2 << true << true << B{false, false, true, false, true, true};
    QTest::newRow("two rows, no network")
        << 2 << false << true << B{false, false, false, false, true, true};
    // Clear works on the list and not on the selection, so it is the one command left when no row
    // is selected.
    QTest::newRow("no row") << 0 << true << true << B{false, false, false, false, false, true};
}

void tst_ActionsMenu::menuEnabling()
{
    QFETCH(int, rows);
    QFETCH(bool, network);
    QFETCH(bool, modem);
    QFETCH(QList<bool>, enabled);

    ActionsWindowFixture window(3, 0, 0);
    QVERIFY(window.open());
    CallLogDlg *dlg = window.dlg();
    if (rows > 0)
        window.clickRow(0);
    // Shift extends the selection from the row clicked before, so row 0 has to be clicked first.
    if (rows > 1)
        window.clickRow(1, Qt::ShiftModifier);
    // Makes the case certain, whatever selection the window opened with.
    if (rows == 0)
        window.table()->clearSelection();
    // A selected row counts four items, one per column: two rows give 8, none gives 0. This proves
    // the starting state before any enabling is judged.
    QCOMPARE(window.table()->selectedItems().size(), 4 * rows);
    // Both states are reported after the selection is made and before the menu is requested, so
    // the menu has to reflect the two together.
    dlg->OnNetworkStatusChanged(network);
    dlg->OnModemStatusChanged(modem);

    QVERIFY(window.requestTableMenu(0));

    // The order must be that of the enabled column, since the loop pairs the two lists by index.
    // The object name in the failure message tells which command was wrong.
    const QList<QAction *> actions = {probe(dlg).actionCall(),    probe(dlg).actionVideoCall(),
                                      probe(dlg).actionSendSms(), probe(dlg).actionSaveNumber(),
                                      probe(dlg).actionDelete(),  probe(dlg).actionClear()};
    for (int i = 0; i < actions.size(); ++i)
        QVERIFY2(actions[i]->isEnabled() == enabled[i], qPrintable(actions[i]->objectName()));
}

void tst_ActionsMenu::noMenuOnAnEmptyList()
{
    // The only call is a received one, so the missed list is empty although the window does hold a
    // call.
    ActionsWindowFixture window(1, 0, 0);
    QVERIFY(window.open());
    window.showList(CALL_LOGUI_MISSED);

    // There is no row to point at, hence -1. Unlike the "no row" case above, where the list has
    // calls but no selection, Clear is disabled here too.
    QVERIFY(!window.requestTableMenu(-1));
    QVERIFY(!probe(window.dlg()).actionClear()->isEnabled());
}

void tst_ActionsMenu::menuEntryRunsItsCommand_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("effect");
    // One row per command. The effect is the single word effects() must return for it.
    QTest::newRow("call back") << "m_ActionCall"
                               << "voice call";
    QTest::newRow("video call") << "m_ActionVideoCall"
                                << "video call";
    QTest::newRow("send message") << "m_ActionSendSms"
                                  << "message";
    QTest::newRow("save number") << "m_ActionSaveNumber"
                                 << "save";
    QTest::newRow("delete") << "m_ActionDelete"
                            << "delete box";
    QTest::newRow("clear") << "m_ActionClear"
                           << "clear box";
}

void tst_ActionsMenu::menuEntryRunsItsCommand()
{
    QFETCH(QString, entry);
    QFETCH(QString, effect);
    ActionsWindowFixture window(2, 0, 0);
    QVERIFY(window.open());
    // Delete and Clear ask first. The answer is set before the command runs, and Cancel makes the
    // box itself the effect to look for.
    window.host().setMessageAnswer(QMessageBox::Cancel);
    window.clickRow(0);

    // The entry is clicked at its place in the menu rather than triggered directly, so a disabled
    // entry would have no effect and fail the comparison. The loop runs over a copy of the action
    // list, which stays valid when the click closes the menu.
    QVERIFY(window.requestTableMenu(0, [&entry](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (action->objectName() == entry)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
    }));

    QCOMPARE(effects(window), QStringList{effect});
}

void tst_ActionsMenu::shortcutKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("effect");
    // The same six commands and effects as in the menu test, but named by the translation key that
    // carries the shortcut.
    QTest::newRow("call back") << "IDS_CDMENU_CALL"
                               << "voice call";
    QTest::newRow("video call") << "IDS_CDMENU_Video_CALL"
                                << "video call";
    QTest::newRow("send message") << "IDS_SEND_MSG"
                                  << "message";
    QTest::newRow("save number") << "IDS_CDMENU_SAVENUMBER"
                                 << "save";
    QTest::newRow("delete") << "IDS_CDMENU_DELETE"
                            << "delete box";
    QTest::newRow("clear") << "IDS_CDMENU_CLEAR"
                           << "clear box";
}

void tst_ActionsMenu::shortcutKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, effect);
    // The temporary byte array lives until the end of this statement, so the pointer into it is
    // valid throughout the call.
    const QKeySequence sequence = ActionsWindowFixture::shortcutOf(key.toLatin1().constData());
    QVERIFY2(!sequence.isEmpty(), "every command's translation carries its shortcut");

    ActionsWindowFixture window(2, 0, 0);
    QVERIFY(window.open());
    window.host().setMessageAnswer(QMessageBox::Cancel);
    window.clickRow(0);
    // The keys go to the table. Checking the focus first keeps a focus problem from looking like a
    // command that failed to run.
    QVERIFY(window.table()->hasFocus());

    QTest::keySequence(window.table(), sequence);

    QCOMPARE(effects(window), QStringList{effect});
}

void tst_ActionsMenu::toolbarTooltips_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("peerPresent");
    QTest::addColumn<bool>("hint");
    // The id is the button's number in the toolbar's button group, and the key names the
    // translation holding both its text and its shortcut.
    QTest::newRow("call back") << 6110 << "IDS_CDBTN_MAKECALL" << true << true;
    QTest::newRow("video call") << 6111 << "IDS_CDBTN_VIDEO_MAKECALL" << true << true;
    QTest::newRow("send message") << 6112 << "IDS_TB_SENDMSG" << true << true;
    QTest::newRow("save number") << 6113 << "IDS_CDBTN_SAVENUMBER" << true << true;
    QTest::newRow("delete") << 6114 << "IDS_CDBTN_DELETERECORD" << true << true;
    QTest::newRow("clear") << 6115 << "IDS_CDBTN_CLEARRECORD" << true << true;
    // The same button as in the third row, but without the messaging peer; its tooltip must then
    // not carry the hint.
    QTest::newRow("send message, no messaging") << 6112 << "IDS_TB_SENDMSG" << false << false;
}

void tst_ActionsMenu::toolbarTooltips()
{
    QFETCH(int, id);
    QFETCH(QString, key);
    QFETCH(bool, peerPresent);
    QFETCH(bool, hint);

    ActionsWindowFixture window(1, 0, 0);
    // The peer is removed before open(), so the window starts without it.
    if (!peerPresent)
        window.host().removePeer(HostIds::SmsClsid);
    QVERIFY(window.open());
    QAbstractButton *button = probe(window.dlg()).toolBarButtonGroup()->button(id);
    QVERIFY(button);

    QString text;
    QKeySequence sequence;
    // Fills the text and the key sequence separately from one translation.
    QVERIFY(Change::tr(key, "CallLogUIPlugin", text, sequence));
    // Two spaces stand before the bracket. A text "Delete" with Ctrl+D would give "Delete
    // (Ctrl+D)"; the native form follows the platform's way of writing keys.
    const QString withHint = text + "  (" + sequence.toString(QKeySequence::NativeText) + ")";
    if (hint)
        QCOMPARE(button->toolTip(), withHint);
    else
        QVERIFY(button->toolTip() != withHint);
}

void tst_ActionsMenu::ctrlA_data()
{
    QTest::addColumn<QList<int>>("history"); // received, missed, dialled
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("marked");
    QTest::addColumn<QList<bool>>("enabled"); // call, video, save, delete
    QTest::addColumn<bool>("previewEmptied");

    using B = QList<bool>;
    // With a single row, selecting all equals selecting that call: the one-row commands stay
    // enabled and the preview is not emptied.
    QTest::newRow("one unread missed call")
        << QList<int>{0, 1, 0} << 3 << 1 << B{true, true, true, true} << false;
    QTest::newRow("three kinds") << QList<int>{1, 1, 1} << 3 << 1 << B{false, false, false, true}
                                 << true;
    // The missed list holds two of the three calls, both unread, so two are marked. The received
    // call is not in this list and does not count.
    QTest::newRow("missed list") << QList<int>{1, 2, 0} << 1 << 2 << B{false, false, false, true}
                                 << true;
    // Nothing is unread here, yet a count of 0 is still expected as a message.
    QTest::newRow("nothing to mark")
        << QList<int>{2, 0, 0} << 3 << 0 << B{false, false, false, true} << true;
}

void tst_ActionsMenu::ctrlA()
{
    QFETCH(QList<int>, history);
    QFETCH(int, shown);
    QFETCH(int, marked);
    QFETCH(QList<bool>, enabled);
    QFETCH(bool, previewEmptied);

    ActionsWindowFixture window(history[0], history[1], history[2]);
    QVERIFY(window.open());
    if (shown != CALL_LOGUI_ALL)
        window.showList(shown);
    CallLogTableWidget *table = window.table();
    table->setFocus();
    const int rows = table->rowCount();

    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);

    QCOMPARE(table->selectedItems().size(), 4 * rows);
    // One message for the whole command, carrying the number of calls marked, and not one message
    // per call.
    QCOMPARE(window.host().statusBar()->markedReadCounts(), QList<int>{marked});
    for (int id : window.db().ids(UTPS_CALLLOG_MISSED))
        QCOMPARE(ActionsWindowFixture::deviceUnread(id), 0);
    // The twin list shows the same records with the read icon.
    CallLogTableWidget *twin =
        window.tableOf(shown == CALL_LOGUI_MISSED ? CALL_LOGUI_ALL : CALL_LOGUI_MISSED);
    for (int id : window.db().ids(UTPS_CALLLOG_MISSED))
        QCOMPARE(iconImage(twin->item(window.rowOfId(id, twin), 0)), readIconImage());
    // Paired by index with the enabled column: call, video call, save number, delete.
    const QList<int> ids = {6110, 6111, 6113, 6114};
    for (int i = 0; i < ids.size(); ++i)
        QVERIFY2(window.buttonEnabled(ids[i]) == enabled[i], qPrintable(QString::number(ids[i])));
    if (previewEmptied)
        QCOMPARE(window.preview()->toPlainText(), QString());

    // A second Ctrl+A finds nothing unread and says so.
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(window.host().statusBar()->markedReadCounts(), (QList<int>{marked, 0}));

    // The selection drives the preview again afterwards.
    window.clickRow(0);
    const CallLogRecord *first = ActionsWindowFixture::recordAt(table, 0);
    QVERIFY(window.preview()->toPlainText().contains(first->number));
}

void tst_ActionsMenu::ctrlATwinList_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("twinSortedByName");
    // The casts give the value the column's exact type, which QtTest insists on.
    QTest::newRow("all calls") << int(CALL_LOGUI_ALL) << false;
    QTest::newRow("all calls, missed list sorted by name") << int(CALL_LOGUI_ALL) << true;
    QTest::newRow("missed calls") << int(CALL_LOGUI_MISSED) << false;
    QTest::newRow("missed calls, all-calls list sorted by name") << int(CALL_LOGUI_MISSED) << true;
}

void tst_ActionsMenu::ctrlATwinList()
{
    QFETCH(int, shown);
    QFETCH(bool, twinSortedByName);

    // The all-calls list gets eight rows and the missed list four, so the twin has several rows
    // whichever list is on show.
    ActionsWindowFixture window(2, 4, 2);
    QVERIFY(window.open());
    if (shown != CALL_LOGUI_ALL)
        window.showList(shown);
    CallLogTableWidget *table = window.table();
    CallLogTableWidget *twin =
        window.tableOf(shown == CALL_LOGUI_MISSED ? CALL_LOGUI_ALL : CALL_LOGUI_MISSED);
    QList<int> newestFirst;
    // Remembers each call's first cell to tell later whether it is still the same object. The
    // pointers are only compared, never followed, as a rebuilt list may have deleted the cells.
    QHash<int, const QTableWidgetItem *> cells;
    for (int row = 0; row < twin->rowCount(); ++row) {
        newestFirst << twin->idOfRow(row);
        cells.insert(twin->idOfRow(row), twin->item(row, 0));
    }
    // Sorts the list that is not on show; the one receiving the key press keeps its order.
    if (twinSortedByName)
        twin->sortItems(0, Qt::AscendingOrder);
    table->setFocus();

    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);

    // value(0) gives 0 when no message was sent, so an empty list fails here instead of being read
    // out of bounds.
    QVERIFY(window.host().statusBar()->markedReadCounts().value(0) > 0);
    // The twin list shows its calls newest first, as a refill leaves it, with the read icons.
    QCOMPARE(twin->rowCount(), newestFirst.size());
    for (int row = 0; row < twin->rowCount(); ++row) {
        const int id = twin->idOfRow(row);
        QCOMPARE(id, newestFirst.at(row));
        // Looking up a row by id must agree with reading the id from the row, also after the rows
        // have moved.
        QCOMPARE(twin->rowOfId(id), row);
        const CallLogRecord *record = ActionsWindowFixture::recordAt(twin, row);
        QVERIFY(record);
        if (record->logType == CALL_LOGUI_MISSED) {
            QVERIFY(!record->isUnread);
            QCOMPARE(iconImage(twin->item(row, 0)), readIconImage());
        }
        // Newest first already, it took the icons in its own cells rather than being rebuilt.
        if (!twinSortedByName)
            QCOMPARE(twin->item(row, 0), cells.value(id));
    }
}

void tst_ActionsMenu::ctrlAMarksInTheListsOrder_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("sortColumn"); // -1: newest first, as filled
    // Column 0 sorts by name and column 1 by time; ascending time puts the oldest call on top.
    QTest::newRow("all calls, newest first") << int(CALL_LOGUI_ALL) << -1;
    QTest::newRow("all calls, by name") << int(CALL_LOGUI_ALL) << 0;
    QTest::newRow("all calls, oldest first") << int(CALL_LOGUI_ALL) << 1;
    QTest::newRow("missed calls, oldest first") << int(CALL_LOGUI_MISSED) << 1;
}

void tst_ActionsMenu::ctrlAMarksInTheListsOrder()
{
    QFETCH(int, shown);
    QFETCH(int, sortColumn);

    ActionsWindowFixture window(1, 6, 1);
    QVERIFY(window.open());
    if (shown != CALL_LOGUI_ALL)
        window.showList(shown);
    CallLogTableWidget *table = window.table();
    // The order comes from the table's rows, the unread state from the device. After the key press
    // this would return nothing, so the order has to be taken before it.
    const auto unreadInRows = [&] {
        QList<int> ids;
        for (int row = 0; row < table->rowCount(); ++row) {
            const int id = table->idOfRow(row);
            if (ActionsWindowFixture::deviceUnread(id) == 1)
                ids << id;
        }
        return ids;
    };
    const QList<int> newestFirst = unreadInRows();
    QList<int> byId = newestFirst;
    std::sort(byId.begin(), byId.end());
    // Without this the test could not tell marking by row from marking by id. With ids 1, 2, 3
    // shown as 3, 2, 1 the two orders differ.
    QVERIFY(byId.size() > 1 && newestFirst != byId); // the list shows them newest first
    if (sortColumn >= 0)
        table->sortItems(sortColumn, Qt::AscendingOrder);
    const QList<int> shownOrder = unreadInRows();
    // The sort must really move the unread calls, or the case would only repeat the unsorted one.
    if (sortColumn >= 0)
        QVERIFY(shownOrder != newestFirst);
    table->setFocus();

    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);

    // Each call is told once, row by row from the top, as the list shows them.
    QStringList expected;
    for (int id : std::as_const(shownOrder))
        expected << QStringLiteral("id=%1").arg(id);
    QCOMPARE(ActionsWindowFixture::journal("UTPS_CallLogSrv_UpdateCallLogReadStatus"), expected);
    // The size is wider than int in Qt 6, and braces do not allow a narrowing conversion without
    // the cast.
    QCOMPARE(window.host().statusBar()->markedReadCounts(), QList<int>{int(shownOrder.size())});
    for (int id : std::as_const(shownOrder))
        QCOMPARE(ActionsWindowFixture::deviceUnread(id), 0);
}

void tst_ActionsMenu::ctrlAEndsAtARowWithoutItsCall()
{
    ActionsWindowFixture window(0, 4, 0);
    QVERIFY(window.open());
    CallLogTableWidget *table = window.table();
    QList<int> shownOrder;
    for (int row = 0; row < table->rowCount(); ++row)
        shownOrder << table->idOfRow(row);
    // The ids are read before a cell is replaced, since that row loses its call. The size check
    // also covers the fixed indexes 1 and 3 used below.
    QCOMPARE(shownOrder.size(), 4);
    // Puts a plain cell without a call into the third row. The table takes ownership of the new
    // item and deletes the old one.
    table->setItem(2, 0, new QTableWidgetItem(QStringLiteral("no call")));
    table->setFocus();

    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);

    // The calls above that row were marked; the command ended there, telling nobody.
    QStringList expected;
    // Rows 0 and 1 lie above the replaced cell, so exactly two updates are expected, in that
    // order.
    for (int id : shownOrder.mid(0, 2))
        expected << QStringLiteral("id=%1").arg(id);
    QCOMPARE(ActionsWindowFixture::journal("UTPS_CallLogSrv_UpdateCallLogReadStatus"), expected);
    QCOMPARE(ActionsWindowFixture::deviceUnread(shownOrder[1]), 0);
    // Row 3 has an intact call but lies below the gap: it stays unread both on the device and in
    // the list's record.
    QCOMPARE(ActionsWindowFixture::deviceUnread(shownOrder[3]), 1);
    QVERIFY(ActionsWindowFixture::recordAt(table, 3)->isUnread);
    // No message at all is expected, which differs from a message with the count 0.
    QCOMPARE(window.host().statusBar()->markedReadCounts(), QList<int>{});
}

QTEST_MAIN(tst_ActionsMenu)
#include "tst_actions_menu.moc"
