#ifndef HOST_APP_HOSTOPTIONS_H
#define HOST_APP_HOSTOPTIONS_H

#include <QtCore/QString>
#include <QtCore/QStringList>

// What the command line asked for, checked before anything is opened or loaded.
struct HostOptions
{
    enum class Outcome {
        Run,         // start the host
        ShowHelp,    // --help: print the help text and exit 0
        ShowVersion, // --version
        Error        // bad arguments: print error and exit with ExitUsage
    };

    // Exit statuses of the application, so scripts can tell failures apart.
    enum ExitCode {
        ExitOk = 0,
        ExitUsage = 2,      // unknown option, missing value, unusable path
        ExitDatabase = 3,   // the device database cannot be opened
        ExitPlugin = 4,     // the call log plug-in cannot be found, loaded or started
        ExitScreenshot = 5, // the screenshot cannot be written
        ExitNoDisplay = 6   // no display to show the window on (and no --screenshot)
    };

    Outcome outcome = Outcome::Run;
    QString error;      // with Outcome::Error: what was wrong, naming the option and path
    QString helpText;   // filled for ShowHelp
    QString deviceDb;   // absolute path; empty means the default database
    QString screenshot; // absolute path; empty means show the window normally
    QString language;   // "en", "de" or "ar"; empty means the one chosen last time
    // "embedded" or "modemmanager"; empty means [device] source= of the settings.
    QString deviceSource;
    // --time-startup: show the window, print how long until it was painted, and exit.
    bool timeStartup = false;
    bool verbose = false;

    // Parses arguments (argv[0] first) and checks the paths they name.
    static HostOptions parse(const QStringList &arguments);

    // The device sources --device takes, the default first.
    static QStringList deviceSources();

    // Languages the host offers, in menu order.
    static QStringList languages();

    // Checks a database file path: absolute result in resolved, or a message in error.
    static bool checkDatabasePath(const QString &path, QString *resolved, QString *error);
    // Checks that a PNG can be written at path.
    static bool checkScreenshotPath(const QString &path, QString *resolved, QString *error);
};

#endif // HOST_APP_HOSTOPTIONS_H
