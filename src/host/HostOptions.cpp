/*
 * Turns the command line into a HostOptions value without printing, exiting or opening a database.
 * Parsing runs in stages: syntax first, then help and version, then stray or repeated arguments,
 * and last the option values, where paths are made absolute and checked on disk. The first stage
 * that settles the outcome ends the run, so one error is reported at a time. The path checks are
 * public static functions that hand back either a resolved path or a message.
 */
#include "HostOptions.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace {

// An absolute path also keeps SQLite from reading the name as a URI or as ":memory:". Qt
// would take a name that starts with ':' for one of its resources, so the working folder is
// joined by hand before any QFileInfo sees the name.
QString absoluteClean(const QString &path)
{
    const QString absolute =
        path.startsWith(QLatin1Char('/')) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    // Cleaning works on the text alone: in /home/u, "a/../calls.db" becomes "/home/u/calls.db",
    // and a trailing slash is dropped, so "shots/" is checked as "/home/u/shots".
    return QDir::cleanPath(absolute);
}

// The folder that will hold a new file must already be there and be writable.
bool checkParentFolder(const QString &option, const QFileInfo &file, QString *error)
{
    // Only the immediate parent is looked at, and it is not created when missing. The tests below
    // go from general to specific, so the message names the first thing that is wrong.
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists()) {
        *error = QStringLiteral("%1: the folder %2 does not exist")
                     .arg(option, QDir::toNativeSeparators(folder.absoluteFilePath()));
        return false;
    }
    // Reached when a path runs through a file, as "/home/u/notes.txt/calls.db" does if notes.txt
    // is a regular file.
    if (!folder.isDir()) {
        *error = QStringLiteral("%1: %2 is not a folder")
                     .arg(option, QDir::toNativeSeparators(folder.absoluteFilePath()));
        return false;
    }
    if (!folder.isWritable()) {
        *error = QStringLiteral("%1: the folder %2 is not writable")
                     .arg(option, QDir::toNativeSeparators(folder.absoluteFilePath()));
        return false;
    }
    return true;
}

// The parser's help text names the program from the application object's arguments, and the
// options are parsed before that object exists. Qt 5's parser would crash without one, so a
// core application named after the program stands in for the moment (it needs no display).
QString helpTextNaming(const QCommandLineParser &parser, const QString &program)
{
    if (QCoreApplication::instance())
        return parser.helpText();
    QByteArray name = program.toLocal8Bit();
    char *argv[] = {name.data(), nullptr};
    int argc = 1;
    const QCoreApplication standIn(argc, argv);
    return parser.helpText();
}

// The options as the parser knows them, so that later lookups go through these objects instead of
// repeating the names as strings.
struct HostOptionSet
{
    QCommandLineOption help;
    QCommandLineOption version;
    QCommandLineOption db;
    QCommandLineOption shot;
    QCommandLineOption language;
    QCommandLineOption device;
    QCommandLineOption time;
    QCommandLineOption verbose;
};

// The host's options, added to parser in the order its help lists them.
HostOptionSet addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QStringLiteral("Desktop host of the DialBridge call log plug-in, with a simulated "
                       "modem.\nThe device database defaults to a file in the user's data "
                       "folder, created with a demo history on first start."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption dbOption(
        QStringLiteral("device-db"),
        QStringLiteral("Use the device database FILE (created with a demo history when new)."),
        QStringLiteral("FILE"));
    const QCommandLineOption shotOption(
        QStringLiteral("screenshot"),
        QStringLiteral("Start, let the window settle, write it to FILE as PNG and exit. "
                       "Renders offscreen when there is no display."),
        QStringLiteral("FILE"));
    // The codes in the help text come from languages(), so a new language shows up here by itself.
    // The device sources below are spelled out by hand and need editing along with
    // deviceSources().
    const QCommandLineOption languageOption(
        QStringLiteral("language"),
        QStringLiteral("Start in the language CODE (%1).")
            .arg(HostOptions::languages().join(QStringLiteral(", "))),
        QStringLiteral("CODE"));
    const QCommandLineOption deviceOption(
        QStringLiteral("device"),
        QStringLiteral("The device: embedded (the simulated modem over the device database, the "
                       "default) or modemmanager (the modem ModemManager drives, on the system "
                       "bus; its calls go into modem.db in the data folder unless --device-db "
                       "names another). Overrides [device] source= in host.ini."),
        QStringLiteral("SOURCE"));
    const QCommandLineOption timeOption(
        QStringLiteral("time-startup"),
        QStringLiteral("Start, print how long it took until the window was painted (and the "
                       "plug-in's Init within that), then exit. Renders offscreen when there is "
                       "no display."));
    const QCommandLineOption verboseOption(
        QStringLiteral("verbose"),
        QStringLiteral("Turn on the debug output of every dialbridge.* logging category."));
    parser.addOption(dbOption);
    parser.addOption(shotOption);
    parser.addOption(languageOption);
    parser.addOption(deviceOption);
    parser.addOption(timeOption);
    parser.addOption(verboseOption);
    // Filled by position, and every member has the same type: an order that differs from
    // HostOptionSet would still compile but swap options.
    return {helpOption,     versionOption, dbOption,   shotOption,
            languageOption, deviceOption,  timeOption, verboseOption};
}

// The values of the options given; an error ends the reading with options->outcome Error.
void readValues(const QCommandLineParser &parser, const HostOptionSet &o, HostOptions *options)
{
    // The flags cannot fail, so they are read first and hold even when a value below is refused.
    options->verbose = parser.isSet(o.verbose);
    options->timeStartup = parser.isSet(o.time);
    if (parser.isSet(o.language)) {
        // Case and surrounding blanks are forgiven, so " DE " is read as "de". The device source
        // below is compared exactly as typed, so "Embedded" is an error.
        options->language = parser.value(o.language).trimmed().toLower();
        if (!HostOptions::languages().contains(options->language)) {
            options->outcome = HostOptions::Outcome::Error;
            options->error =
                QStringLiteral("--language: %1 is not one of %2")
                    .arg(options->language, HostOptions::languages().join(QStringLiteral(", ")));
            return;
        }
    }
    if (parser.isSet(o.device)) {
        options->deviceSource = parser.value(o.device);
        if (!HostOptions::deviceSources().contains(options->deviceSource)) {
            options->outcome = HostOptions::Outcome::Error;
            options->error = QStringLiteral("--device: %1 is not one of %2")
                                 .arg(options->deviceSource,
                                      HostOptions::deviceSources().join(QStringLiteral(", ")));
            return;
        }
    }
    // The check writes deviceDb only on success; after a failure it stays empty and the message is
    // in error.
    if (parser.isSet(o.db)
        && !HostOptions::checkDatabasePath(parser.value(o.db), &options->deviceDb,
                                           &options->error)) {
        options->outcome = HostOptions::Outcome::Error;
        return;
    }
    if (parser.isSet(o.shot)
        && !HostOptions::checkScreenshotPath(parser.value(o.shot), &options->screenshot,
                                             &options->error)) {
        options->outcome = HostOptions::Outcome::Error;
        return;
    }
}

} // namespace

// An existing file must be readable and writable, while a new one needs a usable parent folder.
// The folder of an existing file is not tested here; HostSession looks at it when opening and
// falls back to read-only.
bool HostOptions::checkDatabasePath(const QString &path, QString *resolved, QString *error)
{
    const QString option = QStringLiteral("--device-db");
    // An empty deviceDb stands for the default database, so an empty argument is refused here
    // instead of silently selecting that. The trimming serves this test only; blanks in other
    // names are kept.
    if (path.trimmed().isEmpty()) {
        *error = QStringLiteral("%1: the path is empty").arg(option);
        return false;
    }
    const QString absolute = absoluteClean(path);
    const QFileInfo file(absolute);
    if (file.exists()) {
        if (!file.isFile()) {
            *error = QStringLiteral("%1: %2 is not a file")
                         .arg(option, QDir::toNativeSeparators(absolute));
            return false;
        }
        if (!file.isReadable() || !file.isWritable()) {
            *error = QStringLiteral("%1: %2 cannot be read and written")
                         .arg(option, QDir::toNativeSeparators(absolute));
            return false;
        }
    } else if (!checkParentFolder(option, file, error)) {
        return false;
    }
    *resolved = absolute;
    return true;
}

// Unlike the database check, this one tests the parent folder even when the file exists, so an
// existing image in a folder without write permission is refused.
bool HostOptions::checkScreenshotPath(const QString &path, QString *resolved, QString *error)
{
    const QString option = QStringLiteral("--screenshot");
    if (path.trimmed().isEmpty()) {
        *error = QStringLiteral("%1: the path is empty").arg(option);
        return false;
    }
    const QString absolute = absoluteClean(path);
    const QFileInfo file(absolute);
    if (file.exists() && !file.isFile()) {
        *error =
            QStringLiteral("%1: %2 is not a file").arg(option, QDir::toNativeSeparators(absolute));
        return false;
    }
    if (!checkParentFolder(option, file, error))
        return false;
    *resolved = absolute;
    return true;
}

// HostSession checks the settings' source against this list too and compares with "modemmanager"
// literally, so a renamed entry must be changed there as well.
QStringList HostOptions::deviceSources()
{
    return {QStringLiteral("embedded"), QStringLiteral("modemmanager")};
}

// Entries must be lower case, because both the option and HostSession lower-case a code before
// looking it up here.
QStringList HostOptions::languages()
{
    return {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("ar")};
}

HostOptions HostOptions::parse(const QStringList &arguments)
{
    HostOptions options;

    QCommandLineParser parser;
    const HostOptionSet o = addOptions(parser);

    // parse() only reports a failure, where process() would print and exit by itself. An unknown
    // option therefore wins over help: "--help --nope" is an error.
    if (!parser.parse(arguments)) {
        options.outcome = Outcome::Error;
        options.error = parser.errorText();
        return options;
    }
    // Asked before the remaining checks, so "--help extra" or "--help --language xx" still shows
    // the help. Newer Qt versions register help-all as a separate option beside help.
    if (parser.isSet(o.help) || parser.isSet(QStringLiteral("help-all"))) {
        options.outcome = Outcome::ShowHelp;
        const QString program = arguments.isEmpty() ? QStringLiteral("dialbridge-host")
                                                    : QFileInfo(arguments.constFirst()).fileName();
        options.helpText = helpTextNaming(parser, program);
        return options;
    }
    if (parser.isSet(o.version)) {
        options.outcome = Outcome::ShowVersion;
        return options;
    }
    if (!parser.positionalArguments().isEmpty()) {
        options.outcome = Outcome::Error;
        options.error = QStringLiteral("unexpected argument: %1")
                            .arg(parser.positionalArguments().constFirst());
        return options;
    }
    // value() returns the last of several, so "--device-db a.db --device-db b.db" would drop a.db
    // without a word. For the other options that take a value, the last one simply wins.
    if (parser.values(o.db).size() > 1 || parser.values(o.shot).size() > 1) {
        options.outcome = Outcome::Error;
        options.error = QStringLiteral("--device-db and --screenshot may be given only once");
        return options;
    }

    // The outcome is still Run here and stays so unless a value is refused.
    readValues(parser, o, &options);
    return options;
}
