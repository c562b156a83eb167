// The commands that hand a record's number to somebody else: call back and video call (the
// host's call service), send message (the messaging plug-in) and save number (the address book).
// Each handler asks its command's rule again; the toolbar's enabling is never relied upon.

#include "CallLogDlg.h"

#include "CallLogLogic.h"
#include "CallLogTableWidget.h"
#include "CallLogTrace.h"

#include <host/CommonUtils.h>
#include <host/PeerInterfaces.h>
#include <host/PluginIds.h>
#include <host/Startup.h>

#include <QtWidgets/QMenu>

// A thin pass to the shared peer check. commandOffered asks it for the four commands that need a
// peer, and the message and save handlers ask it once more before they touch the table.
bool CallLogDlg::checkPluginAvailability(int id)
{
    return CallLogCommands::peerAvailable(id);
}

// Packs two settings into one number: bit 1 for voice, bit 2 for video. Voice on and video off
// gives 1, both on give 3. commandOffered tests the same bits in m_callSupportConfig, so the two
// must change together.
int CallLogDlg::GetCallSupportConfigFromSysSettings()
{
    const QString group = QStringLiteral("callui");
    // Only the exact text "1" switches a kind of call on; any other value, an empty one included,
    // counts as off.
    const bool voice =
        CommonUtils::GetSettings(group, QStringLiteral("callvoice")) == QLatin1String("1");
    const bool video =
        CommonUtils::GetSettings(group, QStringLiteral("callvideo")) == QLatin1String("1");
    return (voice ? 1 : 0) | (video ? 2 : 0);
}

// Gives the number of the one selected row, or an empty string, which both call handlers take as
// the sign to stop.
QString CallLogDlg::GetCallNumber()
{
    if (!m_callLogTable)
        return QString();
    // The list holds one entry per selected cell, so dividing by the column count gives rows: with
    // four columns, 4 cells make 1 row and 8 make 2. An empty selection gives 0 and returns here,
    // which keeps first() below from running on an empty list.
    const QList<QTableWidgetItem *> selected = m_callLogTable->selectedItems();
    if (selected.size() / CallLogUi::ColumnCount != 1)
        return QString();
    const CallLogRecord *record = CallLogTableItem::recordOf(selected.first());
    if (!record)
        return QString();
    // The one refusal the user is told about: the row is a real call but carries no number to
    // dial. The other early returns stay silent.
    if (record->number.isEmpty()) {
        CommonUtils::ShowMessage(
            QMessageBox::Information, m_callLogWidget,
            getLanguageString(QStringLiteral("IDS_PROMPT_CAPTION")),
            getLanguageString(QStringLiteral("IDS_CALLLOG_MAKE_NEW_CALL_FAILED")),
            QStringLiteral("IDS_OK"), QString(), QString(), true, Qt::WindowCloseButtonHint,
            nullptr, QString(), true);
        return QString();
    }
    return record->number;
}

void CallLogDlg::onButtonClickedCall()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!commandAllowed(CallLogUi::CmdCall))
        return;
    const QString number = GetCallNumber();
    if (number.isEmpty())
        return;
    CommonUtils::MakeCall(number, UI_EN_CALL_TYPE_VOICE);
    // The command may also come from the toolbar or a shortcut, so there may be no menu to close.
    if (m_tableContextMenu)
        m_tableContextMenu->close();
}

void CallLogDlg::onButtonClickedVideoCall()
{
    CALLLOG_TRACE(lcCallLogWindow);
    // Stricter than the voice rule: the video bit must be set and m_modemStatus must hold, besides
    // the single row, SIM and network.
    if (!commandAllowed(CallLogUi::CmdVideoCall))
        return;
    const QString number = GetCallNumber();
    if (number.isEmpty())
        return;
    CommonUtils::MakeCall(number, UI_EN_CALL_TYPE_VIDEO);
    if (m_tableContextMenu)
        m_tableContextMenu->close();
}

void CallLogDlg::onButtonClickedSendSms()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!checkPluginAvailability(CallLogUi::CmdSendSms))
        return;
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogTable))
        return;
    const QList<QTableWidgetItem *> selected = m_callLogTable->selectedItems();
    // Less than one full row of cells counts as no selection. Tested ahead of commandAllowed so
    // that this case leaves its own log line.
    if (selected.size() < CallLogUi::ColumnCount) {
        CALLLOG_LINE(lcCallLogWindow, "Selected count = 0 : %s: %s: %s %d");
        return;
    }
    if (!commandAllowed(CallLogUi::CmdSendSms))
        return;
    QString recipients;
    // Walks cells rather than rows, skipping those without a record or a number. The separator
    // goes in only once something has been collected, so the numbers 10, none and 20 give "10;20".
    for (const QTableWidgetItem *item : selected) {
        const CallLogRecord *record = CallLogTableItem::recordOf(item);
        if (!record || record->number.isEmpty())
            continue;
        recipients =
            recipients.isEmpty() ? record->number : recipients + QLatin1Char(';') + record->number;
    }
    SendSms(recipients);
    if (m_tableContextMenu)
        m_tableContextMenu->close();
}

// Opens the message editor with the recipients filled in and an empty second argument; nothing is
// sent from here. Each failure is at most logged, and the caller gets no result.
void CallLogDlg::SendSms(const QString &recipients)
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!m_commands.networkAvailable())
        return;
    if (!m_callLogWidget) {
        CALLLOG_LINE(lcCallLogWindow, "NULL == m_callLogWidget: %s: %s: %s %d");
        return;
    }
    IPluginContainer *container = Startup::GetPluginContainer();
    if (!container) {
        CALLLOG_LINE(lcCallLogWindow, "Null pointer returning from : %s: %s: %s %d");
        return;
    }
    QObject *plugin =
        container->GetPlugin(QString::fromLatin1(HostIds::SmsClsid), HostIds::SmsCode);
    if (!plugin) {
        CALLLOG_LINE(lcCallLogWindow, "Null pointer returning from : %s: %s: %s %d");
        return;
    }
    // The container hands out a plain QObject; the cast yields null when that object does not
    // implement the messaging interface.
    ISMSUIService *sms = qobject_cast<ISMSUIService *>(plugin);
    if (!sms) {
        CALLLOG_LINE(lcCallLogWindow, "pSMSPlugin == NULL : %s: %s: %s %d");
        return;
    }
    if (sms->OpenEditor(recipients, QString(), m_callLogWidget->parentWidget()) == -1)
        CALLLOG_LINE(lcCallLogWindow, " %s: %s: %s %d show messageeditor error");
}

void CallLogDlg::onButtonClickedSaveNumber()
{
    CALLLOG_TRACE(lcCallLogWindow);
    if (!checkPluginAvailability(CallLogUi::CmdSaveNumber))
        return;
    if (!CALLLOG_REQUIRE(lcCallLogWindow, m_callLogTable))
        return;
    // Remembered before the selection is looked at: the refresh after the save makes it current.
    m_saveNumberRow = m_callLogTable->currentRow();
    const QList<QTableWidgetItem *> selected = m_callLogTable->selectedItems();
    if (!commandAllowed(CallLogUi::CmdSaveNumber)) {
        CALLLOG_LINE(lcCallLogWindow, "Selected count <= 0 : %s: %s: %s %d");
        return;
    }
    // commandAllowed counts rows from the selection model's ranges, while this list holds only
    // cells that have an item, so it is checked for emptiness separately before first().
    const CallLogRecord *record =
        selected.isEmpty() ? nullptr : CallLogTableItem::recordOf(selected.first());
    if (!CALLLOG_REQUIRE(lcCallLogWindow, record))
        return;
    // Both fields are set before the address book is asked, so they are already in place if a
    // refresh comes while that call is running. The id still names the record when its row has
    // moved.
    m_saveNumberPending = true;
    m_saveNumberRecordId = record->id;
    SaveNumber(record->number);
    if (m_tableContextMenu)
        m_tableContextMenu->close();
}

// Passes the number on as it stands, even an empty one, and returns nothing, so the caller cannot
// tell whether the address book was reached.
void CallLogDlg::SaveNumber(const QString &number)
{
    CALLLOG_TRACE(lcCallLogWindow);
    IPluginContainer *container = Startup::GetPluginContainer();
    if (!container) {
        CALLLOG_LINE(lcCallLogWindow, "Null pointer returning from : %s: %s: %s %d");
        return;
    }
    if (!m_callLogWidget) {
        CALLLOG_LINE(lcCallLogWindow, "NULL == m_callLogWidget: %s: %s: %s %d");
        return;
    }
    QObject *plugin =
        container->GetPlugin(QString::fromLatin1(HostIds::AddrBookClsid), HostIds::AddrBookCode);
    if (!plugin) {
        CALLLOG_LINE(lcCallLogWindow, "Null pointer returning from : %s: %s: %s %d");
        return;
    }
    if (IAddrBookUIPlugin *addressBook = qobject_cast<IAddrBookUIPlugin *>(plugin))
        addressBook->SaveNumber(number, m_callLogWidget->parentWidget());
}
