// Tearing the call log window down when the host deletes the frame it showed the window in,
// before or after it destroys the window.

#include <DeviceFixture.h>
#include <HostFixture.h>

#include <CallLogDlg.h>
#include <CallLogDlgProbe.h>
#include <CallLogTableWidget.h>

#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QTreeWidget>

class tst_WindowTeardown : public QObject
{
    Q_OBJECT

private slots:
    void frameAndWindowGoInEitherOrder_data();
    void frameAndWindowGoInEitherOrder();
};

void tst_WindowTeardown::frameAndWindowGoInEitherOrder_data()
{
    QTest::addColumn<bool>("frameFirst");
    QTest::addColumn<int>("shownKind");
    QTest::addColumn<bool>("namesPending");
    QTest::newRow("frame first, all calls") << true << int(CALL_LOGUI_ALL) << false;
    QTest::newRow("frame first, missed calls") << true << int(CALL_LOGUI_MISSED) << false;
    QTest::newRow("frame first, empty kind") << true << int(CALL_LOGUI_DIALED) << false;
    QTest::newRow("window first, missed calls") << false << int(CALL_LOGUI_MISSED) << false;
    // A phone book refresh waiting for its next slice goes with the window.
    QTest::newRow("frame first, names pending") << true << int(CALL_LOGUI_ALL) << true;
    QTest::newRow("window first, names pending") << false << int(CALL_LOGUI_ALL) << true;
}

void tst_WindowTeardown::frameAndWindowGoInEitherOrder()
{
    QFETCH(bool, frameFirst);
    QFETCH(int, shownKind);
    QFETCH(bool, namesPending);

    TempDeviceDb db(3, 2, 0);
    QVERIFY(db.isOpen());
    HostFixture host;
    auto *frame = new QWidget;
    frame->resize(800, 500);
    QPointer<QWidget> frameGuard(frame);

    CallLogDlg *window = CallLogDlg::GetInstance();
    QVERIFY(window->Init());
    window->AddListener();
    probe(window).callLogLogic()->RegisterCallBack();
    window->ShowWindow(frame, QRect(0, 0, 800, 500));
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));

    QTreeWidgetItem *item = shownKind == CALL_LOGUI_MISSED   ? probe(window).missedItem()
                            : shownKind == CALL_LOGUI_DIALED ? probe(window).dialedItem()
                                                             : probe(window).rootItem();
    probe(window).callRecordMenuTree()->setCurrentItem(item);
    QVERIFY(probe(window).callLogTable());
    QCOMPARE(probe(window).callLogTable()->window(), frame);
    const QPointer<CallLogTableWidget> shown(
        static_cast<CallLogTableWidget *>(probe(window).callLogTable()));
    if (namesPending) {
        window->setNameRefreshSlice(1);
        window->OnPhoneBookReady();
        QVERIFY(window->nameRefreshPending());
    }

    if (frameFirst) {
        delete frame;
        // What went with the frame is no longer reachable through the window.
        QVERIFY(!probe(window).callLogWidget());
        QVERIFY(!probe(window).toolBarButtonGroup());
        QVERIFY(!probe(window).callLogTable());
        QVERIFY(!probe(window).callRecordMenuTree());
    }
    if (namesPending && frameFirst) {
        // Its next slice finds no list to show the names in and ends it.
        QTRY_VERIFY(!window->nameRefreshPending());
    }
    window->unSDKRegisterEvent();
    CallLogDlg::Destroy();
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    if (!frameFirst) {
        // The window took its widgets with it; the host's frame is left empty and usable.
        QVERIFY(frameGuard);
        QVERIFY(frame->findChildren<QWidget *>().isEmpty());
        delete frame;
    }
}

QTEST_MAIN(tst_WindowTeardown)
#include "tst_window_teardown.moc"
