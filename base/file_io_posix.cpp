#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "base/file_io.h"

namespace nuvex {

FILE* OpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

bool CopyFileBytes(std::FILE* from, std::FILE* to, uint32_t count) {
    if (std::fflush(to) != 0) return false;
    off_t in = ftello(from);
    uint32_t left = count;
    while (left > 0) {
        ssize_t copied = copy_file_range(fileno(from), &in, fileno(to), nullptr, left, 0);
        if (copied <= 0) break;
        left -= static_cast<uint32_t>(copied);
    }
    // The streams learn where the system left the two files. Whatever it could not copy (a
    // file system without support, a write error) goes the ordinary way, which also leaves a
    // write error in the stream for the caller to find.
    fseeko(from, in, SEEK_SET);
    fseeko(to, 0, SEEK_END);
    return left == 0 || CopyFileBytesInChunks(from, to, left);
}

// Opened without waiting, checked, and only then made blocking again for the ordinary reads.
FILE* OpenRegularFileForReading(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    FILE* file = ::fdopen(fd, "rb");
    if (!file) ::close(fd);
    return file;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

constexpr int kMaxLinks = 40;  // as the system's own limit, so a loop of links ends
constexpr int kNameAttempts = 100;
constexpr char kTempSuffix[] = ".tmp";
constexpr size_t kRandomDigits = 8;

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FollowLinks(std::string path) {
    for (int i = 0; i < kMaxLinks; ++i) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        char link[PATH_MAX];
        ssize_t length = ::readlink(path.c_str(), link, sizeof(link));
        if (length <= 0 || static_cast<size_t>(length) == sizeof(link)) return path;
        std::string next(link, static_cast<size_t>(length));
        path = next[0] == '/' ? next : FolderOf(path) + "/" + next;
    }
    return path;
}

std::string RandomDigits() {
    static std::random_device device;
    static std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device() ^
                                  static_cast<uint64_t>(getpid()));
    char text[32];
    std::snprintf(text, sizeof(text), "%08llx",
                  static_cast<unsigned long long>(random() & 0xffffffffu));
    return text;
}

mode_t DefaultBits() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

mode_t BitsFor(const std::string& mode_source) {
    struct stat st;
    if (!mode_source.empty() && ::stat(mode_source.c_str(), &st) == 0) return st.st_mode & 0777;
    return DefaultBits();
}

bool IsLeftoverName(const std::string& name, const std::string& prefix) {
    const size_t suffix = sizeof(kTempSuffix) - 1;
    return name.size() == prefix.size() + kRandomDigits + suffix &&
           name.compare(0, prefix.size(), prefix) == 0 &&
           name.compare(name.size() - suffix, suffix, kTempSuffix) == 0;
}

// A live writer holds a lock on its temporary file until it is done; the system drops the lock
// of a killed one. So a file of the pattern that can be locked at once is a leftover. It is
// removed while locked, and only when the name still leads to the file that was locked.
void RemoveIfLeftover(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held, named;
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
        ::unlink(path.c_str());
    }
    ::close(fd);
}

// Earlier versions wrote through these two fixed names; a file left at one is a leftover of a
// killed write of the same target. A link there is removed, never followed.
void RemoveFixedNameLeftovers(const std::string& path) {
    for (const char* suffix : {".nuvex-tmp", ".nuvex-old"}) {
        std::string name = path + suffix;
        struct stat st;
        if (::lstat(name.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) &&
            st.st_uid == ::geteuid()) {
            ::unlink(name.c_str());
        }
    }
}

}  // namespace

int64_t FileLength(std::FILE* file) {
    if (fseeko(file, 0, SEEK_END) != 0) return -1;
    return static_cast<int64_t>(ftello(file));
}

bool SeekFile(std::FILE* file, uint64_t position) {
    return fseeko(file, static_cast<off_t>(position), SEEK_SET) == 0;
}

WriteTarget InspectWriteTarget(const std::string& target) {
    WriteTarget where;
    where.path = FollowLinks(target);
    struct stat st;
    if (::lstat(where.path.c_str(), &st) != 0) {
        where.kind = errno == ENOENT ? TargetKind::kMissing : TargetKind::kRefused;
    } else if (S_ISLNK(st.st_mode) || S_ISDIR(st.st_mode)) {
        where.kind = TargetKind::kRefused;
    } else if (!S_ISREG(st.st_mode)) {
        where.kind = TargetKind::kSpecial;
    } else {
        // A file that may not be written is refused now, as opening it would be.
        bool writable = ::faccessat(AT_FDCWD, where.path.c_str(), W_OK, AT_EACCESS) == 0;
        where.kind = writable ? TargetKind::kRegular : TargetKind::kRefused;
    }
    return where;
}

// Opening a FIFO for writing waits for a reader, for ever if none comes: it is opened without
// waiting, and a reader that is about to come is given a moment.
FILE* OpenInPlace(const std::string& path) {
    constexpr int kReaderChecks = 100;
    constexpr useconds_t kReaderCheckGap = 10000;
    int fd = -1;
    for (int check = 0; fd < 0; ++check) {
        fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0 && (errno != ENXIO || check == kReaderChecks)) return nullptr;
        if (fd < 0) ::usleep(kReaderCheckGap);
    }
    int flags = ::fcntl(fd, F_GETFL);
    FILE* file =
        flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!file) ::close(fd);
    return file;
}

FILE* CreateTempBeside(const std::string& path, const std::string& mode_source, std::string& temp) {
    const std::string stem = FolderOf(path) + "/" + TempNamePrefix(NameOf(path));
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = stem + RandomDigits() + kTempSuffix;
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        // Between the creation and the lock another write of the same target may have taken
        // the file for a leftover and removed it; then a new name is taken.
        struct stat st;
        if (::flock(fd, LOCK_EX) == 0 && (::fstat(fd, &st) != 0 || st.st_nlink == 0)) {
            ::close(fd);
            continue;
        }
        FILE* file = ::fchmod(fd, BitsFor(mode_source)) == 0 ? ::fdopen(fd, "wb") : nullptr;
        if (!file) {
            ::close(fd);
            ::unlink(name.c_str());
            return nullptr;
        }
        temp = name;
        return file;
    }
    return nullptr;
}

void RemoveLeftoversOf(const std::string& path) {
    RemoveFixedNameLeftovers(path);
    const std::string folder = FolderOf(path);
    const std::string prefix = TempNamePrefix(NameOf(path));
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return;
    while (const dirent* entry = ::readdir(listing)) {
        std::string name = entry->d_name;
        if (IsLeftoverName(name, prefix)) RemoveIfLeftover(folder + "/" + name);
    }
    ::closedir(listing);
}

bool ReplaceFileWith(const std::string& temp, const std::string& target) {
    return std::rename(temp.c_str(), target.c_str()) == 0;
}

bool SwapFiles(const std::string& temp, const std::string& target) {
    return ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

}  // namespace nuvex
