// NUMO.CFG: settings by position, their cuts, the drive rules and the optional ninth line.
#include <gtest/gtest.h>

#include "startup/config.h"
#include "support/test_platform.h"

namespace numo {
namespace {

using testing::crlfLines;
using testing::TestPlatform;

class ConfigTest : public ::testing::Test {
  protected:
    // Replaces the file on each call, so one test can read several configurations in turn. Changes
    // to the drives must be made before the call.
    Config read(const std::string& bytes) {
        platform.writeFile("PG\\NUMO.CFG", bytes);
        TextReader reader(platform.openForReading("PG\\NUMO.CFG"), "PG\\NUMO.CFG");
        return readConfig(reader, platform, numoItWinProfile);
    }

    void SetUp() override {
        // The index is the drive number, 1 for A and 4 for D. Drive 3 is left as the platform sets
        // it up, and the tests expect C:\HOST as its directory.
        platform.drives[1] = {"A:\\", 1000, 2000};
        platform.drives[4] = {"D:\\FILES\\UP", 5, 10};
    }

    TestPlatform platform;
};

TEST_F(ConfigTest, ExampleStation) {
    const Config c = read(crlfLines({"QQ9ZZZ", "3", "4", "UPLOAD", "Y", "QQ9ZZZ", "N"}));
    EXPECT_EQ(c.stationCall, "QQ9ZZZ");
    EXPECT_EQ(c.systemDrive, 3);
    EXPECT_EQ(c.systemDirectory, "C:\\HOST");
    EXPECT_EQ(c.systemDiskText, "C:");
    EXPECT_EQ(c.uploadDrive, 4);
    EXPECT_EQ(c.uploadDiskText, "D:");
    EXPECT_EQ(c.uploadDirectory, "UPLOAD");
    EXPECT_TRUE(c.gateEnabled);
    EXPECT_EQ(c.sysopCall, "QQ9ZZZ");
    EXPECT_EQ(c.privacyFlag, "N");
    EXPECT_EQ(c.privilegedAuthorCall, "QQ0AAA");
}

// Drive number 0 still resolves to a directory and a disk text, here those of drive C, so neither
// is empty although the settings are.
TEST_F(ConfigTest, EmptyFileLeavesEverySettingEmpty) {
    const Config c = read("");
    EXPECT_EQ(c.stationCall, "");
    EXPECT_EQ(c.systemDrive, 0);
    EXPECT_EQ(c.uploadDrive, 0);
    EXPECT_EQ(c.systemDirectory, "C:\\HOST");
    EXPECT_EQ(c.uploadDiskText, "C:");
    EXPECT_FALSE(c.gateEnabled);
    EXPECT_EQ(c.sysopCall, "");
    EXPECT_EQ(c.privacyFlag, "");
    EXPECT_EQ(c.privilegedAuthorCall, "QQ0AAA");
}

TEST(DriveNumber, OnlyTheFirstCharacterCounts) {
    const struct {
        // 12 gives drive 1, not 12, and a letter or a leading blank gives 0, the same as an empty
        // line.
        const char* line;
        int drive;
    } cases[] = {{"12", 1}, {"C", 0}, {"", 0}, {"9", 9}, {" 3", 0}, {"0", 0}, {"3:", 3}};
    for (const auto& c : cases) EXPECT_EQ(driveNumberOf(c.line), c.drive) << c.line;
}

TEST_F(ConfigTest, DriveThatDoesNotExistStillGivesItsText) {
    const Config c = read(crlfLines({"QQ9ZZZ", "12", "7"}));
    EXPECT_EQ(c.systemDrive, 1);
    EXPECT_EQ(c.systemDirectory, "A:\\");
    EXPECT_EQ(c.uploadDrive, 7);
    EXPECT_EQ(c.uploadDiskText, "G:");
}

TEST_F(ConfigTest, GateSwitchIsTheFirstCharacterOfLineFive) {
    const struct {
        const char* line;
        bool on;
    } cases[] = {{"Y", true},   {"y", true},  {"YES", true}, {"yes", true},
                 {" Y", false}, {"N", false}, {"", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(read(crlfLines({"A", "3", "3", "U", c.line})).gateEnabled, c.on) << c.line;
    }
}

TEST_F(ConfigTest, LongLinesAreCutToTheirWidths) {
    // Longer than every width tested: 25 for the two calls, 30 for the upload directory and 1 for
    // the privacy flag, which keeps its lower case.
    const std::string longCall(40, 'Q');
    const Config c =
        read(crlfLines({longCall, "3", "3", std::string(40, 'U'), "N", longCall, "yes"}));
    EXPECT_EQ(c.stationCall, longCall.substr(0, 25));
    EXPECT_EQ(c.uploadDirectory, std::string(30, 'U'));
    EXPECT_EQ(c.sysopCall, longCall.substr(0, 25));
    EXPECT_EQ(c.privacyFlag, "y");
}

TEST_F(ConfigTest, SystemDirectoryCutTo79) {
    // The directory is 3 + 100 = 103 characters long, so 24 are cut off. This limit applies to a
    // path taken from the platform, not to a line of the file.
    platform.drives[3].currentDirectory = "C:\\" + std::string(100, 'D');
    const Config c = read(crlfLines({"A", "3", "3"}));
    EXPECT_EQ(c.systemDirectory.size(), 79u);
}

TEST_F(ConfigTest, NinthLineNamesTheExtraPrivilegedCall) {
    const std::vector<std::string> eight = {"QQ9ZZZ", "3", "3", "U", "N", "QQ9SYS", "N", "x"};
    // Works on a copy of the eight lines, so each call adds its own ninth line and not a further
    // one.
    auto withNinth = [&](const std::string& ninth) {
        std::vector<std::string> lines = eight;
        lines.push_back(ninth);
        return crlfLines(lines);
    };
    EXPECT_EQ(read(crlfLines(eight)).privilegedAuthorCall, "QQ0AAA");
    EXPECT_EQ(read(crlfLines(eight) + "\x1A"
                                      "QQ7NEW\r\n")
                  .privilegedAuthorCall,
              "QQ0AAA");
    EXPECT_EQ(read(withNinth("QQ7NEW")).privilegedAuthorCall, "QQ7NEW");
    EXPECT_EQ(read(withNinth("")).privilegedAuthorCall, "");
    EXPECT_EQ(read(withNinth(std::string(30, 'Z'))).privilegedAuthorCall, std::string(25, 'Z'));
}

TEST_F(ConfigTest, CtrlZEndsTheSettings) {
    const Config c = read(
        "QQ9ZZZ\r\n3\r\n\x1A"
        "4\r\nUPLOAD\r\nY\r\n");
    EXPECT_EQ(c.stationCall, "QQ9ZZZ");
    EXPECT_EQ(c.systemDrive, 3);
    EXPECT_EQ(c.uploadDrive, 0);
    EXPECT_EQ(c.uploadDirectory, "");
    EXPECT_FALSE(c.gateEnabled);
}

}  // namespace
}  // namespace numo
