/*
 * Opens a message editor on request and reports what the user sends. OpenEditor journals each
 * request, then either fails as configured, stops after noting the recipients, or shows a dialog.
 * Sending means a journal entry and the messageSent signal; nothing else is transmitted here.
 */
#include "MessagingPeer.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

MessagingPeer::MessagingPeer(PeerJournal *journal, QObject *parent)
    : RecordingPeer(QStringLiteral("Messaging"), journal, parent)
{}

MessagingPeer::~MessagingPeer()
{
    // The editor's send handler uses this object, so an editor owned by another parent must not
    // outlive it.
    delete m_editor.data();
}

int MessagingPeer::OpenEditor(const QString &recipients, const QString &text, QWidget *parent)
{
    record(QStringLiteral("OpenEditor"), {recipients, text});
    // A failing call returns before the recipients are stored, so lastRecipients() still describes
    // the previous editor.
    if (m_editorFails)
        return -1;
    // Empty parts are dropped: "123;;456;" gives 123 and 456.
    m_lastRecipients = recipients.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (!isInteractive())
        return 0;

    // One editor at a time: an open one is deleted along with its unsent text.
    delete m_editor.data();
    auto *editor = new QDialog(parent);
    editor->setObjectName(QStringLiteral("Messaging_Editor"));
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->setWindowTitle(QCoreApplication::translate("DialBridgeHost", "New message"));
    auto *form = new QFormLayout(editor);
    auto *to = new QLineEdit(recipients, editor); // plain text: numbers come from the device
    to->setObjectName(QStringLiteral("Messaging_Recipients"));
    auto *body = new QPlainTextEdit(editor);
    body->setObjectName(QStringLiteral("Messaging_Text"));
    body->setPlainText(text);
    form->addRow(QCoreApplication::translate("DialBridgeHost", "To:"), to);
    form->addRow(QCoreApplication::translate("DialBridgeHost", "Message:"), body);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, editor);
    QPushButton *send = buttons->addButton(QCoreApplication::translate("DialBridgeHost", "Send"),
                                           QDialogButtonBox::AcceptRole);
    // The state is taken when the editor is built; a later setSendAvailable doesn't reach an open
    // editor.
    send->setEnabled(m_sendAvailable);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, editor, &QDialog::reject);
    // The fields are read at the moment of sending, so the user's edits count and not the
    // arguments of OpenEditor.
    connect(buttons, &QDialogButtonBox::accepted, editor, [this, editor, to, body] {
        record(QStringLiteral("Send"), {to->text(), body->toPlainText()});
        emit messageSent(to->text(), body->toPlainText());
        editor->accept();
    });
    m_editor = editor;
    editor->show();
    return 0;
}

bool MessagingPeer::IsSendAvailable()
{
    record(QStringLiteral("IsSendAvailable"));
    return m_sendAvailable;
}
