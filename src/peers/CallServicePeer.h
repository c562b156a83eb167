#ifndef PEERS_CALLSERVICEPEER_H
#define PEERS_CALLSERVICEPEER_H

#include "RecordingPeer.h"

#include <host/PeerInterfaces.h>

// The voice or the video call service: records the calls CommonUtils::MakeCall places.
class PEERS_EXPORT CallServicePeer : public RecordingPeer, public ICallService
{
    Q_OBJECT
    Q_INTERFACES(ICallService)
public:
    CallServicePeer(const QString &name, PeerJournal *journal, QObject *parent = nullptr);
    int PlaceCall(const QString &number, int callType) override;
    QStringList dialledNumbers() const { return m_numbers; }

signals:
    void callPlaced(const QString &number, int callType);

private:
    QStringList m_numbers;
};

#endif // PEERS_CALLSERVICEPEER_H
