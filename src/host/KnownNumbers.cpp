/*
 * Keeps a list model of phone numbers in which a number has one row, with two hashes beside the
 * rows that lead from a number or a shown text back to its row. New entries pass through sortOut,
 * which separates renames of existing rows from new numbers, and then through rename and append,
 * which change the rows and hashes together. A large list can be built apart from the model by
 * prepare and swapped in by adopt, which feeds the earlier rows back through add.
 */
#include "KnownNumbers.h"

#include <utility>

int KnownNumbers::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.entries.size());
}

QVariant KnownNumbers::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.entries.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_rows.texts.at(index.row());
    case NumberRole:
        return m_rows.entries.at(index.row()).number;
    default:
        return {};
    }
}

QString KnownNumbers::textOf(const Entry &entry)
{
    // Both values go in through one arg call, so a "%2" inside a number is not taken for a
    // placeholder.
    return entry.name.isEmpty() ? entry.number
                                : QStringLiteral("%1 (%2)").arg(entry.number, entry.name);
}

namespace {

using Entry = KnownNumbers::Entry;

// Splits entries into new names for rows batch holds and numbers it does not hold yet, each
// number once; the last name given wins, an empty name never replaces one.
void sortOut(const KnownNumbers::Batch &batch, const QVector<Entry> &entries, QVector<Entry> *fresh,
             QHash<int, QString> *renames)
{
    // Maps a number to its place in fresh, not to a row of batch. With "5" named "A" and then "5"
    // without a name, fresh ends up with one entry, "5" named "A".
    QHash<QString, int> freshRow;
    for (const Entry &entry : entries) {
        if (entry.number.isEmpty())
            continue;
        const auto known = batch.rowByNumber.constFind(entry.number);
        if (known != batch.rowByNumber.constEnd()) {
            if (!entry.name.isEmpty() && entry.name != batch.entries.at(known.value()).name)
                renames->insert(known.value(), entry.name);
            continue;
        }
        const auto seen = freshRow.constFind(entry.number);
        if (seen != freshRow.constEnd()) {
            if (!entry.name.isEmpty())
                (*fresh)[seen.value()].name = entry.name;
            continue;
        }
        freshRow.insert(entry.number, int(fresh->size()));
        fresh->append(entry);
    }
}

void append(KnownNumbers::Batch &batch, const QVector<Entry> &fresh)
{
    // The caller must have removed known and repeated numbers with sortOut, since nothing is
    // checked here. The row is taken before the entry goes in, so entries and texts stay aligned
    // at the same position.
    for (const Entry &entry : fresh) {
        const int row = int(batch.entries.size());
        batch.entries.append(entry);
        const QString text = KnownNumbers::textOf(entry);
        batch.texts.append(text);
        batch.rowByNumber.insert(entry.number, row);
        if (!batch.rowByText.contains(text))
            batch.rowByText.insert(text, row);
    }
}

void rename(KnownNumbers::Batch &batch, int row, const QString &name)
{
    batch.entries[row].name = name;
    const QString old = batch.texts.at(row);
    const QString text = KnownNumbers::textOf(batch.entries.at(row));
    // The text is given up only when this row is the one the hash names; otherwise an earlier row
    // showing the same text could no longer be found by it.
    const auto shown = batch.rowByText.constFind(old);
    if (shown != batch.rowByText.constEnd() && shown.value() == row)
        batch.rowByText.remove(old);
    batch.texts[row] = text;
    // An earlier row showing the same text keeps it, as a search from the top finds it.
    const auto other = batch.rowByText.constFind(text);
    if (other == batch.rowByText.constEnd() || other.value() > row)
        batch.rowByText.insert(text, row);
}

} // namespace

KnownNumbers::Batch KnownNumbers::prepare(const QVector<Entry> &entries)
{
    Batch batch;
    QVector<Entry> fresh;
    QHash<int, QString> renames;
    fresh.reserve(entries.size());
    // The batch is still empty, so each number counts as new and renames stays empty.
    sortOut(batch, entries, &fresh, &renames);
    batch.entries.reserve(fresh.size());
    batch.texts.reserve(fresh.size());
    batch.rowByNumber.reserve(fresh.size());
    batch.rowByText.reserve(fresh.size());
    append(batch, fresh);
    return batch;
}

void KnownNumbers::add(const QVector<Entry> &entries)
{
    QVector<Entry> fresh;
    QHash<int, QString> renames;
    sortOut(m_rows, entries, &fresh, &renames);
    // Renames come before the insertion and do not move rows, so the row numbers sortOut collected
    // stay valid.
    for (auto it = renames.constBegin(); it != renames.constEnd(); ++it) {
        rename(m_rows, it.key(), it.value());
        const QModelIndex changed = index(it.key());
        emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    }
    // With nothing new the last row below would come before the first, which is not a valid range
    // for beginInsertRows.
    if (fresh.isEmpty())
        return;
    const int first = int(m_rows.entries.size());
    // The last row is inclusive: with 3 rows and 2 new entries the range is 3 to 4.
    beginInsertRows(QModelIndex(), first, first + int(fresh.size()) - 1);
    append(m_rows, fresh);
    endInsertRows();
}

void KnownNumbers::adopt(Batch batch)
{
    const QVector<Entry> before = m_rows.entries;
    beginResetModel();
    m_rows = std::move(batch);
    endResetModel();
    // Numbers the batch holds too keep the batch's position but take the earlier name if there was
    // one: "5" named "B" in the batch and "A" before shows "5 (A)".
    add(before);
}

int KnownNumbers::rowOfNumber(const QString &number) const
{
    return m_rows.rowByNumber.value(number, -1);
}

QString KnownNumbers::numberForText(const QString &text) const
{
    const auto it = m_rows.rowByText.constFind(text);
    return it == m_rows.rowByText.constEnd() ? QString() : m_rows.entries.at(it.value()).number;
}
