// The program parses JSON iteratively so that deep nesting cannot overflow the stack. This
// target holds that to the promise it rests on: for any text the iterative parser gives the
// same document, or the same error code at the same offset, as RapidJSON's default parser; a
// document nested past the program's limit is refused then, and only then.
#include <cstdint>
#include <optional>
#include <string>

#include "base/exact_doubles.h"
#include "base/json_file.h"
#include "fuzz/json_depth.h"

// A driver of the program's code from outside it.
using namespace nuvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    rapidjson::Document recursive, iterative;
    // A leading byte-order mark is no part of the text the program parses.
    const size_t mark = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    recursive.Parse(text.c_str() + mark);
    OpResult result = ParseJsonText(text.c_str(), iterative);

    if (recursive.HasParseError() != iterative.HasParseError()) __builtin_trap();
    if (recursive.HasParseError()) {
        if (result.ok || recursive.GetParseError() != iterative.GetParseError() ||
            recursive.GetErrorOffset() != iterative.GetErrorOffset()) {
            __builtin_trap();
        }
        return 0;
    }
    if (DepthOf(recursive) > kMaxJsonDepth) {
        if (result.ok || result.msg.find("nests deeper") == std::string::npos) __builtin_trap();
        return 0;
    }
    // Both sides read their doubles again the same way; the comparison is of the two parsers.
    std::optional<size_t> too_big_at = ReadDoublesExactly(text.c_str() + mark, recursive);
    if (too_big_at.has_value() == result.ok) __builtin_trap();
    if (!too_big_at && JsonToString(recursive) != JsonToString(iterative)) __builtin_trap();
    return 0;
}
