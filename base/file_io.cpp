#include "base/file_io.h"

#include <cstdio>

namespace nuvex {

bool CopyFileBytesInChunks(std::FILE* from, std::FILE* to, uint32_t count) {
    char chunk[1024];
    for (uint32_t left = count; left > 0;) {
        size_t want = left < sizeof(chunk) ? left : sizeof(chunk);
        if (std::fread(chunk, 1, want, from) != want) return false;
        std::fwrite(chunk, 1, want, to);
        left -= static_cast<uint32_t>(want);
    }
    return true;
}

// Names the target by a hash of its own name, so the prefix stays a few bytes long whatever
// the name's length and tells one target's leftovers from another's in the same folder.
std::string TempNamePrefix(const std::string& name) {
    uint32_t hash = 2166136261u;
    for (unsigned char byte : name) hash = (hash ^ byte) * 16777619u;
    char text[32];
    std::snprintf(text, sizeof(text), ".nuvex-%08x-", static_cast<unsigned>(hash));
    return text;
}

WholeFileWriter::~WholeFileWriter() { Discard(); }

bool WholeFileWriter::Open(const std::string& target, const std::string& mode_source) {
    Discard();
    if (target.empty()) return false;
    WriteTarget where = InspectWriteTarget(target);
    switch (where.kind) {
        case TargetKind::kRefused:
            return false;
        case TargetKind::kSpecial:
            file_ = OpenInPlace(where.path);
            in_place_ = file_ != nullptr;
            return in_place_;
        case TargetKind::kMissing:
        case TargetKind::kRegular:
            break;
    }
    RemoveLeftoversOf(where.path);
    const std::string& bits = where.kind == TargetKind::kRegular ? where.path : mode_source;
    file_ = CreateTempBeside(where.path, bits, temp_);
    if (!file_) {
        temp_.clear();
        return false;
    }
    target_ = where.path;
    return true;
}

bool WholeFileWriter::Commit() {
    if (!file_) return false;
    bool written = std::ferror(file_) == 0;
    written = std::fflush(file_) == 0 && written;
    written = std::fclose(file_) == 0 && written;
    file_ = nullptr;
    if (in_place_) {
        in_place_ = false;
        return written;
    }
    if (written && PutInPlace()) {
        temp_.clear();
        return true;
    }
    Discard();
    return false;
}

bool WholeFileWriter::PutInPlace() const {
    if (swap_with_old_ && SwapFiles(temp_, target_)) {
        RemoveFile(temp_);  // the old file now
        return true;
    }
    return ReplaceFileWith(temp_, target_);
}

void WholeFileWriter::Discard() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    in_place_ = false;
    if (!temp_.empty()) RemoveFile(temp_);
    temp_.clear();
}

}  // namespace nuvex
