#ifndef PEERS_PLUGINSELECTORPEER_H
#define PEERS_PLUGINSELECTORPEER_H

#include "RecordingPeer.h"

#include <host/PeerInterfaces.h>

// The main menu or the main toolbar: each marks the plug-in it is told as the current one, and
// records it under its own name ("MainMenu", "MainToolbar").
class PEERS_EXPORT PluginSelectorPeer : public RecordingPeer,
                                        public IMainMenuUI,
                                        public IMainToolbar
{
    Q_OBJECT
    Q_INTERFACES(IMainMenuUI IMainToolbar)
public:
    PluginSelectorPeer(const QString &name, PeerJournal *journal, QObject *parent = nullptr);
    int SelectPlugin(const QString &pluginName) override;
    QString selectedPlugin() const { return m_selected; }

signals:
    void pluginSelected(const QString &pluginName);

private:
    QString m_selected;
};

#endif // PEERS_PLUGINSELECTORPEER_H
