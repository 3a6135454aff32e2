#include "definition/member_index.h"

#include <algorithm>

namespace nuvex {

void KeyTable::Place() {
    slots_.fill(-1);
    for (size_t i = 0; i < size_; ++i) {
        size_t slot = Hash(names_[i]);
        while (slots_[slot] >= 0) slot = (slot + 1) % kSlots;
        slots_[slot] = static_cast<int8_t>(i);
    }
}

MemberIndex::MemberIndex(rapidjson::Value& object, const KeyTable& table)
    : object_(object), table_(table) {
    Rebuild();
}

void MemberIndex::Rebuild() {
    std::fill(positions_.begin(), positions_.begin() + table_.size(), -1);
    int32_t position = 0;
    for (auto member = object_.MemberBegin(); member != object_.MemberEnd(); ++member, ++position) {
        const int key = table_.IndexOf(StringView(member->name));
        if (key >= 0 && positions_[key] < 0) positions_[key] = position;
    }
}

void MemberIndex::ApplyAlias(int alias, int canonical,
                             rapidjson::Document::AllocatorType& allocator) {
    if (!Has(alias) || Has(canonical)) return;
    ApplyKeyAlias(object_, table_.Name(alias), table_.Name(canonical), allocator);
    Rebuild();  // a second member of the alias's name, if any, is the alias now
}

void MemberIndex::Set(int key, rapidjson::Value&& value,
                      rapidjson::Document::AllocatorType& allocator) {
    const std::string_view name = table_.Name(key);
    // The first such member is the last one, so the only one: a placeholder, usually.
    if (Has(key) && positions_[key] == static_cast<int32_t>(object_.MemberCount()) - 1) {
        (object_.MemberEnd() - 1)->value = value;
        return;
    }
    if (Has(key)) {
        SetKey(object_, name, std::move(value), allocator);
        Rebuild();  // removing members moved others
        return;
    }
    // The tables' names are literals that outlive every document: the new member's name refers
    // to its literal rather than taking a copy in the document's memory for every object.
    object_.AddMember(rapidjson::Value(rapidjson::StringRef(
                          name.data(), static_cast<rapidjson::SizeType>(name.size()))),
                      value, allocator);
    positions_[key] = static_cast<int32_t>(object_.MemberCount()) - 1;
}

}  // namespace nuvex
