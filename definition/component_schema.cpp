/*
 * Checks the JSON types of the keys in one form component or validator, and rewrites the component
 * in place into a normal form. CheckComponentKeys drives the work: it turns the type name into a
 * code, folds aliases into their canonical names, then runs the per-type, validator, common and id
 * checks, returning between these stages once the result has failed. A component that passes adds
 * its id, and on request its code, to the caller's lists, so a caller that goes through
 * "components" in order gets lists with matching positions. The duplicate check works on the
 * collected ids alone.
 */
#include "definition/component_schema.h"

#include <array>

#include "definition/id_index.h"
#include "definition/key_access.h"
#include "definition/member_index.h"
#include "definition/program_info.h"

namespace nuvex {

namespace {

using Allocator = rapidjson::Document::AllocatorType;

constexpr std::string_view kPlatformName = PlatformName;

// The keys a component check reads, in the order of kComponentKeys.
namespace Key {
// These numbers are the positions in the table below, so a new key has to be added to both at the
// same place, before Count.
enum : int {
    Label,
    Type,
    TypeInt,
    Item,
    Items,
    ItemArray,
    Extension,
    Button,
    Default,
    Value,
    Min,
    Max,
    Inc,
    Digits,
    Wrap,
    Validator,
    AddQuote,
    AddQuotes,
    EmptyMessage,
    Placeholder,
    Id,
    Tooltip,
    Platform,
    Platforms,
    PlatformArray,
    Count
};
}  // namespace Key

constexpr std::array<KeyName, Key::Count> kNamesOfComponentKeys = {{
    {Key::Label, "label"},
    {Key::Type, "type"},
    {Key::TypeInt, "type_int"},
    {Key::Item, "item"},
    {Key::Items, "items"},
    {Key::ItemArray, "item_array"},
    {Key::Extension, "extension"},
    {Key::Button, "button"},
    {Key::Default, "default"},
    {Key::Value, "value"},
    {Key::Min, "min"},
    {Key::Max, "max"},
    {Key::Inc, "inc"},
    {Key::Digits, "digits"},
    {Key::Wrap, "wrap"},
    {Key::Validator, "validator"},
    {Key::AddQuote, "add_quote"},
    {Key::AddQuotes, "add_quotes"},
    {Key::EmptyMessage, "empty_message"},
    {Key::Placeholder, "placeholder"},
    {Key::Id, "id"},
    {Key::Tooltip, "tooltip"},
    {Key::Platform, "platform"},
    {Key::Platforms, "platforms"},
    {Key::PlatformArray, "platform_array"},
}};
static_assert(InKeyOrder(kNamesOfComponentKeys));
const KeyTable kComponentKeys(kNamesOfComponentKeys);

namespace ItemKey {
enum : int { Label, Value, Default, Tooltip, Count };
}  // namespace ItemKey

constexpr std::array<KeyName, ItemKey::Count> kNamesOfItemKeys = {{
    {ItemKey::Label, "label"},
    {ItemKey::Value, "value"},
    {ItemKey::Default, "default"},
    {ItemKey::Tooltip, "tooltip"},
}};
static_assert(InKeyOrder(kNamesOfItemKeys));
const KeyTable kItemKeys(kNamesOfItemKeys);

namespace ValidatorKey {
enum : int {
    Regex,
    RegexError,
    Wildcard,
    WildcardError,
    Exist,
    ExistError,
    NotEmpty,
    NotEmptyError,
    Count
};
}  // namespace ValidatorKey

constexpr std::array<KeyName, ValidatorKey::Count> kNamesOfValidatorKeys = {{
    {ValidatorKey::Regex, "regex"},
    {ValidatorKey::RegexError, "regex_error"},
    {ValidatorKey::Wildcard, "wildcard"},
    {ValidatorKey::WildcardError, "wildcard_error"},
    {ValidatorKey::Exist, "exist"},
    {ValidatorKey::ExistError, "exist_error"},
    {ValidatorKey::NotEmpty, "not_empty"},
    {ValidatorKey::NotEmptyError, "not_empty_error"},
}};
static_assert(InKeyOrder(kNamesOfValidatorKeys));
const KeyTable kValidatorKeys(kNamesOfValidatorKeys);

struct TypeName {
    std::string_view name;
    ComponentType type;
};

// In lookup order; several names may share a code.
constexpr TypeName kTypeNames[] = {
    {"static_text", ComponentType::StaticText},
    {"file", ComponentType::File},
    {"folder", ComponentType::Folder},
    {"dir", ComponentType::Folder},
    {"choice", ComponentType::Combo},
    {"combo", ComponentType::Combo},
    {"radio", ComponentType::Radio},
    {"check", ComponentType::Check},
    {"check_array", ComponentType::CheckArray},
    {"checks", ComponentType::CheckArray},
    {"text", ComponentType::Text},
    {"text_box", ComponentType::Text},
    {"int", ComponentType::Int},
    {"integer", ComponentType::Int},
    {"float", ComponentType::Float},
};

// Replaces any earlier message, so a caller that wants to keep the first one has to return before
// it goes on checking.
void Fail(OpResult& result, std::string message) {
    result.ok = false;
    result.msg = std::move(message);
}

// The optional keys of one kind, checked in order without a stop.
void CheckEach(OpResult& result, const MemberIndex& keys, std::initializer_list<int> names,
               JsonType type, std::string_view prefix) {
    for (int key : names) keys.Check(result, key, type, prefix, kOptional);
}

// Combo, Radio and CheckArray: the items themselves report with the fixed prefix "items".
void CheckItems(OpResult& result, const MemberIndex& keys, std::string_view label,
                bool check_array) {
    keys.Check(result, Key::Items, JsonType::ObjectArray, label, kRequired);
    // Find is dereferenced below and read as an array, which is valid only once the required check
    // has passed.
    if (!result.ok) return;
    for (rapidjson::Value& item : keys.Find(Key::Items)->GetArray()) {
        // The index covers the members of this one item, so it is built anew in each round. A
        // failure in one item does not end the loop; the items after it are still checked.
        const MemberIndex item_keys(item, kItemKeys);
        item_keys.Check(result, ItemKey::Label, JsonType::String, "items", kRequired);
        item_keys.Check(result, ItemKey::Value, JsonType::String, "items", kOptional);
        // In a CheckArray the boolean "default" belongs to the single item. Combo and Radio have
        // one integer "default" on the component instead, which CheckTypeKeys looks at.
        if (check_array) {
            item_keys.Check(result, ItemKey::Default, JsonType::Boolean, "items", kOptional);
            item_keys.Check(result, ItemKey::Tooltip, JsonType::String, "items", kOptional);
        }
    }
}

void CheckFloatKeys(OpResult& result, const MemberIndex& keys, std::string_view label) {
    keys.Check(result, Key::Digits, JsonType::Int, label, kOptional);
    // GetInt needs an integer, so a value of another type must end the check before the sign is
    // read.
    if (!result.ok) return;
    const rapidjson::Value* digits = keys.Find(Key::Digits);
    // A missing key and 0 both pass, while -1 fails. The keys below are checked even after this
    // failure.
    if (digits && digits->GetInt() < 0)
        Fail(result, KeyPath(label, "digits") + " should be a non-negative integer.");
    CheckEach(result, keys, {Key::Default, Key::Min, Key::Max, Key::Inc}, JsonType::Float, label);
    keys.Check(result, Key::Wrap, JsonType::Boolean, label, kOptional);
}

// Relies on the caller having checked that "type" is a string and having folded the aliases of
// "items". The outcome is left in `result`, which the caller tests afterwards.
void CheckTypeKeys(OpResult& result, const MemberIndex& keys, ComponentType type,
                   std::string_view label) {
    switch (type) {
        case ComponentType::Unknown:
            // The type name is read back from the component, as the code alone no longer tells
            // what was written there.
            Fail(result,
                 "Unknown component type: " + std::string(StringView(*keys.Find(Key::Type))));
            break;
        case ComponentType::File:
            CheckEach(result, keys, {Key::Extension, Key::Button, Key::Default}, JsonType::String,
                      label);
            break;
        case ComponentType::Folder:
            CheckEach(result, keys, {Key::Button, Key::Default}, JsonType::String, label);
            break;
        case ComponentType::Text:
            keys.Check(result, Key::Default, JsonType::String, label, kOptional);
            break;
        case ComponentType::Combo:
        case ComponentType::Radio:
            CheckItems(result, keys, label, false);
            // Runs only when the items passed, so that a message about an item is not replaced by
            // one about the default.
            if (result.ok) keys.Check(result, Key::Default, JsonType::Int, label, kOptional);
            break;
        case ComponentType::Check:
            keys.Check(result, Key::Value, JsonType::String, label, kOptional);
            keys.Check(result, Key::Default, JsonType::Boolean, label, kOptional);
            break;
        case ComponentType::CheckArray:
            CheckItems(result, keys, label, true);
            break;
        case ComponentType::Int:
            CheckEach(result, keys, {Key::Default, Key::Min, Key::Max, Key::Inc}, JsonType::Int,
                      label);
            keys.Check(result, Key::Wrap, JsonType::Boolean, label, kOptional);
            break;
        case ComponentType::Float:
            CheckFloatKeys(result, keys, label);
            break;
        // Static text has no keys of its own to check. Empty is not in kTypeNames, so a type
        // looked up by name does not arrive here with it; it is assigned later, to components
        // excluded on this platform.
        case ComponentType::Empty:
        case ComponentType::StaticText:
            break;
    }
}

// Returns false when the check must stop here.
bool CheckValidator(OpResult& result, const MemberIndex& keys, ComponentType type,
                    std::string_view label) {
    const rapidjson::Value* validator = keys.Find(Key::Validator);
    if (!validator) return true;
    // Tested before the validator's own JSON type, so static text is refused with this message
    // whatever the value of "validator" is.
    if (type == ComponentType::StaticText) {
        Fail(result, "Static text does not support validator.");
        return false;
    }
    keys.Check(result, Key::Validator, JsonType::Object, label, kRequired);
    if (!result.ok) return false;
    // The component's label goes along as the prefix, so a message about a validator key can be
    // traced to its component.
    CheckValidatorKeys(result, *validator, label);
    return result.ok;
}

// Aliases are folded in before the canonical key is checked, so a value given as "add_quote" goes
// through the check of "add_quotes". Nothing stops in between; the caller tests the result once at
// the end.
void CheckCommonKeys(OpResult& result, MemberIndex& keys, std::string_view label,
                     Allocator& allocator) {
    keys.ApplyAlias(Key::AddQuote, Key::AddQuotes, allocator);
    keys.Check(result, Key::AddQuotes, JsonType::Boolean, label, kOptional);
    keys.ApplyAlias(Key::EmptyMessage, Key::Placeholder, allocator);
    keys.Check(result, Key::Placeholder, JsonType::String, label, kOptional);
    keys.Check(result, Key::Id, JsonType::String, label, kOptional);
    keys.Check(result, Key::Tooltip, JsonType::String, label, kOptional);
    keys.ApplyAlias(Key::Platform, Key::Platforms, allocator);
    keys.ApplyAlias(Key::PlatformArray, Key::Platforms, allocator);
    // IsExcludedHere reads this key as an array of strings without testing it again, so it depends
    // on this check having passed.
    keys.Check(result, Key::Platforms, JsonType::StringArray, label, kOptional);
}

// A missing list means no restriction, while an empty list matches nothing and so excludes the
// component. On "linux", ["win"] excludes it and ["win", "linux"] does not. Names are compared
// whole and case-sensitively.
bool IsExcludedHere(const MemberIndex& keys) {
    const rapidjson::Value* platforms = keys.Find(Key::Platforms);
    if (!platforms) return false;
    for (const rapidjson::Value& name : platforms->GetArray()) {
        if (StringView(name) == kPlatformName) return false;
    }
    return true;
}

void CheckId(OpResult& result, const MemberIndex& keys, std::string_view label) {
    const rapidjson::Value* id = keys.Find(Key::Id);
    if (!id) return;
    // In `ids` an empty string stands for a component without an id, so an id that is itself empty
    // could not be told apart.
    if (id->GetStringLength() == 0) {
        Fail(result, KeyPath(label, "id") + " should NOT be an empty string.");
    } else if (id->GetString()[0] == '_') {
        // With this rule an id cannot equal __CWD__ or __HOME__, the names a command template uses
        // for its built-in values.
        Fail(result, KeyPath(label, "id") + " should NOT start with '_'.");
    }
}

}  // namespace

// Scans the table from the front for an exact match: "folder" and "dir" both give 4, while "Dir"
// falls through to Unknown.
ComponentType ComponentTypeFromName(std::string_view name) {
    for (const TypeName& entry : kTypeNames) {
        if (name == entry.name) return entry.type;
    }
    return ComponentType::Unknown;
}

// Returns at the first failed stage, before anything is appended, so `ids` and `types` grow
// together and only for a component that passed. Edits made up to that point stay in the component
// even when the check fails.
void CheckComponentKeys(OpResult& result, rapidjson::Value& component, Allocator& allocator,
                        std::vector<std::string>& ids, std::vector<ComponentType>* types) {
    MemberIndex keys(component, kComponentKeys);
    keys.Check(result, Key::Label, JsonType::String, "components", kRequired);
    if (!result.ok) return;
    // A copy: the members below move when keys are added and removed.
    const std::string label(StringView(*keys.Find(Key::Label)));
    keys.Check(result, Key::Type, JsonType::String, label, kRequired);
    if (!result.ok) return;

    const ComponentType type = ComponentTypeFromName(StringView(*keys.Find(Key::Type)));
    // Derived from "type" alone and written before the per-type checks; a "choice" gets 5 here.
    keys.Set(Key::TypeInt, rapidjson::Value(static_cast<int>(type)), allocator);
    // Has to come before CheckTypeKeys, which looks for the list under "items" only.
    keys.ApplyAlias(Key::Item, Key::Items, allocator);
    keys.ApplyAlias(Key::ItemArray, Key::Items, allocator);
    CheckTypeKeys(result, keys, type, label);
    if (!result.ok) return;
    if (!CheckValidator(result, keys, type, label)) return;
    CheckCommonKeys(result, keys, label, allocator);
    if (!result.ok) return;

    // Asked only after the common checks have passed on "platforms". An excluded component has
    // still had its keys checked by its real type, and its id is checked below as well.
    const bool excluded = IsExcludedHere(keys);
    CheckId(result, keys, label);
    if (!result.ok) return;
    if (excluded) {
        // The blank entry keeps later positions in step with "components". As the id is dropped,
        // two components meant for different platforms can share one id without counting as
        // duplicates.
        ids.emplace_back();
        // Looked up afresh because the aliases folded in since may have moved the members; the key
        // is there, as it was set above.
        keys.Find(Key::TypeInt)->SetInt(static_cast<int>(ComponentType::Empty));
    } else {
        const rapidjson::Value* id = keys.Find(Key::Id);
        ids.emplace_back(id ? StringView(*id) : std::string_view());
    }
    // Agrees with what "type_int" holds now: for an excluded File the list gets 1, not 3.
    if (types) types->push_back(excluded ? ComponentType::Empty : type);
}

// Looks only at JSON types: a "regex" string is not tried as a pattern here. All the checks run,
// with no stop after a failure.
void CheckValidatorKeys(OpResult& result, const rapidjson::Value& validator,
                        std::string_view prefix) {
    // Read only: the index needs a mutable object for the edits it is never asked for here.
    const MemberIndex keys(const_cast<rapidjson::Value&>(validator), kValidatorKeys);
    for (int key : {ValidatorKey::Regex, ValidatorKey::RegexError, ValidatorKey::Wildcard,
                    ValidatorKey::WildcardError}) {
        keys.Check(result, key, JsonType::String, prefix, kOptional);
    }
    keys.Check(result, ValidatorKey::Exist, JsonType::Boolean, prefix, kOptional);
    keys.Check(result, ValidatorKey::ExistError, JsonType::String, prefix, kOptional);
    keys.Check(result, ValidatorKey::NotEmpty, JsonType::Boolean, prefix, kOptional);
    keys.Check(result, ValidatorKey::NotEmptyError, JsonType::String, prefix, kOptional);
}

void CheckDuplicatedIds(OpResult& result, const std::vector<std::string>& ids) {
    CheckDuplicatedIds(result, IdIndex(ids));
}

void CheckDuplicatedIds(OpResult& result, const IdIndex& index) {
    // The first position with a later equal id is the one a pairwise scan from the front finds.
    const int repeated = index.FirstRepeated();
    // For the ids a, b, b, a the position is 0, so the message names a, although the pair of b is
    // complete earlier in the list.
    if (repeated < 0) return;
    Fail(result, "['components']['id'] should not be duplicated in a gui definition. (" +
                     index.ids()[repeated] + ")");
}

}  // namespace nuvex
