// Behaviour no other suite pins down: the order the lists are read in, a deleted record being
// freed at once, and read marking while the host has no notification service.

#include <ActionsWindowFixture.h>

#include <host/PluginIds.h>

#include <QtTest/QtTest>

#include <atomic>
#include <dlfcn.h>

// Records are plain structs freed with delete; to see that one is freed when it should be,
// this test program replaces the global operator delete by one that notes the watched
// address and hands every block on to the next definition (the C++ runtime's, or the
// sanitizer's when it runs).
namespace {

std::atomic<const void *> g_watched{nullptr};
std::atomic<bool> g_watchedFreed{false};

void noteFree(const void *block)
{
    if (block && block == g_watched.load(std::memory_order_relaxed))
        g_watchedFreed.store(true, std::memory_order_relaxed);
}

template<typename Function>
Function nextDefinition(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

void operator delete(void *block) noexcept
{
    static const auto next = nextDefinition<void (*)(void *)>("_ZdlPv");
    noteFree(block);
    next(block);
}

void operator delete(void *block, std::size_t size) noexcept
{
    static const auto next = nextDefinition<void (*)(void *, std::size_t)>("_ZdlPvm");
    noteFree(block);
    next(block, size);
}

namespace {

// Debug lines of the window's category while it lives.
class WindowLog
{
public:
    WindowLog()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("dialbridge.calllog.window.debug=true"));
        s_lines.clear();
        m_previous = qInstallMessageHandler(&WindowLog::handle);
    }
    ~WindowLog()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    static QStringList lines() { return s_lines; }

private:
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &text)
    {
        if (qstrcmp(context.category, "dialbridge.calllog.window") == 0)
            s_lines.append(text);
    }
    static QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};
QStringList WindowLog::s_lines;

bool logged(const QStringList &lines, const QString &start, const QString &function)
{
    for (const QString &line : lines) {
        if (line.startsWith(start) && line.contains(function))
            return true;
    }
    return false;
}

} // namespace

class tst_Survivors : public QObject
{
    Q_OBJECT

private slots:
    void listsReadReceivedDialledMissed();
    void deletedRecordIsFreed_data();
    void deletedRecordIsFreed();
    void readMarkingWithoutNotificationService_data();
    void readMarkingWithoutNotificationService();
};

void tst_Survivors::listsReadReceivedDialledMissed()
{
    TempDeviceDb db(1, 1, 1);
    QVERIFY(db.isOpen());
    HostFixture host;
    CallLogDlg *window = CallLogDlg::GetInstance();
    DSC_JournalClear();
    window->Init();
    const QStringList reads = ActionsWindowFixture::journal("UTPS_CallLogSrv_GetCallLogByType");
    CallLogDlg::Destroy();
    QCOMPARE(reads, (QStringList{QStringLiteral("kind=0"), QStringLiteral("kind=2"),
                                 QStringLiteral("kind=1")}));
}

void tst_Survivors::deletedRecordIsFreed_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("received") << int(CALL_LOGUI_RECEIVED);
    QTest::newRow("missed") << int(CALL_LOGUI_MISSED);
    QTest::newRow("dialled") << int(CALL_LOGUI_DIALED);
}

void tst_Survivors::deletedRecordIsFreed()
{
    QFETCH(int, kind);
    TempDeviceDb db(2, 2, 2);
    QVERIFY(db.isOpen());
    CallLogLogic *logic = CallLogLogic::Instance();
    QVERIFY(logic->GetRecords(_EN_CALL_LOGUI_TYPE(kind)));
    const int id = db.ids(kind).at(0);
    CallLogRecord *record = logic->kindStore(kind)->value(id);
    QVERIFY(record);
    QCOMPARE(probe(logic).allRecords().value(id), record);

    g_watchedFreed = false;
    g_watched = record;
    QVERIFY(logic->DeleteMultiRecord({record}));
    g_watched = nullptr;

    QVERIFY(g_watchedFreed.load());
    QVERIFY(!logic->kindStore(kind)->contains(id));
    QVERIFY(!probe(logic).allRecords().contains(id));
    QCOMPARE(logic->kindStore(kind)->size(), 1);
    CallLogLogic::Destroy();
}

void tst_Survivors::readMarkingWithoutNotificationService_data()
{
    QTest::addColumn<bool>("selectAll"); // Ctrl+A, else a click on the row
    QTest::newRow("click on the missed call") << false;
    QTest::newRow("Ctrl+A") << true;
}

void tst_Survivors::readMarkingWithoutNotificationService()
{
    QFETCH(bool, selectAll);
    ActionsWindowFixture window(1, 1, 0);
    window.host().removePeer(HostIds::NotifyServiceClsid);
    QVERIFY(window.open());
    window.showList(CALL_LOGUI_MISSED);
    QTableWidget *missed = window.table();
    const int id = window.db().ids(UTPS_CALLLOG_MISSED).at(0);
    QCOMPARE(ActionsWindowFixture::deviceUnread(id), 1);

    WindowLog log;
    if (selectAll) {
        missed->setFocus();
        QTest::keyClick(missed, Qt::Key_A, Qt::ControlModifier);
    } else {
        window.clickRow(0);
    }

    // The call is read on the device and in the list; telling the status bar is what fails,
    // and it is logged.
    QCOMPARE(ActionsWindowFixture::deviceUnread(id), 0);
    QVERIFY(!ActionsWindowFixture::recordAt(missed, 0)->isUnread);
    QVERIFY(logged(WindowLog::lines(), QStringLiteral("Arg is NULL"),
                   QStringLiteral("notifyMissedCallsRead")));
    QVERIFY(window.host().statusBar()->markedReadCounts().isEmpty());

    // The list still answers its selection afterwards.
    probe(window.dlg()).callRecordDetailsEdit()->clear();
    window.table()->clearSelection();
    window.clickRow(0);
    QVERIFY(window.preview()->toPlainText().contains(
        QString::fromStdString(TempDeviceDb::numberFor(UTPS_CALLLOG_MISSED, 0))));
}

QTEST_MAIN(tst_Survivors)
#include "tst_survivors.moc"
