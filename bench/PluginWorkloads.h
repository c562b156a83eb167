// The plug-in's workloads, driven as a host drives it: the plug-in object loaded from the
// build tree, Init, ShowWindow into a host frame, device calls raised on the device service's
// event thread, host notifications, the window's widgets found by object name, real clicks
// and keys. Nothing of the window's or the data service's members is read.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;

namespace bench {

// Every workload a measuring process can run after the plug-in's initialisation (W1 itself,
// and C1: the initialisation under a configuration of many items).
QStringList pluginWorkloads();

struct PluginRunOptions
{
    int deadlineMs = 60000;
    // W7: the database with the changed phone book, opened in place of the running one
    // before the phone book is reported ready.
    QString renamedDb;
};

// Runs workload in this process: W1 first, then the workload, printing result lines
// ("plugin.W1", "plugin.<W>", "plugin.<W>.busy" ...) and a note "plugin.<W>" when it could not
// run. Returns false when the workload could not run.
bool runPluginWorkload(const QString &workload, QWidget *host, const PluginRunOptions &options);

} // namespace bench
