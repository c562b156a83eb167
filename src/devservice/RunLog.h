// The changes of a run, kept in PATH-run until the run's transaction is committed. Read marks
// (Ctrl+A on a long list marks every unread call, one call each) and clears share one
// transaction instead of committing each; each change is written here before its call
// returns, so it survives the process being killed, and the next open for writing applies
// what a killed process left. The file is mapped into memory: an entry is a store into the
// page cache, a twentieth of a system call's cost; its space is taken from the disk ahead, so
// a full disk fails the change that needs more, never a store. Like the journal, the file
// belongs to one database file: it names the file's identity, device and inode, and a log
// beside another file is kept aside unread.
#pragma once

#include "JournalCheck.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace devservice {

class RunLog
{
public:
    RunLog() = default;
    ~RunLog();
    RunLog(const RunLog &) = delete;
    RunLog &operator=(const RunLog &) = delete;

    // Reads what the log of databasePath holds for owner's file into left (entries in the
    // order they were made) and goes on appending to it. A log of another file is moved aside
    // unread (said on stderr); a missing one is made at the first append. False, with error
    // set, when the log cannot be read or moved aside.
    bool open(const std::string &databasePath, const JournalOwner &owner, std::vector<int> *left,
              std::string *error);
    bool isOpen() const { return !m_path.empty(); }

    // One change: a call's id (read mark) or clearOf(kind); false when there was no room for
    // it (errno says why), and then nothing of it is in the log.
    bool append(int entry);
    static int clearOf(int kind) { return -1 - kind; }
    static int kindCleared(int entry) { return entry < 0 ? -1 - entry : -1; }
    // Takes the last append back (its change failed after all).
    void dropLast();
    // Every change in the log is committed in the database: the log is emptied.
    bool clear();
    // Ends the log; its file is removed when it holds nothing.
    void close();

private:
    bool reserve(std::size_t bytes);
    void writeHeader();

    std::string m_path;
    JournalOwner m_owner;
    int m_fd = -1;
    char *m_map = nullptr;
    std::size_t m_mapped = 0;  // bytes of the file mapped, all of its length
    bool m_headed = false;     // the header is in the file
    uint32_t m_generation = 0; // the records of this generation are the run; clear moves it on
    std::size_t m_count = 0;   // records of this generation
};

} // namespace devservice
