#ifndef PEERS_PEERS_H
#define PEERS_PEERS_H

// Reference peer plug-ins of the host: small real objects behind the peer interfaces. Every
// peer records each call it receives in its own list and in the journal of its set, so tests
// and the host application can see what the call log asked for.

#include <host/PeerInterfaces.h>
#include <host/PluginContainer.h>
#include <host/PluginInterfaces.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <functional>

#if defined(PEERS_LIBRARY)
#define PEERS_EXPORT Q_DECL_EXPORT
#else
#define PEERS_EXPORT Q_DECL_IMPORT
#endif

// One call received by a peer.
struct PEERS_EXPORT PeerCall
{
    QString peer;      // e.g. "Messaging"
    QString operation; // e.g. "OpenEditor"
    QVariantList args;
    QString line() const; // "Messaging.OpenEditor(111;333, "")"
};

// The journal shared by the peers of one set, in the order the calls arrived.
class PEERS_EXPORT PeerJournal : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void add(const PeerCall &call);
    QList<PeerCall> calls() const { return m_calls; }
    QStringList lines() const;
    void clear() { m_calls.clear(); }

signals:
    void added(const PeerCall &call);

private:
    QList<PeerCall> m_calls;
};

class PEERS_EXPORT RecordingPeer : public QObject
{
    Q_OBJECT
public:
    RecordingPeer(const QString &name, PeerJournal *journal, QObject *parent = nullptr);
    QString peerName() const { return m_name; }
    QList<PeerCall> calls() const { return m_calls; }
    // The calls of one operation, in order.
    QList<PeerCall> calls(const QString &operation) const;
    int callCount(const QString &operation) const { return int(calls(operation).size()); }
    void clearCalls() { m_calls.clear(); }
    // Real windows (message editor, save-number dialog) are shown only when interactive.
    void setInteractive(bool interactive) { m_interactive = interactive; }
    bool isInteractive() const { return m_interactive; }

signals:
    void called(const QString &operation);

protected:
    void record(const QString &operation, const QVariantList &args = {});

private:
    QString m_name;
    QPointer<PeerJournal> m_journal;
    QList<PeerCall> m_calls;
    bool m_interactive = false;
};

class PEERS_EXPORT MessagingPeer : public RecordingPeer, public ISMSUIService
{
    Q_OBJECT
    Q_INTERFACES(ISMSUIService)
public:
    explicit MessagingPeer(PeerJournal *journal, QObject *parent = nullptr);
    ~MessagingPeer() override;

    int OpenEditor(const QString &recipients, const QString &text, QWidget *parent) override;
    bool IsSendAvailable() override;

    void setSendAvailable(bool available) { m_sendAvailable = available; }
    // The next editors fail to open (OpenEditor answers -1).
    void setEditorFails(bool fails) { m_editorFails = fails; }
    // Recipients of the last editor opened, split at ";".
    QStringList lastRecipients() const { return m_lastRecipients; }
    QDialog *editor() const { return m_editor; }

signals:
    void messageSent(const QString &recipients, const QString &text);

private:
    bool m_sendAvailable = true;
    bool m_editorFails = false;
    QStringList m_lastRecipients;
    QPointer<QDialog> m_editor;
};

class NotifyServicePeer;

// Saves a number into the device's phone book under a name the user gives. The dialog (or,
// without one, CompleteSave) finishes the request later; then the phone book holds the
// contact, the subscribers of the phone-book notification are told, and numberSaved is
// emitted (a host connects it to CallLogLogic::UpdateNumberAfterSave).
class PEERS_EXPORT AddressBookPeer : public RecordingPeer, public IAddrBookUIPlugin
{
    Q_OBJECT
    Q_INTERFACES(IAddrBookUIPlugin)
public:
    AddressBookPeer(PeerJournal *journal, NotifyServicePeer *notify, QObject *parent = nullptr);
    ~AddressBookPeer() override;

    int SaveNumber(const QString &number, QWidget *parent) override;

    // Answers the name for a number instead of the dialog; its answer completes the request
    // on the next turn of the event loop (an empty answer cancels it).
    using NameResponder = std::function<QString(const QString &number)>;
    void setNameResponder(NameResponder responder) { m_responder = std::move(responder); }

    bool hasPendingSave() const { return m_pending; }
    QString pendingNumber() const { return m_pendingNumber; }
    // Finishes the open request with name: true when the contact was stored. A blank name
    // or number stores nothing (an empty name would delete the contact on the device).
    bool CompleteSave(const QString &name);
    void CancelSave();
    // Status of the last phone book write (0 = stored).
    int lastStatus() const { return m_lastStatus; }

signals:
    void numberSaved(const QString &number, const QString &name);

private:
    QPointer<NotifyServicePeer> m_notify;
    NameResponder m_responder;
    bool m_pending = false;
    QString m_pendingNumber;
    int m_lastStatus = 0;
    QPointer<QDialog> m_dialog;
};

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

class PEERS_EXPORT MiniFramePeer : public RecordingPeer, public IMiniFrameUIService
{
    Q_OBJECT
    Q_INTERFACES(IMiniFrameUIService)
public:
    explicit MiniFramePeer(PeerJournal *journal, QObject *parent = nullptr);
    int ShowPlugin(const QString &clsid) override;
    QString currentPlugin() const { return m_current; }

signals:
    void pluginShown(const QString &clsid);

private:
    QString m_current;
};

class PEERS_EXPORT MainFramePeer : public RecordingPeer, public IMainFrameUIService
{
    Q_OBJECT
    Q_INTERFACES(IMainFrameUIService)
public:
    explicit MainFramePeer(PeerJournal *journal, QObject *parent = nullptr);
    int ShowMainFrame() override;
    // The host's frame window: shown and raised by ShowMainFrame.
    void setFrame(QWidget *frame) { m_frame = frame; }

private:
    QPointer<QWidget> m_frame;
};

class PEERS_EXPORT MainMenuPeer : public RecordingPeer, public IMainMenuUI
{
    Q_OBJECT
    Q_INTERFACES(IMainMenuUI)
public:
    explicit MainMenuPeer(PeerJournal *journal, QObject *parent = nullptr);
    int SelectPlugin(const QString &pluginName) override;
    QString selectedPlugin() const { return m_selected; }

signals:
    void pluginSelected(const QString &pluginName);

private:
    QString m_selected;
};

class PEERS_EXPORT MainToolbarPeer : public RecordingPeer, public IMainToolbar
{
    Q_OBJECT
    Q_INTERFACES(IMainToolbar)
public:
    explicit MainToolbarPeer(PeerJournal *journal, QObject *parent = nullptr);
    int SelectPlugin(const QString &pluginName) override;
    QString selectedPlugin() const { return m_selected; }

signals:
    void pluginSelected(const QString &pluginName);

private:
    QString m_selected;
};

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

// The voice or the video call service: records the calls CommonUtils::MakeCall places.
class PEERS_EXPORT CallServicePeer : public RecordingPeer, public ICallService
{
    Q_OBJECT
    Q_INTERFACES(ICallService)
public:
    CallServicePeer(const QString &name, PeerJournal *journal, QObject *parent = nullptr);
    int PlaceCall(const QString &number, int callType) override;
    QStringList dialledNumbers() const { return m_numbers; }

signals:
    void callPlaced(const QString &number, int callType);

private:
    QStringList m_numbers;
};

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
    MainMenuPeer *mainMenu() const { return m_mainMenu; }
    MainToolbarPeer *mainToolbar() const { return m_mainToolbar; }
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
    MainMenuPeer *m_mainMenu;
    MainToolbarPeer *m_mainToolbar;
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
