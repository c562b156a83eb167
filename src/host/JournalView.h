#ifndef HOST_APP_JOURNALVIEW_H
#define HOST_APP_JOURNALVIEW_H

#include <QtWidgets/QWidget>

class PeerJournal;
struct PeerCall;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeWidget;

// What the plug-in asked of the host and its peers (calls placed, messages, saves, status bar
// notifications) and the device service calls it made, newest last.
class JournalView : public QWidget
{
    Q_OBJECT

public:
    explicit JournalView(PeerJournal* journal, QWidget* parent = nullptr);

    void retranslate();
    // Reads the device service calls journaled since the last look.
    void pollDevice();

    QTreeWidget* peerList() const { return m_peers; }
    QTreeWidget* deviceList() const { return m_device; }

private:
    void addPeerCall(const PeerCall& call);
    void clearAll();

    QTabWidget* m_tabs = nullptr;
    QTreeWidget* m_peers = nullptr;
    QTreeWidget* m_device = nullptr;
    QPushButton* m_clear = nullptr;
    QTimer* m_poll = nullptr;
    int m_deviceSeen = 0;
};

#endif // HOST_APP_JOURNALVIEW_H
