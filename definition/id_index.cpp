#include "definition/id_index.h"

#include <functional>

IdIndex::IdIndex(const std::vector<std::string>& ids) : ids_(ids) {
    size_t capacity = 8;
    while (capacity < ids.size() * 2) capacity *= 2;
    slots_.assign(capacity, -1);
    mask_ = capacity - 1;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i].empty()) continue;
        const size_t slot = SlotOf(ids[i]);
        if (slots_[slot] < 0) {
            slots_[slot] = static_cast<int32_t>(i);
        } else if (first_repeated_ < 0 || slots_[slot] < first_repeated_) {
            // The id was first seen at slots_[slot], which therefore has a later equal.
            first_repeated_ = slots_[slot];
        }
    }
}

int IdIndex::First(std::string_view id) const {
    if (id.empty()) return -1;
    return slots_[SlotOf(id)];
}

// The slot holding `id`, or the free slot where it belongs. At most half the slots are used.
size_t IdIndex::SlotOf(std::string_view id) const {
    size_t slot = std::hash<std::string_view>()(id) & mask_;
    while (slots_[slot] >= 0 && ids_[slots_[slot]] != id) slot = (slot + 1) & mask_;
    return slot;
}
