#ifndef PEERS_ADDRESSBOOKPEER_H
#define PEERS_ADDRESSBOOKPEER_H

#include "RecordingPeer.h"

#include <host/PeerInterfaces.h>

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

#include <functional>

class NotifyServicePeer;

// Saves a number into the device's phone book under a name the user gives. The dialog (or,
// without one, CompleteSave) finishes the request later; then the phone book holds the
// contact, the subscribers of the phone-book notification are told, and numberSaved is
// emitted (a host connects it to CallLogLogic::UpdateNumberAfterSave).
class PEERS_EXPORT AddressBookPeer : public RecordingPeer, public IAddrBookUIPlugin
{
    Q_OBJECT
    Q_INTERFACES(IAddrBookUIPlugin)
public:
    AddressBookPeer(PeerJournal *journal, NotifyServicePeer *notify, QObject *parent = nullptr);
    ~AddressBookPeer() override;

    int SaveNumber(const QString &number, QWidget *parent) override;

    // Answers the name for a number instead of the dialog; its answer completes the request
    // on the next turn of the event loop (an empty answer cancels it).
    using NameResponder = std::function<QString(const QString &number)>;
    void setNameResponder(NameResponder responder) { m_responder = std::move(responder); }

    bool hasPendingSave() const { return m_pending; }
    QString pendingNumber() const { return m_pendingNumber; }
    // Finishes the open request with name: true when the contact was stored. A blank name
    // or number stores nothing (an empty name would delete the contact on the device).
    bool CompleteSave(const QString &name);
    void CancelSave();
    // Status of the last phone book write (0 = stored).
    int lastStatus() const { return m_lastStatus; }

signals:
    void numberSaved(const QString &number, const QString &name);

private:
    QPointer<NotifyServicePeer> m_notify;
    NameResponder m_responder;
    bool m_pending = false;
    QString m_pendingNumber;
    int m_lastStatus = 0;
    QPointer<QDialog> m_dialog;
};

#endif // PEERS_ADDRESSBOOKPEER_H
