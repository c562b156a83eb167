// The plug-in's workloads, driven as a host drives it: the plug-in object loaded from the
// build tree, Init, ShowWindow into a host frame, device calls raised on the device service's
// event thread, notifications, commands and keys.
#pragma once

#include <QtCore/QString>

class QWidget;

namespace bench {

enum class PluginRun {
    Timing,  // W1, W2, W5, W6, W4
    Burst,   // W1, W3
    Memory,  // W1 and the peak resident size after it
};

// Runs the workloads of run over the open device database; prints the figures as result
// lines ("plugin.W1" ...) and a note "plugin.<W>" for every workload that could not run.
void runPluginWorkloads(PluginRun run, QWidget* host, int deadlineMs);

} // namespace bench
