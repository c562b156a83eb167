/*
 * Holds the process-wide services that the host and its plug-ins share: paths, settings, mode
 * flags, outgoing calls and message boxes. The host sets the state through the setters, and later
 * calls from either side read it. Strings, the responder and the layout pointer are guarded by one
 * mutex, the two mode flags are atomics. Calls and availability checks go through the container
 * that Startup supplies, and messages go to an installed responder or else to a real box.
 */
#include <host/CommonUtils.h>
#include <host/PeerInterfaces.h>
#include <host/PluginIds.h>
#include <host/Startup.h>

#include "HostInternal.h"

#include <QtCore/QAtomicInteger>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <dlfcn.h>

Q_LOGGING_CATEGORY(lcHostCore, "dialbridge.host.core")

namespace {

// Not recursive: code holding it must not call another function here that locks it.
QMutex g_mutex;
QString g_libraryPathOverride;
QString g_settingsFile;
CommonUtils::MessageResponder g_responder;
// Borrowed, nothing here deletes it. The mutex covers the pointer alone, not the use of the object
// after GetLayoutPlugin returns.
ILayoutPlugin *g_layout = nullptr;
QAtomicInteger<int> g_miniMode = 0;
QAtomicInteger<int> g_historyReadOnly = 0;

// The folder this library was loaded from (lib/ of the build tree or of the prefix).
QString ownLibraryDir()
{
    // dladdr maps the address of this very function to the library file containing it.
    // canonicalPath() then resolves links, so a linked library counts as being in its real folder;
    // it is empty if the file cannot be found.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&ownLibraryDir), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).canonicalPath();
}

// Installed, the home is <libdir>/dialbridge; in the build tree it is the parent of lib/.
QString defaultHome()
{
    const QString libDir = ownLibraryDir();
    if (libDir.isEmpty())
        return QDir::currentPath();
    // With the library in /usr/lib, an existing /usr/lib/dialbridge is the home; with it in
    // build/lib and no such folder there, the home is build.
    const QDir installed(libDir + QStringLiteral("/dialbridge"));
    if (installed.exists())
        return installed.absolutePath();
    return QDir::cleanPath(libDir + QStringLiteral("/.."));
}

// Called by SettingsFile with g_mutex held, so it must not take that lock.
QString defaultSettingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/dialbridge/host.ini");
}

// The standard button a language key stands for; unknown keys take the free buttons in the
// order of their position.
QMessageBox::StandardButton buttonForKey(const QString &key)
{
    static const struct
    {
        const char *key;
        QMessageBox::StandardButton button;
    } known[] = {
        {"IDS_OK", QMessageBox::Ok},         {"IDS_CANCEL", QMessageBox::Cancel},
        {"IDS_YES", QMessageBox::Yes},       {"IDS_NO", QMessageBox::No},
        {"IDS_CLOSE", QMessageBox::Close},   {"IDS_RETRY", QMessageBox::Retry},
        {"IDS_IGNORE", QMessageBox::Ignore}, {"IDS_ABORT", QMessageBox::Abort},
        {"IDS_APPLY", QMessageBox::Apply},   {"IDS_SAVE", QMessageBox::Save},
    };
    for (const auto &k : known) {
        if (key == QLatin1String(k.key))
            return k.button;
    }
    // Tells showRealBox to pick a substitute from its fallback list.
    return QMessageBox::NoButton;
}

// Returns the StandardButton pressed in a modal box, and NoButton when there is no answer: no
// widget application, a non-modal box, or a box destroyed while it ran.
int showRealBox(const MessageRequest &r)
{
    // Creating a widget without a QApplication aborts the process, so the message is only logged
    // then.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qCWarning(lcHostCore) << "no widget application to show the message" << r.text;
        return QMessageBox::NoButton;
    }
    auto *box = new QMessageBox(r.icon, r.caption, r.text, QMessageBox::NoButton, r.parent);
    // The texts may quote names and numbers from the device: never interpreted as markup.
    box->setTextFormat(Qt::PlainText);
    // setWindowFlags replaces the whole set, so the dialog type and title bar have to be given
    // again along with the caller's flags.
    if (r.flags != Qt::WindowFlags())
        box->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | r.flags);
    if (!r.detailText.isEmpty())
        box->setDetailedText(r.detailText);

    const QMessageBox::StandardButton fallback[] = {QMessageBox::Ok, QMessageBox::Cancel,
                                                    QMessageBox::Close};
    QList<QMessageBox::StandardButton> used;
    const QString keys[] = {r.button1Key, r.button2Key, r.button3Key};
    // Each button needs its own code, or the result could not tell them apart. For the keys
    // IDS_YES, an unknown one and IDS_OK, the first gets Yes, the second the free Ok, and the
    // third Cancel because Ok is taken. The caption still comes from the key, so a caller has to
    // compare the result with the assigned code.
    for (int i = 0; i < 3; ++i) {
        if (keys[i].isEmpty())
            continue;
        QMessageBox::StandardButton code = buttonForKey(keys[i]);
        if (code == QMessageBox::NoButton || used.contains(code)) {
            code = QMessageBox::NoButton;
            for (QMessageBox::StandardButton f : fallback) {
                if (!used.contains(f)) {
                    code = f;
                    break;
                }
            }
        }
        if (code == QMessageBox::NoButton)
            continue;
        used.append(code);
        QAbstractButton *button = box->addButton(code);
        button->setText(HostInternal::translateAnyContext(keys[i]));
        // The first button actually added becomes the default, even if button1Key was empty.
        if (used.size() == 1)
            box->setDefaultButton(static_cast<QPushButton *>(button));
    }
    if (used.isEmpty())
        box->addButton(QMessageBox::Ok);

    if (r.beep)
        QApplication::beep();

    // This path returns while the box is still open, so the box has to delete itself on closing.
    if (!r.modal) {
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        if (r.dialog)
            *r.dialog = box;
        box->show();
        return QMessageBox::NoButton; // nothing pressed yet
    }

    // Set before exec() blocks, so that code run by its nested event loop can reach the box.
    if (r.dialog)
        *r.dialog = box;
    // The parent may go while the box runs, and take the box with it.
    QPointer<QMessageBox> guard(box);
    const int result = box->exec();
    if (r.dialog)
        *r.dialog = nullptr;
    // The box went with its parent: there is no answer to report, and deleting it again would be a
    // double free.
    if (!guard)
        return QMessageBox::NoButton;
    delete box;
    return result;
}

} // namespace

// The override wins over DIALBRIDGE_HOME, which wins over the folder derived from the library's
// place. Only the last is cached, so a changed override or variable takes effect on the next call.
QString CommonUtils::GetPluginLibraryPath()
{
    {
        QMutexLocker lock(&g_mutex);
        if (!g_libraryPathOverride.isEmpty())
            return g_libraryPathOverride;
    }
    const QString env = qEnvironmentVariable("DIALBRIDGE_HOME");
    if (!env.isEmpty())
        return QDir::cleanPath(QDir(env).absolutePath());
    static const QString home = defaultHome();
    return home;
}

void CommonUtils::SetPluginLibraryPath(const QString &path)
{
    QMutexLocker lock(&g_mutex);
    // Made absolute now, so a later change of the working directory does not move it. An empty
    // path removes the override.
    g_libraryPathOverride = path.isEmpty() ? QString() : QDir::cleanPath(QDir(path).absolutePath());
}

bool CommonUtils::IsPluginAvailable(QString clsid)
{
    IPluginContainer *container = Startup::GetPluginContainer();
    return container && !clsid.isEmpty() && container->Contains(clsid);
}

bool CommonUtils::IsMiniMode()
{
    return g_miniMode.loadAcquire() != 0;
}

void CommonUtils::SetMiniMode(bool mini)
{
    // The release store pairs with the acquire load in IsMiniMode: a thread that sees the new flag
    // also sees what was written before it.
    g_miniMode.storeRelease(mini ? 1 : 0);
}

bool CommonUtils::IsHistoryReadOnly()
{
    return g_historyReadOnly.loadAcquire() != 0;
}

void CommonUtils::SetHistoryReadOnly(bool readOnly)
{
    g_historyReadOnly.storeRelease(readOnly ? 1 : 0);
}

ILayoutPlugin *CommonUtils::GetLayoutPlugin()
{
    QMutexLocker lock(&g_mutex);
    return g_layout;
}

void CommonUtils::SetLayoutPlugin(ILayoutPlugin *layout)
{
    QMutexLocker lock(&g_mutex);
    g_layout = layout;
}

QString CommonUtils::GetSettings(QString group, QString key)
{
    if (key.isEmpty())
        return QString();
    // Opened anew for each call, so a file chosen with SetSettingsFile applies from the next read.
    // A missing key yields an empty string.
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    if (!group.isEmpty())
        settings.beginGroup(group);
    const QVariant value = settings.value(key);
    // An INI value with a comma reads back as a list; the caller wants the text as written.
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

void CommonUtils::SetSettingsFile(const QString &path)
{
    QMutexLocker lock(&g_mutex);
    g_settingsFile = path;
}

QString CommonUtils::SettingsFile()
{
    QMutexLocker lock(&g_mutex);
    return g_settingsFile.isEmpty() ? defaultSettingsFile() : g_settingsFile;
}

// Callers get no result: each failure ends in a logged warning.
void CommonUtils::MakeCall(QString number, _UI_EN_CALL_TYPE type)
{
    if (number.isEmpty()) {
        qCWarning(lcHostCore) << "MakeCall without a number";
        return;
    }
    const char *clsid = nullptr;
    int code = 0;
    switch (type) {
    case UI_EN_CALL_TYPE_VOICE:
        clsid = HostIds::VoiceCallClsid;
        code = HostIds::VoiceCallCode;
        break;
    case UI_EN_CALL_TYPE_VIDEO:
        clsid = HostIds::VideoCallClsid;
        code = HostIds::VideoCallCode;
        break;
    default:
        qCWarning(lcHostCore) << "MakeCall with unknown call type" << int(type);
        return;
    }
    IPluginContainer *container = Startup::GetPluginContainer();
    QObject *plugin = container ? container->GetPlugin(QLatin1String(clsid), code) : nullptr;
    // qobject_cast passes null through, so the one test below covers a missing container, a
    // missing plug-in and one that is no ICallService.
    auto *service = qobject_cast<ICallService *>(plugin);
    if (!service) {
        qCWarning(lcHostCore) << "no call service for call type" << int(type);
        return;
    }
    const int status = service->PlaceCall(number, int(type));
    if (status != 0)
        qCWarning(lcHostCore) << "the call service refused the call, status" << status;
}

int CommonUtils::ShowMessage(QMessageBox::Icon icon, QWidget *parent, const QString &caption,
                             const QString &text, const QString &button1Key,
                             const QString &button2Key, const QString &button3Key, bool modal,
                             Qt::WindowFlags flags, QDialog **dialog, QString detailText, bool beep)
{
    MessageRequest request;
    request.icon = icon;
    request.parent = parent;
    request.caption = caption;
    request.text = text;
    request.button1Key = button1Key;
    request.button2Key = button2Key;
    request.button3Key = button3Key;
    request.modal = modal;
    request.flags = flags;
    request.dialog = dialog;
    request.detailText = std::move(detailText);
    request.beep = beep;

    MessageResponder responder;
    {
        QMutexLocker lock(&g_mutex);
        // Copied under the lock but called outside it, because a responder may call back into this
        // class and a box runs an event loop; either could deadlock on a held mutex.
        responder = g_responder;
    }
    if (responder)
        return responder(request);
    return showRealBox(request);
}

void CommonUtils::SetMessageResponder(MessageResponder responder)
{
    QMutexLocker lock(&g_mutex);
    g_responder = std::move(responder);
}

// A display text is laid out inside a right-to-left interface. When its own content runs
// left to right (a Latin name, a number), a bracket at its start or end sits next to the
// right-to-left surroundings and is resolved with them: "John (Work)" would show as
// "(John (Work". A left-to-right mark (U+200E) outside each such edge bracket binds it to
// the text. Texts with right-to-left content, texts without an edge bracket and texts
// already corrected are left as they are.
void CommonUtils::ParanthesisCorrection(QString &text)
{
    static const QString brackets = QStringLiteral("()[]{}<>");
    static const QChar lrm(0x200E);
    if (text.isEmpty())
        return;

    // Digits are tracked apart from letters because they have a weak direction of their own:
    // "(030) 1234" has no left-to-right letter but still needs the mark.
    bool hasLtr = false;
    bool hasDigit = false;
    for (const QChar c : std::as_const(text)) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return; // right-to-left content: its brackets already follow it
        case QChar::DirL:
            hasLtr = true;
            break;
        case QChar::DirEN:
        case QChar::DirAN:
            hasDigit = true;
            break;
        default:
            break;
        }
    }
    // Only neutral characters, such as "(-)": there is no left-to-right content to bind a bracket
    // to.
    if (!hasLtr && !hasDigit)
        return;

    // "John (Work)" gets a mark only at its end, "(030) 1234" only at its start. On a second call
    // the edge character is the mark, not a bracket, so nothing is added twice.
    if (brackets.contains(text.front()))
        text.prepend(lrm);
    if (brackets.contains(text.back()))
        text.append(lrm);
}
