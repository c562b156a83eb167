// The data service over a device library that answers a query for one kind with records of
// other kinds: each record must land in the store of the kind it carries, so that deleting
// it from there leaves no stale entry behind.

#include "CallLogLogic.h"

#include <QtTest/QtTest>

class tst_DropInKinds : public QObject
{
    Q_OBJECT

private slots:
    void recordsAreStoredUnderTheirOwnKind();
};

void tst_DropInKinds::recordsAreStoredUnderTheirOwnKind()
{
    CallLogLogic *logic = CallLogLogic::Instance();
    for (_EN_CALL_LOGUI_TYPE kind : {CALL_LOGUI_RECEIVED, CALL_LOGUI_MISSED, CALL_LOGUI_DIALED})
        QVERIFY(logic->GetRecords(kind));

    // Received calls: only the device's received call, although 950 came with them.
    QCOMPARE(logic->m_receivedRecords.keys(), QList<int>{900});
    QList<int> dialled = logic->m_dialedRecords.keys();
    std::sort(dialled.begin(), dialled.end());
    QCOMPARE(dialled, (QList<int>{902, 950}));
    QCOMPARE(logic->m_dialedRecords.value(950)->logType, int(CALL_LOGUI_DIALED));
    QCOMPARE(logic->m_allRecords.value(950), logic->m_dialedRecords.value(950));
    // A record of no list kind is in no store at all.
    QVERIFY(!logic->m_allRecords.contains(951));
    QVERIFY(!logic->m_missedRecords.contains(951) && !logic->m_receivedRecords.contains(951));

    // Deleted by the device, it leaves every store.
    QVERIFY(logic->DeleteMultiRecord({logic->m_dialedRecords.value(950)}));
    for (const QHash<int, CallLogRecord *> *store :
         {&logic->m_receivedRecords, &logic->m_missedRecords, &logic->m_dialedRecords,
          &logic->m_allRecords})
        QVERIFY(!store->contains(950));
    QCOMPARE(logic->m_allRecords.size(), 3);
    CallLogLogic::Destroy();
}

QTEST_GUILESS_MAIN(tst_DropInKinds)
#include "tst_dropin_kinds.moc"
