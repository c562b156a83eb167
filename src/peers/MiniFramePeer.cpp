/*
 * Journals the CLSID to show, keeps it as the current one and announces it; it isn't checked in
 * any way.
 */
#include "MiniFramePeer.h"

MiniFramePeer::MiniFramePeer(PeerJournal *journal, QObject *parent)
    : RecordingPeer(QStringLiteral("MiniFrame"), journal, parent)
{}

int MiniFramePeer::ShowPlugin(const QString &clsid)
{
    record(QStringLiteral("ShowPlugin"), {clsid});
    m_current = clsid;
    emit pluginShown(clsid);
    return 0;
}
