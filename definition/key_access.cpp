/*
 * Tests definition members against the kinds a check demands, words the failures, and edits
 * members in place. CheckJsonType looks a member up and hands it to the inline CheckMemberType,
 * which comes back here for array kinds and, on failure, for ReportTypeFailure to build the
 * message. The editing functions leave a value that is not an object untouched, since RapidJSON's
 * member calls require one.
 */
#include "definition/key_access.h"

namespace nuvex {

namespace {

bool EveryElementIs(const rapidjson::Value& value, bool (rapidjson::Value::*test)() const) {
    if (!value.IsArray()) return false;
    for (const rapidjson::Value& element : value.GetArray()) {
        if (!(element.*test)()) return false;
    }
    return true;
}

// The member named `key`; `object` must be an object.
rapidjson::Value::MemberIterator FindMember(rapidjson::Value& object, std::string_view key) {
    auto member = object.MemberBegin();
    while (member != object.MemberEnd() && !MemberNameIs(member->name, key)) ++member;
    return member;
}

}  // namespace

std::string KeyPath(std::string_view prefix, std::string_view key) {
    std::string path = "['";
    // With prefix a and key b the text grows from [' to ['a'][' and ends as ['a']['b']; without a
    // prefix it is ['b'].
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
    // Only the first member with the alias's name is renamed; a second one keeps it, which is why
    // MemberIndex::ApplyAlias rebuilds its positions afterwards.
    const auto alias_member = FindMember(object, alias);
    if (alias_member == object.MemberEnd() || HasKey(object, canonical)) return;
    // Adding the canonical member with the alias's value and removing the alias, which moves the
    // last member (the new one) into the freed slot, comes down to renaming the alias in place.
    alias_member->name.SetString(canonical.data(),
                                 static_cast<rapidjson::SizeType>(canonical.size()), allocator);
}

void RemoveKey(rapidjson::Value& object, std::string_view key) {
    if (!object.IsObject()) return;
    // RemoveMember moves the last member into the freed slot, so look at that slot again.
    auto member = object.MemberBegin();
    // For members a, b, a and key a, the last a drops into slot 0, is tested there and removed
    // too, leaving b. The end is read anew each time because every removal shortens the object.
    while (member != object.MemberEnd()) {
        if (MemberNameIs(member->name, key)) {
            member = object.RemoveMember(member);
        } else {
            ++member;
        }
    }
}

void SetKey(rapidjson::Value& object, std::string_view key, rapidjson::Value&& value,
            rapidjson::Document::AllocatorType& allocator) {
    if (!object.IsObject()) return;
    // AddMember does not look for an equal name, so without this removal the object would hold the
    // key twice. A replaced member therefore ends up last, and positions or pointers taken before
    // the call may no longer hold.
    RemoveKey(object, key);
    object.AddMember(
        rapidjson::Value(key.data(), static_cast<rapidjson::SizeType>(key.size()), allocator),
        value, allocator);
}

}  // namespace nuvex
