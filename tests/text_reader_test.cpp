// The shared text reader, fed through sources that hand out the bytes in small chunks so that
// every line end, Ctrl-Z and over-long line also falls across a refill.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/run_failure.h"
#include "common/text_reader.h"
#include "support/test_platform.h"

namespace numo {
namespace {

std::unique_ptr<testing::MemoryInputFile> fileOf(const std::string& bytes, std::size_t piece,
                                                 std::int64_t sizeTold) {
    auto file = std::make_unique<testing::MemoryInputFile>(bytes, piece);
    file->sizeTold = sizeTold;
    return file;
}

// Reads every line one at a time with readLine, and again in one forEachLine scan; both must
// give the same lines. `sizeTold`: the size the file gives as opened, -1 for none.
std::vector<std::string> readAllLines(const std::string& bytes, std::size_t limit,
                                      std::size_t sourceChunk, std::size_t readerChunk,
                                      std::int64_t sizeTold = -1) {
    TextReader reader(fileOf(bytes, sourceChunk, sizeTold), "PG\\TEST.TXT", readerChunk);
    std::vector<std::string> lines;
    while (!reader.atEnd()) lines.emplace_back(reader.readLine(limit));
    // Past the end: empty texts, still at the end.
    EXPECT_EQ(reader.readLine(limit), "");
    EXPECT_TRUE(reader.atEnd());

    TextReader scanned(fileOf(bytes, sourceChunk, sizeTold), "PG\\TEST.TXT", readerChunk);
    std::vector<std::string> scannedLines;
    scanned.forEachLine(limit, [&](std::string_view text) { scannedLines.emplace_back(text); });
    EXPECT_EQ(scannedLines, lines) << "forEachLine and readLine differ";
    EXPECT_TRUE(scanned.atEnd());
    return lines;
}

struct ReaderCase {
    const char* name;
    std::string bytes;
    std::size_t limit;
    std::vector<std::string> lines;
};
void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string longLine(300, 'A');
const std::string lfOnly =
    "QQ1XYZ 01/03/1999\nQQ2ABC 01/03/1999\nQQ3DEF 01/03/1999\nQQ4GHI x\nQQ5JKL y\n";

const ReaderCase readerCases[] = {
    {"CrLfLines", "AB\r\nCD\r\n", 79, {"AB", "CD"}},
    {"LoneCrEndsALineAndLastLineNeedsNoEnd", "AB\rCD", 79, {"AB", "CD"}},
    {"LoneLfIsOrdinary", "AB\nCD\r\nEF", 79, {"AB\nCD", "EF"}},
    {"LongLineCutRestSkipped", "ABCDEFG\r\nXY\r\n", 3, {"ABC", "XY"}},
    {"LineOfExactlyTheLimit", "ABC\r\nD", 3, {"ABC", "D"}},
    {"LineLongerThanTheBuffer", longLine + "\r\nB\r\n", 79, {longLine.substr(0, 79), "B"}},
    {"CtrlZAfterLineEndAddsNoLine",
     "AB\r\n\x1A"
     "CD\r\n",
     79,
     {"AB"}},
    {"CtrlZInsideALineEndsTheFile",
     "AB\r\nCD\x1A"
     "EF\r\nGH\r\n",
     79,
     {"AB", "CD"}},
    {"CtrlZBeyondTheLimitStillEndsTheFile",
     "ABCDEF\x1A"
     "\r\nGH",
     3,
     {"ABC"}},
    {"EmptyFile", "", 79, {}},
    {"CtrlZFirst",
     "\x1A"
     "AB\r\n",
     79,
     {}},
    {"EmptyLines", "\r\n\r\n", 79, {"", ""}},
    {"ExtraLineEndMakesAnEmptyLine", "AB\r\n\r\n", 79, {"AB", ""}},
    {"CrCrLf", "AB\r\r\n", 79, {"AB", ""}},
    {"LfOnlyFileIsOneLine", lfOnly, 79, {lfOnly.substr(0, 79)}},
    {"CpBytesKept", "Citt\x85\r\n\xC4\xC4\r\n", 79, {"Citt\x85", "\xC4\xC4"}},
};

class TextReaderCases : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(TextReaderCases, SameLinesWhateverTheChunking) {
    const ReaderCase& c = GetParam();
    // The size given at the open: none, the file's own, and that of a file that grew (from
    // nothing, or by half) or shrank after it was opened.
    const auto size = static_cast<std::int64_t>(c.bytes.size());
    for (std::int64_t sizeTold : {std::int64_t{-1}, size, std::int64_t{0}, size / 2, size + 100}) {
        for (std::size_t sourceChunk : {1u, 2u, 7u, 65536u}) {
            for (std::size_t readerChunk : {1u, 3u, 64u, 262144u}) {
                SCOPED_TRACE("size told " + std::to_string(sizeTold) + ", source chunk " +
                             std::to_string(sourceChunk) + ", reader chunk " +
                             std::to_string(readerChunk));
                EXPECT_EQ(readAllLines(c.bytes, c.limit, sourceChunk, readerChunk, sizeTold),
                          c.lines);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Reader, TextReaderCases, ::testing::ValuesIn(readerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextReader, EachReadHasItsOwnLimit) {
    // Register-style fields: a long surname is cut to 30 and never spills into the city line.
    const std::string surname(35, 'S');
    TextReader reader(
        std::make_unique<testing::MemoryInputFile>("MARIO\r\n" + surname + "\r\nROMA\r\n", 2),
        "REGISTER\\REGISTER.DBU", 16);
    EXPECT_EQ(reader.readLine(79), "MARIO");
    EXPECT_EQ(reader.readLine(30), surname.substr(0, 30));
    EXPECT_EQ(reader.readLine(1), "R");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.readLine(79), "");
}

TEST(TextReader, AScanStopsAfterTheLineItStoppedAt) {
    // Stopped at the third line, in the middle of a piece and at a read's last line: the next
    // readLine gives the fourth, and the rest of the file is still there.
    for (std::size_t sourceChunk : {std::size_t{1}, std::size_t{12}, std::size_t{4096}}) {
        SCOPED_TRACE("source chunk " + std::to_string(sourceChunk));
        TextReader reader(std::make_unique<testing::MemoryInputFile>(
                              "ONE\r\nTWO\r\nTHREE\r\nFOUR\r\nFIVE", sourceChunk),
                          "REGISTER\\REGISTER.DBU", 64);
        std::vector<std::string> seen;
        EXPECT_FALSE(reader.forEachLineWhile(79, [&](std::string_view text) {
            seen.emplace_back(text);
            return seen.size() < 3;
        }));
        EXPECT_EQ(seen, (std::vector<std::string>{"ONE", "TWO", "THREE"}));
        EXPECT_EQ(reader.readLine(79), "FOUR");
        EXPECT_TRUE(reader.forEachLineWhile(79, [&](std::string_view text) {
            seen.emplace_back(text);
            return true;
        }));
        EXPECT_EQ(seen.back(), "FIVE");
        EXPECT_TRUE(reader.atEnd());
    }
}

TEST(TextReader, ReadErrorIsARunFailureNamingTheFile) {
    TextReader reader(
        std::make_unique<testing::MemoryInputFile>("LINE1\r\nLINE2\r\nLINE3\r\n", 2, 9),
        "SYSTEM\\TSTHWIN.LOG", 4);
    std::vector<std::string> lines;
    try {
        // Read at the lines' own width, the first line needs no byte past its CR LF.
        while (!reader.atEnd()) lines.emplace_back(reader.readLine(5));
        FAIL() << "the read error went unnoticed";
    } catch (const RunFailure& failure) {
        EXPECT_EQ(failure.number, ErrorNumber::readFailed);
        EXPECT_EQ(failure.location, "SYSTEM\\TSTHWIN.LOG");
    }
    // LINE1 lies wholly before the error at byte 9; nothing is read past it.
    EXPECT_EQ(lines, std::vector<std::string>{"LINE1"});
}

TEST(TextReader, StreamsALargeFileInOnePass) {
    std::string bytes;
    for (int i = 0; i < 100000; ++i) bytes += "QQ" + std::to_string(i) + " 01/03/1999\r\n";
    // A small area, the default one, and the small one of a file that was nearly empty when it
    // was opened (a log that its host went on writing).
    struct Reading {
        std::size_t readerChunk;
        std::int64_t sizeTold;
    };
    for (const Reading reading : {Reading{4096, -1}, Reading{TextReader::defaultChunkSize, -1},
                                  Reading{TextReader::defaultChunkSize, 30}}) {
        SCOPED_TRACE("reader chunk " + std::to_string(reading.readerChunk) + ", size told " +
                     std::to_string(reading.sizeTold));
        TextReader reader(fileOf(bytes, 100000, reading.sizeTold), "X", reading.readerChunk);
        int count = 0;
        std::string line;
        bool inOrder = true;
        while (!reader.atEnd()) {
            line = std::string(reader.readLine(79));
            inOrder = inOrder && line == "QQ" + std::to_string(count) + " 01/03/1999";
            ++count;
        }
        EXPECT_EQ(count, 100000);
        EXPECT_TRUE(inOrder) << "line " << count << ": " << line;

        // The same in one scan, its first line taken with readLine before it.
        TextReader scanned(fileOf(bytes, 100000, reading.sizeTold), "X", reading.readerChunk);
        EXPECT_EQ(scanned.readLine(79), "QQ0 01/03/1999");
        int scannedCount = 1;
        bool scannedInOrder = true;
        scanned.forEachLine(79, [&](std::string_view text) {
            scannedInOrder =
                scannedInOrder && text == "QQ" + std::to_string(scannedCount) + " 01/03/1999";
            ++scannedCount;
        });
        EXPECT_EQ(scannedCount, 100000);
        EXPECT_TRUE(scannedInOrder);
    }
}

TEST(TextReader, CtrlZDeepInALargeFileEndsItThere) {
    // Around every power of two from 4 KiB to 512 KiB, where the reader's buffers and pieces
    // have their edges: the lines before the Ctrl-Z, the last one cut at it, and nothing after.
    std::string bytes;
    for (int i = 0; bytes.size() < 600000; ++i)
        bytes += "QQ" + std::to_string(i) + " 01/03/1999\r\n";
    for (std::size_t power = 4096; power <= 524288; power *= 2) {
        for (const std::size_t at : {power - 1, power, power + 1}) {
            SCOPED_TRACE("Ctrl-Z at " + std::to_string(at));
            std::string cut = bytes;
            cut[at] = '\x1A';
            std::vector<std::string> expected;
            for (std::size_t start = 0; start < at;) {
                const std::size_t cr = std::min(bytes.find('\r', start), at);
                expected.push_back(bytes.substr(start, cr - start));
                start = cr + 2;
            }
            for (const std::size_t sourceChunk : {std::size_t{65536}, cut.size()}) {
                EXPECT_EQ(readAllLines(cut, 79, sourceChunk, TextReader::defaultChunkSize),
                          expected);
            }
        }
    }
}

}  // namespace
}  // namespace numo
