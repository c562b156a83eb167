// The data service's life cycle, record conversion and loading from the device.

#include "LogicFixture.h"

#include <host/Change.h>
#include <host/CommonUtils.h>

#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtTest/QtTest>

#include <cstdlib>

using namespace LogicFixture;

// Runs the call log service against a device store that init opens for each test and each data
// row. insertCall puts calls on the device, GetRecords fetches one kind of them, and
// populateUiValue turns a raw device record into the strings a window shows. The loaded objects
// are shared: the store of a kind and the store of all records hold the same pointer under the
// same id, which the tests check through probe. Since the service is a single instance that owns
// these objects until Destroy, several tests watch object identity and lifetime as well as values,
// relying on the address sanitizer for leaks and double frees.
class tst_LogicRecords : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(openDevice()); }
    void cleanup() { closeDevice(); }

    void instanceLifeCycle();
    void conversion_data();
    void conversion();
    void unterminatedTextsEndAtTheirField();
    void refillKeepsFieldsOfUnknownValues();
    void loading_data();
    void loading();
    void loadingAgainReplacesInPlace();
    void kindsOutsideTheListsAreNotStored();
    void destroyFreesWhatNoWindowFreed_data();
    void destroyFreesWhatNoWindowFreed();
};

void tst_LogicRecords::instanceLifeCycle()
{
    CallLogLogic *first = CallLogLogic::Instance();
    QVERIFY(first);
    // A second request must hand out the same object, because callers fetch the service anew
    // wherever they need it.
    QCOMPARE(CallLogLogic::Instance(), first);
    QCOMPARE(CallLogLogic::m_pCallLogLogicInst, first);
    QVERIFY(probe(first).menuKeys());
    QCOMPARE(probe(first).pluginLibraryPath(), CommonUtils::GetPluginLibraryPath());

    // A QPointer turns null when its QObject is deleted, so it proves the deletion without
    // touching the freed object through first.
    QPointer<CallLogLogic> watch(first);
    // A record is loaded before Destroy so that the empty stores checked further down mean
    // something: leftovers of the old instance would show there.
    QVERIFY(insertCall(UTPS_CALLLOG_MISSED, "+111") > 0);
    first->GetRecords(CALL_LOGUI_MISSED);
    CallLogLogic::Destroy();
    QVERIFY(watch.isNull());
    QVERIFY(!CallLogLogic::m_pCallLogLogicInst);

    // The new instance may get the address of the old one, so the test looks at its contents and
    // doesn't compare the pointers.
    CallLogLogic *fresh = CallLogLogic::Instance();
    QVERIFY(fresh);
    QVERIFY(probe(fresh).allRecords().isEmpty());
    QVERIFY(probe(fresh).missedRecords().isEmpty());
}

void tst_LogicRecords::conversion_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("unread");
    QTest::addColumn<uint>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("media");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("icon");        // file name, empty when none is chosen
    QTest::addColumn<QString>("callTypeKey"); // language key, empty when no text is set

    const QString voice = QStringLiteral("IDS_CDLISTCTRL_VOICE");
    const QString video = QStringLiteral("IDS_CDLISTCTRL_VIDEO");
    // The duration is end minus start: 3725 - 1000 = 2725 seconds, which is 45 minutes and 25
    // seconds. Hours have no leading zero, minutes and seconds do.
    QTest::newRow("received voice") << 0 << true << 1000u << 3725 << 0 << "0:45:25"
                                    << "receivedcall.png" << voice;
    QTest::newRow("no time at all") << 0 << false << 1000u << 1000 << 0 << "0:00:00"
                                    << "receivedcall.png" << voice;
    QTest::newRow("missed unread") << 1 << true << 5000u << 5009 << 1 << "0:00:09"
                                   << "missedcall.png" << video;
    // Only for kind 1 does the unread flag change the icon; received and dialled rows keep theirs
    // whichever way it is set.
    QTest::newRow("missed read") << 1 << false << 5000u << 5009 << 0 << "0:00:09"
                                 << "list_status.png" << voice;
    QTest::newRow("dialled unread") << 2 << true << 0u << 36000 << 0 << "10:00:00"
                                    << "dialedcall.png" << voice;
    // The difference is 90061 seconds. Whole days are dropped, 90061 - 86400 = 3661, which leaves
    // one hour, one minute and one second.
    QTest::newRow("a day and more wraps")
        << 2 << false << 100u << 100 + 86400 + 3661 << 1 << "1:01:01"
        << "dialedcall.png" << video;
    // An end before the start gives -1 second, which counts back from midnight and does not show a
    // minus sign.
    QTest::newRow("negative counts back") << 0 << true << 2000u << 1999 << 0 << "23:59:59"
                                          << "receivedcall.png" << voice;
    QTest::newRow("media kind 2 has no text") << 0 << true << 10u << 70 << 2 << "0:01:00"
                                              << "receivedcall.png" << QString();
    // An unknown kind costs the record its icon only; the call type text depends on the media kind
    // alone.
    QTest::newRow("kind 3 has no icon")
        << 3 << true << 10u << 70 << 0 << "0:01:00" << QString() << voice;
    QTest::newRow("kind -1 has no icon")
        << -1 << false << 10u << 70 << 1 << "0:01:00" << QString() << video;
    // The start is unsigned and above the int32 range. 2147483647 - 4000000000 = -1852516353
    // seconds, which modulo a day is 72447, or 20:07:27. Reading the start as a negative number in
    // 64-bit arithmetic would give 2:35:43.
    QTest::newRow("start beyond int32") << 1 << true << 4000000000u << 2147483647 << 0 << "20:07:27"
                                        << "missedcall.png" << voice;
}

void tst_LogicRecords::conversion()
{
    QFETCH(int, kind);
    QFETCH(bool, unread);
    QFETCH(uint, start);
    QFETCH(int, end);
    QFETCH(int, media);
    QFETCH(QString, duration);
    QFETCH(QString, icon);
    QFETCH(QString, callTypeKey);

    CallLogLogic *logic = CallLogLogic::Instance();
    _UTPS_ST_CALL_LOG log = deviceRecord(42, kind, unread, QStringLiteral("+49 30 1234"),
                                         QStringLiteral("Zoë Müller"), start, end, media);
    // A new record for each row matters: conversion leaves the icon and the text alone for unknown
    // values, so the empty results expected for kind 3 or media 2 come from the record's own
    // initial state.
    CallLogRecord record;
    logic->populateUiValue(&record, &log);

    QCOMPARE(record.id, 42);
    QCOMPARE(record.logType, kind);
    QCOMPARE(record.isUnread, unread);
    QCOMPARE(record.name, QStringLiteral("Zoë Müller"));
    QCOMPARE(record.number, QStringLiteral("+49 30 1234"));
    // The expected text is built in local time too, so the test holds in whatever time zone it
    // runs.
    QCOMPARE(record.dateTime,
             QDateTime::fromSecsSinceEpoch(start, Qt::LocalTime).toString("yyyyMMddhhmmss"));
    QCOMPARE(record.duration, duration);
    QCOMPARE(record.callTypeText,
             callTypeKey.isEmpty() ? QString() : Change::tr(callTypeKey, "CallLogUIPlugin"));
    QCOMPARE(record.iconPath, icon.isEmpty() ? QString()
                                             : probe(logic).pluginLibraryPath()
                                                   + "/plugins/CallLogUIPlugin/" + icon);
    QCOMPARE(record.callType, media);
}

void tst_LogicRecords::unterminatedTextsEndAtTheirField()
{
    // The record sits at the very end of its allocation, so a read past its 280 bytes is an
    // overflow that the address sanitizer reports.
    auto *log = static_cast<_UTPS_ST_CALL_LOG *>(std::malloc(sizeof(_UTPS_ST_CALL_LOG)));
    QVERIFY(log);
    *log = deviceRecord(7, 1);
    // Both texts fill their field to the last unit, which leaves no room for a terminating zero.
    // Conversion has to stop at the field's width.
    const QString name(UTPS_CALLLOG_NAME_UNITS, QLatin1Char('N'));
    const QString number(UTPS_CALLLOG_NUMBER_UNITS, QLatin1Char('7'));
    // One buffer serves both texts, so the number field must be at least as wide as the name
    // field.
    char16_t units[UTPS_CALLLOG_NUMBER_UNITS];
    putText(units, UTPS_CALLLOG_NAME_UNITS, name);
    // Copied as bytes at the field's offset, two bytes for each UTF-16 unit, so that exactly the
    // whole field is overwritten.
    std::memcpy(reinterpret_cast<char *>(log) + offsetof(_UTPS_ST_CALL_LOG, name), units,
                UTPS_CALLLOG_NAME_UNITS * 2);
    putText(units, UTPS_CALLLOG_NUMBER_UNITS, number);
    std::memcpy(reinterpret_cast<char *>(log) + offsetof(_UTPS_ST_CALL_LOG, number), units,
                UTPS_CALLLOG_NUMBER_UNITS * 2);
    // These values consist of non-zero 16-bit halves, so none of them can end a text by chance and
    // hide a read that ran on.
    log->startTime = 0x00410041u; // would read as "AA" if the number ran on
    log->endTime = 0x00420042;
    log->mediaKind = 0x00430043;

    CallLogRecord record;
    CallLogLogic::Instance()->populateUiValue(&record, log);
    // Freed before the comparisons for two reasons: a failing QCOMPARE leaves the function at once
    // and would leak the block, and the strings must be copies that outlive the device record.
    std::free(log);
    QCOMPARE(record.name, name);
    QCOMPARE(record.number, number);
}

void tst_LogicRecords::refillKeepsFieldsOfUnknownValues()
{
    CallLogLogic *logic = CallLogLogic::Instance();
    CallLogRecord record;
    record.callTypeText = QStringLiteral("kept text");
    record.iconPath = QStringLiteral("kept icon");
    // Kind 9 has no icon and media kind 5 has no text, so both strings must survive, while plain
    // fields such as the name are still overwritten.
    _UTPS_ST_CALL_LOG log = deviceRecord(3, 9, true, QStringLiteral("1"), QString(), 0, 0, 5);
    logic->populateUiValue(&record, &log);
    QCOMPARE(record.callTypeText, QStringLiteral("kept text"));
    QCOMPARE(record.iconPath, QStringLiteral("kept icon"));
    QCOMPARE(record.callType, 5);
    QCOMPARE(record.name, QString());

    logic->populateUiValue(nullptr, &log); // logged and ignored
    logic->populateSDKRecordToLocalStructure(nullptr, CALL_LOGUI_MISSED);
    QVERIFY(probe(logic).allRecords().isEmpty());
}

void tst_LogicRecords::loading_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("failStatus"); // 0: the device answers
    QTest::addColumn<int>("expected");   // records of that kind stored

    // The expected numbers follow from the calls that loading inserts for every row: two received,
    // one missed, none dialled.
    QTest::newRow("received") << 0 << 0 << 2;
    QTest::newRow("missed") << 1 << 0 << 1;
    QTest::newRow("dialled, none on the device") << 2 << 0 << 0;
    QTest::newRow("device fails") << 0 << int(DSC_ERR_DATABASE) << 0;
}

void tst_LogicRecords::loading()
{
    QFETCH(int, kind);
    QFETCH(int, failStatus);
    QFETCH(int, expected);

    const int r1 = insertCall(0, "+100");
    const int r2 = insertCall(0, "+200", false);
    const int m1 = insertCall(1, "+300");
    QVERIFY(r1 > 0 && r2 > 0 && m1 > 0);
    if (failStatus)
        QCOMPARE(DSC_FailNext("UTPS_CallLogSrv_GetCallLogByType", failStatus, 1), DSC_OK);

    CallLogLogic *logic = CallLogLogic::Instance();
    // Cleared after the inserts and the creation of the instance, so that the journal holds only
    // what GetRecords itself calls.
    QVERIFY(DSC_JournalClear() == DSC_OK);
    // The result is true even in the row where the device fails; a failure shows only in the empty
    // stores.
    QVERIFY(logic->GetRecords(_EN_CALL_LOGUI_TYPE(kind)));

    // The order is that of the kind numbers, 0 received, 1 missed, 2 dialled, because kind is used
    // as the index below.
    QHash<int, CallLogRecord *> *stores[] = {&probe(logic).receivedRecords(),
                                             &probe(logic).missedRecords(),
                                             &probe(logic).dialedRecords()};
    for (int k = 0; k < 3; ++k)
        QCOMPARE(stores[k]->size(), k == kind ? expected : 0);
    QCOMPARE(probe(logic).allRecords().size(), expected);
    // An object is filed under its own id, and both stores must point to the same object, not to
    // two copies.
    for (auto it = stores[kind]->cbegin(); it != stores[kind]->cend(); ++it) {
        QCOMPARE(it.value()->id, it.key());
        QCOMPARE(it.value()->logType, kind);
        QCOMPARE(probe(logic).allRecords().value(it.key()), it.value());
    }

    // Released also after a failure or an empty answer.
    const QStringList calls = journal("UTPS_CallLogSrv_");
    QCOMPARE(calls.size(), 2);
    QVERIFY(
        calls.at(0).startsWith("UTPS_CallLogSrv_GetCallLogByType kind=" + QString::number(kind)));
    QVERIFY(calls.at(1).startsWith("UTPS_CallLogSrv_ReleaseCallLog"));
}

void tst_LogicRecords::loadingAgainReplacesInPlace()
{
    const int id = insertCall(1, "+300", true);
    const int other = insertCall(1, "+301", true);
    QVERIFY(id > 0 && other > 0);
    CallLogLogic *logic = CallLogLogic::Instance();
    logic->GetRecords(CALL_LOGUI_MISSED);
    CallLogRecord *shown = probe(logic).missedRecords().value(id);
    QVERIFY(shown);

    // The call is read now and moved to the received list on the device.
    QCOMPARE(DSC_UpdateCall(id, 0, 0, "+300", 6000, 6100, 1), DSC_OK);
    // The update has to be through before the lists are fetched again, or the old kind could still
    // be read.
    QCOMPARE(DSC_WaitIdle(-1), DSC_OK);
    logic->GetRecords(CALL_LOGUI_MISSED);
    logic->GetRecords(CALL_LOGUI_RECEIVED);

    // One entry per id, in the store of its new kind only; a list row that still holds the
    // object sees the new values instead of freed memory.
    QCOMPARE(probe(logic).allRecords().size(), 2);
    QVERIFY(!probe(logic).missedRecords().contains(id));
    // The comparison is by pointer: the object is refilled and moved between stores, never
    // replaced by a new one.
    QCOMPARE(probe(logic).receivedRecords().value(id), shown);
    QCOMPARE(probe(logic).allRecords().value(id), shown);
    QCOMPARE(shown->logType, 0);
    QVERIFY(!shown->isUnread);
    QCOMPARE(shown->duration, QStringLiteral("0:01:40"));
    QCOMPARE(shown->iconPath,
             probe(logic).pluginLibraryPath() + "/plugins/CallLogUIPlugin/receivedcall.png");
    QCOMPARE(probe(logic).missedRecords().size(), 1);
}

void tst_LogicRecords::kindsOutsideTheListsAreNotStored()
{
    CallLogLogic *logic = CallLogLogic::Instance();
    _UTPS_ST_CALL_LOG log = deviceRecord(5, 1);
    logic->populateSDKRecordToLocalStructure(&log, CALL_LOGUI_ALL);
    logic->populateSDKRecordToLocalStructure(&log, _EN_CALL_LOGUI_TYPE(-1));
    QVERIFY(probe(logic).allRecords().isEmpty());
    QVERIFY(probe(logic).missedRecords().isEmpty());

    // The record lives on the stack. Storing it would leave the service with a pointer to an
    // object it must not free.
    CallLogRecord record;
    record.id = 5;
    logic->populateHash(&record, CALL_LOGUI_ALL);
    QVERIFY(probe(logic).allRecords().isEmpty());
    // Nothing was created for them, so there is nothing to leak (checked by the sanitizer).
}

void tst_LogicRecords::destroyFreesWhatNoWindowFreed_data()
{
    QTest::addColumn<bool>("windowFreesMissed");
    QTest::newRow("tables never built") << false;
    QTest::newRow("window freed the missed records") << true;
}

void tst_LogicRecords::destroyFreesWhatNoWindowFreed()
{
    QFETCH(bool, windowFreesMissed);
    for (const char *number : {"+1", "+2", "+3"}) {
        QVERIFY(insertCall(0, number) > 0);
        QVERIFY(insertCall(1, number) > 0);
    }
    // Three numbers in each of two kinds make the six objects counted below; the repeated load of
    // the missed kind adds none.
    CallLogLogic *logic = CallLogLogic::Instance();
    logic->GetRecords(CALL_LOGUI_RECEIVED);
    logic->GetRecords(CALL_LOGUI_MISSED);
    logic->GetRecords(CALL_LOGUI_MISSED); // loaded twice: still one object per id
    QCOMPARE(probe(logic).allRecords().size(), 6);

    if (windowFreesMissed) {
        // As the window does when its tables go: it frees the records its rows show and
        // leaves the stores to the service.
        const QHash<int, CallLogRecord *> missed = probe(logic).missedRecords();
        for (CallLogRecord *record : missed)
            delete record;
    }
    // Whatever is left is freed exactly once: the sanitizer reports a leak or a double free.
    CallLogLogic::Destroy();
    QVERIFY(!CallLogLogic::m_pCallLogLogicInst);
}

QTEST_MAIN(tst_LogicRecords)
#include "tst_logic_records.moc"
