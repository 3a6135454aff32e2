#pragma once

// Private to the environment utilities: what each platform file (env_win.cpp, env_posix.cpp)
// supplies to the shared functions of env_common.cpp, and the shared helpers both use.
//
// Nothing in the library may throw: a C++ exception must never cross the C interface. So the
// library code uses raw heap blocks (with unique_ptr holders, which do not allocate) and no
// standard container or string.

#include <cstddef>
#include <memory>

namespace ruvo_internal {

// ---- Supplied by the platform file ----

// The separator of the search-path list: ';' on Windows, ':' on POSIX.
extern const char kPathListSeparator;

// What ruvoGetOS answers: "Windows" or "Linux".
extern const char kOsName[];

// The one heap all returned blocks come from (the process heap on Windows, malloc on POSIX).
// Zeroed; NULL on failure, also when count * size does not fit a size_t.
void* AllocZeroed(size_t count, size_t size);
void ReleaseBlock(void* block);

// The absolute form of a non-empty path by the platform's rules; NULL if none can be formed.
char* MakeFullPath(const char* path);

// ---- Shared, in env_common.cpp ----

// A new heap copy of the first `length` bytes of `text`, NUL-terminated.
char* CopyBytes(const char* text, size_t length);
// A new heap copy of `text`; NULL for NULL.
char* CopyString(const char* text);
// A new heap string holding `first` followed by `second`.
char* JoinStrings(const char* first, const char* second);

// Splits `list` at every `separator` and skips empty elements. The count of non-empty
// elements is stored through `count` (when not NULL) before the array is allocated. Returns a
// NULL-closed heap array of heap strings; NULL for a NULL list (count untouched) or when an
// allocation fails (everything allocated so far is released).
char** ParsePathList(const char* list, char separator, int* count);

struct BlockDeleter {
    void operator()(void* block) const { ReleaseBlock(block); }
};
// Holds a heap block of the library until it is released or handed to the caller.
template <typename T>
using Block = std::unique_ptr<T, BlockDeleter>;

inline char* AllocChars(size_t count) { return static_cast<char*>(AllocZeroed(count, 1)); }
inline wchar_t* AllocWide(size_t count) {
    return static_cast<wchar_t*>(AllocZeroed(count, sizeof(wchar_t)));
}

}  // namespace ruvo_internal
