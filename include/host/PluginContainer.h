#ifndef HOST_PLUGINCONTAINER_H
#define HOST_PLUGINCONTAINER_H

#include "HostExport.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The host's registry of loaded plug-ins. Callers look a plug-in up by CLSID and lookup code
// through the tenth virtual operation, then ask the object for an interface with
// qobject_cast. The container does not own what is registered.
class HOSTCORE_EXPORT IPluginContainer
{
public:
    // Passed as the code to GetPlugin: the plug-in registered under this CLSID with any code
    // (the first registered one). Nothing can be registered under it.
    static constexpr int AnyCode = -1;

    virtual ~IPluginContainer() {}
    virtual bool RegisterPlugin(const QString &clsid, int code, QObject *plugin) = 0; // 1
    virtual bool UnregisterPlugin(const QString &clsid, int code) = 0;                // 2
    virtual void UnregisterAll() = 0;                                                 // 3
    virtual int PluginCount() const = 0;                                              // 4
    virtual QStringList Clsids() const = 0;                                           // 5
    virtual bool Contains(const QString &clsid) const = 0;                            // 6
    virtual void Reserved7() {}                                                       // 7
    virtual void Reserved8() {}                                                       // 8
    virtual void Reserved9() {}                                                       // 9
    // Null when no plug-in with this CLSID is registered under this code.
    virtual QObject *GetPlugin(const QString &clsid, int code) = 0; // 10
};

#endif // HOST_PLUGINCONTAINER_H
