#ifndef HOST_APP_HOSTWINDOW_H
#define HOST_APP_HOSTWINDOW_H

#include <QtWidgets/QFrame>
#include <QtWidgets/QMainWindow>

class DevicePanel;
class JournalView;
class ModemPanel;
class PeerSet;
class PluginHost;
class QAction;
class QActionGroup;
class QDockWidget;
class QLabel;
class QMenu;
class QTabWidget;

// The frame the plug-in's window is embedded in; the plug-in follows every resize.
class PluginFrame : public QFrame
{
    Q_OBJECT

public:
    PluginFrame(PluginHost *plugin, QWidget *parent = nullptr);
    ~PluginFrame() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    PluginHost *m_plugin;
};

// The host's main window: the call log page with the embedded plug-in, a connection page to
// switch to, the device panel and the journal as docks, the menus and the status bar.
class HostWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Room for the call log's four columns beside the device panel in every language.
    static constexpr int DefaultWidth = 1180;
    static constexpr int DefaultHeight = 700;

    HostWindow(PluginHost *plugin, PeerSet *peers, QWidget *parent = nullptr);
    ~HostWindow() override;

    DevicePanel *devicePanel() const { return m_panel; }
    // The read-only panel of a real modem in the device panel's place (the window owns it).
    void useModemPanel(ModemPanel *panel);
    ModemPanel *modemPanel() const { return m_modemPanel; }
    // The device state a real modem reports, for the status bar and the connection page.
    void setDeviceState(bool connected, bool networkAvailable);
    JournalView *journal() const { return m_journal; }
    PluginFrame *pluginFrame() const { return m_frame; }

    // Embeds the plug-in's window (the call log page becomes current).
    bool showCallLog();
    // Switches to the connection page; the plug-in is hidden.
    void showConnection();
    bool isCallLogShown() const;

    // Switches the host and the plug-in to language ("en", "de", "ar"); false when the host
    // has no translation for it.
    bool setLanguage(const QString &language);

    // Rows of the call list the embedded window shows now (0 when none is shown).
    int shownCallRows() const;

    // Shown on the connection page.
    void setDatabasePath(const QString &path);
    // The history can only be read: unwritable (the database or its folder) cannot be
    // written. Told above the pages, in every language.
    void setHistoryReadOnly(const QString &unwritable);
    // What the notice above the pages says now (empty when hidden).
    QString noticeText() const;

    // What the window says when the settings file could not be read and was kept aside.
    static QString badSettingsText();

    QString statusNetworkText() const;
    QString statusMissedText() const;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildPages();
    void buildDocks();
    void retranslate();
    void updateStatus();
    // The network line of the status bar and the connection page, from the device's state.
    QString networkText() const;
    bool networkShown() const;
    void updateConnectionPage();
    void updateNotice();
    void onPageChanged(int index);
    void showAbout();

    PluginHost *m_plugin;
    PeerSet *m_peers;

    QTabWidget *m_pages = nullptr;
    QLabel *m_notice = nullptr;
    QString m_readOnlyPath;
    PluginFrame *m_frame = nullptr;
    QWidget *m_connectionPage = nullptr;
    QLabel *m_connectionText = nullptr;
    DevicePanel *m_panel = nullptr;
    ModemPanel *m_modemPanel = nullptr;
    JournalView *m_journal = nullptr;
    QDockWidget *m_panelDock = nullptr;
    QDockWidget *m_journalDock = nullptr;

    QMenu *m_fileMenu = nullptr;
    QMenu *m_viewMenu = nullptr;
    QMenu *m_languageMenu = nullptr;
    QMenu *m_settingsMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QAction *m_quit = nullptr;
    QAction *m_viewCallLog = nullptr;
    QAction *m_viewConnection = nullptr;
    QAction *m_voiceSetting = nullptr;
    QAction *m_videoSetting = nullptr;
    QAction *m_about = nullptr;
    QActionGroup *m_languages = nullptr;

    QLabel *m_networkLabel = nullptr;
    QLabel *m_missedLabel = nullptr;
    QLabel *m_pluginLabel = nullptr;
    QString m_databasePath;
    bool m_deviceConnected = true;
    int m_deviceState = 0; // DevicePanel::DeviceState
    // The device service starts with network service; the device panel changes it.
    bool m_networkAvailable = true;
};

#endif // HOST_APP_HOSTWINDOW_H
