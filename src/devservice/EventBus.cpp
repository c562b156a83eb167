/*
 * Queues events from other threads and delivers them to registered callbacks on one thread of its
 * own. post() appends to m_queue, and run() takes each event off, finds its family with familyOf()
 * and calls that family's callbacks. m_mutex guards the shared state but is released around each
 * callback. m_wake tells the thread of new work or a stop, while m_progress tells remove() and
 * waitIdle() that a delivery has moved on. Posting needs start() first.
 */
#include "EventBus.h"

#include "devservice/devservice_control.h"

#include <algorithm>
#include <chrono>
#include <pthread.h>

namespace devservice {

bool familyOf(int event, Family *family)
{
    // Tested before the device range, so these two values go to DevInit even if that range covers
    // them. When no family matches, *family is left unset.
    if (event == UTPS_EVENT_DEV_DEVICE_INIT_FINISH
        || event == UTPS_EVENT_DEV_DEVICE_INIT_FINISH_2) {
        *family = Family::DevInit;
    } else if (event >= DSC_EVENTS_DEVICE_FIRST && event <= DSC_EVENTS_DEVICE_LAST) {
        *family = Family::DevMgr;
    } else if (event >= DSC_EVENTS_NETWORK_FIRST && event <= DSC_EVENTS_NETWORK_LAST) {
        *family = Family::Net;
    } else if (event >= DSC_EVENTS_CALLLOG_FIRST && event <= DSC_EVENTS_CALLLOG_LAST) {
        *family = Family::CallLog;
    } else if (event >= DSC_EVENTS_PHONEBOOK_FIRST && event <= DSC_EVENTS_PHONEBOOK_LAST) {
        *family = Family::PhoneBook;
    } else {
        return false;
    }
    return true;
}

EventBus::~EventBus()
{
    stop(true);
}

int EventBus::add(Family family, UTPS_EVENT_CALLBACK callback)
{
    if (!callback) {
        return DSC_ERR_INVALID_ARG;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool known =
        std::any_of(m_registrations.begin(), m_registrations.end(), [&](const Registration &r) {
            return r.family == family && r.callback == callback;
        });
    // Serials start at 1, leaving 0 in m_runningSerial to mean that no callback is running. A
    // callback removed and added again gets a new serial, so a delivery round begun earlier does
    // not take it for the old entry.
    if (!known) {
        m_registrations.push_back({family, callback, m_nextSerial++});
    }
    return DSC_OK;
}

int EventBus::remove(Family family, UTPS_EVENT_CALLBACK callback)
{
    if (!callback) {
        return DSC_ERR_INVALID_ARG;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto it =
        std::find_if(m_registrations.begin(), m_registrations.end(), [&](const Registration &r) {
            return r.family == family && r.callback == callback;
        });
    if (it == m_registrations.end()) {
        return DSC_ERR_NOT_FOUND;
    }
    const uint64_t serial = it->serial;
    m_registrations.erase(it);
    // From inside the callback itself the delivery cannot be waited for; it ends when the
    // caller returns, and no further one starts because the entry is gone.
    if (std::this_thread::get_id() != m_threadId) {
        m_progress.wait(lock, [&] { return m_runningSerial != serial; });
    }
    return DSC_OK;
}

void EventBus::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running) {
        return;
    }
    m_running = true;
    m_stopping = false;
    // The new thread blocks on m_mutex at the top of run() until this function returns, so it sees
    // m_threadId already set.
    m_thread = std::thread([this] { run(); });
    m_threadId = m_thread.get_id();
    m_nativeId = static_cast<unsigned long>(m_thread.native_handle());
}

void EventBus::stop(bool dropPending)
{
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // On the event thread this does nothing, since a thread cannot join itself.
        if (!m_running || std::this_thread::get_id() == m_threadId) {
            return;
        }
        m_stopping = true;
        if (dropPending) {
            m_queue.clear();
        }
        // Moved out so that the join happens without m_mutex, which run() needs to finish its
        // deliveries and leave.
        thread = std::move(m_thread);
    }
    m_wake.notify_all();
    thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = false;
    m_stopping = false;
    m_threadId = std::thread::id();
    m_nativeId = 0;
    m_queue.clear();
    // Wakes a waitIdle() whose pending events were dropped rather than delivered.
    m_progress.notify_all();
}

bool EventBus::onEventThread() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running && std::this_thread::get_id() == m_threadId;
}

// The native handle as a number; 0 before start() and again once stop() has joined the thread.
unsigned long EventBus::threadId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nativeId;
}

int EventBus::post(int event, const _UTPS_ST_CALL_LOG *record)
{
    // The record is copied into the event, so the caller's may go away as soon as this returns.
    Event e{event, record != nullptr, {}};
    if (record) {
        e.record = *record;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_running) {
            return DSC_ERR_NOT_OPEN;
        }
        m_queue.push_back(e);
    }
    m_wake.notify_one();
    return DSC_OK;
}

int EventBus::waitIdle(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_running && std::this_thread::get_id() == m_threadId) {
        return DSC_ERR_BUSY; // the queue cannot drain while its own thread waits for it
    }
    // An empty queue is not enough: run() takes an event off before its callbacks are called, and
    // m_delivering covers that time. A timeout of 0 only tests the state, and a negative one waits
    // without limit.
    const auto idle = [&] { return m_queue.empty() && !m_delivering; };
    if (timeoutMs < 0) {
        m_progress.wait(lock, idle);
        return DSC_OK;
    }
    return m_progress.wait_for(lock, std::chrono::milliseconds(timeoutMs), idle) ? DSC_OK
                                                                                 : DSC_ERR_TIMEOUT;
}

// Call with m_mutex held.
bool EventBus::registered(uint64_t serial) const
{
    return std::any_of(m_registrations.begin(), m_registrations.end(),
                       [&](const Registration &r) { return r.serial == serial; });
}

void EventBus::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // Stopping does not end the loop while events remain, so those queued by callbacks during
        // the drain are delivered too.
        m_wake.wait(lock, [&] { return !m_queue.empty() || m_stopping; });
        if (m_queue.empty()) {
            // Stopping, and everything raised so far has been delivered: later posts are
            // refused rather than queued for a thread that is gone.
            m_running = false;
            break;
        }
        const Event event = m_queue.front();
        m_queue.pop_front();
        m_delivering = true;

        Family family;
        std::vector<Registration> targets;
        if (familyOf(event.event, &family)) {
            // A copy is needed because add() and remove() may change m_registrations while the
            // lock is released below. A callback added during this round first hears the next
            // event.
            for (const Registration &r : m_registrations) {
                if (r.family == family) {
                    targets.push_back(r);
                }
            }
        }
        for (const Registration &target : targets) {
            // A callback unregistered by an earlier one in this round is skipped.
            if (!registered(target.serial)) {
                continue;
            }
            // Set before unlocking, so a remove() that gets the mutex during the call sees that it
            // must wait.
            m_runningSerial = target.serial;
            lock.unlock();
            _UTPS_ST_CALL_LOG copy = event.record; // each callback may scribble on its own
            target.callback(event.event, event.hasRecord ? &copy : nullptr);
            lock.lock();
            m_runningSerial = 0;
            m_progress.notify_all();
        }
        // Reached even when the event had no family or no callbacks, so waitIdle() is woken for
        // those as well.
        m_delivering = false;
        m_progress.notify_all();
    }
}

} // namespace devservice
