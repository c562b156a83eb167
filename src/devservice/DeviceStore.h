// The device database: calls and the phone book in one SQLite file. Every statement is
// prepared once with bound parameters; no text from a caller ever becomes part of the SQL.
// Not thread-safe: the service serialises every use behind its own lock.
#pragma once

#include "JournalCheck.h"
#include "NumberKeys.h"
#include "PhoneBook.h"
#include "RunLog.h"
#include "devservice/utps_sdk.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace devservice {

struct CallRow
{
    int kind = 0;
    int unread = 0;
    std::string number; // UTF-8
    uint32_t startTime = 0;
    int32_t endTime = 0;
    int mediaKind = 0;
};

// Not safe for concurrent use: callers hold the service's database lock around every call.
class DeviceStore
{
public:
    DeviceStore() = default;
    ~DeviceStore();
    DeviceStore(const DeviceStore &) = delete;
    DeviceStore &operator=(const DeviceStore &) = delete;

    enum class Mode { ReadWrite, ReadOnly };

    // An empty path opens a private temporary database that SQLite removes on close. A
    // read-write open takes the file for this process alone (DSC_ERR_IN_USE while another
    // holds it); a read-only one writes nothing at all. On failure error says why, naming
    // the file. region is the one numbers without a country code are read in.
    int open(const std::string &path, Mode mode, const std::string &region, std::string *error);
    void close();

    // Reads numbers without a country code as region's from now on (the phone book keys of
    // every call and contact are computed again).
    int setRegion(const std::string &region);

    int listByKind(int kind, std::vector<_UTPS_ST_CALL_LOG> &out);
    int recordById(int id, _UTPS_ST_CALL_LOG &out);
    // Read marks and clears make a run that shares one transaction, committed by the next
    // other change, by commitRun or at close. Each is in PATH-run when the call returns (see
    // RunLog), so it survives the process being killed like any committed change; this
    // connection reads it at once, other connections once the run is committed.
    int markRead(int id);
    int clearKind(int kind);
    int commitRun();
    int deleteOne(int id);
    int deleteMany(const int *ids, int count);
    int insert(const CallRow &row, int *outId);
    int insertMany(const std::vector<CallRow> &rows);
    int update(int id, const CallRow &row);
    int countCalls(int kind, int *count);
    int countUnread(int kind, int *count);
    int unreadFlag(int id, int *unread);
    // An empty name removes the number from the phone book.
    int setContact(const std::string &number, const std::string &name);
    int contact(const std::string &number, std::string &name);
    // Facts about the database itself, such as whether it was ever seeded.
    int setMeta(const std::string &key, const std::string &value);
    int meta(const std::string &key, std::string &value);

    // A transaction of several changes: every write inside it leaves the end to commit() or
    // rollback(), and a failed commit is rolled back whole.
    int begin();
    int commit();
    void rollback();

    // Told after every change (on the thread that made it, with the store's lock held, so it
    // must only note it); runOwed when a run waits for commitRun.
    void setChangeNotify(std::function<void(bool runOwed)> notify)
    {
        m_changeNotify = std::move(notify);
    }
    // Moves the journal's changes into the file, waiting for nobody.
    void checkpoint();
    // Reads between two changes share one read transaction: each read on its own would take
    // and release the journal's read lock with system calls, a third of a lookup by id. Only
    // a database this process holds for writing keeps one open (nothing else writes to it,
    // so it never goes stale); a read-only opener reads each time afresh. Every change, the
    // region and close end it first (withStore does for the service's calls).
    void beginReadSnapshot();
    void endReadSnapshot();

private:
    int openFile(const std::string &path, Mode mode, const std::string &region, std::string *error);
    // The steps of openFile, in order. Open: the file, its lock and journal checked, the
    // connection made and tuned.
    int openConnection(const std::string &path, const std::string &shown, std::string *error);
    // Check: the schema version (answered in version), the journal taken, the file intact.
    int checkContents(const std::string &shown, int *version, std::string *error);
    // True when the calls table's id is its rows' own key (or there is no calls table yet).
    bool callIdsAreRowKeys();
    // Configure: a writer's journal and identity, and the schema upgraded; a reader needs the
    // current schema.
    int configure(const std::string &path, int version, const std::string &shown,
                  std::string *error);
    // Region: the keys follow the region they were made for, then the statements are made;
    // a writer rekeys for another region.
    int loadRegion(const std::string &region);
    int takeWriterLock(const std::string &path, std::string *error);
    // Before SQLite opens the file: a journal beside it that belongs to another file is moved
    // aside unread, and one holding committed changes it cannot read is refused as damaged.
    int checkJournal(const std::string &path, std::string *error);
    // After SQLite opened it: every committed frame of the journal was taken.
    int checkJournalTaken(const std::string &shown, std::string *error);
    // Journal, syncing and the file's identity for the journal's owner record.
    int configureWriter(const std::string &path, std::string *error);
    // Ends every write outside a transaction: whatever SQLite left open is rolled back.
    int endWrite(int status);
    std::string why() const; // the connection's last error, as users can act on it
    int upgrade(int version, const std::string &shown, std::string *error);
    int rekey(); // recomputes every stored phone book key for m_keys' region
    int prepareAll();
    // Fills out.name from the phone book for the call on the current row of a statement
    // that reads kRecordColumns.
    int nameOf(sqlite3_stmt *call, _UTPS_ST_CALL_LOG &out);
    // The phone book in memory (see m_phoneBook): read whole when first needed, dropped by
    // every change to it.
    int loadPhoneBook();
    void dropPhoneBook();
    int insertRow(const CallRow &row, int *outId, bool ownTransaction);
    int exec(const char *sql);
    void notifyChange(bool runOwed);
    // The run's transaction: begun with every change still owed applied in it; after a failed
    // commit the changes stay owed and, unless reapply is false, applied again.
    int beginRun();
    int finishRun(bool reapply);
    int addToRun(int entry); // a read mark or a clear (see RunLog)
    // After a change of the run failed and was taken back: the run goes on as it was.
    void settleFailedRun();
    int apply(int entry);
    int markReadAlone(int id);
    // The clear itself, committed by whoever holds the transaction; undoneWithRun: a failure
    // rolls back the whole transaction (a run's, whose changes are applied again).
    int clearRows(int kind, bool undoneWithRun = false);
    int fail(); // reports the connection's error and maps it to a DSC_ERR_* status

    sqlite3 *m_db = nullptr;
    int m_lockFd = -1; // holds the writer lock on PATH-lock, which keeps the journal's owner
    int m_fileFd = -1; // holds the writer lock on the database file itself
    bool m_readOnly = false;
    bool m_transaction = false; // inside begin() .. commit() or rollback()
    long m_journalFrames = 0;   // committed frames the journal held at open
    JournalOwner m_owner;       // the file as the journal's and the run's owner record names it
    bool m_journalWal = false;  // the write-ahead journal is in use
    RunLog m_run;               // open while runs of changes share a transaction
    std::vector<int> m_owedRun; // in m_run, not yet committed in the database
    bool m_runOpen = false;     // the run's transaction is open
    std::function<void(bool)> m_changeNotify;
    bool m_snapshot = false; // a read transaction of beginReadSnapshot is open
    NumberKeys m_keys;
    // A phone book refresh looks up a name for every call, and the search of the index by key
    // was most of a read by id at a million calls. A database this process alone writes keeps
    // its phone book in memory as well; nothing else changes it behind this connection's back.
    // Inside a transaction the index answers: what it changed may yet be rolled back.
    PhoneBook m_phoneBook;
    bool m_phoneBookLoaded = false;
    std::vector<sqlite3_stmt *> m_statements;
    sqlite3_stmt *m_list[3] = {}; // by kind
    sqlite3_stmt *m_byId = nullptr;
    sqlite3_stmt *m_markRead = nullptr;
    sqlite3_stmt *m_delete = nullptr;
    sqlite3_stmt *m_exists = nullptr;
    sqlite3_stmt *m_clear = nullptr;
    sqlite3_stmt *m_otherKinds = nullptr;
    sqlite3_stmt *m_clearAll = nullptr;
    sqlite3_stmt *m_insert = nullptr;
    sqlite3_stmt *m_update = nullptr;
    sqlite3_stmt *m_countKind[3] = {};
    sqlite3_stmt *m_countAll = nullptr;
    sqlite3_stmt *m_countUnreadKind[3] = {};
    sqlite3_stmt *m_countUnreadAll = nullptr;
    sqlite3_stmt *m_unread = nullptr;
    sqlite3_stmt *m_setContact = nullptr;
    sqlite3_stmt *m_removeContact = nullptr;
    sqlite3_stmt *m_contact = nullptr;
    sqlite3_stmt *m_named = nullptr;         // the phone book's entries for a key
    sqlite3_stmt *m_phoneBookRows = nullptr; // every entry, by key and number
    sqlite3_stmt *m_setMeta = nullptr;
    sqlite3_stmt *m_meta = nullptr;
    sqlite3_stmt *m_callNumbers = nullptr;
    sqlite3_stmt *m_setCallKey = nullptr;
    sqlite3_stmt *m_contactNumbers = nullptr;
    sqlite3_stmt *m_setContactKey = nullptr;
};

} // namespace devservice
