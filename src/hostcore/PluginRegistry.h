#ifndef HOSTCORE_PLUGINREGISTRY_H
#define HOSTCORE_PLUGINREGISTRY_H

#include <host/PluginContainer.h>

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QPointer>

// The host's container: registrations in the order they were made. Entries hold guarded
// pointers, so a plug-in object that is deleted without unregistering simply disappears.
class PluginRegistry final : public IPluginContainer
{
public:
    bool RegisterPlugin(const QString &clsid, int code, QObject *plugin) override;
    bool UnregisterPlugin(const QString &clsid, int code) override;
    void UnregisterAll() override;
    int PluginCount() const override;
    QStringList Clsids() const override;
    bool Contains(const QString &clsid) const override;
    QObject *GetPlugin(const QString &clsid, int code) override;

private:
    struct Entry
    {
        QString clsid;
        int code;
        QPointer<QObject> plugin;
    };

    void pruneLocked() const;

    mutable QMutex m_mutex;
    mutable QList<Entry> m_entries;
};

#endif // HOSTCORE_PLUGINREGISTRY_H
