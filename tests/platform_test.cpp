// The native platform of the machine the tests run on (POSIX, or Windows under Wine), rooted at
// a temporary station directory: drive texts and figures, station files by their "\" paths, and
// the activity log's primitives.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "platform/meminfo.h"
#include "platform/path_parts.h"
#include "support/test_platform.h"

namespace numo::testing {
namespace {

class NativePlatform : public ::testing::Test {
  protected:
    TestPlatform station;  // only for its temporary directory and file helpers
    std::unique_ptr<ToolPlatform> native = makeNativePlatform(station.root());
    std::string reason;  // the system's, where a call fails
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
    std::unique_ptr<InputFile> file = native->openForReading("PG\\NUMO.SRV", reason);
    ASSERT_TRUE(file);
    char buffer[64];
    EXPECT_EQ(file->read(buffer, sizeof buffer, reason), 8);
    EXPECT_EQ(std::string(buffer, 8), "REQDIR\r\n");
    EXPECT_EQ(file->read(buffer, sizeof buffer, reason), 0);

    EXPECT_FALSE(native->openForReading("PG\\MISSING.TXT", reason));
    // The system's own words, taken at the failing call.
    EXPECT_NE(reason, "");
    // A folder in place of a file is there, but cannot be read.
    station.makeDirectory("PG\\INFO.TXT");
    std::unique_ptr<InputFile> folder = native->openForReading("PG\\INFO.TXT", reason);
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->read(buffer, sizeof buffer, reason), -1);
}

TEST_F(NativePlatform, TheLogIsCreatedWhenMissingAndOnlyThen) {
    std::unique_ptr<LogFile> file;
    EXPECT_EQ(native->openLogForAppending("PG\\NUMO.LOG", LogOpening::existingOnly, file, reason),
              LogOpenResult::missing);
    EXPECT_FALSE(station.exists("PG\\NUMO.LOG"));
    EXPECT_EQ(native->openLogForAppending("NOFOLDER\\NUMO.LOG", LogOpening::createWhenMissing, file,
                                          reason),
              LogOpenResult::failed);
    ASSERT_EQ(
        native->openLogForAppending("PG\\NUMO.LOG", LogOpening::createWhenMissing, file, reason),
        LogOpenResult::opened);
    EXPECT_EQ(file->size(), 0);
    EXPECT_TRUE(file->close(reason));
    EXPECT_EQ(station.readFile("PG\\NUMO.LOG"), "");
    EXPECT_TRUE(native->canCreateFile("PG\\NEW.LOG", reason));
    EXPECT_FALSE(native->canCreateFile("NOFOLDER\\NEW.LOG", reason));
}

TEST_F(NativePlatform, AppendsGoToTheEndAndCanBeCutBack) {
    station.writeFile("PG\\NUMO.LOG", "kept\r\n");
    std::unique_ptr<LogFile> file;
    ASSERT_EQ(native->openLogForAppending("PG\\NUMO.LOG", LogOpening::existingOnly, file, reason),
              LogOpenResult::opened);
    ASSERT_EQ(file->tryLock(reason), LockResult::locked);
    EXPECT_EQ(file->size(), 6);
    EXPECT_EQ(file->write("torn", reason), 4);
    EXPECT_EQ(file->size(), 10);
    EXPECT_TRUE(file->truncate(6));
    EXPECT_EQ(file->write("line\r\n", reason), 6);
    file->unlock();
    EXPECT_TRUE(file->close(reason));
    EXPECT_EQ(station.readFile("PG\\NUMO.LOG"), "kept\r\nline\r\n");

    station.makeDirectory("PG\\FOLDER.LOG");
    EXPECT_EQ(
        native->openLogForAppending("PG\\FOLDER.LOG", LogOpening::createWhenMissing, file, reason),
        LogOpenResult::failed);
}

// Two opens of the log stand for two runs: while one holds the lock the other is told at once.
TEST_F(NativePlatform, ALockHeldElsewhereIsReportedWithoutWaiting) {
    station.writeFile("PG\\NUMO.LOG", "");
    std::unique_ptr<LogFile> first;
    std::unique_ptr<LogFile> second;
    ASSERT_EQ(native->openLogForAppending("PG\\NUMO.LOG", LogOpening::existingOnly, first, reason),
              LogOpenResult::opened);
    ASSERT_EQ(native->openLogForAppending("PG\\NUMO.LOG", LogOpening::existingOnly, second, reason),
              LogOpenResult::opened);
    ASSERT_EQ(first->tryLock(reason), LockResult::locked);
#ifdef _WIN32
    // Windows locks belong to the handle; POSIX record locks to the process, which is why the
    // process tests hold the lock from another program.
    EXPECT_EQ(second->tryLock(reason), LockResult::busy);
#endif
    first->unlock();
    EXPECT_EQ(second->tryLock(reason), LockResult::locked);
    second->unlock();
    // A pause of 20 ms moves the steady clock on, whose steps may be coarse (10 to 16 ms on
    // Windows).
    const std::int64_t start = native->steadyMilliseconds();
    native->pauseMilliseconds(20);
    EXPECT_GT(native->steadyMilliseconds(), start);
}

// A path's folder keeps its separator, so that a name can follow it; a path without one is in
// the current directory.
TEST(PathParts, TheFolderEndsAtTheLastSeparator) {
    const struct {
        const char* path;
        const char* separators;
        const char* noFolder;
        const char* folder;
        const char* name;
    } cases[] = {
        {"PG/NUMO.LOG", "/", "./", "PG/", "NUMO.LOG"},
        {"NUMO.LOG", "/", "./", "./", "NUMO.LOG"},
        {"/report.html", "/", "./", "/", "report.html"},
        {"out/", "/", "./", "out/", ""},
        {"a\\b/c.html", "\\/:", ".\\", "a\\b/", "c.html"},
        {"C:page.html", "\\/:", ".\\", "C:", "page.html"},
        {"page.html", "\\/:", ".\\", ".\\", "page.html"},
    };
    for (const auto& c : cases) {
        const FolderAndName parts = splitAfterLast(c.path, c.separators, c.noFolder);
        EXPECT_EQ(parts.folder, c.folder) << c.path;
        EXPECT_EQ(parts.name, c.name) << c.path;
    }
}

#ifndef _WIN32
// Free memory is MemAvailable where the kernel gives it; without it (kernels before 3.14) the
// platform falls back to another figure, which only a -1 here lets it do.
TEST(MemInfo, MemAvailableOrNothing) {
    const struct {
        const char* text;
        std::int64_t bytes;
    } cases[] = {
        {"MemTotal:       16318696 kB\nMemFree:          512000 kB\n"
         "MemAvailable:    8000000 kB\nBuffers:  1 kB\n",
         8000000LL * 1024},
        {"MemTotal:       16318696 kB\nMemFree:          512000 kB\nBuffers:  1 kB\n", -1},
        {"MemAvailable:\n", -1},
        {"MemAvailable:          0 kB", 0},
        {"", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(memAvailableBytes(c.text), c.bytes) << c.text;
}

TEST_F(NativePlatform, TheLogFollowsSymbolicLinks) {
    namespace fs = std::filesystem;
    fs::create_directories(station.nativePath("ELSEWHERE"));
    fs::create_symlink("../ELSEWHERE/REAL.LOG", station.nativePath("PG\\NUMO.LOG"));
    // A link to a link, absolute this time.
    fs::create_symlink(station.nativePath("PG\\NUMO.LOG"), station.nativePath("PG\\SECOND.LOG"));
    EXPECT_TRUE(native->canCreateFile("PG\\SECOND.LOG", reason));
    std::unique_ptr<LogFile> file;
    ASSERT_EQ(
        native->openLogForAppending("PG\\SECOND.LOG", LogOpening::createWhenMissing, file, reason),
        LogOpenResult::opened);
    EXPECT_EQ(file->write("line\r\n", reason), 6);
    EXPECT_TRUE(file->close(reason));
    EXPECT_EQ(station.readFile("ELSEWHERE\\REAL.LOG"), "line\r\n");
    EXPECT_TRUE(fs::is_symlink(station.nativePath("PG\\NUMO.LOG")));
    // A link into a folder that is not there: no run can create its target.
    fs::create_symlink("../GONE/REAL.LOG", station.nativePath("PG\\LOST.LOG"));
    EXPECT_FALSE(native->canCreateFile("PG\\LOST.LOG", reason));
}

TEST_F(NativePlatform, WhatHasNoEndIsRefusedAndNeverWaitedOn) {
    namespace fs = std::filesystem;
    ASSERT_EQ(::mkfifo(station.nativePath("PG\\INFO.TXT").c_str(), 0600), 0);
    std::unique_ptr<InputFile> fifo = native->openForReading("PG\\INFO.TXT", reason);
    ASSERT_TRUE(fifo);
    EXPECT_TRUE(fifo->refused());
    fs::create_symlink("/dev/zero", station.nativePath("PG\\NUMO.SRV"));
    std::unique_ptr<InputFile> device = native->openForReading("PG\\NUMO.SRV", reason);
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->refused());
    // A socket cannot even be opened, but it is there: refused, not missing.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = station.nativePath("REGISTER\\REGISTER.DBU");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    std::unique_ptr<InputFile> socketFile =
        native->openForReading("REGISTER\\REGISTER.DBU", reason);
    ::close(listener);
    ASSERT_TRUE(socketFile);
    EXPECT_TRUE(socketFile->refused());
    station.writeFile("PG\\NUMO.CFG", "x");
    std::unique_ptr<InputFile> plain = native->openForReading("PG\\NUMO.CFG", reason);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->refused());

    // A FIFO without a reader as the log: no waiting, it cannot be opened.
    ASSERT_EQ(::mkfifo(station.nativePath("PG\\NUMO.LOG").c_str(), 0600), 0);
    std::unique_ptr<LogFile> log;
    EXPECT_EQ(
        native->openLogForAppending("PG\\NUMO.LOG", LogOpening::createWhenMissing, log, reason),
        LogOpenResult::failed);
    // A device is written to like a file.
    fs::create_symlink("/dev/null", station.nativePath("PG\\NULL.LOG"));
    ASSERT_EQ(native->openLogForAppending("PG\\NULL.LOG", LogOpening::existingOnly, log, reason),
              LogOpenResult::opened);
    EXPECT_EQ(log->tryLock(reason), LockResult::locked);
    EXPECT_EQ(log->write("line\r\n", reason), 6);
    log->unlock();
    EXPECT_TRUE(log->close(reason));
}
#endif

}  // namespace
}  // namespace numo::testing
