#include "definition/key_access.h"

#include <cstring>

namespace {

bool EveryElementIs(const rapidjson::Value& value, bool (rapidjson::Value::*test)() const) {
    if (!value.IsArray()) return false;
    for (const rapidjson::Value& element : value.GetArray()) {
        if (!(element.*test)()) return false;
    }
    return true;
}

bool NameEquals(const rapidjson::Value& name, std::string_view key) {
    if (name.GetStringLength() != key.size()) return false;
    if (key.empty()) return true;
    const char* text = name.GetString();
    return text[0] == key[0] && std::memcmp(text, key.data(), key.size()) == 0;
}

// The member named `key`; `object` must be an object.
rapidjson::Value::MemberIterator FindMember(rapidjson::Value& object, std::string_view key) {
    auto member = object.MemberBegin();
    while (member != object.MemberEnd() && !NameEquals(member->name, key)) ++member;
    return member;
}

}  // namespace

std::string KeyPath(std::string_view prefix, std::string_view key) {
    std::string path = "['";
    if (!prefix.empty()) {
        path += prefix;
        path += "']['";
    }
    path += key;
    path += "']";
    return path;
}

const char* JsonTypeNoun(JsonType type) {
    switch (type) {
        case JsonType::Boolean:
            return "a boolean";
        case JsonType::Int:
            return "an int";
        case JsonType::Float:
            return "a float";
        case JsonType::String:
            return "a string";
        case JsonType::StringArray:
            return "an array of strings";
        case JsonType::Object:
            return "a json object";
        case JsonType::ObjectArray:
            return "an array of json objects";
    }
    return "";
}

bool IsJsonType(const rapidjson::Value& value, JsonType type) {
    switch (type) {
        case JsonType::StringArray:
            return EveryElementIs(value, &rapidjson::Value::IsString);
        case JsonType::ObjectArray:
            return EveryElementIs(value, &rapidjson::Value::IsObject);
        default:
            return IsScalarJsonType(value, type);
    }
}

void CheckJsonType(OpResult& result, const rapidjson::Value& object, std::string_view key,
                   JsonType type, std::string_view prefix, bool optional) {
    CheckMemberType(result, FindKey(object, key), key, type, prefix, optional);
}

void ReportTypeFailure(OpResult& result, bool found, std::string_view key, JsonType type,
                       std::string_view prefix) {
    result.ok = false;
    result.msg = KeyPath(prefix, key) +
                 (found ? std::string(" should be ") + JsonTypeNoun(type) + "." : " not found.");
}

void ApplyKeyAlias(rapidjson::Value& object, std::string_view alias, std::string_view canonical,
                   rapidjson::Document::AllocatorType& allocator) {
    if (!object.IsObject()) return;
    const auto alias_member = FindMember(object, alias);
    if (alias_member == object.MemberEnd() || HasKey(object, canonical)) return;
    // Adding the canonical member with the alias's value and removing the alias, which moves the
    // last member (the new one) into the freed slot, comes down to renaming the alias in place.
    alias_member->name.SetString(canonical.data(),
                                 static_cast<rapidjson::SizeType>(canonical.size()), allocator);
}

const rapidjson::Value* FindKey(const rapidjson::Value& object, std::string_view key) {
    if (!object.IsObject()) return nullptr;
    // Checks look up dozens of mostly absent keys per component: compare lengths and first
    // bytes before calling memcmp.
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
        if (NameEquals(member->name, key)) return &member->value;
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

void RemoveKey(rapidjson::Value& object, std::string_view key) {
    if (!object.IsObject()) return;
    // RemoveMember moves the last member into the freed slot, so look at that slot again.
    auto member = object.MemberBegin();
    while (member != object.MemberEnd()) {
        if (NameEquals(member->name, key)) {
            member = object.RemoveMember(member);
        } else {
            ++member;
        }
    }
}

void SetKey(rapidjson::Value& object, std::string_view key, rapidjson::Value&& value,
            rapidjson::Document::AllocatorType& allocator) {
    if (!object.IsObject()) return;
    RemoveKey(object, key);
    object.AddMember(
        rapidjson::Value(key.data(), static_cast<rapidjson::SizeType>(key.size()), allocator),
        value, allocator);
}

const char* GetStringOr(const rapidjson::Value& object, std::string_view key,
                        const char* default_value) {
    const rapidjson::Value* value = FindKey(object, key);
    return value && value->IsString() ? value->GetString() : default_value;
}

bool GetBoolOr(const rapidjson::Value& object, std::string_view key, bool default_value) {
    const rapidjson::Value* value = FindKey(object, key);
    return value ? value->IsTrue() : default_value;
}

int32_t GetIntOr(const rapidjson::Value& object, std::string_view key, int32_t default_value) {
    const rapidjson::Value* value = FindKey(object, key);
    return value && value->IsInt() ? value->GetInt() : default_value;
}

double GetDoubleOr(const rapidjson::Value& object, std::string_view key, double default_value) {
    const rapidjson::Value* value = FindKey(object, key);
    return value && value->IsNumber() ? value->GetDouble() : default_value;
}

std::vector<std::string_view> SplitStringView(std::string_view text, std::string_view delimiter) {
    if (delimiter.empty()) return {text};
    std::vector<std::string_view> pieces;
    size_t count = 1;
    for (size_t at = text.find(delimiter); at != std::string_view::npos;
         at = text.find(delimiter, at + delimiter.size())) {
        ++count;
    }
    pieces.reserve(count);
    size_t position = 0;
    while (position < text.size()) {
        size_t found = text.find(delimiter, position);
        if (found == std::string_view::npos) {
            pieces.push_back(text.substr(position));
            break;
        }
        pieces.push_back(text.substr(position, found - position));
        position = found + delimiter.size();
    }
    return pieces;
}

std::vector<std::string> SplitString(std::string_view text, std::string_view delimiter) {
    const std::vector<std::string_view> views = SplitStringView(text, delimiter);
    return std::vector<std::string>(views.begin(), views.end());
}
