/*
 * Passes notifications to plug-ins by CLSID. Subscriptions are stored as pairs of CLSID and id,
 * and the plug-in object is looked up at each delivery, so a subscriber may register, vanish or be
 * replaced between two notifications. Publish goes through Send for each subscriber, so both show
 * in the journal.
 */
#include "NotifyServicePeer.h"

#include <host/PluginContainer.h>
#include <host/PluginInterfaces.h>
#include <host/Startup.h>

NotifyServicePeer::NotifyServicePeer(PeerJournal *journal, QObject *parent)
    : RecordingPeer(QStringLiteral("NotifyService"), journal, parent)
{}

int NotifyServicePeer::Subscribe(const QString &subscriberClsid, int id)
{
    record(QStringLiteral("Subscribe"), {subscriberClsid, id});
    if (subscriberClsid.isEmpty())
        return -1;
    const QPair<QString, int> subscription(subscriberClsid, id);
    // A repeated subscription still answers 0 but is stored once, so Publish doesn't notify the
    // same plug-in twice.
    if (!m_subscriptions.contains(subscription))
        m_subscriptions.append(subscription);
    return 0;
}

int NotifyServicePeer::Send(const QString &targetClsid, int id, int value, int extra)
{
    record(QStringLiteral("Send"), {targetClsid, id, value, extra});
    IPluginContainer *container = Startup::GetPluginContainer();
    // The container is null after shutdown. AnyCode takes the first plug-in registered under the
    // CLSID.
    QObject *target =
        container ? container->GetPlugin(targetClsid, IPluginContainer::AnyCode) : nullptr;
    auto *notify = qobject_cast<INotify *>(target);
    if (!notify)
        return -1;
    return notify->Notify(id, value);
}

int NotifyServicePeer::Publish(int id, int value)
{
    record(QStringLiteral("Publish"), {id, value});
    int delivered = 0;
    // The targets are a separate list, so a plug-in that subscribes while being notified doesn't
    // disturb the loop and is first reached by the next Publish.
    const QStringList targets = subscribers(id);
    for (const QString &clsid : targets) {
        // A plug-in whose own Notify answers -1 is not counted either, as Send passes that result
        // on.
        if (Send(clsid, id, value, 0) != -1)
            ++delivered;
    }
    return delivered;
}

QStringList NotifyServicePeer::subscribers(int id) const
{
    QStringList result;
    for (const auto &s : m_subscriptions) {
        if (s.second == id)
            result.append(s.first);
    }
    return result;
}
