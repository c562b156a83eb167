/*
 * Builds the panel that plays the device: its controls store calls and contacts, raise device
 * events, send requests to the plug-in and arm faults. An action usually runs through one method
 * that calls the device service, reports the outcome in the result label, and then tells the
 * peers, the plug-in or the panel's signals. build creates the widgets and retranslate gives them
 * their texts, so it must come second and can be repeated for a new language. The known numbers
 * are read on a worker thread and handed to the number box on the panel's own thread.
 */
#include "DevicePanel.h"

#include "DeviceDatabase.h"
#include "HostLog.h"
#include "HostText.h"
#include "JournalView.h"
#include "KnownNumbers.h"
#include "PluginHost.h"

#include <Peers.h>

#include <devservice/devservice_control.h>
#include <host/PluginIds.h>

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// A device text field ends at its terminator or at its size, whichever comes first.
QString fieldText(const char16_t *field, int units)
{
    // std::find returns field + units when there is no terminator, so a completely filled field is
    // read whole and not past its end.
    const char16_t *end = std::find(field, field + units, u'\0');
    return QString::fromUtf16(field, end - field);
}

// A number as the box offers it: without the bidirectional controls a device's number may hold,
// which would make its digits read as another number.
QString numberField(const char16_t *field, int units)
{
    // The marks, embeddings, overrides and isolates that steer text direction. They have no glyph
    // of their own, so a number holding U+202E would look different from what is dialled.
    const auto isControl = [](char16_t c) {
        return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E)
               || (c >= 0x2066 && c <= 0x2069);
    };
    const char16_t *end = std::find(field, field + units, u'\0');
    // The usual number has none of them and is taken in one piece; the loop below runs only when
    // something has to be dropped.
    if (std::none_of(field, end, isControl))
        return QString::fromUtf16(field, end - field);
    QString number;
    for (const char16_t *c = field; c != end; ++c) {
        if (!isControl(*c))
            number.append(QChar(*c));
    }
    return number;
}

} // namespace

// peers may be null, and the methods test it before use; plugin is used without a test and must
// outlive the calls made here. Reading the known numbers is not started here but by
// loadKnownNumbers.
DevicePanel::DevicePanel(PluginHost *plugin, PeerSet *peers, QWidget *parent)
    : QWidget(parent),
      m_plugin(plugin),
      m_peers(peers)
{
    setObjectName(QStringLiteral("DialBridgeHost_DevicePanel"));
    build();
    retranslate();
}

DevicePanel::~DevicePanel()
{
    // The device is closed after the window goes; the read must be over by then.
    if (m_loader) {
        // Deleting a running QThread ends the program, so this blocks until the read is over. The
        // finished handler clears m_loader, so the pointer is set only while a read has not been
        // handed over. That handler has the panel as its context and does not run once the panel
        // is gone.
        m_loader->wait();
        delete m_loader;
    }
}

void DevicePanel::build()
{
    // The controls scroll; the result of the last action stays in view below them.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = m_scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // With no sideways scrolling, content wider than the viewport would be cut off; retranslate
    // therefore sets a minimum width from the texts.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = m_content = new QWidget(scroll);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(8);

    // Each of these methods creates the box its member points to, so it has to run before that
    // member is added to the layout.
    buildCallsBox(content);
    layout->addWidget(m_callsBox);
    buildDeviceBox(content);
    layout->addWidget(m_deviceBox);
    buildPhoneBookBox(content);
    layout->addWidget(m_phoneBookBox);
    buildRequestsBox(content);
    layout->addWidget(m_requestsBox);
    buildFaultsBox(content);
    layout->addWidget(m_faultsBox);

    layout->addStretch();

    // A child of the panel and not of the scrolled content, which is what keeps it in place.
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("DialBridgeHost_Result"));
    // Results quote numbers and names typed by the user or held by the device.
    m_result->setTextFormat(Qt::PlainText);
    m_result->setWordWrap(true);
    m_result->setFrameShape(QFrame::StyledPanel);
    // Room for two lines, so a result that wraps once does not push the controls up.
    m_result->setMinimumHeight(m_result->fontMetrics().height() * 2 + 8);
    m_result->setContentsMargins(4, 2, 4, 2);
    outer->addWidget(m_result);
}

void DevicePanel::buildCallsBox(QWidget *content)
{
    m_callsBox = new QGroupBox(content);
    auto *calls = new QGridLayout(m_callsBox);
    m_numberLabel = new QLabel(m_callsBox);
    m_number = new QComboBox(m_callsBox);
    // Must come before lineEdit() is used below: a combo box that is not editable has none and
    // returns null.
    m_number->setEditable(true);
    // Pressing Enter on typed text must not add a row; the list grows through rememberNumber and
    // the loader.
    m_number->setInsertPolicy(QComboBox::NoInsert);
    m_number->setObjectName(QStringLiteral("DialBridgeHost_Number"));
    m_number->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_number->setMinimumContentsLength(16);
    // One unit less than the device's field, which leaves room for the terminator.
    m_number->lineEdit()->setMaxLength(UTPS_CALLLOG_NUMBER_UNITS - 1);
    m_known = new KnownNumbers(m_number);
    m_number->setModel(m_known);
    // Every entry is one line of text: the popup need not measure them one by one.
    if (auto *list = qobject_cast<QListView *>(m_number->view()))
        list->setUniformItemSizes(true);
    m_numberLabel->setBuddy(m_number);
    m_withheld = new QCheckBox(m_callsBox);
    m_withheld->setObjectName(QStringLiteral("DialBridgeHost_Withheld"));
    m_voice = new QRadioButton(m_callsBox);
    m_video = new QRadioButton(m_callsBox);
    m_voice->setChecked(true);
    // Makes the two exclude each other, so testing m_video alone tells the medium.
    auto *media = new QButtonGroup(m_callsBox);
    media->addButton(m_voice);
    media->addButton(m_video);
    m_durationLabel = new QLabel(m_callsBox);
    m_duration = new QSpinBox(m_callsBox);
    // In seconds, up to one day. storeCall subtracts it from the current time.
    m_duration->setRange(0, 24 * 3600);
    m_duration->setValue(95);
    m_durationLabel->setBuddy(m_duration);
    m_incoming = new QPushButton(m_callsBox);
    m_missed = new QPushButton(m_callsBox);
    m_dialled = new QPushButton(m_callsBox);
    m_missed->setObjectName(QStringLiteral("DialBridgeHost_MissedCall"));
    m_incoming->setObjectName(QStringLiteral("DialBridgeHost_IncomingCall"));
    m_dialled->setObjectName(QStringLiteral("DialBridgeHost_DialledCall"));
    calls->addWidget(m_numberLabel, 0, 0);
    calls->addWidget(m_number, 0, 1, 1, 2);
    calls->addWidget(m_withheld, 1, 1, 1, 2);
    auto *mediaRow = new QHBoxLayout;
    mediaRow->addWidget(m_voice);
    mediaRow->addWidget(m_video);
    mediaRow->addStretch();
    calls->addLayout(mediaRow, 2, 1, 1, 2);
    calls->addWidget(m_durationLabel, 3, 0);
    calls->addWidget(m_duration, 3, 1, 1, 2);
    auto *callButtons = new QHBoxLayout;
    callButtons->addWidget(m_incoming);
    callButtons->addWidget(m_missed);
    callButtons->addWidget(m_dialled);
    calls->addLayout(callButtons, 4, 0, 1, 3);
    calls->setColumnStretch(1, 1);

    // Shared by the two kinds that can come from a withheld number. The widgets are read at the
    // click, not when the connection is made. A dialled call has its own handler, since it needs a
    // number.
    const auto callIn = [this](int kind) {
        if (m_withheld->isChecked())
            addWithheldCall(kind, m_video->isChecked());
        else
            addCall(kind, currentNumber(), m_video->isChecked());
    };
    connect(m_incoming, &QPushButton::clicked, this, [callIn] { callIn(UTPS_CALLLOG_RECEIVED); });
    connect(m_missed, &QPushButton::clicked, this, [callIn] { callIn(UTPS_CALLLOG_MISSED); });
    connect(m_dialled, &QPushButton::clicked, this,
            [this] { addCall(UTPS_CALLLOG_DIALED, currentNumber(), m_video->isChecked()); });
    // The user of the device always knows the number a call goes to.
    connect(m_withheld, &QCheckBox::toggled, this, [this](bool withheld) {
        // While the number is withheld its box has no effect, and dialling is not possible. The
        // text stays in the box and is used again once the tick is removed.
        m_number->setEnabled(!withheld);
        m_dialled->setEnabled(!withheld);
    });
}

void DevicePanel::buildDeviceBox(QWidget *content)
{
    m_deviceBox = new QGroupBox(content);
    auto *device = new QGridLayout(m_deviceBox);
    m_connected = new QCheckBox(m_deviceBox);
    m_network = new QCheckBox(m_deviceBox);
    m_videoCapable = new QCheckBox(m_deviceBox);
    m_messaging = new QCheckBox(m_deviceBox);
    // Ticked before the signals are connected below, so that building the panel raises no event
    // and sends no notice.
    m_connected->setChecked(true);
    m_network->setChecked(true);
    m_videoCapable->setChecked(true);
    m_messaging->setChecked(true);
    m_simReady = new QPushButton(m_deviceBox);
    m_simRemoved = new QPushButton(m_deviceBox);
    m_rejected = new QPushButton(m_deviceBox);
    m_connected->setObjectName(QStringLiteral("DialBridgeHost_DeviceConnected"));
    m_simReady->setObjectName(QStringLiteral("DialBridgeHost_SimReady"));
    m_simRemoved->setObjectName(QStringLiteral("DialBridgeHost_SimRemoved"));
    m_rejected->setObjectName(QStringLiteral("DialBridgeHost_Rejected"));
    // One state a row: side by side, their texts would widen the panel in some languages.
    device->addWidget(m_connected, 0, 0);
    device->addWidget(m_network, 1, 0);
    device->addWidget(m_videoCapable, 2, 0);
    device->addWidget(m_messaging, 3, 0);
    auto *simButtons = new QHBoxLayout;
    simButtons->addWidget(m_simReady);
    simButtons->addWidget(m_simRemoved);
    simButtons->addWidget(m_rejected);
    device->addLayout(simButtons, 4, 0);

    // toggled also fires when code changes the tick, so a handler that sets its own box must block
    // the signal, as setNetworkAvailable does.
    connect(m_connected, &QCheckBox::toggled, this, &DevicePanel::setDeviceConnected);
    connect(m_network, &QCheckBox::toggled, this, &DevicePanel::setNetworkAvailable);
    connect(m_videoCapable, &QCheckBox::toggled, this, &DevicePanel::setVideoCapable);
    connect(m_messaging, &QCheckBox::toggled, this, &DevicePanel::setMessagingAvailable);
    connect(m_simReady, &QPushButton::clicked, this,
            [this] { raiseDeviceEvent(UTPS_EVENT_DEV_DEVICE_INIT_FINISH, UTPS_DEV_STATUS_READY); });
    connect(m_simRemoved, &QPushButton::clicked, this,
            [this] { raiseDeviceEvent(UTPS_EVENT_DEV_SIM_REMOVED, 0); });
    connect(m_rejected, &QPushButton::clicked, this,
            [this] { raiseDeviceEvent(UTPS_EVENT_DEV_REJECT, 0); });
}

void DevicePanel::buildPhoneBookBox(QWidget *content)
{
    m_phoneBookBox = new QGroupBox(content);
    auto *phoneBook = new QGridLayout(m_phoneBookBox);
    m_contactNumber = new QLineEdit(m_phoneBookBox);
    m_contactName = new QLineEdit(m_phoneBookBox);
    // Both limits keep one unit of the device's field free for the terminator.
    m_contactNumber->setMaxLength(UTPS_CALLLOG_NUMBER_UNITS - 1);
    m_contactName->setMaxLength(UTPS_CALLLOG_NAME_UNITS - 1);
    m_saveContact = new QPushButton(m_phoneBookBox);
    m_phoneBookReady = new QPushButton(m_phoneBookBox);
    phoneBook->addWidget(m_contactNumber, 0, 0);
    phoneBook->addWidget(m_contactName, 0, 1);
    phoneBook->addWidget(m_saveContact, 1, 0);
    phoneBook->addWidget(m_phoneBookReady, 1, 1);

    // The texts go over as typed; saveContact trims them and treats an empty name as a removal.
    connect(m_saveContact, &QPushButton::clicked, this,
            [this] { saveContact(m_contactNumber->text(), m_contactName->text()); });
    connect(m_phoneBookReady, &QPushButton::clicked, this, &DevicePanel::raisePhoneBookReady);
}

void DevicePanel::buildRequestsBox(QWidget *content)
{
    m_requestsBox = new QGroupBox(content);
    auto *requests = new QGridLayout(m_requestsBox);
    m_openMissed = new QPushButton(m_requestsBox);
    m_fromCallList = new QComboBox(m_requestsBox);
    // As wide as its longest list name in the language ("Angenommene Anrufe").
    m_fromCallList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_openFromCall = new QPushButton(m_requestsBox);
    // One control a row: the list names and the button's text are long in some languages.
    requests->addWidget(m_openMissed, 0, 0);
    requests->addWidget(m_fromCallList, 1, 0);
    requests->addWidget(m_openFromCall, 2, 0);

    connect(m_openMissed, &QPushButton::clicked, this, &DevicePanel::openMissedCalls);
    // The list number is the entry's data, set in retranslate, so it does not depend on the
    // entry's text or position.
    connect(m_openFromCall, &QPushButton::clicked, this,
            [this] { openListFromCallScreen(m_fromCallList->currentData().toInt()); });
}

void DevicePanel::buildFaultsBox(QWidget *content)
{
    m_faultsBox = new QGroupBox(content);
    auto *faults = new QGridLayout(m_faultsBox);
    m_faultFunction = new QComboBox(m_faultsBox);
    m_faultFunction->setObjectName(QStringLiteral("DialBridgeHost_FaultFunction"));
    m_faultFunction->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_faultFunction->setMinimumContentsLength(20);
    // The names come from the service itself, so a chosen one is spelled as DSC_FailNext expects
    // it.
    for (int i = 0; i < DSC_SdkFunctionCount(); ++i)
        m_faultFunction->addItem(QLatin1String(DSC_SdkFunctionName(i)));
    m_faultStatusLabel = new QLabel(m_faultsBox);
    m_faultStatus = new QSpinBox(m_faultsBox);
    // Starts at 1 because 0 means success and would be no fault.
    m_faultStatus->setRange(1, 9999);
    m_faultStatus->setValue(DSC_ERR_DATABASE);
    m_faultStatusLabel->setBuddy(m_faultStatus);
    m_faultCountLabel = new QLabel(m_faultsBox);
    m_faultCount = new QSpinBox(m_faultsBox);
    // A negative count means without limit. As the lowest value, -1 is also the one that the
    // special text "always" replaces on screen.
    m_faultCount->setRange(-1, 99);
    m_faultCount->setValue(1);
    m_faultCountLabel->setBuddy(m_faultCount);
    m_failNext = new QPushButton(m_faultsBox);
    m_clearFaults = new QPushButton(m_faultsBox);
    faults->addWidget(m_faultFunction, 0, 0, 1, 4);
    faults->addWidget(m_faultStatusLabel, 1, 0);
    faults->addWidget(m_faultStatus, 1, 1);
    faults->addWidget(m_faultCountLabel, 1, 2);
    faults->addWidget(m_faultCount, 1, 3);
    faults->addWidget(m_failNext, 2, 0, 1, 2);
    faults->addWidget(m_clearFaults, 2, 2, 1, 2);
    m_armedFaults = new QLabel(m_faultsBox);
    m_armedFaults->setObjectName(QStringLiteral("DialBridgeHost_ArmedFaults"));
    m_armedFaults->setTextFormat(Qt::PlainText);
    m_armedFaults->setWordWrap(true);
    faults->addWidget(m_armedFaults, 3, 0, 1, 4);

    connect(m_failNext, &QPushButton::clicked, this, [this] {
        failNext(m_faultFunction->currentText(), m_faultStatus->value(), m_faultCount->value());
    });
    connect(m_clearFaults, &QPushButton::clicked, this, &DevicePanel::clearFaults);
}

// Sets the texts and leaves the user's entries and choices alone. What depends on text, such as
// the list names, the armed faults and the panel's width, is worked out again here.
void DevicePanel::retranslate()
{
    m_callsBox->setTitle(HostTr::tr("Calls"));
    m_numberLabel->setText(HostTr::tr("&Number:"));
    m_number->lineEdit()->setPlaceholderText(HostTr::tr("Number, or pick one"));
    m_voice->setText(HostTr::tr("Voice"));
    m_video->setText(HostTr::tr("Video"));
    m_durationLabel->setText(HostTr::tr("&Duration:"));
    //: Seconds, after the duration's number.
    m_duration->setSuffix(HostTr::tr(" s"));
    // Numbers in the language's digits, as the call log's dates and counts.
    for (QSpinBox *box : {m_duration, m_faultStatus, m_faultCount})
        box->setLocale(QLocale());
    m_incoming->setText(HostTr::tr("Incoming"));
    m_incoming->setToolTip(HostTr::tr("A call that comes in and is answered"));
    m_missed->setText(HostTr::tr("Missed"));
    m_missed->setToolTip(HostTr::tr("A call that comes in and is not answered"));
    m_dialled->setText(HostTr::tr("Dialled"));
    m_dialled->setToolTip(HostTr::tr("A call the user places"));
    m_withheld->setText(HostTr::tr("Withheld number"));
    m_withheld->setToolTip(HostTr::tr(
        "Incoming and missed calls come without a number, as from a caller who hides it"));

    m_deviceBox->setTitle(HostTr::tr("Device"));
    m_connected->setText(HostTr::tr("Device connected"));
    m_network->setText(HostTr::tr("Network available"));
    m_videoCapable->setText(HostTr::tr("Video calls possible"));
    m_messaging->setText(HostTr::tr("Messaging available"));
    m_simReady->setText(HostTr::tr("SIM ready"));
    m_simRemoved->setText(HostTr::tr("SIM removed"));
    m_rejected->setText(HostTr::tr("Rejected"));
    m_rejected->setToolTip(HostTr::tr("The network rejects the device"));

    m_phoneBookBox->setTitle(HostTr::tr("Phone book"));
    m_contactNumber->setPlaceholderText(HostTr::tr("Number"));
    m_contactName->setPlaceholderText(HostTr::tr("Name"));
    m_contactName->setToolTip(HostTr::tr("An empty name removes the contact"));
    // Each field its own name for a screen reader (else both are named by their group).
    m_contactNumber->setAccessibleName(HostTr::tr("Contact's number"));
    m_contactName->setAccessibleName(HostTr::tr("Contact's name"));
    m_saveContact->setText(HostTr::tr("Save contact"));
    m_phoneBookReady->setText(HostTr::tr("Phone book ready"));

    m_requestsBox->setTitle(HostTr::tr("Requests to the call log"));
    m_openMissed->setText(HostTr::tr("Open missed calls"));
    // Remembered because clear() drops the selection. On the first run the box is empty and gives
    // -1, so entry 2, the received calls, is chosen; later the user's own choice comes back.
    const int list = m_fromCallList->currentIndex();
    m_fromCallList->clear();
    // The numbers are those sent with LaunchCallLogFromCall, not call kinds: here missed is 1,
    // dialled 2 and received 3, while the kinds run received, missed, dialled.
    m_fromCallList->addItem(HostTr::tr("Missed calls"), 1);
    m_fromCallList->addItem(HostTr::tr("Dialled calls"), 2);
    m_fromCallList->addItem(HostTr::tr("Received calls"), 3);
    m_fromCallList->setCurrentIndex(list < 0 ? 2 : list);
    m_openFromCall->setText(HostTr::tr("Open from call screen"));

    m_faultsBox->setTitle(HostTr::tr("Device service faults"));
    m_faultStatusLabel->setText(HostTr::tr("Status:"));
    m_faultCountLabel->setText(HostTr::tr("Times:"));
    m_faultFunction->setAccessibleName(HostTr::tr("Function to fail"));
    m_faultStatus->setAccessibleName(HostTr::tr("Status of the fault"));
    m_faultCount->setAccessibleName(HostTr::tr("Times the function fails"));
    m_fromCallList->setAccessibleName(HostTr::tr("List to open"));
    // Shown in place of the lowest value, which is -1 here.
    m_faultCount->setSpecialValueText(HostTr::tr("always"));
    m_failNext->setText(HostTr::tr("Fail next"));
    m_failNext->setToolTip(HostTr::tr("The next calls of this function fail with the status"));
    m_clearFaults->setText(HostTr::tr("Clear faults"));
    m_armedFaults->setAccessibleName(HostTr::tr("Armed faults"));
    // The lines about armed faults are whole translated sentences, so they are built anew.
    showFaults();
    // Once an action has reported, its text stays as it was: it holds numbers and names that are
    // not kept anywhere to build it again.
    if (!m_hasResult)
        m_result->setText(HostTr::tr("Ready."));

    // Nothing is cut off or scrolled sideways, whatever the language's text widths.
    m_content->adjustSize();
    // The bar's width is added whether or not it is showing, so its appearance takes nothing from
    // the content: a hint of 300 and a bar of 16 give 316.
    m_scroll->setMinimumWidth(m_content->sizeHint().width()
                              + m_scroll->verticalScrollBar()->sizeHint().width());
}

QString DevicePanel::lastResult() const
{
    return m_result->text();
}

// A device service status as the panel tells it, in the language ("database error (4)").
static QString statusShown(int status)
{
    // Indexed by status, so the order must follow the service's status values: entry 4 is
    // "database error" and gives "database error (4)". The macro only marks the texts for
    // translation; hostText looks them up at each call, so a language change takes effect.
    static const char *const kTexts[] = {
        QT_TRANSLATE_NOOP("DialBridgeHost", "success"),
        QT_TRANSLATE_NOOP("DialBridgeHost", "no database open"),
        QT_TRANSLATE_NOOP("DialBridgeHost", "invalid argument"),
        QT_TRANSLATE_NOOP("DialBridgeHost", "not found"),
        QT_TRANSLATE_NOOP("DialBridgeHost", "database error"),
        QT_TRANSLATE_NOOP("DialBridgeHost", "already open"),
        QT_TRANSLATE_NOOP("DialBridgeHost", "timed out"),
        QT_TRANSLATE_NOOP("DialBridgeHost", "busy"),
        QT_TRANSLATE_NOOP("DialBridgeHost", "in use by another process"),
        QT_TRANSLATE_NOOP("DialBridgeHost", "damaged"),
        QT_TRANSLATE_NOOP("DialBridgeHost", "the database can only be read"),
    };
    // Negative values and those past the table, which injected faults can have, must not be used
    // as an index.
    const QString text = status >= 0 && status < int(std::size(kTexts)) ? hostText(kTexts[status])
                                                                        : HostTr::tr("failure");
    return QStringLiteral("%1 (%2)").arg(text, hostLeftToRight(hostDigits(status)));
}

// what names the action as if it had worked. On success it is shown alone, on failure it is
// followed by a colon and the status, as in "Faults cleared: database error (4)".
void DevicePanel::report(const QString &what, int status)
{
    const QString text =
        status == DSC_OK ? what : QStringLiteral("%1: %2").arg(what, statusShown(status));
    m_result->setText(text);
    // From now on retranslate leaves the label alone instead of writing "Ready." over the result.
    m_hasResult = true;
    // The log keeps the English status, as every other log line.
    if (status == DSC_OK)
        qCDebug(lcHostApp).noquote() << text;
    else
        qCWarning(lcHostApp).noquote() << what << deviceStatusText(status);
}

QString DevicePanel::currentNumber() const
{
    // Picked entries carry the bare number; typed text is the number itself.
    const QString text = m_number->currentText();
    // An entry's text can hold a name beside the number, so it is looked up first. A null answer
    // means the text is no entry, and then the typed text is used without the spaces around it.
    const QString picked = m_known->numberForText(text);
    return picked.isNull() ? text.trimmed() : picked;
}

void DevicePanel::setCurrentNumber(const QString &text)
{
    // Changes the text without choosing a row, so a number that is not in the list is fine too.
    m_number->setEditText(text);
}

bool DevicePanel::isWithheld() const
{
    return m_withheld->isChecked();
}

void DevicePanel::setWithheld(bool withheld)
{
    // Goes through the tick box, so its toggled handler also enables or disables the number box
    // and the dial button.
    m_withheld->setChecked(withheld);
}

void DevicePanel::rememberNumber(const QString &number, const QString &name)
{
    m_known->add(number, name);
}

// Tells the plug-in what it would otherwise learn only from a later change. The video state is
// read from the tick box, so it matches what the user sees.
void DevicePanel::announceState()
{
    m_plugin->notify(HostNotify::SmsPluginArrived, 0);
    m_plugin->notify(HostNotify::ModemStatus, m_videoCapable->isChecked() ? 1 : 0);
}

void DevicePanel::loadKnownNumbers()
{
    // A long history takes as long to read as the call log's own read: it is read on a thread
    // of its own once the window is up, and reaches the box as one batch.
    if (m_loading)
        return;
    // Set already here and not when the thread starts, so a second request before the event loop
    // runs is ignored too. The finished handler resets it, after which the numbers can be read
    // again.
    m_loading = true;
    // A zero timer fires when control is back in the event loop, so the caller is not held up.
    QTimer::singleShot(0, this, &DevicePanel::startLoading);
}

void DevicePanel::startLoading()
{
    // Shared by the thread and the finished handler, so it lives as long as either needs it. The
    // thread writes it before finishing and the handler reads it afterwards, so no lock is needed.
    auto batch = std::make_shared<KnownNumbers::Batch>();
    // Captures the batch and not the panel: widgets and the model may be touched only on the
    // panel's thread.
    m_loader = QThread::create([batch] {
        // Stays in scope until the thread function returns, and so spans each read in the loop.
        const HostOwnCalls own;
        QVector<KnownNumbers::Entry> entries;
        // Relies on the kinds being consecutive, with received first and dialled last; addCall's
        // range check does the same.
        for (int kind = UTPS_CALLLOG_RECEIVED; kind <= UTPS_CALLLOG_DIALED; ++kind) {
            _UTPS_ST_CALL_LOG *logs = nullptr;
            int count = 0;
            // A kind that cannot be read is left out and the others are still offered. An injected
            // fault can lead here as well.
            if (UTPS_CallLogSrv_GetCallLogByType(kind, &logs, &count) != DSC_OK)
                continue;
            // Makes room for this kind on top of the entries already collected.
            entries.reserve(entries.size() + count);
            for (int i = 0; i < count; ++i) {
                // The texts are copied into strings here, as the array is given back below and
                // must not be read after that.
                entries.append({numberField(logs[i].number, UTPS_CALLLOG_NUMBER_UNITS),
                                fieldText(logs[i].name, UTPS_CALLLOG_NAME_UNITS)});
            }
            // The service allocated the array, so it goes back through the service's own release
            // function.
            UTPS_CallLogSrv_ReleaseCallLog(logs);
        }
        *batch = KnownNumbers::prepare(entries);
    });
    // With the panel as context the handler is queued to the panel's thread, where the model and
    // the box can be changed.
    connect(m_loader, &QThread::finished, this, [this, batch] {
        // What the user typed meanwhile stays; else the first number is offered.
        const QString typed = m_number->currentText();
        // The thread is done with the batch, so its content can be moved out instead of copied.
        m_known->adopt(std::move(*batch));
        if (!typed.isEmpty())
            m_number->setEditText(typed);
        else if (m_number->count() > 0)
            m_number->setCurrentIndex(0);
        // Left to the event loop, which deletes the thread object after this handler. Clearing the
        // pointer keeps the destructor from waiting for it or deleting it a second time.
        m_loader->deleteLater();
        m_loader = nullptr;
        m_loading = false;
        m_numbersLoaded = true;
        // Sent last, so that a receiver finds the list filled and the flags up to date. It comes
        // even if no kind could be read, and the list may then be empty.
        emit numbersLoaded();
    });
    m_loader->start();
}

int DevicePanel::knownNumberCount() const
{
    return m_known->rowCount();
}

// Stores a call with a number. A kind out of range is refused without a report, since the buttons
// cannot produce one; a missing number is something the user can mend, so that is reported.
int DevicePanel::addCall(int kind, const QString &number, bool video)
{
    static const char *const kWhat[] = {
        QT_TRANSLATE_NOOP("DialBridgeHost", "Incoming call from %1 stored"),
        QT_TRANSLATE_NOOP("DialBridgeHost", "Missed call from %1 stored"),
        QT_TRANSLATE_NOOP("DialBridgeHost", "Dialled call to %1 stored")};
    // Has to come before kind is used as an index into kWhat.
    if (kind < UTPS_CALLLOG_RECEIVED || kind > UTPS_CALLLOG_DIALED)
        return DSC_ERR_INVALID_ARG;
    if (number.isEmpty()) {
        report(HostTr::tr("Enter a number first"), DSC_ERR_INVALID_ARG);
        return DSC_ERR_INVALID_ARG;
    }
    return storeCall(kind, number, video, hostText(kWhat[kind]).arg(hostLeftToRight(number)));
}

// Passes an empty number on to storeCall, which addCall would refuse. A dialled call is turned
// away, because whoever dials knows the number.
int DevicePanel::addWithheldCall(int kind, bool video)
{
    if (kind == UTPS_CALLLOG_RECEIVED)
        return storeCall(kind, QString(), video,
                         HostTr::tr("Incoming call from a withheld number stored"));
    if (kind == UTPS_CALLLOG_MISSED)
        return storeCall(kind, QString(), video,
                         HostTr::tr("Missed call from a withheld number stored"));
    report(HostTr::tr("Only incoming and missed calls can come from a withheld number"),
           DSC_ERR_INVALID_ARG);
    return DSC_ERR_INVALID_ARG;
}

// The common end of addCall and addWithheldCall, which have checked kind and number. The call is
// placed so that it ends now. A call that could not be stored is reported and changes nothing
// else.
int DevicePanel::storeCall(int kind, const QString &number, bool video, const QString &what)
{
    const auto now = static_cast<uint32_t>(QDateTime::currentSecsSinceEpoch());
    const bool answered = kind != UTPS_CALLLOG_MISSED;
    // An answered call began its duration ago: at time 1000 with 95 seconds it starts at 905 and
    // ends at 1000. A missed call has no length, so start and end are the same.
    const uint32_t start = answered ? now - static_cast<uint32_t>(m_duration->value()) : now;
    int id = -1;
    // The temporary from toUtf8() lives to the end of this statement, so the pointer into it holds
    // for the whole call. A withheld number arrives as an empty string, not as a null pointer.
    const int status =
        DSC_AddCall(kind, answered ? 0 : 1, number.toUtf8().constData(), start,
                    static_cast<int32_t>(now), video ? UTPS_MEDIA_VIDEO : UTPS_MEDIA_VOICE, &id);
    report(what, status);
    if (status != DSC_OK)
        return status;
    // No name is known here, so an empty one is passed. For a withheld call the number is empty
    // too.
    rememberNumber(number, QString());
    // Only a missed call counts as unread. The status bar holds the count, so it is read, raised
    // by one and set again.
    if (kind == UTPS_CALLLOG_MISSED && m_peers)
        m_peers->statusBar()->setUnreadMissedCalls(m_peers->statusBar()->unreadMissedCalls() + 1);
    emit callAdded(kind, number);
    return status;
}

// Serves both the tick box and callers in code. The status bar, the plug-in and networkChanged get
// the new state whatever the service answers; a failure shows in the report and the returned
// status.
int DevicePanel::setNetworkAvailable(bool available)
{
    const int status = DSC_SetNetStatus(available ? UTPS_NET_SERVICE_AVAILABLE : 0);
    if (m_peers)
        m_peers->statusBar()->setNetworkStatus(available);
    m_plugin->notify(HostNotify::NetworkStatus, available ? 1 : 0);
    // Differs only when the change came from code. The signal is blocked while the tick follows,
    // as toggled would call this method again and everything would be sent twice.
    if (m_network->isChecked() != available) {
        const QSignalBlocker block(m_network);
        m_network->setChecked(available);
    }
    report(available ? HostTr::tr("Network available") : HostTr::tr("No network"), status);
    emit networkChanged(available);
    return status;
}

// The device service has no part in this: the plug-in alone is told, so the report has no failure
// to show.
void DevicePanel::setVideoCapable(bool capable)
{
    m_plugin->notify(HostNotify::ModemStatus, capable ? 1 : 0);
    report(capable ? HostTr::tr("The modem can place video calls")
                   : HostTr::tr("The modem cannot place video calls"),
           DSC_OK);
}

// The messaging peer is switched before the plug-in is told, so a plug-in that asks it while
// handling the notice finds the new state.
void DevicePanel::setMessagingAvailable(bool available)
{
    if (m_peers)
        m_peers->messaging()->setSendAvailable(available);
    m_plugin->notify(available ? HostNotify::SmsAvailable : HostNotify::SmsUnavailable, 0);
    report(available ? HostTr::tr("Messaging available") : HostTr::tr("Messaging unavailable"),
           DSC_OK);
}

int DevicePanel::setDeviceConnected(bool connected)
{
    // Connecting uses the second of the two init events, while the "SIM ready" button uses the
    // first; raiseDeviceEvent treats both as ready.
    const int status =
        connected ? raiseDeviceEvent(UTPS_EVENT_DEV_DEVICE_INIT_FINISH_2, UTPS_DEV_STATUS_READY)
                  : raiseDeviceEvent(UTPS_EVENT_DEV_SIM_NOT_AVAILABLE, 0);
    // Replaces the general "Device event ... raised" that raiseDeviceEvent has just reported.
    // After a failure that text stays, because it carries the status.
    if (status == DSC_OK)
        report(connected ? HostTr::tr("Device connected") : HostTr::tr("Device disconnected"),
               status);
    // Sent on failure as well, unlike deviceStateChanged, which follows only an event that was
    // raised.
    emit deviceChanged(connected);
    return status;
}

// Sets the device status, raises the event and passes the matching state on as a signal. The first
// step that fails ends the sequence and its status is returned.
int DevicePanel::raiseDeviceEvent(int event, int deviceStatus)
{
    // The status comes first, so whoever reads it while handling the event gets the new value. If
    // it cannot be set, the event is not raised.
    int status = DSC_SetDevStatus(deviceStatus);
    if (status == DSC_OK)
        status = DSC_RaiseEvent(event);
    report(HostTr::tr("Device event %1 raised").arg(hostLeftToRight(hostDigits(event))), status);
    if (status != DSC_OK)
        return status;
    // Both init events mean ready. An event without a case is still raised and reported, but sends
    // no deviceStateChanged.
    switch (event) {
    case UTPS_EVENT_DEV_DEVICE_INIT_FINISH:
    case UTPS_EVENT_DEV_DEVICE_INIT_FINISH_2:
        emit deviceStateChanged(DeviceState::Ready);
        break;
    case UTPS_EVENT_DEV_SIM_REMOVED:
        emit deviceStateChanged(DeviceState::SimRemoved);
        break;
    case UTPS_EVENT_DEV_REJECT:
        emit deviceStateChanged(DeviceState::Rejected);
        break;
    case UTPS_EVENT_DEV_SIM_NOT_AVAILABLE:
        emit deviceStateChanged(DeviceState::Disconnected);
        break;
    default:
        break;
    }
    return status;
}

int DevicePanel::saveContact(const QString &number, const QString &name)
{
    // Trimmed before the test, so a number of spaces counts as missing and a name of spaces
    // removes the contact.
    const QString trimmedNumber = number.trimmed();
    const QString trimmedName = name.trimmed();
    if (trimmedNumber.isEmpty()) {
        report(HostTr::tr("Enter the contact's number first"), DSC_ERR_INVALID_ARG);
        return DSC_ERR_INVALID_ARG;
    }
    // Saving and removing are the same call; the empty name makes the difference, and the report
    // below words it accordingly.
    const int status =
        DSC_SetContact(trimmedNumber.toUtf8().constData(), trimmedName.toUtf8().constData(), 0);
    report(trimmedName.isEmpty()
               ? HostTr::tr("Contact %1 removed").arg(hostLeftToRight(trimmedNumber))
               : HostTr::tr("Contact %1 saved as %2")
                     .arg(hostLeftToRight(trimmedNumber), hostName(trimmedName)),
           status);
    if (status != DSC_OK)
        return status;
    // Reached after a removal too, with an empty name.
    rememberNumber(trimmedNumber, trimmedName);
    // The host's address book tells its subscribers that the phone book changed.
    if (m_peers)
        m_peers->notifyService()->Publish(HostNotify::PhoneBookChanged1, 0);
    return status;
}

// Raises the event alone and leaves the device status as it is, unlike raiseDeviceEvent.
int DevicePanel::raisePhoneBookReady()
{
    const int status = DSC_RaiseEvent(UTPS_EVENT_PB_READY);
    report(HostTr::tr("Phone book ready raised"), status);
    return status;
}

// Only sends the request; the report says that it was asked, not that a list was opened.
void DevicePanel::openMissedCalls()
{
    m_plugin->notify(HostNotify::ShowMissedCalls, 0);
    report(HostTr::tr("Asked the call log to show the missed calls"), DSC_OK);
}

// list is the number stored with the chosen entry, 1 to 3 from the panel, and is passed on
// unchecked.
void DevicePanel::openListFromCallScreen(int list)
{
    m_plugin->notify(HostNotify::LaunchCallLogFromCall, list);
    report(
        HostTr::tr("Asked the call log to open list %1 from the call screen").arg(hostDigits(list)),
        DSC_OK);
}

// Arms a fault for one service function. status is what that function will answer, while result
// tells whether the arming itself worked; only result is reported and returned.
int DevicePanel::failNext(const QString &function, int status, int count)
{
    const int result = DSC_FailNext(function.toUtf8().constData(), status, count);
    const QString shownStatus = hostLeftToRight(hostDigits(status));
    const QString shownFunction = hostLeftToRight(function);
    QString what;
    // A negative count has no end and 1 has its own sentence; other counts are written in the
    // language's digits, so 3 reads "fails the next 3 times".
    if (count < 0)
        what = HostTr::tr("%1 now always fails with %2").arg(shownFunction, shownStatus);
    else if (count == 1)
        what = HostTr::tr("%1 fails its next call with %2").arg(shownFunction, shownStatus);
    else
        what = HostTr::tr("%1 fails the next %2 times with %3")
                   .arg(shownFunction, QLocale().toString(count), shownStatus);
    report(what, result);
    // Done after a refusal too, so the list shows what the service really holds.
    showFaults();
    return result;
}

int DevicePanel::clearFaults()
{
    const int status = DSC_ClearFaults();
    report(HostTr::tr("Faults cleared"), status);
    showFaults();
    return status;
}

// Asks the service about each function instead of keeping a copy here, so the counts are those
// left at this moment. It runs after arming, after clearing and on a language change.
void DevicePanel::showFaults()
{
    QStringList armed;
    for (int i = 0; i < DSC_SdkFunctionCount(); ++i) {
        const char *function = DSC_SdkFunctionName(i);
        int status = 0;
        int count = 0;
        // A count of 0 means that nothing is armed for the function; one that cannot be queried is
        // passed over as well.
        if (DSC_GetFault(function, &status, &count) != DSC_OK || count == 0)
            continue;
        const QString shownFunction = hostLeftToRight(QLatin1String(function));
        const QString shownStatus = hostLeftToRight(hostDigits(status));
        if (count < 0)
            armed << HostTr::tr("%1 always fails with %2").arg(shownFunction, shownStatus);
        else if (count == 1)
            armed << HostTr::tr("%1: its next call fails with %2").arg(shownFunction, shownStatus);
        else
            armed << HostTr::tr("%1: %2 more calls fail with %3")
                         .arg(shownFunction, QLocale().toString(count), shownStatus);
    }
    // One fault a line. The label takes plain text, so the line breaks show as they are.
    m_armedFaults->setText(armed.isEmpty() ? HostTr::tr("No fault armed")
                                           : armed.join(QLatin1Char('\n')));
}
