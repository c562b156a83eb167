#ifndef PEERS_LAYOUTPEER_H
#define PEERS_LAYOUTPEER_H

#include "RecordingPeer.h"

#include <host/PeerInterfaces.h>

// Installed as CommonUtils' layout plug-in (it has no CLSID of its own).
class PEERS_EXPORT LayoutPeer : public RecordingPeer, public ILayoutPlugin
{
    Q_OBJECT
    Q_INTERFACES(ILayoutPlugin)
public:
    explicit LayoutPeer(PeerJournal *journal, QObject *parent = nullptr);
    ~LayoutPeer() override;
    int ShowPlugin(const QString &pluginName) override;
    QString shownPlugin() const { return m_shown; }

signals:
    void pluginShown(const QString &pluginName);

private:
    QString m_shown;
};

#endif // PEERS_LAYOUTPEER_H
