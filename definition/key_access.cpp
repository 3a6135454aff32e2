#include "definition/key_access.h"

#include <algorithm>
#include <cstddef>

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

// The events of an array holding, for each value in [begin, end) that is an object, an object
// of its size plus `extra` members, and a null for any other value. A document handed them
// allocates every member array at once in exactly that size, the one way to size one that
// RapidJSON offers. The members are nulls, names included, until they are moved in.
struct RoomyObjects {
    const rapidjson::Value* begin;
    const rapidjson::Value* end;
    rapidjson::SizeType extra;

    bool operator()(rapidjson::Document& handler) const {
        handler.StartArray();
        for (const rapidjson::Value* value = begin; value != end; ++value) {
            if (!value->IsObject()) {
                handler.Null();
                continue;
            }
            handler.StartObject();
            const rapidjson::SizeType count = value->MemberCount() + extra;
            for (rapidjson::SizeType i = 0; i < count; ++i) {
                handler.Null();
                handler.Null();
            }
            handler.EndObject(count);
        }
        return handler.EndArray(static_cast<rapidjson::SizeType>(end - begin));
    }
};

// Moves the members of `from` to the front of the null members of `to` and drops the rest of
// those; removing the last member leaves the capacity alone.
void MoveMembersInto(rapidjson::Value& from, rapidjson::Value& to) {
    auto target = to.MemberBegin();
    for (auto member = from.MemberBegin(); member != from.MemberEnd(); ++member, ++target) {
        target->name = member->name;  // assignment moves
        target->value = member->value;
    }
    while (to.MemberEnd() != target) to.RemoveMember(to.MemberEnd() - 1);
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

void RemoveKey(rapidjson::Value& object, std::string_view key) {
    if (!object.IsObject()) return;
    // RemoveMember moves the last member into the freed slot, so look at that slot again.
    auto member = object.MemberBegin();
    while (member != object.MemberEnd()) {
        if (MemberNameIs(member->name, key)) {
            member = object.RemoveMember(member);
        } else {
            ++member;
        }
    }
}

void MakeRoomForMembers(rapidjson::Value* begin, rapidjson::Value* end, rapidjson::SizeType extra,
                        rapidjson::Document::AllocatorType& allocator) {
    // In batches, so that the builder's stack stays small however many values there are.
    constexpr std::ptrdiff_t kBatch = 64;
    constexpr size_t kStackBytes = 1024;
    rapidjson::CrtAllocator stack_allocator;
    while (end - begin > 0) {
        rapidjson::Value* const batch_end = begin + std::min(kBatch, end - begin);
        const RoomyObjects events{begin, batch_end, extra};
        rapidjson::Document builder(&allocator, kStackBytes, &stack_allocator);
        builder.Populate(events);
        for (rapidjson::Value& roomy : builder.GetArray()) {
            if (begin->IsObject()) {
                MoveMembersInto(*begin, roomy);
                *begin = roomy;
            }
            ++begin;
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

}  // namespace nuvex
