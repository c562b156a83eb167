/*
 * Declares the main frame service, which brings a window supplied by the host to the front on
 * request.
 */
#ifndef PEERS_MAINFRAMEPEER_H
#define PEERS_MAINFRAMEPEER_H

#include "RecordingPeer.h"

#include <host/PeerInterfaces.h>

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class PEERS_EXPORT MainFramePeer : public RecordingPeer, public IMainFrameUIService
{
    Q_OBJECT
    Q_INTERFACES(IMainFrameUIService)
public:
    explicit MainFramePeer(PeerJournal *journal, QObject *parent = nullptr);
    int ShowMainFrame() override;
    // The host's frame window: shown and raised by ShowMainFrame.
    void setFrame(QWidget *frame) { m_frame = frame; }

private:
    // Guarded and not owned: once the frame is deleted this reads null, and ShowMainFrame only
    // journals.
    QPointer<QWidget> m_frame;
};

#endif // PEERS_MAINFRAMEPEER_H
