// The data service over a device library that answers a query for one kind with records of
// other kinds: each record must land in the store of the kind it carries, so that deleting
// it from there leaves no stale entry behind.

#include "CallLogLogic.h"
#include "CallLogLogicProbe.h"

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
    QCOMPARE(probe(logic).receivedRecords().keys(), QList<int>{900});
    QList<int> dialled = probe(logic).dialedRecords().keys();
    std::sort(dialled.begin(), dialled.end());
    QCOMPARE(dialled, (QList<int>{902, 950}));
    QCOMPARE(probe(logic).dialedRecords().value(950)->logType, int(CALL_LOGUI_DIALED));
    QCOMPARE(probe(logic).allRecords().value(950), probe(logic).dialedRecords().value(950));
    // A record of no list kind is in no store at all.
    QVERIFY(!probe(logic).allRecords().contains(951));
    QVERIFY(!probe(logic).missedRecords().contains(951)
            && !probe(logic).receivedRecords().contains(951));

    // Deleted by the device, it leaves every store.
    QVERIFY(logic->DeleteMultiRecord({probe(logic).dialedRecords().value(950)}));
    for (const QHash<int, CallLogRecord *> *store :
         {&probe(logic).receivedRecords(), &probe(logic).missedRecords(),
          &probe(logic).dialedRecords(), &probe(logic).allRecords()})
        QVERIFY(!store->contains(950));
    QCOMPARE(probe(logic).allRecords().size(), 3);
    CallLogLogic::Destroy();
}

QTEST_GUILESS_MAIN(tst_DropInKinds)
#include "tst_dropin_kinds.moc"
