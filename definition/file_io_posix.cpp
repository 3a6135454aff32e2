/*
 * Maps the program's file operations onto POSIX and C library calls, reporting failure by null or
 * false.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "definition/file_io.h"

FILE* OpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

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
    // The mask keeps the permission, set-id and sticky bits and drops the file type; failures go
    // unreported.
    if (::stat(from.c_str(), &st) == 0) ::chmod(to.c_str(), st.st_mode & 07777);
}
