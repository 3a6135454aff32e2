// Helper programs of the Windows tests are built beside the test program that starts them.
#pragma once

#include <windows.h>

#include <string>

namespace nuvex {

// The full path of `name` in the folder of the running program.
inline std::wstring BesideThisProgram(const wchar_t* name) {
    wchar_t self[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, n);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

}  // namespace nuvex
