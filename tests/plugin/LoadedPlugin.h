#ifndef TESTS_PLUGIN_LOADEDPLUGIN_H
#define TESTS_PLUGIN_LOADEDPLUGIN_H

// The call log plug-in as a host holds it: loaded with QPluginLoader from the build tree
// ($DIALBRIDGE_HOME/plugins/CallLogUIPlugin/), registered in the host's container under its
// CLSID, and reached only through the host interfaces and the widgets it puts into the
// host's frame. The destructor shuts it down the way the host does.

#include <host/PluginInterfaces.h>

#include <QtCore/QPluginLoader>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <memory>

class IPluginContainer;
class QAbstractButton;
class QTableWidget;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

class LoadedPlugin
{
public:
    static QString pluginPath();

    // Loads the library and takes its instance; registers it in container when given.
    explicit LoadedPlugin(IPluginContainer *container = nullptr);
    ~LoadedPlugin();
    LoadedPlugin(const LoadedPlugin &) = delete;
    LoadedPlugin &operator=(const LoadedPlugin &) = delete;

    bool isLoaded() const { return m_object != nullptr; }
    QString errorString() const { return m_loader.errorString(); }
    QObject *object() const { return m_object; }
    IUIPlugin *ui() const { return m_ui; }
    INotify *notify() const { return m_notify; }

    // Init, then ShowWindow into a frame of its own (800 x 600, shown offscreen).
    bool initAndShow();
    QWidget *frame() const { return m_frame.get(); }

    // The window's widgets, found in the frame as a host's tools would find them.
    QTreeWidget *tree() const;
    QTableWidget *shownTable() const;
    QTextEdit *preview() const;
    QAbstractButton *button(int commandId) const;
    QTreeWidgetItem *treeItem(int listKind) const; // 3 all, 0 received, 1 missed, 2 dialled

    // Clicks row's first cell in the list on show, with modifiers as a user would.
    void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // Picks a list kind in the tree with a click.
    void showList(int listKind) const;

    // UnSDKRegisterEvent and OnDestroy, then deletes the object (the host's shutdown).
    void shutDown();

private:
    QPluginLoader m_loader;
    QPointer<QObject> m_object;
    IUIPlugin *m_ui = nullptr;
    INotify *m_notify = nullptr;
    IPluginContainer *m_container = nullptr;
    std::unique_ptr<QWidget> m_frame;
};

#endif // TESTS_PLUGIN_LOADEDPLUGIN_H
