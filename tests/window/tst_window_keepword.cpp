// The lists keep their word: after a new call every list is newest first, calls of the same
// second keep one order, the status bar's count of unread missed calls follows what went, a
// confirmed delete or clear acts on what was chosen when it was given, a failed read is no
// answer, a partial clear says which lists went, the preview names the list on show, and no
// focus frame is drawn.

#include "ActionsWindowFixture.h"

#include <GridDelegateLayout.h>

#include <devservice/utps_sdk.h>

#include <QtCore/QScopeGuard>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QHeaderView>

#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <mutex>

// A device whose answers for single calls a test chooses: this program puts its own
// UTPS_CallLogSrv_GetCallLogByID in front of the device library's, which answers every call
// the test did not name.
namespace {

// Taken by the override and by DeviceAnswers for each access to g_answerNames, since the override
// can be called from a thread other than the one that runs the test.
std::mutex g_answersLock;
// An id that is not in here keeps the name the device library gave it. An entry with an empty
// string is different: it blanks the name.
QHash<int, QString> g_answerNames; // id -> the name the device answers for it

} // namespace

// Because the program defines this symbol itself, the dynamic linker picks it before the library's
// one of the same name, so name, linkage and signature have to stay exactly like this. The library
// is asked first and just the name is replaced afterwards; times, kind and the other fields remain
// the device's. A fault armed with DSC_FailNext comes back as a status other than 0 and is passed
// on with the record untouched. The tests' own calls to this function go through here too.
extern "C" int UTPS_CallLogSrv_GetCallLogByID(int id, _UTPS_ST_CALL_LOG *log)
{
    using Function = int (*)(int, _UTPS_ST_CALL_LOG *);
    // RTLD_NEXT looks for the next definition after this program's own; calling the function by
    // its plain name here would recurse without end. The static is looked up once, on the first
    // call, and C++ makes that initialisation safe between threads.
    static const auto next =
        reinterpret_cast<Function>(dlsym(RTLD_NEXT, "UTPS_CallLogSrv_GetCallLogByID"));
    // The library runs before the lock is taken, so g_answersLock is not held while foreign code
    // is working.
    const int status = next(id, log);
    std::lock_guard<std::mutex> locker(g_answersLock);
    const auto it = g_answerNames.constFind(id);
    // A null log is passed through to the library and never written here. A failed query also
    // keeps its result, even for an id that has a name in the table.
    if (status == 0 && log && it != g_answerNames.constEnd()) {
        // Zeroing the whole field removes the tail of a longer device name and supplies the
        // terminator, for which the next line leaves one unit free.
        std::memset(log->name, 0, sizeof log->name);
        const QString name = it.value().left(UTPS_CALLLOG_NAME_UNITS - 1);
        // The field holds UTF-16 units of two bytes each, so "Anna", 4 units, copies 8 bytes.
        std::memcpy(log->name, name.utf16(), size_t(name.size()) * 2);
    }
    return status;
}

namespace {

// The device's answers go back to its own when the test ends.
struct DeviceAnswers
{
    // Replaces the whole table instead of adding to it, so two of these objects must not overlap:
    // the second would drop the first one's names, and whichever ends first clears the table for
    // both.
    explicit DeviceAnswers(const QHash<int, QString> &names)
    {
        std::lock_guard<std::mutex> locker(g_answersLock);
        g_answerNames = names;
    }
    // Runs on an early return from a failed check as well, so no name reaches the next test.
    ~DeviceAnswers()
    {
        std::lock_guard<std::mutex> locker(g_answersLock);
        g_answerNames.clear();
    }
};

// Returns -1 for a row without a record, so a comparison with a real id fails instead of following
// a null pointer.
int idAt(QTableWidget *table, int row)
{
    const CallLogRecord *record = ActionsWindowFixture::recordAt(table, row);
    return record ? record->id : -1;
}

// The ids from top to bottom. A row without a call keeps its place as -1, so positions in the
// result match the rows.
QList<int> rowIds(QTableWidget *table)
{
    QList<int> ids;
    for (int row = 0; row < table->rowCount(); ++row)
        ids.append(idAt(table, row));
    return ids;
}

// Sorts as a user would, with a mouse click on the header's viewport. The point lies 20 pixels
// inside the section, away from its left border, where a press would begin a resize, and
// sectionViewportPosition takes horizontal scrolling into account.
void clickHeader(QTableWidget *table, int section)
{
    QHeaderView *header = table->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(section) + 20, header->height() / 2));
}

// Empty when the list is newest first, calls of the same second the later id first, and its
// header says so; otherwise where it is not.
QString newestFirstProblem(QTableWidget *table)
{
    const QHeaderView *header = table->horizontalHeader();
    // An empty list passes whatever its header says, as there is no order to show. Otherwise the
    // header must name column 1, the time, descending.
    if (table->rowCount() > 0
        && (header->sortIndicatorSection() != 1
            || header->sortIndicatorOrder() != Qt::DescendingOrder)) {
        return QStringLiteral("header names column %1, order %2")
            .arg(header->sortIndicatorSection())
            .arg(int(header->sortIndicatorOrder()));
    }
    // Comparing neighbours is enough: if no pair is out of order, the whole list is in order.
    for (int row = 1; row < table->rowCount(); ++row) {
        const CallLogRecord *above = ActionsWindowFixture::recordAt(table, row - 1);
        const CallLogRecord *below = ActionsWindowFixture::recordAt(table, row);
        if (!above || !below)
            return QStringLiteral("row %1 without a call").arg(row);
        // Every cell of a row shows the row's call.
        qint64 start = 0;
        // Stays -1 in the message when the time cell is of another type and has no key to read.
        int id = -1;
        const QTableWidgetItem *time = table->item(row, 1);
        // The type is tested before the cast because a table may also hold standard items, on
        // which timeKey must not be called. The short circuit keeps that order. The id from the
        // time cell and the texts of columns 2 and 3 must all belong to the record of this row,
        // which reveals a sort that moved some cells of a row without the others.
        if (time->type() != CallLogTableItem::ItemType
            || !static_cast<const CallLogTableItem *>(time)->timeKey(&start, &id) || id != below->id
            || table->item(row, 2)->text() != below->duration
            || table->item(row, 3)->text() != below->callTypeText)
            return QStringLiteral("row %1 (id %2) shows another call's cells").arg(row).arg(id);
        // The later start goes first, and for equal starts the higher id. With ids 7 and 8 of the
        // same second, 8 above 7 passes, while 7 above 8 is reported.
        if (above->startKey < below->startKey
            || (above->startKey == below->startKey && above->id < below->id)) {
            return QStringLiteral("row %1 (id %2) before row %3 (id %4)")
                .arg(row - 1)
                .arg(above->id)
                .arg(row)
                .arg(below->id);
        }
    }
    return QString();
}

// Builds the text the preview should show: the list's name in the tree, a line break, the count
// label, a colon and the number of rows. The rows are counted in the list on show, so kind has to
// be that list. For two received calls the second line ends in ":2".
QString summary(ActionsWindowFixture &window, int kind)
{
    return window.treeItem(kind)->text(0) + QLatin1Char('\n')
           + ActionsWindowFixture::tr("IDS_LOG_COUNT") + QLatin1Char(':')
           + QString::number(window.table()->rowCount());
}

// Waits until the data service holds a call of this id.
bool stored(ActionsWindowFixture &window, int id)
{
    // qWaitFor keeps the event loop running, which lets the queued device event reach the data
    // service even when this is called from inside a message box's responder. After 5 seconds it
    // gives up and returns false.
    return QTest::qWaitFor(
        [&] { return probe(probe(window.dlg()).callLogLogic()).allRecords().contains(id); }, 5000);
}

// Exposes the focus drawing for a direct check.
class ProbeDelegate : public GridDelegateLayout
{
public:
    using GridDelegateLayout::drawFocus;
};

} // namespace

// Each test except noFocusFrame, which needs no window, builds its own ActionsWindowFixture, whose
// three numbers are the received, missed and dialled calls it starts with. Calls put in with
// DSC_InsertCall before open() are part of the history the window loads; calls added with
// DSC_AddCall afterwards arrive as events. Moving one of them across open() would change what the
// test covers.
class tst_WindowKeepWord : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void newCallPutsListsNewestFirst_data();
    void newCallPutsListsNewestFirst();
    void sameSecondKeepsOneOrder_data();
    void sameSecondKeepsOneOrder();
    void statusBarLearnsWhatWentAfterTheBox_data();
    void statusBarLearnsWhatWentAfterTheBox();
    void callTypeTextAfterLanguageSwitch_data();
    void callTypeTextAfterLanguageSwitch();
    void languageSwitchSortsByTheNewTexts_data();
    void languageSwitchSortsByTheNewTexts();
    void eachCallKeepsItsOwnAnswer_data();
    void eachCallKeepsItsOwnAnswer();
    void confirmedCommandActsWhateverIsShown_data();
    void confirmedCommandActsWhateverIsShown();
    void deleteTellsTheStatusBar_data();
    void deleteTellsTheStatusBar();
    void failedReadIsNoAnswer_data();
    void failedReadIsNoAnswer();
    void partialClearSaysWhichListsWent_data();
    void partialClearSaysWhichListsWent();
    void previewAndTreeNameTheListShown_data();
    void previewAndTreeNameTheListShown();
    void noFocusFrame_data();
    void noFocusFrame();
};

// Runs after each data row, also when a check returned early. A fault armed with -1 or the German
// language would otherwise spill into the next row, and a responder left in place would refer to
// local variables of a test that has ended.
void tst_WindowKeepWord::cleanup()
{
    DSC_ClearFaults();
    CommonUtils::SetMessageResponder({});
    Change::SetLanguage(QStringLiteral("en"));
}

// Each row begins with at least one click, because the test demands a list that is not newest
// first before the call arrives. On column 0 one click sorts ascending and two descending; on
// column 1 one click turns newest first into oldest first.
void tst_WindowKeepWord::newCallPutsListsNewestFirst_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("clicks");      // on the header section, from newest first
    QTest::addColumn<int>("calls");       // arriving together
    QTest::addColumn<int>("history");     // calls of each kind; 0: a short history
    QTest::addColumn<bool>("plainCells"); // some rows' duration cells are standard items
    QTest::newRow("sorted by name") << 0 << 1 << 1 << 0 << false;
    QTest::newRow("sorted by name, descending") << 0 << 2 << 1 << 0 << false;
    QTest::newRow("oldest first") << 1 << 1 << 1 << 0 << false;
    QTest::newRow("sorted by duration") << 2 << 1 << 1 << 0 << false;
    QTest::newRow("sorted by name, three calls together") << 0 << 1 << 3 << 0 << false;
    QTest::newRow("oldest first, standard cells") << 1 << 1 << 1 << 0 << true;
    // Long enough that the rows are put in order by counting rather than by comparing;
    // calls of one second among them.
    QTest::newRow("long list, sorted by name") << 0 << 1 << 1 << 1500 << false;
    QTest::newRow("long list, oldest first") << 1 << 1 << 3 << 1500 << false;
    QTest::newRow("long list, sorted by name, standard cells") << 0 << 1 << 1 << 1500 << true;
}

// Sorts the list of all calls some other way, selects a call, lets new calls arrive and then
// expects every list newest first with the same call still selected and current.
void tst_WindowKeepWord::newCallPutsListsNewestFirst()
{
    QFETCH(int, section);
    QFETCH(int, clicks);
    QFETCH(int, calls);
    QFETCH(int, history);
    QFETCH(bool, plainCells);
    // A history of 0 gives 3 received, 2 missed and 4 dialled calls, 9 rows in all; 1500 gives
    // 1500 of each kind, 4500 rows before the three tied calls are added.
    ActionsWindowFixture window(history ? history : 3, history ? history : 2,
                                history ? history : 4);
    if (history) {
        // Three missed calls share one second, and their numbers sort differently from the order
        // in which they were inserted. Sorting by name therefore rearranges them, and newest first
        // has to bring back the later id on top.
        const uint32_t start = TempDeviceDb::kBaseTime + 3600 * 100 + 60;
        for (const char *number : {"+4930900003", "+4930900001", "+4930900004"}) {
            QCOMPARE(
                DSC_InsertCall(CALL_LOGUI_MISSED, 0, number, start, int32_t(start + 9), 0, nullptr),
                DSC_OK);
        }
    }
    QVERIFY(window.open());
    CallLogTableWidget *all = window.table();
    for (int i = 0; i < clicks; ++i)
        clickHeader(all, section);
    // Makes sure the clicks took effect. If the list were already newest first, the check after
    // the new call would prove nothing.
    QVERIFY(newestFirstProblem(all) != QString());
    // The row is only a way to choose; from here on the call is followed by its id, since its row
    // changes when the list is sorted again.
    window.clickRow(2);
    const int chosen = idAt(all, 2);
    QCOMPARE(window.selectedIds(), QList<int>{chosen});
    // Cells the list did not make move with their rows too. Put in without the model's
    // notice, as the list puts in its own, so the list still takes its rows for the store's
    // (a notice makes it refill, cells and all).
    QHash<int, QTableWidgetItem *> plainCellOf;
    if (plainCells) {
        const QSignalBlocker quietCells(all->model());
        // Every second row of a short list (0, 2, 4, 6 and 8 of 9) or every seventh of a long one
        // gets a standard item, so both kinds of cell are mixed. The text is copied before setItem
        // deletes the old cell. The table owns the new one; the pointer is kept under the call's
        // id to recognise it later.
        for (int row = 0; row < all->rowCount(); row += history ? 7 : 2) {
            auto *cell = new QTableWidgetItem(all->item(row, 2)->text());
            plainCellOf.insert(idAt(all, row), cell);
            all->setItem(row, 2, cell);
        }
    }

    const int rows = all->rowCount();
    // Three calls take the kinds 0, 1 and 2, one for each single list, and last 5, 6 and 7
    // seconds. The first starts at hour 1 plus 60 seconds, so its place is inside the list and not
    // at its top.
    for (int i = 0; i < calls; ++i) {
        // Between the history's calls, from a number that sorts first by name.
        const uint32_t start = TempDeviceDb::kBaseTime + uint32_t(3600 * (i + 1) + 60);
        QCOMPARE(DSC_AddCall(i % 3, 0, QByteArray("+1000000" + QByteArray::number(i)).constData(),
                             start, int32_t(start + 5 + i), 0, nullptr),
                 DSC_OK);
    }
    // The wait ends when the device has nothing left to deliver, and this thread handles no events
    // meanwhile, so the calls are pending together. The next line then runs the event loop, which
    // applies them.
    QCOMPARE(DSC_WaitIdle(-1), DSC_OK);
    QTRY_COMPARE(all->rowCount(), rows + calls);

    // The lists that were not clicked are checked too, since a new call goes into its own kind's
    // list as well as the list of all calls.
    for (int kind = 0; kind <= CALL_LOGUI_ALL; ++kind)
        QVERIFY2(newestFirstProblem(window.tableOf(kind)).isEmpty(),
                 qPrintable(QStringLiteral("list %1: %2")
                                .arg(kind)
                                .arg(newestFirstProblem(window.tableOf(kind)))));
    QCOMPARE(window.selectedIds(), QList<int>{chosen});
    QCOMPARE(idAt(all, all->currentRow()), chosen);
    // Compares pointers, not texts: the very item put in above has to stand in its call's new row,
    // so replacing it with an equal cell would fail.
    for (auto it = plainCellOf.cbegin(); it != plainCellOf.cend(); ++it)
        QCOMPARE(all->item(window.rowOfId(it.key()), 2), it.value());
    QCOMPARE(window.disagreement(), QString());
}

void tst_WindowKeepWord::sameSecondKeepsOneOrder_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("clicks");
    QTest::newRow("sorted by name") << 0 << 1;
    QTest::newRow("sorted by name, descending") << 0 << 2;
    QTest::newRow("oldest first") << 1 << 1;
    QTest::newRow("newest first") << 1 << 0;
}

// Whatever the list was sorted by, a reported call brings it back to newest first, and calls of
// one second must come out in the same order each time and in each list.
void tst_WindowKeepWord::sameSecondKeepsOneOrder()
{
    QFETCH(int, section);
    QFETCH(int, clicks);
    ActionsWindowFixture window(2, 1, 1);
    // Four calls of the same second whose numbers sort otherwise than their ids.
    const uint32_t start = TempDeviceDb::kBaseTime + 3600 * 100;
    // The expected order, later id first. If the ids were 11 to 14, this becomes 14, 13, 12, 11,
    // whereas sorting by number gives 12, 14, 11, 13, so an order left over from the name sort
    // shows up.
    QList<int> tied;
    for (const char *number : {"+4930900003", "+4930900001", "+4930900004", "+4930900002"}) {
        int id = -1;
        QCOMPARE(DSC_InsertCall(CALL_LOGUI_RECEIVED, 0, number, start, int32_t(start + 9), 0, &id),
                 DSC_OK);
        tied.prepend(id); // the device lists the later id first
    }
    QVERIFY(window.open());
    CallLogTableWidget *all = window.table();
    for (int i = 0; i < clicks; ++i)
        clickHeader(all, section);
    CallLogLogic *logic = probe(window.dlg()).callLogLogic();
    QSignalSpy updated(logic, &CallLogLogic::updateRecord);

    // The device reports one of the calls again, unchanged, twice.
    QList<QList<int>> orders;
    // The first round takes the list out of the clicked sort; the second meets a list that is
    // already newest first and must leave the tied calls as they are.
    for (int round = 1; round <= 2; ++round) {
        _UTPS_ST_CALL_LOG log{};
        // The call reported is the seeded missed one, not one of the four tied calls, so these
        // move only because the list is sorted again. No names are set in this test, so the record
        // is the device's own.
        QCOMPARE(UTPS_CallLogSrv_GetCallLogByID(window.db().ids(CALL_LOGUI_MISSED).at(0), &log), 0);
        QCOMPARE(DSC_RaiseCallLogEvent(UTPS_EVENT_CALLLOG_RECORD_CHANGED, &log), DSC_OK);
        QTRY_COMPARE(updated.count(), round);
        QList<int> order;
        // Picks the tied calls out in row order; the seeded calls around them do not matter here.
        for (int id : rowIds(all)) {
            if (tied.contains(id))
                order.append(id);
        }
        orders.append(order);
        QVERIFY2(newestFirstProblem(all).isEmpty(), qPrintable(newestFirstProblem(all)));
    }
    QCOMPARE(orders.at(0), tied);
    QCOMPARE(orders.at(1), tied);
    // The received list, filled at the start, says the same.
    QList<int> received;
    // This list was never clicked, so its order comes from loading alone. It has to agree with the
    // list that was sorted again.
    for (int id : rowIds(window.tableOf(CALL_LOGUI_RECEIVED))) {
        if (tied.contains(id))
            received.append(id);
    }
    QCOMPARE(received, tied);
}

void tst_WindowKeepWord::statusBarLearnsWhatWentAfterTheBox_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("told"); // the count sent with 516 by the command
    // Both seeded missed calls and the one that arrives are unread: the device loses three.
    QTest::newRow("clear of the missed list") << "clear" << int(CALL_LOGUI_MISSED) << 3;
    QTest::newRow("clear of all calls") << "clear" << int(CALL_LOGUI_ALL) << 3;
    // The two chosen calls go; the one that arrived stays.
    QTest::newRow("delete from the missed list") << "delete" << int(CALL_LOGUI_MISSED) << 2;
    QTest::newRow("delete from all calls") << "delete" << int(CALL_LOGUI_ALL) << 2;
}

// A missed call arrives while the confirmation is open. The count sent to the status bar must
// match what the device really removed once the box closed, not what was unread when the command
// was given.
void tst_WindowKeepWord::statusBarLearnsWhatWentAfterTheBox()
{
    QFETCH(QString, command);
    QFETCH(int, shown);
    QFETCH(int, told);
    ActionsWindowFixture window(2, 2, 2);
    QVERIFY(window.open());
    if (shown != CALL_LOGUI_ALL)
        window.showList(shown);
    // The device keeps the chosen calls unread when they are shown.
    QCOMPARE(DSC_FailNext("UTPS_CallLogSrv_UpdateCallLogReadStatus", DSC_ERR_DATABASE, -1), DSC_OK);
    // Delete needs a selection and clear does not. Choosing by id selects the same two missed
    // calls in the missed list and in the list of all calls.
    if (command == QLatin1String("delete"))
        window.selectIds(
            {window.db().ids(CALL_LOGUI_MISSED).at(0), window.db().ids(CALL_LOGUI_MISSED).at(1)});
    // Confirms that selecting the calls marked none of them read; otherwise the counts expected
    // below would be too low.
    QCOMPARE(window.dlg()->getUnreadMissedCallCount(), 2);
    window.host().statusBar()->setUnreadMissedCalls(2);

    int arrived = -1;
    CommonUtils::SetMessageResponder([&](const MessageRequest &) {
        // OK is answered only after the data service holds the new call, so the command is certain
        // to run with it present. If adding or waiting fails, Cancel leaves everything in place
        // and the checks below fail.
        const uint32_t start = TempDeviceDb::kBaseTime + 3600 * 50;
        if (DSC_AddCall(CALL_LOGUI_MISSED, 1, "+4930123", start, int32_t(start), 0, &arrived)
                != DSC_OK
            || !stored(window, arrived))
            return int(QMessageBox::Cancel);
        window.host().statusBar()->setUnreadMissedCalls(3); // the host counts the new call
        return int(QMessageBox::Ok);
    });
    if (command == QLatin1String("clear"))
        window.dlg()->onButtonClickedClear();
    else
        window.dlg()->onButtonClickedDelete();

    QVERIFY(arrived >= 0);
    // One notice with the full count is expected; two notices that add up to it would fail.
    QCOMPARE(window.host().statusBar()->markedReadCounts(), QList<int>{told});
    // Counts the unread calls left in the store. After a clear that is 0 and after a delete 1, the
    // call that arrived, and the status bar's 3 minus the count told must give the same.
    int unread = 0;
    for (const CallLogRecord *record :
         std::as_const(probe(probe(window.dlg()).callLogLogic()).missedRecords()))
        unread += record->isUnread ? 1 : 0;
    QCOMPARE(window.host().statusBar()->unreadMissedCalls(), unread);
    // Three missed calls existed when the box closed: 3 - 3 = 0 remain after a clear, 3 - 2 = 1
    // after a delete.
    QCOMPARE(ActionsWindowFixture::deviceCount(CALL_LOGUI_MISSED), 3 - told);
    DSC_ClearFaults();
    QCOMPARE(window.disagreement(), QString());
}

// Only media kinds 0 and 1 have a text; larger and negative values must give an empty one in both
// languages.
void tst_WindowKeepWord::callTypeTextAfterLanguageSwitch_data()
{
    QTest::addColumn<int>("media");
    QTest::addColumn<QString>("key"); // empty: no text
    QTest::newRow("voice") << 0 << "IDS_CDLISTCTRL_VOICE";
    QTest::newRow("video") << 1 << "IDS_CDLISTCTRL_VIDEO";
    QTest::newRow("media kind 2") << 2 << "";
    QTest::newRow("media kind 7") << 7 << "";
    QTest::newRow("media kind -1") << -1 << "";
}

// The record is looked up once and read again after the switch, so its text has to change in
// place. Replacing the record would leave this pointer dangling.
void tst_WindowKeepWord::callTypeTextAfterLanguageSwitch()
{
    QFETCH(int, media);
    QFETCH(QString, key);
    ActionsWindowFixture window(1, 1, 1);
    int id = -1;
    const uint32_t start = TempDeviceDb::kBaseTime + 3600 * 30;
    QCOMPARE(
        DSC_InsertCall(CALL_LOGUI_DIALED, 0, "+4930777", start, int32_t(start + 3), media, &id),
        DSC_OK);
    QVERIFY(window.open());
    const CallLogRecord *record = probe(probe(window.dlg()).callLogLogic()).allRecords().value(id);
    QVERIFY(record);
    const QString english = key.isEmpty() ? QString() : ActionsWindowFixture::tr(qPrintable(key));
    QCOMPARE(record->callTypeText, english);

    QVERIFY(Change::SetLanguage(QStringLiteral("de")));
    window.dlg()->SetLanguage();

    const QString german = key.isEmpty() ? QString() : ActionsWindowFixture::tr(qPrintable(key));
    // If both languages had the same text, the comparison after it could not tell whether the
    // switch did anything.
    QVERIFY(key.isEmpty() || german != english);
    QCOMPARE(record->callTypeText, german);
    // The call was dialled, so its own list and the list of all calls are the two that show it.
    for (int kind : {int(CALL_LOGUI_DIALED), int(CALL_LOGUI_ALL)}) {
        QTableWidget *list = window.tableOf(kind);
        QCOMPARE(list->item(window.rowOfId(id, list), 3)->text(), german);
    }
}

void tst_WindowKeepWord::languageSwitchSortsByTheNewTexts_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("by name") << 0;
    QTest::newRow("by call type") << 3;
}

// The cells read their language's texts as they are shown; a list sorted by such a column
// sorts again by the new texts.
void tst_WindowKeepWord::languageSwitchSortsByTheNewTexts()
{
    QFETCH(int, column);
    ActionsWindowFixture window(1, 1, 1);
    const uint32_t start = TempDeviceDb::kBaseTime + 3600 * 30;
    // Three dialled calls a minute apart: one that gets a name, one video call and one without a
    // number. The first and third decide the order by name, the second the order by call type.
    int named = -1;
    int video = -1;
    int unknown = -1;
    QCOMPARE(DSC_InsertCall(CALL_LOGUI_DIALED, 0, "+4930001", start, int32_t(start + 3), 0, &named),
             DSC_OK);
    QCOMPARE(DSC_InsertCall(CALL_LOGUI_DIALED, 0, "+4930002", start + 60, int32_t(start + 63), 1,
                            &video),
             DSC_OK);
    QCOMPARE(
        DSC_InsertCall(CALL_LOGUI_DIALED, 0, "", start + 120, int32_t(start + 123), 0, &unknown),
        DSC_OK);
    // "Undine" sorts before the English text of an unknown number and after the German one.
    QCOMPARE(DSC_SetContact("+4930001", "Undine", 0), DSC_OK);
    QVERIFY(window.open());
    // Declared after the window, so it runs first and the language is English again before the
    // window is destroyed, also when a check returns early.
    const auto restoreLanguage = qScopeGuard([] { Change::SetLanguage(QStringLiteral("en")); });
    CallLogTableWidget *list = window.tableOf(CALL_LOGUI_DIALED);
    list->sortByColumn(column, Qt::AscendingOrder);
    auto idsInOrder = [list] {
        QList<int> ids;
        for (int row = 0; row < list->rowCount(); ++row)
            ids.append(CallLogTableItem::recordOf(list->item(row, 0))->id);
        return ids;
    };
    // Sorts a copy of the column's texts and compares. Rows with equal texts may stand in either
    // order, because only the texts are compared, not the calls.
    auto textsAreSorted = [list, column] {
        QStringList texts;
        for (int row = 0; row < list->rowCount(); ++row)
            texts.append(list->item(row, column)->text());
        QStringList sorted = texts;
        std::stable_sort(sorted.begin(), sorted.end());
        return texts == sorted;
    };
    QCOMPARE(list->item(window.rowOfId(named, list), 0)->text(), QStringLiteral("Undine"));
    QVERIFY(textsAreSorted());
    const QList<int> english = idsInOrder();

    QVERIFY(Change::SetLanguage(QStringLiteral("de")));
    window.dlg()->SetLanguage();

    const QString noNumber = ActionsWindowFixture::tr("IDS_CALLUI_NONUMBER");
    for (int kind : {int(CALL_LOGUI_DIALED), int(CALL_LOGUI_ALL)}) {
        QTableWidget *shown = window.tableOf(kind);
        QCOMPARE(shown->item(window.rowOfId(unknown, shown), 0)->text(), noNumber);
        QCOMPARE(shown->item(window.rowOfId(video, shown), 3)->text(),
                 ActionsWindowFixture::tr("IDS_CDLISTCTRL_VIDEO"));
    }
    QCOMPARE(list->horizontalHeader()->sortIndicatorSection(), column);
    QVERIFY(textsAreSorted());
    // The texts could be sorted without any row having moved; this demands that the switch really
    // changed the order of the calls.
    QVERIFY(idsInOrder() != english);
}

void tst_WindowKeepWord::eachCallKeepsItsOwnAnswer_data()
{
    QTest::addColumn<QByteArray>("number"); // of both calls
    QTest::addColumn<QString>("first");     // the device's name for each; "-": its answer fails
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("firstAfter"); // the names the calls have afterwards
    QTest::addColumn<QString>("secondAfter");
    QTest::newRow("two calls without a number") << QByteArray() << "Withheld"
                                                << "Private"
                                                << "Withheld"
                                                << "Private";
    QTest::newRow("one number, the answers differ") << QByteArray("+4930111") << "Anna"
                                                    << "Anne"
                                                    << "Anna"
                                                    << "Anne";
    // An answer that failed leaves the call to the name answered for its number.
    QTest::newRow("one number, one answer fails") << QByteArray("+4930222") << "Bert"
                                                  << "-"
                                                  << "Bert"
                                                  << "Bert";
    // Same failure as in the row above, but without a number there is nothing to connect the two
    // calls, so the second must not take over "Withheld" and stays without a name.
    QTest::newRow("no number, one answer fails") << QByteArray() << "Withheld"
                                                 << "-"
                                                 << "Withheld"
                                                 << "";
}

// Two received calls with the same number, or with none, are answered with names of their own.
// After the phone book is reported ready, each call must carry its own answer, and a failed answer
// must not be taken for an empty name.
void tst_WindowKeepWord::eachCallKeepsItsOwnAnswer()
{
    QFETCH(QByteArray, number);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, firstAfter);
    QFETCH(QString, secondAfter);
    ActionsWindowFixture window(2, 1, 1);
    int ids[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        // The second call starts at hour 41 and the first at hour 40, so newest first puts the
        // second above the first.
        const uint32_t start = TempDeviceDb::kBaseTime + uint32_t(3600 * (40 + i));
        QCOMPARE(DSC_InsertCall(CALL_LOGUI_RECEIVED, 0, number.constData(), start,
                                int32_t(start + 4), 0, &ids[i]),
                 DSC_OK);
    }
    QVERIFY(window.open());
    // A "-" is not entered as a name; for that call the device's answer is made to fail further
    // down.
    QHash<int, QString> names = {{ids[0], first}};
    if (second != QLatin1String("-"))
        names.insert(ids[1], second);
    // Made after open(), so the window has loaded the calls under the device's own names, and
    // before the phone book event, whose handling asks for the calls again.
    const DeviceAnswers answers(names);
    // The device of this program answers no call of a failing answer, through the fault.
    if (second == QLatin1String("-")) {
        // Only the second call's query fails: it is asked after the first, as the rows go.
        CallLogTableWidget *received = window.tableOf(CALL_LOGUI_RECEIVED);
        // The fault below hits a single query, so the result depends on which call is asked about
        // first. This pins the order of rows that the test relies on.
        QVERIFY(window.rowOfId(ids[1], received) < window.rowOfId(ids[0], received));
        QCOMPARE(DSC_FailNext("UTPS_CallLogSrv_GetCallLogByID", DSC_ERR_DATABASE, 1), DSC_OK);
    }

    // The spy has to exist before the event is raised, or a signal sent early would be missed and
    // the wait would time out.
    QSignalSpy ready(probe(window.dlg()).callLogLogic(), &CallLogLogic::PBReady);
    QCOMPARE(DSC_RaiseEvent(UTPS_EVENT_PB_READY), DSC_OK);
    QTRY_COMPARE(ready.count(), 1);

    CallLogLogic *logic = probe(window.dlg()).callLogLogic();
    QCOMPARE(probe(logic).allRecords().value(ids[0])->name, firstAfter);
    QCOMPARE(probe(logic).allRecords().value(ids[1])->name, secondAfter);
    QTableWidget *all = window.tableOf(CALL_LOGUI_ALL);
    const QString shown = firstAfter.isEmpty() ? QString::fromLatin1(number) : firstAfter;
    if (!shown.isEmpty())
        QCOMPARE(all->item(window.rowOfId(ids[0], all), 0)->text(), shown);
}

void tst_WindowKeepWord::confirmedCommandActsWhateverIsShown_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("code"); // the host's 4103 code while the box is open
    QTest::addColumn<int>("opened");
    QTest::newRow("delete, the host opens the missed calls")
        << "delete" << 1 << int(CALL_LOGUI_MISSED);
    QTest::newRow("delete, the host opens the dialled calls")
        << "delete" << 2 << int(CALL_LOGUI_DIALED);
    QTest::newRow("clear, the host opens the missed calls")
        << "clear" << 1 << int(CALL_LOGUI_MISSED);
    QTest::newRow("clear, the host opens the dialled calls")
        << "clear" << 2 << int(CALL_LOGUI_DIALED);
}

// While the confirmation is open the host switches to another list. The command must still act on
// the received calls it was given for, and the window must afterwards describe the list that is
// now on show.
void tst_WindowKeepWord::confirmedCommandActsWhateverIsShown()
{
    QFETCH(QString, command);
    QFETCH(int, code);
    QFETCH(int, opened);
    ActionsWindowFixture window(3, 2, 2);
    QVERIFY(window.open());
    window.showList(CALL_LOGUI_RECEIVED);
    window.clickRow(1);
    const int chosen = idAt(window.table(), 1);
    CommonUtils::SetMessageResponder([&](const MessageRequest &) {
        // Changes the list between question and answer, so code that looked up the current list or
        // selection after the box would hit the wrong calls.
        window.dlg()->SelectTreeNode(code);
        return int(QMessageBox::Ok);
    });
    const bool clear = command == QLatin1String("clear");
    if (clear)
        window.dlg()->onButtonClickedClear();
    else
        window.dlg()->onButtonClickedDelete();

    QCOMPARE(window.table(), window.tableOf(opened));
    if (clear) {
        // Kind 0 is the received list. One journal entry also shows that the list opened meanwhile
        // was not cleared.
        QCOMPARE(ActionsWindowFixture::journal("UTPS_CallLogSrv_ClearCallLogByType"),
                 QStringList{QStringLiteral("kind=0")});
        QCOMPARE(ActionsWindowFixture::deviceCount(CALL_LOGUI_RECEIVED), 0);
    } else {
        QCOMPARE(ActionsWindowFixture::journal("UTPS_CallLogSrv_DeleteMutiRecord"),
                 QStringList{QStringLiteral("ids=%1 count=1").arg(chosen)});
        // Three received calls less the chosen one leaves 2.
        QCOMPARE(ActionsWindowFixture::deviceCount(CALL_LOGUI_RECEIVED), 2);
    }
    // The missed and dialled calls keep their seeded two each, whichever of these lists was
    // opened.
    QCOMPARE(ActionsWindowFixture::deviceCount(CALL_LOGUI_MISSED), 2);
    QCOMPARE(ActionsWindowFixture::deviceCount(CALL_LOGUI_DIALED), 2);
    QCOMPARE(window.disagreement(), QString());
    QVERIFY(!probe(window.dlg()).isDeleting());
    // The list on show is summed up, and its commands follow it: it has rows, none selected.
    QCOMPARE(window.preview()->toPlainText(), summary(window, opened));
    QVERIFY(window.buttonEnabled(CallLogUi::CmdClear));
    QVERIFY(!window.buttonEnabled(CallLogUi::CmdDelete));
}

void tst_WindowKeepWord::deleteTellsTheStatusBar_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("selectAll"); // Ctrl+A, else a click on the first row
    QTest::addColumn<bool>("marksRefused");
    QTest::addColumn<QList<int>>("told"); // counts sent with 516, in order
    // Seven unread missed calls; the device refuses every read mark.
    QTest::newRow("all calls, Ctrl+A, marks refused")
        << int(CALL_LOGUI_ALL) << true << true << QList<int>{7};
    QTest::newRow("missed calls, Ctrl+A, marks refused")
        << int(CALL_LOGUI_MISSED) << true << true << QList<int>{7};
    QTest::newRow("missed calls, one call, mark refused")
        << int(CALL_LOGUI_MISSED) << false << true << QList<int>{1};
    // Marked read when shown: the delete takes no unread call away.
    QTest::newRow("missed calls, one call, marked read")
        << int(CALL_LOGUI_MISSED) << false << false << QList<int>{1};
}

// Tells apart the two ways a missed call stops counting as unread: being marked when it is shown,
// and being deleted while unread. Each call may be reported to the status bar once.
void tst_WindowKeepWord::deleteTellsTheStatusBar()
{
    QFETCH(int, shown);
    QFETCH(bool, selectAll);
    QFETCH(bool, marksRefused);
    QFETCH(QList<int>, told);
    ActionsWindowFixture window(2, 7, 2);
    QVERIFY(window.open());
    window.host().statusBar()->setUnreadMissedCalls(7);
    if (shown != CALL_LOGUI_ALL)
        window.showList(shown);
    if (marksRefused)
        QCOMPARE(DSC_FailNext("UTPS_CallLogSrv_UpdateCallLogReadStatus", DSC_ERR_DATABASE, -1),
                 DSC_OK);
    if (selectAll)
        window.dlg()->onCtrlAPressed();
    else
        window.clickRow(0);
    // Taken before the delete to see what showing the calls reported. Notices with a count of 0
    // change nothing and are left out. A refused mark must report nothing, a successful one
    // exactly 1.
    QList<int> counts = window.host().statusBar()->markedReadCounts();
    counts.removeAll(0);
    QCOMPARE(counts, marksRefused ? QList<int>{} : QList<int>{1});

    window.dlg()->onButtonClickedDelete();

    // The list holds the notices since the start. When the mark succeeded it must still be {1}, so
    // the delete added nothing; when marks were refused, the delete alone supplies {7} or {1}.
    counts = window.host().statusBar()->markedReadCounts();
    counts.removeAll(0);
    QCOMPARE(counts, told);
    DSC_ClearFaults();
    // Of 7 missed calls none is left after Ctrl+A. After a single delete 6 are unread, whether the
    // mark was refused or not, and the status bar has to show the same.
    int unread = 0;
    for (const CallLogRecord *record :
         std::as_const(probe(probe(window.dlg()).callLogLogic()).missedRecords()))
        unread += record->isUnread ? 1 : 0;
    QCOMPARE(window.host().statusBar()->unreadMissedCalls(), unread);
    QCOMPARE(window.disagreement(), QString());
}

void tst_WindowKeepWord::failedReadIsNoAnswer_data()
{
    QTest::addColumn<int>("status");        // of the refused delete and the failing queries
    QTest::addColumn<bool>("listsFail");    // the lists cannot be read either
    QTest::addColumn<bool>("oneGoneFirst"); // another party deleted one chosen call first
    QTest::newRow("read-back refused") << int(DSC_ERR_DATABASE) << false << false;
    QTest::newRow("device gone, lists unreadable") << int(DSC_ERR_NOT_OPEN) << true << false;
    QTest::newRow("read-back busy, lists unreadable") << int(DSC_ERR_BUSY) << true << false;
    // The device says one call is gone (its list lacks it): that one goes, the others stay.
    QTest::newRow("read-back refused, one call gone") << int(DSC_ERR_DATABASE) << false << true;
}

// The device refuses the delete and then cannot say which calls still exist. A query that fails
// must not be read as "the call is gone": a call may leave the lists only when the device's answer
// shows that it is no longer there.
void tst_WindowKeepWord::failedReadIsNoAnswer()
{
    QFETCH(int, status);
    QFETCH(bool, listsFail);
    QFETCH(bool, oneGoneFirst);
    ActionsWindowFixture window(3, 3, 4);
    QVERIFY(window.open());
    CallLogTableWidget *all = window.table();
    // Taken as ids before anything changes, because rows shift when one of the calls goes.
    const QList<int> chosen = {idAt(all, 0), idAt(all, 3), idAt(all, 5)};
    window.selectIds(chosen);
    int boxes = 0;
    CommonUtils::SetMessageResponder([&](const MessageRequest &) {
        // The faults are armed while the first box is open, after the window has loaded, so they
        // hit the delete and the reading that follows it. The delete fails once; the queries fail
        // until DSC_ClearFaults. The second box, the refusal, must not arm them again.
        if (boxes++ == 0) {
            if (oneGoneFirst)
                UTPS_CallLogSrv_DelCallLog(chosen.at(1));
            DSC_FailNext("UTPS_CallLogSrv_DeleteMutiRecord", status, 1);
            DSC_FailNext("UTPS_CallLogSrv_GetCallLogByID", status, -1);
            if (listsFail)
                DSC_FailNext("UTPS_CallLogSrv_GetCallLogByType", status, -1);
        }
        return int(QMessageBox::Ok);
    });
    window.dlg()->onButtonClickedDelete();
    // The device has to be readable again before its calls are counted and compared below.
    DSC_ClearFaults();

    QCOMPARE(boxes, 2); // the confirmation and the refusal
    QList<int> kept = chosen;
    if (oneGoneFirst)
        kept.removeAt(1);
    // The window starts with 3 + 3 + 4 = 10 calls, and the one removed by the other party leaves
    // 9.
    const int calls = oneGoneFirst ? 9 : 10;
    // Device, store and list must all arrive at the same number; -1 counts the calls of every
    // kind.
    QCOMPARE(ActionsWindowFixture::deviceCount(-1), calls);
    QCOMPARE(probe(probe(window.dlg()).callLogLogic()).allRecords().size(), calls);
    QCOMPARE(all->rowCount(), calls);
    for (int id : chosen)
        QCOMPARE(window.rowOfId(id) >= 0, kept.contains(id));
    // Both sides are sorted, since what matters is which calls are selected and not the order in
    // which they are listed.
    QList<int> selected = window.selectedIds();
    std::sort(selected.begin(), selected.end());
    std::sort(kept.begin(), kept.end());
    QCOMPARE(selected, kept);
    QCOMPARE(window.disagreement(), QString());
}

void tst_WindowKeepWord::partialClearSaysWhichListsWent_data()
{
    QTest::addColumn<int>("refused"); // the first clears the device refuses (received, dialled,
                                      // missed is the order they are asked in)
    QTest::addColumn<QList<int>>("cleared");
    QTest::addColumn<QList<int>>("kept");
    QTest::newRow("received kept")
        << 1 << QList<int>{CALL_LOGUI_DIALED, CALL_LOGUI_MISSED} << QList<int>{CALL_LOGUI_RECEIVED};
    QTest::newRow("received and dialled kept")
        << 2 << QList<int>{CALL_LOGUI_MISSED} << QList<int>{CALL_LOGUI_RECEIVED, CALL_LOGUI_DIALED};
    QTest::newRow("everything kept")
        << 3 << QList<int>{}
        << QList<int>{CALL_LOGUI_RECEIVED, CALL_LOGUI_DIALED, CALL_LOGUI_MISSED};
}

// Clearing the list of all calls asks the device once for each kind, and the first of these
// requests are refused. The warning has to name what went and what stayed, and the lists must
// match the device afterwards.
void tst_WindowKeepWord::partialClearSaysWhichListsWent()
{
    QFETCH(int, refused);
    QFETCH(QList<int>, cleared);
    QFETCH(QList<int>, kept);
    ActionsWindowFixture window(3, 4, 4);
    QVERIFY(window.open());
    // The fault is used up after the given number of refusals: with 2, the received and dialled
    // clears fail and the third, for the missed calls, goes through.
    QCOMPARE(DSC_FailNext("UTPS_CallLogSrv_ClearCallLogByType", DSC_ERR_DATABASE, refused), DSC_OK);

    window.dlg()->onButtonClickedClear();

    const QList<MessageRequest> boxes = window.host().messages();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(1).icon, QMessageBox::Warning);
    const QString separator = ActionsWindowFixture::tr("IDS_ACC_ROW_SEPARATOR");
    // Joins the names as the tree shows them, in the order of the data row. That order has to be
    // the one the window uses, because the texts are compared as a whole.
    const auto names = [&](const QList<int> &kinds) {
        QStringList texts;
        for (int kind : kinds)
            texts.append(window.treeItem(kind)->text(0));
        return texts.join(separator);
    };
    // When nothing was cleared a plain failure text is expected, without names. The two-argument
    // form of arg fills both places in one pass, so a percent sign inside a list's name would not
    // be taken for a place to fill.
    const QString text =
        cleared.isEmpty()
            ? ActionsWindowFixture::tr("IDS_CALLLOG_CLEAR_FAILED")
            : ActionsWindowFixture::tr("IDS_CALLLOG_CLEAR_PARTLY").arg(names(cleared), names(kept));
    QCOMPARE(boxes.at(1).text, text);
    for (int kind : cleared)
        QCOMPARE(ActionsWindowFixture::deviceCount(kind), 0);
    for (int kind : kept)
        QVERIFY(ActionsWindowFixture::deviceCount(kind) > 0);
    QCOMPARE(window.disagreement(), QString());
}

// Each way of opening a list is combined with each later event. Codes 3, 2 and 1 open the
// received, dialled and missed calls; the row with 0 takes the other route, launchCallLog.
void tst_WindowKeepWord::previewAndTreeNameTheListShown_data()
{
    QTest::addColumn<int>("code"); // 4103's code; 0: the host opens the missed calls (517)
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("then");
    for (const char *then : {"language switch", "new call"}) {
        QTest::addRow("received calls from the call screen, %s", then)
            << 3 << int(CALL_LOGUI_RECEIVED) << then;
        QTest::addRow("dialled calls from the call screen, %s", then)
            << 2 << int(CALL_LOGUI_DIALED) << then;
        QTest::addRow("missed calls from the call screen, %s", then)
            << 1 << int(CALL_LOGUI_MISSED) << then;
        QTest::addRow("missed calls opened by the host, %s", then)
            << 0 << int(CALL_LOGUI_MISSED) << then;
    }
}

// The list is opened by the host and not by a click in the tree. Preview and tree selection must
// follow it then, and again after an event that rebuilds the texts or adds a row.
void tst_WindowKeepWord::previewAndTreeNameTheListShown()
{
    QFETCH(int, code);
    QFETCH(int, kind);
    QFETCH(QString, then);
    ActionsWindowFixture window(2, 2, 2);
    QVERIFY(window.open());
    if (code == 0)
        window.dlg()->launchCallLog();
    else
        window.dlg()->SelectTreeNode(code);
    QCOMPARE(window.table(), window.tableOf(kind));
    QCOMPARE(window.preview()->toPlainText(), summary(window, kind));

    if (then == QLatin1String("language switch")) {
        QVERIFY(Change::SetLanguage(QStringLiteral("de")));
        window.dlg()->SetLanguage();
    } else {
        // The new call is of the kind on show, so the visible list grows from 2 rows to 3 and the
        // preview's count has to follow.
        const int rows = window.table()->rowCount();
        const uint32_t start = TempDeviceDb::kBaseTime + 3600 * 90;
        QCOMPARE(DSC_AddCall(kind, 0, "+4930555", start, int32_t(start + 7), 0, nullptr), DSC_OK);
        QTRY_COMPARE(window.table()->rowCount(), rows + 1);
    }

    QCOMPARE(window.table(), window.tableOf(kind));
    // The expected text is built anew here, from the tree's present names and the present number
    // of rows, so it follows the language or the new call.
    QCOMPARE(window.preview()->toPlainText(), summary(window, kind));
    // Exactly one entry may be selected, the one of the list on show; an entry left selected from
    // before would fail.
    QCOMPARE(probe(window.dlg()).callRecordMenuTree()->selectedItems(),
             QList<QTreeWidgetItem *>{window.treeItem(kind)});
}

void tst_WindowKeepWord::noFocusFrame_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("focused and selected") << int(QStyle::State_HasFocus | QStyle::State_Selected);
    QTest::newRow("focused") << int(QStyle::State_HasFocus);
    QTest::newRow("focused, active window")
        << int(QStyle::State_HasFocus | QStyle::State_Active | QStyle::State_Enabled);
    QTest::newRow("selected") << int(QStyle::State_Selected);
    QTest::newRow("nothing") << int(QStyle::State_None);
}

// Calls drawFocus directly on a small image and compares the pixels before and after, which shows
// a frame in any colour other than the black background.
void tst_WindowKeepWord::noFocusFrame()
{
    QFETCH(int, state);
    ProbeDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 20, 20);
    option.state = QStyle::State(state);
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::black);
    // QImage shares its data until one copy is written to, so painting on the image leaves this
    // copy plain black.
    const QImage before = image;
    QPainter painter(&image);
    // A wide red pen makes an accidental stroke easy to see and serves as the known starting value
    // for the pen check at the end.
    painter.setPen(QPen(Qt::red, 3));
    delegate.drawFocus(&painter, option, option.rect);
    // Read before end(), because a painter that is no longer active does not hold the pen the
    // delegate left.
    const QPen pen = painter.pen();
    painter.end();
    QCOMPARE(image, before);
    // With the focus flag the delegate leaves a white pen of width 0 behind, and nothing drawn.
    if (option.state & QStyle::State_HasFocus) {
        QCOMPARE(pen.color(), QColor(Qt::white));
        QCOMPARE(pen.widthF(), 0.0);
    } else {
        // Without the focus flag the delegate must not touch the painter's pen at all.
        QCOMPARE(pen.color(), QColor(Qt::red));
    }
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_WindowKeepWord)
#include "tst_window_keepword.moc"
