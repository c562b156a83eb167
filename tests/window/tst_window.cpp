// The call log window's assembly, life cycle and call kind tree, driven as the plug-in object
// and the user drive them.

#include <WindowFixture.h>

#include <devservice/devservice_control.h>
#include <host/Change.h>
#include <host/PluginIds.h>

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSplitter>

using namespace CallLogUi;

namespace {

// The key is looked up when the call runs, under the plug-in's own name, so an expected text comes
// from the language in force at that moment. The key is read as Latin-1.
QString text(const char *key)
{
    return Change::tr(QString::fromLatin1(key), QStringLiteral("CallLogUIPlugin"));
}

// Builds the two lines the preview shows while no row is selected: the name, then the count label,
// a colon and the number with no space between. Nine calls give a second line ending in ":9".
QString summary(const QString &name, int count)
{
    return name + QLatin1Char('\n') + text("IDS_LOG_COUNT") + QLatin1Char(':')
           + QString::number(count);
}

} // namespace

// Qt Test finds the tests through the meta-object, which is why they are private slots. A slot
// ending in _data runs before its namesake and fills the rows that QFETCH reads. Apart from
// instanceLifeCycle, each test builds its own WindowFixture, so no test relies on the window
// another one left behind.
class tst_Window : public QObject
{
    Q_OBJECT

private slots:
    void initShowsAllCallsNewestFirst();
    void instanceLifeCycle();
    void showFitAndHide();
    void pickingAKindShowsItsList_data();
    void pickingAKindShowsItsList();
    void emptyKindDisablesClear();
    void newMissedCallFromDevice();
    void splitterProportionSurvivesKindChange();
    void narrowTreeGivesTooltips();
    void unreadMissedCount_data();
    void unreadMissedCount();
    void selectTreeNode_data();
    void selectTreeNode();
    void launchCallLog_data();
    void launchCallLog();
    void withoutDataServiceShowsPlaceholder();
    void rightToLeftMirrorsIcons();
};

void tst_Window::initShowsAllCallsNewestFirst()
{
    // The arguments count the received, missed and dialled calls. The three counts differ, so two
    // lists taken for each other would show up as a wrong row count; together they make the 9 rows
    // of the full list.
    WindowFixture f(3, 2, 4);
    QVERIFY(f.isReady());
    CallLogDlg *w = f.window();

    // Compares pointers: the visible list must be the very table kept for this kind, not another
    // one with equal rows.
    QCOMPARE(f.shown(), f.table(CALL_LOGUI_ALL));
    QCOMPARE(f.shown()->rowCount(), 9);
    QVERIFY(WindowFixture::newestFirst(f.shown()));
    // Row -1 is what Qt reports when no cell is current. The summary in the preview goes with this
    // state.
    QCOMPARE(f.shown()->currentRow(), -1);
    QCOMPARE(f.tree()->currentItem(), probe(w).rootItem());
    QVERIFY(probe(w).rootItem()->isSelected());
    // With rows present but none selected, only the last letter is E. emptyKindDisablesClear
    // expects D there too when the list has no rows.
    QCOMPARE(f.commandStates(), QStringLiteral("DDDDDE"));
    QCOMPARE(probe(w).callRecordDetailsEdit()->toPlainText(),
             summary(text("IDS_CALLLOG_ROOT_ITEM"), 9));

    // Assembled and embedded where the host asked.
    QCOMPARE(probe(w).callLogWidget()->parentWidget(), &f.frame());
    QCOMPARE(probe(w).callLogWidget()->objectName(),
             QStringLiteral("CallLogUIPlugin_callLogWidget"));
    QCOMPARE(probe(w).toolBarWidget()->objectName(),
             QStringLiteral("CallLogUIPlugin_ToolBarWidget"));
    // Place 0 holds the list and place 1 the preview. The splitter tests below read their sizes by
    // these places, so exchanging the panes would change their meaning.
    QCOMPARE(probe(w).tablePreviewSplitter()->widget(0), f.shown());
    QCOMPARE(probe(w).tablePreviewSplitter()->widget(1), probe(w).callRecordDetailsEdit());
    QVERIFY(probe(w).callRecordDetailsEdit()->isReadOnly());
    QCOMPARE(probe(w).treePanelSplitter()->widget(0), f.tree());
    QCOMPARE(probe(w).tablePreviewSizes(), QList<int>({500, 180}));
    QCOMPARE(f.table(CALL_LOGUI_RECEIVED)->rowCount(), 3);
    QCOMPARE(f.table(CALL_LOGUI_MISSED)->rowCount(), 2);
    QCOMPARE(f.table(CALL_LOGUI_DIALED)->rowCount(), 4);

    // Every row's first cell refers to the record it shows.
    for (int row = 0; row < f.shown()->rowCount(); ++row) {
        const CallLogRecord *record = CallLogTableItem::recordOf(f.shown()->item(row, 0));
        QVERIFY(record);
        QCOMPARE(f.shown()->item(row, 0)->text(), record->number);
    }
}

void tst_Window::instanceLifeCycle()
{
    // Declared before the host, so C++ destroys it after the host, and the device data outlives
    // everything the host still holds.
    TempDeviceDb db(1, 0, 0);
    HostFixture host;
    CallLogDlg *first = CallLogDlg::GetInstance();
    QCOMPARE(CallLogDlg::GetInstance(), first);
    // QPointer turns null when its widget is deleted. That lets the test see the deletion without
    // touching freed memory.
    QPointer<QWidget> container = probe(first).callLogWidget();
    CallLogDlg::Destroy();
    QVERIFY(container.isNull());
    CallLogDlg::Destroy(); // nothing left to destroy

    // The new instance is not compared with the first, since it may be given the same address. It
    // is known by its state instead: the logic exists at once, while the tables stay empty until
    // the window is set up.
    CallLogDlg *second = CallLogDlg::GetInstance();
    QVERIFY(second);
    QVERIFY(probe(second).callLogTables().isEmpty());
    QVERIFY(probe(second).callLogLogic());
    CallLogDlg::Destroy();
}

void tst_Window::showFitAndHide()
{
    WindowFixture f;
    QVERIFY(f.isReady());
    CallLogDlg *w = f.window();
    QWidget other;

    // A QRect made from two points includes both corners: 409 - 10 + 1 = 400 wide and 319 - 20 + 1
    // = 300 high, the size checked below.
    w->ShowWindow(&other, QRect(QPoint(10, 20), QPoint(409, 319)));
    QCOMPARE(probe(w).callLogWidget()->parentWidget(), &other);
    QCOMPARE(probe(w).callLogWidget()->size(), QSize(400, 300));
    QCOMPARE(probe(w).callLogWidget()->pos(), QPoint(10, 20));
    QCOMPARE(probe(w).callLogWidget()->contentsMargins(), QMargins(4, 0, 4, 0));
    // Asks isHidden and not isVisible, because the parent is never shown here, and a child of an
    // unshown parent is not visible whatever ShowWindow did.
    QVERIFY(!probe(w).callLogWidget()->isHidden());

    w->FitSize(QRect(5, 6, 300, 200));
    QCOMPARE(probe(w).callLogWidget()->geometry(), QRect(5, 6, 300, 200));

    w->Hide();
    QVERIFY(probe(w).callLogWidget()->isHidden());
    // Hiding must leave the container under its last parent and not hand it back to the frame.
    QCOMPARE(probe(w).callLogWidget()->parentWidget(), &other);

    // Moves the container back to the fixture's frame. The local widget is destroyed before the
    // fixture, and a QWidget deletes its children, so the container would otherwise go with it
    // while the window still exists.
    w->ShowWindow(&f.frame(), QRect(0, 0, 900, 600));
}

void tst_Window::pickingAKindShowsItsList_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("nameKey");

    // The expected rows rest on the default history of WindowFixture: 3 received, 2 missed and 4
    // dialled, 9 in all. A change to those defaults must be carried over here.
    QTest::newRow("received") << int(CALL_LOGUI_RECEIVED) << 3 << "IDS_CDRADIO_ANSWERRECORD";
    QTest::newRow("missed") << int(CALL_LOGUI_MISSED) << 2 << "IDS_CDRADIO_UNANSWERRECORD";
    QTest::newRow("dialled") << int(CALL_LOGUI_DIALED) << 4 << "IDS_CDRADIO_CALLRECORD";
    QTest::newRow("all, back from received") << int(CALL_LOGUI_ALL) << 9 << "IDS_CALLLOG_ROOT_ITEM";
}

void tst_Window::pickingAKindShowsItsList()
{
    QFETCH(int, kind);
    QFETCH(int, rows);
    QFETCH(QString, nameKey);
    WindowFixture f;
    QVERIFY(f.isReady());
    // The full list is already current when the window opens. Going to the received calls first
    // makes the later click a real change of kind.
    if (kind == CALL_LOGUI_ALL)
        f.clickTreeItem(CALL_LOGUI_RECEIVED);

    // A selected row and enabled commands before the switch must not survive it.
    f.clickCell(0, 1);
    // Makes sure there is a selection to lose. Without it, the check for row -1 after the switch
    // would prove nothing.
    QVERIFY(!f.shown()->selectedItems().isEmpty());

    f.clickTreeItem(kind);
    QCOMPARE(probe(f.window()).currentLogType(), kind);
    QCOMPARE(f.tree()->currentItem(), f.treeItem(kind));
    QCOMPARE(f.shown(), f.table(kind));
    QCOMPARE(f.shown()->rowCount(), rows);
    QCOMPARE(f.shown()->currentRow(), -1);
    QVERIFY(WindowFixture::newestFirst(f.shown()));
    QCOMPARE(probe(f.window()).tablePreviewSplitter()->widget(0), f.shown());
    // The list that was replaced must leave the splitter; if it stayed, there would be three
    // panes.
    QCOMPARE(probe(f.window()).tablePreviewSplitter()->count(), 2);
    QCOMPARE(f.commandStates(), QStringLiteral("DDDDDE"));
    QCOMPARE(probe(f.window()).callRecordDetailsEdit()->toPlainText(),
             summary(Change::tr(nameKey, QStringLiteral("CallLogUIPlugin")), rows));
}

void tst_Window::emptyKindDisablesClear()
{
    // Only the missed calls are absent. The other lists have rows, so the commands must follow the
    // list on show and not the whole history.
    WindowFixture f(2, 0, 1);
    QVERIFY(f.isReady());
    f.clickTreeItem(CALL_LOGUI_MISSED);
    QCOMPARE(f.shown(), f.table(CALL_LOGUI_MISSED));
    QCOMPARE(f.shown()->rowCount(), 0);
    QCOMPARE(f.commandStates(), QStringLiteral("DDDDDD"));
    // A list without rows keeps sorting off, so a header click leaves it unsorted.
    QVERIFY(!f.shown()->isSortingEnabled());
}

void tst_Window::newMissedCallFromDevice()
{
    WindowFixture f(3, 2, 4);
    QVERIFY(f.isReady());
    // Switched off by hand, so that finding it enabled at the end proves the arriving call
    // switched it on.
    f.window()->disableToolBarItem(CmdClear);

    const uint32_t start = TempDeviceDb::kBaseTime + 90 * 24 * 3600; // newer than the history
    int id = -1;
    // Adds a missed call of five seconds through the device service and receives its id, by which
    // the row is recognised later.
    QCOMPARE(DSC_AddCall(1, 1, "+15550009999", start, int32_t(start + 5), 0, &id), 0);
    // Tries again while the event loop runs, since the call may reach the lists only after
    // DSC_AddCall has returned. The missed list grows from 2 to 3 and the full list from 9 to 10.
    QTRY_COMPARE(f.table(CALL_LOGUI_MISSED)->rowCount(), 3);
    QTRY_COMPARE(f.shown()->rowCount(), 10);
    QCOMPARE(f.shown(), f.table(CALL_LOGUI_ALL));
    QCOMPARE(f.table(CALL_LOGUI_RECEIVED)->rowCount(), 3);
    QCOMPARE(f.table(CALL_LOGUI_DIALED)->rowCount(), 4);
    // The newest call is on top of both lists.
    for (int kind : {int(CALL_LOGUI_MISSED), int(CALL_LOGUI_ALL)}) {
        QVERIFY(WindowFixture::newestFirst(f.table(kind)));
        QCOMPARE(CallLogTableItem::recordOf(f.table(kind)->item(0, 0))->id, id);
    }
    QVERIFY(f.button(CmdClear)->isEnabled());
    // No row is selected, so the summary is on show and has to count the new call as well.
    QCOMPARE(probe(f.window()).callRecordDetailsEdit()->toPlainText(),
             summary(text("IDS_CALLLOG_ROOT_ITEM"), 10));
}

void tst_Window::splitterProportionSurvivesKindChange()
{
    WindowFixture f;
    QVERIFY(f.isReady());
    QSplitter *splitter = probe(f.window()).tablePreviewSplitter();
    // Waits for the layout to give the splitter real heights; the drag below needs room for 80
    // pixels.
    QTRY_VERIFY(splitter->height() > 200);

    // Drag the handle between the list and the preview up by 80 pixels.
    QSplitterHandle *handle = splitter->handle(1);
    const QPoint grip = handle->rect().center();
    const int before = splitter->sizes().at(0);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grip);
    WindowFixture::dragTo(handle, grip - QPoint(0, 40));
    WindowFixture::dragTo(handle, grip - QPoint(0, 80));
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, grip - QPoint(0, 80));
    const QList<int> dragged = splitter->sizes();
    // Asks for half of the 80 pixels only, which leaves room for limits the panes put on the drag.
    // A list 500 high must end below 460.
    QVERIFY2(dragged.at(0) < before - 40, "the drag did not move the splitter");
    // The window has to take note of the sizes as the user drags, because it needs them when the
    // list is exchanged.
    QCOMPARE(probe(f.window()).tablePreviewSizes(), dragged);

    f.clickTreeItem(CALL_LOGUI_DIALED);
    QCOMPARE(splitter->widget(0), f.table(CALL_LOGUI_DIALED));
    // The widget in place 0 is now another table, yet both panes keep the heights from the drag.
    QCOMPARE(splitter->sizes(), dragged);
}

void tst_Window::narrowTreeGivesTooltips()
{
    WindowFixture f;
    QVERIFY(f.isReady());
    CallLogDlg *w = f.window();
    QTreeWidgetItem *root = probe(w).rootItem();
    QVERIFY(!root->text(0).isEmpty());

    probe(w).treePanelSplitter()->setSizes({20, 880});
    QTRY_VERIFY(f.tree()->width() < 40);
    // QSplitter does not emit splitterMoved for setSizes, so the slot is called by hand with the
    // signal's arguments: the handle's position and its index.
    w->OnSplitterMovedOfTreePanel(20, 1);
    QCOMPARE(root->toolTip(0), root->text(0));
    // The column stays wider than the tree, so the text is cut off by the view, and the tooltip is
    // what shows it whole.
    QVERIFY(f.tree()->columnWidth(0) > f.tree()->width());

    probe(w).treePanelSplitter()->setSizes({600, 300});
    QTRY_VERIFY(f.tree()->width() > 400);
    w->OnSplitterMovedOfTreePanel(600, 1);
    // Once there is room again the tooltips must be taken away, not merely left unchanged.
    QCOMPARE(root->toolTip(0), QString());
    QCOMPARE(probe(w).receivedItem()->toolTip(0), QString());
}

void tst_Window::unreadMissedCount_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("expected");
    // The count depends on the list on show: the two unread missed calls count in the full list
    // and in the missed list, and the other two lists give 0.
    QTest::newRow("all") << int(CALL_LOGUI_ALL) << 2;
    QTest::newRow("missed") << int(CALL_LOGUI_MISSED) << 2;
    QTest::newRow("received") << int(CALL_LOGUI_RECEIVED) << 0;
    QTest::newRow("dialled") << int(CALL_LOGUI_DIALED) << 0;
}

void tst_Window::unreadMissedCount()
{
    QFETCH(int, kind);
    QFETCH(int, expected);
    WindowFixture f(3, 2, 4);
    QVERIFY(f.isReady());
    f.clickTreeItem(kind);
    QCOMPARE(f.window()->getUnreadMissedCallCount(), expected);
}

void tst_Window::selectTreeNode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("kind"); // -1: nothing new shown
    // The codes have an order of their own: 1 is missed, 2 dialled and 3 received. They must not
    // be mixed up with the CALL_LOGUI values beside them.
    QTest::newRow("missed") << 1 << int(CALL_LOGUI_MISSED);
    QTest::newRow("dialled") << 2 << int(CALL_LOGUI_DIALED);
    QTest::newRow("received") << 3 << int(CALL_LOGUI_RECEIVED);
    QTest::newRow("no such code") << 0 << -1;
}

void tst_Window::selectTreeNode()
{
    QFETCH(int, code);
    QFETCH(int, kind);
    WindowFixture f;
    QVERIFY(f.isReady());
    CallLogDlg *w = f.window();

    w->SelectTreeNode(code);
    QCOMPARE(f.tree()->currentItem(), probe(w).rootItem()); // the current item does not move
    if (kind < 0) {
        // An unknown code still clears the selection, but the list on show stays as it was.
        QVERIFY(f.tree()->selectedItems().isEmpty());
        QCOMPARE(f.shown(), f.table(CALL_LOGUI_ALL));
        return;
    }
    QCOMPARE(f.tree()->selectedItems(), QList<QTreeWidgetItem *>({f.treeItem(kind)}));
    QCOMPARE(f.shown(), f.table(kind));
    QCOMPARE(probe(w).callRecordDetailsEdit()->toPlainText(),
             summary(f.treeItem(kind)->text(0), f.table(kind)->rowCount()));

    // The old current item still reloads its list when clicked.
    f.clickTreeItem(CALL_LOGUI_ALL);
    QCOMPARE(f.shown(), f.table(CALL_LOGUI_ALL));
}

void tst_Window::launchCallLog_data()
{
    QTest::addColumn<bool>("mini");
    QTest::addColumn<QStringList>("journal");
    // The lines are compared in order: the frame is shown first, then the plug-in in it, and last
    // the menu and the toolbar mark it. In mini mode a single call, which takes the class id
    // instead of the name, replaces the first two.
    QTest::newRow("normal") << false
                            << QStringList{
                                   QStringLiteral("MainFrame.ShowMainFrame()"),
                                   QStringLiteral("Layout.ShowPlugin(\"CallLogUIPlugin\")"),
                                   QStringLiteral("MainMenu.SelectPlugin(\"CallLogUIPlugin\")"),
                                   QStringLiteral("MainToolbar.SelectPlugin(\"CallLogUIPlugin\")")};
    QTest::newRow("mini") << true
                          << QStringList{
                                 QStringLiteral("MiniFrame.ShowPlugin(\"")
                                     + QLatin1String(HostIds::CallLogClsid) + QStringLiteral("\")"),
                                 QStringLiteral("MainMenu.SelectPlugin(\"CallLogUIPlugin\")"),
                                 QStringLiteral("MainToolbar.SelectPlugin(\"CallLogUIPlugin\")")};
}

void tst_Window::launchCallLog()
{
    QFETCH(bool, mini);
    QFETCH(QStringList, journal);
    WindowFixture f;
    QVERIFY(f.isReady());
    // Set for both rows, so the result of one does not depend on the mode the other left.
    CommonUtils::SetMiniMode(mini);
    // Opening the window may already have written to the journal; only the lines of the launch are
    // to be compared.
    f.host().peers()->journal()->clear();

    f.window()->launchCallLog();
    QCOMPARE(f.host().peers()->journal()->lines(), journal);
    QCOMPARE(f.shown(), f.table(CALL_LOGUI_MISSED));
    QVERIFY(probe(f.window()).missedItem()->isSelected());
    QCOMPARE(probe(f.window()).currentLogType(), int(CALL_LOGUI_MISSED));
}

void tst_Window::withoutDataServiceShowsPlaceholder()
{
    WindowFixture f(1, 1, 1, false);
    QVERIFY(f.isReady());
    CallLogDlg *w = f.window();
    QVERIFY(probe(w).callLogTables().isEmpty());
    // Held by QPointer, so that the end of the test can tell whether this placeholder has been
    // deleted.
    QPointer<CallLogTableWidget> placeholder = f.shown();
    QVERIFY(placeholder);
    QCOMPARE(placeholder->objectName(), QStringLiteral("Empty Table"));
    QCOMPARE(placeholder->rowCount(), 0);
    QCOMPARE(placeholder->columnCount(), 4);
    QCOMPARE(placeholder->horizontalHeaderItem(0)->text(), text("IDS_CDLISTCTRL_NAME"));
    // The cast turns the window into the base type that owner() is compared as, since both sides
    // of QCOMPARE need the same type.
    QCOMPARE(placeholder->owner(), static_cast<CallLogListOwner *>(w));
    QCOMPARE(f.tree()->currentItem(), probe(w).rootItem());
    QCOMPARE(probe(w).callRecordDetailsEdit()->toPlainText(),
             summary(text("IDS_CALLLOG_ROOT_ITEM"), 0));

    // Each kind gets a fresh placeholder; the one it replaces does not linger. (Without a
    // data service nothing is wired, so the tree's slot is called as the click would.)
    w->loadCallLogTreeNode(probe(w).missedItem());
    QVERIFY(f.shown());
    QVERIFY(f.shown() != placeholder);
    QCOMPARE(f.shown()->objectName(), QStringLiteral("Empty Table"));
    // Waits, as the replaced placeholder may be deleted only once the event loop runs.
    QTRY_VERIFY(placeholder.isNull());
    QCOMPARE(probe(w).callLogWidget()->findChildren<CallLogTableWidget *>().size(), 1);
}

void tst_Window::rightToLeftMirrorsIcons()
{
    WindowFixture f(0, 1, 0);
    QVERIFY(f.isReady());
    const QString dir =
        probe(f.window()).pluginLibraryPath() + QStringLiteral("/plugins/CallLogUIPlugin/");
    // QImage counts images of different formats as unequal, so every image in this test is
    // converted to ARGB32 before it is compared.
    const QImage original =
        QImage(dir + QStringLiteral("missedcall.png")).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!original.isNull());
    // A symmetric image equals its own mirror image, and the checks below would pass without any
    // mirroring.
    QVERIFY2(original != original.mirrored(true, false), "the image must not be symmetric");
    auto shownImage = [](const QIcon &icon) {
        return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    QCOMPARE(shownImage(probe(f.window()).missedItem()->icon(0)), original);

    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    f.window()->setIconsToTree();
    f.window()->updateTable(CALL_LOGUI_MISSED);
    const QImage tree = shownImage(probe(f.window()).missedItem()->icon(0));
    const QImage cell =
        shownImage(f.table(CALL_LOGUI_MISSED)->item(0, 0)->data(Qt::DecorationRole).value<QIcon>());
    // The direction belongs to the whole application. The pictures are taken first and the
    // direction is put back before comparing, because a failing check returns from the function
    // and would leave the following code mirrored.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    QCOMPARE(tree, original.mirrored(true, false));
    // The cell draws the icon named by its record, not the one from the tree, so its expected
    // picture is loaded from the record's path.
    const QImage unread =
        QImage(CallLogTableItem::recordOf(f.table(CALL_LOGUI_MISSED)->item(0, 0))->iconPath)
            .convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!unread.isNull());
    QCOMPARE(cell, unread.mirrored(true, false));
}

// Supplies main with an application object and runs the slots. The moc file has to be included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_Window)
#include "tst_window.moc"
