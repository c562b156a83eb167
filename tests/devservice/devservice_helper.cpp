// A second process on a device database, for the tests that need one: it opens the file,
// does one thing and reports it on stdout, one line per fact ("status 0", "error ...",
// "done 0", "id 7"), so the test can act on it while this process is still alive.
//   devservice_helper open PATH            try to open, report, close, exit with the status
//   devservice_helper hold PATH            open, report, keep it open until stdin closes
//   devservice_helper CHANGE PATH ARGS...  open, make the change, report, then wait to be
//                                          killed (the change must survive that)
// CHANGE is one of: mark ID, delete ID, deletemany ID,ID..., add KIND NUMBER, addmany COUNT
// (that many calls, one commit each), contact NUMBER NAME, readmark ID (every call read by id
// first, then ID marked read), readclear KIND (the same, then the kind cleared), markrun (every
// unread call marked read one by one, as Ctrl+A does, reported as "marked ID" after each call
// returned, over and over until killed)
#include "devservice/devservice_control.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

void say(const char *key, const std::string &value)
{
    std::printf("%s %s\n", key, value.c_str());
    std::fflush(stdout);
}

int openReported(const char *path)
{
    const int status = DSC_Open(path);
    char error[1024] = {};
    DSC_OpenError(error, sizeof error);
    say("pid", std::to_string(getpid()));
    say("error", error);
    say("status", std::to_string(status));
    return status;
}

// Reads every stored call by its id, as a phone book refresh does.
void readEveryCall()
{
    for (int kind = 0; kind < 3; ++kind) {
        _UTPS_ST_CALL_LOG *logs = nullptr;
        int n = 0;
        if (UTPS_CallLogSrv_GetCallLogByType(kind, &logs, &n) != 0) {
            continue;
        }
        for (int i = 0; i < n; ++i) {
            _UTPS_ST_CALL_LOG record;
            UTPS_CallLogSrv_GetCallLogByID(logs[i].id, &record);
        }
        UTPS_CallLogSrv_ReleaseCallLog(logs);
    }
}

int change(const std::string &what, char **args, int count)
{
    if (what == "mark" && count == 1) {
        return UTPS_CallLogSrv_UpdateCallLogReadStatus(std::atoi(args[0]));
    }
    if (what == "readmark" && count == 1) {
        readEveryCall();
        return UTPS_CallLogSrv_UpdateCallLogReadStatus(std::atoi(args[0]));
    }
    if (what == "readclear" && count == 1) {
        readEveryCall();
        return UTPS_CallLogSrv_ClearCallLogByType(std::atoi(args[0]));
    }
    if (what == "markrun" && count == 0) {
        std::vector<int> unread;
        for (int kind = 0; kind < 3; ++kind) {
            _UTPS_ST_CALL_LOG *logs = nullptr;
            int n = 0;
            if (UTPS_CallLogSrv_GetCallLogByType(kind, &logs, &n) == 0) {
                for (int i = 0; i < n; ++i) {
                    if (logs[i].unread) {
                        unread.push_back(logs[i].id);
                    }
                }
            }
            UTPS_CallLogSrv_ReleaseCallLog(logs);
        }
        for (;;) {
            for (int id : unread) {
                const int status = UTPS_CallLogSrv_UpdateCallLogReadStatus(id);
                if (status != 0) {
                    return status;
                }
                say("marked", std::to_string(id));
            }
        }
    }
    if (what == "delete" && count == 1) {
        return UTPS_CallLogSrv_DelCallLog(std::atoi(args[0]));
    }
    if (what == "deletemany" && count == 1) {
        std::vector<int> ids;
        for (char *p = args[0]; *p;) {
            ids.push_back(int(std::strtol(p, &p, 10)));
            if (*p == ',') {
                ++p;
            }
        }
        return UTPS_CallLogSrv_DeleteMutiRecord(ids.data(), int(ids.size()));
    }
    if (what == "add" && count == 2) {
        int id = -1;
        const int status =
            DSC_AddCall(std::atoi(args[0]), 1, args[1], 1700000000u, 1700000030, 0, &id);
        say("id", std::to_string(id));
        return status;
    }
    if (what == "addmany" && count == 1) {
        int status = DSC_OK;
        for (int i = 0, n = std::atoi(args[0]); i < n && status == DSC_OK; ++i) {
            const std::string number = "+4930" + std::to_string(500000 + i);
            status = DSC_AddCall(i % 3, 0, number.c_str(), 1700001000u + unsigned(i), 1700001030, 0,
                                 nullptr);
        }
        return status;
    }
    if (what == "contact" && count == 2) {
        return DSC_SetContact(args[0], args[1], 0);
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s COMMAND PATH [ARGS...]\n", argv[0]);
        return 64;
    }
    const std::string command = argv[1];
    const char *path = argv[2];
    const int status = openReported(path);
    if (command == "open") {
        if (status == DSC_OK) {
            DSC_Close();
        }
        return status;
    }
    if (status != DSC_OK) {
        return status;
    }
    if (command == "hold") {
        char line[64];
        while (std::fgets(line, sizeof line, stdin)) {
        }
        DSC_Close();
        return 0;
    }
    const int done = change(command, argv + 3, argc - 3);
    say("done", std::to_string(done));
    for (;;) {
        pause(); // the test kills this process here
    }
}
