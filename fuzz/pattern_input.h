#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A matcher's fuzz input: split at its first zero byte (neither string can hold one), the pattern
// before it and the text after it, up to any later zero byte.
struct PatternInput {
    std::string pattern;
    std::string text;
};

inline PatternInput SplitPatternInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    PatternInput parts{input.substr(0, split), std::string()};
    if (split != std::string::npos) parts.text = input.substr(split + 1);
    parts.text = parts.text.substr(0, parts.text.find('\0'));
    return parts;
}
