/*
 * Declares the contracts through which the host drives a plug-in. IBasePlugin joins lifetime and
 * identity, IUIPlugin adds the window operations, and INotify stands apart, so it is asked for
 * with its own qobject_cast.
 */
#ifndef HOST_PLUGININTERFACES_H
#define HOST_PLUGININTERFACES_H

// The interfaces a host plug-in implements. Virtual operations stand in the order of the
// host's virtual tables; do not reorder them.

#include "PluginIds.h"

#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QString>

class QWidget;

class IBaseInterface
{
public:
    virtual ~IBaseInterface() {}
    virtual void Release() = 0;
    virtual int GetLastError() = 0;
};

class IDestroyEvent
{
public:
    virtual ~IDestroyEvent() {}
    virtual void OnDestroy() = 0;
    virtual void UnSDKRegisterEvent() = 0;
};

// Two polymorphic bases mean that an IDestroyEvent pointer can hold a different address from the
// IBasePlugin pointer to the same object; convert with a real cast, and keep the order of the
// bases.
class IBasePlugin : public IBaseInterface, public IDestroyEvent
{
public:
    ~IBasePlugin() override {}
    virtual bool Init() = 0;
    virtual int GetPluginType() = 0;
    virtual QString GetCLSID() = 0;
    virtual int GetVersion() = 0;
    virtual QString GetPluginName() = 0;
    virtual bool IsAllowRelease() = 0;
    virtual int GetPluginExtraInfo() = 0;
};

class IUIPlugin : public IBasePlugin
{
public:
    ~IUIPlugin() override {}
    virtual bool ShowWindow(QWidget *parent, const QRect &rect) = 0;
    virtual bool CheckWindow() = 0;
    virtual void Hide() = 0;
    virtual void FitSize(const QRect &rect) = 0;
    virtual bool IsReady() = 0;
    virtual bool CheckParameter(const QString &text) = 0;
};

class INotify
{
public:
    virtual ~INotify() {}
    virtual int Notify(int id, int param) = 0;
};

#define IBasePlugin_iid DIALBRIDGE_IID_PREFIX "IBasePlugin"
#define IUIPlugin_iid DIALBRIDGE_IID_PREFIX "IUIPlugin"
#define INotify_iid DIALBRIDGE_IID_PREFIX "INotify"

// qobject_cast matches interfaces by these id strings, so host and plug-in must be built with
// identical ones.
Q_DECLARE_INTERFACE(IBasePlugin, IBasePlugin_iid)
Q_DECLARE_INTERFACE(IUIPlugin, IUIPlugin_iid)
Q_DECLARE_INTERFACE(INotify, INotify_iid)

#endif // HOST_PLUGININTERFACES_H
