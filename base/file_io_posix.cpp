#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>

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

bool IsDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ReplaceFileWith(const std::string& temp, const std::string& target) {
    return std::rename(temp.c_str(), target.c_str()) == 0;
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

void CopyPermissions(const std::string& from, const std::string& to) {
    struct stat st;
    if (::stat(from.c_str(), &st) == 0) ::chmod(to.c_str(), st.st_mode & 07777);
}

}  // namespace nuvex
