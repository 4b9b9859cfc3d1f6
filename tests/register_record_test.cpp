// Reading the register record by record: per-line widths, records cut short by the end of the
// file, blank lines, Ctrl-Z and LF-only files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "register/register_record.h"
#include "support/test_platform.h"

namespace numo {
namespace {

using Fields = std::array<std::string, 8>;

// Copies the eight lines, in file order, into strings of their own, so that the result outlives
// the next read into the same record object.
Fields fieldsOf(const RegisterRecord& r) {
    return {std::string(r.line1),   std::string(r.callSign), std::string(r.name),
            std::string(r.surname), std::string(r.city),     std::string(r.postCode),
            std::string(r.homeBbs), std::string(r.locator)};
}

// Collects records until readRegisterRecord gives false, then reads twice more to check that the
// end is stable. These checks run for each row of the table, whatever its file looks like.
std::vector<Fields> readAllRecords(const std::string& bytes) {
    // Five bytes at a time, so that records also fall across refills.
    TextReader reader(std::make_unique<testing::MemoryInputFile>(bytes, 5),
                      "REGISTER\\REGISTER.DBU", 64);
    std::vector<Fields> records;
    RegisterRecord record;
    while (readRegisterRecord(reader, record)) {
        records.push_back(fieldsOf(record));
    }
    // At the end it keeps giving false and leaves the last record as it was.
    const Fields last = fieldsOf(record);
    EXPECT_FALSE(readRegisterRecord(reader, record));
    EXPECT_FALSE(readRegisterRecord(reader, record));
    const Fields after = fieldsOf(record);
    EXPECT_EQ(after, last);
    // With no record read there is no back() to look at; calling it on an empty vector would be
    // undefined.
    if (!records.empty()) {
        EXPECT_EQ(after, records.back());
    }
    return records;
}

// These constants are built at run time in order of definition, so they have to stay above
// recordCases, which copies them.
const std::string rossi =
    testing::crlfLines({"1", "QQ1XYZ", "MARIO", "ROSSI", "ROMA", "00100", "QQ0BBS", "JN61FW"});
const std::string bianchi =
    testing::crlfLines({"2", "QQ2ABC", "ANNA", "BIANCHI", "MILANO", "20100", "QQ0BBS", "JN45NL"});
const Fields rossiFields = {"1", "QQ1XYZ", "MARIO", "ROSSI", "ROMA", "00100", "QQ0BBS", "JN61FW"};
const Fields bianchiFields = {"2",      "QQ2ABC", "ANNA",   "BIANCHI",
                              "MILANO", "20100",  "QQ0BBS", "JN45NL"};
// Empty braces give eight empty strings, which is what a record made of a single blank line looks
// like.
const Fields allEmpty = {};

// 26 letters and 9 digits: five characters over the width of 30, and exactly the width of 35.
const std::string chars35 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";
// 35 + 35 + 15 characters, six more than the 79 that the wider lines keep.
const std::string chars85 = chars35 + chars35 + "abcdefghijklmno";
// Without a CR this is one line of 95 bytes (46 + 49), long enough for the cut at 79 to show.
const std::string lfOnlyRegister =
    "1\nQQ1XYZ\nMARIO\nROSSI\nROMA\n00100\nQQ0BBS\nJN61FW\n"
    "2\nQQ2ABC\nANNA\nBIANCHI\nMILANO\n20100\nQQ0BBS\nJN45NL\n";

// Holds its bytes as a std::string because some files contain Ctrl-Z and most are joined from
// parts at run time.
struct RecordCase {
    const char* name;
    std::string bytes;
    std::vector<Fields> records;
};
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

// Records are counted purely in groups of eight lines, which explains the less obvious rows. A
// blank line between two records makes 8 + 1 + 8 = 17 lines, so the second group starts with the
// blank one and the last line, "JN45NL", opens a third record. Widths are cut per line, and what
// is cut off must not turn up in the next field: bianchi follows the overlong records to prove it.
const RecordCase recordCases[] = {
    {"EmptyFileHasNoRecord", "", {}},
    {"LeadingCtrlZHasNoRecord", "\x1A" + rossi, {}},
    {"TwoRecords", rossi + bianchi, {rossiFields, bianchiFields}},
    {"BlankLineAfterTheLastRecordMakesAnEmptyOne",
     rossi + bianchi + "\r\n",
     {rossiFields, bianchiFields, allEmpty}},
    {"CtrlZAfterTheLastRecordAddsNone", rossi + bianchi + "\x1A\r\n", {rossiFields, bianchiFields}},
    {"LastRecordCutShortHasEmptyLines",
     rossi + testing::crlfLines({"2", "QQ2ABC", "ANNA", "BIANCHI", "MILANO"}),
     {rossiFields, {"2", "QQ2ABC", "ANNA", "BIANCHI", "MILANO", "", "", ""}}},
    {"LastLineNeedsNoLineEnd",
     "1\r\nQQ1XYZ\r\nMARIO\r\nROSSI\r\nROMA\r\n00100\r\nQQ0BBS\r\nJN61FW",
     {rossiFields}},
    {"CtrlZInsideARecordEndsIt",
     "1\r\nQQ1XYZ\r\nMA\x1ARIO\r\nROSSI\r\n" + bianchi,
     {{"1", "QQ1XYZ", "MA", "", "", "", "", ""}}},
    {"SurnameAndPostCodeKeep30CityKeeps35",
     testing::crlfLines({"1", "QQ1XYZ", "MARIO", chars35, chars35, chars35, "QQ0BBS", "JN61FW"}) +
         bianchi,
     {{"1", "QQ1XYZ", "MARIO", chars35.substr(0, 30), chars35, chars35.substr(0, 30), "QQ0BBS",
       "JN61FW"},
      bianchiFields}},
    {"EveryOtherLineKeeps79AndTheRestNeverSpills",
     testing::crlfLines({chars85, chars85, chars85, "ROSSI", chars85, "00100", chars85, chars85}) +
         bianchi,
     {{chars85.substr(0, 79), chars85.substr(0, 79), chars85.substr(0, 79), "ROSSI",
       chars85.substr(0, 79), "00100", chars85.substr(0, 79), chars85.substr(0, 79)},
      bianchiFields}},
    {"BlanksAreKeptAsStored",
     testing::crlfLines({"", " QQ1XYZ", "MARIO ", "", " ", "00100", "QQ0BBS", "JN61FW"}),
     {{"", " QQ1XYZ", "MARIO ", "", " ", "00100", "QQ0BBS", "JN61FW"}}},
    {"BlankLineInsideShiftsTheFollowingRecords",
     rossi + "\r\n" + bianchi,
     {rossiFields,
      {"", "2", "QQ2ABC", "ANNA", "BIANCHI", "MILANO", "20100", "QQ0BBS"},
      {"JN45NL", "", "", "", "", "", "", ""}}},
    {"LfOnlyFileIsOneRecordOfItsFirst79Bytes",
     lfOnlyRegister,
     {{lfOnlyRegister.substr(0, 79), "", "", "", "", "", "", ""}}},
    {"CrOnlyLineEndsWork", "1\rQQ1XYZ\rMARIO\rROSSI\rROMA\r00100\rQQ0BBS\rJN61FW\r", {rossiFields}},
};

class RegisterRecords : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RegisterRecords, ReadsTheRecordsOfTheFile) {
    // Comparing whole vectors also catches a surplus or missing record, not just a wrong field.
    EXPECT_EQ(readAllRecords(GetParam().bytes), GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(Files, RegisterRecords, ::testing::ValuesIn(recordCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace numo
