#include "base/json_file.h"

#include <rapidjson/error/en.h>
#include <rapidjson/filewritestream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <optional>
#include <string>

#include "base/exact_doubles.h"
#include "base/file_io.h"

namespace {

constexpr size_t kStreamBufferSize = 65536;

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
std::optional<size_t> FindTooDeepBracket(const char* text) {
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
            if (++depth > nuvex::kMaxJsonDepth) return static_cast<size_t>(at - text);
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

// Reads in chunks until the end; false on a read error (a folder on systems that open one).
bool ReadWholeFile(std::FILE* file, std::string& text) {
    char chunk[kStreamBufferSize];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) text.append(chunk, got);
    return std::ferror(file) == 0;
}

// Parsed into a document of its own, so that a failure leaves the caller's document as it was.
OpResult LoadJson(const std::string& path, rapidjson::Document& document) {
    if (IsDirectory(path)) return OpResult::Failure("Failed to open " + path);
    std::FILE* file = OpenFile(path, "rb");
    if (!file) return OpResult::Failure("Failed to open " + path);
    std::string text;
    bool read = ReadWholeFile(file, text);
    std::fclose(file);
    if (!read) return OpResult::Failure("Failed to read " + path);

    rapidjson::Document loaded;
    OpResult result = ParseJsonText(text.c_str(), loaded);
    if (!result.ok) return result;
    if (!loaded.IsObject()) loaded.SetObject();
    document.Swap(loaded);
    return OpResult{};
}

OpResult SaveJson(const rapidjson::Value& document, const std::string& path) {
    WholeFileWriter output;
    if (!output.Open(path)) return OpResult::Failure("Failed to open " + path + ".");

    char buffer[kStreamBufferSize];
    rapidjson::FileWriteStream stream(output.file(), buffer, sizeof(buffer));
    rapidjson::PrettyWriter<rapidjson::FileWriteStream> writer(stream);
    // The writer refuses a value JSON cannot hold (an infinity); the old file then stays.
    bool written = document.Accept(writer);
    stream.Flush();

    if (!written || !output.Commit()) return OpResult::Failure("Failed to write " + path + ".");
    return OpResult{};
}

std::string JsonToString(const rapidjson::Value& document) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

OpResult ParseJsonText(const char* text, rapidjson::Document& document) {
    document.Parse<kParseFlags>(text);
    if (NeedsRecursiveVerdict(document)) document.Parse(text);
    if (document.HasParseError()) return OpResult::Failure(ParseErrorMessage(document));
    if (std::optional<size_t> too_deep_at = FindTooDeepBracket(text)) {
        document.SetObject();
        return OpResult::Failure("Failed to parse JSON: The document nests deeper than " +
                                 std::to_string(nuvex::kMaxJsonDepth) +
                                 " levels. (offset: " + std::to_string(*too_deep_at) + ")");
    }
    if (std::optional<size_t> too_big_at = ReadDoublesExactly(text, document)) {
        return OpResult::Failure(
            ParseErrorMessage(rapidjson::kParseErrorNumberTooBig, *too_big_at));
    }
    return OpResult{};
}
