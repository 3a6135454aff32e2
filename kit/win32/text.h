// UTF-8 <-> UTF-16 at the boundary between the kit's C interface and Win32.
#pragma once

#include <string>

namespace kit {

std::wstring Widen(const char* utf8);
std::string Narrow(const wchar_t* utf16, int length = -1);

}  // namespace kit
