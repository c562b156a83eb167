// The device panel's number box with many numbers: each number once, in the order first seen,
// named as the phone book names it, found again from the text the box shows; a history goes
// in as one insertion, read after the window is up, keeping what the user typed meanwhile.
// And the withheld-number choice: incoming and missed calls stored without a number.

#include "DevicePanel.h"
#include "KnownNumbers.h"

#include <DeviceFixture.h>

#include <devservice/devservice_control.h>

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <algorithm>

namespace {

QString numberAt(int i)
{
    return QStringLiteral("+49 30 %1").arg(i, 7, 10, QLatin1Char('0'));
}

QString nameAt(int i)
{
    return QStringLiteral("Contact <%1>").arg(i);
}

// The newest stored call of a kind.
_UTPS_ST_CALL_LOG newestCall(int kind)
{
    _UTPS_ST_CALL_LOG newest{};
    newest.id = -1;
    _UTPS_ST_CALL_LOG *logs = nullptr;
    int count = 0;
    if (UTPS_CallLogSrv_GetCallLogByType(kind, &logs, &count) != DSC_OK)
        return newest;
    for (int i = 0; i < count; ++i) {
        if (logs[i].id > newest.id)
            newest = logs[i];
    }
    UTPS_CallLogSrv_ReleaseCallLog(logs);
    return newest;
}

} // namespace

class tst_HostNumbers : public QObject
{
    Q_OBJECT

private slots:
    void manyNumbers_data();
    void manyNumbers();
    void sameTextTwice();
    void adoptKeepsNumbersAddedMeanwhile();
    void panelOffersTheHistory();
    void panelKeepsTypedNumber();
    void withheldNumber_data();
    void withheldNumber();
};

void tst_HostNumbers::manyNumbers_data()
{
    QTest::addColumn<int>("distinct");
    QTest::addColumn<int>("repeats");   // times each number comes in the batch
    QTest::addColumn<int>("nameEvery"); // every n-th number has a name (0: none)
    QTest::newRow("20,000 distinct") << 20000 << 1 << 0;
    QTest::newRow("20,000, every fifth named") << 20000 << 1 << 5;
    QTest::newRow("5,000 three times each") << 5000 << 3 << 2;
}

void tst_HostNumbers::manyNumbers()
{
    QFETCH(int, distinct);
    QFETCH(int, repeats);
    QFETCH(int, nameEvery);

    // As a history reads: the numbers over and over, a name on the last time it is seen.
    QVector<KnownNumbers::Entry> entries;
    for (int r = 0; r < repeats; ++r) {
        for (int i = 0; i < distinct; ++i) {
            const bool named = nameEvery > 0 && i % nameEvery == 0 && r == repeats - 1;
            entries.append({numberAt(i), named ? nameAt(i) : QString()});
        }
    }
    KnownNumbers model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.add(entries);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(model.rowCount(), distinct);

    for (int i = 0; i < distinct; ++i) {
        const bool named = nameEvery > 0 && i % nameEvery == 0;
        const QString text =
            named ? QStringLiteral("%1 (%2)").arg(numberAt(i), nameAt(i)) : numberAt(i);
        const QModelIndex index = model.index(i);
        if (index.data().toString() != text)
            QFAIL(
                qPrintable(QStringLiteral("row %1 shows %2").arg(i).arg(index.data().toString())));
        if (index.data(KnownNumbers::NumberRole).toString() != numberAt(i)
            || model.rowOfNumber(numberAt(i)) != i || model.numberForText(text) != numberAt(i)) {
            QFAIL(qPrintable(QStringLiteral("row %1 is not found again").arg(i)));
        }
    }
    QVERIFY(model.numberForText(QStringLiteral("+49 30 9999999")).isNull());
    QCOMPARE(model.rowOfNumber(QStringLiteral("+49 30 9999999")), -1);

    // A name given later renames its row only; a repeat without a name changes nothing.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const int row = distinct / 2 + 1;
    const QString before = model.index(row).data().toString();
    model.add(numberAt(row), QString());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(model.index(row).data().toString(), before);
    model.add(numberAt(row), QStringLiteral("Renamed"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), row);
    QCOMPARE(model.index(row).data().toString(), numberAt(row) + QStringLiteral(" (Renamed)"));
    QCOMPARE(model.numberForText(numberAt(row) + QStringLiteral(" (Renamed)")), numberAt(row));
    QVERIFY2(model.numberForText(before) != numberAt(row) || before == numberAt(row),
             "the old text no longer stands for the number");
    QCOMPARE(model.rowCount(), distinct);
    QCOMPARE(inserted.count(), 1);

    // New numbers go after the others, in one insertion.
    model.add({{QString(), QStringLiteral("no number")},
               {numberAt(distinct), QString()},
               {numberAt(distinct + 1), QStringLiteral("B")}});
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(model.rowCount(), distinct + 2);
    QCOMPARE(model.rowOfNumber(numberAt(distinct + 1)), distinct + 1);
}

void tst_HostNumbers::sameTextTwice()
{
    // "1 (2)" as a bare number and "1" named "2" show the same text; the first row wins, as
    // a search from the top would find it.
    KnownNumbers model;
    model.add({{QStringLiteral("1 (2)"), QString()}, {QStringLiteral("1"), QStringLiteral("2")}});
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(1).data().toString(), QStringLiteral("1 (2)"));
    QCOMPARE(model.numberForText(QStringLiteral("1 (2)")), QStringLiteral("1 (2)"));
    model.add(QStringLiteral("1"), QStringLiteral("3"));
    QCOMPARE(model.numberForText(QStringLiteral("1 (3)")), QStringLiteral("1"));
    QCOMPARE(model.numberForText(QStringLiteral("1 (2)")), QStringLiteral("1 (2)"));
}

void tst_HostNumbers::adoptKeepsNumbersAddedMeanwhile()
{
    KnownNumbers model;
    model.add(
        {{numberAt(3), QStringLiteral("Typed name")}, {QStringLiteral("+1 typed"), QString()}});
    QVector<KnownNumbers::Entry> history;
    for (int i = 0; i < 1000; ++i)
        history.append({numberAt(i), QString()});
    model.adopt(KnownNumbers::prepare(history));

    QCOMPARE(model.rowCount(), 1001);
    QCOMPARE(model.index(0).data().toString(), numberAt(0));
    QCOMPARE(model.index(3).data().toString(), numberAt(3) + QStringLiteral(" (Typed name)"));
    QCOMPARE(model.index(1000).data().toString(), QStringLiteral("+1 typed"));
    QCOMPARE(model.rowOfNumber(QStringLiteral("+1 typed")), 1000);
}

void tst_HostNumbers::panelOffersTheHistory()
{
    TempDeviceDb db(300, 200, 100);
    QVERIFY(db.isOpen());
    const QString named = QString::fromStdString(TempDeviceDb::numberFor(UTPS_CALLLOG_MISSED, 7));
    QCOMPARE(DSC_SetContact(named.toUtf8().constData(), "Zoë <i>", 0), int(DSC_OK));

    DevicePanel panel(nullptr, nullptr);
    QSignalSpy loaded(&panel, &DevicePanel::numbersLoaded);
    panel.loadKnownNumbers();
    QVERIFY(!panel.areNumbersLoaded());
    QVERIFY(loaded.wait(20000));
    QVERIFY(panel.areNumbersLoaded());

    auto *box = panel.findChild<QComboBox *>(QStringLiteral("DialBridgeHost_Number"));
    QVERIFY(box);
    QCOMPARE(panel.knownNumberCount(), 600);
    QCOMPARE(box->count(), 600);
    // The first number the device lists (its newest received call) is offered.
    QCOMPARE(box->currentText(),
             QString::fromStdString(TempDeviceDb::numberFor(UTPS_CALLLOG_RECEIVED, 299)));
    QCOMPARE(panel.currentNumber(), box->currentText());

    // A named entry, picked as shown, stands for its bare number; typed text for itself.
    const int namedRow = box->findData(named);
    QVERIFY(namedRow >= 0);
    QCOMPARE(box->itemText(namedRow), named + QStringLiteral(" (Zoë <i>)"));
    box->setCurrentIndex(namedRow);
    QCOMPARE(panel.currentNumber(), named);
    panel.setCurrentNumber(QStringLiteral("  +49 30 123  "));
    QCOMPARE(panel.currentNumber(), QStringLiteral("+49 30 123"));

    // A call to a new number is offered afterwards; a known one is not offered twice.
    QCOMPARE(panel.addCall(UTPS_CALLLOG_DIALED, QStringLiteral("+49 30 123"), false), int(DSC_OK));
    QCOMPARE(panel.addCall(UTPS_CALLLOG_DIALED, named, false), int(DSC_OK));
    QCOMPARE(box->count(), 601);
    QCOMPARE(box->itemText(600), QStringLiteral("+49 30 123"));
}

void tst_HostNumbers::panelKeepsTypedNumber()
{
    TempDeviceDb db(50, 0, 0);
    QVERIFY(db.isOpen());
    DevicePanel panel(nullptr, nullptr);
    QSignalSpy loaded(&panel, &DevicePanel::numbersLoaded);
    panel.loadKnownNumbers();
    // Typed before the history arrives: it stays.
    panel.setCurrentNumber(QStringLiteral("+44 20 7946 0000"));
    QVERIFY(loaded.wait(20000));
    QCOMPARE(panel.knownNumberCount(), 50);
    QCOMPARE(panel.currentNumber(), QStringLiteral("+44 20 7946 0000"));
}

void tst_HostNumbers::withheldNumber_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("video");
    QTest::newRow("incoming voice")
        << QStringLiteral("DialBridgeHost_IncomingCall") << int(UTPS_CALLLOG_RECEIVED) << false;
    QTest::newRow("missed video") << QStringLiteral("DialBridgeHost_MissedCall")
                                  << int(UTPS_CALLLOG_MISSED) << true;
}

void tst_HostNumbers::withheldNumber()
{
    QFETCH(QString, button);
    QFETCH(int, kind);
    QFETCH(bool, video);
    TempDeviceDb db(2, 2, 2);
    QVERIFY(db.isOpen());
    DevicePanel panel(nullptr, nullptr);
    QSignalSpy added(&panel, &DevicePanel::callAdded);
    auto *withheld = panel.findChild<QCheckBox *>(QStringLiteral("DialBridgeHost_Withheld"));
    auto *box = panel.findChild<QComboBox *>(QStringLiteral("DialBridgeHost_Number"));
    auto *dialled = panel.findChild<QPushButton *>(QStringLiteral("DialBridgeHost_DialledCall"));
    auto *press = panel.findChild<QPushButton *>(button);
    QVERIFY(withheld && box && dialled && press);
    panel.setCurrentNumber(QStringLiteral("+49 30 5550100"));
    if (video)
        panel.findChildren<QRadioButton *>().at(1)->setChecked(true);

    withheld->click();
    QVERIFY(panel.isWithheld());
    QVERIFY(!box->isEnabled());
    QVERIFY2(!dialled->isEnabled(), "a dialled call always has a number");

    int before = 0;
    QCOMPARE(DSC_CountCalls(kind, &before), int(DSC_OK));
    press->click();
    int after = 0;
    QCOMPARE(DSC_CountCalls(kind, &after), int(DSC_OK));
    QCOMPARE(after, before + 1);
    // Stored as the modem reports a caller who withholds the number: no number at all.
    const _UTPS_ST_CALL_LOG call = newestCall(kind);
    QCOMPARE(call.number[0], u'\0');
    QCOMPARE(call.mediaKind, video ? int(UTPS_MEDIA_VIDEO) : int(UTPS_MEDIA_VOICE));
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.at(0).at(1).toString(), QString());
    QVERIFY2(box->findText(QString()) < 0, "the box offers no empty number");

    QCOMPARE(panel.addWithheldCall(UTPS_CALLLOG_DIALED, false), int(DSC_ERR_INVALID_ARG));
    int dialledCount = 0;
    QCOMPARE(DSC_CountCalls(UTPS_CALLLOG_DIALED, &dialledCount), int(DSC_OK));
    QCOMPARE(dialledCount, 2);

    // Unchecked, the number box is used again.
    withheld->click();
    QVERIFY(box->isEnabled() && dialled->isEnabled());
    press->click();
    QCOMPARE(QString::fromUtf16(newestCall(kind).number), QStringLiteral("+49 30 5550100"));
}

QTEST_MAIN(tst_HostNumbers)
#include "tst_hostnumbers.moc"
