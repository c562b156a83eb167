// The call kind tree: which list the window shows.

#include "CallLogDlg.h"

#include "CallLogTableWidget.h"
#include "CallLogTrace.h"
#include "CallTextEdit.h"
#include "GridDelegateLayout.h"

#include <host/CommonUtils.h>
#include <host/PeerInterfaces.h>
#include <host/PluginIds.h>
#include <host/Startup.h>

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTreeWidget>

namespace {

// Fetches a plugin from the host and casts it to the wanted interface. The result is null both
// when the plugin is absent and when it does not implement the interface, so callers need a single
// test. The container itself is not tested and must not be null.
template<typename Interface>
Interface *peerInterface(IPluginContainer *container, const char *clsid, int code)
{
    QObject *plugin = container->GetPlugin(QLatin1String(clsid), code);
    return plugin ? qobject_cast<Interface *>(plugin) : nullptr;
}

} // namespace

// One row of the table that ties a tree item to its text key, its icon and its list kind. Setup,
// icons, translation and the search for a kind all read this table, so they cannot disagree.
struct CallLogDlg::TreeEntry
{
    // A pointer to member and not to an item: the table is static and shared, and each dialog
    // reaches its own item with this->*entry.item.
    QTreeWidgetItem *CallLogDlg::*item;
    const char *key;
    const char *icon;
    // The key into m_callLogTables, not the code that the host passes to SelectTreeNode.
    int kind;
};

// In the order on screen: root first, then its three children.
const CallLogDlg::TreeEntry CallLogDlg::kTreeEntries[TreeEntryCount] = {
    {&CallLogDlg::m_rootItem, "IDS_CALLLOG_ROOT_ITEM", CallLogUi::RootIconFile, CALL_LOGUI_ALL},
    {&CallLogDlg::m_receivedItem, "IDS_CDRADIO_ANSWERRECORD", CallLogUi::ReceivedIconFile,
     CALL_LOGUI_RECEIVED},
    {&CallLogDlg::m_missedItem, "IDS_CDRADIO_UNANSWERRECORD", CallLogUi::MissedIconFile,
     CALL_LOGUI_MISSED},
    {&CallLogDlg::m_dialedItem, "IDS_CDRADIO_CALLRECORD", CallLogUi::DialedIconFile,
     CALL_LOGUI_DIALED},
};

// Sets the tree's behaviour, then fills in the texts and icons from kTreeEntries. All four items
// must exist before the call, because the loop uses them without a further test.
void CallLogDlg::initTree()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callRecordMenuTree, m_rootItem, m_receivedItem,
                         m_missedItem, m_dialedItem))
        return;
    QTreeWidget *tree = m_callRecordMenuTree;
    tree->setTextElideMode(Qt::ElideNone);
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tree->setSelectionBehavior(QAbstractItemView::SelectItems);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setMinimumWidth(1);
    tree->setColumnWidth(0, 140);
    tree->setContextMenuPolicy(Qt::PreventContextMenu);
    // A view does not take ownership of its delegate, so m_gridDelegate has to outlive the tree's
    // use of it.
    tree->setItemDelegate(m_gridDelegate);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(false);
    tree->setExpandsOnDoubleClick(true);
    // The root has no expander, so a collapsed root could not be opened again: the user
    // cannot collapse or expand the items (double click, Left, Right, "-", "*").
    tree->setItemsExpandable(false);

    for (const TreeEntry &entry : kTreeEntries) {
        QTreeWidgetItem *item = this->*entry.item;
        // The view keeps the expanded state, so an item that is not in a tree has nowhere to store
        // it. The ban on expanding set above applies to the user, not to this call.
        if (item->treeWidget())
            item->setExpanded(true);
        item->setText(0, getLanguageString(QString::fromLatin1(entry.key)));
        item->setSizeHint(0, QSize(25, 20));
    }
    setIconsToTree();
}

void CallLogDlg::setIconsToTree()
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_receivedItem, m_missedItem, m_dialedItem, m_rootItem))
        return;
    // The icons are mirrored when they are loaded, so a change of layout direction shows only
    // after this method has run again.
    const bool mirror = isRightToLeft();
    // Received, missed, dialled, then the root.
    for (int i : {1, 2, 3, 0}) {
        const TreeEntry &entry = kTreeEntries[i];
        (this->*entry.item)
            ->setIcon(0, iconFromFile(resourcePath(QString::fromLatin1(entry.icon)), mirror));
    }
}

// Must run after the language has switched. The texts and icons are set first, because the width
// is then fitted to the new texts.
void CallLogDlg::setTreeLanguage()
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_rootItem, m_receivedItem, m_missedItem, m_dialedItem))
        return;
    for (const TreeEntry &entry : kTreeEntries)
        (this->*entry.item)->setText(0, getLanguageString(QString::fromLatin1(entry.key)));
    setIconsToTree();
    fitTreeToItsTexts();
    setCorrectTreeWidthForCallLog();
}

// Puts the list of a tree item on show. It takes the preview and all the lists out of the
// splitter, drops the old placeholder, finds the list for the item's text and adds that list and
// the preview back in order. Then m_callLogTable points at the list on show, and commands, focus
// order and preview are brought in line with it.
void CallLogDlg::loadCallLogTreeNode(QTreeWidgetItem *item)
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, item, m_callRecordDetailsEdit))
        return;
    m_currentLogType = getCallLogOfTreeSelected(item);

    // Clearing the parent takes a widget out of the splitter and hides it. The lists that are not
    // added back below stay without a parent, so no parent widget will delete them.
    m_callRecordDetailsEdit->setParent(nullptr);
    // The loop relies on the kinds being consecutive numbers from received up to all. Kinds
    // without a table are skipped.
    for (int kind = CALL_LOGUI_RECEIVED; kind <= CALL_LOGUI_ALL; ++kind) {
        if (CallLogTableWidget *table = m_callLogTables.value(kind, nullptr))
            table->setParent(nullptr);
    }
    // A placeholder is made for each showing of a kind without records; the old one goes.
    if (CallLogTableWidget *placeholder = placeholderTable()) {
        // deleteLater acts only once control is back in the event loop. Until then the old
        // placeholder would still sit in the splitter beside the new list, so it is detached at
        // once.
        placeholder->setParent(nullptr);
        // Other methods take a non-null m_callLogTable as usable, so it must not go on pointing at
        // a table that is about to be deleted.
        if (m_callLogTable == placeholder)
            m_callLogTable = nullptr;
        placeholder->deleteLater();
    }

    // The kind is found by the item's text, so it follows the language of the texts.
    const QString text = item->text(0);
    // Stays in force when no text matches, for example when the item still shows the former
    // language: the full list is then shown.
    int kind = CALL_LOGUI_ALL;
    for (const TreeEntry &entry : kTreeEntries) {
        if (text == getLanguageString(QString::fromLatin1(entry.key))) {
            kind = entry.kind;
            break;
        }
    }
    CallLogTableWidget *table = m_callLogTables.value(kind, nullptr);
    if (!table)
        table = createEmptyTable();
    if (!CALLLOG_REQUIRE(lcCallLogWindow, table))
        return;

    // The order of the two calls fixes the order in the splitter: the list has index 0 and the
    // preview index 1. setSizes hands out m_tablePreviewSizes by that index, and it comes after
    // both calls because adding a widget changes the sizes.
    m_tablePreviewSplitter->addWidget(table);
    m_tablePreviewSplitter->addWidget(m_callRecordDetailsEdit);
    // Losing the parent hid both widgets, so they are shown explicitly.
    table->show();
    m_callRecordDetailsEdit->show();
    m_tablePreviewSplitter->setSizes(m_tablePreviewSizes);
    m_callLogTable = table;

    table->setWordWrap(false);
    // Row -1 names no cell, so no cell is current afterwards. This has to come before the commands
    // are applied, as their rule counts the selection.
    table->setCurrentCell(-1, 0);
    // Nothing is selected in a list just put on show: at most clear is allowed.
    m_commands.applyAll();
    setFocusOrder();
    loadPreviewOnTreeNodeClick(text);

    // The cell is null when the list has no rows, and then there is nothing to scroll to.
    if (QTableWidgetItem *first = table->item(0, 0))
        table->scrollToItem(first, QAbstractItemView::PositionAtTop);
    else
        CALLLOG_ARG_NULL(lcCallLogWindow); // an empty list
}

void CallLogDlg::onCurrentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    Q_UNUSED(previous);
    // The tree reports a null item when nothing is current any more. The list on show then stays.
    if (current)
        loadCallLogTreeNode(current);
    if (isRightToLeft() && m_callRecordMenuTree)
        m_callRecordMenuTree->repaint();
}

void CallLogDlg::onTreeClicked(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column);
    // A click on the current item changes no current item; this reloads its list.
    loadCallLogTreeNode(item);
}

// Reloads only the preview for the item; the list in the splitter is not exchanged.
void CallLogDlg::onTreeNodeClick(QTreeWidgetItem *item)
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, item))
        return;
    loadPreviewOnTreeNodeClick(item->text(0));
}

// Shows the list for a code from the host: 1 is missed, 2 is dialled and 3 is received. The old
// highlight is removed before the code is looked at, so with any other code no item is highlighted
// and the list stays as it was.
void CallLogDlg::SelectTreeNode(int code)
{
    qCDebug(lcCallLogWindow, "%s: %s: %d: Enter %d", __FILE__, "SelectTreeNode", __LINE__, code);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_missedItem, m_dialedItem, m_receivedItem,
                         m_callRecordMenuTree))
        return;
    QTreeWidgetItem *current = m_callRecordMenuTree->currentItem();
    if (!CALLLOG_REQUIRE(lcCallLogWindow, current))
        return;
    current->setSelected(false);
    m_callRecordMenuTree->clearSelection();
    m_callRecordMenuTree->repaint();

    // The host's codes, not the list kinds.
    QTreeWidgetItem *target = nullptr;
    switch (code) {
    case 1:
        target = m_missedItem;
        break;
    case 2:
        target = m_dialedItem;
        break;
    case 3:
        target = m_receivedItem;
        break;
    default:
        return;
    }
    // The current item stays where it was; only the highlight and the list move.
    target->setSelected(true);
    // setSelected does not change the current item, so the tree sends no change signal and the
    // list has to be loaded by hand.
    loadCallLogTreeNode(target);
    loadPreviewOnTreeNodeClick(target->text(0));
}

// Brings the call log to the front with the missed calls on show. Mini mode asks the mini frame to
// show the plugin; otherwise the main frame is shown first and the layout then shows the plugin in
// it. Both ways meet at the tree, and at the end the host's menu and toolbar are told to mark this
// plugin.
void CallLogDlg::launchCallLog()
{
    CALLLOG_START_OF(lcCallLogWindow);
    const QString pluginName = QLatin1String(CallLogUi::PluginName);

    IPluginContainer *container = nullptr;
    if (CommonUtils::IsMiniMode()) {
        container = Startup::GetPluginContainer();
        if (!CALLLOG_REQUIRE(lcCallLogWindow, container))
            return;
        // Without a mini frame service the method goes on and still selects the missed calls. In
        // the other branch a missing main frame ends it.
        if (auto *frame = peerInterface<IMiniFrameUIService>(container, HostIds::MiniFrameClsid,
                                                             HostIds::MiniFrameCode))
            frame->ShowPlugin(QLatin1String(HostIds::CallLogClsid));
    } else {
        ILayoutPlugin *layout = CommonUtils::GetLayoutPlugin();
        container = Startup::GetPluginContainer();
        if (!CALLLOG_REQUIRE(lcCallLogWindow, container))
            return;
        QObject *plugin =
            container->GetPlugin(QLatin1String(HostIds::MainFrameClsid), HostIds::MainFrameCode);
        if (!plugin) {
            qCDebug(lcCallLogWindow, "%s :%s: %s: fail to get plugin", __FILE__, "launchCallLog",
                    qPrintable(QTime::currentTime().toString()));
            return;
        }
        auto *mainFrame = qobject_cast<IMainFrameUIService *>(plugin);
        if (!mainFrame) {
            qCDebug(lcCallLogWindow, "%s :%s: %s:  pmainFrameUIService NULL", __FILE__,
                    "launchCallLog", qPrintable(QTime::currentTime().toString()));
            return;
        }
        mainFrame->ShowMainFrame();
        // Tested only after ShowMainFrame, so the main window comes up even when there is no
        // layout to show the plugin in.
        if (!layout) {
            CALLLOG_END_OF(lcCallLogWindow);
            return;
        }
        layout->ShowPlugin(pluginName);
        // The menu and toolbar below are looked up through the pointer read here, after the frame
        // and layout have done their work. It is tested again because peerInterface uses it
        // unchecked.
        container = Startup::GetPluginContainer();
        if (!container)
            return;
    }

    if (!m_callRecordMenuTree || !m_callRecordMenuTree->currentItem()) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    // The highlight is moved by hand, as in SelectTreeNode: the current item loses it, the missed
    // item gets it, and the current item itself does not change.
    m_callRecordMenuTree->currentItem()->setSelected(false);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_missedItem))
        return;
    m_missedItem->setSelected(true);
    loadCallLogTreeNode(m_missedItem);
    loadPreviewOnTreeNodeClick(m_missedItem->text(0));

    // The menu and the toolbar are independent of each other. If either is absent, the other is
    // still told.
    if (auto *menu =
            peerInterface<IMainMenuUI>(container, HostIds::MainMenuClsid, HostIds::MainMenuCode))
        menu->SelectPlugin(pluginName);
    if (auto *toolbar = peerInterface<IMainToolbar>(container, HostIds::MainToolbarClsid,
                                                    HostIds::MainToolbarCode))
        toolbar->SelectPlugin(pluginName);
    CALLLOG_END_OF(lcCallLogWindow);
}
