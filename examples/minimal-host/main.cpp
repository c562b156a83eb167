// A minimal host for the call log plug-in: loads it from the installed home, checks who it is,
// initialises it and embeds its window in a frame that forwards its resizes.
//   minimal-host [--quit-after MS]

#include <host/CommonUtils.h>
#include <host/PluginIds.h>
#include <host/PluginInterfaces.h>
#include <host/Startup.h>

#include <QtCore/QPluginLoader>
#include <QtCore/QTimer>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>

#include <cstdio>

namespace {

// The frame the plug-in's window lives in; the plug-in follows its size.
class PluginFrame : public QFrame
{
public:
    explicit PluginFrame(IUIPlugin *plugin)
        : m_plugin(plugin)
    {}

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QFrame::resizeEvent(event);
        m_plugin->FitSize(contentsRect());
    }

private:
    IUIPlugin *m_plugin;
};

int fail(const QString &message)
{
    std::fprintf(stderr, "minimal-host: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    const QString path = CommonUtils::GetPluginLibraryPath() + QStringLiteral("/plugins/")
                         + QLatin1String(HostIds::CallLogPluginName) + QLatin1Char('/')
                         + QLatin1String(HostIds::CallLogPluginName);
    QPluginLoader loader(path);
    QObject *instance = loader.instance();
    if (!instance)
        return fail(QStringLiteral("cannot load %1: %2").arg(path, loader.errorString()));

    auto *plugin = qobject_cast<IUIPlugin *>(instance);
    auto *notify = qobject_cast<INotify *>(instance);
    if (!plugin || !notify)
        return fail(QStringLiteral("%1 is not a UI plug-in").arg(path));
    if (plugin->GetCLSID() != QLatin1String(HostIds::CallLogClsid))
        return fail(QStringLiteral("unexpected plug-in %1").arg(plugin->GetCLSID()));

    // The container is where the plug-in finds its peers; this host registers none, so the
    // commands that need one stay disabled.
    Startup::GetPluginContainer();
    if (!plugin->Init())
        return fail(QStringLiteral("the plug-in did not initialise"));

    PluginFrame frame(plugin);
    frame.setWindowTitle(plugin->GetPluginName());
    frame.resize(900, 600);
    if (!plugin->ShowWindow(&frame, frame.contentsRect()))
        return fail(QStringLiteral("the plug-in did not show its window"));
    frame.show();

    const int quitIndex = app.arguments().indexOf(QStringLiteral("--quit-after"));
    if (quitIndex > 0 && quitIndex + 1 < app.arguments().size()) {
        const int ms = app.arguments().at(quitIndex + 1).toInt();
        QTimer::singleShot(ms, &app, [&] {
            // A shown plug-in has put its window into the frame.
            const bool embedded = !frame.findChildren<QWidget *>().isEmpty();
            std::printf("minimal-host: %s version %d %s\n", qPrintable(plugin->GetPluginName()),
                        plugin->GetVersion(), embedded ? "embedded" : "NOT embedded");
            app.exit(embedded ? 0 : 1);
        });
    }

    const int status = app.exec();
    plugin->Hide();
    plugin->UnSDKRegisterEvent();
    plugin->OnDestroy();
    Startup::ShutdownPluginContainer();
    return status;
}
