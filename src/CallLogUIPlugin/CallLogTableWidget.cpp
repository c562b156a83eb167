#include "CallLogTableWidget.h"

#include "CallLogDlg.h"
#include "CallLogTrace.h"
#include "CallTextEdit.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QTreeWidget>

#include <algorithm>

using namespace CallLogUi;

namespace {

qint64 wallClockOf(const QDate& date, const QTime& time)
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
    for (const QTimeZone::OffsetData& change : zone.transitions(start, end)) {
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
                               [](qint64 key, const WallClockRange& r) { return key < r.to; });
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

void logStart(const char* function, int line)
{
    qCDebug(lcCallLogWindow, "Start of %s: %s: %d: ", __FILE__, function, line);
}

void logEnd(const char* function, int line)
{
    qCDebug(lcCallLogWindow, "End of %s: %s: %d: ", __FILE__, function, line);
}

} // namespace

CallLogTableWidget::CallLogTableWidget()
    : QTableWidget(nullptr)
{
}

CallLogTableWidget::~CallLogTableWidget() = default;

void CallLogTableWidget::mousePressEvent(QMouseEvent* event)
{
    logStart(__func__, __LINE__);
    if (!m_callLogDlg) {
        // Without its window the table cannot keep the commands in step: swallow the press.
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    QTableWidgetItem* item = itemAt(pos);
    if (!index.isValid()) {
        setCurrentCell(-1, -1);
        m_callLogDlg->disableToolBarItem(CmdDelete);
        m_callLogDlg->disableToolBarItem(CmdCall);
        m_callLogDlg->disableToolBarItem(CmdVideoCall);
        m_callLogDlg->disableToolBarItem(CmdSendSms);
        m_callLogDlg->disableToolBarItem(CmdSaveNumber);
    }
    const int contentWidth = item ? sizeHintForIndex(indexFromItem(item)).width() : -1;
    const int column = item && item->tableWidget() ? item->column() : -1;
    m_skipDragSelect = !(contentWidth < pos.x() && column == 0);
    m_dragRows.clear();
    QTableWidget::mousePressEvent(event);
    logEnd(__func__, __LINE__);
}

void CallLogTableWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (!m_skipDragSelect) {
        // A drag from the blank part of the name column collects every row it touches; the
        // rows stay selected when the pointer moves back.
        QTableWidgetItem* item = itemAt(event->position().toPoint());
        if (item && item->tableWidget() && !m_dragRows.contains(item->row()))
            m_dragRows.append(item->row());
    }
    QTableWidget::mouseMoveEvent(event);
    if (!m_skipDragSelect && selectionModel()) {
        for (int row : std::as_const(m_dragRows))
            selectionModel()->select(model()->index(row, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void CallLogTableWidget::mouseReleaseEvent(QMouseEvent* event)
{
    logStart(__func__, __LINE__);
    QTableWidget::mouseReleaseEvent(event);
    if (!m_callLogDlg) {
        CALLLOG_ARG_NULL(lcCallLogWindow);
        return;
    }
    const bool hit = indexAt(event->position().toPoint()).isValid();
    const int rows = int(selectedItems().size()) / ColumnCount;
    if (rows >= 2) {
        if (m_callLogDlg->m_networkStatus)
            m_callLogDlg->enableToolBarItem(CmdSendSms);
        m_callLogDlg->enableToolBarItem(CmdDelete);
        m_callLogDlg->disableToolBarItem(CmdCall);
        m_callLogDlg->disableToolBarItem(CmdVideoCall);
        m_callLogDlg->disableToolBarItem(CmdSaveNumber);
        if (m_callLogDlg->m_callRecordDetailsEdit)
            m_callLogDlg->m_callRecordDetailsEdit->setPlainText(QString());
    }
    if (!hit) {
        if (rows == 0) {
            m_callLogDlg->disableToolBarItem(CmdDelete);
            m_callLogDlg->disableToolBarItem(CmdCall);
            m_callLogDlg->disableToolBarItem(CmdVideoCall);
            m_callLogDlg->disableToolBarItem(CmdSendSms);
            m_callLogDlg->disableToolBarItem(CmdSaveNumber);
        }
        QTreeWidgetItem* current = m_callLogDlg->m_callRecordMenuTree
                                       ? m_callLogDlg->m_callRecordMenuTree->currentItem()
                                       : nullptr;
        if (!current) {
            CALLLOG_ARG_NULL(lcCallLogWindow);
            return;
        }
        m_callLogDlg->loadPreviewOnTreeNodeClick(current->data(0, Qt::DisplayRole).toString());
    }
    logEnd(__func__, __LINE__);
}

// --- CallLogTableItem ---

CallLogTableItem::CallLogTableItem(Cell cell)
    : QTableWidgetItem(ItemType)
    , m_cell(cell)
{
    setFlags(flags() & ~Qt::ItemIsEditable);
}

CallLogTableItem* CallLogTableItem::nameCell(const QString& text, const QIcon& icon,
                                             CallLogRecord* record, int recordId)
{
    auto* item = new CallLogTableItem(Cell::Name);
    item->m_text = text;
    item->m_icon = icon;
    item->m_value = qint64(reinterpret_cast<quintptr>(record));
    item->m_id = recordId;
    return item;
}

CallLogTableItem* CallLogTableItem::timeCell(qint64 wallClock)
{
    auto* item = new CallLogTableItem(Cell::Time);
    item->m_value = wallClock;
    return item;
}

CallLogTableItem* CallLogTableItem::textCell(const QString& text)
{
    auto* item = new CallLogTableItem(Cell::Text);
    item->m_text = text;
    return item;
}

qint64 CallLogTableItem::wallClockKey(const QString& text)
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

QVariant CallLogTableItem::data(int role) const
{
    if (m_cell == Cell::Standard)
        return QTableWidgetItem::data(role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (m_cell == Cell::Time)
            return m_value == NoTime ? QDateTime() : QDateTime(dateOf(m_value), timeOf(m_value));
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
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft));
    default:
        break;
    }
    return QTableWidgetItem::data(role);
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

void CallLogTableItem::setData(int role, const QVariant& value)
{
    if (m_cell == Cell::Name && role == Qt::DecorationRole
        && value.metaType() == QMetaType::fromType<QIcon>()) {
        // A new icon (a missed call marked read) keeps the cell compact; the standard write
        // still runs for the list's change notification.
        m_icon = value.value<QIcon>();
        QTableWidgetItem::setData(role, value);
        return;
    }
    makeStandard();
    QTableWidgetItem::setData(role, value);
}

bool CallLogTableItem::operator<(const QTableWidgetItem& other) const
{
    // Wall-clock numbers order as the times' ISO texts do, which is what the standard
    // comparison of two date-time cells compares.
    qint64 mine = 0;
    qint64 theirs = 0;
    if (other.type() == ItemType && timeKey(&mine)
        && static_cast<const CallLogTableItem&>(other).timeKey(&theirs))
        return mine < theirs;
    return QTableWidgetItem::operator<(other);
}

QTableWidgetItem* CallLogTableItem::clone() const
{
    return new CallLogTableItem(*this);
}

CallLogRecord* CallLogTableItem::record() const
{
    if (m_cell == Cell::Name)
        return reinterpret_cast<CallLogRecord*>(quintptr(m_value));
    return reinterpret_cast<CallLogRecord*>(data(Qt::UserRole).value<quintptr>());
}

bool CallLogTableItem::timeKey(qint64* key) const
{
    if (m_cell != Cell::Time)
        return false;
    *key = m_value;
    return true;
}
