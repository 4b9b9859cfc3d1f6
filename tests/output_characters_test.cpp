// NUMO.CFG line 12, output characters: U or u writes standard output in UTF-8, A or a in ASCII,
// anything else in CP437. Everything on standard output is converted (the banner, the answers,
// data from the station's files, a runtime error report), CR LF and bytes 0x00 to 0x7F stay as
// they are, and NUMO.LOG stays CP437. The sink itself with pieces longer than its buffer, then
// whole runs for every deliverable.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/cp437_table.h"
#include "common/output.h"
#include "common/run_failure.h"
#include "support/end_to_end.h"

namespace numo {

// The character set as its name in test listings, not as its bytes (found beside its type).
void PrintTo(CharacterSet set, std::ostream* os) {
    *os << (set == CharacterSet::utf8 ? "utf8" : set == CharacterSet::ascii ? "ascii" : "cp437");
}

}  // namespace numo

namespace numo::testing {
namespace {

using Lines = std::vector<std::string>;

// CP437 bytes as a client of each character set reads them; the table itself is checked by its
// own tests.
std::string converted(std::string_view cp437, CharacterSet characterSet) {
    std::string text;
    if (characterSet == CharacterSet::utf8) {
        appendUtf8OfCp437(cp437, text);
    } else if (characterSet == CharacterSet::ascii) {
        for (const char c : cp437) text += asciiOfCp437(static_cast<unsigned char>(c));
    } else {
        text = cp437;
    }
    return text;
}

std::string everyByte() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

const CharacterSet allSets[] = {CharacterSet::cp437, CharacterSet::utf8, CharacterSet::ascii};

// ---------------------------------------------------------------------------------------------
// The sink.

TEST(OutputCharacters, SinkConvertsBufferedAndLongPieces) {
    // A buffer of 16 bytes: short pieces are buffered, a piece longer than the buffer goes to the
    // channel in buffer-sized parts.
    for (const CharacterSet set : allSets) {
        CapturedOutput channel;
        Output out(channel, 16);
        out.setCharacterSet(set);
        const std::string bytes = everyByte();
        out.write("\xC4\x85");
        out.line(bytes);
        out.write(std::string_view(bytes).substr(0x80, 5));
        out.endLine();
        out.flush();
        EXPECT_BYTES_EQ(
            converted(std::string("\xC4\x85") + bytes + "\r\n" + bytes.substr(0x80, 5) + "\r\n",
                      set),
            channel.bytes)
            << static_cast<int>(set);
    }
}

TEST(OutputCharacters, SinkHandsOverOnlyFullBuffers) {
    // The buffer starts smaller than its capacity and grows: the channel still gets the bytes in
    // pieces of the whole capacity, the rest at the flush.
    class SizesChannel final : public OutputChannel {
      public:
        bool write(const char* data, std::size_t size) override {
            bytes.append(data, size);
            sizes.push_back(size);
            return true;
        }
        std::string bytes;
        std::vector<std::size_t> sizes;
    };
    SizesChannel channel;
    Output out(channel, 10000);
    const std::string text(38, 'A');
    for (int i = 0; i < 300; ++i) out.line(text);
    out.flush();
    EXPECT_EQ(channel.sizes, (std::vector<std::size_t>{10000, 2000}));
    std::string expected;
    for (int i = 0; i < 300; ++i) expected += text + "\r\n";
    EXPECT_BYTES_EQ(expected, channel.bytes);
}

TEST(OutputCharacters, SettingAppliesToWhatIsStillBuffered) {
    CapturedOutput channel;
    Output out(channel);
    out.line("Citt" CP437_A_GRAVE);  // written before the setting is known, like the banner
    out.setCharacterSet(CharacterSet::utf8);
    out.line("\xC4");
    out.flush();
    EXPECT_BYTES_EQ("Citt\xC3\xA0\r\n\xE2\x94\x80\r\n", channel.bytes);
}

TEST(OutputCharacters, FailedWriteCountsConvertedBytes) {
    CapturedOutput channel;
    channel.failAfter = 4;
    Output out(channel);
    out.setCharacterSet(CharacterSet::utf8);
    out.line("\xC4\xC4");
    EXPECT_THROW(out.flush(), RunFailure);
    EXPECT_TRUE(out.failed());
    EXPECT_BYTES_EQ("\xE2\x94\x80\xE2", channel.bytes);
}

// ---------------------------------------------------------------------------------------------
// Whole runs with known answers, written out.

std::string configWithCharacters(const std::string& line12) {
    return defaultConfig() + crlfLines({"QQ0AAA", "", "", line12});
}

std::function<void(TestPlatform&)> withCharacters(std::string line12) {
    return [line12 = std::move(line12)](TestPlatform& p) {
        p.writeFile("PG\\NUMO.CFG", configWithCharacters(line12));
    };
}

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

const std::string utf8Line = "\xE2\x94\x80";  // the separator's character

Lines shortRecordOfRossi(const std::string& cityLabel, bool english) {
    if (english) {
        return {"Call............: QQ1XYZ", "Name............: MARIO",  cityLabel + "ROMA",
                "BBS master......: QQ0BBS", "Locator.........: JN61FW", ""};
    }
    return {"Nominativo......: QQ1XYZ", "Nome............: MARIO",  cityLabel + "ROMA",
            "BBS appoggio....: QQ0BBS", "Locator.........: JN61FW", ""};
}

Lines framedRossi(const std::string& separator, const std::string& italianCity, bool english) {
    Lines lines{separator};
    for (const std::string& l :
         shortRecordOfRossi(english ? "City............: " : italianCity, english)) {
        lines.push_back(l);
    }
    lines.push_back(separator);
    return lines;
}

const std::vector<EndToEndCase> knownAnswerCases = {
    {"RefusalInUtf8",
     {"QQ1XYZ", "x", "REG", "P", "QQ1XYZ"},
     withCharacters("U"),
     {"Spiacente QQ1XYZ, il comando \xC3\xA8 disponbile solo al SysOp.  "},
     {"Sorry QQ1XYZ, not available for YOU only SysOp.  "}},
    {"RefusalInAscii",
     {"QQ1XYZ", "x", "REG", "P", "QQ1XYZ"},
     withCharacters("A"),
     {"Spiacente QQ1XYZ, il comando e disponbile solo al SysOp.  "},
     {"Sorry QQ1XYZ, not available for YOU only SysOp.  "}},
    {"RecordWithSeparatorsInUtf8",
     {"QQ1XYZ", "x", "REG", "QQ1XYZ"},
     withCharacters("u"),
     framedRossi(repeated(utf8Line, 77), "Citt\xC3\xA0...........: ", false),
     framedRossi(repeated(utf8Line, 77), "", true)},
    {"RecordWithSeparatorsInAscii",
     {"QQ1XYZ", "x", "REG", "QQ1XYZ"},
     withCharacters("a"),
     framedRossi(std::string(77, '-'), "Citta...........: ", false),
     framedRossi(std::string(77, '-'), "", true)},
    {"TimeInUtf8",
     {"QQ1XYZ", "x", "TIME"},
     withCharacters("UTF-8"),
     {"", "Data odierna : 01/03/1999, Luned\xC3\xAC", "Ora locale   : 09:07:30"},
     {"", "Today date : 01/03/1999, Monday", "Local time : 09:07:30"}},
    {"TimeInAscii",
     {"QQ1XYZ", "x", "TIME"},
     withCharacters("ASCII"),
     {"", "Data odierna : 01/03/1999, Lunedi", "Ora locale   : 09:07:30"},
     {"", "Today date : 01/03/1999, Monday", "Local time : 09:07:30"}},
    // Only the first character counts, and a line is read up to five characters.
    {"OtherFirstCharacterKeepsCp437",
     {"QQ1XYZ", "x", "TIME"},
     withCharacters("CP437"),
     {"", "Data odierna : 01/03/1999, Luned" CP437_I_GRAVE, "Ora locale   : 09:07:30"},
     {"", "Today date : 01/03/1999, Monday", "Local time : 09:07:30"}},
    {"LeadingBlankKeepsCp437",
     {"QQ1XYZ", "x", "TIME"},
     withCharacters(" U"),
     {"", "Data odierna : 01/03/1999, Luned" CP437_I_GRAVE, "Ora locale   : 09:07:30"},
     {"", "Today date : 01/03/1999, Monday", "Local time : 09:07:30"}},
    {"NoLine12KeepsCp437",
     {"QQ1XYZ", "x", "TIME"},
     [](TestPlatform& p) {
         p.writeFile("PG\\NUMO.CFG", defaultConfig() + crlfLines({"QQ0AAA", "", ""}) + "\x1AU");
     },
     {"", "Data odierna : 01/03/1999, Luned" CP437_I_GRAVE, "Ora locale   : 09:07:30"},
     {"", "Today date : 01/03/1999, Monday", "Local time : 09:07:30"}},
};

NUMO_END_TO_END_SUITE(OutputCharactersKnownAnswers, knownAnswerCases);

// ---------------------------------------------------------------------------------------------
// Whole runs: every answer is the CP437 answer of the same station, converted byte for byte.

// The default NUMO.CFG with line 9 naming the author and empty lines 10 and 11.
std::string elevenLines(const std::string& line10 = "") {
    return defaultConfig() + crlfLines({"QQ0AAA", line10, ""});
}

struct Command {
    const char* name;
    std::vector<std::string> parameters;
    std::function<void(TestPlatform&)> station;  // on top of the default station
};

std::string lines128() {
    // Bytes 0x80 to 0xFF, sixteen to a line.
    Lines lines;
    for (int row = 0; row < 8; ++row) {
        std::string line;
        for (int b = 0; b < 16; ++b) line += static_cast<char>(0x80 + row * 16 + b);
        lines.push_back(line);
    }
    return crlfLines(lines);
}

const std::vector<Command> commands = {
    {"PgWithEveryUpperByte",
     {"QQ1XYZ", "x", "PG"},
     [](TestPlatform& p) { setHostPgList(p, lines128()); }},
    {"ServWithEveryUpperByte",
     {"QQ1XYZ", "x", "SERV"},
     [](TestPlatform& p) { p.writeFile("PG\\NUMO.SRV", lines128()); }},
    {"AllWithEveryUpperByte",
     {"QQ1XYZ", "x", "ALL"},
     [](TestPlatform& p) { setHostLog(p, lines128()); }},
    {"Help", {"QQ1XYZ", "x", "?"}, {}},
    {"Version", {"QQ1XYZ", "x", "VER"}, {}},
    {"Sys",
     {"QQ1XYZ", "x", "SYS"},
     [](TestPlatform& p) {
         p.drives[3].currentDirectory = "C:\\CITT" CP437_A_GRAVE
                                        "\\"
                                        "\xC4";
     }},
    {"Info",
     {"QQ1XYZ", "x", "INFO"},
     [](TestPlatform& p) {
         p.writeFile("PG\\INFO.TXT",
                     crlfLines({"QQ9ZZZ", "Stazione \x8A", "", "", "", "Citt\x85"}));
     }},
    {"RegisterListing",
     {"QQ1XYZ", "x", "REG", "ALL"},
     [](TestPlatform& p) {
         p.writeFile("REGISTER\\REGISTER.DBU",
                     crlfLines({"1", "QQ1XYZ", "NICOL\x8A", "X", "FORL\x8D", "1", "B", "L"}));
     }},
    {"RegisterSearch", {"QQ1XYZ", "x", "REG", "CITY", "ROMA"}, {}},
    {"Refusal", {"QQ1XYZ", "x", "REG", "P", "QQ1XYZ"}, {}},
    {"Gate",
     {"QQ7NOP", "x", "VER"},
     [](TestPlatform& p) {
         p.writeFile("PG\\NUMO.CFG", crlfLines({"QQ9ZZZ", "3", "3", "UPLOAD", "Y", "QQ9SYS", "N",
                                                "-", "QQ0AAA", "", ""}));
     }},
    {"CommandNotFound", {"QQ1XYZ", "x", "XYZZY"}, {}},
    {"AnswerLimitNote",
     {"QQ1XYZ", "x", "ALL"},
     [](TestPlatform& p) {
         p.writeFile("PG\\NUMO.CFG", elevenLines("1"));
         setHostLog(p, lines128());
     }},
    // A runtime error after part of the answer: the report follows in the same characters.
    {"ReadErrorInTheLog",
     {"QQ1XYZ", "x", "ALL"},
     [](TestPlatform& p) {
         setHostLog(p, lines128());
         p.readFailsAfter["SYSTEM\\TSTHWIN.LOG"] = 40;
         p.readFailsAfter["TSTHOST.LOG"] = 40;
     }},
};

void PrintTo(const Command& c, std::ostream* os) {
    *os << c.name;
}

using ConvertedParam = std::tuple<Command, CharacterSet, NamedProfile>;

class OutputCharactersConverted : public ::testing::TestWithParam<ConvertedParam> {};

// Runs the command with NUMO.CFG's line 12 set to `line12`. Every station's NUMO.CFG here has
// eleven lines, so line 12 is added to it.
RunResult runWithLine12(const Command& command, const NamedProfile& profile,
                        const std::string& line12, std::string* activityLog = nullptr) {
    TestPlatform platform;
    writeDefaultStation(platform);
    platform.writeFile("PG\\NUMO.CFG", elevenLines());
    if (command.station) command.station(platform);
    platform.writeFile("PG\\NUMO.CFG", platform.readFile("PG\\NUMO.CFG") + line12 + "\r\n");
    RunResult result = runInProcess(*profile.profile, platform, command.parameters);
    if (activityLog) *activityLog = platform.readFile("PG\\NUMO.LOG");
    return result;
}

TEST_P(OutputCharactersConverted, WholeOutput) {
    const auto& [command, set, profile] = GetParam();
    const char* const line12 = set == CharacterSet::utf8 ? "U" : "A";
    std::string classicLog, convertedLog;
    const RunResult classic = runWithLine12(command, profile, "", &classicLog);
    const RunResult result = runWithLine12(command, profile, line12, &convertedLog);
    EXPECT_EQ(result.exitCode, classic.exitCode);
    EXPECT_BYTES_EQ(converted(classic.output, set), result.output);
    // NUMO.LOG stays CP437: the same bytes as the classic run's.
    EXPECT_BYTES_EQ(classicLog, convertedLog);
}

std::string convertedName(const ::testing::TestParamInfo<ConvertedParam>& info) {
    const CharacterSet set = std::get<1>(info.param);
    return std::string(std::get<0>(info.param).name) +
           (set == CharacterSet::utf8 ? "_Utf8_" : "_Ascii_") + std::get<2>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(AllDeliverables, OutputCharactersConverted,
                         ::testing::Combine(::testing::ValuesIn(commands),
                                            ::testing::Values(CharacterSet::utf8,
                                                              CharacterSet::ascii),
                                            ::testing::ValuesIn(allProfiles())),
                         convertedName);

// The classic answers above really hold the bytes the conversion is about.
TEST(OutputCharacters, ClassicAnswersHoldEveryUpperByte) {
    const RunResult pg = runWithLine12(commands[0], allProfiles()[0], "");
    EXPECT_BYTES_EQ(bannerOf(*allProfiles()[0].profile) +
                        crlfLines({"Servers disponibili in QQ9ZZZ PMS: ", ""}) + lines128(),
                    pg.output);
}

// A word typed with CP437 bytes is logged as typed, whatever standard output is written in.
TEST(OutputCharacters, ActivityLogStaysCp437) {
    const Command command{"Typed", {"QQ1XYZ", "x", "REG", "CITT\x85"}, {}};
    std::string log;
    runWithLine12(command, allProfiles()[0], "U", &log);
    EXPECT_NE(log.find("REG CITT\x85"), std::string::npos) << escapedBytes(log);
}

// The SysOp guide's table of the ASCII form of every character 80 to FF, against the program's:
// 32 rows of four byte, character, ASCII groups, the bytes running down the columns.
TEST(OutputCharacters, GuideShowsTheProgramsAsciiTable) {
    std::string source = __FILE__;
    source = source.substr(0, source.find_last_of("/\\"));
    source = source.substr(0, source.find_last_of("/\\"));
    std::ifstream guide(source + "/docs/sysop.md", std::ios::binary);
    ASSERT_TRUE(guide) << source;
    std::string line;
    while (std::getline(guide, line) && line.rfind("| byte | CP437 | ASCII |", 0) != 0) {
    }
    ASSERT_TRUE(std::getline(guide, line));  // the header's rule
    int entries = 0;
    for (int row = 0; row < 32 && std::getline(guide, line); ++row) {
        // "`\|`" is how a table cell holds "|".
        for (std::size_t at; (at = line.find("`\\|`")) != std::string::npos;) {
            line.replace(at, 4, "`PIPE`");
        }
        std::vector<std::string> cells;
        std::istringstream cellsOf(line.substr(2, line.size() - 4));
        for (std::string cell; std::getline(cellsOf, cell, '|');) {
            cells.push_back(
                cell.substr(cell.find_first_not_of(' '),
                            cell.find_last_not_of(' ') - cell.find_first_not_of(' ') + 1));
        }
        ASSERT_EQ(cells.size(), 12u) << line;
        for (int group = 0; group < 4; ++group) {
            const int byte = 0x80 + group * 32 + row;
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", byte);
            EXPECT_EQ(cells[group * 3], hex);
            std::string character;
            appendUtf8OfCp437(std::string(1, static_cast<char>(byte)), character);
            EXPECT_EQ(cells[group * 3 + 1], byte == 0xFF ? "NBSP" : character) << hex;
            const char ascii = asciiOfCp437(static_cast<unsigned char>(byte));
            EXPECT_EQ(cells[group * 3 + 2],
                      ascii == '|' ? std::string("`PIPE`") : "`" + std::string(1, ascii) + "`")
                << hex;
            ++entries;
        }
    }
    EXPECT_EQ(entries, 128);
}

}  // namespace
}  // namespace numo::testing
