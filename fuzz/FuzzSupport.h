#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

// One application object for the whole run; the plug-in's debug output stays off.
inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = [] {
        qputenv("QT_LOGGING_RULES", "*.debug=false;dialbridge.*.warning=false");
        return new QCoreApplication(argc, argv);
    }();
    (void)app;
}

// A broken invariant is a finding: abort so libFuzzer keeps the input.
[[noreturn]] inline void fail(const char *what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

inline void check(bool condition, const char *what)
{
    if (!condition)
        fail(what);
}

} // namespace FuzzSupport

#endif // FUZZSUPPORT_H
