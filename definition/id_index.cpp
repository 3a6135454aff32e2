#include "definition/id_index.h"

#include <functional>

namespace nuvex {

namespace {

uint32_t HashOf(std::string_view id) {
    return static_cast<uint32_t>(std::hash<std::string_view>()(id));
}

}  // namespace

IdIndex::IdIndex(const std::vector<std::string>& ids) : ids_(ids) {
    size_t capacity = 8;
    while (capacity < ids.size() * 2) capacity *= 2;
    slots_.assign(capacity, Slot{-1, 0});
    mask_ = capacity - 1;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i].empty()) continue;
        const uint32_t hash = HashOf(ids[i]);
        Slot& slot = slots_[SlotOf(ids[i], hash)];
        if (slot.position < 0) {
            slot = Slot{static_cast<int32_t>(i), hash};
        } else if (first_repeated_ < 0 || slot.position < first_repeated_) {
            // The id was first seen at slot.position, which therefore has a later equal.
            first_repeated_ = slot.position;
        }
    }
}

int IdIndex::First(std::string_view id) const {
    if (id.empty()) return -1;
    return slots_[SlotOf(id, HashOf(id))].position;
}

// The slot holding `id`, or the free slot where it belongs. At most half the slots are used.
size_t IdIndex::SlotOf(std::string_view id, uint32_t hash) const {
    size_t slot = hash & mask_;
    while (slots_[slot].position >= 0 &&
           (slots_[slot].hash != hash || ids_[slots_[slot].position] != id)) {
        slot = (slot + 1) & mask_;
    }
    return slot;
}

}  // namespace nuvex
