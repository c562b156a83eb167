// One cell of a call list: compact, with the time column's start as a wall-clock number.

#include "CallLogTableItem.h"

#include "CallLogListOwner.h"
#include "CallLogLogic.h"
#include "CallLogTableWidget.h"
#include "CallLogText.h"

#include <QtCore/QDateTime>

CallLogTableItem::CallLogTableItem(Cell cell)
    : QTableWidgetItem(ItemType),
      m_cell(cell)
{
    setFlags(flags() & ~Qt::ItemIsEditable);
}

CallLogTableItem *CallLogTableItem::nameCell(const QString &text, const QIcon &icon,
                                             CallLogRecord *record, int recordId,
                                             bool followsLanguage)
{
    auto *item = new CallLogTableItem(Cell::Name);
    item->m_text = text;
    item->m_icon = icon;
    item->m_value = qint64(reinterpret_cast<quintptr>(record));
    item->m_id = recordId;
    item->m_followsLanguage = followsLanguage;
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

CallLogTableItem *CallLogTableItem::typeCell(const CallLogRecord *record)
{
    auto *item = new CallLogTableItem(Cell::Type);
    item->m_value = qint64(reinterpret_cast<quintptr>(record));
    return item;
}

namespace {

CallLogListOwner *ownerOf(const QTableWidgetItem *item)
{
    const auto *table = qobject_cast<const CallLogTableWidget *>(item->tableWidget());
    return table ? table->owner() : nullptr;
}

} // namespace

QString CallLogTableItem::shownName() const
{
    if (m_followsLanguage) {
        CallLogRecord *shown = record();
        if (CallLogListOwner *owner = shown ? ownerOf(this) : nullptr)
            return owner->shownName(shown);
    }
    return m_text;
}

QVariant CallLogTableItem::shownIcon() const
{
    const CallLogRecord *shown = record();
    if (CallLogListOwner *owner = shown ? ownerOf(this) : nullptr)
        return owner->recordIcon(shown->iconPath);
    return m_icon;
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
            return CallLogTime::toDateTime(m_value);
        if (m_cell == Cell::Type) {
            const auto *shown = reinterpret_cast<const CallLogRecord *>(quintptr(m_value));
            return shown ? shown->callTypeText : QString();
        }
        if (m_cell == Cell::Name)
            return shownName();
        return m_text;
    case Qt::DecorationRole:
        if (m_cell == Cell::Name)
            return shownIcon();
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
    m_followsLanguage = false;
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
    const auto *mate =
        other.type() == ItemType ? static_cast<const CallLogTableItem *>(&other) : nullptr;
    // Wall-clock numbers order as the times' ISO texts do, which is what the standard
    // comparison of two date-time cells compares.
    qint64 mine = 0;
    qint64 theirs = 0;
    if (mate && timeKey(&mine) && mate->timeKey(&theirs)) {
        // Calls of the same second order as the device lists them (the later id is newer).
        if (mine == theirs && m_id >= 0 && mate->m_id >= 0)
            return m_id < mate->m_id;
        return mine < theirs;
    }
    // Two names compare as the standard comparison compares two texts, without a variant
    // made for each side of each of the million comparisons a sort by name takes.
    if (mate && m_cell == Cell::Name && mate->m_cell == Cell::Name)
        return shownName().localeAwareCompare(mate->shownName()) < 0;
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

bool CallLogTableItem::timeKey(qint64 *key, int *id) const
{
    if (m_cell != Cell::Time)
        return false;
    *key = m_value;
    if (id)
        *id = m_id;
    return true;
}

bool CallLogTableItem::setTextQuietly(const QString &text, bool followsLanguage)
{
    if (m_cell != Cell::Name && m_cell != Cell::Text)
        return false;
    m_text = text;
    m_followsLanguage = m_cell == Cell::Name && followsLanguage;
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
