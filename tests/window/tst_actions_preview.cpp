// The preview pane: the record text, the list summary, the read marking of unread missed
// calls and the pane's own context menu.

#include "ActionsWindowFixture.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QScopeGuard>
#include <QtGui/QClipboard>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocumentFragment>
#include <QtTest/QtTest>

namespace {

// A cell without an icon gives a null image, which never equals the read icon, so a missing
// decoration fails a comparison instead of passing it.
QImage iconImage(const QVariant &decoration)
{
    return decoration.value<QIcon>().pixmap(16, 16).toImage();
}

// Loaded from the image file and scaled like iconImage(), so that the two results can be compared
// pixel by pixel.
QImage readIconImage()
{
    return QIcon(CommonUtils::GetPluginLibraryPath()
                 + QStringLiteral("/plugins/CallLogUIPlugin/list_status.png"))
        .pixmap(16, 16)
        .toImage();
}

} // namespace

// Checks what the preview pane shows for no row, one row and several rows, and what selecting a
// row does to unread missed calls. Calls are put on the device before open(), either by the counts
// given to the window or by a direct insert where a test needs its own number or kind. The marking
// tests follow one click to four places: the device, the journal of service calls, the icons in
// both lists and the count sent to the status bar.
class tst_ActionsPreview : public QObject
{
    Q_OBJECT

private slots:
    void recordText_data();
    void recordText();
    void listSummary_data();
    void listSummary();
    void clickMarksUnreadMissedCallRead();
    void shiftClickMarksSeveralInOneMessage();
    void otherKindsSendNothing_data();
    void otherKindsSendNothing();
    void previewMenuEnabling_data();
    void previewMenuEnabling();
    void previewMenuCopiesAndSelectsAll();
    void previewAfterLanguageSwitch_data();
    void previewAfterLanguageSwitch();
};

void tst_ActionsPreview::recordText_data()
{
    // The first two columns go to the device, the last two are what the pane must show for them.
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("shownNumber");

    const QString unknown = ActionsWindowFixture::tr("IDS_CALLUI_NONUMBER");
    QTest::newRow("contact") << "+4930111"
                             << "Anna"
                             << "Anna"
                             << "+4930111";
    QTest::newRow("no name: the number twice") << "+4930222"
                                               << ""
                                               << "+4930222"
                                               << "+4930222";
    // With neither name nor number, the translated "no number" text stands in both lines.
    QTest::newRow("no name, no number") << ""
                                        << "" << unknown << unknown;
    // Names come from the device: markup in them is text, never rendered.
    QTest::newRow("bold markup") << "+4930333"
                                 << "<b>A</b>"
                                 << "<b>A</b>"
                                 << "+4930333";
    QTest::newRow("image markup") << "+4930444"
                                  << "<img src=x>"
                                  << "<img src=x>"
                                  << "+4930444";
    // The text already looks escaped. It must come out letter for letter; a pane that decoded it
    // would show "<&" instead.
    QTest::newRow("entity") << "+4930555"
                            << "&lt;&amp;"
                            << "&lt;&amp;"
                            << "+4930555";
}

void tst_ActionsPreview::recordText()
{
    QFETCH(QString, number);
    QFETCH(QString, contact);
    QFETCH(QString, shownName);
    QFETCH(QString, shownNumber);

    ActionsWindowFixture window(0, 0, 0);
    const quint32 start = TempDeviceDb::kBaseTime;
    int id = -1;
    // The window starts with no calls, so this one is sure to be row 0. It ends 75 seconds after
    // its start, which gives the record a duration to show.
    QCOMPARE(DSC_InsertCall(UTPS_CALLLOG_RECEIVED, 0, number.toUtf8().constData(), start,
                            qint32(start + 75), UTPS_MEDIA_VOICE, &id),
             DSC_OK);
    // An empty contact is not stored at all, so the number really has no name on the device.
    if (!contact.isEmpty())
        QCOMPARE(DSC_SetContact(number.toUtf8().constData(), contact.toUtf8().constData(), 0),
                 DSC_OK);
    QVERIFY(window.open());

    window.clickRow(0);

    const CallLogRecord *record = window.recordAt(window.table(), 0);
    QVERIFY(record);
    // One translation holds two labels parted by a slash, name first and number second. value()
    // gives an empty label, not a failed access, if a part is absent.
    const QStringList labels = ActionsWindowFixture::tr("IDS_CDLISTCTRL_NAME").split('/');
    // English: the month's name and the time with seconds, as the list shows it.
    const QString time = QLocale(QStringLiteral("en"))
                             .toString(QDateTime::fromSecsSinceEpoch(start),
                                       QStringLiteral("MMM d, yyyy h:mm:ss AP"));
    // Duration and call type are taken from the record, so these lines test their place and label
    // in the pane, not how they are worked out.
    const QStringList expected = {
        labels.value(0) + " : " + shownName,
        labels.value(1) + " : " + shownNumber,
        ActionsWindowFixture::tr("IDS_CDLISTCTRL_TIME") + " : " + time,
        ActionsWindowFixture::tr("IDS_CDLISTCTRL_TELETIME") + " : " + record->duration,
        ActionsWindowFixture::tr("IDS_CDLISTCTRL_CALLTYPE") + " : " + record->callTypeText,
    };
    // Comparing whole lists of lines also catches an extra or a missing line.
    QCOMPARE(window.preview()->toPlainText().split('\n'), expected);
    // An empty duration would let its line match without showing anything.
    QVERIFY(!record->duration.isEmpty());
}

void tst_ActionsPreview::listSummary_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    // Four received and three missed calls make seven; no call was dialled, so an empty list must
    // still show its count of 0.
    QTest::newRow("all calls") << int(CALL_LOGUI_ALL) << 7;
    QTest::newRow("missed") << int(CALL_LOGUI_MISSED) << 3;
    QTest::newRow("dialled") << int(CALL_LOGUI_DIALED) << 0;
}

void tst_ActionsPreview::listSummary()
{
    QFETCH(int, kind);
    QFETCH(int, count);
    ActionsWindowFixture window(4, 3, 0);
    QVERIFY(window.open());
    // The window opens on the all-calls list, so only the other kinds are switched to.
    if (kind != CALL_LOGUI_ALL)
        window.showList(kind);

    // No row has been clicked, so the pane describes the list: its name from the tree, then the
    // label and the count, ending in ":7" for all calls.
    QCOMPARE(window.preview()->toPlainText(), window.treeItem(kind)->text(0) + '\n'
                                                  + ActionsWindowFixture::tr("IDS_LOG_COUNT") + ':'
                                                  + QString::number(count));
}

void tst_ActionsPreview::clickMarksUnreadMissedCallRead()
{
    ActionsWindowFixture window(1, 2, 1);
    QVERIFY(window.open());
    window.showList(CALL_LOGUI_MISSED);
    // The second missed call is clicked, leaving the first as a control that must stay unread.
    const int id = window.db().ids(UTPS_CALLLOG_MISSED).at(1);
    const int row = window.rowOfId(id);
    // A negative row means the id was not found; the cell of such a row would be null and is
    // dereferenced next.
    QVERIFY(row >= 0);
    // The icon must differ beforehand, or finding the read icon after the click would prove
    // nothing.
    QVERIFY(iconImage(window.table()->item(row, 0)->data(Qt::DecorationRole)) != readIconImage());

    window.clickRow(row);

    QCOMPARE(window.deviceUnread(id), 0);
    QCOMPARE(window.deviceUnread(window.db().ids(UTPS_CALLLOG_MISSED).at(0)), 1);
    // The journal holds exactly one update, so the other missed call was not even asked about.
    QCOMPARE(ActionsWindowFixture::journal("UTPS_CallLogSrv_UpdateCallLogReadStatus"),
             QStringList{QStringLiteral("id=%1").arg(id)});
    QCOMPARE(iconImage(window.table()->item(row, 0)->data(Qt::DecorationRole)), readIconImage());
    QCOMPARE(window.host().statusBar()->markedReadCounts(), QList<int>{1});
    // The all-calls list shows the same record and was refilled with its new icon.
    CallLogTableWidget *all = window.tableOf(CALL_LOGUI_ALL);
    const int allRow = window.rowOfId(id, all);
    QVERIFY(allRow >= 0);
    QCOMPARE(iconImage(all->item(allRow, 0)->data(Qt::DecorationRole)), readIconImage());

    // The call is read by now. Clicking it again must send neither a second update nor a second
    // message, so both lists keep their single entry.
    window.clickRow(row);
    QCOMPARE(window.host().statusBar()->markedReadCounts(), QList<int>{1});
    QCOMPARE(ActionsWindowFixture::journal("UTPS_CallLogSrv_UpdateCallLogReadStatus").size(), 1);
}

void tst_ActionsPreview::shiftClickMarksSeveralInOneMessage()
{
    // Newest first: the three missed calls, then the received one.
    ActionsWindowFixture window(1, 3, 0);
    QVERIFY(window.open());
    const int receivedRow = window.rowOfId(window.db().ids(UTPS_CALLLOG_RECEIVED).at(0));
    // Three missed calls occupy rows 0 to 2, so the older received call is in row 3.
    QCOMPARE(receivedRow, 3);

    // This click sets the start of the range. It marks nothing, as a received call is never
    // reported.
    window.clickRow(receivedRow);
    QVERIFY(window.host().statusBar()->markedReadCounts().isEmpty());
    window.clickRow(0, Qt::ShiftModifier);

    // Rows 0 to 3 with four cells each make 16 items.
    QCOMPARE(window.table()->selectedItems().size(), 16);
    // The three calls marked by one selection are reported as a single count of 3, not as three
    // counts of 1.
    QCOMPARE(window.host().statusBar()->markedReadCounts(), QList<int>{3});
    for (int id : window.db().ids(UTPS_CALLLOG_MISSED))
        QCOMPARE(window.deviceUnread(id), 0);
    // The missed list, not on show, was refilled from the marked records.
    CallLogTableWidget *missed = window.tableOf(CALL_LOGUI_MISSED);
    QCOMPARE(missed->rowCount(), 3);
    for (int row = 0; row < missed->rowCount(); ++row)
        QCOMPARE(iconImage(missed->item(row, 0)->data(Qt::DecorationRole)), readIconImage());
    // Several rows: the pane is emptied.
    QCOMPARE(window.preview()->toPlainText(), QString());
}

void tst_ActionsPreview::otherKindsSendNothing_data()
{
    QTest::addColumn<int>("kind");
    // Both kinds are inserted with the unread flag set, so the kind alone has to keep them from
    // being marked.
    QTest::newRow("received") << int(UTPS_CALLLOG_RECEIVED);
    QTest::newRow("dialled") << int(UTPS_CALLLOG_DIALED);
}

void tst_ActionsPreview::otherKindsSendNothing()
{
    QFETCH(int, kind);
    ActionsWindowFixture window(0, 0, 0);
    int id = -1;
    // Unread on the device, but not a missed call.
    QCOMPARE(DSC_InsertCall(kind, 1, "+4930999", TempDeviceDb::kBaseTime,
                            qint32(TempDeviceDb::kBaseTime + 5), UTPS_MEDIA_VOICE, &id),
             DSC_OK);
    QVERIFY(window.open());
    window.clickRow(0);

    // Shows that the click did select the call; otherwise the two empty results below could come
    // from a click that never arrived.
    QVERIFY(window.preview()->toPlainText().contains("+4930999"));
    QVERIFY(window.host().statusBar()->markedReadCounts().isEmpty());
    QVERIFY(ActionsWindowFixture::journal("UTPS_CallLogSrv_UpdateCallLogReadStatus").isEmpty());
}

void tst_ActionsPreview::previewMenuEnabling_data()
{
    QTest::addColumn<QString>("selection"); // "none", "part" or "all"
    QTest::addColumn<bool>("emptyPane");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("selectAll");
    // Copy needs a selection, and Select All needs text that is not yet all selected. An empty
    // pane therefore offers neither.
    QTest::newRow("empty pane") << "none" << true << false << false;
    QTest::newRow("nothing selected") << "none" << false << false << true;
    QTest::newRow("part selected") << "part" << false << true << true;
    QTest::newRow("all selected") << "all" << false << true << false;
}

void tst_ActionsPreview::previewMenuEnabling()
{
    QFETCH(QString, selection);
    QFETCH(bool, emptyPane);
    QFETCH(bool, copy);
    QFETCH(bool, selectAll);

    ActionsWindowFixture window(2, 0, 0);
    QVERIFY(window.open());
    CallTextEdit *pane = window.preview();
    if (emptyPane)
        pane->clear();
    // textCursor() returns a copy, so the selection takes effect only once the cursor is set back
    // below.
    QTextCursor cursor = pane->textCursor();
    if (selection == "part") {
        cursor.setPosition(0);
        // Keeping the anchor at 0 while the position moves to 3 selects the first three
        // characters.
        cursor.setPosition(3, QTextCursor::KeepAnchor);
    } else if (selection == "all") {
        cursor.select(QTextCursor::Document);
    }
    pane->setTextCursor(cursor);

    QStringList shown;
    // The request goes to the viewport, the child widget that receives a scroll area's mouse
    // events.
    const bool opened = ActionsWindowFixture::requestContextMenu(
        pane->viewport(), QPoint(10, 10), [&shown](QMenu *menu) {
            for (QAction *action : menu->actions())
                shown << (action->isSeparator() ? QStringLiteral("|") : action->text());
        });

    QVERIFY(opened);
    QCOMPARE(shown,
             QStringList({"Undo", "|", "Cut", "Copy", "Paste", "Delete", "|", "Select All"}));
    QCOMPARE(pane->menuAction(CallTextEdit::MenuEntry::Copy)->isEnabled(), copy);
    QCOMPARE(pane->menuAction(CallTextEdit::MenuEntry::SelectAll)->isEnabled(), selectAll);
    // The entries that would change the text are listed in the menu but stay disabled, whatever is
    // selected.
    for (QAction *action : {pane->menuAction(CallTextEdit::MenuEntry::Undo),
                            pane->menuAction(CallTextEdit::MenuEntry::Cut),
                            pane->menuAction(CallTextEdit::MenuEntry::Paste),
                            pane->menuAction(CallTextEdit::MenuEntry::Delete)})
        QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
}

void tst_ActionsPreview::previewMenuCopiesAndSelectsAll()
{
    ActionsWindowFixture window(2, 0, 0);
    QVERIFY(window.open());
    CallTextEdit *pane = window.preview();
    const QString text = pane->toPlainText();
    // Positions 1 to 4 must exist, and the selection must be a true part of the text so that Copy
    // and Select All give different results.
    QVERIFY(text.size() > 4);
    QTextCursor cursor = pane->textCursor();
    cursor.setPosition(1);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    pane->setTextCursor(cursor);
    // Emptied first, so text left over from elsewhere cannot pass for the copied part.
    QGuiApplication::clipboard()->clear();

    // Builds a callback that clicks the entry with the given object name. It keeps only the
    // pointer, which is fine for string literals, as they outlive the callback.
    const auto choose = [](const char *objectName) {
        return [objectName](QMenu *menu) {
            for (QAction *action : menu->actions()) {
                if (action->objectName() == QLatin1String(objectName))
                    QTest::mouseClick(menu, Qt::LeftButton, {},
                                      menu->actionGeometry(action).center());
            }
        };
    };
    QVERIFY(ActionsWindowFixture::requestContextMenu(pane->viewport(), QPoint(10, 10),
                                                     choose("CallLineEdit_Copy")));
    // From position 1 to position 4 are three characters: the second to the fourth.
    QCOMPARE(QGuiApplication::clipboard()->text(), text.mid(1, 3));

    QVERIFY(ActionsWindowFixture::requestContextMenu(pane->viewport(), QPoint(10, 10),
                                                     choose("CallLineEdit_SelectAll")));
    // The fragment's plain text has ordinary line breaks, as toPlainText() has; selectedText()
    // would hold paragraph separators and not match.
    QCOMPARE(pane->textCursor().selection().toPlainText(), text);
}

void tst_ActionsPreview::previewAfterLanguageSwitch_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("one row") << 1;
    QTest::newRow("two rows") << 2;
    QTest::newRow("no row") << 0;
}

void tst_ActionsPreview::previewAfterLanguageSwitch()
{
    QFETCH(int, rows);
    ActionsWindowFixture window(3, 0, 0);
    QVERIFY(window.open());
    if (rows > 0)
        window.clickRow(0);
    if (rows > 1)
        window.clickRow(1, Qt::ShiftModifier);
    const QString before = window.preview()->toPlainText();
    // Set up before the switch, so that English comes back even when a failed check leaves the
    // test early. The language is shared by the whole process, and the next data row expects
    // English.
    const auto restore = qScopeGuard([] { Change::SetLanguage(QStringLiteral("en")); });
    QVERIFY(Change::SetLanguage(QStringLiteral("de")));
    const QString nameLabel = ActionsWindowFixture::tr("IDS_CDLISTCTRL_NAME").section('/', 0, 0);
    // The old text must not already begin with the German label, or the check after the switch
    // could pass on a pane that was never rebuilt.
    QVERIFY(!before.startsWith(nameLabel + " : "));

    // Changing the language only exchanges the translations; this call makes the open window take
    // them up.
    window.dlg()->SetLanguage();

    // The switch must keep the selection, since it decides which of the three texts the pane
    // shows.
    QCOMPARE(window.table()->selectedItems().size(), 4 * rows);
    const QString text = window.preview()->toPlainText();
    if (rows == 1) {
        const CallLogRecord *record = ActionsWindowFixture::recordAt(window.table(), 0);
        QCOMPARE(text, window.dlg()->recordPreviewText(record, true));
        QVERIFY(text.startsWith(nameLabel + " : "));
        QVERIFY(text.contains(record->number));
        // The save button, enabled for a single row, has to stay so after the switch.
        QVERIFY(window.buttonEnabled(6113));
    } else if (rows == 2) {
        QCOMPARE(text, QString());
    } else {
        // Without a selection the summary is rebuilt in the new language; the window holds three
        // received calls, hence ":3".
        QCOMPARE(text, window.treeItem(CALL_LOGUI_ALL)->text(0) + '\n'
                           + ActionsWindowFixture::tr("IDS_LOG_COUNT") + ":3");
    }
    // No record is marked read by the switch.
    QVERIFY(window.host().statusBar()->markedReadCounts().isEmpty());
}

QTEST_MAIN(tst_ActionsPreview)
#include "tst_actions_preview.moc"
