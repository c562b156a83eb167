// The host's settings file at start: a file that cannot be parsed is said to be one, kept
// beside it untouched as host.ini.bad (beside an earlier one as host.ini.bad-2), and replaced
// by the defaults; a good file keeps what the user chose; a missing file gets the defaults
// without any notice, in a file and folders only the user can read.

#include "HostSettings.h"
#include "HostWindow.h"

#include <host/CommonUtils.h>

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <sys/stat.h>

namespace {

// The generator gets a fixed seed, so each run makes the same bytes for a row and a failing row
// can be repeated.
QByteArray randomBytes(quint32 seed, int size)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // The folder must exist already, as open() does not create it. The file closes when the
    // function returns, so its bytes are written out before the host code reads the path.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing file and an empty one both give an empty array, so a comparison with non-empty
    // content also fails when the file is not there.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_HostSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void unreadableFileIsKeptAside_data();
    void unreadableFileIsKeptAside();
    void goodFileIsKept_data();
    void goodFileIsKept();
    void newFileIsPrivate();
    void fileThatIsNotOneIsRefused();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previous;
};

void tst_HostSettings::init()
{
    // QtTest calls init() before each data row, so each row starts in an empty folder with no
    // settings or kept files of the row before.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_previous = CommonUtils::SettingsFile();
}

void tst_HostSettings::cleanup()
{
    // The earlier path goes back before the folder is deleted, so the settings do not keep
    // pointing into a folder that is gone.
    CommonUtils::SetSettingsFile(m_previous);
    m_dir.reset();
}

void tst_HostSettings::unreadableFileIsKeptAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("oldBadFile");
    QTest::newRow("random bytes, 4 KiB") << randomBytes(1, 4096) << false;
    QTest::newRow("random bytes, 300 B") << randomBytes(7, 300) << false;
    QTest::newRow("random bytes, 64 KiB") << randomBytes(20261223, 65536) << false;
    // The explicit length is needed because the constructor without one stops at the first NUL and
    // would give an empty array. The 19 bytes are three NULs, a newline, 13 characters, a newline
    // and the literal's closing NUL.
    QTest::newRow("NUL bytes and a line") << QByteArray("\0\0\0\nnot a setting\n", 19) << false;
    QTest::newRow("section without end") << QByteArray("[callui\ncallvoice=0\n") << false;
    QTest::newRow("beside an older .bad") << randomBytes(3, 2048) << true;
}

void tst_HostSettings::unreadableFileIsKeptAside()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, oldBadFile);
    const QString file = m_dir->filePath(QStringLiteral("dialbridge/host.ini"));
    const QString older = file + QStringLiteral(".bad");
    // With host.ini.bad taken, the kept file has to move on to host.ini.bad-2; in the other rows
    // the plain .bad name is free.
    const QString kept = oldBadFile ? file + QStringLiteral(".bad-2") : older;
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    QVERIFY(writeFile(file, content));
    if (oldBadFile)
        QVERIFY(writeFile(older, "from an earlier start"));

    QString error;
    QVERIFY2(HostSettings::use(file, &error), qPrintable(error));

    // The user's file is there to look at, byte for byte.
    QCOMPARE(HostSettings::keptBadFile(), kept);
    QCOMPARE(readFile(kept), content);
    // The window says what happened, and calls it a format error.
    const QString told = HostWindow::badSettingsText();
    QVERIFY2(told.contains(QStringLiteral("format error")), qPrintable(told));
    QVERIFY2(told.contains(QDir::toNativeSeparators(kept)), qPrintable(told));

    // The new file holds the defaults and reads without error.
    QSettings settings(file, QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("callui/callvoice")).toString(), QStringLiteral("1"));
    QCOMPARE(settings.value(QStringLiteral("callui/callvideo")).toString(), QStringLiteral("1"));
    QCOMPARE(settings.status(), QSettings::NoError);
    QVERIFY(HostSettings::voiceCallsSupported());
    QVERIFY(HostSettings::videoCallsSupported());

    // The next start finds a good file and says nothing.
    QVERIFY2(HostSettings::use(file, &error), qPrintable(error));
    QVERIFY(HostSettings::keptBadFile().isEmpty());
    QCOMPARE(readFile(kept), content);
    if (oldBadFile)
        QCOMPARE(readFile(older), QByteArray("from an earlier start"));
}

void tst_HostSettings::goodFileIsKept_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("voice");
    QTest::addColumn<bool>("video");
    // QByteArray() is null and QByteArray("") is empty but not null. The test tells them apart
    // with isNull(): the first row writes no file, the second one of zero bytes.
    QTest::newRow("no file") << QByteArray() << true << true;
    QTest::newRow("empty file") << QByteArray("") << true << true;
    QTest::newRow("user's choice")
        << QByteArray("[callui]\ncallvoice=0\ncallvideo=1\n\n[host]\nlanguage=de\n") << false
        << true;
    QTest::newRow("comment and one key")
        << QByteArray("; written by hand\n[callui]\ncallvideo=0\n") << true << false;
}

void tst_HostSettings::goodFileIsKept()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, voice);
    QFETCH(bool, video);
    const QString file = m_dir->filePath(QStringLiteral("host.ini"));
    if (!content.isNull())
        QVERIFY(writeFile(file, content));

    QString error;
    QVERIFY2(HostSettings::use(file, &error), qPrintable(error));
    QVERIFY(HostSettings::keptBadFile().isEmpty());
    QVERIFY(!QFileInfo::exists(file + QStringLiteral(".bad")));
    QCOMPARE(HostSettings::voiceCallsSupported(), voice);
    QCOMPARE(HostSettings::videoCallsSupported(), video);
    if (content.contains("language"))
        QCOMPARE(HostSettings::language(), QStringLiteral("de"));
}

void tst_HostSettings::newFileIsPrivate()
{
    // With a umask of 0 the system takes no permission bits away, so the modes checked below must
    // come from the host's own code and not from the umask of whoever runs the test.
    const mode_t previous = ::umask(0);
    const QString file = m_dir->filePath(QStringLiteral("new/dialbridge/host.ini"));
    QString error;
    // The result is checked after the umask is back, because a failing QVERIFY returns at once and
    // would leave the umask at 0 for the tests that follow.
    const bool used = HostSettings::use(file, &error);
    HostSettings::setLanguage(QStringLiteral("de")); // rewrites the file
    ::umask(previous);
    QVERIFY2(used, qPrintable(error));
    QCOMPARE(HostSettings::language(), QStringLiteral("de"));
    const auto mode = [](const QString &path) {
        struct stat st;
        // The mask drops the file type and keeps the permission bits: 0100600 & 07777 is 0600,
        // shown as "600". If stat() fails the string is null and matches no expected mode.
        return ::stat(QFile::encodeName(path).constData(), &st) == 0
                   ? QString::number(st.st_mode & 07777, 8)
                   : QString();
    };
    QCOMPARE(mode(m_dir->filePath(QStringLiteral("new"))), QStringLiteral("700"));
    QCOMPARE(mode(m_dir->filePath(QStringLiteral("new/dialbridge"))), QStringLiteral("700"));
    QCOMPARE(mode(file), QStringLiteral("600"));
}

void tst_HostSettings::fileThatIsNotOneIsRefused()
{
    const QString file = m_dir->filePath(QStringLiteral("host.ini"));
    QVERIFY(QDir().mkpath(file)); // a folder of that name
    QString error;
    // This must come before the call that warns. It also makes the test fail if the warning never
    // arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a regular file")));
    QVERIFY(!HostSettings::use(file, &error));
    QVERIFY2(error.contains(file) && error.contains(QLatin1String("not a regular file")),
             qPrintable(error));
}

QTEST_MAIN(tst_HostSettings)
#include "tst_hostsettings.moc"
