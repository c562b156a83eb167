// The device database as a file: ids the SDK cannot carry, ids running out, damaged files,
// reading without writing, one writer per file, what survives a killed process, and phone
// book matching, including databases written by an older version.
#include "devservice/devservice_control.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Reads a fixed-size text field up to its first zero unit or to its end, whichever comes first. A
// field filled to the last unit carries no terminator, so the length bound keeps the scan inside
// the record. A field starting with zero gives an empty text.
QString fieldText(const char16_t *field, int units)
{
    int n = 0;
    while (n < units && field[n] != 0) {
        ++n;
    }
    return QString::fromUtf16(field, n);
}

// One call copied out of the service's array. The texts own their characters, so a Listed stays
// valid after the array it came from has been released.
struct Listed
{
    int id;
    int kind;
    QString number;
    QString name;
};

// Fetches the calls of one kind in the service's order. A failed read and an empty list both come
// back empty; a caller that needs to tell them apart passes status. The loop checks st on each
// turn, so logs is never read after a failure.
QList<Listed> list(int kind, int *status = nullptr)
{
    _UTPS_ST_CALL_LOG *logs = nullptr;
    int count = 0;
    const int st = UTPS_CallLogSrv_GetCallLogByType(kind, &logs, &count);
    QList<Listed> out;
    for (int i = 0; st == DSC_OK && i < count; ++i) {
        out.append({logs[i].id, logs[i].callKind,
                    fieldText(logs[i].number, UTPS_CALLLOG_NUMBER_UNITS),
                    fieldText(logs[i].name, UTPS_CALLLOG_NAME_UNITS)});
    }
    // The service hands out this array and takes it back here, so the copies above have to be
    // complete before this call.
    UTPS_CallLogSrv_ReleaseCallLog(logs);
    if (status) {
        *status = st;
    }
    return out;
}

// Keeps the order of list(), which lets tests compare both membership and sorting in one QCOMPARE.
// The read status is dropped, so a failed read shows as an empty list.
QList<int> ids(int kind)
{
    QList<int> out;
    for (const Listed &l : list(kind)) {
        out.append(l.id);
    }
    return out;
}

// Gives the service's text about the last open. An empty result means the service reported no
// error, which is why a failing call returns a marker text instead of an empty one.
QString openError()
{
    char text[1024];
    // Filled with a visible character first: were the service to report success without writing,
    // the result would be a run of x and not pass for an empty error text.
    std::memset(text, 'x', sizeof text);
    if (DSC_OpenError(text, sizeof text) != DSC_OK) {
        return QStringLiteral("(no error text)");
    }
    return QString::fromUtf8(text);
}

// Statements on the file itself, behind the service's back (the service must be closed).
bool raw(const QString &path, const QByteArray &sql)
{
    sqlite3 *db = nullptr;
    // Opens with the create flag, so a test can also build a whole database from nothing this way,
    // as the upgrade test does. The statements in sql run in order and stop at the first that
    // fails.
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
              == SQLITE_OK;
    char *message = nullptr;
    ok = ok && sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok) {
        // message is set only by sqlite3_exec. When the open itself failed it is still null, and
        // the reason is taken from the connection, which SQLite normally provides even for a
        // failed open.
        qWarning() << "raw statement failed:" << (message ? message : sqlite3_errmsg(db));
    }
    sqlite3_free(message);
    sqlite3_close(db);
    return ok;
}

// Runs a query on a connection of its own and returns the first column of the first row. Any
// failure, be it opening, preparing or finding no row, gives -1, so a test expecting a count of 0
// or more cannot pass by accident. Opening read-only without the create flag means that a wrong
// path is never turned into a new database.
qint64 rawNumber(const QString &path, const QByteArray &sql)
{
    sqlite3 *db = nullptr;
    qint64 value = -1;
    sqlite3_stmt *s = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
            == SQLITE_OK
        && sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) == SQLITE_OK
        && sqlite3_step(s) == SQLITE_ROW) {
        value = sqlite3_column_int64(s, 0);
    }
    // The statement goes before the connection: sqlite3_close refuses to close while a prepared
    // statement is still alive.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return value;
}

// Returns an empty array if the file cannot be opened. That differs from the hash of an empty
// file, which is 32 bytes, so callers can check isEmpty() to know that the hash was really taken.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Lists which side files exist next to the database. -wal, -shm and -journal are the names SQLite
// gives its own; an empty result means that the database file stands alone.
QStringList companions(const QString &path)
{
    QStringList found;
    for (const char *suffix : {"-wal", "-shm", "-journal", "-run"}) {
        if (QFile::exists(path + QLatin1String(suffix))) {
            found << path + QLatin1String(suffix);
        }
    }
    return found;
}

// A database file with `count` received calls, closed again.
bool makeDatabase(const QString &path, int count, QList<int> *made = nullptr)
{
    if (DSC_Open(QFile::encodeName(path).constData()) != DSC_OK) {
        return false;
    }
    bool ok = true;
    // The calls follow a pattern the tests count on: call i has kind i % 3, is unread when i is
    // odd, and lasts 60 seconds. Its number is +4930 followed by 100000 + i, so call 1 is a
    // missed, unread call from +4930100001. The first failing insertion ends the loop.
    for (int i = 0; i < count && ok; ++i) {
        int id = -1;
        const QByteArray number = QByteArray("+4930") + QByteArray::number(100000 + i);
        ok = DSC_InsertCall(i % 3, i % 2, number.constData(), 1700000000u + uint32_t(i),
                            1700000060 + i, 0, &id)
             == DSC_OK;
        if (made) {
            made->append(id);
        }
    }
    // DSC_Close stands on the left of && so that it runs even after a failed insertion. Otherwise
    // the database would stay open and get in the way of the next open.
    return DSC_Close() == DSC_OK && ok;
}

// The helper process of these tests (see devservice_helper.cpp), with its report read line
// by line.
class Helper
{
public:
    // start() returns before the process runs, so nothing is known about the helper until one of
    // the reading methods has waited for a line. Its error output goes straight to the test's own,
    // which keeps the standard output a pure stream of report lines.
    explicit Helper(const QStringList &arguments)
    {
        m_process.setProgram(QStringLiteral(DEVSERVICE_HELPER));
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }
    // A failing QCOMPARE returns from the test at once, which may leave the helper running with
    // the database open. Ending it here keeps it from outliving its test and holding a file.
    ~Helper()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // The value of the first line reporting key, waiting for it; a null text when the process
    // ended without it.
    QString value(const QString &key)
    {
        // Takes in the lines that have arrived, then looks for the key, then checks whether the
        // process ended, and otherwise waits up to a second and goes round again. Lines with other
        // keys are kept, so a later call can still find what was passed on the way.
        for (;;) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                const int space = line.indexOf(QLatin1Char(' '));
                // A line is split at its first space: "error a b" becomes key error with value "a
                // b". A line without a space is a key with an empty text that is not null, because
                // null is what tells the caller that the key never came.
                m_seen.insert(space < 0 ? line : line.left(space),
                              space < 0 ? QString(QLatin1String("")) : line.mid(space + 1));
            }
            if (m_seen.contains(key)) {
                return m_seen.value(key);
            }
            // The end of the process alone is not enough to give up, since output it wrote before
            // ending may still be waiting to be read.
            if (m_process.state() == QProcess::NotRunning && !m_process.canReadLine()
                && m_process.bytesAvailable() == 0) {
                return QString();
            }
            m_process.waitForReadyRead(1000);
        }
    }
    int status() { return value(QStringLiteral("status")).toInt(); }
    // Every value reported under key so far, in order, once at least atLeast of them came or
    // the process ended.
    QStringList values(const QString &key, int atLeast)
    {
        // Shares the stream with value() but keeps its own store. Each line goes to whichever
        // method reads it first: lines with other keys are dropped here, and lines that value()
        // took in are not found here. So single values such as the status have to be asked for
        // before this is called.
        for (;;) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                const int space = line.indexOf(QLatin1Char(' '));
                if (space > 0 && line.left(space) == key)
                    m_all[key].append(line.mid(space + 1));
            }
            // Reaching atLeast does not cut the list, which may hold more. With a number that
            // cannot be reached, such as INT_MAX, the call returns once the process has ended and
            // its complete lines are read. A last line cut off before its newline is not counted.
            if (m_all.value(key).size() >= atLeast
                || (m_process.state() == QProcess::NotRunning && !m_process.canReadLine())) {
                return m_all.value(key);
            }
            m_process.waitForReadyRead(1000);
        }
    }

    // Waits for the end as well, because the test opens the same file right afterwards and only
    // one process at a time may hold it for writing.
    void killHard()
    {
        m_process.kill(); // SIGKILL: no destructor, no close, no flush of anything in-process
        m_process.waitForFinished();
    }
    // Closes the helper's standard input and waits for it to end by itself, the orderly
    // counterpart to killHard(). Once this returns after a normal end, the file it held can be
    // opened again.
    void endInput()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished();
    }
    int exitCode() { return m_process.waitForFinished() ? m_process.exitCode() : -1; }
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
    // For value(): the text by key, including keys nobody has asked for yet.
    QHash<QString, QString> m_seen;
    QHash<QString, QStringList> m_all; // for values()
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot whose name ends in
// _data supplies the rows for the one it is named after. The service keeps one open database and
// one region for the whole process, so the tests share that state and rely on cleanup() to reset
// it between them.
class TestDevStore : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void idsBeyondTheSdkIntAreLeftOut();
    void runningOutOfIdsStoresNothing_data();
    void runningOutOfIdsStoresNothing();
    void damagedFileIsRefusedAndNamed_data();
    void damagedFileIsRefusedAndNamed();
    void readingOnlyWritesNothing_data();
    void readingOnlyWritesNothing();
    void secondProcessIsRefusedAndFirstKeepsWorking();
    void openerSeesWhoHoldsTheFile();
    void changeSurvivesAKilledProcess_data();
    void changeSurvivesAKilledProcess();
    void everyMarkOfARunSurvivesAKilledProcess();
    void changesAfterReadsReachOtherReaders();
    void closedDatabaseIsOneFile();
    void quietDatabaseHoldsItsChangesInTheFile();
    void longClearReachesTheFileWhenQuiet();
    void numbersMatchAsPhoneBooksDo_data();
    void numbersMatchAsPhoneBooksDo();
    void changingTheRegionMatchesAgain();
    void phoneBookChangesReachTheNextRead();
    void olderDatabaseIsUpgradedAndMatched();
    void clearingAKindKeepsTheOthersIdsAndIndexes_data();
    void clearingAKindKeepsTheOthersIdsAndIndexes();

private:
    // One directory for the whole run, removed with the test object. Files stay in it from test to
    // test, so a test needs file names of its own unless it means to find an earlier file again.
    QTemporaryDir m_dir;
    // Read when the object is built, before any test changes LC_ALL. A null array stands for a
    // variable that was not set, as opposed to one set to an empty text.
    const QByteArray m_savedLocale =
        qEnvironmentVariableIsSet("LC_ALL") ? qgetenv("LC_ALL") : QByteArray();
};

// Runs after each test and each data row, also when one failed halfway with the database still
// open. Closing comes first because a database open for reading refuses a change of region. LC_ALL
// is put back before the region is reset, as the region can come from the locale.
void TestDevStore::cleanup()
{
    if (DSC_IsOpen()) {
        DSC_Close();
    }
    if (m_savedLocale.isNull()) {
        qunsetenv("LC_ALL");
    } else {
        qputenv("LC_ALL", m_savedLocale);
    }
    DSC_SetRegion(nullptr);
}

void TestDevStore::idsBeyondTheSdkIntAreLeftOut()
{
    // A foreign or hand-edited database: a dialled call whose id is 2^32 + 5 next to a
    // received call 5. Cut to 32 bits, the dialled call would pass for the received one.
    const QString path = m_dir.filePath(QStringLiteral("wide-ids.db"));
    // Zero calls: this just has the service create its own schema, so that the rows with chosen
    // ids can be put in from outside.
    QVERIFY(makeDatabase(path, 0));
    // The low 32 bits of 4294967301 are 5, the same as the received call's id, and those of
    // -4294967296 are 0. Each wide id thus has a plausible int it could be mistaken for, and the
    // checks below ask for exactly these two, 5 and 0.
    QVERIFY(raw(path, "INSERT INTO calls (id, kind, unread, number, start, end, media)"
                      " VALUES (5, 0, 0, '+15550005', 1700000000, 1700000010, 0),"
                      " (4294967301, 2, 0, '+15550301', 1700000100, 1700000110, 0),"
                      " (-4294967296, 2, 0, '+15550302', 1700000200, 1700000210, 0);"));
    QCOMPARE(DSC_Open(QFile::encodeName(path).constData()), int(DSC_OK));

    QCOMPARE(ids(UTPS_CALLLOG_DIALED), QList<int>());
    QCOMPARE(ids(UTPS_CALLLOG_RECEIVED), QList<int>{5});
    _UTPS_ST_CALL_LOG record;
    QCOMPARE(UTPS_CallLogSrv_GetCallLogByID(5, &record), int(DSC_OK));
    QCOMPARE(record.callKind, int(UTPS_CALLLOG_RECEIVED));
    QCOMPARE(UTPS_CallLogSrv_GetCallLogByID(0, &record), int(DSC_ERR_NOT_FOUND));
    int count = -1;
    QCOMPARE(DSC_CountCalls(UTPS_CALLLOG_DIALED, &count), int(DSC_OK));

    // Deleting 5 deletes the received call and only that one.
    QCOMPARE(UTPS_CallLogSrv_DelCallLog(5), int(DSC_OK));
    QCOMPARE(UTPS_CallLogSrv_DelCallLog(5), int(DSC_ERR_NOT_FOUND));
    int again[] = {5};
    QCOMPARE(UTPS_CallLogSrv_DeleteMutiRecord(again, 1), int(DSC_ERR_NOT_FOUND));
    QCOMPARE(DSC_Close(), int(DSC_OK));
    // The calls left out of the lists are still in the file, untouched by the deletions of 5.
    // Three rows were put in and one was deleted, so two remain.
    QCOMPARE(rawNumber(path, "SELECT COUNT(*) FROM calls WHERE id = 4294967301"), 1);
    QCOMPARE(rawNumber(path, "SELECT COUNT(*) FROM calls WHERE id = -4294967296"), 1);
    QCOMPARE(rawNumber(path, "SELECT COUNT(*) FROM calls"), 2);
}

void TestDevStore::runningOutOfIdsStoresNothing_data()
{
    QTest::addColumn<bool>("batch");
    QTest::addColumn<bool>("withEvent");
    // The rows take three different ways of storing a call, each of which needs a new id.
    // withEvent has a meaning only when batch is false, since the test looks at batch first.
    QTest::newRow("one call") << false << false;
    QTest::newRow("one call with its event") << false << true;
    QTest::newRow("calls in one transaction") << true << false;
}

void TestDevStore::runningOutOfIdsStoresNothing()
{
    QFETCH(bool, batch);
    QFETCH(bool, withEvent);
    const QString path =
        m_dir.filePath(QStringLiteral("ids-out-%1.db").arg(QTest::currentDataTag()));
    QList<int> made;
    QVERIFY(makeDatabase(path, 2, &made));
    // With AUTOINCREMENT, SQLite takes the next id from this table as seq + 1, here 2147483647,
    // which is INT_MAX. SQLite adds the table's row for calls at the first insertion, so the two
    // calls made above are needed for the UPDATE to find anything.
    QVERIFY(raw(path, "UPDATE sqlite_sequence SET seq = 2147483646 WHERE name = 'calls';"));
    QCOMPARE(DSC_Open(QFile::encodeName(path).constData()), int(DSC_OK));

    // The last id the SDK can carry is still handed out.
    int last = -1;
    QCOMPARE(DSC_InsertCall(0, 0, "+15550100", 1700000500, 1700000510, 0, &last), int(DSC_OK));
    QCOMPARE(last, INT_MAX);
    int before = -1;
    QCOMPARE(DSC_CountCalls(-1, &before), int(DSC_OK));

    int status = DSC_OK;
    if (batch) {
        // Zeroed records have kind 0 and empty texts, and setting one unit of a number leaves a
        // zero after it as its end.
        _UTPS_ST_CALL_LOG records[2];
        std::memset(records, 0, sizeof records);
        records[0].number[0] = u'1';
        records[1].number[0] = u'2';
        status = DSC_InsertCalls(records, 2);
    } else if (withEvent) {
        status = DSC_AddCall(1, 1, "+15550101", 1700000600, 1700000600, 0, nullptr);
    } else {
        status = DSC_InsertCall(1, 1, "+15550101", 1700000600, 1700000600, 0, nullptr);
    }
    // Which error comes back is not fixed here, just that there is one. What matters is that the
    // count below is unchanged: in a batch too, no part may stay behind.
    QVERIFY(status != DSC_OK);

    int after = -1;
    QCOMPARE(DSC_CountCalls(-1, &after), int(DSC_OK));
    QCOMPARE(after, before);
    for (int kind = 0; kind < 3; ++kind) {
        for (int id : ids(kind)) {
            // The next id would be 2147483648, which turns negative when cut to an int. A stored
            // call with such an id would show up here.
            QVERIFY2(id > 0, qPrintable(QStringLiteral("id %1 in list %2").arg(id).arg(kind)));
        }
    }
    // Everything there can still be deleted.
    QVector<int> all = made.toVector();
    all.append(last);
    QCOMPARE(UTPS_CallLogSrv_DeleteMutiRecord(all.data(), int(all.size())), int(DSC_OK));
    QCOMPARE(DSC_CountCalls(-1, &after), int(DSC_OK));
    QCOMPARE(after, 0);
}

void TestDevStore::damagedFileIsRefusedAndNamed_data()
{
    // first, middle and last choose a page to overwrite. index and id leave the pages whole and
    // change the schema text instead.
    QTest::addColumn<QString>("where"); // which page is overwritten
    QTest::addColumn<char>("fill");
    QTest::newRow("middle page, bytes") << QStringLiteral("middle") << char(0x5A);
    QTest::newRow("middle page, zeros") << QStringLiteral("middle") << char(0);
    QTest::newRow("last page, bytes") << QStringLiteral("last") << char(0xA5);
    QTest::newRow("schema page, bytes") << QStringLiteral("first") << char(0x5A);
    // Every page intact, but an index that no longer matches its table: it hides calls until a
    // deletion rewrites it.
    QTest::newRow("index out of step") << QStringLiteral("index") << char(0);
    // Every page intact, but the calls' id no longer their rows' key: every id reads as empty.
    QTest::newRow("id not the key") << QStringLiteral("id") << char(0);
}

void TestDevStore::damagedFileIsRefusedAndNamed()
{
    QFETCH(QString, where);
    QFETCH(char, fill);
    // The fill value is part of the name because two rows share the same place: middle with 0x5A
    // uses damaged-middle-90.db, middle with zeros damaged-middle-0.db.
    const QString path =
        m_dir.filePath(QStringLiteral("damaged-%1-%2.db").arg(where).arg(int(uchar(fill))));
    // Enough calls to spread over many pages, so that the first, middle and last page are
    // different ones. The check on pages below makes sure of it.
    QVERIFY(makeDatabase(path, 3000));
    const qint64 pageSize = rawNumber(path, "PRAGMA page_size");
    const qint64 pages = rawNumber(path, "PRAGMA page_count");
    QVERIFY(pages > 8);
    // SQLite counts pages from 1. In a file of 100 pages, the middle is page 50, which begins at
    // 49 times the page size.
    const qint64 page = where == QLatin1String("first")  ? 1
                        : where == QLatin1String("last") ? pages
                                                         : pages / 2;
    if (where == QLatin1String("id")) {
        // writable_schema lets the stored CREATE statement be edited like any row, without
        // touching the table's data. SQLite stores no value in the record for an INTEGER PRIMARY
        // KEY column, as the row's key serves for it, so once the declaration is gone the column
        // reads as NULL. The replace works only while the service's schema contains exactly this
        // wording.
        QVERIFY(raw(path, "PRAGMA writable_schema=ON;"
                          "UPDATE sqlite_master SET sql=replace(sql, "
                          "'id INTEGER PRIMARY KEY AUTOINCREMENT', 'id INTEGER') "
                          "WHERE name='calls';"));
    } else if (where == QLatin1String("index")) {
        // Only the declaration changes: the index now claims to be ordered by number, while its
        // pages still hold the entries built for the former definition.
        QVERIFY(raw(path, "PRAGMA writable_schema=ON;"
                          "UPDATE sqlite_master SET sql='CREATE INDEX calls_kind0 ON calls "
                          "(number) WHERE kind = 0' WHERE name='calls_kind0';"));
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The first page keeps its 100-byte file header: the file still looks like a database.
        const qint64 from = (page - 1) * pageSize + (page == 1 ? 100 : 0);
        QVERIFY(f.seek(from));
        // Fills to the end of the page: with 4096-byte pages, that is 3996 bytes on the first page
        // and 4096 on others. The QFile closes at the end of this block, which flushes the bytes
        // before the service opens the file.
        QVERIFY(f.write(QByteArray(int(page * pageSize - from), fill)) > 0);
    }

    QCOMPARE(DSC_Open(QFile::encodeName(path).constData()), int(DSC_ERR_CORRUPT));
    QCOMPARE(DSC_IsOpen(), 0);
    const QString error = openError();
    QVERIFY2(error.contains(path), qPrintable(error));
    QVERIFY2(error.contains(QLatin1String("damaged")), qPrintable(error));
    QVERIFY2(error.contains(QLatin1String("move it aside")), qPrintable(error));
    QCOMPARE(DSC_OpenReadOnly(QFile::encodeName(path).constData()), int(DSC_ERR_CORRUPT));

    // A good file opens again afterwards, and the error text is gone.
    QCOMPARE(DSC_Open(nullptr), int(DSC_OK));
    QCOMPARE(openError(), QString());
}

void TestDevStore::readingOnlyWritesNothing_data()
{
    QTest::addColumn<QString>("change");
    // Each row is one kind of change a reader must be refused. The text serves both as the row's
    // name and as the value the test branches on.
    for (const char *c :
         {"mark read", "delete", "delete several", "clear", "add", "update", "contact", "region"}) {
        QTest::newRow(c) << QString::fromLatin1(c);
    }
}

void TestDevStore::readingOnlyWritesNothing()
{
    QFETCH(QString, change);
    // The rows share this file on purpose. The first one to run creates it, also when a single row
    // is run alone, and later rows read the ids back from it. A change that slipped through in one
    // row would therefore also be met by the next.
    const QString path = m_dir.filePath(QStringLiteral("read-only.db"));
    QList<int> made;
    if (!QFile::exists(path)) {
        QVERIFY(makeDatabase(path, 6, &made));
    } else {
        QCOMPARE(DSC_OpenReadOnly(QFile::encodeName(path).constData()), int(DSC_OK));
        for (int kind = 0; kind < 3; ++kind) {
            made.append(ids(kind));
        }
        QCOMPARE(DSC_Close(), int(DSC_OK));
    }
    QCOMPARE(made.size(), 6);
    const QByteArray before = fileHash(path);
    QVERIFY(!before.isEmpty());
    QCOMPARE(companions(path), QStringList());

    QCOMPARE(DSC_OpenReadOnly(QFile::encodeName(path).constData()), int(DSC_OK));
    QCOMPARE(ids(0).size() + ids(1).size() + ids(2).size(), 6);
    int status = DSC_OK;
    // After creation, made is in order of insertion; read back, it is grouped by kind. The first
    // two ids exist either way, but their kinds can differ between rows.
    int several[] = {made[0], made[1]};
    if (change == QLatin1String("mark read")) {
        status = UTPS_CallLogSrv_UpdateCallLogReadStatus(made[1]);
    } else if (change == QLatin1String("delete")) {
        status = UTPS_CallLogSrv_DelCallLog(made[0]);
    } else if (change == QLatin1String("delete several")) {
        status = UTPS_CallLogSrv_DeleteMutiRecord(several, 2);
    } else if (change == QLatin1String("clear")) {
        status = UTPS_CallLogSrv_ClearCallLogByType(0);
    } else if (change == QLatin1String("add")) {
        status = DSC_AddCall(0, 1, "+1555", 1, 1, 0, nullptr);
    } else if (change == QLatin1String("update")) {
        status = DSC_UpdateCall(made[0], 1, 1, "+1555", 1, 1, 0);
    } else if (change == QLatin1String("contact")) {
        status = DSC_SetContact("+4930100000", "Someone", 0);
    } else {
        status = DSC_SetRegion("FR");
    }
    QCOMPARE(status, int(DSC_ERR_READ_ONLY));
    QCOMPARE(ids(0).size() + ids(1).size() + ids(2).size(), 6);
    QCOMPARE(DSC_Close(), int(DSC_OK));
    // Compared after closing, so that anything written on close would count as well. The size of
    // the lists alone would miss a changed read mark; the hash covers each byte of the file.
    QCOMPARE(fileHash(path), before);
    QCOMPARE(companions(path), QStringList());
}

void TestDevStore::secondProcessIsRefusedAndFirstKeepsWorking()
{
    const QString path = m_dir.filePath(QStringLiteral("shared.db"));
    QCOMPARE(DSC_Open(QFile::encodeName(path).constData()), int(DSC_OK));
    int first = -1;
    QCOMPARE(DSC_InsertCall(0, 0, "+15550001", 1700000000, 1700000010, 0, &first), int(DSC_OK));

    // The first process still has the file open at this point, and the helper tries to open it
    // too. Reading its status waits for the attempt to be over.
    Helper second({QStringLiteral("open"), path});
    QCOMPARE(second.status(), int(DSC_ERR_IN_USE));
    const QString error = second.value(QStringLiteral("error"));
    QVERIFY2(error.contains(path), qPrintable(error));
    // The message has to name the process that holds the file, which is this test itself.
    QVERIFY2(error.contains(QStringLiteral("process %1").arg(getpid())), qPrintable(error));
    QCOMPARE(second.exitCode(), int(DSC_ERR_IN_USE));

    // The first process has lost nothing and still writes.
    int next = -1;
    QCOMPARE(DSC_InsertCall(1, 1, "+15550002", 1700000100, 1700000100, 0, &next), int(DSC_OK));
    QCOMPARE(ids(0), QList<int>{first});
    QCOMPARE(ids(1), QList<int>{next});
    QCOMPARE(UTPS_CallLogSrv_DelCallLog(first), int(DSC_OK));
    QCOMPARE(DSC_Close(), int(DSC_OK));

    // Once it closed, the other process may open the file.
    Helper later({QStringLiteral("open"), path});
    QCOMPARE(later.status(), int(DSC_OK));
    QCOMPARE(later.exitCode(), int(DSC_OK));
}

void TestDevStore::openerSeesWhoHoldsTheFile()
{
    const QString path = m_dir.filePath(QStringLiteral("held.db"));
    Helper holder({QStringLiteral("hold"), path});
    // Waiting for this line settles the order: without it, the test could open the file before the
    // helper does and find it free.
    QCOMPARE(holder.status(), int(DSC_OK));

    QCOMPARE(DSC_Open(QFile::encodeName(path).constData()), int(DSC_ERR_IN_USE));
    QCOMPARE(DSC_IsOpen(), 0);
    const QString error = openError();
    QVERIFY2(error.contains(path), qPrintable(error));
    // The name is matched as fifteen characters, the length Linux keeps of a process name, so the
    // r of devservice_helper is left off. With no closing bracket in the pattern, a longer name
    // would match too.
    QVERIFY2(error.contains(QStringLiteral("process %1 (devservice_help").arg(holder.pid())),
             qPrintable(error));

    // Reading needs no lock: a reader may look while the writer has the file.
    QCOMPARE(DSC_OpenReadOnly(QFile::encodeName(path).constData()), int(DSC_OK));
    QCOMPARE(ids(0), QList<int>());
    QCOMPARE(DSC_Close(), int(DSC_OK));

    holder.endInput();
    QCOMPARE(DSC_Open(QFile::encodeName(path).constData()), int(DSC_OK));
    QCOMPARE(DSC_Close(), int(DSC_OK));
}

void TestDevStore::changeSurvivesAKilledProcess_data()
{
    QTest::addColumn<QStringList>("arguments"); // the change, with {0} .. {2} for call ids
    QTest::addColumn<QString>("check");
    // In makeDatabase's pattern, call 1 is the one of the first three that starts unread, so it is
    // the one to mark. The second column is a word for the kind of check followed by its detail.
    QTest::newRow("read marking") << QStringList{"mark", "{1}"} << "read {1}";
    QTest::newRow("one deletion") << QStringList{"delete", "{0}"} << "gone {0}";
    QTest::newRow("several deletions") << QStringList{"deletemany", "{0},{2}"} << "gone {0},{2}";
    QTest::newRow("new call") << QStringList{"add", "2", "+4930555"} << "added +4930555";
    // This is the number of call 1, the missed call, so the name is looked for in the missed list.
    QTest::newRow("phone book entry")
        << QStringList{"contact", "+4930100001", "Ada"} << "named Ada";
    // Reads by id share one read transaction; a change after them is committed all the same.
    QTest::newRow("read marking after reads by id") << QStringList{"readmark", "{1}"} << "read {1}";
    QTest::newRow("clear after reads by id") << QStringList{"readclear", "1"} << "cleared 1";
}

void TestDevStore::changeSurvivesAKilledProcess()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, check);
    const QString path = m_dir.filePath(
        QStringLiteral("killed-%1.db").arg(QTest::currentDataTag()).replace(' ', '-'));
    QList<int> made;
    QVERIFY(makeDatabase(path, 3, &made)); // calls 0..2: kinds 0, 1, 2; call 1 unread
    // Puts the real ids in place of the placeholders: with ids 1, 2 and 3, "gone {0},{2}" becomes
    // "gone 1,3". The list is needed because the rows are written before any call exists.
    const auto fill = [&made](QString text) {
        for (int i = 0; i < made.size(); ++i) {
            text.replace(QStringLiteral("{%1}").arg(i), QString::number(made[i]));
        }
        return text;
    };
    QStringList helperArguments{arguments.first(), path};
    for (int i = 1; i < arguments.size(); ++i) {
        helperArguments << fill(arguments[i]);
    }

    {
        Helper writer(helperArguments);
        // Both lines are awaited before the kill: the helper must have opened the file and
        // reported its change as done with 0. Killing it earlier would prove nothing about a
        // finished change.
        QCOMPARE(writer.status(), int(DSC_OK));
        QCOMPARE(writer.value(QStringLiteral("done")), QStringLiteral("0"));
        writer.killHard();
    }

    QCOMPARE(DSC_Open(QFile::encodeName(path).constData()), int(DSC_OK));
    const QString what = fill(check).section(' ', 0, 0);
    const QString detail = fill(check).section(' ', 1);
    if (what == QLatin1String("read")) {
        int unread = -1;
        QCOMPARE(DSC_GetUnread(detail.toInt(), &unread), int(DSC_OK));
        QCOMPARE(unread, 0);
    } else if (what == QLatin1String("gone")) {
        for (const QString &id : detail.split(',')) {
            _UTPS_ST_CALL_LOG record;
            QCOMPARE(UTPS_CallLogSrv_GetCallLogByID(id.toInt(), &record), int(DSC_ERR_NOT_FOUND));
        }
        int count = -1;
        QCOMPARE(DSC_CountCalls(-1, &count), int(DSC_OK));
        // One call fewer for each id in the list, so "1,3" leaves 1 of 3. This also shows that no
        // other call went with them.
        QCOMPARE(count, 3 - int(detail.split(',').size()));
    } else if (what == QLatin1String("cleared")) {
        QVERIFY(list(detail.toInt()).isEmpty());
        int count = -1;
        QCOMPARE(DSC_CountCalls(-1, &count), int(DSC_OK));
        QCOMPARE(count, 2);
    } else if (what == QLatin1String("added")) {
        const QList<Listed> dialled = list(UTPS_CALLLOG_DIALED);
        QCOMPARE(dialled.size(), 2);
        // The list holds call 2 and the new one. Either place is accepted, so the check does not
        // depend on their order.
        QVERIFY(dialled[0].number == detail || dialled[1].number == detail);
    } else {
        // value(0) gives an empty Listed when the list is empty, so a lost call fails the
        // comparison instead of reading past the end.
        QCOMPARE(list(UTPS_CALLLOG_MISSED).value(0).name, detail);
    }
    QCOMPARE(DSC_Close(), int(DSC_OK));
}

void TestDevStore::everyMarkOfARunSurvivesAKilledProcess()
{
    // Ctrl+A marks a list's unread calls one call at a time: each mark is kept by the time
    // its call returns, none waits for the rest of the run to be committed, so a process
    // killed anywhere in a run keeps every mark it was told of.
    const QString path = m_dir.filePath(QStringLiteral("killed-in-a-run.db"));
    QList<int> made;
    QVERIFY(makeDatabase(path, 600, &made)); // every second call unread
    QStringList marked;
    {
        Helper writer({QStringLiteral("markrun"), path});
        QCOMPARE(writer.status(), int(DSC_OK));
        // Of the 600 calls, 300 are unread. Going on after 100 reports leaves the kill to fall
        // somewhere in the rest of the run, without a fixed point.
        QVERIFY(writer.values(QStringLiteral("marked"), 100).size() >= 100);
        writer.killHard();
        marked = writer.values(QStringLiteral("marked"), INT_MAX); // what came before the kill
    }

    QCOMPARE(DSC_Open(QFile::encodeName(path).constData()), int(DSC_OK));
    // Checks just the marks the helper reported. A mark made but not yet reported when the process
    // died may or may not be in the file, and both are right.
    for (const QString &id : std::as_const(marked)) {
        int unread = -1;
        QCOMPARE(DSC_GetUnread(id.toInt(), &unread), int(DSC_OK));
        QVERIFY2(unread == 0, qPrintable(id));
    }
    QCOMPARE(DSC_Close(), int(DSC_OK));
}

void TestDevStore::changesAfterReadsReachOtherReaders()
{
    // Another reader of the file (here a plain SQLite connection, read-only) finds every
    // change as soon as its call returns, also after reads by id, and also when a clear
    // empties the whole table. A run of read marks and clears reaches it with the next other
    // change, or once the run pauses.
    const QString path = m_dir.filePath(QStringLiteral("reads-then-changes.db"));
    QList<int> made;
    QVERIFY(makeDatabase(path, 3, &made)); // kinds 0, 1, 2; call 1 unread
    QCOMPARE(DSC_Open(QFile::encodeName(path).constData()), int(DSC_OK));
    // Reads each original call by id before a change is made, as such reads may leave a read
    // transaction open that the change must not get stuck in. Calls already cleared are expected
    // to be missing, so DSC_ERR_NOT_FOUND counts as fine.
    const auto readAll = [&made] {
        for (int id : std::as_const(made)) {
            _UTPS_ST_CALL_LOG record;
            const int status = UTPS_CallLogSrv_GetCallLogByID(id, &record);
            if (status != DSC_OK && status != DSC_ERR_NOT_FOUND) {
                return false;
            }
        }
        return true;
    };
    const QByteArray unread = "SELECT unread FROM calls WHERE id = " + QByteArray::number(made[1]);
    QCOMPARE(rawNumber(path, unread), qint64(1));
    QVERIFY(readAll());
    QCOMPARE(UTPS_CallLogSrv_UpdateCallLogReadStatus(made[1]), 0);
    // Polls because a read mark may reach other connections a little late. QTRY keeps the event
    // loop running between attempts, which a plain sleep would not do.
    QTRY_COMPARE_WITH_TIMEOUT(rawNumber(path, unread), qint64(0), 10000);
    int second = -1;
    QCOMPARE(DSC_AddCall(1, 1, "+4930556", 1700000100u, 1700000130, 0, &second), int(DSC_OK));
    QCOMPARE(UTPS_CallLogSrv_UpdateCallLogReadStatus(second), 0);
    QCOMPARE(DSC_SetContact("+4930556", "Ada", 0), int(DSC_OK));
    // Compared at once, without polling: setting the contact is the other change that carries the
    // waiting read mark along with it.
    QCOMPARE(rawNumber(path, "SELECT unread FROM calls WHERE id = " + QByteArray::number(second)),
             qint64(0));
    // The last kind's clear empties the table at once; ids still never come back.
    for (int kind : {2, 0, 1}) {
        QVERIFY(readAll());
        QCOMPARE(UTPS_CallLogSrv_ClearCallLogByType(kind), 0);
        QTRY_COMPARE_WITH_TIMEOUT(
            rawNumber(path, "SELECT COUNT(*) FROM calls WHERE kind = " + QByteArray::number(kind)),
            qint64(0), 10000);
    }
    QCOMPARE(rawNumber(path, "SELECT COUNT(*) FROM calls"), qint64(0));
    QVERIFY(readAll());
    int id = -1;
    QCOMPARE(DSC_AddCall(1, 1, "+4930555", 1700000100u, 1700000130, 0, &id), int(DSC_OK));
    // The table is empty now, so an id taken from the highest one present would start again at 1.
    // It has to continue from the highest ever given out.
    QVERIFY(id > *std::max_element(made.begin(), made.end()));
    QCOMPARE(rawNumber(path, "SELECT COUNT(*) FROM calls"), qint64(1));
    QCOMPARE(DSC_Close(), int(DSC_OK));
}

void TestDevStore::closedDatabaseIsOneFile()
{
    const QString path = m_dir.filePath(QStringLiteral("one-file.db"));
    QCOMPARE(DSC_Open(QFile::encodeName(path).constData()), int(DSC_OK));
    int id = -1;
    QCOMPARE(DSC_InsertCall(2, 0, "+4930777", 1700000000, 1700000090, 0, &id), int(DSC_OK));
    QCOMPARE(DSC_SetContact("+4930777", "Copy Test", 0), int(DSC_OK));
    QCOMPARE(DSC_Close(), int(DSC_OK));
    QCOMPARE(companions(path), QStringList());

    // The file alone, copied elsewhere, holds everything.
    const QString copy = m_dir.filePath(QStringLiteral("copied.db"));
    // Taken after closing, and without any side files. The call and its phone book name must both
    // come from this one file.
    QVERIFY(QFile::copy(path, copy));
    QCOMPARE(DSC_OpenReadOnly(QFile::encodeName(copy).constData()), int(DSC_OK));
    const QList<Listed> dialled = list(UTPS_CALLLOG_DIALED);
    QCOMPARE(dialled.size(), 1);
    QCOMPARE(dialled.first().id, id);
    QCOMPARE(dialled.first().name, QStringLiteral("Copy Test"));
    QCOMPARE(DSC_Close(), int(DSC_OK));
}

void TestDevStore::quietDatabaseHoldsItsChangesInTheFile()
{
    // Changes only in the journal are synced at checkpoints alone: once nothing has changed
    // for a moment, the file itself holds them.
    const QString path = m_dir.filePath(QStringLiteral("quiet.db"));
    QVERIFY(makeDatabase(path, 1));
    QCOMPARE(DSC_Open(QFile::encodeName(path).constData()), int(DSC_OK));
    int id = -1;
    QCOMPARE(DSC_AddCall(2, 0, "+4930123123", 1700000000, 1700000090, 0, &id), int(DSC_OK));
    const QString copy = m_dir.filePath(QStringLiteral("quiet-copy.db"));
    // Copies the main file alone, without its journal, so the query sees just what has been moved
    // into the file itself. The old copy is removed first because QFile::copy does not overwrite.
    // A copy that cannot be read gives -1, counts as not there yet, and is tried again.
    const auto fileHolds = [&] {
        QFile::remove(copy);
        return QFile::copy(path, copy)
               && rawNumber(copy, "SELECT COUNT(*) FROM calls WHERE number = '+4930123123'") == 1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(fileHolds(), 10000);
    QCOMPARE(DSC_Close(), int(DSC_OK));
}

void TestDevStore::longClearReachesTheFileWhenQuiet()
{
    // A clear of a long history leaves its pages in the journal for the quiet checkpoint
    // instead of moving them inside the call: the clear holds at once for a reader and a
    // crash, and the file itself holds it once nothing has changed for a moment.
    const QString path = m_dir.filePath(QStringLiteral("long-clear.db"));
    QVERIFY(makeDatabase(path, 0));
    QCOMPARE(DSC_Open(QFile::encodeName(path).constData()), int(DSC_OK));
    const auto close = qScopeGuard([] { DSC_Close(); });
    // 60000 calls over three kinds make 20000 of each, which is the number left after two of them
    // are cleared.
    std::vector<_UTPS_ST_CALL_LOG> records(60000);
    for (std::size_t i = 0; i < records.size(); ++i) {
        _UTPS_ST_CALL_LOG &r = records[i];
        std::memset(&r, 0, sizeof r);
        r.id = -1;
        r.callKind = int(i % 3);
        const QString number = QStringLiteral("+4930%1").arg(i, 7, 10, QLatin1Char('0'));
        // Copies twelve UTF-16 units of two bytes each: for i = 42 the number is +49300000042. The
        // zeros from memset behind them end the text.
        std::memcpy(r.number, number.utf16(), std::size_t(number.size()) * 2);
        r.startTime = 1700000000u + uint32_t(i);
        r.endTime = r.startTime + 60;
    }
    QCOMPARE(DSC_InsertCalls(records.data(), int(records.size())), int(DSC_OK));
    for (int kind : {0, 1}) {
        QCOMPARE(UTPS_CallLogSrv_ClearCallLogByType(kind), 0);
        int left = -1;
        // The service itself must report the kind as empty right away, even while the file still
        // lags behind. The wait below is for the file.
        QCOMPARE(DSC_CountCalls(kind, &left), int(DSC_OK));
        QCOMPARE(left, 0);
    }
    const QString copy = m_dir.filePath(QStringLiteral("long-clear-copy.db"));
    const auto fileHolds = [&](qint64 calls) {
        QFile::remove(copy);
        return QFile::copy(path, copy) && rawNumber(copy, "SELECT COUNT(*) FROM calls") == calls;
    };
    QTRY_VERIFY_WITH_TIMEOUT(fileHolds(20000), 10000);

    // Later changes move into the file as before.
    QCOMPARE(UTPS_CallLogSrv_ClearCallLogByType(2), 0);
    QTRY_VERIFY_WITH_TIMEOUT(fileHolds(0), 10000);
}

void TestDevStore::numbersMatchAsPhoneBooksDo_data()
{
    // A region code, ZZ for none, or an @ followed by a value for LC_ALL, in which case the test
    // passes an empty region.
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QString>("call");
    QTest::addColumn<bool>("named");
    QTest::newRow("spaces") << "US"
                            << "+1 555 0188"
                            << "+15550188" << true;
    QTest::newRow("dashes and brackets") << "US"
                                         << "+1 (555) 010-0188"
                                         << "+15550100188" << true;
    // Under US the national digits stand for +1 555 010 0188, so the missing country code must not
    // prevent the match.
    QTest::newRow("national form") << "US"
                                   << "+1 555 010 0188"
                                   << "555-010-0188" << true;
    // The leading 0 is dialled only inside Germany. It has to give way to +49, making 030 1234567
    // the same as +49 30 1234567.
    QTest::newRow("national form, trunk prefix") << "DE"
                                                 << "+49 30 1234567"
                                                 << "030 1234567" << true;
    // 00 is what is dialled for + in Germany, so 0049 30 and +49 30 are the same beginning.
    QTest::newRow("international prefix") << "DE"
                                          << "+49301234567"
                                          << "0049 30 1234567" << true;
    QTest::newRow("other region reads it otherwise") << "US"
                                                     << "+49 30 1234567"
                                                     << "030 1234567" << false;
    QTest::newRow("no region: national stays text") << "ZZ"
                                                    << "+49 30 1234567"
                                                    << "030 1234567" << false;
    QTest::newRow("no region: international forms") << "ZZ"
                                                    << "+49 30 1234567"
                                                    << "+49-30-1234567" << true;
    // An empty region is the locale's (LC_ALL here).
    QTest::newRow("locale's region") << "@de_DE.UTF-8"
                                     << "+49 30 1234567"
                                     << "030 1234567" << true;
    QTest::newRow("locale without a region") << "@C.UTF-8"
                                             << "+49 30 1234567"
                                             << "030 1234567" << false;
    QTest::newRow("locale of another region") << "@en_GB"
                                              << "+49 30 1234567"
                                              << "030 1234567" << false;
    // The contact has a 1 after +52 that the national form lacks, and still both are one party.
    // Putting the country code in front of the national digits is not enough to find this match.
    QTest::newRow("plan that rewrites after the code") << "MX"
                                                       << "+52 1 55 1234 5678"
                                                       << "55 1234 5678" << true;
    QTest::newRow("other party") << "DE"
                                 << "+49 30 1234567"
                                 << "+49 30 1234568" << false;
    // The national digits are the same and only 49 and 43 differ, so comparing the last digits
    // alone would name the wrong party.
    QTest::newRow("other country") << "DE"
                                   << "+49 30 1234567"
                                   << "+43 30 1234567" << false;
    QTest::newRow("not a number, same text") << "DE"
                                             << "*100#"
                                             << "*100#" << true;
    QTest::newRow("not a number, other text") << "DE"
                                              << "*100#"
                                              << "*101#" << false;
    QTest::newRow("text is not digits") << "DE"
                                        << "Mailbox"
                                        << "mailbox" << false;
}

void TestDevStore::numbersMatchAsPhoneBooksDo()
{
    QFETCH(QString, region);
    QFETCH(QString, contact);
    QFETCH(QString, call);
    QFETCH(bool, named);
    // LC_ALL has to be set before DSC_SetRegion gets the empty region. For example, @de_DE.UTF-8
    // sets LC_ALL to de_DE.UTF-8 and leaves region empty.
    if (region.startsWith('@')) {
        qputenv("LC_ALL", region.mid(1).toUtf8());
        region.clear();
    }
    QCOMPARE(DSC_SetRegion(region.toUtf8().constData()), int(DSC_OK));
    QCOMPARE(DSC_Open(nullptr), int(DSC_OK));
    QCOMPARE(DSC_SetContact(contact.toUtf8().constData(), "Match", 0), int(DSC_OK));
    int id = -1;
    QCOMPARE(DSC_InsertCall(1, 1, call.toUtf8().constData(), 1700000000, 1700000000, 0, &id),
             int(DSC_OK));
    // An exact entry for another party next to it never takes the name over.
    QCOMPARE(DSC_SetContact("+81 3 0000 0000", "Elsewhere", 0), int(DSC_OK));

    const QString expected = named ? QStringLiteral("Match") : QString();
    // The name is checked through the list and through the read by id, since both have to give the
    // same answer.
    QCOMPARE(list(UTPS_CALLLOG_MISSED).value(0).name, expected);
    _UTPS_ST_CALL_LOG record;
    QCOMPARE(UTPS_CallLogSrv_GetCallLogByID(id, &record), int(DSC_OK));
    QCOMPARE(fieldText(record.name, UTPS_CALLLOG_NAME_UNITS), expected);
    // The number is shown as the device stored it.
    QCOMPARE(fieldText(record.number, UTPS_CALLLOG_NUMBER_UNITS), call);
}

void TestDevStore::changingTheRegionMatchesAgain()
{
    QCOMPARE(DSC_SetRegion("XX"), int(DSC_ERR_INVALID_ARG));
    QCOMPARE(DSC_SetRegion("US"), int(DSC_OK));
    const QString path = m_dir.filePath(QStringLiteral("region.db"));
    QCOMPARE(DSC_Open(QFile::encodeName(path).constData()), int(DSC_OK));
    QCOMPARE(DSC_SetContact("+49 30 1234567", "Berlin", 0), int(DSC_OK));
    QCOMPARE(DSC_SetContact("+1 212 555 0100", "New York", 0), int(DSC_OK));
    QCOMPARE(DSC_InsertCall(0, 0, "030 1234567", 1700000000, 1700000010, 0, nullptr), int(DSC_OK));
    QCOMPARE(DSC_InsertCall(2, 0, "212 555 0100", 1700000000, 1700000010, 0, nullptr), int(DSC_OK));
    // Under US the number 030 1234567 does not lead to the Berlin entry, while 212 555 0100
    // becomes +1 212 555 0100. After the change to DE the two results swap, with the same calls
    // and contacts and the database still open.
    QCOMPARE(list(0).value(0).name, QString());
    QCOMPARE(list(2).value(0).name, QStringLiteral("New York"));

    QCOMPARE(DSC_SetRegion("DE"), int(DSC_OK));
    QCOMPARE(list(0).value(0).name, QStringLiteral("Berlin"));
    QCOMPARE(list(2).value(0).name, QString());
    QCOMPARE(DSC_Close(), int(DSC_OK));

    // Reopened under another region, the keys follow it again.
    QCOMPARE(DSC_SetRegion("US"), int(DSC_OK));
    QCOMPARE(DSC_Open(QFile::encodeName(path).constData()), int(DSC_OK));
    QCOMPARE(list(0).value(0).name, QString());
    QCOMPARE(list(2).value(0).name, QStringLiteral("New York"));
}

void TestDevStore::phoneBookChangesReachTheNextRead()
{
    QCOMPARE(DSC_SetRegion("US"), int(DSC_OK));
    const QString path = m_dir.filePath(QStringLiteral("phonebook.db"));
    QCOMPARE(DSC_Open(QFile::encodeName(path).constData()), int(DSC_OK));
    int id = -1;
    QCOMPARE(DSC_InsertCall(0, 0, "+1 212 555 0100", 1700000000, 1700000010, 0, &id), int(DSC_OK));
    // It starts earlier than the call above, and the list puts the latest start first. So the call
    // under test stays at place 0 and this one at place 1.
    QCOMPARE(DSC_InsertCall(0, 0, "+1 415 555 0100", 1600000000, 1600000010, 0, nullptr),
             int(DSC_OK));
    // The list and the read by id name the call alike.
    const auto nameNow = [&] {
        _UTPS_ST_CALL_LOG record;
        const int status = UTPS_CallLogSrv_GetCallLogByID(id, &record);
        const QString byId =
            status == DSC_OK ? fieldText(record.name, UTPS_CALLLOG_NAME_UNITS) : QString("?");
        const QString listed = list(0).value(0).name;
        // When the two reads disagree, both names are returned, so the failed comparison shows
        // each of them. A failed read by id gives "?", which none of the expected names is.
        return byId == listed ? byId : byId + " / " + listed;
    };
    QCOMPARE(nameNow(), QString());
    // The entries pile up from step to step, and an entry written exactly like the call wins over
    // ones that merely mean the same number. When Exact is removed, two others remain, and "+1
    // 212-555-0100" sorts before "+12125550100" because a space comes before a 2, so Dashed is
    // shown.
    const struct
    {
        const char *number;
        const char *name;
        const char *shown;
    } changes[] = {
        {"+12125550100", "Written otherwise", "Written otherwise"},
        {"+1 212 555 0100", "Exact", "Exact"},
        {"+1 212-555-0100", "Dashed", "Exact"},
        {"+1 212 555 0100", "Renamed", "Renamed"},
        {"+1 212 555 0100", "", "Dashed"}, // removed: the first other entry by number
        {"+1 212-555-0100", "", "Written otherwise"},
        {"+14155550100", "Another party", "Written otherwise"},
        {"+1 212 555 0100", "Exact", "Exact"},
    };
    for (const auto &change : changes) {
        QCOMPARE(DSC_SetContact(change.number, change.name, 0), int(DSC_OK));
        QCOMPARE(nameNow(), QString::fromUtf8(change.shown));
    }
    QCOMPARE(list(0).value(1).name, QStringLiteral("Another party"));
    // Many parties, whose keys share the look-up's slots: each call still finds its own.
    const int parties = 2000;
    for (int i = 0; i < parties; ++i) {
        const QByteArray number = QByteArray("+1 303 555 ") + QByteArray::number(1000 + i);
        QCOMPARE(DSC_SetContact(number.constData(), QByteArray::number(i).constData(), 0),
                 int(DSC_OK));
        QCOMPARE(
            DSC_InsertCall(1, 0, number.constData(), 1700000000 + i, 1700000000 + i, 0, nullptr),
            int(DSC_OK));
    }
    const QList<Listed> named = list(1);
    QCOMPARE(named.size(), parties);
    for (const Listed &call : named) {
        // Each name can be worked out from the number: +1 303 555 1042 was stored with the name
        // 42, and its last four digits less 1000 give 42 again. A name taken from another party
        // would not fit.
        QCOMPARE(call.name, QString::number(call.number.right(4).toInt() - 1000));
    }
    QCOMPARE(DSC_Close(), int(DSC_OK));

    // A reader of the file asks the file itself, and finds the same names.
    QCOMPARE(DSC_OpenReadOnly(QFile::encodeName(path).constData()), int(DSC_OK));
    QCOMPARE(nameNow(), QStringLiteral("Exact"));
    QCOMPARE(list(0).value(1).name, QStringLiteral("Another party"));
}

void TestDevStore::olderDatabaseIsUpgradedAndMatched()
{
    // The schema of the first release: no phone book keys.
    const QString path = m_dir.filePath(QStringLiteral("release1.db"));
    QVERIFY(raw(path,
                "CREATE TABLE calls (id INTEGER PRIMARY KEY AUTOINCREMENT,"
                " kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 2),"
                " unread INTEGER NOT NULL DEFAULT 0, number TEXT NOT NULL,"
                " start INTEGER NOT NULL, end INTEGER NOT NULL,"
                " media INTEGER NOT NULL DEFAULT 0);"
                "CREATE INDEX calls_by_kind ON calls (kind, start);"
                "CREATE TABLE contacts (number TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL);"
                "CREATE TABLE meta (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
                "INSERT INTO calls (kind, unread, number, start, end, media) VALUES"
                " (1, 1, '+15550188', 1700000000, 1700000000, 0),"
                " (0, 0, '+15550199', 1700000100, 1700000160, 1);"
                "INSERT INTO contacts VALUES ('+1 555 0188', 'Spaced'), ('+15550199', 'Exact');"
                "INSERT INTO meta VALUES ('seeded', '1');"
                "PRAGMA user_version = 1;"));
    // Reading only cannot upgrade it, and says so.
    QCOMPARE(DSC_OpenReadOnly(QFile::encodeName(path).constData()), int(DSC_ERR_DATABASE));
    QVERIFY2(openError().contains(QLatin1String("upgraded")), qPrintable(openError()));

    // Set before the open that upgrades the file, so the calls and contacts are matched as US
    // numbers from the start.
    QCOMPARE(DSC_SetRegion("US"), int(DSC_OK));
    QCOMPARE(DSC_Open(QFile::encodeName(path).constData()), int(DSC_OK));
    QCOMPARE(list(1).value(0).name, QStringLiteral("Spaced"));
    QCOMPARE(list(0).value(0).name, QStringLiteral("Exact"));
    QCOMPARE(list(0).value(0).id, 2);
    // Ids go on where they were.
    int id = -1;
    // The stored calls have ids 1 and 2, so the next is 3. Under US, 555 0188 matches the contact
    // written +1 555 0188, which shows that calls added after the upgrade are matched like the old
    // ones.
    QCOMPARE(DSC_InsertCall(2, 0, "555 0188", 1700000200, 1700000260, 0, &id), int(DSC_OK));
    QCOMPARE(id, 3);
    QCOMPARE(list(2).value(0).name, QStringLiteral("Spaced"));
    QCOMPARE(DSC_Close(), int(DSC_OK));
    QCOMPARE(rawNumber(path, "PRAGMA user_version"), 3);
    // One index per kind took the place of the one over all kinds.
    QCOMPARE(rawNumber(path, "SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'calls_kind_'"),
             3);
    QCOMPARE(rawNumber(path, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'calls_by_kind'"), 0);
    // The phone book's index by key holds the names.
    QCOMPARE(rawNumber(path, "SELECT COUNT(*) FROM pragma_index_xinfo('contacts_named')"
                             " WHERE name = 'name'"),
             1);
}

void TestDevStore::clearingAKindKeepsTheOthersIdsAndIndexes_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("received") << 0;
    QTest::newRow("missed") << 1;
    QTest::newRow("dialled") << 2;
}

void TestDevStore::clearingAKindKeepsTheOthersIdsAndIndexes()
{
    QFETCH(int, kind);
    // The kind is in the name, so each row starts from a fresh file with its own 300 calls.
    const QString path = m_dir.filePath(QStringLiteral("clear-%1.db").arg(kind));
    QList<int> made;
    QVERIFY(makeDatabase(path, 300, &made));
    QCOMPARE(DSC_Open(QFile::encodeName(path).constData()), int(DSC_OK));
    QList<int> before[3];
    for (int k = 0; k < 3; ++k) {
        for (const auto &r : list(k)) {
            before[k].append(r.id);
        }
        // 300 calls spread evenly over three kinds. Checking this first makes sure that the
        // comparison after the clear is not between empty lists.
        QCOMPARE(before[k].size(), 100);
    }
    QCOMPARE(UTPS_CallLogSrv_ClearCallLogByType(kind), int(DSC_OK));
    for (int k = 0; k < 3; ++k) {
        QList<int> now;
        for (const auto &r : list(k)) {
            now.append(r.id);
        }
        QCOMPARE(now, k == kind ? QList<int>() : before[k]);
    }
    // Ids go on after the highest ever handed out, and the cleared list takes new calls in
    // its order again.
    int first = -1;
    int second = -1;
    // The first call inserted starts 100 seconds later than the second. As the latest start comes
    // first, the list must read first, second; sorting by id with the newest on top would give the
    // reverse.
    QCOMPARE(DSC_InsertCall(kind, 1, "+4930999", 1800000100, 1800000160, 0, &first), int(DSC_OK));
    QCOMPARE(DSC_InsertCall(kind, 1, "+4930998", 1800000000, 1800000060, 0, &second), int(DSC_OK));
    // The last call made is of kind 2, as 299 % 3 is 2. In the dialled row the highest id is thus
    // among the cleared ones, and it must still not be given out again.
    QCOMPARE(first, made.last() + 1);
    QCOMPARE(second, first + 1);
    QList<int> again;
    for (const auto &r : list(kind)) {
        again.append(r.id);
    }
    QCOMPARE(again, (QList<int>{first, second}));
    int unread = -1;
    QCOMPARE(DSC_CountUnread(kind, &unread), int(DSC_OK));
    QCOMPARE(unread, 2);
    QCOMPARE(DSC_Close(), int(DSC_OK));
    // The file keeps every index it had, whole.
    QCOMPARE(rawNumber(path, "SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'calls_kind_'"),
             3);
    // INDEXED BY makes SQLite use the named index or refuse the query, which rawNumber would turn
    // into -1. The count therefore comes through this kind's own index and shows that it holds
    // both new calls.
    QCOMPARE(rawNumber(path, "SELECT COUNT(*) FROM calls INDEXED BY calls_kind"
                                 + QByteArray::number(kind)
                                 + " WHERE kind = " + QByteArray::number(kind)),
             2);
}

// Runs the tests with a QCoreApplication, so no display is needed, yet there is an event loop for
// the tests that wait. The moc file is included below because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestDevStore)
#include "tst_devstore.moc"
