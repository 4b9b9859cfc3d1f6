// Windows platform: real drives, binary files and binary standard output.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace numo {
namespace {

constexpr DWORD shareWithOtherRuns = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

class WindowsInputFile final : public InputFile {
  public:
    // `refused`: a device or pipe that the run refuses without reading it.
    explicit WindowsInputFile(HANDLE handle, bool refused = false)
        : handle_(handle), refused_(refused) {}
    ~WindowsInputFile() override {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    WindowsInputFile(const WindowsInputFile&) = delete;
    WindowsInputFile& operator=(const WindowsInputFile&) = delete;

    std::ptrdiff_t read(char* buffer, std::size_t capacity) override {
        // A directory opened in place of a file reads as a failure, as on POSIX.
        if (handle_ == INVALID_HANDLE_VALUE) return -1;
        const DWORD want = capacity > 0x40000000u ? 0x40000000u : static_cast<DWORD>(capacity);
        DWORD got = 0;
        if (!ReadFile(handle_, buffer, want, &got, nullptr)) {
            return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
        }
        return static_cast<std::ptrdiff_t>(got);
    }

    bool refused() const override { return refused_; }

  private:
    HANDLE handle_;
    bool refused_;
};

class WindowsStandardOutput final : public OutputChannel {
  public:
    bool write(const char* data, std::size_t size) override {
        HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
        if (out == INVALID_HANDLE_VALUE || out == nullptr) return false;
        while (size > 0) {
            const DWORD chunk = size > 0x10000000u ? 0x10000000u : static_cast<DWORD>(size);
            DWORD put = 0;
            if (!WriteFile(out, data, chunk, &put, nullptr) || put == 0) return false;
            data += put;
            size -= put;
        }
        return true;
    }
};

class WindowsLogFile final : public LogFile {
  public:
    explicit WindowsLogFile(HANDLE handle) : handle_(handle) {}
    ~WindowsLogFile() override { close(); }
    WindowsLogFile(const WindowsLogFile&) = delete;
    WindowsLogFile& operator=(const WindowsLogFile&) = delete;

    // One byte far beyond any data: Windows locks are mandatory, and this one blocks no reader.
    bool lock() override {
        OVERLAPPED place = lockPlace();
        return LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &place) != 0;
    }
    void unlock() override {
        OVERLAPPED place = lockPlace();
        UnlockFileEx(handle_, 0, 1, 0, &place);
    }

    std::int64_t size() override {
        LARGE_INTEGER bytes{};
        if (!GetFileSizeEx(handle_, &bytes)) return -1;
        return static_cast<std::int64_t>(bytes.QuadPart);
    }

    // The handle can also cut the file back, so it is not append-only: each write goes to the
    // end as it is now, which the lock keeps still while the run writes.
    std::ptrdiff_t write(std::string_view bytes) override {
        LARGE_INTEGER none{};
        if (!SetFilePointerEx(handle_, none, nullptr, FILE_END)) return -1;
        DWORD put = 0;
        if (!WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) &&
            put == 0) {
            return -1;
        }
        return static_cast<std::ptrdiff_t>(put);
    }

    bool truncate(std::int64_t size) override {
        LARGE_INTEGER place{};
        place.QuadPart = size;
        return SetFilePointerEx(handle_, place, nullptr, FILE_BEGIN) && SetEndOfFile(handle_);
    }

    bool close() override {
        if (handle_ == INVALID_HANDLE_VALUE) return true;
        HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) != 0;
    }

  private:
    static OVERLAPPED lockPlace() {
        OVERLAPPED place{};
        place.Offset = 0xFFFFFFFEu;
        place.OffsetHigh = 0x7FFFFFFFu;
        return place;
    }

    HANDLE handle_;
};

std::string withoutTrailingBackslash(std::string path) {
    // "C:\" stays the root; "C:\HOST\" becomes "C:\HOST".
    if (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
}

class WindowsPlatform final : public Platform {
  public:
    explicit WindowsPlatform(std::string stationRoot) : root_(std::move(stationRoot)) {}

    ClockReading readClock() override {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        ClockReading clock;
        clock.year = now.wYear;
        clock.month = now.wMonth;
        clock.day = now.wDay;
        clock.weekday = now.wDayOfWeek;
        clock.hour = now.wHour;
        clock.minute = now.wMinute;
        clock.second = now.wSecond;
        clock.hundredths = now.wMilliseconds / 10;
        return clock;
    }

    std::string currentDirectory(int drive) override {
        if (drive == 0) return withoutTrailingBackslash(fullPath(root_.empty() ? "." : root_));
        if (!driveExists(drive)) return std::string(1, driveLetter(drive)) + ":\\";
        // "X:" alone resolves to the current directory of drive X.
        return withoutTrailingBackslash(fullPath(std::string(1, driveLetter(drive)) + ":"));
    }

    std::int64_t driveFreeBytes(int drive) override { return diskFigure(drive, true); }
    std::int64_t driveTotalBytes(int drive) override { return diskFigure(drive, false); }

    std::int64_t freeMemoryBytes() override {
        MEMORYSTATUSEX status{};
        status.dwLength = sizeof status;
        if (!GlobalMemoryStatusEx(&status)) return 0;
        return static_cast<std::int64_t>(status.ullAvailPhys);
    }

    std::unique_ptr<InputFile> openForReading(const std::string& stationPath) override {
        const std::string path = nativePath(stationPath);
        HANDLE file =
            CreateFileA(path.c_str(), GENERIC_READ, shareWithOtherRuns, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            // A device (NUL, COM1, CON) or a pipe has no end to read to.
            if (GetFileType(file) != FILE_TYPE_DISK) {
                CloseHandle(file);
                return std::make_unique<WindowsInputFile>(INVALID_HANDLE_VALUE, true);
            }
            return std::make_unique<WindowsInputFile>(file);
        }
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            return std::make_unique<WindowsInputFile>(INVALID_HANDLE_VALUE);
        }
        return nullptr;
    }

    // The system follows links itself when it opens a file.
    std::string logPath(const std::string& stationPath) override { return nativePath(stationPath); }

    LogOpenResult openLogForAppending(const std::string& path,
                                      std::unique_ptr<LogFile>& file) override {
        HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, shareWithOtherRuns,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            // A missing folder: the file is missing too, and creating it will fail.
            return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                       ? LogOpenResult::missing
                       : LogOpenResult::failed;
        }
        file = std::make_unique<WindowsLogFile>(handle);
        return LogOpenResult::opened;
    }

    LogCreateResult createLogFile(const std::string& path,
                                  std::unique_ptr<LogFile>& file) override {
        HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, shareWithOtherRuns,
                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS
                       ? LogCreateResult::exists
                       : LogCreateResult::failed;
        }
        file = std::make_unique<WindowsLogFile>(handle);
        return LogCreateResult::created;
    }

    LogMoveResult moveLogFile(const std::string& from, const std::string& to) override {
        // A hard link first: the one way that never replaces under every emulation of Windows
        // too (Wine's rename checks and then replaces).
        if (CreateHardLinkA(to.c_str(), from.c_str(), nullptr)) {
            DeleteFileA(from.c_str());
            return LogMoveResult::moved;
        }
        if (isNameTaken(GetLastError())) return LogMoveResult::exists;
        // No hard links here (FAT): a move without MOVEFILE_REPLACE_EXISTING never replaces.
        if (MoveFileExA(from.c_str(), to.c_str(), 0)) return LogMoveResult::moved;
        return isNameTaken(GetLastError()) ? LogMoveResult::exists : LogMoveResult::failed;
    }

    bool removeLogFile(const std::string& path) override { return DeleteFileA(path.c_str()) != 0; }

    std::uint64_t uniqueNumber() override {
        SYSTEMTIME now{};
        GetLocalTime(&now);
        const std::uint64_t moment =
            ((((static_cast<std::uint64_t>(now.wYear) * 13 + now.wMonth) * 32 + now.wDay) * 24 +
              now.wHour) *
                 60 +
             now.wMinute) *
                60000u +
            now.wSecond * 1000u + now.wMilliseconds;
        return (static_cast<std::uint64_t>(GetCurrentProcessId()) << 40) ^ moment;
    }

    OutputChannel& standardOutput() override { return stdout_; }

  private:
    static char driveLetter(int drive) { return static_cast<char>('A' + drive - 1); }

    static bool driveExists(int drive) {
        if (drive < 1 || drive > 26) return false;
        return (GetLogicalDrives() >> (drive - 1)) & 1u;
    }

    static std::string fullPath(const std::string& path) {
        char buffer[MAX_PATH * 2];
        const DWORD length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
        if (length == 0 || length >= sizeof buffer) return path;
        return std::string(buffer, length);
    }

    std::int64_t diskFigure(int drive, bool wantFree) {
        std::string rootPath;
        if (drive == 0) {
            rootPath = currentDirectory(0).substr(0, 2) + "\\";
        } else if (driveExists(drive)) {
            rootPath = std::string(1, driveLetter(drive)) + ":\\";
        } else {
            return -1;
        }
        ULARGE_INTEGER freeToCaller{}, total{}, totalFree{};
        if (!GetDiskFreeSpaceExA(rootPath.c_str(), &freeToCaller, &total, &totalFree)) return -1;
        return static_cast<std::int64_t>(wantFree ? freeToCaller.QuadPart : total.QuadPart);
    }

    std::string nativePath(const std::string& stationPath) const {
        return root_.empty() ? stationPath : root_ + "\\" + stationPath;
    }

    static bool isNameTaken(DWORD error) {
        return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
    }

    std::string root_;
    WindowsStandardOutput stdout_;
};

}  // namespace

std::unique_ptr<Platform> makeNativePlatform(const std::string& stationRoot) {
    return std::make_unique<WindowsPlatform>(stationRoot);
}

void prepareProcess() {
    // Bytes go out as written: no CR before LF, no dialog for an empty floppy drive.
    _setmode(_fileno(stdout), _O_BINARY);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

}  // namespace numo
