// POSIX platform: one drive, C:, standing for the file system of the current directory.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/platform.h"

namespace numo {
namespace {

constexpr int driveC = 3;

bool namesDriveC(int drive) {
    return drive == 0 || drive == driveC;
}

class PosixInputFile final : public InputFile {
  public:
    explicit PosixInputFile(int fd) : fd_(fd) {}
    ~PosixInputFile() override { ::close(fd_); }
    PosixInputFile(const PosixInputFile&) = delete;
    PosixInputFile& operator=(const PosixInputFile&) = delete;

    std::ptrdiff_t read(char* buffer, std::size_t capacity) override {
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, capacity);
            if (got >= 0 || errno != EINTR) return got;
        }
    }

  private:
    int fd_;
};

class PosixStandardOutput final : public OutputChannel {
  public:
    bool write(const char* data, std::size_t size) override {
        while (size > 0) {
            const ssize_t put = ::write(STDOUT_FILENO, data, size);
            if (put < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            if (put == 0) return false;
            data += put;
            size -= static_cast<std::size_t>(put);
        }
        return true;
    }
};

// One write() of the whole text: appends with O_APPEND land whole, never interleaved.
bool writeWhole(int fd, std::string_view text) {
    for (;;) {
        const ssize_t put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR) continue;
        return put == static_cast<ssize_t>(text.size());
    }
}

class PosixPlatform final : public Platform {
  public:
    explicit PosixPlatform(std::string stationRoot) : root_(std::move(stationRoot)) {}

    ClockReading readClock() override {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        std::tm local{};
        ::localtime_r(&now.tv_sec, &local);
        ClockReading clock;
        clock.year = local.tm_year + 1900;
        clock.month = local.tm_mon + 1;
        clock.day = local.tm_mday;
        clock.weekday = local.tm_wday;
        clock.hour = local.tm_hour;
        clock.minute = local.tm_min;
        clock.second = local.tm_sec;
        clock.hundredths = static_cast<int>(now.tv_nsec / 10000000);
        return clock;
    }

    std::string currentDirectory(int drive) override {
        if (!namesDriveC(drive)) return noDriveText(drive);
        const std::string path = root_.empty() ? workingDirectory() : resolvedPath(root_);
        if (path.empty()) return "C:\\";
        // The path's bytes as they are (UTF-8 on any current system): the core makes them CP437.
        std::string text = "C:";
        text += path;
        for (char& c : text) {
            if (c == '/') c = '\\';
        }
        return text;
    }

    std::int64_t driveFreeBytes(int drive) override {
        struct statvfs fs {};
        if (!namesDriveC(drive) || ::statvfs(rootDir(), &fs) != 0) return -1;
        return static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
    }

    std::int64_t driveTotalBytes(int drive) override {
        struct statvfs fs {};
        if (!namesDriveC(drive) || ::statvfs(rootDir(), &fs) != 0) return -1;
        return static_cast<std::int64_t>(fs.f_blocks) * static_cast<std::int64_t>(fs.f_frsize);
    }

    std::int64_t freeMemoryBytes() override {
        // MemAvailable: what can still be allocated without swapping.
        if (std::FILE* info = std::fopen("/proc/meminfo", "r")) {
            static constexpr char label[] = "MemAvailable:";
            char line[256];
            long long kib = -1;
            while (std::fgets(line, sizeof line, info) != nullptr) {
                if (std::strncmp(line, label, sizeof label - 1) != 0) continue;
                char* end = nullptr;
                errno = 0;
                const long long value = std::strtoll(line + sizeof label - 1, &end, 10);
                if (errno == 0 && end != line + sizeof label - 1) kib = value;
                break;
            }
            std::fclose(info);
            if (kib >= 0) return static_cast<std::int64_t>(kib) * 1024;
        }
        const long pages = ::sysconf(_SC_AVPHYS_PAGES);
        const long pageSize = ::sysconf(_SC_PAGESIZE);
        if (pages < 0 || pageSize < 0) return 0;
        return static_cast<std::int64_t>(pages) * pageSize;
    }

    std::unique_ptr<InputFile> openForReading(const std::string& stationPath) override {
        const int fd = ::open(nativePath(stationPath).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return nullptr;
        return std::make_unique<PosixInputFile>(fd);
    }

    AppendResult appendToLog(const std::string& stationPath, std::string_view header,
                             std::string_view line) override {
        const std::string path = nativePath(stationPath);
        // Two rounds at most: a run that loses the race to create the file appends instead.
        for (int round = 0; round < 2; ++round) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
            if (fd >= 0) return finishAppend(fd, line);
            if (errno != ENOENT) return AppendResult::openFailed;
            const AppendResult made = createWithHeader(path, header, line);
            if (made != AppendResult::appended) return made;
        }
        return AppendResult::openFailed;
    }

    OutputChannel& standardOutput() override { return stdout_; }

    bool standardErrorIsTerminal() override { return ::isatty(STDERR_FILENO) == 1; }

    void writeStandardError(std::string_view text) override {
        while (!text.empty()) {
            const ssize_t put = ::write(STDERR_FILENO, text.data(), text.size());
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return;
            text.remove_prefix(static_cast<std::size_t>(put));
        }
    }

    bool writeWholeFile(const std::string& path, std::string_view bytes) override {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) return false;
        bool written = true;
        while (written && !bytes.empty()) {
            const ssize_t put = ::write(fd, bytes.data(), bytes.size());
            if (put < 0 && errno == EINTR) continue;
            written = put > 0;
            if (written) bytes.remove_prefix(static_cast<std::size_t>(put));
        }
        return ::close(fd) == 0 && written;
    }

    std::string nativeFilePath(const std::string& stationPath) override {
        std::string path = stationPath;
        for (char& c : path) {
            if (c == '\\') c = '/';
        }
        return path;
    }

    std::string stationDirectoryText() override {
        // realpath() of a path of any depth: the system allocates the text.
        char* resolved = ::realpath(rootDir(), nullptr);
        if (resolved == nullptr) return rootDir();
        std::string text(resolved);
        std::free(resolved);
        return text;
    }

    // The C locale is never left, so the texts are the system's English ones.
    std::string systemErrorText() override { return std::strerror(errno); }

    bool directoryExists(const std::string& stationPath) override {
        struct stat info {};
        return ::stat(nativePath(stationPath).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }

  private:
    static std::string noDriveText(int drive) {
        // Drive numbers come from one digit, so 1 to 9 name A to I.
        std::string text(1, static_cast<char>('A' + (drive - 1)));
        text += ":\\";
        return text;
    }

    // The working directory however deep it lies: the buffer grows while getcwd reports that
    // it is too small (ERANGE; glibc then finds a path longer than PATH_MAX by itself). Empty
    // when the directory cannot be named (it was removed, or a parent cannot be read).
    static std::string workingDirectory() {
        std::string buffer(256, '\0');
        for (;;) {
            if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
                buffer.resize(std::strlen(buffer.c_str()));
                return buffer;
            }
            if (errno != ERANGE) return std::string();
            buffer.resize(buffer.size() * 2);
        }
    }

    // An absolute path without links, in a buffer realpath allocates; empty when it fails.
    static std::string resolvedPath(const std::string& path) {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (resolved == nullptr) return std::string();
        std::string text(resolved);
        std::free(resolved);
        return text;
    }

    const char* rootDir() const { return root_.empty() ? "." : root_.c_str(); }

    std::string nativePath(const std::string& stationPath) const {
        std::string path = root_.empty() ? std::string() : root_ + "/";
        for (char c : stationPath) path += (c == '\\') ? '/' : c;
        return path;
    }

    static AppendResult finishAppend(int fd, std::string_view line) {
        const bool written = writeWhole(fd, line);
        const bool closed = ::close(fd) == 0;
        return written && closed ? AppendResult::appended : AppendResult::writeFailed;
    }

    // The new file is written in full under a private name and then linked into place, so
    // that a concurrent run finds either no log or a log that starts with its header.
    // Returns `appended` when another run created the file first (the caller then appends).
    static AppendResult createWithHeader(const std::string& path, std::string_view header,
                                         std::string_view line) {
        static unsigned sequence = 0;
        const std::string temporary =
            path + "." + std::to_string(::getpid()) + "." + std::to_string(sequence++) + ".new";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) return AppendResult::createFailed;
        std::string content;
        content.reserve(header.size() + line.size());
        content.append(header).append(line);
        const bool written = writeWhole(fd, content);
        const bool closed = ::close(fd) == 0;
        if (!written || !closed) {
            ::unlink(temporary.c_str());
            return AppendResult::writeFailed;
        }
        const int linked = ::link(temporary.c_str(), path.c_str());
        const int linkError = errno;
        ::unlink(temporary.c_str());
        if (linked == 0) return AppendResult::created;
        if (linkError == EEXIST) return AppendResult::appended;
        if (linkError != EPERM && linkError != ENOTSUP && linkError != ENOSYS) {
            return AppendResult::createFailed;
        }
        // A file system without hard links: create in place, exclusively.
        const int direct =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0666);
        if (direct < 0)
            return errno == EEXIST ? AppendResult::appended : AppendResult::createFailed;
        const bool directWritten = writeWhole(direct, content);
        const bool directClosed = ::close(direct) == 0;
        return directWritten && directClosed ? AppendResult::created : AppendResult::writeFailed;
    }

    std::string root_;
    PosixStandardOutput stdout_;
};

}  // namespace

std::unique_ptr<Platform> makeNativePlatform(const std::string& stationRoot) {
    return std::make_unique<PosixPlatform>(stationRoot);
}

void prepareProcess() {
    // A closed pipe must be a failed write (runtime error 101), not a kill by a signal.
    ::signal(SIGPIPE, SIG_IGN);
}

}  // namespace numo
