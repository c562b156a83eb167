// What the user chose in a list stays chosen, by call, through the device's events and a
// language switch, and the commands act on exactly those calls: a delete confirmed while a
// call arrives removes the chosen call, a refused or partial removal keeps lists, stores and
// device in agreement and is told, and a refused read marking leaves the call unread.

#include "ActionsWindowFixture.h"

#include <devservice/utps_sdk.h>

#include <QtCore/QSet>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QHeaderView>

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

constexpr int kNewCallHours[] = {1000, -10}; // after the history's first call: newest, oldest

void sortByName(ActionsWindowFixture &window)
{
    QHeaderView *header = window.table()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(0) + 20, header->height() / 2));
}

int idAt(ActionsWindowFixture &window, int row)
{
    const CallLogRecord *record = ActionsWindowFixture::recordAt(window.table(), row);
    return record ? record->id : -1;
}

QSet<int> selectedIdSet(ActionsWindowFixture &window)
{
    const QList<int> ids = window.selectedIds();
    return QSet<int>(ids.cbegin(), ids.cend());
}

// A received call from a number no seeded call has, hours after the history's first call.
bool addReceivedCall(int hours, int *id = nullptr)
{
    const uint32_t start = TempDeviceDb::kBaseTime + uint32_t(3600 * hours);
    return DSC_AddCall(CALL_LOGUI_RECEIVED, 0, "+15559990000", start, int32_t(start + 30), 0, id)
           == DSC_OK;
}

QString states(ActionsWindowFixture &window, const QList<int> &commands)
{
    QString text;
    for (int id : commands)
        text += window.buttonEnabled(id) ? QLatin1Char('E') : QLatin1Char('D');
    return text;
}

} // namespace

class tst_WindowIdentity : public QObject
{
    Q_OBJECT

private slots:
    void deleteRemovesTheChosenCallWhileOneArrives_data();
    void deleteRemovesTheChosenCallWhileOneArrives();
    void choiceSurvivesEvents_data();
    void choiceSurvivesEvents();
    void commandsFollowAnEmptiedSelection_data();
    void commandsFollowAnEmptiedSelection();
    void callsArrivingTogether_data();
    void callsArrivingTogether();
    void burstIntoASelectionPaintsNothingOnItsWay_data();
    void burstIntoASelectionPaintsNothingOnItsWay();
    void changesInPlaceKeepRowsAndSelection_data();
    void changesInPlaceKeepRowsAndSelection();
    void partialDeviceDeletionKeepsAgreement();
    void refusedReadMarkingKeepsTheCallUnread();
};

void tst_WindowIdentity::deleteRemovesTheChosenCallWhileOneArrives_data()
{
    QTest::addColumn<bool>("byName");
    QTest::addColumn<int>("arrivingHours");
    QTest::newRow("sorted by name, a newer call arrives") << true << kNewCallHours[0];
    QTest::newRow("sorted by name, an older call arrives") << true << kNewCallHours[1];
    QTest::newRow("newest first, an older call arrives") << false << kNewCallHours[1];
    QTest::newRow("newest first, a newer call arrives") << false << kNewCallHours[0];
}

void tst_WindowIdentity::deleteRemovesTheChosenCallWhileOneArrives()
{
    QFETCH(bool, byName);
    QFETCH(int, arrivingHours);
    ActionsWindowFixture window(3, 2, 4);
    QVERIFY(window.open());
    if (byName)
        sortByName(window);
    window.clickRow(4);
    const int chosen = idAt(window, 4);
    QVERIFY(chosen >= 0);
    QCOMPARE(window.selectedIds(), QList<int>{chosen});

    // The call arrives from the device's thread while the confirmation is open.
    int arrived = -1;
    CommonUtils::SetMessageResponder([&](const MessageRequest &) {
        const int rows = window.table()->rowCount();
        if (!addReceivedCall(arrivingHours, &arrived))
            return int(QMessageBox::Cancel);
        // A call that never reached the list answers Cancel: the delete below then fails.
        if (!QTest::qWaitFor([&] { return window.table()->rowCount() == rows + 1; }, 5000))
            return int(QMessageBox::Cancel);
        return int(QMessageBox::Ok);
    });
    QTest::mouseClick(probe(window.dlg()).toolBarButtonGroup()->button(CallLogUi::CmdDelete),
                      Qt::LeftButton);

    QVERIFY(arrived >= 0);
    QCOMPARE(ActionsWindowFixture::journal("UTPS_CallLogSrv_DeleteMutiRecord"),
             QStringList{QStringLiteral("ids=%1 count=1").arg(chosen)});
    QVERIFY(!probe(probe(window.dlg()).callLogLogic()).allRecords().contains(chosen));
    QVERIFY(probe(probe(window.dlg()).callLogLogic()).allRecords().contains(arrived));
    QCOMPARE(window.rowOfId(chosen), -1);
    QVERIFY(window.rowOfId(arrived) >= 0);
    QCOMPARE(window.disagreement(), QString());
}

void tst_WindowIdentity::choiceSurvivesEvents_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("byName");
    for (bool byName : {true, false}) {
        for (const char *event : {"newer call", "older call", "changed call", "phone book ready",
                                  "SIM removed", "language switch"}) {
            QTest::addRow("%s, %s", event, byName ? "sorted by name" : "newest first")
                << QString::fromLatin1(event) << byName;
        }
    }
}

void tst_WindowIdentity::choiceSurvivesEvents()
{
    QFETCH(QString, event);
    QFETCH(bool, byName);
    ActionsWindowFixture window(3, 2, 4);
    QVERIFY(window.open());
    CallLogLogic *logic = probe(window.dlg()).callLogLogic();
    if (byName)
        sortByName(window);
    window.clickRow(1);
    window.clickRow(6, Qt::ControlModifier);
    const QSet<int> chosen = {idAt(window, 1), idAt(window, 6)};
    const int current = idAt(window, 6);
    QCOMPARE(selectedIdSet(window), chosen);
    QCOMPARE(idAt(window, window.table()->currentRow()), current);

    QSignalSpy updated(logic, &CallLogLogic::updateRecord);
    QSignalSpy phoneBook(logic, &CallLogLogic::PBReady);
    QSignalSpy sim(logic, &CallLogLogic::getSimStatus);
    const int rows = window.table()->rowCount();
    if (event == QLatin1String("newer call") || event == QLatin1String("older call")) {
        QVERIFY(addReceivedCall(event.startsWith(QLatin1String("newer")) ? kNewCallHours[0]
                                                                         : kNewCallHours[1]));
        QTRY_COMPARE(window.table()->rowCount(), rows + 1);
    } else if (event == QLatin1String("changed call")) {
        // A call that was not chosen becomes the newest, with another number.
        int id = -1;
        for (int dialled : window.db().ids(CALL_LOGUI_DIALED)) {
            if (!chosen.contains(dialled))
                id = dialled;
        }
        QVERIFY(id >= 0);
        const uint32_t start = TempDeviceDb::kBaseTime + 3600 * 500;
        QCOMPARE(
            DSC_UpdateCall(id, CALL_LOGUI_DIALED, 0, "+10000000001", start, int32_t(start + 5), 0),
            DSC_OK);
        QTRY_COMPARE(updated.count(), 1);
    } else if (event == QLatin1String("phone book ready")) {
        // A chosen call gets a name that sorts first.
        const CallLogRecord *record = probe(logic).allRecords().value(current);
        QCOMPARE(DSC_SetContact(record->number.toUtf8().constData(), "Aaron Aal", 1), DSC_OK);
        QTRY_COMPARE(phoneBook.count(), 1);
        QCOMPARE(record->name, QStringLiteral("Aaron Aal"));
    } else if (event == QLatin1String("SIM removed")) {
        QCOMPARE(DSC_RaiseEvent(UTPS_EVENT_DEV_SIM_REMOVED), DSC_OK);
        QTRY_COMPARE(sim.count(), 1);
    } else {
        // Only texts change: every list keeps its cells, and the order shown stays.
        QHash<int, QList<const QTableWidgetItem *>> cells;
        for (int kind = 0; kind <= CALL_LOGUI_ALL; ++kind) {
            for (int row = 0; row < window.tableOf(kind)->rowCount(); ++row)
                cells[kind].append(window.tableOf(kind)->item(row, 1));
        }
        window.dlg()->SetLanguage();
        for (int kind = 0; kind <= CALL_LOGUI_ALL; ++kind) {
            QList<const QTableWidgetItem *> after;
            for (int row = 0; row < window.tableOf(kind)->rowCount(); ++row)
                after.append(window.tableOf(kind)->item(row, 1));
            QCOMPARE(after, cells.value(kind));
        }
        if (byName)
            QCOMPARE(window.table()->horizontalHeader()->sortIndicatorSection(), 0);
    }

    QCOMPARE(selectedIdSet(window), chosen);
    QCOMPARE(window.dlg()->selectedRowCount(), 2);
    CallLogTableWidget *table = window.table();
    QCOMPARE(idAt(window, table->currentRow()), current);
    QVERIFY(table->viewport()->rect().intersects(table->visualRect(table->currentIndex())));
    // Two calls chosen: delete and send message stay available, the single-call ones not.
    QCOMPARE(states(window, {CallLogUi::CmdCall, CallLogUi::CmdSaveNumber, CallLogUi::CmdDelete}),
             QStringLiteral("DDE"));
    QCOMPARE(window.disagreement(), QString());
}

void tst_WindowIdentity::commandsFollowAnEmptiedSelection_data()
{
    QTest::addColumn<bool>("chosenCallMoves");
    QTest::newRow("the chosen call moves to another list") << true;
    QTest::newRow("nothing chosen, a call arrives") << false;
}

void tst_WindowIdentity::commandsFollowAnEmptiedSelection()
{
    QFETCH(bool, chosenCallMoves);
    ActionsWindowFixture window(3, 2, 4);
    QVERIFY(window.open());
    CallLogLogic *logic = probe(window.dlg()).callLogLogic();
    const QList<int> needSelection = {CallLogUi::CmdCall, CallLogUi::CmdVideoCall,
                                      CallLogUi::CmdSendSms, CallLogUi::CmdSaveNumber,
                                      CallLogUi::CmdDelete};
    QSignalSpy updated(logic, &CallLogLogic::updateRecord);
    QSignalSpy added(logic, &CallLogLogic::addCallLogRecord);
    if (chosenCallMoves) {
        window.showList(CALL_LOGUI_RECEIVED);
        window.clickRow(1);
        const int id = idAt(window, 1);
        QCOMPARE(states(window, needSelection), QStringLiteral("EEEEE"));
        // The device reports the same call again, now as a missed call.
        _UTPS_ST_CALL_LOG log{};
        QCOMPARE(UTPS_CallLogSrv_GetCallLogByID(id, &log), 0);
        log.callKind = CALL_LOGUI_MISSED;
        QCOMPARE(DSC_RaiseCallLogEvent(UTPS_EVENT_CALLLOG_NEW_RECORD, &log), DSC_OK);
        QTRY_COMPARE(updated.count(), 1);
        QCOMPARE(window.rowOfId(id), -1);
    } else {
        for (int command : needSelection)
            window.dlg()->enableToolBarItem(command);
        QVERIFY(window.selectedIds().isEmpty());
        QVERIFY(addReceivedCall(kNewCallHours[0]));
        QTRY_COMPARE(added.count(), 1);
    }

    QVERIFY(window.selectedIds().isEmpty());
    QCOMPARE(states(window, needSelection), QStringLiteral("DDDDD"));
    QVERIFY(window.buttonEnabled(CallLogUi::CmdClear));
    // A command given now does nothing.
    DSC_JournalClear();
    window.dlg()->onButtonClickedDelete();
    QVERIFY(ActionsWindowFixture::journal("UTPS_CallLogSrv_DeleteMutiRecord").isEmpty());
}

void tst_WindowIdentity::callsArrivingTogether_data()
{
    QTest::addColumn<int>("calls");
    QTest::addColumn<bool>("byName");
    for (int calls : {3, 100}) {
        for (bool byName : {true, false}) {
            QTest::addRow("%d calls, %s", calls, byName ? "sorted by name" : "newest first")
                << calls << byName;
        }
    }
}

void tst_WindowIdentity::callsArrivingTogether()
{
    // Calls the device delivers while the GUI thread is busy are applied together; every list
    // shows them in its order, and the chosen call stays chosen.
    QFETCH(int, calls);
    QFETCH(bool, byName);
    ActionsWindowFixture window(3, 2, 4);
    QVERIFY(window.open());
    if (byName)
        sortByName(window);
    window.clickRow(2);
    const int chosen = idAt(window, 2);
    const int rows = window.table()->rowCount();
    for (int i = 0; i < calls; ++i) {
        const QByteArray number = "+4930" + QByteArray::number(7000 + (i * 37) % calls);
        const uint32_t start = TempDeviceDb::kBaseTime + uint32_t(60 * ((i * 53) % calls));
        QCOMPARE(DSC_AddCall(i % 3, 0, number.constData(), start, int32_t(start + 5), 0, nullptr),
                 DSC_OK);
    }
    QCOMPARE(DSC_WaitIdle(-1), DSC_OK);
    QTRY_COMPARE(window.table()->rowCount(), rows + calls);

    QCOMPARE(window.selectedIds(), QList<int>{chosen});
    QCOMPARE(window.disagreement(), QString());
    QHeaderView *header = window.table()->horizontalHeader();
    // New calls put every list back newest first, whatever it was sorted by.
    QCOMPARE(header->sortIndicatorSection(), 1);
    for (int kind = 0; kind <= CALL_LOGUI_ALL; ++kind) {
        // In the order its header names: each row sorts no later than the next.
        QTableWidget *list = window.tableOf(kind);
        const int section = list->horizontalHeader()->sortIndicatorSection();
        const Qt::SortOrder order = list->horizontalHeader()->sortIndicatorOrder();
        for (int row = 1; row < list->rowCount(); ++row) {
            const QTableWidgetItem *above = list->item(row - 1, section);
            const QTableWidgetItem *below = list->item(row, section);
            QVERIFY2(order == Qt::AscendingOrder ? !(*below < *above) : !(*above < *below),
                     qPrintable(QStringLiteral("list %1, row %2").arg(kind).arg(row)));
        }
    }
}

void tst_WindowIdentity::burstIntoASelectionPaintsNothingOnItsWay_data()
{
    QTest::addColumn<bool>("byName");
    QTest::addColumn<int>("calls");
    QTest::newRow("sorted by name") << true << 20;
    QTest::newRow("newest first") << false << 20;
    // More than go in row by row: every row moves once, to its place among old and new.
    QTest::newRow("sorted by name, a hundred") << true << 100;
    QTest::newRow("newest first, a hundred") << false << 100;
}

void tst_WindowIdentity::burstIntoASelectionPaintsNothingOnItsWay()
{
    // Calls arriving together among selected rows: the window handles the selection once for
    // them, and nothing is painted while they go in (the window paints when the event loop
    // comes back); the same calls stay selected.
    QFETCH(bool, byName);
    QFETCH(int, calls);
    ActionsWindowFixture window(3, 2, 4);
    QVERIFY(window.open());
    if (byName)
        sortByName(window);
    window.clickRow(1);
    window.clickRow(7, Qt::ShiftModifier);
    const QSet<int> chosen = selectedIdSet(window);
    QCOMPARE(chosen.size(), 7);
    CallLogTableWidget *table = window.table();
    const int current = table->idOfRow(table->currentRow());
    QVERIFY(current >= 0);
    const int rows = table->rowCount();
    const int kCalls = calls;
    for (int i = 0; i < kCalls; ++i) {
        const QByteArray number = "+4930" + QByteArray::number(7000 + i);
        const uint32_t start = TempDeviceDb::kBaseTime + uint32_t(1800 * i);
        QCOMPARE(DSC_AddCall(i % 3, 0, number.constData(), start, int32_t(start + 5), 0, nullptr),
                 DSC_OK);
    }
    QCOMPARE(DSC_WaitIdle(-1), DSC_OK);
    PaintCounter counter;
    table->viewport()->installEventFilter(&counter);
    // Only the device's events, queued on the data service: no paint request is delivered.
    // The service takes them in batches, each queued after the one before.
    for (int batch = 0; batch < kCalls && table->rowCount() < rows + kCalls; ++batch)
        QCoreApplication::sendPostedEvents(probe(window.dlg()).callLogLogic(), QEvent::MetaCall);
    table->viewport()->removeEventFilter(&counter);
    QCOMPARE(table->rowCount(), rows + kCalls);
    QCOMPARE(counter.paints, 0);
    QCOMPARE(selectedIdSet(window), chosen);
    QCOMPARE(table->idOfRow(table->currentRow()), current);
    QCOMPARE(window.disagreement(), QString());
}

void tst_WindowIdentity::changesInPlaceKeepRowsAndSelection_data()
{
    QTest::addColumn<QString>("event");
    QTest::newRow("changed number") << QStringLiteral("changed number");
    QTest::newRow("phone book names a call") << QStringLiteral("phone book ready");
    QTest::newRow("SIM removed, nothing renamed") << QStringLiteral("SIM removed");
}

void tst_WindowIdentity::changesInPlaceKeepRowsAndSelection()
{
    // With the whole list selected, a call the device changes without moving it in time, or
    // one the phone book names, is shown anew in its row: every other row keeps its cells, the
    // order stays, and the whole list stays selected.
    QFETCH(QString, event);
    ActionsWindowFixture window(3, 2, 4);
    QVERIFY(window.open());
    CallLogTableWidget *table = window.table();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    const int rows = table->rowCount();
    QCOMPARE(window.dlg()->selectedRowCount(), rows);
    const int row = 2;
    const CallLogRecord *target = ActionsWindowFixture::recordAt(table, row);
    QVERIFY(target);
    QList<int> order;
    QList<const QTableWidgetItem *> cells;
    for (int r = 0; r < rows; ++r) {
        order.append(idAt(window, r));
        cells.append(table->item(r, 0));
    }
    QString shown = table->item(row, 0)->text();
    CallLogLogic *logic = probe(window.dlg()).callLogLogic();
    QSignalSpy updated(logic, &CallLogLogic::updateRecord);
    QSignalSpy phoneBook(logic, &CallLogLogic::PBReady);
    QSignalSpy sim(logic, &CallLogLogic::getSimStatus);
    if (event == QLatin1String("changed number")) {
        _UTPS_ST_CALL_LOG stored{};
        QCOMPARE(UTPS_CallLogSrv_GetCallLogByID(target->id, &stored), 0);
        QCOMPARE(DSC_UpdateCall(target->id, target->logType, 0, "+4930123123", stored.startTime,
                                stored.endTime, 0),
                 DSC_OK);
        QTRY_COMPARE(updated.count(), 1);
        shown = QStringLiteral("+4930123123");
    } else if (event == QLatin1String("phone book ready")) {
        QCOMPARE(DSC_SetContact(target->number.toUtf8().constData(), "Zora Zed", 1), DSC_OK);
        QTRY_COMPARE(phoneBook.count(), 1);
        shown = QStringLiteral("Zora Zed");
    } else {
        QCOMPARE(DSC_RaiseEvent(UTPS_EVENT_DEV_SIM_REMOVED), DSC_OK);
        QTRY_COMPARE(sim.count(), 1);
    }
    QCoreApplication::processEvents();

    QCOMPARE(table, window.table());
    QCOMPARE(table->rowCount(), rows);
    QVERIFY(table->item(row, 0)->text().contains(shown));
    for (int r = 0; r < rows; ++r) {
        QCOMPARE(idAt(window, r), order.at(r));
        if (r != row || event == QLatin1String("SIM removed"))
            QCOMPARE(table->item(r, 0), cells.at(r));
    }
    QCOMPARE(window.dlg()->selectedRowCount(), rows);
    QCOMPARE(window.disagreement(), QString());
}

void tst_WindowIdentity::partialDeviceDeletionKeepsAgreement()
{
    ActionsWindowFixture window(3, 2, 4);
    QVERIFY(window.open());
    window.clickRow(0);
    window.clickRow(3, Qt::ControlModifier);
    const int gone = idAt(window, 0);
    const int kept = idAt(window, 3);
    // While the box is open another party removes one of the chosen calls from the device;
    // the device then refuses to delete the two together.
    int boxes = 0;
    QList<MessageRequest> requests;
    CommonUtils::SetMessageResponder([&](const MessageRequest &request) {
        requests << request;
        if (boxes++ == 0)
            UTPS_CallLogSrv_DelCallLog(gone);
        return int(QMessageBox::Ok);
    });
    window.dlg()->onButtonClickedDelete();

    QCOMPARE(ActionsWindowFixture::journal("UTPS_CallLogSrv_DeleteMutiRecord").size(), 1);
    QCOMPARE(window.disagreement(), QString());
    QVERIFY(!probe(probe(window.dlg()).callLogLogic()).allRecords().contains(gone));
    QVERIFY(probe(probe(window.dlg()).callLogLogic()).allRecords().contains(kept));
    QCOMPARE(window.selectedIds(), QList<int>{kept});
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(1).icon, QMessageBox::Warning);
    QCOMPARE(requests.at(1).text, ActionsWindowFixture::tr("IDS_CALLLOG_DELETE_FAILED"));
}

void tst_WindowIdentity::refusedReadMarkingKeepsTheCallUnread()
{
    ActionsWindowFixture window(2, 2, 2);
    QVERIFY(window.open());
    window.showList(CALL_LOGUI_MISSED);
    const int id = idAt(window, 0);
    CallLogRecord *record = probe(probe(window.dlg()).callLogLogic()).missedRecords().value(id);
    QVERIFY(record && record->isUnread);
    const qint64 unreadIcon = window.table()->item(0, 0)->icon().cacheKey();
    const int unreadCount = window.dlg()->getUnreadMissedCallCount();
    QCOMPARE(unreadCount, 2);

    QCOMPARE(DSC_FailNext("UTPS_CallLogSrv_UpdateCallLogReadStatus", DSC_ERR_DATABASE, 1), DSC_OK);
    window.clickRow(0);
    QCOMPARE(ActionsWindowFixture::deviceUnread(id), 1);
    QVERIFY(record->isUnread);
    QCOMPARE(window.table()->item(0, 0)->icon().cacheKey(), unreadIcon);
    QCOMPARE(window.dlg()->getUnreadMissedCallCount(), unreadCount);
    QVERIFY(window.host().statusBar()->markedReadCounts().isEmpty());

    // Once the device accepts, the same click marks it read and tells the status bar.
    window.clickRow(1);
    window.clickRow(0);
    QCOMPARE(ActionsWindowFixture::deviceUnread(id), 0);
    QVERIFY(!record->isUnread);
    QVERIFY(window.table()->item(window.rowOfId(id), 0)->icon().cacheKey() != unreadIcon);
    QCOMPARE(window.host().statusBar()->markedReadCounts(), (QList<int>{1, 1}));
}

QTEST_MAIN(tst_WindowIdentity)
#include "tst_window_identity.moc"
