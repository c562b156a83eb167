// Language switching as the host does it (Change::SetLanguage, then notification 320): texts,
// shortcut keys, the kept selection and sort order, right-to-left mirroring, accessible
// texts, and a translation for every language key the plug-in uses.

#include "LoadedPlugin.h"

#include <DeviceFixture.h>
#include <HostFixture.h>

#include <devservice/devservice_control.h>
#include <host/Change.h>
#include <host/CommonUtils.h>
#include <host/PluginIds.h>

#include <QtVersionCompat.h>

#include <QShortcut>
#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtCore/QTranslator>
#include <QtGui/QGuiApplication>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>

namespace {

// Serves both as the list kind for showList and treeItem and as the kind given to numberFor, so
// that the contact belongs to a call in the list under test.
constexpr int kMissedKind = 1;
// The closing bracket matters: it has no direction of its own, so in right-to-left text it would
// move to the wrong end unless the name is isolated.
const char kContactName[] = "Alice (work)"; // the missed call of index 1

// Identifies the selected rows by the text of their first column. The result is sorted, so two
// selections compare equal whatever order the cells were selected in.
QStringList selectedCalls(const QTableWidget *table)
{
    QStringList calls;
    for (const QTableWidgetItem *item : table->selectedItems()) {
        // selectedItems returns cells, not rows: a selected row of four columns gives four items,
        // and this keeps one of them.
        if (item->column() == 0) {
            calls.append(item->text());
        }
    }
    calls.sort();
    return calls;
}

// A cell without an item gives an empty string rather than being skipped, so an index in the
// result is also the row number. The Arabic test uses indexOf on it to find a row to click.
QStringList columnTexts(const QTableWidget *table, int column)
{
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row) {
        texts.append(table->item(row, column) ? table->item(row, column)->text() : QString());
    }
    return texts;
}

// Needs a header item in every column, as the result is compared whole with the expected headers.
QStringList headerTexts(const QTableWidget *table)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column) {
        texts.append(table->horizontalHeaderItem(column)->text());
    }
    return texts;
}

// The icon as drawn at its own (smallest) size, so that no scaling blurs the comparison.
QImage iconImage(const QIcon &icon)
{
    const QList<QSize> sizes = icon.availableSizes();
    // An icon that reports no sizes gives a null image; the tests check isNull first, since two
    // null images would compare equal.
    if (sizes.isEmpty()) {
        return {};
    }
    // QImages of different formats never compare equal, so all are brought to one format before
    // the tests compare pixels.
    return icon.pixmap(sizes.first()).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Collects the language keys by searching the text of the plug-in's sources and its Config.xml.
// Only whole keys in quotes are found; one put together at run time would be missed. The sorted
// list without duplicates gives everyKeyHasATranslation one data row per key and language, in a
// stable order.
QStringList sourceLanguageKeys()
{
    const QString root = QStringLiteral(DIALBRIDGE_SOURCE_ROOT);
    QStringList files;
    // The iterator gets no Subdirectories flag, so only files directly in this folder are read.
    QDirIterator sources(root + QStringLiteral("/src/CallLogUIPlugin"),
                         {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
    while (sources.hasNext()) {
        files.append(sources.next());
    }
    files.append(root + QStringLiteral("/plugins/CallLogUIPlugin/Config.xml"));

    // Keys stand quoted, in code and in the XML attributes alike.
    static const QRegularExpression keyPattern(QStringLiteral("\"(IDS_[A-Za-z0-9_]+)\""));
    QStringList keys;
    for (const QString &path : files) {
        QFile file(path);
        // An unreadable file costs its keys but does not stop the scan; sourcesUseKnownKeys is
        // there to notice when too much is lost.
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning("cannot read %s", qPrintable(path));
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        QRegularExpressionMatchIterator matches = keyPattern.globalMatch(text);
        while (matches.hasNext()) {
            keys.append(matches.next().captured(1));
        }
    }
    // A marker in the menu list, never shown and never translated.
    keys.removeAll(QStringLiteral("IDS_SEPARATOR"));
    keys.removeDuplicates();
    keys.sort();
    return keys;
}

// Ties together the three places where one command's shortcut appears: the menu text, the toolbar
// tooltip and the QShortcut, found by its object name in the frame. All three must name the same
// key in each language.
struct CommandKeys
{
    const char *menuKey;
    const char *tooltipKey;
    const char *shortcutName;
};

// A command is covered by commandsCarryOneShortcutPerLanguage only when it has a row here. Six
// rows in three languages give 18 test runs.
const CommandKeys kCommands[] = {
    {"IDS_CDMENU_CALL", "IDS_CDBTN_MAKECALL", "CallLogUIPlugin_shortcutCall"},
    {"IDS_CDMENU_Video_CALL", "IDS_CDBTN_VIDEO_MAKECALL", "CallLogUIPlugin_shortcutVideoCall"},
    {"IDS_SEND_MSG", "IDS_TB_SENDMSG", "CallLogUIPlugin_shortcutSendSms"},
    {"IDS_CDMENU_SAVENUMBER", "IDS_CDBTN_SAVENUMBER", "CallLogUIPlugin_shortcutSaveNumber"},
    {"IDS_CDMENU_DELETE", "IDS_CDBTN_DELETERECORD", "CallLogUIPlugin_shortcutDelete"},
    {"IDS_CDMENU_CLEAR", "IDS_CDBTN_CLEARRECORD", "CallLogUIPlugin_shortcutClear"},
};

} // namespace

// Each test runs against a plug-in of its own, loaded by init in English and taken down by
// cleanup. The usual course is to record what the window shows, call switchTo, and compare the
// same widgets again. Functions ending in _data fill the table for the test of the same name and
// run before init, so they cannot use the plug-in.
class tst_Language : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void switchKeepsSelectionAndTranslates_data();
    void switchKeepsSelectionAndTranslates();
    void oneSelectedCallPreviewedInTheNewLanguage_data();
    void oneSelectedCallPreviewedInTheNewLanguage();
    void sortedByAnotherColumnKeepsOrderAndCalls();
    void listsNotOnShowAreTranslatedToo();
    void arabicMirrorsIconsAndIsolatesNames();
    void accessibleTextsFollowTheLanguage_data();
    void accessibleTextsFollowTheLanguage();
    void sourcesUseKnownKeys();
    void everyKeyHasATranslation_data();
    void everyKeyHasATranslation();
    void commandsCarryOneShortcutPerLanguage_data();
    void commandsCarryOneShortcutPerLanguage();

private:
    // The language is set before the notification goes out, because the message itself does not
    // say which language is new: both its arguments are 0. The result is true only when the
    // language was accepted and Send returned 0.
    bool switchTo(const QString &language)
    {
        if (!Change::SetLanguage(language)) {
            return false;
        }
        return m_host->notifyService()->Send(QLatin1String(HostIds::CallLogClsid),
                                             HostNotify::LanguageChanged, 0, 0)
               == 0;
    }
    // Returns null when the frame has no shortcut of that object name.
    QShortcut *shortcut(const char *name) const
    {
        return m_plugin->frame()->findChild<QShortcut *>(QLatin1String(name));
    }

    // Members are destroyed in reverse order, so the plug-in goes before the host and the host
    // before the database, the same order as in cleanup.
    std::unique_ptr<TempDeviceDb> m_db;
    std::unique_ptr<HostFixture> m_host;
    std::unique_ptr<LoadedPlugin> m_plugin;
};

void tst_Language::init()
{
    // The language is set through a static call and outlives any one plug-in, so the start in
    // English is forced rather than assumed.
    QVERIFY(Change::SetLanguage(QStringLiteral("en")));
    // The tests count on three missed calls: rows 0 and 2 are clicked, and row 1 stays unselected
    // between them.
    m_db = std::make_unique<TempDeviceDb>(2, 3, 1);
    QVERIFY(m_db->isOpen());
    // The contact is stored before the plug-in is loaded, so the lists can show the name from
    // their first filling.
    QCOMPARE(DSC_SetContact(TempDeviceDb::numberFor(kMissedKind, 1).c_str(), kContactName, 0), 0);
    m_host = std::make_unique<HostFixture>();
    m_plugin = std::make_unique<LoadedPlugin>(m_host->container());
    QVERIFY2(m_plugin->isLoaded(), qPrintable(m_plugin->errorString()));
    QVERIFY(m_plugin->initAndShow());
}

void tst_Language::cleanup()
{
    // The plug-in's shutdown unregisters it from the host's container, so the host must still
    // exist at this point.
    m_plugin.reset();
    m_host.reset();
    m_db.reset();
    // By now no plug-in is left to tell, so the language is set without a notification.
    Change::SetLanguage(QStringLiteral("en"));
}

// The languages column is a path walked in order, and the other columns describe the window at its
// end. The key for calling back is Ctrl+R in German and Ctrl+D in the other two, so a shortcut
// that stayed fixed would fail.
void tst_Language::switchKeepsSelectionAndTranslates_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QStringList>("treeTexts"); // all, received, missed, dialled
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QString>("callType");
    QTest::addColumn<QString>("callBackTooltip");
    QTest::addColumn<QKeySequence>("callBackKey");

    QTest::newRow("en to de") << QStringList{"de"}
                              << QStringList{"Alle Anrufe", "Angenommene Anrufe",
                                             "Verpasste Anrufe", "Gewählte Anrufe"}
                              << QStringList{"Kontakt/Nummer", "Zeit", "Dauer", "Anrufart"}
                              << QStringLiteral("Sprachanruf")
                              << QStringLiteral("Zurückrufen  (Strg+R)") // Qt's own key names
                              << QKeySequence(Qt::CTRL | Qt::Key_R);
    // The tooltip wraps the key in U+2066 and U+2069, a left-to-right isolate, so that Ctrl+D
    // keeps its order inside Arabic text.
    QTest::newRow("de to ar") << QStringList{"de", "ar"}
                              << QStringList{"كل المكالمات", "المكالمات المستلمة",
                                             "المكالمات الفائتة", "المكالمات الصادرة"}
                              << QStringList{"الاسم/الرقم", "الوقت", "المدة", "نوع المكالمة"}
                              << QStringLiteral("مكالمة صوتية")
                              << QStringLiteral("معاودة الاتصال  (\u2066Ctrl+D\u2069)")
                              << QKeySequence(Qt::CTRL | Qt::Key_D);
    // Returning to English through two other languages shows that no text, key or isolate mark of
    // theirs is left behind.
    QTest::newRow("ar back to en")
        << QStringList{"de", "ar", "en"}
        << QStringList{"All calls", "Received calls", "Missed calls", "Dialled calls"}
        << QStringList{"Name/Number", "Time", "Duration", "Call type"}
        << QStringLiteral("Voice call") << QStringLiteral("Call back  (Ctrl+D)")
        << QKeySequence(Qt::CTRL | Qt::Key_D);
}

// Selects two of the three missed calls, walks the languages and then checks that selection and
// row order are as before while every text and key is new.
void tst_Language::switchKeepsSelectionAndTranslates()
{
    QFETCH(QStringList, languages);
    QFETCH(QStringList, treeTexts);
    QFETCH(QStringList, headers);
    QFETCH(QString, callType);
    QFETCH(QString, callBackTooltip);
    QFETCH(QKeySequence, callBackKey);

    m_plugin->showList(kMissedKind);
    QTableWidget *table = m_plugin->shownTable();
    QCOMPARE(table->rowCount(), 3);
    m_plugin->clickRow(0);
    // Control adds row 2 to row 0. The two are not neighbours, so a selection restored as one
    // block would be noticed.
    m_plugin->clickRow(2, Qt::ControlModifier);
    const QStringList selected = selectedCalls(table);
    QCOMPARE(selected.size(), 2);
    const QStringList order = columnTexts(table, 0);

    for (const QString &language : languages) {
        QVERIFY2(switchTo(language), qPrintable(language));
    }

    // The same table object must still be on show; the checks below keep reading through this
    // pointer.
    QCOMPARE(m_plugin->shownTable(), table);
    QCOMPARE(selectedCalls(table), selected);
    QCOMPARE(columnTexts(table, 0), order);
    QStringList shownTreeTexts;
    // The order follows the treeTexts column: the root for all calls first, then its children.
    for (int kind : {3, 0, 1, 2}) {
        shownTreeTexts.append(m_plugin->treeItem(kind)->text(0));
    }
    QCOMPARE(shownTreeTexts, treeTexts);
    QCOMPARE(headerTexts(table), headers);
    // One expected text is repeated for each row, so a single call type left in the old language
    // fails the comparison.
    QCOMPARE(columnTexts(table, 3), QtCompat::filledList(table->rowCount(), callType));
    QVERIFY(m_plugin->preview()->toPlainText().isEmpty()); // two calls selected
    QCOMPARE(m_plugin->button(6110)->toolTip(), callBackTooltip);
    QCOMPARE(shortcut("CallLogUIPlugin_shortcutCall")->key(), callBackKey);
    bool selectAllKept = false;
    // Select all is looked for by its key, not by name, because Ctrl+A must stay the same in every
    // language.
    for (QShortcut *s : m_plugin->frame()->findChildren<QShortcut *>()) {
        selectAllKept = selectAllKept || s->key() == QKeySequence(Qt::CTRL | Qt::Key_A);
    }
    QVERIFY(selectAllKept);
}

// numberLabel is only the start of its line, since the digits after it depend on the call, while
// callTypeLine is compared whole.
void tst_Language::oneSelectedCallPreviewedInTheNewLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("numberLabel");
    QTest::addColumn<QString>("callTypeLine");
    QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("Nummer : ")
                        << QStringLiteral("Anrufart : Sprachanruf");
    QTest::newRow("ar") << QStringLiteral("ar") << QStringLiteral("الرقم : ")
                        << QStringLiteral("نوع المكالمة : مكالمة صوتية");
}

// With one call selected the preview shows that call's details, and a switch must rewrite them
// without a new click.
void tst_Language::oneSelectedCallPreviewedInTheNewLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, numberLabel);
    QFETCH(QString, callTypeLine);

    m_plugin->showList(kMissedKind);
    QTableWidget *table = m_plugin->shownTable();
    const int row = 2;
    m_plugin->clickRow(row);
    const QString call = table->item(row, 0)->text();
    // Checked before the switch, so that the later lines are known to replace a preview that was
    // already filled.
    QVERIFY(m_plugin->preview()->toPlainText().startsWith(QStringLiteral("Name : ")));

    QVERIFY(switchTo(language));
    QCOMPARE(selectedCalls(table), QStringList{call});
    const QStringList lines = m_plugin->preview()->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 5);
    // In Arabic the number is a left-to-right isolate.
    const QString numberStart =
        language == QLatin1String("ar") ? QStringLiteral("\u2066+1555") : QStringLiteral("+1555");
    QVERIFY2(lines.at(1).startsWith(numberLabel + numberStart), qPrintable(lines.at(1)));
    QCOMPARE(lines.at(4), callTypeLine);
    // The commands are those of one selected call.
    QVERIFY(m_plugin->button(6113)->isEnabled());
    QVERIFY(m_plugin->button(6114)->isEnabled());
}

// Sorts the missed calls by name instead of the order they start in, then checks that the switch
// keeps the sort column, its direction, the rows and the selected calls.
void tst_Language::sortedByAnotherColumnKeepsOrderAndCalls()
{
    m_plugin->showList(kMissedKind);
    QTableWidget *table = m_plugin->shownTable();
    QHeaderView *header = table->horizontalHeader();
    // The middle of the first column's header, in the coordinates of the header's viewport, where
    // the click is sent.
    const QPoint nameSection(header->sectionViewportPosition(0) + header->sectionSize(0) / 2,
                             header->height() / 2);
    // Clicks until the first column is sorted upwards. None is needed if it already is; one is
    // enough if the first click sorts upwards, and a second turns a downward sort round. The
    // checks after the loop fail if two did not do it.
    for (int click = 0; click < 2
                        && !(header->sortIndicatorSection() == 0
                             && header->sortIndicatorOrder() == Qt::AscendingOrder);
         ++click) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, nameSection);
    }
    QCOMPARE(header->sortIndicatorSection(), 0);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    const QStringList order = columnTexts(table, 0);
    // A number starting with a plus sign sorts before a letter, so the only named contact ends up
    // last. This confirms that the rows really are in name order.
    QCOMPARE(order.last(), QString::fromLatin1(kContactName));

    // The first two by name are not the first two by time: the same calls must come back.
    m_plugin->clickRow(0);
    m_plugin->clickRow(1, Qt::ControlModifier);
    const QStringList selected = selectedCalls(table);
    QCOMPARE(selected.size(), 2);

    // New texts could set off another sort or refill the table, so order and selection are
    // compared again afterwards.
    QVERIFY(switchTo(QStringLiteral("de")));
    QCOMPARE(header->sortIndicatorSection(), 0);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(columnTexts(table, 0), order);
    QCOMPARE(selectedCalls(table), selected);
}

// Switches once and then visits each list, so that one translated only while visible would still
// show English headers.
void tst_Language::listsNotOnShowAreTranslatedToo()
{
    QVERIFY(switchTo(QStringLiteral("de"))); // while all calls are shown
    const QStringList german{"Kontakt/Nummer", "Zeit", "Dauer", "Anrufart"};
    // Kind 3 comes last, which also covers going back to the list that was on show during the
    // switch.
    for (int kind : {0, 1, 2, 3}) {
        m_plugin->showList(kind);
        QTableWidget *table = m_plugin->shownTable();
        QVERIFY(table);
        QCOMPARE(headerTexts(table), german);
        // With no call selected the preview describes the list, and its first line must match the
        // text of the tree item.
        QCOMPARE(m_plugin->preview()->toPlainText().section(QLatin1Char('\n'), 0, 0),
                 m_plugin->treeItem(kind)->text(0));
        // The line break in front ties the match to the start of a line, so the list's own title
        // cannot satisfy it.
        QVERIFY(m_plugin->preview()->toPlainText().contains(QStringLiteral("\nAnrufe:")));
    }
}

// Records the icons in English, expects their exact mirror images in Arabic, and the recorded ones
// again after switching back.
void tst_Language::arabicMirrorsIconsAndIsolatesNames()
{
    m_plugin->showList(kMissedKind);
    QTableWidget *table = m_plugin->shownTable();
    // Filled in the order 3, 0, 1, 2. The later loops go through the kinds in the same order, so a
    // running index finds the matching image.
    QList<QImage> treeIcons;
    for (int kind : {3, 0, 1, 2}) {
        treeIcons.append(iconImage(m_plugin->treeItem(kind)->icon(0)));
        QVERIFY(!treeIcons.last().isNull());
        QVERIFY2(treeIcons.last() != treeIcons.last().mirrored(true, false),
                 "a symmetric icon cannot show mirroring");
    }
    const QImage rowIcon = iconImage(table->item(0, 0)->icon());
    QVERIFY(!rowIcon.isNull());
    // The row icon must be asymmetric too, or the comparison after the switch would pass without
    // any mirroring.
    QVERIFY(rowIcon != rowIcon.mirrored(true, false));

    QVERIFY(switchTo(QStringLiteral("ar")));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    int index = 0;
    for (int kind : {3, 0, 1, 2}) {
        QCOMPARE(iconImage(m_plugin->treeItem(kind)->icon(0)),
                 treeIcons.at(index++).mirrored(true, false));
    }
    // Compares cell 0, 0 before and after, which relies on the switch leaving the rows in place.
    QCOMPARE(iconImage(table->item(0, 0)->icon()), rowIcon.mirrored(true, false));

    // The contact's name in the preview is isolated with its own (left-to-right) direction,
    // so its closing bracket stays at its end.
    const int contactRow = columnTexts(table, 0).indexOf(QString::fromLatin1(kContactName));
    // indexOf gives -1 when the name is not in the list, and that must not reach clickRow as a row
    // number.
    QVERIFY(contactRow >= 0);
    m_plugin->clickRow(contactRow);
    // U+2068 takes its direction from the first strong letter inside, here the A of the name, so
    // the name runs left to right. The phone number in the other test gets U+2066 instead, which
    // sets the direction outright, since digits are not strong letters.
    QCOMPARE(m_plugin->preview()->toPlainText().section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("الاسم : \u2068") + QLatin1String(kContactName)
                 + QStringLiteral("\u2069"));

    QVERIFY(switchTo(QStringLiteral("en")));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    // Comparing with the first images again catches an icon that stays mirrored or is mirrored
    // once too often.
    index = 0;
    for (int kind : {3, 0, 1, 2}) {
        QCOMPARE(iconImage(m_plugin->treeItem(kind)->icon(0)), treeIcons.at(index++));
    }
}

// listName is the name of the list on show at the start, which is the one with all calls.
void tst_Language::accessibleTextsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("treeName");
    QTest::addColumn<QString>("treeDescription");
    QTest::addColumn<QString>("previewName");
    QTest::addColumn<QString>("listName");
    QTest::addColumn<QString>("callBackName");
    QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Call kinds")
                        << QStringLiteral("Chooses which calls the list shows")
                        << QStringLiteral("Call details") << QStringLiteral("All calls")
                        << QStringLiteral("Call back");
    QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("Anrufarten")
                        << QStringLiteral("Wählt, welche Anrufe die Liste zeigt")
                        << QStringLiteral("Anrufdetails") << QStringLiteral("Alle Anrufe")
                        << QStringLiteral("Zurückrufen");
    QTest::newRow("ar") << QStringLiteral("ar") << QStringLiteral("أنواع المكالمات")
                        << QStringLiteral("يحدد المكالمات التي تعرضها القائمة")
                        << QStringLiteral("تفاصيل المكالمة") << QStringLiteral("كل المكالمات")
                        << QStringLiteral("معاودة الاتصال");
}

void tst_Language::accessibleTextsFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, treeName);
    QFETCH(QString, treeDescription);
    QFETCH(QString, previewName);
    QFETCH(QString, listName);
    QFETCH(QString, callBackName);

    // The English row sends no notification, so it checks the texts the plug-in sets when it is
    // first shown.
    if (language != QLatin1String("en")) {
        QVERIFY(switchTo(language));
    }
    QCOMPARE(m_plugin->tree()->accessibleName(), treeName);
    QCOMPARE(m_plugin->tree()->accessibleDescription(), treeDescription);
    QCOMPARE(m_plugin->preview()->accessibleName(), previewName);
    // For the preview and the list only the presence of a description is checked, not its wording.
    QVERIFY(!m_plugin->preview()->accessibleDescription().isEmpty());
    QCOMPARE(m_plugin->shownTable()->accessibleName(), listName);
    QVERIFY(!m_plugin->shownTable()->accessibleDescription().isEmpty());
    QCOMPARE(m_plugin->button(6110)->accessibleName(), callBackName);
    // The description carries the shortcut hint, as the tooltip does.
    QCOMPARE(m_plugin->button(6110)->accessibleDescription(), m_plugin->button(6110)->toolTip());

    // Every list is named by its kind, also those picked later.
    m_plugin->showList(kMissedKind);
    // This list is first picked after the switch, so its name must already be in the new language.
    QCOMPARE(m_plugin->shownTable()->accessibleName(), m_plugin->treeItem(kMissedKind)->text(0));
}

void tst_Language::sourcesUseKnownKeys()
{
    // Guards the scan below against finding nothing.
    const QStringList keys = sourceLanguageKeys();
    for (const char *key : {"IDS_CALLLOG_ROOT_ITEM", "IDS_CDBTN_MAKECALL", "IDS_CDMENU_CALL",
                            "IDS_ACC_PREVIEW", "IDS_LOG_COUNT"}) {
        QVERIFY2(keys.contains(QLatin1String(key)), key);
    }
}

// Every key is paired with every language, and the row name, such as "de IDS_CDMENU_CALL", tells
// which text is missing.
void tst_Language::everyKeyHasATranslation_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("key");
    const QStringList keys = sourceLanguageKeys();
    for (const char *language : {"en", "de", "ar"}) {
        for (const QString &key : keys) {
            QTest::addRow("%s %s", language, qPrintable(key))
                << QString::fromLatin1(language) << key;
        }
    }
}

// Loads the .qm file directly instead of asking Change or the plug-in, so the result depends on
// that one file alone. QTranslator returns an empty string for a key it does not hold.
void tst_Language::everyKeyHasATranslation()
{
    QFETCH(QString, language);
    QFETCH(QString, key);
    QTranslator translator;
    const QString file =
        QDir(qEnvironmentVariable("DIALBRIDGE_HOME"))
            .filePath(QStringLiteral("translations/CallLogUIPlugin_%1.qm").arg(language));
    QVERIFY2(translator.load(file), qPrintable(file));
    const QString text = translator.translate("CallLogUIPlugin", key.toUtf8().constData());
    QVERIFY2(!text.isEmpty(), qPrintable(key + QStringLiteral(" has no text in ") + file));
    // A text that begins with a tab has nothing in front of it, yet it would pass the check for
    // emptiness above.
    QVERIFY(!text.startsWith(QLatin1Char('\t')));
}

// The menu key names the row, as in "ar IDS_SEND_MSG", so it has to differ from one command to the
// next.
void tst_Language::commandsCarryOneShortcutPerLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("menuKey");
    QTest::addColumn<QString>("tooltipKey");
    QTest::addColumn<QString>("shortcutName");
    for (const char *language : {"en", "de", "ar"}) {
        for (const CommandKeys &command : kCommands) {
            QTest::addRow("%s %s", language, command.menuKey)
                << QString::fromLatin1(language) << QString::fromLatin1(command.menuKey)
                << QString::fromLatin1(command.tooltipKey)
                << QString::fromLatin1(command.shortcutName);
        }
    }
}

// Change::tr splits a translation into its text and its key sequence. The sequences of menu and
// tooltip are compared with each other and then with the QShortcut in the window, so all three
// must agree.
void tst_Language::commandsCarryOneShortcutPerLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, menuKey);
    QFETCH(QString, tooltipKey);
    QFETCH(QString, shortcutName);

    // The switch is made for English too, which also covers a notification that brings no change
    // of language.
    QVERIFY(switchTo(language));
    QString menuText;
    QKeySequence menuSequence;
    QVERIFY(Change::tr(menuKey, QStringLiteral("CallLogUIPlugin"), menuText, menuSequence));
    QString tooltipText;
    QKeySequence tooltipSequence;
    QVERIFY(
        Change::tr(tooltipKey, QStringLiteral("CallLogUIPlugin"), tooltipText, tooltipSequence));
    QVERIFY(!menuText.isEmpty());
    // The hint in the toolbar tooltip names the key that really runs the command.
    QCOMPARE(tooltipSequence, menuSequence);
    QCOMPARE(shortcut(shortcutName.toLatin1().constData())->key(), menuSequence);
    // Qt treats one key on two active shortcuts as ambiguous and runs neither, so a translation
    // that chose Ctrl+A would disable both commands.
    QVERIFY(menuSequence != QKeySequence(Qt::CTRL | Qt::Key_A)); // taken by select all
}

// The macro's main creates the QApplication that the widgets need. The include after it brings in
// the moc output, required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(tst_Language)
#include "tst_language.moc"
