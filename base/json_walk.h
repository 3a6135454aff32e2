#pragma once

#include <rapidjson/document.h>

#include <utility>
#include <vector>

namespace nuvex {

// RapidJSON's own walks of a document (Accept, CopyFrom) recurse once per level, so a document
// nested deeply enough overflows the stack. These walk it with a stack on the heap instead.

// Calls `handler` as Value::Accept does, in the same order with the same arguments (names and
// strings are always offered for copying); false as soon as the handler refuses a call.
template <typename Handler>
bool WalkJson(const rapidjson::Value& root, Handler& handler);

// A deep copy of `from` into `to`, with `to`'s allocator, as CopyFrom makes it; with `place`,
// holding that placeholder (base/json_placeholder.h).
struct JsonPlaceholder;
void CopyJson(const rapidjson::Value& from, rapidjson::Document& to,
              const JsonPlaceholder* place = nullptr);

namespace json_walk_detail {

template <typename Handler>
bool Scalar(const rapidjson::Value& value, Handler& handler) {
    switch (value.GetType()) {
        case rapidjson::kNullType:
            return handler.Null();
        case rapidjson::kFalseType:
            return handler.Bool(false);
        case rapidjson::kTrueType:
            return handler.Bool(true);
        case rapidjson::kStringType:
            return handler.String(value.GetString(), value.GetStringLength(), true);
        default:
            break;
    }
    if (value.IsDouble()) return handler.Double(value.GetDouble());
    if (value.IsInt()) return handler.Int(value.GetInt());
    if (value.IsUint()) return handler.Uint(value.GetUint());
    if (value.IsInt64()) return handler.Int64(value.GetInt64());
    return handler.Uint64(value.GetUint64());
}

// Enters `value`: a container is opened and waits on `open` for its members or elements.
template <typename Handler>
bool Enter(const rapidjson::Value& value, Handler& handler,
           std::vector<std::pair<const rapidjson::Value*, rapidjson::SizeType>>& open) {
    if (value.IsObject()) {
        open.emplace_back(&value, 0);
        return handler.StartObject();
    }
    if (value.IsArray()) {
        open.emplace_back(&value, 0);
        return handler.StartArray();
    }
    return Scalar(value, handler);
}

}  // namespace json_walk_detail

template <typename Handler>
bool WalkJson(const rapidjson::Value& root, Handler& handler) {
    std::vector<std::pair<const rapidjson::Value*, rapidjson::SizeType>> open;
    if (!json_walk_detail::Enter(root, handler, open)) return false;
    while (!open.empty()) {
        const rapidjson::Value& container = *open.back().first;
        const rapidjson::SizeType next = open.back().second++;
        const rapidjson::Value* item = nullptr;
        if (container.IsObject()) {
            if (next == container.MemberCount()) {
                open.pop_back();
                if (!handler.EndObject(next)) return false;
                continue;
            }
            const auto& member = container.MemberBegin()[next];
            if (!handler.Key(member.name.GetString(), member.name.GetStringLength(), true)) {
                return false;
            }
            item = &member.value;
        } else {
            if (next == container.Size()) {
                open.pop_back();
                if (!handler.EndArray(next)) return false;
                continue;
            }
            item = &container.Begin()[next];
        }
        if (!json_walk_detail::Enter(*item, handler, open)) return false;
    }
    return true;
}

}  // namespace nuvex
