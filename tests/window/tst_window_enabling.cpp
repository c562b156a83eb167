// The enabling rules of the six commands, checked through the toolbar buttons the host built.
// Each case runs twice, once with every button enabled beforehand and once with every button
// disabled, so that "left unchanged" is checked as strictly as "enabled" and "disabled".
// A command an operation sets gets its rule's answer: it is enabled only when it may run now
// (one row for the calls and save number, network for calls and messages, the modem for video
// calls), whatever count the caller passed.

#include <WindowFixture.h>

#include <QtTest/QtTest>

using namespace CallLogUi;

// Qt Test pairs each test slot with the slot of the same name plus _data and runs it once per row,
// so renaming one of a pair separates the cases from their test. The first test calls the window's
// operations directly, while the other two drive it through simulated clicks.
class tst_WindowEnabling : public QObject
{
    Q_OBJECT

private slots:
    void resultingStates_data();
    void resultingStates();
    void toolbarClickRunsItsCommand_data();
    void toolbarClickRunsItsCommand();
    void releaseWithTwoRowsSelected_data();
    void releaseWithTwoRowsSelected();
};

namespace {

// How the list is prepared before the operation runs.
enum Selection { NoSelection, OneRow, TwoRows, ThreeCells, FourCells, CurrentRowOnly };

// Adds to whatever is already selected, since nothing here clears the selection first; the
// callers' expected states therefore depend on starting from a table with no selection. The
// selection is left in place on return, while the table's signals are unblocked again.
void prepareSelection(CallLogTableWidget *table, Selection selection)
{
    const QSignalBlocker blocker(table); // no preview or read marking while preparing
    QItemSelectionModel *model = table->selectionModel();
    switch (selection) {
    case NoSelection:
        break;
    case OneRow:
    case TwoRows:
        // The Rows flag widens each index to its whole row, so column 0 is enough. OneRow selects
        // row 0 and TwoRows selects rows 0 and 1. Selecting through the model does not move the
        // current cell, which matters for the video cases.
        for (int row = 0; row < (selection == OneRow ? 1 : 2); ++row)
            model->select(table->model()->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        break;
    case ThreeCells:
    case FourCells:
        // Without the Rows flag only the individual cells of row 0 become selected. This lets the
        // cases tell a partly selected row from one with four selected cells.
        for (int column = 0; column < (selection == ThreeCells ? 3 : 4); ++column)
            model->select(table->model()->index(0, column), QItemSelectionModel::Select);
        break;
    case CurrentRowOnly:
        // Moves the current cell, which the other cases leave alone. Depending on the table's
        // selection mode, this call may select the cell as well.
        table->setCurrentCell(0, 0);
        break;
    }
}

// The meaning of arg depends on the operation: a row count, a command id, or a flag where nonzero
// means true. Operations that take no parameter ignore it, and their data rows pass 0.
void runOperation(CallLogDlg *w, const QString &op, int arg)
{
    // The names must match the strings in the data rows exactly. An unknown name reaches QFAIL,
    // which records the failure but returns only from this helper, so the calling test still goes
    // on to its own comparisons.
    if (op == QLatin1String("enableButtonAfterLanguageChange"))
        w->enableButtonAfterLanguageChange(arg);
    else if (op == QLatin1String("enableToolbarItemAtTableClick"))
        w->enableToolbarItemAtTableClick();
    else if (op == QLatin1String("enableToolItemAtTableClick"))
        w->enableToolItemAtTableClick(arg);
    else if (op == QLatin1String("enableItems"))
        w->enableItems();
    else if (op == QLatin1String("OnNetworkStatusChanged"))
        w->OnNetworkStatusChanged(arg != 0);
    else if (op == QLatin1String("OnModemStatusChanged"))
        w->OnModemStatusChanged(arg != 0);
    else if (op == QLatin1String("changeVideoCallStatus"))
        w->changeVideoCallStatus();
    else if (op == QLatin1String("SetCanSendSMS"))
        w->SetCanSendSMS(arg != 0);
    else if (op == QLatin1String("enableToolBarItem"))
        w->enableToolBarItem(arg);
    else if (op == QLatin1String("disableToolBarItem"))
        w->disableToolBarItem(arg);
    else
        QFAIL(qPrintable(QStringLiteral("unknown operation ") + op));
}

} // namespace

void tst_WindowEnabling::resultingStates_data()
{
    // Each row below must stream its values in this column order and with these exact types, which
    // is why enumerators are cast to int. The column names must also match the QFETCH names in the
    // test.
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("arg");
    QTest::addColumn<int>("selection");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("net");
    QTest::addColumn<bool>("modem");
    QTest::addColumn<bool>("sms");
    // Call back, video call, send message, save number, delete, clear: E enabled,
    // D disabled, - as before.
    QTest::addColumn<QString>("expected");
    // True only where the operation is expected to clear the preview text, which is the case for a
    // table click that ends with zero or two rows.
    QTest::addColumn<bool>("previewEmptied");

    const QString elc = QStringLiteral("enableButtonAfterLanguageChange");
    QTest::newRow("language, 1 row, all up")
        << elc << 1 << int(OneRow) << false << true << true << true << "EEEEEE" << false;
    // Separates the conditions: with the network up but neither modem nor messaging, call back
    // stays available while video call and send message do not. Save number, delete and clear need
    // none of the three.
    QTest::newRow("language, 1 row, net only")
        << elc << 1 << int(OneRow) << false << true << false << false << "EDDEEE" << false;
    // The caller passes a count of 1 although nothing is selected and the list is empty, so the
    // expected DDDDDD shows that the real state of the list decides, not the argument.
    QTest::newRow("language, 1 row, no net, empty")
        << elc << 1 << int(NoSelection) << true << false << true << true << "DDDDDD" << false;
    // Clear depends on the list having rows, not on a selection: it is enabled here and disabled
    // in the next case, where the list is empty.
    QTest::newRow("language, 0 rows")
        << elc << 0 << int(NoSelection) << false << true << true << true << "DDDDDE" << false;
    QTest::newRow("language, 0 rows, empty")
        << elc << 0 << int(NoSelection) << true << true << true << true << "DDDDDD" << false;
    // With two rows only send message, delete and clear remain possible; call back, video call and
    // save number need exactly one row.
    QTest::newRow("language, 2 rows, sms")
        << elc << 2 << int(TwoRows) << false << true << true << true << "DDEDEE" << false;
    QTest::newRow("language, 2 rows, no sms")
        << elc << 2 << int(TwoRows) << false << true << true << false << "DDDDEE" << false;

    const QString click = QStringLiteral("enableToolbarItemAtTableClick");
    QTest::newRow("row click, all up")
        << click << 0 << int(OneRow) << false << true << true << true << "EEEEEE" << false;
    QTest::newRow("row click, nothing up")
        << click << 0 << int(OneRow) << false << false << false << false << "DDDEEE" << false;
    // A modem alone is not enough for a video call, which needs the network too.
    QTest::newRow("row click, modem without net")
        << click << 0 << int(OneRow) << false << false << true << false << "DDDEEE" << false;

    const QString tableClick = QStringLiteral("enableToolItemAtTableClick");
    QTest::newRow("table click, 0 rows")
        << tableClick << 0 << int(NoSelection) << false << true << true << true << "DDDDD-" << true;
    // A count of one changes nothing at all, neither the buttons nor the preview, in contrast to
    // the zero and two row cases around it.
    QTest::newRow("table click, 1 row")
        << tableClick << 1 << int(OneRow) << false << true << true << true << "------" << false;
    QTest::newRow("table click, 2 rows, sms")
        << tableClick << 2 << int(TwoRows) << false << true << true << true << "DDEDEE" << true;
    QTest::newRow("table click, 2 rows, no sms")
        << tableClick << 2 << int(TwoRows) << false << true << true << false << "DDDDEE" << true;

    const QString items = QStringLiteral("enableItems");
    QTest::newRow("items, 1 row, modem, sms")
        << items << 0 << int(OneRow) << false << true << true << true << "EEE---" << false;
    QTest::newRow("items, 1 row, no modem, no sms")
        << items << 0 << int(OneRow) << false << true << false << false << "EDD---" << false;
    QTest::newRow("items, 2 rows, sms")
        << items << 0 << int(TwoRows) << false << true << true << true << "DDE---" << false;
    QTest::newRow("items, no row")
        << items << 0 << int(NoSelection) << false << true << true << true << "DDD---" << false;
    // Save number and delete are left alone as in the other cases of this operation, but an empty
    // list also turns clear off.
    QTest::newRow("items, no row, empty")
        << items << 0 << int(NoSelection) << true << true << true << true << "DDD--D" << false;

    // The flags given are those before the report; the network report starts from "up".
    const QString network = QStringLiteral("OnNetworkStatusChanged");
    QTest::newRow("network lost") << network << 0 << int(OneRow) << false << true << false << false
                                  << "DDD---" << false;
    QTest::newRow("network lost, modem, sms, empty")
        << network << 0 << int(NoSelection) << true << true << true << true << "DDD--D" << false;
    // The reported status equals the flag already held, so the three network-dependent commands
    // keep their state and only clear is turned off for the empty list.
    QTest::newRow("network report unchanged, empty")
        << network << 0 << int(NoSelection) << true << false << false << false << "-----D" << false;
    // The flag starts as down and the report says up, so the commands are worked out afresh: with
    // two rows, messaging comes back but the calls stay off although the modem is up.
    QTest::newRow("network restored, 2 rows")
        << network << 1 << int(TwoRows) << false << false << true << true << "DDE---" << false;
    QTest::newRow("modem report unchanged, empty")
        << QStringLiteral("OnModemStatusChanged") << 0 << int(NoSelection) << true << false << false
        << false << "-----D" << false;

    const QString video = QStringLiteral("changeVideoCallStatus");
    QTest::newRow("video, no current row")
        << video << 0 << int(NoSelection) << false << true << true << true << "-D----" << false;
    QTest::newRow("video, current row, modem")
        << video << 0 << int(CurrentRowOnly) << false << true << true << true << "-E----" << false;
    QTest::newRow("video, current row, no modem")
        << video << 0 << int(CurrentRowOnly) << false << true << false << true << "-D----" << false;

    const QString sms = QStringLiteral("SetCanSendSMS");
    QTest::newRow("sms off") << sms << 0 << int(FourCells) << false << true << true << true
                             << "--D---" << false;
    // Three selected cells of a row are too few to enable send message; the next case adds the
    // fourth cell and expects it enabled.
    QTest::newRow("sms on, 3 cells")
        << sms << 1 << int(ThreeCells) << false << true << true << false << "--D---" << false;
    QTest::newRow("sms on, 4 cells")
        << sms << 1 << int(FourCells) << false << true << true << false << "--E---" << false;

    // The two primitives touch only the command they name: an enable request gets the rule's
    // answer, a disable request is granted whatever the rule says.
    const QString enable = QStringLiteral("enableToolBarItem");
    const QString disable = QStringLiteral("disableToolBarItem");
    QTest::newRow("enable call back, allowed") << enable << int(CmdCall) << int(OneRow) << false
                                               << true << true << true << "E-----" << false;
    QTest::newRow("enable call back, no net") << enable << int(CmdCall) << int(OneRow) << false
                                              << false << true << true << "D-----" << false;
    QTest::newRow("enable save number, 2 rows")
        << enable << int(CmdSaveNumber) << int(TwoRows) << false << true << true << true << "---D--"
        << false;
    // The rule would allow call back here, with one row and the network up, so the D can only come
    // from the disable request.
    QTest::newRow("disable call back, allowed") << disable << int(CmdCall) << int(OneRow) << false
                                                << true << true << true << "D-----" << false;
    QTest::newRow("disable clear, rows shown")
        << disable << int(CmdClear) << int(NoSelection) << false << true << true << true << "-----D"
        << false;
}

void tst_WindowEnabling::resultingStates()
{
    QFETCH(QString, op);
    QFETCH(int, arg);
    QFETCH(int, selection);
    QFETCH(bool, empty);
    QFETCH(bool, net);
    QFETCH(bool, modem);
    QFETCH(bool, sms);
    QFETCH(QString, expected);
    QFETCH(bool, previewEmptied);

    // No missed calls: the missed list is the empty one.
    WindowFixture f(3, 0, 4);
    QVERIFY(f.isReady());
    QVERIFY(f.button(CmdCall));
    CallLogDlg *w = f.window();
    if (empty)
        f.clickTreeItem(CALL_LOGUI_MISSED);
    // Confirms that the list shown is really the empty or filled one the case asks for, so a wrong
    // setup fails here and not as a puzzling button state.
    QCOMPARE(f.shown()->rowCount() == 0, empty);
    // Done once, outside the loop, so the second pass relies on the operation having left the
    // selection as it was.
    prepareSelection(f.shown(), Selection(selection));

    // The flags, buttons and preview are set again in each pass because the operation may have
    // changed them; a network report, for one, must find the earlier status both times.
    for (bool before : {true, false}) {
        probe(w).networkStatus() = net;
        probe(w).modemStatus() = modem;
        probe(w).canSendSms() = sms;
        f.setAllCommands(before);
        probe(w).callRecordDetailsEdit()->setPlainText(QStringLiteral("preview"));

        runOperation(w, op, arg);

        // Fills in the unchanged positions from the starting state. For example, EDD--- becomes
        // EDDEEE when everything began enabled and EDDDDD when everything began disabled.
        QString want = expected;
        want.replace(QLatin1Char('-'), before ? QLatin1Char('E') : QLatin1Char('D'));
        QCOMPARE(f.commandStates(), want);
        QCOMPARE(probe(w).callRecordDetailsEdit()->toPlainText().isEmpty(), previewEmptied);
    }
}

void tst_WindowEnabling::toolbarClickRunsItsCommand_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("peerLine");
    QTest::newRow("call back") << int(CmdCall) << "VoiceCall.PlaceCall(\"+155500000\", 0)";
    QTest::newRow("video call") << int(CmdVideoCall) << "VideoCall.PlaceCall(\"+155500000\", 1)";
}

void tst_WindowEnabling::toolbarClickRunsItsCommand()
{
    QFETCH(int, id);
    QFETCH(QString, peerLine);
    WindowFixture f(1, 0, 0);
    QVERIFY(f.isReady());
    // Both flags are set before the row is clicked, because the button state checked below is the
    // one that click produces.
    probe(f.window()).networkStatus() = true;
    probe(f.window()).modemStatus() = true;
    f.clickCell(0, 1);
    QVERIFY(f.button(id)->isEnabled());
    // Drops whatever was recorded up to this point, so the comparison after the click sees only
    // what the button caused. That comparison demands exactly one line, so a duplicate call would
    // fail too.
    f.host().peers()->journal()->clear();

    QTest::mouseClick(f.button(id), Qt::LeftButton);
    QCOMPARE(f.host().peers()->journal()->lines(), QStringList{peerLine});

    // Ids outside the six commands do nothing at all.
    f.host().peers()->journal()->clear();
    const QString states = f.commandStates();
    f.window()->OnTBBtnClicked(6116);
    f.window()->OnTBBtnClicked(6109);
    QVERIFY(f.host().peers()->journal()->lines().isEmpty());
    QCOMPARE(f.commandStates(), states);
}

void tst_WindowEnabling::releaseWithTwoRowsSelected_data()
{
    QTest::addColumn<bool>("net");
    QTest::addColumn<QString>("expected");
    // Messaging is not available here, so the network alone does not enable send message.
    QTest::newRow("network up") << true << "DDDDEE";
    // The outcome is the same as with the network up: two rows already rule out both calls and
    // save number, and messaging is off in both cases.
    QTest::newRow("network down") << false << "DDDDEE";
}

void tst_WindowEnabling::releaseWithTwoRowsSelected()
{
    QFETCH(bool, net);
    QFETCH(QString, expected);
    WindowFixture f;
    QVERIFY(f.isReady());
    probe(f.window()).networkStatus() = net;
    probe(f.window()).canSendSms() = false;

    f.clickCell(0, 1);
    // Wipes the result of the first click. Delete therefore starts disabled, and its E in the
    // expected states must come from the second click, while clear is deliberately switched back
    // on.
    f.setAllCommands(false);
    f.window()->enableToolBarItem(CmdClear);
    f.clickCell(2, 1, Qt::ControlModifier);
    // Checks that the Control click extended the selection to rows 0 and 2 and did not replace it,
    // since the expected states hold only for two selected rows.
    QCOMPARE(WindowFixture::selectedRows(f.shown()), QList<int>({0, 2}));
    QCOMPARE(f.commandStates(), expected);
    QCOMPARE(probe(f.window()).callRecordDetailsEdit()->toPlainText(), QString());
}

// Supplies main with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_WindowEnabling)
#include "tst_window_enabling.moc"
