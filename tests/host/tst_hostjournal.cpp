// The host's journal: the device service tells each journaled call to a registered notify, in
// journal order whatever the thread; the journal lists take rows in batches (one insertion per
// batch, however many rows) and keep the latest rows up to their limit, saying how many they
// dropped; the view follows the newest row unless the user scrolled away.

#include "JournalModel.h"
#include "JournalView.h"

#include <DeviceFixture.h>
#include <Peers.h>

#include <devservice/devservice_control.h>

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeView>

#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The tests drive the journal at three levels: a list model given batches directly, a feed that
// holds rows until the event loop runs, and a view fed by real device calls. Signal spies count
// insertions and removals, so a test can tell one batch from many single rows. For the device, one
// helper records what the notify was told and another reads the journal back in the same text
// form, so the two can be compared directly. Device tests open a temporary database before making
// calls, and checks on delivered rows spin the event loop first.
JournalRow row(int serial)
{
    return JournalRow{0, {QStringLiteral("call %1").arg(serial), QString::number(serial)}};
}

// Serials run from "from" upwards, oldest first, so rows(60, 60) gives 60 to 119. A count of 0
// gives an empty batch.
std::vector<JournalRow> rows(int from, int count)
{
    std::vector<JournalRow> batch;
    for (int i = from; i < from + count; ++i)
        batch.push_back(row(i));
    return batch;
}

// What a notify was told: "function arguments", or "cleared".
struct Told
{
    // Guards lines, since the notify can run on several calling threads at once.
    std::mutex mutex;
    std::vector<std::string> lines;
    // Works once: tell lowers it before its own device call, so being told of that call does not
    // start another.
    bool callFromInside = false;
    int busyFromInside = -1;
};

// A null entry means the journal was cleared. The context is the Told passed at registration, so
// it must outlive the registration.
void tell(const DSC_JOURNAL_ENTRY *entry, void *context)
{
    auto *told = static_cast<Told *>(context);
    if (told->callFromInside && entry) {
        told->callFromInside = false;
        // Tries to unregister while the notify is still running. The result is kept and checked
        // after the threads have ended, where DSC_ERR_BUSY is expected.
        told->busyFromInside = DSC_SetJournalNotify(nullptr, told);
        int status = 0;
        UTPS_NetSrv_GetSrvStatus(&status); // told after this call returns
    }
    // Locked only after the nested device call. std::mutex is not recursive, so being told again
    // on this thread with the lock held would hang.
    std::lock_guard<std::mutex> lock(told->mutex);
    told->lines.push_back(entry ? std::string(entry->function) + ' ' + entry->arguments
                                : std::string("cleared"));
}

// Builds each line exactly as tell does, so both vectors compare with ==. A call without arguments
// leaves a trailing space after the function name.
std::vector<std::string> journalLines()
{
    int count = 0;
    DSC_JournalCount(&count);
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        DSC_JOURNAL_ENTRY entry{};
        DSC_JournalEntry(i, &entry);
        lines.push_back(std::string(entry.function) + ' ' + entry.arguments);
    }
    return lines;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for the test of
// the same name, which then runs once per table row.
class tst_HostJournal : public QObject
{
    Q_OBJECT

private slots:
    void modelKeepsLatestRows_data();
    void modelKeepsLatestRows();
    void feedHandsOverInBatches_data();
    void feedHandsOverInBatches();
    void deviceTellsInJournalOrder_data();
    void deviceTellsInJournalOrder();
    void removedNotifyIsNotCalled();
    void viewListsDeviceCalls();
    void viewSaysWhenRowsDropped();
    void viewFollowsNewestRow();
};

// The removals column counts rowsRemoved signals, not rows: 60 + 60 rows under a limit of 100 drop
// 20 rows in 1 removal.
void tst_HostJournal::modelKeepsLatestRows_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QList<int>>("batches");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("dropped");
    QTest::addColumn<int>("removals");

    QTest::newRow("under the limit") << 100 << QList<int>{10, 20, 30} << 60 << 0 << 0;
    QTest::newRow("exactly the limit") << 100 << QList<int>{50, 50} << 100 << 0 << 0;
    QTest::newRow("second batch overflows") << 100 << QList<int>{60, 60} << 100 << 20 << 1;
    // The surplus 150 rows never enter the empty list, so they count as dropped without any
    // removal.
    QTest::newRow("one batch beyond the limit") << 100 << QList<int>{250} << 100 << 150 << 0;
    QTest::newRow("full, then one by one") << 100 << QList<int>{100, 1, 1, 1} << 100 << 3 << 3;
    // All 100 old rows go in one removal and the first 200 new ones never enter, which makes 300
    // dropped.
    QTest::newRow("big batch into a full list") << 100 << QList<int>{100, 300} << 100 << 300 << 1;
    QTest::newRow("empty batches") << 10 << QList<int>{0, 5, 0} << 5 << 0 << 0;
}

void tst_HostJournal::modelKeepsLatestRows()
{
    QFETCH(int, limit);
    QFETCH(QList<int>, batches);
    QFETCH(int, rows);
    QFETCH(int, dropped);
    QFETCH(int, removals);

    JournalModel model({"Peer", "Request"}, limit);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy droppedChanged(&model, &JournalModel::droppedChanged);
    int serial = 0;
    int nonEmpty = 0;
    for (int size : batches) {
        // The :: is needed because the fetched int named rows hides the helper function.
        model.append(::rows(serial, size));
        serial += size;
        // An empty batch must not signal an insertion, so only the others are counted.
        nonEmpty += size > 0 ? 1 : 0;
    }

    QCOMPARE(model.rowCount(), rows);
    QCOMPARE(model.dropped(), qint64(dropped));
    QCOMPARE(int(inserted.count()), nonEmpty);
    QCOMPARE(int(removed.count()), removals);
    // The signal carries the running total, so its last value must equal the final count. Without
    // a drop it must not fire at all.
    if (dropped > 0)
        QCOMPARE(droppedChanged.constLast().at(0).toLongLong(), qint64(dropped));
    else
        QCOMPARE(droppedChanged.count(), 0);
    // The latest rows stay, oldest first.
    QCOMPARE(model.columnCount(), 3);
    // Two headers give three columns, and the row's own cells start at column 1. For 60 + 60 rows
    // under a limit of 100, serial ends at 120, so the list runs from "call 20" to "call 119".
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("call %1").arg(serial - rows));
    QCOMPARE(model.index(rows - 1, 1).data().toString(), QStringLiteral("call %1").arg(serial - 1));
    QCOMPARE(model.index(rows - 1, 2).data(Qt::ToolTipRole).toString(),
             QString::number(serial - 1));

    // Clearing also resets the dropped total, not just the rows.
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.dropped(), qint64(0));
}

void tst_HostJournal::feedHandsOverInBatches_data()
{
    // A thread count of 0 means the rows are added on the GUI thread itself.
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("perThread");
    QTest::addColumn<int>("limit");
    QTest::newRow("GUI thread, 5,000 rows") << 0 << 5000 << 10000;
    QTest::newRow("four threads") << 4 << 2000 << 10000;
    QTest::newRow("more than the limit waiting") << 0 << 2500 << 1000;
    QTest::newRow("threads beyond the limit") << 3 << 1000 << 500;
}

void tst_HostJournal::feedHandsOverInBatches()
{
    QFETCH(int, threads);
    QFETCH(int, perThread);
    QFETCH(int, limit);

    JournalModel model({"Source", "Serial"}, limit);
    auto *feed = new JournalFeed(&model);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy delivered(feed, &JournalFeed::delivered);

    // The GUI thread counts as one source, so the total is right for 0 threads too.
    const int sources = std::max(1, threads);
    const auto addRows = [feed, perThread](int source) {
        for (int i = 0; i < perThread; ++i)
            feed->add(JournalRow{0, {QString::number(source), QString::number(i)}});
    };
    if (threads == 0) {
        addRows(0);
    } else {
        // All workers are joined before the event loop runs again, so every row is already waiting
        // when delivery starts.
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back(addRows, t);
        for (std::thread &worker : workers)
            worker.join();
    }
    // Nothing reaches the model before the event loop runs: then everything, as one batch.
    QCOMPARE(model.rowCount(), 0);
    QTRY_VERIFY(!delivered.isEmpty());
    // Gives a second delivery the chance to show up, so that a count of 1 really means one.
    QCoreApplication::processEvents();
    QCOMPARE(delivered.count(), 1);
    QCOMPARE(inserted.count(), 1);

    const int total = sources * perThread;
    // Three threads with 1000 rows each and a limit of 500 keep 500 rows and drop 2500.
    const int kept = std::min(total, limit);
    QCOMPARE(model.rowCount(), kept);
    QCOMPARE(model.dropped(), qint64(total - kept));
    // Each source's rows keep their order; when rows were dropped, the latest stayed.
    QHash<QString, int> last;
    // Threads may interleave freely, so serials only have to rise within each source. The default
    // of -1 lets a first serial of 0 pass.
    for (int r = 0; r < model.rowCount(); ++r) {
        const QString source = model.index(r, 1).data().toString();
        const int serial = model.index(r, 2).data().toInt();
        QVERIFY2(serial > last.value(source, -1), qPrintable(QStringLiteral("row %1").arg(r)));
        last.insert(source, serial);
    }
    // With several threads, any of them may have added the last row, so only the single source has
    // a known ending.
    if (threads == 0)
        QCOMPARE(model.index(kept - 1, 2).data().toInt(), perThread - 1);

    // A clear drops what is waiting and empties the list.
    feed->add(row(1));
    // The event loop has not run since row 1 was added, so that row is still waiting and must
    // vanish with the clear.
    feed->clear();
    feed->add(row(2));
    QTRY_COMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("call 2"));
    QCOMPARE(model.dropped(), qint64(0));
}

void tst_HostJournal::deviceTellsInJournalOrder_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("callsPerThread");
    QTest::addColumn<bool>("fromInside");
    QTest::newRow("one thread") << 1 << 50 << false;
    QTest::newRow("four threads") << 4 << 300 << false;
    QTest::newRow("device call from inside the notify") << 2 << 20 << true;
}

void tst_HostJournal::deviceTellsInJournalOrder()
{
    QFETCH(int, threads);
    QFETCH(int, callsPerThread);
    QFETCH(bool, fromInside);
    TempDeviceDb db(3, 3, 3);
    QVERIFY(db.isOpen());
    // Cleared before registering, so that the journal and the told lines both start empty and can
    // match line by line.
    QCOMPARE(DSC_JournalClear(), int(DSC_OK));

    Told told;
    told.callFromInside = fromInside;
    QCOMPARE(DSC_SetJournalNotify(&tell, &told), int(DSC_OK));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t, callsPerThread] {
            for (int i = 0; i < callsPerThread; ++i) {
                // The ids differ for every call as long as a thread makes no more than 1000: call
                // 5 of thread 2 asks for 2005. A swapped pair therefore shows up in the
                // comparison. Whether the id exists does not matter, as failed calls are journaled
                // too.
                _UTPS_ST_CALL_LOG record{};
                UTPS_CallLogSrv_GetCallLogByID(t * 1000 + i, &record);
            }
        });
    }
    for (std::thread &worker : workers)
        worker.join();

    const std::vector<std::string> journal = journalLines();
    {
        std::lock_guard<std::mutex> lock(told.mutex);
        // The extra line is the status call made inside the notify: 2 threads with 20 calls give
        // 41.
        QCOMPARE(int(journal.size()), threads * callsPerThread + (fromInside ? 1 : 0));
        QVERIFY(told.lines == journal);
    }
    if (fromInside)
        QCOMPARE(told.busyFromInside, int(DSC_ERR_BUSY));

    // A clear is told as such; the calls after it follow.
    QCOMPARE(DSC_JournalClear(), int(DSC_OK));
    int status = 0;
    UTPS_NetSrv_GetSrvStatus(&status);
    {
        std::lock_guard<std::mutex> lock(told.mutex);
        QCOMPARE(told.lines.at(told.lines.size() - 2), std::string("cleared"));
        QCOMPARE(told.lines.back(), std::string("UTPS_NetSrv_GetSrvStatus "));
    }
    // The Told is a local variable, so it has to be unregistered before it goes out of scope.
    QCOMPARE(DSC_SetJournalNotify(nullptr, &told), int(DSC_OK));
}

void tst_HostJournal::removedNotifyIsNotCalled()
{
    TempDeviceDb db(1, 0, 0);
    QVERIFY(db.isOpen());
    QCOMPARE(DSC_JournalClear(), int(DSC_OK));
    Told first;
    Told second;
    int status = 0;
    QCOMPARE(DSC_SetJournalNotify(&tell, &first), int(DSC_OK));
    UTPS_NetSrv_GetSrvStatus(&status);
    // A new notify replaces the old; removing the old one then leaves the new one alone.
    QCOMPARE(DSC_SetJournalNotify(&tell, &second), int(DSC_OK));
    // The context tells whose registration is meant. One that is no longer current still gives
    // DSC_OK.
    QCOMPARE(DSC_SetJournalNotify(nullptr, &first), int(DSC_OK));
    UTPS_NetSrv_GetSrvStatus(&status);
    QCOMPARE(DSC_SetJournalNotify(nullptr, &second), int(DSC_OK));
    UTPS_NetSrv_GetSrvStatus(&status);
    QCOMPARE(int(first.lines.size()), 1);
    QCOMPARE(int(second.lines.size()), 1);
    int count = 0;
    QCOMPARE(DSC_JournalCount(&count), int(DSC_OK));
    // The journal records calls whether or not a notify is set: one went to each Told and the
    // third to neither.
    QCOMPARE(count, 3);
}

void tst_HostJournal::viewListsDeviceCalls()
{
    TempDeviceDb db(2, 2, 2);
    QVERIFY(db.isOpen());
    PeerJournal peers;
    // The argument looks like markup and must appear in the list as plain characters.
    peers.add(PeerCall{QStringLiteral("Messaging"),
                       QStringLiteral("OpenEditor"),
                       {QStringLiteral("<b>+1555</b>"), QString()}});
    JournalView view(&peers);
    // What the peers were asked before the view existed is there at once.
    QCOMPARE(view.peerModel()->rowCount(), 1);
    QCOMPARE(view.peerModel()->index(0, 1).data().toString(), QStringLiteral("Messaging"));
    QVERIFY(
        view.peerModel()->index(0, 2).data().toString().contains(QStringLiteral("<b>+1555</b>")));

    const int id = db.ids(UTPS_CALLLOG_MISSED).at(1);
    _UTPS_ST_CALL_LOG record{};
    QCOMPARE(UTPS_CallLogSrv_GetCallLogByID(id, &record), int(DSC_OK));
    QCOMPARE(UTPS_CallLogSrv_DelCallLog(987654), int(DSC_ERR_NOT_FOUND));
    // The device panel's own reads on a thread of its own are not the call log's.
    std::thread panel([] {
        // Has to stay in scope during the call, as it marks what this thread asks meanwhile as the
        // host's own.
        const HostOwnCalls own;
        int status = 0;
        UTPS_DevSrv_GetDevStatus(&status);
    });
    panel.join();
    peers.add(PeerCall{QStringLiteral("StatusBar"), QStringLiteral("Notify"), {516, 1}});

    JournalModel *device = view.deviceModel();
    QTRY_COMPARE(device->rowCount(), 2);
    QCOMPARE(device->index(0, 1).data().toString(),
             QStringLiteral("UTPS_CallLogSrv_GetCallLogByID"));
    QCOMPARE(device->index(0, 2).data().toString(), QStringLiteral("id=%1").arg(id));
    QCOMPARE(device->index(0, 3).data().toString(), QString::number(DSC_OK));
    QCOMPARE(device->index(1, 1).data().toString(), QStringLiteral("UTPS_CallLogSrv_DelCallLog"));
    // A failed call is listed like any other, with its error code in the result column.
    QCOMPARE(device->index(1, 3).data().toString(), QString::number(DSC_ERR_NOT_FOUND));
    QTRY_COMPARE(view.peerModel()->rowCount(), 2);
    QCOMPARE(view.peerModel()->index(1, 1).data().toString(), QStringLiteral("StatusBar"));

    // Clear empties both lists and the device's journal; what comes next is listed again.
    view.clearAll();
    // Checked without waiting, so clearAll must empty the lists before it returns.
    QCOMPARE(device->rowCount(), 0);
    QCOMPARE(view.peerModel()->rowCount(), 0);
    // Starts at -1, so the 0 must come from the call.
    int count = -1;
    QCOMPARE(DSC_JournalCount(&count), int(DSC_OK));
    QCOMPARE(count, 0);
    int status = 0;
    UTPS_NetSrv_GetSrvStatus(&status);
    QTRY_COMPARE(device->rowCount(), 1);
}

void tst_HostJournal::viewSaysWhenRowsDropped()
{
    TempDeviceDb db(1, 0, 0);
    QVERIFY(db.isOpen());
    // The view also works without a peer journal.
    JournalView view(nullptr);
    JournalModel *device = view.deviceModel();
    QSignalSpy inserted(device, &QAbstractItemModel::rowsInserted);
    // isHidden is used because the view is never shown here, which would make isVisible false in
    // either case.
    QVERIFY(view.deviceNotice()->isHidden());

    // More calls in one go than the list keeps (as when a long list is selected at once).
    const int limit = device->limit();
    const int calls = limit + 1500;
    for (int i = 0; i < calls; ++i) {
        _UTPS_ST_CALL_LOG record{};
        UTPS_CallLogSrv_GetCallLogByID(100000 + i, &record);
    }
    QTRY_COMPARE(device->rowCount(), limit);
    // The event loop did not run during the calls, so the limit was passed while rows were still
    // waiting and one insertion brings them all.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(device->dropped(), qint64(1500));
    // The first 1500 calls are gone, so the oldest row left is id 101500.
    QCOMPARE(device->index(0, 2).data().toString(), QStringLiteral("id=%1").arg(100000 + 1500));
    QCOMPARE(device->index(limit - 1, 2).data().toString(),
             QStringLiteral("id=%1").arg(100000 + calls - 1));
    QVERIFY(!view.deviceNotice()->isHidden());
    const QString notice = view.deviceNotice()->text();
    QVERIFY2(notice.contains(QStringLiteral("1500")) && notice.contains(QString::number(limit)),
             qPrintable(notice));
    QVERIFY(view.peerNotice()->isHidden());

    // One more pushes one more out.
    int status = 0;
    UTPS_NetSrv_GetSrvStatus(&status);
    QTRY_COMPARE(device->dropped(), qint64(1501));
    QTRY_VERIFY(view.deviceNotice()->text().contains(QStringLiteral("1501")));

    view.clearAll();
    QVERIFY(view.deviceNotice()->isHidden());
}

void tst_HostJournal::viewFollowsNewestRow()
{
    TempDeviceDb db(1, 0, 0);
    QVERIFY(db.isOpen());
    JournalView view(nullptr);
    // Kept small so that 200 rows do not fit and the scroll bar gets a range.
    view.resize(500, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The device list is the second tab.
    view.findChild<QTabWidget *>()->setCurrentIndex(1);
    QTRY_VERIFY(view.deviceList()->isVisible());

    const auto makeCalls = [](int count) {
        for (int i = 0; i < count; ++i) {
            int status = 0;
            UTPS_NetSrv_GetSrvStatus(&status);
        }
    };
    QScrollBar *bar = view.deviceList()->verticalScrollBar();
    makeCalls(200);
    QTRY_COMPARE(view.deviceModel()->rowCount(), 200);
    // The range may follow the rows later, and without this wait a bar still at 0 of 0 would pass
    // as being at the end.
    QTRY_VERIFY(bar->maximum() > 0);
    QTRY_COMPARE(bar->value(), bar->maximum());
    makeCalls(50);
    QTRY_COMPARE(view.deviceModel()->rowCount(), 250);
    QTRY_COMPARE(bar->value(), bar->maximum());

    // Scrolled up by the user: new rows do not move the view.
    bar->setValue(0);
    makeCalls(50);
    QTRY_COMPARE(view.deviceModel()->rowCount(), 300);
    // Lets any pending scroll run first, so the check does not pass merely by being early.
    QCoreApplication::processEvents();
    QCOMPARE(bar->value(), 0);
}

// Creates the QApplication that the widgets and the event loop need, then runs the slots.
QTEST_MAIN(tst_HostJournal)
#include "tst_hostjournal.moc"
