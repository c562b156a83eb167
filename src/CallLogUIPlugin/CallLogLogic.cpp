// The data service's life cycle, its record stores and the conversion of device records.

#include "CallLogLogic.h"

#include "CallLogConstants.h"
#include "CallLogTime.h"

#include "CallLogTrace.h"

#include <host/CommonUtils.h>

#include <QtCore/QDateTime>
#include <QtCore/QMetaObject>
#include <QtCore/QMutex>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <utility>

CallLogLogic *CallLogLogic::m_pCallLogLogicInst = nullptr;

namespace {

// Call log events applied together before their signals go out and the event loop runs.
constexpr int kMaxEventsPerBatch = 48;

} // namespace

// Set while GetRecords reads a whole list: the time zone is refreshed once for the read, and
// texts and paths that are the same for every record are made once and shared.
struct CallLogLogic::ReadBatch
{
    QString voiceText;
    QString videoText;
    QString iconBase;
    QString receivedIcon;
    QString missedIcon;
    QString readIcon;
    QString dialedIcon;
};

CallLogRecord::~CallLogRecord()
{
    CallLogLogic::recordDestroyed(this);
}

QMutex &CallLogLogic::instanceLock()
{
    // Guards the instance pointer, read by the device service's thread in the callbacks, and
    // the set of owned records, which a record's destructor may reach from any thread.
    static QMutex lock;
    return lock;
}

CallLogLogic *CallLogLogic::Instance()
{
    QMutexLocker locker(&instanceLock());
    if (!m_pCallLogLogicInst)
        m_pCallLogLogicInst = new CallLogLogic;
    return m_pCallLogLogicInst;
}

void CallLogLogic::Destroy()
{
    CALLLOG_TRACE(lcCallLogLogic);
    CallLogLogic *instance = nullptr;
    {
        QMutexLocker locker(&instanceLock());
        instance = std::exchange(m_pCallLogLogicInst, nullptr);
    }
    delete instance;
}

CallLogLogic::CallLogLogic()
    : QObject(nullptr)
{
    CALLLOG_TRACE(lcCallLogLogic);
    ReadXmlInformation();
    m_pluginLibraryPath = CommonUtils::GetPluginLibraryPath();
}

CallLogLogic::~CallLogLogic()
{
    CALLLOG_TRACE(lcCallLogLogic);
    std::vector<CallLogRecord *> owned;
    {
        QMutexLocker locker(&instanceLock());
        if (m_pCallLogLogicInst == this)
            m_pCallLogLogicInst = nullptr;
        owned = std::exchange(m_ownedRecords, {});
        m_ownedFreed = 0;
    }

    delete m_menuKeys;
    m_menuKeys = nullptr;
    m_menuItemIds.clear();
    m_dialedRecords.clear();
    m_missedRecords.clear();
    m_receivedRecords.clear();
    m_allRecords.clear();
    m_pluginLibraryPath.clear();

    // The window frees the records its tables show before it destroys the service; what is
    // left (tables never built, records that never reached a list, records a store entry
    // replaced) goes with the service, so nothing outlives it and nothing is freed twice.
    for (CallLogRecord *record : std::as_const(owned)) {
        if (record) {
            record->m_ownedSlot.index = -1;
            delete record;
        }
    }
}

void CallLogLogic::forEachRecord(const std::function<void(CallLogRecord *)> &visit) const
{
    QMutexLocker locker(&instanceLock());
    for (CallLogRecord *record : m_ownedRecords) {
        if (record)
            visit(record);
    }
}

void CallLogLogic::own(CallLogRecord *record)
{
    QMutexLocker locker(&instanceLock());
    // Packed once half the slots are free, so a slot costs no more than a constant on average.
    if (m_ownedFreed > 64 && m_ownedFreed * 2 > qsizetype(m_ownedRecords.size())) {
        const auto kept = std::remove(m_ownedRecords.begin(), m_ownedRecords.end(), nullptr);
        m_ownedRecords.erase(kept, m_ownedRecords.end());
        for (std::size_t slot = 0; slot < m_ownedRecords.size(); ++slot)
            m_ownedRecords[slot]->m_ownedSlot.index = qsizetype(slot);
        m_ownedFreed = 0;
    }
    record->m_ownedSlot.index = qsizetype(m_ownedRecords.size());
    m_ownedRecords.push_back(record);
}

void CallLogLogic::disown(const std::vector<CallLogRecord *> &records)
{
    QMutexLocker locker(&instanceLock());
    for (CallLogRecord *record : records) {
        const qsizetype slot = record->m_ownedSlot.index;
        if (slot >= 0 && slot < qsizetype(m_ownedRecords.size())
            && m_ownedRecords[std::size_t(slot)] == record) {
            m_ownedRecords[std::size_t(slot)] = nullptr;
            ++m_ownedFreed;
        }
        record->m_ownedSlot.index = -1;
    }
    if (m_ownedFreed == qsizetype(m_ownedRecords.size())) {
        m_ownedRecords.clear();
        m_ownedFreed = 0;
    }
}

void CallLogLogic::recordDestroyed(const CallLogRecord *record)
{
    QMutexLocker locker(&instanceLock());
    // Packing moves slots, so the record's is read under the lock too.
    const qsizetype slot = record->m_ownedSlot.index;
    CallLogLogic *owner = m_pCallLogLogicInst;
    if (!owner || slot < 0 || slot >= qsizetype(owner->m_ownedRecords.size())
        || owner->m_ownedRecords[std::size_t(slot)] != record)
        return;
    owner->m_ownedRecords[std::size_t(slot)] = nullptr;
    if (++owner->m_ownedFreed == qsizetype(owner->m_ownedRecords.size())) {
        owner->m_ownedRecords.clear();
        owner->m_ownedFreed = 0;
    }
}

void CallLogLogic::runOnServiceThread(std::function<void(CallLogLogic *)> work)
{
    PendingWork item;
    item.work = std::move(work);
    post(std::move(item));
}

void CallLogLogic::post(PendingWork item)
{
    QMutexLocker locker(&instanceLock());
    CallLogLogic *service = m_pCallLogLogicInst;
    if (!CALLLOG_REQUIRE(lcCallLogLogic, service))
        return;
    service->m_pending.push_back(std::move(item));
    if (service->thread() == QThread::currentThread()) {
        // Destroy() runs on this thread too, so the service stays alive without the lock. What
        // the device thread queued earlier is applied first.
        locker.unlock();
        service->applyPending();
        return;
    }
    if (service->m_applyPosted)
        return;
    service->m_applyPosted = true;
    // Queued on the service object: dropped with the object if the service is destroyed
    // before the GUI thread gets to it.
    QMetaObject::invokeMethod(
        service, [service]() { service->applyPending(); }, Qt::QueuedConnection);
}

void CallLogLogic::applyPending()
{
    // A receiver that posts (or spins the event loop) while signals go out leaves its work to
    // this loop, behind what waits already.
    if (m_applying)
        return;
    m_applying = true;
    const auto done = qScopeGuard([this] { m_applying = false; });
    for (;;) {
        std::deque<PendingWork> waiting;
        {
            QMutexLocker locker(&instanceLock());
            waiting.swap(m_pending);
            m_applyPosted = false;
        }
        if (waiting.empty())
            return;
        int callLogEvents = 0;
        while (!waiting.empty()) {
            if (waiting.front().event != 0 && callLogEvents == kMaxEventsPerBatch) {
                // A long burst goes out in parts, with the event loop running in between, so
                // the window stays responsive; what is left keeps its place in the queue.
                emitBatchSignals();
                QMutexLocker locker(&instanceLock());
                while (!waiting.empty()) {
                    m_pending.push_front(std::move(waiting.back()));
                    waiting.pop_back();
                }
                if (!m_applyPosted) {
                    m_applyPosted = true;
                    QMetaObject::invokeMethod(
                        this, [this]() { applyPending(); }, Qt::QueuedConnection);
                }
                return;
            }
            PendingWork item = std::move(waiting.front());
            waiting.pop_front();
            if (item.event != 0) {
                ++callLogEvents;
                applyCallLogEvent(item.event, item.log);
                continue;
            }
            emitBatchSignals();
            if (item.work)
                item.work(this);
        }
        emitBatchSignals();
    }
}

void CallLogLogic::emitBatchSignals()
{
    if (m_batchSignals.isEmpty())
        return;
    const QList<BatchSignal> signalsToSend = std::exchange(m_batchSignals, {});
    m_batchOpen = true;
    ++m_batchSerial;
    const auto close = qScopeGuard([this] {
        m_batchOpen = false;
        for (int kind = 0; kind <= CALL_LOGUI_ALL; ++kind) {
            m_batchNew[kind].clear();
            m_batchOnlyNew[kind] = true;
            m_batchChanged[kind].clear();
            m_batchOnlyChanged[kind] = true;
        }
    });
    for (const BatchSignal &signal : signalsToSend) {
        if (signal.added)
            Q_EMIT addCallLogRecord(signal.kind);
        else
            Q_EMIT updateRecord(signal.kind);
    }
}

const QList<int> *CallLogLogic::batchNewIds(int kind) const
{
    if (!m_batchOpen || kind < 0 || kind > CALL_LOGUI_ALL || !m_batchOnlyNew[kind])
        return nullptr;
    return &m_batchNew[kind];
}

const QList<int> *CallLogLogic::batchChangedIds(int kind) const
{
    if (!m_batchOpen || kind < 0 || kind > CALL_LOGUI_ALL || !m_batchOnlyChanged[kind]
        || m_batchChanged[kind].isEmpty())
        return nullptr;
    return &m_batchChanged[kind];
}

QString CallLogLogic::deviceText(const _UTPS_ST_CALL_LOG &log, size_t offset, int units)
{
    // A field without a terminator ends at its size; copied out because the packed layout
    // does not promise aligned UTF-16 units.
    char16_t buffer[UTPS_CALLLOG_NUMBER_UNITS];
    Q_ASSERT(units <= UTPS_CALLLOG_NUMBER_UNITS);
    std::memcpy(buffer, reinterpret_cast<const char *>(&log) + offset, size_t(units) * 2);
    int length = 0;
    while (length < units && buffer[length] != u'\0')
        ++length;
    return QString::fromUtf16(buffer, length);
}

QString CallLogLogic::nameText(const _UTPS_ST_CALL_LOG &log)
{
    return deviceText(log, offsetof(_UTPS_ST_CALL_LOG, name), UTPS_CALLLOG_NAME_UNITS);
}

// Marks, embeddings, overrides and isolates: none is part of a phone number, and each can make
// the digits read as another number ("+4930" U+202E "7654321" shows as "+49301234567").
static bool isBidiControl(char16_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E)
           || (c >= 0x2066 && c <= 0x2069);
}

QString CallLogLogic::numberText(const _UTPS_ST_CALL_LOG &log)
{
    const QString number =
        deviceText(log, offsetof(_UTPS_ST_CALL_LOG, number), UTPS_CALLLOG_NUMBER_UNITS);
    if (std::none_of(number.cbegin(), number.cend(),
                     [](QChar c) { return isBidiControl(c.unicode()); }))
        return number;
    QString shown;
    shown.reserve(number.size());
    for (const QChar c : number) {
        if (!isBidiControl(c.unicode()))
            shown.append(c);
    }
    return shown;
}

bool CallLogLogic::isRecordKind(int kind)
{
    return kind == CALL_LOGUI_RECEIVED || kind == CALL_LOGUI_MISSED || kind == CALL_LOGUI_DIALED;
}

QHash<int, CallLogRecord *> *CallLogLogic::kindStore(int kind)
{
    switch (kind) {
    case CALL_LOGUI_DIALED:
        return &m_dialedRecords;
    case CALL_LOGUI_MISSED:
        return &m_missedRecords;
    case CALL_LOGUI_RECEIVED:
        return &m_receivedRecords;
    default:
        return nullptr;
    }
}

QString CallLogLogic::tr(QString key)
{
    return CallLogUi::Tr::text(key);
}

bool CallLogLogic::GetRecords(_EN_CALL_LOGUI_TYPE kind)
{
    CALLLOG_TRACE(lcCallLogLogic);
    _UTPS_ST_CALL_LOG *logs = nullptr;
    int count = 0;
    tzset();
    ReadBatch batch;
    batch.voiceText = tr(QStringLiteral("IDS_CDLISTCTRL_VOICE"));
    batch.videoText = tr(QStringLiteral("IDS_CDLISTCTRL_VIDEO"));
    ReadBatch *const outer = std::exchange(m_readBatch, &batch);
    const auto endBatch = qScopeGuard([this, outer] { m_readBatch = outer; });
    const int status = CALLLOG_SDK_CALL(UTPS_CallLogSrv_GetCallLogByType, kind, &logs, &count);

    if (status != 0) {
        qCWarning(lcCallLogLogic, "UTPS_CallLogSrv_GetCallLogByType(%d) retVal=%ld", int(kind),
                  long(status));
    } else if (count > 0 && !logs) {
        // A device that reports records but hands over no array gives nothing to read.
        qCWarning(lcCallLogLogic, "UTPS_CallLogSrv_GetCallLogByType(%d): %d records, no array",
                  int(kind), count);
    } else if (count > 0) {
        for (int i = 0; i < count; ++i)
            populateSDKRecordToLocalStructure(&logs[i], kind);
    }

    // Released in every case: a failing call may still have handed over an array.
    const int released = CALLLOG_SDK_CALL(UTPS_CallLogSrv_ReleaseCallLog, logs);
    return true;
}

void CallLogLogic::populateSDKRecordToLocalStructure(_UTPS_ST_CALL_LOG *log,
                                                     _EN_CALL_LOGUI_TYPE kind)
{
    if (!CALLLOG_REQUIRE(lcCallLogLogic, log))
        return;
    storeDeviceRecord(*log, kind);
}

CallLogRecord *CallLogLogic::storeDeviceRecord(const _UTPS_ST_CALL_LOG &log, int kind)
{
    // A device may answer a query for one kind with records of another: each is kept under
    // the kind it carries, where a deletion or change of it looks, and one without a list
    // kind is left out.
    if (!isRecordKind(kind))
        return nullptr;
    if (log.callKind != kind) {
        qCWarning(lcCallLogLogic, "record %d of kind %d came with the records of kind %d",
                  int(log.id), int(log.callKind), kind);
        if (!isRecordKind(log.callKind))
            return nullptr;
        kind = log.callKind;
    }
    QHash<int, CallLogRecord *> *store = kindStore(kind);
    if (!store)
        return nullptr;

    _UTPS_ST_CALL_LOG source = log;
    CallLogRecord *record = m_allRecords.value(source.id);
    if (record) {
        // A record with this id is stored already: refill that object rather than replace it,
        // so a list row that still holds it never sees freed memory. It may change kind.
        for (QHash<int, CallLogRecord *> *other :
             {&m_dialedRecords, &m_missedRecords, &m_receivedRecords}) {
            if (other != store && other->value(source.id) == record)
                other->remove(source.id);
        }
        *record = CallLogRecord();
    } else {
        record = new CallLogRecord;
        own(record);
    }
    populateUiValue(record, &source);
    populateHash(record, _EN_CALL_LOGUI_TYPE(kind));
    return record;
}

void CallLogLogic::populateUiValue(CallLogRecord *record, _UTPS_ST_CALL_LOG *log)
{
    if (!CALLLOG_REQUIRE(lcCallLogLogic, record, log))
        return;
    record->id = log->id;
    record->logType = log->callKind;
    record->isUnread = log->unread != 0;
    record->name = nameText(*log);
    if (m_storedIds)
        m_storedIds->insert(record->id);
    record->number = numberText(*log);
    ReadBatch *const batch = m_readBatch;
    record->dateTime = CallLogTime::startText(log->startTime, batch != nullptr, &record->startKey);
    record->duration = CallLogTime::durationText(qint64(log->endTime) - qint64(log->startTime));

    switch (log->mediaKind) {
    case UTPS_MEDIA_VOICE:
        record->callTypeText =
            batch ? batch->voiceText : tr(QStringLiteral("IDS_CDLISTCTRL_VOICE"));
        break;
    case UTPS_MEDIA_VIDEO:
        record->callTypeText =
            batch ? batch->videoText : tr(QStringLiteral("IDS_CDLISTCTRL_VIDEO"));
        break;
    default:
        break;
    }

    if (batch && (batch->receivedIcon.isNull() || batch->iconBase != m_pluginLibraryPath)) {
        using namespace CallLogUi;
        batch->iconBase = m_pluginLibraryPath;
        batch->receivedIcon = resourcePath(m_pluginLibraryPath, ReceivedIconFile);
        batch->missedIcon = resourcePath(m_pluginLibraryPath, MissedIconFile);
        batch->readIcon = resourcePath(m_pluginLibraryPath, ReadIconFile);
        batch->dialedIcon = resourcePath(m_pluginLibraryPath, DialedIconFile);
    }
    const auto icon = [this](const QString &shared, const char *file) {
        return !shared.isNull() ? shared : CallLogUi::resourcePath(m_pluginLibraryPath, file);
    };
    const ReadBatch none;
    const ReadBatch &paths = batch ? *batch : none;
    switch (record->logType) {
    case CALL_LOGUI_RECEIVED:
        record->iconPath = icon(paths.receivedIcon, CallLogUi::ReceivedIconFile);
        break;
    case CALL_LOGUI_MISSED:
        record->iconPath = record->isUnread ? icon(paths.missedIcon, CallLogUi::MissedIconFile)
                                            : icon(paths.readIcon, CallLogUi::ReadIconFile);
        break;
    case CALL_LOGUI_DIALED:
        record->iconPath = icon(paths.dialedIcon, CallLogUi::DialedIconFile);
        break;
    default:
        break;
    }
    record->callType = log->mediaKind;
}

void CallLogLogic::populateHash(CallLogRecord *record, _EN_CALL_LOGUI_TYPE kind)
{
    if (!CALLLOG_REQUIRE(lcCallLogLogic, record))
        return;
    QHash<int, CallLogRecord *> *store = kindStore(kind);
    if (!store)
        return;
    // An entry replaced here is not freed: a list row may still show it. If this service
    // created it, it is freed with the service.
    store->insert(record->id, record);
    m_allRecords.insert(record->id, record);
}
