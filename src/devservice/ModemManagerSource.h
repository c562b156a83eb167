// The device fed from ModemManager: the first modem it drives, its calls and its state.
// Lives on the thread that runs GLib's default main context; only snapshot() may be called
// from elsewhere.
#pragma once

#include "devservice/devservice_modem.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GCancellable GCancellable;
typedef struct _MMManager MMManager;
typedef struct _MMObject MMObject;
typedef struct _MMModem MMModem;
typedef struct _MMModem3gpp MMModem3gpp;
typedef struct _MMModemVoice MMModemVoice;
typedef struct _MMModemMessaging MMModemMessaging;
typedef struct _MMCall MMCall;

namespace devservice {

class ModemManagerSource : public std::enable_shared_from_this<ModemManagerSource>
{
public:
    using Changed = std::function<void()>;
    using Done = std::function<void(int status, const std::string &error)>;

    explicit ModemManagerSource(Changed changed);
    ~ModemManagerSource();

    void start(const std::string &busAddress);
    // Stores the calls whose end is known (those lost with a vanished daemon) and lets go.
    void stop();

    DSC_MODEM_STATE snapshot() const;
    int placeCall(const std::string &number, Done done);
    int sendMessage(const std::string &number, const std::string &text, Done done);

    // The async callbacks of GLib hold a weak reference and call these.
    struct Handlers;

private:
    // One call of the modem, followed from when it was first seen.
    struct Call
    {
        MMCall *call = nullptr; // null for a call lost with the daemon
        unsigned long handler = 0;
        std::string path;
        std::string modem; // the modem's identity
        std::string key;   // identifies the call across restarts of ModemManager and the host
        int direction = 0;
        std::string number;
        uint32_t firstSeen = 0;
        uint32_t activeSince = 0; // 0: never active
        uint32_t lostAt = 0;      // when the daemon or the modem went away with it
        bool stored = false;
    };

    void onManager(MMManager *manager);
    void refresh();
    void attach(MMObject *object);
    enum class Detach { ModemRemoved, DaemonGone, Stopping };
    void detach(Detach why);
    void attachInterfaces();
    void listCalls();
    void onCalls(unsigned serial, void *list);
    void follow(MMCall *call);
    void onCallState(const std::string &path);
    void finish(Call &call, uint32_t end);
    void settleLost();
    void updateState();
    std::string openKey(const Call &call) const;
    void persistOpen(const Call &call);
    bool readOpen(const std::string &key, uint32_t *firstSeen, uint32_t *activeSince);
    int refusal(bool needVoice, bool needMessaging, std::string *error) const;
    void notify();

    Changed m_changed;
    GDBusConnection *m_bus = nullptr;
    GCancellable *m_cancel = nullptr;
    MMManager *m_manager = nullptr;
    std::vector<unsigned long> m_managerHandlers;
    MMObject *m_object = nullptr;
    std::vector<unsigned long> m_objectHandlers;
    MMModem *m_modem = nullptr;
    unsigned long m_modemHandler = 0;
    MMModem3gpp *m_3gpp = nullptr;
    unsigned long m_3gppHandler = 0;
    MMModemVoice *m_voice = nullptr;
    std::vector<unsigned long> m_voiceHandlers;
    MMModemMessaging *m_messaging = nullptr;
    std::string m_modemKey;
    std::map<std::string, Call> m_calls; // by object path, for the modem attached now
    std::vector<Call> m_lost;            // in progress when the daemon went away
    unsigned m_listSerial = 0;           // the latest listing asked for
    unsigned m_listDone = 0;             // the latest listing applied
    unsigned m_settleTimer = 0;
    int m_condition = -1; // the device condition last announced
    bool m_daemon = false;
    int m_stored = 0; // calls stored since the start

    mutable std::mutex m_stateLock;
    DSC_MODEM_STATE m_state{};
};

} // namespace devservice
