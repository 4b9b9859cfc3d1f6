/* Holds a lock on a file as another program (or a stopped run) would, until told to let go, so
 * that the process tests can see what a NUMO run does meanwhile.
 *
 * usage: lock_holder MODE FILE READY RELEASE
 *   MODE (POSIX): write (a write lock on the whole file), read (a read lock on the whole file),
 *     far-byte (a write lock on one byte far beyond the data), ofd (an open-file-description
 *     write lock, Linux), stopped (a write lock, then the holder stops itself with SIGSTOP)
 *   MODE (Windows): exclusive (LockFileEx on the byte NUMO's runs lock), whole (LockFileEx on
 *     the whole 64-bit range)
 * Once the lock is held, the file READY is created; the holder lets go when the file RELEASE
 * appears, and after five minutes in any case, so that it never outlives a test run; that is
 * longer than any run's bound, so that the lock is still there however slowly a run starts. */
#ifndef _WIN32
#define _GNU_SOURCE /* F_OFD_SETLK */
#endif
#include <stdio.h>
#include <string.h>

#ifdef _WIN32
#include <windows.h>

static int holdLock(const char* mode, const char* path) {
    HANDLE file = CreateFileA(path, GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return -1;
    OVERLAPPED place;
    memset(&place, 0, sizeof place);
    DWORD low = 1, high = 0;
    if (strcmp(mode, "exclusive") == 0) {
        place.Offset = 0xFFFFFFFEu;
        place.OffsetHigh = 0x7FFFFFFFu;
    } else if (strcmp(mode, "whole") == 0) {
        low = 0xFFFFFFFFu;
        high = 0xFFFFFFFFu;
    } else {
        return -1;
    }
    return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, low, high, &place) ? 0 : -1;
}

static int exists(const char* path) {
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

static void pauseMoment(void) {
    Sleep(50);
}
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static int holdLock(const char* mode, const char* path) {
    const int fd = open(path, O_RDWR);
    if (fd < 0) return -1;
    struct flock range;
    memset(&range, 0, sizeof range);
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    int command = F_SETLK;
    if (strcmp(mode, "read") == 0) {
        range.l_type = F_RDLCK;
    } else if (strcmp(mode, "far-byte") == 0) {
        range.l_start = 0x7FFFFFFFFFFFLL;
        range.l_len = 1;
    } else if (strcmp(mode, "ofd") == 0) {
#ifdef F_OFD_SETLK
        command = F_OFD_SETLK;
#else
        return -1;
#endif
    } else if (strcmp(mode, "write") != 0 && strcmp(mode, "stopped") != 0) {
        return -1;
    }
    return fcntl(fd, command, &range);
}

static int exists(const char* path) {
    struct stat info;
    return stat(path, &info) == 0;
}

static void pauseMoment(void) {
    const struct timespec moment = {0, 50000000};
    nanosleep(&moment, NULL);
}
#endif

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: %s MODE FILE READY RELEASE\n", argv[0]);
        return 2;
    }
    if (holdLock(argv[1], argv[2]) != 0) {
        fprintf(stderr, "lock_holder: cannot lock %s (%s)\n", argv[2], argv[1]);
        return 1;
    }
    FILE* ready = fopen(argv[3], "w");
    if (ready == NULL || fclose(ready) != 0) return 1;
#ifndef _WIN32
    if (strcmp(argv[1], "stopped") == 0) raise(SIGSTOP);
#endif
    for (int moments = 0; moments < 6000 && !exists(argv[4]); ++moments) pauseMoment();
    return 0;
}
