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

// Opens `path` for reading in binary mode only when it names a regular file (links followed).
// A FIFO, device, socket or folder gives nullptr at once: the opening itself never waits, as
// opening a FIFO without a writer or a terminal would.
FILE* OpenRegularFileForReading(const std::string& path);

// Copies `count` bytes from the current position of `from` to the end of `to`, never holding
// more than a small chunk in memory; false when `from` ends first. Where the system can copy
// between files itself, it does.
bool CopyFileBytes(std::FILE* from, std::FILE* to, uint32_t count);
bool CopyFileBytesInChunks(std::FILE* from, std::FILE* to, uint32_t count);

// The length of an open file and a move to an absolute position, in 64 bits on every platform
// (the runtime's `long` is 32 bits on Windows). -1 and false on failure.
int64_t FileLength(std::FILE* file);
bool SeekFile(std::FILE* file, uint64_t position);

// Writes a file whole: the bytes go to a temporary file beside the target, and Commit() renames
// it over the target only after every write, the flush and the close succeeded, so the target
// is at every moment either the old file or the new one, never missing and never truncated. A
// writer dropped before Commit() removes its temporary file and leaves the target as it was.
//
// What the target names decides what is written:
// - a regular file, or nothing yet: replaced (created) by that rename;
// - a symbolic link: the links are followed and the file they end at is replaced, the link kept;
// - a device, FIFO or socket: opened and written in place, as any program writes to one (writing
//   to /dev/null discards); it is never replaced. Finding out what the target is never opens it,
//   and a FIFO that nobody reads within a moment is a failed write rather than a wait.
//
// The temporary file has a fresh name, created exclusively (never an existing name, never
// through a link) and short whatever the target's length. Every write of a target first
// removes the temporary files that earlier writes of the same target left when they were
// killed: a name of this writer's own pattern for that target that no live writer holds.
class WholeFileWriter {
  public:
    WholeFileWriter() = default;
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;
    ~WholeFileWriter();

    // `mode_source` names a file whose permission bits the new file takes when the target does
    // not exist yet (a copy of an executable must stay executable). Empty: the default bits. A
    // replaced file's bits are kept. Set-user-ID and set-group-ID bits are never passed on.
    bool Open(const std::string& target, const std::string& mode_source = "");
    FILE* file() const { return file_; }

    // False when any write, the flush, the close or the replacement failed.
    bool Commit();

    // On ext4 a rename over an existing file first writes the new file's data out, which for a
    // file of many megabytes costs as much as writing it did. Where the system can swap the two
    // names in one step instead, which it does not wait for, the old file then goes by the
    // temporary name until it is removed: the target is still never missing, and a crash in
    // between leaves only a leftover that the next write removes.
    void SwapWithOldOnCommit() { swap_with_old_ = true; }

  private:
    void Discard();
    bool PutInPlace() const;

    FILE* file_ = nullptr;
    bool swap_with_old_ = false;
    bool in_place_ = false;
    std::string target_;
    std::string temp_;
};

// Platform parts of the writer.
enum class TargetKind { kMissing, kRegular, kSpecial, kRefused };
struct WriteTarget {
    TargetKind kind = TargetKind::kRefused;
    std::string path;  // the name finally written: links followed
};

// Looks at what `target` names without opening it. A folder, or a file that may not be
// written, is refused.
WriteTarget InspectWriteTarget(const std::string& target);

// Opens a device or FIFO for writing where it is; a FIFO nobody reads is a failure, not a wait.
FILE* OpenInPlace(const std::string& path);

// Creates a fresh temporary file beside `path` and names it in `temp`; nullptr on failure.
// Its permission bits are those of `mode_source` when that names a file, otherwise the
// default bits for a new file, in both cases without set-user-ID and set-group-ID.
FILE* CreateTempBeside(const std::string& path, const std::string& mode_source, std::string& temp);

// Removes the temporary files that killed writes of `path` left beside it.
void RemoveLeftoversOf(const std::string& path);

// Renames `temp` over `target`. The swap exchanges the two names where the system can, leaving
// the old file at `temp`; false when it cannot (then nothing changed).
bool ReplaceFileWith(const std::string& temp, const std::string& target);
bool SwapFiles(const std::string& temp, const std::string& target);
bool RemoveFile(const std::string& path);

// The part of the temporary names of `path`'s writes that tells them from any other file.
std::string TempNamePrefix(const std::string& name);

}  // namespace nuvex
