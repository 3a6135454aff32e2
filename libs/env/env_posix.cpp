// The POSIX (Linux) side of the environment utilities. Paths and names are UTF-8 bytes already,
// so they go to the system unchanged; the wide side is the platform's 32-bit wchar_t, one code
// point per unit. Every returned block comes from malloc.

#include <errno.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "libs/env/env_internal.h"
#include "libs/env/os_release.h"
#include "libs/env/ruvo_env.h"

static_assert(sizeof(wchar_t) == 4, "the wide side holds one code point per wchar_t");

namespace ruvo_internal {

const char kPathListSeparator = ':';
const char kOsName[] = "Linux";

void* AllocZeroed(size_t count, size_t size) { return calloc(count, size); }

void ReleaseBlock(void* block) { free(block); }

namespace {

// Resolves "." and ".." and collapses repeated "/" in the absolute path `path`, in place and
// without asking the file system (as GetFullPathNameW does on Windows): "/a/b/../c/." becomes
// "/a/c", ".." at the root stays at the root, and a trailing "/" goes except for the root.
void NormalizeAbsolute(char* path) {
    size_t written = 1;  // path[0] is the root "/"; the output never outruns the input
    size_t read = 0;
    while (path[read]) {
        while (path[read] == '/') ++read;
        const size_t start = read;
        while (path[read] && path[read] != '/') ++read;
        const size_t length = read - start;
        if (length == 0 || (length == 1 && path[start] == '.')) continue;
        if (length == 2 && path[start] == '.' && path[start + 1] == '.') {
            while (written > 1 && path[written - 1] != '/') --written;
            if (written > 1) --written;  // the separator before the dropped component
            continue;
        }
        if (written > 1) path[written++] = '/';
        memmove(path + written, path + start, length);
        written += length;
    }
    path[written] = '\0';
}

}  // namespace

char* MakeFullPath(const char* path) {
    Block<char> absolute;
    if (path[0] == '/') {
        absolute.reset(CopyString(path));
    } else {
        Block<char> cwd(ruvoGetCwd());
        Block<char> prefix(cwd ? JoinStrings(cwd.get(), "/") : nullptr);
        if (prefix) absolute.reset(JoinStrings(prefix.get(), path));
    }
    if (absolute) NormalizeAbsolute(absolute.get());
    return absolute.release();
}

}  // namespace ruvo_internal

using namespace ruvo_internal;

namespace {

const char32_t kReplacement = 0xFFFD;

// Decodes the code point at *text and moves past it. An ill-formed sequence gives U+FFFD and
// moves past its longest valid beginning only (at least one byte), so the byte that broke it
// starts the next code point, as the Unicode standard recommends. Overlong forms, surrogates
// and values above U+10FFFF are ill-formed.
char32_t DecodeUtf8(const unsigned char** text) {
    const unsigned char* p = *text;
    const unsigned lead = *p++;
    char32_t code = lead;
    int trail = 0;
    unsigned low = 0x80, high = 0xBF;  // the allowed range of the next byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail = 1, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trail = 2, code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // no overlong three-byte forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trail = 3, code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // no overlong four-byte forms
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else if (lead >= 0x80) {
        code = kReplacement;  // a stray continuation byte or a lead that never starts a form
    }
    for (; trail > 0; --trail, low = 0x80, high = 0xBF) {
        if (*p < low || *p > high) {  // the terminating NUL is below every range
            code = kReplacement;
            break;
        }
        code = (code << 6) | (*p++ & 0x3F);
    }
    *text = p;
    return code;
}

// Writes the UTF-8 form of one wide unit to `out` (when not NULL); returns its byte count.
// Units that are no Unicode scalar value (surrogates, above U+10FFFF) become U+FFFD.
size_t EncodeUtf8(wchar_t unit, char* out) {
    char32_t code = static_cast<char32_t>(unit);
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = kReplacement;
    unsigned char bytes[4];
    size_t count;
    if (code < 0x80) {
        bytes[0] = static_cast<unsigned char>(code), count = 1;
    } else if (code < 0x800) {
        bytes[0] = 0xC0 | (code >> 6), count = 2;
    } else if (code < 0x10000) {
        bytes[0] = 0xE0 | (code >> 12), count = 3;
    } else {
        bytes[0] = 0xF0 | (code >> 18), count = 4;
    }
    for (size_t i = 1; i < count; ++i) bytes[i] = 0x80 | ((code >> (6 * (count - 1 - i))) & 0x3F);
    if (out) memcpy(out, bytes, count);
    return count;
}

size_t WideLength(const char* text, wchar_t* out) {
    size_t units = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        char32_t code = DecodeUtf8(&p);
        if (out) out[units] = static_cast<wchar_t>(code);
        ++units;
    }
    return units;
}

size_t Utf8Length(const wchar_t* text, char* out) {
    size_t bytes = 0;
    for (const wchar_t* p = text; *p; ++p) bytes += EncodeUtf8(*p, out ? out + bytes : nullptr);
    return bytes;
}

}  // namespace

// Both converters measure first and then convert into a zeroed block one unit longer, so an
// empty input gives a new empty string.
wchar_t* ruvoUTF8toUTF16(const char* str) {
    if (!str) return nullptr;
    wchar_t* wide = AllocWide(WideLength(str, nullptr) + 1);
    if (wide) WideLength(str, wide);
    return wide;
}

char* ruvoUTF16toUTF8(const wchar_t* str) {
    if (!str) return nullptr;
    char* text = AllocChars(Utf8Length(str, nullptr) + 1);
    if (text) Utf8Length(str, text);
    return text;
}

char* ruvoGetExecutablePath(void) {
    // The kernel's link names the running program's file; readlink says nothing of the name's
    // length, so a result that fills the buffer may be cut and a larger buffer is tried.
    for (size_t capacity = 256; capacity <= 32768; capacity *= 2) {
        Block<char> path(AllocChars(capacity + 1));
        if (!path) return nullptr;
        ssize_t length = readlink("/proc/self/exe", path.get(), capacity);
        if (length <= 0) return nullptr;
        if (static_cast<size_t>(length) < capacity) return path.release();
    }
    return nullptr;
}

char* ruvoGetCwd(void) {
    for (size_t capacity = 256; capacity <= 1024 * 1024; capacity *= 2) {
        Block<char> cwd(AllocChars(capacity));
        if (!cwd) return nullptr;
        if (getcwd(cwd.get(), capacity)) return cwd.release();
        if (errno != ERANGE) return nullptr;
    }
    return nullptr;
}

int ruvoSetCwd(const char* path) { return path && chdir(path) == 0 ? 0 : -1; }

int ruvoFileExists(const char* path) {
    struct stat info;
    return path && stat(path, &info) == 0 && !S_ISDIR(info.st_mode);
}

int ruvoPathExists(const char* path) {
    struct stat info;
    return path && stat(path, &info) == 0;
}

char* ruvoGetEnv(const char* name) { return name ? CopyString(getenv(name)) : nullptr; }

int ruvoSetEnv(const char* name, const char* value) {
    if (!name) return -1;
    // An empty value removes the variable, as it does on Windows.
    if (!value || value[0] == '\0') return unsetenv(name) == 0 ? 0 : -1;
    return setenv(name, value, 1) == 0 ? 0 : -1;
}

namespace {

// A new copy of one text field of the current user's account entry; NULL when there is no
// entry or the field is empty. getpwuid_r rather than getpwuid: the library may be called from
// any thread, and getpwuid hands out one shared record.
char* AccountField(char* passwd::*field) {
    long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    for (size_t size = hint > 0 ? size_t(hint) : 1024; size <= 1024 * 1024; size *= 2) {
        Block<char> buffer(AllocChars(size));
        if (!buffer) return nullptr;
        passwd entry;
        passwd* found = nullptr;
        int error = getpwuid_r(getuid(), &entry, buffer.get(), size, &found);
        if (error == ERANGE) continue;
        if (error != 0 || !found || !(entry.*field) || (entry.*field)[0] == '\0') return nullptr;
        return CopyString(entry.*field);
    }
    return nullptr;
}

// A new copy of the variable's value when it is set and not empty.
char* NonEmptyEnv(const char* name) {
    const char* value = getenv(name);
    return value && value[0] ? CopyString(value) : nullptr;
}

}  // namespace

char* ruvoGetHome(void) {
    if (char* home = NonEmptyEnv("HOME")) return home;
    return AccountField(&passwd::pw_dir);
}

char* ruvoGetUsername(void) {
    if (char* name = AccountField(&passwd::pw_name)) return name;
    if (char* name = NonEmptyEnv("USER")) return name;
    return NonEmptyEnv("USERNAME");
}

char* ruvoGetOSProductName(void) {
    if (char* name = OsReleasePrettyName()) return name;
    struct utsname system;
    return uname(&system) == 0 ? CopyString(system.sysname) : nullptr;
}

char* ruvoGetOSVersion(void) {
    // The kernel's release, as the Windows side answers with the kernel's version number.
    struct utsname system;
    return uname(&system) == 0 ? CopyString(system.release) : nullptr;
}
