/*
 * Connects a modem source with a C interface to the Qt side of the host. State changes arrive at
 * changedThunk and are queued to update, which compares the new state with the last one and passes
 * it to the peers, the window, the panel and the plug-in. Calls and messages go the other way,
 * each with a heap-allocated Pending as its context, and their results end in finished, either
 * directly when refused at once or queued from doneThunk. The plug-in gets no notifications of
 * changes until announce has told it the whole state.
 */
#include "ModemHost.h"

#include "HostLog.h"
#include "HostSession.h"
#include "HostText.h"
#include "HostWindow.h"
#include "ModemPanel.h"
#include "PluginHost.h"

#include <Peers.h>

#include <host/CommonUtils.h>
#include <host/PluginIds.h>

#include <QtCore/QAbstractEventDispatcher>
#include <QtCore/QTimer>

namespace {} // namespace

// A request the modem has not answered yet.
struct ModemHost::Pending
{
    // Holds what finished needs once the answer comes. It is owned by m_pending until doneThunk,
    // the method that made the request or the destructor deletes it.
    ModemHost *host;
    bool message;
    QString number;
};

// The modem answers on GLib's dispatch; the answer is handled once that has returned.
void ModemHost::doneThunk(int status, const char *error, void *context)
{
    auto *pending = static_cast<Pending *>(context);
    ModemHost *host = pending->host;
    // Taken out of the list before it is deleted, so that the destructor does not delete it a
    // second time.
    host->m_pending.removeOne(pending);
    const bool message = pending->message;
    const QString number = pending->number;
    delete pending;
    // The text is copied here because the queued call runs later, when the pointer may no longer
    // be valid; a null pointer gives a null string.
    const QString text = QString::fromUtf8(error);
    // With the host as context object, Qt drops the queued call if the host is destroyed before it
    // is delivered.
    QMetaObject::invokeMethod(
        host,
        [host, message, number, status, text] { host->finished(message, number, status, text); },
        Qt::QueuedConnection);
}

ModemHost::ModemHost(PluginHost *plugin, PeerSet *peers, HostWindow *window, QObject *parent)
    : QObject(parent),
      m_plugin(plugin),
      m_peers(peers),
      m_window(window),
      m_panel(new ModemPanel)
{
    // A negative signal means no value; 0 would count as a strength the panel can show.
    m_state.signal = -1;
    if (m_peers) {
        connect(m_peers->voiceCall(), &CallServicePeer::callPlaced, this,
                [this](const QString &number, int) { placeVoiceCall(number); });
        connect(m_peers->videoCall(), &CallServicePeer::callPlaced, this,
                [this](const QString &number, int) { refuseVideoCall(number); });
        connect(m_peers->messaging(), &MessagingPeer::messageSent, this, &ModemHost::sendMessage);
    }
}

ModemHost::~ModemHost()
{
    // m_started is set only after a successful start, so a source that never ran is not stopped.
    if (m_started)
        DSC_ModemStop();
    // Once stopped the source no longer answers what was in progress.
    qDeleteAll(m_pending);
    // The window owns the panel once it shows it.
    if (!m_panel->parent())
        delete m_panel;
}

bool ModemHost::eventLoopIsGlib()
{
    const QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    // The check covers base classes too, so a platform dispatcher derived from the GLib one
    // counts. Without any dispatcher on this thread the answer is false.
    return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
}

bool ModemHost::start(const QString &busAddress, QString *error)
{
    if (!DSC_ModemSupported()) {
        *error = QStringLiteral("this build of dialbridge-host has no ModemManager support "
                                "(it was built without libmm-glib)");
        return false;
    }
    if (!eventLoopIsGlib()) {
        // Qt built without GLib, or QT_NO_GLIB set: GLib's work is run from here instead,
        // a few times a second, which delays the modem's signals by up to that much.
        qCWarning(lcHostApp) << "Qt's event loop is not GLib's; following ModemManager by "
                                "polling GLib's main context";
        m_pump = new QTimer(this);
        m_pump->setInterval(50);
        connect(m_pump, &QTimer::timeout, this, [] { DSC_ModemDispatch(); });
        m_pump->start();
    }
    const QByteArray address = busAddress.toUtf8();
    // An empty address is passed as null rather than as an empty string. The host itself is the
    // context that changedThunk casts back.
    const int status =
        DSC_ModemStart(address.isEmpty() ? nullptr : address.constData(), &changedThunk, this);
    if (status != DSC_OK) {
        *error = QStringLiteral("the ModemManager source did not start (status %1)").arg(status);
        return false;
    }
    m_started = true;
    // Reads the state at once, so the panel and the peers do not have to wait for the first
    // change.
    update();
    return true;
}

void ModemHost::changedThunk(void *context)
{
    // On GLib's dispatch, possibly inside DSC_ModemStart: the host reacts once that returned.
    auto *host = static_cast<ModemHost *>(context);
    QMetaObject::invokeMethod(host, &ModemHost::update, Qt::QueuedConnection);
}

// Needs an initialised plug-in, since PluginHost::notify drops notifications before that. Changes
// seen earlier need no notification of their own, because m_state already includes them. From here
// on update reports only differences.
void ModemHost::announce()
{
    m_announced = true;
    m_plugin->notify(HostNotify::SmsPluginArrived, 0);
    // ModemManager has no video calls.
    m_plugin->notify(HostNotify::ModemStatus, 0);
    m_plugin->notify(HostNotify::NetworkStatus, m_state.registered ? 1 : 0);
    m_plugin->notify(m_state.messaging ? HostNotify::SmsAvailable : HostNotify::SmsUnavailable, 0);
}

void ModemHost::update()
{
    DSC_MODEM_STATE next;
    DSC_ModemState(&next);
    // The old state is kept for the comparisons below, and m_state is replaced before anyone is
    // told, so code that calls state() in response sees the new values.
    const DSC_MODEM_STATE previous = m_state;
    m_state = next;
    // True on each update until announce has run, not just on the first one.
    const bool first = !m_announced;
    if (m_peers) {
        // Counted again when a call was stored (it may be a missed one); reading the list
        // on every change of the signal would fill the journal.
        if (first || next.stored != previous.stored)
            m_peers->statusBar()->setUnreadMissedCalls(deviceUnreadMissedCalls());
        m_peers->statusBar()->setNetworkStatus(next.registered != 0);
        m_peers->messaging()->setSendAvailable(next.messaging != 0);
    }
    if (!first && previous.registered != next.registered)
        m_plugin->notify(HostNotify::NetworkStatus, next.registered ? 1 : 0);
    if (!first && previous.messaging != next.messaging)
        m_plugin->notify(next.messaging ? HostNotify::SmsAvailable : HostNotify::SmsUnavailable, 0);
    if (m_window)
        m_window->setDeviceState(next.present && next.sim == DSC_SIM_READY, next.registered != 0);
    m_panel->setState(next);
    // The signal strength is not part of the summary, so after the announcement a change from 40
    // to 60 percent writes no new line.
    if (modemSummaryText(previous) != modemSummaryText(next) || first)
        qCInfo(lcHostApp).noquote() << "modem:" << modemSummaryText(next);
    emit stateChanged();
}

// modemError is used only when the modem itself refused, and message only chooses the wording for
// an unsupported request.
QString ModemHost::refusalText(int status, const QString &modemError, bool message)
{
    switch (status) {
    case DSC_ERR_NO_MODEM:
        return HostTr::tr("No modem: ModemManager is not running or drives no modem.");
    case DSC_ERR_NOT_REGISTERED:
        return HostTr::tr("The modem is not registered with a network.");
    case DSC_ERR_UNSUPPORTED:
        return message ? HostTr::tr("The modem cannot send messages.")
                       : HostTr::tr("The modem places voice calls only.");
    case DSC_ERR_MODEM:
        return HostTr::tr("The modem refused: %1").arg(modemError);
    case DSC_ERR_INVALID_ARG:
        return HostTr::tr("There is no number to send to.");
    default:
        return HostTr::tr("The request failed (status %1).")
            .arg(hostLeftToRight(QString::number(status)));
    }
}

void ModemHost::placeVoiceCall(const QString &number)
{
    auto *pending = new Pending{this, false, number};
    // Listed before the request goes out, because doneThunk removes it from the list and deletes
    // it.
    m_pending.append(pending);
    const int status =
        DSC_ModemPlaceCall(number.trimmed().toUtf8().constData(), &doneThunk, pending);
    // A request refused at once is cleaned up here, which relies on doneThunk not being called for
    // it. After DSC_OK the pointer must not be touched here any more, as the answer frees it.
    if (status != DSC_OK) {
        m_pending.removeOne(pending);
        delete pending;
        finished(false, number, status, QString());
    }
}

void ModemHost::refuseVideoCall(const QString &number)
{
    // No request is made to the modem, so there is no Pending and the refusal is reported
    // directly.
    finished(false, number, DSC_ERR_UNSUPPORTED, QString());
}

void ModemHost::sendMessage(const QString &recipients, const QString &text)
{
    // "1; 2;" gives the two numbers "1" and "2" after trimming, while "" or ";" gives none and is
    // refused as a whole.
    const QStringList numbers = recipients.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (numbers.isEmpty()) {
        finished(true, recipients, DSC_ERR_INVALID_ARG, QString());
        return;
    }
    const QByteArray body = text.toUtf8();
    // Each recipient is a request of its own with its own outcome, so one refusal does not stop
    // the others, and requestDone is emitted once for each.
    for (const QString &number : numbers) {
        auto *pending = new Pending{this, true, number.trimmed()};
        m_pending.append(pending);
        const int status = DSC_ModemSendMessage(number.trimmed().toUtf8().constData(),
                                                body.constData(), &doneThunk, pending);
        if (status != DSC_OK) {
            m_pending.removeOne(pending);
            delete pending;
            finished(true, number.trimmed(), status, QString());
        }
    }
}

void ModemHost::finished(bool message, const QString &number, int status, const QString &error)
{
    // Emitted for success and failure alike, and before the message is shown.
    emit requestDone(message ? QStringLiteral("message") : QStringLiteral("call"), status, error);
    if (status == DSC_OK) {
        qCDebug(lcHostApp) << (message ? "message to" : "call to") << number
                           << "taken by the modem";
        return;
    }
    qCWarning(lcHostApp) << (message ? "message to" : "call to") << number << "refused:" << status
                         << error;
    const QString caption =
        message ? HostTr::tr("Message not sent") : HostTr::tr("Call not placed");
    const QString what = message ? HostTr::tr("The message to %1 was not sent.")
                                 : HostTr::tr("The call to %1 was not placed.");
    // The reason is appended after the number has been filled in, so a "%1" in the modem's error
    // text is not replaced by the number.
    const QString text =
        what.arg(hostLeftToRight(number)) + QLatin1Char('\n') + refusalText(status, error, message);
    // Not modal: the outcome arrives from the modem while the user may be doing other things.
    CommonUtils::ShowMessage(QMessageBox::Warning, m_window, caption, text,
                             QStringLiteral("IDS_OK"), QString(), QString(), false,
                             Qt::WindowFlags(), nullptr, QString(), false);
}
