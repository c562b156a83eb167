#include "PluginWorkloads.h"

#include "BenchSupport.h"

namespace bench {

void runPluginWorkloads(PluginRun run, QWidget* host, int deadlineMs)
{
    Q_UNUSED(host);
    Q_UNUSED(deadlineMs);
    const char* workloads[] = {"W1", "W2", "W3", "W4", "W5", "W6"};
    for (const char* w : workloads) {
        note(QStringLiteral("plugin.%1").arg(QLatin1String(w)), QStringLiteral("plug-in not built yet"));
    }
    Q_UNUSED(run);
}

} // namespace bench
