/*
 * Journals the request, then shows, raises and activates the frame if there is one; the answer is
 * 0 either way.
 */
#include "MainFramePeer.h"

MainFramePeer::MainFramePeer(PeerJournal *journal, QObject *parent)
    : RecordingPeer(QStringLiteral("MainFrame"), journal, parent)
{}

int MainFramePeer::ShowMainFrame()
{
    record(QStringLiteral("ShowMainFrame"));
    if (m_frame) {
        m_frame->show();
        m_frame->raise();
        m_frame->activateWindow();
    }
    return 0;
}
