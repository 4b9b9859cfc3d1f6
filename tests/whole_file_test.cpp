// A whole-file replace over its primitives: each primitive of the native platform failing at
// each step, for a file that is there and one that is missing. The file is the new bytes whole,
// or as it was, with the system's reason; no private file is left beside it; the bytes reach
// the disk before the move.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/whole_file.h"
#include "support/test_platform.h"

namespace numo::testing {
namespace {
namespace fs = std::filesystem;

// Both pages carry \r\n, so a write in text mode would show: on Windows each \n would gain another
// \r and the byte comparison would fail.
const std::string olderPage = "an older page\r\n";
const std::string page = "<!DOCTYPE html>\r\n<p>the page</p>\r\n";

struct ReplaceCase {
    const char* name;
    bool fileThere;
    std::vector<ReplaceFault> faults;
    // With a file there and replaced false, the older page must survive; with none there, the path
    // must stay missing.
    bool replaced;  // false: the replace fails with the test's reason, the file as it was
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReplaceCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << c.name;
}

// The two rows with a taken name differ only in the number: with 1 a later name succeeds and the
// page is replaced, with 0 the replace has to give up and report the reason.
const ReplaceCase replaceCases[] = {
    {"Replaced", true, {}, true},
    {"Created", false, {}, true},
    {"CreateFails", true, {{ReplaceStep::create}}, false},
    {"CreateFailsWhileMissing", false, {{ReplaceStep::create}}, false},
    // A name another program holds is passed over for the next.
    {"NameTakenOnce", true, {{ReplaceStep::create, 1, true}}, true},
    {"EveryNameTaken", true, {{ReplaceStep::create, 0, true}}, false},
    {"WriteFails", true, {{ReplaceStep::write}}, false},
    {"FlushFails", true, {{ReplaceStep::flush}}, false},
    {"CloseFails", true, {{ReplaceStep::close}}, false},
    {"MoveFails", true, {{ReplaceStep::move}}, false},
    {"MoveFailsWhileMissing", false, {{ReplaceStep::move}}, false},
};

// Directory order is unspecified, so the names go into a set, which compares the same whatever
// order they come in. Subfolders are not entered.
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Binary mode keeps \r\n as it is on disk. A file that can't be opened reads as an empty string,
// which matches neither page.
std::string bytesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

long callsOf(const TestPlatform& platform, ReplaceStep step) {
    return std::count(platform.replaceSteps.begin(), platform.replaceSteps.end(), step);
}

class WholeFile : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(WholeFile, IsTheNewBytesOrAsItWas) {
    const ReplaceCase& c = GetParam();
    TestPlatform platform;
    const std::string folder = (fs::path(platform.root()) / "out").string();
    fs::create_directories(folder);
    const std::string path = (fs::path(folder) / "page.html").string();
    // The temporary stream closes at the end of the statement, so the older page is in the file
    // before the replace starts. It is written without the platform, out of reach of the faults
    // set below.
    if (c.fileThere) std::ofstream(path, std::ios::binary) << olderPage;
    platform.replaceFaults = c.faults;

    std::string reason;
    EXPECT_EQ(replaceWholeFile(platform, path, page, reason), c.replaced);

    if (c.replaced) {
        EXPECT_EQ(reason, "");
        EXPECT_BYTES_EQ(page, bytesOf(path));
        // The bytes reached the disk, and the file was closed, before the move made them the
        // file.
        EXPECT_EQ(callsOf(platform, ReplaceStep::flush), 1);
        EXPECT_EQ(callsOf(platform, ReplaceStep::move), 1);
        // Only the last four steps are compared, since failed attempts at a name may come before
        // them. The counts above rule out an earlier flush or move that the tail alone would not
        // show.
        const std::vector<ReplaceStep> last = {ReplaceStep::write, ReplaceStep::flush,
                                               ReplaceStep::close, ReplaceStep::move};
        // This must stop the test, not just note a failure: stepping back four from the end of a
        // shorter vector is undefined.
        ASSERT_GE(platform.replaceSteps.size(), last.size());
        const auto tail = platform.replaceSteps.end() - static_cast<std::ptrdiff_t>(last.size());
        EXPECT_EQ(std::vector<ReplaceStep>(tail, platform.replaceSteps.end()), last);
    } else {
        EXPECT_EQ(reason, "the test's reason");
        if (c.fileThere) {
            EXPECT_BYTES_EQ(olderPage, bytesOf(path));
        } else {
            EXPECT_FALSE(fs::exists(path));
        }
    }
    // The condition groups as (replaced || fileThere). Created gives false || true, so page.html
    // alone is expected; CreateFailsWhileMissing gives false || false, so the folder must be
    // empty. A leftover private file fails either way.
    const std::set<std::string> left = namesIn(folder);
    EXPECT_EQ(left, c.replaced || c.fileThere ? std::set<std::string>{"page.html"}
                                              : std::set<std::string>{});
}

// The case name becomes the end of the test name, as in
// Faults/WholeFile.IsTheNewBytesOrAsItWas/FlushFails, so names in the table must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, WholeFile, ::testing::ValuesIn(replaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WholeFile, PrivateNamesAreTheSameOnEverySystem) {
    EXPECT_EQ(privateFileName(4321, 0), ".numo-report-4321-0.tmp");
    EXPECT_EQ(privateFileName(4321, 7), ".numo-report-4321-7.tmp");
}

TEST(WholeFile, ADeviceIsWrittenAsItIs) {
    TestPlatform platform;
#ifdef _WIN32
    const std::string device = "NUL";
#else
    const std::string device = "/dev/null";
#endif
    std::string reason;
    EXPECT_TRUE(replaceWholeFile(platform, device, page, reason)) << reason;
    EXPECT_EQ(callsOf(platform, ReplaceStep::create), 0) << "no private file beside a device";
    EXPECT_EQ(callsOf(platform, ReplaceStep::move), 0);

    platform.replaceFaults = {{ReplaceStep::write}};
    EXPECT_FALSE(replaceWholeFile(platform, device, page, reason));
    EXPECT_EQ(reason, "the test's reason");
    // Assigning drops the write fault, so only the open can fail here.
    platform.replaceFaults = {{ReplaceStep::openInPlace}};
    // Both failures give the same text, so a reason left from the first would let the second check
    // pass unearned.
    reason.clear();
    EXPECT_FALSE(replaceWholeFile(platform, device, page, reason));
    EXPECT_EQ(reason, "the test's reason");
}

#ifndef _WIN32
TEST(WholeFile, ALinkIsReplacedNotFollowed) {
    TestPlatform platform;
    const fs::path folder = platform.root();
    std::ofstream(folder / "target.html", std::ios::binary) << olderPage;
    fs::create_symlink(folder / "target.html", folder / "link.html");
    std::string reason;
    EXPECT_TRUE(replaceWholeFile(platform, (folder / "link.html").string(), page, reason));
    // Reading link.html follows a link, so the bytes alone can't tell a new file from a link to a
    // changed target. This check and the target's older bytes settle it.
    EXPECT_FALSE(fs::is_symlink(folder / "link.html"));
    EXPECT_BYTES_EQ(page, bytesOf((folder / "link.html").string()));
    EXPECT_BYTES_EQ(olderPage, bytesOf((folder / "target.html").string()));
}
#endif

}  // namespace
}  // namespace numo::testing
