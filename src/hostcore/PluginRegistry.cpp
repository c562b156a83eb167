/*
 * Holds the plug-in objects as a list of CLSID, code and guarded pointer, searched from front to
 * back. One CLSID may stand under several codes, but a pair of CLSID and code has at most one live
 * entry. The list is touched only under m_mutex, and each method that reads it drops the entries
 * of deleted objects first, so lookups and counts see live plug-ins.
 */
#include "PluginRegistry.h"

#include <QtVersionCompat.h>

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcHostContainer, "dialbridge.host.container")

void PluginRegistry::pruneLocked() const
{
    // The caller must already hold m_mutex. A QPointer turns null when its object is deleted,
    // which is the test here; m_entries is mutable so that the const readers can prune too.
    QtCompat::removeIf(m_entries, [](const Entry &e) { return e.plugin.isNull(); });
}

bool PluginRegistry::RegisterPlugin(const QString &clsid, int code, QObject *plugin)
{
    // AnyCode is the wildcard of GetPlugin, so it can't be stored as a code of its own.
    if (clsid.isEmpty() || !plugin || code == AnyCode) {
        qCWarning(lcHostContainer) << "refused registration of" << clsid << code << plugin;
        return false;
    }
    QMutexLocker lock(&m_mutex);
    pruneLocked();
    for (const Entry &e : std::as_const(m_entries)) {
        if (e.clsid == clsid && e.code == code) {
            // Repeating the same registration succeeds without adding a second entry.
            if (e.plugin == plugin)
                return true;
            qCWarning(lcHostContainer) << "another plug-in is registered as" << clsid << code;
            return false;
        }
    }
    m_entries.append({clsid, code, plugin});
    return true;
}

bool PluginRegistry::UnregisterPlugin(const QString &clsid, int code)
{
    QMutexLocker lock(&m_mutex);
    pruneLocked();
    return QtCompat::removeIf(m_entries,
                              [&](const Entry &e) { return e.clsid == clsid && e.code == code; })
           > 0;
}

void PluginRegistry::UnregisterAll()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}

int PluginRegistry::PluginCount() const
{
    QMutexLocker lock(&m_mutex);
    pruneLocked();
    return int(m_entries.size());
}

QStringList PluginRegistry::Clsids() const
{
    QMutexLocker lock(&m_mutex);
    pruneLocked();
    QStringList result;
    for (const Entry &e : std::as_const(m_entries)) {
        if (!result.contains(e.clsid))
            result.append(e.clsid);
    }
    return result;
}

bool PluginRegistry::Contains(const QString &clsid) const
{
    QMutexLocker lock(&m_mutex);
    pruneLocked();
    for (const Entry &e : std::as_const(m_entries)) {
        if (e.clsid == clsid)
            return true;
    }
    return false;
}

QObject *PluginRegistry::GetPlugin(const QString &clsid, int code)
{
    QMutexLocker lock(&m_mutex);
    pruneLocked();
    for (const Entry &e : std::as_const(m_entries)) {
        // With AnyCode the earliest registration wins: codes 2 and then 1 under one CLSID give the
        // plug-in of code 2.
        if (e.clsid == clsid && (code == AnyCode || e.code == code))
            return e.plugin.data();
    }
    return nullptr;
}
