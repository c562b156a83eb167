// Device events: registration, the three callbacks and their signals, called directly and
// arriving on the device service's own event thread.

#include "LogicFixture.h"

#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtTest/QtTest>

using namespace LogicFixture;

class tst_LogicEvents : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newMissedCallFromTheDeviceThread();
    void burstKeepsArrivalOrder();
    void newRecordMovingListsRefreshesTheListItLeft();
    void guiThreadCallbackWaitsForQueuedEvents_data();
    void guiThreadCallbackWaitsForQueuedEvents();
    void callbacks_data();
    void callbacks();
    void registrationOrder();
    void failedRegistrationDoesNotStopTheOthers();
    void unregisteredServiceHearsNothing();
    void destroyWithEventsPending();
    void networkModeStatus_data();
    void networkModeStatus();

private:
    // Waits until the device has delivered everything raised so far and the GUI thread has
    // run what the callbacks handed to it.
    static void settle();
    void record(const QString &signal);
    void registerService();

    CallLogLogic *m_logic = nullptr;
    bool m_registered = false;
    QStringList m_emitted;       // signals with their arguments, in emission order
    bool m_offGuiThread = false; // a signal was emitted on another thread
};

void tst_LogicEvents::init()
{
    QVERIFY(openDevice());
    m_logic = CallLogLogic::Instance();
    m_registered = false;
    m_emitted.clear();
    m_offGuiThread = false;
    connect(
        m_logic, &CallLogLogic::getSimStatus, this,
        [this](bool ready) { record(ready ? "sim:true" : "sim:false"); }, Qt::DirectConnection);
    connect(
        m_logic, &CallLogLogic::network_Status, this, [this](bool) { record("network"); },
        Qt::DirectConnection);
    connect(
        m_logic, &CallLogLogic::addCallLogRecord, this,
        [this](int kind) {
            record("add:" + QString::number(kind));
            return true;
        },
        Qt::DirectConnection);
    connect(
        m_logic, &CallLogLogic::updateRecord, this,
        [this](int kind) { record("update:" + QString::number(kind)); }, Qt::DirectConnection);
    connect(
        m_logic, &CallLogLogic::upDateTableAfterSave, this, [this] { record("save"); },
        Qt::DirectConnection);
    connect(
        m_logic, &CallLogLogic::PBReady, this, [this] { record("pb"); }, Qt::DirectConnection);
}

void tst_LogicEvents::cleanup()
{
    if (m_registered && m_logic)
        m_logic->unSDKRegisterEvent();
    closeDevice();
}

void tst_LogicEvents::settle()
{
    QCOMPARE(DSC_WaitIdle(-1), DSC_OK);
    QCoreApplication::sendPostedEvents();
}

void tst_LogicEvents::record(const QString &signal)
{
    if (QThread::currentThread() != thread())
        m_offGuiThread = true;
    m_emitted << signal;
}

void tst_LogicEvents::registerService()
{
    m_logic->RegisterCallBack();
    m_registered = true;
}

void tst_LogicEvents::newMissedCallFromTheDeviceThread()
{
    registerService();
    int calls = 0;
    int argument = -1;
    bool stored = false;
    bool onGuiThread = false;
    int id = -1;
    connect(m_logic, &CallLogLogic::addCallLogRecord, this, [&](int kind) {
        ++calls;
        argument = kind;
        onGuiThread = QThread::currentThread() == thread();
        // The window's slot reads the stores: the record must already be there.
        CallLogRecord *missed = probe(m_logic).missedRecords().value(id);
        stored = missed && probe(m_logic).allRecords().value(id) == missed && missed->logType == 1;
        return true;
    });

    QVERIFY(DSC_EventThreadId() != 0);
    QCOMPARE(DSC_AddCall(1, 1, "+4917012345", 100000, 100010, 0, &id), DSC_OK);
    QTRY_COMPARE(calls, 1);
    settle();
    QCOMPARE(calls, 1);
    QCOMPARE(argument, 1);
    QVERIFY(stored);
    QVERIFY(onGuiThread);
    QCOMPARE(probe(m_logic).allRecords().size(), 1);
    QCOMPARE(m_emitted, QStringList{"add:1"});
}

void tst_LogicEvents::burstKeepsArrivalOrder()
{
    registerService();
    // Events that waited are applied together: at each signal the stores hold every record
    // that arrived, and each list's signal goes out once, in the order the lists were first
    // reached.
    QList<int> storedAtSignal;
    connect(m_logic, &CallLogLogic::addCallLogRecord, this, [&](int) {
        storedAtSignal << int(probe(m_logic).allRecords().size());
        return true;
    });
    bool readAtUpdate = false;
    int id0 = -1;
    connect(m_logic, &CallLogLogic::updateRecord, this,
            [&](int) { readAtUpdate = !probe(m_logic).receivedRecords().value(id0)->isUnread; });

    const int kinds[] = {0, 1, 2, 1, 0};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(DSC_AddCall(kinds[i], 1, "+1", 1000 + i, 1100 + i, 0, i == 0 ? &id0 : nullptr),
                 DSC_OK);
    QCOMPARE(DSC_UpdateCall(id0, 0, 0, "+1", 1000, 1100, 0), DSC_OK);
    settle();

    QCOMPARE(m_emitted, (QStringList{"add:0", "add:1", "add:2", "update:0"}));
    QCOMPARE(storedAtSignal, (QList<int>{5, 5, 5}));
    QVERIFY(readAtUpdate);
    QVERIFY(!m_offGuiThread);
    QCOMPARE(probe(m_logic).missedRecords().size(), 2);
}

void tst_LogicEvents::newRecordMovingListsRefreshesTheListItLeft()
{
    registerService();
    _UTPS_ST_CALL_LOG received = deviceRecord(31, 0);
    _UTPS_ST_CALL_LOG missed = deviceRecord(31, 1);
    _UTPS_ST_CALL_LOG again = deviceRecord(31, 1);
    for (const _UTPS_ST_CALL_LOG *log : {&received, &missed, &again})
        QCOMPARE(DSC_RaiseCallLogEvent(4500, log), DSC_OK);
    settle();

    // The received list lost the call: it is told to refresh, after the missed list gained it.
    // The same record again in its own list needs no second refresh.
    QCOMPARE(m_emitted, (QStringList{"add:0", "add:1", "update:0"}));
    QVERIFY(!probe(m_logic).receivedRecords().contains(31));
    QVERIFY(probe(m_logic).missedRecords().contains(31));
    QCOMPARE(probe(m_logic).allRecords().value(31), probe(m_logic).missedRecords().value(31));
}

void tst_LogicEvents::guiThreadCallbackWaitsForQueuedEvents_data()
{
    QTest::addColumn<bool>("deviceThreadFirst"); // the device thread's event came first
    QTest::newRow("device thread, then GUI thread") << true;
    QTest::newRow("GUI thread only") << false;
}

void tst_LogicEvents::guiThreadCallbackWaitsForQueuedEvents()
{
    // A callback made on the GUI thread must not overtake what the device thread delivered
    // before it and what still waits for the GUI thread: the change of a call that arrived
    // just before applies to that call.
    QFETCH(bool, deviceThreadFirst);
    registerService();
    _UTPS_ST_CALL_LOG arrived = deviceRecord(41, 1, true, QStringLiteral("+4930555"));
    if (deviceThreadFirst) {
        QCOMPARE(DSC_RaiseCallLogEvent(4500, &arrived), DSC_OK);
        QCOMPARE(DSC_WaitIdle(-1), DSC_OK); // delivered; waiting for the GUI thread
        QVERIFY(m_emitted.isEmpty());
    } else {
        QCOMPARE(CallLogLogic::CallLogRegisterCallBack(4500, &arrived), 1);
    }
    _UTPS_ST_CALL_LOG changed =
        deviceRecord(41, 1, false, QStringLiteral("+4930555"), QStringLiteral("Ada"));
    QCOMPARE(CallLogLogic::CallLogRegisterCallBack(4501, &changed), 1);
    settle();

    const CallLogRecord *record = probe(m_logic).missedRecords().value(41);
    QVERIFY(record);
    QVERIFY(!record->isUnread);
    QCOMPARE(record->name, QStringLiteral("Ada"));
    QCOMPARE(m_emitted, (QStringList{"add:1", "update:1"}));
    QVERIFY(!m_offGuiThread);
}

void tst_LogicEvents::callbacks_data()
{
    QTest::addColumn<int>("callback"); // 0 call log, 1 device, 2 phone book
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("recordId");  // call log events: 0 for null data
    QTest::addColumn<int>("devStatus"); // device state answered; -1: the query fails
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<int>("stored"); // records in the stores afterwards

    const QStringList none;
    QTest::newRow("4500 new missed") << 0 << 4500 << 901 << 3 << 1 << QStringList{"add:1"} << 1;
    QTest::newRow("4500 id -1") << 0 << 4500 << -1 << 3 << 1 << QStringList{"add:1"} << 0;
    QTest::newRow("4500 null data") << 0 << 4500 << 0 << 3 << 1 << none << 0;
    QTest::newRow("4501 id not stored")
        << 0 << 4501 << 902 << 3 << 1 << QStringList{"update:1"} << 0;
    QTest::newRow("4502 other") << 0 << 4502 << 903 << 3 << 1 << none << 0;
    QTest::newRow("6000 no SIM") << 1 << 6000 << 0 << 3 << 1 << QStringList{"sim:false"} << 0;
    QTest::newRow("6002 SIM removed") << 1 << 6002 << 0 << 3 << 1 << QStringList{"sim:false"} << 0;
    QTest::newRow("6014 ready") << 1 << 6014 << 0 << 3 << 1 << QStringList{"sim:true"} << 0;
    QTest::newRow("6014 not ready") << 1 << 6014 << 0 << 1 << 1 << QStringList{"sim:false"} << 0;
    QTest::newRow("6016 ready") << 1 << 6016 << 0 << 3 << 1 << QStringList{"sim:true"} << 0;
    QTest::newRow("6016 query fails") << 1 << 6016 << 0 << -1 << 1 << none << 0;
    QTest::newRow("6601 rejected") << 1 << 6601 << 0 << 3 << 1 << QStringList{"sim:false"} << 0;
    QTest::newRow("6999 other") << 1 << 6999 << 0 << 3 << 0 << none << 0;
    QTest::newRow("7001 network event") << 1 << 7001 << 0 << 3 << 0 << none << 0;
    QTest::newRow("20302 phone book") << 2 << 20302 << 0 << 3 << 1 << QStringList{"pb"} << 0;
    QTest::newRow("20303 phone book") << 2 << 20303 << 0 << 3 << 1 << QStringList{"pb"} << 0;
    QTest::newRow("20304 other") << 2 << 20304 << 0 << 3 << 1 << none << 0;
}

void tst_LogicEvents::callbacks()
{
    QFETCH(int, callback);
    QFETCH(int, event);
    QFETCH(int, recordId);
    QFETCH(int, devStatus);
    QFETCH(int, result);
    QFETCH(QStringList, emitted);
    QFETCH(int, stored);

    if (devStatus < 0)
        QCOMPARE(DSC_FailNext("UTPS_DevSrv_GetDevStatus", DSC_ERR_DATABASE, -1), DSC_OK);
    else
        QCOMPARE(DSC_SetDevStatus(devStatus), DSC_OK);
    _UTPS_ST_CALL_LOG log = deviceRecord(recordId, 1);
    _UTPS_ST_CALL_LOG *data = recordId ? &log : nullptr;

    // Called directly on the GUI thread: the work is done before the callback returns.
    int answer = -1;
    if (callback == 0)
        answer = CallLogLogic::CallLogRegisterCallBack(event, data);
    else if (callback == 1)
        answer = CallLogLogic::DeviceMgrInitMethod(event, nullptr);
    else
        answer = CallLogLogic::AddrBookRegisterCallBack(event, nullptr);
    QCOMPARE(answer, result);
    QCOMPARE(m_emitted, emitted);
    QCOMPARE(int(probe(m_logic).allRecords().size()), stored);

    // The same event from the device service's thread, with the record it hands over.
    qDeleteAll(probe(m_logic).allRecords());
    probe(m_logic).allRecords().clear();
    probe(m_logic).missedRecords().clear();
    m_emitted.clear();
    registerService();
    if (callback == 0)
        QCOMPARE(DSC_RaiseCallLogEvent(event, data), DSC_OK);
    else
        QCOMPARE(DSC_RaiseEvent(event), DSC_OK);
    settle();
    QCOMPARE(m_emitted, emitted);
    QCOMPARE(int(probe(m_logic).allRecords().size()), stored);
    QVERIFY(!m_offGuiThread);
}

void tst_LogicEvents::registrationOrder()
{
    const QStringList order{"DevSrv_%1DevInitEventCallback", "DevSrv_%1DevMgrCallback",
                            "NetSrv_%1NetSrvEvent", "CallLogSrv_%1CallLogEventHandler",
                            "PBSrv_%1PBCallback"};
    const auto expected = [&](const QString &verb) {
        QStringList calls;
        for (const QString &name : order)
            calls << "UTPS_" + name.arg(verb);
        return calls;
    };
    const auto called = [] {
        QStringList names;
        for (const QString &call : journal("UTPS_")) {
            if (call.contains("Register"))
                names << call.section(' ', 0, 0);
        }
        return names;
    };

    registerService();
    QCOMPARE(called(), expected("Register"));
    QCOMPARE(DSC_JournalClear(), DSC_OK);
    m_logic->unSDKRegisterEvent();
    m_registered = false;
    QCOMPARE(called(), expected("UnRegister"));
}

void tst_LogicEvents::failedRegistrationDoesNotStopTheOthers()
{
    QCOMPARE(DSC_FailNext("UTPS_DevSrv_RegisterDevMgrCallback", DSC_ERR_DATABASE, 1), DSC_OK);
    QCOMPARE(DSC_FailNext("UTPS_NetSrv_RegisterNetSrvEvent", DSC_ERR_DATABASE, 1), DSC_OK);
    registerService();
    QCOMPARE(DSC_AddCall(2, 0, "+5", 10, 20, 0, nullptr), DSC_OK);
    QCOMPARE(DSC_RaiseEvent(20302), DSC_OK);
    QCOMPARE(DSC_RaiseEvent(6014), DSC_OK); // reaches the device-init callback, accepted
    QCOMPARE(DSC_RaiseEvent(6000), DSC_OK); // reaches the device-manager callback, refused
    settle();
    QCOMPARE(m_emitted, (QStringList{"add:2", "pb", "sim:true"}));
}

void tst_LogicEvents::unregisteredServiceHearsNothing()
{
    registerService();
    m_logic->unSDKRegisterEvent();
    m_registered = false;
    QCOMPARE(DSC_AddCall(1, 1, "+6", 10, 20, 0, nullptr), DSC_OK);
    for (int event : {6000, 6014, 20302})
        QCOMPARE(DSC_RaiseEvent(event), DSC_OK);
    settle();
    QVERIFY(m_emitted.isEmpty());
    QVERIFY(probe(m_logic).allRecords().isEmpty());
}

void tst_LogicEvents::destroyWithEventsPending()
{
    registerService();
    QCOMPARE(DSC_AddCall(1, 1, "+7", 10, 20, 0, nullptr), DSC_OK);
    QCOMPARE(DSC_RaiseEvent(20302), DSC_OK);
    QCOMPARE(DSC_WaitIdle(-1), DSC_OK); // handed to the GUI thread, not run yet
    m_logic->unSDKRegisterEvent();
    m_registered = false;

    QPointer<CallLogLogic> watch(m_logic);
    CallLogLogic::Destroy();
    m_logic = nullptr;
    QVERIFY(watch.isNull());
    // The pending work went with the service: nothing runs on a freed object.
    QCoreApplication::sendPostedEvents();
    QVERIFY(m_emitted.isEmpty());

    // A callback with no service does nothing.
    _UTPS_ST_CALL_LOG log = deviceRecord(5, 1);
    QCOMPARE(CallLogLogic::CallLogRegisterCallBack(4500, &log), 1);
    QCOMPARE(CallLogLogic::DeviceMgrInitMethod(6000, nullptr), 1);
    QCOMPARE(CallLogLogic::AddrBookRegisterCallBack(20302, nullptr), 1);
    QVERIFY(!CallLogLogic::m_pCallLogLogicInst);
}

void tst_LogicEvents::networkModeStatus_data()
{
    QTest::addColumn<int>("state"); // -1: the query fails
    QTest::addColumn<bool>("available");
    QTest::newRow("service") << 2 << true;
    QTest::newRow("limited") << 1 << false;
    QTest::newRow("none") << 0 << false;
    QTest::newRow("query fails") << -1 << false;
}

void tst_LogicEvents::networkModeStatus()
{
    QFETCH(int, state);
    QFETCH(bool, available);
    QCOMPARE(DSC_SetNetStatus(2), DSC_OK);
    if (state < 0)
        QCOMPARE(DSC_FailNext("UTPS_NetSrv_GetSrvStatus", DSC_ERR_DATABASE, 1), DSC_OK);
    else
        QCOMPARE(DSC_SetNetStatus(state), DSC_OK);
    QCOMPARE(m_logic->GetNetworkModeStatus(), available);
    QVERIFY(m_emitted.isEmpty()); // the network state never goes out as a signal
}

QTEST_MAIN(tst_LogicEvents)
#include "tst_logic_events.moc"
