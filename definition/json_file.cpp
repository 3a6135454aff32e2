#include "definition/json_file.h"

#include <rapidjson/error/en.h>
#include <rapidjson/filereadstream.h>
#include <rapidjson/filewritestream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>

#include "definition/file_io.h"

namespace {

constexpr size_t kStreamBufferSize = 65536;

// The iterative parser keeps its nesting on the heap, so a deeply nested text is an ordinary
// document (or an ordinary error) instead of a stack overflow. It accepts the same texts as the
// default recursive parser, with the same error codes and offsets but for one: a text that
// starts with a stray ',', ':', ']' or '}' is "empty" to it and an "invalid value" to the
// recursive parser. That verdict is the one reported, and it is safe to ask the recursive
// parser for it, as such a text fails before any nesting.
//
// Numbers are read at full precision: the default fast path can land one step off the nearest
// double, so a value saved by SaveJson (shortest text that reads back exactly) would change a
// little every time the file is loaded and saved again.
constexpr unsigned kRecursiveFlags = rapidjson::kParseFullPrecisionFlag;
constexpr unsigned kParseFlags = kRecursiveFlags | rapidjson::kParseIterativeFlag;

bool NeedsRecursiveVerdict(const rapidjson::Document& document) {
    return document.GetParseError() == rapidjson::kParseErrorDocumentEmpty;
}

}  // namespace

std::string ParseErrorMessage(const rapidjson::Document& document) {
    return std::string("Failed to parse JSON: ") + rapidjson::GetParseError_En(document.GetParseError()) +
           " (offset: " + std::to_string(document.GetErrorOffset()) + ")";
}

OpResult LoadJson(const std::string& path, rapidjson::Document& document) {
    std::FILE* file = OpenFile(path, "rb");
    if (!file) return OpResult::Failure("Failed to open " + path);

    char buffer[kStreamBufferSize];
    rapidjson::FileReadStream stream(file, buffer, sizeof(buffer));
    document.ParseStream<kParseFlags>(stream);
    if (NeedsRecursiveVerdict(document)) {
        std::rewind(file);
        rapidjson::FileReadStream again(file, buffer, sizeof(buffer));
        document.ParseStream<kRecursiveFlags>(again);
    }
    std::fclose(file);

    if (document.HasParseError()) return OpResult::Failure(ParseErrorMessage(document));
    if (!document.IsObject()) document.SetObject();
    return OpResult{};
}

OpResult SaveJson(const rapidjson::Value& document, const std::string& path) {
    WholeFileWriter output;
    if (!output.Open(path)) return OpResult::Failure("Failed to open " + path + ".");

    char buffer[kStreamBufferSize];
    rapidjson::FileWriteStream stream(output.file(), buffer, sizeof(buffer));
    rapidjson::PrettyWriter<rapidjson::FileWriteStream> writer(stream);
    document.Accept(writer);
    stream.Flush();

    if (!output.Commit()) return OpResult::Failure("Failed to write " + path + ".");
    return OpResult{};
}

std::string JsonToString(const rapidjson::Value& document) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

void ParseJsonText(const char* text, rapidjson::Document& document) {
    document.Parse<kParseFlags>(text);
    if (NeedsRecursiveVerdict(document)) document.Parse<kRecursiveFlags>(text);
}
