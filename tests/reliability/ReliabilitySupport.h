#ifndef RELIABILITYSUPPORT_H
#define RELIABILITYSUPPORT_H

// The call log window over a device database the test keeps, so that the window can be closed
// and opened again on the same calls (the "next load"), and the checks that the lists, the
// stores and the device agree.

#include <DeviceFixture.h>
#include <HostFixture.h>

#include <CallLogDlg.h>
#include <CallLogDlgProbe.h>
#include <CallLogLogic.h>
#include <CallLogTableWidget.h>
#include <CallTextEdit.h>
#include <devservice/devservice_control.h>

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QTreeWidget>

#include <cstring>

namespace Reliability {

struct DeviceCall
{
    int kind = -1;
    bool unread = false;
    QString number;
};

// The device's calls of one kind, by id, as the SDK answers them now.
inline QHash<int, DeviceCall> deviceCalls(int kind)
{
    QHash<int, DeviceCall> calls;
    _UTPS_ST_CALL_LOG *logs = nullptr;
    int count = 0;
    if (UTPS_CallLogSrv_GetCallLogByType(kind, &logs, &count) != 0)
        return calls;
    for (int i = 0; i < count; ++i) {
        char16_t number[UTPS_CALLLOG_NUMBER_UNITS + 1] = {};
        std::memcpy(number,
                    reinterpret_cast<const char *>(&logs[i]) + offsetof(_UTPS_ST_CALL_LOG, number),
                    sizeof(char16_t) * UTPS_CALLLOG_NUMBER_UNITS);
        calls.insert(logs[i].id,
                     {logs[i].callKind, logs[i].unread != 0, QString::fromUtf16(number)});
    }
    UTPS_CallLogSrv_ReleaseCallLog(logs);
    return calls;
}

inline int deviceCount(int kind)
{
    int count = -1;
    DSC_CountCalls(kind, &count);
    return count;
}

inline int deviceUnread(int id)
{
    int unread = -1;
    DSC_GetUnread(id, &unread);
    return unread;
}

// Journal entries of a function answered with status.
inline int journalled(const char *function, int status)
{
    int count = 0;
    DSC_JournalCount(&count);
    int found = 0;
    for (int i = 0; i < count; ++i) {
        DSC_JOURNAL_ENTRY entry{};
        if (DSC_JournalEntry(i, &entry) == DSC_OK && qstrcmp(entry.function, function) == 0
            && entry.status == status)
            ++found;
    }
    return found;
}

class Window
{
public:
    Window() { m_frame.resize(900, 600); }
    ~Window() { close(); }
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;

    // As the plug-in object brings the window up.
    void open()
    {
        close();
        m_dlg = CallLogDlg::GetInstance();
        m_dlg->Init();
        m_dlg->AddListener();
        probe(m_dlg).callLogLogic()->RegisterCallBack();
        m_dlg->ShowWindow(&m_frame, QRect(0, 0, 900, 600));
        m_frame.show();
        m_dlg->OnNetworkStatusChanged(true);
        m_dlg->OnModemStatusChanged(true);
        m_dlg->SetCanSendSMS(true);
    }
    void close()
    {
        if (!m_dlg)
            return;
        m_dlg->unSDKRegisterEvent();
        m_dlg = nullptr;
        CallLogDlg::Destroy();
    }

    CallLogDlg *dlg() const { return m_dlg; }
    CallLogLogic *logic() const { return probe(m_dlg).callLogLogic(); }
    QWidget &frame() { return m_frame; }
    CallLogTableWidget *shown() const { return probe(m_dlg).callLogTable(); }
    CallLogTableWidget *table(int kind) const { return probe(m_dlg).callLogTables().value(kind); }
    QAbstractButton *button(int id) const { return probe(m_dlg).toolBarButtonGroup()->button(id); }

    QTreeWidgetItem *treeItem(int kind) const { return m_dlg->treeItemOfKind(kind); }
    void showList(int kind)
    {
        QTreeWidget *tree = probe(m_dlg).callRecordMenuTree();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(treeItem(kind)).center());
    }
    // A click in the time column of a row of the list on show.
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QTableWidget *t = shown();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, modifiers,
                          t->visualRect(t->model()->index(row, 1)).center());
    }
    int rowOfId(int id) const
    {
        QTableWidget *t = shown();
        for (int row = 0; row < t->rowCount(); ++row) {
            const CallLogRecord *record = CallLogTableItem::recordOf(t->item(row, 0));
            if (record && record->id == id)
                return row;
        }
        return -1;
    }

private:
    QWidget m_frame;
    CallLogDlg *m_dlg = nullptr;
};

// Device events delivered and applied on this thread.
inline bool settle()
{
    if (DSC_WaitIdle(30000) != DSC_OK)
        return false;
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return true;
}

// Every list shows each record of its store once, the all-calls store is the union of the three
// kind stores (the same objects), and no id is in two kinds.
inline void compareListsWithStores(const Window &window)
{
    CallLogLogic *logic = window.logic();
    const QHash<int, CallLogRecord *> *stores[3] = {&probe(logic).receivedRecords(),
                                                    &probe(logic).missedRecords(),
                                                    &probe(logic).dialedRecords()};
    QHash<int, CallLogRecord *> every;
    for (int kind = 0; kind < 3; ++kind) {
        for (auto it = stores[kind]->cbegin(); it != stores[kind]->cend(); ++it) {
            QVERIFY(it.value());
            QCOMPARE(it.value()->id, it.key());
            QCOMPARE(it.value()->logType, kind);
            QVERIFY2(!every.contains(it.key()), "an id in two kinds");
            every.insert(it.key(), it.value());
        }
    }
    QCOMPARE(probe(logic).allRecords(), every);
    for (int kind = 0; kind < 4; ++kind) {
        const QHash<int, CallLogRecord *> &store = kind < 3 ? *stores[kind] : every;
        const CallLogTableWidget *table = window.table(kind);
        QVERIFY(table);
        QSet<int> rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            const CallLogRecord *record = CallLogTableItem::recordOf(table->item(row, 0));
            QVERIFY(record);
            QVERIFY2(!rows.contains(record->id), "a record shown twice");
            QVERIFY(store.value(record->id) == record);
            rows.insert(record->id);
        }
        QCOMPARE(rows.size(), store.size());
    }
}

// The lists and stores hold exactly the device's calls, with their numbers and unread flags.
inline void compareWithDevice(const Window &window)
{
    compareListsWithStores(window);
    if (QTest::currentTestFailed())
        return;
    CallLogLogic *logic = window.logic();
    const QHash<int, CallLogRecord *> *stores[3] = {&probe(logic).receivedRecords(),
                                                    &probe(logic).missedRecords(),
                                                    &probe(logic).dialedRecords()};
    for (int kind = 0; kind < 3; ++kind) {
        const QHash<int, DeviceCall> device = deviceCalls(kind);
        QCOMPARE(QSet<int>(stores[kind]->keyBegin(), stores[kind]->keyEnd()),
                 QSet<int>(device.keyBegin(), device.keyEnd()));
        for (auto it = device.cbegin(); it != device.cend(); ++it) {
            const CallLogRecord *record = stores[kind]->value(it.key());
            QCOMPARE(record->number, it.value().number);
            QCOMPARE(record->isUnread, it.value().unread);
        }
    }
}

} // namespace Reliability

#endif // RELIABILITYSUPPORT_H
