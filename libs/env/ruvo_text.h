// C++ ownership of the heap blocks the env library returns, so that each is released once with
// ruvoFree and no caller writes the release out again.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "libs/env/ruvo_env.h"

namespace nuvex {

struct RuvoFreeDeleter {
    void operator()(void* block) const { ruvoFree(block); }
};

// A block of the library's, released when it goes.
template <class Char>
using RuvoText = std::unique_ptr<Char, RuvoFreeDeleter>;

// The text of a returned block, which is released; nullopt for NULL (the library's failure).
template <class Char>
std::optional<std::basic_string<Char>> TakeRuvo(Char* block) {
    RuvoText<Char> owned(block);
    if (!owned) return std::nullopt;
    return std::basic_string<Char>(owned.get());
}

// UTF-16 for a Win32 call; null when the text is not valid UTF-8 or memory ran out.
inline RuvoText<wchar_t> RuvoWide(const std::string& utf8) {
    return RuvoText<wchar_t>(ruvoUTF8toUTF16(utf8.c_str()));
}

}  // namespace nuvex
