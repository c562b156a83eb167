// Device service faults: every SDK function the call log uses answers a non-zero status during
// each user operation that calls it. Nothing crashes and no call is lost: what the device
// refused to remove stays in the lists and on the device, and what the device refused to mark
// read is unread again on the next load.

#include "ReliabilitySupport.h"
#include <host/Change.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

#if defined(__SANITIZE_ADDRESS__)
#define FAULTS_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FAULTS_UNDER_ASAN 1
#endif
#endif
#ifdef FAULTS_UNDER_ASAN
#include <sanitizer/lsan_interface.h>
#endif

using namespace Reliability;

namespace {

enum Operation {
    OpenWindow,      // the lists are read when the window comes up
    DeleteOne,       // one selected call, delete confirmed
    DeleteSeveral,   // three selected calls, delete confirmed
    DeleteByService, // the data service's single delete
    ClearKind,       // clear of the received list, confirmed
    ClearAll,        // clear from the all-calls list, confirmed
    ReadMarking,     // a click on an unread missed call
    PhoneBookChange, // a contact changes and the phone book event arrives
    DeviceReady,     // the device reports its initialisation finished
    NetworkQuery,    // the service state is asked
    CloseWindow      // the registrations are dropped when the window goes
};

} // namespace

Q_DECLARE_METATYPE(Operation)

class tst_Faults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void deviceRefuses_data();
    void deviceRefuses();

private:
    std::unique_ptr<HostFixture> m_host;
};

void tst_Faults::init()
{
    m_host = std::make_unique<HostFixture>();
    m_host->setMessageAnswer(QMessageBox::Ok);
}

void tst_Faults::cleanup()
{
    DSC_ClearFaults();
    m_host.reset();
}

void tst_Faults::deviceRefuses_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("count"); // of failing calls; -1 for every call

    const struct
    {
        const char *function;
        Operation operation;
        int status;
        int count;
    } rows[] = {
        {"UTPS_CallLogSrv_GetCallLogByType", OpenWindow, DSC_ERR_DATABASE, -1},
        {"UTPS_CallLogSrv_GetCallLogByType", OpenWindow, DSC_ERR_TIMEOUT, 1},
        {"UTPS_CallLogSrv_ReleaseCallLog", OpenWindow, DSC_ERR_INVALID_ARG, -1},
        {"UTPS_DevSrv_RegisterDevInitEventCallback", OpenWindow, DSC_ERR_BUSY, -1},
        {"UTPS_DevSrv_RegisterDevMgrCallback", OpenWindow, -1, -1},
        {"UTPS_NetSrv_RegisterNetSrvEvent", OpenWindow, DSC_ERR_NOT_OPEN, -1},
        {"UTPS_CallLogSrv_RegisterCallLogEventHandler", OpenWindow, DSC_ERR_DATABASE, -1},
        {"UTPS_PBSrv_RegisterPBCallback", OpenWindow, 0x7fffffff, -1},
        {"UTPS_CallLogSrv_DeleteMutiRecord", DeleteOne, DSC_ERR_DATABASE, -1},
        {"UTPS_CallLogSrv_DeleteMutiRecord", DeleteSeveral, DSC_ERR_NOT_FOUND, -1},
        {"UTPS_CallLogSrv_DeleteMutiRecord", DeleteSeveral, -7, 1},
        {"UTPS_CallLogSrv_DelCallLog", DeleteByService, DSC_ERR_TIMEOUT, 1},
        {"UTPS_CallLogSrv_ClearCallLogByType", ClearKind, DSC_ERR_DATABASE, -1},
        {"UTPS_CallLogSrv_ClearCallLogByType", ClearAll, DSC_ERR_DATABASE, -1},
        // Only the first of the three kinds is refused: the other two go.
        {"UTPS_CallLogSrv_ClearCallLogByType", ClearAll, DSC_ERR_BUSY, 1},
        {"UTPS_CallLogSrv_UpdateCallLogReadStatus", ReadMarking, DSC_ERR_DATABASE, -1},
        {"UTPS_CallLogSrv_GetCallLogByID", PhoneBookChange, DSC_ERR_NOT_FOUND, -1},
        {"UTPS_DevSrv_GetDevStatus", DeviceReady, DSC_ERR_NOT_OPEN, -1},
        {"UTPS_NetSrv_GetSrvStatus", NetworkQuery, DSC_ERR_TIMEOUT, -1},
        {"UTPS_DevSrv_UnRegisterDevInitEventCallback", CloseWindow, DSC_ERR_BUSY, -1},
        {"UTPS_DevSrv_UnRegisterDevMgrCallback", CloseWindow, DSC_ERR_BUSY, -1},
        {"UTPS_NetSrv_UnRegisterNetSrvEvent", CloseWindow, DSC_ERR_BUSY, -1},
        {"UTPS_CallLogSrv_UnRegisterCallLogEventHandler", CloseWindow, DSC_ERR_BUSY, -1},
        {"UTPS_PBSrv_UnRegisterPBCallback", CloseWindow, DSC_ERR_BUSY, -1},
    };
    const char *const operations[] = {
        "open",         "delete one", "delete several", "service delete", "clear kind", "clear all",
        "read marking", "phone book", "device ready",   "network query",  "close"};
    for (const auto &row : rows) {
        QTest::addRow("%s: %s status %d x%d", operations[row.operation], row.function, row.status,
                      row.count)
            << QString::fromLatin1(row.function) << row.operation << row.status << row.count;
    }
}

void tst_Faults::deviceRefuses()
{
    QFETCH(QString, function);
    QFETCH(Operation, operation);
    QFETCH(int, status);
    QFETCH(int, count);
    const QByteArray name = function.toLatin1();

    TempDeviceDb db(3, 2, 4);
    QVERIFY(db.isOpen());
    Window window;
    const auto inject = [&] {
        DSC_JournalClear();
        QCOMPARE(DSC_FailNext(name.constData(), status, count), int(DSC_OK));
    };
    // The fault must really have been met by the operation.
    const auto verifyInjected = [&] {
        QVERIFY2(journalled(name.constData(), status) > 0, "the operation never met the fault");
        DSC_ClearFaults();
    };

    switch (operation) {
    case OpenWindow: {
        inject();
        {
#ifdef FAULTS_UNDER_ASAN
            // An array whose release the device refused stays with the device, which never
            // frees it; the plug-in cannot free device memory itself. Not the plug-in's leak.
            const bool keptByDevice = function == QLatin1String("UTPS_CallLogSrv_ReleaseCallLog");
            if (keptByDevice)
                __lsan_disable();
            const auto enable = qScopeGuard([keptByDevice] {
                if (keptByDevice)
                    __lsan_enable();
            });
#endif
            window.open();
        }
        verifyInjected();
        QVERIFY(settle());
        compareListsWithStores(window);
        // What the window could not read is still on the device and shows on the next load.
        QCOMPARE(deviceCount(-1), 9);
        int id = -1;
        QCOMPARE(DSC_AddCall(UTPS_CALLLOG_RECEIVED, 0, "+4940123", TempDeviceDb::kBaseTime + 99,
                             int32_t(TempDeviceDb::kBaseTime + 120), UTPS_MEDIA_VOICE, &id),
                 int(DSC_OK));
        QVERIFY(settle());
        compareListsWithStores(window);
        window.open();
        compareWithDevice(window);
        QVERIFY(probe(window.logic()).receivedRecords().contains(id));
        break;
    }
    case DeleteOne:
    case DeleteSeveral: {
        window.open();
        window.showList(CALL_LOGUI_ALL);
        window.clickRow(0);
        if (operation == DeleteSeveral)
            window.clickRow(2, Qt::ShiftModifier);
        QCOMPARE(window.shown()->selectedItems().size(),
                 (operation == DeleteSeveral ? 3 : 1) * CallLogUi::ColumnCount);
        QVERIFY(window.button(CallLogUi::CmdDelete)->isEnabled());
        inject();
        window.button(CallLogUi::CmdDelete)->click();
        verifyInjected();
        // The confirmation, then the refusal told to the user.
        QCOMPARE(m_host->messages().size(), 2);
        QCOMPARE(m_host->messages().at(1).icon, QMessageBox::Warning);
        QCOMPARE(m_host->messages().at(1).text,
                 Change::tr(QStringLiteral("IDS_CALLLOG_DELETE_FAILED"),
                            QStringLiteral("CallLogUIPlugin")));
        QCOMPARE(deviceCount(-1), 9);
        QCOMPARE(window.shown()->rowCount(), 9);
        compareWithDevice(window);
        break;
    }
    case DeleteByService: {
        window.open();
        const int id = db.ids(UTPS_CALLLOG_DIALED).front();
        inject();
        QVERIFY(!window.logic()->DeleteRecord(id, CALL_LOGUI_DIALED));
        verifyInjected();
        QVERIFY(probe(window.logic()).dialedRecords().contains(id));
        // The window refreshes its lists from the stores on the next change.
        window.dlg()->updateTable(CALL_LOGUI_DIALED);
        compareWithDevice(window);
        break;
    }
    case ClearKind:
    case ClearAll: {
        window.open();
        window.showList(operation == ClearKind ? CALL_LOGUI_RECEIVED : CALL_LOGUI_ALL);
        QVERIFY(window.shown()->rowCount() > 0);
        window.clickRow(0);
        QVERIFY(window.button(CallLogUi::CmdClear)->isEnabled());
        inject();
        window.button(CallLogUi::CmdClear)->click();
        verifyInjected();
        // Every refused kind keeps its calls; with one refusal out of three, the received
        // calls (asked first) stay and the other kinds go, and the box says so.
        const bool onlyFirst = operation == ClearAll && count == 1;
        const auto text = [](const char *key) {
            return Change::tr(QLatin1String(key), QStringLiteral("CallLogUIPlugin"));
        };
        const auto listName = [&window](int kind) {
            return window.dlg()->treeItemOfKind(kind)->text(0);
        };
        QCOMPARE(m_host->messages().size(), 2);
        QCOMPARE(m_host->messages().at(1).icon, QMessageBox::Warning);
        QCOMPARE(m_host->messages().at(1).text,
                 onlyFirst ? text("IDS_CALLLOG_CLEAR_PARTLY")
                                 .arg(listName(CALL_LOGUI_DIALED) + text("IDS_ACC_ROW_SEPARATOR")
                                          + listName(CALL_LOGUI_MISSED),
                                      listName(CALL_LOGUI_RECEIVED))
                           : text("IDS_CALLLOG_CLEAR_FAILED"));
        QCOMPARE(deviceCount(UTPS_CALLLOG_RECEIVED), 3);
        QCOMPARE(deviceCount(UTPS_CALLLOG_MISSED), onlyFirst ? 0 : 2);
        QCOMPARE(deviceCount(UTPS_CALLLOG_DIALED), onlyFirst ? 0 : 4);
        compareWithDevice(window);
        QCOMPARE(window.shown()->rowCount(), deviceCount(operation == ClearKind ? 0 : -1));
        break;
    }
    case ReadMarking: {
        window.open();
        window.showList(CALL_LOGUI_MISSED);
        const int id = db.ids(UTPS_CALLLOG_MISSED).front();
        QCOMPARE(deviceUnread(id), 1);
        inject();
        window.clickRow(window.rowOfId(id));
        verifyInjected();
        QCOMPARE(deviceUnread(id), 1);
        compareListsWithStores(window);
        // The next load shows what the device holds: the call is still unread.
        window.open();
        compareWithDevice(window);
        QVERIFY(probe(window.logic()).missedRecords().value(id)->isUnread);
        // And marking works again once the device accepts it.
        window.showList(CALL_LOGUI_MISSED);
        window.clickRow(window.rowOfId(id));
        QCOMPARE(deviceUnread(id), 0);
        QVERIFY(!probe(window.logic()).missedRecords().value(id)->isUnread);
        break;
    }
    case PhoneBookChange: {
        window.open();
        const std::string number = TempDeviceDb::numberFor(UTPS_CALLLOG_DIALED, 1);
        const int id = db.ids(UTPS_CALLLOG_DIALED).at(1);
        inject();
        QCOMPARE(DSC_SetContact(number.c_str(), "Vera Lind", 1), int(DSC_OK));
        QVERIFY(settle());
        verifyInjected();
        QCOMPARE(probe(window.logic()).dialedRecords().value(id)->name, QString());
        compareWithDevice(window);
        // The next phone book event, with the device answering again, brings the name.
        QCOMPARE(DSC_RaiseEvent(UTPS_EVENT_PB_READY), int(DSC_OK));
        QVERIFY(settle());
        QCOMPARE(probe(window.logic()).dialedRecords().value(id)->name,
                 QStringLiteral("Vera Lind"));
        compareWithDevice(window);
        break;
    }
    case DeviceReady: {
        window.open();
        QSignalSpy sim(window.logic(), &CallLogLogic::getSimStatus);
        inject();
        QCOMPARE(DSC_RaiseEvent(UTPS_EVENT_DEV_DEVICE_INIT_FINISH), int(DSC_OK));
        QVERIFY(settle());
        verifyInjected();
        // No answer, so no state to report: neither ready nor not ready is made up.
        QCOMPARE(sim.size(), 0);
        QCOMPARE(DSC_RaiseEvent(UTPS_EVENT_DEV_DEVICE_INIT_FINISH), int(DSC_OK));
        QVERIFY(settle());
        QCOMPARE(sim.size(), 1);
        QCOMPARE(sim.at(0).at(0).toBool(), true);
        break;
    }
    case NetworkQuery:
        window.open();
        inject();
        QVERIFY(!window.logic()->GetNetworkModeStatus());
        verifyInjected();
        QVERIFY(window.logic()->GetNetworkModeStatus());
        break;
    case CloseWindow: {
        window.open();
        inject();
        window.close();
        verifyInjected();
        // The callback the device kept must find no service and change nothing.
        int id = -1;
        QCOMPARE(DSC_AddCall(UTPS_CALLLOG_MISSED, 1, "+4940999", TempDeviceDb::kBaseTime + 5,
                             int32_t(TempDeviceDb::kBaseTime + 9), UTPS_MEDIA_VOICE, &id),
                 int(DSC_OK));
        QCOMPARE(DSC_SetContact("+4940999", "Ola", 1), int(DSC_OK));
        QCOMPARE(DSC_RaiseEvent(UTPS_EVENT_DEV_DEVICE_INIT_FINISH), int(DSC_OK));
        QCOMPARE(DSC_RaiseEvent(UTPS_EVENT_DEV_REJECT), int(DSC_OK));
        QVERIFY(settle());
        QCOMPARE(CallLogLogic::m_pCallLogLogicInst, nullptr);
        // The next window reads everything, the new call included.
        window.open();
        compareWithDevice(window);
        QVERIFY(probe(window.logic()).missedRecords().contains(id));
        window.close();
        // Drop what the device kept, so later rows start with no stale registration.
        UTPS_DevSrv_UnRegisterDevInitEventCallback(CallLogLogic::DeviceMgrInitMethod);
        UTPS_DevSrv_UnRegisterDevMgrCallback(CallLogLogic::DeviceMgrInitMethod);
        UTPS_NetSrv_UnRegisterNetSrvEvent(CallLogLogic::DeviceMgrInitMethod);
        UTPS_CallLogSrv_UnRegisterCallLogEventHandler(CallLogLogic::CallLogRegisterCallBack);
        UTPS_PBSrv_UnRegisterPBCallback(CallLogLogic::AddrBookRegisterCallBack);
        break;
    }
    }
}

QTEST_MAIN(tst_Faults)
#include "tst_faults.moc"
