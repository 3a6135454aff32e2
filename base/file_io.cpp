/*
 * Copies bytes between open files and replaces a file through a temporary one beside it. Open
 * creates the temporary file, the caller writes to it through file(), and Commit closes it and
 * moves it to the target's name. Discard undoes whatever is pending, and serves the destructor, a
 * repeated Open and a failed Commit alike.
 */
#include "base/file_io.h"

namespace nuvex {

bool CopyFileBytesInChunks(std::FILE* from, std::FILE* to, uint32_t count) {
    char chunk[1024];
    // A count of 2500 is copied as 1024, 1024 and 452 bytes.
    for (uint32_t left = count; left > 0;) {
        size_t want = left < sizeof(chunk) ? left : sizeof(chunk);
        if (std::fread(chunk, 1, want, from) != want) return false;
        // A failed write here shows only in the error flag of the stream, which Commit checks with
        // ferror.
        std::fwrite(chunk, 1, want, to);
        left -= static_cast<uint32_t>(want);
    }
    return true;
}

WholeFileWriter::~WholeFileWriter() { Discard(); }

bool WholeFileWriter::Open(const std::string& target, const std::string& mode_source) {
    Discard();
    if (target.empty() || IsDirectory(target)) return false;
    // A target that exists but may not be written is refused now, as opening it would be.
    bool exists = false;
    if (std::FILE* existing = OpenFile(target, "rb")) {
        std::fclose(existing);
        // Mode "r+b" tests for write access without emptying the file, as "wb" would.
        std::FILE* writable = OpenFile(target, "r+b");
        if (!writable) return false;
        std::fclose(writable);
        exists = true;
    }
    target_ = target;
    temp_ = target + ".nuvex-tmp";
    file_ = OpenFile(temp_, "wb");
    if (!file_) {
        temp_.clear();
        return false;
    }
    if (exists) {
        CopyPermissions(target, temp_);
    } else if (!mode_source.empty()) {
        CopyPermissions(mode_source, temp_);
    }
    return true;
}

bool WholeFileWriter::Commit() {
    if (!file_) return false;
    bool written = std::ferror(file_) == 0;
    // The call stands before "&& written" so that the flush, and the close below, run even after
    // an earlier failure.
    written = std::fflush(file_) == 0 && written;
    written = std::fclose(file_) == 0 && written;
    // The stream is closed whatever fclose returned, so Discard must not close it again.
    file_ = nullptr;
    if (written && PutInPlace()) {
        temp_.clear();
        return true;
    }
    Discard();
    return false;
}

bool WholeFileWriter::PutInPlace() const {
    if (!move_old_aside_) return ReplaceFileWith(temp_, target_);
    const std::string old = target_ + ".nuvex-old";
    const bool aside = ReplaceFileWith(target_, old);  // false too when there is no target yet
    if (!ReplaceFileWith(temp_, target_)) {
        // The new file could not take the name, so the old one gets it back.
        if (aside) ReplaceFileWith(old, target_);
        return false;
    }
    if (aside) RemoveFile(old);
    return true;
}

void WholeFileWriter::Discard() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temp_.empty()) RemoveFile(temp_);
    temp_.clear();
}

}  // namespace nuvex
