/* The yardsticks for the register scans: the least a program can do for the same answer. It reads
 * the register with read() into a large page-aligned buffer, finds the line ends with memchr for
 * CR and counts eight lines to a record, keeping what NUMO keeps of each line (the same read
 * limits). The generated registers hold no Ctrl-Z, so none is looked for.
 *
 * usage: yardstick gate FILE CALL          the registered-caller gate: reads the whole register,
 *                                          forms the 5- and 6-character keys of every record's
 *                                          line 2 and prints "pass" or "refuse"
 *        yardstick name FILE NAME [it|en]  REG NAME NAME: writes to stdout exactly the answer
 *                                          that follows NUMO's banner, in Italian (default) or
 *                                          English texts
 */
#define _POSIX_C_SOURCE 200809L
#include <fcntl.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { chunk = 1 << 20, margin = 64 << 10, outSize = 64 << 10 };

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

static void emitText(const char* text) { emit(text, strlen(text)); }

/* What a record's line keeps, line by line, in REG and in the gate. */
static const size_t regLimits[8] = {79, 79, 79, 30, 79, 30, 79, 79};
static const size_t gateLimits[8] = {79, 68, 30, 30, 30, 30, 30, 30};

struct Texts {
    const char* labels[8]; /* by line; the short layout prints lines 2, 3, 5, 7, 8 */
    const char* heading;
    const char* totalBefore;
    const char* totalAfter;
};

static const struct Texts italian = {
    {0, "Nominativo......: ", "Nome............: ", 0, "Citt\x85...........: ", 0,
     "BBS appoggio....: ", "Locator.........: "},
    "Ricerca per NOME uguale a ",
    "Totale :",
    " trovato(i)."};
static const struct Texts english = {
    {0, "Call............: ", "Name............: ", 0, "City............: ", 0,
     "BBS master......: ", "Locator.........: "},
    "Find for NAME equal ",
    "Total :",
    " found(s)."};

static const int shortLayout[5] = {1, 2, 4, 6, 7};

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const int gate = argv[1][0] == 'g';
    const char* wanted = argv[3];
    const size_t wantedSize = strlen(wanted);
    const struct Texts* texts = argc > 4 && strcmp(argv[4], "en") == 0 ? &english : &italian;
    const size_t* limits = gate ? gateLimits : regLimits;
    const int fd = open(argv[2], O_RDONLY);
    if (fd < 0) return 1;
    char* base;
    if (posix_memalign((void**)&base, 4096, margin + chunk) != 0) return 1;
    char* area = base + margin; /* the record under way moves into the margin before the area */

    const char* line[8]; /* the current record's lines, as NUMO keeps them */
    size_t length[8];
    int next = 0; /* the record's next line */
    unsigned long long records = 0, found = 0;
    int matched = 0;
    char separator[77];
    memset(separator, 0xC4, sizeof separator);

    const char* recordStart = area;
    const char* pos = area;
    const char* end = area;
    int lfMayFollow = 0; /* a CR was the last byte read: an LF starting the next read is its */
    int more = 1;
    for (;;) {
        const char* cr = memchr(pos, '\r', (size_t)(end - pos));
        const char* lineEnd = cr;
        if (!cr) {
            if (more) {
                const size_t kept = (size_t)(end - recordStart);
                if (kept > margin) return 3; /* no record that long in the generated registers */
                char* keptStart = area - kept;
                memmove(keptStart, recordStart, kept);
                const ptrdiff_t moved = keptStart - recordStart;
                for (int i = 0; i < next; ++i) line[i] += moved;
                pos += moved;
                recordStart = keptStart;
                const ssize_t got = read(fd, area, chunk);
                if (got < 0) return 1;
                end = area + got;
                if (got == 0) more = 0;
                if (lfMayFollow && pos < end && *pos == '\n') ++pos;
                lfMayFollow = 0;
                continue;
            }
            if (pos == end && next == 0) break;
            lineEnd = end; /* a last line without its CR, or a record cut short */
        }
        const size_t n = (size_t)(lineEnd - pos);
        line[next] = pos;
        length[next] = n < limits[next] ? n : limits[next];
        ++next;
        if (cr) {
            pos = cr + 1;
            if (pos < end && *pos == '\n') ++pos;
            lfMayFollow = pos == end;
        } else {
            pos = end + 1; /* past the end: the record's missing lines are empty */
            while (next < 8) length[next++] = 0;
        }
        if (next < 8) continue;
        next = 0;
        ++records;
        if (gate) {
            const size_t key = length[1];
            if ((wantedSize == (key < 5 ? key : 5) || wantedSize == (key < 6 ? key : 6)) &&
                memcmp(line[1], wanted, wantedSize) == 0)
                matched = 1;
        } else {
            if (records == 1) { /* the heading comes with the first record, matching or not */
                emitText(texts->heading);
                emit(wanted, wantedSize);
                emit(":\r\n\r\n", 5);
                emit(separator, 77);
                emit("\r\n", 2);
            }
            /* The call-sign lookup of every REG form: a record whose call sign is the form's word
             * ends the search with that record alone. */
            if (length[1] == 4 && memcmp(line[1], "NAME", 4) == 0) return 4;
            if (length[2] == wantedSize && memcmp(line[2], wanted, wantedSize) == 0) {
                ++found;
                for (int i = 0; i < 5; ++i) {
                    const int l = shortLayout[i];
                    emitText(texts->labels[l]);
                    emit(line[l], length[l]);
                    emit("\r\n", 2);
                }
                emit("\r\n", 2);
            }
        }
        if (pos > end) break;
        recordStart = pos;
    }
    if (gate) {
        /* The key of the last record only lets an empty caller through an empty register. */
        puts(matched || (records == 0 && wantedSize == 0) ? "pass" : "refuse");
        return 0;
    }
    if (records > 0) {
        char total[32];
        emit(separator, 77);
        emit("\r\n\r\n", 4);
        emitText(texts->totalBefore);
        emit(total, (size_t)snprintf(total, sizeof total, "%llu", found));
        emitText(texts->totalAfter);
        emit("\r\n", 2);
    } /* an empty register answers nothing at all */
    if (outUsed && write(1, out, outUsed) != (ssize_t)outUsed) return 1;
    return 0;
}
