#ifndef HOST_APP_JOURNALMODEL_H
#define HOST_APP_JOURNALMODEL_H

#include <QtCore/QAbstractTableModel>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <deque>
#include <vector>

// One line of a journal: when it was noted (milliseconds since midnight, local time) and its
// column texts after the time.
struct JournalRow
{
    int msecsOfDay = 0;
    QStringList texts;
};

// The rows of one journal list, newest last, keeping at most limit() of the latest. Rows come
// in batches: one insertion per batch however many rows it holds, and the rows that fall out
// at the limit leave in one removal, so a view does constant work per row. The time is the
// first column; the texts follow. Texts are plain: numbers and names show as typed.
class JournalModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int DefaultLimit = 10000;

    // headers: the English texts of the columns after the time, translated when shown.
    JournalModel(const QList<const char *> &headers, int limit = DefaultLimit,
                 QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    int limit() const { return m_limit; }
    // Rows that fell out at the limit since the last clear, also those that never got in
    // (droppedBefore: lost on the way here).
    qint64 dropped() const { return m_dropped; }

    void append(std::vector<JournalRow> rows, qint64 droppedBefore = 0);
    void clear();
    // The column headers follow a language switch.
    void retranslate();

    const JournalRow &row(int index) const { return m_rows[std::size_t(index)]; }

signals:
    void droppedChanged(qint64 dropped);

private:
    QList<const char *> m_headers;
    int m_limit;
    std::deque<JournalRow> m_rows;
    qint64 m_dropped = 0;
};

// Collects rows from any thread and hands them to a model in batches: the first row after a
// hand-over queues one call on the model's thread, the rows that arrive before it runs go
// with it. Rows beyond the model's limit that are waiting are dropped (and counted) at once,
// so a burst while the GUI thread is busy costs bounded memory.
class JournalFeed : public QObject
{
    Q_OBJECT

public:
    explicit JournalFeed(JournalModel *model);

    // Thread-safe.
    void add(JournalRow row);
    // Thread-safe: the rows waiting are dropped and the model is emptied at the next batch.
    void clear();

    // Hands what is waiting to the model now (on the model's thread).
    void flush();

signals:
    // After each batch, on the model's thread, with the number of rows it added.
    void delivered(int rows);

private:
    void postFlush();

    JournalModel *m_model;
    QMutex m_mutex;
    std::deque<JournalRow> m_waiting;
    qint64 m_droppedWaiting = 0;
    bool m_cleared = false;
    bool m_posted = false;
};

#endif // HOST_APP_JOURNALMODEL_H
