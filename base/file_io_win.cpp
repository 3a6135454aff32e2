/*
 * Opens, inspects, replaces and deletes files through the Win32 API and hands open ones out as C
 * stdio streams. Paths are turned into wide strings first, and one that cannot be converted ends
 * the operation before the system is asked. A write through a temporary file starts in
 * CreateTempBeside and, once its stream is closed, ends in ReplaceFileWith. RemoveLeftoversOf
 * searches for names of the same shape, so a change to the prefix, digits or suffix must reach
 * both.
 */
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <random>

#include "base/file_io.h"
#include "libs/env/ruvo_text.h"

namespace nuvex {

namespace {

constexpr int kNameAttempts = 100;

// The folder part keeps its separator (or the drive's colon), so a name is appended as it is.
std::string FolderOf(const std::string& path) {
    // For "C:\dir\a.txt" the result is "C:\dir\", for "C:a.txt" it is "C:", and a bare name gives
    // an empty folder, which keeps it relative to the current directory.
    size_t cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? "" : path.substr(0, cut + 1);
}

std::string NameOf(const std::string& path) { return path.substr(FolderOf(path).size()); }

std::string Join(const std::string& folder, const std::string& name) { return folder + name; }

// The generator is seeded once, on the first call. The low 32 bits are padded with zeros to
// exactly eight digits, 0x2a giving "0000002a"; the eight question marks in RemoveLeftoversOf rely
// on that width.
std::string RandomDigits() {
    static std::random_device device;
    static std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device() ^
                                  GetCurrentProcessId() ^ GetTickCount64());
    char text[32];
    std::snprintf(text, sizeof(text), "%08llx",
                  static_cast<unsigned long long>(random() & 0xffffffffu));
    return text;
}

}  // namespace

FILE* OpenFile(const std::string& path, const char* mode) {
    RuvoText<wchar_t> wide_path = RuvoWide(path);
    RuvoText<wchar_t> wide_mode = RuvoWide(mode);
    if (!wide_path || !wide_mode) return nullptr;
    return _wfopen(wide_path.get(), wide_mode.get());
}

// A folder cannot be opened without FILE_FLAG_BACKUP_SEMANTICS; a device, pipe or console is
// refused by its type before anything is read from it.
FILE* OpenRegularFileForReading(const std::string& path) {
    RuvoText<wchar_t> wide = RuvoWide(path);
    if (!wide) return nullptr;
    HANDLE handle = CreateFileW(wide.get(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(handle);
        return nullptr;
    }
    // On success the descriptor owns the handle, and the stream then owns the descriptor, so a
    // failure closes only the outermost owner: CloseHandle before this succeeds, _close after it.
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    FILE* file = _fdopen(fd, "rb");
    if (!file) _close(fd);
    return file;
}

bool CopyFileBytes(std::FILE* from, std::FILE* to, uint32_t count) {
    return CopyFileBytesInChunks(from, to, count);
}

bool IsDirectory(const std::string& path) {
    RuvoText<wchar_t> wide = RuvoWide(path);
    if (!wide) return false;
    DWORD attributes = GetFileAttributesW(wide.get());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Leaves the position at the end, so a caller that goes on to read must seek back first, as
// LoadFrom does.
int64_t FileLength(std::FILE* file) {
    if (_fseeki64(file, 0, SEEK_END) != 0) return -1;
    return _ftelli64(file);
}

bool SeekFile(std::FILE* file, uint64_t position) {
    return _fseeki64(file, static_cast<int64_t>(position), SEEK_SET) == 0;
}

// Files here are regular files or folders; a folder, or a file that may not be written (read-only
// or locked by another program), is refused.
WriteTarget InspectWriteTarget(const std::string& target) {
    WriteTarget where;
    where.path = target;
    RuvoText<wchar_t> wide = RuvoWide(target);
    if (!wide) return where;
    DWORD attributes = GetFileAttributesW(wide.get());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Read at once, since a later system call could overwrite it. A missing folder on the way
        // counts as missing too.
        DWORD error = GetLastError();
        bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        where.kind = missing ? TargetKind::kMissing : TargetKind::kRefused;
    } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        where.kind = TargetKind::kRefused;
    } else if (std::FILE* writable = OpenFile(target, "r+b")) {
        // Opening a file here has no side effects; it fails for a read-only or locked file.
        std::fclose(writable);
        where.kind = TargetKind::kRegular;
    } else {
        where.kind = TargetKind::kRefused;
    }
    return where;
}

// Mode "wb" empties an existing file on opening, so its old content is gone before the first
// write.
FILE* OpenInPlace(const std::string& path) { return OpenFile(path, "wb"); }

// The file is shared for reading only, so while its writer lives nobody can remove it; the
// leftovers of killed writers can be removed.
FILE* CreateTempBeside(const std::string& path, const std::string&, std::string& temp) {
    const std::string stem = Join(FolderOf(path), TempNamePrefix(NameOf(path)));
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = stem + RandomDigits() + ".tmp";
        RuvoText<wchar_t> wide = RuvoWide(name);
        if (!wide) return nullptr;
        // CREATE_NEW fails when the name is taken, so an existing file is never opened or
        // truncated. Only that failure draws another name; other errors end the search.
        HANDLE handle = CreateFileW(wide.get(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            return nullptr;
        }
        int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
        if (fd < 0) {
            CloseHandle(handle);
            DeleteFileW(wide.get());
            return nullptr;
        }
        FILE* file = _fdopen(fd, "wb");
        if (!file) {
            // Closed before the delete: without FILE_SHARE_DELETE, the open handle would make
            // DeleteFileW fail.
            _close(fd);
            DeleteFileW(wide.get());
            return nullptr;
        }
        temp = name;
        return file;
    }
    return nullptr;
}

void RemoveLeftoversOf(const std::string& path) {
    const std::string folder = FolderOf(path);
    for (const char* suffix : {".nuvex-tmp", ".nuvex-old"}) RemoveFile(path + suffix);
    RuvoText<wchar_t> pattern =
        RuvoWide(Join(folder, TempNamePrefix(NameOf(path)) + "????????.tmp"));
    if (!pattern) return;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern.get(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    // The first match is already in found, so the body runs before FindNextFileW is asked for
    // another.
    do {
        std::optional<std::string> name = TakeRuvo(ruvoUTF16toUTF8(found.cFileName));
        if (name && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            RemoveFile(Join(folder, *name));  // fails for a file a live writer holds
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

bool ReplaceFileWith(const std::string& temp, const std::string& target) {
    RuvoText<wchar_t> from = RuvoWide(temp);
    RuvoText<wchar_t> to = RuvoWide(target);
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of becoming a copy;
    // CreateTempBeside avoids that case by using the target's own folder.
    return from && to &&
           MoveFileExW(from.get(), to.get(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

// Fails without touching either file, so callers need a way that does without an exchange.
bool SwapFiles(const std::string&, const std::string&) { return false; }

bool RemoveFile(const std::string& path) {
    RuvoText<wchar_t> wide = RuvoWide(path);
    return wide && DeleteFileW(wide.get());
}

}  // namespace nuvex
