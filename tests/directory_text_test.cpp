// Directory texts in SYS: the platform names a directory in UTF-8, whatever its length, and the
// report prints it in CP437 ("?" where CP437 has no character), cut to 79 characters after the
// conversion. Through the test platform's drive texts, and through the native platform (POSIX,
// or Windows under Wine) in a station directory with accented and non-CP437 letters and, on
// POSIX, one deeper than PATH_MAX.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>
#endif

#include "platform/forwarding_platform.h"
#include "startup/run_numo.h"
#include "support/end_to_end.h"

namespace numo::testing {
namespace {

namespace fs = std::filesystem;

// The whole SYS answer of numo-it-win on the default station (drives 3 and 3, upload directory
// UPLOAD) when drive C:'s current directory prints as `directory`, with the disk text and the
// test platform's figures of drive C.
std::string italianReport(const std::string& directory) {
    const std::string disk = directory.substr(0, 2);
    return bannerOf(numoItWinProfile) +
           crlfLines({"Sistema in uso QQ9ZZZ PMS:", "",
                      "Data odierna        : 01/03/1999, Luned\x8D",
                      "Ora locale          : 09:07:30", "Memoria libera RAM  : 577536 byte",
                      "Disco sistema       : " + disk, "Directory sistema   : " + directory,
                      "Spazio libero    " + disk + " : 104857600 byte ( 100.00 Mbyte)",
                      "Spazio usato     " + disk + " : 2042626048 byte ",
                      "Dimensione disco " + disk + " : 2147483648 byte (2048.00 Mbyte)",
                      "Disco di Upload     : " + disk, "Directory di Upload : " + disk + "\\UPLOAD",
                      "Numo versione       : 1.6.1w - Febbraio", ""});
}

struct DirectoryCase {
    const char* name;
    std::string platformText;  // drive C:'s current directory as the platform gives it (UTF-8)
    std::string printed;       // the directory line's text (CP437)
};

const std::vector<DirectoryCase> directoryCases = {
    {"Accented", "C:\\STAZIONE\\Citt\xC3\xA0", "C:\\STAZIONE\\Citt\x85"},
    // A letter CP437 has (o acute), two it lacks (L with stroke, z acute).
    {"NotInCp437",
     "C:\\\xC5\x81\xC3\xB3"
     "d\xC5\xBA",
     "C:\\?\xA2"
     "d?"},
    // A byte that is no UTF-8 (a name written in CP437 itself) is kept as it is.
    {"LegacyBytesKept", "C:\\CITT\x85", "C:\\CITT\x85"},
    // The cut to 79 counts CP437 characters: the three bytes of U+2500 are the 79th.
    {"CutAfterConversion", "C:\\" + std::string(75, 'D') + "\xE2\x94\x80" + "XYZ",
     "C:\\" + std::string(75, 'D') + "\xC4"},
    // A current directory on a network share: its text as it is, "\\" as its disk.
    {"NetworkShare", "\\\\SERVER\\SHARE\\BBS", "\\\\SERVER\\SHARE\\BBS"},
};

void PrintTo(const DirectoryCase& c, std::ostream* os) {
    *os << c.name;
}

class DirectoryText : public ::testing::TestWithParam<DirectoryCase> {};

TEST_P(DirectoryText, SysPrintsItInCp437) {
    const DirectoryCase& c = GetParam();
    TestPlatform platform;
    writeDefaultStation(platform);
    platform.drives[3].currentDirectory = c.platformText;
    const RunResult result = runInProcess(numoItWinProfile, platform, {"QQ1XYZ", "x", "SYS"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_BYTES_EQ(italianReport(c.printed), result.output);
}

INSTANTIATE_TEST_SUITE_P(Cases, DirectoryText, ::testing::ValuesIn(directoryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The test platform for everything but drive C:'s current directory, which the native platform
// gives: the process's current directory, where the station would start NUMO.
class NativeDirectoryPlatform final : public ForwardingPlatform {
  public:
    explicit NativeDirectoryPlatform(TestPlatform& station)
        : ForwardingPlatform(station), native_(makeNativePlatform()) {}

    std::string currentDirectory(int drive) override {
        return drive == 3 ? native_->currentDirectory(0) : inner_.currentDirectory(drive);
    }

  private:
    std::unique_ptr<Platform> native_;
};

// A whole SYS run of numo-it-win on `platform`, whose output is the station's captured output.
RunResult runSys(Platform& platform, TestPlatform& station) {
    station.output.bytes.clear();
    RunResult result;
    result.exitCode = runNumo(numoItWinProfile, platform, {"QQ1XYZ", "x", "SYS"});
    result.output = station.output.bytes;
    return result;
}

// Goes back to the current directory it found, before the station directory is removed
// (Windows removes no directory that is a process's current one).
class CurrentDirectoryKept {
  public:
    CurrentDirectoryKept() = default;
    ~CurrentDirectoryKept() { fs::current_path(saved_); }
    CurrentDirectoryKept(const CurrentDirectoryKept&) = delete;
    CurrentDirectoryKept& operator=(const CurrentDirectoryKept&) = delete;

  private:
    const fs::path saved_ = fs::current_path();
};

TEST(NativeDirectoryText, AnAccentedStationDirectoryPrintsInCp437) {
    TestPlatform station;
    writeDefaultStation(station);
    const CurrentDirectoryKept kept;
    // The native text of the station's parent folder, before entering the accented one.
    fs::current_path(station.root());
    const std::string parent = makeNativePlatform()->currentDirectory(0);
    for (const char c : parent) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << parent;

    const fs::path accented =
        fs::path(station.root()) / fs::path(u8"Citt\u00E0-\u0141\u00F3d\u017A");
    fs::create_directory(accented);
    fs::current_path(accented);
    NativeDirectoryPlatform platform(station);
    const RunResult result = runSys(platform, station);

    const std::string printed = parent +
                                "\\Citt\x85-?\xA2"
                                "d?";
    ASSERT_LE(printed.size(), 79u) << "the temporary folder's path is too long for this check";
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_BYTES_EQ(italianReport(printed), result.output);
}

#ifdef _WIN32
// A station on a network share is named as it is, not as a drive.
TEST(NativeDirectoryText, ANetworkShareIsNamedAsItIs) {
    EXPECT_EQ(makeNativePlatform("\\\\SERVER\\SHARE\\BBS\\")->currentDirectory(0),
              "\\\\SERVER\\SHARE\\BBS");
}
#else
// A directory deeper than PATH_MAX, made and removed level by level relative to its parent
// (no path that long could be passed to the system), is named in full.
TEST(NativeDirectoryText, ADirectoryDeeperThanPathMaxIsNamedInFull) {
    TestPlatform station;
    writeDefaultStation(station);
    const CurrentDirectoryKept kept;
    const std::string level(200, 'L');
    const int depth = PATH_MAX / 200 + 2;
    std::vector<int> levels{::open(station.root().c_str(), O_RDONLY | O_DIRECTORY)};
    ASSERT_GE(levels.back(), 0);
    std::string expected = "C:" + station.root();
    for (int i = 0; i < depth; ++i) {
        ASSERT_EQ(::mkdirat(levels.back(), level.c_str(), 0700), 0);
        levels.push_back(::openat(levels.back(), level.c_str(), O_RDONLY | O_DIRECTORY));
        ASSERT_GE(levels.back(), 0);
        expected += "/" + level;
    }
    for (char& c : expected) {
        if (c == '/') c = '\\';
    }
    ASSERT_GT(expected.size(), static_cast<std::size_t>(PATH_MAX));
    ASSERT_EQ(::fchdir(levels.back()), 0);

    const std::string named = makeNativePlatform()->currentDirectory(0);
    NativeDirectoryPlatform platform(station);
    const RunResult result = runSys(platform, station);

    ASSERT_EQ(::fchdir(levels[0]), 0);
    for (std::size_t i = levels.size() - 1; i > 0; --i) {
        ::close(levels[i]);
        EXPECT_EQ(::unlinkat(levels[i - 1], level.c_str(), AT_REMOVEDIR), 0);
    }
    ::close(levels[0]);

    EXPECT_EQ(named, expected);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_BYTES_EQ(italianReport(expected.substr(0, 79)), result.output);
}
#endif

}  // namespace
}  // namespace numo::testing
