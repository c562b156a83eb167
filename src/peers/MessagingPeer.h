/*
 * Declares the messaging service with switches that make it refuse editors or report sending as
 * unavailable. The switches hold until they are set again.
 */
#ifndef PEERS_MESSAGINGPEER_H
#define PEERS_MESSAGINGPEER_H

#include "RecordingPeer.h"

#include <host/PeerInterfaces.h>

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

class PEERS_EXPORT MessagingPeer : public RecordingPeer, public ISMSUIService
{
    Q_OBJECT
    Q_INTERFACES(ISMSUIService)
public:
    explicit MessagingPeer(PeerJournal *journal, QObject *parent = nullptr);
    ~MessagingPeer() override;

    int OpenEditor(const QString &recipients, const QString &text, QWidget *parent) override;
    bool IsSendAvailable() override;

    void setSendAvailable(bool available) { m_sendAvailable = available; }
    // The next editors fail to open (OpenEditor answers -1).
    void setEditorFails(bool fails) { m_editorFails = fails; }
    // Recipients of the last editor opened, split at ";".
    QStringList lastRecipients() const { return m_lastRecipients; }
    // Null when no editor is open, as the dialog deletes itself on closing and the pointer is
    // guarded.
    QDialog *editor() const { return m_editor; }

signals:
    // Carries the recipients as one string, as typed in the editor, unlike the split list of
    // lastRecipients().
    void messageSent(const QString &recipients, const QString &text);

private:
    bool m_sendAvailable = true;
    bool m_editorFails = false;
    QStringList m_lastRecipients;
    QPointer<QDialog> m_editor;
};

#endif // PEERS_MESSAGINGPEER_H
