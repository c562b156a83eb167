/*
 * Records the request and stores the name before emitting pluginSelected, so a slot already reads
 * the new selection.
 */
#include "PluginSelectorPeer.h"

PluginSelectorPeer::PluginSelectorPeer(const QString &name, PeerJournal *journal, QObject *parent)
    : RecordingPeer(name, journal, parent)
{}

int PluginSelectorPeer::SelectPlugin(const QString &pluginName)
{
    record(QStringLiteral("SelectPlugin"), {pluginName});
    m_selected = pluginName;
    emit pluginSelected(pluginName);
    return 0;
}
