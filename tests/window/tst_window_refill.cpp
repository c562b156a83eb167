// How the call lists are filled: the time cells read and order like the standard date-time
// cells, a new call put in as one row leaves the lists as a full refill does, and equal times
// keep the order the table's own sorting gives them.

#include <WindowFixture.h>

#include <devservice/devservice_control.h>

#include <QtCore/QDateTime>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtTest/QtTest>
#include <QtWidgets/QScrollBar>

#include <ctime>
#include <functional>
#include <memory>

namespace {

// What a user and the rest of the window can see of a list.
struct ListState
{
    QList<const CallLogRecord *> records;
    QStringList texts;
    QList<QDateTime> times;
    QList<qint64> icons;
    int selected = 0;
    int currentRow = 0;
    bool sorting = false;
    int sortSection = 0;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    bool focus = false;
    int scroll = 0;
};

ListState stateOf(QTableWidget *table)
{
    ListState s;
    for (int row = 0; row < table->rowCount(); ++row) {
        s.records.append(CallLogTableItem::recordOf(table->item(row, 0)));
        for (int column : {0, 2, 3})
            s.texts.append(table->item(row, column)->text());
        s.times.append(table->item(row, 1)->data(Qt::DisplayRole).toDateTime());
        s.icons.append(table->item(row, 0)->icon().cacheKey());
    }
    s.selected = int(table->selectedItems().size());
    s.currentRow = table->currentRow();
    s.sorting = table->isSortingEnabled();
    s.sortSection = table->horizontalHeader()->sortIndicatorSection();
    s.sortOrder = table->horizontalHeader()->sortIndicatorOrder();
    s.focus = table->hasFocus();
    s.scroll = table->verticalScrollBar()->value();
    return s;
}

// A standard cell holding what the lists show in a time cell.
QTableWidgetItem standardTimeCell(const QString &text)
{
    QTableWidgetItem item;
    item.setData(Qt::DisplayRole, QDateTime::fromString(text, QStringLiteral("yyyyMMddhhmmss")));
    return item;
}

} // namespace

class tst_WindowRefill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void timeCellsReadAndOrderAsStandardCells_data();
    void timeCellsReadAndOrderAsStandardCells();
    void newCallLeavesListsAsRefill_data();
    void newCallLeavesListsAsRefill();
    void equalTimesKeepTheDeviceOrder_data();
    void equalTimesKeepTheDeviceOrder();
    void startTimesShowAsLocalTimes();
};

void tst_WindowRefill::initTestCase()
{
    // A zone that puts its clocks forward, so skipped local times are met.
    qputenv("TZ", "Europe/Berlin");
    tzset();
}

void tst_WindowRefill::timeCellsReadAndOrderAsStandardCells_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::newRow("same day") << "20240105080000"
                              << "20240105073000";
    QTest::newRow("equal") << "20240105080000"
                           << "20240105080000";
    QTest::newRow("years apart") << "19991231235959"
                                 << "20000101000000";
    QTest::newRow("leap day") << "20240229120000"
                              << "20240301000000";
    QTest::newRow("no such day") << "20230229120000"
                                 << "20230228120000";
    QTest::newRow("bad hour") << "20240105250000"
                              << "20240105080000";
    QTest::newRow("letters") << "2024010508000x"
                             << "20240105080000";
    QTest::newRow("short") << "202401050800"
                           << "20240105080000";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("before 1970") << "19600701120000"
                                 << "19600701110000";
    QTest::newRow("far ahead") << "22000701120000"
                               << "22000701110000";
    QTest::newRow("skipped hour") << "20230326023000"
                                  << "20230326031500";
    QTest::newRow("repeated hour") << "20231029023000"
                                   << "20231029021500";
}

void tst_WindowRefill::timeCellsReadAndOrderAsStandardCells()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    const QTableWidgetItem standardLeft = standardTimeCell(left);
    const QTableWidgetItem standardRight = standardTimeCell(right);
    std::unique_ptr<CallLogTableItem> cellLeft(
        CallLogTableItem::timeCell(CallLogTime::fromText(left)));
    std::unique_ptr<CallLogTableItem> cellRight(
        CallLogTableItem::timeCell(CallLogTime::fromText(right)));

    QCOMPARE(cellLeft->data(Qt::DisplayRole), standardLeft.data(Qt::DisplayRole));
    QCOMPARE(cellRight->data(Qt::DisplayRole), standardRight.data(Qt::DisplayRole));
    QCOMPARE(*cellLeft < *cellRight, standardLeft < standardRight);
    QCOMPARE(*cellRight < *cellLeft, standardRight < standardLeft);

    // Written to, a cell becomes a standard one and still orders the same.
    cellLeft->setData(Qt::ToolTipRole, QStringLiteral("tip"));
    QCOMPARE(cellLeft->data(Qt::DisplayRole), standardLeft.data(Qt::DisplayRole));
    QCOMPARE(cellLeft->data(Qt::UserRole), QVariant(0));
    QCOMPARE(*cellLeft < *cellRight, standardLeft < standardRight);
}

void tst_WindowRefill::newCallLeavesListsAsRefill_data()
{
    QTest::addColumn<int>("hoursAfterBase"); // the new call's start, from the history's first
    QTest::addColumn<int>("shownKind");
    QTest::addColumn<bool>("selectAndScroll");
    QTest::addColumn<bool>("rowChangedElsewhere"); // a row's record rewritten before the call
    // The history's calls start an hour apart from the base time on, kinds 10 minutes apart.
    QTest::newRow("newest, all calls") << 1000 << int(CALL_LOGUI_ALL) << false << false;
    QTest::newRow("newest, selected and scrolled") << 1000 << int(CALL_LOGUI_ALL) << true << false;
    QTest::newRow("among older calls, missed list") << 7 << int(CALL_LOGUI_MISSED) << true << false;
    QTest::newRow("oldest") << -5 << int(CALL_LOGUI_MISSED) << true << false;
    QTest::newRow("same second as a call") << 5 << int(CALL_LOGUI_ALL) << true << false;
    QTest::newRow("row changed elsewhere") << 1000 << int(CALL_LOGUI_MISSED) << false << true;
}

void tst_WindowRefill::newCallLeavesListsAsRefill()
{
    QFETCH(int, hoursAfterBase);
    QFETCH(int, shownKind);
    QFETCH(bool, selectAndScroll);
    QFETCH(bool, rowChangedElsewhere);
    WindowFixture f(30, 30, 30);
    QVERIFY(f.isReady());
    CallLogDlg *w = f.window();
    if (shownKind != CALL_LOGUI_ALL)
        f.clickTreeItem(shownKind);

    const auto prepare = [&] {
        if (!selectAndScroll)
            return;
        f.clickCell(1, 1);
        f.clickCell(3, 1, Qt::ControlModifier);
        f.shown()->verticalScrollBar()->setValue(2);
    };
    prepare();
    if (selectAndScroll)
        QCOMPARE(f.shown()->verticalScrollBar()->value(), 2);

    if (rowChangedElsewhere) {
        QTableWidgetItem *cell = f.table(CALL_LOGUI_MISSED)->item(0, 0);
        const QVariant other = f.table(CALL_LOGUI_MISSED)->item(1, 0)->data(Qt::UserRole);
        cell->setData(Qt::UserRole, other);
    }
    const int missedRows = f.table(CALL_LOGUI_MISSED)->rowCount();
    // The cell objects of every list before the event: rows that stay are kept, not rebuilt.
    QHash<int, QSet<const QTableWidgetItem *>> cellsBefore;
    for (int kind : {int(CALL_LOGUI_MISSED), int(CALL_LOGUI_ALL)}) {
        for (int row = 0; row < f.table(kind)->rowCount(); ++row)
            cellsBefore[kind].insert(f.table(kind)->item(row, 2));
    }
    const uint32_t start = TempDeviceDb::kBaseTime + uint32_t(3600 * hoursAfterBase)
                           + (hoursAfterBase == 5 ? 600 : 0); // a missed call's exact time
    QCOMPARE(
        DSC_AddCall(CALL_LOGUI_MISSED, 1, "+15559990000", start, int32_t(start + 9), 0, nullptr),
        0);
    QTRY_COMPARE(f.table(CALL_LOGUI_MISSED)->rowCount(), missedRows + 1);
    const ListState missedAfterEvent = stateOf(f.table(CALL_LOGUI_MISSED));
    const ListState allAfterEvent = stateOf(f.table(CALL_LOGUI_ALL));
    QVERIFY(WindowFixture::newestFirst(f.table(CALL_LOGUI_MISSED)));
    QVERIFY(WindowFixture::newestFirst(f.table(CALL_LOGUI_ALL)));
    if (!rowChangedElsewhere) {
        // One row put in, not a refill: every other row still has its cells.
        for (int kind : {int(CALL_LOGUI_MISSED), int(CALL_LOGUI_ALL)}) {
            int kept = 0;
            for (int row = 0; row < f.table(kind)->rowCount(); ++row)
                kept += cellsBefore[kind].contains(f.table(kind)->item(row, 2)) ? 1 : 0;
            QCOMPARE(kept, f.table(kind)->rowCount() - 1);
        }
    }
    if (hoursAfterBase == 1000)
        QCOMPARE(allAfterEvent.records.first()->number, QStringLiteral("+15559990000"));

    // A full refill of both lists, from where the event left them, changes nothing: not the
    // rows, nor what is selected and current, nor the scroll position.
    QHash<int, CallLogRecord *> missed = probe(probe(w).callLogLogic()).missedRecords();
    w->syncCallLogTableWithBuffer(&missed, CALL_LOGUI_MISSED);
    w->syncAllCallTable();
    for (const auto &[kind, afterEvent] : {std::pair{CALL_LOGUI_MISSED, missedAfterEvent},
                                           std::pair{CALL_LOGUI_ALL, allAfterEvent}}) {
        const ListState refilled = stateOf(f.table(kind));
        QCOMPARE(refilled.records, afterEvent.records);
        QCOMPARE(refilled.texts, afterEvent.texts);
        QCOMPARE(refilled.times, afterEvent.times);
        QCOMPARE(refilled.icons, afterEvent.icons);
        QCOMPARE(refilled.selected, afterEvent.selected);
        QCOMPARE(refilled.currentRow, afterEvent.currentRow);
        QCOMPARE(refilled.sorting, afterEvent.sorting);
        QCOMPARE(refilled.sortSection, afterEvent.sortSection);
        QCOMPARE(refilled.sortOrder, afterEvent.sortOrder);
        QCOMPARE(refilled.focus, afterEvent.focus);
        QCOMPARE(refilled.scroll, afterEvent.scroll);
    }

    // The refilled list still answers a click with the call's details.
    f.clickCell(0, 0);
    QVERIFY(probe(f.window())
                .callRecordDetailsEdit()
                ->toPlainText()
                .contains(CallLogTableItem::recordOf(f.shown()->item(0, 0))->number));
}

void tst_WindowRefill::equalTimesKeepTheDeviceOrder_data()
{
    QTest::addColumn<int>("clicks"); // on the name column's header: 1 ascending, 2 descending
    QTest::newRow("names ascending") << 1;
    QTest::newRow("names descending") << 2;
}

void tst_WindowRefill::equalTimesKeepTheDeviceOrder()
{
    QFETCH(int, clicks);
    WindowFixture f(2, 0, 2);
    QVERIFY(f.isReady());
    // Five calls in the same second, added out of name order.
    const uint32_t start = TempDeviceDb::kBaseTime + 48 * 3600;
    for (const char *number : {"+4930003", "+4930001", "+4930005", "+4930002", "+4930004"})
        QCOMPARE(DSC_AddCall(CALL_LOGUI_DIALED, 0, number, start, int32_t(start + 1), 0, nullptr),
                 0);
    QTRY_COMPARE(f.table(CALL_LOGUI_ALL)->rowCount(), 9);

    QHeaderView *header = f.shown()->horizontalHeader();
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    QCOMPARE(header->sortIndicatorSection(), 0);

    f.window()->syncAllCallTable();
    QTableWidget *all = f.table(CALL_LOGUI_ALL);
    QVERIFY(WindowFixture::newestFirst(all));
    QStringList equalTimes;
    for (int row = 0; row < 5; ++row)
        equalTimes.append(all->item(row, 0)->text());
    // As the device lists them, the later call first: whatever the list was sorted by.
    const QStringList expected = {"+4930004", "+4930002", "+4930005", "+4930001", "+4930003"};
    QCOMPARE(equalTimes, expected);
    QCOMPARE(header->sortIndicatorSection(), 1);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

void tst_WindowRefill::startTimesShowAsLocalTimes()
{
    // Around the zone's jumps (2023-03-26 and 2023-10-29 at 01:00 UTC), a year's end and a
    // leap day; read at Init, and one more arriving as an event.
    const QList<uint32_t> stored = {1679792400u - 1800, 1679792400u,       1679792400u + 1800,
                                    1698541200u - 1800, 1698541200u - 600, 1698541200u + 900,
                                    1704063599u,        1709208000u};
    const uint32_t arriving = 1698541200u + 300;
    TempDeviceDb db;
    QVERIFY(db.isOpen());
    HostFixture host;
    for (uint32_t start : stored) {
        const QByteArray number = "+49301" + QByteArray::number(start);
        QCOMPARE(DSC_AddCall(CALL_LOGUI_RECEIVED, 0, number.constData(), start, int32_t(start + 61),
                             0, nullptr),
                 0);
    }
    QWidget frame;
    CallLogDlg *window = CallLogDlg::GetInstance();
    const auto destroy = qScopeGuard([window] {
        window->unSDKRegisterEvent();
        CallLogDlg::Destroy();
    });
    window->Init();
    window->AddListener();
    probe(window).callLogLogic()->RegisterCallBack();
    window->ShowWindow(&frame, QRect(0, 0, 800, 500));
    QCOMPARE(DSC_AddCall(CALL_LOGUI_RECEIVED, 0, "+4930200", arriving, int32_t(arriving + 5), 0,
                         nullptr),
             0);
    QTableWidget *all = probe(window).callLogTables().value(CALL_LOGUI_ALL);
    QTRY_COMPARE(all->rowCount(), int(stored.size()) + 1);

    const QString pattern = QStringLiteral("yyyyMMddhhmmss");
    QStringList expected;
    for (uint32_t start : stored + QList<uint32_t>{arriving})
        expected.append(QDateTime::fromSecsSinceEpoch(start, Qt::LocalTime).toString(pattern));
    std::sort(expected.begin(), expected.end(), std::greater<QString>());
    QStringList shown;
    for (int row = 0; row < all->rowCount(); ++row) {
        const CallLogRecord *record = CallLogTableItem::recordOf(all->item(row, 0));
        shown.append(record->dateTime);
        QCOMPARE(all->item(row, 1)->data(Qt::DisplayRole),
                 QVariant(QDateTime::fromString(record->dateTime, pattern)));
    }
    QCOMPARE(shown, expected);
}

QTEST_MAIN(tst_WindowRefill)
#include "tst_window_refill.moc"
