#ifndef HOST_APP_JOURNALVIEW_H
#define HOST_APP_JOURNALVIEW_H

#include <QtWidgets/QWidget>

class JournalFeed;
class JournalModel;
class PeerJournal;
struct PeerCall;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeView;

// While one lives on a thread, the device service calls made on that thread are the host's
// own (the device panel reading the numbers it offers), not the call log's, and stay out of
// the journal's device list.
class HostOwnCalls
{
public:
    HostOwnCalls();
    ~HostOwnCalls();
    HostOwnCalls(const HostOwnCalls &) = delete;
    HostOwnCalls &operator=(const HostOwnCalls &) = delete;
    static bool onThisThread();
};

// What the plug-in asked of the host and its peers (calls placed, messages, saves, status bar
// notifications) and the device service calls it made, newest last. The device service tells
// each call as it is journaled; rows reach the lists in batches, one per turn of the event
// loop, and each list keeps the latest JournalModel::DefaultLimit rows and says how many
// older ones it dropped.
class JournalView : public QWidget
{
    Q_OBJECT

public:
    explicit JournalView(PeerJournal *journal, QWidget *parent = nullptr);
    ~JournalView() override;

    void retranslate();

    JournalModel *peerModel() const { return m_peerModel; }
    JournalModel *deviceModel() const { return m_deviceModel; }
    QTreeView *peerList() const { return m_peerList; }
    QTreeView *deviceList() const { return m_deviceList; }
    // Shown above a list once it dropped rows at its limit.
    QLabel *peerNotice() const { return m_peerNotice; }
    QLabel *deviceNotice() const { return m_deviceNotice; }

    // Empties both lists and the device service's journal.
    void clearAll();

signals:
    // SDK calls the device service journaled have reached the device list.
    void deviceCallsShown();

private:
    QWidget *makePage(JournalModel *model, QTreeView **list, QLabel **notice, const char *name);
    void addPeerCall(const PeerCall &call);
    void updateNotice(JournalModel *model, QLabel *notice);

    QTabWidget *m_tabs = nullptr;
    JournalModel *m_peerModel = nullptr;
    JournalModel *m_deviceModel = nullptr;
    JournalFeed *m_peerFeed = nullptr;
    JournalFeed *m_deviceFeed = nullptr;
    QTreeView *m_peerList = nullptr;
    QTreeView *m_deviceList = nullptr;
    QLabel *m_peerNotice = nullptr;
    QLabel *m_deviceNotice = nullptr;
    QPushButton *m_clear = nullptr;
};

#endif // HOST_APP_JOURNALVIEW_H
