/*
 * Serves the benchmark workloads with device access, waiting, timing and output. Device lists are
 * copied into Qt values, and those copies then decide which ids the timed loops ask the device
 * about. waitUntil drives the event loop while a BusyProbe timer on that loop measures its gaps,
 * and a Watchdog thread can end the process when the loop does not come back. Figures and notes go
 * to stdout and are flushed line by line, since a Watchdog leaves through _exit.
 */
#include "BenchSupport.h"

#include "devservice/utps_sdk.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace bench {

namespace {

QString boundedUtf16(const char16_t *text, int units)
{
    int length = 0;
    // Stops at the first zero or after units characters, so a field filled to its end without a
    // terminator is not read past.
    while (length < units && text[length] != 0) {
        ++length;
    }
    return QString::fromUtf16(text, length);
}

qint64 statusField(const char *field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return 0;
    }
    const QByteArray prefix(field);
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(prefix)) {
            const QList<QByteArray> parts = line.mid(prefix.size()).simplified().split(' ');
            return parts.isEmpty() ? 0 : parts.first().toLongLong();
        }
    }
    return 0;
}

} // namespace

DeviceCall fromDeviceRecord(const void *data)
{
    const auto *record = static_cast<const _UTPS_ST_CALL_LOG *>(data);
    DeviceCall call;
    call.id = record->id;
    call.kind = record->callKind;
    call.unread = record->unread != 0;
    call.name = boundedUtf16(record->name, UTPS_CALLLOG_NAME_UNITS);
    call.number = boundedUtf16(record->number, UTPS_CALLLOG_NUMBER_UNITS);
    call.start = record->startTime;
    call.end = record->endTime;
    call.media = record->mediaKind;
    return call;
}

bool readDeviceList(int kind, QVector<DeviceCall> &out)
{
    _UTPS_ST_CALL_LOG *logs = nullptr;
    int count = 0;
    const int status = UTPS_CallLogSrv_GetCallLogByType(kind, &logs, &count);
    if (status == 0 && logs) {
        out.reserve(out.size() + count);
        for (int i = 0; i < count; ++i) {
            out.append(fromDeviceRecord(&logs[i]));
        }
    }
    // Reached after a failed read as well. The records were copied into out before this, with
    // their texts as QStrings, so nothing in out points into the released list.
    UTPS_CallLogSrv_ReleaseCallLog(logs);
    return status == 0;
}

QVector<DeviceCall> readDeviceHistory()
{
    QVector<DeviceCall> calls;
    readDeviceList(0, calls);
    readDeviceList(2, calls);
    readDeviceList(1, calls);
    return calls;
}

namespace {

// The ids of the calls of history that pass, newest first.
template<typename Pass>
std::vector<int> newestFirst(const QVector<DeviceCall> &history, const Pass &pass)
{
    std::vector<std::pair<quint32, int>> calls;
    for (const DeviceCall &call : history) {
        if (pass(call)) {
            calls.emplace_back(call.start, call.id);
        }
    }
    // Pairs compare by start time first and by id second, so of two calls with the same start the
    // one with the higher id comes first.
    std::sort(calls.begin(), calls.end(), std::greater<>());
    std::vector<int> ids;
    ids.reserve(calls.size());
    for (const auto &entry : calls) {
        ids.push_back(entry.second);
    }
    return ids;
}

// The ms that asking the device about each id took, or -1 when one answer was not 0.
template<typename Ask>
double timeEach(const std::vector<int> &ids, const Ask &ask)
{
    QElapsedTimer timer;
    timer.start();
    // The first refusal ends the loop, and the ids after it are not asked. An empty list gives a
    // time near 0, not -1.
    for (int id : ids) {
        if (ask(id) != 0) {
            return -1.0;
        }
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

double readEveryCall(const QVector<DeviceCall> &history, bool byId)
{
    std::vector<int> ids;
    for (int kind : {UTPS_CALLLOG_RECEIVED, UTPS_CALLLOG_MISSED, UTPS_CALLLOG_DIALED}) {
        const std::vector<int> list =
            newestFirst(history, [kind](const DeviceCall &call) { return call.kind == kind; });
        ids.insert(ids.end(), list.begin(), list.end());
    }
    if (byId) {
        std::sort(ids.begin(), ids.end());
    }
    return timeEach(ids, [](int id) {
        _UTPS_ST_CALL_LOG record{};
        return UTPS_CallLogSrv_GetCallLogByID(id, &record);
    });
}

double markUnreadRead(const QVector<DeviceCall> &history)
{
    const std::vector<int> unread = newestFirst(history, [](const DeviceCall &call) {
        return call.kind == UTPS_CALLLOG_MISSED && call.unread;
    });
    return timeEach(unread, UTPS_CallLogSrv_UpdateCallLogReadStatus);
}

double clearEveryList()
{
    QElapsedTimer timer;
    timer.start();
    for (int kind : {UTPS_CALLLOG_RECEIVED, UTPS_CALLLOG_DIALED, UTPS_CALLLOG_MISSED}) {
        if (UTPS_CallLogSrv_ClearCallLogByType(kind) != 0) {
            return -1.0;
        }
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

qint64 residentKiB()
{
    return statusField("VmRSS:");
}
qint64 peakResidentKiB()
{
    return statusField("VmHWM:");
}

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // done() is asked before the clock, so a condition that came true during a slow round still
    // counts after the deadline. The deadline is looked at between rounds, so one long event
    // handler can outlast it. processEvents returns when nothing is pending, which makes this loop
    // poll without sleeping.
    while (!done()) {
        if (timer.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

void settle(QWidget *widget)
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (widget) {
        widget->window()->repaint();
    }
}

struct Watchdog::State
{
    std::mutex mutex;
    std::condition_variable wake;
    bool cancelled = false;
    std::thread thread;
};

Watchdog::Watchdog(int ms, std::function<void()> onExpire)
    : m_state(new State)
{
    State *state = m_state;
    state->thread = std::thread([state, ms, onExpire] {
        std::unique_lock<std::mutex> lock(state->mutex);
        // The predicate form ignores spurious wake-ups and returns at once when the cancel came
        // before the wait began. It gives true for a cancel and false when ms ran out.
        if (state->wake.wait_for(lock, std::chrono::milliseconds(ms),
                                 [state] { return state->cancelled; })) {
            return;
        }
        // The lock stays held from here to the exit, so a destructor that starts now waits at the
        // mutex and cannot free the state under onExpire.
        onExpire();
        // _exit does not flush stdio buffers, so text that onExpire printed into a pipe would be
        // lost without these.
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(0);
    });
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->cancelled = true;
    }
    m_state->wake.notify_all();
    // The thread uses the mutex and the condition variable in the state, so it has to end before
    // they are deleted.
    m_state->thread.join();
    delete m_state;
}

struct BusyProbe::State
{
    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    bool running = false;
};

BusyProbe::BusyProbe()
    : m_state(new State)
{
    m_state->timer.setTimerType(Qt::PreciseTimer);
    m_state->timer.setInterval(1);
    State *state = m_state;
    QObject::connect(&m_state->timer, &QTimer::timeout, [state] {
        // Ticks come from the event loop, so while a handler runs none arrives, and the next one
        // finds the whole stretch in tick - last.
        const qint64 tick = state->clock.nsecsElapsed();
        state->longest = std::max(state->longest, tick - state->last);
        state->last = tick;
    });
}

BusyProbe::~BusyProbe()
{
    delete m_state;
}

void BusyProbe::start()
{
    m_state->clock.start();
    m_state->last = 0;
    m_state->longest = 0;
    m_state->running = true;
    m_state->timer.start();
}

void BusyProbe::stop()
{
    if (!m_state->running) {
        return;
    }
    // The stretch since the last tick has no tick to end it, so it is counted here before the
    // timer stops. A second stop() returns above and keeps the figure.
    const qint64 now = m_state->clock.nsecsElapsed();
    m_state->longest = std::max(m_state->longest, now - m_state->last);
    m_state->timer.stop();
    m_state->running = false;
}

double BusyProbe::longestMs() const
{
    qint64 longest = m_state->longest;
    if (m_state->running) {
        longest = std::max(longest, m_state->clock.nsecsElapsed() - m_state->last);
    }
    // A gap of 251 ms reads as 250 ms. Gaps shorter than the 1 ms period would give a negative
    // figure and are raised to 0.
    return std::max(0.0, double(longest) / 1.0e6 - 1.0);
}

QString fileSystemOf(const QString &path, bool *inMemory)
{
    // mountinfo: id parent major:minor root mountpoint options ... - fstype source superoptions
    // A path not made yet lives where its nearest existing folder does.
    QString existing = QFileInfo(path).absoluteFilePath();
    while (!QFileInfo::exists(existing) && existing != QLatin1String("/") && !existing.isEmpty()) {
        existing = QFileInfo(existing).absolutePath();
    }
    const QString target = QFileInfo(existing).canonicalFilePath();
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    QString bestPoint;
    QString type;
    QString source;
    if (!target.isEmpty() && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (const QByteArray &raw : lines) {
            const QList<QByteArray> fields = raw.split(' ');
            // The number of optional fields before the dash varies, so the type and the source are
            // found from the dash and not by a fixed index.
            const int dash = int(fields.indexOf(QByteArray("-")));
            if (fields.size() < 5 || dash < 0 || dash + 2 >= fields.size()) {
                continue;
            }
            // Mount points escape blanks as \040.
            QString point = QString::fromUtf8(fields.at(4))
                                .replace(QStringLiteral("\\040"), QStringLiteral(" "));
            const bool contains = point == QLatin1String("/") || target == point
                                  || target.startsWith(point + QLatin1Char('/'));
            // The longest mount point that contains the target wins: for /dev/shm/x that is
            // /dev/shm over /dev and /. With equal lengths the later line wins, which is the mount
            // laid over the earlier one. The added slash in the test above keeps /home from
            // claiming /homework.
            if (contains && point.size() >= bestPoint.size()) {
                bestPoint = point;
                type = QString::fromUtf8(fields.at(dash + 1));
                source = QString::fromUtf8(fields.at(dash + 2));
            }
        }
    }
    if (inMemory) {
        *inMemory = type == QLatin1String("tmpfs") || type == QLatin1String("ramfs");
    }
    if (type.isEmpty()) {
        return QStringLiteral("unknown file system");
    }
    return QStringLiteral("%1 on %2 (mounted at %3)").arg(type, source, bestPoint);
}

void report(const QString &key, double value)
{
    std::printf("R %s %.6f\n", qPrintable(key), value);
    std::fflush(stdout);
}

void note(const QString &key, const QString &text)
{
    QString line = text;
    // A line break would split the note into two lines, and the second would lack the N and the
    // key.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::printf("N %s %s\n", qPrintable(key), line.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace bench
