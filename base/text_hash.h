#pragma once

#include <cstdint>
#include <string_view>

namespace nuvex {

// 32-bit FNV-1 over the text's bytes, each taken as a signed char: bytes 0x80 to 0xFF are
// sign-extended before the exclusive-or. Embedded definitions already written carry checksums
// made this way, and generated component ids build on it.
class TextHasher {
  public:
    void Add(char c) {
        value_ *= 16777619u;
        value_ ^= static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    }
    uint32_t value() const { return value_; }

  private:
    uint32_t value_ = 2166136261u;
};

inline uint32_t TextHash(std::string_view text) {
    TextHasher hasher;
    for (char c : text) hasher.Add(c);
    return hasher.value();
}

}  // namespace nuvex
