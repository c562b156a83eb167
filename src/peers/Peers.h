#ifndef PEERS_PEERS_H
#define PEERS_PEERS_H

// Reference peer plug-ins of the host: small real objects behind the peer interfaces, one class
// a header. This header is the entry point: the full set and its registration in a container.

#include "AddressBookPeer.h"
#include "CallServicePeer.h"
#include "LayoutPeer.h"
#include "MainFramePeer.h"
#include "MessagingPeer.h"
#include "MiniFramePeer.h"
#include "NotifyServicePeer.h"
#include "PeerJournal.h"
#include "PluginSelectorPeer.h"
#include "RecordingPeer.h"
#include "StatusBarPeer.h"

#include <host/PluginContainer.h>

#include <QtCore/QObject>

// The main menu and the main toolbar peers were two classes that did the same; code written
// against their old names still builds.
using MainMenuPeer = PluginSelectorPeer;
using MainToolbarPeer = PluginSelectorPeer;

// The full set of reference peers, owned by this object. Deleting it takes the peers out of
// the container (registrations are guarded) and removes the layout plug-in.
class PEERS_EXPORT PeerSet : public QObject
{
    Q_OBJECT
public:
    explicit PeerSet(QObject *parent = nullptr);
    ~PeerSet() override;

    PeerJournal *journal() const { return m_journal; }
    MessagingPeer *messaging() const { return m_messaging; }
    AddressBookPeer *addressBook() const { return m_addressBook; }
    StatusBarPeer *statusBar() const { return m_statusBar; }
    NotifyServicePeer *notifyService() const { return m_notify; }
    MiniFramePeer *miniFrame() const { return m_miniFrame; }
    MainFramePeer *mainFrame() const { return m_mainFrame; }
    PluginSelectorPeer *mainMenu() const { return m_mainMenu; }
    PluginSelectorPeer *mainToolbar() const { return m_mainToolbar; }
    LayoutPeer *layout() const { return m_layout; }
    CallServicePeer *voiceCall() const { return m_voiceCall; }
    CallServicePeer *videoCall() const { return m_videoCall; }
    QList<RecordingPeer *> all() const;

    // Registers every peer under its CLSID and code and installs the layout plug-in; false
    // when the container refused one.
    bool registerAll(IPluginContainer *container);
    // Takes the peer registered under clsid out of container (a host without that peer).
    bool unregisterPeer(IPluginContainer *container, const QString &clsid);

    struct Registration
    {
        const char *clsid;
        int code;
        QObject *peer;
    };
    QList<Registration> registrations() const;
    void setInteractive(bool interactive);
    void clearJournals();

private:
    PeerJournal *m_journal;
    MessagingPeer *m_messaging;
    NotifyServicePeer *m_notify;
    AddressBookPeer *m_addressBook;
    StatusBarPeer *m_statusBar;
    MiniFramePeer *m_miniFrame;
    MainFramePeer *m_mainFrame;
    PluginSelectorPeer *m_mainMenu;
    PluginSelectorPeer *m_mainToolbar;
    LayoutPeer *m_layout;
    CallServicePeer *m_voiceCall;
    CallServicePeer *m_videoCall;
};

namespace Peers {
// Creates the full set, registers it in container and returns it (the caller owns it);
// null when container is null.
PEERS_EXPORT PeerSet *RegisterAll(IPluginContainer *container);
} // namespace Peers

#endif // PEERS_PEERS_H
