// The ModemManager source of the device service, on libmm-glib. Everything here runs on the
// thread that runs GLib's default main context; calls reach the database through the same
// DSC_AddCall as the simulated device's, so the call log gets its 4500 on the event thread.
#include "ModemManagerSource.h"

#include "Service.h"

#include <libmm-glib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

using namespace devservice;

namespace {

using Weak = std::weak_ptr<ModemManagerSource>;

// Calls seen already in progress adopt the start remembered in the database only when it is
// this recent: an older entry is one whose end the host never saw.
constexpr uint32_t kOpenEntryMaxAge = 12 * 3600;
// How long calls lost with a vanished daemon wait for it to list them again.
constexpr unsigned kSettleSeconds = 60;

// Wall-clock seconds cut to 32 bits, the width in which Call keeps its times and in which they are
// written to the database.
uint32_t now()
{
    return uint32_t(std::time(nullptr));
}

// Fills the fixed-size character arrays of DSC_MODEM_STATE. snprintf cuts a text that is too long
// and still terminates it, and a null from libmm-glib is replaced before it reaches the %s.
void copyText(char *out, std::size_t size, const char *text)
{
    std::snprintf(out, size, "%s", text ? text : "");
}

std::string text(const char *value)
{
    return value ? value : "";
}

// The conditions of the device the call log understands, and how each is announced.
enum Condition { NoModem, SimMissing, SimLocked, SimFailed, Ready };

// What updateState passes to DSC_SetDevStatus and to DSC_RaiseEvent when the condition changes.
struct Announcement
{
    int devStatus;
    int event;
};

// Ready is the one condition with a non-zero device status. A locked SIM and an absent modem are
// announced alike, so the call log cannot tell them apart; DSC_MODEM_STATE can, through its
// present and sim fields.
Announcement announcementOf(int condition)
{
    switch (condition) {
    case Ready:
        return {UTPS_DEV_STATUS_READY, UTPS_EVENT_DEV_DEVICE_INIT_FINISH_2};
    case SimMissing:
        return {0, UTPS_EVENT_DEV_SIM_REMOVED};
    case SimFailed:
        return {0, UTPS_EVENT_DEV_REJECT};
    case SimLocked:
    case NoModem:
    default:
        return {0, UTPS_EVENT_DEV_SIM_NOT_AVAILABLE};
    }
}

// libmm-glib's own peek functions warn about an interface the object lacks; these answer null.
MMModem *peekModem(MMObject *object)
{
    auto *modem = mm_gdbus_object_peek_modem(MM_GDBUS_OBJECT(object));
    return modem ? MM_MODEM(modem) : nullptr;
}

// Like the other peek helpers this returns a borrowed pointer: attachInterfaces takes its own
// reference before it keeps one.
MMModem3gpp *peek3gpp(MMObject *object)
{
    auto *gpp = mm_gdbus_object_peek_modem3gpp(MM_GDBUS_OBJECT(object));
    return gpp ? MM_MODEM_3GPP(gpp) : nullptr;
}

MMModemVoice *peekVoice(MMObject *object)
{
    auto *voice = mm_gdbus_object_peek_modem_voice(MM_GDBUS_OBJECT(object));
    return voice ? MM_MODEM_VOICE(voice) : nullptr;
}

MMModemMessaging *peekMessaging(MMObject *object)
{
    auto *messaging = mm_gdbus_object_peek_modem_messaging(MM_GDBUS_OBJECT(object));
    return messaging ? MM_MODEM_MESSAGING(messaging) : nullptr;
}

// Cancellation comes from stop() and is no failure to report. A null error counts as not
// cancelled, so callers can pass on whatever the finish function left.
bool isCancelled(const GError *error)
{
    return error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

} // namespace

// Static functions with the signatures GLib expects, nested in the class so that they reach its
// private members. Signal handlers get the bare source pointer, which holds because detach() and
// stop() disconnect them before the source goes. Async replies can arrive after that, so their
// data carries a weak reference and is freed by the callback that receives it.
struct ModemManagerSource::Handlers
{
    struct Listing
    {
        Weak source;
        unsigned serial;
    };
    // Travels through both steps of a call or a message, create and then start or send. Each
    // callback takes it back into a unique_ptr and releases it again only to hand it to the next
    // step. The call member holds the reference from creation until callStarted drops it.
    struct Request
    {
        Weak source;
        Done done;
        MMCall *call = nullptr;
    };

    // A failure to reach ModemManager's object manager ends up as text in busError, where
    // snapshot() shows it. If the source is already gone, a manager that did arrive is just
    // released.
    static void managerReady(GObject *, GAsyncResult *result, gpointer data)
    {
        std::unique_ptr<Weak> weak(static_cast<Weak *>(data));
        GError *error = nullptr;
        MMManager *manager = mm_manager_new_finish(result, &error);
        auto self = weak->lock();
        if (!self || !manager) {
            if (error && !isCancelled(error) && self) {
                std::lock_guard<std::mutex> lock(self->m_stateLock);
                copyText(self->m_state.busError, sizeof self->m_state.busError, error->message);
            }
            if (manager)
                g_object_unref(manager);
            g_clear_error(&error);
            if (self)
                self->notify();
            return;
        }
        // Ownership of the manager passes to the source here; stop() releases it.
        self->onManager(manager);
    }

    static void changed(GObject *, GParamSpec *, gpointer data)
    {
        static_cast<ModemManagerSource *>(data)->refresh();
    }
    static void objectsChanged(GDBusObjectManager *, GDBusObject *, gpointer data)
    {
        static_cast<ModemManagerSource *>(data)->refresh();
    }
    // An interface coming or going on the followed modem does not change which modem is followed,
    // so this skips refresh() and only compares the interfaces again.
    static void interfacesChanged(GDBusObject *, GDBusInterface *, gpointer data)
    {
        static_cast<ModemManagerSource *>(data)->attachInterfaces();
    }
    static void stateChanged(GObject *, GParamSpec *, gpointer data)
    {
        static_cast<ModemManagerSource *>(data)->updateState();
    }
    // Serves both call-added and call-deleted. The path in the signal is ignored: the whole list
    // is read again, and onCalls works out what was added or removed.
    static void callsChanged(MMModemVoice *, const gchar *, gpointer data)
    {
        static_cast<ModemManagerSource *>(data)->listCalls();
    }
    static void callState(GObject *object, GParamSpec *, gpointer data)
    {
        static_cast<ModemManagerSource *>(data)->onCallState(
            text(mm_call_get_path(MM_CALL(object))));
    }

    // Owns the list and its elements and frees both on every path; follow() takes its own
    // reference to a call it keeps.
    static void callsListed(GObject *object, GAsyncResult *result, gpointer data)
    {
        std::unique_ptr<Listing> listing(static_cast<Listing *>(data));
        GError *error = nullptr;
        GList *calls = mm_modem_voice_list_calls_finish(MM_MODEM_VOICE(object), result, &error);
        auto self = listing->source.lock();
        if (self && !error)
            self->onCalls(listing->serial, calls);
        else if (self && !isCancelled(error))
            g_warning("dialbridge: ModemManager did not list the calls: %s", error->message);
        g_list_free_full(calls, g_object_unref);
        g_clear_error(&error);
    }

    // Ends a request by calling done at most once. Nothing is called when the source is gone or
    // the operation was cancelled, so a caller must not count on done arriving after a stop.
    static void report(Request &request, const GError *error)
    {
        auto self = request.source.lock();
        if (!self || isCancelled(error) || !request.done)
            return;
        if (!error) {
            request.done(DSC_OK, "");
            return;
        }
        // The user reads the modem's message, not the D-Bus error's name before it.
        GError *shown = g_error_copy(error);
        // Edits the message in place, hence the copy: the error itself still belongs to the
        // calling callback.
        g_dbus_error_strip_remote_error(shown);
        request.done(DSC_ERR_MODEM, shown->message);
        g_error_free(shown);
    }

    // Second step of placeCall: the call object exists in ModemManager but has not been dialled.
    // If creation failed, or the source vanished meanwhile, it is never started.
    static void callCreated(GObject *object, GAsyncResult *result, gpointer data)
    {
        std::unique_ptr<Request> request(static_cast<Request *>(data));
        GError *error = nullptr;
        MMCall *call = mm_modem_voice_create_call_finish(MM_MODEM_VOICE(object), result, &error);
        auto self = request->source.lock();
        if (!call || !self) {
            report(*request, error);
            if (call)
                g_object_unref(call);
            g_clear_error(&error);
            return;
        }
        // Followed before it is started, so that the state handler is connected when dialling
        // begins and a quick change to active or terminated is not missed. The later call-added
        // listing finds the path known and leaves it alone.
        self->follow(call);
        request->call = call;
        Request *next = request.release();
        mm_call_start(call, self->m_cancel, callStarted, next);
    }

    static void callStarted(GObject *object, GAsyncResult *result, gpointer data)
    {
        std::unique_ptr<Request> request(static_cast<Request *>(data));
        GError *error = nullptr;
        const bool started = mm_call_start_finish(MM_CALL(object), result, &error);
        auto self = request->source.lock();
        // Marking the entry as stored makes onCallState and finish() pass over it when the call
        // then turns to terminated. The entry itself stays in m_calls until a listing no longer
        // has it.
        if (!started && self) {
            // The call never went out: the user hears of it, the history does not.
            auto found = self->m_calls.find(text(mm_call_get_path(request->call)));
            if (found != self->m_calls.end())
                found->second.stored = true;
        }
        report(*request, error);
        g_object_unref(request->call);
        g_clear_error(&error);
    }

    static void messageCreated(GObject *object, GAsyncResult *result, gpointer data)
    {
        std::unique_ptr<Request> request(static_cast<Request *>(data));
        GError *error = nullptr;
        MMSms *sms = mm_modem_messaging_create_finish(MM_MODEM_MESSAGING(object), result, &error);
        auto self = request->source.lock();
        if (!sms || !self) {
            report(*request, error);
            if (sms)
                g_object_unref(sms);
            g_clear_error(&error);
            return;
        }
        // The pending operation keeps its own reference to the message object, so the one from
        // creation can be dropped right after this.
        mm_sms_send(sms, self->m_cancel, messageSent, request.release());
        g_object_unref(sms);
    }

    static void messageSent(GObject *object, GAsyncResult *result, gpointer data)
    {
        std::unique_ptr<Request> request(static_cast<Request *>(data));
        GError *error = nullptr;
        mm_sms_send_finish(MM_SMS(object), result, &error);
        report(*request, error);
        g_clear_error(&error);
    }

    // Runs once, kSettleSeconds after a daemon was seen with lost calls still waiting. By then
    // follow() has taken out of m_lost the calls that were listed again.
    static gboolean settle(gpointer data)
    {
        auto *self = static_cast<ModemManagerSource *>(data);
        // Cleared first because settleLost() removes a timer that is still set, and this source is
        // already being removed by the return value.
        self->m_settleTimer = 0;
        self->settleLost();
        self->updateState();
        return G_SOURCE_REMOVE;
    }
};

ModemManagerSource::ModemManagerSource(Changed changed)
    : m_changed(std::move(changed))
{
    // -1 means that no signal quality is known; 0 would read as a measured quality of nothing.
    m_state.signal = -1;
}

// stop() returns at once when it has run before, so an explicit stop followed by destruction is
// fine.
ModemManagerSource::~ModemManagerSource()
{
    stop();
}

// Connects synchronously, so the caller waits for the bus; the ModemManager client is then created
// asynchronously and arrives in managerReady. The object must already be owned by a shared_ptr,
// since shared_from_this() is used below. A failed connection is not returned but left in bus and
// busError.
void ModemManagerSource::start(const std::string &busAddress)
{
    m_cancel = g_cancellable_new();
    GError *error = nullptr;
    if (busAddress.empty()) {
        m_bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, m_cancel, &error);
    } else {
        // An explicit address gives a bare connection: the flags make it authenticate as a client
        // and register with the message bus, which g_bus_get_sync does by itself.
        m_bus = g_dbus_connection_new_for_address_sync(
            busAddress.c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT
                                 | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, m_cancel, &error);
    }
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        m_state.started = 1;
        m_state.bus = m_bus ? 1 : 0;
        if (error)
            copyText(m_state.busError, sizeof m_state.busError, error->message);
    }
    g_clear_error(&error);
    // Until ModemManager answers there is no modem.
    updateState();
    if (!m_bus)
        return;
    // The flag keeps this client from launching ModemManager. Without a running daemon the manager
    // still arrives, with no name owner, and refresh() waits for one to appear.
    mm_manager_new(m_bus, G_DBUS_OBJECT_MANAGER_CLIENT_FLAGS_DO_NOT_AUTO_START, m_cancel,
                   Handlers::managerReady, new Weak(shared_from_this()));
}

// The order matters: pending operations are cancelled first, lost calls are stored while their
// data is still there, then signals are disconnected before the objects they belong to are
// released. A null m_cancel means not started or already stopped.
void ModemManagerSource::stop()
{
    if (!m_cancel)
        return;
    g_cancellable_cancel(m_cancel);
    // Calls lost with a vanished daemon end when it went; those in progress stay open in
    // the database for the next start to follow.
    settleLost();
    detach(Detach::Stopping);
    if (m_settleTimer)
        g_source_remove(m_settleTimer);
    m_settleTimer = 0;
    for (unsigned long handler : m_managerHandlers)
        g_signal_handler_disconnect(m_manager, handler);
    m_managerHandlers.clear();
    g_clear_object(&m_manager);
    g_clear_object(&m_bus);
    g_clear_object(&m_cancel);
    std::lock_guard<std::mutex> lock(m_stateLock);
    m_state = DSC_MODEM_STATE{};
    m_state.signal = -1;
}

// Returns a copy made under the lock, so a reader on another thread never sees a state half
// written by updateState().
DSC_MODEM_STATE ModemManagerSource::snapshot() const
{
    std::lock_guard<std::mutex> lock(m_stateLock);
    return m_state;
}

void ModemManagerSource::onManager(MMManager *manager)
{
    m_manager = manager;
    m_managerHandlers = {
        g_signal_connect(manager, "notify::name-owner", G_CALLBACK(Handlers::changed), this),
        g_signal_connect(manager, "object-added", G_CALLBACK(Handlers::objectsChanged), this),
        g_signal_connect(manager, "object-removed", G_CALLBACK(Handlers::objectsChanged), this)};
    // Modems already known to the new manager raise no object-added, so they are looked up once
    // here.
    refresh();
}

// Follows the daemon and the first of its modems (by object path).
void ModemManagerSource::refresh()
{
    if (!m_manager)
        return;
    gchar *owner =
        g_dbus_object_manager_client_get_name_owner(G_DBUS_OBJECT_MANAGER_CLIENT(m_manager));
    const bool daemon = owner != nullptr;
    g_free(owner);

    MMObject *first = nullptr;
    // With no owner on the bus the modem counts as gone, whatever objects the client may still
    // hold.
    if (daemon) {
        GList *objects = g_dbus_object_manager_get_objects(G_DBUS_OBJECT_MANAGER(m_manager));
        for (GList *l = objects; l; l = l->next) {
            MMObject *object = MM_OBJECT(l->data);
            MMModem *modem = peekModem(object);
            if (!modem)
                continue;
            // The paths are compared as text, not by number: one ending in /10 sorts before one
            // ending in /2. What matters is that the choice stays the same between refreshes. A
            // modem with a smaller path that appears later takes the place of the current one.
            if (!first || std::strcmp(mm_object_get_path(object), mm_object_get_path(first)) < 0)
                first = object;
        }
        // The list owns the objects and is freed next; this reference keeps the chosen one alive
        // until attach() has taken its own.
        if (first)
            g_object_ref(first);
        g_list_free_full(objects, g_object_unref);
    }
    // first may be null here, in which case the old modem is let go of and nothing is attached.
    if (first != m_object) {
        // While the daemon is there a modem that goes away was removed, and its calls end.
        detach(daemon ? Detach::ModemRemoved : Detach::DaemonGone);
        if (first)
            attach(first);
    }
    if (first)
        g_object_unref(first);
    m_daemon = daemon;
    // A daemon that came back lists its calls once it has probed the modem again; those it
    // lost and has not listed by then have ended.
    if (daemon && !m_lost.empty() && !m_settleTimer)
        m_settleTimer = g_timeout_add_seconds(kSettleSeconds, Handlers::settle, this);
    updateState();
}

// Expects that no modem is attached and that the object has a modem interface; refresh() sees to
// both by calling detach() first and skipping objects without one.
void ModemManagerSource::attach(MMObject *object)
{
    m_object = MM_OBJECT(g_object_ref(object));
    m_modem = MM_MODEM(g_object_ref(peekModem(object)));
    const char *identity = mm_modem_get_equipment_identifier(m_modem);
    if (!identity || !*identity)
        identity = mm_modem_get_device_identifier(m_modem);
    // The key goes into the database entries of open calls, so it should name the same device
    // after a restart. The object path is the last resort, as ModemManager may give the modem
    // another one next time.
    m_modemKey = identity && *identity ? identity : text(mm_object_get_path(object));
    m_modemHandler = g_signal_connect(m_modem, "notify", G_CALLBACK(Handlers::stateChanged), this);
    m_objectHandlers = {
        g_signal_connect(object, "interface-added", G_CALLBACK(Handlers::interfacesChanged), this),
        g_signal_connect(object, "interface-removed", G_CALLBACK(Handlers::interfacesChanged),
                         this)};
    // Comes last because it asks for the calls, and follow() builds their keys from m_modemKey.
    attachInterfaces();
}

// The modem exports its voice, messaging and 3GPP interfaces as it gets ready.
void ModemManagerSource::attachInterfaces()
{
    if (!m_object)
        return;
    MMModem3gpp *gpp = peek3gpp(m_object);
    // Comparing pointers covers all cases: an interface that appeared, vanished or was replaced by
    // a new object. An unchanged one keeps its handler, so repeated calls do not connect it twice.
    if (gpp != m_3gpp) {
        if (m_3gpp) {
            g_signal_handler_disconnect(m_3gpp, m_3gppHandler);
            g_clear_object(&m_3gpp);
        }
        if (gpp) {
            m_3gpp = MM_MODEM_3GPP(g_object_ref(gpp));
            m_3gppHandler =
                g_signal_connect(m_3gpp, "notify", G_CALLBACK(Handlers::stateChanged), this);
        }
    }
    // Needs no signal handler: the interface is used to send, and its mere presence is what
    // updateState() and refusal() look at.
    MMModemMessaging *messaging = peekMessaging(m_object);
    if (messaging != m_messaging) {
        g_clear_object(&m_messaging);
        if (messaging)
            m_messaging = MM_MODEM_MESSAGING(g_object_ref(messaging));
    }
    MMModemVoice *voice = peekVoice(m_object);
    if (voice != m_voice) {
        for (unsigned long handler : m_voiceHandlers)
            g_signal_handler_disconnect(m_voice, handler);
        m_voiceHandlers.clear();
        g_clear_object(&m_voice);
        if (voice) {
            m_voice = MM_MODEM_VOICE(g_object_ref(voice));
            m_voiceHandlers = {
                g_signal_connect(m_voice, "call-added", G_CALLBACK(Handlers::callsChanged), this),
                g_signal_connect(m_voice, "call-deleted", G_CALLBACK(Handlers::callsChanged),
                                 this)};
            // Calls that began before the handlers were connected raise no call-added, so a new
            // voice interface is listed at once.
            listCalls();
        }
    }
    updateState();
}

// Lets go of the modem. Its calls in progress end now when the modem itself went away; when
// the daemon did, they wait for it to list them again.
void ModemManagerSource::detach(Detach why)
{
    // One time for the whole loop, so that calls dropped together end together.
    const uint32_t t = now();
    for (auto &entry : m_calls) {
        Call &call = entry.second;
        if (call.call) {
            g_signal_handler_disconnect(call.call, call.handler);
            g_clear_object(&call.call);
        }
        // When stopping, the open entries written by persistOpen() are left as they are; the next
        // run reads them in follow().
        if (call.stored || why == Detach::Stopping)
            continue;
        if (why == Detach::DaemonGone) {
            call.lostAt = t;
            // Copied after the object was disconnected and released, so the entry in m_lost
            // carries times and key but no pointer into the old daemon's objects.
            m_lost.push_back(call);
        } else {
            finish(call, t);
        }
    }
    m_calls.clear();
    if (m_voice) {
        for (unsigned long handler : m_voiceHandlers)
            g_signal_handler_disconnect(m_voice, handler);
        m_voiceHandlers.clear();
        g_clear_object(&m_voice);
    }
    if (m_3gpp) {
        g_signal_handler_disconnect(m_3gpp, m_3gppHandler);
        g_clear_object(&m_3gpp);
    }
    g_clear_object(&m_messaging);
    if (m_modem) {
        g_signal_handler_disconnect(m_modem, m_modemHandler);
        g_clear_object(&m_modem);
    }
    if (m_object) {
        for (unsigned long handler : m_objectHandlers)
            g_signal_handler_disconnect(m_object, handler);
        m_objectHandlers.clear();
        g_clear_object(&m_object);
    }
    // A listing in flight belongs to the modem let go of.
    m_listDone = m_listSerial;
}

// Numbers each request so that replies can be put in order. If listings 4 and 5 are under way and
// 5 is answered first, m_listDone becomes 5 and the reply to 4 is dropped.
void ModemManagerSource::listCalls()
{
    if (!m_voice)
        return;
    auto *listing = new Handlers::Listing{shared_from_this(), ++m_listSerial};
    mm_modem_voice_list_calls(m_voice, m_cancel, Handlers::callsListed, listing);
}

// Brings m_calls in line with ModemManager's list: new paths are followed, known ones left alone,
// missing ones finished and erased. The list is passed as void * so that the header needs no GLib
// types, and it stays the caller's.
void ModemManagerSource::onCalls(unsigned serial, void *list)
{
    // An older listing answered after a newer one knows less.
    if (serial <= m_listDone)
        return;
    m_listDone = serial;
    std::vector<std::string> listed;
    for (GList *l = static_cast<GList *>(list); l; l = l->next) {
        MMCall *call = MM_CALL(l->data);
        listed.push_back(text(mm_call_get_path(call)));
        follow(call);
    }
    // Calls ModemManager no longer lists were deleted; one that had not ended ends now.
    for (auto it = m_calls.begin(); it != m_calls.end();) {
        if (std::find(listed.begin(), listed.end(), it->first) != listed.end()) {
            ++it;
            continue;
        }
        Call &call = it->second;
        if (call.call) {
            g_signal_handler_disconnect(call.call, call.handler);
            g_clear_object(&call.call);
        }
        // A call seen to terminate was stored by onCallState with a closer time; this covers one
        // deleted before its end was noticed.
        if (!call.stored)
            finish(call, now());
        it = m_calls.erase(it);
    }
    updateState();
    // Called even when updateState() found no difference in the snapshot, so one listing can
    // notify twice.
    notify();
}

// Built from modem, direction and number and not from the object path, which need not survive a
// restart of the daemon. Two calls in the same direction with the same number therefore share one
// key.
std::string ModemManagerSource::openKey(const Call &call) const
{
    return "modemmanager.call " + call.modem + " " + std::to_string(call.direction) + " "
           + call.number;
}

// Writes the two times as decimal text: "1000 0" for a call first seen at 1000 and not yet
// answered, "1000 1010" once it became active at 1010.
void ModemManagerSource::persistOpen(const Call &call)
{
    const std::string value =
        std::to_string(call.firstSeen) + " " + std::to_string(call.activeSince);
    withStore([&](DeviceStore &store) { return store.setMeta(call.key, value); });
}

// Reads back what persistOpen() wrote. Anything other than two numbers, or a first time of zero,
// counts as no entry, and the outputs are then left untouched.
bool ModemManagerSource::readOpen(const std::string &key, uint32_t *firstSeen,
                                  uint32_t *activeSince)
{
    std::string value;
    if (withStore([&](DeviceStore &store) { return store.meta(key, value); }) != DSC_OK)
        return false;
    unsigned long first = 0;
    unsigned long active = 0;
    if (std::sscanf(value.c_str(), "%lu %lu", &first, &active) != 2 || first == 0)
        return false;
    *firstSeen = uint32_t(first);
    *activeSince = uint32_t(active);
    return true;
}

// Starts tracking a call unless its path is known. Its times come from the first source that fits:
// a matching call lost with the daemon, a recent database entry, or the present moment. A call in
// a starting state skips the database, because an entry under its key would belong to an earlier
// call.
void ModemManagerSource::follow(MMCall *object)
{
    const std::string path = text(mm_call_get_path(object));
    if (m_calls.count(path))
        return; // listed again
    Call call;
    call.path = path;
    call.modem = m_modemKey;
    call.direction = int(mm_call_get_direction(object));
    call.number = text(mm_call_get_number(object));
    call.key = openKey(call);
    const MMCallState state = mm_call_get_state(object);
    const uint32_t t = now();

    auto lost = std::find_if(m_lost.begin(), m_lost.end(),
                             [&](const Call &c) { return c.key == call.key; });
    uint32_t firstSeen = 0;
    uint32_t activeSince = 0;
    if (lost != m_lost.end()) {
        // The same call, listed again by a daemon that restarted.
        call.firstSeen = lost->firstSeen;
        call.activeSince = lost->activeSince;
        // Taken out so that settleLost() does not also store it, and so that a second call with
        // the same key matches the next lost entry instead of this one.
        m_lost.erase(lost);
    } else if (state != MM_CALL_STATE_DIALING && state != MM_CALL_STATE_RINGING_IN
               && state != MM_CALL_STATE_RINGING_OUT && state != MM_CALL_STATE_UNKNOWN
               && readOpen(call.key, &firstSeen, &activeSince) && t >= firstSeen
               && t - firstSeen < kOpenEntryMaxAge) {
        // Already under way when this host started: it saw the call begin in its last run.
        call.firstSeen = firstSeen;
        // May be 0 if the call was still ringing in the last run; onCallState then sets it as soon
        // as it finds the call active. An entry is accepted up to 43199 seconds old and refused at
        // 43200, and one dated in the future is refused too.
        call.activeSince = activeSince;
    } else if (state == MM_CALL_STATE_TERMINATED) {
        // Ended before this host saw it: stored already, or its times are not known.
        call.stored = true;
    } else {
        call.firstSeen = t;
    }

    // The reference and the handler are handed over with the copy placed in m_calls; detach() or
    // onCalls() gives them up. Call has no destructor that would do it.
    call.call = MM_CALL(g_object_ref(object));
    call.handler = g_signal_connect(object, "notify::state", G_CALLBACK(Handlers::callState), this);
    m_calls.emplace(path, call);
    if (!m_calls[path].stored)
        persistOpen(m_calls[path]);
    // The state may already be active or terminated, with no further notification to come, so it
    // is evaluated once by hand. An adopted call that ended in the meantime is stored by this.
    onCallState(path);
}

void ModemManagerSource::onCallState(const std::string &path)
{
    auto found = m_calls.find(path);
    if (found == m_calls.end() || found->second.stored || !found->second.call)
        return;
    Call &call = found->second;
    const MMCallState state = mm_call_get_state(call.call);
    // The check for 0 keeps the first moment of activity: a call that goes on hold and becomes
    // active again does not start its duration anew.
    if (state == MM_CALL_STATE_ACTIVE && call.activeSince == 0) {
        call.activeSince = now();
        persistOpen(call);
    } else if (state == MM_CALL_STATE_TERMINATED) {
        // The finished entry stays in m_calls with stored set, so a listing that still contains
        // the call does not follow it a second time.
        finish(call, now());
        updateState();
        notify();
    }
}

// Stores the call once: answered incoming calls are received, the others missed (and
// unread); outgoing calls are dialled. The duration is the time the call was active.
void ModemManagerSource::finish(Call &call, uint32_t end)
{
    if (call.stored)
        return;
    // Set before anything is written, so that a later path to the same call, such as its deletion
    // after its termination, cannot add a second record.
    call.stored = true;
    int kind = UTPS_CALLLOG_DIALED;
    int unread = 0;
    // For a call first seen at 1000, active at 1010 and ended at 1070, the record runs from 1010
    // to 1070, a minute. Had it ended at 1030 without being answered, it would start and end at
    // 1000.
    uint32_t start = call.activeSince ? call.activeSince : call.firstSeen;
    // An unknown direction falls in here as well and is recorded as an incoming call.
    if (call.direction != MM_CALL_DIRECTION_OUTGOING) {
        kind = call.activeSince ? UTPS_CALLLOG_RECEIVED : UTPS_CALLLOG_MISSED;
        unread = call.activeSince ? 0 : 1;
    }
    // Gives an unanswered call a length of zero, and guards against a clock set back during the
    // call, which would put the end before the start.
    if (!call.activeSince || end < start)
        end = start;
    if (!DSC_IsOpen())
        return;
    const int status = DSC_AddCall(kind, unread, call.number.c_str(), start, int32_t(end),
                                   UTPS_MEDIA_VOICE, nullptr);
    if (status != DSC_OK) {
        g_warning("dialbridge: a call from the modem could not be stored (status %d)", status);
        return;
    }
    ++m_stored;
    withStore([&](DeviceStore &store) { return store.setMeta(call.key, ""); });
}

// Ends each waiting call at the moment the daemon vanished, not now. A call active since 1000 and
// lost at 1100 is stored with 100 seconds, although the timer fires a minute or more later.
void ModemManagerSource::settleLost()
{
    for (Call &call : m_lost)
        finish(call, call.lostAt);
    m_lost.clear();
    if (m_lost.empty() && m_settleTimer) {
        g_source_remove(m_settleTimer);
        m_settleTimer = 0;
    }
}

// Rebuilds the snapshot from the attached objects, then passes differences on to the device
// service and the listener. It can be called at any time on the main context's thread, and
// repeated calls without a change raise no event and no notification.
void ModemManagerSource::updateState()
{
    DSC_MODEM_STATE next;
    {
        std::lock_guard<std::mutex> lock(m_stateLock);
        // Starts from the current state so that started, bus and busError, which are set
        // elsewhere, are carried over.
        next = m_state;
    }
    next.daemon = m_daemon ? 1 : 0;
    next.present = m_modem ? 1 : 0;
    next.enabled = next.registered = next.voice = next.messaging = 0;
    next.sim = DSC_SIM_UNKNOWN;
    next.signal = -1;
    next.stored = m_stored;
    next.calls = 0;
    // Counts calls still in progress; finished ones remain in the map until ModemManager deletes
    // them.
    for (const auto &entry : m_calls)
        next.calls += entry.second.stored ? 0 : 1;
    next.modem[0] = next.operatorName[0] = '\0';
    int condition = NoModem;
    if (m_modem) {
        const int state = mm_modem_get_state(m_modem);
        // These comparisons rely on the order of MMModemState, where failed is below every other
        // state and the connected states are above registered.
        next.enabled = state >= MM_MODEM_STATE_ENABLED;
        next.registered = state >= MM_MODEM_STATE_REGISTERED;
        if (state == MM_MODEM_STATE_FAILED) {
            const bool missing = mm_modem_get_state_failed_reason(m_modem)
                                 == MM_MODEM_STATE_FAILED_REASON_SIM_MISSING;
            next.sim = missing ? DSC_SIM_MISSING : DSC_SIM_FAILED;
            condition = missing ? SimMissing : SimFailed;
        } else if (state == MM_MODEM_STATE_LOCKED) {
            next.sim = DSC_SIM_LOCKED;
            condition = SimLocked;
        } else if (state >= MM_MODEM_STATE_DISABLED) {
            next.sim = DSC_SIM_READY;
            condition = Ready;
        }
        next.voice = m_voice ? 1 : 0;
        // Stricter than refusal(), which looks at m_messaging itself so that an unregistered modem
        // is refused as not registered and not as unsupported.
        next.messaging = m_messaging && next.registered ? 1 : 0;
        gboolean recent = FALSE;
        next.signal = next.enabled ? int(mm_modem_get_signal_quality(m_modem, &recent)) : -1;
        std::string name = text(mm_modem_get_manufacturer(m_modem));
        const std::string model = text(mm_modem_get_model(m_modem));
        if (!model.empty())
            name += (name.empty() ? "" : " ") + model;
        copyText(next.modem, sizeof next.modem, name.c_str());
        if (m_3gpp && next.registered)
            copyText(next.operatorName, sizeof next.operatorName,
                     mm_modem_3gpp_get_operator_name(m_3gpp));
    }
    bool changed = false;
    {
        // The lock covers just the comparison and the exchange. It must be free again before
        // notify(), because a listener that calls snapshot() would otherwise wait for it forever.
        std::lock_guard<std::mutex> lock(m_stateLock);
        changed = std::memcmp(&next, &m_state, sizeof next) != 0;
        m_state = next;
    }
    const int netStatus = next.registered ? UTPS_NET_SERVICE_AVAILABLE : 0;
    DSC_SetNetStatus(netStatus);
    if (condition != m_condition) {
        const bool first = m_condition < 0;
        // Recorded before the event is raised, so that an update set off by the event does not
        // announce the same condition again.
        m_condition = condition;
        const Announcement a = announcementOf(condition);
        // Set ahead of the event, so that whoever handles the event and asks for the status gets
        // the new one.
        DSC_SetDevStatus(a.devStatus);
        // The first state is read by the call log when it starts; later ones are events.
        if (!first && DSC_IsOpen())
            DSC_RaiseEvent(a.event);
        changed = true;
    }
    if (changed)
        notify();
}

// Checks from the general to the particular: no modem, then a missing interface, then no
// registration. The first that applies decides the status, so an unregistered modem without voice
// is unsupported for a call.
int ModemManagerSource::refusal(bool needVoice, bool needMessaging, std::string *error) const
{
    const DSC_MODEM_STATE s = snapshot();
    if (!s.daemon || !s.present) {
        *error = !s.bus ? std::string(s.busError) : "";
        return DSC_ERR_NO_MODEM;
    }
    if ((needVoice && !s.voice) || (needMessaging && !m_messaging))
        return DSC_ERR_UNSUPPORTED;
    if (!s.registered)
        return DSC_ERR_NOT_REGISTERED;
    return DSC_OK;
}

// DSC_OK means that the request is on its way; the outcome comes through done. With any other
// status done is not called. An empty number is looked at after the modem, so without a modem the
// answer is DSC_ERR_NO_MODEM.
int ModemManagerSource::placeCall(const std::string &number, Done done)
{
    std::string error;
    const int status = refusal(true, false, &error);
    if (status != DSC_OK)
        return status;
    if (number.empty())
        return DSC_ERR_INVALID_ARG;
    MMCallProperties *properties = mm_call_properties_new();
    mm_call_properties_set_number(properties, number.c_str());
    auto *request = new Handlers::Request{shared_from_this(), std::move(done), nullptr};
    mm_modem_voice_create_call(m_voice, properties, m_cancel, Handlers::callCreated, request);
    g_object_unref(properties);
    return DSC_OK;
}

// Same contract as placeCall. The message is first created in ModemManager and sent from
// messageCreated.
int ModemManagerSource::sendMessage(const std::string &number, const std::string &body, Done done)
{
    std::string error;
    const int status = refusal(false, true, &error);
    if (status != DSC_OK)
        return status;
    if (number.empty())
        return DSC_ERR_INVALID_ARG;
    MMSmsProperties *properties = mm_sms_properties_new();
    mm_sms_properties_set_number(properties, number.c_str());
    mm_sms_properties_set_text(properties, body.c_str());
    auto *request = new Handlers::Request{shared_from_this(), std::move(done), nullptr};
    mm_modem_messaging_create(m_messaging, properties, m_cancel, Handlers::messageCreated, request);
    g_object_unref(properties);
    return DSC_OK;
}

void ModemManagerSource::notify()
{
    if (m_changed)
        m_changed();
}

// The C interface: one source at a time.
namespace {

// The other functions read g_source without the lock, which holds as long as they run on the
// thread that starts and stops the source.
std::mutex g_lock; // guards g_source for DSC_ModemState from other threads
std::shared_ptr<ModemManagerSource> g_source;

} // namespace

extern "C" {

int DSC_ModemSupported(void)
{
    return 1;
}

// Returns DSC_OK even when the bus could not be reached; the caller learns that from
// DSC_ModemState. The context is kept as a bare pointer and must stay valid while the source
// lives.
int DSC_ModemStart(const char *busAddress, void (*changed)(void *context), void *context)
{
    if (g_source)
        return DSC_ERR_ALREADY_OPEN;
    auto source = std::make_shared<ModemManagerSource>([changed, context] {
        if (changed)
            changed(context);
    });
    {
        std::lock_guard<std::mutex> lock(g_lock);
        g_source = source;
    }
    // Runs outside g_lock: start() can call changed before it returns, and a listener that then
    // calls DSC_ModemState would block on a lock its own thread holds.
    source->start(busAddress ? busAddress : "");
    return DSC_OK;
}

int DSC_ModemStop(void)
{
    std::shared_ptr<ModemManagerSource> source;
    {
        std::lock_guard<std::mutex> lock(g_lock);
        // Once swapped out, the source is invisible to DSC_ModemState, which no longer has to wait
        // while stop() writes lost calls to the database.
        source.swap(g_source);
    }
    if (source)
        source->stop();
    return DSC_OK;
}

// Without a source it still succeeds and gives a zeroed state, with signal at -1 as in a source
// that has no modem.
int DSC_ModemState(DSC_MODEM_STATE *state)
{
    if (!state)
        return DSC_ERR_INVALID_ARG;
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_source) {
        *state = g_source->snapshot();
    } else {
        *state = DSC_MODEM_STATE{};
        state->signal = -1;
    }
    return DSC_OK;
}

// For a host that runs no GLib loop of its own: it handles whatever is ready on the default
// context without waiting and returns 1 if there was anything. D-Bus replies, signals and the
// settle timer are delivered in these iterations.
int DSC_ModemDispatch(void)
{
    bool ran = false;
    while (g_main_context_iteration(nullptr, FALSE))
        ran = true;
    return ran ? 1 : 0;
}

int DSC_ModemPlaceCall(const char *number, DSC_MODEM_DONE done, void *context)
{
    if (!number)
        return DSC_ERR_INVALID_ARG;
    if (!g_source)
        return DSC_ERR_NO_MODEM;
    // The error text passed to done belongs to the string of this call, so a receiver that needs
    // it later has to copy it.
    return g_source->placeCall(number, [done, context](int status, const std::string &error) {
        if (done)
            done(status, error.c_str(), context);
    });
}

int DSC_ModemSendMessage(const char *number, const char *text, DSC_MODEM_DONE done, void *context)
{
    if (!number || !text)
        return DSC_ERR_INVALID_ARG;
    if (!g_source)
        return DSC_ERR_NO_MODEM;
    return g_source->sendMessage(number, text,
                                 [done, context](int status, const std::string &error) {
                                     if (done)
                                         done(status, error.c_str(), context);
                                 });
}

} // extern "C"
