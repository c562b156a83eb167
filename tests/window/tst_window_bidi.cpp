// Texts in every language: numbers, durations and times read left to right inside a
// right-to-left layout, names keep their own direction, times follow the chosen language, and
// every list row tells a screen reader what its icon shows.

#include "ActionsWindowFixture.h"

#include "CallLogText.h"
#include "CallLogTime.h"
#include "GridDelegateLayout.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <QtGui/QAccessible>
#include <QtGui/QGlyphRun>
#include <QtGui/QTextLayout>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <algorithm>

namespace {

// Arabic is the only right-to-left language known here. Any other, Hebrew included, counts as left
// to right, so a new right-to-left language in the data tables needs an entry here too.
Qt::LayoutDirection directionOf(const QString &language)
{
    return language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight;
}

// Covers the isolates U+2066 to U+2069 and the marks U+200E and U+200F. The embeddings and
// overrides U+202A to U+202E and the Arabic letter mark U+061C are not included; a test that cares
// about those checks them itself.
bool isDirectionControl(QChar c)
{
    return (c.unicode() >= 0x2066 && c.unicode() <= 0x2069) || c.unicode() == 0x200E
           || c.unicode() == 0x200F;
}

// The characters of text from left to right on screen, laid out as a paragraph of direction
// (direction controls left out): what a reader sees.
QString visualOrder(const QString &text, Qt::LayoutDirection direction)
{
    QTextLayout layout(text);
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Only one line is created, so the width has to hold the whole text. Anything that wrapped
    // would be missing from the result.
    line.setLineWidth(10000);
    layout.endLayout();
    QList<QPair<qreal, QChar>> placed;
    for (int i = 0; i < text.size(); ++i) {
        if (isDirectionControl(text.at(i)) || text.at(i).isSpace())
            continue;
        // Asks for the glyphs of one character at a time, which ties each character to its place
        // on screen. A character that yields no glyph is left out of the result.
        const QList<QGlyphRun> runs = line.glyphRuns(i, 1);
        if (runs.isEmpty() || runs.first().positions().isEmpty())
            continue;
        const qreal x = runs.first().positions().first().x();
        placed.append({x, text.at(i)});
    }
    // Sorting by horizontal position turns storage order into screen order. The sort is stable, so
    // characters drawn at the same place, as in a ligature, keep their order in the text.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QString shown;
    for (const auto &p : std::as_const(placed))
        shown.append(p.second);
    return shown;
}

// Drops the same characters as visualOrder but keeps the storage order. Comparing two results
// shows whether the texts differ in more than spaces and direction controls.
QString withoutControlsAndSpaces(const QString &text)
{
    QString plain;
    for (const QChar c : text) {
        if (!isDirectionControl(c) && !c.isSpace())
            plain.append(c);
    }
    return plain;
}

// Turns single UTF-16 units round, so "42" becomes "24". It suits only texts without surrogate
// pairs, whose halves would change places.
QString reversed(QString text)
{
    std::reverse(text.begin(), text.end());
    return text;
}

// What a reader of the run sees: left to right for a left-to-right run, else right to left.
QString readingOrder(const QString &shown, Qt::LayoutDirection direction, bool leftToRight)
{
    // Suppose a right-to-left name abc is followed by 42. On screen this stands as 42cba from left
    // to right; reversed it gives abc24, the order met by an eye coming from the right. Numbers in
    // such a run therefore appear reversed in the expected values.
    const QString visual = visualOrder(shown, direction);
    return leftToRight ? visual : reversed(visual);
}

// Day 23 cannot be taken for a month, and an hour after noon shows whether a language counts 12 or
// 24 hours. Without a zone given, this is local time.
const QDateTime kStart(QDate(2026, 12, 23), QTime(15, 53, 27));

} // namespace

// Some tests ask the text helpers directly; the others put calls into the device database, open a
// window on it and read its cells, preview, tree, menu or accessible texts. The language is
// usually chosen before the window is built; the menu and tree tests switch it afterwards and
// therefore also call SetLanguage on the dialog. After every row cleanup returns to English.
class tst_WindowBidi : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void cellsReadInTheirOwnOrder_data();
    void cellsReadInTheirOwnOrder();
    void timesFollowTheLanguage_data();
    void timesFollowTheLanguage();
    void previewReadsInOrder_data();
    void previewReadsInOrder();
    void rowsTellTheirCall_data();
    void rowsTellTheirCall();
    void summaryCountsInTheLanguage_data();
    void summaryCountsInTheLanguage();
    void previewMenuSpeaksTheLanguage_data();
    void previewMenuSpeaksTheLanguage();
    void treeFitsItsTextsAndSwitchesBack();
    void numbersFromTheDeviceShowTheirDigits_data();
    void numbersFromTheDeviceShowTheirDigits();
    void cutCellsShowTheirWholeText();
};

void tst_WindowBidi::numbersFromTheDeviceShowTheirDigits_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("number"); // as the device holds it
    QTest::addColumn<QString>("digits"); // what the user must read
    const QString override = QString::fromUtf8("+4930\u202E7654321");
    // Besides its marks this number has a space. The expected digits have none, because
    // visualOrder leaves spaces out.
    const QString marks = QString::fromUtf8("\u200F+4930\u200E 765\u061C4321");
    // Only the first isolate is closed here. The second one and the embedding U+202B stay open to
    // the end of the number.
    const QString isolates = QString::fromUtf8("\u2067+4930\u2069\u2066765\u202B4321");
    for (const char *language : {"en", "ar"}) {
        QTest::addRow("%s override", language)
            << QString::fromLatin1(language) << override << QStringLiteral("+49307654321");
        QTest::addRow("%s marks", language)
            << QString::fromLatin1(language) << marks << QStringLiteral("+49307654321");
        QTest::addRow("%s isolates and embedding", language)
            << QString::fromLatin1(language) << isolates << QStringLiteral("+49307654321");
    }
}

// A number holding direction controls must not show as another number (U+202E turns
// "+4930 7654321" into "+4930 1234567" on screen); a name holding them keeps them to itself.
void tst_WindowBidi::numbersFromTheDeviceShowTheirDigits()
{
    QFETCH(QString, language);
    QFETCH(QString, number);
    QFETCH(QString, digits);

    // Set before the window is made, so that it is built in this language.
    QVERIFY(Change::SetLanguage(language));
    const Qt::LayoutDirection direction = directionOf(language);
    // Starts with an empty history, so the two calls inserted below are the only rows.
    ActionsWindowFixture window(0, 0, 0);
    QCOMPARE(DSC_InsertCall(UTPS_CALLLOG_RECEIVED, 0, number.toUtf8().constData(),
                            TempDeviceDb::kBaseTime, qint32(TempDeviceDb::kBaseTime + 75),
                            UTPS_MEDIA_VOICE, nullptr),
             DSC_OK);
    // This call starts 60 seconds before the first one. As the newest call stands on top, it is
    // found in row 1.
    const QString otherNumber = QStringLiteral("+15550188");
    // The override in the name is not closed either, so whatever follows the name in a longer text
    // would be turned round unless the name is isolated.
    const QString name = QString::fromUtf8("Eve \u202E12 ");
    QCOMPARE(DSC_InsertCall(UTPS_CALLLOG_DIALED, 0, otherNumber.toUtf8().constData(),
                            TempDeviceDb::kBaseTime - 60, qint32(TempDeviceDb::kBaseTime),
                            UTPS_MEDIA_VOICE, nullptr),
             DSC_OK);
    QCOMPARE(DSC_SetContact(otherNumber.toUtf8().constData(), name.toUtf8().constData(), 0),
             DSC_OK);
    // Opened only after the calls and the contact are stored, so the lists are filled with them
    // from the start.
    QVERIFY(window.open());
    CallLogTableWidget *table = window.table();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);

    // The list cell, the preview's number line and the row's accessible text.
    const QString cell = GridDelegateLayout::shownText(table->item(0, 0)->data(Qt::DisplayRole),
                                                       QLocale(language), direction);
    // Compares the order on screen and not the stored one: a number that is stored correctly can
    // still be shown with its digits turned round.
    QCOMPARE(visualOrder(cell, direction), digits);
    window.clickRow(0);
    const QStringList lines = window.preview()->toPlainText().split(QLatin1Char('\n'));
    QVERIFY(lines.size() > 1);
    // Takes everything after the first separator, which leaves the value without its label.
    const QString numberLine = lines.at(1).section(QStringLiteral(" : "), 1);
    QCOMPARE(readingOrder(numberLine, direction, true), digits);
    const CallLogRecord *record = window.recordAt(table, 0);
    QVERIFY(record);
    // The record itself must be free of direction controls, since its number also goes into texts
    // that the checks above do not draw. The override, the embedding and U+061C are named one by
    // one because isDirectionControl does not know them.
    for (const QChar c : record->number) {
        QVERIFY2(c.direction() != QChar::DirRLO && c.direction() != QChar::DirRLE
                     && !isDirectionControl(c) && c.unicode() != 0x061C,
                 qPrintable(QString::number(c.unicode(), 16)));
    }

    // The name's override ends with the name: the row's text after it reads as it should.
    const QString nameCell = GridDelegateLayout::shownText(table->item(1, 0)->data(Qt::DisplayRole),
                                                           QLocale(language), direction);
    // U+2068 opens an isolate that takes its direction from its own content, and U+2069 closes it.
    // For this name the pair is expected in both layouts, not only in the right-to-left one.
    QVERIFY2(nameCell.startsWith(QChar(0x2068)) && nameCell.endsWith(QChar(0x2069)),
             qPrintable(nameCell));
    const QString spoken = CallLogText::rowAccessibleText(window.recordAt(table, 1));
    // Cuts the row's text after the first closing isolate, which leaves the part that an escaping
    // override would have turned round.
    const QString afterName = spoken.section(QChar(0x2069), 1);
    QVERIFY2(visualOrder(afterName, direction).contains(otherNumber), qPrintable(spoken));
}

// A name longer than its cell is shown whole in the cell's tooltip, as plain text; a cell
// that shows all of its text has no tooltip.
void tst_WindowBidi::cutCellsShowTheirWholeText()
{
    ActionsWindowFixture window(0, 0, 0);
    const QString number = QStringLiteral("+15550188");
    // The name contains tags on purpose: a tooltip treats text that looks like markup as rich
    // text, and the tags would vanish from it.
    const QString name = QStringLiteral("<b>Maximiliane</b> Alexandra-Konstantina von Hohenberg");
    QCOMPARE(DSC_InsertCall(UTPS_CALLLOG_RECEIVED, 0, number.toUtf8().constData(),
                            TempDeviceDb::kBaseTime, qint32(TempDeviceDb::kBaseTime + 75),
                            UTPS_MEDIA_VOICE, nullptr),
             DSC_OK);
    QCOMPARE(DSC_SetContact(number.toUtf8().constData(), name.toUtf8().constData(), 0), DSC_OK);
    QVERIFY(window.open());
    CallLogTableWidget *table = window.table();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 1);

    // Asks the table for a column's tooltip as hovering would and returns its text, or an empty
    // string when none appears. The tooltip from the previous question has to be gone first,
    // because hideText may take effect with a delay. If it stays, the text returned in its place
    // fails both checks below.
    const auto tooltipAt = [table](int column) -> QString {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            return QStringLiteral("(a tooltip stays)");
        const QPoint at = table->visualRect(table->model()->index(0, column)).center();
        // The event carries the point twice, in the viewport's coordinates and on the screen. It
        // is sent to the viewport because item views handle tooltips there.
        QHelpEvent help(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(table->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const QString whole = tooltipAt(0);
    // Looks for the escaped name: "<b>" has to arrive as "&lt;b&gt;" for the reader to see the
    // characters as they were entered.
    QVERIFY2(whole.contains(name.toHtmlEscaped()), qPrintable(whole));
    QVERIFY(tooltipAt(2).isEmpty()); // the duration fits
    QToolTip::hideText();
}

// Qt Test calls this after each test and each data row, even when a check has failed, so a
// language chosen by one row does not carry over to the next.
void tst_WindowBidi::cleanup()
{
    Change::SetLanguage(QStringLiteral("en"));
}

void tst_WindowBidi::cellsReadInTheirOwnOrder_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QVariant>("display");
    // The characters in the order a reader meets them (spaces left out).
    QTest::addColumn<QString>("reading");
    // Tells readingOrder from which side to read the run. It belongs to the text and not to the
    // language: a phone number is read from the left in Arabic too.
    QTest::addColumn<bool>("leftToRight"); // how the run reads

    struct Text
    {
        const char *kind;
        QString text;
        QString reading;
        bool leftToRight;
    };
    const QList<Text> texts = {
        {"number", QStringLiteral("+15550188"), QStringLiteral("+15550188"), true},
        {"number with groups", QStringLiteral("+44 (20) 7946 0958"),
         QStringLiteral("+44(20)79460958"), true},
        {"service code", QStringLiteral("*#06#"), QStringLiteral("*#06#"), true},
        {"duration", QStringLiteral("0:01:15"), QStringLiteral("0:01:15"), true},
        {"latin name and number", QStringLiteral("Anna 2 (work)"), QStringLiteral("Anna2(work)"),
         true},
        // A right-to-left name reads from the right; its number still reads left to right
        // within it, so seen from the right the digits come reversed.
        {"arabic name and number", QStringLiteral("أحمد 5550188"),
         QStringLiteral("أحمد") + reversed(QStringLiteral("5550188")), false},
        {"hebrew name and number", QStringLiteral("דנה 42"),
         QStringLiteral("דנה") + reversed(QStringLiteral("42")), false},
    };
    // Every text is tried in every language, which makes 3 times 7 rows. The direction of the
    // layout and that of the text therefore meet in all combinations.
    for (const char *language : {"en", "de", "ar"}) {
        for (const Text &t : texts) {
            QTest::addRow("%s %s", language, t.kind)
                << QString::fromLatin1(language) << QVariant(t.text) << t.reading << t.leftToRight;
        }
    }
}

void tst_WindowBidi::cellsReadInTheirOwnOrder()
{
    QFETCH(QString, language);
    QFETCH(QVariant, display);
    QFETCH(QString, reading);
    QFETCH(bool, leftToRight);

    const Qt::LayoutDirection direction = directionOf(language);
    const QString shown = GridDelegateLayout::shownText(display, QLocale(language), direction);
    // First the content: the cell may add direction controls and spaces but must not lose, change
    // or reorder a character. The next check is about the order on screen.
    QCOMPARE(withoutControlsAndSpaces(shown), withoutControlsAndSpaces(display.toString()));
    QCOMPARE(readingOrder(shown, direction, leftToRight), reading);
    // The same text in the preview, a tooltip or a message is isolated alike.
    const QString isolated =
        CallLogText::isolated(display.toString(), CallLogText::Run::Own, direction);
    QCOMPARE(readingOrder(isolated, direction, leftToRight), reading);
    // Only the right-to-left layout is required to carry the isolating pair; for the others this
    // test asks for the right reading order alone.
    if (direction == Qt::RightToLeft)
        QVERIFY(shown.startsWith(QChar(0x2068)) && shown.endsWith(QChar(0x2069)));
}

void tst_WindowBidi::timesFollowTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("listTime");
    QTest::addColumn<QString>("spokenTime");
    // The list time goes down to the second, while the spoken time adds the weekday and leaves the
    // seconds out. English and Arabic count 12 hours and German 24, so 15:53 becomes 3:53 in two
    // of the rows.
    QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Dec 23, 2026 3:53:27 PM")
                        << QStringLiteral("Wednesday, December 23, 2026 3:53 PM");
    QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("23. Dez. 2026 15:53:27")
                        << QStringLiteral("Mittwoch, 23. Dezember 2026 15:53");
    // Arabic month name and digits; the whole time is a right-to-left run.
    QTest::newRow("ar") << QStringLiteral("ar") << QStringLiteral("٢٣ ديسمبر ٢٠٢٦ ٣:٥٣:٢٧ م")
                        << QStringLiteral("الأربعاء، ٢٣ ديسمبر ٢٠٢٦ ٣:٥٣ م");
}

void tst_WindowBidi::timesFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, listTime);
    QFETCH(QString, spokenTime);

    QVERIFY(Change::SetLanguage(language));
    const QLocale locale = CallLogText::languageLocale();
    // Compares the language only, so the locale is free to name any country.
    QCOMPARE(locale.language(), QLocale(language).language());
    QCOMPARE(CallLogText::listTime(kStart, locale), listTime);
    QCOMPARE(CallLogText::spokenTime(kStart, locale), spokenTime);
    // The cell shows that time, isolated where the layout runs right to left.
    const QString cell =
        GridDelegateLayout::shownText(QVariant(kStart), locale, directionOf(language));
    // The cell gets the date and time as a value and has to format it itself; the result must
    // match what listTime gives for the same locale.
    QCOMPARE(withoutControlsAndSpaces(cell), withoutControlsAndSpaces(listTime));
    // Day, month and year in the order of the language: the day is met first (its digits,
    // like every number, run left to right, so from the right they come reversed).
    const bool rightToLeft = directionOf(language) == Qt::RightToLeft;
    // A time in a right-to-left language counts as a right-to-left run here, whereas the phone
    // numbers in the other tests are read from the left in every language.
    const QString reading = readingOrder(cell, directionOf(language), !rightToLeft);
    // The day of kStart in the digits of the locale. It has to change together with that constant.
    const QString day = locale.toString(23);
    // English puts the month first, as in "Dec 23", so it is left out. German begins with 23; in
    // Arabic the day is met first from the right, with its two digits reversed.
    if (language != QLatin1String("en"))
        QVERIFY2(reading.startsWith(rightToLeft ? reversed(day) : day), qPrintable(reading));
}

void tst_WindowBidi::previewReadsInOrder_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("number");
    for (const char *language : {"en", "de", "ar"}) {
        // The plus, the brackets, the star and the hash have no strong direction of their own, so
        // a right-to-left paragraph may move them to the wrong side of the digits.
        for (const char *number : {"+15550188", "+44 (20) 7946 0958", "*#06#"})
            QTest::addRow("%s %s", language, number)
                << QString::fromLatin1(language) << QString::fromLatin1(number);
    }
}

void tst_WindowBidi::previewReadsInOrder()
{
    QFETCH(QString, language);
    QFETCH(QString, number);

    QVERIFY(Change::SetLanguage(language));
    ActionsWindowFixture window(0, 0, 0);
    // The call lasts 75 seconds, which is the 0:01:15 expected in the duration line further down.
    QCOMPARE(DSC_InsertCall(UTPS_CALLLOG_RECEIVED, 0, number.toUtf8().constData(),
                            TempDeviceDb::kBaseTime, qint32(TempDeviceDb::kBaseTime + 75),
                            UTPS_MEDIA_VOICE, nullptr),
             DSC_OK);
    QVERIFY(window.open());
    window.clickRow(0);

    const Qt::LayoutDirection direction = directionOf(language);
    const QStringList lines = window.preview()->toPlainText().split(QLatin1Char('\n'));
    // The lines are addressed by place: name, number, time and duration are 0 to 3. A line added
    // or moved would make the checks below read the wrong value.
    QCOMPARE(lines.size(), 5);
    const QString separator = QStringLiteral(" : ");
    // The name line shows the number (no contact), the number line the number, the duration
    // line the duration: each value reads left to right after its label.
    for (int line : {0, 1, 3}) {
        const QString value = lines.at(line).section(separator, 1);
        // The duration in the language's digits, as its dates are.
        const QString expected =
            line == 3 ? CallLogText::durationShown(QStringLiteral("0:01:15"), QLocale(language))
                      : number;
        QCOMPARE(withoutControlsAndSpaces(value), withoutControlsAndSpaces(expected));
        const QString visual = visualOrder(lines.at(line), direction);
        // Looks for the value as one unbroken piece in screen order. The label may stand on either
        // side of it, depending on the layout.
        QVERIFY2(visual.contains(withoutControlsAndSpaces(expected)),
                 qPrintable(QStringLiteral("%1 shows as %2").arg(lines.at(line), visual)));
    }
    // The time line is checked apart from the others, because in Arabic it is a right-to-left run
    // and would not appear in storage order on screen.
    const QDateTime start = QDateTime::fromSecsSinceEpoch(TempDeviceDb::kBaseTime);
    // An exact comparison, direction controls included: the preview must isolate the time just as
    // the shared helper does.
    QCOMPARE(lines.at(2).section(separator, 1),
             CallLogText::isolated(CallLogText::listTime(start, QLocale(language)),
                                   CallLogText::Run::Own, direction));
}

void tst_WindowBidi::rowsTellTheirCall_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("kindWord");
    QTest::addColumn<bool>("unread");
    struct Kind
    {
        int kind;
        const char *key;
        const char *name;
    };
    // The key is the word that the first row has to begin with. In the list of all calls that is
    // the missed one, because the newest call there is a missed call.
    const Kind kinds[] = {{int(CALL_LOGUI_RECEIVED), "IDS_ACC_ROW_RECEIVED", "received"},
                          {int(CALL_LOGUI_MISSED), "IDS_ACC_ROW_MISSED", "missed"},
                          {int(CALL_LOGUI_DIALED), "IDS_ACC_ROW_DIALED", "dialled"},
                          {int(CALL_LOGUI_ALL), "IDS_ACC_ROW_MISSED", "all calls"}};
    for (const char *language : {"en", "de", "ar"}) {
        for (const Kind &k : kinds) {
            QTest::addRow("%s %s", language, k.name)
                << QString::fromLatin1(language) << k.kind << QString::fromLatin1(k.key)
                << (k.kind == CALL_LOGUI_MISSED || k.kind == CALL_LOGUI_ALL);
        }
    }
}

void tst_WindowBidi::rowsTellTheirCall()
{
    QFETCH(QString, language);
    QFETCH(int, kind);
    QFETCH(QString, kindWord);
    QFETCH(bool, unread);

    QVERIFY(Change::SetLanguage(language));
    // One call of each kind; the missed one is the newest, so it heads the all-calls list.
    ActionsWindowFixture window(1, 0, 1);
    // 86400 seconds are one day, which puts this call after those made by the fixture.
    const uint32_t start = TempDeviceDb::kBaseTime + 86400;
    QCOMPARE(DSC_InsertCall(UTPS_CALLLOG_MISSED, 1, "+44 (20) 7946 0958", start, qint32(start + 65),
                            UTPS_MEDIA_VOICE, nullptr),
             DSC_OK);
    // An Arabic name beside a number with brackets brings both directions together in one row,
    // even in the English and German layouts.
    QCOMPARE(DSC_SetContact("+44 (20) 7946 0958", "دانة", 0), DSC_OK);
    QVERIFY(window.open());
    window.showList(kind);
    CallLogTableWidget *table = window.table();
    QVERIFY(table);
    QVERIFY(table->rowCount() > 0);

    // Reads the table through the interface that a screen reader uses, so the checks cover what is
    // really handed over and not only the function that composes the text.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(table);
    QVERIFY(list);
    QAccessibleTableInterface *cells = list->tableInterface();
    QVERIFY(cells);
    for (int row = 0; row < table->rowCount(); ++row) {
        const CallLogRecord *record = window.recordAt(table, row);
        QVERIFY(record);
        QAccessibleInterface *first = cells->cellAt(row, 0);
        QVERIFY(first);
        const QString text = first->text(QAccessible::Name);
        // Taken from the record of each row and not from the list on show, since the list of all
        // calls mixes the three kinds.
        const QString kindOfRow =
            ActionsWindowFixture::tr(record->logType == CALL_LOGUI_RECEIVED ? "IDS_ACC_ROW_RECEIVED"
                                     : record->logType == CALL_LOGUI_MISSED ? "IDS_ACC_ROW_MISSED"
                                                                            : "IDS_ACC_ROW_DIALED");
        QVERIFY2(text.startsWith(kindOfRow), qPrintable(text));
        // Compares two truth values: the word for unread must be present for an unread missed call
        // and absent from every other row.
        QCOMPARE(text.contains(ActionsWindowFixture::tr("IDS_ACC_ROW_UNREAD")),
                 record->logType == CALL_LOGUI_MISSED && record->isUnread);
        QVERIFY2(text.contains(record->number), qPrintable(text));
        // Calls without a contact have an empty name. Every text contains the empty string, so
        // checking them would prove nothing.
        if (!record->name.isEmpty())
            QVERIFY2(text.contains(record->name), qPrintable(text));
        const QString spoken =
            CallLogText::spokenTime(CallLogTime::startDateTimeOf(record), QLocale(language));
        QVERIFY2(text.contains(spoken), qPrintable(text));
        // A missed call says it was not answered, the others how long they took.
        if (record->logType == CALL_LOGUI_MISSED) {
            QVERIFY2(text.endsWith(ActionsWindowFixture::tr("IDS_ACC_ROW_NOT_ANSWERED")),
                     qPrintable(text));
        } else {
            QVERIFY2(text.contains(CallLogText::durationShown(record->duration, QLocale(language))),
                     qPrintable(text));
        }
        // No ISO time anywhere: the time cell speaks as people do.
        QAccessibleInterface *time = cells->cellAt(row, 1);
        QVERIFY(time);
        QCOMPARE(withoutControlsAndSpaces(time->text(QAccessible::Name)),
                 withoutControlsAndSpaces(spoken));
        // Matches the start of an ISO time such as "2026-12-23T". It is static so that the
        // expression is built once and not for each row.
        static const QRegularExpression iso(QStringLiteral("\\d{4}-\\d{2}-\\d{2}T"));
        QVERIFY(!time->text(QAccessible::Name).contains(iso));
    }
    const CallLogRecord *head = window.recordAt(table, 0);
    // Makes sure that the row to be clicked is the missed call where the data says so, and that no
    // missed call leads the other lists.
    QCOMPARE(head->logType == CALL_LOGUI_MISSED, unread);
    if (unread) {
        QVERIFY(cells->cellAt(0, 0)
                    ->text(QAccessible::Name)
                    .startsWith(ActionsWindowFixture::tr(kindWord.toLatin1().constData())));
        // Once read, the row says so no more.
        window.clickRow(0);
        // Clicking the row marks the call as read, perhaps only after the event loop has run. The
        // record is fetched anew at each try, so the check does not depend on the earlier pointer
        // staying valid.
        QTRY_VERIFY(!window.recordAt(table, 0)->isUnread);
        QVERIFY(!cells->cellAt(0, 0)
                     ->text(QAccessible::Name)
                     .contains(ActionsWindowFixture::tr("IDS_ACC_ROW_UNREAD")));
    }
}

void tst_WindowBidi::summaryCountsInTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("count");
    QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("12");
    QTest::newRow("de") << QStringLiteral("de") << QStringLiteral("12");
    // Arabic has its own digits, and the number stands between isolating controls. The English and
    // German rows expect the bare digits.
    QTest::newRow("ar") << QStringLiteral("ar") << QStringLiteral("\u2068١٢\u2069");
}

void tst_WindowBidi::summaryCountsInTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, count);

    QVERIFY(Change::SetLanguage(language));
    // 5 received, 4 missed and 3 dialled calls give the 12 of the data rows. Two digits are needed
    // to see whether they keep their order.
    ActionsWindowFixture window(5, 4, 3);
    QVERIFY(window.open());
    const QStringList lines = window.preview()->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    // Compares the line exactly, so neither a space after the colon nor a missing isolate would
    // pass.
    QCOMPARE(lines.at(1), ActionsWindowFixture::tr("IDS_LOG_COUNT") + QLatin1Char(':') + count);
}

void tst_WindowBidi::previewMenuSpeaksTheLanguage_data()
{
    // A "|" stands for a separator, so the grouping of the entries is compared along with their
    // texts and their order.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("en") << QStringLiteral(
        "en") << QStringList{"Undo", "|", "Cut", "Copy", "Paste", "Delete", "|", "Select All"};
    QTest::newRow("de") << QStringLiteral("de")
                        << QStringList{"Rückgängig", "|", "Ausschneiden",   "Kopieren", "Einfügen",
                                       "Löschen",    "|", "Alles auswählen"};
    QTest::newRow("ar") << QStringLiteral("ar")
                        << QStringList{"تراجع", "|", "قص", "نسخ", "لصق", "حذف", "|", "تحديد الكل"};
}

void tst_WindowBidi::previewMenuSpeaksTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, entries);

    ActionsWindowFixture window(1, 0, 0);
    QVERIFY(window.open());
    // Switched after the window was built, as a user does.
    QVERIFY(Change::SetLanguage(language));
    // Choosing the language does not by itself promise new texts in a window already built; this
    // call makes the dialog take them over.
    window.dlg()->SetLanguage();
    window.clickRow(0);
    CallTextEdit *pane = window.preview();
    QStringList shown;
    // Both flags start with the opposite of what is expected, so the checks at the end fail if the
    // menu never opens and the function below never runs.
    bool copy = true;
    bool selectAll = false;
    // The function only collects what it sees while the menu is open. The comparisons follow
    // afterwards, because a failing check inside it would leave just that function and not the
    // test.
    QVERIFY(ActionsWindowFixture::requestContextMenu(
        pane->viewport(), QPoint(10, 10), [&](QMenu *menu) {
            for (QAction *action : menu->actions()) {
                shown << (action->isSeparator() ? QStringLiteral("|") : action->text());
            }
            copy = pane->menuAction(CallTextEdit::MenuEntry::Copy)->isEnabled();
            selectAll = pane->menuAction(CallTextEdit::MenuEntry::SelectAll)->isEnabled();
        }));
    QCOMPARE(shown, entries);
    QVERIFY(!copy);     // nothing selected
    QVERIFY(selectAll); // the pane shows the call
}

void tst_WindowBidi::treeFitsItsTextsAndSwitchesBack()
{
    ActionsWindowFixture window(1, 1, 1);
    QVERIFY(window.open());
    // The tree may hang below the dialog object or below the frame that the window is embedded in,
    // so both are searched.
    QTreeWidget *tree = window.dlg()->findChild<QTreeWidget *>();
    if (!tree)
        tree = window.frame()->findChild<QTreeWidget *>();
    QVERIFY(tree);
    // A QSplitter is the parent of the widgets it lays out, so the parent of the tree is the
    // splitter whose sizes are compared.
    QSplitter *splitter = qobject_cast<QSplitter *>(tree->parentWidget());
    QVERIFY(splitter);
    // Lets the event loop run for 50 milliseconds, so that pending layout work is done before any
    // size is read.
    const auto settle = [] { QTest::qWait(50); };
    settle();
    const QList<int> english = splitter->sizes();

    // English has to come last, because the comparison after the loop expects the window to be
    // back in the language it started with.
    for (const char *language : {"de", "ar", "en"}) {
        QVERIFY(Change::SetLanguage(QString::fromLatin1(language)));
        // The first SetLanguage chooses the texts and this one brings them into the open window,
        // whose tree may then need another width.
        window.dlg()->SetLanguage();
        settle();
        // Every item is shown whole, with no scroll bar to reach it.
        QVERIFY2(!tree->horizontalScrollBar()->isVisible(), language);
        // Visits child items as well as top-level ones. An item inside a closed branch has an
        // empty rectangle and would fail, so the tree is expected to be fully open.
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QRect shown = tree->visualItemRect(*it);
            const int textWidth = tree->fontMetrics().horizontalAdvance((*it)->text(0));
            // The row has to be at least as wide as its text alone; the icon is not counted, which
            // makes this a lower limit.
            QVERIFY2(shown.width() >= textWidth, qPrintable((*it)->text(0)));
            // The right and bottom edges are drawn in by one pixel, so an item that reaches just
            // one pixel past the visible area still passes.
            QVERIFY2(tree->viewport()->rect().contains(shown.adjusted(0, 0, -1, -1)),
                     qPrintable((*it)->text(0)));
        }
    }
    // Back in English the window looks as it did.
    QCOMPARE(splitter->sizes(), english);
}

// Creates the application object that the windows need and runs the slots. The moc file follows
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_WindowBidi)
#include "tst_window_bidi.moc"
