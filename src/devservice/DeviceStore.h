// The device database: calls and the phone book in one SQLite file. Every statement is
// prepared once with bound parameters; no text from a caller ever becomes part of the SQL.
// Not thread-safe: the service serialises every use behind its own lock.
#pragma once

#include "devservice/utps_sdk.h"

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace devservice {

struct CallRow {
    int kind = 0;
    int unread = 0;
    std::string number; // UTF-8
    uint32_t startTime = 0;
    int32_t endTime = 0;
    int mediaKind = 0;
};

class DeviceStore
{
public:
    DeviceStore() = default;
    ~DeviceStore();
    DeviceStore(const DeviceStore&) = delete;
    DeviceStore& operator=(const DeviceStore&) = delete;

    // An empty path opens a private temporary database that SQLite removes on close.
    int open(const std::string& path);
    void close();

    int listByKind(int kind, std::vector<_UTPS_ST_CALL_LOG>& out);
    int recordById(int id, _UTPS_ST_CALL_LOG& out);
    int markRead(int id);
    int deleteOne(int id);
    int deleteMany(const int* ids, int count);
    int clearKind(int kind);
    int insert(const CallRow& row, int* outId);
    int insertMany(const std::vector<CallRow>& rows);
    int update(int id, const CallRow& row);
    int countCalls(int kind, int* count);
    int unreadFlag(int id, int* unread);
    // An empty name removes the number from the phone book.
    int setContact(const std::string& number, const std::string& name);
    int contact(const std::string& number, std::string& name);
    // Facts about the database itself, such as whether it was ever seeded.
    int setMeta(const std::string& key, const std::string& value);
    int meta(const std::string& key, std::string& value);

    int begin();
    int commit();
    void rollback();

private:
    int prepareAll();
    int insertRow(const CallRow& row, int* outId);
    int exec(const char* sql);
    int fail(); // reports the connection's error and maps it to DSC_ERR_DATABASE

    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
    sqlite3_stmt* m_list = nullptr;
    sqlite3_stmt* m_byId = nullptr;
    sqlite3_stmt* m_markRead = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    sqlite3_stmt* m_exists = nullptr;
    sqlite3_stmt* m_clear = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    sqlite3_stmt* m_update = nullptr;
    sqlite3_stmt* m_countKind = nullptr;
    sqlite3_stmt* m_countAll = nullptr;
    sqlite3_stmt* m_unread = nullptr;
    sqlite3_stmt* m_setContact = nullptr;
    sqlite3_stmt* m_removeContact = nullptr;
    sqlite3_stmt* m_contact = nullptr;
    sqlite3_stmt* m_setMeta = nullptr;
    sqlite3_stmt* m_meta = nullptr;
};

} // namespace devservice
