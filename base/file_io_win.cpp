#include <windows.h>

#include <cstdio>
#include <memory>

#include "base/file_io.h"
#include "libs/env/ruvo_env.h"

namespace {

struct RuvoFree {
    void operator()(void* block) const { ruvoFree(block); }
};
using WidePath = std::unique_ptr<wchar_t, RuvoFree>;

WidePath Wide(const std::string& text) { return WidePath(ruvoUTF8toUTF16(text.c_str())); }

}  // namespace

FILE* OpenFile(const std::string& path, const char* mode) {
    WidePath wide_path = Wide(path);
    WidePath wide_mode = Wide(mode);
    if (!wide_path || !wide_mode) return nullptr;
    return _wfopen(wide_path.get(), wide_mode.get());
}

bool CopyFileBytes(std::FILE* from, std::FILE* to, uint32_t count) {
    return CopyFileBytesInChunks(from, to, count);
}

bool IsDirectory(const std::string& path) {
    WidePath wide = Wide(path);
    if (!wide) return false;
    DWORD attributes = GetFileAttributesW(wide.get());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ReplaceFileWith(const std::string& temp, const std::string& target) {
    WidePath from = Wide(temp);
    WidePath to = Wide(target);
    return from && to &&
           MoveFileExW(from.get(), to.get(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool RemoveFile(const std::string& path) {
    WidePath wide = Wide(path);
    return wide && DeleteFileW(wide.get());
}

// Windows files carry no permission bits that a copy would lose.
void CopyPermissions(const std::string&, const std::string&) {}
