// Any text read as one JSON value: when it is a number read as a double, that double must be the
// nearest one to the text, which is what the C library's strtod gives in the "C" locale; a number
// refused as too big must be one strtod finds too large for any double.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/json_file.h"

// A driver of the program's code from outside it.
using namespace nuvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    rapidjson::Document document;
    OpResult result = ParseJsonText(text.c_str(), document);
    if (document.HasParseError() || !document.IsDouble()) return 0;

    // The parse skips a byte-order mark at the start; strtod reads the number after it.
    const size_t mark = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    double expected = std::strtod(text.c_str() + mark, nullptr);
    if (!result.ok) {
        if (!std::isinf(expected)) __builtin_trap();
        return 0;
    }
    double actual = document.GetDouble();
    if (actual != expected || std::signbit(actual) != std::signbit(expected)) __builtin_trap();
    return 0;
}
