// The plug-in loaded the way a host loads it: entry points, identity, interface casts and the
// life cycle, with the reference container and peers.

#include "LoadedPlugin.h"

#include <DeviceFixture.h>
#include <HostFixture.h>

#include <devservice/devservice_control.h>
#include <host/PluginIds.h>
#include <host/Startup.h>

#include <QtCore/QJsonObject>
#include <QtCore/QLibrary>
#include <QtCore/QPointer>
#include <QtCore/QSysInfo>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidget>

namespace {

using InstanceFunction = QObject *(*)();
using VerificationFunction = const char *(*)();

enum class Query {
    Version,
    Type,
    LastError,
    ExtraInfo,
    IsReady,
    AllowRelease,
    CheckWindow,
    Clsid,
    Name,
    CheckParameterEmpty,
    CheckParameterBlank,
    CheckParameterText
};

// Returns each getter's result as a QVariant, so that one data table can hold number, bool and
// string answers. The three CheckParameter cases differ in the text passed in: empty, one blank, a
// number.
QVariant ask(IUIPlugin *plugin, Query query)
{
    switch (query) {
    case Query::Version:
        return plugin->GetVersion();
    case Query::Type:
        return plugin->GetPluginType();
    case Query::LastError:
        return plugin->GetLastError();
    case Query::ExtraInfo:
        return plugin->GetPluginExtraInfo();
    case Query::IsReady:
        return plugin->IsReady();
    case Query::AllowRelease:
        return plugin->IsAllowRelease();
    case Query::CheckWindow:
        return plugin->CheckWindow();
    case Query::Clsid:
        return plugin->GetCLSID();
    case Query::Name:
        return plugin->GetPluginName();
    case Query::CheckParameterEmpty:
        return plugin->CheckParameter(QString());
    case Query::CheckParameterBlank:
        return plugin->CheckParameter(QStringLiteral(" "));
    case Query::CheckParameterText:
        return plugin->CheckParameter(QStringLiteral("+4930"));
    }
    return {};
}

enum class Target { Object, UiPlugin, BasePlugin, Notify, None };

// How often the plug-in called a device service function since the journal was cleared.
int deviceCalls(const char *function)
{
    int count = 0;
    int entries = 0;
    DSC_JournalCount(&entries);
    for (int i = 0; i < entries; ++i) {
        DSC_JOURNAL_ENTRY entry{};
        // An entry that cannot be read is left out of the count. The function name has to match in
        // full, which keeps the register and unregister calls apart.
        if (DSC_JournalEntry(i, &entry) == DSC_OK && qstrcmp(entry.function, function) == 0) {
            ++count;
        }
    }
    return count;
}

constexpr char kRegisterCallLog[] = "UTPS_CallLogSrv_RegisterCallLogEventHandler";

QWidget *containerWidget(const LoadedPlugin &plugin)
{
    return plugin.frame()->findChild<QWidget *>(QStringLiteral("CallLogUIPlugin_callLogWidget"));
}

} // namespace

Q_DECLARE_METATYPE(Query)
Q_DECLARE_METATYPE(Target)

class tst_PluginLoader : public QObject
{
    Q_OBJECT

private slots:
    // There is no init() or cleanup() here. A test that needs them declares database, host and
    // plug-in as locals in that order; they are destroyed in reverse, so the plug-in goes while
    // its host and database still exist.
    void loadsWithTheHostInterfaceId();
    void instanceEntryKeepsOneObject();
    void verificationText();
    void identity_data();
    void identity();
    void interfaceCasts_data();
    void interfaceCasts();
    void lifeCycle();
    void missingPeers_data();
    void missingPeers();
    void secondInitBuildsNothingTwice();
    void initAfterUnregisteringHearsTheDeviceAgain();
    void showWindowTakesTheStatusBarsNetwork_data();
    void showWindowTakesTheStatusBarsNetwork();
    void showWindowRefreshesTheVideoCommand();
};

void tst_PluginLoader::loadsWithTheHostInterfaceId()
{
    QPluginLoader loader(LoadedPlugin::pluginPath());
    // QPluginLoader reads the metadata from the file without loading the library, so a host can
    // recognise the plug-in before any of its code runs.
    const QJsonObject meta = loader.metaData();
    QCOMPARE(meta.value(QStringLiteral("IID")).toString(), QStringLiteral(IUIPlugin_iid));
    const QJsonObject own = meta.value(QStringLiteral("MetaData")).toObject();
    QCOMPARE(own.value(QStringLiteral("clsid")).toString(), QLatin1String(HostIds::CallLogClsid));
    // 257 is 0x101, the value identity() also expects from GetVersion(): the version in the
    // metadata and the one in the code have to be changed together.
    QCOMPARE(own.value(QStringLiteral("version")).toInt(), 257);
}

void tst_PluginLoader::instanceEntryKeepsOneObject()
{
    TempDeviceDb db(1, 1, 1);
    QVERIFY(db.isOpen());
    QLibrary library(LoadedPlugin::pluginPath());
    // Resolves the exported entry directly, beneath QPluginLoader, to see how it treats its
    // object: it hands out the same one for as long as that lives, and makes another after it was
    // deleted.
    auto instance = reinterpret_cast<InstanceFunction>(library.resolve("qt_plugin_instance"));
    QVERIFY2(instance, qPrintable(library.errorString()));

    QPointer<QObject> first = instance();
    QVERIFY(first);
    QCOMPARE(instance(), first.data());
    QPluginLoader loader(LoadedPlugin::pluginPath());
    // The loader and the raw entry refer to the same loaded library, so both have to give the same
    // object.
    QCOMPARE(loader.instance(), first.data());

    // Deleting the object (without OnDestroy) leaves the window singleton to the next one.
    delete first.data();
    QVERIFY(first.isNull());
    QPointer<QObject> second = instance();
    QVERIFY(second);
    QCOMPARE(instance(), second.data());
    auto *plugin = qobject_cast<IUIPlugin *>(second);
    QVERIFY(plugin);
    QCOMPARE(plugin->GetPluginName(), QStringLiteral("CallLogUIPlugin"));
    plugin->OnDestroy();
    plugin->OnDestroy(); // a second destruction of the window is harmless
    delete second.data();
}

void tst_PluginLoader::verificationText()
{
    QLibrary library(LoadedPlugin::pluginPath());
    auto verification = reinterpret_cast<VerificationFunction>(
        library.resolve("qt_plugin_query_verification_data"));
    QVERIFY2(verification, qPrintable(library.errorString()));
    const QByteArray text(verification());
    QVERIFY(text.startsWith("pattern=QT_PLUGIN_VERIFICATION_DATA\n"));
    // The line breaks on both sides make this match a whole line, so a longer version number with
    // the same start does not pass. QT_VERSION_STR is the version the test was compiled with, so
    // test and plug-in have to be built against the same Qt.
    QVERIFY2(text.contains("\nversion=" QT_VERSION_STR "\n"), text.constData());
#if defined(QT_NO_DEBUG)
    // The expected text follows the build mode of the test itself: a release test fails with a
    // debug plug-in, and the reverse.
    QVERIFY2(text.contains("\ndebug=false\n"), text.constData());
#else
    QVERIFY2(text.contains("\ndebug=true\n"), text.constData());
#endif
    // Without a closing line break only the start of the build key is compared: the CPU
    // architecture, with whatever follows it left open.
    QVERIFY2(text.contains("\nbuildkey=" + QSysInfo::buildCpuArchitecture().toLatin1()),
             text.constData());
    QCOMPARE(QByteArray(verification()), text);
}

// The table lists what the plug-in answers before Init(), as identity() loads it without passing a
// container and never initialises it. Of the three texts, CheckParameter() refuses the empty one;
// a single blank passes, so the text is not trimmed first.
void tst_PluginLoader::identity_data()
{
    QTest::addColumn<Query>("query");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("version 0x101") << Query::Version << QVariant(257);
    QTest::newRow("type") << Query::Type << QVariant(0);
    QTest::newRow("last error") << Query::LastError << QVariant(0);
    QTest::newRow("extra info") << Query::ExtraInfo << QVariant(0);
    QTest::newRow("not ready") << Query::IsReady << QVariant(false);
    QTest::newRow("no release") << Query::AllowRelease << QVariant(false);
    QTest::newRow("window check") << Query::CheckWindow << QVariant(true);
    QTest::newRow("clsid") << Query::Clsid
                           << QVariant(QStringLiteral("1FCAC0FF-9E87-450f-8258-1155D7696571"));
    QTest::newRow("name") << Query::Name << QVariant(QStringLiteral("CallLogUIPlugin"));
    QTest::newRow("empty parameter") << Query::CheckParameterEmpty << QVariant(false);
    QTest::newRow("blank parameter") << Query::CheckParameterBlank << QVariant(true);
    QTest::newRow("number parameter") << Query::CheckParameterText << QVariant(true);
}

void tst_PluginLoader::identity()
{
    QFETCH(Query, query);
    QFETCH(QVariant, expected);
    TempDeviceDb db;
    LoadedPlugin plugin;
    QVERIFY2(plugin.isLoaded(), qPrintable(plugin.errorString()));
    QVERIFY(plugin.ui());
    QCOMPARE(ask(plugin.ui(), query), expected);
    plugin.ui()->Release(); // answers the same afterwards: the object stays
    QCOMPARE(ask(plugin.ui(), query), expected);
}

// The bare names of the class, IUIPlugin, INotify and QObject work as well as the interface ids.
// IBasePlugin is the odd one: its id is known but its bare name is not, as it is reached through
// IUIPlugin. That name and a peer's id have to give null rather than a wrong pointer.
void tst_PluginLoader::interfaceCasts_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<Target>("target");
    QTest::newRow("class") << QByteArray("CCallLogUIPlugin") << Target::Object;
    QTest::newRow("IUIPlugin") << QByteArray("IUIPlugin") << Target::UiPlugin;
    QTest::newRow("INotify") << QByteArray("INotify") << Target::Notify;
    QTest::newRow("IBasePlugin id") << QByteArray(IBasePlugin_iid) << Target::BasePlugin;
    QTest::newRow("IUIPlugin id") << QByteArray(IUIPlugin_iid) << Target::UiPlugin;
    QTest::newRow("INotify id") << QByteArray(INotify_iid) << Target::Notify;
    QTest::newRow("QObject") << QByteArray("QObject") << Target::Object;
    QTest::newRow("a peer's id") << QByteArray(DIALBRIDGE_IID_PREFIX "IStatusBarUI")
                                 << Target::None;
    QTest::newRow("undotted base") << QByteArray("IBasePlugin") << Target::None;
}

void tst_PluginLoader::interfaceCasts()
{
    QFETCH(QByteArray, name);
    QFETCH(Target, target);
    TempDeviceDb db;
    LoadedPlugin plugin;
    QVERIFY2(plugin.isLoaded(), qPrintable(plugin.errorString()));
    QObject *object = plugin.object();
    QCOMPARE(object->metaObject()->className(), "CCallLogUIPlugin");

    IUIPlugin *ui = qobject_cast<IUIPlugin *>(object);
    INotify *notify = qobject_cast<INotify *>(object);
    IBasePlugin *base = qobject_cast<IBasePlugin *>(object);
    QVERIFY(ui && notify && base);
    // The base plug-in interface is the UI plug-in's own base, not a separate object.
    QCOMPARE(base, static_cast<IBasePlugin *>(ui));
    QVERIFY(static_cast<void *>(notify) != static_cast<void *>(ui));

    // Each pointer is turned into void * from its own type, which keeps the address of that part
    // of the object. qt_metacast() returns a void * too, so the comparison fails if the plug-in
    // hands out the address of one interface for the other.
    void *expected = nullptr;
    switch (target) {
    case Target::Object:
        expected = object;
        break;
    case Target::UiPlugin:
        expected = ui;
        break;
    case Target::BasePlugin:
        expected = base;
        break;
    case Target::Notify:
        expected = notify;
        break;
    case Target::None:
        expected = nullptr;
        break;
    }
    QCOMPARE(object->qt_metacast(name.constData()), expected);
}

void tst_PluginLoader::lifeCycle()
{
    TempDeviceDb db(2, 1, 1);
    QVERIFY(db.isOpen());
    HostFixture host;
    LoadedPlugin plugin(host.container());
    QVERIFY2(plugin.isLoaded(), qPrintable(plugin.errorString()));
    IUIPlugin *ui = plugin.ui();

    QVERIFY(ui->Init());
    // The journal keeps the calls with their arguments, so the check below expects exactly three
    // subscriptions, for 288, 289 and 290, in that order.
    const QList<PeerCall> subscriptions = host.notifyService()->calls(QStringLiteral("Subscribe"));
    QList<QVariantList> subscribed;
    for (const PeerCall &call : subscriptions) {
        subscribed.append(call.args);
    }
    const QString clsid = QLatin1String(HostIds::CallLogClsid);
    QCOMPARE(subscribed, (QList<QVariantList>{{clsid, 288}, {clsid, 289}, {clsid, 290}}));

    QWidget frame;
    frame.resize(640, 480);
    // A QRect built from two corners includes both: 409 - 10 + 1 = 400 wide and 319 - 20 + 1 = 300
    // high, which is the geometry expected below.
    QVERIFY(ui->ShowWindow(&frame, QRect(QPoint(10, 20), QPoint(409, 319))));
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // The window is found by its object name and watched through a QPointer, which turns null by
    // itself when OnDestroy() deletes the window.
    QPointer<QWidget> window =
        frame.findChild<QWidget *>(QStringLiteral("CallLogUIPlugin_callLogWidget"));
    QVERIFY(window);
    QCOMPARE(window->parentWidget(), &frame);
    QCOMPARE(window->geometry(), QRect(10, 20, 400, 300));
    QVERIFY(window->isVisible());
    QCOMPARE(host.statusBar()->callCount(QStringLiteral("GetNetworkStatus")), 1);
    auto *table = frame.findChild<QTableWidget *>(QStringLiteral("TableWidget"));
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 4);

    ui->FitSize(QRect(5, 6, 300, 200));
    QCOMPARE(window->geometry(), QRect(5, 6, 300, 200));

    ui->Hide();
    QVERIFY(!window->isVisible());
    QCOMPARE(window->parentWidget(), &frame); // kept while hidden
    QVERIFY(ui->ShowWindow(&frame, QRect(0, 0, 400, 300)));
    QVERIFY(window->isVisible());

    // Device events reach the list until the registration is dropped.
    QCOMPARE(DSC_AddCall(0, 0, "+4930111", TempDeviceDb::kBaseTime + 90000,
                         TempDeviceDb::kBaseTime + 90010, 0, nullptr),
             0);
    // The event comes from the device service and may arrive later, so the new row is waited for:
    // 2 + 1 + 1 = 4 calls from the database plus this one.
    QTRY_COMPARE(table->rowCount(), 5);
    ui->UnSDKRegisterEvent();
    QCOMPARE(DSC_AddCall(0, 0, "+4930222", TempDeviceDb::kBaseTime + 91000,
                         TempDeviceDb::kBaseTime + 91010, 0, nullptr),
             0);
    // To prove that nothing arrives, the test first waits until the device service is idle, then
    // delivers what is queued. Looking at once could find 5 rows even if the registration were
    // still there.
    QCOMPARE(DSC_WaitIdle(5000), 0);
    QCoreApplication::processEvents();
    QCOMPARE(table->rowCount(), 5);

    ui->OnDestroy();
    // OnDestroy() removes the window although its parent frame lives on. The plug-in object
    // remains without a window: ShowWindow() answers false, Notify() answers -1, and the other
    // calls have to return without touching the deleted window.
    QVERIFY(window.isNull());
    QVERIFY(!ui->ShowWindow(&frame, QRect(0, 0, 400, 300)));
    QCOMPARE(plugin.notify()->Notify(HostNotify::LanguageChanged, 0), -1);
    ui->FitSize(QRect(0, 0, 10, 10));
    ui->Hide();
    ui->UnSDKRegisterEvent();
    ui->OnDestroy();
    QCOMPARE(ui->GetPluginName(), QStringLiteral("CallLogUIPlugin"));
}

// Of these cases only the missing container makes Init() fail. A missing peer leaves it true, and
// without the notification service there is just no subscription.
void tst_PluginLoader::missingPeers_data()
{
    QTest::addColumn<QByteArray>("missing"); // a CLSID, or empty for no container at all
    QTest::addColumn<bool>("initResult");
    QTest::addColumn<bool>("subscribed");
    QTest::newRow("no container") << QByteArray() << false << false;
    QTest::newRow("no status bar") << QByteArray(HostIds::StatusBarClsid) << true << true;
    QTest::newRow("no notification service")
        << QByteArray(HostIds::NotifyServiceClsid) << true << false;
    QTest::newRow("no messaging") << QByteArray(HostIds::SmsClsid) << true << true;
}

void tst_PluginLoader::missingPeers()
{
    QFETCH(QByteArray, missing);
    QFETCH(bool, initResult);
    QFETCH(bool, subscribed);
    TempDeviceDb db(1, 2, 0);
    HostFixture host;
    QWidget frame; // outlives the plug-in, as the host's frame does
    if (missing.isEmpty()) {
        // The container is taken down before the plug-in is loaded, and the plug-in is given null,
        // so it meets no container at any point of its life.
        Startup::ShutdownPluginContainer();
    } else {
        host.removePeer(missing.constData());
    }
    LoadedPlugin plugin(missing.isEmpty() ? nullptr : host.container());
    QVERIFY2(plugin.isLoaded(), qPrintable(plugin.errorString()));

    QCOMPARE(plugin.ui()->Init(), initResult);
    QCOMPARE(host.notifyService()->subscribers(HostNotify::PhoneBookChanged1).size(),
             subscribed ? 1 : 0);
    // The window is set up and shown whatever is missing around it.
    QVERIFY(plugin.ui()->ShowWindow(&frame, QRect(0, 0, 600, 400)));
    auto *tree =
        frame.findChild<QTreeWidget *>(QStringLiteral("CallLogUIPlugin_callRecordMenuTree"));
    QVERIFY(tree);
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(tree->topLevelItem(0)->childCount(), 3);
    auto *table = frame.findChild<QTableWidget *>(QStringLiteral("TableWidget"));
    QVERIFY(table);
    // 1 received, 2 missed and 0 dialled calls make 3 rows. They come from the database, so the
    // list is complete without the missing peer or container.
    QCOMPARE(table->rowCount(), 3);
    if (missing.isEmpty()) {
        QCOMPARE(host.statusBar()->callCount(QStringLiteral("GetNetworkStatus")), 0);
    }
}

void tst_PluginLoader::secondInitBuildsNothingTwice()
{
    TempDeviceDb db(1, 1, 1);
    HostFixture host;
    LoadedPlugin plugin(host.container());
    QVERIFY2(plugin.isLoaded(), qPrintable(plugin.errorString()));
    DSC_JournalClear();
    QVERIFY(plugin.ui()->Init());
    QVERIFY(plugin.initAndShow()); // Init again, as a confused host might

    // Counted as calls: the notification service keeps one subscription per subscriber and
    // id whatever it is sent, so only the calls show a second subscription.
    QCOMPARE(host.notifyService()->callCount(QStringLiteral("Subscribe")), 3);
    QCOMPARE(host.notifyService()->subscribers(HostNotify::PhoneBookChanged1).size(), 1);
    QCOMPARE(deviceCalls(kRegisterCallLog), 1);
    const auto buttons = plugin.frame()->findChildren<QAbstractButton *>(
        QStringLiteral("CallLogUIPlugin_ToolButton_6110"));
    QCOMPARE(buttons.size(), 1);

    // One voice call per command: the shortcut and the toolbar are wired once.
    plugin.notify()->Notify(HostNotify::NetworkStatus, 1);
    plugin.clickRow(0);
    QVERIFY(plugin.button(6110)->isEnabled());
    // One click has to dial once; had the second Init() connected the button again, there would be
    // two numbers.
    plugin.button(6110)->click();
    QCOMPARE(host.voiceCall()->dialledNumbers().size(), 1);
}

void tst_PluginLoader::initAfterUnregisteringHearsTheDeviceAgain()
{
    TempDeviceDb db(1, 0, 0);
    HostFixture host;
    LoadedPlugin plugin(host.container());
    QVERIFY2(plugin.isLoaded(), qPrintable(plugin.errorString()));
    DSC_JournalClear();
    QVERIFY(plugin.initAndShow());
    QTableWidget *table = plugin.shownTable();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 1);

    // The modem goes away and comes back: the host drops the registrations and initialises
    // the plug-in again.
    plugin.ui()->UnSDKRegisterEvent();
    // After UnSDKRegisterEvent(), Init() has to register again but must still leave the existing
    // window alone. A single "already initialised" flag for both would not do: here two
    // registrations are expected, against one in secondInitBuildsNothingTwice().
    QVERIFY(plugin.ui()->Init());
    QCOMPARE(deviceCalls(kRegisterCallLog), 2);
    QCOMPARE(deviceCalls("UTPS_CallLogSrv_UnRegisterCallLogEventHandler"), 1);

    QCOMPARE(DSC_AddCall(0, 0, "+4930333", TempDeviceDb::kBaseTime + 90000,
                         TempDeviceDb::kBaseTime + 90010, 0, nullptr),
             0);
    QTRY_COMPARE(table->rowCount(), 2);
    // Once: the second Init built no second window and registered once more, not twice.
    QCOMPARE(DSC_WaitIdle(5000), 0);
    QCoreApplication::processEvents();
    // A double registration would deliver the call twice and make 3 rows. The wait for 2 rows
    // could have ended before the second copy came, so the count is checked again once the service
    // is idle.
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(
        plugin.frame()
            ->findChildren<QAbstractButton *>(QStringLiteral("CallLogUIPlugin_ToolButton_6110"))
            .size(),
        1);
}

void tst_PluginLoader::showWindowTakesTheStatusBarsNetwork_data()
{
    QTest::addColumn<bool>("network");
    QTest::newRow("status bar reports the network") << true;
    QTest::newRow("status bar reports no network") << false;
}

void tst_PluginLoader::showWindowTakesTheStatusBarsNetwork()
{
    QFETCH(bool, network);
    TempDeviceDb db(2, 0, 0);
    HostFixture host;
    // Set before the plug-in is shown, because ShowWindow() takes the state over at that moment;
    // this test sends no network notification.
    host.statusBar()->setNetworkStatus(network);
    LoadedPlugin plugin(host.container());
    QVERIFY2(plugin.isLoaded(), qPrintable(plugin.errorString()));
    QVERIFY(plugin.initAndShow());
    QCOMPARE(host.statusBar()->callCount(QStringLiteral("GetNetworkStatus")), 1);

    plugin.clickRow(0);
    QAbstractButton *call = plugin.button(6110);
    QVERIFY(call);
    QCOMPARE(call->isEnabled(), network);
    // A click on a disabled QAbstractButton does nothing, so without the network no number is
    // dialled: 0 instead of 1.
    call->click();
    QCOMPARE(host.voiceCall()->dialledNumbers().size(), network ? 1 : 0);
}

void tst_PluginLoader::showWindowRefreshesTheVideoCommand()
{
    TempDeviceDb db(2, 0, 0);
    HostFixture host;
    LoadedPlugin plugin(host.container());
    QVERIFY2(plugin.isLoaded(), qPrintable(plugin.errorString()));
    QVERIFY(plugin.initAndShow());
    // The modem has to be reported ready first, as the video command depends on it too; otherwise
    // finding it disabled at the end would prove nothing.
    plugin.notify()->Notify(HostNotify::ModemStatus, 1);
    plugin.clickRow(0);
    QAbstractButton *video = plugin.button(6111);
    QVERIFY(video);
    QVERIFY(video->isEnabled());

    // The host takes its video call service away while the window is hidden; nothing tells
    // the plug-in, so the next showing must set the video command again.
    plugin.ui()->Hide();
    host.removePeer(HostIds::VideoCallClsid);
    QVERIFY(plugin.ui()->ShowWindow(plugin.frame(), QRect(0, 0, 800, 600)));
    // The button found before hiding is still the one in use, as showing again does not rebuild
    // the window. The voice command, checked next, shows that the commands were not simply all
    // switched off.
    QVERIFY(!video->isEnabled());
    QVERIFY(plugin.button(6110)->isEnabled()); // the voice call is still there
}

QTEST_MAIN(tst_PluginLoader)
#include "tst_pluginloader.moc"
