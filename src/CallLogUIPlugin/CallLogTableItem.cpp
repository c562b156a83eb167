// One cell of a call list: compact, with the time column's start as a wall-clock number.

#include "CallLogTableItem.h"

#include "CallLogText.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>

#include <algorithm>

namespace {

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

CallLogTableItem::CallLogTableItem(Cell cell)
    : QTableWidgetItem(ItemType),
      m_cell(cell)
{
    setFlags(flags() & ~Qt::ItemIsEditable);
}

CallLogTableItem *CallLogTableItem::nameCell(const QString &text, const QIcon &icon,
                                             CallLogRecord *record, int recordId)
{
    auto *item = new CallLogTableItem(Cell::Name);
    item->m_text = text;
    item->m_icon = icon;
    item->m_value = qint64(reinterpret_cast<quintptr>(record));
    item->m_id = recordId;
    return item;
}

CallLogTableItem *CallLogTableItem::timeCell(qint64 wallClock, int recordId)
{
    auto *item = new CallLogTableItem(Cell::Time);
    item->m_value = wallClock;
    item->m_id = recordId;
    return item;
}

CallLogTableItem *CallLogTableItem::textCell(const QString &text)
{
    auto *item = new CallLogTableItem(Cell::Text);
    item->m_text = text;
    return item;
}

qint64 CallLogTableItem::wallClockKey(const QString &text)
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

QDateTime CallLogTableItem::localDateTime(qint64 wallClock)
{
    return wallClock == NoTime ? QDateTime() : QDateTime(dateOf(wallClock), timeOf(wallClock));
}

QVariant CallLogTableItem::data(int role) const
{
    if (role == Qt::AccessibleTextRole)
        return accessibleText();
    if (m_cell == Cell::Standard)
        return QTableWidgetItem::data(role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (m_cell == Cell::Time)
            return localDateTime(m_value);
        return m_text;
    case Qt::DecorationRole:
        if (m_cell == Cell::Name)
            return m_icon;
        break;
    case Qt::UserRole:
        if (m_cell == Cell::Name)
            return QVariant::fromValue(quintptr(m_value));
        return 0;
    case Qt::TextAlignmentRole:
        // An int: Qt 5's views and items read no other type here.
        return int(Qt::AlignLeft);
    default:
        break;
    }
    return QTableWidgetItem::data(role);
}

QString CallLogTableItem::accessibleText() const
{
    // A screen reader hears the whole call at its first cell and each other cell as people
    // say it: the kind and unread state that the icon shows are in the words.
    const QVariant own =
        m_cell == Cell::Standard ? QTableWidgetItem::data(Qt::AccessibleTextRole) : QVariant();
    if (own.isValid())
        return own.toString();
    if (const CallLogRecord *shown = record())
        return CallLogText::rowAccessibleText(shown);
    const QVariant display = data(Qt::DisplayRole);
    if (display.userType() == QMetaType::QDateTime)
        return CallLogText::isolated(
            CallLogText::spokenTime(display.toDateTime(), CallLogText::languageLocale()),
            CallLogText::Run::Own);
    return CallLogText::isolated(display.toString(), CallLogText::Run::Own);
}

void CallLogTableItem::makeStandard()
{
    if (m_cell == Cell::Standard)
        return;
    const QVariant display = data(Qt::DisplayRole);
    const QVariant decoration = m_cell == Cell::Name ? data(Qt::DecorationRole) : QVariant();
    const QVariant user = data(Qt::UserRole);
    const QVariant alignment = data(Qt::TextAlignmentRole);
    m_cell = Cell::Standard;
    m_text.clear();
    m_icon = QIcon();
    QTableWidgetItem::setData(Qt::DisplayRole, display);
    if (decoration.isValid())
        QTableWidgetItem::setData(Qt::DecorationRole, decoration);
    QTableWidgetItem::setData(Qt::UserRole, user);
    QTableWidgetItem::setData(Qt::TextAlignmentRole, alignment);
}

void CallLogTableItem::setData(int role, const QVariant &value)
{
    if (m_cell == Cell::Name && role == Qt::DecorationRole
        && value.userType() == qMetaTypeId<QIcon>()) {
        // A new icon (a missed call marked read) keeps the cell compact; the standard write
        // still runs for the list's change notification.
        m_icon = value.value<QIcon>();
        QTableWidgetItem::setData(role, value);
        return;
    }
    makeStandard();
    QTableWidgetItem::setData(role, value);
}

bool CallLogTableItem::operator<(const QTableWidgetItem &other) const
{
    // Wall-clock numbers order as the times' ISO texts do, which is what the standard
    // comparison of two date-time cells compares.
    qint64 mine = 0;
    qint64 theirs = 0;
    if (other.type() == ItemType && timeKey(&mine)
        && static_cast<const CallLogTableItem &>(other).timeKey(&theirs)) {
        // Calls of the same second order as the device lists them (the later id is newer).
        const int otherId = static_cast<const CallLogTableItem &>(other).m_id;
        if (mine == theirs && m_id >= 0 && otherId >= 0)
            return m_id < otherId;
        return mine < theirs;
    }
    return QTableWidgetItem::operator<(other);
}

QTableWidgetItem *CallLogTableItem::clone() const
{
    return new CallLogTableItem(*this);
}

CallLogRecord *CallLogTableItem::record() const
{
    if (m_cell == Cell::Name)
        return reinterpret_cast<CallLogRecord *>(quintptr(m_value));
    return reinterpret_cast<CallLogRecord *>(data(Qt::UserRole).value<quintptr>());
}

bool CallLogTableItem::timeKey(qint64 *key) const
{
    if (m_cell != Cell::Time)
        return false;
    *key = m_value;
    return true;
}

bool CallLogTableItem::setTextQuietly(const QString &text)
{
    if (m_cell != Cell::Name && m_cell != Cell::Text)
        return false;
    m_text = text;
    return true;
}

bool CallLogTableItem::setIconQuietly(const QIcon &icon)
{
    if (m_cell != Cell::Name)
        return false;
    m_icon = icon;
    return true;
}

CallLogRecord *CallLogTableItem::recordOf(const QTableWidgetItem *item)
{
    if (!item)
        return nullptr;
    if (item->type() == CallLogTableItem::ItemType)
        return static_cast<const CallLogTableItem *>(item)->record();
    return reinterpret_cast<CallLogRecord *>(item->data(Qt::UserRole).value<quintptr>());
}
