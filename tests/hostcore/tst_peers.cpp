// The reference peers as the call log reaches them: through the container and their
// interfaces. Notifications are delivered to a subscriber standing in for the plug-in.

#include "HostFixture.h"

#include <devservice/devservice_control.h>
#include <host/PluginIds.h>
#include <host/Startup.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// Stands in for the call log plug-in: records what INotify receives.
class NotifyTarget : public QObject, public INotify
{
    Q_OBJECT
    Q_INTERFACES(INotify)
public:
    // Records the call before answering, so received keeps the order of arrival and holds a
    // notification even when answer reports a failure to the sender.
    int Notify(int id, int param) override
    {
        received.append({id, param});
        return answer;
    }
    QList<QPair<int, int>> received;
    int answer = 0;
};

// Takes the route a plug-in would: container first, then a cast to the wanted interface. A missing
// container, an id that yields no plug-in and a plug-in without the interface all end in nullptr,
// so a null result does not tell which of the three happened.
template<class Interface>
Interface *lookup(const char *clsid, int code)
{
    IPluginContainer *container = Startup::GetPluginContainer();
    return qobject_cast<Interface *>(container ? container->GetPlugin(QLatin1String(clsid), code)
                                               : nullptr);
}

// Reads from the device service itself, not from the peer under test, so the assertions see what
// was really stored. A non-zero status becomes an empty string, which the tests take as "no such
// contact".
QString contactOf(const QString &number)
{
    // The zero fill keeps the buffer a terminated, empty string until a name is written into it;
    // fromUtf8 reads up to the first zero.
    char name[128] = {};
    if (DSC_GetContact(number.toUtf8().constData(), name, sizeof name) != 0)
        return QString();
    return QString::fromUtf8(name);
}

} // namespace

// Each test builds its own HostFixture and reaches the peers from two sides: by interface, as a
// plug-in does, and by concrete type through the fixture, to set them up and inspect them. The
// tests that save numbers also open the device service themselves, because the contacts live
// there.
class TestPeers : public QObject
{
    Q_OBJECT

private slots:
    void interfacesAnswerThroughTheContainer();
    void sendDeliversToTheTarget_data();
    void sendDeliversToTheTarget();
    void statusBarCountsMissedCallsRead();
    void subscribersGetPublishedNotifications();

    void saveNumberStoresTheContact();
    void saveNumberRefusals_data();
    void saveNumberRefusals();
    void saveNumberThroughTheResponder();
    void saveNumberDialog_data();
    void saveNumberDialog();
    void saveNumberDialogOffersTheSavedName();

    void messagingRecordsRecipients();
};

void TestPeers::interfacesAnswerThroughTheContainer()
{
    HostFixture host;
    using namespace HostIds;

    auto *sms = lookup<ISMSUIService>(SmsClsid, SmsCode);
    QVERIFY(sms);
    QVERIFY(sms->IsSendAvailable());
    // Set on the concrete peer and read back through the interface: the answer changes only if
    // both lead to the same object.
    host.messaging()->setSendAvailable(false);
    QVERIFY(!sms->IsSendAvailable());

    auto *status = lookup<IStatusBarUI>(StatusBarClsid, StatusBarCode);
    QVERIFY(status);
    // Both states are set explicitly, so the test does not depend on the status the peer starts
    // with.
    host.statusBar()->setNetworkStatus(false);
    QVERIFY(!status->GetNetworkStatus());
    host.statusBar()->setNetworkStatus(true);
    QVERIFY(status->GetNetworkStatus());

    auto *mini = lookup<IMiniFrameUIService>(MiniFrameClsid, MiniFrameCode);
    auto *frame = lookup<IMainFrameUIService>(MainFrameClsid, MainFrameCode);
    auto *menu = lookup<IMainMenuUI>(MainMenuClsid, MainMenuCode);
    auto *toolbar = lookup<IMainToolbar>(MainToolbarClsid, MainToolbarCode);
    QVERIFY(mini && frame && menu && toolbar);
    // The order of these five calls is part of the test: the last five journal lines are compared
    // with it at the end.
    mini->ShowPlugin(QLatin1String(CallLogClsid));
    frame->ShowMainFrame();
    menu->SelectPlugin(QLatin1String(CallLogPluginName));
    toolbar->SelectPlugin(QLatin1String(CallLogPluginName));
    // The layout peer is reached through CommonUtils instead of the container, yet its call must
    // land in the same journal as the other four.
    CommonUtils::GetLayoutPlugin()->ShowPlugin(QLatin1String(CallLogPluginName));

    QCOMPARE(host.miniFrame()->currentPlugin(), QLatin1String(CallLogClsid));
    QCOMPARE(host.mainFrame()->callCount(QStringLiteral("ShowMainFrame")), 1);
    QCOMPARE(host.mainMenu()->selectedPlugin(), QLatin1String(CallLogPluginName));
    QCOMPARE(host.mainToolbar()->selectedPlugin(), QLatin1String(CallLogPluginName));
    QCOMPARE(host.layout()->shownPlugin(), QLatin1String(CallLogPluginName));

    // The shared journal holds every call in the order made.
    QCOMPARE(host.peers()->journal()->lines().mid(host.peers()->journal()->lines().size() - 5),
             (QStringList{"MiniFrame.ShowPlugin(\"" + QLatin1String(CallLogClsid) + "\")",
                          "MainFrame.ShowMainFrame()", "MainMenu.SelectPlugin(\"CallLogUIPlugin\")",
                          "MainToolbar.SelectPlugin(\"CallLogUIPlugin\")",
                          "Layout.ShowPlugin(\"CallLogUIPlugin\")"}));
}

// The value -1 appears as result for two reasons: the target answered it itself, or nothing could
// be delivered. The delivered column tells them apart.
void TestPeers::sendDeliversToTheTarget_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("targetAnswer");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("delivered");

    QTest::newRow("registered plug-in")
        << QString::fromLatin1(HostIds::CallLogClsid) << 0 << 0 << true;
    QTest::newRow("its answer comes back")
        << QString::fromLatin1(HostIds::CallLogClsid) << -1 << -1 << true;
    QTest::newRow("unknown target") << "00000000-0000-0000-0000-000000000000" << 0 << -1 << false;
    // Unlike the unknown id above, this one belongs to a peer that the container does return, so
    // the row covers a target that exists but cannot receive.
    QTest::newRow("target without INotify")
        << QString::fromLatin1(HostIds::SmsClsid) << 0 << -1 << false;
}

void TestPeers::sendDeliversToTheTarget()
{
    QFETCH(QString, target);
    QFETCH(int, targetAnswer);
    QFETCH(int, result);
    QFETCH(bool, delivered);

    HostFixture host;
    NotifyTarget plugin;
    plugin.answer = targetAnswer;
    // Registered in every row, also when target names something else, so an empty received list
    // proves that a notification for another id does not end up here.
    QVERIFY(host.container()->RegisterPlugin(QLatin1String(HostIds::CallLogClsid), 1, &plugin));

    auto *service = lookup<INotifyService>(HostIds::NotifyServiceClsid, HostIds::NotifyServiceCode);
    QVERIFY(service);
    QCOMPARE(service->Send(target, HostNotify::NetworkStatus, 7, 0), result);
    QCOMPARE(plugin.received.size(), delivered ? 1 : 0);
    // Guarded because first() must not be called on an empty list, which is what the undelivered
    // rows leave.
    if (delivered)
        QCOMPARE(plugin.received.first(), qMakePair(HostNotify::NetworkStatus, 7));
}

// Starts with 3 unread calls and reports 2, 0 and 5 as read. The unread count goes 3, 1, 1, 0,
// while the total of reported calls is 2 + 0 + 5 = 7: the lower limit of zero applies to the
// unread count, not to the total.
void TestPeers::statusBarCountsMissedCallsRead()
{
    HostFixture host;
    host.statusBar()->setUnreadMissedCalls(3);
    // Created after the unread count is set, so that a signal from the set-up is not counted.
    QSignalSpy changed(host.statusBar(), &StatusBarPeer::changed);

    auto *service = lookup<INotifyService>(HostIds::NotifyServiceClsid, HostIds::NotifyServiceCode);
    const QString statusBar = QLatin1String(HostIds::StatusBarClsid);
    QCOMPARE(service->Send(statusBar, HostNotify::MissedCallsRead, 2, 0), 0);
    QCOMPARE(service->Send(statusBar, HostNotify::MissedCallsRead, 0, 0), 0);
    QCOMPARE(service->Send(statusBar, HostNotify::MissedCallsRead, 5, 0), 0);
    QCOMPARE(host.statusBar()->markedReadCounts(), (QList<int>{2, 0, 5}));
    QCOMPARE(host.statusBar()->markedReadTotal(), 7);
    QCOMPARE(host.statusBar()->unreadMissedCalls(), 0); // never below zero
    // One signal for each of the three reports; the one with count 0 announces a change too,
    // although it leaves the unread count as it was.
    QCOMPARE(changed.size(), 3);
    QVERIFY(host.statusBar()->text().contains(QLatin1String("Missed calls: 0")));
    // Other notifications are recorded only.
    QCOMPARE(service->Send(statusBar, HostNotify::NetworkStatus, 1, 0), 0);
    QCOMPARE(host.statusBar()->markedReadTotal(), 7);
}

void TestPeers::subscribersGetPublishedNotifications()
{
    HostFixture host;
    NotifyTarget plugin;
    const QString clsid = QLatin1String(HostIds::CallLogClsid);
    QVERIFY(host.container()->RegisterPlugin(clsid, 1, &plugin));

    auto *service = lookup<INotifyService>(HostIds::NotifyServiceClsid, HostIds::NotifyServiceCode);
    // PhoneBookChanged1 is subscribed twice on purpose. Both calls answer 0, but the subscriber
    // must be listed once and later receive a single notification, not two.
    for (int id : {HostNotify::PhoneBookChanged1, HostNotify::PhoneBookChanged2,
                   HostNotify::PhoneBookChanged1})
        QCOMPARE(service->Subscribe(clsid, id), 0);
    // An empty class id is refused, which is why publishing PhoneBookChanged3 further down reaches
    // nobody.
    QCOMPARE(service->Subscribe(QString(), HostNotify::PhoneBookChanged3), -1);

    QCOMPARE(host.notifyService()->subscribers(HostNotify::PhoneBookChanged1), QStringList{clsid});
    // Publish returns how many subscribers it reached: 1 for the id subscribed twice by the same
    // plug-in, 0 for an id without subscribers.
    QCOMPARE(host.notifyService()->Publish(HostNotify::PhoneBookChanged1, 0), 1);
    QCOMPARE(host.notifyService()->Publish(HostNotify::PhoneBookChanged3, 0), 0);
    QCOMPARE(plugin.received, (QList<QPair<int, int>>{{HostNotify::PhoneBookChanged1, 0}}));
}

// A save has two steps: SaveNumber only opens it, and CompleteSave stores the contact, notifies
// the subscribers and emits numberSaved. The test plays the user by calling CompleteSave itself.
void TestPeers::saveNumberStoresTheContact()
{
    HostFixture host;
    QCOMPARE(DSC_Open(nullptr), 0);
    NotifyTarget plugin;
    const QString clsid = QLatin1String(HostIds::CallLogClsid);
    QVERIFY(host.container()->RegisterPlugin(clsid, 1, &plugin));
    host.notifyService()->Subscribe(clsid, HostNotify::PhoneBookChanged1);
    QSignalSpy saved(host.addressBook(), &AddressBookPeer::numberSaved);

    auto *book = lookup<IAddrBookUIPlugin>(HostIds::AddrBookClsid, HostIds::AddrBookCode);
    QVERIFY(book);
    // The 0 says that the save was opened, not that a contact was stored.
    QCOMPARE(book->SaveNumber(QStringLiteral("+4930111"), nullptr), 0);
    // Nothing is stored or announced before the user answers.
    QVERIFY(host.addressBook()->hasPendingSave());
    QVERIFY(contactOf(QStringLiteral("+4930111")).isEmpty());
    QVERIFY(plugin.received.isEmpty());

    // The blanks around the name are there to be trimmed: both the device and the signal must
    // carry "Alice".
    QVERIFY(host.addressBook()->CompleteSave(QStringLiteral("  Alice  ")));
    QCOMPARE(contactOf(QStringLiteral("+4930111")), QStringLiteral("Alice"));
    QCOMPARE(plugin.received, (QList<QPair<int, int>>{{HostNotify::PhoneBookChanged1, 0}}));
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().at(0).toString(), QStringLiteral("+4930111"));
    QCOMPARE(saved.first().at(1).toString(), QStringLiteral("Alice"));
    QVERIFY(!host.addressBook()->hasPendingSave());
    QVERIFY(!host.addressBook()->CompleteSave(QStringLiteral("Again"))); // nothing open
    QCOMPARE(DSC_Close(), 0);
}

void TestPeers::saveNumberRefusals_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("deviceOpen");

    // Three blanks must count as no name at all, just like the empty string in the next row.
    QTest::newRow("blank name keeps the old contact") << "+4930222"
                                                      << "   " << true;
    QTest::newRow("empty name keeps the old contact") << "+4930222"
                                                      << "" << true;
    QTest::newRow("no number") << ""
                               << "Bob" << true;
    // Number and name are both usable here, which leaves the closed device as the only reason to
    // refuse.
    QTest::newRow("device not open") << "+4930222"
                                     << "Bob" << false;
}

void TestPeers::saveNumberRefusals()
{
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(bool, deviceOpen);

    HostFixture host;
    QCOMPARE(DSC_Open(nullptr), 0);
    // The contact is there to make an unwanted write visible: if a blank name were stored, Carol
    // would be gone. It has to be set before the device is closed for the last row.
    QCOMPARE(DSC_SetContact("+4930222", "Carol", 0), 0);
    if (!deviceOpen)
        QCOMPARE(DSC_Close(), 0);
    NotifyTarget plugin;
    const QString clsid = QLatin1String(HostIds::CallLogClsid);
    host.container()->RegisterPlugin(clsid, 1, &plugin);
    host.notifyService()->Subscribe(clsid, HostNotify::PhoneBookChanged1);
    QSignalSpy saved(host.addressBook(), &AddressBookPeer::numberSaved);

    host.addressBook()->SaveNumber(number, nullptr);
    QVERIFY(!host.addressBook()->CompleteSave(name));
    QVERIFY(plugin.received.isEmpty());
    QVERIFY(saved.isEmpty());
    // The contact is read back only while the device is open. In the other row the peer's own
    // status and its pending save show the refusal.
    if (deviceOpen) {
        QCOMPARE(contactOf(QStringLiteral("+4930222")), QStringLiteral("Carol"));
        QCOMPARE(DSC_Close(), 0);
    } else {
        QVERIFY(host.addressBook()->lastStatus() != 0);
        QVERIFY(host.addressBook()->hasPendingSave()); // the user may retry
    }
}

void TestPeers::saveNumberThroughTheResponder()
{
    HostFixture host;
    QCOMPARE(DSC_Open(nullptr), 0);
    QStringList asked;
    // Stands in for the user. It notes each number it is asked about, so the last comparison shows
    // one question per save, in order; an empty answer means that no name was given.
    host.addressBook()->setNameResponder([&](const QString &number) {
        asked.append(number);
        return number == QLatin1String("333") ? QStringLiteral("Dave") : QString();
    });
    QSignalSpy saved(host.addressBook(), &AddressBookPeer::numberSaved);

    host.addressBook()->SaveNumber(QStringLiteral("333"), nullptr);
    QVERIFY(saved.isEmpty()); // completes later, as the dialog would
    // Keeps the event loop running until the signal arrives or the wait times out. The responder's
    // answer is handled only after SaveNumber has returned, so a plain comparison here would come
    // too early.
    QTRY_COMPARE(saved.size(), 1);
    QCOMPARE(contactOf(QStringLiteral("333")), QStringLiteral("Dave"));

    host.addressBook()->SaveNumber(QStringLiteral("444"), nullptr); // answered with no name
    // A save that ends without a name emits no numberSaved, so the wait watches the pending state
    // instead. The signal count stays at 1, from number 333.
    QTRY_VERIFY(!host.addressBook()->hasPendingSave());
    QCOMPARE(saved.size(), 1);
    QVERIFY(contactOf(QStringLiteral("444")).isEmpty());
    QCOMPARE(asked, (QStringList{"333", "444"}));
    QCOMPARE(DSC_Close(), 0);
}

void TestPeers::saveNumberDialog_data()
{
    QTest::addColumn<QString>("number");      // handed over by the call log
    QTest::addColumn<QString>("typedNumber"); // typed when none was handed over
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("stays"); // the dialog stays open, nothing saved

    QTest::newRow("number given") << "+4930555"
                                  << ""
                                  << "Erin" << false;
    QTest::newRow("number typed") << ""
                                  << "+4930666"
                                  << "Frank" << false;
    QTest::newRow("no name") << "+4930777"
                             << ""
                             << "" << true;
}

void TestPeers::saveNumberDialog()
{
    QFETCH(QString, number);
    QFETCH(QString, typedNumber);
    QFETCH(QString, name);
    QFETCH(bool, stays);

    HostFixture host;
    QCOMPARE(DSC_Open(nullptr), 0);
    // Has to come before SaveNumber, which is expected to bring up its dialog during the call.
    host.peers()->setInteractive(true);
    QWidget parent;
    host.addressBook()->SaveNumber(number, &parent);

    // Searched among the children of parent, so the dialog must belong to the widget handed to
    // SaveNumber. It must also be shown without blocking, since the test goes on to type into it.
    auto *dialog = parent.findChild<QDialog *>(QStringLiteral("AddressBook_SaveNumber"));
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    auto *numberEdit = dialog->findChild<QLineEdit *>(QStringLiteral("AddressBook_Number"));
    // The number field exists exactly when no number was handed over; a given number is not
    // offered for editing.
    QCOMPARE(numberEdit != nullptr, number.isEmpty());
    if (numberEdit)
        QTest::keyClicks(numberEdit, typedNumber);
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("AddressBook_Name")), name);
    auto *buttons = dialog->findChild<QDialogButtonBox *>();
    QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);

    // The number to look the contact up under: "+4930666" when it was typed, otherwise the one
    // handed over.
    const QString stored = number.isEmpty() ? typedNumber : number;
    QCOMPARE(contactOf(stored), stays ? QString() : name);
    QCOMPARE(dialog->isVisible(), stays);
    QCOMPARE(host.addressBook()->hasPendingSave(), stays);
    if (stays) {
        // The refused Save click left the save pending; Cancel must end it.
        QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        QVERIFY(!host.addressBook()->hasPendingSave());
    }
    QCOMPARE(DSC_Close(), 0);
}

// A number already in the phone book opens with its name, to be changed rather than retyped.
void TestPeers::saveNumberDialogOffersTheSavedName()
{
    HostFixture host;
    QCOMPARE(DSC_Open(nullptr), 0);
    // Stored before the dialog opens, because the name is expected in the field as soon as it
    // does.
    QCOMPARE(DSC_SetContact("+4930888", "Grace", 0), 0);
    host.peers()->setInteractive(true);
    QWidget parent;
    host.addressBook()->SaveNumber(QStringLiteral("+4930888"), &parent);
    auto *dialog = parent.findChild<QDialog *>(QStringLiteral("AddressBook_SaveNumber"));
    QVERIFY(dialog);
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("AddressBook_Name"));
    QVERIFY(name);
    QCOMPARE(name->text(), QStringLiteral("Grace"));
    // Its title is not cut: the dialog is at least as wide as the title needs.
    QVERIFY(dialog->minimumWidth()
            > dialog->fontMetrics().horizontalAdvance(dialog->windowTitle()));
    // Closes the dialog without saving, as a user would by dismissing it.
    dialog->reject();
    QCOMPARE(DSC_Close(), 0);
}

void TestPeers::messagingRecordsRecipients()
{
    HostFixture host;
    auto *sms = lookup<ISMSUIService>(HostIds::SmsClsid, HostIds::SmsCode);
    // Semicolons separate the recipients, so "111;333" gives two entries. The empty string below
    // must give an empty list, not a list with one empty entry.
    QCOMPARE(sms->OpenEditor(QStringLiteral("111;333"), QString(), nullptr), 0);
    QCOMPARE(host.messaging()->lastRecipients(), (QStringList{"111", "333"}));
    QCOMPARE(sms->OpenEditor(QString(), QString(), nullptr), 0);
    QVERIFY(host.messaging()->lastRecipients().isEmpty());

    host.messaging()->setEditorFails(true);
    QCOMPARE(sms->OpenEditor(QStringLiteral("555"), QString(), nullptr), -1);
    const QList<PeerCall> opened = host.messaging()->calls(QStringLiteral("OpenEditor"));
    // The failed call is recorded as well: two editors that opened plus the one answered with -1
    // make three.
    QCOMPARE(opened.size(), 3);
    QCOMPARE(opened.last().args.first().toString(), QStringLiteral("555"));
}

// With QtWidgets in the build this creates the QApplication that the dialog tests need. The moc
// include after it is required because the Q_OBJECT classes are declared in this source file.
QTEST_MAIN(TestPeers)
#include "tst_peers.moc"
