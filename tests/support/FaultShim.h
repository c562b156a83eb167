// A library that fails the file system calls of its process on demand, as a full disk or a
// failing one would: write, pwrite and writev (ENOSPC, EIO), space taken ahead with fallocate
// (as a write), fsync and fdatasync, and rename in all its forms. Linked into a test (or
// preloaded), its definitions come before the C library's, so SQLite's and Qt's calls go
// through it too. Only calls on files whose path contains the armed text are counted and
// failed.
#ifndef FAULTSHIM_H
#define FAULTSHIM_H

#ifdef __cplusplus
extern "C" {
#endif

enum FaultShimOperation { FAULTSHIM_WRITE = 0, FAULTSHIM_SYNC = 1, FAULTSHIM_RENAME = 2 };

/* From now on the calls of operation on matching files are counted; the first skip of them
 * pass, the next count (-1: all) fail with error (errno). */
__attribute__((visibility("default"))) void faultshim_arm(int operation, int error, long skip,
                                                          long count, const char *pathPart);
/* Every call passes again (the disk has room again); the counts stay readable. */
__attribute__((visibility("default"))) void faultshim_disarm(void);
/* Calls of the armed operation on matching files since faultshim_arm, and how many failed. */
__attribute__((visibility("default"))) long faultshim_calls(void);
__attribute__((visibility("default"))) long faultshim_failed(void);

#ifdef __cplusplus
}
#endif

#endif /* FAULTSHIM_H */
