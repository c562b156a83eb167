// Shared pieces of the call log benchmarks: reading the device lists, process memory, waiting
// on the event loop, and the result lines a measuring process hands to the one that reports.
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <functional>

class QWidget;

namespace bench {

// One call as the device service hands it over, already turned into Qt types.
struct DeviceCall
{
    int id = -1;
    int kind = 0;
    bool unread = false;
    QString name;
    QString number;
    quint32 start = 0;
    qint32 end = 0;
    int media = 0;
};

// Reads one list kind (0, 1, 2) through the device SDK; appends to out.
bool readDeviceList(int kind, QVector<DeviceCall> &out);
// Reads the received, dialled and missed lists, in the order the plug-in asks for them.
QVector<DeviceCall> readDeviceHistory();
DeviceCall fromDeviceRecord(const void *record);
// Asks the device for every call of history one by one (UTPS_CallLogSrv_GetCallLogByID), as a
// phone book refresh does: the received, missed and dialled lists in turn, each newest first,
// or in id order with byId. The ms it took, or -1 when a call was not answered.
double readEveryCall(const QVector<DeviceCall> &history, bool byId);
// Marks every unread missed call of history read on the device, one by one, newest first, as
// Ctrl+A on the all-calls list does. The ms it took, or -1 when a mark failed.
double markUnreadRead(const QVector<DeviceCall> &history);
// Clears the received, dialled and missed lists on the device, as clearing every call does.
// The ms it took, or -1 when a clear failed.
double clearEveryList();

// Resident size and its peak, from /proc/self/status, in KiB (0 when unknown).
qint64 residentKiB();
qint64 peakResidentKiB();

// Runs the event loop until done() holds or timeoutMs passes; true when done() held.
bool waitUntil(const std::function<bool()> &done, int timeoutMs);
// Delivers pending events and paints the window of widget, so what was changed is on screen.
void settle(QWidget *widget);

// Ends the process with a note when it is still alive after ms: a workload whose queued
// events keep the GUI thread busy cannot be stopped from the GUI thread itself.
class Watchdog
{
public:
    // onExpire runs on the watchdog's own thread just before the process ends (it may print
    // what is known so far, e.g. lower bounds).
    Watchdog(int ms, std::function<void()> onExpire);
    ~Watchdog();

private:
    struct State;
    State *m_state;
};

// The longest stretch the GUI thread could not run a 1 ms timer while the probe ran: how long
// the user's window stood still.
class BusyProbe
{
public:
    BusyProbe();
    ~BusyProbe();
    void start();
    void stop();
    // Longest gap between two ticks (or since the last tick when still running) minus the
    // timer's own period, in ms.
    double longestMs() const;

private:
    struct State;
    State *m_state;
};

// "ext4 on /dev/vda" for the file system that holds path (from /proc/self/mountinfo), and
// whether it lives in memory (tmpfs, ramfs).
QString fileSystemOf(const QString &path, bool *inMemory = nullptr);

// Result lines on stdout: "R <key> <value>" for figures, "N <key> <text>" for notes.
void report(const QString &key, double value);
void note(const QString &key, const QString &text);

inline double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1.0e6;
}

} // namespace bench
