#include "base/json_file.h"

#include <rapidjson/error/en.h>
#include <rapidjson/filereadstream.h>
#include <rapidjson/filewritestream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <optional>

#include "base/exact_doubles.h"
#include "base/file_io.h"

namespace nuvex {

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

}  // namespace

std::string ParseErrorMessage(const rapidjson::Document& document) {
    return ParseErrorMessage(document.GetParseError(), document.GetErrorOffset());
}

std::string ParseErrorMessage(rapidjson::ParseErrorCode code, size_t offset) {
    return std::string("Failed to parse JSON: ") + rapidjson::GetParseError_En(code) +
           " (offset: " + std::to_string(offset) + ")";
}

// Parsed into a document of its own, so that a failure leaves the caller's document as it was.
OpResult LoadJson(const std::string& path, rapidjson::Document& document) {
    std::FILE* file = OpenFile(path, "rb");
    if (!file) return OpResult::Failure("Failed to open " + path);

    rapidjson::Document loaded;
    char buffer[kStreamBufferSize];
    rapidjson::FileReadStream stream(file, buffer, sizeof(buffer));
    loaded.ParseStream<kParseFlags>(stream);
    if (NeedsRecursiveVerdict(loaded)) {
        std::rewind(file);
        rapidjson::FileReadStream again(file, buffer, sizeof(buffer));
        loaded.ParseStream(again);
    }
    std::optional<size_t> too_big_at;
    if (!loaded.HasParseError()) too_big_at = ReadDoublesExactly(file, loaded);
    std::fclose(file);

    if (loaded.HasParseError()) return OpResult::Failure(ParseErrorMessage(loaded));
    if (too_big_at)
        return OpResult::Failure(
            ParseErrorMessage(rapidjson::kParseErrorNumberTooBig, *too_big_at));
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
    if (std::optional<size_t> too_big_at = ReadDoublesExactly(text, document)) {
        return OpResult::Failure(
            ParseErrorMessage(rapidjson::kParseErrorNumberTooBig, *too_big_at));
    }
    return OpResult{};
}

}  // namespace nuvex
