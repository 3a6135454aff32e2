/*
 * Turns one pass over a component's members into a table of positions, so that later lookups,
 * checks and edits go by key number instead of by a search for the name. Names are matched through
 * a table grouped by length, which is built on first use and then shared. The positions stay right
 * only while edits go through Set and ApplyAlias, which bring them up to date.
 */
#include "definition/component_keys.h"

#include <vector>

namespace {

constexpr std::string_view kNames[] = {
    "label", "type", "type_int", "item", "items", "item_array", "extension", "button", "default",
    "value", "min", "max", "inc", "digits", "wrap", "validator", "add_quote", "add_quotes",
    "empty_message", "placeholder", "id", "tooltip", "platform", "platforms", "platform_array",
};
// Compares the counts only; the order of the names must be kept equal to that of the enumerators,
// since an enumerator is the index into this array.
static_assert(std::size(kNames) == static_cast<size_t>(ComponentKey::Count));

// The known names grouped by length, so that a member name is compared only with the few
// names of its own length: every member of every component comes through here.
class NameTable {
public:
    NameTable() {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            const size_t length = kNames[i].size();
            // A name of 16 or more characters would be dropped here and never found; the longest
            // now, "platform_array", has 14.
            if (length < kMaxLength) by_length_[length].push_back(static_cast<ComponentKey>(i));
        }
    }

    ComponentKey KeyOf(std::string_view name) const {
        // Turning away lengths of 16 and up keeps the bucket index below in range.
        if (name.empty() || name.size() >= kMaxLength) return ComponentKey::Count;
        for (ComponentKey key : by_length_[name.size()]) {
            const std::string_view known = kNames[static_cast<size_t>(key)];
            if (known[0] == name[0] && known == name) return key;
        }
        return ComponentKey::Count;
    }

private:
    static constexpr size_t kMaxLength = 16;
    std::vector<ComponentKey> by_length_[kMaxLength];
};

ComponentKey KeyOfName(std::string_view name) {
    static const NameTable table;
    return table.KeyOf(name);
}

}  // namespace

std::string_view ComponentKeyName(ComponentKey key) { return kNames[static_cast<size_t>(key)]; }

ComponentKeys::ComponentKeys(rapidjson::Value& component) : component_(component) { Rebuild(); }

void ComponentKeys::Rebuild() {
    positions_.fill(-1);
    int32_t position = 0;
    for (auto member = component_.MemberBegin(); member != component_.MemberEnd(); ++member, ++position) {
        const ComponentKey key = KeyOfName(StringView(member->name));
        // The first of two members with the same name keeps the slot.
        if (key != ComponentKey::Count && positions_[Slot(key)] < 0) positions_[Slot(key)] = position;
    }
}

rapidjson::Value* ComponentKeys::Find(ComponentKey key) const {
    const int32_t position = positions_[Slot(key)];
    // The pointer leads into the member array, so it must not be held across Set or ApplyAlias.
    return position < 0 ? nullptr : &(component_.MemberBegin() + position)->value;
}

void ComponentKeys::Check(OpResult& result, ComponentKey key, JsonType type, std::string_view prefix,
                          bool optional) const {
    CheckMemberType(result, Find(key), ComponentKeyName(key), type, prefix, optional);
}

void ComponentKeys::ApplyAlias(ComponentKey alias, ComponentKey canonical,
                               rapidjson::Document::AllocatorType& allocator) {
    if (!Has(alias) || Has(canonical)) return;
    ApplyKeyAlias(component_, ComponentKeyName(alias), ComponentKeyName(canonical), allocator);
    Rebuild();  // a second member of the alias's name, if any, becomes the alias now
}

void ComponentKeys::Set(ComponentKey key, rapidjson::Value&& value, rapidjson::Document::AllocatorType& allocator) {
    if (Has(key)) {
        SetKey(component_, ComponentKeyName(key), std::move(value), allocator);
        Rebuild();  // removing members moved others
        return;
    }
    const std::string_view name = ComponentKeyName(key);
    component_.AddMember(rapidjson::Value(name.data(), static_cast<rapidjson::SizeType>(name.size()), allocator),
                         value, allocator);
    // AddMember appends, so the other positions stand and no rebuild is needed: with four members
    // before, the new one is at 4.
    positions_[Slot(key)] = static_cast<int32_t>(component_.MemberCount()) - 1;
}
