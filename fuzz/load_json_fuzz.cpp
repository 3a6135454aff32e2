// Any bytes as a JSON file: LoadJson must fail cleanly or leave an object at the root, and an
// object it loaded must read back the same after SaveJson. "The same" is the same compact text:
// RapidJSON's == looks members up by name, so an object naming a member twice never equals itself.
#include <cstdint>

#include "base/json_file.h"
#include "fuzz/fuzz_file.h"

// A driver of the program's code from outside it.
using namespace nuvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = WriteFuzzInput(data, size);
    rapidjson::Document document;
    OpResult result = LoadJson(path, document);
    if (!result.ok) {
        if (result.msg.empty()) __builtin_trap();
        return 0;
    }
    if (!document.IsObject()) __builtin_trap();

    std::string saved = path + ".saved.json";
    if (!SaveJson(document, saved).ok) __builtin_trap();
    rapidjson::Document again;
    if (!LoadJson(saved, again).ok || JsonToString(again) != JsonToString(document))
        __builtin_trap();
    return 0;
}
