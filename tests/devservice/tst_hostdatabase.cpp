// The host application over device databases it cannot use as they are: one another process
// holds, and one with a damaged page. It must say which file and why, and never show an
// empty history as if nothing were wrong.
#include "HostOptions.h"
#include "HostSession.h"

#include "FaultShim.h"
#include "devservice/devservice_control.h"

#include <host/CommonUtils.h>

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

namespace {

// Builds device databases that cannot be used and checks how the host reacts, first as a separate
// process and then as a HostSession inside the test. The damaged ones are written through the DSC
// functions and then overwritten in one place. The hash of the file, taken before the host runs
// and compared afterwards, shows whether the user's data was touched. The second test answers the
// host's question through a responder instead of a real message box, and reads the new history
// through the same DSC functions.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

// A real device database with some calls, one page in its middle overwritten.
bool makeDamaged(const QString &path)
{
    // The DSC functions take no handle, so this process has one current database at a time, and
    // every path that opens it must close it again.
    if (DSC_Open(QFile::encodeName(path).constData()) != DSC_OK) {
        return false;
    }
    // So many calls make the file long enough for the size check below. The first argument cycles
    // through 0, 1 and 2, and the numbers run from +4930200000 to +4930201999.
    for (int i = 0; i < 2000; ++i) {
        const QByteArray number = "+4930" + QByteArray::number(200000 + i);
        DSC_InsertCall(i % 3, 0, number.constData(), 1700000000u + uint32_t(i), 1700000100, 0,
                       nullptr);
    }
    // The database is closed before its bytes are overwritten, so the damage goes into a finished
    // file that this process no longer has open.
    if (DSC_Close() != DSC_OK) {
        return false;
    }
    QFile f(path);
    const qint64 page = 4096;
    const qint64 pages = f.size() / page;
    // A file of 40 pages is overwritten from byte 20 * 4096 = 81920. Requiring more than 8 pages
    // keeps the damage well away from the first page. ReadWrite matters too, because WriteOnly
    // alone would truncate the file.
    return pages > 8 && f.open(QIODevice::ReadWrite) && f.seek(pages / 2 * page)
           && f.write(QByteArray(int(page), char(0x5A))) == page;
}

} // namespace

// Qt Test calls init before and cleanup after each data row, so a row starts with an empty folder,
// no responder and no open database.
class TestHostDatabase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hostRefusesWhatItCannotUse_data();
    void hostRefusesWhatItCannotUse();
    void damagedDatabaseIsOfferedToBeMovedAside_data();
    void damagedDatabaseIsOfferedToBeMovedAside();

private:
    std::unique_ptr<QTemporaryDir> m_tmp;
};

void TestHostDatabase::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
}

void TestHostDatabase::cleanup()
{
    // The responder refers to a local variable of the test that set it, so it must be gone before
    // anything else can ask a question.
    CommonUtils::SetMessageResponder({});
    // A failed check returns from the test early and skips its session.stop(), which can leave the
    // database open. It is closed here before its folder is removed.
    if (DSC_IsOpen())
        DSC_Close();
    m_tmp.reset();
}

void TestHostDatabase::hostRefusesWhatItCannotUse_data()
{
    // The placeholder {pid} stands in the expected text because the helper's process id is not
    // known until the test has started it.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("held by another process")
        << QStringLiteral("held") << QStringList{"in use by process {pid}", "close the other one"};
    QTest::newRow("damaged page") << QStringLiteral("damaged")
                                  << QStringList{"damaged", "move it aside"};
}

void TestHostDatabase::hostRefusesWhatItCannotUse()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, said);
    const QString db = m_tmp->filePath(QStringLiteral("device.db"));
    // Declared outside the branch so that the helper keeps its hold on the database until the end
    // of the test. In the damaged row it is never started.
    QProcess holder;
    if (setup == QLatin1String("held")) {
        holder.start(QStringLiteral(DEVSERVICE_HELPER), {QStringLiteral("hold"), db});
        QVERIFY(holder.waitForStarted());
        // The host may start only after the helper has reported that it has the database.
        // Otherwise the host could open the file first and the row would test nothing.
        while (!holder.readAllStandardOutput().contains("status 0"))
            QVERIFY(holder.waitForReadyRead());
    } else {
        QVERIFY(makeDamaged(db));
    }
    // Taken after the setup, so a difference later can only come from the time the host was
    // running.
    const QByteArray before = fileHash(db);

    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_tmp->filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_tmp->filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(env);
    const QString shot = m_tmp->filePath(QStringLiteral("s.png"));
    host.start(QStringLiteral(HOST_BINARY),
               {QStringLiteral("--device-db"), db, QStringLiteral("--screenshot"), shot});
    QVERIFY(host.waitForFinished(90000));
    const QString err = QString::fromUtf8(host.readAllStandardError());
    // An exit code means nothing after a crash, so the kind of exit is checked first.
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QVERIFY2(host.exitCode() == HostOptions::ExitDatabase, qPrintable(err));
    QVERIFY2(err.contains(db), qPrintable(err));
    for (QString text : said) {
        text.replace(QStringLiteral("{pid}"), QString::number(holder.processId()));
        QVERIFY2(err.contains(text), qPrintable(err));
    }
    // A screenshot would mean that the host had gone on to show a window in spite of the unusable
    // database.
    QVERIFY(!QFile::exists(shot));
    // Nothing was moved, repaired or written.
    QCOMPARE(fileHash(db), before);
    QVERIFY(!QFile::exists(db + QStringLiteral(".damaged")));

    // True only in the held row. Closing the helper's standard input is its signal to finish, and
    // exit code 0 shows that its own work ended well.
    if (holder.state() != QProcess::NotRunning) {
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished());
        QCOMPARE(holder.exitCode(), 0); // the first process was not disturbed
    }
}

void TestHostDatabase::damagedDatabaseIsOfferedToBeMovedAside_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("inTheWay"); // what already has the name device.db.damaged
    QTest::addColumn<bool>("renameFails");
    // An empty keptAs marks the rows in which the database must stay where it is.
    QTest::addColumn<QString>("keptAs");
    QTest::newRow("move it aside")
        << int(QMessageBox::Yes) << QString() << false << QStringLiteral("device.db.damaged");
    QTest::newRow("keep it") << int(QMessageBox::No) << QString() << false << QString();
    QTest::newRow("an earlier one there") << int(QMessageBox::Yes) << QStringLiteral("file")
                                          << false << QStringLiteral("device.db.damaged-2");
    // Followed, the link would copy the history into another folder.
    QTest::newRow("a link to another folder there")
        << int(QMessageBox::Yes) << QStringLiteral("link") << false
        << QStringLiteral("device.db.damaged-2");
    QTest::newRow("the disk fails the rename")
        << int(QMessageBox::Yes) << QString() << true << QString();
}

void TestHostDatabase::damagedDatabaseIsOfferedToBeMovedAside()
{
    QFETCH(int, answer);
    QFETCH(QString, inTheWay);
    QFETCH(bool, renameFails);
    QFETCH(QString, keptAs);
    const QString db = m_tmp->filePath(QStringLiteral("device.db"));
    QVERIFY(makeDamaged(db));
    const QByteArray damaged = fileHash(db);
    const QString elsewhere = m_tmp->filePath(QStringLiteral("elsewhere/history.db"));
    QVERIFY(QDir().mkpath(QFileInfo(elsewhere).absolutePath()));
    if (inTheWay == QLatin1String("file")) {
        QFile earlier(db + QStringLiteral(".damaged"));
        QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("earlier") == 7);
    } else if (inTheWay == QLatin1String("link")) {
        // The link's target does not exist, so a plain QFile::exists on the link says false
        // although the name is taken. The host has to notice the link itself and choose the next
        // name.
        QVERIFY(QFile::link(elsewhere, db + QStringLiteral(".damaged")));
    }
    // Armed only after the damaged database is built, so that the fault can hit nothing but the
    // host's own work.
    if (renameFails)
        faultshim_arm(FAULTSHIM_RENAME, EIO, 0, -1, "device.db");
    QStringList asked;
    CommonUtils::SetMessageResponder([&asked, answer](const MessageRequest &request) {
        asked << request.text;
        return answer;
    });

    HostSession session;
    HostSession::Config config;
    config.deviceDb = db;
    config.settingsFile = m_tmp->filePath(QStringLiteral("host.ini"));
    config.interactive = true;
    QString error;
    // Starts at -1 so that the exit status checked below must have been set by start().
    int code = -1;
    const bool started = session.start(config, &error, &code);
    // Disarmed before the first check, because a failing check returns at once and would leave the
    // fault armed for the next row.
    faultshim_disarm();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().contains(db), qPrintable(asked.first()));
    QVERIFY(!QFileInfo::exists(elsewhere));
    // This row also answers Yes, so it has to be told apart before the answer is looked at.
    if (renameFails) {
        QVERIFY(!started);
        QVERIFY2(error.contains(db) && error.contains(QLatin1String("aside")), qPrintable(error));
        QCOMPARE(fileHash(db), damaged);
    } else if (answer == QMessageBox::Yes) {
        QVERIFY2(started, qPrintable(error));
        // The box named the file the history was moved to, and nothing else was touched.
        const QString kept = m_tmp->filePath(keptAs);
        // The closing bracket makes the match exact: a box that named device.db.damaged-2 would
        // also contain device.db.damaged, but not device.db.damaged followed by the bracket.
        QVERIFY2(asked.first().contains(kept + QLatin1Char(')')), qPrintable(asked.first()));
        QCOMPARE(fileHash(kept), damaged);
        if (inTheWay == QLatin1String("file"))
            QCOMPARE(fileHash(db + QStringLiteral(".damaged")),
                     QCryptographicHash::hash("earlier", QCryptographicHash::Sha256));
        if (inTheWay == QLatin1String("link"))
            QCOMPARE(QFileInfo(db + QStringLiteral(".damaged")).symLinkTarget(), elsewhere);
        // An empty history, not the demo one: nothing pretends to be the user's calls.
        int count = -1;
        // The count starts at -1, so a 0 was really written by the call and is not a leftover.
        QCOMPARE(DSC_CountCalls(-1, &count), int(DSC_OK));
        QCOMPARE(count, 0);
    } else {
        QVERIFY(!started);
        QCOMPARE(code, int(HostOptions::ExitDatabase));
        QVERIFY2(error.contains(db) && error.contains(QLatin1String("damaged")), qPrintable(error));
        QCOMPARE(fileHash(db), damaged);
        QVERIFY(!QFile::exists(db + QStringLiteral(".damaged")));
    }
    session.stop();
}

QTEST_MAIN(TestHostDatabase)
#include "tst_hostdatabase.moc"
