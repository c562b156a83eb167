#ifndef HOST_STARTUP_H
#define HOST_STARTUP_H

#include "HostExport.h"
#include "PluginContainer.h"

class HOSTCORE_EXPORT Startup
{
public:
    // The process-wide plug-in container; null once ShutdownPluginContainer has run.
    static IPluginContainer *GetPluginContainer();
    // Drops the container and every registration (at host exit, and between tests).
    static void ShutdownPluginContainer();
    // Replaces the container (if any) by a new, empty one and returns it; also after a
    // shutdown (a host restarting its plug-ins, each test's fresh host).
    static IPluginContainer *CreatePluginContainer();
};

#endif // HOST_STARTUP_H
