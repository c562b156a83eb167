// The six commands over the states that decide them: for each state the toolbar button, the
// context menu's entry and the shortcut agree, and a command that is not allowed does nothing
// whichever way it is reached (no call, no editor, no dialog, no record changed).

#include <ActionsWindowFixture.h>

#include <host/PluginIds.h>

#include <QtTest/QtTest>

namespace {

enum class Sim { Ready, Removed, Rejected };

struct Command
{
    int id;
    const char *menuKey; // also the key whose translation carries the shortcut
    QAction *&(CallLogDlgProbe::*action)() const;
};

const Command kCommands[] = {
    {CallLogUi::CmdCall, "IDS_CDMENU_CALL", &CallLogDlgProbe::actionCall},
    {CallLogUi::CmdVideoCall, "IDS_CDMENU_Video_CALL", &CallLogDlgProbe::actionVideoCall},
    {CallLogUi::CmdSendSms, "IDS_SEND_MSG", &CallLogDlgProbe::actionSendSms},
    {CallLogUi::CmdSaveNumber, "IDS_CDMENU_SAVENUMBER", &CallLogDlgProbe::actionSaveNumber},
    {CallLogUi::CmdDelete, "IDS_CDMENU_DELETE", &CallLogDlgProbe::actionDelete},
    {CallLogUi::CmdClear, "IDS_CDMENU_CLEAR", &CallLogDlgProbe::actionClear},
};

// What running a command has done so far, as the host and its peers saw it.
int effects(ActionsWindowFixture &window, int id)
{
    HostFixture &host = window.host();
    const auto boxes = [&host](const char *textKey) {
        int count = 0;
        for (const MessageRequest &box : host.messages()) {
            if (box.text == ActionsWindowFixture::tr(textKey))
                ++count;
        }
        return count;
    };
    switch (id) {
    case CallLogUi::CmdCall:
        return int(host.voiceCall()->dialledNumbers().size());
    case CallLogUi::CmdVideoCall:
        return int(host.videoCall()->dialledNumbers().size());
    case CallLogUi::CmdSendSms:
        return host.messaging()->callCount(QStringLiteral("OpenEditor"));
    case CallLogUi::CmdSaveNumber:
        return host.addressBook()->callCount(QStringLiteral("SaveNumber"));
    case CallLogUi::CmdDelete:
        return boxes("IDS_KORVAN_UI_DELETE_ITEM");
    case CallLogUi::CmdClear:
        return boxes("IDS_KORVAN_UI_CLEAR_ITEM");
    }
    return -1;
}

} // namespace

Q_DECLARE_METATYPE(Sim)

class tst_Commands : public QObject
{
    Q_OBJECT

private slots:
    void agreeAndRefuse_data();
    void agreeAndRefuse();
};

void tst_Commands::agreeAndRefuse_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("modem");
    QTest::addColumn<Sim>("sim");
    QTest::addColumn<bool>("canSendSms");
    QTest::addColumn<QString>("voiceSetting");
    QTest::addColumn<QString>("videoSetting");
    QTest::addColumn<QByteArray>("missingPeer"); // a CLSID taken out of the host
    // Call back, video call, send message, save number, delete, clear: E allowed, D not
    // allowed, x not allowed and not offered in the menu at all.
    QTest::addColumn<QString>("expected");

    const QByteArray none;
    const Sim ready = Sim::Ready;
    QTest::newRow("one row, all up") << 1 << true << true << ready << true << "1"
                                     << "1" << none << "EEEEEE";
    QTest::newRow("no row") << 0 << true << true << ready << true << "1"
                            << "1" << none << "DDDDDE";
    QTest::newRow("two rows") << 2 << true << true << ready << true << "1"
                              << "1" << none << "DDEDEE";
    QTest::newRow("one row, no network") << 1 << false << true << ready << true << "1"
                                         << "1" << none << "DDDEEE";
    QTest::newRow("two rows, no network") << 2 << false << true << ready << true << "1"
                                          << "1" << none << "DDDDEE";
    QTest::newRow("one row, no video capability") << 1 << true << false << ready << true << "1"
                                                  << "1" << none << "EDEEEE";
    QTest::newRow("one row, SIM removed") << 1 << true << true << Sim::Removed << true << "1"
                                          << "1" << none << "DDDEEE";
    QTest::newRow("one row, device rejected") << 1 << true << true << Sim::Rejected << true << "1"
                                              << "1" << none << "DDDEEE";
    QTest::newRow("one row, messaging unavailable") << 1 << true << true << ready << false << "1"
                                                    << "1" << none << "EEDEEE";
    QTest::newRow("two rows, messaging unavailable") << 2 << true << true << ready << false << "1"
                                                     << "1" << none << "DDDDEE";
    QTest::newRow("one row, video calls off in settings")
        << 1 << true << true << ready << true << "1"
        << "0" << none << "ExEEEE";
    QTest::newRow("one row, voice calls off in settings")
        << 1 << true << true << ready << true << "0"
        << "1" << none << "xEEEEE";
    QTest::newRow("no row, calls not set") << 0 << true << true << ready << true << ""
                                           << "" << none << "xxDDDE";
    QTest::newRow("one row, no voice call service")
        << 1 << true << true << ready << true << "1"
        << "1" << QByteArray(HostIds::VoiceCallClsid) << "xEEEEE";
    QTest::newRow("one row, no video call service")
        << 1 << true << true << ready << true << "1"
        << "1" << QByteArray(HostIds::VideoCallClsid) << "ExEEEE";
    QTest::newRow("one row, no messaging plug-in")
        << 1 << true << true << ready << true << "1"
        << "1" << QByteArray(HostIds::SmsClsid) << "EExEEE";
    QTest::newRow("one row, no address book")
        << 1 << true << true << ready << true << "1"
        << "1" << QByteArray(HostIds::AddrBookClsid) << "EEExEE";
}

void tst_Commands::agreeAndRefuse()
{
    QFETCH(int, rows);
    QFETCH(bool, network);
    QFETCH(bool, modem);
    QFETCH(Sim, sim);
    QFETCH(bool, canSendSms);
    QFETCH(QString, voiceSetting);
    QFETCH(QString, videoSetting);
    QFETCH(QByteArray, missingPeer);
    QFETCH(QString, expected);

    ActionsWindowFixture window(3, 0, 0);
    window.host().setSetting(QStringLiteral("callui"), QStringLiteral("callvoice"), voiceSetting);
    window.host().setSetting(QStringLiteral("callui"), QStringLiteral("callvideo"), videoSetting);
    if (!missingPeer.isEmpty())
        window.host().removePeer(missingPeer.constData());
    // Delete and clear ask first; cancelling shows that the command ran and keeps the records.
    window.host().setMessageAnswer(QMessageBox::Cancel);
    QVERIFY(window.open());
    CallLogDlg *dlg = window.dlg();

    if (sim != Sim::Ready) {
        QCOMPARE(DSC_RaiseEvent(sim == Sim::Removed ? UTPS_EVENT_DEV_SIM_REMOVED
                                                    : UTPS_EVENT_DEV_REJECT),
                 DSC_OK);
        QCOMPARE(DSC_WaitIdle(5000), DSC_OK);
        QTRY_VERIFY(!probe(dlg).simStatus());
    }
    dlg->OnNetworkStatusChanged(network);
    dlg->OnModemStatusChanged(modem);
    dlg->SetCanSendSMS(canSendSms);
    window.table()->clearSelection();
    for (int row = 0; row < rows; ++row)
        window.clickRow(row, row == 0 ? Qt::NoModifier : Qt::ShiftModifier);
    QCOMPARE(window.table()->selectedItems().size(), 4 * rows);
    window.table()->setFocus();
    const int deviceCalls = ActionsWindowFixture::deviceCount(UTPS_CALLLOG_RECEIVED);

    // The menu as the user opens it over the list.
    QList<QAction *> menuActions;
    QVERIFY(
        window.requestTableMenu(0, [&menuActions](QMenu *menu) { menuActions = menu->actions(); }));
    // The shortcuts only fire in the active window, which the closed popup may have left.
    window.frame()->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window.frame());
    window.table()->setFocus();

    for (int i = 0; i < 6; ++i) {
        const Command &command = kCommands[i];
        const QChar want = expected.at(i);
        const bool allowed = want == QLatin1Char('E');
        const QByteArray what = QByteArray(command.menuKey) + " in " + QTest::currentDataTag();

        QCOMPARE(dlg->commandAllowed(command.id), allowed);
        QVERIFY2(window.buttonEnabled(command.id) == allowed, what + ": toolbar");
        QAction *action = (probe(dlg).*command.action)();
        QVERIFY2(action, what + ": menu entry built");
        QVERIFY2(menuActions.contains(action) == (want != QLatin1Char('x')), what + ": in menu");
        QVERIFY2(action->isEnabled() == allowed, what + ": menu entry enabled");

        // The shortcut, then the handler as the toolbar reaches it (a disabled button cannot
        // be clicked, so its handler is asked directly).
        const QKeySequence sequence = ActionsWindowFixture::shortcutOf(command.menuKey);
        QVERIFY2(!sequence.isEmpty(), what + ": has a shortcut");
        const int before = effects(window, command.id);
        QTest::keySequence(window.table(), sequence);
        QCoreApplication::processEvents();
        QVERIFY2(effects(window, command.id) == before + (allowed ? 1 : 0), what + ": shortcut");
        dlg->OnTBBtnClicked(command.id);
        QVERIFY2(effects(window, command.id) == before + (allowed ? 2 : 0), what + ": handler");
    }

    // Nothing refused reached anybody, and no record changed.
    QCOMPARE(ActionsWindowFixture::deviceCount(UTPS_CALLLOG_RECEIVED), deviceCalls);
    QCOMPARE(ActionsWindowFixture::journal("UTPS_CallLogSrv_DeleteMutiRecord"), QStringList());
    QCOMPARE(ActionsWindowFixture::journal("UTPS_CallLogSrv_ClearCallLogByType"), QStringList());
    QCOMPARE(window.table()->rowCount(), 3);
}

QTEST_MAIN(tst_Commands)
#include "tst_commands.moc"
