/*
 * Handles one request at a time to save a number in the phone book. SaveNumber opens the request,
 * and then a responder, a dialog or an outside caller ends it through CompleteSave or CancelSave.
 * m_pending and m_pendingNumber carry the request between these calls, so every path checks
 * m_pending before acting. A successful save writes to the device first, then closes the request,
 * publishes the change and emits numberSaved.
 */
#include "AddressBookPeer.h"

#include "NotifyServicePeer.h"

#include <devservice/devservice_control.h>
#include <host/PluginIds.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

Q_DECLARE_LOGGING_CATEGORY(lcPeers)

AddressBookPeer::AddressBookPeer(PeerJournal *journal, NotifyServicePeer *notify, QObject *parent)
    : RecordingPeer(QStringLiteral("AddressBook"), journal, parent),
      m_notify(notify)
{}

AddressBookPeer::~AddressBookPeer()
{
    // The dialog may belong to another parent and outlive this object, while its accept handler
    // uses this object. The guarded pointer is null if the dialog has already closed and deleted
    // itself.
    delete m_dialog.data();
}

int AddressBookPeer::SaveNumber(const QString &number, QWidget *parent)
{
    record(QStringLiteral("SaveNumber"), {number});
    // A new request replaces one still open, as a second dialog would.
    delete m_dialog.data();
    m_pending = true;
    m_pendingNumber = number;

    if (m_responder) {
        const QString name = m_responder(number);
        // The responder is asked at once but its answer is applied on a later turn, so SaveNumber
        // has returned before numberSaved is emitted. With this object as context, the call is
        // dropped if the peer is destroyed first.
        QTimer::singleShot(0, this, [this, name] {
            // CompleteSave or CancelSave may have ended the request in the meantime.
            if (!m_pending)
                return;
            if (name.trimmed().isEmpty())
                CancelSave();
            else
                CompleteSave(name);
        });
        return 0;
    }
    if (!isInteractive())
        return 0; // completed later by CompleteSave or CancelSave

    auto *dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("AddressBook_SaveNumber"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QString title = QCoreApplication::translate("DialBridgeHost", "Save number");
    dialog->setWindowTitle(title);
    auto *form = new QFormLayout(dialog);
    // A call without a number (withheld) is saved under a number the user types.
    QLineEdit *numberEdit = nullptr;
    if (number.isEmpty()) {
        numberEdit = new QLineEdit(dialog);
        numberEdit->setObjectName(QStringLiteral("AddressBook_Number"));
        form->addRow(QCoreApplication::translate("DialBridgeHost", "Number:"), numberEdit);
    } else {
        auto *numberLabel = new QLabel(dialog);
        numberLabel->setTextFormat(Qt::PlainText);
        numberLabel->setText(number);
        form->addRow(QCoreApplication::translate("DialBridgeHost", "Number:"), numberLabel);
    }
    auto *nameEdit = new QLineEdit(dialog);
    nameEdit->setObjectName(QStringLiteral("AddressBook_Name"));
    // A number already in the phone book offers its name to change.
    if (!number.isEmpty()) {
        char existing[256] = {};
        if (DSC_GetContact(number.toUtf8().constData(), existing, int(sizeof existing)) == DSC_OK)
            nameEdit->setText(QString::fromUtf8(existing));
    }
    form->addRow(QCoreApplication::translate("DialBridgeHost", "Name:"), nameEdit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, dialog);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, dialog, [this, dialog, nameEdit, numberEdit] {
        // The typed number replaces the empty one only while the request is open; otherwise a
        // finished request would get a number again.
        if (numberEdit && m_pending)
            m_pendingNumber = numberEdit->text().trimmed();
        // A refused or failed save leaves the dialog open with its input, so the user can correct
        // it and try again.
        if (CompleteSave(nameEdit->text()))
            dialog->accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Cancel, Escape and closing the window all arrive here. If CompleteSave was called from
    // elsewhere while the dialog stood open, nothing is pending and nothing is cancelled.
    connect(dialog, &QDialog::rejected, this, [this] {
        if (m_pending)
            CancelSave();
    });
    // Wide enough for its title, which a window manager would otherwise cut.
    dialog->setMinimumWidth(qMax(320, dialog->fontMetrics().horizontalAdvance(title) * 2 + 120));
    m_dialog = dialog;
    dialog->show();
    return 0;
}

bool AddressBookPeer::CompleteSave(const QString &name)
{
    const QString trimmed = name.trimmed();
    // The name is trimmed first, so " Ann " is stored as "Ann" and a name of blanks is refused. A
    // refusal leaves the request open and m_lastStatus unchanged.
    if (!m_pending || trimmed.isEmpty() || m_pendingNumber.isEmpty()) {
        record(QStringLiteral("SaveRefused"), {m_pendingNumber, trimmed});
        return false;
    }
    const QByteArray number = m_pendingNumber.toUtf8();
    const QByteArray utf8Name = trimmed.toUtf8();
    // The host tells the plug-ins about the change itself, below; no device event is raised.
    m_lastStatus = DSC_SetContact(number.constData(), utf8Name.constData(), 0);
    record(QStringLiteral("Saved"), {m_pendingNumber, trimmed, m_lastStatus});
    // On a device error the request stays pending, so CompleteSave can be called again.
    if (m_lastStatus != 0) {
        qCWarning(lcPeers) << "the phone book did not take" << m_pendingNumber << "status"
                           << m_lastStatus;
        return false;
    }
    // The request is closed before anyone is told, so receivers already see hasPendingSave() as
    // false and may start a new save. The copy keeps the number for the signal after the member is
    // cleared.
    const QString saved = m_pendingNumber;
    m_pending = false;
    m_pendingNumber.clear();
    if (m_notify)
        m_notify->Publish(HostNotify::PhoneBookChanged1, 0);
    emit numberSaved(saved, trimmed);
    return true;
}

void AddressBookPeer::CancelSave()
{
    if (!m_pending)
        return;
    record(QStringLiteral("SaveCancelled"), {m_pendingNumber});
    m_pending = false;
    m_pendingNumber.clear();
}
