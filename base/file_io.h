#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "base/op_result.h"

namespace nuvex {

// File access by UTF-8 path on every platform, and whole-file replacement that never leaves a
// truncated target behind.

// fopen for a UTF-8 path (the Windows runtime would read the bytes in the ANSI code page).
FILE* OpenFile(const std::string& path, const char* mode);

bool IsDirectory(const std::string& path);

// Copies `count` bytes from the current position of `from` to the end of `to`, never holding
// more than a small chunk in memory; false when `from` ends first. Where the system can copy
// between files itself, it does.
bool CopyFileBytes(std::FILE* from, std::FILE* to, uint32_t count);
bool CopyFileBytesInChunks(std::FILE* from, std::FILE* to, uint32_t count);

// Writes a file whole: the bytes go to a temporary file beside the target, and Commit() puts it
// in the target's place only after every write, the flush and the close succeeded. A writer
// dropped before Commit() removes its temporary file and leaves the target as it was.
class WholeFileWriter {
  public:
    WholeFileWriter() = default;
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;
    ~WholeFileWriter();

    // `mode_source` names a file whose permission bits the new file takes when the target does
    // not exist yet (a copy of an executable must stay executable). Empty: the default bits.
    bool Open(const std::string& target, const std::string& mode_source = "");
    FILE* file() const { return file_; }

    // False when any write, the flush, the close or the replacement failed.
    bool Commit();

    // Commit normally puts the new file in place with one rename over the target, so the target
    // is never missing; ext4 then also writes the new file's data out before that rename, which
    // for a file of many megabytes costs as much as writing it did. Such a file can instead have
    // the old target renamed aside first and removed after: for a moment the target's name is
    // free, and a crash then would leave the old file at "<target>.nuvex-old".
    void MoveOldAsideOnCommit() { move_old_aside_ = true; }

  private:
    void Discard();
    bool PutInPlace() const;

    FILE* file_ = nullptr;
    bool move_old_aside_ = false;
    std::string target_;
    std::string temp_;
};

// Platform parts of the writer.
bool ReplaceFileWith(const std::string& temp, const std::string& target);
bool RemoveFile(const std::string& path);
void CopyPermissions(const std::string& from, const std::string& to);

}  // namespace nuvex
