#include "JournalView.h"

#include "HostText.h"

#include <Peers.h>

#include <devservice/devservice_control.h>

#include <QtCore/QTime>
#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <cstring>

namespace {

// Journal texts are fixed-size C fields: read up to the terminator or the field's end.
template <size_t N>
QString cField(const char (&field)[N])
{
    return QString::fromUtf8(field, static_cast<qsizetype>(strnlen(field, N)));
}

QTreeWidget* makeList(QWidget* parent, const char* name)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->header()->setStretchLastSection(true);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return list;
}

void appendRow(QTreeWidget* list, const QStringList& columns)
{
    // QTreeWidgetItem texts are plain: numbers and names from the device show as typed.
    auto* item = new QTreeWidgetItem(list, columns);
    item->setToolTip(columns.size() - 1, columns.constLast());
    list->scrollToItem(item);
}

} // namespace

JournalView::JournalView(PeerJournal* journal, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DialBridgeHost_Journal"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_tabs = new QTabWidget(this);
    m_peers = makeList(m_tabs, "DialBridgeHost_PeerJournal");
    m_peers->setColumnCount(3);
    m_device = makeList(m_tabs, "DialBridgeHost_DeviceJournal");
    m_device->setColumnCount(4);
    m_tabs->addTab(m_peers, QString());
    m_tabs->addTab(m_device, QString());
    layout->addWidget(m_tabs);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_clear = new QPushButton(this);
    buttons->addWidget(m_clear);
    layout->addLayout(buttons);
    connect(m_clear, &QPushButton::clicked, this, &JournalView::clearAll);

    if (journal) {
        for (const PeerCall& call : journal->calls())
            addPeerCall(call);
        connect(journal, &PeerJournal::added, this, &JournalView::addPeerCall);
    }

    m_poll = new QTimer(this);
    m_poll->setInterval(400);
    connect(m_poll, &QTimer::timeout, this, &JournalView::pollDevice);
    m_poll->start();

    retranslate();
}

void JournalView::retranslate()
{
    m_tabs->setTabText(0, hostText("Host and peers"));
    m_tabs->setTabText(1, hostText("Device service"));
    m_peers->setHeaderLabels(
        {hostText("Time"), hostText("Peer"), hostText("Request")});
    m_device->setHeaderLabels(
        {hostText("Time"), hostText("Function"), hostText("Arguments"), hostText("Status")});
    m_clear->setText(hostText("Clear"));
}

void JournalView::addPeerCall(const PeerCall& call)
{
    const QString line = call.line();
    const QString request = line.mid(call.peer.size() + 1);
    appendRow(m_peers, {QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), call.peer,
                        request});
}

void JournalView::pollDevice()
{
    int count = 0;
    if (DSC_JournalCount(&count) != DSC_OK)
        return;
    if (count < m_deviceSeen)
        m_deviceSeen = 0; // cleared elsewhere
    const QString now = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    for (int i = m_deviceSeen; i < count; ++i) {
        DSC_JOURNAL_ENTRY entry{};
        if (DSC_JournalEntry(i, &entry) != DSC_OK)
            break;
        appendRow(m_device, {now, cField(entry.function), cField(entry.arguments),
                             QString::number(entry.status)});
        m_deviceSeen = i + 1;
    }
}

void JournalView::clearAll()
{
    m_peers->clear();
    m_device->clear();
    DSC_JournalClear();
    m_deviceSeen = 0;
}
