// The native platform of the machine the tests run on (POSIX, or Windows under Wine), rooted at
// a temporary station directory: drive texts and figures, station files by their "\" paths, and
// the activity log's create-or-append.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/test_platform.h"

namespace numo::testing {
namespace {

class NativePlatform : public ::testing::Test {
  protected:
    TestPlatform station;  // only for its temporary directory and file helpers
    std::unique_ptr<Platform> native = makeNativePlatform(station.root());
};

TEST_F(NativePlatform, ANumberThatNamesNoDriveGivesItsLetterAndMinusOne) {
    EXPECT_EQ(native->currentDirectory(9), "I:\\");
    EXPECT_EQ(native->driveFreeBytes(9), -1);
    EXPECT_EQ(native->driveTotalBytes(9), -1);
}

TEST_F(NativePlatform, TheCurrentDriveIsTheDriveOfTheStation) {
    const std::string current = native->currentDirectory(0);
    ASSERT_GE(current.size(), 3u);
    EXPECT_EQ(current.substr(1, 2), ":\\");
    EXPECT_TRUE(current.size() == 3 || current.back() != '\\') << current;
    // The same drive by its own number: the same directory text and the same figures.
    const int drive = current[0] - 'A' + 1;
    EXPECT_EQ(native->currentDirectory(drive).substr(0, 3), current.substr(0, 3));
    const std::int64_t total = native->driveTotalBytes(0);
    const std::int64_t free = native->driveFreeBytes(0);
    EXPECT_GT(total, 0);
    EXPECT_GE(free, 0);
    EXPECT_LE(free, total);
    EXPECT_EQ(native->driveTotalBytes(drive), total);
    EXPECT_GT(native->freeMemoryBytes(), 0);
}

TEST_F(NativePlatform, StationFilesOpenByTheirBackslashPaths) {
    station.writeFile("PG\\NUMO.SRV", "REQDIR\r\n");
    std::unique_ptr<InputFile> file = native->openForReading("PG\\NUMO.SRV");
    ASSERT_TRUE(file);
    char buffer[64];
    EXPECT_EQ(file->read(buffer, sizeof buffer), 8);
    EXPECT_EQ(std::string(buffer, 8), "REQDIR\r\n");
    EXPECT_EQ(file->read(buffer, sizeof buffer), 0);

    EXPECT_FALSE(native->openForReading("PG\\MISSING.TXT"));
    // A folder in place of a file is there, but cannot be read.
    station.makeDirectory("PG\\INFO.TXT");
    std::unique_ptr<InputFile> folder = native->openForReading("PG\\INFO.TXT");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->read(buffer, sizeof buffer), -1);
}

TEST_F(NativePlatform, TheLogIsCreatedWithItsHeaderThenOnlyAppendedTo) {
    EXPECT_EQ(native->appendToLog("PG\\NUMO.LOG", "HEADER\r\n\r\n", "one\r\n"),
              AppendResult::created);
    EXPECT_EQ(native->appendToLog("PG\\NUMO.LOG", "HEADER\r\n\r\n", "two\r\n"),
              AppendResult::appended);
    EXPECT_EQ(station.readFile("PG\\NUMO.LOG"), "HEADER\r\n\r\none\r\ntwo\r\n");
    // Nothing is left beside it from its creation.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(station.nativePath("PG"))) {
        ++files;
    }
    EXPECT_EQ(files, 1u);

    EXPECT_EQ(native->appendToLog("NOFOLDER\\NUMO.LOG", "H\r\n", "x\r\n"),
              AppendResult::createFailed);
}

}  // namespace
}  // namespace numo::testing
