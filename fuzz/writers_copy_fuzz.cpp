// Any text, wrapped in as many arrays as its first byte says (up to four times the nesting
// limit): the parse must accept it exactly when it nests no deeper than the limit, and then the
// deep copy, the compact writer and the pretty file writer must each give back the same
// document, at every depth the limit allows.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/file_io.h"
#include "base/json_file.h"
#include "fuzz/json_depth.h"

// A driver of the program's code from outside it.
using namespace nuvex;

namespace {

std::string ReadWhole(const std::string& path) {
    std::string text;
    if (std::FILE* file = OpenFile(path, "rb")) {
        char chunk[65536];
        size_t got;
        while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) text.append(chunk, got);
        std::fclose(file);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t wraps = data[0] * kMaxJsonDepth * 4 / 255;
    // The parser reads a text up to its first NUL; the wrapping goes around what it reads.
    const char* rest = reinterpret_cast<const char*>(data) + 1;
    std::string body(rest, strnlen(rest, size - 1));
    // A byte-order mark is skipped only at the very start of a text, never inside the wrapping:
    // the body goes in without any, since a second mark would start the text once unwrapped.
    while (body.compare(0, 3, "\xEF\xBB\xBF") == 0) body.erase(0, 3);
    rapidjson::Document alone;
    if (!ParseJsonText(body.c_str(), alone).ok) return 0;

    const std::string text = std::string(wraps, '[') + body + std::string(wraps, ']');
    rapidjson::Document document;
    OpResult result = ParseJsonText(text.c_str(), document);
    const size_t depth = DepthOf(alone) + wraps;
    if (result.ok != (depth <= kMaxJsonDepth)) __builtin_trap();
    if (!result.ok) {
        if (!document.IsObject() || document.MemberCount() != 0) __builtin_trap();
        return 0;
    }

    const std::string compact = JsonToString(document);
    rapidjson::Document reread;
    if (!ParseJsonText(compact.c_str(), reread).ok || JsonToString(reread) != compact)
        __builtin_trap();

    rapidjson::Document copy;
    copy.CopyFrom(document, copy.GetAllocator());
    if (JsonToString(copy) != compact) __builtin_trap();

    static const std::string saved = "/tmp/nuvex-fuzz-" + std::to_string(getpid()) + ".pretty.json";
    if (!SaveJson(copy, saved).ok) __builtin_trap();
    const std::string pretty = ReadWhole(saved);
    rapidjson::Document loaded;
    if (!ParseJsonText(pretty.c_str(), loaded).ok || JsonToString(loaded) != compact)
        __builtin_trap();
    return 0;
}
