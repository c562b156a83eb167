#ifndef HOST_APP_DEVICEPANEL_H
#define HOST_APP_DEVICEPANEL_H

#include <QtWidgets/QWidget>

class KnownNumbers;
class PeerSet;
class PluginHost;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QThread;

// Acts as the modem and its user would: calls coming in and going out, state changes of the
// device, network and messaging, phone book changes, requests to open a list, and faults of
// the device service on demand. Everything goes through the device service's control API or
// the host's notifications, as a real device and host would deliver it.
class DevicePanel : public QWidget
{
    Q_OBJECT

public:
    // What the device's last event left it as; the status bar shows no network unless Ready.
    enum class DeviceState { Ready, SimRemoved, Rejected, Disconnected };

    DevicePanel(PluginHost *plugin, PeerSet *peers, QWidget *parent = nullptr);
    ~DevicePanel() override;

    // Sets every text again in the current language.
    void retranslate();

    // The user's actions, also for scripted use. Each answers the device service's status.
    int addCall(int kind, const QString &number, bool video);
    // A received (0) or missed (1) call without a number, as the modem reports a caller who
    // withholds it; a dialled call always has one (DSC_ERR_INVALID_ARG).
    int addWithheldCall(int kind, bool video);
    int setNetworkAvailable(bool available);
    void setVideoCapable(bool capable);
    void setMessagingAvailable(bool available);
    int setDeviceConnected(bool connected);
    int raiseDeviceEvent(int event, int deviceStatus);
    int saveContact(const QString &number, const QString &name);
    int raisePhoneBookReady();
    void openMissedCalls();
    void openListFromCallScreen(int list);
    int failNext(const QString &function, int status, int count);
    int clearFaults();
    // Lists the faults still armed, with the calls each has left; after every SDK call the
    // device service journals, so a fault used up disappears.
    void showFaults();

    QString lastResult() const;

    // Tells a freshly started plug-in what a host knows at start: the messaging plug-in is
    // there, and whether the modem can place video calls.
    void announceState();

    // Offers the numbers of the device's history (with their contact names) for picking:
    // read on a thread of their own from the next turn of the event loop on, they reach the
    // box together (numbersLoaded). The box takes typed numbers meanwhile.
    void loadKnownNumbers();
    bool areNumbersLoaded() const { return m_numbersLoaded; }
    int knownNumberCount() const;

    // The number box: what the buttons would use now, and typing into it.
    QString currentNumber() const;
    void setCurrentNumber(const QString &text);
    // The "withheld number" choice the Incoming and Missed buttons follow.
    bool isWithheld() const;
    void setWithheld(bool withheld);

signals:
    void networkChanged(bool available);
    void deviceChanged(bool connected);
    void deviceStateChanged(DevicePanel::DeviceState state);
    // A call was stored on the device (kind 0 received, 1 missed, 2 dialled).
    void callAdded(int kind, const QString &number);
    void numbersLoaded();

private:
    void build();
    // One group box each, with its controls wired; build() stacks them in this order.
    void buildCallsBox(QWidget *content);
    void buildDeviceBox(QWidget *content);
    void buildPhoneBookBox(QWidget *content);
    void buildRequestsBox(QWidget *content);
    void buildFaultsBox(QWidget *content);
    void startLoading();
    void report(const QString &what, int status);
    int storeCall(int kind, const QString &number, bool video, const QString &what);
    void rememberNumber(const QString &number, const QString &name);

    PluginHost *m_plugin;
    PeerSet *m_peers;

    QGroupBox *m_callsBox = nullptr;
    QLabel *m_numberLabel = nullptr;
    QComboBox *m_number = nullptr;
    KnownNumbers *m_known = nullptr;
    QCheckBox *m_withheld = nullptr;
    QRadioButton *m_voice = nullptr;
    QRadioButton *m_video = nullptr;
    QLabel *m_durationLabel = nullptr;
    QSpinBox *m_duration = nullptr;
    QPushButton *m_incoming = nullptr;
    QPushButton *m_missed = nullptr;
    QPushButton *m_dialled = nullptr;

    QGroupBox *m_deviceBox = nullptr;
    QCheckBox *m_connected = nullptr;
    QCheckBox *m_network = nullptr;
    QCheckBox *m_videoCapable = nullptr;
    QCheckBox *m_messaging = nullptr;
    QPushButton *m_simReady = nullptr;
    QPushButton *m_simRemoved = nullptr;
    QPushButton *m_rejected = nullptr;

    QGroupBox *m_phoneBookBox = nullptr;
    QLineEdit *m_contactNumber = nullptr;
    QLineEdit *m_contactName = nullptr;
    QPushButton *m_saveContact = nullptr;
    QPushButton *m_phoneBookReady = nullptr;

    QGroupBox *m_requestsBox = nullptr;
    QPushButton *m_openMissed = nullptr;
    QComboBox *m_fromCallList = nullptr;
    QPushButton *m_openFromCall = nullptr;

    QGroupBox *m_faultsBox = nullptr;
    QComboBox *m_faultFunction = nullptr;
    QLabel *m_faultStatusLabel = nullptr;
    QSpinBox *m_faultStatus = nullptr;
    QLabel *m_faultCountLabel = nullptr;
    QSpinBox *m_faultCount = nullptr;
    QPushButton *m_failNext = nullptr;
    QPushButton *m_clearFaults = nullptr;
    QLabel *m_armedFaults = nullptr;

    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QLabel *m_result = nullptr;
    bool m_hasResult = false;
    QThread *m_loader = nullptr;
    bool m_loading = false;
    bool m_numbersLoaded = false;
};

#endif // HOST_APP_DEVICEPANEL_H
