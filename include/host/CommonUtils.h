#ifndef HOST_COMMONUTILS_H
#define HOST_COMMONUTILS_H

#include "CallTypes.h"
#include "HostExport.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QMessageBox>

#include <functional>

class QDialog;
class QWidget;
class ILayoutPlugin;

// Everything CommonUtils::ShowMessage was given, as a responder sees it.
struct HOSTCORE_EXPORT MessageRequest
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget *parent = nullptr;
    QString caption;
    QString text;
    QString button1Key; // language keys; the host translates them
    QString button2Key;
    QString button3Key;
    bool modal = true;
    Qt::WindowFlags flags;
    QDialog **dialog = nullptr;
    QString detailText;
    bool beep = false;
};

class HOSTCORE_EXPORT CommonUtils
{
public:
    // Root of the host's files: the plug-ins are under it + "/plugins/<name>/". By default the
    // tree the host core library was loaded from; DIALBRIDGE_HOME or SetPluginLibraryPath
    // overrides it.
    static QString GetPluginLibraryPath();
    static void SetPluginLibraryPath(const QString &path);

    static bool IsPluginAvailable(QString clsid);

    static bool IsMiniMode();
    static void SetMiniMode(bool mini);

    // The device's history can be read but not changed (its database is read-only): plug-ins
    // offer no command that would change it. The host sets it before it starts the plug-ins.
    static bool IsHistoryReadOnly();
    static void SetHistoryReadOnly(bool readOnly);

    static ILayoutPlugin *GetLayoutPlugin();
    static void SetLayoutPlugin(ILayoutPlugin *layout);

    // Value of group/key in the host's settings (INI); empty when missing.
    static QString GetSettings(QString group, QString key);
    static void SetSettingsFile(const QString &path);
    static QString SettingsFile();

    // Hands the number to the voice or video call service.
    static void MakeCall(QString number, _UI_EN_CALL_TYPE type);

    // Shows a message box and returns the code of the pressed button (QMessageBox::Ok is
    // 1024). Button keys are language keys, translated here; empty keys give no button.
    // Known keys give their standard buttons ("IDS_OK" Ok, "IDS_CANCEL" Cancel, "IDS_YES",
    // "IDS_NO", ...); other keys take Ok, Cancel, Close in turn. Texts are shown as plain
    // text. Not modal: the box is shown, 0 is returned at once and *dialog (when given)
    // points at the box, which deletes itself when closed. Without a widget application 0.
    static int ShowMessage(QMessageBox::Icon icon, QWidget *parent, const QString &caption,
                           const QString &text, const QString &button1Key,
                           const QString &button2Key, const QString &button3Key, bool modal,
                           Qt::WindowFlags flags, QDialog **dialog, QString detailText, bool beep);

    // A responder answers instead of a real box (tests, scripted demos); it receives every
    // argument. An empty function restores the real boxes.
    using MessageResponder = std::function<int(const MessageRequest &)>;
    static void SetMessageResponder(MessageResponder responder);

    // Right-to-left correction of a display text: see the implementation for the rules.
    static void ParanthesisCorrection(QString &text);
};

#endif // HOST_COMMONUTILS_H
