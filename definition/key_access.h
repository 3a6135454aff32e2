#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>

#include "base/json_member.h"
#include "base/op_result.h"

namespace nuvex {

// Typed access to definition keys, and the one grammar of every check message: a key path such
// as ['components']['label'] followed by " not found." or " should be <kind>.".

// The kinds a check can demand of a member.
enum class JsonType {
    Boolean,      // "a boolean"
    Int,          // "an int": a signed 32-bit integer literal
    Float,        // "a float": a double, or a number accepted as Int
    String,       // "a string"
    StringArray,  // "an array of strings" (the empty array qualifies)
    Object,       // "a json object"
    ObjectArray,  // "an array of json objects" (the empty array qualifies)
};

// The kinds that need no look at array elements, tested inline; false for the others.
inline bool IsScalarJsonType(const rapidjson::Value& value, JsonType type) {
    switch (type) {
        case JsonType::Boolean:
            return value.IsBool();
        case JsonType::Int:
            return value.IsInt();
        // Unsigned values above INT32_MAX and 64-bit integers are neither ints nor doubles.
        case JsonType::Float:
            return value.IsDouble() || value.IsInt();
        case JsonType::String:
            return value.IsString();
        case JsonType::Object:
            return value.IsObject();
        default:
            return false;
    }
}

// Readable names for the `optional` flag of CheckJsonType.
inline constexpr bool kOptional = true;
inline constexpr bool kRequired = false;

// "['key']" with an empty prefix, "['prefix']['key']" otherwise; both inserted byte for byte.
std::string KeyPath(std::string_view prefix, std::string_view key);

// The noun phrase of `type` used in messages, e.g. "an array of strings".
const char* JsonTypeNoun(JsonType type);

// True when `value` is of kind `type`.
bool IsJsonType(const rapidjson::Value& value, JsonType type);

// Records the failure of CheckMemberType.
void ReportTypeFailure(OpResult& result, bool found, std::string_view key, JsonType type,
                       std::string_view prefix);

// Checks one member of `object` (which must be an object). A passing check leaves `result`
// alone; a failing one clears `ok` and replaces `msg`, so the last failure's message survives.
void CheckJsonType(OpResult& result, const rapidjson::Value& object, std::string_view key,
                   JsonType type, std::string_view prefix, bool optional);

// CheckJsonType for a member already looked up: `value` is null when the member is absent.
// Inline, as a check runs this two dozen times per component and almost always passes.
inline void CheckMemberType(OpResult& result, const rapidjson::Value* value, std::string_view key,
                            JsonType type, std::string_view prefix, bool optional) {
    if (value ? IsScalarJsonType(*value, type) || IsJsonType(*value, type) : optional) return;
    ReportTypeFailure(result, value != nullptr, key, type, prefix);
}

// Renames `alias` to `canonical` in place, unless `canonical` already exists (then the alias
// stays, unread) or `alias` is absent. Like RemoveKey and SetKey, it leaves a non-object alone.
void ApplyKeyAlias(rapidjson::Value& object, std::string_view alias, std::string_view canonical,
                   rapidjson::Document::AllocatorType& allocator);

// Removes every member named `key` (there is at most one in a checked document).
void RemoveKey(rapidjson::Value& object, std::string_view key);

// Replaces any member `key` with `value`, the name copied into the document.
void SetKey(rapidjson::Value& object, std::string_view key, rapidjson::Value&& value,
            rapidjson::Document::AllocatorType& allocator);

}  // namespace nuvex
