/*
 * Loads the call log library, drives it through the host interfaces and imitates a user's clicks
 * on its widgets. The constructor fills the object and interface pointers; initAndShow then
 * creates the frame that the finders search, and until then they return null. The finders go by
 * object name, visibility or tree position, and clickRow and showList build on them to send mouse
 * events. shutDown drops the frame and clears the pointers, after which the finders return null
 * again.
 */
#include "LoadedPlugin.h"

#include <host/PluginContainer.h>
#include <host/PluginIds.h>

#include <QtCore/QDir>
#include <QtCore/QtGlobal>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QTreeWidget>

namespace {
// The code the host registers UI plug-ins under; lookups by CLSID find it with any code.
constexpr int kCallLogCode = 4097;
const QRect kWindowRect(0, 0, 800, 600);
} // namespace

QString LoadedPlugin::pluginPath()
{
    return QDir(qEnvironmentVariable("DIALBRIDGE_HOME"))
        .filePath(QStringLiteral("plugins/CallLogUIPlugin/libCallLogUIPlugin.so"));
}

// When loading fails, the interface pointers stay null and the container is not called, so callers
// check isLoaded before going on.
LoadedPlugin::LoadedPlugin(IPluginContainer *container)
    : m_loader(pluginPath()),
      m_container(container)
{
    m_object = m_loader.instance();
    if (!m_object) {
        qWarning("cannot load %s: %s", qPrintable(pluginPath()), qPrintable(errorString()));
        return;
    }
    m_ui = qobject_cast<IUIPlugin *>(m_object);
    m_notify = qobject_cast<INotify *>(m_object);
    if (m_container) {
        m_container->RegisterPlugin(QLatin1String(HostIds::CallLogClsid), kCallLogCode, m_object);
    }
}

LoadedPlugin::~LoadedPlugin()
{
    shutDown();
}

void LoadedPlugin::shutDown()
{
    // The QPointer reads null once the object is deleted, so the destructor does nothing after an
    // explicit shutDown.
    if (!m_object) {
        return;
    }
    if (m_container) {
        m_container->UnregisterPlugin(QLatin1String(HostIds::CallLogClsid), kCallLogCode);
    }
    m_ui->UnSDKRegisterEvent();
    m_ui->OnDestroy();
    delete m_object.data();
    m_frame.reset();
    m_ui = nullptr;
    m_notify = nullptr;
}

bool LoadedPlugin::initAndShow()
{
    if (!m_ui) {
        return false;
    }
    // A failed Init does not end the method: ShowWindow still runs, and the failure shows only in
    // the result.
    const bool initialised = m_ui->Init();
    m_frame = std::make_unique<QWidget>();
    m_frame->resize(kWindowRect.size());
    const bool shown = m_ui->ShowWindow(m_frame.get(), kWindowRect);
    m_frame->show();
    return initialised && shown && QTest::qWaitForWindowExposed(m_frame.get());
}

QTreeWidget *LoadedPlugin::tree() const
{
    return m_frame ? m_frame->findChild<QTreeWidget *>(
               QStringLiteral("CallLogUIPlugin_callRecordMenuTree"))
                   : nullptr;
}

QTableWidget *LoadedPlugin::shownTable() const
{
    if (!m_frame) {
        return nullptr;
    }
    // Only the list on show sits in the frame; the others wait outside it.
    const QList<QTableWidget *> tables = m_frame->findChildren<QTableWidget *>();
    for (QTableWidget *table : tables) {
        // isVisible also needs every ancestor to be shown, so no table is found before the frame
        // is on show.
        if (table->isVisible()) {
            return table;
        }
    }
    return nullptr;
}

QTextEdit *LoadedPlugin::preview() const
{
    return m_frame ? m_frame->findChild<QTextEdit *>(
               QStringLiteral("CallLogUIPlugin_callRecordDetailsEdit"))
                   : nullptr;
}

QAbstractButton *LoadedPlugin::button(int commandId) const
{
    return m_frame ? m_frame->findChild<QAbstractButton *>(
               QStringLiteral("CallLogUIPlugin_ToolButton_%1").arg(commandId))
                   : nullptr;
}

QTreeWidgetItem *LoadedPlugin::treeItem(int listKind) const
{
    QTreeWidget *view = tree();
    if (!view || view->topLevelItemCount() == 0) {
        return nullptr;
    }
    QTreeWidgetItem *root = view->topLevelItem(0);
    // Kind 3 is tested first because it is not a child index: kind 1 gives root->child(1), while
    // -1 gives null.
    if (listKind == 3) {
        return root;
    }
    return listKind >= 0 && listKind < root->childCount() ? root->child(listKind) : nullptr;
}

void LoadedPlugin::clickRow(int row, Qt::KeyboardModifiers modifiers) const
{
    QTableWidget *table = shownTable();
    if (!table || !table->item(row, 0)) {
        qWarning("no row %d in the list on show", row);
        return;
    }
    // Scrolling comes before the rectangle is taken, as visualItemRect is in viewport coordinates
    // and a row out of view would put the click outside.
    table->scrollToItem(table->item(row, 0));
    const QPoint point = table->visualItemRect(table->item(row, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, point);
}

void LoadedPlugin::showList(int listKind) const
{
    QTreeWidget *view = tree();
    QTreeWidgetItem *item = treeItem(listKind);
    if (!view || !item) {
        qWarning("no tree item for list kind %d", listKind);
        return;
    }
    // An item under a collapsed root has no rectangle, so the root must be expanded for the click
    // to land.
    const QPoint point = view->visualItemRect(item).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
}
