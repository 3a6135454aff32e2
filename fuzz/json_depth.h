/*
 * Walks a JSON tree from a heap-held stack, so deep nesting does not use up the call stack.
 */
#pragma once

#include <rapidjson/document.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// The nesting depth of a document (a scalar root is 0, `[]` is 1), counted without recursion.
inline size_t DepthOf(const rapidjson::Value& root) {
    size_t deepest = 0;
    // The paired depth is what the value counts for if it is a container: in [1], the 1 is queued
    // at 2 but deepest stays 1.
    std::vector<std::pair<const rapidjson::Value*, size_t>> pending{{&root, 1}};
    while (!pending.empty()) {
        // A copy, since pop_back destroys the entry.
        auto [value, depth] = pending.back();
        pending.pop_back();
        if (value->IsArray()) {
            deepest = std::max(deepest, depth);
            for (const auto& element : value->GetArray()) pending.emplace_back(&element, depth + 1);
        } else if (value->IsObject()) {
            deepest = std::max(deepest, depth);
            for (const auto& member : value->GetObject()) {
                pending.emplace_back(&member.value, depth + 1);
            }
        }
    }
    return deepest;
}
