/*
 * Finds one particular plug-in library, checks that it is the expected one and takes it through
 * its life. The order is load, init, show and finally shutdown; the calls made out of order do
 * nothing or report failure, guarded by m_ui, m_initialised and m_shown. The interface pointers
 * all refer to the single object the loader created, which m_instance tracks and shutdown deletes.
 */
#include "PluginHost.h"

#include "HostLog.h"

#include <host/CommonUtils.h>
#include <host/PluginIds.h>
#include <host/PluginInterfaces.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QLibrary>
#include <QtCore/QPluginLoader>
#include <QtWidgets/QWidget>

PluginHost::PluginHost(QObject *parent)
    : QObject(parent)
{}

PluginHost::~PluginHost()
{
    shutdown();
}

QString PluginHost::pluginFolder()
{
    return QDir::cleanPath(CommonUtils::GetPluginLibraryPath() + QStringLiteral("/plugins/")
                           + QLatin1String(HostIds::CallLogPluginName))
           + QLatin1Char('/');
}

// The library whose metadata names the UI plug-in interface and the call log; the metadata is
// read without loading the library.
QString PluginHost::findLibrary(const QString &folder, QString *error) const
{
    const QDir dir(folder);
    if (!dir.exists()) {
        *error = QStringLiteral("the plug-in folder %1 does not exist")
                     .arg(QDir::toNativeSeparators(folder));
        return QString();
    }
    // Sorted by name, so if several libraries match, the first in name order is used.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files, QDir::Name);
    QStringList rejected;
    for (const QFileInfo &entry : entries) {
        // Judged by the file name alone; other files are passed over and do not appear in the
        // error message.
        if (!QLibrary::isLibrary(entry.fileName()))
            continue;
        QPluginLoader probe(entry.absoluteFilePath());
        const QJsonObject meta = probe.metaData();
        const QString iid = meta.value(QStringLiteral("IID")).toString();
        const QString name = meta.value(QStringLiteral("MetaData"))
                                 .toObject()
                                 .value(QStringLiteral("name"))
                                 .toString();
        // Both must match: the interface alone would accept any other UI plug-in in the folder.
        if (iid == QLatin1String(IUIPlugin_iid)
            && name == QLatin1String(HostIds::CallLogPluginName))
            return entry.absoluteFilePath();
        // Empty metadata means that the file is no Qt plug-in or could not be read as one, so the
        // loader's own reason is kept for the message.
        rejected.append(entry.fileName()
                        + (meta.isEmpty()
                               ? QStringLiteral(" (not a Qt plug-in: %1)").arg(probe.errorString())
                               : QStringLiteral(" (another plug-in)")));
    }
    *error = QStringLiteral("no call log plug-in in %1").arg(QDir::toNativeSeparators(folder));
    if (!rejected.isEmpty())
        *error += QStringLiteral("; found ") + rejected.join(QStringLiteral(", "));
    return QString();
}

bool PluginHost::load(QString *error)
{
    // A second call keeps the running plug-in and does not touch error.
    if (m_ui)
        return true;
    const QString folder = pluginFolder();
    const QString path = findLibrary(folder, error);
    if (path.isEmpty())
        return false;

    m_loader = std::make_unique<QPluginLoader>(path);
    // This loads the library and creates the plug-in's root object, so its code runs for the first
    // time here.
    QObject *instance = m_loader->instance();
    if (!instance) {
        *error = QStringLiteral("cannot load the plug-in %1: %2")
                     .arg(QDir::toNativeSeparators(path), m_loader->errorString());
        m_loader.reset();
        return false;
    }
    auto *ui = qobject_cast<IUIPlugin *>(instance);
    auto *notify = qobject_cast<INotify *>(instance);
    auto *base = qobject_cast<IBasePlugin *>(instance);
    // All three interfaces are required, because later calls use them without checking each one
    // again.
    if (!ui || !notify || !base) {
        *error = QStringLiteral("the plug-in %1 does not offer the UI plug-in interfaces")
                     .arg(QDir::toNativeSeparators(path));
        m_loader.reset();
        return false;
    }
    // The metadata only chose the file; this asks the created object itself for its identity.
    if (base->GetCLSID() != QLatin1String(HostIds::CallLogClsid)) {
        *error = QStringLiteral("the plug-in %1 has the CLSID %2, not the call log's")
                     .arg(QDir::toNativeSeparators(path), base->GetCLSID());
        m_loader.reset();
        return false;
    }
    // The members are set only after all checks have passed, so a failed load leaves isLoaded
    // false and load can be tried again.
    m_instance = instance;
    m_ui = ui;
    m_notify = notify;
    m_libraryPath = path;
    m_name = base->GetPluginName();
    m_version = base->GetVersion();
    qCDebug(lcHostApp) << "loaded" << m_name << "version" << Qt::hex << m_version << "from" << path
                       << "type" << base->GetPluginType();
    return true;
}

bool PluginHost::init(QString *error)
{
    if (!m_ui) {
        *error = QStringLiteral("the plug-in is not loaded");
        return false;
    }
    if (m_initialised)
        return true;
    QElapsedTimer clock;
    clock.start();
    const bool done = m_ui->Init();
    // Measured before the result is looked at, so the time of a failed Init is recorded as well.
    m_initMs = clock.elapsed();
    // m_ui stays set after a failure, so shutdown still unregisters and destroys the plug-in, and
    // another init call runs Init again.
    if (!done) {
        *error = QStringLiteral("the plug-in %1 did not initialise (error %2)")
                     .arg(QDir::toNativeSeparators(m_libraryPath))
                     .arg(m_ui->GetLastError());
        return false;
    }
    m_initialised = true;
    return true;
}

bool PluginHost::show(QWidget *frame, const QRect &rect)
{
    // Returns true when the window is already shown, without applying the new rect, which is what
    // fitSize is for. Before load and init it returns false.
    if (!m_ui || !m_initialised || m_shown)
        return m_shown;
    m_shown = m_ui->ShowWindow(frame, rect);
    if (!m_shown)
        qCWarning(lcHostApp) << "the plug-in did not show its window";
    return m_shown;
}

void PluginHost::fitSize(const QRect &rect)
{
    if (m_ui && m_shown)
        m_ui->FitSize(rect);
}

void PluginHost::hide()
{
    if (!m_ui || !m_shown)
        return;
    m_ui->Hide();
    m_shown = false;
}

int PluginHost::notify(int id, int param)
{
    if (!m_notify || !m_initialised)
        return -1;
    const int result = m_notify->Notify(id, param);
    qCDebug(lcHostApp) << "notification" << id << "param" << param << "->" << result;
    // Emitted after the plug-in has answered, so listeners get its result too.
    emit notified(id, param, result);
    return result;
}

void PluginHost::shutdown()
{
    // m_ui is null before load and after the first shutdown, which makes the call from the
    // destructor harmless after an explicit one.
    if (!m_ui)
        return;
    // Comes first, because hide needs m_ui and the plug-in should not be destroyed with its window
    // still shown.
    hide();
    // Init registers the device callbacks before it can fail, so they go in any case.
    m_ui->UnSDKRegisterEvent();
    m_ui->OnDestroy();
    // Both pointers lead into the object deleted below, so they are cleared first; notify then
    // returns -1 and the other calls do nothing.
    m_ui = nullptr;
    m_notify = nullptr;
    m_initialised = false;
    // The library stays mapped: peers link against its data service class.
    delete m_instance.data();
    // Destroying a QPluginLoader does not unload its library; only an explicit unload would.
    m_loader.reset();
    qCDebug(lcHostApp) << "plug-in shut down";
}
