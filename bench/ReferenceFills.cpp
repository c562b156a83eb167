/*
 * Fills the same four call tables (received, missed, dialled and all calls) in two ways that share
 * one base class. FloorFill makes the finished, sorted texts in prepare, which must run before
 * initialise, and then only places plain cells. LiteralFill turns each device call into a heap
 * record held in hashes by id, and lets the table sort the rows. ListKind doubles as the index of
 * the tables, the floor's rows and the literal's stores. ReferenceEvents carries new device calls
 * from the device's callback to a handler on its own thread, which can hand them to addCall.
 */
#include "ReferenceFills.h"

#include "devservice/utps_sdk.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QTime>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <vector>

namespace bench {

namespace {

// Without a loaded translation Qt gives back the key itself, so the lists then show the
// identifier.
QString translated(const char *key)
{
    return QCoreApplication::translate("CallLogUIPlugin", key);
}

QString durationText(const DeviceCall &call)
{
    // Counting from midnight turns seconds into a clock text: a call from 1000 to 4725 lasts 3725
    // s and shows as 1:02:05.
    return QTime(0, 0)
        .addSecs(qint64(call.end) - qint64(call.start))
        .toString(QStringLiteral("h:mm:ss"));
}

// Media values other than 0 and 1 leave the cell empty.
QString callTypeText(int media)
{
    if (media == 0) {
        return translated("IDS_CDLISTCTRL_VOICE");
    }
    if (media == 1) {
        return translated("IDS_CDLISTCTRL_VIDEO");
    }
    return QString();
}

// Both fills name a call through this one order (name, number, fixed text), so their first columns
// hold the same texts.
QString shownName(const QString &name, const QString &number)
{
    if (!name.isEmpty()) {
        return name;
    }
    if (!number.isEmpty()) {
        return number;
    }
    return translated("IDS_CALLUI_NONUMBER");
}

// The result indexes arrays of four, where 3 means all calls. Going through the switch keeps a
// device kind of 3 or more from landing in that slot or past the end; it counts as dialled.
ListKind kindOf(int kind)
{
    switch (kind) {
    case 0:
        return Received;
    case 1:
        return Missed;
    default:
        return Dialled;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------

ReferenceFill::~ReferenceFill()
{
    // The tables are children of the window and own their cells, so this frees them too. The
    // window is itself a child of the host, so the fill has to go before the host does.
    delete m_window;
}

int ReferenceFill::rowCount(ListKind kind) const
{
    QTableWidget *table = m_tables[size_t(kind)];
    // Before initialise there is no table, and -1 sets that apart from an empty list.
    return table ? table->rowCount() : -1;
}

QTableWidget *ReferenceFill::newTable(QWidget *parent) const
{
    // The same cheap, constant settings the plug-in's lists have, so painting costs compare.
    auto *table = new QTableWidget(parent);
    // The columns must exist before the header labels are set, since labels are given to existing
    // columns only.
    table->setColumnCount(4);
    table->setWordWrap(false);
    table->setShowGrid(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    table->setHorizontalHeaderLabels(
        {translated("IDS_CDLISTCTRL_NAME"), translated("IDS_CDLISTCTRL_TIME"),
         translated("IDS_CDLISTCTRL_TELETIME"), translated("IDS_CDLISTCTRL_CALLTYPE")});
    const int widths[4] = {175, 175, 90, 90};
    for (int column = 0; column < 4; ++column) {
        table->setColumnWidth(column, widths[column]);
    }
    // Hidden explicitly, so that showing the window later does not bring this table up with it;
    // showAllCalls shows the one wanted.
    table->hide();
    return table;
}

void ReferenceFill::showAllCalls(QWidget *host)
{
    QTableWidget *all = m_tables[All];
    all->setGeometry(m_window->rect());
    all->show();
    m_window->show();
    // Settling here puts the painting inside the time of initialise, which both fills end with
    // this call.
    settle(host);
}

// ---------------------------------------------------------------------------------------------

FloorFill::Row FloorFill::rowFor(const DeviceCall &call)
{
    Row row;
    row.start = call.start;
    row.texts[0] = shownName(call.name, call.number);
    row.texts[1] =
        QLocale().toString(QDateTime::fromSecsSinceEpoch(call.start), QLocale::ShortFormat);
    row.texts[2] = durationText(call);
    row.texts[3] = callTypeText(call.media);
    return row;
}

void FloorFill::prepare(const QVector<DeviceCall> &history)
{
    // Clearing first lets prepare run again without doubling the rows.
    for (auto &rows : m_rows) {
        rows.clear();
    }
    for (const DeviceCall &call : history) {
        const Row row = rowFor(call);
        m_rows[size_t(kindOf(call.kind))].append(row);
        m_rows[All].append(row);
    }
    for (auto &rows : m_rows) {
        // The sort is stable, so calls with the same start keep the order of the history: starts
        // 5, 9, 5 become 9, then the first 5, then the second.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row &a, const Row &b) { return a.start > b.start; });
    }
}

void FloorFill::fill(QTableWidget *table, const QVector<Row> &rows) const
{
    // The rows come first because setItem ignores a position outside the table.
    table->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const Row &row = rows.at(r);
        for (int column = 0; column < 4; ++column) {
            table->setItem(r, column, new QTableWidgetItem(row.texts[column]));
        }
    }
}

void FloorFill::initialise(QWidget *host)
{
    // The device read is part of every initialisation; the floor then uses its given texts.
    const QVector<DeviceCall> history = readDeviceHistory();
    Q_UNUSED(history);
    m_window = new QWidget(host);
    m_window->setGeometry(host->rect());
    for (ListKind kind : {Dialled, Missed, Received, All}) {
        QTableWidget *table = newTable(m_window);
        // Uses what prepare left; without it the tables would come out empty.
        fill(table, m_rows[size_t(kind)]);
        m_tables[size_t(kind)] = table;
    }
    showAllCalls(host);
}

void FloorFill::addCall(const DeviceCall &call)
{
    // The newest call goes on top of its own list and of the all-calls list.
    const Row row = rowFor(call);
    for (ListKind kind : {kindOf(call.kind), All}) {
        QTableWidget *table = m_tables[size_t(kind)];
        // The row goes in at the top without comparing times, so the list stays newest first only
        // if the call is newer than those shown.
        table->insertRow(0);
        for (int column = 0; column < 4; ++column) {
            table->setItem(0, column, new QTableWidgetItem(row.texts[column]));
        }
    }
}

double FloorFill::resortNewestFirst(QWidget *host)
{
    QTableWidget *table = m_tables[All];
    const int rows = table->rowCount();
    const int columns = table->columnCount();
    // Must start with the list newest first, as the present row numbers are taken as the order to
    // return to. The cell in column 1 stands for its row, because the table's sort moves the cells
    // of a row together.
    QHash<const QTableWidgetItem *, int> newestFirstRow;
    newestFirstRow.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        newestFirstRow.insert(table->item(row, 1), row);
    }
    table->sortItems(0, Qt::AscendingOrder);
    // from[r] is the row where the call that belongs in row r now stands. Calls C, A, B, newest
    // first, sort to A, B, C, which gives from = {2, 0, 1}.
    std::vector<int> from(size_t(rows), -1);
    for (int row = 0; row < rows; ++row) {
        from[size_t(newestFirstRow.value(table->item(row, 1)))] = row;
    }
    newestFirstRow.clear();
    settle(host);

    QElapsedTimer timer;
    timer.start();
    {
        const QSignalBlocker quietCells(table->model());
        // All cells are taken out before one is set: setItem deletes the cell it replaces, so
        // moving them one at a time would destroy cells still waiting for their turn.
        std::vector<QTableWidgetItem *> cells(size_t(rows) * size_t(columns));
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                cells[size_t(row) * columns + column] = table->takeItem(from[size_t(row)], column);
            }
        }
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                table->setItem(row, column, cells[size_t(row) * columns + column]);
            }
        }
    }
    // The model was silent during the moves, so the view has to be told to repaint.
    table->viewport()->update();
    settle(host);
    return msSince(timer);
}

double FloorFill::walkFirstCells() const
{
    const QTableWidget *table = m_tables[All];
    QElapsedTimer timer;
    timer.start();
    // The count is compared after the clock stops, which gives the reads a result that is used.
    int plain = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *cell = table->item(row, 0);
        plain += cell && cell->type() == QTableWidgetItem::Type ? 1 : 0;
    }
    const double ms = msSince(timer);
    if (plain != table->rowCount()) {
        note(QStringLiteral("floor.walk"), QStringLiteral("a row without its first cell"));
    }
    return ms;
}

double FloorFill::emptyEveryList(QWidget *host)
{
    std::vector<QTableWidgetItem *> cells;
    QElapsedTimer timer;
    timer.start();
    for (QTableWidget *table : m_tables) {
        const int rows = table->rowCount();
        const int columns = table->columnCount();
        cells.reserve(cells.size() + size_t(rows) * size_t(columns));
        {
            const QSignalBlocker quietCells(table->model());
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column) {
                    cells.push_back(table->takeItem(row, column));
                }
            }
        }
        table->setRowCount(0);
    }
    settle(host);
    const double ms = msSince(timer);
    // takeItem passed the cells to this function, so they are freed here, after ms was taken.
    qDeleteAll(cells);
    return ms;
}

// ---------------------------------------------------------------------------------------------

LiteralFill::LiteralFill(const QString &iconDir)
    : m_iconDir(iconDir)
{}

LiteralFill::~LiteralFill()
{
    // The window goes first because its cells hold addresses of the records. The pointer is then
    // cleared, as the base destructor deletes it again.
    delete m_window;
    m_window = nullptr;
    // Each record sits in its kind's store and in this one, so deleting through this store alone
    // frees it once.
    qDeleteAll(m_stores[All]);
}

LiteralFill::Record *LiteralFill::convert(const DeviceCall &call) const
{
    auto *record = new Record;
    record->id = call.id;
    record->logType = call.kind;
    record->isUnread = call.unread;
    record->name = call.name;
    record->number = call.number;
    // The date is kept as text on purpose: fillRow parses it back for each row, which is part of
    // the cost this fill stands for.
    record->dateTime = QDateTime::fromSecsSinceEpoch(call.start)
                           .toLocalTime()
                           .toString(QStringLiteral("yyyyMMddhhmmss"));
    record->duration = durationText(call);
    if (call.media == 0 || call.media == 1) {
        record->callTypeText = callTypeText(call.media);
    }
    switch (record->logType) {
    case 0:
        record->iconPath = m_iconDir + QStringLiteral("receivedcall.png");
        break;
    case 1:
        record->iconPath = m_iconDir
                           + (record->isUnread ? QStringLiteral("missedcall.png")
                                               : QStringLiteral("list_status.png"));
        break;
    case 2:
        record->iconPath = m_iconDir + QStringLiteral("dialedcall.png");
        break;
    default:
        break;
    }
    record->callType = call.media;
    return record;
}

void LiteralFill::store(Record *record)
{
    // The same pointer goes into both stores; the all-calls store is the one the destructor frees
    // from.
    m_stores[size_t(kindOf(record->logType))].insert(record->id, record);
    m_stores[All].insert(record->id, record);
}

void LiteralFill::fillRow(QTableWidget *table, int row, Record *record) const
{
    table->setRowHeight(row, 14);
    for (int column = 0; column < 4; ++column) {
        auto *item = new QTableWidgetItem;
        switch (column) {
        case 0: {
            item->setData(Qt::DisplayRole, shownName(record->name, record->number));
            QPixmap pixmap(record->iconPath);
            // In a right-to-left layout the icon is mirrored to match the reading direction.
            if (QGuiApplication::layoutDirection() != Qt::LeftToRight) {
                pixmap = QPixmap::fromImage(pixmap.toImage().mirrored(true, false));
            }
            item->setData(Qt::DecorationRole, QIcon(pixmap));
            // The cell keeps only the address; the record stays with the stores.
            item->setData(Qt::UserRole, QVariant::fromValue<quintptr>(quintptr(record)));
            break;
        }
        case 1:
            item->setData(Qt::DisplayRole, QDateTime::fromString(record->dateTime,
                                                                 QStringLiteral("yyyyMMddhhmmss")));
            item->setData(Qt::UserRole, 0);
            break;
        case 2:
            item->setData(Qt::DisplayRole, record->duration);
            item->setData(Qt::UserRole, 0);
            break;
        default:
            item->setData(Qt::DisplayRole, record->callTypeText);
            item->setData(Qt::UserRole, 0);
            break;
        }
        item->setTextAlignment(Qt::AlignLeft);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        table->setItem(row, column, item);
    }
}

void LiteralFill::fillRows(QTableWidget *table, const QHash<int, Record *> &records) const
{
    // With sorting on, a row could move as soon as its date is set, and its other cells would land
    // in another row.
    table->setSortingEnabled(false);
    table->setRowCount(int(records.size()));
    int row = 0;
    for (auto it = records.constBegin(); it != records.constEnd(); ++it, ++row) {
        fillRow(table, row, it.value());
    }
    // The hash gives the records in no useful order, so the dates in column 1 are what puts the
    // rows newest first.
    if (table->rowCount() > 0) {
        table->setSortingEnabled(true);
        table->sortByColumn(1, Qt::DescendingOrder);
    }
}

void LiteralFill::populateTable(const QHash<int, Record *> &records, ListKind kind)
{
    QTableWidget *table = newTable(m_window);
    fillRows(table, records);
    m_tables[size_t(kind)] = table;
}

void LiteralFill::refill(const QHash<int, Record *> &records, ListKind kind)
{
    QTableWidget *table = m_tables[size_t(kind)];
    // Dropping the old cells and rows before fillRows makes each new call pay for a whole rebuild.
    table->clearFocus();
    table->clearContents();
    table->setRowCount(0);
    fillRows(table, records);
}

void LiteralFill::initialise(QWidget *host)
{
    for (int kind : {0, 2, 1}) {
        QVector<DeviceCall> calls;
        readDeviceList(kind, calls);
        for (const DeviceCall &call : calls) {
            store(convert(call));
        }
    }
    m_window = new QWidget(host);
    m_window->setGeometry(host->rect());
    for (ListKind kind : {Dialled, Missed, Received, All}) {
        populateTable(QHash<int, Record *>(m_stores[size_t(kind)]), kind);
    }
    showAllCalls(host);
}

void LiteralFill::addCall(const DeviceCall &call)
{
    Record *record = convert(call);
    store(record);
    const ListKind kind = kindOf(call.kind);
    refill(QHash<int, Record *>(m_stores[size_t(kind)]), kind);
    refill(QHash<int, Record *>(m_stores[All]), All);
}

// ---------------------------------------------------------------------------------------------

ReferenceEvents *ReferenceEvents::s_instance = nullptr;

ReferenceEvents::ReferenceEvents(std::function<void(const DeviceCall &)> handler)
    : m_handler(std::move(handler))
{
    // Set before registering, so that the first event already finds the object. One object can be
    // active at a time.
    s_instance = this;
    UTPS_CallLogSrv_RegisterCallLogEventHandler(&ReferenceEvents::callback);
}

ReferenceEvents::~ReferenceEvents()
{
    UTPS_CallLogSrv_UnRegisterCallLogEventHandler(&ReferenceEvents::callback);
    s_instance = nullptr;
}

int ReferenceEvents::callback(int event, void *data)
{
    ReferenceEvents *self = s_instance;
    if (event != UTPS_EVENT_CALLLOG_NEW_RECORD || !data || !self) {
        return 0;
    }
    // The record is copied into a DeviceCall before returning, so the queued call does not depend
    // on the device's data. Self is the context object: Qt runs the handler on its thread and
    // drops it if the object is gone.
    const DeviceCall call = fromDeviceRecord(data);
    QMetaObject::invokeMethod(
        self, [self, call] { self->m_handler(call); }, Qt::QueuedConnection);
    return 0;
}

// Stops at the first file that cannot be written; those before it stay.
bool writeStandInIcons(const QString &dir)
{
    if (!QDir().mkpath(dir)) {
        return false;
    }
    const struct
    {
        const char *file;
        QRgb colour;
    } icons[] = {
        {"receivedcall.png", qRgb(40, 160, 60)},
        {"missedcall.png", qRgb(200, 40, 40)},
        {"list_status.png", qRgb(120, 120, 120)},
        {"dialedcall.png", qRgb(40, 90, 200)},
    };
    for (const auto &icon : icons) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(icon.colour);
        if (!image.save(QDir(dir).filePath(QLatin1String(icon.file)))) {
            return false;
        }
    }
    return true;
}

} // namespace bench
