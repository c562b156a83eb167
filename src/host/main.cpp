// dialbridge-host: the desktop host of the call log plug-in, over a simulated modem.

#include "DevicePanel.h"
#include "HostOptions.h"
#include "HostSession.h"
#include "HostWindow.h"
#include "PluginHost.h"
#include "Screenshot.h"

#include <host/CommonUtils.h>

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <memory>

namespace {

int fail(int code, const QString &message)
{
    std::fprintf(stderr, "dialbridge-host: %s\n", qUtf8Printable(message));
    return code;
}

QStringList argumentList(int argc, char *argv[])
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}

// The device panel reads the numbers it offers after the window is up; an unattended run
// waits for them, so a screenshot shows the panel as a user sees it.
bool waitForNumbers(const DevicePanel *panel, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!panel->areNumbersLoaded() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return panel->areNumbersLoaded();
}

QtMessageHandler g_nextHandler = nullptr;

// Two notes of Qt's platform layer that tell a user of the host nothing: the offscreen
// platform cannot pass size hints on, and the runtime folder Qt falls back to.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg
        && (message == QLatin1String("This plugin does not support propagateSizeHints()")
            || message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))) {
        return;
    }
    g_nextHandler(type, context, message);
}

bool haveDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Answers the options that need no window (--help, --version, a usage error): true with the
// exit code in code when one was answered.
bool answeredWithoutWindow(const HostOptions &options, int *code)
{
    switch (options.outcome) {
    case HostOptions::Outcome::ShowHelp:
        std::fputs(qUtf8Printable(options.helpText), stdout);
        *code = HostOptions::ExitOk;
        return true;
    case HostOptions::Outcome::ShowVersion:
        std::printf("dialbridge-host %s\n", DIALBRIDGE_VERSION);
        *code = HostOptions::ExitOk;
        return true;
    case HostOptions::Outcome::Error:
        *code = fail(HostOptions::ExitUsage,
                     options.error + QStringLiteral("\nTry --help for the options."));
        return true;
    case HostOptions::Outcome::Run:
        break;
    }
    return false;
}

// Without a display only an unattended run goes on, offscreen.
bool chooseDisplay(bool unattended)
{
    if (haveDisplay())
        return true;
    if (!unattended)
        return false;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}

// Every dialbridge.* category is quiet unless asked for; QT_LOGGING_RULES still wins. The
// environment is read once, when logging is first used, so it is set before that.
void setUpLogging(bool verbose)
{
    if (verbose) {
        QByteArray rules = qgetenv("QT_LOGGING_RULES");
        if (!rules.isEmpty())
            rules += ';';
        qputenv("QT_LOGGING_RULES", rules + "dialbridge.*.debug=true");
    } else {
        QLoggingCategory::setFilterRules(QStringLiteral("dialbridge.*.debug=false"));
        g_nextHandler = qInstallMessageHandler(quietPlatformNotes);
    }
}

void nameApplication()
{
    QApplication::setApplicationName(QStringLiteral("dialbridge-host"));
    QApplication::setApplicationVersion(QStringLiteral(DIALBRIDGE_VERSION));
    QApplication::setApplicationDisplayName(QStringLiteral("DialBridge"));
    // Desktops match the window to its menu entry by this name. The icon is the theme's once
    // installed; the copies built into the program stand in for it (in the build tree).
    QGuiApplication::setDesktopFileName(QStringLiteral("dialbridge-host"));
    QIcon builtInIcon;
    const QDir iconSizes(QStringLiteral(":/icons"));
    for (const QString &size : iconSizes.entryList(QDir::Dirs))
        builtInIcon.addFile(iconSizes.filePath(size + QStringLiteral("/apps/dialbridge-host.png")));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("dialbridge-host"), builtInIcon));
}

// Start-up as a user meets it: from the process's start until the window is painted.
int reportStartupTime(HostSession &session, const QElapsedTimer &sinceStart)
{
    HostWindow *window = session.window();
    const bool painted = waitUntilPainted(window, 30000);
    const qint64 shownMs = sinceStart.elapsed();
    if (!painted)
        return fail(HostOptions::ExitScreenshot, QStringLiteral("the window was not shown"));
    std::printf("dialbridge-host: window painted after %lld ms (the plug-in's Init %lld ms, "
                "call list rows shown: %d)\n",
                static_cast<long long>(shownMs), static_cast<long long>(session.plugin()->initMs()),
                window->shownCallRows());
    // Out now, so that whoever reads it can time the line's arrival.
    std::fflush(stdout);
    const bool numbers = waitForNumbers(window->devicePanel(), 120000);
    std::printf("dialbridge-host: device panel numbers %s after %lld ms (%d numbers)\n",
                numbers ? "offered" : "still not read",
                static_cast<long long>(sinceStart.elapsed()),
                window->devicePanel()->knownNumberCount());
    std::fflush(stdout);
    return HostOptions::ExitOk;
}

int takeScreenshot(HostWindow *window, const QString &file)
{
    waitForNumbers(window->devicePanel(), 120000);
    QString error;
    if (!writeScreenshot(window, file, &error))
        return fail(HostOptions::ExitScreenshot, error);
    std::printf("dialbridge-host: wrote %s (%dx%d, call list rows shown: %d)\n",
                qUtf8Printable(file), window->width(), window->height(), window->shownCallRows());
    return HostOptions::ExitOk;
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    // Options are read before any window system is touched: --help, --version and errors
    // must work on a machine without a display.
    const HostOptions options = HostOptions::parse(argumentList(argc, argv));
    int code = HostOptions::ExitOk;
    if (answeredWithoutWindow(options, &code))
        return code;

    const bool screenshot = !options.screenshot.isEmpty();
    const bool unattended = screenshot || options.timeStartup;
    if (!chooseDisplay(unattended)) {
        return fail(HostOptions::ExitNoDisplay,
                    QStringLiteral("no display to show the window on (DISPLAY is not set); "
                                   "use --screenshot FILE or --time-startup to render it "
                                   "offscreen"));
    }
    setUpLogging(options.verbose);

    QApplication app(argc, argv);
    nameApplication();

    if (unattended) {
        // Nobody is there to answer a message box in an unattended run.
        CommonUtils::SetMessageResponder([](const MessageRequest &request) {
            std::fprintf(stderr, "dialbridge-host: message: %s\n", qUtf8Printable(request.text));
            return int(QMessageBox::Ok);
        });
    }

    HostSession session;
    HostSession::Config config;
    config.deviceDb = options.deviceDb;
    config.interactive = !unattended;
    config.language = options.language;
    config.deviceSource = options.deviceSource;
    QString error;
    if (!session.start(config, &error, &code))
        return fail(code, error);

    HostWindow *window = session.window();
    window->show();

    int status = HostOptions::ExitOk;
    if (options.timeStartup) {
        status = reportStartupTime(session, sinceStart);
        if (status != HostOptions::ExitOk)
            return status;
    }
    if (screenshot)
        status = takeScreenshot(window, options.screenshot);
    if (unattended) {
        window->close();
    } else {
        status = app.exec();
    }
    session.stop();
    CommonUtils::SetMessageResponder({});
    return status;
}
