#include "definition/component_schema.h"

#include <unordered_map>

#include "definition/key_access.h"
#include "definition/program_info.h"

namespace {

using Allocator = rapidjson::Document::AllocatorType;

struct TypeName {
    const char* name;
    ComponentType type;
};

// In lookup order; several names may share a code.
constexpr TypeName kTypeNames[] = {
    {"static_text", ComponentType::StaticText}, {"file", ComponentType::File},
    {"folder", ComponentType::Folder},          {"dir", ComponentType::Folder},
    {"choice", ComponentType::Combo},           {"combo", ComponentType::Combo},
    {"radio", ComponentType::Radio},            {"check", ComponentType::Check},
    {"check_array", ComponentType::CheckArray}, {"checks", ComponentType::CheckArray},
    {"text", ComponentType::Text},              {"text_box", ComponentType::Text},
    {"int", ComponentType::Int},                {"integer", ComponentType::Int},
    {"float", ComponentType::Float},
};

void Fail(OpResult& result, std::string message) {
    result.ok = false;
    result.msg = std::move(message);
}

void CheckOptional(OpResult& result, const rapidjson::Value& object, std::string_view key, JsonType type,
                   std::string_view prefix) {
    CheckJsonType(result, object, key, type, prefix, kOptional);
}

void CheckEach(OpResult& result, const rapidjson::Value& object, std::initializer_list<const char*> keys,
               JsonType type, std::string_view prefix) {
    for (const char* key : keys) CheckOptional(result, object, key, type, prefix);
}

// Combo, Radio and CheckArray: the items themselves report with the fixed prefix "items".
void CheckItems(OpResult& result, const rapidjson::Value& component, std::string_view label,
                bool check_array) {
    CheckJsonType(result, component, "items", JsonType::ObjectArray, label, kRequired);
    if (!result.ok) return;
    for (const rapidjson::Value& item : component["items"].GetArray()) {
        CheckJsonType(result, item, "label", JsonType::String, "items", kRequired);
        CheckOptional(result, item, "value", JsonType::String, "items");
        if (check_array) {
            CheckOptional(result, item, "default", JsonType::Boolean, "items");
            CheckOptional(result, item, "tooltip", JsonType::String, "items");
        }
    }
}

void CheckFloatKeys(OpResult& result, const rapidjson::Value& component, std::string_view label) {
    CheckOptional(result, component, "digits", JsonType::Int, label);
    if (!result.ok) return;
    const rapidjson::Value* digits = FindKey(component, "digits");
    if (digits && digits->GetInt() < 0) Fail(result, KeyPath(label, "digits") + " should be a non-negative integer.");
    CheckEach(result, component, {"default", "min", "max", "inc"}, JsonType::Float, label);
    CheckOptional(result, component, "wrap", JsonType::Boolean, label);
}

void CheckTypeKeys(OpResult& result, const rapidjson::Value& component, ComponentType type,
                   std::string_view label) {
    switch (type) {
        case ComponentType::Unknown:
            Fail(result, "Unknown component type: " + std::string(StringView(component["type"])));
            break;
        case ComponentType::File:
            CheckEach(result, component, {"extension", "button", "default"}, JsonType::String, label);
            break;
        case ComponentType::Folder:
            CheckEach(result, component, {"button", "default"}, JsonType::String, label);
            break;
        case ComponentType::Text: CheckOptional(result, component, "default", JsonType::String, label); break;
        case ComponentType::Combo:
        case ComponentType::Radio:
            CheckItems(result, component, label, false);
            if (result.ok) CheckOptional(result, component, "default", JsonType::Int, label);
            break;
        case ComponentType::Check:
            CheckOptional(result, component, "value", JsonType::String, label);
            CheckOptional(result, component, "default", JsonType::Boolean, label);
            break;
        case ComponentType::CheckArray: CheckItems(result, component, label, true); break;
        case ComponentType::Int:
            CheckEach(result, component, {"default", "min", "max", "inc"}, JsonType::Int, label);
            CheckOptional(result, component, "wrap", JsonType::Boolean, label);
            break;
        case ComponentType::Float: CheckFloatKeys(result, component, label); break;
        case ComponentType::Empty:
        case ComponentType::StaticText: break;
    }
}

// Returns false when the check must stop here.
bool CheckValidator(OpResult& result, const rapidjson::Value& component, ComponentType type,
                    std::string_view label) {
    const rapidjson::Value* validator = FindKey(component, "validator");
    if (!validator) return true;
    if (type == ComponentType::StaticText) {
        Fail(result, "Static text does not support validator.");
        return false;
    }
    CheckJsonType(result, component, "validator", JsonType::Object, label, kRequired);
    if (!result.ok) return false;
    CheckValidatorKeys(result, *validator, label);
    return result.ok;
}

void CheckCommonKeys(OpResult& result, rapidjson::Value& component, std::string_view label,
                     Allocator& allocator) {
    ApplyKeyAlias(component, "add_quote", "add_quotes", allocator);
    CheckOptional(result, component, "add_quotes", JsonType::Boolean, label);
    ApplyKeyAlias(component, "empty_message", "placeholder", allocator);
    CheckOptional(result, component, "placeholder", JsonType::String, label);
    CheckOptional(result, component, "id", JsonType::String, label);
    CheckOptional(result, component, "tooltip", JsonType::String, label);
    ApplyKeyAlias(component, "platform", "platforms", allocator);
    ApplyKeyAlias(component, "platform_array", "platforms", allocator);
    CheckOptional(result, component, "platforms", JsonType::StringArray, label);
}

bool IsExcludedHere(const rapidjson::Value& component) {
    const rapidjson::Value* platforms = FindKey(component, "platforms");
    if (!platforms) return false;
    for (const rapidjson::Value& name : platforms->GetArray()) {
        if (StringView(name) == PlatformName) return false;
    }
    return true;
}

void CheckId(OpResult& result, const rapidjson::Value& component, std::string_view label) {
    const rapidjson::Value* id = FindKey(component, "id");
    if (!id) return;
    if (id->GetStringLength() == 0) {
        Fail(result, KeyPath(label, "id") + " should NOT be an empty string.");
    } else if (id->GetString()[0] == '_') {
        Fail(result, KeyPath(label, "id") + " should NOT start with '_'.");
    }
}

}  // namespace

ComponentType ComponentTypeFromName(std::string_view name) {
    for (const TypeName& entry : kTypeNames) {
        if (name == entry.name) return entry.type;
    }
    return ComponentType::Unknown;
}

void CheckComponentKeys(OpResult& result, rapidjson::Value& component, Allocator& allocator,
                        std::vector<std::string>& ids) {
    CheckJsonType(result, component, "label", JsonType::String, "components", kRequired);
    if (!result.ok) return;
    // A copy: the members below move when keys are added and removed.
    const std::string label(StringView(component["label"]));
    CheckJsonType(result, component, "type", JsonType::String, label, kRequired);
    if (!result.ok) return;

    const ComponentType type = ComponentTypeFromName(StringView(component["type"]));
    SetKey(component, "type_int", rapidjson::Value(static_cast<int>(type)), allocator);
    ApplyKeyAlias(component, "item", "items", allocator);
    ApplyKeyAlias(component, "item_array", "items", allocator);
    CheckTypeKeys(result, component, type, label);
    if (!result.ok) return;
    if (!CheckValidator(result, component, type, label)) return;
    CheckCommonKeys(result, component, label, allocator);
    if (!result.ok) return;

    const bool excluded = IsExcludedHere(component);
    CheckId(result, component, label);
    if (!result.ok) return;
    if (excluded) {
        ids.emplace_back();
        component["type_int"].SetInt(static_cast<int>(ComponentType::Empty));
    } else {
        const rapidjson::Value* id = FindKey(component, "id");
        ids.emplace_back(id ? StringView(*id) : std::string_view());
    }
}

void CheckValidatorKeys(OpResult& result, const rapidjson::Value& validator, std::string_view prefix) {
    CheckEach(result, validator, {"regex", "regex_error", "wildcard", "wildcard_error"}, JsonType::String, prefix);
    CheckOptional(result, validator, "exist", JsonType::Boolean, prefix);
    CheckOptional(result, validator, "exist_error", JsonType::String, prefix);
    CheckOptional(result, validator, "not_empty", JsonType::Boolean, prefix);
    CheckOptional(result, validator, "not_empty_error", JsonType::String, prefix);
}

void CheckDuplicatedIds(OpResult& result, const std::vector<std::string>& ids) {
    // One pass records where each id occurs last; the first position whose id occurs again
    // later is the one a pairwise scan from the front would have found first.
    std::unordered_map<std::string_view, size_t> last_position;
    last_position.reserve(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        if (!ids[i].empty()) last_position[ids[i]] = i;
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i].empty() || last_position[ids[i]] == i) continue;
        Fail(result, "['components']['id'] should not be duplicated in a gui definition. (" + ids[i] + ")");
        return;
    }
}
