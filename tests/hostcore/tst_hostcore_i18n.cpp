// Translations and the toolbar builder, over the test home's catalogues (context "HostTest")
// and its plugins/HostTest/Config.xml.

#include <host/Change.h>
#include <host/CommonUtils.h>
#include <host/ToolBarLogic.h>

#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace {
const QString kContext = QStringLiteral("HostTest");
const QString kHome = QStringLiteral(HOSTCORE_TEST_HOME);
QString configFile()
{
    return kHome + QStringLiteral("/plugins/HostTest/Config.xml");
}
} // namespace

// Language, locale, layout direction and library path are process-wide. The path is set once for
// the whole run and the language goes back to English after each test, so a test may switch
// languages without restoring them.
class TestHostI18n : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void translate_data();
    void translate();
    void switchingChangesDirection_data();
    void switchingChangesDirection();
    void switchingChangesFormatsAndKeyNames_data();
    void switchingChangesFormatsAndKeyNames();
    void badLanguageKeepsTheCurrentOne_data();
    void badLanguageKeepsTheCurrentOne();
    void availableLanguages();
    void shippedCatalogues_data();
    void shippedCatalogues();

    void readsOwnToolBarSection();
    void unreadableFile_data();
    void unreadableFile();
    void buildsButtonsWithIdsAndTooltips_data();
    void buildsButtonsWithIdsAndTooltips();
    void enableDisableHitsOnlyThatButton();
    void optionalWidgetsAndDestroy();
};

void TestHostI18n::initTestCase()
{
    // Must come before the first language switch, because the catalogues are looked up below this
    // path.
    CommonUtils::SetPluginLibraryPath(kHome);
}

void TestHostI18n::cleanup()
{
    // Runs after each data row too, so a row that ends in Arabic does not leave a right-to-left
    // layout or Arabic formats to the next one.
    Change::SetLanguage(QStringLiteral("en"));
}

void TestHostI18n::translate_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    // Compared in portable form, which does not vary with the language; the native form would read
    // "Strg" under German.
    QTest::addColumn<QString>("shortcut"); // portable text; empty: none
    QTest::addColumn<bool>("hasShortcut");

    // Each catalogue brings its own shortcut for the same key: Ctrl+D in English, Ctrl+R in German
    // and Ctrl+Shift+D in Arabic.
    QTest::newRow("en shortcut") << "en"
                                 << "IDS_CALL"
                                 << "Call back"
                                 << "Ctrl+D" << true;
    QTest::newRow("en plain") << "en"
                              << "IDS_PLAIN"
                              << "Plain text"
                              << "" << false;
    // A text whose shortcut part is empty must come back without it and count as having no
    // shortcut.
    QTest::newRow("en tab, no key") << "en"
                                    << "IDS_TAB_ONLY"
                                    << "Tab only"
                                    << "" << false;
    // A key without a translation is returned as it is, so a missing entry shows up on screen as
    // its key instead of an empty label.
    QTest::newRow("en unknown") << "en"
                                << "IDS_UNKNOWN_KEY"
                                << "IDS_UNKNOWN_KEY"
                                << "" << false;
    QTest::newRow("de shortcut") << "de"
                                 << "IDS_CALL" << QString::fromUtf8("Zurückrufen") << "Ctrl+R"
                                 << true;
    QTest::newRow("de plain") << "de"
                              << "IDS_PLAIN"
                              << "Nur Text"
                              << "" << false;
    QTest::newRow("de unknown") << "de"
                                << "IDS_UNKNOWN_KEY"
                                << "IDS_UNKNOWN_KEY"
                                << "" << false;
    QTest::newRow("ar shortcut") << "ar"
                                 << "IDS_CALL" << QString::fromUtf8("معاودة الاتصال")
                                 << "Ctrl+Shift+D" << true;
    QTest::newRow("ar plain") << "ar"
                              << "IDS_PLAIN" << QString::fromUtf8("نص") << "" << false;
    QTest::newRow("ar unknown") << "ar"
                                << "IDS_UNKNOWN_KEY"
                                << "IDS_UNKNOWN_KEY"
                                << "" << false;
}

// Checks both forms of tr against the same row: the simple one returns the text, the other fills
// in text and shortcut and returns whether there is a shortcut.
void TestHostI18n::translate()
{
    QFETCH(QString, language);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, shortcut);
    QFETCH(bool, hasShortcut);

    QVERIFY(Change::SetLanguage(language));
    QCOMPARE(Change::Language(), language);
    QCOMPARE(Change::tr(key, kContext), text);

    // Both outputs start with leftovers, so the rows without a shortcut prove that they are
    // overwritten even when tr returns false: F1 must become an empty sequence.
    QString outText = QStringLiteral("stale");
    QKeySequence outSequence(Qt::Key_F1);
    QCOMPARE(Change::tr(key, kContext, outText, outSequence), hasShortcut);
    QCOMPARE(outText, text);
    QCOMPARE(outSequence.toString(QKeySequence::PortableText), shortcut);

    // The same key in a context that has no translation stays the key.
    QCOMPARE(Change::tr(key, QStringLiteral("OtherContext")), key);
}

void TestHostI18n::switchingChangesDirection_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<int>("direction");

    QTest::newRow("ar") << QStringList{"ar"} << int(Qt::RightToLeft);
    QTest::newRow("de") << QStringList{"de"} << int(Qt::LeftToRight);
    // Leaving Arabic has to turn the direction back; a switch that only ever set right-to-left
    // would fail here.
    QTest::newRow("ar then en") << QStringList{"ar", "en"} << int(Qt::LeftToRight);
    QTest::newRow("de then ar") << QStringList{"de", "ar"} << int(Qt::RightToLeft);
}

void TestHostI18n::switchingChangesDirection()
{
    QFETCH(QStringList, switches);
    QFETCH(int, direction);
    // The switches run one after another in the same process, and only the state after the last
    // one is compared.
    for (const QString &language : switches)
        QVERIFY(Change::SetLanguage(language));
    QCOMPARE(int(QGuiApplication::layoutDirection()), direction);
}

void TestHostI18n::switchingChangesFormatsAndKeyNames_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<int>("localeLanguage");
    QTest::addColumn<QString>("month"); // of December, in the locale's short form
    QTest::addColumn<QString>("deleteKey");
    QTest::newRow("de") << QStringList{"de"} << int(QLocale::German) << QStringLiteral("Dez.")
                        << QStringLiteral("Strg+Entf");
    // The null key name skips the shortcut comparison for Arabic.
    QTest::newRow("ar") << QStringList{"ar"} << int(QLocale::Arabic) << QStringLiteral("ديسمبر")
                        << QString();
    // Going through German first shows that its month and key names are really replaced and do not
    // linger.
    QTest::newRow("de then en") << QStringList{"de", "en"} << int(QLocale::English)
                                << QStringLiteral("Dec") << QStringLiteral("Ctrl+Del");
}

void TestHostI18n::switchingChangesFormatsAndKeyNames()
{
    QFETCH(QStringList, switches);
    QFETCH(int, localeLanguage);
    QFETCH(QString, month);
    QFETCH(QString, deleteKey);
    for (const QString &language : switches)
        QVERIFY(Change::SetLanguage(language));
    // The chosen language's locale, whatever the system's.
    QCOMPARE(int(QLocale().language()), localeLanguage);
    // Month 12 is December, and a default-constructed QLocale uses the default locale, which the
    // language switch must have changed.
    QCOMPARE(QLocale().monthName(12, QLocale::ShortFormat), month);
    // Qt's own texts come with the language: key names as the user's keyboard calls them.
    if (!deleteKey.isEmpty())
        QCOMPARE(QKeySequence(Qt::CTRL | Qt::Key_Delete).toString(QKeySequence::NativeText),
                 deleteKey);
}

void TestHostI18n::badLanguageKeepsTheCurrentOne_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("no catalogue") << "fr";
    // A German catalogue exists, so a language name pasted unchecked into a file path might find
    // one this way; only plain names may be accepted.
    QTest::newRow("path") << "../de";
    QTest::newRow("wildcard") << "*";
    QTest::newRow("empty") << "";
}

void TestHostI18n::badLanguageKeepsTheCurrentOne()
{
    QFETCH(QString, language);
    // Starts from German, not from the English that cleanup sets, so a silent fall back to English
    // would be noticed.
    QVERIFY(Change::SetLanguage(QStringLiteral("de")));
    QVERIFY(!Change::SetLanguage(language));
    QCOMPARE(Change::Language(), QStringLiteral("de"));
    // Checks a real text as well as the name, because the old catalogue must still be loaded after
    // the refused switch.
    QCOMPARE(Change::tr(QStringLiteral("IDS_PLAIN"), kContext), QStringLiteral("Nur Text"));
}

void TestHostI18n::availableLanguages()
{
    // The order counts too: English comes first, followed by the others.
    QCOMPARE(Change::AvailableLanguages(), (QStringList{"en", "ar", "de"}));
}

// The project's own translations, compiled into the build tree's home.
void TestHostI18n::shippedCatalogues_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("de") << "de";
    QTest::newRow("ar") << "ar";
}

void TestHostI18n::shippedCatalogues()
{
    QFETCH(QString, language);
    // Moves the process-wide path to the build tree for this test only. The language has to be
    // switched afterwards, since that is when the catalogue is looked up there.
    CommonUtils::SetPluginLibraryPath(QStringLiteral(DIALBRIDGE_BUILD_ROOT));
    const bool switched = Change::SetLanguage(language);
    const QString root =
        Change::tr(QStringLiteral("IDS_CALLLOG_ROOT_ITEM"), QStringLiteral("CallLogUIPlugin"));
    // Must be read while the path still points to the build tree.
    const QStringList languages = Change::AvailableLanguages();
    // Put back before the first check: a failing QVERIFY leaves the function at once, and the
    // tests after it would then search the wrong home.
    CommonUtils::SetPluginLibraryPath(kHome);
    QVERIFY(languages.contains(language));
    QVERIFY(switched);
    QVERIFY(!root.isEmpty());
    // An untranslated key comes back as itself, so a result equal to the key means the text is
    // missing from the catalogue.
    QVERIFY(root != QLatin1String("IDS_CALLLOG_ROOT_ITEM"));
}

void TestHostI18n::readsOwnToolBarSection()
{
    QList<ToolItem> items;
    items.append(ToolItem{}); // replaced, not appended to
    bool ok = false;
    // The two results mean different things: ok says whether the file could be read, the return
    // value whether it held a section for this plug-in.
    QVERIFY(ToolBarLogic::GetXmlData(configFile(), items, ok, kContext));
    QVERIFY(ok);

    QList<int> ids;
    for (const ToolItem &item : items)
        ids.append(item.id);
    // The other plug-in's button, the bad id and the repeated id are not taken.
    QCOMPARE(ids, (QList<int>{6110, 6111, 6112, 6113, 6114, 6115}));
    // Items keep the order of the file, so index 0 is id 6110 and index 4 is id 6114.
    QCOMPARE(items.at(0).tooltipKey, QStringLiteral("IDS_TIP_CALL"));
    QCOMPARE(items.at(0).iconFile, QStringLiteral("call.png"));
    QVERIFY(items.at(1).iconFile.isEmpty()); // outside the plug-in's folder
    QCOMPARE(items.at(2).textKey, QStringLiteral("IDS_PLAIN"));
    QVERIFY(items.at(3).checkable);
    QVERIFY(!items.at(4).checkable);

    // A plug-in without a section of its own gets nothing, though the file was read.
    QVERIFY(!ToolBarLogic::GetXmlData(configFile(), items, ok, QStringLiteral("Nobody")));
    QVERIFY(ok);
    // The items of the first call must be gone, so a caller never builds another plug-in's buttons
    // from a reused list.
    QVERIFY(items.isEmpty());
}

void TestHostI18n::unreadableFile_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file at all
    QTest::newRow("missing") << QByteArray();
    // The file breaks off in its second button, after a complete first one; a partly readable file
    // must still count as unreadable.
    QTest::newRow("malformed") << QByteArray("<Config><ToolBar plugin=\"HostTest\">"
                                             "<button id=\"6110\"/><button id=");
}

void TestHostI18n::unreadableFile()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Config.xml"));
    // A null array means no file is created, which is not the same as an empty file.
    if (!content.isNull()) {
        // The file object lives only in this block, so the content is flushed and closed before it
        // is parsed.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QList<ToolItem> items;
    // Starts as true, so the check below proves that the failure clears it.
    bool ok = true;
    QVERIFY(!ToolBarLogic::GetXmlData(path, items, ok, kContext));
    QVERIFY(!ok);
}

void TestHostI18n::buildsButtonsWithIdsAndTooltips_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("tooltip");
    // Only 6110 has a usable icon file; a button without one is still built, just with a null
    // icon.
    QTest::addColumn<bool>("hasIcon");

    QTest::newRow("call back") << 6110 << QString::fromUtf8("Zurückrufen") << true;
    QTest::newRow("video call") << 6111 << "Videoanruf" << false;
    QTest::newRow("send message") << 6112 << "Nachricht senden" << false;
    QTest::newRow("save number") << 6113 << "Nummer speichern" << false;
    QTest::newRow("delete") << 6114 << QString::fromUtf8("Löschen") << false;
    QTest::newRow("clear") << 6115 << "Leeren" << false;
}

void TestHostI18n::buildsButtonsWithIdsAndTooltips()
{
    QFETCH(int, id);
    QFETCH(QString, tooltip);
    QFETCH(bool, hasIcon);

    // The expected tooltips are German, so the language is chosen before the buttons are made.
    QVERIFY(Change::SetLanguage(QStringLiteral("de")));
    QWidget toolbar;
    QList<ToolItem> items;
    bool ok = false;
    ToolBarLogic::GetXmlData(configFile(), items, ok, kContext);
    // Must be null on entry, because CreateToolBar refuses a group pointer that is already in use.
    QButtonGroup *group = nullptr;
    // The four null arguments stand for the layout, search field, label and push button, which are
    // optional and not wanted here.
    QVERIFY(ToolBarLogic::CreateToolBar(kContext, &toolbar, items, &group, nullptr, nullptr,
                                        nullptr, nullptr));
    QVERIFY(group);
    QCOMPARE(group->buttons().size(), items.size());

    QAbstractButton *button = group->button(id);
    QVERIFY(button);
    QCOMPARE(group->id(button), id);
    QCOMPARE(button->parentWidget(), &toolbar);
    QCOMPARE(button->toolTip(), tooltip);
    // For 6110 this gives "HostTest_ToolButton_6110".
    QCOMPARE(button->objectName(), kContext + QStringLiteral("_ToolButton_") + QString::number(id));
    QCOMPARE(!button->icon().isNull(), hasIcon);
    QVERIFY(button->isEnabled());
    // The build also writes each button back into the item list, which is how later calls can find
    // a button without the group. The search cannot come up empty, since the group has just
    // returned a button for this id.
    const auto item =
        std::find_if(items.cbegin(), items.cend(), [&](const ToolItem &i) { return i.id == id; });
    QCOMPARE(item->button, button);

    // A second build into the same group pointer is refused rather than leaking the first.
    QButtonGroup *const first = group;
    QVERIFY(!ToolBarLogic::CreateToolBar(kContext, &toolbar, items, &group, nullptr, nullptr,
                                         nullptr, nullptr));
    QCOMPARE(group, first);
    // Called with the same list and group pointer as the build, so that both are reset together.
    ToolBarLogic::DestroyToolButtonGroup(items, &group);
}

void TestHostI18n::enableDisableHitsOnlyThatButton()
{
    QWidget toolbar;
    QList<ToolItem> items;
    bool ok = false;
    ToolBarLogic::GetXmlData(configFile(), items, ok, kContext);
    QButtonGroup *group = nullptr;
    QVERIFY(ToolBarLogic::CreateToolBar(kContext, &toolbar, items, &group, nullptr, nullptr,
                                        nullptr, nullptr));

    // Collects the ids of the enabled buttons from the group, sorted so that the comparison does
    // not depend on the group's order.
    auto enabledIds = [&] {
        QList<int> ids;
        for (QAbstractButton *b : group->buttons()) {
            if (b->isEnabled())
                ids.append(group->id(b));
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    // The button is found through the item list, and the group is used only to observe the effect.
    // The steps build on one another: 6113 goes off, then 6110, and then 6113 comes back while
    // 6110 stays off.
    QVERIFY(ToolBarLogic::EnableDisableItem(kContext, items, 6113, false));
    QCOMPARE(enabledIds(), (QList<int>{6110, 6111, 6112, 6114, 6115}));
    QVERIFY(ToolBarLogic::EnableDisableItem(kContext, items, 6110, false));
    QCOMPARE(enabledIds(), (QList<int>{6111, 6112, 6114, 6115}));
    QVERIFY(ToolBarLogic::EnableDisableItem(kContext, items, 6113, true));
    QCOMPARE(enabledIds(), (QList<int>{6111, 6112, 6113, 6114, 6115}));
    // An id that is not in the list is reported with false and leaves the buttons as they were.
    QVERIFY(!ToolBarLogic::EnableDisableItem(kContext, items, 7001, false));
    QCOMPARE(enabledIds(), (QList<int>{6111, 6112, 6113, 6114, 6115}));
    ToolBarLogic::DestroyToolButtonGroup(items, &group);
}

void TestHostI18n::optionalWidgetsAndDestroy()
{
    QWidget toolbar;
    QList<ToolItem> items;
    bool ok = false;
    ToolBarLogic::GetXmlData(configFile(), items, ok, kContext);
    QButtonGroup *group = nullptr;
    // Passing the address of a null pointer asks for the widget, and CreateToolBar fills the
    // pointer in.
    QHBoxLayout *layout = nullptr;
    QLineEdit *search = nullptr;
    QLabel *label = nullptr;
    QPushButton *push = nullptr;
    QVERIFY(ToolBarLogic::CreateToolBar(kContext, &toolbar, items, &group, &layout, &search, &label,
                                        &push));
    QVERIFY(layout && search && label && push);
    // The layout must be installed on the toolbar, not merely created.
    QCOMPARE(toolbar.layout(), layout);
    QCOMPARE(search->parentWidget(), &toolbar);
    QCOMPARE(ToolBarLogic::GetObjectName(kContext), QStringLiteral("HostTest_ToolBar"));

    // Fetched now, because the group that maps the id to the button is about to be deleted.
    QAbstractButton *clearButton = group->button(6115);
    // Turns null when the group is deleted. It is checked right after the call without running the
    // event loop, so the deletion has to be immediate and not deferred.
    QPointer<QButtonGroup> guard(group);
    ToolBarLogic::DestroyToolButtonGroup(items, &group);
    QVERIFY(!group);
    QVERIFY(guard.isNull());
    // The pointers in the list must be cleared with the group, since the next request relies on
    // them to find nothing.
    for (const ToolItem &item : items)
        QVERIFY(!item.button);
    // The buttons stay with the toolbar widget; requests for them now find nothing.
    QCOMPARE(clearButton->parentWidget(), &toolbar);
    QVERIFY(!ToolBarLogic::EnableDisableItem(kContext, items, 6115, false));
    // The button still exists, so it can be checked that the refused request did not touch it.
    QVERIFY(clearButton->isEnabled());
    ToolBarLogic::DestroyToolButtonGroup(items, &group); // twice is harmless
}

QTEST_MAIN(TestHostI18n)
#include "tst_hostcore_i18n.moc"
