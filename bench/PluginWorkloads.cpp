/*
 * Runs one named workload against the call log plug-in inside a host widget and prints what it
 * cost. runPluginWorkload loads and shows the plug-in through a Session, learns which table shows
 * which kind of call, and hands over to the function for the workload. That function prepares its
 * selection or sort order, starts a Measure, sends a click, a key or an event, and runs the event
 * loop until the window shows the result. Checks on selection and order come after the timing.
 * Tables may be replaced meanwhile, so they are looked up again through the Session.
 */
#include "PluginWorkloads.h"

#include "BenchSupport.h"
#include "HistoryGenerator.h"

#include "Peers.h"
#include "devservice/devservice_control.h"
#include "host/Change.h"
#include "host/CommonUtils.h"
#include "host/PluginIds.h"
#include "host/PluginInterfaces.h"
#include "host/Startup.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPluginLoader>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <unistd.h>

namespace bench {

namespace {

// The lists as the tree shows them: the root is all calls, its children the three kinds.
enum Kind { Received = 0, Missed = 1, Dialled = 2, All = 3 };

// Toolbar command ids (Config.xml's toolbar section).
constexpr int kDeleteId = 6114;
constexpr int kClearId = 6115;
// The size of the bursts in W3 and W12, and also the most rows W12 selects before its burst.
constexpr int kBurst = 1000;
// An upper limit for W3: a shorter deadline from the caller still applies.
constexpr int kBurstDeadlineMs = 60000;
// An upper limit as well: W10 deletes a shorter list whole.
constexpr int kDeleteCount = 1000;

// The plug-in is reached through strings, not through its headers: a class or object name changed
// there still compiles here and shows up as a window, tree or list not found.
const char *const kWindowClass = "CallLogDlg";
const char *const kTreeName = "CallLogUIPlugin_callRecordMenuTree";
const char *const kTableName = "TableWidget";

// A timer that is not found counts as one with nothing to do, so with a wrong name here the
// workloads would stop waiting for the refresh or the re-sort and report too short a time.
const char *const kNameRefreshTimerName = "CallLogUIPlugin_nameRefreshTimer";
const char *const kResortTimerName = "CallLogUIPlugin_resortTimer";

// True once the window has no phone book refresh waiting for its next slice.
bool nameRefreshDone(const QWidget *window)
{
    const QTimer *timer =
        window ? window->findChild<QTimer *>(QLatin1String(kNameRefreshTimerName)) : nullptr;
    return !timer || !timer->isActive();
}

QString pluginPath()
{
    const QString configured = qEnvironmentVariable("DIALBRIDGE_BENCH_PLUGIN");
    return configured.isEmpty() ? QStringLiteral(DIALBRIDGE_BENCH_PLUGIN_FILE) : configured;
}

// With the default of -1 the count covers the kinds together, which is what the all-calls list is
// compared with. The result stays 0 if the device writes no count.
int storedCalls(int kind = -1)
{
    int count = 0;
    DSC_CountCalls(kind, &count);
    return count;
}

// The generated history gives every call a distinct number and every fifth a distinct name,
// both ending in the call's serial, so a row's first cell tells which call it shows.
int serialOf(const QString &text)
{
    // Reads the digits at the end: "Contact 15" and "+49 170 0000015" both give 15. Fresh numbers
    // end in digits too, and +44 7700 000015 gives 15 as well, so a serial points to one call only
    // while the history holds generated calls alone.
    static const QRegularExpression digits(QStringLiteral("(\\d+)$"));
    const QRegularExpressionMatch match = digits.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString rowText(const QTableWidget *table, int row)
{
    // A null table, a row out of range and an empty cell give an empty text, so callers can
    // compare without testing first.
    const QTableWidgetItem *item = table ? table->item(row, 0) : nullptr;
    return item ? item->text() : QString();
}

int findRow(const QTableWidget *table, const QString &text)
{
    for (int row = 0; table && row < table->rowCount(); ++row) {
        if (rowText(table, row) == text) {
            return row;
        }
    }
    return -1;
}

// Rows covered by the selection (the lists select whole rows).
int selectedRowCount(const QTableWidget *table)
{
    if (!table || !table->selectionModel()) {
        return 0;
    }
    int rows = 0;
    const QItemSelection selection = table->selectionModel()->selection();
    // A range is a block of cells, and one selected row can be split over several blocks side by
    // side. Counting blocks that begin in column 0 counts such a row once: rows 0 to 4 and 10 to
    // 12 give 5 + 3 = 8. The work grows with the number of blocks, not of rows, which keeps the
    // count cheap enough to ask for in waitUntil.
    for (const QItemSelectionRange &range : selection) {
        if (range.left() == 0) {
            rows += range.height();
        }
    }
    return rows;
}

QAbstractButton *toolbarButton(int id)
{
    // The command id is known to the button group, not to the button, so buttons without a group
    // are passed over. The search covers the widgets of the whole application, as the toolbar is
    // not reached through the session.
    const QList<QWidget *> widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        auto *button = qobject_cast<QAbstractButton *>(widget);
        if (button && button->group() && button->group()->id(button) == id) {
            return button;
        }
    }
    return nullptr;
}

// Times a workload and watches the GUI thread meanwhile. A workload that keeps the GUI thread
// busy past its deadline cannot be stopped from that thread: the watchdog then prints the
// lower bounds known so far and ends the process.
class Measure
{
public:
    void start(const QString &workload, int deadlineMs)
    {
        // The device journal counts the SDK calls the workload makes (a share of its cost
        // that lies with the device).
        DSC_JournalClear();
        // The clock starts after the journal is cleared and the probe runs, so neither counts.
        // With a deadline of 0 no watchdog is made; burst uses this to set up its own.
        m_probe.start();
        m_stoppedMs = -1;
        m_timer.start();
        if (deadlineMs > 0) {
            // The callback holds this, so a Measure has to stay where it was started until the
            // watchdog is gone. The suffix .over marks figures that are lower bounds.
            m_watchdog = std::make_unique<Watchdog>(deadlineMs, [this, workload, deadlineMs] {
                report(QStringLiteral("plugin.") + workload + QStringLiteral(".over"),
                       double(deadlineMs));
                report(QStringLiteral("plugin.") + workload + QStringLiteral(".busy.over"),
                       m_probe.longestMs());
                note(QStringLiteral("plugin.") + workload,
                     QStringLiteral(
                         "not done after %1 s; the GUI thread was busy for at least %2 s of it")
                         .arg(deadlineMs / 1000)
                         .arg(m_probe.longestMs() / 1000.0, 0, 'f', 1));
            });
        }
    }
    // Ends the timing; finish reports it later (after checks that are not the workload's).
    void stop()
    {
        // A second call keeps the first figure. W7 relies on this: it stops, counts the renamed
        // rows and then calls finish, which comes through here again.
        if (m_stoppedMs >= 0) {
            return;
        }
        // The time is taken first, since ending the watchdog waits for its thread to finish.
        m_stoppedMs = msSince(m_timer);
        m_watchdog.reset();
        m_probe.stop();
    }
    void finish(const QString &workload)
    {
        stop();
        const double ms = m_stoppedMs;
        report(QStringLiteral("plugin.") + workload, ms);
        report(QStringLiteral("plugin.") + workload + QStringLiteral(".busy"), m_probe.longestMs());
        int calls = 0;
        // The journal is read at this point and not in stop(), so device calls made between the
        // two would be counted as the workload's.
        if (DSC_JournalCount(&calls) == DSC_OK) {
            report(QStringLiteral("plugin.") + workload + QStringLiteral(".sdk"), double(calls));
        }
    }
    // Drops the measurement without a figure: for a workload that failed, and for the new call
    // that only prepares W4b and W6b.
    void abandon()
    {
        m_watchdog.reset();
        m_probe.stop();
    }
    double busyMs() const { return m_probe.longestMs(); }

private:
    QElapsedTimer m_timer;
    double m_stoppedMs = -1;
    BusyProbe m_probe;
    // Declared last and so destroyed first: its thread has ended before the probe its callback
    // reads is gone.
    std::unique_ptr<Watchdog> m_watchdog;
};

// Holds the loaded plug-in and finds its widgets. The calls go in the order load, initialise,
// mapLists. Before mapLists has filled m_tables, rows() knows the all-calls list alone, through
// whatever list is on show, and gives -1 for the other kinds.
class Session
{
public:
    explicit Session(QWidget *host)
        : m_host(host)
    {}

    bool load(QString *why)
    {
        // The container, its peers, the message responder and the language are in place before the
        // library is loaded, so plug-in code that asks for them early finds them.
        m_container = Startup::CreatePluginContainer();
        m_peers.reset(Peers::RegisterAll(m_container));
        // The host core's responder answers every box with its first button.
        CommonUtils::SetMessageResponder([](const MessageRequest &request) {
            return request.button1Key == QLatin1String("IDS_YES") ? int(QMessageBox::Yes)
                                                                  : int(QMessageBox::Ok);
        });
        // The later switch in W5 and W9 goes to "de", so it is a real change from this.
        Change::SetLanguage(QStringLiteral("en"));
        m_loader.setFileName(pluginPath());
        if (!m_loader.load()) {
            *why = QStringLiteral("plug-in did not load: %1").arg(m_loader.errorString());
            return false;
        }
        return true;
    }

    // W1: the plug-in object, Init and ShowWindow, until the all-calls list shows every call.
    bool initialise(int expected, int deadlineMs, double *ms, QString *why)
    {
        // Loading the library is over by now and is not part of W1, while creating the plug-in
        // object is.
        QElapsedTimer timer;
        timer.start();
        m_object = m_loader.instance();
        m_ui = qobject_cast<IUIPlugin *>(m_object);
        // May be null without failing here; languageSwitch, which needs it, tests for it.
        m_notify = qobject_cast<INotify *>(m_object);
        if (!m_ui) {
            *why = QStringLiteral("plug-in object missing or without IUIPlugin: %1")
                       .arg(m_loader.errorString());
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
        // The row count is the sign that the list is filled. With no stored calls the wait still
        // needs a visible table, one with 0 rows.
        const bool shown = waitUntil(
            [&] {
                QTableWidget *table = shownTable();
                return table && table->rowCount() == expected;
            },
            deadlineMs);
        // Painting belongs to W1, so it comes before the time is read. The time is handed out even
        // when the list did not fill.
        settle(m_host);
        *ms = msSince(timer);
        if (!shown) {
            *why = QStringLiteral("the all-calls list shows %1 of %2 calls")
                       .arg(rows(All))
                       .arg(expected);
            return false;
        }
        return true;
    }

    // Finds each kind's list by choosing it in the tree as a user would, then shows all calls
    // again. Not timed.
    bool mapLists(QString *why)
    {
        m_tree = nullptr;
        const QList<QWidget *> widgets = QApplication::allWidgets();
        for (QWidget *widget : widgets) {
            if (widget->objectName() == QLatin1String(kTreeName)) {
                m_tree = qobject_cast<QTreeWidget *>(widget);
            }
        }
        if (!m_tree || m_tree->topLevelItemCount() < 1) {
            *why = QStringLiteral("no call kind tree");
            return false;
        }
        QTreeWidgetItem *root = m_tree->topLevelItem(0);
        // Indexed by Kind, with the first item of the tree at All. Two tree shapes are taken: the
        // three kinds as children of the first item, or as items beside it, where kind 0 is the
        // second item because the first one is all calls.
        std::array<QTreeWidgetItem *, 4> items{};
        items[All] = root;
        if (root->childCount() >= 3) {
            // Children of a collapsed item have no rectangle to click on.
            root->setExpanded(true);
            for (int kind = 0; kind < 3; ++kind) {
                items[size_t(kind)] = root->child(kind);
            }
        } else if (m_tree->topLevelItemCount() >= 4) {
            for (int kind = 0; kind < 3; ++kind) {
                items[size_t(kind)] = m_tree->topLevelItem(kind + 1);
            }
        } else {
            *why = QStringLiteral("the tree does not list the three call kinds");
            return false;
        }
        settle(m_host);
        // All comes last so that the all-calls list is the one left on show; the workloads that
        // start from shownTable() depend on it.
        for (int kind : {Received, Missed, Dialled, All}) {
            chooseInTree(items[size_t(kind)]);
            // The tables share one object name, so which is which can only be told from the one
            // that is visible after the click.
            m_tables[size_t(kind)] = shownTable();
        }
        for (int kind = 0; kind < 4; ++kind) {
            if (!m_tables[size_t(kind)]) {
                *why = QStringLiteral("choosing a kind in the tree showed no list");
                return false;
            }
        }
        return true;
    }

    INotify *notify() const { return m_notify; }
    QWidget *window() const { return m_window; }

    // The list on show in the window.
    QTableWidget *shownTable() const
    {
        if (!m_window) {
            return nullptr;
        }
        // The lists move into the host's frame with the window's container widget.
        const QList<QWidget *> widgets = QApplication::allWidgets();
        for (QWidget *widget : widgets) {
            auto *table = qobject_cast<QTableWidget *>(widget);
            if (table && table->isVisible() && table->objectName() == QLatin1String(kTableName)) {
                return table;
            }
        }
        return nullptr;
    }

    // A list replaced meanwhile is found again when it is the one on show.
    QTableWidget *table(int kind) const
    {
        // The QPointer turns null when the table is deleted. For a kind other than All no
        // replacement is searched for, and the result is null.
        QTableWidget *known = m_tables[size_t(kind)].data();
        if (known) {
            return known;
        }
        return kind == All ? shownTable() : nullptr;
    }

    int rows(int kind) const
    {
        // -1 keeps a missing table apart from an empty one, which gives 0.
        QTableWidget *t = table(kind);
        return t ? t->rowCount() : -1;
    }

    // True once no phone book refresh waits for its next slice and no list is still being
    // put back newest first in steps.
    bool settled() const
    {
        // Row counts can be right while names or the order are still being worked on in slices, so
        // the waits for new calls ask for this as well. A missing table or timer counts as
        // settled.
        if (!nameRefreshDone(m_window)) {
            return false;
        }
        for (int kind = 0; kind < 4; ++kind) {
            const QTableWidget *list = table(kind);
            const QTimer *resort =
                list ? list->findChild<QTimer *>(QLatin1String(kResortTimerName)) : nullptr;
            if (resort && resort->isActive()) {
                return false;
            }
        }
        return true;
    }

    bool listsKnown() const
    {
        for (const auto &table : m_tables) {
            if (!table) {
                return false;
            }
        }
        return true;
    }

private:
    void chooseInTree(QTreeWidgetItem *item)
    {
        // The position is read after scrolling, because the rectangle is in viewport coordinates
        // and changes with the scroll position. The click goes to the viewport for the same
        // reason.
        m_tree->scrollToItem(item);
        const QRect rect = m_tree->visualItemRect(item);
        QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        settle(m_host);
    }

    // The window object stays outside the host's frame (only its container widget is put
    // there), so it is looked up among all widgets.
    QWidget *findWindow() const
    {
        const QList<QWidget *> widgets = QApplication::allWidgets();
        for (QWidget *widget : widgets) {
            if (widget->inherits(kWindowClass)) {
                return widget;
            }
        }
        return nullptr;
    }

    QWidget *m_host;
    IPluginContainer *m_container = nullptr;
    std::unique_ptr<PeerSet> m_peers;
    // Its destructor does not unload the library, so plug-in widgets still alive after the session
    // keep their code.
    QPluginLoader m_loader;
    QObject *m_object = nullptr;
    IUIPlugin *m_ui = nullptr;
    INotify *m_notify = nullptr;
    QWidget *m_window = nullptr;
    QTreeWidget *m_tree = nullptr;
    // Indexed by Kind. QPointer, because the plug-in may delete a list and make another one.
    std::array<QPointer<QTableWidget>, 4> m_tables{};
};

void clickRow(QTableWidget *table, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTableWidgetItem *item = table->item(row, 0);
    // Without an item nothing is clicked and the caller is not told; W10 and W12 compare the
    // selection afterwards for this reason.
    if (!item) {
        return;
    }
    table->scrollToItem(item);
    QCoreApplication::processEvents();
    const QRect rect = table->visualItemRect(item);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, rect.center());
}

void pressSelectAll(QWidget *host, QTableWidget *table)
{
    host->activateWindow();
    table->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
}

bool wholeListSelected(const QTableWidget *table)
{
    // An empty list is ruled out, since 0 selected of 0 rows would pass as wholly selected.
    return table && table->rowCount() > 0 && selectedRowCount(table) == table->rowCount();
}

// W2 (and the new call before W4b, W6b): one new missed call through the device service's
// event thread, until the missed and the all-calls lists show it.
bool newMissedCall(Session &s, QWidget *host, int deadlineMs, const QString &workload)
{
    // Counts from before the call: the wait looks for one row more in both lists.
    const int missed = s.rows(Missed);
    const int all = s.rows(All);
    const QByteArray number = freshNumber(1).toUtf8();
    // A minute ahead of the clock, so the call is newer than those dated up to now and belongs on
    // top when the list is newest first.
    const quint32 now = quint32(QDateTime::currentSecsSinceEpoch()) + 60u;
    Measure measure;
    measure.start(workload, deadlineMs);
    DSC_AddCall(UTPS_CALLLOG_MISSED, 1, number.constData(), now, int32_t(now), UTPS_MEDIA_VOICE,
                nullptr);
    const bool shown = waitUntil(
        [&] { return s.rows(Missed) == missed + 1 && s.rows(All) == all + 1 && s.settled(); },
        deadlineMs);
    settle(host);
    if (!shown) {
        measure.abandon();
        note(QStringLiteral("plugin.") + workload,
             QStringLiteral("the new call was not shown within %1 s").arg(deadlineMs / 1000));
        return false;
    }
    // For W4b and W6b this is preparation: the figures are dropped here, and clearAll or selectAll
    // measures under the same name afterwards.
    if (workload == QLatin1String("W2")) {
        measure.finish(workload);
    } else {
        measure.abandon();
    }
    return true;
}

// W5 and W9: a language switch with one row or the whole list selected.
bool languageSwitch(Session &s, QWidget *host, bool wholeList, int deadlineMs,
                    const QString &workload)
{
    QTableWidget *table = s.shownTable();
    if (!table || table->rowCount() < 1 || !s.notify()) {
        note(QStringLiteral("plugin.") + workload, QStringLiteral("no list with rows on show"));
        return false;
    }
    // The text and not the row or the item is kept, as a switch may rebuild the table.
    QString chosen;
    if (wholeList) {
        pressSelectAll(host, table);
        settle(host);
        if (!wholeListSelected(table)) {
            note(QStringLiteral("plugin.") + workload,
                 QStringLiteral("Ctrl+A did not select the whole list"));
            return false;
        }
    } else {
        clickRow(table, 0);
        settle(host);
        chosen = rowText(table, 0);
    }
    // Set before the clock starts, so the figure covers the window's answer to the notification
    // and the painting.
    Change::SetLanguage(QStringLiteral("de"));
    Measure measure;
    measure.start(workload, deadlineMs);
    // A direct call on the GUI thread: what the plug-in does inside it is over when it returns,
    // and settle runs what it posted.
    s.notify()->Notify(HostNotify::LanguageChanged, 0);
    settle(host);
    measure.finish(workload);

    QTableWidget *after = s.shownTable();
    if (wholeList) {
        // A lost selection is written as a note under .selection. The time is already reported,
        // and the workload still counts as run.
        if (!wholeListSelected(after)) {
            note(QStringLiteral("plugin.") + workload + QStringLiteral(".selection"),
                 QStringLiteral("after the switch %1 of %2 rows were selected")
                     .arg(selectedRowCount(after))
                     .arg(after ? after->rowCount() : 0));
        }
    } else {
        // A missing table gives an empty list here, and the size test then keeps first() from
        // being called on it.
        const QModelIndexList selected =
            after ? after->selectionModel()->selectedRows() : QModelIndexList();
        if (selected.size() != 1 || rowText(after, selected.first().row()) != chosen) {
            note(QStringLiteral("plugin.") + workload + QStringLiteral(".selection"),
                 QStringLiteral("the selected call was not the selected one after the switch"));
        }
    }
    return true;
}

// W6 and W6b: Ctrl+A on the all-calls list.
bool selectAll(Session &s, QWidget *host, int deadlineMs, const QString &workload)
{
    QTableWidget *table = s.shownTable();
    if (!table || table->rowCount() < 1) {
        note(QStringLiteral("plugin.") + workload, QStringLiteral("no list with rows on show"));
        return false;
    }
    // Activation and focus are settled before the clock starts, which is why this does not go
    // through pressSelectAll: the figure is for the key press and its painting.
    host->activateWindow();
    table->setFocus(Qt::OtherFocusReason);
    settle(host);
    Measure measure;
    measure.start(workload, deadlineMs);
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    const bool selected = waitUntil([&] { return wholeListSelected(table); }, deadlineMs);
    settle(host);
    if (!selected) {
        measure.abandon();
        note(QStringLiteral("plugin.") + workload,
             QStringLiteral("Ctrl+A left the list not wholly selected"));
        return false;
    }
    measure.finish(workload);
    return true;
}

// W4 and W4b: clear of all calls from the toolbar, confirmation answered.
bool clearAll(Session &s, QWidget *host, int deadlineMs, const QString &workload)
{
    QAbstractButton *button = toolbarButton(kClearId);
    if (!button || !button->isEnabled()) {
        note(QStringLiteral("plugin.") + workload,
             QStringLiteral("no enabled clear button in the toolbar"));
        return false;
    }
    // The four lists have to be empty, since clearing all calls concerns the lists by kind too. A
    // list that is gone gives -1 and passes.
    auto empty = [&] {
        for (int kind = 0; kind < 4; ++kind) {
            if (s.rows(kind) > 0) {
                return false;
            }
        }
        return true;
    };
    Measure measure;
    measure.start(workload, deadlineMs);
    // The question that follows is answered by the responder set in Session::load, so the click
    // does not wait for a person.
    button->click();
    const bool cleared = waitUntil(empty, deadlineMs);
    settle(host);
    if (!cleared) {
        measure.abandon();
        note(QStringLiteral("plugin.") + workload,
             QStringLiteral("the lists were not empty after the clear"));
        return false;
    }
    measure.finish(workload);
    return true;
}

// Sorts the list on show by name (clicks on its header until it is ascending by name).
bool sortListByName(QWidget *host, QTableWidget *table)
{
    QHeaderView *header = table->horizontalHeader();
    // Two clicks are enough: if the first one sorts by name descending, the second turns the order
    // round. A list already sorted by name ascending is not clicked at all.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (header->sortIndicatorSection() == 0
            && header->sortIndicatorOrder() == Qt::AscendingOrder) {
            break;
        }
        const QRect section(header->sectionViewportPosition(0), 0, header->sectionSize(0),
                            header->height());
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, section.center());
        settle(host);
    }
    return header->sortIndicatorSection() == 0
           && header->sortIndicatorOrder() == Qt::AscendingOrder;
}

// The first cell's texts of the selected rows, sorted: which calls are selected.
QStringList selectedTexts(const QTableWidget *table)
{
    QStringList texts;
    if (!table || !table->selectionModel()) {
        return texts;
    }
    const QItemSelection selection = table->selectionModel()->selection();
    for (const QItemSelectionRange &range : selection) {
        // Blocks that do not begin in column 0 are the rest of rows taken through another block,
        // so a row gives one text.
        if (range.left() != 0) {
            continue;
        }
        for (int row = range.top(); row <= range.bottom(); ++row) {
            texts.append(rowText(table, row));
        }
    }
    // Sorted so that two selections compare equal whatever rows they were found in.
    texts.sort();
    return texts;
}

// W7: the phone book is ready and renames many calls. The device's phone book is replaced
// by one where every call with an even serial has a new name ("Renamed <serial>"), then the
// device reports the phone book ready; until the all-calls list shows every new name.
bool phoneBookReady(Session &s, QWidget *host, int deadlineMs, const QString &renamedDb,
                    const QString &workload)
{
    QTableWidget *table = s.table(All);
    if (!table || table->rowCount() < 1 || renamedDb.isEmpty()) {
        note(QStringLiteral("plugin.") + workload,
             QStringLiteral("no list with rows on show, or no changed phone book"));
        return false;
    }
    // W7a: with the whole list selected; W7n: with the list sorted by name.
    if (workload == QLatin1String("W7a")) {
        pressSelectAll(host, table);
        settle(host);
        if (!wholeListSelected(table)) {
            note(QStringLiteral("plugin.W7a"),
                 QStringLiteral("Ctrl+A did not select the whole list"));
            return false;
        }
    } else if (workload == QLatin1String("W7n") && !sortListByName(host, table)) {
        note(QStringLiteral("plugin.W7n"),
             QStringLiteral("a click on the name header did not sort the list by name"));
        return false;
    }
    // Counted before the change, while the texts still end in the old serials. These are the rows
    // the changed phone book renames: "Contact 10" and "+49 170 0000012" count, "Contact 15" does
    // not. A text without digits gives -1, and -1 % 2 is -1, so it is left out.
    const int rowCount = table->rowCount();
    int expected = 0;
    for (int row = 0; row < rowCount; ++row) {
        if (serialOf(rowText(table, row)) % 2 == 0) {
            ++expected;
        }
    }
    // A sample of rows to watch cheaply; the whole list is counted once they show their names.
    struct Watched
    {
        QPersistentModelIndex index;
        QString text;
    };
    QVector<Watched> watched;
    // The first 32 rows are looked at one by one and the rest in steps. With 10,000 rows the step
    // is 156, so 32 + 64 = 96 rows are looked at, and those with an even serial are kept. The
    // predicate then stays cheap on a long list.
    const int step = std::max(1, rowCount / 64);
    // A list sorted by name goes back newest first, each row moved to its place, and no index
    // into it keeps its call: there the refresh has ended once the list is newest first again,
    // and the count afterwards tells that every name is shown.
    const bool byName = workload == QLatin1String("W7n");
    const int watchedRows = byName ? 0 : rowCount;
    for (int row = 0; row < watchedRows; row += (row < 32 ? 1 : step)) {
        const int serial = serialOf(rowText(table, row));
        if (serial >= 0 && serial % 2 == 0) {
            // A persistent index follows its row when rows are inserted or moved, and turns
            // invalid when the row is removed.
            watched.append({QPersistentModelIndex(table->model()->index(row, 0)),
                            QStringLiteral("Renamed %1").arg(serial)});
        }
    }
    auto countRenamed = [&] {
        QTableWidget *t = s.table(All);
        int renamed = 0;
        for (int row = 0; t && row < t->rowCount(); ++row) {
            if (rowText(t, row).startsWith(QLatin1String("Renamed "))) {
                ++renamed;
            }
        }
        return renamed;
    };
    // The plug-in keeps running while the database under the device service is exchanged. This
    // comes before the clock, so the figure starts with the event.
    DSC_Close();
    if (DSC_Open(renamedDb.toLocal8Bit().constData()) != DSC_OK) {
        note(QStringLiteral("plugin.") + workload,
             QStringLiteral("the changed phone book's database did not open"));
        return false;
    }
    Measure measure;
    measure.start(workload, deadlineMs);
    DSC_RaiseEvent(UTPS_EVENT_PB_READY);
    const bool renamed = waitUntil(
        [&] {
            for (const Watched &w : watched) {
                // A row that was replaced has an invalid index and is passed over; the count after
                // the wait covers what the sample missed.
                if (w.index.isValid() && w.index.data(Qt::DisplayRole).toString() != w.text) {
                    return false;
                }
            }
            if (byName) {
                const QTableWidget *all = s.table(All);
                const QHeaderView *header = all ? all->horizontalHeader() : nullptr;
                // Column 1 holds the time, so this is the state of a list put back newest first.
                if (!header || header->sortIndicatorSection() != 1
                    || header->sortIndicatorOrder() != Qt::DescendingOrder) {
                    return false;
                }
            }
            return s.settled();
        },
        deadlineMs);
    settle(host);
    // The whole list is counted after the measurement: a walk of every row is the
    // benchmark's own work, not the window's.
    measure.stop();
    // -1 when the wait failed. expected is never below 0, so the comparison then fails as well.
    const int shown = renamed ? countRenamed() : -1;
    if (shown != expected) {
        measure.abandon();
        note(QStringLiteral("plugin.") + workload,
             QStringLiteral("after %1 s the all-calls list showed %2 of %3 new names")
                 .arg(deadlineMs / 1000)
                 .arg(countRenamed())
                 .arg(expected));
        return false;
    }
    measure.finish(workload);
    return true;
}

// W8: a changed call (the device rewrites its number) while the whole list is selected.
bool changedCall(Session &s, QWidget *host, int deadlineMs)
{
    QTableWidget *table = s.shownTable();
    if (!table || table->rowCount() < 1) {
        note(QStringLiteral("plugin.W8"), QStringLiteral("no list with rows on show"));
        return false;
    }
    // The first row may show a name or a number; both end in the serial, which leads to the
    // device's own record of the call with its id.
    const int serial = serialOf(rowText(table, 0));
    const QVector<DeviceCall> history = readDeviceHistory();
    const DeviceCall *target = nullptr;
    for (const DeviceCall &call : history) {
        if (serialOf(call.number) == serial) {
            // Points into history, which has to live until the update has been made.
            target = &call;
            break;
        }
    }
    if (!target) {
        note(QStringLiteral("plugin.W8"),
             QStringLiteral("the first row's call is not in the device's lists"));
        return false;
    }
    pressSelectAll(host, table);
    settle(host);
    if (!wholeListSelected(table)) {
        note(QStringLiteral("plugin.W8"), QStringLiteral("Ctrl+A did not select the whole list"));
        return false;
    }
    const QString fresh = freshNumber(500);
    const QByteArray number = fresh.toUtf8();
    // The window may rewrite the cell or replace the row. In the first case the index stays valid
    // and one cell is compared; in the second the new number is searched for from the top of the
    // list.
    const QPersistentModelIndex watched(table->model()->index(0, 0));
    Measure measure;
    measure.start(QStringLiteral("W8"), deadlineMs);
    // The remaining fields go back as they were read, so the number is what changes.
    DSC_UpdateCall(target->id, target->kind, target->unread ? 1 : 0, number.constData(),
                   target->start, target->end, target->media);
    const bool shown = waitUntil(
        [&] {
            if (watched.isValid()) {
                return watched.data(Qt::DisplayRole).toString() == fresh;
            }
            return findRow(s.table(All), fresh) >= 0;
        },
        deadlineMs);
    settle(host);
    if (!shown) {
        measure.abandon();
        note(QStringLiteral("plugin.W8"),
             QStringLiteral("the changed call was not shown within %1 s").arg(deadlineMs / 1000));
        return false;
    }
    measure.finish(QStringLiteral("W8"));
    QTableWidget *after = s.table(All);
    if (!wholeListSelected(after)) {
        note(QStringLiteral("plugin.W8.selection"),
             QStringLiteral("after the change %1 of %2 rows were selected")
                 .arg(selectedRowCount(after))
                 .arg(after ? after->rowCount() : 0));
    }
    return true;
}

// W10: delete of 1,000 selected calls (a click on the first, a shift-click on the last),
// from the toolbar, confirmation answered.
bool deleteSelected(Session &s, QWidget *host, int deadlineMs)
{
    QTableWidget *table = s.shownTable();
    if (!table || table->rowCount() < 1) {
        note(QStringLiteral("plugin.W10"), QStringLiteral("no list with rows on show"));
        return false;
    }
    const int before = table->rowCount();
    // With 5,000 rows, rows 0 to 999 are selected and 4,000 have to remain. With 300 rows the
    // whole list goes and 0 remain.
    const int count = std::min(kDeleteCount, before);
    clickRow(table, 0);
    settle(host);
    // Shift extends the selection from the row clicked before, so the first click has to be
    // handled before this one.
    clickRow(table, count - 1, Qt::ShiftModifier);
    settle(host);
    if (selectedRowCount(table) != count) {
        note(QStringLiteral("plugin.W10"), QStringLiteral("%1 rows selected instead of %2")
                                               .arg(selectedRowCount(table))
                                               .arg(count));
        return false;
    }
    QAbstractButton *button = toolbarButton(kDeleteId);
    if (!button || !button->isEnabled()) {
        note(QStringLiteral("plugin.W10"),
             QStringLiteral("no enabled delete button in the toolbar"));
        return false;
    }
    Measure measure;
    measure.start(QStringLiteral("W10"), deadlineMs);
    button->click();
    // The wait watches the all-calls list alone; what the device still holds is compared after the
    // measurement.
    const bool deleted = waitUntil([&] { return s.rows(All) == before - count; }, deadlineMs);
    settle(host);
    if (!deleted) {
        measure.abandon();
        note(QStringLiteral("plugin.W10"),
             QStringLiteral("the all-calls list shows %1 rows, expected %2")
                 .arg(s.rows(All))
                 .arg(before - count));
        return false;
    }
    measure.finish(QStringLiteral("W10"));
    // The rows can be gone from the window while the device still holds the calls, and this tells
    // the two apart. A difference is noted without failing the workload.
    if (storedCalls() != before - count) {
        note(QStringLiteral("plugin.W10.device"),
             QStringLiteral("the device holds %1 calls, expected %2")
                 .arg(storedCalls())
                 .arg(before - count));
    }
    return true;
}

// W11: a new call while the all-calls list, sorted by name, shows one selected call;
// afterwards the list must be newest first and that call the only one selected.
bool newCallSortedByName(Session &s, QWidget *host, int deadlineMs)
{
    QTableWidget *table = s.shownTable();
    // Row 3 is the one chosen below, and with five rows or more it has neighbours on both sides.
    if (!table || table->rowCount() < 5) {
        note(QStringLiteral("plugin.W11"), QStringLiteral("no list with enough rows on show"));
        return false;
    }
    QHeaderView *header = table->horizontalHeader();
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (header->sortIndicatorSection() == 0
            && header->sortIndicatorOrder() == Qt::AscendingOrder) {
            break;
        }
        const QRect section(header->sectionViewportPosition(0), 0, header->sectionSize(0),
                            header->height());
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, section.center());
        settle(host);
    }
    if (header->sortIndicatorSection() != 0 || header->sortIndicatorOrder() != Qt::AscendingOrder) {
        note(QStringLiteral("plugin.W11"),
             QStringLiteral("a click on the name header did not sort the list by name"));
        return false;
    }
    const int chosenRow = 3;
    clickRow(table, chosenRow);
    settle(host);
    // Known by its text, since the call moves when the list goes back newest first.
    const QString chosen = rowText(table, chosenRow);
    const int received = s.rows(Received);
    const int all = s.rows(All);
    // The newest call of all, from a number that sorts before every generated name and
    // number: the list goes back newest first with it on top.
    const QByteArray number = freshNumber(700).toUtf8();
    const quint32 now = quint32(QDateTime::currentSecsSinceEpoch()) + 60u;
    Measure measure;
    measure.start(QStringLiteral("W11"), deadlineMs);
    DSC_AddCall(UTPS_CALLLOG_RECEIVED, 0, number.constData(), now, int32_t(now + 30u),
                UTPS_MEDIA_VOICE, nullptr);
    const bool shown = waitUntil(
        [&] { return s.rows(Received) == received + 1 && s.rows(All) == all + 1 && s.settled(); },
        deadlineMs);
    settle(host);
    if (!shown) {
        measure.abandon();
        note(QStringLiteral("plugin.W11"),
             QStringLiteral("the new call was not shown within %1 s").arg(deadlineMs / 1000));
        return false;
    }
    measure.finish(QStringLiteral("W11"));
    QTableWidget *after = s.table(All);
    const QModelIndexList selected =
        after ? after->selectionModel()->selectedRows() : QModelIndexList();
    QStringList texts;
    for (const QModelIndex &index : selected) {
        texts.append(rowText(after, index.row()));
    }
    // Newest first: the header names the time column, descending, and no row is newer than
    // the one above it.
    QString order;
    const QHeaderView *afterHeader = after ? after->horizontalHeader() : nullptr;
    if (!afterHeader || afterHeader->sortIndicatorSection() != 1
        || afterHeader->sortIndicatorOrder() != Qt::DescendingOrder) {
        order = QStringLiteral("the list is not sorted newest first");
    } else if (rowText(after, 0) != QString::fromUtf8(number)) {
        order = QStringLiteral("the new call is not on top");
    } else {
        // Neighbours are compared through the items' own operator<, which is virtual, so a table
        // with its own item type is judged by its own order. Equal times pass, and the first pair
        // out of order ends the loop.
        for (int row = 1; row < after->rowCount() && order.isEmpty(); ++row) {
            const QTableWidgetItem *above = after->item(row - 1, 1);
            const QTableWidgetItem *below = after->item(row, 1);
            if (!above || !below || *above < *below) {
                order = QStringLiteral("row %1 is newer than the row above it").arg(row);
            }
        }
    }
    // Both have to hold: exactly the chosen call is selected, and the list is newest first with
    // the new call on top.
    const bool kept = texts == QStringList{chosen} && order.isEmpty();
    // The check has its own figure, 1 or 0. A failed check does not make the workload fail.
    report(QStringLiteral("plugin.W11.kept"), kept ? 1.0 : 0.0);
    if (!order.isEmpty()) {
        note(QStringLiteral("plugin.W11.kept"), order);
    } else if (!kept) {
        note(QStringLiteral("plugin.W11.kept"),
             QStringLiteral("selected before: \"%1\"; selected after: %2")
                 .arg(chosen, texts.isEmpty()
                                  ? QStringLiteral("nothing")
                                  : QLatin1Char('"') + texts.join(QStringLiteral("\", \""))
                                        + QLatin1Char('"')));
    }
    return true;
}

// W3: a burst of new calls raised as fast as the device service takes them.
bool burst(Session &s, QWidget *host, int deadlineMs)
{
    // The counts the four lists have to reach. The loop below adds 400 received, 300 missed and
    // 300 dialled calls to them, and the all-calls list gets the whole 1,000.
    std::array<int, 4> expected{};
    for (int kind = 0; kind < 4; ++kind) {
        expected[size_t(kind)] = s.rows(kind);
    }
    struct NewCall
    {
        int kind;
        int unread;
        QByteArray number;
    };
    std::vector<NewCall> calls;
    for (int i = 0; i < kBurst; ++i) {
        const int slot = i % 10;
        const int kind = slot < 4 ? Received : (slot < 7 ? Missed : Dialled);
        // Missed calls sit at positions 4, 5 and 6 of ten, and those with an even index are
        // unread: 200 of the 300.
        calls.push_back(
            {kind, kind == Missed && (i % 2) == 0 ? 1 : 0, freshNumber(100 + i).toUtf8()});
        expected[size_t(kind)] += 1;
    }
    expected[All] += kBurst;
    // Starts lie one second apart from here on, so the burst has distinct times and its last call
    // is the newest.
    const quint32 now = quint32(QDateTime::currentSecsSinceEpoch()) + 120u;

    Measure measure;
    // No watchdog from Measure: the one below ends the process two seconds after the deadline.
    // This gives waitUntil the first chance to report how many rows were shown, and the watchdog
    // steps in when the GUI thread does not come back to it.
    measure.start(QStringLiteral("W3"), 0);
    // When queued work keeps the GUI thread from coming back in time, what is known is
    // reported as lower bounds and the process ends.
    const int watchMs = deadlineMs + 2000;
    // Declared after measure and so destroyed before it, as the callback reads from it. It is
    // still armed during producer.join() below.
    const Watchdog watchdog(watchMs, [&measure, watchMs] {
        report(QStringLiteral("plugin.W3.over"), double(watchMs));
        report(QStringLiteral("plugin.W3.busy.over"), measure.busyMs());
        note(QStringLiteral("plugin.W3"),
             QStringLiteral("the lists did not show the %1 new calls within %2 s; the GUI thread "
                            "was still busy with them")
                 .arg(kBurst)
                 .arg(watchMs / 1000));
    });
    std::atomic<qint64> storedNs{0};
    // Calls are stored from a second thread, so the GUI thread can take them in while more arrive.
    // The thread reads calls by reference and has to be joined before that vector goes.
    std::thread producer([&calls, now, &storedNs] {
        QElapsedTimer storing;
        storing.start();
        for (size_t i = 0; i < calls.size(); ++i) {
            const quint32 start = now + quint32(i);
            DSC_AddCall(calls[i].kind, calls[i].unread, calls[i].number.constData(), start,
                        int32_t(start + 30u), UTPS_MEDIA_VOICE, nullptr);
        }
        storedNs = storing.nsecsElapsed();
    });
    auto allShown = [&] {
        for (int kind = 0; kind < 4; ++kind) {
            if (s.rows(kind) != expected[size_t(kind)]) {
                return false;
            }
        }
        return s.settled();
    };
    const bool shown = waitUntil(allShown, deadlineMs);
    settle(host);
    if (!shown) {
        QStringList shownRows;
        for (int kind = 0; kind < 4; ++kind) {
            shownRows.append(QStringLiteral("%1/%2").arg(s.rows(kind)).arg(expected[size_t(kind)]));
        }
        report(QStringLiteral("plugin.W3.over"), double(deadlineMs));
        report(QStringLiteral("plugin.W3.busy.over"), measure.busyMs());
        note(QStringLiteral("plugin.W3"),
             QStringLiteral("after %1 s the lists (received, missed, dialled, all) showed %2 rows")
                 .arg(deadlineMs / 1000)
                 .arg(shownRows.join(QStringLiteral(", "))));
        // The remaining events would keep the GUI thread busy for a long time: stop here.
        std::fflush(stdout);
        // Leaves without running destructors. The producer may still be storing, and destroying a
        // thread that was not joined would call std::terminate.
        _exit(0);
    }
    producer.join();
    measure.finish(QStringLiteral("W3"));
    // How long the device service itself took to store the calls (on its caller's thread).
    report(QStringLiteral("plugin.W3.device"), double(storedNs.load()) / 1.0e6);
    return true;
}

// W12: a burst of 1,000 new calls into the all-calls list sorted by name, with 1,000 calls
// selected (a click on the first row, a shift-click on the 1,000th). The new calls' numbers
// sort before every generated name and number, so every new row goes in above the selection.
// Checked: the same calls are selected afterwards.
bool burstIntoSelection(Session &s, QWidget *host, int deadlineMs)
{
    QTableWidget *table = s.shownTable();
    if (!table || table->rowCount() < 2) {
        note(QStringLiteral("plugin.W12"), QStringLiteral("no list with enough rows on show"));
        return false;
    }
    if (!sortListByName(host, table)) {
        note(QStringLiteral("plugin.W12"),
             QStringLiteral("a click on the name header did not sort the list by name"));
        return false;
    }
    const int count = std::min(kBurst, table->rowCount());
    clickRow(table, 0);
    settle(host);
    clickRow(table, count - 1, Qt::ShiftModifier);
    settle(host);
    if (selectedRowCount(table) != count) {
        note(QStringLiteral("plugin.W12"), QStringLiteral("%1 rows selected instead of %2")
                                               .arg(selectedRowCount(table))
                                               .arg(count));
        return false;
    }
    // Taken before the burst and compared as texts afterwards, because the rows shift down as new
    // ones go in above them.
    const QStringList chosen = selectedTexts(table);
    std::array<int, 4> expected{};
    for (int kind = 0; kind < 4; ++kind) {
        expected[size_t(kind)] = s.rows(kind);
    }
    std::vector<std::pair<int, QByteArray>> calls;
    for (int i = 0; i < kBurst; ++i) {
        const int slot = i % 10;
        const int kind = slot < 4 ? Received : (slot < 7 ? Missed : Dialled);
        // The serials 2000 to 2999 give 1,000 distinct numbers, none of them in the selection, so
        // a new row that slips into it shows up as a difference.
        calls.emplace_back(kind, freshNumber(2000 + i).toUtf8());
        expected[size_t(kind)] += 1;
    }
    expected[All] += kBurst;
    const quint32 now = quint32(QDateTime::currentSecsSinceEpoch()) + 120u;
    Measure measure;
    measure.start(QStringLiteral("W12"), deadlineMs);
    std::thread producer([&calls, now] {
        for (size_t i = 0; i < calls.size(); ++i) {
            const quint32 start = now + quint32(i);
            DSC_AddCall(calls[i].first, 0, calls[i].second.constData(), start, int32_t(start + 30u),
                        UTPS_MEDIA_VOICE, nullptr);
        }
    });
    const bool shown = waitUntil(
        [&] {
            for (int kind = 0; kind < 4; ++kind) {
                if (s.rows(kind) != expected[size_t(kind)]) {
                    return false;
                }
            }
            return s.settled();
        },
        deadlineMs);
    settle(host);
    // Joined before the result is looked at, so both ways out leave no thread reading calls.
    producer.join();
    if (!shown) {
        measure.abandon();
        note(QStringLiteral("plugin.W12"),
             QStringLiteral("the %1 new calls were not shown within %2 s")
                 .arg(kBurst)
                 .arg(deadlineMs / 1000));
        return false;
    }
    measure.finish(QStringLiteral("W12"));
    const QStringList after = selectedTexts(s.table(All));
    const bool kept = after == chosen;
    report(QStringLiteral("plugin.W12.kept"), kept ? 1.0 : 0.0);
    if (!kept) {
        // The overlap tells a shifted selection from a lost one: 1,000 before, 1,000 after and 0
        // the same means that the rows stayed selected while the calls moved on.
        note(QStringLiteral("plugin.W12.kept"),
             QStringLiteral("%1 calls selected before, %2 after, %3 of them the same")
                 .arg(chosen.size())
                 .arg(after.size())
                 .arg(QSet<QString>(chosen.begin(), chosen.end())
                          .intersect(QSet<QString>(after.begin(), after.end()))
                          .size()));
    }
    return true;
}

// W13: the SIM removed; W13b: the SIM ready again after it was removed (the removal is not
// timed). Each until the device has delivered the event and the window has handled it.
bool simCycle(Session &s, QWidget *host, int deadlineMs, bool ready)
{
    const QString workload = ready ? QStringLiteral("W13b") : QStringLiteral("W13");
    if (!s.shownTable()) {
        note(QStringLiteral("plugin.") + workload, QStringLiteral("no list on show"));
        return false;
    }
    // Delivered and handled: the name refresh it starts may go on in slices.
    auto deliver = [&](int event) {
        // DSC_WaitIdle holds this thread until the device has handed the event over. What the
        // plug-in queued for the GUI thread then runs in settle, and the refresh slices run in the
        // wait after it.
        if (DSC_RaiseEvent(event) != DSC_OK || DSC_WaitIdle(deadlineMs) != DSC_OK) {
            return false;
        }
        settle(host);
        if (!waitUntil([&] { return s.settled(); }, deadlineMs)) {
            return false;
        }
        settle(host);
        return true;
    };
    Measure measure;
    // The removal runs before measure.start, so its delivery and its refresh are over when the
    // clock starts.
    if (ready) {
        if (!deliver(UTPS_EVENT_DEV_SIM_REMOVED)) {
            note(QStringLiteral("plugin.") + workload,
                 QStringLiteral("the SIM's removal was not delivered"));
            return false;
        }
        // Set before the event is raised, so a plug-in that asks for the status while handling the
        // event finds the device ready.
        DSC_SetDevStatus(UTPS_DEV_STATUS_READY);
        measure.start(workload, deadlineMs);
        if (!deliver(UTPS_EVENT_DEV_DEVICE_INIT_FINISH)) {
            measure.abandon();
            note(QStringLiteral("plugin.") + workload,
                 QStringLiteral("the device's ready event was not delivered"));
            return false;
        }
    } else {
        measure.start(workload, deadlineMs);
        if (!deliver(UTPS_EVENT_DEV_SIM_REMOVED)) {
            measure.abandon();
            note(QStringLiteral("plugin.") + workload,
                 QStringLiteral("the SIM's removal was not delivered"));
            return false;
        }
    }
    measure.finish(workload);
    return true;
}

// W14: 20 changed calls in a burst (the device rewrites their numbers) while the whole list
// is selected, until the list shows every new number; checked: the whole list stays selected.
bool changedCalls(Session &s, QWidget *host, int deadlineMs)
{
    constexpr int kChanged = 20;
    QTableWidget *table = s.shownTable();
    if (!table || table->rowCount() < kChanged) {
        note(QStringLiteral("plugin.W14"), QStringLiteral("no list with enough rows on show"));
        return false;
    }
    const QVector<DeviceCall> history = readDeviceHistory();
    // Points into history, which is const and outlives the producer thread, so the pointers stay
    // good.
    QHash<int, const DeviceCall *> bySerial;
    for (const DeviceCall &call : history) {
        bySerial.insert(serialOf(call.number), &call);
    }
    // Inside this function the name hides the host's Change from host/Change.h.
    struct Change
    {
        const DeviceCall *call;
        QByteArray number;
        QString text;
        QPersistentModelIndex index;
    };
    std::vector<Change> changes;
    // Takes the first 20 suitable rows from the top. A row showing "Contact 15" is passed over and
    // one showing "+49 170 0000016" is taken. A serial the device does not know gives a null
    // pointer, and its row is passed over too.
    for (int row = 0; row < table->rowCount() && int(changes.size()) < kChanged; ++row) {
        const DeviceCall *call = bySerial.value(serialOf(rowText(table, row)));
        // Calls shown by their number: the new number is what the row shows afterwards.
        if (call && call->name.isEmpty() && rowText(table, row) == call->number) {
            const QString fresh = freshNumber(5000 + int(changes.size()));
            changes.push_back({call, fresh.toUtf8(), fresh,
                               QPersistentModelIndex(table->model()->index(row, 0))});
        }
    }
    if (int(changes.size()) < kChanged) {
        note(QStringLiteral("plugin.W14"), QStringLiteral("fewer than %1 calls shown by their "
                                                          "number")
                                               .arg(kChanged));
        return false;
    }
    pressSelectAll(host, table);
    settle(host);
    if (!wholeListSelected(table)) {
        note(QStringLiteral("plugin.W14"), QStringLiteral("Ctrl+A did not select the whole list"));
        return false;
    }
    Measure measure;
    measure.start(QStringLiteral("W14"), deadlineMs);
    // The updates come from a second thread, and the GUI thread is free to handle the first while
    // the last are still being made.
    std::thread producer([&changes] {
        for (const Change &c : changes) {
            DSC_UpdateCall(c.call->id, c.call->kind, c.call->unread ? 1 : 0, c.number.constData(),
                           c.call->start, c.call->end, c.call->media);
        }
    });
    const bool shown = waitUntil(
        [&] {
            // A valid index that does not show its new number yet ends the round at once. The
            // search through the whole list is made only when an index turned invalid and the
            // valid ones already show their numbers.
            bool moved = false;
            for (const Change &c : changes) {
                if (!c.index.isValid()) {
                    moved = true;
                } else if (c.index.data(Qt::DisplayRole).toString() != c.text) {
                    return false;
                }
            }
            if (!moved) {
                return true;
            }
            // The rows were replaced: look the new numbers up in the list on show.
            QSet<QString> missing;
            for (const Change &c : changes) {
                missing.insert(c.text);
            }
            const QTableWidget *t = s.table(All);
            for (int row = 0; t && row < t->rowCount() && !missing.isEmpty(); ++row) {
                missing.remove(rowText(t, row));
            }
            return missing.isEmpty();
        },
        deadlineMs);
    settle(host);
    // The thread reads changes by reference, so it ends before either return.
    producer.join();
    if (!shown) {
        measure.abandon();
        note(QStringLiteral("plugin.W14"), QStringLiteral("the changed calls were not shown "
                                                          "within %1 s")
                                               .arg(deadlineMs / 1000));
        return false;
    }
    measure.finish(QStringLiteral("W14"));
    QTableWidget *after = s.table(All);
    if (!wholeListSelected(after)) {
        note(QStringLiteral("plugin.W14.selection"),
             QStringLiteral("after the changes %1 of %2 rows were selected")
                 .arg(selectedRowCount(after))
                 .arg(after ? after->rowCount() : 0));
    }
    return true;
}

// W15: the first click on a row of the all-calls list, until the window has shown it (the
// preview and the toolbar follow the click).
bool firstClick(Session &s, QWidget *host, int deadlineMs)
{
    QTableWidget *table = s.shownTable();
    // Row 2 is clicked, so three rows are the least that will do.
    if (!table || table->rowCount() < 3) {
        note(QStringLiteral("plugin.W15"), QStringLiteral("no list with enough rows on show"));
        return false;
    }
    const int row = 2;
    QTableWidgetItem *item = table->item(row, 0);
    // Scrolling and its painting are done before the clock starts. clickRow would scroll and run
    // events inside the measurement.
    table->scrollToItem(item);
    settle(host);
    const QRect rect = table->visualItemRect(item);
    Measure measure;
    measure.start(QStringLiteral("W15"), deadlineMs);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    // The click is handled before mouseClick returns; this runs what it posted and paints, and
    // that ends the workload without a waitUntil.
    settle(host);
    measure.finish(QStringLiteral("W15"));
    if (selectedRowCount(table) != 1) {
        note(QStringLiteral("plugin.W15.selection"),
             QStringLiteral("after the click %1 rows were selected").arg(selectedRowCount(table)));
    }
    return true;
}

} // namespace

QStringList pluginWorkloads()
{
    // The names runPluginWorkload knows. A name added here needs a branch there, or the run ends
    // with the note on an unknown workload.
    return {QStringLiteral("W1"),  QStringLiteral("W2"),  QStringLiteral("W3"),
            QStringLiteral("W4"),  QStringLiteral("W4b"), QStringLiteral("W5"),
            QStringLiteral("W6"),  QStringLiteral("W6b"), QStringLiteral("W7"),
            QStringLiteral("W8"),  QStringLiteral("W9"),  QStringLiteral("W10"),
            QStringLiteral("W11"), QStringLiteral("W7a"), QStringLiteral("W7n"),
            QStringLiteral("W12"), QStringLiteral("W13"), QStringLiteral("W13b"),
            QStringLiteral("W14"), QStringLiteral("W15")};
}

bool runPluginWorkload(const QString &workload, QWidget *host, const PluginRunOptions &options)
{
    const int deadlineMs = options.deadlineMs;
    Session session(host);
    QString why;
    if (!session.load(&why)) {
        note(QStringLiteral("plugin.") + workload, why);
        return false;
    }
    // Taken after the library is loaded, so plugin.rss.added leaves out the loading and covers the
    // plug-in object, its start and the filled list. The peak is that of the process since it
    // began, so an earlier peak above this mark is in the figure as well.
    const qint64 before = residentKiB();
    double ms = 0.0;
    if (!session.initialise(storedCalls(), deadlineMs, &ms, &why)) {
        note(QStringLiteral("plugin.") + workload, why);
        return false;
    }
    // W1 is over once the list is shown; it needs no tree clicks, and its memory figures stay free
    // of them.
    if (workload == QLatin1String("W1")) {
        report(QStringLiteral("plugin.W1"), ms);
        const qint64 peak = peakResidentKiB();
        report(QStringLiteral("plugin.rss.peak"), double(peak) / 1024.0);
        report(QStringLiteral("plugin.rss.added"), double(peak - before) / 1024.0);
        return true;
    }
    if (!session.mapLists(&why)) {
        note(QStringLiteral("plugin.") + workload, why);
        return false;
    }
    if (workload == QLatin1String("W2")) {
        return newMissedCall(session, host, deadlineMs, workload);
    }
    if (workload == QLatin1String("W3")) {
        // A burst that is refilled whole per call can take hours at the large sizes.
        return burst(session, host, std::min(deadlineMs, kBurstDeadlineMs));
    }
    if (workload == QLatin1String("W4")) {
        return clearAll(session, host, deadlineMs, workload);
    }
    if (workload == QLatin1String("W4b")) {
        // The clear is not measured when the new call did not show up; W6b below treats its
        // selection the same way.
        return newMissedCall(session, host, deadlineMs, workload)
               && clearAll(session, host, deadlineMs, workload);
    }
    if (workload == QLatin1String("W5")) {
        return languageSwitch(session, host, false, deadlineMs, workload);
    }
    if (workload == QLatin1String("W6")) {
        return selectAll(session, host, deadlineMs, workload);
    }
    if (workload == QLatin1String("W6b")) {
        return newMissedCall(session, host, deadlineMs, workload)
               && selectAll(session, host, deadlineMs, workload);
    }
    if (workload == QLatin1String("W7") || workload == QLatin1String("W7a")
        || workload == QLatin1String("W7n")) {
        return phoneBookReady(session, host, deadlineMs, options.renamedDb, workload);
    }
    if (workload == QLatin1String("W12")) {
        return burstIntoSelection(session, host, deadlineMs);
    }
    if (workload == QLatin1String("W13") || workload == QLatin1String("W13b")) {
        return simCycle(session, host, deadlineMs, workload == QLatin1String("W13b"));
    }
    if (workload == QLatin1String("W14")) {
        return changedCalls(session, host, deadlineMs);
    }
    if (workload == QLatin1String("W15")) {
        return firstClick(session, host, deadlineMs);
    }
    if (workload == QLatin1String("W8")) {
        return changedCall(session, host, deadlineMs);
    }
    if (workload == QLatin1String("W9")) {
        return languageSwitch(session, host, true, deadlineMs, workload);
    }
    if (workload == QLatin1String("W10")) {
        return deleteSelected(session, host, deadlineMs);
    }
    if (workload == QLatin1String("W11")) {
        return newCallSortedByName(session, host, deadlineMs);
    }
    note(QStringLiteral("plugin.") + workload, QStringLiteral("unknown workload"));
    return false;
}

} // namespace bench
