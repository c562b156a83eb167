// The list tables: row contents, sorting, refreshes that keep or drop the selection, contact
// names, and the table's own mouse handling, driven with real events on the viewport.

#include <WindowFixture.h>

#include <CallLogRowIndex.h>
#include <GridDelegateLayout.h>
#include <devservice/devservice_control.h>
#include <host/Change.h>
#include <host/CommonUtils.h>

#include <QtGui/QPainter>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

using namespace CallLogUi;

namespace {

// Expected texts are looked up by key at run time instead of being written out, so the tests
// follow whatever language is set and survive a rewording of the texts.
QString text(const char *key)
{
    return Change::tr(QString::fromLatin1(key), QStringLiteral("CallLogUIPlugin"));
}

// Every cell of the column must exist: item() returns null for a place without an item, and the
// result is used unchecked. Row order is kept, so the list can be compared against a sorted copy.
QStringList column(const QTableWidget *table, int c)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        texts.append(table->item(row, c)->text());
    return texts;
}

// A click on the name column's header.
void clickNameHeader(QHeaderView *header)
{
    // sectionViewportPosition allows for horizontal scrolling, so the point is right in viewport
    // coordinates. The 20 pixels keep the click off the section's border, where a header can take
    // a press as the start of a resize.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(0) + 20, header->height() / 2));
}

// Applies now what the device thread has sent, as if the event loop had run.
bool deliverDeviceEvents(CallLogLogic *logic)
{
    // The device thread must have gone idle first, or its events might not be posted yet. A wait
    // that fails within the 5000 limit makes the caller's QVERIFY fail instead of letting it test
    // a half-delivered state.
    if (DSC_WaitIdle(5000) != 0)
        return false;
    // Type 0 stands for every event type, but delivery is limited to events posted to logic.
    // Timers and events for other objects stay waiting, so a sliced refresh or resort does not
    // advance here, which the tests rely on to change things between two slices.
    QCoreApplication::sendPostedEvents(logic, 0);
    return true;
}

} // namespace

// QtTest runs the private slots in the order declared, and runs a test once for each row that the
// slot of the same name ending in _data adds. Tests that need a window build their own
// WindowFixture, so a test neither sees nor has to undo the changes another made to the window or
// its calls.
class tst_WindowTables : public QObject
{
    Q_OBJECT

private slots:
    void rowContents_data();
    void rowContents();
    void headerClickSortsUntilTheNextCall();
    void nameCellsSortAsStandardCells_data();
    void nameCellsSortAsStandardCells();
    void refreshKeepsOrDropsSelection_data();
    void refreshKeepsOrDropsSelection();
    void soleSelectedCall_data();
    void soleSelectedCall();
    void contactNamesShowAsPlainText();
    void phoneBookRefreshBetweenSlices_data();
    void phoneBookRefreshBetweenSlices();
    void listChangedBetweenItsRenamedParts_data();
    void listChangedBetweenItsRenamedParts();
    void renamedPartsCheckTheWholeStore_data();
    void renamedPartsCheckTheWholeStore();
    void saveNumberRefreshRestoresCurrentRow();
    void refillStoppedByBadRecordStillReacts();
    void pressBelowLastRow();
    void dragSelection_data();
    void dragSelection();
    void rowIndexNearAndFarIds_data();
    void rowIndexNearAndFarIds();
    void newCallResortsInSteps_data();
    void newCallResortsInSteps();
};

void tst_WindowTables::rowContents_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("dateTime");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QDateTime>("time");

    // The text is fourteen digits, year first: 20240229235958 gives 29 February 2024, 23:59:58.
    // The leap day makes a good probe, since the same day in 2023 does not exist.
    const QDateTime t(QDate(2024, 2, 29), QTime(23, 59, 58));
    QTest::newRow("name") << "Alice"
                          << "+1555"
                          << "20240229235958"
                          << "Alice" << t;
    QTest::newRow("number when no name") << ""
                                         << "+1555"
                                         << "20240229235958"
                                         << "+1555" << t;
    // With both name and number empty the cell still says something: the translated "no number"
    // text, looked up when the data rows are built.
    QTest::newRow("no name, no number") << ""
                                        << ""
                                        << "20240229235958" << text("IDS_CALLUI_NONUMBER") << t;
    QTest::newRow("markup stays text") << "<b>Bob</b>"
                                       << "1"
                                       << "20240229235958"
                                       << "<b>Bob</b>" << t;
    // Thirteen characters, one short of the full fourteen. A default-built QDateTime is invalid,
    // and that is the expected value for any time that can't be read; the rest of the row is
    // filled as usual.
    QTest::newRow("time too short") << "A"
                                    << "1"
                                    << "2024022923595"
                                    << "A" << QDateTime();
    // Fourteen characters again, so a check of the length alone would let this one through; the
    // last character has to be what rejects it.
    QTest::newRow("time not digits") << "A"
                                     << "1"
                                     << "2024022923595x"
                                     << "A" << QDateTime();
    // Fourteen digits, but 2023 is no leap year, so the parts have to be checked as a date and not
    // just as numbers.
    QTest::newRow("no such day") << "A"
                                 << "1"
                                 << "20230229120000"
                                 << "A" << QDateTime();
    QTest::newRow("no such hour") << "A"
                                  << "1"
                                  << "20240229250000"
                                  << "A" << QDateTime();
}

void tst_WindowTables::rowContents()
{
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(QString, dateTime);
    QFETCH(QString, shown);
    QFETCH(QDateTime, time);
    WindowFixture f(1, 0, 0);
    QVERIFY(f.isReady());

    // The table comes without an owner, so the test holds it. It stands apart from the window's
    // own lists, which lets a row be filled from a record that the call store doesn't know.
    std::unique_ptr<CallLogTableWidget> table(f.window()->createEmptyTable());
    // The row has to exist before it is filled, because a table widget has no place for items
    // beyond its row count.
    table->setRowCount(1);
    CallLogRecord record;
    record.name = name;
    record.number = number;
    record.dateTime = dateTime;
    record.duration = QStringLiteral("0:00:42");
    record.callTypeText = QStringLiteral("Voice");
    f.window()->populateTableRow(&record, 0, table.get());

    QCOMPARE(table->item(0, 0)->text(), shown);
    // Addresses are compared, not contents: the name cell leads back to this very record. The loop
    // below checks that the other three columns give no record, so code looking for a row's call
    // must ask column 0.
    QCOMPARE(CallLogTableItem::recordOf(table->item(0, 0)), &record);
    // The time cell holds a real date and time for display, not a text. An empty value also
    // converts to an invalid QDateTime, so the rows with unreadable times compare equal here.
    QCOMPARE(table->item(0, 1)->data(Qt::DisplayRole).toDateTime(), time);
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("0:00:42"));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("Voice"));
    for (int c = 0; c < 4; ++c) {
        const QTableWidgetItem *item = table->item(0, c);
        QVERIFY(!(item->flags() & Qt::ItemIsEditable));
        QCOMPARE(item->textAlignment(), int(Qt::AlignLeft));
        if (c > 0)
            QVERIFY(!CallLogTableItem::recordOf(item));
    }
    QCOMPARE(table->rowHeight(0), 14);
}

void tst_WindowTables::headerClickSortsUntilTheNextCall()
{
    // Three, two and four calls of the three kinds, so the list that shows them all starts with
    // nine rows.
    WindowFixture f(3, 2, 4);
    QVERIFY(f.isReady());
    QHeaderView *header = f.shown()->horizontalHeader();
    const QPoint section0(header->sectionViewportPosition(0) + 20, header->height() / 2);

    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, section0);
    QStringList names = column(f.shown(), 0);
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    QStringList reversed(sorted.crbegin(), sorted.crend());
    // The first click may sort either way, so both directions are accepted. What counts is that
    // the second click gives exactly the reverse of the first.
    QVERIFY(names == sorted || names == reversed);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, section0);
    QCOMPARE(column(f.shown(), 0), names == sorted ? reversed : sorted);

    // A new call puts the list back newest first, the new call on top; a refill keeps that.
    const uint32_t start = TempDeviceDb::kBaseTime + 24 * 3600;
    QCOMPARE(DSC_AddCall(0, 0, "+15550001111", start, int32_t(start + 3), 0, nullptr), 0);
    // The new call arrives from the device thread by way of the event loop, so the check has to
    // wait for it: 9 rows and the new one make 10.
    QTRY_COMPARE(f.shown()->rowCount(), 10);
    QVERIFY(WindowFixture::newestFirst(f.shown()));
    // Column 1 holds the time. The indicator has to move along with the rows, or the header would
    // still claim a sort by name.
    QCOMPARE(header->sortIndicatorSection(), 1);
    QCOMPARE(f.shown()->item(0, 0)->text(), QStringLiteral("+15550001111"));

    QCOMPARE(DSC_RaiseEvent(UTPS_EVENT_PB_READY), 0);
    QTRY_VERIFY(WindowFixture::newestFirst(f.shown()));
    QCOMPARE(f.shown()->item(0, 0)->text(), QStringLiteral("+15550001111"));
}

void tst_WindowTables::nameCellsSortAsStandardCells_data()
{
    QTest::addColumn<QString>("locale");
    // A language's order weighs the letters before their case and accents; the order of the
    // characters' codes puts every capital before every small letter.
    QTest::newRow("English") << "en_US";
    QTest::newRow("German") << "de_DE";
    QTest::newRow("C") << "C";
}

// A sort by name orders the list's own name cells as the standard cells with the same texts.
void tst_WindowTables::nameCellsSortAsStandardCells()
{
    QFETCH(QString, locale);
    // The default locale belongs to the whole process, so it is saved and put back by a guard. A
    // failed QCOMPARE returns from the function at once, and a plain call at the end would then be
    // skipped.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    // The texts mix capitals with small letters, accents, a leading plus sign and an empty name,
    // the cases where comparing by language and comparing by character codes part ways.
    const QStringList names = {QStringLiteral("Zo\u00eb"),   QStringLiteral("adam"),
                               QStringLiteral("\u00c9mile"), QStringLiteral("bert"),
                               QStringLiteral("Bea"),        QStringLiteral("+4930"),
                               QStringLiteral("zoe"),        QString()};
    QTableWidget own(int(names.size()), 1);
    QTableWidget standard(int(names.size()), 1);
    for (int row = 0; row < names.size(); ++row) {
        // One cell that became a standard cell: the two kinds sort among each other too.
        auto *cell =
            CallLogTableItem::nameCell(row == 3 ? QString() : names[row], QIcon(), nullptr, row);
        if (row == 3)
            cell->setText(names[row]);
        own.setItem(row, 0, cell);
        standard.setItem(row, 0, new QTableWidgetItem(names[row]));
    }
    // The same two tables are sorted twice, so the descending pass starts from rows already in
    // ascending order rather than from the order in which they were filled.
    for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        own.sortItems(0, order);
        standard.sortItems(0, order);
        QCOMPARE(column(&own, 0), column(&standard, 0));
    }
    // The language's order took effect (by the characters' codes "Bea" comes first).
    if (locale != QLatin1String("C"))
        QVERIFY(column(&own, 0).indexOf(QStringLiteral("adam"))
                > column(&own, 0).indexOf(QStringLiteral("Bea")));
}

void tst_WindowTables::refreshKeepsOrDropsSelection_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("shownKind");
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<QList<int>>("expected");

    // Shown rows 0 and 2 are selected first (calls that are not missed, so clicking them marks
    // nothing read). The all-calls list gains a row on top from the new dialled call, the
    // received list none: the same calls stay selected, wherever their rows went.
    const int all = CALL_LOGUI_ALL;
    const int received = CALL_LOGUI_RECEIVED;
    QTest::newRow("add, no delete") << "add" << all << false << QList<int>{1, 3};
    QTest::newRow("add during delete, list grew") << "add" << all << true << QList<int>{1, 3};
    QTest::newRow("add during delete, list same") << "add" << received << true << QList<int>{0, 2};
    QTest::newRow("update") << "update" << all << false << QList<int>{0, 2};
    QTest::newRow("phone book ready") << "phonebook" << all << false << QList<int>{0, 2};
}

void tst_WindowTables::refreshKeepsOrDropsSelection()
{
    QFETCH(QString, event);
    QFETCH(int, shownKind);
    QFETCH(bool, deleting);
    QFETCH(QList<int>, expected);
    WindowFixture f(3, 2, 4);
    QVERIFY(f.isReady());
    CallLogDlg *w = f.window();
    if (shownKind != CALL_LOGUI_ALL)
        f.clickTreeItem(shownKind);

    f.clickCell(0, 1);
    f.clickCell(2, 1, Qt::ControlModifier);
    QCOMPARE(WindowFixture::selectedRows(f.shown()), QList<int>({0, 2}));
    // The flag is set by hand, so the refresh meets a deletion in progress without one really
    // running. It is set after the clicks, so that they are handled in the normal state.
    probe(w).isDeleting() = deleting;

    // The spies are in place before the event is raised, so the signal can't be missed. A count of
    // 1 also shows that one device event led to one signal.
    QSignalSpy added(probe(w).callLogLogic(), &CallLogLogic::addCallLogRecord);
    QSignalSpy updated(probe(w).callLogLogic(), &CallLogLogic::updateRecord);
    QSignalSpy ready(probe(w).callLogLogic(), &CallLogLogic::PBReady);
    const uint32_t start = TempDeviceDb::kBaseTime + 24 * 3600;
    if (event == QLatin1String("add")) {
        QCOMPARE(DSC_AddCall(2, 0, "+15550002222", start, int32_t(start + 3), 0, nullptr), 0);
        QTRY_COMPARE(added.count(), 1);
    } else if (event == QLatin1String("update")) {
        const int id = f.db().ids(0).at(0);
        // The call keeps its start time while its number and the value after the start change. Its
        // place in the newest first order therefore stays the same, and rows 0 and 2 are expected
        // again.
        const uint32_t old = TempDeviceDb::startFor(0, 0);
        QCOMPARE(DSC_UpdateCall(id, 0, 0, "+15550003333", old, int32_t(old + 7), 0), 0);
        QTRY_COMPARE(updated.count(), 1);
    } else {
        QCOMPARE(DSC_RaiseEvent(UTPS_EVENT_PB_READY), 0);
        QTRY_COMPARE(ready.count(), 1);
    }
    probe(w).isDeleting() = false;
    QCOMPARE(WindowFixture::selectedRows(f.shown()), expected);
    QVERIFY(WindowFixture::newestFirst(f.shown()));
}

void tst_WindowTables::soleSelectedCall_data()
{
    QTest::addColumn<QList<int>>("rows"); // selected; -1 stands for every row
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("soleRow"); // -1: no sole call
    QTest::newRow("nothing") << QList<int>{} << 0 << -1;
    QTest::newRow("one row") << QList<int>{3} << 1 << 3;
    QTest::newRow("two rows apart") << QList<int>{1, 5} << 2 << -1;
    // The count is 2 although nine rows are selected. It tells none, one and several apart and is
    // not the size of the selection.
    QTest::newRow("the whole list") << QList<int>{-1} << 2 << -1;
}

void tst_WindowTables::soleSelectedCall()
{
    QFETCH(QList<int>, rows);
    QFETCH(int, count);
    QFETCH(int, soleRow);
    WindowFixture f(3, 2, 4);
    QVERIFY(f.isReady());
    CallLogTableWidget *table = f.shown();
    // Starts from an empty selection, so the "nothing" row tests just that, whatever the window
    // had selected on opening.
    table->clearSelection();
    // The length of the list isn't known when the data rows are built, so the placeholder -1 is
    // replaced here by the real row numbers.
    if (rows == QList<int>{-1}) {
        rows.clear();
        for (int row = 0; row < table->rowCount(); ++row)
            rows.append(row);
    }
    table->selectRows(rows);
    int found = -1;
    const int sole = table->soleSelectedId(&found);
    QCOMPARE(found, count);
    QCOMPARE(sole, soleRow >= 0 ? table->idOfRow(soleRow) : -1);
    // idOfRow supplies the expected id, so if both calls answered -1 the comparison above would
    // pass without proving anything. This check rules that out.
    if (soleRow >= 0)
        QVERIFY(sole >= 0);
}

void tst_WindowTables::contactNamesShowAsPlainText()
{
    WindowFixture f(2, 0, 1);
    QVERIFY(f.isReady());
    // The contact belongs to the second received call. The angle brackets and the ampersand would
    // vanish or change if the name were taken as rich text.
    const std::string number = TempDeviceDb::numberFor(0, 1);
    QCOMPARE(DSC_SetContact(number.c_str(), "<i>Eve</i> & co", 0), 0);

    // No event loop runs between this call and the checks, so the names have to be in the lists by
    // the time it returns, unlike in the refresh done in slices.
    f.window()->updateNameFromPhoneBook();
    for (int kind : {int(CALL_LOGUI_RECEIVED), int(CALL_LOGUI_ALL)}) {
        const QStringList names = column(f.table(kind), 0);
        QVERIFY2(names.contains(QStringLiteral("<i>Eve</i> & co")), qPrintable(names.join(',')));
        QVERIFY(!names.contains(QString::fromStdString(number)));
    }
    // The dialled call's number has no contact, so its list must come through the refresh
    // unchanged.
    QCOMPARE(column(f.table(CALL_LOGUI_DIALED), 0),
             QStringList{QString::fromStdString(TempDeviceDb::numberFor(2, 0))});
}

void tst_WindowTables::phoneBookRefreshBetweenSlices_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("expected");

    // The received list's newest call gets the contact "Zed" before the phone book is ready;
    // its name is read in the first slice, and something happens before the last one.
    QTest::newRow("nothing") << "nothing"
                             << "Zed";
    QTest::newRow("list sorted by name first") << "sorted"
                                               << "Zed";
    // Its answer was read before the change: the call keeps what the change brought.
    QTest::newRow("the call changed") << "changed"
                                      << "+15550003333";
    QTest::newRow("a new call") << "added"
                                << "Zed";
    QTest::newRow("the phone book ready again") << "ready again"
                                                << "Yan";
    QTest::newRow("every name asked at once") << "at once"
                                              << "Yan";
    QTest::newRow("language switch") << "language"
                                     << "Zed";
    // The user's newer sort stays: the refill this refresh stands for came before it.
    QTest::newRow("sorted by name, then again meanwhile") << "sorted again"
                                                          << "Zed";
}

void tst_WindowTables::phoneBookRefreshBetweenSlices()
{
    QFETCH(QString, meanwhile);
    QFETCH(QString, expected);
    WindowFixture f(3, 2, 4);
    QVERIFY(f.isReady());
    CallLogDlg *w = f.window();
    CallLogLogic *logic = probe(w).callLogLogic();
    // Two names at a time can't cover nine calls in one go, which leaves the refresh pending after
    // its first slice and gives the test a gap to act in.
    w->setNameRefreshSlice(2);

    // The call is followed by its id, since its row differs between the two lists and can move
    // when calls are added or sorted.
    const int id = f.table(CALL_LOGUI_RECEIVED)->idOfRow(0);
    const CallLogRecord *record = logic->allRecords().value(id);
    QVERIFY(record);
    // The bytes are copied out of the record, so the contact can be set again later under the old
    // number even after the call itself has been given another one.
    const QByteArray number = record->number.toUtf8();
    QCOMPARE(DSC_SetContact(number.constData(), "Zed", 0), 0);

    f.clickCell(0, 1);
    f.clickCell(2, 1, Qt::ControlModifier);
    // The chosen calls are kept as sorted ids: rows may shift, and two lists of ids in a different
    // order would otherwise compare as different.
    QList<int> chosen = f.shown()->choice().selectedIds;
    std::sort(chosen.begin(), chosen.end());
    QCOMPARE(chosen.size(), 2);
    QHeaderView *header = f.shown()->horizontalHeader();
    const bool sortedAgain = meanwhile == QLatin1String("sorted again");
    // Sorting by name first means that the refresh has to put the list back newest first by
    // itself; the final check would show it if the name order stayed.
    if (meanwhile == QLatin1String("sorted") || sortedAgain) {
        clickNameHeader(header);
        QCOMPARE(header->sortIndicatorSection(), 0);
    }

    // What the device thread sends is applied now, while the refresh waits for its next slice.
    const auto restoreLanguage = qScopeGuard([] { Change::SetLanguage(QStringLiteral("en")); });
    // Called directly and not through a raised device event, so control comes back here right
    // after the first slice, before the event loop can run another one.
    w->OnPhoneBookReady();
    QVERIFY(w->nameRefreshPending());
    int rows = 9;
    if (meanwhile == QLatin1String("changed")) {
        QSignalSpy updated(logic, &CallLogLogic::updateRecord);
        const std::vector<int> &received = f.db().ids(0);
        // startFor wants the call's index among its kind, not its id, so the index is looked up
        // first. The id came from the received list, so it is found among the ids of kind 0.
        const auto index = int(std::find(received.begin(), received.end(), id) - received.begin());
        const uint32_t old = TempDeviceDb::startFor(0, index);
        QCOMPARE(DSC_UpdateCall(id, 0, 0, "+15550003333", old, int32_t(old + 7), 0), 0);
        QVERIFY(deliverDeviceEvents(logic));
        QCOMPARE(updated.count(), 1);
    } else if (meanwhile == QLatin1String("added")) {
        QSignalSpy added(logic, &CallLogLogic::addCallLogRecord);
        const uint32_t start = TempDeviceDb::kBaseTime + 24 * 3600;
        QCOMPARE(DSC_AddCall(2, 0, "+15550002222", start, int32_t(start + 3), 0, nullptr), 0);
        QVERIFY(deliverDeviceEvents(logic));
        QCOMPARE(added.count(), 1);
        rows = 10;
    } else if (meanwhile == QLatin1String("ready again")) {
        // "Zed" was already read in the first slice. The second signal has to make the refresh ask
        // again; going on with the answers it holds would show the outdated name.
        QCOMPARE(DSC_SetContact(number.constData(), "Yan", 0), 0);
        w->OnPhoneBookReady();
    } else if (meanwhile == QLatin1String("at once")) {
        QCOMPARE(DSC_SetContact(number.constData(), "Yan", 0), 0);
        w->updateNameFromPhoneBook();
        // Asking for every name at once finishes the sliced refresh too. If that one stayed
        // pending, its later slices could put the older "Zed" back over "Yan".
        QVERIFY(!w->nameRefreshPending());
    } else if (sortedAgain) {
        // Let the refresh rename the list first, then sort it anew.
        while (w->nameRefreshPending() && header->sortIndicatorSection() == 0
               && f.table(CALL_LOGUI_ALL)->item(f.table(CALL_LOGUI_ALL)->rowOfId(id), 0)->text()
                      != QLatin1String("Zed"))
            QCoreApplication::processEvents();
        // Makes sure the click below really lands in the middle of the refresh; after its end the
        // click would be an ordinary sort and prove nothing.
        QVERIFY(w->nameRefreshPending());
        clickNameHeader(header);
    } else if (meanwhile == QLatin1String("language")) {
        QVERIFY(Change::SetLanguage(QStringLiteral("de")));
        w->SetLanguage();
    }
    // Guards the test itself: if the refresh had already ended, the change would not have come
    // between two slices. The "at once" row is left out because it ends the refresh on purpose.
    QVERIFY(meanwhile == QLatin1String("at once") || w->nameRefreshPending());
    QTRY_VERIFY(!w->nameRefreshPending());

    for (int kind : {int(CALL_LOGUI_RECEIVED), int(CALL_LOGUI_ALL)}) {
        const CallLogTableWidget *table = f.table(kind);
        const int row = table->rowOfId(id);
        QVERIFY(row >= 0);
        QCOMPARE(table->item(row, 0)->text(), expected);
        // The user sorted just the list on show. The received list was not touched, so it has to
        // be newest first even in this case.
        if (sortedAgain && table == f.shown())
            QCOMPARE(header->sortIndicatorSection(), 0);
        else
            QVERIFY(WindowFixture::newestFirst(table));
    }
    QCOMPARE(f.shown()->rowCount(), rows);
    if (rows == 10)
        QCOMPARE(f.shown()->item(0, 0)->text(), QStringLiteral("+15550002222"));
    // Ids are compared, not rows: the new call moves the chosen ones from rows 0 and 2 to rows 1
    // and 3, yet they must remain the chosen ones.
    QList<int> still = f.shown()->choice().selectedIds;
    std::sort(still.begin(), still.end());
    QCOMPARE(still, chosen);
}

void tst_WindowTables::listChangedBetweenItsRenamedParts_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("nothing") << "nothing";
    QTest::newRow("a new call") << "added";
    QTest::newRow("a call changed") << "changed";
    // The user's newer sort stays.
    QTest::newRow("sorted by name") << "sorted";
}

void tst_WindowTables::listChangedBetweenItsRenamedParts()
{
    QFETCH(QString, meanwhile);
    WindowFixture f(3, 2, 4);
    QVERIFY(f.isReady());
    CallLogDlg *w = f.window();
    CallLogLogic *logic = probe(w).callLogLogic();
    CallLogTableWidget *all = f.table(CALL_LOGUI_ALL);
    QCOMPARE(f.shown(), all);
    // Every call gets a contact, and the lists take their names two rows at a time.
    for (const CallLogRecord *record : std::as_const(logic->allRecords())) {
        const QByteArray number = record->number.toUtf8();
        // The contact's name contains the number, so the final loop can tell from a record alone
        // which name it should have. A name that went to the wrong call would show up at once.
        QCOMPARE(DSC_SetContact(number.constData(), "Name " + number, 0), 0);
    }
    w->setNameRefreshSlice(2);
    // Counts the rows that already show a contact's name. The test uses it to stop after the first
    // renamed part.
    const auto renamedRows = [all] {
        int renamed = 0;
        for (int row = 0; row < all->rowCount(); ++row)
            renamed += all->item(row, 0)->text().startsWith(QLatin1String("Name ")) ? 1 : 0;
        return renamed;
    };
    w->OnPhoneBookReady();
    // The first rounds may only read names and leave the list alone, so the loop waits for the
    // first renamed row. The checks after it prove that exactly one part of two rows is done and
    // that more is to come.
    while (w->nameRefreshPending() && renamedRows() == 0)
        QCoreApplication::processEvents();
    QVERIFY(w->nameRefreshPending());
    QCOMPARE(renamedRows(), 2);

    int rows = 9;
    if (meanwhile == QLatin1String("added")) {
        const uint32_t start = TempDeviceDb::kBaseTime + 24 * 3600;
        // The new call is a day newer, so it goes on top and pushes the two renamed rows down. A
        // refresh that counted on fixed row numbers would then skip or repeat rows.
        QCOMPARE(DSC_AddCall(2, 0, "+15550002222", start, int32_t(start + 3), 0, nullptr), 0);
        QVERIFY(deliverDeviceEvents(logic));
        rows = 10;
    } else if (meanwhile == QLatin1String("changed")) {
        // A call below the renamed rows gets a number without a contact.
        const int id = all->idOfRow(5);
        // The list of all calls doesn't say here which kind the call is, while the update needs
        // its kind and start time. The ids of the three kinds are searched, and the index found
        // gives the start time.
        for (int kind = 0; kind < 3; ++kind) {
            const std::vector<int> &ids = f.db().ids(kind);
            const auto at = std::find(ids.begin(), ids.end(), id);
            if (at == ids.end())
                continue;
            const uint32_t old = TempDeviceDb::startFor(kind, int(at - ids.begin()));
            QCOMPARE(DSC_UpdateCall(id, kind, 0, "+15550003333", old, int32_t(old + 7), 0), 0);
        }
        QVERIFY(deliverDeviceEvents(logic));
        // The changed number is on show before the refresh goes on, and the final loop checks that
        // the remaining parts don't cover it with the old number's contact name.
        QCOMPARE(all->item(all->rowOfId(id), 0)->text(), QStringLiteral("+15550003333"));
    } else if (meanwhile == QLatin1String("sorted")) {
        clickNameHeader(all->horizontalHeader());
        QCOMPARE(all->horizontalHeader()->sortIndicatorSection(), 0);
    }
    QTRY_VERIFY(!w->nameRefreshPending());

    // Every row of every list shows its call's current name, whatever moved meanwhile.
    for (int kind = 0; kind <= CALL_LOGUI_ALL; ++kind) {
        const CallLogTableWidget *table = f.table(kind);
        for (int row = 0; row < table->rowCount(); ++row) {
            const CallLogRecord *record = CallLogTableItem::recordOf(table->item(row, 0));
            QVERIFY(record);
            const QString name = record->name.isEmpty() ? record->number : record->name;
            QCOMPARE(table->item(row, 0)->text(), name);
            // These two numbers were given no contact, so their records must have no name; the row
            // then falls back to the number.
            if (record->number == QLatin1String("+15550002222")
                || record->number == QLatin1String("+15550003333"))
                QVERIFY(record->name.isEmpty());
            else
                QCOMPARE(record->name, QStringLiteral("Name ") + record->number);
        }
    }
    QCOMPARE(all->rowCount(), rows);
    if (meanwhile == QLatin1String("sorted"))
        QCOMPARE(all->horizontalHeader()->sortIndicatorSection(), 0);
    else
        QVERIFY(WindowFixture::newestFirst(all));
}

void tst_WindowTables::renamedPartsCheckTheWholeStore_data()
{
    QTest::addColumn<int>("replaced"); // the row whose call the store holds another record of
    QTest::addColumn<bool>("refill");
    QTest::newRow("the store as the list shows it") << -1 << false;
    QTest::newRow("a call of the first part") << 0 << true;
    // Nine rows in parts of two are 0-1, 2-3, 4-5, 6-7 and then row 8 alone, so this call is met
    // in the fifth part.
    QTest::newRow("a call of the last part") << 8 << true;
}

void tst_WindowTables::renamedPartsCheckTheWholeStore()
{
    QFETCH(int, replaced);
    QFETCH(bool, refill);
    WindowFixture f(3, 2, 4);
    QVERIFY(f.isReady());
    CallLogTableWidget *all = f.table(CALL_LOGUI_ALL);
    QCOMPARE(all->rowCount(), 9);
    // The store holds another record for that call than the one its row shows, as after a
    // change made behind the list's back.
    QHash<int, CallLogRecord *> store = probe(f.window()).callLogLogic()->allRecords();
    std::unique_ptr<CallLogRecord> other;
    if (replaced >= 0) {
        const int id = all->idOfRow(replaced);
        // The copy has the same contents at another address. A refill is therefore asked for
        // because the row holds a different record, even though nothing in it would look different
        // on screen. The test owns the copy, which outlives the checks.
        other = std::make_unique<CallLogRecord>(*store.value(id));
        store.insert(id, other.get());
    }
    // Carries the position from one call to the next, so the same object has to be passed until
    // the run ends.
    CallLogTableWidget::NamesProgress progress;
    bool resort = false;
    using Shown = CallLogTableWidget::NamesShown;
    // Four parts of two cover rows 0 to 7, and each answers that more is to come, even when row 0
    // holds the replaced call. The need for a refill is remembered and reported with the fifth and
    // last part.
    for (int part = 0; part < 4; ++part)
        QCOMPARE(all->showCurrentNames(store, &progress, 2, &resort), Shown::Part);
    QCOMPARE(all->showCurrentNames(store, &progress, 2, &resort),
             refill ? Shown::Refill : Shown::Done);
}

void tst_WindowTables::saveNumberRefreshRestoresCurrentRow()
{
    WindowFixture f(3, 2, 4);
    QVERIFY(f.isReady());
    // Sets the remembered row as if the number of the call in row 5 had just been saved.
    probe(f.window()).saveNumberRow() = 5;
    f.window()->upDateTableAfterSaveNumber();
    // Nine rows, not eighteen: the refresh replaces the contents instead of adding to them. The
    // current row has to be set again afterwards.
    QCOMPARE(f.shown()->rowCount(), 9);
    QCOMPARE(f.shown()->currentRow(), 5);
}

void tst_WindowTables::refillStoppedByBadRecordStillReacts()
{
    WindowFixture f(3, 0, 0);
    QVERIFY(f.isReady());
    CallLogDlg *w = f.window();
    f.clickTreeItem(CALL_LOGUI_RECEIVED);

    // A store entry without a record ends the refill early.
    QHash<int, CallLogRecord *> bad;
    bad.insert(-1, nullptr);
    // The real records are kept aside and put back right after the refill, so the bad entry is
    // seen by updateTable alone and the window goes on with valid records.
    QHash<int, CallLogRecord *> good = probe(probe(w).callLogLogic()).receivedRecords();
    probe(probe(w).callLogLogic()).receivedRecords() = bad;
    w->updateTable(CALL_LOGUI_RECEIVED);
    probe(probe(w).callLogLogic()).receivedRecords() = good;
    // The one entry leaves its row behind although there is no record for it. That row is what the
    // selection below lands on.
    QCOMPARE(f.shown()->rowCount(), 1);

    // The list still answers a selection: the window clears the preview and the commands.
    f.setAllCommands(true);
    probe(w).callRecordDetailsEdit()->setPlainText(QStringLiteral("details"));
    f.shown()->selectRow(0);
    QCOMPARE(probe(w).callRecordDetailsEdit()->toPlainText(), QString());
    QCOMPARE(f.commandStates(), QStringLiteral("DDDDDE"));
}

void tst_WindowTables::pressBelowLastRow()
{
    WindowFixture f(1, 1, 1);
    QVERIFY(f.isReady());
    CallLogTableWidget *table = f.shown();
    f.clickCell(1, 1);
    QCOMPARE(table->currentRow(), 1);
    f.setAllCommands(true);
    probe(f.window()).callRecordDetailsEdit()->setPlainText(QStringLiteral("details"));

    const QRect last = table->visualItemRect(table->item(2, 1));
    // Three calls leave free space below row 2, and the point lies 30 pixels under its bottom
    // edge. The check that follows makes sure it is still inside the viewport, where the table
    // gets the press.
    const QPoint below(last.center().x(), last.bottom() + 30);
    QVERIFY(table->viewport()->rect().contains(below));
    QTest::mousePress(table->viewport(), Qt::LeftButton, Qt::NoModifier, below);
    // A press on no row takes the current row away already, before the button is released.
    QCOMPARE(table->currentRow(), -1);
    QCOMPARE(f.commandStates(), QStringLiteral("DDDDDE"));

    // The commands are switched on again, so the release is tested for itself and can't pass on
    // what the press left behind.
    f.setAllCommands(true);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, Qt::NoModifier, below);
    QVERIFY(table->selectedItems().isEmpty());
    QCOMPARE(f.commandStates(), QStringLiteral("DDDDDE"));
    // With no call chosen the preview describes the list instead: its title, then the count on a
    // second line, here 3 for one call of each kind.
    QCOMPARE(probe(f.window()).callRecordDetailsEdit()->toPlainText(),
             probe(f.window()).rootItem()->text(0) + QLatin1Char('\n') + text("IDS_LOG_COUNT")
                 + QStringLiteral(":3"));
}

void tst_WindowTables::dragSelection_data()
{
    QTest::addColumn<bool>("fromBlankNameArea");
    QTest::addColumn<QList<int>>("expected");
    // Down over rows 0..3 and back to row 1.
    QTest::newRow("from the blank part of the name column") << true << QList<int>{0, 1, 2, 3};
    QTest::newRow("from the time column") << false << QList<int>{0, 1};
}

void tst_WindowTables::dragSelection()
{
    QFETCH(bool, fromBlankNameArea);
    QFETCH(QList<int>, expected);
    WindowFixture f(3, 0, 4);
    QVERIFY(f.isReady());
    CallLogTableWidget *table = f.shown();
    QWidget *viewport = table->viewport();

    // In the name column the point is 4 pixels inside the right edge, behind the text; in the time
    // column it is the middle of the cell.
    auto pointIn = [&](int row) {
        const QRect cell = table->visualItemRect(table->item(row, fromBlankNameArea ? 0 : 1));
        return QPoint(fromBlankNameArea ? cell.right() - 4 : cell.center().x(), cell.center().y());
    };
    // A precondition: the name must be narrow enough to leave the point blank. With a longer name
    // or a narrower column the drag would start on the text and test something else.
    QVERIFY(table->sizeHintForIndex(table->model()->index(0, 0)).width() < pointIn(0).x());

    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, pointIn(0));
    // Each row is visited in turn, down and back, since the selection depends on the path and not
    // just on where the drag ends.
    for (int row : {1, 2, 3, 2, 1})
        WindowFixture::dragTo(viewport, pointIn(row));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, pointIn(1));
    QCOMPARE(WindowFixture::selectedRows(table), expected);
    // Whole rows only: every selected row counts once.
    QCOMPARE(table->selectedItems().size(), expected.size() * 4);
}

void tst_WindowTables::rowIndexNearAndFarIds_data()
{
    QTest::addColumn<QList<int>>("ids"); // in the order learnt, at rows 0, 1, 2, ...
    QTest::newRow("counted up") << QList<int>{7, 6, 5, 3, 2, 1};
    // An id this large can't sensibly be a position in a vector as the small ones can, and it
    // comes in third, after near ids were learnt. What was learnt before has to survive it.
    QTest::newRow("an id far beyond the rest") << QList<int>{9, 8, 2000000000, 5, 3, 0};
    // A negative id can't be a vector position at all, so it needs the other way of storing.
    QTest::newRow("a negative id") << QList<int>{9, -4, 8, 5, 3, 1};
    QTest::newRow("far apart from the first") << QList<int>{1 << 30, 1 << 20, 1 << 25, 12};
}

void tst_WindowTables::rowIndexNearAndFarIds()
{
    QFETCH(QList<int>, ids);
    CallLogRowIndex index;
    index.reserve(ids.size());
    for (int row = 0; row < ids.size(); ++row)
        index.insert(ids.at(row), row);
    // The second row goes and the rows below it move up by one.
    index.remove(ids.at(1));
    index.moveRows([](int row) { return row > 1 ? row - 1 : row; });
    QCOMPARE(index.rowOf(ids.at(0)), 0);
    QCOMPARE(index.rowOf(ids.at(1)), -1);
    for (int row = 2; row < ids.size(); ++row)
        QCOMPARE(index.rowOf(ids.at(row)), row - 1);
    // None of the data rows contains 4, so it has to be unknown even where it falls in a gap
    // between learnt ids. The largest int checks that a lookup far past the end is answered and
    // not read out of range.
    QCOMPARE(index.rowOf(4), -1);
    QCOMPARE(index.rowOf(std::numeric_limits<int>::max()), -1);
    // Cleared, it learns anew, near ids in a vector again.
    index.clear();
    QCOMPARE(index.rowOf(ids.at(0)), -1);
    index.insert(3, 0);
    QCOMPARE(index.rowOf(3), 0);
}

// The last test's functions are defined further down; their declarations in the class are enough
// here. Q_OBJECT in a source file needs the moc output included in that same file.
QTEST_MAIN(tst_WindowTables)
#include "tst_window_tables.moc"

namespace {

// Every row of a list shows one whole call (its name and time cells carry the same id), the
// list finds each call at its row, and the chosen calls are the ones selected.
QString stepFault(const CallLogTableWidget *table, QList<int> chosen)
{
    // Gives an empty text when nothing is wrong, otherwise a description of the first fault, so a
    // failed QCOMPARE against QString() prints what went wrong.
    for (int row = 0; row < table->rowCount(); ++row) {
        const int id = table->idOfRow(row);
        int timeId = -1;
        qint64 start = 0;
        const QTableWidgetItem *cell = table->item(row, 1);
        // The type is checked before the cast, because a standard cell is no CallLogTableItem. A
        // missing cell, a cell of another type or one without a time key counts as a fault.
        const auto *time = cell && cell->type() == CallLogTableItem::ItemType
                               ? static_cast<const CallLogTableItem *>(cell)
                               : nullptr;
        if (!time || !time->timeKey(&start, &timeId) || timeId != id)
            return QStringLiteral("row %1 shows parts of two calls").arg(row);
        // Checks the reverse lookup as well: rows that move without the index being told would
        // still look right on screen but be found in the wrong place.
        if (table->rowOfId(id) != row)
            return QStringLiteral("call %1 not found at its row %2").arg(id).arg(row);
    }
    QList<int> selected = table->choice().selectedIds;
    // Both lists are sorted, since the order in which rows were chosen doesn't matter. chosen is a
    // copy, so the caller's list keeps its order.
    std::sort(selected.begin(), selected.end());
    std::sort(chosen.begin(), chosen.end());
    if (selected != chosen)
        return QStringLiteral("another call selected");
    return {};
}

} // namespace

void tst_WindowTables::newCallResortsInSteps_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("nothing") << "nothing";
    // The user's newer sort stays; no later step moves a row.
    QTest::newRow("sorted by name again") << "sorted";
    // Each does its own part, and the list ends newest first all the same.
    QTest::newRow("another new call") << "added";
    QTest::newRow("a call deleted") << "deleted";
    QTest::newRow("phone book ready") << "names";
    QTest::newRow("a call changed") << "changed";
    QTest::newRow("another call chosen") << "chosen";
    // More chosen than are followed step by step: the rest goes at once.
    QTest::newRow("whole list selected") << "all chosen";
}

void tst_WindowTables::newCallResortsInSteps()
{
    QFETCH(QString, meanwhile);
    // More calls than the list shows at once, so that some rows wait for their turn.
    WindowFixture f(30, 25, 35);
    QVERIFY(f.isReady());
    CallLogDlg *w = f.window();
    CallLogLogic *logic = probe(w).callLogLogic();
    CallLogTableWidget *all = f.table(CALL_LOGUI_ALL);
    QCOMPARE(f.shown(), all);
    QVERIFY(all->rowAt(all->viewport()->height() - 1) < all->rowCount() - 1);
    // Eight rows a step is far below the 91 rows to be placed, so the resort takes many rounds of
    // the event loop and the test can step in between.
    all->setResortSlice(8);
    QHeaderView *header = all->horizontalHeader();
    // The list has to be out of time order first; otherwise the new call would need no resort of
    // the other rows.
    clickNameHeader(header);
    QCOMPARE(header->sortIndicatorSection(), 0);
    f.clickCell(5, 1);
    f.clickCell(20, 1, Qt::ControlModifier);
    QList<int> chosen = all->choice().selectedIds;
    QCOMPARE(chosen.size(), 2);
    // The click with Ctrl makes row 20 the current one. Its call is noted by id, because it has to
    // stay current while the rows are rearranged.
    const int current = all->idOfRow(20);

    // The fixture's received calls have indexes 0 to 29, so index 40 gives a time that none of
    // them uses. The call is expected to end up as the newest.
    const uint32_t start = TempDeviceDb::startFor(0, 40);
    QCOMPARE(DSC_AddCall(0, 0, "+15550001111", start, int32_t(start + 3), 0, nullptr), 0);
    QVERIFY(deliverDeviceEvents(logic));
    QCOMPARE(all->rowCount(), 91);
    // The row count and the header change at once, while the calls are still being moved to their
    // places. Code that reads the list now has to expect a partial order.
    QVERIFY(all->resortPending());
    QCOMPARE(header->sortIndicatorSection(), 1);

    // Step by step every row shows a whole call and the same calls stay selected; the rows
    // on show take their calls before the others.
    const QString newCall = QStringLiteral("+15550001111");
    // Runs one round of events at a time and checks the list after each. The limit of 100 keeps a
    // resort that doesn't end from hanging the test; reaching it also returns an empty text, so
    // callers check the wanted state again afterwards.
    const auto stepsUntil = [&](const std::function<bool()> &done) {
        for (int step = 0; step < 100 && !done(); ++step) {
            QCoreApplication::processEvents();
            const QString fault = stepFault(all, chosen);
            // The current call is compared too. If it alone is wrong, the message has a step
            // number and no further text.
            if (!fault.isEmpty() || all->idOfRow(all->currentRow()) != current)
                return QStringLiteral("step %1: %2").arg(step).arg(fault);
        }
        return QString();
    };
    // The top row is on show, so it gets its call early. The two checks after it prove that the
    // rest has not been sorted yet, which is the state the cases below need.
    QCOMPARE(stepsUntil([&] { return all->item(0, 0)->text() == newCall; }), QString());
    QVERIFY(all->resortPending());
    QVERIFY(!WindowFixture::newestFirst(all));

    int rows = 91;
    QString onTop = newCall;
    if (meanwhile == QLatin1String("nothing")) {
        QCOMPARE(stepsUntil([&] { return !all->resortPending(); }), QString());
    } else if (meanwhile == QLatin1String("sorted")) {
        clickNameHeader(header);
        // The user's click ends the pending resort at once. One more round of events then has to
        // leave the names as they are.
        QVERIFY(!all->resortPending());
        const QStringList names = column(all, 0);
        QCOMPARE(header->sortIndicatorSection(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(column(all, 0), names);
        QCOMPARE(stepFault(all, chosen), QString());
        // Leaves early, because the shared checks at the end expect the list newest first, and
        // here it rightly stays sorted by name.
        return;
    } else if (meanwhile == QLatin1String("added")) {
        // A minute later than the first new call, so this one belongs above it, and the text
        // expected on top changes with it.
        const uint32_t later = start + 60;
        QCOMPARE(DSC_AddCall(1, 0, "+15550002222", later, int32_t(later + 3), 0, nullptr), 0);
        QVERIFY(deliverDeviceEvents(logic));
        QVERIFY(all->resortPending());
        rows = 92;
        onTop = QStringLiteral("+15550002222");
    } else if (meanwhile == QLatin1String("deleted")) {
        // The user deletes another call, the one in the second row.
        f.clickCell(1, 1);
        const int gone = all->idOfRow(1);
        QCOMPARE(all->choice().selectedIds, QList<int>{gone});
        // Answers the question about deleting with Ok, so the test doesn't stop at a dialog. The
        // guard takes the responder away again at the end of this block, even if a check fails.
        CommonUtils::SetMessageResponder(
            [](const MessageRequest &) { return int(QMessageBox::Ok); });
        const auto noResponder = qScopeGuard([] { CommonUtils::SetMessageResponder({}); });
        w->onButtonClickedDelete();
        QVERIFY(!logic->allRecords().contains(gone));
        QVERIFY(all->rowOfId(gone) < 0);
        // A deletion drops its row and leaves the resort running. From 91 rows 90 remain, and what
        // is selected afterwards becomes the expected choice.
        QVERIFY(all->resortPending());
        chosen = all->choice().selectedIds;
        rows = 90;
    } else if (meanwhile == QLatin1String("names")) {
        QCOMPARE(DSC_SetContact("+15550001111", "Zed", 0), 0);
        w->updateNameFromPhoneBook();
        // The new call now has a contact, so its row is still the top one but shows "Zed" in place
        // of the number.
        onTop = QStringLiteral("Zed");
    } else if (meanwhile == QLatin1String("changed")) {
        // Shown anew in its row as it is, the resort going on.
        const int id = f.db().ids(0).at(3);
        const uint32_t old = TempDeviceDb::startFor(0, 3);
        QCOMPARE(DSC_UpdateCall(id, 0, 0, "+15550003333", old, int32_t(old + 7), 0), 0);
        QVERIFY(deliverDeviceEvents(logic));
        QVERIFY(all->resortPending());
        QCOMPARE(all->item(all->rowOfId(id), 0)->text(), QStringLiteral("+15550003333"));
        QTRY_VERIFY(!all->resortPending());
        // Checked a second time once the rows have settled: the steps that came after the change
        // may have moved the call, and they have to carry its new number along.
        QCOMPARE(all->item(all->rowOfId(id), 0)->text(), QStringLiteral("+15550003333"));
    } else if (meanwhile == QLatin1String("all chosen")) {
        all->setFocus();
        QTest::keyClick(all, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(all->selectedRowCount(), all->rowCount());
        QVERIFY(all->resortPending());
        // A single round is enough here, in contrast to the stepwise cases: with 91 calls chosen
        // the remaining rows are placed together.
        QCoreApplication::processEvents();
        QVERIFY(!all->resortPending());
        chosen = all->choice().selectedIds;
        QCOMPARE(chosen.size(), all->rowCount());
    } else if (meanwhile == QLatin1String("chosen")) {
        f.clickCell(2, 1);
        // A plain click replaces the earlier choice of two calls, so from here on the resort has
        // to follow the newly chosen one.
        chosen = {all->idOfRow(2)};
        QCOMPARE(all->choice().selectedIds, chosen);
    }
    // Every case but the user's own sort ends here and has to reach the same state: newest first,
    // the header saying so, and each call found at its row with the right ones selected.
    QTRY_VERIFY(!all->resortPending());
    QCOMPARE(all->rowCount(), rows);
    QVERIFY(WindowFixture::newestFirst(all));
    QCOMPARE(header->sortIndicatorSection(), 1);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(all->item(0, 0)->text(), onTop);
    QCOMPARE(stepFault(all, chosen), QString());
}
