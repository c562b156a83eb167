#ifndef CALLLOGTIME_H
#define CALLLOGTIME_H

#include "CallLogExport.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

struct CallLogRecord;

// A call's start time and duration as the plug-in keeps them. A start is stored as the local
// text "yyyyMMddhhmmss" and as its wall-clock number (the same digits as a number), which the
// lists sort by and turn into a QDateTime when they show it.
namespace CallLogTime {

inline constexpr qint64 NoTime = -1; // a start that cannot be read

// The local start of a device time as "yyyyMMddhhmmss", its wall-clock number in *key.
// zoneRefreshed: the caller refreshed the time zone for a whole list already.
CALLLOG_EXPORT QString startText(quint32 secondsSinceEpoch, bool zoneRefreshed, qint64 *key);
// The wall-clock number of a "yyyyMMddhhmmss" start time: the same date and time as the
// local QDateTime parsed from it with that pattern, NoTime when that is invalid.
CALLLOG_EXPORT qint64 fromText(const QString &text);
// The local date and time of a wall-clock number (invalid for NoTime).
CALLLOG_EXPORT QDateTime toDateTime(qint64 wallClock);

// A record's start as a wall-clock number: the stored number, else the one its text gives.
CALLLOG_EXPORT qint64 startOf(const CallLogRecord *record);
// The same as a local QDateTime (invalid for a null record or an unreadable time).
CALLLOG_EXPORT QDateTime startDateTimeOf(const CallLogRecord *record);

// A span of seconds as the time of day that long after midnight ("0:01:15"): a day or more
// wraps around, a negative span counts back from midnight.
CALLLOG_EXPORT QString durationText(qint64 seconds);

} // namespace CallLogTime

#endif // CALLLOGTIME_H
