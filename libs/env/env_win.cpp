// The Windows side of the environment utilities: every path, name and value crosses to the
// system as UTF-16, and every returned block comes from the process heap.

#include <windows.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "libs/env/env_internal.h"
#include "libs/env/env_win_wmi.h"
#include "libs/env/ruvo_env.h"

namespace ruvo_internal {

const char kPathListSeparator = ';';
const char kOsName[] = "Windows";

void* AllocZeroed(size_t count, size_t size) {
    if (size != 0 && count > static_cast<size_t>(-1) / size) return nullptr;
    return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, count * size);
}

void ReleaseBlock(void* block) { HeapFree(GetProcessHeap(), 0, block); }

namespace {

// GetCurrentDirectoryW, GetFullPathNameW and GetEnvironmentVariableW share one contract: given
// a buffer too small they return the size needed including the terminator, on success the
// length without it, and 0 on failure. `query(buffer, capacity)` is one such call. The value
// can grow between the sizing call and the filling one (another thread changing the directory
// or the variable), so a few rounds are tried. On success the length goes to *length.
template <typename Query>
wchar_t* QueryWide(Query query, DWORD* length) {
    DWORD size = query(nullptr, 0);
    for (int round = 0; size != 0 && round < 4; ++round) {
        Block<wchar_t> buffer(AllocWide(size_t{size} + 1));
        if (!buffer) return nullptr;
        SetLastError(ERROR_SUCCESS);
        DWORD filled = query(buffer.get(), size + 1);
        // A variable with an empty value fills 0 units without an error.
        if (filled == 0 && GetLastError() != ERROR_SUCCESS) return nullptr;
        if (filled <= size) {
            *length = filled;
            return buffer.release();
        }
        size = filled;
    }
    return nullptr;
}

}  // namespace

char* MakeFullPath(const char* path) {
    Block<wchar_t> wide(ruvoUTF8toUTF16(path));
    if (!wide) return nullptr;
    DWORD length = 0;
    Block<wchar_t> full(QueryWide(
        [&](wchar_t* buffer, DWORD capacity) {
            return GetFullPathNameW(wide.get(), capacity, buffer, nullptr);
        },
        &length));
    if (!full || length < 2) return nullptr;
    // A folder loses its trailing backslash, a drive root such as C:\ keeps it.
    wchar_t* units = full.get();
    if (units[length - 1] == L'\\' && units[length - 2] != L':') units[length - 1] = L'\0';
    return ruvoUTF16toUTF8(units);
}

}  // namespace ruvo_internal

using namespace ruvo_internal;

namespace {

// The converters count in 32 bits and cover the terminator, so the text without it may be
// at most INT_MAX - 1 units long. Longer text gives false.
bool TerminatedCount(size_t length, int* count) {
    if (length >= static_cast<size_t>(INT_MAX)) return false;
    *count = static_cast<int>(length) + 1;
    return true;
}

}  // namespace

wchar_t* ruvoUTF8toUTF16(const char* str) {
    int count = 0;
    if (!str || !TerminatedCount(strlen(str), &count)) return nullptr;
    int needed = MultiByteToWideChar(CP_UTF8, 0, str, count, nullptr, 0);
    wchar_t* wide = AllocWide(size_t(needed) + 1);
    if (!wide) return nullptr;
    // Flags 0: malformed input becomes U+FFFD rather than an error.
    if (needed > 0 && MultiByteToWideChar(CP_UTF8, 0, str, count, wide, needed) != needed) {
        wide[0] = L'\0';
    }
    return wide;
}

char* ruvoUTF16toUTF8(const wchar_t* str) {
    int count = 0;
    if (!str || !TerminatedCount(wcslen(str), &count)) return nullptr;
    int needed = WideCharToMultiByte(CP_UTF8, 0, str, count, nullptr, 0, nullptr, nullptr);
    char* text = AllocChars(size_t(needed) + 1);
    if (!text) return nullptr;
    if (needed > 0 &&
        WideCharToMultiByte(CP_UTF8, 0, str, count, text, needed, nullptr, nullptr) != needed) {
        text[0] = '\0';
    }
    return text;
}

char* ruvoGetExecutablePath(void) {
    for (DWORD capacity = 256; capacity <= 32768; capacity *= 2) {
        Block<wchar_t> name(AllocWide(size_t{capacity} + 1));
        if (!name) return nullptr;
        DWORD length = GetModuleFileNameW(nullptr, name.get(), capacity);
        if (length == 0) return nullptr;
        if (length < capacity) return ruvoUTF16toUTF8(name.get());
        // length == capacity: the name was cut; try the next capacity.
    }
    return nullptr;
}

char* ruvoGetCwd(void) {
    DWORD length = 0;
    Block<wchar_t> cwd(QueryWide(
        [](wchar_t* buffer, DWORD capacity) { return GetCurrentDirectoryW(capacity, buffer); },
        &length));
    return cwd ? ruvoUTF16toUTF8(cwd.get()) : nullptr;
}

int ruvoSetCwd(const char* path) {
    Block<wchar_t> wide(ruvoUTF8toUTF16(path));
    return wide && SetCurrentDirectoryW(wide.get()) ? 0 : -1;
}

namespace {

DWORD Attributes(const char* path) {
    Block<wchar_t> wide(ruvoUTF8toUTF16(path));
    return wide ? GetFileAttributesW(wide.get()) : INVALID_FILE_ATTRIBUTES;
}

}  // namespace

int ruvoFileExists(const char* path) {
    DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int ruvoPathExists(const char* path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

char* ruvoGetEnv(const char* name) {
    Block<wchar_t> wide_name(ruvoUTF8toUTF16(name));
    if (!wide_name) return nullptr;
    DWORD length = 0;
    Block<wchar_t> value(QueryWide(
        [&](wchar_t* buffer, DWORD capacity) {
            return GetEnvironmentVariableW(wide_name.get(), buffer, capacity);
        },
        &length));
    return value ? ruvoUTF16toUTF8(value.get()) : nullptr;
}

int ruvoSetEnv(const char* name, const char* value) {
    Block<wchar_t> wide_name(ruvoUTF8toUTF16(name));
    Block<wchar_t> wide_value(ruvoUTF8toUTF16(value ? value : ""));
    if (!wide_name || !wide_value) return -1;
    const bool remove = wide_value.get()[0] == L'\0';
    // The runtime library keeps its own copy of the environment (_wgetenv, getenv and the
    // _wspawn family read it), so it must hear of the change too; an empty value removes the
    // entry there.
    if (_wputenv_s(wide_name.get(), wide_value.get()) != 0) return -1;
    if (SetEnvironmentVariableW(wide_name.get(), remove ? nullptr : wide_value.get())) return 0;
    // Removing a variable that is not set leaves the environment as asked.
    return remove && GetLastError() == ERROR_ENVVAR_NOT_FOUND ? 0 : -1;
}

char* ruvoGetHome(void) {
    if (char* profile = ruvoGetEnv("USERPROFILE")) return profile;
    Block<char> drive(ruvoGetEnv("HOMEDRIVE"));
    size_t drive_length = drive ? strlen(drive.get()) : 0;
    if (drive_length == 0 || drive.get()[drive_length - 1] != ':') return nullptr;
    Block<char> path(ruvoGetEnv("HOMEPATH"));
    return JoinStrings(drive.get(), path ? path.get() : "\\");
}

char* ruvoGetUsername(void) {
    // 257 units: the longest logon name (UNLEN, 256) and its terminator.
    wchar_t name[257] = {};
    DWORD size = 257;
    if (GetUserNameW(name, &size)) return ruvoUTF16toUTF8(name);
    return ruvoGetEnv("USERNAME");
}

namespace {

char* OsProperty(const wchar_t* property) {
    Block<wchar_t> value(QueryOperatingSystemProperty(property));
    return value ? ruvoUTF16toUTF8(value.get()) : nullptr;
}

}  // namespace

char* ruvoGetOSProductName(void) { return OsProperty(L"Caption"); }

char* ruvoGetOSVersion(void) { return OsProperty(L"Version"); }
