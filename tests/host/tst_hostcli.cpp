// The host application's command line as a user meets it: help, version, and the clear
// errors and exit statuses for bad options, unusable paths and a missing or broken plug-in.

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <sys/stat.h>

namespace {

// Exit statuses the host documents (HostOptions::ExitCode).
enum { ExitOk = 0, ExitUsage = 2, ExitDatabase = 3, ExitPlugin = 4, ExitNoDisplay = 6 };

// Starts the host binary as a separate process for each case and judges it by its exit status, its
// output and the files it leaves. Cases build their environment from baseEnv(), which points the
// user's folders into a temporary folder, and then take away or add what they are about. run()
// starts the process and gathers the results in this struct. Data rows write {tmp} for the
// temporary folder, and expand() fills it in once the test runs.
struct Run
{
    // Stays at -1 if the host did not start, ran too long or crashed, which matches none of the
    // expected statuses.
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

class tst_HostCli : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row, so files left by one row cannot satisfy the checks of the next.
    void init();
    void helpAndVersion_data();
    void helpAndVersion();
    void errors_data();
    void errors();
    void specialNamesAreFiles();
    void logging_data();
    void logging();
    void timeStartup_data();
    void timeStartup();
    void badSettingsFileAtStart();
    void settingsThatAreNotAFileAreRefused();
    void firstStartKeepsItsFilesPrivate();
    void libraryInTheCurrentFolderIsNotLoaded();
    void runPathsHaveNoEmptyEntry();

private:
    // An empty dir leaves the host in the test's own working directory.
    Run run(const QStringList &args, const QProcessEnvironment &env, const QString &dir = {});
    QProcessEnvironment baseEnv() const;
    QString expand(QString text) const
    {
        // Qt Test builds the rows before it calls init(), so the folder of a row does not exist
        // yet when its texts are written. The text is taken by value, so the row's own copy stays
        // as it is.
        return text.replace(QStringLiteral("{tmp}"), m_tmp->path());
    }

    std::unique_ptr<QTemporaryDir> m_tmp;
};

void tst_HostCli::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
}

QProcessEnvironment tst_HostCli::baseEnv() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The user's own settings and default database stay untouched.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_tmp->filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_tmp->filePath(QStringLiteral("data")));
    // The offscreen platform lets the host build its window on a machine without a display. Tests
    // about a missing display have to remove this again.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

Run tst_HostCli::run(const QStringList &args, const QProcessEnvironment &env, const QString &dir)
{
    QProcess process;
    process.setProcessEnvironment(env);
    if (!dir.isEmpty())
        process.setWorkingDirectory(dir);
    process.start(QStringLiteral(HOST_BINARY), args);
    Run result;
    // The time limit turns a host that hangs, or that opens a window and waits, into a failed row.
    // The process is killed and waited for, so none is left running, and the result keeps its -1
    // and empty texts.
    if (!process.waitForStarted() || !process.waitForFinished(90000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // After a crash the exit code has no meaning, so it is reported as -1 as well.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

void tst_HostCli::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("help") << QStringList{QStringLiteral("--help")}
                          << QStringList{QStringLiteral("--device-db <FILE>"),
                                         QStringLiteral("--screenshot <FILE>"),
                                         QStringLiteral("--verbose"),
                                         QStringLiteral("--time-startup"),
                                         QStringLiteral("Usage: dialbridge-host")};
    // Only the start of the version is compared, so a new minor release does not break the row.
    QTest::newRow("version") << QStringList{QStringLiteral("--version")}
                             << QStringList{QStringLiteral("dialbridge-host 1.")};
}

void tst_HostCli::helpAndVersion()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, expected);
    // Help must work where there is no display at all.
    QProcessEnvironment env = baseEnv();
    // All three must go: with QT_QPA_PLATFORM left at offscreen, Qt would need no display and the
    // test would prove nothing.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const Run r = run(args, env);
    QCOMPARE(r.exitCode, int(ExitOk));
    for (const QString &text : expected)
        QVERIFY2(r.out.contains(text), qPrintable(r.out));
}

void tst_HostCli::errors_data()
{
    QTest::addColumn<QStringList>("args");
    // An empty setup needs no preparation, and the other names are matched in errors().
    QTest::addColumn<QString>("setup"); // what to prepare in {tmp}
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    const QString db = QStringLiteral("--device-db");
    const QString shot = QStringLiteral("--screenshot");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")} << QString()
                                    << int(ExitUsage) << QStringLiteral("bogus");
    // Nothing follows the option here. In the row with the empty path below, an argument does
    // follow but has no characters, and that has a message of its own.
    QTest::newRow("missing value")
        << QStringList{db} << QString() << int(ExitUsage) << QStringLiteral("device-db");
    QTest::newRow("unknown language")
        << QStringList{QStringLiteral("--language"), QStringLiteral("xx")} << QString()
        << int(ExitUsage) << QStringLiteral("--language: xx is not one of en, de, ar");
    QTest::newRow("unknown device")
        << QStringList{QStringLiteral("--device"), QStringLiteral("modem")} << QString()
        << int(ExitUsage) << QStringLiteral("--device: modem is not one of embedded, modemmanager");
    QTest::newRow("stray argument") << QStringList{QStringLiteral("extra")} << QString()
                                    << int(ExitUsage) << QStringLiteral("extra");
    QTest::newRow("empty db path") << QStringList{db, QString()} << QString() << int(ExitUsage)
                                   << QStringLiteral("--device-db: the path is empty");
    QTest::newRow("db is a folder") << QStringList{db, QStringLiteral("{tmp}")} << QString()
                                    << int(ExitUsage) << QStringLiteral("{tmp} is not a file");
    // The message must name the missing parent folder and not the database file, since the folder
    // is what the user has to create.
    QTest::newRow("db folder missing")
        << QStringList{db, QStringLiteral("{tmp}/no/such/device.db")} << QString() << int(ExitUsage)
        << QStringLiteral("the folder {tmp}/no/such does not exist");
    QTest::newRow("screenshot folder missing")
        << QStringList{shot, QStringLiteral("{tmp}/none/shot.png")} << QString() << int(ExitUsage)
        << QStringLiteral("--screenshot: the folder {tmp}/none does not exist");
    QTest::newRow("screenshot is a folder")
        << QStringList{shot, QStringLiteral("{tmp}")} << QString() << int(ExitUsage)
        << QStringLiteral("{tmp} is not a file");
    // The path itself is acceptable, so the host gets past its option checks and fails on the
    // content. That is why the status is 3 and not 2.
    QTest::newRow("not a device database")
        << QStringList{db, QStringLiteral("{tmp}/junk.db"), shot, QStringLiteral("{tmp}/s.png")}
        << QStringLiteral("junk-db") << int(ExitDatabase)
        << QStringLiteral("cannot open the device database {tmp}/junk.db");
    // A usable database path is given in this row and the next, so that the plug-in is the one
    // thing that can fail.
    QTest::newRow("plug-in missing")
        << QStringList{db, QStringLiteral("{tmp}/d.db"), shot, QStringLiteral("{tmp}/s.png")}
        << QStringLiteral("empty-home") << int(ExitPlugin)
        << QStringLiteral("{tmp}/home/plugins/CallLogUIPlugin");
    QTest::newRow("plug-in broken")
        << QStringList{db, QStringLiteral("{tmp}/d.db"), shot, QStringLiteral("{tmp}/s.png")}
        << QStringLiteral("broken-plugin") << int(ExitPlugin)
        << QStringLiteral("no call log plug-in in {tmp}/home/plugins/CallLogUIPlugin");
    // The user's folders would be the file system's root; nothing is written there.
    QTest::newRow("no HOME") << QStringList{shot, QStringLiteral("{tmp}/s.png")}
                             << QStringLiteral("no-home") << int(ExitUsage)
                             << QStringLiteral("HOME is not set");
    // No screenshot is asked for here, because the message is expected to offer that option as the
    // way to run without a display.
    QTest::newRow("no display") << QStringList{db, QStringLiteral("{tmp}/d.db")}
                                << QStringLiteral("no-display") << int(ExitNoDisplay)
                                << QStringLiteral("--screenshot FILE");
}

void tst_HostCli::errors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, setup);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    QProcessEnvironment env = baseEnv();
    const QString pluginDir = m_tmp->filePath(QStringLiteral("home/plugins/CallLogUIPlugin"));
    if (setup == QLatin1String("junk-db")) {
        QFile junk(m_tmp->filePath(QStringLiteral("junk.db")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // The file has a plausible size but lacks the header that an SQLite database starts with.
        junk.write(QByteArray(4096, 'x'));
    } else if (setup == QLatin1String("empty-home") || setup == QLatin1String("broken-plugin")) {
        // DIALBRIDGE_HOME points the host to a folder that has no plug-in in the first case and an
        // unusable one in the second.
        env.insert(QStringLiteral("DIALBRIDGE_HOME"), m_tmp->filePath(QStringLiteral("home")));
        if (setup == QLatin1String("broken-plugin")) {
            QVERIFY(QDir().mkpath(pluginDir));
            QFile broken(pluginDir + QStringLiteral("/libCallLogUIPlugin.so"));
            QVERIFY(broken.open(QIODevice::WriteOnly));
            // The name is the right one and only the content is wrong, so the host finds the file
            // and must cope with failing to load it.
            broken.write("not a shared library");
        }
    } else if (setup == QLatin1String("no-home")) {
        // baseEnv() has set both XDG variables, and with them the host would still have folders to
        // use. HOME alone is therefore not enough.
        for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            env.remove(QString::fromLatin1(name));
    } else if (setup == QLatin1String("no-display")) {
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }

    QStringList expanded;
    for (const QString &a : args)
        expanded.append(expand(a));
    const Run r = run(expanded, env);
    // Checked before the message and printed with the error output, so a wrong status shows what
    // the host really said.
    QVERIFY2(r.exitCode == exitCode,
             qPrintable(QStringLiteral("exit %1, stderr: %2").arg(r.exitCode).arg(r.err)));
    QVERIFY2(r.err.contains(expand(message)), qPrintable(r.err));
    // An error run leaves no screenshot behind.
    QVERIFY(!QFile::exists(m_tmp->filePath(QStringLiteral("s.png"))));
}

// Names SQLite would read specially (":memory:", "file:" URIs) are ordinary files here: a
// database given on the command line is always the file the user named.
void tst_HostCli::specialNamesAreFiles()
{
    const QStringList names{QStringLiteral(":memory:"), QStringLiteral("file:demo.db?mode=memory")};
    for (const QString &name : names) {
        // The names are relative and the host runs in the temporary folder, so the files must
        // appear there.
        const Run r = run({QStringLiteral("--device-db"), name, QStringLiteral("--screenshot"),
                           QStringLiteral("shot.png")},
                          baseEnv(), m_tmp->path());
        QVERIFY2(r.exitCode == ExitOk, qPrintable(r.err));
        // Joined by hand: Qt's own path helpers take ":memory:" for a resource path.
        const QFileInfo file(m_tmp->path() + QLatin1Char('/') + name);
        // A database kept in memory would leave no file of this name, and a file that was only
        // created would be empty.
        QVERIFY2(file.isFile() && file.size() > 0, qPrintable(name));
        QVERIFY(QFile::exists(m_tmp->filePath(QStringLiteral("shot.png"))));
    }
}

void tst_HostCli::logging_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("rules");
    QTest::addColumn<bool>("expectLines");
    QTest::newRow("quiet by default") << QStringList() << QString() << false;
    QTest::newRow("--verbose") << QStringList{QStringLiteral("--verbose")} << QString() << true;
    QTest::newRow("QT_LOGGING_RULES")
        << QStringList() << QStringLiteral("dialbridge.host.app.debug=true") << true;
}

void tst_HostCli::logging()
{
    QFETCH(QStringList, extra);
    QFETCH(QString, rules);
    QFETCH(bool, expectLines);
    QProcessEnvironment env = baseEnv();
    // Rules set in the environment of whoever runs the tests could switch the lines on in the
    // quiet row.
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    if (!rules.isEmpty())
        env.insert(QStringLiteral("QT_LOGGING_RULES"), rules);
    const Run r =
        run(QStringList{QStringLiteral("--device-db"), m_tmp->filePath(QStringLiteral("d.db")),
                        QStringLiteral("--screenshot"), m_tmp->filePath(QStringLiteral("s.png"))}
                + extra,
            env);
    QVERIFY2(r.exitCode == ExitOk, qPrintable(r.err));
    QCOMPARE(r.err.contains(QStringLiteral("dialbridge.host.app: host started")), expectLines);
    // Wider than the check above: in the quiet row, no dialbridge category at all may appear on
    // standard error.
    QCOMPARE(r.err.contains(QStringLiteral("dialbridge.")), expectLines);
}

// What a benchmark reads: the time until the window was painted, the plug-in's Init within it,
// and the rows the call log shows; it works without a display, beside --screenshot too.
void tst_HostCli::timeStartup_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::newRow("alone") << QStringList();
    QTest::newRow("with a screenshot")
        << QStringList{QStringLiteral("--screenshot"), QStringLiteral("{tmp}/s.png")};
}

void tst_HostCli::timeStartup()
{
    QFETCH(QStringList, extra);
    QProcessEnvironment env = baseEnv();
    // Unlike a plain start, this option must work without a display even when no screenshot is
    // asked for.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QStringList args{QStringLiteral("--device-db"), m_tmp->filePath(QStringLiteral("d.db")),
                     QStringLiteral("--time-startup")};
    for (const QString &a : extra)
        args.append(expand(a));
    // Qt can print a warning when this variable is missing. As standard error must be empty below,
    // the host has to start quietly in this case too.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const Run r = run(args, env);
    QVERIFY2(r.exitCode == ExitOk, qPrintable(r.err));
    // A normal start says nothing on standard error.
    QVERIFY2(r.err.trimmed().isEmpty(), qPrintable(r.err));

    // For example, "window painted after 420 ms (the plug-in's Init 150 ms, call list rows shown:
    // 12)" gives the captures 420, 150 and 12.
    const QRegularExpression painted(QStringLiteral(
        "window painted after (\\d+) ms \\(the plug-in's Init (\\d+) ms, call list rows shown: "
        "(\\d+)\\)"));
    const QRegularExpressionMatch match = painted.match(r.out);
    QVERIFY2(match.hasMatch(), qPrintable(r.out));
    const int total = match.captured(1).toInt();
    const int init = match.captured(2).toInt();
    // The Init time is a part of the total, so a larger value would mean that the two were
    // measured from different points.
    QVERIFY2(init <= total, qPrintable(r.out));
    QVERIFY2(match.captured(3).toInt() > 0, "the demo history is listed");
    const QRegularExpression numbers(
        QStringLiteral("device panel numbers offered after (\\d+) ms \\((\\d+) numbers\\)"));
    const QRegularExpressionMatch offered = numbers.match(r.out);
    QVERIFY2(offered.hasMatch(), qPrintable(r.out));
    // The numbers are offered in the device panel no earlier than the window is painted, so this
    // time may equal the total but not be below it.
    QVERIFY(offered.captured(1).toInt() >= total);
    QVERIFY(offered.captured(2).toInt() > 0);
    // The picture must exist in the row that asks for it and must be absent in the other.
    QCOMPARE(QFile::exists(m_tmp->filePath(QStringLiteral("s.png"))), !extra.isEmpty());
}

// A settings file of random bytes is a format error: the host says so, keeps the file as
// host.ini.bad and starts with the defaults written.
void tst_HostCli::badSettingsFileAtStart()
{
    const QString folder = m_tmp->filePath(QStringLiteral("config/dialbridge"));
    QVERIFY(QDir().mkpath(folder));
    QByteArray junk(8192, Qt::Uninitialized);
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator random(20261223);
    for (char &byte : junk)
        byte = char(random.bounded(256));
    QFile file(folder + QStringLiteral("/host.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(junk), qint64(junk.size()));
    // QFile buffers what is written, so the file is closed to make the bytes reach the disk before
    // the host reads them.
    file.close();

    const Run r = run({QStringLiteral("--device-db"), m_tmp->filePath(QStringLiteral("d.db")),
                       QStringLiteral("--screenshot"), m_tmp->filePath(QStringLiteral("s.png"))},
                      baseEnv());
    QVERIFY2(r.exitCode == ExitOk, qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("format error")), qPrintable(r.err));
    // Replacing the bad file must work as well, not just be tried and reported as failed.
    QVERIFY2(!r.err.contains(QStringLiteral("cannot write")), qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("host.ini.bad")), qPrintable(r.err));

    QFile kept(folder + QStringLiteral("/host.ini.bad"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // The bad file is kept byte for byte, so whatever the user had in it can still be recovered.
    QCOMPARE(kept.readAll(), junk);
    QFile written(folder + QStringLiteral("/host.ini"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray defaults = written.readAll();
    QVERIFY2(defaults.contains("callvoice=1") && defaults.contains("callvideo=1"),
             defaults.constData());
}

void tst_HostCli::settingsThatAreNotAFileAreRefused()
{
    // Reading a named pipe would wait for a writer that never comes.
    const QString folder = m_tmp->filePath(QStringLiteral("config/dialbridge"));
    QVERIFY(QDir().mkpath(folder));
    const QString settings = folder + QStringLiteral("/host.ini");
    // If the host opened the pipe and waited, run() would end it after 90 seconds and report -1,
    // which fails the status check below.
    QCOMPARE(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
    const Run r = run({QStringLiteral("--device-db"), m_tmp->filePath(QStringLiteral("d.db")),
                       QStringLiteral("--screenshot"), m_tmp->filePath(QStringLiteral("s.png"))},
                      baseEnv());
    QVERIFY2(r.exitCode == ExitUsage, qPrintable(QString::number(r.exitCode) + r.err));
    QVERIFY2(r.err.contains(settings) && r.err.contains(QStringLiteral("not a regular file")),
             qPrintable(r.err));
    // The refusal must come before the database is created, so a failed start leaves nothing
    // behind.
    QVERIFY(!QFile::exists(m_tmp->filePath(QStringLiteral("d.db"))));
}

void tst_HostCli::firstStartKeepsItsFilesPrivate()
{
    // The call history and the settings are the user's alone, whatever the umask.
    const mode_t previous = ::umask(022);
    // The host inherits the umask set above. With 022, files created with the usual modes would be
    // 0644 and folders 0755, so the host has to ask for less itself. No --device-db is given, so
    // the default database under XDG_DATA_HOME is the one checked.
    const Run r =
        run({QStringLiteral("--screenshot"), m_tmp->filePath(QStringLiteral("s.png"))}, baseEnv());
    ::umask(previous);
    QVERIFY2(r.exitCode == ExitOk, qPrintable(r.err));
    // lstat looks at the entry itself and does not follow a link. The mask drops the file type, so
    // 0100600 becomes 0600 and prints as "600" in base 8. A missing file gives -1, which matches
    // neither expected text.
    const auto mode = [](const QString &path) {
        struct stat st;
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777)
                                                                      : -1;
    };
    // None of these folders exists before the run, so their modes are the ones the host gave them.
    const QStringList folders{QStringLiteral("config"), QStringLiteral("config/dialbridge"),
                              QStringLiteral("data"), QStringLiteral("data/dialbridge")};
    for (const QString &folder : folders)
        QCOMPARE(QString::number(mode(m_tmp->filePath(folder)), 8), QStringLiteral("700"));
    const QStringList files{QStringLiteral("config/dialbridge/host.ini"),
                            QStringLiteral("data/dialbridge/device.db"),
                            QStringLiteral("data/dialbridge/device.db-lock")};
    for (const QString &file : files)
        QCOMPARE(QString::number(mode(m_tmp->filePath(file)), 8), QStringLiteral("600"));
}

void tst_HostCli::libraryInTheCurrentFolderIsNotLoaded()
{
    // Libraries found only in the system's folders, planted in the folder the host is started
    // from: an empty run path entry would load them from there.
    const QString planted = m_tmp->filePath(QStringLiteral("planted"));
    QVERIFY(QDir().mkpath(planted));
    const QString marker = m_tmp->filePath(QStringLiteral("planted-was-loaded"));
    // The Qt name is put together from the major version: for 6 it is libQt6Core.so.6.
    for (const char *name :
         {"libgcc_s.so.1", "libstdc++.so.6",
          "libQt" QT_STRINGIFY(QT_VERSION_MAJOR) "Core.so." QT_STRINGIFY(QT_VERSION_MAJOR)}) {
        QVERIFY(QFile::copy(QStringLiteral(PLANTED_LIBRARY),
                            planted + QLatin1Char('/') + QLatin1String(name)));
    }
    QProcessEnvironment env = baseEnv();
    env.insert(QStringLiteral("PLANTED_MARKER"), marker);
    // The loader resolves these libraries before main runs, so the shortest command is enough. A
    // planted library would end the process with status 99 and leave the marker.
    const Run r = run({QStringLiteral("--version")}, env, planted);
    QVERIFY2(r.exitCode == ExitOk, qPrintable(r.err));
    QVERIFY2(r.out.startsWith(QStringLiteral("dialbridge-host ")), qPrintable(r.out));
    QVERIFY(!QFile::exists(marker));
}

void tst_HostCli::runPathsHaveNoEmptyEntry()
{
    // The paths can only be read with this tool, so the test is skipped, not failed, where it is
    // absent.
    const QString readelf = QStandardPaths::findExecutable(QStringLiteral("readelf"));
    if (readelf.isEmpty())
        QSKIP("readelf is not installed");
    const QDir home(QStringLiteral(HOST_HOME));
    QStringList binaries{
        home.filePath(QStringLiteral("bin/dialbridge-host")),
        home.filePath(QStringLiteral("plugins/CallLogUIPlugin/libCallLogUIPlugin.so"))};
    // The libraries are listed from the folder, so one added later is covered without a change
    // here.
    for (const QString &library : QDir(home.filePath(QStringLiteral("lib")))
                                      .entryList({QStringLiteral("*.so")}, QDir::Files))
        binaries << home.filePath(QStringLiteral("lib/") + library);
    for (const QString &binary : binaries) {
        QProcess process;
        process.start(readelf, {QStringLiteral("-d"), binary});
        QVERIFY(process.waitForFinished());
        const QString dynamic = QString::fromUtf8(process.readAllStandardOutput());
        // Matches both the older RPATH and the newer RUNPATH entry. For "(RUNPATH) Library
        // runpath: [$ORIGIN/../lib]" the third capture is $ORIGIN/../lib.
        const QRegularExpression runPath(
            QStringLiteral("R(UN)?PATH\\)\\s+Library r(un)?path: \\[(.*)\\]"));
        // A binary without a run path gives no match and passes, since it has no entry that could
        // be empty.
        auto it = runPath.globalMatch(dynamic);
        while (it.hasNext()) {
            const QString entries = it.next().captured(3);
            // split() keeps empty parts: "a::b" gives "a", "" and "b", a colon at either end gives
            // an empty part there, and empty brackets give a single empty part. Each of these
            // fails the check.
            for (const QString &entry : entries.split(QLatin1Char(':')))
                QVERIFY2(!entry.isEmpty(), qPrintable(binary + QStringLiteral(": ") + entries));
        }
    }
}

// The host runs as a process of its own, so the test program needs no GUI application and no
// display for itself.
QTEST_GUILESS_MAIN(tst_HostCli)
#include "tst_hostcli.moc"
