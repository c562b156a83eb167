/*
 * Keeps a network flag and a count of unread missed calls, which the setters and Notify change and
 * text() renders. Calls through the peer interfaces are recorded before they are answered; the
 * setters leave no record.
 */
#include "StatusBarPeer.h"

#include <host/PluginIds.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>

StatusBarPeer::StatusBarPeer(PeerJournal *journal, QObject *parent)
    : RecordingPeer(QStringLiteral("StatusBar"), journal, parent)
{}

bool StatusBarPeer::GetNetworkStatus()
{
    record(QStringLiteral("GetNetworkStatus"));
    return m_network;
}

int StatusBarPeer::Notify(int id, int param)
{
    record(QStringLiteral("Notify"), {id, param});
    if (id == HostNotify::MissedCallsRead) {
        // A negative count stays in the record but changes no total and emits nothing.
        if (param < 0)
            return -1;
        m_markedReadCounts.append(param);
        m_markedRead += param;
        // With 2 unread and a param of 5, the total grows by 5 while unread stops at 0.
        m_unread = qMax(0, m_unread - param);
        emit changed();
    }
    return 0;
}

void StatusBarPeer::setNetworkStatus(bool available)
{
    m_network = available;
    emit changed();
}

void StatusBarPeer::setUnreadMissedCalls(int count)
{
    m_unread = qMax(0, count);
    emit changed();
}

QString StatusBarPeer::text() const
{
    return QCoreApplication::translate("DialBridgeHost", "Network: %1 | Missed calls: %2")
        .arg(m_network ? QCoreApplication::translate("DialBridgeHost", "available")
                       : QCoreApplication::translate("DialBridgeHost", "unavailable"),
             QLocale().toString(m_unread));
}
