#include "PluginWorkloads.h"

#include "BenchSupport.h"
#include "HistoryGenerator.h"

// Only the window's declarations are used (its public state is read in place); the plug-in
// itself is loaded at run time like a host loads it, so the benchmark does not link it.
#include "CallLogDlg.h"
#include "CallLogTableWidget.h"

#include "devservice/devservice_control.h"
#include "host/Change.h"
#include "host/CommonUtils.h"
#include "host/PluginIds.h"
#include "host/PluginInterfaces.h"
#include "host/Startup.h"
#include "Peers.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPluginLoader>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include <array>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <unistd.h>

namespace bench {

namespace {

constexpr int kClearId = 6115;
constexpr int kBurst = 1000;
constexpr int kBurstDeadlineMs = 60000;

QString pluginPath()
{
    const QString configured = qEnvironmentVariable("DIALBRIDGE_BENCH_PLUGIN");
    return configured.isEmpty() ? QStringLiteral(DIALBRIDGE_BENCH_PLUGIN_FILE) : configured;
}

int storedCalls()
{
    int count = 0;
    DSC_CountCalls(-1, &count);
    return count;
}

class Session
{
public:
    explicit Session(QWidget* host)
        : m_host(host)
    {
    }

    bool load(QString* why)
    {
        m_container = Startup::CreatePluginContainer();
        m_peers.reset(Peers::RegisterAll(m_container));
        CommonUtils::SetMessageResponder([](const MessageRequest&) { return int(QMessageBox::Ok); });
        Change::SetLanguage(QStringLiteral("en"));
        m_loader.setFileName(pluginPath());
        if (!m_loader.load()) {
            *why = QStringLiteral("plug-in did not load: %1").arg(m_loader.errorString());
            return false;
        }
        return true;
    }

    // W1: the plug-in object, Init and ShowWindow, until the all-calls list shows every call.
    bool initialise(int expected, int deadlineMs, double* ms, QString* why)
    {
        QElapsedTimer timer;
        timer.start();
        m_object = m_loader.instance();
        m_ui = qobject_cast<IUIPlugin*>(m_object);
        m_notify = qobject_cast<INotify*>(m_object);
        if (!m_ui) {
            *why = QStringLiteral("plug-in object missing or without IUIPlugin: %1").arg(m_loader.errorString());
            return false;
        }
        if (m_container) {
            m_container->RegisterPlugin(m_ui->GetCLSID(), 0, m_object);
        }
        m_ui->Init();
        m_ui->ShowWindow(m_host, m_host->rect());
        m_window = findWindow();
        if (!m_window) {
            *why = QStringLiteral("no call log window after Init and ShowWindow");
            return false;
        }
        const bool shown = waitUntil([&] { return rows(CALL_LOGUI_ALL) == expected && m_window->m_callLogTable
                                                      && m_window->m_callLogTable->isVisible(); },
                                     deadlineMs);
        settle(m_host);
        *ms = msSince(timer);
        if (!shown) {
            *why = QStringLiteral("the all-calls list shows %1 of %2 calls").arg(rows(CALL_LOGUI_ALL)).arg(expected);
            return false;
        }
        return true;
    }

    CallLogDlg* window() const { return m_window; }
    INotify* notify() const { return m_notify; }

    QTableWidget* table(int kind) const
    {
        if (!m_window) {
            return nullptr;
        }
        return m_window->m_callLogTables.value(kind, nullptr);
    }

    int rows(int kind) const
    {
        QTableWidget* t = table(kind);
        return t ? t->rowCount() : -1;
    }

private:
    // The window object stays outside the host's frame (only its container widget is put
    // there), so it is looked up among all widgets.
    CallLogDlg* findWindow() const
    {
        const QList<QWidget*> widgets = QApplication::allWidgets();
        for (QWidget* widget : widgets) {
            if (widget->inherits("CallLogDlg")) {
                return static_cast<CallLogDlg*>(widget);
            }
        }
        return nullptr;
    }

    QWidget* m_host;
    IPluginContainer* m_container = nullptr;
    std::unique_ptr<PeerSet> m_peers;
    QPluginLoader m_loader;
    QObject* m_object = nullptr;
    IUIPlugin* m_ui = nullptr;
    INotify* m_notify = nullptr;
    CallLogDlg* m_window = nullptr;
};

// The lists are meant to be newest first after every refill; a sort that compares the time
// column as text would not give that. Counts neighbouring rows out of time order.
int rowsOutOfTimeOrder(QTableWidget* table)
{
    int outOfOrder = 0;
    QString previous;
    for (int row = 0; table && row < table->rowCount(); ++row) {
        const QTableWidgetItem* item = table->item(row, 0);
        const auto* record = item ? reinterpret_cast<const CallLogRecord*>(item->data(Qt::UserRole).value<quintptr>()) : nullptr;
        if (!record) {
            continue;
        }
        if (!previous.isEmpty() && previous < record->dateTime) {
            ++outOfOrder;
        }
        previous = record->dateTime;
    }
    return outOfOrder;
}

void checkTimeOrder(Session& s)
{
    QStringList lists;
    const char* names[4] = {"received", "missed", "dialled", "all calls"};
    for (int kind = 0; kind < 4; ++kind) {
        const int wrong = rowsOutOfTimeOrder(s.table(kind));
        if (wrong > 0) {
            lists.append(QStringLiteral("%1 (%2 of %3 rows)").arg(QLatin1String(names[kind])).arg(wrong).arg(s.rows(kind)));
        }
    }
    if (!lists.isEmpty()) {
        note(QStringLiteral("plugin.order"), QStringLiteral("after W1 these lists are not newest first, rows older than the "
                                                            "row below them: %1").arg(lists.join(QStringLiteral(", "))));
    }
}

void unavailable(const QStringList& workloads, const QString& why)
{
    for (const QString& w : workloads) {
        note(QStringLiteral("plugin.") + w, why);
    }
}

// W2: one new missed call through the device service's event thread.
void newMissedCall(Session& s, QWidget* host, int deadlineMs)
{
    const int missed = s.rows(CALL_LOGUI_MISSED);
    const int all = s.rows(CALL_LOGUI_ALL);
    const QByteArray number = freshNumber(1).toUtf8();
    const quint32 now = quint32(QDateTime::currentSecsSinceEpoch()) + 60u;
    QElapsedTimer timer;
    timer.start();
    DSC_AddCall(UTPS_CALLLOG_MISSED, 1, number.constData(), now, int32_t(now), UTPS_MEDIA_VOICE, nullptr);
    const bool shown = waitUntil([&] { return s.rows(CALL_LOGUI_MISSED) == missed + 1 && s.rows(CALL_LOGUI_ALL) == all + 1; },
                                 deadlineMs);
    settle(host);
    if (shown) {
        report(QStringLiteral("plugin.W2"), msSince(timer));
    } else {
        note(QStringLiteral("plugin.W2"), QStringLiteral("the new call was not shown within %1 s").arg(deadlineMs / 1000));
    }
}

// W5: a language switch while one row of the shown list is selected.
void languageSwitch(Session& s, QWidget* host)
{
    QTableWidget* table = s.window()->m_callLogTable;
    if (!table || table->rowCount() < 1 || !s.notify()) {
        note(QStringLiteral("plugin.W5"), QStringLiteral("no list with rows on show"));
        return;
    }
    const QRect cell = table->visualRect(table->model()->index(0, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    settle(host);
    Change::SetLanguage(QStringLiteral("de"));
    QElapsedTimer timer;
    timer.start();
    s.notify()->Notify(HostNotify::LanguageChanged, 0);
    settle(host);
    report(QStringLiteral("plugin.W5"), msSince(timer));
    QTableWidget* after = s.window()->m_callLogTable;
    if (!after || !after->selectionModel()->isRowSelected(0, QModelIndex())) {
        note(QStringLiteral("plugin.W5.selection"), QStringLiteral("the selected row was not selected again after the switch"));
    }
}

// W6: Ctrl+A on the all-calls list.
void selectAll(Session& s, QWidget* host)
{
    QTableWidget* table = s.window()->m_callLogTable;
    if (!table || table->rowCount() < 1) {
        note(QStringLiteral("plugin.W6"), QStringLiteral("no list with rows on show"));
        return;
    }
    host->activateWindow();
    table->setFocus(Qt::OtherFocusReason);
    settle(host);
    const int last = table->rowCount() - 1;
    auto allSelected = [&] {
        QItemSelectionModel* model = table->selectionModel();
        return model->isRowSelected(0, QModelIndex()) && model->isRowSelected(last, QModelIndex());
    };
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    settle(host);
    double ms = msSince(timer);
    if (!allSelected()) {
        table->clearSelection();
        timer.start();
        QMetaObject::invokeMethod(s.window(), "onCtrlAPressed");
        settle(host);
        ms = msSince(timer);
        note(QStringLiteral("plugin.W6.route"), QStringLiteral("the key did not reach the shortcut; its slot was called"));
    }
    if (allSelected()) {
        report(QStringLiteral("plugin.W6"), ms);
    } else {
        note(QStringLiteral("plugin.W6"), QStringLiteral("Ctrl+A left the list unselected"));
    }
}

// W4: clear of all calls from the toolbar, confirmation answered Ok.
void clearAll(Session& s, QWidget* host, int deadlineMs)
{
    CallLogDlg* window = s.window();
    QAbstractButton* button = window->m_toolBarButtonGroup ? window->m_toolBarButtonGroup->button(kClearId) : nullptr;
    auto empty = [&] {
        for (int kind = 0; kind < 4; ++kind) {
            if (s.rows(kind) > 0) {
                return false;
            }
        }
        return true;
    };
    QElapsedTimer timer;
    timer.start();
    if (button && button->isEnabled()) {
        button->click();
    } else {
        QMetaObject::invokeMethod(window, "onButtonClickedClear");
        note(QStringLiteral("plugin.W4.route"), QStringLiteral("no enabled clear button; its slot was called"));
    }
    const bool cleared = waitUntil(empty, deadlineMs);
    settle(host);
    if (cleared) {
        report(QStringLiteral("plugin.W4"), msSince(timer));
    } else {
        note(QStringLiteral("plugin.W4"), QStringLiteral("the lists were not empty after the clear"));
    }
}

// W3: a burst of new calls raised as fast as the device service takes them.
void burst(Session& s, QWidget* host, int deadlineMs)
{
    std::array<int, 4> expected{};
    for (int kind = 0; kind < 4; ++kind) {
        expected[size_t(kind)] = s.rows(kind);
    }
    struct NewCall { int kind; int unread; QByteArray number; };
    std::vector<NewCall> calls;
    for (int i = 0; i < kBurst; ++i) {
        const int slot = i % 10;
        const int kind = slot < 4 ? 0 : (slot < 7 ? 1 : 2);
        calls.push_back({kind, kind == 1 && (i % 2) == 0 ? 1 : 0, freshNumber(100 + i).toUtf8()});
        expected[size_t(kind)] += 1;
    }
    expected[CALL_LOGUI_ALL] += kBurst;
    const quint32 now = quint32(QDateTime::currentSecsSinceEpoch()) + 120u;

    // The GUI thread's latency: the longest gap between two ticks of a 1 ms timer.
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> lastTick{0};
    std::atomic<qint64> longestGap{0};
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 tick = clock.nsecsElapsed();
        longestGap = std::max(longestGap.load(), tick - lastTick.load());
        lastTick = tick;
    });
    probe.start();
    lastTick = clock.nsecsElapsed();

    QElapsedTimer timer;
    timer.start();
    // When queued refills keep the GUI thread from coming back in time, what is known is
    // reported as lower bounds and the process ends.
    const int watchMs = deadlineMs + 2000;
    const Watchdog watchdog(watchMs, [&, watchMs] {
        const qint64 stuck = clock.nsecsElapsed() - lastTick.load();
        report(QStringLiteral("plugin.W3.over"), double(watchMs));
        report(QStringLiteral("plugin.W3.busy.over"), double(std::max(longestGap.load(), stuck)) / 1.0e6);
        note(QStringLiteral("plugin.W3"), QStringLiteral("the lists did not show the %1 new calls within %2 s; the GUI thread "
                                                         "was still busy with them")
                                              .arg(kBurst)
                                              .arg(watchMs / 1000));
    });
    std::thread producer([&calls, now] {
        for (size_t i = 0; i < calls.size(); ++i) {
            const quint32 start = now + quint32(i);
            DSC_AddCall(calls[i].kind, calls[i].unread, calls[i].number.constData(), start, int32_t(start + 30u),
                        UTPS_MEDIA_VOICE, nullptr);
        }
    });
    auto allShown = [&] {
        for (int kind = 0; kind < 4; ++kind) {
            if (s.rows(kind) != expected[size_t(kind)]) {
                return false;
            }
        }
        return true;
    };
    const bool shown = waitUntil(allShown, deadlineMs);
    settle(host);
    const double ms = msSince(timer);
    probe.stop();
    if (!shown) {
        QStringList shownRows;
        for (int kind = 0; kind < 4; ++kind) {
            shownRows.append(QStringLiteral("%1/%2").arg(s.rows(kind)).arg(expected[size_t(kind)]));
        }
        report(QStringLiteral("plugin.W3.over"), double(deadlineMs));
        report(QStringLiteral("plugin.W3.busy.over"), double(longestGap.load()) / 1.0e6);
        note(QStringLiteral("plugin.W3"), QStringLiteral("after %1 s the lists (received, missed, dialled, all) showed %2 rows")
                                              .arg(deadlineMs / 1000)
                                              .arg(shownRows.join(QStringLiteral(", "))));
        // The remaining events would keep the GUI thread busy for a long time: stop here.
        std::fflush(stdout);
        _exit(0);
    }
    producer.join();
    report(QStringLiteral("plugin.W3"), ms);
    report(QStringLiteral("plugin.W3.busy"), std::max(0.0, double(longestGap.load()) / 1.0e6 - 1.0));
}

} // namespace

void runPluginWorkloads(PluginRun run, QWidget* host, int deadlineMs)
{
    QStringList workloads;
    switch (run) {
    case PluginRun::Timing: workloads = {"W1", "W2", "W5", "W6", "W4"}; break;
    case PluginRun::Burst: workloads = {"W3"}; break;
    case PluginRun::Memory: workloads = {"rss.peak"}; break;
    }
    Session session(host);
    QString why;
    if (!session.load(&why)) {
        unavailable(workloads, why);
        return;
    }
    const qint64 before = residentKiB();
    double ms = 0.0;
    const bool ready = session.initialise(storedCalls(), deadlineMs, &ms, &why);
    if (run == PluginRun::Memory) {
        if (ready) {
            const qint64 peak = peakResidentKiB();
            report(QStringLiteral("plugin.rss.peak"), double(peak) / 1024.0);
            report(QStringLiteral("plugin.rss.added"), double(peak - before) / 1024.0);
        } else {
            unavailable(workloads, why);
        }
        return;
    }
    if (!ready) {
        unavailable(workloads, why);
        return;
    }
    if (run == PluginRun::Burst) {
        // A burst that is refilled whole per call can take hours at the large sizes.
        burst(session, host, std::min(deadlineMs, kBurstDeadlineMs));
        return;
    }
    report(QStringLiteral("plugin.W1"), ms);
    checkTimeOrder(session);
    newMissedCall(session, host, deadlineMs);
    languageSwitch(session, host);
    selectAll(session, host);
    clearAll(session, host, deadlineMs);
}

} // namespace bench
