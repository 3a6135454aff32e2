// The program parses JSON iteratively so that deep nesting cannot overflow the stack. This
// target holds that to the promise it rests on: for any text the iterative parser gives the
// same document, or the same error code at the same offset, as RapidJSON's default recursive
// parser (reading numbers at full precision, as the program does).
#include <cstdint>
#include <string>

#include "definition/json_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    rapidjson::Document recursive, iterative;
    recursive.Parse<rapidjson::kParseFullPrecisionFlag>(text.c_str());
    ParseJsonText(text.c_str(), iterative);

    if (recursive.HasParseError() != iterative.HasParseError()) __builtin_trap();
    if (recursive.HasParseError()) {
        if (recursive.GetParseError() != iterative.GetParseError() ||
            recursive.GetErrorOffset() != iterative.GetErrorOffset()) {
            __builtin_trap();
        }
    } else if (JsonToString(recursive) != JsonToString(iterative)) {
        __builtin_trap();
    }
    return 0;
}
