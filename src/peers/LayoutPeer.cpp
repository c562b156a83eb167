/*
 * Journals and remembers the plug-in to show, and announces it by signal; no window is touched
 * here.
 */
#include "LayoutPeer.h"

#include <host/CommonUtils.h>

LayoutPeer::LayoutPeer(PeerJournal *journal, QObject *parent)
    : RecordingPeer(QStringLiteral("Layout"), journal, parent)
{}

LayoutPeer::~LayoutPeer()
{
    // Clears the registration only if it is still this object, so a successor stays installed.
    if (CommonUtils::GetLayoutPlugin() == this)
        CommonUtils::SetLayoutPlugin(nullptr);
}

int LayoutPeer::ShowPlugin(const QString &pluginName)
{
    record(QStringLiteral("ShowPlugin"), {pluginName});
    m_shown = pluginName;
    emit pluginShown(pluginName);
    return 0;
}
