// Any bytes as a JSON file: LoadJson must give the answer ParseJsonText gives for the same
// text (the file is streamed, the text parsed in memory), fail cleanly or leave an object at
// the root, and an object it loaded must read back the same after SaveJson. "The same" is the
// same compact text: RapidJSON's == looks members up by name, so an object naming a member
// twice never equals itself.
#include <cstdint>
#include <string>

#include "base/json_file.h"
#include "fuzz/fuzz_file.h"

// A driver of the program's code from outside it.
using namespace nuvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = WriteFuzzInput(data, size);
    rapidjson::Document document;
    OpResult result = LoadJson(path, document);

    // Both readers end the text at its first NUL, as RapidJSON ends any stream there.
    rapidjson::Document in_memory;
    std::string text(reinterpret_cast<const char*>(data), size);
    OpResult parsed = ParseJsonText(text.c_str(), in_memory);
    if (parsed.ok != result.ok || parsed.msg != result.msg) __builtin_trap();

    if (!result.ok) {
        if (result.msg.empty()) __builtin_trap();
        return 0;
    }
    if (!document.IsObject()) __builtin_trap();
    if (in_memory.IsObject() && JsonToString(in_memory) != JsonToString(document)) __builtin_trap();

    std::string saved = path + ".saved.json";
    if (!SaveJson(document, saved).ok) __builtin_trap();
    rapidjson::Document again;
    if (!LoadJson(saved, again).ok || JsonToString(again) != JsonToString(document))
        __builtin_trap();
    return 0;
}
