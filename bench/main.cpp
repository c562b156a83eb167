// calllog_bench: measures the call log plug-in against the floor and the literal fill at
// several history sizes and prints one table (optionally also as markdown).
//
// Each size gets its own database and its own measuring processes (this same program started
// with --child), so every figure comes from one run of one process and the peak resident size
// of one process is not mixed with another's. Usage:
//   calllog_bench [--sizes 1000,10000,100000] [--roles LIST] [--markdown FILE]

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
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>
#include <QtCore/QThread>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QWidget>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>

using namespace bench;

namespace {

constexpr int kWaitMs = 120000;

QString iconDirectory(const QString& scratch)
{
    QString home = qEnvironmentVariable("DIALBRIDGE_HOME");
    if (home.isEmpty()) {
        home = QStringLiteral(DIALBRIDGE_BENCH_HOME);
    }
    const QString dir = home + QStringLiteral("/plugins/CallLogUIPlugin/");
    if (QFileInfo::exists(dir + QStringLiteral("receivedcall.png"))) {
        return dir;
    }
    const QString standIn = scratch + QStringLiteral("/icons/");
    writeStandInIcons(standIn);
    note(QStringLiteral("literal.icons"), QStringLiteral("stand-in icons (plug-in images not built)"));
    return standIn;
}

// One new missed call through the device service, then until both references' lists show it.
void measureReferenceNewCall(const QString& key, ReferenceFill& fill, QWidget* host, int serial)
{
    const int missed = fill.rowCount(Missed);
    const int all = fill.rowCount(All);
    ReferenceEvents events([&fill](const DeviceCall& call) { fill.addCall(call); });
    const QByteArray number = freshNumber(serial).toUtf8();
    const quint32 now = quint32(QDateTime::currentSecsSinceEpoch()) + quint32(serial);
    QElapsedTimer timer;
    timer.start();
    DSC_AddCall(UTPS_CALLLOG_MISSED, 1, number.constData(), now, int32_t(now), UTPS_MEDIA_VOICE, nullptr);
    const bool shown = waitUntil([&] { return fill.rowCount(Missed) == missed + 1 && fill.rowCount(All) == all + 1; },
                                 kWaitMs);
    settle(host);
    if (shown) {
        report(key, msSince(timer));
    } else {
        note(key, QStringLiteral("new call not shown within %1 s").arg(kWaitMs / 1000));
    }
}

int runTimingChild(const QString& db, const QString& scratch, QWidget* host)
{
    const QString refsDb = scratch + QStringLiteral("/refs.db");
    QFile::remove(refsDb);
    QFile::copy(db, refsDb);
    if (DSC_Open(refsDb.toLocal8Bit().constData()) != DSC_OK) {
        note(QStringLiteral("floor.W1"), QStringLiteral("device database did not open"));
        return 1;
    }
    const QString icons = iconDirectory(scratch);
    {
        QElapsedTimer timer;
        timer.start();
        const QVector<DeviceCall> history = readDeviceHistory();
        report(QStringLiteral("device.read"), msSince(timer));

        FloorFill floor;
        floor.prepare(history);
        timer.start();
        floor.initialise(host);
        report(QStringLiteral("floor.W1"), msSince(timer));

        auto literal = std::make_unique<LiteralFill>(icons);
        timer.start();
        literal->initialise(host);
        report(QStringLiteral("literal.W1"), msSince(timer));

        measureReferenceNewCall(QStringLiteral("floor.W2"), floor, host, 1);
        measureReferenceNewCall(QStringLiteral("literal.W2"), *literal, host, 2);
    }
    DSC_Close();

    const QString pluginDb = scratch + QStringLiteral("/plugin.db");
    QFile::remove(pluginDb);
    QFile::copy(db, pluginDb);
    if (DSC_Open(pluginDb.toLocal8Bit().constData()) != DSC_OK) {
        note(QStringLiteral("plugin.W1"), QStringLiteral("device database did not open"));
        return 1;
    }
    runPluginWorkloads(PluginRun::Timing, host, kWaitMs);
    return 0;
}

int runPluginChild(PluginRun run, const QString& db, const QString& scratch, QWidget* host)
{
    const QString copy = scratch + QStringLiteral("/plugin.db");
    QFile::remove(copy);
    QFile::copy(db, copy);
    if (DSC_Open(copy.toLocal8Bit().constData()) != DSC_OK) {
        note(QStringLiteral("plugin.W1"), QStringLiteral("device database did not open"));
        return 1;
    }
    runPluginWorkloads(run, host, kWaitMs);
    return 0;
}

int runFloorMemoryChild(const QString& db, QWidget* host)
{
    if (DSC_Open(db.toLocal8Bit().constData()) != DSC_OK) {
        note(QStringLiteral("floor.rss"), QStringLiteral("device database did not open"));
        return 1;
    }
    const qint64 before = residentKiB();
    FloorFill floor;
    floor.prepare(readDeviceHistory());
    floor.initialise(host);
    const qint64 peak = peakResidentKiB();
    report(QStringLiteral("floor.rss.peak"), double(peak) / 1024.0);
    report(QStringLiteral("floor.rss.added"), double(peak - before) / 1024.0);
    return 0;
}

// First use of fonts, the style, the locale's date formats and the paint engine costs far more
// than any later one; pay it before the first figure is taken.
void warmUp(QWidget* host)
{
    auto* table = new QTableWidget(64, 4, host);
    for (int row = 0; row < 64; ++row) {
        const QDateTime when = QDateTime::fromSecsSinceEpoch(qint64(1700000000) + row * 3600);
        table->setItem(row, 0, new QTableWidgetItem(QLocale().toString(when, QLocale::ShortFormat)));
        auto* item = new QTableWidgetItem;
        item->setData(Qt::DisplayRole, QDateTime::fromString(when.toString(QStringLiteral("yyyyMMddhhmmss")),
                                                             QStringLiteral("yyyyMMddhhmmss")));
        table->setItem(row, 1, item);
    }
    table->setSortingEnabled(true);
    table->sortByColumn(1, Qt::DescendingOrder);
    table->resize(host->size());
    table->show();
    settle(host);
    delete table;
    settle(host);
}

int runChild(const QString& role, const QString& db, const QString& scratch)
{
    QWidget host;
    host.setObjectName(QStringLiteral("BenchHostFrame"));
    host.resize(800, 600);
    host.show();
    settle(&host);
    warmUp(&host);
    int status = 1;
    if (role == QLatin1String("timing")) {
        status = runTimingChild(db, scratch, &host);
    } else if (role == QLatin1String("burst")) {
        status = runPluginChild(PluginRun::Burst, db, scratch, &host);
    } else if (role == QLatin1String("memory-plugin")) {
        status = runPluginChild(PluginRun::Memory, db, scratch, &host);
    } else if (role == QLatin1String("memory-floor")) {
        status = runFloorMemoryChild(db, &host);
    }
    // The figures are out; tearing down a large history would only add waiting.
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(status);
}

// ---------------------------------------------------------------------------------------------
// The reporting process.

struct Results
{
    QMap<QString, double> values;
    QMap<QString, QString> notes;

    std::optional<double> get(int size, const QString& key) const
    {
        const auto it = values.find(QStringLiteral("%1.%2").arg(size).arg(key));
        if (it == values.end()) {
            return std::nullopt;
        }
        return *it;
    }
    QString noteFor(int size, const QString& key) const
    {
        return notes.value(QStringLiteral("%1.%2").arg(size).arg(key));
    }
};

bool runChildProcess(const QString& role, int size, const QString& db, const QString& scratch,
                     Results& results, int timeoutMs)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), role, QStringLiteral("--db"), db, QStringLiteral("--scratch"), scratch});
    bool finished = child.waitForStarted() && child.waitForFinished(timeoutMs);
    if (!finished) {
        child.kill();
        child.waitForFinished();
        std::fprintf(stderr, "calllog_bench: %s at %d stopped after %d s\n", qPrintable(role), size, timeoutMs / 1000);
    }
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    for (const QByteArray& raw : lines) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(QLatin1String("R "))) {
            const QStringList parts = line.split(QLatin1Char(' '));
            if (parts.size() >= 3) {
                results.values.insert(QStringLiteral("%1.%2").arg(size).arg(parts.at(1)), parts.at(2).toDouble());
            }
        } else if (line.startsWith(QLatin1String("N "))) {
            const int space = line.indexOf(QLatin1Char(' '), 2);
            if (space > 0) {
                results.notes.insert(QStringLiteral("%1.%2").arg(size).arg(line.mid(2, space - 2)), line.mid(space + 1));
            }
        }
    }
    const QString roleKey = QStringLiteral("%1.%2").arg(size).arg(role);
    if (!finished) {
        results.notes.insert(roleKey, QStringLiteral("stopped after %1 s; the figures it had not printed by then are missing")
                                          .arg(timeoutMs / 1000));
    } else if (child.exitStatus() != QProcess::NormalExit) {
        results.notes.insert(roleKey, QStringLiteral("the measuring process crashed; the figures it had not printed are missing"));
    }
    return finished && child.exitStatus() == QProcess::NormalExit;
}

QString number(double value, int decimals)
{
    return QLocale(QLocale::English).toString(value, 'f', decimals);
}

QString cell(const std::optional<double>& value, int decimals = 1)
{
    return value ? number(*value, decimals) : QStringLiteral("n/a");
}

QString ratio(const std::optional<double>& a, const std::optional<double>& b)
{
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
        QVector<int> widths(header.size(), 0);
        auto measure = [&](const QStringList& row) {
            for (int i = 0; i < row.size() && i < widths.size(); ++i) {
                widths[i] = std::max(widths[i], int(row.at(i).size()));
            }
        };
        measure(header);
        for (const QStringList& row : rows) {
            measure(row);
        }
        auto line = [&](const QStringList& row) {
            QString out;
            for (int i = 0; i < row.size(); ++i) {
                out += i == 0 ? row.at(i).leftJustified(widths[i]) : QStringLiteral("  ") + row.at(i).rightJustified(widths[i]);
            }
            return out + QLatin1Char('\n');
        };
        QString out = line(header);
        for (const QStringList& row : rows) {
            out += line(row);
        }
        return out;
    }

    QString markdown() const
    {
        QString out = QStringLiteral("| ") + header.join(QStringLiteral(" | ")) + QStringLiteral(" |\n|");
        for (int i = 0; i < header.size(); ++i) {
            out += i == 0 ? QStringLiteral(" --- |") : QStringLiteral(" ---: |");
        }
        out += QLatin1Char('\n');
        for (const QStringList& row : rows) {
            out += QStringLiteral("| ") + row.join(QStringLiteral(" | ")) + QStringLiteral(" |\n");
        }
        return out;
    }
};

struct Report
{
    Table timings;
    Table memory;
    QStringList targets;
    QStringList notes;
};

Report buildReport(const Results& r, const QList<int>& sizes)
{
    Report out;
    out.timings.header = {QStringLiteral("workload"), QStringLiteral("records"), QStringLiteral("plug-in ms"),
                          QStringLiteral("floor ms"), QStringLiteral("literal ms"), QStringLiteral("plug-in / floor"),
                          QStringLiteral("literal / plug-in")};
    const struct { const char* key; const char* title; bool references; } workloads[] = {
        {"W1", "W1 initialisation", true},
        {"W2", "W2 one new missed call", true},
        {"W3", "W3 burst of 1,000 new calls", false},
        {"W3.busy", "W3 longest busy GUI stretch", false},
        {"W4", "W4 clear all calls", false},
        {"W5", "W5 language switch", false},
        {"W6", "W6 Ctrl+A on all calls", false},
    };
    for (const auto& w : workloads) {
        const QString key = QLatin1String(w.key);
        for (int size : sizes) {
            const auto plugin = r.get(size, QStringLiteral("plugin.") + key);
            const auto floor = w.references ? r.get(size, QStringLiteral("floor.") + key) : std::nullopt;
            const auto literal = w.references ? r.get(size, QStringLiteral("literal.") + key) : std::nullopt;
            const auto over = r.get(size, QStringLiteral("plugin.") + key + QStringLiteral(".over"));
            const QString pluginCell = !plugin && over ? QStringLiteral("> ") + number(*over, 0) : cell(plugin);
            out.timings.rows.append({QLatin1String(w.title), number(size, 0), pluginCell, w.references ? cell(floor) : QStringLiteral("-"),
                                     w.references ? cell(literal) : QStringLiteral("-"),
                                     w.references ? ratio(plugin, floor) : QStringLiteral("-"),
                                     w.references ? ratio(literal, plugin) : QStringLiteral("-")});
            const QString why = r.noteFor(size, QStringLiteral("plugin.") + key);
            if (!plugin && !why.isEmpty() && !key.contains(QLatin1Char('.'))) {
                out.notes.append(QStringLiteral("%1 at %2: %3").arg(QLatin1String(w.title), number(size, 0), why));
            }
        }
    }

    out.memory.header = {QStringLiteral("peak resident after W1"), QStringLiteral("records"), QStringLiteral("plug-in MiB"),
                         QStringLiteral("floor MiB"), QStringLiteral("plug-in added MiB"), QStringLiteral("floor added MiB"),
                         QStringLiteral("added plug-in / floor")};
    for (int size : sizes) {
        const auto pluginPeak = r.get(size, QStringLiteral("plugin.rss.peak"));
        const auto floorPeak = r.get(size, QStringLiteral("floor.rss.peak"));
        const auto pluginAdded = r.get(size, QStringLiteral("plugin.rss.added"));
        const auto floorAdded = r.get(size, QStringLiteral("floor.rss.added"));
        out.memory.rows.append({QStringLiteral("memory"), number(size, 0), cell(pluginPeak), cell(floorPeak), cell(pluginAdded),
                                cell(floorAdded), ratio(pluginAdded, floorAdded)});
    }

    // Targets of the lists' speed and size.
    auto verdict = [](bool met) { return met ? QStringLiteral("met") : QStringLiteral("not met"); };
    for (int size : {10000, 100000}) {
        if (!sizes.contains(size)) {
            continue;
        }
        const auto plugin = r.get(size, QStringLiteral("plugin.W1"));
        const auto floor = r.get(size, QStringLiteral("floor.W1"));
        const auto literal = r.get(size, QStringLiteral("literal.W1"));
        if (plugin && floor && literal) {
            const double toFloor = *plugin / *floor;
            const double speedUp = *literal / *plugin;
            QString line = QStringLiteral("W1 at %1: %2 x the floor (target at most 1.5: %3); the literal fill takes %4 x as "
                                          "long (target at least 10: %5).")
                               .arg(number(size, 0), number(toFloor, 2), verdict(toFloor <= 1.5), number(speedUp, 1),
                                    verdict(speedUp >= 10.0));
            if (toFloor > 1.5 || speedUp < 10.0) {
                const auto read = r.get(size, QStringLiteral("device.read"));
                line += QStringLiteral(" Bound: of %1 ms, the device read takes %2 ms and the floor's four tables %3 ms; the "
                                       "other %4 ms are the plug-in's own conversion, sorting and per-row work.")
                            .arg(number(*plugin, 1), cell(read), read ? number(*floor - *read, 1) : QStringLiteral("n/a"),
                                 number(*plugin - *floor, 1));
            }
            out.targets.append(line);
        } else {
            out.targets.append(QStringLiteral("W1 at %1: not measured.").arg(number(size, 0)));
        }
    }
    if (sizes.contains(1000) && sizes.contains(100000)) {
        const auto small = r.get(1000, QStringLiteral("plugin.W2"));
        const auto large = r.get(100000, QStringLiteral("plugin.W2"));
        if (small && large) {
            const double growth = *large / *small;
            QString line = QStringLiteral("W2 at 100,000: %1 x W2 at 1,000 (target at most 3: %2).")
                               .arg(number(growth, 2), verdict(growth <= 3.0));
            if (growth > 3.0) {
                const auto floorSmall = r.get(1000, QStringLiteral("floor.W2"));
                const auto floorLarge = r.get(100000, QStringLiteral("floor.W2"));
                if (floorSmall && floorLarge) {
                    line += QStringLiteral(" Bound: the floor's one-row insert grows %1 x over the same sizes; beyond the floor, "
                                           "the plug-in's handling of one call grows from %2 ms to %3 ms, so part of it still "
                                           "grows with the history.")
                                .arg(number(*floorLarge / *floorSmall, 2), number(*small - *floorSmall, 1),
                                     number(*large - *floorLarge, 1));
                }
            }
            out.targets.append(line);
        } else {
            out.targets.append(QStringLiteral("W2 growth from 1,000 to 100,000: not measured."));
        }
    }
    if (sizes.contains(10000) && sizes.contains(100000)) {
        const auto literal = r.get(10000, QStringLiteral("literal.W2"));
        const auto plugin = r.get(100000, QStringLiteral("plugin.W2"));
        if (literal && plugin) {
            const double speedUp = *literal / *plugin;
            QString line = QStringLiteral("W2: the literal refill at 10,000 takes %1 x as long as the plug-in's W2 at 100,000 "
                                          "(target at least 20: %2).")
                               .arg(number(speedUp, 2), verdict(speedUp >= 20.0));
            if (speedUp < 20.0) {
                line += QStringLiteral(" Bound: the plug-in's W2 at 100,000 takes %1 ms, the literal refill at 10,000 %2 ms.")
                            .arg(number(*plugin, 1), number(*literal, 1));
            }
            out.targets.append(line);
        } else {
            out.targets.append(QStringLiteral("W2 against the literal refill at 10,000: not measured."));
        }
        const auto w1Small = r.get(10000, QStringLiteral("plugin.W1"));
        const auto w1Large = r.get(100000, QStringLiteral("plugin.W1"));
        if (w1Small && w1Large) {
            const double growth = *w1Large / *w1Small;
            QString line = QStringLiteral("W1 from 10,000 to 100,000: grows %1 x (target at most 12, n log n: %2).")
                               .arg(number(growth, 2), verdict(growth <= 12.0));
            const auto f1 = r.get(10000, QStringLiteral("floor.W1"));
            const auto f2 = r.get(100000, QStringLiteral("floor.W1"));
            if (growth > 12.0 && f1 && f2) {
                line += QStringLiteral(" Bound: the floor itself grows %1 x over the same step.").arg(number(*f2 / *f1, 2));
            }
            out.targets.append(line);
        } else {
            out.targets.append(QStringLiteral("W1 growth from 10,000 to 100,000: not measured."));
        }
    }
    if (sizes.contains(100000)) {
        const auto pluginAdded = r.get(100000, QStringLiteral("plugin.rss.added"));
        const auto floorAdded = r.get(100000, QStringLiteral("floor.rss.added"));
        if (pluginAdded && floorAdded && *floorAdded > 0) {
            const double share = *pluginAdded / *floorAdded;
            QString line = QStringLiteral("Memory added by 100,000 records: %1 MiB, %2 x the floor's %3 MiB (target at most 1.3: %4).")
                               .arg(number(*pluginAdded, 1), number(share, 2), number(*floorAdded, 1), verdict(share <= 1.3));
            if (share > 1.3) {
                line += QStringLiteral(" Bound: %1 bytes per record against the floor's %2 (two table rows of four items per record in both, "
                                       "plus what the plug-in keeps besides the table items).")
                            .arg(number(*pluginAdded * 1048576.0 / 100000.0, 0), number(*floorAdded * 1048576.0 / 100000.0, 0));
            }
            out.targets.append(line);
        } else {
            out.targets.append(QStringLiteral("Memory added by 100,000 records: not measured."));
        }
    }
    for (auto it = r.notes.constBegin(); it != r.notes.constEnd(); ++it) {
        if (!it.key().contains(QLatin1String(".plugin.W"))) {
            out.notes.append(QStringLiteral("%1: %2").arg(it.key(), it.value()));
        }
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

QString markdownReport(const Report& report)
{
    QString out;
    QTextStream s(&out);
    s << "# Performance of the call log\n\n"
      << "Measured by `scripts/bench.sh` in one run on a machine with " << machineLine() << ".\n"
      << "Each history size has its own device database and its own measuring processes, so the ratios below\n"
      << "compare figures from one process run. Times are milliseconds, memory is MiB.\n\n"
      << "What is measured:\n\n"
      << "- **W1** initialisation: the plug-in object, its `Init` (records read, four lists built) and `ShowWindow`\n"
      << "  until the all-calls list is painted. The *floor* reads the same three device lists and fills four\n"
      << "  `QTableWidget`s with the final texts, already in the final order, plain items and nothing else (the\n"
      << "  texts are prepared before the clock starts). The *literal* fill converts every record, parses a\n"
      << "  `QDateTime` from its date string per row, loads an icon from its file per row, sets a height per row and\n"
      << "  lets the table sort its `QVariant`s.\n"
      << "- **W2** one new missed call raised on the device service's event thread (`DSC_AddCall`), until the missed\n"
      << "  and the all-calls lists show it. The floor inserts one row on top of each; the literal refills both lists.\n"
      << "- **W3** 1,000 new calls raised as fast as the device service takes them, until every list shows them all;\n"
      << "  also the longest stretch the GUI thread could not run a 1 ms timer.\n"
      << "- **W4** clear of all calls (confirmation answered), **W5** a language switch with one row selected,\n"
      << "  **W6** Ctrl+A on the all-calls list.\n"
      << "- Memory: the peak resident size of a process after W1, and what it added to the process before the\n"
      << "  records were read (the floor: its four tables with their texts).\n\n"
      << "## Times\n\n"
      << report.timings.markdown() << "\n"
      << "## Memory\n\n"
      << report.memory.markdown() << "\n"
      << "## Targets\n\n";
    for (const QString& line : report.targets) {
        s << "- " << line << "\n";
    }
    if (!report.notes.isEmpty()) {
        s << "\n## Notes\n\n";
        for (const QString& line : report.notes) {
            s << "- " << line << "\n";
        }
    }
    return out;
}

QString scratchBase()
{
    // A memory file system keeps the device database's synchronous writes out of the figures.
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    if (shm.isDir() && shm.isWritable()) {
        return shm.absoluteFilePath();
    }
    return QDir::tempPath();
}

int runParent(const QList<int>& sizes, const QStringList& roles, const QString& markdownPath)
{
    QTemporaryDir work(scratchBase() + QStringLiteral("/calllog-bench-XXXXXX"));
    if (!work.isValid()) {
        std::fprintf(stderr, "calllog_bench: no scratch directory\n");
        return 1;
    }
    Results results;
    const quint32 now = quint32(QDateTime::currentSecsSinceEpoch());
    for (int size : sizes) {
        const QString dir = work.filePath(QString::number(size));
        QDir().mkpath(dir);
        const QString db = dir + QStringLiteral("/history.db");
        std::fprintf(stderr, "calllog_bench: %d records: writing the device database\n", size);
        const QString failure = writeDeviceDatabase(db, generateHistory(size, now));
        if (!failure.isEmpty()) {
            std::fprintf(stderr, "calllog_bench: %s\n", qPrintable(failure));
            results.notes.insert(QStringLiteral("%1.database").arg(size), failure);
            continue;
        }
        for (const QString& role : roles) {
            std::fprintf(stderr, "calllog_bench: %d records: %s\n", size, qPrintable(role));
            const QString scratch = dir + QLatin1Char('/') + role;
            QDir().mkpath(scratch);
            runChildProcess(role, size, db, scratch, results, 420000);
            QDir(scratch).removeRecursively();
        }
    }
    const Report report = buildReport(results, sizes);
    std::printf("Call log benchmarks, %s\n\n%s\n%s\n", qPrintable(machineLine()), qPrintable(report.timings.plain()),
                qPrintable(report.memory.plain()));
    for (const QString& line : report.targets) {
        std::printf("%s\n", qPrintable(line));
    }
    for (const QString& line : report.notes) {
        std::printf("note: %s\n", qPrintable(line));
    }
    std::fflush(stdout);
    if (!markdownPath.isEmpty()) {
        QFile file(markdownPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            std::fprintf(stderr, "calllog_bench: cannot write %s\n", qPrintable(markdownPath));
            return 1;
        }
        file.write(markdownReport(report).toUtf8());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // A host runs with its debug categories off; the plug-in's tracing must not be measured.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption sizesOption(QStringLiteral("sizes"), QStringLiteral("History sizes, comma separated."),
                                         QStringLiteral("list"), QStringLiteral("1000,10000,100000"));
    const QCommandLineOption markdownOption(QStringLiteral("markdown"), QStringLiteral("Also write the report as markdown."),
                                            QStringLiteral("file"));
    const QCommandLineOption childOption(QStringLiteral("child"), QStringLiteral("Internal: measure one role."), QStringLiteral("role"));
    const QCommandLineOption dbOption(QStringLiteral("db"), QStringLiteral("Internal: device database."), QStringLiteral("file"));
    const QCommandLineOption scratchOption(QStringLiteral("scratch"), QStringLiteral("Internal: scratch folder."), QStringLiteral("dir"));
    const QCommandLineOption rolesOption(QStringLiteral("roles"),
                                         QStringLiteral("Measuring processes per size: timing, burst, memory-plugin, memory-floor."),
                                         QStringLiteral("list"), QStringLiteral("timing,burst,memory-plugin,memory-floor"));
    parser.addOptions({sizesOption, rolesOption, markdownOption, childOption, dbOption, scratchOption});
    parser.process(app);

    if (parser.isSet(childOption)) {
        return runChild(parser.value(childOption), parser.value(dbOption), parser.value(scratchOption));
    }
    QList<int> sizes;
    for (const QString& part : parser.value(sizesOption).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int size = part.trimmed().toInt(&ok);
        if (!ok || size < 1) {
            std::fprintf(stderr, "calllog_bench: bad size '%s'\n", qPrintable(part));
            return 2;
        }
        sizes.append(size);
    }
    const QStringList roles = parser.value(rolesOption).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& role : roles) {
        if (!QStringList{"timing", "burst", "memory-plugin", "memory-floor"}.contains(role)) {
            std::fprintf(stderr, "calllog_bench: unknown role '%s'\n", qPrintable(role));
            return 2;
        }
    }
    return runParent(sizes, roles, parser.value(markdownOption));
}
