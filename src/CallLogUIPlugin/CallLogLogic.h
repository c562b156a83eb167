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

#include <functional>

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
    QString dateTime;     // local start time, "yyyyMMddhhmmss"
    QString duration;     // "h:mm:ss"
    QString callTypeText;
    QString iconPath;
    int callType = 0;     // media kind
};

// The plug-in's data service: the device's call history in per-kind stores, the device
// service registration and its events, contact names and the context menu's keys.
//
// Threads: the device service calls the static callbacks on its own event thread. They copy
// what they need and hand the work to the service's (GUI) thread, where the stores change and
// the signal follows, in arrival order; the stores are only ever touched on the GUI thread.
// A record stored under an id that another list holds moves that record: addCallLogRecord of
// the new list is then followed by updateRecord of the list it left.
class CALLLOG_EXPORT CallLogLogic : public QObject
{
    Q_OBJECT

public:
    static CallLogLogic* Instance();
    static void Destroy();

    ~CallLogLogic() override;

    // Loading and conversion.
    bool GetRecords(_EN_CALL_LOGUI_TYPE kind);
    void populateSDKRecordToLocalStructure(_UTPS_ST_CALL_LOG* log, _EN_CALL_LOGUI_TYPE kind);
    void populateUiValue(CallLogRecord* record, _UTPS_ST_CALL_LOG* log);
    void populateHash(CallLogRecord* record, _EN_CALL_LOGUI_TYPE kind);
    QString tr(QString key);
    // The store of one list kind (received, missed or dialled); null for any other kind.
    QHash<int, CallLogRecord*>* kindStore(int kind);
    // Q_OBJECT's static tr(const char*) would win over tr(QString) for a string literal and
    // translate in the wrong context; this overload makes such a call ambiguous, so callers
    // write tr(QStringLiteral("IDS_...")) and get the host's translation.
    QString tr(const char* key) = delete;

    // Record changes.
    bool AddRecord(_UTPS_ST_CALL_LOG* log);
    bool UpDateRecord(_UTPS_ST_CALL_LOG* log);
    bool DeleteRecord(int id, _EN_CALL_LOGUI_TYPE kind);
    bool DeleteMultiRecord(QList<CallLogRecord*> records);
    void updateHashTableOnDeletion(_EN_CALL_LOGUI_TYPE kind, int id);
    bool ClearRecords(_EN_CALL_LOGUI_TYPE kind);
    bool UpDateSdk(int id);

    // Device service registration and events.
    void RegisterCallBack();
    void unSDKRegisterEvent();
    static int DeviceMgrInitMethod(int event, void* data);
    static int CallLogRegisterCallBack(int event, void* data);
    static int AddrBookRegisterCallBack(int event, void* data);
    bool GetNetworkModeStatus();

    // Configuration file.
    int ReadXmlInformation();
    void parseCallLogConfig(QXmlStreamReader& reader);

    // Contact names.
    bool updateDisplayName(int id);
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
    QString m_pluginLibraryPath;
    QHash<int, CallLogRecord*> m_dialedRecords;
    QHash<int, CallLogRecord*> m_missedRecords;
    QHash<int, CallLogRecord*> m_receivedRecords;
    QHash<int, CallLogRecord*> m_allRecords;
    QVector<QString>* m_menuKeys = nullptr;
    QList<QString> m_menuItemIds;

    static CallLogLogic* m_pCallLogLogicInst;

private:
    CallLogLogic();

    friend struct CallLogRecord;
    static void recordDestroyed(const CallLogRecord* record);
    static QMutex& instanceLock();
    // Runs work with the service on the service's own (GUI) thread: at once when called there,
    // otherwise queued behind the events that arrived earlier. Nothing runs without a service.
    static void runOnServiceThread(std::function<void(CallLogLogic*)> work);
    static QString deviceText(const _UTPS_ST_CALL_LOG& log, size_t offset, int units);
    static QString nameText(const _UTPS_ST_CALL_LOG& log);
    static QString numberText(const _UTPS_ST_CALL_LOG& log);

    static bool isRecordKind(int kind);
    // Set while GetRecords reads a whole list; see ReadBatch in the source. A member, not a
    // thread-local: the plug-in is dlopen'ed, and its dynamic TLS block trips the sanitizer
    // runtime's leak check at exit. The stores are only touched on the GUI thread anyway.
    struct ReadBatch;
    ReadBatch* m_readBatch = nullptr;
    CallLogRecord* storeDeviceRecord(const _UTPS_ST_CALL_LOG& log, int kind);
    void applyCallLogEvent(int event, const _UTPS_ST_CALL_LOG& log);

    // Every record this service created that nobody has freed yet; the destructor frees them.
    QSet<const CallLogRecord*> m_ownedRecords;
};

#endif // CALLLOGLOGIC_H
