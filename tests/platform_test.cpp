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

TEST_F(NativePlatform, LogFilesAreCreatedOnlyWhereNoneIs) {
    const std::string path = native->logPath("PG\\NEW.LOG");
    std::unique_ptr<LogFile> file;
    ASSERT_EQ(native->createLogFile(path, file), LogCreateResult::created);
    EXPECT_EQ(file->write("one\r\n"), 5);
    EXPECT_EQ(file->size(), 5);
    EXPECT_TRUE(file->close());
    std::unique_ptr<LogFile> again;
    EXPECT_EQ(native->createLogFile(path, again), LogCreateResult::exists);
    EXPECT_FALSE(again);
    EXPECT_EQ(station.readFile("PG\\NEW.LOG"), "one\r\n");
    EXPECT_EQ(native->createLogFile(native->logPath("NOFOLDER\\NEW.LOG"), again),
              LogCreateResult::failed);
}

TEST_F(NativePlatform, AppendsGoToTheEndAndCanBeCutBack) {
    std::unique_ptr<LogFile> file;
    EXPECT_EQ(native->openLogForAppending(native->logPath("PG\\NUMO.LOG"), file),
              LogOpenResult::missing);
    EXPECT_EQ(native->openLogForAppending(native->logPath("NOFOLDER\\NUMO.LOG"), file),
              LogOpenResult::missing);
    station.writeFile("PG\\NUMO.LOG", "kept\r\n");
    ASSERT_EQ(native->openLogForAppending(native->logPath("PG\\NUMO.LOG"), file),
              LogOpenResult::opened);
    ASSERT_TRUE(file->lock());
    EXPECT_EQ(file->size(), 6);
    EXPECT_EQ(file->write("torn"), 4);
    EXPECT_EQ(file->size(), 10);
    EXPECT_TRUE(file->truncate(6));
    EXPECT_EQ(file->write("line\r\n"), 6);
    file->unlock();
    EXPECT_TRUE(file->close());
    EXPECT_EQ(station.readFile("PG\\NUMO.LOG"), "kept\r\nline\r\n");

    station.makeDirectory("PG\\FOLDER.LOG");
    EXPECT_EQ(native->openLogForAppending(native->logPath("PG\\FOLDER.LOG"), file),
              LogOpenResult::failed);
}

TEST_F(NativePlatform, MovingIntoPlaceNeverReplaces) {
    station.writeFile("PG\\A.NEW", "a");
    station.writeFile("PG\\B.NEW", "b");
    const std::string a = native->logPath("PG\\A.NEW");
    const std::string b = native->logPath("PG\\B.NEW");
    const std::string log = native->logPath("PG\\NUMO.LOG");
    EXPECT_EQ(native->moveLogFile(a, log), LogMoveResult::moved);
    EXPECT_EQ(native->moveLogFile(b, log), LogMoveResult::exists);
    EXPECT_EQ(station.readFile("PG\\NUMO.LOG"), "a");
    EXPECT_FALSE(station.exists("PG\\A.NEW"));
    EXPECT_TRUE(native->removeLogFile(b));
    EXPECT_FALSE(native->removeLogFile(b));
    // Only the log is left.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(station.nativePath("PG"))) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"NUMO.LOG"});
}

#ifndef _WIN32
TEST_F(NativePlatform, TheLogPathFollowsSymbolicLinks) {
    namespace fs = std::filesystem;
    fs::create_directories(station.nativePath("ELSEWHERE"));
    fs::create_symlink("../ELSEWHERE/REAL.LOG", station.nativePath("PG\\NUMO.LOG"));
    const auto same = [this](const std::string& path, const std::string& stationPath) {
        return fs::path(path).lexically_normal() ==
               fs::path(station.nativePath(stationPath)).lexically_normal();
    };
    EXPECT_TRUE(same(native->logPath("PG\\NUMO.LOG"), "ELSEWHERE\\REAL.LOG"));
    // A link to a link, absolute this time.
    fs::create_symlink(station.nativePath("PG\\NUMO.LOG"), station.nativePath("PG\\SECOND.LOG"));
    EXPECT_TRUE(same(native->logPath("PG\\SECOND.LOG"), "ELSEWHERE\\REAL.LOG"));
    EXPECT_EQ(native->logPath("PG\\PLAIN.LOG"), station.nativePath("PG\\PLAIN.LOG"));
}

TEST_F(NativePlatform, WhatHasNoEndIsRefusedAndNeverWaitedOn) {
    namespace fs = std::filesystem;
    ASSERT_EQ(::mkfifo(station.nativePath("PG\\INFO.TXT").c_str(), 0600), 0);
    std::unique_ptr<InputFile> fifo = native->openForReading("PG\\INFO.TXT");
    ASSERT_TRUE(fifo);
    EXPECT_TRUE(fifo->refused());
    fs::create_symlink("/dev/zero", station.nativePath("PG\\NUMO.SRV"));
    std::unique_ptr<InputFile> device = native->openForReading("PG\\NUMO.SRV");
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
    std::unique_ptr<InputFile> socketFile = native->openForReading("REGISTER\\REGISTER.DBU");
    ::close(listener);
    ASSERT_TRUE(socketFile);
    EXPECT_TRUE(socketFile->refused());
    station.writeFile("PG\\NUMO.CFG", "x");
    std::unique_ptr<InputFile> plain = native->openForReading("PG\\NUMO.CFG");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->refused());

    // A FIFO without a reader as the log: no waiting, it cannot be opened.
    ASSERT_EQ(::mkfifo(station.nativePath("PG\\NUMO.LOG").c_str(), 0600), 0);
    std::unique_ptr<LogFile> log;
    EXPECT_EQ(native->openLogForAppending(native->logPath("PG\\NUMO.LOG"), log),
              LogOpenResult::failed);
    // A device is written to like a file.
    ASSERT_EQ(native->openLogForAppending("/dev/null", log), LogOpenResult::opened);
    EXPECT_TRUE(log->lock());
    EXPECT_EQ(log->write("line\r\n"), 6);
    log->unlock();
    EXPECT_TRUE(log->close());
}
#endif

}  // namespace
}  // namespace numo::testing
