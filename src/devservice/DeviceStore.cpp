#include "DeviceStore.h"

#include "JournalCheck.h"
#include "Text.h"
#include "devservice/devservice_control.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <utility>

namespace devservice {

namespace {

constexpr int kSchemaVersion = 3;
// SQLite's own default: a commit that leaves more pages than this in the journal moves them
// into the database.
constexpr int kAutoCheckpointPages = 1000;

// The region the stored phone book keys were computed for.
const char *const kRegionKey = "number_region";

// AUTOINCREMENT keeps ids of deleted calls from coming back: callers hold records by id.
// match_key is the number's international form (see NumberKeys), computed on every write, so
// a call finds its contact through one indexed lookup. Each kind has an index of its own, so
// clearing a list can drop its index whole and make it again empty instead of taking its
// entries out one by one (see clearKind).
const char *const kSchema =
    "CREATE TABLE IF NOT EXISTS calls ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 2),"
    " unread INTEGER NOT NULL DEFAULT 0,"
    " number TEXT NOT NULL,"
    " start INTEGER NOT NULL,"
    " end INTEGER NOT NULL,"
    " media INTEGER NOT NULL DEFAULT 0,"
    " match_key TEXT NOT NULL DEFAULT '');"
    "CREATE INDEX IF NOT EXISTS calls_kind0 ON calls (start) WHERE kind = 0;"
    "CREATE INDEX IF NOT EXISTS calls_kind1 ON calls (start) WHERE kind = 1;"
    "CREATE INDEX IF NOT EXISTS calls_kind2 ON calls (start) WHERE kind = 2;"
    "CREATE TABLE IF NOT EXISTS contacts ("
    " number TEXT PRIMARY KEY NOT NULL,"
    " name TEXT NOT NULL,"
    " match_key TEXT NOT NULL DEFAULT '');"
    "CREATE INDEX IF NOT EXISTS contacts_named ON contacts (match_key, number, name);"
    "CREATE TABLE IF NOT EXISTS meta ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value TEXT NOT NULL);";

// From the first released schema: the phone book keys.
const char *const kUpgradeFrom1 =
    "ALTER TABLE calls ADD COLUMN match_key TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE contacts ADD COLUMN match_key TEXT NOT NULL DEFAULT '';";

// Up to the second schema: one index over every kind, replaced by one index per kind, and the
// phone book's index by key, replaced by one that holds the names too.
const char *const kUpgradeFrom2 = "DROP INDEX IF EXISTS calls_by_kind;"
                                  "DROP INDEX IF EXISTS contacts_by_key;";

// The index of one kind's calls, as the schema makes it, and its removal.
const char *const kKindIndex[3] = {
    "CREATE INDEX calls_kind0 ON calls (start) WHERE kind = 0;",
    "CREATE INDEX calls_kind1 ON calls (start) WHERE kind = 1;",
    "CREATE INDEX calls_kind2 ON calls (start) WHERE kind = 2;",
};
const char *const kDropKindIndex[3] = {
    "DROP INDEX calls_kind0;",
    "DROP INDEX calls_kind1;",
    "DROP INDEX calls_kind2;",
};

// A call's columns; its name comes from the phone book (see DeviceStore::nameOf).
const char *const kRecordColumns =
    "SELECT c.id, c.kind, c.unread, c.number, c.start, c.end, c.media, c.match_key FROM calls c ";

// SQLite's own checkpoint is left out of the commits within its scope: they leave their pages
// to the idle checkpoint.
class AutoCheckpointOff
{
public:
    explicit AutoCheckpointOff(sqlite3 *db)
        : m_db(db)
    {
        sqlite3_wal_autocheckpoint(m_db, 0);
    }
    ~AutoCheckpointOff() { sqlite3_wal_autocheckpoint(m_db, kAutoCheckpointPages); }
    AutoCheckpointOff(const AutoCheckpointOff &) = delete;
    AutoCheckpointOff &operator=(const AutoCheckpointOff &) = delete;

private:
    sqlite3 *m_db;
};

// Resets a prepared statement when the scope ends, so it can be bound again next time.
class Use
{
public:
    explicit Use(sqlite3_stmt *s)
        : m_s(s)
    {}
    ~Use()
    {
        sqlite3_reset(m_s);
        sqlite3_clear_bindings(m_s);
    }
    Use(const Use &) = delete;
    Use &operator=(const Use &) = delete;

private:
    sqlite3_stmt *m_s;
};

std::string columnText(sqlite3_stmt *s, int col)
{
    const auto *t = sqlite3_column_text(s, col);
    return t ? std::string(reinterpret_cast<const char *>(t), size_t(sqlite3_column_bytes(s, col)))
             : std::string();
}

// A column's text in place, valid until the statement moves on.
std::string_view textOf(sqlite3_stmt *s, int col)
{
    const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(s, col));
    return t ? std::string_view(t, size_t(sqlite3_column_bytes(s, col))) : std::string_view();
}

void bindText(sqlite3_stmt *s, int index, const std::string &text)
{
    sqlite3_bind_text(s, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

bool fitsId(sqlite3_int64 id)
{
    return id >= INT_MIN && id <= INT_MAX;
}

// False (and nothing filled) for a row whose id the SDK's int cannot carry: cutting it would
// hand out the id of another call.
bool readRecord(sqlite3_stmt *s, _UTPS_ST_CALL_LOG &out)
{
    const sqlite3_int64 id = sqlite3_column_int64(s, 0);
    if (!fitsId(id)) {
        return false;
    }
    std::memset(&out, 0, sizeof out);
    out.id = int(id);
    out.callKind = sqlite3_column_int(s, 1);
    out.unread = sqlite3_column_int(s, 2) ? 1 : 0;
    fillField(out.number, UTPS_CALLLOG_NUMBER_UNITS, utf8ToUtf16(columnText(s, 3)));
    out.startTime = uint32_t(sqlite3_column_int64(s, 4));
    out.endTime = int32_t(sqlite3_column_int64(s, 5));
    out.mediaKind = sqlite3_column_int(s, 6);
    return true;
}

void bindRow(sqlite3_stmt *s, const CallRow &row, const std::string &key)
{
    sqlite3_bind_int(s, 1, row.kind);
    sqlite3_bind_int(s, 2, row.unread ? 1 : 0);
    bindText(s, 3, row.number);
    sqlite3_bind_int64(s, 4, sqlite3_int64(row.startTime));
    sqlite3_bind_int64(s, 5, sqlite3_int64(row.endTime));
    sqlite3_bind_int(s, 6, row.mediaKind);
    bindText(s, 7, key);
}

// The process holding a whole-file lock on the inode, from one pass over the kernel's lock
// table; 0 when it is not there.
long findLockHolder(const struct stat &st)
{
    std::FILE *locks = std::fopen("/proc/locks", "re");
    if (!locks) {
        return 0;
    }
    // The table is read in chunks, and locks taken or released by others between two chunks
    // shift its lines, so a read in small chunks can skip the line sought.
    std::setvbuf(locks, nullptr, _IOFBF, 1 << 16);
    long holder = 0;
    char line[256];
    while (!holder && std::fgets(line, sizeof line, locks)) {
        // "1: FLOCK  ADVISORY  WRITE 1234 08:02:131 0 EOF"
        char type[16];
        long pid = 0;
        unsigned maj = 0;
        unsigned min = 0;
        unsigned long long inode = 0;
        if (std::sscanf(line, "%*d: %15s %*s %*s %ld %x:%x:%llu", type, &pid, &maj, &min, &inode)
                == 5
            && std::strcmp(type, "FLOCK") == 0 && inode == st.st_ino && maj == major(st.st_dev)
            && min == minor(st.st_dev) && pid != long(getpid())) {
            holder = pid;
        }
    }
    std::fclose(locks);
    return holder;
}

// The process holding a whole-file lock on the file open as fd; 0 when it cannot tell.
long lockHolder(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0) {
        return 0;
    }
    long holder = 0;
    for (int pass = 0; pass < 3 && !holder; ++pass) {
        holder = findLockHolder(st);
    }
    return holder;
}

std::string processName(long pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%ld/comm", pid);
    std::string name;
    if (std::FILE *f = std::fopen(path, "re")) {
        char buffer[64] = {};
        if (std::fgets(buffer, sizeof buffer, f)) {
            name = buffer;
            while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) {
                name.pop_back();
            }
        }
        std::fclose(f);
    }
    return name;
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
    switch (m_db ? sqlite3_errcode(m_db) : SQLITE_ERROR) {
    case SQLITE_READONLY:
        return DSC_ERR_READ_ONLY;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return DSC_ERR_CORRUPT;
    default:
        return DSC_ERR_DATABASE;
    }
}

std::string DeviceStore::why() const
{
    if (!m_db) {
        return "out of memory";
    }
    const int err = sqlite3_system_errno(m_db);
    switch (sqlite3_errcode(m_db)) {
    case SQLITE_FULL:
        return "the disk is full; free some space and try again";
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "no permission to write it";
    default:
        break;
    }
    if (err == ENOSPC || err == EDQUOT) {
        return "the disk is full; free some space and try again";
    }
    if (err == EACCES || err == EPERM) {
        return "no permission to write it or its folder";
    }
    if (err == EROFS) {
        return "the file system is read-only";
    }
    return sqlite3_errmsg(m_db);
}

int DeviceStore::exec(const char *sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? DSC_OK : fail();
}

namespace {

// Why a file of the database could not be opened or locked, as users can act on it.
std::string errnoText(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        return "the disk is full; free some space and try again";
    case EACCES:
    case EPERM:
        return "no permission to write it or its folder";
    case EROFS:
        return "the file system is read-only";
    default:
        return std::strerror(err);
    }
}

// Opens (creating it private to the user when missing) a file that is never a link.
int openPrivate(const std::string &path, int flags)
{
    int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600); // whatever the umask took away or left
        return fd;
    }
    if (errno != EEXIST) {
        return -1;
    }
    return ::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
}

std::string holderText(int fd)
{
    std::string holder = "another process";
    if (const long pid = lockHolder(fd)) {
        const std::string name = processName(pid);
        holder = "process " + std::to_string(pid) + (name.empty() ? "" : " (" + name + ")");
    }
    return holder;
}

} // namespace

int DeviceStore::takeWriterLock(const std::string &path, std::string *error)
{
    // Two locks, both flock: SQLite's own fcntl locks on the file are released whenever any
    // of the process's descriptors of it closes, and would never tell one process from another
    // here. The lock file stays with the path: a database renamed while open keeps its writer
    // (and its journal, which SQLite names after the path), so a second process on the path
    // must be refused before SQLite sees that journal. The lock on the file itself follows the
    // file to a new name.
    const std::string lockPath = path + "-lock";
    const struct
    {
        const std::string &name;
        int *fd;
    } locks[] = {{lockPath, &m_lockFd}, {path, &m_fileFd}};
    for (const auto &lock : locks) {
        const int fd = openPrivate(lock.name, O_RDWR);
        if (fd < 0) {
            const int err = errno;
            *error = "cannot open the device database " + path + ": "
                     + (err == ELOOP ? lock.name + " is a symbolic link" : errnoText(err));
            return DSC_ERR_DATABASE;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            if (err == EWOULDBLOCK) {
                *error = "cannot open the device database " + path + ": it is in use by "
                         + holderText(fd)
                         + "; only one program can use it at a time, close the other one first";
            } else {
                *error = "cannot lock the device database " + path + ": " + std::strerror(err);
            }
            ::close(fd);
            return err == EWOULDBLOCK ? DSC_ERR_IN_USE : DSC_ERR_DATABASE;
        }
        *lock.fd = fd;
    }
    return DSC_OK;
}

int DeviceStore::checkJournal(const std::string &path, std::string *error)
{
    const std::string wal = path + "-wal";
    struct stat ws;
    if (::lstat(wal.c_str(), &ws) != 0) {
        return DSC_OK; // no journal
    }
    if (!S_ISREG(ws.st_mode)) {
        *error = "cannot open the device database " + path + ": its journal " + wal
                 + " is not a regular file";
        return DSC_ERR_DATABASE;
    }
    const JournalScan scan = scanJournal(wal);
    if (scan.verdict == JournalScan::Verdict::None) {
        return DSC_OK; // nothing in it to replay
    }

    // The journal belongs to the file when the path's last writer recorded this file (its
    // identity, 0 while it has none, and its inode) for it. A journal from before such
    // records exists only beside a file that never had an identity.
    JournalOwner owner;
    bool recorded = false;
    if (m_lockFd >= 0) {
        recorded = readJournalOwner(m_lockFd, &owner);
    } else {
        const int fd = ::open((path + "-lock").c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        recorded = fd >= 0 && readJournalOwner(fd, &owner);
        if (fd >= 0) {
            ::close(fd);
        }
    }
    struct stat ds;
    const bool haveFile = ::stat(path.c_str(), &ds) == 0 && ds.st_size > 0;
    const uint32_t identity = haveFile ? databaseIdentity(path) : 0;
    const bool belongs = haveFile
                         && (recorded ? identity == owner.identity && ds.st_dev == owner.device
                                            && ds.st_ino == owner.inode
                                      : identity == 0);
    if (!belongs) {
        if (m_readOnly) {
            *error = "cannot read the device database " + path + ": the journal " + wal
                     + " beside it belongs to another database; open it for writing once to"
                       " keep that journal aside";
            return DSC_ERR_DATABASE;
        }
        // Its changes are another file's: kept for whoever looks for them, never read here.
        std::string kept;
        if (!renameAside(wal, wal + ".foreign", &kept)) {
            *error = "cannot open the device database " + path + ": the journal " + wal
                     + " beside it belongs to another database and cannot be moved aside: "
                     + errnoText(errno);
            return DSC_ERR_DATABASE;
        }
        ::unlink((path + "-shm").c_str()); // its index; SQLite builds a new one
        std::fprintf(stderr,
                     "devservice: the journal %s belongs to another database, not to %s; it"
                     " was kept as %s and not read\n",
                     wal.c_str(), path.c_str(), kept.c_str());
        return DSC_OK;
    }
    if (scan.verdict == JournalScan::Verdict::Damaged) {
        std::fprintf(stderr, "devservice: journal %s: %s\n", wal.c_str(), scan.detail.c_str());
        *error = "cannot open the device database " + path + ": its journal " + wal
                 + " is damaged (" + scan.detail
                 + ") and holds changes that cannot be read; move it aside (or restore a copy)"
                   " and start with an empty one";
        return DSC_ERR_CORRUPT;
    }
    m_journalFrames = scan.committedFrames;
    return DSC_OK;
}

int DeviceStore::checkJournalTaken(const std::string &shown, std::string *error)
{
    if (m_journalFrames <= 0 || m_readOnly) {
        return DSC_OK;
    }
    // SQLite reports how many frames of the journal it read; fewer than were committed in it
    // means changes were dropped on the way.
    int frames = -1;
    int copied = -1;
    const int rc =
        sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
    if (rc != SQLITE_OK || frames != m_journalFrames) {
        std::fprintf(stderr, "devservice: %s: the journal holds %ld committed frames, %d read\n",
                     shown.c_str(), m_journalFrames, frames);
        *error = "cannot open the device database " + shown
                 + ": its journal is damaged and holds changes that cannot be read; move it"
                   " aside (or restore a copy) and start with an empty one";
        return DSC_ERR_CORRUPT;
    }
    return DSC_OK;
}

int DeviceStore::open(const std::string &path, Mode mode, const std::string &region,
                      std::string *error)
{
    if (m_db) {
        return DSC_ERR_ALREADY_OPEN;
    }
    std::string reason;
    int status = openFile(path, mode, region, &reason);
    if (status == DSC_ERR_READ_ONLY) {
        // Read-only answers a change to an open database; a file that cannot even be read
        // without writing (a journal to roll back, say) is a database problem of its own.
        status = DSC_ERR_DATABASE;
        const std::string shown = path.empty() ? "(temporary)" : path;
        reason = mode == Mode::ReadOnly ? "cannot read the device database " + shown
                                              + " without writing to it; open it for writing once"
                                        : "cannot write the device database " + shown
                                              + ": the file or its folder is read-only";
    }
    if (status != DSC_OK) {
        if (reason.empty()) {
            reason = "cannot open the device database " + (path.empty() ? "(temporary)" : path)
                     + ": " + why();
        }
        close();
        std::fprintf(stderr, "devservice: %s\n", reason.c_str());
        if (error) {
            *error = reason;
        }
    }
    return status;
}

namespace {

// SQLite's file name for a read-only open: a URI, so that the journal's index (PATH-shm) is
// only ever read. Without readonly_shm a reader writes its read mark into the index, or
// creates it when missing. Without a journal there is no index to read: SQLite reads the file
// alone and creates nothing.
std::string readOnlyUri(const std::string &path)
{
    struct stat st;
    const bool journal = ::lstat((path + "-wal").c_str(), &st) == 0;
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X",
                          unsigned(static_cast<unsigned char>(c)));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + (journal ? "?mode=ro&readonly_shm=1" : "?mode=ro");
}

} // namespace

int DeviceStore::openFile(const std::string &path, Mode mode, const std::string &region,
                          std::string *error)
{
    m_readOnly = mode == Mode::ReadOnly;
    const std::string shown = path.empty() ? std::string("(temporary)") : path;
    int version = -1;
    int status = openConnection(path, shown, error);
    if (status == DSC_OK) {
        status = checkContents(shown, &version, error);
    }
    if (status == DSC_OK) {
        status = configure(path, version, shown, error);
    }
    if (status == DSC_OK) {
        status = loadRegion(region);
    }
    // Runs share a transaction only where the run's log is as durable as a commit: the
    // rollback journal syncs every commit, the log is never synced.
    if (status == DSC_OK && !m_readOnly && m_journalWal) {
        std::string why;
        if (!m_run.open(path, m_owner, &m_owedRun, &why)) {
            *error = "cannot open the device database " + shown + ": " + why;
            return DSC_ERR_DATABASE;
        }
        if (!m_owedRun.empty()) {
            std::fprintf(stderr,
                         "devservice: %s: %zu changes left by a run cut short were applied\n",
                         shown.c_str(), m_owedRun.size());
            commitRun(); // when it fails they stay owed, applied in this connection
        }
    }
    return status;
}

int DeviceStore::openConnection(const std::string &path, const std::string &shown,
                                std::string *error)
{
    if (!path.empty()) {
        struct stat st;
        const bool exists = ::stat(path.c_str(), &st) == 0;
        if (exists && !S_ISREG(st.st_mode)) {
            *error = "the device database " + path + " is not a regular file";
            return DSC_ERR_DATABASE;
        }
        if (m_readOnly && !exists) {
            *error = "there is no device database " + path + " to read";
            return DSC_ERR_DATABASE;
        }
        int status = m_readOnly ? int(DSC_OK) : takeWriterLock(path, error);
        if (status == DSC_OK) {
            status = checkJournal(path, error); // before SQLite sees the journal
        }
        if (status != DSC_OK) {
            return status;
        }
    } else if (m_readOnly) {
        *error = "a temporary device database cannot be opened for reading only";
        return DSC_ERR_INVALID_ARG;
    }

    const std::string name = m_readOnly ? readOnlyUri(path) : path;
    // The service's own lock (Service::db) already keeps every use of the connection to one
    // thread at a time; SQLite's lock per call on top of it cost a tenth of a lookup by id.
    const int flags = (m_readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                                  : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
                      | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(name.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        *error = "cannot open the device database " + shown + ": " + why();
        return fail();
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, 2000);
    // Reads map the file instead of copying each page with a system call: a lookup by id
    // touches a handful of pages, and a phone book refresh looks up every call.
    sqlite3_exec(m_db, "PRAGMA mmap_size=1073741824;", nullptr, nullptr, nullptr);
    // A page cache of up to 16 MiB (SQLite's default is 2 MiB): clearing a list of 100,000
    // calls rewrites most of a 9 MiB file, and a smaller cache writes pages out and reads them
    // back over and over (0.37 s against 0.17 s).
    sqlite3_exec(m_db, "PRAGMA cache_size=-16384;", nullptr, nullptr, nullptr);
    // A run of read marks changes a row here and there over the whole table, which at a
    // million calls dirties more pages than the cache holds: spilled to the journal, each is
    // written and read back inside the run (a fifth of Ctrl+A's time). Up to 128 MiB of
    // changed pages stay in memory instead; the cache shrinks back once they are committed.
    sqlite3_exec(m_db, "PRAGMA cache_spill=32768;", nullptr, nullptr, nullptr);
    return DSC_OK;
}

int DeviceStore::checkContents(const std::string &shown, int *version, std::string *error)
{
    const std::string damaged =
        "cannot open the device database " + shown
        + ": it is damaged or not a device database; move it aside (or restore a copy) and"
          " start with an empty one";
    *version = -1;
    {
        sqlite3_stmt *s = nullptr;
        int rc = sqlite3_prepare_v2(m_db, "PRAGMA user_version", -1, &s, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(s);
            if (rc == SQLITE_ROW) {
                *version = sqlite3_column_int(s, 0);
            }
        }
        sqlite3_finalize(s);
        if (*version < 0) {
            const int status = fail();
            *error = status == DSC_ERR_CORRUPT
                         ? damaged
                         : "cannot read the device database " + shown + ": " + why();
            return status;
        }
    }
    const int status = checkJournalTaken(shown, error);
    if (status != DSC_OK) {
        return status;
    }
    if (*version > kSchemaVersion) {
        *error = "the device database " + shown + " has schema " + std::to_string(*version)
                 + ", newer than this program's " + std::to_string(kSchemaVersion);
        return DSC_ERR_DATABASE;
    }
    // A damaged page otherwise reads as calls that are simply not there, and an index that
    // has lost rows of its table hides calls until a deletion rewrites it (the quick check does
    // not compare indexes with their tables; the full one costs about 0.1 s per 100,000 calls).
    {
        sqlite3_stmt *s = nullptr;
        std::string verdict;
        int rc = sqlite3_prepare_v2(m_db, "PRAGMA integrity_check(1)", -1, &s, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
            verdict = columnText(s, 0);
        }
        sqlite3_finalize(s);
        if (verdict != "ok") {
            std::fprintf(stderr, "devservice: integrity check of %s: %s\n", shown.c_str(),
                         verdict.empty() ? sqlite3_errmsg(m_db) : verdict.c_str());
            *error = damaged;
            return DSC_ERR_CORRUPT;
        }
    }
    // Every call is told apart by its id: a table whose id is no longer the row's own key (its
    // definition damaged in the schema) reads every id as empty, and the integrity check finds
    // nothing wrong with that.
    if (!callIdsAreRowKeys()) {
        std::fprintf(stderr, "devservice: the calls of %s are not keyed by their ids\n",
                     shown.c_str());
        *error = damaged;
        return DSC_ERR_CORRUPT;
    }
    return DSC_OK;
}

bool DeviceStore::callIdsAreRowKeys()
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA table_info(calls)", -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return false;
    }
    bool any = false; // a new file has no calls table yet
    bool idIsKey = false;
    int keys = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        any = true;
        const int pk = sqlite3_column_int(s, 5);
        keys += pk > 0 ? 1 : 0;
        if (columnText(s, 1) == "id" && pk == 1
            && sqlite3_stricmp(columnText(s, 2).c_str(), "INTEGER") == 0)
            idIsKey = true;
    }
    sqlite3_finalize(s);
    return !any || (idIsKey && keys == 1);
}

int DeviceStore::configure(const std::string &path, int version, const std::string &shown,
                           std::string *error)
{
    if (m_readOnly) {
        if (version != kSchemaVersion) {
            *error = "the device database " + shown
                     + " must be upgraded before it can be read; open it for writing once";
            return DSC_ERR_DATABASE;
        }
    } else {
        int status = configureWriter(path, error);
        if (status == DSC_OK) {
            status = upgrade(version, shown, error);
        }
        if (status != DSC_OK) {
            if (error->empty()) {
                *error = "cannot prepare the device database " + shown + ": " + why();
            }
            return status;
        }
    }
    return DSC_OK;
}

int DeviceStore::loadRegion(const std::string &region)
{
    // Keys are compared only with keys computed for the same region.
    std::string stored;
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(m_db, "SELECT value FROM meta WHERE key = ?1", -1, &s, nullptr)
            != SQLITE_OK) {
            return fail();
        }
        sqlite3_bind_text(s, 1, kRegionKey, -1, SQLITE_STATIC);
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            stored = columnText(s, 0);
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            return fail();
        }
    }
    m_keys.setRegion(stored);
    int status = prepareAll();
    if (status == DSC_OK && !m_readOnly) {
        status = setRegion(region); // writes only when the keys were made for another region
    }
    return status;
}

int DeviceStore::configureWriter(const std::string &path, std::string *error)
{
    if (path.empty()) {
        return exec("PRAGMA synchronous=FULL;"); // a temporary database keeps no journal file
    }
    // The file's journal, if a crash left one, goes into the file first: the identity below is
    // only ever written into the file itself, never into a journal. A reader still in the
    // journal keeps it (SQLite then answers the mode unchanged); the identity waits for an
    // open without one.
    std::string mode;
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=DELETE", -1, &s, nullptr) == SQLITE_OK
            && sqlite3_step(s) == SQLITE_ROW) {
            mode = columnText(s, 0);
        }
        sqlite3_finalize(s);
    }
    if (mode.empty()) {
        *error = "cannot take the journal into the device database " + path + ": " + why();
        return fail();
    }
    int status = DSC_OK;
    uint32_t identity = 0;
    {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(m_db, "PRAGMA application_id", -1, &s, nullptr) == SQLITE_OK
            && sqlite3_step(s) == SQLITE_ROW) {
            identity = uint32_t(sqlite3_column_int64(s, 0));
        }
        sqlite3_finalize(s);
    }
    const bool given = identity != 0 || mode == "wal";
    while (!given && identity == 0) {
        if (getrandom(&identity, sizeof identity, 0) != ssize_t(sizeof identity)) {
            identity = uint32_t(getpid()) ^ uint32_t(time(nullptr));
        }
        identity &= 0x7fffffff; // the pragma takes a signed 32-bit value
    }
    char sql[64];
    std::snprintf(sql, sizeof sql, "PRAGMA application_id=%d;", int(identity));
    status = given ? int(DSC_OK) : exec(sql);
    struct stat st;
    if (status == DSC_OK && ::fstat(m_fileFd, &st) != 0) {
        status = DSC_ERR_DATABASE;
    }
    if (status == DSC_OK) {
        m_owner = JournalOwner{identity, st.st_dev, st.st_ino};
    }
    if (status == DSC_OK && !writeJournalOwner(m_lockFd, m_owner)) {
        *error = "cannot write the lock file " + path + "-lock: " + errnoText(errno);
        return DSC_ERR_DATABASE;
    }
    if (status != DSC_OK) {
        *error = "cannot write the device database " + path + ": " + why();
        return status;
    }

    // The write-ahead journal with NORMAL syncing: a commit is one append to the journal
    // file, synced only at checkpoints (see the durability note in devservice_control.h).
    // Where the file system cannot share the journal's index, the rollback journal with
    // full syncs keeps every commit durable instead.
    sqlite3_stmt *s = nullptr;
    std::string journal;
    if (sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL", -1, &s, nullptr) == SQLITE_OK
        && sqlite3_step(s) == SQLITE_ROW) {
        journal = columnText(s, 0);
    }
    sqlite3_finalize(s);
    m_journalWal = journal == "wal";
    return exec(m_journalWal ? "PRAGMA synchronous=NORMAL;" : "PRAGMA synchronous=FULL;");
}

int DeviceStore::upgrade(int version, const std::string &shown, std::string *error)
{
    if (version == kSchemaVersion) {
        return DSC_OK; // nothing to write
    }
    int status = begin();
    if (status != DSC_OK) {
        return status;
    }
    if (version == 1) {
        status = exec(kUpgradeFrom1);
    }
    if (status == DSC_OK && version <= 2) {
        status = exec(kUpgradeFrom2);
    }
    if (status == DSC_OK) {
        status = exec(kSchema);
    }
    if (status == DSC_OK) {
        char sql[64];
        std::snprintf(sql, sizeof sql, "PRAGMA user_version=%d;", kSchemaVersion);
        status = exec(sql);
    }
    if (status == DSC_OK) {
        status = commit();
    }
    if (status != DSC_OK) {
        *error = "cannot upgrade the device database " + shown + ": " + why();
        rollback();
    }
    return status;
}

int DeviceStore::setRegion(const std::string &region)
{
    if (m_readOnly) {
        return DSC_ERR_READ_ONLY;
    }
    endReadSnapshot();
    std::string stored;
    const int known = meta(kRegionKey, stored);
    if (known == DSC_OK && stored == region) {
        m_keys.setRegion(region);
        return DSC_OK;
    }
    if (known != DSC_OK && known != DSC_ERR_NOT_FOUND) {
        return known;
    }
    m_keys.setRegion(region);
    dropPhoneBook(); // its keys were made for the other region
    int status = begin();
    if (status != DSC_OK) {
        return status;
    }
    status = rekey();
    if (status == DSC_OK) {
        status = setMeta(kRegionKey, region);
    }
    if (status == DSC_OK) {
        status = commit();
    }
    if (status != DSC_OK) {
        rollback();
    }
    return status;
}

int DeviceStore::rekey()
{
    const struct
    {
        sqlite3_stmt *read;
        sqlite3_stmt *write;
    } tables[] = {{m_callNumbers, m_setCallKey}, {m_contactNumbers, m_setContactKey}};
    for (const auto &table : tables) {
        // Rows are read whole first: updating the table a statement still walks is unsafe.
        std::vector<std::pair<sqlite3_int64, std::string>> rows;
        {
            Use use(table.read);
            int rc;
            while ((rc = sqlite3_step(table.read)) == SQLITE_ROW) {
                rows.emplace_back(sqlite3_column_int64(table.read, 0), columnText(table.read, 1));
            }
            if (rc != SQLITE_DONE) {
                return fail();
            }
        }
        for (const auto &row : rows) {
            Use use(table.write);
            bindText(table.write, 1, m_keys.keyOf(row.second));
            sqlite3_bind_int64(table.write, 2, row.first);
            if (sqlite3_step(table.write) != SQLITE_DONE) {
                return fail();
            }
        }
    }
    return DSC_OK;
}

int DeviceStore::prepareAll()
{
    const std::string record = kRecordColumns;
    const struct
    {
        sqlite3_stmt **stmt;
        std::string sql;
    } all[] = {
        {&m_byId, record + "WHERE c.id = ?1"},
        {&m_markRead, "UPDATE calls SET unread = 0 WHERE id = ?1"},
        {&m_delete, "DELETE FROM calls WHERE id = ?1"},
        {&m_exists, "SELECT 1 FROM calls WHERE id = ?1"},
        // The table is walked in id order (the "+" keeps SQLite off the kind's index, which
        // clearKind drops first anyway): deleting a kind's rows in the index's order visits
        // the table's pages at random, 2 s instead of 1 s for a third of 1,000,000 calls.
        {&m_clear, "DELETE FROM calls WHERE +kind = ?1"},
        {&m_otherKinds, "SELECT 1 FROM calls WHERE kind < ?1 OR kind > ?1 LIMIT 1"},
        {&m_clearAll, "DELETE FROM calls"},
        {&m_insert, "INSERT INTO calls (kind, unread, number, start, end, media, match_key)"
                    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"},
        {&m_update, "UPDATE calls SET kind = ?1, unread = ?2, number = ?3, start = ?4,"
                    " end = ?5, media = ?6, match_key = ?7 WHERE id = ?8"},
        {&m_countAll, "SELECT COUNT(*) FROM calls"},
        {&m_countUnreadAll, "SELECT COUNT(*) FROM calls WHERE unread <> 0"},
        {&m_unread, "SELECT unread FROM calls WHERE id = ?1"},
        {&m_setContact, "INSERT INTO contacts (number, name, match_key) VALUES (?1, ?2, ?3)"
                        " ON CONFLICT (number) DO UPDATE SET name = excluded.name,"
                        " match_key = excluded.match_key"},
        {&m_removeContact, "DELETE FROM contacts WHERE number = ?1"},
        {&m_contact, "SELECT name FROM contacts WHERE number = ?1"},
        // The index by key holds the names: the entries for a key come in the order of their
        // numbers without a visit to the table.
        {&m_named, "SELECT number, name FROM contacts INDEXED BY contacts_named"
                   " WHERE match_key = ?1 ORDER BY number"},
        {&m_phoneBookRows, "SELECT match_key, number, name FROM contacts INDEXED BY"
                           " contacts_named ORDER BY match_key, number"},
        {&m_setMeta, "INSERT INTO meta (key, value) VALUES (?1, ?2)"
                     " ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&m_meta, "SELECT value FROM meta WHERE key = ?1"},
        {&m_callNumbers, "SELECT id, number FROM calls"},
        {&m_setCallKey, "UPDATE calls SET match_key = ?1 WHERE id = ?2"},
        {&m_contactNumbers, "SELECT rowid, number FROM contacts"},
        {&m_setContactKey, "UPDATE contacts SET match_key = ?1 WHERE rowid = ?2"},
    };
    const auto prepare = [this](sqlite3_stmt **stmt, const std::string &sql) {
        if (sqlite3_prepare_v3(m_db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr)
            != SQLITE_OK) {
            return false;
        }
        m_statements.push_back(*stmt);
        return true;
    };
    for (const auto &entry : all) {
        if (!prepare(entry.stmt, entry.sql)) {
            return fail();
        }
    }
    // The kind is written into these statements: SQLite uses a kind's own index only for a
    // statement that names that kind.
    for (int kind = 0; kind < 3; ++kind) {
        const std::string is = "kind = " + std::to_string(kind);
        if (!prepare(&m_list[kind], record + "WHERE c." + is + " ORDER BY c.start DESC, c.id DESC")
            || !prepare(&m_countKind[kind], "SELECT COUNT(*) FROM calls WHERE " + is)
            || !prepare(&m_countUnreadKind[kind],
                        "SELECT COUNT(*) FROM calls WHERE " + is + " AND unread <> 0")) {
            return fail();
        }
    }
    return DSC_OK;
}

void DeviceStore::close()
{
    endReadSnapshot();
    if (m_db && (m_runOpen || !m_owedRun.empty())) {
        finishRun(false); // when it fails they stay in the log for the next open
    }
    m_run.close();
    m_owedRun.clear();
    m_runOpen = false;
    for (sqlite3_stmt *s : m_statements) {
        sqlite3_finalize(s);
    }
    m_statements.clear();
    dropPhoneBook();
    if (m_db) {
        // The journal goes back into the file and the file back to the rollback journal, so
        // a closed database is one self-contained file that readers open without writing.
        // Another connection still reading keeps it in write-ahead mode; nothing is lost.
        if (!m_readOnly && m_lockFd >= 0) {
            sqlite3_busy_timeout(m_db, 0); // a reader present: no point in waiting for it
            sqlite3_exec(m_db, "PRAGMA journal_mode=DELETE;", nullptr, nullptr, nullptr);
        }
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    for (int *fd : {&m_fileFd, &m_lockFd}) {
        if (*fd >= 0) {
            ::close(*fd); // releases the writer lock
            *fd = -1;
        }
    }
    m_readOnly = false;
    m_transaction = false;
    m_journalFrames = 0;
    m_journalWal = false;
}

void DeviceStore::beginReadSnapshot()
{
    if (!m_db || m_readOnly || m_lockFd < 0) {
        return;
    }
    // A failed statement may have rolled the transaction back already.
    if (m_snapshot && !sqlite3_get_autocommit(m_db)) {
        return;
    }
    m_snapshot = sqlite3_get_autocommit(m_db)
                 && sqlite3_exec(m_db, "BEGIN DEFERRED;", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void DeviceStore::endReadSnapshot()
{
    if (!m_snapshot) {
        return;
    }
    m_snapshot = false;
    if (m_db && !sqlite3_get_autocommit(m_db)) {
        sqlite3_exec(m_db, "COMMIT;", nullptr, nullptr, nullptr); // writes nothing: it only read
    }
}

int DeviceStore::begin()
{
    if (const int owed = commitRun()) {
        return owed;
    }
    const int status = exec("BEGIN IMMEDIATE;");
    m_transaction = status == DSC_OK;
    return endWrite(status);
}

int DeviceStore::commit()
{
    const int status = exec("COMMIT;");
    if (status != DSC_OK) {
        rollback(); // a failed COMMIT may leave the transaction open
    }
    m_transaction = false;
    return endWrite(status);
}

void DeviceStore::rollback()
{
    if (!sqlite3_get_autocommit(m_db)) {
        sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    m_transaction = false;
}

int DeviceStore::endWrite(int status)
{
    if (m_transaction) {
        return status; // the caller's commit or rollback ends it
    }
    // A failed step, RELEASE or COMMIT (a full disk, an I/O error) may leave SQLite's
    // transaction open. Every later change would then answer success inside it and be gone
    // at close, so what is open is rolled back and the change answers failure.
    if (!sqlite3_get_autocommit(m_db)) {
        std::fprintf(stderr, "devservice: a failed change left its transaction open; it was"
                             " rolled back\n");
        sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
        if (status == DSC_OK) {
            status = DSC_ERR_DATABASE;
        }
    }
    assert(sqlite3_get_autocommit(m_db) && "every write ends in autocommit");
    if (status == DSC_OK) {
        notifyChange(false);
    }
    return status;
}

void DeviceStore::notifyChange(bool runOwed)
{
    if (m_changeNotify) {
        m_changeNotify(runOwed);
    }
}

void DeviceStore::checkpoint()
{
    // A read transaction of this connection would hold the journal's frames back.
    endReadSnapshot();
    if (m_db && !m_readOnly) {
        commitRun();
        sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
}

int DeviceStore::listByKind(int kind, std::vector<_UTPS_ST_CALL_LOG> &out)
{
    if (kind < 0 || kind > 2) {
        return DSC_ERR_INVALID_ARG;
    }
    sqlite3_stmt *list = m_list[kind];
    Use use(list);
    int rc;
    long skipped = 0;
    _UTPS_ST_CALL_LOG record;
    while ((rc = sqlite3_step(list)) == SQLITE_ROW) {
        if (!readRecord(list, record)) {
            ++skipped;
            continue;
        }
        const int status = nameOf(list, record);
        if (status != DSC_OK) {
            return status;
        }
        out.push_back(record);
    }
    if (skipped > 0) {
        std::fprintf(stderr,
                     "devservice: %ld calls of kind %d left out: their ids do not fit the"
                     " SDK's 32-bit id\n",
                     skipped, kind);
    }
    return rc == SQLITE_DONE ? DSC_OK : fail();
}

int DeviceStore::recordById(int id, _UTPS_ST_CALL_LOG &out)
{
    Use use(m_byId);
    sqlite3_bind_int(m_byId, 1, id);
    const int rc = sqlite3_step(m_byId);
    if (rc == SQLITE_ROW) {
        return readRecord(m_byId, out) ? nameOf(m_byId, out) : DSC_ERR_NOT_FOUND;
    }
    return rc == SQLITE_DONE ? DSC_ERR_NOT_FOUND : fail();
}

int DeviceStore::nameOf(sqlite3_stmt *call, _UTPS_ST_CALL_LOG &out)
{
    // Of several entries for one party (the same key), the one written exactly as the call's
    // number wins, then the first by its number, so a name never depends on the order of rows.
    const std::string_view key = textOf(call, 7);
    const std::string_view dialled = textOf(call, 3);
    std::string name;
    if (!m_readOnly && !m_transaction) {
        if (!m_phoneBookLoaded) {
            if (const int status = loadPhoneBook()) {
                return status;
            }
        }
        std::string_view found;
        if (m_phoneBook.nameFor(key, dialled, &found)) {
            name = found;
        }
    } else {
        // One search in the index by key finds them all.
        Use use(m_named);
        sqlite3_bind_text(m_named, 1, key.data(), int(key.size()), SQLITE_STATIC);
        bool first = true;
        int rc;
        while ((rc = sqlite3_step(m_named)) == SQLITE_ROW) {
            const bool exact = textOf(m_named, 0) == dialled;
            if (first || exact) {
                name = columnText(m_named, 1);
            }
            first = false;
            if (exact) {
                break;
            }
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            return fail();
        }
    }
    fillField(out.name, UTPS_CALLLOG_NAME_UNITS, utf8ToUtf16(name));
    return DSC_OK;
}

int DeviceStore::loadPhoneBook()
{
    dropPhoneBook();
    Use use(m_phoneBookRows);
    int rc;
    while ((rc = sqlite3_step(m_phoneBookRows)) == SQLITE_ROW) {
        m_phoneBook.add(textOf(m_phoneBookRows, 0), textOf(m_phoneBookRows, 1),
                        textOf(m_phoneBookRows, 2));
    }
    if (rc != SQLITE_DONE) {
        const int status = fail();
        dropPhoneBook();
        return status;
    }
    m_phoneBook.index();
    m_phoneBookLoaded = true;
    return DSC_OK;
}

void DeviceStore::dropPhoneBook()
{
    m_phoneBook.clear();
    m_phoneBookLoaded = false;
}

int DeviceStore::markReadAlone(int id)
{
    Use use(m_markRead);
    sqlite3_bind_int(m_markRead, 1, id);
    if (sqlite3_step(m_markRead) != SQLITE_DONE) {
        return endWrite(fail());
    }
    return endWrite(sqlite3_changes(m_db) > 0 ? DSC_OK : DSC_ERR_NOT_FOUND);
}

int DeviceStore::markRead(int id)
{
    if (!m_run.isOpen() || m_transaction) {
        return markReadAlone(id);
    }
    // One commit per mark cost 40 us: 6 s for the 150,000 unread calls Ctrl+A marks in a
    // history of a million, where the run's entries and one commit take 0.75 s.
    return addToRun(id);
}

int DeviceStore::addToRun(int entry)
{
    int status = beginRun();
    if (status != DSC_OK) {
        return status;
    }
    if (!m_run.append(entry)) {
        std::fprintf(stderr, "devservice: cannot note a change in the run's log: %s\n",
                     std::strerror(errno));
        settleFailedRun();
        return DSC_ERR_DATABASE;
    }
    status = apply(entry);
    if (status != DSC_OK) {
        m_run.dropLast();
        settleFailedRun();
        return status;
    }
    m_owedRun.push_back(entry);
    notifyChange(true);
    return DSC_OK;
}

void DeviceStore::settleFailedRun()
{
    if (m_owedRun.empty()) {
        // Nothing else in the run: no write transaction waits open for the next change.
        if (!sqlite3_get_autocommit(m_db)) {
            sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
        }
        m_runOpen = false;
    } else if (sqlite3_get_autocommit(m_db)) {
        // SQLite rolled the whole run back: the changes before this one are applied again.
        m_runOpen = false;
        beginRun();
    }
}

int DeviceStore::apply(int entry)
{
    const int kind = RunLog::kindCleared(entry);
    if (kind > 2) {
        return DSC_ERR_INVALID_ARG;
    }
    if (kind >= 0) {
        return clearRows(kind, true);
    }
    Use use(m_markRead);
    sqlite3_bind_int(m_markRead, 1, entry);
    if (sqlite3_step(m_markRead) != SQLITE_DONE) {
        return fail();
    }
    return sqlite3_changes(m_db) > 0 ? DSC_OK : DSC_ERR_NOT_FOUND;
}

int DeviceStore::beginRun()
{
    if (m_runOpen && !sqlite3_get_autocommit(m_db)) {
        return DSC_OK;
    }
    m_runOpen = false;
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const int status = fail();
        if (!sqlite3_get_autocommit(m_db)) {
            sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
        }
        return status;
    }
    for (const int entry : m_owedRun) {
        const int status = apply(entry);
        // Each answered success against the state before it, which is the state again here.
        if (status != DSC_OK && status != DSC_ERR_NOT_FOUND) {
            if (!sqlite3_get_autocommit(m_db)) {
                sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
            }
            return status;
        }
    }
    m_runOpen = true;
    return DSC_OK;
}

int DeviceStore::commitRun()
{
    if (!m_db || m_transaction || (!m_runOpen && m_owedRun.empty())) {
        return DSC_OK;
    }
    return finishRun(true);
}

int DeviceStore::finishRun(bool reapply)
{
    int status = beginRun(); // a run rolled back underneath is applied again first
    if (status == DSC_OK) {
        // A long run rewrote most of the table's pages, which the idle checkpoint moves later.
        const AutoCheckpointOff autoCheckpointOff(m_db);
        status =
            sqlite3_exec(m_db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK ? DSC_OK : fail();
    }
    if (status == DSC_OK) {
        m_runOpen = false;
        m_owedRun.clear();
        if (!m_run.clear()) {
            std::fprintf(stderr, "devservice: cannot empty the run's log: %s\n",
                         std::strerror(errno));
        }
        notifyChange(false);
        return DSC_OK;
    }
    // The run stays owed in the log; the change that wanted it committed first is not made.
    if (!sqlite3_get_autocommit(m_db)) {
        sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
    }
    m_runOpen = false;
    if (reapply) {
        beginRun(); // this connection goes on reading them
    }
    return status;
}

int DeviceStore::deleteOne(int id)
{
    if (const int owed = commitRun()) {
        return owed;
    }
    Use use(m_delete);
    sqlite3_bind_int(m_delete, 1, id);
    if (sqlite3_step(m_delete) != SQLITE_DONE) {
        return endWrite(fail());
    }
    return endWrite(sqlite3_changes(m_db) > 0 ? DSC_OK : DSC_ERR_NOT_FOUND);
}

int DeviceStore::deleteMany(const int *ids, int count)
{
    // All or nothing: a caller told "deleted" must not find some of them still there. The
    // check is inside the transaction, so no other writer can come between it and the
    // deletion.
    int status = begin();
    if (status != DSC_OK) {
        return status;
    }
    for (int i = 0; i < count && status == DSC_OK; ++i) {
        Use use(m_exists);
        sqlite3_bind_int(m_exists, 1, ids[i]);
        const int rc = sqlite3_step(m_exists);
        status = rc == SQLITE_ROW ? DSC_OK : rc == SQLITE_DONE ? DSC_ERR_NOT_FOUND : fail();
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
    if (kind < 0 || kind > 2) {
        return DSC_ERR_INVALID_ARG;
    }
    if (m_run.isOpen() && !m_transaction) {
        // Clearing every list clears three kinds, each rewriting most pages of the table: in
        // one run they are written to the journal once, after the call returned.
        return addToRun(RunLog::clearOf(kind));
    }
    if (const int owed = commitRun()) {
        return owed;
    }
    return endWrite(clearRows(kind));
}

int DeviceStore::clearRows(int kind, bool undoneWithRun)
{
    int others = 0;
    {
        Use use(m_otherKinds);
        sqlite3_bind_int(m_otherKinds, 1, kind);
        const int rc = sqlite3_step(m_otherKinds);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            return fail();
        }
        others = rc == SQLITE_ROW;
    }
    // A clear rewrites most pages of a long history, and SQLite would copy them into the
    // database and sync it inside this call (half of its time at a million calls); the idle
    // checkpoint does that instead, about a second later.
    const AutoCheckpointOff autoCheckpointOff(m_db);
    if (!others) {
        // The kind holds every call left: SQLite empties the table without visiting its rows
        // (0.16 s against 1 s for 330,000 calls); ids still never come back.
        Use use(m_clearAll);
        return sqlite3_step(m_clearAll) == SQLITE_DONE ? DSC_OK : fail();
    }
    // The kind's rows lie among the others' in id order, so taking their entries out of the
    // kind's index one at a time walks it at random: most of the clear (1.4 s of 2 s for
    // 400,000 of 1,000,000 calls). Dropping the index frees its pages whole, and made again
    // it holds nothing. All under one savepoint: a failure leaves the calls and the index
    // as they were. In a run, whose own rollback undoes a failed clear (the changes before it
    // are applied again), the savepoint's copy of every page the clear changes is not needed:
    // a fifth of the clear's time at a million calls.
    const bool savepoint = !undoneWithRun;
    int status = savepoint ? exec("SAVEPOINT clear_kind;") : DSC_OK;
    if (status != DSC_OK) {
        return status;
    }
    status = exec(kDropKindIndex[kind]);
    if (status == DSC_OK) {
        Use use(m_clear);
        sqlite3_bind_int(m_clear, 1, kind);
        if (sqlite3_step(m_clear) != SQLITE_DONE) {
            status = fail();
        }
    }
    if (status == DSC_OK) {
        status = exec(kKindIndex[kind]);
    }
    if (status == DSC_OK && savepoint) {
        status = exec("RELEASE clear_kind;");
    }
    if (status != DSC_OK && !sqlite3_get_autocommit(m_db)) {
        sqlite3_exec(m_db, savepoint ? "ROLLBACK TO clear_kind; RELEASE clear_kind;" : "ROLLBACK;",
                     nullptr, nullptr, nullptr);
    }
    return status;
}

int DeviceStore::insertRow(const CallRow &row, int *outId, bool ownTransaction)
{
    // Alone, the row goes in under a savepoint: when its id turns out too large for the SDK,
    // it is taken out again and the call answers failure with nothing stored. In a batch the
    // caller's transaction does the same for all rows.
    int status = ownTransaction ? exec("SAVEPOINT add_call;") : DSC_OK;
    if (status != DSC_OK) {
        return status;
    }
    sqlite3_int64 id = 0;
    {
        Use use(m_insert);
        bindRow(m_insert, row, m_keys.keyOf(row.number));
        if (sqlite3_step(m_insert) != SQLITE_DONE) {
            status = fail();
        } else {
            id = sqlite3_last_insert_rowid(m_db);
        }
    }
    if (status == DSC_OK && (id <= 0 || id > INT_MAX)) {
        std::fprintf(stderr, "devservice: call ids exhausted (next id %lld)\n",
                     static_cast<long long>(id));
        status = DSC_ERR_DATABASE;
    }
    if (status != DSC_OK) {
        if (ownTransaction) {
            sqlite3_exec(m_db, "ROLLBACK TO add_call; RELEASE add_call;", nullptr, nullptr,
                         nullptr);
        }
        return status;
    }
    if (ownTransaction) {
        status = exec("RELEASE add_call;");
    }
    if (status == DSC_OK && outId) {
        *outId = int(id);
    }
    return status;
}

int DeviceStore::insert(const CallRow &row, int *outId)
{
    if (const int owed = commitRun()) {
        return owed;
    }
    return endWrite(insertRow(row, outId, true));
}

int DeviceStore::insertMany(const std::vector<CallRow> &rows)
{
    int status = begin();
    if (status != DSC_OK) {
        return status;
    }
    for (const CallRow &row : rows) {
        status = insertRow(row, nullptr, false);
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

int DeviceStore::update(int id, const CallRow &row)
{
    if (const int owed = commitRun()) {
        return owed;
    }
    Use use(m_update);
    bindRow(m_update, row, m_keys.keyOf(row.number));
    sqlite3_bind_int(m_update, 8, id);
    if (sqlite3_step(m_update) != SQLITE_DONE) {
        return endWrite(fail());
    }
    return endWrite(sqlite3_changes(m_db) > 0 ? DSC_OK : DSC_ERR_NOT_FOUND);
}

int DeviceStore::countCalls(int kind, int *count)
{
    if (kind > 2) {
        return DSC_ERR_INVALID_ARG;
    }
    sqlite3_stmt *s = kind < 0 ? m_countAll : m_countKind[kind];
    Use use(s);
    if (sqlite3_step(s) != SQLITE_ROW) {
        return fail();
    }
    *count = sqlite3_column_int(s, 0);
    return DSC_OK;
}

int DeviceStore::countUnread(int kind, int *count)
{
    if (kind > 2) {
        return DSC_ERR_INVALID_ARG;
    }
    sqlite3_stmt *s = kind < 0 ? m_countUnreadAll : m_countUnreadKind[kind];
    Use use(s);
    if (sqlite3_step(s) != SQLITE_ROW) {
        return fail();
    }
    *count = sqlite3_column_int(s, 0);
    return DSC_OK;
}

int DeviceStore::unreadFlag(int id, int *unread)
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

int DeviceStore::setContact(const std::string &number, const std::string &name)
{
    if (const int owed = commitRun()) {
        return owed;
    }
    sqlite3_stmt *s = name.empty() ? m_removeContact : m_setContact;
    Use use(s);
    bindText(s, 1, number);
    if (!name.empty()) {
        bindText(s, 2, name);
        bindText(s, 3, m_keys.keyOf(number));
    }
    const int status = endWrite(sqlite3_step(s) == SQLITE_DONE ? DSC_OK : fail());
    if (status == DSC_OK) {
        // Read whole again when next needed: a changed phone book is followed by a refresh
        // that asks about every call anyway.
        dropPhoneBook();
    }
    return status;
}

int DeviceStore::contact(const std::string &number, std::string &name)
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

int DeviceStore::setMeta(const std::string &key, const std::string &value)
{
    if (const int owed = commitRun()) {
        return owed;
    }
    Use use(m_setMeta);
    bindText(m_setMeta, 1, key);
    bindText(m_setMeta, 2, value);
    return endWrite(sqlite3_step(m_setMeta) == SQLITE_DONE ? DSC_OK : fail());
}

int DeviceStore::meta(const std::string &key, std::string &value)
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
