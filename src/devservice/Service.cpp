#include "Service.h"

#include <cstdarg>
#include <cstdio>

namespace devservice {

namespace {

// At exit (or when the library is unloaded) the event thread must not call into code that
// is being torn down: pending events are dropped and the thread is joined.
struct StopAtExit
{
    ~StopAtExit()
    {
        Service &s = service();
        s.events.stop(true);
        s.checkpoints.stop();
        std::lock_guard<std::mutex> lock(s.db);
        s.store.reset();
    }
} stopAtExit;

} // namespace

Service &service()
{
    static Service *instance = new Service;
    return *instance;
}

std::string format(const char *fmt, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    return buffer;
}

} // namespace devservice
