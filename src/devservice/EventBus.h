// The event thread: registered callbacks and the queue of raised events. Every callback runs
// on this one thread, in the order the events were raised, as a modem SDK's own thread would
// call them.
#pragma once

#include "devservice/utps_sdk.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace devservice {

// The register functions each keep their own list of callbacks.
enum class Family { DevInit, DevMgr, Net, CallLog, PhoneBook };

// Which list an event goes to; false for a value outside every family.
bool familyOf(int event, Family *family);

class EventBus
{
public:
    ~EventBus();

    // Registering a callback that is already in the list keeps the one entry.
    int add(Family family, UTPS_EVENT_CALLBACK callback);
    // Returns once a delivery to that callback in progress on the event thread has returned
    // (at once when called from the callback itself).
    int remove(Family family, UTPS_EVENT_CALLBACK callback);

    void start();
    // Delivers what is queued (unless dropPending) and joins the thread.
    void stop(bool dropPending);
    bool onEventThread() const;
    unsigned long threadId() const;

    // record may be null; each callback then receives its own copy, valid during its call.
    int post(int event, const _UTPS_ST_CALL_LOG *record);
    int waitIdle(int timeoutMs);

private:
    struct Registration
    {
        Family family;
        UTPS_EVENT_CALLBACK callback;
        uint64_t serial;
    };
    struct Event
    {
        int event;
        bool hasRecord;
        _UTPS_ST_CALL_LOG record;
    };

    void run();
    bool registered(uint64_t serial) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_progress;
    std::vector<Registration> m_registrations;
    std::deque<Event> m_queue;
    uint64_t m_nextSerial = 1;
    uint64_t m_runningSerial = 0;
    bool m_delivering = false;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_thread;
    std::thread::id m_threadId;
    unsigned long m_nativeId = 0;
};

} // namespace devservice
