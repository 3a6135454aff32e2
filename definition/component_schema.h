#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/op_result.h"

namespace nuvex {

// The keys of one form component: their kinds, aliases and type codes.

// The code written into a component's "type_int".
enum class ComponentType : int {
    Unknown = 0,  // a "type" name not listed below; rejected by the check
    Empty = 1,    // a component that does not exist on this platform
    StaticText = 2,
    File = 3,
    Folder = 4,
    Combo = 5,
    Radio = 6,
    Check = 7,
    CheckArray = 8,
    Text = 9,
    Int = 10,
    Float = 11,
};

// The code of a "type" name, matched whole and case-sensitively; Unknown when none matches.
ComponentType ComponentTypeFromName(std::string_view name);

// Checks and normalises one element of "components": aliases, "type_int", per-type keys, the
// validator, the platform list and the id. Appends exactly one entry to `ids` when it gets that
// far: the component's id, or an empty string when it has none or is excluded on this platform;
// and then, when `types` is given, the "type_int" written, to it.
void CheckComponentKeys(OpResult& result, rapidjson::Value& component,
                        rapidjson::Document::AllocatorType& allocator,
                        std::vector<std::string>& ids, std::vector<ComponentType>* types = nullptr);

// The eight optional keys of a "validator" object, all checked with `prefix`.
void CheckValidatorKeys(OpResult& result, const rapidjson::Value& validator,
                        std::string_view prefix);

// Fails when a non-empty id occurs twice, naming the id at the first position that has a later
// equal one.
void CheckDuplicatedIds(OpResult& result, const std::vector<std::string>& ids);

class IdIndex;
// The same for an index already built over the ids.
void CheckDuplicatedIds(OpResult& result, const IdIndex& index);

}  // namespace nuvex
