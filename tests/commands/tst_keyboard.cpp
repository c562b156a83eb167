// The window from the keyboard: Ctrl+A where the focus is, Tab between the panes, the context
// menu from Shift+F10 and the Menu key, and a tree that keeps its kind items in view.

#include <ActionsWindowFixture.h>

#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QTreeWidget>

class tst_Keyboard : public QObject
{
    Q_OBJECT

private slots:
    void ctrlAInThePreviewSelectsItsText();
    void ctrlAInTheListSelectsTheList();
    void treeKeepsItsKindItems_data();
    void treeKeepsItsKindItems();
    void tabMovesBetweenThePanes();
    void contextMenuFromTheKeyboard_data();
    void contextMenuFromTheKeyboard();
    void menuKeyOpensOneMenuThatStays();
};

void tst_Keyboard::ctrlAInThePreviewSelectsItsText()
{
    ActionsWindowFixture window(2, 1, 0);
    QVERIFY(window.open());
    window.clickRow(1);
    const QList<int> selectedBefore = {1};
    CallTextEdit *preview = window.preview();
    QVERIFY(!preview->toPlainText().isEmpty());
    window.host().notifyService()->clearCalls();
    DSC_JournalClear();

    preview->setFocus();
    QVERIFY(preview->hasFocus());
    QTest::keyClick(preview, Qt::Key_A, Qt::ControlModifier);

    QCOMPARE(preview->textCursor().selectedText().size(), preview->toPlainText().size());
    // The list keeps its selection and nothing is marked read.
    QCOMPARE(window.table()->selectedItems().size(), 4);
    QCOMPARE(window.table()->selectedItems().first()->row(), selectedBefore.first());
    QVERIFY(ActionsWindowFixture::journal("UTPS_CallLogSrv_UpdateCallLogReadStatus").isEmpty());
    QCOMPARE(window.host().notifyService()->callCount(QStringLiteral("Send")), 0);
}

void tst_Keyboard::ctrlAInTheListSelectsTheList()
{
    ActionsWindowFixture window(2, 1, 0);
    QVERIFY(window.open());
    window.clickRow(0);
    window.table()->setFocus();
    QTest::keyClick(window.table(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(window.table()->selectedItems().size(), 4 * 3);
    // The one unread missed call is marked read on the device.
    QCOMPARE(ActionsWindowFixture::journal("UTPS_CallLogSrv_UpdateCallLogReadStatus").size(), 1);
}

void tst_Keyboard::treeKeepsItsKindItems_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::newRow("double click on all calls") << "double click";
    QTest::newRow("Left on all calls") << "left";
    QTest::newRow("minus on all calls") << "minus";
}

void tst_Keyboard::treeKeepsItsKindItems()
{
    QFETCH(QString, gesture);
    ActionsWindowFixture window(2, 1, 1);
    QVERIFY(window.open());
    QTreeWidget *tree = probe(window.dlg()).callRecordMenuTree();
    QTreeWidgetItem *root = window.treeItem(CALL_LOGUI_ALL);
    tree->setFocus();
    tree->setCurrentItem(root);
    const QPoint center = tree->visualItemRect(root).center();
    if (gesture == QLatin1String("double click")) {
        // A double click as the window system delivers it: press, release, double click.
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, center);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, center);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, center);
    } else if (gesture == QLatin1String("left")) {
        QTest::keyClick(tree, Qt::Key_Left);
    } else {
        QTest::keyClick(tree, Qt::Key_Minus);
    }
    QVERIFY(root->isExpanded());
    for (int kind : {CALL_LOGUI_RECEIVED, CALL_LOGUI_MISSED, CALL_LOGUI_DIALED})
        QVERIFY(tree->visualItemRect(window.treeItem(kind)).isValid());
}

void tst_Keyboard::tabMovesBetweenThePanes()
{
    ActionsWindowFixture window(3, 0, 0);
    QVERIFY(window.open());
    QTreeWidget *tree = probe(window.dlg()).callRecordMenuTree();
    CallLogTableWidget *table = window.table();
    CallTextEdit *preview = window.preview();
    window.clickRow(0);
    table->setFocus();

    // Arrows move within the list...
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(table->currentRow(), 1);
    QVERIFY(table->hasFocus());
    // ...Tab leaves it for the preview, Shift+Tab comes back, and once more goes to the tree.
    QTest::keyClick(table, Qt::Key_Tab);
    QVERIFY(preview->hasFocus());
    QTest::keyClick(preview, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(table->hasFocus());
    QTest::keyClick(table, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(tree->hasFocus());
    QTest::keyClick(tree, Qt::Key_Tab);
    QVERIFY(table->hasFocus());

    // The same after another list was put on show.
    window.showList(CALL_LOGUI_RECEIVED);
    window.table()->setFocus();
    QTest::keyClick(window.table(), Qt::Key_Tab);
    QVERIFY(preview->hasFocus());
}

void tst_Keyboard::contextMenuFromTheKeyboard_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("Shift+F10") << QKeySequence(Qt::SHIFT | Qt::Key_F10);
    QTest::newRow("Menu key") << QKeySequence(Qt::Key_Menu);
}

void tst_Keyboard::contextMenuFromTheKeyboard()
{
    QFETCH(QKeySequence, keys);
    ActionsWindowFixture window(3, 0, 0);
    QVERIFY(window.open());
    CallLogTableWidget *table = window.table();
    window.clickRow(2);
    table->setFocus();

    // In the list: the list's menu, over the current row.
    QPoint opened;
    QString firstEntry;
    QTimer::singleShot(0, table, [&opened, &firstEntry] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            opened = menu->pos();
            firstEntry =
                menu->actions().value(0) ? menu->actions().first()->objectName() : QString();
            menu->close();
        }
    });
    QTest::keySequence(table, keys);
    QCoreApplication::processEvents();
    QVERIFY(!firstEntry.isEmpty());
    QCOMPARE(firstEntry, QStringLiteral("m_ActionCall"));
    const QRect row = table->visualRect(table->model()->index(2, 0));
    const QPoint rowCenter = table->viewport()->mapToGlobal(row.center());
    QVERIFY2(qAbs(opened.y() - rowCenter.y()) <= row.height(), "the menu opens at the row");

    // In the preview: the preview's own menu.
    window.frame()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window.frame());
    window.preview()->setFocus();
    QString previewEntry;
    QTimer::singleShot(0, table, [&previewEntry] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            previewEntry =
                menu->actions().value(0) ? menu->actions().first()->objectName() : QString();
            menu->close();
        }
    });
    QTest::keySequence(window.preview(), keys);
    QCoreApplication::processEvents();
    QCOMPARE(previewEntry, QStringLiteral("CallLineEdit_Undo"));
}

// On X the Menu key arrives twice: as a keyboard context menu event for the focused widget,
// then as the key itself, which the list's shortcut takes while the first menu is open. The
// menu must stay open, not be replaced (or deleted) by a second one.
void tst_Keyboard::menuKeyOpensOneMenuThatStays()
{
    ActionsWindowFixture window(3, 0, 0);
    QVERIFY(window.open());
    CallLogTableWidget *table = window.table();
    window.clickRow(1);
    table->setFocus();

    QPointer<QMenu> first;
    bool opened = false;
    bool stayed = false;
    QTimer::singleShot(0, table, [&first, &opened, &stayed, table] {
        first = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!first)
            return;
        opened = true;
        QTest::keyClick(table, Qt::Key_Menu);
        QCoreApplication::processEvents();
        stayed = first && first->isVisible() && QApplication::activePopupWidget() == first;
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
    const QPoint at = table->visualRect(table->model()->index(1, 0)).center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, table->mapToGlobal(at));
    QCoreApplication::sendEvent(table, &event);
    QCoreApplication::processEvents();
    QVERIFY2(opened, "the keyboard's context menu event opened the menu");
    QVERIFY2(stayed, "the menu stayed open when the Menu key followed");
}

QTEST_MAIN(tst_Keyboard)
#include "tst_keyboard.moc"
