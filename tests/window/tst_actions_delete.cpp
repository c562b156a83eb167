// Delete and clear: the confirmation, the device's removal (and its refusals), the lists and
// stores afterwards, and the status bar's count of unread missed calls that went away.

#include "ActionsWindowFixture.h"

#include <QtCore/QLoggingCategory>
#include <QtTest/QtTest>

#include <memory>

namespace {

QString idText(const QList<int> &ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return QStringLiteral("ids=%1 count=%2").arg(parts.join(',')).arg(ids.size());
}

void compareBox(const MessageRequest &box, CallLogDlg *dlg, const char *textKey)
{
    QCOMPARE(box.icon, QMessageBox::Question);
    QCOMPARE(box.parent, probe(dlg).callLogWidget());
    QCOMPARE(box.caption, ActionsWindowFixture::tr("IDS_PROMPT_CAPTION"));
    QCOMPARE(box.text, ActionsWindowFixture::tr(textKey));
    QCOMPARE(box.button1Key, QStringLiteral("IDS_OK"));
    QCOMPARE(box.button2Key, QStringLiteral("IDS_CANCEL"));
    QCOMPARE(box.button3Key, QString());
    QVERIFY(box.modal);
    QCOMPARE(box.flags, Qt::WindowFlags(Qt::WindowCloseButtonHint));
    QCOMPARE(box.dialog, nullptr);
    QCOMPARE(box.detailText, QString());
    QVERIFY(box.beep);
}

// The box that tells the user the device refused a removal, with this text.
void compareFailureBox(const MessageRequest &box, CallLogDlg *dlg, const QString &text)
{
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.parent, probe(dlg).callLogWidget());
    QCOMPARE(box.caption, ActionsWindowFixture::tr("IDS_PROMPT_CAPTION"));
    QCOMPARE(box.text, text);
    QVERIFY(!box.text.startsWith(QLatin1String("IDS_"))); // translated
    QCOMPARE(box.button1Key, QStringLiteral("IDS_OK"));
    QCOMPARE(box.button2Key, QString());
    QCOMPARE(box.button3Key, QString());
    QVERIFY(box.modal);
}

// Every list and store agrees with the device: per kind, and the all-calls list with the sum.
void compareWithDevice(ActionsWindowFixture &window)
{
    CallLogLogic *logic = probe(window.dlg()).callLogLogic();
    const QHash<int, CallLogRecord *> *stores[] = {&probe(logic).receivedRecords(),
                                                   &probe(logic).missedRecords(),
                                                   &probe(logic).dialedRecords()};
    int total = 0;
    for (int kind = 0; kind < 3; ++kind) {
        const int count = ActionsWindowFixture::deviceCount(kind);
        total += count;
        QCOMPARE(stores[kind]->size(), count);
        QCOMPARE(window.tableOf(kind)->rowCount(), count);
    }
    QCOMPARE(probe(logic).allRecords().size(), total);
    CallLogTableWidget *all = window.tableOf(CALL_LOGUI_ALL);
    QCOMPARE(all->rowCount(), total);
    for (int row = 0; row < all->rowCount(); ++row) {
        const CallLogRecord *record = ActionsWindowFixture::recordAt(all, row);
        QVERIFY(record);
        QVERIFY(stores[record->logType]->value(record->id) == record);
    }
}

// Makes the device refuse the n-th clear (1-based) from now on. The fault can only be armed for
// the next call, so for a later one it is armed from the data service's log line that comes
// just before that call, once the journal holds the clears before it.
class ClearRefusal
{
public:
    explicit ClearRefusal(int nth)
        : m_nth(nth)
    {
        s_self = this;
        QLoggingCategory::setFilterRules(QStringLiteral("dialbridge.calllog.sdk.debug=true"));
        m_previous = qInstallMessageHandler(&ClearRefusal::handle);
        arm();
    }
    ~ClearRefusal()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        s_self = nullptr;
    }

private:
    void arm()
    {
        if (!m_armed
            && ActionsWindowFixture::journal("UTPS_CallLogSrv_ClearCallLogByType").size()
                   == m_nth - 1) {
            m_armed =
                DSC_FailNext("UTPS_CallLogSrv_ClearCallLogByType", DSC_ERR_DATABASE, 1) == DSC_OK;
        }
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (s_self) {
            s_self->arm();
            if (type == QtDebugMsg)
                return;
            s_self->m_previous(type, context, text);
        }
    }

    int m_nth;
    bool m_armed = false;
    QtMessageHandler m_previous = nullptr;
    static ClearRefusal *s_self;
};
ClearRefusal *ClearRefusal::s_self = nullptr;

} // namespace

class tst_ActionsDelete : public QObject
{
    Q_OBJECT

private slots:
    void deleteSelected_data();
    void deleteSelected();
    void deleteOfTheLastRowDisablesClear();
    void deleteLeavesWhatARefillWould_data();
    void deleteLeavesWhatARefillWould();
    void clear_data();
    void clear();
    void clearOfAnEmptyListAsksNothing();
};

void tst_ActionsDelete::deleteSelected_data()
{
    QTest::addColumn<bool>("select");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deviceRefuses");
    QTest::addColumn<bool>("removed");
    QTest::newRow("confirmed") << true << int(QMessageBox::Ok) << false << true;
    QTest::newRow("cancelled") << true << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("device refuses") << true << int(QMessageBox::Ok) << true << false;
    QTest::newRow("nothing selected") << false << int(QMessageBox::Ok) << false << false;
}

void tst_ActionsDelete::deleteSelected()
{
    QFETCH(bool, select);
    QFETCH(int, answer);
    QFETCH(bool, deviceRefuses);
    QFETCH(bool, removed);

    ActionsWindowFixture window(2, 1, 1);
    QVERIFY(window.open());
    CallLogDlg *dlg = window.dlg();
    QList<MessageRequest> boxes;
    bool deletingWhileAsked = false;
    CommonUtils::SetMessageResponder([&](const MessageRequest &request) {
        boxes << request;
        deletingWhileAsked = probe(dlg).isDeleting();
        return answer;
    });
    // Two received calls and one missed call from the all-calls list.
    const QList<int> chosen = {window.db().ids(0).at(0), window.db().ids(0).at(1),
                               window.db().ids(1).at(0)};
    if (select)
        window.selectIds(chosen);
    else
        window.table()->clearSelection();
    if (deviceRefuses)
        QCOMPARE(DSC_FailNext("UTPS_CallLogSrv_DeleteMutiRecord", DSC_ERR_DATABASE, 1), DSC_OK);

    dlg->onButtonClickedDelete();

    QVERIFY(!probe(dlg).isDeleting());
    const bool confirmed = select && answer == QMessageBox::Ok;
    // A refused delete is told after the confirmation.
    QCOMPARE(boxes.size(), !select ? 0 : confirmed && deviceRefuses ? 2 : 1);
    if (select) {
        compareBox(boxes.first(), dlg, "IDS_KORVAN_UI_DELETE_ITEM");
        QVERIFY(deletingWhileAsked);
    }
    if (boxes.size() == 2)
        compareFailureBox(boxes.at(1), dlg, ActionsWindowFixture::tr("IDS_CALLLOG_DELETE_FAILED"));
    QCOMPARE(ActionsWindowFixture::journal("UTPS_CallLogSrv_DeleteMutiRecord"),
             confirmed ? QStringList{idText(chosen)} : QStringList{});
    QCOMPARE(ActionsWindowFixture::deviceCount(0), removed ? 0 : 2);
    QCOMPARE(ActionsWindowFixture::deviceCount(1), removed ? 0 : 1);
    QCOMPARE(ActionsWindowFixture::deviceCount(2), 1);
    compareWithDevice(window);
    if (confirmed && deviceRefuses) {
        // The calls the device kept stay chosen, and their commands stay available.
        QList<int> kept = window.selectedIds();
        std::sort(kept.begin(), kept.end());
        QCOMPARE(kept, chosen);
        QVERIFY(window.buttonEnabled(6114));
    } else if (confirmed) {
        // Nothing is selected any more: only clear is left, the list still has rows.
        for (int id : {6110, 6111, 6112, 6113, 6114})
            QVERIFY2(!window.buttonEnabled(id), qPrintable(QString::number(id)));
        QVERIFY(window.buttonEnabled(6115));
        QCOMPARE(window.preview()->toPlainText(),
                 window.treeItem(CALL_LOGUI_ALL)->text(0) + '\n'
                     + ActionsWindowFixture::tr("IDS_LOG_COUNT") + ':'
                     + QString::number(window.table()->rowCount()));
    }
}

void tst_ActionsDelete::deleteOfTheLastRowDisablesClear()
{
    ActionsWindowFixture window(1, 0, 0);
    QVERIFY(window.open());
    window.clickRow(0);
    QVERIFY(window.buttonEnabled(6115));

    window.dlg()->onButtonClickedDelete();

    QCOMPARE(window.table()->rowCount(), 0);
    QCOMPARE(ActionsWindowFixture::deviceCount(0), 0);
    QVERIFY(!window.buttonEnabled(6115));
}

void tst_ActionsDelete::deleteLeavesWhatARefillWould_data()
{
    QTest::addColumn<QList<int>>("rows"); // of the all-calls list, newest first
    QTest::addColumn<bool>("sortedByName");
    QTest::newRow("a run at the top") << QList<int>{0, 1, 2} << false;
    QTest::newRow("rows apart") << QList<int>{1, 4, 6} << false;
    QTest::newRow("two runs and the last row") << QList<int>{2, 3, 5, 6, 9} << false;
    QTest::newRow("list sorted by name") << QList<int>{1, 4, 6} << true;
}

void tst_ActionsDelete::deleteLeavesWhatARefillWould()
{
    QFETCH(QList<int>, rows);
    QFETCH(bool, sortedByName);

    ActionsWindowFixture window(4, 3, 3);
    QVERIFY(window.open());
    CallLogDlg *dlg = window.dlg();
    CommonUtils::SetMessageResponder([](const MessageRequest &) { return int(QMessageBox::Ok); });
    const auto idsOf = [](const CallLogTableWidget *table) {
        QList<int> ids;
        for (int row = 0; row < table->rowCount(); ++row)
            ids << table->idOfRow(row);
        return ids;
    };
    // A refill shows every list newest first: the rows of the calls that stay keep that order.
    QList<int> chosen;
    for (int row : std::as_const(rows))
        chosen << window.table()->idOfRow(row);
    QList<QList<int>> expected;
    for (int kind = 0; kind < 4; ++kind) {
        QList<int> ids = idsOf(window.tableOf(kind));
        for (int id : std::as_const(chosen))
            ids.removeAll(id);
        expected << ids;
    }
    if (sortedByName)
        window.table()->sortItems(0, Qt::AscendingOrder);
    window.selectIds(chosen);
    QCOMPARE(window.selectedIds().size(), chosen.size());
    // A list shown newest first keeps the cells of the rows that stay: it is not rebuilt
    // (taken after the clicks, which mark a missed call read and so refill the missed list).
    QVector<QHash<int, const QTableWidgetItem *>> cells(4);
    for (int kind = 0; kind < 4; ++kind) {
        const CallLogTableWidget *table = window.tableOf(kind);
        for (int row = 0; row < table->rowCount(); ++row)
            cells[kind].insert(table->idOfRow(row), table->item(row, 0));
    }

    dlg->onButtonClickedDelete();

    compareWithDevice(window);
    for (int kind = 0; kind < 4; ++kind) {
        const CallLogTableWidget *table = window.tableOf(kind);
        QCOMPARE(idsOf(table), expected.at(kind));
        // Each row is found by its call's id without a walk, also after rows above it went.
        for (int row = 0; row < table->rowCount(); ++row) {
            QCOMPARE(table->rowOfId(table->idOfRow(row)), row);
            if (!sortedByName || kind != CALL_LOGUI_ALL)
                QCOMPARE(table->item(row, 0), cells.at(kind).value(table->idOfRow(row)));
        }
        for (int id : std::as_const(chosen))
            QCOMPARE(table->rowOfId(id), -1);
    }
    // The chosen calls went, and with them the selection and the current row.
    QVERIFY(window.table()->selectionModel()->selectedIndexes().isEmpty());
    QVERIFY(!window.table()->currentIndex().isValid());
}

void tst_ActionsDelete::clear_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<QList<int>>("calls"); // received, missed (all unread), dialled
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("refusedClear");     // 1-based position of the refused device call
    QTest::addColumn<QStringList>("clears");   // device calls, in order
    QTest::addColumn<QList<int>>("remaining"); // received, missed, dialled
    QTest::addColumn<QList<int>>("notified");  // counts sent to the status bar

    const int ok = QMessageBox::Ok;
    const QList<int> two = {2, 2, 2}; // two calls of each kind
    const QStringList allKinds = {"kind=0", "kind=2", "kind=1"};
    QTest::newRow("received") << 0 << two << ok << 0 << QStringList{"kind=0"} << QList<int>{0, 2, 2}
                              << QList<int>{0};
    QTest::newRow("missed") << 1 << two << ok << 0 << QStringList{"kind=1"} << QList<int>{2, 0, 2}
                            << QList<int>{2};
    QTest::newRow("dialled") << 2 << two << ok << 0 << QStringList{"kind=2"} << QList<int>{2, 2, 0}
                             << QList<int>{0};
    QTest::newRow("all calls") << 3 << two << ok << 0 << allKinds << QList<int>{0, 0, 0}
                               << QList<int>{2};
    QTest::newRow("all calls, device refuses the received")
        << 3 << two << ok << 1 << allKinds << QList<int>{2, 0, 0} << QList<int>{2};
    QTest::newRow("all calls, device refuses the dialled")
        << 3 << two << ok << 2 << allKinds << QList<int>{0, 0, 2} << QList<int>{2};
    // The missed calls stayed unread on the device: none went away.
    QTest::newRow("all calls, device refuses the missed")
        << 3 << two << ok << 3 << allKinds << QList<int>{0, 2, 0} << QList<int>{0};
    QTest::newRow("missed, device refuses")
        << 1 << two << ok << 1 << QStringList{"kind=1"} << QList<int>{2, 2, 2} << QList<int>{0};
    // The cleared list held every call: the all-calls list goes with it.
    QTest::newRow("missed, the only calls")
        << 1 << QList<int>{0, 2, 0} << ok << 0 << QStringList{"kind=1"} << QList<int>{0, 0, 0}
        << QList<int>{2};
    QTest::newRow("cancelled") << 3 << two << int(QMessageBox::Cancel) << 0 << QStringList{}
                               << QList<int>{2, 2, 2} << QList<int>{};
}

void tst_ActionsDelete::clear()
{
    QFETCH(int, shown);
    QFETCH(QList<int>, calls);
    QFETCH(int, answer);
    QFETCH(int, refusedClear);
    QFETCH(QStringList, clears);
    QFETCH(QList<int>, remaining);
    QFETCH(QList<int>, notified);

    ActionsWindowFixture window(calls.at(0), calls.at(1), calls.at(2));
    QVERIFY(window.open());
    if (shown != CALL_LOGUI_ALL)
        window.showList(shown);
    window.host().setMessageAnswer(answer);
    {
        std::unique_ptr<ClearRefusal> refusal;
        if (refusedClear > 0)
            refusal = std::make_unique<ClearRefusal>(refusedClear);
        window.dlg()->onButtonClickedClear();
    }

    const bool refused = refusedClear > 0 && answer == QMessageBox::Ok;
    QCOMPARE(window.host().messages().size(), refused ? 2 : 1);
    compareBox(window.host().messages().first(), window.dlg(), "IDS_KORVAN_UI_CLEAR_ITEM");
    if (refused && shown == CALL_LOGUI_ALL) {
        // The device cleared two of the three lists: the box names which went and which stayed.
        QList<int> cleared = {CALL_LOGUI_RECEIVED, CALL_LOGUI_DIALED, CALL_LOGUI_MISSED};
        const int kept = cleared.takeAt(refusedClear - 1);
        const QString separator = ActionsWindowFixture::tr("IDS_ACC_ROW_SEPARATOR");
        const QString text = ActionsWindowFixture::tr("IDS_CALLLOG_CLEAR_PARTLY")
                                 .arg(window.treeItem(cleared.at(0))->text(0) + separator
                                          + window.treeItem(cleared.at(1))->text(0),
                                      window.treeItem(kept)->text(0));
        compareFailureBox(window.host().messages().at(1), window.dlg(), text);
    } else if (refused) {
        compareFailureBox(window.host().messages().at(1), window.dlg(),
                          ActionsWindowFixture::tr("IDS_CALLLOG_CLEAR_FAILED"));
    }
    QCOMPARE(ActionsWindowFixture::journal("UTPS_CallLogSrv_ClearCallLogByType"), clears);
    for (int kind = 0; kind < 3; ++kind)
        QCOMPARE(ActionsWindowFixture::deviceCount(kind), remaining.at(kind));
    compareWithDevice(window);
    QCOMPARE(window.host().statusBar()->markedReadCounts(), notified);
    if (!notified.isEmpty()) {
        QCOMPARE(window.preview()->toPlainText(),
                 window.treeItem(shown)->text(0) + '\n' + ActionsWindowFixture::tr("IDS_LOG_COUNT")
                     + ':' + QString::number(window.table()->rowCount()));
    }
}

void tst_ActionsDelete::clearOfAnEmptyListAsksNothing()
{
    ActionsWindowFixture window(1, 0, 0);
    QVERIFY(window.open());
    window.showList(CALL_LOGUI_MISSED);

    window.dlg()->onButtonClickedClear();

    QVERIFY(window.host().messages().isEmpty());
    QVERIFY(ActionsWindowFixture::journal("UTPS_CallLogSrv_ClearCallLogByType").isEmpty());
    QVERIFY(window.host().statusBar()->markedReadCounts().isEmpty());
    QCOMPARE(ActionsWindowFixture::deviceCount(0), 1);
}

QTEST_MAIN(tst_ActionsDelete)
#include "tst_actions_delete.moc"
