#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

private:
    size_t SlotOf(std::string_view id) const;

    const std::vector<std::string>& ids_;
    std::vector<int32_t> slots_;  // open addressing: a position in ids_, or -1 when free
    size_t mask_ = 0;
    int first_repeated_ = -1;
};
