// The device database under a full or failing disk (and SQLite out of memory): every change is
// tried with each of its file system calls failing in turn (write with ENOSPC or EIO, fsync with
// EIO), the disk then has room again and more changes follow. After closing and opening again the
// database holds exactly the changes that answered success. Then the journal: a database renamed
// while open, a journal of another database, a damaged journal.
#include "FaultShim.h"
#include "devservice/devservice_control.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>

namespace {

QString fieldText(const char16_t *field, int units)
{
    int n = 0;
    while (n < units && field[n] != 0) {
        ++n;
    }
    return QString::fromUtf16(field, n);
}

struct Call
{
    int id;
    int kind;
    int unread;
    QString number;
};

QList<Call> allCalls()
{
    QList<Call> out;
    for (int kind = 0; kind < 3; ++kind) {
        _UTPS_ST_CALL_LOG *logs = nullptr;
        int count = 0;
        if (UTPS_CallLogSrv_GetCallLogByType(kind, &logs, &count) == DSC_OK) {
            for (int i = 0; i < count; ++i) {
                out.append({logs[i].id, logs[i].callKind, logs[i].unread,
                            fieldText(logs[i].number, UTPS_CALLLOG_NUMBER_UNITS)});
            }
        }
        UTPS_CallLogSrv_ReleaseCallLog(logs);
    }
    return out;
}

const Call *findId(const QList<Call> &calls, int id)
{
    for (const Call &c : calls) {
        if (c.id == id) {
            return &c;
        }
    }
    return nullptr;
}

int countNumber(const QList<Call> &calls, const QString &number)
{
    int n = 0;
    for (const Call &c : calls) {
        n += c.number == number ? 1 : 0;
    }
    return n;
}

QString openError()
{
    char text[1024] = {};
    DSC_OpenError(text, sizeof text);
    return QString::fromUtf8(text);
}

QByteArray path8(const QString &path)
{
    return QFile::encodeName(path);
}

// What a writer killed in a run of read marks and clears leaves in PATH-run: a header naming
// the database file (its identity, device and inode), then each entry with its check: a call's
// id for a read mark, -1 - kind for a clear.
QByteArray runOf(const QString &path, const QList<int> &entries)
{
    QFile db(path);
    struct stat st;
    if (!db.open(QIODevice::ReadOnly) || ::stat(path8(path).constData(), &st) != 0) {
        return {};
    }
    const QByteArray header = db.read(100);
    const auto *h = reinterpret_cast<const unsigned char *>(header.constData());
    const uint32_t identity =
        uint32_t(h[68]) << 24 | uint32_t(h[69]) << 16 | uint32_t(h[70]) << 8 | uint32_t(h[71]);
    QByteArray out("DSRUNLG1");
    const auto put = [&out](const auto value) {
        out.append(reinterpret_cast<const char *>(&value), sizeof value);
    };
    put(identity);
    put(uint32_t(0));
    put(uint64_t(st.st_dev));
    put(uint64_t(st.st_ino));
    for (const int entry : entries) {
        put(int32_t(entry));
        put(~uint32_t(entry) ^ 0x9e3779b9u);
    }
    return out;
}

// The history every sequence starts from: five calls, a .. e.
struct History
{
    int a = -1; // received: updated
    int b = -1; // missed, unread: marked read
    int c = -1; // dialled: deleted, cleared
    int d = -1; // missed, unread: marked read after the fault
    int e = -1; // received: deleted after the fault
};

bool makeHistory(const QString &path, History *h)
{
    QFile::remove(path);
    if (DSC_Open(path8(path).constData()) != DSC_OK) {
        return false;
    }
    bool ok = DSC_InsertCall(0, 0, "+4930100001", 1700000000, 1700000010, 0, &h->a) == DSC_OK
              && DSC_InsertCall(1, 1, "+4930100002", 1700000100, 1700000100, 0, &h->b) == DSC_OK
              && DSC_InsertCall(2, 0, "+4930100003", 1700000200, 1700000230, 0, &h->c) == DSC_OK
              && DSC_InsertCall(1, 1, "+4930100004", 1700000300, 1700000300, 0, &h->d) == DSC_OK
              && DSC_InsertCall(0, 0, "+4930100005", 1700000400, 1700000450, 0, &h->e) == DSC_OK;
    return DSC_Close() == DSC_OK && ok;
}

// One change under test and how to tell, after reopening, whether it is there.
struct Change
{
    std::function<int(const History &)> make;
    std::function<bool(const History &, const QList<Call> &)> isThere;
    std::function<bool(const History &, const QList<Call> &)> isUntouched;
    std::function<int(const History &)> before = nullptr; // made while the disk still has room
};

Change changeNamed(const QString &name)
{
    if (name == QLatin1String("add")) {
        return {[](const History &) {
                    return DSC_AddCall(2, 0, "+4930999", 1700000500, 1700000520, 0, nullptr);
                },
                [](const History &, const QList<Call> &c) {
                    return countNumber(c, QStringLiteral("+4930999")) == 1;
                },
                [](const History &, const QList<Call> &c) {
                    return countNumber(c, QStringLiteral("+4930999")) == 0;
                }};
    }
    if (name == QLatin1String("add several")) {
        return {[](const History &) {
                    _UTPS_ST_CALL_LOG records[2];
                    std::memset(records, 0, sizeof records);
                    const char16_t first[] = u"+4930881";
                    const char16_t second[] = u"+4930882";
                    std::memcpy(records[0].number, first, sizeof first);
                    std::memcpy(records[1].number, second, sizeof second);
                    records[1].callKind = 1;
                    return DSC_InsertCalls(records, 2);
                },
                [](const History &, const QList<Call> &c) {
                    return countNumber(c, QStringLiteral("+4930881")) == 1
                           && countNumber(c, QStringLiteral("+4930882")) == 1;
                },
                [](const History &, const QList<Call> &c) {
                    return countNumber(c, QStringLiteral("+4930881")) == 0
                           && countNumber(c, QStringLiteral("+4930882")) == 0;
                }};
    }
    if (name == QLatin1String("delete")) {
        return {[](const History &h) { return UTPS_CallLogSrv_DelCallLog(h.c); },
                [](const History &h, const QList<Call> &c) { return !findId(c, h.c); },
                [](const History &h, const QList<Call> &c) { return findId(c, h.c); }};
    }
    if (name == QLatin1String("delete several")) {
        return {[](const History &h) {
                    int ids[] = {h.a, h.c};
                    return UTPS_CallLogSrv_DeleteMutiRecord(ids, 2);
                },
                [](const History &h, const QList<Call> &c) {
                    return !findId(c, h.a) && !findId(c, h.c);
                },
                [](const History &h, const QList<Call> &c) {
                    return findId(c, h.a) && findId(c, h.c);
                }};
    }
    if (name == QLatin1String("mark read")) {
        return {[](const History &h) { return UTPS_CallLogSrv_UpdateCallLogReadStatus(h.b); },
                [](const History &h, const QList<Call> &c) {
                    return findId(c, h.b) && findId(c, h.b)->unread == 0;
                },
                [](const History &h, const QList<Call> &c) {
                    return findId(c, h.b) && findId(c, h.b)->unread == 1;
                }};
    }
    // A run of read marks and clears is committed by the change after it: the run answered
    // success, so it stays whether or not that change can be made.
    if (name == QLatin1String("add after a mark") || name == QLatin1String("add after a clear")) {
        Change change = changeNamed(QStringLiteral("add"));
        const Change mark =
            changeNamed(name == QLatin1String("add after a mark") ? QStringLiteral("mark read")
                                                                  : QStringLiteral("clear"));
        change.before = mark.make;
        change.isThere = [=](const History &h, const QList<Call> &c) {
            return mark.isThere(h, c) && countNumber(c, QStringLiteral("+4930999")) == 1;
        };
        change.isUntouched = [=](const History &h, const QList<Call> &c) {
            return mark.isThere(h, c) && countNumber(c, QStringLiteral("+4930999")) == 0;
        };
        return change;
    }
    if (name == QLatin1String("clear")) {
        return {[](const History &) { return UTPS_CallLogSrv_ClearCallLogByType(2); },
                [](const History &h, const QList<Call> &c) { return !findId(c, h.c); },
                [](const History &h, const QList<Call> &c) { return findId(c, h.c); }};
    }
    if (name == QLatin1String("update")) {
        return {[](const History &h) {
                    return DSC_UpdateCall(h.a, 0, 0, "+4930777", 1700000000, 1700000010, 0);
                },
                [](const History &h, const QList<Call> &c) {
                    return findId(c, h.a) && findId(c, h.a)->number == QLatin1String("+4930777");
                },
                [](const History &h, const QList<Call> &c) {
                    return findId(c, h.a) && findId(c, h.a)->number == QLatin1String("+4930100001");
                }};
    }
    // A phone book entry: the name shows on the calls of its number.
    return {[](const History &) { return DSC_SetContact("+4930100003", "Ada", 0); },
            [](const History &, const QList<Call> &) {
                char name[64] = {};
                return DSC_GetContact("+4930100003", name, sizeof name) == DSC_OK
                       && QByteArray(name) == "Ada";
            },
            [](const History &, const QList<Call> &) {
                char name[64] = {};
                return DSC_GetContact("+4930100003", name, sizeof name) == DSC_ERR_NOT_FOUND;
            }};
}

// The changes made once the disk has room again; each must answer success and stay.
bool laterChanges(const History &h, QString *why)
{
    const int deleted = UTPS_CallLogSrv_DelCallLog(h.e);
    const int marked = UTPS_CallLogSrv_UpdateCallLogReadStatus(h.d);
    const int added = DSC_AddCall(0, 0, "+4930555", 1700000600, 1700000660, 0, nullptr);
    *why = QStringLiteral("later changes answered %1, %2, %3").arg(deleted).arg(marked).arg(added);
    return deleted == DSC_OK && marked == DSC_OK && added == DSC_OK;
}

bool laterChangesStayed(const History &h, const QList<Call> &calls)
{
    return !findId(calls, h.e) && findId(calls, h.d) && findId(calls, h.d)->unread == 0
           && countNumber(calls, QStringLiteral("+4930555")) == 1;
}

} // namespace

class TestDevFaults : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void failedChangeKeepsExactlyTheSuccessfulOnes_data();
    void failedChangeKeepsExactlyTheSuccessfulOnes();
    void closingOnAFailingDiskLosesNothing();
    void openOnAFullDiskSaysSo_data();
    void openOnAFullDiskSaysSo();
    void journalOfARenamedDatabaseIsNotTaken();
    void foreignJournalIsNotReplayed();
    void damagedJournalIsRefused_data();
    void damagedJournalIsRefused();
    void readingOnlyLeavesTheJournalAlone();
    void runIsAppliedToItsFileAlone_data();
    void runIsAppliedToItsFileAlone();
    void fileAtTheRunsNameIsLeftAlone();
    void clearFailingInARunKeepsTheRun();

private:
    QTemporaryDir m_dir;
};

void TestDevFaults::cleanup()
{
    faultshim_disarm();
    if (DSC_IsOpen()) {
        DSC_Close();
    }
}

void TestDevFaults::failedChangeKeepsExactlyTheSuccessfulOnes_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("error");
    const struct
    {
        const char *name;
        int operation;
        int error;
    } faults[] = {{"disk full", FAULTSHIM_WRITE, ENOSPC},
                  {"write error", FAULTSHIM_WRITE, EIO},
                  {"sync error", FAULTSHIM_SYNC, EIO}};
    for (const char *change :
         {"add", "add several", "delete", "delete several", "mark read", "add after a mark",
          "clear", "add after a clear", "update", "contact"}) {
        for (const auto &fault : faults) {
            QTest::addRow("%s, %s", change, fault.name)
                << QString::fromLatin1(change) << fault.operation << fault.error;
        }
    }
}

void TestDevFaults::failedChangeKeepsExactlyTheSuccessfulOnes()
{
    QFETCH(QString, change);
    QFETCH(int, operation);
    QFETCH(int, error);
    const Change under = changeNamed(change);
    const QString path = m_dir.filePath(QStringLiteral("faults.db"));

    // The n-th call of the operation fails, for every n the change makes, until one run
    // makes fewer calls than that.
    int failures = 0;
    for (long nth = 0;; ++nth) {
        QVERIFY2(nth < 200, "the change never stopped calling");
        History h;
        QVERIFY(makeHistory(path, &h));
        QCOMPARE(DSC_Open(path8(path).constData()), int(DSC_OK));
        if (under.before) {
            QCOMPARE(under.before(h), int(DSC_OK));
        }

        faultshim_arm(operation, error, nth, -1, "faults.db");
        const int status = under.make(h);
        const bool hit = faultshim_failed() > 0;
        faultshim_disarm(); // space is freed at once
        QString why;
        const bool later = laterChanges(h, &why);
        QCOMPARE(DSC_Close(), int(DSC_OK));

        QCOMPARE(DSC_Open(path8(path).constData()), int(DSC_OK));
        const QList<Call> calls = allCalls();
        const QString tag =
            QStringLiteral("call %1 failed, the change answered %2: ").arg(nth + 1).arg(status);
        QVERIFY2(later, qPrintable(tag + why));
        QVERIFY2(laterChangesStayed(h, calls), qPrintable(tag + "a later change was lost"));
        if (status == DSC_OK) {
            QVERIFY2(under.isThere(h, calls), qPrintable(tag + "the change was lost"));
        } else {
            QVERIFY2(under.isUntouched(h, calls), qPrintable(tag + "part of it was kept"));
        }
        QCOMPARE(DSC_Close(), int(DSC_OK));
        if (!hit) {
            QCOMPARE(status, int(DSC_OK));
            break;
        }
        failures += status != DSC_OK ? 1 : 0;
    }
    // A write fault always reaches the change; a sync only comes at checkpoints and close.
    if (operation == FAULTSHIM_WRITE) {
        QVERIFY(failures > 0);
    }
}

void TestDevFaults::closingOnAFailingDiskLosesNothing()
{
    const QString path = m_dir.filePath(QStringLiteral("closing.db"));
    for (const int operation : {FAULTSHIM_WRITE, FAULTSHIM_SYNC}) {
        History h;
        QVERIFY(makeHistory(path, &h));
        QCOMPARE(DSC_Open(path8(path).constData()), int(DSC_OK));
        QString why;
        QVERIFY2(laterChanges(h, &why), qPrintable(why));
        // A read mark last: its run is still to be committed when the close comes.
        QCOMPARE(UTPS_CallLogSrv_UpdateCallLogReadStatus(h.b), int(DSC_OK));
        faultshim_arm(operation, EIO, 0, -1, "closing.db");
        DSC_Close();
        faultshim_disarm();
        QCOMPARE(DSC_Open(path8(path).constData()), int(DSC_OK));
        const QList<Call> calls = allCalls();
        QVERIFY(laterChangesStayed(h, calls));
        QVERIFY(findId(calls, h.b) && findId(calls, h.b)->unread == 0);
        QCOMPARE(DSC_Close(), int(DSC_OK));
    }
}

void TestDevFaults::openOnAFullDiskSaysSo_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("failing"); // the files whose writes fail
    QTest::newRow("new database") << false << QStringLiteral("full-disk.db");
    QTest::newRow("journal of an existing one") << true << QStringLiteral("full-disk.db-shm");
}

void TestDevFaults::openOnAFullDiskSaysSo()
{
    QFETCH(bool, existing);
    QFETCH(QString, failing);
    const QString path = m_dir.filePath(QStringLiteral("full-disk.db"));
    History h;
    if (existing) {
        QVERIFY(makeHistory(path, &h));
    } else {
        QFile::remove(path);
    }
    faultshim_arm(FAULTSHIM_WRITE, ENOSPC, 0, -1, failing.toUtf8().constData());
    const int status = DSC_Open(path8(path).constData());
    // Opened anyway (it can be read), a change says so as it fails.
    const int added = status == DSC_OK ? DSC_AddCall(0, 0, "+4930", 1, 1, 0, nullptr) : int(DSC_OK);
    faultshim_disarm();
    if (status == DSC_OK) {
        QVERIFY(added != DSC_OK || faultshim_failed() == 0);
        QCOMPARE(DSC_Close(), int(DSC_OK));
        QVERIFY2(faultshim_failed() == 0, "a failed write went unnoticed");
        return;
    }
    const QString error = openError();
    QVERIFY2(error.contains(path) && error.contains(QLatin1String("disk is full")),
             qPrintable(error));
    // Once there is room, the same file opens.
    QCOMPARE(DSC_Open(path8(path).constData()), int(DSC_OK));
    QCOMPARE(DSC_InsertCall(0, 0, "+4930", 1, 1, 0, nullptr), int(DSC_OK));
    QCOMPARE(DSC_Close(), int(DSC_OK));
}

void TestDevFaults::journalOfARenamedDatabaseIsNotTaken()
{
    // This process holds device.db with a committed call still in the journal; the file is
    // renamed; a second process opens the old name.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("device.db"));
    const QString backup = dir.filePath(QStringLiteral("backup.db"));
    QCOMPARE(DSC_Open(path8(path).constData()), int(DSC_OK));
    int id = -1;
    QCOMPARE(DSC_AddCall(0, 0, "+4930424242", 1700000000, 1700000010, 0, &id), int(DSC_OK));
    QVERIFY(QFile::exists(path + QStringLiteral("-wal")));
    QVERIFY(QFile::rename(path, backup));

    QProcess second;
    second.start(QStringLiteral(DEVSERVICE_HELPER), {QStringLiteral("open"), path});
    QVERIFY(second.waitForFinished(30000));
    QCOMPARE(second.exitCode(), int(DSC_ERR_IN_USE));
    QVERIFY2(QString::fromUtf8(second.readAllStandardOutput()).contains(path),
             "the refusal names the file");

    // The first process goes on, and the call is in its file once it closed.
    QCOMPARE(DSC_AddCall(1, 1, "+4930434343", 1700000100, 1700000100, 0, nullptr), int(DSC_OK));
    QCOMPARE(DSC_Close(), int(DSC_OK));
    QCOMPARE(DSC_OpenReadOnly(path8(backup).constData()), int(DSC_OK));
    const QList<Call> calls = allCalls();
    QCOMPARE(countNumber(calls, QStringLiteral("+4930424242")), 1);
    QCOMPARE(countNumber(calls, QStringLiteral("+4930434343")), 1);
    QCOMPARE(DSC_Close(), int(DSC_OK));
}

void TestDevFaults::foreignJournalIsNotReplayed()
{
    // A host on other.db was killed with calls in its journal; a closed copy of another
    // database is restored as device.db beside that journal.
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("other.db"));
    const QString path = dir.filePath(QStringLiteral("device.db"));
    History h;
    QVERIFY(makeHistory(path, &h));
    {
        QProcess killed;
        killed.start(QStringLiteral(DEVSERVICE_HELPER),
                     {QStringLiteral("add"), other, QStringLiteral("2"), QStringLiteral("+49777")});
        QVERIFY(killed.waitForStarted());
        while (!killed.readAllStandardOutput().contains("done 0")) {
            QVERIFY(killed.waitForReadyRead(30000));
        }
        killed.kill();
        QVERIFY(killed.waitForFinished());
    }
    for (const char *suffix : {"-wal", "-shm", "-lock"}) {
        QFile::remove(path + QLatin1String(suffix));
        QVERIFY(QFile::rename(other + QLatin1String(suffix), path + QLatin1String(suffix)));
    }

    QCOMPARE(DSC_Open(path8(path).constData()), int(DSC_OK));
    const QList<Call> calls = allCalls();
    QCOMPARE(calls.size(), 5);
    QCOMPARE(countNumber(calls, QStringLiteral("+49777")), 0);
    QCOMPARE(DSC_Close(), int(DSC_OK));
    // The other database's journal is kept, unread, and the restored file holds its own calls.
    QVERIFY(QFile::exists(path + QStringLiteral("-wal.foreign")));
    QCOMPARE(DSC_OpenReadOnly(path8(path).constData()), int(DSC_OK));
    QCOMPARE(allCalls().size(), 5);
    QCOMPARE(DSC_Close(), int(DSC_OK));
}

void TestDevFaults::damagedJournalIsRefused_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("header") << QStringLiteral("header");
    QTest::newRow("middle") << QStringLiteral("middle");
    QTest::newRow("last frame") << QStringLiteral("last");
}

void TestDevFaults::damagedJournalIsRefused()
{
    QFETCH(QString, where);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("device.db"));
    History h;
    QVERIFY(makeHistory(path, &h));
    // A killed writer leaves its calls in the journal, one commit each.
    {
        QProcess writer;
        writer.start(QStringLiteral(DEVSERVICE_HELPER),
                     {QStringLiteral("addmany"), path, QStringLiteral("20")});
        QVERIFY(writer.waitForStarted());
        while (!writer.readAllStandardOutput().contains("done 0")) {
            QVERIFY(writer.waitForReadyRead(30000));
        }
        writer.kill();
        QVERIFY(writer.waitForFinished());
    }
    const QString wal = path + QStringLiteral("-wal");
    QFile f(wal);
    QVERIFY(f.open(QIODevice::ReadWrite));
    const qint64 frame = 24 + 4096;
    const qint64 frames = (f.size() - 32) / frame;
    QVERIFY2(frames >= 20, qPrintable(QString::number(frames)));
    const qint64 at = where == QLatin1String("header")   ? 8
                      : where == QLatin1String("middle") ? 32 + frames / 2 * frame + 24 + 100
                                                         : 32 + (frames - 1) * frame + 24 + 100;
    QVERIFY(f.seek(at));
    QVERIFY(f.write(QByteArray(16, char(0x5A))) == 16);
    f.close();

    QCOMPARE(DSC_Open(path8(path).constData()), int(DSC_ERR_CORRUPT));
    const QString error = openError();
    QVERIFY2(error.contains(path) && error.contains(QLatin1String("damaged"))
                 && error.contains(QLatin1String("move it aside")),
             qPrintable(error));
    QCOMPARE(DSC_OpenReadOnly(path8(path).constData()), int(DSC_ERR_CORRUPT));
    // Nothing was taken from the journal or thrown away.
    QVERIFY(QFile::exists(wal));
    QCOMPARE(QFileInfo(wal).size(), 32 + frames * frame);
}

void TestDevFaults::readingOnlyLeavesTheJournalAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("device.db"));
    History h;
    QVERIFY(makeHistory(path, &h));
    QProcess writer;
    writer.start(QStringLiteral(DEVSERVICE_HELPER),
                 {QStringLiteral("add"), path, QStringLiteral("2"), QStringLiteral("+49888")});
    QVERIFY(writer.waitForStarted());
    while (!writer.readAllStandardOutput().contains("done 0")) {
        QVERIFY(writer.waitForReadyRead(30000));
    }
    const auto snapshot = [&] {
        QStringList facts;
        for (const QFileInfo &file : QDir(dir.path()).entryInfoList(QDir::Files)) {
            QFile f(file.filePath());
            f.open(QIODevice::ReadOnly);
            facts
                << file.fileName() + QLatin1Char(' ')
                       + QString::fromLatin1(
                           QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex());
        }
        return facts;
    };
    // While the writer has it open, and after it was killed.
    for (int round = 0; round < 2; ++round) {
        const QStringList before = snapshot();
        QVERIFY(before.join(' ').contains(QLatin1String("device.db-shm")));
        QCOMPARE(DSC_OpenReadOnly(path8(path).constData()), int(DSC_OK));
        QCOMPARE(countNumber(allCalls(), QStringLiteral("+49888")), 1);
        QCOMPARE(DSC_Close(), int(DSC_OK));
        QCOMPARE(snapshot(), before);
        writer.kill();
        writer.waitForFinished();
    }
}

void TestDevFaults::runIsAppliedToItsFileAlone_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("applied");
    QTest::newRow("beside its file") << QStringLiteral("whole") << true;
    QTest::newRow("last record cut short") << QStringLiteral("cut") << true;
    QTest::newRow("an entry no writer makes") << QStringLiteral("damaged") << true;
    QTest::newRow("beside a restored copy") << QStringLiteral("restored") << false;
    QTest::newRow("beside another database") << QStringLiteral("other") << false;
}

void TestDevFaults::runIsAppliedToItsFileAlone()
{
    QFETCH(QString, left);
    QFETCH(bool, applied);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("device.db"));
    const QString other = dir.filePath(QStringLiteral("other.db"));
    History h;
    QVERIFY(makeHistory(other, &h));
    QVERIFY(makeHistory(path, &h));
    const QString run = path + QStringLiteral("-run");
    // A mark, a clear of the dialled calls, a mark: applied in that order, up to an entry that
    // is neither a call's id nor a clear.
    QList<int> entries{h.b, -1 - 2, h.d};
    if (left == QLatin1String("damaged")) {
        entries.insert(2, -100);
    }
    QByteArray log = runOf(left == QLatin1String("other") ? other : path, entries);
    QVERIFY(!log.isEmpty());
    if (left == QLatin1String("cut")) {
        log.chop(3); // h.d's record was being written when the process went
    }
    if (left == QLatin1String("restored")) {
        // A copy of the same database put in its place: the run was made after it.
        const QString copy = dir.filePath(QStringLiteral("copy.db"));
        QVERIFY(QFile::copy(path, copy));
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(copy, path));
    }
    {
        QFile f(run);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(log), log.size());
    }

    QCOMPARE(DSC_Open(path8(path).constData()), int(DSC_OK));
    QList<Call> calls = allCalls();
    QCOMPARE(calls.size(), applied ? 4 : 5);
    QCOMPARE(findId(calls, h.c) == nullptr, applied);
    QCOMPARE(findId(calls, h.b)->unread, applied ? 0 : 1);
    QCOMPARE(findId(calls, h.d)->unread, applied && left == QLatin1String("whole") ? 0 : 1);
    QCOMPARE(DSC_Close(), int(DSC_OK));
    // An applied run is gone with the close; another file's is kept aside, unread.
    QVERIFY(!QFile::exists(run));
    QCOMPARE(QFile::exists(run + QStringLiteral(".foreign")), !applied);
    QCOMPARE(DSC_Open(path8(path).constData()), int(DSC_OK));
    calls = allCalls();
    QCOMPARE(calls.size(), applied ? 4 : 5);
    QCOMPARE(findId(calls, h.b)->unread, applied ? 0 : 1);
    QCOMPARE(DSC_Close(), int(DSC_OK));
}

void TestDevFaults::fileAtTheRunsNameIsLeftAlone()
{
    // Something put at PATH-run after the open, before the first mark: the mark fails and the
    // file stays as it was; the next change and a mark after it go on.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("device.db"));
    History h;
    QVERIFY(makeHistory(path, &h));
    QCOMPARE(DSC_Open(path8(path).constData()), int(DSC_OK));
    const QString run = path + QStringLiteral("-run");
    const QByteArray planted("not this database's run");
    {
        QFile f(run);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(planted), planted.size());
    }
    QVERIFY(UTPS_CallLogSrv_UpdateCallLogReadStatus(h.b) != DSC_OK);
    {
        QFile f(run);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), planted);
    }
    QCOMPARE(UTPS_CallLogSrv_DelCallLog(h.e), int(DSC_OK));
    QVERIFY(QFile::remove(run));
    QCOMPARE(UTPS_CallLogSrv_UpdateCallLogReadStatus(h.b), int(DSC_OK));
    QCOMPARE(DSC_Close(), int(DSC_OK));
    QCOMPARE(DSC_Open(path8(path).constData()), int(DSC_OK));
    const QList<Call> calls = allCalls();
    QVERIFY(!findId(calls, h.e));
    QCOMPARE(findId(calls, h.b)->unread, 0);
    QCOMPARE(DSC_Close(), int(DSC_OK));
}

// A clear that fails partway inside a run (SQLite out of memory: its heap held to a little
// more than it uses, a little more each time) leaves nothing of itself in the file, and the
// run's read mark before it stays.
void TestDevFaults::clearFailingInARunKeepsTheRun()
{
    const QString path = m_dir.filePath(QStringLiteral("heap.db"));
    const auto kindIndexes = [&path] {
        sqlite3 *db = nullptr;
        sqlite3_stmt *s = nullptr;
        int count = -1;
        if (sqlite3_open_v2(path8(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
                == SQLITE_OK
            && sqlite3_prepare_v2(db,
                                  "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                  "name LIKE 'calls_kind_'",
                                  -1, &s, nullptr)
                   == SQLITE_OK
            && sqlite3_step(s) == SQLITE_ROW) {
            count = sqlite3_column_int(s, 0);
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        return count;
    };
    int failures = 0;
    for (int margin = 0;; margin += 2048) {
        QVERIFY2(margin < 8 * 1024 * 1024, "the clear never succeeded");
        History h;
        QVERIFY(makeHistory(path, &h));
        QCOMPARE(DSC_Open(path8(path).constData()), int(DSC_OK));
        QCOMPARE(UTPS_CallLogSrv_UpdateCallLogReadStatus(h.b), int(DSC_OK));
        sqlite3_hard_heap_limit64(sqlite3_memory_used() + margin);
        const int status = UTPS_CallLogSrv_ClearCallLogByType(2);
        sqlite3_hard_heap_limit64(0);
        QString why;
        const bool later = laterChanges(h, &why);
        QCOMPARE(DSC_Close(), int(DSC_OK));

        QCOMPARE(DSC_Open(path8(path).constData()), int(DSC_OK));
        const QList<Call> calls = allCalls();
        QCOMPARE(DSC_Close(), int(DSC_OK));
        const QString tag =
            QStringLiteral("%1 bytes to spare, the clear answered %2: ").arg(margin).arg(status);
        QVERIFY2(later, qPrintable(tag + why));
        QVERIFY2(laterChangesStayed(h, calls), qPrintable(tag + "a later change was lost"));
        QVERIFY2(findId(calls, h.b) && findId(calls, h.b)->unread == 0,
                 qPrintable(tag + "the run's read mark was lost"));
        QVERIFY2(bool(findId(calls, h.c)) == (status != DSC_OK),
                 qPrintable(tag + "the clear is not what it answered"));
        QVERIFY2(kindIndexes() == 3, qPrintable(tag + "an index of the kinds is missing"));
        if (status == DSC_OK) {
            break;
        }
        ++failures;
    }
    QVERIFY(failures > 0);
}

QTEST_GUILESS_MAIN(TestDevFaults)
#include "tst_devfaults.moc"
