/*
 * Gathers timed rows from any thread and shows the latest of them in a table, with bounded memory.
 * JournalFeed::add queues a row under a mutex and has at most one flush posted to the feed's
 * thread; flush takes the whole queue, applies a pending clear first and hands the rest to
 * JournalModel::append. The model drops its oldest rows to make room and announces the running
 * total of dropped ones. It has no lock, so it must be used on its own thread.
 */
#include "JournalModel.h"

#include "HostText.h"

#include <QtCore/QLocale>
#include <QtCore/QMetaObject>
#include <QtCore/QTime>

#include <algorithm>
#include <iterator>

JournalModel::JournalModel(const QList<const char *> &headers, int limit, QObject *parent)
    : QAbstractTableModel(parent),
      m_headers(headers),
      m_limit(std::max(1, limit))
{}

int JournalModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int JournalModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size()) + 1;
}

QVariant JournalModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const JournalRow &row = m_rows[std::size_t(index.row())];
    // Column n after the time shows texts[n - 1]; value() gives an empty string when a row has
    // fewer texts than there are headers.
    if (index.column() == 0) {
        if (role == Qt::ToolTipRole)
            return {};
        // In the language's digits, as every number the window shows.
        return QLocale().toString(QTime::fromMSecsSinceStartOfDay(row.msecsOfDay),
                                  QStringLiteral("hh:mm:ss"));
    }
    // Arguments can be longer than their column; the tool tip shows all of a text.
    return row.texts.value(index.column() - 1);
}

QVariant JournalModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return HostTr::tr("Time");
    if (section > 0 && section <= m_headers.size())
        return hostText(m_headers.at(section - 1));
    return {};
}

void JournalModel::append(std::vector<JournalRow> rows, qint64 droppedBefore)
{
    qint64 dropped = droppedBefore;
    auto first = rows.begin();
    // Rows that could not stay are skipped before any insertion: with a limit of 10000 and a batch
    // of 12000, 2000 count as dropped and the last 10000 go in.
    if (rows.size() > std::size_t(m_limit)) {
        dropped += qint64(rows.size()) - m_limit;
        first = rows.end() - m_limit;
    }
    const int incoming = int(rows.end() - first);
    // With 9500 rows held, 800 incoming and a limit of 10000, the 300 oldest leave. Removing them
    // first keeps the row count within the limit at each step.
    const int leaving = std::max(0, int(m_rows.size()) + incoming - m_limit);
    if (leaving > 0) {
        beginRemoveRows(QModelIndex(), 0, leaving - 1);
        m_rows.erase(m_rows.begin(), m_rows.begin() + leaving);
        endRemoveRows();
        dropped += leaving;
    }
    if (incoming > 0) {
        const int at = int(m_rows.size());
        beginInsertRows(QModelIndex(), at, at + incoming - 1);
        m_rows.insert(m_rows.end(), std::make_move_iterator(first),
                      std::make_move_iterator(rows.end()));
        endInsertRows();
    }
    if (dropped > 0) {
        m_dropped += dropped;
        emit droppedChanged(m_dropped);
    }
}

void JournalModel::clear()
{
    const bool hadDropped = m_dropped != 0;
    beginResetModel();
    m_rows.clear();
    m_dropped = 0;
    endResetModel();
    if (hadDropped)
        emit droppedChanged(0);
}

void JournalModel::retranslate()
{
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

JournalFeed::JournalFeed(JournalModel *model)
    : QObject(model),
      m_model(model)
{}

void JournalFeed::add(JournalRow row)
{
    QMutexLocker lock(&m_mutex);
    if (m_waiting.size() >= std::size_t(m_model->limit())) {
        m_waiting.pop_front();
        ++m_droppedWaiting;
    }
    m_waiting.push_back(std::move(row));
    postFlush();
}

void JournalFeed::clear()
{
    QMutexLocker lock(&m_mutex);
    m_waiting.clear();
    m_droppedWaiting = 0;
    // Rows added after this survive the clear, because flush empties the model before it appends.
    m_cleared = true;
    postFlush();
}

void JournalFeed::postFlush()
{
    // Called with m_mutex held; one call is queued for whatever arrives until it runs.
    if (m_posted)
        return;
    m_posted = true;
    QMetaObject::invokeMethod(this, &JournalFeed::flush, Qt::QueuedConnection);
}

void JournalFeed::flush()
{
    std::vector<JournalRow> rows;
    qint64 dropped = 0;
    bool cleared = false;
    {
        // The lock covers only taking the queue and flags. The model's signals run after its
        // release, so a slot may call add() without deadlocking on this non-recursive mutex.
        QMutexLocker lock(&m_mutex);
        rows.assign(std::make_move_iterator(m_waiting.begin()),
                    std::make_move_iterator(m_waiting.end()));
        m_waiting.clear();
        dropped = m_droppedWaiting;
        m_droppedWaiting = 0;
        cleared = m_cleared;
        m_cleared = false;
        // From here the next row posts a new flush. When flush was called directly, the one
        // already posted still runs and returns early if nothing waits.
        m_posted = false;
    }
    if (cleared)
        m_model->clear();
    const int count = int(rows.size());
    if (count == 0 && dropped == 0)
        return;
    m_model->append(std::move(rows), dropped);
    emit delivered(count);
}
