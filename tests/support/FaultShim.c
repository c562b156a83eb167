/*
 * Defines file system functions under their C library names, decides for each call whether it
 * should fail, and otherwise forwards it to the next definition of that name. The descriptor-based
 * wrappers go through fdFails, which finds the path, and the renaming ones call shouldFail
 * directly. One armed rule, shared by all threads under g_lock, holds the operation, error, range
 * and path text. _GNU_SOURCE has to come before the includes, since it makes RTLD_NEXT and
 * fallocate available.
 */
#define _GNU_SOURCE
#include "FaultShim.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <string.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

/* Keeps the symbols visible under a hidden-visibility build; a hidden wrapper would not take the
   place of the C library's function. */
#define EXPORT __attribute__((visibility("default")))

static pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
static volatile int g_armed;
/* Matches none of the FaultShimOperation values until the first arm. */
static int g_operation = -1;
static int g_error;
static long g_skip;
static long g_count;
static long g_calls;
static long g_failed;
static char g_pathPart[512];

/* Replaces the previous rule, so only one operation can be armed at a time, and restarts both
   counters. A null pathPart matches every path, and text beyond 511 characters is cut off. */
void faultshim_arm(int operation, int error, long skip, long count, const char *pathPart)
{
    pthread_mutex_lock(&g_lock);
    g_operation = operation;
    g_error = error;
    g_skip = skip;
    g_count = count;
    g_calls = 0;
    g_failed = 0;
    snprintf(g_pathPart, sizeof g_pathPart, "%s", pathPart ? pathPart : "");
    g_armed = 1;
    pthread_mutex_unlock(&g_lock);
}

void faultshim_disarm(void)
{
    pthread_mutex_lock(&g_lock);
    g_armed = 0;
    pthread_mutex_unlock(&g_lock);
}

long faultshim_calls(void)
{
    pthread_mutex_lock(&g_lock);
    const long calls = g_calls;
    pthread_mutex_unlock(&g_lock);
    return calls;
}

long faultshim_failed(void)
{
    pthread_mutex_lock(&g_lock);
    const long failed = g_failed;
    pthread_mutex_unlock(&g_lock);
    return failed;
}

/* Whether this call fails; errno is set when it does. */
static int shouldFail(int operation, const char *path)
{
    /* Read without the lock so that unarmed calls go straight on; it is checked again under the
       lock because a disarm may come in between. */
    if (!g_armed || !path) {
        return 0;
    }
    int fail = 0;
    int error = 0;
    pthread_mutex_lock(&g_lock);
    if (g_armed && operation == g_operation && strstr(path, g_pathPart)) {
        /* Counts passing calls too. With skip 2 and count 3, calls 0 and 1 pass, 2 to 4 fail and 5
           passes again. A negative count has no upper end. */
        const long index = g_calls++;
        if (index >= g_skip && (g_count < 0 || index < g_skip + g_count)) {
            fail = 1;
            error = g_error;
            ++g_failed;
        }
    }
    pthread_mutex_unlock(&g_lock);
    if (fail) {
        errno = error;
    }
    return fail;
}

/* Recovers the path from the descriptor's link in /proc, so the armed text is compared with the
   resolved path, not the one given to open. A descriptor whose link cannot be read is never
   failed. */
static int fdFails(int operation, int fd)
{
    if (!g_armed) {
        return 0;
    }
    char link[64];
    char path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    /* readlink adds no terminator, so one byte is kept free for it. */
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) {
        return 0;
    }
    path[n] = '\0';
    return shouldFail(operation, path);
}

/* RTLD_NEXT searches after this library. Calling the function by its plain name would enter the
   wrapper again. */
#define REAL(name, type) ((type)dlsym(RTLD_NEXT, name))

EXPORT ssize_t write(int fd, const void *buffer, size_t size)
{
    if (fdFails(FAULTSHIM_WRITE, fd)) {
        return -1;
    }
    return REAL("write", ssize_t(*)(int, const void *, size_t))(fd, buffer, size);
}

EXPORT ssize_t pwrite(int fd, const void *buffer, size_t size, off_t offset)
{
    if (fdFails(FAULTSHIM_WRITE, fd)) {
        return -1;
    }
    return REAL("pwrite", ssize_t(*)(int, const void *, size_t, off_t))(fd, buffer, size, offset);
}

/* Code built for 64-bit file offsets calls this name, so pwrite alone would miss it. */
EXPORT ssize_t pwrite64(int fd, const void *buffer, size_t size, off_t offset)
{
    if (fdFails(FAULTSHIM_WRITE, fd)) {
        return -1;
    }
    return REAL("pwrite64", ssize_t(*)(int, const void *, size_t, off_t))(fd, buffer, size, offset);
}

EXPORT ssize_t writev(int fd, const struct iovec *vector, int count)
{
    if (fdFails(FAULTSHIM_WRITE, fd)) {
        return -1;
    }
    return REAL("writev", ssize_t(*)(int, const struct iovec *, int))(fd, vector, count);
}

/* Space taken ahead of writes fails on a full disk as a write does. */
EXPORT int posix_fallocate(int fd, off_t offset, off_t length)
{
    if (fdFails(FAULTSHIM_WRITE, fd)) {
        /* posix_fallocate reports failure by returning the error number instead of -1; shouldFail
           has just put it in errno. */
        return errno;
    }
    return REAL("posix_fallocate", int (*)(int, off_t, off_t))(fd, offset, length);
}

EXPORT int posix_fallocate64(int fd, off_t offset, off_t length)
{
    if (fdFails(FAULTSHIM_WRITE, fd)) {
        return errno;
    }
    return REAL("posix_fallocate64", int (*)(int, off_t, off_t))(fd, offset, length);
}

EXPORT int fallocate(int fd, int mode, off_t offset, off_t length)
{
    if (fdFails(FAULTSHIM_WRITE, fd)) {
        return -1;
    }
    return REAL("fallocate", int (*)(int, int, off_t, off_t))(fd, mode, offset, length);
}

EXPORT int fallocate64(int fd, int mode, off_t offset, off_t length)
{
    if (fdFails(FAULTSHIM_WRITE, fd)) {
        return -1;
    }
    return REAL("fallocate64", int (*)(int, int, off_t, off_t))(fd, mode, offset, length);
}

EXPORT int fsync(int fd)
{
    if (fdFails(FAULTSHIM_SYNC, fd)) {
        return -1;
    }
    return REAL("fsync", int (*)(int))(fd);
}

EXPORT int fdatasync(int fd)
{
    if (fdFails(FAULTSHIM_SYNC, fd)) {
        return -1;
    }
    return REAL("fdatasync", int (*)(int))(fd);
}

EXPORT int rename(const char *from, const char *to)
{
    /* Only the source path is compared, as the caller wrote it; the destination plays no part. */
    if (shouldFail(FAULTSHIM_RENAME, from)) {
        return -1;
    }
    return REAL("rename", int (*)(const char *, const char *))(from, to);
}

EXPORT int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    if (shouldFail(FAULTSHIM_RENAME, from)) {
        return -1;
    }
    return REAL("renameat", int (*)(int, const char *, int, const char *))(fromDir, from, toDir,
                                                                           to);
}

EXPORT int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned flags)
{
    if (shouldFail(FAULTSHIM_RENAME, from)) {
        return -1;
    }
    return REAL("renameat2", int (*)(int, const char *, int, const char *, unsigned))(
        fromDir, from, toDir, to, flags);
}

/* Counted as a rename, since a link also puts a file under a new name. */
EXPORT int link(const char *from, const char *to)
{
    if (shouldFail(FAULTSHIM_RENAME, from)) {
        return -1;
    }
    return REAL("link", int (*)(const char *, const char *))(from, to);
}
