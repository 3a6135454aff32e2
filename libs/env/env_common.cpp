// The functions of the environment utilities that are the same on every platform: versions,
// the folder part of a path, the search-path list, and the functions composed of platform parts.

#include <cstring>

#include "libs/env/env_internal.h"
#include "libs/env/ruvo_env.h"

namespace ruvo_internal {

char* CopyBytes(const char* text, size_t length) {
    char* copy = AllocChars(length + 1);
    if (copy) memcpy(copy, text, length);
    return copy;
}

char* CopyString(const char* text) { return text ? CopyBytes(text, strlen(text)) : nullptr; }

char* JoinStrings(const char* first, const char* second) {
    size_t first_length = strlen(first);
    size_t second_length = strlen(second);
    char* joined = AllocChars(first_length + second_length + 1);
    if (!joined) return nullptr;
    memcpy(joined, first, first_length);
    memcpy(joined + first_length, second, second_length);
    return joined;
}

namespace {

// Calls visit(start, length) for each non-empty element of `list` in text order; stops early
// and returns false when visit does.
template <typename Visit>
bool ForEachElement(const char* list, char separator, Visit visit) {
    const char* start = list;
    for (const char* p = list;; ++p) {
        if (*p != separator && *p != '\0') continue;
        if (p > start && !visit(start, static_cast<size_t>(p - start))) return false;
        if (*p == '\0') return true;
        start = p + 1;
    }
}

}  // namespace

char** ParsePathList(const char* list, char separator, int* count) {
    if (!list) return nullptr;
    size_t elements = 0;
    ForEachElement(list, separator, [&](const char*, size_t) { return ++elements, true; });
    if (count) *count = static_cast<int>(elements);

    char** paths = static_cast<char**>(AllocZeroed(elements + 1, sizeof(char*)));
    if (!paths) return nullptr;
    size_t filled = 0;
    bool copied = ForEachElement(list, separator, [&](const char* start, size_t length) {
        paths[filled] = CopyBytes(start, length);
        return paths[filled++] != nullptr;
    });
    if (!copied) {
        ruvoFreeEnvPaths(paths);  // the failed slot is NULL, so this stops right there
        return nullptr;
    }
    return paths;
}

}  // namespace ruvo_internal

using namespace ruvo_internal;

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

const char* ruvoGetVersion(void) { return "0.3.0"; }

int ruvoGetVersionAsInt(void) { return 300; }

char* ruvoGetDirectory(const char* path) {
    if (!path) return nullptr;
    const size_t length = strlen(path);
    const size_t none = static_cast<size_t>(-1);
    // The last three separators, last first: L, P and Q.
    size_t separators[3] = {none, none, none};
    size_t found = 0;
    for (size_t i = length; i-- > 0 && found < 3;) {
        if (IsSeparator(path[i])) separators[found++] = i;
    }
    if (found == 0) return CopyString(".");

    size_t last = separators[0];
    size_t previous = separators[1];
    if (last == length - 1) {
        if (previous == none) {
            // A root ("/", "C:\") stays as it is; a one-level relative folder ("a/") has "." above.
            bool root = IsSeparator(path[0]) || (last > 0 && path[last - 1] == ':');
            return CopyString(root ? path : ".");
        }
        last = previous;
        previous = separators[2];
    }
    // Below the top level the separator goes; at the top it stays, so "/a" gives "/" and
    // "C:\a" gives "C:\".
    return CopyBytes(path, previous != none ? last : last + 1);
}

char* ruvoGetExecutableDir(void) {
    Block<char> executable(ruvoGetExecutablePath());
    return ruvoGetDirectory(executable.get());
}

char* ruvoGetFullPath(const char* path) {
    if (!path) return nullptr;
    if (path[0] == '\0') return ruvoGetCwd();
    return MakeFullPath(path);
}

char* ruvoGetRealPath(const char* path) {
    Block<char> full(ruvoGetFullPath(path));
    if (!full || !ruvoPathExists(full.get())) return nullptr;
    return full.release();
}

void ruvoFree(void* block) {
    if (block) ReleaseBlock(block);
}

char* ruvoGetOS(void) { return CopyString(kOsName); }

char** ruvoParseEnvPaths(const char* list, int* count) {
    return ParsePathList(list, kPathListSeparator, count);
}

char** ruvoGetEnvPaths(int* count) {
    Block<char> path(ruvoGetEnv("PATH"));
    return ruvoParseEnvPaths(path.get(), count);
}

void ruvoFreeEnvPaths(char** paths) {
    if (!paths) return;
    for (char** element = paths; *element; ++element) ReleaseBlock(*element);
    ReleaseBlock(paths);
}
