// The device service over an arbitrary database file: whatever the bytes, opening answers one
// of its statuses (with a reason when it refuses), the lists it hands out are consistent with
// each other and with the by-id lookup, and deleting one call removes that call and no other.

#include "FuzzSupport.h"

#include <devservice/devservice_control.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string &databasePath()
{
    // The folder is made on the first call and reused for the life of the process. mkdtemp
    // rewrites the X's in place, hence the writable array, and gives each process a folder of its
    // own.
    static const std::string path = [] {
        char folder[] = "/tmp/fuzz_devicedb.XXXXXX";
        if (!mkdtemp(folder))
            FuzzSupport::fail("a private folder for the database file");
        return std::string(folder) + "/device.db";
    }();
    return path;
}

// The suffixes are those of SQLite's side files; one left from an earlier input could be taken as
// belonging to the next. A file that does not exist is no error, as the result of remove is
// dropped.
void removeFiles(const std::string &path)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        std::remove((path + suffix).c_str());
}

struct Listed
{
    int id;
    int kind;
};

std::vector<Listed> readLists()
{
    std::vector<Listed> all;
    // Shared by the three kinds, so an id repeated in another list fails as well.
    std::set<int> seen;
    for (int kind = 0; kind < 3; ++kind) {
        _UTPS_ST_CALL_LOG *logs = nullptr;
        // Starts negative so that a successful call which leaves the count unset is caught.
        int count = -1;
        const int status = UTPS_CallLogSrv_GetCallLogByType(kind, &logs, &count);
        FuzzSupport::check(status != DSC_OK || count >= 0, "a list has a count");
        FuzzSupport::check(status != DSC_OK || count == 0 || logs, "a counted list has records");
        for (int i = 0; status == DSC_OK && i < count; ++i) {
            FuzzSupport::check(logs[i].callKind == kind, "a list holds its own kind");
            FuzzSupport::check(seen.insert(logs[i].id).second, "an id is listed once");
            all.push_back({logs[i].id, kind});
        }
        // This also runs after a failed query, so the release must answer DSC_OK for whatever the
        // pointer then holds, including null if the query left it untouched.
        FuzzSupport::check(UTPS_CallLogSrv_ReleaseCallLog(logs) == DSC_OK, "a list is released");
    }
    return all;
}

// Deletes calls, so it needs the database open for writing. Each deletion is judged by comparing
// the lists read before it with those read after it.
void exercise()
{
    std::vector<Listed> calls = readLists();
    for (std::size_t i = 0; i < calls.size() && i < 8; ++i) {
        _UTPS_ST_CALL_LOG record;
        FuzzSupport::check(UTPS_CallLogSrv_GetCallLogByID(calls[i].id, &record) == DSC_OK,
                           "a listed call is found by its id");
        FuzzSupport::check(record.id == calls[i].id && record.callKind == calls[i].kind,
                           "the lookup answers the listed call");
    }
    if (calls.empty())
        return;
    // One deletion: that call goes, every other stays.
    const int status = UTPS_CallLogSrv_DelCallLog(calls.front().id);
    const std::vector<Listed> after = readLists();
    if (status == DSC_OK) {
        FuzzSupport::check(after.size() + 1 == calls.size(), "one deletion removes one call");
        for (const Listed &l : after)
            FuzzSupport::check(l.id != calls.front().id, "the deleted call is gone");
    } else {
        FuzzSupport::check(after.size() == calls.size(), "a refused deletion removes nothing");
    }
    // Several at once, all or nothing.
    std::vector<int> ids;
    for (std::size_t i = 0; i < after.size() && i < 3; ++i)
        ids.push_back(after[i].id);
    if (!ids.empty()) {
        const int many = UTPS_CallLogSrv_DeleteMutiRecord(ids.data(), int(ids.size()));
        const std::vector<Listed> rest = readLists();
        // With four calls listed and three ids passed, one call must remain on success and four on
        // refusal.
        FuzzSupport::check(rest.size() == after.size() - (many == DSC_OK ? ids.size() : 0),
                           "deleting several is all or nothing");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string &path = databasePath();
    removeFiles(path);
    if (std::FILE *f = std::fopen(path.c_str(), "wb")) {
        const bool written = size == 0 || std::fwrite(data, 1, size, f) == size;
        std::fclose(f);
        if (!written)
            return 0;
    } else {
        return 0;
    }

    // The read-only pass comes first, while the file still holds the input as written; the
    // writable pass may delete calls from it.
    for (const bool readOnly : {true, false}) {
        const int status = readOnly ? DSC_OpenReadOnly(path.c_str()) : DSC_Open(path.c_str());
        if (status != DSC_OK) {
            FuzzSupport::check(status == DSC_ERR_CORRUPT || status == DSC_ERR_DATABASE,
                               "a refused file answers damaged or database error");
            // Zeroed, so a reason that was never written is an empty string and fails the check
            // below.
            char reason[512] = {};
            DSC_OpenError(reason, int(sizeof reason));
            FuzzSupport::check(std::strstr(reason, path.c_str()) != nullptr,
                               "a refusal names the file");
            // A refused open is not followed by a close, and a refusal in read-only mode still
            // lets the writable mode be tried.
            continue;
        }
        if (readOnly) {
            readLists();
        } else {
            exercise();
        }
        FuzzSupport::check(DSC_Close() == DSC_OK, "an open database closes");
    }
    removeFiles(path);
    return 0;
}
