#ifndef HOST_APP_HOSTSESSION_H
#define HOST_APP_HOSTSESSION_H

#include "DeviceDatabase.h"

#include <QtCore/QString>

#include <memory>

class HostWindow;
class ModemHost;
class PeerSet;
class PluginHost;

// One run of the host: device database, container with the reference peers, the plug-in and
// the main window, started in that order and stopped in reverse.
class HostSession
{
public:
    struct Config
    {
        QString deviceDb;        // absolute path; empty: the default database
        QString settingsFile;    // empty: the default settings file
        bool interactive = true; // peers open real dialogs; off for screenshots and tests
        QString language;        // empty: the one chosen last time, else English
        // "embedded" or "modemmanager"; empty: [device] source= of the settings, else
        // embedded.
        QString deviceSource;
        // The bus ModemManager is on, as a D-Bus address; empty: the system bus (or the
        // address in DIALBRIDGE_MODEMMANAGER_BUS).
        QString modemBus;
    };

    HostSession();
    ~HostSession();
    HostSession(const HostSession &) = delete;
    HostSession &operator=(const HostSession &) = delete;

    // Starts everything; on failure error names what and where, and exitCode is one of
    // HostOptions::ExitCode. Whatever was started is stopped again.
    bool start(const Config &config, QString *error, int *exitCode);
    // The ordered shutdown: the plug-in first, the database last. Idempotent.
    void stop();

    HostWindow *window() const { return m_window.get(); }
    PluginHost *plugin() const { return m_plugin.get(); }
    PeerSet *peers() const { return m_peers.get(); }
    // The real modem's side of the host; null with the embedded device.
    ModemHost *modem() const { return m_modem.get(); }
    const DeviceDatabase &database() const { return m_database; }

private:
    // The host over a real modem: its panel in the window, the modem followed on modemBus
    // (empty: DIALBRIDGE_MODEMMANAGER_BUS, else the system bus).
    bool startModem(const QString &modemBus, QString *error);
    // Opens the device database; a damaged one is offered to be moved aside when a person
    // is there to answer.
    bool openDatabase(const QString &db, bool useDefault, bool seed, bool interactive,
                      QString *error);
    // Tells a person why the host cannot start: another process has the database.
    static void showInUse(const QString &db, const QString &reason);
    // The database file or its folder when the user cannot write it; empty when all is well
    // or the file does not exist yet.
    static QString unwritablePart(const QString &db);

    DeviceDatabase m_database;
    std::unique_ptr<PeerSet> m_peers;
    std::unique_ptr<PluginHost> m_plugin;
    std::unique_ptr<HostWindow> m_window;
    std::unique_ptr<ModemHost> m_modem;
    QString m_readOnlyPath; // what cannot be written, when the history is read-only
};

// Unread missed calls the device holds now; 0 when it cannot tell.
int deviceUnreadMissedCalls();

#endif // HOST_APP_HOSTSESSION_H
