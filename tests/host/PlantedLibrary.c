/* Stands in for a system library planted in the current folder: when the loader takes it, it
 * leaves a mark (PLANTED_MARKER names the file) and ends the process. */
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

__attribute__((constructor)) static void planted(void)
{
    const char *marker = getenv("PLANTED_MARKER");
    if (marker) {
        const int fd = open(marker, O_WRONLY | O_CREAT, 0600);
        if (fd >= 0) {
            close(fd);
        }
    }
    _exit(99);
}
