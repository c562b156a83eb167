/*
 * Owns the single plug-in container behind a mutex: it is made on first request and, once shut
 * down, comes back only through CreatePluginContainer.
 */
#include <host/Startup.h>

#include "PluginRegistry.h"

#include <QtCore/QMutex>

#include <memory>

namespace {

QMutex g_containerMutex;
std::unique_ptr<PluginRegistry> g_container;
bool g_shutDown = false;

} // namespace

IPluginContainer *Startup::GetPluginContainer()
{
    QMutexLocker lock(&g_containerMutex);
    // After shutdown this answers null, so a late caller can't revive the container.
    if (!g_container && !g_shutDown)
        g_container = std::make_unique<PluginRegistry>();
    return g_container.get();
}

void Startup::ShutdownPluginContainer()
{
    QMutexLocker lock(&g_containerMutex);
    g_container.reset();
    g_shutDown = true;
}

IPluginContainer *Startup::CreatePluginContainer()
{
    QMutexLocker lock(&g_containerMutex);
    // The assignment destroys the previous container; pointers to it must no longer be used.
    g_container = std::make_unique<PluginRegistry>();
    g_shutDown = false;
    return g_container.get();
}
