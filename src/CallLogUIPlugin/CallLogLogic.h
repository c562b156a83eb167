#ifndef CALLLOGLOGIC_H
#define CALLLOGLOGIC_H

#include "CallLogExport.h"

#include <devservice/utps_sdk.h>

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVector>

class QXmlStreamReader;

// List kinds; 0..2 are also the device's call kinds.
enum _EN_CALL_LOGUI_TYPE {
    CALL_LOGUI_RECEIVED = 0,
    CALL_LOGUI_MISSED = 1,
    CALL_LOGUI_DIALED = 2,
    CALL_LOGUI_ALL = 3
};

// One call as the plug-in holds it, with display-ready texts.
struct CALLLOG_EXPORT CallLogRecord
{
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
};

#endif // CALLLOGLOGIC_H
