// The library's one device: its database, its state, its event thread and diagnostics.
#pragma once

#include "DeviceStore.h"
#include "Diagnostics.h"
#include "EventBus.h"
#include "IdleCheckpoint.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace devservice {

struct Service
{
    std::mutex lifecycle; // serialises open and close
    std::mutex db;        // guards store; taken before the event bus's own lock, never after
    std::unique_ptr<DeviceStore> store;
    std::string region;        // numbers without a country code are read as this region's
    bool regionChosen = false; // else the locale's region is used
    std::string openError;     // why the last open failed, guarded by lifecycle
    std::atomic<int> devStatus{UTPS_DEV_STATUS_READY};
    std::atomic<int> netStatus{UTPS_NET_SERVICE_AVAILABLE};
    EventBus events;
    Diagnostics diagnostics;
    IdleCheckpoint checkpoints; // stopped before the store goes
};

// Never destroyed: callers may still unregister from their own static destructors.
Service &service();

std::string format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// Runs one SDK function: an injected fault answers instead of the body, and the journal
// records the call with its arguments and the status returned.
template<typename Body>
int sdkCall(const char *function, const std::string &arguments, Body &&body)
{
    Service &s = service();
    int status = 0;
    if (!s.diagnostics.takeFault(function, &status)) {
        status = std::forward<Body>(body)();
    }
    s.diagnostics.record(function, arguments, status);
    return status;
}

// Runs body(store) under the database lock, or answers DSC_ERR_NOT_OPEN. Reads of an earlier
// withSnapshot end first: what body changes is committed by the time it returns.
template<typename Body>
int withStore(Body &&body)
{
    Service &s = service();
    std::lock_guard<std::mutex> lock(s.db);
    if (!s.store) {
        return DSC_ERR_NOT_OPEN;
    }
    s.store->endReadSnapshot();
    return std::forward<Body>(body)(*s.store);
}

// The same for a body that only reads: it reads in the read transaction shared with the reads
// before it since the last change (see DeviceStore::beginReadSnapshot).
template<typename Body>
int withSnapshot(Body &&body)
{
    Service &s = service();
    std::lock_guard<std::mutex> lock(s.db);
    if (!s.store) {
        return DSC_ERR_NOT_OPEN;
    }
    s.store->beginReadSnapshot();
    return std::forward<Body>(body)(*s.store);
}

} // namespace devservice
