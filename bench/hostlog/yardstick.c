/* The yardstick for the log queries: the least a program can do to answer them. It reads the
 * file with read() into a large page-aligned buffer and finds the line ends with memchr for CR.
 *
 * usage: yardstick date FILE DD/MM/YYYY           lines whose columns 23-32 equal the date
 *        yardstick call FILE CALL                 lines whose first word, SSID cut, equals the call
 *        yardstick datecall FILE DD/MM/YYYY CALL  lines of both
 *        yardstick all FILE                       every line, cut to 79 characters, written to stdout
 * It prints the count (all: after the lines). */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { chunk = 1 << 20, page = 4096, outSize = 64 << 10 };

static char out[outSize];
static size_t outUsed;

static void emit(const char* text, size_t n) {
    if (outUsed + n > outSize) {
        if (write(1, out, outUsed) != (ssize_t)outUsed) exit(1);
        outUsed = 0;
    }
    memcpy(out + outUsed, text, n);
    outUsed += n;
}

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const char mode = strcmp(argv[1], "datecall") == 0 ? 'b' : argv[1][0];
    const char* wanted = argc > 3 ? argv[3] : "";
    /* datecall: the date first, the call behind it */
    const char* wantedCall = mode == 'b' ? (argc > 4 ? argv[4] : "") : wanted;
    const size_t wantedCallSize = strlen(wantedCall);
    const int fd = open(argv[2], O_RDONLY);
    if (fd < 0) return 1;
    char* base;
    if (posix_memalign((void**)&base, page, page + chunk) != 0) return 1;
    char* area = base + page; /* a partial line moves into the page before the read area */
    const char* pos = area;
    const char* end = area;
    unsigned long long count = 0;
    int lfMayFollow = 0; /* a CR was the last byte read: an LF starting the next read is its */
    for (;;) {
        const char* cr = memchr(pos, '\r', (size_t)(end - pos));
        if (!cr) {
            const size_t kept = (size_t)(end - pos);
            if (kept > page) return 3; /* no line that long in the generated logs */
            memmove(area - kept, pos, kept);
            const ssize_t got = read(fd, area, chunk);
            if (got <= 0) break;
            pos = area - kept;
            end = area + got;
            if (lfMayFollow && *pos == '\n') ++pos;
            lfMayFollow = 0;
            continue;
        }
        const size_t length = (size_t)(cr - pos);
        if (mode == 'd') {
            count += length >= 32 && memcmp(pos + 22, wanted, 10) == 0;
        } else if (mode == 'c' || mode == 'b') {
            if (mode == 'b' && !(length >= 32 && memcmp(pos + 22, wanted, 10) == 0)) goto next;
            const char* space = memchr(pos, ' ', length);
            size_t word = space ? (size_t)(space - pos) : length;
            const char* dash = memchr(pos, '-', word);
            if (dash) word = (size_t)(dash - pos); /* the logs hold SSIDs of up to 3 characters */
            count += word == wantedCallSize && memcmp(pos, wantedCall, word) == 0;
        } else {
            emit(pos, length > 79 ? 79 : length);
            emit("\r\n", 2);
            ++count;
        }
    next:
        pos = cr + 1;
        if (pos < end && *pos == '\n') ++pos;
        lfMayFollow = pos == end;
    }
    if (outUsed && write(1, out, outUsed) != (ssize_t)outUsed) return 1;
    printf("%llu\n", count);
    return 0;
}
