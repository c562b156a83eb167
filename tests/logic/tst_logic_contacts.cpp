// Contact names from the device's phone book, given to every record of the same number.

#include "LogicFixture.h"

#include <QtVersionCompat.h>

#include <QtTest/QtTest>

using namespace LogicFixture;

using Answers = QList<CallLogLogic::NameAnswer>;
// Checks how CallLogLogic puts phone book names into its call records: for one call by id, for a
// batch of answers, and for one number. init() stores five calls on the device, loads them and
// names each "Old", so a name that is still "Old" shows the record was left alone. The tests then
// compare names() with the five names expected, in the order of m_ids. Numbers match only as
// written, which is why three spellings of similar digits are used.
Q_DECLARE_METATYPE(Answers)

class tst_LogicContacts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { closeDevice(); }

    void updateDisplayName_data();
    void updateDisplayName();
    void applyDisplayNames_data();
    void applyDisplayNames();
    void nullRecordStopsTheWalk();
    void updateNumberAfterSave();

private:
    QStringList names() const; // names of m_ids' records, in m_ids' order

    CallLogLogic *m_logic = nullptr;
    QList<int>
        m_ids; // received, received, missed: "+4930111"; dialled "+49 30111"; received "4930111"
};

void tst_LogicContacts::init()
{
    QVERIFY(openDevice());
    // The first three share a number across two lists, received and missed, so a rename has to
    // cross lists. The last two differ by a space and by the plus sign and must not follow.
    m_ids = {insertCall(0, "+4930111"), insertCall(0, "+4930111"), insertCall(1, "+4930111"),
             insertCall(2, "+49 30111"), insertCall(0, "4930111")};
    QVERIFY(!m_ids.contains(-1));
    m_logic = CallLogLogic::Instance();
    for (auto kind : {CALL_LOGUI_RECEIVED, CALL_LOGUI_DIALED, CALL_LOGUI_MISSED})
        m_logic->GetRecords(kind);
    // names() relies on this: it dereferences the record of each id without a null check.
    QCOMPARE(probe(m_logic).allRecords().size(), 5);
    for (CallLogRecord *record : std::as_const(probe(m_logic).allRecords()))
        record->name = QStringLiteral("Old");
}

QStringList tst_LogicContacts::names() const
{
    QStringList result;
    for (int id : m_ids)
        result << probe(m_logic).allRecords().value(id)->name;
    return result;
}

void tst_LogicContacts::updateDisplayName_data()
{
    QTest::addColumn<int>("asked");       // index into m_ids; -1 for an id the device lacks
    QTest::addColumn<QString>("contact"); // phone book name of "+4930111"; empty: none
    QTest::addColumn<int>("failStatus");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("names");

    const QString old = QStringLiteral("Old");
    QTest::newRow("received call renames all three")
        << 0 << "Alice" << 0 << true << QStringList{"Alice", "Alice", "Alice", old, old};
    QTest::newRow("missed call renames all three")
        << 2 << "Bob" << 0 << true << QStringList{"Bob", "Bob", "Bob", old, old};
    // No contact is set for this row, and the call is still found, so the old name is cleared and
    // the result is true.
    QTest::newRow("removed contact empties the names")
        << 1 << QString() << 0 << true << QStringList{"", "", "", old, old};
    QTest::newRow("unknown id changes nothing")
        << -1 << "Alice" << 0 << false << QStringList{old, old, old, old, old};
    // The contact exists here, so only the failed lookup of the call can keep the names at "Old".
    QTest::newRow("device fails") << 0 << "Alice" << int(DSC_ERR_DATABASE) << false
                                  << QStringList{old, old, old, old, old};
}

void tst_LogicContacts::updateDisplayName()
{
    QFETCH(int, asked);
    QFETCH(QString, contact);
    QFETCH(int, failStatus);
    QFETCH(bool, result);
    QFETCH(QStringList, names);

    if (!contact.isEmpty())
        QCOMPARE(DSC_SetContact("+4930111", qPrintable(contact), 0), DSC_OK);
    if (failStatus)
        QCOMPARE(DSC_FailNext("UTPS_CallLogSrv_GetCallLogByID", failStatus, 1), DSC_OK);

    // 99999 stands in for an id that none of the five calls has.
    QCOMPARE(m_logic->updateDisplayName(asked < 0 ? 99999 : m_ids.at(asked)), result);
    // The fetched local variable hides the method of the same name, hence this->.
    QCOMPARE(this->names(), names);
}

void tst_LogicContacts::applyDisplayNames_data()
{
    // An answer's id is an index into m_ids, or an id the device never had when 100 or more.
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QList<int>>("keep"); // indexes into m_ids
    QTest::addColumn<QStringList>("names");

    const QString a = QStringLiteral("+4930111");
    const QString old = QStringLiteral("Old");
    QTest::newRow("records not asked about take the name answered for their number")
        << Answers{{0, "Alice", a}} << QList<int>{}
        << QStringList{"Alice", "Alice", "Alice", old, old};
    // Records 0 and 1 get different names for one number, so record 2, which wasn't asked about,
    // has no single name to take and stays "Old".
    QTest::newRow("each record asked about keeps its own answer")
        << Answers{{0, "Alice", a}, {1, "Alicia", a}, {3, "Bert", "+49 30111"}} << QList<int>{}
        << QStringList{"Alice", "Alicia", old, "Bert", old};
    // Record 3 is stored as "+49 30111" but answered under another number: an answer reaches its
    // own record by id, whatever number it gives.
    QTest::newRow("answers that differ leave the others of that number as they are")
        << Answers{{0, "Alice", a}, {1, "Alicia", a}, {3, "Bert", a}} << QList<int>{}
        << QStringList{"Alice", "Alicia", old, "Bert", old};
    // Record 0 ends as "Alicia", but the overridden "Alice" still counts as a differing answer, so
    // records 1 and 2 take neither.
    QTest::newRow("asked twice, the last answer counts; the two differ")
        << Answers{{0, "Alice", a}, {0, "Alicia", a}} << QList<int>{}
        << QStringList{"Alicia", old, old, old, old};
    // The empty answer for record 2 spreads to records 0 and 1 like any other name.
    QTest::newRow("an empty name is a name")
        << Answers{{2, "", a}} << QList<int>{} << QStringList{"", "", "", old, old};
    // Record 1 is in the keep set, so its answer isn't applied to it. That answer still counts
    // against "Alice", which leaves record 2 at "Old".
    QTest::newRow("a record stored again since keeps its name")
        << Answers{{0, "Alice", a}, {1, "Alicia", a}} << QList<int>{1}
        << QStringList{"Alice", old, old, old, old};
    // The second call's answer gives another number (changed on the device meanwhile): it is
    // answered all the same, and only the third takes the name answered for its number.
    QTest::newRow("ids far apart, one of a call gone since")
        << Answers{{0, "Alice", a}, {1, "Alicia", "+4930112"}, {40000000, "Carol", "+4930999"}}
        << QList<int>{} << QStringList{"Alice", "Alicia", "Alice", old, old};
    QTest::newRow("no answer") << Answers{} << QList<int>{} << QStringList{old, old, old, old, old};
}

void tst_LogicContacts::applyDisplayNames()
{
    // QFETCH takes the list out of a QVariant, which is why Answers is declared as a metatype
    // above.
    QFETCH(Answers, answers);
    QFETCH(QList<int>, keep);
    QFETCH(QStringList, names);

    CallLogLogic::NameAnswers given;
    // Taken by value, since the id is rewritten below while the fetched list is const.
    for (CallLogLogic::NameAnswer answer : std::as_const(answers)) {
        // Small values are places in m_ids and become real ids; 40000000 passes through unchanged
        // as an id with no record.
        if (answer.id < 100)
            answer.id = m_ids.at(answer.id);
        // Appending keeps the row's order, which decides which of two answers for one id is the
        // last.
        given.list.append(answer);
    }
    // Holds record ids, not the indexes the row gives.
    QSet<int> kept;
    for (int index : std::as_const(keep))
        kept.insert(m_ids.at(index));
    m_logic->applyDisplayNames(given, &kept);
    QCOMPARE(this->names(), names);
}

void tst_LogicContacts::nullRecordStopsTheWalk()
{
    // Missed first, then received, then dialled: a null entry among the received records
    // ends the walk, so the dialled record keeps its name.
    probe(m_logic).dialedRecords().value(m_ids.at(3))->number = QStringLiteral("+4930111");
    // Sits under an id none of the five calls uses. The names of the received records aren't
    // checked, only those in the lists before and after.
    probe(m_logic).receivedRecords().insert(424242, nullptr);
    m_logic->updateNumber(QStringLiteral("+4930111"), QStringLiteral("Carol"));
    // Taken out again so that nothing after this test meets the null record.
    probe(m_logic).receivedRecords().remove(424242);
    QCOMPARE(probe(m_logic).missedRecords().value(m_ids.at(2))->name, QStringLiteral("Carol"));
    QCOMPARE(probe(m_logic).dialedRecords().value(m_ids.at(3))->name, QStringLiteral("Old"));
}

void tst_LogicContacts::updateNumberAfterSave()
{
    // The spy must be connected before the call. The count is read without running the event loop,
    // so the signal has to go out during the call itself.
    QSignalSpy saved(m_logic, &CallLogLogic::upDateTableAfterSave);
    m_logic->UpdateNumberAfterSave();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(names(),
             QtCompat::filledList(5, QStringLiteral("Old"))); // the window refreshes, not this
}

QTEST_MAIN(tst_LogicContacts)
#include "tst_logic_contacts.moc"
