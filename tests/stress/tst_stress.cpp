// Thread stress of the call log: producer threads act as the modem and the phone book through
// the device service (new calls, changed calls, contact changes, device and network state)
// while the GUI thread runs a seeded random sequence of user operations on the real window, and
// more threads call the data service's three static callbacks directly. At the end every list,
// every store and the device database must hold exactly the same calls.

#include <WindowFixture.h>

#include <CallLogLogic.h>
#include <devservice/devservice_control.h>
#include <host/Change.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The seed of every random sequence in a run: DIALBRIDGE_STRESS_SEED when set (decimal), else
// a fixed one. Each run prints it, so a failing sequence can be run again.
constexpr unsigned kDefaultSeed = 20261222;

unsigned readSeed()
{
    const QByteArray text = qgetenv("DIALBRIDGE_STRESS_SEED").trimmed();
    if (text.isEmpty())
        return kDefaultSeed;
    bool ok = false;
    const unsigned value = text.toUInt(&ok, 10);
    if (!ok)
        qFatal("DIALBRIDGE_STRESS_SEED=%s is not a decimal number", text.constData());
    return value;
}

const unsigned kSeed = readSeed();
constexpr int kProducers = 4;
constexpr int kProducerSteps = 60;
constexpr int kCallbackThreads = 3;
constexpr int kCallbackSteps = 60;
constexpr int kUserOperations = 150;

// Producers take the gate shared for each device change; the GUI thread takes it alone for a
// clear. An event raised before a clear and applied after it would bring back a call the
// device no longer holds, so a clear starts only once nothing is in flight.
using Gate = std::shared_mutex;

// How far the user has got; the device threads spread their work over the user's operations
// instead of racing through it before the first click.
std::atomic<int> g_userProgress{0};

void keepPace(int step, int steps)
{
    const int due = step * kUserOperations / steps;
    while (g_userProgress.load() < due)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

struct DeviceCall
{
    int kind = -1;
    bool unread = false;
    QString number;
};

// The device's calls of one kind, by id, as the SDK answers them.
QHash<int, DeviceCall> deviceCalls(int kind)
{
    QHash<int, DeviceCall> calls;
    _UTPS_ST_CALL_LOG *logs = nullptr;
    int count = 0;
    if (UTPS_CallLogSrv_GetCallLogByType(kind, &logs, &count) != 0)
        return calls;
    for (int i = 0; i < count; ++i) {
        const _UTPS_ST_CALL_LOG &log = logs[i];
        char16_t number[UTPS_CALLLOG_NUMBER_UNITS + 1] = {};
        std::memcpy(number,
                    reinterpret_cast<const char *>(&log) + offsetof(_UTPS_ST_CALL_LOG, number),
                    sizeof(char16_t) * UTPS_CALLLOG_NUMBER_UNITS);
        calls.insert(log.id, {log.callKind, log.unread != 0, QString::fromUtf16(number)});
    }
    UTPS_CallLogSrv_ReleaseCallLog(logs);
    return calls;
}

// Ids of every call the device holds.
QSet<int> deviceIds()
{
    QSet<int> ids;
    for (int kind = 0; kind < 3; ++kind) {
        const QHash<int, DeviceCall> calls = deviceCalls(kind);
        for (auto it = calls.cbegin(); it != calls.cend(); ++it)
            ids.insert(it.key());
    }
    return ids;
}

// Ids of the records a list shows, of its selected rows only when selectedOnly is set.
QSet<int> shownIds(const QTableWidget *table, bool selectedOnly)
{
    QSet<int> ids;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *item = table->item(row, 0);
        if (selectedOnly && !(item && item->isSelected()))
            continue;
        if (const CallLogRecord *record = CallLogTableItem::recordOf(item))
            ids.insert(record->id);
    }
    return ids;
}

struct ProducerFigures
{
    std::atomic<int> added{0};
    std::atomic<int> updated{0};
    std::atomic<int> contacts{0};
    std::atomic<int> states{0};
    std::atomic<int> failures{0};
};

// One producer: new calls, changes of its own received and dialled calls (missed calls keep
// their unread flag, which the user's reading owns), contact names with their event, and
// device and network state changes with their events.
void produce(int index, Gate &gate, ProducerFigures &figures)
{
    std::mt19937 random(kSeed + 101u * unsigned(index + 1));
    std::vector<std::pair<int, std::string>> ownChangeable; // id, number
    for (int step = 0; step < kProducerSteps; ++step) {
        keepPace(step, kProducerSteps);
        std::shared_lock<Gate> hold(gate);
        const int what = int(random() % 10);
        if (what < 5 || ownChangeable.empty()) {
            const int kind = int(random() % 3);
            const std::string number = "+4930" + std::to_string(index) + std::to_string(step);
            const uint32_t start =
                TempDeviceDb::kBaseTime + 86400u + 60u * uint32_t(step) + 7u * uint32_t(index);
            int id = -1;
            if (DSC_AddCall(kind, kind == UTPS_CALLLOG_MISSED ? 1 : 0, number.c_str(), start,
                            int32_t(start + 30 + random() % 600), int(random() % 2), &id)
                != DSC_OK) {
                ++figures.failures;
                continue;
            }
            ++figures.added;
            if (kind != UTPS_CALLLOG_MISSED)
                ownChangeable.emplace_back(id, number);
        } else if (what < 7) {
            const size_t pick = random() % ownChangeable.size();
            const int id = ownChangeable[pick].first;
            _UTPS_ST_CALL_LOG log{};
            // The user may have deleted or cleared it: then there is nothing to change.
            if (UTPS_CallLogSrv_GetCallLogByID(id, &log) != 0) {
                ownChangeable.erase(ownChangeable.begin() + long(pick));
                continue;
            }
            const std::string number = ownChangeable[pick].second + "9";
            if (DSC_UpdateCall(id, log.callKind, 0, number.c_str(), log.startTime, log.endTime + 1,
                               log.mediaKind)
                == DSC_OK) {
                ownChangeable[pick].second = number;
                ++figures.updated;
            } else {
                ownChangeable.erase(ownChangeable.begin() + long(pick));
            }
        } else if (what < 9) {
            const std::string &number = ownChangeable[random() % ownChangeable.size()].second;
            const std::string name =
                "<b>P" + std::to_string(index) + "</b> &amp; " + std::to_string(step);
            if (DSC_SetContact(number.c_str(), name.c_str(), 1) == DSC_OK)
                ++figures.contacts;
            else
                ++figures.failures;
        } else {
            const bool ready = random() % 2;
            DSC_SetDevStatus(ready ? UTPS_DEV_STATUS_READY : 0);
            DSC_RaiseEvent(
                ready ? UTPS_EVENT_DEV_DEVICE_INIT_FINISH
                      : (random() % 2 ? UTPS_EVENT_DEV_SIM_REMOVED : UTPS_EVENT_DEV_REJECT));
            DSC_SetNetStatus(random() % 2 ? UTPS_NET_SERVICE_AVAILABLE : 0);
            DSC_RaiseEvent(DSC_EVENTS_NETWORK_FIRST + 1);
            ++figures.states;
        }
    }
}

// The device service's thread is not the only caller a callback may have: these call the three
// static callbacks directly. Changed-call events carry the device's own record of a seeded
// received or dialled call, so they agree with the device whenever they are applied.
void callDirectly(int index, const std::vector<int> &ids, std::atomic<int> &calls)
{
    std::mt19937 random(kSeed + 7919u * unsigned(index + 1));
    for (int step = 0; step < kCallbackSteps; ++step) {
        keepPace(step, kCallbackSteps);
        switch (random() % 4) {
        case 0:
        case 1: {
            _UTPS_ST_CALL_LOG log{};
            if (UTPS_CallLogSrv_GetCallLogByID(ids[random() % ids.size()], &log) == 0)
                CallLogLogic::CallLogRegisterCallBack(UTPS_EVENT_CALLLOG_RECORD_CHANGED, &log);
            // Null data and foreign events are refused without touching anything.
            CallLogLogic::CallLogRegisterCallBack(UTPS_EVENT_CALLLOG_NEW_RECORD, nullptr);
            CallLogLogic::CallLogRegisterCallBack(UTPS_EVENT_PB_READY, &log);
            break;
        }
        case 2:
            CallLogLogic::DeviceMgrInitMethod(random() % 2 ? UTPS_EVENT_DEV_DEVICE_INIT_FINISH_2
                                                           : UTPS_EVENT_DEV_SIM_NOT_AVAILABLE,
                                              nullptr);
            break;
        default:
            CallLogLogic::AddrBookRegisterCallBack(
                random() % 2 ? UTPS_EVENT_PB_READY : UTPS_EVENT_PB_READY_2, nullptr);
            break;
        }
        ++calls;
    }
}

void drainEvents()
{
    QCOMPARE(DSC_WaitIdle(60000), int(DSC_OK));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace

class tst_Stress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        std::printf("stress seed: %u (DIALBRIDGE_STRESS_SEED=%u repeats this run)\n", kSeed, kSeed);
        std::fflush(stdout);
    }
    void producersAgainstUserOperations();

private:
    void compareWithDevice(WindowFixture &window);
};

void tst_Stress::compareWithDevice(WindowFixture &window)
{
    CallLogLogic *logic = probe(window.window()).callLogLogic();
    const QHash<int, CallLogRecord *> *stores[3] = {&probe(logic).receivedRecords(),
                                                    &probe(logic).missedRecords(),
                                                    &probe(logic).dialedRecords()};
    QHash<int, CallLogRecord *> every;
    for (int kind = 0; kind < 3; ++kind) {
        const QHash<int, DeviceCall> device = deviceCalls(kind);
        const QHash<int, CallLogRecord *> &store = *stores[kind];
        QCOMPARE(QSet<int>(store.keyBegin(), store.keyEnd()),
                 QSet<int>(device.keyBegin(), device.keyEnd()));
        for (auto it = store.cbegin(); it != store.cend(); ++it) {
            const CallLogRecord *record = it.value();
            QVERIFY(record);
            const DeviceCall &call = device[it.key()];
            QCOMPARE(record->id, it.key());
            QCOMPARE(record->logType, kind);
            QCOMPARE(record->number, call.number);
            QCOMPARE(record->isUnread, call.unread);
            every.insert(it.key(), it.value());
        }

        // The kind's list: one row per stored record, each pointing at the stored object.
        const CallLogTableWidget *table = window.table(kind);
        QVERIFY(table);
        QSet<int> rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            const CallLogRecord *record = CallLogTableItem::recordOf(table->item(row, 0));
            QVERIFY2(record, qPrintable(QStringLiteral("kind %1 row %2").arg(kind).arg(row)));
            QVERIFY2(!rows.contains(record->id), "a record shown twice");
            QVERIFY(store.value(record->id) == record);
            rows.insert(record->id);
        }
        QCOMPARE(rows.size(), store.size());
    }

    QCOMPARE(probe(logic).allRecords(), every);
    const CallLogTableWidget *all = window.table(CALL_LOGUI_ALL);
    QVERIFY(all);
    QSet<int> rows;
    for (int row = 0; row < all->rowCount(); ++row) {
        const CallLogRecord *record = CallLogTableItem::recordOf(all->item(row, 0));
        QVERIFY(record);
        QVERIFY2(!rows.contains(record->id), "a record shown twice in the all-calls list");
        QVERIFY(every.value(record->id) == record);
        rows.insert(record->id);
    }
    QCOMPARE(rows.size(), every.size());
}

void tst_Stress::producersAgainstUserOperations()
{
    QVERIFY(Change::SetLanguage(QStringLiteral("en")));
    WindowFixture window(12, 12, 12);
    QVERIFY(window.isReady());
    QVERIFY(QTest::qWaitForWindowExposed(&window.frame()));
    window.frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.frame()));
    CallLogDlg *dlg = window.window();
    CallLogLogic *logic = probe(dlg).callLogLogic();
    QVERIFY(logic);
    dlg->OnNetworkStatusChanged(true);
    dlg->OnModemStatusChanged(true);
    dlg->SetCanSendSMS(true);

    QSignalSpy added(logic, &CallLogLogic::addCallLogRecord);
    QSignalSpy changed(logic, &CallLogLogic::updateRecord);
    QSignalSpy phoneBook(logic, &CallLogLogic::PBReady);
    QSignalSpy sim(logic, &CallLogLogic::getSimStatus);

    std::vector<int> directIds = window.db().ids(UTPS_CALLLOG_RECEIVED);
    directIds.insert(directIds.end(), window.db().ids(UTPS_CALLLOG_DIALED).begin(),
                     window.db().ids(UTPS_CALLLOG_DIALED).end());

    Gate gate;
    g_userProgress = 0;
    ProducerFigures figures;
    std::atomic<int> directCalls{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kProducers; ++i)
        threads.emplace_back(produce, i, std::ref(gate), std::ref(figures));
    for (int i = 0; i < kCallbackThreads; ++i)
        threads.emplace_back(callDirectly, i, std::cref(directIds), std::ref(directCalls));
    // A failed check returns early; the threads still end before what they use goes.
    const auto joinAll = qScopeGuard([&threads] {
        g_userProgress = kUserOperations;
        for (std::thread &thread : threads) {
            if (thread.joinable())
                thread.join();
        }
    });

    enum Operation {
        SwitchList,
        Click,
        ShiftClick,
        SelectAll,
        Delete,
        Clear,
        Language,
        HideShow,
        OperationCount
    };
    const char *const names[OperationCount] = {"switch list", "click", "shift-click", "Ctrl+A",
                                               "delete",      "clear", "language",    "hide/show"};
    std::map<int, int> performed;
    int confirmedDeletes = 0;
    int confirmedClears = 0;
    const QStringList languages = {QStringLiteral("de"), QStringLiteral("ar"),
                                   QStringLiteral("en")};

    // Weights of the operations: mostly looking and picking, now and then a removal.
    const std::vector<Operation> deck = {
        SwitchList, SwitchList, SwitchList, Click,  Click,  Click, Click,    ShiftClick,
        ShiftClick, SelectAll,  Delete,     Delete, Delete, Clear, Language, HideShow};
    std::mt19937 random(kSeed);
    for (int step = 0; step < kUserOperations; ++step) {
        g_userProgress = step;
        QCoreApplication::processEvents();
        CallLogTableWidget *shown = window.shown();
        QVERIFY(shown);
        const int rows = shown->rowCount();
        const Operation operation = deck[random() % deck.size()];
        const bool answerOk = random() % 4 != 0;
        window.host().setMessageAnswer(answerOk ? QMessageBox::Ok : QMessageBox::Cancel);
        switch (operation) {
        case SwitchList:
            window.clickTreeItem(int(random() % 4));
            break;
        case Click:
        case ShiftClick:
            if (rows == 0)
                continue;
            window.clickCell(int(random() % unsigned(rows)), 1,
                             operation == ShiftClick ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        case SelectAll:
            shown->setFocus();
            QTest::keyClick(shown, Qt::Key_A, Qt::ControlModifier);
            break;
        case Delete: {
            if (rows == 0)
                continue;
            window.clickCell(int(random() % unsigned(rows)), 1);
            if (rows > 1 && random() % 2)
                window.clickCell(int(random() % unsigned(rows)), 1, Qt::ShiftModifier);
            QAbstractButton *button = window.button(CallLogUi::CmdDelete);
            QVERIFY(button);
            if (!button->isEnabled())
                continue;
            // The producers only add; what goes from the device is what the user removed.
            const QSet<int> chosen = shownIds(window.shown(), true);
            const QSet<int> before = deviceIds();
            button->click();
            QCOMPARE(before - deviceIds(), answerOk ? chosen : QSet<int>());
            confirmedDeletes += answerOk;
            break;
        }
        case Clear: {
            QAbstractButton *button = window.button(CallLogUi::CmdClear);
            QVERIFY(button);
            std::unique_lock<Gate> alone(gate);
            drainEvents();
            if (QTest::currentTestFailed())
                return;
            if (!button->isEnabled() || window.shown()->rowCount() == 0)
                continue;
            const QSet<int> listed = shownIds(window.shown(), false);
            const QSet<int> before = deviceIds();
            button->click();
            QCOMPARE(before - deviceIds(), answerOk ? listed : QSet<int>());
            confirmedClears += answerOk;
            break;
        }
        case Language: {
            const QString language = languages.at(int(random() % unsigned(languages.size())));
            QVERIFY(Change::SetLanguage(language));
            dlg->SetLanguage();
            break;
        }
        case HideShow:
            dlg->Hide();
            QCoreApplication::processEvents();
            dlg->ShowWindow(&window.frame(), QRect(0, 0, 900, 600));
            break;
        default:
            break;
        }
        ++performed[operation];
    }

    g_userProgress = kUserOperations;
    for (std::thread &thread : threads)
        thread.join();
    drainEvents();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(Change::SetLanguage(QStringLiteral("en")));
    dlg->SetLanguage();

    compareWithDevice(window);

    int operations = 0;
    QStringList spread;
    for (const auto &[operation, count] : performed) {
        operations += count;
        spread << QStringLiteral("%1 %2").arg(QLatin1String(names[operation])).arg(count);
    }
    const int events = int(added.size() + changed.size() + phoneBook.size() + sim.size());
    int stored = 0;
    QCOMPARE(DSC_CountCalls(-1, &stored), int(DSC_OK));
    qInfo("device side: %d new calls, %d changes, %d contact changes, %d state changes, "
          "%d direct callback rounds",
          figures.added.load(), figures.updated.load(), figures.contacts.load(),
          figures.states.load(), directCalls.load());
    qInfo("events applied on the GUI thread: %d (new %lld, changed %lld, phone book %lld, "
          "SIM %lld)",
          events, qlonglong(added.size()), qlonglong(changed.size()), qlonglong(phoneBook.size()),
          qlonglong(sim.size()));
    qInfo("user operations performed: %d (%s); deletes confirmed %d, clears confirmed %d",
          operations, qPrintable(spread.join(QStringLiteral(", "))), confirmedDeletes,
          confirmedClears);
    qInfo("at the end: %d calls on the device, the same in every list and store", stored);
    QCOMPARE(figures.failures.load(), 0);
}

QTEST_MAIN(tst_Stress)
#include "tst_stress.moc"
