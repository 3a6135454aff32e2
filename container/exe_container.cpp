#include "container/exe_container.h"

#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "base/file_io.h"
#include "base/json_file.h"
#include "base/text_hash.h"

namespace nuvex {

// The block's compact text, with its checksum taken as each character is written: the
// checksum's chain of multiplications, a few cycles a byte that nothing can shorten, then runs
// beside the writer's work rather than after it.
class HashedTextOutput {
  public:
    using Ch = char;
    explicit HashedTextOutput(std::string& text) : text_(text) {}
    // Grows within the room reserved up front, a step at a time, so that no page is touched
    // before the text reaches it.
    void Reserve(size_t count) {
        if (text_.size() - size_ < count) text_.resize(size_ + count + kGrowth);
    }
    void PutUnsafe(Ch c) {
        text_[size_++] = c;
        hasher_.Add(c);
    }
    void Put(Ch c) {
        Reserve(1);
        PutUnsafe(c);
    }
    void Flush() { text_.resize(size_); }
    uint32_t hash() const { return hasher_.value(); }

  private:
    static constexpr size_t kGrowth = 16 * 1024;
    std::string& text_;
    size_t size_ = 0;
    TextHasher hasher_;
};

}  // namespace nuvex

namespace rapidjson {

template <>
inline void PutReserve(nuvex::HashedTextOutput& output, size_t count) {
    output.Reserve(count);
}

template <>
inline void PutUnsafe(nuvex::HashedTextOutput& output, char c) {
    output.PutUnsafe(c);
}

}  // namespace rapidjson

namespace nuvex {

namespace {

constexpr char kMagic[] = "JSON";
constexpr uint32_t kMaxExeSize = 20000000;
constexpr uint32_t kMaxJsonSize = 1000000;
constexpr uint32_t kBlockFrameSize = 20;  // both magics, json_size, json_hash, back_offset
constexpr size_t kChunkSize = 1024;
// Where the copy goes in small chunks, large stream buffers keep it from costing a system call
// per chunk when an executable of many megabytes is copied.
constexpr size_t kCopyBufferSize = 256 * 1024;

// Closes the file on every path out of Read and Write.
class FileCloser {
  public:
    explicit FileCloser(std::FILE* file) : file_(file) {}
    ~FileCloser() { Close(); }
    void Close() {
        if (file_) std::fclose(file_);
        file_ = nullptr;
    }

  private:
    std::FILE* file_;
};

// A magic is compared as text: its four bytes up to the first NUL, empty when unreadable.
std::string ReadMagic(std::FILE* file) {
    char bytes[5] = {};
    if (std::fread(bytes, 1, 4, file) != 4) return "";
    return std::string(bytes);
}

uint32_t ReadU32(std::FILE* file) {
    unsigned char bytes[4];
    if (std::fread(bytes, 1, 4, file) != 4) return 0;
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

void WriteU32(std::FILE* file, uint32_t value) {
    unsigned char bytes[4] = {
        static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
        static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    std::fwrite(bytes, 1, 4, file);
}

// Lengths and offsets of the layout are 32 bits; a longer file (or one whose length cannot be
// learnt) is no executable this container can describe.
constexpr int64_t kMaxFileLength = UINT32_MAX;

OpResult UnexpectedExeSize(uint64_t size) {
    return OpResult::Failure("Unexpected exe size. (" + std::to_string(size) + ")");
}

// Reads the text in chunks, each taken up to its first NUL, so an embedded NUL shortens the
// text and the length check catches it. A short read leaves no text at all.
std::string ReadJsonText(std::FILE* file, uint32_t size) {
    std::string text;
    char chunk[kChunkSize];
    for (uint32_t left = size; left > 0;) {
        size_t want = left < kChunkSize ? left : kChunkSize;
        if (std::fread(chunk, 1, want, file) != want) return "";
        text.append(chunk, strnlen(chunk, want));
        left -= static_cast<uint32_t>(want);
    }
    return text;
}

// JsonToString's text, and its TextHash.
std::string CompactText(const rapidjson::Value& json, uint32_t& hash) {
    std::string text;
    text.reserve(kMaxJsonSize);  // a longer text is refused
    HashedTextOutput output(text);
    rapidjson::Writer<HashedTextOutput> writer(output);
    json.Accept(writer);
    output.Flush();
    hash = output.hash();
    return text;
}

void WriteBlock(std::FILE* file, uint32_t exe_size, const std::string& text, uint32_t hash) {
    std::fwrite(kMagic, 1, 4, file);
    WriteU32(file, static_cast<uint32_t>(text.size()));
    WriteU32(file, hash);
    for (size_t at = 0; at < text.size(); at += kChunkSize) {
        std::fwrite(text.data() + at, 1, std::min(kChunkSize, text.size() - at), file);
    }
    uint32_t offset = exe_size + 12 + static_cast<uint32_t>(text.size());
    static const char zeros[8] = {};
    uint32_t padding = (8 - offset % 8) % 8;
    std::fwrite(zeros, 1, padding, file);
    WriteU32(file, exe_size - (offset + padding) - 8);
    std::fwrite(kMagic, 1, 4, file);
}

// The first exe_size bytes of exe_path, copied into `output` opened for new_path.
OpResult CopyExecutable(const std::string& exe_path, uint32_t exe_size, const std::string& new_path,
                        std::vector<char>& source_buffer, std::vector<char>& output_buffer,
                        WholeFileWriter& output) {
    std::FILE* source = OpenFile(exe_path, "rb");
    if (!source) return OpResult::Failure("Failed to open a file. (" + exe_path + ")");
    FileCloser source_closer(source);
    std::setvbuf(source, source_buffer.data(), _IOFBF, source_buffer.size());

    if (!output.Open(new_path, exe_path)) {
        return OpResult::Failure("Failed to open a file. (" + new_path + ")");
    }
    std::setvbuf(output.file(), output_buffer.data(), _IOFBF, output_buffer.size());
    output.SwapWithOldOnCommit();  // an executable is megabytes: see WholeFileWriter

    int64_t source_length = FileLength(source);
    SeekFile(source, 0);
    if (!CopyFileBytes(source, output.file(), exe_size)) {
        return OpResult::Failure("Failed to copy the original executable (" + new_path + ")");
    }
    // Whatever followed the executable proper must have been a block; it is never copied.
    if (source_length > exe_size) {
        std::string magic = ReadMagic(source);
        if (magic != kMagic) return OpResult::Failure("Invalid magic. (" + magic + ")");
    }
    return OpResult{};
}

// Waits for the thread on every way out of the scope.
class Joined {
  public:
    explicit Joined(std::thread& thread) : thread_(thread) {}
    ~Joined() { Join(); }
    void Join() {
        if (thread_.joinable()) thread_.join();
    }

  private:
    std::thread& thread_;
};

}  // namespace

OpResult ExeContainer::Read(const std::string& path) {
    exe_path = path;
    std::FILE* file = OpenFile(path, "rb");
    if (!file) return OpResult::Failure("Failed to open " + path);
    FileCloser closer(file);

    int64_t file_length = FileLength(file);
    if (file_length < 0) return OpResult::Failure("Failed to open " + path);
    if (file_length > kMaxFileLength) return UnexpectedExeSize(uint64_t(file_length));
    uint32_t length = static_cast<uint32_t>(file_length);
    if (length < 4 || !SeekFile(file, length - 4) || ReadMagic(file) != kMagic) {
        exe_size = length;
        return OpResult{};
    }

    SeekFile(file, length - 8);
    exe_size = length + (length >= 8 ? ReadU32(file) : 0);
    if (exe_size >= kMaxExeSize || exe_size > length) return UnexpectedExeSize(exe_size);

    SeekFile(file, exe_size);
    std::string magic = ReadMagic(file);
    if (magic != kMagic) return OpResult::Failure("Invalid magic. (" + magic + ")");

    uint32_t json_size = ReadU32(file);
    uint32_t json_hash = ReadU32(file);
    if (json_size >= kMaxJsonSize || length < json_size + exe_size + kBlockFrameSize) {
        return OpResult::Failure("Unexpected json size. (" + std::to_string(json_size) + ")");
    }

    std::string text = ReadJsonText(file, json_size);
    closer.Close();
    if (text.size() != json_size) return OpResult::Failure("Unexpected char detected.");
    if (TextHash(text) != json_hash) {
        return OpResult::Failure("Invalid JSON hash. (" + std::to_string(json_hash) + ")");
    }

    return ParseJsonText(text.c_str(), json);
}

OpResult ExeContainer::Write(const std::string& new_path) {
    // The block's text and its checksum are made while the system copies the executable, most
    // of a merge's time: neither needs the other. What is wrong with the text is still what is
    // reported first, and nothing is committed before it is checked.
    std::string text;
    uint32_t hash = 0;
    std::thread maker;
    if (json.IsObject() && json.MemberCount() > 0) {
        maker = std::thread([this, &text, &hash] { text = CompactText(json, hash); });
    }
    Joined made(maker);

    // Declared first so that they outlive the streams that use them.
    std::vector<char> source_buffer(kCopyBufferSize), output_buffer(kCopyBufferSize);
    WholeFileWriter output;
    const OpResult copied =
        CopyExecutable(exe_path, exe_size, new_path, source_buffer, output_buffer, output);

    made.Join();
    if (text.size() >= kMaxJsonSize) {
        return OpResult::Failure("Unexpected json size. (" + std::to_string(text.size()) + ")");
    }
    // The block's offsets must fit the layout's 32 bits too.
    if (!text.empty() &&
        uint64_t(exe_size) + text.size() + kBlockFrameSize + 7 > uint64_t(kMaxFileLength)) {
        return UnexpectedExeSize(exe_size);
    }
    if (output.file()) exe_path = new_path;
    if (!copied.ok) return copied;

    if (!text.empty()) WriteBlock(output.file(), exe_size, text, hash);
    if (!output.Commit()) return OpResult::Failure("Failed to write a file. (" + exe_path + ")");
    return OpResult{};
}

}  // namespace nuvex
