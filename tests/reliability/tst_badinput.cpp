// Bad input: device records no sane modem sends (through the device's events and through the
// data service's own calls), configuration files that are missing, unreadable, empty, huge,
// deeply nested or carry document type declarations and entities, and markup in names and
// numbers, which is shown as the text it is.

#include "ReliabilitySupport.h"

#include <host/CommonUtils.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QTextDocument>
#include <QtGui/QTextDocumentFragment>
#include <QtTest/QtTest>
#include <QtWidgets/QToolTip>

#include <climits>
#include <functional>
#include <sys/stat.h>

using namespace Reliability;

namespace {

constexpr int kBaseId = 900000; // far above the ids the device gives its own calls

// Builds an ordinary record that the cases then spoil. Both copy loops stop at a zero or at the
// array's end, so a text that fills its array ends up without a terminator.
_UTPS_ST_CALL_LOG makeLog(int id, int kind, const char16_t *number, const char16_t *name = u"")
{
    _UTPS_ST_CALL_LOG log;
    // Zeroing the whole struct first gives the copied texts their terminators, since the loops
    // below never write one.
    std::memset(&log, 0, sizeof log);
    log.id = id;
    log.callKind = kind;
    // Missed calls start out unread, the others read, so a case that does not touch the flag
    // expects unread only for a missed call.
    log.unread = kind == UTPS_CALLLOG_MISSED ? 1 : 0;
    for (int i = 0; number[i] && i < UTPS_CALLLOG_NUMBER_UNITS; ++i)
        log.number[i] = number[i];
    for (int i = 0; name[i] && i < UTPS_CALLLOG_NAME_UNITS; ++i)
        log.name[i] = name[i];
    log.startTime = TempDeviceDb::kBaseTime;
    // Ends 65 seconds after the start, an ordinary duration of one minute and five seconds.
    log.endTime = int32_t(TempDeviceDb::kBaseTime + 65);
    log.mediaKind = UTPS_MEDIA_VOICE;
    return log;
}

// One record sent to the window. The event number also picks the service call when the device is
// bypassed: new goes to AddRecord, anything else to UpDateRecord.
struct Step
{
    int event; // 4500 new, 4501 changed
    _UTPS_ST_CALL_LOG log;
};

// The state wanted for one id after all the steps have run. With kind -1 only the absence of the
// id is checked and the other fields are ignored.
struct Expected
{
    int id;
    int kind; // -1: not stored anywhere
    QString name;
    QString number;
    bool unread;
};

// The expected list has to name every id the steps leave stored, because the test also compares
// the total number of records.
struct Case
{
    const char *name;
    QList<Step> steps;
    QList<Expected> expected;
};

// Called once to make the data rows and again inside each test run. A row carries only an index
// into this list, so the order must be the same on every call.
QList<Case> recordCases()
{
    QList<Case> cases;
    const int id = kBaseId;
    const QString number = QStringLiteral("+4930111");
    // Makes a case with a single new-record event: a valid, read, received call with exactly one
    // thing changed, so a failure points at that change.
    const auto one = [&](const char *name, std::function<void(_UTPS_ST_CALL_LOG &)> change,
                         Expected expected) {
        _UTPS_ST_CALL_LOG log = makeLog(id, UTPS_CALLLOG_RECEIVED, u"+4930111");
        change(log);
        cases.append({name, {{UTPS_EVENT_CALLLOG_NEW_RECORD, log}}, {expected}});
    };

    // The id -1 must not be stored at all, although the rest of the record is valid.
    one("id -1", [](auto &l) { l.id = -1; }, {-1, -1, {}, {}, false});
    const struct
    {
        const char *name;
        int kind;
    } kinds[] = {
        {"kind 3", 3}, {"kind -1", -1}, {"kind INT_MAX", INT_MAX}, {"kind INT_MIN", INT_MIN}};
    // None of these kinds names a list, and the two extremes would be far out of range if used as
    // an index. The record must be dropped.
    for (const auto &k : kinds) {
        const int kind = k.kind;
        one(k.name, [kind](auto &l) { l.callKind = kind; }, {id, -1, {}, {}, false});
    }
    // The flag counts as set for any value other than zero, so 2 has to come out as plain true.
    one("unread 2 on a missed call",
        [](auto &l) {
            l.callKind = UTPS_CALLLOG_MISSED;
            l.unread = 2;
        },
        {id, UTPS_CALLLOG_MISSED, {}, number, true});
    // A received call can be unread too: the flag is taken from the record and not worked out from
    // the kind.
    one("unread 255 on a received call", [](auto &l) { l.unread = 255; },
        {id, UTPS_CALLLOG_RECEIVED, {}, number, true});
    // Every unit of the array is filled, so a reader that looks for a terminator would run on into
    // whatever follows. Exactly 64 units must come back.
    one("name without terminator",
        [](auto &l) { std::fill(std::begin(l.name), std::end(l.name), u'N'); },
        {id, UTPS_CALLLOG_RECEIVED, QString(64, QLatin1Char('N')), number, false});
    one("number without terminator",
        [](auto &l) { std::fill(std::begin(l.number), std::end(l.number), u'7'); },
        {id, UTPS_CALLLOG_RECEIVED, {}, QString(65, QLatin1Char('7')), false});
    // With both texts unterminated, neither may pick up units of the other: 64 of N and 65 of 7,
    // nothing more.
    one("name and number without terminators",
        [](auto &l) {
            std::fill(std::begin(l.name), std::end(l.name), u'N');
            std::fill(std::begin(l.number), std::end(l.number), u'7');
        },
        {id, UTPS_CALLLOG_RECEIVED, QString(64, QLatin1Char('N')), QString(65, QLatin1Char('7')),
         false});
    // A high surrogate with no partner in the name and a low one in the number. Both must be kept
    // as they are, not replaced or dropped.
    one("lone surrogates",
        [](auto &l) {
            l.name[0] = 0xD800;
            l.name[1] = u'a';
            l.name[2] = 0;
            // The number still holds +4930111 from the starting record, so the zero at index 2 is
            // what cuts it after two units; otherwise the 9 and the rest would follow.
            l.number[0] = u'1';
            l.number[1] = 0xDC00;
            l.number[2] = 0;
        },
        {id, UTPS_CALLLOG_RECEIVED, QString(QChar(0xD800)) + QLatin1Char('a'),
         QStringLiteral("1") + QChar(0xDC00), false});
    // The call ends an hour before it starts. It is still stored, and its duration must fit the
    // form checked in badRecords, which has no room for a minus sign.
    one("start after end", [](auto &l) { l.endTime = int32_t(l.startTime) - 3600; },
        {id, UTPS_CALLLOG_RECEIVED, {}, number, false});
    one("start 0",
        [](auto &l) {
            l.startTime = 0;
            l.endTime = 10;
        },
        {id, UTPS_CALLLOG_RECEIVED, {}, number, false});
    // Read as unsigned, the start lies after the end; read as signed it is -1, and 2147483647 -
    // (-1) no longer fits in 32 bits. Either way the duration must stay well formed.
    one("start 0xFFFFFFFF",
        [](auto &l) {
            l.startTime = 0xFFFFFFFFu;
            l.endTime = INT32_MAX;
        },
        {id, UTPS_CALLLOG_RECEIVED, {}, number, false});
    // Subtracting a positive start from the lowest 32-bit value would overflow a 32-bit result.
    one("negative end", [](auto &l) { l.endTime = INT32_MIN; },
        {id, UTPS_CALLLOG_RECEIVED, {}, number, false});
    // An unexpected media kind is no reason to drop the call, unlike an unexpected call kind.
    one("media kind 7", [](auto &l) { l.mediaKind = 7; },
        {id, UTPS_CALLLOG_RECEIVED, {}, number, false});

    // The later record wins: 222 replaces 111, and the id keeps a single row.
    cases.append({"duplicate id within a kind",
                  {{UTPS_EVENT_CALLLOG_NEW_RECORD, makeLog(id, UTPS_CALLLOG_DIALED, u"111")},
                   {UTPS_EVENT_CALLLOG_NEW_RECORD, makeLog(id, UTPS_CALLLOG_DIALED, u"222")}},
                  {{id, UTPS_CALLLOG_DIALED, {}, QStringLiteral("222"), false}}});
    // The id moves from received to missed and must leave nothing behind in the first list. The
    // third step adds another id, to show that new calls are still taken after the move.
    cases.append({"duplicate id across kinds",
                  {{UTPS_EVENT_CALLLOG_NEW_RECORD, makeLog(id, UTPS_CALLLOG_RECEIVED, u"111")},
                   {UTPS_EVENT_CALLLOG_NEW_RECORD, makeLog(id, UTPS_CALLLOG_MISSED, u"333")},
                   {UTPS_EVENT_CALLLOG_NEW_RECORD, makeLog(id + 1, UTPS_CALLLOG_DIALED, u"4")}},
                  {{id, UTPS_CALLLOG_MISSED, {}, QStringLiteral("333"), true},
                   {id + 1, UTPS_CALLLOG_DIALED, {}, QStringLiteral("4"), false}}});
    // A change only applies to a record already stored; it must not add one.
    cases.append({"change of an unknown id",
                  {{UTPS_EVENT_CALLLOG_RECORD_CHANGED, makeLog(id, UTPS_CALLLOG_DIALED, u"5")}},
                  {{id, -1, {}, {}, false}}});
    // A change names the kind the record has now; the record stays whole in one list.
    cases.append({"change naming another kind",
                  {{UTPS_EVENT_CALLLOG_NEW_RECORD, makeLog(id, UTPS_CALLLOG_RECEIVED, u"6")},
                   {UTPS_EVENT_CALLLOG_RECORD_CHANGED, makeLog(id, 42, u"7")},
                   {UTPS_EVENT_CALLLOG_RECORD_CHANGED, makeLog(id, -1, u"8")}},
                  {{id, UTPS_CALLLOG_RECEIVED, {}, QStringLiteral("6"), false}}});
    return cases;
}

// A config file case: how the folder is prepared, what the reader answers, which keys it keeps.
struct ConfigCase
{
    const char *name;
    // Returns false when the folder could not be set up, which fails the test before the reader
    // runs.
    std::function<bool(const QDir &)> prepare;
    int result;
    // Compared as a list, so the order of the items in the file and the absence of repeats both
    // count.
    QStringList keys;
};

// Fails on a short write too. The file closes when it goes out of scope, so buffered bytes are
// written out before the caller goes on.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

const QByteArray kItems = "<item resource=\"IDS_A\" id=\"1\"/><item resource=\"IDS_B\" id=\"2\"/>";
// Placed only in files that an external entity or DTD points to. Finding it in a key would mean
// that the reader had followed the reference.
const QByteArray kSecret = "SECRET-MARKER-7f3a";
// Kept as an array because it begins with a zero byte: a conversion from a C string would stop
// there and give an empty file. The case passes the size less the terminator.
const char kNotXml[] = "\x00\xff\xfe<<<menu item";

// Like recordCases, built afresh for the data rows and for each run, and addressed by index, so
// its order must be stable.
QList<ConfigCase> configCases()
{
    // Wraps a file content as a prepare function. The bytes are captured by value because the
    // function outlives the local arrays it is made from.
    const auto file = [](QByteArray content) {
        return [content](const QDir &dir) {
            return writeFile(dir.filePath(QStringLiteral("Config.xml")), content);
        };
    };
    const QStringList ab = {QStringLiteral("IDS_A"), QStringLiteral("IDS_B")};

    // A comment of 4 MiB ahead of the menu, then 50000 repeats of the first item. The repeats must
    // be dropped, leaving the two keys of kItems.
    QByteArray huge = "<root><!-- " + QByteArray(4 << 20, 'x') + " --><menu>" + kItems;
    for (int i = 0; i < 50000; ++i)
        huge += "<item resource=\"IDS_A\" id=\"1\"/>";
    huge += "</menu></root>";

    // The menu lies below 100000 open elements, so a reader that recursed once per level would
    // need that many stack frames to reach it.
    QByteArray nested = "<root>";
    for (int i = 0; i < 100000; ++i)
        nested += "<n>";
    nested += "<menu>" + kItems + "</menu>";
    for (int i = 0; i < 100000; ++i)
        nested += "</n>";
    nested += "</root>";

    // Each entity stands for ten of the one before: l1 is ten times l0, l2 a hundred times, and l9
    // a thousand million, about 3 GB of text if it were expanded.
    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE root [<!ENTITY l0 \"lol\">";
    for (int i = 1; i <= 9; ++i) {
        laughs += "<!ENTITY l" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            laughs += "&l" + QByteArray::number(i - 1) + ";";
        laughs += "\">";
    }
    // The plain item comes first, to show that what was read before the oversized reference is
    // kept.
    laughs += "]><root><menu><item resource=\"IDS_A\" id=\"1\"/><item resource=\"&l9;\" id=\"2\"/>"
              "</menu></root>";

    // Many distinct identifiers, each given twice: the second of each is dropped.
    QByteArray manyIds = "<root><menu>";
    QStringList manyKeys;
    for (int i = 0; i < 80000; ++i) {
        const QByteArray n = QByteArray::number(i);
        manyIds += "<item resource=\"IDS_" + n + "\" id=\"" + n + "\"/>";
        manyKeys << QStringLiteral("IDS_%1").arg(i);
    }
    // Every seventh id, from 0 to 79996, comes again under another name. The name must not turn up
    // among the keys, since the first item with an id wins.
    for (int i = 0; i < 80000; i += 7)
        manyIds += "<item resource=\"IDS_AGAIN\" id=\"" + QByteArray::number(i) + "\"/>";
    // The last two items share one id as well, so IDS_LAST, the first of them, is kept.
    manyIds += "<item resource=\"IDS_LAST\" id=\"\"/><item resource=\"IDS_AGAIN\" id=\"\"/>";
    manyIds += "</menu></root>";
    manyKeys << QStringLiteral("IDS_LAST");

    return {
        {"missing", [](const QDir &) { return true; }, 3, {}},
        {"a named pipe",
         [](const QDir &dir) {
             // Opening a pipe for reading normally blocks until something opens it for writing,
             // and nothing here does. The reader has to turn it down without waiting, or the test
             // would hang.
             return mkfifo(
                        QFile::encodeName(dir.filePath(QStringLiteral("Config.xml"))).constData(),
                        0600)
                    == 0;
         },
         25,
         {}},
        {"many distinct identifiers", file(manyIds), 0, manyKeys},
        {"a directory named Config.xml",
         [](const QDir &dir) { return dir.mkdir(QStringLiteral("Config.xml")); },
         25,
         {}},
        {"empty", file(QByteArray()), 0, {}},
        {"not XML", file(QByteArray(kNotXml, sizeof kNotXml - 1)), 0, {}},
        {"cut off inside the menu", file("<root><menu>" + kItems + "<item resource=\"IDS_C"), 0,
         ab},
        {"huge", file(huge), 0, ab},
        {"deeply nested", file(nested), 0, ab},
        {"with a DTD",
         file("<?xml version=\"1.0\"?><!DOCTYPE root [<!ELEMENT root ANY>"
              "<!ATTLIST item resource CDATA #IMPLIED>]><root><menu>"
              + kItems + "</menu></root>"),
         0, ab},
        {"internal entity",
         file("<?xml version=\"1.0\"?><!DOCTYPE root [<!ENTITY k \"IDS_K\">]>"
              "<root><menu><item resource=\"&k;\" id=\"1\"/></menu></root>"),
         0,
         {QStringLiteral("IDS_K")}},
        {"internal entity expansion", file(laughs), 0, {QStringLiteral("IDS_A")}},
        {"external entity",
         [](const QDir &dir) {
             const QString secret = dir.filePath(QStringLiteral("secret.txt"));
             // The target is written first and its success is part of the result, so the case
             // cannot pass merely because there was nothing to read.
             return writeFile(secret, kSecret)
                    && writeFile(
                        dir.filePath(QStringLiteral("Config.xml")),
                        "<?xml version=\"1.0\"?><!DOCTYPE root [<!ENTITY ext SYSTEM \"file://"
                            + secret.toUtf8()
                            + "\">]><root><menu>"
                              "<item resource=\"IDS_A\" id=\"1\"/>"
                              "<item resource=\"&ext;\" id=\"2\"/></menu></root>");
         },
         0,
         {QStringLiteral("IDS_A")}},
        {"external DTD",
         [](const QDir &dir) {
             // Here the entity is declared in the external DTD itself, so the reference can be
             // resolved only by loading that file. The item before it is still kept.
             const QString dtd = dir.filePath(QStringLiteral("secret.dtd"));
             return writeFile(dtd, "<!ENTITY ext \"" + kSecret + "\">")
                    && writeFile(dir.filePath(QStringLiteral("Config.xml")),
                                 "<?xml version=\"1.0\"?><!DOCTYPE root SYSTEM \"file://"
                                     + dtd.toUtf8()
                                     + "\"><root><menu>"
                                       "<item resource=\"IDS_A\" id=\"1\"/>"
                                       "<item resource=\"&ext;\" id=\"2\"/></menu></root>");
         },
         0,
         {QStringLiteral("IDS_A")}},
    };
}

} // namespace

// Qt Test runs init and cleanup around every data row, so each row gets its own host. The _data
// slots supply the rows for the tests of the same name.
class tst_BadInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void badRecords_data();
    void badRecords();
    void configFiles_data();
    void configFiles();
    void markupShownAsText_data();
    void markupShownAsText();

private:
    std::unique_ptr<HostFixture> m_host;
};

void tst_BadInput::init()
{
    m_host = std::make_unique<HostFixture>();
}

void tst_BadInput::cleanup()
{
    // Released here and not left to the next init, where the new host would be built before the
    // assignment destroyed the old one.
    m_host.reset();
}

void tst_BadInput::badRecords_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("throughDevice"); // device events, or the data service's calls
    // Each case gives two rows, one per way in, and both must end in the same state.
    const QList<Case> cases = recordCases();
    for (int i = 0; i < cases.size(); ++i) {
        QTest::addRow("%s, device event", cases[i].name) << i << true;
        QTest::addRow("%s, service call", cases[i].name) << i << false;
    }
}

void tst_BadInput::badRecords()
{
    QFETCH(int, index);
    QFETCH(bool, throughDevice);
    const Case c = recordCases().at(index);

    // Two calls of each kind, the 6 in the total below. Declared before the window, so that the
    // window is closed before the database goes.
    TempDeviceDb db(2, 2, 2);
    QVERIFY(db.isOpen());
    Window window;
    window.open();
    CallLogLogic *logic = window.logic();

    // Each step is copied, which gives the calls a record they can write to without touching the
    // case.
    for (Step step : c.steps) {
        if (throughDevice) {
            // The cast gives both sides of QCOMPARE the same type, which it requires.
            QCOMPARE(DSC_RaiseCallLogEvent(step.event, &step.log), int(DSC_OK));
        } else if (step.event == UTPS_EVENT_CALLLOG_NEW_RECORD) {
            logic->AddRecord(&step.log);
        } else {
            logic->UpDateRecord(&step.log);
        }
    }
    // Events must have been delivered and applied before the stores are looked at.
    QVERIFY(settle());
    // After direct service calls the lists are refreshed here, so that the comparison below sees
    // the stores as they are now.
    if (!throughDevice) {
        for (int kind : {CALL_LOGUI_RECEIVED, CALL_LOGUI_MISSED, CALL_LOGUI_DIALED})
            window.dlg()->updateTable(kind);
    }

    // The device's own calls are all still there, and the lists show the stores.
    compareListsWithStores(window);
    for (int kind = 0; kind < 3; ++kind) {
        for (int id : db.ids(kind))
            QVERIFY(probe(logic).allRecords().contains(id));
    }
    // Catches records that no expectation names. The duplicate across kinds gives 6 + 2 = 8, the
    // change of an unknown id stays at 6.
    QCOMPARE(probe(logic).allRecords().size(),
             6 + std::count_if(c.expected.cbegin(), c.expected.cend(), [](const Expected &e) {
                 return e.kind >= 0;
             }));

    // One or two digits of hours and no sign, so a negative or huge difference between start and
    // end fails here.
    const QRegularExpression durationForm(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d$"));
    const QRegularExpression timeForm(QStringLiteral("^\\d{14}$"));
    for (const Expected &e : c.expected) {
        if (e.kind < 0) {
            QVERIFY(!probe(logic).allRecords().contains(e.id));
            continue;
        }
        // A missing id gives a null pointer, so the check must come before the fields are read.
        const CallLogRecord *record = probe(logic).allRecords().value(e.id);
        QVERIFY(record);
        QVERIFY(window.table(e.kind) && window.table(e.kind)->rowCount() > 0);
        QCOMPARE(record->logType, e.kind);
        QCOMPARE(record->name, e.name);
        QCOMPARE(record->number, e.number);
        QCOMPARE(record->isUnread, e.unread);
        QVERIFY2(durationForm.match(record->duration).hasMatch(), qPrintable(record->duration));
        QVERIFY2(timeForm.match(record->dateTime).hasMatch(), qPrintable(record->dateTime));

        // Shown in its list with the name, or the number when there is no name.
        window.showList(e.kind);
        // Looked up after showList, because rowOfId searches the list on show; it gives -1 when
        // the id is not there.
        const int row = window.rowOfId(e.id);
        QVERIFY(row >= 0);
        QCOMPARE(window.shown()->item(row, 0)->text(), e.name.isEmpty() ? e.number : e.name);
        // Column 1 must hold a real date and time even for the extreme start values.
        QVERIFY(window.shown()->item(row, 1)->data(Qt::DisplayRole).toDateTime().isValid());
        // The click makes the row current, and the preview must then show the number, including
        // one without a terminator.
        window.clickRow(row);
        QVERIFY(probe(window.dlg()).callRecordDetailsEdit()->toPlainText().contains(e.number));
    }
}

void tst_BadInput::configFiles_data()
{
    QTest::addColumn<int>("index");
    const QList<ConfigCase> cases = configCases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::addRow("%s", cases[i].name) << i;
}

void tst_BadInput::configFiles()
{
    QFETCH(int, index);
    const ConfigCase c = configCases().at(index);

    QTemporaryDir home;
    QVERIFY(home.isValid());
    QDir folder(home.path());
    QVERIFY(folder.mkpath(QStringLiteral("plugins/CallLogUIPlugin")));
    // The reader is given only the home folder, so Config.xml has to lie in this subfolder of it.
    QVERIFY(folder.cd(QStringLiteral("plugins/CallLogUIPlugin")));
    QVERIFY(c.prepare(folder));

    CallLogLogic *logic = CallLogLogic::Instance();
    CommonUtils::SetPluginLibraryPath(home.path());
    // The result is kept and compared later: a failing QCOMPARE returns at once and would leave
    // the library path pointing at the temporary folder for the rows that follow.
    const int result = logic->ReadXmlInformation();
    CommonUtils::SetPluginLibraryPath(QString()); // back to the build tree's home

    QCOMPARE(result, c.result);
    // The keys are reached through a pointer, which is dereferenced from the next line on.
    QVERIFY(probe(logic).menuKeys());
    QCOMPARE(QStringList(probe(logic).menuKeys()->cbegin(), probe(logic).menuKeys()->cend()),
             c.keys);
    // Every key kept has one id; a dropped repeat must leave neither behind.
    QCOMPARE(probe(logic).menuItemIds().size(), c.keys.size());
    for (const QString &key : std::as_const(*probe(logic).menuKeys()))
        QVERIFY(!key.contains(QLatin1String(kSecret)));
    CallLogLogic::Destroy();
}

void tst_BadInput::markupShownAsText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::newRow("markup in the name")
        << QStringLiteral("<b>Bold</b> <img src=\"x.png\"> &amp; <a href=\"x\">link</a>")
        << QStringLiteral("+4930222");
    // Without a name the number takes its place in the list, so its markup reaches the cell as
    // well as the preview.
    QTest::newRow("markup in the number, no name")
        << QString() << QStringLiteral("<i>+49</i>&lt;30");
    QTest::newRow("markup in both")
        << QStringLiteral("<h1>Big</h1>") << QStringLiteral("<font color=red>1</font>");
}

void tst_BadInput::markupShownAsText()
{
    QFETCH(QString, name);
    QFETCH(QString, number);

    TempDeviceDb db(1, 1, 1);
    QVERIFY(db.isOpen());
    int id = -1;
    // Added before the window opens, so the call arrives with the first load and not through an
    // event. It starts a day after the base time and lasts 60 seconds.
    QCOMPARE(DSC_AddCall(UTPS_CALLLOG_RECEIVED, 0, number.toUtf8().constData(),
                         TempDeviceDb::kBaseTime + 86400, int32_t(TempDeviceDb::kBaseTime + 86460),
                         UTPS_MEDIA_VOICE, &id),
             int(DSC_OK));
    // The name belongs to a contact found by number, so a row without a name simply adds no
    // contact.
    if (!name.isEmpty()) {
        QCOMPARE(DSC_SetContact(number.toUtf8().constData(), name.toUtf8().constData(), 0),
                 int(DSC_OK));
    }
    Window window;
    window.open();
    // The rectangles and clicks below need a window that is laid out and on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window.frame()));
    const QString shown = name.isEmpty() ? number : name;

    // The same call has to be right in its own list and in the list of all calls.
    for (int kind : {CALL_LOGUI_RECEIVED, CALL_LOGUI_ALL}) {
        window.showList(kind);
        const int row = window.rowOfId(id);
        QVERIFY(row >= 0);
        QTableWidgetItem *cell = window.shown()->item(row, 0);
        QCOMPARE(cell->text(), shown);

        // A tooltip over the cell, if there is one, is the same text, not rendered markup.
        QToolTip::hideText();
        const QRect rect = window.shown()->visualItemRect(cell);
        // Sent to the viewport, whose coordinates visualItemRect uses; the event also needs the
        // same point in screen coordinates.
        QHelpEvent help(QEvent::ToolTip, rect.center(),
                        window.shown()->viewport()->mapToGlobal(rect.center()));
        QApplication::sendEvent(window.shown()->viewport(), &help);
        // What the tooltip shows is compared: rich text would render the markup away.
        if (QToolTip::isVisible()) {
            // A tip that Qt would render is reduced to the text the user would see. Given raw,
            // <h1>Big</h1> would come out as Big and fail the comparison.
            const QString tip = QToolTip::text();
            QCOMPARE(Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText()
                                              : tip,
                     shown);
        }
        // Hidden again so that this list's tip is not taken for the next one's.
        QToolTip::hideText();

        // The preview holds the literal text; had it been read as markup, the tags would be
        // gone from the plain text.
        window.clickRow(row);
        CallTextEdit *preview = probe(window.dlg()).callRecordDetailsEdit();
        const QString text = preview->toPlainText();
        QVERIFY2(text.contains(shown), qPrintable(text));
        // The number must appear in the preview even when the call is listed under a name.
        QVERIFY2(text.contains(number), qPrintable(text));
        // Rich text is refused for what a user pastes in as well.
        QVERIFY(!preview->acceptRichText());
    }
}

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(tst_BadInput)
#include "tst_badinput.moc"
