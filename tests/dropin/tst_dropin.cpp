// The plug-in over another device library: built as libdevservice.so in a folder of its own
// and found first on the library path, it must serve the plug-in unchanged.

#include <host/CommonUtils.h>
#include <host/PluginIds.h>
#include <host/PluginInterfaces.h>
#include <host/Startup.h>

#include <QtCore/QPluginLoader>
#include <QtCore/QSet>
#include <QtTest/QtTest>
#include <QtWidgets/QTableWidget>

#include <dlfcn.h>

// Loads the real plug-in, proves that its device functions come from the other library, and then
// shows its window. The path of the loaded library is checked before Init, so a wrong library path
// fails there and not as a puzzling list. The numbers in the visible table then show that the data
// made the whole way.
class tst_DropIn : public QObject
{
    Q_OBJECT

private slots:
    void anotherDeviceLibraryServesThePlugin();
};

void tst_DropIn::anotherDeviceLibraryServesThePlugin()
{
    Startup::GetPluginContainer();
    QPluginLoader loader(CommonUtils::GetPluginLibraryPath() + QStringLiteral("/plugins/")
                         + QLatin1String(HostIds::CallLogPluginName) + QLatin1Char('/')
                         + QLatin1String(HostIds::CallLogPluginName));
    auto *plugin = qobject_cast<IUIPlugin *>(loader.instance());
    QVERIFY2(plugin, qPrintable(loader.errorString()));

    // The device functions the plug-in is bound to come from the stand-in.
    void *library = dlopen("libdevservice.so", RTLD_LAZY | RTLD_NOLOAD);
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so the test cannot
    // load it by itself.
    QVERIFY2(library, "the plug-in loaded a libdevservice.so");
    void *function = dlsym(library, "UTPS_CallLogSrv_GetCallLogByType");
    // This gives back only the reference taken here. The plug-in still holds the library, so the
    // function's address stays valid for dladdr.
    dlclose(library);
    QVERIFY(function);
    Dl_info info{};
    QVERIFY(dladdr(function, &info) != 0);
    QVERIFY2(QByteArray(info.dli_fname).contains(ALT_DEVICE_DIR), info.dli_fname);

    QVERIFY(plugin->Init());
    QWidget frame;
    frame.resize(900, 600);
    QVERIFY(plugin->ShowWindow(&frame, QRect(0, 0, 900, 600)));
    frame.show();

    QTableWidget *shown = nullptr;
    // Polled while events are handled, since the list may be filled after the window appears.
    QTRY_VERIFY([&] {
        for (QTableWidget *table : frame.findChildren<QTableWidget *>()) {
            if (table->isVisible() && table->rowCount() == 3)
                shown = table;
        }
        return shown != nullptr;
    }());
    QSet<QString> numbers;
    for (int row = 0; row < shown->rowCount(); ++row)
        numbers.insert(shown->item(row, 0)->text());
    QCOMPARE(numbers, QSet<QString>({QStringLiteral("+1-ALT-0"), QStringLiteral("+1-ALT-1"),
                                     QStringLiteral("+1-ALT-2")}));

    plugin->Hide();
    plugin->UnSDKRegisterEvent();
    plugin->OnDestroy();
    Startup::ShutdownPluginContainer();
}

QTEST_MAIN(tst_DropIn)
#include "tst_dropin.moc"
