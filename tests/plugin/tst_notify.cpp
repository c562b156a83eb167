// Host notifications delivered through the host's notification service, as the host and the
// other plug-ins send them, and their effect on the window and the peers.

#include "LoadedPlugin.h"

#include <DeviceFixture.h>
#include <HostFixture.h>

#include <devservice/devservice_control.h>
#include <host/Change.h>
#include <host/PluginIds.h>

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>

namespace {

using Notification = QPair<int, int>; // id, parameter

// The history of every test: 2 received, 3 missed and 1 dialled call, so each list is known
// by its length.
constexpr int kReceived = 2;
constexpr int kMissed = 3;
constexpr int kDialled = 1;
constexpr int kAll = kReceived + kMissed + kDialled;

// Maps a tree item's index to the expected list length: 0 received, 1 missed, 2 dialled; other
// values, such as index 3 for all calls, give 2 + 3 + 1 = 6. Notification 4103 numbers the kinds
// differently.
int rowCountOfKind(int kind)
{
    switch (kind) {
    case 0:
        return kReceived;
    case 1:
        return kMissed;
    case 2:
        return kDialled;
    default:
        return kAll;
    }
}

int rowWithText(const QTableWidget *table, const QString &text)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0) && table->item(row, 0)->text() == text) {
            return row;
        }
    }
    return -1;
}

enum class Messaging { SendsMessages, CannotSend, Missing };

} // namespace

// Lets QTest::addColumn and QFETCH carry the enum. The macro specialises a Qt template, so it has
// to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Messaging)

class tst_Notify : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init() and cleanup() around each data row as well as each test, so no row sees
    // the command states, lists or peer journals left by the row before.
    void init();
    void cleanup();

    void commandStates_data();
    void commandStates();
    void listShown_data();
    void listShown();
    void showMissedCallsTellsTheFrame();
    void languageNotification();
    void unknownIdChangesNothing();
    void afterDestroyEveryIdAnswersMinusOne_data();
    void afterDestroyEveryIdAnswersMinusOne();
    void savedNumberShownAtOnceWhileShown();
    void savedNumberShownAtNextShowingWhileHidden();
    void otherPhoneBookChangesWaitForTheNextShowing_data();
    void otherPhoneBookChangesWaitForTheNextShowing();

private:
    // Addresses the notification to this plug-in by its CLSID, unlike Publish() in the phone book
    // tests, which names no receiver. The result is that of Send(); the tests expect 0 even for
    // ids the plug-in does not handle.
    int send(int id, int param)
    {
        return m_host->notifyService()->Send(QLatin1String(HostIds::CallLogClsid), id, param, 0);
    }

    std::unique_ptr<TempDeviceDb> m_db;
    std::unique_ptr<HostFixture> m_host;
    std::unique_ptr<LoadedPlugin> m_plugin;
};

void tst_Notify::init()
{
    m_db = std::make_unique<TempDeviceDb>(kReceived, kMissed, kDialled);
    QVERIFY(m_db->isOpen());
    m_host = std::make_unique<HostFixture>();
    m_plugin = std::make_unique<LoadedPlugin>(m_host->container());
    QVERIFY2(m_plugin->isLoaded(), qPrintable(m_plugin->errorString()));
    QVERIFY(m_plugin->initAndShow());
}

void tst_Notify::cleanup()
{
    // Reverse order of init(): the plug-in was given the host's container, so it has to go while
    // the host still exists.
    m_plugin.reset();
    m_host.reset();
    m_db.reset();
    // languageNotification() switches to German. The language is put back here so that the English
    // texts hold for the test that runs next, even when that one stops half-way.
    Change::SetLanguage(QStringLiteral("en"));
}

// Each row names the button's state before and after the notification. Where needed, "before"
// first brings the button into the opposite state, so that the row proves a change. Without the
// messaging plug-in the button stays disabled throughout.
void tst_Notify::commandStates_data()
{
    QTest::addColumn<Messaging>("messaging");
    QTest::addColumn<QList<Notification>>("before");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("param");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("enabledBefore");
    QTest::addColumn<bool>("enabled");

    const QList<Notification> none;
    QTest::newRow("messaging plug-in arrives, can send")
        << Messaging::SendsMessages << none << 258 << 0 << 6112 << false << true;
    // 352 enables the command on the host's word although the peer cannot send. 258 then makes the
    // plug-in go by the peer's own answer, which disables the command again.
    QTest::newRow("messaging plug-in arrives, cannot send")
        << Messaging::CannotSend << QList<Notification>{{352, 0}} << 258 << 0 << 6112 << true
        << false;
    // Without the messaging plug-in no message can be sent, whatever the host says.
    QTest::newRow("messaging plug-in missing")
        << Messaging::Missing << QList<Notification>{{352, 0}} << 258 << 0 << 6112 << false
        << false;
    QTest::newRow("sending possible")
        << Messaging::SendsMessages << none << 352 << 0 << 6112 << false << true;
    QTest::newRow("sending no longer possible")
        << Messaging::SendsMessages << QList<Notification>{{352, 0}} << 353 << 0 << 6112 << true
        << false;
    QTest::newRow("network lost") << Messaging::SendsMessages << none << 515 << 0 << 6110 << true
                                  << false;
    // 515 with 0 first turns the command off; 7 then turns it on, so a parameter other than 1 also
    // counts as network.
    QTest::newRow("network back with 7")
        << Messaging::SendsMessages << QList<Notification>{{515, 0}} << 515 << 7 << 6110 << false
        << true;
    QTest::newRow("modem ready") << Messaging::SendsMessages << none << 1792 << 1 << 6111 << false
                                 << true;
    QTest::newRow("modem gone") << Messaging::SendsMessages << QList<Notification>{{1792, 1}}
                                << 1792 << 0 << 6111 << true << false;
}

void tst_Notify::commandStates()
{
    QFETCH(Messaging, messaging);
    QFETCH(QList<Notification>, before);
    QFETCH(int, id);
    QFETCH(int, param);
    QFETCH(int, command);
    QFETCH(bool, enabledBefore);
    QFETCH(bool, enabled);

    if (messaging == Messaging::Missing) {
        m_host->removePeer(HostIds::SmsClsid);
    }
    m_host->messaging()->setSendAvailable(messaging == Messaging::SendsMessages);
    // A call is selected in every row, so differences in a button's state come from the messaging
    // peer and the notifications alone.
    m_plugin->clickRow(0);
    for (const Notification &n : before) {
        QCOMPARE(send(n.first, n.second), 0);
    }
    QAbstractButton *button = m_plugin->button(command);
    QVERIFY(button);
    QCOMPARE(button->isEnabled(), enabledBefore);

    // There is no event loop turn between sending and checking: the button has to be updated
    // before Send() returns.
    QCOMPARE(send(id, param), 0);
    QCOMPARE(button->isEnabled(), enabled);
}

// The parameter of 4103 is not the tree index: 1 gives item 1 and 2 gives item 2, but 3 gives item
// 0. The values 0 and 4 lie just outside that range, one at each end. 517 leads to the missed
// calls with parameter 0.
void tst_Notify::listShown_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("param");
    QTest::addColumn<int>("shownKind"); // -1: nothing new shown, tree selection cleared

    QTest::newRow("from call: missed") << 4103 << 1 << 1;
    QTest::newRow("from call: dialled") << 4103 << 2 << 2;
    QTest::newRow("from call: received") << 4103 << 3 << 0;
    QTest::newRow("from call: 0") << 4103 << 0 << -1;
    QTest::newRow("from call: 4") << 4103 << 4 << -1;
    QTest::newRow("show missed calls") << 517 << 0 << 1;
}

void tst_Notify::listShown()
{
    QFETCH(int, id);
    QFETCH(int, param);
    QFETCH(int, shownKind);

    QCOMPARE(m_plugin->shownTable()->rowCount(), kAll);
    QCOMPARE(send(id, param), 0);

    QTreeWidget *tree = m_plugin->tree();
    // A parameter out of range is still answered with 0. The tree loses its selection, but the
    // table keeps the six rows it had.
    if (shownKind < 0) {
        QVERIFY(tree->selectedItems().isEmpty());
        QCOMPARE(m_plugin->shownTable()->rowCount(), kAll);
        return;
    }
    QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem *>{m_plugin->treeItem(shownKind)});
    QCOMPARE(m_plugin->shownTable()->rowCount(), rowCountOfKind(shownKind));
    QCOMPARE(m_plugin->preview()->toPlainText(), m_plugin->treeItem(shownKind)->text(0)
                                                     + QStringLiteral("\nCalls:")
                                                     + QString::number(rowCountOfKind(shownKind)));
}

void tst_Notify::showMissedCallsTellsTheFrame()
{
    // One notification has to bring the whole frame to this plug-in: the main window is shown
    // once, and layout, menu and toolbar must agree on the plug-in's name.
    QCOMPARE(send(HostNotify::ShowMissedCalls, 0), 0);
    QCOMPARE(m_host->mainFrame()->callCount(QStringLiteral("ShowMainFrame")), 1);
    QCOMPARE(m_host->layout()->shownPlugin(), QStringLiteral("CallLogUIPlugin"));
    QCOMPARE(m_host->mainMenu()->selectedPlugin(), QStringLiteral("CallLogUIPlugin"));
    QCOMPARE(m_host->mainToolbar()->selectedPlugin(), QStringLiteral("CallLogUIPlugin"));
}

void tst_Notify::languageNotification()
{
    QCOMPARE(m_plugin->treeItem(3)->text(0), QStringLiteral("All calls"));
    QVERIFY(Change::SetLanguage(QStringLiteral("de")));
    QCOMPARE(m_plugin->treeItem(3)->text(0), QStringLiteral("All calls")); // until notified
    // Changing the language does not retranslate the window by itself; the captions are set again
    // while the plug-in handles this notification, before Send() returns.
    QCOMPARE(send(HostNotify::LanguageChanged, 0), 0);
    QCOMPARE(m_plugin->treeItem(3)->text(0), QStringLiteral("Alle Anrufe"));
}

void tst_Notify::unknownIdChangesNothing()
{
    m_plugin->clickRow(1);
    const QString preview = m_plugin->preview()->toPlainText();
    QList<bool> states;
    for (int command = 6110; command <= 6115; ++command) {
        states.append(m_plugin->button(command)->isEnabled());
    }
    m_host->peers()->clearJournals();

    // An id the plug-in does not know is answered with 0, like a handled one; -1 is the answer
    // after the window was destroyed.
    QCOMPARE(send(0x1234, 1), 0);
    QCOMPARE(send(516, 1), 0); // sent by this plug-in, not handled by it
    QCOMPARE(m_plugin->preview()->toPlainText(), preview);
    QList<bool> after;
    for (int command = 6110; command <= 6115; ++command) {
        after.append(m_plugin->button(command)->isEnabled());
    }
    QCOMPARE(after, states);
    // selectedItems() counts cells, not rows: the one clicked row accounts for all 4.
    QCOMPARE(m_plugin->shownTable()->selectedItems().size(), 4);
}

void tst_Notify::afterDestroyEveryIdAnswersMinusOne_data()
{
    QTest::addColumn<int>("id");
    for (int id : {258, 288, 289, 290, 320, 352, 353, 515, 517, 1792, 4103, 999}) {
        QTest::newRow(qPrintable(QString::number(id))) << id;
    }
}

void tst_Notify::afterDestroyEveryIdAnswersMinusOne()
{
    QFETCH(int, id);
    QCOMPARE(send(id, 1), 0);
    m_plugin->ui()->OnDestroy();
    m_host->peers()->clearJournals();
    // Notify() is called directly, so the -1 is the plug-in's own answer and not the notification
    // service's. The counts of 0 below show that it gives up before reaching these peers; showing
    // the missed calls would otherwise call ShowMainFrame.
    QCOMPARE(m_plugin->notify()->Notify(id, 1), -1);
    QCOMPARE(m_host->mainFrame()->callCount(QStringLiteral("ShowMainFrame")), 0);
    QCOMPARE(m_host->messaging()->callCount(QStringLiteral("IsSendAvailable")), 0);
}

void tst_Notify::savedNumberShownAtOnceWhileShown()
{
    const QString number = QString::fromStdString(TempDeviceDb::numberFor(0, 1));
    QTableWidget *table = m_plugin->shownTable();
    const int row = rowWithText(table, number);
    QVERIFY(row >= 0);
    m_host->addressBook()->setNameResponder(
        [](const QString &) { return QStringLiteral("Alice"); });

    m_plugin->clickRow(row);
    QVERIFY(m_plugin->button(6113)->isEnabled());
    m_plugin->button(6113)->click();
    QCOMPARE(m_host->addressBook()->callCount(QStringLiteral("SaveNumber")), 1);

    // The address book finishes on the next turn of the event loop and tells the host.
    QTRY_VERIFY(rowWithText(table, QStringLiteral("Alice")) >= 0);
    QCOMPARE(rowWithText(table, number), -1);

    // That ended the save: the next change of the phone book waits for the next showing.
    const std::string other = TempDeviceDb::numberFor(1, 0);
    // The name goes straight into the device service, past the address book, so no save by this
    // window is under way when the change is published.
    QCOMPARE(DSC_SetContact(other.c_str(), "Bob", 0), 0);
    QCOMPARE(m_host->notifyService()->Publish(HostNotify::PhoneBookChanged2, 0), 1);
    QCOMPARE(rowWithText(table, QStringLiteral("Bob")), -1);
    m_plugin->ui()->Hide();
    QVERIFY(m_plugin->ui()->ShowWindow(m_plugin->frame(), QRect(0, 0, 800, 600)));
    QVERIFY(rowWithText(table, QStringLiteral("Bob")) >= 0);
}

void tst_Notify::savedNumberShownAtNextShowingWhileHidden()
{
    const QString number = QString::fromStdString(TempDeviceDb::numberFor(0, 0));
    QTableWidget *table = m_plugin->shownTable();
    const int row = rowWithText(table, number);
    QVERIFY(row >= 0);
    m_host->addressBook()->setNameResponder(
        [](const QString &) { return QStringLiteral("Carol"); });

    m_plugin->clickRow(row);
    m_plugin->button(6113)->click();
    m_plugin->ui()->Hide(); // before the address book has finished
    // Waiting for "Saved" and counting Publish shows that the change was really announced. Without
    // this, an unchanged list could just mean that the address book had not finished.
    QTRY_COMPARE(m_host->addressBook()->callCount(QStringLiteral("Saved")), 1);
    QCOMPARE(m_host->notifyService()->callCount(QStringLiteral("Publish")), 1);
    QCoreApplication::processEvents();
    QVERIFY(rowWithText(table, number) >= 0);
    QCOMPARE(rowWithText(table, QStringLiteral("Carol")), -1);

    QVERIFY(m_plugin->ui()->ShowWindow(m_plugin->frame(), QRect(0, 0, 800, 600)));
    QVERIFY(rowWithText(table, QStringLiteral("Carol")) >= 0);
    QCOMPARE(rowWithText(table, number), -1);
}

void tst_Notify::otherPhoneBookChangesWaitForTheNextShowing_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("288") << 288;
    QTest::newRow("289") << 289;
    QTest::newRow("290") << 290;
}

void tst_Notify::otherPhoneBookChangesWaitForTheNextShowing()
{
    QFETCH(int, id);
    // No save-number command of the window is pending: shown or not, the change waits.
    const std::string number = TempDeviceDb::numberFor(2, 0);
    QCOMPARE(DSC_SetContact(number.c_str(), "Dave", 0), 0);
    QCOMPARE(m_host->notifyService()->Publish(id, 0), 1);
    QTableWidget *table = m_plugin->shownTable();
    QCoreApplication::processEvents();
    QVERIFY(rowWithText(table, QString::fromStdString(number)) >= 0);

    // ShowWindow() is called without Hide() before it: a repeated call on a shown window is enough
    // to take over the waiting change.
    QVERIFY(m_plugin->ui()->ShowWindow(m_plugin->frame(), QRect(0, 0, 800, 600)));
    QVERIFY(rowWithText(table, QStringLiteral("Dave")) >= 0);
}

QTEST_MAIN(tst_Notify)
#include "tst_notify.moc"
