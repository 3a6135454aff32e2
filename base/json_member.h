#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <string_view>

namespace nuvex {

// Looking up the members of a JSON object by a name that need not end in NUL.

// True when the member name `name` (a string value) is `key` byte for byte.
bool MemberNameIs(const rapidjson::Value& name, std::string_view key);

// The member `key` of `object`, or null when absent (or when `object` is not an object).
const rapidjson::Value* FindKey(const rapidjson::Value& object, std::string_view key);
rapidjson::Value* FindKey(rapidjson::Value& object, std::string_view key);
bool HasKey(const rapidjson::Value& object, std::string_view key);

// The text of a string value with its length (a string may hold NUL bytes).
inline std::string_view StringView(const rapidjson::Value& value) {
    return std::string_view(value.GetString(), value.GetStringLength());
}

// Getters for checked documents: the member's value when present, `default_value` when absent.
// A present member of another kind yields the default too (GetBoolOr: false unless it is true).
// GetStringOr returns the document's own text, valid while the member is.
const char* GetStringOr(const rapidjson::Value& object, std::string_view key,
                        const char* default_value);
bool GetBoolOr(const rapidjson::Value& object, std::string_view key, bool default_value);
int32_t GetIntOr(const rapidjson::Value& object, std::string_view key, int32_t default_value);
double GetDoubleOr(const rapidjson::Value& object, std::string_view key, double default_value);

}  // namespace nuvex
