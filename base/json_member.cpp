/*
 * Looks up members of a JSON object by name, with typed readers that fall back to a default. They
 * all go through FindKey, whose linear scan returns a pointer into the object itself, not a copy.
 */
#include "base/json_member.h"

#include <cstring>

namespace nuvex {

bool MemberNameIs(const rapidjson::Value& name, std::string_view key) {
    if (name.GetStringLength() != key.size()) return false;
    // An empty key has no first byte to compare, so the equal lengths already settle the match.
    if (key.empty()) return true;
    const char* text = name.GetString();
    return text[0] == key[0] && std::memcmp(text, key.data(), key.size()) == 0;
}

const rapidjson::Value* FindKey(const rapidjson::Value& object, std::string_view key) {
    if (!object.IsObject()) return nullptr;
    // Checks look up dozens of mostly absent keys per component: compare lengths and first
    // bytes before calling memcmp.
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
        // Among duplicate names the first wins: {"a":1,"a":2} yields 1.
        if (MemberNameIs(member->name, key)) return &member->value;
    }
    return nullptr;
}

rapidjson::Value* FindKey(rapidjson::Value& object, std::string_view key) {
    return const_cast<rapidjson::Value*>(
        FindKey(static_cast<const rapidjson::Value&>(object), key));
}

bool HasKey(const rapidjson::Value& object, std::string_view key) {
    return FindKey(object, key) != nullptr;
}

const char* GetStringOr(const rapidjson::Value& object, std::string_view key,
                        const char* default_value) {
    const rapidjson::Value* value = FindKey(object, key);
    return value && value->IsString() ? value->GetString() : default_value;
}

bool GetBoolOr(const rapidjson::Value& object, std::string_view key, bool default_value) {
    const rapidjson::Value* value = FindKey(object, key);
    // The default serves only an absent key; a present 1 or "true" reads as false.
    return value ? value->IsTrue() : default_value;
}

int32_t GetIntOr(const rapidjson::Value& object, std::string_view key, int32_t default_value) {
    const rapidjson::Value* value = FindKey(object, key);
    // A number such as 3000000000 or 3.0 is no 32-bit integer to RapidJSON and gives the default.
    return value && value->IsInt() ? value->GetInt() : default_value;
}

double GetDoubleOr(const rapidjson::Value& object, std::string_view key, double default_value) {
    const rapidjson::Value* value = FindKey(object, key);
    return value && value->IsNumber() ? value->GetDouble() : default_value;
}

}  // namespace nuvex
