/*
 * Builds one set of peers around a shared journal and connects it to a host container. registerAll
 * hands the container one entry per row of registrations(), then installs the layout peer through
 * CommonUtils. The journal and the peers are QObject children of the set, so they go with it.
 * Members are initialised in declaration order, which has to keep the journal first and the notify
 * peer ahead of the address book peer that takes it.
 */
#include "Peers.h"

#include <host/CommonUtils.h>
#include <host/PluginIds.h>
#include <host/Startup.h>

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcPeers, "dialbridge.peers")

PeerSet::PeerSet(QObject *parent)
    : QObject(parent),
      m_journal(new PeerJournal(this)),
      m_messaging(new MessagingPeer(m_journal, this)),
      m_notify(new NotifyServicePeer(m_journal, this)),
      m_addressBook(new AddressBookPeer(m_journal, m_notify, this)),
      m_statusBar(new StatusBarPeer(m_journal, this)),
      m_miniFrame(new MiniFramePeer(m_journal, this)),
      m_mainFrame(new MainFramePeer(m_journal, this)),
      m_mainMenu(new PluginSelectorPeer(QStringLiteral("MainMenu"), m_journal, this)),
      m_mainToolbar(new PluginSelectorPeer(QStringLiteral("MainToolbar"), m_journal, this)),
      m_layout(new LayoutPeer(m_journal, this)),
      m_voiceCall(new CallServicePeer(QStringLiteral("VoiceCall"), m_journal, this)),
      m_videoCall(new CallServicePeer(QStringLiteral("VideoCall"), m_journal, this))
{}

PeerSet::~PeerSet()
{
    // Another set may have installed its own layout since then, and that one must stay.
    if (CommonUtils::GetLayoutPlugin() == m_layout)
        CommonUtils::SetLayoutPlugin(nullptr);
}

QList<RecordingPeer *> PeerSet::all() const
{
    return {m_messaging, m_addressBook, m_statusBar, m_notify,    m_miniFrame, m_mainFrame,
            m_mainMenu,  m_mainToolbar, m_layout,    m_voiceCall, m_videoCall};
}

QList<PeerSet::Registration> PeerSet::registrations() const
{
    using namespace HostIds;
    // The layout peer has no row here, because it is installed through CommonUtils; unregisterPeer
    // therefore returns false for it.
    return {
        {SmsClsid, SmsCode, m_messaging},
        {AddrBookClsid, AddrBookCode, m_addressBook},
        {StatusBarClsid, StatusBarCode, m_statusBar},
        {NotifyServiceClsid, NotifyServiceCode, m_notify},
        {MiniFrameClsid, MiniFrameCode, m_miniFrame},
        {MainFrameClsid, MainFrameCode, m_mainFrame},
        {MainMenuClsid, MainMenuCode, m_mainMenu},
        {MainToolbarClsid, MainToolbarCode, m_mainToolbar},
        {VoiceCallClsid, VoiceCallCode, m_voiceCall},
        {VideoCallClsid, VideoCallCode, m_videoCall},
    };
}

bool PeerSet::registerAll(IPluginContainer *container)
{
    if (!container)
        return false;
    bool ok = true;
    // The call stands left of && so that one refusal doesn't keep the later peers from being
    // registered.
    for (const Registration &e : registrations())
        ok = container->RegisterPlugin(QLatin1String(e.clsid), e.code, e.peer) && ok;
    CommonUtils::SetLayoutPlugin(m_layout);
    return ok;
}

bool PeerSet::unregisterPeer(IPluginContainer *container, const QString &clsid)
{
    if (!container)
        return false;
    for (const Registration &e : registrations()) {
        if (clsid == QLatin1String(e.clsid))
            return container->UnregisterPlugin(clsid, e.code);
    }
    return false;
}

void PeerSet::setInteractive(bool interactive)
{
    for (RecordingPeer *p : all())
        p->setInteractive(interactive);
}

void PeerSet::clearJournals()
{
    // A call is held twice, in the shared journal and in its peer's own list, so both are emptied.
    m_journal->clear();
    for (RecordingPeer *p : all())
        p->clearCalls();
}

PeerSet *Peers::RegisterAll(IPluginContainer *container)
{
    if (!container)
        return nullptr;
    auto *set = new PeerSet;
    // A refusal is only logged: the caller still gets the set, with the accepted peers registered.
    if (!set->registerAll(container))
        qCWarning(lcPeers) << "the container refused some of the peers";
    return set;
}
