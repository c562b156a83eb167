#ifndef CALLLOGLOGIC_H
#define CALLLOGLOGIC_H

#include "CallLogExport.h"

#include <devservice/utps_sdk.h>

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QMutex;
class QXmlStreamReader;

// List kinds; 0..2 are also the device's call kinds.
enum _EN_CALL_LOGUI_TYPE {
    CALL_LOGUI_RECEIVED = 0,
    CALL_LOGUI_MISSED = 1,
    CALL_LOGUI_DIALED = 2,
    CALL_LOGUI_ALL = 3
};

// One call as the plug-in holds it, with display-ready texts. Records are created by the data
// service and freed with plain delete by the service (successful deletions) or the window
// (its tables, a cleared list); whatever is still alive when the service is destroyed is freed
// with it. A record stored again under its id is refilled in place, never replaced, so a list
// row never holds a freed record.
struct CALLLOG_EXPORT CallLogRecord
{
    ~CallLogRecord();

    int id = -1;
    int logType = -1;
    bool isUnread = true;
    QString name;
    QString number;
    QString dateTime; // local start time, "yyyyMMddhhmmss"
    // The same local start time as the number yyyyMMddhhmmss, -1 when not known; lists sort
    // by it, so no start time text is read back.
    qint64 startKey = -1;
    QString duration; // "h:mm:ss"
    QString callTypeText;
    QString iconPath;
    int callType = 0; // media kind

    // Neither a name nor a number: the lists and the preview show the language's text for an
    // unknown number.
    bool hasNoNameOrNumber() const { return name.isEmpty() && number.isEmpty(); }

private:
    friend class CallLogLogic;
    // Where the service that made the record keeps it; a copy of a record is nobody's, and a
    // record refilled from another keeps its own place.
    struct OwnedSlot
    {
        OwnedSlot() = default;
        OwnedSlot(const OwnedSlot &) {}
        OwnedSlot &operator=(const OwnedSlot &) { return *this; }
        qsizetype index = -1;
    };
    OwnedSlot m_ownedSlot;
};

// The plug-in's data service: the device's call history in per-kind stores, the device
// service registration and its events, contact names and the context menu's keys.
//
// Threads: the device service calls the static callbacks on its own event thread. They copy
// what they need and queue it for the service's (GUI) thread, where the stores change in
// arrival order, whatever thread delivered an event; the stores are only ever touched on the
// GUI thread. Call log events that wait together change the stores together, then their
// signals go out, each list kind's once.
// A record stored under an id that another list holds moves that record: addCallLogRecord of
// the new list is then followed by updateRecord of the list it left.
class CALLLOG_EXPORT CallLogLogic : public QObject
{
    Q_OBJECT

public:
    static CallLogLogic *Instance();
    static void Destroy();

    ~CallLogLogic() override;

    // Loading and conversion.
    bool GetRecords(_EN_CALL_LOGUI_TYPE kind);
    void populateSDKRecordToLocalStructure(_UTPS_ST_CALL_LOG *log, _EN_CALL_LOGUI_TYPE kind);
    void populateUiValue(CallLogRecord *record, _UTPS_ST_CALL_LOG *log);
    void populateHash(CallLogRecord *record, _EN_CALL_LOGUI_TYPE kind);
    QString tr(QString key);
    // The store of one list kind (received, missed or dialled); null for any other kind.
    QHash<int, CallLogRecord *> *kindStore(int kind);
    // Q_OBJECT's static tr(const char*) would win over tr(QString) for a string literal and
    // translate in the wrong context; this overload makes such a call ambiguous, so callers
    // write tr(QStringLiteral("IDS_...")) and get the host's translation.
    QString tr(const char *key) = delete;

    // Record changes.
    bool AddRecord(_UTPS_ST_CALL_LOG *log);
    bool UpDateRecord(_UTPS_ST_CALL_LOG *log);
    bool DeleteRecord(int id, _EN_CALL_LOGUI_TYPE kind);
    bool DeleteMultiRecord(QList<CallLogRecord *> records);
    void updateHashTableOnDeletion(_EN_CALL_LOGUI_TYPE kind, int id);
    bool ClearRecords(_EN_CALL_LOGUI_TYPE kind);
    // After clears the device confirmed: empties the stores of the kinds and takes their
    // records out of the all-calls store. The records are handed back, no longer the
    // service's: the caller frees them (on any thread) once no list shows them.
    std::vector<CallLogRecord *> forgetKinds(const QList<int> &kinds);
    // While the signals of device events applied together go out: the ids of the records
    // that arrived new in the list of kind (CALL_LOGUI_ALL: in any list), when arriving is
    // all the batch did to that list; null otherwise (outside a batch too).
    const QList<int> *batchNewIds(int kind) const;
    // The same for records of the list of kind that the batch changed in place (the device
    // reported them changed, under the kind they are stored as), when that is all it did to
    // the list; null otherwise.
    const QList<int> *batchChangedIds(int kind) const;
    // Counts the batches whose signals went out; the current one's while they go out.
    quint64 batchSerial() const { return m_batchSerial; }
    bool UpDateSdk(int id);

    // Device service registration and events.
    void RegisterCallBack();
    void unSDKRegisterEvent();
    static int DeviceMgrInitMethod(int event, void *data);
    static int CallLogRegisterCallBack(int event, void *data);
    static int AddrBookRegisterCallBack(int event, void *data);
    bool GetNetworkModeStatus();

    // Configuration file.
    int ReadXmlInformation();
    void parseCallLogConfig(QXmlStreamReader &reader);

    // Contact names.
    bool updateDisplayName(int id);
    // updateDisplayName for each id, with the renaming done in one pass over the stores:
    // the device is asked about every id and each of those records takes its own answer;
    // another record of a number takes the name answered for it when the answers agree.
    // Returns the number of ids the device answered.
    int updateDisplayNames(const QList<int> &ids);
    // The device's answers about names, in the order asked, gathered over as many calls as
    // the caller likes.
    struct NameAnswer
    {
        int id;
        QString name;
        QString number;
    };
    struct NameAnswers
    {
        QList<NameAnswer> list;
        int answered() const { return int(list.size()); }
    };
    // Asks the device about ids[from, to) and adds its answers.
    void readDisplayNames(const QList<int> &ids, qsizetype from, qsizetype to,
                          NameAnswers *answers);
    // Renames the records as updateDisplayNames does with these answers; records whose ids
    // are in keep (stored again from the device since the answers were read) stay as they are.
    void applyDisplayNames(const NameAnswers &answers, const QSet<int> *keep = nullptr);
    // The same in parts: applyOwnNames gives each record asked about in answers[from, to)
    // that is still stored its own answer; once every part is done, applyNamesByNumber gives
    // the stored records without an answer the name answered for their number.
    void applyOwnNames(const NameAnswers &answers, qsizetype from, qsizetype to,
                       const QSet<int> *keep);
    void applyNamesByNumber(const NameAnswers &answers, const QSet<int> *keep);
    // While set, the id of every record filled from the device (new, again or changed) goes
    // into it.
    void setStoredIdsTracker(QSet<int> *stored) { m_storedIds = stored; }
    void updateNumber(QString number, QString name);
    void UpdateNumberAfterSave();

signals:
    void getSimStatus(bool ready);
    void network_Status(bool available);
    bool addCallLogRecord(int kind);
    void updateRecord(int kind);
    void upDateTableAfterSave();
    void PBReady();

public:
    // What the window reads of the service's state; the stores change only through the
    // operations above.
    const QString &pluginLibraryPath() const { return m_pluginLibraryPath; }
    const QHash<int, CallLogRecord *> &allRecords() const { return m_allRecords; }
    const QHash<int, CallLogRecord *> &missedRecords() const { return m_missedRecords; }
    // Calls visit for every record this service made and still holds, in the order they were
    // made, which is nearly their order in memory: a walk of a million records costs a
    // fraction of one through the stores' scattered order. visit must not free records.
    void forEachRecord(const std::function<void(CallLogRecord *)> &visit) const;
    // The resource keys of the table context menu's entries, in the file's order; null
    // before the configuration was read.
    const QVector<QString> *menuKeys() const { return m_menuKeys; }

    static CallLogLogic *m_pCallLogLogicInst;

private:
    // The tests and fuzz targets reach the state through CallLogLogicProbe (tests/support).
    friend class CallLogLogicProbe;

    QString m_pluginLibraryPath;
    QHash<int, CallLogRecord *> m_dialedRecords;
    QHash<int, CallLogRecord *> m_missedRecords;
    QHash<int, CallLogRecord *> m_receivedRecords;
    QHash<int, CallLogRecord *> m_allRecords;
    QVector<QString> *m_menuKeys = nullptr;
    QList<QString> m_menuItemIds;

    CallLogLogic();

    friend struct CallLogRecord;
    static void recordDestroyed(const CallLogRecord *record);
    static QMutex &instanceLock();
    // Device events wait in one queue, whatever thread delivered them, and are applied on the
    // service's own (GUI) thread in arrival order: at once when posted there (after the ones
    // waiting), otherwise from the event loop. A call log event carries its record; any other
    // work is a function. Nothing runs without a service.
    struct PendingWork
    {
        int event = 0; // a call log event, or 0 for work
        _UTPS_ST_CALL_LOG log{};
        std::function<void(CallLogLogic *)> work;
    };
    static void post(PendingWork item);
    static void runOnServiceThread(std::function<void(CallLogLogic *)> work);
    // Applies what waits: consecutive call log events change the stores together, then their
    // signals go out once per list kind; other work runs in its place in the order.
    void applyPending();
    void emitBatchSignals();
    std::deque<PendingWork> m_pending; // guarded by instanceLock()
    bool m_applyPosted = false;        // guarded by instanceLock()
    bool m_applying = false;
    struct BatchSignal
    {
        bool added; // addCallLogRecord, else updateRecord
        int kind;
    };
    QList<BatchSignal> m_batchSignals;
    QList<int> m_batchNew[CALL_LOGUI_ALL + 1];
    bool m_batchOnlyNew[CALL_LOGUI_ALL + 1] = {true, true, true, true};
    QList<int> m_batchChanged[CALL_LOGUI_ALL + 1];
    bool m_batchOnlyChanged[CALL_LOGUI_ALL + 1] = {true, true, true, true};
    bool m_batchOpen = false;
    QSet<int> *m_storedIds = nullptr; // see setStoredIdsTracker
    quint64 m_batchSerial = 0;
    static QString deviceText(const _UTPS_ST_CALL_LOG &log, size_t offset, int units);
    static QString nameText(const _UTPS_ST_CALL_LOG &log);
    static QString numberText(const _UTPS_ST_CALL_LOG &log);

    static bool isRecordKind(int kind);
    // Set while GetRecords reads a whole list; see ReadBatch in the source. A member, not a
    // thread-local: the plug-in is dlopen'ed, and its dynamic TLS block trips the sanitizer
    // runtime's leak check at exit. The stores are only touched on the GUI thread anyway.
    struct ReadBatch;
    ReadBatch *m_readBatch = nullptr;
    CallLogRecord *storeDeviceRecord(const _UTPS_ST_CALL_LOG &log, int kind);
    void applyCallLogEvent(int event, const _UTPS_ST_CALL_LOG &log);

    // After a refused deletion: true only when the device answers that it no longer has the
    // call (a failed query of the call and of its lists is no such answer).
    bool deviceLacks(int id);
    struct DeviceLists
    {
        QSet<int> ids;
        bool complete = true;
    };
    std::unique_ptr<DeviceLists> m_deviceLists; // read by deviceLacks, for one deletion

    // Every record this service created that nobody has freed yet, each at its slot (a freed
    // one leaves a null there until the list is packed); the destructor frees them. Guarded by
    // instanceLock().
    void own(CallLogRecord *record);
    void disown(const std::vector<CallLogRecord *> &records);
    std::vector<CallLogRecord *> m_ownedRecords;
    qsizetype m_ownedFreed = 0;
};

#endif // CALLLOGLOGIC_H
