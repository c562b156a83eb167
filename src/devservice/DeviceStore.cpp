#include "DeviceStore.h"

#include "Text.h"
#include "devservice/devservice_control.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <cstring>

namespace devservice {

namespace {

constexpr int kSchemaVersion = 1;

// AUTOINCREMENT keeps ids of deleted calls from coming back: callers hold records by id.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS calls ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 2),"
    " unread INTEGER NOT NULL DEFAULT 0,"
    " number TEXT NOT NULL,"
    " start INTEGER NOT NULL,"
    " end INTEGER NOT NULL,"
    " media INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS calls_by_kind ON calls (kind, start);"
    "CREATE TABLE IF NOT EXISTS contacts ("
    " number TEXT PRIMARY KEY NOT NULL,"
    " name TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS meta ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value TEXT NOT NULL);";

const char* const kRecordColumns =
    "SELECT c.id, c.kind, c.unread, c.number, c.start, c.end, c.media, p.name"
    " FROM calls c LEFT JOIN contacts p ON p.number = c.number ";

// Resets a prepared statement when the scope ends, so it can be bound again next time.
class Use
{
public:
    explicit Use(sqlite3_stmt* s) : m_s(s) {}
    ~Use()
    {
        sqlite3_reset(m_s);
        sqlite3_clear_bindings(m_s);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

private:
    sqlite3_stmt* m_s;
};

std::string columnText(sqlite3_stmt* s, int col)
{
    const auto* t = sqlite3_column_text(s, col);
    return t ? std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(s, col)))
             : std::string();
}

void bindText(sqlite3_stmt* s, int index, const std::string& text)
{
    sqlite3_bind_text(s, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

void readRecord(sqlite3_stmt* s, _UTPS_ST_CALL_LOG& out)
{
    std::memset(&out, 0, sizeof out);
    out.id = sqlite3_column_int(s, 0);
    out.callKind = sqlite3_column_int(s, 1);
    out.unread = sqlite3_column_int(s, 2) ? 1 : 0;
    fillField(out.number, UTPS_CALLLOG_NUMBER_UNITS, utf8ToUtf16(columnText(s, 3)));
    out.startTime = uint32_t(sqlite3_column_int64(s, 4));
    out.endTime = int32_t(sqlite3_column_int64(s, 5));
    out.mediaKind = sqlite3_column_int(s, 6);
    fillField(out.name, UTPS_CALLLOG_NAME_UNITS, utf8ToUtf16(columnText(s, 7)));
}

void bindRow(sqlite3_stmt* s, const CallRow& row)
{
    sqlite3_bind_int(s, 1, row.kind);
    sqlite3_bind_int(s, 2, row.unread ? 1 : 0);
    bindText(s, 3, row.number);
    sqlite3_bind_int64(s, 4, sqlite3_int64(row.startTime));
    sqlite3_bind_int64(s, 5, sqlite3_int64(row.endTime));
    sqlite3_bind_int(s, 6, row.mediaKind);
}

} // namespace

DeviceStore::~DeviceStore()
{
    close();
}

int DeviceStore::fail()
{
    std::fprintf(stderr, "devservice: database error: %s\n",
                 m_db ? sqlite3_errmsg(m_db) : "no connection");
    return DSC_ERR_DATABASE;
}

int DeviceStore::exec(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? DSC_OK : fail();
}

int DeviceStore::open(const std::string& path)
{
    if (m_db) {
        return DSC_ERR_ALREADY_OPEN;
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        const int status = fail();
        sqlite3_close(m_db);
        m_db = nullptr;
        return status;
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 2000);

    // One connection in one process: the rollback journal with full syncs makes each commit
    // durable and leaves just the one file beside the user's data (no -wal/-shm companions).
    int status = exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;"
                      " PRAGMA foreign_keys=ON;");
    int version = -1;
    if (status == DSC_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(m_db, "PRAGMA user_version", -1, &s, nullptr) == SQLITE_OK
            && sqlite3_step(s) == SQLITE_ROW) {
            version = sqlite3_column_int(s, 0);
        }
        sqlite3_finalize(s);
        if (version < 0) {
            status = fail(); // not a database at all
        } else if (version > kSchemaVersion) {
            std::fprintf(stderr, "devservice: database schema %d is newer than %d\n", version,
                         kSchemaVersion);
            status = DSC_ERR_DATABASE;
        }
    }
    if (status == DSC_OK) {
        char sql[64];
        std::snprintf(sql, sizeof sql, "PRAGMA user_version=%d;", kSchemaVersion);
        status = exec("BEGIN IMMEDIATE;");
        if (status == DSC_OK) {
            status = exec(kSchema);
            if (status == DSC_OK) {
                status = exec(sql);
            }
            status = status == DSC_OK ? exec("COMMIT;") : (exec("ROLLBACK;"), status);
        }
    }
    if (status == DSC_OK) {
        status = prepareAll();
    }
    if (status != DSC_OK) {
        close();
    }
    return status;
}

int DeviceStore::prepareAll()
{
    const std::string record = kRecordColumns;
    const struct {
        sqlite3_stmt** stmt;
        std::string sql;
    } all[] = {
        {&m_list, record + "WHERE c.kind = ?1 ORDER BY c.start DESC, c.id DESC"},
        {&m_byId, record + "WHERE c.id = ?1"},
        {&m_markRead, "UPDATE calls SET unread = 0 WHERE id = ?1"},
        {&m_delete, "DELETE FROM calls WHERE id = ?1"},
        {&m_exists, "SELECT 1 FROM calls WHERE id = ?1"},
        {&m_clear, "DELETE FROM calls WHERE kind = ?1"},
        {&m_insert, "INSERT INTO calls (kind, unread, number, start, end, media)"
                    " VALUES (?1, ?2, ?3, ?4, ?5, ?6)"},
        {&m_update, "UPDATE calls SET kind = ?1, unread = ?2, number = ?3, start = ?4,"
                    " end = ?5, media = ?6 WHERE id = ?7"},
        {&m_countKind, "SELECT COUNT(*) FROM calls WHERE kind = ?1"},
        {&m_countAll, "SELECT COUNT(*) FROM calls"},
        {&m_unread, "SELECT unread FROM calls WHERE id = ?1"},
        {&m_setContact, "INSERT INTO contacts (number, name) VALUES (?1, ?2)"
                        " ON CONFLICT (number) DO UPDATE SET name = excluded.name"},
        {&m_removeContact, "DELETE FROM contacts WHERE number = ?1"},
        {&m_contact, "SELECT name FROM contacts WHERE number = ?1"},
        {&m_setMeta, "INSERT INTO meta (key, value) VALUES (?1, ?2)"
                     " ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&m_meta, "SELECT value FROM meta WHERE key = ?1"},
    };
    for (const auto& entry : all) {
        if (sqlite3_prepare_v3(m_db, entry.sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT,
                               entry.stmt, nullptr)
            != SQLITE_OK) {
            return fail();
        }
        m_statements.push_back(*entry.stmt);
    }
    return DSC_OK;
}

void DeviceStore::close()
{
    for (sqlite3_stmt* s : m_statements) {
        sqlite3_finalize(s);
    }
    m_statements.clear();
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

int DeviceStore::begin()
{
    return exec("BEGIN IMMEDIATE;");
}

int DeviceStore::commit()
{
    return exec("COMMIT;");
}

void DeviceStore::rollback()
{
    sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
}

int DeviceStore::listByKind(int kind, std::vector<_UTPS_ST_CALL_LOG>& out)
{
    Use use(m_list);
    sqlite3_bind_int(m_list, 1, kind);
    int rc;
    while ((rc = sqlite3_step(m_list)) == SQLITE_ROW) {
        out.emplace_back();
        readRecord(m_list, out.back());
    }
    return rc == SQLITE_DONE ? DSC_OK : fail();
}

int DeviceStore::recordById(int id, _UTPS_ST_CALL_LOG& out)
{
    Use use(m_byId);
    sqlite3_bind_int(m_byId, 1, id);
    const int rc = sqlite3_step(m_byId);
    if (rc == SQLITE_ROW) {
        readRecord(m_byId, out);
        return DSC_OK;
    }
    return rc == SQLITE_DONE ? DSC_ERR_NOT_FOUND : fail();
}

int DeviceStore::markRead(int id)
{
    Use use(m_markRead);
    sqlite3_bind_int(m_markRead, 1, id);
    if (sqlite3_step(m_markRead) != SQLITE_DONE) {
        return fail();
    }
    return sqlite3_changes(m_db) > 0 ? DSC_OK : DSC_ERR_NOT_FOUND;
}

int DeviceStore::deleteOne(int id)
{
    Use use(m_delete);
    sqlite3_bind_int(m_delete, 1, id);
    if (sqlite3_step(m_delete) != SQLITE_DONE) {
        return fail();
    }
    return sqlite3_changes(m_db) > 0 ? DSC_OK : DSC_ERR_NOT_FOUND;
}

int DeviceStore::deleteMany(const int* ids, int count)
{
    // All or nothing: a caller told "deleted" must not find some of them still there.
    for (int i = 0; i < count; ++i) {
        Use use(m_exists);
        sqlite3_bind_int(m_exists, 1, ids[i]);
        const int rc = sqlite3_step(m_exists);
        if (rc == SQLITE_DONE) {
            return DSC_ERR_NOT_FOUND;
        }
        if (rc != SQLITE_ROW) {
            return fail();
        }
    }
    int status = begin();
    if (status != DSC_OK) {
        return status;
    }
    for (int i = 0; i < count && status == DSC_OK; ++i) {
        Use use(m_delete);
        sqlite3_bind_int(m_delete, 1, ids[i]);
        if (sqlite3_step(m_delete) != SQLITE_DONE) {
            status = fail();
        }
    }
    if (status == DSC_OK) {
        status = commit();
    }
    if (status != DSC_OK) {
        rollback();
    }
    return status;
}

int DeviceStore::clearKind(int kind)
{
    Use use(m_clear);
    sqlite3_bind_int(m_clear, 1, kind);
    return sqlite3_step(m_clear) == SQLITE_DONE ? DSC_OK : fail();
}

int DeviceStore::insertRow(const CallRow& row, int* outId)
{
    Use use(m_insert);
    bindRow(m_insert, row);
    if (sqlite3_step(m_insert) != SQLITE_DONE) {
        return fail();
    }
    const sqlite3_int64 id = sqlite3_last_insert_rowid(m_db);
    if (id > INT_MAX) {
        std::fprintf(stderr, "devservice: call ids exhausted\n");
        return DSC_ERR_DATABASE;
    }
    if (outId) {
        *outId = int(id);
    }
    return DSC_OK;
}

int DeviceStore::insert(const CallRow& row, int* outId)
{
    return insertRow(row, outId);
}

int DeviceStore::insertMany(const std::vector<CallRow>& rows)
{
    int status = begin();
    if (status != DSC_OK) {
        return status;
    }
    for (const CallRow& row : rows) {
        status = insertRow(row, nullptr);
        if (status != DSC_OK) {
            rollback();
            return status;
        }
    }
    status = commit();
    if (status != DSC_OK) {
        rollback();
    }
    return status;
}

int DeviceStore::update(int id, const CallRow& row)
{
    Use use(m_update);
    bindRow(m_update, row);
    sqlite3_bind_int(m_update, 7, id);
    if (sqlite3_step(m_update) != SQLITE_DONE) {
        return fail();
    }
    return sqlite3_changes(m_db) > 0 ? DSC_OK : DSC_ERR_NOT_FOUND;
}

int DeviceStore::countCalls(int kind, int* count)
{
    sqlite3_stmt* s = kind < 0 ? m_countAll : m_countKind;
    Use use(s);
    if (kind >= 0) {
        sqlite3_bind_int(s, 1, kind);
    }
    if (sqlite3_step(s) != SQLITE_ROW) {
        return fail();
    }
    *count = sqlite3_column_int(s, 0);
    return DSC_OK;
}

int DeviceStore::unreadFlag(int id, int* unread)
{
    Use use(m_unread);
    sqlite3_bind_int(m_unread, 1, id);
    const int rc = sqlite3_step(m_unread);
    if (rc == SQLITE_ROW) {
        *unread = sqlite3_column_int(m_unread, 0) ? 1 : 0;
        return DSC_OK;
    }
    return rc == SQLITE_DONE ? DSC_ERR_NOT_FOUND : fail();
}

int DeviceStore::setContact(const std::string& number, const std::string& name)
{
    sqlite3_stmt* s = name.empty() ? m_removeContact : m_setContact;
    Use use(s);
    bindText(s, 1, number);
    if (!name.empty()) {
        bindText(s, 2, name);
    }
    return sqlite3_step(s) == SQLITE_DONE ? DSC_OK : fail();
}

int DeviceStore::contact(const std::string& number, std::string& name)
{
    Use use(m_contact);
    bindText(m_contact, 1, number);
    const int rc = sqlite3_step(m_contact);
    if (rc == SQLITE_ROW) {
        name = columnText(m_contact, 0);
        return DSC_OK;
    }
    return rc == SQLITE_DONE ? DSC_ERR_NOT_FOUND : fail();
}

int DeviceStore::setMeta(const std::string& key, const std::string& value)
{
    Use use(m_setMeta);
    bindText(m_setMeta, 1, key);
    bindText(m_setMeta, 2, value);
    return sqlite3_step(m_setMeta) == SQLITE_DONE ? DSC_OK : fail();
}

int DeviceStore::meta(const std::string& key, std::string& value)
{
    Use use(m_meta);
    bindText(m_meta, 1, key);
    const int rc = sqlite3_step(m_meta);
    if (rc == SQLITE_ROW) {
        value = columnText(m_meta, 0);
        return DSC_OK;
    }
    return rc == SQLITE_DONE ? DSC_ERR_NOT_FOUND : fail();
}

} // namespace devservice
