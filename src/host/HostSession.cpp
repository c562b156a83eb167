#include "HostSession.h"

#include "DevicePanel.h"
#include "HostLog.h"
#include "HostOptions.h"
#include "HostSettings.h"
#include "HostWindow.h"
#include "PluginHost.h"

#include <Peers.h>

#include <devservice/devservice_control.h>
#include <host/Change.h>
#include <host/PluginIds.h>
#include <host/Startup.h>

#include <QtCore/QDir>

namespace {
// Lookup code of the call log in the host's container (the code of UI plug-ins).
constexpr int kCallLogCode = 4097;
} // namespace

int deviceUnreadMissedCalls()
{
    _UTPS_ST_CALL_LOG* logs = nullptr;
    int count = 0;
    if (UTPS_CallLogSrv_GetCallLogByType(UTPS_CALLLOG_MISSED, &logs, &count) != DSC_OK)
        return 0;
    int unread = 0;
    for (int i = 0; i < count; ++i) {
        if (logs[i].unread)
            ++unread;
    }
    UTPS_CallLogSrv_ReleaseCallLog(logs);
    return unread;
}

HostSession::HostSession() = default;

HostSession::~HostSession()
{
    stop();
}

bool HostSession::start(const Config& config, QString* error, int* exitCode)
{
    stop();
    *exitCode = HostOptions::ExitOk;

    const QString settings =
        config.settingsFile.isEmpty() ? HostSettings::defaultFile() : config.settingsFile;
    if (!HostSettings::use(settings, error)) {
        *exitCode = HostOptions::ExitUsage;
        return false;
    }

    const bool useDefault = config.deviceDb.isEmpty();
    const QString db = useDefault ? DeviceDatabase::defaultPath() : config.deviceDb;
    if (!m_database.open(db, useDefault, error)) {
        *exitCode = HostOptions::ExitDatabase;
        return false;
    }

    IPluginContainer* container = Startup::CreatePluginContainer();
    m_peers.reset(Peers::RegisterAll(container));
    if (!m_peers) {
        *error = QStringLiteral("the host's plug-in container could not take the peers");
        *exitCode = HostOptions::ExitPlugin;
        stop();
        return false;
    }
    m_peers->setInteractive(config.interactive);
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
    m_window->devicePanel()->loadKnownNumbers();
    DSC_JournalClear();

    if (!m_plugin->init(error)) {
        *exitCode = HostOptions::ExitPlugin;
        stop();
        return false;
    }
    m_window->devicePanel()->announceState();
    m_window->showCallLog();

    QString language = config.language.isEmpty() ? HostSettings::language() : config.language;
    if (!HostOptions::languages().contains(language))
        language = QStringLiteral("en");
    if (language != Change::Language())
        m_window->setLanguage(language);
    qCDebug(lcHostApp) << "host started on" << db;
    return true;
}

void HostSession::stop()
{
    if (m_plugin)
        m_plugin->shutdown();
    m_window.reset();
    m_plugin.reset();
    if (IPluginContainer* container = Startup::GetPluginContainer())
        container->UnregisterAll();
    m_peers.reset();
    Startup::ShutdownPluginContainer();
    m_database.close();
}
