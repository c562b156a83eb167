#ifndef TESTSUPPORT_HOSTFIXTURE_H
#define TESTSUPPORT_HOSTFIXTURE_H

// A host for one test: a fresh plug-in container holding the full set of recording peers, a
// message responder that records every box and answers with a chosen button, and a private
// settings file (callui/callvoice and callui/callvideo set to "1", as a host with both call
// kinds has). Everything is undone by the destructor; the container is shut down then, so
// create one fixture per test function (or per test case in init/cleanup).

#include <Peers.h>
#include <host/CommonUtils.h>
#include <host/PluginContainer.h>

#include <QtCore/QList>
#include <QtCore/QTemporaryDir>

#include <memory>

class HostFixture
{
public:
    HostFixture();
    ~HostFixture();
    HostFixture(const HostFixture &) = delete;
    HostFixture &operator=(const HostFixture &) = delete;

    IPluginContainer *container() const { return m_container; }
    PeerSet *peers() const { return m_peers.get(); }
    MessagingPeer *messaging() const { return m_peers->messaging(); }
    AddressBookPeer *addressBook() const { return m_peers->addressBook(); }
    StatusBarPeer *statusBar() const { return m_peers->statusBar(); }
    NotifyServicePeer *notifyService() const { return m_peers->notifyService(); }
    MiniFramePeer *miniFrame() const { return m_peers->miniFrame(); }
    MainFramePeer *mainFrame() const { return m_peers->mainFrame(); }
    PluginSelectorPeer *mainMenu() const { return m_peers->mainMenu(); }
    PluginSelectorPeer *mainToolbar() const { return m_peers->mainToolbar(); }
    LayoutPeer *layout() const { return m_peers->layout(); }
    CallServicePeer *voiceCall() const { return m_peers->voiceCall(); }
    CallServicePeer *videoCall() const { return m_peers->videoCall(); }

    // Takes one peer out of the container (a host without it), by its CLSID.
    void removePeer(const char *clsid);

    // Message boxes shown since the fixture started (or since clearMessages), in order.
    QList<MessageRequest> messages() const { return m_messages; }
    void clearMessages() { m_messages.clear(); }
    // The button code the responder answers with (QMessageBox::Ok, 1024, at first).
    void setMessageAnswer(int code) { m_answer = code; }

    QString settingsFile() const;
    void setSetting(const QString &group, const QString &key, const QString &value);
    void removeSetting(const QString &group, const QString &key);
    // A folder that lives as long as the fixture.
    QString tempPath() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    IPluginContainer *m_container = nullptr;
    std::unique_ptr<PeerSet> m_peers;
    QList<MessageRequest> m_messages;
    int m_answer = 1024;
    QString m_previousSettingsFile;
};

#endif // TESTSUPPORT_HOSTFIXTURE_H
