// calllog_bench: measures the call log plug-in, its two references (the floor and the literal
// fill) and the host application at several history sizes, and prints one report (optionally
// also as markdown).
//
// Every figure comes from a process of its own: this program started with --child for one
// workload of the plug-in or one reference, or the host application itself. Each process
// gets a fresh copy of the size's device database in a data directory on the disk (the build
// tree by default, like the host's default database in the user's data directory), so no
// workload sees another's heap, changes or page cache of a memory file system. Every
// workload runs several times; the report gives medians with their ranges. Usage:
//   calllog_bench [--sizes 1000,10000,100000] [--runs 5] [--workloads LIST] [--timeout S]
//                 [--data DIR] [--markdown FILE]

#include "BenchSupport.h"
#include "HistoryGenerator.h"
#include "PluginWorkloads.h"
#include "ReferenceFills.h"

#include "devservice/devservice_control.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMap>
#include <QtCore/QProcess>
#include <QtCore/QSet>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>
#include <QtCore/QThread>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>

using namespace bench;

namespace {

// With an odd count the median is a figure that was really measured; an even count averages the
// two middle runs.
constexpr int kDefaultRuns = 5;
// Applies to each process, not to the whole run. The literal fill gets twice this.
constexpr int kDefaultTimeoutS = 90;
// A run this slow is far beyond every target; more runs of it would only add waiting.
constexpr double kSlowRunMs = 30000.0;
// C1: Config.xml menus of these many distinct items, read over a small history.
const int kConfigItems[] = {0, 10000, 80000};
// Kept small so that reading the menu, not the calls, makes the difference between the C1 figures.
constexpr int kConfigHistory = 100;

// The environment variable wins over the path built in. C1 relies on the same variable to point
// its child processes at a private tree, and writeConfigHome copies from whatever this returns in
// the reporting process.
QString benchHome()
{
    const QString home = qEnvironmentVariable("DIALBRIDGE_HOME");
    return home.isEmpty() ? QStringLiteral(DIALBRIDGE_BENCH_HOME) : home;
}

QString iconDirectory(const QString &scratch)
{
    const QString dir = benchHome() + QStringLiteral("/plugins/CallLogUIPlugin/");
    // One image stands for the whole set. Both results end in a slash because LiteralFill joins
    // the directory and the file name without adding one.
    if (QFileInfo::exists(dir + QStringLiteral("receivedcall.png"))) {
        return dir;
    }
    const QString standIn = scratch + QStringLiteral("/icons/");
    writeStandInIcons(standIn);
    note(QStringLiteral("literal.icons"),
         QStringLiteral("stand-in icons (plug-in images not built)"));
    return standIn;
}

// ---------------------------------------------------------------------------------------------
// Measuring processes.

// One new missed call through the device service, then until the reference's lists show it.
void measureReferenceNewCall(const QString &key, ReferenceFill &fill, QWidget *host)
{
    // The counts are taken before the call is raised, since success means exactly one more row in
    // each of the two lists.
    const int missed = fill.rowCount(Missed);
    const int all = fill.rowCount(All);
    // Declared after the counts and living until the function returns, so the handler's reference
    // to fill stays valid for as long as events can arrive.
    ReferenceEvents events([&fill](const DeviceCall &call) { fill.addCall(call); });
    const QByteArray number = freshNumber(1).toUtf8();
    // The floor puts a new call at row 0 whatever its time, so the time given has to be the
    // latest. A minute ahead of the clock puts it after every call stamped up to now.
    const quint32 now = quint32(QDateTime::currentSecsSinceEpoch()) + 60u;
    BusyProbe probe;
    probe.start();
    QElapsedTimer timer;
    timer.start();
    DSC_AddCall(UTPS_CALLLOG_MISSED, 1, number.constData(), now, int32_t(now), UTPS_MEDIA_VOICE,
                nullptr);
    // The wait has its own limit of 120 s, whatever the process's time limit is. Both lists are
    // checked because the handler changes them one after the other.
    const bool shown = waitUntil(
        [&] { return fill.rowCount(Missed) == missed + 1 && fill.rowCount(All) == all + 1; },
        120000);
    // Settling before the clock is read adds the painting of the new row to the figure.
    settle(host);
    const double ms = msSince(timer);
    probe.stop();
    if (shown) {
        report(key, ms);
        report(key + QStringLiteral(".busy"), probe.longestMs());
    } else {
        note(key, QStringLiteral("the new call was not shown within 120 s"));
    }
}

// The floor of the device's writes that Ctrl+A (floor.marks) and the clear of every list
// (floor.clears) make, each timed on a fresh copy of db, as the plug-in's processes each
// start from the file as written.
void deviceWrites(const QString &db, const QString &scratch, const QVector<DeviceCall> &history)
{
    const QString copy = scratch + QStringLiteral("/floor-writes.db");
    // The copy with its lock, journal and run files: a journal left by the last copy must not
    // meet the next one.
    const auto removeCopy = [&] {
        for (const QString &file : QDir(scratch).entryList({QStringLiteral("floor-writes.db*")},
                                                           QDir::Files | QDir::System)) {
            QFile::remove(scratch + QLatin1Char('/') + file);
        }
    };
    const auto openCopy = [&](const QString &key) {
        // The device service is closed before its files are removed, and the old copy is removed
        // before the new one is made because QFile::copy does not overwrite. The first pass closes
        // the history's own database, so everything that reads from it has to come before
        // deviceWrites.
        DSC_Close();
        removeCopy();
        if (!QFile::copy(db, copy) || DSC_Open(copy.toLocal8Bit().constData()) != DSC_OK) {
            note(key, QStringLiteral("no copy of the device database to change"));
            return false;
        }
        return true;
    };
    // Each function returns its time in ms, or a negative number when the device refused a change;
    // a refusal becomes a note and no figure.
    const std::pair<QString, std::function<double()>> writes[] = {
        {QStringLiteral("floor.marks"), [&] { return markUnreadRead(history); }},
        {QStringLiteral("floor.clears"), [] { return clearEveryList(); }},
    };
    for (const auto &[key, write] : writes) {
        if (!openCopy(key)) {
            // If one copy fails the next would most likely fail too, so the remaining writes are
            // left out.
            break;
        }
        const double ms = write();
        if (ms < 0.0) {
            note(key, QStringLiteral("the device refused one of the changes"));
        } else {
            report(key, ms);
        }
    }
    // No device database is open after this. What follows in the same process may work on the
    // tables only.
    DSC_Close();
    removeCopy();
}

// The floor or the literal fill: W1 (and memory), then W2 right after it.
int runReferenceChild(const QString &which, const QString &db, const QString &scratch,
                      QWidget *host)
{
    // A note under the W1 key makes the reporting process count this run as failed, since it
    // compares note keys with the figure it expects.
    if (DSC_Open(db.toLocal8Bit().constData()) != DSC_OK) {
        note(which + QStringLiteral(".W1"), QStringLiteral("device database did not open"));
        return 1;
    }
    // Taken before the history is read, so that the memory added includes the calls and the
    // prepared texts as well as the tables.
    const qint64 before = residentKiB();
    QElapsedTimer timer;
    if (which == QLatin1String("floor")) {
        timer.start();
        // Timed alone as device.read. The report subtracts it from floor.W1, whose initialise
        // reads the lists once more, to get the share of the four tables.
        const QVector<DeviceCall> history = readDeviceHistory();
        report(QStringLiteral("device.read"), msSince(timer));
        FloorFill floor;
        floor.prepare(history);
        // prepare has just run outside the clock; restarting here leaves the making and sorting of
        // the texts out of floor.W1.
        timer.start();
        floor.initialise(host);
        report(QStringLiteral("floor.W1"), msSince(timer));
        // A process's peak never goes down, so it must be read before the later measurements can
        // raise it.
        const qint64 peak = peakResidentKiB();
        report(QStringLiteral("floor.rss.peak"), double(peak) / 1024.0);
        report(QStringLiteral("floor.rss.added"), double(peak - before) / 1024.0);
        // These steps share one set of tables. W2 adds a call on top, W11 needs the list newest
        // first and leaves it so, and the walk then reads a full list.
        measureReferenceNewCall(QStringLiteral("floor.W2"), floor, host);
        report(QStringLiteral("floor.W11"), floor.resortNewestFirst(host));
        report(QStringLiteral("floor.walk"), floor.walkFirstCells());
        // The device's own part of a phone book refresh, after the figures above so they stay
        // as they were. In id order first: the lists' order, the one a refresh asks in, then
        // finds the file's pages mapped, as the plug-in does after its start.
        for (const bool byId : {true, false}) {
            const QString key =
                byId ? QStringLiteral("floor.reads.ids") : QStringLiteral("floor.reads");
            const double ms = readEveryCall(history, byId);
            // A negative time means that not every call was answered; printing it would spoil the
            // median.
            if (ms < 0.0) {
                note(key, QStringLiteral("the device did not answer for every call"));
            } else {
                report(key, ms);
            }
        }
        // The device's own part of Ctrl+A and of the clear, each on a copy of the history:
        // the file stays as the workloads after this one expect it.
        deviceWrites(db, scratch, history);
        // Last: it leaves the lists empty.
        report(QStringLiteral("floor.empty"), floor.emptyEveryList(host));
    } else {
        // The icons are looked up, or written, before the clock starts.
        auto literal = std::make_unique<LiteralFill>(iconDirectory(scratch));
        timer.start();
        literal->initialise(host);
        report(QStringLiteral("literal.W1"), msSince(timer));
        measureReferenceNewCall(QStringLiteral("literal.W2"), *literal, host);
    }
    return 0;
}

// First use of fonts, the style, the locale's date formats and the paint engine costs far more
// than any later one; pay it before the first figure is taken.
void warmUp(QWidget *host)
{
    // The table goes through what the measured fills use: locale date texts, dates parsed from
    // text, a sort on date values and a first painting.
    auto *table = new QTableWidget(64, 4, host);
    for (int row = 0; row < 64; ++row) {
        const QDateTime when = QDateTime::fromSecsSinceEpoch(qint64(1700000000) + row * 3600);
        table->setItem(row, 0,
                       new QTableWidgetItem(QLocale().toString(when, QLocale::ShortFormat)));
        auto *item = new QTableWidgetItem;
        item->setData(Qt::DisplayRole,
                      QDateTime::fromString(when.toString(QStringLiteral("yyyyMMddhhmmss")),
                                            QStringLiteral("yyyyMMddhhmmss")));
        table->setItem(row, 1, item);
    }
    table->setSortingEnabled(true);
    table->sortByColumn(1, Qt::DescendingOrder);
    table->resize(host->size());
    table->show();
    settle(host);
    // Deleted and settled again, so that the measured windows do not share the host with it.
    delete table;
    settle(host);
}

int runChild(const QString &role, const QString &db, const QString &renamed, const QString &scratch,
             int deadlineMs)
{
    // Runs one role in a process of its own. The host frame is shown and warmed up before the
    // device database is opened, so those costs are in none of the figures.
    QWidget host;
    host.setObjectName(QStringLiteral("BenchHostFrame"));
    host.resize(800, 600);
    host.show();
    settle(&host);
    warmUp(&host);
    // Failure is the starting value, so a plug-in role whose database does not open ends with 1
    // after its note.
    int status = 1;
    // The references open the database themselves; the plug-in's workloads get it opened here
    // before the plug-in is run.
    if (role == QLatin1String("floor") || role == QLatin1String("literal")) {
        status = runReferenceChild(role, db, scratch, &host);
    } else if (DSC_Open(db.toLocal8Bit().constData()) != DSC_OK) {
        note(QStringLiteral("plugin.") + role, QStringLiteral("device database did not open"));
    } else {
        PluginRunOptions options;
        options.deadlineMs = deadlineMs;
        options.renamedDb = renamed;
        status = runPluginWorkload(role, &host, options) ? 0 : 1;
    }
    // The figures are out; tearing down a large history would only add waiting.
    std::fflush(stdout);
    std::fflush(stderr);
    // _exit runs no destructors and writes out no stdio buffers, so the two flushes above are what
    // gets buffered lines to the reporting process. Its stdout is a pipe, where output is normally
    // buffered in blocks.
    _exit(status);
}

// ---------------------------------------------------------------------------------------------
// The reporting process.

struct Stats
{
    int runs = 0;
    double median = 0.0;
    double min = 0.0;
    double max = 0.0;
};

// Takes the values by copy because it sorts them; the caller's stay in the order of the runs.
std::optional<Stats> statsOf(QVector<double> values)
{
    if (values.isEmpty()) {
        return std::nullopt;
    }
    std::sort(values.begin(), values.end());
    Stats s;
    s.runs = int(values.size());
    const int n = s.runs;
    // For an even count the two middle values are averaged: 1, 2, 3, 10 gives 2.5, and 1, 2, 10
    // gives 2.
    s.median = n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2.0;
    s.min = values.first();
    s.max = values.last();
    return s;
}

// Holds all figures and notes under one text key made of the history size and the figure's name.
// The size 0 is used by C1, whose figures belong to a number of menu items and not to a history
// size.
struct Results
{
    QMap<QString, QVector<double>> values;
    QMap<QString, QString> notes;

    static QString keyFor(int size, const QString &key)
    {
        // Size 1000 and plugin.W2 give 1000.plugin.W2. The size always ends at the first dot,
        // which is how the notes are taken apart again for the report.
        return QStringLiteral("%1.%2").arg(size).arg(key);
    }
    std::optional<Stats> get(int size, const QString &key) const
    {
        // A key that was never filled gives an empty list and so no Stats, which the report shows
        // as not measured.
        return statsOf(values.value(keyFor(size, key)));
    }
    std::optional<double> median(int size, const QString &key) const
    {
        const auto s = get(size, key);
        return s ? std::optional<double>(s->median) : std::nullopt;
    }
    QString noteFor(int size, const QString &key) const { return notes.value(keyFor(size, key)); }
    void addNote(int size, const QString &key, const QString &text)
    {
        const QString k = keyFor(size, key);
        // The first note for a key stays. Later runs that fail in another way do not replace it.
        if (!notes.contains(k)) {
            notes.insert(k, text);
        }
    }
};

// How one measuring process ended.
struct RunOutcome
{
    bool finished = false; // ended by itself, not stopped at the time limit
    bool crashed = false;
    bool over = false; // it reported a lower bound only
    QStringList noteKeys;
};

RunOutcome parseOutput(const QByteArray &output, int size, const QString &prefix, Results &results)
{
    // Reads the child's line protocol: R key value adds a figure, N key text adds a note, and
    // other lines are skipped. With size 1000, the line R plugin.W2 12.5 adds 12.5 under
    // 1000.plugin.W2.
    RunOutcome outcome;
    const QList<QByteArray> lines = output.split('\n');
    for (const QByteArray &raw : lines) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QLatin1String("R "))) {
            const QStringList parts = line.split(QLatin1Char(' '));
            if (parts.size() >= 3) {
                // The prefix goes in front of the child's own key. It keeps C1's W1 figures apart:
                // plugin.W1 becomes C1.10000.plugin.W1.
                const QString key = prefix + parts.at(1);
                results.values[Results::keyFor(size, key)].append(parts.at(2).toDouble());
                // A key ending in .over holds a lower bound: the workload was given up before it
                // ended. This also catches .busy.over.
                if (key.endsWith(QLatin1String(".over"))) {
                    outcome.over = true;
                }
            }
        } else if (line.startsWith(QLatin1String("N "))) {
            // The search starts at 2, past the letter and its space, so it finds the end of the
            // key; the rest of the line, spaces included, is the note.
            const int space = line.indexOf(QLatin1Char(' '), 2);
            if (space > 0) {
                const QString key = prefix + line.mid(2, space - 2);
                results.addNote(size, key, line.mid(space + 1));
                outcome.noteKeys.append(key);
            }
        }
    }
    return outcome;
}

RunOutcome runChildProcess(const QStringList &arguments, const QProcessEnvironment &environment,
                           int size, const QString &prefix, Results &results, int timeoutMs)
{
    QProcess child;
    // Errors go straight through to the terminal, while stdout stays with this process to be
    // parsed.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    // A child that does not start and one that runs past the limit both count as not finished.
    const bool finished = child.waitForStarted() && child.waitForFinished(timeoutMs);
    if (!finished) {
        child.kill();
        child.waitForFinished();
    }
    // Parsed even after a kill, so figures printed before the limit are kept.
    RunOutcome outcome = parseOutput(child.readAllStandardOutput(), size, prefix, results);
    outcome.finished = finished;
    // Only an abnormal end is a crash. A plain exit code of 1 is not looked at here, because the
    // child explains such a failure with a note.
    outcome.crashed = finished && child.exitStatus() != QProcess::NormalExit;
    return outcome;
}

// H1: the host application started on a database until it has painted its window (it prints
// a line then), and until its device panel offers the history's numbers (a second line).
std::optional<double> runHost(const QString &hostPath, const QString &db, const QString &scratch,
                              int timeoutMs, QString *why, std::optional<double> *numbersMs)
{
    // Private configuration and data folders keep the user's own settings out of the figure, and
    // the removed display variables go with the offscreen platform chosen below.
    QDir().mkpath(scratch + QStringLiteral("/config"));
    QDir().mkpath(scratch + QStringLiteral("/data"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), scratch + QStringLiteral("/data"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QStringList arguments = {QStringLiteral("--device-db"), db, QStringLiteral("--time-startup")};
    // The host's stdout is a pipe here; line buffering lets its line arrive when it is printed.
    QString program = hostPath;
    const QString stdbuf = QStandardPaths::findExecutable(QStringLiteral("stdbuf"));
    // stdbuf becomes the program and the host its first argument: stdbuf -oL host --device-db FILE
    // --time-startup. Where stdbuf is not found the host is started directly.
    if (!stdbuf.isEmpty()) {
        arguments.prepend(hostPath);
        arguments.prepend(QStringLiteral("-oL"));
        program = stdbuf;
    }
    QProcess host;
    host.setProcessEnvironment(environment);
    // The clock starts before the process does, so loading the program counts.
    QElapsedTimer timer;
    timer.start();
    host.start(program, arguments);
    if (!host.waitForStarted()) {
        *why = QStringLiteral("the host did not start: %1").arg(host.errorString());
        return std::nullopt;
    }
    QByteArray output;
    std::optional<double> shown;
    // Each line is timed as it arrives, from outside: the process's own start and loading count.
    auto look = [&] {
        // The output is collected and searched as a whole, because a line may arrive in pieces.
        // Each time is set once, at the first sight of its line, and numbersMs must therefore come
        // in empty.
        output += host.readAllStandardOutput();
        if (!shown && output.contains("dialbridge-host: window painted")) {
            shown = msSince(timer);
        }
        if (!*numbersMs && output.contains("dialbridge-host: device panel numbers offered")) {
            *numbersMs = msSince(timer);
        }
    };
    // Waits for the second line, not the first, since the numbers come after the window. Short
    // waits of 100 ms let the loop notice the time limit and a host that has ended.
    while (!*numbersMs && timer.elapsed() < timeoutMs) {
        if (host.waitForReadyRead(100)) {
            look();
        } else if (host.state() == QProcess::NotRunning) {
            // A last look takes what the host wrote just before it ended.
            look();
            break;
        }
    }
    // A host that showed its window is given time to end by itself; one that did not is stopped at
    // once.
    if (!host.waitForFinished(shown ? timeoutMs : 0)) {
        host.kill();
        host.waitForFinished();
    }
    if (!shown) {
        const QByteArray errors = host.readAllStandardError().trimmed();
        // An ordinary exit with an error status is told apart from a host still running at the
        // limit. The caller searches for the words of the second message to know that time ran
        // out, so the two texts have to be changed together.
        if (host.exitStatus() == QProcess::NormalExit && host.exitCode() != 0) {
            *why = QStringLiteral("the host ended with status %1: %2")
                       .arg(host.exitCode())
                       .arg(QString::fromUtf8(errors.right(300))
                                .replace(QLatin1Char('\n'), QLatin1Char(' ')));
        } else {
            *why = QStringLiteral("the host had not shown its window after %1 s")
                       .arg(timeoutMs / 1000);
        }
    }
    return shown;
}

// C1's private host tree: the build tree's plug-in files with a Config.xml whose menu holds
// items distinct ids beyond the usual ones.
QString writeConfigHome(const QString &dir, int items, QString *why)
{
    // Read from this process's own home, since the private one is being made here and is set only
    // for the child.
    const QString source = benchHome();
    const QString pluginDir = dir + QStringLiteral("/plugins/CallLogUIPlugin");
    QDir().mkpath(pluginDir);
    const QFileInfoList files =
        QDir(source + QStringLiteral("/plugins/CallLogUIPlugin")).entryInfoList(QDir::Files);
    for (const QFileInfo &file : files) {
        // Config.xml is not linked: opening it for writing through a link would truncate the build
        // tree's own file.
        if (file.fileName() != QLatin1String("Config.xml")) {
            QFile::link(file.absoluteFilePath(), pluginDir + QLatin1Char('/') + file.fileName());
        }
    }
    QFile::link(source + QStringLiteral("/translations"), dir + QStringLiteral("/translations"));
    QFile original(source + QStringLiteral("/plugins/CallLogUIPlugin/Config.xml"));
    if (!original.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("no Config.xml in %1").arg(source);
        return QString();
    }
    QByteArray text = original.readAll();
    QByteArray extra;
    // Each item has its own id and resource, menu_bench_0 with IDS_BENCH_0 and so on, so the
    // entries are all distinct. With 0 items the file is an unchanged copy, which serves as the
    // base.
    for (int i = 0; i < items; ++i) {
        extra += "    <item id=\"menu_bench_" + QByteArray::number(i) + "\" resource=\"IDS_BENCH_"
                 + QByteArray::number(i) + "\"/>\n";
    }
    // The new items go right before the first closing menu tag, after the usual ones.
    const int end = int(text.indexOf("</menu>"));
    if (end < 0) {
        *why = QStringLiteral("Config.xml has no menu section");
        return QString();
    }
    text.insert(end, extra);
    QFile out(pluginDir + QStringLiteral("/Config.xml"));
    // The byte count is compared as well, so a short write is an error and not a smaller menu.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size()) {
        *why = QStringLiteral("cannot write %1").arg(out.fileName());
        return QString();
    }
    return dir;
}

QString number(double value, int decimals)
{
    // The English locale is fixed so that reports read alike on every machine: 100000 becomes
    // 100,000.
    return QLocale(QLocale::English).toString(value, 'f', decimals);
}

QString range(const std::optional<Stats> &s, int decimals = 1)
{
    if (!s) {
        return QStringLiteral("n/a");
    }
    // Three forms: n/a without figures, 12.3 (1 run) for a single run, and 12.3 (10.0-15.2) for a
    // median with its range.
    if (s->runs == 1) {
        return number(s->median, decimals) + QStringLiteral(" (1 run)");
    }
    return QStringLiteral("%1 (%2-%3)")
        .arg(number(s->median, decimals), number(s->min, decimals), number(s->max, decimals));
}

QString ratio(const std::optional<double> &a, const std::optional<double> &b)
{
    // A missing figure or a divisor that is not above zero gives n/a, so callers need not check
    // first.
    if (!a || !b || *b <= 0.0) {
        return QStringLiteral("n/a");
    }
    return number(*a / *b, 2);
}

struct Table
{
    QStringList header;
    QList<QStringList> rows;

    QString plain() const
    {
        // The widths are measured over the header and all rows before the first line is written. A
        // row must not have more cells than the header, because writing a line looks up a width
        // for each of its cells.
        QVector<int> widths(header.size(), 0);
        auto measure = [&](const QStringList &row) {
            for (int i = 0; i < row.size() && i < widths.size(); ++i) {
                widths[i] = std::max(widths[i], int(row.at(i).size()));
            }
        };
        measure(header);
        for (const QStringList &row : rows) {
            measure(row);
        }
        auto line = [&](const QStringList &row) {
            QString out;
            for (int i = 0; i < row.size(); ++i) {
                // The first column holds names and is aligned left; the others hold figures, set
                // two spaces apart and aligned right so that their digits line up.
                out += i == 0 ? row.at(i).leftJustified(widths[i])
                              : QStringLiteral("  ") + row.at(i).rightJustified(widths[i]);
            }
            return out + QLatin1Char('\n');
        };
        QString out = line(header);
        for (const QStringList &row : rows) {
            out += line(row);
        }
        return out;
    }

    QString markdown() const
    {
        QString out =
            QStringLiteral("| ") + header.join(QStringLiteral(" | ")) + QStringLiteral(" |\n|");
        for (int i = 0; i < header.size(); ++i) {
            // The colon marks a right-aligned column in markdown, the same split as in the plain
            // table.
            out += i == 0 ? QStringLiteral(" --- |") : QStringLiteral(" ---: |");
        }
        out += QLatin1Char('\n');
        for (const QStringList &row : rows) {
            out += QStringLiteral("| ") + row.join(QStringLiteral(" | ")) + QStringLiteral(" |\n");
        }
        return out;
    }
};

// How a workload may grow with the history. Flat is judged from 1,000 to 100,000 calls with at
// most 2 times the time; Linear from 10,000 to 100,000 with at most 12 times, which leaves a fifth
// on top of the tenfold history.
enum class Growth { Linear, Flat };

struct WorkloadInfo
{
    const char *key;
    const char *title;
    double busyLimitMs; // at 100,000 calls; 0: none
    Growth growth;
    double millionLimitMs; // longest busy stretch at 1,000,000 calls; 0: none
};

// The key ties a row to the figures: W2 is looked up as plugin.W2, plugin.W2.busy and so on. Table
// rows, targets and plots all follow this order, and a workload without an entry here runs but
// gets none of them. W1 has no busy limit and so no target for its longest stretch.
const WorkloadInfo kWorkloads[] = {
    {"W1", "W1 initialisation", 0.0, Growth::Linear, 0.0},
    {"W2", "W2 one new missed call", 50.0, Growth::Flat, 50.0},
    {"W3", "W3 burst of 1,000 new calls", 100.0, Growth::Linear, 0.0},
    {"W4", "W4 clear of all calls", 1000.0, Growth::Linear, 1000.0},
    {"W4b", "W4b clear right after a new call", 1000.0, Growth::Linear, 1000.0},
    {"W5", "W5 language switch, one call selected", 100.0, Growth::Linear, 0.0},
    {"W6", "W6 Ctrl+A on all calls", 1000.0, Growth::Linear, 1000.0},
    {"W6b", "W6b Ctrl+A right after a new call", 1000.0, Growth::Linear, 1000.0},
    {"W7", "W7 phone book ready, half the calls renamed", 300.0, Growth::Linear, 3000.0},
    {"W7a", "W7a phone book ready, whole list selected", 300.0, Growth::Linear, 3000.0},
    {"W7n", "W7n phone book ready, sorted by name", 300.0, Growth::Linear, 3000.0},
    {"W8", "W8 changed call, whole list selected", 300.0, Growth::Linear, 0.0},
    {"W9", "W9 language switch, whole list selected", 300.0, Growth::Linear, 0.0},
    {"W10", "W10 delete of 1,000 selected calls", 1000.0, Growth::Linear, 1000.0},
    {"W11", "W11 new call, sorted by name, one selected", 100.0, Growth::Linear, 50.0},
    {"W12", "W12 burst of 1,000, sorted by name, 1,000 selected", 100.0, Growth::Linear, 0.0},
    {"W13", "W13 SIM removed", 300.0, Growth::Linear, 3000.0},
    {"W13b", "W13b SIM ready after its removal", 300.0, Growth::Linear, 3000.0},
    {"W14", "W14 20 changed calls, whole list selected", 300.0, Growth::Linear, 0.0},
    {"W15", "W15 first click on a row", 50.0, Growth::Flat, 50.0},
};

constexpr int kMillion = 1000000;
// The literal fill is only a reference; at 100,000 calls it already takes half a minute.
constexpr int kLiteralLargest = 100000;

// The report's parts, filled once by buildReport and then written both as plain text and as
// markdown.
struct Report
{
    Table timings;
    Table host;
    Table config;
    Table memory;
    QStringList targets;
    QStringList notes;
};

QString verdict(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("not met");
}

// The workloads that put the all-calls list, sorted by name, back newest first: beside them
// stands the floor of moving every row so (floor.W11).
bool movesEveryRow(const QString &key)
{
    // Their floor is compared with the longest busy stretch in the table, not with the total time.
    return key == QLatin1String("W11") || key == QLatin1String("W12");
}

// The floor of one part of a workload: its key among the floor's figures, and what the bound
// lines say it is.
struct PartFloor
{
    QString key;
    QString what;
};

// The floor of the device's own part of a workload, if it has one: the same SDK calls made
// alone. The phone book refresh (W7, and the SIM cycle W13) asks about every listed call one
// by one; Ctrl+A (W6) marks the unread missed calls read; W4 clears the three lists.
std::optional<PartFloor> deviceFloor(const QString &key)
{
    // Matching the start of the key covers the variants too: W7, W7a and W7n, and W13 and W13b. A
    // new key that begins the same way gets this floor as well.
    if (key.startsWith(QLatin1String("W7")) || key.startsWith(QLatin1String("W13"))) {
        return PartFloor{QStringLiteral("floor.reads"),
                         QStringLiteral("the device answering the same one-by-one reads in "
                                        "the lists' order alone")};
    }
    if (key.startsWith(QLatin1String("W6"))) {
        return PartFloor{QStringLiteral("floor.marks"),
                         QStringLiteral("the device marking the same unread missed calls "
                                        "read one by one, newest first, alone")};
    }
    if (key.startsWith(QLatin1String("W4"))) {
        return PartFloor{QStringLiteral("floor.clears"),
                         QStringLiteral("the device clearing the three lists alone")};
    }
    return std::nullopt;
}

// The floor of a workload's own part in the lists, if the benchmark measures one: Ctrl+A
// (W6) looks through every row for the unread missed calls; the clear (W4) empties the lists.
std::optional<PartFloor> listFloor(const QString &key)
{
    // W4 and W6 have both a device part and a list part, which the targets at 1,000,000 calls add
    // up.
    if (key.startsWith(QLatin1String("W6"))) {
        return PartFloor{QStringLiteral("floor.walk"),
                         QStringLiteral("reading every row's first cell (not yet the call it "
                                        "shows)")};
    }
    if (key.startsWith(QLatin1String("W4"))) {
        return PartFloor{QStringLiteral("floor.empty"),
                         QStringLiteral("emptying the four lists, every cell taken out")};
    }
    return std::nullopt;
}

// "; the floor, the device ... alone (A ms, then B ms), grows N x" for a growth bound.
QString deviceFloorGrowth(const Results &r, const QString &key, int from, int to)
{
    // Gives an empty text when the workload has no device floor or one size was not measured, so
    // callers append the result without checking.
    const auto floor = deviceFloor(key);
    const auto a = floor ? r.median(from, floor->key) : std::nullopt;
    const auto b = floor ? r.median(to, floor->key) : std::nullopt;
    if (!a || !b || *a <= 0.0) {
        return QString();
    }
    QString text = QStringLiteral("; the floor, %1 (%2 ms, then %3 ms), grows %4 x")
                       .arg(floor->what, number(*a, 1), number(*b, 1), number(*b / *a, 2));
    // The .ids figure exists for the reads alone (floor.reads.ids); for other floors the lookup
    // finds nothing and the sentence ends here. Comparing the two shows how much of the growth
    // comes from the order of asking.
    const auto ia = r.median(from, floor->key + QStringLiteral(".ids"));
    const auto ib = r.median(to, floor->key + QStringLiteral(".ids"));
    if (ia && ib && *ia > 0.0) {
        text += QStringLiteral(" (%1 x when asked in id order)").arg(number(*ib / *ia, 2));
    }
    return text;
}

// "; it made N device SDK calls" for a workload's bound, when the journal counted them. The
// device journal keeps the latest 10,000 calls, so that many means at least that many.
QString sdkShare(const Results &r, int size, const QString &key)
{
    const auto calls = r.median(size, QStringLiteral("plugin.") + key + QStringLiteral(".sdk"));
    if (!calls || *calls < 1.0) {
        return QString();
    }
    // A median of 10,000 reads as at least 10,000, because the count stops there; 9,999 is given
    // as it is.
    return QStringLiteral("; it made %1%2 device SDK calls meanwhile")
        .arg(*calls >= 10000.0 ? QStringLiteral("at least ") : QString(), number(*calls, 0));
}

// Turns the collected figures into tables, target lines and notes. It measures nothing. Figures
// that were not taken show as n/a or not measured, and a busy or growth target without its figure
// counts as not met.
Report buildReport(const Results &r, const QList<int> &sizes, const QStringList &chosen)
{
    Report out;
    out.timings.header =
        QStringList{QStringLiteral("workload"),   QStringLiteral("calls"),
                    QStringLiteral("plug-in ms"), QStringLiteral("longest busy ms"),
                    QStringLiteral("SDK calls"),  QStringLiteral("floor ms"),
                    QStringLiteral("literal ms"), QStringLiteral("plug-in / floor")};
    for (const WorkloadInfo &w : kWorkloads) {
        const QString key = QLatin1String(w.key);
        if (!chosen.contains(key)) {
            continue;
        }
        // Only these two workloads are run by the floor and the literal fill as well; the others
        // have a dash in the literal column.
        const bool references = key == QLatin1String("W1") || key == QLatin1String("W2");
        for (int size : sizes) {
            const auto plugin = r.get(size, QStringLiteral("plugin.") + key);
            const auto busy =
                r.get(size, QStringLiteral("plugin.") + key + QStringLiteral(".busy"));
            const auto over =
                r.get(size, QStringLiteral("plugin.") + key + QStringLiteral(".over"));
            const auto busyOver =
                r.get(size, QStringLiteral("plugin.") + key + QStringLiteral(".busy.over"));
            const auto floor = r.get(size, QStringLiteral("floor.") + key);
            const auto literal = r.get(size, QStringLiteral("literal.") + key);
            QString pluginCell = range(plugin);
            // W1 gets a dash because it has no busy figure to expect, where n/a would look like a
            // failed measurement.
            QString busyCell = key == QLatin1String("W1") ? QStringLiteral("-") : range(busy);
            // A lower bound is shown only when there is no real figure. The largest one is taken,
            // since each run proved at least that much.
            if (!plugin && over) {
                pluginCell = QStringLiteral("> ") + number(over->max, 0);
            }
            if (!busy && busyOver) {
                busyCell = QStringLiteral(">= ") + number(busyOver->max, 0);
            }
            QString floorCell = QStringLiteral("-");
            QString literalCell = QStringLiteral("-");
            QString share = QStringLiteral("-");
            // Both put the list sorted by name back newest first: the floor's is the least
            // moving every row costs.
            const auto resortFloor = r.get(size, QStringLiteral("floor.W11"));
            // The floor of a row is chosen by workload: the resort for W11 and W12, the device's
            // part for W4, W6, W7 and W13 with their variants, the floor's own figure for W1 and
            // W2. These groups do not overlap, so at most one of the three blocks fills the cell.
            if (movesEveryRow(key) && resortFloor) {
                floorCell = range(resortFloor);
                share = ratio(busy ? std::optional<double>(busy->median) : std::nullopt,
                              std::optional<double>(resortFloor->median));
            }
            const auto device = deviceFloor(key);
            const auto deviceMs = device ? r.get(size, device->key) : std::nullopt;
            // Here the whole time of the workload is divided by the floor, as the device's part is
            // spread over the whole run.
            if (deviceMs) {
                floorCell = range(deviceMs);
                share = ratio(plugin ? std::optional<double>(plugin->median) : std::nullopt,
                              std::optional<double>(deviceMs->median));
            }
            if (references) {
                floorCell = range(floor);
                literalCell = range(literal);
                share = ratio(plugin ? std::optional<double>(plugin->median) : std::nullopt,
                              floor ? std::optional<double>(floor->median) : std::nullopt);
            }
            const auto sdk =
                r.median(size, QStringLiteral("plugin.") + key + QStringLiteral(".sdk"));
            // The sign marks a count that reached the journal's 10,000 and may have been higher.
            const QString sdkCell =
                sdk ? (*sdk >= 10000.0 ? QStringLiteral(">= ") : QString()) + number(*sdk, 0)
                    : QStringLiteral("-");
            out.timings.rows.append({QLatin1String(w.title), number(size, 0), pluginCell, busyCell,
                                     sdkCell, floorCell, literalCell, share});
        }
    }

    if (chosen.contains(QStringLiteral("H1"))) {
        out.host.header =
            QStringList{QStringLiteral("host start-up"), QStringLiteral("calls"),
                        QStringLiteral("H1 host ms"),    QStringLiteral("W1 plug-in ms"),
                        QStringLiteral("H1 / W1"),       QStringLiteral("numbers offered ms")};
        for (int size : sizes) {
            const auto host = r.get(size, QStringLiteral("host.H1"));
            const auto hostOver = r.get(size, QStringLiteral("host.H1.over"));
            const auto w1 = r.get(size, QStringLiteral("plugin.W1"));
            // Shows the plug-in's W1 beside the host's start at the same size, since the targets
            // further down judge one by the other.
            out.host.rows.append(
                {QStringLiteral("H1 window shown"), number(size, 0),
                 !host && hostOver ? QStringLiteral("> ") + number(hostOver->max, 0) : range(host),
                 range(w1),
                 ratio(r.median(size, QStringLiteral("host.H1")),
                       r.median(size, QStringLiteral("plugin.W1"))),
                 range(r.get(size, QStringLiteral("host.H1.numbers")))});
        }
    }

    if (chosen.contains(QStringLiteral("C1"))) {
        out.config.header = QStringList{
            QStringLiteral("Config.xml read"), QStringLiteral("menu items added"),
            QStringLiteral("initialisation ms"), QStringLiteral("beyond the usual Config.xml ms")};
        // The run with no added items is the base. Subtracting it leaves the cost of the added
        // items: 150 ms against a base of 50 ms is 100 ms.
        const auto base = r.median(0, QStringLiteral("C1.0"));
        for (int items : kConfigItems) {
            const QString key = QStringLiteral("C1.%1").arg(items);
            const auto s = r.get(0, key);
            const auto over = r.get(0, key + QStringLiteral(".over"));
            QString extra = QStringLiteral("-");
            if (items > 0 && s && base) {
                extra = number(s->median - *base, 1);
            } else if (items > 0 && over && base) {
                extra = QStringLiteral("> ") + number(over->max - *base, 0);
            }
            out.config.rows.append(
                {QStringLiteral("C1 Init with %1 calls").arg(kConfigHistory), number(items, 0),
                 !s && over ? QStringLiteral("> ") + number(over->max, 0) : range(s), extra});
        }
    }

    out.memory.header = QStringList{QStringLiteral("peak resident after W1"),
                                    QStringLiteral("calls"),
                                    QStringLiteral("plug-in MiB"),
                                    QStringLiteral("floor MiB"),
                                    QStringLiteral("plug-in added MiB"),
                                    QStringLiteral("floor added MiB"),
                                    QStringLiteral("added plug-in / floor")};
    for (int size : sizes) {
        // The memory table has a row for each size even if W1 was not chosen; its cells then read
        // n/a.
        out.memory.rows.append({QStringLiteral("memory"), number(size, 0),
                                range(r.get(size, QStringLiteral("plugin.rss.peak"))),
                                range(r.get(size, QStringLiteral("floor.rss.peak"))),
                                range(r.get(size, QStringLiteral("plugin.rss.added"))),
                                range(r.get(size, QStringLiteral("floor.rss.added"))),
                                ratio(r.median(size, QStringLiteral("plugin.rss.added")),
                                      r.median(size, QStringLiteral("floor.rss.added")))});
    }

    // Targets.
    const int large = 100000;
    // First group of targets: the longest stretch the GUI thread was busy at 100,000 calls. The
    // lines come only when that size was measured at all.
    for (const WorkloadInfo &w : kWorkloads) {
        const QString key = QLatin1String(w.key);
        if (!chosen.contains(key) || w.busyLimitMs <= 0.0) {
            continue;
        }
        const QString name = QStringLiteral("%1 at 100,000: longest busy stretch").arg(key);
        if (!sizes.contains(large)) {
            continue;
        }
        const auto busy =
            r.median(large, QStringLiteral("plugin.") + key + QStringLiteral(".busy"));
        const auto total = r.median(large, QStringLiteral("plugin.") + key);
        const auto busyOver =
            r.get(large, QStringLiteral("plugin.") + key + QStringLiteral(".busy.over"));
        // Without a busy figure the target counts as not met, and the line gives the best known
        // lower bound together with the note that says why.
        if (!busy) {
            QString line = QStringLiteral("%1: not measured (target at most %2 ms: not met).")
                               .arg(name, number(w.busyLimitMs, 0));
            if (busyOver) {
                line = QStringLiteral("%1: at least %2 ms (target at most %3 ms: not met).")
                           .arg(name, number(busyOver->max, 0), number(w.busyLimitMs, 0));
            }
            const QString why = r.noteFor(large, QStringLiteral("plugin.") + key);
            if (!why.isEmpty()) {
                line += QStringLiteral(" Bound: %1.").arg(why);
            }
            out.targets.append(line);
            continue;
        }
        QString line = QStringLiteral("%1: %2 ms (target at most %3 ms: %4).")
                           .arg(name, number(*busy, 1), number(w.busyLimitMs, 0),
                                verdict(*busy <= w.busyLimitMs));
        // A missed target is explained. A stretch of 150 ms in a workload of 200 ms reads as 75 %
        // run as one stretch.
        if (*busy > w.busyLimitMs && total && *total > 0.0) {
            line +=
                QStringLiteral(" Bound: of the workload's %1 ms, %2 ms (%3 %) run as one stretch "
                               "on the GUI thread")
                    .arg(number(*total, 1), number(*busy, 1), number(100.0 * *busy / *total, 0));
            const auto small =
                r.median(10000, QStringLiteral("plugin.") + key + QStringLiteral(".busy"));
            if (small && *small > 0.0) {
                // Growth well above ten from 10,000 to 100,000 calls means that the stretch grows
                // faster than the history.
                line += QStringLiteral("; that stretch grows %1 x from 10,000 calls")
                            .arg(number(*busy / *small, 1));
            }
            const auto resortFloor = r.median(large, QStringLiteral("floor.W11"));
            if (resortFloor && movesEveryRow(key)) {
                line += QStringLiteral("; moving every row of the list back newest first costs "
                                       "the floor %1 ms")
                            .arg(number(*resortFloor, 1));
            }
            line += sdkShare(r, large, key) + QLatin1Char('.');
        }
        out.targets.append(line);
        // W3 has a second target, the time until all its calls are shown, beside the one for its
        // longest stretch.
        if (key == QLatin1String("W3") && total) {
            QString shown = QStringLiteral("W3 at 100,000: all 1,000 calls shown after %1 ms "
                                           "(target at most 1,000 ms: %2).")
                                .arg(number(*total, 1), verdict(*total <= 1000.0));
            const auto device = r.median(large, QStringLiteral("plugin.W3.device"));
            // The device's own share is told only for a missed target, to show how much of the
            // time the plug-in could not have saved.
            if (*total > 1000.0 && device) {
                shown += QStringLiteral(" Bound: the device service itself took %1 ms to store the "
                                        "1,000 calls (one committed "
                                        "write each), %2 % of the time.")
                             .arg(number(*device, 1), number(100.0 * *device / *total, 0));
            }
            out.targets.append(shown);
        }
    }
    // Second group: how the whole time grows up to 100,000 calls. Both end sizes must have been
    // chosen, otherwise the workload gets no line.
    for (const WorkloadInfo &w : kWorkloads) {
        const QString key = QLatin1String(w.key);
        if (!chosen.contains(key)) {
            continue;
        }
        const QString pluginKey = QStringLiteral("plugin.") + key;
        const int from = w.growth == Growth::Flat ? 1000 : 10000;
        const double limit = w.growth == Growth::Flat ? 2.0 : 12.0;
        if (!sizes.contains(from) || !sizes.contains(large)) {
            continue;
        }
        const auto a = r.median(from, pluginKey);
        const auto b = r.median(large, pluginKey);
        // A start figure of zero or none leaves no ratio to take.
        if (!a || !b || *a <= 0.0) {
            out.targets.append(
                QStringLiteral(
                    "%1 from %2 to 100,000: not measured (target at most %3 x: not met).")
                    .arg(key, number(from, 0), number(limit, 0)));
            continue;
        }
        const double growth = *b / *a;
        QString line =
            QStringLiteral("%1 from %2 to 100,000: grows %3 x (target at most %4 x: %5).")
                .arg(key, number(from, 0), number(growth, 2), number(limit, 0),
                     verdict(growth <= limit));
        // The parts added below stand the same step of the floor, the device, the busy stretch and
        // the SDK calls beside the growth, so that a reader sees which of them grows along.
        if (growth > limit) {
            line += QStringLiteral(" Bound: %1 ms at %2, %3 ms at 100,000")
                        .arg(number(*a, 1), number(from, 0), number(*b, 1));
            const auto fa = r.median(from, QStringLiteral("floor.") + key);
            const auto fb = r.median(large, QStringLiteral("floor.") + key);
            if (fa && fb && *fa > 0.0) {
                line += QStringLiteral("; the floor grows %1 x over the same step")
                            .arg(number(*fb / *fa, 2));
            }
            line += deviceFloorGrowth(r, key, from, large);
            const auto ba = r.median(from, pluginKey + QStringLiteral(".busy"));
            const auto bb = r.median(large, pluginKey + QStringLiteral(".busy"));
            if (ba && bb && *ba > 0.0 && key != QLatin1String("W1")) {
                line += QStringLiteral("; its longest busy stretch grows %1 x")
                            .arg(number(*bb / *ba, 1));
            }
            const auto sa = r.median(from, pluginKey + QStringLiteral(".sdk"));
            const auto sb = r.median(large, pluginKey + QStringLiteral(".sdk"));
            // Told only when the calls more than double, so a constant number of device calls adds
            // no words.
            if (sa && sb && *sa > 0.0 && *sb > 2.0 * *sa) {
                line += QStringLiteral("; its device SDK calls grow from %1 to %2")
                            .arg(number(*sa, 0), number(*sb, 0));
            }
            line += QLatin1Char('.');
        }
        out.targets.append(line);
    }
    if (chosen.contains(QStringLiteral("W1"))) {
        // Third group: W1 against the floor at the same size, at most 1.5 times.
        for (int size : {10000, 100000, kMillion}) {
            if (!sizes.contains(size)) {
                continue;
            }
            const auto plugin = r.median(size, QStringLiteral("plugin.W1"));
            const auto floor = r.median(size, QStringLiteral("floor.W1"));
            if (!plugin || !floor) {
                out.targets.append(QStringLiteral("W1 at %1 against the floor: not measured.")
                                       .arg(number(size, 0)));
                continue;
            }
            const double share = *plugin / *floor;
            QString line =
                QStringLiteral(
                    "W1 at %1: %2 x the floor in its own process (target at most 1.5: %3).")
                    .arg(number(size, 0), number(share, 2), verdict(share <= 1.5));
            // The time is split with three figures. With a plug-in time of 400 ms, a floor of 200
            // ms and a device read of 80 ms, the read takes 80, the tables 120 and the plug-in's
            // own work the other 200.
            if (share > 1.5) {
                const auto read = r.median(size, QStringLiteral("device.read"));
                line +=
                    QStringLiteral(
                        " Bound: of %1 ms, the device read takes %2 ms and the floor's four tables "
                        "%3 ms; the other "
                        "%4 ms are the plug-in's own conversion, sorting and per-row work.")
                        .arg(number(*plugin, 1), read ? number(*read, 1) : QStringLiteral("n/a"),
                             read ? number(*floor - *read, 1) : QStringLiteral("n/a"),
                             number(*plugin - *floor, 1));
            }
            out.targets.append(line);
        }
        // Compares what the calls added to each process, not the peaks, so the memory both have
        // before the calls are read does not hide the difference.
        for (int size : {large, kMillion}) {
            if (!sizes.contains(size)) {
                continue;
            }
            const auto pluginAdded = r.median(size, QStringLiteral("plugin.rss.added"));
            const auto floorAdded = r.median(size, QStringLiteral("floor.rss.added"));
            if (pluginAdded && floorAdded && *floorAdded > 0.0) {
                const double share = *pluginAdded / *floorAdded;
                QString line = QStringLiteral("Memory added by %1 calls: %2 MiB, %3 x the "
                                              "floor's %4 MiB (target at most 1.3: %5).")
                                   .arg(number(size, 0), number(*pluginAdded, 1), number(share, 2),
                                        number(*floorAdded, 1), verdict(share <= 1.3));
                if (share > 1.3) {
                    // MiB become bytes per call: 60 MiB added by 100,000 calls is 629 bytes a
                    // call, against 419 for a floor of 40 MiB.
                    line += QStringLiteral(" Bound: %1 bytes per call against the floor's %2.")
                                .arg(number(*pluginAdded * 1048576.0 / size, 0),
                                     number(*floorAdded * 1048576.0 / size, 0));
                }
                out.targets.append(line);
            } else {
                out.targets.append(
                    QStringLiteral("Memory added by %1 calls: not measured.").arg(number(size, 0)));
            }
        }
    }
    // Like W3, W12 has a target for its total time as well, since its calls must also be shown
    // within a second.
    if (chosen.contains(QStringLiteral("W12")) && sizes.contains(large)) {
        const auto total = r.median(large, QStringLiteral("plugin.W12"));
        if (total) {
            out.targets.append(QStringLiteral("W12 at 100,000: all 1,000 calls shown after %1 ms "
                                              "(target at most 1,000 ms: %2).")
                                   .arg(number(*total, 1), verdict(*total <= 1000.0)));
        }
    }
    if (chosen.contains(QStringLiteral("W12"))) {
        const QString key = QStringLiteral("W12");
        for (int size : sizes) {
            // Each run gives 1 when the selection was kept. The raw values are read here because a
            // median would hide a single failed run.
            const QVector<double> kept = r.values.value(
                Results::keyFor(size, QStringLiteral("plugin.") + key + QStringLiteral(".kept")));
            if (kept.isEmpty()) {
                continue;
            }
            const int held = int(std::count(kept.begin(), kept.end(), 1.0));
            QString line =
                QStringLiteral("%1 at %2: the same calls stayed selected in %3 of %4 runs "
                               "(check: %5).")
                    .arg(key, number(size, 0))
                    .arg(held)
                    .arg(kept.size())
                    .arg(held == kept.size() ? QStringLiteral("passed") : QStringLiteral("FAILED"));
            const QString why =
                r.noteFor(size, QStringLiteral("plugin.") + key + QStringLiteral(".kept"));
            // The note kept for this key is the first one added, hence the first failure.
            if (held != kept.size() && !why.isEmpty()) {
                line += QStringLiteral(" First failure: %1.").arg(why);
            }
            out.targets.append(line);
        }
    }
    // The targets at a million calls have limits of their own and come only when that size was
    // run; it is not among the default sizes.
    if (sizes.contains(kMillion)) {
        for (const WorkloadInfo &w : kWorkloads) {
            const QString key = QLatin1String(w.key);
            if (!chosen.contains(key) || w.millionLimitMs <= 0.0) {
                continue;
            }
            const QString pluginKey = QStringLiteral("plugin.") + key;
            const auto busy = r.median(kMillion, pluginKey + QStringLiteral(".busy"));
            const auto busyOver = r.get(kMillion, pluginKey + QStringLiteral(".busy.over"));
            const QString name = QStringLiteral("%1 at 1,000,000: longest busy stretch").arg(key);
            if (!busy) {
                QString line =
                    busyOver ? QStringLiteral("%1: at least %2 ms (target at most %3 ms: not met).")
                                   .arg(name, number(busyOver->max, 0), number(w.millionLimitMs, 0))
                             : QStringLiteral("%1: not measured (target at most %2 ms: not met).")
                                   .arg(name, number(w.millionLimitMs, 0));
                const QString why = r.noteFor(kMillion, pluginKey);
                if (!why.isEmpty()) {
                    line += QStringLiteral(" Bound: %1.").arg(why);
                }
                out.targets.append(line);
                continue;
            }
            QString line = QStringLiteral("%1: %2 ms (target at most %3 ms: %4).")
                               .arg(name, number(*busy, 1), number(w.millionLimitMs, 0),
                                    verdict(*busy <= w.millionLimitMs));
            const auto resortFloor = r.median(kMillion, QStringLiteral("floor.W11"));
            // Missed by W11 or W12: the comparison is with moving each row once. W12 has no limit
            // at this size, so W11 is the one that gets here.
            if (*busy > w.millionLimitMs && resortFloor && movesEveryRow(key)) {
                line += QStringLiteral(" Bound: the list goes back newest first, and moving its "
                                       "rows so costs a QTableWidget %1 ms at the least (the "
                                       "floor: every cell taken out and set in its new row, the "
                                       "order known beforehand); the plug-in's stretch is %2 x "
                                       "that.")
                            .arg(number(*resortFloor, 1), number(*busy / *resortFloor, 2));
            } else if (*busy <= w.millionLimitMs) {
                // The window stays responsive while the workload runs on; where its whole run
                // is longer than the target, say so, with the device's own part beside it.
                const auto whole = r.median(kMillion, pluginKey);
                // The target is met, but the stretch is only a part of the run. If the whole run
                // is longer than the limit, the line says so and gives the device's part when it
                // was measured.
                const auto device = deviceFloor(key);
                const auto ms = device ? r.median(kMillion, device->key) : std::nullopt;
                if (whole && *whole > w.millionLimitMs && ms) {
                    line += QStringLiteral(" The whole workload took %1 ms; the floor, %2, "
                                           "takes %3 ms.")
                                .arg(number(*whole, 1), device->what, number(*ms, 1));
                }
            } else {
                // Missed by the other workloads: the reasons start with the growth from 100,000
                // calls and are left out when that size has no figure.
                const auto small = r.median(large, pluginKey + QStringLiteral(".busy"));
                if (small && *small > 0.0) {
                    line += QStringLiteral(" Bound: the stretch grows %1 x from 100,000 calls")
                                .arg(number(*busy / *small, 1));
                    line += sdkShare(r, kMillion, key);
                    const auto device = deviceFloor(key);
                    const auto ms = device ? r.median(kMillion, device->key) : std::nullopt;
                    if (ms) {
                        line += QStringLiteral("; the floor, %1, takes %2 ms")
                                    .arg(device->what, number(*ms, 1));
                    }
                    const auto lists = listFloor(key);
                    const auto listMs = lists ? r.median(kMillion, lists->key) : std::nullopt;
                    if (listMs) {
                        line += QStringLiteral("; %1 costs a QTableWidget %2 ms at the least")
                                    .arg(lists->what, number(*listMs, 1));
                    }
                    // For W4 and W6 the two least costs are added. A device part of 900 ms and a
                    // list part of 100 ms make 1,000 ms, so a stretch of 2,500 ms is 2.5 times
                    // that.
                    if (ms && listMs && *ms + *listMs > 0.0) {
                        line +=
                            QStringLiteral(" (together %1 ms: the stretch is %2 x that)")
                                .arg(number(*ms + *listMs, 1), number(*busy / (*ms + *listMs), 2));
                    }
                    line += QLatin1Char('.');
                }
            }
            out.targets.append(line);
        }
        // The step to a million calls is tenfold again, and here the limit of 12 holds for flat
        // workloads too.
        for (const WorkloadInfo &w : kWorkloads) {
            const QString key = QLatin1String(w.key);
            if (!chosen.contains(key) || !sizes.contains(large)) {
                continue;
            }
            const QString pluginKey = QStringLiteral("plugin.") + key;
            const auto a = r.median(large, pluginKey);
            const auto b = r.median(kMillion, pluginKey);
            if (!a || !b || *a <= 0.0) {
                out.targets.append(QStringLiteral("%1 from 100,000 to 1,000,000: not measured "
                                                  "(target at most 12 x: not met).")
                                       .arg(key));
                continue;
            }
            const double growth = *b / *a;
            QString line =
                QStringLiteral(
                    "%1 from 100,000 to 1,000,000: grows %2 x (target at most 12 x: %3).")
                    .arg(key, number(growth, 2), verdict(growth <= 12.0));
            if (growth > 12.0) {
                line += QStringLiteral(" Bound: %1 ms at 100,000, %2 ms at 1,000,000")
                            .arg(number(*a, 1), number(*b, 1));
                const auto fa = r.median(large, QStringLiteral("floor.") + key);
                const auto fb = r.median(kMillion, QStringLiteral("floor.") + key);
                if (fa && fb && *fa > 0.0) {
                    line += QStringLiteral("; the floor grows %1 x over the same step")
                                .arg(number(*fb / *fa, 2));
                }
                line += deviceFloorGrowth(r, key, large, kMillion);
                line += QLatin1Char('.');
            }
            out.targets.append(line);
        }
    }
    if (chosen.contains(QStringLiteral("W11"))) {
        for (int size : sizes) {
            // As for W12, each single run is checked: 1 means the list was in order and the
            // selection was right.
            const QVector<double> kept =
                r.values.value(Results::keyFor(size, QStringLiteral("plugin.W11.kept")));
            if (kept.isEmpty()) {
                continue;
            }
            const int held = int(std::count(kept.begin(), kept.end(), 1.0));
            QString line =
                QStringLiteral("W11 at %1: the list was newest first and the selected call the "
                               "only one selected in %2 of %3 runs (check: %4).")
                    .arg(number(size, 0))
                    .arg(held)
                    .arg(kept.size())
                    .arg(held == kept.size() ? QStringLiteral("passed") : QStringLiteral("FAILED"));
            const QString why = r.noteFor(size, QStringLiteral("plugin.W11.kept"));
            if (held != kept.size() && !why.isEmpty()) {
                line += QStringLiteral(" First failure: %1.").arg(why);
            }
            out.targets.append(line);
        }
    }
    if (chosen.contains(QStringLiteral("H1"))) {
        for (int size : sizes) {
            const auto host = r.median(size, QStringLiteral("host.H1"));
            const auto w1 = r.median(size, QStringLiteral("plugin.W1"));
            // Both figures are needed for the ratio. A host stopped at the limit is reported with
            // that limit, anything else as not measured, followed by the note if there is one.
            if (!host || !w1) {
                const auto over = r.get(size, QStringLiteral("host.H1.over"));
                QString line =
                    over ? QStringLiteral("H1 at %1: the window was not shown within %2 s (target "
                                          "within 2 x W1: not met).")
                               .arg(number(size, 0), number(over->max / 1000.0, 0))
                         : QStringLiteral("H1 at %1: not measured (target within 2 x W1: not met).")
                               .arg(number(size, 0));
                const QString why = r.noteFor(size, QStringLiteral("host.H1"));
                if (!why.isEmpty()) {
                    line += QStringLiteral(" Bound: %1.").arg(why);
                }
                out.targets.append(line);
                continue;
            }
            const double share = *host / *w1;
            // The limit is tighter at a million calls, where the start of the process weighs less:
            // 900 ms against a W1 of 500 ms is 1.8 times, within 2 at 100,000 calls but over 1.5
            // at a million.
            const double hostLimit = size == kMillion ? 1.5 : 2.0;
            // Other sizes give the ratio without a verdict.
            if (size != large && size != kMillion) {
                out.targets.append(
                    QStringLiteral(
                        "H1 at %1: host start-up %2 ms, %3 x W1 (for reference; the target is set "
                        "at "
                        "100,000 calls, where the history outweighs the process's own start).")
                        .arg(number(size, 0), number(*host, 1), number(share, 2)));
                continue;
            }
            QString line =
                QStringLiteral("H1 at %1: host start-up %2 ms, %3 x W1 (target at most %4: %5).")
                    .arg(number(size, 0), number(*host, 1), number(share, 2), number(hostLimit, 1),
                         verdict(share <= hostLimit));
            if (share > hostLimit) {
                // The remainder is the host's time less W1. The two come from different processes,
                // so the split is an estimate from medians.
                line += QStringLiteral(" Bound: the plug-in's own initialisation is %1 ms of it; "
                                       "the other %2 ms are the host's: "
                                       "process start, its window, device panel and journal.")
                            .arg(number(*w1, 1), number(*host - *w1, 1));
            }
            out.targets.append(line);
        }
    }
    if (chosen.contains(QStringLiteral("C1"))) {
        const auto base = r.median(0, QStringLiteral("C1.0"));
        const auto a = r.median(0, QStringLiteral("C1.10000"));
        const auto b = r.median(0, QStringLiteral("C1.80000"));
        // The base is taken off both sides first. With 50 ms as base, 150 ms for 10,000 items and
        // 950 ms for 80,000, the added items cost 100 and 900 ms, a growth of 9. The keys are
        // written out here and have to follow kConfigItems.
        if (base && a && b && *a - *base > 0.0) {
            const double growth = (*b - *base) / (*a - *base);
            out.targets.append(
                QStringLiteral(
                    "C1: reading 80,000 distinct menu items costs %1 x what 10,000 cost (%2 ms "
                    "against "
                    "%3 ms beyond the usual Config.xml; linear is about 8, target at most 12: %4).")
                    .arg(number(growth, 2), number(*b - *base, 1), number(*a - *base, 1),
                         verdict(growth <= 12.0)));
        } else if (base && a && *a - *base > 0.0 && r.get(0, QStringLiteral("C1.80000.over"))) {
            // The larger menu ran into the limit, so the growth is worked out from the time it was
            // stopped at and is a lower bound.
            const double bound = r.get(0, QStringLiteral("C1.80000.over"))->max - *base;
            out.targets.append(
                QStringLiteral("C1: reading 80,000 distinct menu items was stopped after %1 ms, at "
                               "least %2 x what "
                               "10,000 cost (%3 ms beyond the usual Config.xml; linear is about 8, "
                               "target at most "
                               "12: not met). Bound: the read grows faster than the items.")
                    .arg(number(bound + *base, 0), number(bound / (*a - *base), 1),
                         number(*a - *base, 1)));
        } else {
            out.targets.append(QStringLiteral("C1: not measured."));
        }
    }

    for (auto it = r.notes.constBegin(); it != r.notes.constEnd(); ++it) {
        // Undoes keyFor: 1000.plugin.W2 splits at the first dot into 1,000 and plugin.W2. C1's
        // notes have size 0 and are printed without one.
        const int dot = it.key().indexOf(QLatin1Char('.'));
        const int size = it.key().left(dot).toInt();
        const QString what = it.key().mid(dot + 1);
        out.notes.append(size > 0
                             ? QStringLiteral("%1 at %2: %3").arg(what, number(size, 0), it.value())
                             : QStringLiteral("%1: %2").arg(what, it.value()));
    }
    return out;
}

QString machineLine()
{
    return QStringLiteral("%1 cores, Qt %2, %3 (UTC)")
        .arg(QThread::idealThreadCount())
        .arg(QLatin1String(qVersion()))
        .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
}

// What the markdown report tells about the run itself, beside the figures.
struct RunInfo
{
    QString fileSystem;
    QString defaultFileSystem; // of the user's data directory, where the host keeps its database
    int runs = kDefaultRuns;
    int timeoutS = kDefaultTimeoutS;
    double totalS = 0.0;
    QList<int> sizes;
    bool plots = false; // the plots are drawn next to the report
};

// Writes the report as one document. The run's limits and counts come from info and the constants,
// but the numbers of C1's menu items and the meaning of each workload stand in the prose, so a
// change to those has to be made here too.
QString markdownReport(const Report &report, const RunInfo &info)
{
    QString sizes;
    for (int size : info.sizes) {
        sizes += (sizes.isEmpty() ? QString() : QStringLiteral(", ")) + number(size, 0);
    }
    QString out;
    QTextStream s(&out);
    // The explanations cover all workloads whether or not they were chosen for this run.
    s << "# Performance of the call log\n\n"
      << "Measured by `scripts/bench.sh` on a machine with " << machineLine() << ", at " << sizes
      << " calls.\n"
      << "The whole run took " << number(info.totalS / 60.0, 1)
      << " minutes. The device databases lived on " << info.fileSystem
      << ";\nthe host's default database lives in the user's data directory, on "
      << info.defaultFileSystem << ".\n\n"
      << "Every workload ran in processes of its own, each on a fresh copy of its size's database: "
         "the plug-in's\n"
      << "initialisation (W1) first, then the workload. Figures are the median of " << info.runs
      << " runs with the range (min-max) in brackets;\n"
      << "a run stopped at the " << info.timeoutS << " s limit, or one slower than "
      << number(kSlowRunMs / 1000.0, 0)
      << " s (after which the remaining runs are skipped), shows fewer runs.\n"
      << "Times are milliseconds, memory is MiB. The *longest busy* column is the longest stretch "
         "the GUI thread\n"
      << "could not run a 1 ms timer during the workload: how long the window stood still. *SDK "
         "calls* counts the\n"
      << "device SDK calls the plug-in made during the workload (the device journal keeps the "
         "latest 10,000).\n\n"
      << "What is measured:\n\n"
      << "- **W1** initialisation: the plug-in object, its `Init` (calls read, four lists built) "
         "and `ShowWindow`\n"
      << "  until the all-calls list shows every call. The *floor* reads the same three device "
         "lists and fills four\n"
      << "  `QTableWidget`s with the final texts, already in the final order, plain items and "
         "nothing else (texts\n"
      << "  prepared before the clock starts). The *literal* fill parses a `QDateTime` per row, "
         "loads an icon from\n"
      << "  its file per row, sets a height per row and lets the table sort its `QVariant`s. Each "
         "runs in its own\n"
      << "  process; the references measure W2 right after their own W1.\n"
      << "- **W2** one new missed call raised on the device service's event thread "
         "(`DSC_AddCall`), until the missed\n"
      << "  and the all-calls lists show it.\n"
      << "- **W3** 1,000 new calls raised as fast as the device service takes them, until every "
         "list shows them all.\n"
      << "- **W4** clear of all calls from the toolbar (confirmation answered by the host core's "
         "responder); **W4b**\n"
      << "  the same right after one new call. Its *floor* is the device service alone clearing "
         "the received,\n"
      << "  dialled and missed lists, on a copy of the history in the floor's process; a missed "
         "target at a million\n"
      << "  calls also gives the least a `QTableWidget` takes to empty the floor's four lists "
         "at once: every cell taken out, the model's\n"
      << "  notices off, the rows removed, one repaint (the cells freed after the clock stops).\n"
      << "- **W5** a language switch (English to German) with one call selected; **W9** the same "
         "with the whole\n"
      << "  list selected.\n"
      << "- **W6** Ctrl+A on the all-calls list (which also marks the unread missed calls read on "
         "the device);\n"
      << "  **W6b** the same right after one new call.\n"
      << "  Its *floor* is the device service alone marking the same calls read: every unread "
         "missed call, one by one,\n"
      << "  newest first, on a copy of the history in the floor's process; a missed target at a "
         "million calls also\n"
      << "  gives the least a walk of the all-calls list's rows takes: every row's first cell "
         "read through the table.\n"
      << "- **W7** phone book ready: the device's phone book now names every second call anew, "
         "then the device\n"
      << "  reports the phone book ready; until the all-calls list shows every new name and "
         "no list is still being put back in order.\n"
      << "  **W7a** the same with the whole list selected, **W7n** with the list sorted by name.\n"
      << "  Their *floor* (also beside W13 and W13b, which refresh the names too) is the device "
         "service alone\n"
      << "  answering the reads a refresh makes: every listed call asked for by id, one by one, "
         "the received,\n"
      << "  missed and dialled lists in turn, each newest first, in the floor's process after its "
         "other figures.\n"
      << "- **W8** a changed call (`DSC_UpdateCall` gives the first call a new number) with the "
         "whole list selected,\n"
      << "  until the list shows it.\n"
      << "- **W10** delete of 1,000 calls selected with a click and a shift-click, from the "
         "toolbar, confirmed.\n"
      << "- **W11** a new call while the all-calls list is sorted by name (a click on its header) "
         "and one call is\n"
      << "  selected, until the list is back newest first with the new call on top (a long list "
         "goes back in steps, the rows\n"
      << "  on show first). Checked: newest first, and the same call is the only one selected "
         "afterwards.\n"
      << "  Its *floor* (also beside W12, against the longest busy stretch) is the least a "
         "`QTableWidget` takes to put\n"
      << "  the floor's all-calls list, sorted by name with the table's own sort, back newest "
         "first: every cell taken out and\n"
      << "  set in its new row, the new order known before the clock starts, the model's "
         "notices off, one repaint.\n"
      << "- **W12** 1,000 new calls raised as fast as the device service takes them while the "
         "all-calls list is sorted\n"
      << "  by name and 1,000 calls are selected (a click and a shift-click), until every list "
         "shows them all in order.\n"
      << "  Checked: the same calls are selected afterwards.\n"
      << "- **W13** the SIM removed (the device's event), until the window has handled it; "
         "**W13b** the SIM ready\n"
      << "  again (device ready) right after its removal, timed alone.\n"
      << "- **W14** 20 changed calls (`DSC_UpdateCall` gives each a new number) raised in a burst "
         "while the whole\n"
      << "  list is selected, until the list shows every new number.\n"
      << "- **W15** the first click on a row of the all-calls list after the window was shown, "
         "until it is painted.\n"
      << "- **H1** `dialbridge-host --device-db FILE --time-startup` until it has painted its "
         "window with the call\n"
      << "  list filled, timed from outside the process, beside W1 at the same size. The device "
         "panel's number box\n"
      << "  is filled off the GUI thread afterwards; *numbers offered* is when it holds every "
         "number of the history.\n"
      << "- **C1** the plug-in's initialisation over " << kConfigHistory
      << " calls under a private `DIALBRIDGE_HOME` whose Config.xml menu holds 10,000\n"
      << "  or 80,000 more distinct items, against the usual Config.xml.\n"
      << "- Memory: the peak resident size of the W1 process, and what it added after the plug-in "
         "was loaded (the\n"
      << "  floor: its four tables with their texts).\n\n"
      << "## Times\n\n"
      << report.timings.markdown() << "\n";
    // Sections without rows are left out; the memory table and the targets are written in any
    // case.
    if (!report.host.rows.isEmpty()) {
        s << "## Host start-up\n\n" << report.host.markdown() << "\n";
    }
    if (!report.config.rows.isEmpty()) {
        s << "## Config.xml read\n\n" << report.config.markdown() << "\n";
    }
    // The names of the images are fixed. This function only refers to them; the program itself
    // writes their data, not the pictures.
    if (info.plots) {
        s << "## Plots\n\n"
          << "Each workload's median time over the sizes (log-log), the floor beside W1:\n\n"
          << "![times over the sizes](performance-times.png)\n\n"
          << "Each workload's longest busy stretch divided by its target (the line at 1): the "
             "target at 100,000\n"
          << "calls, and at 1,000,000 calls that size's own where one is set:\n\n"
          << "![busy stretch against the target](performance-busy.png)\n\n";
    }
    s << "## Memory\n\n" << report.memory.markdown() << "\n## Targets\n\n";
    for (const QString &line : report.targets) {
        s << "- " << line << "\n";
    }
    if (!report.notes.isEmpty()) {
        s << "\n## Notes\n\n";
        for (const QString &line : report.notes) {
            s << "- " << line << "\n";
        }
    }
    return out;
}

// Where the history is generated: its 20,000 and more phone book entries are one synced
// commit each, so it is written in memory when possible and then copied to the data
// directory, where the measured processes read it.
QString generationBase()
{
    // Both conditions are checked because the folder may be missing or closed to this user; an
    // empty result means that the database is written straight to its target.
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    if (shm.isDir() && shm.isWritable()) {
        return shm.absoluteFilePath();
    }
    return QString();
}

bool generate(const QString &target, int size, bool renamed, quint32 now, QString *failure)
{
    QString where = generationBase();
    std::unique_ptr<QTemporaryDir> temporary;
    QString path = target;
    if (!where.isEmpty()) {
        temporary =
            std::make_unique<QTemporaryDir>(where + QStringLiteral("/calllog-bench-XXXXXX"));
        // If the temporary folder cannot be made, path stays the target. Otherwise the folder
        // lives until the function returns, after the copy, and is then removed with what is in
        // it.
        if (temporary->isValid()) {
            path = temporary->filePath(QStringLiteral("history.db"));
        }
    }
    // An earlier file has to go because QFile::copy does not overwrite, and a database written in
    // place should start from nothing.
    QFile::remove(target);
    *failure = writeDeviceDatabase(path, generateHistory(size, now), renamed);
    // An empty text means success here, so failure is also the caller's sign that all went well.
    if (!failure->isEmpty()) {
        return false;
    }
    if (path != target && !QFile::copy(path, target)) {
        *failure = QStringLiteral("cannot copy the generated database to %1").arg(target);
        return false;
    }
    return true;
}

// The checked command line, unchanged while the run goes on. The paths for markdown and plots are
// empty when not asked for.
struct Plan
{
    QList<int> sizes;
    QStringList workloads;
    int runs = kDefaultRuns;
    int timeoutS = kDefaultTimeoutS;
    QString dataDir;
    QString hostPath;
    QString markdownPath;
    QString plotPrefix; // <prefix>-times.dat and <prefix>-busy.dat for the plots
};

// Runs one workload runs times at one size, each in a fresh process on a fresh copy of db.
// Returns false when it ran out of time (larger sizes are then not tried).
bool measureWorkload(const Plan &plan, const QString &workload, int size, const QString &db,
                     const QString &renamed, const QString &dir, Results &results,
                     const QProcessEnvironment &environment,
                     const QString &resultPrefix = QString(), int resultSize = -1)
{
    // With the default of 90 s the literal fill may take 180 s.
    const bool slowByDesign = workload == QLatin1String("literal");
    // The literal fill is slow by design: it gets twice the limit so its figures are there.
    const int timeoutMs = plan.timeoutS * 1000 * (slowByDesign ? 2 : 1);
    // Figures can be stored under another size than the one measured: C1 measures 100 calls and
    // stores under 0.
    const int storeSize = resultSize >= 0 ? resultSize : size;
    const bool isHost = workload == QLatin1String("H1");
    const bool isReference =
        workload == QLatin1String("floor") || workload == QLatin1String("literal");
    // The key that decides whether a run worked. It has to match what the child prints, as the
    // checks for notes and slow runs below look it up.
    const QString figure = isHost        ? QStringLiteral("host.H1")
                           : isReference ? workload + QStringLiteral(".W1")
                                         : resultPrefix + QStringLiteral("plugin.") + workload;
    for (int run = 1; run <= plan.runs; ++run) {
        std::fprintf(stderr, "calllog_bench: %d calls: %s run %d of %d\n", size,
                     qPrintable(resultPrefix.isEmpty() ? workload : figure), run, plan.runs);
        const QString scratch = dir + QStringLiteral("/run");
        // A folder left by an earlier run is removed first, so the copies below find no file in
        // their place and no journal of an older database lies beside them.
        QDir(scratch).removeRecursively();
        QDir().mkpath(scratch);
        const QString copy = scratch + QStringLiteral("/device.db");
        const QString renamedCopy = scratch + QStringLiteral("/renamed.db");
        if (!QFile::copy(db, copy) || (!renamed.isEmpty() && !QFile::copy(renamed, renamedCopy))) {
            results.addNote(storeSize, figure,
                            QStringLiteral("cannot copy the device database into %1").arg(scratch));
            // No copy is a failure but not a lack of time, so the larger sizes are still tried.
            return true;
        }
        QElapsedTimer clock;
        clock.start();
        bool finished = true;
        bool failed = false;
        if (isHost) {
            QString why;
            std::optional<double> numbersMs;
            const auto ms = runHost(plan.hostPath, copy, scratch, timeoutMs, &why, &numbersMs);
            // Kept apart from the main figure, and stored even when the window's time is missing.
            if (numbersMs) {
                results.values[Results::keyFor(storeSize, figure + QStringLiteral(".numbers"))]
                    .append(*numbersMs);
            }
            if (ms) {
                results.values[Results::keyFor(storeSize, figure)].append(*ms);
            } else {
                results.addNote(storeSize, figure, why);
                failed = true;
                // The reason's text tells a timeout from other failures. Only the timeout leaves a
                // lower bound and stops the larger sizes.
                finished = !why.contains(QLatin1String("had not shown"));
                if (!finished) {
                    results.values[Results::keyFor(storeSize, figure + QStringLiteral(".over"))]
                        .append(double(timeoutMs));
                }
            }
        } else {
            // The child is told to give up 15 s before it would be killed, which leaves it time to
            // print: 75,000 ms at the default limit. Short limits are held at 5,000 ms, as with 10
            // s.
            QStringList arguments = {
                QStringLiteral("--child"),    workload,
                QStringLiteral("--db"),       copy,
                QStringLiteral("--scratch"),  scratch,
                QStringLiteral("--deadline"), QString::number(std::max(5000, timeoutMs - 15000))};
            if (!renamed.isEmpty()) {
                arguments << QStringLiteral("--renamed") << renamedCopy;
            }
            const RunOutcome outcome = runChildProcess(arguments, environment, storeSize,
                                                       resultPrefix, results, timeoutMs);
            // A child that gave up by itself counts as out of time as well. Its lower bound is
            // already stored by parseOutput, so only a killed process gets one here.
            finished = outcome.finished && !outcome.over;
            if (!outcome.finished) {
                results.values[Results::keyFor(storeSize, figure + QStringLiteral(".over"))].append(
                    double(timeoutMs));
                results.addNote(storeSize, figure,
                                QStringLiteral("stopped at the %1 s limit").arg(plan.timeoutS));
            } else if (outcome.crashed) {
                results.addNote(storeSize, figure, QStringLiteral("the measuring process crashed"));
            }
            // A note under the figure's own key means that the workload could not run. Notes under
            // longer keys, such as one ending in .kept, do not stop the other runs.
            failed = !outcome.finished || outcome.crashed || outcome.over
                     || outcome.noteKeys.contains(figure);
        }
        QDir(scratch).removeRecursively();
        // Out of time ends the workload for this size and the sizes after it; other failures end
        // it for this size only, as repeating them would hardly give a figure.
        if (!finished) {
            return false;
        }
        if (failed) {
            return true;
        }
        const QVector<double> values = results.values.value(Results::keyFor(storeSize, figure));
        // The references are left out, so the literal fill gets all its runs however slow it is.
        if (run < plan.runs && !isReference && !values.isEmpty() && values.last() > kSlowRunMs) {
            results.addNote(storeSize, figure,
                            QStringLiteral("one run took %1 s; the other runs were skipped")
                                .arg(number(values.last() / 1000.0, 1)));
            // A slow run within half the limit still lets the next size be tried. At 90 s, a run
            // of 40 s does and one of 50 s does not.
            return values.last() < double(timeoutMs) / 2.0;
        }
    }
    return true;
}

// The figures the report's plots draw, as gnuplot data blocks (two blank lines apart, the
// title in the first line of each): in plotPath each workload's median time over the sizes
// (the floor as a workload of its own, beside W1); in busyPath each workload's longest busy
// stretch divided by its target (the 100,000 calls target, at 1,000,000 calls that size's
// own where there is one).
bool writePlotData(const Results &r, const QList<int> &sizes, const QStringList &chosen,
                   const QString &plotPath, const QString &busyPath)
{
    QString times;
    QString busy;
    // A workload without points writes no block, so the position of a block depends on what was
    // measured and its title is what identifies it.
    auto block = [](QString &out, const QString &title, const QList<QPair<int, double>> &points) {
        if (points.isEmpty()) {
            return;
        }
        out += QLatin1Char('"') + title + QStringLiteral("\"\n");
        for (const auto &point : points) {
            out += QStringLiteral("%1 %2\n").arg(point.first).arg(point.second, 0, 'g', 6);
        }
        out += QStringLiteral("\n\n");
    };
    for (const WorkloadInfo &w : kWorkloads) {
        const QString key = QLatin1String(w.key);
        if (!chosen.contains(key)) {
            continue;
        }
        QList<QPair<int, double>> time;
        QList<QPair<int, double>> share;
        for (int size : sizes) {
            if (const auto ms = r.median(size, QStringLiteral("plugin.") + key)) {
                time.append({size, *ms});
            }
            // W7 is divided by 300 ms at 100,000 calls and by 3,000 ms at a million: stretches of
            // 90 and 1,500 ms give 0.3 and 0.5. A workload without a limit, such as W1, gives no
            // share.
            const double limit =
                size == kMillion && w.millionLimitMs > 0.0 ? w.millionLimitMs : w.busyLimitMs;
            const auto stretch =
                r.median(size, QStringLiteral("plugin.") + key + QStringLiteral(".busy"));
            if (limit > 0.0 && stretch) {
                // The lower bound of 0.01 ms keeps a share above zero, which a logarithmic axis
                // needs.
                share.append({size, std::max(*stretch, 0.01) / limit});
            }
        }
        block(times, QLatin1String(w.title), time);
        block(busy, QLatin1String(w.key), share);
        if (key == QLatin1String("W1")) {
            QList<QPair<int, double>> floor;
            for (int size : sizes) {
                if (const auto ms = r.median(size, QStringLiteral("floor.W1"))) {
                    floor.append({size, *ms});
                }
            }
            // Written right after W1's block, so the two stand together in the file.
            block(times, QStringLiteral("floor of W1"), floor);
        }
    }
    // Stops at the first file that cannot be written; the times may then be there without the busy
    // shares.
    for (const auto &[path, text] : {std::pair<QString, QString>{plotPath, times},
                                     std::pair<QString, QString>{busyPath, busy}}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)
            || file.write(text.toUtf8()) < 0) {
            std::fprintf(stderr, "calllog_bench: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

// The phone book's workloads open a second database with the changed phone book.
bool needsRenamed(const QStringList &workloads)
{
    // Writing the second database doubles the time of generation, so it is made only when a W7
    // workload was chosen.
    for (const QString &workload : workloads) {
        if (workload.startsWith(QLatin1String("W7"))) {
            return true;
        }
    }
    return false;
}

// Carries out the plan in three stages: all workloads size by size, then C1, then the report. A
// workload that fails leaves a note and the run goes on; only a missing data directory or an
// output file that cannot be written gives status 1.
int runParent(const Plan &plan)
{
    QElapsedTimer wall;
    wall.start();
    if (!QDir().mkpath(plan.dataDir)) {
        std::fprintf(stderr, "calllog_bench: cannot create %s\n", qPrintable(plan.dataDir));
        return 1;
    }
    RunInfo info;
    bool inMemory = false;
    // The kind of file system is reported because it decides what the device's reads and writes
    // cost.
    info.fileSystem = fileSystemOf(plan.dataDir, &inMemory);
    const QString defaultDir =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    info.defaultFileSystem = fileSystemOf(defaultDir);
    info.runs = plan.runs;
    info.timeoutS = plan.timeoutS;
    info.sizes = plan.sizes;
    info.plots = !plan.plotPrefix.isEmpty();
    std::fprintf(stderr, "calllog_bench: device databases in %s: %s\n", qPrintable(plan.dataDir),
                 qPrintable(info.fileSystem));
    if (inMemory) {
        std::fprintf(stderr, "calllog_bench: warning: that is a memory file system; the figures "
                             "will not match a disk\n");
    }
    Results results;
    // One time for the whole run, so the databases of all sizes and both phone books are generated
    // for the same moment.
    const quint32 now = quint32(QDateTime::currentSecsSinceEpoch());
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Names the workloads that are skipped at the sizes still to come. Sizes run in the order
    // given, so they should be listed from small to large.
    QSet<QString> outOfTime;
    // The references first, then the plug-in's workloads, then the host.
    QStringList order = {QStringLiteral("floor"), QStringLiteral("literal")};
    order += pluginWorkloads();
    order += QStringLiteral("H1");
    for (int size : plan.sizes) {
        const QString dir = plan.dataDir + QLatin1Char('/') + QString::number(size);
        QDir().mkpath(dir);
        const QString db = dir + QStringLiteral("/history.db");
        const QString renamed = dir + QStringLiteral("/renamed.db");
        std::fprintf(stderr, "calllog_bench: %d calls: writing the device database\n", size);
        QString failure;
        if (!generate(db, size, false, now, &failure)
            || (needsRenamed(plan.workloads) && !generate(renamed, size, true, now, &failure))) {
            std::fprintf(stderr, "calllog_bench: %s\n", qPrintable(failure));
            results.addNote(size, QStringLiteral("database"), failure);
            // Without its database a size cannot be measured, but the next one still can.
            continue;
        }
        for (const QString &workload : order) {
            if (!plan.workloads.contains(workload)) {
                continue;
            }
            if (workload == QLatin1String("literal") && size > kLiteralLargest) {
                results.addNote(size, QStringLiteral("literal.W1"),
                                QStringLiteral("not run: the literal fill takes minutes beyond "
                                               "%1 calls")
                                    .arg(number(kLiteralLargest, 0)));
                continue;
            }
            if (outOfTime.contains(workload)) {
                results.addNote(size,
                                workload == QLatin1String("H1")
                                    ? QStringLiteral("host.H1")
                                    : QStringLiteral("plugin.") + workload,
                                QStringLiteral("not run: it ran out of time at a smaller size"));
                continue;
            }
            const bool inTime =
                measureWorkload(plan, workload, size, db,
                                workload.startsWith(QLatin1String("W7")) ? renamed : QString(), dir,
                                results, environment);
            if (!inTime) {
                outOfTime.insert(workload);
            }
        }
        // Removed before the next size, so that at most one size's databases take up the disk.
        QFile::remove(db);
        QFile::remove(renamed);
        QDir(dir).removeRecursively();
    }
    if (plan.workloads.contains(QStringLiteral("C1"))) {
        // C1 shares one small database, and each count of items gets a home of its own beside it.
        const QString dir = plan.dataDir + QStringLiteral("/config");
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        const QString db = dir + QStringLiteral("/history.db");
        QString failure;
        if (!generate(db, kConfigHistory, false, now, &failure)) {
            results.addNote(0, QStringLiteral("C1"), failure);
        }
        for (int items : kConfigItems) {
            // Also stops here at the first pass when the database could not be generated, as its
            // note is already stored.
            if (!failure.isEmpty()) {
                break;
            }
            const QString home =
                writeConfigHome(dir + QStringLiteral("/home-%1").arg(items), items, &failure);
            if (home.isEmpty()) {
                results.addNote(0, QStringLiteral("C1"), failure);
                break;
            }
            QProcessEnvironment privateHome = environment;
            // Set for the children only; this process keeps its home, from which the next private
            // tree is made.
            privateHome.insert(QStringLiteral("DIALBRIDGE_HOME"), home);
            // Measured as an ordinary W1, but the prefix and the size 0 keep its figures from
            // mixing with the real W1. The result is not used, so a timeout with many items does
            // not stop the loop.
            measureWorkload(plan, QStringLiteral("W1"), kConfigHistory, db, QString(), dir, results,
                            privateHome, QStringLiteral("C1.%1.").arg(items), 0);
        }
        QDir(dir).removeRecursively();
    }
    // Only the one figure of each C1 process is kept, under its item count.
    for (int items : kConfigItems) {
        // Turns 0.C1.10000.plugin.W1 into 0.C1.10000, the key buildReport asks for, so this has to
        // come before it. Prefixes end in a dot, so the one for 0 items does not match those for
        // 10,000.
        const QString prefix = QStringLiteral("0.C1.%1.").arg(items);
        const QVector<double> w1 = results.values.take(prefix + QStringLiteral("plugin.W1"));
        const QVector<double> over = results.values.take(prefix + QStringLiteral("plugin.W1.over"));
        for (auto it = results.values.begin(); it != results.values.end();) {
            // erase returns the next entry, which keeps the loop valid while entries are removed.
            it = it.key().startsWith(prefix) ? results.values.erase(it) : std::next(it);
        }
        if (!w1.isEmpty()) {
            results.values.insert(QStringLiteral("0.C1.%1").arg(items), w1);
        }
        if (!over.isEmpty()) {
            results.values.insert(QStringLiteral("0.C1.%1.over").arg(items), over);
        }
    }
    info.totalS = double(wall.elapsed()) / 1000.0;

    const Report report = buildReport(results, plan.sizes, plan.workloads);
    // The report is printed before any file is written, so a path that cannot be opened does not
    // cost the figures of a long run.
    std::printf("Call log benchmarks, %s; databases on %s; %d runs each; %.1f minutes\n\n%s\n",
                qPrintable(machineLine()), qPrintable(info.fileSystem), plan.runs,
                info.totalS / 60.0, qPrintable(report.timings.plain()));
    if (!report.host.rows.isEmpty()) {
        std::printf("%s\n", qPrintable(report.host.plain()));
    }
    if (!report.config.rows.isEmpty()) {
        std::printf("%s\n", qPrintable(report.config.plain()));
    }
    std::printf("%s\n", qPrintable(report.memory.plain()));
    for (const QString &line : report.targets) {
        std::printf("%s\n", qPrintable(line));
    }
    for (const QString &line : report.notes) {
        std::printf("note: %s\n", qPrintable(line));
    }
    std::fflush(stdout);
    if (!plan.markdownPath.isEmpty()) {
        QFile file(plan.markdownPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            std::fprintf(stderr, "calllog_bench: cannot write %s\n", qPrintable(plan.markdownPath));
            return 1;
        }
        file.write(markdownReport(report, info).toUtf8());
    }
    // Plot data come from the raw results and not from the report, whose cells are already rounded
    // texts.
    if (!plan.plotPrefix.isEmpty()
        && !writePlotData(results, plan.sizes, plan.workloads,
                          plan.plotPrefix + QStringLiteral("-times.dat"),
                          plan.plotPrefix + QStringLiteral("-busy.dat"))) {
        return 1;
    }
    return 0;
}

// The names accepted by --workloads, and its default. The plug-in's own come from pluginWorkloads,
// so a workload added there is known here at once.
QStringList allWorkloads()
{
    QStringList all = pluginWorkloads();
    all << QStringLiteral("floor") << QStringLiteral("literal") << QStringLiteral("H1")
        << QStringLiteral("C1");
    return all;
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the QApplication is made, which picks its platform then. A platform
    // chosen by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // A host runs with its debug categories off; the plug-in's tracing must not be measured.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption sizesOption(
        QStringLiteral("sizes"), QStringLiteral("History sizes, comma separated."),
        QStringLiteral("list"), QStringLiteral("1000,10000,100000"));
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Runs of every workload (default 5)."),
                                        QStringLiteral("n"), QString::number(kDefaultRuns));
    const QCommandLineOption workloadsOption(
        QStringLiteral("workloads"),
        QStringLiteral("Workloads to run, comma separated: %1 (default all).")
            .arg(allWorkloads().join(QLatin1Char(','))),
        QStringLiteral("list"), allWorkloads().join(QLatin1Char(',')));
    const QCommandLineOption timeoutOption(
        QStringLiteral("timeout"),
        QStringLiteral("Time limit of one measuring process in seconds (default %1).")
            .arg(kDefaultTimeoutS),
        QStringLiteral("s"), QString::number(kDefaultTimeoutS));
    const QCommandLineOption dataOption(
        QStringLiteral("data"),
        QStringLiteral(
            "Directory for the device databases (default: bench-data in the build tree)."),
        QStringLiteral("dir"), QStringLiteral(DIALBRIDGE_BENCH_HOME "/bench-data"));
    const QCommandLineOption hostOption(
        QStringLiteral("host"), QStringLiteral("The host application for H1."),
        QStringLiteral("file"), QStringLiteral(DIALBRIDGE_BENCH_HOST_FILE));
    const QCommandLineOption markdownOption(QStringLiteral("markdown"),
                                            QStringLiteral("Also write the report as markdown."),
                                            QStringLiteral("file"));
    const QCommandLineOption plotOption(
        QStringLiteral("plot-data"),
        QStringLiteral("Also write the plots' data to PREFIX-times.dat and PREFIX-busy.dat."),
        QStringLiteral("prefix"));
    const QCommandLineOption childOption(QStringLiteral("child"),
                                         QStringLiteral("Internal: measure one workload."),
                                         QStringLiteral("workload"));
    const QCommandLineOption dbOption(
        QStringLiteral("db"), QStringLiteral("Internal: device database."), QStringLiteral("file"));
    const QCommandLineOption renamedOption(
        QStringLiteral("renamed"),
        QStringLiteral("Internal: database with the changed phone book."), QStringLiteral("file"));
    const QCommandLineOption scratchOption(QStringLiteral("scratch"),
                                           QStringLiteral("Internal: scratch folder."),
                                           QStringLiteral("dir"));
    const QCommandLineOption deadlineOption(QStringLiteral("deadline"),
                                            QStringLiteral("Internal: wait limit in ms."),
                                            QStringLiteral("ms"), QStringLiteral("60000"));
    parser.addOptions({sizesOption, runsOption, workloadsOption, timeoutOption, dataOption,
                       hostOption, markdownOption, plotOption, childOption, dbOption, renamedOption,
                       scratchOption, deadlineOption});
    parser.process(app);

    // The same program serves as the measuring process. runChild ends the process itself, so
    // nothing below runs in a child.
    if (parser.isSet(childOption)) {
        return runChild(parser.value(childOption), parser.value(dbOption),
                        parser.value(renamedOption), parser.value(scratchOption),
                        parser.value(deadlineOption).toInt());
    }
    Plan plan;
    for (const QString &part :
         parser.value(sizesOption).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Wrong arguments end with status 2 before anything is measured, apart from the status 1
        // of a run that could not write.
        bool ok = false;
        const int size = part.trimmed().toInt(&ok);
        if (!ok || size < 1) {
            std::fprintf(stderr, "calllog_bench: bad size '%s'\n", qPrintable(part));
            return 2;
        }
        plan.sizes.append(size);
    }
    bool ok = false;
    plan.runs = parser.value(runsOption).toInt(&ok);
    if (!ok || plan.runs < 1) {
        std::fprintf(stderr, "calllog_bench: bad run count '%s'\n",
                     qPrintable(parser.value(runsOption)));
        return 2;
    }
    plan.timeoutS = parser.value(timeoutOption).toInt(&ok);
    // At least 10 s, since the child's own wait limit does not go below 5 s and has to end before
    // the process is stopped.
    if (!ok || plan.timeoutS < 10) {
        std::fprintf(stderr, "calllog_bench: bad time limit '%s' (at least 10 s)\n",
                     qPrintable(parser.value(timeoutOption)));
        return 2;
    }
    const QStringList known = allWorkloads();
    for (const QString &part :
         parser.value(workloadsOption).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString workload = part.trimmed();
        // Unknown names are refused; a mistyped one would otherwise only be missing from the
        // report.
        if (!known.contains(workload)) {
            std::fprintf(stderr, "calllog_bench: unknown workload '%s' (known: %s)\n",
                         qPrintable(workload), qPrintable(known.join(QLatin1Char(','))));
            return 2;
        }
        plan.workloads.append(workload);
    }
    // The targets compare the plug-in with the floor and the host with W1: measure those too.
    if (plan.workloads.contains(QStringLiteral("H1"))
        && !plan.workloads.contains(QStringLiteral("W1"))) {
        plan.workloads.append(QStringLiteral("W1"));
    }
    // Made absolute so that the paths handed to the child processes and shown in messages do not
    // depend on the working directory.
    plan.dataDir = QDir(parser.value(dataOption)).absolutePath();
    plan.hostPath = parser.value(hostOption);
    plan.markdownPath = parser.value(markdownOption);
    plan.plotPrefix = parser.value(plotOption);
    return runParent(plan);
}
