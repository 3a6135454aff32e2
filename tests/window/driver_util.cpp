/*
 * Converts text between UTF-8 and UTF-16 and asks Windows about windows: class, text, owning
 * process and program path. TopLevelsOf combines these by enumerating the top-level windows and
 * keeping those whose class and program path both match. Failed path lookups give an empty string
 * instead of an error.
 */
#include "tests/window/driver_util.h"

#include <cwctype>

namespace nuvex {

std::string Utf8(const std::wstring& w) {
    if (w.empty()) return std::string();
    // The first call only measures. The length is passed explicitly, so no terminator is counted:
    // "é" is one UTF-16 unit and gives n = 2.
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0,
                                nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), static_cast<int>(w.size()), out.data(), n, nullptr,
                        nullptr);
    return out;
}

std::wstring Wide(const std::string& s) {
    if (s.empty()) return std::wstring();
    int n = MultiByteToWideChar(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring out(n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.c_str(), static_cast<int>(s.size()), out.data(), n);
    return out;
}

std::wstring ClassOf(HWND h) {
    wchar_t cls[128] = L"";
    GetClassNameW(h, cls, 128);
    return cls;
}

std::wstring TextOf(HWND h, bool* answered) {
    // The buffer is static and shared between calls, so TextOf must not run on two threads at
    // once.
    static wchar_t text[32768];
    text[0] = L'\0';
    DWORD_PTR length = 0;
    if (SendMessageTimeoutW(h, WM_GETTEXT, 32768, reinterpret_cast<LPARAM>(text),
                            SMTO_NORMAL | SMTO_ABORTIFHUNG, 500, &length))
        return std::wstring(text, length);
    // The flag is only ever cleared here, so the caller sets it to true beforehand; null is
    // accepted.
    if (answered) *answered = false;
    int n = InternalGetWindowText(h, text, 32768);
    return std::wstring(text, n > 0 ? n : 0);
}

DWORD ProcessOf(HWND h) {
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    return pid;
}

std::wstring ImageOfWindow(HWND h) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, ProcessOf(h));
    if (!process) return std::wstring();
    wchar_t path[1024] = L"";
    DWORD size = 1024;
    // On failure the size still holds the buffer's capacity, so it is zeroed to return an empty
    // path.
    if (!QueryFullProcessImageNameW(process, 0, path, &size)) size = 0;
    CloseHandle(process);
    return std::wstring(path, size);
}

namespace {

bool SamePath(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    return true;
}

struct TopSearch {
    const std::wstring* exe;
    const wchar_t* cls;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectTop(HWND h, LPARAM lp) {
    auto* search = reinterpret_cast<TopSearch*>(lp);
    // The class is compared first, so a process is opened only for windows of the wanted class.
    if (ClassOf(h) == search->cls && SamePath(ImageOfWindow(h), *search->exe))
        search->found.push_back(h);
    // TRUE keeps the enumeration going, so every match is collected.
    return TRUE;
}

}  // namespace

std::vector<HWND> TopLevelsOf(const std::wstring& exe, const wchar_t* cls) {
    TopSearch search{&exe, cls, {}};
    EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

uint64_t IdOf(HWND h) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(h)); }

HWND HwndOf(uint64_t id) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(id)); }

}  // namespace nuvex
