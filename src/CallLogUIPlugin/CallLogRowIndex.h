#ifndef CALLLOGROWINDEX_H
#define CALLLOGROWINDEX_H

#include <QtCore/QHash>

#include <algorithm>
#include <utility>
#include <vector>

// The row of each record id a list shows. The device counts its ids up from one, so they
// index a plain vector: the lists of a million calls are learnt in milliseconds, where a
// hash waited on memory for about a second. An id too large for that (beyond 65,536 and
// four times the rows) sends every id into a hash instead, until the index is cleared.
class CallLogRowIndex
{
public:
    void clear()
    {
        m_rows.clear();
        m_hashed.clear();
        m_known = 0;
        m_hashing = false;
    }

    // Rows about to be learnt, for the room kept.
    void reserve(qsizetype rows)
    {
        m_expected = rows;
        if (m_hashing)
            m_hashed.reserve(rows);
    }

    void insert(int id, int row)
    {
        if (!m_hashing && (id < 0 || qsizetype(id) >= denseLimit()))
            startHashing();
        if (m_hashing) {
            m_hashed.insert(id, row);
            return;
        }
        if (size_t(id) >= m_rows.size())
            m_rows.resize(size_t(id) + 1, kNoRow);
        if (std::exchange(m_rows[size_t(id)], row) == kNoRow)
            ++m_known;
    }

    void remove(int id)
    {
        if (m_hashing)
            m_hashed.remove(id);
        else if (id >= 0 && size_t(id) < m_rows.size()
                 && std::exchange(m_rows[size_t(id)], kNoRow) != kNoRow)
            --m_known;
    }

    // The row learnt for the id, or -1.
    int rowOf(int id) const
    {
        if (m_hashing)
            return m_hashed.value(id, kNoRow);
        return id >= 0 && size_t(id) < m_rows.size() ? m_rows[size_t(id)] : kNoRow;
    }

    // Asks for the memory of an id's entry before its row is learnt anew.
    void prefetch(int id) const
    {
#if defined(__GNUC__) || defined(__clang__)
        if (!m_hashing && id >= 0 && size_t(id) < m_rows.size())
            __builtin_prefetch(&m_rows[size_t(id)]);
#else
        Q_UNUSED(id);
#endif
    }

    // Every row learnt becomes moved(row).
    template<typename Move>
    void moveRows(Move moved)
    {
        if (m_hashing) {
            for (auto it = m_hashed.begin(); it != m_hashed.end(); ++it)
                it.value() = moved(it.value());
            return;
        }
        for (int &row : m_rows) {
            if (row != kNoRow)
                row = moved(row);
        }
    }

private:
    static constexpr int kNoRow = -1;

    qsizetype denseLimit() const
    {
        constexpr qsizetype kAlwaysDense = 1 << 16;
        return std::max(kAlwaysDense, 4 * std::max(m_expected, m_known));
    }

    void startHashing()
    {
        m_hashing = true;
        m_hashed.reserve(m_expected);
        for (size_t id = 0; id < m_rows.size(); ++id) {
            if (m_rows[id] != kNoRow)
                m_hashed.insert(int(id), m_rows[id]);
        }
        m_rows = {};
    }

    std::vector<int> m_rows; // by id; kNoRow where none
    QHash<int, int> m_hashed;
    qsizetype m_expected = 0;
    qsizetype m_known = 0; // ids with a row in m_rows
    bool m_hashing = false;
};

#endif // CALLLOGROWINDEX_H
