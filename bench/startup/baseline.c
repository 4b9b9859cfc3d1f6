/* Start-up yardstick: what any program answering VER or "?" on the station must do at least,
 * written as plainly as C allows. It ignores SIGPIPE and SIGXFSZ (a closed pipe or a file-size
 * limit must come back as a failed write), asks whether standard error is a terminal (where a
 * stop is explained), reads the clock as local time (the activity log line carries it), reads
 * NUMO.CFG to its end and asks for the current directory (the drives' directories), opens the
 * five data files and checks that each is a regular file, appends the stamped line to
 * PG/NUMO.LOG the safe way (its link followed, under a lock, its size noted so that a short write
 * could be cut back) and prints the given number of CR LF lines. NUMO is timed against it.
 *
 * usage: baseline LINES [bare]
 *   bare: only open and read NUMO.CFG, open the five files, append a fixed line without a lock,
 *   print the lines (the floor of the bytes moved, without the work above). */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static int openRegular(const char* path) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) exit(1);
    return fd;
}

int main(int argc, char** argv) {
    const int lines = argc > 1 ? atoi(argv[1]) : 11;
    const int bare = argc > 2 && strcmp(argv[2], "bare") == 0;
    const char* files[] = {"SYSTEM/TSTHWIN.LOG", "REGISTER/REGISTER.DBU", "PG/INFO.TXT",
                           "SYSTEM/TSTHWIN.PGS", "PG/NUMO.SRV"};
    char config[512];
    char entry[96];
    size_t entrySize;
    int data[5];
    if (bare) {
        const int fd = open("PG/NUMO.CFG", O_RDONLY);
        if (fd < 0 || read(fd, config, sizeof config) < 0) return 1;
        for (int i = 0; i < 5; ++i) {
            data[i] = open(files[i], O_RDONLY);
            if (data[i] < 0) return 1;
        }
        static const char fixed[] = "22/12/2026  17:00:00 QQ1XYZ comando: VER  \r\n";
        const int log = open("PG/NUMO.LOG", O_WRONLY | O_APPEND | O_CREAT, 0666);
        if (log < 0 || write(log, fixed, sizeof fixed - 1) < 0) return 1;
        close(log);
    } else {
        signal(SIGPIPE, SIG_IGN);
        signal(SIGXFSZ, SIG_IGN);
        const int explain = isatty(2);
        const time_t now = time(NULL);
        struct tm local;
        if (localtime_r(&now, &local) == NULL) return 1;
        entrySize = strftime(entry, sizeof entry, "%d/%m/%Y  %H:%M:%S QQ1XYZ comando: VER  \r\n",
                             &local);
        const int fd = openRegular("PG/NUMO.CFG");
        while (read(fd, config, sizeof config) > 0) {
        }
        char directory[4096];
        if (getcwd(directory, sizeof directory) == NULL) return 1;
        for (int i = 0; i < 5; ++i) data[i] = openRegular(files[i]);
        char target[4096];
        const ssize_t linked = readlink("PG/NUMO.LOG", target, sizeof target);
        const int log =
            open("PG/NUMO.LOG", O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
        struct flock whole = {.l_type = F_WRLCK, .l_whence = SEEK_SET};
        struct stat st;
        if (log < 0 || fcntl(log, F_SETLKW, &whole) != 0 || fstat(log, &st) != 0) return 1;
        if (write(log, entry, entrySize) != (ssize_t)entrySize) return 101;
        close(log); /* gives the lock back */
        (void)explain;
        (void)linked;
    }
    char out[4096];
    size_t used = 0;
    for (int i = 0; i < lines && used + 40 < sizeof out; ++i) {
        memcpy(out + used, "           REG NAME [nome]\r\n", 28);
        used += 28;
    }
    if (write(1, out, used) != (ssize_t)used) return 101;
    return 0;
}
