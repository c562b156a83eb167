// Changes to the call history: new and changed device records, deletions, clears and the
// read state of missed calls.

#include "CallLogLogic.h"

#include "CallLogTrace.h"

#include <QtCore/QSet>

#include <memory>
#include <utility>
#include <vector>

bool CallLogLogic::AddRecord(_UTPS_ST_CALL_LOG *log)
{
    CALLLOG_TRACE(lcCallLogLogic);
    if (!log || log->id == -1) {
        CALLLOG_ARG_NULL(lcCallLogLogic);
        return false;
    }
    // The device, not the caller, decides the list. A kind outside the three lists cannot be
    // stored and is reported as ignored.
    if (!storeDeviceRecord(*log, log->callKind)) {
        qCWarning(lcCallLogLogic, "AddRecord: id %d has no list kind (%d)", int(log->id),
                  int(log->callKind));
        return false;
    }
    return true;
}

bool CallLogLogic::UpDateRecord(_UTPS_ST_CALL_LOG *log)
{
    CALLLOG_TRACE(lcCallLogLogic);
    if (!log || log->id == -1) {
        CALLLOG_ARG_NULL(lcCallLogLogic);
        return false;
    }
    // Looked up in the store of the kind the device reports now; a record is never moved
    // between stores, and the all-calls store holds the same object.
    QHash<int, CallLogRecord *> *store = kindStore(log->callKind);
    if (store)
        populateUiValue(store->value(log->id, nullptr), log);
    return true;
}

bool CallLogLogic::DeleteRecord(int id, _EN_CALL_LOGUI_TYPE kind)
{
    CALLLOG_TRACE(lcCallLogLogic);
    const int status = CALLLOG_SDK_CALL(UTPS_CallLogSrv_DelCallLog, id);
    if (status != 0) {
        qCWarning(lcCallLogLogic, "UTPS_CallLogSrv_DelCallLog(%d) retVal=%ld", id, long(status));
        return false;
    }
    updateHashTableOnDeletion(kind, id);
    return true;
}

bool CallLogLogic::DeleteMultiRecord(QList<CallLogRecord *> records)
{
    CALLLOG_TRACE(lcCallLogLogic);
    // Kind and id are taken before anything is freed, so a record listed twice is not read
    // after its deletion; a null entry has nothing to delete and is left out.
    std::vector<std::pair<int, int>> targets; // (kind, id), in list order
    targets.reserve(size_t(records.size()));
    for (const CallLogRecord *record : std::as_const(records)) {
        if (record)
            targets.emplace_back(record->logType, record->id);
    }
    if (targets.size() != size_t(records.size()))
        CALLLOG_ARG_NULL(lcCallLogLogic);

    std::vector<int> ids;
    ids.reserve(targets.size() + 1);
    for (const auto &target : targets)
        ids.push_back(target.second);
    int unused = 0; // the device gets a valid array even for no ids
    int *idArray = ids.empty() ? &unused : ids.data();

    const int status = CALLLOG_SDK_CALL(UTPS_CallLogSrv_DeleteMutiRecord, idArray, int(ids.size()));
    if (status != 0) {
        qCWarning(lcCallLogLogic, "UTPS_CallLogSrv_DeleteMutiRecord(%d ids) retVal=%ld",
                  int(ids.size()), long(status));
        // A device may have removed some before it failed: the stores let go of exactly the
        // records the device says it no longer has, and keep the others.
        for (const auto &target : targets) {
            if (deviceLacks(target.second))
                updateHashTableOnDeletion(_EN_CALL_LOGUI_TYPE(target.first), target.second);
        }
        m_deviceLists.reset();
        return false;
    }
    for (const auto &target : targets)
        updateHashTableOnDeletion(_EN_CALL_LOGUI_TYPE(target.first), target.second);
    return true;
}

bool CallLogLogic::deviceLacks(int id)
{
    _UTPS_ST_CALL_LOG answer{};
    if (UTPS_CallLogSrv_GetCallLogByID(id, &answer) == 0)
        return false;
    // A failed query is no answer (the device may be gone): the call went only when every
    // list the device reads out lacks it. The lists are read once per refused deletion.
    if (!m_deviceLists) {
        m_deviceLists = std::make_unique<DeviceLists>();
        for (int kind : {CALL_LOGUI_RECEIVED, CALL_LOGUI_MISSED, CALL_LOGUI_DIALED}) {
            _UTPS_ST_CALL_LOG *logs = nullptr;
            int count = 0;
            const int status = UTPS_CallLogSrv_GetCallLogByType(kind, &logs, &count);
            if (status != 0 || (count > 0 && !logs)) {
                qCWarning(lcCallLogLogic, "UTPS_CallLogSrv_GetCallLogByType(%d) retVal=%ld", kind,
                          long(status));
                m_deviceLists->complete = false;
            } else {
                for (int i = 0; i < count; ++i)
                    m_deviceLists->ids.insert(logs[i].id);
            }
            UTPS_CallLogSrv_ReleaseCallLog(logs);
        }
    }
    return m_deviceLists->complete && !m_deviceLists->ids.contains(id);
}

void CallLogLogic::updateHashTableOnDeletion(_EN_CALL_LOGUI_TYPE kind, int id)
{
    QHash<int, CallLogRecord *> *store = kindStore(kind);
    if (!store)
        return;
    // A kind that does not hold the id leaves the all-calls entry too: dropping it alone
    // would leave a record in a list store that the all-calls store no longer has.
    CallLogRecord *record = store->take(id);
    if (!record) {
        qCDebug(lcCallLogLogic, "updateHashTableOnDeletion: id %d not in list %d", id, int(kind));
        return;
    }
    if (m_allRecords.value(id) == record)
        m_allRecords.remove(id);
    delete record;
}

bool CallLogLogic::ClearRecords(_EN_CALL_LOGUI_TYPE kind)
{
    CALLLOG_TRACE(lcCallLogLogic);
    // The device only: the window frees the cleared records and rebuilds the stores.
    const int status = CALLLOG_SDK_CALL(UTPS_CallLogSrv_ClearCallLogByType, kind);
    if (status != 0) {
        qCWarning(lcCallLogLogic, "UTPS_CallLogSrv_ClearCallLogByType(%d) retVal=%ld", int(kind),
                  long(status));
    }
    return status == 0;
}

std::vector<CallLogRecord *> CallLogLogic::forgetKinds(const QList<int> &kinds)
{
    CALLLOG_TRACE(lcCallLogLogic);
    std::vector<QHash<int, CallLogRecord *>> gone;
    for (int kind : kinds) {
        if (QHash<int, CallLogRecord *> *store = kindStore(kind))
            gone.push_back(std::exchange(*store, {}));
    }
    std::size_t count = 0;
    for (const QHash<int, CallLogRecord *> &each : gone)
        count += std::size_t(each.size());
    std::vector<CallLogRecord *> freed;
    freed.reserve(count);
    // Every entry of the all-calls store is an entry of a kind's store too: once no kind's
    // store holds anything, neither does it, and it is emptied whole. Otherwise each record
    // that went leaves it where it holds that same record.
    const bool noneLeft =
        m_receivedRecords.isEmpty() && m_missedRecords.isEmpty() && m_dialedRecords.isEmpty();
    for (const QHash<int, CallLogRecord *> &each : gone) {
        for (auto it = each.cbegin(); it != each.cend(); ++it) {
            if (!it.value())
                continue;
            if (!noneLeft) {
                const auto shown = m_allRecords.constFind(it.key());
                if (shown != m_allRecords.cend() && shown.value() == it.value())
                    m_allRecords.erase(shown);
            }
            freed.push_back(it.value());
        }
    }
    if (noneLeft)
        m_allRecords.clear();
    // Distinct as they stand: a record is stored under its own id, in one kind's store.
    disown(freed);
    return freed;
}

bool CallLogLogic::UpDateSdk(int id)
{
    CALLLOG_TRACE(lcCallLogLogic);
    // The caller marks the record read in memory only when the device did.
    const int status = CALLLOG_SDK_CALL(UTPS_CallLogSrv_UpdateCallLogReadStatus, id);
    if (status != 0) {
        qCWarning(lcCallLogLogic, "UTPS_CallLogSrv_UpdateCallLogReadStatus(%d) retVal=%ld", id,
                  long(status));
    }
    return status == 0;
}
