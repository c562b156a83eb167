#ifndef HOST_APP_MODEMHOST_H
#define HOST_APP_MODEMHOST_H

#include <devservice/devservice_modem.h>

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

class HostWindow;
class ModemPanel;
class PeerSet;
class PluginHost;
class QTimer;

// The host over a real modem: starts the device service's ModemManager source, tells the
// plug-in, the peers and the window what the modem's state means for them, and places the
// calls and sends the messages the user asks for through the modem.
class ModemHost : public QObject
{
    Q_OBJECT

public:
    ModemHost(PluginHost *plugin, PeerSet *peers, HostWindow *window, QObject *parent = nullptr);
    ~ModemHost() override;

    // busAddress empty: the system bus. False (with a message) when this build has no
    // ModemManager support.
    bool start(const QString &busAddress, QString *error);
    // The state the plug-in is told when it has started.
    void announce();

    ModemPanel *panel() const { return m_panel; }
    DSC_MODEM_STATE state() const { return m_state; }

    // What the user asked for; a refusal is shown as the host's message.
    void placeVoiceCall(const QString &number);
    void refuseVideoCall(const QString &number);
    void sendMessage(const QString &recipients, const QString &text);

    // The text shown for a refused request.
    static QString refusalText(int status, const QString &modemError, bool message);

    // True when Qt's event loop on this thread is GLib's (GLib's signals then arrive by
    // themselves; otherwise the host runs GLib's due work from a timer).
    static bool eventLoopIsGlib();

signals:
    void stateChanged();
    // The outcome of a request: status 0 when the modem took it.
    void requestDone(const QString &what, int status, const QString &error);

private:
    struct Pending;
    static void changedThunk(void *context);
    static void doneThunk(int status, const char *error, void *context);
    void update();
    void finished(bool message, const QString &number, int status, const QString &error);

    PluginHost *m_plugin;
    QPointer<PeerSet> m_peers;
    QPointer<HostWindow> m_window;
    ModemPanel *m_panel;
    QTimer *m_pump = nullptr;
    QList<Pending *> m_pending;
    DSC_MODEM_STATE m_state{};
    bool m_started = false;
    bool m_announced = false;
};

#endif // HOST_APP_MODEMHOST_H
