/*
 * Gives tests direct references to private state of the call log window, so they can read or set
 * up a situation without going through its public calls. The overloaded probe() wraps a window
 * pointer in a small object, and its accessors follow that pointer at the moment they are called.
 * Nothing is copied, so assigning through a returned reference changes the live window at once and
 * runs none of its update code.
 */
#ifndef TESTSUPPORT_CALLLOGDLGPROBE_H
#define TESTSUPPORT_CALLLOGDLGPROBE_H

// The tests' way into the call log window's state: the window keeps its members private and
// names this probe its friend. Each accessor hands out the member itself, so a test can read
// it or set it up as before; nothing else in the product reaches these members.
//
//   probe(window).callLogTable()->rowCount()

#include <CallLogDlg.h>
#include <CallLogLogicProbe.h>
#include <CallTextEdit.h>

class CallLogDlgProbe
{
public:
    // Stores the pointer without checking it; an accessor called on a null window would
    // dereference null.
    explicit CallLogDlgProbe(CallLogDlg *window)
        : m_window(window)
    {}

    // Returns the QPointer rather than the widget, so a reference kept by a test reads null once
    // Qt has destroyed the widget.
    QPointer<QWidget> &callLogWidget() const { return m_window->m_callLogWidget; }
    QPointer<CallLogTableWidget> &callLogTable() const { return m_window->m_callLogTable; }
    QPointer<CallTextEdit> &callRecordDetailsEdit() const
    {
        return m_window->m_callRecordDetailsEdit;
    }
    QPointer<QTreeWidget> &callRecordMenuTree() const { return m_window->m_callRecordMenuTree; }
    // The tree items are raw pointers, which unlike the QPointer members do not become null when
    // their item is deleted.
    QTreeWidgetItem *&rootItem() const { return m_window->m_rootItem; }
    QTreeWidgetItem *&receivedItem() const { return m_window->m_receivedItem; }
    QTreeWidgetItem *&missedItem() const { return m_window->m_missedItem; }
    QTreeWidgetItem *&dialedItem() const { return m_window->m_dialedItem; }
    QPointer<QSplitter> &treePanelSplitter() const { return m_window->m_treePanelSplitter; }
    QPointer<QSplitter> &tablePreviewSplitter() const { return m_window->m_tablePreviewSplitter; }
    QPointer<QWidget> &toolBarWidget() const { return m_window->m_toolBarWidget; }
    QPointer<QButtonGroup> &toolBarButtonGroup() const { return m_window->m_toolBarButtonGroup; }
    GridDelegateLayout *&gridDelegate() const { return m_window->m_gridDelegate; }
    QAction *&actionCall() const { return m_window->m_ActionCall; }
    QAction *&actionVideoCall() const { return m_window->m_ActionVideoCall; }
    QAction *&actionSendSms() const { return m_window->m_ActionSendSms; }
    QAction *&actionSaveNumber() const { return m_window->m_ActionSaveNumber; }
    QAction *&actionDelete() const { return m_window->m_ActionDelete; }
    QAction *&actionClear() const { return m_window->m_ActionClear; }
    // The result can be passed to the other probe() overload to reach the records, as
    // ActionsWindowFixture::disagreement() does.
    CallLogLogic *&callLogLogic() const { return m_window->m_callLogLogic; }
    QString &pluginLibraryPath() const { return m_window->m_pluginLibraryPath; }
    // Held in the window's m_commands member, as are the modem, SIM, call support and SMS values
    // below.
    bool &networkStatus() const { return m_window->m_commands.m_networkStatus; }
    bool &modemStatus() const { return m_window->m_commands.m_modemStatus; }
    // Look up with value(kind), which gives a null QPointer for a missing kind; operator[] on this
    // mutable hash would insert an entry.
    QHash<int, QPointer<CallLogTableWidget>> &callLogTables() const
    {
        return m_window->m_callLogTables;
    }
    bool &simStatus() const { return m_window->m_commands.m_simStatus; }
    int &currentLogType() const { return m_window->m_currentLogType; }
    bool &saveNumberPending() const { return m_window->m_saveNumberPending; }
    int &saveNumberRecordId() const { return m_window->m_saveNumberRecordId; }
    int &saveNumberRow() const { return m_window->m_saveNumberRow; }
    QList<int> &tablePreviewSizes() const { return m_window->m_tablePreviewSizes; }
    int &callSupportConfig() const { return m_window->m_commands.m_callSupportConfig; }
    bool &isDeleting() const { return m_window->m_isDeleting; }
    bool &canSendSms() const { return m_window->m_commands.m_canSendSms; }

private:
    // Not owned; the window must outlive the probe and the references taken from it.
    CallLogDlg *m_window;
};

// Returned by value. References obtained from the temporary stay usable after it is gone, because
// they refer to the window's members.
inline CallLogDlgProbe probe(CallLogDlg *window)
{
    return CallLogDlgProbe(window);
}

#endif // TESTSUPPORT_CALLLOGDLGPROBE_H
