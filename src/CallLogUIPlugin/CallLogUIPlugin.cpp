/*
 * Passes the host's calls on to the call log window and its data service, two singletons that the
 * constructor fetches. Init sets up the window, registers the device callbacks and subscribes to
 * phone book changes, each behind its own flag so that a repeated Init does only what is still
 * open. Later events arrive through Notify, which turns a notification id into a window call; a
 * phone book change the window does not apply at once waits in a flag until ShowWindow. After
 * OnDestroy, ShowWindow returns false and Notify returns -1, since nothing but the constructor
 * fetches the window.
 */
#include "CallLogUIPlugin.h"

#include "CallLogDlg.h"
#include "CallLogLogic.h"
#include "CallLogTrace.h"

#include <host/PluginContainer.h>
#include <host/PluginIds.h>
#include <host/Startup.h>

#include <QtCore/QByteArray>
#include <QtCore/QSysInfo>
#include <QtWidgets/QWidget>

namespace {

// The plug-in's identity towards the host and the notification service; built when the
// library is loaded, released when it is unloaded.
const QString s_pluginClsid = QString::fromLatin1(HostIds::CallLogClsid);

constexpr int PluginVersion = 0x101;
constexpr int PluginType = 0;

} // namespace

CCallLogUIPlugin::CCallLogUIPlugin()
    : QObject(nullptr),
      m_lastError(0),
      m_rect(),
      m_window(nullptr),
      m_logic(nullptr),
      m_smsPlugin(nullptr),
      m_namesRefreshPending(false),
      m_isShown(false),
      m_windowInitialised(false),
      m_subscribed(false),
      m_registered(false)
{
    CALLLOG_PLUGIN_START();
    // The window's constructor creates the data service, which reads Config.xml.
    m_window = CallLogDlg::GetInstance();
    m_logic = CallLogLogic::Instance();
    CALLLOG_PLUGIN_END();
}

CCallLogUIPlugin::~CCallLogUIPlugin()
{
    CALLLOG_PLUGIN_START();
    // The singletons outlive this object; only OnDestroy deletes them.
    if (m_window) {
        // A QWidget is deleted together with its parent, so the window is detached here to keep a
        // host widget from taking the singleton with it.
        m_window->setParent(nullptr);
    }
    m_window = nullptr;
    m_logic = nullptr;
    m_smsPlugin = nullptr;
    CALLLOG_PLUGIN_END();
}

void CCallLogUIPlugin::Release()
{
    CALLLOG_PLUGIN_START();
    CALLLOG_PLUGIN_END();
}

int CCallLogUIPlugin::GetLastError()
{
    return m_lastError;
}

void CCallLogUIPlugin::OnDestroy()
{
    CALLLOG_PLUGIN_START();
    // The window's destructor also destroys the data service.
    CallLogDlg::Destroy();
    m_window = nullptr;
    m_logic = nullptr;
    m_windowInitialised = false;
    m_registered = false; // the data service went with the window
    CALLLOG_PLUGIN_END();
}

bool CCallLogUIPlugin::Init()
{
    CALLLOG_PLUGIN_START();
    if (m_window && !m_windowInitialised) {
        m_window->Init();
        m_window->AddListener();
        m_window->setAccessibleTexts(); // SetLanguage sets them again
    }
    // This flag is separate from the window's because UnSDKRegisterEvent clears it alone: after
    // Init, UnSDKRegisterEvent, Init, the callbacks are registered twice in all but the window is
    // set up once.
    if (m_logic && !m_registered) {
        m_logic->RegisterCallBack();
        m_registered = true;
    }
    // Stays false while there is no window, and once true it is not lowered by a later Init.
    m_windowInitialised = m_windowInitialised || !m_window.isNull();

    getSMSPlugin();

    // The steps above are kept when the container is missing: their flags are set, so a later Init
    // that finds a container skips them and goes on to the subscription.
    if (!Startup::GetPluginContainer()) {
        qCDebug(lcCallLogPlugin, "%s: %s: Plugin container is null ", __FILE__, "Init");
        CALLLOG_PLUGIN_RETURNED();
        return false;
    }
    subscribeToPhoneBookChanges();
    CALLLOG_PLUGIN_END();
    return true;
}

void CCallLogUIPlugin::subscribeToPhoneBookChanges()
{
    IPluginContainer *container = Startup::GetPluginContainer();
    if (!container || m_subscribed) {
        return;
    }
    QObject *plugin = container->GetPlugin(QString::fromLatin1(HostIds::NotifyServiceClsid),
                                           HostIds::NotifyServiceCode);
    // The cast gives null both for a missing plug-in and for one without the interface, so the
    // single check below covers both. The flag is then still false, and the next Init tries again.
    INotifyService *service = qobject_cast<INotifyService *>(plugin);
    if (!CALLLOG_REQUIRE(lcCallLogPlugin, service))
        return;
    // Notify must handle the same three ids; one added here alone would end in its default branch.
    for (int id : {HostNotify::PhoneBookChanged1, HostNotify::PhoneBookChanged2,
                   HostNotify::PhoneBookChanged3}) {
        service->Subscribe(s_pluginClsid, id);
    }
    m_subscribed = true;
}

int CCallLogUIPlugin::GetPluginType()
{
    return PluginType;
}

QString CCallLogUIPlugin::GetCLSID()
{
    return s_pluginClsid;
}

int CCallLogUIPlugin::GetVersion()
{
    return PluginVersion;
}

QString CCallLogUIPlugin::GetPluginName()
{
    return QString::fromLatin1(HostIds::CallLogPluginName);
}

bool CCallLogUIPlugin::IsAllowRelease()
{
    return false;
}

void CCallLogUIPlugin::FitSize(const QRect &rect)
{
    CALLLOG_PLUGIN_START();
    if (m_window) {
        m_window->FitSize(rect);
    }
    CALLLOG_PLUGIN_END();
}

bool CCallLogUIPlugin::ShowWindow(QWidget *parent, const QRect &rect)
{
    CALLLOG_PLUGIN_START();
    m_rect = rect;
    if (!m_window) {
        CALLLOG_PLUGIN_RETURNED();
        return false;
    }
    // The window is brought up to date before it appears: network status first, then the video
    // call state, then any names left over from phone book changes.
    pushNetworkStatusFromStatusBar();
    m_window->changeVideoCallStatus();
    if (m_namesRefreshPending) {
        // One refresh serves any number of deferred changes: three notifications while the flag is
        // set still lead to a single call here.
        m_namesRefreshPending = false;
        m_window->updateNameFromPhoneBook();
    }
    m_isShown = true;
    m_window->ShowWindow(parent, rect);
    CALLLOG_PLUGIN_END();
    return true;
}

// The caller must have checked m_window, which is used below without a test. If the container or
// the status bar is missing, the window is simply not told a status.
void CCallLogUIPlugin::pushNetworkStatusFromStatusBar()
{
    IPluginContainer *container = Startup::GetPluginContainer();
    if (!container) {
        return;
    }
    QObject *plugin =
        container->GetPlugin(QString::fromLatin1(HostIds::StatusBarClsid), HostIds::StatusBarCode);
    IStatusBarUI *statusBar = qobject_cast<IStatusBarUI *>(plugin);
    if (!statusBar) {
        return;
    }
    m_window->OnNetworkStatusChanged(statusBar->GetNetworkStatus());
}

bool CCallLogUIPlugin::CheckParameter(const QString &text)
{
    return !text.isEmpty();
}

void CCallLogUIPlugin::Hide()
{
    CALLLOG_PLUGIN_START();
    if (m_window) {
        // Ends the host widget's ownership of the window; QWidget::setParent also hides the widget
        // as a side effect.
        m_window->setParent(nullptr);
        m_window->Hide();
    }
    m_isShown = false;
    CALLLOG_PLUGIN_END();
}

bool CCallLogUIPlugin::IsReady()
{
    return false;
}

bool CCallLogUIPlugin::CheckWindow()
{
    return true;
}

int CCallLogUIPlugin::Notify(int id, int param)
{
    qCDebug(lcCallLogPlugin, "%s: %s: %d: Notification ID - %d", __FILE__, "Notify", __LINE__, id);
    // Only a missing window gives -1; with a window the answer is 0 even for an id that no case
    // handles.
    if (!m_window) {
        CALLLOG_PLUGIN_RETURNED();
        return -1;
    }
    switch (id) {
    case HostNotify::SmsPluginArrived:
        // Looked up anew on this notification, because the messaging plug-in may not have been
        // there during Init. If it still cannot be found, the window keeps its present SMS
        // setting.
        m_smsPlugin = getSMSPlugin();
        if (m_smsPlugin) {
            m_window->SetCanSendSMS(m_smsPlugin->IsSendAvailable());
        }
        break;
    case HostNotify::PhoneBookChanged1:
    case HostNotify::PhoneBookChanged2:
    case HostNotify::PhoneBookChanged3:
        onPhoneBookChanged();
        break;
    case HostNotify::LanguageChanged:
        m_window->SetLanguage();
        break;
    case HostNotify::SmsAvailable:
        m_window->SetCanSendSMS(true);
        break;
    case HostNotify::SmsUnavailable:
        m_window->SetCanSendSMS(false);
        break;
    case HostNotify::NetworkStatus:
        m_window->OnNetworkStatusChanged(param != 0);
        break;
    case HostNotify::ShowMissedCalls:
        m_window->launchCallLog();
        break;
    case HostNotify::ModemStatus:
        m_window->OnModemStatusChanged(param != 0);
        break;
    case HostNotify::LaunchCallLogFromCall:
        qCDebug(lcCallLogPlugin, "%s: %s: %d: NTF_LAUNCHCALLLOG_FROMCALL ", __FILE__, "Notify",
                __LINE__);
        m_window->SelectTreeNode(param);
        break;
    default:
        break;
    }
    CALLLOG_PLUGIN_END();
    return 0;
}

// Relies on Notify having checked m_window. A change applied at once does not clear a mark left by
// an earlier one, so the next ShowWindow still refreshes the names in that case.
void CCallLogUIPlugin::onPhoneBookChanged()
{
    if (!m_window->applyPhoneBookChangeNow(m_isShown)) {
        m_namesRefreshPending = true;
    }
}

ISMSUIService *CCallLogUIPlugin::getSMSPlugin()
{
    IPluginContainer *container = Startup::GetPluginContainer();
    if (!container) {
        qCDebug(lcCallLogPlugin, "%s: %s: %s:Get plugin container error", __FILE__, "getSMSPlugin",
                CallLogTrace::timeOfDay().constData());
        return nullptr;
    }
    qCDebug(lcCallLogPlugin, "%s: %s: %s:Get plugin container success", __FILE__, "getSMSPlugin",
            CallLogTrace::timeOfDay().constData());
    QObject *plugin =
        container->GetPlugin(QString::fromLatin1(HostIds::SmsClsid), HostIds::SmsCode);
    if (!plugin) {
        qCDebug(lcCallLogPlugin, "%s: %s: %s:fail to get plugin", __FILE__, "getSMSPlugin",
                CallLogTrace::timeOfDay().constData());
        return nullptr;
    }
    return qobject_cast<ISMSUIService *>(plugin);
}

void CCallLogUIPlugin::UnSDKRegisterEvent()
{
    qCDebug(lcCallLogPlugin, "%s: %s called", __FILE__, "UnSDKRegisterEvent");
    // Unregistering goes through the window, so without one the flag stays as it is; OnDestroy
    // clears it by itself.
    if (m_window) {
        m_window->unSDKRegisterEvent();
        m_registered = false;
    }
    qCDebug(lcCallLogPlugin, "%s: %s exit", __FILE__, "UnSDKRegisterEvent");
}

// Qt 5 and Qt 6 loaders no longer ask for this text (they read the plug-in's metadata); hosts
// that still compare it get the same facts: Qt version and debug flag this library was built
// with, and a build key naming the architecture, ABI and compiler.
extern "C" const char *qt_plugin_query_verification_data()
{
    // Built on the first call and kept in a static, so the returned pointer stays valid after the
    // function returns and callers must not free it.
    static const QByteArray data = [] {
        QByteArray text("pattern=QT_PLUGIN_VERIFICATION_DATA\nversion=" QT_VERSION_STR "\ndebug=");
#if defined(QT_NO_DEBUG)
        text += "false";
#else
        text += "true";
#endif
        // With GCC 13 on 64-bit x86 Linux the line becomes "buildkey=x86_64 linux
        // x86_64-little_endian-lp64 g++-13 full-config".
        text += "\nbuildkey=" + QSysInfo::buildCpuArchitecture().toLatin1();
#if defined(Q_OS_LINUX)
        text += " linux";
#endif
        text += ' ' + QSysInfo::buildAbi().toLatin1();
#if defined(__clang__)
        // Clang is tested first because it defines __GNUC__ too and would otherwise be reported as
        // g++.
        text += " clang";
#elif defined(__GNUC__)
        text += " g++-" + QByteArray::number(__GNUC__);
#endif
        text += " full-config";
        return text;
    }();
    return data.constData();
}
