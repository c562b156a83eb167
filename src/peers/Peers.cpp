#include "Peers.h"

#include <host/CommonUtils.h>
#include <host/PluginIds.h>
#include <host/Startup.h>

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(lcPeers, "dialbridge.peers")

QString PeerCall::line() const
{
    QStringList parts;
    for (const QVariant &a : args)
        parts.append(a.userType() == QMetaType::QString
                         ? QLatin1Char('"') + a.toString() + QLatin1Char('"')
                         : a.toString());
    return peer + QLatin1Char('.') + operation + QLatin1Char('(') + parts.join(QStringLiteral(", "))
           + QLatin1Char(')');
}

void PeerJournal::add(const PeerCall &call)
{
    m_calls.append(call);
    emit added(call);
}

QStringList PeerJournal::lines() const
{
    QStringList result;
    for (const PeerCall &c : m_calls)
        result.append(c.line());
    return result;
}

RecordingPeer::RecordingPeer(const QString &name, PeerJournal *journal, QObject *parent)
    : QObject(parent),
      m_name(name),
      m_journal(journal)
{
    setObjectName(name);
}

QList<PeerCall> RecordingPeer::calls(const QString &operation) const
{
    QList<PeerCall> result;
    for (const PeerCall &c : m_calls) {
        if (c.operation == operation)
            result.append(c);
    }
    return result;
}

void RecordingPeer::record(const QString &operation, const QVariantList &args)
{
    const PeerCall call{m_name, operation, args};
    m_calls.append(call);
    qCDebug(lcPeers).noquote() << call.line();
    if (m_journal)
        m_journal->add(call);
    emit called(operation);
}

// ---- mini frame, main frame, menu, toolbar, layout, call services

MiniFramePeer::MiniFramePeer(PeerJournal *journal, QObject *parent)
    : RecordingPeer(QStringLiteral("MiniFrame"), journal, parent)
{}

int MiniFramePeer::ShowPlugin(const QString &clsid)
{
    record(QStringLiteral("ShowPlugin"), {clsid});
    m_current = clsid;
    emit pluginShown(clsid);
    return 0;
}

MainFramePeer::MainFramePeer(PeerJournal *journal, QObject *parent)
    : RecordingPeer(QStringLiteral("MainFrame"), journal, parent)
{}

int MainFramePeer::ShowMainFrame()
{
    record(QStringLiteral("ShowMainFrame"));
    if (m_frame) {
        m_frame->show();
        m_frame->raise();
        m_frame->activateWindow();
    }
    return 0;
}

MainMenuPeer::MainMenuPeer(PeerJournal *journal, QObject *parent)
    : RecordingPeer(QStringLiteral("MainMenu"), journal, parent)
{}

int MainMenuPeer::SelectPlugin(const QString &pluginName)
{
    record(QStringLiteral("SelectPlugin"), {pluginName});
    m_selected = pluginName;
    emit pluginSelected(pluginName);
    return 0;
}

MainToolbarPeer::MainToolbarPeer(PeerJournal *journal, QObject *parent)
    : RecordingPeer(QStringLiteral("MainToolbar"), journal, parent)
{}

int MainToolbarPeer::SelectPlugin(const QString &pluginName)
{
    record(QStringLiteral("SelectPlugin"), {pluginName});
    m_selected = pluginName;
    emit pluginSelected(pluginName);
    return 0;
}

LayoutPeer::LayoutPeer(PeerJournal *journal, QObject *parent)
    : RecordingPeer(QStringLiteral("Layout"), journal, parent)
{}

LayoutPeer::~LayoutPeer()
{
    if (CommonUtils::GetLayoutPlugin() == this)
        CommonUtils::SetLayoutPlugin(nullptr);
}

int LayoutPeer::ShowPlugin(const QString &pluginName)
{
    record(QStringLiteral("ShowPlugin"), {pluginName});
    m_shown = pluginName;
    emit pluginShown(pluginName);
    return 0;
}

CallServicePeer::CallServicePeer(const QString &name, PeerJournal *journal, QObject *parent)
    : RecordingPeer(name, journal, parent)
{}

int CallServicePeer::PlaceCall(const QString &number, int callType)
{
    record(QStringLiteral("PlaceCall"), {number, callType});
    if (number.isEmpty())
        return -1;
    m_numbers.append(number);
    emit callPlaced(number, callType);
    return 0;
}

// ---- the set

PeerSet::PeerSet(QObject *parent)
    : QObject(parent),
      m_journal(new PeerJournal(this)),
      m_messaging(new MessagingPeer(m_journal, this)),
      m_notify(new NotifyServicePeer(m_journal, this)),
      m_addressBook(new AddressBookPeer(m_journal, m_notify, this)),
      m_statusBar(new StatusBarPeer(m_journal, this)),
      m_miniFrame(new MiniFramePeer(m_journal, this)),
      m_mainFrame(new MainFramePeer(m_journal, this)),
      m_mainMenu(new MainMenuPeer(m_journal, this)),
      m_mainToolbar(new MainToolbarPeer(m_journal, this)),
      m_layout(new LayoutPeer(m_journal, this)),
      m_voiceCall(new CallServicePeer(QStringLiteral("VoiceCall"), m_journal, this)),
      m_videoCall(new CallServicePeer(QStringLiteral("VideoCall"), m_journal, this))
{}

PeerSet::~PeerSet()
{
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
    m_journal->clear();
    for (RecordingPeer *p : all())
        p->clearCalls();
}

PeerSet *Peers::RegisterAll(IPluginContainer *container)
{
    if (!container)
        return nullptr;
    auto *set = new PeerSet;
    if (!set->registerAll(container))
        qCWarning(lcPeers) << "the container refused some of the peers";
    return set;
}
