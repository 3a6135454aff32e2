// Any bytes as a GUI definition: parsed as the program parses its files and, when they form an
// object, checked. A check must never crash, must report a message exactly when it fails, and a
// definition it accepted must pass again unchanged (the window trusts the checked document).
// Read holding the places for the components' "type_int", as the program reads its files, the
// same definition must check alike.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/json_file.h"
#include "base/json_walk.h"
#include "base/log_sink.h"
#include "definition/definition_check.h"

// A driver of the program's code from outside it.
using namespace nuvex;

namespace {

void DiscardLog(const std::string&) {}

// The compact text of `object[key]`, or "-" when absent.
std::string Member(const rapidjson::Value& object, const char* key) {
    const auto member = object.FindMember(key);
    return member == object.MemberEnd() ? "-" : JsonToString(member->value);
}

// What the window reads of a checked definition: the derived keys. (Comparing whole documents
// would not do: with duplicate member names, RapidJSON's equality depends on member order,
// which a second check changes.)
bool SameDerivedKeys(const rapidjson::Value& a, const rapidjson::Value& b) {
    if (Member(a, "not_recommended") != Member(b, "not_recommended")) return false;
    const rapidjson::Value& entries_a = a["gui"];
    const rapidjson::Value& entries_b = b["gui"];
    for (rapidjson::SizeType i = 0; i < entries_a.Size(); ++i) {
        for (const char* key : {"command", "command_splitted", "command_ids", "command_str"}) {
            if (Member(entries_a[i], key) != Member(entries_b[i], key)) return false;
        }
        const rapidjson::Value& components_a = entries_a[i]["components"];
        const rapidjson::Value& components_b = entries_b[i]["components"];
        for (rapidjson::SizeType k = 0; k < components_a.Size(); ++k) {
            if (Member(components_a[k], "type_int") != Member(components_b[k], "type_int"))
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetLogSink(DiscardLog);
    const std::string text(reinterpret_cast<const char*>(data), size);  // NUL-terminated copy
    rapidjson::Document definition;
    ParseJsonText(text.c_str(), definition);
    if (definition.HasParseError() || !definition.IsObject()) return 0;

    rapidjson::Document held;
    CopyJson(definition, held, &kComponentTypePlace);
    const OpResult result = CheckDefinition(definition);
    if (result.ok != result.msg.empty()) __builtin_trap();
    const OpResult held_result = CheckDefinition(held);
    if (held_result.ok != result.ok || held_result.msg != result.msg) __builtin_trap();
    if (!result.ok) return 0;
    if (!SameDerivedKeys(definition, held)) __builtin_trap();

    rapidjson::Document again;
    again.CopyFrom(definition, again.GetAllocator());
    const OpResult second = CheckDefinition(again);
    if (!second.ok || !SameDerivedKeys(definition, again)) __builtin_trap();
    return 0;
}
