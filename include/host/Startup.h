#ifndef HOST_STARTUP_H
#define HOST_STARTUP_H

#include "HostExport.h"
#include "PluginContainer.h"

class HOSTCORE_EXPORT Startup
{
public:
    // The process-wide plug-in container; null once ShutdownPluginContainer has run.
    static IPluginContainer* GetPluginContainer();
    // Drops the container and every registration (at host exit, and between tests).
    static void ShutdownPluginContainer();
};

#endif // HOST_STARTUP_H
