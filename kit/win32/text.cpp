/*
 * Both conversions call Win32 twice, first for the size, then to fill the string; a failed sizing
 * call yields an empty one.
 */
#include "kit/win32/text.h"

#include <windows.h>

namespace kit {

std::wstring Widen(const char* utf8) {
    if (!utf8 || !*utf8) return std::wstring();
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring out(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, out.data(), n);
    // Given -1 as length, n counts the terminating null: "abc" gives 4, cut to 3.
    out.resize(n - 1);
    return out;
}

std::string Narrow(const wchar_t* utf16, int length) {
    if (!utf16 || length == 0 || (length < 0 && !*utf16)) return std::string();
    int n = WideCharToMultiByte(CP_UTF8, 0, utf16, length, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16, length, out.data(), n, nullptr, nullptr);
    // An explicit length adds no terminator to n, so cutting there would lose text.
    if (length < 0) out.resize(n - 1);
    return out;
}

}  // namespace kit
