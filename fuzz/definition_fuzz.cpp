// Any bytes as a GUI definition: parsed as the program parses its files and, when they form an
// object, checked. A check must never crash, must report a message exactly when it fails, and a
// definition it accepted must pass again unchanged (the window trusts the checked document).
#include <cstddef>
#include <cstdint>
#include <string>

#include "definition/definition_check.h"
#include "definition/json_file.h"
#include "definition/log_sink.h"

namespace {

void DiscardLog(const std::string&) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetLogSink(DiscardLog);
    const std::string text(reinterpret_cast<const char*>(data), size);  // NUL-terminated copy
    rapidjson::Document definition;
    ParseJsonText(text.c_str(), definition);
    if (definition.HasParseError() || !definition.IsObject()) return 0;

    const OpResult result = CheckDefinition(definition);
    if (result.ok != result.msg.empty()) __builtin_trap();
    if (!result.ok) return 0;

    rapidjson::Document again;
    again.CopyFrom(definition, again.GetAllocator());
    const OpResult second = CheckDefinition(again);
    if (!second.ok || again != definition) __builtin_trap();
    return 0;
}
