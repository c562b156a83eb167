#include "HostSession.h"

#include "DevicePanel.h"
#include "HostLog.h"
#include "HostOptions.h"
#include "HostSettings.h"
#include "HostText.h"
#include "HostWindow.h"
#include "ModemHost.h"
#include "PluginHost.h"

#include <Peers.h>

#include <devservice/devservice_control.h>
#include <host/Change.h>
#include <host/PluginIds.h>
#include <host/Startup.h>

#include <host/CommonUtils.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QMessageBox>

#include <fcntl.h>
#include <unistd.h>

namespace {
// Lookup code of the call log in the host's container (the code of UI plug-ins).
constexpr int kCallLogCode = 4097;

// Without HOME the user's folders would resolve to the file system's root.
bool homeKnown(const HostSession::Config &config, QString *error)
{
    const bool noHome = qEnvironmentVariableIsEmpty("HOME");
    if (noHome
        && ((config.settingsFile.isEmpty() && qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
            || (config.deviceDb.isEmpty() && qEnvironmentVariableIsEmpty("XDG_DATA_HOME")))) {
        *error = QStringLiteral("HOME is not set, so the user's folders for the settings and the "
                                "device database are not known; set HOME (or XDG_CONFIG_HOME "
                                "and XDG_DATA_HOME)");
        return false;
    }
    return true;
}

bool useSettings(const HostSession::Config &config, QString *error)
{
    if (!homeKnown(config, error))
        return false;
    const QString settings =
        config.settingsFile.isEmpty() ? HostSettings::defaultFile() : config.settingsFile;
    return HostSettings::use(settings, error);
}

void applyRegion()
{
    // Numbers without a country code are read as this region's when calls are matched
    // with the phone book ([device] region=DE); empty: the locale's.
    const QString region =
        CommonUtils::GetSettings(QStringLiteral("device"), QStringLiteral("region")).trimmed();
    if (DSC_SetRegion(region.toUpper().toUtf8().constData()) != DSC_OK) {
        qCWarning(lcHostApp) << "unknown region" << region
                             << "in the settings; numbers are read as the locale's";
        DSC_SetRegion(nullptr);
    }
}

void applyLanguage(const QString &asked)
{
    // Every text from the first box on is in the chosen language: the one asked for, else the
    // one chosen last time.
    QString language = (asked.isEmpty() ? HostSettings::language() : asked).toLower();
    if (!HostOptions::languages().contains(language))
        language = QStringLiteral("en");
    if (language != Change::Language() && !Change::SetLanguage(language))
        qCWarning(lcHostApp) << "no translation for" << language;
    if (!asked.isEmpty() && asked != HostSettings::language())
        HostSettings::setLanguage(Change::Language());
}

QString chooseDeviceSource(const QString &asked)
{
    // The device: the embedded one over the database, or the modem ModemManager drives
    // ([device] source=modemmanager).
    QString source = asked;
    if (source.isEmpty())
        source = CommonUtils::GetSettings(QStringLiteral("device"), QStringLiteral("source"))
                     .trimmed()
                     .toLower();
    if (!source.isEmpty() && !HostOptions::deviceSources().contains(source)) {
        qCWarning(lcHostApp) << "unknown device source" << source
                             << "in the settings; the embedded device is used";
        source.clear();
    }
    return source;
}

// A real modem's calls have a database of their own, never mixed with the demo history.
QString databasePath(const QString &asked, bool modem)
{
    if (!asked.isEmpty())
        return asked;
    return modem
               ? QFileInfo(DeviceDatabase::defaultPath()).dir().filePath(QStringLiteral("modem.db"))
               : DeviceDatabase::defaultPath();
}

} // namespace

int deviceUnreadMissedCalls()
{
    // Counted by the device: reading the whole missed list for it takes seconds at a million
    // calls, before the plug-in has even started.
    int unread = 0;
    if (DSC_CountUnread(UTPS_CALLLOG_MISSED, &unread) != DSC_OK)
        return 0;
    return unread;
}

HostSession::HostSession() = default;

HostSession::~HostSession()
{
    stop();
}

bool HostSession::start(const Config &config, QString *error, int *exitCode)
{
    stop();
    *exitCode = HostOptions::ExitOk;

    if (!useSettings(config, error)) {
        *exitCode = HostOptions::ExitUsage;
        return false;
    }

    applyRegion();
    applyLanguage(config.language);

    const QString source = chooseDeviceSource(config.deviceSource);
    const bool modem = source == QLatin1String("modemmanager");
    if (modem && !DSC_ModemSupported()) {
        *error = QStringLiteral("--device modemmanager: this build of dialbridge-host has no "
                                "ModemManager support (it was built without libmm-glib)");
        *exitCode = HostOptions::ExitUsage;
        return false;
    }

    const bool useDefault = config.deviceDb.isEmpty();
    const QString db = databasePath(config.deviceDb, modem);
    if (!openDatabase(db, useDefault, !modem, config.interactive, error)) {
        *exitCode = HostOptions::ExitDatabase;
        return false;
    }

    IPluginContainer *container = Startup::CreatePluginContainer();
    m_peers.reset(Peers::RegisterAll(container));
    if (!m_peers) {
        *error = QStringLiteral("the host's plug-in container could not take the peers");
        *exitCode = HostOptions::ExitPlugin;
        stop();
        return false;
    }
    m_peers->setInteractive(config.interactive);
    CommonUtils::SetHistoryReadOnly(m_database.isReadOnly());
    // Counted before the plug-in starts, so its own first reads are the journal's first lines.
    m_peers->statusBar()->setUnreadMissedCalls(deviceUnreadMissedCalls());
    m_peers->statusBar()->setNetworkStatus(true);

    m_plugin = std::make_unique<PluginHost>();
    if (!m_plugin->load(error)) {
        *exitCode = HostOptions::ExitPlugin;
        stop();
        return false;
    }
    container->RegisterPlugin(QLatin1String(HostIds::CallLogClsid), kCallLogCode,
                              m_plugin->instance());

    m_window = std::make_unique<HostWindow>(m_plugin.get(), m_peers.get());
    m_window->setDatabasePath(db);
    if (m_database.isReadOnly())
        m_window->setHistoryReadOnly(m_readOnlyPath);
    m_window->devicePanel()->loadKnownNumbers();
    if (modem && !startModem(config.modemBus, error)) {
        *exitCode = HostOptions::ExitUsage;
        stop();
        return false;
    }
    DSC_JournalClear();

    if (!m_plugin->init(error)) {
        *exitCode = HostOptions::ExitPlugin;
        stop();
        return false;
    }
    if (m_modem)
        m_modem->announce();
    else
        m_window->devicePanel()->announceState();
    m_window->showCallLog();
    qCDebug(lcHostApp) << "host started on" << db << (modem ? "with ModemManager" : "");
    return true;
}

bool HostSession::startModem(const QString &modemBus, QString *error)
{
    // Started before the plug-in, so that its first reads find the modem's state.
    m_modem = std::make_unique<ModemHost>(m_plugin.get(), m_peers.get(), m_window.get());
    m_window->useModemPanel(m_modem->panel());
    QString bus = modemBus;
    if (bus.isEmpty())
        bus = qEnvironmentVariable("DIALBRIDGE_MODEMMANAGER_BUS");
    return m_modem->start(bus, error);
}

bool HostSession::openDatabase(const QString &db, bool useDefault, bool seed, bool interactive,
                               QString *error)
{
    int status = DSC_OK;
    m_readOnlyPath = unwritablePart(db);
    if (!m_readOnlyPath.isEmpty()) {
        // Opened for writing, each change would be refused on its own; read-only, the window
        // says so once and offers none.
        qCWarning(lcHostApp) << "the device database can only be read:" << m_readOnlyPath
                             << "cannot be written";
        return m_database.openReadOnly(db, error, &status);
    }
    if (m_database.open(db, useDefault, seed, error, &status))
        return true;
    // Another process's database is not ours to touch, and an unattended run cannot ask.
    if (status == DSC_ERR_IN_USE && interactive) {
        showInUse(db, *error);
        return false;
    }
    if (status != DSC_ERR_CORRUPT || !interactive)
        return false;
    const QString shown = QDir::toNativeSeparators(db);
    // The box names the file the database is moved to, and it goes there or nowhere.
    const QString target = DeviceDatabase::asideName(db);
    const int answer = CommonUtils::ShowMessage(
        QMessageBox::Warning, nullptr, HostTr::tr("Device database damaged"),
        HostTr::tr("The device database %1 is damaged or is not a device database, so the call "
                   "history cannot be shown.\n\nMove it aside (it is kept as %2) and start with "
                   "an empty database?")
            .arg(hostLeftToRight(shown), hostLeftToRight(QDir::toNativeSeparators(target))),
        QStringLiteral("IDS_YES"), QStringLiteral("IDS_NO"), QString(), true, Qt::WindowFlags(),
        nullptr, *error, false);
    if (answer != QMessageBox::Yes)
        return false;
    if (!DeviceDatabase::moveAside(db, target, error))
        return false;
    qCWarning(lcHostApp) << "moved the damaged device database aside to" << target;
    // Empty as promised: the demo history is for a first start, not for a recovery.
    return m_database.open(db, useDefault, false, error, &status);
}

QString HostSession::unwritablePart(const QString &db)
{
    // The user's own rights (not the real user's, as access() would check): a database that
    // exists but that the user may not change, or whose folder cannot take its journal.
    const QFileInfo file(db);
    if (!file.exists())
        return QString();
    if (::faccessat(AT_FDCWD, QFile::encodeName(db).constData(), W_OK, AT_EACCESS) != 0)
        return db;
    const QString folder = file.absolutePath();
    if (::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return folder;
    return QString();
}

void HostSession::showInUse(const QString &db, const QString &reason)
{
    // Started from the menu, nobody reads standard error: the reason is told in a box too.
    static const QRegularExpression holderPattern(
        QStringLiteral("in use by process (\\d+)(?: \\(([^)]*)\\))?"));
    const QRegularExpressionMatch holder = holderPattern.match(reason);
    const QString shown = hostLeftToRight(QDir::toNativeSeparators(db));
    QString text;
    if (!holder.hasMatch()) {
        text = HostTr::tr("The device database %1 is in use by another program. Only one program "
                          "can use it at a time: close the other one first.")
                   .arg(shown);
    } else {
        const QString process =
            holder.captured(2).isEmpty()
                ? QLocale().toString(holder.captured(1).toLongLong())
                : QStringLiteral("%1, %2").arg(hostLeftToRight(holder.captured(2)),
                                               QLocale().toString(holder.captured(1).toLongLong()));
        text = HostTr::tr("The device database %1 is in use by another program (%2). Only one "
                          "program can use it at a time: close the other one first.")
                   .arg(shown, process);
    }
    CommonUtils::ShowMessage(QMessageBox::Critical, nullptr,
                             HostTr::tr("DialBridge is already running"), text,
                             QStringLiteral("IDS_OK"), QString(), QString(), true,
                             Qt::WindowFlags(), nullptr, QString(), false);
}

void HostSession::stop()
{
    // The modem first: nothing it reports may reach a plug-in that is going.
    m_modem.reset();
    if (m_plugin)
        m_plugin->shutdown();
    m_window.reset();
    m_plugin.reset();
    if (IPluginContainer *container = Startup::GetPluginContainer())
        container->UnregisterAll();
    m_peers.reset();
    Startup::ShutdownPluginContainer();
    m_database.close();
    CommonUtils::SetHistoryReadOnly(false);
}
