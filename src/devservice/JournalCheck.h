// Checks of the files beside a device database, made before SQLite sees them: whether the
// write-ahead journal PATH-wal belongs to the database file PATH, and whether it holds
// committed changes that SQLite could not read back. SQLite itself replays any journal it
// finds next to a file, and silently stops at the first frame it cannot read.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace devservice {

// What a write-ahead journal holds, read the way SQLite reads it.
struct JournalScan
{
    enum class Verdict {
        None,    // no journal, or one without any change in it
        Intact,  // every committed change in it can be read
        Damaged, // it holds committed changes that cannot be read
    };
    Verdict verdict = Verdict::None;
    long committedFrames = 0; // frames SQLite takes from it (up to its last readable commit)
    std::string detail;       // for a damaged one: where
};
JournalScan scanJournal(const std::string &walPath);

// The identity the device service gives a database file: a random number in the file header's
// application id, given when the file is first opened for writing (0: none yet, or the file
// cannot be read as a database).
uint32_t databaseIdentity(const std::string &path);

// Which database the journal at a path belongs to, as the last writer of the path recorded it
// in the path's lock file before the journal was started.
struct JournalOwner
{
    uint32_t identity = 0;
    dev_t device = 0;
    ino_t inode = 0;
};
bool readJournalOwner(int lockFd, JournalOwner *owner);
bool writeJournalOwner(int lockFd, const JournalOwner &owner);

// Renames from to the first free name of base, base-2, base-3 ... without ever replacing a
// file or following a link in the way; the name used is in movedTo.
bool renameAside(const std::string &from, const std::string &base, std::string *movedTo);

} // namespace devservice
