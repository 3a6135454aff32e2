#pragma once

#include <rapidjson/document.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "definition/key_access.h"

namespace nuvex {

// One name of a key table with the number its enum gives it.
struct KeyName {
    int key = 0;
    std::string_view name;
};

// Whether a table lists its enum's keys in order, each once with a name: checked at compile time
// where a table is written, so that enum and names cannot drift apart.
template <size_t N>
constexpr bool InKeyOrder(const std::array<KeyName, N>& names) {
    for (size_t i = 0; i < N; ++i) {
        if (names[i].key != static_cast<int>(i) || names[i].name.empty()) return false;
    }
    return true;
}

// The member names one kind of object is checked for, numbered in the order given.
class KeyTable {
  public:
    static constexpr size_t kMaxKeys = 32;

    template <size_t N>
    explicit KeyTable(const std::array<KeyName, N>& names) {
        static_assert(N <= kMaxKeys, "a key table holds at most kMaxKeys names; raise it");
        for (const KeyName& name : names) names_[size_++] = name.name;
        Place();
    }

    // The number of `name`, or -1 when it is not in the table. Inline: every member of every
    // component comes through here.
    int IndexOf(std::string_view name) const {
        if (name.empty()) return -1;
        for (size_t slot = Hash(name); slots_[slot] >= 0; slot = (slot + 1) % kSlots) {
            if (SameName(names_[slots_[slot]], name)) return slots_[slot];
        }
        return -1;
    }
    std::string_view Name(int key) const { return names_[key]; }
    size_t size() const { return size_; }

  private:
    // Puts every name into its slot.
    void Place();

    // Open addressing over the length and the first and last bytes, which tell the names of
    // every table here apart: a lookup is one hash and usually one comparison.
    static constexpr size_t kSlots = 128;
    static size_t Hash(std::string_view name) {
        return (name.size() * 31 + static_cast<unsigned char>(name.front()) * 7 +
                static_cast<unsigned char>(name.back())) %
               kSlots;
    }

    // Names are a few bytes long: two loads that overlap where needed compare most of them at
    // once, with fewer mispredicted branches than a loop and no call to memcmp.
    static bool SameName(std::string_view a, std::string_view b) {
        const size_t size = a.size();
        if (size != b.size()) return false;
        if (size >= 8) {
            return Bytes<uint64_t>(a, 0) == Bytes<uint64_t>(b, 0) &&
                   Bytes<uint64_t>(a, size - 8) == Bytes<uint64_t>(b, size - 8) &&
                   (size <= 16 || a.substr(8, size - 16) == b.substr(8, size - 16));
        }
        if (size >= 4) {
            return Bytes<uint32_t>(a, 0) == Bytes<uint32_t>(b, 0) &&
                   Bytes<uint32_t>(a, size - 4) == Bytes<uint32_t>(b, size - 4);
        }
        return size == 0 ||
               (a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1]);
    }

    // The sizeof(Word) bytes of `text` from `offset` on, which must lie within it.
    template <typename Word>
    static Word Bytes(std::string_view text, size_t offset) {
        Word word;
        std::memcpy(&word, text.data() + offset, sizeof(word));
        return word;
    }

    std::array<std::string_view, kMaxKeys> names_;
    size_t size_ = 0;
    std::array<int8_t, kSlots> slots_;  // a name's number, or -1 when free
};

// The members of one object that a check reads, found in a single pass. A component is looked
// at two dozen times, mostly for keys it does not have; a scan per look would cost more than
// parsing the definition did. The object must be edited only through the index while it lives.
class MemberIndex {
  public:
    MemberIndex(rapidjson::Value& object, const KeyTable& table);

    // The first member named `key` (as FindKey finds it), or null.
    rapidjson::Value* Find(int key) const {
        const int32_t position = positions_[key];
        return position < 0 ? nullptr : &(object_.MemberBegin() + position)->value;
    }
    bool Has(int key) const { return positions_[key] >= 0; }

    // CheckJsonType of the member `key`.
    void Check(OpResult& result, int key, JsonType type, std::string_view prefix,
               bool optional) const {
        CheckMemberType(result, Find(key), table_.Name(key), type, prefix, optional);
    }

    // ApplyKeyAlias of `alias` to `canonical`.
    void ApplyAlias(int alias, int canonical, rapidjson::Document::AllocatorType& allocator);

    // Removes any member `key` and adds one holding `value`.
    void Set(int key, rapidjson::Value&& value, rapidjson::Document::AllocatorType& allocator);

  private:
    void Rebuild();

    rapidjson::Value& object_;
    const KeyTable& table_;
    std::array<int32_t, KeyTable::kMaxKeys> positions_;
};

}  // namespace nuvex
