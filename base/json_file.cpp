#include "base/json_file.h"

#include <rapidjson/error/en.h>
#include <rapidjson/filewritestream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "base/exact_doubles.h"
#include "base/file_io.h"
#include "base/json_placeholder.h"
#include "base/json_walk.h"

namespace nuvex {

namespace {

constexpr size_t kStreamBufferSize = 65536;
// Beyond this a file's copy grows as it is read, as a pipe's does.
constexpr int64_t kMaxReserved = int64_t{64} << 20;

// The iterative parser keeps its nesting on the heap, so a deeply nested text is an ordinary
// document (or an ordinary error) instead of a stack overflow. It accepts the same texts as the
// default recursive parser, with the same error codes and offsets but for one: a text that
// starts with a stray ',', ':', ']' or '}' is "empty" to it and an "invalid value" to the
// recursive parser. That verdict is the one reported, and it is safe to ask the recursive
// parser for it, as such a text fails before any nesting.
constexpr unsigned kParseFlags = rapidjson::kParseDefaultFlags | rapidjson::kParseIterativeFlag;

bool NeedsRecursiveVerdict(const rapidjson::Document& document) {
    return document.GetParseError() == rapidjson::kParseErrorDocumentEmpty;
}

// The offset of the first bracket that opens a level past the limit in a text that parsed:
// brackets inside strings do not count, and the parser stopped at the first NUL.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr size_t kByteOrderMarkSize = sizeof(kByteOrderMark) - 1;

size_t DepthLimitOf(JsonDepth depth) { return depth == JsonDepth::kAny ? SIZE_MAX : kMaxJsonDepth; }

// A pretty-printed line is indented by four spaces a level, but never by more than the deepest
// level a definition may have.
constexpr size_t kMaxIndent = 4 * kMaxJsonDepth;

std::optional<size_t> FindTooDeepBracket(const char* text, size_t limit) {
    size_t depth = 0;
    bool in_string = false;
    for (const char* at = text; *at; ++at) {
        if (in_string) {
            if (*at == '\\' && at[1]) {
                ++at;
            } else if (*at == '"') {
                in_string = false;
            }
        } else if (*at == '"') {
            in_string = true;
        } else if (*at == '[' || *at == '{') {
            if (++depth > limit) return static_cast<size_t>(at - text);
        } else if (*at == ']' || *at == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string ParseErrorMessage(const rapidjson::Document& document) {
    return ParseErrorMessage(document.GetParseError(), document.GetErrorOffset());
}

std::string ParseErrorMessage(rapidjson::ParseErrorCode code, size_t offset) {
    return std::string("Failed to parse JSON: ") + rapidjson::GetParseError_En(code) +
           " (offset: " + std::to_string(offset) + ")";
}

namespace {

// The file's text streams through a fixed buffer into the parser, which stops at the first
// error as it would on any stream, and every chunk the parser reads from is kept: the checks
// after the parse read that copy, as a pipe cannot be read a second time. They read it up to its
// first NUL, where the parser stopped too. Past the end of the file the stream reads NUL, as
// RapidJSON's file stream does.
class RecordingReadStream {
  public:
    using Ch = char;
    RecordingReadStream(std::FILE* file, char* buffer, size_t size, std::string& record)
        : file_(file), buffer_(buffer), size_(size), record_(record) {
        Fill();
    }
    Ch Peek() const { return *current_; }
    Ch Take() {
        const Ch c = *current_;
        if (current_ + 1 < end_) {
            ++current_;
        } else {
            Fill();
        }
        return c;
    }
    size_t Tell() const { return before_ + static_cast<size_t>(current_ - buffer_) - skipped_; }
    // Takes a byte-order mark at the start, unrecorded. False for a start that is the mark's
    // first bytes and not the whole mark: no JSON value starts with those bytes, so the text is
    // invalid right there, and those bytes are gone.
    bool SkipByteOrderMark() {
        for (size_t i = 0; i < kByteOrderMarkSize; ++i) {
            if (Peek() != kByteOrderMark[i]) return i == 0;
            Take();
        }
        skipped_ = kByteOrderMarkSize;
        record_.erase(0, kByteOrderMarkSize);
        return true;
    }
    // Input only.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    size_t PutEnd(Ch*) { return 0; }

  private:
    void Fill() {
        if (at_end_) return;  // stays on the NUL after the last byte
        before_ += count_;
        count_ = std::fread(buffer_, 1, size_, file_);
        record_.append(buffer_, count_);
        current_ = buffer_;
        end_ = buffer_ + count_;
        if (count_ < size_) {
            buffer_[count_] = '\0';
            ++end_;
            at_end_ = true;
        }
    }

    std::FILE* file_;
    char* buffer_;
    size_t size_;
    std::string& record_;
    char* current_ = nullptr;
    char* end_ = nullptr;
    size_t count_ = 0;   // bytes in the buffer
    size_t before_ = 0;  // bytes of the chunks before
    bool at_end_ = false;
    size_t skipped_ = 0;
};

// Caps the indentation of the pretty writer's lines: a line feed only ever comes from the writer
// (strings write theirs escaped), so the spaces that follow one are its indentation.
class CappedIndentStream {
  public:
    using Ch = char;
    explicit CappedIndentStream(rapidjson::FileWriteStream& out) : out_(out) {}
    void Put(Ch c) {
        if (c == '\n') {
            indent_ = 0;
            at_line_start_ = true;
        } else if (at_line_start_ && c == ' ') {
            if (++indent_ > kMaxIndent) return;
        } else {
            at_line_start_ = false;
        }
        out_.Put(c);
    }
    void Flush() { out_.Flush(); }

  private:
    rapidjson::FileWriteStream& out_;
    size_t indent_ = 0;
    bool at_line_start_ = false;
};

// What follows a parse without errors, for the text it parsed.
OpResult CheckParsedText(const char* text, rapidjson::Document& document, size_t depth_limit) {
    if (std::optional<size_t> too_deep_at = FindTooDeepBracket(text, depth_limit)) {
        document.SetObject();
        return OpResult::Failure("Failed to parse JSON: The document nests deeper than " +
                                 std::to_string(kMaxJsonDepth) +
                                 " levels. (offset: " + std::to_string(*too_deep_at) + ")");
    }
    if (std::optional<size_t> too_big_at = ReadDoublesExactly(text, document)) {
        return OpResult::Failure(
            ParseErrorMessage(rapidjson::kParseErrorNumberTooBig, *too_big_at));
    }
    return OpResult{};
}

const char* AfterByteOrderMark(const char* text) {
    return std::strncmp(text, kByteOrderMark, kByteOrderMarkSize) == 0 ? text + kByteOrderMarkSize
                                                                       : text;
}

template <typename Stream>
rapidjson::ParseResult ParseFrom(Stream& stream, rapidjson::Document& document,
                                 const JsonPlaceholder* place) {
    if (place) return ParseHoldingPlace<kParseFlags>(stream, document, *place);
    document.ParseStream<kParseFlags>(stream);
    return document;
}

// Parsed into a document of its own, so that a failure leaves the caller's document as it was.
OpResult LoadFrom(std::FILE* file, const std::string& path, rapidjson::Document& document,
                  size_t depth_limit, const JsonPlaceholder* place = nullptr) {
    if (!file) return OpResult::Failure("Failed to open " + path);

    rapidjson::Document loaded;
    std::string text;
    // A regular file's length is known before it is read, so its copy is made once at that size
    // rather than grown by doubling, which would hold the text up to three times over while it
    // is moved; a pipe's text still grows as it comes.
    const int64_t length = FileLength(file);
    if (length >= 0 && !SeekFile(file, 0)) {
        std::fclose(file);
        return OpResult::Failure("Failed to read " + path);
    }
    if (length > 0) text.reserve(static_cast<size_t>(std::min<int64_t>(length, kMaxReserved)) + 1);
    char buffer[kStreamBufferSize];
    RecordingReadStream stream(file, buffer, sizeof(buffer), text);
    if (!stream.SkipByteOrderMark()) {
        std::fclose(file);
        return OpResult::Failure(ParseErrorMessage(rapidjson::kParseErrorValueInvalid, 0));
    }
    const rapidjson::ParseResult parsed = ParseFrom(stream, loaded, place);
    // The recursive parser's verdict on a stray first character, which the stream still holds.
    bool stray_start =
        parsed.Code() == rapidjson::kParseErrorDocumentEmpty && stream.Peek() != '\0';
    bool read = std::ferror(file) == 0;
    std::fclose(file);

    if (!read) return OpResult::Failure("Failed to read " + path);
    if (stray_start) {
        return OpResult::Failure(
            ParseErrorMessage(rapidjson::kParseErrorValueInvalid, parsed.Offset()));
    }
    if (parsed.IsError()) {
        return OpResult::Failure(ParseErrorMessage(parsed.Code(), parsed.Offset()));
    }
    OpResult result = CheckParsedText(text.c_str(), loaded, depth_limit);
    if (!result.ok) return result;
    if (!loaded.IsObject()) loaded.SetObject();
    document.Swap(loaded);
    return OpResult{};
}

}  // namespace

OpResult LoadJson(const std::string& path, rapidjson::Document& document) {
    if (IsDirectory(path)) return OpResult::Failure("Failed to open " + path);
    return LoadFrom(OpenFile(path, "rb"), path, document, kMaxJsonDepth);
}

OpResult LoadJsonFile(const std::string& path, rapidjson::Document& document, JsonDepth depth,
                      const JsonPlaceholder* place) {
    return LoadFrom(OpenRegularFileForReading(path), path, document, DepthLimitOf(depth), place);
}

OpResult SaveJson(const rapidjson::Value& document, const std::string& path) {
    WholeFileWriter output;
    if (!output.Open(path)) return OpResult::Failure("Failed to open " + path + ".");

    char buffer[kStreamBufferSize];
    rapidjson::FileWriteStream file_stream(output.file(), buffer, sizeof(buffer));
    CappedIndentStream stream(file_stream);
    rapidjson::PrettyWriter<CappedIndentStream> writer(stream);
    // The writer refuses a value JSON cannot hold (an infinity); the old file then stays.
    bool written = WalkJson(document, writer);
    stream.Flush();

    if (!written || !output.Commit()) return OpResult::Failure("Failed to write " + path + ".");
    return OpResult{};
}

std::string JsonToString(const rapidjson::Value& document) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    WalkJson(document, writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

OpResult ParseJsonText(const char* text, rapidjson::Document& document) {
    text = AfterByteOrderMark(text);
    document.Parse<kParseFlags>(text);
    if (NeedsRecursiveVerdict(document)) document.Parse(text);
    if (document.HasParseError()) return OpResult::Failure(ParseErrorMessage(document));
    return CheckParsedText(text, document, kMaxJsonDepth);
}

}  // namespace nuvex
