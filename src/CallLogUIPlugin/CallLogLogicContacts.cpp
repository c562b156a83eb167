// Contact names: the device's current name for a record's number, given to every record of
// that number.

#include "CallLogLogic.h"

#include "CallLogRowIndex.h"
#include "CallLogTrace.h"

#include <QtCore/QSet>

bool CallLogLogic::updateDisplayName(int id)
{
    CALLLOG_TRACE(lcCallLogLogic);
    _UTPS_ST_CALL_LOG answer{};
    const int status = CALLLOG_SDK_CALL(UTPS_CallLogSrv_GetCallLogByID, id, &answer);
    if (status != 0) {
        qCDebug(lcCallLogLogic, "UTPS_CallLogSrv_GetCallLogByID(%d) retVal=%ld", id, long(status));
        return false;
    }
    const QString number = numberText(answer);
    if (number.isEmpty()) {
        // Calls without a number have nothing in common: only the one asked about is renamed.
        if (CallLogRecord *record = m_allRecords.value(id, nullptr))
            record->name = nameText(answer);
        return true;
    }
    updateNumber(number, nameText(answer));
    return true;
}

int CallLogLogic::updateDisplayNames(const QList<int> &ids)
{
    CALLLOG_TRACE(lcCallLogLogic);
    NameAnswers answers;
    readDisplayNames(ids, 0, ids.size(), &answers);
    applyDisplayNames(answers);
    return answers.answered();
}

void CallLogLogic::readDisplayNames(const QList<int> &ids, qsizetype from, qsizetype to,
                                    NameAnswers *answers)
{
    from = qMax<qsizetype>(from, 0);
    to = qMin<qsizetype>(to, ids.size());
    if (answers->list.isEmpty() && from < to)
        answers->list.reserve(ids.size() - from);
    for (qsizetype i = from; i < to; ++i) {
        const int id = ids.at(i);
        _UTPS_ST_CALL_LOG answer{};
        if (UTPS_CallLogSrv_GetCallLogByID(id, &answer) != 0)
            continue;
        answers->list.append({id, nameText(answer), numberText(answer)});
    }
}

void CallLogLogic::applyDisplayNames(const NameAnswers &answers, const QSet<int> *keep)
{
    applyOwnNames(answers, 0, answers.list.size(), keep);
    applyNamesByNumber(answers, keep);
}

void CallLogLogic::applyOwnNames(const NameAnswers &answers, qsizetype from, qsizetype to,
                                 const QSet<int> *keep)
{
    // Every record asked about takes the device's answer for it (the last, if asked twice):
    // records whose answers differ (calls without a number, above all) are never given one
    // another's names.
    to = qMin<qsizetype>(to, answers.list.size());
    const bool keepSome = keep && !keep->isEmpty();
    for (qsizetype i = qMax<qsizetype>(from, 0); i < to; ++i) {
        const NameAnswer &answer = answers.list.at(i);
        // Gone since, or stored again after the answer was read: the device gave it its
        // current name.
        if (keepSome && keep->contains(answer.id))
            continue;
        if (CallLogRecord *record = m_allRecords.value(answer.id, nullptr))
            record->name = answer.name;
    }
}

void CallLogLogic::applyNamesByNumber(const NameAnswers &answers, const QSet<int> *keep)
{
    if (answers.list.isEmpty())
        return;
    // A record not asked about, or whose answer failed, takes the name answered for its
    // number when that number is not empty and every answer for it agrees.
    // By id in a plain vector where the ids allow, as the lists keep their rows: a walk of
    // every stored record asks it without a look-up each in a hash of a million.
    CallLogRowIndex answered;
    answered.reserve(answers.list.size());
    for (qsizetype i = 0; i < answers.list.size(); ++i)
        answered.insert(answers.list.at(i).id, int(i));
    QHash<QString, QList<CallLogRecord *>> unanswered;
    for (const QHash<int, CallLogRecord *> *store :
         {&m_missedRecords, &m_receivedRecords, &m_dialedRecords}) {
        for (auto it = store->cbegin(); it != store->cend(); ++it) {
            if (answered.rowOf(it.key()) >= 0)
                continue;
            CallLogRecord *record = it.value();
            if (!CALLLOG_REQUIRE(lcCallLogLogic, record))
                return;
            if (!record->number.isEmpty() && !(keep && keep->contains(it.key())))
                unanswered[record->number].append(record);
        }
    }
    if (unanswered.isEmpty())
        return;
    QHash<QString, QString> agreed;
    QSet<QString> disputed;
    for (const NameAnswer &answer : answers.list) {
        if (!unanswered.contains(answer.number) || disputed.contains(answer.number))
            continue;
        const auto known = agreed.constFind(answer.number);
        if (known == agreed.constEnd()) {
            agreed.insert(answer.number, answer.name);
        } else if (known.value() != answer.name) {
            agreed.remove(answer.number);
            disputed.insert(answer.number);
        }
    }
    for (auto it = agreed.cbegin(); it != agreed.cend(); ++it) {
        for (CallLogRecord *record : unanswered.value(it.key()))
            record->name = it.value();
    }
}

void CallLogLogic::updateNumber(QString number, QString name)
{
    CALLLOG_TRACE(lcCallLogLogic);
    // An empty name replaces the old one too: the list then shows the number again.
    for (QHash<int, CallLogRecord *> *store :
         {&m_missedRecords, &m_receivedRecords, &m_dialedRecords}) {
        for (CallLogRecord *record : std::as_const(*store)) {
            if (!CALLLOG_REQUIRE(lcCallLogLogic, record))
                return;
            if (record->number == number)
                record->name = name;
        }
    }
}

void CallLogLogic::UpdateNumberAfterSave()
{
    CALLLOG_TRACE(lcCallLogLogic);
    Q_EMIT upDateTableAfterSave();
}
