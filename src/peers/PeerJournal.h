#ifndef PEERS_PEERJOURNAL_H
#define PEERS_PEERJOURNAL_H

#include "PeersExport.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

// One call received by a peer.
struct PEERS_EXPORT PeerCall
{
    QString peer;      // e.g. "Messaging"
    QString operation; // e.g. "OpenEditor"
    QVariantList args;
    QString line() const; // "Messaging.OpenEditor(111;333, "")"
};

// The journal shared by the peers of one set, in the order the calls arrived.
class PEERS_EXPORT PeerJournal : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void add(const PeerCall &call);
    QList<PeerCall> calls() const { return m_calls; }
    QStringList lines() const;
    void clear() { m_calls.clear(); }

signals:
    void added(const PeerCall &call);

private:
    QList<PeerCall> m_calls;
};

#endif // PEERS_PEERJOURNAL_H
