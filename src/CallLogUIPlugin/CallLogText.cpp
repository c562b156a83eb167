// Bidirectional isolation, the language's date formats and the lists' accessible row texts.

#include "CallLogText.h"

#include "CallLogConstants.h"
#include "CallLogLogic.h"
#include "CallLogTime.h"

#include <host/Change.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtGui/QGuiApplication>

namespace {

constexpr QChar kLeftToRightIsolate(0x2066);
constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopDirectionalIsolate(0x2069);

// Looks at the text one UTF-16 unit at a time and stops at the first unit that is right-to-left,
// an Arabic number or a directional control. An empty or purely left-to-right text gives false,
// and isolated() then leaves it bare in a left-to-right layout.
bool holdsRightToLeft(const QString &text)
{
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        // Controls of either direction reach past a bare text and reorder its surroundings.
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDF:
        case QChar::DirPDI:
            return true;
        default:
            break;
        }
    }
    return false;
}

// The locale's long date without its weekday ("dddd, MMMM d, yyyy" -> "MMM d, yyyy"), so the
// month is named in the language while the cell stays short.
QString shortNamedDateFormat(const QLocale &locale)
{
    // Matches the four-letter weekday field and the literal text after it, up to the next d, M or
    // y: "dddd, MMMM d, yyyy" loses "dddd, ". A single d, the day of the month, is too short to
    // match and stays. Being static, the pattern is built once.
    static const QRegularExpression weekday(QStringLiteral("d{4}[^dMy]*"));
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(weekday);
    format.replace(QLatin1String("MMMM"), QLatin1String("MMM"));
    return format.trimmed();
}

// The locale's short time with seconds: two calls in one minute stay apart.
QString timeWithSecondsFormat(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // "h:mm AP" becomes "h:mm:ss AP"; a format that already has seconds is kept, so they never
    // show twice.
    if (!format.contains(QLatin1Char('s')))
        format.replace(QLatin1String("mm"), QLatin1String("mm:ss"));
    return format;
}

} // namespace

QString CallLogText::isolated(const QString &text, Run run, Qt::LayoutDirection layout)
{
    if (text.isEmpty())
        return text;
    // In a right-to-left layout even plain Latin text or digits are wrapped, because the
    // surroundings could reorder them. In any other layout such text comes back unchanged, without
    // invisible characters in it.
    if (layout != Qt::RightToLeft && !holdsRightToLeft(text))
        return text;
    // LeftToRight forces the direction, for runs such as phone numbers; otherwise the first strong
    // character of the text decides it.
    const QChar open = run == Run::LeftToRight ? kLeftToRightIsolate : kFirstStrongIsolate;
    return open + text + kPopDirectionalIsolate;
}

QString CallLogText::isolated(const QString &text, Run run)
{
    return isolated(text, run, QGuiApplication::layoutDirection());
}

QString CallLogText::durationShown(const QString &duration, const QLocale &locale)
{
    const QString zero = locale.zeroDigit();
    // The loop below swaps single QChars, so a zero digit that takes two UTF-16 units cannot be
    // used and the duration keeps its ASCII digits.
    if (zero.size() != 1 || zero == QLatin1String("0"))
        return duration;
    QString shown = duration;
    for (QChar &c : shown) {
        // Relies on a script's ten digits following each other in Unicode: with the zero U+0660,
        // '3' becomes U+0660 + 3 = U+0663. Colons and other characters pass through.
        if (c >= u'0' && c <= u'9')
            c = QChar(zero.at(0).unicode() + (c.unicode() - u'0'));
    }
    return shown;
}

QLocale CallLogText::languageLocale()
{
    return QLocale(Change::Language());
}

QString CallLogText::listTime(const QDateTime &time, const QLocale &locale)
{
    if (!time.isValid())
        return QString();
    return locale.toString(time.date(), shortNamedDateFormat(locale)) + QLatin1Char(' ')
           + locale.toString(time.time(), timeWithSecondsFormat(locale));
}

QString CallLogText::spokenTime(const QDateTime &time, const QLocale &locale)
{
    if (!time.isValid())
        return QString();
    // Unlike listTime, this keeps the weekday and the locale's own short time, with no seconds
    // added.
    return locale.toString(time.date(), QLocale::LongFormat) + QLatin1Char(' ')
           + locale.toString(time.time(), QLocale::ShortFormat);
}

QString CallLogText::rowAccessibleText(const CallLogRecord *record)
{
    if (!record)
        return QString();
    QStringList parts;
    // The parts are added in the order they are read out: kind of call, call type, who, when,
    // duration. A log type not listed here adds no kind, but the other parts still follow.
    switch (record->logType) {
    case CALL_LOGUI_RECEIVED:
        parts.append(CallLogUi::Tr::text("IDS_ACC_ROW_RECEIVED"));
        break;
    case CALL_LOGUI_MISSED:
        parts.append(CallLogUi::Tr::text("IDS_ACC_ROW_MISSED"));
        if (record->isUnread)
            parts.append(CallLogUi::Tr::text("IDS_ACC_ROW_UNREAD"));
        break;
    case CALL_LOGUI_DIALED:
        parts.append(CallLogUi::Tr::text("IDS_ACC_ROW_DIALED"));
        break;
    default:
        break;
    }
    if (!record->callTypeText.isEmpty())
        parts.append(record->callTypeText);

    if (record->hasNoNameOrNumber()) {
        parts.append(CallLogUi::Tr::text("IDS_CALLUI_NONUMBER"));
    } else {
        QStringList who;
        if (!record->name.isEmpty())
            who.append(isolated(record->name, Run::Own));
        // A record whose name is just its number has it read once, not twice.
        if (!record->number.isEmpty() && record->number != record->name)
            who.append(isolated(record->number, Run::LeftToRight));
        parts.append(who.join(QLatin1Char(' ')));
    }
    const QString when = spokenTime(CallLogTime::startDateTimeOf(record), languageLocale());
    // spokenTime gives an empty text for an invalid start time; skipping it keeps an empty part,
    // and so a doubled separator, out of the joined text.
    if (!when.isEmpty())
        parts.append(isolated(when, Run::Own));
    // A missed call was not answered: it has no duration to tell.
    if (record->logType == CALL_LOGUI_MISSED)
        parts.append(CallLogUi::Tr::text("IDS_ACC_ROW_NOT_ANSWERED"));
    else if (!record->duration.isEmpty())
        parts.append(CallLogUi::Tr::text("IDS_ACC_ROW_DURATION")
                         .arg(isolated(durationShown(record->duration, languageLocale()),
                                       Run::LeftToRight)));
    return parts.join(CallLogUi::Tr::text("IDS_ACC_ROW_SEPARATOR"));
}
