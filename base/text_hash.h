#pragma once

#include <cstdint>
#include <string_view>

namespace nuvex {

// 32-bit FNV-1 over the text's bytes, each taken as a signed char: bytes 0x80 to 0xFF are
// sign-extended before the exclusive-or. Embedded definitions already written carry checksums
// made this way, and generated component ids build on it.
inline uint32_t TextHash(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (char c : text) {
        hash *= 16777619u;
        hash ^= static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    }
    return hash;
}

}  // namespace nuvex
