#ifndef LOGICFIXTURE_H
#define LOGICFIXTURE_H

// Shared set-up of the data service suites: a private device database per test, device
// records built by hand, and the device service's journal.

#include "CallLogLogic.h"
#include "CallLogLogicProbe.h"

#include <devservice/devservice_control.h>

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstring>

namespace LogicFixture {

// Opens a private, empty device database with no faults and an empty journal.
inline bool openDevice()
{
    if (DSC_IsOpen())
        DSC_Close();
    return DSC_Open(nullptr) == DSC_OK && DSC_ClearFaults() == DSC_OK
           && DSC_JournalClear() == DSC_OK;
}

// Destroys the service and closes the device. A suite that registers the service's callbacks
// unregisters them first: registrations outlive a close.
inline void closeDevice()
{
    CallLogLogic::Destroy();
    DSC_ClearFaults();
    DSC_Close();
}

inline void putText(char16_t *field, int units, const QString &text)
{
    std::memset(field, 0, size_t(units) * 2);
    std::memcpy(field, text.utf16(), size_t(qMin<qsizetype>(text.size(), units)) * 2);
}

inline _UTPS_ST_CALL_LOG deviceRecord(int id, int kind, bool unread = true,
                                      const QString &number = QStringLiteral("+4930123"),
                                      const QString &name = QString(), quint32 start = 1000,
                                      qint32 end = 1060, int media = UTPS_MEDIA_VOICE)
{
    _UTPS_ST_CALL_LOG log{};
    log.id = id;
    log.callKind = kind;
    log.unread = unread ? 1 : 0;
    char16_t name16[UTPS_CALLLOG_NAME_UNITS];
    char16_t number16[UTPS_CALLLOG_NUMBER_UNITS];
    putText(name16, UTPS_CALLLOG_NAME_UNITS, name);
    putText(number16, UTPS_CALLLOG_NUMBER_UNITS, number);
    std::memcpy(reinterpret_cast<char *>(&log) + offsetof(_UTPS_ST_CALL_LOG, name), name16,
                sizeof name16);
    std::memcpy(reinterpret_cast<char *>(&log) + offsetof(_UTPS_ST_CALL_LOG, number), number16,
                sizeof number16);
    log.startTime = start;
    log.endTime = end;
    log.mediaKind = media;
    return log;
}

// Stores a call on the device without an event; -1 when the device refused.
inline int insertCall(int kind, const char *number, bool unread = true, quint32 start = 5000)
{
    int id = -1;
    if (DSC_InsertCall(kind, unread ? 1 : 0, number, start, qint32(start + 30), UTPS_MEDIA_VOICE,
                       &id)
        != DSC_OK)
        return -1;
    return id;
}

// "function arguments" of every journaled call to functions starting with prefix, oldest first.
inline QStringList journal(const char *prefix = "")
{
    QStringList calls;
    int count = 0;
    DSC_JournalCount(&count);
    for (int i = 0; i < count; ++i) {
        DSC_JOURNAL_ENTRY entry{};
        if (DSC_JournalEntry(i, &entry) != DSC_OK)
            continue;
        if (std::strncmp(entry.function, prefix, std::strlen(prefix)) == 0)
            calls << QString::fromUtf8(entry.function) + QLatin1Char(' ')
                         + QString::fromUtf8(entry.arguments);
    }
    return calls;
}

} // namespace LogicFixture

#endif // LOGICFIXTURE_H
