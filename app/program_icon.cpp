#include "app/program_icon.h"

#include <cstdio>

#include "base/file_io.h"

namespace nuvex {

OpResult ProgramIcon::Load(const std::string& path) {
    path_ = path;
    std::FILE* file = OpenRegularFileForReading(path);
    if (!file) return OpResult::Failure("Failed to open an icon file. (" + path + ")");
    bytes_.clear();
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) bytes_.append(chunk, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return OpResult::Failure("Failed to read an icon file. (" + path + ")");
    return CheckKind();
}

}  // namespace nuvex
