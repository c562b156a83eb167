// Loading from a device that answers success with answers no correct device gives: a null
// array for a positive count, or a negative count. The reference device service never does
// that, so this suite stands in its own two list functions, as another implementation of the
// same C interface would; everything else still comes from the real device service.

#include "LogicFixture.h"

#include <QtTest/QtTest>

#include <cstdlib>

namespace {

struct ListAnswer
{
    int status = 0;
    bool withArray = true;
    int count = 0;
};

ListAnswer g_answer;
_UTPS_ST_CALL_LOG *g_handedOut = nullptr;
QList<_UTPS_ST_CALL_LOG *> g_released;

} // namespace

extern "C" int UTPS_CallLogSrv_GetCallLogByType(int kind, _UTPS_ST_CALL_LOG **logs, int *count)
{
    *logs = nullptr;
    if (g_answer.withArray) {
        // Exactly two records: reading a third one is an overflow the sanitizer reports.
        g_handedOut = static_cast<_UTPS_ST_CALL_LOG *>(std::malloc(2 * sizeof(_UTPS_ST_CALL_LOG)));
        g_handedOut[0] = LogicFixture::deviceRecord(11, kind);
        g_handedOut[1] = LogicFixture::deviceRecord(12, kind);
        *logs = g_handedOut;
    }
    *count = g_answer.count;
    return g_answer.status;
}

extern "C" int UTPS_CallLogSrv_ReleaseCallLog(_UTPS_ST_CALL_LOG *logs)
{
    g_released << logs;
    std::free(logs);
    return 0;
}

class tst_LogicBadDevice : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(LogicFixture::openDevice()); }
    void cleanup() { LogicFixture::closeDevice(); }

    void strangeLists_data();
    void strangeLists();
};

void tst_LogicBadDevice::strangeLists_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("withArray");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("stored");

    QTest::newRow("two records") << 0 << true << 2 << 2;
    QTest::newRow("success, null array, count 3") << 0 << false << 3 << 0;
    QTest::newRow("success, negative count") << 0 << true << -2 << 0;
    QTest::newRow("failure with an array") << 5 << true << 2 << 0;
}

void tst_LogicBadDevice::strangeLists()
{
    QFETCH(int, status);
    QFETCH(bool, withArray);
    QFETCH(int, count);
    QFETCH(int, stored);

    g_answer = {status, withArray, count};
    g_handedOut = nullptr;
    g_released.clear();

    CallLogLogic *logic = CallLogLogic::Instance();
    QVERIFY(logic->GetRecords(CALL_LOGUI_MISSED));
    QCOMPARE(int(probe(logic).missedRecords().size()), stored);
    QCOMPARE(int(probe(logic).allRecords().size()), stored);
    // Whatever was handed over is released once, also after a failure.
    QCOMPARE(g_released, QList<_UTPS_ST_CALL_LOG *>{g_handedOut});
}

QTEST_MAIN(tst_LogicBadDevice)
#include "tst_logic_baddevice.moc"
