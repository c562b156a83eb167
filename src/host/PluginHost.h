#ifndef HOST_APP_PLUGINHOST_H
#define HOST_APP_PLUGINHOST_H

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <memory>

class IUIPlugin;
class INotify;
class QPluginLoader;
class QWidget;

// Loads the call log plug-in from the host's plug-in folder and drives it the way a host
// does: identity, Init, ShowWindow/FitSize/Hide, notifications, and the ordered shutdown.
class PluginHost : public QObject
{
    Q_OBJECT

public:
    explicit PluginHost(QObject *parent = nullptr);
    ~PluginHost() override;

    // <home>/plugins/CallLogUIPlugin/ with home = CommonUtils::GetPluginLibraryPath().
    static QString pluginFolder();

    // Finds and loads the plug-in library and checks its identity; a message naming the path
    // in error when it cannot.
    bool load(QString *error);
    // Init; false (with a message) when the plug-in refuses.
    bool init(QString *error);

    // How long the plug-in's Init took, in milliseconds (0 before it ran).
    qint64 initMs() const { return m_initMs; }

    bool isLoaded() const { return m_ui != nullptr; }
    bool isShown() const { return m_shown; }
    QString libraryPath() const { return m_libraryPath; }
    QString pluginName() const { return m_name; }
    int pluginVersion() const { return m_version; }
    QObject *instance() const { return m_instance.data(); }

    bool show(QWidget *frame, const QRect &rect);
    void fitSize(const QRect &rect);
    void hide();
    // Sends a host notification; -1 when no plug-in is running.
    int notify(int id, int param);

    // Hide, UnSDKRegisterEvent, OnDestroy, then the plug-in object is deleted. Idempotent.
    void shutdown();

signals:
    void notified(int id, int param, int result);

private:
    QString findLibrary(const QString &folder, QString *error) const;

    std::unique_ptr<QPluginLoader> m_loader;
    QPointer<QObject> m_instance;
    IUIPlugin *m_ui = nullptr;
    INotify *m_notify = nullptr;
    QString m_libraryPath;
    QString m_name;
    int m_version = 0;
    bool m_initialised = false;
    qint64 m_initMs = 0;
    bool m_shown = false;
};

#endif // HOST_APP_PLUGINHOST_H
