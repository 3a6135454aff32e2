#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nuvex {

// Finds component ids in one entry's id list (one id per component, empty where a component
// has none) in constant time per lookup, so that entries with thousands of components check in
// linear time. Built in one pass; refers to `ids`, which must outlive it.
class IdIndex {
  public:
    explicit IdIndex(const std::vector<std::string>& ids);

    // The first position holding `id`, or -1. The empty id is never found.
    int First(std::string_view id) const;

    // The first position whose id occurs again at a later position, or -1.
    int FirstRepeated() const { return first_repeated_; }

    const std::vector<std::string>& ids() const { return ids_; }

  private:
    struct Slot {
        int32_t position;  // in ids_, or -1 when the slot is free
        uint32_t hash;     // of the id there, so that most mismatches never touch the text
    };

    size_t SlotOf(std::string_view id, uint32_t hash) const;

    const std::vector<std::string>& ids_;
    std::vector<Slot> slots_;
    size_t mask_ = 0;
    int first_repeated_ = -1;
};

}  // namespace nuvex
