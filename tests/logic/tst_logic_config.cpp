// The menu section of Config.xml, read from small files in a private plug-in tree.

#include "LogicFixture.h"

#include <host/CommonUtils.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

using namespace LogicFixture;

// Writes a small Config.xml into a fresh temporary tree, points the plug-in library path at it and
// checks what CallLogLogic takes from the menu section. init() runs before each table row and sets
// the path first, because the constructor behind Instance() already reads the file. cleanup()
// destroys the instance, so the next row's Instance() builds a new one and reads that row's file.
// Keys and ids are compared as two parallel lists, in file order.
class tst_LogicConfig : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first init(), while the path is still the one the program started with;
    // cleanup() restores it from here.
    void initTestCase() { m_originalHome = CommonUtils::GetPluginLibraryPath(); }
    void init();
    void cleanup();

    void menuSection_data();
    void menuSection();
    void unreadableFiles_data();
    void unreadableFiles();

private:
    // Dereferences m_home, so it may be called only between init() and cleanup().
    QString configPath() const { return m_home->path() + "/plugins/CallLogUIPlugin/Config.xml"; }

    QString m_originalHome;
    std::unique_ptr<QTemporaryDir> m_home;
};

void tst_LogicConfig::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    // Opening a QFile for writing creates no directories, so without this the open in
    // menuSection() would fail.
    QVERIFY(QDir(m_home->path()).mkpath("plugins/CallLogUIPlugin"));
    CommonUtils::SetPluginLibraryPath(m_home->path());
    QCOMPARE(CommonUtils::GetPluginLibraryPath(), m_home->path());
}

void tst_LogicConfig::cleanup()
{
    // The instance goes first, then the path, and the directory last, so the path never names a
    // tree that is already deleted.
    CallLogLogic::Destroy();
    CommonUtils::SetPluginLibraryPath(m_originalHome);
    m_home.reset();
}

void tst_LogicConfig::menuSection_data()
{
    // A bare string literal would enter the row as a QString and not fit this column, hence the
    // QByteArray around literals that aren't joined to a fragment below.
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("ids");

    // The three fragments carry different ids because an item whose id was already seen is
    // dropped.
    const QByteArray call = R"(<item resource="IDS_CDMENU_CALL" id="1"/>)";
    const QByteArray separator = R"(<item resource="IDS_SEPARATOR" id="2"/>)";
    const QByteArray remove = R"(<item resource="IDS_CDMENU_DELETE" id="3"/>)";

    QTest::newRow("call, separator, delete")
        << "<config><menu>" + call + separator + remove + "</menu><ToolBar/></config>"
        << QStringList{"IDS_CDMENU_CALL", "IDS_SEPARATOR", "IDS_CDMENU_DELETE"}
        << QStringList{"1", "2", "3"};
    // Only the item with the second "7" is dropped; reading goes on and C is still taken.
    QTest::newRow("repeated id keeps the first")
        << QByteArray(R"(<menu><item resource="A" id="7"/><item resource="B" id="7"/>)"
                      R"(<item resource="C" id="8"/></menu>)")
        << QStringList{"A", "C"} << QStringList{"7", "8"};
    // A missing id reads as an empty text, so the second separator counts as a repeat of the first
    // and two entries remain out of three.
    QTest::newRow("two separators without id")
        << QByteArray(R"(<menu><item resource="IDS_SEPARATOR"/><item resource="X" id="x"/>)"
                      R"(<item resource="IDS_SEPARATOR"/></menu>)")
        << QStringList{"IDS_SEPARATOR", "X"} << QStringList{"", "x"};
    // Both keys are empty, yet both items stay: repeats are judged by id alone, here "" and "9".
    QTest::newRow("missing attributes give empty texts")
        << QByteArray(R"(<menu><item/><item id="9"/></menu>)") << QStringList{"", ""}
        << QStringList{"", "9"};
    QTest::newRow("item before any menu is ignored")
        << "<config>" + call + "<menu>" + remove + "</menu></config>"
        << QStringList{"IDS_CDMENU_DELETE"} << QStringList{"3"};
    // The end tag doesn't close the section, the ToolBar start tag does: id 2 is taken, id 3 is
    // not.
    QTest::newRow("item after the menu end tag, before ToolBar")
        << "<config><menu>" + call + "</menu>" + separator + "<ToolBar>" + remove
               + "</ToolBar></config>"
        << QStringList{"IDS_CDMENU_CALL", "IDS_SEPARATOR"} << QStringList{"1", "2"};
    // ToolBar closes the section until the next menu start tag opens it again, so ids 2 and 4 fall
    // outside and 1 and 3 inside.
    QTest::newRow("two menu sections, each closed by ToolBar")
        << "<c><menu>" + call + "</menu><ToolBar/>" + separator + "<menu>" + remove
               + "</menu><ToolBar/>" + R"(<item resource="LATE" id="4"/></c>)"
        << QStringList{"IDS_CDMENU_CALL", "IDS_CDMENU_DELETE"} << QStringList{"1", "3"};
    QTest::newRow("items at any depth")
        << QByteArray(R"(<menu><group><sub><item resource="DEEP" id="d"/></sub></group>)"
                      R"(<menu><item resource="INNER" id="i"/></menu></menu>)")
        << QStringList{"DEEP", "INNER"} << QStringList{"d", "i"};
    // Menu opens nothing, Item is no item, and toolbar doesn't close the section, so id 4 is still
    // read.
    QTest::newRow("names are case-sensitive")
        << QByteArray(R"(<c><Menu><item resource="NO" id="1"/></Menu>)"
                      R"(<menu><Item resource="NO" id="2"/><item resource="YES" id="3"/>)"
                      R"(<toolbar/><item resource="STILL" id="4"/></menu></c>)")
        << QStringList{"YES", "STILL"} << QStringList{"3", "4"};
    // The unquoted attribute value is the error. menuSection() expects result 0 for this row too:
    // a broken file isn't reported as a failed read.
    QTest::newRow("entries before a syntax error stay")
        << "<config><menu>" + call + separator + "<item resource=broken" + remove
        << QStringList{"IDS_CDMENU_CALL", "IDS_SEPARATOR"} << QStringList{"1", "2"};
    QTest::newRow("mismatched end tag stops the read")
        << "<config><menu>" + call + "</wrong>" + remove + "</menu></config>"
        << QStringList{"IDS_CDMENU_CALL"} << QStringList{"1"};
    // The item holding the entity is dropped whole, not added with an empty key, and id 3 after it
    // is not reached.
    QTest::newRow("entity left undeclared by an external DTD ends the read")
        << QByteArray(R"(<?xml version="1.0"?><!DOCTYPE c SYSTEM "file:///nonexistent/menu.dtd">)"
                      R"(<c><menu><item resource="IDS_A" id="1"/><item resource="&ext;" id="2"/>)"
                      R"(<item resource="IDS_B" id="3"/></menu></c>)")
        << QStringList{"IDS_A"} << QStringList{"1"};
    // The text that results from unescaping is not expanded a second time as an entity.
    QTest::newRow("escaped ampersand is text")
        << QByteArray(R"(<?xml version="1.0"?><!DOCTYPE c SYSTEM "menu.dtd">)"
                      R"(<c><menu><item resource="a&amp;ext;" id="1"/></menu></c>)")
        << QStringList{"a&ext;"} << QStringList{"1"};
    QTest::newRow("internal entity is expanded")
        << QByteArray(R"(<?xml version="1.0"?><!DOCTYPE c [<!ENTITY k "IDS_K">]>)"
                      R"(<c><menu><item resource="&k;" id="1"/></menu></c>)")
        << QStringList{"IDS_K"} << QStringList{"1"};
    QTest::newRow("not XML at all")
        << QByteArray("just text, no markup") << QStringList() << QStringList();
    QTest::newRow("empty file") << QByteArray() << QStringList() << QStringList();
    QTest::newRow("no menu section")
        << "<config><ToolBar>" + call + "</ToolBar></config>" << QStringList() << QStringList();
}

void tst_LogicConfig::menuSection()
{
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, ids);

    QFile file(configPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // write() returns the number of bytes taken, or -1 on failure, so this catches a short write
    // too.
    QCOMPARE(file.write(xml), qint64(xml.size()));
    // Closing flushes the buffer; the constructor below would otherwise find an empty or partial
    // file.
    file.close();

    // Read once by the constructor.
    CallLogLogic *logic = CallLogLogic::Instance();
    // menuKeys() is a pointer and is dereferenced next.
    QVERIFY(probe(logic).menuKeys());
    QCOMPARE(QStringList(probe(logic).menuKeys()->begin(), probe(logic).menuKeys()->end()), keys);
    QCOMPARE(probe(logic).menuItemIds(), ids);

    // A second read gives the same lists, not the first read's identifiers rejected.
    QCOMPARE(logic->ReadXmlInformation(), 0);
    QCOMPARE(QStringList(probe(logic).menuKeys()->begin(), probe(logic).menuKeys()->end()), keys);
    QCOMPARE(probe(logic).menuItemIds(), ids);
}

void tst_LogicConfig::unreadableFiles_data()
{
    QTest::addColumn<bool>("asDirectory"); // false: no file at all
    // What ReadXmlInformation() returns; the two failures have different values, and a completed
    // read gives 0 in menuSection().
    QTest::addColumn<int>("result");
    QTest::newRow("missing file") << false << 3;
    QTest::newRow("exists but cannot be opened") << true << 25;
}

void tst_LogicConfig::unreadableFiles()
{
    QFETCH(bool, asDirectory);
    QFETCH(int, result);
    if (asDirectory)
        QVERIFY(QDir().mkpath(configPath())); // exists, but a directory is no file to open

    // The constructor meets the unreadable file first and has no result to return, so the code is
    // checked by the explicit call below. The key list must exist, though empty, after both reads.
    CallLogLogic *logic = CallLogLogic::Instance();
    QVERIFY(probe(logic).menuKeys());
    QVERIFY(probe(logic).menuKeys()->isEmpty());
    QCOMPARE(logic->ReadXmlInformation(), result);
    QVERIFY(probe(logic).menuKeys());
    QVERIFY(probe(logic).menuKeys()->isEmpty());
    QVERIFY(probe(logic).menuItemIds().isEmpty());
}

QTEST_MAIN(tst_LogicConfig)
#include "tst_logic_config.moc"
