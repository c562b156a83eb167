/*
 * Builds, lays out, shows and tears down the call log window, and holds the helpers that its icon,
 * selection and read-marking code shares. The visible widgets hang under m_callLogWidget, a
 * separate container that ShowWindow moves into the host's frame; the CallLogDlg object itself
 * receives the signals. Control runs from the constructor, which makes the parts, through Init,
 * which fills and joins them, to AddListener, which connects them and needs the list that Init put
 * on show. The tree picks the list kind kept in m_currentLogType, and the record data comes from
 * the CallLogLogic singleton, which the destructor destroys too.
 */
#include "CallLogDlg.h"

#include "CallLogTableWidget.h"
#include "CallLogTrace.h"
#include "CallTextEdit.h"
#include "GridDelegateLayout.h"

#include <host/CommonUtils.h>
#include <host/PeerInterfaces.h>
#include <host/PluginIds.h>
#include <host/Startup.h>

#include <QAction>
#include <QShortcut>
#include <QtCore/QFileInfo>
#include <QtCore/QItemSelection>
#include <QtCore/QThreadPool>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <algorithm>

namespace {

constexpr int kTreeSlack = 8;         // pixels beyond the widest item
constexpr int kItemMargins = 12;      // an item's margins around and between its icon and text
constexpr int kRightPanelWidth = 500; // the lists' share before the window has a size

} // namespace

CallLogDlg *CallLogDlg::s_instance = nullptr;

// Made on first use and without a lock, so calls belong on the GUI thread, where widgets have to
// live anyway. After Destroy the next call makes a fresh window, which needs Init and AddListener
// again.
CallLogDlg *CallLogDlg::GetInstance()
{
    if (!s_instance)
        s_instance = new CallLogDlg();
    return s_instance;
}

void CallLogDlg::Destroy()
{
    if (s_instance) {
        CallLogDlg *window = s_instance;
        // Cleared before the delete, so code reached from the destructor cannot get the dying
        // window back through GetInstance.
        s_instance = nullptr;
        delete window;
    }
}

// Makes the parts but does not arrange them: the layouts, splitters and panes have no parent until
// setWidgetLayout joins them. The shortcuts are children of the container rather than of this
// object, since the container is what gets shown in the host's frame.
CallLogDlg::CallLogDlg()
    : QWidget(nullptr, Qt::WindowFlags())
{
    m_callLogWidget = new QWidget();
    // No list is on show yet, so code that uses this pointer has to allow for null.
    m_callLogTable = nullptr;
    m_callRecordDetailsEdit = new CallTextEdit(m_callLogWidget);
    m_callRecordMenuTree = new QTreeWidget(m_callLogWidget);
    m_rootItem = new QTreeWidgetItem(m_callRecordMenuTree, 0);
    // The three call kinds hang under the root item, so the tree owns all four items and deletes
    // them with itself.
    m_receivedItem = new QTreeWidgetItem(m_rootItem, 0);
    m_missedItem = new QTreeWidgetItem(m_rootItem, 0);
    m_dialedItem = new QTreeWidgetItem(m_rootItem, 0);
    m_mainLayout = new QHBoxLayout();
    m_rightPanelLayout = new QVBoxLayout();
    m_rightPanelWidget = new QWidget();
    m_treePanelSplitter = new QSplitter(Qt::Horizontal);
    m_tablePreviewSplitter = new QSplitter(Qt::Vertical);
    m_toolBarWidget = new QWidget();
    m_toolBarButtonGroup = nullptr;
    m_gridDelegate = new GridDelegateLayout();
    m_shortcutCall = new QShortcut(m_callLogWidget);
    m_shortcutVideoCall = new QShortcut(m_callLogWidget);
    m_shortcutSendSms = new QShortcut(m_callLogWidget);
    m_shortcutSaveNumber = new QShortcut(m_callLogWidget);
    m_shortcutDelete = new QShortcut(m_callLogWidget);
    m_shortcutClear = new QShortcut(m_callLogWidget);
    m_shortcutCtrlA = new QShortcut(m_callLogWidget);
    m_callLogLogic = CallLogLogic::Instance();
    m_pluginLibraryPath = CommonUtils::GetPluginLibraryPath();
}

// Teardown goes from the users to what they use: the name refresh and the release thread stop
// first, then the lists go, then the data service, and the widgets last, children before their
// parents.
CallLogDlg::~CallLogDlg()
{
    CALLLOG_TRACE(lcCallLogWindow);
    endNameRefresh();
    // What the release thread still frees shares icons with the window's own.
    if (m_releasePool)
        m_releasePool->waitForDone();
    deleteToolBarObjects();
    // List cells lead to call records, so the lists are released while the data service still
    // exists.
    releaseTable();
    CallLogLogic::Destroy();
    m_callLogLogic = nullptr;

    // Guarded members are null already when their widget went with the host's frame.
    auto drop = [](auto &object) {
        // Deleting null does nothing, so a widget that the host's frame already took with it
        // passes through here without a second delete.
        delete object;
        object = nullptr;
    };
    drop(m_callRecordDetailsEdit);
    drop(m_gridDelegate);
    drop(m_callRecordMenuTree);
    m_rootItem = m_receivedItem = m_missedItem = m_dialedItem = nullptr; // went with the tree
    drop(m_mainLayout);
    drop(m_rightPanelLayout);
    // A child of the right-hand pane once laid out; a window that never ran Init owns it.
    if (m_tablePreviewSplitter && !m_tablePreviewSplitter->parent())
        delete m_tablePreviewSplitter;
    m_tablePreviewSplitter = nullptr;
    // Deleting the pane also deletes the vertical splitter once setWidgetLayout has put it there,
    // which is why the splitter is deleted separately above only while it has no parent.
    drop(m_rightPanelWidget);
    drop(m_treePanelSplitter);
    drop(m_ActionCall);
    drop(m_ActionVideoCall);
    drop(m_ActionSendSms);
    drop(m_ActionSaveNumber);
    drop(m_ActionDelete);
    drop(m_ActionClear);
    drop(m_shortcutCall);
    drop(m_shortcutVideoCall);
    drop(m_shortcutSendSms);
    drop(m_shortcutSaveNumber);
    drop(m_shortcutDelete);
    drop(m_shortcutClear);
    m_shortcutCtrlA = nullptr; // a child of the container
    // Last, because it takes whatever still hangs under it, such as the Ctrl+A shortcut; each
    // child deleted above has already removed itself from its parent.
    drop(m_callLogWidget);
}

// Fills the lists, builds the tree and the toolbar, joins the widgets and puts the all-calls list
// on show. Run it once per window: another run would append a second pair of preview sizes. The
// result is true even without a data service; the lists are then not filled here.
bool CallLogDlg::Init()
{
    CALLLOG_TRACE(lcCallLogWindow);
    m_commands.setCallSupport(GetCallSupportConfigFromSysSettings());

    if (m_callLogLogic) {
        // The three kinds are read before any list is filled, because the populate methods take
        // their rows from the stores.
        m_callLogLogic->GetRecords(CALL_LOGUI_RECEIVED);
        m_callLogLogic->GetRecords(CALL_LOGUI_DIALED);
        m_callLogLogic->GetRecords(CALL_LOGUI_MISSED);
        populateDialedCallTable();
        populateMissedCallTable();
        populateReceivedCallTable();
        populateAllCallTable();
    }

    // Starting heights of the list and the preview below it; onSplitterMoved replaces them with
    // what the user drags.
    m_tablePreviewSizes.append(500);
    m_tablePreviewSizes.append(180);

    initTree();
    createToolBar();
    setWidgetObjectName();
    setWidgetLayout();
    createRightClicMenuForTextEdit();
    supportShortCutKeys();

    if (m_rootItem) {
        if (m_rootItem->treeWidget())
            m_rootItem->setSelected(true);
        if (m_callRecordMenuTree)
            m_callRecordMenuTree->setCurrentItem(m_rootItem);
        // Loaded by a direct call: the tree's signals are connected only in AddListener, so making
        // the root item current does not bring up its list by itself.
        loadCallLogTreeNode(m_rootItem);
    }

    // The order matters: this sets the tree's share of the splitter, and the next call derives the
    // column width from the tree's resulting viewport. Setting splitter sizes from code emits no
    // splitterMoved, so the second step would not follow by itself.
    fitTreeToItsTexts();
    setCorrectTreeWidthForCallLog();
    if (m_callRecordMenuTree) {
        m_callRecordMenuTree->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        m_callRecordMenuTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    // Comes after the tree, the lists and the toolbar are made, since it names them from their
    // translated texts.
    setAccessibleTexts();
    return true;
}

// The pointers are checked before the first name is set, so a null among them leaves all of these
// objects unnamed rather than some.
void CallLogDlg::setWidgetObjectName()
{
    const std::initializer_list<const QObject *> required = {
        m_callRecordDetailsEdit, m_callRecordMenuTree, m_toolBarWidget,
        m_shortcutCall,          m_shortcutVideoCall,  m_shortcutSendSms,
        m_shortcutSaveNumber,    m_shortcutDelete,     m_shortcutClear};
    for (const QObject *object : required) {
        if (!CALLLOG_REQUIRE(lcCallLogWindow, object))
            return;
    }
    m_callRecordDetailsEdit->setObjectName(QStringLiteral("CallLogUIPlugin_callRecordDetailsEdit"));
    m_callRecordMenuTree->setObjectName(QStringLiteral("CallLogUIPlugin_callRecordMenuTree"));
    m_toolBarWidget->setObjectName(QStringLiteral("CallLogUIPlugin_ToolBarWidget"));
    m_shortcutCall->setObjectName(QStringLiteral("CallLogUIPlugin_shortcutCall"));
    m_shortcutVideoCall->setObjectName(QStringLiteral("CallLogUIPlugin_shortcutVideoCall"));
    m_shortcutSendSms->setObjectName(QStringLiteral("CallLogUIPlugin_shortcutSendSms"));
    m_shortcutSaveNumber->setObjectName(QStringLiteral("CallLogUIPlugin_shortcutSaveNumber"));
    m_shortcutDelete->setObjectName(QStringLiteral("CallLogUIPlugin_shortcutDelete"));
    m_shortcutClear->setObjectName(QStringLiteral("CallLogUIPlugin_shortcutClear"));
}

// Joins the parts and with that hands over ownership: the right-hand pane takes the toolbar and
// the list and preview splitter, the tree splitter takes the tree and that pane, and the container
// takes the tree splitter. The destructor's order relies on this nesting.
void CallLogDlg::setWidgetLayout()
{
    const std::initializer_list<const QObject *> required = {
        m_callRecordDetailsEdit, m_rightPanelLayout, m_rightPanelWidget,
        m_treePanelSplitter,     m_mainLayout,       m_callLogWidget};
    for (const QObject *object : required) {
        if (!CALLLOG_REQUIRE(lcCallLogWindow, object))
            return;
    }
    m_callRecordDetailsEdit->setReadOnly(true);
    m_rightPanelLayout->setSpacing(0);
    m_rightPanelLayout->setContentsMargins(0, 0, 0, 0);
    m_rightPanelLayout->addWidget(m_toolBarWidget, 0, Qt::Alignment());
    m_rightPanelLayout->addWidget(m_tablePreviewSplitter, 0, Qt::Alignment());
    m_rightPanelWidget->setLayout(m_rightPanelLayout);
    // The order of these two calls fixes the indexes, 0 for the tree and 1 for the lists, which
    // the sizes and stretch factors below and fitTreeToItsTexts count on.
    m_treePanelSplitter->addWidget(m_callRecordMenuTree);
    m_treePanelSplitter->addWidget(m_rightPanelWidget);
    // Provisional shares; Init replaces them through fitTreeToItsTexts once the tree has its
    // texts.
    m_treePanelSplitter->setSizes({160, 500});
    // A wider window widens the lists, not the tree (which fits its texts).
    m_treePanelSplitter->setStretchFactor(0, 0);
    m_treePanelSplitter->setStretchFactor(1, 1);
    m_mainLayout->addWidget(m_treePanelSplitter, 0, Qt::Alignment());
    m_mainLayout->setContentsMargins(3, 8, 3, 8);
    m_callLogWidget->setLayout(m_mainLayout);
}

// Connects the widgets and the data service to the window's slots. Call it once, after Init: these
// are plain connections, so a second call would make each slot run twice per signal.
void CallLogDlg::AddListener()
{
    CALLLOG_TRACE(lcCallLogWindow);
    const std::initializer_list<const QObject *> required = {
        m_callRecordDetailsEdit, m_shortcutCall,       m_shortcutVideoCall,
        m_shortcutSendSms,       m_shortcutSaveNumber, m_shortcutClear,
        m_shortcutDelete,        m_callRecordMenuTree, m_callLogLogic};
    for (const QObject *object : required) {
        if (!CALLLOG_REQUIRE(lcCallLogWindow, object))
            return;
    }
    // Qt emits this signal only while the widget's context menu policy is Qt::CustomContextMenu.
    connect(m_callRecordDetailsEdit, &QWidget::customContextMenuRequested, this,
            &CallLogDlg::showTextEditContextMenu);
    connect(m_shortcutCall, &QShortcut::activated, this, &CallLogDlg::onButtonClickedCall);
    connect(m_shortcutVideoCall, &QShortcut::activated, this,
            &CallLogDlg::onButtonClickedVideoCall);
    connect(m_shortcutSendSms, &QShortcut::activated, this, &CallLogDlg::onButtonClickedSendSms);
    connect(m_shortcutSaveNumber, &QShortcut::activated, this,
            &CallLogDlg::onButtonClickedSaveNumber);
    connect(m_shortcutClear, &QShortcut::activated, this, &CallLogDlg::onButtonClickedClear);
    connect(m_shortcutDelete, &QShortcut::activated, this, &CallLogDlg::onButtonClickedDelete);
    // Ctrl+A is optional: it is not among the required pointers, and without it the other
    // connections are still made.
    if (m_shortcutCtrlA)
        connect(m_shortcutCtrlA, &QShortcut::activated, this, &CallLogDlg::onCtrlAPressed);
    connect(m_callLogLogic, &CallLogLogic::getSimStatus, this, &CallLogDlg::OnSimStatusChanged);
    connect(m_callLogLogic, &CallLogLogic::network_Status, this,
            &CallLogDlg::OnNetworkStatusChanged);
    connect(m_callLogLogic, &CallLogLogic::addCallLogRecord, this, &CallLogDlg::OnAddNewRecord);
    connect(m_callLogLogic, &CallLogLogic::updateRecord, this, &CallLogDlg::OnUpdateRecord);
    connect(m_callLogLogic, &CallLogLogic::upDateTableAfterSave, this,
            &CallLogDlg::upDateTableAfterSaveNumber);
    connect(m_tablePreviewSplitter, &QSplitter::splitterMoved, this, &CallLogDlg::onSplitterMoved);
    connect(m_callRecordMenuTree, &QTreeWidget::itemClicked, this, &CallLogDlg::onTreeNodeClick);
    connect(m_callLogLogic, &CallLogLogic::PBReady, this, &CallLogDlg::OnPhoneBookReady);
    // Needed beside itemClicked, because the arrow keys change the current item without a click.
    connect(m_callRecordMenuTree, &QTreeWidget::currentItemChanged, this,
            &CallLogDlg::onCurrentItemChanged);
    connect(m_treePanelSplitter, &QSplitter::splitterMoved, this,
            &CallLogDlg::OnSplitterMovedOfTreePanel);
    // A second slot on the same signal: Qt runs slots in the order they were connected, so
    // onTreeNodeClick has finished before onTreeClicked starts.
    connect(m_callRecordMenuTree, &QTreeWidget::itemClicked, this, &CallLogDlg::onTreeClicked);
    // Only the list shown now (the all-calls list right after Init) reports cell clicks.
    if (m_callLogTable)
        connect(m_callLogTable, &QTableWidget::cellClicked, this, &CallLogDlg::onClickCallTableRow);
}

// Puts the container into the host's frame at rect, given in the frame's coordinates. From then on
// the frame owns the container and may delete it.
void CallLogDlg::ShowWindow(QWidget *frame, const QRect &rect)
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogWidget))
        return;
    m_callLogWidget->setObjectName(QStringLiteral("CallLogUIPlugin_callLogWidget"));
    // Changing the parent hides a widget, so the show() at the end is needed even when the
    // container was visible before.
    m_callLogWidget->setParent(frame, Qt::WindowFlags());
    m_callLogWidget->resize(rect.size());
    m_callLogWidget->move(rect.topLeft());
    // The container is still hidden here; Qt remembers the request and gives the tree the focus
    // once it is shown.
    if (m_callRecordMenuTree)
        m_callRecordMenuTree->setFocus(Qt::OtherFocusReason);
    m_callLogWidget->setContentsMargins(4, 0, 4, 0);
    m_callLogWidget->setMouseTracking(true);
    m_callLogWidget->show();
}

// Changes the geometry only, with rect in the frame's coordinates. The stretch factors pass added
// width to the lists: 100 pixels more for the window leave the tree as wide as it was.
void CallLogDlg::FitSize(const QRect &rect)
{
    if (!m_callLogWidget)
        return;
    m_callLogWidget->move(rect.topLeft());
    m_callLogWidget->resize(rect.size());
}

void CallLogDlg::Hide()
{
    if (m_callLogWidget)
        m_callLogWidget->hide();
}

// True in every state, before Init and after Hide as well.
bool CallLogDlg::CheckWindow()
{
    return true;
}

void CallLogDlg::unSDKRegisterEvent()
{
    qCDebug(lcCallLogWindow, "%s: %s called", __FILE__, "unSDKRegisterEvent");
    if (m_callLogLogic)
        m_callLogLogic->unSDKRegisterEvent();
    qCDebug(lcCallLogWindow, "%s: %s exit", __FILE__, "unSDKRegisterEvent");
}

// Keeps the heights the user dragged. All sizes are read back from the splitter, so the handle's
// position and index are not needed.
void CallLogDlg::onSplitterMoved(int pos, int index)
{
    Q_UNUSED(pos);
    Q_UNUSED(index);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_tablePreviewSplitter))
        return;
    m_tablePreviewSizes = m_tablePreviewSplitter->sizes();
}

// Dragging changes the tree's viewport, so the column width and the tooltips are worked out again.
void CallLogDlg::OnSplitterMovedOfTreePanel(int pos, int index)
{
    Q_UNUSED(pos);
    Q_UNUSED(index);
    setCorrectTreeWidthForCallLog();
}

// Resets the column to the viewport and then lets each item widen it. Without the reset the column
// could never shrink. With a viewport of 150 and items needing 120, 180 and 160, the width goes
// 150, 180, 180.
void CallLogDlg::setCorrectTreeWidthForCallLog()
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callRecordMenuTree))
        return;
    // The column spans what the tree shows, so only a text wider than that scrolls.
    m_callRecordMenuTree->setColumnWidth(0, m_callRecordMenuTree->viewport()->width());
    for (QTreeWidgetItemIterator it(m_callRecordMenuTree); *it; ++it)
        setTreeColumnWidthCallLog(*it);
}

// Estimates the width an item needs, with two indentation steps more than it has ancestors. A text
// of 6 characters and 60 pixels under one parent, at an indentation of 20, gives 6 + 60 + 20 * 3 =
// 126.
int CallLogDlg::treeItemNeededWidth(const QTreeWidgetItem *item) const
{
    const QString text = item->text(0);
    const QVariant fontData = item->data(0, Qt::FontRole);
    // An item without a font of its own is measured in the application's default font, which may
    // differ from the tree's; fitTreeToItsTexts therefore also measures with the tree's font and
    // takes the larger result.
    const QFont font = fontData.isValid() ? fontData.value<QFont>() : QFont();
    const int pixels = QFontMetrics(font).horizontalAdvance(text);
    int ancestors = 0;
    for (QTreeWidgetItem *parent = item->parent(); parent; parent = parent->parent())
        ++ancestors;
    const int indentation = m_callRecordMenuTree ? m_callRecordMenuTree->indentation() : 0;
    // The character count is added on top of the pixel width as a little slack.
    return int(text.size()) + pixels + indentation * (ancestors + 2);
}

void CallLogDlg::fitTreeToItsTexts()
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callRecordMenuTree, m_treePanelSplitter))
        return;
    QTreeWidget *tree = m_callRecordMenuTree;
    // Applies the style now, as the tree may not have been shown yet and its font, icon size and
    // frame width could still change.
    tree->ensurePolished();
    // The widest item as the tree draws it (indentation, icon and text) and as the column
    // grows for it (setTreeColumnWidthCallLog), the frame around it and a vertical scroll bar
    // should one appear.
    const QSize icon = tree->iconSize().isValid()
                           ? tree->iconSize()
                           : QSize(tree->style()->pixelMetric(QStyle::PM_SmallIconSize),
                                   tree->style()->pixelMetric(QStyle::PM_SmallIconSize));
    int widest = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // Starts at 1 so that a top-level item counts one indentation step as well.
        int depth = 1;
        for (QTreeWidgetItem *parent = (*it)->parent(); parent; parent = parent->parent())
            ++depth;
        // For a child with a 60 pixel text, an indentation of 20 and a 16 pixel icon: 40 + 16 + 12
        // + 60 = 128. If treeItemNeededWidth gives 126 for it, 128 counts.
        const int drawn = tree->indentation() * depth + icon.width() + kItemMargins
                          + tree->fontMetrics().horizontalAdvance((*it)->text(0));
        widest = std::max({widest, drawn, treeItemNeededWidth(*it)});
    }
    const int fit =
        widest + 2 * tree->frameWidth()
        + (tree->verticalScrollBar()->isVisible() ? tree->verticalScrollBar()->width() : 0)
        + kTreeSlack;
    // Anything but two panes means setWidgetLayout has not joined the tree and the lists, so there
    // is nothing to share out.
    QList<int> sizes = m_treePanelSplitter->sizes();
    if (sizes.size() != 2)
        return;
    const int total = sizes.at(0) + sizes.at(1);
    if (total <= 0) {
        sizes = {fit, kRightPanelWidth};
    } else {
        // The tree gets its fit but never more than there is: of 700 pixels with a fit of 138 the
        // lists keep 562, while of 100 the tree takes all and the lists get 0, not a negative
        // size.
        sizes = {std::min(fit, total), std::max(0, total - fit)};
    }
    m_treePanelSplitter->setSizes(sizes);
}

// Only ever widens the column; setCorrectTreeWidthForCallLog does the narrowing beforehand.
void CallLogDlg::setTreeColumnWidthCallLog(QTreeWidgetItem *item)
{
    if (!CALLLOG_REQUIRE(lcCallLogWindow, item))
        return;
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callRecordMenuTree))
        return;
    const QString text = item->text(0);
    const int needed = treeItemNeededWidth(item);
    const int columnWidth = m_callRecordMenuTree->columnWidth(0);
    // Measured against the whole tree, not the column. The empty string removes a tooltip left
    // from a narrower tree or a longer text.
    item->setToolTip(0, needed > m_callRecordMenuTree->width() ? text : QString());
    if (columnWidth < needed)
        m_callRecordMenuTree->setColumnWidth(0, needed);
}

// Not just a query: it stores the kind in m_currentLogType, which getUnreadMissedCallCount reads.
// Null or an unknown item leaves the last kind in place and returns it.
int CallLogDlg::getCallLogOfTreeSelected(QTreeWidgetItem *item)
{
    if (item) {
        if (item == m_rootItem)
            m_currentLogType = CALL_LOGUI_ALL;
        else if (item == m_receivedItem)
            m_currentLogType = CALL_LOGUI_RECEIVED;
        else if (item == m_missedItem)
            m_currentLogType = CALL_LOGUI_MISSED;
        else if (item == m_dialedItem)
            m_currentLogType = CALL_LOGUI_DIALED;
    }
    return m_currentLogType;
}

// Counts unread calls through the rows of the missed-calls list, even when the all-calls list is
// on show. The received and dialed lists show no missed calls, so for them the answer is 0.
int CallLogDlg::getUnreadMissedCallCount()
{
    if (m_currentLogType != CALL_LOGUI_ALL && m_currentLogType != CALL_LOGUI_MISSED)
        return 0;
    CallLogTableWidget *missed = m_callLogTables.value(CALL_LOGUI_MISSED, nullptr);
    if (!m_callLogLogic || !missed)
        return 0;
    const int n = int(m_callLogLogic->missedRecords().size());
    int count = 0;
    for (int row = 0; row < n; ++row) {
        const CallLogRecord *record = CallLogTableItem::recordOf(missed->item(row, 0));
        if (record && record->isUnread)
            ++count;
    }
    return count;
}

// --- Shared helpers ---

int CallLogDlg::selectedRowCount() const
{
    if (!m_callLogTable)
        return 0;
    return m_callLogTable->selectedRowCount();
}

// Turns the selection into sorted row numbers without duplicates. Ranges 5-6 and 2-3 plus another
// cell in row 5 give 5, 6, 2, 3, 5, then sorted 2, 3, 5, 5, 6, and finally 2, 3, 5, 6.
QList<int> CallLogDlg::collectSelectedRows() const
{
    QList<int> rows;
    if (!m_callLogTable)
        return rows;
    // From the selection's ranges: no look-up of each cell's row.
    const QItemSelection selection = m_callLogTable->selectionModel()
                                         ? m_callLogTable->selectionModel()->selection()
                                         : QItemSelection();
    qsizetype count = 0;
    // An upper bound for the reserve: ranges in different columns can cover the same row.
    for (const QItemSelectionRange &range : selection)
        count += range.height();
    rows.reserve(count);
    for (const QItemSelectionRange &range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.append(row);
    }
    // One range (a whole list chosen) or ranges in order need no sort.
    if (!std::is_sorted(rows.cbegin(), rows.cend()))
        std::sort(rows.begin(), rows.end());
    // std::unique drops only neighbouring duplicates, so the rows have to be in order by now.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

CallLogTableWidget *CallLogDlg::placeholderTable() const
{
    const QString name = QString::fromLatin1(CallLogUi::EmptyTableName);
    CallLogTableWidget *table = nullptr;
    if (m_callLogWidget)
        table = m_callLogWidget->findChild<CallLogTableWidget *>(name);
    // The container is not a child of this object, so the two searches cover different widget
    // trees.
    if (!table)
        table = findChild<CallLogTableWidget *>(name);
    return table;
}

QString CallLogDlg::resourcePath(const QString &file) const
{
    return CallLogUi::resourcePath(m_pluginLibraryPath, file);
}

bool CallLogDlg::isRightToLeft()
{
    return QGuiApplication::layoutDirection() != Qt::LeftToRight;
}

QIcon CallLogDlg::iconFromFile(const QString &path, bool mirror)
{
    // QIcon finds a high-density variant by itself when given a file name; the mirrored icon is
    // made from images, so below that variant has to be added by hand.
    if (!mirror)
        return QIcon(path);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(QImage(path).mirrored(true, false)));
    // Keep the sharp variant for high-density screens when there is one.
    const QFileInfo info(path);
    const QString doubled = info.path() + QLatin1Char('/') + info.completeBaseName()
                            + QStringLiteral("@2x.") + info.suffix();
    if (QFileInfo::exists(doubled)) {
        QPixmap pixmap = QPixmap::fromImage(QImage(doubled).mirrored(true, false));
        // Makes a 32 by 32 pixel image count as 16 by 16, the same logical size as the plain one.
        pixmap.setDevicePixelRatio(2.0);
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Works in the order device, record, cell, so a refusal by the device leaves record and cell
// untouched. A run passes its icon in, which saves finding it for each record.
bool CallLogDlg::markRecordRead(CallLogRecord *record, QTableWidgetItem *item, const ReadIcon *run)
{
    // A record already marked returns false, so a caller that counts the true results counts a
    // call once.
    if (!record || record->logType != CALL_LOGUI_MISSED || !record->isUnread)
        return false;
    // The device first: a call it keeps unread stays unread here too, and is not counted.
    if (!m_callLogLogic || !m_callLogLogic->UpDateSdk(record->id))
        return false;
    record->iconPath =
        run ? run->path
            : CallLogUi::resourcePath(CommonUtils::GetPluginLibraryPath(), CallLogUi::ReadIconFile);
    record->isUnread = false;
    // Without a cell the record is still marked, and that counts as success.
    if (!item)
        return true;
    const QIcon icon = run ? run->icon : plainRecordIcon(record->iconPath);
    // A list cell takes the icon without the model's notice, whose look-up of the cell walks
    // the rows once rows were put in; its list repaints instead.
    if (item->type() == CallLogTableItem::ItemType
        && static_cast<CallLogTableItem *>(item)->setIconQuietly(icon)) {
        // In a run no cell repaints its list, as the caller does that once at the end.
        QTableWidget *table = run ? nullptr : item->tableWidget();
        if (table)
            table->viewport()->update();
    } else {
        // Taken for cells of another type, for which the cast above would not be valid, and for
        // those that did not take the icon quietly; setData notifies the model, which repaints the
        // cell.
        item->setData(Qt::DecorationRole, icon);
    }
    return true;
}

// Reaches the host's notification service in three steps, container, plug-in and interface; a null
// at one of them ends the method with false and nothing sent.
bool CallLogDlg::notifyMissedCallsRead(int count)
{
    IPluginContainer *container = Startup::GetPluginContainer();
    if (!CALLLOG_REQUIRE(lcCallLogWindow, container))
        return false;
    QObject *plugin = container->GetPlugin(QLatin1String(HostIds::NotifyServiceClsid),
                                           HostIds::NotifyServiceCode);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, plugin))
        return false;
    // The cast gives null when the plug-in does not implement INotifyService.
    auto *service = qobject_cast<INotifyService *>(plugin);
    if (!CALLLOG_REQUIRE(lcCallLogWindow, service))
        return false;
    // The result of true means that the message was handed to the service, not that the status bar
    // acted on it.
    service->Send(QLatin1String(HostIds::StatusBarClsid), HostNotify::MissedCallsRead, count, 0);
    return true;
}
