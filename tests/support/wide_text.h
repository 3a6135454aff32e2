// UTF-8 and UTF-16 for tests that talk to Win32 directly, through the env library's conversions
// so that tests and program agree on them. Text that cannot be converted becomes empty.
#pragma once

#include <string>

#include "libs/env/ruvo_text.h"

namespace nuvex {

inline std::string Narrow(const std::wstring& utf16) {
    return TakeRuvo(ruvoUTF16toUTF8(utf16.c_str())).value_or("");
}

inline std::wstring Widen(const std::string& utf8) {
    return TakeRuvo(ruvoUTF8toUTF16(utf8.c_str())).value_or(L"");
}

}  // namespace nuvex
