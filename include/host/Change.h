#ifndef HOST_CHANGE_H
#define HOST_CHANGE_H

#include "HostExport.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QKeySequence>

// The host's translation service. Texts are looked up by language key in a context; a
// translation may carry a shortcut after a tab ("Call back\tCtrl+D").
class HOSTCORE_EXPORT Change
{
public:
    // The translation of key, without any shortcut part; the key itself when untranslated.
    static QString tr(const QString &key, const QString &context);
    // Fills text with the translation and sequence with its shortcut (empty when none);
    // true when the translation carries a shortcut.
    static bool tr(const QString &key, const QString &context, QString &text,
                   QKeySequence &sequence);

    // Switches the language ("en", "de", "ar"): loads the .qm files of every context from
    // the host's translations folder; Arabic turns the application right-to-left.
    // The files are <GetPluginLibraryPath()>/translations/<context>_<language>.qm, e.g.
    // "CallLogUIPlugin_de.qm"; "en" is loaded at the first lookup. False, and the current
    // language kept, when the name is not a plain language code or has no file. Telling
    // the plug-ins (notification 320) is the host application's part.
    static bool SetLanguage(const QString &language);
    static QString Language();
    static QStringList AvailableLanguages();
};

#endif // HOST_CHANGE_H
