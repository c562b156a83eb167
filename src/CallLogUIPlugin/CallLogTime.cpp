// A call's start time in its three forms: the device's seconds since the epoch, the stored
// "yyyyMMddhhmmss" local text, and the wall-clock number (the same digits as a number) that
// the lists sort by; and the duration text.

#include "CallLogTime.h"

#include "CallLogLogic.h"

#include <QtCore/QTimeZone>

#include <algorithm>
#include <ctime>

using CallLogTime::NoTime;

namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

// Appends value as exactly width decimal digits (value is not negative).
QChar *putDigits(QChar *out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = QChar(u'0' + value % 10);
        value /= 10;
    }
    return out + width;
}

qint64 wallClockOf(const QDate &date, const QTime &time)
{
    return ((((qint64(date.year()) * 100 + date.month()) * 100 + date.day()) * 100 + time.hour())
                * 100
            + time.minute())
               * 100
           + time.second();
}

// Wall-clock stretches around the local time zone's forward jumps (clocks put forward), a day
// wide on each side. Times there are left to QDateTime, which moves or rejects a skipped time;
// everywhere else a valid date and time is the local time as written.
struct WallClockRange
{
    qint64 from;
    qint64 to;
};

constexpr int kFirstPlainYear = 1971;
constexpr int kLastPlainYear = 2105;

QList<WallClockRange> localJumps()
{
    QList<WallClockRange> ranges;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    if (!zone.isValid() || !zone.hasTransitions())
        return ranges;
    const QDateTime start(QDate(kFirstPlainYear - 1, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime end(QDate(kLastPlainYear + 1, 12, 31), QTime(0, 0), Qt::UTC);
    int previous = zone.offsetFromUtc(start);
    for (const QTimeZone::OffsetData &change : zone.transitions(start, end)) {
        if (change.offsetFromUtc > previous) {
            const QDateTime before = change.atUtc.addSecs(previous - 86400);
            const QDateTime after = change.atUtc.addSecs(change.offsetFromUtc + 86400);
            ranges.append({wallClockOf(before.date(), before.time()),
                           wallClockOf(after.date(), after.time())});
        }
        previous = change.offsetFromUtc;
    }
    return ranges;
}

bool nearLocalJump(qint64 wallClock)
{
    static const QList<WallClockRange> ranges = localJumps();
    auto it = std::upper_bound(ranges.cbegin(), ranges.cend(), wallClock,
                               [](qint64 key, const WallClockRange &r) { return key < r.to; });
    return it != ranges.cend() && it->from <= wallClock;
}

QDate dateOf(qint64 wallClock)
{
    const qint64 day = wallClock / 1000000;
    return QDate(int(day / 10000), int(day / 100 % 100), int(day % 100));
}

QTime timeOf(qint64 wallClock)
{
    const int time = int(wallClock % 1000000);
    return QTime(time / 10000, time / 100 % 100, time % 100);
}

} // namespace

qint64 CallLogTime::fromText(const QString &text)
{
    if (text.size() != 14)
        return NoTime;
    qint64 key = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return NoTime;
        key = key * 10 + (c.unicode() - '0');
    }
    const QDate date = dateOf(key);
    const QTime time = timeOf(key);
    if (!date.isValid() || !time.isValid())
        return NoTime;
    if (date.year() < kFirstPlainYear || date.year() > kLastPlainYear || nearLocalJump(key)) {
        const QDateTime local(date, time);
        return local.isValid() ? wallClockOf(local.date(), local.time()) : NoTime;
    }
    return key;
}

QDateTime CallLogTime::toDateTime(qint64 wallClock)
{
    return wallClock == NoTime ? QDateTime() : QDateTime(dateOf(wallClock), timeOf(wallClock));
}

QString CallLogTime::startText(quint32 secondsSinceEpoch, bool zoneRefreshed, qint64 *key)
{
    // The C library's local time, which QDateTime's local time is made from here, without a
    // time zone refresh per record.
    if (!zoneRefreshed)
        tzset();
    const time_t seconds = time_t(secondsSinceEpoch);
    struct tm fields = {};
    QDate date;
    QTime time;
    if (localtime_r(&seconds, &fields) && fields.tm_sec < 60) {
        date = QDate(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday);
        time = QTime(fields.tm_hour, fields.tm_min, fields.tm_sec);
    } else {
        const QDateTime local =
            QDateTime::fromSecsSinceEpoch(qint64(secondsSinceEpoch), Qt::LocalTime);
        date = local.date();
        time = local.time();
    }
    // Device times (32-bit, from 1970) always have four-digit years.
    QString text(14, Qt::Uninitialized); // "yyyyMMddhhmmss"
    QChar *out = putDigits(text.data(), date.year(), 4);
    out = putDigits(out, date.month(), 2);
    out = putDigits(out, date.day(), 2);
    out = putDigits(out, time.hour(), 2);
    out = putDigits(out, time.minute(), 2);
    putDigits(out, time.second(), 2);
    *key = wallClockOf(date, time);
    return text;
}

QString CallLogTime::durationText(qint64 seconds)
{
    // The time of day that many seconds after midnight: a day or more wraps around, a negative
    // span counts back from midnight.
    const int ofDay = int(((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay);
    const int hours = ofDay / 3600;
    QString text(hours >= 10 ? 8 : 7, Qt::Uninitialized);
    QChar *out = putDigits(text.data(), hours, hours >= 10 ? 2 : 1);
    *out++ = u':';
    out = putDigits(out, ofDay / 60 % 60, 2);
    *out++ = u':';
    putDigits(out, ofDay % 60, 2);
    return text;
}

qint64 CallLogTime::startOf(const CallLogRecord *record)
{
    // Records read from the device carry the number; one made elsewhere may have the text only.
    return record->startKey != NoTime ? record->startKey : fromText(record->dateTime);
}

QDateTime CallLogTime::startDateTimeOf(const CallLogRecord *record)
{
    if (!record)
        return QDateTime();
    return toDateTime(startOf(record));
}
