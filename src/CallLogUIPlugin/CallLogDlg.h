#ifndef CALLLOGDLG_H
#define CALLLOGDLG_H

// The call log window. One header, several sources, each named for what it holds:
//
//   CallLogDlg.cpp          construction, Init, widget names and layout, AddListener, ShowWindow,
//                           FitSize, Hide, destruction, splitters and tree column fitting,
//                           getCallLogOfTreeSelected, getUnreadMissedCallCount,
//                           unSDKRegisterEvent, and the shared helpers (record of an item,
//                           selected-row count, icons, read marking, status bar message)
//   CallLogDlgTree.cpp      call kind tree: initTree, icons, texts, loadCallLogTreeNode, the
//                           tree slots, SelectTreeNode, launchCallLog
//   CallLogDlgTable.cpp     list tables: populate*, rows, placeholder table, refills,
//                           updateTable, selection restoring, refresh slots, contact names,
//                           call type texts, releaseTable
//   CallLogDlgToolbar.cpp   toolbar, click dispatch, tooltips, enabling primitives and rules,
//                           status slots, SetCanSendSMS, the lists' selection gestures,
//                           getLanguageString; the rule itself is CallLogCommands
//   CallLogDlgPreview.cpp   record preview, read marking on click, the preview's context menu
//   CallLogDlgActions.cpp   call back, video call, send message, save number, call support
//   CallLogDlgDelete.cpp    delete and clear
//   CallLogDlgMenu.cpp      table context menu, shortcut keys, tooltips with shortcuts, Ctrl+A
//   CallLogDlgLanguage.cpp  SetLanguage, setTableLanguage
//   CallLogDlgNotify.cpp    window side of the host notifications that need more than one call
//   CallLogDlgFocus.cpp     keyboard: focus order between tree, list and preview, the
//                           context menu from the keyboard

#include "CallLogCommands.h"
#include "CallLogConstants.h"
#include "CallLogListOwner.h"
#include "CallLogLogic.h"
#include "CallLogTableWidget.h"

#include <host/ToolBarLogic.h>

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QIcon>
#include <QtGui/QKeySequence>
#include <QtWidgets/QWidget>

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

class CallTextEdit;
class GridDelegateLayout;
class QAction;
class QButtonGroup;
class QHBoxLayout;
class QMenu;
class QShortcut;
class QSplitter;
class QTableWidget;
class QTableWidgetItem;
class QThreadPool;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

class CALLLOG_EXPORT CallLogDlg : public QWidget, public CallLogListOwner
{
    Q_OBJECT

public:
    static CallLogDlg *GetInstance();
    static void Destroy();

    ~CallLogDlg() override;

public slots:
    void OnSimStatusChanged(bool ready);
    void OnNetworkStatusChanged(bool available);
    void loadCallLogTreeNode(QTreeWidgetItem *item);
    void OnModemStatusChanged(bool available);
    bool Init();
    void SetLanguage();
    void OnTBBtnClicked(int id);
    void showTextEditContextMenu(const QPoint &pos);
    void showTableContextMenu(const QPoint &pos);
    void createTableRightClickAction();
    void createActionForMenu(const QString &text, const QString &key, QKeySequence *sequence);
    void onButtonClickedCall();
    void onButtonClickedVideoCall();
    void onButtonClickedSendSms();
    void onButtonClickedSaveNumber();
    void onButtonClickedDelete();
    void onButtonClickedClear();
    void onCallLogItemSelectionChanged();
    void loadPreviewOnTreeNodeClick(const QString &listName);
    void onTableSelectionChanged();
    void onClickCallTableRow(int row);
    void OnAddNewRecord(int kind);
    void OnUpdateRecord(int kind);
    void upDateTableAfterSaveNumber();
    void onSplitterMoved(int pos, int index);
    void onCtrlAPressed();
    void onTreeNodeClick(QTreeWidgetItem *item);
    void OnPhoneBookReady();
    void OnHeaderClicked(int section);
    void onCurrentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void OnSplitterMovedOfTreePanel(int pos, int index);
    void onTreeClicked(QTreeWidgetItem *item, int column);

public:
    // --- Life cycle, called by the plug-in object (CallLogDlg.cpp) ---
    void AddListener();
    void ShowWindow(QWidget *frame, const QRect &rect);
    void FitSize(const QRect &rect);
    void Hide();
    void unSDKRegisterEvent();
    bool CheckWindow();

    // --- Assembly and splitters (CallLogDlg.cpp) ---
    void setWidgetObjectName();
    void setWidgetLayout();
    void setCorrectTreeWidthForCallLog();
    // Gives the tree the width its longest item needs in the current language, the rest of
    // the window to the lists: the same texts always give the same layout.
    void fitTreeToItsTexts();
    int treeItemNeededWidth(const QTreeWidgetItem *item) const;
    void setTreeColumnWidthCallLog(QTreeWidgetItem *item);
    int getCallLogOfTreeSelected(QTreeWidgetItem *item);
    int getUnreadMissedCallCount();

    // --- Call kind tree (CallLogDlgTree.cpp) ---
    void initTree();
    void setIconsToTree();
    void setTreeLanguage();
    void SelectTreeNode(int code);
    void launchCallLog();

    // --- List tables (CallLogDlgTable.cpp) ---
    CallLogTableWidget *createEmptyTable();
    void populateTable(QHash<int, CallLogRecord *> *records, _EN_CALL_LOGUI_TYPE kind);
    void populateReceivedCallTable();
    void populateMissedCallTable();
    void populateDialedCallTable();
    void populateAllCallTable();
    void populateTableRow(CallLogRecord *record, int row, QTableWidget *table);
    void syncCallLogTableWithBuffer(const QHash<int, CallLogRecord *> *records,
                                    _EN_CALL_LOGUI_TYPE kind);
    void syncAllCallTable();
    void updateTable(int kind);
    void selectTableItem(const QList<int> &rows);
    void releaseTable();
    void setCallType();
    void updateNameFromPhoneBook();
    // OnPhoneBookReady's refresh reads the names in slices between which the event loop runs,
    // once a slice has used its time. With reads > 0 a slice does at most that many of one
    // step, whatever the time: names read, records renamed, or rows of a list given their
    // names.
    void setNameRefreshSlice(int reads) { m_nameSliceReads = reads; }
    // True while a phone book refresh waits for its next slice.
    bool nameRefreshPending() const { return m_nameRefresh != nullptr; }

    // --- Record preview (CallLogDlgPreview.cpp) ---
    void setPreviewLanguage();
    void createRightClicMenuForTextEdit();
    // The five-line details of a record, as plain text; the time line stays empty unless
    // withTime is set.
    QString recordPreviewText(const CallLogRecord *record, bool withTime);

    // --- Call, message and save actions (CallLogDlgActions.cpp) ---
    bool checkPluginAvailability(int id);
    int GetCallSupportConfigFromSysSettings();
    QString GetCallNumber();
    void SendSms(const QString &recipients);
    void SaveNumber(const QString &number);

    // --- Delete and clear (CallLogDlgDelete.cpp) ---
    void releaseTableAfterClear(int kind);
    // The cleared kinds' records leave the data service together: the all-calls store is
    // then emptied whole when nothing else is left, instead of record by record per kind.
    void upDateAfterClear(const QList<int> &kinds);
    // Frees what a clear let go of (the cleared cells and records) on the window's release
    // thread, once no list shows them.
    void freeCleared();
    // Runs work on the window's release thread, made on first use; the window waits for it
    // when it goes.
    void releaseOffThread(std::function<void()> work);
    // Asks the user to confirm a delete or a clear (text: its language key); true for Ok.
    bool confirmRemoval(const QString &textKey);
    // The names of these list kinds as the tree shows them, joined for a sentence.
    QString listNames(const QList<int> &kinds);

    // --- Toolbar and command enabling (CallLogDlgToolbar.cpp) ---
    QString getLanguageString(const QString &key);
    // The static QObject::tr(const char*) would win for a literal and translate in the wrong
    // context; deleting it makes such a call fail to compile.
    QString getLanguageString(const char *key) = delete;
    void createToolBar();
    void deleteToolBarObjects();
    bool enableToolBarItem(int id);
    bool disableToolBarItem(int id);
    bool enableItem(int id);
    void setLanguageToToolBarTooltip();
    void enableButtonAfterLanguageChange(int selectedRows);
    void enableToolItemAtTableClick(int selectedRows);
    void enableToolbarItemAtTableClick();
    void enableItems();
    void changeVideoCallStatus();
    void SetCanSendSMS(bool canSend);

    // --- The rule of the six commands (CallLogCommands) ---
    // Whether a command may run now (CallLogCommands::allowed); every handler asks it again.
    bool commandAllowed(int id) const { return m_commands.allowed(id); }

    // --- Keyboard (CallLogDlgFocus.cpp) ---
    // Tab order tree, list on show, preview; the list's Tab leaves the list.
    void setFocusOrder();
    // Shift+F10 and the Menu key: the context menu of the focused list (at its current row)
    // or of the preview.
    void openContextMenuFromKeyboard();

    // --- Context menu and shortcut keys (CallLogDlgMenu.cpp) ---
    void supportShortCutKeys();
    void appendShortcuts();

    // --- Language switching (CallLogDlgLanguage.cpp) ---
    void setTableLanguage();
    // Column widths: the usual ones, or wider where a header's text needs it
    // (CallLogDlgTable.cpp).
    static void fitColumnsToHeaders(QTableWidget *table);
    // Accessible names and descriptions of the tree, the lists, the preview and the toolbar
    // buttons, from their translated texts; run after Init and by SetLanguage.
    void setAccessibleTexts();
    // The tree item that shows a list kind, or null.
    QTreeWidgetItem *treeItemOfKind(int kind) const;
    // The tree item of the list on show, however it was put on show (the host picks a list
    // without moving the tree's current item); the current item when no kind is known.
    QTreeWidgetItem *shownListItem() const;

    // --- Host notifications (CallLogDlgNotify.cpp) ---
    // A phone book change: refreshes the names at once and ends the pending save-number
    // command when one is pending and the window is shown; otherwise changes nothing and
    // returns false, and the caller refreshes at the next showing.
    bool applyPhoneBookChangeNow(bool windowShown);

    // --- Shared helpers (CallLogDlg.cpp) ---
    // Selected cells of the list on show divided by the column count; 0 without a list.
    int selectedRowCount() const;
    // m_pluginLibraryPath + "/plugins/CallLogUIPlugin/" + file.
    QString resourcePath(const QString &file) const;
    // The icon of an image file, mirrored left to right when mirror is set.
    static QIcon iconFromFile(const QString &path, bool mirror);
    // True when the application is laid out right to left.
    static bool isRightToLeft();
    // The read icon of a run of marks, found once for the run; the run's list repaints once
    // at its end.
    struct ReadIcon
    {
        QString path;
        QIcon icon;
    };
    // Marks an unread missed call read: read icon path, flag, the item's icon (not
    // mirrored) and the device. Returns false (and changes nothing) for any other record.
    bool markRecordRead(CallLogRecord *record, QTableWidgetItem *item,
                        const ReadIcon *run = nullptr);
    // Tells the status bar how many missed calls were marked read; false when the host's
    // notification service cannot be reached (logged).
    bool notifyMissedCallsRead(int count);
    // Rows of the selected cells of the list on show, each once, in the table's order.
    QList<int> collectSelectedRows() const;
    // The empty placeholder table that is in the window, if any.
    CallLogTableWidget *placeholderTable() const;
    // Column 0's text: the name, else the number, else the "no number" text.
    QString shownName(const CallLogRecord *record) override;
    // The icon of a record's image file (mirrored under a right-to-left layout): each file is
    // read once per window, not per row.
    QIcon recordIcon(const QString &path) override;
    // The list's word on a press or release (CallLogDlgToolbar.cpp): the commands and the
    // preview follow what the pointer chose.
    bool userChangedSelection(Gesture gesture, int selectedRows) override;
    void emptyPreview() override;
    // The icon of a record's image file as it is, not mirrored; read once per window too.
    QIcon plainRecordIcon(const QString &path);
    // Tells the user that the device refused a removal (text: its language key).
    void showRemovalFailure(const QString &textKey);

private:
    CallLogDlg();

    // Fills the list of kind from its store (the all-calls store for the all-calls list).
    void populateStoredTable(_EN_CALL_LOGUI_TYPE kind);
    // Brings the lists of these kinds, each once, and then the all-calls list, in line with
    // the stores; what the user chose in each list stays chosen. allChoice, when given, is
    // the all-calls list's choice taken before records its rows showed were freed.
    void refreshLists(const QList<int> &kinds,
                      const CallLogTableWidget::Choice *allChoice = nullptr);
    void refreshList(CallLogTableWidget *table, const QHash<int, CallLogRecord *> &records,
                     int kind, const CallLogTableWidget::Choice *chosen = nullptr);
    // refreshLists after a deletion of the records ids: their rows are taken out where that
    // gives what a refill would.
    void refreshListsAfterDelete(const QList<int> &kinds, const QList<int> &ids);
    // After a refresh: the preview and the commands for what is selected now, once.
    void showSelectionAfterRefresh();
    // Asks the data service to re-resolve the contact names of every shown record; false
    // when a row without its first cell stopped the walk.
    bool resolveShownNames();
    // The phone book refresh in slices (see setNameRefreshSlice).
    struct NameRefresh;
    void startNameRefresh(QList<int> ids, bool simChanged);
    void continueNameRefresh();
    bool showRefreshedNames(NameRefresh *job, int rows);
    void endNameRefresh();

    // The window's state; the tests reach it through CallLogDlgProbe (tests/support).
    friend class CallLogDlgProbe;

    // The widgets live in the host's frame once shown, and the host may delete that frame
    // before it destroys the window: guarded pointers let teardown run in either order.
    QPointer<QWidget> m_callLogWidget;
    QPointer<CallLogTableWidget> m_callLogTable;
    QPointer<CallTextEdit> m_callRecordDetailsEdit;
    QPointer<QTreeWidget> m_callRecordMenuTree;
    QTreeWidgetItem *m_rootItem = nullptr;
    QTreeWidgetItem *m_receivedItem = nullptr;
    QTreeWidgetItem *m_missedItem = nullptr;
    QTreeWidgetItem *m_dialedItem = nullptr;
    QPointer<QHBoxLayout> m_mainLayout;
    QPointer<QVBoxLayout> m_rightPanelLayout;
    QPointer<QWidget> m_rightPanelWidget;
    QPointer<QSplitter> m_treePanelSplitter;
    QPointer<QSplitter> m_tablePreviewSplitter;
    QPointer<QWidget> m_toolBarWidget;
    QPointer<QButtonGroup> m_toolBarButtonGroup;
    GridDelegateLayout *m_gridDelegate = nullptr;
    QPointer<QMenu> m_tableContextMenu;
    QAction *m_ActionCall = nullptr;
    QAction *m_ActionVideoCall = nullptr;
    QAction *m_ActionSendSms = nullptr;
    QAction *m_ActionSaveNumber = nullptr;
    QAction *m_ActionDelete = nullptr;
    QAction *m_ActionClear = nullptr;
    QPointer<QShortcut> m_shortcutCall;
    QPointer<QShortcut> m_shortcutVideoCall;
    QPointer<QShortcut> m_shortcutSendSms;
    QPointer<QShortcut> m_shortcutSaveNumber;
    QPointer<QShortcut> m_shortcutDelete;
    QPointer<QShortcut> m_shortcutClear;
    QPointer<QShortcut> m_shortcutCtrlA;
    QPointer<QShortcut> m_shortcutContextMenu; // Shift+F10
    QPointer<QShortcut> m_shortcutMenuKey;     // the Menu key
    CallLogLogic *m_callLogLogic = nullptr;    // the data service singleton, not owned
    QString m_pluginLibraryPath;
    QList<ToolItem> m_toolItems;
    QHash<int, QPointer<CallLogTableWidget>> m_callLogTables; // by _EN_CALL_LOGUI_TYPE, owned
    int m_currentLogType = CALL_LOGUI_ALL;
    bool m_saveNumberPending = false;
    int m_saveNumberRecordId = -1;
    int m_saveNumberRow = -1;
    QList<int> m_tablePreviewSizes;
    QList<int> m_selectedRows;
    bool m_isDeleting = false;
    // The commands' rule and its state: network, SIM, video, messaging, call support.
    CallLogCommands m_commands{m_callLogTable, m_toolItems};
    NameRefresh *m_nameRefresh = nullptr;
    QTimer *m_nameRefreshTimer = nullptr;
    QThreadPool *m_releasePool = nullptr; // frees a refresh's answers and what a clear let go
    // The work handed to it, in order: through a lock of our own rather than inside the pool's
    // task, whose hand-over (Qt's locks, inside QtCore) race checkers cannot see.
    std::mutex m_releaseMutex;
    std::deque<std::function<void()>> m_releaseWork;
    std::vector<QTableWidgetItem *> m_clearedCells;
    std::vector<CallLogRecord *> m_clearedRecords;
    int m_nameSliceReads = 0;
    bool m_simRefresh = false; // OnPhoneBookReady runs for a SIM change

    QHash<QString, QIcon> m_recordIcons; // by path; the mirrored variants under "rtl:" + path
    QString m_noNumberText; // as the lists last showed it: a new one sorts a list by names again
    // The device event batch whose new calls the all-calls list took last: a batch that
    // reaches several lists signals each, and the all-calls list takes its calls once.
    quint64 m_allListBatch = 0;

    // The tree's four items, root first, with their texts, icons and kinds (CallLogDlgTree.cpp).
    struct TreeEntry;
    static constexpr int TreeEntryCount = 4;
    static const TreeEntry kTreeEntries[TreeEntryCount];

    static CallLogDlg *s_instance;
};

#endif // CALLLOGDLG_H
