/*
 * Sets up the plug-in container, peers and settings that a test runs against, and puts the global
 * state back afterwards. Message requests are recorded in m_messages and answered with m_answer,
 * so no user is needed.
 */
#include "HostFixture.h"

#include <host/Startup.h>

#include <QtCore/QSettings>

HostFixture::HostFixture()
{
    m_container = Startup::CreatePluginContainer();
    m_peers.reset(Peers::RegisterAll(m_container));
    // Saved before the switch, as the destructor restores it.
    m_previousSettingsFile = CommonUtils::SettingsFile();
    CommonUtils::SetSettingsFile(settingsFile());
    setSetting(QStringLiteral("callui"), QStringLiteral("callvoice"), QStringLiteral("1"));
    setSetting(QStringLiteral("callui"), QStringLiteral("callvideo"), QStringLiteral("1"));
    CommonUtils::SetMiniMode(false);
    CommonUtils::SetMessageResponder([this](const MessageRequest &request) {
        m_messages.append(request);
        return m_answer;
    });
}

HostFixture::~HostFixture()
{
    // The responder captures this, so it is removed before the members it uses go away; the peers
    // are then released before their container shuts down.
    CommonUtils::SetMessageResponder({});
    m_peers.reset();
    Startup::ShutdownPluginContainer();
    CommonUtils::SetSettingsFile(m_previousSettingsFile);
    CommonUtils::SetMiniMode(false);
}

void HostFixture::removePeer(const char *clsid)
{
    m_peers->unregisterPeer(m_container, QLatin1String(clsid));
}

QString HostFixture::settingsFile() const
{
    return m_dir.filePath(QStringLiteral("host.ini"));
}

void HostFixture::setSetting(const QString &group, const QString &key, const QString &value)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.beginGroup(group);
    settings.setValue(key, value);
    // Writes the file now, so that other readers of it see the value.
    settings.sync();
}

void HostFixture::removeSetting(const QString &group, const QString &key)
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.beginGroup(group);
    settings.remove(key);
    settings.sync();
}
