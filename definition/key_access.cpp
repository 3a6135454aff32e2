#include "definition/key_access.h"

namespace {

rapidjson::Value::StringRefType Ref(std::string_view text) {
    return rapidjson::StringRef(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

bool EveryElementIs(const rapidjson::Value& value, bool (rapidjson::Value::*test)() const) {
    if (!value.IsArray()) return false;
    for (const rapidjson::Value& element : value.GetArray()) {
        if (!(element.*test)()) return false;
    }
    return true;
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
        case JsonType::Boolean: return "a boolean";
        case JsonType::Int: return "an int";
        case JsonType::Float: return "a float";
        case JsonType::String: return "a string";
        case JsonType::StringArray: return "an array of strings";
        case JsonType::Object: return "a json object";
        case JsonType::ObjectArray: return "an array of json objects";
    }
    return "";
}

bool IsJsonType(const rapidjson::Value& value, JsonType type) {
    switch (type) {
        case JsonType::Boolean: return value.IsBool();
        case JsonType::Int: return value.IsInt();
        // Unsigned values above INT32_MAX and 64-bit integers are neither ints nor doubles.
        case JsonType::Float: return value.IsDouble() || value.IsInt();
        case JsonType::String: return value.IsString();
        case JsonType::StringArray: return EveryElementIs(value, &rapidjson::Value::IsString);
        case JsonType::Object: return value.IsObject();
        case JsonType::ObjectArray: return EveryElementIs(value, &rapidjson::Value::IsObject);
    }
    return false;
}

void CheckJsonType(OpResult& result, const rapidjson::Value& object, std::string_view key, JsonType type,
                   std::string_view prefix, bool optional) {
    const rapidjson::Value* value = FindKey(object, key);
    if (!value) {
        if (optional) return;
        result.ok = false;
        result.msg = KeyPath(prefix, key) + " not found.";
        return;
    }
    if (IsJsonType(*value, type)) return;
    result.ok = false;
    result.msg = KeyPath(prefix, key) + " should be " + JsonTypeNoun(type) + ".";
}

void ApplyKeyAlias(rapidjson::Value& object, std::string_view alias, std::string_view canonical,
                   rapidjson::Document::AllocatorType& allocator) {
    if (HasKey(object, canonical)) return;
    rapidjson::Value* value = FindKey(object, alias);
    if (!value) return;
    rapidjson::Value moved(std::move(*value));
    object.AddMember(rapidjson::Value(canonical.data(), static_cast<rapidjson::SizeType>(canonical.size()),
                                      allocator),
                     moved, allocator);
    // RemoveMember moves the last member (the canonical key just added) into the alias's slot.
    object.RemoveMember(rapidjson::Value(Ref(alias)));
}

const rapidjson::Value* FindKey(const rapidjson::Value& object, std::string_view key) {
    if (!object.IsObject()) return nullptr;
    auto member = object.FindMember(rapidjson::Value(Ref(key)));
    return member == object.MemberEnd() ? nullptr : &member->value;
}

rapidjson::Value* FindKey(rapidjson::Value& object, std::string_view key) {
    return const_cast<rapidjson::Value*>(FindKey(static_cast<const rapidjson::Value&>(object), key));
}

bool HasKey(const rapidjson::Value& object, std::string_view key) { return FindKey(object, key) != nullptr; }

void RemoveKey(rapidjson::Value& object, std::string_view key) {
    while (object.RemoveMember(rapidjson::Value(Ref(key)))) {
    }
}

void SetKey(rapidjson::Value& object, std::string_view key, rapidjson::Value&& value,
            rapidjson::Document::AllocatorType& allocator) {
    RemoveKey(object, key);
    object.AddMember(rapidjson::Value(key.data(), static_cast<rapidjson::SizeType>(key.size()), allocator),
                     value, allocator);
}

const char* GetStringOr(const rapidjson::Value& object, std::string_view key, const char* default_value) {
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

std::vector<std::string> SplitString(std::string_view text, std::string_view delimiter) {
    if (delimiter.empty()) return {std::string(text)};
    std::vector<std::string> pieces;
    size_t position = 0;
    while (position < text.size()) {
        size_t found = text.find(delimiter, position);
        if (found == std::string_view::npos) {
            pieces.emplace_back(text.substr(position));
            break;
        }
        pieces.emplace_back(text.substr(position, found - position));
        position = found + delimiter.size();
    }
    return pieces;
}
