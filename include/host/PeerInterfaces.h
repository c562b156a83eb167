#ifndef HOST_PEERINTERFACES_H
#define HOST_PEERINTERFACES_H

// Interfaces of the host's peer plug-ins, reached through the plug-in container. Only some
// operations are used by the call log; the others keep their places in the virtual tables
// (positions count from the first operation after the destructor) and are named Reserved.

#include "PluginIds.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class QWidget;

class ISMSUIService
{
public:
    virtual ~ISMSUIService() {}
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    // Opens the message editor for recipients joined by ";"; -1 on failure.
    virtual int OpenEditor(const QString &recipients, const QString &text, QWidget *parent) = 0;
    virtual void Reserved4() {}
    // Whether sending messages is possible now.
    virtual bool IsSendAvailable() = 0;
};

class IAddrBookUIPlugin
{
public:
    virtual ~IAddrBookUIPlugin() {}
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    // Opens the save-number dialog for number.
    virtual int SaveNumber(const QString &number, QWidget *parent) = 0;
};

class IStatusBarUI
{
public:
    virtual ~IStatusBarUI() {}
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    virtual void Reserved3() {}
    virtual void Reserved4() {}
    virtual void Reserved5() {}
    virtual void Reserved6() {}
    virtual void Reserved7() {}
    virtual void Reserved8() {}
    virtual void Reserved9() {}
    // Whether the device has network service.
    virtual bool GetNetworkStatus() = 0;
};

class INotifyService
{
public:
    virtual ~INotifyService() {}
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    // Subscribes the plug-in subscriberClsid to notification id.
    virtual int Subscribe(const QString &subscriberClsid, int id) = 0;
    virtual void Reserved4() {}
    // Delivers notification id with value to the plug-in targetClsid.
    virtual int Send(const QString &targetClsid, int id, int value, int extra) = 0;
};

class IMiniFrameUIService
{
public:
    virtual ~IMiniFrameUIService() {}
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    // Brings the plug-in with this CLSID forward in the small frame.
    virtual int ShowPlugin(const QString &clsid) = 0;
};

class IMainFrameUIService
{
public:
    virtual ~IMainFrameUIService() {}
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    virtual void Reserved3() {}
    virtual void Reserved4() {}
    // Shows and raises the main frame.
    virtual int ShowMainFrame() = 0;
};

class IMainMenuUI
{
public:
    virtual ~IMainMenuUI() {}
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    virtual void Reserved3() {}
    virtual void Reserved4() {}
    virtual void Reserved5() {}
    virtual void Reserved6() {}
    // Marks the plug-in with this name as the current one in the main menu.
    virtual int SelectPlugin(const QString &pluginName) = 0;
};

class IMainToolbar
{
public:
    virtual ~IMainToolbar() {}
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    // Marks the plug-in with this name as the current one on the main toolbar.
    virtual int SelectPlugin(const QString &pluginName) = 0;
};

class ILayoutPlugin
{
public:
    virtual ~ILayoutPlugin() {}
    virtual void Reserved1() {}
    virtual void Reserved2() {}
    // Brings the plug-in with this name into the frame's layout.
    virtual int ShowPlugin(const QString &pluginName) = 0;
};

// The host's voice and video call services (registered under VoiceCallClsid and
// VideoCallClsid); CommonUtils::MakeCall hands them the number.
class ICallService
{
public:
    virtual ~ICallService() {}
    // Places a call of type (_UI_EN_CALL_TYPE) to number; 0 when the call was started.
    virtual int PlaceCall(const QString &number, int callType) = 0;
};

#define ISMSUIService_iid DIALBRIDGE_IID_PREFIX "ISMSUIService"
#define IAddrBookUIPlugin_iid DIALBRIDGE_IID_PREFIX "IAddrBookUIPlugin"
#define IStatusBarUI_iid DIALBRIDGE_IID_PREFIX "IStatusBarUI"
#define INotifyService_iid DIALBRIDGE_IID_PREFIX "INotifyService"
#define IMiniFrameUIService_iid DIALBRIDGE_IID_PREFIX "IMiniFrameUIService"
#define IMainFrameUIService_iid DIALBRIDGE_IID_PREFIX "IMainFrameUIService"
#define IMainMenuUI_iid DIALBRIDGE_IID_PREFIX "IMainMenuUI"
#define IMainToolbar_iid DIALBRIDGE_IID_PREFIX "IMainToolbar"
#define ILayoutPlugin_iid DIALBRIDGE_IID_PREFIX "ILayoutPlugin"
#define ICallService_iid DIALBRIDGE_IID_PREFIX "ICallService"

Q_DECLARE_INTERFACE(ISMSUIService, ISMSUIService_iid)
Q_DECLARE_INTERFACE(IAddrBookUIPlugin, IAddrBookUIPlugin_iid)
Q_DECLARE_INTERFACE(IStatusBarUI, IStatusBarUI_iid)
Q_DECLARE_INTERFACE(INotifyService, INotifyService_iid)
Q_DECLARE_INTERFACE(IMiniFrameUIService, IMiniFrameUIService_iid)
Q_DECLARE_INTERFACE(IMainFrameUIService, IMainFrameUIService_iid)
Q_DECLARE_INTERFACE(IMainMenuUI, IMainMenuUI_iid)
Q_DECLARE_INTERFACE(IMainToolbar, IMainToolbar_iid)
Q_DECLARE_INTERFACE(ILayoutPlugin, ILayoutPlugin_iid)
Q_DECLARE_INTERFACE(ICallService, ICallService_iid)

#endif // HOST_PEERINTERFACES_H
