/*
 * Shows two journals in tabs, one of the calls made to the peers and one of the device service
 * calls. Peer calls arrive by signal, device calls by a C callback on the calling thread; both
 * become rows in a JournalFeed, which passes them to its model in batches. A per-thread count
 * raised by HostOwnCalls keeps the host's own device calls out. The constructor registers the
 * callback once models, feeds and lists exist, and the destructor withdraws it before they go.
 */
#include "JournalView.h"

#include "HostText.h"
#include "JournalModel.h"

#include <Peers.h>

#include <devservice/devservice_control.h>

#include <QtCore/QLocale>
#include <QtCore/QTime>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include <cstring>
#include <memory>

namespace {

// A count rather than a flag, so that HostOwnCalls can nest: when the inner of two ends, the count
// is 1 and calls are still taken as the host's own.
thread_local int t_hostOwnCalls = 0;

// Journal texts are fixed-size C fields: read up to the terminator or the field's end.
template<size_t N>
QString cField(const char (&field)[N])
{
    // strnlen stops at N, so a field filled to its last byte without a terminator yields N bytes
    // and is not read past its end.
    return QString::fromUtf8(field, static_cast<qsizetype>(strnlen(field, N)));
}

int nowOfDay()
{
    return QTime::currentTime().msecsSinceStartOfDay();
}

// Runs on the thread whose device call was journaled: hand the entry over and return.
void deviceJournalNotify(const DSC_JOURNAL_ENTRY *entry, void *context)
{
    auto *feed = static_cast<JournalFeed *>(context);
    // Only real entries are filtered; a null entry, which clears the feed, goes through even while
    // a HostOwnCalls lives on this thread.
    if (entry && HostOwnCalls::onThisThread())
        return;
    if (!entry) {
        feed->clear();
        return;
    }
    // The time is taken here, not at delivery, and the texts are copied into QStrings, so the row
    // needs nothing from entry once this returns.
    feed->add(JournalRow{
        nowOfDay(),
        {cField(entry->function), cField(entry->arguments), QString::number(entry->status)}});
}

// Keeps the newest row in view while the user has not scrolled up: one scroll per batch,
// when the view's range grows, never one per row.
void followNewest(QTreeView *list)
{
    QScrollBar *bar = list->verticalScrollBar();
    // Both lambdas share this flag, which lives as long as either connection. It starts true so
    // that an empty list follows its first rows.
    auto following = std::make_shared<bool>(true);
    QObject::connect(bar, &QScrollBar::valueChanged, list,
                     [bar, following](int value) { *following = value >= bar->maximum(); });
    QObject::connect(bar, &QScrollBar::rangeChanged, list, [bar, following](int, int maximum) {
        if (*following)
            bar->setValue(maximum);
    });
}

} // namespace

HostOwnCalls::HostOwnCalls()
{
    ++t_hostOwnCalls;
}

HostOwnCalls::~HostOwnCalls()
{
    --t_hostOwnCalls;
}

bool HostOwnCalls::onThisThread()
{
    return t_hostOwnCalls > 0;
}

JournalView::JournalView(PeerJournal *journal, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DialBridgeHost_Journal"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    m_peerModel = new JournalModel({QT_TRANSLATE_NOOP("DialBridgeHost", "Peer"),
                                    QT_TRANSLATE_NOOP("DialBridgeHost", "Request")},
                                   JournalModel::DefaultLimit, this);
    m_deviceModel = new JournalModel({QT_TRANSLATE_NOOP("DialBridgeHost", "Function"),
                                      QT_TRANSLATE_NOOP("DialBridgeHost", "Arguments"),
                                      QT_TRANSLATE_NOOP("DialBridgeHost", "Status")},
                                     JournalModel::DefaultLimit, this);
    m_peerFeed = new JournalFeed(m_peerModel);
    m_deviceFeed = new JournalFeed(m_deviceModel);

    m_tabs = new QTabWidget(this);
    // makePage parents each page to m_tabs, so the tab widget has to exist first. The titles stay
    // empty until retranslate fills them in.
    m_tabs->addTab(makePage(m_peerModel, &m_peerList, &m_peerNotice, "DialBridgeHost_PeerJournal"),
                   QString());
    m_tabs->addTab(
        makePage(m_deviceModel, &m_deviceList, &m_deviceNotice, "DialBridgeHost_DeviceJournal"),
        QString());
    layout->addWidget(m_tabs);

    // Widths from the texts the columns hold, so no column is measured row by row.
    const QFontMetrics metrics(font());
    const int padding = metrics.averageCharWidth() * 3;
    const int timeWidth = metrics.horizontalAdvance(QStringLiteral("00:00:00")) + padding;
    QHeaderView *peerHeader = m_peerList->header();
    peerHeader->resizeSection(0, timeWidth);
    peerHeader->resizeSection(1,
                              metrics.horizontalAdvance(QStringLiteral("AddressBook")) + padding);
    QHeaderView *deviceHeader = m_deviceList->header();
    // makePage stretches the last column; here the arguments take the spare width instead and the
    // status keeps its own.
    deviceHeader->setStretchLastSection(false);
    deviceHeader->resizeSection(0, timeWidth);
    deviceHeader->resizeSection(
        1, metrics.horizontalAdvance(QStringLiteral("UTPS_CallLogSrv_UpdateCallLogReadStatus"))
               + padding);
    deviceHeader->setSectionResizeMode(2, QHeaderView::Stretch);
    deviceHeader->resizeSection(3, metrics.horizontalAdvance(QStringLiteral("Status")) + padding);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_clear = new QPushButton(this);
    buttons->addWidget(m_clear);
    layout->addLayout(buttons);
    connect(m_clear, &QPushButton::clicked, this, &JournalView::clearAll);

    connect(m_peerModel, &JournalModel::droppedChanged, this,
            [this] { updateNotice(m_peerModel, m_peerNotice); });
    connect(m_deviceModel, &JournalModel::droppedChanged, this,
            [this] { updateNotice(m_deviceModel, m_deviceNotice); });

    if (journal) {
        // What the peers were asked before the view existed goes in as one batch.
        std::vector<JournalRow> earlier;
        const QList<PeerCall> calls = journal->calls();
        earlier.reserve(std::size_t(calls.size()));
        // One time for the whole batch: these rows show when the view was built, not when each
        // call was made.
        const int now = nowOfDay();
        // The peer has its own column, so the first peer.size() + 1 characters are cut off the
        // line: for a peer name of 11 characters the request text starts at index 12.
        for (const PeerCall &call : calls)
            earlier.push_back(JournalRow{now, {call.peer, call.line().mid(call.peer.size() + 1)}});
        m_peerModel->append(std::move(earlier));
        connect(journal, &PeerJournal::added, this, &JournalView::addPeerCall);
    }
    connect(m_deviceFeed, &JournalFeed::delivered, this, &JournalView::deviceCallsShown);
    // From here the callback can come on any thread, so the feed and its connection are set up
    // before it.
    DSC_SetJournalNotify(&deviceJournalNotify, m_deviceFeed);

    retranslate();
}

// The body runs while the feed still exists: as a child of the device model it is deleted only
// later, when the base class destructor deletes the view's children.
JournalView::~JournalView()
{
    // Returns once a notification in progress on another thread is done with the feed.
    DSC_SetJournalNotify(nullptr, m_deviceFeed);
}

QWidget *JournalView::makePage(JournalModel *model, QTreeView **list, QLabel **notice,
                               const char *name)
{
    auto *page = new QWidget(m_tabs);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    *notice = new QLabel(page);
    (*notice)->setTextFormat(Qt::PlainText);
    (*notice)->setWordWrap(true);
    (*notice)->setObjectName(QLatin1String(name) + QStringLiteral("Notice"));
    (*notice)->hide();
    layout->addWidget(*notice);

    auto *view = *list = new QTreeView(page);
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);
    view->setAlternatingRowColors(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setTextElideMode(Qt::ElideRight);
    view->header()->setSectionResizeMode(QHeaderView::Interactive);
    view->header()->setStretchLastSection(true);
    followNewest(view);
    layout->addWidget(view, 1);
    return page;
}

void JournalView::retranslate()
{
    m_tabs->setTabText(0, HostTr::tr("Host and peers"));
    m_tabs->setTabText(1, HostTr::tr("Device service"));
    m_peerList->setAccessibleName(HostTr::tr("Journal of the host and peers"));
    m_deviceList->setAccessibleName(HostTr::tr("Journal of the device service"));
    m_peerModel->retranslate();
    m_deviceModel->retranslate();
    // The time column fits its header and a time in the language's digits.
    const QFontMetrics metrics(font());
    const int timeWidth =
        metrics.horizontalAdvance(QLocale().toString(QTime(20, 58, 58), QStringLiteral("hh:mm:ss")))
        + metrics.averageCharWidth() * 3;
    // The larger of the sample time's width and the header's own hint wins, so neither a long
    // translation of the header nor wide digits are cut off.
    for (QTreeView *list : {m_peerList, m_deviceList})
        list->header()->resizeSection(0, qMax(timeWidth, list->header()->sectionSizeHint(0)));
    m_clear->setText(HostTr::tr("Clear"));
    updateNotice(m_peerModel, m_peerNotice);
    updateNotice(m_deviceModel, m_deviceNotice);
}

void JournalView::updateNotice(JournalModel *model, QLabel *notice)
{
    // Clearing a model that had dropped rows emits droppedChanged with 0, which leads here and
    // hides the notice again.
    if (model->dropped() == 0) {
        notice->hide();
        notice->clear();
        return;
    }
    notice->setText(HostTr::tr("%1 older entries were dropped; the journal keeps the latest %2.")
                        .arg(model->dropped())
                        .arg(model->limit()));
    notice->show();
}

void JournalView::addPeerCall(const PeerCall &call)
{
    m_peerFeed->add(JournalRow{nowOfDay(), {call.peer, call.line().mid(call.peer.size() + 1)}});
}

void JournalView::clearAll()
{
    m_peerFeed->clear();
    // clear() only marks the feed; flushing now empties the list before this returns, not at a
    // later turn of the event loop.
    m_peerFeed->flush();
    // The device service tells the device list that its journal was cleared.
    DSC_JournalClear();
    // Applies a clear that the callback has put in the feed by now; one that comes later is
    // applied by the flush it posts itself.
    m_deviceFeed->flush();
}
