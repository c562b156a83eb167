// Record changes: new and changed device records, deletions, clears and read marking, with
// the device agreeing and refusing.

#include "LogicFixture.h"

#include <QtTest/QtTest>

using namespace LogicFixture;

// Each test starts with one call per list, on the device and in the stores. It changes them
// through CallLogLogic and then compares the store of the kind, the all-calls store and, where a
// command goes out, the device. Both stores hold pointers to the same record objects, so many
// checks compare addresses rather than contents.
class tst_LogicChanges : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { closeDevice(); }

    void addRecord_data();
    void addRecord();
    void addRecordReusingAStoredId();
    void upDateRecord_data();
    void upDateRecord();
    void deleteRecord_data();
    void deleteRecord();
    void deleteMultiRecord_data();
    void deleteMultiRecord();
    void deleteMultiRecordListingARecordTwice();
    void updateHashTableOnDeletionIgnoresUnknowns();
    void deviceOnlyCommands_data();
    void deviceOnlyCommands();

private:
    CallLogLogic *m_logic = nullptr;
    int m_received = -1; // ids of the calls on the device, loaded into the stores
    int m_missed = -1;
    int m_dialed = -1;
};

void tst_LogicChanges::init()
{
    QVERIFY(openDevice());
    // The first argument is the device's kind: 0 received, 1 missed, 2 dialled. Only the missed
    // call is unread, which the read marking tests rely on.
    m_received = insertCall(0, "+100", false);
    m_missed = insertCall(1, "+200", true);
    m_dialed = insertCall(2, "+300", false);
    // insertCall answers -1 when the device refuses, so positive ids prove that all three calls
    // were stored.
    QVERIFY(m_received > 0 && m_missed > 0 && m_dialed > 0);
    m_logic = CallLogLogic::Instance();
    // Each list is loaded on its own; together they must fill the all-calls store with 1 + 1 + 1
    // records.
    for (auto kind : {CALL_LOGUI_RECEIVED, CALL_LOGUI_DIALED, CALL_LOGUI_MISSED})
        m_logic->GetRecords(kind);
    QCOMPARE(probe(m_logic).allRecords().size(), 3);
    // Cleared last, so that a test reading the journal finds its own device calls and not those
    // made by the loading above.
    QCOMPARE(DSC_JournalClear(), DSC_OK);
}

void tst_LogicChanges::addRecord_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("result");

    QTest::newRow("missed") << 900 << 1 << true;
    QTest::newRow("dialled") << 901 << 2 << true;
    // An id of -1 marks a device record without content and is refused although its kind is valid.
    // The two rows below do the reverse: a usable id with a kind that has no list.
    QTest::newRow("no record (-1)") << -1 << 1 << false;
    QTest::newRow("no list kind") << 902 << 3 << false;
    QTest::newRow("negative kind") << 903 << -2 << false;
}

void tst_LogicChanges::addRecord()
{
    QFETCH(int, id);
    QFETCH(int, kind);
    QFETCH(bool, result);

    _UTPS_ST_CALL_LOG log =
        deviceRecord(id, kind, true, QStringLiteral("+49 1"), QStringLiteral("Ann"));
    QCOMPARE(m_logic->AddRecord(&log), result);
    // A refused record must not slip into the all-calls store either, so the size stays at the 3
    // records from init.
    QCOMPARE(probe(m_logic).allRecords().size(), result ? 4 : 3);
    if (!result)
        return;
    // The accepted rows use kinds 1 and 2 only, so whatever is not missed is looked up among the
    // dialled calls. A new row of kind 0 would need a branch here.
    QHash<int, CallLogRecord *> &store =
        kind == 1 ? probe(m_logic).missedRecords() : probe(m_logic).dialedRecords();
    CallLogRecord *record = store.value(id);
    QVERIFY(record);
    // Compares pointers: both stores must share one object, or a later change through one list
    // would not show in the other.
    QCOMPARE(probe(m_logic).allRecords().value(id), record);
    QCOMPARE(record->name, QStringLiteral("Ann"));
    QCOMPARE(record->logType, kind);
    QCOMPARE(probe(m_logic).receivedRecords().size(), 1);
}

void tst_LogicChanges::addRecordReusingAStoredId()
{
    CallLogRecord *shown = probe(m_logic).missedRecords().value(m_missed);
    QVERIFY(shown);
    // A marker for leftovers: the new device record carries no name, so this text must be gone
    // after the refill.
    shown->name = QStringLiteral("resolved earlier");

    // The device reports a new record under a stored id, now as a dialled call. The stored
    // object is refilled (a list row may still hold it) and moves to the dialled store.
    _UTPS_ST_CALL_LOG log =
        deviceRecord(m_missed, 2, false, QStringLiteral("+999"), QString(), 0, 0, 7);
    QVERIFY(m_logic->AddRecord(&log));
    QVERIFY(!probe(m_logic).missedRecords().contains(m_missed));
    QCOMPARE(probe(m_logic).dialedRecords().value(m_missed), shown);
    QCOMPARE(probe(m_logic).allRecords().value(m_missed), shown);
    // Still 3, because the reused id takes over its old entry instead of adding one.
    QCOMPARE(probe(m_logic).allRecords().size(), 3);
    // Every field is the new record's, as for a fresh object: an unknown media kind leaves
    // the call type text empty.
    QCOMPARE(shown->number, QStringLiteral("+999"));
    QCOMPARE(shown->name, QString());
    QCOMPARE(shown->callTypeText, QString());
    QCOMPARE(shown->callType, 7);
    QVERIFY(shown->iconPath.endsWith("dialedcall.png"));
}

void tst_LogicChanges::upDateRecord_data()
{
    QTest::addColumn<int>("kind");      // kind reported by the device
    QTest::addColumn<bool>("storedId"); // id known to the stores
    QTest::addColumn<bool>("changed");  // the stored missed record was rewritten

    // A record is rewritten only if the device reports it under the kind it is stored as. With
    // kind 0 the same id belongs to no received call, so the stored missed record stays as it is.
    QTest::newRow("stored missed call") << 1 << true << true;
    QTest::newRow("kind changed 1 to 0 on the device") << 0 << true << false;
    QTest::newRow("id not stored") << 1 << false << false;
    QTest::newRow("kind outside the lists") << 5 << true << false;
}

void tst_LogicChanges::upDateRecord()
{
    QFETCH(int, kind);
    QFETCH(bool, storedId);
    QFETCH(bool, changed);

    CallLogRecord *missed = probe(m_logic).missedRecords().value(m_missed);
    missed->name = QStringLiteral("resolved");
    // A copy of the values, because missed points at the live object that the update may rewrite.
    const CallLogRecord before = *missed;
    const QHash<int, CallLogRecord *> allBefore = probe(m_logic).allRecords();

    _UTPS_ST_CALL_LOG log =
        deviceRecord(storedId ? m_missed : 777, kind, false, QStringLiteral("+200"),
                     QStringLiteral("Device name"), 100, 200, 1);
    // True in every row, even when nothing was rewritten: the result says that a usable record was
    // handed over. Only the null pointer and the id -1 at the end give false.
    QVERIFY(m_logic->UpDateRecord(&log));

    QCOMPARE(probe(m_logic).allRecords(), allBefore); // never moved, added or dropped
    QCOMPARE(probe(m_logic).missedRecords().value(m_missed), missed);
    if (changed) {
        QCOMPARE(missed->name, QStringLiteral("Device name"));
        QVERIFY(!missed->isUnread);
        // The record starts at 100 and ends at 200; the 100 seconds between read as 0:01:40.
        QCOMPARE(missed->duration, QStringLiteral("0:01:40"));
        QVERIFY(missed->iconPath.endsWith("list_status.png"));
    } else {
        QCOMPARE(missed->name, before.name);
        QCOMPARE(missed->isUnread, before.isUnread);
        QCOMPARE(missed->duration, before.duration);
    }

    QVERIFY(!m_logic->UpDateRecord(nullptr));
    _UTPS_ST_CALL_LOG none = deviceRecord(-1, 1);
    QVERIFY(!m_logic->UpDateRecord(&none));
}

void tst_LogicChanges::deleteRecord_data()
{
    QTest::addColumn<int>("failStatus");
    QTest::newRow("device deletes") << 0;
    QTest::newRow("device refuses") << int(DSC_ERR_DATABASE);
}

void tst_LogicChanges::deleteRecord()
{
    QFETCH(int, failStatus);
    // Arms the refusal for the coming delete, so it has to run before DeleteRecord. The row with
    // status 0 arms nothing.
    if (failStatus)
        QCOMPARE(DSC_FailNext("UTPS_CallLogSrv_DelCallLog", failStatus, 1), DSC_OK);

    QCOMPARE(m_logic->DeleteRecord(m_missed, CALL_LOGUI_MISSED), failStatus == 0);
    // The stores follow the device: the record leaves both of them after an accepted delete and
    // stays in both after a refused one.
    QCOMPARE(probe(m_logic).missedRecords().contains(m_missed), failStatus != 0);
    QCOMPARE(probe(m_logic).allRecords().contains(m_missed), failStatus != 0);
    // Starts at -1, so a count that was never filled in cannot pass for the expected 0.
    int onDevice = -1;
    QCOMPARE(DSC_CountCalls(1, &onDevice), DSC_OK);
    QCOMPARE(onDevice, failStatus ? 1 : 0);
    QCOMPARE(probe(m_logic).allRecords().size(), failStatus ? 3 : 2);
}

void tst_LogicChanges::deleteMultiRecord_data()
{
    QTest::addColumn<QString>("which"); // r received, m missed, d dialled, 0 a null entry
    QTest::addColumn<int>("failStatus");
    // The ids are known only at run time, so the text holds placeholders: %1 for the received
    // call, %2 for the missed and %3 for the dialled one.
    QTest::addColumn<QString>("deviceCall");

    QTest::newRow("received and missed") << "rm" << 0 << QStringLiteral("ids=%1,%2 count=2");
    QTest::newRow("device refuses")
        << "rmd" << int(DSC_ERR_DATABASE) << QStringLiteral("ids=%1,%2,%3 count=3");
    // An empty list is still sent to the device, with count=0, and counts as a success.
    QTest::newRow("empty list") << "" << 0 << QStringLiteral("ids= count=0");
    QTest::newRow("a null entry is left out") << "d0" << 0 << QStringLiteral("ids=%3 count=1");
}

void tst_LogicChanges::deleteMultiRecord()
{
    QFETCH(QString, which);
    QFETCH(int, failStatus);
    QFETCH(QString, deviceCall);

    QList<CallLogRecord *> records;
    // Ids are collected before the call, because a successful delete frees the records and they
    // may not be read afterwards.
    QSet<int> listed;
    for (QChar c : which) {
        // The character 0 matches no branch below, which leaves the pointer null and puts a null
        // entry in the list.
        CallLogRecord *record = nullptr;
        if (c == 'r')
            record = probe(m_logic).receivedRecords().value(m_received);
        else if (c == 'm')
            record = probe(m_logic).missedRecords().value(m_missed);
        else if (c == 'd')
            record = probe(m_logic).dialedRecords().value(m_dialed);
        if (record)
            listed.insert(record->id);
        records << record;
    }
    if (failStatus)
        QCOMPARE(DSC_FailNext("UTPS_CallLogSrv_DeleteMutiRecord", failStatus, 1), DSC_OK);

    QCOMPARE(m_logic->DeleteMultiRecord(records), failStatus == 0);

    // The whole list must go out as one device call, with the ids in list order and null entries
    // dropped from both the ids and the count.
    QCOMPARE(journal("UTPS_CallLogSrv_DeleteMutiRecord"),
             QStringList{"UTPS_CallLogSrv_DeleteMutiRecord "
                         + deviceCall.replace("%1", QString::number(m_received))
                               .replace("%2", QString::number(m_missed))
                               .replace("%3", QString::number(m_dialed))});
    const bool removed = failStatus == 0;
    QCOMPARE(probe(m_logic).receivedRecords().contains(m_received),
             !(removed && listed.contains(m_received)));
    QCOMPARE(probe(m_logic).missedRecords().contains(m_missed),
             !(removed && listed.contains(m_missed)));
    QCOMPARE(probe(m_logic).dialedRecords().contains(m_dialed),
             !(removed && listed.contains(m_dialed)));
    // For "rm" accepted by the device this is 3 - 2 = 1, for "d0" it is 3 - 1 = 2, and after a
    // refusal it stays 3.
    QCOMPARE(probe(m_logic).allRecords().size(), 3 - (removed ? listed.size() : 0));
}

void tst_LogicChanges::deleteMultiRecordListingARecordTwice()
{
    // The second entry must not be read after the first one freed the record (the sanitizer
    // reports a use after free).
    CallLogRecord *missed = probe(m_logic).missedRecords().value(m_missed);
    // The pointer missed is dangling after this call; the checks below use the id alone.
    QVERIFY(m_logic->DeleteMultiRecord({missed, missed}));
    QVERIFY(!probe(m_logic).allRecords().contains(m_missed));
    QCOMPARE(probe(m_logic).allRecords().size(), 2);
}

// Calls the store update directly, without a device command before it, to show that an id or kind
// that does not fit leaves the stores as they were.
void tst_LogicChanges::updateHashTableOnDeletionIgnoresUnknowns()
{
    m_logic->updateHashTableOnDeletion(CALL_LOGUI_MISSED, 12345);
    QCOMPARE(probe(m_logic).allRecords().size(), 3);
    // The all-calls kind touches nothing, not even the all-calls store.
    m_logic->updateHashTableOnDeletion(CALL_LOGUI_ALL, m_missed);
    QCOMPARE(probe(m_logic).allRecords().size(), 3);
    QVERIFY(probe(m_logic).missedRecords().contains(m_missed));
    // The wrong kind finds nothing in its store and leaves both stores in step.
    m_logic->updateHashTableOnDeletion(CALL_LOGUI_DIALED, m_missed);
    QVERIFY(probe(m_logic).missedRecords().contains(m_missed));
    QCOMPARE(probe(m_logic).allRecords().value(m_missed),
             probe(m_logic).missedRecords().value(m_missed));
    QCOMPARE(probe(m_logic).allRecords().size(), 3);
}

void tst_LogicChanges::deviceOnlyCommands_data()
{
    // The name serves twice: it selects the device function that is made to fail, and the test
    // derives from it which command to run.
    QTest::addColumn<QString>("function");
    QTest::addColumn<int>("failStatus");

    QTest::newRow("clear") << "UTPS_CallLogSrv_ClearCallLogByType" << 0;
    QTest::newRow("clear refused") << "UTPS_CallLogSrv_ClearCallLogByType" << int(DSC_ERR_DATABASE);
    QTest::newRow("mark read") << "UTPS_CallLogSrv_UpdateCallLogReadStatus" << 0;
    QTest::newRow("mark read refused")
        << "UTPS_CallLogSrv_UpdateCallLogReadStatus" << int(DSC_ERR_NOT_FOUND);
}

void tst_LogicChanges::deviceOnlyCommands()
{
    QFETCH(QString, function);
    QFETCH(int, failStatus);
    if (failStatus)
        QCOMPARE(DSC_FailNext(qPrintable(function), failStatus, 1), DSC_OK);

    CallLogRecord *missed = probe(m_logic).missedRecords().value(m_missed);
    const CallLogRecord before = *missed;
    const QHash<int, CallLogRecord *> allBefore = probe(m_logic).allRecords();
    // Any name containing "Clear" selects ClearRecords; the other one leads to UpDateSdk.
    const bool clear = function.contains("Clear");

    const bool ok = clear ? m_logic->ClearRecords(CALL_LOGUI_MISSED) : m_logic->UpDateSdk(m_missed);
    QCOMPARE(ok, failStatus == 0);

    // The device changes, the stores and the record do not: the window does that.
    int count = -1;
    QCOMPARE(DSC_CountCalls(1, &count), DSC_OK);
    // Only an accepted clear empties the device list. A refused clear and both read marking rows
    // leave the one missed call in place.
    QCOMPARE(count, clear && ok ? 0 : 1);
    // Asked only for read marking, since after a clear the call may no longer exist. init stored
    // it as unread, so a refusal must leave the flag at 1.
    if (!clear) {
        int unread = -1;
        QCOMPARE(DSC_GetUnread(m_missed, &unread), DSC_OK);
        QCOMPARE(unread, ok ? 0 : 1);
    }
    QCOMPARE(probe(m_logic).allRecords(), allBefore);
    QCOMPARE(probe(m_logic).missedRecords().value(m_missed), missed);
    // Holds even after the device has accepted the read marking: the record in the store still
    // says unread.
    QCOMPARE(missed->isUnread, before.isUnread);
}

QTEST_MAIN(tst_LogicChanges)
#include "tst_logic_changes.moc"
