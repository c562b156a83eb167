/*
 * Appends a call to the peer's own list and to the shared journal before emitting called, so a
 * slot finds it in both.
 */
#include "RecordingPeer.h"

#include <QtCore/QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPeers)

RecordingPeer::RecordingPeer(const QString &name, PeerJournal *journal, QObject *parent)
    : QObject(parent),
      m_name(name),
      m_journal(journal)
{
    setObjectName(name);
}

QList<PeerCall> RecordingPeer::calls(const QString &operation) const
{
    QList<PeerCall> result;
    for (const PeerCall &c : m_calls) {
        if (c.operation == operation)
            result.append(c);
    }
    return result;
}

void RecordingPeer::record(const QString &operation, const QVariantList &args)
{
    const PeerCall call{m_name, operation, args};
    m_calls.append(call);
    qCDebug(lcPeers).noquote() << call.line();
    // A set deletes its journal before the peers, which are later children; the QPointer is null
    // from then on.
    if (m_journal)
        m_journal->add(call);
    emit called(operation);
}
