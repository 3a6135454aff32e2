// A console program writes its output, to a pipe too, in the output code page of its console,
// and the children share the program's console. With no console, GetConsoleOutputCP gives 0,
// which a child's conversion takes as CP_ACP: the system's ANSI code page (under Wine cmd
// writes "é" as 0xE9 then, code page 1252, where the OEM code page 437 has 0x82). That is not
// this program's CP_ACP, which its manifest makes UTF-8 (GetACP and GetOEMCP give 65001 here),
// so the system's is read where the system keeps it.
#include <windows.h>

#include <cwchar>

#include "output/child_text.h"

namespace nuvex {

namespace {

UINT SystemCodePage(const wchar_t* name) {
    wchar_t value[16] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage", name,
                     RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return 0;
    return static_cast<UINT>(std::wcstoul(value, nullptr, 10));
}

UINT ChildCodePage() {
    if (UINT console = GetConsoleOutputCP()) return console;
    static const UINT system = SystemCodePage(L"ACP");
    return system ? system : GetOEMCP();
}

}  // namespace

bool ChildOutputMayBeInACodePage() { return ChildCodePage() != CP_UTF8; }

std::string ChildCodePageToUtf8(const char* bytes, size_t size) {
    if (size == 0) return std::string();
    const UINT code_page = ChildCodePage();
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
