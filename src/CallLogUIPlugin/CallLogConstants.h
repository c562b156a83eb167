#ifndef CALLLOGCONSTANTS_H
#define CALLLOGCONSTANTS_H

// The plug-in's fixed names and numbers, for every file of the plug-in and its tests, so that
// none of them has to include the window to learn one.

#include <host/Change.h>

#include <QtCore/QString>
#include <QtGui/QKeySequence>

namespace CallLogUi {

// Command ids: toolbar item ids in Config.xml, peer checks and enable/disable requests.
inline constexpr int CmdCall = 6110;
inline constexpr int CmdVideoCall = 6111;
inline constexpr int CmdSendSms = 6112;
inline constexpr int CmdSaveNumber = 6113;
inline constexpr int CmdDelete = 6114;
inline constexpr int CmdClear = 6115;

inline constexpr int ColumnCount = 4;
inline constexpr int RowHeight = 14;

// The plug-in's name towards the host (toolbar, status bar) and its translation context.
// lupdate reads contexts only from literals, so CallLogKeys.cpp repeats it in its
// QT_TRANSLATE_NOOP list.
inline constexpr char PluginName[] = "CallLogUIPlugin";
inline constexpr char TranslationContext[] = "CallLogUIPlugin";

// Beside the plug-in under the library root: Config.xml and the images.
inline constexpr char PluginResourceDir[] = "/plugins/CallLogUIPlugin/";
inline constexpr char ConfigFile[] = "Config.xml";

inline constexpr char EmptyTableName[] = "Empty Table";
inline constexpr char TableName[] = "TableWidget";

// Icon files in the resource folder.
inline constexpr char RootIconFile[] = "file_open.png";
inline constexpr char ReceivedIconFile[] = "receivedcall.png";
inline constexpr char MissedIconFile[] = "missedcall.png";
inline constexpr char DialedIconFile[] = "dialedcall.png";
inline constexpr char ReadIconFile[] = "list_status.png"; // a missed call once read

// A file in the resource folder under the library root.
inline QString resourcePath(const QString &libraryRoot, const QString &file)
{
    return libraryRoot + QLatin1String(PluginResourceDir) + file;
}
inline QString resourcePath(const QString &libraryRoot, const char *file)
{
    return resourcePath(libraryRoot, QString::fromLatin1(file));
}

// The plug-in's translations: a language key in the plug-in's context. Not named tr(), which
// lupdate would harvest into a context of its own; the keys are listed in CallLogKeys.cpp.
struct Tr
{
    static QString text(const QString &key)
    {
        return Change::tr(key, QLatin1String(TranslationContext));
    }
    static QString text(const char *key) { return text(QString::fromLatin1(key)); }
    // The text and the shortcut of a menu entry; false when the key has no shortcut.
    static bool text(const QString &key, QString &shown, QKeySequence &sequence)
    {
        return Change::tr(key, QLatin1String(TranslationContext), shown, sequence);
    }
};

} // namespace CallLogUi

#endif // CALLLOGCONSTANTS_H
