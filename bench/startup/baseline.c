/* Start-up yardstick: what any program answering VER or "?" on the station must do at least.
 * It opens and reads NUMO.CFG, opens the five data files, appends a line to PG/NUMO.LOG and
 * prints the given number of CR LF lines; NUMO is timed against it. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
    const int lines = argc > 1 ? atoi(argv[1]) : 11;
    const char* files[] = {"SYSTEM/TSTHWIN.LOG", "REGISTER/REGISTER.DBU", "PG/INFO.TXT",
                           "SYSTEM/TSTHWIN.PGS", "PG/NUMO.SRV"};
    char config[512];
    int fd = open("PG/NUMO.CFG", O_RDONLY);
    if (fd < 0) return 1;
    if (read(fd, config, sizeof config) < 0) return 1;
    int data[5];
    for (int i = 0; i < 5; ++i) {
        data[i] = open(files[i], O_RDONLY);
        if (data[i] < 0) return 1;
    }
    static const char entry[] = "22/12/2026  17:00:00 QQ1XYZ comando: VER  \r\n";
    int log = open("PG/NUMO.LOG", O_WRONLY | O_APPEND | O_CREAT, 0666);
    if (log < 0 || write(log, entry, sizeof entry - 1) < 0) return 1;
    close(log);
    char out[4096];
    size_t used = 0;
    for (int i = 0; i < lines && used + 40 < sizeof out; ++i) {
        memcpy(out + used, "           REG NAME [nome]\r\n", 28);
        used += 28;
    }
    if (write(1, out, used) != (ssize_t)used) return 101;
    return 0;
}
