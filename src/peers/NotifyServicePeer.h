#ifndef PEERS_NOTIFYSERVICEPEER_H
#define PEERS_NOTIFYSERVICEPEER_H

#include "RecordingPeer.h"

#include <host/PeerInterfaces.h>

class PEERS_EXPORT NotifyServicePeer : public RecordingPeer, public INotifyService
{
    Q_OBJECT
    Q_INTERFACES(INotifyService)
public:
    // Targets are found in the host's container (Startup::GetPluginContainer) by CLSID.
    explicit NotifyServicePeer(PeerJournal *journal, QObject *parent = nullptr);

    int Subscribe(const QString &subscriberClsid, int id) override;
    // Delivers id and value to the target's INotify::Notify (extra has no place there);
    // answers its result, -1 when the target or its INotify is missing.
    int Send(const QString &targetClsid, int id, int value, int extra) override;

    // Sends id to every subscriber of it; answers the number of deliveries.
    int Publish(int id, int value);
    QStringList subscribers(int id) const;

private:
    QList<QPair<QString, int>> m_subscriptions;
};

#endif // PEERS_NOTIFYSERVICEPEER_H
