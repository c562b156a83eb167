/*
 * Builds the host's main window around the plug-in: a call log page and a connection page, two
 * docks, the menus and the status bar. Device signals update the cached connection, network and
 * state members, and the status labels and the connection text are then rebuilt from them. Page
 * changes, minimising and closing decide when the plug-in is shown or hidden in its frame. Widgets
 * are created without texts and filled in by retranslate(), which a language change runs again.
 * The plug-in host must exist for the window's whole life, while the peers may be null.
 */
#include "HostWindow.h"

#include "DevicePanel.h"
#include "HostLog.h"
#include "HostSettings.h"
#include "HostText.h"
#include "JournalView.h"
#include "ModemPanel.h"
#include "PluginHost.h"

#include <Peers.h>

#include <host/Change.h>
#include <host/CommonUtils.h>
#include <host/PluginIds.h>

#include <QActionGroup>
#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtGui/QCloseEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

struct Language
{
    const char *code;
    const char *name; // in its own language, so it can be found whatever is shown
};

// Each row becomes one entry of the language menu. The code travels as the action's data to
// setLanguage(), and the name is read as UTF-8.
const Language kLanguages[] = {
    {"en", "English"},
    {"de", "Deutsch"},
    {"ar", "\xd8\xa7\xd9\x84\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a\xd8\xa9"}, // Arabic
};

// The values are tab indexes, so they must match the order of the addTab() calls in buildPages().
enum Page { CallLogPage = 0, ConnectionPage = 1 };

} // namespace

PluginFrame::PluginFrame(PluginHost *plugin, QWidget *parent)
    : QFrame(parent),
      m_plugin(plugin)
{
    setObjectName(QStringLiteral("DialBridgeHost_PluginFrame"));
    setFrameShape(QFrame::NoFrame);
}

PluginFrame::~PluginFrame()
{
    // The plug-in's window stays a (hidden) child after Hide; it belongs to the plug-in, which
    // deletes it in OnDestroy, so the frame must not take it along.
    const QList<QWidget *> children =
        findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    // findChildren() returned a list of its own, so unparenting inside the loop does not disturb
    // the iteration. It has to happen here, before the base class destructor deletes the remaining
    // children.
    for (QWidget *child : children)
        child->setParent(nullptr);
}

void PluginFrame::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The frame has no layout to size the plug-in's window, so each resize passes the new inner
    // rectangle on.
    m_plugin->fitSize(contentsRect());
}

HostWindow::HostWindow(PluginHost *plugin, PeerSet *peers, QWidget *parent)
    : QMainWindow(parent),
      m_plugin(plugin),
      m_peers(peers)
{
    setObjectName(QStringLiteral("DialBridgeHost_MainWindow"));
    resize(DefaultWidth, DefaultHeight);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);

    // The order matters: the docks need the pages' window layout less than the menus need the
    // docks, whose toggle actions buildMenus() puts in the View menu.
    buildPages();
    buildDocks();
    buildMenus();

    m_networkLabel = new QLabel(this);
    m_missedLabel = new QLabel(this);
    m_pluginLabel = new QLabel(this);
    for (QLabel *label : {m_networkLabel, m_missedLabel, m_pluginLabel}) {
        // Plain text keeps a plug-in name or a translation from being read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setContentsMargins(6, 0, 6, 0);
    }
    m_networkLabel->setObjectName(QStringLiteral("DialBridgeHost_NetworkStatus"));
    m_missedLabel->setObjectName(QStringLiteral("DialBridgeHost_MissedStatus"));
    statusBar()->addWidget(m_networkLabel);
    statusBar()->addWidget(m_missedLabel);
    statusBar()->addPermanentWidget(m_pluginLabel);

    // Without peers the window still works: the unread count shows as 0 and no network status is
    // passed on.
    if (m_peers) {
        connect(m_peers->statusBar(), &StatusBarPeer::changed, this, &HostWindow::updateStatus);
        m_peers->mainFrame()->setFrame(this);
    }
    // The status bar does not show this flag, so refreshing the connection page is enough.
    connect(m_panel, &DevicePanel::deviceChanged, this, [this](bool connected) {
        m_deviceConnected = connected;
        updateConnectionPage();
    });
    connect(m_panel, &DevicePanel::networkChanged, this, [this](bool available) {
        m_networkAvailable = available;
        // The peer gets the combined answer and not the raw flag: with the SIM removed, an
        // available network is still reported as false.
        if (m_peers)
            m_peers->statusBar()->setNetworkStatus(networkShown());
        updateStatus();
        updateConnectionPage();
    });
    connect(m_panel, &DevicePanel::deviceStateChanged, this,
            [this](DevicePanel::DeviceState state) {
                // Stored as an int and cast back to the enum in networkText(). It must be set
                // before networkShown() is asked below.
                m_deviceState = int(state);
                // The host's status bar answers the call log's question the same way.
                if (m_peers)
                    m_peers->statusBar()->setNetworkStatus(networkShown());
                updateStatus();
                updateConnectionPage();
            });

    // Comes last because it touches every page, dock, menu and label made above.
    retranslate();
}

// Uses m_plugin, so the plug-in host must outlive the window; HostSession declares m_window after
// m_plugin, which destroys them in that order.
HostWindow::~HostWindow()
{
    // The plug-in's window must leave the frame before the frame goes.
    m_plugin->hide();
}

void HostWindow::buildPages()
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("DialBridgeHost_Pages"));
    m_pages->setDocumentMode(true);
    m_frame = new PluginFrame(m_plugin, m_pages);
    m_connectionPage = new QWidget(m_pages);
    auto *layout = new QVBoxLayout(m_connectionPage);
    layout->setContentsMargins(24, 24, 24, 24);
    m_connectionText = new QLabel(m_connectionPage);
    m_connectionText->setTextFormat(Qt::PlainText);
    m_connectionText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // AlignLeading follows the layout direction, so the text starts at the right in a
    // right-to-left language.
    m_connectionText->setAlignment(Qt::AlignTop | Qt::AlignLeading);
    m_connectionText->setWordWrap(true);
    layout->addWidget(m_connectionText);
    layout->addStretch();
    // The call log goes in first to get index 0, the value of CallLogPage.
    m_pages->addTab(m_frame, QString());
    m_pages->addTab(m_connectionPage, QString());

    // What the user must know from the start (a read-only history, settings reset) stays in
    // view above the pages; a status bar message would cover the status and go.
    auto *central = new QWidget(this);
    auto *centralLayout = new QVBoxLayout(central);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);
    m_notice = new QLabel(central);
    m_notice->setObjectName(QStringLiteral("DialBridgeHost_Notice"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setFrameShape(QFrame::StyledPanel);
    m_notice->setContentsMargins(8, 4, 8, 4);
    m_notice->setAutoFillBackground(true);
    m_notice->setBackgroundRole(QPalette::ToolTipBase);
    m_notice->setForegroundRole(QPalette::ToolTipText);
    m_notice->hide();
    centralLayout->addWidget(m_notice);
    // The stretch factor gives the pages all spare height, and the notice takes no more than its
    // text needs.
    centralLayout->addWidget(m_pages, 1);
    setCentralWidget(central);
    // Connected after the tabs are added: adding the first tab already emits currentChanged, and
    // onPageChanged() would then use menu actions that do not exist yet.
    connect(m_pages, &QTabWidget::currentChanged, this, &HostWindow::onPageChanged);
}

void HostWindow::buildDocks()
{
    // Created without a parent; setWidget() below hands it to the dock, which then owns it. The
    // journal view is passed on in the same way.
    m_panel = new DevicePanel(m_plugin, m_peers);
    m_panelDock = new QDockWidget(this);
    m_panelDock->setObjectName(QStringLiteral("DialBridgeHost_DeviceDock"));
    m_panelDock->setWidget(m_panel);
    m_panelDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable
                             | QDockWidget::DockWidgetClosable);
    addDockWidget(Qt::RightDockWidgetArea, m_panelDock);

    m_journal = new JournalView(m_peers ? m_peers->journal() : nullptr);
    m_journalDock = new QDockWidget(this);
    m_journalDock->setObjectName(QStringLiteral("DialBridgeHost_JournalDock"));
    m_journalDock->setWidget(m_journal);
    m_journalDock->setFeatures(m_panelDock->features());
    addDockWidget(Qt::RightDockWidgetArea, m_journalDock);
    tabifyDockWidget(m_panelDock, m_journalDock);
    // A fault is used up by the SDK calls the journal shows; the panel lists what is left.
    connect(m_journal, &JournalView::deviceCallsShown, m_panel, &DevicePanel::showFaults);
    // Docks in one tab group show one at a time, and this puts the device panel in front of the
    // journal.
    m_panelDock->raise();
    // The call log keeps the larger part of the window.
    resizeDocks({m_panelDock}, {DefaultWidth * 3 / 10}, Qt::Horizontal);
}

void HostWindow::useModemPanel(ModemPanel *panel)
{
    // Set before retranslate(), which tests it to title the dock "Modem" and to translate the new
    // panel.
    m_modemPanel = panel;
    // The simulated panel stays (hidden, unparented from the dock) for what reads it.
    m_panelDock->setWidget(panel);
    // The window becomes the owner, so m_panel and the signal connections made to it stay valid
    // until the window goes.
    m_panel->setParent(this);
    m_panel->hide();
    retranslate();
}

// Sets both flags without a signal from the panel. The device state is left as it is, so
// networkText() uses networkAvailable just while that state is Ready.
void HostWindow::setDeviceState(bool connected, bool networkAvailable)
{
    m_deviceConnected = connected;
    m_networkAvailable = networkAvailable;
    updateStatus();
    updateConnectionPage();
}

void HostWindow::buildMenus()
{
    m_fileMenu = menuBar()->addMenu(QString());
    // Quitting goes through close(), so closeEvent() hides the plug-in first.
    m_quit = m_fileMenu->addAction(QString(), this, &QWidget::close);
    m_quit->setShortcut(QKeySequence::Quit);

    m_viewMenu = menuBar()->addMenu(QString());
    // The group is exclusive, so checking one page's action unchecks the other. The actions react
    // to triggered, which setChecked() does not emit, so onPageChanged() can set the marks without
    // starting another page change.
    auto *pages = new QActionGroup(this);
    m_viewCallLog = m_viewMenu->addAction(QString(), this, [this] { showCallLog(); });
    m_viewConnection = m_viewMenu->addAction(QString(), this, &HostWindow::showConnection);
    for (QAction *action : {m_viewCallLog, m_viewConnection}) {
        action->setCheckable(true);
        pages->addAction(action);
    }
    m_viewCallLog->setChecked(true);
    m_viewCallLog->setShortcut(QKeySequence(Qt::ALT | Qt::Key_1));
    m_viewConnection->setShortcut(QKeySequence(Qt::ALT | Qt::Key_2));
    m_viewMenu->addSeparator();
    // The dock supplies this action and keeps its check mark and text in step with the dock's
    // visibility and title.
    m_viewMenu->addAction(m_panelDock->toggleViewAction());
    m_viewMenu->addAction(m_journalDock->toggleViewAction());

    m_languageMenu = menuBar()->addMenu(QString());
    m_languages = new QActionGroup(this);
    for (const Language &language : kLanguages) {
        QAction *action = m_languageMenu->addAction(QString::fromUtf8(language.name));
        action->setCheckable(true);
        action->setData(QLatin1String(language.code));
        action->setObjectName(QStringLiteral("DialBridgeHost_Language_")
                              + QLatin1String(language.code));
        m_languages->addAction(action);
        if (Change::Language() == QLatin1String(language.code))
            action->setChecked(true);
    }
    // triggered comes from a user's choice and not from setChecked(), so the marks setLanguage()
    // corrects do not call it again.
    connect(m_languages, &QActionGroup::triggered, this,
            [this](QAction *action) { setLanguage(action->data().toString()); });

    m_settingsMenu = menuBar()->addMenu(QString());
    m_voiceSetting = m_settingsMenu->addAction(QString());
    m_videoSetting = m_settingsMenu->addAction(QString());
    m_voiceSetting->setCheckable(true);
    m_videoSetting->setCheckable(true);
    // The stored values are loaded before toggled is connected; otherwise filling the menu could
    // write the settings back and show the message.
    m_voiceSetting->setChecked(HostSettings::voiceCallsSupported());
    m_videoSetting->setChecked(HostSettings::videoCallsSupported());
    connect(m_voiceSetting, &QAction::toggled, this, [this](bool on) {
        HostSettings::setVoiceCallsSupported(on);
        statusBar()->showMessage(HostTr::tr("Takes effect at the next start"), 5000);
    });
    connect(m_videoSetting, &QAction::toggled, this, [this](bool on) {
        HostSettings::setVideoCallsSupported(on);
        statusBar()->showMessage(HostTr::tr("Takes effect at the next start"), 5000);
    });

    m_helpMenu = menuBar()->addMenu(QString());
    m_about = m_helpMenu->addAction(QString(), this, &HostWindow::showAbout);
}

// Runs at the end of construction, after a language change and when the modem panel is put in. A
// text added to the window must be set here too, or it stays in the old language. The language
// names are left out because they do not change.
void HostWindow::retranslate()
{
    setWindowTitle(HostTr::tr("DialBridge Call Log"));
    m_pages->setTabText(CallLogPage, HostTr::tr("Call log"));
    m_pages->setTabText(ConnectionPage, HostTr::tr("Connection"));
    m_panelDock->setWindowTitle(m_modemPanel ? HostTr::tr("Modem")
                                             : HostTr::tr("Simulated device"));
    m_journalDock->setWindowTitle(HostTr::tr("Journal"));
    m_fileMenu->setTitle(HostTr::tr("&File"));
    m_quit->setText(HostTr::tr("&Quit"));
    m_viewMenu->setTitle(HostTr::tr("&View"));
    m_viewCallLog->setText(HostTr::tr("&Call log"));
    m_viewConnection->setText(HostTr::tr("C&onnection"));
    m_languageMenu->setTitle(HostTr::tr("&Language"));
    m_settingsMenu->setTitle(HostTr::tr("&Settings"));
    m_voiceSetting->setText(HostTr::tr("Voice calls supported"));
    m_videoSetting->setText(HostTr::tr("Video calls supported"));
    m_helpMenu->setTitle(HostTr::tr("&Help"));
    m_about->setText(HostTr::tr("&About"));
    m_panel->retranslate();
    if (m_modemPanel)
        m_modemPanel->retranslate();
    m_journal->retranslate();
    updateStatus();
    updateConnectionPage();
    updateNotice();
}

void HostWindow::setHistoryReadOnly(const QString &unwritable)
{
    // An empty path removes the line from the notice again.
    m_readOnlyPath = unwritable;
    updateNotice();
}

QString HostWindow::noticeText() const
{
    // isHidden() tells whether the notice itself was hidden, so the text is available even before
    // the window is on screen, when isVisible() would be false.
    return m_notice->isHidden() ? QString() : m_notice->text();
}

void HostWindow::updateNotice()
{
    // Built anew from both causes on each call, so one can go while the other stays. With no lines
    // the label is hidden and takes no space.
    QStringList lines;
    if (!m_readOnlyPath.isEmpty()) {
        lines << HostTr::tr("The call history is read-only: %1 cannot be written. Calls are "
                            "shown, but read marks, deletions and clearing are turned off.")
                     .arg(hostLeftToRight(QDir::toNativeSeparators(m_readOnlyPath)));
    }
    if (!HostSettings::keptBadFile().isEmpty())
        lines << badSettingsText();
    m_notice->setText(lines.join(QLatin1Char('\n')));
    m_notice->setVisible(!lines.isEmpty());
}

// Order matters: the new language is installed first, then saved, then the window's texts are
// renewed, and the plug-in is told last. A failure returns false before anything is saved or
// announced.
bool HostWindow::setLanguage(const QString &language)
{
    if (!Change::SetLanguage(language)) {
        statusBar()->showMessage(HostTr::tr("No translation for %1").arg(language), 5000);
        // The click has already checked the refused entry. If "ar" fails while "de" is in use,
        // this moves the mark back to "de".
        for (QAction *action : m_languages->actions())
            action->setChecked(action->data().toString() == Change::Language());
        return false;
    }
    // A call that did not come from the menu has not moved the check mark, so it is set here.
    for (QAction *action : m_languages->actions())
        action->setChecked(action->data().toString() == language);
    HostSettings::setLanguage(language);
    retranslate();
    m_plugin->notify(HostNotify::LanguageChanged, 0);
    qCDebug(lcHostApp) << "language" << language;
    return true;
}

// Shared by the notice and the connection page. Both test keptBadFile() first, since an empty path
// would leave a gap in the sentence.
QString HostWindow::badSettingsText()
{
    return HostTr::tr("The settings file could not be read (format error). It was kept as %1 and "
                      "the default settings were written.")
        .arg(hostLeftToRight(QDir::toNativeSeparators(HostSettings::keptBadFile())));
}

void HostWindow::setDatabasePath(const QString &path)
{
    m_databasePath = path;
    updateConnectionPage();
}

QString HostWindow::statusNetworkText() const
{
    return m_networkLabel->text();
}

QString HostWindow::statusMissedText() const
{
    return m_missedLabel->text();
}

// Sums the rows of the visible tables at any depth in the frame: tables with 3 and 4 rows give 7.
// A table under a hidden parent is not visible, so the result is 0 while the plug-in is out of
// sight.
int HostWindow::shownCallRows() const
{
    int rows = 0;
    const QList<QTableWidget *> tables = m_frame->findChildren<QTableWidget *>();
    for (const QTableWidget *table : tables) {
        if (table->isVisible())
            rows += table->rowCount();
    }
    return rows;
}

bool HostWindow::networkShown() const
{
    return m_networkAvailable && m_deviceState == int(DevicePanel::DeviceState::Ready);
}

QString HostWindow::networkText() const
{
    // A device that is not ready gives the reason for the missing network and outranks the flag.
    // Ready leaves the switch, and the flag then decides.
    switch (DevicePanel::DeviceState(m_deviceState)) {
    case DevicePanel::DeviceState::SimRemoved:
        return HostTr::tr("Network: none (SIM removed)");
    case DevicePanel::DeviceState::Rejected:
        return HostTr::tr("Network: none (device rejected)");
    case DevicePanel::DeviceState::Disconnected:
        return HostTr::tr("Network: none (no device)");
    case DevicePanel::DeviceState::Ready:
        break;
    }
    return m_networkAvailable ? HostTr::tr("Network: available") : HostTr::tr("Network: none");
}

void HostWindow::updateStatus()
{
    m_networkLabel->setText(networkText());
    const int unread = m_peers ? m_peers->statusBar()->unreadMissedCalls() : 0;
    // QLocale writes the count in the digits of the default locale.
    m_missedLabel->setText(HostTr::tr("Unread missed calls: %1").arg(QLocale().toString(unread)));
    // The version keeps its minor part in the low byte and its major part above it: 0x0102 shows
    // as 1.2. Without a loaded plug-in the label is empty.
    m_pluginLabel->setText(m_plugin->isLoaded() ? QStringLiteral("%1 %2.%3")
                                                      .arg(m_plugin->pluginName())
                                                      .arg(m_plugin->pluginVersion() >> 8)
                                                      .arg(m_plugin->pluginVersion() & 0xff)
                                                : QString());
}

void HostWindow::updateConnectionPage()
{
    QStringList lines;
    lines << (m_deviceConnected ? HostTr::tr("Device: connected")
                                : HostTr::tr("Device: disconnected"));
    // The same text as in the status bar, so the two places cannot word the network state
    // differently.
    lines << networkText();
    lines << QString();
    lines << HostTr::tr("Device database: %1").arg(QDir::toNativeSeparators(m_databasePath));
    if (!m_readOnlyPath.isEmpty())
        lines << HostTr::tr("The device database can only be read.");
    lines << HostTr::tr("Plug-in: %1").arg(QDir::toNativeSeparators(m_plugin->libraryPath()));
    lines << HostTr::tr("Settings: %1").arg(QDir::toNativeSeparators(CommonUtils::SettingsFile()));
    if (!HostSettings::keptBadFile().isEmpty())
        lines << badSettingsText();
    m_connectionText->setText(lines.join(QLatin1Char('\n')));
}

// Returns whether the plug-in is shown. Changing the page runs onPageChanged() before
// setCurrentIndex() returns, so isShown() already holds the result. When the page is already
// current, as at the start, no signal comes and the plug-in has to be shown directly.
bool HostWindow::showCallLog()
{
    if (m_pages->currentIndex() != CallLogPage) {
        m_pages->setCurrentIndex(CallLogPage); // shows it through onPageChanged
        return m_plugin->isShown();
    }
    m_viewCallLog->setChecked(true);
    return m_plugin->show(m_frame, m_frame->contentsRect());
}

void HostWindow::showConnection()
{
    m_pages->setCurrentIndex(ConnectionPage);
}

bool HostWindow::isCallLogShown() const
{
    // Both tests are needed: a minimised window keeps the call log as its current page although
    // the plug-in was hidden.
    return m_pages->currentIndex() == CallLogPage && m_plugin->isShown();
}

// The single place that follows a page change, whether it came from a tab, a menu action or code.
void HostWindow::onPageChanged(int index)
{
    if (index == CallLogPage) {
        m_viewCallLog->setChecked(true);
        m_plugin->show(m_frame, m_frame->contentsRect());
    } else {
        m_viewConnection->setChecked(true);
        m_plugin->hide();
        // Refreshed on opening, so that values without a change signal, such as the plug-in's
        // path, are current.
        updateConnectionPage();
    }
}

void HostWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Other change events pass through. On a restore the plug-in returns if its page is the
    // current one; the connection page leaves it hidden.
    if (event->type() != QEvent::WindowStateChange)
        return;
    // A minimised host hides the plug-in, as when the user switches to another page.
    if (isMinimized())
        m_plugin->hide();
    else if (m_pages->currentIndex() == CallLogPage)
        m_plugin->show(m_frame, m_frame->contentsRect());
}

void HostWindow::closeEvent(QCloseEvent *event)
{
    // The destructor hides the plug-in again later, so hide() has to accept a plug-in that is
    // already hidden.
    m_plugin->hide();
    QMainWindow::closeEvent(event);
}

void HostWindow::showAbout()
{
    // The plug-in's name and version are taken from the status label, so they read the same as in
    // the status bar.
    CommonUtils::ShowMessage(
        QMessageBox::Information, this, HostTr::tr("About DialBridge Call Log"),
        HostTr::tr("DialBridge host %1 with the call log plug-in %2. The device panel simulates "
                   "the modem; the journal shows what the call log asked of the host.")
            .arg(QCoreApplication::applicationVersion(), m_pluginLabel->text()),
        QStringLiteral("IDS_OK"), QString(), QString(), true, Qt::WindowFlags(), nullptr, QString(),
        false);
}
