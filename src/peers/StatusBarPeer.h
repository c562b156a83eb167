#ifndef PEERS_STATUSBARPEER_H
#define PEERS_STATUSBARPEER_H

#include "RecordingPeer.h"

#include <host/PeerInterfaces.h>
#include <host/PluginInterfaces.h>

class PEERS_EXPORT StatusBarPeer : public RecordingPeer, public IStatusBarUI, public INotify
{
    Q_OBJECT
    Q_INTERFACES(IStatusBarUI INotify)
public:
    explicit StatusBarPeer(PeerJournal *journal, QObject *parent = nullptr);

    bool GetNetworkStatus() override;
    int Notify(int id, int param) override;

    void setNetworkStatus(bool available);
    void setUnreadMissedCalls(int count);
    int unreadMissedCalls() const { return m_unread; }
    // Sum of the counts received with notification 516 (missed calls marked read).
    int markedReadTotal() const { return m_markedRead; }
    QList<int> markedReadCounts() const { return m_markedReadCounts; }
    // What a status bar would show, e.g. "Network: available | Missed calls: 2".
    QString text() const;

signals:
    void changed();

private:
    bool m_network = true;
    int m_unread = 0;
    int m_markedRead = 0;
    QList<int> m_markedReadCounts;
};

#endif // PEERS_STATUSBARPEER_H
