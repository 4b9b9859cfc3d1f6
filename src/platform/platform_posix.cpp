// POSIX platform: one drive, C:, standing for the file system of the current directory. The
// C locale is never left, so the reasons (strerror) are the system's English ones.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/meminfo.h"
#include "platform/path_parts.h"
#include "platform/platform.h"

namespace numo {
namespace {

constexpr int driveC = 3;

bool namesDriveC(int drive) {
    return drive == 0 || drive == driveC;
}

FolderAndName splitAtLastSlash(const std::string& path) {
    return splitAfterLast(path, "/", "./");
}

// Every byte, however many writes it takes; false with the system's reason when one fails.
bool writeAll(int fd, std::string_view bytes, std::string& reason) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            reason = std::strerror(written == 0 ? EIO : errno);
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A descriptor closed when its holder goes, unless closed before with the reason of a failure.
class OwnedFd {
  public:
    explicit OwnedFd(int fd) : fd_(fd) {}
    ~OwnedFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;

    int get() const { return fd_; }

    // True when it closed, or there was nothing to close.
    bool close(std::string& reason) {
        if (fd_ < 0) return true;
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) == 0) return true;
        reason = std::strerror(errno);
        return false;
    }

  private:
    int fd_;
};

class PosixInputFile final : public InputFile {
  public:
    PosixInputFile(int fd, std::int64_t size) : fd_(fd), size_(size) {}

    std::ptrdiff_t read(char* buffer, std::size_t capacity, std::string& reason) override {
        if (fd_.get() < 0) return -1;
        for (;;) {
            const ssize_t got = ::read(fd_.get(), buffer, capacity);
            if (got >= 0) return got;
            if (errno != EINTR) {
                reason = std::strerror(errno);
                return -1;
            }
        }
    }

    bool refused() const override { return fd_.get() < 0; }
    std::int64_t sizeAtOpen() const override { return size_; }

  private:
    OwnedFd fd_;  // -1: refused
    std::int64_t size_;
};

class PosixStandardOutput final : public OutputChannel {
  public:
    bool put(const char* data, std::size_t size, std::string& reason) override {
        return writeAll(STDOUT_FILENO, std::string_view(data, size), reason);
    }
};

class PosixLogFile final : public LogFile {
  public:
    explicit PosixLogFile(int fd) : fd_(fd) {}

    // A POSIX record lock over the whole file: file systems shared over a network honour it
    // too, a killed run's lock goes with its process, and any other program's lock on any part
    // of the file is seen.
    LockResult tryLock(std::string& reason) override {
        for (;;) {
            if (setLock(F_WRLCK) == 0) return LockResult::locked;
            reason = std::strerror(errno);
            switch (errno) {
                case EINTR:
                    continue;
                case EAGAIN:
                case EACCES:
                    return LockResult::busy;
                // No lock service (NFS without its lock daemon, some FUSE and 9p mounts).
                case ENOLCK:
                case ENOSYS:
                case EOPNOTSUPP:
#if ENOTSUP != EOPNOTSUPP
                case ENOTSUP:
#endif
                    return LockResult::unsupported;
                default:
                    return LockResult::failed;
            }
        }
    }
    void unlock() override {
        (void)setLock(F_UNLCK);
    }

    std::int64_t size() override {
        struct stat info {};
        if (::fstat(fd_.get(), &info) != 0) return -1;
        return static_cast<std::int64_t>(info.st_size);
    }

    // One write() of the whole text: appends with O_APPEND land whole, never interleaved.
    std::ptrdiff_t write(std::string_view bytes, std::string& reason) override {
        for (;;) {
            const ssize_t put = ::write(fd_.get(), bytes.data(), bytes.size());
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) reason = std::strerror(errno);
            return put;
        }
    }

    bool truncate(std::int64_t size) override {
        for (;;) {
            if (::ftruncate(fd_.get(), static_cast<off_t>(size)) == 0) return true;
            if (errno != EINTR) return false;
        }
    }

    bool close(std::string& reason) override {
        return fd_.close(reason);
    }

  private:
    // F_SETLK never waits; the caller decides how long to try.
    int setLock(short type) {
        struct flock range {};
        range.l_type = type;
        range.l_whence = SEEK_SET;  // from byte 0 to any end: the whole file
        return ::fcntl(fd_.get(), F_SETLK, &range);
    }

    OwnedFd fd_;
};

// A file written by a whole-file replace.
class PosixWritableFile final : public WritableFile {
  public:
    explicit PosixWritableFile(int fd) : fd_(fd) {}

    bool write(std::string_view bytes, std::string& reason) override {
        return writeAll(fd_.get(), bytes, reason);
    }

    // A full disk or a lost server shows here at the latest. A device or a file system that
    // cannot sync says so, and nothing is wrong with the bytes.
    bool flushToDisk(std::string& reason) override {
        if (::fsync(fd_.get()) == 0 || errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP) {
            return true;
        }
        reason = std::strerror(errno);
        return false;
    }

    bool close(std::string& reason) override { return fd_.close(reason); }

  private:
    OwnedFd fd_;
};

class PosixPlatform final : public ToolPlatform {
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
        std::replace(text.begin(), text.end(), '/', '\\');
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

    std::int64_t freeBytesFor(const std::string& stationPath) override {
        struct statvfs fs {};
        const std::string path = nativePath(stationPath);
        if (::statvfs(path.c_str(), &fs) != 0) {
            const std::string folder = splitAtLastSlash(path).folder;
            if (::statvfs(folder.c_str(), &fs) != 0) return -1;
        }
        return static_cast<std::int64_t>(fs.f_bavail) * static_cast<std::int64_t>(fs.f_frsize);
    }

    std::int64_t freeMemoryBytes() override {
        // MemAvailable: what can still be allocated without swapping.
        if (std::FILE* info = std::fopen("/proc/meminfo", "r")) {
            std::string text(4096, '\0');
            const std::size_t got = std::fread(text.data(), 1, text.size(), info);
            std::fclose(info);
            text.resize(got);
            const std::int64_t available = memAvailableBytes(text);
            if (available >= 0) return available;
        }
        const long pages = ::sysconf(_SC_AVPHYS_PAGES);
        const long pageSize = ::sysconf(_SC_PAGESIZE);
        if (pages < 0 || pageSize < 0) return 0;
        return static_cast<std::int64_t>(pages) * pageSize;
    }

    std::unique_ptr<InputFile> openForReading(const std::string& stationPath,
                                              std::string& reason) override {
        const std::string path = nativePath(stationPath);
        // Without O_NONBLOCK a FIFO would wait here for a writer.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        struct stat info {};
        if (fd < 0) {
            reason = std::strerror(errno);
            // A socket cannot be opened at all, but it is there.
            if (::stat(path.c_str(), &info) != 0 || !isUnreadableKind(info.st_mode)) {
                return nullptr;
            }
            return std::make_unique<PosixInputFile>(-1, -1);
        }
        if (::fstat(fd, &info) != 0) return std::make_unique<PosixInputFile>(fd, -1);
        if (isUnreadableKind(info.st_mode)) {
            ::close(fd);
            return std::make_unique<PosixInputFile>(-1, -1);
        }
        return std::make_unique<PosixInputFile>(fd, S_ISREG(info.st_mode) ? info.st_size : -1);
    }

    LogOpenResult openLogForAppending(const std::string& stationPath, LogOpening how,
                                      std::unique_ptr<LogFile>& file,
                                      std::string& reason) override {
        // O_NONBLOCK: a FIFO without a reader fails at once instead of waiting for one. O_CREAT
        // without O_EXCL follows a link to a missing target and creates the target.
        int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
        if (how == LogOpening::createWhenMissing) flags |= O_CREAT;
        const int fd = ::open(nativePath(stationPath).c_str(), flags, 0666);
        if (fd < 0) {
            reason = std::strerror(errno);
            return errno == ENOENT && how == LogOpening::existingOnly ? LogOpenResult::missing
                                                                      : LogOpenResult::failed;
        }
        file = std::make_unique<PosixLogFile>(fd);
        return LogOpenResult::opened;
    }

    bool canCreateFile(const std::string& stationPath, std::string& reason) override {
        const std::string folder = splitAtLastSlash(linkTarget(nativePath(stationPath))).folder;
        // As the user running it, which is what a run started by the host will be.
        if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return true;
        reason = std::strerror(errno);
        return false;
    }

    std::int64_t steadyMilliseconds() override {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    }

    void pauseMilliseconds(int milliseconds) override {
        timespec pause{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000};
        while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        }
    }

    OutputChannel& standardOutput() override { return stdout_; }

    bool standardErrorIsTerminal() override { return ::isatty(STDERR_FILENO) == 1; }
    bool standardOutputIsTerminal() override { return ::isatty(STDOUT_FILENO) == 1; }
    UserLanguage userInterfaceLanguage() override { return UserLanguage::notKept; }
    const char* localeVariable(const char* name) override { return std::getenv(name); }

    // A note that cannot be written has nowhere else to go.
    void writeStandardError(std::string_view text) override {
        std::string reason;
        (void)writeAll(STDERR_FILENO, text, reason);
    }

    PathKind pathKind(const std::string& path) override {
        // A device or a FIFO, or a link to one (/dev/stdout), cannot be cut short or replaced.
        const auto special = [](const struct stat& info) {
            return !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode) && !S_ISLNK(info.st_mode);
        };
        struct stat entry {};
        struct stat ledTo {};
        if (::lstat(path.c_str(), &entry) != 0) return PathKind::nothing;
        if (special(entry) ||
            (S_ISLNK(entry.st_mode) && ::stat(path.c_str(), &ledTo) == 0 && special(ledTo))) {
            return PathKind::device;
        }
        return PathKind::replaceable;
    }

    std::string pathBeside(const std::string& path, const std::string& name) override {
        return splitAtLastSlash(path).folder + name;
    }

    std::int64_t processNumber() override { return ::getpid(); }

    CreateResult createNewFile(const std::string& path, const std::string& permissionsOf,
                               std::unique_ptr<WritableFile>& file, std::string& reason) override {
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0) {
            reason = std::strerror(errno);
            return errno == EEXIST ? CreateResult::exists : CreateResult::failed;
        }
        struct stat model {};
        if (::lstat(permissionsOf.c_str(), &model) == 0 && S_ISREG(model.st_mode)) {
            (void)::fchmod(fd, model.st_mode & 07777);
        }
        file = std::make_unique<PosixWritableFile>(fd);
        return CreateResult::created;
    }

    // Opened without waiting for a FIFO's reader, then written in the ordinary, waiting way.
    std::unique_ptr<WritableFile> openToWriteInPlace(const std::string& path,
                                                     std::string& reason) override {
        const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0 || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
            reason = std::strerror(errno);
            if (fd >= 0) ::close(fd);
            return nullptr;
        }
        return std::make_unique<PosixWritableFile>(fd);
    }

    bool moveReplacing(const std::string& from, const std::string& to,
                       std::string& reason) override {
        if (::rename(from.c_str(), to.c_str()) == 0) return true;
        reason = std::strerror(errno);
        return false;
    }

    void deleteFile(const std::string& path) override { (void)::unlink(path.c_str()); }

    bool isStationFile(const std::string& path, const std::string& stationPath) override {
        const std::string station = nativePath(stationPath);
        struct stat given {};
        struct stat entry {};
        if (::lstat(station.c_str(), &entry) == 0) {
            if (::lstat(path.c_str(), &given) != 0) return false;
            struct stat file {};
            return sameFile(given, entry) ||
                   (::stat(station.c_str(), &file) == 0 && sameFile(given, file));
        }
        // No station file has the name: the page must not take it.
        const auto [givenFolder, givenName] = splitAtLastSlash(path);
        const auto [stationFolder, stationName] = splitAtLastSlash(station);
        struct stat folder {};
        return givenName == stationName && ::stat(givenFolder.c_str(), &given) == 0 &&
               ::stat(stationFolder.c_str(), &folder) == 0 && sameFile(given, folder);
    }

    static bool sameFile(const struct stat& a, const struct stat& b) {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    }

    // A terminal here takes UTF-8 with "\n" line ends as they are.
    std::string terminalText(std::string_view text) override { return std::string(text); }

    std::string nativeFilePath(const std::string& stationPath) override {
        return withSlashes(stationPath);
    }

    std::string stationDirectoryText() override {
        const std::string directory = resolvedPath(rootDir());
        return directory.empty() ? rootDir() : directory;
    }

    bool directoryExists(const std::string& stationPath) override {
        struct stat info {};
        return ::stat(nativePath(stationPath).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }

    std::string nameInAnotherCase(const std::string& stationPath) override {
        const auto [folder, name] = splitAtLastSlash(nativePath(stationPath));
        DIR* entries = ::opendir(folder.c_str());
        if (entries == nullptr) return std::string();
        std::string found;
        while (const dirent* entry = ::readdir(entries)) {
            if (name != entry->d_name && ::strcasecmp(name.c_str(), entry->d_name) == 0) {
                found = entry->d_name;
                break;
            }
        }
        ::closedir(entries);
        return found;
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

    // The name a path's symbolic links lead to, however far (a loop stops after as many links as
    // the system itself would follow); the path itself when it is no link.
    static std::string linkTarget(std::string path) {
        for (int hop = 0; hop < 40; ++hop) {
            std::string target(PATH_MAX, '\0');
            const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
            if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return path;
            target.resize(static_cast<std::size_t>(length));
            // A relative target is relative to the link's own directory.
            if (target.front() == '/') {
                path = std::move(target);
            } else {
                path = splitAtLastSlash(path).folder;
                path += target;
            }
        }
        return path;
    }

    // A station path ("PG\\NUMO.CFG") with "/" for each "\\".
    static std::string withSlashes(std::string path) {
        std::replace(path.begin(), path.end(), '\\', '/');
        return path;
    }

    std::string nativePath(const std::string& stationPath) const {
        return root_.empty() ? withSlashes(stationPath) : root_ + "/" + withSlashes(stationPath);
    }

    // What can be opened but never read to an end: it would block or never stop giving bytes.
    static bool isUnreadableKind(mode_t mode) { return !S_ISREG(mode) && !S_ISDIR(mode); }

    std::string root_;
    PosixStandardOutput stdout_;
};

}  // namespace

std::int64_t memAvailableBytes(std::string_view meminfo) {
    static constexpr std::string_view label = "MemAvailable:";
    for (std::size_t start = 0; start < meminfo.size();) {
        std::size_t end = meminfo.find('\n', start);
        if (end == std::string_view::npos) end = meminfo.size();
        std::string_view line = meminfo.substr(start, end - start);
        start = end + 1;
        if (line.substr(0, label.size()) != label) continue;
        line.remove_prefix(label.size());
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        std::int64_t kib = 0;
        std::size_t digits = 0;
        for (; digits < line.size() && line[digits] >= '0' && line[digits] <= '9'; ++digits) {
            if (kib > (INT64_MAX - 9) / 10 / 1024) return -1;
            kib = kib * 10 + (line[digits] - '0');
        }
        return digits == 0 ? -1 : kib * 1024;
    }
    return -1;
}

std::unique_ptr<ToolPlatform> makeNativePlatform(const std::string& stationRoot) {
    return std::make_unique<PosixPlatform>(stationRoot);
}

ToolPlatform& currentDirectoryPlatform() {
    static PosixPlatform platform{std::string()};
    return platform;
}

void prepareProcess() {
    // A closed pipe and a file-size limit must be failed writes (runtime error 101), not a kill
    // by a signal.
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace numo
