// Contact names: the device's current name for a record's number, given to every record of
// that number.

#include "CallLogLogic.h"

#include "CallLogTrace.h"

bool CallLogLogic::updateDisplayName(int id)
{
    CALLLOG_TRACE(lcCallLogLogic);
    _UTPS_ST_CALL_LOG answer{};
    CALLLOG_SDK_BEFORE("UTPS_CallLogSrv_GetCallLogByID");
    const int status = UTPS_CallLogSrv_GetCallLogByID(id, &answer);
    CALLLOG_SDK_AFTER("UTPS_CallLogSrv_GetCallLogByID", status);
    if (status != 0) {
        qCDebug(lcCallLogLogic, "UTPS_CallLogSrv_GetCallLogByID(%d) retVal=%ld", id, long(status));
        return false;
    }
    updateNumber(numberText(answer), nameText(answer));
    return true;
}

int CallLogLogic::updateDisplayNames(const QList<int> &ids)
{
    CALLLOG_TRACE(lcCallLogLogic);
    QHash<QString, QString> names; // number -> name of the last answer for it
    int answered = 0;
    for (int id : ids) {
        _UTPS_ST_CALL_LOG answer{};
        const int status = UTPS_CallLogSrv_GetCallLogByID(id, &answer);
        if (status != 0)
            continue;
        ++answered;
        names.insert(numberText(answer), nameText(answer));
    }
    if (names.isEmpty())
        return answered;
    for (QHash<int, CallLogRecord *> *store :
         {&m_missedRecords, &m_receivedRecords, &m_dialedRecords}) {
        for (CallLogRecord *record : std::as_const(*store)) {
            if (!record) {
                CALLLOG_ARG_NULL(lcCallLogLogic);
                return answered;
            }
            const auto it = names.constFind(record->number);
            if (it != names.constEnd())
                record->name = it.value();
        }
    }
    return answered;
}

void CallLogLogic::updateNumber(QString number, QString name)
{
    CALLLOG_TRACE(lcCallLogLogic);
    // An empty name replaces the old one too: the list then shows the number again.
    for (QHash<int, CallLogRecord *> *store :
         {&m_missedRecords, &m_receivedRecords, &m_dialedRecords}) {
        for (CallLogRecord *record : std::as_const(*store)) {
            if (!record) {
                CALLLOG_ARG_NULL(lcCallLogLogic);
                return;
            }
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
