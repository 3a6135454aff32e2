// A console program writes its output, to a pipe too, in the output code page of its console:
// the children share the program's console, so its code page is theirs. With no console
// GetConsoleOutputCP gives 0, which the conversion functions take as CP_ACP; that is what cmd
// writes then (under Wine "é" comes as 0xE9, code page 1252, where the OEM code page 437 has
// 0x82), so 0 is used as it is.
#include <windows.h>

#include "output/child_text.h"

namespace nuvex {

bool ChildOutputMayBeInACodePage() { return GetConsoleOutputCP() != CP_UTF8; }

std::string ChildCodePageToUtf8(const char* bytes, size_t size) {
    if (size == 0) return std::string();
    const UINT code_page = GetConsoleOutputCP();
    const int length = static_cast<int>(size);
    const int wide_length = MultiByteToWideChar(code_page, 0, bytes, length, nullptr, 0);
    if (wide_length <= 0) return std::string(bytes, size);
    std::wstring wide(static_cast<size_t>(wide_length), L'\0');
    MultiByteToWideChar(code_page, 0, bytes, length, &wide[0], wide_length);
    const int utf8_length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, nullptr, 0, nullptr, nullptr);
    if (utf8_length <= 0) return std::string(bytes, size);
    std::string utf8(static_cast<size_t>(utf8_length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, &utf8[0], utf8_length, nullptr,
                        nullptr);
    return utf8;
}

}  // namespace nuvex
