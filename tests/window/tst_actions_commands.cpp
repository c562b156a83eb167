// Call back, video call, send message and save number: what reaches the host's call services
// and the messaging and address-book peers, and the call support setting.

#include "ActionsWindowFixture.h"

#include <host/PluginIds.h>

#include <QtTest/QtTest>

// Each test prepares the device or the host first, opens the window, selects rows, and then calls
// the button's slot directly. A disabled toolbar button therefore stops nothing here: where an
// action must not happen, the slot itself has to refuse. Results are read from the recording peers
// and through the probe.
class tst_ActionsCommands : public QObject
{
    Q_OBJECT

private slots:
    void callSupportSetting_data();
    void callSupportSetting();
    void callBack_data();
    void callBack();
    void callBackWithoutNumberShowsTheBox();
    void sendMessage_data();
    void sendMessage();
    void saveNumber();
    void saveNumberNeedsOneRow();
};

// The expected value adds 1 for voice and 2 for video, so both give 3. Only the exact text "1"
// switches a kind on. An empty text in a row means that the setting is absent.
void tst_ActionsCommands::callSupportSetting_data()
{
    QTest::addColumn<QString>("voice");
    QTest::addColumn<QString>("video");
    QTest::addColumn<int>("config");
    QTest::newRow("both") << "1"
                          << "1" << 3;
    QTest::newRow("voice only") << "1"
                                << "0" << 1;
    QTest::newRow("video only") << "0"
                                << "1" << 2;
    QTest::newRow("neither") << "0"
                             << "0" << 0;
    QTest::newRow("missing") << ""
                             << "" << 0;
    // Voice adds nothing because "true" is not accepted; video adds 2.
    QTest::newRow("true is not 1") << "true"
                                   << "1" << 2;
    // Values are not trimmed, so neither kind counts and the result is 0.
    QTest::newRow("blank around 1") << " 1"
                                    << "1 " << 0;
}

void tst_ActionsCommands::callSupportSetting()
{
    QFETCH(QString, voice);
    QFETCH(QString, video);
    QFETCH(int, config);
    ActionsWindowFixture window(1, 0, 0);
    // The host fixture starts with both settings at "1", so an absent one has to be removed and
    // not just left unset.
    if (voice.isEmpty())
        window.host().removeSetting("callui", "callvoice");
    else
        window.host().setSetting("callui", "callvoice", voice);
    if (video.isEmpty())
        window.host().removeSetting("callui", "callvideo");
    else
        window.host().setSetting("callui", "callvideo", video);
    QVERIFY(window.open());

    QCOMPARE(probe(window.dlg()).callSupportConfig(), config);
}

// "rows" is how many calls are selected and "placed" whether a number must reach the call service.
// The loop gives four rows for each kind, eight in all; the four after it vary network and modem,
// where the two kinds differ.
void tst_ActionsCommands::callBack_data()
{
    QTest::addColumn<bool>("video");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("modem");
    QTest::addColumn<bool>("peerPresent");
    QTest::addColumn<bool>("placed");

    for (bool video : {false, true}) {
        const char *kind = video ? "video" : "voice";
        QTest::addRow("%s, one row", kind) << video << 1 << true << true << true << true;
        QTest::addRow("%s, two rows", kind) << video << 2 << true << true << true << false;
        QTest::addRow("%s, no row", kind) << video << 0 << true << true << true << false;
        QTest::addRow("%s, call service missing", kind)
            << video << 1 << true << true << false << false;
    }
    // Voice calls need the network, video calls the network and the modem.
    QTest::newRow("voice, no network") << false << 1 << false << true << true << false;
    QTest::newRow("voice, no modem") << false << 1 << true << false << true << true;
    QTest::newRow("video, no modem") << true << 1 << true << false << true << false;
    QTest::newRow("video, no network") << true << 1 << false << true << true << false;
}

// Only a single selected row with the needed connections and a present call service leads to a
// call. In every other row nothing is dialled, and no box is shown either.
void tst_ActionsCommands::callBack()
{
    QFETCH(bool, video);
    QFETCH(int, rows);
    QFETCH(bool, network);
    QFETCH(bool, modem);
    QFETCH(bool, peerPresent);
    QFETCH(bool, placed);

    ActionsWindowFixture window(2, 0, 0);
    // Taken out before the window opens, so that the window never meets the service in this host.
    if (!peerPresent)
        window.host().removePeer(video ? HostIds::VideoCallClsid : HostIds::VoiceCallClsid);
    QVERIFY(window.open());
    const std::vector<int> &ids = window.db().ids(UTPS_CALLLOG_RECEIVED);
    // With one row the second received call is chosen, index 1, which is the number expected
    // below. Dialling the first call of the list by mistake would thus be noticed if the two
    // numbers differ.
    window.selectIds(rows == 2   ? QList<int>{ids[0], ids[1]}
                     : rows == 1 ? QList<int>{ids[1]}
                                 : QList<int>{});
    // Clears the selection outright, so the case does not rest on what selectIds does with an
    // empty list.
    if (rows == 0)
        window.table()->clearSelection();
    // Both states are set in every row, after opening, so the outcome does not depend on what the
    // window assumed at the start.
    window.dlg()->OnNetworkStatusChanged(network);
    window.dlg()->OnModemStatusChanged(modem);

    if (video)
        window.dlg()->onButtonClickedVideoCall();
    else
        window.dlg()->onButtonClickedCall();

    // The recorders belong to the fixture's peer set, not to the container, so they can still be
    // asked after removePeer. Checking the other one catches a voice call sent to the video
    // service and the reverse.
    CallServicePeer *used = video ? window.host().videoCall() : window.host().voiceCall();
    CallServicePeer *other = video ? window.host().voiceCall() : window.host().videoCall();
    const QStringList expected =
        placed ? QStringList{QString::fromStdString(TempDeviceDb::numberFor(0, 1))} : QStringList{};
    QCOMPARE(used->dialledNumbers(), expected);
    QVERIFY(other->dialledNumbers().isEmpty());
    QVERIFY(window.host().messages().isEmpty());
}

// Unlike the refusals in callBack, a selected call with an empty number is answered with a box.
void tst_ActionsCommands::callBackWithoutNumberShowsTheBox()
{
    ActionsWindowFixture window(0, 0, 0);
    // The fixture starts with no calls. This one is inserted before open(), so it is the only row
    // when the window shows its list.
    QCOMPARE(DSC_InsertCall(UTPS_CALLLOG_RECEIVED, 0, "", TempDeviceDb::kBaseTime,
                            qint32(TempDeviceDb::kBaseTime + 5), UTPS_MEDIA_VOICE, nullptr),
             DSC_OK);
    QVERIFY(window.open());
    window.clickRow(0);

    window.dlg()->onButtonClickedCall();

    QVERIFY(window.host().voiceCall()->dialledNumbers().isEmpty());
    const QList<MessageRequest> boxes = window.host().messages();
    // QCOMPARE leaves the function on failure, which keeps first() from being called on an empty
    // list.
    QCOMPARE(boxes.size(), 1);
    const MessageRequest &box = boxes.first();
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.parent, probe(window.dlg()).callLogWidget());
    // Caption and text reach the responder already translated, while the buttons are passed as
    // keys.
    QCOMPARE(box.caption, ActionsWindowFixture::tr("IDS_PROMPT_CAPTION"));
    QCOMPARE(box.text, ActionsWindowFixture::tr("IDS_CALLLOG_MAKE_NEW_CALL_FAILED"));
    QCOMPARE(box.button1Key, QStringLiteral("IDS_OK"));
    QCOMPARE(box.button2Key, QString());
    QCOMPARE(box.button3Key, QString());
    QVERIFY(box.modal);
    QCOMPARE(box.flags, Qt::WindowFlags(Qt::WindowCloseButtonHint));
    QCOMPARE(box.dialog, nullptr);
    QVERIFY(box.beep);
}

// Recipients are joined with ';' in row order. Empty numbers are left out but duplicates stay, and
// a selection without any number still opens the editor, with no recipient. Where "opened" is
// false the recipients are not compared.
void tst_ActionsCommands::sendMessage_data()
{
    QTest::addColumn<QStringList>("numbers"); // rows, newest first; all of them selected
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("peerPresent");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("recipients");
    QTest::newRow("one") << QStringList{"111"} << true << true << true << "111";
    QTest::newRow("empty number left out")
        << QStringList{"111", "", "333"} << true << true << true << "111;333";
    QTest::newRow("duplicates kept")
        << QStringList{"111", "111"} << true << true << true << "111;111";
    QTest::newRow("no number at all") << QStringList{"", ""} << true << true << true << "";
    QTest::newRow("no network") << QStringList{"111"} << false << true << false << "";
    QTest::newRow("no messaging") << QStringList{"111"} << true << false << false << "";
}

void tst_ActionsCommands::sendMessage()
{
    QFETCH(QStringList, numbers);
    QFETCH(bool, network);
    QFETCH(bool, peerPresent);
    QFETCH(bool, opened);
    QFETCH(QString, recipients);

    ActionsWindowFixture window(0, 0, 0);
    // Fetched before the peer may be removed; the recorder is read at the end either way.
    MessagingPeer *messaging = window.host().messaging();
    if (!peerPresent)
        window.host().removePeer(HostIds::SmsClsid);
    for (int i = 0; i < numbers.size(); ++i) {
        // Each call starts 60 seconds before the one inserted ahead of it, so the newest-first
        // list shows the numbers in the order of the test row: the third, i = 2, starts 120
        // seconds before the base time.
        const quint32 start = TempDeviceDb::kBaseTime - 60 * quint32(i); // row i
        QCOMPARE(DSC_InsertCall(UTPS_CALLLOG_DIALED, 0, numbers[i].toUtf8().constData(), start,
                                qint32(start + 5), UTPS_MEDIA_VOICE, nullptr),
                 DSC_OK);
    }
    QVERIFY(window.open());
    // A click and a Shift-click select the whole range. With one number both land on row 0.
    window.clickRow(0);
    window.clickRow(numbers.size() - 1, Qt::ShiftModifier);
    // selectedItems() counts cells, four for each row: three numbers must give 12.
    QCOMPARE(window.table()->selectedItems().size(), 4 * numbers.size());
    window.dlg()->OnNetworkStatusChanged(network);

    window.dlg()->onButtonClickedSendSms();

    const QList<PeerCall> editors = messaging->calls("OpenEditor");
    QCOMPARE(editors.size(), opened ? 1 : 0);
    if (opened) {
        QCOMPARE(editors.first().args.value(0).toString(), recipients);
        QCOMPARE(editors.first().args.value(1).toString(), QString());
    }
}

// Besides handing the number to the address book, the window keeps the call's id and row and marks
// the save as pending.
void tst_ActionsCommands::saveNumber()
{
    ActionsWindowFixture window(3, 0, 0);
    QVERIFY(window.open());
    const int id = window.db().ids(UTPS_CALLLOG_RECEIVED).at(0);
    // Looked up by id, so the test does not assume where in the list the call stands.
    const int row = window.rowOfId(id);
    window.clickRow(row);

    window.dlg()->onButtonClickedSaveNumber();

    const QList<PeerCall> saves = window.host().addressBook()->calls("SaveNumber");
    QCOMPARE(saves.size(), 1);
    QCOMPARE(saves.first().args.value(0).toString(),
             QString::fromStdString(TempDeviceDb::numberFor(0, 0)));
    QVERIFY(probe(window.dlg()).saveNumberPending());
    QCOMPARE(probe(window.dlg()).saveNumberRecordId(), id);
    QCOMPARE(probe(window.dlg()).saveNumberRow(), row);
}

// With two rows selected nothing reaches the address book and no save is pending; the record id
// stays at -1.
void tst_ActionsCommands::saveNumberNeedsOneRow()
{
    ActionsWindowFixture window(3, 0, 0);
    QVERIFY(window.open());
    window.clickRow(2);
    window.clickRow(1, Qt::ShiftModifier);
    // The Shift-click extends the selection from row 2 and makes row 1 the current one, the value
    // the last check expects.
    QCOMPARE(window.table()->currentRow(), 1);

    window.dlg()->onButtonClickedSaveNumber();

    QCOMPARE(window.host().addressBook()->callCount("SaveNumber"), 0);
    QVERIFY(!probe(window.dlg()).saveNumberPending());
    QCOMPARE(probe(window.dlg()).saveNumberRecordId(), -1);
    // The current row is taken before the selection is looked at.
    QCOMPARE(probe(window.dlg()).saveNumberRow(), 1);
}

QTEST_MAIN(tst_ActionsCommands)
#include "tst_actions_commands.moc"
