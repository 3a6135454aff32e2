#include <windows.h>

#include <cstdio>
#include <memory>

#include "base/file_io.h"
#include "libs/env/ruvo_text.h"

namespace nuvex {

namespace {}  // namespace

FILE* OpenFile(const std::string& path, const char* mode) {
    nuvex::RuvoText<wchar_t> wide_path = nuvex::RuvoWide(path);
    nuvex::RuvoText<wchar_t> wide_mode = nuvex::RuvoWide(mode);
    if (!wide_path || !wide_mode) return nullptr;
    return _wfopen(wide_path.get(), wide_mode.get());
}

bool CopyFileBytes(std::FILE* from, std::FILE* to, uint32_t count) {
    return CopyFileBytesInChunks(from, to, count);
}

bool IsDirectory(const std::string& path) {
    nuvex::RuvoText<wchar_t> wide = nuvex::RuvoWide(path);
    if (!wide) return false;
    DWORD attributes = GetFileAttributesW(wide.get());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ReplaceFileWith(const std::string& temp, const std::string& target) {
    nuvex::RuvoText<wchar_t> from = nuvex::RuvoWide(temp);
    nuvex::RuvoText<wchar_t> to = nuvex::RuvoWide(target);
    return from && to &&
           MoveFileExW(from.get(), to.get(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool RemoveFile(const std::string& path) {
    nuvex::RuvoText<wchar_t> wide = nuvex::RuvoWide(path);
    return wide && DeleteFileW(wide.get());
}

// Windows files carry no permission bits that a copy would lose.
void CopyPermissions(const std::string&, const std::string&) {}

}  // namespace nuvex
