// The SysOp guides of the source tree: the Italian guide keeps the English one's sections; what
// each guide quotes of the check (its findings and its report on the sample station) is what the
// programs write, and so is what the Italian guide quotes of the answers of the sample station,
// the activity log and the ASCII table.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp437_table.h"
#include "common/fixed_text.h"
#include "startup/activity_log.h"
#include "startup/station_check.h"
#include "startup/sysop_texts.h"
#include "support/end_to_end.h"
#include "support/source_file.h"
#include "support/test_platform.h"

namespace numo::testing {
namespace {

using Lines = std::vector<std::string>;

Lines guideLines(const std::string& relative) {
    Lines lines;
    std::istringstream text(sourceFile(relative));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

const Lines& englishGuide() {
    static const Lines lines = guideLines("docs/sysop.md");
    return lines;
}

const Lines& italianGuide() {
    static const Lines lines = guideLines("docs/sysop.it.md");
    return lines;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The cells of a table row, trimmed; "`\|`", how a cell holds "|", comes back as "`|`".
Lines cellsOf(std::string row) {
    static const std::string escapedBar = "`\\|`";
    static const std::string marker = "\x01";
    for (std::size_t at; (at = row.find(escapedBar)) != std::string::npos;) {
        row.replace(at, escapedBar.size(), marker);
    }
    Lines cells;
    std::istringstream cellText(row.substr(1, row.size() - 2));
    for (std::string cell; std::getline(cellText, cell, '|');) {
        for (std::size_t at; (at = cell.find(marker)) != std::string::npos;) {
            cell.replace(at, marker.size(), "`|`");
        }
        cells.push_back(trimmed(cell));
    }
    return cells;
}

// The body rows of the first table whose header row begins with `header`, as cells.
std::vector<Lines> tableRows(const Lines& guide, const std::string& header) {
    std::vector<Lines> rows;
    std::size_t at = 0;
    while (at < guide.size() && guide[at].rfind(header, 0) != 0) ++at;
    EXPECT_LT(at, guide.size()) << "no table " << header;
    for (at += 2; at < guide.size() && guide[at].rfind('|', 0) == 0; ++at) {
        rows.push_back(cellsOf(guide[at]));
    }
    return rows;
}

// The first code span of a cell.
std::string codeSpan(const std::string& cell) {
    const std::size_t open = cell.find('`');
    if (open == std::string::npos) return std::string();
    return cell.substr(open + 1, cell.find('`', open + 1) - open - 1);
}

// The text of the first fenced block after the first line that holds `marker`, each of its
// lines followed by "\n".
std::string blockAfter(const Lines& guide, const std::string& marker) {
    std::size_t at = 0;
    while (at < guide.size() && guide[at].find(marker) == std::string::npos) ++at;
    while (at < guide.size() && trimmed(guide[at]) != "```") ++at;
    EXPECT_LT(at, guide.size()) << "no block after " << marker;
    std::string block;
    for (++at; at < guide.size() && trimmed(guide[at]) != "```"; ++at) block += guide[at] + "\n";
    return block;
}

// A program's bytes as the guide shows them: UTF-8, LF line ends.
std::string asShown(const std::string& cp437) {
    std::string text;
    appendUtf8OfCp437(cp437, text);
    std::string shown;
    for (char c : text) {
        if (c != '\r') shown += c;
    }
    return shown;
}

// "## 3.4": the level and the number of every numbered heading, in order.
Lines sectionNumbers(const Lines& guide) {
    Lines numbers;
    for (const std::string& line : guide) {
        const std::size_t hashes = line.find_first_not_of('#');
        if (hashes == 0 || hashes == std::string::npos || line[hashes] != ' ') continue;
        const std::size_t end = line.find_first_not_of("0123456789.", hashes + 1);
        if (end == hashes + 1) continue;
        numbers.push_back(line.substr(0, end));
    }
    return numbers;
}

TEST(Guides, ItalianGuideHasTheEnglishSectionsInOrder) {
    const Lines english = sectionNumbers(englishGuide());
    EXPECT_GE(english.size(), 12u);
    EXPECT_EQ(english, sectionNumbers(italianGuide()));
}

TEST(Guides, EachGuideLinksToTheOther) {
    EXPECT_EQ(englishGuide().at(1), "Italiano: [sysop.it.md](sysop.it.md)");
    EXPECT_EQ(italianGuide().at(1), "English: [sysop.md](sysop.md)");
}

// The finding as the guide writes it, its values named as the table's introduction names them.
struct GuideFinding {
    const char* SysopTexts::*text;
    std::vector<std::string> values;
    bool error;
};

// The findings table of a guide, each row's first code span and kind, against the programs'
// texts with the values named as the table's introduction names them.
void expectFindingsTable(Language language, const Lines& guide, const std::string& header,
                         const std::string& reason, const std::string& text) {
    const SysopTexts& texts = sysopTexts(language);
    const std::string log = "PG/NUMO.LOG";
    const std::string config = "PG/NUMO.CFG";
    const std::string seconds = decimalText(lockWaitMilliseconds / 1000);
    const std::string bytes = std::string("N ") + texts.bytes;
    const std::vector<GuideFinding> findings = {
        {&SysopTexts::folderMissing, {"X", "F"}, true},
        {&SysopTexts::notFoundBecause, {"X", reason}, true},
        {&SysopTexts::folderInOtherCase, {"X", "F", "f"}, true},
        {&SysopTexts::unreadable, {"X"}, true},
        {&SysopTexts::notRegular, {"X"}, true},
        {&SysopTexts::logIsAFolder, {log}, true},
        {&SysopTexts::logNotOpened, {log, reason}, true},
        {&SysopTexts::logNotCreated, {log, reason}, true},
        {&SysopTexts::logNoRoom, {log, bytes}, true},
        {&SysopTexts::configLineFeeds, {config}, true},
        {&SysopTexts::lineFeeds, {"X"}, false},
        {&SysopTexts::doubledReturns, {"X"}, false},
        {&SysopTexts::logLocked, {log, seconds}, false},
        {&SysopTexts::logLittleRoom, {log, bytes, std::string("N ") + texts.lines}, false},
        {&SysopTexts::notASetting, {config, "N", text, "..."}, false},
        {&SysopTexts::linesAfter12, {config, std::string("N ") + texts.lines}, false},
        {&SysopTexts::noLine9, {numoItWinProfile.authorCall}, false},
        {&SysopTexts::gateWithEmptyRegister, {}, false},
        {&SysopTexts::noSuchDrive, {"2", "N", "X:"}, false},
        {&SysopTexts::shortDateLines, {"X", std::string("N ") + texts.linesAre, "N"}, false},
    };
    Lines expected;
    for (const GuideFinding& finding : findings) {
        const auto& v = finding.values;
        const auto value = [&v](std::size_t i) { return i < v.size() ? v[i] : std::string(); };
        expected.push_back(
            filledText(texts.*finding.text, {value(0), value(1), value(2), value(3)}) + " | " +
            (finding.error ? texts.error : texts.warning));
    }
    Lines shown;
    for (const Lines& row : tableRows(guide, header)) {
        ASSERT_GE(row.size(), 2u);
        shown.push_back(codeSpan(row[0]) + " | " + row[1]);
    }
    EXPECT_EQ(expected, shown);
}

TEST(Guides, FindingsTablesShowTheProgramsTexts) {
    expectFindingsTable(Language::italian, italianGuide(), "| problema | tipo |", "motivo",
                        "TESTO");
    expectFindingsTable(Language::english, englishGuide(), "| finding | kind |", "reason", "TEXT");
}

// The sample station of the sources, on Tuesday 22/12/2026 at 18:00:00, the day of the guide's
// examples.
void writeSampleStation(TestPlatform& platform) {
    for (const char* path :
         {"PG\\NUMO.CFG", "PG\\INFO.TXT", "PG\\NUMO.SRV", "REGISTER\\REGISTER.DBU",
          "SYSTEM\\TSTHWIN.LOG", "SYSTEM\\TSTHWIN.PGS", "TSTHOST.LOG", "TSTHOST.PGS"}) {
        platform.writeFile(path, sourceFile("examples/station/" + posixPathOf(path)));
    }
    platform.clock = {2026, 12, 22, 2, 18, 0, 0, 0};
}

TEST(Guides, CheckExamplesAreTheProgramsReports) {
    const struct {
        const BuildProfile& profile;
        const Lines& guide;
        const char* marker;
    } examples[] = {
        {numoItWinProfile, italianGuide(), "Sulla stazione di esempio:"},
        {numoEnWinProfile, englishGuide(), "On the sample station:"},
    };
    for (const auto& example : examples) {
        TestPlatform files;
        writeSampleStation(files);
        files.drives[3].currentDirectory = "C:\\tmp\\numo-sample";
        // The station as the guide shows it, in /tmp/numo-sample.
        PosixTerminalView terminal(files, "/tmp/numo-sample");
        const StationCheck check = checkStation(example.profile, terminal);
        EXPECT_EQ(check.exitCode, 0);
        EXPECT_EQ(blockAfter(example.guide, example.marker), check.report);
    }
}

// An answer the guide quotes: the first block after the line that holds `marker`, the run's
// answer after the banner.
struct QuotedAnswer {
    const char* name;  // a valid test name
    const char* marker;
    Lines parameters;
    const char* configLines9On = nullptr;  // NUMO.CFG lines after line 8, when not the sample's
};

void PrintTo(const QuotedAnswer& answer, std::ostream* os) {
    *os << answer.name;
}

class ItalianGuideAnswer : public ::testing::TestWithParam<QuotedAnswer> {};

TEST_P(ItalianGuideAnswer, IsWhatNumoItWinWrites) {
    const QuotedAnswer& answer = GetParam();
    TestPlatform platform;
    writeSampleStation(platform);
    platform.drives[3] = {"C:\\srv\\bbs", 104857600, 2147483648};
    platform.freeMemory = 512000;
    if (answer.configLines9On != nullptr) {
        const std::string sample = platform.readFile("PG\\NUMO.CFG");
        platform.writeFile("PG\\NUMO.CFG",
                           sample.substr(0, sample.size() - 2) + answer.configLines9On);
    }
    const RunResult run = runInProcess(numoItWinProfile, platform, answer.parameters);
    EXPECT_EQ(run.exitCode, 0);
    const std::string banner = bannerOf(numoItWinProfile);
    ASSERT_EQ(run.output.substr(0, banner.size()), banner);
    EXPECT_EQ(blockAfter(italianGuide(), answer.marker), asShown(run.output.substr(banner.size())));
}

INSTANTIATE_TEST_SUITE_P(
    SampleStation, ItalianGuideAnswer,
    ::testing::Values(
        QuotedAnswer{"Help", "### ? (aiuto)", {"QQ1XYZ-2", "x", "?"}},
        QuotedAnswer{"Ver", "### VER", {"QQ1XYZ-2", "x", "VER"}},
        QuotedAnswer{"Time", "### TIME", {"QQ1XYZ-2", "x", "TIME"}},
        QuotedAnswer{"Pg", "### PG e SERV", {"QQ1XYZ-2", "x", "PG"}},
        QuotedAnswer{"Sys", "### SYS", {"QQ1XYZ-2", "x", "SYS"}},
        QuotedAnswer{"Info", "### INFO", {"QQ1XYZ-2", "x", "INFO"}},
        QuotedAnswer{"TodayC", "`TODAYC QQ1XYZ`:", {"QQ1XYZ-2", "x", "TODAYC", "QQ1XYZ"}},
        QuotedAnswer{"Date", "`DATE 22/12/2026`:", {"QQ1XYZ-2", "x", "DATE", "22/12/2026"}},
        QuotedAnswer{"C", "`C QQ1XYZ`:", {"QQ1XYZ-2", "x", "C", "QQ1XYZ"}},
        QuotedAnswer{"Count", "`COUNT QQ2ABC`:", {"QQ1XYZ-2", "x", "COUNT", "QQ2ABC"}},
        QuotedAnswer{
            "RegCall", "`REG QQ2ABC`, la scheda breve", {"QQ1XYZ-2", "x", "REG", "QQ2ABC"}},
        QuotedAnswer{"RegMy", "`REG MY` da QQ1XYZ-2:", {"QQ1XYZ-2", "x", "REG", "MY"}},
        QuotedAnswer{"RegP", "`REG P QQ2ABC` da", {"QQ9ZZZ", "x", "REG", "P", "QQ2ABC"}},
        QuotedAnswer{
            "RegPRefused", "privilegiato (QQ1XYZ):", {"QQ1XYZ", "x", "REG", "P", "QQ2ABC"}},
        QuotedAnswer{"RegName", "`REG NAME MARIO`:", {"QQ1XYZ-2", "x", "REG", "NAME", "MARIO"}},
        QuotedAnswer{
            "AllLimited", "`ALL` con la riga 10 a 2", {"QQ1XYZ-2", "x", "ALL"}, "QQ0AAA\r\n2\r\n"},
        QuotedAnswer{"RegNameLimited",
                     "`REG NAME MARIO` con la riga 10 a 1",
                     {"QQ1XYZ-2", "x", "REG", "NAME", "MARIO"},
                     "QQ0AAA\r\n1\r\n"}),
    [](const ::testing::TestParamInfo<QuotedAnswer>& info) { return info.param.name; });

// The activity log's example: three runs, the first of which creates the file.
TEST(Guides, ItalianActivityLogExampleIsWhatRunsLeave) {
    TestPlatform platform;
    writeSampleStation(platform);
    const struct {
        int minute;
        int second;
        Lines parameters;
    } runs[] = {
        {0, 0, {"QQ1XYZ", "x", "TODAYC", "QQ1XYZ"}},
        {0, 12, {"QQ1XYZ", "x", "VER"}},
        {1, 40, {"QQ9ZZZ", "x", "REG", "P", "QQ2ABC"}},
    };
    for (const auto& run : runs) {
        platform.clock.minute = run.minute;
        platform.clock.second = run.second;
        EXPECT_EQ(runInProcess(numoItWinProfile, platform, run.parameters).exitCode, 0);
    }
    EXPECT_EQ(blockAfter(italianGuide(), "un'intestazione e una riga vuota:"),
              asShown(platform.readFile("PG\\NUMO.LOG")));
}

// The ASCII form of every character 80 to FF: 32 rows of four byte, character, ASCII groups,
// the bytes running down the columns.
TEST(Guides, ItalianGuideShowsTheProgramsAsciiTable) {
    const std::vector<Lines> rows = tableRows(italianGuide(), "| byte | CP437 | ASCII |");
    ASSERT_EQ(rows.size(), 32u);
    for (int row = 0; row < 32; ++row) {
        ASSERT_EQ(rows[row].size(), 12u) << row;
        for (int group = 0; group < 4; ++group) {
            const int byte = 0x80 + group * 32 + row;
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", byte);
            const Lines& cells = rows[row];
            EXPECT_EQ(cells[group * 3], hex);
            std::string character;
            appendUtf8OfCp437(std::string(1, static_cast<char>(byte)), character);
            EXPECT_EQ(cells[group * 3 + 1], byte == 0xFF ? "NBSP" : character) << hex;
            const char ascii = asciiOfCp437(static_cast<unsigned char>(byte));
            EXPECT_EQ(cells[group * 3 + 2], (std::string{'`', ascii, '`'})) << hex;
        }
    }
}

}  // namespace
}  // namespace numo::testing
