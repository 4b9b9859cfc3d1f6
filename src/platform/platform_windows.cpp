// Windows platform: real drives, binary files and binary standard output.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

#include "platform/ascii_case.h"
#include "platform/path_parts.h"
#include "platform/platform.h"

namespace numo {
namespace {

std::string systemReason(DWORD error);

constexpr DWORD shareWithOtherRuns = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A handle closed when its holder goes, unless closed before with the reason of a failure.
class OwnedHandle {
  public:
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    ~OwnedHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    HANDLE get() const { return handle_; }

    // True when it closed, or there was nothing to close.
    bool close(std::string& reason) {
        if (handle_ == INVALID_HANDLE_VALUE) return true;
        HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        if (CloseHandle(handle)) return true;
        reason = systemReason(GetLastError());
        return false;
    }

  private:
    HANDLE handle_;
};

class WindowsInputFile final : public InputFile {
  public:
    // `refused`: a device or pipe that the run refuses without reading it.
    explicit WindowsInputFile(HANDLE handle, bool refused = false, std::int64_t size = -1)
        : handle_(handle), refused_(refused), size_(size) {}

    std::ptrdiff_t read(char* buffer, std::size_t capacity, std::string& reason) override {
        // A directory opened in place of a file reads as a failure, as on POSIX.
        if (handle_.get() == INVALID_HANDLE_VALUE) {
            reason = systemReason(ERROR_ACCESS_DENIED);
            return -1;
        }
        const DWORD want = capacity > 0x40000000u ? 0x40000000u : static_cast<DWORD>(capacity);
        DWORD got = 0;
        if (!ReadFile(handle_.get(), buffer, want, &got, nullptr)) {
            const DWORD error = GetLastError();
            if (error == ERROR_BROKEN_PIPE) return 0;
            reason = systemReason(error);
            return -1;
        }
        return static_cast<std::ptrdiff_t>(got);
    }

    bool refused() const override { return refused_; }
    std::int64_t sizeAtOpen() const override { return size_; }

  private:
    OwnedHandle handle_;
    bool refused_;
    std::int64_t size_;
};

class WindowsStandardOutput final : public OutputChannel {
  public:
    bool put(const char* data, std::size_t size, std::string& reason) override {
        HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
        if (out == INVALID_HANDLE_VALUE || out == nullptr) {
            reason = systemReason(ERROR_INVALID_HANDLE);
            return false;
        }
        // Consoles before Windows 8 pass every write through one shared buffer of 64 KiB and
        // fail a write that does not fit (ERROR_NOT_ENOUGH_MEMORY): a console gets pieces of
        // 16 KiB, a pipe or a file the whole answer in as few writes as possible.
        DWORD mode = 0;
        const std::size_t piece = GetConsoleMode(out, &mode) ? consolePiece : 0x10000000u;
        while (size > 0) {
            const DWORD chunk = static_cast<DWORD>(size > piece ? piece : size);
            DWORD written = 0;
            if (!WriteFile(out, data, chunk, &written, nullptr) || written == 0) {
                reason = systemReason(GetLastError());
                return false;
            }
            data += written;
            size -= written;
        }
        return true;
    }

  private:
    static constexpr std::size_t consolePiece = 16 * 1024;
};

class WindowsLogFile final : public LogFile {
  public:
    explicit WindowsLogFile(HANDLE handle) : handle_(handle) {}

    // One byte far beyond any data: Windows locks are mandatory, and this one blocks no reader.
    // LOCKFILE_FAIL_IMMEDIATELY: the caller decides how long to try.
    LockResult tryLock(std::string& reason) override {
        OVERLAPPED place = lockPlace();
        if (LockFileEx(handle_.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                       &place)) {
            return LockResult::locked;
        }
        const DWORD error = GetLastError();
        reason = systemReason(error);
        switch (error) {
            case ERROR_LOCK_VIOLATION:
            case ERROR_IO_PENDING:
                return LockResult::busy;
            // A device (NUL) or a file system without byte-range locks.
            case ERROR_NOT_SUPPORTED:
            case ERROR_INVALID_FUNCTION:
            case ERROR_INVALID_PARAMETER:
                return LockResult::unsupported;
            default:
                return LockResult::failed;
        }
    }
    void unlock() override {
        OVERLAPPED place = lockPlace();
        UnlockFileEx(handle_.get(), 0, 1, 0, &place);
    }

    std::int64_t size() override {
        LARGE_INTEGER bytes{};
        if (!GetFileSizeEx(handle_.get(), &bytes)) return -1;
        return static_cast<std::int64_t>(bytes.QuadPart);
    }

    // The handle can also cut the file back, so it is not append-only: each write goes to the
    // end as it is now, which the lock keeps still while the run writes.
    std::ptrdiff_t write(std::string_view bytes, std::string& reason) override {
        LARGE_INTEGER none{};
        DWORD put = 0;
        if (!SetFilePointerEx(handle_.get(), none, nullptr, FILE_END)) {
            reason = systemReason(GetLastError());
            return -1;
        }
        if (!WriteFile(handle_.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &put,
                       nullptr)) {
            reason = systemReason(GetLastError());
            if (put == 0) return -1;
        }
        return static_cast<std::ptrdiff_t>(put);
    }

    bool truncate(std::int64_t size) override {
        LARGE_INTEGER place{};
        place.QuadPart = size;
        return SetFilePointerEx(handle_.get(), place, nullptr, FILE_BEGIN) &&
               SetEndOfFile(handle_.get());
    }

    bool close(std::string& reason) override { return handle_.close(reason); }

  private:
    static OVERLAPPED lockPlace() {
        OVERLAPPED place{};
        place.Offset = 0xFFFFFFFEu;
        place.OffsetHigh = 0x7FFFFFFFu;
        return place;
    }

    OwnedHandle handle_;
};

std::wstring withoutTrailingBackslash(std::wstring path) {
    // "C:\" stays the root; "C:\HOST\" becomes "C:\HOST".
    if (path.size() > 3 && path.back() == L'\\') path.pop_back();
    return path;
}

// After the last "\", "/" or drive colon.
FolderAndName splitAtLastSeparator(const std::string& path) {
    return splitAfterLast(path, "\\/:", ".\\");
}

// Text in a code page as wide characters, and back. The platform's directory texts are UTF-8
// (the core converts them to CP437); the station root is given in the ANSI code page, as the
// file functions here take their paths. CP_UTF8 takes no flags before Vista; a lone surrogate
// becomes U+FFFD, which CP437 prints as "?".
std::wstring wideText(const std::string& text, UINT codePage) {
    if (text.empty()) return std::wstring();
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string narrowText(const std::wstring& wide, UINT codePage) {
    if (wide.empty()) return std::string();
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string();
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

// A text the system gives in two calls, however long; empty when it cannot be had. The first
// call (no buffer) gives the size the buffer needs, the terminating NUL included; the second
// fills it; a text that grew in between (another thread; NUMO has none) is asked for again.
template <class Fill>
std::wstring sizedText(Fill fill) {
    DWORD size = fill(0, nullptr);
    while (size > 0) {
        std::wstring buffer(size, L'\0');
        const DWORD length = fill(size, buffer.data());
        if (length == 0) break;
        if (length < size) {
            buffer.resize(length);
            return buffer;
        }
        size = length;
    }
    return std::wstring();
}

// The process's current directory.
std::wstring processDirectory() {
    return sizedText(
        [](DWORD size, wchar_t* buffer) { return GetCurrentDirectoryW(size, buffer); });
}

// The full path of `path` ("X:" alone names drive X's current directory).
std::wstring fullPathOf(const std::wstring& path) {
    return sizedText([&path](DWORD size, wchar_t* buffer) {
        return GetFullPathNameW(path.c_str(), size, buffer, nullptr);
    });
}

// The root of the volume that holds `directory`, as GetDiskFreeSpaceExW takes it: "X:\" for a
// drive, "\\server\share\" for a network share (also in the "\\?\" forms); empty when the
// text names neither.
std::wstring volumeRootOf(const std::wstring& directory) {
    std::size_t start = 0;
    bool share = false;
    if (directory.rfind(L"\\\\?\\UNC\\", 0) == 0) {
        start = 8, share = true;
    } else if (directory.rfind(L"\\\\?\\", 0) == 0) {
        start = 4;
    } else if (directory.rfind(L"\\\\", 0) == 0) {
        start = 2, share = true;
    }
    if (!share) {
        if (directory.size() < start + 2 || directory[start + 1] != L':') return std::wstring();
        return directory.substr(0, start + 2) + L"\\";
    }
    // The server's name, a "\", the share's name: the root ends after them.
    const std::size_t server = directory.find(L'\\', start);
    if (server == std::wstring::npos || server == start) return std::wstring();
    const std::size_t shareEnd = directory.find(L'\\', server + 1);
    if (shareEnd == server + 1 || server + 1 == directory.size()) return std::wstring();
    if (shareEnd == std::wstring::npos) return directory + L"\\";
    return directory.substr(0, shareEnd + 1);
}

// The system's text for `error`, in English where the system has it, in UTF-8, without the
// full stop and line end that the system's texts end with.
std::string systemReason(DWORD error) {
    wchar_t* message = nullptr;
    const DWORD flags =
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    DWORD length =
        FormatMessageW(flags, nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                       reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    if (length == 0) {
        length = FormatMessageW(flags, nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0,
                                nullptr);
    }
    if (length == 0) return "system error " + std::to_string(error);
    std::wstring text(message, length);
    LocalFree(message);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.')) {
        text.pop_back();
    }
    return narrowText(text, CP_UTF8);
}

// A file written by a whole-file replace.
class WindowsWritableFile final : public WritableFile {
  public:
    explicit WindowsWritableFile(HANDLE handle) : handle_(handle) {}

    bool write(std::string_view bytes, std::string& reason) override {
        while (!bytes.empty()) {
            const DWORD chunk =
                bytes.size() > 0x10000000u ? 0x10000000u : static_cast<DWORD>(bytes.size());
            DWORD put = 0;
            if (!WriteFile(handle_.get(), bytes.data(), chunk, &put, nullptr) || put == 0) {
                reason = systemReason(GetLastError());
                return false;
            }
            bytes.remove_prefix(put);
        }
        return true;
    }

    // A device or a pipe has no disk to flush to.
    bool flushToDisk(std::string& reason) override {
        if (GetFileType(handle_.get()) != FILE_TYPE_DISK || FlushFileBuffers(handle_.get()))
            return true;
        reason = systemReason(GetLastError());
        return false;
    }

    bool close(std::string& reason) override { return handle_.close(reason); }

  private:
    OwnedHandle handle_;
};

class WindowsPlatform final : public ToolPlatform {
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
        if (drive != 0 && !driveExists(drive)) return std::string(1, driveLetter(drive)) + ":\\";
        const std::wstring directory = directoryOf(drive);
        if (directory.empty()) {
            // Not to be expected: the directory cannot be read. The drive's root stands for it.
            return drive == 0 ? std::string("C:\\") : std::string(1, driveLetter(drive)) + ":\\";
        }
        return narrowText(directory, CP_UTF8);
    }

    std::int64_t driveFreeBytes(int drive) override { return diskFigure(drive, true); }
    std::int64_t driveTotalBytes(int drive) override { return diskFigure(drive, false); }

    std::int64_t freeMemoryBytes() override {
        MEMORYSTATUSEX status{};
        status.dwLength = sizeof status;
        if (!GlobalMemoryStatusEx(&status)) return 0;
        return static_cast<std::int64_t>(status.ullAvailPhys);
    }

    std::unique_ptr<InputFile> openForReading(const std::string& stationPath,
                                              std::string& reason) override {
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
            LARGE_INTEGER size{};
            const std::int64_t known = GetFileSizeEx(file, &size) ? size.QuadPart : -1;
            return std::make_unique<WindowsInputFile>(file, false, known);
        }
        reason = systemReason(GetLastError());
        const DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            return std::make_unique<WindowsInputFile>(INVALID_HANDLE_VALUE);
        }
        return nullptr;
    }

    // The system follows links itself when it opens a file, and creates a missing target.
    LogOpenResult openLogForAppending(const std::string& stationPath, LogOpening how,
                                      std::unique_ptr<LogFile>& file,
                                      std::string& reason) override {
        const DWORD disposition =
            how == LogOpening::createWhenMissing ? OPEN_ALWAYS : OPEN_EXISTING;
        HANDLE handle =
            CreateFileA(nativePath(stationPath).c_str(), GENERIC_READ | GENERIC_WRITE,
                        shareWithOtherRuns, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            reason = systemReason(error);
            const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
            return missing && how == LogOpening::existingOnly ? LogOpenResult::missing
                                                              : LogOpenResult::failed;
        }
        file = std::make_unique<WindowsLogFile>(handle);
        return LogOpenResult::opened;
    }

    // The folder's volume, as the user running it sees it (quotas included).
    std::int64_t freeBytesFor(const std::string& stationPath) override {
        const std::string folder = splitAtLastSeparator(nativePath(stationPath)).folder;
        const std::wstring wide = wideText(folder, CP_ACP);
        ULARGE_INTEGER freeToCaller{}, total{}, totalFree{};
        if (!GetDiskFreeSpaceExW(wide.c_str(), &freeToCaller, &total, &totalFree)) return -1;
        return static_cast<std::int64_t>(freeToCaller.QuadPart);
    }

    // Windows has no access check that answers for a folder as a file creation would, so a file
    // of a private name is made there and deleted as it closes: no run looks for such a name.
    bool canCreateFile(const std::string& stationPath, std::string& reason) override {
        const std::string probe = splitAtLastSeparator(nativePath(stationPath)).folder + "NUMO" +
                                  std::to_string(GetCurrentProcessId()) + ".CHK";
        HANDLE handle = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            reason = systemReason(error);
            return error == ERROR_FILE_EXISTS;
        }
        CloseHandle(handle);
        return true;
    }

    // GetTickCount64 is missing before Vista: the 32-bit count, carried over its wrap (every 49
    // days) by the last value seen.
    std::int64_t steadyMilliseconds() override {
        const DWORD now = GetTickCount();
        if (now < lastTick_) tickWraps_ += std::int64_t{1} << 32;
        lastTick_ = now;
        return tickWraps_ + now;
    }

    void pauseMilliseconds(int milliseconds) override { Sleep(static_cast<DWORD>(milliseconds)); }

    OutputChannel& standardOutput() override { return stdout_; }

    bool standardErrorIsTerminal() override { return isConsole(STD_ERROR_HANDLE); }
    bool standardOutputIsTerminal() override { return isConsole(STD_OUTPUT_HANDLE); }

    // Looked up when asked, through calls every program here imports already: only numo-report
    // asks, and the deliverables import nothing beyond the reviewed list.
    UserLanguage userInterfaceLanguage() override {
        using UiLanguage = LANGID(WINAPI*)();
        const FARPROC found =
            GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetUserDefaultUILanguage");
        if (found == nullptr) return UserLanguage::other;
        const auto uiLanguage = reinterpret_cast<UiLanguage>(reinterpret_cast<void (*)()>(found));
        return PRIMARYLANGID(uiLanguage()) == LANG_ITALIAN ? UserLanguage::italian
                                                           : UserLanguage::other;
    }
    const char* localeVariable(const char* /*name*/) override { return nullptr; }

    // A device (NUL, a COM port) or a pipe, or a link to one, cannot be replaced.
    PathKind pathKind(const std::string& path) override {
        HANDLE existing = CreateFileA(path.c_str(), 0, shareWithOtherRuns, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (existing == INVALID_HANDLE_VALUE) return PathKind::nothing;
        const DWORD type = GetFileType(existing);
        CloseHandle(existing);
        return type == FILE_TYPE_DISK ? PathKind::replaceable : PathKind::device;
    }

    std::string pathBeside(const std::string& path, const std::string& name) override {
        return splitAtLastSeparator(path).folder + name;
    }

    std::int64_t processNumber() override { return GetCurrentProcessId(); }

    CreateResult createNewFile(const std::string& path, const std::string& /*permissionsOf*/,
                               std::unique_ptr<WritableFile>& file, std::string& reason) override {
        HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            reason = systemReason(error);
            return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS
                       ? CreateResult::exists
                       : CreateResult::failed;
        }
        file = std::make_unique<WindowsWritableFile>(handle);
        return CreateResult::created;
    }

    std::unique_ptr<WritableFile> openToWriteInPlace(const std::string& path,
                                                     std::string& reason) override {
        HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            reason = systemReason(GetLastError());
            return nullptr;
        }
        return std::make_unique<WindowsWritableFile>(handle);
    }

    // The move takes the name from whatever has it, a link included.
    bool moveReplacing(const std::string& from, const std::string& to,
                       std::string& reason) override {
        if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
        reason = systemReason(GetLastError());
        return false;
    }

    void deleteFile(const std::string& path) override { DeleteFileA(path.c_str()); }

    bool isStationFile(const std::string& path, const std::string& stationPath) override {
        const std::string station = nativePath(stationPath);
        BY_HANDLE_FILE_INFORMATION given{};
        BY_HANDLE_FILE_INFORMATION entry{};
        if (identityOf(station, false, entry)) {
            BY_HANDLE_FILE_INFORMATION file{};
            return identityOf(path, false, given) &&
                   (sameFile(given, entry) ||
                    (identityOf(station, true, file) && sameFile(given, file)));
        }
        // No station file has the name: the page must not take it. Names in any letter case;
        // a folder opens by its "." entry.
        const auto [givenFolder, givenName] = splitAtLastSeparator(path);
        const auto [stationFolder, stationName] = splitAtLastSeparator(station);
        BY_HANDLE_FILE_INFORMATION folder{};
        return asciiUpperCase(givenName) == asciiUpperCase(stationName) &&
               identityOf(givenFolder + ".", true, given) &&
               identityOf(stationFolder + ".", true, folder) && sameFile(given, folder);
    }

    // The volume and the file's index: the same for every name of one file. A link's own, or
    // what it leads to.
    static bool identityOf(const std::string& path, bool followLinks,
                           BY_HANDLE_FILE_INFORMATION& info) {
        const DWORD flags =
            FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
        HANDLE handle = CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, shareWithOtherRuns, nullptr,
                                    OPEN_EXISTING, flags, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return false;
        const bool known = GetFileInformationByHandle(handle, &info) != 0;
        CloseHandle(handle);
        return known;
    }

    static bool sameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
        return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
               a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
    }

    void writeStandardError(std::string_view text) override {
        HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
        if (err == INVALID_HANDLE_VALUE || err == nullptr) return;
        const std::string bytes = terminalText(text);
        DWORD put = 0;
        WriteFile(err, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
    }

    std::string terminalText(std::string_view text) override {
        std::string lines;
        for (char c : text) {
            if (c == '\n') lines += '\r';
            lines += c;
        }
        // The console shows its output code page; a redirected run gets the OEM code page,
        // which is what a console would show by default.
        UINT codePage = GetConsoleOutputCP();
        if (codePage == 0) codePage = CP_OEMCP;
        return narrowText(wideText(lines, CP_UTF8), codePage);
    }

    std::string nativeFilePath(const std::string& stationPath) override { return stationPath; }

    std::string stationDirectoryText() override {
        const std::wstring directory = directoryOf(0);
        return directory.empty() ? root_ : narrowText(directory, CP_UTF8);
    }

    bool directoryExists(const std::string& stationPath) override {
        const DWORD attributes = GetFileAttributesA(nativePath(stationPath).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
    }

    // Windows finds a name whatever its letter case.
    std::string nameInAnotherCase(const std::string& /*stationPath*/) override {
        return std::string();
    }

  private:
    static bool isConsole(DWORD which) {
        HANDLE handle = GetStdHandle(which);
        DWORD mode = 0;
        return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
               GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode) != 0;
    }

    static char driveLetter(int drive) { return static_cast<char>('A' + drive - 1); }

    static bool driveExists(int drive) {
        if (drive < 1 || drive > 26) return false;
        return (GetLogicalDrives() >> (drive - 1)) & 1u;
    }

    // The current directory of drive `drive` (0: the station's own), without a trailing
    // backslash except at a drive's root; a network share stays as it is (\\server\share\BBS).
    std::wstring directoryOf(int drive) const {
        if (drive == 0) {
            return withoutTrailingBackslash(root_.empty() ? processDirectory()
                                                          : fullPathOf(wideText(root_, CP_ACP)));
        }
        // "X:" alone resolves to the current directory of drive X.
        const wchar_t driveOnly[] = {static_cast<wchar_t>(L'A' + drive - 1), L':', L'\0'};
        return withoutTrailingBackslash(fullPathOf(driveOnly));
    }

    std::int64_t diskFigure(int drive, bool wantFree) {
        std::wstring rootPath;
        if (drive == 0) {
            // The volume of the current directory, a network share's too.
            rootPath = volumeRootOf(directoryOf(0));
        } else if (driveExists(drive)) {
            rootPath = {static_cast<wchar_t>(L'A' + drive - 1), L':', L'\\'};
        }
        if (rootPath.empty()) return -1;
        ULARGE_INTEGER freeToCaller{}, total{}, totalFree{};
        if (!GetDiskFreeSpaceExW(rootPath.c_str(), &freeToCaller, &total, &totalFree)) return -1;
        return static_cast<std::int64_t>(wantFree ? freeToCaller.QuadPart : total.QuadPart);
    }

    std::string nativePath(const std::string& stationPath) const {
        return root_.empty() ? stationPath : root_ + "\\" + stationPath;
    }

    std::string root_;
    WindowsStandardOutput stdout_;
    DWORD lastTick_ = 0;
    std::int64_t tickWraps_ = 0;
};

}  // namespace

std::unique_ptr<ToolPlatform> makeNativePlatform(const std::string& stationRoot) {
    return std::make_unique<WindowsPlatform>(stationRoot);
}

ToolPlatform& currentDirectoryPlatform() {
    static WindowsPlatform platform{std::string()};
    return platform;
}

void prepareProcess() {
    // The C runtime's stdout goes to binary mode, so that anything written through it (a message
    // of the runtime itself) gets no CR before its LF. NUMO's own output never passes through
    // the C runtime: it goes to the standard output handle by WriteFile, which has no text mode
    // and writes the bytes as they are. No dialog for an empty floppy drive either.
    _setmode(_fileno(stdout), _O_BINARY);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

}  // namespace numo
