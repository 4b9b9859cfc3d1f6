/* Writes a whole NUMO station with a large, realistic host connection log, from a seed, so that
 * every run of the benchmark reads the same bytes.
 *
 * usage: generate_station DIR BYTES SEED [TODAY]
 *   DIR    the station directory to create (PG, REGISTER and SYSTEM below it)
 *   BYTES  size of the host log to write, about (whole lines)
 *   SEED   the seed of the generator
 *   TODAY  dd/mm/yyyy of "today" (default: the local date), which gets a share of the lines
 *
 * The log lines are 60 to 80 characters with CR LF, the call sign (a sixth with an SSID) in
 * column 1 (as on a real station, most share their first letters: nine in ten are Italian calls,
 * I plus a letter or a digit, so no test of the first character tells them apart), the date in
 * columns 23-32, in time order over the ten years before today, as a host appends them. It
 * prints the values the benchmark asks for: today, a date of the past and the frequent call
 * sign. The DOS host's files are hard links to the Windows host's, so the log is on disk once. */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static uint64_t state;

static uint64_t next(void) { /* splitmix64 */
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

static unsigned below(unsigned n) {
    return (unsigned)(next() % n);
}

/* Days since 1970-01-01 of a civil date, and back (H. Hinnant's algorithms). */
static long daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = (unsigned)(y - era * 400);
    const unsigned doy = (unsigned)((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long)doe - 719468;
}

static void civilFromDays(long z, int* y, int* m, int* d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = (unsigned)(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    *d = (int)(doy - (153 * mp + 2) / 5 + 1);
    *m = (int)(mp < 10 ? mp + 3 : mp - 9);
    *y = (int)yoe + (int)era * 400 + (*m <= 2);
}

static void dateText(long days, char out[16]) {
    int y, m, d;
    civilFromDays(days, &y, &m, &d);
    const int parts[] = {d / 10, d % 10,        -1,           m / 10,      m % 10,
                         -1,     y / 1000 % 10, y / 100 % 10, y / 10 % 10, y % 10};
    for (int i = 0; i < 10; ++i) out[i] = parts[i] < 0 ? '/' : (char)('0' + parts[i]);
    out[10] = '\0';
}

static void die(const char* what) {
    fprintf(stderr, "generate_station: %s: %s\n", what, strerror(errno));
    exit(1);
}

static void writeText(const char* path, const char* text) {
    FILE* f = fopen(path, "wb");
    if (!f || fputs(text, f) == EOF || fclose(f) != 0) die(path);
}

static void makeDir(const char* path) {
    if (mkdir(path, 0777) != 0 && errno != EEXIST) die(path);
}

#define POOL 4000
#define FREQUENT "IK1XYZ"

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: generate_station DIR BYTES SEED [TODAY]\n");
        return 2;
    }
    const char* dir = argv[1];
    const unsigned long long wanted = strtoull(argv[2], NULL, 10);
    state = strtoull(argv[3], NULL, 10);

    long today;
    if (argc > 4) {
        int d, m, y;
        if (sscanf(argv[4], "%d/%d/%d", &d, &m, &y) != 3) {
            fprintf(stderr, "generate_station: TODAY is dd/mm/yyyy\n");
            return 2;
        }
        today = daysFromCivil(y, m, d);
    } else {
        const time_t now = time(NULL);
        struct tm local;
        localtime_r(&now, &local);
        today = daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    }
    const long past = today - 1234; /* the date DATE looks for */

    char path[4096];
    makeDir(dir);
    const char* sub[] = {"PG", "REGISTER", "SYSTEM"};
    for (int i = 0; i < 3; ++i) {
        snprintf(path, sizeof path, "%s/%s", dir, sub[i]);
        makeDir(path);
    }

    /* A pool of call signs: a prefix, a digit, one to three letters. Nine in ten have an Italian
     * prefix (IK, IW, IZ, IU, IN, IR, or I alone), the others two letters of anywhere. */
    static const char* const italian[] = {"IK", "IW", "IZ", "IU", "IN", "IR", "I"};
    static char pool[POOL][8];
    for (int i = 0; i < POOL; ++i) {
        const int suffix = 1 + (int)below(3);
        char prefix[4];
        if (below(10) != 0)
            snprintf(prefix, sizeof prefix, "%s", italian[below(7)]);
        else
            snprintf(prefix, sizeof prefix, "%c%c", 'A' + below(26), 'A' + below(26));
        int n = snprintf(pool[i], 8, "%s%u", prefix, below(10));
        for (int k = 0; k < suffix; ++k) pool[i][n++] = (char)('A' + below(26));
        pool[i][n] = '\0';
    }

    /* The small files every run opens. */
    snprintf(path, sizeof path, "%s/PG/NUMO.CFG", dir);
    writeText(path, "QQ9ZZZ\r\n3\r\n3\r\nUPLOAD\r\nN\r\nQQ9SYS\r\nN\r\n-\r\n");
    snprintf(path, sizeof path, "%s/PG/INFO.TXT", dir);
    {
        char card[4096] = "";
        for (int i = 1; i <= 23; ++i) {
            char line[64];
            snprintf(line, sizeof line, "Station card field %d\r\n", i);
            strcat(card, line);
        }
        writeText(path, card);
    }
    snprintf(path, sizeof path, "%s/PG/NUMO.SRV", dir);
    writeText(path, "REQDIR   Directory server\r\nREQFIL   File server\r\n");
    snprintf(path, sizeof path, "%s/SYSTEM/TSTHWIN.PGS", dir);
    writeText(path, "NUMO     Station information\r\nDXC      DX cluster\r\n");
    snprintf(path, sizeof path, "%s/REGISTER/REGISTER.DBU", dir);
    {
        FILE* f = fopen(path, "wb");
        if (!f) die(path);
        for (int i = 0; i < 500; ++i) {
            fprintf(f,
                    "%d\r\n%s\r\nNAME%d\r\nSURNAME%d\r\nCITY%d\r\n%05u\r\nQQ0BBS\r\nJN%02uAA\r\n",
                    i + 1, i == 0 ? FREQUENT : pool[i], i, i, i % 97, below(100000), below(100));
        }
        if (fclose(f) != 0) die(path);
    }

    /* The host log, written in large blocks. */
    static const char filler[] =
        "via QQ0DIG-1 QQ0DIG-3 port 2 AX25 9600 bd msgs read 3 sent 1 files 0 bytes 12345 "
        "via QQ0NOD-7 port 1 NETROM 1200 bd msgs read 0 sent 0 files 2 bytes 67890 ok ";
    /* The tail of a line is a piece of the filler that begins with a word. */
    int wordStarts[sizeof filler];
    int wordCount = 0;
    for (int i = 0; i < 60; ++i) {
        if (i == 0 || filler[i - 1] == ' ') wordStarts[wordCount++] = i;
    }
    snprintf(path, sizeof path, "%s/SYSTEM/TSTHWIN.LOG", dir);
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) die(path);
    enum { blockSize = 4 << 20 };
    char* block = malloc(blockSize);
    size_t used = 0;
    unsigned long long written = 0, lines = 0, todayLines = 0, pastLines = 0, frequentLines = 0;
    char todayText[16], pastText[16];
    dateText(today, todayText);
    dateText(past, pastText);
    while (written + used < wanted) {
        char call[16];
        const unsigned pick = below(100);
        const char* base = pick == 0 ? FREQUENT : pool[below(POOL)];
        if (pick == 0) ++frequentLines;
        if (below(6) == 0)
            snprintf(call, sizeof call, "%s-%u", base, 1 + below(15));
        else
            snprintf(call, sizeof call, "%s", base);
        /* The host appends to its log: the dates go forward through the ten years, and the last
         * fiftieth of the log is today's. */
        long day;
        const double progress = (double)(written + used) / (double)wanted;
        if (progress >= 0.98) {
            day = today;
            ++todayLines;
        } else {
            day = today - 3652 + (long)(progress / 0.98 * 3652);
            if (day == past) ++pastLines;
        }
        char date[16];
        dateText(day, date);
        char* line = block + used;
        /* Columns: call padded to 10, the time, four spaces, the date at 23. */
        int n = snprintf(line, 128, "%-10s%02u:%02u:%02u    %s %02u:%02u %02u:%02u:%02u ", call,
                         below(24), below(60), below(60), date, below(24), below(60), below(3),
                         below(60), below(60));
        const int length = 60 + (int)below(21); /* 60 to 80 characters */
        const int start = wordStarts[below((unsigned)wordCount)];
        memcpy(line + n, filler + start, (size_t)(length - n));
        n = length;
        line[n++] = '\r';
        line[n++] = '\n';
        used += (size_t)n;
        ++lines;
        if (used > blockSize - 256) {
            if (write(fd, block, used) != (ssize_t)used) die(path);
            written += used;
            used = 0;
        }
    }
    if (used && write(fd, block, used) != (ssize_t)used) die(path);
    written += used;
    if (close(fd) != 0) die(path);
    free(block);

    /* The DOS host reads the same files from the station directory. */
    char target[4096];
    const char* pairs[][2] = {{"SYSTEM/TSTHWIN.LOG", "TSTHOST.LOG"},
                              {"SYSTEM/TSTHWIN.PGS", "TSTHOST.PGS"}};
    for (int i = 0; i < 2; ++i) {
        snprintf(path, sizeof path, "%s/%s", dir, pairs[i][0]);
        snprintf(target, sizeof target, "%s/%s", dir, pairs[i][1]);
        unlink(target);
        if (link(path, target) != 0) die(target);
    }
    printf(
        "bytes=%llu lines=%llu today=%s todayLines=%llu date=%s dateLines=%llu call=%s "
        "callLines=%llu\n",
        written, lines, todayText, todayLines, pastText, pastLines, FREQUENT, frequentLines);
    return 0;
}
