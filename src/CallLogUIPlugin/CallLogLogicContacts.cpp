// Contact names: the device's current name for a record's number, given to every record of
// that number.

#include "CallLogLogic.h"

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
    return answers.answered;
}

void CallLogLogic::readDisplayNames(const QList<int> &ids, qsizetype from, qsizetype to,
                                    NameAnswers *answers)
{
    // Every record asked about takes the device's answer for it: records whose answers
    // differ (calls without a number, above all) are never given one another's names. A
    // record not asked about, or whose answer failed, takes the name answered for its
    // number when that number is not empty and every answer for it agrees.
    to = qMin<qsizetype>(to, ids.size());
    for (qsizetype i = qMax<qsizetype>(from, 0); i < to; ++i) {
        const int id = ids.at(i);
        _UTPS_ST_CALL_LOG answer{};
        const int status = UTPS_CallLogSrv_GetCallLogByID(id, &answer);
        if (status != 0)
            continue;
        ++answers->answered;
        const QString name = nameText(answer);
        answers->own.insert(id, name);
        const QString number = numberText(answer);
        if (number.isEmpty() || answers->disputed.contains(number))
            continue;
        const auto known = answers->byNumber.constFind(number);
        if (known == answers->byNumber.constEnd()) {
            answers->byNumber.insert(number, name);
        } else if (known.value() != name) {
            answers->byNumber.remove(number);
            answers->disputed.insert(number);
        }
    }
}

void CallLogLogic::applyDisplayNames(const NameAnswers &answers, const QSet<int> *keep)
{
    if (answers.own.isEmpty())
        return;
    const QList<QPair<int, int>> keys = storedKeys();
    applyDisplayNames(answers, keys, 0, keys.size(), keep);
}

QList<QPair<int, int>> CallLogLogic::storedKeys() const
{
    QList<QPair<int, int>> keys;
    keys.reserve(m_missedRecords.size() + m_receivedRecords.size() + m_dialedRecords.size());
    for (int kind : {CALL_LOGUI_MISSED, CALL_LOGUI_RECEIVED, CALL_LOGUI_DIALED}) {
        const QHash<int, CallLogRecord *> &store = kind == CALL_LOGUI_MISSED     ? m_missedRecords
                                                   : kind == CALL_LOGUI_RECEIVED ? m_receivedRecords
                                                                                 : m_dialedRecords;
        for (auto it = store.cbegin(); it != store.cend(); ++it) {
            if (!CALLLOG_REQUIRE(lcCallLogLogic, it.value()))
                return keys;
            keys.append({kind, it.key()});
        }
    }
    return keys;
}

void CallLogLogic::applyDisplayNames(const NameAnswers &answers, const QList<QPair<int, int>> &keys,
                                     qsizetype from, qsizetype to, const QSet<int> *keep)
{
    if (answers.own.isEmpty())
        return;
    to = qMin<qsizetype>(to, keys.size());
    const bool keepSome = keep && !keep->isEmpty();
    for (qsizetype i = qMax<qsizetype>(from, 0); i < to; ++i) {
        const auto &[kind, id] = keys.at(i);
        const QHash<int, CallLogRecord *> *store = kindStore(kind);
        CallLogRecord *record = store ? store->value(id, nullptr) : nullptr;
        // Gone since, or stored again after the answers were read: the device gave it its
        // current name.
        if (!record || (keepSome && keep->contains(id)))
            continue;
        const auto mine = answers.own.constFind(id);
        if (mine != answers.own.constEnd()) {
            record->name = mine.value();
            continue;
        }
        if (record->number.isEmpty())
            continue;
        const auto it = answers.byNumber.constFind(record->number);
        if (it != answers.byNumber.constEnd())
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
