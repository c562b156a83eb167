#ifndef CALLLOGUIPLUGIN_H
#define CALLLOGUIPLUGIN_H

#include "CallLogExport.h"

#include <host/PeerInterfaces.h>
#include <host/PluginInterfaces.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QString>

class CallLogDlg;
class CallLogLogic;

// The object the host loads: identity, life cycle and host notifications. It holds the window
// and data service singletons without owning them; only OnDestroy destroys them.
class CCallLogUIPlugin : public QObject, public IUIPlugin, public INotify
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "com.ostrel.dialbridgeapp.plugin.IUIPlugin" FILE "CallLogUIPlugin.json")
    // The host's interface casts test these in this order, after the two base class names.
    Q_INTERFACES(IBasePlugin IUIPlugin INotify)

public:
    CCallLogUIPlugin();
    ~CCallLogUIPlugin() override;

    void Release() override;
    int GetLastError() override;
    void OnDestroy() override;
    bool Init() override;
    int GetPluginType() override;
    QString GetCLSID() override;
    int GetVersion() override;
    QString GetPluginName() override;
    bool IsAllowRelease() override;
    void FitSize(const QRect &rect) override;
    bool ShowWindow(QWidget *parent, const QRect &rect) override;
    bool CheckParameter(const QString &text) override;
    void Hide() override;
    bool IsReady() override;
    bool CheckWindow() override;
    int Notify(int id, int param) override;
    int GetPluginExtraInfo() override { return 0; }
    void UnSDKRegisterEvent() override;

    // The messaging plug-in's interface, looked up through the host's container; null when
    // the container, the plug-in or its interface is missing.
    ISMSUIService *getSMSPlugin();

private:
    void subscribeToPhoneBookChanges();
    void pushNetworkStatusFromStatusBar();
    void onPhoneBookChanged();

    int m_lastError;
    QRect m_rect;
    // The singletons, not owned. Guarded: whoever destroys them, this object never reaches a
    // deleted one.
    QPointer<CallLogDlg> m_window;
    QPointer<CallLogLogic> m_logic;
    ISMSUIService *m_smsPlugin; // the messaging plug-in's, never released here
    bool m_namesRefreshPending;
    bool m_isShown;
    // Init has set the window up: a second Init must not build its tables and connections
    // again (that would leak the first ones and run every slot twice).
    bool m_windowInitialised;
    // Subscribed once: a second subscription would deliver each phone book change twice.
    bool m_subscribed;
    // The data service's callbacks are registered with the device service: set by Init,
    // cleared by UnSDKRegisterEvent, so an Init after it registers again (a modem unplugged
    // and back) and a repeated Init does not register twice.
    bool m_registered;
};

// The verification text of Qt's plug-in export for the Qt this library was built with.
extern "C" CALLLOG_EXPORT const char *qt_plugin_query_verification_data();

#endif // CALLLOGUIPLUGIN_H
