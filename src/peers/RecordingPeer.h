#ifndef PEERS_RECORDINGPEER_H
#define PEERS_RECORDINGPEER_H

#include "PeerJournal.h"

#include <QtCore/QPointer>

// A peer that records each call it receives in its own list and in the journal of its set,
// so tests and the host application can see what the call log asked for.
class PEERS_EXPORT RecordingPeer : public QObject
{
    Q_OBJECT
public:
    RecordingPeer(const QString &name, PeerJournal *journal, QObject *parent = nullptr);
    QString peerName() const { return m_name; }
    QList<PeerCall> calls() const { return m_calls; }
    // The calls of one operation, in order.
    QList<PeerCall> calls(const QString &operation) const;
    int callCount(const QString &operation) const { return int(calls(operation).size()); }
    void clearCalls() { m_calls.clear(); }
    // Real windows (message editor, save-number dialog) are shown only when interactive.
    void setInteractive(bool interactive) { m_interactive = interactive; }
    bool isInteractive() const { return m_interactive; }

signals:
    void called(const QString &operation);

protected:
    void record(const QString &operation, const QVariantList &args = {});

private:
    QString m_name;
    QPointer<PeerJournal> m_journal;
    QList<PeerCall> m_calls;
    bool m_interactive = false;
};

#endif // PEERS_RECORDINGPEER_H
