// Event delivery of the device service: on its own thread, in order, to the right
// registrations, and never after an unregistration has returned.
#include "DeviceFixture.h"

#include "devservice/devservice_control.h"

#include <QtTest>

#include <atomic>
#include <cstring>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <vector>

namespace {

// One callback invocation as note() saw it. It holds copies instead of the callback's pointer, so
// the test thread can inspect it after the callback has returned.
struct Delivery
{
    int list; // which registration received it
    int event;
    bool hasRecord;
    _UTPS_ST_CALL_LOG record;
    // The value of pthread_self() as an integer, so that it can be compared with
    // DSC_EventThreadId().
    unsigned long thread;
};

// Guards g_deliveries, which note() fills on the event thread while the test thread empties it
// through takeDeliveries().
std::mutex g_mutex;
std::vector<Delivery> g_deliveries;

// Common end of the recording callbacks. The list tells which registration was called, because the
// callback signature carries no context of its own.
void note(int list, int event, void *data)
{
    // The record starts zeroed and stays so when data is null; hasRecord tells that case from a
    // real record full of zeros.
    Delivery d{list, event, data != nullptr, {}, static_cast<unsigned long>(pthread_self())};
    if (data) {
        d.record = *static_cast<_UTPS_ST_CALL_LOG *>(data);
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    g_deliveries.push_back(d);
}

// Swaps the list out under the lock, so each delivery is returned once and a second call sees just
// what arrived in between. It does not wait: call DSC_WaitIdle() first when a complete list is
// needed.
std::vector<Delivery> takeDeliveries()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<Delivery> taken;
    taken.swap(g_deliveries);
    return taken;
}

enum List { DevInit, DevMgr, Net, CallLog, PhoneBook, ListCount };

// One function per registration, differing only in the list it notes. The comma expression records
// the delivery and then returns 1.
int onDevInit(int e, void *d)
{
    return note(DevInit, e, d), 1;
}
int onDevMgr(int e, void *d)
{
    return note(DevMgr, e, d), 1;
}
int onNet(int e, void *d)
{
    return note(Net, e, d), 1;
}
int onCallLog(int e, void *d)
{
    return note(CallLog, e, d), 1;
}
int onPhoneBook(int e, void *d)
{
    return note(PhoneBook, e, d), 1;
}

// All five registrations, removed again when the test ends.
struct Registered
{
    // Stops at the first registration that fails and leaves ok false, which a constructor cannot
    // return; tests therefore check ok before they raise anything. Deliveries left over from an
    // earlier test are dropped.
    Registered()
    {
        ok = UTPS_DevSrv_RegisterDevInitEventCallback(onDevInit) == DSC_OK
             && UTPS_DevSrv_RegisterDevMgrCallback(onDevMgr) == DSC_OK
             && UTPS_NetSrv_RegisterNetSrvEvent(onNet) == DSC_OK
             && UTPS_CallLogSrv_RegisterCallLogEventHandler(onCallLog) == DSC_OK
             && UTPS_PBSrv_RegisterPBCallback(onPhoneBook) == DSC_OK;
        takeDeliveries();
    }
    // Unregisters before emptying the list. An unregistration returns only after a running
    // callback has ended, so nothing can be added behind the final takeDeliveries(). Callbacks
    // that were not registered because the constructor stopped early are passed here as well.
    ~Registered()
    {
        UTPS_DevSrv_UnRegisterDevInitEventCallback(onDevInit);
        UTPS_DevSrv_UnRegisterDevMgrCallback(onDevMgr);
        UTPS_NetSrv_UnRegisterNetSrvEvent(onNet);
        UTPS_CallLogSrv_UnRegisterCallLogEventHandler(onCallLog);
        UTPS_PBSrv_UnRegisterPBCallback(onPhoneBook);
        takeDeliveries();
    }
    bool ok = false;
};

// The length is bounded by the field size as well as by the terminator, so a number that fills the
// whole field is read without running past it.
QString numberOf(const _UTPS_ST_CALL_LOG &r)
{
    int n = 0;
    while (n < UTPS_CALLLOG_NUMBER_UNITS && r.number[n]) {
        ++n;
    }
    return QString::fromUtf16(r.number, n);
}

QString nameOf(const _UTPS_ST_CALL_LOG &r)
{
    int n = 0;
    while (n < UTPS_CALLLOG_NAME_UNITS && r.name[n]) {
        ++n;
    }
    return QString::fromUtf16(r.name, n);
}

} // namespace

// Most tests follow one pattern: open a temporary database, register, raise or change something,
// wait until the queue is idle, then take the deliveries. Results are compared on the test thread,
// since a failed QCOMPARE merely returns from the function it stands in.
class TestDevEvents : public QObject
{
    Q_OBJECT

private slots:
    void eventsReachTheirRegistrations_data();
    void eventsReachTheirRegistrations();
    void addedCallArrivesWithItsRecordOnTheEventThread();
    void changedCallArrivesWithItsNewRecord();
    void contactChangesRaiseThePhoneBookEventWhenAsked();
    void mixedEventsKeepTheirOrder();
    void thousandCallsWhileAnotherThreadReads();
    void eachCallbackGetsItsOwnRecord();
    void unregisterWaitsForTheRunningCallback();
    void unregisterFromInsideTheCallback();
    void closeDeliversPendingEventsFirst();
    void registrationsOutliveReopen();
    void waitingAndClosingFromACallbackAreRefused();
};

// Qt Test runs the test of the same name once per row. The list cannot be told from the number's
// range: 6000 and 6601 go to DevMgr, while 6014 and 6016, which lie between them, go to DevInit.
void TestDevEvents::eventsReachTheirRegistrations_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("list");
    QTest::newRow("6000 SIM not available") << 6000 << int(DevMgr);
    QTest::newRow("6002 SIM removed") << 6002 << int(DevMgr);
    QTest::newRow("6014 init finished") << 6014 << int(DevInit);
    QTest::newRow("6016 init finished") << 6016 << int(DevInit);
    QTest::newRow("6601 rejected") << 6601 << int(DevMgr);
    QTest::newRow("7001 network") << 7001 << int(Net);
    QTest::newRow("20302 phone book ready") << 20302 << int(PhoneBook);
    QTest::newRow("20303 phone book ready") << 20303 << int(PhoneBook);
    QTest::newRow("20304 other phone book") << 20304 << int(PhoneBook);
    QTest::newRow("4500 without record") << 4500 << int(CallLog);
}

// Each event reaches exactly one of the five registrations, once, with null data.
void TestDevEvents::eventsReachTheirRegistrations()
{
    QFETCH(int, event);
    QFETCH(int, list);
    TempDeviceDb db;
    Registered registered;
    QVERIFY(registered.ok);
    QCOMPARE(DSC_RaiseEvent(event), int(DSC_OK));
    // Raising only queues the event; without this wait the list could still be empty when it is
    // taken.
    QCOMPARE(DSC_WaitIdle(10000), int(DSC_OK));
    const auto got = takeDeliveries();
    // All five callbacks write to the same vector, so a size of one also proves that no other
    // registration was called.
    QCOMPARE(got.size(), size_t(1));
    QCOMPARE(got[0].list, list);
    QCOMPARE(got[0].event, event);
    QVERIFY(!got[0].hasRecord);
}

void TestDevEvents::addedCallArrivesWithItsRecordOnTheEventThread()
{
    TempDeviceDb db;
    Registered registered;
    QVERIFY(registered.ok);
    // The last argument 0 stores the contact without a phone book event, which would otherwise be
    // a second delivery. The contact has to exist before the call is added for the record to carry
    // its name.
    QCOMPARE(DSC_SetContact("+4930555", "Ada", 0), int(DSC_OK));
    int id = -1;
    QCOMPARE(DSC_AddCall(1, 1, "+4930555", 1000, 1100, 1, &id), int(DSC_OK));
    QCOMPARE(DSC_WaitIdle(10000), int(DSC_OK));
    const auto got = takeDeliveries();
    QCOMPARE(got.size(), size_t(1));
    QCOMPARE(got[0].list, int(CallLog));
    QCOMPARE(got[0].event, int(UTPS_EVENT_CALLLOG_NEW_RECORD));
    QVERIFY(got[0].hasRecord);
    const _UTPS_ST_CALL_LOG &r = got[0].record;
    QCOMPARE(r.id, id);
    QCOMPARE(r.callKind, 1);
    QCOMPARE(int(r.unread), 1);
    QCOMPARE(numberOf(r), QStringLiteral("+4930555"));
    QCOMPARE(nameOf(r), QStringLiteral("Ada"));
    QCOMPARE(r.startTime, 1000u);
    QCOMPARE(r.endTime, 1100);
    QCOMPARE(r.mediaKind, 1);

    // Read while the database is open; after a close the id is 0, as
    // closeDeliversPendingEventsFirst() checks.
    const unsigned long eventThread = DSC_EventThreadId();
    QVERIFY(eventThread != 0);
    QCOMPARE(got[0].thread, eventThread);
    QVERIFY(got[0].thread != static_cast<unsigned long>(pthread_self()));

    // A call stored without an event raises none.
    QCOMPARE(DSC_InsertCall(0, 0, "+1", 1, 1, 0, nullptr), int(DSC_OK));
    QCOMPARE(DSC_WaitIdle(10000), int(DSC_OK));
    QVERIFY(takeDeliveries().empty());
}

void TestDevEvents::changedCallArrivesWithItsNewRecord()
{
    TempDeviceDb db(0, 1, 0);
    Registered registered;
    QVERIFY(registered.ok);
    const int id = db.ids(1)[0];
    // Moves the call from kind 1 to kind 0 and changes its number, so a record holding the old
    // state would fail the checks below.
    QCOMPARE(DSC_UpdateCall(id, 0, 0, "+777", 2000, 2060, 0), int(DSC_OK));
    QCOMPARE(DSC_WaitIdle(10000), int(DSC_OK));
    const auto got = takeDeliveries();
    QCOMPARE(got.size(), size_t(1));
    QCOMPARE(got[0].event, int(UTPS_EVENT_CALLLOG_RECORD_CHANGED));
    QCOMPARE(got[0].record.id, id);
    QCOMPARE(got[0].record.callKind, 0);
    QCOMPARE(int(got[0].record.unread), 0);
    QCOMPARE(numberOf(got[0].record), QStringLiteral("+777"));
    QCOMPARE(got[0].record.endTime, 2060);

    // An arbitrary record is delivered as given, a null one as null data.
    _UTPS_ST_CALL_LOG bogus;
    std::memset(&bogus, 0, sizeof bogus);
    bogus.id = -1;
    QCOMPARE(DSC_RaiseCallLogEvent(UTPS_EVENT_CALLLOG_NEW_RECORD, &bogus), int(DSC_OK));
    QCOMPARE(DSC_RaiseCallLogEvent(UTPS_EVENT_CALLLOG_RECORD_CHANGED, nullptr), int(DSC_OK));
    // Only call log events may be raised this way. The refused one must not be queued either,
    // which is why two deliveries are expected from three attempts.
    QCOMPARE(DSC_RaiseCallLogEvent(UTPS_EVENT_PB_READY, nullptr), int(DSC_ERR_INVALID_ARG));
    QCOMPARE(DSC_WaitIdle(10000), int(DSC_OK));
    const auto raised = takeDeliveries();
    QCOMPARE(raised.size(), size_t(2));
    QVERIFY(raised[0].hasRecord);
    QCOMPARE(raised[0].record.id, -1);
    QVERIFY(!raised[1].hasRecord);
}

void TestDevEvents::contactChangesRaiseThePhoneBookEventWhenAsked()
{
    TempDeviceDb db;
    Registered registered;
    QVERIFY(registered.ok);
    QCOMPARE(DSC_SetContact("+1", "Quiet", 0), int(DSC_OK));
    // The same number again, now with 1 as the last argument: this change alone raises the event,
    // so one delivery is expected from two changes.
    QCOMPARE(DSC_SetContact("+1", "Loud", 1), int(DSC_OK));
    QCOMPARE(DSC_WaitIdle(10000), int(DSC_OK));
    const auto got = takeDeliveries();
    QCOMPARE(got.size(), size_t(1));
    QCOMPARE(got[0].list, int(PhoneBook));
    QCOMPARE(got[0].event, int(UTPS_EVENT_PB_READY));
}

void TestDevEvents::mixedEventsKeepTheirOrder()
{
    TempDeviceDb db(1, 0, 0);
    Registered registered;
    QVERIFY(registered.ok);
    int added = -1;
    QCOMPARE(DSC_AddCall(2, 0, "+5", 10, 20, 0, &added), int(DSC_OK));
    QCOMPARE(DSC_RaiseEvent(6014), int(DSC_OK));
    QCOMPARE(DSC_SetContact("+5", "Five", 1), int(DSC_OK));
    QCOMPARE(DSC_UpdateCall(added, 2, 0, "+5", 10, 30, 0), int(DSC_OK));
    QCOMPARE(DSC_RaiseEvent(6000), int(DSC_OK));
    QCOMPARE(DSC_RaiseEvent(20303), int(DSC_OK));
    QCOMPARE(DSC_WaitIdle(10000), int(DSC_OK));
    const auto got = takeDeliveries();
    QList<int> events;
    for (const Delivery &d : got) {
        events.append(d.event);
    }
    // The expected order follows the calls above: adding gives 4500, the contact 20302, the update
    // 4501, and the raised numbers stand where they were raised. The events go to four different
    // registrations, so order has to hold across the lists and not just within one.
    QCOMPARE(events, (QList<int>{4500, 6014, 20302, 4501, 6000, 20303}));
    // The changed record carries the name the phone book got in between.
    QCOMPARE(nameOf(got[3].record), QStringLiteral("Five"));
    // The first record was filled before the contact existed. Its name stays empty even if the
    // delivery comes after the contact was stored, because the record shows the call as it was
    // when the event was raised.
    QCOMPARE(nameOf(got[0].record), QString());
}

void TestDevEvents::thousandCallsWhileAnotherThreadReads()
{
    TempDeviceDb db;
    Registered registered;
    QVERIFY(registered.ok);
    std::atomic<bool> done{false};
    std::atomic<bool> readerFailed{false};
    std::atomic<int> reads{0};
    // Reads all three kinds in a loop while the main thread adds calls. Problems go into an atomic
    // flag that is checked after the join.
    std::thread reader([&] {
        while (!done) {
            for (int kind = 0; kind < 3; ++kind) {
                _UTPS_ST_CALL_LOG *logs = nullptr;
                int count = 0;
                if (UTPS_CallLogSrv_GetCallLogByType(kind, &logs, &count) != DSC_OK) {
                    readerFailed = true;
                }
                for (int i = 0; i < count; ++i) {
                    if (logs[i].callKind != kind) {
                        readerFailed = true;
                    }
                }
                UTPS_CallLogSrv_ReleaseCallLog(logs);
            }
            ++reads;
        }
    });
    QList<int> added;
    for (int i = 0; i < 1000; ++i) {
        int id = -1;
        // Gives each call its own number; i % 3 spreads the calls over the kinds (334, 333 and 333
        // of them) and i % 2 makes every second one unread.
        const QByteArray number = "+49" + QByteArray::number(i);
        QCOMPARE(DSC_AddCall(i % 3, i % 2, number.constData(), 100000 + i, 100010 + i, 0, &id),
                 int(DSC_OK));
        added.append(id);
    }
    QCOMPARE(DSC_WaitIdle(60000), int(DSC_OK));
    // The reader ran alongside at least once before it is stopped.
    QTRY_VERIFY(reads > 0);
    done = true;
    reader.join();
    QVERIFY(!readerFailed);

    const auto got = takeDeliveries();
    const unsigned long eventThread = DSC_EventThreadId();
    QList<int> delivered;
    for (const Delivery &d : got) {
        QCOMPARE(d.event, int(UTPS_EVENT_CALLLOG_NEW_RECORD));
        QCOMPARE(d.thread, eventThread);
        delivered.append(d.record.id);
    }
    // Every call exactly once, in the order it was added.
    QCOMPARE(delivered, added);
    int total = 0;
    // A kind of -1 counts the calls of all kinds together.
    QCOMPARE(DSC_CountCalls(-1, &total), int(DSC_OK));
    QCOMPARE(total, 1000);
}

namespace {
// Notes the record's id in place of the event number, so the test can tell this delivery by its
// id. A null record is noted as -2, which differs from the -1 the test's id starts with. The
// overwriting comes after note() has made its copy.
int scribbler(int, void *data)
{
    auto *r = static_cast<_UTPS_ST_CALL_LOG *>(data);
    note(Net, r ? r->id : -2, data);
    if (r) {
        std::memset(r, 0xAB, sizeof *r);
    }
    return 1;
}
} // namespace

// A callback that writes over its record does not change what the next one gets.
void TestDevEvents::eachCallbackGetsItsOwnRecord()
{
    TempDeviceDb db;
    QCOMPARE(UTPS_CallLogSrv_RegisterCallLogEventHandler(scribbler), int(DSC_OK));
    Registered registered; // its call log handler comes after the scribbler
    QVERIFY(registered.ok);
    int id = -1;
    QCOMPARE(DSC_AddCall(0, 0, "+42", 1, 2, 0, &id), int(DSC_OK));
    QCOMPARE(DSC_WaitIdle(10000), int(DSC_OK));
    QCOMPARE(UTPS_CallLogSrv_UnRegisterCallLogEventHandler(scribbler), int(DSC_OK));
    const auto got = takeDeliveries();
    QCOMPARE(got.size(), size_t(2));
    QCOMPARE(got[0].event, id); // the scribbler saw the record first
    QCOMPARE(got[1].list, int(CallLog));
    QCOMPARE(got[1].record.id, id);
    QCOMPARE(numberOf(got[1].record), QStringLiteral("+42"));
}

namespace {
// Handshake between slowCallback(), the test and the unregistering thread. They are atomic because
// different threads set and poll them, and the test resets them since globals outlive a run.
std::atomic<bool> g_entered{false};
std::atomic<bool> g_release{false};
std::atomic<bool> g_exited{false};
std::atomic<bool> g_unregisterReturned{false};
std::atomic<int> g_slowCalls{0};

int slowCallback(int, void *)
{
    ++g_slowCalls;
    g_entered = true;
    while (!g_release) {
        std::this_thread::yield();
    }
    // Lingers, so that an unregistration that does not wait has every chance to return
    // while this call is still running.
    for (int i = 0; i < 100 && !g_unregisterReturned; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    g_exited = true;
    return 1;
}
} // namespace

void TestDevEvents::unregisterWaitsForTheRunningCallback()
{
    TempDeviceDb db;
    g_entered = g_release = g_exited = g_unregisterReturned = false;
    g_slowCalls = 0;
    QCOMPARE(UTPS_PBSrv_RegisterPBCallback(slowCallback), int(DSC_OK));
    QCOMPARE(DSC_RaiseEvent(UTPS_EVENT_PB_READY), int(DSC_OK));
    // The callback has to be running before the unregistration starts; otherwise it would just be
    // removed and no waiting would be tested.
    QTRY_VERIFY(g_entered);
    bool exitedWhenReturned = false;
    std::thread unregistering([&] {
        // Must come before the unregistration, which waits for the callback, while the callback
        // waits for this flag; the other way round neither would end.
        g_release = true;
        UTPS_PBSrv_UnRegisterPBCallback(slowCallback);
        // Read before g_unregisterReturned is set. Setting that first would let the callback leave
        // its loop and set g_exited in time to hide an early return.
        exitedWhenReturned = g_exited;
        g_unregisterReturned = true;
    });
    unregistering.join();
    QVERIFY(exitedWhenReturned);
    // Nothing reaches it any more.
    QCOMPARE(DSC_RaiseEvent(UTPS_EVENT_PB_READY), int(DSC_OK));
    QCOMPARE(DSC_WaitIdle(10000), int(DSC_OK));
    QCOMPARE(g_slowCalls.load(), 1);
    // The callback is no longer registered, so removing it a second time answers not found.
    QCOMPARE(UTPS_PBSrv_UnRegisterPBCallback(slowCallback), int(DSC_ERR_NOT_FOUND));
}

namespace {
std::atomic<int> g_selfRemovingCalls{0};
std::atomic<int> g_selfRemoveStatus{-1};
// Removes itself while it runs on the event thread. An unregistration that waited for the running
// callback here would wait for itself, so this case must return at once, with success.
int selfRemoving(int, void *)
{
    ++g_selfRemovingCalls;
    g_selfRemoveStatus = UTPS_DevSrv_UnRegisterDevMgrCallback(selfRemoving);
    return 1;
}
} // namespace

void TestDevEvents::unregisterFromInsideTheCallback()
{
    TempDeviceDb db;
    g_selfRemovingCalls = 0;
    QCOMPARE(UTPS_DevSrv_RegisterDevMgrCallback(selfRemoving), int(DSC_OK));
    QCOMPARE(DSC_RaiseEvent(6000), int(DSC_OK));
    // Both events belong to the DevMgr registration. The second may already be queued when the
    // first callback removes itself, and still must not reach it: the call count stays 1.
    QCOMPARE(DSC_RaiseEvent(6002), int(DSC_OK));
    QCOMPARE(DSC_WaitIdle(10000), int(DSC_OK));
    QCOMPARE(g_selfRemoveStatus.load(), int(DSC_OK));
    QCOMPARE(g_selfRemovingCalls.load(), 1);
}

namespace {
std::atomic<bool> g_gateEntered{false};
std::atomic<bool> g_gateOpen{false};
// Blocks the event thread until the test opens the gate, so that events pile up behind it.
int gate(int, void *)
{
    g_gateEntered = true;
    while (!g_gateOpen) {
        std::this_thread::yield();
    }
    // Holds the queue back a little longer, so the close below starts with events pending.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return 1;
}
} // namespace

void TestDevEvents::closeDeliversPendingEventsFirst()
{
    // Declared outside the block that holds the database, unlike in most tests, so the callbacks
    // are still registered while the close delivers what is pending. It also shows that
    // registering needs no open database.
    Registered registered;
    QVERIFY(registered.ok);
    QCOMPARE(UTPS_NetSrv_RegisterNetSrvEvent(gate), int(DSC_OK));
    g_gateEntered = g_gateOpen = false;
    QList<int> added;
    {
        TempDeviceDb db;
        QCOMPARE(DSC_RaiseEvent(7000), int(DSC_OK));
        // From here on the event thread is held in gate(), so the 50 calls below stay queued.
        QTRY_VERIFY(g_gateEntered);
        for (int i = 0; i < 50; ++i) {
            int id = -1;
            QCOMPARE(DSC_AddCall(0, 0, "+3", 1, 2, 0, &id), int(DSC_OK));
            added.append(id);
        }
        // Has to be set before the block ends: the close delivers the pending events first and
        // could not finish while the gate is shut.
        g_gateOpen = true;
    } // closes at once, without waiting
    QCOMPARE(UTPS_NetSrv_UnRegisterNetSrvEvent(gate), int(DSC_OK));
    QList<int> delivered;
    for (const Delivery &d : takeDeliveries()) {
        // onNet() has noted the 7000 event too, so only the new call records are compared.
        if (d.event == UTPS_EVENT_CALLLOG_NEW_RECORD) {
            delivered.append(d.record.id);
        }
    }
    QCOMPARE(delivered, added);
    QCOMPARE(DSC_EventThreadId(), 0ul);
    QCOMPARE(DSC_RaiseEvent(6014), int(DSC_ERR_NOT_OPEN));
}

void TestDevEvents::registrationsOutliveReopen()
{
    Registered registered;
    QVERIFY(registered.ok);
    {
        TempDeviceDb first;
    }
    TempDeviceDb second;
    QCOMPARE(DSC_RaiseEvent(6016), int(DSC_OK));
    QCOMPARE(DSC_WaitIdle(10000), int(DSC_OK));
    const auto got = takeDeliveries();
    QCOMPARE(got.size(), size_t(1));
    QCOMPARE(got[0].list, int(DevInit));
    // Registering twice keeps one registration.
    QCOMPARE(UTPS_NetSrv_RegisterNetSrvEvent(onNet), int(DSC_OK));
    QCOMPARE(DSC_RaiseEvent(7000), int(DSC_OK));
    QCOMPARE(DSC_WaitIdle(10000), int(DSC_OK));
    QCOMPARE(takeDeliveries().size(), size_t(1));
}

namespace {
std::atomic<int> g_waitFromCallback{-1};
std::atomic<int> g_closeFromCallback{-1};
std::atomic<int> g_queryFromCallback{-1};
std::atomic<int> g_openFromCallback{-1};
// Runs on the event thread, where waiting for an idle queue or for the close would mean waiting
// for itself. It only stores the answers, starting from -1, so a callback that never ran shows up
// in the test's comparisons.
int impatient(int, void *)
{
    g_waitFromCallback = DSC_WaitIdle(1000);
    g_closeFromCallback = DSC_Close();
    // The test expects the busy answer here even though the path is null.
    g_openFromCallback = DSC_Open(nullptr);
    int state = 0;
    g_queryFromCallback = UTPS_DevSrv_GetDevStatus(&state);
    return 1;
}
} // namespace

void TestDevEvents::waitingAndClosingFromACallbackAreRefused()
{
    TempDeviceDb db;
    QCOMPARE(UTPS_DevSrv_RegisterDevInitEventCallback(impatient), int(DSC_OK));
    QCOMPARE(DSC_RaiseEvent(6014), int(DSC_OK));
    QCOMPARE(DSC_WaitIdle(10000), int(DSC_OK));
    QCOMPARE(UTPS_DevSrv_UnRegisterDevInitEventCallback(impatient), int(DSC_OK));
    QCOMPARE(g_waitFromCallback.load(), int(DSC_ERR_BUSY));
    QCOMPARE(g_closeFromCallback.load(), int(DSC_ERR_BUSY));
    QCOMPARE(g_openFromCallback.load(), int(DSC_ERR_BUSY));
    // The SDK itself is usable from a callback, as the device-init handler needs it.
    QCOMPARE(g_queryFromCallback.load(), int(DSC_OK));
    // The refused close must have left the database open.
    QCOMPARE(DSC_IsOpen(), 1);
}

// Supplies main() with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestDevEvents)
#include "tst_devevents.moc"
