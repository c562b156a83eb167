// The host over a real modem, without one: a mock ModemManager (python-dbusmock with the
// template beside this file) and the real ModemManager daemon, each on a private bus daemon
// of the test's own. Calls the modem makes reach the database, the plug-in's lists and the
// unread count once each; the modem's state becomes the device events; calls and messages go
// out through the modem and its refusals reach the user.

#include "DevicePanel.h"
#include "HostSession.h"
#include "HostWindow.h"
#include "ModemHost.h"
#include "ModemPanel.h"

#include <Peers.h>

#include <devservice/devservice_control.h>
#include <devservice/devservice_modem.h>
#include <host/CommonUtils.h>

#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusInterface>
#include <QtDBus/QDBusReply>
#include <QtTest/QtTest>

#include <mutex>
#include <vector>

namespace {

// ModemManager's well-known bus name and object paths. The mock takes them over, so the host finds
// it where it looks for the real daemon. The mock's control methods are called on the manager
// object through the interface in kMock.
const QString kService = QStringLiteral("org.freedesktop.ModemManager1");
const QString kManager = QStringLiteral("/org/freedesktop/ModemManager1");
const QString kModem = QStringLiteral("/org/freedesktop/ModemManager1/Modem/0");
const QString kMock = QStringLiteral("org.freedesktop.DBus.Mock");

// The numbers of ModemManager's MMCallDirection and MMCallState as they travel over D-Bus, so they
// can't be renumbered. The gap between 4 and 7 is held and waiting, which no test here uses.
enum { Incoming = 1, Outgoing = 2 };
enum { Dialing = 1, RingingOut = 2, RingingIn = 3, Active = 4, Terminated = 7 };

// Device events as the call log receives them.
std::mutex g_eventsLock;
// Shared by the callback and the tests, so each access takes g_eventsLock.
std::vector<int> g_events;

// Registered for device manager events as well as device init events, so both kinds end up in one
// list in the order they arrive.
int recordEvent(int event, void *)
{
    std::lock_guard<std::mutex> lock(g_eventsLock);
    g_events.push_back(event);
    return 1;
}

// Returns 0 while nothing has arrived since the last clearEvents, so a comparison retried by
// QTRY_COMPARE simply waits on.
int lastEvent()
{
    std::lock_guard<std::mutex> lock(g_eventsLock);
    return g_events.empty() ? 0 : g_events.back();
}

void clearEvents()
{
    std::lock_guard<std::mutex> lock(g_eventsLock);
    g_events.clear();
}

// Takes a new snapshot at each call. The QTRY macros evaluate their expression again and again, so
// they see the state change.
DSC_MODEM_STATE modemState()
{
    DSC_MODEM_STATE state;
    DSC_ModemState(&state);
    return state;
}

// Kind -1 counts the calls of all kinds. The start value of -1 keeps a query that set nothing from
// passing as an empty history.
int count(int kind)
{
    int n = -1;
    DSC_CountCalls(kind, &n);
    return n;
}

// Gives the test its own copies, so the service's array can be released here and callers have
// nothing to free. After an error the list is empty; callers take value(0), which then yields a
// default record and fails their comparison instead of reading out of range.
QList<_UTPS_ST_CALL_LOG> calls(int kind)
{
    _UTPS_ST_CALL_LOG *logs = nullptr;
    int n = 0;
    QList<_UTPS_ST_CALL_LOG> out;
    if (UTPS_CallLogSrv_GetCallLogByType(kind, &logs, &n) != DSC_OK)
        return out;
    for (int i = 0; i < n; ++i)
        out.append(logs[i]);
    UTPS_CallLogSrv_ReleaseCallLog(logs);
    return out;
}

// Reads up to the first zero unit, so the number has to be shorter than its field, as the short
// numbers of these tests are.
QString numberOf(const _UTPS_ST_CALL_LOG &log)
{
    return QString::fromUtf16(log.number);
}

// As in count, -1 is no answer, whereas 0 is a real status: the tests expect it when no usable
// device is there.
int devStatus()
{
    int status = -1;
    UTPS_DevSrv_GetDevStatus(&status);
    return status;
}

int netStatus()
{
    int status = -1;
    UTPS_NetSrv_GetSrvStatus(&status);
    return status;
}

} // namespace

// A bus daemon of the test's own, so that nothing touches the machine's buses.
class PrivateBus
{
public:
    // Returns once the daemon has told its address, which is the sign that clients can connect.
    // False means that it did not start or stayed silent for ten seconds.
    bool start()
    {
        m_daemon.setProgram(QStringLiteral("dbus-daemon"));
        // Without forking, the daemon stays the process that QProcess knows and can kill. Its
        // address goes to standard output, where the loop below reads it.
        m_daemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                               QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        m_daemon.start();
        if (!m_daemon.waitForStarted(10000))
            return false;
        // Output can arrive in pieces, so the loop waits for a whole line; half an address would
        // be useless.
        while (!m_daemon.canReadLine()) {
            if (!m_daemon.waitForReadyRead(10000))
                return false;
        }
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        return !m_address.isEmpty();
    }
    // The connection is dropped by name first. Qt hands out an existing connection when the name
    // is used again, so the next test's bus would otherwise be reached through the connection to
    // this dead one.
    ~PrivateBus()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("tst_modemmanager"));
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
    QString address() const { return m_address; }
    // The first call connects, later calls get the same connection back by its name, so calling
    // this for every request is cheap.
    QDBusConnection connection() const
    {
        return QDBusConnection::connectToBus(m_address, QStringLiteral("tst_modemmanager"));
    }
    bool hasOwner(const QString &name) const
    {
        return connection().interface()->isServiceRegistered(name);
    }
    // A program run with this bus as its session bus.
    void startOn(QProcess &process, const QString &program, const QStringList &arguments) const
    {
        // Starts from the full system environment, so the program still finds its libraries and
        // settings, and replaces only the bus address. This has to be set before start, as a
        // running process keeps the environment it was given.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        process.setProcessEnvironment(env);
        // The program's error output goes to the test's own, where it helps to explain a failed
        // start.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
    }

private:
    QProcess m_daemon;
    QString m_address;
};

// The tests with the mock keep one order: startMock, addModem, startHost, then a wait until
// modemState shows the modem. From there mock() changes the modem from outside, over D-Bus, and
// the results are read from inside, through the device service's functions and the host's windows,
// which live in the test's own process. The windows catch up only while events are handled, hence
// the QTRY macros and qWait after a change. Where nothing is supposed to change, a test waits a
// fixed time first, because a QTRY check would pass at once.
class tst_ModemManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void callsIntoHistory_data();
    void callsIntoHistory();
    void callListedTwiceStoredOnce();
    void daemonRestartsMidCall();
    void daemonGoneWhenHostStops();
    void modemRemovedMidCall();
    void hostRestartsMidCall();
    void modemStateToDeviceEvents_data();
    void modemStateToDeviceEvents();
    void callsAndMessagesOut();
    void refusalsReachTheUser_data();
    void refusalsReachTheUser();

    void realDaemonWithoutModem();

private:
    bool startMock();
    void stopMock();
    // With fromSettings the source is chosen by [device] source= in host.ini.
    bool startHost(bool fromSettings = false);
    void stopHost();
    QVariant mock(const QString &method, const QVariantList &args = {});
    bool addModem(const QVariantMap &properties = {});
    QString addCall(int direction, const QString &number, int state);
    void setCallState(const QString &path, int state);

    // Declared in the order of need: the host uses the mock, the bus and the files in the
    // directory. Members are destroyed in reverse, so the host goes first, the same order that
    // cleanup follows.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PrivateBus> m_bus;
    std::unique_ptr<QProcess> m_mock;
    std::unique_ptr<HostSession> m_session;
    // What the host would have shown in message boxes during the current test, in order.
    QList<MessageRequest> m_messages;
};

void tst_ModemManager::initTestCase()
{
    QVERIFY2(DSC_ModemSupported(), "the device service was built without ModemManager");
    // Registered once for the whole run, before any host exists. The list is therefore shared by
    // all tests, and init has to clear it.
    QCOMPARE(UTPS_DevSrv_RegisterDevMgrCallback(recordEvent), int(DSC_OK));
    QCOMPARE(UTPS_DevSrv_RegisterDevInitEventCallback(recordEvent), int(DSC_OK));
}

// Runs before each data row too, so every row gets an empty directory, and with it an empty
// database, and a bus of its own.
void tst_ModemManager::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_bus = std::make_unique<PrivateBus>();
    QVERIFY2(m_bus->start(), "no private dbus-daemon");
    m_messages.clear();
    // Answers each message box with OK at once and records it. Nobody is there to click, so an
    // open box would stop the test. The function refers to this object and is removed again in
    // cleanup.
    CommonUtils::SetMessageResponder([this](const MessageRequest &request) {
        m_messages.append(request);
        return int(QMessageBox::Ok);
    });
    clearEvents();
}

// Runs after failed tests too, with whatever they left running, so each step has to cope with
// something that was never started or is already stopped. Users go before what they use: host,
// mock, bus, directory.
void tst_ModemManager::cleanup()
{
    stopHost();
    stopMock();
    m_bus.reset();
    m_dir.reset();
    CommonUtils::SetMessageResponder({});
}

// Can be called again after stopMock within one test; the new mock knows nothing of earlier modems
// and calls, so these have to be added again.
bool tst_ModemManager::startMock()
{
    m_mock = std::make_unique<QProcess>();
    m_bus->startOn(*m_mock, QStringLiteral(DIALBRIDGE_SYSTEM_PYTHON),
                   {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
                    QStringLiteral(MODEMMANAGER_MOCK_TEMPLATE)});
    if (!m_mock->waitForStarted(10000))
        return false;
    QDeadlineTimer deadline(20000);
    // A started process isn't yet a service: Python has to load the template and claim the name
    // first. The wait ends early if the process dies, and qWait lets a host that is already
    // running handle its events meanwhile.
    while (!m_bus->hasOwner(kService)) {
        if (deadline.hasExpired() || m_mock->state() != QProcess::Running)
            return false;
        QTest::qWait(20);
    }
    return true;
}

// When the process ends, the bus drops its name, and that is how the host learns that the daemon
// is gone. Does nothing without a mock, so a test may stop it and leave cleanup to call this
// again.
void tst_ModemManager::stopMock()
{
    if (!m_mock)
        return;
    m_mock->terminate();
    // Asks politely first and kills only if the process is still there after five seconds.
    if (!m_mock->waitForFinished(5000)) {
        m_mock->kill();
        m_mock->waitForFinished(5000);
    }
    m_mock.reset();
}

// The database keeps its path for the whole test, so a second start finds the calls of the first.
// That is what the restart tests build on.
bool tst_ModemManager::startHost(bool fromSettings)
{
    m_session = std::make_unique<HostSession>();
    HostSession::Config config;
    config.deviceDb = m_dir->filePath(QStringLiteral("modem.db"));
    config.settingsFile = m_dir->filePath(QStringLiteral("host.ini"));
    config.interactive = false;
    if (fromSettings) {
        // The block ends before the host starts, and the destructor of QSettings writes the file,
        // so the host finds the entry when it reads host.ini.
        QSettings ini(config.settingsFile, QSettings::IniFormat);
        ini.setValue(QStringLiteral("device/source"), QStringLiteral("modemmanager"));
    } else {
        config.deviceSource = QStringLiteral("modemmanager");
    }
    // Points the host at the private bus; without it the host would have no way to find the mock.
    config.modemBus = m_bus->address();
    QString error;
    int code = 0;
    if (!m_session->start(config, &error, &code)) {
        qWarning("host did not start (%d): %s", code, qPrintable(error));
        return false;
    }
    m_session->window()->show();
    return QTest::qWaitForWindowExposed(m_session->window());
}

// Safe to call when no host runs, as happens in cleanup after a test has stopped the host itself.
void tst_ModemManager::stopHost()
{
    if (m_session)
        m_session->stop();
    m_session.reset();
}

// Calls a control method of the mock and blocks until the answer is there, without running the
// event loop. An invalid QVariant means failure; a reply without arguments becomes true, so
// callers can test isValid() whether or not the method returns something.
QVariant tst_ModemManager::mock(const QString &method, const QVariantList &args)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kManager, kMock, method);
    call.setArguments(args);
    const QDBusMessage reply = m_bus->connection().call(call, QDBus::Block, 20000);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qWarning("mock %s: %s", qPrintable(method), qPrintable(reply.errorMessage()));
        return QVariant();
    }
    return reply.arguments().value(0, QVariant(true));
}

bool tst_ModemManager::addModem(const QVariantMap &properties)
{
    return mock(QStringLiteral("AddModem"), {properties}).isValid();
}

// Returns the object path under which the mock lists the call, which setCallState needs later. The
// path is empty if the mock refused.
QString tst_ModemManager::addCall(int direction, const QString &number, int state)
{
    return mock(QStringLiteral("AddCall"), {direction, number, state})
        .value<QDBusObjectPath>()
        .path();
}

// A failing QVERIFY in here leaves only this helper: the test is marked as failed, but its caller
// runs on. The path is wrapped in QDBusObjectPath because D-Bus has a type of its own for paths,
// and a plain string would not match it.
void tst_ModemManager::setCallState(const QString &path, int state)
{
    QVERIFY(
        mock(QStringLiteral("SetCallState"), {QVariant::fromValue(QDBusObjectPath(path)), state})
            .isValid());
}

void tst_ModemManager::callsIntoHistory_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("number");
    // The first state is the one the call appears with, the others follow in turn. An incoming
    // call that never becomes Active ends up missed and unread; an outgoing one counts as dialled,
    // answered or not.
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("unread");

    QTest::newRow("incoming answered")
        << int(Incoming) << QStringLiteral("+4930123456")
        << QList<int>{RingingIn, Active, Terminated} << int(UTPS_CALLLOG_RECEIVED) << 0;
    QTest::newRow("incoming rang and stopped")
        << int(Incoming) << QStringLiteral("+4930123456") << QList<int>{RingingIn, Terminated}
        << int(UTPS_CALLLOG_MISSED) << 1;
    QTest::newRow("outgoing") << int(Outgoing) << QStringLiteral("0301234567")
                              << QList<int>{Dialing, RingingOut, Active, Terminated}
                              << int(UTPS_CALLLOG_DIALED) << 0;
    QTest::newRow("outgoing never answered")
        << int(Outgoing) << QStringLiteral("0301234567")
        << QList<int>{Dialing, RingingOut, Terminated} << int(UTPS_CALLLOG_DIALED) << 0;
    // A caller without a number must still be stored, with an empty number.
    QTest::newRow("withheld number")
        << int(Incoming) << QString() << QList<int>{RingingIn, Terminated}
        << int(UTPS_CALLLOG_MISSED) << 1;
}

void tst_ModemManager::callsIntoHistory()
{
    QFETCH(int, direction);
    QFETCH(QString, number);
    QFETCH(QList<int>, states);
    QFETCH(int, kind);
    QFETCH(int, unread);

    QVERIFY(startMock());
    QVERIFY(addModem());
    QVERIFY(startHost());
    QVERIFY(ModemHost::eventLoopIsGlib());
    QTRY_VERIFY(modemState().present && modemState().registered);
    QCOMPARE(count(-1), 0); // no demo history for a real modem
    QTRY_COMPARE(m_session->window()->shownCallRows(), 0);

    // takeFirst also removes the state from the list, so the loop below goes on with the second
    // one.
    const QString path = addCall(direction, number, states.takeFirst());
    QTRY_COMPARE(modemState().calls, 1);
    for (int state : states) {
        if (state == Terminated)
            QTest::qWait(1100); // a second of talk, so the duration shows it
        setCallState(path, state);
        // Gives the host time to see each state by itself, so that Active isn't overtaken by the
        // next change.
        if (state != Terminated)
            QTest::qWait(50);
    }
    QTRY_COMPARE(count(-1), 1);
    QCOMPARE(count(kind), 1);
    const _UTPS_ST_CALL_LOG log = calls(kind).value(0);
    QCOMPARE(numberOf(log), number);
    QCOMPARE(int(log.unread), unread);
    QCOMPARE(log.mediaKind, int(UTPS_MEDIA_VOICE));
    const bool talked = states.contains(Active);
    // Times are whole seconds, and the wait before Terminated makes a talk last at least one. A
    // call that only rang has an end equal to its start, although it rang for more than a second
    // here.
    QVERIFY2(talked ? log.endTime > int32_t(log.startTime) : log.endTime == int32_t(log.startTime),
             qPrintable(QStringLiteral("start %1 end %2").arg(log.startTime).arg(log.endTime)));
    QVERIFY(qAbs(qint64(log.startTime) - QDateTime::currentSecsSinceEpoch()) < 60);

    // The plug-in lists it, and the status bar counts it while unread.
    QTRY_COMPARE(m_session->window()->shownCallRows(), 1);
    // The row for an answered call expects 0, so this also checks that received and dialled calls
    // don't raise the count.
    QTRY_COMPARE(m_session->peers()->statusBar()->unreadMissedCalls(), unread);
    QCOMPARE(modemState().calls, 0);
}

void tst_ModemManager::callListedTwiceStoredOnce()
{
    QVERIFY(startMock());
    QVERIFY(addModem());
    QVERIFY(startHost());
    QTRY_VERIFY(modemState().present);
    const QString path = addCall(Incoming, QStringLiteral("+4930999"), RingingIn);
    QTRY_COMPARE(modemState().calls, 1);
    QVERIFY(mock(QStringLiteral("AnnounceCallAgain"), {QVariant::fromValue(QDBusObjectPath(path))})
                .isValid());
    // A second entry would need a moment to appear, so the test gives it time before it checks
    // that the count is still 1.
    QTest::qWait(200);
    QCOMPARE(modemState().calls, 1);
    setCallState(path, Terminated);
    QTRY_COMPARE(count(-1), 1);
    // Listed again once it has ended: still one call.
    QVERIFY(mock(QStringLiteral("AnnounceCallAgain"), {QVariant::fromValue(QDBusObjectPath(path))})
                .isValid());
    QTest::qWait(300);
    QCOMPARE(count(-1), 1);
    QCOMPARE(count(UTPS_CALLLOG_MISSED), 1);
    QTRY_COMPARE(m_session->window()->shownCallRows(), 1);
    QTRY_COMPARE(m_session->peers()->statusBar()->unreadMissedCalls(), 1);
}

void tst_ModemManager::daemonRestartsMidCall()
{
    QVERIFY(startMock());
    QVERIFY(addModem());
    QVERIFY(startHost());
    QTRY_VERIFY(modemState().present);
    const QString number = QStringLiteral("+4930777");
    const QString path = addCall(Incoming, number, RingingIn);
    QTRY_COMPARE(modemState().calls, 1);
    setCallState(path, Active);
    // More than a second, so that the start in whole seconds is surely smaller than beforeRestart.
    // For example, a call seen at 10.9 is stored as 10, and the time taken at 12.0 is 12.
    QTest::qWait(1100);
    const qint64 beforeRestart = QDateTime::currentSecsSinceEpoch();

    stopMock();
    // The host must notice the loss before the daemon returns; otherwise the test would not cover
    // the gap.
    QTRY_VERIFY(!modemState().daemon);
    QCOMPARE(count(-1), 0); // the call has not ended
    QTRY_COMPARE(devStatus(), 0);
    QVERIFY(startMock());
    QVERIFY(addModem());
    // The restarted daemon lists the call again, under another path.
    const QString again = addCall(Incoming, number, Active);
    QTRY_COMPARE(modemState().calls, 1);
    QTRY_COMPARE(devStatus(), int(UTPS_DEV_STATUS_READY));
    // Again more than a second, this time so that the end is later than beforeRestart.
    QTest::qWait(1100);
    setCallState(again, Terminated);

    // One entry for both paths: the host has joined the two listings into one call, so the path
    // can't be what identifies it.
    QTRY_COMPARE(count(-1), 1);
    QCOMPARE(count(UTPS_CALLLOG_RECEIVED), 1);
    const _UTPS_ST_CALL_LOG log = calls(UTPS_CALLLOG_RECEIVED).value(0);
    QCOMPARE(numberOf(log), number);
    QVERIFY2(log.startTime < beforeRestart, "the call keeps the start seen before the restart");
    QVERIFY(log.endTime > int32_t(beforeRestart));
    QTRY_COMPARE(m_session->window()->shownCallRows(), 1);
    QCOMPARE(m_session->peers()->statusBar()->unreadMissedCalls(), 0);
}

// A call lost with the daemon ends when the daemon went, at the latest when the host stops.
void tst_ModemManager::daemonGoneWhenHostStops()
{
    QVERIFY(startMock());
    QVERIFY(addModem());
    QVERIFY(startHost());
    QTRY_VERIFY(modemState().present);
    const QString path = addCall(Incoming, QStringLiteral("+4930666"), RingingIn);
    QTRY_COMPARE(modemState().calls, 1);
    setCallState(path, Active);
    QTest::qWait(1100);
    stopMock();
    QTRY_VERIFY(!modemState().daemon);
    // Taken after the host has noticed the loss, so it is an upper limit for the end of the call.
    // The time until the host stops must not count as talk.
    const qint64 gone = QDateTime::currentSecsSinceEpoch();
    QCOMPARE(count(-1), 0);
    stopHost();

    // No mock runs this time. The host has to come up without a daemon and still show the stored
    // call. The count is checked without a retry, so the call must be in the database by the time
    // the host is up.
    QVERIFY(startHost());
    QCOMPARE(count(-1), 1);
    const _UTPS_ST_CALL_LOG log = calls(UTPS_CALLLOG_RECEIVED).value(0);
    QCOMPARE(numberOf(log), QStringLiteral("+4930666"));
    QVERIFY(log.endTime > int32_t(log.startTime));
    QVERIFY(log.endTime <= int32_t(gone));
    QTRY_COMPARE(m_session->window()->shownCallRows(), 1);
}

void tst_ModemManager::modemRemovedMidCall()
{
    QVERIFY(startMock());
    QVERIFY(addModem());
    QVERIFY(startHost());
    QTRY_VERIFY(modemState().present);
    // The device must have been ready first, or the statuses of 0 further down would prove
    // nothing.
    QTRY_COMPARE(devStatus(), int(UTPS_DEV_STATUS_READY));
    const QString path = addCall(Incoming, QStringLiteral("+4930555"), RingingIn);
    QTRY_COMPARE(modemState().calls, 1);

    QVERIFY(mock(QStringLiteral("RemoveModem")).isValid());
    QTRY_VERIFY(!modemState().present);
    // The call ended with the modem: it rang and was never answered.
    QTRY_COMPARE(count(UTPS_CALLLOG_MISSED), 1);
    QCOMPARE(count(-1), 1);
    // The event tells plug-ins that the device can't be used any more; the statuses read below
    // have to agree with it.
    QTRY_COMPARE(lastEvent(), int(UTPS_EVENT_DEV_SIM_NOT_AVAILABLE));
    QCOMPARE(devStatus(), 0);
    QCOMPARE(netStatus(), 0);
    QTRY_COMPARE(m_session->window()->modemPanel()->summary(), QStringLiteral("No modem"));
    QTRY_COMPARE(m_session->window()->shownCallRows(), 1);
    QTRY_COMPARE(m_session->peers()->statusBar()->unreadMissedCalls(), 1);
    QVERIFY(!m_session->peers()->statusBar()->GetNetworkStatus());
    Q_UNUSED(path);
}

void tst_ModemManager::hostRestartsMidCall()
{
    QVERIFY(startMock());
    QVERIFY(addModem());
    QVERIFY(startHost());
    QTRY_VERIFY(modemState().present);
    const QString path = addCall(Outgoing, QStringLiteral("+4930444"), Dialing);
    QTRY_COMPARE(modemState().calls, 1);
    setCallState(path, Active);
    QTest::qWait(1100);
    const qint64 beforeRestart = QDateTime::currentSecsSinceEpoch();
    // Only the host goes away; the mock keeps the call under the same path. The new host has to
    // find it there and join it to what it knew before the stop.
    stopHost();
    QVERIFY(startHost());
    QTRY_COMPARE(modemState().calls, 1);
    setCallState(path, Terminated);
    QTRY_COMPARE(count(UTPS_CALLLOG_DIALED), 1);
    // Had the second host taken its own start as the beginning of the call, this time would not
    // lie before the restart.
    QVERIFY(calls(UTPS_CALLLOG_DIALED).value(0).startTime < beforeRestart);
    // A third start finds the ended call still listed and stores nothing more.
    stopHost();
    QVERIFY(startHost());
    QTRY_VERIFY(modemState().present);
    QTest::qWait(300);
    QCOMPARE(count(-1), 1);
}

void tst_ModemManager::modemStateToDeviceEvents_data()
{
    // The state and the failure reason are ModemManager's numbers, for example 8 registered, 11
    // connected and -1 failed. The reason counts only with -1, where 2 is a missing SIM and 3 a
    // SIM error.
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("failedReason");
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("deviceStatus");
    QTest::addColumn<int>("serviceStatus");
    QTest::addColumn<int>("sim");
    QTest::addColumn<bool>("messaging");

    QTest::newRow("registered") << 8 << 0 << int(UTPS_EVENT_DEV_DEVICE_INIT_FINISH_2)
                                << int(UTPS_DEV_STATUS_READY) << int(UTPS_NET_SERVICE_AVAILABLE)
                                << int(DSC_SIM_READY) << true;
    QTest::newRow("connected") << 11 << 0 << int(UTPS_EVENT_DEV_DEVICE_INIT_FINISH_2)
                               << int(UTPS_DEV_STATUS_READY) << int(UTPS_NET_SERVICE_AVAILABLE)
                               << int(DSC_SIM_READY) << true;
    // Ready and served are two things: from disabled upwards the device is ready, but network
    // service and messaging come only with registration.
    QTest::newRow("enabled, searching")
        << 7 << 0 << int(UTPS_EVENT_DEV_DEVICE_INIT_FINISH_2) << int(UTPS_DEV_STATUS_READY) << 0
        << int(DSC_SIM_READY) << false;
    QTest::newRow("disabled") << 3 << 0 << int(UTPS_EVENT_DEV_DEVICE_INIT_FINISH_2)
                              << int(UTPS_DEV_STATUS_READY) << 0 << int(DSC_SIM_READY) << false;
    QTest::newRow("SIM locked") << 2 << 0 << int(UTPS_EVENT_DEV_SIM_NOT_AVAILABLE) << 0 << 0
                                << int(DSC_SIM_LOCKED) << false;
    QTest::newRow("SIM missing") << -1 << 2 << int(UTPS_EVENT_DEV_SIM_REMOVED) << 0 << 0
                                 << int(DSC_SIM_MISSING) << false;
    QTest::newRow("SIM failed") << -1 << 3 << int(UTPS_EVENT_DEV_REJECT) << 0 << 0
                                << int(DSC_SIM_FAILED) << false;
    QTest::newRow("initializing") << 1 << 0 << int(UTPS_EVENT_DEV_SIM_NOT_AVAILABLE) << 0 << 0
                                  << int(DSC_SIM_UNKNOWN) << false;
}

void tst_ModemManager::modemStateToDeviceEvents()
{
    QFETCH(int, state);
    QFETCH(int, failedReason);
    QFETCH(int, event);
    QFETCH(int, deviceStatus);
    QFETCH(int, serviceStatus);
    QFETCH(int, sim);
    QFETCH(bool, messaging);

    // The modem starts the other way round, so that the change is an event.
    const bool ready = deviceStatus == UTPS_DEV_STATUS_READY;
    QVERIFY(startMock());
    QVERIFY(addModem(
        {{QStringLiteral("State"), ready ? -1 : 8},
         {QStringLiteral("StateFailedReason"), QVariant::fromValue(uint(ready ? 2 : 0))}}));
    QVERIFY(startHost());
    QTRY_VERIFY(modemState().present);
    // Waits until the start state has arrived before the events are cleared, so that lastEvent
    // below can only come from the change.
    QTRY_COMPARE(devStatus(), ready ? 0 : int(UTPS_DEV_STATUS_READY));
    clearEvents();

    // The reason is sent as an unsigned number and the state as a signed one, the D-Bus types that
    // these properties have in ModemManager.
    QVERIFY(
        mock(QStringLiteral("SetModem"), {QStringLiteral("org.freedesktop.ModemManager1.Modem"),
                                          QVariantMap{{QStringLiteral("State"), state},
                                                      {QStringLiteral("StateFailedReason"),
                                                       QVariant::fromValue(uint(failedReason))}}})
            .isValid());
    QTRY_COMPARE(modemState().sim, sim);
    QTRY_COMPARE(lastEvent(), event);
    QCOMPARE(devStatus(), deviceStatus);
    QCOMPARE(netStatus(), serviceStatus);
    QCOMPARE(modemState().registered != 0, serviceStatus == UTPS_NET_SERVICE_AVAILABLE);
    QCOMPARE(modemState().messaging != 0, messaging);
    QTRY_COMPARE(m_session->peers()->messaging()->IsSendAvailable(), messaging);
    QTRY_COMPARE(m_session->peers()->statusBar()->GetNetworkStatus(),
                 serviceStatus == UTPS_NET_SERVICE_AVAILABLE);
    // Compared with the text made from the same state, so the panel must have followed the last
    // change, whatever the wording is.
    QTRY_COMPARE(m_session->window()->modemPanel()->summary(), modemSummaryText(modemState()));
    if (sim == DSC_SIM_MISSING)
        QCOMPARE(m_session->window()->modemPanel()->summary(),
                 QStringLiteral("The modem has no SIM card"));
}

void tst_ModemManager::callsAndMessagesOut()
{
    QVERIFY(startMock());
    QVERIFY(addModem());
    QVERIFY(startHost());
    QTRY_VERIFY(modemState().registered);

    // What CommonUtils::MakeCall reaches: the voice call service.
    m_session->peers()->voiceCall()->PlaceCall(QStringLiteral("+4930111"), 0);
    QTRY_COMPARE(mock(QStringLiteral("StartedCalls")).toStringList(),
                 QStringList{QStringLiteral("+4930111")});
    QTRY_COMPARE(modemState().calls, 1);
    // The call was created by the host, so the test doesn't know its path and asks the modem for
    // its list, over the interface that the real service offers too.
    QDBusInterface voice(kService, kModem,
                         QStringLiteral("org.freedesktop.ModemManager1.Modem.Voice"),
                         m_bus->connection());
    const QDBusReply<QList<QDBusObjectPath>> listed = voice.call(QStringLiteral("ListCalls"));
    QVERIFY(listed.isValid());
    QCOMPARE(listed.value().size(), 1);
    setCallState(listed.value().constFirst().path(), Active);
    // Both changes are sent without a pause, and the call must still be stored once, as dialled.
    setCallState(listed.value().constFirst().path(), Terminated);
    QTRY_COMPARE(count(UTPS_CALLLOG_DIALED), 1);
    QCOMPARE(numberOf(calls(UTPS_CALLLOG_DIALED).value(0)), QStringLiteral("+4930111"));

    // The message editor's Send, to two recipients.
    emit m_session->peers()->messaging()->messageSent(QStringLiteral("+4930111;+4930222"),
                                                      QStringLiteral("Grüße <b>x</b>"));
    // The unpacking below begins with beginArray, so the test first waits until the reply really
    // holds an array.
    QTRY_COMPARE(mock(QStringLiteral("SentMessages")).value<QDBusArgument>().currentType(),
                 int(QDBusArgument::ArrayType));
    QList<QPair<QString, QString>> sent;
    // The lambda runs anew at each retry, so the list is cleared first; otherwise messages already
    // read would be counted twice. The values must be taken out in the order of their D-Bus types:
    // an array of structures of two strings.
    QTRY_VERIFY([&] {
        sent.clear();
        const QDBusArgument arg = mock(QStringLiteral("SentMessages")).value<QDBusArgument>();
        arg.beginArray();
        while (!arg.atEnd()) {
            QString number;
            QString text;
            arg.beginStructure();
            arg >> number >> text;
            arg.endStructure();
            sent.append({number, text});
        }
        arg.endArray();
        return sent.size() == 2;
    }());
    QCOMPARE(sent.value(0).first, QStringLiteral("+4930111"));
    QCOMPARE(sent.value(1).first, QStringLiteral("+4930222"));
    // Umlauts and angle brackets arrive unchanged: the text is sent as typed and not treated as
    // markup.
    QCOMPARE(sent.value(0).second, QStringLiteral("Grüße <b>x</b>"));
    QVERIFY(m_messages.isEmpty());
}

void tst_ModemManager::refusalsReachTheUser_data()
{
    QTest::addColumn<QString>("language");
    // Two values, unregistered and removed, change the modem's state beforehand. The others are
    // names of modem methods that the mock is told to fail, with the error text No carrier.
    QTest::addColumn<QString>("refusal"); // what the modem does
    QTest::addColumn<bool>("message");
    QTest::addColumn<QString>("caption");
    // Only a part of the message. The recipient's number has to be in it as well, which the test
    // checks for every row.
    QTest::addColumn<QString>("says");

    QTest::newRow("call: modem's error")
        << QStringLiteral("en") << QStringLiteral("CreateCall") << false
        << QStringLiteral("Call not placed") << QStringLiteral("The modem refused: No carrier");
    QTest::newRow("call: not registered")
        << QStringLiteral("en") << QStringLiteral("unregistered") << false
        << QStringLiteral("Call not placed")
        << QStringLiteral("The modem is not registered with a network.");
    QTest::newRow("call: no modem")
        << QStringLiteral("en") << QStringLiteral("removed") << false
        << QStringLiteral("Call not placed") << QStringLiteral("No modem");
    QTest::newRow("message: modem's error")
        << QStringLiteral("en") << QStringLiteral("Send") << true
        << QStringLiteral("Message not sent") << QStringLiteral("The modem refused: No carrier");
    QTest::newRow("call: German") << QStringLiteral("de") << QStringLiteral("unregistered") << false
                                  << QStringLiteral("Anruf nicht getätigt")
                                  << QStringLiteral("nicht in einem Netz angemeldet");
    // A right-to-left language, with the message path in place of the call path.
    QTest::newRow("message: Arabic")
        << QStringLiteral("ar") << QStringLiteral("removed") << true
        << QStringLiteral("لم تُرسل الرسالة") << QStringLiteral("لا يوجد مودم");
}

void tst_ModemManager::refusalsReachTheUser()
{
    QFETCH(QString, language);
    QFETCH(QString, refusal);
    QFETCH(bool, message);
    QFETCH(QString, caption);
    QFETCH(QString, says);

    QVERIFY(startMock());
    QVERIFY(addModem());
    QVERIFY(startHost());
    QTRY_VERIFY(modemState().registered);
    QVERIFY(m_session->window()->setLanguage(language));
    if (refusal == QLatin1String("unregistered")) {
        QVERIFY(
            mock(QStringLiteral("SetModem"), {QStringLiteral("org.freedesktop.ModemManager1.Modem"),
                                              QVariantMap{{QStringLiteral("State"), 6}}})
                .isValid());
        QTRY_VERIFY(!modemState().registered);
    } else if (refusal == QLatin1String("removed")) {
        QVERIFY(mock(QStringLiteral("RemoveModem")).isValid());
        // The host must know of the removal before the attempt, or the refusal could carry another
        // reason.
        QTRY_VERIFY(!modemState().present);
    } else {
        QVERIFY(
            mock(QStringLiteral("FailNext"), {refusal, QStringLiteral("No carrier")}).isValid());
    }
    // Only the message caused by the attempt below may count, not one shown while the state
    // changed.
    m_messages.clear();
    if (message)
        emit m_session->peers()->messaging()->messageSent(QStringLiteral("+4930111"),
                                                          QStringLiteral("hi"));
    else
        m_session->peers()->voiceCall()->PlaceCall(QStringLiteral("+4930111"), 0);
    QTRY_COMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.constFirst().caption, caption);
    QVERIFY2(m_messages.constFirst().text.contains(says), qPrintable(m_messages.constFirst().text));
    QVERIFY(m_messages.constFirst().text.contains(QStringLiteral("+4930111")));
    // A refused attempt is no call, so it leaves nothing in the history.
    QCOMPARE(count(-1), 0);
}

// The real daemon on a bus of the test's own, with no modem: the host starts, says so and
// keeps running while the daemon stops and starts again.
void tst_ModemManager::realDaemonWithoutModem()
{
    QProcess daemon;
    const QStringList arguments = {
        QStringLiteral("--test-session"), QStringLiteral("--test-no-udev"),
        QStringLiteral("--no-auto-scan"), QStringLiteral("--log-level=ERR")};
    m_bus->startOn(daemon, QStringLiteral(DIALBRIDGE_MODEMMANAGER_DAEMON), arguments);
    QVERIFY(daemon.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(m_bus->hasOwner(kService), 20000);

    // The only test that chooses the source in host.ini, so it covers that way of configuring the
    // host as well.
    QVERIFY(startHost(true));
    ModemPanel *panel = m_session->window()->modemPanel();
    QVERIFY(panel);
    // The modem panel stands where the simulated device's was.
    QVERIFY(panel->isVisible());
    QVERIFY(!m_session->window()->devicePanel()->isVisible());
    QTRY_VERIFY(modemState().daemon);
    // A running daemon without a modem and a stopped daemon have different texts, so the user can
    // tell which of the two is the case.
    QTRY_COMPARE(panel->summary(), QStringLiteral("No modem"));
    QCOMPARE(devStatus(), 0);
    QCOMPARE(netStatus(), 0);
    QVERIFY(!m_session->peers()->statusBar()->GetNetworkStatus());

    daemon.terminate();
    QVERIFY(daemon.waitForFinished(10000));
    QTRY_VERIFY(!modemState().daemon);
    QTRY_COMPARE(panel->summary(), QStringLiteral("No modem: ModemManager is not running"));
    QVERIFY(m_session->window()->isVisible());

    // The same QProcess can be started again because it has finished. The host must find the
    // returned daemon by itself, without a restart.
    m_bus->startOn(daemon, QStringLiteral(DIALBRIDGE_MODEMMANAGER_DAEMON), arguments);
    QVERIFY(daemon.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(modemState().daemon, 20000);
    QTRY_COMPARE(panel->summary(), QStringLiteral("No modem"));

    // A call attempt must end in a message to the user even though no modem has ever been there.
    m_session->peers()->voiceCall()->PlaceCall(QStringLiteral("+4930111"), 0);
    QTRY_COMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.constFirst().text.contains(QStringLiteral("No modem")));

    // The host goes before the daemon it watches. The daemon is ended here because cleanup knows
    // only the mock.
    stopHost();
    daemon.terminate();
    QVERIFY(daemon.waitForFinished(10000));
}

QTEST_MAIN(tst_ModemManager)
#include "tst_modemmanager.moc"
