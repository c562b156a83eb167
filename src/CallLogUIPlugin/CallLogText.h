#ifndef CALLLOGTEXT_H
#define CALLLOGTEXT_H

#include "CallLogExport.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>

struct CallLogRecord;

// How the window shows device texts and times in every language. Numbers and durations are
// left-to-right runs whatever the layout; names keep the direction of their own first strong
// letter. Both become Unicode isolates (U+2066 or U+2068 ... U+2069) where a bare text would
// be reordered with its surroundings: always in a right-to-left layout, and in a
// left-to-right one for texts that hold right-to-left letters. Elsewhere a text stays as it is.
namespace CallLogText {

enum class Run {
    Own,        // a name, a translated word, a date in the language: its first strong letter
    LeftToRight // a phone number, a duration, a key sequence
};

CALLLOG_EXPORT QString isolated(const QString &text, Run run, Qt::LayoutDirection layout);
// The same inside the application's layout direction.
CALLLOG_EXPORT QString isolated(const QString &text, Run run);

// A duration ("0:01:15") in the digits of the locale, as its dates and counts are.
CALLLOG_EXPORT QString durationShown(const QString &duration, const QLocale &locale);

// The locale of the host's chosen language (not of the system).
CALLLOG_EXPORT QLocale languageLocale();

// A start time as the lists and the preview show it: the date with the month's name and the
// time with seconds, in the locale's own order and digits.
CALLLOG_EXPORT QString listTime(const QDateTime &time, const QLocale &locale);
// A start time as people say it: the weekday and the long date, then the time.
CALLLOG_EXPORT QString spokenTime(const QDateTime &time, const QLocale &locale);

// What a screen reader says for a list row: the call's kind, whether it is unread, the name
// and number, the time as people say it and the duration, in the host's language.
CALLLOG_EXPORT QString rowAccessibleText(const CallLogRecord *record);

} // namespace CallLogText

#endif // CALLLOGTEXT_H
