// The two references the plug-in is measured against, over the same device history:
// - the floor: the least a QTableWidget can do for these rows: the final texts, already in the
//   final order, plain items and nothing else;
// - the literal fill: the straightforward implementation of the call lists: per row a date
//   string parsed into a QDateTime, an icon loaded from its file and a row height set; the
//   table's default sort over the QVariant values; every new call refills the lists whole.
#pragma once

#include "BenchSupport.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <array>
#include <functional>

class QTableWidget;
class QWidget;

namespace bench {

enum ListKind { Received = 0, Missed = 1, Dialled = 2, All = 3 };

class ReferenceFill
{
public:
    virtual ~ReferenceFill();
    // Reads the device lists and builds the four tables inside host; the all-calls table is
    // the one on show.
    virtual void initialise(QWidget *host) = 0;
    // A new call delivered on the GUI thread: the tables of its kind and of all calls follow.
    virtual void addCall(const DeviceCall &call) = 0;
    int rowCount(ListKind kind) const;

protected:
    QTableWidget *newTable(QWidget *parent) const;
    void showAllCalls(QWidget *host);

    QWidget *m_window = nullptr;
    std::array<QTableWidget *, 4> m_tables{};
};

class FloorFill : public ReferenceFill
{
public:
    // The rows' texts and order are given, prepared from the history before timing starts.
    void prepare(const QVector<DeviceCall> &history);
    void initialise(QWidget *host) override;
    void addCall(const DeviceCall &call) override;
    // Sorts the all-calls list by name with the table's own sort, then puts it back newest
    // first in the least the table's public interface allows: every cell taken out and set
    // in its new row, the new order known beforehand, the model's notices off, one repaint.
    // Returns the ms of putting it back, painted.
    double resortNewestFirst(QWidget *host);
    // Reads every row's first cell of the all-calls list through the table's interface, as
    // a search of the rows for some of their calls must. Returns the ms.
    double walkFirstCells() const;
    // Empties the four lists at once in the least the table's interface allows: every cell
    // taken out with the model's notices off, then the rows removed; the cells are freed
    // after the timing. Returns the ms, painted.
    double emptyEveryList(QWidget *host);

    struct Row
    {
        QString texts[4];
        quint32 start = 0;
    };
    static Row rowFor(const DeviceCall &call);

private:
    void fill(QTableWidget *table, const QVector<Row> &rows) const;
    std::array<QVector<Row>, 4> m_rows;
};

class LiteralFill : public ReferenceFill
{
public:
    // iconDir holds receivedcall.png, missedcall.png, list_status.png and dialedcall.png.
    explicit LiteralFill(const QString &iconDir);
    ~LiteralFill() override;
    void initialise(QWidget *host) override;
    void addCall(const DeviceCall &call) override;

    struct Record
    {
        int id = -1;
        int logType = -1;
        bool isUnread = true;
        QString name;
        QString number;
        QString dateTime;
        QString duration;
        QString callTypeText;
        QString iconPath;
        int callType = 0;
    };

private:
    Record *convert(const DeviceCall &call) const;
    void store(Record *record);
    void populateTable(const QHash<int, Record *> &records, ListKind kind);
    void refill(const QHash<int, Record *> &records, ListKind kind);
    void fillRows(QTableWidget *table, const QHash<int, Record *> &records) const;
    void fillRow(QTableWidget *table, int row, Record *record) const;

    QString m_iconDir;
    std::array<QHash<int, Record *>, 4> m_stores;
};

// Device call log events for the references: new records reach handler on the GUI thread,
// queued from the device service's event thread.
class ReferenceEvents : public QObject
{
public:
    explicit ReferenceEvents(std::function<void(const DeviceCall &)> handler);
    ~ReferenceEvents() override;

private:
    static int callback(int event, void *data);
    static ReferenceEvents *s_instance;
    std::function<void(const DeviceCall &)> m_handler;
};

// Writes plain stand-in icons into dir (used when the plug-in's images are not built).
bool writeStandInIcons(const QString &dir);

} // namespace bench
