// The SDK's call log, state and fault functions against private device databases.
#include "DeviceFixture.h"

#include "devservice/devservice_control.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <ctime>
#include <vector>

namespace {

// A field ends at its terminator or at its size.
QString fieldText(const char16_t *field, int units)
{
    // The bound is tested before the unit is read, so a full field is scanned to its end and not
    // beyond. Sixty-four units without a zero give n = 64, and "abc" followed by zeros gives n =
    // 3.
    int n = 0;
    while (n < units && field[n] != 0) {
        ++n;
    }
    // The length is passed because a full field has no terminator. Without it fromUtf16 would go
    // on reading into the fields behind.
    return QString::fromUtf16(field, n);
}

QString nameOf(const _UTPS_ST_CALL_LOG &r)
{
    // The limit is counted in UTF-16 units, not bytes or characters, so a character outside the
    // basic plane takes two of them.
    return fieldText(r.name, UTPS_CALLLOG_NAME_UNITS);
}

QString numberOf(const _UTPS_ST_CALL_LOG &r)
{
    return fieldText(r.number, UTPS_CALLLOG_NUMBER_UNITS);
}

// The ids of one list, as a caller gets them.
QList<int> listIds(int kind, int *status = nullptr)
{
    // Starts as null so that the release below has a defined argument even when the list call
    // fails.
    _UTPS_ST_CALL_LOG *logs = nullptr;
    int count = 0;
    const int st = UTPS_CallLogSrv_GetCallLogByType(kind, &logs, &count);
    QList<int> ids;
    // The status is part of the loop condition, so the array is read only after a successful call.
    for (int i = 0; st == DSC_OK && i < count; ++i) {
        ids.append(logs[i].id);
    }
    // The ids are copied out by now. The release runs on failure and for an empty list too, where
    // the pointer is null; releasing null is accepted.
    UTPS_CallLogSrv_ReleaseCallLog(logs);
    if (status) {
        *status = st;
    }
    // A failed call and an empty list both come back as an empty result. A caller that has to tell
    // them apart passes a status pointer, as clearOneKindLeavesTheOthers does.
    return ids;
}

QList<int> toList(const std::vector<int> &v)
{
    return QList<int>(v.begin(), v.end());
}

// Returns the record by value and the outcome through status, which must not be null because it is
// written without a check.
_UTPS_ST_CALL_LOG byId(int id, int *status)
{
    _UTPS_ST_CALL_LOG r;
    // Zeroed first, so that after a failed lookup that writes nothing both texts read as empty and
    // not as stack garbage.
    std::memset(&r, 0, sizeof r);
    *status = UTPS_CallLogSrv_GetCallLogByID(id, &r);
    return r;
}

} // namespace

// Qt Test runs the private slots one by one in their declared order, and calls a slot ending in
// _data first to get the rows for its namesake. The device database is process-wide: the functions
// take no handle, and a second open is refused. A test must therefore leave it closed, either
// through a TempDeviceDb that goes out of scope or with its own DSC_Close.
// withoutDatabaseEverythingAnswersNotOpen starts by checking just that.
class TestDevService : public QObject
{
    Q_OBJECT

private slots:
    void listsHoldTheCallsOfTheirKind_data();
    void listsHoldTheCallsOfTheirKind();
    void badArgumentsAreRefused_data();
    void badArgumentsAreRefused();
    void withoutDatabaseEverythingAnswersNotOpen();
    void releaseRefusesWhatItDidNotHandOut();
    void nameFollowsThePhoneBook();
    void oneNameOfSeveralEntriesForAParty_data();
    void oneNameOfSeveralEntriesForAParty();
    void readMarking();
    void unreadCountFollowsMarksAndChanges_data();
    void unreadCountFollowsMarksAndChanges();
    void deleteOne();
    void deleteSeveralInOneCall();
    void deleteSeveralIsAllOrNothing();
    void clearOneKindLeavesTheOthers_data();
    void clearOneKindLeavesTheOthers();
    void changesPersistAcrossReopen();
    void openRefusesWhatIsNotADeviceDatabase();
    void textsAreCutAtTheFieldSize_data();
    void textsAreCutAtTheFieldSize();
    void unterminatedNumbersAreReadToTheFieldSize();
    void faultsOnDemand_data();
    void faultsOnDemand();
    void faultCountsAndPermanence();
    void journalRecordsCallsArgumentsAndStatus();
    void journalKeepsTheLatestCallsInOrder();
    void deviceAndNetworkState();
    void demoHistory();
};

// The rows also serve clearOneKindLeavesTheOthers, whose data function calls this one, so a change
// here changes both tests.
void TestDevService::listsHoldTheCallsOfTheirKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("received") << int(UTPS_CALLLOG_RECEIVED);
    QTest::newRow("missed") << int(UTPS_CALLLOG_MISSED);
    QTest::newRow("dialled") << int(UTPS_CALLLOG_DIALED);
}

void TestDevService::listsHoldTheCallsOfTheirKind()
{
    QFETCH(int, kind);
    // The arguments are the numbers of received, missed and dialled calls. They differ so that a
    // list of the wrong kind shows up in its count.
    TempDeviceDb db(3, 2, 4);
    QVERIFY(db.isOpen());

    _UTPS_ST_CALL_LOG *logs = nullptr;
    // Starts at a value no list can have, so a count that was never written fails the comparison
    // below.
    int count = -1;
    QCOMPARE(UTPS_CallLogSrv_GetCallLogByType(kind, &logs, &count), int(DSC_OK));
    const int expected = int(db.ids(kind).size());
    QCOMPARE(count, expected);
    QVERIFY(logs);
    // Newest first, each record as it was stored.
    for (int i = 0; i < count; ++i) {
        // The fixture keeps its ids oldest first and the list runs the other way. With three
        // received calls, i = 0, 1, 2 must match fixture indexes 2, 1, 0.
        const int index = expected - 1 - i;
        const _UTPS_ST_CALL_LOG &r = logs[i];
        QCOMPARE(r.id, db.ids(kind)[size_t(index)]);
        QCOMPARE(r.callKind, kind);
        // Of the fixture's calls only the missed ones are stored as unread.
        QCOMPARE(int(r.unread), kind == UTPS_CALLLOG_MISSED ? 1 : 0);
        QCOMPARE(numberOf(r), QString::fromStdString(TempDeviceDb::numberFor(kind, index)));
        QCOMPARE(r.startTime, TempDeviceDb::startFor(kind, index));
        // startTime is unsigned and endTime signed, so the sum is formed in the signed type to
        // give QCOMPARE two operands of the same type.
        QCOMPARE(r.endTime, int32_t(r.startTime) + TempDeviceDb::durationFor(kind, index));
        QCOMPARE(r.mediaKind, int(UTPS_MEDIA_VOICE));
        // The fixture enters no contacts, so the name field has to be empty.
        QCOMPARE(nameOf(r), QString());
    }
    QCOMPARE(UTPS_CallLogSrv_ReleaseCallLog(logs), int(DSC_OK));
}

void TestDevService::badArgumentsAreRefused_data()
{
    // This number picks the case in the switch of the test body. A new row needs a case with the
    // same number, or status stays at its initial -1.
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("expected");
    QTest::newRow("list kind 3") << 0 << int(DSC_ERR_INVALID_ARG);
    QTest::newRow("list kind -1") << 1 << int(DSC_ERR_INVALID_ARG);
    QTest::newRow("list without out pointers") << 2 << int(DSC_ERR_INVALID_ARG);
    QTest::newRow("record into null") << 3 << int(DSC_ERR_INVALID_ARG);
    QTest::newRow("unknown record") << 4 << int(DSC_ERR_NOT_FOUND);
    QTest::newRow("mark unknown read") << 5 << int(DSC_ERR_NOT_FOUND);
    QTest::newRow("delete unknown") << 6 << int(DSC_ERR_NOT_FOUND);
    QTest::newRow("delete several, negative count") << 7 << int(DSC_ERR_INVALID_ARG);
    QTest::newRow("delete several, null ids") << 8 << int(DSC_ERR_INVALID_ARG);
    QTest::newRow("clear kind 3") << 9 << int(DSC_ERR_INVALID_ARG);
    QTest::newRow("device state into null") << 10 << int(DSC_ERR_INVALID_ARG);
    QTest::newRow("register null") << 11 << int(DSC_ERR_INVALID_ARG);
    QTest::newRow("add call of kind 3") << 12 << int(DSC_ERR_INVALID_ARG);
    QTest::newRow("add call without number") << 13 << int(DSC_ERR_INVALID_ARG);
    QTest::newRow("update unknown call") << 14 << int(DSC_ERR_NOT_FOUND);
    QTest::newRow("contact without number") << 15 << int(DSC_ERR_INVALID_ARG);
    QTest::newRow("raise an event of no family") << 16 << int(DSC_ERR_INVALID_ARG);
}

void TestDevService::badArgumentsAreRefused()
{
    QFETCH(int, which);
    QFETCH(int, expected);
    // One call of each kind gives the total of 3 that the end of the test compares with.
    TempDeviceDb db(1, 1, 1);
    QVERIFY(db.isOpen());
    // Stands for an id the fixture's three calls do not have.
    const int unknown = 999999;
    _UTPS_ST_CALL_LOG *logs = nullptr;
    int count = 0;
    int status = -1;
    switch (which) {
    case 0:
        status = UTPS_CallLogSrv_GetCallLogByType(3, &logs, &count);
        break;
    case 1:
        status = UTPS_CallLogSrv_GetCallLogByType(-1, &logs, &count);
        break;
    case 2:
        status = UTPS_CallLogSrv_GetCallLogByType(0, nullptr, nullptr);
        break;
    case 3:
        // The id is a real one, so the null record is the only reason left to refuse the call.
        status = UTPS_CallLogSrv_GetCallLogByID(db.ids(0)[0], nullptr);
        break;
    case 4:
        byId(unknown, &status);
        break;
    case 5:
        status = UTPS_CallLogSrv_UpdateCallLogReadStatus(unknown);
        break;
    case 6:
        status = UTPS_CallLogSrv_DelCallLog(unknown);
        break;
    case 7: {
        // The array holds a valid id, so that only the negative count can cause the refusal. The
        // total at the end shows that this call was not deleted.
        int ids[] = {db.ids(0)[0]};
        status = UTPS_CallLogSrv_DeleteMutiRecord(ids, -1);
        break;
    }
    case 8:
        status = UTPS_CallLogSrv_DeleteMutiRecord(nullptr, 2);
        break;
    case 9:
        status = UTPS_CallLogSrv_ClearCallLogByType(3);
        break;
    case 10:
        status = UTPS_DevSrv_GetDevStatus(nullptr);
        break;
    case 11:
        status = UTPS_PBSrv_RegisterPBCallback(nullptr);
        break;
    case 12:
        status = DSC_AddCall(3, 0, "+1", 1, 2, 0, nullptr);
        break;
    case 13:
        status = DSC_AddCall(0, 0, nullptr, 1, 2, 0, nullptr);
        break;
    case 14:
        status = DSC_UpdateCall(unknown, 0, 0, "+1", 1, 2, 0);
        break;
    case 15:
        status = DSC_SetContact("", "Nobody", 0);
        break;
    case 16:
        status = DSC_RaiseEvent(100);
        break;
    }
    QCOMPARE(status, expected);
    // Holds for every row: the list calls must leave no array behind when they refuse, and the
    // other cases never touch the pointer.
    QVERIFY(!logs);
    // Nothing was changed by a refused call.
    int total = -1;
    // A kind of -1 counts the calls of all three kinds together.
    QCOMPARE(DSC_CountCalls(-1, &total), int(DSC_OK));
    QCOMPARE(total, 3);
}

void TestDevService::withoutDatabaseEverythingAnswersNotOpen()
{
    // A precondition as much as a check: a database left open by an earlier test would make every
    // answer below a different one.
    QCOMPARE(DSC_IsOpen(), 0);
    _UTPS_ST_CALL_LOG *logs = reinterpret_cast<_UTPS_ST_CALL_LOG *>(this); // garbage to reset
    // An arbitrary non-zero value. The call must set it to 0 even though it fails, so a caller
    // that ignores the status loops over nothing.
    int count = 77;
    QCOMPARE(UTPS_CallLogSrv_GetCallLogByType(0, &logs, &count), int(DSC_ERR_NOT_OPEN));
    QVERIFY(!logs);
    QCOMPARE(count, 0);
    // Releasing null succeeds even with no database open, so clean-up code needs no check of its
    // own.
    QCOMPARE(UTPS_CallLogSrv_ReleaseCallLog(logs), int(DSC_OK));
    int status = -1;
    byId(1, &status);
    QCOMPARE(status, int(DSC_ERR_NOT_OPEN));
    QCOMPARE(UTPS_CallLogSrv_UpdateCallLogReadStatus(1), int(DSC_ERR_NOT_OPEN));
    QCOMPARE(UTPS_CallLogSrv_DelCallLog(1), int(DSC_ERR_NOT_OPEN));
    int ids[] = {1};
    QCOMPARE(UTPS_CallLogSrv_DeleteMutiRecord(ids, 1), int(DSC_ERR_NOT_OPEN));
    QCOMPARE(UTPS_CallLogSrv_ClearCallLogByType(0), int(DSC_ERR_NOT_OPEN));
    // Serves as the out argument of several calls below. Only their status is looked at, not what
    // they leave in it.
    int state = -1;
    QCOMPARE(UTPS_DevSrv_GetDevStatus(&state), int(DSC_ERR_NOT_OPEN));
    QCOMPARE(UTPS_NetSrv_GetSrvStatus(&state), int(DSC_ERR_NOT_OPEN));
    QCOMPARE(DSC_AddCall(0, 0, "+1", 1, 2, 0, nullptr), int(DSC_ERR_NOT_OPEN));
    QCOMPARE(DSC_RaiseEvent(UTPS_EVENT_PB_READY), int(DSC_ERR_NOT_OPEN));
    QCOMPARE(DSC_SeedDemo(1000000), int(DSC_ERR_NOT_OPEN));
    QCOMPARE(DSC_CountUnread(-1, &state), int(DSC_ERR_NOT_OPEN));
    QCOMPARE(DSC_Close(), int(DSC_ERR_NOT_OPEN));
}

void TestDevService::releaseRefusesWhatItDidNotHandOut()
{
    TempDeviceDb db(2, 0, 0);
    _UTPS_ST_CALL_LOG *logs = nullptr;
    int count = 0;
    QCOMPARE(UTPS_CallLogSrv_GetCallLogByType(0, &logs, &count), int(DSC_OK));
    QCOMPARE(count, 2);
    QCOMPARE(UTPS_CallLogSrv_ReleaseCallLog(logs), int(DSC_OK));
    // The variable still holds the old address after the first release. The same array must not be
    // accepted twice.
    QCOMPARE(UTPS_CallLogSrv_ReleaseCallLog(logs), int(DSC_ERR_INVALID_ARG));
    // Left uninitialised on purpose of the check: the address alone has to be enough to refuse an
    // array that no list call returned.
    _UTPS_ST_CALL_LOG mine[2];
    QCOMPARE(UTPS_CallLogSrv_ReleaseCallLog(mine), int(DSC_ERR_INVALID_ARG));
    // An empty list hands out no array at all.
    QCOMPARE(UTPS_CallLogSrv_GetCallLogByType(2, &logs, &count), int(DSC_OK));
    QCOMPARE(count, 0);
    // Before the list call the pointer still held the address released above, so null here shows
    // that the call overwrote it.
    QVERIFY(!logs);
}

// Names are not stored with a call but follow the contact for its party. The test changes the
// contact several times and reads the same calls again after each change.
void TestDevService::nameFollowsThePhoneBook()
{
    TempDeviceDb db(2, 1, 0);
    const std::string number = TempDeviceDb::numberFor(0, 0);
    int second = -1;
    int third = -1;
    QCOMPARE(DSC_InsertCall(1, 1, number.c_str(), 5000, 5000, 0, &second), int(DSC_OK));
    QCOMPARE(DSC_InsertCall(2, 0, number.c_str(), 6000, 6100, 1, &third), int(DSC_OK));
    // The same number as a received, a missed and a dialled call: a contact must name all three
    // kinds.
    const QList<int> sameParty = {db.ids(0)[0], second, third};
    // Without a region a number lacking its country code is not read as a phone number,
    // and other digits are another party however they are written.
    QCOMPARE(DSC_SetRegion("ZZ"), int(DSC_OK));
    // Three more spellings: the first ends in another digit, the second lacks the plus sign, and
    // the third has the digits of the contact's number with a space and a dash between them. Only
    // the third belongs to the contact's party.
    int spaced = -1;
    int plusless = -1;
    int sameSpaced = -1;
    QCOMPARE(DSC_InsertCall(0, 0, "+1555 00009", 7000, 7000, 0, &spaced), int(DSC_OK));
    QCOMPARE(DSC_InsertCall(0, 0, "155500000", 7000, 7000, 0, &plusless), int(DSC_OK));
    QCOMPARE(DSC_InsertCall(0, 0, "+1 555-00000", 7000, 7000, 0, &sameSpaced), int(DSC_OK));
    // Two fixture calls with other numbers and the two spellings that do not match. None of them
    // may ever get a name here.
    const QList<int> others = {db.ids(0)[1], db.ids(1)[0], spaced, plusless};

    // Reports the outcome as a bool and a warning naming the call, so that QVERIFY at each use
    // fails on the line of the stage that went wrong.
    const auto namesAre = [&](const QString &expected) {
        for (int id : sameParty) {
            int status = -1;
            const _UTPS_ST_CALL_LOG r = byId(id, &status);
            if (status != DSC_OK || nameOf(r) != expected
                || numberOf(r) != QString::fromStdString(number)) {
                qWarning() << "call" << id << "status" << status << "name" << nameOf(r);
                return false;
            }
        }
        for (int id : others) {
            int status = -1;
            // The lookup on the left of || runs first and sets status. The status has to be tested
            // as well, because a failed lookup also gives an empty name.
            if (!nameOf(byId(id, &status)).isEmpty() || status != DSC_OK) {
                qWarning() << "call" << id << "of another party got a name";
                return false;
            }
        }
        return true;
    };

    // Checked before any contact exists, so the names found later can only come from
    // DSC_SetContact.
    QVERIFY(namesAre(QString()));
    QCOMPARE(DSC_SetContact(number.c_str(), "Zoë Ångström", 0), int(DSC_OK));
    QVERIFY(namesAre(QStringLiteral("Zoë Ångström")));
    int sameStatus = -1;
    const _UTPS_ST_CALL_LOG written = byId(sameSpaced, &sameStatus);
    QCOMPARE(sameStatus, int(DSC_OK));
    QCOMPARE(nameOf(written), QStringLiteral("Zoë Ångström"));
    // Matching the contact does not rewrite the number: the call keeps the spelling it was stored
    // with.
    QCOMPARE(numberOf(written), QStringLiteral("+1 555-00000"));
    // Setting the same number again replaces the name; the text is plain ASCII so that it fits the
    // small buffer used below.
    QCOMPARE(DSC_SetContact(number.c_str(), "Zoe", 0), int(DSC_OK));
    QVERIFY(namesAre(QStringLiteral("Zoe")));

    // The lists carry the same names.
    _UTPS_ST_CALL_LOG *logs = nullptr;
    int count = 0;
    QCOMPARE(UTPS_CallLogSrv_GetCallLogByType(2, &logs, &count), int(DSC_OK));
    // The fixture has no dialled calls, so the one in this list is the call stored as third.
    QCOMPARE(count, 1);
    QCOMPARE(nameOf(logs[0]), QStringLiteral("Zoe"));
    UTPS_CallLogSrv_ReleaseCallLog(logs);

    // Room for "Zoe" and its terminator. The size passed below is in bytes.
    char name[8];
    QCOMPARE(DSC_GetContact(number.c_str(), name, sizeof name), int(DSC_OK));
    QCOMPARE(QByteArray(name), QByteArray("Zoe"));

    // An empty name removes the contact.
    QCOMPARE(DSC_SetContact(number.c_str(), "", 0), int(DSC_OK));
    QVERIFY(namesAre(QString()));
    QCOMPARE(DSC_GetContact(number.c_str(), name, sizeof name), int(DSC_ERR_NOT_FOUND));
    QCOMPARE(DSC_SetRegion(nullptr), int(DSC_OK));
}

// Several entries may belong to one party in different spellings. An entry spelled exactly like
// the call wins; failing that, the entry whose number sorts first gives the name.
void TestDevService::oneNameOfSeveralEntriesForAParty_data()
{
    QTest::addColumn<QStringList>("entries"); // number, name, number, name, ...
    QTest::addColumn<QString>("callNumber");
    QTest::addColumn<QString>("expected");
    const QStringList three = {"+155500000", "Plain",       "+1 555-00000",
                               "Dashed",     "+1555 00000", "Spaced"};
    // By their text the numbers go "+1 555-00000", "+1555 00000", "+155500000".
    QTest::newRow("written exactly, last by number") << three << "+155500000"
                                                     << "Plain";
    QTest::newRow("written exactly, between others") << three << "+1555 00000"
                                                     << "Spaced";
    // This spelling equals none of the entries, so the order decides. After "+1" a space sorts
    // before a 5, which puts "+1 555-00000" first, and its name is "Dashed".
    QTest::newRow("written otherwise: the first by number") << three << "+1-555-00000"
                                                            << "Dashed";
    QTest::newRow("one entry written otherwise")
        << QStringList{"+155500000", "Plain"} << "+1 555-00000"
        << "Plain";
    // The last digit differs, so the entry belongs to someone else and the call stays without a
    // name.
    QTest::newRow("no entry for the party") << QStringList{"+155500001", "Other"} << "+155500000"
                                            << "";
}

void TestDevService::oneNameOfSeveralEntriesForAParty()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, callNumber);
    QFETCH(QString, expected);
    TempDeviceDb db(0, 0, 0);
    QCOMPARE(DSC_SetRegion("ZZ"), int(DSC_OK));
    // Takes the list in pairs, number then name: six strings give i = 0, 2 and 4. Testing i + 1
    // keeps an unpaired last string from being read past the end.
    for (int i = 0; i + 1 < entries.size(); i += 2) {
        QCOMPARE(
            DSC_SetContact(entries[i].toUtf8().constData(), entries[i + 1].toUtf8().constData(), 0),
            int(DSC_OK));
    }
    int id = -1;
    QCOMPARE(DSC_InsertCall(0, 0, callNumber.toUtf8().constData(), 7000, 7000, 0, &id),
             int(DSC_OK));
    int status = -1;
    // The same rule is checked twice, here for a single record and below for the list, since both
    // must agree on the name.
    QCOMPARE(nameOf(byId(id, &status)), expected);
    QCOMPARE(status, int(DSC_OK));
    _UTPS_ST_CALL_LOG *logs = nullptr;
    int count = 0;
    QCOMPARE(UTPS_CallLogSrv_GetCallLogByType(0, &logs, &count), int(DSC_OK));
    QCOMPARE(count, 1);
    // Copied before the release, because logs[0] lies in the array being released. Comparing only
    // afterwards means a failed comparison does not skip the release.
    const QString listed = nameOf(logs[0]);
    UTPS_CallLogSrv_ReleaseCallLog(logs);
    QCOMPARE(listed, expected);
    QCOMPARE(DSC_SetRegion(nullptr), int(DSC_OK));
}

// Two missed calls are needed: marking the first must leave the second unread.
void TestDevService::readMarking()
{
    TempDeviceDb db(0, 2, 0);
    const int first = db.ids(1)[0];
    const int other = db.ids(1)[1];
    QCOMPARE(UTPS_CallLogSrv_UpdateCallLogReadStatus(first), int(DSC_OK));
    int unread = -1;
    QCOMPARE(DSC_GetUnread(first, &unread), int(DSC_OK));
    QCOMPARE(unread, 0);
    QCOMPARE(DSC_GetUnread(other, &unread), int(DSC_OK));
    QCOMPARE(unread, 1);
    int status = -1;
    // The mark must show in the record a caller gets as well as in the control function's answer.
    QCOMPARE(int(byId(first, &status).unread), 0);
    // Marking a read call again is not an error.
    QCOMPARE(UTPS_CallLogSrv_UpdateCallLogReadStatus(first), int(DSC_OK));
}

void TestDevService::unreadCountFollowsMarksAndChanges_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("received") << 0;
    QTest::newRow("missed") << 1;
    QTest::newRow("dialled") << 2;
    QTest::newRow("all") << -1;
}

void TestDevService::unreadCountFollowsMarksAndChanges()
{
    // A kind of -1 counts over all kinds. The other values also serve as the index into the two
    // tables below.
    QFETCH(int, kind);
    TempDeviceDb db(2, 4, 3);
    // One unread call of every kind besides the fixture's unread missed ones.
    int extra[3] = {};
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(DSC_InsertCall(k, 1, "+4930555", 100, 160, 0, &extra[k]), int(DSC_OK));
    }
    const auto counted = [&] {
        int count = -1;
        const int status = DSC_CountUnread(kind, &count);
        // A failure turns into a number below zero for any status that is not negative, so it
        // cannot pass for a count. Status 5, for example, gives -105, which still shows the status
        // in the test output.
        return status == DSC_OK ? count : -status - 100;
    };
    // The fixture adds four unread missed calls to the one extra call of each kind: 0 + 1, 4 + 1
    // and 0 + 1, together 7.
    const int perKind[3] = {1, 5, 1};
    const int expected = kind < 0 ? 7 : perKind[kind];
    QCOMPARE(counted(), expected);
    // A read mark, a deletion and a rewrite as read each take one away where they apply.
    QCOMPARE(UTPS_CallLogSrv_UpdateCallLogReadStatus(db.ids(1)[0]), int(DSC_OK));
    QCOMPARE(UTPS_CallLogSrv_DelCallLog(db.ids(1)[1]), int(DSC_OK));
    // Rewrites the extra received call with its unread flag at 0 and everything else as it was.
    QCOMPARE(DSC_UpdateCall(extra[0], 0, 0, "+4930555", 100, 160, 0), int(DSC_OK));
    // The received count drops from 1 to 0 by the rewrite, the missed count from 5 to 3 by the
    // mark and the deletion, and the dialled one stays at 1. Together that is 4.
    const int lessPerKind[3] = {0, 3, 1};
    QCOMPARE(counted(), kind < 0 ? 4 : lessPerKind[kind]);
    // Clearing needs one particular kind, so the row for all kinds skips this step.
    if (kind >= 0) {
        QCOMPARE(UTPS_CallLogSrv_ClearCallLogByType(kind), int(DSC_OK));
        QCOMPARE(counted(), 0);
    }
    int count = -1;
    QCOMPARE(DSC_CountUnread(kind, nullptr), int(DSC_ERR_INVALID_ARG));
    QCOMPARE(DSC_CountUnread(3, &count), int(DSC_ERR_INVALID_ARG));
}

void TestDevService::deleteOne()
{
    TempDeviceDb db(3, 0, 0);
    // Deletes the middle one of three, so that the list must close the gap and still keep its
    // order, newest first.
    QCOMPARE(UTPS_CallLogSrv_DelCallLog(db.ids(0)[1]), int(DSC_OK));
    QCOMPARE(listIds(0), (QList<int>{db.ids(0)[2], db.ids(0)[0]}));
    int status = -1;
    byId(db.ids(0)[1], &status);
    QCOMPARE(status, int(DSC_ERR_NOT_FOUND));
    QCOMPARE(UTPS_CallLogSrv_DelCallLog(db.ids(0)[1]), int(DSC_ERR_NOT_FOUND));
}

void TestDevService::deleteSeveralInOneCall()
{
    TempDeviceDb db(3, 3, 1);
    // Ids of all three kinds in no particular order, as one call must be able to delete across the
    // lists.
    int ids[] = {db.ids(0)[0], db.ids(1)[2], db.ids(0)[2], db.ids(2)[0]};
    QCOMPARE(UTPS_CallLogSrv_DeleteMutiRecord(ids, 4), int(DSC_OK));
    // Received loses indexes 0 and 2 and keeps 1, missed loses 2 and keeps 1 and 0, and dialled
    // loses its only call.
    QCOMPARE(listIds(0), QList<int>{db.ids(0)[1]});
    QCOMPARE(listIds(1), (QList<int>{db.ids(1)[1], db.ids(1)[0]}));
    QCOMPARE(listIds(2), QList<int>());
    // No ids: nothing to do, and nothing is wrong.
    QCOMPARE(UTPS_CallLogSrv_DeleteMutiRecord(nullptr, 0), int(DSC_OK));
    QCOMPARE(listIds(1).size(), 2);
}

void TestDevService::deleteSeveralIsAllOrNothing()
{
    TempDeviceDb db(2, 1, 0);
    // The fixture's own id list does not change with the database, so db.ids(0)[1] now names a
    // call that no longer exists.
    QCOMPARE(UTPS_CallLogSrv_DelCallLog(db.ids(0)[1]), int(DSC_OK));
    // One id is gone already: the call fails and deletes none of the others.
    int ids[] = {db.ids(0)[0], db.ids(0)[1], db.ids(1)[0]};
    QCOMPARE(UTPS_CallLogSrv_DeleteMutiRecord(ids, 3), int(DSC_ERR_NOT_FOUND));
    // The missing id stood between two existing ones. That the call before it survives shows that
    // a deletion already begun is undone or never started.
    QCOMPARE(listIds(0), QList<int>{db.ids(0)[0]});
    QCOMPARE(listIds(1), QList<int>{db.ids(1)[0]});
}

void TestDevService::clearOneKindLeavesTheOthers_data()
{
    listsHoldTheCallsOfTheirKind_data();
}

void TestDevService::clearOneKindLeavesTheOthers()
{
    QFETCH(int, kind);
    TempDeviceDb db(2, 3, 4);
    QCOMPARE(UTPS_CallLogSrv_ClearCallLogByType(kind), int(DSC_OK));
    for (int k = 0; k < 3; ++k) {
        int status = -1;
        // The expected sizes come from the fixture's ids, which still hold the numbers before the
        // clearing. The cast gives both sides of QCOMPARE the type of size().
        QCOMPARE(listIds(k, &status).size(), k == kind ? 0 : qsizetype(db.ids(k).size()));
        QCOMPARE(status, int(DSC_OK));
    }
    // Clearing an empty list succeeds.
    QCOMPARE(UTPS_CallLogSrv_ClearCallLogByType(kind), int(DSC_OK));
}

// Works with DSC_Open and DSC_Close directly instead of the fixture, because the same file has to
// be opened three times: to fill it, to change it and to look at the result.
void TestDevService::changesPersistAcrossReopen()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Kept in a variable for the whole test, since constData points into it at every open.
    const QByteArray path = dir.filePath("device.db").toUtf8();
    std::vector<int> ids;
    QCOMPARE(DSC_Open(path.constData()), int(DSC_OK));
    for (int i = 0; i < 8; ++i) {
        int id = -1;
        // Start times rise with i, so a higher index is a newer call. All eight are stored unread
        // and share one number.
        QCOMPARE(DSC_InsertCall(i % 3, 1, "+4930123", 1000 + i, 1010 + i, 0, &id), int(DSC_OK));
        ids.push_back(id);
    }
    QCOMPARE(DSC_SetContact("+4930123", "Berlin Office", 0), int(DSC_OK));
    QCOMPARE(DSC_Close(), int(DSC_OK));

    // kinds by index: 0 1 2 0 1 2 0 1
    QCOMPARE(DSC_Open(path.constData()), int(DSC_OK));
    QCOMPARE(UTPS_CallLogSrv_DelCallLog(ids[0]), int(DSC_OK));
    // One received and one missed call, so the deletion of several is checked across kinds here
    // too.
    int several[] = {ids[3], ids[4]};
    QCOMPARE(UTPS_CallLogSrv_DeleteMutiRecord(several, 2), int(DSC_OK));
    QCOMPARE(UTPS_CallLogSrv_ClearCallLogByType(2), int(DSC_OK));
    QCOMPARE(UTPS_CallLogSrv_UpdateCallLogReadStatus(ids[1]), int(DSC_OK));
    QCOMPARE(DSC_Close(), int(DSC_OK));

    QCOMPARE(DSC_Open(path.constData()), int(DSC_OK));
    // Received calls were indexes 0, 3 and 6, of which 0 and 3 are deleted. Missed were 1, 4 and 7
    // without 4, newest first. The dialled calls 2 and 5 were cleared.
    QCOMPARE(listIds(0), QList<int>{ids[6]});
    QCOMPARE(listIds(1), (QList<int>{ids[7], ids[1]}));
    QCOMPARE(listIds(2), QList<int>());
    int unread = -1;
    QCOMPARE(DSC_GetUnread(ids[1], &unread), int(DSC_OK));
    QCOMPARE(unread, 0);
    QCOMPARE(DSC_GetUnread(ids[7], &unread), int(DSC_OK));
    QCOMPARE(unread, 1);
    int status = -1;
    QCOMPARE(nameOf(byId(ids[6], &status)), QStringLiteral("Berlin Office"));
    // Ids of deleted calls are not handed out again.
    int fresh = -1;
    QCOMPARE(DSC_InsertCall(0, 0, "+1", 1, 1, 0, &fresh), int(DSC_OK));
    // The new id must lie above the last one given out, not fill one of the gaps left by the
    // deletions.
    QVERIFY(fresh > ids.back());
    QCOMPARE(DSC_Close(), int(DSC_OK));
}

void TestDevService::openRefusesWhatIsNotADeviceDatabase()
{
    QTemporaryDir dir;
    QFile junk(dir.filePath("junk.db"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    // Closing writes the buffered bytes out, so that the open below finds the 4096 bytes and not
    // an empty file.
    junk.close();
    QCOMPARE(DSC_Open(junk.fileName().toUtf8().constData()), int(DSC_ERR_CORRUPT));
    // A failed open must leave nothing open, or the opens that follow would be refused for the
    // wrong reason.
    QCOMPARE(DSC_IsOpen(), 0);
    // A path whose directories do not exist gives a different status from a file with the wrong
    // content, so a caller can tell the two apart.
    QCOMPARE(DSC_Open(dir.filePath("no/such/dir/x.db").toUtf8().constData()),
             int(DSC_ERR_DATABASE));

    // Created only now, after the failing opens: with a database open they would answer
    // DSC_ERR_ALREADY_OPEN.
    TempDeviceDb db;
    QVERIFY(db.isOpen());
    QCOMPARE(DSC_Open(nullptr), int(DSC_ERR_ALREADY_OPEN));
    QCOMPARE(DSC_IsOpen(), 1);
}

void TestDevService::textsAreCutAtTheFieldSize_data()
{
    QTest::addColumn<bool>("isName"); // else the number field
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("terminated");
    const QString g(QChar(u'g'));
    // One character of two UTF-16 units, used to place a cut in the middle of a pair.
    const QString clef = QString::fromUtf16(u"\U0001D11E"); // a surrogate pair
    const auto row = [](const char *tag, bool isName, const QString &text, const QString &expected,
                        bool terminated) {
        QTest::newRow(tag) << isName << text.toUtf8() << expected << terminated;
    };
    row("name: short", true, "abc", "abc", true);
    row("name: one short of the field", true, g.repeated(63), g.repeated(63), true);
    // Exactly 64 units fill the field and leave no room for a zero, which is allowed. Readers must
    // stop at the field size, as fieldText does.
    row("name: exactly the field", true, g.repeated(64), g.repeated(64), false);
    row("name: one over", true, g.repeated(65), g.repeated(64), false);
    row("name: far over", true, g.repeated(300), g.repeated(64), false);
    // 63 units and the pair make 65. Cutting at 64 would leave half a pair, so the whole pair is
    // dropped and the freed last unit holds a zero.
    row("name: pair split by the cut", true, g.repeated(63) + clef, g.repeated(63), true);
    // Here the pair takes units 63 and 64 and fits exactly. Only the "zz" behind it is lost.
    row("name: pair before the cut", true, g.repeated(62) + clef + "zz", g.repeated(62) + clef,
        false);
    // The number field is one unit longer than the name field, so its limits lie at 64, 65 and 66
    // units.
    row("number: one short of the field", false, g.repeated(64), g.repeated(64), true);
    row("number: exactly the field", false, g.repeated(65), g.repeated(65), false);
    row("number: one over", false, g.repeated(66), g.repeated(65), false);
    row("number: pair split by the cut", false, g.repeated(64) + clef, g.repeated(64), true);
    // Added without the helper, which starts from a QString and could not produce invalid UTF-8.
    QTest::newRow("name: bad UTF-8 is replaced") << true
                                                 << QByteArray("\xff"
                                                               "ok")
                                                 << QString(QChar(0xFFFD)) + "ok" << true;
    // The two bytes begin a three-byte sequence that never ends. Together they become one
    // replacement character, not two.
    QTest::newRow("number: cut UTF-8 sequence is replaced")
        << false << QByteArray("12\xe2\x82") << QString("12") + QChar(0xFFFD) << true;
}

void TestDevService::textsAreCutAtTheFieldSize()
{
    QFETCH(bool, isName);
    QFETCH(QByteArray, utf8);
    QFETCH(QString, expected);
    QFETCH(bool, terminated);
    TempDeviceDb db;
    // For a name row the call and the contact share "+49", which links them. For a number row the
    // text under test is the call's own number.
    const QByteArray number = isName ? QByteArray("+49") : utf8;
    int id = -1;
    QCOMPARE(DSC_InsertCall(0, 0, number.constData(), 1, 2, 0, &id), int(DSC_OK));
    if (isName) {
        QCOMPARE(DSC_SetContact("+49", utf8.constData(), 0), int(DSC_OK));
    }
    int status = -1;
    const _UTPS_ST_CALL_LOG r = byId(id, &status);
    QCOMPARE(status, int(DSC_OK));
    if (isName) {
        QCOMPARE(nameOf(r), expected);
        // The last unit is zero exactly when the text was shorter than the field, so this tells a
        // full field from one that was cut one unit early.
        QCOMPARE(r.name[UTPS_CALLLOG_NAME_UNITS - 1] == 0, terminated);
        QCOMPARE(numberOf(r), QStringLiteral("+49"));
    } else {
        QCOMPARE(numberOf(r), expected);
        QCOMPARE(r.number[UTPS_CALLLOG_NUMBER_UNITS - 1] == 0, terminated);
        QCOMPARE(nameOf(r), QString());
    }
    // The fields after the texts are untouched by an over-long one.
    QCOMPARE(r.startTime, 1u);
    // The times were stored as 1 and 2; a text written past its field would show up here as other
    // values.
    QCOMPARE(r.endTime, 2);
}

void TestDevService::unterminatedNumbersAreReadToTheFieldSize()
{
    TempDeviceDb db;
    _UTPS_ST_CALL_LOG in[2];
    std::memset(in, 0, sizeof in);
    for (auto &r : in) {
        r.callKind = 2;
        r.startTime = 50;
        r.endTime = 60;
        for (char16_t &u : r.number) {
            u = u'7'; // no terminator anywhere
        }
    }
    // A terminator after three digits makes this record's number "777", although sevens follow it
    // to the end of the field.
    in[1].number[3] = 0;
    // Fills the name with non-zero units. As no contact exists, both names must still read back
    // empty.
    std::memset(in[0].name, 'x', sizeof in[0].name); // names never come from the caller
    QCOMPARE(DSC_InsertCalls(in, 2), int(DSC_OK));
    _UTPS_ST_CALL_LOG *logs = nullptr;
    int count = 0;
    QCOMPARE(UTPS_CallLogSrv_GetCallLogByType(2, &logs, &count), int(DSC_OK));
    QCOMPARE(count, 2);
    QStringList numbers = {numberOf(logs[0]), numberOf(logs[1])};
    // Both calls have the same times, so their order in the list is not what this test relies on.
    // Sorted, "777" comes first as the prefix of the longer number.
    numbers.sort();
    QCOMPARE(numbers, (QStringList{QStringLiteral("777"), QString(65, u'7')}));
    QCOMPARE(nameOf(logs[0]), QString());
    QCOMPARE(nameOf(logs[1]), QString());
    UTPS_CallLogSrv_ReleaseCallLog(logs);

    // A bad kind anywhere stores none of them.
    in[1].callKind = 5;
    QCOMPARE(DSC_InsertCalls(in, 2), int(DSC_ERR_INVALID_ARG));
    int total = 0;
    QCOMPARE(DSC_CountCalls(-1, &total), int(DSC_OK));
    // The first record was valid and comes before the bad one, so a total of 3 would mean that it
    // had been stored before the refusal.
    QCOMPARE(total, 2);
}

void TestDevService::faultsOnDemand_data()
{
    // The same text is passed to DSC_FailNext and compared in the test body, so it must match the
    // function's name exactly.
    QTest::addColumn<QString>("function");
    QTest::newRow("list") << "UTPS_CallLogSrv_GetCallLogByType";
    QTest::newRow("by id") << "UTPS_CallLogSrv_GetCallLogByID";
    QTest::newRow("read") << "UTPS_CallLogSrv_UpdateCallLogReadStatus";
    QTest::newRow("delete") << "UTPS_CallLogSrv_DelCallLog";
    QTest::newRow("delete several") << "UTPS_CallLogSrv_DeleteMutiRecord";
    QTest::newRow("clear") << "UTPS_CallLogSrv_ClearCallLogByType";
    QTest::newRow("device state") << "UTPS_DevSrv_GetDevStatus";
    QTest::newRow("network state") << "UTPS_NetSrv_GetSrvStatus";
}

// A refused call answers the injected status and changes nothing on the device.
void TestDevService::faultsOnDemand()
{
    QFETCH(QString, function);
    TempDeviceDb db(2, 2, 2);
    const QByteArray name = function.toLatin1();
    // The next call answers 42, once. The number only has to differ from the statuses the library
    // would give by itself.
    QCOMPARE(DSC_FailNext(name.constData(), 42, 1), int(DSC_OK));

    const int id = db.ids(1)[0];
    int state = -1;
    _UTPS_ST_CALL_LOG *logs = nullptr;
    int count = 0;
    int ids[] = {id, db.ids(0)[0]};
    // Makes the call named by the row, so that exactly the same call can be repeated after the
    // fault is used up. The network state is the fall-through for the last row, and a new row
    // without its own branch would end there as well.
    const auto call = [&]() -> int {
        if (function == "UTPS_CallLogSrv_GetCallLogByType")
            return UTPS_CallLogSrv_GetCallLogByType(1, &logs, &count);
        if (function == "UTPS_CallLogSrv_GetCallLogByID") {
            int status = -1;
            byId(id, &status);
            return status;
        }
        if (function == "UTPS_CallLogSrv_UpdateCallLogReadStatus")
            return UTPS_CallLogSrv_UpdateCallLogReadStatus(id);
        if (function == "UTPS_CallLogSrv_DelCallLog")
            return UTPS_CallLogSrv_DelCallLog(id);
        if (function == "UTPS_CallLogSrv_DeleteMutiRecord")
            return UTPS_CallLogSrv_DeleteMutiRecord(ids, 2);
        if (function == "UTPS_CallLogSrv_ClearCallLogByType")
            return UTPS_CallLogSrv_ClearCallLogByType(1);
        if (function == "UTPS_DevSrv_GetDevStatus")
            return UTPS_DevSrv_GetDevStatus(&state);
        return UTPS_NetSrv_GetSrvStatus(&state);
    };
    QCOMPARE(call(), 42);
    QVERIFY(!logs);
    QCOMPARE(count, 0);
    // The refused call must not write its out argument. Rows that do not use state pass this
    // trivially.
    QCOMPARE(state, -1);
    // For the row that tests the list function, the single fault has already been used by the call
    // above, so this listing works normally.
    QCOMPARE(listIds(1), (QList<int>{db.ids(1)[1], db.ids(1)[0]}));
    QCOMPARE(listIds(0).size(), 2);
    int unread = -1;
    QCOMPARE(DSC_GetUnread(id, &unread), int(DSC_OK));
    QCOMPARE(unread, 1);

    // The fault was for one call only.
    QCOMPARE(call(), int(DSC_OK));
    // Only the list row has received an array here; for the others the pointer is still null.
    UTPS_CallLogSrv_ReleaseCallLog(logs);
}

void TestDevService::faultCountsAndPermanence()
{
    TempDeviceDb db(1, 0, 0);
    int state = 0;
    // The last argument is the number of calls to refuse: two fail and the third works again.
    QCOMPARE(DSC_FailNext("UTPS_DevSrv_GetDevStatus", 9, 2), int(DSC_OK));
    QCOMPARE(UTPS_DevSrv_GetDevStatus(&state), 9);
    QCOMPARE(UTPS_DevSrv_GetDevStatus(&state), 9);
    QCOMPARE(UTPS_DevSrv_GetDevStatus(&state), int(DSC_OK));

    // A count of -1 refuses every call until it is withdrawn, unlike the count of 2 above.
    QCOMPARE(DSC_FailNext("UTPS_CallLogSrv_DelCallLog", 5, -1), int(DSC_OK));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(UTPS_CallLogSrv_DelCallLog(db.ids(0)[0]), 5);
    }
    // A count of 0 withdraws the fault. That the deletion then succeeds also shows that the three
    // refused ones left the call in place.
    QCOMPARE(DSC_FailNext("UTPS_CallLogSrv_DelCallLog", 5, 0), int(DSC_OK));
    QCOMPARE(UTPS_CallLogSrv_DelCallLog(db.ids(0)[0]), int(DSC_OK));

    // A registration can be refused too, and then nothing is registered.
    QCOMPARE(DSC_FailNext("UTPS_PBSrv_RegisterPBCallback", 3, 1), int(DSC_OK));
    // A lambda without captures converts to a plain function pointer, and keeping it in a variable
    // gives both calls below the same address.
    const UTPS_EVENT_CALLBACK cb = [](int, void *) { return 1; };
    QCOMPARE(UTPS_PBSrv_RegisterPBCallback(cb), 3);
    // Unregistering serves as the probe: it can only answer "not found" if the refused
    // registration stored nothing.
    QCOMPARE(UTPS_PBSrv_UnRegisterPBCallback(cb), int(DSC_ERR_NOT_FOUND));

    QCOMPARE(DSC_FailNext("UTPS_DevSrv_GetDevStatus", 4, -1), int(DSC_OK));
    QCOMPARE(DSC_ClearFaults(), int(DSC_OK));
    QCOMPARE(UTPS_DevSrv_GetDevStatus(&state), int(DSC_OK));

    // Misspelt names and a "failure" of 0 would make a test pass for nothing.
    QCOMPARE(DSC_FailNext("UTPS_CallLogSrv_DeleteMultiRecord", 5, 1), int(DSC_ERR_INVALID_ARG));
    QCOMPARE(DSC_FailNext("UTPS_DevSrv_GetDevStatus", 0, 1), int(DSC_ERR_INVALID_ARG));
    QCOMPARE(DSC_FailNext("UTPS_DevSrv_GetDevStatus", 4, -2), int(DSC_ERR_INVALID_ARG));
    QCOMPARE(DSC_FailNext(nullptr, 4, 1), int(DSC_ERR_INVALID_ARG));
}

void TestDevService::journalRecordsCallsArgumentsAndStatus()
{
    TempDeviceDb db(0, 3, 0);
    // Drops whatever was recorded before, so that the indexes below count from this test's own
    // first call.
    QCOMPARE(DSC_JournalClear(), int(DSC_OK));
    int ids[] = {db.ids(1)[0], db.ids(1)[2]};
    QCOMPARE(UTPS_CallLogSrv_DeleteMutiRecord(ids, 2), int(DSC_OK));
    QCOMPARE(DSC_FailNext("UTPS_CallLogSrv_UpdateCallLogReadStatus", 17, 1), int(DSC_OK));
    // A call refused by an injected fault is journaled too, with the injected status, and so is
    // one refused for its arguments.
    QCOMPARE(UTPS_CallLogSrv_UpdateCallLogReadStatus(db.ids(1)[1]), 17);
    QCOMPARE(UTPS_CallLogSrv_ClearCallLogByType(7), int(DSC_ERR_INVALID_ARG));
    DSC_SetContact("+1", "One", 0); // the control interface is not journaled

    const struct
    {
        const char *function;
        QByteArray arguments;
        int status;
    } expected[] = {
        {"UTPS_CallLogSrv_DeleteMutiRecord",
         "ids=" + QByteArray::number(ids[0]) + "," + QByteArray::number(ids[1]) + " count=2",
         DSC_OK},
        {"UTPS_CallLogSrv_UpdateCallLogReadStatus", "id=" + QByteArray::number(db.ids(1)[1]), 17},
        {"UTPS_CallLogSrv_ClearCallLogByType", "kind=7", DSC_ERR_INVALID_ARG},
    };
    int count = -1;
    QCOMPARE(DSC_JournalCount(&count), int(DSC_OK));
    // Three service calls. Neither DSC_FailNext nor DSC_SetContact adds an entry.
    QCOMPARE(count, 3);
    for (int i = 0; i < 3; ++i) {
        DSC_JOURNAL_ENTRY entry;
        QCOMPARE(DSC_JournalEntry(i, &entry), int(DSC_OK));
        QCOMPARE(QByteArray(entry.function), QByteArray(expected[i].function));
        QCOMPARE(QByteArray(entry.arguments), expected[i].arguments);
        QCOMPARE(entry.status, expected[i].status);
    }
    DSC_JOURNAL_ENTRY entry;
    // Valid indexes run from 0 to count - 1, so with three entries index 3 is refused.
    QCOMPARE(DSC_JournalEntry(3, &entry), int(DSC_ERR_INVALID_ARG));
    QCOMPARE(DSC_JournalClear(), int(DSC_OK));
    QCOMPARE(DSC_JournalCount(&count), int(DSC_OK));
    QCOMPARE(count, 0);
}

void TestDevService::journalKeepsTheLatestCallsInOrder()
{
    TempDeviceDb db;
    QCOMPARE(DSC_JournalClear(), int(DSC_OK));
    // Turns a refused index into the text "none", so that the checks below can compare every
    // outcome as text.
    const auto argumentsOf = [](int index) {
        DSC_JOURNAL_ENTRY entry;
        return DSC_JournalEntry(index, &entry) == DSC_OK ? QByteArray(entry.arguments)
                                                         : QByteArray("none");
    };
    // Past the limit by a few, then cleared and filled again: the oldest go first, and
    // the entries read from 0 are always the oldest kept.
    for (const int extra : {7, 0, 10'003}) {
        // With 7 extra calls, ids -1 to -10007 are sent and the first seven drop out, which leaves
        // -8 as entry 0. With 0 extra nothing is dropped. With 10'003 extra the limit is passed
        // twice and the oldest kept is -10004.
        const int calls = 10'000 + extra;
        for (int id = 1; id <= calls; ++id)
            UTPS_CallLogSrv_UpdateCallLogReadStatus(-id);
        int count = -1;
        QCOMPARE(DSC_JournalCount(&count), int(DSC_OK));
        QCOMPARE(count, 10'000);
        QCOMPARE(argumentsOf(0), "id=" + QByteArray::number(-(extra + 1)));
        QCOMPARE(argumentsOf(9'999), "id=" + QByteArray::number(-calls));
        QCOMPARE(argumentsOf(10'000), QByteArray("none"));
        QCOMPARE(DSC_JournalClear(), int(DSC_OK));
    }
    // After clearing a journal that had overflowed, a single call must be found at index 0 and not
    // at some position left over from before.
    UTPS_CallLogSrv_UpdateCallLogReadStatus(-1);
    int count = -1;
    QCOMPARE(DSC_JournalCount(&count), int(DSC_OK));
    QCOMPARE(count, 1);
    QCOMPARE(argumentsOf(0), QByteArray("id=-1"));
}

void TestDevService::deviceAndNetworkState()
{
    // A new database reports a ready device and an available network before anything is set.
    TempDeviceDb db;
    int dev = -1;
    int net = -1;
    QCOMPARE(UTPS_DevSrv_GetDevStatus(&dev), int(DSC_OK));
    QCOMPARE(UTPS_NetSrv_GetSrvStatus(&net), int(DSC_OK));
    QCOMPARE(dev, int(UTPS_DEV_STATUS_READY));
    QCOMPARE(net, int(UTPS_NET_SERVICE_AVAILABLE));
    // The two values set are 1 and 0, so a mix-up between device and network state would be
    // noticed below.
    QCOMPARE(DSC_SetDevStatus(1), int(DSC_OK));
    QCOMPARE(DSC_SetNetStatus(0), int(DSC_OK));
    QCOMPARE(UTPS_DevSrv_GetDevStatus(&dev), int(DSC_OK));
    QCOMPARE(UTPS_NetSrv_GetSrvStatus(&net), int(DSC_OK));
    QCOMPARE(dev, 1);
    QCOMPARE(net, 0);
}

void TestDevService::demoHistory()
{
    TempDeviceDb db;
    // A fixed time makes the result independent of the clock; the checks below relate to this
    // value only.
    const uint32_t now = 1750000000;
    QCOMPARE(DSC_SeedDemo(now), int(DSC_OK));
    bool named = false;
    bool unnamed = false;
    bool unreadMissed = false;
    for (int kind = 0; kind < 3; ++kind) {
        _UTPS_ST_CALL_LOG *logs = nullptr;
        int count = 0;
        QCOMPARE(UTPS_CallLogSrv_GetCallLogByType(kind, &logs, &count), int(DSC_OK));
        QVERIFY2(count > 0, "every list has calls");
        for (int i = 0; i < count; ++i) {
            QVERIFY(logs[i].startTime <= now);
            // The start is cast to the signed type of endTime, as comparing signed with unsigned
            // would convert a negative end to a large positive number.
            QVERIFY(logs[i].endTime >= int32_t(logs[i].startTime));
            QVERIFY(!numberOf(logs[i]).isEmpty());
            (nameOf(logs[i]).isEmpty() ? unnamed : named) = true;
            // Once true it stays true, so one unread missed call anywhere is enough.
            unreadMissed = unreadMissed || (kind == 1 && logs[i].unread);
        }
        UTPS_CallLogSrv_ReleaseCallLog(logs);
    }
    // The demo must show both kinds of entry, calls with a known contact and calls without.
    QVERIFY(named);
    QVERIFY(unnamed);
    QVERIFY(unreadMissed);
    // A device with a history keeps it.
    int before = 0;
    int after = 0;
    QCOMPARE(DSC_CountCalls(-1, &before), int(DSC_OK));
    // A later time is passed, so calls seeded again relative to it would be new ones and would
    // raise the total.
    QCOMPARE(DSC_SeedDemo(now + 1000), int(DSC_OK));
    QCOMPARE(DSC_CountCalls(-1, &after), int(DSC_OK));
    QCOMPARE(after, before);
    // A user who cleared the demo calls does not get them back.
    for (int kind = 0; kind < 3; ++kind) {
        QCOMPARE(UTPS_CallLogSrv_ClearCallLogByType(kind), int(DSC_OK));
    }
    QCOMPARE(DSC_SeedDemo(now + 2000), int(DSC_OK));
    QCOMPARE(DSC_CountCalls(-1, &after), int(DSC_OK));
    // The call log is empty at this point, so emptiness alone must not be what makes DSC_SeedDemo
    // add calls.
    QCOMPARE(after, 0);
}

// Gives the program a QCoreApplication and no window system, so it runs without a display. The moc
// include after it is needed because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestDevService)
#include "tst_devservice.moc"
