/*
 * Journals every call request; an empty number is answered with -1, others are kept in order and
 * announced by callPlaced.
 */
#include "CallServicePeer.h"

CallServicePeer::CallServicePeer(const QString &name, PeerJournal *journal, QObject *parent)
    : RecordingPeer(name, journal, parent)
{}

int CallServicePeer::PlaceCall(const QString &number, int callType)
{
    record(QStringLiteral("PlaceCall"), {number, callType});
    if (number.isEmpty())
        return -1;
    m_numbers.append(number);
    emit callPlaced(number, callType);
    return 0;
}
