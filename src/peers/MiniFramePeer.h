/*
 * Declares the mini frame service, which tracks the plug-in last asked for by CLSID.
 */
#ifndef PEERS_MINIFRAMEPEER_H
#define PEERS_MINIFRAMEPEER_H

#include "RecordingPeer.h"

#include <host/PeerInterfaces.h>

class PEERS_EXPORT MiniFramePeer : public RecordingPeer, public IMiniFrameUIService
{
    Q_OBJECT
    Q_INTERFACES(IMiniFrameUIService)
public:
    explicit MiniFramePeer(PeerJournal *journal, QObject *parent = nullptr);
    int ShowPlugin(const QString &clsid) override;
    // Empty until the first ShowPlugin; asking again for the same CLSID still emits pluginShown.
    QString currentPlugin() const { return m_current; }

signals:
    void pluginShown(const QString &clsid);

private:
    QString m_current;
};

#endif // PEERS_MINIFRAMEPEER_H
