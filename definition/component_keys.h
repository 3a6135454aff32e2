#pragma once

#include <rapidjson/document.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "definition/key_access.h"

// The keys a component check reads, found in one pass over the component's members: a
// component is looked at two dozen times, mostly for keys it does not have, and a scan per look
// would dominate the check of a large definition.
enum class ComponentKey : uint8_t {
    Label, Type, TypeInt, Item, Items, ItemArray, Extension, Button, Default, Value, Min, Max, Inc,
    Digits, Wrap, Validator, AddQuote, AddQuotes, EmptyMessage, Placeholder, Id, Tooltip, Platform,
    Platforms, PlatformArray, Count
};

// The member name of `key`, e.g. "add_quotes".
std::string_view ComponentKeyName(ComponentKey key);

class ComponentKeys {
public:
    // `component` must be an object; it is edited only through this index while the index lives.
    explicit ComponentKeys(rapidjson::Value& component);

    // The first member named `key`, as FindKey would find it, or null.
    rapidjson::Value* Find(ComponentKey key) const;
    bool Has(ComponentKey key) const { return positions_[Slot(key)] >= 0; }

    // CheckJsonType of the member `key`.
    void Check(OpResult& result, ComponentKey key, JsonType type, std::string_view prefix, bool optional) const;

    // ApplyKeyAlias of `alias` to `canonical`.
    void ApplyAlias(ComponentKey alias, ComponentKey canonical, rapidjson::Document::AllocatorType& allocator);

    // Removes any member `key` and adds one holding `value`.
    void Set(ComponentKey key, rapidjson::Value&& value, rapidjson::Document::AllocatorType& allocator);

private:
    static size_t Slot(ComponentKey key) { return static_cast<size_t>(key); }
    void Rebuild();

    rapidjson::Value& component_;
    std::array<int32_t, static_cast<size_t>(ComponentKey::Count)> positions_;
};
