// The host core as the plug-in calls it: container, library path, settings, calls, message
// boxes and the right-to-left bracket correction.

#include "HostFixture.h"

#include <host/Change.h>
#include <host/CommonUtils.h>
#include <host/PluginIds.h>
#include <host/Startup.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>

#include <dlfcn.h>

namespace {

// Calls the container's tenth virtual operation through the virtual table itself, as a
// plug-in built against another copy of the header does.
QObject *lookupThroughTenthSlot(IPluginContainer *container, const QString &clsid, int code)
{
#if defined(__GNUC__) && !defined(_WIN32)
    // Itanium layout: two destructor entries, then the operations in declaration order.
    using Lookup = QObject *(*)(IPluginContainer *, const QString &, int);
    // The first word of the object is its table pointer, so the container must not be null here.
    void **table = *reinterpret_cast<void ***>(container);
    // Entries 0 and 1 are the destructors and 2 to 10 the first nine operations, so the tenth sits
    // at 2 + 9 = 11. Adding or moving a virtual operation ahead of it would make this call land on
    // another function, which is what the lookup test would then show. The container goes in as
    // the explicit first argument, where a member call passes its this pointer.
    return reinterpret_cast<Lookup>(table[2 + 9])(container, clsid, code);
#else
    return container->GetPlugin(clsid, code);
#endif
}

} // namespace

// Tests that need peers build their own HostFixture, so each data row starts with fresh
// registrations, settings and recorded calls. The library path, the DIALBRIDGE_HOME variable and
// the message responder are process-wide instead; a test that changes the path or the variable
// puts it back at its end.
class TestHostCore : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row, so
    // the two names must change together.
    void linkNames_data();
    void linkNames();

    void containerLookup_data();
    void containerLookup();
    void containerForgetsDeletedAndRefusesClashes();
    void shutdownLeavesNoContainer();

    void libraryPathDefaultAndOverrides();

    void settings_data();
    void settings();

    void makeCallReachesTheService_data();
    void makeCallReachesTheService();

    void showMessageGoesToTheResponder();
    void showMessageRealBox();

    void paranthesisCorrection_data();
    void paranthesisCorrection();
};

void TestHostCore::linkNames_data()
{
    // The names a plug-in built against the host's documented operations links to: texts
    // passed by value where the host takes a QString, by reference where it fills one in.
    QTest::addColumn<QByteArray>("symbol");
    // In these names each identifier follows its length, and a plain 7QString is a parameter
    // passed by value. Changing it to a const reference would turn it into RK7QString, and a
    // plug-in that is already built would no longer find the function.
    QTest::newRow("IsPluginAvailable(QString)")
        << QByteArray("_ZN11CommonUtils17IsPluginAvailableE7QString");
    // S0_ repeats an earlier part of the name, here QString, so both parameters are passed by
    // value.
    QTest::newRow("GetSettings(QString, QString)")
        << QByteArray("_ZN11CommonUtils11GetSettingsE7QStringS0_");
    QTest::newRow("MakeCall(QString, _UI_EN_CALL_TYPE)")
        << QByteArray("_ZN11CommonUtils8MakeCallE7QString16_UI_EN_CALL_TYPE");
    // RK7QString and the four S6_ are five const references: caption, text and three button keys.
    // The detail text near the end is S4_, a QString by value, so it must not be changed to match
    // the others.
    QTest::newRow("ShowMessage(..., QDialog**, QString, bool)")
        << QByteArray("_ZN11CommonUtils11ShowMessageEN11QMessageBox4IconEP7QWidgetRK7QString"
                      "S6_S6_S6_S6_b6QFlagsIN2Qt10WindowTypeEEPP7QDialogS4_b");
    // R without K is a non-const reference: the function edits the caller's string.
    QTest::newRow("ParanthesisCorrection(QString&)")
        << QByteArray("_ZN11CommonUtils21ParanthesisCorrectionER7QString");
    QTest::newRow("Change::tr(const QString&, const QString&)")
        << QByteArray("_ZN6Change2trERK7QStringS2_");
    // This overload differs from the row above by its two output references, RS0_ for the text and
    // R12QKeySequence for the shortcut. Return types are not part of such names, so these rows
    // cannot notice a changed one.
    QTest::newRow("Change::tr(key, context, QString&, QKeySequence&)")
        << QByteArray("_ZN6Change2trERK7QStringS2_RS0_R12QKeySequence");
    QTest::newRow("Startup::GetPluginContainer()")
        << QByteArray("_ZN7Startup18GetPluginContainerEv");
    QTest::newRow("CommonUtils::GetPluginLibraryPath()")
        << QByteArray("_ZN11CommonUtils20GetPluginLibraryPathEv");
}

// RTLD_DEFAULT searches the program and the libraries loaded with it. A function that is renamed,
// not exported or given other parameter types yields null, and the failure message then names the
// symbol.
void TestHostCore::linkNames()
{
    QFETCH(QByteArray, symbol);
    // Looked up like the dynamic linker does when it loads the plug-in.
    QVERIFY2(dlsym(RTLD_DEFAULT, symbol.constData()), symbol.constData());
}

// Availability depends on the CLSID alone, while the lookup also needs a matching code. The "wrong
// code" row separates the two: StatusBarClsid with 4097 finds no object, yet the plug-in counts as
// available.
void TestHostCore::containerLookup_data()
{
    QTest::addColumn<QString>("clsid");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("peer"); // empty: the lookup must give null
    QTest::addColumn<bool>("available");

    using namespace HostIds;
    QTest::newRow("messaging") << SmsClsid << SmsCode << "Messaging" << true;
    QTest::newRow("address book") << AddrBookClsid << AddrBookCode << "AddressBook" << true;
    QTest::newRow("status bar") << StatusBarClsid << StatusBarCode << "StatusBar" << true;
    QTest::newRow("notify service")
        << NotifyServiceClsid << NotifyServiceCode << "NotifyService" << true;
    QTest::newRow("mini frame") << MiniFrameClsid << MiniFrameCode << "MiniFrame" << true;
    QTest::newRow("main frame") << MainFrameClsid << MainFrameCode << "MainFrame" << true;
    QTest::newRow("main menu") << MainMenuClsid << MainMenuCode << "MainMenu" << true;
    QTest::newRow("main toolbar") << MainToolbarClsid << MainToolbarCode << "MainToolbar" << true;
    QTest::newRow("voice call") << VoiceCallClsid << VoiceCallCode << "VoiceCall" << true;
    QTest::newRow("video call") << VideoCallClsid << VideoCallCode << "VideoCall" << true;
    // AnyCode is a wildcard for lookups: it finds the status bar whatever code that was registered
    // under.
    QTest::newRow("any code") << StatusBarClsid << int(IPluginContainer::AnyCode) << "StatusBar"
                              << true;
    QTest::newRow("wrong code") << StatusBarClsid << 4097 << "" << true;
    QTest::newRow("unknown clsid") << "00000000-0000-0000-0000-000000000000" << 4097 << "" << false;
    // A CLSID the host knows by name is still unavailable until something registers under it.
    QTest::newRow("own clsid, not registered") << CallLogClsid << 4097 << "" << false;
    QTest::newRow("empty clsid") << "" << 4097 << "" << false;
}

// Asks the same question in four ways, by lookup, IsPluginAvailable, Contains and the CLSID list,
// so that they cannot drift apart.
void TestHostCore::containerLookup()
{
    QFETCH(QString, clsid);
    QFETCH(int, code);
    QFETCH(QString, peer);
    QFETCH(bool, available);

    // The fixture has to exist before the next line, because it sets up the container that Startup
    // hands out.
    HostFixture host;
    IPluginContainer *container = Startup::GetPluginContainer();
    QCOMPARE(container, host.container());

    QObject *found = lookupThroughTenthSlot(container, clsid, code);
    // A null result is compared as an empty string, which equals the empty peer name in the rows
    // that must find nothing.
    QCOMPARE(found ? found->objectName() : QString(), peer);
    QCOMPARE(CommonUtils::IsPluginAvailable(clsid), available);
    QCOMPARE(container->Contains(clsid), available);
    QCOMPARE(container->Clsids().contains(clsid), available);
}

// Walks one container through its registration rules in sequence; later steps rely on the earlier
// ones having left the messaging peer in place.
void TestHostCore::containerForgetsDeletedAndRefusesClashes()
{
    HostFixture host;
    IPluginContainer *container = host.container();
    const QString sms = QLatin1String(HostIds::SmsClsid);

    // Declared after the fixture, so it is destroyed before it.
    QObject other;
    // A CLSID and code pair that is taken cannot be given to a different object, but repeating the
    // registration with the same object succeeds.
    QVERIFY(!container->RegisterPlugin(sms, HostIds::SmsCode, &other));
    QVERIFY(container->RegisterPlugin(sms, HostIds::SmsCode, host.messaging())); // same again
    // AnyCode serves lookups, and registering another object under it for this CLSID is refused.
    // An empty CLSID and a null object are refused too.
    QVERIFY(!container->RegisterPlugin(sms, IPluginContainer::AnyCode, &other));
    QVERIFY(!container->RegisterPlugin(QString(), 1, &other));
    QVERIFY(!container->RegisterPlugin(QStringLiteral("X"), 1, nullptr));

    // The same CLSID under a second code is a separate registration.
    QVERIFY(container->RegisterPlugin(sms, 9999, &other));
    QCOMPARE(container->GetPlugin(sms, 9999), &other);
    QCOMPARE(container->GetPlugin(sms, HostIds::SmsCode), host.messaging());
    // Removing a pair reports whether there was something to remove, so the second attempt returns
    // false.
    QVERIFY(container->UnregisterPlugin(sms, 9999));
    QVERIFY(!container->UnregisterPlugin(sms, 9999));

    {
        auto *temporary = new QObject;
        QVERIFY(container->RegisterPlugin(QStringLiteral("TEMP"), 7, temporary));
        QVERIFY(CommonUtils::IsPluginAvailable(QStringLiteral("TEMP")));
        // Deleted without being unregistered first: the container must notice the destruction
        // itself, or the lookup below would return a dangling pointer.
        delete temporary;
    }
    QVERIFY(!container->GetPlugin(QStringLiteral("TEMP"), 7));
    QVERIFY(!CommonUtils::IsPluginAvailable(QStringLiteral("TEMP")));
    QVERIFY(!container->Clsids().contains(QStringLiteral("TEMP")));

    // Removing one peer must leave the others registered; voice and video calls are separate
    // entries.
    host.removePeer(HostIds::VideoCallClsid);
    QVERIFY(!CommonUtils::IsPluginAvailable(QLatin1String(HostIds::VideoCallClsid)));
    QVERIFY(CommonUtils::IsPluginAvailable(QLatin1String(HostIds::VoiceCallClsid)));

    // The fixture is still alive here, so its own teardown has to cope with a container that is
    // already empty.
    container->UnregisterAll();
    QVERIFY(!container->GetPlugin(sms, HostIds::SmsCode));
    QVERIFY(container->Clsids().isEmpty());
}

void TestHostCore::shutdownLeavesNoContainer()
{
    {
        // The inner scope makes the fixture's teardown run before the checks that follow.
        HostFixture host;
        QVERIFY(Startup::GetPluginContainer());
    }
    QVERIFY(!Startup::GetPluginContainer());
    // Asking for a plug-in without a container must answer false instead of failing.
    QVERIFY(!CommonUtils::IsPluginAvailable(QLatin1String(HostIds::SmsClsid)));
    // Creating a container also makes it the one GetPluginContainer returns, and nothing of the
    // earlier registrations carries over.
    IPluginContainer *fresh = Startup::CreatePluginContainer();
    QVERIFY(fresh);
    QCOMPARE(Startup::GetPluginContainer(), fresh);
    QCOMPARE(fresh->PluginCount(), 0);
    Startup::ShutdownPluginContainer();
}

// Checks the order of precedence: a path set in code wins over DIALBRIDGE_HOME, which wins over
// the location the library was loaded from.
void TestHostCore::libraryPathDefaultAndOverrides()
{
    const QByteArray savedHome = qgetenv("DIALBRIDGE_HOME");
    const QString buildRoot = QFileInfo(QStringLiteral(DIALBRIDGE_BUILD_ROOT)).canonicalFilePath();

    // Both overrides must be cleared first, or the default would never be reached on a machine
    // where the variable is set.
    qunsetenv("DIALBRIDGE_HOME");
    CommonUtils::SetPluginLibraryPath(QString());
    // The tree libhostcore was loaded from: <build>/lib/.. is the build root.
    QCOMPARE(QFileInfo(CommonUtils::GetPluginLibraryPath()).canonicalFilePath(), buildRoot);

    QTemporaryDir envHome;
    // The detour through sub/.. has to be cleaned as text, since no sub folder exists:
    // <dir>/sub/.. must come back as <dir>.
    qputenv("DIALBRIDGE_HOME", envHome.path().toLocal8Bit() + "/sub/..");
    QCOMPARE(CommonUtils::GetPluginLibraryPath(), QDir::cleanPath(envHome.path()));

    QTemporaryDir setHome;
    // The trailing slash must be dropped as well, so that callers can append "/..." to the result.
    CommonUtils::SetPluginLibraryPath(setHome.path() + QStringLiteral("/"));
    QCOMPARE(CommonUtils::GetPluginLibraryPath(), QDir::cleanPath(setHome.path()));

    // An empty path removes the override, and the variable, which is still set, takes effect
    // again.
    CommonUtils::SetPluginLibraryPath(QString());
    QCOMPARE(CommonUtils::GetPluginLibraryPath(), QDir::cleanPath(envHome.path()));

    // qgetenv gives an empty array for a variable that is not set, so writing it back would leave
    // an empty variable behind; the unset below prevents that.
    qputenv("DIALBRIDGE_HOME", savedHome);
    if (savedHome.isEmpty())
        qunsetenv("DIALBRIDGE_HOME");
}

void TestHostCore::settings_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("key");
    // Null and empty differ here: QString() means the test writes nothing, while "" would write an
    // empty value.
    QTest::addColumn<QString>("written"); // null: not written
    QTest::addColumn<QString>("expected");

    QTest::newRow("voice on") << "callui"
                              << "callvoice"
                              << "1"
                              << "1";
    QTest::newRow("video off") << "callui"
                               << "callvideo"
                               << "0"
                               << "0";
    QTest::newRow("text kept as written") << "callui"
                                          << "callvoice"
                                          << "true"
                                          << "true";
    // INI readers such as QSettings treat an unquoted comma as a list separator, so a value like
    // this could come back split or empty. It must be returned whole.
    QTest::newRow("comma is not a list") << "callui"
                                         << "numbers"
                                         << "111,222"
                                         << "111,222";
    QTest::newRow("missing key") << "callui"
                                 << "nothing" << QString() << "";
    QTest::newRow("missing group") << "nogroup"
                                   << "callvoice" << QString() << "";
    QTest::newRow("other group's key") << "other"
                                       << "callvideo" << QString() << "";
    QTest::newRow("empty key") << "callui"
                               << "" << QString() << "";
}

void TestHostCore::settings()
{
    QFETCH(QString, group);
    QFETCH(QString, key);
    QFETCH(QString, written);
    QFETCH(QString, expected);

    HostFixture host;
    if (!written.isNull())
        host.setSetting(group, key, written);
    // Confirms that the host reads the file the fixture writes; otherwise the rows expecting an
    // empty text would pass against any missing file.
    QCOMPARE(CommonUtils::SettingsFile(), host.settingsFile());
    QCOMPARE(CommonUtils::GetSettings(group, key), expected);
}

void TestHostCore::makeCallReachesTheService_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("removeVideo");
    QTest::addColumn<QStringList>("voice");
    QTest::addColumn<QStringList>("video");

    QTest::newRow("voice") << "+4930123" << int(UI_EN_CALL_TYPE_VOICE) << false
                           << QStringList{"+4930123"} << QStringList{};
    QTest::newRow("video") << "555" << int(UI_EN_CALL_TYPE_VIDEO) << false << QStringList{}
                           << QStringList{"555"};
    QTest::newRow("no number") << "" << int(UI_EN_CALL_TYPE_VOICE) << false << QStringList{}
                               << QStringList{};
    // The type is carried as an int so that a row can hold a value such as 7, for which neither
    // service may be called.
    QTest::newRow("unknown type") << "555" << 7 << false << QStringList{} << QStringList{};
    // With the video service gone the call is dropped; it must not fall back to a voice call.
    QTest::newRow("video service gone")
        << "555" << int(UI_EN_CALL_TYPE_VIDEO) << true << QStringList{} << QStringList{};
}

void TestHostCore::makeCallReachesTheService()
{
    QFETCH(QString, number);
    QFETCH(int, type);
    QFETCH(bool, removeVideo);
    QFETCH(QStringList, voice);
    QFETCH(QStringList, video);

    HostFixture host;
    if (removeVideo)
        host.removePeer(HostIds::VideoCallClsid);
    CommonUtils::MakeCall(number, _UI_EN_CALL_TYPE(type));
    // Both services are checked in each row, so a number that reaches the wrong one fails as well.
    QCOMPARE(host.voiceCall()->dialledNumbers(), voice);
    QCOMPARE(host.videoCall()->dialledNumbers(), video);
    // Guards first(), which must not be called on an empty list. The second argument of PlaceCall
    // carries the call type.
    if (!video.isEmpty())
        QCOMPARE(host.videoCall()->calls(QStringLiteral("PlaceCall")).first().args.at(1).toInt(),
                 int(UI_EN_CALL_TYPE_VIDEO));
}

// With a responder in place no box opens: the request is recorded field by field and the prepared
// answer becomes the return value.
void TestHostCore::showMessageGoesToTheResponder()
{
    HostFixture host;
    QWidget parent;
    QDialog *dialog = nullptr;

    host.setMessageAnswer(QMessageBox::Cancel);
    const int answer = CommonUtils::ShowMessage(
        QMessageBox::Question, &parent, QStringLiteral("Caption"), QStringLiteral("Delete?"),
        QStringLiteral("IDS_OK"), QStringLiteral("IDS_CANCEL"), QString(), true,
        Qt::WindowCloseButtonHint, &dialog, QStringLiteral("details"), true);
    QCOMPARE(answer, int(QMessageBox::Cancel));

    QCOMPARE(host.messages().size(), 1);
    const MessageRequest r = host.messages().first();
    QCOMPARE(r.icon, QMessageBox::Question);
    QCOMPARE(r.parent, &parent);
    QCOMPARE(r.caption, QStringLiteral("Caption"));
    QCOMPARE(r.text, QStringLiteral("Delete?"));
    QCOMPARE(r.button1Key, QStringLiteral("IDS_OK"));
    QCOMPARE(r.button2Key, QStringLiteral("IDS_CANCEL"));
    QVERIFY(r.button3Key.isEmpty());
    QVERIFY(r.modal);
    QCOMPARE(r.flags, Qt::WindowFlags(Qt::WindowCloseButtonHint));
    // The address of the caller's pointer is handed on, not the dialog it points to.
    QCOMPARE(r.dialog, &dialog);
    QCOMPARE(r.detailText, QStringLiteral("details"));
    QVERIFY(r.beep);

    host.setMessageAnswer(QMessageBox::Ok);
    // Ok is compared as the plain number 1024 (0x400), because callers receive an int and may have
    // that value built in.
    QCOMPARE(CommonUtils::ShowMessage(QMessageBox::Information, nullptr, QString(), QString(),
                                      QStringLiteral("IDS_OK"), QString(), QString(), true, {},
                                      nullptr, QString(), false),
             1024);
    QCOMPARE(host.messages().size(), 2);
}

void TestHostCore::showMessageRealBox()
{
    // No responder: a real box, with markup shown as text, the button keys translated and
    // the pressed button's code as the answer.
    CommonUtils::SetMessageResponder({});
    CommonUtils::SetPluginLibraryPath(QStringLiteral(HOSTCORE_TEST_HOME));
    QVERIFY(Change::SetLanguage(QStringLiteral("de")));
    QStringList buttonTexts;
    // Starts at a value the box must not have, so the check fails if the callback below never sees
    // a box.
    Qt::TextFormat format = Qt::AutoText;
    bool sawDialogPointer = false;
    QDialog *dialog = nullptr;

    // ShowMessage blocks until the box closes, so the callback is queued beforehand and runs
    // inside the box's own event loop. Capturing locals by reference works because they outlive
    // that call.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The caller's pointer must already be set while the box is open, and it must be null
        // again once ShowMessage has returned.
        sawDialogPointer = dialog == box;
        format = box->textFormat();
        QAbstractButton *cancel = nullptr;
        for (QAbstractButton *b : box->buttons()) {
            buttonTexts.append(b->text());
            // The button is recognised by its standard code, since its text depends on the
            // language.
            if (box->standardButton(b) == QMessageBox::Cancel)
                cancel = b;
        }
        // If no Cancel button turns up, the box is closed with 0, so the test fails on the answer
        // instead of hanging.
        if (cancel)
            cancel->click();
        else
            box->done(0);
    });
    const int answer = CommonUtils::ShowMessage(
        QMessageBox::Question, nullptr, QStringLiteral("Caption"), QStringLiteral("<b>Bob</b>"),
        QStringLiteral("IDS_OK"), QStringLiteral("IDS_CANCEL"), QString(), true,
        Qt::WindowCloseButtonHint, &dialog, QString(), false);

    QCOMPARE(answer, int(QMessageBox::Cancel));
    QCOMPARE(format, Qt::PlainText);
    QVERIFY(sawDialogPointer);
    QVERIFY(!dialog);
    // The order of the buttons depends on the platform's style, so only the set of texts is
    // compared.
    buttonTexts.sort();
    QCOMPARE(buttonTexts, (QStringList{"Abbrechen", "Jawohl"}));
    CommonUtils::SetPluginLibraryPath(QString());
}

// A left-to-right mark goes outside a bracket that begins or ends the text, which keeps the
// bracket in place in a right-to-left layout. Brackets inside the text get none.
void TestHostCore::paranthesisCorrection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const QString lrm(QChar(0x200E));
    QTest::newRow("trailing bracket") << "John (Work)"
                                      << "John (Work)" + lrm;
    QTest::newRow("leading bracket") << "(Work) John" << lrm + "(Work) John";
    QTest::newRow("both edges") << "(Office)" << lrm + "(Office)" + lrm;
    // Digits without any Latin letter are enough for the mark to be added.
    QTest::newRow("number in brackets") << "(0301) 234" << lrm + "(0301) 234";
    QTest::newRow("square bracket") << "Ann [2]"
                                    << "Ann [2]" + lrm;
    QTest::newRow("bracket inside only") << "A (b) c"
                                         << "A (b) c";
    QTest::newRow("no bracket") << "+49301234"
                                << "+49301234";
    // Text with Arabic letters stays as it is, even when Latin letters stand beside them as in the
    // next row.
    QTest::newRow("arabic name") << QString::fromUtf8("(محمد)") << QString::fromUtf8("(محمد)");
    QTest::newRow("mixed, arabic inside")
        << QString::fromUtf8("Ali (علي)") << QString::fromUtf8("Ali (علي)");
    QTest::newRow("brackets only") << "()"
                                   << "()";
    QTest::newRow("empty") << ""
                           << "";
    // Correcting a second time must not add further marks.
    QTest::newRow("already corrected") << lrm + "(Office)" + lrm << lrm + "(Office)" + lrm;
}

void TestHostCore::paranthesisCorrection()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The text is edited in place; QFETCH made a local copy, so the row's data stays intact.
    CommonUtils::ParanthesisCorrection(text);
    QCOMPARE(text, expected);
}

// The real message box needs a QApplication, which this macro creates in a build with widgets.
QTEST_MAIN(TestHostCore)
#include "tst_hostcore.moc"
