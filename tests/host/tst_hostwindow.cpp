// The host application in process, as its user drives it: the embedded call log over a fresh
// demo database, the device panel's missed call and the status bar's unread count, language
// switches, switching away and back, quitting, and a second start on the same database.

#include "DevicePanel.h"
#include "HostSession.h"
#include "HostWindow.h"
#include "JournalModel.h"
#include "JournalView.h"
#include "PluginHost.h"

#include <Peers.h>

#include <devservice/devservice_control.h>
#include <host/Change.h>
#include <host/CommonUtils.h>
#include <host/PluginIds.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

// Qt Test calls init() and cleanup() around each test function, and once per row for those with a
// _data() partner, so every row gets an empty folder and a session that is not yet started. Tests
// start it themselves, because some must first plant a lock, a damaged file or settings. They act
// through the window, its panel or the device functions, then compare what the window, the peers
// and the device each report.
class tst_HostWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startShowsDemoHistory();
    void missedCallCountsUntilRead();
    void languageSwitch_data();
    void languageSwitch();
    void switchAwayAndBack();
    void panelMessagesKeepNumbersInOrder_data();
    void panelMessagesKeepNumbersInOrder();
    void secondStartKeepsHistory();
    void panelNotifies_data();
    void panelNotifies();
    void panelPhoneBookAndFaults();
    void withheldCallReachesLists_data();
    void withheldCallReachesLists();
    void journalListsTheCallLogsDeviceCalls();
    void statusBarFollowsTheDevice_data();
    void statusBarFollowsTheDevice();
    void secondStartIsToldInABox_data();
    void secondStartIsToldInABox();
    void damagedDatabaseBoxSpeaksTheLanguage_data();
    void damagedDatabaseBoxSpeaksTheLanguage();
    void readOnlyHistoryIsToldAndOffersNoChange();
    void settingsResetIsToldAboveThePages();

private:
    bool start();
    // The table stays owned by the plug-in's window; the pointer is good only while the session
    // runs.
    QTableWidget *shownTable() const;
    QList<QWidget *> embedded() const;

    // Declared before the session, so that destruction in reverse order also ends the session
    // before its folder goes.
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<HostSession> m_session;
};

void tst_HostWindow::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    // Only constructed here: a test that needs files in place can still write them before
    // starting.
    m_session = std::make_unique<HostSession>();
}

void tst_HostWindow::cleanup()
{
    // The session goes first, since its database and settings file lie in the folder that m_tmp
    // removes below.
    m_session.reset();
    // The box tests install a responder that refers to a list local to the test, so it must not
    // stay for the next one.
    CommonUtils::SetMessageResponder({});
    // The language is set by a static call and not on the session, so a test that ended early in
    // German or Arabic would hand it on.
    Change::SetLanguage(QStringLiteral("en"));
    m_tmp.reset();
}

// Returns a bool because QVERIFY leaves only the function it stands in; callers wrap the call in
// QVERIFY. The paths are the same on each call within a test, so a second start finds the database
// and settings the first one left.
bool tst_HostWindow::start()
{
    HostSession::Config config;
    config.deviceDb = m_tmp->filePath(QStringLiteral("device.db"));
    config.settingsFile = m_tmp->filePath(QStringLiteral("host.ini"));
    // A failed start then raises no message box, which would wait for somebody to answer it.
    config.interactive = false;
    QString error;
    int code = 0;
    if (!m_session->start(config, &error, &code)) {
        // The caller's QVERIFY reports only that start() was false, so the code and the reason are
        // logged here.
        qWarning("host did not start (%d): %s", code, qPrintable(error));
        return false;
    }
    m_session->window()->show();
    // shownTable(), embedded() and the mouse clicks need a window that is really on screen, not
    // one merely asked to show.
    return QTest::qWaitForWindowExposed(m_session->window());
}

QTableWidget *tst_HostWindow::shownTable() const
{
    const QList<QTableWidget *> tables =
        m_session->window()->pluginFrame()->findChildren<QTableWidget *>();
    // isVisible() is false as soon as any parent is hidden, so tables on pages that are not in
    // front are passed over.
    for (QTableWidget *table : tables) {
        if (table->isVisible())
            return table;
    }
    return nullptr;
}

// The plug-in's widgets that the host's frame shows.
QList<QWidget *> tst_HostWindow::embedded() const
{
    QList<QWidget *> shown;
    // Direct children only: with the plug-in's inner widgets included, switchAwayAndBack() could
    // not count on exactly one.
    const QList<QWidget *> children = m_session->window()->pluginFrame()->findChildren<QWidget *>(
        QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (child->isVisible())
            shown.append(child);
    }
    return shown;
}

void tst_HostWindow::startShowsDemoHistory()
{
    QVERIFY(start());
    QVERIFY(m_session->database().wasSeeded());
    int stored = 0;
    // A kind of -1 counts the calls of every kind; a UTPS_CALLLOG_ value in its place counts that
    // kind alone.
    QCOMPARE(DSC_CountCalls(-1, &stored), int(DSC_OK));
    QVERIFY(stored > 0);
    // The all-calls list is shown first, with every stored call.
    QTRY_COMPARE(m_session->window()->shownCallRows(), stored);
    QVERIFY(m_session->plugin()->isShown());
    QVERIFY(!embedded().isEmpty());

    // The device's own count is the reference; the peer and the visible text must both agree with
    // it.
    const int unread = deviceUnreadMissedCalls();
    QVERIFY2(unread > 0, "the demo history has unread missed calls");
    QCOMPARE(m_session->peers()->statusBar()->unreadMissedCalls(), unread);
    QVERIFY(m_session->window()->statusMissedText().contains(QString::number(unread)));
}

void tst_HostWindow::missedCallCountsUntilRead()
{
    QVERIFY(start());
    HostWindow *window = m_session->window();
    StatusBarPeer *statusBar = m_session->peers()->statusBar();
    // The list fills after the window appears. Taking the numbers below too early could make 0 the
    // row count to compare with.
    QTRY_VERIFY(window->shownCallRows() > 0);
    const int rowsBefore = window->shownCallRows();
    const int unreadBefore = statusBar->unreadMissedCalls();

    const QString number = QStringLiteral("+49 30 5550199");
    auto *numberBox = window->findChild<QComboBox *>(QStringLiteral("DialBridgeHost_Number"));
    QVERIFY(numberBox);
    numberBox->setEditText(number);
    auto *missed = window->findChild<QPushButton *>(QStringLiteral("DialBridgeHost_MissedCall"));
    QVERIFY(missed);
    QTest::mouseClick(missed, Qt::LeftButton);

    // Compared without waiting: the count must be right when the click returns, while the list
    // below may follow a little later.
    QCOMPARE(statusBar->unreadMissedCalls(), unreadBefore + 1);
    QVERIFY(window->statusMissedText().contains(QString::number(unreadBefore + 1)));
    QTRY_COMPARE(window->shownCallRows(), rowsBefore + 1);

    // Selecting the new call marks it read; the status bar drops by what the plug-in reports.
    QTableWidget *table = shownTable();
    QVERIFY(table);
    // A partial match, so the cell may show more than the number.
    const QList<QTableWidgetItem *> hits = table->findItems(number, Qt::MatchContains);
    QVERIFY2(!hits.isEmpty(), "the new call is listed");
    // markedReadTotal() is a running total, so only its growth from here on belongs to this click.
    const int marked = statusBar->markedReadTotal();
    const QRect cell = table->visualItemRect(hits.constFirst());
    // visualItemRect() is in the viewport's coordinates, so the click has to go to the viewport
    // and not to the table.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTRY_VERIFY(statusBar->markedReadTotal() > marked);
    // The expected count follows the plug-in's report instead of assuming one call. With 3 unread
    // before, the new call makes 4; a report of 1 leaves 3, a report of 2 leaves 2.
    const int reported = statusBar->markedReadTotal() - marked;
    QCOMPARE(statusBar->unreadMissedCalls(), unreadBefore + 1 - reported);
    QTRY_VERIFY(window->statusMissedText().contains(QString::number(unreadBefore + 1 - reported)));
}

void tst_HostWindow::languageSwitch_data()
{
    QTest::addColumn<QStringList>("languages");
    // The direction expected after the last language of the row, not after each switch.
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("German") << QStringList{QStringLiteral("de")} << Qt::LeftToRight;
    QTest::newRow("Arabic") << QStringList{QStringLiteral("ar")} << Qt::RightToLeft;
    // Shows that the right-to-left layout is undone again, not just switched on.
    QTest::newRow("Arabic and back")
        << QStringList{QStringLiteral("ar"), QStringLiteral("en")} << Qt::LeftToRight;
    QTest::newRow("all, twice") << QStringList{
        QStringLiteral("de"), QStringLiteral("ar"), QStringLiteral("en"), QStringLiteral("ar"),
        QStringLiteral("de")} << Qt::LeftToRight;
}

void tst_HostWindow::languageSwitch()
{
    QFETCH(QStringList, languages);
    QFETCH(Qt::LayoutDirection, direction);
    QVERIFY(start());
    HostWindow *window = m_session->window();
    QTRY_VERIFY(window->shownCallRows() > 0);
    const int rows = window->shownCallRows();
    // Taken before the first switch, as the text that the other languages must differ from.
    const QString englishTitle = window->windowTitle();

    // Created after the start, so notifications sent while starting are not counted.
    QSignalSpy notified(m_session->plugin(), &PluginHost::notified);
    for (const QString &language : languages)
        QVERIFY2(window->setLanguage(language), qPrintable(language));

    // Each switch reached the plug-in as its language notification, and it took it.
    QCOMPARE(notified.count(), languages.size());
    for (const QList<QVariant> &n : notified) {
        QCOMPARE(n.at(0).toInt(), HostNotify::LanguageChanged);
        // The third argument is the plug-in's answer, where 0 means it took the notification; the
        // first two are the id and its parameter.
        QCOMPARE(n.at(2).toInt(), 0);
    }
    QCOMPARE(QApplication::layoutDirection(), direction);
    QCOMPARE(window->layoutDirection(), direction);
    // A switch changes texts and layout but must neither lose nor repeat a call.
    QCOMPARE(window->shownCallRows(), rows);
    if (languages.constLast() == QLatin1String("en"))
        QCOMPARE(window->windowTitle(), englishTitle);
    else
        QVERIFY2(window->windowTitle() != englishTitle, "the host's own texts follow");

    // For the rows that already end in English this sets the current language once more, which
    // must succeed as well.
    QVERIFY(window->setLanguage(QStringLiteral("en")));
}

void tst_HostWindow::panelMessagesKeepNumbersInOrder_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shownNumber");
    // The plus sign, the brackets and the spaces have no strong direction of their own, so inside
    // right-to-left text the groups of this number could change places.
    const QString number = QStringLiteral("+44 (20) 7946 0958");
    QTest::newRow("en") << QStringLiteral("en") << number;
    QTest::newRow("de") << QStringLiteral("de") << number;
    // A left-to-right isolate: the number reads as typed inside the Arabic sentence.
    QTest::newRow("ar") << QStringLiteral("ar")
                        << QStringLiteral("\u2066") + number + QStringLiteral("\u2069");
}

void tst_HostWindow::panelMessagesKeepNumbersInOrder()
{
    QFETCH(QString, language);
    QFETCH(QString, shownNumber);
    QVERIFY(start());
    HostWindow *window = m_session->window();
    QVERIFY(window->setLanguage(language));
    DevicePanel *panel = window->devicePanel();
    QCOMPARE(panel->addCall(1, QStringLiteral("+44 (20) 7946 0958"), false), int(DSC_OK));
    // Translated only after setLanguage(), so it is in the language under test. The test thus does
    // not fix the wording of a translation, only where the number stands in it and with which
    // marks around it.
    const QString expected =
        QCoreApplication::translate("DialBridgeHost", "Missed call from %1 stored")
            .arg(shownNumber);
    QVERIFY2(panel->lastResult().contains(expected), qPrintable(panel->lastResult()));
    // With a missing translation the expected and the shown text would both be English and still
    // match; this check catches that.
    if (language != QLatin1String("en"))
        QVERIFY(!expected.startsWith(QLatin1String("Missed call"))); // translated
    QVERIFY(window->setLanguage(QStringLiteral("en")));
}

void tst_HostWindow::switchAwayAndBack()
{
    QVERIFY(start());
    HostWindow *window = m_session->window();
    PluginHost *plugin = m_session->plugin();
    QTRY_VERIFY(window->shownCallRows() > 0);
    const int rows = window->shownCallRows();

    // Several rounds, because something left over from a switch, such as a second embedded window,
    // shows only on a return.
    for (int round = 0; round < 3; ++round) {
        window->showConnection();
        QVERIFY(!plugin->isShown());
        QVERIFY2(embedded().isEmpty(), "a hidden plug-in shows nothing in the frame");

        QVERIFY(window->showCallLog());
        QVERIFY(plugin->isShown());
        // Exactly one: coming back must neither leave the frame empty nor add another window
        // beside the first.
        QCOMPARE(embedded().size(), 1);
        QTRY_COMPARE(window->shownCallRows(), rows);
    }

    // The embedded window follows the frame's size.
    window->resize(HostWindow::DefaultWidth + 120, HostWindow::DefaultHeight + 60);
    QWidget *inner = embedded().constFirst();
    // contentsRect() leaves out the frame's border, so the inner window is compared with the space
    // it can really fill.
    QTRY_COMPARE(inner->size(), window->pluginFrame()->contentsRect().size());

    // Quitting: the plug-in is shut down in order, and its window goes with it.
    QPointer<QWidget> guard(inner);
    window->close();
    m_session->stop();
    // The QPointer turns null when the widget is deleted. A plain pointer could not tell, and the
    // frame is gone by now.
    QVERIFY(guard.isNull());
    QVERIFY(!m_session->window() && !m_session->plugin());
}

void tst_HostWindow::secondStartKeepsHistory()
{
    QVERIFY(start());
    QTRY_VERIFY(m_session->window()->shownCallRows() > 0);
    _UTPS_ST_CALL_LOG *logs = nullptr;
    int count = 0;
    QCOMPARE(UTPS_CallLogSrv_GetCallLogByType(UTPS_CALLLOG_DIALED, &logs, &count), int(DSC_OK));
    QVERIFY(count > 0);
    // The id is copied out because the list belongs to the service and is released on the next
    // line.
    const int deleted = logs[0].id;
    UTPS_CallLogSrv_ReleaseCallLog(logs);
    // With one call fewer, the history differs from fresh demo data, so a second seeding would
    // show in the count below.
    QCOMPARE(UTPS_CallLogSrv_DelCallLog(deleted), int(DSC_OK));
    int before = 0;
    QCOMPARE(DSC_CountCalls(-1, &before), int(DSC_OK));
    // The first session must let go of the database before the second start can take it.
    m_session->stop();

    QVERIFY(start());
    QVERIFY2(!m_session->database().wasSeeded(), "an existing database is not seeded again");
    int after = 0;
    QCOMPARE(DSC_CountCalls(-1, &after), int(DSC_OK));
    QCOMPARE(after, before);
    QTRY_COMPARE(m_session->window()->shownCallRows(), before);
    _UTPS_ST_CALL_LOG record{};
    // Equal totals alone would not prove that it is the deleted call that is missing, so it is
    // asked for by its id.
    QVERIFY(UTPS_CallLogSrv_GetCallLogByID(deleted, &record) != DSC_OK);
}

// What the device panel's controls tell the plug-in, and what the host shows of it.
void tst_HostWindow::panelNotifies_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("param");
    QTest::newRow("network off") << QStringLiteral("network-off") << HostNotify::NetworkStatus << 0;
    QTest::newRow("network on") << QStringLiteral("network-on") << HostNotify::NetworkStatus << 1;
    QTest::newRow("no video") << QStringLiteral("video-off") << HostNotify::ModemStatus << 0;
    QTest::newRow("no messaging") << QStringLiteral("sms-off") << HostNotify::SmsUnavailable << 0;
    QTest::newRow("messaging") << QStringLiteral("sms-on") << HostNotify::SmsAvailable << 0;
    QTest::newRow("open missed") << QStringLiteral("missed") << HostNotify::ShowMissedCalls << 0;
    // The 3 is the value the test hands to openListFromCallScreen(); it must arrive unchanged as
    // the parameter.
    QTest::newRow("received from call")
        << QStringLiteral("from-call") << HostNotify::LaunchCallLogFromCall << 3;
}

void tst_HostWindow::panelNotifies()
{
    QFETCH(QString, action);
    QFETCH(int, id);
    QFETCH(int, param);
    QVERIFY(start());
    DevicePanel *panel = m_session->window()->devicePanel();
    PeerSet *peers = m_session->peers();
    QSignalSpy notified(m_session->plugin(), &PluginHost::notified);

    if (action == QLatin1String("network-off") || action == QLatin1String("network-on")) {
        const bool on = action.endsWith(QLatin1String("on"));
        // The opposite state is set first, so that the call under test is a real change. For
        // "network-on" this switches off, forgets that notification, then switches on and expects
        // one with parameter 1.
        panel->setNetworkAvailable(!on);
        notified.clear();
        QCOMPARE(panel->setNetworkAvailable(on), int(DSC_OK));
        // The same state is asked for in three places: the peer the plug-in talks to, the device's
        // network service and the window's text.
        QCOMPARE(peers->statusBar()->GetNetworkStatus(), on);
        int service = -1;
        QCOMPARE(UTPS_NetSrv_GetSrvStatus(&service), int(DSC_OK));
        QCOMPARE(service == UTPS_NET_SERVICE_AVAILABLE, on);
        QCOMPARE(m_session->window()->statusNetworkText().contains(QStringLiteral("available")),
                 on);
    } else if (action == QLatin1String("video-off")) {
        panel->setVideoCapable(false);
    } else if (action.startsWith(QLatin1String("sms-"))) {
        const bool on = action.endsWith(QLatin1String("on"));
        panel->setMessagingAvailable(on);
        QCOMPARE(peers->messaging()->IsSendAvailable(), on);
    } else if (action == QLatin1String("missed")) {
        panel->openMissedCalls();
    } else {
        // Only the "from-call" row gets here.
        panel->openListFromCallScreen(3);
    }

    // Exactly one notification per action; a repeated one fails just like a missing one.
    QCOMPARE(notified.count(), 1);
    QCOMPARE(notified.at(0).at(0).toInt(), id);
    QCOMPARE(notified.at(0).at(1).toInt(), param);
    QCOMPARE(notified.at(0).at(2).toInt(), 0);
}

void tst_HostWindow::panelPhoneBookAndFaults()
{
    QVERIFY(start());
    DevicePanel *panel = m_session->window()->devicePanel();
    NotifyServicePeer *notify = m_session->peers()->notifyService();

    // A saved contact is in the device's phone book and its subscribers hear of it.
    const QByteArray number = "+49 40 5550123";
    // The tags would vanish if shown as rich text, the apostrophe tests quoting on the way to
    // storage, and the ë tests the encoding.
    const QString name = QStringLiteral("<b>Zoë</b> O'Neil");
    QCOMPARE(panel->saveContact(QString::fromLatin1(number), name), int(DSC_OK));
    char stored[128] = {};
    QCOMPARE(DSC_GetContact(number.constData(), stored, sizeof stored), int(DSC_OK));
    // The device hands names out as UTF-8, while the number is plain ASCII.
    QCOMPARE(QString::fromUtf8(stored), name);
    bool told = false;
    // The peer keeps a record of its calls. Other messages may have been sent as well, so one
    // match anywhere in the record is enough.
    for (const PeerCall &call : notify->calls(QStringLiteral("Send"))) {
        told = told
               || (call.args.value(0).toString() == QLatin1String(HostIds::CallLogClsid)
                   && call.args.value(1).toInt() == HostNotify::PhoneBookChanged1);
    }
    QVERIFY2(told, "the call log hears that the phone book changed");
    // The result line quotes the name as typed, never as markup.
    auto *result =
        m_session->window()->findChild<QLabel *>(QStringLiteral("DialBridgeHost_Result"));
    QVERIFY(result);
    QCOMPARE(result->textFormat(), Qt::PlainText);
    QVERIFY(result->text().contains(name));

    // A number of nothing but spaces counts as no number, and the contact is refused.
    QCOMPARE(panel->saveContact(QStringLiteral("   "), name), int(DSC_ERR_INVALID_ARG));

    // Every SDK function can be failed from the panel.
    auto *functions =
        m_session->window()->findChild<QComboBox *>(QStringLiteral("DialBridgeHost_FaultFunction"));
    QVERIFY(functions);
    QCOMPARE(functions->count(), DSC_SdkFunctionCount());
    // The line above compares with the device's own count, this one with a fixed figure, so a
    // function added to the device needs a change here too.
    QCOMPARE(functions->count(), 19);
    QVERIFY(functions->findText(QStringLiteral("UTPS_PBSrv_RegisterPBCallback")) >= 0);

    // A fault put on a device function answers its next calls, then the function works again;
    // the panel shows what is left of it until it is used up.
    auto *armed =
        m_session->window()->findChild<QLabel *>(QStringLiteral("DialBridgeHost_ArmedFaults"));
    QVERIFY(armed);
    QCOMPARE(armed->text(), QStringLiteral("No fault armed"));
    int count = 0;
    QCOMPARE(DSC_CountCalls(UTPS_CALLLOG_DIALED, &count), int(DSC_OK));
    _UTPS_ST_CALL_LOG *logs = nullptr;
    // Armed for 2 calls: the label says "2 more calls fail", after the first failure "its next
    // call fails", after the second "No fault armed", and the third call succeeds.
    QCOMPARE(
        panel->failNext(QStringLiteral("UTPS_CallLogSrv_GetCallLogByType"), DSC_ERR_DATABASE, 2),
        int(DSC_OK));
    QVERIFY2(armed->text().contains(QStringLiteral("2 more calls fail")),
             qPrintable(armed->text()));
    QCOMPARE(UTPS_CallLogSrv_GetCallLogByType(UTPS_CALLLOG_DIALED, &logs, &count),
             int(DSC_ERR_DATABASE));
    // The device is called directly here and not through the panel, so the label may catch up a
    // moment later.
    QTRY_VERIFY2(armed->text().contains(QStringLiteral("its next call fails")),
                 qPrintable(armed->text()));
    QCOMPARE(UTPS_CallLogSrv_GetCallLogByType(UTPS_CALLLOG_DIALED, &logs, &count),
             int(DSC_ERR_DATABASE));
    QTRY_COMPARE(armed->text(), QStringLiteral("No fault armed"));
    QCOMPARE(UTPS_CallLogSrv_GetCallLogByType(UTPS_CALLLOG_DIALED, &logs, &count), int(DSC_OK));
    // Only the call that succeeded handed over a list to release.
    UTPS_CallLogSrv_ReleaseCallLog(logs);
    // "always" lasts until the faults are cleared (no such call: nothing is deleted).
    const int noSuchCall = 987654;
    // A count of -1 does not run down, which is why the same call is made twice below and must
    // fail both times.
    QCOMPARE(panel->failNext(QStringLiteral("UTPS_CallLogSrv_DelCallLog"), DSC_ERR_DATABASE, -1),
             int(DSC_OK));
    QCOMPARE(UTPS_CallLogSrv_DelCallLog(noSuchCall), int(DSC_ERR_DATABASE));
    QCOMPARE(UTPS_CallLogSrv_DelCallLog(noSuchCall), int(DSC_ERR_DATABASE));
    QVERIFY2(armed->text().contains(QStringLiteral("always fails")), qPrintable(armed->text()));
    QCOMPARE(panel->clearFaults(), int(DSC_OK));
    QCOMPARE(armed->text(), QStringLiteral("No fault armed"));
    // Only the injected error is ruled out; what the device answers for an unknown id is left
    // open.
    QVERIFY(UTPS_CallLogSrv_DelCallLog(noSuchCall) != DSC_ERR_DATABASE);
}

// A caller who withholds the number: the call reaches the call log without one, and the
// lists show it as such.
void tst_HostWindow::withheldCallReachesLists_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("kind");
    QTest::newRow("incoming") << QStringLiteral("DialBridgeHost_IncomingCall")
                              << int(UTPS_CALLLOG_RECEIVED);
    QTest::newRow("missed") << QStringLiteral("DialBridgeHost_MissedCall")
                            << int(UTPS_CALLLOG_MISSED);
}

void tst_HostWindow::withheldCallReachesLists()
{
    QFETCH(QString, button);
    QFETCH(int, kind);
    QVERIFY(start());
    HostWindow *window = m_session->window();
    QTRY_VERIFY(window->shownCallRows() > 0);
    const int rows = window->shownCallRows();
    const int unread = m_session->peers()->statusBar()->unreadMissedCalls();
    QTableWidget *table = shownTable();
    QVERIFY(table);
    // Looked up under the plug-in's own text key, so the test follows the wording the lists use.
    const QString noNumber =
        Change::tr(QStringLiteral("IDS_CALLUI_NONUMBER"), QStringLiteral("CallLogUIPlugin"));
    // The history may already hold calls without a number, so the test looks for one more cell and
    // not for a single one.
    const int shownBefore = int(table->findItems(noNumber, Qt::MatchExactly).size());

    DevicePanel *panel = window->devicePanel();
    // Set before the button is pressed, since the press stores the call with the panel's settings
    // of that moment.
    panel->setWithheld(true);
    auto *press = window->findChild<QPushButton *>(button);
    QVERIFY(press);
    QTest::mouseClick(press, Qt::LeftButton);

    QTRY_COMPARE(window->shownCallRows(), rows + 1);
    QTRY_COMPARE(int(table->findItems(noNumber, Qt::MatchExactly).size()), shownBefore + 1);
    // A received call leaves the unread count alone; only the missed one adds 1.
    QCOMPARE(m_session->peers()->statusBar()->unreadMissedCalls(),
             unread + (kind == UTPS_CALLLOG_MISSED ? 1 : 0));
}

// The journal's device list shows what the call log asks of the device, not the panel's own
// reading of the history's numbers.
void tst_HostWindow::journalListsTheCallLogsDeviceCalls()
{
    QVERIFY(start());
    HostWindow *window = m_session->window();
    DevicePanel *panel = window->devicePanel();
    // The panel's own three reads must be finished, or taking 3 off the journal's count below
    // would be wrong.
    QTRY_VERIFY(panel->areNumbersLoaded());
    QTRY_VERIFY(window->shownCallRows() > 0);
    JournalModel *device = window->journal()->deviceModel();
    QTRY_VERIFY(device->rowCount() > 0);
    // Lets entries still queued for the model arrive before its rows are counted.
    QCoreApplication::processEvents();
    // The device's own journal holds the panel's three reads (one per kind) beside the call
    // log's; the view lists only the call log's.
    const QLatin1String read("UTPS_CallLogSrv_GetCallLogByType");
    int listed = 0;
    for (int row = 0; row < device->rowCount(); ++row) {
        // Column 1 of the model holds the function's name.
        if (device->index(row, 1).data().toString() == read)
            ++listed;
    }
    int journaled = 0;
    int count = 0;
    QCOMPARE(DSC_JournalCount(&count), int(DSC_OK));
    for (int i = 0; i < count; ++i) {
        DSC_JOURNAL_ENTRY entry{};
        QCOMPARE(DSC_JournalEntry(i, &entry), int(DSC_OK));
        if (QLatin1String(entry.function) == read)
            ++journaled;
    }
    QVERIFY2(listed > 0, "the call log read its lists");
    // With 7 reads in the device's journal, 3 are the panel's and the view must list 4. More would
    // mean the panel's reads show up; fewer, that some of the call log's are lost.
    QCOMPARE(listed, journaled - 3);
    QVERIFY(panel->knownNumberCount() > 0);
    // Had the model dropped entries, its row count would no longer be comparable with the journal.
    QCOMPARE(device->dropped(), qint64(0));
}

void tst_HostWindow::statusBarFollowsTheDevice_data()
{
    QTest::addColumn<QString>("control"); // the panel's button or check box
    QTest::addColumn<QString>("shown");   // the status bar's network text then
    QTest::addColumn<QString>("back");    // what makes the device ready again
    QTest::newRow("SIM removed") << QStringLiteral("DialBridgeHost_SimRemoved")
                                 << QStringLiteral("Network: none (SIM removed)")
                                 << QStringLiteral("DialBridgeHost_SimReady");
    QTest::newRow("device rejected") << QStringLiteral("DialBridgeHost_Rejected")
                                     << QStringLiteral("Network: none (device rejected)")
                                     << QStringLiteral("DialBridgeHost_SimReady");
    // The same control both ways: the first click clears the check box and the second sets it
    // again.
    QTest::newRow("device gone") << QStringLiteral("DialBridgeHost_DeviceConnected")
                                 << QStringLiteral("Network: none (no device)")
                                 << QStringLiteral("DialBridgeHost_DeviceConnected");
}

// The network is never shown as available while the device cannot reach it, and the status
// bar peer answers the call log the same.
void tst_HostWindow::statusBarFollowsTheDevice()
{
    QFETCH(QString, control);
    QFETCH(QString, shown);
    QFETCH(QString, back);
    QVERIFY(start());
    HostWindow *window = m_session->window();
    StatusBarPeer *statusBar = m_session->peers()->statusBar();
    QCOMPARE(window->statusNetworkText(), QStringLiteral("Network: available"));

    // Clicked where its box or label is: a check box takes clicks there only.
    const QPoint onIt(8, 0);
    // The common base class finds push buttons and check boxes alike, so one test body serves all
    // rows.
    auto *button = window->findChild<QAbstractButton *>(control);
    QVERIFY(button);
    // Near the left edge at half height: for a button 24 pixels high the click lands at (8, 12).
    QTest::mouseClick(button, Qt::LeftButton, {}, onIt + QPoint(0, button->height() / 2));
    QCOMPARE(window->statusNetworkText(), shown);
    QVERIFY(!statusBar->GetNetworkStatus());
    // Switching the network on meanwhile does not bring it back without the device.
    QCOMPARE(window->devicePanel()->setNetworkAvailable(true), int(DSC_OK));
    QCOMPARE(window->statusNetworkText(), shown);
    QVERIFY(!statusBar->GetNetworkStatus());

    auto *ready = window->findChild<QAbstractButton *>(back);
    QVERIFY(ready);
    QTest::mouseClick(ready, Qt::LeftButton, {}, onIt + QPoint(0, ready->height() / 2));
    // The network was switched on while the device was away, so once the device is ready it is
    // available without another step.
    QCOMPARE(window->statusNetworkText(), QStringLiteral("Network: available"));
    QVERIFY(statusBar->GetNetworkStatus());
}

void tst_HostWindow::secondStartIsToldInABox_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("caption");
    QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("DialBridge is already running");
    QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("DialBridge läuft bereits");
}

// Started from the menu, a second host must say in a box why it does not start (another
// process holds the database), in the user's language; the reason is in the error too.
void tst_HostWindow::secondStartIsToldInABox()
{
    QFETCH(QString, language);
    QFETCH(QString, caption);
    const QString db = m_tmp->filePath(QStringLiteral("device.db"));
    // The lock another host holds on its database.
    const int held = ::open(QFile::encodeName(db).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(held >= 0);
    // Closing the descriptor drops the lock, also when a check below ends the test early. Until
    // then it is held through both attempts to start.
    const auto release = qScopeGuard([held] { ::close(held); });
    // An flock() lock belongs to the open file and not to the process, so the host opening the
    // same file in this process is refused as it would be in another one.
    QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);

    QList<MessageRequest> boxes;
    // Answers in place of a real box, which would stop the test, and keeps each request for the
    // checks below.
    CommonUtils::SetMessageResponder([&boxes](const MessageRequest &request) {
        boxes.append(request);
        return int(QMessageBox::Ok);
    });
    HostSession::Config config;
    config.deviceDb = db;
    config.settingsFile = m_tmp->filePath(QStringLiteral("host.ini"));
    config.interactive = true;
    config.language = language;
    QString error;
    int code = 0;
    QVERIFY(!m_session->start(config, &error, &code));
    QCOMPARE(code, 3);
    // The same words are looked for in both rows: the error text is not translated as the box is.
    QVERIFY2(error.contains(QStringLiteral("in use")), qPrintable(error));
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).icon, QMessageBox::Critical);
    QCOMPARE(boxes.at(0).caption, caption);
    QVERIFY2(boxes.at(0).text.contains(QDir::toNativeSeparators(db)), qPrintable(boxes.at(0).text));

    // Unattended (a screenshot, a script), nobody is there to read a box.
    boxes.clear();
    config.interactive = false;
    // The same session object is tried again, so a failed start must leave it able to start.
    QVERIFY(!m_session->start(config, &error, &code));
    QCOMPARE(code, 3);
    QVERIFY(boxes.isEmpty());
}

void tst_HostWindow::damagedDatabaseBoxSpeaksTheLanguage_data()
{
    QTest::addColumn<QString>("option");   // --language
    QTest::addColumn<QString>("settings"); // language= in host.ini
    QTest::addColumn<QString>("caption");
    QTest::newRow("option") << QStringLiteral("de") << QString()
                            << QStringLiteral("Gerätedatenbank beschädigt");
    // The language code is accepted in either case.
    QTest::newRow("option in capitals")
        << QStringLiteral("DE") << QString() << QStringLiteral("Gerätedatenbank beschädigt");
    QTest::newRow("settings") << QString() << QStringLiteral("de")
                              << QStringLiteral("Gerätedatenbank beschädigt");
    QTest::newRow("English") << QString() << QString() << QStringLiteral("Device database damaged");
}

// The first box a user can meet is in the chosen language already.
void tst_HostWindow::damagedDatabaseBoxSpeaksTheLanguage()
{
    QFETCH(QString, option);
    QFETCH(QString, settings);
    QFETCH(QString, caption);
    const QString db = m_tmp->filePath(QStringLiteral("device.db"));
    QFile junk(db);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // A file that exists but holds no database, unlike a missing one, which would simply be
    // created and seeded.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    const QString ini = m_tmp->filePath(QStringLiteral("host.ini"));
    // In rows without a setting no settings file exists at all, so the option or the default
    // decides.
    if (!settings.isEmpty()) {
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is closed, and so written out, when it goes out of scope at the end of this
        // block, before the host reads it.
        file.write("[host]\nlanguage=" + settings.toUtf8() + "\n");
    }

    QList<MessageRequest> boxes;
    CommonUtils::SetMessageResponder([&boxes](const MessageRequest &request) {
        boxes.append(request);
        return int(QMessageBox::No);
    });
    HostSession::Config config;
    config.deviceDb = db;
    config.settingsFile = ini;
    config.interactive = true;
    config.language = option;
    QString error;
    int code = 0;
    QVERIFY(!m_session->start(config, &error, &code));
    // One box only: answering No ends the start without a second question or message.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).caption, caption);
    QVERIFY(QFile::exists(db)); // answered No: nothing moved
}

// A database the user may read but not write: the window says so from the start and the call
// log offers no change, instead of refusing each one with "database error".
void tst_HostWindow::readOnlyHistoryIsToldAndOffersNoChange()
{
    const QString folder = m_tmp->filePath(QStringLiteral("data"));
    const QString db = folder + QStringLiteral("/device.db");
    QVERIFY(QDir().mkpath(folder));
    // The settings get a folder of their own, so that they stay writable while the database's
    // folder does not.
    QVERIFY(QDir().mkpath(m_tmp->filePath(QStringLiteral("config"))));
    HostSession::Config config;
    config.deviceDb = db;
    config.settingsFile = m_tmp->filePath(QStringLiteral("config/host.ini"));
    config.interactive = false;
    QString error;
    int code = 0;
    // A first, ordinary start creates the database and the settings file; it is stopped again
    // before their permissions change.
    QVERIFY2(m_session->start(config, &error, &code), qPrintable(error));
    m_session->stop();
    int stored = 0;

    // The folder and the file are another user's, readable by all.
    QVERIFY(::chmod(QFile::encodeName(m_tmp->path()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(m_tmp->filePath(QStringLiteral("config"))).constData(), 0777)
            == 0);
    QVERIFY(::chmod(QFile::encodeName(config.settingsFile).constData(), 0666) == 0);
    QVERIFY(::chmod(QFile::encodeName(db).constData(), 0644) == 0);
    // The folder comes last and refuses new files beside the database. For a tester who is not
    // root and so owns the file, 0644 still allows writing, and this mode is what makes the
    // history read-only.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    // Root may write anywhere: check the files as an ordinary user would (this thread only).
    const bool root = ::geteuid() == 0;
    // On Linux, moving the file system user id away from 0 also takes away root's right to ignore
    // file permissions.
    if (root)
        ::setfsuid(65534);
    // The user id has to come back first, because only the owner or root may change the folder's
    // mode. That mode must be writable again for the temporary folder to be deleted. The guard
    // also runs when a check fails.
    const auto restore = qScopeGuard([root, folder] {
        if (root)
            ::setfsuid(0);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    });

    const QStringList before = QDir(folder).entryList(QDir::Files);
    // Not through start(), whose paths lie directly in the temporary folder; this must be the same
    // configuration as above.
    QVERIFY2(m_session->start(config, &error, &code), qPrintable(error));
    QVERIFY(m_session->database().isReadOnly());
    QVERIFY(CommonUtils::IsHistoryReadOnly());
    HostWindow *window = m_session->window();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(DSC_CountCalls(-1, &stored), int(DSC_OK));
    QTRY_COMPARE(window->shownCallRows(), stored);
    const QString notice = window->noticeText();
    QVERIFY2(notice.contains(QDir::toNativeSeparators(folder)), qPrintable(notice));
    QVERIFY2(notice.contains(QStringLiteral("read-only")), qPrintable(notice));
    QVERIFY(window->findChild<QLabel *>(QStringLiteral("DialBridgeHost_Notice"))->isVisible());

    // With a call selected, delete and clear stay off.
    QTableWidget *table = shownTable();
    QVERIFY(table);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(0, 0)).center());
    // Waiting for the selection matters: with no call selected, the delete button could be off for
    // that reason alone.
    QTRY_COMPARE(table->selectionModel()->selectedRows().size(), 1);
    for (const char *id : {"6114", "6115"}) {
        auto *button = window->findChild<QToolButton *>(
            QStringLiteral("CallLogUIPlugin_ToolButton_") + QLatin1String(id));
        QVERIFY2(button, id);
        QVERIFY2(!button->isEnabled(), id);
    }
    // Nothing was written beside the database.
    QCOMPARE(QDir(folder).entryList(QDir::Files), before);
}

// A settings file that could not be read is told where it stays in view, not over the status
// bar's network and missed-call texts.
void tst_HostWindow::settingsResetIsToldAboveThePages()
{
    QFile ini(m_tmp->filePath(QStringLiteral("host.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The section's bracket is never closed and no line has the form key=value, so the file cannot
    // be parsed as settings.
    ini.write("[callui\n\x01\x02 not a settings file = = [\n");
    ini.close();
    // The broken file must not keep the host from starting; the notice is the only sign of it.
    QVERIFY(start());
    HostWindow *window = m_session->window();
    QVERIFY2(window->noticeText().contains(QStringLiteral("format error")),
             qPrintable(window->noticeText()));
    // A temporary message in a QStatusBar hides the ordinary widgets beneath it, so the network
    // text would be covered.
    QVERIFY(window->statusBar()->currentMessage().isEmpty());
    auto *network = window->findChild<QLabel *>(QStringLiteral("DialBridgeHost_NetworkStatus"));
    QVERIFY(network);
    QVERIFY(network->isVisible());
}

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_HostWindow)
#include "tst_hostwindow.moc"
